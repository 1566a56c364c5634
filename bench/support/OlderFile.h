#pragma once
// A generated busy year (BusyYear.h) written as an older file: the documents and lines as they
// are, but without the per-day totals of accounts, stock and item receipts (tables and
// triggers) and without the planner's statistics, as a file made before those existed. The
// start-up repair meets it at its full length.

#include <QString>

namespace benchsupport {

// Writes the year of that many ledger lines to path (replaced); false, with a message on
// stderr, when it cannot.
bool WriteOlderFile(int ledgerLines, const QString& path);

} // namespace benchsupport
