// F4 in a receipt's allocation grid on a busy year (support/BusyYear.h: 500,000 ledger lines,
// with its receivable rows): the open-item query of the pending invoices dialog for the busiest
// customer, opened as the dialog opens it and totalled as it totals it, beside the fastest
// bare SQLite statement for the same rows and sums on the same data (before the timing both are
// run once and their figures compared, to the cent) and beside the dialog's own query run bare.
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "vouchers/PendingItems.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>

namespace {

using benchsupport::Bare;
using benchsupport::BusyYear;
using benchsupport::Figures;

constexpr int kLedgerLines = 500000;

// The customer with the most invoices of the year.
long long busiestCustomer(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT PartyCode FROM AgingDr WHERE TranType IN (31, 32) AND FYID = 1 AND CompanyID = 1 GROUP BY "
           "PartyCode ORDER BY count(*) DESC LIMIT 1");
    b.row();
    return static_cast<long long>(b.column(0));
}

Figures pending(const BusyYear& y, long long party)
{
    db::Recordset rows;
    if (!rows.TryOpen(vouchers::OpenItemsSql(vouchers::OpenItemSide::Receivable, party, 1, 1), y.database,
                      db::adOpenStatic, db::adLockReadOnly))
        qFatal("open items");
    const vouchers::PendingTotals t = vouchers::ComputePendingTotals(rows);
    return {{"rows", rows.RecordCount()},
            {"invoices", t.sums[0].toDouble()},
            {"credited", t.sums[8].toDouble()},
            {"balance", t.sums[9].toDouble()}};
}

Figures barePending(const BusyYear& y, long long party)
{
    // The party's open items only: its rows of the year, grouped first, then joined back to its
    // invoice rows by the party's index, in that order (CROSS JOIN).
    Bare b(y.database->handle(),
           "SELECT a.TranNo, a.DocNo, a.TranDate, a.PartyCode, g.TrAmounts, g.TrAmountsExTax, g.Returns, g.Payments, "
           "g.WHTaxs, g.FloodTaxs, g.GSTaxs, g.AdvAdjs, g.Discounts, g.TotPayments, g.BalAmt FROM (SELECT a.DocNo, "
           "a.TranDate, total(a.TrAmount) AS TrAmounts, min(a.TrAmountExTax) AS TrAmountsExTax, total(a.Return) AS "
           "Returns, total(a.Payment) AS Payments, total(a.WHTax) AS WHTaxs, total(a.FloodTax) AS FloodTaxs, "
           "total(a.STax) AS GSTaxs, total(a.AdvAdj) AS AdvAdjs, total(a.Discount) AS Discounts, total(a.TotPayment) "
           "AS TotPayments, round(total(a.TrAmount) - total(a.TotPayment), 4) AS BalAmt FROM AgingDr a CROSS JOIN "
           "Transactions t ON t.TranNo = a.TranNo WHERE a.PartyCode = ?1 AND a.FYID = 1 AND a.CompanyID = 1 AND "
           "t.Posted <> 0 AND t.Cancel = 0 GROUP BY a.DocNo, a.TranDate) AS g CROSS JOIN AgingDr a ON a.PartyCode = "
           "?1 AND a.DocNo = g.DocNo AND a.TranDate = g.TranDate CROSS JOIN Transactions t ON t.TranNo = a.TranNo "
           "WHERE g.BalAmt > 0 AND a.TranType IN (11, 31, 32, 41) AND a.FYID = 1 AND a.CompanyID = 1 AND t.Posted <> 0 "
           "AND t.Cancel = 0 ORDER BY a.TranDate, a.DocNo");
    b.number(1, static_cast<double>(party));
    double count = 0;
    std::array<double, 3> sums{};
    long long cells = 0;
    while (b.row()) {
        ++count;
        for (int c = 0; c < sqlite3_column_count(b.st); ++c)
            cells += sqlite3_column_type(b.st, c);
        sums[0] += b.column(4);
        sums[1] += b.column(13);
        sums[2] += b.column(14);
    }
    benchmark::DoNotOptimize(cells);
    return {{"rows", count},
            {"invoices", db::money::Round(sums[0])},
            {"credited", db::money::Round(sums[1])},
            {"balance", db::money::Round(sums[2])}};
}

void BM_PendingInvoices(benchmark::State& state)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    const long long party = busiestCustomer(y);
    benchsupport::RunChecked(
        state, "PendingInvoices", [&] { return pending(y, party); }, [&] { return barePending(y, party); });
}

void BM_PendingInvoicesBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    const long long party = busiestCustomer(y);
    for (auto _ : state)
        benchmark::DoNotOptimize(barePending(y, party).size());
}

// The dialog's own query as SQLite runs its translation, every cell read, no sums.
void BM_PendingInvoicesSameQueryBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    const long long party = busiestCustomer(y);
    const db::Sql query = vouchers::OpenItemsSql(vouchers::OpenItemSide::Receivable, party, 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::BareRows(y.database, query));
}

BENCHMARK(BM_PendingInvoices)->Unit(benchmark::kMillisecond)->Arg(kLedgerLines);
BENCHMARK(BM_PendingInvoicesBare)->Unit(benchmark::kMillisecond)->Arg(kLedgerLines);
BENCHMARK(BM_PendingInvoicesSameQueryBare)->Unit(benchmark::kMillisecond)->Arg(kLedgerLines);

} // namespace
