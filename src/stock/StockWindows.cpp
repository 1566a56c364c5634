#include "stock/StockWindows.h"

#include "stock/BillofMaterial.h"
#include "stock/OpeningBalancesInv.h"
#include "stock/ProductionWindow.h"
#include "stock/StockGrids.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "documents/TextColumns.h"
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
    case StockDocKind::MaterialIssue:
        return StockGrid::MaterialIssues;
    case StockDocKind::ProductionNote:
        return StockGrid::ProductionNotes;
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

// The notes' account list: the accounts of main type 500, a code looked up in the whole chart.
constexpr int kNoteAccountType = 500;
constexpr int kDebitTarget = -1;
constexpr int kCreditTarget = 0;

} // namespace

StockDocumentWindow::StockDocumentWindow(StockDocKind kind, QWidget* parent)
    : LineDocumentWindow(SetupOf(StockDocRulesOf(kind).tranType), stockLineSetup(kind), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, documents::AccountListSql({})),
      kind_(kind)
{
    if (IsStockNote(kind_)) {
        documents::PickConfig accounts = documents::AccountPick();
        accounts.timerInterval = 200;  // AListTimer
        accounts_ = std::make_unique<documents::PickList>(std::move(accounts), AccCodeList, AccCodes, ACodeTxt,
                                                          AListTimer, PickFocus, &PickTarget);
        const documents::PickQuery offered = documents::AccountQuery({kNoteAccountType});
        accounts_->addBox({.id = kDebitTarget, .code = &CodeFrom, .name = &AccFrom, .query = offered});
        accounts_->addBox({.id = kCreditTarget, .code = &CodeTo, .name = &AccTo, .query = offered});
    }
    layoutControls();
    forms::ConnectHandlers(this);
    // No to the posted-edit question of Save reloads the stored document and saves it as it
    // was; the production note only reloads it.
    setSaveOnPostedEditNo(kind_ == StockDocKind::ProductionNote ? PostedEditNo::Stop : PostedEditNo::SaveReloaded);
}

StockDocumentWindow::~StockDocumentWindow() = default;

documents::DocumentSession StockDocumentWindow::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

void StockDocumentWindow::layoutControls()
{
    const bool transfer = kind_ == StockDocKind::Transfer;
    const bool note = IsStockNote(kind_);
    useTightLayout();
    LocLbl.setCaption(transfer ? QStringLiteral("Transfer From Location") : QStringLiteral("Inventory Location"));
    JobLbl.setCaption(transfer ? QStringLiteral("Transfer From Job No.") : QStringLiteral("Job No & Description"));
    // Straight in the frame's body, which outlives the frame's controls placed among them.
    forms::GridRows h;
    bodyLayout()->addLayout(h.layout());
    if (note) {
        // The header fields down the left, Previous and Next beside the serial; the accounts and
        // the Cancel box at the right.
        D1Lbl.setCaption(QString::fromLatin1(StockDocRulesOf(kind_).referenceCaption));
        h.row({NAMED(DocNoLbl), forms::hbox({NAMED(PrevBttn), forms::stretch(NAMED(DocNo)), NAMED(NextBttn)}),
               forms::skip(), forms::hbox({forms::stretch(), NAMED(PostPic), NAMED(CancelOption)})});
        h.row({NAMED(DateLbl), NAMED(TrDate), NAMED(DebitLbl), forms::hbox({NAMED(CodeFrom), forms::stretch(NAMED(AccFrom))})});
        h.row({NAMED(D1Lbl), NAMED(D1), NAMED(CreditLbl), forms::hbox({NAMED(CodeTo), forms::stretch(NAMED(AccTo))})});
        h.row({NAMED(LocLbl), NAMED(LocationList)});
        h.row({NAMED(JobLbl), NAMED(JobList)});
        h.row({NAMED(EmpLbl), NAMED(EmpList)});
        for (forms::CommandButton* b : {&PrevBttn, &NextBttn})
            b->setMaximumWidth(forms::px(600));
        D1.setMaxLength(100);
        for (forms::TextBox* code : {&CodeFrom, &CodeTo}) {
            code->setAlignment(Qt::AlignCenter);
            code->setFontBold(true);
        }
        AccFrom.setLocked(true);
        AccTo.setLocked(true);
        // An account's name of 30 characters whole beside its code.
        for (forms::TextBox* name : {&AccFrom, &AccTo})
            name->setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));
        forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(ACodeTxt), NAMED(AListTimer)});
        AccCodeList.setVisible(false);
        ACodeTxt.setVisible(false);
        accounts_->bindControls();  // AccCodeList on AccCodes showing Account, ACodeTxt on its acccode
    } else {
        h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
        // The transfer's From lists carry the names of its pairs.
        h.row({NAMED(LocLbl), forms::Named(LocationList, transfer ? "LocationList1" : "LocationList"), NAMED(JobLbl),
               forms::Named(JobList, transfer ? "JobList1" : "JobList")});
        if (transfer)
            h.row({NAMED(Loc2Lbl), NAMED(LocationList2), NAMED(Job2Lbl), NAMED(JobList2)});
        h.row({NAMED(EmpLbl), NAMED(EmpList)});
        h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    }
    if (!transfer) {
        for (QWidget* w : std::initializer_list<QWidget*>{&Loc2Lbl, &LocationList2, &Job2Lbl, &JobList2})
            w->setVisible(false);
    }
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(docType()).serialLength);
    Desc.setMaxLength(250);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    selectWholeOnEntry({&DocNo, &Desc});
    if (note)
        selectWholeOnEntry({&D1});

    placeLineGrid();

    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    AmtWords.setWordWrap(true);
    showAsTotals({&TInc});
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::align(NAMED(AmtWords), Qt::AlignTop),
                NAMED(TotalLbl), NAMED(TInc)});
    if (note)
        bottom.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});  // the remarks under the grid
    else
        bottom.row({forms::span(documentButtonRow({NAMED(CI), NAMED(PrintBill)}), 4)});
    bottom.stretchColumns({1});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
    if (note) {
        placeTitleBand({NAMED(CI), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn), NAMED(PostBttn),
                        NAMED(EditBttn), NAMED(RetBttn), NAMED(PrintBill)});
        forms::tabOrder({&DocNo, &TrDate, &D1, &LocationList, &JobList, &EmpList, &CodeFrom, &AccFrom, &CodeTo, &AccTo,
                         &Grid, &Desc, &PrevBttn, &NextBttn, &CancelOption, &CI, &AddBttn, &SaveBttn, &CancelBttn,
                         &DelBttn, &PostBttn, &EditBttn, &RetBttn, &PrintBill[0], &PrintBill[1]});
    }
    // Hidden once it is in its row: a button shown before it has a parent opens as a window
    // of its own and takes the activation from the main window.
    PrintBill[1].setVisible(!transfer);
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
    AListTimer.setEnabled(false);
    closeLineRecordsets();
    AccCodes.close();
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
    if (IsStockNote(kind_)) {
        // The name boxes follow their codes (the pick list's look-up).
        D1.setText(e.D1);
        CodeFrom.setText(e.CodeFrom);
        CodeTo.setText(e.CodeTo);
    }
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
    if (IsStockNote(kind_)) {
        e.D1 = D1.text();
        e.CodeFrom = CodeFrom.text();
        e.AccFrom = AccFrom.text();
        e.CodeTo = CodeTo.text();
        e.AccTo = AccTo.text();
    }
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
MaterialIssues::MaterialIssues(QWidget* parent) : StockDocumentWindow(StockDocKind::MaterialIssue, parent)
{
    forms::ConnectHandlers(this);
}
ProductionNotes::ProductionNotes(QWidget* parent) : StockDocumentWindow(StockDocKind::ProductionNote, parent)
{
    forms::ConnectHandlers(this);
}

void registerStockWindows()
{
    RegisterDocumentWindow<AddInventory>(documents::kAddInventoryType);
    RegisterDocumentWindow<ReduceInventory>(documents::kReduceInventoryType);
    RegisterDocumentWindow<InventoryTransfers>(documents::kTransferType);
    RegisterDocumentWindow<MaterialIssues>(documents::kMaterialIssueType);
    RegisterDocumentWindow<ProductionNotes>(documents::kProductionNoteType);
    registerProductionWindow();
    registerBillOfMaterialWindow();
    registerOpeningStockWindow();
}

} // namespace stock
