#pragma once
// The trial balance's queries and totals: the 6-column and 2-column lists of the view step,
// the three-level recordset of the grouped print and the flat list of the range print.
//
// Every figure counts the ledger lines of posted, not cancelled documents of the session's
// company and year; a missing debit or credit counts 0. The 6-column row of an account: the
// balance of its lines before the first day (ODiff, OBalance without sign, OStatus), the
// debits and credits of the period (the closing sums less the opening sums), and the balance
// up to the last day (CDiff, CBalance, CStatus); accounts whose closing balance is 0 are left
// out. The 2-column row: the balance up to the last day as a debit or a credit (the other
// one Null); accounts whose debits equal their credits are left out.
//
// Two forms give the view step's lists. The reference form is the query of the design as it
// stands (derived tables of every line, left-joined to the chart, then grouped); the quick
// form groups by account inside one derived table before it joins the chart, and reads the
// per-day account totals (AccDayTotals) instead of the lines when the database keeps them.
// Both give the same rows, fields and values.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QString>

#include <memory>

namespace reports {

enum class TrialAccounts { All, MainType, SubType, Range };

struct TrialFilter {
    TrialAccounts accounts = TrialAccounts::All;
    db::Value typeId;    // MainType: AccLevel1.TypeID
    db::Value level2Id;  // SubType: AccLevel2.Level2ID
    db::Value codeFrom;  // Range: the first and last account code
    db::Value codeTo;
};

struct TrialPeriod {
    QDate first;
    QDate last;
};

// Where the balances are read from.
enum class BalanceSource { Lines, DayTotals };
// DayTotals when the database keeps the per-day account totals, else Lines.
BalanceSource AvailableBalanceSource(const std::shared_ptr<db::Database>& database);

// The reference forms.
db::Sql SixColumnSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId);
db::Sql TwoColumnSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId);
// The quick forms (same rows; the 2-column list in account order).
db::Sql SixColumnQuickSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId,
                          BalanceSource source);
db::Sql TwoColumnQuickSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId,
                          BalanceSource source);
// The quick forms read from the per-account sums of one pass, for a run that shows both
// lists: KeepTrialSums reads the sums of the period (from the day totals or the lines, as the
// quick forms do) into a temporary table of the connection, replacing what an earlier run
// kept there; the two lists then read it, so that they agree with each other whatever is
// written in between. The same rows, fields and values as the quick forms.
db::Status KeepTrialSums(db::Connection& connection, const TrialPeriod& period, int companyId, int fyId,
                         BalanceSource source);
db::Sql SixColumnKeptSql(const TrialFilter& filter);
db::Sql TwoColumnKeptSql(const TrialFilter& filter);

// The quick form's figures of every account of the chart, before any filter: the derived
// table Q with AccCode, AccName, ODebits, OCredits, ODiff, OBalance, OStatus, CDebits,
// CCredits, Debits, Credits, CDiff, CBalance, CStatus and `columns`, over `accounts` (the chart,
// or the chart joined to what `columns` reads). When `within` is given (a condition on the
// chart's AccLevel3 alone), only the lines of the accounts it holds are summed: the others' sums
// are 0, as if they had no line.
db::Sql SixColumnAccountsSql(const TrialPeriod& period, int companyId, int fyId, BalanceSource source,
                             const QString& columns = QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID"),
                             const QString& accounts = QStringLiteral("AccLevel3"), const db::Sql& within = {});

// The print recordsets: grouped (All, MainType, SubType) as a SHAPE command of main types,
// their sub types (chapter level2) and their accounts (chapter level3); Range as a flat list.
db::Sql GroupedPrintSql(const TrialFilter& filter, const TrialPeriod& period, bool sixColumns, int companyId,
                        int fyId);
db::Sql RangePrintSql(const TrialFilter& filter, const TrialPeriod& period, bool sixColumns, int companyId, int fyId);

struct SixColumnTotals {
    double openDiff = 0;
    double debits = 0;
    double credits = 0;
    double closeDiff = 0;
};
struct TwoColumnTotals {
    double debits = 0;
    double credits = 0;
};
SixColumnTotals SumSixColumn(const db::Recordset& rows);
TwoColumnTotals SumTwoColumn(const db::Recordset& rows);

// The total boxes' format "0.00; (0.00)".
QString TrialAmountText(double amount);
// OpenBalance / CloseBalance: the total formatted, then "  Debit " for 0 or more, else its
// absolute value formatted, then " Credit ".
QString TrialBalanceText(double total);

} // namespace reports
