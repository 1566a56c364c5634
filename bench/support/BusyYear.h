#pragma once
// A generated busy year for the benchmarks: 50,000 documents for every 500,000 ledger lines,
// each with ten ledger lines and four stock lines (so 200,000 stock lines), made on the real
// schema with bare inserts so that every per-day total is kept by its triggers as a save keeps
// it, then passed through the start-up repair as the login passes a file. Generating is not
// timed; a year is made once per size and kept.
//
// Documents: receipts (21, 22, 45, 42, a sale return 35) and issues (31, 32) spread over the
// year; one in 25 of another company, one in 20 not posted, one in 50 cancelled. Ledger lines:
// five debits and five credits over banks, customers, vendors, revenue and expenses, the
// busiest account (10001001) on one document in three. Stock lines: 1,000 items (the last 20
// services, one in 50 costed by hand) at three locations; the busiest item (ITM0007) on one
// document in five; one receipt line in 97 without a value. The sale and purchase documents'
// discount, taxes, additional tax and carriage are 0, as their windows save what is not typed.
//
// Both shapes then carry, after their documents (support/BusyYear.cpp, addTradeRows):
//   - one document in twenty naming one of 50 jobs (JobIDFrom);
//   - the open items as the sales, purchases and vouchers write them: each invoice (31, 32) not
//     cancelled its receivable row (AgingDr), each bill (21, 22) its payable row (AgingCr, the
//     vendor's invoice number its D1); one in three settled in full and one in three by half,
//     each by a bank receipt (38) or payment (28) of its own ten days later, posted, whose
//     settlement row names the item. These vouchers carry no ledger lines;
//   - sale orders (93) and purchase orders (92): one invoice (bill) in twenty of the first company
//     had an order of its party and lines five days before; of every four, the first supplied in
//     full and the second in part (named by the invoice's D1 or the bill's D2), two pending;
//   - twenty services (SRV-01..SRV-20) and a line of one on one sale invoice in 17 or so;
//   - serial numbers ("SN-<FlowId>") on one stock line in 50;
//   - for every 500 documents a material issue note (98: four of 100 materials out) and a
//     production voucher (99: two of 48 products in) on the same day, posted, without ledger
//     lines.
// The ledger lines stay as many as the year's size says.
#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QDate>

#include <memory>
#include <utility>

namespace benchsupport {

inline constexpr long long kBusiestAccount = 10001001;
inline constexpr const char* kBusiestItem = "ITM0007";
inline constexpr int kBusyItems = 1000;

struct BusyYear {
    std::shared_ptr<db::Database> database;
    QDate start;
    QDate end;
    // The account and the item with the most lines, which the ledgers are timed on.
    long long busiestAccount = kBusiestAccount;
    const char* busiestItem = kBusiestItem;
    // The first and last of three items in code order, which the bin cards' batch print is
    // timed on.
    std::pair<const char*, const char*> printedItems{"ITM0010", "ITM0012"};
};

// The year of that many ledger lines (made on first use; made current).
const BusyYear& BusyYearOf(int ledgerLines);

// A year of another shape, a trading business's: about 790 accounts (500 customers, 200
// vendors, 10 banks, 5 cash accounts, 60 expenses and the fixed ones) and 2,000 items in 10
// groups; documents entered in date order (one in 100 dated a week back), in a cycle of 50:
// 24 sales tax invoices, 2 simple invoices and a sale return, 9 purchases with tax, a simple
// purchase and a purchase return, 6 bank receipts, 4 bank payments and 2 journals. Each has ten
// ledger lines in five balanced pairs; every invoice and the return post one line to sales tax
// payable (22001002), the busiest account: 27,000 lines at 500,000 and 270,000 at 5,000,000.
// The trade documents carry four stock lines each, the busiest item (GRP03-0042) on one in
// eight; one document in 50 is of another company, one in 40 not posted, one in 100 cancelled.
// Their further tax and additional tax are 0, as the windows save what is not typed. Made once per size, through the start-up repair, and made current.
inline constexpr long long kTradingBusiestAccount = 22001002;
inline constexpr const char* kTradingBusiestItem = "GRP03-0042";
inline constexpr std::pair<const char*, const char*> kTradingPrintedItems{"GRP01-0001", "GRP01-0003"};
const BusyYear& TradingYearOf(int ledgerLines);

// A year of a wide catalogue, a grocery wholesaler's: the trading year's documents and ledger
// lines (the same five pairs a document, its busiest account sales tax payable) over a smaller
// chart (198 customers, 60 vendors, 10 banks, 5 cash accounts, 40 expenses) and 2,000 items of
// 8 categories of 5 sub categories each, coded as "FOOD010001" (category, sub category,
// number). Documents in a cycle of 125: 68 sales (60 sales tax invoices, 5 simple invoices and
// 3 sale returns), 20 purchases (14 with tax, 4 simple and 2 returns), 18 bank receipts, 12
// bank payments and 7 journals; a sale holds 4, 5 or 7 stock lines (about 5.3), a purchase 6, 7
// or 8, each line the catalogue's item seven after the one before, so that every item has
// about 100 lines, 73 of them on sales (145,000 sale lines of 27,200 sale documents at
// 500,000 ledger lines, ten times as many at 5,000,000); the busiest item (FOOD010007) takes
// the first line of one trade document in 16 besides. Its planner's statistics are those a
// file the program made has once its year is filled: measured on the new file, then the
// documents, then the start-up repair, which measures the grown file again; made current, once
// per size.
inline constexpr const char* kCatalogueBusiestItem = "FOOD010007";
inline constexpr std::pair<const char*, const char*> kCataloguePrintedItems{"BAKE010001", "BAKE010003"};
const BusyYear& CatalogueYearOf(int ledgerLines);

// The planner's statistics of a new file (the schema and its rows, measured as the login
// measures a file the program has just made) in place of the file's own, and read again by
// this handle (a handle opened later reads them as it opens): a kept year has them put back
// before the start-up repair, which then measures it as the login measures a file that has
// grown since it was new.
void KeepNewFileStatistics(db::Database& database);

// The busy year, which carries its receivable rows (above).
const BusyYear& ReceivableYearOf(int ledgerLines);

// Runs a Jet query as SQLite runs its translation, reading every column of every row; a
// checksum of the cells' types. `rows`, when given, receives the number of rows.
long long BareRows(const std::shared_ptr<db::Database>& database, const db::Sql& query, int* rows = nullptr);

} // namespace benchsupport
