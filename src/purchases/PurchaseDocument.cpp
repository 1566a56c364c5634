// The document procedures of the purchase windows: a new document, loading a stored one, the
// save and what follows it (the print hand-over and the posting voucher's tick).

#include "purchases/PurchaseWindow.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "app/Parent.h"


namespace purchases {

using namespace documents;

namespace {

bool purchaseTicked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

int purchaseTick(bool on)
{
    return on ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked;
}

} // namespace

db::Sql PurchaseVoucherSql(std::int32_t tranNo, const QString& currencyName)
{
    return db::Sql("Shape {select tranno, docno, trandate, [desc], (? & transactions.wordsamt) as WordsAmt, trantype, "
                   "iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from transactions where tranno= ?} as ParentCmd "
                   "append ({SELECT Serial, AccCode, AccName, TranNo, [Desc], Debit, Credit from SubTransactions WHERE "
                   "((SubTransactions.Debit)<>0) OR ((SubTransactions.Credit)<>0) order by debit desc, credit desc} as "
                   "ChildCmd relate tranno to tranno) as ChildCmd",
                   {currencyName + QLatin1Char(' '), tranNo});
}

// ---- A new document and a stored one --------------------------------------------------------------

void PurchaseWindow::fillHeader(const PurchaseEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    D1.setText(e.D1);
    D1Dt.setText(e.D1Dt);
    D2.setText(e.D2);
    if (type_ == PurchaseType::Return) {
        D2DtPicker.setValue(e.D2DtValue);
        NoteType.setListIndex(e.NoteType);
    } else {
        D2Dt.setText(e.D2Dt);
    }
    IncomeCode.setText(e.IncomeCode);  // its change handling fills IncomeAcc
    // The code first: its look-up fills the details and terms, which the stored texts then
    // replace.
    PartyCodeTxt.setText(e.PartyCodeTxt);
    PartyNameTxt.setText(e.PartyNameTxt);
    PartyAddress.setText(e.PartyAddress);
    PartyTel.setText(e.PartyTel);
    PartyGST.setText(e.PartyGST);
    PartyNTN.setText(e.PartyNTN);
    Terms.setText(e.Terms);
    SetPick(JobList, e.JobList.boundId);
    LocationList.setBoundText(QString::number(e.LocationList.boundId));
    SetPick(EmpList, e.EmpList.boundId);
    Desc.setText(e.Desc);
    Discount.setText(e.Discount);
    AddTax.setText(e.AddTax);
    Carriage.setText(e.Carriage);
    Received.setText(e.Received);
    CancelOption.setValue(purchaseTick(e.CancelOption));
    CancelOption_Click();
    PostOpt.setValue(purchaseTick(e.PostOpt));
    PostOpt_Click();
}

void PurchaseWindow::NewRecord()
{
    documentCleared();
    loadedDocNo_.clear();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();

    // The highest serial of the type, company and year plus 1; the header list stays sorted
    // and on its last document (Previous starts there).
    refreshHeaderList();
    db::Recordset& headers = Tran.recordset();
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")))
        (void)headers.TryMoveLast();
    const std::int64_t serial = NextPurchaseSerial(type_, session());
    const PurchaseEntry e = NewPurchaseEntry(type_, serial, QDate::currentDate(), ::Parent->SLocation,
                                             ::Parent->AutoPost, purchaseTicked(PostOpt));
    fillHeader(e);
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
    applyPostRight(PurchaseRulesOf(type_).postRight);
}

void PurchaseWindow::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    PurchaseEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadPurchase(tranNo, type_, session(), &loaded); }))
        return;  // not found (told), or a database failure: the screen stays as it was

    if (!lines().prepareStored(tranNo)) {
        // The lines could not be read: the document on screen stays as it was.
        lines().bind();
        return;
    }
    SerialTxt.setVisible(false);
    documentShown(tranNo);
    loadedDocNo_ = loaded.LoadedDocNo;
    fillHeader(loaded);
    PartyBalance();
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Reading the document, checking and saving ---------------------------------------------------

PurchaseEntry PurchaseWindow::readEntry() const
{
    PurchaseEntry e;
    e.type = type_;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = loadedDocNo_;
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.D1 = D1.text();
    e.D1Dt = D1Dt.text();
    e.D2 = D2.text();
    if (type_ == PurchaseType::Return) {
        e.D2DtValue = D2DtPicker.value();
        e.NoteType = NoteType.listIndex() == kRateAdjustmentNote ? kRateAdjustmentNote : kPurchaseReturnNote;
    } else {
        e.D2Dt = D2Dt.text();
    }
    e.IncomeCode = IncomeCode.text();
    e.IncomeAcc = IncomeAcc.text();
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.PartyGST = PartyGST.text();
    e.PartyNTN = PartyNTN.text();
    e.Terms = Terms.text();
    e.Desc = Desc.text();
    e.JobList = PickOf(JobList);
    e.EmpList = PickOf(EmpList);
    e.LocationList = PickOf(LocationList);
    e.CancelOption = purchaseTicked(CancelOption);
    e.PostOpt = purchaseTicked(PostOpt);
    e.Discount = Discount.text();
    e.AddTax = AddTax.text();
    e.Carriage = Carriage.text();
    e.Received = Received.text();
    e.GrTot = GrTot.text();
    e.Disc = Disc.text();
    e.GST = GST.text();
    e.SED = SED.text();
    e.TExc = TExc.text();
    e.TInc = TInc.text();
    e.GTotal = GTotal.text();
    e.NetTotal = NetTotal.text();
    e.Balance = Balance.text();
    e.lines = lines().lines();
    return e;
}

void PurchaseWindow::ValidateAndSave()
{
    // A stored posted document, a user who may not post it and a posting preference other
    // than 0 and 1: the click does nothing.
    if (PurchaseSaveClick(Adding, purchaseTicked(PostOpt), PostBttn.isEnabled(), ::Parent->AutoPost)
        == PurchaseSaveStart::Nothing)
        return;
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();

    const PurchaseSession s = session();
    const PurchaseEntry entry = readEntry();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidatePurchase(entry, s); },
        [&] { return SavePurchase(entry, s, ::Parent->InvPB, ::Parent->CurrencySymbol); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); });
    steps.afterSave = [this] {
        if (AfterSave == 1) {
            printSavedBill();
            NewRecord();
        } else if (AfterSave == 2) {
            PrintTimer.setEnabled(true);  // the saved document stays on screen until the tick
        } else {
            NewRecord();
        }
    };
    documents::ValidateAndSave(steps);
}

// ---- Printing ---------------------------------------------------------------------------------------

void PurchaseWindow::printSavedBill()
{
    // The layout reads the header from the window and binds its rows to a copy of the lines
    // just saved (blank rows dropped, in serial order); it releases the copy when it closes.
    (void)ShowSavedLines(static_cast<std::uint8_t>(tranType()), StoredLinesSql(PrintTranNo),
                         QString::fromLatin1(PurchaseRulesOf(type_).layout));
}

void PurchaseWindow::PrintTimer_Timer()
{
    // One tick only, whatever happens in it.
    if (!PrintTimer.enabled())
        return;
    PrintTimer.setEnabled(false);
    (void)ShowSavedLines(static_cast<std::uint8_t>(tranType()), PurchaseVoucherSql(PrintTranNo, ::Parent->CurrencyName),
                         QStringLiteral("Voucher2"), LinesConnection::Shape);
    NewRecord();
}

// ---- The bill a return returns ------------------------------------------------------------------------

void PurchaseReturns::D2_LostFocus()
{
    if (const std::optional<ReturnedBill> bill = LookupReturnedBill(D2.text(), session())) {
        D1.setText(bill->D1);
        D1Dt.setText(bill->D1Dt);
        D2DtPicker.setValue(bill->D2Dt);
    }
}

} // namespace purchases
