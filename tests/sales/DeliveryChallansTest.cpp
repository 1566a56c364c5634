// The delivery challan window driven through its controls in a logged-in session: the menu,
// a typed line with the short-stock warning, the customer box, saving, browsing, Cancel (also
// after another window closed) and Delete (also one that fails), the open right, and a
// conversion's save holding the challan until its tick.
#include "sales/DeliveryChallans.h"
#include "sales/GatePassesOut.h"
#include "sales/SalesWindow.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace sales;
using documents::kLineItemCode;
using documents::kLineQuantity;
using testsupport::enterCell;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;

namespace {

std::string challanStr(const QString& s) { return s.toStdString(); }

class ChallanWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerSalesWindows();
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        for (const char* code : {"12010001", "Service"})
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
                              "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                             {code, "Claw Hammer", "Pcs", 250.0, 180.0, true, 17.0, true, 0.0, false, "12", "1201"});
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditLimit"},
                         {12001005, "Gamma Stores", 120, 12001, 0, 0.0});
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    DeliveryChallans& open()
    {
        Parent->SalMod_Click(40);
        DeliveryChallans* w = forms::loadedChild<DeliveryChallans>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A challan with a customer and one line of two hammers, saved with Save.
    void saveOne(DeliveryChallans& w)
    {
        w.PartyCodeTxt.setText(QStringLiteral("12001005"));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("2")));
        msgBox().clear();
        w.SaveBttn.click();
    }
    long long challans()
    {
        return testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 94"))
            .toLongLong();
    }
};

} // namespace

TEST_F(ChallanWindowTest, OpensFromTheMenuWithANewChallan)
{
    DeliveryChallans& w = open();
    EXPECT_EQ(challanStr(w.windowTitle()), "Delivery Challans");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "1");
    EXPECT_EQ(w.TrDate.value(), QDate::currentDate());
    EXPECT_FALSE(w.SupplyTime.text().isEmpty());
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);
    EXPECT_TRUE(w.LocationList.matchedWithList());
}

TEST_F(ChallanWindowTest, ShortStockWarnsAboveTheAvailableQuantityButNeverForService)
{
    DeliveryChallans& w = open();
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    EXPECT_DOUBLE_EQ(w.AvailableQty, 0);
    msgBox().clear();
    ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("3")));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(challanStr(msgBox().last().title), "Short Item Balance");
    EXPECT_EQ(challanStr(w.Grid.column(kLineQuantity).text()), "3.00");  // the quantity stands

    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("Service")));
    msgBox().clear();
    ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("3")));
    EXPECT_EQ(msgBox().count(), 0);

    // A quantity on a blank row is refused with its guard message.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(2).ok());
    w.Grid.setCol(kLineQuantity);
    msgBox().clear();
    EXPECT_FALSE(w.Grid.beginEdit('1'));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(challanStr(msgBox().last().title), "Select Inventory Item");
}

TEST_F(ChallanWindowTest, AStoredLineOfAnItemThatNeverMovedWarnsUpToItsOwnQuantity)
{
    Parent->InvDC = 1;  // the challan's stock is not counted: the hammer never moved
    DeliveryChallans& w = open();
    saveOne(w);
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    EXPECT_DOUBLE_EQ(w.AvailableQty, 0);
    msgBox().clear();
    ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("2")));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(challanStr(msgBox().last().title), "Short Item Balance");
}

TEST_F(ChallanWindowTest, TheWalkInCustomerUnlocksTheName)
{
    DeliveryChallans& w = open();
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    EXPECT_FALSE(w.PartyNameTxt.locked());
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    EXPECT_TRUE(w.PartyNameTxt.locked());
    EXPECT_EQ(challanStr(w.PartyNameTxt.text()), "Gamma Stores");
}

TEST_F(ChallanWindowTest, SaveStoresThePostedChallanAndStartsTheNext)
{
    Parent->InvDC = 1;
    DeliveryChallans& w = open();
    saveOne(w);
    EXPECT_EQ(msgBox().count(), 0) << (msgBox().empty() ? std::string() : challanStr(msgBox().last().text));
    ASSERT_EQ(challans(), 1);
    const auto& d = session().database();
    EXPECT_EQ(testrows::Scalar(d, db::Sql("SELECT InvLedger FROM Transactions WHERE TranNo = ?", {w.LastTranNo})).toInt(), 1);
    EXPECT_EQ(testrows::Scalar(d, db::Sql("SELECT Sum(StockOut) FROM StockFlow WHERE TranNo = ?", {w.LastTranNo})).toDouble(), 2);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "2");
}

TEST_F(ChallanWindowTest, PreviousOnANewChallanOpensTheHighestAndNextSaysLastRecord)
{
    DeliveryChallans& w = open();
    for (int n = 0; n < 3; ++n)
        saveOne(w);
    ASSERT_EQ(challans(), 3);
    msgBox().clear();
    w.NextBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(challanStr(msgBox().last().text), "You have aleady been on the last record.");
    w.PrevBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "3");
    w.PrevBttn.click();
    EXPECT_EQ(challanStr(w.DocNo.text()), "2");
}

TEST_F(ChallanWindowTest, CancelReloadsTheChallanOnScreenAndDeleteRemovesIt)
{
    DeliveryChallans& w = open();
    saveOne(w);
    saveOne(w);
    w.PrevBttn.click();
    ASSERT_EQ(challanStr(w.DocNo.text()), "2");
    w.Vehicle.setText(QStringLiteral("changed"));
    Parent->LedgerRef = 999;  // another window's hand-over since
    msgBox().clear();
    w.CancelBttn.click();
    EXPECT_EQ(msgBox().count(), 0);
    EXPECT_EQ(challanStr(w.Vehicle.text()), "");
    EXPECT_EQ(challanStr(w.DocNo.text()), "2");

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(challanStr(msgBox().last().title), "Delete Confirmation");
    EXPECT_EQ(challans(), 1);
    EXPECT_TRUE(w.Adding);
}

TEST_F(ChallanWindowTest, CancelAfterAnotherWindowClosedReloadsTheChallanOnScreen)
{
    DeliveryChallans& w = open();
    saveOne(w);
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    w.Vehicle.setText(QStringLiteral("changed"));
    Parent->SalMod_Click(55);  // another document window opens and closes
    SaleInvoicesSimple* other = forms::loadedChild<SaleInvoicesSimple>();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->unload());
    ASSERT_EQ(Parent->LedgerRef, 0);
    msgBox().clear();
    w.CancelBttn.click();
    EXPECT_EQ(msgBox().count(), 0) << (msgBox().empty() ? std::string() : challanStr(msgBox().last().text));
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "1");
    EXPECT_EQ(challanStr(w.Vehicle.text()), "");
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    EXPECT_EQ(challanStr(w.Grid.column(kLineItemCode).text()), "12010001");  // the grid bound to its lines
}

TEST_F(ChallanWindowTest, AFailedDeleteSaysCannotDeleteWithItsCauseAndKeepsTheChallan)
{
    DeliveryChallans& w = open();
    saveOne(w);
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER ChallanTestKeep BEFORE DELETE ON StockFlow BEGIN "
                           "SELECT RAISE(ABORT, 'kept for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    msgBox().clear();
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(challanStr(msgBox().at(0).title), "Delete Confirmation");
    EXPECT_EQ(challanStr(msgBox().last().title), "Cannot Delete");
    EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String(documents::kDeleteFailedText)));
    EXPECT_TRUE(msgBox().last().text.contains(QStringLiteral("kept for the test")));
    EXPECT_EQ(challans(), 1);
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM StockFlow")).toInt(), 1);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "1");
}

TEST_F(ChallanWindowTest, AConversionHoldsTheSavedChallanUntilItsTick)
{
    const auto gatePass = [this](const char* column) {
        return testrows::Scalar(session().database(),
                                db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranType = 30")
                                            .arg(QLatin1String(column))));
    };
    DeliveryChallans& w = open();
    saveOne(w);
    saveOne(w);
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    msgBox().clear();
    w.ConvertBttn5.click();
    ASSERT_TRUE(w.ConvertTimerOGP.enabled());
    const std::int32_t saved = w.LastTranNo;
    EXPECT_EQ(challanStr(w.DocNo.text()), "3");
    w.PrevBttn.click();
    showMain();
    focus(w.Grid);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(w.Adding);  // nothing replaced the saved challan, nothing saved it again
    EXPECT_EQ(challanStr(w.DocNo.text()), "3");
    EXPECT_EQ(msgBox().count(), 0);
    EXPECT_EQ(challans(), 3);
    EXPECT_TRUE(gatePass("TranNo").isNull());
    ASSERT_TRUE(w.ConvertTimerOGP.fire());
    // The gate pass of the challan that was saved, and its mark on that challan.
    EXPECT_EQ(challanStr(gatePass("D2").toString()), "3");
    EXPECT_EQ(challanStr(testrows::Scalar(session().database(),
                                          db::Sql("SELECT Text9 FROM Transactions WHERE TranNo = ?", {saved}))
                             .toString()),
              "O.G.P. No. 1");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "4");
    w.PrevBttn.click();
    EXPECT_EQ(challanStr(w.DocNo.text()), "3");
}

TEST_F(ChallanWindowTest, TheGatePassConversionOpensTheNewPassInItsWindow)
{
    DeliveryChallans& w = open();
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    msgBox().clear();
    w.ConvertBttn5.click();
    ASSERT_TRUE(w.ConvertTimerOGP.fire());
    EXPECT_EQ(msgBox().count(), 0) << challanStr(msgBox().last().text);
    EXPECT_EQ(challans(), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(challanStr(w.DocNo.text()), "2");
    GatePassesOut* pass = forms::loadedChild<GatePassesOut>();
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->Adding);
    EXPECT_EQ(challanStr(pass->D2.text()), "1");
    EXPECT_EQ(challanStr(pass->PartyNameTxt.text()), "Gamma Stores");
}

namespace {
class ChallanOperatorTest : public ChallanWindowTest {
protected:
    int sessionUser() const override { return 3; }
};
} // namespace

TEST_F(ChallanOperatorTest, ADeniedOpenRightStopsPreviousAndNext)
{
    DeliveryChallans& w = open();
    saveOne(w);
    ASSERT_EQ(challans(), 1);
    session().denyRight(92);
    for (forms::CommandButton* b : {&w.PrevBttn, &w.NextBttn}) {
        msgBox().clear();
        b->click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(challanStr(msgBox().last().title), "Not Allowed");
        EXPECT_TRUE(w.Adding);
    }
}
