// The sale order and outward gate pass windows driven through their controls in a logged-in
// session: the menus, the customer with its employee and balance, typed lines, saving, the
// order reference, Retrieve Last Saved, a long stored order, a conversion's save holding the
// order until its tick; the gate pass's customer list, order date look-up, cell checks and
// short-balance warning.
#include "sales/GatePassesOut.h"
#include "sales/SaleOrders.h"
#include "sales/SalesWindow.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"
#include "documents/LineChecks.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/Welcome.h"
#include "support/WindowDriving.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using documents::kLineDiscAmt;
using documents::kLineDiscRate;
using documents::kLineItemCode;
using documents::kLineQuantity;
using documents::kLineRate;
using documents::kLineTax1Rate;
using testsupport::enterCell;
using testsupport::enterCellOrCancel;

std::string str(const QString& s) { return s.toStdString(); }

constexpr int kCustomer = 12001005;
constexpr int kOtherCustomer = 12001006;
constexpr int kSupplier = 21001002;

class DispatchWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        sales::registerSalesWindows();
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        for (const char* code : {"12010001", "Service"})
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
                              "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                             {code, "Claw Hammer", "Pcs", 2.5, 1.8, true, 17.0, false, 0.5, false, "12", "1201"});
        testrows::Insert(d, "Employees", {"EmpID", "EmpName", "Status"}, {3, "Asif", false});
        const auto account = [&d](int code, const char* name, int level1, int emp) {
            testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditLimit"},
                             {code, name, level1, level1 * 100 + 1, emp, 0.0});
        };
        account(kCustomer, "Gamma Stores", 120, 3);
        account(kOtherCustomer, "Ali Traders", 120, 0);
        account(kSupplier, "Alibaba Supplies", 210, 0);
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    sales::SaleOrders& openOrders()
    {
        Parent->SalMod_Click(20);
        sales::SaleOrders* w = forms::loadedChild<sales::SaleOrders>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    sales::GatePassesOut& openGatePasses()
    {
        Parent->AdjMod_Click(22);
        sales::GatePassesOut* w = forms::loadedChild<sales::GatePassesOut>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The customer and one line of 3 at 2.5 on the document on screen.
    static void fill(sales::DeliveryChallans& w)
    {
        w.PartyCodeTxt.setText(QString::number(kCustomer));
        w.D1.setText(QStringLiteral("PO-12"));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("3")));
    }
    db::Value scalar(const char* sql, db::Params values = {})
    {
        return testrows::Scalar(session().database(), db::Sql(sql, std::move(values)));
    }
    long long documentsOf(int type)
    {
        return scalar("SELECT Count(*) FROM Transactions WHERE TranType = ?", {type}).toLongLong();
    }
};

// ---- Sale orders ------------------------------------------------------------------------------------

TEST_F(DispatchWindowTest, AnOrderTakesTheCustomersEmployeeNeedsItsReferenceAndSaves)
{
    sales::SaleOrders& w = openOrders();
    EXPECT_EQ(str(w.windowTitle()), "Sale Orders");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "1");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);

    fill(w);
    EXPECT_EQ(str(w.PartyNameTxt.text()), "Gamma Stores");
    EXPECT_EQ(str(w.EmpList.text()), "Asif");
    // 3 at 2.5, sales tax 17 % of 7.50 to whole units, further tax "0.00" per unit.
    EXPECT_EQ(str(w.Grid.column(documents::kLineItemValue).text()), "7.50");
    EXPECT_EQ(str(w.Grid.column(documents::kLineTax1Amt).text()), "1.00");
    EXPECT_EQ(str(w.TExc.text()), "7.50");
    EXPECT_EQ(str(w.TInc.text()), "8.50");
    EXPECT_TRUE(w.AmtWords.caption().endsWith(QStringLiteral(" only."))) << str(w.AmtWords.caption());

    w.D1.clear();
    msgBox().clear();
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), sales::kSaleOrderReferenceMissing);
    EXPECT_EQ(documentsOf(sales::kSaleOrderType), 0);

    w.D1.setText(QStringLiteral("PO-12"));
    msgBox().clear();
    w.SaveBttn.click();
    EXPECT_EQ(msgBox().count(), 0);
    EXPECT_EQ(scalar("SELECT EmpID & ' ' & D1 & ' ' & Posted & ' ' & InvLedger FROM Transactions "
                     "WHERE TranType = 93")
                  .toString()
                  .toStdString(),
              "3 PO-12 1 1");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "2");
    EXPECT_TRUE(w.EmpList.text().isEmpty());
}

TEST_F(DispatchWindowTest, TheBalanceFollowsTheCustomerCode)
{
    const auto& d = session().database();
    testrows::InsertDoc(d, {.tranNo = 50, .type = 41, .date = Parent->FYStart});
    testrows::InsertLedgerLine(d, 50, kCustomer, 500.0, db::Value());
    testrows::InsertLedgerLine(d, 50, kCustomer, db::Value(), 700.0);
    testrows::InsertLedgerLine(d, 50, kOtherCustomer, 300.0, 300.0);
    sales::SaleOrders& w = openOrders();
    const std::pair<QString, const char*> cases[] = {
        {QString::number(kCustomer), "200.00 Cr"}, {QString::number(kOtherCustomer), "0.00 Cr"}, {"abc", "0.00"}};
    for (const auto& [code, shown] : cases) {
        w.PartyCodeTxt.setText(code);
        EXPECT_EQ(str(w.PartyBal.text()), shown) << str(code);
    }
}

TEST_F(DispatchWindowTest, RetrieveLastSavedRightAfterOpeningFindsNothing)
{
    testrows::InsertDoc(session().database(), {.tranNo = 900, .type = sales::kSaleOrderType, .date = Parent->FYStart});
    sales::SaleOrders& w = openOrders();
    msgBox().clear();
    w.RetBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Record Not Found");
    EXPECT_TRUE(w.Adding);
}

TEST_F(DispatchWindowTest, AFiveHundredLineOrderOpensWithoutBlankRows)
{
    sales::ChallanEntry e = sales::NewChallanEntry(1, Parent->FYStart, QString(), 1, sales::kSaleOrderType);
    e.D1 = QStringLiteral("PO-1");
    e.PartyNameTxt = QStringLiteral("Gamma Stores");
    for (documents::StockLine& l : e.lines) {
        l.ItemCode = QStringLiteral("12010001");
        l.StockOut = 1.0;
    }
    sales::ChallanSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(*Parent);
    const documents::SaveResult saved = sales::SaveSaleOrder(e, s);
    ASSERT_TRUE(saved.saved());
    ASSERT_TRUE(app::OpenDocument(sales::kSaleOrderType, saved.TranNo));
    sales::SaleOrders* w = forms::loadedChild<sales::SaleOrders>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Adding);
    db::Recordset& rows = w->SubTran.recordset();
    ASSERT_EQ(rows.RecordCount(), documents::kDocumentLineRows);
    ASSERT_TRUE(rows.TryMoveLast().ok());
    EXPECT_EQ(str(rows.Fields(QStringLiteral("ItemCode")).toString()), "12010001");
    EXPECT_EQ(str(w->PartyNameTxt.text()), "Gamma Stores");
}

TEST_F(DispatchWindowTest, AConversionSaveHoldsTheOrderUntilItsTick)
{
    testrows::InsertDoc(session().database(), {.tranNo = 900, .type = sales::kSaleOrderType, .date = Parent->FYStart});
    sales::SaleOrders& w = openOrders();
    fill(w);
    msgBox().clear();
    w.ConvertBttn2.click();
    ASSERT_TRUE(w.ConvertTimerDC.enabled());
    const std::int32_t saved = w.LastTranNo;
    EXPECT_EQ(w.SavedEmpID, 3);
    EXPECT_FALSE(w.LineNarration.isEmpty());
    w.PrevBttn.click();  // waits for the tick
    testsupport::showMain();
    testsupport::focus(w.Grid);
    testsupport::key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(str(w.DocNo.text()), "901");
    EXPECT_EQ(documentsOf(sales::kSaleOrderType), 2);
    EXPECT_EQ(documentsOf(sales::kDeliveryChallanType), 0);
    ASSERT_TRUE(w.ConvertTimerDC.fire());
    // The challan of the order that was saved, with its employee left behind; the mark on it.
    ASSERT_EQ(documentsOf(sales::kDeliveryChallanType), 1);
    EXPECT_EQ(scalar("SELECT D2 FROM Transactions WHERE TranType = ?", {sales::kDeliveryChallanType}).toString(),
              QStringLiteral("901"));
    EXPECT_EQ(scalar("SELECT D1 FROM Transactions WHERE TranType = ?", {sales::kDeliveryChallanType}).toString(),
              QStringLiteral("PO-12"));
    EXPECT_EQ(scalar("SELECT EmpID FROM Transactions WHERE TranType = ?", {sales::kDeliveryChallanType}).toInt(), 0);
    EXPECT_EQ(str(scalar("SELECT Text9 FROM Transactions WHERE TranNo = ?", {saved}).toString()), "D.C. No. 1");
    EXPECT_EQ(msgBox().count(), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "902");
}

// ---- Outward gate passes ------------------------------------------------------------------------------

TEST_F(DispatchWindowTest, TheGatePassListsCustomersOnceTypedAndTakesAPostedOrdersDate)
{
    sales::GatePassesOut& w = openGatePasses();
    EXPECT_EQ(str(w.windowTitle()), "Outwards Gate Passes");
    const auto listed = [&w] {
        QStringList codes;
        db::Recordset& rs = w.AccCodes.recordset();
        for (bool ok = rs.RecordCount() > 0 && rs.TryMoveFirst().ok(); ok && !rs.EOF(); ok = rs.TryMoveNext().ok())
            codes << rs.Fields(QStringLiteral("acccode")).toString();
        return codes.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_NE(listed().find(std::to_string(kSupplier)), std::string::npos);  // suppliers too before a key
    w.PartyCodeTxt.setText(QStringLiteral("ali"));
    int key = 'I';
    emit w.PartyCodeTxt.KeyUp(key, 0);
    EXPECT_EQ(listed(), std::to_string(kOtherCustomer));  // customers only once typed

    const auto& d = session().database();
    const QDate day = Parent->FYStart.addDays(9);
    testrows::Insert(d, "Transactions", {"TranType", "DocNo", "D1", "Posted", "Cancel", "FYID", "CompanyID", "TranDate"},
                     {sales::kSaleOrderType, 1, "PO-7", 1, 0, 1, 1, day});
    testrows::Insert(d, "Transactions", {"TranType", "DocNo", "D1", "Posted", "Cancel", "FYID", "CompanyID", "TranDate"},
                     {sales::kSaleOrderType, 2, "PO-8", 0, 0, 1, 1, day});
    w.D1.setText(QStringLiteral("PO-8"));
    emit w.D1.LostFocus();
    EXPECT_TRUE(w.D1Dt.text().isEmpty());
    w.D1.setText(QStringLiteral("PO-7"));
    emit w.D1.LostFocus();
    EXPECT_EQ(str(w.D1Dt.text()), str(text::Format(day, QStringLiteral("Short Date"))));
}

// Tab walks the gate pass from the serial through the customer, the references, the job, the
// lines, the location, the dispatch details and the Cancel box to Previous, Next and the buttons,
// and Shift+Tab walks it back.
TEST_F(DispatchWindowTest, TabWalksTheGatePassInItsOrder)
{
    testsupport::showMain();
    sales::GatePassesOut& w = openGatePasses();
    const QStringList order{"DocNo", "TrDate", "PartyCodeTxt", "PartyNameTxt", "PartyAddress", "PartyTel", "D1", "D1Dt",
                            "D2", "D2Dt", "JobList", "Grid", "LocationList", "SupplyTime", "Vehicle", "Driver", "Desc",
                            "CancelOption", "PrevBttn", "NextBttn", "CA", "CI", "AddBttn", "SaveBttn", "CancelBttn",
                            "DelBttn", "ConvertBttn3", "ConvertBttn4", "EditBttn", "RetBttn", "PrintBill"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, order));
}

TEST_F(DispatchWindowTest, TheGatePassCellsTakeTheirLimits)
{
    sales::GatePassesOut& w = openGatePasses();
    fill(w);
    struct Case {
        int column;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {kLineDiscRate, "100.01", false}, {kLineDiscRate, "100", true},   {kLineDiscRate, "", true},
        {kLineDiscAmt, "7.51", false},    {kLineDiscAmt, "7.50", true},   {kLineTax1Rate, "150", false},
        {kLineTax1Rate, "100", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enterCellOrCancel(w.Grid, c.column, QLatin1String(c.text)), c.taken) << c.column << " " << c.text;

    ASSERT_TRUE(enterCell(w.Grid, kLineDiscRate, QStringLiteral("0")));
    w.Grid.setCol(kLineDiscAmt);
    msgBox().clear();
    EXPECT_FALSE(w.Grid.beginEdit('1'));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), documents::kDiscountErrorTitle);
}

TEST_F(DispatchWindowTest, TheShortBalanceCountsTheGatePassesOwnStoredLine)
{
    Parent->InvOGP = 0;  // gate passes move stock
    const auto& d = session().database();
    testrows::InsertDoc(d, {.tranNo = 60, .type = documents::kAddInventoryType, .date = Parent->FYStart});
    testrows::InsertStockLine(d, 60, "12010001", 15.0, db::Value(), 15.0);
    sales::GatePassesOut& w = openGatePasses();
    w.PartyCodeTxt.setText(QString::number(kCustomer));
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("10")));
    msgBox().clear();
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 0);
    EXPECT_EQ(scalar("SELECT InvLedger FROM Transactions WHERE TranType = 30").toInt(), 0);
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    EXPECT_DOUBLE_EQ(w.AvailableQty, 15);  // 5 in hand and the 10 of this gate pass
    for (const auto& [quantity, warns] : {std::pair{"12", false}, std::pair{"16", true}}) {
        msgBox().clear();
        ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QLatin1String(quantity)));
        EXPECT_EQ(msgBox().count(), warns ? 1 : 0) << quantity;
    }
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("Service")));
    msgBox().clear();
    ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QStringLiteral("99")));
    EXPECT_EQ(msgBox().count(), 0);
}

} // namespace

namespace {

// At the last serial its box holds, each dispatch window proposes nothing: the box stays empty
// (never "0") after the used-up message, and the next serial a conversion gives stays in the box.
TEST_F(DispatchWindowTest, NoSerialLeftLeavesTheSerialBoxEmpty)
{
    struct Case {
        int type;
        std::int64_t last;
        int menu;  // 0: the sale order, 1: the gate pass, 2: the challan
    };
    for (const Case& c : {Case{93, 99999999, 0}, Case{30, 99999999, 1}, Case{94, 999999999, 2}}) {
        SCOPED_TRACE(c.type);
        testrows::Insert(session().database(), "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                         {700 + c.type, c.last, c.type, Parent->CompanyID, Parent->FYID});
        msgBox().clear();
        sales::DeliveryChallans* w = nullptr;
        if (c.menu == 0)
            w = &openOrders();
        else if (c.menu == 1)
            w = &openGatePasses();
        else {
            Parent->SalMod_Click(40);
            w = forms::loadedChild<sales::DeliveryChallans>();
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->DocNo.maxLength(), documents::DocumentTypeOf(c.type).serialLength);
        EXPECT_TRUE(w->DocNo.text().isEmpty()) << str(w->DocNo.text());
        ASSERT_GE(msgBox().count(), 1);
        EXPECT_EQ(str(msgBox().last().title), documents::kSerialsUsedUpTitle);
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Closing the outward gate pass leaves the welcome window's figures alone; the sale order's close
// refreshes them.
TEST_F(DispatchWindowTest, ClosingTheGatePassLeavesTheWelcomeWindowAlone)
{
    app::Navigation* welcome = testsupport::SettledWelcomeWindow();
    ASSERT_NE(welcome, nullptr);
    ASSERT_FALSE(welcome->TodayTimer.enabled());

    sales::GatePassesOut& pass = openGatePasses();
    pass.PartyTel.setText(QString(150, QLatin1Char('7')));
    EXPECT_EQ(pass.PartyTel.text().size(), 100);  // the telephone box takes 100 characters
    EXPECT_TRUE(pass.unload());
    EXPECT_FALSE(welcome->TodayTimer.enabled());
    EXPECT_TRUE(openOrders().unload());
    EXPECT_TRUE(welcome->TodayTimer.enabled());
}

} // namespace
