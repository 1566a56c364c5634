#include "reports/layouts/StatementLayouts.h"

#include "reports/rules/Statements.h"

#include "app/Parent.h"

#include "platform/text/Text.h"

#include <exception>

namespace reports {

namespace {

// The heading labels every statement layout fills as it opens.
void statementHeader(report::Layout& rpt)
{
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("Ttl")).setCaption(QStringLiteral("Amount ") + ::Parent->CurrencySymbol);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
}

bool statementOutput(report::Layout (*open)(const QString&, const db::Recordset&), const QString& line,
                     const db::Recordset& rows, app::LayoutOutput output)
{
    try {
        const report::Layout rpt = open(line, rows);
        if (output == app::LayoutOutput::Print)
            rpt.printReport();
        else
            rpt.Show();
        return true;
    } catch (const std::exception&) {
        return false;  // a layout that cannot be opened shows nothing
    }
}

QString statementToday()
{
    return text::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy"));
}

} // namespace

// ---- BalSheet -------------------------------------------------------------------------------

db::Sql BalSheet::Query(const app::LayoutArgs&)
{
    return BalanceSheetShapeSql();
}

report::Layout BalSheet::Open(const QString& heading, const db::Recordset& rows)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    statementHeader(rpt);
    rpt.control(QStringLiteral("BSDate")).setCaption(heading);
    rpt.setDataSource(rows);
    return rpt;
}

bool BalSheet::Preview(const QString& heading, const db::Recordset& rows, app::LayoutOutput output)
{
    return statementOutput(&BalSheet::Open, heading, rows, output);
}

bool BalSheet::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset rows;
    if (!rows.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    return Preview(QStringLiteral("As On  ") + statementToday(), rows, args.output);
}

void BalSheet::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &BalSheet::Show, .query = &BalSheet::Query, .design = QString::fromLatin1(kDesign)});
}

// ---- IncStatement ---------------------------------------------------------------------------

db::Sql IncStatement::Query(const app::LayoutArgs&)
{
    const int company = ::Parent ? ::Parent->CompanyID : 0;
    const int year = ::Parent ? ::Parent->FYID : 0;
    return IncomeStatementShapeSql({}, company, year);
}

report::Layout IncStatement::Open(const QString& period, const db::Recordset& rows)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    statementHeader(rpt);
    rpt.control(QStringLiteral("PLSDate")).setCaption(period);
    rpt.setDataSource(rows);
    return rpt;
}

bool IncStatement::Preview(const QString& period, const db::Recordset& rows, app::LayoutOutput output)
{
    return statementOutput(&IncStatement::Open, period, rows, output);
}

bool IncStatement::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset rows;
    if (!rows.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    return Preview(QStringLiteral("For The Period Ended On  ") + statementToday(), rows, args.output);
}

void IncStatement::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName), {.show = &IncStatement::Show, .query = &IncStatement::Query,
                                                     .design = QString::fromLatin1(kDesign)});
}

} // namespace reports
