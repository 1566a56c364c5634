#pragma once
// Work that nothing waits for: it keeps something of the file up to date for later (a cache of
// the lines, such as the stored running balances of the batch prints) and shows nothing.
//
// A job runs on a thread of its own, not on the worker of the windows' runs (Worker.h), so that
// it never holds a window's next run back, however long it takes; it works on a database handle
// of its own on the file of the window thread's database (db::WorkerDatabase), which is the
// thread's current database while it runs. Jobs run one after the other, in the order started.
//
//   - A job has a key: while a job of that key is waiting or running, a second start with the
//     same key starts nothing (false), so that a job started again and again runs once at a time.
//   - A job's failure is dropped without a word: what it keeps is kept again by a later job.
//   - waitForWorkers() (Worker.h) waits for the jobs too, for tests.
//   - At the program's end closeWorkerHandle() breaks the running job off at once, drops the
//     waiting ones and joins the thread: the job's task says so (goOn() turns false), for a job
//     to stop at its next step, and a statement that the job's handle is running is interrupted
//     (sqlite3_interrupt, and the handle's progress handler), so that a long read ends too. A job
//     must leave the file sound when it is broken off at any of those points.
//   - A job gives way to the windows' runs: when a window starts a run (Worker.h), the running job
//     is broken off as at the program's end, without waiting for it, and the waiting ones are
//     dropped, so that a job never slows a window's run down, even on one processor; what they
//     keep a later job keeps again.
//   - On a private in-memory database, which no second handle can open, nothing is started.
//
//   forms::startBackgroundJob(QStringLiteral("balances 1 1"), [](forms::BackgroundTask& task) {
//       ... while (task.goOn()) write a part on task.connection() ...
//   });

#include "platform/db/Connection.h"
#include "platform/db/Status.h"

#include <QString>

#include <functional>

namespace forms {

// What a job sees on its thread.
class BackgroundTask {
public:
    explicit BackgroundTask(db::Connection& connection) : connection_(connection) {}
    // The job's own handle on the file.
    db::Connection& connection() { return connection_; }
    // False once the job is broken off (the program is ending) or has given way to a window's
    // run: it stops at its next step.
    bool goOn() const;
    // The same for the running job, read on any thread.
    static bool stopping();

private:
    db::Connection& connection_;
};

// Starts `work` on the background thread, after the jobs waiting there; false, and nothing
// started, while a job of the same key waits or runs, or when no second handle can open the
// current database. Called on any thread.
bool startBackgroundJob(const QString& key, std::function<db::Status(BackgroundTask&)> work);

// How many jobs are waiting or running.
int pendingBackgroundJobs();

// A window's run starts: the running job is broken off (its task's goOn() turns false and a
// statement of its handle ends), the waiting ones are dropped; returns at once.
void yieldBackgroundJobs();

// Breaks the running job off (its task's goOn() turns false and its handle's statement is
// interrupted), drops the waiting jobs and returns once the thread has ended; jobs started
// afterwards run again. closeWorkerHandle() calls it first.
void breakOffBackgroundJobs();

} // namespace forms
