// Saving sales tax invoices: 10,000 invoices of five lines each through the invoice window's save
// path, beside bare SQLite inserts of the same rows at their fastest (support/SaleSaving.h); in
// memory (argument 0) and on a database file in WAL mode (argument 1).
#include "support/SaleSaving.h"

namespace {

void BM_SaveSaleInvoices(benchmark::State& state) { benchsupport::RunSaleSaves(state, sales::kSaleInvoiceType); }

BENCHMARK(BM_SaveSaleInvoices)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);

} // namespace
