// The report runs that cost the items before their figures, through their real windows on the
// project's busy year (support/BusyYear.h), offscreen: the trial balance, the balance sheet, the
// income statement and the stock balances, run after run on a year where nothing changed
// (`/0`: their costing is not made again) and after a stock line was touched before each run
// (`/1`: it is); and the item-wise profit the same two ways, each run followed by the bare
// statements of its figures (the year's costing and the grouped sales). A time is from the
// click on the run button to the figures on screen with the window thread idle again (for the
// statements: until their preview shows); `ui_ms` is the window thread's longest stretch away
// from its event loop over the timed runs (the click's handler, an apply step; for a statement
// its preview's layout too). The year has 500,000 ledger lines, and 5,000,000 too
// with TELQUIST_BENCH_HUGE set; with TELQUIST_BENCH_FILES=<folder> it is kept in
// <folder>/project-<lines>/Uninstall/Uninstall.MDB (and opened again from there), else in a
// temporary folder. The file passes through the start-up repair as a login passes it. Before
// the timing the item profit's figures are compared with the bare statements' (a difference
// fails the benchmark). Run it on one processor: `taskset -c 0 bench_costruns`.
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "app/Navigation.h"
#include "app/Parent.h"
#include "app/Session.h"
#include "app/StartupRepair.h"
#include "reports/ReportWindows.h"
#include "reports/accounts/AccBalances.h"
#include "reports/accounts/BalanceSheet.h"
#include "reports/accounts/IncomeStatement.h"
#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/trade/ItemSaleProfit.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace {

using benchsupport::Bare;
using benchsupport::Figures;

// ---- The session on the year's file ---------------------------------------------------------

// A logged-in main window on the year's file; closing it lets go of the window and the file.
struct YearSession {
    ~YearSession()
    {
        forms::waitForWorkers();
        delete parent;
        ::Parent = nullptr;
        db::Database::SetCurrent(nullptr);
    }
    int lines = 0;
    QTemporaryDir temporary;
    std::shared_ptr<db::Database> database;
    QDate start;
    QDate end;
    app::Parent* parent = nullptr;
    forms::MsgBoxRecorder boxes;  // a box never waits for an answer
};

std::unique_ptr<YearSession> openYear;  // the year of the runs under way

// The year of that many ledger lines on its file, repaired, and a logged-in main window on it
// (made on first use; the last one is closed).
YearSession& yearOf(int lines)
{
    std::unique_ptr<YearSession>& s = openYear;
    if (s && s->lines == lines)
        return *s;
    s.reset();
    auto y = std::make_unique<YearSession>();
    y->lines = lines;
    QString folder = y->temporary.path();
    if (const char* files = std::getenv("TELQUIST_BENCH_FILES"))
        folder = QDir(QString::fromLocal8Bit(files)).filePath(QStringLiteral("project-%1").arg(lines));
    if (!QDir(folder).mkpath(QStringLiteral("Uninstall")))
        qFatal("no working folder for the year");
    const QString path = db::Database::DefaultPath(folder);
    if (!QFileInfo::exists(path)) {
        const QByteArray file = path.toUtf8();
        Bare(benchsupport::BusyYearOf(lines).database->handle(), "VACUUM INTO ?1").text(1, file.constData()).row();
    }
    QDir::setCurrent(folder);
    db::Status status;
    y->database = db::Database::OpenProcessDatabase(&status, folder);
    if (!y->database)
        qFatal("the year's file: %s", qPrintable(status.message()));
    db::Connection connection(y->database);
    if (const db::Status repaired = app::RepairAndUpgrade(connection, nullptr, app::HashStrength::Minimum); !repaired)
        qFatal("the start-up repair: %s", qPrintable(repaired.message()));
    db::Recordset user, fy, company;
    user.Open(db::Sql("Select * from users where userid = ?", {1}), connection);
    fy.Open(db::Sql("Select * from FinancialYear where FYID = ?", {1}), connection);
    company.Open(db::Sql("Select * from Companies where CompanyID = ?", {1}), connection);
    y->start = QDate::fromString(fy["FinancialYearStart"].toString().left(10), Qt::ISODate);
    y->end = QDate::fromString(fy["FinancialYearEnd"].toString().left(10), Qt::ISODate);

    y->parent = new app::Parent;
    ::Parent = y->parent;
    app::SetSessionMembers(*y->parent, user["username"].toString(), 1, fy, company);
    if (!y->parent->MDIForm_Load())
        qFatal("the main window did not load");
    reports::registerReportWindows();
    y->parent->show();
    y->parent->AccTimer_Timer();
    y->parent->InvTimer_Timer();
    if (auto* welcome = forms::loadedChild<app::Navigation>())
        welcome->TodayTimer_Timer();  // its figures of the day now, not during a timed run
    forms::waitForWorkers();
    QCoreApplication::processEvents();
    y->boxes.clear();  // what the main window said of the offscreen screen's size
    s = std::move(y);
    return *s;
}

// Between two runs: what the runs wrote copied into the file, and for `/1` the year's first stock
// line with a location touched (moved to another location and back: two changes the counts
// see, no figure moves).
void prepare(YearSession& y, bool touch)
{
    forms::waitForWorkers();
    sqlite3* h = y.database->handle();
    if (touch) {
        Bare first(h, "SELECT f.FlowId FROM StockFlow f WHERE f.LocationID IS NOT NULL AND (SELECT t.CompanyID = 1 AND "
                      "t.FYID = 1 FROM Transactions t WHERE t.TranNo = f.TranNo) ORDER BY f.FlowId LIMIT 1");
        if (!first.row())
            qFatal("the year has no stock line to touch");
        for (int i = 0; i < 2; ++i) {
            Bare move(h, "UPDATE StockFlow SET LocationID = -LocationID WHERE FlowId = ?1");
            sqlite3_bind_int64(move.st, 1, sqlite3_column_int64(first.st, 0));
            move.row();
        }
    }
    Bare(h, "PRAGMA wal_checkpoint(TRUNCATE)").row();
}

// ---- From the click to the figures on screen ------------------------------------------------

// The milliseconds from the click until `done` holds with the window thread about to wait, or
// until shown() was called (a preview inside the apply step), whichever is first noted.
class Clock {
public:
    double run(QAbstractButton& button, const std::function<bool()>& done)
    {
        shown_ = -1;
        QEventLoop loop;
        QTimer look;  // the worker may let go after the window thread applied its run
        look.start(1);
        // The window thread's longest stretch away from its event loop: from waking to waiting.
        QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        qint64 woke = 0;
        const auto awake = QObject::connect(events, &QAbstractEventDispatcher::awake, [&] { woke = clock_.nsecsElapsed(); });
        const auto idle = QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, [&] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() - woke);
            if (done())
                loop.quit();
        });
        clock_.start();
        button.click();
        longest_ = std::max(longest_, clock_.nsecsElapsed());
        loop.exec();
        QObject::disconnect(idle);
        QObject::disconnect(awake);
        return shown_ >= 0 ? shown_ : static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    }
    void shown() { shown_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    // The longest stretch of any run so far, in milliseconds (for a statement, its preview's
    // layout counts in it).
    double longestMs() const { return static_cast<double>(longest_) / 1e6; }

private:
    QElapsedTimer clock_;
    double shown_ = -1;
    qint64 longest_ = 0;
};

std::function<bool()> over(QAbstractButton& button)
{
    return [&button] { return button.isEnabled() && forms::pendingWorkerRuns() == 0; };
}

QDate firstDay(const YearSession& y) { return y.start.addDays(90); }
QDate lastDay(const YearSession& y) { return y.end.addDays(-15); }

double trialBalance(YearSession& y, Clock& clock)
{
    auto& w = forms::showChild<reports::AccBalances>();
    w.AllOpt.setValue(true);
    w.TrialOpt[0].setValue(true);
    w.BalDt[0].setValue(firstDay(y));
    w.BalDt[1].setValue(lastDay(y));
    return clock.run(w.ViewBttn, over(w.ViewBttn));
}

// The statement's modal window from the menu, filled by `set`; its View is timed to the preview.
template <class W>
double statement(int menu, Clock& clock, const std::function<void(W&)>& set)
{
    forms::ModalScript modal;
    double ms = 0;
    modal.next<W>([&](W& w) {
        set(w);
        ms = clock.run(w.PreviewBttn, over(w.PreviewBttn));
    });
    modal.next([&](forms::Form&) { clock.shown(); });
    ::Parent->Reports_Click(menu);
    if (modal.shown().size() != 2 || !modal.failures().isEmpty())
        qFatal("the statement did not reach its preview: %s", qPrintable(modal.shown().join(QLatin1Char(' '))));
    return ms;
}

double balanceSheet(YearSession& y, Clock& clock)
{
    return statement<reports::BalanceSheet>(270, clock, [&](reports::BalanceSheet& w) {
        w.Period[1].setValue(true);
        w.DateOn.setValue(lastDay(y));
    });
}

double incomeStatement(YearSession& y, Clock& clock)
{
    return statement<reports::IncomeStatement>(260, clock, [&](reports::IncomeStatement& w) {
        w.Period[2].setValue(true);
        w.DateFrom.setValue(firstDay(y));
        w.DateTo.setValue(lastDay(y));
    });
}

double stockBalances(YearSession& y, Clock& clock)
{
    auto& w = forms::showChild<reports::InventoryBalances>();
    w.AllOpt.setValue(true);
    w.BalDt[0].setValue(y.start.addDays(92));
    w.BalDt[1].setValue(y.start.addDays(273));
    return clock.run(w.ViewBttn, over(w.ViewBttn));
}

// ---- The item-wise profit ---------------------------------------------------------------------

// Every inventory item sold over the whole year: its three totals and the rows.
double itemProfit(YearSession&, Clock& clock)
{
    auto& w = forms::showChild<reports::ItemSaleProfit>();
    w.AllOpt.setValue(true);
    return clock.run(w.ViewBttn, over(w.ViewBttn));
}

Figures itemProfitFigures()
{
    const auto& w = *forms::loadedChild<reports::ItemSaleProfit>();
    const reports::ItemProfitTotals t = reports::SumItemProfits(w.ViewRst);
    return {{"rows", w.ViewRst.RecordCount()}, {"cost", t.cost}, {"sales", t.sales}, {"profit", t.profit}};
}

// The same figures: the year's costing (unless `costing` is false: the costs are fresh), then
// the sales of the year's invoices less returns by item, joined to the catalogue after.
Figures bareItemProfit(YearSession& y, bool costing = true)
{
    sqlite3* h = y.database->handle();
    if (costing)
        benchsupport::BareCosting(h, "ValuationCost2", y.start, y.end);
    Bare b(h, "SELECT ifnull(i.ValuationCost2, 0) * s.Q, s.V FROM (SELECT f.ItemCode, total(iif(t.TranType = 35, "
              "-f.StockIn, f.StockOut)) AS Q, total(iif(t.TranType = 35, -f.ItemValue, f.ItemValue)) AS V FROM "
              "Transactions t JOIN StockFlow f ON f.TranNo = t.TranNo WHERE t.TranType IN (31, 32, 35) AND t.Posted "
              "<> 0 AND t.Cancel = 0 AND t.FYID = 1 AND t.CompanyID = 1 GROUP BY f.ItemCode) AS s JOIN StockLevel3 i "
              "ON i.ItemCode = s.ItemCode WHERE i.CatID <> 'Service' AND s.Q <> 0 ORDER BY i.ItemCode");
    db::money::Sum cost, sales, profit;
    int rows = 0;
    while (b.row()) {
        ++rows;
        cost.add(b.column(0));
        sales.add(b.column(1));
        profit.add(b.column(1) - b.column(0));
    }
    return {{"rows", rows}, {"cost", cost.value()}, {"sales", sales.value()}, {"profit", profit.value()}};
}

using WindowRun = double (*)(YearSession&, Clock&);

// The processor time of the whole process so far (every thread), in milliseconds.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_Run(benchmark::State& state, const char* name, WindowRun run)
{
    const bool touch = state.range(1) != 0;
    YearSession& y = yearOf(static_cast<int>(state.range(0)));
    Clock clock;
    if (run == itemProfit && benchsupport::FirstCall(state, name)) {
        prepare(y, true);
        run(y, clock);
        const Figures figures = itemProfitFigures();
        if (!benchsupport::SameFigures(name, figures, bareItemProfit(y)))
            state.SkipWithError("the window and the bare statements differ");
        benchsupport::PrintFigures(state, name, figures);
    }
    prepare(y, false);
    run(y, clock);  // the costs of this window's period are made before the first timed run
    clock = Clock();
    // The item profit's bare statements at once after each run, so that the machine's load
    // weighs on both alike: with the costing (`bare_ms`) and without it (`bare_rows_ms`, the
    // costs being fresh), and the ratios of the window's time to each; and the processor time
    // of the process over each (`cpu_ms`, `bare_cpu_ms`, `bare_rows_cpu_ms`, `cpu_ratio`,
    // `cpu_ratio_rows`), which a wait for the disk or for a processor does not lengthen. Medians.
    std::vector<double> cpu, bare, bareCpu, rows, rowsCpu, ratio, rowsRatio, cpuRatio, rowsCpuRatio;
    for (auto _ : state) {
        prepare(y, touch);
        const double cpuStart = processCpuMs();
        const double ms = run(y, clock);
        const double cpuRun = processCpuMs() - cpuStart;
        state.SetIterationTime(ms / 1e3);
        if (run != itemProfit)
            continue;
        cpu.push_back(cpuRun);
        for (const bool costing : {true, false}) {
            prepare(y, false);
            QElapsedTimer t;
            t.start();
            const double cpuBareStart = processCpuMs();
            benchmark::DoNotOptimize(bareItemProfit(y, costing).size());
            const double cpuBare = processCpuMs() - cpuBareStart;
            const double plain = static_cast<double>(t.nsecsElapsed()) / 1e6;
            (costing ? bare : rows).push_back(plain);
            (costing ? bareCpu : rowsCpu).push_back(cpuBare);
            (costing ? ratio : rowsRatio).push_back(ms / plain);
            (costing ? cpuRatio : rowsCpuRatio).push_back(cpuRun / cpuBare);
        }
    }
    state.counters["ui_ms"] = clock.longestMs();
    if (run == itemProfit) {
        state.counters["bare_ms"] = median(bare);
        state.counters["bare_rows_ms"] = median(rows);
        state.counters["ratio"] = median(ratio);
        state.counters["ratio_rows"] = median(rowsRatio);
        state.counters["cpu_ms"] = median(cpu);
        state.counters["bare_cpu_ms"] = median(bareCpu);
        state.counters["bare_rows_cpu_ms"] = median(rowsCpu);
        state.counters["cpu_ratio"] = median(cpuRatio);
        state.counters["cpu_ratio_rows"] = median(rowsCpuRatio);
    }
    if (!y.boxes.empty())
        state.SkipWithError(qPrintable(y.boxes.texts().join(QLatin1Char('|'))));
}

void registerRuns()
{
    const struct {
        const char* name;
        WindowRun run;
    } runs[] = {
        {"TrialBalance", trialBalance},       {"BalanceSheet", balanceSheet}, {"IncomeStatementPeriod", incomeStatement},
        {"StockBalances", stockBalances},     {"ItemProfit", itemProfit},
    };
    std::vector<int> sizes{500000};
    if (std::getenv("TELQUIST_BENCH_HUGE"))
        sizes.push_back(5000000);
    for (const int size : sizes) {
        for (const auto& r : runs) {
            benchmark::RegisterBenchmark((std::string("BM_") + r.name).c_str(),
                                         [r](benchmark::State& s) { BM_Run(s, r.name, r.run); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->ArgNames({"lines", "touched"})
                ->Args({size, 0})
                ->Args({size, 1});
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerRuns();
    benchmark::RunSpecifiedBenchmarks();
    openYear.reset();
    benchmark::Shutdown();
    return 0;
}
