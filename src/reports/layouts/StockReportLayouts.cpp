#include "reports/layouts/StockReportLayouts.h"

#include "reports/trade/ItemSaleProfit.h"
#include "reports/rules/MultiBins.h"
#include "reports/trade/OrdersTracking.h"
#include "reports/stock/PrintBins.h"
#include "reports/layouts/ReportHeader.h"

#include "app/Parent.h"

namespace reports {

namespace {

int stockLayoutCompany() { return ::Parent ? ::Parent->CompanyID : 0; }
int stockLayoutYear() { return ::Parent ? ::Parent->FYID : 0; }

} // namespace

// ---- StockBinRptMulti -----------------------------------------------------------------------

db::Sql StockBinRptMulti::Query(const app::LayoutArgs&)
{
    const QDate start = ::Parent ? ::Parent->FYStart : QDate();
    return MultiBinsSql({}, start, std::nullopt, stockLayoutCompany(), stockLayoutYear());
}

report::Layout StockBinRptMulti::Open(const PrintBins& w)
{
    const bool period = w.PeriodOpt.value() == forms::CheckBox::vbChecked;
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
                                          {.periodTicked = period, .first = w.LedgerDt[0].value(),
                                           .last = w.LedgerDt[1].value()},
                                          w.MultiBinQry);
    // In year mode no opening line prints.
    for (const char* c : {"BBF1", "BBF2"})
        rpt.control(QString::fromLatin1(c)).setVisible(period);
    rpt.section(QStringLiteral("Section7")).setForcePageBreak(w.NewPageOpt.value() == forms::CheckBox::vbChecked);
    return rpt;
}

bool StockBinRptMulti::Show(const app::LayoutArgs& args)
{
    return ShowLayoutOver<PrintBins>(PrintBins::shown(), QString::fromLatin1(kName), &StockBinRptMulti::Open,
                                     &PrintBins::MultiBinQry, args.output);
}

// ---- ItemProfits ----------------------------------------------------------------------------

db::Sql ItemProfits::Query(const app::LayoutArgs&)
{
    ItemProfitFilter f;
    f.companyId = stockLayoutCompany();
    f.fyId = stockLayoutYear();
    return ItemProfitsShapeSql(f);
}

report::Layout ItemProfits::Open(const ItemSaleProfit& w)
{
    // The period of the run whose rows print.
    const ItemProfitFilter& f = w.runFilter();
    return OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
                            {.periodTicked = f.period, .first = f.from, .last = f.to}, ::Parent->DetailRepRst);
}

bool ItemProfits::Show(const app::LayoutArgs& args)
{
    const ItemSaleProfit* w = forms::loadedChild<ItemSaleProfit>();
    if (!w || !ReportSessionOpen())
        return false;
    return ShowReportLayout([w] { return Open(*w); }, ReportHeaderFor(QString::fromLatin1(kName)),
                            ::Parent->DetailRepRst, args.output);
}

// ---- SOTrack / POTrack ----------------------------------------------------------------------

db::Sql OrderTrack::Query(const TrackingSide& side)
{
    TrackingFilter f;
    f.companyId = stockLayoutCompany();
    f.fyId = stockLayoutYear();
    return OrderLinesSql(side, f);
}

report::Layout OrderTrack::Open(const OrdersTracking& w)
{
    return OpenReportLayout(QStringLiteral(":/layouts/%1.json").arg(QString::fromLatin1(w.side().layout)),
                            ReportHeaderFor(QString::fromLatin1(w.side().layout)), {}, w.TrackingRst);
}

bool OrderTrack::Show(const TrackingSide& side, const app::LayoutArgs& args)
{
    OrdersTracking* w = side.purchase ? static_cast<OrdersTracking*>(forms::loadedChild<PurchaseOrdersTracking>())
                                      : static_cast<OrdersTracking*>(forms::loadedChild<SaleOrdersTracking>());
    return ShowLayoutOver<OrdersTracking>(w, QString::fromLatin1(side.layout), &OrderTrack::Open,
                                          &OrdersTracking::TrackingRst, args.output);
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterStockReportLayouts()
{
    RegisterReportLayout(QString::fromLatin1(StockBinRptMulti::kName), QString::fromLatin1(StockBinRptMulti::kDesign),
                         &StockBinRptMulti::Show, &StockBinRptMulti::Query);
    RegisterReportLayout(QString::fromLatin1(ItemProfits::kName), QString::fromLatin1(ItemProfits::kDesign),
                         &ItemProfits::Show, &ItemProfits::Query);
    for (const TrackingSide* side : {&SaleTrackingSide(), &PurchaseTrackingSide()}) {
        const QString name = QString::fromLatin1(side->layout);
        RegisterReportLayout(
            name, QStringLiteral(":/layouts/%1.json").arg(name),
            [side](const app::LayoutArgs& a) { return OrderTrack::Show(*side, a); },
            [side](const app::LayoutArgs&) { return OrderTrack::Query(*side); });
    }
}

} // namespace reports
