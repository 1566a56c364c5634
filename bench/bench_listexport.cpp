// The Excel button of the sale list (`SaleReport`) on the generated busy year (support/BusyYear.h:
// 500,000 ledger lines; ten times that with TELQUIST_BENCH_HUGE set), with every amount, tax
// number and party name of the sale documents filled: what the worker does for the export (the
// list's query read row by row and streamed into the workbook, the file complete on disk; short
// of opening it), beside the fastest bare SQL for the same rows streamed through the same sheet
// writer, and the bare SQL alone. Before the timing, both workbooks are written once and their
// parts compared byte for byte; a difference fails the benchmark. Generating is not timed.
//
// The same for the sale register (one row per stock line: the rows on screen, the register's
// view read into its recordset as the window's run reads it, written through its sheet as the
// export writes them; the whole button, the view read again and then written; and the count of
// its rows the button reads first, for the check that a sheet holds them) and the trial
// balance (its six-column view read, then written through its sheet), each beside the bare SQL
// of the same rows streamed through the same writer.
#include "support/BusyYear.h"

#include "reports/frame/ExcelExport.h"
#include "reports/trade/ListExports.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/trade/RegisterReports.h"
#include "reports/trade/TradeExports.h"
#include "reports/accounts/AccountExports.h"
#include "reports/rules/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/sheet/SheetWriter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    explicit BareStatement(sqlite3* h, const char* sql = kBareSaleList)
    {
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("bare: %s", sqlite3_errmsg(h));
    }
    ~BareStatement() { sqlite3_finalize(st); }
};

// A bare statement's rows streamed through the writer in the frame of `sheet`: its columns in
// the sheet's order, those in `dates` as days.
void bareSheet(sqlite3_stmt* st, const reports::SheetDescription& d, const reports::ExportView& v,
               std::initializer_list<int> dates, const QString& file)
{
    sheet::SheetWriter out(file);
    for (const reports::SheetWidth& w : d.widths)
        out.setColumnWidth(w.columns, w.width);
    const sheet::StyleId title = out.style({true, sheet::paletteColor(5)});
    const sheet::StyleId bold = out.style({true, QColor()});
    out.writeValue(1, 1, d.title, title);
    out.writeValue(2, 1, reports::ExportPeriodLine(d.period, v.periodBox, v.from, v.to, v.today), title);
    for (int c = 0; c < d.columns.size(); ++c)
        out.writeValue(4, c + 1, d.columns[c].heading, bold);
    const int columns = int(d.columns.size());
    int row = 5;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: out.writeNumber(row, c + 1, sqlite3_column_double(st, c)); break;
            default: {
                const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                if (std::find(dates.begin(), dates.end(), c) != dates.end()) {
                    const QDate day(std::atoi(p), std::atoi(p + 5), std::atoi(p + 8));
                    out.writeDay(row, c + 1, double(day.toJulianDay()), false);
                } else {
                    out.writeTypedText(row, c + 1, std::string_view(p, size_t(sqlite3_column_bytes(st, c))));
                }
            }
            }
        }
        ++row;
    }
    if (row > 5) {
        for (const reports::SheetTotal& t : d.totals)
            out.writeValue(row + 1, sheet::SheetWriter::columnNumber(t.column), v.totals.value(t.box), bold);
    }
    QString error;
    if (!out.finish(&error))
        qFatal("the bare export: %s", qPrintable(error));
}

// The bare rows streamed through the sheet writer with the same frame: the fastest export of
// the same sheet.
void bareExport(sqlite3* h, const QString& file)
{
    BareStatement b(h);
    bareSheet(b.st, reports::SaleListSheet(), listExportView(), {1}, file);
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

// ---- The sale register and the trial balance ----------------------------------------------

// The sale register's view (one row per stock line of the year's sales and returns), as the
// window's run opens it.
db::Sql saleRegisterViewSql()
{
    return db::Sql(
        "SELECT Transactions.DocNo, Transactions.D1, Transactions.TranDate, Transactions.EmpID, Transactions.TranType, "
        "Transactions.PartyCode2, Transactions.Text1, Transactions.Text2, Transactions.Text4, Transactions.Text5, "
        "Employees.Department, AccLevel3.Level2ID, AccLevel3.Region1ID, AccLevel3.Region2ID, AccLevel3.SectorID, "
        "StockFlow.Serial, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.StockOut as Qty, StockFlow.Unit, "
        "StockFlow.Rate, StockFlow.ItemValue, StockFlow.Tax1Rate, StockFlow.Tax1Amt, StockFlow.Tax2Rate, "
        "StockFlow.Tax2Amt, StockFlow.TotalInclTax, IIf([Transactions].[TranType]=35,-[StockIn],[StockOut]) AS TotQty, "
        "IIf([Transactions].[TranType]=35,-[ItemValue],[ItemValue]) AS TotExAmt, "
        "IIf([Transactions].[TranType]=35,-[Tax1Amt],[Tax1Amt]) AS TotGST, "
        "IIf([Transactions].[TranType]=35,-[Tax2Amt],[Tax2Amt]) AS TotSED, "
        "IIf([Transactions].[TranType]=35,-[TotalInclTax],[TotalInclTax]) AS TotInAmt, Transactions.TranType, "
        "Transactions.TranNo FROM ((Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) "
        "LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) INNER JOIN AccLevel3 ON Transactions.PartyCode2 "
        "= AccLevel3.AccCode Where (((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And "
        "((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And ((Transactions.TranType) = 31 Or "
        "(Transactions.TranType) = 32 Or (Transactions.TranType) = 35)) ORDER BY Transactions.TranDate, "
        "Transactions.DocNo, StockFlow.Serial",
        {1, 1});
}

// The fastest SQL for the register's sheet columns: native operators, only those columns.
const char* const kBareSaleRegister =
    "SELECT x.TranDate, x.DocNo, x.Text1, x.Text5, x.Text4, f.ItemName, "
    "CASE WHEN x.TranType = 35 THEN -f.StockIn ELSE f.StockOut END, f.Unit, f.Rate, "
    "CASE WHEN x.TranType = 35 THEN -f.ItemValue ELSE f.ItemValue END, f.Tax1Rate, "
    "CASE WHEN x.TranType = 35 THEN -f.Tax1Amt ELSE f.Tax1Amt END, f.Tax2Rate, "
    "CASE WHEN x.TranType = 35 THEN -f.Tax2Amt ELSE f.Tax2Amt END, "
    "CASE WHEN x.TranType = 35 THEN -f.TotalInclTax ELSE f.TotalInclTax END "
    "FROM Transactions x JOIN StockFlow f ON f.TranNo = x.TranNo JOIN AccLevel3 a ON a.AccCode = x.PartyCode2 "
    "WHERE x.TranType IN (31, 32, 35) AND x.Posted <> 0 AND x.Cancel = 0 AND x.FYID = 1 AND x.CompanyID = 1 "
    "ORDER BY x.TranDate, x.DocNo, f.Serial";

const QDate kExportToday(2024, 3, 5);

reports::ExportView registerTexts()
{
    return {.periodBox = 0,
            .totals = {{QStringLiteral("TEx"), QStringLiteral("1,234.50")},
                       {QStringLiteral("TGST"), QStringLiteral("2.00")},
                       {QStringLiteral("TSED"), QStringLiteral("3.00")},
                       {QStringLiteral("TIn"), QStringLiteral(" (6.00)")}},
            .today = kExportToday};
}

reports::TrialPeriod trialPeriod(const BusyYear& y) { return {y.start.addDays(90), y.end.addDays(-15)}; }

QHash<QString, QString> trialTotals()
{
    return {{QStringLiteral("OpenBalance"), QStringLiteral("0.00  Debit ")},
            {QStringLiteral("TotalDr"), QStringLiteral("1,234.50")},
            {QStringLiteral("TotalCr"), QStringLiteral("1,234.50")},
            {QStringLiteral("CloseBalance"), QStringLiteral("0.00  Debit ")}};
}

reports::ExportView trialView(const BusyYear& y, const db::Recordset* rows)
{
    reports::ExportView v;
    v.view = rows;
    v.from = trialPeriod(y).first;
    v.to = trialPeriod(y).last;
    v.totals = trialTotals();
    v.today = kExportToday;
    return v;
}

db::Sql trialViewSql(const BusyYear& y)
{
    return reports::SixColumnQuickSql({}, trialPeriod(y), 1, 1, reports::AvailableBalanceSource(y.database));
}

// The rows on screen written through a sheet, as the export's worker writes them.
void writeRows(const reports::SheetDescription& sheet, const reports::ExportView& view, const QString& file)
{
    sheet::SheetWriter out(file);
    QString error;
    const db::Status s = reports::WriteExportSheet(out, sheet, view);
    if (!s || !out.finish(&error))
        qFatal("the export: %s", qPrintable(s ? error : s.message()));
}

void openView(db::Recordset& rows, const db::Sql& query, db::Connection& conn)
{
    const db::Status s = rows.TryOpen(query, conn, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        qFatal("the view: %s", qPrintable(s.message()));
    rows.Detach();
}

// What the Excel button costs: the view read into its recordset, then written through its sheet.
void exportRegister(db::Connection& conn, const QString& file)
{
    db::Recordset rows;
    openView(rows, saleRegisterViewSql(), conn);
    writeRows(reports::RegisterSheet(reports::RegisterSide::Sale), reports::TradeExportView(rows, registerTexts()),
              file);
}

void exportTrialBalance(const BusyYear& y, db::Connection& conn, const QString& file)
{
    db::Recordset rows;
    openView(rows, trialViewSql(y), conn);
    writeRows(reports::TrialBalanceSheet(true), trialView(y, &rows), file);
}

void bareRegisterExport(sqlite3* h, const QString& file)
{
    BareStatement b(h, kBareSaleRegister);
    const reports::ExportView v = registerTexts();
    bareSheet(b.st, reports::RegisterSheet(reports::RegisterSide::Sale), v, {0}, file);
}

// The trial balance's quick query as SQLite runs its translation, its sheet's columns first.
sqlite3_stmt* bareTrialStatement(const BusyYear& y)
{
    const db::Sql q = trialViewSql(y);
    QString sql;
    if (!y.database->TryTranslate(q.text(), &sql))
        qFatal("cannot translate the trial balance");
    sql = QStringLiteral("SELECT AccCode, AccName, OBalance, OStatus, Debits, Credits, CBalance, CStatus FROM (%1)")
              .arg(sql);
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(y.database->handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("bare: %s", sqlite3_errmsg(y.database->handle()));
    for (size_t i = 0; i < q.params().size(); ++i) {
        const db::Value& p = q.params()[i];
        const int n = int(i) + 1;
        if (p.isDate()) {
            const QByteArray iso = p.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, n, iso.constData(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, n, p.toLongLong());
        }
    }
    return st;
}

void bareTrialExport(const BusyYear& y, const QString& file)
{
    sqlite3_stmt* st = bareTrialStatement(y);
    bareSheet(st, reports::TrialBalanceSheet(true), trialView(y, nullptr), {}, file);
    sqlite3_finalize(st);
}

// Both workbooks written once and compared before the timing.
void compareOnce(benchmark::State& state, const char* name, const std::function<void(const QString&)>& ours,
                 const std::function<void(const QString&)>& bare)
{
    static std::set<std::string> done;
    if (!done.insert(std::string(name) + std::to_string(state.range(0))).second)
        return;
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("Ours.xlsx")), b = folder.filePath(QStringLiteral("Bare.xlsx"));
    ours(a);
    bare(b);
    long long sheetBytes = 0;
    const bool same = sameWorkbooks(a, b, &sheetBytes);
    std::fprintf(stderr, "%s/%lld: %s, sheet %lld bytes\n", name, static_cast<long long>(state.range(0)),
                 same ? "identical to the bare export" : "DIFFERENT", sheetBytes);
    if (!same)
        state.SkipWithError("the export and the bare export differ");
}

// Times `write` into one file of a folder of its own.
void timeWrites(benchmark::State& state, const std::function<void(const QString&)>& write)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Book1.xlsx"));
    for (auto _ : state)
        write(file);
}

// The export: the rows on screen (the register's view, read as the window's run reads it; not
// timed) written through its sheet, as the export's worker writes them.
void BM_SaleRegisterExport(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    db::Recordset rows;
    openView(rows, saleRegisterViewSql(), conn);
    state.counters["rows"] = rows.RecordCount();
    const auto write = [&](const QString& f) {
        writeRows(reports::RegisterSheet(reports::RegisterSide::Sale), reports::TradeExportView(rows, registerTexts()),
                  f);
    };
    compareOnce(state, "sale register export", write,
                [&](const QString& f) { bareRegisterExport(y.database->handle(), f); });
    timeWrites(state, write);
}

// The whole Excel button: the view read again, then the export.
void BM_SaleRegisterViewAndExport(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    timeWrites(state, [&](const QString& f) { exportRegister(conn, f); });
}

// What the Excel button reads before the rows: their count over the view's conditions, for the
// check that a sheet holds them.
void BM_SaleRegisterRowCount(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    for (auto _ : state) {
        const db::Status s = reports::CheckExportRows(reports::RegisterSheet(reports::RegisterSide::Sale),
                                                      saleRegisterViewSql(), conn);
        if (!s)
            qFatal("the count: %s", qPrintable(s.message()));
    }
}

void BM_SaleRegisterExportBare(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    timeWrites(state, [&](const QString& f) { bareRegisterExport(y.database->handle(), f); });
}

void BM_TrialBalanceExport(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    compareOnce(
        state, "trial balance export", [&](const QString& f) { exportTrialBalance(y, conn, f); },
        [&](const QString& f) { bareTrialExport(y, f); });
    timeWrites(state, [&](const QString& f) { exportTrialBalance(y, conn, f); });
}

void BM_TrialBalanceExportBare(benchmark::State& state)
{
    const BusyYear& y = listExportYear(static_cast<int>(state.range(0)));
    timeWrites(state, [&](const QString& f) { bareTrialExport(y, f); });
}

const bool kListExportBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_SaleListExport", BM_SaleListExport},
             {"BM_SaleListExportBare", BM_SaleListExportBare},
             {"BM_SaleListBareSql", BM_SaleListBareSql},
             {"BM_SaleListViewSql", BM_SaleListViewSql},
             {"BM_SaleRegisterExport", BM_SaleRegisterExport},
             {"BM_SaleRegisterViewAndExport", BM_SaleRegisterViewAndExport},
             {"BM_SaleRegisterRowCount", BM_SaleRegisterRowCount},
             {"BM_SaleRegisterExportBare", BM_SaleRegisterExportBare},
             {"BM_TrialBalanceExport", BM_TrialBalanceExport},
             {"BM_TrialBalanceExportBare", BM_TrialBalanceExportBare},
         }) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
        if (huge)
            b->Arg(5000000);
    }
    return true;
}();

} // namespace
