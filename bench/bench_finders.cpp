// The find dialogs of sales tax invoices and of bank receipts over a busy year's 50,000
// invoices and 20,000 receipts: each one's full list and a customer-name search opened as its
// data control opens them (the Jet text translated, the values bound, every row read into the
// client recordset), against the bare SQLite select of the same rows read column by column.
#include "finders/FindRules.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <tuple>

namespace {

constexpr int kFindDocuments = 50000;
constexpr int kFindReceipts = 20000;

const char* const kFindBareSql =
    "SELECT t.TranNo, t.DocNo, t.TranDate, t.Nature, t.\"Desc\", t.TranType, t.D1, t.D1Date, t.D2, t.D2Date, "
    "t.Text1, t.Text2, t.Text3, t.TrAmount, t.Received, t.Balance, t.FYID, e.EmpName, s.LocationName, "
    "u.UserName, t.TimeAdded, u1.UserName, t.TimeEdited, t.Posted, t.Cancel "
    "FROM Transactions t LEFT JOIN Employees e ON t.EmpID = e.EmpID "
    "JOIN StockLocation s ON t.LocationFrom = s.LocationID JOIN Users u ON t.UserAdded = u.UserID "
    "JOIN Users u1 ON t.UserEdited = u1.UserID "
    "WHERE t.TranType = ? AND t.FYID = ? AND t.CompanyID = ? %1 ORDER BY t.DocNo";

// The receipts' list: their amounts, no stock location.
const char* const kFindReceiptsBareSql =
    "SELECT t.TranNo, t.DocNo, t.TranDate, t.Text1, t.Text2, t.D1, t.D1Date, t.Text4, t.\"Desc\", t.TranType, "
    "t.Received, t.Carriage, t.Tax1, t.Tax2, t.Discount, t.AdditionalTax, t.TrAmount, t.FYID, e.EmpName, "
    "u.UserName, t.TimeAdded, u1.UserName, t.TimeEdited, t.Posted, t.Cancel "
    "FROM Transactions t LEFT JOIN Employees e ON t.EmpID = e.EmpID "
    "JOIN Users u ON t.UserAdded = u.UserID JOIN Users u1 ON t.UserEdited = u1.UserID "
    "WHERE t.TranType = ? AND t.FYID = ? AND t.CompanyID = ? %1 ORDER BY t.DocNo";

std::shared_ptr<db::Database> findBenchDatabase()
{
    auto database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(database);
    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // Serial, date, party and a reference as texts, and an amount, for row i.
    const auto insert = [h](const char* sql, int count, const auto& row) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        for (int i = 0; i < count; ++i) {
            const auto [party, reference, amount] = row(i);
            const QByteArray date = QDate(2024, 7, 1).addDays(i % 365).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_int(st, 1, i + 1);
            sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, party.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, reference.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, amount);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    };
    const auto customer = [](int i) {
        return QStringLiteral("Customer %1 %2").arg(i % 2000).arg(i % 7 == 0 ? "Traders" : "Stores").toUtf8();
    };
    insert("INSERT INTO Transactions (DocNo, TranDate, TranType, FYID, CompanyID, Text1, Nature, D1, "
           "TrAmount, LocationFrom, UserAdded, UserEdited, TimeAdded, TimeEdited, Posted, Cancel) "
           "VALUES (?, ?, 31, 1, 1, ?, 'Cash', ?, ?, 1, 1, 1, '2024-07-01 09:00:00', "
           "'2024-07-01 09:30:00', 1, 0)",
           kFindDocuments, [&](int i) {
               return std::tuple(customer(i), QStringLiteral("PO-%1").arg(i).toLatin1(), 100.0 + i % 977);
           });
    // One receipt in ten is a petty receipt, without a party; each has a cheque.
    insert("INSERT INTO Transactions (DocNo, TranDate, TranType, FYID, CompanyID, Text1, D1, Received, Text2, "
           "Carriage, LocationFrom, UserAdded, UserEdited, TimeAdded, TimeEdited, Posted, Cancel) "
           "VALUES (?, ?, 38, 1, 1, ?, ?, ?, 'Bank Al Habib', 0, 0, 1, 1, '2024-07-01 09:00:00', "
           "'2024-07-01 09:30:00', 1, 0)",
           kFindReceipts, [&](int i) {
               return std::tuple(i % 10 == 0 ? QByteArray("") : customer(i), QByteArray::number(100000 + i),
                                 500.0 + i % 991);
           });
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

// The dialog's way: the finder's query into a client recordset.
void findBenchOpen(benchmark::State& state, const db::Sql& query)
{
    const auto database = findBenchDatabase();
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs;
        if (!rs.TryOpen(query, database, db::adOpenStatic, db::adLockOptimistic)) {
            state.SkipWithError("the list did not open");
            break;
        }
        rows = rs.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    db::Database::SetCurrent(nullptr);
}

// The bare select of the same rows.
void findBenchBare(benchmark::State& state, const char* condition, const char* pattern, int tranType = 31,
                   const char* bareSql = kFindBareSql)
{
    const auto database = findBenchDatabase();
    sqlite3* h = database->handle();
    const QByteArray sql = QString::fromLatin1(bareSql).arg(QLatin1String(condition)).toLatin1();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, tranType);
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_int(st, 3, 1);
        if (pattern)
            sqlite3_bind_text(st, 4, pattern, -1, SQLITE_STATIC);
        rows = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                else
                    sum += sqlite3_column_double(st, c);
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = rows;
    db::Database::SetCurrent(nullptr);
}

finders::FindSearch findBenchCustomerSearch()
{
    const finders::FindSetup& setup = finders::FindSalesSetup();
    return finders::FindSearchFor(setup.choices.at(7), QStringLiteral("trad"), QDate());
}

const finders::FindSetup& findBenchReceipts()
{
    return *finders::FindSetupNamed(QStringLiteral("FindBankReceipts"));
}

void BM_FindDialogFullList(benchmark::State& state)
{
    findBenchOpen(state, finders::FindListSql(finders::FindSalesSetup(), 1, 1));
}

void BM_BareSelectFullList(benchmark::State& state)
{
    findBenchBare(state, "", nullptr);
}

void BM_FindDialogCustomerSearch(benchmark::State& state)
{
    const finders::FindSearch search = findBenchCustomerSearch();
    findBenchOpen(state, finders::FindListSql(finders::FindSalesSetup(), 1, 1, &search.condition));
}

void BM_BareSelectCustomerSearch(benchmark::State& state)
{
    findBenchBare(state, "AND t.Text1 LIKE ?", "%trad%");
}

void BM_FindBankReceiptsFullList(benchmark::State& state)
{
    findBenchOpen(state, finders::FindListSql(findBenchReceipts(), 1, 1));
}

void BM_BareSelectReceiptsFullList(benchmark::State& state)
{
    findBenchBare(state, "", nullptr, 38, kFindReceiptsBareSql);
}

void BM_FindBankReceiptsCustomerSearch(benchmark::State& state)
{
    // "Customer Name", the third choice: the party's name contains the value.
    const finders::FindSearch search = finders::FindSearchFor(findBenchReceipts().choices.at(2), QStringLiteral("trad"), QDate());
    findBenchOpen(state, finders::FindListSql(findBenchReceipts(), 1, 1, &search.condition));
}

void BM_BareSelectReceiptsCustomerSearch(benchmark::State& state)
{
    findBenchBare(state, "AND t.Text1 LIKE ?", "%trad%", 38, kFindReceiptsBareSql);
}

} // namespace

BENCHMARK(BM_FindDialogFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindDialogCustomerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectCustomerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBankReceiptsFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectReceiptsFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBankReceiptsCustomerSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectReceiptsCustomerSearch)->Unit(benchmark::kMillisecond);
