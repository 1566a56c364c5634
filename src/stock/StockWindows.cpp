#include "stock/StockWindows.h"

#include "stock/ProductionWindow.h"
#include "stock/StockGrids.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace stock {

using namespace documents;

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
    l.checks = LineCheckConfig::StockDocuments();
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
    holdWhile(PrintTimer);
}

StockDocumentWindow::~StockDocumentWindow() = default;

DocumentSession StockDocumentWindow::session() const
{
    return DocumentSessionOf(*::Parent);
}

void StockDocumentWindow::layoutControls()
{
    const bool transfer = kind_ == StockDocKind::Transfer;
    useTightLayout();
    forms::name(Header, "Header", &Body);
    bodyLayout()->addWidget(&Header);
    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&LocLbl, "LocLbl"}, {&LocationList, transfer ? "LocationList1" : "LocationList"},
             {&JobLbl, "JobLbl"}, {&JobList, transfer ? "JobList1" : "JobList"}, {&EmpLbl, "EmpLbl"},
             {&EmpList, "EmpList"}, {&DescLbl, "DescLbl"}, {&Desc, "Desc"}})
        forms::name(*control, name, &Header);
    LocLbl.setCaption(transfer ? QStringLiteral("Transfer From Location") : QStringLiteral("Inventory Location"));
    JobLbl.setCaption(transfer ? QStringLiteral("Transfer From Job No.") : QStringLiteral("Job No & Description"));
    h->addWidget(&DocNoLbl, 0, 0);
    h->addWidget(&DocNo, 0, 1);
    h->addWidget(&DateLbl, 0, 2);
    h->addWidget(&TrDate, 0, 3);
    h->addWidget(&LocLbl, 1, 0);
    h->addWidget(&LocationList, 1, 1);
    h->addWidget(&JobLbl, 1, 2);
    h->addWidget(&JobList, 1, 3);
    int r = 2;
    if (transfer) {
        for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
                 {&Loc2Lbl, "Loc2Lbl"}, {&LocationList2, "LocationList2"}, {&Job2Lbl, "Job2Lbl"},
                 {&JobList2, "JobList2"}})
            forms::name(*control, name, &Header);
        h->addWidget(&Loc2Lbl, r, 0);
        h->addWidget(&LocationList2, r, 1);
        h->addWidget(&Job2Lbl, r, 2);
        h->addWidget(&JobList2, r, 3);
        ++r;
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{&Loc2Lbl, &LocationList2, &Job2Lbl, &JobList2})
            w->setVisible(false);
    }
    h->addWidget(&EmpLbl, r, 0);
    h->addWidget(&EmpList, r, 1);
    ++r;
    h->addWidget(&DescLbl, r, 0);
    h->addWidget(&Desc, r, 1, 1, 3);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(docType()).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);

    forms::name(BottomRow, "BottomRow", &Body);
    auto* bottom = new QGridLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&WordsLbl, "WordsLbl"}, {&AmtWords, "AmtWords"}, {&CI, "CI"}, {&TotalLbl, "TotalLbl"}, {&TInc, "TInc"}})
        forms::name(*control, name, &BottomRow);
    forms::nameArray(PrintBill, "PrintBill", &BottomRow);
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    PrintBill[1].setVisible(!transfer);
    AmtWords.setWordWrap(true);
    TInc.setLocked(true);
    TInc.setAlignment(Qt::AlignRight);
    TInc.setFontBold(true);
    bottom->addWidget(&WordsLbl, 0, 0, Qt::AlignTop);
    bottom->addWidget(&AmtWords, 0, 1, Qt::AlignTop);
    bottom->addWidget(&TotalLbl, 0, 2);
    bottom->addWidget(&TInc, 0, 3);
    auto* buttons = new QHBoxLayout();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&CI, &PrintBill[0], &PrintBill[1]}) {
        buttons->addWidget(b);
        addDocumentButton(b);
    }
    buttons->addStretch(1);
    bottom->addLayout(buttons, 1, 0, 1, 4);
    bottom->setColumnStretch(1, 1);
    bodyLayout()->addWidget(&BottomRow);
    forms::name(PrintTimer, "PrintTimer", this);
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
    AmtWords.setCaption(AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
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
    const DocumentSession s = session();
    const StockEntry entry = readEntry();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateStock(entry, s); }, [&] { return SaveStock(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); });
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

// ---- Delete, print and the other buttons -----------------------------------------------------------

void StockDocumentWindow::DeleteDocument()
{
    deleteShownDocument();
}

bool StockDocumentWindow::PrintShortcut()
{
    printDocument(0);
    return true;
}

void StockDocumentWindow::printDocument(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1));
}

void StockDocumentWindow::printSavedDocument()
{
    // The layout reads the header from the window (the saved document is still on screen) and
    // its rows from the lines just saved (a transfer's out lines only).
    (void)printStoredLines(QString::fromLatin1(LayoutOf(DocumentTypeOf(docType()))),
                           kind_ == StockDocKind::Transfer ? StoredLineFilter::StockOutNotNull : StoredLineFilter::All);
}

void StockDocumentWindow::PrintTimer_Timer()
{
    // One tick only; the voucher is that of the document saved (PrintTranNo), whatever is on
    // screen by now.
    if (!PrintTimer.enabled())
        return;
    PrintTimer.setEnabled(false);
    (void)printLedgerVoucher();
    NewRecord();
}

void StockDocumentWindow::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void StockDocumentWindow::DocNo_GotFocus()
{
    DocNo.selectWhole();
}

void StockDocumentWindow::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace, nine digits at most.
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, kCodeBoxLength);
}

void StockDocumentWindow::Desc_GotFocus()
{
    Desc.selectWhole();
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
    RegisterDocumentWindow<AddInventory>(kAddInventoryType);
    RegisterDocumentWindow<ReduceInventory>(kReduceInventoryType);
    RegisterDocumentWindow<InventoryTransfers>(kTransferType);
    registerProductionWindow();
}

} // namespace stock
