#pragma once
// The fresh database a save benchmark writes to: a new file of the schema and its rows, in
// memory or on a file in WAL mode (in a temporary folder kept with it), made current, and the
// session of company 1, year 1 (with the year's dates), user 1, posting on.

#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace benchsupport {

struct BenchDatabase {
    std::unique_ptr<QTemporaryDir> folder;  // on a file: where it is
    std::shared_ptr<db::Database> database;
    documents::DocumentSession session;
};
BenchDatabase OpenBenchDatabase(bool onFile);

// The parties the documents post to, accounts of the chart (eight unless told): codes first to
// first + count - 1, named "<name> 0" onwards, under the main type and sub type given.
void AddBenchParties(const std::shared_ptr<db::Database>& database, long long first, const QString& name,
                     int level1, int level2, int count = 8);

// Lets go of the database, which is no longer current.
void CloseBenchDatabase(BenchDatabase& b);

// NewRecord's line recordset of a trade document: no stored line, padded with blank rows to
// the grid's 500.
db::Status OpenNewBenchLines(db::Recordset& lines, const std::shared_ptr<db::Database>& database);

// The rows typed into the first `rows` lines of document i, with the amounts the grid computes
// as they are typed (17% sales tax); the quantity goes into `quantityField` (StockOut, StockIn).
void TypeBenchLines(db::Recordset& lines, int i, int rows, const QString& quantityField);

// The `count` lines of a busy document as its grid holds them: item i two at 100.00 (200.00),
// sales tax 17 % (34.00) and a further tax of `furtherTax` at `furtherRate` %.
std::vector<documents::StockLine> BusyBenchLines(int count, double furtherRate = 0, double furtherTax = 0);

} // namespace benchsupport
