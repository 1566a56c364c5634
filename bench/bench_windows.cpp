// The report windows on three generated years of different shapes (support/BusyYear.h): the
// project's busy year ("project": 500,000 ledger lines and 200,000 stock lines), a trading
// business's ("trading": its busiest account, sales tax payable, on every invoice) and a
// wholesaler's of a wide catalogue ("catalogue": 2,000 items of about 100 stock lines each,
// sales over 198 customers, its planner's statistics those of a new file when the login's
// repair meets it, a kept file's put back before it), each ten times as big too with
// TELQUIST_BENCH_HUGE set, or of the sizes in ledger lines that TELQUIST_BENCH_SIZES names
// between commas (500000,1000000);
// TELQUIST_BENCH_SHAPES=project (or trading, or catalogue, or some of them between commas)
// runs those. Each window is timed from the click on the run button to the figures on
// screen, offscreen, beside the fastest bare SQLite statements for the same figures on the same
// file in the same run (support/BareReports.h). The year is written to a file and the program's
// session opens it as a login does: the main window shown, the shared lists loaded, the report
// windows registered. Before the timing each window runs once and its figures are compared with
// the bare statements' (a difference is printed and fails the benchmark); they are printed too
// ("figures ..."), so that two builds compare. With TELQUIST_BENCH_FILES=<folder> each year's
// file is kept there (<folder>/<shape>-<lines>/Uninstall/Uninstall.MDB) and opened again by the
// next run, through the login's start-up repair, instead of being generated; with
// TELQUIST_BENCH_KEEP set the working folders stay, for the program to open; with
// TELQUIST_BENCH_TRACE set each run prints its click and every event over 2 ms; with
// TELQUIST_BENCH_ANALYZE set the file's statistics are measured in full
// before the runs.
//
// A figure is the time from the click to the moment the window thread has applied the result,
// painted it and gone idle (for the statements: until their preview shows). Beside it, for the
// windows with a long list, `first_ms` is the mean time from the click until the list's first
// rows were on screen, and `ui_ms` is the longest stretch the window thread spent on one thing
// during a run, without returning to its event loop (the click's handler, a timer's tick, the
// apply step, a paint), the longest over the iterations. Each run of a window is followed at once
// by a run of its bare statements, so that the machine's load weighs on both alike: `bare_ms`
// is their mean time, `ratio` the mean of the window's time over the bare statements',
// `ratio_median` their median (a run the machine stalls moves the mean, hardly the median) and
// `ratio_max` the highest of those; a window that takes long, timed once or twice in the
// benchmark's time, runs more pairs after it until there are three (`pairs`), so that its
// medians are never one pair's; the bare statements are timed alone too (BM_...Bare). The
// bare statement selects every column its window's grid shows that the window's SQL gives (not
// the running balances and aging buckets the windows work out from the rows as they read them),
// and its first run reads only the columns its figures sum: for a list and a batch print, which
// show every cell of their rows, the same statement runs once more after it reading every cell of
// every row as a view takes it (`rows_ms`, against which `ratio_rows`, `ratio_rows_median` and
// `ratio_rows_max`), the least that handing over the list or laying out its pages costs.
// `view_ms` is the window's mean time over the pairs (the benchmark's own time is over its
// iterations, not the pairs run after them); `goal_median` and `goal_max` are the median and the
// highest over the pairs of the window's time over 1.2 times its bare statements (reading every
// cell, for a list or a print) and 10 ms: above 1, the window was over that goal.
// A shared machine's load stretches both times unevenly (the window's work waits for the worker
// and the window thread to be scheduled, the bare statements for one thread), so the processor
// time the process spent on each is measured too, all its threads together: `cpu_ms` for the
// window's run, `bare_cpu_ms` for the bare statements and `cpu_ratio` the mean of the first over
// the second. What the window does beyond the bare statements shows there, whatever the load;
// `ui_cpu_ms` is the window thread's share of `cpu_ms` (its paints, the parts it takes, the apply
// step), the rest being the worker's.
// Both write (the costs, the closing stock): the write-ahead log is checkpointed before every
// timed run, so that neither pays for a checkpoint of the other's writes. On a virtual machine
// the same statements can take half as long again on one processor as on another (memory
// nearer or farther), and a processor's speed changes over minutes: run it on one processor,
// `taskset -c 0 bench_windows`, so that the window's threads and the bare statements run
// where the other runs. The window thread's work (its repaints, the rows it takes) then counts
// in the window's time, as on a machine whose other processors are busy.
//
// `cpu_ms` and `peak_mb` cover the run from the click until the figures are on screen (not
// what opens or fills the window before it). `peak_mb` is the resident memory the run adds at its
// peak, the highest over the iterations: before each run the heap's free memory goes back to the system (malloc_trim) and
// the process's peak resident size is set back to its size then (/proc/self/clear_refs); after
// the run the peak (VmHWM) less that size is taken. It counts the run's rows, grid and model, and
// the worker's reading, but not what an earlier run left allocated. `held_mb` is the resident
// memory the window holds with its rows on screen after the checked run, which opens it anew
// (the resident size then less once every child window is closed, the heap's free memory handed
// back before each reading), and `held_bytes_a_row` that over its rows; the timed runs start
// from the window opened anew.
//
// Besides the windows below with figures of their own, every other report window is run the
// same way and measured only through its controls: the click on its run button, its grid's
// model (the row count and the sums of some columns as the cells show them) and its totals
// boxes' texts, beside the fastest bare SQLite statements of the same rows (listWindows()). Each
// window with an Excel button is timed from the click on it (its view on screen first, untimed)
// until the workbook is written and handed to the desktop, beside the bare statements of the
// same rows reading every cell; its figure is the records in the sheet (BM_<name>Export), or, for
// rows a sheet cannot hold, that no workbook was written (its message printed once).
//
// The batch prints' passes are timed once more on the year with every stored balance emptied
// (BM_PrintLedgersPassBesideSaves, BM_PrintBinsPassBesideSaves), beside another program's saves
// on the same file (passBesideSaves): `hold_ms`, the longest the pass held the write lock at a
// stretch; `save_ms` and `save_ms_max`, the saves made while it ran, beside `alone_ms`, the same
// save with nothing else writing; `save_failures`, the saves refused. The batch prints are timed
// once more from stale stored balances, alone and beside another program's save every 100 ms
// (BM_PrintLedgersFromStale, BM_PrintLedgersBesideSaves, the same of PrintBins: BM_PrintFromStale
// says how).
//
//   trial balance: all accounts, six columns, FirstDay..LastDay
//   balance sheet: on LastDay; TempBS, its preview
//   income statement: the period FirstDay..LastDay; the closing stock written, its preview
//   stock balances: all items over BalanceFilter's period
//   account ledger: the busiest account, the whole year
//   stock ledger: the busiest item, the whole year
//   item sale analysis: the busiest item, the whole year
//   sale report: every invoice kind, the whole year
//   sale register: every invoice kind's lines, the whole year
//   aging: all parties; balance lists: the whole year; day book: the whole year; job ledger:
//     job 1; production, consumption, item reports, the purchase list and register, the
//     summaries by party, the receipt and payment lists, the orders tracking, the settlements
//     and the item profit: as they open (all items and parties, the whole year); services
//     analysis: SRV-01; purchase analysis: the busiest item; stock below its level: all items;
//     the serial search: "SN-12"
#include "support/BareReports.h"
#include "support/BusyYear.h"

#include "app/Navigation.h"
#include "documents/WriteDocument.h"
#include "printing/PrintingLayouts.h"
#include "reports/accounts/AccBalances.h"
#include "reports/accounts/AccLedgers.h"
#include "reports/accounts/AgingWindows.h"
#include "reports/accounts/BalanceSheet.h"
#include "reports/accounts/BalanceWindows.h"
#include "reports/accounts/DailyJournal.h"
#include "reports/accounts/IncomeStatement.h"
#include "reports/accounts/JobLedgers.h"
#include "reports/accounts/PrintLedgers.h"
#include "reports/accounts/PrintVouchers.h"
#include "reports/stock/InvBelowReorder.h"
#include "reports/stock/PrintBins.h"
#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/stock/ProductSerial.h"
#include "reports/stock/ProductionReports.h"
#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/trade/ItemReports.h"
#include "reports/trade/ItemSaleProfit.h"
#include "reports/trade/OrdersTracking.h"
#include "reports/trade/RegisterReports.h"
#include "reports/trade/SettlementReports.h"
#include "reports/trade/TradeRegisters.h"
#include "reports/ReportWindows.h"
#include "reports/rules/ReportQueries.h"
#include "reports/rules/SaleAnalysisRules.h"
#include "reports/rules/StoredBalances.h"
#include "reports/rules/TrialBalance.h"

#include "app/Parent.h"
#include "app/Session.h"
#include "app/StartupRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/forms/BackgroundJobs.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"
#include "platform/report/Preview.h"
#include "platform/shell/Shell.h"
#include "platform/text/Text.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <malloc.h>
#include <time.h>
#include <vector>

namespace {

using benchsupport::Bare;
using benchsupport::BusyYear;
using benchsupport::Figures;

// ---- The session on the year's file ---------------------------------------------------------

// The generated years by shape.
enum class Shape { Project, Trading, Catalogue };

const char* shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Project: return "project";
    case Shape::Trading: return "trading";
    case Shape::Catalogue: return "catalogue";
    }
    return "";
}

const BusyYear& yearOf(Shape shape, int lines)
{
    switch (shape) {
    case Shape::Trading: return benchsupport::TradingYearOf(lines);
    case Shape::Catalogue: return benchsupport::CatalogueYearOf(lines);
    case Shape::Project: break;
    }
    return benchsupport::BusyYearOf(lines);
}

// What a kept file of the shape is known by without generating it: its busiest account and
// item and its printed items (its dates are read from it).
BusyYear shapeOf(Shape shape)
{
    BusyYear y;
    if (shape == Shape::Project)
        return y;
    y.busiestAccount = benchsupport::kTradingBusiestAccount;
    const bool trading = shape == Shape::Trading;
    y.busiestItem = trading ? benchsupport::kTradingBusiestItem : benchsupport::kCatalogueBusiestItem;
    y.printedItems = trading ? benchsupport::kTradingPrintedItems : benchsupport::kCataloguePrintedItems;
    return y;
}

// The shapes TELQUIST_BENCH_SHAPES names (every one when it is not set).
std::vector<Shape> chosenShapes()
{
    const std::vector<Shape> all{Shape::Project, Shape::Trading, Shape::Catalogue};
    const char* only = std::getenv("TELQUIST_BENCH_SHAPES");
    if (!only)
        return all;
    std::vector<Shape> chosen;
    for (const QString& name : QString::fromLatin1(only).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto found = std::find_if(all.begin(), all.end(), [&name](Shape s) {
            return name.trimmed() == QLatin1String(shapeName(s));
        });
        if (found == all.end())
            qFatal("TELQUIST_BENCH_SHAPES: no shape %s (project, trading, catalogue)", qPrintable(name));
        chosen.push_back(*found);
    }
    return chosen;
}

// The year written to a file in a working folder of its own (or the kept one), opened as the
// process database, and a logged-in main window on it.
struct WindowSession {
    Shape shape = Shape::Project;
    int lines = 0;
    QTemporaryDir folder;
    QString kept;  // the kept working folder, when TELQUIST_BENCH_FILES names one
    BusyYear year;  // on the file
    app::Parent* parent = nullptr;
    forms::MsgBoxRecorder boxes;  // a box never waits for an answer
};

std::unique_ptr<WindowSession>& currentSession()
{
    static std::unique_ptr<WindowSession> session;
    return session;
}

void closeSession()
{
    std::unique_ptr<WindowSession>& s = currentSession();
    if (!s)
        return;
    forms::waitForWorkers();
    delete s->parent;
    ::Parent = nullptr;
    db::Database::SetCurrent(nullptr);
    s.reset();
}

void logIn(app::Parent& p)
{
    db::Connection conn(db::Database::Current());
    db::Recordset user, year, company;
    user.Open(db::Sql("Select * from users where userid = ?", {1}), conn);
    year.Open(db::Sql("Select * from FinancialYear where FYID = ?", {1}), conn);
    company.Open(db::Sql("Select * from Companies where CompanyID = ?", {1}), conn);
    app::SetSessionMembers(p, user["username"].toString(), 1, year, company);
}

// The session of a year of that shape and that many ledger lines (made on first use; the last
// one is closed).
WindowSession& sessionOf(Shape shape, int lines)
{
    std::unique_ptr<WindowSession>& current = currentSession();
    if (current && current->shape == shape && current->lines == lines)
        return *current;
    closeSession();
    auto s = std::make_unique<WindowSession>();
    s->shape = shape;
    s->lines = lines;
    if (const char* files = std::getenv("TELQUIST_BENCH_FILES"))
        s->kept = QDir(QString::fromLocal8Bit(files)).filePath(QStringLiteral("%1-%2").arg(QLatin1String(shapeName(shape))).arg(lines));
    const QString folder = s->kept.isEmpty() ? s->folder.path() : s->kept;
    if ((s->kept.isEmpty() && !s->folder.isValid()) || !QDir(folder).mkpath(QStringLiteral("Uninstall")))
        qFatal("no working folder for the windows");
    if (std::getenv("TELQUIST_BENCH_KEEP") && s->kept.isEmpty()) {
        s->folder.setAutoRemove(false);  // to open the year in the program afterwards
        std::fprintf(stderr, "the %d-line year's working folder: %s\n", lines, qPrintable(folder));
    }
    const QString path = db::Database::DefaultPath(folder);
    BusyYear shaped;  // what the year's shape says of it (its busiest account and item, its dates)
    if (!QFileInfo::exists(path)) {
        const BusyYear& memory = yearOf(shape, lines);
        const QByteArray file = path.toUtf8();
        Bare copy(memory.database->handle(), "VACUUM INTO ?1");
        copy.text(1, file.constData()).row();
        shaped = memory;
        shaped.database.reset();
    } else {
        std::fprintf(stderr, "the %s %d-line year from %s\n", shapeName(shape), lines, qPrintable(path));
        shaped = shapeOf(shape);
    }
    QDir::setCurrent(folder);
    db::Status status;
    s->year = shaped;
    s->year.database = db::Database::OpenProcessDatabase(&status, folder);
    if (!s->year.database)
        qFatal("the year's file: %s", qPrintable(status.message()));
    {
        Bare fy(s->year.database->handle(), "SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1");
        fy.row();
        s->year.start = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fy.st, 0))).left(10), Qt::ISODate);
        s->year.end = QDate::fromString(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(fy.st, 1))).left(10), Qt::ISODate);
    }
    if (!s->kept.isEmpty()) {
        // A kept file made by an older build lacks what the login's repair adds (indexes, the
        // cost runs' counts): it is passed through the repair as a login would pass it. The
        // catalogue year meets it with a new file's statistics, as a file the program made and
        // whose year was then filled.
        if (shape == Shape::Catalogue)
            benchsupport::KeepNewFileStatistics(*s->year.database);
        db::Connection connection(s->year.database);
        QElapsedTimer timer;
        timer.start();
        const db::Status repaired = app::RepairAndUpgrade(connection, nullptr, app::HashStrength::Minimum);
        if (!repaired)
            qFatal("the start-up repair of the kept year: %s", qPrintable(repaired.message()));
        std::fprintf(stderr, "start-up repair of the kept year: %lld ms\n", static_cast<long long>(timer.elapsed()));
    }
    if (std::getenv("TELQUIST_BENCH_ANALYZE"))  // every index measured in full, not sampled
        Bare(s->year.database->handle(), "ANALYZE").row();

    s->parent = new app::Parent;
    ::Parent = s->parent;
    logIn(*s->parent);
    if (!s->parent->MDIForm_Load())
        qFatal("the main window did not load");
    reports::registerReportWindows();
    printing::registerPrintingLayouts();  // the vouchers' layouts the batch of vouchers prints
    s->parent->show();
    s->parent->AccTimer_Timer();
    s->parent->InvTimer_Timer();
    // The welcome window's figures of the day, due 2 s after it opened: now, not on the worker
    // in the middle of the first timed run.
    if (auto* welcome = forms::loadedChild<app::Navigation>())
        welcome->TodayTimer_Timer();
    forms::waitForWorkers();
    QCoreApplication::processEvents();
    s->boxes.clear();
    current = std::move(s);
    return *current;
}

// ---- From the click to the figures on screen ------------------------------------------------

qint64 now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.nsecsElapsed();
}

// The processor time of the whole process so far (every thread), in milliseconds.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The processor time of the calling thread (the window thread's, called there).
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when it cannot be read.
long long statusKb(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long long kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = std::atoll(line + n + 1);
            break;
        }
    std::fclose(f);
    return kb;
}

// The resident memory a run adds at its peak: before the run the heap's free memory is handed
// back to the system and the process's peak resident size set back to its size now (Linux: "5"
// into /proc/self/clear_refs); after it the peak is read.
class PeakMemory {
public:
    void start()
    {
        malloc_trim(0);  // what earlier runs freed goes back first, so that a run reusing it shows
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        base_ = statusKb("VmRSS");
    }
    // In megabytes, since start().
    double addedMb() const { return static_cast<double>(std::max(0LL, statusKb("VmHWM") - base_)) / 1024.0; }

private:
    long long base_ = 0;
};

// The program's application: every event the window thread handles is timed from the moment
// it is taken up until it is done (events handled inside another count with it).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ == 0)
            start_ = now();
        const int type = event->type();
        // Named before the event is handled: handling it may delete the receiver.
        const char* const receiverClass = trace_ && depth_ == 1 ? receiver->metaObject()->className() : nullptr;
        const bool handled = QApplication::notify(receiver, event);
        if (--depth_ == 0) {
            const qint64 took = now() - start_;
            longest_ = std::max(longest_, took);
            if (receiverClass && took > 2000000)
                std::fprintf(stderr, "  event %d to %s: %.1f ms, ended at %.1f ms\n", type, receiverClass,
                             took / 1e6, (now() - trace_) / 1e6);
        }
        return handled;
    }
    // The longest event handled since the last reset, and the one being handled.
    qint64 longest() const { return std::max(longest_, depth_ > 0 ? now() - start_ : 0); }
    void reset() { longest_ = 0; }
    // With TELQUIST_BENCH_TRACE set, each event over 2 ms is printed, timed from `start`.
    void trace(qint64 start) { trace_ = std::getenv("TELQUIST_BENCH_TRACE") ? start : 0; }

private:
    qint64 trace_ = 0;
    int depth_ = 0;
    qint64 start_ = 0;
    qint64 longest_ = 0;
};

TimedApplication& application() { return *static_cast<TimedApplication*>(QCoreApplication::instance()); }

// One run timed: the click, then the window thread's event loop until `done` holds when the
// loop is about to wait for events (everything posted has been handled, the grid painted). A
// step that calls shown() (a preview inside the apply step) ends the run there.
class RunClock {
public:
    // `list`: the window's long list, whose first rows on screen are timed too (first_).
    void run(QAbstractButton& button, const std::function<bool()>& done, QTableView* list = nullptr)
    {
        shown_ = false;
        QEventLoop loop;
        // The worker may let go of its run after the window thread has applied it: a tick each
        // millisecond looks again.
        QTimer look;
        look.start(1);
        // The list shows the run's rows once its model was reset after the click and has rows.
        bool replaced = false;
        first_ = 0;
        QMetaObject::Connection reset;
        if (list)
            reset = QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] { replaced = true; });
        const auto idle = QObject::connect(QAbstractEventDispatcher::instance(),
                                           &QAbstractEventDispatcher::aboutToBlock, [&] {
                                               if (list && replaced && first_ == 0 && list->model()->rowCount() > 0)
                                                   first_ = now();
                                               if (done())
                                                   loop.quit();
                                           });
        application().reset();
        memory_.start();
        cpuStart_ = processCpuMs();
        uiCpuStart_ = threadCpuMs();
        start_ = now();
        application().trace(start_);
        button.click();  // the click's handler, outside any event here
        longest_ = now() - start_;
        if (std::getenv("TELQUIST_BENCH_TRACE"))
            std::fprintf(stderr, "  click: %.1f ms\n", longest_ / 1e6);
        loop.exec();
        QObject::disconnect(idle);
        if (list)
            QObject::disconnect(reset);
        if (!shown_)
            note();
        if (first_ == 0)
            first_ = end_;
        if (std::getenv("TELQUIST_BENCH_TRACE"))
            std::fprintf(stderr, "  first rows at %.1f ms, figures on screen at %.1f ms\n", (first_ - start_) / 1e6,
                         (end_ - start_) / 1e6);
    }
    double firstSeconds() const { return static_cast<double>(first_ - start_) / 1e9; }
    // The figures are on screen now (within the event being handled).
    void shown()
    {
        note();
        shown_ = true;
    }
    double seconds() const { return static_cast<double>(end_ - start_) / 1e9; }
    double longestMs() const { return static_cast<double>(longest_) / 1e6; }
    // The processor time of the process (all its threads) and the resident memory it added at its
    // peak, from the click until the figures were on screen.
    double cpuMs() const { return cpuEnd_ - cpuStart_; }
    // The window thread's share of it.
    double uiCpuMs() const { return uiCpuEnd_ - uiCpuStart_; }
    double peakMb() const { return peakMb_; }

private:
    void note()
    {
        end_ = now();
        cpuEnd_ = processCpuMs();
        uiCpuEnd_ = threadCpuMs();
        peakMb_ = memory_.addedMb();
        longest_ = std::max(longest_, application().longest());
    }

    qint64 start_ = 0;
    qint64 first_ = 0;
    qint64 end_ = 0;
    qint64 longest_ = 0;
    bool shown_ = false;
    PeakMemory memory_;
    double cpuStart_ = 0;
    double cpuEnd_ = 0;
    double uiCpuStart_ = 0;
    double uiCpuEnd_ = 0;
    double peakMb_ = 0;
};

// A run is over when its button is enabled again and nothing is left on the worker.
std::function<bool()> runOver(QAbstractButton& button)
{
    return [&button] { return button.isEnabled() && forms::pendingWorkerRuns() == 0; };
}

// A window's run: `run` clicks and waits (through the clock) and gives the figures on screen.
using WindowRun = std::function<Figures(const BusyYear&, RunClock&)>;
using BareRun = std::function<Figures(const BusyYear&)>;

// A long list of figures ("<key>.<name>") printed as its count and the sum of each name.
Figures digest(const Figures& figures)
{
    if (figures.size() <= 8)
        return figures;
    Figures sums{{"figures", static_cast<double>(figures.size())}};
    for (const auto& [key, value] : figures)
        sums[key.substr(key.rfind('.') + 1)] += value;
    return sums;
}

// The runs write (the costs, the closing stock): what an earlier run left in the write-ahead log
// is copied into the file before each timed run, so that no run pays for another's checkpoint.
// A passive checkpoint leaves the log where it is: one that restarts it (RESTART, TRUNCATE)
// makes every other handle on the file drop the pages it keeps, the worker's among them but not
// the bare statements' handle that ran it, and each window's run would read its pages again.
void settle(const BusyYear& y)
{
    forms::waitForWorkers();
    Bare(y.database->handle(), "PRAGMA wal_checkpoint(PASSIVE)").row();
}

// Set while a benchmark's first run is checked: the figures a run can only give by reading its
// preview page by page are read then, not in the timed runs.
bool checking = false;

// The process's resident memory, in megabytes.
double residentMb() { return static_cast<double>(statusKb("VmRSS")) / 1024.0; }

// Every report window closed (and deleted), what they freed handed back.
void closeWindows()
{
    forms::waitForWorkers();
    (void)forms::unloadChildWindows();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    forms::waitForWorkers();
    malloc_trim(0);
}

// The middle value (of an even count, the mean of the two middle ones); 0 of none.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// What each window held after its checked run, by benchmark.
struct Held {
    double mb = 0;
    double rows = 0;
};
std::map<std::string, Held>& heldBy()
{
    static std::map<std::string, Held> held;
    return held;
}

// The pairs of a window's run and its bare statements that each benchmark's medians are taken
// over, at the least.
constexpr std::size_t kLeastPairs = 3;

// A window's run is within its goal when it takes no more than this many times its bare
// statements (reading every cell, for a list or a print) and this many milliseconds besides.
constexpr double kGoalTimes = 1.2;
constexpr double kGoalMs = 10;

// What a window puts on screen: figures (the statements, the balances), a long list, or the
// pages of a print. A list and a print show every cell of their rows, so that both are timed
// beside the bare reading every cell too; a list's first rows are timed as well.
enum class Shown { Figures, List, Pages };

void BM_Window(benchmark::State& state, Shape shape, const char* name, const WindowRun& run, const BareRun& bare,
               Shown shown)
{
    const bool list = shown == Shown::List;
    const bool cells = shown != Shown::Figures;
    WindowSession& s = sessionOf(shape, static_cast<int>(state.range(0)));
    RunClock clock;
    const std::string checked = std::string(name) + "." + shapeName(shape);
    name = checked.c_str();
    if (benchsupport::FirstCall(state, name)) {
        benchsupport::ResetCosts(s.year.database->handle());  // a run that writes no cost shows
        closeWindows();  // the checked run on the window opened anew, the others' rows let go
        checking = true;
        const Figures figures = run(s.year, clock);
        checking = false;
        const Figures expected = bare(s.year);
        if (!benchsupport::SameFigures(name, figures, expected))
            state.SkipWithError("the window and the bare statements differ");
        if (!s.boxes.empty())
            std::fprintf(stderr, "%s: messages %s\n", name, qPrintable(s.boxes.texts().join(QLatin1Char('|'))));
        benchsupport::PrintFigures(state, name, digest(figures));
        // What the window holds with its rows on screen: the resident memory now less once it is
        // closed (what is freed handed back each time). The timed runs then start from the window
        // opened anew.
        malloc_trim(0);
        const double withRows = residentMb();
        closeWindows();
        Held& h = heldBy()[checked + "/" + std::to_string(state.range(0))];
        h.mb = std::max(0.0, withRows - residentMb());
        for (const char* key : {"rows", "lines"})
            if (const auto n = figures.find(key); n != figures.end() && n->second > 0)
                h.rows = n->second;
    }
    // Given on every call of the benchmark (its reported call is not always the checked one).
    if (const auto h = heldBy().find(checked + "/" + std::to_string(state.range(0))); h != heldBy().end()) {
        state.counters["held_mb"] = h->second.mb;
        if (h->second.rows > 0)
            state.counters["held_bytes_a_row"] = h->second.mb * 1048576.0 / h->second.rows;
    }
    double longest = 0;
    double first = 0;
    double bareMs = 0;
    double ratios = 0;
    double highest = 0;
    double rowsMs = 0;
    double rowsRatios = 0;
    double rowsHighest = 0;
    double cpuMs = 0;
    double uiCpuMs = 0;
    double bareCpuMs = 0;
    double cpuRatios = 0;
    double peakMb = 0;
    double viewMs = 0;
    std::vector<double> each, eachRows, eachGoal;  // the ratios run by run, for their medians (one a pair)
    // One run of the window, then its bare statements at once after, so that the machine's load
    // weighs on both alike; the run's time in seconds.
    const auto pair = [&]() -> double {
        settle(s.year);
        benchmark::DoNotOptimize(run(s.year, clock).size());
        const double cpuRun = clock.cpuMs();
        uiCpuMs += clock.uiCpuMs();
        peakMb = std::max(peakMb, clock.peakMb());
        longest = std::max(longest, clock.longestMs());
        first += clock.firstSeconds() * 1e3;
        settle(s.year);
        QElapsedTimer bareClock;
        bareClock.start();
        const double cpuBareStart = processCpuMs();
        benchmark::DoNotOptimize(bare(s.year).size());
        const double plain = static_cast<double>(bareClock.nsecsElapsed()) / 1e6;
        const double cpuBare = processCpuMs() - cpuBareStart;
        cpuMs += cpuRun;
        bareCpuMs += cpuBare;
        cpuRatios += cpuBare > 0 ? cpuRun / cpuBare : 0;
        bareMs += plain;
        const double ratio = plain > 0 ? clock.seconds() * 1e3 / plain : 0;
        ratios += ratio;
        each.push_back(ratio);
        highest = std::max(highest, ratio);
        double within = plain;  // the bare statements the goal is taken on
        if (cells) {  // and once more handing over every cell of the rows, as the view takes them
            Bare::everyCell = true;
            settle(s.year);
            QElapsedTimer rowsClock;
            rowsClock.start();
            benchmark::DoNotOptimize(bare(s.year).size());
            const double rows = static_cast<double>(rowsClock.nsecsElapsed()) / 1e6;
            Bare::everyCell = false;
            rowsMs += rows;
            const double rowsRatio = rows > 0 ? clock.seconds() * 1e3 / rows : 0;
            rowsRatios += rowsRatio;
            eachRows.push_back(rowsRatio);
            rowsHighest = std::max(rowsHighest, rowsRatio);
            within = rows;
        }
        viewMs += clock.seconds() * 1e3;
        eachGoal.push_back(clock.seconds() * 1e3 / (kGoalTimes * within + kGoalMs));
        return clock.seconds();
    };
    for (auto _ : state)
        state.SetIterationTime(pair());
    // A window that takes long runs once or twice in the benchmark's time: its medians are taken
    // over a few pairs all the same, so that one pair the machine slowed does not make them.
    while (each.size() < kLeastPairs)
        (void)pair();
    state.counters["pairs"] = static_cast<double>(each.size());
    const double n = static_cast<double>(each.size());
    state.counters["ui_ms"] = longest;
    state.counters["peak_mb"] = peakMb;
    if (list)
        state.counters["first_ms"] = first / n;
    if (cells) {
        state.counters["rows_ms"] = rowsMs / n;
        state.counters["ratio_rows"] = rowsRatios / n;
        state.counters["ratio_rows_max"] = rowsHighest;
        state.counters["ratio_rows_median"] = median(eachRows);
    }
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ratio"] = ratios / n;
    state.counters["cpu_ms"] = cpuMs / n;
    state.counters["ui_cpu_ms"] = uiCpuMs / n;
    state.counters["bare_cpu_ms"] = bareCpuMs / n;
    state.counters["cpu_ratio"] = cpuRatios / n;
    state.counters["ratio_max"] = highest;
    state.counters["ratio_median"] = median(each);
    state.counters["view_ms"] = viewMs / n;
    state.counters["goal_median"] = median(eachGoal);
    state.counters["goal_max"] = *std::max_element(eachGoal.begin(), eachGoal.end());
}

void BM_Bare(benchmark::State& state, Shape shape, const BareRun& bare)
{
    WindowSession& s = sessionOf(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        settle(s.year);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bare(s.year).size());
    }
}

// ---- Trial balance ----------------------------------------------------------------------------

Figures trialBalance(const BusyYear& y, RunClock& clock)
{
    auto& w = forms::showChild<reports::AccBalances>();
    w.AllOpt.setValue(true);
    w.TrialOpt[0].setValue(true);
    w.BalDt[0].setValue(benchsupport::FirstDay(y));
    w.BalDt[1].setValue(benchsupport::LastDay(y));
    clock.run(w.ViewBttn, runOver(w.ViewBttn));
    return benchsupport::KeyedFigures(w.BalancesRst, "AccCode",
                                      {{"closing", "CDiff"}, {"debits", "Debits"}, {"credits", "Credits"}});
}

Figures bareTrialBalance(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const QDate first = benchsupport::FirstDay(y), last = benchsupport::LastDay(y);
    benchsupport::BareCosting(h, "ValuationCost2", first, last);
    benchsupport::BareClosingStock(h, last);
    Bare b(h, "SELECT d.AccCode, d.CD - d.CC, d.PD, d.PC, a.AccName, abs((d.CD - d.PD) - (d.CC - d.PC)), "
              "iif((d.CD - d.PD) - (d.CC - d.PC) < 0, 'Credit', 'Debit'), abs(d.CD - d.CC), iif(d.CD - d.CC < 0, "
              "'Credit', 'Debit') FROM (SELECT AccCode, total(Debit) AS CD, total(Credit) AS CC, "
              "total(iif(TranDate >= ?1, Debit, 0)) AS PD, total(iif(TranDate >= ?1, Credit, 0)) AS PC FROM AccDayTotals "
              "WHERE CompanyID = 1 AND FYID = 1 AND TranDate <= ?2 GROUP BY AccCode) AS d JOIN AccLevel3 a ON a.AccCode = "
              "d.AccCode WHERE round(d.CD - d.CC, 4) <> 0 ORDER BY d.AccCode");
    b.text(1, first).text(2, last);
    Figures f;
    while (b.row()) {
        const std::string acc = std::to_string(sqlite3_column_int64(b.st, 0));
        f[acc + ".closing"] = db::money::Round(b.column(1));
        f[acc + ".debits"] = db::money::Round(b.column(2));
        f[acc + ".credits"] = db::money::Round(b.column(3));
    }
    return f;
}

// ---- Balance sheet and income statement: the modal window, then its preview -------------------------

// Opens the modal window from the menu, lets `set` fill it and clicks its View; the preview
// that follows ends the run.
template <class W>
void statementRun(int menu, RunClock& clock, const std::function<void(W&)>& set)
{
    forms::ModalScript modal;
    modal.next<W>([&](W& w) {
        set(w);
        clock.run(w.PreviewBttn, runOver(w.PreviewBttn));
    });
    modal.next([&](forms::Form&) { clock.shown(); });
    ::Parent->Reports_Click(menu);
    if (modal.shown().size() != 2 || !modal.failures().isEmpty())
        qFatal("the statement did not reach its preview: %s", qPrintable(modal.shown().join(QLatin1Char(' '))));
}

Figures tempBS(sqlite3* h)
{
    Figures f;
    for (Bare b(h, "SELECT TypeID, Balance FROM TempBS"); b.row();)
        f[std::to_string(sqlite3_column_int(b.st, 0))] = b.column(1);
    return f;
}

Figures balanceSheet(const BusyYear& y, RunClock& clock)
{
    statementRun<reports::BalanceSheet>(270, clock, [&](reports::BalanceSheet& w) {
        w.Period[1].setValue(true);
        w.DateOn.setValue(benchsupport::LastDay(y));
    });
    return tempBS(y.database->handle());
}

Figures bareBalanceSheet(const BusyYear& y)
{
    Figures f;
    for (const auto& [type, balance] : benchsupport::BareBalanceSheet(y.database->handle(), benchsupport::LastDay(y)))
        f[std::to_string(type)] = balance;
    return f;
}

// The closing-stock document's value and every item's two costs.
Figures closingAndCosts(sqlite3* h)
{
    Figures f;
    Bare b(h, "SELECT Debit FROM SubTransactions WHERE AccCode = 13001001 AND TranNo = (SELECT TranNo FROM Transactions "
              "WHERE TranType = 51 AND FYID = 1 AND CompanyID = 1 ORDER BY TranNo LIMIT 1)");
    f["stock"] = b.row() ? b.column(0) : 0;
    for (const auto& [item, cost] : benchsupport::CostsOf(h, "ValuationCost2"))
        f[item + ".cost"] = cost;
    for (const auto& [item, cost] : benchsupport::CostsOf(h, "ValuationCost1"))
        f[item + ".opening_cost"] = cost;
    return f;
}

Figures incomeStatement(const BusyYear& y, RunClock& clock)
{
    statementRun<reports::IncomeStatement>(260, clock, [&](reports::IncomeStatement& w) {
        w.Period[2].setValue(true);
        w.DateFrom.setValue(benchsupport::FirstDay(y));
        w.DateTo.setValue(benchsupport::LastDay(y));
    });
    return closingAndCosts(y.database->handle());
}

Figures bareIncomeStatement(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    benchsupport::BareIncomeStatement(y);
    return closingAndCosts(h);
}

// ---- Stock balances -------------------------------------------------------------------------------

Figures stockBalances(const BusyYear& y, RunClock& clock)
{
    auto& w = forms::showChild<reports::InventoryBalances>();
    const reports::StockBalanceFilter range = benchsupport::BalanceFilter(y);
    w.AllOpt.setValue(true);
    w.BalDt[0].setValue(range.from);
    w.BalDt[1].setValue(range.to);
    clock.run(w.ViewBttn, runOver(w.ViewBttn));
    return benchsupport::StockBalanceFigures(w.ViewRst);
}

// ---- The ledgers ----------------------------------------------------------------------------------

// The lines' count and sums of two columns, and the last value of a third (the running balance).
Figures lineFigures(const db::Recordset& rows, const char* a, const char* b, const char* last)
{
    const int fa = rows.FieldIndex(QString::fromLatin1(a));
    const int fb = rows.FieldIndex(QString::fromLatin1(b));
    const int fl = rows.FieldIndex(QString::fromLatin1(last));
    db::money::Sum sa, sb;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        sa.add(rows.ValueAt(r, fa).toDouble());
        sb.add(rows.ValueAt(r, fb).toDouble());
    }
    const int n = rows.RecordCount();
    return {{"lines", n}, {a, sa.value()}, {b, sb.value()}, {last, n ? rows.ValueAt(n - 1, fl).toDouble() : 0}};
}

// The same figures from a ledger's bare rows: the two columns (Null as 0) summed, and the
// running balance in less out after the last line.
Figures bareLedgerFigures(Bare& b, int in, const char* inName, int out, const char* outName)
{
    db::money::Sum ins, outs;
    double balance = 0;
    int lines = 0;
    while (b.row()) {
        ++lines;
        ins.add(b.column(in));
        outs.add(b.column(out));
        balance = db::money::Round(balance + b.column(in) - b.column(out));
    }
    return {{"lines", lines}, {inName, ins.value()}, {outName, outs.value()}, {"Balance", balance}};
}

Figures accountLedger(const BusyYear& y, RunClock& clock)
{
    auto& w = forms::showChild<reports::AccLedgers>();
    w.ACodeTxt.setText(QString::number(y.busiestAccount));
    w.DateOpt.setValue(forms::CheckBox::vbUnchecked);
    clock.run(w.ViewBttn, runOver(w.ViewBttn), &w.LedgerGrid);
    return lineFigures(w.LedgerQry, "Debit", "Credit", "Balance");
}

Figures bareAccountLedger(const BusyYear& y)
{
    // The account's lines first, then their documents (BareReports.h: the CROSS JOIN).
    Bare b(y.database->handle(),
           "SELECT t.TranNo, t.TranDate, t.TranType, t.D1, tt.Name || ' No. ' || t.DocNo, tt.short || ' ' || t.DocNo, "
           "s.\"Desc\", s.Debit, s.Credit, s.Serial FROM SubTransactions s CROSS JOIN Transactions t ON t.TranNo = "
           "s.TranNo JOIN TranType tt ON tt.TranType = t.TranType WHERE s.AccCode = ?1 AND (s.Debit <> 0 OR s.Credit "
           "<> 0) AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 ORDER BY t.TranDate, s.Serial");
    b.number(1, static_cast<double>(y.busiestAccount));
    Figures f = bareLedgerFigures(b, 7, "Debit", 8, "Credit");
    f["Balance"] = std::fabs(f["Balance"]);  // the side shows in its own column
    return f;
}

Figures stockLedger(const BusyYear& y, RunClock& clock)
{
    auto& w = forms::showChild<reports::InventoryLedgers>();
    w.ICode.setText(QString::fromLatin1(y.busiestItem));
    w.DateOpt.setValue(forms::CheckBox::vbUnchecked);
    w.LocationOpt.setValue(forms::CheckBox::vbUnchecked);
    clock.run(w.ViewBttn, runOver(w.ViewBttn), &w.DetailGrid);
    return lineFigures(w.bin, "StockIn", "StockOut", "Balance");
}

Figures bareStockLedger(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT t.TranNo, t.TranType, t.TranDate, tt.short || ' ' || t.DocNo, t.Text1, s.ItemName, s.StockIn, "
           "s.StockOut, s.Unit, s.Rate, s.GrossAmt, s.DiscAmt, s.ItemValue, s.Tax1Amt, s.Tax2Amt, s.TotalInclTax, "
           "l.LocationName FROM StockFlow s CROSS JOIN Transactions t ON "
           "t.TranNo = s.TranNo JOIN TranType tt ON tt.TranType = t.TranType JOIN StockLocation l ON l.LocationID = "
           "s.LocationID WHERE s.ItemCode = ?1 AND s.LocationID > 0 AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 "
           "AND t.Cancel = 0 AND t.InvLedger = 0 ORDER BY t.TranDate, s.FlowId");
    b.text(1, y.busiestItem);
    return bareLedgerFigures(b, 6, "StockIn", 7, "StockOut");
}

// ---- Item sale analysis and the sale report ---------------------------------------------------------

Figures saleAnalysis(const BusyYear& y, RunClock& clock)
{
    auto& w = forms::showChild<reports::InventorySaleAnalysis>();
    w.ICode.setText(QString::fromLatin1(y.busiestItem));
    clock.run(w.ViewBttn, runOver(w.ViewBttn), &w.DetailGrid);
    const reports::SaleAnalysisTotals t = reports::SumSaleAnalysis(w.SAnalysisRst);
    return {{"lines", w.SAnalysisRst.RecordCount()}, {"quantity", t.quantity}, {"incl_tax", t.inclTax}};
}

Figures bareSaleAnalysis(const BusyYear& y)
{
    return benchsupport::BareSaleAnalysis(y.database->handle(), y.busiestItem);
}

Figures saleReport(const BusyYear&, RunClock& clock)
{
    auto& w = forms::showChild<reports::SaleReport>();
    forms::waitForWorkers();  // the rows it opens with
    QCoreApplication::processEvents();
    clock.run(w.ViewBttn, runOver(w.ViewBttn), &w.DetailGrid);
    const reports::SalePurchaseTotals t = reports::SumSalePurchaseTotals(w.ReportRst);
    return {{"lines", w.ReportRst.RecordCount()}, {"amount", t.amount}};
}

// The columns the window's view reads (its grid, drill-down, totals and export).
Figures bareSaleReport(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT t.TranNo, t.TranType, t.TranDate, tt.short || ' ' || t.DocNo, t.Text1, t.Text4, t.Text5, e.EmpName, "
           "iif(t.TranType = 35, -t.TrAmount, t.TrAmount), iif(t.TranType = 35, -t.Carriage, t.Carriage), iif(t.TranType = 35, -t.Tax2, t.Tax2), "
           "iif(t.TranType = 35, -t.Tax1, t.Tax1), iif(t.TranType = 35, -(t.TrAmount - t.Carriage - t.Tax1 - t.Tax2), "
           "t.TrAmount - t.Carriage - t.Tax1 - t.Tax2), iif(t.TranType = 35, -t.Discount, t.Discount), iif(t.TranType = "
           "35, -(t.TrAmount - t.Carriage - t.Tax1 - t.Tax2 + t.Discount), t.TrAmount - t.Carriage - t.Tax1 - t.Tax2 + "
           "t.Discount) FROM Transactions t JOIN "
           "TranType tt ON tt.TranType = t.TranType JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 LEFT JOIN Employees e ON "
           "e.EmpID = t.EmpID WHERE t.TranType IN (31, 32, 35) AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND "
           "t.Cancel = 0 ORDER BY t.TranDate, t.DocNo");
    // The seven amounts the window totals; the amount is compared.
    double sums[7] = {};
    int lines = 0;
    while (b.row()) {
        ++lines;
        for (int c = 0; c < 7; ++c)
            sums[c] += b.column(8 + c);
    }
    benchmark::DoNotOptimize(sums);
    return {{"lines", lines}, {"amount", db::money::Round(sums[0])}};
}

Figures saleRegister(const BusyYear&, RunClock& clock)
{
    auto& w = forms::showChild<reports::SaleReportRegister>();
    forms::waitForWorkers();  // the rows it opens with
    QCoreApplication::processEvents();
    clock.run(w.ViewBttn, runOver(w.ViewBttn), &w.DetailGrid);
    return {{"lines", w.ReportRst.RecordCount()},
            {"amount", reports::SumOfFields(w.ReportRst, {QStringLiteral("TotInAmt")}).front()}};
}

// The columns the window's view reads (its grid, drill-down, totals and export).
Figures bareSaleRegister(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT t.DocNo, t.TranDate, t.Text1, t.Text4, t.Text5, s.ItemCode, s.ItemName, s.Unit, s.Rate, "
           "s.Tax1Rate, s.Tax2Rate, iif(t.TranType = 35, -s.StockIn, s.StockOut), iif(t.TranType = 35, -s.ItemValue, "
           "s.ItemValue), iif(t.TranType = 35, -s.Tax1Amt, s.Tax1Amt), iif(t.TranType = 35, -s.Tax2Amt, s.Tax2Amt), "
           "iif(t.TranType = 35, -s.TotalInclTax, s.TotalInclTax), t.TranType, t.TranNo FROM Transactions t JOIN "
           "StockFlow s ON s.TranNo = t.TranNo JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 WHERE t.TranType IN (31, "
           "32, 35) AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 ORDER BY t.TranDate, "
           "t.DocNo, s.Serial");
    db::money::Sum amount;
    int lines = 0;
    while (b.row()) {
        ++lines;
        amount.add(b.column(15));
    }
    return {{"lines", lines}, {"amount", amount.value()}};
}

// ---- Every other report window, through its controls and grid ---------------------------------
//
// These windows are measured only through what a user sees: the run button, the grid's model
// (its rows and the texts of its cells as shown) and the totals boxes. Their figures are the
// grid's row count, the sum of some columns as shown (each cell to its cents) and the totals
// boxes' texts; the bare statements give the same from the rows they read.

// A number as a grid cell or a totals box shows it: "1,234.50", "(12.50)", " (1,234.00)",
// "-5", "12.00 Dr"; 0 for an empty text.
double shownNumber(QString t)
{
    t = t.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('('))) {
        negative = true;
        t = t.mid(1);
    }
    t.remove(QLatin1Char(','));
    int n = 0;
    while (n < t.size() && (t[n].isDigit() || t[n] == QLatin1Char('.') || (n == 0 && t[n] == QLatin1Char('-'))))
        ++n;
    const double v = t.left(n).toDouble();
    return negative ? -v : v;
}

// A value to its cents, as a cell's format shows it (half away from zero).
double cents(double v) { return text::RoundHalfAway(v, 2); }

// The grid's column whose heading is `caption` (blanks around it and case aside).
int columnOf(const forms::DataGrid& grid, const char* caption)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.column(c).caption().trimmed().compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
            return c;
    qFatal("the grid has no column \"%s\"", caption);
}

// The grid's rows ("rows") and, for each (name, caption), the sum of that column's cells as shown.
Figures gridFigures(const forms::DataGrid& grid, std::initializer_list<std::pair<const char*, const char*>> columns = {})
{
    Figures f{{"rows", static_cast<double>(grid.rowCount())}};
    for (const auto& [name, caption] : columns) {
        const forms::GridColumn& column = grid.column(columnOf(grid, caption));
        db::money::Sum sum;
        for (int r = 0; r < grid.rowCount(); ++r)
            sum.add(shownNumber(column.textAt(r)));
        f[name] = sum.value();
    }
    return f;
}

// The figures with the totals boxes' numbers added, by name.
Figures withBoxes(Figures f, std::initializer_list<std::pair<const char*, const forms::TextBox*>> boxes)
{
    for (const auto& [name, box] : boxes)
        f[name] = shownNumber(box->text());
    return f;
}

// What the bare statements sum of a column: as a grid shows each cell (to its cents), or as a
// totals box shows the whole (the sum of the values, to its cents).
enum class Summed { Shown, Total };
struct BareSum {
    const char* name;
    int column;
    Summed how = Summed::Total;
};

// The rows the statement gives ("rows") and the sums of its columns.
Figures bareFigures(Bare& b, std::initializer_list<BareSum> sums)
{
    std::vector<db::money::Sum> total(sums.size());
    int rows = 0;
    while (b.row()) {
        ++rows;
        size_t i = 0;
        for (const BareSum& s : sums) {
            const double v = b.column(s.column);
            total[i++].add(s.how == Summed::Shown ? cents(v) : v);
        }
    }
    Figures f{{"rows", static_cast<double>(rows)}};
    size_t i = 0;
    for (const BareSum& s : sums)
        f[s.name] = cents(total[i++].value());
    return f;
}

// The window thread's events until the run of the button is over (a run the window starts as it
// opens, before the timed click).
void settleOn(QAbstractButton& button)
{
    const auto over = runOver(button);
    while (!over()) {
        forms::waitForWorkers();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QCoreApplication::processEvents();
}

// The rows of the sheet of a written workbook, from row 5 on, less the totals row (which stands
// one blank row under the last record) and the `opening` rows above the first record.
int sheetRecords(const QString& file, int opening)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (!unzip.waitForStarted(60000))
        qFatal("unzip did not start");
    QByteArray xml;
    while (unzip.state() != QProcess::NotRunning || unzip.bytesAvailable() > 0) {
        unzip.waitForReadyRead(1000);
        xml += unzip.readAllStandardOutput();
    }
    std::vector<int> rows;
    for (qsizetype at = xml.indexOf("<row r=\""); at >= 0; at = xml.indexOf("<row r=\"", at + 1)) {
        const qsizetype from = at + 8;
        const int r = xml.mid(from, xml.indexOf('"', from) - from).toInt();
        if (r >= 5)
            rows.push_back(r);
    }
    if (rows.size() >= 2 && rows.back() - rows[rows.size() - 2] == 2)
        rows.pop_back();
    return std::max(0, static_cast<int>(rows.size()) - opening);
}

// An Excel button's run: from the click until the workbook is written and handed to the desktop
// (or a message says why not) and the window is idle again. Its figure is the sheet's records.
Figures exportClick(QAbstractButton& excel, RunClock& clock, int opening)
{
    WindowSession& s = *currentSession();
    shell::RequestRecorder opened;
    s.boxes.clear();
    const auto over = runOver(excel);
    clock.run(excel, [&] { return (!opened.requests().isEmpty() || !s.boxes.empty()) && over(); });
    if (opened.requests().isEmpty()) {
        if (checking)
            std::fprintf(stderr, "the export wrote no workbook: %s\n", qPrintable(s.boxes.texts().join(QLatin1Char('|'))));
        s.boxes.clear();
        return {{"rows", -1}};
    }
    const QString file = opened.requests().front().url.toLocalFile();
    const Figures f{{"rows", static_cast<double>(sheetRecords(file, opening))}};
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
    return f;
}

// The parts of a window the benchmark uses; `set` fills its filters before each run.
template <class W>
struct WindowParts {
    std::function<void(W&, const BusyYear&)> set = [](W&, const BusyYear&) {};
    std::function<QAbstractButton&(W&)> button = [](W& w) -> QAbstractButton& { return w.ViewBttn; };
    std::function<QTableView&(W&)> grid;
    std::function<Figures(W&)> figures;
    bool excel = false;     // the window has an Excel button (ExcelBttn)
    int opening = 0;        // the sheet's rows above its records (an opening line)
};

// A window shown (the run it starts as it opens over) with its filters set.
template <class W>
W& shownWindow(const WindowParts<W>& p, const BusyYear& y)
{
    W& w = forms::showChild<W>();
    settleOn(p.button(w));
    p.set(w, y);
    return w;
}

struct ListWindow {
    const char* name;
    WindowRun run;
    BareRun bare;
    WindowRun exportRun;  // empty: no Excel button
};

template <class W>
ListWindow listWindow(const char* name, WindowParts<W> p, BareRun bare)
{
    ListWindow l{name, {}, std::move(bare), {}};
    l.run = [p](const BusyYear& y, RunClock& clock) {
        W& w = shownWindow(p, y);
        QAbstractButton& b = p.button(w);
        clock.run(b, runOver(b), &p.grid(w));
        return p.figures(w);
    };
    if constexpr (requires(W& w) { w.ExcelBttn; }) {
        if (p.excel)
            l.exportRun = [p](const BusyYear& y, RunClock& clock) {
                W& w = shownWindow(p, y);
                return exportClick(w.ExcelBttn, clock, p.opening);
            };
    }
    return l;
}

// The conditions of the counted documents of the first company and year, on `t`.
#define COUNTED "t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0"

// ---- Aging ----------------------------------------------------------------------------------------

Figures bareAging(const BusyYear& y, bool payable);

template <class W>
ListWindow agingWindow(const char* name, bool payable)
{
    return listWindow<W>(name,
                         {.set = [](W& w, const BusyYear&) { w.AllOpt.setValue(true); },
                          .grid = [](W& w) -> QTableView& { return w.Grid; },
                          .figures = [](W& w) {
                              return gridFigures(w.Grid, {{"amounts", "Invoice Amount"}, {"balance", "Balance Amount"}});
                          }},
                         [payable](const BusyYear& y) { return bareAging(y, payable); });
}

// The open items of the side with a balance: the item's rows of counted documents summed, then its
// own row (of a counted document, of a party in the chart).
Figures bareAging(const BusyYear& y, bool payable)
{
    const std::string table = payable ? "AgingCr" : "AgingDr";
    const std::string key = payable ? "x.DocType, x.DocNo, x.VendorInvNo, x.TranDate, x.PartyCode"
                                    : "x.DocType, x.DocNo, x.TranDate, x.PartyCode";
    const std::string on = std::string("g.DocType = a.DocType AND g.DocNo = a.DocNo AND g.TranDate = a.TranDate AND "
                                       "g.PartyCode = a.PartyCode") +
                           (payable ? " AND g.VendorInvNo = a.VendorInvNo" : "");
    Bare b(y.database->handle(),
           "SELECT a.PartyCode, l.AccName, a.DocNo, a.TranDate, g.TrAmounts, g.Bal" +
               std::string(payable ? ", a.VendorInvNo" : "") + " FROM " + table +
               " a JOIN Transactions t ON t.TranNo = a.TranNo JOIN AccLevel3 l ON l.AccCode = a.PartyCode JOIN (SELECT " +
               key + ", sum(x.TrAmount) AS TrAmounts, sum(x.TrAmount) - sum(x.TotPayment) AS Bal FROM " + table +
               " x JOIN Transactions u ON u.TranNo = x.TranNo WHERE u.Posted <> 0 AND u.Cancel = 0 AND x.FYID = 1 AND "
               "x.CompanyID = 1 GROUP BY " + key + ") g ON " + on +
               " WHERE a.TranType IN (11, " + (payable ? "21, 22" : "31, 32") + ", 41) AND a.FYID = 1 AND a.CompanyID = 1 "
               "AND g.Bal > 0 AND " COUNTED " ORDER BY a.TranDate, " + (payable ? "a.VendorInvNo" : "a.DocNo"));
    return bareFigures(b, {{"amounts", 4, Summed::Shown}, {"balance", 5, Summed::Shown}});
}

// ---- Balance lists ------------------------------------------------------------------------------

Figures bareBalances(const BusyYear& y, const char* types);

template <class W>
ListWindow balanceWindow(const char* name, const char* types)
{
    return listWindow<W>(name,
                         {.set = [](W& w, const BusyYear& y) {
                              w.BalDt[0].setValue(y.start);
                              w.BalDt[1].setValue(y.end);
                          },
                          .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) {
                              return withBoxes(gridFigures(w.DetailGrid), {{"debits", &w.TotalDr}, {"credits", &w.TotalCr}});
                          }},
                         [types](const BusyYear& y) { return bareBalances(y, types); });
}

// The accounts of the main types with a closing balance on the year's last day: their opening
// balance (before the first day), debits, credits and closing balance, each balance without its
// sign and with its side, from the per-day totals in one pass.
Figures bareBalances(const BusyYear& y, const char* types)
{
    Bare b(y.database->handle(),
           std::string("SELECT d.AccCode, a.AccName, d.D, d.C, abs(d.OD - d.OC), iif(d.OD - d.OC < 0, 'Credit', "
                       "'Debit'), abs(d.D - d.C), iif(d.D - d.C < 0, 'Credit', 'Debit') FROM (SELECT AccCode, total(Debit) "
                       "AS D, total(Credit) AS C, total(iif(TranDate < ?2, Debit, 0)) AS OD, total(iif(TranDate < ?2, "
                       "Credit, 0)) AS OC FROM AccDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate <= ?1 AND AccCode "
                       "IN (SELECT AccCode FROM AccLevel3 WHERE Level1ID IN (") +
               types + ")) GROUP BY AccCode) AS d JOIN AccLevel3 a ON a.AccCode = d.AccCode WHERE round(d.D - d.C, 4) "
                       "<> 0 ORDER BY d.AccCode");
    b.text(1, y.end).text(2, y.start);
    return bareFigures(b, {{"debits", 2}, {"credits", 3}});
}

// ---- Day book and job ledger ----------------------------------------------------------------------

ListWindow dayBook()
{
    using W = reports::DailyJournal;
    return listWindow<W>("DayBook",
                         {.set = [](W& w, const BusyYear& y) {
                              w.LedgerDt[0].setValue(y.start);
                              w.LedgerDt[1].setValue(y.end);
                          },
                          .grid = [](W& w) -> QTableView& { return w.GJGrid; },
                          .figures = [](W& w) {
                              return withBoxes(gridFigures(w.GJGrid), {{"debits", &w.TotalDr}, {"credits", &w.TotalCr}});
                          }},
                         [](const BusyYear& y) {
                             Bare b(y.database->handle(),
                                    "SELECT t.TranNo, t.TranDate, t.TranType, tt.Name || ' No. ' || t.DocNo, tt.short || ' ' "
                                    "|| t.DocNo AS Ref, s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit, t.Posted, "
                                    "t.Cancel FROM Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo JOIN "
                                    "TranType tt ON tt.TranType = t.TranType WHERE t.CompanyID = 1 AND t.FYID = 1 AND "
                                    "t.TranDate >= ?1 AND t.TranDate <= ?2 AND (s.Debit <> 0 OR s.Credit <> 0) ORDER BY "
                                    "t.TranDate, Ref, s.Debit DESC, s.Credit DESC");
                             b.text(1, y.start).text(2, y.end);
                             return bareFigures(b, {{"debits", 8}, {"credits", 9}});
                         });
}

ListWindow jobLedger()
{
    using W = reports::JobLedgers;
    return listWindow<W>("JobLedger",
                         {.set = [](W& w, const BusyYear&) { w.JobList.setText(QStringLiteral("1 (Job 1)")); },
                          .grid = [](W& w) -> QTableView& { return w.LedgerGrid; },
                          .figures = [](W& w) {
                              return withBoxes(gridFigures(w.LedgerGrid), {{"debits", &w.TotalDr}, {"credits", &w.TotalCr}});
                          }},
                         [](const BusyYear& y) {
                             Bare b(y.database->handle(),
                                    "SELECT t.TranNo, t.TranDate, s.AccCode, a.AccName, s.\"Desc\", s.Debit, s.Credit, "
                                    "tt.short || ' ' || t.DocNo FROM Transactions t JOIN SubTransactions s ON s.TranNo = "
                                    "t.TranNo JOIN TranType tt ON tt.TranType = t.TranType JOIN AccLevel3 a ON "
                                    "a.AccCode = s.AccCode JOIN AccLevel1 l ON l.TypeID = a.Level1ID WHERE t.JobIDFrom = 1 "
                                    "AND l.NatureID >= 40 AND (s.Debit <> 0 OR s.Credit <> 0) AND " COUNTED
                                    " ORDER BY t.TranDate, s.Serial");
                             return bareFigures(b, {{"debits", 5}, {"credits", 6}});
                         });
}

// ---- Production and consumption ------------------------------------------------------------------

template <class W>
ListWindow productionWindow(const char* name, bool consumption)
{
    return listWindow<W>(
        name,
        {.set = [](W& w, const BusyYear&) {
             w.AllOpt.setValue(true);
             w.LocationOpt.setValue(forms::CheckBox::vbUnchecked);
             w.DateOpt.setValue(forms::CheckBox::vbUnchecked);
         },
         .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) { return withBoxes(gridFigures(w.DetailGrid), {{"amount", &w.Tot}}); },
         .excel = true},
        [consumption](const BusyYear& y) {
            // Grouped by item first, then joined to the catalogue.
            Bare b(y.database->handle(),
                   std::string("SELECT i.ItemCode, i.ItemName, i.CatID, i.SubCatID, g.Q, i.Unit, g.R, g.A FROM (SELECT "
                               "s.ItemCode, sum(s.") +
                       (consumption ? "StockOut" : "StockIn") +
                       ") AS Q, avg(s.Rate) AS R, sum(s.GrossAmt) AS A FROM Transactions t JOIN StockFlow s ON s.TranNo "
                       "= t.TranNo WHERE t.TranType IN (" +
                       (consumption ? "98, 42" : "99, 42") + ") AND " COUNTED +
                       (consumption ? "" : " AND s.StockIn IS NOT NULL") + " GROUP BY s.ItemCode" +
                       (consumption ? " HAVING sum(s.StockOut) IS NOT NULL" : "") +
                       ") g JOIN StockLevel3 i ON i.ItemCode = g.ItemCode WHERE i.CatID NOT LIKE 'Service' ORDER BY "
                       "i.ItemCode");
            return bareFigures(b, {{"amount", 7}});
        });
}

// ---- Item reports -------------------------------------------------------------------------------

template <class W>
ListWindow itemReport(const char* name, bool sale)
{
    return listWindow<W>(
        name,
        {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) {
             return withBoxes(gridFigures(w.DetailGrid, {{"quantity", "Quantity"}}), {{"amount", &w.Tot}});
         },
         .excel = true},
        [sale](const BusyYear& y) {
            // The lines grouped by item first, joined to the catalogue after.
            Bare b(y.database->handle(),
                   std::string("SELECT i.ItemCode, i.ItemName, i.CatID, g.Q, i.Unit, g.MinR, g.MaxR, g.AvgR, g.V FROM "
                               "(SELECT s.ItemCode, sum(") +
                       (sale ? "iif(t.TranType = 35, -s.StockIn, s.StockOut)" : "iif(t.TranType = 25, -s.StockOut, s.StockIn)") +
                       ") AS Q, min(s.Rate) AS MinR, max(s.Rate) AS MaxR, avg(s.Rate) AS AvgR, sum(iif(t.TranType = " +
                       (sale ? "35" : "25") + ", -s.ItemValue, s.ItemValue)) AS V FROM Transactions t " +
                       (sale ? "JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 " : "") +
                       "JOIN StockFlow s ON s.TranNo = t.TranNo WHERE t.TranType IN (" + (sale ? "31, 32, 35" : "21, 22, 25") +
                       ") AND " COUNTED " GROUP BY s.ItemCode) g JOIN StockLevel3 i ON i.ItemCode = g.ItemCode ORDER BY "
                       "i.ItemCode");
            return bareFigures(b, {{"quantity", 3, Summed::Shown}, {"amount", 8}});
        });
}

// ---- The purchase list, the registers, the summaries by party, the receipt and payment lists -------

ListWindow purchaseReport()
{
    using W = reports::PurchaseReport;
    return listWindow<W>("PurchaseReport",
                         {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) { return withBoxes(gridFigures(w.DetailGrid), {{"amount", &w.TIn}}); },
                          .excel = true},
                         [](const BusyYear& y) {
                             Bare b(y.database->handle(),
                                    "SELECT t.TranNo, t.TranType, t.TranDate, t.D1, t.Text1, t.Text4, t.Text5, "
                                    "e.EmpName, iif(t.TranType = 25, -t.TrAmount, t.TrAmount), "
                                    "iif(t.TranType = 25, -t.Carriage, t.Carriage), iif(t.TranType = 25, -t.Tax2, t.Tax2), "
                                    "iif(t.TranType = 25, -t.Tax1, t.Tax1), iif(t.TranType = 25, -(t.TrAmount - "
                                    "t.Carriage - t.Tax1 - t.Tax2), t.TrAmount - t.Carriage - t.Tax1 - t.Tax2), "
                                    "iif(t.TranType = 25, -t.Discount, t.Discount), iif(t.TranType = 25, -(t.TrAmount - "
                                    "t.Carriage - t.Tax1 - t.Tax2 + t.Discount), t.TrAmount - t.Carriage - t.Tax1 - "
                                    "t.Tax2 + t.Discount) "
                                    "FROM Transactions t JOIN TranType tt ON tt.TranType = t.TranType LEFT JOIN Employees "
                                    "e ON e.EmpID = t.EmpID WHERE t.TranType IN (21, 22, 25) AND " COUNTED
                                    " ORDER BY t.TranDate, t.D1");
                             return bareFigures(b, {{"amount", 8}});
                         });
}

ListWindow purchaseRegister()
{
    using W = reports::PurchaseReportRegister;
    return listWindow<W>("PurchaseRegister",
                         {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) { return withBoxes(gridFigures(w.DetailGrid), {{"amount", &w.TIn}}); },
                          .excel = true},
                         [](const BusyYear& y) {
                             Bare b(y.database->handle(),
                                    "SELECT t.D1, t.TranDate, t.Text1, t.Text4, t.Text5, s.ItemCode, s.ItemName, s.Unit, "
                                    "s.Rate, s.Tax1Rate, s.Tax2Rate, iif(t.TranType = 25, -s.StockOut, s.StockIn), "
                                    "iif(t.TranType = 25, -s.ItemValue, s.ItemValue), iif(t.TranType = 25, -s.Tax1Amt, "
                                    "s.Tax1Amt), iif(t.TranType = 25, -s.Tax2Amt, s.Tax2Amt), iif(t.TranType = 25, "
                                    "-s.TotalInclTax, s.TotalInclTax), t.TranType, t.TranNo FROM Transactions t JOIN "
                                    "StockFlow s ON s.TranNo = t.TranNo WHERE t.TranType IN (21, 22, 25) AND " COUNTED
                                    " ORDER BY t.TranDate, t.D1, s.Serial");
                             return bareFigures(b, {{"amount", 15}});
                         });
}

template <class W>
ListWindow partySummary(const char* name, bool sale)
{
    return listWindow<W>(
        name,
        {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) {
             return withBoxes(gridFigures(w.DetailGrid), {{"invoices", &w.TotInv}, {"amount", &w.TotInc}});
         },
         .excel = true},
        [sale](const BusyYear& y) {
            const std::string back = sale ? "35" : "25";
            // The count and the five net sums the grid shows.
            Bare b(y.database->handle(),
                   "SELECT t.PartyCode2, t.Text1, t.Text2, t.Text4, t.Text5, count(t.DocNo), sum(iif(t.TranType = " + back +
                       ", -t.TrAmount, t.TrAmount)), sum(iif(t.TranType = " + back + ", -t.Carriage, t.Carriage)), "
                       "sum(iif(t.TranType = " + back + ", -t.Tax2, t.Tax2)), sum(iif(t.TranType = " + back +
                       ", -t.Tax1, t.Tax1)), sum(iif(t.TranType = " + back + ", -(t.TrAmount - t.Carriage - t.Tax1 - "
                       "t.Tax2), t.TrAmount - t.Carriage - t.Tax1 - t.Tax2)) FROM Transactions t " +
                       (sale ? "JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 " : "") + "WHERE t.TranType IN (" +
                       (sale ? "31, 32, 35" : "21, 22, 25") +
                       ") AND " COUNTED " GROUP BY t.PartyCode2, t.Text1, t.Text2, t.Text4, t.Text5 ORDER BY t.Text1");
            return bareFigures(b, {{"invoices", 5}, {"amount", 6}});
        });
}

template <class W>
ListWindow voucherList(const char* name, bool receipts)
{
    return listWindow<W>(name,
                         {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) { return withBoxes(gridFigures(w.DetailGrid), {{"amount", &w.TRec}}); }},
                         [receipts](const BusyYear& y) {
                             Bare b(y.database->handle(),
                                    // What the grid shows of each voucher, and its number to open it by.
                                    std::string("SELECT t.TranNo, t.TranDate, tt.short || ' ' || t.DocNo, t.Text1, "
                                                "t.Text2, t.D1, t.Received, t.Carriage, t.Tax2, t.Tax1, t.AdditionalTax, "
                                                "t.Discount FROM Transactions t JOIN TranType tt ON tt.TranType = "
                                                "t.TranType WHERE t.TranType IN (") +
                                        (receipts ? "38, 39" : "28, 29") + ") AND " COUNTED " ORDER BY t.DocNo");
                             return bareFigures(b, {{"amount", 6}});
                         });
}

// ---- The services and purchase analyses -----------------------------------------------------------

template <class W>
ListWindow analysis(const char* name, bool purchase)
{
    return listWindow<W>(
        name,
        {.set = [purchase](W& w, const BusyYear& y) {
             w.ICode.setText(QString::fromLatin1(purchase ? y.busiestItem : "SRV-01"));
         },
         .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) { return withBoxes(gridFigures(w.DetailGrid), {{"quantity", &w.QTtl}, {"incl_tax", &w.InTtl}}); }},
        [purchase](const BusyYear& y) {
            const std::string back = purchase ? "25" : "35";
            // The item's lines first, then their documents (BareReports.h: the CROSS JOIN).
            Bare b(y.database->handle(),
                   "SELECT t.TranNo, t.TranType, tt.short || ' ' || t.DocNo, t.D1, t.TranDate, t.Text1, s.ItemCode, "
                   "s.ItemName, iif(t.TranType = " + back + (purchase ? ", -s.StockOut, s.StockIn)" : ", -s.StockIn, s.StockOut)") +
                       ", s.Unit, s.Rate, iif(t.TranType = " + back + ", -s.TotalInclTax, s.TotalInclTax), iif(t.TranType "
                       "= " + back + ", -s.GrossAmt, s.GrossAmt), iif(t.TranType = " + back + ", -s.DiscAmt, s.DiscAmt), "
                       "iif(t.TranType = " + back + ", -s.ItemValue, s.ItemValue), iif(t.TranType = " + back + ", -s.Tax1Amt, "
                       "s.Tax1Amt), iif(t.TranType = " + back + ", -s.Tax2Amt, s.Tax2Amt) FROM StockFlow "
                       "s CROSS JOIN Transactions t ON t.TranNo = s.TranNo JOIN TranType tt ON tt.TranType = t.TranType " +
                       (purchase ? "" : "JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 ") + "WHERE s.ItemCode = ?1 AND t.TranType IN (" +
                       (purchase ? "21, 22, 25" : "31, 32, 35") + ") AND " COUNTED " ORDER BY t.TranDate, 3");
            b.text(1, purchase ? y.busiestItem : "SRV-01");
            return bareFigures(b, {{"quantity", 8}, {"incl_tax", 11}});
        });
}

// ---- Item profit ----------------------------------------------------------------------------------

ListWindow itemProfit()
{
    using W = reports::ItemSaleProfit;
    return listWindow<W>("ItemSaleProfit",
                         {.set = [](W& w, const BusyYear&) { w.AllOpt.setValue(true); },
                          .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) {
                              return withBoxes(gridFigures(w.DetailGrid),
                                               {{"cost", &w.cTtl}, {"sales", &w.STtl}, {"profit", &w.pTtl}});
                          }},
                         [](const BusyYear& y) {
                             sqlite3* h = y.database->handle();
                             benchsupport::BareCosting(h, "ValuationCost2", y.start, y.end);
                             Bare b(h, "SELECT i.ItemCode, i.ItemName, g.Q, i.Unit, g.V, i.ValuationCost2, "
                                       "ifnull(i.ValuationCost2, 0) * g.Q AS C, g.V - ifnull(i.ValuationCost2, 0) * g.Q FROM "
                                       "(SELECT s.ItemCode, sum(iif(t.TranType = 35, -s.StockIn, s.StockOut)) AS Q, "
                                       "sum(iif(t.TranType = 35, -s.ItemValue, s.ItemValue)) AS V FROM Transactions t JOIN "
                                       "StockFlow s ON s.TranNo = t.TranNo WHERE t.TranType IN (31, 32, 35) AND " COUNTED
                                       " GROUP BY s.ItemCode) g JOIN StockLevel3 i ON i.ItemCode = g.ItemCode WHERE i.CatID "
                                       "NOT LIKE 'Service' AND ifnull(g.Q, 0) <> 0 ORDER BY i.ItemCode");
                             return bareFigures(b, {{"sales", 4}, {"cost", 6}, {"profit", 7}});
                         });
}

// ---- Orders tracking ------------------------------------------------------------------------------

template <class W>
ListWindow ordersTracking(const char* name, bool purchase)
{
    return listWindow<W>(
        name,
        {.grid = [](W& w) -> QTableView& { return w.OrderGrid; },
         .figures = [](W& w) {
             return gridFigures(w.OrderGrid, {{"ordered", "Quantity Ordered"}, {"supplied", "Quantity Supplied"}});
         }},
        [purchase](const BusyYear& y) {
            const std::string q = purchase ? "StockIn" : "StockOut";
            const std::string ref = purchase ? "(t.DocNo || '')" : "t.D1";
            const std::string supply = purchase ? "t.D2" : "t.D1";
            // The supplies summed only for the references of orders (the only ones the orders meet).
            Bare b(y.database->handle(),
                   "SELECT o.Ref, o.TranDate, o.Serial, o.ItemCode, o.ItemName, o.Party, o.Text1, ifnull(o.Q, 0), "
                   "ifnull(x.Q, 0), ifnull(o.Q, 0) - ifnull(x.Q, 0) FROM (SELECT " + ref + " AS Ref, s.Serial, s.ItemCode, s.ItemName, t.TranDate, "
                   "t.PartyCode2 AS Party, t.Text1, sum(s." + q + ") AS Q FROM Transactions t JOIN StockFlow s ON "
                   "s.TranNo = t.TranNo WHERE t.TranType = " + (purchase ? "92" : "93") + " AND " COUNTED
                   " AND t.PartyCode2 > 0 GROUP BY 1, 2, 3, 4, 5, 6, 7) o LEFT JOIN (SELECT " + supply +
                   " AS Ref, t.PartyCode2 AS Party, s.ItemCode, sum(s." + q + ") AS Q FROM Transactions t JOIN StockFlow "
                   "s ON s.TranNo = t.TranNo WHERE t.InvLedger = 0 AND t.TranType IN (" +
                   (purchase ? "20, 21, 22" : "30, 31, 32, 94") + ") AND " COUNTED " AND t.PartyCode2 > 0 AND " + supply +
                   " IN (SELECT " + ref + " FROM Transactions t WHERE t.TranType = " + (purchase ? "92" : "93") +
                   " AND " COUNTED ") GROUP BY 1, 2, 3) x ON x.ItemCode = o.ItemCode AND x.Ref = o.Ref AND x.Party = o.Party ORDER BY o.Text1, o.Ref, "
                   "o.Serial");
            return bareFigures(b, {{"ordered", 7, Summed::Shown}, {"supplied", 8, Summed::Shown}});
        });
}

// ---- Settlements --------------------------------------------------------------------------------

template <class W>
ListWindow settlementByInvoice(const char* name, bool payable)
{
    return listWindow<W>(
        name,
        {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) {
             return withBoxes(gridFigures(w.DetailGrid), {{"invoices", &w.InvTxt}, {"received", &w.RecTxt}, {"balance", &w.BalTxt}});
         }},
        [payable](const BusyYear& y) {
            const std::string table = payable ? "AgingCr" : "AgingDr";
            const std::string key = payable ? "x.DocType, x.DocNo, x.VendorInvNo, x.TranDate, x.PartyCode"
                                            : "x.DocType, x.DocNo, x.TranDate, x.PartyCode";
            Bare b(y.database->handle(),
                   "SELECT a.TranNo, a.TranType, a.DocNo, a.TranDate, a.PartyCode, g.TrAmounts, g.Payments, g.Bal, "
                   "l.AccName, g.Returns, g.WHTaxs, g.FloodTaxs, g.STaxs, g.AdvAdjs, g.Discounts" +
                       std::string(payable ? ", a.VendorInvNo" : "") + " FROM " + table + " a JOIN Transactions t ON "
                   "t.TranNo = a.TranNo JOIN AccLevel3 l ON l.AccCode = a.PartyCode JOIN (SELECT " + key +
                       ", sum(x.TrAmount) AS TrAmounts, sum(x.Payment) AS Payments, sum(x.TrAmount) - sum(x.TotPayment) "
                   "AS Bal, sum(x.\"Return\") AS Returns, sum(x.WHTax) AS WHTaxs, sum(x.FloodTax) AS FloodTaxs, sum(x.STax) "
                   "AS STaxs, sum(x.AdvAdj) AS AdvAdjs, sum(x.Discount) AS Discounts FROM " + table + " x JOIN "
                   "Transactions u ON "
                   "u.TranNo = x.TranNo WHERE u.Posted <> 0 AND u.Cancel = 0 AND x.FYID = 1 AND x.CompanyID = 1 GROUP BY " +
                   key + ") g ON g.PartyCode = a.PartyCode AND g.TranDate = a.TranDate AND g.DocNo = a.DocNo AND "
                   "g.DocType = a.DocType" + (payable ? " AND g.VendorInvNo = a.VendorInvNo" : "") +
                   " WHERE a.TranType IN (11, " + (payable ? "21, 22" : "31, 32") + ") AND a.FYID = 1 AND a.CompanyID = 1 "
                   "AND " COUNTED " ORDER BY a.TranDate, " + (payable ? "a.VendorInvNo" : "a.DocNo"));
            return bareFigures(b, {{"invoices", 5}, {"received", 6}, {"balance", 7}});
        });
}

template <class W>
ListWindow settlementByParty(const char* name, bool payable)
{
    return listWindow<W>(
        name,
        {.grid = [](W& w) -> QTableView& { return w.DetailGrid; },
         .figures = [](W& w) {
             return withBoxes(gridFigures(w.DetailGrid), {{"invoices", &w.InvTxt}, {"received", &w.RecTxt}});
         }},
        [payable](const BusyYear& y) {
            const std::string table = payable ? "AgingCr" : "AgingDr";
            // The rows read in their table's order and grouped by party (not walked by the party's
            // index, each row then looked up), joined to the chart and the employees after: the
            // ten amounts the grid shows (a payable's party apart for each document's employee).
            const std::string employee = payable ? ", t.EmpID" : "";
            Bare b(y.database->handle(),
                   "SELECT g.PartyCode, l.AccName, e.EmpName, g.A, g.R, g.P, g.W, g.F, g.S, g.V, g.D, g.T, g.B FROM "
                   "(SELECT a.PartyCode" + employee + ", sum(a.TrAmount) AS A, sum(a.Return) AS R, sum(a.Payment) AS "
                   "P, sum(a.WHTax) AS W, sum(a.FloodTax) AS F, sum(a.STax) AS S, sum(a.AdvAdj) AS V, sum(a.Discount) "
                   "AS D, sum(a.TotPayment) AS T, sum(a.TrAmount) - sum(a.TotPayment) AS B FROM " + table +
                   " a CROSS JOIN Transactions t ON t.TranNo = a.TranNo WHERE +a.FYID = 1 AND a.CompanyID = 1 AND "
                   "t.Posted <> 0 AND t.Cancel = 0 AND +a.PartyCode > 0 GROUP BY +a.PartyCode" + employee + ") g JOIN "
                   "AccLevel3 l ON l.AccCode = g.PartyCode LEFT JOIN Employees e ON e.EmpID = " +
                   (payable ? "g.EmpID" : "l.EmpID") + " ORDER BY l.AccName");
            return bareFigures(b, {{"invoices", 3}, {"received", 5}});
        });
}

// ---- Stock below its level and the serial search ----------------------------------------------------

ListWindow belowReorder()
{
    using W = reports::InvBelowReorder;
    return listWindow<W>("BelowReorder",
                         {.button = [](W& w) -> QAbstractButton& { return w.AllBttn; },
                          .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) { return gridFigures(w.DetailGrid); }},
                         [](const BusyYear& y) {
                             // Each item's balance from the per-day stock totals.
                             Bare b(y.database->handle(),
                                    "SELECT i.ItemCode, g.B, i.ReorderLevel, i.Unit, i.ItemName FROM StockLevel3 i LEFT "
                                    "JOIN (SELECT ItemCode, total(StockIn) - total(StockOut) AS B FROM StockDayTotals WHERE FYID = 1 AND "
                                    "CompanyID = 1 GROUP BY ItemCode) g ON g.ItemCode = i.ItemCode WHERE i.CatID NOT LIKE "
                                    "'Service' AND i.Status = 0 AND g.B <= i.ReorderLevel ORDER BY i.ItemCode");
                             return bareFigures(b, {});
                         });
}

ListWindow serialSearch()
{
    using W = reports::ProductSerial;
    return listWindow<W>("SerialSearch",
                         {.set = [](W& w, const BusyYear&) { w.SerialTxt.setText(QStringLiteral("SN-12")); },
                          .button = [](W& w) -> QAbstractButton& { return w.TrackBttn; },
                          .grid = [](W& w) -> QTableView& { return w.DetailGrid; },
                          .figures = [](W& w) { return gridFigures(w.DetailGrid); }},
                         [](const BusyYear& y) {
                             // The lines with serials through their index, then their documents.
                             Bare b(y.database->handle(),
                                    "SELECT t.TranNo, t.DocNo, t.TranDate, t.TranType, t.Text1, s.ItemCode, s.ItemName, "
                                    "s.ProductSerials, tt.short || ' ' || t.DocNo, t.Text2, t.Text3 FROM StockFlow s CROSS "
                                    "JOIN Transactions t ON t.TranNo = s.TranNo JOIN TranType tt ON tt.TranType = t.TranType "
                                    "WHERE s.ProductSerials IS NOT NULL AND s.ProductSerials LIKE '%SN-12%' AND t.FYID = 1 "
                                    "AND t.CompanyID = 1 ORDER BY t.TranDate, t.TranNo");
                             return bareFigures(b, {});
                         });
}

// ---- The batch prints, timed on their print's rows ------------------------------------------------
//
// A window that only prints is timed from the click on its print button until its preview shows.
// Its figures are read from the preview: the items of the layout's detail control over every
// page (the print's rows) and the sum of the texts of a total control.

Figures previewFigures(report::Preview& p, const char* detail, const char* total)
{
    if (!checking)
        return {{"pages", static_cast<double>(p.pageCount())}};
    double rows = 0;
    db::money::Sum sum;
    for (int i = 0; i < p.pageCount(); ++i) {
        p.showPage(i);
        rows += static_cast<double>(p.page().itemsOf(QLatin1String(detail)).size());
        for (const report::PageItem* t : p.page().itemsOf(QLatin1String(total)))
            sum.add(shownNumber(t->text));
    }
    return {{"rows", rows}, {"total", cents(sum.value())}};
}

// The window opened modally; once what it does as it opens is over (`ready`), `set` fills it and
// the click on `button` is timed until the preview shows.
template <class W>
Figures printRun(RunClock& clock, const std::function<bool(W&)>& ready, const std::function<void(W&)>& set,
                 const std::function<QAbstractButton&(W&)>& button, const char* detail, const char* total)
{
    Figures f;
    bool previewed = false;
    forms::ModalScript modal;
    modal.next<W>([&](W& w) {
        QAbstractButton& b = button(w);
        const auto over = runOver(b);
        while (!ready(w) || !over()) {
            forms::waitForWorkers();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        set(w);
        currentSession()->boxes.clear();
        clock.run(b, [&] { return (previewed || !currentSession()->boxes.empty()) && over(); });
    });
    modal.next<report::Preview>([&](report::Preview& p) {
        clock.shown();
        previewed = true;
        f = previewFigures(p, detail, total);
    });
    forms::showModal<W>();
    if (!previewed || !modal.failures().isEmpty())
        qFatal("the print did not reach its preview: %s %s", qPrintable(modal.shown().join(QLatin1Char(' '))),
               qPrintable(currentSession()->boxes.texts().join(QLatin1Char('|'))));
    return f;
}

// The first and last code of a batch print's range, by shape: three accounts or three items.
std::pair<QString, QString> printedRange(const BusyYear& y, bool items)
{
    if (!items)
        return {QStringLiteral("60001003"), QStringLiteral("60001005")};
    return {QString::fromLatin1(y.printedItems.first), QString::fromLatin1(y.printedItems.second)};
}

// A batch print's window set to print its range of codes (printedRange) for the whole year.
template <class W>
void chooseRange(W& w, const BusyYear& y, bool items)
{
    const auto [from, to] = printedRange(y, items);
    w.LedgerOpt[2].setValue(true);
    w.CodeFrom.setText(from);
    w.CodeTo.setText(to);
    for (forms::TextBox* name : {&w.AccFrom, &w.AccTo})
        if (name->text().isEmpty())
            name->setText(QStringLiteral("-"));
    w.PeriodOpt.setValue(forms::CheckBox::vbUnchecked);
}

// A batch print of a range of codes for the whole year, once its stored balances are written.
template <class W>
Figures batchPrint(const BusyYear& y, RunClock& clock, bool items, const char* detail, const char* total)
{
    return printRun<W>(
        clock, [](W& w) { return !w.WaitLbl.isVisible() && w.LFrame.isVisible(); },
        [&](W& w) { chooseRange(w, y, items); }, [](W& w) -> QAbstractButton& { return w.PrintBttn; }, detail,
        total);
}

Figures printLedgers(const BusyYear& y, RunClock& clock)
{
    return batchPrint<reports::PrintLedgers>(y, clock, false, "Ftrandate", "SumDebit");
}

Figures barePrintLedgers(const BusyYear& y)
{
    const auto [from, to] = printedRange(y, false);
    Bare b(y.database->handle(),
           // Every column the print shows.
           "SELECT s.AccCode, t.TranDate, s.Serial, s.Debit, s.Credit, y.Short, t.DocNo, s.\"Desc\", s.Balance, s.Status "
           "FROM SubTransactions s CROSS JOIN Transactions t ON t.TranNo = s.TranNo JOIN TranType y ON y.TranType = "
           "t.TranType WHERE s.AccCode BETWEEN ?1 AND ?2 AND (s.Debit <> 0 OR s.Credit <> 0) AND " COUNTED
           " ORDER BY s.AccCode, t.TranDate, s.Serial");
    b.number(1, from.toDouble()).number(2, to.toDouble());
    Figures f = bareFigures(b, {{"total", 3}});
    return f;
}

Figures printBins(const BusyYear& y, RunClock& clock)
{
    return batchPrint<reports::PrintBins>(y, clock, true, "Ftrandate", "SumIn");
}

Figures barePrintBins(const BusyYear& y)
{
    const auto [from, to] = printedRange(y, true);
    const QByteArray first = from.toUtf8(), last = to.toUtf8();
    Bare b(y.database->handle(),
           // Every column the print shows, of the lines with a document type and a location.
           "SELECT s.ItemCode, t.TranDate, s.FlowId, s.StockIn, s.StockOut, y.Short, t.DocNo, t.Text1, s.Unit, "
           "s.Balance FROM StockFlow s CROSS JOIN "
           "Transactions t ON t.TranNo = s.TranNo JOIN TranType y ON y.TranType = t.TranType JOIN StockLocation l ON "
           "l.LocationID = s.LocationID WHERE s.ItemCode BETWEEN ?1 AND ?2 AND t.InvLedger = 0 AND " COUNTED
           " ORDER BY s.ItemCode, t.TranDate, s.FlowId");
    b.text(1, first.constData()).text(2, last.constData());
    return bareFigures(b, {{"total", 3}});
}

// ---- The batch prints' passes beside another program's saves ----------------------------------

// The stored balances of a pass emptied, as an upgrade, a year import or a big change leaves
// them, and its last run forgotten, so that the pass writes every balance; the log emptied
// after, so that the pass pays for no checkpoint of it.
void emptyBalancesOf(sqlite3* h, const char* window)
{
    if (std::strcmp(window, "PrintLedgers") == 0)
        Bare(h, "UPDATE SubTransactions SET Balance = NULL, Status = NULL").row();
    else
        Bare(h, "UPDATE StockFlow SET Balance = NULL").row();
    Bare(h, "DELETE FROM BalanceRuns").row();
    Bare(h, "PRAGMA wal_checkpoint(TRUNCATE)").row();
}

// What another program on the file saw while a pass ran.
struct BesideSaves {
    double longestHoldMs = 0;  // the longest stretch for which no other handle could write
    int holds = 0;             // the stretches
    std::vector<double> saveMs;
    int saveFailures = 0;
    QString failure;  // the first refusal's text
    std::vector<std::int32_t> saved;
};

// A sale invoice as its window saves it through the posting writer, on the year's first day:
// two ledger lines (the busiest account and another) and one stock line of the busiest item.
documents::Document besideInvoice(const BusyYear& y)
{
    Bare first(y.database->handle(), "SELECT AccCode FROM AccLevel3 WHERE AccCode <> ?1 ORDER BY AccCode LIMIT 1");
    first.number(1, static_cast<double>(y.busiestAccount)).row();
    const std::int64_t otherAccount = sqlite3_column_int64(first.st, 0);
    documents::Document d;
    d.tranType = 31;
    d.checkSerial = false;
    d.header = {{"TranType", 31},         {"TranDate", db::Value(benchsupport::FirstDay(y))},
                {"Posted", true},         {"Cancel", false},
                {"InvLedger", false},     {"Desc", QStringLiteral("beside the pass")}};
    d.ledger = {{db::Value(static_cast<std::int64_t>(y.busiestAccount)), QStringLiteral("a"), QStringLiteral("a"),
                 db::Value(10.0), db::Value(), 0},
                {db::Value(otherAccount), QStringLiteral("b"), QStringLiteral("b"),
                 db::Value(), db::Value(10.0), 0}};
    documents::ChildRows stock = documents::StockLines(
        {QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("StockOut"),
         QStringLiteral("LocationID")});
    stock.rows.push_back({0, {1, QString::fromLatin1(y.busiestItem), QStringLiteral("item"), 1.0, 1}});
    d.children.push_back(std::move(stock));
    return d;
}

// The invoices saved beside a pass deleted, so that the year stays as it was.
void deleteSaved(const BusyYear& y, const std::vector<std::int32_t>& saved)
{
    for (const std::int32_t t : saved)
        Bare(y.database->handle(), "DELETE FROM Transactions WHERE TranNo = ?1").number(1, t).row();
}

documents::DocumentSession besideSession(const BusyYear& y)
{
    return {.CompanyID = 1, .FYID = 1, .FYStart = y.start, .FYEnd = y.end, .KrovUser = 1};
}

// One save on `database`, timed; its document's TranNo kept.
void timeSave(const std::shared_ptr<db::Database>& database, const documents::Document& invoice,
              const documents::DocumentSession& session, BesideSaves& out)
{
    QElapsedTimer t;
    t.start();
    const documents::SaveResult r = documents::WriteDocument(invoice, session, database);
    out.saveMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    if (r.saved()) {
        out.saved.push_back(r.TranNo);
    } else if (out.saveFailures++ == 0) {
        out.failure = r.status.message();
    }
}

// Another program's handle that tries for the write lock every tenth of a millisecond without
// waiting for it, on a thread of its own, for its life: the longest stretch for which no other
// handle could write, and their count, go into `out` (read once it is gone).
class WriteLockProbe {
public:
    WriteLockProbe(const QString& path, BesideSaves& out)
        : thread_([this, path, &out] {
              sqlite3* h = nullptr;
              if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                  qFatal("the probe's handle");
              qint64 since = -1;
              while (!done_.load()) {
                  const int rc = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                  const qint64 at = now();
                  if (rc == SQLITE_OK) {
                      sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                      if (since >= 0) {
                          out.longestHoldMs = std::max(out.longestHoldMs, static_cast<double>(at - since) / 1e6);
                          ++out.holds;
                          since = -1;
                      }
                  } else if (since < 0) {
                      since = at;
                      held_.store(true);
                  }
                  std::this_thread::sleep_for(std::chrono::microseconds(100));
              }
              sqlite3_close_v2(h);
          })
    {
    }
    ~WriteLockProbe()
    {
        done_.store(true);
        thread_.join();
    }
    // Some other handle has held the write lock since the probe began.
    bool held() const { return held_.load(); }

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> held_{false};
    std::thread thread_;
};

// Another program saving the invoice (besideInvoice) on a handle of its own, on a thread of its
// own, every `every`, from the moment `from` holds, for its life; each save timed into `out`.
class SavingProgram {
public:
    SavingProgram(const BusyYear& y, std::chrono::milliseconds every, BesideSaves& out,
                  std::function<bool()> from = {})
        : thread_([this, path = y.database->path(), invoice = besideInvoice(y), session = besideSession(y), every,
                   &out, from = std::move(from)] {
              db::Status s;
              const std::shared_ptr<db::Database> database = db::Database::OpenExisting(path, &s);
              if (!database)
                  qFatal("the saving handle: %s", qPrintable(s.message()));
              while (!done_.load() && from && !from())
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              while (!done_.load()) {
                  timeSave(database, invoice, session, out);
                  std::this_thread::sleep_for(every);
              }
          })
    {
    }
    ~SavingProgram()
    {
        done_.store(true);
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The pass of the window's instance on a handle of its own, while a second handle (its own
// thread, as another program) saves an invoice every 200 ms from the moment the pass first holds
// the write lock, and a third tries for the write lock every tenth of a millisecond without
// waiting for it. Returns the pass's time in milliseconds.
double passBesideSaves(const BusyYear& y, const char* window, BesideSaves& out)
{
    const QString path = y.database->path();
    double passMs = 0;
    {
        WriteLockProbe probe(path, out);
        const SavingProgram saves(y, std::chrono::milliseconds(200), out, [&probe] { return probe.held(); });
        QElapsedTimer clock;
        clock.start();
        db::Status s;
        const std::shared_ptr<db::Database> own = db::Database::OpenExisting(path, &s);
        db::Connection connection(own);
        if (!own || !reports::PersistRunningBalance(connection, reports::RunningBalanceFor(QLatin1String(window)), 1, 1))
            qFatal("the pass of %s", window);
        passMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    return passMs;
}

// The same invoice saved with nothing else writing: the mean of five, each deleted after.
double saveAlone(const BusyYear& y)
{
    BesideSaves alone;
    const documents::Document invoice = besideInvoice(y);
    for (int i = 0; i < 5; ++i)
        timeSave(y.database, invoice, besideSession(y), alone);
    deleteSaved(y, alone.saved);
    double sum = 0;
    for (const double ms : alone.saveMs)
        sum += ms;
    return sum / static_cast<double>(alone.saveMs.size());
}

void BM_PassBesideSaves(benchmark::State& state, Shape shape, const char* window)
{
    WindowSession& s = sessionOf(shape, static_cast<int>(state.range(0)));
    closeWindows();
    BesideSaves all;
    for (auto _ : state) {
        emptyBalancesOf(s.year.database->handle(), window);
        BesideSaves run;
        state.SetIterationTime(passBesideSaves(s.year, window, run) / 1e3);
        deleteSaved(s.year, run.saved);
        all.longestHoldMs = std::max(all.longestHoldMs, run.longestHoldMs);
        all.holds = std::max(all.holds, run.holds);
        all.saveMs.insert(all.saveMs.end(), run.saveMs.begin(), run.saveMs.end());
        all.saveFailures += run.saveFailures;
        if (all.failure.isEmpty())
            all.failure = run.failure;
    }
    settle(s.year);
    state.counters["hold_ms"] = all.longestHoldMs;
    state.counters["holds"] = all.holds;
    state.counters["saves"] = static_cast<double>(all.saveMs.size());
    state.counters["save_failures"] = all.saveFailures;
    double sum = 0, longest = 0;
    for (const double ms : all.saveMs) {
        sum += ms;
        longest = std::max(longest, ms);
    }
    state.counters["save_ms"] = all.saveMs.empty() ? 0 : sum / static_cast<double>(all.saveMs.size());
    state.counters["save_ms_max"] = longest;
    state.counters["alone_ms"] = saveAlone(s.year);
    if (!all.failure.isEmpty())
        std::fprintf(stderr, "%s %s: a save beside the pass: %s\n", window, shapeName(shape), qPrintable(all.failure));
}

// ---- The batch prints from stale balances, alone and beside another program's saves ------------
//
// BM_PrintFromStale: the window opens (its opening pass storing the balances) and prints its range
// of codes for the whole year again and again, as a user presses Print, each print starting from
// stored balances that are not those of the lines: a second handle, as another program, saves the
// invoice (besideInvoice, outside the printed range) just before each click, so that the print
// walks the printed accounts' or items' lines of the year in its own snapshot. Alone
// (BM_<window>FromStale): nothing else writes, and the pass each print has store the balances apart
// has ended before the next click. Beside saves (BM_<window>BesideSaves): another program saves the
// invoice every 100 ms on a thread and a handle of its own while the window prints (the prints go
// on until it has saved 20 times), and the next click comes whatever the pass stored apart is
// doing. Counters: `failures`, the prints that showed a message or no preview (0 is the goal);
// `print_ms`, `print_ms_max`; `rows_ms`, the bare statement of the same figures run after each
// print (the printed lines of the year, every cell, their running balances worked out as it reads
// them: walkedPrintBare) and `ratio`, the mean of print over bare; `alone_ratio`, the mean print
// beside saves over the mean alone (once the alone row has run); `hold_ms`, the longest the write
// lock was held at a stretch while the window printed (WriteLockProbe), `holds`; `saves`,
// `save_failures` and `save_ms_max` of the other program; `beside_pass`, the clicks that came while
// the pass stored apart was running.

// The print's figures from the bare lines of the year as they stand, every column the print
// shows, the running balances worked out on them as the pass walks: the printed rows, the total
// of their first amount as barePrintLedgers and barePrintBins give it, and the sum of the
// closings shown (an account's without its sign).
Figures walkedPrintBare(const BusyYear& y, bool items)
{
    const auto [from, to] = printedRange(y, items);
    const QByteArray first = from.toUtf8(), last = to.toUtf8();
    Bare b(y.database->handle(),
           items ? "SELECT s.ItemCode, t.TranDate, s.FlowId, s.StockIn, s.StockOut, y.Short, t.DocNo, t.Text1, s.Unit, "
                   "y.TranType IS NOT NULL AND l.LocationID IS NOT NULL FROM StockFlow s CROSS JOIN Transactions t ON "
                   "t.TranNo = s.TranNo LEFT JOIN TranType y ON y.TranType = t.TranType LEFT JOIN StockLocation l ON "
                   "l.LocationID = s.LocationID WHERE s.ItemCode BETWEEN ?1 AND ?2 AND t.InvLedger = 0 AND " COUNTED
                   " ORDER BY s.ItemCode, t.TranDate, s.FlowId"
                 : "SELECT s.AccCode, t.TranDate, s.Serial, s.Debit, s.Credit, y.Short, t.DocNo, s.\"Desc\", "
                   "y.TranType IS NOT NULL FROM SubTransactions s CROSS JOIN Transactions t ON t.TranNo = s.TranNo "
                   "LEFT JOIN TranType y ON y.TranType = t.TranType WHERE s.AccCode BETWEEN ?1 AND ?2 AND (s.Debit <> 0 "
                   "OR s.Credit <> 0) AND " COUNTED " ORDER BY s.AccCode, t.TranDate, s.Serial");
    if (items)
        b.text(1, first.constData()).text(2, last.constData());
    else
        b.number(1, from.toDouble()).number(2, to.toDouble());
    db::money::Sum total, closings;
    double rows = 0;
    double running = 0;
    std::string key;
    bool any = false;
    const auto close = [&] {
        if (any)
            closings.add(cents(items ? running : std::fabs(running)));
    };
    while (b.row()) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0));
        if (!any || key != k) {
            close();
            key = k;
            running = 0;
            any = true;
        }
        running = db::money::Round(b.column(3) + running - b.column(4));
        if (sqlite3_column_int(b.st, 9 - (items ? 0 : 1)) != 0) {
            ++rows;
            total.add(b.column(3));
        }
    }
    close();
    return {{"rows", rows}, {"total", cents(total.value())}, {"closing", cents(closings.value())}};
}

// What a batch print of stale balances shows, by window.
struct StalePrint {
    bool items;
    const char* detail;   // the preview's detail control (a line)
    const char* total;    // a total control
    const char* closing;  // the closing balance control
};

// Each row's mean print, for the beside-saves row's alone_ratio.
std::map<std::string, double>& printedAlone()
{
    static std::map<std::string, double> means;
    return means;
}

template <class W>
void BM_PrintFromStale(benchmark::State& state, Shape shape, const char* window, const StalePrint& p, bool beside)
{
    WindowSession& s = sessionOf(shape, static_cast<int>(state.range(0)));
    closeWindows();
    settle(s.year);
    const std::string alone = std::string(window) + "FromStale." + shapeName(shape) + "/" +
                              std::to_string(state.range(0));
    const std::string name = std::string(window) + (beside ? "BesideSaves." : "FromStale.") + shapeName(shape);
    const bool check = benchsupport::FirstCall(state, name.c_str());
    const QString path = s.year.database->path();
    const std::shared_ptr<db::Database> other = db::Database::OpenExisting(path);
    if (!other)
        qFatal("the other program's handle");
    const documents::Document invoice = besideInvoice(s.year);
    const documents::DocumentSession session = besideSession(s.year);
    BesideSaves seen;   // the other program's saves every 100 ms and the write lock's holds
    BesideSaves stale;  // the saves that make each print's balances stale
    RunClock clock;
    int failures = 0;
    int besidePass = 0;
    std::vector<double> printMs, rowsMs;
    double ratios = 0;
    forms::ModalScript modal;
    modal.next<W>([&](W& w) {
        const auto over = runOver(w.PrintBttn);
        while (w.WaitLbl.isVisible() || !w.LFrame.isVisible() || !over()) {
            forms::waitForWorkers();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        chooseRange(w, s.year, p.items);
        WriteLockProbe probe(path, seen);
        std::optional<SavingProgram> saving;
        if (beside)
            saving.emplace(s.year, std::chrono::milliseconds(100), seen);
        // One print from stale balances and its bare statement after it; the print's figures.
        const auto print = [&](bool cells) {
            if (!beside)
                forms::waitForWorkers();  // the pass stored apart after the last print has ended
            timeSave(other, invoice, session, stale);
            besidePass += forms::pendingBackgroundJobs() > 0;
            bool previewed = false;
            Figures figures;
            modal.next<report::Preview>([&](report::Preview& preview) {
                clock.shown();
                previewed = true;
                figures = previewFigures(preview, p.detail, p.total);
                if (checking) {
                    db::money::Sum closings;
                    for (int i = 0; i < preview.pageCount(); ++i) {
                        preview.showPage(i);
                        for (const report::PageItem* t : preview.page().itemsOf(QLatin1String(p.closing)))
                            closings.add(shownNumber(t->text));
                    }
                    figures["closing"] = cents(closings.value());
                }
            });
            s.boxes.clear();
            clock.run(w.PrintBttn, [&] { return (previewed || !s.boxes.empty()) && over(); });
            if (!previewed || !s.boxes.empty()) {
                ++failures;
                if (!s.boxes.empty())
                    std::fprintf(stderr, "%s: %s\n", name.c_str(), qPrintable(s.boxes.texts().join(QLatin1Char('|'))));
            }
            printMs.push_back(clock.seconds() * 1e3);
            Bare::everyCell = cells;
            QElapsedTimer bareClock;
            bareClock.start();
            benchmark::DoNotOptimize(walkedPrintBare(s.year, p.items).size());
            Bare::everyCell = false;
            rowsMs.push_back(static_cast<double>(bareClock.nsecsElapsed()) / 1e6);
            ratios += printMs.back() / rowsMs.back();
            return figures;
        };
        if (check) {
            checking = true;
            const Figures figures = print(false);
            checking = false;
            if (!benchsupport::SameFigures(name.c_str(), figures, walkedPrintBare(s.year, p.items)))
                state.SkipWithError("the print and the bare statement differ");
            benchsupport::PrintFigures(state, name.c_str(), figures);
            printMs.clear();
            rowsMs.clear();
            ratios = 0;
        }
        for (auto _ : state) {
            (void)print(true);
            state.SetIterationTime(printMs.back() / 1e3);
        }
        // Beside saves, prints go on until the other program has saved 20 times among them.
        while (printMs.size() < kLeastPairs || (beside && seen.saveMs.size() < 20))
            (void)print(true);
        saving.reset();
    });
    forms::showModal<W>();
    forms::waitForWorkers();
    deleteSaved(s.year, stale.saved);
    deleteSaved(s.year, seen.saved);
    settle(s.year);
    const double n = static_cast<double>(printMs.size());
    double sum = 0;
    for (const double ms : printMs)
        sum += ms;
    double rows = 0;
    for (const double ms : rowsMs)
        rows += ms;
    if (!beside)
        printedAlone()[alone] = sum / n;
    state.counters["failures"] = failures;
    state.counters["prints"] = n;
    state.counters["print_ms"] = sum / n;
    state.counters["print_ms_max"] = *std::max_element(printMs.begin(), printMs.end());
    state.counters["rows_ms"] = rows / n;
    state.counters["ratio"] = ratios / n;
    if (const auto a = printedAlone().find(alone); beside && a != printedAlone().end())
        state.counters["alone_ratio"] = (sum / n) / a->second;
    state.counters["hold_ms"] = seen.longestHoldMs;
    state.counters["holds"] = seen.holds;
    state.counters["saves"] = static_cast<double>(seen.saveMs.size());
    state.counters["save_failures"] = seen.saveFailures + stale.saveFailures;
    state.counters["save_ms_max"] = seen.saveMs.empty() ? 0 : *std::max_element(seen.saveMs.begin(), seen.saveMs.end());
    state.counters["beside_pass"] = besidePass;
    if (!seen.failure.isEmpty() || !stale.failure.isEmpty())
        std::fprintf(stderr, "%s: a save: %s%s\n", name.c_str(), qPrintable(seen.failure), qPrintable(stale.failure));
}

// The posting vouchers of the purchases (both kinds) numbered 1 to 100.
Figures printVouchers(const BusyYear&, RunClock& clock)
{
    using W = reports::PrintVouchers;
    return printRun<W>(
        clock,
        // Clicked once the window is on screen (its first paint is not the print's).
        [](W& w) { return w.windowHandle() && w.windowHandle()->isExposed(); },
        [](W& w) {
            w.Selection[2].setValue(true);
            w.SerialFrom.setText(QStringLiteral("1"));
            w.SerialTo.setText(QStringLiteral("100"));
        },
        [](W& w) -> QAbstractButton& { return w.PreviewBttn; }, "Text4", "Function1");
}

Figures barePrintVouchers(const BusyYear& y)
{
    Bare b(y.database->handle(),
           // Every column the print shows: each voucher's heading and amount in words, its lines.
           "SELECT t.DocNo, s.Serial, s.AccCode, s.Debit, s.Credit, s.AccName, t.TranDate, t.\"Desc\", t.Posted, "
           "iif(t.Cancel = 0, '', 'CANCELLED'), ?1 || ' ' || t.WordsAmt, t.TranNo FROM Transactions t JOIN "
           "SubTransactions s ON s.TranNo = t.TranNo WHERE t.TranType IN (21, 22) AND t.DocNo BETWEEN 1 AND 100 AND "
           "t.FYID = 1 AND t.CompanyID = 1 AND (s.Debit <> 0 OR s.Credit <> 0) ORDER BY t.DocNo, s.Serial");
    const QByteArray currency = currentSession()->parent->CurrencyName.toUtf8();
    b.text(1, currency.constData());
    // The print's total is the sum of each voucher's debits as its footer shows them, to the
    // cent: a year of amounts in ten-thousandths rounds them voucher by voucher.
    db::money::Sum total, voucher;
    double tranNo = 0;
    int rows = 0;
    while (b.row()) {
        const double t = b.column(11);
        if (rows++ > 0 && t != tranNo) {
            total.add(cents(voucher.value()));
            voucher = db::money::Sum();
        }
        tranNo = t;
        voucher.add(b.column(3));
    }
    if (rows > 0)
        total.add(cents(voucher.value()));
    return {{"rows", static_cast<double>(rows)}, {"total", cents(total.value())}};
}

#undef COUNTED

std::vector<ListWindow> listWindows()
{
    using namespace reports;
    return {
        agingWindow<AgingDebtors>("ReceivablesAging", false),
        agingWindow<AgingCreditors>("PayablesAging", true),
        balanceWindow<CustomerBalances>("CustomerBalances", "120"),
        balanceWindow<VendorBalances>("VendorBalances", "210"),
        balanceWindow<CashBalances>("CashBalances", "100, 110"),
        dayBook(),
        jobLedger(),
        productionWindow<ProductionReport>("ProductionReport", false),
        productionWindow<ConsumptionReport>("ConsumptionReport", true),
        itemReport<SaleReportItem>("ItemSaleReport", true),
        itemReport<PurchaseReportItem>("ItemPurchaseReport", false),
        purchaseReport(),
        purchaseRegister(),
        partySummary<SaleReportParty>("SaleSummaryByParty", true),
        partySummary<PurchaseReportParty>("PurchaseSummaryByParty", false),
        voucherList<ReceiptReport>("ReceiptList", true),
        voucherList<PaymentReport>("PaymentList", false),
        analysis<ServicesAnalysis>("ServicesAnalysis", false),
        analysis<InventoryPurchAnalysis>("ItemPurchaseAnalysis", true),
        itemProfit(),
        ordersTracking<SaleOrdersTracking>("SaleOrdersTracking", false),
        ordersTracking<PurchaseOrdersTracking>("PurchaseOrdersTracking", true),
        settlementByInvoice<SaleActivityReportInvoice>("SaleSettlementByInvoice", false),
        settlementByInvoice<PurchaseActivityReportInvoice>("PurchaseSettlementByInvoice", true),
        settlementByParty<SaleActivityReportParty>("SaleSettlementByParty", false),
        settlementByParty<PurchaseActivityReportParty>("PurchaseSettlementByParty", true),
        belowReorder(),
        serialSearch(),
    };
}

// The rows of a list's bare figures: "rows" or "lines", else the keys before their first dot
// (one a row of a keyed list).
double rowsOf(const Figures& f)
{
    for (const char* key : {"rows", "lines"})
        if (const auto found = f.find(key); found != f.end())
            return found->second;
    std::set<std::string> keys;
    for (const auto& [key, value] : f)
        keys.insert(key.substr(0, key.find('.')));
    return static_cast<double>(keys.size());
}

// The Excel button of a window whose run `show` (the timed run of its figures) puts its view on
// screen first, untimed.
template <class W>
WindowRun exportAfter(WindowRun show, int opening = 0)
{
    return [show, opening](const BusyYear& y, RunClock& clock) {
        RunClock shown;
        (void)show(y, shown);
        return exportClick(forms::showChild<W>().ExcelBttn, clock, opening);
    };
}

void registerWindowBenchmarks()
{
    struct Pair {
        const char* name;
        WindowRun window;
        BareRun bare;
        Shown shown;
        WindowRun exportRun = {};  // its Excel button, when it has one
        int opening = 0;
    };
    std::vector<Pair> pairs = {
        {"TrialBalance", trialBalance, bareTrialBalance, Shown::Figures, exportAfter<reports::AccBalances>(trialBalance)},
        {"BalanceSheet", balanceSheet, bareBalanceSheet, Shown::Figures},
        {"IncomeStatementPeriod", incomeStatement, bareIncomeStatement, Shown::Figures},
        {"StockBalances", stockBalances, benchsupport::BareStockBalances, Shown::Figures,
         exportAfter<reports::InventoryBalances>(stockBalances)},
        {"AccountLedger", accountLedger, bareAccountLedger, Shown::List, exportAfter<reports::AccLedgers>(accountLedger)},
        {"StockLedger", stockLedger, bareStockLedger, Shown::List, exportAfter<reports::InventoryLedgers>(stockLedger)},
        {"ItemSaleAnalysis", saleAnalysis, bareSaleAnalysis, Shown::List},
        {"SaleReport", saleReport, bareSaleReport, Shown::List, exportAfter<reports::SaleReport>(saleReport)},
        {"SaleRegister", saleRegister, bareSaleRegister, Shown::List, exportAfter<reports::SaleReportRegister>(saleRegister)},
        {"PrintLedgers", printLedgers, barePrintLedgers, Shown::Pages},
        {"PrintBins", printBins, barePrintBins, Shown::Pages},
        {"PrintVouchers", printVouchers, barePrintVouchers, Shown::Pages},
    };
    for (ListWindow& l : listWindows())
        pairs.push_back({l.name, l.run, l.bare, Shown::List, l.exportRun});
    std::vector<int> sizes{500000};
    if (std::getenv("TELQUIST_BENCH_HUGE"))
        sizes.push_back(5000000);
    if (const char* chosen = std::getenv("TELQUIST_BENCH_SIZES")) {
        sizes.clear();
        for (const QString& size : QString::fromLatin1(chosen).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool number = false;
            sizes.push_back(size.trimmed().toInt(&number));
            if (!number || sizes.back() <= 0)
                qFatal("TELQUIST_BENCH_SIZES: %s is no number of ledger lines", qPrintable(size));
        }
    }
    const std::vector<Shape> shapes = chosenShapes();
    // All runs of one year together: a year is one file and one session.
    for (const Shape shape : shapes) {
        for (const int size : sizes) {
            for (const Pair& p : pairs) {
                const std::string name = std::string("BM_") + p.name;
                const std::string suffix = std::string("_") + shapeName(shape);
                benchmark::RegisterBenchmark((name + "Window" + suffix).c_str(),
                                             [p, shape](benchmark::State& s) {
                                                 BM_Window(s, shape, p.name, p.window, p.bare, p.shown);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Arg(size);
                if (p.exportRun) {
                    // Beside the bare statements of the same rows, every cell read.
                    const BareRun bare = p.bare;
                    const BareRun rows = [bare](const BusyYear& y) {
                        Bare::everyCell = true;
                        const double n = rowsOf(bare(y));
                        Bare::everyCell = false;
                        // Rows a sheet cannot hold (its last, the totals, past row 1,048,576): no
                        // workbook, a message instead (exportClick's -1).
                        return Figures{{"rows", n + 6 > 1048576 ? -1 : n}};
                    };
                    const std::string exported = std::string(p.name) + "Export";
                    benchmark::internal::Benchmark* b =
                        benchmark::RegisterBenchmark((name + "Export" + suffix).c_str(),
                                                     [p, shape, rows, exported](benchmark::State& s) {
                                                         BM_Window(s, shape, exported.c_str(), p.exportRun, rows, Shown::Figures);
                                                     })
                            ->Unit(benchmark::kMillisecond)
                            ->UseManualTime()
                            ->Arg(size);
                    // Each iteration shows the list first, untimed, and reads its bare rows: on the
                    // big year, an export refused at once (a few milliseconds timed) would be run
                    // until those milliseconds added up to the minimum time, seconds of untimed work
                    // each, so its iterations are counted instead.
                    if (size > 500000)
                        b->Iterations(5);
                }
                benchmark::RegisterBenchmark((name + "Bare" + suffix).c_str(),
                                             [p, shape](benchmark::State& s) { BM_Bare(s, shape, p.bare); })
                    ->Unit(benchmark::kMillisecond)
                    ->Arg(size);
            }
            for (const char* window : {"PrintLedgers", "PrintBins"})
                benchmark::RegisterBenchmark((std::string("BM_") + window + "PassBesideSaves_" + shapeName(shape)).c_str(),
                                             [shape, window](benchmark::State& s) { BM_PassBesideSaves(s, shape, window); })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(size > 500000 ? 1 : 3)
                    ->Arg(size);
            // The prints from stale balances: alone first, then beside saves (its alone_ratio).
            static const StalePrint ledgers{false, "Ftrandate", "SumDebit", "Text11"};
            static const StalePrint bins{true, "Ftrandate", "SumIn", "ClBal"};
            for (const bool beside : {false, true}) {
                const std::string row = beside ? "BesideSaves_" : "FromStale_";
                benchmark::RegisterBenchmark((std::string("BM_PrintLedgers") + row + shapeName(shape)).c_str(),
                                             [shape, beside](benchmark::State& s) {
                                                 BM_PrintFromStale<reports::PrintLedgers>(s, shape, "PrintLedgers",
                                                                                          ledgers, beside);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(5)
                    ->Arg(size);
                benchmark::RegisterBenchmark((std::string("BM_PrintBins") + row + shapeName(shape)).c_str(),
                                             [shape, beside](benchmark::State& s) {
                                                 BM_PrintFromStale<reports::PrintBins>(s, shape, "PrintBins", bins,
                                                                                       beside);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(5)
                    ->Arg(size);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerWindowBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    closeSession();
    benchmark::Shutdown();
    return 0;
}
