#pragma once
// The bare SQL a document save is measured against: the rows of posting-writer documents
// (documents::Document: header, ledger lines, child rows) inserted with prepared statements,
// one transaction a document, nothing else (no recordset, no checks, no serial look-up).

#include "documents/WriteDocument.h"

#include <QDateTime>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

namespace benchsupport {

// Adds the stamps the writer adds to a header: company 1, year 1, user 1, added and edited at
// `now`.
void AddWriterStamps(documents::Document& doc, const QDateTime& now);
// Inserts the documents on the handle, each in its own transaction: its header, then its
// ledger lines and child rows under the header's new TranNo. Every document has the columns
// of the first. False, with the state told why, at the first step that fails.
bool InsertDocumentsBare(sqlite3* handle, const std::vector<documents::Document>& docs, benchmark::State& state);

} // namespace benchsupport
