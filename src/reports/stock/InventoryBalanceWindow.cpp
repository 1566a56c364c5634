#include "reports/stock/InventoryBalanceWindow.h"

#include "reports/frame/CostingHandOff.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/ReportHooks.h"
#include "reports/frame/TextColumns.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/db/Database.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

const char* const kStockBalanceFormat = "0.00;(0.00)";

} // namespace

InventoryBalances::InventoryBalances()
    : ReportWindow({.name = "InventoryBalances",
                    .title = QStringLiteral("Inventory Balances"),
                    .heading = QStringLiteral("Inventory Balances"),
                    .width = 13800,
                    .height = 8580,
                    .buttons = {.print = false,
                                .viewTip = QStringLiteral("View Balances"),
                                .excelTip = QStringLiteral("Export to Excel")}}),
      picker_(RangePickerFor(QStringLiteral("InventoryBalances")), InvCodeList, InvCodes, InvCodeTxt, IListTimer,
              RangeListFocus)
{
    run().addButtons({&PrintBttn[0], &PrintBttn[1]});
    run().addTimers({&Costing});
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

InventoryBalances::~InventoryBalances() = default;

void InventoryBalances::layoutControls()
{
    using forms::gap;
    using forms::sized;
    layoutReport(
        {
            {600, {gap(240), ItemsAllCell(2040)}},
            {840, JoinedCells({{gap(240)}, ItemsCategoryCells(2040, 120, 3600), {gap(120)},
                               ItemsSubCategoryCells(1800, 0, 3600)})},
            {1200, {gap(240), sized(NAMED(RangeOpt), 1080, 285), gap(360), sized(NAMED(FromLbl), 600, 285), gap(120),
                    sized(NAMED(CodeFrom), kItemRangeCodeWidth, 345), sized(NAMED(AccFrom), 5655, 345)}},
            {1560, {gap(1680), sized(NAMED(ToLbl), 600, 285), gap(120), sized(NAMED(CodeTo), kItemRangeCodeWidth, 345),
                    sized(NAMED(AccTo), 5655, 345)}},
            {1980, {gap(240), sized(NAMED(SelectSub), 1440, 285), gap(120), sized(NAMED(SubCat), 3000, 345), gap(240),
                    sized(NAMED(LocationOpt), 1080, 285), sized(NAMED(LocationList), 3000, 345)}},
            {2430, {gap(240), sized(NAMED(PeriodLbl), 1440, 285), gap(120), sized(NAMED_AT(BalDt, 0), 1680, 345),
                    gap(120), sized(NAMED(PeriodToLbl), 400, 285), gap(80), sized(NAMED_AT(BalDt, 1), 1680, 345),
                    gap(360), sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED_AT(PrintBttn, 0), 1695, 405),
                    gap(45), sized(NAMED_AT(PrintBttn, 1), 1455, 405), gap(45), sized(NAMED(ExcelBttn), 1215, 405)}},
        },
        {.top = 2940,
         .width = 13560,
         .gridHeight = 4860,
         .grids = {NAMED(DetailGrid)},
         .totalsGap = 90,
         .totalsRow = {gap(5280), sized(NAMED(TtlLbl), 4500, 300), gap(120), sized(NAMED(InvValLbl), 1800, 345)}});
    forms::nameChildren(*this, {NAMED(InvCodeList), NAMED(InvCodes), NAMED(SubRst), NAMED(IListTimer), NAMED(Costing)});
    forms::nameHidden(*this, {NAMED(BalCode), NAMED(InvCodeTxt)});

    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);
    for (forms::DataCombo* c : {&SubCat, &LocationList})
        c->setComboStyle(forms::DataCombo::dbcDropdownCombo);
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    PrintBttn[0].setCaption(QStringLiteral("Print Quantities"));
    PrintBttn[1].setCaption(QStringLiteral("Print Values"));
    for (forms::CommandButton& b : PrintBttn)
        b.setToolTip(QStringLiteral("Print Balances"));

    const QString number = QString::fromLatin1(kStockBalanceFormat);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        // The widest item code whole, the item's name giving it the room.
        {QStringLiteral("ItemCode"), QStringLiteral("       Item Code"), kItemCodeWidth, QString(), forms::Align::Left},
        {QStringLiteral("ItemName"), QStringLiteral(" Item Name"), 4650 - kItemCodeWidth, QString(),
         forms::Align::Left},
        {QStringLiteral("OPBal"), QStringLiteral(" Opening Balance"), 1300, number, forms::Align::Right},
        {QStringLiteral("QtyIn"), QStringLiteral("   Quantity In"), 1200, number, forms::Align::Right},
        {QStringLiteral("QtyOut"), QStringLiteral(" Quantity Out"), 1200, number, forms::Align::Right},
        {QStringLiteral("CLBal"), QStringLiteral(" Closing Balance"), 1300, number, forms::Align::Right},
        {QStringLiteral("unit"), QStringLiteral("  Unit"), 700, QString(), forms::Align::Center},
        {QStringLiteral("valuationCost2"), QStringLiteral("        Cost"), 1200, number, forms::Align::Right},
        {QStringLiteral("ItemValues"), QStringLiteral("          Value"), 1500, number, forms::Align::Right},
    });

    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InvValLbl.setLocked(true);
    InvValLbl.setAlignment(Qt::AlignRight);
}

// ---- Life of the window ---------------------------------------------------------------------

void InventoryBalances::Form_Load()
{
    placeAt(0, 0);
    db::Connection& connection = ::Parent->Krovconn;
    LoadItemChoice(connection);
    (void)BrandRst.TryOpen(db::Sql("SELECT brandid, brandname FROM brands ORDER BY brandname"), connection,
                           db::adOpenStatic, db::adLockReadOnly);
    (void)LocationRst.TryOpen(db::Sql("Select Locationid, LocationName from StockLocation order by LocationName"),
                              connection, db::adOpenStatic, db::adLockReadOnly);
    (void)ItemCodeRst.TryOpen(
        db::Sql("SELECT itemCode, itemName FROM StockLevel3 Where CatID not like 'Service' ORDER BY itemCode"),
        connection, db::adOpenStatic, db::adLockReadOnly);
    SubCat.setRowSource(BrandRst);
    SubCat.setListField(QStringLiteral("brandName"));
    SubCat.setBoundColumn(QStringLiteral("brandID"));
    LocationList.setRowSource(LocationRst);
    LocationList.setListField(QStringLiteral("locationname"));
    LocationList.setBoundColumn(QStringLiteral("locationid"));
    picker_.bindControls();
    // A code range names items outside 'Service' only.
    picker_.setSharedList([this] { return &ItemCodeRst; });

    TtlLbl.setCaption(QStringLiteral("Total Value of Inventory in Hand  ") + ::Parent->CurrencySymbol);
    BalDt[0].setValue(::Parent->FYStart);
    BalDt[1].setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));

    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo, &SubCat, &LocationList})
        w->setEnabled(false);
    RangeListFocus = false;
    Pending = kNoAction;
}

void InventoryBalances::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    Costing.setEnabled(false);
    InvCodes.close();
    UnloadItemChoice();
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    ViewRst.Close();
    BrandRst.Close();
    LocationRst.Close();
    ItemCodeRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

StockBalanceFilter InventoryBalances::filter() const
{
    using Items = StockBalanceFilter::Items;
    StockBalanceFilter f;
    // A print asks for no sub category: none chosen names none, so it prints the category without
    // sub-category groups and the grid after it shows no lines.
    const ItemChoice items = ChosenItems();
    f.category = items.category;
    f.subCategory = items.subCategory;
    switch (items.items) {
    case ItemChoice::Items::All: break;
    case ItemChoice::Items::Category: f.items = Items::Category; break;
    case ItemChoice::Items::SubCategory: f.items = Items::SubCategory; break;
    }
    if (RangeOpt.value()) {
        f.items = Items::Range;
        f.codeFrom = CodeFrom.text();
        f.codeTo = CodeTo.text();
    }
    if (SelectSub.value() == forms::CheckBox::vbChecked)
        f.brandId = SubCat.boundValue().toLongLong();
    if (LocationOpt.value() == forms::CheckBox::vbChecked)
        f.locationId = LocationList.boundValue().toLongLong();
    f.from = BalDt[0].value();
    f.to = BalDt[1].value();
    f.companyId = ::Parent->CompanyID;
    f.fyid = ::Parent->FYID;
    return f;
}

void InventoryBalances::AllOpt_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(false);
}

void InventoryBalances::SelectOpt_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(false);
}

void InventoryBalances::RangeOpt_Click()
{
    Cat.setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(true);
}

void InventoryBalances::SelectSub_Click()
{
    SubCat.setEnabled(SelectSub.value() == forms::CheckBox::vbChecked);
}

void InventoryBalances::LocationOpt_Click()
{
    LocationList.setEnabled(LocationOpt.value() == forms::CheckBox::vbChecked);
}

// ---- A run ----------------------------------------------------------------------------------

bool InventoryBalances::checkRun(bool print)
{
    // A print checks the category alone (its sub category may be left empty).
    if (!CheckItemChoice(print ? QStringLiteral("print balances") : QStringLiteral("view balances"),
                         print ? SubCategoryCheck::Skipped : SubCategoryCheck::Made))
        return false;
    return CheckFilters({
            {RangeOpt.value() && AccFrom.text().isEmpty(), QStringLiteral("Select item code to start from."),
             QStringLiteral("Select Item Code"), &CodeFrom},
            {RangeOpt.value() && AccTo.text().isEmpty(), QStringLiteral("Select item code to end at."),
             QStringLiteral("Select Item Code"), &CodeTo},
            {SelectSub.value() == forms::CheckBox::vbChecked && !SubCat.matchedWithList(),
             print ? QStringLiteral("Select brand name to print balances.")
                   : QStringLiteral("Select brand name to view balances."),
             QStringLiteral("Select Brand Name"), &SubCat},
            {LocationOpt.value() == forms::CheckBox::vbChecked && !LocationList.matchedWithList(),
             QStringLiteral("Select a correct location of inventory."), QStringLiteral("Select Location"), nullptr},
        });
}

void InventoryBalances::handOff(int action)
{
    Pending = action;
    run().begin();
    HandOverCostingPeriod(BalDt[0].value(), BalDt[1].value());
    Costing.setEnabled(true);
    // The costs and then the view run at once, in that order, on the worker: no wait for the
    // timer's interval.
    Costing_Timer();
}

void InventoryBalances::ViewBttn_Click()
{
    if (checkRun(false))
        handOff(kViewAction);
}

void InventoryBalances::ExcelBttn_Click()
{
    if (checkRun(false))
        handOff(kExportAction);
}

void InventoryBalances::PrintBttn_Click(int index)
{
    if (!checkRun(true))
        return;
    PrintKind = index == 1 ? 1 : 0;
    handOff(kPrintAction);
}

bool InventoryBalances::costsFirst()
{
    const PendingCosting costs = TakePendingCosting();
    if (const db::Status s = RunPendingCosting(::Parent->Krovconn, costs); !s) {
        run().fail(s);
        return false;
    }
    AfterPendingCosting(costs);  // the shared item list carries the new costs
    return true;
}

namespace {

// What the worker hands back: the lines of the view, detached from its handle.
struct StockRun {
    db::Recordset lines;
};

} // namespace

void InventoryBalances::Costing_Timer()
{
    // A cost run still pending on the main window is made first, by this run.
    const CostingTick tick(Costing, step_, Pending);
    if (!tick.entered())
        return;
    const int action = tick.action;
    const PendingCosting costs = tick.costs;
    const db::Sql query = StockBalancesQuickSql(filter());
    (void)run().startWork<StockRun>(
        [=](forms::WorkerTask& task, StockRun& out) -> db::Status {
            db::Status s = RunPendingCosting(task.connection(), costs);
            if (s)
                s = out.lines.TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            out.lines.Detach();
            return s;
        },
        [this, action, costs](StockRun& result) {
            AfterPendingCosting(costs);  // the shared item list carries the new costs
            applyRun(action, std::move(result.lines));
        });
}

void InventoryBalances::applyRun(int action, db::Recordset lines)
{
    switch (action) {
    case kPrintAction: {
        const bool range = RangeOpt.value();
        if (range) {
            StockBalances2.Close();
            StockBalances2 = lines.Clone();
        } else if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesShapeSql(filter()),
                                                         ::Parent->KrovconnShape, db::adLockReadOnly);
                   !s) {
            run().fail(s);
            return;
        }
        const char* layout = range ? (PrintKind == 1 ? "StockBalRptRange2" : "StockBalRptRange")
                                   : (PrintKind == 1 ? "StockBalRpt2" : "StockBalRpt");
        (void)app::ShowLayout(QString::fromLatin1(layout));
        showLines(std::move(lines));
        break;
    }
    case kExportAction:
        showLines(std::move(lines));
        ExportToExcel();
        break;
    default:
        showLines(std::move(lines));
        break;
    }
}

bool InventoryBalances::ShowReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    db::Recordset lines;
    if (const db::Status s = lines.TryOpen(StockBalancesQuickSql(filter()), ::Parent->Krovconn, db::adOpenStatic,
                                           db::adLockReadOnly);
        !s) {
        run().fail(s);
        return false;
    }
    showLines(std::move(lines));
    return true;
}

void InventoryBalances::showLines(db::Recordset lines)
{
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    ViewRst.Close();
    ViewRst = std::move(lines);
    DetailGrid.setDataSource(ViewRst);
    BalCode.setDataSource(ViewRst);
    BalCode.setDataField(QStringLiteral("itemcode"));
    InvValLbl.setText(text::Format(StockBalancesValue(ViewRst), QStringLiteral("0.00; (0.00)")));
    run().end();
}

bool InventoryBalances::PrintReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesShapeSql(filter()), ::Parent->KrovconnShape,
                                             db::adLockReadOnly);
        !s) {
        run().fail(s);
        return false;
    }
    run().end();
    return true;
}

bool InventoryBalances::PrintRangeReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesQuickSql(filter()), ::Parent->Krovconn); !s) {
        run().fail(s);
        return false;
    }
    run().end();
    return true;
}

// The four buttons are on again (the view's end put them on); the export keeps Excel off while it
// writes on the worker, the busy bar and the wait picture showing.
void InventoryBalances::ExportToExcel()
{
    Costing.setEnabled(false);
    run().end();
    if (Hooks().stockBalancesExport)
        Hooks().stockBalancesExport(*this);
    else
        TellExportNotAvailable(QStringLiteral("stock balances"));
}

// ---- Into the ledger ------------------------------------------------------------------------

void InventoryBalances::DetailGrid_DblClick()
{
    (void)DrillDownStockLedger(BalCode.text());
}

} // namespace reports
