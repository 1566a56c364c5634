// The stored running balances of both batch prints with two programs on one file: the pass runs
// on a handle of its own, as the report worker's, in parts of two lines, and at each step where
// another program can commit, that program (the session's handle) saves a document, runs a pass
// of its own, or both; or the pass is broken off there. Every case ends with balances that are
// one walk's, marked current only when that walk is the walk of the lines as they stand. A
// print reads in one snapshot the balances of a walk of the lines as they stand there: the
// stored ones when they are current, else those of its own walk of the chosen lines, whatever
// the other program does meanwhile, and it writes nothing.
#include "ReportRows.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/MultiBins.h"
#include "reports/rules/MultiLedgers.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QMap>

#include <atomic>
#include <cmath>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using reports::PassStep;
using reports::RunningBalanceInstance;

constexpr long long kBesideCash = 10001001;
constexpr long long kBesideSales = 40001001;

// What every walked line holds, and what a walk of the lines as they stand gives it, by line.
struct WalkedLines {
    QMap<long long, QString> held;
    QMap<long long, QString> walk;
};

class StoredBalancesBesideSaves : public reportstest::ReportRulesTest {
protected:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        for (const char* code : {"A", "B"})
            testrows::InsertItem(database(), code, 1.0);
        db::Status s;
        worker_ = db::Database::OpenExisting(database()->path(), &s);
        ASSERT_TRUE(worker_) << s.message().toStdString();
    }
    void TearDown() override
    {
        worker_.reset();
        ReportRulesTest::TearDown();
    }

    // A document as a save writes it, in one transaction: two ledger lines and a stock line.
    void save(int d, double amount, const char* item)
    {
        ASSERT_TRUE(db::RunAtomic(
            [&] {
                const long long t = doc(day(d), {{kBesideCash, amount, {}}, {kBesideSales, {}, amount}});
                testrows::InsertStockLine(database(), static_cast<int>(t), item, amount > 0 ? db::Value(amount) : db::Value(),
                                          amount > 0 ? db::Value() : db::Value(-amount), {});
                return true;
            },
            database()));
    }
    // Six documents whose balances are not yet stored, as after an upgrade.
    void year()
    {
        session().execute(db::Sql("DELETE FROM Transactions"));
        session().execute(db::Sql("DELETE FROM BalanceRuns"));
        for (int d = 1; d <= 6; ++d)
            save(d, d % 3 ? 10.0 * d : -4.0 * d, d % 2 ? "A" : "B");
    }

    static QString text(const RunningBalanceInstance& instance, double balance)
    {
        return instance.sideColumn.isEmpty() ? QString::number(balance)
                                             : QString::number(std::fabs(balance)) + ' ' + reports::BalanceSide(balance);
    }
    static WalkedLines lines(db::Connection& connection, const RunningBalanceInstance& instance)
    {
        db::Recordset rs;
        EXPECT_TRUE(rs.TryOpen(instance.lines(1, 1, {}), connection, db::adOpenStatic, db::adLockReadOnly));
        std::vector<reports::RunningRow> rows;
        for (int r = 0; r < rs.RecordCount(); ++r)
            rows.push_back({rs.ValueAt(r, rs.FieldIndex("LineKey")), rs.ValueAt(r, rs.FieldIndex("LineIn")).toDouble(),
                            rs.ValueAt(r, rs.FieldIndex("LineOut")).toDouble()});
        const std::vector<double> walk = reports::WalkRunningBalances(rows);
        WalkedLines out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const long long id = rs.ValueAt(r, rs.FieldIndex("LineId")).toLongLong();
            const db::Value held = rs.ValueAt(r, rs.FieldIndex("LineBalance"));
            out.held[id] = held.isNull() ? QString()
                           : instance.sideColumn.isEmpty()
                               ? QString::number(held.toDouble())
                               : QString::number(held.toDouble()) + ' ' + rs.ValueAt(r, rs.FieldIndex("LineSide")).toString();
            out.walk[id] = text(instance, walk[static_cast<size_t>(r)]);
        }
        return out;
    }
    WalkedLines lines(const RunningBalanceInstance& instance) { return lines(session().Krovconn, instance); }
    // The balances are marked current: the run kept holds the lines' change count.
    bool current(const RunningBalanceInstance& instance)
    {
        const db::Value run = testrows::Scalar(
            database(), db::Sql("SELECT Changes FROM BalanceRuns WHERE Lines = ? AND CompanyID = 1 AND FYID = 1",
                                {instance.table}));
        const db::Value count = testrows::Scalar(
            database(), db::Sql(QStringLiteral("SELECT Changes FROM %1 WHERE CompanyID = 1 AND FYID = 1")
                                    .arg(instance.changesTable)));
        return !run.isNull() && run.toLongLong() == count.toLongLong();
    }
    // What a print given `walked` prints on each of the lines: the walk's value for its line.
    static QMap<long long, QString> printedBy(const reports::WalkedBalances& walked,
                                              const RunningBalanceInstance& instance, const WalkedLines& lines)
    {
        QMap<long long, QString> out;
        for (auto it = lines.walk.begin(); it != lines.walk.end(); ++it) {
            const std::optional<double> v = walked.valueOf(it.key());
            out[it.key()] = v ? text(instance, *v) : QStringLiteral("not walked");
        }
        return out;
    }
    // The balances held by the lines a walk gave: each equal to `walk`'s for its line.
    static bool heldAre(const WalkedLines& now, const QMap<long long, QString>& walk)
    {
        for (auto it = walk.begin(); it != walk.end(); ++it)
            if (now.held.value(it.key()) != it.value())
                return false;
        return true;
    }

    std::shared_ptr<db::Database> worker_;
};

// What the other program does at the step.
enum class OtherProgram {
    Saves,             // saves a document dated before every line
    Passes,            // runs a pass of its own
    SavesAndPasses,    // both
    PassesBrokenOff,   // saves, then runs a pass that ends after its first part (the program closed)
    PassesOverASave,   // runs a pass that has read the lines when it saves, then writes its walk
    BreaksOff,         // nothing: the pass itself is broken off there
};

TEST_F(StoredBalancesBesideSaves, EveryInterleavingEndsWithOneWalksBalances)
{
    // `current`: the balances are marked current once the pass has ended; a print then reads
    // them as stored, and otherwise walks the lines itself.
    const struct {
        const char* name;
        std::optional<PassStep> step;  // none: once the pass has ended
        int part;
        OtherProgram other;
        bool current;
    } cases[] = {
        {"a save while the pass reads", PassStep::Reading, 0, OtherProgram::Saves, false},
        {"a save between the read and the first part", PassStep::Walked, 0, OtherProgram::Saves, false},
        {"a save between two parts", PassStep::Written, 1, OtherProgram::Saves, false},
        {"a save between two later parts", PassStep::Written, 2, OtherProgram::Saves, false},
        {"a save between the pass and the print", std::nullopt, 0, OtherProgram::Saves, false},
        {"another pass while the pass reads", PassStep::Reading, 0, OtherProgram::Passes, true},
        {"another pass between the read and the first part", PassStep::Walked, 0, OtherProgram::Passes, true},
        {"another pass between two parts", PassStep::Written, 1, OtherProgram::Passes, true},
        {"a save and another pass while the pass reads", PassStep::Reading, 0, OtherProgram::SavesAndPasses, true},
        {"a save and another pass between two parts", PassStep::Written, 2, OtherProgram::SavesAndPasses, true},
        {"a save and another pass broken off, between two parts", PassStep::Written, 1, OtherProgram::PassesBrokenOff,
         true},
        {"a save and another pass broken off, before the first part", PassStep::Walked, 0,
         OtherProgram::PassesBrokenOff, true},
        // The other pass's walk is as recent as this one's: this pass takes it, walking no more.
        {"before each part, another pass over a save", PassStep::Walked, 0, OtherProgram::PassesOverASave, false},
        {"the pass broken off between two parts", PassStep::Written, 1, OtherProgram::BreaksOff, false},
        {"the pass broken off between two later parts", PassStep::Written, 2, OtherProgram::BreaksOff, false},
    };
    reports::PassPace pace;
    pace.partRows = 2;
    pace.pause = std::chrono::milliseconds(0);
    pace.othersQuiet = std::chrono::milliseconds(0);
    for (const RunningBalanceInstance& instance : reports::RunningBalanceInstances()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(instance.window.toStdString() + ": " + c.name);
            year();
            // The walk the other program's save came after: the pass's, since nothing else changed.
            std::optional<QMap<long long, QString>> before;
            const auto act = [&] {
                if (c.other == OtherProgram::BreaksOff)
                    return false;
                if (c.other == OtherProgram::PassesOverASave) {
                    before = lines(instance).walk;
                    reports::PassPace other = pace;
                    other.step = [&](PassStep s, int) {
                        if (s == PassStep::Walked)
                            save(0, 1000.0, "A");
                        return true;
                    };
                    EXPECT_TRUE(reports::PersistRunningBalance(session().Krovconn, instance, 1, 1, nullptr, other));
                    return true;
                }
                if (c.other != OtherProgram::Passes) {
                    before = lines(instance).walk;
                    save(0, 1000.0, "A");
                }
                if (c.other == OtherProgram::Saves)
                    return true;
                const bool brokenOff = c.other == OtherProgram::PassesBrokenOff;
                reports::PassPace other = pace;
                other.step = [&](PassStep s, int) { return !brokenOff || s != PassStep::Written; };
                const db::Status s = reports::PersistRunningBalance(session().Krovconn, instance, 1, 1, nullptr, other);
                EXPECT_EQ(s.ok(), !brokenOff);
                if (c.other == OtherProgram::SavesAndPasses)
                    before.reset();  // the other pass's walk has the save
                return true;
            };
            // The other program acts at the case's step, every time the step comes for a pass
            // over a save (before each of this pass's parts).
            int acted = 0;
            int walks = 0;
            reports::PassPace ours = pace;
            ours.step = [&](PassStep s, int part) {
                walks += s == PassStep::Walked;
                if ((acted && c.other != OtherProgram::PassesOverASave) || !c.step || s != *c.step || part != c.part)
                    return true;
                ++acted;
                return act();
            };
            db::Connection connection(worker_);
            const db::Status s = reports::PersistRunningBalance(connection, instance, 1, 1, nullptr, ours);
            if (!c.step)
                acted += act();
            ASSERT_EQ(acted, 1);
            EXPECT_TRUE(s.ok() || c.other == OtherProgram::BreaksOff) << s.message().toStdString();
            EXPECT_EQ(s.ok(), c.other != OtherProgram::BreaksOff);
            // Walked again only after another pass stopped part way, its walk not written.
            EXPECT_EQ(walks, c.other == OtherProgram::PassesBrokenOff ? 2 : 1);

            // Marked current only as the walk of the lines as they stand; after a save the
            // pass did not read, the balances are still the whole of the walk it made.
            const WalkedLines after = lines(instance);
            EXPECT_EQ(current(instance), c.current);
            if (current(instance)) {
                EXPECT_EQ(after.held, after.walk);
            }
            if (c.other == OtherProgram::Saves || c.other == OtherProgram::PassesOverASave) {
                EXPECT_TRUE(heldAre(after, *before));
            }

            // The print reads the balances of a walk of the lines it prints: the stored ones
            // when they are current, else its own walk's, and it writes nothing.
            bool read = false;
            bool stale = false;
            const db::Status printed = reports::ReadWholeBalances(
                connection, instance, 1, 1, {},
                [&](reports::StaleBalances* values) {
                    const reports::WalkedBalances* walked = nullptr;
                    if (values)
                        if (const db::Status s = values->walked(&walked); !s)
                            return s;
                    read = true;
                    EXPECT_EQ(walked == nullptr, c.current);
                    const WalkedLines lines = this->lines(connection, instance);
                    EXPECT_EQ(walked ? printedBy(*walked, instance, lines) : lines.held, lines.walk);
                    return db::Status();
                },
                &stale);
            EXPECT_TRUE(printed.ok()) << printed.message().toStdString();
            EXPECT_TRUE(read);
            EXPECT_EQ(stale, !c.current);
            EXPECT_EQ(lines(instance).held, after.held);

            // The next pass leaves every balance as a walk gives it, marked current.
            ASSERT_TRUE(reports::PersistRunningBalance(connection, instance, 1, 1, nullptr, pace));
            const WalkedLines next = lines(instance);
            EXPECT_EQ(next.held, next.walk);
            EXPECT_TRUE(current(instance));
        }
    }
}

TEST_F(StoredBalancesBesideSaves, APrintReadsTheWalkOfItsOwnSnapshotWhateverTheOtherProgramDoesMeanwhile)
{
    // What the other program does before the print (after a pass that left the balances
    // current), as the print walks (the count and the row of BalanceRuns read, the lines not
    // yet) and between the walk and the print's rows. `walks`: the print walks the lines itself.
    enum class Act { Nothing, Saves, SavesAndPasses, SavesAndPassesBrokenOff, BreaksOffThePrint };
    const struct {
        const char* name;
        Act before;
        Act walking;
        Act reading;
        bool walks;
    } cases[] = {
        {"nothing: the stored balances are read", Act::Nothing, Act::Nothing, Act::Nothing, false},
        {"a save since the pass", Act::Saves, Act::Nothing, Act::Nothing, true},
        {"a pass broken off over a save", Act::SavesAndPassesBrokenOff, Act::Nothing, Act::Nothing, true},
        {"a save after the print's snapshot, before its rows", Act::Nothing, Act::Nothing, Act::Saves, false},
        {"a save and a pass while the print walks", Act::Saves, Act::SavesAndPasses, Act::Nothing, true},
        {"a save and a pass between the walk and the rows", Act::Saves, Act::Nothing, Act::SavesAndPasses, true},
        {"the print broken off as it walks", Act::Saves, Act::BreaksOffThePrint, Act::Nothing, true},
    };
    reports::PassPace pace;
    pace.partRows = 2;
    pace.pause = std::chrono::milliseconds(0);
    pace.othersQuiet = std::chrono::milliseconds(0);
    // A save dated before every line, so that every later balance of its key moves.
    const auto act = [&](const RunningBalanceInstance& instance, Act a) {
        if (a == Act::Nothing || a == Act::BreaksOffThePrint)
            return a != Act::BreaksOffThePrint;
        save(0, 1000.0, "A");
        if (a == Act::Saves)
            return true;
        reports::PassPace other = pace;
        other.step = [&](PassStep s, int) { return a != Act::SavesAndPassesBrokenOff || s != PassStep::Written; };
        EXPECT_EQ(reports::PersistRunningBalance(session().Krovconn, instance, 1, 1, nullptr, other).ok(),
                  a == Act::SavesAndPasses);
        return true;
    };
    using reports::TrialAccounts;
    using Items = reports::BinChoice::Items;
    for (const RunningBalanceInstance& instance : reports::RunningBalanceInstances()) {
        const bool ledgers = instance.window == QLatin1String("PrintLedgers");
        // Every key, and one: the cash account, item A.
        const db::Sql one = ledgers ? reports::MultiLedgerChosenLines({.accounts = TrialAccounts::Range,
                                                                       .codeFrom = kBesideCash,
                                                                       .codeTo = kBesideCash})
                                    : reports::MultiBinChosenLines({Items::Range, {}, {}, "A", "A"});
        for (const db::Sql& chosen : {db::Sql(), one}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(instance.window.toStdString() + (chosen.isEmpty() ? ", every key: " : ", one key: ") +
                             c.name);
                year();
                db::Connection connection(worker_);
                ASSERT_TRUE(reports::PersistRunningBalance(connection, instance, 1, 1, nullptr, pace));
                act(instance, c.before);
                const WalkedLines held = lines(instance);
                const db::Value mark = testrows::Scalar(
                    database(), db::Sql("SELECT Changes FROM BalanceRuns WHERE Lines = ?", {instance.table}));
                // The walk of every line as the print's snapshot holds them, by line.
                QMap<long long, QString> snapshot;
                QList<long long> chosenLines;
                reports::PassPace printing;
                printing.step = [&](PassStep, int) { return act(instance, c.walking); };
                bool stale = false;
                bool read = false;
                const db::Status printed = reports::ReadWholeBalances(
                    connection, instance, 1, 1, chosen,
                    [&](reports::StaleBalances* values) {
                        // The walk (the other program acts as it starts), then the print's rows.
                        const reports::WalkedBalances* walked = nullptr;
                        if (values)
                            if (const db::Status s = values->walked(&walked); !s)
                                return s;
                        act(instance, c.reading);
                        read = true;
                        const WalkedLines all = lines(connection, instance);
                        snapshot = all.walk;
                        db::Recordset printedLines;
                        EXPECT_TRUE(printedLines.TryOpen(instance.lines(1, 1, chosen), connection));
                        for (int r = 0; r < printedLines.RecordCount(); ++r)
                            chosenLines << printedLines.ValueAt(r, printedLines.FieldIndex("LineId")).toLongLong();
                        EXPECT_EQ(walked != nullptr, c.walks);
                        // What the print prints on each chosen line: the walk of the snapshot.
                        for (const long long id : chosenLines) {
                            const std::optional<double> v = walked ? walked->valueOf(id) : std::nullopt;
                            EXPECT_EQ(walked ? (v ? text(instance, *v) : QStringLiteral("not walked")) : all.held[id],
                                      snapshot[id])
                                << id;
                        }
                        if (walked)
                            EXPECT_EQ(walked->size(), static_cast<size_t>(chosenLines.size()));
                        return db::Status();
                    },
                    &stale, printing);
                const bool brokenOff = c.walking == Act::BreaksOffThePrint;
                EXPECT_EQ(printed.ok(), !brokenOff) << printed.message().toStdString();
                EXPECT_EQ(read, !brokenOff);
                EXPECT_EQ(stale, c.walks);
                if (read) {
                    EXPECT_EQ(chosenLines.isEmpty(), false);
                    EXPECT_EQ(chosenLines.size() < snapshot.size(), !chosen.isEmpty());
                }
                // The print wrote nothing: what the lines and BalanceRuns hold is the other
                // program's doing alone.
                if (c.walking != Act::SavesAndPasses && c.reading != Act::SavesAndPasses) {
                    EXPECT_TRUE(heldAre(lines(instance), held.held));
                    EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT Changes FROM BalanceRuns WHERE Lines = ?",
                                                                   {instance.table})),
                              mark);
                }

                // The pass that follows a stale print stores the walk of the lines as they stand.
                ASSERT_TRUE(reports::PersistRunningBalance(connection, instance, 1, 1, nullptr, pace));
                const WalkedLines next = lines(instance);
                EXPECT_EQ(next.held, next.walk);
                EXPECT_TRUE(current(instance));
            }
        }
    }
}

TEST_F(StoredBalancesBesideSaves, PassesOfSeveralProgramsBesideSavesAreNoneRefused)
{
    // Three programs pass at once, each on its own handle, over the lines of both prints, while
    // a fourth saves; each pass writes its walk or takes another's as recent, whoever writes
    // first, and then a print reads the balances of the lines as they stand.
    reports::PassPace pace;
    pace.partRows = 8;
    pace.pause = std::chrono::milliseconds(1);
    year();
    std::atomic<int> running{3};
    std::latch together(4);
    std::thread saver([&] {
        const std::shared_ptr<db::Database> other = db::Database::OpenExisting(database()->path());
        together.arrive_and_wait();
        for (int n = 0; n < 30 && running.load() > 0; ++n) {
            EXPECT_TRUE(db::RunAtomic(
                [&] {
                    const long long t = testrows::Insert(
                        other, "Transactions",
                        {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
                        {500 + n, day(n % 7), 31, 1, 1, true, false, false});
                    testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kBesideCash), 5.0, {});
                    testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kBesideSales), {}, 5.0);
                    testrows::InsertStockLine(other, static_cast<int>(t), "A", 1.0, {}, {});
                    return true;
                },
                other));
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
    QStringList refused;
    std::mutex refusals;
    std::vector<std::thread> programs;
    for (int p = 0; p < 3; ++p)
        programs.emplace_back([&] {
            db::Connection connection(db::Database::OpenExisting(database()->path()));
            together.arrive_and_wait();
            for (const RunningBalanceInstance& instance : reports::RunningBalanceInstances())
                if (const db::Status s = reports::PersistRunningBalance(connection, instance, 1, 1, nullptr, pace);
                    !s) {
                    const std::lock_guard<std::mutex> lock(refusals);
                    refused << s.message();
                }
            --running;
        });
    for (std::thread& t : programs)
        t.join();
    saver.join();
    EXPECT_EQ(refused, QStringList{});
    db::Connection connection(worker_);
    for (const RunningBalanceInstance& instance : reports::RunningBalanceInstances())
        ASSERT_TRUE(reports::ReadWholeBalances(connection, instance, 1, 1, {},
                                               [&](reports::StaleBalances* values) {
                                                   const reports::WalkedBalances* walked = nullptr;
                                                   if (values)
                                                       if (const db::Status s = values->walked(&walked); !s)
                                                           return s;
                                                   const WalkedLines printed = lines(connection, instance);
                                                   EXPECT_EQ(walked ? printedBy(*walked, instance, printed)
                                                                    : printed.held,
                                                             printed.walk);
                                                   return db::Status();
                                               }));
}

} // namespace
