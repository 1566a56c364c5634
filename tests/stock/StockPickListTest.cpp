// The item pick list of the stock windows' line grids, worked from the keyboard and the mouse as
// a user does: where it opens, how each key released in the item code narrows it, when it
// closes, what taking an item writes into the line, the cells that ask for an item first, and
// the grid's own keys (Esc, Up, Enter, Tab, Ctrl+S, Ctrl+P).
#include "stock/OpeningBalancesInv.h"
#include "stock/ProductionWindow.h"
#include "stock/StockWindows.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace stock;
using documents::kLineDiscAmt;
using documents::kLineDiscRate;
using documents::kLineGrossAmt;
using documents::kLineItemCode;
using documents::kLineItemName;
using documents::kLinePacking;
using documents::kLineQuantity;
using documents::kLineRate;
using documents::kLineTax1Rate;
using documents::kLineTax1RateType;
using documents::kLineTax2Rate;
using documents::kLineTax2RateType;
using documents::kLineUnit;
using testsupport::focus;
using testsupport::focused;
using testsupport::key;
using testsupport::type;

namespace {

std::string pickText(const QString& s) { return s.toStdString(); }

class StockPickListTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerStockWindows();
        const auto& d = session().database();
        const QStringList fields{"ItemCode", "ItemName", "Unit", "ValuationCost2", "Tax1RateType", "Tax2RateType",
                                 "Status"};
        testrows::Insert(d, "StockLevel3", fields, {"HW-01", "Hammer", "Pcs", 5.25, true, false, false});
        testrows::Insert(d, "StockLevel3", fields, {"HW-02", "Chisel", "Pcs", 2.25, true, false, false});
        testrows::Insert(d, "StockLevel3", fields, {"HX-03", "Old hammer", "Pcs", 1.0, true, false, true});
        testrows::Insert(d, "StockLevel3", fields, {"NU-01", "Loose nails", db::Value(), 1.5, false, false, false});
        testrows::Insert(d, "StockLevel3", fields, {"PL-05", "O'Brien pliers", "Pcs", 7.0, true, true, false});
        app::LoadItemList(*Parent);
        testsupport::showMain();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    template <class W>
    W& open(const char* name)
    {
        EXPECT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        W* w = forms::loadedChild<W>();
        EXPECT_NE(w, nullptr);
        QApplication::processEvents();
        return *w;
    }
    // The item code cell of a row, the focus in its grid.
    static void toCodeCell(forms::DataGrid& grid, int row)
    {
        focus(grid);
        ASSERT_TRUE(grid.dataSource()->TryMoveTo(row).ok());
        grid.setCol(kLineItemCode);
        QApplication::processEvents();
    }
    // The codes the item list shows, in order.
    static std::string listed(documents::LineDocumentWindow& w)
    {
        QStringList codes;
        db::Recordset& rows = w.InvCodes.recordset();
        for (int r = 0; r < rows.RecordCount(); ++r)
            codes << rows.ValueAt(r, rows.FieldIndex(QStringLiteral("ItemCode"))).toString();
        EXPECT_EQ(w.ItemCodeList.listCount(), codes.size());
        return codes.join(QLatin1Char(' ')).toStdString();
    }
    // The list's top in twips from the top of the row it opened for.
    template <class W>
    static int listTopFromRow(W& w, forms::DataGrid& grid)
    {
        const QPoint gridAt = grid.mapTo(w.ItemCodeList.parentWidget(), QPoint(0, 0));
        return forms::twips(w.ItemCodeList.y() - gridAt.y()) - grid.rowTop(grid.row());
    }
    // The focus is in the grid, or in the cell being edited.
    static bool inGrid(forms::DataGrid& grid) { return focused() == &grid || (grid.editActive() && focused() == grid.editor()); }
    std::string cell(forms::DataGrid& grid, int column) { return pickText(grid.column(column).text()); }
};

} // namespace

TEST_F(StockPickListTest, TheListOpensBesideTheRowAndNarrowsWithEachKeyReleased)
{
    auto& w = open<AddInventory>("AddInventory");
    toCodeCell(w.Grid, 3);
    ASSERT_EQ(w.Grid.row(), 3);
    type("hw");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_NEAR(listTopFromRow(w, w.Grid), 320, 15);  // below the row
    EXPECT_EQ(w.ItemCodeList.width(), forms::px(7800));
    EXPECT_EQ(w.ItemCodeList.height(), forms::px(3210));
    EXPECT_EQ(listed(w), "HW-01 HW-02");  // the inactive HX-03 never
    type("-0");
    EXPECT_EQ(listed(w), "HW-01 HW-02");
    type("1");
    EXPECT_EQ(listed(w), "HW-01");
    EXPECT_EQ(pickText(w.InvCodeTxt.text()), "HW-01");
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Backspace);
    EXPECT_EQ(listed(w), "HW-01 HW-02 NU-01 PL-05");  // the emptied cell: the whole active catalogue
    // A percent sign matches any run of characters, a quote itself; no query fails.
    type("h%1");
    EXPECT_EQ(listed(w), "HW-01");
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backspace);
    type("'");
    EXPECT_EQ(listed(w), "PL-05");
    type("_");
    EXPECT_EQ(listed(w), "PL-05");
    EXPECT_TRUE(msgBox().empty());

    // Leaving the item cell hides the list and gives it the whole catalogue again.
    w.Grid.cancelEdit();
    key(Qt::Key_Right);
    EXPECT_FALSE(w.ItemCodeList.isVisible());
    EXPECT_EQ(listed(w), "HW-01 HW-02 NU-01 PL-05");

    // From the eighth row shown on, above the row: its lower edge 10 twips under the row's top.
    toCodeCell(w.Grid, 7);
    ASSERT_EQ(w.Grid.row(), 7);
    type("n");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_NEAR(listTopFromRow(w, w.Grid), -3200, 15);
    EXPECT_NEAR(listTopFromRow(w, w.Grid) + forms::twips(w.ItemCodeList.height()), 10, 15);
    EXPECT_EQ(listed(w), "NU-01 PL-05");
}

TEST_F(StockPickListTest, ProductionOpensTheListAboveItsMaterialsAndBelowItsProducts)
{
    auto& w = open<Production>("Production");
    toCodeCell(w.Grid, 1);
    type("h");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    const int aboveMaterials = listTopFromRow(w, w.Grid);
    // Above the row, unless that would leave the window: then below it, never over it.
    if (w.Grid.mapTo(&w, QPoint(0, 0)).y() + forms::px(w.Grid.rowTop(w.Grid.row()) - 3200) >= 0) {
        EXPECT_NEAR(aboveMaterials, -3200, 15);
    } else {
        EXPECT_NEAR(aboveMaterials, 320, 15);
    }
    const int rowTopPx = w.Grid.mapTo(&w, QPoint(0, 0)).y() + forms::px(w.Grid.rowTop(w.Grid.row()));
    const int rowBottomPx = rowTopPx + forms::px(w.Grid.rowHeight());
    EXPECT_TRUE(w.ItemCodeList.y() + w.ItemCodeList.height() <= rowTopPx || w.ItemCodeList.y() >= rowBottomPx - 2)
        << "the list covers the row";
    w.Grid.cancelEdit();

    toCodeCell(w.GridOut, 0);
    type("h");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_NEAR(listTopFromRow(w, w.GridOut), 320, 15);
    // The product taken goes to the grid used last, its line recomputed.
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), &w.ItemCodeList);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), &w.GridOut);
    EXPECT_EQ(cell(w.GridOut, kLineItemCode), "HW-01");
    EXPECT_EQ(cell(w.GridOut, kLineRate), "5.25");
    EXPECT_EQ(pickText(w.TotCGM.text()), "0.00");
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    EXPECT_EQ(cell(w.Grid, kLineItemCode), "");
}

TEST_F(StockPickListTest, FocusElsewhereClosesTheListWithinOneTick)
{
    auto& w = open<ReduceInventory>("ReduceInventory");
    toCodeCell(w.Grid, 0);
    type("hw");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    // Into the list and back: the list stays while the focus is in either.
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), &w.ItemCodeList);
    forms::advanceTimers(400);
    EXPECT_TRUE(w.ItemCodeList.isVisible());
    key(Qt::Key_Escape);
    EXPECT_TRUE(inGrid(w.Grid));
    EXPECT_FALSE(w.ItemCodeList.isVisible());  // the list hides as it loses the focus

    w.Grid.cancelEdit();
    toCodeCell(w.Grid, 1);
    type("hw");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    focus(w.Desc);
    EXPECT_TRUE(w.IListTimer.enabled());
    forms::advanceTimers(200);
    EXPECT_FALSE(w.ItemCodeList.isVisible());
    EXPECT_FALSE(w.IListTimer.enabled());
}

// One table: how the item is chosen, and the line it leaves. Each case on a row of its own that
// held an amount, a discount percent and packing details.
TEST_F(StockPickListTest, TakingAnItemFillsTheLineAsATypedCodeDoes)
{
    // An item the catalogue gained after the shared item list was read: the list shows it, and
    // taking it reads the list's own row.
    testrows::Insert(session().database(), "StockLevel3",
                     {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Tax1RateType", "Tax2RateType", "Status"},
                     {"HW-09", "Bow saw", "Pcs", 3.5, true, false, false});
    auto& w = open<AddInventory>("AddInventory");
    const auto doubleClick = [&w](int entry) {
        const QModelIndex index = w.ItemCodeList.model()->index(entry, 0);
        const QPoint at = index.isValid() ? w.ItemCodeList.visualRect(index).center() : QPoint(5, 5);
        QTest::mouseClick(w.ItemCodeList.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.ItemCodeList.viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    struct Case {
        const char* how;
        const char* typed;
        std::function<void()> choose;
        const char* code;  // "": nothing taken
        const char* name;
        const char* unit;
        const char* rate;
    } cases[] = {
        {"Down Enter", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Return); }, "HW-01", "Hammer", "Pcs", "5.25"},
        {"Down Down Enter", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Down); key(Qt::Key_Return); }, "HW-02", "Chisel",
         "Pcs", "2.25"},
        {"Tab", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Tab); }, "HW-01", "Hammer", "Pcs", "5.25"},
        {"Shift+Tab", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Backtab, Qt::ShiftModifier); }, "HW-01", "Hammer",
         "Pcs", "5.25"},
        {"Ctrl+Enter", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Return, Qt::ControlModifier); }, "HW-01", "Hammer",
         "Pcs", "5.25"},
        {"double-click", "hw", [&] { doubleClick(1); }, "HW-02", "Chisel", "Pcs", "2.25"},
        {"an item new to the catalogue", "hw-09", [] { key(Qt::Key_Down); key(Qt::Key_Return); }, "HW-09", "Bow saw",
         "Pcs", "3.50"},
        {"a Null unit", "nu", [] { key(Qt::Key_Down); key(Qt::Key_Return); }, "NU-01", "Loose nails", "", "1.50"},
        {"Esc", "hw", [] { key(Qt::Key_Down); key(Qt::Key_Escape); }, "", "Old name", "Box", "9.00"},
        {"Enter with no entry", "zz", [] { key(Qt::Key_Down); key(Qt::Key_Return); }, "", "Old name", "Box", "9.00"},
        {"a double-click on no entry", "zz", [&] { doubleClick(0); }, "", "Old name", "Box", "9.00"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row).ok());
        forms::DataGrid& g = w.Grid;
        for (auto [column, text] : std::initializer_list<std::pair<int, const char*>>{
                 {kLineItemCode, "OLD"}, {kLineItemName, "Old name"}, {kLineQuantity, "11"}, {kLineUnit, "Box"},
                 {kLineRate, "9"}, {kLineGrossAmt, "99"}, {kLineDiscRate, "5"}, {kLineDiscAmt, "4.95"},
                 {kLinePacking, "in boxes"}})
            ASSERT_TRUE(g.column(column).setText(QString::fromLatin1(text)));
        w.ComputeTotals();
        ASSERT_EQ(pickText(w.TInc.text()), "99.00");
        toCodeCell(g, row);
        type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(w.ItemCodeList.isVisible());
        c.choose();
        EXPECT_TRUE(inGrid(g));
        EXPECT_FALSE(w.ItemCodeList.isVisible());
        EXPECT_EQ(g.col(), kLineItemCode);
        EXPECT_EQ(cell(g, kLineItemName), c.name);
        EXPECT_EQ(cell(g, kLineUnit), c.unit);
        EXPECT_EQ(cell(g, kLineRate), c.rate);
        EXPECT_EQ(cell(g, kLineDiscRate), "5");
        EXPECT_EQ(cell(g, kLinePacking), "in boxes");
        if (*c.code) {
            EXPECT_EQ(cell(g, kLineItemCode), c.code);
            EXPECT_EQ(cell(g, kLineQuantity), "0.00");
            EXPECT_EQ(cell(g, kLineDiscAmt), "0.00");
            EXPECT_EQ(cell(g, kLineTax1Rate), "0");  // the rate columns show no decimals
            EXPECT_EQ(cell(g, kLineTax2Rate), "0");
            EXPECT_EQ(cell(g, kLineTax1RateType), std::string(*c.unit ? "True" : "False"));
            EXPECT_EQ(cell(g, kLineTax2RateType), "False");
            EXPECT_EQ(cell(g, kLineGrossAmt), "0.00");
            EXPECT_EQ(pickText(w.TInc.text()), "0.00");
        } else {
            EXPECT_EQ(cell(g, kLineItemCode), c.typed);  // still being typed
            EXPECT_EQ(cell(g, kLineGrossAmt), "99.00");
            EXPECT_EQ(pickText(w.TInc.text()), "99.00");
        }
        if (g.editActive())
            g.cancelEdit();
        // The row is cleared for the next case.
        g.column(kLineGrossAmt).setText(QString());
        ++row;
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(StockPickListTest, TheGridsKeysWorkTheDocument)
{
    auto& w = open<AddInventory>("AddInventory");
    forms::DataGrid& g = w.Grid;

    // A cell of a blank line asks for an item first, and takes nothing.
    toCodeCell(g, 0);
    g.setCol(kLineQuantity);
    type("7");
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(pickText(msgBox().last().title), "Select Inventory Item");
    EXPECT_EQ(pickText(msgBox().last().text), "Select inventory item before entering quantity. If you want to enter "
                                              "a service, then give 'Service' in Item Code Column.");
    EXPECT_FALSE(g.editActive());
    EXPECT_EQ(cell(g, kLineQuantity), "");
    msgBox().clear();

    // Esc recomputes the totals, on blank lines too; Up with the list hidden stays in the grid.
    w.TInc.setText(QStringLiteral("stale"));
    key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(pickText(w.TInc.text()), "0.00");
    key(Qt::Key_Up);
    EXPECT_EQ(focused(), &g);

    // Enter moves on to the next cell; Tab after another character leaves the grid.
    ASSERT_TRUE(testsupport::enterCellAt(g, 0, kLineItemCode, QStringLiteral("HW-01")));
    g.setCol(kLineItemCode);
    key(Qt::Key_Return);
    EXPECT_EQ(g.col(), kLineItemName);
    EXPECT_EQ(g.tabAction(), forms::dbgGridNavigation);
    key(Qt::Key_Return);
    EXPECT_EQ(g.col(), kLineQuantity);
    EXPECT_EQ(focused(), &g);
    type("2");
    EXPECT_EQ(g.tabAction(), forms::dbgControlNavigation);
    key(Qt::Key_Tab);
    EXPECT_NE(focused(), &g);
    EXPECT_EQ(pickText(w.TInc.text()), "10.50");

    // Ctrl+S with Shift or Alt held does nothing; Ctrl+S alone saves once.
    const auto saved = [this] {
        return testrows::Scalar(session().database(),
                                db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {documents::kAddInventoryType}))
            .toLongLong();
    };
    focus(g);
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(saved(), 0);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved(), 1) << pickText(msgBox().texts().join(QLatin1Char('|')));
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(pickText(w.TInc.text()), "0.00");
}

TEST_F(StockPickListTest, CtrlPInATransferRunsItsSinglePrint)
{
    int printed = 0;
    app::PageLayout layout;
    layout.show = [&printed](const app::LayoutArgs&) {
        ++printed;
        return true;
    };
    app::RegisterLayout(QStringLiteral("InvTransfer"), layout);
    testrows::Insert(session().database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Two"});
    auto& w = open<InventoryTransfers>("InventoryTransfers");
    w.LocationList2.setBoundText(QStringLiteral("2"));
    ASSERT_TRUE(testsupport::enterCellAt(w.Grid, 0, kLineItemCode, QStringLiteral("HW-02")));
    ASSERT_TRUE(testsupport::enterCell(w.Grid, kLineQuantity, QStringLiteral("4")));
    focus(w.Grid);
    key(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(printed, 0);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1) << pickText(msgBox().texts().join(QLatin1Char('|')));
    EXPECT_EQ(testrows::Scalar(session().database(),
                               db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {documents::kTransferType}))
                  .toLongLong(),
              1);
    app::UnregisterLayout(QStringLiteral("InvTransfer"));
}

TEST_F(StockPickListTest, OpeningStockOpensTheListBelowTenRowsAndTakesTheItemFromIt)
{
    auto& w = open<OpeningBalancesInv>("OpeningBalancesInv");
    toCodeCell(w.Grid, 2);
    type("hw");
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_NEAR(listTopFromRow(w, w.Grid), 320, 15);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_FALSE(w.ItemCodeList.isVisible());
    EXPECT_EQ(cell(w.Grid, kLineItemCode), "HW-01");
    EXPECT_FALSE(cell(w.Grid, kLineItemName).empty());
    EXPECT_TRUE(msgBox().empty());
}
