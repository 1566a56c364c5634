#include "reports/stock/ProductionReports.h"

#include "reports/frame/GridTotals.h"
#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <initializer_list>

namespace reports {

namespace {

bool productionTicked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

} // namespace

ProductionReports::ProductionReports(const ProductionSide& side)
    : ReportWindow({.name = side.window,
                    .title = QString::fromLatin1(side.caption),
                    .heading = QString::fromLatin1(side.caption),
                    .width = 12240,
                    .height = 7920,
                    .buttons = {.viewTip = QStringLiteral("View Report"),
                                .printTip = QStringLiteral("Print Report"),
                                .excelTip = QStringLiteral("Export to Excel")}}),
      side_(side)
{
    layoutControls();
    forms::ConnectHandlers(this);
}

ProductionReports::~ProductionReports() = default;

ProductionReport::ProductionReport() : ProductionReports(ProductionReportSide()) {}
ConsumptionReport::ConsumptionReport() : ProductionReports(ConsumptionReportSide()) {}

void ProductionReports::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The items on the left, the location and the period on the right, the buttons under them.
    layoutReport(
        {
            {690, JoinedCells({{gap(240), ItemsAllCell(2400)},
                               {gap(3300), sized(NAMED(LocationOpt), 1440, 285), gap(60),
                                sized(NAMED(LocationList), 3840, 345)}})},
            {1080, JoinedCells({{gap(240)}, ItemsCategoryCells(1800, 60, 3300),
                                {gap(540), sized(NAMED(DateOpt), 1440, 285), gap(60),
                                 sized(NAMED_AT(BalDt, 0), 1680, 345), gap(60), sized(NAMED(ToLbl), 360, 285), gap(60),
                                 sized(NAMED_AT(BalDt, 1), 1680, 345)}})},
            {1470, JoinedCells({{gap(240)}, ItemsSubCategoryCells(1800, 60, 3300),
                                {gap(2040), sized(NAMED(ViewBttn), 1215, 405), gap(45),
                                 sized(NAMED(PrintBttn), 1215, 405), gap(45), sized(NAMED(ExcelBttn), 1215, 405)}})},
        },
        {.top = 1980,
         .width = 12000,
         .gridHeight = 5160,
         .grids = {NAMED(DetailGrid)},
         .totalsHeight = 600,
         .totals = {NAMED(DetailTotals)}});
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(Tot)});
    forms::nameChildren(*this, {NAMED(SubRst)});

    LocationList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));

    const QString amount = QStringLiteral("#,##0.00;(#,##0.00)");
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("ItemCode"), QStringLiteral("        Item Code"), 1560},
        {QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3900},
        {QStringLiteral("Quantity"), QStringLiteral("       Quantity"), 1600, amount, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("    Unit"), 900},
        {QStringLiteral("AvgRate"), QStringLiteral("    Average Rate"), 1600, amount, forms::Align::Right},
        {QStringLiteral("totamt"), QStringLiteral("         Amount"), 1800, amount, forms::Align::Right},
    });
    PlaceGridTotals(DetailGrid, TotLbl, {{&Tot, 5}}, 150);
}

// ---- Life of the window ---------------------------------------------------------------------

void ProductionReports::Form_Load()
{
    placeAt(0, 0);
    db::Connection& connection = ::Parent->Krovconn;
    LoadItemChoice(connection);
    (void)LocRst.TryOpen(db::Sql("Select Locationid, LocationName from StockLocation order by LocationName"),
                         connection, db::adOpenStatic, db::adLockReadOnly);
    LocationList.setRowSource(LocRst);
    LocationList.setListField(QStringLiteral("locationname"));
    LocationList.setBoundColumn(QStringLiteral("locationid"));

    BalDt[0].setValue(::Parent->FYStart);
    BalDt[1].setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));
    for (forms::CheckBox* b : {&LocationOpt, &DateOpt})
        b->setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&LocationList, &BalDt[0], &BalDt[1]})
        w->setEnabled(false);
    ShowReport();
}

void ProductionReports::Form_Unload(bool&)
{
    UnloadItemChoice();
    DetailGrid.setDataSource(nullptr);
    LocRst.Close();
    ViewRst.Close();
    printRows().Close();
}

// ---- Filters --------------------------------------------------------------------------------

void ProductionReports::LocationOpt_Click() { LocationList.setEnabled(productionTicked(LocationOpt)); }

void ProductionReports::DateOpt_Click()
{
    for (forms::DatePicker& d : BalDt)
        d.setEnabled(productionTicked(DateOpt));
}

ProductionChoices ProductionReports::choices() const
{
    ProductionChoices c;
    c.itemBoxes = ItemBoxes();
    c.locationTicked = productionTicked(LocationOpt);
    c.locationValid = LocationList.matchedWithList();
    return c;
}

ProductionFilter ProductionReports::filter() const
{
    ProductionFilter f{ChosenItems()};
    if (productionTicked(LocationOpt))
        f.locationId = LocationList.boundValue().toLongLong();
    f.period = productionTicked(DateOpt);
    f.from = BalDt[0].value();
    f.to = BalDt[1].value();
    f.companyId = ::Parent->CompanyID;
    f.fyId = ::Parent->FYID;
    return f;
}

bool ProductionReports::checkFilters()
{
    return CheckRuleFilters(ProductionChecks(choices()), [this](ProductionControl c) -> QWidget* {
        switch (c) {
        case ProductionControl::SubList: return &SubList;
        case ProductionControl::Cat: return &Cat;
        case ProductionControl::None: break;
        }
        return nullptr;
    });
}

// ---- A run ----------------------------------------------------------------------------------

void ProductionReports::ViewBttn_Click()
{
    if (checkFilters())
        ShowReport();
}

void ProductionReports::PrintBttn_Click()
{
    if (checkFilters())
        ShowReport(AfterRun::Print);
}

void ProductionReports::ExcelBttn_Click()
{
    if (checkFilters())
        ShowReport(AfterRun::Export);
}

bool ProductionReports::ShowReport(AfterRun then)
{
    const ProductionFilter f = filter();
    return startViewRun(then, {.view = ProductionViewSql(side_, f),
                               .print = then == AfterRun::Print ? ProductionPrintSql(side_, f) : db::Sql(),
                               .layout = QString::fromLatin1(side_.layout),
                               .show = [this](db::Recordset& rows) { showRows(std::move(rows)); },
                               .exportView = [this] { ExportToExcel(); },
                               .printRows = &printRows(),
                               .rows = &ViewRst});
}

void ProductionReports::showRows(db::Recordset rows)
{
    DetailGrid.setDataSource(nullptr);
    ViewRst.Close();
    ViewRst = std::move(rows);
    DetailGrid.setDataSource(ViewRst);
    Tot.setText(ProductionTotalText(ProductionTotal(ViewRst)));
}

// ---- The export -----------------------------------------------------------------------------

SheetDescription ProductionSheet(const ProductionSide& side)
{
    return {
        .title = QString::fromLatin1(side.exportTitle),
        .widths = {{QStringLiteral("A:A"), 15}, {QStringLiteral("B:B"), 30}, {QStringLiteral("C:C"), 15},
                   {QStringLiteral("D:D"), 8}, {QStringLiteral("E:F"), 15}},
        .columns = {{QStringLiteral("Item Code"), QStringLiteral("ItemCode")},
                    {QStringLiteral("Item Name"), QStringLiteral("ItemName")},
                    {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                    {QStringLiteral("Unit"), QStringLiteral("Unit")},
                    {QStringLiteral("Average Rate"), QStringLiteral("AvgRate")},
                    {QStringLiteral("Amount"), QStringLiteral("totamt")}},
        .totals = {{QStringLiteral("F"), QStringLiteral("Tot")}},
    };
}

void ProductionReports::ExportToExcel()
{
    ExportView v;
    v.view = &ViewRst;
    v.periodBox = DateOpt.value();
    v.from = BalDt[0].value();
    v.to = BalDt[1].value();
    v.totals = {{QStringLiteral("Tot"), Tot.text()}};
    (void)exportView(ProductionSheet(side_), v);
}

} // namespace reports
