// Saving receipts: 10,000 bank receipts, each settling one invoice with withholding and flood
// tax (a header, one settlement row and four ledger lines), through the posting writer, against
// bare SQLite inserts of the same rows in one transaction per voucher, each sample of ours beside
// one of bare SQLite (benchsupport::RunPostingBeside); in memory (argument 0) and on a database
// file in WAL mode (argument 1). A refused save stops the benchmark with its reason.
#include "support/BenchDatabase.h"
#include "support/PostingBench.h"
#include "vouchers/VoucherPosting.h"
#include "vouchers/VoucherRecords.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vouchers;

constexpr int kVouchers = 10000;

QString box(double amount) { return text::Format(amount, QStringLiteral("0.00; (0.00)")); }

struct Setup {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<db::Database> database;
    VoucherSession session;
};

Setup freshDatabase(bool onFile)
{
    benchsupport::BenchDatabase b = benchsupport::OpenBenchDatabase(onFile);
    // The accounts the receipts post to are accounts of the chart: the bank and the customers
    // (12001001, the cash customer, is a fixed account).
    benchsupport::AddBenchParties(b.database, 11001001, QStringLiteral("City Bank"), 110, 11001, 1);
    benchsupport::AddBenchParties(b.database, 12001002, QStringLiteral("Customer"), 120, 12001, 199);
    Setup s;
    s.folder = std::move(b.folder);
    s.database = std::move(b.database);
    static_cast<documents::DocumentSession&>(s.session) = b.session;
    return s;
}

VoucherEntry receipt(int i, const VoucherSession& session)
{
    VoucherEntry e;
    e.type = VoucherType::BankReceipt;
    e.RecOpt = VoucherKind::Party;
    e.DocNo = QString::number(i + 1);
    e.TrDate = session.FYStart.addDays(i % 360);
    e.PartyCode = QString::number(12001001 + i % 200);
    e.PartyAcc = QStringLiteral("Customer %1").arg(i % 200);
    e.BankCode = QStringLiteral("11001001");
    e.BankAcc = QStringLiteral("City Bank");
    e.ChqNo = QStringLiteral("CH-%1").arg(i);
    e.ChqDt = QStringLiteral("07-15-2023");
    e.Desc = QStringLiteral("Receipt");
    e.PostOpt = true;
    e.AmountWords = QStringLiteral("Ten Thousand");
    AllocationRow row;
    row.DocNo = 1000 + i;
    row.TranDate = session.FYStart;
    row.PartyCode = 12001001 + i % 200;
    row.TotPayment = 10000.0;
    row.WHTax = 500.0;
    row.FloodTax = 100.0;
    row.Payment = 9400.0;
    e.allocations.push_back(row);
    PadGrids(e);
    e.Amt = box(9400);
    e.Amt2Party = box(10000);
    e.WHTax = box(500);
    e.FloodTax = box(100);
    return e;
}

benchsupport::PostingRun receiptSaves(bool onFile, int count)
{
    Setup s = freshDatabase(onFile);
    std::vector<VoucherEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(receipt(i, s.session));
    benchsupport::PostingRun run;
    const benchsupport::Stopwatch clock;
    for (const VoucherEntry& e : entries) {
        run.failure = benchsupport::SaveRefusal(std::nullopt, [&] { return SaveVoucher(e, s.session, s.database); });
        if (!run.failure.empty())
            break;
    }
    run.seconds = clock.seconds();
    db::Database::SetCurrent(nullptr);
    return run;
}

void bindText(sqlite3_stmt* st, int i, const QString& t)
{
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The same rows (columns and values) with prepared statements and nothing else.
benchsupport::PostingRun bareReceiptInserts(bool onFile, int count)
{
    Setup s = freshDatabase(onFile);
    sqlite3* h = s.database->handle();
    // The rows of every voucher, computed before the clock runs.
    struct Rows {
        HeaderColumns header;
        AllocationRow settlement;
        std::vector<LedgerLine> lines;
    };
    std::vector<Rows> vouchers;
    vouchers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const VoucherEntry e = receipt(i, s.session);
        HeaderColumns header = ComputeHeader(e);
        // The stamps the writer adds.
        QDateTime now = QDateTime::currentDateTime();
        now = now.addMSecs(-now.time().msec());
        for (HeaderColumn c : HeaderColumns{{"FYID", 1}, {"CompanyID", 1}, {"UserAdded", 1}, {"TimeAdded", now},
                                            {"UserEdited", 1}, {"TimeEdited", now}})
            header.push_back(c);
        vouchers.push_back({header, ComputeSettlementRows(e, s.session).front(), ComputeLedgerLines(e)});
    }
    QString cols, marks;
    for (const HeaderColumn& c : vouchers.front().header) {
        cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(c.name) + "\"";
        marks += marks.isEmpty() ? "?" : ", ?";
    }
    const benchsupport::Stopwatch clock;

    sqlite3_stmt *header = nullptr, *aging = nullptr, *line = nullptr;
    sqlite3_prepare_v2(h, QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)").arg(cols, marks).toUtf8().constData(),
                       -1, &header, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO AgingDr (TranNo, DocNo, DocNo2, TranDate, TranDate2, PartyCode, TranType, TrAmount, "
                       "\"Return\", Payment, WHTax, FloodTax, TotPayment, FYID, CompanyID) "
                       "VALUES (?, ?, ?, ?, ?, ?, 38, 0, 0, ?, ?, ?, ?, ?, ?)",
                       -1, &aging, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &line, nullptr);
    std::string error;  // the first insert refused, which fails the benchmark
    for (const Rows& v : vouchers) {
        if (!error.empty())
            break;
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < v.header.size(); ++i) {
            const db::Value& val = v.header[i].value;
            const int at = static_cast<int>(i) + 1;
            if (val.isNull())
                sqlite3_bind_null(header, at);
            else if (val.isInt())
                sqlite3_bind_int64(header, at, val.asInt());
            else if (val.isDouble())
                sqlite3_bind_double(header, at, val.asDouble());
            else
                bindText(header, at, val.toString());
        }
        if (sqlite3_step(header) != SQLITE_DONE)
            error = sqlite3_errmsg(h);
        sqlite3_reset(header);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);

        const AllocationRow& r = v.settlement;
        sqlite3_bind_int64(aging, 1, tranNo);
        sqlite3_bind_int64(aging, 2, r.DocNo.toLongLong());
        sqlite3_bind_int64(aging, 3, r.DocNo2.toLongLong());
        bindText(aging, 4, r.TranDate.toString());
        bindText(aging, 5, r.TranDate2.toString());
        sqlite3_bind_int64(aging, 6, r.PartyCode.toLongLong());
        sqlite3_bind_double(aging, 7, r.Payment.toDouble());
        sqlite3_bind_double(aging, 8, r.WHTax.toDouble());
        sqlite3_bind_double(aging, 9, r.FloodTax.toDouble());
        sqlite3_bind_double(aging, 10, r.TotPayment.toDouble());
        sqlite3_bind_int64(aging, 11, 1);
        sqlite3_bind_int64(aging, 12, 1);
        if (sqlite3_step(aging) != SQLITE_DONE)
            error = sqlite3_errmsg(h);
        sqlite3_reset(aging);

        for (const LedgerLine& l : v.lines) {
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int64(line, 2, l.AccCode.toLongLong());
            bindText(line, 3, l.AccName.toString());
            bindText(line, 4, l.Desc.toString());
            if (l.Debit.isNull())
                sqlite3_bind_null(line, 5);
            else
                sqlite3_bind_double(line, 5, l.Debit.toDouble());
            if (l.Credit.isNull())
                sqlite3_bind_null(line, 6);
            else
                sqlite3_bind_double(line, 6, l.Credit.toDouble());
            if (sqlite3_step(line) != SQLITE_DONE)
                error = sqlite3_errmsg(h);
            sqlite3_reset(line);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(header);
    sqlite3_finalize(aging);
    sqlite3_finalize(line);
    benchsupport::PostingRun run{clock.seconds(), error};
    db::Database::SetCurrent(nullptr);
    return run;
}

void BM_SaveReceipts(benchmark::State& state)
{
    benchsupport::RunPostingBeside(state, kVouchers, receiptSaves, bareReceiptInserts);
}

BENCHMARK(BM_SaveReceipts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);

} // namespace
