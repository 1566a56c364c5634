#include "support/BareReports.h"

#include "reports/rules/Statements.h"

#include "platform/db/Money.h"

#include <cmath>
#include <cstdio>

namespace benchsupport {

bool HasTable(sqlite3* h, const char* name)
{
    Bare b(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    b.text(1, name);
    return b.row();
}

void BareCosting(sqlite3* h, const char* column, const QDate& from, const QDate& to)
{
    static const std::string fromTotals =
        "SELECT ItemCode, sum(Quantity) AS Quantity, sum(ItemValue) AS ItemValue FROM "
        "ItemReceiptDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate >= ?1 AND TranDate <= ?2 GROUP BY "
        "ItemCode HAVING sum(ValuedLines) > 0";
    static const std::string fromLines =
        "SELECT s.ItemCode AS ItemCode, sum(s.StockIn) AS Quantity, sum(s.ItemValue) AS ItemValue FROM Transactions t "
        "JOIN StockFlow s ON s.TranNo = t.TranNo WHERE s.StockIn IS NOT NULL AND "
        "t.CompanyID = 1 AND t.FYID = 1 AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN "
        "(11, 21, 22, 42, 45) AND t.TranDate >= ?1 AND t.TranDate <= ?2 GROUP BY s.ItemCode HAVING "
        "count(s.ItemValue) > 0";
    const bool totals = HasTable(h, "ItemReceiptDayTotals");
    Bare costs(h, std::string("SELECT c.ItemCode, c.Quantity, c.ItemValue FROM (") + (totals ? fromTotals : fromLines) +
                      ") AS c JOIN StockLevel3 i ON i.ItemCode = c.ItemCode WHERE i.ValuationType <> 0 AND i.CatID <> "
                      "'Service'");
    costs.text(1, from).text(2, to);
    // The layer sums to 4 decimals and stores amounts, costs included, rounded as money::Round
    // rounds.
    Bare write(h, std::string("UPDATE StockLevel3 SET ") + column + " = ?1 WHERE ItemCode = ?2");
    while (costs.row()) {
        const double quantity = db::money::Round(costs.column(1));
        const double cost = quantity > 0 ? db::money::Round(costs.column(2)) / quantity : 0;
        sqlite3_bind_double(write.st, 1, db::money::Round(cost));
        sqlite3_bind_value(write.st, 2, sqlite3_column_value(costs.st, 0));
        write.row();
        sqlite3_reset(write.st);
    }
}

double BareStockValue(sqlite3* h, const char* column, const char* op, const QDate& day)
{
    Bare b(h, std::string("SELECT total(d.Bal * i.") + column +
                  ") FROM (SELECT ItemCode, total(StockIn - StockOut) AS Bal FROM StockDayTotals WHERE CompanyID = 1 "
                  "AND FYID = 1 AND TranDate " + op +
                  " ?1 GROUP BY ItemCode) AS d JOIN StockLevel3 i ON i.ItemCode = d.ItemCode WHERE i.CatID <> "
                  "'Service'");
    b.text(1, day).row();
    return db::money::Round(b.column(0));
}

void BareRewriteClosingStock(sqlite3* h, const QDate& day, double value)
{
    static const char* const doc = "(SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1 AND CompanyID = 1 "
                                   "ORDER BY TranNo LIMIT 1)";
    Bare(h, std::string("UPDATE Transactions SET TranDate = ?1 WHERE TranNo = ") + doc).text(1, day).row();
    Bare(h, std::string("UPDATE SubTransactions SET Debit = ?1 WHERE AccCode = 13001001 AND TranNo = ") + doc)
        .number(1, value)
        .row();
    Bare(h, std::string("UPDATE SubTransactions SET Credit = ?1 WHERE AccCode = 50001006 AND TranNo = ") + doc)
        .number(1, value)
        .row();
}

double BareClosingStock(sqlite3* h, const QDate& day)
{
    const double value = BareStockValue(h, "ValuationCost2", "<=", day);
    BareRewriteClosingStock(h, day, value);
    return value;
}

std::map<int, double> BareTypeSums(sqlite3* h, const QDate& from, const QDate& to)
{
    Bare b(h, "SELECT l3.Level1ID, total(d.Credit) - total(d.Debit) FROM (SELECT AccCode, total(Debit) AS Debit, "
              "total(Credit) AS Credit FROM AccDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate >= ?1 AND "
              "TranDate <= ?2 GROUP BY AccCode) AS d JOIN AccLevel3 l3 ON l3.AccCode = d.AccCode GROUP BY l3.Level1ID");
    b.text(1, from).text(2, to);
    std::map<int, double> sums;
    while (b.row())
        sums[sqlite3_column_int(b.st, 0)] = db::money::Round(b.column(1));
    return sums;
}

std::map<int, double> BareBalanceSheet(sqlite3* h, const QDate& day)
{
    BareCosting(h, "ValuationCost2", QDate(1900, 1, 1), day);
    BareClosingStock(h, day);
    const std::map<int, double> sums = BareTypeSums(h, QDate(1900, 1, 1), day);
    Bare types(h, "SELECT a.TypeID, a.NatureID, a.Type, n.FSID, fs.FSID FROM (FSNature n LEFT JOIN FS fs ON n.FSID = "
                  "fs.FSID) JOIN AccLevel1 a ON n.NatureID = a.NatureID ORDER BY a.TypeID");
    Bare(h, "DELETE FROM TempBS").row();
    Bare insert(h, "INSERT INTO TempBS (TypeID, NatureID, Type, Balance) VALUES (?1, ?2, ?3, ?4)");
    std::map<int, double> rows;
    double profit = 0;
    while (types.row()) {
        const int type = sqlite3_column_int(types.st, 0);
        const auto found = sums.find(type);
        const double d = found == sums.end() ? 0 : found->second;
        if (sqlite3_column_type(types.st, 4) != SQLITE_NULL && sqlite3_column_int(types.st, 4) >= 3)
            profit += d;
        const int fs = sqlite3_column_int(types.st, 3);
        if (fs == 1 || fs == 2) {
            rows[type] = fs == 1 ? -d : d;
            sqlite3_bind_int(insert.st, 1, type);
            sqlite3_bind_int(insert.st, 2, sqlite3_column_int(types.st, 1));
            sqlite3_bind_value(insert.st, 3, sqlite3_column_value(types.st, 2));
            sqlite3_bind_double(insert.st, 4, rows[type]);
            insert.row();
            sqlite3_reset(insert.st);
        }
    }
    rows[reports::kProfitTypeId] = db::money::Round(profit);
    Bare read(h, "SELECT * FROM TempBS ORDER BY TypeID");
    while (read.row()) {
    }
    return rows;
}

std::map<std::string, double> CostsOf(sqlite3* h, const char* column)
{
    std::map<std::string, double> costs;
    Bare b(h, std::string("SELECT ItemCode, ") + column + " FROM StockLevel3 ORDER BY ItemCode");
    while (b.row())
        costs[reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0))] = b.column(1);
    return costs;
}

void ResetCosts(sqlite3* h) { Bare(h, "UPDATE StockLevel3 SET ValuationCost1 = -1, ValuationCost2 = -1").row(); }

double CostsChecksum(const std::map<std::string, double>& costs)
{
    double sum = 0;
    for (const auto& [code, cost] : costs)
        sum += cost;
    return sum;
}

QDate FirstDay(const BusyYear& y) { return y.start.addDays(90); }
QDate LastDay(const BusyYear& y) { return y.end.addDays(-15); }

double BareIncomeStatement(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const QDate first = FirstDay(y), last = LastDay(y);
    BareCosting(h, "ValuationCost2", first, last);
    BareCosting(h, "ValuationCost1", QDate(1900, 1, 1), first);
    const double value = db::money::Round(BareStockValue(h, "ValuationCost2", "<=", last) -
                                          BareStockValue(h, "ValuationCost1", "<", first));
    BareRewriteClosingStock(h, last, value);
    benchmark::DoNotOptimize(BareTypeSums(h, first, last).size());
    return value;
}

reports::StockBalanceFilter BalanceFilter(const BusyYear& y)
{
    reports::StockBalanceFilter f;
    f.companyId = 1;
    f.fyid = 1;
    f.from = y.start.addDays(92);
    f.to = y.start.addDays(273);
    return f;
}

std::map<std::string, double> BareStockBalances(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const reports::StockBalanceFilter f = BalanceFilter(y);
    BareCosting(h, "ValuationCost2", f.from, f.to);
    Bare b(h, "SELECT i.ItemCode, i.ItemName, d.OpIn - d.OpOut, d.ClIn - d.OpIn, d.ClOut - d.OpOut, d.ClIn - d.ClOut, "
              "i.Unit, i.ValuationCost2, (d.ClIn - d.ClOut) * i.ValuationCost2 FROM (SELECT ItemCode, "
              "total(iif(TranDate < ?1, StockIn, 0)) AS OpIn, total(iif(TranDate < ?1, StockOut, 0)) AS OpOut, "
              "total(StockIn) AS ClIn, total(StockOut) AS ClOut FROM StockDayTotals WHERE CompanyID = 1 AND FYID = 1 "
              "AND TranDate <= ?2 GROUP BY ItemCode) AS d JOIN StockLevel3 i ON i.ItemCode = d.ItemCode WHERE "
              "i.CatID <> 'Service' AND d.ClIn - d.ClOut <> 0 ORDER BY i.ItemCode");
    b.text(1, f.from).text(2, f.to);
    std::map<std::string, double> figures;
    while (b.row()) {
        const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0));
        figures[c + ".op"] = db::money::Round(b.column(2));
        figures[c + ".cl"] = db::money::Round(b.column(5));
        figures[c + ".value"] = b.column(8);
    }
    return figures;
}

std::map<std::string, double> BareSaleAnalysis(sqlite3* h, const char* item)
{
    Bare b(h, "SELECT t.TranNo, t.TranType, tt.short || ' ' || t.DocNo, t.D1, t.TranDate, t.Text1, e.EmpName, "
              "e.Department, a.Region1ID, a.Region2ID, a.SectorID, s.ItemCode, s.ItemName, iif(t.TranType = 35, "
              "-s.StockIn, s.StockOut), s.Unit, s.Rate, iif(t.TranType = 35, -s.GrossAmt, s.GrossAmt), iif(t.TranType = 35, "
              "-s.DiscAmt, s.DiscAmt), iif(t.TranType = 35, -s.ItemValue, s.ItemValue), iif(t.TranType = 35, -s.Tax1Amt, "
              "s.Tax1Amt), iif(t.TranType = 35, -s.Tax2Amt, s.Tax2Amt), "
              "iif(t.TranType = 35, -s.TotalInclTax, s.TotalInclTax) FROM StockFlow s CROSS JOIN Transactions t ON t.TranNo "
              "= s.TranNo JOIN TranType tt ON tt.TranType = t.TranType JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 "
              "LEFT JOIN Employees e ON e.EmpID = t.EmpID WHERE s.ItemCode = ?1 AND t.TranType IN (31, 32, 35) AND "
              "t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 ORDER BY t.TranDate, 3");
    b.text(1, item);
    double lines = 0, quantity = 0, inclTax = 0;
    while (b.row()) {
        ++lines;
        quantity += b.column(13);
        inclTax += b.column(21);
    }
    return {{"lines", lines}, {"quantity", quantity}, {"incl_tax", inclTax}};
}

std::map<std::string, double> KeyedFigures(const db::Recordset& rows, const char* key,
                                           std::initializer_list<std::pair<const char*, const char*>> fields)
{
    std::map<std::string, double> figures;
    const int k = rows.FieldIndex(QString::fromLatin1(key));
    for (const auto& [name, field] : fields) {
        const int f = rows.FieldIndex(QString::fromLatin1(field));
        for (int r = 0; r < rows.RecordCount(); ++r)
            figures[rows.ValueAt(r, k).toString().toStdString() + "." + name] = rows.ValueAt(r, f).toDouble();
    }
    return figures;
}

std::map<std::string, double> StockBalanceFigures(const db::Recordset& lines)
{
    return KeyedFigures(lines, "ItemCode", {{"op", "OpBal"}, {"cl", "ClBal"}, {"value", "ItemValues"}});
}

} // namespace benchsupport
