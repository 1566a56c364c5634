// Work that nothing waits for: on a thread and a handle of its own, beside the windows' runs, one
// job of a key at a time, its failures dropped, broken off at the program's end.
#include "FormsFixture.h"

#include "platform/db/Database.h"
#include "platform/forms/BackgroundJobs.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace {

class BackgroundJobsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db::Status s;
        db_ = db::Database::Open(dir_.filePath(QStringLiteral("b.db")), QString::fromUtf8(formstest::kSchema),
                                 QString::fromUtf8(formstest::kRows), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        db::Database::SetCurrent(db_);
        window_.load();
    }
    void TearDown() override
    {
        forms::closeWorkerHandle();
        db::Database::SetCurrent(nullptr);
    }
    // What the jobs did, in order.
    void note(const QString& what)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ << what;
    }
    QStringList done()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }
    bool written(const QString& item)
    {
        bool found = false;
        EXPECT_TRUE(db_->TryExists(db::Sql("SELECT 1 FROM Lines WHERE ItemCode = ?", {item}), &found));
        return found;
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::Database> db_;
    forms::Form window_;
    forms::MsgBoxRecorder msgBox_;
    std::mutex mutex_;
    QStringList done_;
};

TEST_F(BackgroundJobsTest, AJobRunsOnItsOwnHandleAndThreadOneOfAKeyAtATimeItsFailureUnsaid)
{
    // The first job waits until the window thread has tried its key again.
    std::atomic<bool> release{false};
    const std::shared_ptr<db::Database> windowDb = db_;
    ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("balances"), [&](forms::BackgroundTask& task) {
        while (!release.load())
            QThread::msleep(1);
        const bool own = task.connection().database() != windowDb &&
                         db::Database::Current() == task.connection().database() &&
                         QThread::currentThread() != qApp->thread();
        note(own ? QStringLiteral("first, on its own handle and thread") : QStringLiteral("first, not apart"));
        return db::RunAtomic(
            [&] {
                return task.connection().database()->TryInsert(QStringLiteral("Lines"), {QStringLiteral("ItemCode")},
                                                               {QStringLiteral("J1")});
            },
            task.connection().database());
    }));
    // While it waits or runs, its key starts nothing; another key waits for it.
    EXPECT_FALSE(forms::startBackgroundJob(QStringLiteral("balances"), [&](forms::BackgroundTask&) {
        note(QStringLiteral("second of the key"));
        return db::Status();
    }));
    ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("failing"), [&](forms::BackgroundTask& task) {
        note(QStringLiteral("failing"));
        return task.connection().TryExecute(db::Sql("SELECT * FROM NoSuchTable"));
    }));
    ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("throwing"), [&](forms::BackgroundTask&) -> db::Status {
        note(QStringLiteral("throwing"));
        throw std::runtime_error("the job threw");
    }));
    EXPECT_EQ(forms::pendingBackgroundJobs(), 3);
    note(QStringLiteral("the window thread"));
    release = true;
    forms::waitForWorkers();  // the jobs too
    EXPECT_EQ(forms::pendingBackgroundJobs(), 0);
    EXPECT_EQ(done(), (QStringList{"the window thread", "first, on its own handle and thread", "failing", "throwing"}));
    EXPECT_TRUE(written(QStringLiteral("J1")));
    EXPECT_TRUE(msgBox_.empty()) << msgBox_.texts().join(QLatin1Char('|')).toStdString();
    // Once it has ended, its key starts again.
    EXPECT_TRUE(forms::startBackgroundJob(QStringLiteral("balances"), [&](forms::BackgroundTask&) {
        note(QStringLiteral("the key again"));
        return db::Status();
    }));
    forms::waitForWorkers();
    EXPECT_EQ(done().back(), QStringLiteral("the key again"));
}

TEST_F(BackgroundJobsTest, AWindowsRunAndTheProgramsEndBreakTheRunningJobOffInItsReadOrAtItsNextStepAndDropTheWaitingOnes)
{
    // A window's run gives way to no job: it is applied at once, however long the job would take.
    const auto windowRun = [this] {
        forms::WorkerRun run(&window_);
        bool applied = false;
        ASSERT_TRUE(run.start<int>([](forms::WorkerTask&, int& n) { n = 1; return db::Status(); },
                                   [&](int&) { applied = true; }));
        while (!applied)
            forms::waitForWorkers();  // the job too, broken off
        note(QStringLiteral("the window's run"));
    };
    // A read that would take minutes, and a job that steps until it is told to stop; each with a
    // job waiting behind it.
    const struct {
        const char* name;
        std::function<db::Status(forms::BackgroundTask&)> work;
    } cases[] = {
        {"a long read",
         [](forms::BackgroundTask& task) {
             return task.connection().database()->TryExecuteNative(
                 QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100000000000) "
                                "SELECT count(*) FROM c"),
                 {});
         }},
        {"steps",
         [](forms::BackgroundTask& task) {
             while (task.goOn())
                 QThread::msleep(1);
             return db::Status::Fail(db::ErrorCode::Transaction, QStringLiteral("broken off"));
         }},
    };
    for (const auto& c : cases) {
        for (const bool ending : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ending ? ", the program's end" : ", a window's run"));
            done_.clear();  // no job runs here
            std::atomic<bool> started{false};
            ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("long"), [&](forms::BackgroundTask& task) {
                started = true;
                const db::Status s = c.work(task);
                note(s ? QStringLiteral("ended") : QStringLiteral("failed"));
                return s;
            }));
            ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("behind"), [&](forms::BackgroundTask&) {
                note(QStringLiteral("the job behind it"));
                return db::Status();
            }));
            while (!started.load())
                QThread::msleep(1);
            if (ending)
                forms::closeWorkerHandle();
            else
                windowRun();
            EXPECT_EQ(forms::pendingBackgroundJobs(), 0);
            // The job behind it never ran.
            EXPECT_EQ(done(), ending ? QStringList{"failed"} : (QStringList{"failed", "the window's run"}));
            // Jobs started afterwards run again.
            ASSERT_TRUE(forms::startBackgroundJob(QStringLiteral("after"), [&](forms::BackgroundTask& task) {
                note(task.goOn() ? QStringLiteral("after, going on") : QStringLiteral("after, told to stop"));
                return db::Status();
            }));
            forms::waitForWorkers();
            EXPECT_EQ(done().back(), QStringLiteral("after, going on"));
        }
    }
    EXPECT_TRUE(msgBox_.empty()) << msgBox_.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
