// The stock grids' parameters and the three forms of their document totals.
#include "stock/StockGrids.h"

#include "documents/AmountInWords.h"

#include <gtest/gtest.h>

using namespace stock;
using documents::LineSums;
using documents::StoredLineFilter;

namespace {

LineSums gridsAmount(double gross)
{
    LineSums s;
    s.GrossAmt = gross;
    s.ItemValue = gross + 1000;  // only the amounts count
    s.TotalInclTax = gross + 2000;
    return s;
}

} // namespace

TEST(StockGridsTest, EachGridHasItsQuantityColumnRowsAndStoredLines)
{
    struct Case {
        StockGrid grid;
        const char* quantity;
        int rows;
        StoredLineFilter stored;
        int descriptionWidth;
        bool serials;
    } cases[] = {
        {StockGrid::AddInventory, "StockIn", 200, StoredLineFilter::All, 5640, true},
        {StockGrid::ReduceInventory, "StockOut", 200, StoredLineFilter::All, 5640, true},
        {StockGrid::InventoryTransfers, "StockOut", 200, StoredLineFilter::StockOutNotNull, 5640, true},
        {StockGrid::ProductionIn, "StockOut", 500, StoredLineFilter::StockInNull, 5160, true},
        {StockGrid::ProductionOut, "StockIn", 500, StoredLineFilter::StockOutNull, 5160, true},
        {StockGrid::MaterialIssues, "StockOut", 500, StoredLineFilter::All, 5640, true},
        {StockGrid::ProductionNotes, "StockIn", 500, StoredLineFilter::All, 5640, true},
        {StockGrid::BillofMaterial, "StockOut", 500, StoredLineFilter::All, 5640, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity + std::to_string(c.rows));
        const documents::StockGridConfig g = StockGridSettings(c.grid);
        EXPECT_EQ(g.quantityField, c.quantity);
        EXPECT_EQ(g.columns.at(documents::kLineQuantity).field, c.quantity);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.storedLines, c.stored);
        EXPECT_EQ(g.columns.at(documents::kLineItemName).width, c.descriptionWidth);
        EXPECT_EQ(g.columns.at(documents::kLineItemName).button, c.serials);
        EXPECT_EQ(g.productSerials, c.serials);
        EXPECT_TRUE(g.untaxed);
        EXPECT_FALSE(g.taxAmountsTyped);
        EXPECT_FALSE(g.availableStock);
        ASSERT_EQ(g.columns.size(), documents::kLineColumns);
        for (int col = 0; col < documents::kLineColumns; ++col)
            EXPECT_EQ(g.columns.at(col).visible, col == 0 || (col >= 2 && col <= 6)) << col;
    }
}

TEST(StockGridsTest, CaptionsKeepTheirBlanks)
{
    const QList<forms::ColumnDef> c = StockGridSettings(StockGrid::AddInventory).columns;
    const char* captions[] = {"           Item Code", "flowid", "  Description", "           Quantity", "  Unit",
                              "               Rate", "             Amount", "Disc %", "  Discount", "Value Excl. Tax",
                              "Tax1Type", "GST Rate", "GST Amount", "Tax2Type", "SED Rate", "SED Amount",
                              " Value Incl. Tax", "                           Packing Detail"};
    for (int col = 0; col < documents::kLineColumns; ++col)
        EXPECT_EQ(c.at(col).caption, captions[col]) << col;
}

TEST(StockGridsTest, OneTotalIsTheSumOfTheAmounts)
{
    struct Case {
        double gross;
        const char* box;
        double words;
    } cases[] = {
        {0, "0.00", 0},
        {12.75, "12.75", 12.75},
        {1234.5, "1234.50", 1234.5},
        {-12.5, " (12.50)", 0},  // a negative total is written in words as zero
    };
    for (const Case& c : cases) {
        const StockTotals t = ComputeStockTotals(gridsAmount(c.gross));
        EXPECT_EQ(t.TInc, c.box);
        EXPECT_DOUBLE_EQ(t.wordsAmount, c.words);
    }
    EXPECT_EQ(documents::AmountInWords(ComputeStockTotals(gridsAmount(1234.5)).wordsAmount),
              "one thousand, two hundred thirty-four and 50/100");
}

TEST(StockGridsTest, ProductionCostsTheMaterialsAndValuesTheProducts)
{
    const ProductionTotals t = ComputeProductionTotals(gridsAmount(100.00), gridsAmount(125.50), {"20.00", "5.50", "0.00"});
    EXPECT_EQ(t.TotM, "100.00");
    EXPECT_EQ(t.TotCOP, "125.50");
    EXPECT_EQ(t.TotCGM, "125.50");
    EXPECT_DOUBLE_EQ(t.wordsAmount, 125.5);
    EXPECT_EQ(t.TotL, "20.00");  // numbers stay as typed

    // Boxes without a number become "0.00"; the materials count unrounded.
    const ProductionTotals cleared = ComputeProductionTotals(gridsAmount(0.004), gridsAmount(120), {"", "abc", "1.001"});
    EXPECT_EQ(cleared.TotL, "0.00");
    EXPECT_EQ(cleared.TotFOH, "0.00");
    EXPECT_EQ(cleared.TotOS, "1.001");
    EXPECT_EQ(cleared.TotM, "0.00");
    EXPECT_EQ(cleared.TotCOP, "1.01");  // 0 + 0.004 + 0 + 1.001
    EXPECT_EQ(cleared.TotCGM, "120.00");
}

TEST(StockGridsTest, BillOfMaterialAddsLabourAndOverheadToTheShownMaterials)
{
    const BillOfMaterialTotals t = ComputeBillOfMaterialTotals(gridsAmount(80.00), {"15.00", "5.00"});
    EXPECT_EQ(t.TExc, "80.00");
    EXPECT_EQ(t.TotalCost, "100.00");
    EXPECT_EQ(documents::AmountInWords(t.wordsAmount), "one hundred and 00/100");

    // The materials as TExc shows them, rounded to cents.
    const BillOfMaterialTotals rounded = ComputeBillOfMaterialTotals(gridsAmount(0.004), {"1.001", ""});
    EXPECT_EQ(rounded.FOH, "0.00");
    EXPECT_EQ(rounded.TotalCost, "1.00");
}
