#include "reports/layouts/SettlementLayouts.h"

#include "reports/layouts/ReportHeader.h"
#include "reports/rules/Settlement.h"
#include "reports/trade/SettlementReports.h"

#include "app/Parent.h"

namespace reports {

namespace {

int settlementLayoutCompany() { return ::Parent ? ::Parent->CompanyID : 0; }
int settlementLayoutYear() { return ::Parent ? ::Parent->FYID : 0; }

// The window of a layout, when it is loaded.
SettlementReport* settlementWindow(bool invoices, AgingSide side)
{
    const bool sale = side == AgingSide::Receivables;
    if (invoices)
        return sale ? static_cast<SettlementReport*>(forms::loadedChild<SaleActivityReportInvoice>())
                    : forms::loadedChild<PurchaseActivityReportInvoice>();
    return sale ? static_cast<SettlementReport*>(forms::loadedChild<SaleActivityReportParty>())
                : forms::loadedChild<PurchaseActivityReportParty>();
}

report::Layout openSettlement(bool invoices, AgingSide side, const db::Recordset& rows)
{
    const QString name = SettlementLayout::NameOf(invoices, side);
    // The period line names the printing day: the window's period is never read.
    return OpenReportLayout(QStringLiteral(":/layouts/%1.json").arg(name), ReportHeaderFor(name), {}, rows);
}

} // namespace

QString SettlementLayout::NameOf(bool invoices, AgingSide side)
{
    const bool sale = side == AgingSide::Receivables;
    return QLatin1String(sale ? "Sale" : "Purchase") + QLatin1String(invoices ? "ActivityInvoice" : "ActivityParty");
}

report::Layout SettlementLayout::Open(const SettlementByInvoice& w)
{
    return openSettlement(true, w.side(), w.RealizeRptRst);
}

report::Layout SettlementLayout::Open(const SettlementByParty& w)
{
    return openSettlement(false, w.side(), w.ActivityRptRst);
}

void RegisterSettlementLayouts()
{
    for (const bool invoices : {true, false}) {
        for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables}) {
            const QString name = SettlementLayout::NameOf(invoices, side);
            const auto show = [invoices, side](const app::LayoutArgs& args) {
                SettlementReport* w = settlementWindow(invoices, side);
                if (invoices)
                    return ShowLayoutOver<SettlementByInvoice>(
                        static_cast<SettlementByInvoice*>(w), SettlementLayout::NameOf(invoices, side),
                        [](const SettlementByInvoice& window) { return SettlementLayout::Open(window); },
                        &SettlementByInvoice::RealizeRptRst, args.output);
                return ShowLayoutOver<SettlementByParty>(
                    static_cast<SettlementByParty*>(w), SettlementLayout::NameOf(invoices, side),
                    [](const SettlementByParty& window) { return SettlementLayout::Open(window); },
                    &SettlementByParty::ActivityRptRst, args.output);
            };
            const auto query = [invoices, side](const app::LayoutArgs&) {
                return invoices ? SettlementInvoicesSql(side, {}, settlementLayoutCompany(), settlementLayoutYear())
                                : SettlementPartiesSql(side, {}, settlementLayoutCompany(), settlementLayoutYear());
            };
            RegisterReportLayout(name, QStringLiteral(":/layouts/%1.json").arg(name), show, query);
        }
    }
}

} // namespace reports
