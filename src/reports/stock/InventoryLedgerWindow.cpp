#include "reports/stock/InventoryLedgerWindow.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/ReportHooks.h"
#include "reports/frame/ReportPeriod.h"
#include "reports/frame/TextColumns.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

const char* const kBinQuantity = "0.00;(0.00)";
// The quantity columns and their totals hold a busy year's "(999999.99)".
constexpr int kBinQuantityWidth = 1300;

QString binQuantityText(double quantity)
{
    return text::Format(quantity, QString::fromLatin1(kBinQuantity));
}

} // namespace

void StockLedgerOpenLine(int tranType, std::int32_t tranNo)
{
    if (Hooks().openStockLedgerLine) {
        Hooks().openStockLedgerLine(tranType, tranNo);
        return;
    }
    if (::Parent && ::Parent->KrovUser == 1)
        (void)app::OpenDocument(tranType, tranNo);
}

InventoryLedgers::InventoryLedgers()
    : ReportWindow({.name = "InventoryLedgers",
                    .title = QStringLiteral("Inventory Ledgers"),
                    .heading = QStringLiteral("Inventory Ledgers"),
                    .width = kWidestReportWindow,
                    .height = 8400,
                    .buttons = {.viewTip = QStringLiteral("View Ledger"),
                                .printTip = QStringLiteral("Print Ledger"),
                                .excelTip = QStringLiteral("Export to Excel")}}),
      picker_(ItemPickerFor(QStringLiteral("InventoryLedgers")), ItemCodeList, InvCodes, InvCodeTxt, IListTimer,
              IListFocus)
{
    layoutControls();
    picker_.addCodeBox(ICode, IName);
    forms::ConnectHandlers(this);
}

InventoryLedgers::~InventoryLedgers() = default;

void InventoryLedgers::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The grid's columns first, the grid as wide as they need: a party's name of 30 characters
    // whole, the grid scrolling sideways to it and its totals with it.
    const QString quantity = QString::fromLatin1(kBinQuantity);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1000, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("TranRefShort"), QStringLiteral("  Tran. No."), 1000, QString(), forms::Align::Center},
        {QStringLiteral("text1"), QStringLiteral("Party Name"), kPartyNameColumnWidth, QString(), forms::Align::Left},
        {QStringLiteral("itemname"), QStringLiteral("Description"), 1500, QString(), forms::Align::Left},
        {QStringLiteral("stockin"), QStringLiteral("     Qty In"), kBinQuantityWidth, quantity, forms::Align::Right},
        {QStringLiteral("stockout"), QStringLiteral("   Qty Out"), kBinQuantityWidth, quantity, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("   Unit"), 600, QString(), forms::Align::Center},
        {QStringLiteral("Rate"), QStringLiteral("      Rate"), 850, quantity, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("GrossAmt"), QStringLiteral("Gross Amount"), 1100, quantity, forms::Align::Right)
            .hide(),
        {QStringLiteral("DiscAmt"), QStringLiteral("Discount"), 850, quantity, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("itemvalue"), QStringLiteral("Amt. Excl. Tax"), 1100, quantity,
                         forms::Align::Right)
            .hide(),
        {QStringLiteral("tax1amt"), QStringLiteral("Sales Tax"), 850, quantity, forms::Align::Right},
        {QStringLiteral("tax2amt"), QStringLiteral(" Fur. Tax"), 800, quantity, forms::Align::Right},
        {QStringLiteral("totalincltax"), QStringLiteral("Amt. Incl. Tax"), 1000, quantity, forms::Align::Right},
        {QStringLiteral("Balance"), QStringLiteral("  Balance Qty"), kBinQuantityWidth, quantity, forms::Align::Right},
    });
    layoutReport(
        {
            {720, {gap(1320), sized(NAMED(ItemLbl), 1320, 285), gap(120), sized(NAMED(ICode), 2040, 345),
                   sized(NAMED(IName), 6000, 345)}},
            {1200, {gap(1200), sized(NAMED(DateOpt), 1500, 285), gap(60), sized(NAMED_AT(LedgerDt, 0), 1680, 345),
                    gap(120), sized(NAMED(ToLbl), 400, 285), gap(80), sized(NAMED_AT(LedgerDt, 1), 1680, 345),
                    gap(280), sized(NAMED(LocationOpt), 2200, 285), gap(40), sized(NAMED(LocationList), 3000, 345)}},
            {1620, {gap(7080), sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405),
                    gap(45), sized(NAMED(ExcelBttn), 1215, 405), gap(45), sized(NAMED(MultiBttn), 2100, 405)}},
            {2130, {gap(3000), sized(NAMED(OBLbl1), 3000, 285), gap(5700), sized(NAMED(OBLbl2), 1500, 285)}},
        },
        {.top = 2460,
         .width = GridColumnsWidth(DetailGrid),
         .gridHeight = 4800,
         .grids = {NAMED(DetailGrid)},
         .totalsHeight = 840,
         .totals = {NAMED(DetailTotals)}});
    forms::nameChildren(DetailTotals, {NAMED(TtlLbl), NAMED(TotalIn), NAMED(TotalOut), NAMED(BalanceLbl), NAMED(Balance)});
    forms::nameChildren(*this, {NAMED(ItemCodeList), NAMED(InvCodes), NAMED(IListTimer)});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType), NAMED(InvCodeTxt)});

    ICode.setAlignment(Qt::AlignCenter);
    ICode.setFontBold(true);
    IName.setLocked(true);
    IName.setAlignment(Qt::AlignCenter);
    IName.setFocusPolicy(Qt::ClickFocus);
    for (forms::DatePicker& d : LedgerDt) {
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
        d.setEnabled(false);
    }
    LocationList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    LocationList.setEnabled(false);
    OBLbl2.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OBLbl1.setFontBold(true);
    OBLbl2.setFontBold(true);

    // The totals line up under the quantity columns, the closing quantity under the balance.
    PlaceGridTotals(DetailGrid, TtlLbl, {{&TotalIn, 4}, {&TotalOut, 5}, {&Balance, 14, 0, &BalanceLbl, 900}}, 330);
}

// ---- Life of the window ---------------------------------------------------------------------

void InventoryLedgers::Form_Load()
{
    placeAt(0, 0);
    (void)LocationRst.TryOpen(db::Sql("Select Locationid, LocationName from StockLocation order by LocationName"),
                              ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    LocationList.setRowSource(LocationRst);
    LocationList.setListField(QStringLiteral("LocationName"));
    LocationList.setBoundColumn(QStringLiteral("LocationID"));
    picker_.bindControls();

    ShowDefaultPeriod(LedgerDt[0], LedgerDt[1]);
    if (::Parent->BOpen) {
        ICode.setText(::Parent->BalCodeRef);
        LocationOpt.setValue(forms::CheckBox::vbUnchecked);
        DateOpt.setValue(forms::CheckBox::vbUnchecked);
        OBLbl1.setCaption(QString());
        OBLbl2.setCaption(QString());
        LoadLedger();
        ::Parent->BOpen = false;
    }
    ::Parent->LOpen = false;
}

void InventoryLedgers::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    InvCodes.close();
    LocationRst.Close();
    unbindLedger();
    bin.Close();
}

void InventoryLedgers::unbindLedger()
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

// ---- The ledger -----------------------------------------------------------------------------

StockLedgerFilter InventoryLedgers::filter() const
{
    StockLedgerFilter f;
    f.itemCode = ICode.text();
    f.companyId = ::Parent->CompanyID;
    f.fyid = ::Parent->FYID;
    f.period = DateOpt.value() == forms::CheckBox::vbChecked;
    f.from = LedgerDt[0].value();
    f.to = LedgerDt[1].value();
    f.oneLocation = LocationOpt.value() == forms::CheckBox::vbChecked;
    if (f.oneLocation)
        f.locationId = LocationList.boundValue().toLongLong();
    return f;
}

namespace {

// What the worker works out as it reads: the quantity brought forward, then the running
// quantity and the totals, carried from one part of the lines to the next.
struct StockLedgerWalk {
    std::optional<double> opening;
    StockLedgerRunning running;
};

} // namespace

bool InventoryLedgers::LoadLedger(AfterRun then)
{
    if (!::Parent)
        return false;
    const StockLedgerFilter f = filter();
    const std::vector<db::Sql> lines{StockLedgerLinesSql(f)};
    if (exportsRowsOnScreen(then, bin, lines)) {
        afterLedger(then);
        return true;
    }
    // The lines are shown as they are read, their running quantity right from the first, which
    // the quantity brought forward of the per-day totals opens; the totals follow the last.
    auto walk = std::make_shared<StockLedgerWalk>();
    return run().startStream(
        bin, {.selects = lines,
              .before = [f, walk](forms::WorkerTask& task, RowStream& plan) -> db::Status {
                  if (const db::Status s = StockLedgerOpening(f, task.connection(), &walk->opening); !s)
                      return s;
                  walk->running = StockLedgerRunning(walk->opening.value_or(0));
                  std::optional<StockLedgerSplit> split;
                  if (const db::Status s = StockLedgerSplitSelects(f, task.connection(), &split); !s)
                      return s;
                  if (split)
                      plan.selects = {split->firstDays, split->rest};
                  return db::Status();
              },
              .eachPart = [walk](db::Recordset& part) { return walk->running.walk(part); },
              .show = [this, walk](db::Recordset& first) { showLedger(std::move(first), walk->opening); },
              .complete =
                  [this, walk, then] {
                      showTotals(walk->running.totals());
                      afterLedger(then);
                  }});
}

void InventoryLedgers::showLedger(db::Recordset lines, std::optional<double> opening)
{
    // The controls leave the old rows before the new ones take their place.
    unbindLedger();
    bin.Close();
    bin = std::move(lines);
    if (opening) {
        OBLbl1.setCaption(QStringLiteral("Balance Brought Forward"));
        OBLbl2.setCaption(binQuantityText(*opening));
    } else {
        OBLbl1.setCaption(QString());
        OBLbl2.setCaption(QString());
    }
    // The totals are the last lines', written when every line is in.
    for (forms::TextBox* box : {&TotalIn, &TotalOut, &Balance})
        box->setText(QString());
    DetailGrid.setDataSource(bin);
    BindDrillBoxes(LTranNo, LTranType, bin);
}

void InventoryLedgers::showTotals(const StockLedgerTotals& totals)
{
    TotalIn.setText(binQuantityText(totals.totalIn));
    TotalOut.setText(binQuantityText(totals.totalOut));
    Balance.setText(binQuantityText(totals.closing));
}

void InventoryLedgers::afterLedger(AfterRun then)
{
    switch (then) {
    case AfterRun::Print: (void)app::ShowLayout(QStringLiteral("StockBinRpt")); break;
    case AfterRun::Export:
        // The export shows the busy bar and the wait picture while it writes on the worker.
        if (Hooks().stockLedgerExport)
            Hooks().stockLedgerExport(*this);
        else
            TellExportNotAvailable(QStringLiteral("stock ledger"));
        break;
    case AfterRun::Show: break;
    }
}

bool InventoryLedgers::checkLedger(bool print)
{
    const bool oneLocation = LocationOpt.value() == forms::CheckBox::vbChecked;
    return CheckFilters({
        {IName.text().isEmpty(),
         print ? QStringLiteral("Select a valid inventory item to print ledger.")
               : QStringLiteral("Select a valid inventory item to view ledger."),
         QStringLiteral("Invalid Item"), &ICode},
        {oneLocation && !LocationList.matchedWithList(), QStringLiteral("Select a correct location of inventory."),
         QStringLiteral("Invalid Location"), nullptr},
    });
}

// ---- Handlers -------------------------------------------------------------------------------

void InventoryLedgers::ViewBttn_Click()
{
    if (!checkLedger(false))
        return;
    LoadLedger();
    ItemCodeList.hide();
}

void InventoryLedgers::PrintBttn_Click()
{
    if (!checkLedger(true))
        return;
    LoadLedger(AfterRun::Print);
    ItemCodeList.hide();
}

void InventoryLedgers::ExcelBttn_Click()
{
    if (!checkLedger(false))
        return;
    LoadLedger(AfterRun::Export);
    ItemCodeList.hide();
}

void InventoryLedgers::MultiBttn_Click()
{
    if (const app::WindowOpener open = app::FindWindowOpener(QStringLiteral("PrintBins")))
        open();
}

void InventoryLedgers::DateOpt_Click()
{
    const bool ticked = DateOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void InventoryLedgers::LocationOpt_Click()
{
    LocationList.setEnabled(LocationOpt.value() == forms::CheckBox::vbChecked);
}

void InventoryLedgers::DetailGrid_DblClick()
{
    if (LTranNo.text().isEmpty())
        return;
    StockLedgerOpenLine(LTranType.text().toInt(), LTranNo.text().toInt());
}

} // namespace reports
