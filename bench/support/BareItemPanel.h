#pragma once
// The bare SQLite statements of the item panel beside a pick list, on a busy year (company 1,
// year 1): an item's stock in hand, and its latest lines on one document type (the first five by
// date and serial, and every line tied with the fifth), as the panel's two queries give them.
#include "support/Figures.h"

#include <sqlite3.h>

#include <string>

namespace benchsupport {

// Adds "balance", "history" (rows) and "historyGross" to `f`; `quantityColumn` is StockIn or
// StockOut, a name of this code, never typed.
void BareItemPanel(sqlite3* h, const std::string& code, int tranType, const char* quantityColumn, Figures& f);

} // namespace benchsupport
