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
//   - A print reads them through ReadWholeBalances, in the one snapshot it prints from: when the
//     row holds the lines' count there, the balances are those of a walk of the lines as they
//     stand and the print reads them as stored. When it does not (a document saved since the
//     last pass, by this program or another; a pass broken off or still writing), the print
//     works out the running values of the lines it prints in that same snapshot, reading only,
//     as the pass walks them, and prints those values in place of the stored ones, the closing
//     balance taken from them too: from the lines it read (WalkChaptersFrom), when they hold every
//     walked line of their key after its opening, else from a walk of the year's lines of the
//     keys it prints (StaleBalances, WalkedBalances). Either way every balance it prints is the
//     one a walk of the printed lines gives, however often another program saves, and the print
//     writes nothing: storing the balances stays the pass's, which the window runs afterwards,
//     apart from the print, when the print found them stale.
// The passes' own writes of the balances and of `BalanceRuns` are not counted as changes of the
// lines. A file without the counts (not yet repaired) walks every time and keeps no row.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
    // (and `LineSide` where the side is kept). `chosen`: a condition on the lines' key, joined
    // to their Where (" And ((SubTransactions.AccCode) In (...))"), so that only those keys' lines
    // are read, through the key's index; empty: every line.
    db::Sql (*lines)(int companyId, int fyId, const db::Sql& chosen) = nullptr;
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
db::Sql LedgerRunningLinesSql(int companyId, int fyId, const db::Sql& chosen = {});

// The stock lines the batch printing of stock ledgers walks (the second row of the table).
db::Sql StockRunningLinesSql(int companyId, int fyId, const db::Sql& chosen = {});

// Where a pass (or a print's walk) stands when its step is called: another handle may commit
// at each of them.
enum class PassStep {
    Reading,  // in the read: the count and the row of BalanceRuns read, the lines not yet
    Walked,   // the read over and walked, no part written since
    Written,  // a part written (the part's number, from 1)
    Waiting,  // waiting while another pass writes its parts (at each look at its mark)
};

// How a pass writes its parts. The defaults are the program's; tests make parts of a few rows
// and call `step` between the steps.
struct PassPace {
    int partRows = 50000;                            // the balances a part writes at the most
    std::chrono::milliseconds partTime{50};          // and how long it writes before it ends
    std::chrono::milliseconds pause{5};              // the wait after each part but the last
    std::chrono::milliseconds othersQuiet{1000};     // another pass's mark that stays this long: it has stopped
    // Called at each step with the number of the part written last (0 before the first, and
    // while waiting); false breaks the pass off there, as a program ending, with a failure.
    std::function<bool(PassStep, int part)> step;
};

// Runs the pass of an instance for a company and year on a connection (above): reads, walks,
// and writes every walked line whose balance changed, in parts. *written: the lines written.
db::Status PersistRunningBalance(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                                 int fyId, int* written = nullptr, const PassPace& pace = {});

// The running values a walk of some keys' lines gave, by line (the instance's `idColumn`):
// 16 bytes a line, sorted by line.
class WalkedBalances {
public:
    // The running value after the line, with its sign; none for a line the walk did not take.
    std::optional<double> valueOf(std::int64_t line) const;
    std::size_t size() const { return lines_.size(); }
    // Puts the walked values of the rows' lines (found by the field named as `idColumn`) into
    // their balance field (and side field), as the pass would store them; a row of a line the
    // walk did not take keeps what it holds. The values stand as read (nothing pending).
    db::Status putInto(db::Recordset& rows, const RunningBalanceInstance& instance) const;
    // The same into the rows of the chapter field `chapter` of every parent row (a SHAPE
    // command's lines); the parents' current row is the first again afterwards.
    db::Status putIntoChapters(db::Recordset& parents, const QString& chapter,
                               const RunningBalanceInstance& instance) const;

private:
    struct Line {
        std::int64_t id;
        double value;
    };
    std::vector<Line> lines_;
    friend db::Status WalkRunningLines(db::Connection&, const RunningBalanceInstance&, int, int, const db::Sql&,
                                       WalkedBalances*, const PassPace&);
};

// Walks the instance's lines of the company and year that `chosen` keeps (see `lines`) as the
// pass walks them, in the caller's snapshot (inside its db::ReadTogether), writing nothing.
// The pace's step is called once, at Reading, before the lines are read; false breaks the walk
// off there with a failure.
db::Status WalkRunningLines(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                            int fyId, const db::Sql& chosen, WalkedBalances* out, const PassPace& pace = {});

// The running values a print puts in place of the stored ones when those are not the lines'
// (ReadWholeBalances), in the print's own snapshot. The walk of the chosen keys' lines is made the
// first time it is asked for, so that a print that can work the running values out from the lines
// it read itself (WalkChaptersFrom) reads the lines only once.
class StaleBalances {
public:
    StaleBalances(db::Connection& connection, RunningBalanceInstance instance, int companyId, int fyId,
                  db::Sql chosen, PassPace pace = {});
    const RunningBalanceInstance& instance() const { return instance_; }
    // The walk of the lines that `chosen` keeps (WalkRunningLines, at the pace), made on the first
    // call; *out stays valid while this object lives.
    db::Status walked(const WalkedBalances** out);

private:
    db::Connection& connection_;
    RunningBalanceInstance instance_;
    int companyId_;
    int fyId_;
    db::Sql chosen_;
    PassPace pace_;
    std::optional<WalkedBalances> walked_;
};

// Puts into the rows of the chapter field `chapter` of every parent row (a SHAPE command's lines,
// each chapter one key's walked lines in walking order, all of them from the first after the
// opening) the running values the pass's walk gives them, from the running value `start(parent
// row)` that the key's lines before them come to: `in` and `out` name what each line adds and
// takes away (Null counts 0), the balance (and side) fields are the instance's. The values stand
// as read; the parents' current row is the first again afterwards.
db::Status WalkChaptersFrom(db::Recordset& parents, const QString& chapter,
                            const std::function<double(int parent)>& start, const QString& in, const QString& out,
                            const RunningBalanceInstance& instance);

// Whether a print's chapters walk on from the opening it sums before `openingBefore`: when the
// whole year prints (`firstPrinted` none: from nothing), or a period from that very day in a
// year without documents without a date (their lines are walked first, and summed in no opening).
db::Status OpeningStartsTheWalk(db::Connection& connection, const QDate& openingBefore,
                                const std::optional<QDate>& firstPrinted, int companyId, int fyId, bool* starts);

// Runs `read` (the print's reads) in one snapshot of the file (db::ReadTogether): with no
// StaleBalances when the stored balances of the instance are those of a walk of the lines as they
// stand there (the row of BalanceRuns holds the lines' count), else with the running values of the
// lines that `chosen` keeps in that snapshot (walked at `pace` when the print asks for them), which
// the print puts in place of the stored ones. *stale: whether they were not. Nothing is written;
// a file without the counts reads the stored balances at once.
db::Status ReadWholeBalances(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                             int fyId, const db::Sql& chosen, const std::function<db::Status(StaleBalances*)>& read,
                             bool* stale = nullptr, const PassPace& pace = {});

} // namespace reports
