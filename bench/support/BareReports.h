#pragma once
// The fastest bare SQLite statements for the report figures of a busy year (BusyYear.h), to
// compare with a run's (support/Figures.h). bench_scale puts them beside the functions the
// windows call, bench_windows beside the windows from the click; both read the same periods, so
// their figures compare.
//
//   Bare b(h, "SELECT total(Debit) FROM AccDayTotals WHERE TranDate <= ?1");
//   b.text(1, LastDay(y)).row();
//   const double debits = b.column(0);
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/StockBalances.h"

#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace benchsupport {

// One prepared statement on the year's handle; a failure stops the benchmark.
struct Bare {
    sqlite3* h;
    sqlite3_stmt* st = nullptr;
    Bare(sqlite3* handle, const std::string& sql) : h(handle)
    {
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("bare: %s in %s", sqlite3_errmsg(h), sql.c_str());
    }
    ~Bare() { sqlite3_finalize(st); }
    Bare& text(int i, const QDate& d)
    {
        const QByteArray iso = d.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, i, iso.constData(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Bare& text(int i, const char* t)
    {
        sqlite3_bind_text(st, i, t, -1, SQLITE_TRANSIENT);
        return *this;
    }
    Bare& number(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("bare: %s", sqlite3_errmsg(h));
        if (rc == SQLITE_ROW && everyCell)
            readCells();
        return rc == SQLITE_ROW;
    }
    double column(int c) { return sqlite3_column_double(st, c); }

    // While set, each row() reads every cell of the row as a view takes it (its type, then its
    // value, a text's bytes as stored), so that a bare list is timed for handing over its rows, not only
    // for the columns its figures sum.
    static inline bool everyCell = false;
    static inline double cells = 0;  // what the cells read add up to (kept from the optimiser)

private:
    void readCells()
    {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: cells += static_cast<double>(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: cells += sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:  // its bytes as stored, not copied to end them with a NUL
                (void)sqlite3_column_blob(st, c);
                cells += sqlite3_column_bytes(st, c);
                break;
            default: break;
            }
        }
    }
};

bool HasTable(sqlite3* h, const char* name);

// The periods: the trial balance and the statements from a quarter in to a fortnight before
// the end; the stock balances over October to March.
QDate FirstDay(const BusyYear& y);
QDate LastDay(const BusyYear& y);
reports::StockBalanceFilter BalanceFilter(const BusyYear& y);

// The weighted costs of the receipts dated from..to written into the cost column (from the
// per-day receipt totals when the file keeps them, else from the lines).
void BareCosting(sqlite3* h, const char* column, const QDate& from, const QDate& to);
// The stock value from the per-day stock totals: dated up to the day (op "<=") or before it
// ("<"), at the cost column.
double BareStockValue(sqlite3* h, const char* column, const char* op, const QDate& day);
// The year's closing-stock document dated on the day with the value.
void BareRewriteClosingStock(sqlite3* h, const QDate& day, double value);
// The stock value up to the day written into the closing-stock document; the value.
double BareClosingStock(sqlite3* h, const QDate& day);
// Per main type: credits less debits of the day totals within the dates.
std::map<int, double> BareTypeSums(sqlite3* h, const QDate& from, const QDate& to);
// The balance sheet on the day: costs, closing stock, TempBS (TypeID -> Balance, the profit
// under its id).
std::map<int, double> BareBalanceSheet(sqlite3* h, const QDate& day);
// The income statement of the period: costs and opening costs, the closing-stock document
// with the change of the stock value; that value.
double BareIncomeStatement(const BusyYear& y);
// The stock balances of BalanceFilter after its costing: "<item>.op", ".cl" and ".value".
std::map<std::string, double> BareStockBalances(const BusyYear& y);
// The busiest item's sale lines of the year: "lines", "quantity", "incl_tax". Here and in
// bench_windows the statements that start from one item's or account's lines say so with a
// CROSS JOIN: on sampled statistics SQLite would walk the whole year's documents instead.
std::map<std::string, double> BareSaleAnalysis(sqlite3* h, const char* item = kBusiestItem);

// ---- The checks -------------------------------------------------------------------------------

// Each item's cost in the column.
std::map<std::string, double> CostsOf(sqlite3* h, const char* column);
// Both cost columns set to -1, so that a run that writes no cost shows.
void ResetCosts(sqlite3* h);
double CostsChecksum(const std::map<std::string, double>& costs);
// A list's figures by its key field: "<key>.<name>" for each (name, field) of each row.
std::map<std::string, double> KeyedFigures(const db::Recordset& rows, const char* key,
                                           std::initializer_list<std::pair<const char*, const char*>> fields);
// The stock balances' lines as BareStockBalances gives them.
std::map<std::string, double> StockBalanceFigures(const db::Recordset& lines);

} // namespace benchsupport
