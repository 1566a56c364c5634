#include "support/OlderFile.h"

#include "support/BusyYear.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace benchsupport {

namespace {

// The objects the per-day totals add to a file, then the statistics. A copy of the year in
// memory loses them, so that the year itself stays as the other benchmarks use it.
const char* const kDropNewer =
    "DROP TRIGGER IF EXISTS AccDayTotals_Zero; DROP TRIGGER IF EXISTS SubTransactions_DayTotals_Insert;"
    "DROP TRIGGER IF EXISTS SubTransactions_DayTotals_Delete; DROP TRIGGER IF EXISTS SubTransactions_DayTotals_Update;"
    "DROP TRIGGER IF EXISTS Transactions_DayTotals_Update; DROP TRIGGER IF EXISTS Transactions_DayTotals_Delete;"
    "DROP TABLE IF EXISTS AccDayTotals;"
    "DROP TRIGGER IF EXISTS StockDayTotals_Empty; DROP TRIGGER IF EXISTS StockFlow_DayTotals_Insert;"
    "DROP TRIGGER IF EXISTS StockFlow_DayTotals_Delete; DROP TRIGGER IF EXISTS StockFlow_DayTotals_Update;"
    "DROP TRIGGER IF EXISTS Transactions_StockDayTotals_Update; DROP TRIGGER IF EXISTS Transactions_StockDayTotals_Delete;"
    "DROP TABLE IF EXISTS StockDayTotals;"
    "DROP TRIGGER IF EXISTS ItemReceiptDayTotals_Empty; DROP TRIGGER IF EXISTS StockFlow_ReceiptTotals_Insert;"
    "DROP TRIGGER IF EXISTS StockFlow_ReceiptTotals_Delete; DROP TRIGGER IF EXISTS StockFlow_ReceiptTotals_Update;"
    "DROP TRIGGER IF EXISTS Transactions_ReceiptTotals_Update; DROP TRIGGER IF EXISTS Transactions_ReceiptTotals_Delete;"
    "DROP TABLE IF EXISTS ItemReceiptDayTotals;"
    "DROP TABLE IF EXISTS sqlite_stat1; DROP TABLE IF EXISTS sqlite_stat4;";

bool step(sqlite3* h, const char* what, int rc)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        return true;
    std::fprintf(stderr, "writing the older file (%s): %s\n", what, sqlite3_errmsg(h));
    return false;
}

} // namespace

bool WriteOlderFile(int ledgerLines, const QString& path)
{
    if (QFile::exists(path) && !QFile::remove(path)) {
        std::fprintf(stderr, "cannot replace %s\n", qPrintable(path));
        return false;
    }
    sqlite3* year = BusyYearOf(ledgerLines).database->handle();
    sqlite3* copy = nullptr;
    bool ok = step(copy, "open", sqlite3_open(":memory:", &copy));
    sqlite3_backup* backup = ok ? sqlite3_backup_init(copy, "main", year, "main") : nullptr;
    ok = ok && backup && step(copy, "copy", sqlite3_backup_step(backup, -1));
    sqlite3_backup_finish(backup);
    ok = ok && step(copy, "drop", sqlite3_exec(copy, kDropNewer, nullptr, nullptr, nullptr));
    sqlite3_stmt* into = nullptr;
    ok = ok && step(copy, "vacuum", sqlite3_prepare_v2(copy, "VACUUM INTO ?1", -1, &into, nullptr));
    if (ok) {
        const QByteArray target = path.toUtf8();
        sqlite3_bind_text(into, 1, target.constData(), -1, SQLITE_TRANSIENT);
        ok = step(copy, "vacuum", sqlite3_step(into));
    }
    sqlite3_finalize(into);
    sqlite3_close(copy);
    if (ok)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}

} // namespace benchsupport
