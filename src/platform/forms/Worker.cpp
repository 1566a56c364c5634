#include "platform/forms/Worker.h"

#include "platform/forms/BackgroundJobs.h"

#include "platform/db/Database.h"
#include "platform/db/WorkerDatabase.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <exception>

namespace forms {

namespace {

std::atomic<int>& runsPending()
{
    static std::atomic<int> n{0};
    return n;
}

// The one worker thread of the process; it waits for its last run when the program ends.
QThreadPool& workerPool()
{
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    (void)once;
    return pool;
}

// The worker's handle on the file, kept from one run to the next while the window thread's
// database stays the same one: a new handle reads the file's schema, and translates and prepares
// every statement again, before its first row (some twenty milliseconds of a short list's run).
// Only the worker thread touches it; closeWorkerHandle() closes it. It is never destroyed with
// the process's statics, whose order would be no one's to choose.
struct KeptHandle {
    std::weak_ptr<db::Database> main;  // the window thread's database it reads the file of
    QString path;
    QThread* thread = nullptr;  // whose current database it is
    std::unique_ptr<db::WorkerDatabase> own;
};

KeptHandle& keptHandle()
{
    static KeptHandle* const kept = new KeptHandle;
    return *kept;
}

bool sameDatabase(const std::weak_ptr<db::Database>& a, const std::weak_ptr<db::Database>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// The handle a run works on: the kept one, or a new one on the file.
db::WorkerDatabase& workerHandle(const std::weak_ptr<db::Database>& main, const QString& path)
{
    KeptHandle& kept = keptHandle();
    if (kept.own && kept.own->status() && !main.expired() && sameDatabase(kept.main, main) && kept.path == path &&
        kept.thread == QThread::currentThread())
        return *kept.own;
    kept.own.reset();  // first: it stops being the thread's current database
    kept.own = std::make_unique<db::WorkerDatabase>(path);
    kept.main = main;
    kept.path = path;
    kept.thread = QThread::currentThread();
    return *kept.own;
}

// After a run: a handle left in a transaction, or with a statement still under way (which holds
// its snapshot of the file), is closed, so that the next run reads what the file holds then.
void settleHandle()
{
    KeptHandle& kept = keptHandle();
    if (!kept.own)
        return;
    bool keep = kept.own->status() && kept.own->database();
    if (keep) {
        sqlite3* h = kept.own->database()->handle();
        keep = h && sqlite3_get_autocommit(h) != 0 && !kept.own->database()->InTransaction();
        for (sqlite3_stmt* st = keep ? sqlite3_next_stmt(h, nullptr) : nullptr; st; st = sqlite3_next_stmt(h, st))
            keep = keep && sqlite3_stmt_busy(st) == 0;
    }
    if (!keep)
        kept.own.reset();
}

db::Status runGuarded(const std::function<db::Status(WorkerTask&)>& work, WorkerTask& task)
{
    try {
        return work(task);
    } catch (const db::Error& e) {
        return e.status();
    } catch (const std::exception& e) {
        return db::Status::Fail(db::ErrorCode::Argument, QString::fromUtf8(e.what()));
    }
}

// The busy bar over a window. The style draws its frame with rounded, blended corners and moves
// its stripes some sixty times a second; a bar that let what lies under it show through would have
// the window repaint that part of itself (often a grid) before each of those frames. It draws
// what lies under it from a picture taken as it is shown, and so paints alone; what shows is the
// same. (What lies under it does not change while it shows: the window's rows come after it.)
class BusyBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    // Shows the bar at `geometry` in its parent, over what the parent shows there now.
    void showAt(const QRect& geometry)
    {
        hide();  // not in the picture of what lies under it
        setGeometry(geometry);
        QWidget* over = parentWidget();
        under_ = over && over->isVisible() ? over->grab(geometry) : QPixmap();
        ensurePolished();  // the style's polish sets what it paints over
        setAttribute(Qt::WA_OpaquePaintEvent, !under_.isNull());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!under_.isNull()) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, under_);
        }
        QProgressBar::paintEvent(event);
    }

private:
    QPixmap under_;
};

} // namespace

struct WorkerRun::Job {
    Job() { ++runsPending(); }
    ~Job() { release(); }
    // A run stops counting as pending once its result is delivered, although the worker may
    // still hold the job for a moment while its lambda unwinds; a dropped run counts until the
    // worker lets go of it.
    void release()
    {
        if (!released.exchange(true))
            --runsPending();
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    std::function<db::Status(WorkerTask&)> work;
    std::function<void()> apply;
    std::function<void(const db::Status&)> failed;
    QPointer<WorkerRun> owner;  // read on the window thread only
    bool dropped = false;       // the same
    db::Status status;
    std::atomic<bool> released{false};
    std::atomic<int> handedParts{0};  // handed by the work, not yet taken up on the window thread
    std::atomic<bool> abandoned{false};  // dropped: the work need not wait for the window
};

namespace {

// Parts a work may have waiting for the window thread before it waits itself.
constexpr int kPartsAhead = 3;

// Long enough for a short report's run to end first, short enough to tell of a long one at once.
int gBusyBarDelay = 100;

} // namespace

int busyBarDelay() { return gBusyBarDelay; }

void setBusyBarDelay(int ms) { gBusyBarDelay = std::max(0, ms); }

QRect BusyBarPlace(const QWidget& window)
{
    const int w = std::min(360, std::max(120, window.width() / 2));
    return QRect((window.width() - w) / 2, (window.height() - 20) / 2, w, 20);
}

WorkerRun::WorkerRun(QWidget* window)
{
    barDue_.setSingleShot(true);
    connect(&barDue_, &QTimer::timeout, this, &WorkerRun::showBar);
    setWindow(window);
}

WorkerRun::~WorkerRun() { drop(); }

void WorkerRun::setWindow(QWidget* window)
{
    window_ = window;
    if (auto* form = qobject_cast<Form*>(window))
        connect(form, &Form::unloaded, this, &WorkerRun::drop);
}

bool WorkerRun::startJob(std::function<db::Status(WorkerTask&)> work, std::function<void()> apply,
                         std::function<void(const db::Status&)> failed)
{
    if (pending_)
        return false;
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->apply = std::move(apply);
    job->failed = std::move(failed);
    job->owner = this;
    job_ = job;
    pending_ = true;
    showBusy(true);
    // A job that keeps something for later gives the run the machine.
    yieldBackgroundJobs();

    const std::shared_ptr<db::Database> current = db::Database::Current();
    if (!db::WorkerDatabase::Shareable(current)) {
        // No second handle can open a private database: the work runs here, a turn later.
        QMetaObject::invokeMethod(
            qApp,
            [job, current]() {
                if (job->dropped || !job->owner)
                    return;
                db::Connection connection;
                if (current)
                    (void)connection.TryOpen(current);
                WorkerTask task(connection, [job](int done, int total, const QString& step) {
                    if (!job->dropped && job->owner)
                        job->owner->showProgress(done, total, step);
                });
                // Here the work is on the window thread: a part is taken up at once.
                task.setHand([job](std::function<void()> step) {
                    if (!job->dropped && job->owner)
                        step();
                });
                job->status = current ? runGuarded(job->work, task)
                                      : db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
                job->work = nullptr;
                if (!job->dropped && job->owner)
                    job->owner->deliver(job);
            },
            Qt::QueuedConnection);
        return true;
    }

    const QString path = current->path();
    const std::weak_ptr<db::Database> main = current;
    workerPool().start([job, path, main]() {
        {
            db::WorkerDatabase& own = workerHandle(main, path);
            WorkerTask task(own.connection(), [job](int done, int total, const QString& step) {
                QMetaObject::invokeMethod(
                    qApp,
                    [job, done, total, step]() {
                        if (!job->dropped && job->owner)
                            job->owner->showProgress(done, total, step);
                    },
                    Qt::QueuedConnection);
            });
            task.setHand([job](std::function<void()> step) {
                // Never for long: a window thread that has stopped taking events (the program
                // ending) must not hold the worker.
                for (int waited = 0; job->handedParts.load() >= kPartsAhead && !job->abandoned.load() && waited < 2000;
                     ++waited)
                    QThread::msleep(1);
                ++job->handedParts;
                QMetaObject::invokeMethod(
                    qApp,
                    [job, step = std::move(step)]() mutable {
                        if (!job->dropped && job->owner)
                            step();
                        step = nullptr;  // what the part held goes now
                        --job->handedParts;
                    },
                    Qt::QueuedConnection);
            });
            job->status = own.status() ? runGuarded(job->work, task) : own.status();
            job->work = nullptr;  // what the work captured goes here, on the worker
        }
        settleHandle();
        QMetaObject::invokeMethod(
            qApp,
            [job]() {
                if (!job->dropped && job->owner)
                    job->owner->deliver(job);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void WorkerRun::deliver(const std::shared_ptr<Job>& job)
{
    if (job != job_)
        return;
    job_.reset();
    pending_ = false;
    showBusy(false);
    job->release();
    if (job->status) {
        job->apply();
    } else if (job->failed) {
        job->failed(job->status);
    } else {
        const QString title = window_ ? window_->windowTitle() : QString();
        forms::MsgBox(job->status.message(), forms::vbExclamation, title);
    }
    job->apply = nullptr;
    job->failed = nullptr;
    emit finished();
}

void WorkerRun::drop()
{
    if (job_) {
        job_->dropped = true;
        job_->abandoned = true;
        job_->apply = nullptr;
        job_->failed = nullptr;
        job_.reset();
    }
    pending_ = false;
    showBusy(false);
}

void WorkerRun::hideBar()
{
    barDue_.stop();
    if (bar_)
        bar_->hide();
}

void WorkerRun::showBusy(bool on)
{
    barDue_.stop();
    if (!window_)
        return;
    if (!on) {
        if (bar_)
            bar_->hide();
        window_->unsetCursor();
        return;
    }
    barDone_ = 0;
    barTotal_ = 0;  // busy until the work says how far it is
    window_->setCursor(Qt::BusyCursor);
    if (gBusyBarDelay > 0)
        barDue_.start(gBusyBarDelay);
    else
        showBar();
}

void WorkerRun::showBar()
{
    if (!window_ || !pending_)
        return;
    if (!bar_) {
        bar_ = new BusyBar(window_);
        bar_->setObjectName(QStringLiteral("WorkerProgress"));
        bar_->setTextVisible(false);
    }
    bar_->setRange(0, barTotal_);
    if (barTotal_ > 0)
        bar_->setValue(std::min(barDone_, barTotal_));
    static_cast<BusyBar*>(bar_.data())->showAt(BusyBarPlace(*window_));
}

void WorkerRun::showProgress(int done, int total, const QString& step)
{
    emit progressed(done, total, step);
    if (total <= 0)
        return;
    barDone_ = done;
    barTotal_ = total;
    if (!bar_)
        return;
    bar_->setRange(0, total);
    bar_->setValue(std::min(done, total));
}

void waitForWorkers()
{
    const auto pending = [] { return runsPending() > 0 || pendingBackgroundJobs() > 0; };
    while (pending()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (pending())
            QThread::msleep(1);
    }
}

void closeWorkerHandle()
{
    breakOffBackgroundJobs();  // broken off, not waited for: what they keep a later job keeps again
    waitForWorkers();
    // On the worker thread, whose current database it is.
    QSemaphore closed;
    workerPool().start([&closed] {
        keptHandle().own.reset();
        closed.release();
    });
    closed.acquire();
}

int pendingWorkerRuns() { return runsPending(); }

} // namespace forms
