#pragma once
// Saving sales documents for the benchmarks: 10,000 documents of five lines each, saved as the
// sales window's save does (the line recordset of a new document padded to the grid's 500 rows,
// five rows typed in, the filled rows read back, the totals, the checks and the posting writer),
// and the bare SQLite inserts of the same header, stock lines, ledger lines and receivable row at
// their fastest (support/PostingBench.h), one transaction per document; in memory (argument 0)
// or on a database file in WAL mode (argument 1). The sales tax invoice (31) and the sale return
// (35) each run both.

#include "sales/SaleRules.h"

#include "support/PostingBench.h"

#include <benchmark/benchmark.h>

namespace benchsupport {

inline constexpr int kSaleBenchDocuments = 10000;
inline constexpr int kSaleBenchTypedLines = 5;

// The documents of the type saved through the rules, as the window saves them, each sample
// beside the same documents' rows as bare SQLite writes them at its fastest (the documents
// built before its timing): RunPostingBeside.
void RunSaleSaves(benchmark::State& state, int tranType);

} // namespace benchsupport
