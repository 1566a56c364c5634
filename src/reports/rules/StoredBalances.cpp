#include "reports/rules/StoredBalances.h"

#include "app/ItemCosting.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace reports {

namespace {

// The running value after a line: restarts at 0 at a new key, kept to 4 decimals.
double runOn(double running, bool newKey, double in, double out)
{
    return db::money::Round(in + (newKey ? 0 : running) - out);
}

// The walk over a reader of an instance's lines, in walking order: the running value after
// each line it steps to, restarting where the key, as SQLite holds it, changes. The pass and a
// print's walk both take this step.
class LineWalk {
public:
    explicit LineWalk(const db::RowReader& lines)
        : key_(lines.FieldIndex(QStringLiteral("LineKey"))),
          in_(lines.FieldIndex(QStringLiteral("LineIn"))),
          out_(lines.FieldIndex(QStringLiteral("LineOut")))
    {
    }
    // The running value after the reader's current line.
    double next(const db::RowReader& lines)
    {
        const Storage kind = lines.StorageAt(key_);
        bool newKey = kind != lastKind_;
        if (kind == Storage::Text) {
            const std::string_view text = lines.TextAt(key_);
            newKey = newKey || text != lastText_;
            if (newKey)
                lastText_.assign(text);
        } else if (kind != Storage::Null) {
            newKey = newKey || lines.NumberAt(key_) != lastNumber_;
            lastNumber_ = lines.NumberAt(key_);
        }
        lastKind_ = kind;
        running_ = runOn(running_, newKey, lines.NumberAt(in_), lines.NumberAt(out_));
        return running_;
    }

private:
    using Storage = db::RowReader::Storage;
    int key_;
    int in_;
    int out_;
    double running_ = 0;
    // The last line's key as stored: its kind, a number or a text.
    std::optional<Storage> lastKind_;
    double lastNumber_ = 0;
    std::string lastText_;
};

} // namespace

std::vector<double> WalkRunningBalances(const std::vector<RunningRow>& rows)
{
    std::vector<double> balances;
    balances.reserve(rows.size());
    double running = 0;
    const db::Value* previous = nullptr;
    for (const RunningRow& r : rows) {
        running = runOn(running, !previous || !(r.key == *previous), r.in, r.out);
        previous = &r.key;
        balances.push_back(running);
    }
    return balances;
}

db::Sql LedgerRunningLinesSql(int companyId, int fyId, const db::Sql& chosen)
{
    // Some accounts: their lines through the accounts' index ("+" keeps the documents' year and
    // company off theirs); all of them: the year's documents.
    const bool some = !chosen.isEmpty();
    db::Sql sql("SELECT SubTransactions.Serial AS LineId, SubTransactions.AccCode AS LineKey, "
                "SubTransactions.Debit AS LineIn, SubTransactions.Credit AS LineOut, SubTransactions.Balance AS "
                "LineBalance, SubTransactions.Status AS LineSide FROM Transactions INNER JOIN "
                "SubTransactions ON Transactions.TranNo = SubTransactions.TranNo Where ");
    sql += db::Sql(some ? "((((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND ((+Transactions.FYID) "
                          "=?) AND ((+Transactions.CompanyID) =?) And "
                        : "((((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND ((Transactions.FYID) "
                          "=?) AND ((Transactions.CompanyID) =?) And ",
                   {fyId, companyId});
    sql += "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))";
    sql += chosen;
    sql += " ORDER BY SubTransactions.AccCode, Transactions.TranDate, SubTransactions.Serial";
    return sql;
}

db::Sql StockRunningLinesSql(int companyId, int fyId, const db::Sql& chosen)
{
    // As the ledger lines: some items through the items' index.
    const bool some = !chosen.isEmpty();
    db::Sql sql("SELECT StockFlow.FlowId AS LineId, StockFlow.ItemCode AS LineKey, StockFlow.StockIn AS LineIn, "
                "StockFlow.StockOut AS LineOut, StockFlow.Balance AS LineBalance FROM Transactions INNER JOIN "
                "StockFlow ON Transactions.TranNo = StockFlow.TranNo Where ");
    sql += db::Sql(some ? "(((+Transactions.FYID) = ?) And ((+Transactions.CompanyID) = ?) And "
                        : "(((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And ",
                   {fyId, companyId});
    sql += "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.InvLedger) = No))";
    sql += chosen;
    sql += " ORDER BY StockFlow.ItemCode, Transactions.TranDate, StockFlow.FlowId";
    return sql;
}

const QList<RunningBalanceInstance>& RunningBalanceInstances()
{
    static const QList<RunningBalanceInstance> table{
        {QStringLiteral("PrintLedgers"), &LedgerRunningLinesSql, QStringLiteral("SubTransactions"),
         QStringLiteral("Serial"), QStringLiteral("Balance"), QStringLiteral("Status"),
         QStringLiteral("LedgerLineChanges")},
        {QStringLiteral("PrintBins"), &StockRunningLinesSql, QStringLiteral("StockFlow"), QStringLiteral("FlowId"),
         QStringLiteral("Balance"), QString(), QStringLiteral("StockLineChanges")},
    };
    return table;
}

RunningBalanceInstance RunningBalanceFor(const QString& window)
{
    return InstanceNamed(RunningBalanceInstances(), &RunningBalanceInstance::window, window);
}

namespace {

// A balance a line is to hold: its line's key and its running value (signed).
struct DueBalance {
    std::int64_t line = 0;
    double value = 0;
};

// What a read of the lines found.
struct Walk {
    long long changes = 0;          // the lines' change count the lines were read at
    std::optional<long long> mark;  // the instance's row of BalanceRuns as it was read
    bool done = false;              // the balances are those of a walk as recent as this one: nothing to write
    std::vector<DueBalance> due;    // the balances the lines do not hold, by line key
};

db::Sql markSql(const RunningBalanceInstance& instance, int companyId, int fyId)
{
    return db::Sql("SELECT Changes FROM BalanceRuns WHERE Lines = ? AND CompanyID = ? AND FYID = ?",
                   {instance.table, companyId, fyId});
}

db::Status readMark(db::Connection& connection, const RunningBalanceInstance& instance, int companyId, int fyId,
                    std::optional<long long>* mark)
{
    std::optional<db::Value> v;
    const db::Status s = db::ReadFirstValue(markSql(instance, companyId, fyId), connection, &v);
    *mark = v ? std::optional<long long>(v->toLongLong()) : std::nullopt;
    return s;
}

// The lines' change count of the company and year (0 before the first change) and the
// instance's row of BalanceRuns, read in the caller's snapshot.
db::Status readCountAndMark(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                            int fyId, long long* changes, std::optional<long long>* mark)
{
    std::optional<db::Value> now;
    db::Status s = db::ReadFirstValue(
        db::Sql(QStringLiteral("SELECT Changes FROM %1 WHERE CompanyID = ? AND FYID = ?").arg(instance.changesTable),
                {companyId, fyId}),
        connection, &now);
    if (s)
        s = readMark(connection, instance, companyId, fyId, mark);
    *changes = now ? now->toLongLong() : 0;
    return s;
}

bool stepOn(const PassPace& pace, PassStep step, int part)
{
    return !pace.step || pace.step(step, part);
}

db::Status brokenOff()
{
    return db::Status::Fail(db::ErrorCode::Transaction, QStringLiteral("The running balances were left part written."));
}

// Reads the count, the row and the lines in one snapshot and walks the lines. `lost`: the count
// at which this pass's last walk read the lines, when another pass wrote before its parts; a
// row that holds that count or a later one holds the whole of a walk as recent as that one.
db::Status readAndWalk(db::Connection& connection, const RunningBalanceInstance& instance, int companyId, int fyId,
                       bool counted, std::optional<long long> lost, const PassPace& pace, Walk* walk)
{
    *walk = Walk();
    const db::ReadTogether together(connection.database());
    if (!together.status())
        return together.status();
    if (counted) {
        if (db::Status s = readCountAndMark(connection, instance, companyId, fyId, &walk->changes, &walk->mark); !s)
            return s;
        // Counts only grow and a mark is below 0: a row at or above `lost` holds a count.
        walk->done = walk->mark == walk->changes || (lost && walk->mark && *walk->mark >= *lost);
        if (walk->done)
            return db::Status();
    }
    if (!stepOn(pace, PassStep::Reading, 0))
        return brokenOff();
    db::RowReader lines;
    if (db::Status s = lines.TryOpen(instance.lines(companyId, fyId, {}), connection); !s)
        return s;
    const int id = lines.FieldIndex(QStringLiteral("LineId"));
    const int held = lines.FieldIndex(QStringLiteral("LineBalance"));
    const bool withSide = !instance.sideColumn.isEmpty();
    const int heldSide = withSide ? lines.FieldIndex(QStringLiteral("LineSide")) : -1;
    using Storage = db::RowReader::Storage;
    LineWalk walking(lines);
    while (lines.Next()) {
        const double running = walking.next(lines);
        // A line that holds its balance (and side) already is not written again: a second pass
        // over a year that did not change writes nothing.
        const auto sideHeld = [&] {
            const std::string_view side = lines.TextAt(heldSide);
            return BalanceSide(running) == QLatin1String(side.data(), static_cast<qsizetype>(side.size()));
        };
        const bool holds = lines.StorageAt(held) != Storage::Null &&
                           lines.NumberAt(held) == (withSide ? std::fabs(running) : running) &&
                           (!withSide || sideHeld());
        if (!holds)
            walk->due.push_back({static_cast<std::int64_t>(lines.NumberAt(id)), running});
    }
    if (!lines.status())
        return lines.status();
    // Written in the order of the lines' keys, a part's lines stand on few pages of the table.
    std::sort(walk->due.begin(), walk->due.end(),
              [](const DueBalance& a, const DueBalance& b) { return a.line < b.line; });
    return db::Status();
}

// Waits while another pass goes on writing its parts: until its mark has stayed for the pace's
// quiet time, or the row holds a count (that pass has ended).
db::Status waitForOtherPass(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                            int fyId, const PassPace& pace)
{
    std::optional<long long> last;
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        if (!stepOn(pace, PassStep::Waiting, 0))
            return brokenOff();
        std::optional<long long> mark;
        if (db::Status s = readMark(connection, instance, companyId, fyId, &mark); !s)
            return s;
        if (!mark || *mark >= 0)
            return db::Status();
        const auto now = std::chrono::steady_clock::now();
        if (mark != last) {
            last = mark;
            since = now;
        } else if (now - since >= pace.othersQuiet) {
            return db::Status();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The mark a part leaves in the row of BalanceRuns while its pass goes on: a number below 0,
// drawn at random from 2^62 of them, so that no other part, of this program or another, leaves
// the same.
long long partMark()
{
    return -1 - static_cast<long long>(QRandomGenerator::global()->generate64() >> 2);
}

} // namespace

db::Status PersistRunningBalance(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                                 int fyId, int* written, const PassPace& pace)
{
    if (written)
        *written = 0;
    if (!instance.lines)
        return db::Status();
    bool counted = false;
    if (db::Status s = app::KeepsChangeCounts(connection, &counted); !s)
        return s;
    const bool withSide = !instance.sideColumn.isEmpty();
    const QString update = withSide ? QStringLiteral("UPDATE %1 SET %2 = ?1, %3 = ?2 WHERE %4 = ?3")
                                          .arg(instance.table, instance.balanceColumn, instance.sideColumn,
                                               instance.idColumn)
                                    : QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2")
                                          .arg(instance.table, instance.balanceColumn, instance.idColumn);
    const QString keepMark =
        QStringLiteral("INSERT INTO BalanceRuns (Lines, CompanyID, FYID, Changes) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT (Lines, CompanyID, FYID) DO UPDATE SET Changes = excluded.Changes");
    const std::shared_ptr<db::Database>& database = connection.database();
    // A walk made again follows another pass's parts, written after this pass read the lines:
    // this pass waits until that pass has ended (or stopped) and walks again only when the row
    // then holds no walk as recent as its own, so that it is never refused while other passes
    // go on.
    std::optional<long long> lost;
    for (;;) {
        Walk walk;
        if (db::Status s = readAndWalk(connection, instance, companyId, fyId, counted, lost, pace, &walk);
            !s || walk.done)
            return s;
        if (!stepOn(pace, PassStep::Walked, 0))
            return brokenOff();
        if (!counted && walk.due.empty())
            return db::Status();
        std::optional<long long> seen = walk.mark;
        bool otherPass = false;
        size_t next = 0;
        for (int part = 1; !otherPass; ++part) {
            size_t end = next;
            long long mark = 0;
            const db::Status s = db::RunAtomic(
                [&]() -> db::Status {
                    if (counted) {
                        std::optional<long long> now;
                        if (db::Status r = readMark(connection, instance, companyId, fyId, &now); !r)
                            return r;
                        if (now != seen) {
                            otherPass = true;  // its lines may hold what this walk did not read
                            return db::Status();
                        }
                    }
                    const auto until = std::chrono::steady_clock::now() + pace.partTime;
                    const size_t most = std::min(walk.due.size(), next + static_cast<size_t>(pace.partRows));
                    while (end < most) {
                        const DueBalance& b = walk.due[end++];
                        const db::Status w =
                            withSide ? database->TryExecuteNative(update, {std::fabs(b.value), BalanceSide(b.value),
                                                                           static_cast<qint64>(b.line)})
                                     : database->TryExecuteNative(update, {b.value, static_cast<qint64>(b.line)});
                        if (!w)
                            return w;
                        if ((end - next) % 32 == 0 && std::chrono::steady_clock::now() >= until)
                            break;
                    }
                    if (!counted)
                        return db::Status();
                    // The last part marks the balances with the count they were walked at; the
                    // others with a mark of their own.
                    mark = end == walk.due.size() ? walk.changes : partMark();
                    return database->TryExecuteNative(keepMark, {instance.table, companyId, fyId, mark});
                },
                database);
            if (!s)
                return s;
            if (otherPass)
                break;
            if (written)
                *written += static_cast<int>(end - next);
            next = end;
            seen = mark;
            if (!stepOn(pace, PassStep::Written, part))
                return brokenOff();
            if (next == walk.due.size())
                return db::Status();
            std::this_thread::sleep_for(pace.pause);
        }
        lost = walk.changes;
        if (db::Status s = waitForOtherPass(connection, instance, companyId, fyId, pace); !s)
            return s;
    }
}

std::optional<double> WalkedBalances::valueOf(std::int64_t line) const
{
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), line,
                                     [](const Line& l, std::int64_t id) { return l.id < id; });
    if (at == lines_.end() || at->id != line)
        return std::nullopt;
    return at->value;
}

namespace {

// Puts `value(row)` (the running value after the row's line, with its sign) into the rows' balance
// field (and side field) as the pass would store it; a row whose value is none keeps what it holds.
// The values stand as read.
db::Status putRunning(db::Recordset& rows, const RunningBalanceInstance& instance,
                      const std::function<std::optional<double>(int row)>& value)
{
    const int balance = rows.FieldIndex(instance.balanceColumn);
    const bool withSide = !instance.sideColumn.isEmpty();
    const int side = withSide ? rows.FieldIndex(instance.sideColumn) : -1;
    if (balance < 0 || (withSide && side < 0))
        return db::Status::Fail(db::ErrorCode::NoSuchField,
                                QStringLiteral("The rows carry no %1.").arg(instance.balanceColumn));
    const int n = rows.RecordCount();
    std::vector<db::Value> balances, sides;
    balances.reserve(static_cast<size_t>(n));
    if (withSide)
        sides.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
        const std::optional<double> v = value(r);
        balances.push_back(!v ? rows.ValueAt(r, balance) : db::Value(withSide ? std::fabs(*v) : *v));
        if (withSide)
            sides.push_back(!v ? rows.ValueAt(r, side) : db::Value(BalanceSide(*v)));
    }
    db::Status s = rows.TrySetComputedColumn(balance, balances);
    if (s && withSide)
        s = rows.TrySetComputedColumn(side, sides);
    return s;
}

// `step` over the rows of the chapter field `chapter` of every parent row that has some; the
// parents' current row is the first again afterwards.
db::Status eachChapter(db::Recordset& parents, const QString& chapter,
                       const std::function<db::Status(int parent, db::Recordset& lines)>& step)
{
    db::Status s;
    for (int i = 0; s && i < parents.RecordCount(); ++i) {
        db::Recordset lines;
        s = parents.TryMoveTo(i);
        if (s)
            s = parents.TryChapter(chapter, &lines);
        if (s && lines.RecordCount() > 0)
            s = step(i, lines);
    }
    if (parents.RecordCount() > 0)
        (void)parents.TryMoveFirst();
    return s;
}

} // namespace

db::Status WalkedBalances::putInto(db::Recordset& rows, const RunningBalanceInstance& instance) const
{
    const int id = rows.FieldIndex(instance.idColumn);
    if (id < 0)
        return db::Status::Fail(db::ErrorCode::NoSuchField, QStringLiteral("The rows carry no %1.").arg(instance.idColumn));
    return putRunning(rows, instance, [&](int r) { return valueOf(rows.ValueAt(r, id).toLongLong()); });
}

db::Status WalkedBalances::putIntoChapters(db::Recordset& parents, const QString& chapter,
                                           const RunningBalanceInstance& instance) const
{
    return eachChapter(parents, chapter, [&](int, db::Recordset& lines) { return putInto(lines, instance); });
}

db::Status WalkRunningLines(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                            int fyId, const db::Sql& chosen, WalkedBalances* out, const PassPace& pace)
{
    out->lines_.clear();
    if (!instance.lines)
        return db::Status();
    if (!stepOn(pace, PassStep::Reading, 0))
        return brokenOff();
    db::RowReader lines;
    if (db::Status s = lines.TryOpen(instance.lines(companyId, fyId, chosen), connection); !s)
        return s;
    const int id = lines.FieldIndex(QStringLiteral("LineId"));
    LineWalk walking(lines);
    while (lines.Next())
        out->lines_.push_back({static_cast<std::int64_t>(lines.NumberAt(id)), walking.next(lines)});
    if (!lines.status()) {
        out->lines_.clear();
        return lines.status();
    }
    std::sort(out->lines_.begin(), out->lines_.end(),
              [](const WalkedBalances::Line& a, const WalkedBalances::Line& b) { return a.id < b.id; });
    return db::Status();
}

StaleBalances::StaleBalances(db::Connection& connection, RunningBalanceInstance instance, int companyId, int fyId,
                             db::Sql chosen, PassPace pace)
    : connection_(connection), instance_(std::move(instance)), companyId_(companyId), fyId_(fyId),
      chosen_(std::move(chosen)), pace_(std::move(pace))
{
}

db::Status StaleBalances::walked(const WalkedBalances** out)
{
    *out = nullptr;
    if (!walked_) {
        WalkedBalances walk;
        if (db::Status s = WalkRunningLines(connection_, instance_, companyId_, fyId_, chosen_, &walk, pace_); !s)
            return s;
        walked_ = std::move(walk);
    }
    *out = &*walked_;
    return db::Status();
}

db::Status WalkChaptersFrom(db::Recordset& parents, const QString& chapter,
                            const std::function<double(int parent)>& start, const QString& in, const QString& out,
                            const RunningBalanceInstance& instance)
{
    return eachChapter(parents, chapter, [&](int parent, db::Recordset& lines) {
        const int inField = lines.FieldIndex(in);
        const int outField = lines.FieldIndex(out);
        if (inField < 0 || outField < 0)
            return db::Status::Fail(db::ErrorCode::NoSuchField, QStringLiteral("The rows carry no %1 and %2.").arg(in, out));
        // The value the key's earlier lines came to, kept to 4 decimals as the walk keeps it.
        double running = db::money::Round(start(parent));
        return putRunning(lines, instance, [&](int r) {
            running = runOn(running, false, lines.ValueAt(r, inField).toDouble(), lines.ValueAt(r, outField).toDouble());
            return std::optional<double>(running);
        });
    });
}

db::Status OpeningStartsTheWalk(db::Connection& connection, const QDate& openingBefore,
                                const std::optional<QDate>& firstPrinted, int companyId, int fyId, bool* starts)
{
    *starts = !firstPrinted;
    if (!firstPrinted || *firstPrinted != openingBefore)
        return db::Status();
    bool undated = false;
    const db::Status s = HasUndatedDocuments(companyId, fyId, connection, &undated);
    *starts = s && !undated;
    return s;
}

db::Status ReadWholeBalances(db::Connection& connection, const RunningBalanceInstance& instance, int companyId,
                             int fyId, const db::Sql& chosen, const std::function<db::Status(StaleBalances*)>& read,
                             bool* stale, const PassPace& pace)
{
    if (stale)
        *stale = false;
    bool counted = false;
    if (db::Status s = app::KeepsChangeCounts(connection, &counted); !s || !counted || !instance.lines)
        return s ? read(nullptr) : s;
    const db::ReadTogether together(connection.database());
    if (!together.status())
        return together.status();
    long long changes = 0;
    std::optional<long long> mark;
    if (db::Status s = readCountAndMark(connection, instance, companyId, fyId, &changes, &mark); !s)
        return s;
    if (mark == changes)
        return read(nullptr);
    // Not those of the lines as they stand (a save since the last pass, a pass broken off or
    // still writing): the print reads the running values of this snapshot's lines instead.
    if (stale)
        *stale = true;
    StaleBalances values(connection, instance, companyId, fyId, chosen, pace);
    return read(&values);
}

} // namespace reports
