#include "reports/layouts/ReceiptListLayouts.h"

#include "reports/frame/RegisterFilters.h"
#include "reports/layouts/ReportHeader.h"
#include "reports/rules/RegisterQueries.h"

#include "app/Parent.h"

#include <QApplication>
#include <QWidget>

namespace reports {

const ReceiptListSide& ReceiptListOf(bool payments)
{
    static const ReceiptListSide receipts{"RecReport", "ReceiptReport", "Receipts Report", "Received", {38, 39}};
    static const ReceiptListSide paid{"PayReport", "PaymentReport", "Payments Report", "Paid", {28, 29}};
    return payments ? paid : receipts;
}

db::Sql ReceiptListLayout::Query(const ReceiptListSide& side)
{
    // The rows the list window hands over: its view with no filter ticked.
    TradeQuery query;
    query.sale = side.types[0] == 38;
    query.companyId = ::Parent ? ::Parent->CompanyID : 0;
    query.fyId = ::Parent ? ::Parent->FYID : 0;
    return VoucherListViewSql(query);
}

ReceiptListPeriod ReceiptListLayout::WindowPeriod(const ReceiptListSide& side)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (const RegisterFilterPanel* panel : top->findChildren<RegisterFilterPanel*>())
            if (panel->instance().window == QString::fromLatin1(side.window))
                return {panel->ticked(PeriodBox), panel->DateFrom.value(), panel->DateTo.value()};
    return {};
}

report::Layout ReceiptListLayout::Open(const ReceiptListSide& side, const db::Recordset& rows,
                                       const ReceiptListPeriod& period, const QDate& today)
{
    const QString title = QString::fromLatin1(side.title);
    const HeaderValues values{
        .periodTicked = period.ticked,
        .first = period.from,
        .last = period.to,
        .items = {{QStringLiteral("ReportLabel"), title}, {QStringLiteral("RecLbl"), QString::fromLatin1(side.amount)}},
    };
    report::Layout rpt = OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(side.layout)),
                                          values, rows, today);
    rpt.setCaption(title);
    return rpt;
}

bool ReceiptListLayout::Show(const ReceiptListSide& side, const app::LayoutArgs& args)
{
    if (!args.rows || !ReportSessionOpen())
        return false;
    ReceiptListPeriod period;
    if (args.keys.size() >= 3)
        period = {args.keys[0].toLongLong() == 1, args.keys[1].toDate(), args.keys[2].toDate()};
    else
        period = WindowPeriod(side);
    return ShowReportLayout([&] { return Open(side, *args.rows, period); },
                            ReportHeaderFor(QString::fromLatin1(side.layout)), *args.rows, args.output);
}

void ReceiptListLayout::Register()
{
    for (const bool payments : {false, true}) {
        const ReceiptListSide* side = &ReceiptListOf(payments);
        RegisterReportLayout(
            QString::fromLatin1(side->layout), QString::fromLatin1(kDesign),
            [side](const app::LayoutArgs& a) { return Show(*side, a); },
            [side](const app::LayoutArgs&) { return Query(*side); });
    }
}

} // namespace reports
