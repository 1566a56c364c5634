#include "documents/StockLines.h"

#include "platform/db/Money.h"
#include "platform/forms/DataGrid.h"

#include <QStringList>

namespace documents {

db::Sql NewLinesSql()
{
    return db::Sql("Select * from stockflow where tranno = 0");
}

db::Sql StoredLinesSql(std::int32_t tranNo)
{
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

db::Status PadLines(db::Recordset& lines, int total)
{
    return forms::appendBlankRows(lines, total);
}

std::vector<StockLine> ReadStockLines(const db::Recordset& lines)
{
    std::vector<StockLine> out;
    db::Recordset rows;
    if (!lines.IsOpen() || !lines.TryClone(&rows))
        return out;
    out.reserve(static_cast<size_t>(rows.RecordCount()));
    const auto field = [&rows](const char* name) { return rows.FieldIndex(QString::fromLatin1(name)); };
    const int flowId = field("FlowId"), itemCode = field("ItemCode"), itemName = field("ItemName"),
              serials = field("ProductSerials"), packing = field("Packing"), stockIn = field("StockIn"),
              stockOut = field("StockOut"), unit = field("Unit"), rate = field("Rate"), gross = field("GrossAmt"),
              discRate = field("DiscRate"), discAmt = field("DiscAmt"), value = field("ItemValue"),
              t1Type = field("Tax1RateType"), t1Rate = field("Tax1Rate"), t1Amt = field("Tax1Amt"),
              t2Type = field("Tax2RateType"), t2Rate = field("Tax2Rate"), t2Amt = field("Tax2Amt"),
              incl = field("TotalInclTax");
    for (int i = 0; i < rows.RecordCount(); ++i) {
        const auto at = [&rows, i](int f) { return f < 0 ? db::Value() : rows.ValueAt(i, f); };
        StockLine l;
        l.FlowId = at(flowId).toLongLong();
        l.ItemCode = at(itemCode);
        l.ItemName = at(itemName);
        l.ProductSerials = at(serials);
        l.Packing = at(packing);
        l.StockIn = at(stockIn);
        l.StockOut = at(stockOut);
        l.Unit = at(unit);
        l.Rate = at(rate);
        l.GrossAmt = at(gross);
        l.DiscRate = at(discRate);
        l.DiscAmt = at(discAmt);
        l.ItemValue = at(value);
        l.Tax1RateType = at(t1Type);
        l.Tax1Rate = at(t1Rate);
        l.Tax1Amt = at(t1Amt);
        l.Tax2RateType = at(t2Type);
        l.Tax2Rate = at(t2Rate);
        l.Tax2Amt = at(t2Amt);
        l.TotalInclTax = at(incl);
        out.push_back(std::move(l));
    }
    return out;
}

ChildRows StockLineBatch(const std::vector<StockLine>& lines, const LineStamp& stamp)
{
    ChildRows batch = StockLines({QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                                  QStringLiteral("ProductSerials"), QStringLiteral("Packs"), QStringLiteral("PackPcs"),
                                  QStringLiteral("Packing"), QStringLiteral("StockIn"), QStringLiteral("StockOut"),
                                  QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("GrossAmt"),
                                  QStringLiteral("DiscRate"), QStringLiteral("DiscAmt"), QStringLiteral("ItemValue"),
                                  QStringLiteral("Tax1RateType"), QStringLiteral("Tax1Rate"), QStringLiteral("Tax1Amt"),
                                  QStringLiteral("Tax2RateType"), QStringLiteral("Tax2Rate"), QStringLiteral("Tax2Amt"),
                                  QStringLiteral("TotalInclTax"), QStringLiteral("LocationID"), QStringLiteral("JobID")});
    const bool incoming = stamp.quantityField.compare(QLatin1String("StockIn"), Qt::CaseInsensitive) == 0;
    const db::Value job = stamp.JobID.isNull() ? db::Value(0) : stamp.JobID;
    std::int64_t serial = 0;
    for (const StockLine& l : lines) {
        if (!l.isLine())
            continue;
        ChildRow row;
        row.key = l.FlowId;
        row.values = {db::Value(++serial),
                      l.ItemCode,
                      l.ItemName,
                      l.ProductSerials,
                      db::Value(1),
                      db::Value(1),
                      l.Packing,
                      incoming ? l.StockIn : db::Value(),
                      incoming ? db::Value() : l.StockOut,
                      l.Unit,
                      l.Rate,
                      l.GrossAmt,
                      l.DiscRate,
                      l.DiscAmt,
                      l.ItemValue,
                      l.Tax1RateType,
                      l.Tax1Rate,
                      l.Tax1Amt,
                      l.Tax2RateType,
                      l.Tax2Rate,
                      l.Tax2Amt,
                      l.TotalInclTax,
                      stamp.LocationID,
                      job};
        batch.rows.push_back(std::move(row));
    }
    return batch;
}

LineSums SumLines(const std::vector<StockLine>& lines)
{
    db::money::Sum gross, disc, value, tax1, tax2, incl;
    LineSums s;
    const auto add = [](db::money::Sum& sum, const db::Value& v) {
        if (!v.isNull())
            sum.add(v.toDouble());
    };
    for (const StockLine& l : lines) {
        add(gross, l.GrossAmt);
        add(disc, l.DiscAmt);
        add(value, l.ItemValue);
        add(tax1, l.Tax1Amt);
        add(tax2, l.Tax2Amt);
        add(incl, l.TotalInclTax);
        if (l.isLine())
            ++s.lines;
    }
    s.GrossAmt = gross.value();
    s.DiscAmt = disc.value();
    s.ItemValue = value.value();
    s.Tax1Amt = tax1.value();
    s.Tax2Amt = tax2.value();
    s.TotalInclTax = incl.value();
    return s;
}

db::Sql ItemBalanceSql(const QString& itemCode, int companyId, int fyid)
{
    return db::Sql("SELECT StockFlow.ItemCode, Sum(IIf(IsNull([stockin]),0,[stockin])) AS stocksin, "
                   "Sum(IIf(IsNull([stockout]),0,[stockout])) AS stocksout, [stocksin]-[stocksout] AS Ibalance "
                   "FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
                   "WHERE StockFlow.ItemCode = ? AND Transactions.Posted = Yes AND Transactions.Cancel = No "
                   "AND Transactions.InvLedger = No AND Transactions.FYID = ? AND Transactions.CompanyID = ? "
                   "GROUP BY StockFlow.ItemCode",
                   {itemCode, fyid, companyId});
}

std::optional<double> ItemBalance(const QString& itemCode, int companyId, int fyid,
                                  const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return std::nullopt;
    db::Recordset rs;
    if (!rs.TryOpen(ItemBalanceSql(itemCode, companyId, fyid), database, db::adOpenStatic, db::adLockReadOnly))
        return std::nullopt;
    if (rs.EOF())
        return 0.0;
    const double balance = rs.Fields(QStringLiteral("Ibalance")).value().toDouble();
    rs.Close();
    return balance;
}

double AvailableQuantity(double itemBalance, const db::Value& lineQuantity)
{
    return itemBalance + (lineQuantity.isNull() ? 0.0 : lineQuantity.toDouble());
}

} // namespace documents
