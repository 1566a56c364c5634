#include "reports/rules/Aging.h"

#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

namespace {

// What differs between the two sides of the one query.
struct AgingText {
    const char* table;
    const char* ownColumns;    // after PartyCode's place in the select list
    const char* groupColumns;  // the open item's key
    // How the open item meets its rows: the party through "+", so that they are sought through
    // the date index the items were summed from, in its order, and not through the party's, in
    // which a year's open items stand scattered (1.7 times as many pages fetched anew).
    const char* joinColumns;
    const char* types;
    const char* order;
};

const AgingText kReceivableText{
    "AgingDr",
    "AgingDr.TranNo, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AccLevel3.AccName, AccLevel3.EmpID",
    "AgingDr.DocType, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID",
    "(AgingDr.DocNo = SubAging.DocNo) AND (AgingDr.trandate = SubAging.trandate) AND (+AgingDr.partycode = "
    "SubAging.partycode) AND (AgingDr.DocType = SubAging.DocType)",
    "((AgingDr.TranType)=11 Or (AgingDr.TranType)=31 Or (AgingDr.TranType)=32 Or (AgingDr.TranType)=41)",
    " ORDER BY AgingDr.TranDate, AgingDr.DocNo",
};

const AgingText kPayableText{
    "AgingCr",
    "AgingCr.TranNo, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, AccLevel3.AccName",
    "AgingCr.DocType, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, AgingCr.FYID, "
    "AgingCr.CompanyID",
    "(AgingCr.VendorInvNo = SubAging.VendorInvNo) AND (AgingCr.TranDate = SubAging.TranDate) AND (+AgingCr.partycode "
    "= SubAging.partycode) AND (AgingCr.DocNo = SubAging.DocNo) AND (AgingCr.DocType = SubAging.DocType)",
    "((AgingCr.TranType)=11 Or (AgingCr.TranType)=21 Or (AgingCr.TranType)=22 Or (AgingCr.TranType)=41)",
    " ORDER BY AgingCr.TranDate, AgingCr.VendorInvNo",
};

} // namespace

db::Sql AgingSql(AgingSide side, const AgingFilter& f, int companyId, int fyId, const AgingDays& days)
{
    const AgingText& t = side == AgingSide::Receivables ? kReceivableText : kPayableText;
    const QString table = QLatin1String(t.table);
    // The days of a split run bound the open items' rows as they bound the listed rows: an item
    // keeps its rows on its own date, so the sums of the items listed stay whole.
    db::Sql daysSql;
    if (days.through)
        daysSql += db::Sql(QStringLiteral(" AND ((%1.TranDate)<=?)").arg(table), {*days.through});
    if (days.after)
        daysSql += db::Sql(QStringLiteral(" AND ((%1.TranDate)>?)").arg(table), {*days.after});
    // The balance is worked out for the listed items alone: an item is open when its amounts
    // come to more than its payments, as their difference rounded to the cent is above 0.
    db::Sql sql(QStringLiteral(
                    "SELECT %1, Transactions.Posted, Transactions.Cancel, SubAging.TrAmounts, SubAging.Payments, "
                    "[SubAging].[TrAmounts]-[SubAging].[Payments] AS BalAmt, 0 AS DaysPast, '' AS [010Days], '' AS "
                    "[1120Days], '' AS [2130Days], '' AS Above30Days, '' AS [030Days], '' AS [3160Days], '' AS "
                    "[6190Days], '' AS Above90Days FROM Transactions INNER JOIN (AccLevel3 INNER JOIN (%2 INNER JOIN "
                    "(SELECT %3, Sum(%2.TrAmount) AS TrAmounts, Sum(%2.TotPayment) AS Payments FROM Transactions "
                    "INNER JOIN %2 ON Transactions.TranNo = %2.TranNo WHERE (((Transactions.Posted)=Yes) AND "
                    "((Transactions.Cancel)=No)")
                    .arg(QLatin1String(t.ownColumns), table, QLatin1String(t.groupColumns)));
    sql += daysSql;
    sql += db::Sql(QStringLiteral(") GROUP BY %1 HAVING (((%2.FYID)=?) AND ((%2.CompanyID)=?))) AS SubAging ON %3) ON "
                                  "AccLevel3.AccCode = %2.PartyCode) ON Transactions.TranNo = %2.TranNo WHERE (%4")
                       .arg(QLatin1String(t.groupColumns), table, QLatin1String(t.joinColumns), QLatin1String(t.types)),
                   {fyId, companyId});
    if (f.onePartyOnly)
        sql += db::Sql(QStringLiteral(" And ((%1.PartyCode) = ?)").arg(table), {f.party});
    if (side == AgingSide::Receivables && f.employeeOn)
        sql += db::Sql(" AND ((AccLevel3.EmpID) = ?)", {f.employee});
    sql += db::Sql(QStringLiteral(" AND ((%1.FYID)=?) AND ((%1.CompanyID)=?) AND "
                                  "((SubAging.TrAmounts)>(SubAging.Payments)) AND ((Transactions.Posted)=Yes) AND "
                                  "((Transactions.Cancel)=No)")
                       .arg(table),
                   {fyId, companyId});
    sql += daysSql;
    sql += ")";
    sql += t.order;
    return sql;
}

db::Status SplitAgingDays(AgingSide side, int rows, int companyId, int fyId, db::Connection& connection,
                          std::optional<AgingSplit>* split)
{
    split->reset();
    const QString table = QLatin1String(side == AgingSide::Receivables ? kReceivableText.table : kPayableText.table);
    // One more than the first days may hold read, to tell whether there is a rest.
    std::vector<QDate> dates;
    if (const db::Status s = FirstDates(db::Sql(QStringLiteral("SELECT %1.TranDate FROM %1 WHERE (((%1.CompanyID)=?) "
                                                               "AND ((%1.FYID)=?) AND (Not (%1.TranDate Is Null))) "
                                                               "ORDER BY %1.TranDate")
                                                    .arg(table),
                                                {companyId, fyId}),
                                        rows + 1, connection, &dates);
        !s)
        return s;
    if (rows < 1 || static_cast<int>(dates.size()) <= rows)
        return db::Status();
    const QDate last = dates[static_cast<size_t>(rows - 1)];
    *split = AgingSplit{{.through = last}, {.after = last}};
    return db::Status();
}

const QStringList& AgingBucketFields()
{
    static const QStringList fields{
        QStringLiteral("010Days"), QStringLiteral("1120Days"), QStringLiteral("2130Days"), QStringLiteral("Above30Days"),
        QStringLiteral("030Days"), QStringLiteral("3160Days"), QStringLiteral("6190Days"), QStringLiteral("Above90Days"),
    };
    return fields;
}

std::array<int, 2> AgingBucketsOf(int d)
{
    const int ten = d <= 10 ? 0 : d <= 20 ? 1 : d <= 30 ? 2 : 3;
    const int thirty = d <= 30 ? 4 : d <= 60 ? 5 : d <= 90 ? 6 : 7;
    return {ten, thirty};
}

void AgingSums::add(const std::array<int, 2>& buckets, double balance)
{
    for (const int b : buckets)
        sums_[static_cast<size_t>(b)].add(balance);
    sums_[kAgingBuckets].add(balance);
}

AgingTotals AgingSums::totals() const
{
    AgingTotals t;
    for (int b = 0; b < kAgingBuckets; ++b)
        t.buckets[static_cast<size_t>(b)] = sums_[static_cast<size_t>(b)].value();
    t.balance = sums_[kAgingBuckets].value();
    return t;
}

void AgeRows(db::Recordset& rows, const QDate& today, AgingSums* sums)
{
    const int date = rows.FieldIndex(QStringLiteral("TranDate"));
    const int balance = rows.FieldIndex(QStringLiteral("BalAmt"));
    const int n = rows.RecordCount();
    // The ages and buckets are written as figures worked out from the rows, as if read: the rows
    // keep no originals and stay unchanged, so that a part joins its view as it was read.
    std::vector<db::Value> days;
    days.reserve(static_cast<size_t>(n));
    std::array<std::vector<db::Value>, kAgingBuckets> bucket;
    std::array<int, kAgingBuckets> bucketField{};
    const db::Value empty(QStringLiteral(""));  // a bucket that does not take the balance, as selected
    for (int b = 0; b < kAgingBuckets; ++b) {
        bucketField[static_cast<size_t>(b)] = rows.FieldIndex(AgingBucketFields()[b]);
        bucket[static_cast<size_t>(b)].reserve(static_cast<size_t>(n));
    }
    for (int i = 0; i < n; ++i) {
        const int d = static_cast<int>(rows.ValueAt(i, date).toDate().daysTo(today));
        days.emplace_back(d);
        const std::array<int, 2> in = AgingBucketsOf(d);
        const db::Value amount = rows.ValueAt(i, balance);
        for (int b = 0; b < kAgingBuckets; ++b)
            bucket[static_cast<size_t>(b)].push_back(b == in[0] || b == in[1] ? amount : empty);
        if (sums && !amount.isNull()) {
            const std::optional<double> number = amount.number();
            sums->add(in, number ? *number : text::Val(amount.toString()));
        }
    }
    (void)rows.TrySetComputedColumn(rows.FieldIndex(QStringLiteral("DaysPast")), days);
    for (int b = 0; b < kAgingBuckets; ++b)
        (void)rows.TrySetComputedColumn(bucketField[static_cast<size_t>(b)], bucket[static_cast<size_t>(b)]);
}

const QStringList& AgingTotalFields()
{
    static const QStringList fields = AgingBucketFields() + QStringList{QStringLiteral("BalAmt")};
    return fields;
}

AgingTotals AgingTotalsOf(const std::vector<double>& sums)
{
    AgingTotals t;
    for (int b = 0; b < kAgingBuckets; ++b)
        t.buckets[static_cast<size_t>(b)] = sums.at(static_cast<size_t>(b));
    t.balance = sums.at(kAgingBuckets);
    return t;
}

AgingTotals SumAging(const db::Recordset& rows)
{
    return AgingTotalsOf(SumOfFields(rows, AgingTotalFields()));
}

QString AgingTotalText(double total)
{
    return text::Format(total, QStringLiteral("0.00"));
}

} // namespace reports
