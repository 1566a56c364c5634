#include "reports/rules/ReportQueries.h"

#include "platform/db/RowReader.h"
#include "platform/text/Text.h"

#include <algorithm>
#include <utility>

namespace reports {

bool TodayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return fyStart <= today && today <= fyEnd;
}

QDate DayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return TodayWithinYear(today, fyStart, fyEnd) ? today : fyEnd;
}

db::Sql CountedDocuments(int companyId, int fyId, bool byDate)
{
    return db::Sql(byDate ? " AND ((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) "
                            "AND ((Transactions.Cancel)=No)"
                          : " AND ((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) "
                            "AND ((Transactions.Cancel)=No)",
                   {fyId, companyId});
}

db::Sql PartyConditionsSql(const PartyConditions& c)
{
    db::Sql sql;
    const auto add = [&sql](const std::optional<db::Value>& value, const char* condition) {
        if (value)
            sql += db::Sql(condition, {*value});
    };
    add(c.party, c.steered ? " AND ((+Transactions.PartyCode2)=?)" : " AND ((Transactions.PartyCode2)=?)");
    add(c.mainRegion, " AND ((AccLevel3.Region1ID)=?)");
    add(c.subRegion, " AND ((AccLevel3.Region2ID)=?)");
    add(c.sector, " AND ((AccLevel3.SectorID)=?)");
    add(c.department, " AND ((Employees.Department) like ?)");
    add(c.employee, c.steered ? " AND ((+Transactions.Empid)=?)" : " AND ((Transactions.Empid)=?)");
    if (c.period)
        sql += c.steered ? db::Sql(" And ((+Transactions.TranDate)>=? And (+Transactions.TranDate)<=?)", {c.from, c.to})
                         : db::Sql(" And ((Transactions.TranDate)>=? And (Transactions.TranDate)<=?)", {c.from, c.to});
    return sql;
}

db::Status FirstDates(const db::Sql& dates, int count, db::Connection& connection, std::vector<QDate>* out)
{
    out->clear();
    db::RowReader rows;
    if (const db::Status s = rows.TryOpen(dates, connection); !s)
        return s;
    while (static_cast<int>(out->size()) < count && rows.Next())
        out->push_back(rows.ValueAt(0).toDate());
    return rows.status();
}

db::Status ItemFirstDays(const db::Sql& items, int companyId, int fyId, const std::optional<QDate>& from,
                         const std::optional<QDate>& to, int lines, int count, db::Connection& connection,
                         std::vector<QDate>* out)
{
    out->clear();
    db::Sql days("SELECT StockDayTotals.TranDate, Sum(StockDayTotals.Lines) FROM StockDayTotals WHERE "
                 "(((StockDayTotals.CompanyID) = ?) AND ((StockDayTotals.FYID) = ?) AND ",
                 {companyId, fyId});
    days += items;
    if (from && to)
        days += db::Sql(" AND ((StockDayTotals.TranDate) >= ?) And ((StockDayTotals.TranDate) <= ?)", {*from, *to});
    days += ") GROUP BY StockDayTotals.TranDate ORDER BY StockDayTotals.TranDate";
    db::RowReader rows;
    if (const db::Status s = rows.TryOpen(days, connection); !s)
        return s;
    long long held = 0;
    while (static_cast<int>(out->size()) < count && held < lines && rows.Next()) {
        out->push_back(rows.ValueAt(0).toDate());
        held += rows.ValueAt(1).toLongLong();
    }
    return rows.status();
}

namespace {

// The dates of the session year's first `count` documents in date order (the year's date
// index alone), from `from` and up to `to` where they are given. `undated`: without `from`, the
// year has documents without a date (they come first in date order, where a walk by date does
// not see them); nothing is walked then.
db::Status walkDates(const std::optional<QDate>& from, const std::optional<QDate>& to, int count, int companyId,
                     int fyId, db::Connection& connection, std::vector<QDate>* walked, bool* undated)
{
    walked->clear();
    *undated = false;
    if (!from)
        if (const db::Status s = HasUndatedDocuments(companyId, fyId, connection, undated); !s || *undated)
            return s;
    db::Sql dates("SELECT Transactions.TranDate FROM Transactions WHERE ((Transactions.CompanyID = ?) And "
                  "(Transactions.FYID = ?)",
                  {companyId, fyId});
    if (from)
        dates += db::Sql(" And (Transactions.TranDate >= ?)", {*from});
    if (to)
        dates += db::Sql(" And (Transactions.TranDate <= ?)", {*to});
    dates += ") ORDER BY Transactions.TranDate";
    return FirstDates(dates, count, connection, walked);
}

} // namespace

db::Status FirstDocumentsEnd(const std::optional<QDate>& from, const std::optional<QDate>& to, int documents,
                             int companyId, int fyId, db::Connection& connection, std::optional<QDate>* last)
{
    last->reset();
    const bool period = from && to;
    // One more than may be walked read, to tell whether there is a rest.
    std::vector<QDate> walked;
    bool undated = false;
    if (const db::Status s = walkDates(period ? from : std::nullopt, period ? to : std::nullopt, documents + 1,
                                       companyId, fyId, connection, &walked, &undated);
        !s || undated)
        return s;
    if (documents >= 1 && static_cast<int>(walked.size()) > documents)
        *last = walked[static_cast<size_t>(documents - 1)];
    return db::Status();
}

db::Status CountYearDocuments(const QList<int>& types, int companyId, int fyId, db::Connection& connection,
                              long long* count)
{
    *count = 0;
    db::Sql sql("SELECT Count(*) FROM Transactions WHERE ((Transactions.TranType In (");
    sql.bindList(db::Params(types.begin(), types.end()));
    sql += db::Sql(")) And (Transactions.FYID = ?) And (Transactions.CompanyID = ?))", {fyId, companyId});
    db::RowReader documents;
    if (const db::Status s = documents.TryOpen(sql, connection); !s)
        return s;
    if (documents.Next())
        *count = documents.ValueAt(0).toLongLong();
    return documents.status();
}

db::Status HasUndatedDocuments(int companyId, int fyId, db::Connection& connection, bool* any)
{
    *any = false;
    db::RowReader undated;
    if (const db::Status s = undated.TryOpen(db::Sql("SELECT Transactions.TranNo FROM Transactions WHERE "
                                                     "((Transactions.CompanyID = ?) And (Transactions.FYID = ?) "
                                                     "And (Transactions.TranDate Is Null))",
                                                     {companyId, fyId}),
                                             connection);
        !s)
        return s;
    *any = undated.Next();
    return undated.status();
}

db::Status EveryDocumentHasItsType(db::Connection& connection, bool* every)
{
    *every = false;
    // The file's document types one by one, each the least above the last through the type
    // index, so that a busy year's documents are not read: a few dozen seeks.
    db::RowReader untyped;
    db::Status s = untyped.TryOpen(
        db::Sql("SELECT Transactions.TranNo FROM Transactions WHERE Transactions.TranType Is Null"), connection);
    if (!s)
        return s;
    if (untyped.Next() || !untyped.status())
        return untyped.status();  // a document without a type, or a failed read
    std::optional<db::Value> type;
    s = db::ReadFirstValue(db::Sql("SELECT Min(Transactions.TranType) AS Found FROM Transactions"), connection, &type);
    while (s && type && !type->isNull()) {
        std::optional<db::Value> row;
        s = db::ReadFirstValue(db::Sql("SELECT TranType.TranType FROM TranType WHERE TranType.TranType = ?", {*type}),
                               connection, &row);
        if (!s || !row)
            return s;
        s = db::ReadFirstValue(
            db::Sql("SELECT Min(Transactions.TranType) AS Found FROM Transactions WHERE Transactions.TranType > ?",
                    {*type}),
            connection, &type);
    }
    *every = s.ok();
    return s;
}

db::Status DaysWithinReach(const std::vector<QDate>& days, const std::optional<QDate>& from, int documents,
                           int companyId, int fyId, db::Connection& connection, std::optional<QDate>* reach)
{
    reach->reset();
    if (days.empty())
        return db::Status();
    // One more than may be walked read, to tell where the walk would stop.
    std::vector<QDate> walked;
    bool undated = false;
    if (const db::Status s = walkDates(from, days.back(), documents + 1, companyId, fyId, connection, &walked, &undated);
        !s || undated)
        return s;
    size_t counted = 0;
    for (const QDate& day : days) {
        while (counted < walked.size() && walked[counted] <= day)
            ++counted;
        if (counted > static_cast<size_t>(documents))
            break;
        *reach = day;
    }
    return db::Status();
}

db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, db::Connection& connection,
                           db::LockTypeEnum lock)
{
    if (rs.IsOpen())
        rs.Close();
    return rs.TryOpen(query, connection, db::adOpenStatic, lock);
}

db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, const QString& connectionString,
                           db::LockTypeEnum lock)
{
    if (rs.IsOpen())
        rs.Close();
    return rs.TryOpen(query, connectionString, db::adOpenStatic, lock);
}

std::vector<double> SumOfFields(const db::Recordset& rows, const QStringList& fields)
{
    FieldSums sums(fields);
    sums.add(rows);
    return sums.values();
}

FieldSums::FieldSums(QStringList fields)
    : fields_(std::move(fields)), sums_(static_cast<size_t>(fields_.size()))
{
}

void FieldSums::add(const db::Recordset& rows)
{
    // Each field's cells in row order, a run of rows at a time read as numbers; a text or a
    // date counts as the number it reads as.
    constexpr int kRun = 1024;
    double numbers[kRun];
    db::Recordset::NumberKind kinds[kRun];
    const int n = rows.RecordCount();
    for (qsizetype f = 0; f < fields_.size(); ++f) {
        const int field = rows.FieldIndex(fields_[f]);
        if (field < 0)
            continue;
        db::money::Sum& sum = sums_[static_cast<size_t>(f)];
        for (int first = 0; first < n; first += kRun) {
            const int count = std::min(kRun, n - first);
            rows.NumbersAt(field, first, count, numbers, kinds);
            for (int i = 0; i < count; ++i) {
                if (kinds[i] == db::Recordset::NumberKind::Number) {
                    sum.add(numbers[i]);
                } else if (kinds[i] == db::Recordset::NumberKind::Other) {
                    const db::Value v = rows.ValueAt(first + i, field);
                    const std::optional<double> number = v.number();
                    sum.add(number ? *number : text::Val(v.toString()));
                }
            }
        }
    }
}

std::vector<double> FieldSums::values() const
{
    std::vector<double> totals;
    for (const db::money::Sum& s : sums_)
        totals.push_back(s.value());
    return totals;
}

db::Status FirstPartThrough(const db::Sql& keys, const FirstPartLimits& limits, db::Connection& connection,
                            std::optional<std::vector<db::Value>>* through)
{
    through->reset();
    db::RowReader rows;
    if (const db::Status s = rows.TryOpen(keys, connection); !s)
        return s;
    const int columns = rows.FieldCount() - 1;
    const auto sameKey = [columns](const std::vector<db::Value>& a, const db::RowReader& b) {
        for (int c = 0; c < columns; ++c)
            if (a[static_cast<size_t>(c)].toString().compare(b.ValueAt(c).toString(), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    std::optional<std::vector<db::Value>> last;
    int read = 0;
    long long held = 0;
    long long rest = -1;      // the rows of the keys after the part, once it has ended
    long long restNeeded = 0;  // and the rows they must come to
    // Read no further than the key after the part's last, or than the one that brings the rest
    // to its rows.
    while (rows.Next()) {
        const long long n = rows.ValueAt(columns).toLongLong();
        if (limits.passEmpty && n == 0)
            continue;
        if (rest >= 0) {
            rest += n;
            if (rest >= restNeeded) {
                *through = std::move(last);
                return db::Status();
            }
            continue;
        }
        if (limits.emptyKeyWhole)
            for (int c = 0; c < columns; ++c)
                if (rows.ValueAt(c).isNull())
                    return rows.status();
        const bool full = read >= limits.keys || (limits.rowsWithin ? held + n > limits.rows : held >= limits.rows);
        if (last && full && !sameKey(*last, rows)) {
            restNeeded = held > limits.cheapPart ? limits.restTimes * held : 0;
            if (n >= restNeeded) {
                *through = std::move(last);
                return db::Status();
            }
            rest = n;
            continue;
        }
        std::vector<db::Value> key;
        key.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            key.push_back(rows.ValueAt(c));
        last = std::move(key);
        held += n;
        ++read;
    }
    return rows.status();
}

QString FailureText(const db::Status& status)
{
    QString text = QStringLiteral("The report could not be completed.");
    if (!status.message().isEmpty())
        text += QStringLiteral("\n") + status.message();
    return text;
}

} // namespace reports
