// Saving sale returns: 10,000 returns of five lines each (stock back in, the mirrored ledger
// lines, the receivable row against the returned invoice) through the return window's save
// path, against bare SQLite inserts of the same rows, one transaction per return
// (support/SaleSaving.h); in memory (argument 0) and on a database file in WAL mode (argument 1).
#include "support/SaleSaving.h"

namespace {

void BM_SaveSaleReturns(benchmark::State& state) { benchsupport::RunSaleSaves(state, sales::kSaleReturnType); }

BENCHMARK(BM_SaveSaleReturns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);

} // namespace
