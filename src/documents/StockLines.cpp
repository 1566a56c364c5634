#include "documents/StockLines.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <QStringList>

#include <iterator>

namespace documents {

db::Sql NewLinesSql()
{
    return db::Sql("Select * from stockflow where tranno = 0");
}

db::Sql StoredLinesSql(std::int32_t tranNo)
{
    return db::Sql("Select * from stockflow where tranno = ? order by serial", {tranNo});
}

db::Sql StoredLinesSql(std::int32_t tranNo, StoredLineFilter filter)
{
    switch (filter) {
    case StoredLineFilter::All: break;
    case StoredLineFilter::StockOutNotNull:
        return db::Sql("Select * from stockflow where tranno = ? and stockout is not null order by serial", {tranNo});
    case StoredLineFilter::StockInNull:
        return db::Sql("Select * from stockflow where tranno = ? and stockin is null order by serial", {tranNo});
    case StoredLineFilter::StockOutNull:
        return db::Sql("Select * from stockflow where tranno = ? and stockout is null order by serial", {tranNo});
    }
    return StoredLinesSql(tranNo);
}

db::Status PadLines(db::Recordset& lines, int total)
{
    return db::AppendBlankRows(lines, total);
}

std::vector<StockLine> ReadStockLines(const db::Recordset& lines)
{
    std::vector<StockLine> out;
    if (!lines.IsOpen())
        return out;
    // Rows are read by their place, which never moves the cursor (no second cursor needed);
    // the blank rows padding the grid are not read, and only the cells that hold a value are
    // copied.
    static const std::pair<QString, db::Value StockLine::*> kStockLineFields[] = {
        {QStringLiteral("ItemCode"), &StockLine::ItemCode},
        {QStringLiteral("ItemName"), &StockLine::ItemName},
        {QStringLiteral("ProductSerials"), &StockLine::ProductSerials},
        {QStringLiteral("Packing"), &StockLine::Packing},
        {QStringLiteral("StockIn"), &StockLine::StockIn},
        {QStringLiteral("StockOut"), &StockLine::StockOut},
        {QStringLiteral("Unit"), &StockLine::Unit},
        {QStringLiteral("Rate"), &StockLine::Rate},
        {QStringLiteral("GrossAmt"), &StockLine::GrossAmt},
        {QStringLiteral("DiscRate"), &StockLine::DiscRate},
        {QStringLiteral("DiscAmt"), &StockLine::DiscAmt},
        {QStringLiteral("ItemValue"), &StockLine::ItemValue},
        {QStringLiteral("Tax1RateType"), &StockLine::Tax1RateType},
        {QStringLiteral("Tax1Rate"), &StockLine::Tax1Rate},
        {QStringLiteral("Tax1Amt"), &StockLine::Tax1Amt},
        {QStringLiteral("Tax2RateType"), &StockLine::Tax2RateType},
        {QStringLiteral("Tax2Rate"), &StockLine::Tax2Rate},
        {QStringLiteral("Tax2Amt"), &StockLine::Tax2Amt},
        {QStringLiteral("TotalInclTax"), &StockLine::TotalInclTax},
    };
    std::vector<std::pair<int, db::Value StockLine::*>> fields;
    fields.reserve(std::size(kStockLineFields));
    for (const auto& [name, member] : kStockLineFields) {
        const int f = lines.FieldIndex(name);
        if (f >= 0)
            fields.emplace_back(f, member);
    }
    const int flowId = lines.FieldIndex(QStringLiteral("FlowId"));
    const int n = lines.FilledRecordCount();
    out.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        StockLine& l = out[static_cast<size_t>(i)];
        if (flowId >= 0)
            l.FlowId = lines.ValueAt(i, flowId).toLongLong();
        for (const auto& [f, member] : fields) {
            db::Value v = lines.ValueAt(i, f);
            if (!v.isNull())
                l.*member = std::move(v);
        }
    }
    return out;
}

ChildRows ReceivedStockLines()
{
    return StockLines({QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                       QStringLiteral("Packs"), QStringLiteral("PackPcs"), QStringLiteral("StockIn"),
                       QStringLiteral("Unit"), QStringLiteral("Rate"), QStringLiteral("GrossAmt"),
                       QStringLiteral("DiscRate"), QStringLiteral("DiscAmt"), QStringLiteral("ItemValue"),
                       QStringLiteral("Tax1RateType"), QStringLiteral("Tax1Rate"), QStringLiteral("Tax1Amt"),
                       QStringLiteral("Tax2RateType"), QStringLiteral("Tax2Rate"), QStringLiteral("Tax2Amt"),
                       QStringLiteral("TotalInclTax"), QStringLiteral("LocationID"), QStringLiteral("JobID")});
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

std::optional<ItemStock> ItemStockInHand(const QString& itemCode, int companyId, int fyid,
                                         const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return std::nullopt;
    db::Recordset rs;
    if (!rs.TryOpen(ItemBalanceSql(itemCode, companyId, fyid), database, db::adOpenStatic, db::adLockReadOnly))
        return std::nullopt;
    if (rs.EOF())
        return ItemStock{};
    const ItemStock stock{rs.Fields(QStringLiteral("Ibalance")).value().toDouble(), true};
    rs.Close();
    return stock;
}

std::optional<double> ItemBalance(const QString& itemCode, int companyId, int fyid,
                                  const std::shared_ptr<db::Database>& database)
{
    const std::optional<ItemStock> stock = ItemStockInHand(itemCode, companyId, fyid, database);
    if (!stock)
        return std::nullopt;
    return stock->balance;
}

double AvailableQuantity(const ItemStock& stock, const db::Value& lineQuantity)
{
    if (!stock.moved)
        return 0.0;
    return stock.balance + (lineQuantity.isNull() ? 0.0 : lineQuantity.toDouble());
}

namespace {

// A line value as the narration writes it: a number in its plain form, whether the cell holds
// the number or the text of one; other text as it is; Null as nothing.
QString narrationPart(const db::Value& v)
{
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return text::CStr(v.toDouble());
    const QString s = v.toString();
    if (const std::optional<double> n = text::CDbl(s))
        return text::CStr(*n);
    return s;
}

std::optional<double> narrationNumber(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isNumber())
        return v.toDouble();
    return text::CDbl(v.toString());
}

} // namespace

QString LineNarration(const std::vector<StockLine>& lines, const QString& currencySymbol, const QString& quantityField,
                      bool withTaxes)
{
    const bool incoming = quantityField.compare(QLatin1String("StockIn"), Qt::CaseInsensitive) == 0;
    QString out;
    for (const StockLine& l : lines) {
        if (!l.isLine())
            continue;
        out += QLatin1Char('(') + narrationPart(l.ItemName) + QStringLiteral(" - ")
            + narrationPart(incoming ? l.StockIn : l.StockOut) + narrationPart(l.Unit) + QStringLiteral(" @")
            + currencySymbol + narrationPart(l.Rate) + QStringLiteral(" =Rs.") + narrationPart(l.ItemValue);
        if (withTaxes) {
            const std::optional<double> tax1 = narrationNumber(l.Tax1Amt);
            const std::optional<double> tax2 = narrationNumber(l.Tax2Amt);
            out += QStringLiteral(" +S.Tax Rs.");
            if (tax1 && tax2)
                out += text::CStr(db::money::Add(*tax1, *tax2));
            out += QStringLiteral(" =Rs.") + narrationPart(l.TotalInclTax);
        }
        out += QStringLiteral(") ");
    }
    return out;
}

} // namespace documents
