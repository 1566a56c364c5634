#include "stock/StockGrids.h"

#include "documents/BoxReadings.h"
#include "documents/LineArithmetic.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace stock {

using documents::LineSums;
using documents::StockGridConfig;
using documents::StoredLineFilter;
using forms::Align;
using forms::ColumnDef;

namespace {

// A caption with the blanks that place it in its column.
QString stockCaption(int blanks, const char* caption)
{
    return QString(blanks, QLatin1Char(' ')) + QLatin1String(caption);
}

struct StockGridFacts {
    const char* quantityField;
    int rows;
    StoredLineFilter stored;
    int descriptionTwips;
    bool serials;
    int listRowsBelow;  // the rows shown under which the pick list opens below the row
    int listWidth;
};

StockGridFacts stockGridFacts(StockGrid grid)
{
    constexpr int shortDoc = documents::kStockDocumentLineRows;
    constexpr int longDoc = documents::kDocumentLineRows;
    constexpr int below = documents::kListAlwaysBelow;
    constexpr int list = 7800;
    switch (grid) {
    case StockGrid::AddInventory: return {"StockIn", shortDoc, StoredLineFilter::All, 5640, true, 7, list};
    case StockGrid::ReduceInventory: return {"StockOut", shortDoc, StoredLineFilter::All, 5640, true, 7, list};
    case StockGrid::InventoryTransfers:
        return {"StockOut", shortDoc, StoredLineFilter::StockOutNotNull, 5640, true, 7, list};
    case StockGrid::ProductionIn: return {"StockOut", longDoc, StoredLineFilter::StockInNull, 5160, true, 0, list};
    case StockGrid::ProductionOut: return {"StockIn", longDoc, StoredLineFilter::StockOutNull, 5160, true, below, list};
    case StockGrid::MaterialIssues: return {"StockOut", longDoc, StoredLineFilter::All, 5640, true, 7, list};
    case StockGrid::ProductionNotes: return {"StockIn", longDoc, StoredLineFilter::All, 5640, true, 7, list};
    case StockGrid::BillofMaterial: break;
    }
    return {"StockOut", longDoc, StoredLineFilter::All, 5640, false, below, 7680};
}

// A cost box as it must read: its text when it holds a number, else "0.00".
QString stockCostBox(const QString& typed)
{
    return text::IsNumeric(typed) ? typed : QStringLiteral("0.00");
}

} // namespace

QList<ColumnDef> StockGridColumns(const QString& quantityField, int descriptionTwips, bool serialsButton)
{
    const QString amount = QStringLiteral("0.00;(0.00)");
    ColumnDef description("ItemName", stockCaption(2, "Description"), descriptionTwips, "", Align::Left);
    if (serialsButton)
        description.withButton();
    return {
        ColumnDef("ItemCode", stockCaption(11, "Item Code"), 1995, "", Align::Center),
        ColumnDef("FlowId", "flowid").hide(),
        description,
        ColumnDef(quantityField, stockCaption(11, "Quantity"), 1800, amount, Align::Center),
        ColumnDef("Unit", stockCaption(2, "Unit"), 600, "", Align::Center),
        ColumnDef("Rate", stockCaption(15, "Rate"), 1800, amount, Align::Right),
        ColumnDef("GrossAmt", stockCaption(13, "Amount"), 1995, amount, Align::Right),
        ColumnDef("DiscRate", "Disc %").hide(),
        ColumnDef("DiscAmt", stockCaption(2, "Discount"), 1515, amount).hide(),
        ColumnDef("ItemValue", "Value Excl. Tax", 1515, amount).hide(),
        ColumnDef("Tax1RateType", "Tax1Type").hide().asYesNo(),
        ColumnDef("Tax1Rate", "GST Rate").hide(),
        ColumnDef("Tax1Amt", "GST Amount", 1515, amount).hide(),
        ColumnDef("Tax2RateType", "Tax2Type").hide().asYesNo(),
        ColumnDef("Tax2Rate", "SED Rate").hide(),
        ColumnDef("Tax2Amt", "SED Amount", 1515, amount).hide(),
        ColumnDef("TotalInclTax", stockCaption(1, "Value Incl. Tax"), 1515, amount).hide(),
        ColumnDef("Packing", stockCaption(27, "Packing Detail")).hide(),
    };
}

StockGridConfig StockGridSettings(StockGrid grid)
{
    const StockGridFacts f = stockGridFacts(grid);
    StockGridConfig c;
    c.quantityField = QString::fromLatin1(f.quantityField);
    c.columns = StockGridColumns(c.quantityField, f.descriptionTwips, f.serials);
    c.taxAmountsTyped = false;
    c.discountRounding = documents::DiscountRounding::TwoDecimals;
    c.untaxed = true;
    c.storedLines = f.stored;
    c.productSerials = f.serials;
    c.availableStock = false;
    c.rows = f.rows;
    c.listOffsetTwips = 320;
    c.listRowsBelow = f.listRowsBelow;
    c.listAboveTwips = 3200;
    c.listWidthTwips = f.listWidth;
    c.takeFromItemSource = true;
    return c;
}

documents::ItemQuery StockItemQuery(StockGrid grid)
{
    return grid == StockGrid::BillofMaterial ? documents::ItemQuery::BillOfMaterial : documents::ItemQuery::Stock;
}

// ---- Document totals ----------------------------------------------------------------------------

StockTotals ComputeStockTotals(const LineSums& lines)
{
    StockTotals t;
    t.TInc = documents::TotalText(lines.GrossAmt);
    t.wordsAmount = documents::PlainReading(t.TInc);
    return t;
}

ProductionTotals ComputeProductionTotals(const LineSums& materials, const LineSums& products,
                                         const ProductionCosts& typed)
{
    namespace money = db::money;
    ProductionTotals t;
    t.TotM = documents::TotalText(materials.GrossAmt);
    t.TotL = stockCostBox(typed.TotL);
    t.TotFOH = stockCostBox(typed.TotFOH);
    t.TotOS = stockCostBox(typed.TotOS);
    const double cost = money::Add(money::Add(money::Add(text::Val(t.TotL), materials.GrossAmt), text::Val(t.TotFOH)),
                                   text::Val(t.TotOS));
    t.TotCOP = documents::TotalText(cost);
    t.TotCGM = documents::TotalText(products.GrossAmt);
    t.wordsAmount = documents::PlainReading(t.TotCGM);
    return t;
}

BillOfMaterialTotals ComputeBillOfMaterialTotals(const LineSums& materials, const BillCosts& typed)
{
    namespace money = db::money;
    BillOfMaterialTotals t;
    t.TExc = documents::TotalText(materials.GrossAmt);
    t.Labour = stockCostBox(typed.Labour);
    t.FOH = stockCostBox(typed.FOH);
    const double cost =
        money::Add(money::Add(text::Val(t.Labour), documents::SignedReading(t.TExc)), text::Val(t.FOH));
    t.TotalCost = documents::TotalText(cost);
    t.wordsAmount = documents::PlainReading(t.TotalCost);
    return t;
}

} // namespace stock
