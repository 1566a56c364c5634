#include "stock/OpeningStockRules.h"

#include "stock/StockGrids.h"

#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"

namespace stock {

documents::StockGridConfig OpeningStockGridSettings()
{
    // The additions' grid: quantity in StockIn, rate and amount, no taxes, Product Serials.
    documents::StockGridConfig c = StockGridSettings(StockGrid::AddInventory);
    c.rows = kOpeningStockBlankRows;  // at least; the window pads to the catalogue's size
    // The item list opens below the first ten rows shown, above the row from the eleventh.
    c.listRowsBelow = 10;
    c.listAboveTwips = 3420;
    return c;
}

namespace opening {

documents::LineResult ComputeLine(const documents::LineCells& cells)
{
    return documents::ComputeUntaxedLine(cells);
}

QString TotalValue(const std::vector<documents::StockLine>& lines)
{
    return ComputeStockTotals(documents::SumLines(lines)).TInc;
}

} // namespace opening

db::Sql OpeningDocumentSql(int companyId, int fyid)
{
    return db::Sql("SELECT * from transactions where trantype=11 and fyid = ? and companyid = ? order by docno",
                   {fyid, companyId});
}

db::Sql ItemCountSql()
{
    return db::Sql("SELECT Count(StockLevel3.ItemCode) AS NoofItem FROM StockLevel3");
}

db::Sql OpeningLocationsSql()
{
    return db::Sql("Select Locationid, LocationName from StockLocation order by LocationName");
}

db::Sql OpeningStockLinesSql(std::int32_t tranNo, const db::Value& locationId)
{
    return db::Sql("SELECT * from stockflow where TranNo=? and locationid=? order by serial", {tranNo, locationId});
}

documents::ChildRows OpeningStockRows(const std::vector<documents::StockLine>& lines, const db::Value& locationId)
{
    documents::ChildRows rows =
        documents::StockLineBatch(lines, {.quantityField = QStringLiteral("StockIn"), .LocationID = locationId,
                                          .JobID = db::Value(0)});
    rows.scopeColumn = QStringLiteral("LocationID");
    rows.scopeValue = locationId;
    return rows;
}

documents::SaveResult SaveOpeningStockLines(std::int32_t tranNo, const documents::ChildRows& rows,
                                            const documents::DocumentSession& session,
                                            const std::shared_ptr<db::Database>& database)
{
    documents::Document doc;
    doc.tranType = documents::kOpeningBalanceType;
    doc.tranNo = tranNo;
    doc.children.push_back(rows);
    return documents::WriteDocumentLines(doc, session, database);
}

db::Status DeleteOpeningStock(std::int32_t tranNo, const db::Value& locationId,
                              const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    return db::RunAtomic(
        [&] {
            return database->TryExecute(
                db::Sql("DELETE * From stockflow Where TranNo = ? AND LocationID = ?", {tranNo, locationId}));
        },
        database);
}

// ---- Import Items -------------------------------------------------------------------------------

db::Sql ImportItemsSql()
{
    return db::Sql("Select itemcode, itemname, unit, purchaseprice, tax1ratetype, tax2ratetype from stocklevel3 "
                   "where catid not like 'Service' order by itemcode");
}

db::Status ImportOpeningItems(db::Recordset& lines, db::Recordset& items, const db::Value& tranNo,
                              const db::Value& locationId, std::int32_t* padCount)
{
    // The columns of an imported line, in the order the row is built.
    static const QStringList kImportedFields =
        QStringLiteral("TranNo Serial ItemCode ItemName Packs PackPcs StockIn Unit Rate GrossAmt DiscRate DiscAmt "
                       "ItemValue Tax1RateType Tax1Rate Tax1Amt Tax2RateType Tax2Rate Tax2Amt TotalInclTax "
                       "LocationID JobID")
            .split(QLatin1Char(' '));
    for (db::Status s = items.TryMoveFirst(); s && !items.EOF(); s = items.TryMoveNext()) {
        const db::Params values = {tranNo, 0, items.Get(QStringLiteral("itemcode")),
                                   items.Get(QStringLiteral("itemname")), 1, 1, 0,
                                   items.Get(QStringLiteral("unit")), items.Get(QStringLiteral("purchaseprice")),
                                   0, 0, 0, 0, items.Get(QStringLiteral("tax1ratetype")), 0, 0,
                                   items.Get(QStringLiteral("tax2ratetype")), 0, 0, 0, locationId, 0};
        if (const db::Status s2 = lines.TryAddNew(kImportedFields, values); !s2)
            return s2;
    }
    // Renumber the lines in grid order; the rows without an item (the blank rows) go.
    std::int32_t serial = 0;
    if (lines.RecordCount() > 0)
        (void)lines.TryMoveFirst();
    while (lines.IsOpen() && !lines.EOF()) {
        if (lines.Get(QStringLiteral("ItemCode")).isNull()) {
            if (const db::Status s = lines.TryDelete(); !s)
                return s;
        } else {
            ++serial;
            for (const auto& [field, value] :
                 {std::pair{"Serial", db::Value(serial)}, std::pair{"TranNo", tranNo},
                  std::pair{"LocationID", locationId}, std::pair{"JobID", db::Value(0)}})
                if (const db::Status s = lines.TrySet(QString::fromLatin1(field), value); !s)
                    return s;
        }
        (void)lines.TryMoveNext();
    }
    *padCount = serial;
    return documents::PadLines(lines, serial + kOpeningStockBlankRows);
}

} // namespace stock
