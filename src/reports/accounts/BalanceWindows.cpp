#include "reports/accounts/BalanceWindows.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

struct BalanceWindowText {
    const char* name;
    const char* caption;
    const char* heading;
    const char* layout;
};

BalanceWindowText balanceWindowText(BalanceGroup group)
{
    switch (group) {
    case BalanceGroup::Customers:
        return {"CustomerBalances", "Customer Balances", "Customers' Balances", "AccBalRptCus"};
    case BalanceGroup::Vendors:
        return {"VendorBalances", "Vendor Balances", "Vendors' Balances", "AccBalRptSup"};
    case BalanceGroup::CashAndBanks:
        break;
    }
    return {"CashBalances", "Cash & Bank Balances -- Liquidity Report", "Cash & Banks' Balances", "AccBalRptCash"};
}

const char* const kBalanceAmount = "0.00;(0.00)";

} // namespace

BalanceList::BalanceList(BalanceGroup group)
    : ReportWindow({.name = balanceWindowText(group).name,
                    .title = QString::fromUtf8(balanceWindowText(group).caption),
                    .heading = group == BalanceGroup::CashAndBanks ? QString::fromUtf8(balanceWindowText(group).heading)
                                                                   : QString(),
                    .headingWidth = 7000,
                    .buttons = {.excel = false,
                                .viewTip = QStringLiteral("View Balances"),
                                .printTip = QStringLiteral("Print Balances")}}),
      group_(group)
{
    if (group != BalanceGroup::CashAndBanks)
        Filters = std::make_unique<RegisterFilterPanel>(RegisterInstanceFor(frame().name), this);
    layoutControls();
    forms::ConnectHandlers(this);
}

BalanceList::~BalanceList() = default;

QString BalanceList::layoutName() const { return QString::fromUtf8(balanceWindowText(group_).layout); }

void BalanceList::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The filter panel carries the heading where there is one.
    Heading.setCaption(QString::fromUtf8(balanceWindowText(group_).heading));
    const int top = Filters ? Filters->heightTwips() : 600;
    std::vector<FilterRow> rows;
    if (Filters)
        rows.push_back({0, {sized(forms::Named(*Filters, "RegisterFilters"), Filters->widthTwips(), top)}});
    rows.push_back({top - 30,
                    {gap(240), sized(NAMED(PeriodLbl), 1560, 285), sized(NAMED_AT(BalDt, 0), 1680, 345), gap(120),
                     sized(NAMED(PeriodToLbl), 400, 285), gap(80), sized(NAMED_AT(BalDt, 1), 1680, 345), gap(1440),
                     sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405)}});
    const int gridTop = top + 540;
    layoutReport(rows, {.top = gridTop,
                        .width = 13200,
                        .gridHeight = 4800,
                        .grids = {NAMED(DetailGrid)},
                        .totalsHeight = 720,
                        .totals = {NAMED(LedgerTotals)}});
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl), NAMED(OpenBalance), NAMED(TotalDr), NAMED(TotalCr),
                                       NAMED(CloseBalance)});
    forms::nameHidden(*this, {NAMED(BalCode)});
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));

    const QString amount = QString::fromLatin1(kBalanceAmount);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("AccCode"), QStringLiteral("  Account Code"), 1200, QString(), forms::Align::Center},
        // A name of 30 characters whole, in the room the grid has beside its columns.
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), kPartyNameColumnWidth, QString(),
         forms::Align::Left},
        {QStringLiteral("OBalance"), QStringLiteral("   Opening Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("OStatus"), QStringLiteral(" Status"), 800, QString(), forms::Align::Center},
        {QStringLiteral("Debits"), QStringLiteral("           Debit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("Credits"), QStringLiteral("          Credit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CBalance"), QStringLiteral("   Closing Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CStatus"), QStringLiteral(" Status"), 800, QString(), forms::Align::Center},
    });
    // The totals stand under the amount columns; a balance and its side take two.
    PlaceGridTotals(DetailGrid, TtlLbl,
                    {{&OpenBalance, 2, 2300}, {&TotalDr, 4}, {&TotalCr, 5}, {&CloseBalance, 6, 2300}}, 240);
    setClientSizeTwips(13440, gridTop + 5700);
}

// ---- Life of the window ---------------------------------------------------------------------

void BalanceList::Form_Load()
{
    placeAt(0, 0);
    if (Filters)
        Filters->load();
    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    BalDt[0].setValue(::Parent->FYStart);
    BalDt[1].setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));
    ShowReport();
}

void BalanceList::Form_Unload(bool&)
{
    if (Filters)
        Filters->unload();
    unbindRows();
    BalancesRst.Close();
}

void BalanceList::unbindRows()
{
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
}

// ---- The run --------------------------------------------------------------------------------

BalanceFilter BalanceList::filter() const
{
    BalanceFilter f;
    if (!Filters)
        return f;
    const RegisterFilterValues v = Filters->values();
    f.typeOn = v.on(PartyTypeBox);
    f.level2Id = v.partyType;
    f.departmentOn = v.on(DepartmentBox);
    f.department = v.department;
    f.employeeOn = v.on(EmployeeBox);
    f.employee = v.employee;
    f.sectorOn = v.on(SectorBox);
    f.sector = v.sector;
    f.mainRegionOn = v.on(MainRegionBox);
    f.mainRegion = v.mainRegion;
    f.subRegionOn = v.on(SubRegionBox);
    f.subRegion = v.subRegion;
    return f;
}

// Display and Print check alike; the panel's print wording is the lists' one.
bool BalanceList::checks()
{
    return !Filters || Filters->ValidateFilters(FilterWording::Print);
}

bool BalanceList::ShowReport(std::function<void()> then)
{
    if (!::Parent)
        return false;
    const BalanceGroup group = group_;
    const BalanceFilter f = filter();
    const TrialPeriod p = period();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    // The balances and their totals are worked out on the worker; the window binds and writes.
    struct Balances {
        db::Recordset rows;
        SixColumnTotals totals;
    };
    return run().startWork<Balances>(
        [=](forms::WorkerTask& task, Balances& out) {
            const BalanceSource source = AvailableBalanceSource(task.connection().database());
            const db::Status s = out.rows.TryOpen(BalanceListSql(group, f, p, companyId, fyId, source),
                                                  task.connection(), db::adOpenStatic, db::adLockReadOnly);
            if (s)
                out.totals = SumSixColumn(out.rows);
            out.rows.Detach();
            return s;
        },
        [this, then = std::move(then)](Balances& done) {
            unbindRows();
            BalancesRst.Close();
            BalancesRst = std::move(done.rows);
            DetailGrid.setDataSource(BalancesRst);
            BalCode.setDataSource(BalancesRst);
            BalCode.setDataField(QStringLiteral("Acccode"));
            const SixColumnTotals& t = done.totals;
            OpenBalance.setText(TrialBalanceText(t.openDiff));
            TotalDr.setText(TrialAmountText(t.debits));
            TotalCr.setText(TrialAmountText(t.credits));
            CloseBalance.setText(TrialBalanceText(t.closeDiff));
            run().end();
            if (then)
                then();
        });
}

void BalanceList::ViewBttn_Click()
{
    if (checks())
        ShowReport();
}

void BalanceList::PrintBttn_Click()
{
    if (checks())
        ShowReport([this] { (void)printLayout(layoutName()); });
}

void BalanceList::DetailGrid_DblClick()
{
    (void)DrillDownLedger(BalCode.text());
}

CustomerBalances::CustomerBalances() : BalanceList(BalanceGroup::Customers) {}

VendorBalances::VendorBalances() : BalanceList(BalanceGroup::Vendors) {}

CashBalances::CashBalances() : BalanceList(BalanceGroup::CashAndBanks) {}

} // namespace reports
