// The database layer against bare SQLite: opening a 100,000-row recordset and walking it, and
// the translation of a long report query, cold and cached.

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>

namespace {

constexpr int kRows = 100000;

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
    database->TryTranslate(QString::fromUtf8(kLedgerJet), &sqlite);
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
            rs.TryGet(debit, &d);
            rs.TryGet(credit, &c);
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
    database->TryTranslate(text, &sql);
    for (auto _ : state) {
        benchmark::DoNotOptimize(database->TryTranslate(text, &sql));
    }
}
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kMicrosecond);

} // namespace
