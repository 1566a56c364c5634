// The purchase requisition window driven through its controls: opened from the menu, lines at
// the items' cost with the total in words, one save per Ctrl+S and one print per Ctrl+P, the
// browsing buttons and their rights, Find and the hand-over, the cancelled flag, delete, the
// last-saved reload, a failed load that leaves the requisition on screen, and a long document.
#include "purchases/PurchaseRequisitions.h"
#include "purchases/PurchaseWindow.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "documents/AmountInWords.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Twips.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace purchases;
using namespace documents;
using testsupport::enterCellAtOrCancel;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string prstr(const QString& s) { return s.toStdString(); }

class RequisitionWindowTest : public testsupport::ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerPurchaseWindows();
        const QStringList fields = {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Tax1RateType",
                                    "Tax2RateType", "Status"};
        testrows::Insert(session().database(), "StockLevel3", fields, {"B1", "Bolt", "Pcs", 12.5, true, true, false});
        testrows::Insert(session().database(), "StockLevel3", fields, {"N1", "Nut", "Box", 25.25, true, true, false});
        testrows::Insert(session().database(), "Employees", {"EmpID", "EmpName", "Status"}, {4, "Aslam", false});
        app::LoadItemList(*Parent);
    }
    PurchaseRequisitions& open()
    {
        Parent->AdjMod_Click(10);
        PurchaseRequisitions* w = forms::loadedChild<PurchaseRequisitions>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    long long count(const char* sql)
    {
        return testrows::Scalar(session().database(), db::Sql(QString::fromLatin1(sql))).toLongLong();
    }
    void fillLine(PurchaseRequisitions& w, int row = 0)
    {
        ASSERT_TRUE(enterCellAtOrCancel(w.Grid, row, kLineItemCode, QStringLiteral("B1")));
        ASSERT_TRUE(enterCellAtOrCancel(w.Grid, row, kLineQuantity, QStringLiteral("4")));
    }
    void pressInGrid(PurchaseRequisitions& w, Qt::Key k)
    {
        showMain();
        focus(w.Grid);
        key(k, Qt::ControlModifier);
    }
    // Three stored requisitions, serials 1 to 3.
    void storeThree()
    {
        for (int n = 1; n <= 3; ++n) {
            testrows::InsertDoc(session().database(), {300 + n, kRequisitionType, Parent->FYStart});
            session().execute(db::Sql("UPDATE Transactions SET DocNo = ?, [Desc] = ?, LocationFrom = ?, LocationTo = ? "
                                      "WHERE TranNo = ?",
                                      {n, QStringLiteral("stored %1").arg(n), Parent->SLocation, Parent->SLocation,
                                       300 + n}));
        }
    }
};

TEST_F(RequisitionWindowTest, LinesAtTheItemsCostAndTheTotalInWords)
{
    Parent->CostTimer.setEnabled(false);
    PurchaseRequisitions& w = open();
    EXPECT_EQ(prstr(w.windowTitle()), "Purchase Requisitions");
    EXPECT_EQ(prstr(w.Label2.caption()), "PURCHASE REQUISITIONS");
    EXPECT_TRUE(Parent->CostTimer.enabled());  // the costs are refreshed for the period held
    EXPECT_FALSE(w.TInc.isVisibleTo(&w));
    EXPECT_FALSE(w.AmtWords.isVisibleTo(&w));
    EXPECT_FALSE(w.PostBttn.isVisibleTo(&w));
    QStringList shown;
    for (int c = 0; c < kLineColumns; ++c)
        if (w.Grid.column(c).visible())
            shown << w.Grid.column(c).caption().trimmed();
    EXPECT_EQ(prstr(shown.join('|')), "Item Code|Description|Quantity|Unit|Suggested Supplier");
    EXPECT_EQ(prstr(w.DocNo.text()), "1");
    EXPECT_EQ(prstr(w.TInc.text()), "0.00");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 500);

    fillLine(w);
    EXPECT_EQ(prstr(w.SubTran.recordset().Fields(QStringLiteral("Unit")).toString()), "Pcs");
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Rate")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("GrossAmt")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("TotalInclTax")).toDouble(), 50.0);
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 1, kLineItemCode, QStringLiteral("N1")));
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 1, kLineQuantity, QStringLiteral("1")));
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 1, kLinePacking, QStringLiteral("Delta Supplies")));
    EXPECT_EQ(prstr(w.TInc.text()), "75.25");
    EXPECT_EQ(prstr(w.AmtWords.caption()),
              prstr(Parent->CurrencyName + QLatin1Char(' ') + AmountInWords(75.25) + QStringLiteral(" only.")));
    // Description on a line without a code asks for the item first.
    EXPECT_FALSE(enterCellAtOrCancel(w.Grid, 2, kLineItemName, QStringLiteral("x")));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Select Inventory Item");
}

TEST_F(RequisitionWindowTest, CtrlSSavesOnceAndCtrlPPrintsOnce)
{
    PurchaseRequisitions& w = open();
    fillLine(w);
    w.D1Dt.setText(QStringLiteral("by Friday"));
    w.EmpList.setText(QStringLiteral("Aslam"));
    pressInGrid(w, Qt::Key_S);
    ASSERT_EQ(msgBox().count(), 0) << prstr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);
    EXPECT_EQ(count("SELECT EmpID FROM Transactions WHERE TranType = 90"), 4);
    EXPECT_EQ(prstr(w.DocNo.text()), "2");
    EXPECT_TRUE(w.Adding);

    // This program registers no layouts: Print saves once and says the layout is missing, naming it.
    fillLine(w);
    pressInGrid(w, Qt::Key_P);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 2);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Not Available");
    EXPECT_TRUE(msgBox().last().text.contains(QLatin1String("PurchaseRequisition")));
    EXPECT_EQ(prstr(w.DocNo.text()), "3");

    // With the layout, Print hands it type 90 and the saved lines.
    testsupport::StandInLayout layout(QStringLiteral("PurchaseRequisition"));
    fillLine(w);
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 2, kLineItemCode, QStringLiteral("N1")));
    w.PrintBill.click();
    EXPECT_EQ(layout.shown, 1);
    EXPECT_EQ(Parent->DocType, 90);
    EXPECT_EQ(Parent->VoucherRst.RecordCount(), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 3);
    EXPECT_EQ(prstr(w.DocNo.text()), "4");

    // A check that fails shows only its message.
    w.DocNo.setText(QStringLiteral("1"));
    w.PrintBill.click();
    EXPECT_EQ(layout.shown, 1);
    EXPECT_EQ(prstr(msgBox().last().text), kRequisitionSerialTaken);
}

TEST_F(RequisitionWindowTest, AFailedSaveSaysSoAndKeepsTheEntries)
{
    PurchaseRequisitions& w = open();
    fillLine(w);
    w.Desc.setText(QStringLiteral("kept"));
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER pr_refuse BEFORE INSERT ON StockFlow BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(prstr(w.Desc.text()), "kept");
    EXPECT_EQ(prstr(w.SubTran.recordset().Fields(QStringLiteral("ItemCode")).toString()), "B1");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    EXPECT_TRUE(w.PrintBill.isEnabled());
}

TEST_F(RequisitionWindowTest, BrowsingAddingAndTheCancelledFlag)
{
    PurchaseRequisitions& w = open();
    w.PrevBttn.click();  // nothing stored: nothing happens
    w.NextBttn.click();
    EXPECT_TRUE(msgBox().empty());
    w.AddBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Cannot Add");
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(prstr(msgBox().last().text), "Select a record to be deleted.");
    EXPECT_EQ(prstr(msgBox().last().title), "No Record Found");
    w.RetBttn.click();  // nothing stored at all: nothing happens
    EXPECT_EQ(msgBox().count(), 2);

    fillLine(w);
    w.CancelOption.setValue(forms::CheckBox::vbChecked);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 2) << prstr(msgBox().last().text);
    EXPECT_FALSE(w.CancelOption.fontBold());
    EXPECT_EQ(w.CancelOption.foreColor(), kCancelPlainColour);
    w.NextBttn.click();
    ASSERT_EQ(msgBox().count(), 3);
    EXPECT_EQ(prstr(msgBox().last().text), "You have aleady been on the last record.");
    EXPECT_EQ(prstr(msgBox().last().title), "Last Record");

    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(prstr(w.DocNo.text()), "1");
    EXPECT_TRUE(w.CancelOption.fontBold());
    EXPECT_EQ(w.CancelOption.foreColor(), kCancelTickedColour);
    EXPECT_EQ(prstr(w.TInc.text()), "50.00");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 500);
    w.AddBttn.click();
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(prstr(w.DocNo.text()), "2");
    EXPECT_EQ(msgBox().count(), 3);
}

TEST_F(RequisitionWindowTest, FindOpensTheChosenRequisitionAndNewItemOpensTheEditor)
{
    storeThree();
    testsupport::StandInWindow finder(QStringLiteral("FindPurchaseRequisitions"));
    testsupport::StandInWindow editor(QStringLiteral("ModifyInventory"));
    PurchaseRequisitions& w = open();
    // Nothing saved in this window yet.
    w.RetBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Record Not Found");
    w.EditBttn.click();
    EXPECT_EQ(finder.opened, 1);
    w.CI.click();
    EXPECT_EQ(editor.opened, 1);
    // What the dialog does with the row chosen.
    ASSERT_TRUE(app::OpenDocument(kRequisitionType, 302));
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(prstr(w.DocNo.text()), "2");
    EXPECT_EQ(prstr(w.Desc.text()), "stored 2");
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_EQ(msgBox().count(), 1);
}

// Save and Delete act on the requisition on screen, also after a load that found nothing.
TEST_F(RequisitionWindowTest, AFailedLoadNeverTouchesAnotherRequisition)
{
    storeThree();
    PurchaseRequisitions& w = open();
    w.PrevBttn.click();  // the last, serial 3
    w.PrevBttn.click();  // serial 2
    ASSERT_EQ(prstr(w.DocNo.text()), "2");
    Parent->LedgerRef = 999;
    w.EditingRecord();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Record Not Found");
    EXPECT_EQ(prstr(w.DocNo.text()), "2");
    w.Desc.setText(QStringLiteral("changed"));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1) << prstr(msgBox().last().text);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE [Desc] = 'changed' AND TranNo = 302"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE [Desc] LIKE 'stored%'"), 2);

    w.PrevBttn.click();  // from a new requisition: the highest serial
    ASSERT_EQ(prstr(w.DocNo.text()), "3");
    Parent->LedgerRef = 999;
    w.EditingRecord();
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_TRUE(msgBox().last().text.contains(QLatin1String("Serial No. 3?")));
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = 303"), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(prstr(w.DocNo.text()), "3");
}

TEST_F(RequisitionWindowTest, ALongRequisitionLoadsWhole)
{
    testrows::InsertDoc(session().database(), {400, kRequisitionType, Parent->FYStart});
    for (int i = 0; i < 502; ++i)
        testrows::InsertStockLine(session().database(), 400, "B1", 1.0, db::Value(), 12.5);
    PurchaseRequisitions& w = open();
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 502);
}

// The pick list opens under the current row on the first seven rows and over it from the eighth.
TEST_F(RequisitionWindowTest, ThePickListOpensBelowThenAbove)
{
    showMain();
    PurchaseRequisitions& w = open();
    QApplication::processEvents();
    const auto listTopFromRow = [&w] {
        const QPoint gridAt = w.Grid.mapTo(w.ItemCodeList.parentWidget(), QPoint(0, 0));
        return forms::twips(w.ItemCodeList.y() - gridAt.y()) - w.Grid.rowTop(w.Grid.row());
    };
    for (auto [row, top] : {std::pair{0, 320}, std::pair{6, 320}, std::pair{7, -3200}}) {
        SCOPED_TRACE(row);
        focus(w.Grid);
        ASSERT_TRUE(w.Grid.dataSource()->TryMoveTo(row).ok());
        w.Grid.setCol(kLineItemCode);
        QApplication::processEvents();
        type(QStringLiteral("b"));
        ASSERT_TRUE(w.ItemCodeList.isVisible());
        EXPECT_NEAR(listTopFromRow(), top, 15);
        EXPECT_EQ(w.ItemCodeList.width(), forms::px(7800));
        w.Grid.cancelEdit();
        key(Qt::Key_Right);
    }
}

TEST_F(RequisitionWindowTest, TheCancelBoxStandsAtTheTopRight)
{
    showMain();
    PurchaseRequisitions& w = open();
    QApplication::processEvents();
    const QRect cancel = testsupport::placeIn(w.CancelOption, w);
    EXPECT_LT(cancel.bottom(), testsupport::placeIn(w.D1Dt, w).top());
    EXPECT_GT(cancel.left(), testsupport::placeIn(w.TrDate, w).right());
    EXPECT_LT(w.width() - cancel.right(), forms::px(300));
}

class RequisitionOperatorTest : public RequisitionWindowTest {
protected:
    int sessionUser() const override { return 2; }
};

TEST_F(RequisitionOperatorTest, DeniedRightFiftyCannotBrowseButSaves)
{
    session().denyRight(50);
    PurchaseRequisitions& w = open();
    w.PrevBttn.click();  // nothing stored: no right is checked
    w.NextBttn.click();
    EXPECT_TRUE(msgBox().empty());
    fillLine(w);
    w.SaveBttn.click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 90"), 1);
    for (forms::CommandButton* b : {&w.PrevBttn, &w.NextBttn}) {
        msgBox().clear();
        b->click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(prstr(msgBox().last().title), "Not Allowed");
        EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String("You do not have access to ")));
        EXPECT_TRUE(w.Adding);
    }
    session().denyRight(22);
    msgBox().clear();
    w.CI.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prstr(msgBox().last().title), "Not Allowed");
}

} // namespace
