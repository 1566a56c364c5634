#pragma once
// The print command of the batch printing of stock ledgers (PrintBins): one parent row per
// item of the choice outside the category 'Service', in ItemCode order, items without lines
// included, with the child rows `ChildCmd` of its lines.
//
// Parent: ItemCode, ItemName, InvName (code, three blanks, name); OpBalance, the quantity in
// less out of the item's counted lines dated before the first day at every location (whether
// or not a period is printed; 0 without such lines); ClBalance, the stored balance of the
// item's last counted line in the printed range (by date, then FlowId), or OpBalance when the
// item has no counted line there or that line holds no stored balance.
// Child (ChildCmd, related on ItemCode): the counted lines in the printed range that have a
// TranType row for their document type and a StockLocation row for their location, by date
// and FlowId: TranNo, TranType, TranDate, TranRefShort, Text1, ItemCode, StockIn, StockOut,
// Unit, Rate, GrossAmt, DiscRate, DiscAmt, ItemValue, the stored Balance, LocationName and FlowId. A
// line without those rows is not printed but counts in the opening and closing quantities.
// When the stored balances are not those of the lines as they stand, the print opens the
// command with the walk of the chosen items' lines made in the same snapshot (StoredBalances.h):
// its quantities stand in the lines' Balance, those that print and those that do not, in place
// of the stored ones, and ClBalance follows from them.
// The printed range is the period when one is given, the whole year otherwise. Counted lines
// are those of posted, not cancelled documents of the company and year that count stock
// (InvLedger No); a Null quantity counts 0. Every value is bound; the category and sub
// category are compared with like, as their codes stand; a range compares codes as text.

#include "reports/rules/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <optional>

namespace reports {

class StaleBalances;

struct BinChoice {
    enum class Items { All, Category, SubCategory, Range };
    Items items = Items::All;
    QString category;     // CatID
    QString subCategory;  // SubCatID
    QString codeFrom;     // both ends included
    QString codeTo;
};

// The command; its ClBalance holds OpBalance until CloseMultiBins.
db::Sql MultiBinsSql(const BinChoice& choice, const QDate& openingBefore, const std::optional<TrialPeriod>& printed,
                     int companyId, int fyId);
// The child rows: the chosen items' printed lines in the range, by date and FlowId. When not
// every item prints, the lines are read through the items' index, so a few items read only
// their own lines, however long the year.
db::Sql MultiBinLinesSql(const BinChoice& choice, const std::optional<TrialPeriod>& printed, int companyId, int fyId);
// The chosen items as a condition on the stock lines' item, joined to a Where of the lines (the
// walk's: RunningBalanceInstance::lines); empty when every item prints.
db::Sql MultiBinChosenLines(const BinChoice& choice);
// The chosen items' counted lines in the range that do not print (no TranType or
// StockLocation row), in walking order: ItemCode, TranDate, FlowId, Balance.
db::Sql UnprintedBinLinesSql(const BinChoice& choice, const std::optional<TrialPeriod>& printed, int companyId,
                             int fyId);
// ClBalance of every parent row from the item's last counted line in the range, the later of
// its chapter's last line and its last line that does not print, when that line holds a stored
// quantity.
void CloseMultiBins(db::Recordset& bins, const db::Recordset& unprinted);
// Opens the command on a connection and closes the bin cards; the lines that do not print are
// read only when the items' per-day totals count more lines in the range than their chapters
// hold, or when a whole year is printed that has a document without a date. With `stale` (the
// stored quantities are not those of the lines in the snapshot the command is read in), the
// lines' running quantities stand in their Balance in place of the stored ones before the
// closing: worked out from each item's chapter, from its opening when a period prints, when the
// chapters hold every counted line in the range (and, for a period, no document of the year is
// without a date), else from the walk of the chosen items' lines (StaleBalances), put in by
// each line's FlowId, the lines that do not print too.
db::Status OpenMultiBins(db::Connection& connection, const BinChoice& choice, const QDate& openingBefore,
                         const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out,
                         StaleBalances* stale = nullptr);

} // namespace reports
