#pragma once
// The print command of the batch printing of ledgers (PrintLedgers): one parent row per
// account of the choice, in AccCode order, accounts without lines included, with the child
// rows `ChildCmd` of its lines.
//
// Parent: AccCode, AccountName; OpBalance and OpStatus, the balance without sign and its side
// of the account's counted lines dated before the first day (whether or not a period is
// printed); ClBalance and ClStatus, the stored balance and side of the account's last walked
// line in the printed range (by date, then line order), or the opening values when that line
// holds no stored balance or the account has no such line. Only walked lines (a debit or a
// credit that is not 0) are printed and read for the closing values, so a 0.00 line, which the
// pass leaves as it was, never gives them.
// Child (ChildCmd, related on AccCode): the account's counted lines with a debit or a credit
// that is not 0 in the printed range, by date and line order: TranDate, TranRefShort, AccCode,
// Desc, Debit, Credit, the stored Balance and Status (and Serial, when asked for).
// When the stored balances are not those of the lines as they stand, the print opens the
// command with the running balances of the same snapshot (StoredBalances.h, OpenMultiLedgers):
// they stand in the lines' Balance and Status in place of the stored ones, and the closing
// values follow from them.
// The printed range is the period when one is given, the whole year otherwise. Counted lines
// are those of posted, not cancelled documents of the company and year; every value is bound.

#include "reports/rules/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>

#include <optional>

namespace reports {

class StaleBalances;

// The accounts: all, one main type, one sub type or a code range (both codes included), as
// the trial balance's filter holds them. The opening balances are read from the per-day totals
// when `source` says the file keeps them, of the chosen accounts only. The command's ClBalance and ClStatus hold the opening
// values; CloseMultiLedgers puts in the stored values of each account's last line.
// `lineIds`: the child rows carry their Serial too.
db::Sql MultiLedgersSql(const TrialFilter& accounts, const QDate& openingBefore,
                        const std::optional<TrialPeriod>& printed, int companyId, int fyId,
                        BalanceSource source = BalanceSource::Lines, bool lineIds = false);
// The child rows: the chosen accounts' walked lines in the range, by date and line order. When
// not every account prints, the lines are read through the accounts' index, so a few accounts
// read only their own lines, however long the year.
db::Sql MultiLedgerLinesSql(const TrialFilter& accounts, const std::optional<TrialPeriod>& printed, int companyId,
                            int fyId, bool lineIds = false);
// The chosen accounts as a condition on the lines' account, joined to a Where of the lines (the
// child rows', the walk's: RunningBalanceInstance::lines); empty when every account prints.
db::Sql MultiLedgerChosenLines(const TrialFilter& accounts);
// ClBalance and ClStatus of every parent row from the last line of its chapter ChildCmd (the
// account's last walked line in the printed range), when that line holds a stored balance.
void CloseMultiLedgers(db::Recordset& ledgers);
// Opens the command on a connection and closes the ledgers. With `stale` (the stored balances
// are not those of the lines in the snapshot the command is read in), the lines' running
// balances stand in their Balance and Status in place of the stored ones before the closing:
// worked out from each account's chapter, from its opening when a period prints, when the
// chapters hold every walked line after the opening (every document has its TranType row and,
// for a period, none of the year is without a date), else from the walk of the chosen accounts'
// lines (StaleBalances), put in by each line's Serial.
db::Status OpenMultiLedgers(db::Connection& connection, const TrialFilter& accounts, const QDate& openingBefore,
                            const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out,
                            StaleBalances* stale = nullptr);

} // namespace reports
