// The amount columns of the report grids: a seven-digit amount shows whole in the grid's font.
#include "ReportsFixture.h"

#include "reports/frame/AmountColumns.h"

#include "app/Parent.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/text/Text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The room a cell's text needs to show unelided: its advance in the grid's font (to the next whole
// pixel), the cell's text margins each side and the grid line.
int shownWidth(const forms::DataGrid& grid, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(text)));
    return advance + 2 * margin + 1;
}

// The width a grid's shown columns take with its record selectors, its frame and a vertical
// scroll bar: what a long list needs to show every column without a horizontal scroll.
int widthWithScrollBar(const forms::DataGrid& grid)
{
    int width = grid.verticalHeader()->width() + 2 * grid.frameWidth() +
                grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.column(c).visible() ? grid.columnWidth(c) : 0;
    return width;
}

TEST(AmountColumns, TheAmountWidthShowsASevenDigitAmountWhole)
{
    forms::DataGrid grid;
    grid.setColumns({{QStringLiteral("Amount"), QStringLiteral("Amount"), reports::kAmountColumnWidth,
                      QStringLiteral("0.00;(0.00)"), forms::Align::Right}});
    const QString shown = text::Format(1234567.89, grid.column(0).format());
    EXPECT_EQ(shown, QStringLiteral("1234567.89"));
    EXPECT_LE(shownWidth(grid, shown), grid.columnWidth(0));
}

using AmountColumnsOfWindows = reportstest::ReportsTest;

// Every amount column of the analyses, registers, party summaries, settlements, item,
// production and order tracking reports shows 1,234,567.89 (in its format) whole, and the
// windows that fit a 1024-pixel screen with their frame still fit it (the sale and purchase
// reports and registers are wider and scroll).
TEST_F(AmountColumnsOfWindows, ShowASevenDigitAmountWhole)
{
    const struct {
        const char* name;
        bool fits;
    } windows[] = {{"InventorySaleAnalysis", true},         {"InventoryPurchAnalysis", true},
                   {"ServicesAnalysis", true},              {"SaleReport", false},
                   {"PurchaseReport", false},               {"SaleReportRegister", false},
                   {"PurchaseReportRegister", false},       {"SaleReportParty", true},
                   {"PurchaseReportParty", true},           {"ReceiptReport", true},
                   {"PaymentReport", true},                 {"SaleActivityReportInvoice", true},
                   {"PurchaseActivityReportInvoice", true}, {"SaleActivityReportParty", true},
                   {"PurchaseActivityReportParty", true},   {"SaleReportItem", true},
                   {"PurchaseReportItem", true},            {"ItemSaleProfit", true},
                   {"ProductionReport", true},              {"ConsumptionReport", true},
                   {"SaleOrdersTracking", true},            {"PurchaseOrdersTracking", true}};
    // Quantities and rates are not amounts.
    const QStringList notAmounts{"quantity", "rate", "qtysold", "totqty", "totinvoices"};
    int grids = 0;
    constexpr int kFrame = 8;  // the window frame's borders, pixels
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(Parent->OpenWindow(QString::fromLatin1(w.name)));
        auto* window = Parent->findChild<forms::ChildWindow*>(QString::fromLatin1(w.name));
        ASSERT_NE(window, nullptr);
        if (w.fits) {
            EXPECT_LE(window->width() + kFrame, 1024);
        }
        for (const forms::DataGrid* grid : window->findChildren<forms::DataGrid*>()) {
            ++grids;
            for (int c = 0; c < grid->columnCount(); ++c) {
                const forms::GridColumn& col = grid->column(c);
                if (!col.visible() || col.alignment() != forms::Align::Right || !col.format().contains(QLatin1Char('0'))
                    || notAmounts.contains(col.dataField().toLower()))
                    continue;
                const QString shown = text::Format(1234567.89, col.format());
                EXPECT_LE(shownWidth(*grid, shown), grid->columnWidth(c))
                    << grid->objectName().toStdString() << " " << col.dataField().toStdString();
            }
        }
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GE(grids, 20);
}

// A party's year on a busy file passes ten million: the summaries by party show it whole in their
// two totals, returns in parentheses.
TEST_F(AmountColumnsOfWindows, ThePartySummariesShowAnEightDigitTotalWhole)
{
    for (const char* name : {"SaleReportParty", "PurchaseReportParty"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        auto* grid = Parent->findChild<forms::DataGrid*>(QStringLiteral("DetailGrid"));
        ASSERT_NE(grid, nullptr);
        int totals = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const forms::GridColumn& col = grid->column(c);
            if (col.dataField() != QLatin1String("TotExTax") && col.dataField() != QLatin1String("TotTrAmount"))
                continue;
            ++totals;
            const QString shown = text::Format(-13100720.77, col.format());
            EXPECT_EQ(shown, QStringLiteral("(13,100,720.77)"));
            EXPECT_LE(shownWidth(*grid, shown), grid->columnWidth(c)) << col.dataField().toStdString();
        }
        EXPECT_EQ(totals, 2);
        // ... and every column still shows within the grid, none behind a horizontal scroll.
        EXPECT_LE(widthWithScrollBar(*grid), grid->width());
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A list long enough to scroll still shows its last column whole beside the scroll bar, in the
// report windows whose grid stands at a fixed width (the sale and purchase reports and
// registers, the receipt and payment lists, the item analyses, the inventory ledgers, the
// agings and the settlements' upper grids are wider than any window, a party's name of 30
// characters among their columns, and scroll by design: ReportFrameTest).
TEST_F(AmountColumnsOfWindows, TheGridsShowEveryColumnBesideTheirScrollBar)
{
    const char* const windows[] = {
        "AccLedgers", "AccBalances", "SaleReportItem", "PurchaseReportItem", "InventoryBalances", "CustomerBalances",
        "VendorBalances", "CashBalances", "DailyJournal", "ItemSaleProfit", "SaleOrdersTracking",
        "PurchaseOrdersTracking", "SaleReportParty", "PurchaseReportParty", "JobLedgers", "ProductionReport",
        "ConsumptionReport"};
    int grids = 0;
    for (const char* name : windows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        auto* window = Parent->findChild<forms::ChildWindow*>(QString::fromLatin1(name));
        ASSERT_NE(window, nullptr);
        for (const forms::DataGrid* grid : window->findChildren<forms::DataGrid*>()) {
            ++grids;
            EXPECT_LE(widthWithScrollBar(*grid), grid->width()) << grid->objectName().toStdString();
        }
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(grids, 20);
}

} // namespace
