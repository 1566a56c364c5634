// The sale report by document (`SaleReport.ShowReport`) on a generated busy year: the view
// query with no filter ticked (every invoice kind, the whole year) opened as the window opens
// it, with its totals, beside the bare SQL of the same query stepped through SQLite. 50,000
// documents: two thirds of them sale invoices and returns over 400 customers, the rest
// purchases and vouchers; one in twenty unposted. Generating is not timed.
//
// The sale register (`SaleReportRegister.ShowReport` with `ShowTotals`) and the party sale
// summary (`SaleReportParty`) on the shared busy year of 50,000 documents and 200,000 stock
// lines (bench/support/BusyYear.h): the view as the worker reads it, a static copy of every
// row, with its totals, beside SQLite stepping the same query's translation, every column of
// every row read once.
#include "reports/frame/RegisterFilters.h"
#include "reports/rules/RegisterQueries.h"
#include "reports/rules/ReportQueries.h"
#include "reports/trade/RegisterReports.h"

#include "support/BusyYear.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>

#include <memory>

namespace {

constexpr int kRegisterDocuments = 50000;

struct RegisterYear {
    std::shared_ptr<db::Database> database;
};

void registerStep(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    sqlite3_reset(st);
}

const RegisterYear& registerYear()
{
    static RegisterYear y;
    if (y.database)
        return y;
    y.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1"), y.database);
    const QDate start = fy.ValueAt(0, 0).toDate();
    fy.Close();

    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(h, "INSERT OR IGNORE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, SectorID, Region1ID, "
                          "Region2ID) VALUES (?, ?, 120, 12001, 1, 1, 1)",
                       -1, &acc, nullptr);
    for (int n = 0; n < 400; ++n) {
        const QByteArray name = QStringLiteral("Customer %1").arg(n).toUtf8();
        sqlite3_bind_int(acc, 1, 12001002 + n);
        sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
        registerStep(h, acc);
    }
    sqlite3_finalize(acc);
    sqlite3_stmt* emp = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Employees (EmpName, Department) VALUES (?, ?)", -1, &emp, nullptr);
    for (int n = 0; n < 20; ++n) {
        const QByteArray name = QStringLiteral("Employee %1").arg(n).toUtf8();
        const QByteArray dept = QStringLiteral("Dept %1").arg(n % 4).toUtf8();
        sqlite3_bind_text(emp, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(emp, 2, dept.constData(), -1, SQLITE_TRANSIENT);
        registerStep(h, emp);
    }
    sqlite3_finalize(emp);

    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (DocNo, TranDate, TranType, CompanyID, FYID, Posted, Cancel, "
                       "PartyCode2, EmpID, D1, Text1, Text4, Text5, TrAmount, Tax1, Tax2, Carriage, Discount) "
                       "VALUES (?, ?, ?, 1, 1, ?, 0, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?)",
                       -1, &doc, nullptr);
    const int types[] = {31, 31, 31, 31, 32, 32, 35, 31, 32, 31, 21, 22, 25, 38, 28};
    for (int n = 0; n < kRegisterDocuments; ++n) {
        const int type = types[n % 15];
        const bool sale = type >= 31 && type <= 35;
        const QByteArray date = start.addDays((n * 365) / kRegisterDocuments).toString(Qt::ISODate).toUtf8();
        const QByteArray d1 = QByteArray::number(n % 997);
        const QByteArray text1 = QStringLiteral("Customer %1").arg(n % 400).toUtf8();
        const double amount = 1000 + n % 500;
        sqlite3_bind_int(doc, 1, n + 1);
        sqlite3_bind_text(doc, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 3, type);
        sqlite3_bind_int(doc, 4, n % 20 != 0);
        sqlite3_bind_int(doc, 5, sale ? 12001002 + n % 400 : 21001001);
        if (n % 3 == 0)
            sqlite3_bind_null(doc, 6);
        else
            sqlite3_bind_int(doc, 6, 1 + n % 20);
        sqlite3_bind_text(doc, 7, d1.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(doc, 8, text1.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(doc, 9, amount);
        sqlite3_bind_double(doc, 10, amount * 0.17);
        sqlite3_bind_double(doc, 11, amount * 0.01);
        sqlite3_bind_double(doc, 12, n % 7 == 0 ? 50 : 0);
        sqlite3_bind_double(doc, 13, n % 5 == 0 ? 25 : 0);
        registerStep(h, doc);
    }
    sqlite3_finalize(doc);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return y;
}

// The view as ShowReport opens it (a static copy of every row), and its totals.
void BM_SaleReportView(benchmark::State& state)
{
    const RegisterYear& y = registerYear();
    const db::Sql query = reports::SalePurchaseViewSql(reports::RegisterSide::Sale, {}, 1, 1);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(query, y.database, db::adOpenStatic, db::adLockOptimistic);
        const reports::SalePurchaseTotals t = reports::SumSalePurchaseTotals(rs);
        benchmark::DoNotOptimize(t.amount);
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SaleReportView)->Unit(benchmark::kMillisecond);

// The same query in SQLite's own words, every column of every row read once, summed as the
// totals are.
void BM_SaleReportBareSql(benchmark::State& state)
{
    const RegisterYear& y = registerYear();
    sqlite3* h = y.database->handle();
    const char* sql =
        "SELECT t.TranNo, t.TranType, t.TranDate, tt.short || ' ' || t.DocNo AS TranRefShort, t.D1, t.Text1, "
        "t.Text4, t.Text5, e.EmpName, e.Department, a.Level2ID, a.Region1ID, a.Region2ID, a.SectorID, "
        "CASE WHEN t.TranType = 35 THEN -t.TrAmount ELSE t.TrAmount END, "
        "CASE WHEN t.TranType = 35 THEN -t.Carriage ELSE t.Carriage END, "
        "CASE WHEN t.TranType = 35 THEN -t.Tax2 ELSE t.Tax2 END, "
        "CASE WHEN t.TranType = 35 THEN -t.Tax1 ELSE t.Tax1 END, "
        "CASE WHEN t.TranType = 35 THEN -(t.TrAmount - t.Carriage - t.Tax1 - t.Tax2) "
        "ELSE t.TrAmount - t.Carriage - t.Tax1 - t.Tax2 END, "
        "CASE WHEN t.TranType = 35 THEN -t.Discount ELSE t.Discount END, "
        "CASE WHEN t.TranType = 35 THEN -(t.TrAmount - t.Carriage - t.Tax1 - t.Tax2 + t.Discount) "
        "ELSE t.TrAmount - t.Carriage - t.Tax1 - t.Tax2 + t.Discount END "
        "FROM TranType tt JOIN Transactions t ON tt.TranType = t.TranType "
        "LEFT JOIN Employees e ON t.EmpID = e.EmpID JOIN AccLevel3 a ON t.PartyCode2 = a.AccCode "
        "WHERE (t.TranType = 31 OR t.TranType = 32 OR t.TranType = 35) AND t.Posted = 1 AND t.Cancel = 0 "
        "AND t.FYID = ? AND t.CompanyID = ? ORDER BY t.TranDate, t.DocNo";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("bare query: %s", sqlite3_errmsg(h));
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_int(st, 2, 1);
        rows = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 14; ++c)
                benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
            for (int c = 14; c < 21; ++c)
                sum += sqlite3_column_double(st, c);
            ++rows;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SaleReportBareSql)->Unit(benchmark::kMillisecond);

// ---- The register and the party summary on the shared busy year --------------------------------

const benchsupport::BusyYear& registerBusyYear() { return benchsupport::BusyYearOf(500000); }

reports::TradeQuery registerBusyQuery()
{
    return {.sale = true, .typeOption = 0, .conditions = {}, .companyId = 1, .fyId = 1};
}

// The view as ShowReport reads it and the sums ShowTotals writes.
void viewWithTotals(benchmark::State& state, const db::Sql& query, const QStringList& totals)
{
    const benchsupport::BusyYear& y = registerBusyYear();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(query, y.database, db::adOpenStatic, db::adLockReadOnly);
        const std::vector<double> sums = reports::SumOfFields(rs, totals);
        benchmark::DoNotOptimize(sums.data());
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

void bareRows(benchmark::State& state, const db::Sql& query)
{
    const benchsupport::BusyYear& y = registerBusyYear();
    int rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::BareRows(y.database, query, &rows));
    state.counters["rows"] = rows;
}

void BM_SaleRegisterView(benchmark::State& state)
{
    viewWithTotals(state, reports::RegisterViewSql(registerBusyQuery()), reports::RegisterTotalFields());
}
BENCHMARK(BM_SaleRegisterView)->Unit(benchmark::kMillisecond);

void BM_SaleRegisterBareSql(benchmark::State& state) { bareRows(state, reports::RegisterViewSql(registerBusyQuery())); }
BENCHMARK(BM_SaleRegisterBareSql)->Unit(benchmark::kMillisecond);

void BM_SalePartySummaryView(benchmark::State& state)
{
    viewWithTotals(state, reports::PartySummaryViewSql(registerBusyQuery()), reports::PartySummaryTotalFields());
}
BENCHMARK(BM_SalePartySummaryView)->Unit(benchmark::kMillisecond);

void BM_SalePartySummaryBareSql(benchmark::State& state)
{
    bareRows(state, reports::PartySummaryViewSql(registerBusyQuery()));
}
BENCHMARK(BM_SalePartySummaryBareSql)->Unit(benchmark::kMillisecond);

} // namespace
