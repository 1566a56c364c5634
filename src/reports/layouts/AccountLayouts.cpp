#include "reports/layouts/AccountLayouts.h"

#include "reports/accounts/AccLedgers.h"
#include "reports/rules/Aging.h"
#include "reports/accounts/AgingWindows.h"
#include "reports/rules/BalanceLists.h"
#include "reports/accounts/BalanceWindows.h"
#include "reports/accounts/DailyJournal.h"
#include "reports/rules/DayBook.h"
#include "reports/rules/LedgerRows.h"
#include "reports/rules/MultiLedgers.h"
#include "reports/accounts/PrintLedgers.h"
#include "reports/layouts/ReportHeader.h"

#include "app/Parent.h"

#include "platform/text/Text.h"

namespace reports {

namespace {

int layoutCompany() { return ::Parent ? ::Parent->CompanyID : 0; }
int layoutYear() { return ::Parent ? ::Parent->FYID : 0; }

// A total the window shows, printed with thousands separators (an empty text stays empty).
QString layoutAmount(const QString& shown, const char* format)
{
    return text::Format(shown, QString::fromLatin1(format));
}

bool ticked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

// The balance lists' layouts: one design under each window's title and name caption.
struct BalanceListText {
    const char* layout;
    const char* title;
    const char* nameCaption;
    BalanceGroup group;
};

const BalanceListText kBalanceListTexts[] = {
    {"AccBalRptCus", "Customers' Balances", "Customer Name", BalanceGroup::Customers},
    {"AccBalRptSup", "Vendors' Balances", "Vendor Name", BalanceGroup::Vendors},
    {"AccBalRptCash", "Cash & Banks Balances", "Account Name", BalanceGroup::CashAndBanks},
};

BalanceList* loadedBalanceList(BalanceGroup group)
{
    switch (group) {
    case BalanceGroup::Customers: return forms::loadedChild<CustomerBalances>();
    case BalanceGroup::Vendors: return forms::loadedChild<VendorBalances>();
    case BalanceGroup::CashAndBanks: break;
    }
    return forms::loadedChild<CashBalances>();
}

} // namespace

// ---- AccLedger ------------------------------------------------------------------------------

db::Sql AccLedger::Query(const app::LayoutArgs& args)
{
    const db::Value account = args.keys.empty() ? db::Value() : args.keys.front();
    return LedgerLinesSql(account, std::nullopt, layoutCompany(), layoutYear());
}

report::Layout AccLedger::Open(const AccLedgers& w)
{
    const HeaderValues values{
        .periodTicked = ticked(w.DateOpt),
        .first = w.LedgerDt[0].value(),
        .last = w.LedgerDt[1].value(),
        .items = {{QStringLiteral("LedgerCode"), w.ACodeTxt.text()},
                  {QStringLiteral("LedgerAcc"), w.Acc.text()},
                  {QStringLiteral("Bal1"), w.OBLbl1.caption()},
                  {QStringLiteral("Bal2"), layoutAmount(w.OBLbl2.caption(), "#,##0.00")},
                  {QStringLiteral("Bal3"), w.OBLbl3.caption()},
                  {QStringLiteral("Total1"), layoutAmount(w.Balance.text(), "#,##0.00")},
                  {QStringLiteral("Total2"), w.Status.text()}},
    };
    return OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)), values,
                            w.LedgerQry);
}

bool AccLedger::Show(const app::LayoutArgs& args)
{
    return ShowLayoutOver<AccLedgers>(forms::loadedChild<AccLedgers>(), QString::fromLatin1(kName), &AccLedger::Open,
                                &AccLedgers::LedgerQry, args.output);
}

// ---- AccLedgerMulti -------------------------------------------------------------------------

db::Sql AccLedgerMulti::Query(const app::LayoutArgs&)
{
    const QDate start = ::Parent ? ::Parent->FYStart : QDate();
    return MultiLedgersSql({}, start, std::nullopt, layoutCompany(), layoutYear());
}

report::Layout AccLedgerMulti::Open(const PrintLedgers& w)
{
    const bool period = ticked(w.PeriodOpt);
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
                                          {.periodTicked = period, .first = w.LedgerDt[0].value(),
                                           .last = w.LedgerDt[1].value()},
                                          w.MultiLedgersQry);
    // In year mode no opening line prints.
    for (const char* c : {"BBF1", "BBF2", "BBF3"})
        rpt.control(QString::fromLatin1(c)).setVisible(period);
    rpt.section(QStringLiteral("Section3")).setForcePageBreak(ticked(w.NewPageOpt));
    return rpt;
}

bool AccLedgerMulti::Show(const app::LayoutArgs& args)
{
    return ShowLayoutOver<PrintLedgers>(PrintLedgers::shown(), QString::fromLatin1(kName), &AccLedgerMulti::Open,
                                  &PrintLedgers::MultiLedgersQry, args.output);
}

// ---- AgingReport10 / AgingReport30 ----------------------------------------------------------

db::Sql AgingLayout::Query(const app::LayoutArgs&)
{
    return AgingSql(AgingSide::Receivables, {}, layoutCompany(), layoutYear());
}

report::Layout AgingLayout::Open(const AgingWindow& w, bool thirtyDays)
{
    const bool payables = w.side() == AgingSide::Payables;
    const QString name = thirtyDays ? QStringLiteral("AgingReport30") : QStringLiteral("AgingReport10");
    HeaderValues values;
    values.items << std::pair{QStringLiteral("ReportLabel"), payables ? QStringLiteral("Accounts Payables Aging")
                                                                      : QStringLiteral("Accounts Receivables Aging")};
    // The window's totals of the layout's set, reformatted.
    for (int k = 0; k < 4; ++k)
        values.items << std::pair{QStringLiteral("T%1").arg(k + 1),
                                  layoutAmount(w.T[static_cast<std::size_t>(k + (thirtyDays ? 4 : 0))].text(),
                                               "#,##0.00; (#,##0.00)")};
    report::Layout rpt = OpenReportLayout(QStringLiteral(":/layouts/%1.json").arg(name), ReportHeaderFor(name),
                                          values, w.Aging);
    rpt.control(QStringLiteral("Text2")).setField(payables ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo"));
    return rpt;
}

bool AgingLayout::Show(bool thirtyDays, const app::LayoutArgs& args)
{
    AgingWindow* w = nullptr;
    if (::Parent && ::Parent->SaleOrPurchase == 2)
        w = forms::loadedChild<AgingCreditors>();
    else if (::Parent && ::Parent->SaleOrPurchase == 4)
        w = forms::loadedChild<AgingDebtors>();
    return ShowLayoutOver<AgingWindow>(
        w, thirtyDays ? QStringLiteral("AgingReport30") : QStringLiteral("AgingReport10"),
        [thirtyDays](const AgingWindow& window) { return Open(window, thirtyDays); }, &AgingWindow::Aging, args.output);
}

// ---- The balance lists ----------------------------------------------------------------------

report::Layout BalanceListLayout::Open(const BalanceList& w)
{
    const QString layout = w.layoutName();
    const BalanceListText* t = &kBalanceListTexts[0];
    for (const BalanceListText& b : kBalanceListTexts)
        if (QString::fromLatin1(b.layout) == layout)
            t = &b;
    const HeaderValues values{
        .first = w.BalDt[0].value(),
        .last = w.BalDt[1].value(),
        .items = {{QStringLiteral("ReportLabel"), QString::fromUtf8(t->title)},
                  {QStringLiteral("NameLbl"), QString::fromUtf8(t->nameCaption)},
                  {QStringLiteral("OBLbl"), w.OpenBalance.text()},
                  {QStringLiteral("CBLbl"), w.CloseBalance.text()}},
    };
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(layout), values,
                                          w.BalancesRst);
    rpt.setCaption(QString::fromUtf8(t->title));
    return rpt;
}

// ---- GJ -------------------------------------------------------------------------------------

db::Sql GJ::Query(const app::LayoutArgs&)
{
    const QDate start = ::Parent ? ::Parent->FYStart : QDate();
    const QDate end = ::Parent ? ::Parent->FYEnd : QDate();
    return DayBookSql(start, end, layoutCompany(), layoutYear());
}

report::Layout GJ::Open(const DailyJournal& w)
{
    return OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
                            {.first = w.LedgerDt[0].value(), .last = w.LedgerDt[1].value()}, w.GJQry);
}

bool GJ::Show(const app::LayoutArgs& args)
{
    return ShowLayoutOver<DailyJournal>(forms::loadedChild<DailyJournal>(), QString::fromLatin1(kName), &GJ::Open,
                                  &DailyJournal::GJQry, args.output);
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterAccountLayouts()
{
    RegisterReportLayout(QString::fromLatin1(AccLedger::kName), QString::fromLatin1(AccLedger::kDesign), &AccLedger::Show,
                   &AccLedger::Query);
    RegisterReportLayout(QString::fromLatin1(AccLedgerMulti::kName), QString::fromLatin1(AccLedgerMulti::kDesign),
                   &AccLedgerMulti::Show, &AccLedgerMulti::Query);
    for (const bool thirty : {false, true}) {
        const QString name = thirty ? QStringLiteral("AgingReport30") : QStringLiteral("AgingReport10");
        RegisterReportLayout(name, QStringLiteral(":/layouts/%1.json").arg(name),
                       [thirty](const app::LayoutArgs& a) { return AgingLayout::Show(thirty, a); }, &AgingLayout::Query);
    }
    for (const BalanceListText& t : kBalanceListTexts) {
        const BalanceGroup group = t.group;
        RegisterReportLayout(
            QString::fromLatin1(t.layout), QString::fromLatin1(BalanceListLayout::kDesign),
            [group, layout = QString::fromLatin1(t.layout)](const app::LayoutArgs& a) {
                return ShowLayoutOver<BalanceList>(loadedBalanceList(group), layout, &BalanceListLayout::Open,
                                             &BalanceList::BalancesRst, a.output);
            },
            [group](const app::LayoutArgs&) {
                const QDate start = ::Parent ? ::Parent->FYStart : QDate();
                const QDate end = ::Parent ? ::Parent->FYEnd : QDate();
                return BalanceListSql(group, {}, {start, end}, layoutCompany(), layoutYear(),
                                      BalanceSource::Lines);
            });
    }
    RegisterReportLayout(QString::fromLatin1(GJ::kName), QString::fromLatin1(GJ::kDesign), &GJ::Show, &GJ::Query);
}

} // namespace reports
