#include "support/BusyYear.h"

#include "app/StartupRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <array>
#include <cstdio>
#include <map>
#include <set>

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

BusyYear makeYear(int lines)
{
    BusyYear y;
    y.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), y.database);
    y.start = fy.ValueAt(0, 0).toDate();
    y.end = fy.ValueAt(0, 1).toDate();
    fy.Close();

    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    addAccounts(h);
    addItems(h);
    sqlite3_stmt* doc = prepare(h, "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, CompanyID, "
                                   "Posted, Cancel, InvLedger, D1, Text1, PartyCode2, TrAmount) VALUES (?, ?, ?, ?, 1, "
                                   "?, ?, ?, 0, 'Ref', 'Party', ?, ?)");
    sqlite3_stmt* line = prepare(h, "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) "
                                    "VALUES (?, ?, 'Account', 'Busy year', ?, ?)");
    sqlite3_stmt* stock = prepare(h, "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, "
                                     "Rate, GrossAmt, ItemValue, TotalInclTax, LocationID, Unit) VALUES (?, ?, ?, "
                                     "'Item', ?, ?, ?, ?, ?, ?, ?, 'Pcs')");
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
        mustStep(h, doc);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        for (int l = 0; l < kLedgerLinesPerDocument; ++l) {
            const double amount = db::money::Round(((d * 7 + l / 2 * 13) % 9973) * 1.37 + 0.05);
            const long long code = l == 0 && d % 3 == 0 ? kBusiestAccount : busyAccount((d + l) % 5, d * 3 + l);
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int64(line, 2, code);
            if (l % 2 == 0) {
                sqlite3_bind_double(line, 3, amount);
                sqlite3_bind_null(line, 4);
            } else {
                sqlite3_bind_null(line, 3);
                sqlite3_bind_double(line, 4, amount);
            }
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
            if (inward) {
                sqlite3_bind_double(stock, 4, quantity);
                sqlite3_bind_null(stock, 5);
            } else {
                sqlite3_bind_null(stock, 4);
                sqlite3_bind_double(stock, 5, quantity);
            }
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
    sqlite3_finalize(doc);
    sqlite3_finalize(line);
    sqlite3_finalize(stock);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    // What the login does with every file before the first window opens.
    db::Connection connection(y.database);
    QElapsedTimer timer;
    timer.start();
    const db::Status repaired = app::RepairAndUpgrade(connection, nullptr, app::HashStrength::Minimum);
    if (!repaired)
        qFatal("the start-up repair of the busy year: %s", qPrintable(repaired.message()));
    std::fprintf(stderr, "start-up repair of the %d-line year: %lld ms\n", lines,
                 static_cast<long long>(timer.elapsed()));
    return y;
}

} // namespace

const BusyYear& BusyYearOf(int ledgerLines)
{
    static std::map<int, BusyYear> years;
    auto found = years.find(ledgerLines);
    if (found == years.end())
        found = years.emplace(ledgerLines, makeYear(ledgerLines)).first;
    db::Database::SetCurrent(found->second.database);
    return found->second;
}

const BusyYear& ReceivableYearOf(int ledgerLines)
{
    const BusyYear& y = BusyYearOf(ledgerLines);
    static std::set<int> done;
    if (done.insert(ledgerLines).second) {
        sqlite3* h = y.database->handle();
        for (const char* sql :
             {"BEGIN",
              "INSERT INTO AgingDr (TranNo, DocNo, TranDate, PartyCode, TranType, TrAmount, TotPayment, FYID, "
              "CompanyID) SELECT TranNo, DocNo, TranDate, PartyCode2, TranType, TrAmount, 0, FYID, CompanyID FROM "
              "Transactions WHERE TranType IN (31, 32)",
              "INSERT INTO AgingDr (TranNo, DocNo, TranDate, PartyCode, TranType, TrAmount, TotPayment, FYID, "
              "CompanyID) SELECT (SELECT min(r.TranNo) FROM Transactions r WHERE r.TranType = 35 AND r.TranNo > "
              "i.TranNo), i.DocNo, i.TranDate, i.PartyCode2, 35, 0, CASE WHEN i.DocNo % 3 = 0 THEN i.TrAmount ELSE "
              "round(i.TrAmount / 2, 2) END, i.FYID, i.CompanyID FROM Transactions i WHERE i.TranType IN (31, 32) "
              "AND i.DocNo % 3 <> 2 AND EXISTS (SELECT 1 FROM Transactions r WHERE r.TranType = 35 AND r.TranNo > "
              "i.TranNo)",
              "COMMIT"}) {
            char* error = nullptr;
            if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK)
                qFatal("the receivable rows of the busy year: %s", error);
        }
    }
    return y;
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
