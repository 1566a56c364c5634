// The document procedures of the purchase windows: a new document, loading a stored one, the
// save and what follows it (the print hand-over and the posting voucher's tick).

#include "purchases/PurchaseWindow.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"
#include "app/Parent.h"

namespace purchases {

using documents::DocumentSessionOf;
using documents::DocumentTypeOf;
using documents::LayoutOf;
using documents::Refusal;
using documents::SaveSteps;
using documents::TradeHeader;

// ---- A new document and a stored one --------------------------------------------------------------

void PurchaseWindow::fillHeader(const PurchaseEntry& e)
{
    LineDocumentWindow::fillHeader(e);
    if (type_ == PurchaseType::Return) {
        D2DtPicker.setValue(e.D2DtValue);
        NoteType.setListIndex(e.NoteType);
    }
}

PurchaseEntry PurchaseWindow::readEntry() const
{
    PurchaseEntry e;
    static_cast<TradeHeader&>(e) = readHeader();
    if (type_ == PurchaseType::Return) {
        e.D2DtValue = D2DtPicker.value();
        e.NoteType = NoteType.listIndex() == kRateAdjustmentNote ? kRateAdjustmentNote : kPurchaseReturnNote;
    }
    return e;
}

void PurchaseWindow::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    const PurchaseEntry e = NewPurchaseEntry(type_, proposedSerial().toLongLong(), QDate::currentDate(),
                                             ::Parent->SLocation, ::Parent->AutoPost,
                                             PostOpt.value() == forms::CheckBox::vbChecked);
    fillHeader(e);
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
    applyPostRight(DocumentTypeOf(tranType()).postRight);
}

void PurchaseWindow::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    PurchaseEntry loaded;
    if (!loadListedDocument(tranNo,
                            [&] { return LoadPurchase(tranNo, type_, DocumentSessionOf(*::Parent), &loaded); }))
        return;  // not found (told), or a database failure: the screen stays as it was

    if (!lines().prepareStored(tranNo)) {
        // The lines could not be read: the document on screen stays as it was.
        lines().bind();
        return;
    }
    SerialTxt.setVisible(false);
    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    PartyBalance();
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Checking and saving ---------------------------------------------------------------------------

void PurchaseWindow::ValidateAndSave()
{
    // A stored posted document, a user who may not post it and a posting preference other
    // than 0 and 1: the click does nothing.
    if (PurchaseSaveClick(Adding, PostOpt.value() == forms::CheckBox::vbChecked, PostBttn.isEnabled(),
                          ::Parent->AutoPost)
        == PurchaseSaveStart::Nothing)
        return;
    // A cell still being typed in counts as entered.
    if (Grid.editActive())
        Grid.commitEdit();

    const PurchaseSession s = DocumentSessionOf(*::Parent);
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
    // The layout reads the header from the window and binds its rows to the lines just saved.
    (void)printStoredLines(QString::fromLatin1(LayoutOf(DocumentTypeOf(tranType()))));
}

// ---- The bill a return returns ------------------------------------------------------------------------

void PurchaseReturns::D2_LostFocus()
{
    if (const std::optional<ReturnedBill> bill = LookupReturnedBill(D2.text(), DocumentSessionOf(*::Parent))) {
        D1.setText(bill->D1);
        D1Dt.setText(bill->D1Dt);
        D2DtPicker.setValue(bill->D2Dt);
    }
}

} // namespace purchases
