// The database layer against bare SQLite: opening a 100,000-row recordset and walking it, the
// translation of a long report query, cold and cached, and inserting rows of a 20-column table
// (bare prepared insert, Database::TryInsert, Recordset AddNew at once and in a batch), in
// memory and on a WAL file.

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kRows = 100000;

double money(double d) { return db::money::Round(d); }

const char* kSchema = R"SQL(
CREATE TABLE Transactions (TranNo INTEGER PRIMARY KEY AUTOINCREMENT, DocNo INTEGER, TranDate TEXT, TranType INTEGER,
  PartyCode INTEGER, Posted INTEGER, Cancel INTEGER, FYID INTEGER, CompanyID INTEGER, Text1 TEXT COLLATE NOCASE) STRICT;
CREATE TABLE SubTransactions (Serial INTEGER PRIMARY KEY AUTOINCREMENT, TranNo INTEGER REFERENCES Transactions(TranNo) ON DELETE CASCADE,
  AccCode INTEGER, "Desc" TEXT COLLATE NOCASE, Debit REAL, Credit REAL, Balance REAL, Status TEXT COLLATE NOCASE) STRICT;
CREATE INDEX SubTransactions_TranNo ON SubTransactions (TranNo);
CREATE TABLE AccLevel3 (AccCode INTEGER PRIMARY KEY, AccName TEXT COLLATE NOCASE, Level1ID INTEGER, Level2ID INTEGER) STRICT;
)SQL";

// A busy year's ledger lines: 50,000 documents of two lines each.
std::shared_ptr<db::Database> makeDatabase()
{
    static std::shared_ptr<db::Database> database;
    if (database)
        return database;
    database = db::Database::OpenMemory(QString::fromUtf8(kSchema));
    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* t = nullptr;
    sqlite3_stmt* l = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Transactions (DocNo, TranDate, TranType, PartyCode, Posted, Cancel, FYID, CompanyID, Text1) "
                          "VALUES (?, ?, 31, ?, 1, 0, 1, 1, ?)", -1, &t, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO SubTransactions (TranNo, AccCode, \"Desc\", Debit, Credit, Balance, Status) VALUES (?, ?, ?, ?, ?, NULL, ?)",
                       -1, &l, nullptr);
    for (int d = 1; d <= kRows / 2; ++d) {
        const QByteArray date = QStringLiteral("2023-%1-%2").arg(1 + d % 12, 2, 10, QLatin1Char('0')).arg(1 + d % 28, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray party = QStringLiteral("Customer %1").arg(d % 500).toUtf8();
        sqlite3_bind_int(t, 1, d);
        sqlite3_bind_text(t, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(t, 3, 12001000 + d % 500);
        sqlite3_bind_text(t, 4, party.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(t);
        sqlite3_reset(t);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        const double amount = (d % 997) * 1.25;
        for (int k = 0; k < 2; ++k) {
            const QByteArray desc = QStringLiteral("Invoice %1").arg(d).toUtf8();
            sqlite3_bind_int64(l, 1, tranNo);
            sqlite3_bind_int(l, 2, k == 0 ? 12001000 + d % 500 : 40001001);
            sqlite3_bind_text(l, 3, desc.constData(), -1, SQLITE_TRANSIENT);
            if (k == 0) {
                sqlite3_bind_double(l, 4, amount);
                sqlite3_bind_null(l, 5);
            } else {
                sqlite3_bind_null(l, 4);
                sqlite3_bind_double(l, 5, amount);
            }
            sqlite3_bind_text(l, 6, k == 0 ? "Debit" : "Credit", -1, SQLITE_STATIC);
            sqlite3_step(l);
            sqlite3_reset(l);
        }
    }
    sqlite3_finalize(t);
    sqlite3_finalize(l);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

// The ledger lines with their documents, as a ledger window reads them.
const char* kLedgerJet =
    "SELECT Transactions.TranNo, Transactions.TranDate, Transactions.DocNo, Transactions.Text1, SubTransactions.AccCode, "
    "SubTransactions.Desc, SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, SubTransactions.Status, "
    "SubTransactions.Serial FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
    "WHERE (Transactions.Posted)=Yes And (Transactions.Cancel)=No ORDER BY SubTransactions.Serial";

void BM_BareStepLoop(benchmark::State& state)
{
    auto database = makeDatabase();
    QString sqlite;
    if (!database->TryTranslate(QString::fromUtf8(kLedgerJet), &sqlite))
        state.SkipWithError("translation failed");
    const QByteArray sql = sqlite.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(database->handle(), sql.constData(), -1, &st, nullptr);
        double sum = 0;
        long long n = 0, bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int cols = sqlite3_column_count(st);
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: n += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
                case SQLITE_TEXT: bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareStepLoop)->Unit(benchmark::kMillisecond);

void BM_RecordsetOpenAndWalk(benchmark::State& state)
{
    auto database = makeDatabase();
    db::Connection conn(database);
    for (auto _ : state) {
        db::Recordset rs;
        rs.Open(kLedgerJet, conn, db::adOpenStatic, db::adLockReadOnly);
        const int debit = rs.FieldIndex(QStringLiteral("Debit"));
        const int credit = rs.FieldIndex(QStringLiteral("Credit"));
        double sum = 0;
        for (; !rs.EOF(); rs.MoveNext()) {
            db::Value d, c;
            if (!rs.TryGet(debit, &d) || !rs.TryGet(credit, &c))
                state.SkipWithError("read failed");
            sum += d.toDouble() - c.toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RecordsetOpenAndWalk)->Unit(benchmark::kMillisecond);

// The trial balance query of the accounting reports.
const char* kTrialBalance =
    "SELECT OBQry.AccCode, OBQry.AccName, OBQry.ODiff, OBQry.OBalance, OBQry.OStatus, [Cdebits]-[odebits] AS Debits, "
    "[Ccredits]-[ocredits] AS Credits, CBQry.CDiff, CBQry.CBalance, CBQry.CStatus, OBQry.Level1ID, OBQry.Level2ID FROM "
    "(SELECT AccLevel3.AccCode, AccLevel3.AccName, Sum(IIf(IsNull([debit]),0,[debit])) AS ODebits, "
    "Sum(IIf(IsNull([credit]),0,[credit])) AS OCredits, [ODebits]-[OCredits] AS ODiff, Abs([ODiff]) AS OBalance, "
    "IIf([ODiff]<0,'Credit','Debit') AS OStatus, AccLevel3.Level1ID, AccLevel3.Level2ID FROM AccLevel3 LEFT JOIN [SELECT Transactions.TranDate, "
    "SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER JOIN SubTransactions ON "
    "Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<#07-10-2023#) And (Transactions.FYID)=? And "
    "(Transactions.CompanyID)=? AND (Transactions.Posted)=Yes And (Transactions.Cancel)=No]. AS ABal ON AccLevel3.AccCode = "
    "ABal.AccCode GROUP BY AccLevel3.AccCode, AccLevel3.AccName, AccLevel3.Level1ID, AccLevel3.Level2ID) AS OBQry INNER JOIN "
    "(SELECT AccLevel3.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS CDebits, Sum(IIf(IsNull([credit]),0,[credit])) AS CCredits, "
    "[CDebits]-[CCredits] AS CDiff, Abs([CDiff]) AS CBalance, IIf([CDiff]<0,'Credit','Debit') AS CStatus FROM AccLevel3 LEFT JOIN "
    "[SELECT Transactions.TranDate, SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER "
    "JOIN SubTransactions ON Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<=#08-31-2023#) And "
    "(Transactions.FYID)=? And (Transactions.CompanyID)=? AND (Transactions.Posted)=Yes And (Transactions.Cancel)=No]. AS ABal "
    "ON AccLevel3.AccCode = ABal.AccCode GROUP BY AccLevel3.AccCode) AS CBQry ON OBQry.AccCode = CBQry.AccCode "
    "Where ((OBQry.Level1ID) = ?) AND (((CBQry.CBalance)<>0)) ORDER BY OBQry.Acccode";

void BM_TranslateCold(benchmark::State& state)
{
    auto database = makeDatabase();
    const QString text = QString::fromUtf8(kTrialBalance);
    const db::TableColumnsLookup lookup = [&](const QString& table) {
        QStringList names;
        for (const auto& c : database->TableColumns(table))
            names << c.name;
        return names;
    };
    for (auto _ : state) {
        db::JetTranslation t;
        benchmark::DoNotOptimize(db::TranslateJet(text, lookup, &t));
        benchmark::DoNotOptimize(t.sql.size());
    }
}
BENCHMARK(BM_TranslateCold)->Unit(benchmark::kMicrosecond);

void BM_TranslateCached(benchmark::State& state)
{
    auto database = makeDatabase();
    const QString text = QString::fromUtf8(kTrialBalance);
    QString sql;
    if (!database->TryTranslate(text, &sql))
        state.SkipWithError("translation failed");
    for (auto _ : state) {
        benchmark::DoNotOptimize(database->TryTranslate(text, &sql));
    }
}
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kMicrosecond);

// ---- Inserting rows ------------------------------------------------------------------------

const char* kWideSchema = R"SQL(
CREATE TABLE Wide (Id INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo INTEGER, AccCode INTEGER, ItemCode TEXT COLLATE NOCASE, Unit TEXT COLLATE NOCASE,
  StockIn REAL, StockOut REAL, Rate REAL, GrossAmt REAL, Discount REAL, TaxRate REAL, TaxAmt REAL, NetAmt REAL,
  Location INTEGER, Batch INTEGER, Posted INTEGER, Cancel INTEGER,
  TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  DueDate TEXT CHECK (DueDate IS NULL OR DueDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  "Desc" TEXT COLLATE NOCASE, Remarks TEXT COLLATE NOCASE) STRICT;
)SQL";

const QStringList& wideColumns()
{
    static const QStringList c = {"TranNo",  "AccCode", "ItemCode", "Unit",     "StockIn", "StockOut", "Rate",
                                  "GrossAmt", "Discount", "TaxRate", "TaxAmt",  "NetAmt",  "Location", "Batch",
                                  "Posted",  "Cancel",  "TranDate", "DueDate", "Desc",    "Remarks"};
    return c;
}

// The rows, as the layer's callers hold them, and as bare C data for the bare insert.
struct WideRows {
    std::vector<db::Params> values;
    std::vector<std::vector<QByteArray>> texts;  // per row: the UTF-8 of its text and date columns
};

const WideRows& wideRows(int n)
{
    static WideRows rows;
    if (static_cast<int>(rows.values.size()) >= n)
        return rows;
    rows = WideRows();
    for (int r = 0; r < n; ++r) {
        const double qty = 1 + r % 17;
        const double rate = 12.5 + (r % 100) * 0.25;
        const QDate date = QDate(2023, 7, 1).addDays(r % 365);
        db::Params p = {r / 5 + 1, 40001001 + r % 50, QStringLiteral("0101%1").arg(r % 1000, 4, 10, QLatin1Char('0')), QStringLiteral("Pcs"),
                        qty, 0.0, rate, qty * rate, 0.0, 17.0, money(qty * rate * 0.17), money(qty * rate * 1.17),
                        1, r % 7, true, false, date, date.addDays(30), QStringLiteral("Line %1 of the document").arg(r), QString()};
        std::vector<QByteArray> t;
        for (int c : {2, 3, 16, 17, 18, 19})
            t.push_back(p[static_cast<size_t>(c)].toString().toUtf8());
        rows.values.push_back(std::move(p));
        rows.texts.push_back(std::move(t));
    }
    return rows;
}

// A fresh database with the wide table: in memory, or a WAL file in a temporary folder.
struct WideDatabase {
    explicit WideDatabase(bool onFile)
    {
        db::Status s;
        if (onFile)
            database = db::Database::Open(folder.filePath(QStringLiteral("wide.db")), QString::fromUtf8(kWideSchema), QString(), &s);
        else
            database = db::Database::OpenMemory(QString::fromUtf8(kWideSchema), QString(), &s);
        if (!database)
            throw db::Error(s);
    }
    QTemporaryDir folder;
    std::shared_ptr<db::Database> database;
};

void BM_InsertBare(benchmark::State& state, bool onFile)
{
    WideDatabase w(onFile);
    const int n = static_cast<int>(state.range(0));
    const WideRows& rows = wideRows(n);
    sqlite3* h = w.database->handle();
    QStringList marks, names;
    for (const QString& c : wideColumns()) {
        names << QLatin1Char('"') + c + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO Wide (%1) VALUES (%2)").arg(names.join(", "), marks.join(", ")).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(h, sql.constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int r = 0; r < n; ++r) {
            const db::Params& p = rows.values[static_cast<size_t>(r)];
            const auto& t = rows.texts[static_cast<size_t>(r)];
            int ti = 0;
            for (int c = 0; c < 20; ++c) {
                const db::Value& v = p[static_cast<size_t>(c)];
                switch (v.type()) {
                case db::Type::Int: sqlite3_bind_int64(st, c + 1, v.asInt()); break;
                case db::Type::Bool: sqlite3_bind_int(st, c + 1, v.asBool() ? 1 : 0); break;
                case db::Type::Double: sqlite3_bind_double(st, c + 1, v.asDouble()); break;
                default: {
                    const QByteArray& u = t[static_cast<size_t>(ti++)];
                    sqlite3_bind_text(st, c + 1, u.constData(), static_cast<int>(u.size()), SQLITE_STATIC);
                }
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(h));
            sqlite3_reset(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_InsertTryInsert(benchmark::State& state, bool onFile)
{
    WideDatabase w(onFile);
    const int n = static_cast<int>(state.range(0));
    const WideRows& rows = wideRows(n);
    const QString table = QStringLiteral("Wide");
    for (auto _ : state) {
        db::Transaction t(w.database);
        for (int r = 0; r < n; ++r) {
            long long key = 0;
            if (!w.database->TryInsert(table, wideColumns(), rows.values[static_cast<size_t>(r)], &key))
                state.SkipWithError("insert failed");
            benchmark::DoNotOptimize(key);
        }
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_InsertAddNew(benchmark::State& state, bool onFile, db::LockTypeEnum lock)
{
    WideDatabase w(onFile);
    const int n = static_cast<int>(state.range(0));
    const WideRows& rows = wideRows(n);
    for (auto _ : state) {
        db::Transaction t(w.database);
        db::Recordset rs;
        rs.Open("SELECT * FROM Wide WHERE Id = 0", w.database, db::adOpenStatic, lock);
        for (int r = 0; r < n; ++r) {
            if (!rs.TryAddNew(wideColumns(), rows.values[static_cast<size_t>(r)]))
                state.SkipWithError("insert failed");
        }
        if (lock == db::adLockBatchOptimistic && !rs.TryUpdateBatch())
            state.SkipWithError("insert failed");
        rs.MoveLast();
        benchmark::DoNotOptimize(rs["Id"].toLongLong());
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

constexpr int kInsertRows = 2000;

BENCHMARK_CAPTURE(BM_InsertBare, Memory, false)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertTryInsert, Memory, false)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertAddNew, MemoryAtOnce, false, db::adLockOptimistic)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertAddNew, MemoryBatch, false, db::adLockBatchOptimistic)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertBare, WalFile, true)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertTryInsert, WalFile, true)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertAddNew, WalFileAtOnce, true, db::adLockOptimistic)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InsertAddNew, WalFileBatch, true, db::adLockBatchOptimistic)->Arg(kInsertRows)->Unit(benchmark::kMillisecond);

} // namespace
