#include "reports/frame/RegisterWindow.h"

#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace reports {

namespace {

constexpr int kRegisterButtonWidth = 1215;
constexpr int kRegisterButtonHeight = 405;
constexpr int kRegisterTotalsHeight = 720;

ReportFrame registerWindowFrame(const char* window)
{
    const RegisterInstance instance = RegisterInstanceFor(QString::fromLatin1(window));
    const bool excel = HasExcelButton(instance.variant);
    return {.name = window,
            .title = instance.caption,
            .buttons = {.excel = excel, .excelTip = excel ? QStringLiteral("Export to Excel") : QString()}};
}

} // namespace

RegisterConditions ConditionsOf(const RegisterFilterValues& f)
{
    // The list filters: the box, the value the panel read and the condition it becomes.
    using Value = std::optional<db::Value> RegisterConditions::*;
    const std::pair<int, std::pair<Value, db::Value RegisterFilterValues::*>> lists[] = {
        {PartyTypeBox, {&RegisterConditions::partyType, &RegisterFilterValues::partyType}},
        {MainRegionBox, {&RegisterConditions::mainRegion, &RegisterFilterValues::mainRegion}},
        {SubRegionBox, {&RegisterConditions::subRegion, &RegisterFilterValues::subRegion}},
        {SectorBox, {&RegisterConditions::sector, &RegisterFilterValues::sector}},
        {DepartmentBox, {&RegisterConditions::department, &RegisterFilterValues::department}},
        {EmployeeBox, {&RegisterConditions::employee, &RegisterFilterValues::employee}},
    };
    RegisterConditions c;
    for (const auto& [box, members] : lists)
        if (f.on(box))
            c.*members.first = f.*members.second;
    if (f.on(PartyBox))
        c.partyCode = f.partyCode;
    if (f.on(PeriodBox)) {
        c.from = f.from;
        c.to = f.to;
    }
    return c;
}

TradeQuery TradeQueryOf(RegisterSide side, const RegisterFilterValues& f, int companyId, int fyId)
{
    return {.sale = side == RegisterSide::Sale,
            .typeOption = f.typeOption,
            .conditions = ConditionsOf(f),
            .companyId = companyId,
            .fyId = fyId};
}

RegisterWindow* LoadedRegisterWindow(const QString& name)
{
    for (forms::ChildWindow* w : forms::childWindows())
        if (w->objectName() == name)
            if (auto* r = qobject_cast<RegisterWindow*>(w))
                return r;
    return nullptr;
}

RegisterWindow::RegisterWindow(const char* window, RegisterList list)
    : ReportWindow(registerWindowFrame(window)),
      Filters(RegisterInstanceFor(QString::fromLatin1(window)), this),
      list_(std::move(list))
{
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::layoutRegister(const QList<forms::ColumnDef>& columns, std::initializer_list<GridTotal> totals,
                                    int gridHeight)
{
    using forms::gap;
    using forms::sized;
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns(columns);
    const int gridWidth = GridColumnsWidth(DetailGrid);
    std::vector<forms::Cell> buttons{sized(NAMED(ViewBttn), kRegisterButtonWidth, kRegisterButtonHeight),
                                     sized(NAMED(PrintBttn), kRegisterButtonWidth, kRegisterButtonHeight)};
    if (frame().buttons.excel)
        buttons.push_back(sized(NAMED(ExcelBttn), kRegisterButtonWidth, kRegisterButtonHeight));
    else
        forms::nameHidden(*this, {NAMED(ExcelBttn)});
    buttons.push_back(forms::stretch());
    // The filter panel with the buttons beside it, the grid under them.
    const int top = Filters.heightTwips();
    layoutReport({{0, {sized(forms::Named(Filters, "RegisterFilters"), Filters.widthTwips(), top), gap(60),
                       forms::Cell(forms::vbox(buttons, {.top = 600, .vSpacing = 75}))}}},
                 {.top = top,
                  .width = gridWidth,
                  .gridHeight = gridHeight,
                  .grids = {NAMED(DetailGrid)},
                  .totalsHeight = kRegisterTotalsHeight,
                  .totals = {NAMED(DetailTotals)}});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType)});

    PlaceGridTotals(DetailGrid, TotLbl, totals, 270, 2000);
    for (const GridTotal& t : totals)
        totalBoxes_.push_back(t.box);
    ShowTotals(std::vector<double>(static_cast<std::size_t>(list_.totals.size()), 0.0));
    // A grid wider than the widest report window scrolls inside it (layoutReport).
    const int width = std::min(std::max(gridWidth, Filters.widthTwips() + 60 + kRegisterButtonWidth) + 240,
                               kWidestReportWindow);
    setClientSizeTwips(width, top + gridHeight + kRegisterTotalsHeight + 180);
    setMinimumSize(size());
    forms::ConnectHandlers(this);
}

void RegisterWindow::WriteTotals(const std::vector<double>& sums, std::initializer_list<forms::TextBox*> boxes,
                                 const char* format)
{
    std::size_t i = 0;
    for (forms::TextBox* box : boxes) {
        box->setText(text::Format(i < sums.size() ? sums[i] : 0.0, QString::fromLatin1(format)));
        ++i;
    }
}

void RegisterWindow::Form_Load()
{
    placeAt(0, 0);
    Filters.load();
    ShowReport();
}

void RegisterWindow::Form_Unload(bool&)
{
    Filters.unload();
    unbindRows();
    ReportRst.Close();
}

void RegisterWindow::unbindRows()
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

TradeQuery RegisterWindow::tradeQuery() const
{
    return ::Parent ? TradeQueryOf(side(), Filters.values(), ::Parent->CompanyID, ::Parent->FYID)
                    : TradeQueryOf(side(), Filters.values(), 0, 0);
}

db::Sql RegisterWindow::viewQuery() const { return list_.view(tradeQuery()); }

QList<DrillEntry> RegisterWindow::drillMap() const { return DrillMapOf(list_.drillTypes); }

bool RegisterWindow::PrintReport() { return ShowReport(AfterRun::Print); }

bool RegisterWindow::ShowReport(AfterRun then)
{
    if (!::Parent)
        return false;
    const TradeQuery q = tradeQuery();
    return startViewStream(
        then,
        {.selects = {list_.view(q)},
         // A list in date order reads its first days apart from the rest, so that they come at
         // once.
         .split = !list_.byDate
                      ? std::function<db::Status(db::Connection&, std::vector<db::Sql>&)>()
                      : [q, list = list_](db::Connection& connection, std::vector<db::Sql>& selects) {
                            std::optional<TradeSplit> split;
                            if (const db::Status s = SplitTradeQuery(q, kTradeFirstDocuments, connection, &split); !s)
                                return s;
                            if (split)
                                selects = {list.view(split->firstDays), list.view(split->rest)};
                            return db::Status();
                        },
         .print = list_.print ? list_.print(q) : db::Sql(),
         .exportSheet = list_.exportSheet,
         .exportBound = list_.exportBound,
         .rows = &ReportRst,
         .show = [this](db::Recordset& first) { showRows(std::move(first)); },
         .totals = list_.totals,
         .showTotals = [this](const std::vector<double>& sums) { ShowTotals(sums); },
         .printView = [this] { showLayout(); },
         .exportView = [this] { ExportToExcel(); },
         .firstRows = list_.firstRows});
}

void RegisterWindow::showRows(db::Recordset rows)
{
    unbindRows();
    // The totals are every row's, written when the last is in.
    for (forms::TextBox* box : totalBoxes_)
        box->setText(QString());
    ReportRst.Close();
    ReportRst = std::move(rows);
    DetailGrid.setDataSource(ReportRst);
    if (!list_.drillTypes.isEmpty())
        BindDrillBoxes(LTranNo, LTranType, ReportRst);
}

void RegisterWindow::showLayout()
{
    (void)app::ShowLayout(list_.layout);
}

void RegisterWindow::ViewBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::View))
        (void)ShowReport();
}

void RegisterWindow::PrintBttn_Click()
{
    if (!Filters.ValidateFilters(FilterWording::Print))
        return;
    if (list_.print)
        ::Parent->SaleOrPurchase = side() == RegisterSide::Sale ? 3 : 1;
    (void)PrintReport();
}

void RegisterWindow::ExcelBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::View))
        (void)ShowReport(AfterRun::Export);
}

void RegisterWindow::DetailGrid_DblClick()
{
    if (list_.drillTypes.isEmpty())
        return;
    (void)DrillDown(LTranNo.text(), LTranType.text(), drillMap());
}

} // namespace reports
