// The rows of a long report list as the report frame holds them, and the data grid over them,
// offscreen, in the real windows' grids:
//
//   BM_ListBytes/<list>  the heap a list costs a row on screen: the sale register's lines (0) and
//                        the day book's (1) of a generated year, read as the frame streams a view
//                        (the first screen, then parts of 2,048 rows joined to it, the grid told a
//                        few times a second) into the window's grid, which is painted; the heap in
//                        use (mallinfo2) before and after, less nothing: `bytes_per_row`, with the
//                        row set's own share (`cells_per_row`, `texts_per_row`), the row order and
//                        status (`order_per_row`), what SQLite took (`sqlite_per_row`: its page
//                        cache) and the rest, the grid's (`grid_per_row`: its headers). The year
//                        is the trading year of TELQUIST_BENCH_LINES ledger lines (500,000 unless
//                        told), opened from TELQUIST_BENCH_FILES (<folder>/trading-<lines>/
//                        Uninstall/Uninstall.MDB, as bench_windows keeps it) or generated.
//   BM_StreamRead/<list> the lines of the sale register (0), the purchase register (1) and the
//                        day book (2) read as the report worker reads a streamed view, without a
//                        grid: the first screen, then parts laid out to follow the view, each
//                        totalled (the window's totals fields) and joined to it; beside BM_StreamReadBare/<list>, the same translated select
//                        stepped bare, every cell read as a view takes it. Their difference is what
//                        the layers cost a row (run them under callgrind for counts that hold
//                        whatever the load).
//   BM_GridPaint/<rows>  one paint of the register grid's viewport, 48 rows or a million behind it;
//                        BM_GridPageDown, a screen further down a million rows and its paint;
//                        BM_GridScrollFar, the scroll bar moved 100,003 rows on (a step of its
//                        thumb dragged over a million rows) and the paint.
//   BM_StreamAppend/<rows> one part of 2,048 rows joined to a shown view of that many rows and the
//                        grid told of it, with the layout and paint that follow: the step a
//                        streamed list repeats on the window thread; `longest_ms` the longest of
//                        the parts (the grid's row list copied as it grows, say).
//   `view_rows` (these three): the rows the Qt view holds at the end, its vertical header's
//                        sections, whatever the rows behind them.
//   BM_GridReplace/<rows> a grid that shows that many rows given a new result of as many (the old
//                        unbound and let go of, the new bound and painted), against BM_GridShow,
//                        the same step on a grid that shows none; BM_GridReplaceByFirst/<rows>,
//                        the same grid given a first screen of 200 rows, as a streamed list run
//                        again takes it.
//
// The grids' rows for the last three are made in memory, in the register view's fields.
#include "support/BareReports.h"
#include "support/BusyYear.h"

#include "reports/accounts/DailyJournal.h"
#include "reports/rules/DayBook.h"
#include "reports/rules/RegisterQueries.h"
#include "reports/rules/ReportQueries.h"
#include "reports/trade/TradeRegisters.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/RowReader.h"
#include "platform/forms/DataGrid.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>

namespace {

// ---- Heap in use --------------------------------------------------------------------------------

double heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// ---- The year ------------------------------------------------------------------------------------

int benchLines()
{
    const char* lines = std::getenv("TELQUIST_BENCH_LINES");
    return lines ? std::atoi(lines) : 500000;
}

std::shared_ptr<db::Database>& yearHolder()
{
    static std::shared_ptr<db::Database> database;
    return database;
}

// The trading year: the kept file when there is one, else generated in memory.
std::shared_ptr<db::Database> yearDatabase()
{
    std::shared_ptr<db::Database>& database = yearHolder();
    if (!database) database = [] {
        const int lines = benchLines();
        if (const char* files = std::getenv("TELQUIST_BENCH_FILES")) {
            const QString path = QDir(QString::fromLocal8Bit(files))
                                     .filePath(QStringLiteral("trading-%1/Uninstall/Uninstall.MDB").arg(lines));
            if (QFileInfo::exists(path)) {
                db::Status status;
                std::shared_ptr<db::Database> d = db::Database::OpenExisting(path, &status);
                if (!d)
                    qFatal("the year's file: %s", qPrintable(status.message()));
                std::fprintf(stderr, "the trading %d-line year from %s\n", lines, qPrintable(path));
                return d;
            }
        }
        return benchsupport::TradingYearOf(lines).database;
    }();
    db::Database::SetCurrent(database);
    return database;
}

// ---- A view read as the frame streams it -----------------------------------------------------------

// Reads the select into `view` as ReportRun::startStream hands it over: the first screen, then
// parts laid out to follow the view, each joined to it. `shown` follows the first screen,
// `part` is given each later part before the view takes it and `joined` follows its joining.
void readParts(db::Recordset& view, const db::Sql& select, const std::shared_ptr<db::Database>& database,
               const std::function<void(db::Recordset&)>& part, const std::function<void()>& shown,
               const std::function<void()>& joined, int partRows = 2048)
{
    db::RowReader reader;
    if (!reader.TryOpen(select, database))
        qFatal("the list's select did not open");
    db::ViewEnd end;
    db::Recordset first;
    if (!reader.TryReadPart(200, &first, end))
        qFatal("the first rows were not read");
    end = db::RowReader::EndAfter(first, end);
    part(first);
    view.Close();
    view = std::move(first);
    shown();
    while (!reader.AtEnd()) {
        db::Recordset next;
        const int rows = partRows - end.rows % db::ViewEnd::kWholeRows;
        if (!reader.TryReadPart(rows, &next, end))
            qFatal("a part was not read");
        end = db::RowReader::EndAfter(next, end);
        part(next);
        (void)view.TryAppendRows(next, false);
        joined();
    }
}

// The same into a window's grid, told of the rows every so often.
void streamInto(db::Recordset& view, const db::Sql& select, const std::shared_ptr<db::Database>& database,
                forms::DataGrid& grid)
{
    QElapsedTimer told;
    readParts(
        view, select, database, [](db::Recordset&) {},
        [&] {
            grid.setDataSource(view);
            QCoreApplication::processEvents();
            told.start();
        },
        [&] {
            if (told.elapsed() >= 150) {
                view.AnnounceAppendedRows();
                QCoreApplication::processEvents();
                told.restart();
            }
        });
    view.AnnounceAppendedRows();
    QCoreApplication::processEvents();
}

// The bytes of a view's row set: its cells' blocks, its texts' chunks.
struct RowSetBytes {
    double cells = 0;
    double texts = 0;
};

RowSetBytes rowSetBytes(const db::Recordset& view)
{
    const db::RowSet& rows = *view.impl()->rows;
    RowSetBytes b;
    b.cells = static_cast<double>(rows.cellBytes());
    b.texts = static_cast<double>(rows.text.bytes());
    return b;
}

// The bytes of a view's order and row status.
double orderBytes(const db::Recordset& view)
{
    const db::RecordsetImpl& d = *view.impl();
    return static_cast<double>(d.rows->status.capacity() + d.order.bytes());
}

void BM_ListBytes(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = yearDatabase();
    const bool dayBook = state.range(0) == 1;
    std::unique_ptr<forms::ChildWindow> window;
    forms::DataGrid* grid = nullptr;
    db::Recordset* view = nullptr;
    db::Sql select;
    if (dayBook) {
        auto* w = new reports::DailyJournal;
        window.reset(w);
        grid = &w->GJGrid;
        view = &w->GJQry;
        QDate first, last;
        db::Recordset year;
        (void)year.TryOpen(db::Sql("Select FinancialYearStart, FinancialYearEnd from FinancialYear where FYID = 1"),
                           database);
        first = year.Get(QStringLiteral("FinancialYearStart")).toDate();
        last = year.Get(QStringLiteral("FinancialYearEnd")).toDate();
        select = reports::DayBookSql(first, last, 1, 1);
    } else {
        auto* w = new reports::SaleReportRegister;
        window.reset(w);
        grid = &w->DetailGrid;
        view = &w->ReportRst;
        select = reports::RegisterViewSql({.sale = true, .typeOption = 0, .companyId = 1, .fyId = 1});
    }
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        grid->setDataSource(nullptr);
        view->Close();
        QCoreApplication::processEvents();
        const double before = heapInUse();
        const double sqliteBefore = static_cast<double>(sqlite3_memory_used());
        streamInto(*view, select, database, *grid);
        grid->viewport()->repaint();
        const double after = heapInUse();
        const double rows = std::max(1, view->RecordCount());
        const RowSetBytes b = rowSetBytes(*view);
        state.counters["rows"] = rows;
        state.counters["bytes_per_row"] = (after - before) / rows;
        state.counters["cells_per_row"] = b.cells / rows;
        state.counters["texts_per_row"] = b.texts / rows;
        state.counters["order_per_row"] = orderBytes(*view) / rows;
        // What SQLite took meanwhile (its page cache); the rest is the grid's (its headers).
        const double sqlite = static_cast<double>(sqlite3_memory_used()) - sqliteBefore;
        state.counters["sqlite_per_row"] = sqlite / rows;
        state.counters["grid_per_row"] = (after - before - b.cells - b.texts - orderBytes(*view) - sqlite) / rows;
    }
    grid->setDataSource(nullptr);
    view->Close();
}
BENCHMARK(BM_ListBytes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- A view read as the worker reads it, against the bare select -----------------------------------

// The select of each list BM_StreamRead reads.
db::Sql streamedSelect(const std::shared_ptr<db::Database>& database, int list)
{
    if (list == 2) {
        db::Recordset year;
        (void)year.TryOpen(db::Sql("Select FinancialYearStart, FinancialYearEnd from FinancialYear where FYID = 1"),
                           database);
        return reports::DayBookSql(year.Get(QStringLiteral("FinancialYearStart")).toDate(),
                                   year.Get(QStringLiteral("FinancialYearEnd")).toDate(), 1, 1);
    }
    return reports::RegisterViewSql({.sale = list == 0, .typeOption = 0, .companyId = 1, .fyId = 1});
}

const QStringList& streamedTotals(int list)
{
    return list == 2 ? reports::DayBookTotalFields() : reports::RegisterTotalFields();
}

void BM_StreamRead(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = yearDatabase();
    const int list = static_cast<int>(state.range(0));
    const db::Sql select = streamedSelect(database, list);
    int rows = 0;
    double total = 0;
    for (auto _ : state) {
        reports::FieldSums totals(streamedTotals(list));
        db::Recordset view;
        readParts(
            view, select, database, [&](db::Recordset& part) { totals.add(part); }, [] {}, [] {});
        rows = view.RecordCount();
        total = totals.values().back();
    }
    state.counters["rows"] = rows;
    state.counters["total"] = total;
}
BENCHMARK(BM_StreamRead)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_StreamReadBare(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = yearDatabase();
    const db::Sql select = streamedSelect(database, static_cast<int>(state.range(0)));
    QString native;
    if (!database->TryTranslate(select.text(), &native))
        qFatal("the list's select was not translated");
    benchsupport::Bare bare(database->handle(), native.toStdString());
    for (size_t i = 0; i < select.params().size(); ++i) {
        const db::Value& v = select.params()[i];
        const int at = static_cast<int>(i) + 1;
        if (v.type() == db::Type::Date)
            bare.text(at, v.toDate());
        else if (v.type() == db::Type::Text)
            bare.text(at, v.toString().toUtf8().constData());
        else
            bare.number(at, v.toDouble());
    }
    int rows = 0;
    benchsupport::Bare::everyCell = true;
    for (auto _ : state) {
        sqlite3_reset(bare.st);
        rows = 0;
        while (bare.row())
            ++rows;
    }
    benchsupport::Bare::everyCell = false;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_StreamReadBare)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// ---- Grids over rows made in memory ----------------------------------------------------------------

// A database in memory with `rows` lines in the register view's fields, ten lines a document.
std::shared_ptr<db::Database> linesDatabase(int rows)
{
    std::shared_ptr<db::Database> d = db::Database::OpenMemory(QStringLiteral(
        "CREATE TABLE Lines (N INTEGER PRIMARY KEY, DocNo INTEGER, TranDate DATE, Text1 TEXT, ItemCode TEXT, "
        "ItemName TEXT, TotQty REAL, Unit TEXT, Rate REAL, TotExAmt REAL, TotGST REAL, TotSED REAL, TotInAmt REAL, "
        "TranType INTEGER, TranNo INTEGER);"));
    if (!d)
        qFatal("no database in memory");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(d->handle(),
                       "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?1) "
                       "INSERT INTO Lines SELECT n, n / 10, date('2024-07-01', '+' || (n / 4000) || ' days'), "
                       "'Customer ' || (n / 10 % 500), printf('GRP%02d-%04d', n % 10, n % 2000), 'Item ' || (n % 2000) "
                       "|| ' of group ' || (n % 10), n % 7 + 1, iif(n % 3, 'Pcs', 'Kg'), 100.5 + n % 300, (n % 7 + 1) * (100.5 + n % 300), "
                       "17.25 * (n % 9), 3.5 * (n % 5), (n % 7 + 1) * (100.5 + n % 300) + 17.25 * (n % 9) + 3.5 * (n % 5), "
                       "31, n / 10 FROM k",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, rows);
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("the lines were not written: %s", sqlite3_errmsg(d->handle()));
    sqlite3_finalize(st);
    return d;
}

// The lines from..from + count - 1.
db::Sql linesSelect(int from, int count)
{
    return db::Sql("SELECT DocNo, TranDate, Text1, ItemCode, ItemName, TotQty, Unit, Rate, TotExAmt, TotGST, TotSED, "
                   "TotInAmt, TranType, TranNo FROM Lines WHERE N >= ? And N < ? ORDER BY N",
                   {from, from + count});
}

// The sale register window, shown, its grid over `rows` lines.
struct RegisterHost {
    // `lines`: the lines in the database, `rows` of them shown.
    RegisterHost(int rows, int lines) : database(linesDatabase(std::max(lines, 1)))
    {
        db::Database::SetCurrent(database);
        window.show();
        QCoreApplication::processEvents();
        if (rows > 0)
            show(rows);
    }
    ~RegisterHost()
    {
        window.DetailGrid.setDataSource(nullptr);
        window.ReportRst.Close();
        db::Database::SetCurrent(nullptr);
    }
    db::Recordset read(int from, int rows)
    {
        db::Recordset r;
        if (!r.TryOpen(linesSelect(from, rows), database))
            qFatal("the lines were not read");
        r.Detach();
        return r;
    }
    // The rows take the grid's place as a window's show step does it.
    void take(db::Recordset rows)
    {
        window.DetailGrid.setDataSource(nullptr);
        window.ReportRst.Close();
        window.ReportRst = std::move(rows);
        window.DetailGrid.setDataSource(window.ReportRst);
    }
    void show(int rows)
    {
        take(read(1, rows));
        QCoreApplication::processEvents();
    }
    std::shared_ptr<db::Database> database;
    reports::SaleReportRegister window;
};

void BM_GridPaint(benchmark::State& state)
{
    RegisterHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
    QWidget* viewport = host.window.DetailGrid.viewport();
    viewport->repaint();
    for (auto _ : state)
        viewport->repaint();
    state.counters["rows"] = host.window.ReportRst.RecordCount();
    state.counters["view_rows"] = host.window.DetailGrid.verticalHeader()->count();
}
BENCHMARK(BM_GridPaint)->Arg(48)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The scroll bar moved `step` rows on through a million rows (back to the top past the end),
// and the paint of the rows it comes to.
void gridScrolls(benchmark::State& state, int step)
{
    RegisterHost host(1000000, 1000000);
    forms::DataGrid& grid = host.window.DetailGrid;
    QScrollBar* bar = grid.verticalScrollBar();
    grid.viewport()->repaint();
    const int rows = step > 0 ? step : grid.visibleRows();
    for (auto _ : state) {
        bar->setValue(bar->value() + rows >= bar->maximum() ? 0 : bar->value() + rows);
        grid.viewport()->repaint();
    }
    state.counters["view_rows"] = grid.verticalHeader()->count();
}

// A page down: the paint of a screen of rows not shown before.
void BM_GridPageDown(benchmark::State& state) { gridScrolls(state, 0); }
BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMillisecond);
// A step of the scroll bar's thumb dragged over the list.
void BM_GridScrollFar(benchmark::State& state) { gridScrolls(state, 100003); }
BENCHMARK(BM_GridScrollFar)->Unit(benchmark::kMillisecond);

void BM_StreamAppend(benchmark::State& state)
{
    const int held = static_cast<int>(state.range(0));
    constexpr int kParts = 60;
    RegisterHost host(0, held + 2048 * (kParts + 2));
    db::Recordset& view = host.window.ReportRst;
    forms::DataGrid& grid = host.window.DetailGrid;
    db::RowReader reader;
    if (!reader.TryOpen(linesSelect(1, held + 2048 * (kParts + 2)), host.database))
        qFatal("the lines did not open");
    db::ViewEnd end;
    db::Recordset first;
    (void)reader.TryReadPart(std::max(held, 200), &first, end);
    end = db::RowReader::EndAfter(first, end);
    view = std::move(first);
    grid.setDataSource(view);
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    double longest = 0;
    for (auto _ : state) {
        db::Recordset part;
        (void)reader.TryReadPart(2048 - end.rows % db::ViewEnd::kWholeRows, &part, end);
        end = db::RowReader::EndAfter(part, end);
        clock.start();
        (void)view.TryAppendRows(part, false);
        view.AnnounceAppendedRows();
        QCoreApplication::processEvents();  // the layout and the paint the telling calls for
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = view.RecordCount();
    state.counters["longest_ms"] = longest * 1e3;  // the part whose step held the thread longest
    state.counters["view_rows"] = grid.verticalHeader()->count();
}
BENCHMARK(BM_StreamAppend)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(60)  // kParts
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Replacing what a grid shows (`held` rows, none for a grid that shows none) with a new result
// of `rows` rows: the window thread's step, the paint that follows included.
void gridTakes(benchmark::State& state, int held, int rows)
{
    RegisterHost host(held, std::max(held, rows));
    QElapsedTimer clock;
    for (auto _ : state) {
        db::Recordset next = host.read(1, rows);
        if (held == 0) {
            host.window.DetailGrid.setDataSource(nullptr);
            host.window.ReportRst.Close();
            QCoreApplication::processEvents();
        } else if (host.window.ReportRst.RecordCount() != held) {  // the last iteration's rows
            host.show(held);
        }
        clock.start();
        host.take(std::move(next));
        QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_GridShow(benchmark::State& state) { gridTakes(state, 0, static_cast<int>(state.range(0))); }
void BM_GridReplace(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    gridTakes(state, rows, rows);
}
// A streamed list run again: the grid's rows replaced by the next run's first screen.
void BM_GridReplaceByFirst(benchmark::State& state) { gridTakes(state, static_cast<int>(state.range(0)), 200); }
BENCHMARK(BM_GridShow)->Arg(48)->Arg(200000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridReplace)->Arg(48)->Arg(200000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridReplaceByFirst)->Arg(200000)->Arg(1000000)->Iterations(12)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// The windows need an application for their whole life: it is made here, on main's stack.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    db::Database::SetCurrent(nullptr);
    yearHolder().reset();
    return 0;
}
