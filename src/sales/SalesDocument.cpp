// The document procedures of the sales windows: a new document, loading a stored one, the
// save and what follows it.

#include "sales/SalesWindow.h"

#include "sales/QuotationConversion.h"
#include "sales/SaleReturnRules.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/text/Text.h"

#include "platform/forms/MsgBox.h"

namespace sales {

using namespace documents;

void SalesWindow::NewRecord()
{
    documentCleared();
    loadedDocNo_.clear();
    (void)lines().prepareNew();

    // The highest serial of the type, company and year plus 1; the header list stays sorted
    // and on its last document (Previous starts there).
    refreshHeaderList();
    db::Recordset& headers = Tran.recordset();
    qint64 next = 1;
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")) && headers.TryMoveLast())
        next = headers.Fields(QStringLiteral("DocNo")).toLongLong() + 1;
    DocNo.setText(QString::number(next));

    const QDate today = QDate::currentDate();
    TrDate.setValue(today);
    if (kind_ == SalesKind::Invoice || kind_ == SalesKind::InvoiceSimple)
        InvTypeList.setListIndex(0);
    if (kind_ == SalesKind::Return)
        NoteType.setListIndex(0);
    D1.setText(QString());
    Subject.setText(kind_ == SalesKind::Quotation ? QStringLiteral("QUOTATION") : QString());
    D1Dt.setText(QString());
    D1DtPicker.setValue(today);
    D2.setText(QString());
    D2Dt.setText(QString());
    PartyCodeTxt.setText(QString());
    for (forms::TextBox* box : {&PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &PartyContact, &Terms, &Desc})
        box->setText(QString());
    PartyCreditLimit = 0;
    JobList.setText(QString());
    EmpList.setText(QString());
    if (kind_ != SalesKind::Quotation) {
        LocationList.setBoundText(QString::number(::Parent->SLocation));
        IncomeCode.setText(kind_ == SalesKind::Return ? QStringLiteral("40001002") : QStringLiteral("40001001"));
    }
    ConvLbl.setVisible(false);
    ConvLbl2.setCaption(QString());
    if (kind_ == SalesKind::Quotation) {
        ConvLbl1.setCaption(QString());
        ConvLbl3.setCaption(QString());
    }
    CancelOption.setValue(forms::CheckBox::vbUnchecked);
    if (kind_ != SalesKind::Quotation) {
        const bool posted = ::Parent->AutoPost == 1;
        PostOpt.setValue(posted ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
        PostPic.setVisible(posted);
    }
    Discount.setText(QStringLiteral("0.00"));
    AddTax.setText(QStringLiteral("0.00"));
    Carriage.setText(QStringLiteral("0.00"));
    Received.setText(QStringLiteral("0.00"));
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
    if (kind_ != SalesKind::Quotation)
        applyPostRight(kind_ == SalesKind::Invoice ? 166 : kind_ == SalesKind::InvoiceSimple ? 167 : 168);
}

namespace {

bool salesTicked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

} // namespace

SaleEntry SalesWindow::readEntry()
{
    SaleEntry e;
    e.TranType = docType();
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = loadedDocNo_;
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.Terms = Terms.text();
    e.Desc = Desc.text();
    e.D1 = kind_ == SalesKind::Quotation ? Subject.text() : D1.text();
    e.D1Dt = kind_ == SalesKind::Return ? text::IsoDate(D1DtPicker.value()) : D1Dt.text();
    e.D2 = D2.text();
    e.D2Dt = D2Dt.text();
    e.IncomeCode = IncomeCode.text();
    e.IncomeAcc = IncomeAcc.text();
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.PartyGST = PartyGST.text();
    e.PartyNTN = PartyNTN.text();
    e.PartyContact = PartyContact.text();
    e.Subject = Subject.text();
    e.Conditions = Conditions.toPlainText();
    e.InvTypeList = InvTypeList.currentText();
    e.NoteType = NoteType.listIndex();
    e.JobList = PickOf(JobList);
    e.EmpList = PickOf(EmpList);
    e.LocationList = PickOf(LocationList);
    e.CancelOption = salesTicked(CancelOption);
    e.PostOpt = salesTicked(PostOpt);
    e.Discount = Discount.text();
    e.AddTax = AddTax.text();
    e.Carriage = Carriage.text();
    e.Received = Received.text();
    e.GrTot = GrTot.text();
    e.Disc = Disc.text();
    e.TExc = TExc.text();
    e.GST = GST.text();
    e.SED = SED.text();
    e.TInc = TInc.text();
    e.GTotal = GTotal.text();
    e.NetTotal = NetTotal.text();
    e.Balance = Balance.text();
    e.ConvLbl1 = ConvLbl1.caption();
    e.ConvLbl2 = ConvLbl2.caption();
    e.ConvLbl3 = ConvLbl3.caption();
    e.PartyCreditLimit = PartyCreditLimit;
    e.PartyBalanceAmount = PartyBalanceAmount;
    e.lines = lines().lines();
    return e;
}

void SalesWindow::fillHeader(const SaleEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    InvTypeList.setListIndex(e.InvTypeList == QLatin1String(kServiceInvoiceEntry) ? 1 : 0);
    NoteType.setListIndex(e.NoteType == 1 ? 1 : 0);
    if (kind_ == SalesKind::Quotation)
        Subject.setText(e.D1);
    else
        D1.setText(e.D1);
    if (kind_ == SalesKind::Return) {
        const std::optional<QDate> date = text::ParseDate(e.D1Dt);
        D1DtPicker.setValue(date ? *date : QDate());
    } else {
        D1Dt.setText(e.D1Dt);
    }
    D2.setText(e.D2);
    D2Dt.setText(e.D2Dt);
    if (kind_ != SalesKind::Quotation)
        IncomeCode.setText(e.IncomeCode);
    // The code first: its look-up fills the customer's boxes, which the stored texts replace.
    PartyCodeTxt.setText(e.PartyCodeTxt);
    PartyNameTxt.setText(e.PartyNameTxt);
    PartyAddress.setText(e.PartyAddress);
    PartyTel.setText(e.PartyTel);
    PartyGST.setText(e.PartyGST);
    PartyNTN.setText(e.PartyNTN);
    PartyContact.setText(e.PartyContact);
    Conditions.setPlainText(e.Conditions);
    Terms.setText(e.Terms);
    JobList.setBoundText(QString::number(e.JobList.boundId));
    LocationList.setBoundText(QString::number(e.LocationList.boundId));
    EmpList.setBoundText(QString::number(e.EmpList.boundId));
    ConvLbl1.setCaption(e.ConvLbl1);
    ConvLbl2.setCaption(e.ConvLbl2);
    ConvLbl3.setCaption(e.ConvLbl3);
    if (kind_ != SalesKind::Quotation)
        ConvLbl.setVisible(!e.ConvLbl2.isEmpty());
    else
        ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty() || !e.ConvLbl3.isEmpty());
    Desc.setText(e.Desc);
    Discount.setText(e.Discount);
    AddTax.setText(e.AddTax);
    Carriage.setText(e.Carriage);
    Received.setText(e.Received);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt.setValue(e.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    // A quotation has no posted stamp to show.
    if (kind_ == SalesKind::Quotation)
        PostPic.setVisible(false);
}

void SalesWindow::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    SaleEntry loaded;
    // A database failure ends the load silently; the screen stays as it was.
    if (!loadListedDocument(tranNo,
                            [&] { return LoadSale(tranNo, docType(), SaleSessionOf(*::Parent), &loaded); }))
        return;
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    documentShown(tranNo);
    loadedDocNo_ = loaded.LoadedDocNo;
    fillHeader(loaded);
    PartyBalance();
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

void SalesWindow::showRefusal(const Refusal& refusal)
{
    if (!IsDeclined(refusal))
        DocumentFormShell::showRefusal(refusal, &DocNo);
}

void SalesWindow::ValidateAndSave()
{
    if (documentHeld())
        return;
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();

    const SaleSession s = SaleSessionOf(*::Parent);
    const SaleEntry entry = readEntry();
    const SaleAsk ask = [](const QString& text, const QString& title, int buttons) {
        return forms::MsgBox(text, buttons, title);
    };
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateSale(entry, s, ask); },
        [&] { return SaveSaleDocument(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal); },
        [&](const SaveResult& saved) {
            if (!invoiceConversion_)
                return;
            // What the tick converts: this save's quotation, whatever the window shows then.
            const ConversionInstance* invoice = invoiceConversion_->instance(AfterSave);
            const int invoiceType = invoice ? invoice->targetType : 0;
            invoiceConversion_->capture(
                AfterSave, saved.TranNo,
                [source = CaptureQuotation(entry, s.CurrencySymbol), invoiceType](std::int64_t serial,
                                                                                 const QDate& today) {
                    return QuotationInvoice(source, invoiceType, serial, today, SaleSessionOf(*::Parent));
                });
        });
    steps.afterSave = [this] { afterSaveAction(); };
    documents::ValidateAndSave(steps);
}

void SalesWindow::afterSaveAction()
{
    switch (AfterSave) {
    case 1:
        printSavedDocument();
        NewRecord();
        break;
    case 2:
        if (kind_ == SalesKind::Quotation)
            armConversion(AfterSave);
        else
            PrintTimer.setEnabled(true);  // the ledger voucher, a second later
        break;
    case 3:
    case 4:
    case 5:
        armConversion(AfterSave);
        break;
    default:
        NewRecord();
        break;
    }
}

void SalesWindow::printSavedDocument()
{
    // The hand-over: the document type and a copy of the saved lines (the rows with an item
    // code, in grid order); the layout the window's print setting names reads them with the
    // window's controls, modally, and releases the copy when it closes. A setting that names
    // no layout prints nothing and hands nothing over.
    const int setting = kind_ == SalesKind::Invoice         ? ::Parent->InvoiceTypeTax
                        : kind_ == SalesKind::InvoiceSimple ? ::Parent->InvoiceType
                        : kind_ == SalesKind::Quotation     ? ::Parent->QuoteType
                                                            : 0;
    ::Parent->DocType = static_cast<std::uint8_t>(docType());
    const QString layout = SaleLayoutName(docType(), setting);
    if (layout.isEmpty())
        return;
    ::Parent->VoucherRst.Close();
    if (SubTran.recordset().TryClone(&::Parent->VoucherRst))
        (void)::Parent->VoucherRst.TryFilter(QStringLiteral("ItemCode like ?"), {QStringLiteral("*")});
    app::ShowLayout(layout, {});
}

void SalesWindow::PrintTimer_Timer()
{
    // One tick only, whatever happens in it.
    if (!PrintTimer.enabled())
        return;
    PrintTimer.setEnabled(false);
    ::Parent->DocType = static_cast<std::uint8_t>(docType());
    if (OpenSaleVoucher(PrintTranNo, ::Parent->CurrencyName, &::Parent->VoucherRst).ok())
        app::ShowLayout(QStringLiteral("Voucher2"), {});
    NewRecord();
}

void SaleReturns::D1_LostFocus()
{
    // The date of the invoice returned, when it names a posted invoice of the company and year.
    if (const std::optional<QDate> date = ReturnedInvoiceDate(D1.text(), SaleSessionOf(*::Parent)))
        D1DtPicker.setValue(*date);
}

void Quotations::TermsDef_Click()
{
}

} // namespace sales
