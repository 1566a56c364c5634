// The Excel button of the sale list (`SaleReport`) on a generated busy year: the view query
// with no filter ticked opened as ShowReport opens it, then the sheet filled and the workbook
// written to disk (everything the export does short of opening the file), beside the bare SQL
// of the same query stepped through SQLite, the view alone and the sheet filled alone. 40,000 sale documents (invoices
// and one return in ten) over 400 customers, one in twenty unposted, so the sheet passes the
// old 32,767-row limit. Generating is not timed.
#include "reports/ExcelExport.h"
#include "reports/ListExports.h"
#include "reports/RegisterFilters.h"
#include "reports/RegisterReports.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kListExportDocuments = 40000;

void listExportStep(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    sqlite3_reset(st);
}

const std::shared_ptr<db::Database>& listExportYear()
{
    static std::shared_ptr<db::Database> database;
    if (database)
        return database;
    database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), database);
    const QDate start = fy.ValueAt(0, 0).toDate();
    const int days = int(start.daysTo(fy.ValueAt(0, 1).toDate())) + 1;
    fy.Close();

    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(h, "INSERT OR IGNORE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Region1ID, "
                          "Region2ID, SectorID) VALUES (?, ?, 120, 120001, 1, 1, 1)",
                       -1, &acc, nullptr);
    for (int n = 0; n < 400; ++n) {
        const QByteArray name = QStringLiteral("Customer %1").arg(n).toUtf8();
        sqlite3_bind_int(acc, 1, 120001002 + n);
        sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
        listExportStep(h, acc);
    }
    sqlite3_finalize(acc);
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (DocNo, TranDate, TranType, FYID, CompanyID, Posted, Cancel, PartyCode2, "
                       "Text1, Text4, Text5, D1, TrAmount, Tax1, Tax2, Carriage, Discount) VALUES (?, ?, ?, 1, 1, ?, 0, ?, "
                       "?, ?, ?, 'PO', ?, ?, ?, ?, ?)",
                       -1, &doc, nullptr);
    for (int d = 0; d < kListExportDocuments; ++d) {
        const QByteArray date = start.addDays(d % days).toString(Qt::ISODate).toUtf8();
        const QByteArray name = QStringLiteral("Customer %1").arg(d % 400).toUtf8();
        const double amount = 1000.0 + (d * 37) % 9000 + 0.5;
        sqlite3_bind_int(doc, 1, d + 1);
        sqlite3_bind_text(doc, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 3, d % 10 == 9 ? 35 : 31 + d % 2);
        sqlite3_bind_int(doc, 4, d % 20 == 7 ? 0 : 1);
        sqlite3_bind_int(doc, 5, 120001002 + d % 400);
        sqlite3_bind_text(doc, 6, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(doc, 7, "STN-1234567", -1, SQLITE_STATIC);
        sqlite3_bind_text(doc, 8, "NTN-7654321", -1, SQLITE_STATIC);
        sqlite3_bind_double(doc, 9, amount);
        sqlite3_bind_double(doc, 10, amount * 0.15);
        sqlite3_bind_double(doc, 11, amount * 0.01);
        sqlite3_bind_double(doc, 12, 25.0);
        sqlite3_bind_double(doc, 13, 10.0);
        listExportStep(h, doc);
    }
    sqlite3_finalize(doc);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

db::Sql listExportQuery()
{
    return reports::SalePurchaseViewSql(reports::RegisterSide::Sale, reports::RegisterFilterValues{}, 1, 1);
}

void listExportOpen(db::Recordset& rs)
{
    const db::Status s = rs.TryOpen(listExportQuery(), listExportYear(), db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        qFatal("%s", qPrintable(s.message()));
}

void BM_SaleListBareQuery(benchmark::State& state)
{
    const std::shared_ptr<db::Database>& database = listExportYear();
    const db::Sql query = listExportQuery();
    QString sql;
    if (!database->TryTranslate(query.text(), &sql))
        qFatal("cannot translate the view query");
    const QByteArray text = sql.toUtf8();
    long long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(database->handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("cannot prepare: %s", sqlite3_errmsg(database->handle()));
        for (size_t i = 0; i < query.params().size(); ++i)
            sqlite3_bind_int64(st, int(i) + 1, query.params()[i].toLongLong());
        long long cells = 0;
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                cells += sqlite3_column_type(st, c);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["rows"] = double(rows);
}

void BM_SaleListView(benchmark::State& state)
{
    listExportYear();
    for (auto _ : state) {
        db::Recordset rs;
        listExportOpen(rs);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void BM_SaleListExport(benchmark::State& state)
{
    listExportYear();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Book1.xlsx"));
    const QHash<QString, QString> totals = reports::ListTotalTexts(
        QStringLiteral("1,234.50"), QStringLiteral("1.00"), QStringLiteral("2.00"), QStringLiteral("3.00"),
        QStringLiteral("4.00"), QStringLiteral("5.00"), QStringLiteral(" (6.00)"));
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs;
        listExportOpen(rs);
        reports::ExportView view;
        view.view = &rs;
        view.totals = totals;
        sheet::Workbook book;
        QString error;
        if (!reports::FillExportSheet(book, reports::SaleListSheet(), view, &error) || !book.save(file, &error))
            qFatal("%s", qPrintable(error));
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

// The sheet filled in memory from an open view, without writing the file.
void BM_SaleListFill(benchmark::State& state)
{
    db::Recordset rs;
    listExportOpen(rs);
    reports::ExportView view;
    view.view = &rs;
    for (auto _ : state) {
        sheet::Workbook book;
        QString error;
        if (!reports::FillExportSheet(book, reports::SaleListSheet(), view, &error))
            qFatal("%s", qPrintable(error));
    }
}

BENCHMARK(BM_SaleListBareQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleListView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaleListExport)->Unit(benchmark::kMillisecond);

} // namespace
