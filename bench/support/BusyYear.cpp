#include "support/BusyYear.h"

#include "app/StartupRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace benchsupport {

namespace {

constexpr int kLedgerLinesPerDocument = 10;
constexpr int kStockLinesPerDocument = 4;
constexpr std::array<int, 10> kDocumentTypes{21, 31, 22, 32, 45, 31, 42, 32, 35, 31};

int busyAccount(int kind, int n)
{
    switch (kind) {
    case 0: return 11001001 + n % 10;
    case 1: return 12001002 + n % 400;
    case 2: return 21001002 + n % 150;
    case 3: return 40002001 + n % 20;
    default: return 60001003 + n % 20;
    }
}

void mustStep(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    sqlite3_reset(st);
}

// One amount bound at `at` (the debit, the quantity in) or at the place after it (the credit,
// the quantity out), the other place Null.
void bindOneSide(sqlite3_stmt* st, int at, bool first, double amount)
{
    sqlite3_bind_double(st, first ? at : at + 1, amount);
    sqlite3_bind_null(st, first ? at + 1 : at);
}

// The amounts of a document's header that its window saves as 0 when nothing is typed in them
// (TradeHeader's discount, taxes, additional tax and carriage), bound at `at` onwards in
// `columns`' order: 0 on a sale or purchase document, Null on any other.
bool tradeDocument(int type) { return type == 31 || type == 32 || type == 35 || type == 21 || type == 22 || type == 25; }

void bindTradeZeros(sqlite3_stmt* st, int at, int columns, int type)
{
    for (int c = 0; c < columns; ++c)
        if (tradeDocument(type))
            sqlite3_bind_double(st, at + c, 0);
        else
            sqlite3_bind_null(st, at + c);
}

// One document in twenty names one of the 50 jobs (JobIDFrom); the others none.
void bindJob(sqlite3_stmt* st, int at, int d)
{
    if (d % 20 == 9)
        sqlite3_bind_int(st, at, 1 + (d / 20) % 50);
    else
        sqlite3_bind_null(st, at);
}

sqlite3_stmt* prepare(sqlite3* h, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    return st;
}

void addAccounts(sqlite3* h)
{
    sqlite3_stmt* acc =
        prepare(h, "INSERT OR IGNORE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)");
    const std::array<std::pair<int, int>, 5> kinds{{{10, 110}, {400, 120}, {150, 210}, {20, 400}, {20, 600}}};
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n < kinds[static_cast<size_t>(k)].first; ++n) {
            const int code = busyAccount(k, n);
            const QByteArray name = QStringLiteral("Account %1").arg(code).toUtf8();
            sqlite3_bind_int(acc, 1, code);
            sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(acc, 3, kinds[static_cast<size_t>(k)].second);
            sqlite3_bind_int(acc, 4, code / 1000);
            mustStep(h, acc);
        }
    sqlite3_finalize(acc);
}

std::string itemCode(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "ITM%04d", i);
    return code;
}

void addItems(sqlite3* h)
{
    sqlite3_exec(h,
                 "INSERT OR IGNORE INTO StockLevel1 (CatID, CatName) VALUES ('C1', 'Goods');"
                 "INSERT OR IGNORE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('C1-01', 'All', 'C1'), "
                 "('SV-01', 'Services', 'Service');"
                 "INSERT OR IGNORE INTO StockLocation (LocationID, LocationName) VALUES (1, 'Store'), (2, 'Shop'), "
                 "(3, 'Yard');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* item = prepare(h, "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, BrandID, Unit, "
                                    "ValuationType, ValuationCost1, ValuationCost2, ReorderLevel, Status) VALUES "
                                    "(?, ?, ?, ?, 1, 'Pcs', ?, 1, 1, ?, 0)");
    for (int i = 0; i < kBusyItems; ++i) {
        const std::string code = itemCode(i);
        const bool service = i >= kBusyItems - 20;
        sqlite3_bind_text(item, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, ("Item " + code).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 3, service ? "Service" : "C1", -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 4, service ? "SV-01" : "C1-01", -1, SQLITE_STATIC);
        sqlite3_bind_int(item, 5, i % 50 == 13 ? 0 : 1);
        sqlite3_bind_double(item, 6, i % 7 == 0 ? 1e9 : 0);
        mustStep(h, item);
    }
    sqlite3_finalize(item);
}

// The three inserts a year is written with, in one transaction; finish() commits it and
// passes the year through the start-up repair.
struct YearInserts {
    sqlite3* h;
    sqlite3_stmt* doc;
    sqlite3_stmt* line;
    sqlite3_stmt* stock;
    YearInserts(sqlite3* handle, const char* docSql, const char* lineSql, const char* stockSql)
        : h(handle), doc(prepare(h, docSql)), line(prepare(h, lineSql)), stock(prepare(h, stockSql))
    {
    }
    // The receivable and payable rows, the orders, jobs and production documents
    // (addTradeRows), committed, then the start-up repair.
    void finish(const BusyYear& y, int lines, const std::function<std::string(int)>& item, int items);
};

void repair(const BusyYear& y, int lines);

// Runs each statement with the texts bound as ?1, ?2 ...
void runAll(sqlite3* h, std::initializer_list<const char*> statements, std::initializer_list<std::string> texts = {})
{
    for (const char* sql : statements) {
        sqlite3_stmt* st = prepare(h, sql);
        int n = 0;
        for (const std::string& t : texts)
            if (++n <= sqlite3_bind_parameter_count(st))
                sqlite3_bind_text(st, n, t.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE)
            qFatal("the trade rows of the busy year: %s in %s", sqlite3_errmsg(h), sql);
        sqlite3_finalize(st);
    }
}

// The open items of the invoices (AgingDr) or the bills (AgingCr) with their settlements, as a
// sale, a purchase and a receipt or payment voucher write them: each invoice (bill) not
// cancelled its own row; one in three is settled in full and one in three by half, each by a
// bank receipt (payment) of its own dated ten days later (at most on the last day), posted, whose
// settlement row names the invoice. The vouchers are new documents without ledger lines, so
// that the year's ledger lines stay as many as it says.
void addOpenItems(sqlite3* h, bool payable, const std::string& end)
{
    const std::string table = payable ? "AgingCr" : "AgingDr";
    const std::string types = payable ? "21, 22" : "31, 32";
    const std::string voucher = payable ? "28" : "38";
    const std::string vendorNo = payable ? "VendorInvNo, " : "";
    const std::string reference = payable ? "D1, " : "";
    const std::string columns = "(TranNo, DocNo, DocNo2, " + vendorNo +
                                "TranDate, TranDate2, PartyCode, TranType, TrAmount, TrAmountExTax, \"Return\", Payment, "
                                "WHTaxRt, WHTax, FloodTaxRt, FloodTax, STRt, STax, Discount, AdvAdj, TotPayment, FYID, "
                                "CompanyID, DocType)";
    const std::string items = "CREATE TEMP TABLE items AS SELECT TranNo, DocNo, TranDate, PartyCode2 AS Party, TranType, "
                              "TrAmount, ifnull(Tax1, 0) AS Tax, D1, CompanyID, row_number() OVER (ORDER BY TranNo) AS n "
                              "FROM Transactions WHERE TranType IN (" + types + ") AND FYID = 1 AND Cancel = 0";
    const std::string own = "INSERT INTO " + table + " " + columns + " SELECT TranNo, DocNo, DocNo, " + reference +
                            "TranDate, TranDate, Party, TranType, TrAmount, iif(TranType IN (21, 31), Tax, 0), 0, 0, 0, "
                            "0, 0, 0, 0, 0, 0, 0, 0, 1, CompanyID, TranType FROM items";
    // Each voucher's number and its document number (TranNo) given here, after the last ones.
    const std::string settled =
        "CREATE TEMP TABLE settled AS SELECT i.*, (SELECT ifnull(max(DocNo), 0) FROM Transactions WHERE TranType = " +
        voucher + ") + row_number() OVER (ORDER BY i.TranNo) AS VoucherNo, (SELECT max(TranNo) FROM Transactions) + "
        "row_number() OVER (ORDER BY i.TranNo) AS VoucherTranNo, min(date(i.TranDate, '+10 days'), ?1) AS VoucherDate, "
        "iif(i.n % 3 = 0, i.TrAmount, round(i.TrAmount / 2, 2)) AS Paid FROM items i WHERE i.n % 3 <> 2";
    const std::string vouchers =
        "INSERT INTO Transactions (TranNo, DocNo, DocNo2, TranDate, Nature, TranType, D1, PartyCode, Text1, Received, "
        "Carriage, Tax1, Tax2, AdditionalTax, Discount, TrAmount, FYID, CompanyID, Posted, Cancel, InvLedger) SELECT "
        "VoucherTranNo, VoucherNo, VoucherNo, VoucherDate, 'Cheque', " + voucher +
        ", 'CHQ-' || VoucherNo, Party, 'Party', Paid, 0, 0, 0, 0, 0, Paid, 1, CompanyID, 1, 0, 0 FROM settled ORDER BY "
        "VoucherTranNo";
    const std::string rows = "INSERT INTO " + table + " " + columns + " SELECT VoucherTranNo, DocNo, VoucherNo, " +
                             (payable ? "D1, " : "") + "TranDate, VoucherDate, Party, " + voucher +
                             ", 0, 0, 0, Paid, 0, 0, 0, 0, 0, 0, 0, 0, Paid, 1, CompanyID, TranType FROM settled ORDER BY "
                             "VoucherTranNo";
    runAll(h, {items.c_str(), own.c_str(), settled.c_str(), vouchers.c_str(), rows.c_str(), "DROP TABLE settled",
               "DROP TABLE items"},
           {end});
}

// The orders of one side: one invoice (bill) in twenty of the first company, posted and not
// cancelled, had an order of the same party and lines dated five days before it (at the
// earliest on the first day). Of every four such orders the invoice supplied the first in full
// and the second in part (its quantities two short of the order's): it names them (a sale order
// by its D1 in the invoice's D1, a purchase order by its number in the bill's D2); the other two
// are still pending. Orders move no stock (InvLedger).
void addOrders(sqlite3* h, bool purchase, const std::string& start)
{
    const std::string types = purchase ? "21, 22" : "31, 32";
    const std::string order = purchase ? "92" : "93";
    const std::string quantity = purchase ? "StockIn" : "StockOut";
    const std::string source =
        "CREATE TEMP TABLE orders AS SELECT TranNo AS Supply, TranDate, PartyCode2 AS Party, Text1, k, (SELECT "
        "max(TranNo) FROM Transactions) + k AS OrderTranNo, '" +
        std::string(purchase ? "PO-" : "SO-") + "' || k AS Ref FROM (SELECT TranNo, TranDate, PartyCode2, Text1, row_number() OVER (ORDER BY TranNo) AS n, "
        "row_number() OVER (ORDER BY TranNo) / 20 AS k FROM Transactions WHERE TranType IN (" + types +
        ") AND FYID = 1 AND CompanyID = 1 AND Posted = 1 AND Cancel = 0) WHERE n % 20 = 0";
    const std::string headers =
        "INSERT INTO Transactions (TranNo, DocNo, DocNo2, TranDate, TranType, D1, PartyCode2, Text1, TrAmount, FYID, "
        "CompanyID, Posted, Cancel, InvLedger) SELECT OrderTranNo, k, k, max(date(TranDate, '-5 days'), ?1), " + order +
        ", Ref, Party, Text1, 0, 1, 1, 1, 0, 1 FROM orders ORDER BY k";
    const std::string lines =
        "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, " + quantity +
        ", Unit, Rate, GrossAmt, ItemValue, TotalInclTax, LocationID) SELECT o.OrderTranNo, s.Serial, s.ItemCode, "
        "s.ItemName, s." + quantity + " + iif(o.k % 4 = 1, 2, 0), s.Unit, s.Rate, s.GrossAmt, s.ItemValue, "
        "s.TotalInclTax, s.LocationID FROM orders o CROSS JOIN StockFlow s ON s.TranNo = o.Supply ORDER BY "
        "o.OrderTranNo, s.Serial";
    const std::string supplied =
        std::string("UPDATE Transactions SET ") + (purchase ? "D2 = (SELECT o.k || '' " : "D1 = (SELECT o.Ref ") +
        "FROM orders o WHERE o.Supply = Transactions.TranNo) WHERE TranNo IN (SELECT Supply FROM orders WHERE k % 4 IN "
        "(0, 1))";
    runAll(h, {source.c_str(), "CREATE INDEX temp.orders_Supply ON orders (Supply)", headers.c_str(), lines.c_str(),
               supplied.c_str(), "DROP TABLE orders"},
           {start});
}

// The rows the reports of receivables, payables, orders, jobs, services and production read,
// written after the year's documents (see BusyYear.h).
void addTradeRows(sqlite3* h, const BusyYear& y, int documents, const std::function<std::string(int)>& item,
                  int items)
{
    const std::string start = y.start.toString(Qt::ISODate).toStdString();
    const std::string end = y.end.toString(Qt::ISODate).toStdString();
    addOpenItems(h, false, end);
    addOpenItems(h, true, end);
    addOrders(h, false, start);
    addOrders(h, true, start);
    // The 50 jobs, each of a customer and incharge of no one.
    runAll(h, {"WITH RECURSIVE n(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM n WHERE j < 50) INSERT INTO Jobs (JobNo, "
               "JobDate, JobDesc, CustomerCode, CustomerName, EstimatedCost, ValueofWork, Status) SELECT j, ?1, 'Job ' || "
               "j, 12001002 + j, 'Customer ' || j, 1000 * j, 1500 * j, j % 3 = 0 FROM n"},
           {start});
    // Twenty services, and a line of one (a fifth line) on the sale invoices whose number is 3 more
    // than a multiple of 17.
    runAll(h, {"INSERT OR IGNORE INTO StockLevel1 (CatID, CatName) VALUES ('Service', 'Services')",
               "INSERT OR IGNORE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('Service01', 'General "
               "Services', 'Service')",
               "WITH RECURSIVE n(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM n WHERE j < 20) INSERT INTO StockLevel3 "
               "(ItemCode, ItemName, CatID, SubCatID, BrandID, Unit, ValuationType, ValuationCost1, ValuationCost2, "
               "ReorderLevel, Status) SELECT printf('SRV-%02d', j), 'Service ' || j, 'Service', 'Service01', 1, 'Job', 1, "
               "1, 1, 0, 0 FROM n",
               "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockOut, Unit, Rate, GrossAmt, ItemValue, "
               "TotalInclTax, LocationID) SELECT TranNo, 5, printf('SRV-%02d', 1 + TranNo % 20), 'Service ' || (1 + "
               "TranNo % 20), 1, 'Job', 250 + TranNo % 7 * 50, 250 + TranNo % 7 * 50, 250 + TranNo % 7 * 50, 250 + "
               "TranNo % 7 * 50, 1 FROM Transactions WHERE TranType IN (31, 32) AND TranNo % 17 = 3 ORDER BY TranNo"});
    // Serial numbers on one stock line in 50 ("SN-<line>"), which the serial search finds.
    runAll(h, {"UPDATE StockFlow SET ProductSerials = 'SN-' || FlowId WHERE FlowId % 50 = 7"});
    // Production: for every 500 documents a material issue note (98) of four materials out and a
    // production voucher (99) of two of 48 products in, on the same day, posted.
    sqlite3_stmt* doc = prepare(h, "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, D1, Text1, TrAmount, "
                                   "FYID, CompanyID, Posted, Cancel, InvLedger) VALUES (?, ?, ?, ?, 'Batch', 'Plant', ?, "
                                   "1, 1, 1, 0, 0)");
    sqlite3_stmt* line = prepare(h, "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Unit, "
                                    "Rate, GrossAmt, ItemValue, TotalInclTax, LocationID) VALUES (?, ?, ?, (SELECT "
                                    "ItemName FROM StockLevel3 WHERE ItemCode = ?3), ?, ?, 'Pcs', ?, ?, ?, ?, 1)");
    const int runs = std::max(1, documents / 500);
    const int days = static_cast<int>(y.start.daysTo(y.end)) + 1;
    for (int k = 0; k < runs; ++k) {
        const QByteArray date = y.start.addDays(static_cast<qint64>(k) * days / runs).toString(Qt::ISODate).toUtf8();
        for (const int type : {98, 99}) {
            const bool made = type == 99;
            const int count = made ? 2 : 4;
            sqlite3_bind_int(doc, 1, k + 1);
            sqlite3_bind_int(doc, 2, k + 1);
            sqlite3_bind_text(doc, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(doc, 4, type);
            sqlite3_bind_double(doc, 5, 0);
            mustStep(h, doc);
            const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
            for (int l = 0; l < count; ++l) {
                // Products spread over the catalogue, materials between them.
                const int i = made ? ((k * 2 + l) % 48) * (items / 48) + 3 : ((k * 4 + l) % 100) * (items / 100) + 5;
                const std::string code = item(i % items);
                const double quantity = made ? 5 + (k + l) % 7 : 10 + (k + l) % 13;
                const double rate = db::money::Round(made ? 120 + (k % 30) * 3.5 : 15 + (k + l) % 40 * 1.25);
                const double value = db::money::Round(quantity * rate);
                sqlite3_bind_int64(line, 1, tranNo);
                sqlite3_bind_int(line, 2, l + 1);
                sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
                bindOneSide(line, 4, made, quantity);
                sqlite3_bind_double(line, 6, rate);
                sqlite3_bind_double(line, 7, value);
                sqlite3_bind_double(line, 8, value);
                sqlite3_bind_double(line, 9, value);
                mustStep(h, line);
            }
        }
    }
    sqlite3_finalize(doc);
    sqlite3_finalize(line);
}

void YearInserts::finish(const BusyYear& y, int lines, const std::function<std::string(int)>& item, int items)
{
    sqlite3_finalize(doc);
    sqlite3_finalize(line);
    sqlite3_finalize(stock);
    addTradeRows(h, y, lines / 10, item, items);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    repair(y, lines);
}

// What the login does with every file before the first window opens.
void repair(const BusyYear& y, int lines)
{
    db::Connection connection(y.database);
    QElapsedTimer timer;
    timer.start();
    const db::Status repaired = app::RepairAndUpgrade(connection, nullptr, app::HashStrength::Minimum);
    if (!repaired)
        qFatal("the start-up repair of the busy year: %s", qPrintable(repaired.message()));
    std::fprintf(stderr, "start-up repair of the %d-line year: %lld ms\n", lines,
                 static_cast<long long>(timer.elapsed()));
}

// A new file in memory of the schema and its rows, with the dates of its year 1.
BusyYear emptyYear()
{
    BusyYear y;
    y.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), y.database);
    y.start = fy.ValueAt(0, 0).toDate();
    y.end = fy.ValueAt(0, 1).toDate();
    return y;
}

// The sqlite_stat1 rows (table, index or Null, statistics) of a new file measured as the login
// measures it.
std::vector<std::array<QByteArray, 3>> newFileStatistics()
{
    const BusyYear y = emptyYear();
    db::Connection connection(y.database);
    if (const db::Status s = app::OptimizeStatistics(connection); !s)
        qFatal("the statistics of the new file: %s", qPrintable(s.message()));
    std::vector<std::array<QByteArray, 3>> rows;
    sqlite3_stmt* st = prepare(y.database->handle(), "SELECT tbl, idx, stat FROM sqlite_stat1");
    const auto text = [st](int c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return t ? QByteArray(t) : QByteArray();
    };
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back({text(0), text(1), text(2)});
    sqlite3_finalize(st);
    return rows;
}

BusyYear makeYear(int lines)
{
    BusyYear y = emptyYear();
    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    addAccounts(h);
    addItems(h);
    YearInserts inserts(h,
                        "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, CompanyID, Posted, Cancel, "
                        "InvLedger, D1, Text1, PartyCode2, TrAmount, JobIDFrom, Discount, Tax1, Tax2, AdditionalTax, "
                        "Carriage) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, 'Ref', 'Party', ?, ?, ?, ?, ?, ?, ?, ?)",
                        "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) VALUES (?, ?, "
                        "'Account', 'Busy year', ?, ?)",
                        "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Rate, GrossAmt, "
                        "ItemValue, TotalInclTax, LocationID, Unit) VALUES (?, ?, ?, 'Item', ?, ?, ?, ?, ?, ?, ?, 'Pcs')");
    sqlite3_stmt* doc = inserts.doc;
    sqlite3_stmt* line = inserts.line;
    sqlite3_stmt* stock = inserts.stock;
    const int days = static_cast<int>(y.start.daysTo(y.end)) + 1;
    for (int d = 0; d < lines / kLedgerLinesPerDocument; ++d) {
        const QByteArray date = y.start.addDays(d % days).toString(Qt::ISODate).toUtf8();
        const int type = kDocumentTypes[static_cast<size_t>(d % 10)];
        sqlite3_bind_int(doc, 1, d + 1);
        sqlite3_bind_int(doc, 2, d + 1);
        sqlite3_bind_text(doc, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 4, type);
        sqlite3_bind_int(doc, 5, d % 25 == 0 ? 2 : 1);  // some of another company
        sqlite3_bind_int(doc, 6, d % 20 == 7 ? 0 : 1);  // some not posted
        sqlite3_bind_int(doc, 7, d % 50 == 3 ? 1 : 0);  // some cancelled
        sqlite3_bind_int(doc, 8, busyAccount(1, d));
        sqlite3_bind_double(doc, 9, db::money::Round((d % 9973) * 2.11 + 0.5));
        bindJob(doc, 10, d);
        bindTradeZeros(doc, 11, 5, type);
        mustStep(h, doc);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        for (int l = 0; l < kLedgerLinesPerDocument; ++l) {
            const double amount = db::money::Round(((d * 7 + l / 2 * 13) % 9973) * 1.37 + 0.05);
            const long long code = l == 0 && d % 3 == 0 ? kBusiestAccount : busyAccount((d + l) % 5, d * 3 + l);
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int64(line, 2, code);
            bindOneSide(line, 3, l % 2 == 0, amount);
            mustStep(h, line);
        }
        const bool inward = type != 31 && type != 32;
        for (int l = 0; l < kStockLinesPerDocument; ++l) {
            const std::string code =
                l == 0 && d % 5 == 0 ? std::string(kBusiestItem) : itemCode((d * 7 + l * 131) % kBusyItems);
            const double quantity = inward ? 1 + (d + l) % 9 : 1 + (d + l) % 5;
            const double rate = db::money::Round(10 + ((d * 3 + l) % 50) * 1.13);
            const double value = db::money::Round(quantity * rate);
            sqlite3_bind_int64(stock, 1, tranNo);
            sqlite3_bind_int(stock, 2, l + 1);
            sqlite3_bind_text(stock, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            bindOneSide(stock, 4, inward, quantity);
            sqlite3_bind_double(stock, 6, rate);
            sqlite3_bind_double(stock, 7, value);
            if (inward && d % 97 == 5)
                sqlite3_bind_null(stock, 8);
            else
                sqlite3_bind_double(stock, 8, value);
            sqlite3_bind_double(stock, 9, value);
            sqlite3_bind_int(stock, 10, 1 + (d + l) % 3);
            mustStep(h, stock);
        }
    }
    inserts.finish(y, lines, itemCode, kBusyItems - 20);
    return y;
}

// ---- The years of trade documents: the trading year and the catalogue year ---------------------

enum TradingAccount { Customer, Vendor, Bank, Cash, Expense };

// What a year of trade documents is made of (BusyYear.h describes the two shapes): its chart,
// its catalogue, its cycle of documents and their stock lines.
struct TradeShape {
    // How many customers, vendors, banks, cash accounts and expenses the chart holds.
    std::array<int, 5> accounts;
    // The item categories (id, name) and their sub categories (id, name, category).
    std::vector<std::pair<std::string, std::string>> categories;
    std::vector<std::tuple<std::string, std::string, std::string>> subCategories;
    int items = 0;
    std::string (*itemCode)(int i) = nullptr;
    // Item i's category and sub category, and its reorder level.
    std::pair<std::string, std::string> (*itemGroups)(int i) = nullptr;
    double (*reorderLevel)(int i) = nullptr;
    // The document types of one cycle, in order.
    std::vector<int> cycle;
    // The stock lines of the d-th document (of a trade type), and the item of its l-th line
    // (`written`: the year's trade stock lines written before it), the busiest left out.
    int (*stockLines)(int type, int d) = nullptr;
    int (*lineItem)(int d, int l, long long written, int items) = nullptr;
    // The busiest item takes the first line of the trade documents whose number (from 0, over
    // every document) is a multiple of `busiestEvery`.
    const char* busiestItem = nullptr;
    int busiestEvery = 0;
    std::pair<const char*, const char*> printedItems;
    // The planner's statistics measured on the new file, before its documents, as the login
    // measures a file the program has just made, then again by the start-up repair as the login
    // measures a file that has grown since; otherwise measured first on the whole year.
    bool measuredWhenNew = false;
};

long long tradingAccount(const TradeShape& shape, TradingAccount kind, int n)
{
    const int count = shape.accounts[static_cast<size_t>(kind)];
    switch (kind) {
    case Customer: return 12001002 + n % count;
    case Vendor: return 21001002 + n % count;
    case Bank: return 11001001 + n % count;
    case Cash: return 10001001 + n % count;
    case Expense: return 60001003 + n % count;
    }
    return 0;
}

void addTradingAccounts(sqlite3* h, const TradeShape& shape)
{
    sqlite3_stmt* acc =
        prepare(h, "INSERT OR IGNORE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)");
    const std::array<std::tuple<TradingAccount, int, const char*>, 5> kinds{{{Customer, 120, "Customer"},
                                                                            {Vendor, 210, "Vendor"},
                                                                            {Bank, 110, "Bank"},
                                                                            {Cash, 100, "Cash"},
                                                                            {Expense, 600, "Expense"}}};
    for (const auto& [kind, level1, name] : kinds)
        for (int n = 0; n < shape.accounts[static_cast<size_t>(kind)]; ++n) {
            const long long code = tradingAccount(shape, kind, n);
            const QByteArray text = QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(n + 1).toUtf8();
            sqlite3_bind_int64(acc, 1, code);
            sqlite3_bind_text(acc, 2, text.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(acc, 3, level1);
            sqlite3_bind_int64(acc, 4, code / 1000);
            mustStep(h, acc);
        }
    sqlite3_finalize(acc);
}

void addTradingItems(sqlite3* h, const TradeShape& shape)
{
    sqlite3_stmt* group = prepare(h, "INSERT OR IGNORE INTO StockLevel1 (CatID, CatName) VALUES (?, ?)");
    for (const auto& [id, name] : shape.categories) {
        sqlite3_bind_text(group, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(group, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        mustStep(h, group);
    }
    sqlite3_finalize(group);
    sqlite3_stmt* sub = prepare(h, "INSERT OR IGNORE INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES (?, ?, ?)");
    for (const auto& [id, name, category] : shape.subCategories) {
        sqlite3_bind_text(sub, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(sub, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(sub, 3, category.c_str(), -1, SQLITE_TRANSIENT);
        mustStep(h, sub);
    }
    sqlite3_finalize(sub);
    sqlite3_exec(h,
                 "INSERT OR IGNORE INTO StockLocation (LocationID, LocationName) VALUES (1, 'Store'), (2, 'Shop'), "
                 "(3, 'Yard');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* item = prepare(h, "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, BrandID, Unit, "
                                    "ValuationType, ValuationCost1, ValuationCost2, ReorderLevel, Status) VALUES "
                                    "(?, ?, ?, ?, 1, 'Pcs', 1, 1, 1, ?, 0)");
    for (int i = 0; i < shape.items; ++i) {
        const std::string code = shape.itemCode(i);
        const auto [category, subCategory] = shape.itemGroups(i);
        sqlite3_bind_text(item, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, ("Goods " + code).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 3, category.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 4, subCategory.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(item, 5, shape.reorderLevel(i));
        mustStep(h, item);
    }
    sqlite3_finalize(item);
}

// The five pairs of a document: each a debit and a credit account of the same amount.
std::array<std::pair<long long, long long>, 5> tradingPairs(const TradeShape& shape, int type, int d)
{
    const auto account = [&shape](TradingAccount kind, int n) { return tradingAccount(shape, kind, n); };
    const long long customer = account(Customer, d * 7);
    const long long vendor = account(Vendor, d * 3);
    const long long bank = account(Bank, d);
    const long long cash = account(Cash, d);
    switch (type) {
    case 31:
    case 32:  // sales, the tax, the cost of the goods, carriage and a discount
        return {{{customer, 40001001}, {customer, 22001002}, {50001002, 13001001}, {60001001, cash},
                 {60001002, customer}}};
    case 35:  // a sale return
        return {{{40001002, customer}, {22001002, customer}, {13001001, 50001002}, {customer, 60001002},
                 {60001001, cash}}};
    case 21:
    case 22:  // purchases, their tax, carriage inwards and a discount earned
        return {{{50001002, vendor}, {14001001, vendor}, {50001004, cash}, {vendor, 40001003},
                 {account(Expense, d), vendor}}};
    case 25:  // a purchase return
        return {{{vendor, 50001003}, {vendor, 14001001}, {cash, 50001004}, {40001003, vendor},
                 {vendor, account(Expense, d)}}};
    case 38:  // bank receipts from customers and their deductions
        return {{{bank, customer}, {bank, account(Customer, d * 7 + 1)}, {14001001, customer},
                 {bank, account(Customer, d * 7 + 2)}, {22001004, customer}}};
    case 28:  // bank payments to vendors and expenses
        return {{{vendor, bank}, {account(Vendor, d * 3 + 1), bank}, {account(Expense, d), bank},
                 {account(Expense, d + 1), bank}, {vendor, 22001001}}};
    default:  // journals: expenses paid in cash, and cash banked
        return {{{account(Expense, d), cash}, {account(Expense, d + 7), cash}, {bank, cash},
                 {account(Expense, d + 13), vendor}, {cash, bank}}};
    }
}

BusyYear makeTradeYear(const TradeShape& shape, int lines)
{
    BusyYear y = emptyYear();
    y.busiestAccount = kTradingBusiestAccount;
    y.busiestItem = shape.busiestItem;
    y.printedItems = shape.printedItems;
    if (shape.measuredWhenNew) {
        db::Connection connection(y.database);
        if (const db::Status s = app::OptimizeStatistics(connection); !s)
            qFatal("the statistics of the new file: %s", qPrintable(s.message()));
    }
    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    addTradingAccounts(h, shape);
    addTradingItems(h, shape);
    YearInserts inserts(h,
                        "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, CompanyID, Posted, Cancel, "
                        "InvLedger, D1, Text1, PartyCode2, TrAmount, Tax1, Discount, Carriage, JobIDFrom, Tax2, "
                        "AdditionalTax) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) VALUES (?, ?, "
                        "?, ?, ?, ?)",
                        "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, Rate, GrossAmt, "
                        "ItemValue, Tax1Rate, Tax1Amt, TotalInclTax, LocationID, Unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "17, ?, ?, ?, 'Pcs')");
    sqlite3_stmt* doc = inserts.doc;
    sqlite3_stmt* line = inserts.line;
    sqlite3_stmt* stock = inserts.stock;
    const int documents = lines / kLedgerLinesPerDocument;
    const int days = static_cast<int>(y.start.daysTo(y.end)) + 1;
    const int cycle = static_cast<int>(shape.cycle.size());
    const int customers = shape.accounts[Customer];
    const int vendors = shape.accounts[Vendor];
    std::map<int, int> docNo;  // by type: the last number given
    long long written = 0;     // the trade stock lines so far
    for (int d = 0; d < documents; ++d) {
        const int type = shape.cycle[static_cast<size_t>(d % cycle)];
        // In date order, as a shop enters its day's documents; one in 100 entered a week late.
        int day = static_cast<int>(static_cast<long long>(d) * days / documents);
        if (d % 100 == 37)
            day = std::max(0, day - 7);
        const QByteArray date = y.start.addDays(day).toString(Qt::ISODate).toUtf8();
        const bool sale = type == 31 || type == 32 || type == 35;
        const bool trade = sale || type == 21 || type == 22 || type == 25;
        const long long party = sale ? tradingAccount(shape, Customer, d * 7) : tradingAccount(shape, Vendor, d * 3);
        const QByteArray partyName = QStringLiteral("%1 %2")
                                         .arg(sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"))
                                         .arg(sale ? (d * 7) % customers + 1 : (d * 3) % vendors + 1)
                                         .toUtf8();
        const QByteArray reference = QStringLiteral("REF-%1").arg(d % 9973).toUtf8();
        const double goods = db::money::Round(100 + (d * 37 % 4999) * 3.17);
        const double tax = db::money::Round(goods * 0.17);
        const double discount = d % 4 == 0 ? db::money::Round(goods * 0.02) : 0;
        const double carriage = d % 5 == 0 ? 150 : 0;
        const int number = ++docNo[type];
        sqlite3_bind_int(doc, 1, number);
        sqlite3_bind_int(doc, 2, number);
        sqlite3_bind_text(doc, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 4, type);
        sqlite3_bind_int(doc, 5, d % 50 == 11 ? 2 : 1);  // some of another company
        sqlite3_bind_int(doc, 6, d % 40 == 19 ? 0 : 1);  // some not posted
        sqlite3_bind_int(doc, 7, d % 100 == 61 ? 1 : 0); // some cancelled
        sqlite3_bind_text(doc, 8, reference.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(doc, 9, partyName.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(doc, 10, party);
        sqlite3_bind_double(doc, 11, db::money::Round(goods + tax + carriage - discount));
        sqlite3_bind_double(doc, 12, tax);
        sqlite3_bind_double(doc, 13, discount);
        sqlite3_bind_double(doc, 14, carriage);
        bindJob(doc, 15, d);
        bindTradeZeros(doc, 16, 2, type);
        mustStep(h, doc);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        const std::array<double, 5> amounts{goods, tax, db::money::Round(goods * 0.6), carriage + 25, discount + 10};
        const auto pairs = tradingPairs(shape, type, d);
        for (size_t p = 0; p < pairs.size(); ++p) {
            const double amount = trade ? amounts[p] : db::money::Round(500 + ((d + 13 * static_cast<int>(p)) % 997) * 7.3);
            for (int side = 0; side < 2; ++side) {
                const long long code = side == 0 ? pairs[p].first : pairs[p].second;
                const QByteArray name = QStringLiteral("Account %1").arg(code).toUtf8();
                sqlite3_bind_int64(line, 1, tranNo);
                sqlite3_bind_int64(line, 2, code);
                sqlite3_bind_text(line, 3, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 4, partyName.constData(), -1, SQLITE_TRANSIENT);
                bindOneSide(line, 5, side == 0, amount);
                mustStep(h, line);
            }
        }
        if (!trade)
            continue;
        const bool inward = type == 21 || type == 22 || type == 35;
        const int count = shape.stockLines(type, d);
        for (int l = 0; l < count; ++l) {
            const std::string code = l == 0 && d % shape.busiestEvery == 0
                                         ? std::string(shape.busiestItem)
                                         : shape.itemCode(shape.lineItem(d, l, written, shape.items));
            ++written;
            const double quantity = inward ? 2 + (d + l) % 11 : 1 + (d + l) % 6;
            const double rate = db::money::Round(20 + ((d * 5 + l) % 80) * 2.35);
            const double value = db::money::Round(quantity * rate);
            const double lineTax = db::money::Round(value * 0.17);
            sqlite3_bind_int64(stock, 1, tranNo);
            sqlite3_bind_int(stock, 2, l + 1);
            sqlite3_bind_text(stock, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stock, 4, ("Goods " + code).c_str(), -1, SQLITE_TRANSIENT);
            bindOneSide(stock, 5, inward, quantity);
            sqlite3_bind_double(stock, 7, rate);
            sqlite3_bind_double(stock, 8, value);
            sqlite3_bind_double(stock, 9, value);
            sqlite3_bind_double(stock, 10, lineTax);
            sqlite3_bind_double(stock, 11, db::money::Round(value + lineTax));
            sqlite3_bind_int(stock, 12, 1 + (d + l) % 3);
            mustStep(h, stock);
        }
    }
    inserts.finish(y, lines, shape.itemCode, shape.items);
    return y;
}

// ---- The trading year -------------------------------------------------------------------------

constexpr int kTradingItems = 2000;
constexpr int kTradingGroups = 10;

std::string tradingItemCode(int i)
{
    // Room for the group's and the item's numbers at any int's length, so that no code is cut.
    char code[32];
    std::snprintf(code, sizeof code, "GRP%02d-%04d", 1 + i % kTradingGroups, i / kTradingGroups);
    return code;
}

// Group g's category, "G01" to "G10".
std::string tradingGroup(int g) { return (g < 10 ? "G0" : "G") + std::to_string(g); }

TradeShape tradingShape()
{
    TradeShape s;
    s.accounts = {500, 200, 10, 5, 60};
    for (int g = 1; g <= kTradingGroups; ++g) {
        const std::string name = "Group " + std::to_string(g);
        s.categories.emplace_back(tradingGroup(g), name);
        s.subCategories.emplace_back(tradingGroup(g) + "-01", name, tradingGroup(g));
    }
    s.items = kTradingItems;
    s.itemCode = tradingItemCode;
    s.itemGroups = [](int i) {
        const std::string group = tradingGroup(1 + i % kTradingGroups);
        return std::pair{group, group + "-01"};
    };
    s.reorderLevel = [](int i) { return i % 11 == 0 ? 50.0 : 0.0; };
    s.cycle = {31, 38, 31, 21, 31, 31, 28, 31, 21, 31, 31, 38, 32, 31, 21, 31, 41, 31, 31, 38, 21, 31, 31, 28, 35,
               31, 21, 31, 38, 31, 22, 31, 31, 28, 21, 31, 32, 31, 38, 21, 31, 25, 31, 41, 31, 28, 21, 21, 38, 31};
    s.stockLines = [](int, int) { return 4; };
    s.lineItem = [](int d, int l, long long, int items) { return (d * 13 + l * 577) % items; };
    s.busiestItem = kTradingBusiestItem;
    s.busiestEvery = 8;
    s.printedItems = kTradingPrintedItems;
    return s;
}

// ---- The catalogue year -----------------------------------------------------------------------

constexpr int kCatalogueItems = 2000;
constexpr int kCatalogueSubCategories = 5;  // of each category
const std::array<std::pair<const char*, const char*>, 8> kCatalogueCategories{{{"BAKE", "Bakery"},
                                                                                {"BEVR", "Beverages"},
                                                                                {"CARE", "Personal Care"},
                                                                                {"DAIR", "Dairy"},
                                                                                {"FOOD", "Food"},
                                                                                {"FRZN", "Frozen"},
                                                                                {"HOME", "Household"},
                                                                                {"SNCK", "Snacks"}}};

// Item i: its category (i % 8), sub category ((i / 8) % 5) and its number within the sub
// category, as "FOOD010001".
std::string catalogueSubCategory(int i)
{
    char id[8];
    std::snprintf(id, sizeof id, "%s%02d", kCatalogueCategories[static_cast<size_t>(i % 8)].first,
                  1 + (i / 8) % kCatalogueSubCategories);
    return id;
}

std::string catalogueItemCode(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "%s%04d", catalogueSubCategory(i).c_str(), 1 + i / (8 * kCatalogueSubCategories));
    return code;
}

TradeShape catalogueShape()
{
    TradeShape s;
    s.accounts = {198, 60, 10, 5, 40};
    for (const auto& [id, name] : kCatalogueCategories) {
        s.categories.emplace_back(id, name);
        for (int k = 1; k <= kCatalogueSubCategories; ++k) {
            char sub[8];
            std::snprintf(sub, sizeof sub, "%s%02d", id, k);
            s.subCategories.emplace_back(sub, std::string(name) + " " + std::to_string(k), id);
        }
    }
    s.items = kCatalogueItems;
    s.itemCode = catalogueItemCode;
    s.itemGroups = [](int i) {
        return std::pair{std::string(kCatalogueCategories[static_cast<size_t>(i % 8)].first), catalogueSubCategory(i)};
    };
    s.reorderLevel = [](int i) { return i % 13 == 0 ? 40.0 : 0.0; };
    // 68 sales in 125 documents (60 with sales tax, 5 simple, 3 returns), 20 purchases (14, 4
    // and 2 returns), 18 bank receipts, 12 bank payments and 7 journals.
    s.cycle = {31, 31, 38, 21, 28, 31, 31, 41, 31, 38, 31, 32, 21, 31, 22, 28, 31, 38, 31, 31, 35, 31, 21, 31, 38,
               28, 31, 41, 31, 31, 21, 25, 38, 31, 31, 28, 31, 32, 38, 31, 21, 31, 31, 41, 31, 38, 22, 28, 31, 31,
               21, 31, 38, 31, 31, 28, 31, 21, 38, 31, 31, 32, 35, 41, 31, 31, 38, 21, 28, 31, 31, 31, 38, 31, 21,
               31, 22, 28, 31, 38, 31, 41, 31, 31, 21, 31, 38, 32, 28, 31, 31, 31, 21, 25, 38, 31, 31, 41, 28, 31,
               38, 31, 21, 31, 35, 31, 31, 38, 22, 28, 31, 31, 21, 32, 31, 38, 31, 41, 31, 28, 31, 21, 38, 31, 31};
    // A sale of 4, 5 or 7 lines, a purchase of 6, 7 or 8.
    s.stockLines = [](int type, int d) {
        const bool sale = type == 31 || type == 32 || type == 35;
        return sale ? std::array{4, 5, 7}[static_cast<size_t>(d % 3)] : 6 + d % 3;
    };
    // Each line the item seven after the last line's, so that every item has its share.
    s.lineItem = [](int, int, long long written, int items) { return static_cast<int>(written * 7 % items); };
    s.busiestItem = kCatalogueBusiestItem;
    s.busiestEvery = 16;
    s.printedItems = kCataloguePrintedItems;
    s.measuredWhenNew = true;
    return s;
}

// The year of that many ledger lines among `years`, made by `make` on first use; made current.
const BusyYear& keptYear(std::map<int, BusyYear>& years, int ledgerLines, const std::function<BusyYear()>& make)
{
    auto found = years.find(ledgerLines);
    if (found == years.end())
        found = years.emplace(ledgerLines, make()).first;
    db::Database::SetCurrent(found->second.database);
    return found->second;
}

} // namespace

const BusyYear& BusyYearOf(int ledgerLines)
{
    static std::map<int, BusyYear> years;
    return keptYear(years, ledgerLines, [ledgerLines] { return makeYear(ledgerLines); });
}

const BusyYear& TradingYearOf(int ledgerLines)
{
    static std::map<int, BusyYear> years;
    return keptYear(years, ledgerLines, [ledgerLines] { return makeTradeYear(tradingShape(), ledgerLines); });
}

const BusyYear& CatalogueYearOf(int ledgerLines)
{
    static std::map<int, BusyYear> years;
    return keptYear(years, ledgerLines, [ledgerLines] { return makeTradeYear(catalogueShape(), ledgerLines); });
}

const BusyYear& ReceivableYearOf(int ledgerLines)
{
    return BusyYearOf(ledgerLines);  // the year carries its receivable rows
}

void KeepNewFileStatistics(db::Database& database)
{
    static const std::vector<std::array<QByteArray, 3>> measured = newFileStatistics();
    sqlite3* h = database.handle();
    sqlite3_exec(h, "BEGIN; DELETE FROM sqlite_stat1", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = prepare(h, "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)");
    for (const auto& row : measured) {
        for (int c = 0; c < 3; ++c) {
            const QByteArray& t = row[static_cast<size_t>(c)];
            if (c == 1 && t.isNull())
                sqlite3_bind_null(put, 2);
            else
                sqlite3_bind_text(put, c + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        mustStep(h, put);
    }
    sqlite3_finalize(put);
    // Read again by this handle; a handle opened after it reads them as it opens.
    if (sqlite3_exec(h, "COMMIT; ANALYZE sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("the new file's statistics: %s", sqlite3_errmsg(h));
}

long long BareRows(const std::shared_ptr<db::Database>& database, const db::Sql& query, int* rows)
{
    QString sql;
    if (!database->TryTranslate(query.text(), &sql))
        qFatal("cannot translate: %s", qPrintable(query.text()));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database->handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("cannot prepare: %s", sqlite3_errmsg(database->handle()));
    for (size_t i = 0; i < query.params().size(); ++i) {
        const db::Value& v = query.params()[i];
        const int n = static_cast<int>(i) + 1;
        if (v.isDate()) {
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, n, iso.constData(), -1, SQLITE_TRANSIENT);
        } else if (v.isInt() || v.isBool()) {
            sqlite3_bind_int64(st, n, v.toLongLong());
        } else if (v.isDouble()) {
            sqlite3_bind_double(st, n, v.toDouble());
        } else if (v.isNull()) {
            sqlite3_bind_null(st, n);
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, n, t.constData(), -1, SQLITE_TRANSIENT);
        }
    }
    long long cells = 0;
    int count = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++count;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells += sqlite3_column_type(st, c);
    }
    if (rows)
        *rows = count;
    sqlite3_finalize(st);
    return cells;
}

} // namespace benchsupport
