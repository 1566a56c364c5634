// Saving journal vouchers: 2,000 general journal vouchers of 10 lines each, each typed into the
// journal window's 1000-row line set (10 typed rows, 990 blank ones) and saved as the window's
// save does (the filled rows read back, the checks, the rows of the save, the posting writer),
// beside bare SQLite inserts of the same header, lines and aging rows at their fastest (prepared
// statements, one transaction per voucher), each sample of ours beside one of bare SQLite
// (benchsupport::RunPostingBeside); in memory (argument 0) and on a database file in WAL mode
// (argument 1).
#include "vouchers/JournalRules.h"

#include "support/BenchDatabase.h"
#include "support/PostingBench.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataGrid.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace vouchers;

constexpr int kJournalVouchers = 2000;
constexpr int kJournalTypedLines = 10;

benchsupport::BenchDatabase journalDatabase(bool onFile)
{
    benchsupport::BenchDatabase s = benchsupport::OpenBenchDatabase(onFile);
    // The fifty accounts the lines post to are accounts of the chart (the first two are fixed).
    for (long long first = 60001003; first < 60001051; first += 8)
        benchsupport::AddBenchParties(s.database, first, QStringLiteral("Account"), 600, 60001);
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

// ValidateAndSave's reading of the window: the header, the filled rows and the totals.
JournalEntry journalEntry(const db::Recordset& lines, int i, const VoucherSession& session)
{
    JournalEntry e = journalHeader(i, session);
    e.lines = ReadJournalLines(lines);
    const JournalTotals t = ComputeJournalTotals(e.lines);
    e.DTot = t.DTot;
    e.CTot = t.CTot;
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

benchsupport::PostingRun journalSaves(bool onFile, int count)
{
    benchsupport::BenchDatabase s = journalDatabase(onFile);
    benchsupport::PostingRun run;
    const benchsupport::Stopwatch clock;
    for (int i = 0; i < count && run.failure.empty(); ++i) {
        // NewRecord's line set, the typed rows, then ValidateAndSave's reading and save.
        db::Recordset lines;
        if (!openLineSet(lines, s.database)) {
            run.failure = "the line set did not open";
            break;
        }
        fillLineSet(lines, i);
        const JournalEntry e = journalEntry(lines, i, s.session);
        const std::optional<documents::Refusal> refused = ValidateJournal(e, s.session, s.database);
        run.failure = benchsupport::SaveRefusal(refused, [&] { return SaveJournal(e, s.session, s.database); });
    }
    run.seconds = clock.seconds();
    benchsupport::CloseBenchDatabase(s);
    return run;
}

// The same header, lines and aging rows as bare SQLite writes them at its fastest
// (benchsupport::InsertBareDocuments); the vouchers are built before the timing.
benchsupport::PostingRun bareJournalInserts(bool onFile, int count)
{
    benchsupport::BenchDatabase s = journalDatabase(onFile);
    db::Recordset lines;
    (void)openLineSet(lines, s.database);
    const std::vector<documents::Document> built = benchsupport::BuildDocuments(count, [&](int i) {
        fillLineSet(lines, i);
        return JournalDocument(journalEntry(lines, i, s.session), s.session);
    });
    lines.Close();
    const benchsupport::PostingRun run = benchsupport::TimedBareInserts(s.database->handle(), built);
    benchsupport::CloseBenchDatabase(s);
    return run;
}

void BM_SaveJournalVouchers(benchmark::State& state)
{
    benchsupport::RunPostingBeside(state, kJournalVouchers, journalSaves, bareJournalInserts);
}

BENCHMARK(BM_SaveJournalVouchers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);

} // namespace
