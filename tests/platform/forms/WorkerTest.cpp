// Long work on the worker thread: its own handle, its result on the window thread, one run at a
// time, failures as messages, and results dropped when their window goes.
#include "FormsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace {

// A window's content that counts its paints and draws a pattern, so that what shows through the
// bar's corners is seen.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter p(this);
        for (int x = 0; x < width(); x += 4)
            p.fillRect(x, 0, 2, height(), (x / 4) % 2 ? Qt::darkBlue : Qt::yellow);
    }
};

struct Count {
    int lines = 0;
    db::Recordset rows;
    QThread* thread = nullptr;
    bool ownHandle = false;
};

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db::Status s;
        db_ = db::Database::Open(dir_.filePath(QStringLiteral("w.db")), QString::fromUtf8(formstest::kSchema),
                                 QString::fromUtf8(formstest::kRows), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        db::Database::SetCurrent(db_);
        window_.load();
        window_.setWindowTitle(QStringLiteral("Lines"));
    }
    void TearDown() override
    {
        release_ = true;
        forms::waitForWorkers();
        db::Database::SetCurrent(nullptr);
    }

    // Adds a line and counts the lines, in one transaction on the worker's handle; waits for
    // release_ first when hold is set.
    bool startCount(forms::WorkerRun& run, Count* applied, bool hold = false)
    {
        const std::shared_ptr<db::Database> windowDb = db_;
        return run.start<Count>(
            [this, hold, windowDb](forms::WorkerTask& task, Count& out) -> db::Status {
                while (hold && !release_)
                    QThread::msleep(1);
                out.thread = QThread::currentThread();
                out.ownHandle = task.connection().database() != windowDb && db::Database::Current() == task.connection().database();
                db::Status s = db::RunAtomic([&] {
                    return task.connection().database()->TryInsert(QStringLiteral("Lines"), {QStringLiteral("TranNo"), QStringLiteral("ItemCode")}, {9, QStringLiteral("W9")});
                });
                if (s)
                    s = out.rows.TryOpen(db::Sql("SELECT ItemCode FROM Lines ORDER BY FlowId"), task.connection());
                out.rows.Detach();
                out.lines = out.rows.RecordCount();
                return s;
            },
            [applied](Count& c) { *applied = std::move(c); });
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::Database> db_;
    forms::Form window_;
    forms::MsgBoxRecorder msgBox_;
    std::atomic<bool> release_{false};
};

TEST_F(WorkerTest, ARunWritesOnItsOwnHandleAndGivesItsRowsOnTheWindowThread)
{
    forms::WorkerRun run(&window_);
    Count got;
    ASSERT_TRUE(startCount(run, &got));
    EXPECT_TRUE(run.pending());
    forms::waitForWorkers();
    EXPECT_FALSE(run.pending());
    EXPECT_NE(got.thread, QThread::currentThread());
    EXPECT_TRUE(got.ownHandle);
    EXPECT_EQ(got.lines, 4);
    EXPECT_EQ(got.rows.ValueAt(3, 0).toString(), QStringLiteral("W9"));
    // The detached rows hold no handle: they read, and refuse to be written or queried again.
    EXPECT_FALSE(got.rows.TryRequery());
    // The worker's write is the file's: the window thread's handle reads it.
    bool found = false;
    ASSERT_TRUE(db_->TryExists(db::Sql("SELECT 1 FROM Lines WHERE ItemCode = ?", {"W9"}), &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(db::Database::Current(), db_);
    EXPECT_TRUE(msgBox_.empty()) << msgBox_.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WorkerTest, ASecondStartWhilePendingStartsNothingAndTheBarShows)
{
    const forms::ScopedBusyBarDelay atOnce(0);
    forms::WorkerRun run(&window_);
    Count first, second;
    ASSERT_TRUE(startCount(run, &first, true));
    auto* bar = window_.findChild<QWidget*>(QStringLiteral("WorkerProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(startCount(run, &second));
    release_ = true;
    forms::waitForWorkers();
    EXPECT_EQ(first.lines, 4);  // one line added: the second start ran nothing
    EXPECT_EQ(second.lines, 0);
    EXPECT_TRUE(bar->isHidden());
    ASSERT_TRUE(startCount(run, &second));  // once applied, a new run may start
    forms::waitForWorkers();
    EXPECT_EQ(second.lines, 5);
}

// The busy pointer shows from the start of a run; the bar only once the run has lasted the bar's
// delay, at the progress the work gave meanwhile, so a run that ends sooner never makes it.
TEST_F(WorkerTest, TheBarShowsOnlyOnceARunHasLastedItsDelay)
{
    window_.resize(600, 300);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    forms::WorkerRun run(&window_);
    const auto bar = [this] { return window_.findChild<QProgressBar*>(QStringLiteral("WorkerProgress")); };
    {
        const forms::ScopedBusyBarDelay longer(60000);
        Count quick;
        ASSERT_TRUE(startCount(run, &quick));
        EXPECT_EQ(window_.cursor().shape(), Qt::BusyCursor);
        forms::waitForWorkers();
        EXPECT_EQ(quick.lines, 4);
        EXPECT_EQ(bar(), nullptr);
        EXPECT_NE(window_.cursor().shape(), Qt::BusyCursor);
    }
    const forms::ScopedBusyBarDelay shortly(20);
    bool told = false;
    QObject::connect(&run, &forms::WorkerRun::progressed, &run, [&told] { told = true; });
    ASSERT_TRUE(run.start<int>(
        [this](forms::WorkerTask& task, int&) {
            task.progress(1, 4);
            while (!release_)
                QThread::msleep(1);
            return db::Status();
        },
        [](int&) {}));
    EXPECT_EQ(bar(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told && bar() && bar()->isVisible(); }, 5000));
    EXPECT_EQ(bar()->maximum(), 4);
    EXPECT_EQ(bar()->value(), 1);
    release_ = true;
    forms::waitForWorkers();
    EXPECT_TRUE(bar()->isHidden());
}

// The worker keeps its handle from one run to the next (a mark left on it by one run is there in
// the next), and opens a new one for another database and after a work that left a transaction
// open; each run sees what the window thread wrote.
TEST_F(WorkerTest, TheWorkerKeepsItsHandleWhileItIsFitForTheNextRun)
{
    forms::WorkerRun run(&window_);
    struct Seen {
        bool ownHandle = false;
        bool marked = false;  // by an earlier run on the same handle
        bool inTransaction = false;
        int lines = 0;
    };
    const auto look = [&](bool leaveOpen = false) {
        Seen seen;
        const std::shared_ptr<db::Database> windowDb = db_;
        EXPECT_TRUE(run.start<Seen>(
            [leaveOpen, windowDb](forms::WorkerTask& task, Seen& out) {
                const std::shared_ptr<db::Database> d = task.connection().database();
                out.ownHandle = d != windowDb && db::Database::Current() == d;
                out.inTransaction = !sqlite3_get_autocommit(d->handle());
                db::Recordset rows;
                db::Status s = rows.TryOpen(db::Sql("SELECT ItemCode FROM Lines"), task.connection());
                out.lines = rows.RecordCount();
                rows.Close();
                db::Recordset mark;
                if (s)
                    s = mark.TryOpen(db::Sql("SELECT name FROM sqlite_temp_master WHERE name = 'RunMark'"),
                                     task.connection());
                out.marked = mark.RecordCount() > 0;
                mark.Close();
                if (s)
                    s = d->TryExecuteNative(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS RunMark (x)"), {});
                if (s && leaveOpen)
                    s = d->TryExecuteNative(QStringLiteral("BEGIN"), {});
                return s;
            },
            [&seen](Seen& out) { seen = out; }));
        forms::waitForWorkers();
        EXPECT_TRUE(seen.ownHandle);
        return seen;
    };
    const Seen first = look();
    EXPECT_FALSE(first.marked);
    ASSERT_TRUE(db_->TryInsert(QStringLiteral("Lines"), {QStringLiteral("TranNo"), QStringLiteral("ItemCode")},
                               {9, QStringLiteral("M1")}));
    const Seen second = look(true);
    EXPECT_TRUE(second.marked);
    EXPECT_EQ(second.lines, first.lines + 1);  // the window thread's write
    const Seen third = look();  // the last work left its transaction open: a new handle
    EXPECT_FALSE(third.marked);
    EXPECT_FALSE(third.inTransaction);
    EXPECT_EQ(third.lines, second.lines);
    EXPECT_TRUE(look().marked);

    // Another database (of the same file, opened anew) gets a handle of its own.
    db::Status s;
    db_ = db::Database::OpenExisting(dir_.filePath(QStringLiteral("w.db")), &s);
    ASSERT_TRUE(db_) << s.message().toStdString();
    db::Database::SetCurrent(db_);
    EXPECT_FALSE(look().marked);
    EXPECT_TRUE(look().marked);
    EXPECT_TRUE(msgBox_.empty()) << msgBox_.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WorkerTest, ProgressReachesTheWindowThreadInOrderWithWhatTheWorkIsDoing)
{
    forms::WorkerRun run(&window_);
    QStringList seen;
    QObject::connect(&run, &forms::WorkerRun::progressed, [&](int done, int total, const QString& step) {
        seen << QStringLiteral("%1/%2 %3%4").arg(done).arg(total).arg(step, QThread::currentThread() == qApp->thread() ? "" : " (worker)");
    });
    ASSERT_TRUE(run.start<int>(
        [](forms::WorkerTask& task, int&) {
            task.progress(0, 3, QStringLiteral("reading"));
            task.progress(2, 3, QStringLiteral("writing"));
            task.progress(3, 3);
            return db::Status();
        },
        [](int&) {}));
    forms::waitForWorkers();
    EXPECT_EQ(seen, QStringList({"0/3 reading", "2/3 writing", "3/3 "}));
}

// Parts of a result handed while the work goes on reach the window thread in order, before the
// result; a work handing many waits for the window rather than piling them up; a run dropped
// meanwhile takes up none of the parts still on their way.
TEST_F(WorkerTest, PartsHandedByTheWorkArriveInOrderBeforeTheResultUnlessTheRunIsDropped)
{
    forms::WorkerRun run(&window_);
    QStringList seen;
    std::atomic<int> ahead{0};
    std::atomic<int> mostAhead{0};
    ASSERT_TRUE(run.start<int>(
        [&](forms::WorkerTask& task, int&) {
            for (int part = 1; part <= 20; ++part) {
                mostAhead = std::max(mostAhead.load(), ++ahead);
                task.hand([&, part] {
                    --ahead;
                    seen << QStringLiteral("part %1%2").arg(part).arg(QThread::currentThread() == qApp->thread() ? "" : " (worker)");
                });
            }
            return db::Status();
        },
        [&](int&) { seen << QStringLiteral("result"); }));
    forms::waitForWorkers();
    QStringList expected;
    for (int part = 1; part <= 20; ++part)
        expected << QStringLiteral("part %1").arg(part);
    expected << QStringLiteral("result");
    EXPECT_EQ(seen, expected);
    EXPECT_LE(mostAhead.load(), 4);

    seen.clear();
    ASSERT_TRUE(run.start<int>(
        [&](forms::WorkerTask& task, int&) {
            task.hand([&] { seen << QStringLiteral("late part"); });
            while (!release_)
                QThread::msleep(1);
            return db::Status();
        },
        [&](int&) { seen << QStringLiteral("result"); }));
    run.drop();
    release_ = true;
    forms::waitForWorkers();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char(',')).toStdString();
}

TEST_F(WorkerTest, AFailureReachesTheWindowAsAMessage)
{
    forms::WorkerRun run(&window_);
    bool applied = false;
    ASSERT_TRUE(run.start<int>(
        [](forms::WorkerTask& task, int&) { return task.connection().TryExecute(db::Sql("SELECT * FROM NoSuchTable")); },
        [&](int&) { applied = true; }));
    forms::waitForWorkers();
    EXPECT_FALSE(applied);
    ASSERT_EQ(msgBox_.count(), 1);
    EXPECT_TRUE(msgBox_.last().text.contains(QStringLiteral("NoSuchTable"), Qt::CaseInsensitive))
        << msgBox_.last().text.toStdString();
    EXPECT_EQ(msgBox_.last().title, QStringLiteral("Lines"));
}

TEST_F(WorkerTest, AWindowUnloadedOrDestroyedWhileItsRunIsPendingDropsTheResult)
{
    Count afterUnload, afterDestroy;
    forms::WorkerRun run(&window_);
    ASSERT_TRUE(startCount(run, &afterUnload, true));
    EXPECT_TRUE(window_.unload());
    EXPECT_FALSE(run.pending());
    {
        forms::Form gone;
        auto* owned = new forms::WorkerRun(&gone);
        owned->setParent(&gone);
        ASSERT_TRUE(startCount(*owned, &afterDestroy, true));
    }
    release_ = true;
    forms::waitForWorkers();
    EXPECT_EQ(afterUnload.lines, 0);
    EXPECT_EQ(afterDestroy.lines, 0);
    bool found = false;  // the work itself ran to its end
    ASSERT_TRUE(db_->TryExists(db::Sql("SELECT 1 FROM Lines WHERE ItemCode = ?", {"W9"}), &found));
    EXPECT_TRUE(found);
}

// A run's handle stays for the next run (what a run leaves on it, a temporary table, the next
// one reads) while the window thread's database is the same; a run left in a transaction, a
// new window database and closeWorkerHandle() each close it, so the next run starts afresh.
TEST_F(WorkerTest, TheHandleIsKeptForTheNextRunUntilItIsLeftInATransactionOrTheDatabaseChanges)
{
    forms::WorkerRun run(&window_);
    // Each run adds a row to a temporary table of its handle and counts them; `open` leaves
    // the run's transaction open.
    const auto count = [&run](bool open = false) {
        int rows = -1;
        EXPECT_TRUE(run.start<int>(
            [open](forms::WorkerTask& task, int& n) -> db::Status {
                const std::shared_ptr<db::Database> d = task.connection().database();
                db::Status s = d->TryExecuteScript(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Kept(n); "
                                                                  "INSERT INTO Kept VALUES (1);"));
                db::Recordset r;
                if (s)
                    s = r.TryOpen(db::Sql("SELECT n FROM Kept"), task.connection());
                n = r.RecordCount();
                if (s && open)
                    s = d->TryExecuteScript(QStringLiteral("BEGIN;"));
                return s;
            },
            [&rows](int& n) { rows = n; }));
        forms::waitForWorkers();
        return rows;
    };
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(count(true), 3);
    EXPECT_EQ(count(), 1);  // the transaction left open closed it
    forms::closeWorkerHandle();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(), 2);
    db::Status s;
    const auto other = db::Database::Open(dir_.filePath(QStringLiteral("other.db")), QString::fromUtf8(formstest::kSchema),
                                          QString::fromUtf8(formstest::kRows), &s);
    ASSERT_TRUE(other) << s.message().toStdString();
    db::Database::SetCurrent(other);
    EXPECT_EQ(count(), 1);
    db::Database::SetCurrent(db_);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(msgBox_.empty()) << msgBox_.texts().join(QLatin1Char('|')).toStdString();
}

// While a run goes on, the busy bar's frames repaint the bar alone, not the window's content under
// it, and the window shows what it showed with a bar that let its content show through.
TEST_F(WorkerTest, TheBusyBarRepaintsItselfAloneAndLooksAsOverTheWindow)
{
    window_.resize(600, 300);
    auto* grid = new PaintCounter(&window_);
    grid->setGeometry(0, 0, 600, 300);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    const forms::ScopedBusyBarDelay atOnce(0);
    forms::WorkerRun run(&window_);
    Count got;
    ASSERT_TRUE(startCount(run, &got, true));
    auto* bar = window_.findChild<QProgressBar*>(QStringLiteral("WorkerProgress"));
    ASSERT_NE(bar, nullptr);
    struct Frames : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } frames;
    bar->installEventFilter(&frames);
    QTest::qWait(20);
    const int gridBefore = grid->paints;
    QElapsedTimer t;
    t.start();
    while (frames.n < 6 && t.elapsed() < 3000)
        QTest::qWait(5);
    EXPECT_GE(frames.n, 6);  // the bar moves
    EXPECT_EQ(grid->paints, gridBefore);

    // The same picture as an ordinary bar's at the same place, in the same state.
    bar->setRange(0, 4);
    bar->setValue(1);
    const QRect around = bar->geometry().adjusted(-4, -4, 4, 4);
    const QImage shown = window_.grab(around).toImage();
    QProgressBar plain(&window_);
    plain.setTextVisible(false);
    plain.setRange(0, 4);
    plain.setValue(1);
    plain.setGeometry(bar->geometry());
    bar->hide();
    plain.show();
    EXPECT_EQ(window_.grab(around).toImage(), shown);
    bar->show();
    release_ = true;
    forms::waitForWorkers();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(got.lines, 4);
}

} // namespace
