#pragma once
// The documents every financial year carries for each company, as values: an opening-balance
// document (type 11, dated on the year's first day, no lines) and a closing-stock document
// (type 51, dated on its last day, a debit line on 13001001 and a credit line on 50001006).
// The register of financial years makes them with the year; the statements' closing-stock
// rewrite makes a company's when it finds none.

#include "documents/WriteDocument.h"

#include <QDate>

#include <vector>

namespace documents {

inline constexpr long long kClosingInventoryAccount = 13001001;
inline constexpr long long kClosingStockContraAccount = 50001006;

// The header of a year's document dated `day`: every column of the insert convention but the
// stamps, in its order (`DocNo` 1, the description, posted, every amount 0).
HeaderColumns YearDocumentHeader(int tranType, const QDate& day, const char* description);

// The two lines of a closing-stock document worth `value`.
std::vector<LedgerLine> ClosingStockLines(double value = 0);

// A new closing-stock document dated `day` and worth `value`, for WriteDocument.
Document ClosingStockDocument(const QDate& day, double value = 0);

} // namespace documents
