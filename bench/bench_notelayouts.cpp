// The printed notes laid out over a long document: a material issue note of many stock lines
// (its page header on every page, the total and words once) and a journal voucher's debit note
// over as many ledger lines (the shaped recordset of the voucher and its credit lines), each
// from the opening of its rows to the last laid-out page, against the bare SQLite select of
// the same rows read column by column.
//
//   bench_notelayouts [--benchmark_filter=...]   (NOTE_LINES sets the lines of a note, 2000)
#include "printing/JournalNotes.h"
#include "printing/StockNotes.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/BusyYear.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kNoteTranNo = 1;
constexpr int kVoucherTranNo = 2;

int noteBenchLines()
{
    const int lines = qEnvironmentVariableIntValue("NOTE_LINES");
    return lines > 0 ? lines : 2000;
}

// One material issue note and one journal voucher of that many lines each, on a fresh
// database made current.
std::shared_ptr<db::Database> noteBenchDatabase(int lines)
{
    auto database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(database);
    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h,
                 "INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, FYID, CompanyID, Text1, [Desc], "
                 "WordsAmt, LocationFrom, UserAdded, UserEdited, Posted, Cancel) VALUES "
                 "(1, 1, '2024-03-05', 98, 1, 1, '', 'Issue', '', 1, 1, 1, 1, 0), "
                 "(2, 1, '2024-03-05', 41, 1, 1, 'Gamma Stores', 'Charges', 'Many Thousand only.', 1, 1, 1, 1, 0)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stock = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockOut, Unit, Rate, GrossAmt) "
                       "VALUES (1, ?, 'ITM0001', ?, 2, 'Kg', 12.5, 25)",
                       -1, &stock, nullptr);
    sqlite3_stmt* ledger = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO SubTransactions (TranNo, AccCode, AccName, [Desc], Debit, Credit) "
                       "VALUES (2, ?, ?, 'A line of the voucher', ?, ?)",
                       -1, &ledger, nullptr);
    for (int i = 0; i < lines; ++i) {
        const QByteArray name = QStringLiteral("Item %1 of the store").arg(i).toUtf8();
        sqlite3_bind_int(stock, 1, i + 1);
        sqlite3_bind_text(stock, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(stock);
        sqlite3_reset(stock);
        const QByteArray account = QStringLiteral("Income account %1").arg(i).toUtf8();
        sqlite3_bind_int(ledger, 1, 40001000 + i);
        sqlite3_bind_text(ledger, 2, account.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ledger, 3, 0);
        sqlite3_bind_double(ledger, 4, 10.0 + i % 97);
        sqlite3_step(ledger);
        sqlite3_reset(ledger);
    }
    sqlite3_finalize(stock);
    sqlite3_finalize(ledger);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

printing::WindowReading noteBenchWindow()
{
    printing::WindowReading w;
    w.found = true;
    w.texts = {{"DocNo", "1"}, {"LocationList", "Main Store"}, {"D1", "REQ-1"}, {"Desc", "Issue"},
               {"AmtWords", "Rupees fifty thousand only."}};
    w.dates = {{"TrDate", QDate(2024, 3, 5)}};
    w.values = {{"CancelOption", 0}};
    return w;
}

printing::PrintSession noteBenchSession()
{
    printing::PrintSession s;
    s.CompanyID = 1;
    s.BizName = QStringLiteral("Telquist Traders");
    s.CurrencySymbol = QStringLiteral("Rs.");
    s.UName = QStringLiteral("Administrator");
    return s;
}

// Laid out as the preview lays it out: the rows opened, the frame's steps, every page.
void layOut(benchmark::State& state, const char* design, const printing::PrintHeaderFrame& frame,
            const db::Sql& rowsSql, db::Connection& connection)
{
    int pages = 0;
    for (auto _ : state) {
        db::Recordset rows;
        if (!rows.TryOpen(rowsSql, connection, db::adOpenStatic, db::adLockOptimistic)) {
            state.SkipWithError("the rows did not open");
            break;
        }
        report::Layout rpt{QString::fromLatin1(design)};
        printing::DocumentPrintHeader::Open(rpt, frame, noteBenchWindow(), noteBenchSession(), &rows);
        pages = static_cast<int>(rpt.pages().size());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

struct NoteBench {
    std::shared_ptr<db::Database> database = noteBenchDatabase(noteBenchLines());
    db::Connection connection{database};
    db::Connection shape;
    NoteBench()
    {
        if (!shape.TryOpen(db::ShapeConnectionString()))
            qFatal("the data-shape connection did not open");
    }
};

NoteBench& noteBench()
{
    static NoteBench b;
    return b;
}

// The bare selects of the same rows, every column read.
void bareRows(benchmark::State& state, std::initializer_list<const char*> selects)
{
    long long cells = 0;
    for (auto _ : state)
        for (const char* sql : selects)
            cells += benchsupport::BareRows(noteBench().database, db::Sql(sql));
    benchmark::DoNotOptimize(cells);
}

void BM_MaterialIssueNotePages(benchmark::State& state)
{
    layOut(state, printing::MaterialIssueNote::kDesign, printing::MaterialIssueNoteFrame(),
           db::Sql("Select * from stockflow where tranno = ? order by serial", {kNoteTranNo}), noteBench().connection);
}

void BM_BareMaterialIssueLines(benchmark::State& state)
{
    bareRows(state, {"SELECT * FROM StockFlow WHERE TranNo = 1 ORDER BY Serial"});
}

void BM_DebitNotePages(benchmark::State& state)
{
    layOut(state, printing::DebitNote2::kDesign, printing::JournalNoteFrame(),
           printing::JournalNoteRows({.keys = {kVoucherTranNo, QStringLiteral("Rupees")}},
                                     documents::LedgerSide::Credits),
           noteBench().shape);
}

void BM_BareDebitNoteLines(benchmark::State& state)
{
    bareRows(state, {"SELECT TranNo, DocNo, TranDate, PartyCode, Text1, Text2, Text3, [Desc], ('Rupees ' & WordsAmt), "
                     "TranType, iif(Cancel=0, '', 'CANCELLED'), Posted FROM Transactions WHERE TranNo = 2",
                     "SELECT Serial, AccCode, AccName, TranNo, [Desc], Debit, Credit FROM SubTransactions "
                     "WHERE TranNo = 2 AND Credit <> 0 ORDER BY Debit DESC, Credit DESC"});
}

} // namespace

BENCHMARK(BM_MaterialIssueNotePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMaterialIssueLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DebitNotePages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDebitNoteLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
