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

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace reports {

enum class AgingSide { Receivables, Payables };

struct AgingFilter {
    bool onePartyOnly = false;  // "Select Customer" / "Select Vendor"
    db::Value party;            // the party's code (Null names none)
    bool employeeOn = false;    // receivables: the customers of one account manager
    db::Value employee;
};

db::Sql AgingSql(AgingSide side, const AgingFilter& filter, int companyId, int fyId);

constexpr int kAgingBuckets = 8;
// The bucket columns: the 10-day set (0 to 3), then the 30-day set (4 to 7).
const QStringList& AgingBucketFields();
// The bucket of each set that takes an age in days: 0 to 3 in the 10-day set, 4 to 7 in the
// 30-day set.
std::array<int, 2> AgingBucketsOf(int daysPast);

// Writes DaysPast and the buckets of every row, in memory (never sent).
void AgeRows(db::Recordset& rows, const QDate& today);

struct AgingTotals {
    std::array<double, kAgingBuckets> buckets{};  // T1 to T8
    double balance = 0;                           // T9
};
// The sums of the buckets and of BalAmt over every row; an empty cell adds 0. The rows'
// current position does not move.
AgingTotals SumAging(const db::Recordset& rows);
// A totals box: "0.00".
QString AgingTotalText(double total);

} // namespace reports
