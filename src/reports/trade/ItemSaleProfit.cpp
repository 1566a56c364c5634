#include "reports/trade/ItemSaleProfit.h"

#include "reports/frame/CostingHandOff.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportPeriod.h"
#include "reports/rules/ItemReportRules.h"
#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

#include <initializer_list>

namespace reports {

namespace {

bool profitTicked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

} // namespace

ItemSaleProfit::ItemSaleProfit()
    : ReportWindow({.name = "ItemSaleProfit",
                    .title = QStringLiteral("Item-Wise Profits"),
                    .heading = QStringLiteral("Item-Wise Profits"),
                    .width = 13200,
                    .height = 8400,
                    .buttons = {.excel = false,
                                .viewTip = QStringLiteral("View Inventory Ledger"),
                                .printTip = QStringLiteral("Print Inventory Ledger")}}),
      accPicker_(AccountPickerFor(QStringLiteral("ItemSaleProfit")), AccCodeList, AccCodes, AccCodeTxt, AListTimer,
                 AListFocus)
{
    run().addTimers({&Costing});
    layoutControls();
    accPicker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

ItemSaleProfit::~ItemSaleProfit() = default;

void ItemSaleProfit::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The items on the left (the options, the category and its sub category, the brand); the
    // customer, employee and period on the right.
    layoutReport(
        {
            {690, {gap(240), ItemsAllCell(2100)}},
            {1020, JoinedCells({{gap(240)}, ItemsCategoryCells(1800, 60, 2700),
                                {gap(300), sized(NAMED_AT(SelectionOpt, PartyBox), 1500, 285), gap(60),
                                 sized(NAMED(ACodeTxt), 1140, 345), sized(NAMED(Acc), 5160, 345)}})},
            {1410, JoinedCells({{gap(240)}, ItemsSubCategoryCells(1800, 60, 2700),
                                {gap(300), sized(NAMED_AT(SelectionOpt, EmployeeBox), 1500, 285), gap(60),
                                 sized(NAMED(EmployeeList), 3600, 345)}})},
            {1770, {gap(240), sized(NAMED(SelectSub), 1800, 285), gap(60), sized(NAMED(SubCat), 2700, 345), gap(300),
                    sized(NAMED_AT(SelectionOpt, PeriodBox), 1500, 285), gap(60),
                    sized(NAMED(DateFrom), 1620, 345), gap(60), sized(NAMED(ToLbl), 400, 285), gap(20),
                    sized(NAMED(DateTo), 1620, 345), gap(180), sized(NAMED(ViewBttn), 1170, 405), gap(90),
                    sized(NAMED(PrintBttn), 1170, 405)}},
        },
        {.top = 2340,
         .width = 12960,
         .gridHeight = 5160,
         .grids = {NAMED(DetailGrid)},
         .totalsHeight = 720,
         .totals = {NAMED(DetailTotals)}});
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(cTtl), NAMED(STtl), NAMED(pTtl)});
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(SubRst), NAMED(AListTimer), NAMED(Costing)});
    forms::nameHidden(*this, {NAMED_AT(SelectionOpt, 2), NAMED(AccCodeTxt)});

    for (forms::DataCombo* c : {&SubCat, &EmployeeList})
        c->setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SelectionOpt[PartyBox].setCaption(QStringLiteral("Customer"));
    SelectionOpt[EmployeeBox].setCaption(QStringLiteral("Employee"));
    SelectionOpt[PeriodBox].setCaption(QStringLiteral("Period From"));
    Acc.setLocked(true);
    for (forms::DatePicker* d : {&DateFrom, &DateTo}) {
        d->setFormat(QStringLiteral("dd-MMM-yyyy"));
        d->setMinimumDate(QDate(2000, 1, 1));
        d->setMaximumDate(QDate(2030, 12, 31));
    }

    const QString amount = QStringLiteral("0.00;(0.00)");
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("itemcode"), QStringLiteral("       Item Code"), 1560},
        {QStringLiteral("itemname"), QStringLiteral("Item Name"), 3320},
        {QStringLiteral("qtysold"), QStringLiteral("       Quantity"), 1250, amount, forms::Align::Right},
        {QStringLiteral("unit"), QStringLiteral("   Unit"), 700},
        {QStringLiteral("valuationcost2"), QStringLiteral("      Unit Cost"), 1250, amount, forms::Align::Right},
        {QStringLiteral("ttlcost"), QStringLiteral("    Total Cost"), 1450, amount, forms::Align::Right},
        {QStringLiteral("salevalue"), QStringLiteral("    Sales Value"), 1450, amount, forms::Align::Right},
        {QStringLiteral("profit"), QStringLiteral("   Profit / (Loss)"), 1450, amount, forms::Align::Right},
    });

    PlaceGridTotals(DetailGrid, TotLbl, {{&cTtl, 5}, {&STtl, 6}, {&pTtl, 7}}, 240);
}

// ---- Life of the window ---------------------------------------------------------------------

void ItemSaleProfit::Form_Load()
{
    placeAt(0, 0);
    db::Connection& connection = ::Parent->Krovconn;
    LoadItemChoice(connection);
    (void)BrandListRst.TryOpen(db::Sql("SELECT brandid, brandname FROM brands ORDER BY brandname"), connection,
                               db::adOpenStatic, db::adLockOptimistic);
    (void)EmpRst.TryOpen(db::Sql("Select Empid, EmpName from Employees order by empname"), connection,
                         db::adOpenStatic, db::adLockOptimistic);
    SubCat.setRowSource(BrandListRst);
    SubCat.setListField(QStringLiteral("brandName"));
    SubCat.setBoundColumn(QStringLiteral("brandID"));
    EmployeeList.setRowSource(EmpRst);
    EmployeeList.setListField(QStringLiteral("empname"));
    EmployeeList.setBoundColumn(QStringLiteral("empid"));
    accPicker_.bindControls();

    ShowDefaultPeriod(DateFrom, DateTo);
    TotLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);

    for (forms::CheckBox* b : {&SelectSub, &SelectionOpt[0], &SelectionOpt[1], &SelectionOpt[3]})
        b->setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&SubCat, &ACodeTxt, &Acc, &EmployeeList, &DateFrom, &DateTo})
        w->setEnabled(false);
    Pending = kNoAction;
}

void ItemSaleProfit::Form_Unload(bool&)
{
    AListTimer.setEnabled(false);
    Costing.setEnabled(false);
    AccCodes.close();
    UnloadItemChoice();
    DetailGrid.setDataSource(nullptr);
    BrandListRst.Close();
    EmpRst.Close();
    ViewRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

void ItemSaleProfit::SelectSub_Click()
{
    SubCat.setEnabled(profitTicked(SelectSub));
}

void ItemSaleProfit::SelectionOpt_Click(int index)
{
    const bool on = profitTicked(SelectionOpt[size_t(index)]);
    switch (index) {
    case PartyBox:
        ACodeTxt.setEnabled(on);
        Acc.setEnabled(on);
        break;
    case EmployeeBox:
        EmployeeList.setEnabled(on);
        break;
    case PeriodBox:
        DateFrom.setEnabled(on);
        DateTo.setEnabled(on);
        break;
    default:
        break;
    }
}

ItemProfitChoices ItemSaleProfit::choices() const
{
    ItemProfitChoices c;
    c.itemBoxes = ItemBoxes();
    c.brandTicked = profitTicked(SelectSub);
    c.brandValid = SubCat.matchedWithList();
    c.customerTicked = profitTicked(SelectionOpt[PartyBox]);
    c.customerChosen = !Acc.text().isEmpty();
    c.employeeTicked = profitTicked(SelectionOpt[EmployeeBox]);
    c.employeeValid = EmployeeList.matchedWithList();
    return c;
}

ItemProfitFilter ItemSaleProfit::filter() const
{
    ItemProfitFilter f{ChosenItems()};
    if (profitTicked(SelectSub))
        f.brandId = SubCat.boundValue().toLongLong();
    if (profitTicked(SelectionOpt[PartyBox]))
        f.customer = LedgerAccountValue(ACodeTxt.text()).toLongLong();
    if (profitTicked(SelectionOpt[EmployeeBox]))
        f.employee = EmployeeList.boundValue().toLongLong();
    f.period = profitTicked(SelectionOpt[PeriodBox]);
    f.from = DateFrom.value();
    f.to = DateTo.value();
    f.companyId = ::Parent->CompanyID;
    f.fyId = ::Parent->FYID;
    return f;
}

// ---- A run ----------------------------------------------------------------------------------

bool ItemSaleProfit::checkFilters(bool print)
{
    return CheckRuleFilters(ItemProfitChecks(choices(), print), [this](ProfitControl c) -> QWidget* {
        switch (c) {
        case ProfitControl::SubList: return &SubList;
        case ProfitControl::Cat: return &Cat;
        case ProfitControl::SubCat: return &SubCat;
        case ProfitControl::ACodeTxt: return &ACodeTxt;
        case ProfitControl::EmployeeList: return &EmployeeList;
        }
        return nullptr;
    });
}

void ItemSaleProfit::handOff(int action)
{
    // The filters are read once, here: the tick runs with what passed the checks.
    runFilter_ = filter();
    Pending = action;
    run().begin();
    if (runFilter_.period)
        HandOverCostingPeriod(runFilter_.from, runFilter_.to);
    else
        HandOverCostingPeriod(::Parent->FYStart, ::Parent->FYEnd);
    Costing.setEnabled(true);
    // The costs and then the rows run at once, in that order, on the worker: neither the main
    // window's cost timer nor this window's own interval is waited for.
    Costing_Timer();
}

void ItemSaleProfit::ViewBttn_Click()
{
    if (run().running() || !checkFilters(false))
        return;
    AccCodeList.hide();
    handOff(kViewAction);
}

void ItemSaleProfit::PrintBttn_Click()
{
    if (run().running() || !checkFilters(true))
        return;
    AccCodeList.hide();
    handOff(kPrintAction);
}

void ItemSaleProfit::Costing_Timer()
{
    const CostingTick tick(Costing, step_, Pending);
    if (!tick.entered())
        return;
    const int action = tick.action;
    const PendingCosting costs = tick.costs;
    const ItemProfitFilter f = runFilter_;
    // On the worker the costs first, then (for the print) its rows, then the view: its first
    // items apart from the rest, so that they come at once; the totals are added there too.
    (void)startViewStream(
        action == kPrintAction ? AfterRun::Print : AfterRun::Show,
        {.selects = {ItemProfitSql(f)},
         .prepare = [costs](db::Connection& connection) { return RunPendingCosting(connection, costs); },
         .split = [f](db::Connection& connection, std::vector<db::Sql>& selects) {
             std::optional<ItemProfitSplit> split;
             if (const db::Status s =
                     SplitItemProfit(f, kItemReportFirstItems, kItemReportFirstLines, connection, &split);
                 !s)
                 return s;
             if (split)
                 selects = {ItemProfitSql(split->firstItems), ItemProfitSql(split->rest)};
             return db::Status();
         },
         .print = ItemProfitsShapeSql(f),
         .rows = &ViewRst,
         .show =
             [this, costs](db::Recordset& first) {
                 AfterPendingCosting(costs);  // the costs are made by now
                 showRows(std::move(first));
             },
         .totals = ItemProfitTotalFields(),
         .showTotals = [this](const std::vector<double>& t) { ShowTotals({t.at(0), t.at(1), t.at(2)}); },
         .printView = [] { (void)app::ShowLayout(QStringLiteral("ItemProfits")); }});
}

void ItemSaleProfit::showRows(db::Recordset rows)
{
    DetailGrid.setDataSource(nullptr);
    ViewRst.Close();
    ViewRst = std::move(rows);
    DetailGrid.setDataSource(ViewRst);
    for (forms::TextBox* box : {&cTtl, &STtl, &pTtl})  // every row's, written when the last is in
        box->setText(QString());
}

void ItemSaleProfit::ShowTotals(const ItemProfitTotals& t)
{
    const QString format = QStringLiteral("0.00; (0.00)");
    cTtl.setText(text::Format(t.cost, format));
    STtl.setText(text::Format(t.sales, format));
    pTtl.setText(text::Format(t.profit, format));
}

} // namespace reports
