#pragma once
// The aging of receivables (AgingDr) and payables (AgingCr): one row per open invoice or bill
// of the company and year, aged in days to today in a 10-day and a 30-day set of buckets.
//
// A row is the invoice's own row (types 11, 31, 32 and 41; payables 11, 21, 22 and 41) whose
// open item has a balance above 0. The open item is the document that opened it: it sums the
// rows of posted, not cancelled documents grouped by DocType, DocNo, TranDate, PartyCode, FYID
// and CompanyID (payables also by VendorInvNo) and is joined back to its rows on the same key.
// Rows come by date, then DocNo (payables: the vendor's invoice number as text, so "10" before
// "9").
//
// Columns: TranNo, DocNo, [VendorInvNo,] TranDate, PartyCode, AccName, [EmpID,] Posted,
// Cancel, TrAmounts, Payments, BalAmt, DaysPast and the eight buckets 010Days, 1120Days,
// 2130Days, Above30Days, 030Days, 3160Days, 6190Days, Above90Days. AgeRows fills DaysPast
// (today less the invoice date) and the buckets: each holds BalAmt in the one bucket of its set
// whose bounds take the days, and an empty text in the others. The first bucket of each set
// has no lower bound (an invoice dated today or later falls in it).

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace reports {

enum class AgingSide { Receivables, Payables };

struct AgingFilter {
    bool onePartyOnly = false;  // "Select Customer" / "Select Vendor"
    db::Value party;            // the party's code (Null names none)
    bool employeeOn = false;    // receivables: the customers of one account manager
    db::Value employee;
};

// The days of one of a split run's two selects (SplitAgingDays): the items dated up to
// `through`, or after `after`; neither: every item.
struct AgingDays {
    std::optional<QDate> through;
    std::optional<QDate> after;
};

db::Sql AgingSql(AgingSide side, const AgingFilter& filter, int companyId, int fyId, const AgingDays& days = {});

// The aging read in two selects, so that its first rows come at once instead of after every
// open item of the year has been summed: the items of its first days, up to the day on which
// the year's first `rows` rows of the side's table end in date order, then the rest. Together
// they are the rows of the one select in its order (an item's rows share its date). Unset when
// the table holds no more rows than that for the year.
struct AgingSplit {
    AgingDays firstDays;
    AgingDays rest;
};
db::Status SplitAgingDays(AgingSide side, int rows, int companyId, int fyId, db::Connection& connection,
                          std::optional<AgingSplit>* split);
// The rows of the side's table the first days may hold: a few screens of open items.
inline constexpr int kAgingFirstRows = 2000;

constexpr int kAgingBuckets = 8;
// The bucket columns: the 10-day set (0 to 3), then the 30-day set (4 to 7).
const QStringList& AgingBucketFields();
// The bucket of each set that takes an age in days: 0 to 3 in the 10-day set, 4 to 7 in the
// 30-day set.
std::array<int, 2> AgingBucketsOf(int daysPast);

struct AgingTotals {
    std::array<double, kAgingBuckets> buckets{};  // T1 to T8
    double balance = 0;                           // T9
};

// The totals of aged rows kept as they are aged, part by part: the same figures as the sums of
// the bucket columns and of BalAmt over the rows (an empty cell adds nothing to a sum).
class AgingSums {
public:
    void add(const std::array<int, 2>& buckets, double balance);
    AgingTotals totals() const;

private:
    std::array<db::money::Sum, kAgingBuckets + 1> sums_;
};

// Writes DaysPast and the buckets of every row as figures worked out from the rows (never sent;
// the rows stand as read, nothing pending), and adds each row to `sums` when it is given. The
// rows are as AgingSql selects them, their buckets empty: a row's age fills only the bucket of
// each set that takes its balance.
void AgeRows(db::Recordset& rows, const QDate& today, AgingSums* sums = nullptr);
// The fields the totals add, in the order of T1 to T9: the buckets, then BalAmt (FieldSums, part
// by part as the rows are read).
const QStringList& AgingTotalFields();
// The totals from the sums of those fields in their order.
AgingTotals AgingTotalsOf(const std::vector<double>& sums);
// The sums of the buckets and of BalAmt over every row; an empty cell adds 0. The rows'
// current position does not move.
AgingTotals SumAging(const db::Recordset& rows);
// A totals box: "0.00".
QString AgingTotalText(double total);

} // namespace reports
