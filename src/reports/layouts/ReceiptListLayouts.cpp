#include "reports/layouts/ReceiptListLayouts.h"

#include "reports/frame/RegisterFilters.h"
#include "reports/layouts/ReportHeader.h"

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
    return db::Sql("SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, [Trantype].[short] & ' ' & "
                   "[Transactions].[docno] AS TranRefShort, Transactions.Text1, Transactions.Text2, "
                   "Transactions.TranType, Transactions.Received, Transactions.Carriage, Transactions.Tax1, "
                   "Transactions.Tax2, Transactions.AdditionalTax, Transactions.Discount FROM TranType INNER JOIN "
                   "Transactions ON TranType.TranType = Transactions.TranType WHERE ((Transactions.TranType = ?) OR "
                   "(Transactions.TranType = ?)) AND ((Transactions.Posted) = Yes) AND ((Transactions.Cancel) = No) "
                   "AND ((Transactions.FYID) = ?) AND ((Transactions.CompanyID) = ?) ORDER BY Transactions.DocNo",
                   {side.types[0], side.types[1], ::Parent ? ::Parent->FYID : 0, ::Parent ? ::Parent->CompanyID : 0});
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
