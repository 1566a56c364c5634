#include "reports/trade/ItemReports.h"

#include "reports/frame/GridTotals.h"
#include "reports/frame/ReportHooks.h"
#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace reports {

namespace {

// The amount columns and the total hold a busy year's " (999,999,999.99)".
constexpr int kItemReportAmountWidth = 1800;
constexpr int kItemReportRateWidth = 1400;

const char* itemReportWindow(RegisterSide side)
{
    return side == RegisterSide::Sale ? "SaleReportItem" : "PurchaseReportItem";
}

} // namespace

std::function<void(ItemReport&)>& ItemReportExport()
{
    static std::function<void(ItemReport&)> exporter;
    return exporter;
}

ItemReport::ItemReport(RegisterSide side)
    : ReportWindow({.name = itemReportWindow(side),
                    .title = RegisterInstanceFor(QString::fromLatin1(itemReportWindow(side))).caption,
                    .buttons = {.excelTip = QStringLiteral("Export to Excel")}}),
      Filters(RegisterInstanceFor(QString::fromLatin1(itemReportWindow(side))), this)
{
    layoutControls();
    forms::ConnectHandlers(this);
}

ItemReport::~ItemReport() = default;

void ItemReport::layoutControls()
{
    const QString amount = QString::fromLatin1(kItemReportGridAmount);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("ItemCode"), QStringLiteral("        Item Code"), 1560},
        {QStringLiteral("ItemName"), QStringLiteral("Item Name"), 3940},
        {QStringLiteral("Quantity"), QStringLiteral("       Quantity"), kItemReportRateWidth, amount, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("    Unit"), 700},
        {QStringLiteral("ItemValues"), QStringLiteral("         Amount"), kItemReportAmountWidth, amount,
         forms::Align::Right},
        {QStringLiteral("MinRate"), QStringLiteral("   Minimum Rate"), kItemReportRateWidth, amount, forms::Align::Right},
        {QStringLiteral("MaxRate"), QStringLiteral("   Maximum Rate"), kItemReportRateWidth, amount, forms::Align::Right},
        {QStringLiteral("AvgRate"), QStringLiteral("    Average Rate"), kItemReportRateWidth, amount, forms::Align::Right},
    });
    // The columns, the record selectors and a vertical scroll bar.
    const int gridWidth = 1560 + 3940 + 700 + kItemReportAmountWidth + 4 * kItemReportRateWidth + 540;
    // The filter panel with the buttons beside it, the grid under them.
    const int top = Filters.heightTwips();
    layoutReport({RegisterPanelRow(Filters, {NAMED(ViewBttn), NAMED(PrintBttn), NAMED(ExcelBttn)})},
                 {.top = top,
                  .width = gridWidth,
                  .gridHeight = 5040,
                  .grids = {NAMED(DetailGrid)},
                  .totalsHeight = 600,
                  .totals = {NAMED(DetailTotals)}});
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(Tot)});
    // The caption at the left, the total under the amount column.
    PlaceGridTotals(DetailGrid, TotLbl, {{&Tot, 4}}, 150, 2000);
    Tot.setText(QStringLiteral("0.00"));
    setClientSizeTwips(gridWidth + 240, top + 5880);
    // Wider than a small screen's work area: the frame scrolls the window rather than
    // squeezing it, which would cut off the right-hand columns and the total.
    setMinimumSize(size());
}

void ItemReport::Form_Load()
{
    placeAt(0, 0);
    Filters.load();
    ShowReport();
}

void ItemReport::Form_Unload(bool&)
{
    Filters.unload();
    DetailGrid.setDataSource(nullptr);
    ViewRst.Close();
}

ItemReportFilter ItemReport::filter() const
{
    const RegisterFilterValues v = Filters.values();
    const auto ticked = [&v](int box, const db::Value& value) {
        return v.on(box) ? std::optional<db::Value>(value) : std::nullopt;
    };
    ItemReportFilter f;
    f.sale = sale();
    f.companyId = ::Parent->CompanyID;
    f.fyId = ::Parent->FYID;
    f.typeOption = v.typeOption;
    f.category = ticked(CategoryBox, v.category);
    f.subCategory = ticked(SubCategoryBox, v.subCategory);
    f.partyType = ticked(PartyTypeBox, v.partyType);
    // The typed code as a number (the check has found its account).
    f.party = ticked(PartyBox, LedgerAccountValue(v.partyCode));
    f.mainRegion = ticked(MainRegionBox, v.mainRegion);
    f.subRegion = ticked(SubRegionBox, v.subRegion);
    f.sector = ticked(SectorBox, v.sector);
    f.department = ticked(DepartmentBox, v.department);
    f.employee = ticked(EmployeeBox, v.employee);
    f.period = v.on(PeriodBox);
    f.from = v.from;
    f.to = v.to;
    return f;
}

bool ItemReport::ShowReport(AfterRun then)
{
    if (!::Parent)
        return false;
    const ItemReportFilter f = filter();
    return startViewStream(
        then, {.selects = {ItemReportSql(f)},
               // The first items apart from the rest, so that they come at once.
               .split = [f](db::Connection& connection, std::vector<db::Sql>& selects) {
                   std::optional<ItemReportSplit> split;
                   if (const db::Status s =
                           SplitItemReport(f, kItemReportFirstItems, kItemReportFirstLines, connection, &split);
                       !s)
                       return s;
                   if (split)
                       selects = {ItemReportSql(split->firstItems), ItemReportSql(split->rest)};
                   return db::Status();
               },
               .print = ItemReportShapeSql(f),
               .rows = &ViewRst,
               .show = [this](db::Recordset& first) { showRows(std::move(first)); },
               .totals = {QStringLiteral("ItemValues")},
               .showTotals = [this](const std::vector<double>& sums) { ShowTotals(sums.at(0)); },
               .printView = [this] { (void)printLayout(QStringLiteral("SalePurchItems")); },
               .exportView = [this] { ExportToExcel(); }});
}

bool ItemReport::PrintReport() { return ShowReport(AfterRun::Print); }

void ItemReport::showRows(db::Recordset rows)
{
    DetailGrid.setDataSource(nullptr);
    ViewRst.Close();
    ViewRst = std::move(rows);
    Tot.setText(QString());  // every row's total, written when the last is in
    DetailGrid.setDataSource(ViewRst);
}

void ItemReport::ShowTotals(double total) { Tot.setText(ItemReportTotalText(total)); }

void ItemReport::ExportToExcel()
{
    if (ItemReportExport())
        ItemReportExport()(*this);
    else
        TellExportNotAvailable(sale() ? QStringLiteral("item sale summary") : QStringLiteral("item purchase summary"));
}

bool ItemReport::checkFilters(ItemReportButton button)
{
    return Filters.ValidateFilters(button == ItemReportButton::Print ? FilterWording::Print : FilterWording::View,
                                   ItemReportCheckOrder(sale(), button));
}

void ItemReport::ViewBttn_Click()
{
    if (checkFilters(ItemReportButton::Display))
        (void)ShowReport();
}

void ItemReport::PrintBttn_Click()
{
    if (!checkFilters(ItemReportButton::Print))
        return;
    ::Parent->SaleOrPurchase = sale() ? 3 : 1;
    (void)PrintReport();
}

void ItemReport::ExcelBttn_Click()
{
    if (checkFilters(ItemReportButton::Excel))
        (void)ShowReport(AfterRun::Export);
}

SaleReportItem::SaleReportItem() : ItemReport(RegisterSide::Sale) {}

PurchaseReportItem::PurchaseReportItem() : ItemReport(RegisterSide::Purchase) {}

} // namespace reports
