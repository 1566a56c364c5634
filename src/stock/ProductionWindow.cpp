#include "stock/ProductionWindow.h"

#include "stock/ProductionCosting.h"
#include "stock/StockGrids.h"
#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace stock {

using namespace documents;

namespace {

DocumentFormShell::Setup productionSetup()
{
    DocumentFormShell::Setup s = DocumentFormShell::SetupOf(kProductionType);
    s.heightTwips = 10200;
    return s;
}

LineDocumentWindow::LineSetup productionLineSetup()
{
    LineDocumentWindow::LineSetup l;
    l.grid = StockGridSettings(StockGrid::ProductionIn);
    l.items = StockItemQuery(StockGrid::ProductionIn);
    l.checks = LineCheckConfig::StockDocuments();
    l.itemPanel = false;
    return l;
}

// The item list's target while it serves the output grid (the frame's grid is 1).
constexpr int kProductionOutTarget = 2;

bool productionTicked(const forms::CheckBox& box)
{
    return box.value() == forms::CheckBox::vbChecked;
}

void productionSetText(forms::TextBox& box, const QString& text)
{
    if (box.text() != text)
        box.setText(text);
}

} // namespace

Production::Production(QWidget* parent)
    : LineDocumentWindow(productionSetup(), productionLineSetup(), parent),
      SubTranOut(QStringLiteral("SubTranOut"), db::adLockBatchOptimistic, NewLinesSql()),
      outLines_(StockGridSettings(StockGrid::ProductionOut), GridOut, SubTranOut)
{
    layoutControls();
    forms::name(SerialTxt2, "SerialTxt2", this);
    SerialTxt2.resize(SerialTxt.size());
    SerialTxt2.setAutoFillBackground(true);
    auto* serial = new QVBoxLayout(&SerialTxt2);
    forms::name(SerialLbl2, "SerialLbl2", &SerialTxt2);
    forms::name(SerialBox2, "SerialBox2", &SerialTxt2);
    serial->addWidget(&SerialLbl2);
    serial->addWidget(&SerialBox2, 1);
    outLines_.setSerialPanel(&SerialTxt2, &SerialBox2);
    outLines_.setItemPicker(&itemPicker(), nullptr);
    outLines_.setHooks({.computeTotals = [this] { ComputeTotals(); }, .checkCell = {}, .itemHistory = {}});
    outLines_.setCellChecks(lineChecks(), ::Parent ? &::Parent->InvListRst : nullptr);
    outLines_.setUp();
    ProductTxt.setDataSource(SubTranOut);
    ProductTxt.setDataField(QStringLiteral("ItemCode"));
    ProductQty.setDataSource(SubTranOut);
    ProductQty.setDataField(QStringLiteral("StockIn"));
    // The frame's grid handlers are connected under the frame's names; the window then gives
    // its materials grid and their rows their own names.
    forms::ConnectHandlers(this);
    Grid.setObjectName(QStringLiteral("GridIn"));
    SubTran.setObjectName(QStringLiteral("SubTranIn"));
    SerialTxt.setObjectName(QStringLiteral("SerialTxt1"));
    SerialBox.setObjectName(QStringLiteral("SerialBox1"));
}

Production::~Production()
{
    // The frame's grid outlives this window's containers: it leaves FrameIn before that goes.
    Grid.setParent(nullptr);
    GridOut.setDataSource(nullptr);
    SerialBox2.setDataSource(nullptr);
    ProductTxt.setDataSource(nullptr);
    ProductQty.setDataSource(nullptr);
}

DocumentSession Production::session() const
{
    return DocumentSessionOf(*::Parent);
}

void Production::layoutControls()
{
    useTightLayout();
    forms::name(Header, "Header", &Body);
    bodyLayout()->addWidget(&Header);
    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&InAccLbl, "InAccLbl"}, {&OutAccLbl, "OutAccLbl"}, {&PartyLbl, "PartyLbl"}, {&PartyList, "PartyList"},
             {&LocLbl, "LocLbl"}, {&LocationList, "LocationList"}, {&JobLbl, "JobLbl"}, {&JobList, "JobList"},
             {&EmpLbl, "EmpLbl"}, {&EmpList, "EmpList"}, {&DescLbl, "DescLbl"}, {&Desc, "Desc"}})
        forms::name(*control, name, &Header);
    forms::nameArray(IHead, "IHead", &Header);
    h->addWidget(&DocNoLbl, 0, 0);
    h->addWidget(&DocNo, 0, 1);
    h->addWidget(&DateLbl, 0, 2);
    h->addWidget(&TrDate, 0, 3);
    h->addWidget(&LocLbl, 0, 4);
    h->addWidget(&LocationList, 0, 5);
    h->addWidget(&InAccLbl, 1, 0);
    h->addWidget(&IHead[0], 1, 1, 1, 3);
    h->addWidget(&JobLbl, 1, 4);
    h->addWidget(&JobList, 1, 5);
    h->addWidget(&OutAccLbl, 2, 0);
    h->addWidget(&IHead[1], 2, 1, 1, 3);
    h->addWidget(&EmpLbl, 2, 4);
    h->addWidget(&EmpList, 2, 5);
    h->addWidget(&PartyLbl, 3, 0);
    h->addWidget(&PartyList, 3, 1, 1, 3);
    h->addWidget(&DescLbl, 3, 4);
    h->addWidget(&Desc, 3, 5);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    h->setColumnStretch(5, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(kProductionType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    // Each block: its title (the outputs' with the import button beside it), then its grid.
    const auto frame = [this](QWidget& box, const char* name, forms::Label& title, const char* titleName,
                              forms::DataGrid& grid, const char* gridName, QWidget* beside) {
        forms::name(box, name, &Body);
        auto* v = new QVBoxLayout(&box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(forms::px(15));
        forms::name(title, titleName, &box);
        forms::name(grid, gridName, &box);
        title.setFontBold(true);
        auto* top = new QHBoxLayout();
        top->addWidget(&title);
        top->addStretch(1);
        if (beside) {
            beside->setParent(&box);
            top->addWidget(beside);
        }
        v->addLayout(top);
        v->addWidget(&grid, 1);
        bodyLayout()->addWidget(&box, 1);
    };
    frame(FrameIn, "FrameIn", InTitle, "InTitle", Grid, "Grid", nullptr);
    forms::name(ImportBttn, "ImportBttn", &Body);
    frame(FrameOut, "FrameOut", OutTitle, "OutTitle", GridOut, "GridOut", &ImportBttn);
    addDocumentButton(&ImportBttn);

    forms::name(CostRow, "CostRow", &Body);
    auto* c = new QGridLayout(&CostRow);
    c->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&TotMLbl, "TotMLbl"},     {&TotM, "TotM"},         {&TotLLbl, "TotLLbl"},     {&TotL, "TotL"},
             {&TotFOHLbl, "TotFOHLbl"}, {&TotFOH, "TotFOH"},     {&TotOSLbl, "TotOSLbl"},   {&TotOS, "TotOS"},
             {&TotCOPLbl, "TotCOPLbl"}, {&TotCOP, "TotCOP"},     {&TotCGMLbl, "TotCGMLbl"}, {&TotCGM, "TotCGM"},
             {&WordsLbl, "WordsLbl"},   {&AmtWords, "AmtWords"}, {&CI, "CI"},
             {&ProductTxt, "ProductTxt"}, {&ProductQty, "ProductQty"}})
        forms::name(*control, name, &CostRow);
    ProductTxt.setVisible(false);
    ProductQty.setVisible(false);
    for (forms::TextBox* box : {&TotM, &TotCOP, &TotCGM}) {
        box->setLocked(true);
        box->setFontBold(true);
    }
    for (forms::TextBox* box : {&TotM, &TotL, &TotFOH, &TotOS, &TotCOP, &TotCGM})
        box->setAlignment(Qt::AlignRight);
    c->addWidget(&TotMLbl, 0, 0);
    c->addWidget(&TotM, 0, 1);
    c->addWidget(&TotLLbl, 0, 2);
    c->addWidget(&TotL, 0, 3);
    c->addWidget(&TotFOHLbl, 0, 4);
    c->addWidget(&TotFOH, 0, 5);
    c->addWidget(&TotOSLbl, 1, 0);
    c->addWidget(&TotOS, 1, 1);
    c->addWidget(&TotCOPLbl, 1, 2);
    c->addWidget(&TotCOP, 1, 3);
    c->addWidget(&TotCGMLbl, 1, 4);
    c->addWidget(&TotCGM, 1, 5);
    c->addWidget(&WordsLbl, 2, 0, Qt::AlignTop);
    c->addWidget(&AmtWords, 2, 1, 1, 4, Qt::AlignTop);
    c->addWidget(&CI, 2, 5, Qt::AlignRight);
    addDocumentButton(&CI);
    AmtWords.setWordWrap(true);
    bodyLayout()->addWidget(&CostRow);
    forms::name(Costing, "Costing", this);
}

// ---- Load and unload ----------------------------------------------------------------------------

void Production::prepareWindow()
{
    openHeaderLists(&JobList, &EmpList, &LocationList);
    (void)InputAccRst.TryOpen(db::Sql("Select acccode, accname from acclevel3 where Level1ID=? order by acccode",
                                      {kProductionAccountType}),
                              ::Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    for (forms::DataCombo& list : IHead) {
        list.setRowSource(InputAccRst);
        list.setListField(QStringLiteral("accname"));
        list.setBoundColumn(QStringLiteral("acccode"));
    }
    (void)VendorRst.TryOpen(db::Sql("SELECT acccode, accname from AccLevel3 where Level1ID=? order by acccode",
                                    {kSupplierType}),
                            ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    PartyList.setRowSource(VendorRst);
    PartyList.setListField(QStringLiteral("accname"));
    PartyList.setBoundColumn(QStringLiteral("acccode"));
    // The item costs of the whole year are refreshed shortly after the load.
    ::Parent->CostStartDate = app::CostStartDateText(::Parent->FYStart);
    ::Parent->CostEndDate = app::CostEndDateText(::Parent->FYEnd);
    ::Parent->CostTimer.setEnabled(true);
    (void)InvCodes.tryRefresh();
}

void Production::CloseDocumentRecordsets()
{
    Costing.setEnabled(false);
    closeLineRecordsets();
    SerialBox2.setDataSource(nullptr);
    ProductTxt.setDataSource(nullptr);
    ProductQty.setDataSource(nullptr);
    SubTranOut.close();
    InputAccRst.Close();
    VendorRst.Close();
}

void Production::DetachGrids()
{
    LineDocumentWindow::DetachGrids();
    outLines_.detach();
}

void Production::AttachGrids()
{
    LineDocumentWindow::AttachGrids();
    outLines_.bind();
}

void Production::ComputeTotals()
{
    // Writing a corrected cost box runs its change handler, which finds nothing more to do.
    if (computing_)
        return;
    computing_ = true;
    const ProductionTotals t =
        ComputeProductionTotals(lines().sums(), outLines_.sums(), {TotL.text(), TotFOH.text(), TotOS.text()});
    productionSetText(TotL, t.TotL);
    productionSetText(TotFOH, t.TotFOH);
    productionSetText(TotOS, t.TotOS);
    productionSetText(TotM, t.TotM);
    productionSetText(TotCOP, t.TotCOP);
    productionSetText(TotCGM, t.TotCGM);
    AmtWords.setCaption(AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
    computing_ = false;
}

// ---- A new run and a stored one ----------------------------------------------------------------

void Production::fillHeader(const ProductionEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    LocationList.setBoundText(QString::number(e.Location.boundId));
    SetPick(JobList, e.Job.boundId);
    SetPick(EmpList, e.Employee.boundId);
    SetPick(IHead[0], e.InputAccount.boundId);
    SetPick(IHead[1], e.OutputAccount.boundId);
    SetPick(PartyList, e.Party.boundId);
    Desc.setText(e.Desc);
    TotL.setText(e.TotL);
    TotFOH.setText(e.TotFOH);
    TotOS.setText(e.TotOS);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
    PostOpt.setValue(e.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt_Click();
}

void Production::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    SerialTxt2.setVisible(false);
    (void)outLines_.prepareNew();
    (void)lines().prepareNew();
    const ProductionEntry e = NewProductionEntry(proposedSerial().toLongLong(), QDate::currentDate(),
                                                 ::Parent->SLocation, ::Parent->AutoPost);
    fillHeader(e);
    ComputeTotals();
    AttachGrids();
    setDocumentButtonsEnabled(true);
    applyPostRight(DocumentTypeOf(kProductionType).postRight);
}

void Production::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    ProductionEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadProduction(tranNo, session(), &loaded); }))
        return;
    // Both sets of lines are read whole before either replaces what is on screen.
    if (!lines().prepareStored(tranNo) || !outLines_.prepareStored(tranNo)) {
        AttachGrids();
        return;
    }
    SerialTxt.setVisible(false);
    SerialTxt2.setVisible(false);
    documentShown(tranNo, loaded.LoadedDocNo);
    fillHeader(loaded);
    ComputeTotals();
    AttachGrids();
    ::Parent->LOpen = false;
}

// ---- Checking and saving ------------------------------------------------------------------------

ProductionEntry Production::readEntry() const
{
    ProductionEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.Desc = Desc.text();
    e.InputAccount = PickOf(IHead[0]);
    e.OutputAccount = PickOf(IHead[1]);
    e.Party = PickOf(PartyList);
    e.Location = PickOf(LocationList);
    e.Job = PickOf(JobList);
    e.Employee = PickOf(EmpList);
    e.TotM = TotM.text();
    e.TotL = TotL.text();
    e.TotFOH = TotFOH.text();
    e.TotOS = TotOS.text();
    e.TotCOP = TotCOP.text();
    e.TotCGM = TotCGM.text();
    e.PostOpt = productionTicked(PostOpt);
    e.CancelOption = productionTicked(CancelOption);
    e.inputs = lines().lines();
    e.outputs = outLines_.lines();
    return e;
}

void Production::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    if (GridOut.editActive())
        GridOut.commitEdit();
    const DocumentSession s = session();
    const ProductionEntry entry = readEntry();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateProduction(entry, s); }, [&] { return SaveProduction(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); });
    // Printing comes with the rest of the window's frame: every save is followed by a new run.
    steps.afterSave = [this] { NewRecord(); };
    documents::ValidateAndSave(steps);
}

void Production::DeleteDocument()
{
    deleteShownDocument();
}

// ---- The import of a bill of material ------------------------------------------------------------

void Production::ImportBttn_Click()
{
    if (GridOut.editActive())
        GridOut.commitEdit();
    if (!ImportableLine(ProductTxt.text(), ProductQty.text())) {
        forms::MsgBox(QString::fromLatin1(kImportProductText), forms::vbInformation,
                      QString::fromLatin1(kImportProductTitle));
        return;
    }
    ImportBttn.setEnabled(false);
    ::Parent->CostStartDate = app::CostStartDateText(::Parent->FYStart);
    ::Parent->CostEndDate = app::CostEndDateText(TrDate.value());
    Costing.setEnabled(true);
}

void Production::Costing_Timer()
{
    if (!Costing.enabled())
        return;
    Costing.setEnabled(false);
    // The output line is read now, not at the click: without a product or a positive quantity
    // by now nothing is imported.
    const std::optional<ImportTarget> target = ImportableLine(ProductTxt.text(), ProductQty.text());
    if (!target) {
        endImport();
        return;
    }
    DetachGrids();
    const ImportPeriod period{::Parent->CompanyID, ::Parent->FYID, ::Parent->FYStart, TrDate.value()};
    db::Status status;
    const std::optional<BillExpansion> expansion = ImportBill(*target, period, ::Parent->Krovconn, &status);
    if (expansion) {
        TotL.setText(AddToCostBox(TotL.text(), expansion->labour));
        TotFOH.setText(AddToCostBox(TotFOH.text(), expansion->overhead));
        (void)AppendImportedLines(SubTran.recordset(), expansion->inputs, kDocumentLineRows);
        (void)PriceOutputLine(SubTranOut.recordset(), *expansion);
        ComputeTotals();
    }
    endImport();
}

void Production::endImport()
{
    ImportBttn.setEnabled(true);
    AttachGrids();
}

// ---- The other controls --------------------------------------------------------------------------

void Production::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void Production::DocNo_GotFocus()
{
    DocNo.selectWhole();
}

void Production::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace, nine digits at most.
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, kCodeBoxLength);
}

void Production::TotL_Change() { ComputeTotals(); }
void Production::TotFOH_Change() { ComputeTotals(); }
void Production::TotOS_Change() { ComputeTotals(); }

// ---- The output grid ------------------------------------------------------------------------------

void Production::GridOut_BeforeColEdit(int colIndex, int keyAscii, bool& cancel)
{
    outLines_.beforeColEdit(colIndex, keyAscii, cancel);
}
void Production::GridOut_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel)
{
    outLines_.beforeColUpdate(colIndex, oldValue, cancel);
}
void Production::GridOut_AfterColUpdate(int colIndex) { outLines_.afterColUpdate(colIndex); }
void Production::GridOut_AfterDelete() { outLines_.afterDelete(); }
void Production::GridOut_KeyDown(int& keyCode, int shift) { outLines_.keyDown(keyCode, shift); }
void Production::GridOut_KeyPress(int& keyAscii) { outLines_.keyPress(keyAscii); }
void Production::GridOut_KeyUp(int& keyCode, int shift) { outLines_.keyUp(keyCode, shift); }
void Production::GridOut_GotFocus()
{
    // The item list now fills the output grid's current line.
    itemPicker().setGrid({.id = kProductionOutTarget,
                          .take = [this](const PickRow& row) { fillItemIntoLine(GridOut, outLines_, row.code); },
                          .focus = [this] { GridOut.setFocus(Qt::OtherFocusReason); }});
    outLines_.gotFocus();
}
void Production::GridOut_LostFocus() { outLines_.lostFocus(); }
void Production::GridOut_RowColChange(int lastRow, int lastCol) { outLines_.rowColChange(lastRow, lastCol); }
void Production::GridOut_ButtonClick(int colIndex) { outLines_.buttonClick(colIndex); }
void Production::SerialBox2_LostFocus() { outLines_.serialBoxLostFocus(); }

void registerProductionWindow()
{
    RegisterDocumentWindow<Production>(kProductionType);
}

} // namespace stock
