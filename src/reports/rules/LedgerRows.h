#pragma once
// The rows of one account's ledger: the brought-forward sum, the lines and their running
// balance, as plain functions over values and recordsets (no widget).
//
// Lines count when their document is posted, not cancelled and of the session's company and
// year, and when their debit or credit is not 0; they come in date order and, within a day,
// in the order they were stored (SubTransactions.Serial). The running balance starts from the
// brought-forward balance (or 0), grows by each line's debit less its credit (Null as 0) and
// is kept to 4 decimals, so a ledger that comes back to nothing shows 0.00 "Debit".

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

struct LedgerPeriod {
    QDate first;
    QDate last;
};

// The account code a box's text names, bound as a number; Null (no line matches) for a text
// that is not plain digits ("1,000", "1e3").
db::Value LedgerAccountValue(const QString& codeText);

// The sums of the account's counted lines dated before the first day: one row (AccCode,
// DebitSum, CreditSum, OBalance) when there is any, none otherwise.
db::Sql LedgerOpeningSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId);
// The same row from the per-day account totals (a seek on the account's days, not a scan of
// the lines). The totals keep no day whose lines have no amount: LedgerOpeningZeroLinesSql
// tells whether such lines alone come before the day (one row when they do).
db::Sql LedgerOpeningQuickSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId);
db::Sql LedgerOpeningZeroLinesSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId);
// The brought-forward balance of LedgerOpeningSql through the quick statements: nullopt when
// no counted line comes before the day.
db::Status LedgerOpeningBalance(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId,
                                db::Connection& connection, std::optional<double>* opening);
// The account's counted lines (within the period when one is given), with the fields of
// LedgerQry: TranNo, TranDate, TranType, d1, TranRefLong, TranRefShort, Desc, Debit, Credit,
// Balance, Status.
db::Sql LedgerLinesSql(const db::Value& accCode, const std::optional<LedgerPeriod>& period, int companyId, int fyId);

// "Debit" for a balance of 0 or more, else "Credit".
QString BalanceSide(double balance);

struct LedgerSums {
    double debit = 0;
    double credit = 0;
    double balance = 0;  // the running balance after the last line (signed)
    QString status;      // the side of the last line; empty when there is none
};

// Walks the lines in their order from the opening balance, writing each line's Balance (the
// running balance without its sign) and Status into the rows in memory (never sent).
LedgerSums RunningBalances(db::Recordset& lines, double opening);

// The same walk over a ledger read in parts (shown as it is read): each part in its turn, the
// balance and the sums carried from the part before; after the last, sums() is what
// RunningBalances gives for all the lines at once.
class LedgerRunning {
public:
    explicit LedgerRunning(double opening = 0);
    void walk(db::Recordset& part);
    LedgerSums sums() const;

private:
    double balance_;
    db::money::Sum debits_;
    db::money::Sum credits_;
    QString status_;
};

// A busy account's ledger read in two parts so that its first rows come at once: the lines of
// its first days read through the year's documents of those days (a walk in date order that
// gives them without sorting the account's every line), then the lines after those days as
// LedgerLinesSql reads them (through the account's own lines). Together, in this order, they
// are the lines of LedgerLinesSql; nullopt when that one select is as quick (the first days hold
// no line, or too many documents to walk at once: a quiet account reads whole quickly anyway)
// or when the year has documents without a date, which come first in the ledger's order.
struct LedgerSplit {
    db::Sql firstDays;
    db::Sql rest;
};
db::Status LedgerSplitSelects(const db::Value& accCode, const std::optional<LedgerPeriod>& period, int companyId,
                              int fyId, db::Connection& connection, std::optional<LedgerSplit>* split);
// The lines of the days up to `last` (from `first` when given: LedgerSplit::firstDays), through
// the year's documents by date.
db::Sql LedgerLinesOnDaysSql(const db::Value& accCode, const std::optional<QDate>& first, const QDate& last,
                             int companyId, int fyId);
// The lines after the day, within the period's end when there is one (LedgerSplit::rest).
db::Sql LedgerLinesAfterSql(const db::Value& accCode, const QDate& after, const std::optional<QDate>& last,
                            int companyId, int fyId);

} // namespace reports
