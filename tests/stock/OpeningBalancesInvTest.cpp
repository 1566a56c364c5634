// The opening stock window in a logged-in session: the rows it opens with, the grid's edits,
// Delete, Find Next, Cancel, New Item under right 22, Save (from the button and Ctrl+S),
// the save right after a Delete, a location not in the list, the print road and the menu.
#include "stock/OpeningBalancesInv.h"
#include "stock/StockWindows.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace stock;
using documents::kLineGrossAmt;
using documents::kLineItemCode;
using documents::kLineItemName;
using documents::kLineQuantity;
using documents::kLineRate;
using documents::kLineUnit;
using testsupport::enterCell;
using testsupport::enterCellAt;
using testsupport::enterCellAtOrCancel;

namespace {

std::string obwText(const QString& s) { return s.toStdString(); }

template <class Base>
class OpeningStockFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registerStockWindows();
        const auto& d = this->session().database();
        tranNo_ = static_cast<std::int32_t>(
            testrows::Scalar(d, db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND "
                                        "CompanyID = 1"))
                .toLongLong());
        testrows::Insert(d, "StockLocation", {"LocationID", "LocationName"}, {2, "Yard"});
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Base::TearDown();
    }
    void items()
    {
        const auto& d = this->session().database();
        const std::initializer_list<std::tuple<const char*, const char*, double, bool>> rows = {
            {"HW-01", "Slab Tile", 5.25, false}, {"HW-02", "ABRASIVE", 2.0, false}, {"HW-03", "Chisel", 1.5, false},
            {"OLD-1", "Old stock", 4.0, true}};
        for (auto [code, name, cost, inactive] : rows)
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "CatID", "ValuationCost2", "Status"},
                             {code, name, "Pcs", "C1", cost, inactive});
        app::LoadItemList(*Parent);
    }
    long long storeLine(int location, const char* item, const char* name, int serial, double quantity = 1)
    {
        return testrows::Insert(this->session().database(), "StockFlow",
                                {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "Rate", "GrossAmt",
                                 "ItemValue", "LocationID"},
                                {tranNo_, serial, item, name, quantity, 2.0, quantity * 2, quantity * 2, location});
    }
    OpeningBalancesInv& open()
    {
        EXPECT_TRUE(Parent->OpenWindow(QStringLiteral("OpeningBalancesInv")));
        OpeningBalancesInv* w = forms::loadedChild<OpeningBalancesInv>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // "serial code" of the stored lines of a location.
    QStringList stored(int location)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial",
                        {tranNo_, location}),
                this->session().database());
        QStringList out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.ValueAt(i, 0).toString() + QLatin1Char(' ') + rs.ValueAt(i, 1).toString();
        return out;
    }
    static QString cell(OpeningBalancesInv& w, int col) { return w.Grid.column(col).text(); }
    static bool sixOn(OpeningBalancesInv& w)
    {
        for (forms::CommandButton* b : {&w.CI, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBttn, &w.ImportBal})
            if (!b->isEnabled())
                return false;
        return true;
    }
    std::int32_t tranNo_ = 0;
};

using OpeningBalancesInvTest = OpeningStockFixture<testsupport::SessionTest>;

TEST_F(OpeningBalancesInvTest, OpensTheDefaultLocationPaddedToTheCatalogue)
{
    {
        OpeningBalancesInv& w = open();
        EXPECT_EQ(obwText(w.windowTitle()), "Inventory Opening Balances");
        EXPECT_EQ(w.PadCount, 0);
        EXPECT_EQ(w.SubTran.recordset().RecordCount(), 500);  // no item: exactly 500
        EXPECT_EQ(obwText(w.TInc.text()), "0.00");
        EXPECT_EQ(obwText(w.LocationList.text()), "Main Store");
        EXPECT_TRUE(Parent->CostTimer.enabled());
        EXPECT_TRUE(msgBox().empty());
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    items();
    storeLine(1, "HW-02", "ABRASIVE", 2);
    storeLine(1, "HW-01", "Slab Tile", 1, 3);
    storeLine(1, "HW-03", "Chisel", 3);
    storeLine(2, "HW-01", "Slab Tile", 1);
    OpeningBalancesInv& w = open();
    const db::Recordset& rs = w.SubTran.recordset();
    EXPECT_EQ(w.PadCount, 4);
    ASSERT_EQ(rs.RecordCount(), 504);
    EXPECT_EQ(obwText(rs.ValueAt(0, rs.FieldIndex("ItemCode")).toString()), "HW-01");
    EXPECT_EQ(obwText(rs.ValueAt(2, rs.FieldIndex("ItemCode")).toString()), "HW-03");
    EXPECT_TRUE(rs.ValueAt(3, rs.FieldIndex("ItemCode")).isNull());
    EXPECT_EQ(obwText(w.TInc.text()), "10.00");
    EXPECT_EQ(w.Grid.currentRow(), 0);

    // Another location shows its own lines, padded with the same count.
    w.LocationList.setText(QStringLiteral("Yard"));
    EXPECT_EQ(rs.RecordCount(), 504);
    EXPECT_EQ(obwText(w.TInc.text()), "2.00");
}

TEST_F(OpeningBalancesInvTest, TheGridTakesItemsAndRefusesWhatItMust)
{
    items();
    OpeningBalancesInv& w = open();
    forms::DataGrid& g = w.Grid;
    // Nothing before an item: the quantity asks for one, unit and amount refuse silently.
    g.setCol(kLineQuantity);
    EXPECT_FALSE(g.beginEdit());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(obwText(msgBox().last().title), "Select Inventory Item");
    EXPECT_TRUE(msgBox().last().text.startsWith("Select inventory item before entering quantity."));
    for (int col : {kLineUnit, kLineGrossAmt}) {
        g.setCol(col);
        EXPECT_FALSE(g.beginEdit());
    }
    EXPECT_EQ(msgBox().count(), 1);
    // A code in lower case takes the item as stored, at its cost; an inactive one is taken.
    ASSERT_TRUE(enterCellAt(g, 0, kLineItemCode, QStringLiteral("hw-01")));
    EXPECT_EQ(obwText(cell(w, kLineItemCode)), "HW-01");
    EXPECT_EQ(obwText(cell(w, kLineItemName)), "Slab Tile");
    EXPECT_EQ(obwText(cell(w, kLineUnit)), "Pcs");
    EXPECT_EQ(obwText(cell(w, kLineRate)), "5.25");
    EXPECT_EQ(obwText(cell(w, kLineQuantity)), "0.00");
    EXPECT_EQ(obwText(cell(w, kLineGrossAmt)), "0.00");
    ASSERT_TRUE(enterCellAt(g, 1, kLineItemCode, QStringLiteral("OLD-1")));
    // Clearing a code, an unknown one, and quantities out of bounds are refused.
    struct Case {
        int col;
        QString text;
        bool taken;
    };
    const Case cases[] = {
        {kLineItemCode, QString(), false},           {kLineItemCode, QStringLiteral("NOPE"), false},
        {kLineQuantity, QStringLiteral("99999999"), true}, {kLineQuantity, QStringLiteral("100000000"), false},
        {kLineQuantity, QStringLiteral("abc"), false},     {kLineQuantity, QStringLiteral("-5"), true},
        {kLineItemName, QString(250, QLatin1Char('x')), true}, {kLineItemName, QString(251, QLatin1Char('x')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(12).toStdString() + " in column " + std::to_string(c.col));
        EXPECT_EQ(enterCellAtOrCancel(g, 0, c.col, c.text), c.taken);
    }
    EXPECT_EQ(obwText(cell(w, kLineItemCode)), "HW-01");
    EXPECT_EQ(obwText(cell(w, kLineGrossAmt)), "(26.25)");
    EXPECT_EQ(obwText(w.TInc.text()), " (26.25)");
    // The serials button on a row without an item does nothing.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(5));
    emit g.ButtonClick(kLineItemName);
    EXPECT_FALSE(w.SerialTxt.isVisible());
}

TEST_F(OpeningBalancesInvTest, SaveDropsBlankRowsAndNumbersTheLines)
{
    items();
    storeLine(2, "HW-03", "Chisel", 1);
    OpeningBalancesInv& w = open();
    forms::DataGrid& g = w.Grid;
    ASSERT_TRUE(enterCellAt(g, 0, kLineItemCode, QStringLiteral("HW-02")));
    ASSERT_TRUE(enterCellAt(g, 3, kLineItemCode, QStringLiteral("HW-01")));
    ASSERT_TRUE(enterCell(g, kLineQuantity, QStringLiteral("2")));
    // Ctrl+S from another control saves once and leaves the six buttons on.
    testsupport::showMain();
    testsupport::focus(w.LocationList);
    testsupport::key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(stored(1), (QStringList{"1 HW-02", "2 HW-01"}));
    EXPECT_EQ(stored(2), QStringList{"1 HW-03"});
    EXPECT_TRUE(sixOn(w));
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 504);
    EXPECT_EQ(obwText(w.TInc.text()), "10.50");

    // A location text that is in no entry: the message, nothing stored.
    ASSERT_TRUE(enterCellAt(g, 2, kLineItemCode, QStringLiteral("HW-03")));
    w.LocationList.setText(QStringLiteral("Nowhere"));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(obwText(msgBox().last().text), "Select a correct location of inventory.");
    EXPECT_EQ(obwText(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(stored(1).size(), 2);
}

TEST_F(OpeningBalancesInvTest, DeleteTakesTheLocationsLinesAndASaveMeanwhileCannotWriteThemBack)
{
    items();
    storeLine(1, "HW-01", "Slab Tile", 1);
    storeLine(2, "HW-03", "Chisel", 1);
    OpeningBalancesInv& w = open();
    msgBox().answer(forms::vbNo);
    w.DelBttn.click();
    EXPECT_EQ(stored(1).size(), 1);
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(obwText(msgBox().last().title), "Delete Confirmation");
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(stored(2).size(), 1);
    EXPECT_EQ(w.Grid.dataSource(), nullptr);
    ASSERT_TRUE(w.DelTimer.enabled());
    // Within the second: the reload runs first, so the deleted line is not saved again.
    w.SaveBttn.click();
    EXPECT_FALSE(w.DelTimer.enabled());
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 504);
    EXPECT_NE(w.Grid.dataSource(), nullptr);
}

TEST_F(OpeningBalancesInvTest, FindNextCancelAndTheImports)
{
    items();
    storeLine(1, "HW-01", "Slab Tile", 1);
    storeLine(1, "HW-03", "Chisel", 2);
    storeLine(1, "HW-02", "ABRASIVE", 3);
    OpeningBalancesInv& w = open();
    // Typing searches from the first row; Find Next goes on after the current one.
    w.SearchBox.setText(QStringLiteral("ab"));
    int released = 'B';
    w.SearchBox_KeyUp(released, 0);
    EXPECT_EQ(w.Grid.currentRow(), 0);  // Slab Tile
    w.FindBttn.click();
    EXPECT_EQ(w.Grid.currentRow(), 2);
    w.FindBttn.click();  // none further: past the last row
    EXPECT_TRUE(w.SubTran.recordset().EOF());
    w.FindBttn.click();  // from past the end, after the first row
    EXPECT_EQ(w.Grid.currentRow(), 2);

    // Cancel drops the edits and turns both imports on again.
    ASSERT_TRUE(enterCellAt(w.Grid, 3, kLineItemCode, QStringLiteral("HW-01")));
    w.ImportBttn.setEnabled(false);
    w.ImportBal.setEnabled(false);
    w.CancelBttn.click();
    EXPECT_TRUE(w.SubTran.recordset().ValueAt(3, w.SubTran.recordset().FieldIndex("ItemCode")).isNull());
    EXPECT_TRUE(w.ImportBttn.isEnabled());
    EXPECT_TRUE(w.ImportBal.isEnabled());
    // Import Items answered No changes nothing; the import of balances is not registered here,
    // and says so.
    const int rows = w.SubTran.recordset().RecordCount();
    msgBox().answer(forms::vbNo);
    w.ImportBttn.click();
    w.ImportBal.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(msgBox().titles(), (QStringList{"Import Confirmation", "Not Available"}));
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), rows);
    EXPECT_EQ(stored(1).size(), 3);
}

// Import Items: the lines held (stored and typed) first, then every stock item by code, active or
// not and never a service, numbered on; padded to the new count plus 500; a save stores the
// imported lines with quantity 0, and Cancel brings the stored lines back.
TEST_F(OpeningBalancesInvTest, ImportItemsAppendsEveryStockItemAfterTheLinesHeld)
{
    items();
    const auto& d = session().database();
    testrows::Insert(d, "StockLevel3", {"ItemCode", "ItemName", "Unit", "CatID"}, {"SV-1", "Fitting", "Job", "Service"});
    session().execute(db::Sql("UPDATE StockLevel3 SET PurchasePrice = 7.5 WHERE ItemCode = 'HW-03'"));
    storeLine(1, "HW-02", "ABRASIVE", 1, 4);
    OpeningBalancesInv& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 1, kLineItemCode, QStringLiteral("HW-03")));
    msgBox().clear();
    w.ImportBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Import Confirmation");
    EXPECT_TRUE(msgBox().last().text.startsWith("This will import all items created in your chart of inventory"));
    EXPECT_EQ(w.PadCount, 6);
    db::Recordset& rs = w.SubTran.recordset();
    EXPECT_EQ(rs.RecordCount(), 506);
    const auto at = [&rs](int row, const char* field) { return rs.ValueAt(row, rs.FieldIndex(field)); };
    QStringList lines;
    for (int row = 0; row < 7; ++row)
        lines << at(row, "Serial").toString() + QLatin1Char(' ') + at(row, "ItemCode").toString();
    EXPECT_EQ(lines, (QStringList{"1 HW-02", "2 HW-03", "3 HW-01", "4 HW-02", "5 HW-03", "6 OLD-1", " "}));
    EXPECT_DOUBLE_EQ(at(4, "Rate").toDouble(), 7.5);
    EXPECT_TRUE(at(2, "Rate").isNull());
    EXPECT_EQ(at(4, "StockIn").toDouble(), 0);
    EXPECT_EQ(at(4, "LocationID").toInt(), 1);
    EXPECT_TRUE(sixOn(w));
    EXPECT_TRUE(w.Grid.dataSource() != nullptr);

    // Cancel: the stored lines again, padded.
    w.CancelBttn.click();
    EXPECT_EQ(rs.RecordCount(), 506);
    EXPECT_EQ(at(0, "ItemCode").toString(), "HW-02");
    EXPECT_TRUE(at(1, "ItemCode").isNull());
    EXPECT_EQ(stored(1), QStringList{"1 HW-02"});

    // Import and save at once: every imported line is stored, with quantity 0.
    w.ImportBttn.click();
    w.SaveBttn.click();
    EXPECT_EQ(stored(1), (QStringList{"1 HW-02", "2 HW-01", "3 HW-02", "4 HW-03", "5 OLD-1"}));
    EXPECT_EQ(testrows::Scalar(d, db::Sql("SELECT Sum(StockIn) FROM StockFlow WHERE TranNo = ?", {tranNo_})).toDouble(),
              4);
}

TEST_F(OpeningBalancesInvTest, PrintSavesFirstAndHandsTheRowsToTheLayout)
{
    items();
    storeLine(1, "HW-01", "Slab Tile", 1);
    int shows = 0;
    QStringList printed;
    app::PageLayout layout;
    layout.query = [](const app::LayoutArgs& a) {
        return db::Sql("SELECT ItemCode, StockIn FROM StockFlow WHERE LocationID = ? AND TranNo = ? ORDER BY ItemCode",
                       {a.keys.at(0), a.keys.at(1)});
    };
    layout.show = [&](const app::LayoutArgs& a) {
        ++shows;
        for (int i = 0; a.rows && i < a.rows->RecordCount(); ++i)
            printed << a.rows->ValueAt(i, 0).toString() + QLatin1Char('=') + a.rows->ValueAt(i, 1).toString();
        printed << a.keys.at(2).toString();
        return true;
    };
    app::RegisterLayout(QStringLiteral("InvOB"), layout);
    OpeningBalancesInv& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 1, kLineItemCode, QStringLiteral("HW-02")));  // quantity 0.00
    // Ctrl+P from another control saves first; a second press while the print waits does nothing.
    testsupport::showMain();
    testsupport::focus(w.LocationList);
    testsupport::key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(stored(1).size(), 2);
    EXPECT_FALSE(w.SaveBttn.isEnabled());
    ASSERT_TRUE(w.PrintTimer.enabled());
    testsupport::key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(printed, (QStringList{"HW-01=1", "HW-02=0", "Main Store"}));
    EXPECT_FALSE(w.IOB.IsOpen());
    EXPECT_TRUE(w.SaveBttn.isEnabled() && w.PrintBill.isEnabled() && w.CI.isEnabled() && w.CancelBttn.isEnabled());
    EXPECT_FALSE(w.ImportBttn.isEnabled());
    EXPECT_FALSE(w.ImportBal.isEnabled());
}

TEST_F(OpeningBalancesInvTest, WithoutItsDocumentOrItsLocationTheWindowSaysWhichAndWritesNothing)
{
    items();
    Parent->SLocation = 99;
    {
        OpeningBalancesInv& w = open();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(obwText(msgBox().last().text), kNoDefaultLocationText);
        EXPECT_EQ(obwText(w.LocationList.text()), "");
        w.SaveBttn.click();
        EXPECT_EQ(obwText(msgBox().last().text), "Select a correct location of inventory.");
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Parent->SLocation = 1;
    msgBox().clear();
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo_})));
    OpeningBalancesInv& w = open();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(obwText(msgBox().last().text), kNoOpeningDocumentText);
    ASSERT_TRUE(enterCellAt(w.Grid, 0, kLineItemCode, QStringLiteral("HW-01")));
    w.SaveBttn.click();
    EXPECT_EQ(msgBox().count(), 2);
    EXPECT_EQ(obwText(msgBox().last().text), kNoOpeningDocumentText);
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM StockFlow")).toInt(), 0);
}

// The document gone behind the window's back (a year cleared meanwhile): the save writes
// nothing, says so, and the window keeps its entries and its buttons.
TEST_F(OpeningBalancesInvTest, ASaveThatCannotBeWrittenKeepsTheEntriesAndTheButtons)
{
    items();
    OpeningBalancesInv& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 0, kLineItemCode, QStringLiteral("HW-01")));
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo_})));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(obwText(msgBox().last().title), "Record Not Found");
    EXPECT_TRUE(sixOn(w));
    EXPECT_NE(w.Grid.dataSource(), nullptr);
    ASSERT_TRUE(w.SubTran.recordset().TryMoveFirst());
    EXPECT_EQ(obwText(cell(w, kLineItemCode)), "HW-01");
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM StockFlow")).toInt(), 0);
}

class OpeningStockAsOperator : public testsupport::SessionTest {
protected:
    int sessionUser() const override { return 3; }
};
using OpeningBalancesInvDenied = OpeningStockFixture<OpeningStockAsOperator>;

TEST_F(OpeningBalancesInvDenied, NewItemUnderADeniedRightSaysWhichAndTheMenuOpensTheWindow)
{
    session().denyRight(22);
    Parent->Maintain_Click(50);
    OpeningBalancesInv* w = forms::loadedChild<OpeningBalancesInv>();
    ASSERT_NE(w, nullptr);
    w->CI.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(obwText(msgBox().last().title), "Not Allowed");
    EXPECT_TRUE(msgBox().last().text.startsWith("You do not have access to "));
    EXPECT_GT(msgBox().last().text.size(), QStringLiteral("You do not have access to ").size());
}

} // namespace

namespace {

// The amount is worked from the rate as stored, not as its column shows it; an item without a
// cost leaves no other item's rate on its line; a refused entry still in its cell stops the save.
TEST_F(OpeningBalancesInvTest, TheAmountComesFromTheStoredRateAndARefusedEntryStopsTheSave)
{
    items();
    testrows::Insert(session().database(), "StockLevel3", {"ItemCode", "ItemName", "Unit", "CatID", "Status"},
                     {"NC-01", "No cost", "Pcs", "C1", false});
    app::LoadItemList(*Parent);
    OpeningBalancesInv& w = open();
    forms::DataGrid& g = w.Grid;
    ASSERT_TRUE(enterCellAt(g, 0, kLineItemCode, QStringLiteral("HW-01")));
    ASSERT_TRUE(enterCell(g, kLineQuantity, QStringLiteral("3")));
    ASSERT_TRUE(enterCell(g, kLineRate, QStringLiteral("3.333")));
    EXPECT_EQ(obwText(cell(w, kLineGrossAmt)), "10.00");
    ASSERT_TRUE(enterCellAt(g, 1, kLineItemCode, QStringLiteral("HW-02")));
    ASSERT_TRUE(enterCellAt(g, 1, kLineItemCode, QStringLiteral("NC-01")));
    EXPECT_EQ(obwText(cell(w, kLineRate)), "");  // not HW-02's 2.00
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << obwText(msgBox().last().text);
    const auto value = [&](const char* column, const char* item) {
        return testrows::Scalar(session().database(),
                                db::Sql(QStringLiteral("SELECT %1 FROM StockFlow WHERE TranNo = ? AND ItemCode = ?")
                                            .arg(QLatin1String(column)),
                                        {tranNo_, item}))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(value("Rate", "HW-01"), 3.333);
    EXPECT_DOUBLE_EQ(value("ItemValue", "HW-01"), 10.0);

    // "7x" in the quantity cell: refused, and Save writes nothing while it waits there.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    g.setCol(kLineQuantity);
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(QStringLiteral("7x"));
    msgBox().clear();
    w.SaveBttn.click();
    EXPECT_DOUBLE_EQ(value("StockIn", "HW-01"), 3.0);
    if (g.editActive())
        g.cancelEdit();
}

// The item list is read again after the window's cost refresh, so that an item taken from it
// takes the refreshed cost.
TEST_F(OpeningBalancesInvTest, TheItemListTakesTheRefreshedCosts)
{
    items();
    OpeningBalancesInv& w = open();
    ASSERT_TRUE(Parent->CostTimer.enabled());
    session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = 6 WHERE ItemCode = 'HW-01'"));
    forms::advanceTimers(100);
    db::Recordset& rows = w.InvCodes.recordset();
    ASSERT_TRUE(rows.TryMoveFirst());
    ASSERT_TRUE(rows.TryFind(QStringLiteral("ItemCode = ?"), {QStringLiteral("HW-01")}));
    ASSERT_FALSE(rows.EOF());
    EXPECT_DOUBLE_EQ(rows.Fields(QStringLiteral("ValuationCost2")).toDouble(), 6.0);
}

} // namespace
