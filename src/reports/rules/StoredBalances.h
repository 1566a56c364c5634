#pragma once
// Stored running balances: a balance column of the lines that a batch print reads back, so
// that a print query can show the running balance of each line.
//
// The pass reads the instance's lines in their walking order, walks them once (a plain
// function over key, in and out) and writes back every balance that the line does not hold
// already. The value restarts at 0 at each new key, adds what the line brings in and takes
// away what it takes out, and is kept to 4 decimals, so a key whose lines come back to nothing
// stores 0 ("Debit" where the side is kept).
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
//
// Another program may save on the same file, or run a pass of its own, while a pass runs, and
// a save must never wait long for a pass: the pass reads in one snapshot of the file and
// writes in parts, each a short transaction of its own.
//   - The lines' change count of the company and year (db/schema.sql, `LedgerLineChanges`,
//     `StockLineChanges`), the instance's row of `BalanceRuns` and the lines are read together
//     (db::ReadTogether). When the row holds that count, the lines hold what the pass would
//     write: it writes nothing.
//   - The balances to write go in the order of the lines' own keys (`idColumn`), so that a
//     part's lines stand on few pages, in parts of up to `PassPace::partRows` lines that end
//     once they have written for `PassPace::partTime`, with a short pause after each, in which
//     a save of another program waiting for the file goes first.
//   - Each part first reads the row of `BalanceRuns` again and writes only when it holds what
//     this pass read or wrote there last: then no other pass has written since this one read
//     its lines, and each line holds what the read said or what this pass wrote. A part leaves
//     in the row a mark of its own, a number below 0 drawn at random; the last part leaves the
//     count the lines were read at. So the row holds a count only once one pass has written the
//     whole of its walk, and it holds the count of the lines as they stand (the balances are
//     current) only while that walk is theirs: a save since the read moved the count, and the
//     next pass walks again.
//   - A part that finds another pass's mark writes nothing: the pass has lost to that pass,
//     which wrote after this one read its lines. It waits while the other goes on writing (its
//     mark moves) until the row holds a count (the other has ended) or the mark has stayed
//     for `PassPace::othersQuiet` (the other has stopped). When the row then holds the count
//     this pass read its lines at or a later one, the balances are the whole of a walk as
//     recent as its own and it is done without walking again (current when no save came
//     since); otherwise it reads and walks again. So a pass walks again only after another
//     pass has written, and none is refused while others go on: with several programs
//     passing beside saves, each ends once one of them has written a walk as recent as its
//     read.
//   - A mark that stays says that a pass was broken off between two parts (its program ended, a
//     part failed): the balances are partly of its walk and partly of an earlier one, and the
//     next pass writes what differs. A part that fails writes nothing of its own.
//   - A print reads them through ReadWholeBalances: in the one snapshot it prints from, the row
//     must hold the lines' count, i.e. the balances are those of a walk of the lines as they
//     stand. When it does not (a document saved since the last pass, by this program or
//     another; a pass broken off or still writing), the pass runs first and the print reads
//     again, so that every balance it prints, and the closing balance it takes from the last
//     line, is the one a walk of the printed lines gives. Saves that keep moving the lines
//     past a few passes in a row end the print with a failure rather than stale figures.
// The passes' own writes of the balances and of `BalanceRuns` are not counted as changes of the
// lines. A file without the counts (not yet repaired) walks every time and keeps no row.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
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

// Where a pass stands when its step is called: another handle may commit at each of them.
enum class PassStep {
    Reading,  // in the read: the count and the row of BalanceRuns read, the lines not yet
    Walked,   // the read over and walked, no part written since
    Written,  // a part written (the part's number, from 1)
};

// How a pass writes its parts. The defaults are the program's; tests make parts of a few rows
// and call `step` between the steps.
struct PassPace {
    int partRows = 50000;                            // the balances a part writes at the most
    std::chrono::milliseconds partTime{100};         // and how long it writes before it ends
    std::chrono::milliseconds pause{5};              // the wait after each part but the last
    std::chrono::milliseconds othersQuiet{1000};     // another pass's mark that stays this long: it has stopped
    // Called at each step with the number of the part written last (0 before the first); false
    // breaks the pass off there, as a program ending, with a failure.
    std::function<bool(PassStep, int part)> step;
};

// Runs the pass of an instance for a company and year on a connection (above): reads, walks,
// and writes every walked line whose balance changed, in parts. *written: the lines written.
db::Status PersistRunningBalance(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                                 int fyId, int* written = nullptr, const PassPace& pace = {});

// Runs `read` (the print's reads) in one snapshot of the file in which the stored balances of
// the instance are those of a walk of the lines as they stand (the row of BalanceRuns holds
// the lines' count): when they are not, `passing` is called (the window shows that the
// balances are being stored) and the pass runs (at `pace`), then the snapshot is taken again.
// A file without the counts reads at once.
db::Status ReadWholeBalances(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                             int fyId, const std::function<db::Status()>& read,
                             const std::function<void()>& passing = {}, const PassPace& pace = {});

} // namespace reports
