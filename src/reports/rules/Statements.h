#pragma once
// The balance sheet and the income statement as plain functions: the stock revaluation, the
// closing-stock rewrite, the balance-sheet scratch rows `TempBS` and the statements' print
// commands.
//
// Statement heads: FS 1 and 2 are the two sides of the balance sheet, 3 and 4 the income
// statement; a main type reaches its head through its nature (AccLevel1.NatureID ->
// FSNature.FSID). A type's diff is its accounts' credits less their debits over the counted
// lines (posted, not cancelled, the session's company and year; 0 without lines). Head 1
// stores debits less credits (-diff), head 2 credits less debits (diff). The profit of the
// period is the credits less the debits of every account whose type belongs to a head of 3 or
// above; it is one more TempBS row (TypeID 9999, nature 30, "Profit / (Loss) For The Period").
//
// Each preparation runs in one transaction: the revaluation of the item costs, the rewrite of
// the closing-stock document and the refill of TempBS are kept or dropped together.

#include "reports/rules/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace reports {

// ---- Balance sheet --------------------------------------------------------------------------

struct TempBSRow {
    int typeId = 0;
    int natureId = 0;
    QString type;
    double balance = 0;
};

inline constexpr int kProfitTypeId = 9999;
inline constexpr int kProfitNatureId = 30;

// The reference forms: the profit, and the balance of every main type of heads 1 and 2
// (Type, NatureID, Diff, BalValue, TypeId), lines up to `upTo` (every line without it).
db::Sql ProfitSql(const std::optional<QDate>& upTo, int companyId, int fyId);
db::Sql BalanceSheetTypesSql(const std::optional<QDate>& upTo, int companyId, int fyId);

// The TempBS rows (the profit row first, then the types in TypeId order), from one grouped
// read (the day totals when the database keeps them).
db::Status BalanceSheetRows(db::Connection& connection, const std::optional<QDate>& upTo, int companyId, int fyId,
                            QList<TempBSRow>* rows);

// Empties TempBS and writes the rows.
db::Status FillTempBS(db::Connection& connection, const QList<TempBSRow>& rows);

// What a balance-sheet run writes before it prints: the item costs revalued up to
// `revaluationBound`, the closing-stock document dated `reportDate` with the stock value on
// that day, TempBS from the lines up to `upTo`. One transaction.
db::Status PrepareBalanceSheet(db::Connection& connection, int companyId, int fyId, const QDate& reportDate,
                               const QDate& revaluationBound, const std::optional<QDate>& upTo);

// BSRptRst: heads 1 and 2, their natures (chapter NatureCmd), their TempBS rows (DetailCmd).
db::Sql BalanceSheetShapeSql();

// ---- Income statement ----------------------------------------------------------------------

// The dates of a statement: the whole year (neither), up to a day (last), or a period.
struct IncomeDates {
    std::optional<QDate> first;
    std::optional<QDate> last;
};

// Revalues the weighted-average costs (ValuationCost2) over the inward lines within the dates
// (no lower bound without `first`), and for a period also the opening costs (ValuationCost1)
// over the inward lines up to and including the first day.
db::Status RevalueForStatement(db::Connection& connection, int companyId, int fyId, const IncomeDates& costDates,
                               const std::optional<QDate>& openingCostsUpTo);

// The closing-stock rewrite of an income statement: the stock value on `lastDay`, less (for a
// period) the opening value before `periodFirst` at the opening costs. *written: the amount.
db::Status IncomeClosingStock(db::Connection& connection, int companyId, int fyId, const QDate& lastDay,
                              const std::optional<QDate>& periodFirst, double* written = nullptr);

// What an income-statement run writes before it prints, in one transaction: the revaluation
// and the closing-stock rewrite above.
db::Status PrepareIncomeStatement(db::Connection& connection, int companyId, int fyId, const IncomeDates& costDates,
                                  const std::optional<QDate>& openingCostsUpTo, const QDate& lastDay,
                                  const std::optional<QDate>& periodFirst, double* written = nullptr);

// PLSRst: heads 3 and 4 (MainHeads), their natures (chapter Heads), the types of each nature
// with their Diff over the dates (chapter ChildCmd). The reference form reads the lines; the
// quick form the per-account sums (day totals when kept).
db::Sql IncomeStatementShapeSql(const IncomeDates& dates, int companyId, int fyId);
db::Sql IncomeStatementQuickShapeSql(const IncomeDates& dates, int companyId, int fyId, BalanceSource source);

} // namespace reports
