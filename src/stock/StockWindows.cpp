#include "stock/StockWindows.h"

#include "stock/OpeningBalancesInv.h"
#include "stock/ProductionWindow.h"
#include "stock/StockGrids.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

namespace stock {

using documents::DocumentTypeOf;
using documents::LineDocumentWindow;
using documents::PickOf;
using documents::RegisterDocumentWindow;
using documents::SetPick;
using documents::StoredLineFilter;

namespace {

StockGrid stockGrid(StockDocKind kind)
{
    switch (kind) {
    case StockDocKind::Add:
        return StockGrid::AddInventory;
    case StockDocKind::Reduce:
        return StockGrid::ReduceInventory;
    case StockDocKind::Transfer:
        break;
    }
    return StockGrid::InventoryTransfers;
}

LineDocumentWindow::LineSetup stockLineSetup(StockDocKind kind)
{
    const StockGrid grid = stockGrid(kind);
    LineDocumentWindow::LineSetup l;
    l.grid = StockGridSettings(grid);
    l.items = StockItemQuery(grid);
    l.checks = documents::LineCheckConfig::StockDocuments();
    l.itemPanel = false;
    return l;
}

bool stockTicked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

} // namespace

StockDocumentWindow::StockDocumentWindow(StockDocKind kind, QWidget* parent)
    : LineDocumentWindow(SetupOf(StockDocRulesOf(kind).tranType), stockLineSetup(kind), parent), kind_(kind)
{
    layoutControls();
    forms::ConnectHandlers(this);
    // No to the posted-edit question reloads the stored document and saves it as it was.
    setSaveOnPostedEditNo(PostedEditNo::SaveReloaded);
}

StockDocumentWindow::~StockDocumentWindow() = default;

documents::DocumentSession StockDocumentWindow::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

void StockDocumentWindow::layoutControls()
{
    const bool transfer = kind_ == StockDocKind::Transfer;
    useTightLayout();
    forms::nameChildren(Body, {NAMED(Header)});
    bodyLayout()->addWidget(&Header);
    LocLbl.setCaption(transfer ? QStringLiteral("Transfer From Location") : QStringLiteral("Inventory Location"));
    JobLbl.setCaption(transfer ? QStringLiteral("Transfer From Job No.") : QStringLiteral("Job No & Description"));
    forms::GridRows h(Header);
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    // The transfer's From lists carry the names of its pairs.
    h.row({NAMED(LocLbl), forms::Named(LocationList, transfer ? "LocationList1" : "LocationList"), NAMED(JobLbl),
           forms::Named(JobList, transfer ? "JobList1" : "JobList")});
    if (transfer) {
        h.row({NAMED(Loc2Lbl), NAMED(LocationList2), NAMED(Job2Lbl), NAMED(JobList2)});
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{&Loc2Lbl, &LocationList2, &Job2Lbl, &JobList2})
            w->setVisible(false);
    }
    h.row({NAMED(EmpLbl), NAMED(EmpList)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(docType()).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    selectWholeOnEntry({&DocNo, &Desc});

    placeLineGrid();

    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    AmtWords.setWordWrap(true);
    showAsTotals({&TInc});
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::align(NAMED(AmtWords), Qt::AlignTop),
                NAMED(TotalLbl), NAMED(TInc)});
    bottom.row({forms::span(documentButtonRow({NAMED(CI), NAMED(PrintBill)}), 4)});
    // Hidden once it is in its row: a button shown before it has a parent opens as a window
    // of its own and takes the activation from the main window.
    PrintBill[1].setVisible(!transfer);
    bottom.stretchColumns({1});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
}

// ---- Load and unload ----------------------------------------------------------------------------

void StockDocumentWindow::prepareWindow()
{
    openHeaderLists(&JobList, &EmpList, &LocationList);
    if (kind_ == StockDocKind::Transfer) {
        // The one job and location list each feed both of the transfer's lists.
        JobList2.setRowSource(JobRst);
        JobList2.setListField(QStringLiteral("Job"));
        JobList2.setBoundColumn(QStringLiteral("Jobid"));
        LocationList2.setRowSource(LocRst);
        LocationList2.setListField(QStringLiteral("LocationName"));
        LocationList2.setBoundColumn(QStringLiteral("Locationid"));
    }
    // The item costs of the whole year are refreshed shortly after the load.
    ::Parent->CostStartDate = app::CostStartDateText(::Parent->FYStart);
    ::Parent->CostEndDate = app::CostEndDateText(::Parent->FYEnd);
    ::Parent->CostTimer.setEnabled(true);
    (void)InvCodes.tryRefresh();
}

void StockDocumentWindow::CloseDocumentRecordsets()
{
    PrintTimer.setEnabled(false);
    closeLineRecordsets();
}

void StockDocumentWindow::ComputeTotals()
{
    const StockTotals t = ComputeStockTotals(lines().sums());
    TInc.setText(t.TInc);
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
}

// ---- A new document and a stored one ------------------------------------------------------------

void StockDocumentWindow::fillHeader(const StockEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    LocationList.setBoundText(QString::number(e.LocationFrom.boundId));
    SetPick(JobList, e.JobFrom.boundId);
    if (kind_ == StockDocKind::Transfer) {
        LocationList2.setBoundText(QString::number(e.LocationTo.boundId));
        SetPick(JobList2, e.JobTo.boundId);
    }
    SetPick(EmpList, e.EmpList.boundId);
    Desc.setText(e.Desc);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
    PostOpt.setValue(e.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt_Click();
}

void StockDocumentWindow::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    const StockEntry e = NewStockEntry(kind_, proposedSerial().toLongLong(), QDate::currentDate(),
                                       ::Parent->SLocation, ::Parent->AutoPost);
    fillHeader(e);
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
    applyPostRight(DocumentTypeOf(docType()).postRight);
}

void StockDocumentWindow::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    StockEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadStock(tranNo, kind_, session(), &loaded); }))
        return;
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    SerialTxt.setVisible(false);
    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Checking and saving ------------------------------------------------------------------------

StockEntry StockDocumentWindow::readEntry() const
{
    StockEntry e;
    e.kind = kind_;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.LocationFrom = PickOf(LocationList);
    e.JobFrom = PickOf(JobList);
    if (kind_ == StockDocKind::Transfer) {
        e.LocationTo = PickOf(LocationList2);
        e.JobTo = PickOf(JobList2);
    } else {
        e.LocationTo = e.LocationFrom;
        e.JobTo = e.JobFrom;
    }
    e.EmpList = PickOf(EmpList);
    e.Desc = Desc.text();
    e.CancelOption = stockTicked(CancelOption);
    e.PostOpt = stockTicked(PostOpt);
    e.TInc = TInc.text();
    e.lines = lines().lines();
    return e;
}

void StockDocumentWindow::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const documents::DocumentSession s = session();
    const StockEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateStock(entry, s); }, [&] { return SaveStock(entry, s); },  // SaveRecord
        [this](const documents::Refusal& refusal) { showRefusal(refusal, &DocNo); });
    steps.afterSave = [this] {
        if (AfterSave == 1) {
            printSavedDocument();
            NewRecord();
        } else if (AfterSave == 2) {
            PrintTimer.setEnabled(true);  // the voucher of the document saved follows on the tick
        } else {
            NewRecord();
        }
    };
    documents::ValidateAndSave(steps);
}

// ---- Print and the other buttons -----------------------------------------------------------------

bool StockDocumentWindow::PrintShortcut()
{
    printDocument(0);
    return true;
}

void StockDocumentWindow::printDocument(int index)
{
    // After a No the transfer saves the reloaded document and prints it; an adjustment stops.
    saveWith(static_cast<std::uint8_t>(index + 1), true,
             kind_ == StockDocKind::Transfer ? PostedEditNo::SaveReloaded : PostedEditNo::Stop);
}

void StockDocumentWindow::printSavedDocument()
{
    // The layout reads the header from the window (the saved document is still on screen) and
    // its rows from the lines just saved (a transfer's out lines only).
    (void)printStoredLines(QString::fromLatin1(documents::LayoutOf(DocumentTypeOf(docType()))),
                           kind_ == StockDocKind::Transfer ? StoredLineFilter::StockOutNotNull : StoredLineFilter::All);
}

void StockDocumentWindow::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void StockDocumentWindow::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace, nine digits at most.
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, documents::kCodeBoxLength);
}

// ---- The three windows ------------------------------------------------------------------------------

AddInventory::AddInventory(QWidget* parent) : StockDocumentWindow(StockDocKind::Add, parent) { forms::ConnectHandlers(this); }
ReduceInventory::ReduceInventory(QWidget* parent) : StockDocumentWindow(StockDocKind::Reduce, parent)
{
    forms::ConnectHandlers(this);
}
InventoryTransfers::InventoryTransfers(QWidget* parent) : StockDocumentWindow(StockDocKind::Transfer, parent)
{
    forms::ConnectHandlers(this);
}

void registerStockWindows()
{
    RegisterDocumentWindow<AddInventory>(documents::kAddInventoryType);
    RegisterDocumentWindow<ReduceInventory>(documents::kReduceInventoryType);
    RegisterDocumentWindow<InventoryTransfers>(documents::kTransferType);
    registerProductionWindow();
    registerOpeningStockWindow();
}

} // namespace stock
