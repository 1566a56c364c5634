#include "platform/forms/BackgroundJobs.h"

#include "platform/db/Database.h"
#include "platform/db/WorkerDatabase.h"

#include <QSet>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace forms {

namespace {

struct Job {
    QString key;
    QString path;  // the file it works on
    std::function<db::Status(BackgroundTask&)> work;
};

// The jobs and their thread. Never destroyed with the process's statics, whose order would be
// no one's to choose; the program's end joins the thread first (closeWorkerHandle).
struct Jobs {
    std::mutex mutex;
    std::condition_variable ended;  // the thread has ended its last job
    std::deque<Job> waiting;
    QSet<QString> keys;             // of the jobs waiting or running
    std::thread thread;
    bool running = false;           // the thread runs (it may be returning)
    sqlite3* handle = nullptr;      // the running job's handle, while it is open
    std::atomic<bool> breaking{false};
    std::atomic<bool> yielded{false};  // the running job has given way to a window's run
    std::atomic<int> pending{0};
};

Jobs& jobs()
{
    static Jobs* const all = new Jobs;
    return *all;
}

// The waiting jobs, no longer waiting (under the jobs' mutex); they go once it is let go.
std::deque<Job> takeWaiting(Jobs& j)
{
    for (const Job& w : j.waiting) {
        j.keys.remove(w.key);
        --j.pending;
    }
    return std::exchange(j.waiting, {});
}

void runGuarded(const std::function<db::Status(BackgroundTask&)>& work, BackgroundTask& task)
{
    try {
        (void)work(task);
    } catch (const std::exception&) {
        // dropped, as a failed Status is
    }
}

// The thread: the waiting jobs one after the other, each on a handle of its own; it ends when
// none is left.
void runJobs()
{
    Jobs& j = jobs();
    for (;;) {
        Job job;
        {
            const std::lock_guard<std::mutex> lock(j.mutex);
            if (j.waiting.empty()) {
                j.running = false;
                j.ended.notify_all();
                return;
            }
            job = std::move(j.waiting.front());
            j.waiting.pop_front();
            j.yielded = false;  // started after the last run it gave way to
        }
        {
            db::WorkerDatabase own(job.path);
            if (own.status() && own.database()) {
                {
                    const std::lock_guard<std::mutex> lock(j.mutex);
                    j.handle = own.database()->handle();
                }
                // A statement under way when the job is broken off or gives way ends within some
                // thousand steps of SQLite's machine, whenever it started.
                sqlite3_progress_handler(
                    j.handle, 1000, [](void*) { return BackgroundTask::stopping() ? 1 : 0; }, nullptr);
                if (!j.breaking.load()) {
                    BackgroundTask task(own.connection());
                    runGuarded(job.work, task);
                }
                // Before the handle closes: nothing interrupts it afterwards.
                const std::lock_guard<std::mutex> lock(j.mutex);
                j.handle = nullptr;
            }
            job.work = nullptr;  // what the work captured goes while its handle is the thread's
        }
        const std::lock_guard<std::mutex> lock(j.mutex);
        j.keys.remove(job.key);
        --j.pending;
    }
}

} // namespace

bool BackgroundTask::goOn() const { return !stopping(); }

bool BackgroundTask::stopping() { return jobs().breaking.load() || jobs().yielded.load(); }

bool startBackgroundJob(const QString& key, std::function<db::Status(BackgroundTask&)> work)
{
    const std::shared_ptr<db::Database> current = db::Database::Current();
    if (!current || !db::WorkerDatabase::Shareable(current))
        return false;
    Jobs& j = jobs();
    std::thread ended;
    {
        const std::lock_guard<std::mutex> lock(j.mutex);
        if (j.breaking.load() || j.keys.contains(key))
            return false;
        j.keys.insert(key);
        ++j.pending;
        j.waiting.push_back({key, current->path(), std::move(work)});
        if (!j.running) {
            j.running = true;
            ended = std::move(j.thread);  // a thread that ran out of jobs, returning or returned
            j.thread = std::thread(runJobs);
        }
    }
    if (ended.joinable())
        ended.join();
    return true;
}

int pendingBackgroundJobs() { return jobs().pending.load(); }

void yieldBackgroundJobs()
{
    Jobs& j = jobs();
    std::deque<Job> dropped;
    {
        const std::lock_guard<std::mutex> lock(j.mutex);
        dropped = takeWaiting(j);
        if (j.running)
            j.yielded = true;
    }
}

void breakOffBackgroundJobs()
{
    Jobs& j = jobs();
    std::deque<Job> dropped;
    std::thread thread;
    {
        std::unique_lock<std::mutex> lock(j.mutex);
        j.breaking = true;
        dropped = takeWaiting(j);
        // The running job stops at its next step; a statement it has under way, or starts
        // before it gets there, is interrupted.
        while (j.running) {
            if (j.handle)
                sqlite3_interrupt(j.handle);
            j.ended.wait_for(lock, std::chrono::milliseconds(10));
        }
        thread = std::move(j.thread);
    }
    if (thread.joinable())
        thread.join();
    dropped.clear();
    j.breaking = false;
}

} // namespace forms
