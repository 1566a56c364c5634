#include "reports/accounts/BalanceWindows.h"

#include "reports/frame/DrillDown.h"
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
    : group_(group), run_(QString::fromUtf8(balanceWindowText(group).caption), {&ViewBttn, &PrintBttn})
{
    const BalanceWindowText t = balanceWindowText(group);
    if (group != BalanceGroup::CashAndBanks)
        Filters = std::make_unique<RegisterFilterPanel>(RegisterInstanceFor(QString::fromUtf8(t.name)), this);
    setObjectName(QString::fromUtf8(t.name));
    setWindowTitle(QString::fromUtf8(t.caption));
    layoutControls();
    forms::ConnectHandlers(this);
}

BalanceList::~BalanceList() = default;

QString BalanceList::layoutName() const { return QString::fromUtf8(balanceWindowText(group_).layout); }

void BalanceList::layoutControls()
{
    forms::name(LedgerTotals, "LedgerTotals", this);
    forms::name(Heading, "Heading", this);
    forms::name(PeriodLbl, "PeriodLbl", this);
    forms::nameArray(BalDt, "BalDt", this);
    forms::name(PeriodToLbl, "PeriodToLbl", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(DetailGrid, "DetailGrid", this);
    forms::name(TtlLbl, "TtlLbl", &LedgerTotals);
    forms::name(OpenBalance, "OpenBalance", &LedgerTotals);
    forms::name(TotalDr, "TotalDr", &LedgerTotals);
    forms::name(TotalCr, "TotalCr", &LedgerTotals);
    forms::name(CloseBalance, "CloseBalance", &LedgerTotals);
    forms::nameHidden(*this, {NAMED(BalCode)});

    // The filter panel carries the heading where there is one.
    Heading.setCaption(QString::fromUtf8(balanceWindowText(group_).heading));
    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 7000, 400);
    Heading.setVisible(!Filters);
    const int top = Filters ? Filters->heightTwips() : 600;

    forms::setGeometryTwips(PeriodLbl, 240, top + 45, 1560, 285);
    forms::setGeometryTwips(BalDt[0], 1800, top, 1680, 345);
    forms::setGeometryTwips(PeriodToLbl, 3600, top + 45, 400, 285);
    forms::setGeometryTwips(BalDt[1], 4080, top, 1680, 345);
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(ViewBttn, 7200, top - 30, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 8460, top - 30, 1215, 405);
    ViewBttn.setToolTip(QStringLiteral("View Balances"));
    PrintBttn.setToolTip(QStringLiteral("Print Balances"));

    const QString amount = QString::fromLatin1(kBalanceAmount);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("AccCode"), QStringLiteral("  Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), 3700, QString(), forms::Align::Left},
        {QStringLiteral("OBalance"), QStringLiteral("   Opening Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("OStatus"), QStringLiteral(" Status"), 800, QString(), forms::Align::Center},
        {QStringLiteral("Debits"), QStringLiteral("           Debit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("Credits"), QStringLiteral("          Credit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CBalance"), QStringLiteral("   Closing Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CStatus"), QStringLiteral(" Status"), 800, QString(), forms::Align::Center},
    });
    const int gridTop = top + 540;
    forms::setGeometryTwips(DetailGrid, 120, gridTop, 13200, 4800);

    // The totals stand under the amount columns.
    forms::setGeometryTwips(LedgerTotals, 120, gridTop + 4860, 13200, 720);
    const int openLeft = DetailGrid.column(2).left();
    forms::setGeometryTwips(TtlLbl, 1200, 270, openLeft - 1320, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(OpenBalance, openLeft, 240, 2300, 345);
    forms::setGeometryTwips(TotalDr, DetailGrid.column(4).left(), 240, 1500, 345);
    forms::setGeometryTwips(TotalCr, DetailGrid.column(5).left(), 240, 1500, 345);
    forms::setGeometryTwips(CloseBalance, DetailGrid.column(6).left(), 240, 2300, 345);
    for (forms::TextBox* t : {&OpenBalance, &TotalDr, &TotalCr, &CloseBalance}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
    }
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
    return run_.startWork<db::Recordset>(
        [=](forms::WorkerTask& task, db::Recordset& rows) {
            const BalanceSource source = AvailableBalanceSource(task.connection().database());
            const db::Status s = rows.TryOpen(BalanceListSql(group, f, p, companyId, fyId, source), task.connection(),
                                              db::adOpenStatic, db::adLockReadOnly);
            rows.Detach();
            return s;
        },
        [this, then = std::move(then)](db::Recordset& rows) {
            unbindRows();
            BalancesRst.Close();
            BalancesRst = std::move(rows);
            DetailGrid.setDataSource(BalancesRst);
            BalCode.setDataSource(BalancesRst);
            BalCode.setDataField(QStringLiteral("Acccode"));
            const SixColumnTotals t = SumSixColumn(BalancesRst);
            OpenBalance.setText(TrialBalanceText(t.openDiff));
            TotalDr.setText(TrialAmountText(t.debits));
            TotalCr.setText(TrialAmountText(t.credits));
            CloseBalance.setText(TrialBalanceText(t.closeDiff));
            run_.end();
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
        ShowReport([this] { (void)app::ShowLayout(layoutName()); });
}

void BalanceList::DetailGrid_DblClick()
{
    (void)DrillDownLedger(BalCode.text());
}

CustomerBalances::CustomerBalances() : BalanceList(BalanceGroup::Customers) {}

VendorBalances::VendorBalances() : BalanceList(BalanceGroup::Vendors) {}

CashBalances::CashBalances() : BalanceList(BalanceGroup::CashAndBanks) {}

} // namespace reports
