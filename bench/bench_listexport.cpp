// The Excel button of the sale list (`SaleReport`) on the generated busy year (support/BusyYear.h:
// 500,000 ledger lines; ten times that with TELQUIST_BENCH_HUGE set), with every amount, tax
// number and party name of the sale documents filled: what the worker does for the export (the
// list's query read row by row and streamed into the workbook, the file complete on disk; short
// of opening it), beside the fastest bare SQL for the same rows streamed through the same sheet
// writer, and the bare SQL alone. Before the timing, both workbooks are written once and their
// parts compared byte for byte; a difference fails the benchmark. Generating is not timed.
#include "support/BusyYear.h"

#include "reports/frame/ExcelExport.h"
#include "reports/trade/ListExports.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/trade/RegisterReports.h"

#include "platform/db/Connection.h"
#include "platform/sheet/SheetWriter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using benchsupport::BusyYear;

// The year with its sale documents' taxes, carriage, discount, party names and tax numbers.
const BusyYear& listExportYear(int lines)
{
    static std::set<int> filled;
    const BusyYear& y = benchsupport::BusyYearOf(lines);
    if (filled.insert(lines).second
        && sqlite3_exec(y.database->handle(),
                        "UPDATE Transactions SET Tax1 = round(TrAmount * 0.15, 2), Tax2 = round(TrAmount * 0.01, 2), "
                        "Carriage = 25, Discount = 10, Text1 = 'Customer ' || (PartyCode2 % 400), "
                        "Text4 = 'STN-' || (1000000 + PartyCode2 % 400), Text5 = 'NTN-' || (7000000 + PartyCode2 % 400) "
                        "WHERE TranType IN (31, 32, 35)",
                        nullptr, nullptr, nullptr)
               != SQLITE_OK)
        qFatal("filling the sale documents: %s", sqlite3_errmsg(y.database->handle()));
    return y;
}

reports::ExportView listExportView()
{
    reports::ExportView v;
    v.query = reports::SalePurchaseViewSql(reports::RegisterSide::Sale, reports::RegisterFilterValues{}, 1, 1);
    v.totals = reports::ListTotalTexts(QStringLiteral("1,234.50"), QStringLiteral("1.00"), QStringLiteral("2.00"),
                                       QStringLiteral("3.00"), QStringLiteral("4.00"), QStringLiteral("5.00"),
                                       QStringLiteral(" (6.00)"));
    v.today = QDate(2024, 3, 5);
    return v;
}

// What the worker does: the view's query read row by row into the workbook.
void exportList(db::Connection& conn, const QString& file)
{
    sheet::SheetWriter out(file);
    QString error;
    const db::Status s = reports::WriteExportSheet(out, reports::SaleListSheet(), listExportView(), conn);
    if (!s || !out.finish(&error))
        qFatal("the export: %s", qPrintable(s ? error : s.message()));
}

// The same rows by the fastest SQL for them: native operators, only the sheet's columns, each
// difference of amounts rounded to 4 decimals as the layer's arithmetic rounds it.
#define TQ_EXTAX "round(round(round(x.TrAmount - x.Carriage, 4) - x.Tax1, 4) - x.Tax2, 4)"
#define TQ_GROSS "round(" TQ_EXTAX " + x.Discount, 4)"
const char* const kBareSaleList =
    "SELECT t.short || ' ' || x.DocNo, x.TranDate, x.Text1, x.Text5, x.Text4, "
    "CASE WHEN x.TranType = 35 THEN -" TQ_GROSS " ELSE " TQ_GROSS " END, "
    "CASE WHEN x.TranType = 35 THEN -x.Discount ELSE x.Discount END, "
    "CASE WHEN x.TranType = 35 THEN -" TQ_EXTAX " ELSE " TQ_EXTAX " END, "
    "CASE WHEN x.TranType = 35 THEN -x.Tax1 ELSE x.Tax1 END, "
    "CASE WHEN x.TranType = 35 THEN -x.Tax2 ELSE x.Tax2 END, "
    "CASE WHEN x.TranType = 35 THEN -x.Carriage ELSE x.Carriage END, "
    "CASE WHEN x.TranType = 35 THEN -x.TrAmount ELSE x.TrAmount END "
    "FROM Transactions x JOIN TranType t ON t.TranType = x.TranType "
    "JOIN AccLevel3 a ON a.AccCode = x.PartyCode2 "
    "WHERE x.TranType IN (31, 32, 35) AND x.Posted <> 0 AND x.Cancel = 0 AND x.FYID = 1 AND x.CompanyID = 1 "
    "ORDER BY x.TranDate, x.DocNo";
#undef TQ_GROSS
#undef TQ_EXTAX

struct BareStatement {
    sqlite3_stmt* st = nullptr;
    explicit BareStatement(sqlite3* h)
    {
        if (sqlite3_prepare_v2(h, kBareSaleList, -1, &st, nullptr) != SQLITE_OK)
            qFatal("bare: %s", sqlite3_errmsg(h));
    }
    ~BareStatement() { sqlite3_finalize(st); }
};

// The bare rows streamed through the sheet writer with the same frame: the fastest export of
// the same sheet.
void bareExport(sqlite3* h, const QString& file)
{
    const reports::SheetDescription& d = reports::SaleListSheet();
    const reports::ExportView v = listExportView();
    sheet::SheetWriter out(file);
    for (const reports::SheetWidth& w : d.widths)
        out.setColumnWidth(w.columns, w.width);
    const sheet::StyleId title = out.style({true, sheet::paletteColor(5)});
    const sheet::StyleId bold = out.style({true, QColor()});
    out.writeValue(1, 1, d.title, title);
    out.writeValue(2, 1, reports::ExportPeriodLine(0, {}, {}, v.today), title);
    for (int c = 0; c < d.columns.size(); ++c)
        out.writeValue(4, c + 1, d.columns[c].heading, bold);
    BareStatement b(h);
    int row = 5;
    while (sqlite3_step(b.st) == SQLITE_ROW) {
        for (int c = 0; c < 12; ++c) {
            switch (sqlite3_column_type(b.st, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: out.writeNumber(row, c + 1, sqlite3_column_double(b.st, c)); break;
            default: {
                const char* p = reinterpret_cast<const char*>(sqlite3_column_text(b.st, c));
                if (c == 1) {
                    const QDate day(std::atoi(p), std::atoi(p + 5), std::atoi(p + 8));
                    out.writeDay(row, c + 1, double(day.toJulianDay()), false);
                } else {
                    out.writeText(row, c + 1, std::string_view(p, size_t(sqlite3_column_bytes(b.st, c))));
                }
            }
            }
        }
        ++row;
    }
    const int totalsRow = row + 1;
    for (int c = 0; c < 7; ++c)
        out.writeValue(totalsRow, 6 + c, v.totals.value(d.totals[c].box), bold);
    QString error;
    if (!out.finish(&error))
        qFatal("the bare export: %s", qPrintable(error));
}

QByteArray part(const QString& file, const char* name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(name)});
    if (!unzip.waitForFinished(120000) || unzip.exitCode() != 0)
        return QByteArrayLiteral("(unreadable)");
    return unzip.readAllStandardOutput();
}

// The two workbooks hold the same parts, byte for byte.
bool sameWorkbooks(const QString& a, const QString& b, long long* sheetBytes)
{
    bool same = true;
    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml"}) {
        const QByteArray x = part(a, name), y = part(b, name);
        if (std::string(name) == "xl/worksheets/sheet1.xml")
            *sheetBytes = x.size();
        if (x != y) {
            std::fprintf(stderr, "MISMATCH %s: %lld against %lld bytes\n", name, static_cast<long long>(x.size()),
                         static_cast<long long>(y.size()));
            same = false;
        }
    }
    return same;
}

bool firstCall(const benchmark::State& state)
{
    static std::set<long long> done;
    return done.insert(state.range(0)).second;
}

void BM_SaleListExport(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Book1.xlsx"));
    if (firstCall(state)) {
        const QString bare = folder.filePath(QStringLiteral("Bare.xlsx"));
        exportList(conn, file);
        bareExport(y.database->handle(), bare);
        long long sheetBytes = 0;
        const bool same = sameWorkbooks(file, bare, &sheetBytes);
        std::fprintf(stderr, "sale list export/%lld: %s, sheet %lld bytes, file %lld bytes\n",
                     static_cast<long long>(state.range(0)), same ? "identical to the bare export" : "DIFFERENT",
                     sheetBytes, static_cast<long long>(QFileInfo(file).size()));
        if (!same)
            state.SkipWithError("the export and the bare export differ");
    }
    for (auto _ : state)
        exportList(conn, file);
}

void BM_SaleListExportBare(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Bare.xlsx"));
    for (auto _ : state)
        bareExport(y.database->handle(), file);
}

// The bare SQL alone, every cell read.
void BM_SaleListBareSql(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    long long rows = 0;
    for (auto _ : state) {
        BareStatement b(y.database->handle());
        long long cells = 0;
        rows = 0;
        while (sqlite3_step(b.st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < 12; ++c)
                cells += sqlite3_column_type(b.st, c);
        }
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = double(rows);
}

// The view's own query alone, as the export reads it.
void BM_SaleListViewSql(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::BareRows(y.database, listExportView().query));
}

const bool kListExportBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_SaleListExport", BM_SaleListExport},
             {"BM_SaleListExportBare", BM_SaleListExportBare},
             {"BM_SaleListBareSql", BM_SaleListBareSql},
             {"BM_SaleListViewSql", BM_SaleListViewSql},
         }) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
        if (huge)
            b->Arg(5000000);
    }
    return true;
}();

} // namespace
