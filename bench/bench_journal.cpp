// Saving journal vouchers: 2,000 general journal vouchers of 10 lines each, each read from the
// journal window's 1000-row line set (10 typed rows, 990 blank ones) as the window's save does
// (the rows read through a second cursor, the checks, the rows of the save, the posting writer),
// against bare SQLite inserts of the same header and lines, one transaction per voucher; in
// memory (argument 0) and on a database file in WAL mode (argument 1).
#include "support/BenchDatabase.h"
#include "vouchers/JournalRules.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataGrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

using namespace vouchers;

constexpr int kJournalVouchers = 2000;
constexpr int kJournalTypedLines = 10;

struct JournalBenchSetup {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<db::Database> database;
    VoucherSession session;
};

JournalBenchSetup journalDatabase(bool onFile)
{
    benchsupport::BenchDatabase b = benchsupport::OpenBenchDatabase(onFile);
    JournalBenchSetup s;
    s.folder = std::move(b.folder);
    s.database = std::move(b.database);
    static_cast<documents::DocumentSession&>(s.session) = b.session;
    return s;
}

// The window's line set for voucher i: the empty lines of a new voucher padded to 1000 rows,
// the first ten typed in (five debits and five credits of the same total).
void fillLineSet(db::Recordset& lines, int i)
{
    for (int row = 0; row < kJournalTypedLines; ++row) {
        (void)lines.TryMoveTo(row);
        const bool debit = row < kJournalTypedLines / 2;
        lines["AccCode"] = db::Value(std::int64_t(60001001 + (i + row) % 50));
        lines["AccName"] = db::Value(QStringLiteral("Account %1").arg((i + row) % 50));
        lines["Desc"] = db::Value(QStringLiteral("line %1").arg(row));
        lines[debit ? "Debit" : "Credit"] = db::Value(100.0 + row % 5);
        lines[debit ? "Credit" : "Debit"] = db::Value();
    }
}

// What the window holds besides its lines.
JournalEntry journalHeader(int i, const VoucherSession& session)
{
    JournalEntry e;
    e.DocNo = QString::number(i + 1);
    e.TrDate = session.FYStart.addDays(i % 360);
    e.Desc = QStringLiteral("Adjustment %1").arg(i);
    e.JVType = i % 2 ? AgingChoice::Payable : AgingChoice::None;
    e.PartyCodeTxt = QStringLiteral("21001001");
    e.PartyNameTxt = QStringLiteral("Vendor");
    e.D1 = QStringLiteral("B-%1").arg(i);
    e.D1Dt = session.FYStart;
    e.PostOpt = true;
    return e;
}

db::Status openLineSet(db::Recordset& lines, const std::shared_ptr<db::Database>& database)
{
    db::Status s = lines.TryOpen(db::Sql("Select * from subtransactions where tranno = 0"), database,
                                 db::adOpenStatic, db::adLockBatchOptimistic);
    if (s)
        s = forms::appendBlankRows(lines, kJournalLines);
    return s;
}

void BM_SaveJournalVouchers(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        JournalBenchSetup s = journalDatabase(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < kJournalVouchers; ++i) {
            // NewRecord's line set, the typed rows, then ValidateAndSave's reading and save.
            db::Recordset lines;
            if (!openLineSet(lines, s.database)) {
                state.SkipWithError("the line set did not open");
                break;
            }
            fillLineSet(lines, i);
            JournalEntry e = journalHeader(i, s.session);
            e.lines = ReadJournalLines(lines);
            const JournalTotals t = ComputeJournalTotals(e.lines);
            e.DTot = t.DTot;
            e.CTot = t.CTot;
            if (ValidateJournal(e, s.session, s.database) || !SaveJournal(e, s.session, s.database).saved()) {
                state.SkipWithError("a save failed");
                break;
            }
        }
        state.PauseTiming();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kJournalVouchers);
}

void journalBindText(sqlite3_stmt* st, int i, const QString& t)
{
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void journalBind(sqlite3_stmt* st, int at, const db::Value& val)
{
    if (val.isNull())
        sqlite3_bind_null(st, at);
    else if (val.isInt())
        sqlite3_bind_int64(st, at, val.asInt());
    else if (val.isDouble())
        sqlite3_bind_double(st, at, val.asDouble());
    else
        journalBindText(st, at, val.toString());
}

// The same header, lines and aging rows with prepared statements and nothing else.
void BM_BareJournalInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        JournalBenchSetup s = journalDatabase(state.range(0) != 0);
        sqlite3* h = s.database->handle();
        struct Rows {
            documents::HeaderColumns header;
            std::vector<documents::LedgerLine> lines;
            std::vector<documents::ChildRows> aging;
        };
        std::vector<Rows> vouchers;
        vouchers.reserve(kJournalVouchers);
        db::Recordset lines;
        (void)openLineSet(lines, s.database);
        QDateTime now = QDateTime::currentDateTime();
        now = now.addMSecs(-now.time().msec());
        for (int i = 0; i < kJournalVouchers; ++i) {
            fillLineSet(lines, i);
            JournalEntry e = journalHeader(i, s.session);
            e.lines = ReadJournalLines(lines);
            const JournalTotals t = ComputeJournalTotals(e.lines);
            e.DTot = t.DTot;
            e.CTot = t.CTot;
            documents::HeaderColumns header = ComputeJournalHeader(e);
            for (documents::HeaderColumn c : documents::HeaderColumns{{"FYID", 1}, {"CompanyID", 1}, {"UserAdded", 1},
                                                                      {"TimeAdded", now}, {"UserEdited", 1},
                                                                      {"TimeEdited", now}})
                header.push_back(c);
            vouchers.push_back({header, ComputeJournalLines(e), ComputeJournalAging(e, s.session)});
        }
        QString cols, marks;
        for (const documents::HeaderColumn& c : vouchers.front().header) {
            cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(c.name) + "\"";
            marks += marks.isEmpty() ? "?" : ", ?";
        }
        auto insertOf = [](const documents::ChildRows& t) {
            QString names = QStringLiteral("TranNo");
            QString qs = QStringLiteral("?");
            for (const QString& c : t.columns) {
                names += QStringLiteral(", \"") + c + QLatin1Char('"');
                qs += QStringLiteral(", ?");
            }
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names, qs).toUtf8();
        };
        const QByteArray agingCrSql = insertOf(vouchers.front().aging[0]);
        const QByteArray agingDrSql = insertOf(vouchers.front().aging[1]);
        state.ResumeTiming();

        sqlite3_stmt *header = nullptr, *line = nullptr, *agingCr = nullptr, *agingDr = nullptr;
        sqlite3_prepare_v2(h, QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)").arg(cols, marks).toUtf8().constData(),
                           -1, &header, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &line, nullptr);
        sqlite3_prepare_v2(h, agingCrSql.constData(), -1, &agingCr, nullptr);
        sqlite3_prepare_v2(h, agingDrSql.constData(), -1, &agingDr, nullptr);
        for (const Rows& v : vouchers) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            for (size_t i = 0; i < v.header.size(); ++i)
                journalBind(header, static_cast<int>(i) + 1, v.header[i].value);
            if (sqlite3_step(header) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(h));
            sqlite3_reset(header);
            const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
            for (const documents::LedgerLine& l : v.lines) {
                sqlite3_bind_int64(line, 1, tranNo);
                journalBind(line, 2, l.AccCode);
                journalBind(line, 3, l.AccName);
                journalBind(line, 4, l.Desc);
                journalBind(line, 5, l.Debit);
                journalBind(line, 6, l.Credit);
                if (sqlite3_step(line) != SQLITE_DONE)
                    state.SkipWithError(sqlite3_errmsg(h));
                sqlite3_reset(line);
            }
            for (size_t t = 0; t < v.aging.size(); ++t) {
                sqlite3_stmt* st = t == 0 ? agingCr : agingDr;
                for (const documents::ChildRow& row : v.aging[t].rows) {
                    sqlite3_bind_int64(st, 1, tranNo);
                    for (size_t k = 0; k < row.values.size(); ++k)
                        journalBind(st, static_cast<int>(k) + 2, row.values[k]);
                    if (sqlite3_step(st) != SQLITE_DONE)
                        state.SkipWithError(sqlite3_errmsg(h));
                    sqlite3_reset(st);
                }
            }
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        for (sqlite3_stmt* st : {header, line, agingCr, agingDr})
            sqlite3_finalize(st);

        state.PauseTiming();
        lines.Close();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kJournalVouchers);
}

BENCHMARK(BM_SaveJournalVouchers)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);
BENCHMARK(BM_BareJournalInserts)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

} // namespace
