// The document procedures of the sales windows: a new document, loading a stored one, the
// save and what follows it.

#include "sales/SalesWindow.h"
#include "sales/SaleWindowSteps.h"

#include "sales/QuotationConversion.h"
#include "sales/SaleReturnRules.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindowSteps.h"
#include "app/Parent.h"

#include "platform/text/Text.h"

#include "platform/forms/MsgBox.h"

namespace sales {

using documents::ConversionInstance;
using documents::DocumentTypeOf;
using documents::LayoutOf;
using documents::Refusal;
using documents::SaveResult;
using documents::SaveSteps;
using documents::TradeHeader;

void SalesWindow::NewRecord()
{
    documentCleared();
    (void)lines().prepareNew();
    DocNo.setText(proposedSerial());

    const QDate today = QDate::currentDate();
    TrDate.setValue(today);
    if (kind_ == SalesKind::Invoice || kind_ == SalesKind::InvoiceSimple)
        InvTypeList.setListIndex(0);
    if (kind_ == SalesKind::Return)
        NoteType.setListIndex(0);
    D1.setText(QString());
    Subject.setText(kind_ == SalesKind::Quotation ? QStringLiteral("QUOTATION") : QString());
    if (kind_ == SalesKind::Quotation) {
        // The company's default terms (empty when never set).
        QString terms;
        (void)documents::ReadDefaultTerms(documents::DefaultTermsOf::Quotations, ::Parent->CompanyID, &terms);
        Conditions.setPlainText(terms);
    }
    D1Dt.setText(QString());
    D1DtPicker.setValue(today);
    D2.setText(QString());
    D2Dt.setText(QString());
    PartyCodeTxt.setText(QString());
    for (forms::TextBox* box : {&PartyNameTxt, &PartyTel, &PartyGST, &PartyNTN, &PartyContact, &Terms})
        box->setText(QString());
    PartyAddress.setText(QString());
    Desc.setText(QString());
    PartyCreditLimit = 0;
    JobList.setText(QString());
    EmpList.setText(QString());
    if (kind_ != SalesKind::Quotation) {
        LocationList.setBoundText(QString::number(::Parent->SLocation));
        IncomeCode.setText(QLatin1String(SaleSettingsOf(docType()).incomeDefault));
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
    showTypedAmounts();
    lines().bind();
    setDocumentButtonsEnabled(true);
    if (const int postRight = DocumentTypeOf(docType()).postRight)
        applyPostRight(postRight);  // the quotation has no Post button
}

SaleEntry SalesWindow::readEntry() const
{
    SaleEntry e;
    static_cast<TradeHeader&>(e) = readHeader();
    if (kind_ == SalesKind::Return)
        e.D1Dt = text::IsoDate(D1DtPicker.value());
    e.Subject = Subject.text();
    e.Conditions = Conditions.toPlainText();
    e.InvTypeList = InvTypeList.currentText();
    e.NoteType = NoteType.listIndex();
    e.PartyCreditLimit = PartyCreditLimit;
    e.PartyBalanceAmount = PartyBalanceAmount;
    return e;
}

void SalesWindow::fillHeader(const SaleEntry& e)
{
    LineDocumentWindow::fillHeader(e);
    InvTypeList.setListIndex(e.InvTypeList == QLatin1String(kServiceInvoiceEntry) ? 1 : 0);
    NoteType.setListIndex(e.NoteType == 1 ? 1 : 0);
    if (kind_ == SalesKind::Return) {
        const std::optional<QDate> date = text::ParseDate(e.D1Dt);
        D1DtPicker.setValue(date ? *date : QDate());
    }
    Conditions.setPlainText(e.Conditions);
    if (kind_ != SalesKind::Quotation) {
        ConvLbl.setVisible(!e.ConvLbl2.isEmpty());
    } else {
        ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty() || !e.ConvLbl3.isEmpty());
        PostPic.setVisible(false);  // a quotation has no posted stamp to show
    }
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
    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    PartyBalance();
    ComputeTotals();
    showTypedAmounts();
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
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();

    const SaleSession s = SaleSessionOf(*::Parent);
    const SaleEntry entry = readEntry();
    const SaleAsk ask = documents::MsgBoxAsk();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateSale(entry, s, ask); },
        [&] { return SaveSaleDocument(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal); },
        [&](const SaveResult& saved) {
            captureDispatch(entry, saved.TranNo);
            if (!invoiceConversion_)
                return;
            // What the tick converts: this save's quotation, whatever the window shows then.
            const ConversionInstance* invoice = invoiceConversion_->instance(AfterSave);
            const int invoiceType = invoice ? invoice->targetType : 0;
            invoiceConversion_->capture(
                AfterSave, saved.TranNo,
                [source = CaptureQuotation(entry), invoiceType](std::int64_t serial,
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
    // The hand-over: the document type and the saved document's stored lines, in serial order;
    // the layout the window's print setting names reads them with the window's controls,
    // modally, and releases them when it closes. A setting that names no layout prints nothing
    // and hands nothing over.
    int setting = 0;
    switch (SaleSettingsOf(docType()).printSetting) {
    case SalePrintSetting::InvoiceTypeTax: setting = ::Parent->InvoiceTypeTax; break;
    case SalePrintSetting::InvoiceType: setting = ::Parent->InvoiceType; break;
    case SalePrintSetting::QuoteType: setting = ::Parent->QuoteType; break;
    case SalePrintSetting::None: break;
    }
    ::Parent->DocType = static_cast<std::uint8_t>(docType());
    const QString layout = QLatin1String(LayoutOf(DocumentTypeOf(docType()), setting));
    if (!layout.isEmpty())
        (void)printStoredLines(layout);
}

void Quotations::TermsDef_Click()
{
    documents::StoreDefaultTerms(documents::DefaultTermsOf::Quotations, Conditions.toPlainText());
}

} // namespace sales
