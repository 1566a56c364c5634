#include "reports/layouts/AccountOpeningLayout.h"

#include "reports/layouts/ReportHeader.h"

#include "app/Parent.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

// The sums of a group's lines: with Null as 0, the difference, its size and its side.
constexpr const char* kGroupSums =
    "Sum(SubTransactions.Debit) AS Debits, Sum(SubTransactions.Credit) AS Credits, "
    "IIf(IsNull([Debits]),0,[Debits]) AS Drs, IIf(IsNull([Credits]),0,[Credits]) AS Crs, [Drs]-[Crs] AS Diff, "
    "Abs([Diff]) AS Bal, IIf([Diff]<0,'Credit','Debit') AS Status ";

} // namespace

db::Sql AccOB::Query(const app::LayoutArgs& args)
{
    db::Value fyid = ::Parent ? db::Value(int(::Parent->FYID)) : db::Value(0);
    db::Value company = ::Parent ? db::Value(int(::Parent->CompanyID)) : db::Value(0);
    db::Value tranNo = 0;
    if (args.keys.size() >= 3) {
        fyid = args.keys[0];
        company = args.keys[1];
        tranNo = args.keys[2];
    } else if (::Parent) {
        db::Recordset header;
        if (header.TryOpen(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ? AND "
                                   "CompanyID = ? ORDER BY DocNo",
                                   {fyid, company}),
                           ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly)
            && !header.EOF())
            tranNo = header[QStringLiteral("TranNo")].value();
    }
    return db::Sql(QStringLiteral(
               "SHAPE {SELECT AccLevel3.Level1ID, AccLevel1.Type, %1FROM Transactions INNER JOIN ((AccLevel1 "
               "INNER JOIN AccLevel3 ON AccLevel1.TypeID = AccLevel3.Level1ID) INNER JOIN SubTransactions ON "
               "AccLevel3.AccCode = SubTransactions.AccCode) ON Transactions.TranNo = SubTransactions.TranNo Where "
               "(((Transactions.TranType) = 11) And ((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?)) "
               "GROUP BY AccLevel3.Level1ID, AccLevel1.Type ORDER BY AccLevel3.Level1ID} AS Level1 "
               "APPEND (( SHAPE {SELECT AccLevel3.Level2ID, AccLevel3.Level1ID, AccLevel2.L2AccName, %1FROM "
               "Transactions INNER JOIN ((AccLevel2 INNER JOIN AccLevel3 ON AccLevel2.Level2ID = AccLevel3.Level2ID) "
               "INNER JOIN SubTransactions ON AccLevel3.AccCode = SubTransactions.AccCode) ON Transactions.TranNo = "
               "SubTransactions.TranNo Where (((Transactions.TranType) = 11) And ((Transactions.FYID) = ?) And "
               "((Transactions.CompanyID) = ?)) GROUP BY AccLevel3.Level2ID, AccLevel3.Level1ID, AccLevel2.L2AccName "
               "ORDER BY AccLevel3.Level2ID} AS Level2 "
               "APPEND ({SELECT Acclevel3.AccCode, Acclevel3.AccName, SubTransactions.Debit, SubTransactions.Credit, "
               "Acclevel3.Level2ID FROM Acclevel3 INNER JOIN SubTransactions ON Acclevel3.AccCode = "
               "SubTransactions.AccCode WHERE (SubTransactions.TranNo=?) Order By Acclevel3.Acccode} AS Level3 "
               "RELATE 'level2ID' TO 'level2ID') AS level3) AS level2 RELATE 'level1ID' TO 'level1ID') AS level2")
                       .arg(QLatin1String(kGroupSums)),
                   {fyid, company, fyid, company, tranNo});
}

report::Layout AccOB::Open(const db::Recordset& rows)
{
    const QDate start = ::Parent ? ::Parent->FYStart : QDate();
    return OpenReportLayout(
        QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)),
        {.items = {{QStringLiteral("ReportDate"),
                    QStringLiteral("As On ") + text::Format(start, QStringLiteral("mmm dd, yyyy"))}}},
        rows);
}

bool AccOB::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    db::Recordset* rows = args.rows;
    if (!rows) {
        if (!own.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
            return false;
        rows = &own;
    }
    // The preview's close closes and releases the rows (the instance table says so).
    return ShowReportLayout([rows] { return Open(*rows); }, ReportHeaderFor(QString::fromLatin1(kName)), *rows,
                            args.output);
}

void AccOB::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &AccOB::Show, .query = &AccOB::Query, .design = QString::fromLatin1(kDesign)});
}

} // namespace reports
