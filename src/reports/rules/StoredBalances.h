#pragma once
// Stored running balances: a balance column of the lines that a batch print reads back, so
// that a print query can show the running balance of each line.
//
// The pass reads the instance's lines in their walking order, walks them once (a plain
// function over key, in and out) and writes back, in one transaction, every balance that the
// line does not hold already: a failure writes nothing and leaves the values of the last pass. The value restarts at 0 at each new
// key, adds what the line brings in and takes away what it takes out, and is kept to 4
// decimals, so a key whose lines come back to nothing stores 0 ("Debit" where the side is kept).
//
//   instance        table and columns written           lines walked, in order
//   PrintLedgers    SubTransactions.Balance, Status     the lines with a debit or a credit that
//                   (the balance without its sign and   is not 0 of the posted, not cancelled
//                   its side)                           documents of the company and year, by
//                                                       AccCode, TranDate, Serial
//   PrintBins       StockFlow.Balance (the running      the stock lines of the posted, not
//                   quantity with its sign)             cancelled documents of the company and
//                                                       year that count stock (InvLedger No),
//                                                       every location, by ItemCode, TranDate,
//                                                       FlowId
// A line that is not walked (debit and credit both 0 or empty; a stock line of a document
// that does not count) keeps what it held.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QList>
#include <QString>

#include <vector>

namespace reports {

// One line of the walk.
struct RunningRow {
    db::Value key;   // the running value restarts where the key changes
    double in = 0;   // added (a debit, a quantity in)
    double out = 0;  // taken away (a credit, a quantity out)
};

// The running value after each row (signed), in the rows' order.
std::vector<double> WalkRunningBalances(const std::vector<RunningRow>& rows);

// One row of the instance table.
struct RunningBalanceInstance {
    QString window;         // the window whose opening runs the pass
    // The lines walked for a company and year, in walking order, with the fields `LineId`,
    // `LineKey`, `LineIn` and `LineOut` (Null counts 0), and what the line holds: `LineBalance`
    // (and `LineSide` where the side is kept).
    db::Sql (*lines)(int companyId, int fyId) = nullptr;
    QString table;          // where the balances are written, by `idColumn`
    QString idColumn;
    QString balanceColumn;
    QString sideColumn;     // "Debit" / "Credit" with the value without sign; empty: the value with its sign
    QString changesTable;   // the change counts of the lines, per company and year (db/schema.sql)
};

const QList<RunningBalanceInstance>& RunningBalanceInstances();
// The row of a window; a row without lines when the table has none.
RunningBalanceInstance RunningBalanceFor(const QString& window);

// The ledger lines the batch printing of ledgers walks (the first row of the table).
db::Sql LedgerRunningLinesSql(int companyId, int fyId);

// The stock lines the batch printing of stock ledgers walks (the second row of the table).
db::Sql StockRunningLinesSql(int companyId, int fyId);

// Runs the pass of an instance for a company and year on a connection: reads, walks, and
// writes every walked line whose balance changed in one transaction. *written: the lines written.
// The pass is not made again while the lines' change count of the company and year (read before
// it) is the one its last pass was made on (`BalanceRuns`): the lines then hold what it would
// write. A file without the counts (not yet repaired) walks every time.
db::Status PersistRunningBalance(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                                 int fyId, int* written = nullptr);

} // namespace reports
