#pragma once
// The repair and upgrade of the database that the login window runs on its own connection at
// every start, after its lists are filled and before it is first shown:
//   - it deletes the accounts, account sub types, items and item sub categories whose parent
//     codes are empty (Null); a parent code that names a missing parent does not count;
//   - it adds the rights and document types an older file lacks, in eight groups, each
//     tested by its first row only (a file that has that row gets nothing of the group);
//   - it adds the year-end closing-stock document (type 51) that a company lacks in a year, as
//     a new file has it (an earlier version kept company 1's alone);
//   - on a file whose receivable or payable rows (`AgingDr`, `AgingCr`) lack the document type
//     of their open item (`DocType`, or its triggers), it adds them and names every stored row:
//     an invoice's, bill's, journal's or opening row its own type; a settlement row the type of
//     the earliest item of its number, date and party (a row that names no item keeps none);
//   - it replaces a password that an old file keeps as plain text by its hash;
//   - on a file that lacks the ledger's day totals (`AccDayTotals` or any of its triggers)
//     it makes them as the schema has them and fills the table from the ledger lines, one
//     range of days at a time; the same for the stock lines' day totals (`StockDayTotals`)
//     and the costing's per-day item receipts (`ItemReceiptDayTotals`);
//   - on a file that lacks any table or trigger of the costing's change counts, last runs and
//     stock values (`CostRuns`, see ItemCosting.h), or whose day totals it rebuilds, it makes
//     them anew as the schema has them, empty: the next cost run of each column costs and the
//     next stock value is worked out;
//   - it makes every index of the schema that the file lacks (an older file was made before
//     it), once the tables it indexes are there;
//   - after the repair (outside any transaction of the caller) it refreshes the planner's
//     statistics (OptimizeStatistics).
// It is the same at every start and does nothing on a file that is already repaired and
// upgraded. Everything runs in one transaction: a failure leaves the file as it was.

#include "app/Passwords.h"

#include "platform/db/Connection.h"
#include "platform/db/Status.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace app {

// What one run did.
struct RepairCounts {
    int accountsDeleted = 0;
    int subTypesDeleted = 0;
    int itemsDeleted = 0;
    int subCategoriesDeleted = 0;
    int rightsAdded = 0;
    int documentTypesAdded = 0;
    int passwordsHashed = 0;
    int closingStockDocumentsAdded = 0;
    bool openItemTypesAdded = false;
    bool dayTotalsRebuilt = false;
    bool stockDayTotalsRebuilt = false;
    bool receiptTotalsRebuilt = false;
    bool costRunsAdded = false;
    int indexesAdded = 0;
    int indexesDropped = 0;  // retired by a later schema
};

// How far a run is, told at each step: done of total steps (total is known from the first
// call and done rises to it) and what the step under way does ("Filling the stock day
// totals"). The steps: the lists, rights and passwords; each rebuilt block of day totals in
// ranges of days of about a hundredth of the documents each, and its rows put in; the indexes
// ("Building the indexes", said only when there is one to make or drop); the statistics.
using RepairProgress = std::function<void(int done, int total, const QString& step)>;

// Runs the repair and the upgrade on the connection; *counts (optional) receives what was
// done. A failure rolls everything back and is returned.
db::Status RepairAndUpgrade(db::Connection& connection, RepairCounts* counts = nullptr,
                            HashStrength strength = HashStrength::Interactive, const RepairProgress& progress = {});

// The part of the embedded schema that makes the day totals: the table and its triggers.
QString DayTotalsSchema();
// The same for the stock lines' day totals (`StockDayTotals`).
QString StockDayTotalsSchema();

// The same for the costing's per-day item receipts (`ItemReceiptDayTotals`).
QString ReceiptTotalsSchema();

// The same for the costing's change counts and last runs (`CostRuns`).
QString CostRunsSchema();
// The tables and triggers a part of the schema makes (the names after CREATE TABLE and
// CREATE TRIGGER), in their order.
QStringList SchemaObjectNames(const QString& schema);

// The planner's statistics measured again when the file has none yet or a table has grown
// past what they record (db::MeasureGrownTables, platform/db/Statistics.h). Skipped while the
// database is inside a transaction. The start-up repair runs it at its end, the imports of a
// year's balances after theirs, the main window when it closes the database.
db::Status OptimizeStatistics(db::Connection& connection);

// The login window's step: RepairAndUpgrade, whose failure the login passes over (the file
// then stays as it was and the user can still log in).
void StartupRepair(db::Connection& connection);

} // namespace app
