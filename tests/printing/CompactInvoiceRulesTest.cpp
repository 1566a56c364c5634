// The collapse of the compact invoices' totals rows, from the four window numbers.
#include "printing/CompactInvoiceRules.h"

#include <gtest/gtest.h>

using printing::CollapseCompactTotals;
using printing::CompactTotalsInput;

TEST(CompactInvoiceRulesTest, EmptyRowsGoAndTheRowsBelowMoveUp)
{
    struct Case {
        const char* name;
        CompactTotalsInput in;
        bool discount, carriage, net;  // shown
        int carriageTop, netTop;
    };
    // The Discount row designed at 576, each row 285 high.
    const Case cases[] = {
        {"all shown", {.discounts = 5, .carriage = 10, .netTotal = 95, .grossSum = 100}, true, true, true, 861, 1146},
        {"no discount", {.discounts = 0, .carriage = 50, .netTotal = 150, .grossSum = 100}, false, true, true, 576, 861},
        {"net equals gross", {.discounts = 50, .carriage = 50, .netTotal = 100, .grossSum = 100}, true, true, false,
         861, 1146},
        {"only totals", {.discounts = 0, .carriage = 0, .netTotal = 100, .grossSum = 100}, false, false, false, 576,
         576},
        {"negative amounts stay", {.discounts = -5, .carriage = -20, .netTotal = 85, .grossSum = 100}, true, true, true,
         861, 1146},
        {"a residue is no amount", {.discounts = 0.1 + 0.2 - 0.3, .carriage = 0, .netTotal = 0.1 + 0.2, .grossSum = 0.3},
         false, false, false, 576, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const printing::CompactTotalsRows rows = CollapseCompactTotals(c.in, 576, 285, 285, 285);
        EXPECT_EQ(rows.discount.shown, c.discount);
        EXPECT_EQ(rows.carriage.shown, c.carriage);
        EXPECT_EQ(rows.net.shown, c.net);
        EXPECT_EQ(rows.discount.height, c.discount ? 285 : 0);
        EXPECT_EQ(rows.carriage.height, c.carriage ? 285 : 0);
        EXPECT_EQ(rows.net.height, c.net ? 285 : 0);
        EXPECT_EQ(rows.discount.top, 576);
        EXPECT_EQ(rows.carriage.top, c.carriageTop);
        EXPECT_EQ(rows.net.top, c.netTop);
    }
}
