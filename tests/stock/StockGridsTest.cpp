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

// The edit gate of every stock grid, over the 18 columns of a blank line and of a line with an
// item: the item-given cells ask for an item first, the computed ones never open, the code
// cell always does.
TEST(StockGridsTest, TheEditGateAsksForAnItemAndNeverOpensTheComputedCells)
{
    using namespace documents;
    const std::string select = "Select Inventory Item";
    const std::string service = " If you want to enter a service, then give 'Service' in Item Code Column.";
    const auto entering = [&](const char* what) { return "Select inventory item before entering " + std::string(what) + "." + service; };
    const std::string taxRate = "Select inventory item before entering tax rate.";
    struct Case {
        int column;
        bool opens;            // on a line with an item
        std::string message;   // on a blank line ("" and not opening: refused silently)
        bool opensBlank;
    } cases[] = {
        {kLineItemCode, true, "", true},
        {kLineFlowId, true, "", true},
        {kLineItemName, true, entering("description"), false},
        {kLineQuantity, true, entering("quantity"), false},
        {kLineUnit, false, "", false},
        {kLineRate, true, entering("rate"), false},
        {kLineGrossAmt, false, "", false},
        {kLineDiscRate, true, entering("discount rate"), false},
        {kLineDiscAmt, true, entering("discount amount"), false},
        {kLineItemValue, false, "", false},
        {kLineTax1RateType, false, "", false},
        {kLineTax1Rate, true, taxRate, false},
        {kLineTax1Amt, false, "", false},
        {kLineTax2RateType, false, "", false},
        {kLineTax2Rate, true, taxRate, false},
        {kLineTax2Amt, false, "", false},
        {kLineTotalInclTax, false, "", false},
        {kLinePacking, true, entering("packing details"), false},
        {-1, true, "", true},
        {kLineColumns, true, "", true},
    };
    const bool typedTax = StockGridSettings(StockGrid::AddInventory).taxAmountsTyped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A code of blanks counts as an item.
        for (const char* code : {"HW-01", " "}) {
            const LineEditCheck filled = CheckLineEdit(c.column, code, "", typedTax);
            EXPECT_EQ(filled.allowed, c.opens);
            EXPECT_TRUE(filled.messages.isEmpty());
        }
        const LineEditCheck blank = CheckLineEdit(c.column, "", "", typedTax);
        EXPECT_EQ(blank.allowed, c.opensBlank);
        if (c.message.empty()) {
            EXPECT_TRUE(blank.messages.isEmpty());
        } else {
            ASSERT_EQ(blank.messages.size(), 1);
            EXPECT_EQ(blank.messages[0].text.toStdString(), c.message);
            EXPECT_EQ(blank.messages[0].title.toStdString(), select);
        }
    }

    // A discount percent, even "0", bars the discount amount; without an item both are said.
    const std::string discountError = "You cannot enter discount amount, if you have already given discount rate in "
                                      "percent. If you want to give discount amount manually then clear discount rate.";
    const LineEditCheck withItem = CheckLineEdit(kLineDiscAmt, "HW-01", "0", typedTax);
    EXPECT_FALSE(withItem.allowed);
    ASSERT_EQ(withItem.messages.size(), 1);
    EXPECT_EQ(withItem.messages[0].text.toStdString(), discountError);
    EXPECT_EQ(withItem.messages[0].title.toStdString(), "Discount Error");
    const LineEditCheck neither = CheckLineEdit(kLineDiscAmt, "", "0", typedTax);
    EXPECT_FALSE(neither.allowed);
    ASSERT_EQ(neither.messages.size(), 2);
    EXPECT_EQ(neither.messages[0].text.toStdString(), entering("discount amount"));
    EXPECT_EQ(neither.messages[0].title.toStdString(), select);
    EXPECT_EQ(neither.messages[1].title.toStdString(), "Discount Error");
}
