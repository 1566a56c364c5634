#include "stock/ProductionWindow.h"

#include "stock/ProductionCosting.h"
#include "stock/StockGrids.h"
#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

namespace stock {

using documents::DocumentFormShell;
using documents::LineDocumentWindow;
using documents::PickList;
using documents::PickOf;
using documents::PickRow;
using documents::SetPick;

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
    l.checks = documents::LineCheckConfig::StockDocuments();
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

// A cost box left: its amount with two decimals ("12.5" shows "12.50").
void productionCostLeft(forms::TextBox& box)
{
    productionSetText(box, documents::TotalText(documents::SignedReading(box.text())));
}

} // namespace

Production::Production(QWidget* parent)
    : LineDocumentWindow(productionSetup(), productionLineSetup(), parent),
      SubTranOut(QStringLiteral("SubTranOut"), db::adLockBatchOptimistic, documents::NewLinesSql()),
      outLines_(StockGridSettings(StockGrid::ProductionOut), GridOut, SubTranOut)
{
    layoutControls();
    floatSerialPanel(NAMED(SerialTxt2), NAMED(SerialLbl2), NAMED(SerialBox2));
    outLines_.setSerialPanel(&SerialTxt2, &SerialBox2);
    // The item list fills the output grid's current line while that grid has the focus.
    outLines_.setItemPicker(&itemPicker(), nullptr,
                            PickList::Grid{.id = kProductionOutTarget,
                                           .take = [this](const PickRow& row) { outLines_.takeItem(row); },
                                           .focus = [this] { GridOut.setFocus(Qt::OtherFocusReason); }});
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

documents::DocumentSession Production::session() const
{
    return documents::DocumentSessionOf(*::Parent);
}

void Production::layoutControls()
{
    useTightLayout();
    forms::nameChildren(Body, {NAMED(Header)});
    bodyLayout()->addWidget(&Header);
    forms::GridRows h(Header);
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate), NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(InAccLbl), forms::span(NAMED_AT(IHead, 0), 3), NAMED(JobLbl), NAMED(JobList)});
    h.row({NAMED(OutAccLbl), forms::span(NAMED_AT(IHead, 1), 3), NAMED(EmpLbl), NAMED(EmpList)});
    h.row({NAMED(PartyLbl), forms::span(NAMED(PartyList), 3), NAMED(DescLbl), NAMED(Desc)});
    h.stretchColumns({1, 3, 5});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(documents::DocumentTypeOf(kProductionType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    selectWholeOnEntry({&DocNo, &Desc, &TotL, &TotFOH, &TotOS});

    // Each block: its title (the outputs' with the import button beside it), then its grid.
    InTitle.setFontBold(true);
    OutTitle.setFontBold(true);
    const forms::Spacing block{.vSpacing = 15};
    forms::place(FrameIn,
                 forms::vbox({forms::hbox({NAMED(InTitle), forms::stretch()}), forms::stretch(NAMED(Grid))}, block));
    forms::place(FrameOut, forms::vbox({forms::hbox({NAMED(OutTitle), forms::stretch(), NAMED(ImportBttn)}),
                                        forms::stretch(NAMED(GridOut))},
                                       block));
    forms::nameChildren(Body, {NAMED(FrameIn), NAMED(FrameOut)});
    bodyLayout()->addWidget(&FrameIn, 1);
    bodyLayout()->addWidget(&FrameOut, 1);
    addDocumentButton(&ImportBttn);

    showAsTotals({&TotM, &TotCOP, &TotCGM});
    for (forms::TextBox* box : {&TotL, &TotFOH, &TotOS})
        box->setAlignment(Qt::AlignRight);
    AmtWords.setWordWrap(true);
    forms::GridRows c(CostRow);
    c.row({NAMED(TotMLbl), NAMED(TotM), NAMED(TotLLbl), NAMED(TotL), NAMED(TotFOHLbl), NAMED(TotFOH)});
    c.row({NAMED(TotOSLbl), NAMED(TotOS), NAMED(TotCOPLbl), NAMED(TotCOP), NAMED(TotCGMLbl), NAMED(TotCGM)});
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    c.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::span(forms::align(NAMED(AmtWords), Qt::AlignTop), 3),
           forms::span(documentButtonRow({NAMED(CI), NAMED(PrintBill)}), 2)});
    forms::nameHidden(CostRow, {NAMED(ProductTxt), NAMED(ProductQty)});
    forms::nameChildren(Body, {NAMED(CostRow)});
    bodyLayout()->addWidget(&CostRow);
    forms::nameChildren(*this, {NAMED(Costing)});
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
                                    {documents::kSupplierType}),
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
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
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
    applyPostRight(documents::DocumentTypeOf(kProductionType).postRight);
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
    const documents::DocumentSession s = session();
    const ProductionEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateProduction(entry, s); }, [&] { return SaveProduction(entry, s); },  // SaveRecord
        [this](const documents::Refusal& refusal) { showRefusal(refusal, &DocNo); });
    // A print follows on the frame's tick, a second after the save; a plain save starts a new run.
    steps.afterSave = [this] {
        if (AfterSave == 1 || AfterSave == 2)
            PrintTimer.setEnabled(true);
        else
            NewRecord();
    };
    documents::ValidateAndSave(steps);
}

// ---- Printing ----------------------------------------------------------------------------------

void Production::PrintBill_Click(int index)
{
    // The run is saved first; a No to the posted-edit question reloads it and prints nothing.
    saveWith(static_cast<std::uint8_t>(index + 1));
}

bool Production::PrintShortcut()
{
    PrintBill_Click(0);
    return true;
}

void Production::printOnTick()
{
    if (AfterSave == 1)
        (void)documents::ShowHandOver({.docType = static_cast<std::uint8_t>(kProductionType),
                                       .layout = QString::fromLatin1(documents::LayoutOf(
                                           documents::DocumentTypeOf(kProductionType))),
                                       .rows = ProductionPrintSql(PrintTranNo)});
    else
        (void)printLedgerVoucher();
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
        (void)AppendImportedLines(SubTran.recordset(), expansion->inputs, documents::kDocumentLineRows);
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

void Production::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace, nine digits at most.
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, documents::kCodeBoxLength);
}

void Production::TotL_Change() { ComputeTotals(); }
void Production::TotFOH_Change() { ComputeTotals(); }
void Production::TotOS_Change() { ComputeTotals(); }

// The cost boxes take digits and one point up to 9999999, then only Backspace; leaving one
// shows its number with two decimals.
void Production::TotL_KeyPress(int& keyAscii) { keyAscii = CostBoxKey(TotL.text(), keyAscii); }
void Production::TotFOH_KeyPress(int& keyAscii) { keyAscii = CostBoxKey(TotFOH.text(), keyAscii); }
void Production::TotOS_KeyPress(int& keyAscii) { keyAscii = CostBoxKey(TotOS.text(), keyAscii); }
void Production::TotL_LostFocus() { productionCostLeft(TotL); }
void Production::TotFOH_LostFocus() { productionCostLeft(TotFOH); }
void Production::TotOS_LostFocus() { productionCostLeft(TotOS); }

void registerProductionWindow()
{
    documents::RegisterDocumentWindow<Production>(kProductionType);
}

} // namespace stock
