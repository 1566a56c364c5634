#pragma once
// Long work off the window thread: a report run, a refresh, an export, a repair.
//
// A WorkerRun belongs to one window. start() hands the work to the one worker thread of the
// process, where it runs on a database handle of its own on the same file
// (db::WorkerDatabase): reads see a consistent snapshot, and whatever the work writes it
// writes there, in one transaction of its own. The handle is kept for the next run while the
// window thread's database is the same (a run left in a transaction or with a statement under
// way closes it), so that a short run does not read the schema and prepare its statements again. Meanwhile the window shows the busy pointer
// at once and, once the run has lasted busyBarDelay(), a busy bar (or the work's progress), and
// stays responsive: a run that ends sooner shows no bar, so that a short run neither takes the
// picture under it nor paints it. When the work returns, its result is applied on the
// window thread; a failed Status reaches the window as a message instead. The result is a
// value: rows copied into plain structs, or recordsets detached from the worker's handle
// (db::Recordset::Detach), never a recordset bound to that handle.
//
//   - A second start while a run is pending starts nothing (start returns false).
//   - A run whose window was unloaded or destroyed drops its result.
//   - On a private in-memory database (tests of rules), which no second handle can open, the
//     work runs on the window thread, in a later turn of the event loop, on that database.
//
//   struct Rows { db::Recordset six; };
//   run_.start<Rows>(
//       [filter](forms::WorkerTask& task, Rows& out) {
//           db::Status s = out.six.TryOpen(SixColumnSql(filter), task.connection());
//           out.six.Detach();
//           return s;
//       },
//       [this](Rows& rows) { BalancesRst = std::move(rows.six); ... },
//       [this](const db::Status& s) { run_.fail(s); });
//
// Tests: forms::waitForWorkers() returns once every run started has been applied or dropped.
// With manual timers (Timer.h) forms::advanceTimers does so first, so that a run takes no time
// on the virtual clock.

#include "platform/db/Connection.h"
#include "platform/db/Status.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QProgressBar;

namespace forms {

// What the work sees on the worker thread.
class WorkerTask {
public:
    explicit WorkerTask(db::Connection& connection, std::function<void(int, int)> progress)
        : connection_(connection)
    {
        if (progress)
            progress_ = [progress = std::move(progress)](int done, int total, const QString&) { progress(done, total); };
    }
    // The same, where the progress also says what the work is doing.
    WorkerTask(db::Connection& connection, std::function<void(int, int, const QString&)> progress)
        : connection_(connection), progress_(std::move(progress))
    {
    }
    // The worker's own connection (also the thread's current database).
    db::Connection& connection() { return connection_; }
    // Moves the window's bar: done of total steps (the bar is a busy bar until the first call).
    void progress(int done, int total) const { progress(done, total, QString()); }
    // The same, with what the work is doing now (WorkerRun::progressed carries it).
    void progress(int done, int total, const QString& step) const
    {
        if (progress_)
            progress_(done, total, step);
    }

    // Hands a part of the result to the window thread while the work goes on (the first rows of
    // a long list, then the rest in parts): `step` runs there, in the order handed and before
    // the result is applied, unless the run is dropped meanwhile. What it captures is a value
    // (rows detached from the worker's handle). While several parts wait for the window thread
    // the work waits too, so that a slow window never holds more than a few of them.
    void hand(std::function<void()> step) const
    {
        if (hand_)
            hand_(std::move(step));
    }
    void setHand(std::function<void(std::function<void()>)> hand) { hand_ = std::move(hand); }

private:
    db::Connection& connection_;
    std::function<void(int, int, const QString&)> progress_;
    std::function<void(std::function<void()>)> hand_;
};

class WorkerRun : public QObject {
    Q_OBJECT
public:
    // The window shows the busy bar and owns the run: when it is unloaded or destroyed, a
    // pending result is dropped. Without a window nothing is shown.
    explicit WorkerRun(QWidget* window = nullptr);
    ~WorkerRun() override;
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    void setWindow(QWidget* window);
    QWidget* window() const { return window_; }

    // Starts the work; false, and nothing started, while a run is pending. `work` runs on the
    // worker and fills a default-constructed R; `apply` receives it on the window thread when
    // the work returned an ok Status, `failed` the Status otherwise (without `failed`, the
    // failure is shown in a message box titled as the window).
    template <class R>
    bool start(std::function<db::Status(WorkerTask&, R&)> work, std::function<void(R&)> apply,
               std::function<void(const db::Status&)> failed = {})
    {
        auto result = std::make_shared<R>();
        return startJob([work = std::move(work), result](WorkerTask& task) { return work(task, *result); },
                        [apply = std::move(apply), result]() {
                            if (apply)
                                apply(*result);
                        },
                        std::move(failed));
    }

    // True from start until the result is applied or dropped.
    bool pending() const { return pending_; }
    // The window shows what the pending run has handed so far (its first rows): the bar goes (or
    // never comes), the busy pointer stays until the run ends.
    void hideBar();
    // Drops the pending run's result (the work itself finishes on the worker).
    void drop();

signals:
    // After a run's result (or failure) has been applied on the window thread.
    void finished();
    // On the window thread, at each progress of the pending run: done of total steps and what
    // the work is doing (empty when it does not say); for a window that shows it itself.
    void progressed(int done, int total, const QString& step);

private:
    struct Job;
    bool startJob(std::function<db::Status(WorkerTask&)> work, std::function<void()> apply,
                  std::function<void(const db::Status&)> failed);
    void deliver(const std::shared_ptr<Job>& job);
    void showProgress(int done, int total, const QString& step);
    void showBusy(bool on);
    void showBar();

    QPointer<QWidget> window_;
    QPointer<QProgressBar> bar_;
    QTimer barDue_;  // the pending run's bar shows when it times out
    int barDone_ = 0;  // the progress the work last gave (a total of 0: busy)
    int barTotal_ = 0;
    bool pending_ = false;
    std::shared_ptr<Job> job_;
};

// How long a run is pending before its window shows the busy bar, in milliseconds (0: at once).
int busyBarDelay();
void setBusyBarDelay(int ms);
// Tests: a setting of milliseconds (its getter and setter) for the life of the object, then
// back to what it was.
template <int (*Get)(), void (*Set)(int)>
class ScopedSetting {
public:
    explicit ScopedSetting(int ms) : was_(Get()) { Set(ms); }
    ~ScopedSetting() { Set(was_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    int was_;
};
using ScopedBusyBarDelay = ScopedSetting<busyBarDelay, setBusyBarDelay>;
// Where a window's busy bar stands (in the window), whether it shows or not.
QRect BusyBarPlace(const QWidget& window);

// Tests and the end of the program: returns once every run started has been applied or
// dropped and every background job (BackgroundJobs.h) has ended (processing the window
// thread's events meanwhile).
void waitForWorkers();

// The end of the program: the background jobs broken off (breakOffBackgroundJobs), then
// waitForWorkers(), then the worker's kept handle is closed, so that the file is left as the
// window thread's handle alone holds it.
void closeWorkerHandle();
// How many runs are started and not yet applied or dropped (the background jobs not counted).
int pendingWorkerRuns();

} // namespace forms
