// Saving sale returns: 10,000 returns of five lines each (stock back in, the mirrored ledger
// lines, the receivable row against the returned invoice) through the return window's save
// path, against bare SQLite inserts of the same rows, one transaction per return
// (support/SaleSaving.h); in memory (argument 0) and on a database file in WAL mode (argument 1).
#include "support/SaleSaving.h"

namespace {

void BM_SaveSaleReturns(benchmark::State& state) { benchsupport::RunSaleSaves(state, sales::kSaleReturnType); }
void BM_BareSaleReturnInserts(benchmark::State& state)
{
    benchsupport::RunBareSaleInserts(state, sales::kSaleReturnType);
}

BENCHMARK(BM_SaveSaleReturns)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);
BENCHMARK(BM_BareSaleReturnInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);

} // namespace
