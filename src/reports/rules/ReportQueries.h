#pragma once
// The queries every report runs alike, without a widget (ReportRun.h runs them for a window):
// the report day of a year, the conditions every report query carries (posted, not cancelled
// documents of the session's company and year, with every value bound), the reopening of a
// view recordset and the text of a failure.

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports {

// The report day of a window's date pickers at load: today when it lies within the year
// (both ends included), otherwise the year's last day.
QDate DayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd);
// Whether today lies within the year (both ends included).
bool TodayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd);

// " AND ((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) AND posted, not cancelled":
// the year and company through "+", so that a query reading one code's lines reads them first
// instead of being led onto the documents' indexes on a busy year. `byDate`: the year and
// company compared as they are, for a query that walks the year's documents by date.
db::Sql CountedDocuments(int companyId, int fyId, bool byDate = false);

// The filters of the trade reports on the documents, each applied only when given: the party
// (Transactions.PartyCode2), the customer's main region, sub region and sector (AccLevel3, the
// account's current record), the department of the document's employee (like, as a pattern),
// the document's employee, and the period (both days included).
struct PartyConditions {
    std::optional<db::Value> party;
    std::optional<db::Value> mainRegion;
    std::optional<db::Value> subRegion;
    std::optional<db::Value> sector;
    std::optional<db::Value> department;
    std::optional<db::Value> employee;
    bool period = false;
    QDate from;
    QDate to;
    // The party, the employee and the period compared through "+", so that a query reading one
    // code's lines (or a few codes') reads them first instead of being led onto the documents'
    // party, employee or date index: a party's or an employee's documents may be a great part
    // of the year, however few the statistics reckon them.
    bool steered = false;
};
// " AND (...)" a condition, in the order above; every value bound.
db::Sql PartyConditionsSql(const PartyConditions& conditions);

// The row of a table of instances (the pick lists, the layouts' headers...) whose `name` field
// holds the name; a row of its defaults when none does.
template <class Row>
Row InstanceNamed(const QList<Row>& table, QString Row::*name, const QString& wanted)
{
    for (const Row& row : table)
        if (row.*name == wanted)
            return row;
    return {};
}

// Closes the recordset when it is open, then opens the query on the connection.
db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, db::Connection& connection,
                           db::LockTypeEnum lock = db::adLockReadOnly);
// The same on a connection string (the data-shape string of the print recordsets).
db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, const QString& connectionString,
                           db::LockTypeEnum lock = db::adLockReadOnly);

// The sums of some fields over every row of a recordset, in the order of the fields, exact to
// 4 decimals: a number adds itself, a text the number it reads as (an empty text 0), Null
// nothing. The rows' current position does not move.
std::vector<double> SumOfFields(const db::Recordset& rows, const QStringList& fields);
// The same sums gone on from one set of rows to the next (a view read in parts, each part in
// its turn): add() each part, values() after the last.
class FieldSums {
public:
    explicit FieldSums(QStringList fields = {});
    void add(const db::Recordset& rows);
    std::vector<double> values() const;

private:
    QStringList fields_;
    std::vector<db::money::Sum> sums_;
};

// How far a long list of one code's lines (a ledger) may be read through the year's documents
// by date before its first rows show: of `days` (the code's days with lines, in date order,
// from the per-day totals), the last up to which the session year's documents, from `from` when
// it is given, are at most `documents`. Unset when not even the first day is within reach, and
// when, without `from`, the year has documents without a date (they come first in date order,
// where a walk by date does not see them).
db::Status DaysWithinReach(const std::vector<QDate>& days, const std::optional<QDate>& from, int documents,
                           int companyId, int fyId, db::Connection& connection, std::optional<QDate>* reach);
// Where a long list in date order may be read in two selects so that its first rows come at
// once: the day on which the session year's first `documents` documents in date order end
// (within the period when both its days are given), so that the documents up to that day are
// read through the year's documents by date and the rest apart. Unset when there are no more
// documents than that, and, without a period, when the year has documents without a date (they
// come first in date order, where a walk by date does not see them).
db::Status FirstDocumentsEnd(const std::optional<QDate>& from, const std::optional<QDate>& to, int documents,
                             int companyId, int fyId, db::Connection& connection, std::optional<QDate>* last);
// Whether the session year holds documents without a date (a list in date order shows them
// first, where a walk by date does not see them).
db::Status HasUndatedDocuments(int companyId, int fyId, db::Connection& connection, bool* any);
// Whether every document of the file has its row in TranType (a report that meets the
// documents' types through an inner join leaves out the lines of one without), read through the
// type index alone.
db::Status EveryDocumentHasItsType(db::Connection& connection, bool* every);
// The documents of the company's year of any of `types`, posted or not, counted through the type
// index: how long a list of them is before it is read.
db::Status CountYearDocuments(const QList<int>& types, int companyId, int fyId, db::Connection& connection,
                              long long* count);
// The first dates (at most `count`) of a select of dates in date order, read no further.
db::Status FirstDates(const db::Sql& dates, int count, db::Connection& connection, std::vector<QDate>* out);
// An item's first days with lines, from the per-day stock totals (StockDayTotals): of the
// session year's days on which `items` (a condition on the totals' item code, and location
// where it matters) has lines, within the period when both its days are given, the first ones
// in date order up to the one on which those lines come to `lines`, at most `count` days.
db::Status ItemFirstDays(const db::Sql& items, int companyId, int fyId, const std::optional<QDate>& from,
                         const std::optional<QDate>& to, int lines, int count, db::Connection& connection,
                         std::vector<QDate>* out);

// Where the first part of a long list read in two selects ends (the orders tracking, the
// settlements by party, the item reports): `keys` selects the list's keys in the list's order,
// one row a key, its last column the rows the key holds (Null counts 0). The part takes keys
// from the first until it holds `limits.keys` keys or `limits.rows` rows; `through` is then
// its last key (the key's columns without the count). A key like the last (its texts without
// regard to case, as the lists compare them) stays with it, so that the rest starts at a key
// after it. Unset when no key follows the part, or when the keys after it hold fewer rows than
// `limits.restTimes` asks for.
struct FirstPartLimits {
    int keys = 0;
    long long rows = 0;
    // A key whose rows would take the part past `rows` starts the rest (the first key joins the
    // part whatever it holds); otherwise the part ends once it holds `rows` rows.
    bool rowsWithin = false;
    // Keys without rows are passed over: neither part shows them.
    bool passEmpty = false;
    // A key with an empty column (read before the part ends) leaves the list unsplit: it comes
    // first in the list's order, where no bound of the rest reaches it.
    bool emptyKeyWhole = false;
    // The rows of the keys after the part, at the least, for the list to be split, as a multiple
    // of the part's own (read no further than the key that brings them to it; 0: whatever they
    // hold), unless the part holds no more than `cheapPart` rows. A part's rows sought apart cost
    // some times as much each as the rest's read in their order: a list not many times longer
    // than its part is read in one select in about the time the part would take.
    long long restTimes = 0;
    long long cheapPart = 0;
};
db::Status FirstPartThrough(const db::Sql& keys, const FirstPartLimits& limits, db::Connection& connection,
                            std::optional<std::vector<db::Value>>* through);

// The text of a failure for the user.
QString FailureText(const db::Status& status);

} // namespace reports
