// The purchase order window driven through its controls: the line grid, the vendor list,
// navigation under rights, the save of a typed order and its conversion into a purchase bill.
#include "purchases/InwardGatePasses.h"
#include "purchases/GatePassConversion.h"
#include "purchases/PurchaseOrders.h"
#include "purchases/PurchaseWindow.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentTypes.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Timer.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace purchases;
using namespace documents;
using testsupport::enterCellOrCancel;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;

namespace {

constexpr long long kPoVendor = 21001007;
constexpr long long kPoCustomer = 12001005;
constexpr long long kPoCash = 10001009;

std::string postr(const QString& s) { return s.toStdString(); }

class PurchaseOrdersTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerPurchaseWindows();
        const QStringList accFields = {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "Address", "Phone",
                                       "SalesTaxRegnNo", "NTN", "CreditTerms"};
        testrows::Insert(session().database(), "AccLevel3", accFields,
                         {kPoVendor, "Delta Supplies", 210, 21001, 0, "Mill Road", "042-111", "GST-9", "NTN-4", "30 days"});
        testrows::Insert(session().database(), "AccLevel3", accFields,
                         {kPoCustomer, "Dennis Traders", 120, 12001, 0, "", "", "", "", ""});
        testrows::Insert(session().database(), "AccLevel3", accFields,
                         {kPoCash, "Desk Cash", 100, 10001, 0, "", "", "", "", ""});
        app::LoadAccountList(*Parent);
        testrows::Insert(session().database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
        testrows::Insert(session().database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Bolts", "C1"});
        const QStringList itemFields = {"ItemCode", "ItemName", "CatID",   "SubCatID",     "Unit",     "PurchasePrice",
                                        "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status"};
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"W1", "Wheel", "C1", "C1-01", "Pcs", 10.5, true, 17, true, 4, false});
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"P2", "Pipe", "C1", "C1-01", "Ft", 10, true, 0, false, 0, false});
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"OLD", "Old Valve", "C1", "C1-01", "Pcs", 3, true, 0, true, 0, true});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    PurchaseOrders& open()
    {
        Parent->PurchMod_Click(10);
        PurchaseOrders* w = forms::loadedChild<PurchaseOrders>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    double cell(PurchaseOrders& w, const char* field) { return w.SubTran.recordset().Fields(QLatin1String(field)).toDouble(); }
    // A vendor and one line of W1, quantity 3: 31.50 with a sales tax of 5.00.
    void fillOrder(PurchaseOrders& w)
    {
        w.PartyCodeTxt.setText(QString::number(kPoVendor));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineItemCode, QStringLiteral("W1")));
        ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineQuantity, QStringLiteral("3")));
    }
    long long count(const char* sql) { return scalar(db::Sql(QString::fromLatin1(sql))).toLongLong(); }
};

// The order's serial box takes the length of its type's row; at its last serial nothing is
// proposed and the box stays empty.
TEST_F(PurchaseOrdersTest, TheSerialBoxHasItsTypesLength)
{
    testrows::Insert(session().database(), "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                     {790, 9999999999LL, kPurchaseOrderType, Parent->CompanyID, Parent->FYID});
    PurchaseOrders& w = open();
    EXPECT_EQ(w.DocNo.maxLength(), DocumentTypeOf(kPurchaseOrderType).serialLength);
    EXPECT_EQ(w.DocNo.maxLength(), 10);
    EXPECT_TRUE(w.DocNo.text().isEmpty()) << postr(w.DocNo.text());
    ASSERT_FALSE(msgBox().empty());
    EXPECT_EQ(postr(msgBox().last().title), kSerialsUsedUpTitle);
}

TEST_F(PurchaseOrdersTest, LinesComputeAsTyped)
{
    PurchaseOrders& w = open();
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());

    // 3 at 10.50 with 17 %: 31.50, tax 5.355 rounded to 5.00, 36.50; the further tax rate starts at 0.
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineItemCode, QStringLiteral("W1")));
    EXPECT_DOUBLE_EQ(cell(w, "Rate"), 10.5);
    EXPECT_DOUBLE_EQ(cell(w, "Tax2Rate"), 0.0);
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineQuantity, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(cell(w, "ItemValue"), 31.5);
    EXPECT_DOUBLE_EQ(cell(w, "Tax1Amt"), 5.0);
    EXPECT_DOUBLE_EQ(cell(w, "TotalInclTax"), 36.5);
    EXPECT_EQ(postr(w.TInc.text()), "36.50");

    // A typed tax amount counts until the quantity changes.
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineTax1Amt, QStringLiteral("7")));
    EXPECT_DOUBLE_EQ(cell(w, "TotalInclTax"), 38.5);
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineQuantity, QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(cell(w, "Tax1Amt"), 5.0);

    // Bounds of the quantity, and a tax beyond 32 bits refuses the edit.
    struct Case {
        int column;
        const char* text;
        bool taken;
    } bounds[] = {
        {kLineQuantity, "99999999", true},
        {kLineQuantity, "99999999.01", false},
        {kLineQuantity, "abc", false},
        {kLineRate, "99999999", false},  // 99999999 x 99999999 x 17 % is beyond 32 bits
        {kLineQuantity, "-5", true},
    };
    for (const Case& c : bounds)
        EXPECT_EQ(enterCellOrCancel(w.Grid, c.column, QString::fromLatin1(c.text)), c.taken) << c.text;
    EXPECT_DOUBLE_EQ(cell(w, "Rate"), 10.5);

    // 2.5 a unit of further tax: 4 gives 10.00, 5 gives 12.5 to the even 12.00.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineItemCode, QStringLiteral("P2")));
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineQuantity, QStringLiteral("4")));
    ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineTax2Rate, QStringLiteral("2.5")));  // per unit: up to the line's value
    for (auto [qty, tax] : {std::pair{"4", 10.0}, std::pair{"5", 12.0}}) {
        ASSERT_TRUE(enterCellOrCancel(w.Grid, kLineQuantity, QString::fromLatin1(qty)));
        EXPECT_DOUBLE_EQ(cell(w, "Tax2Amt"), tax) << qty;
    }

    // An inactive item's code is taken; a partial code is not.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(2).ok());
    EXPECT_FALSE(enterCellOrCancel(w.Grid, kLineItemCode, QStringLiteral("W")));
    EXPECT_TRUE(enterCellOrCancel(w.Grid, kLineItemCode, QStringLiteral("OLD")));
    EXPECT_EQ(postr(w.SubTran.recordset().Fields(QStringLiteral("ItemName")).toString()), "Old Valve");
}

TEST_F(PurchaseOrdersTest, VendorListOffersCustomersAndSuppliers)
{
    PurchaseOrders& w = open();
    w.PartyCodeTxt.setText(QStringLiteral("De"));
    int key = 'E';
    emit w.PartyCodeTxt.KeyUp(key, 0);
    QStringList codes;
    db::Recordset& rs = w.AccCodes.recordset();
    for (bool ok = rs.RecordCount() > 0 && rs.TryMoveFirst(); ok && !rs.EOF(); ok = rs.TryMoveNext().ok())
        codes << rs.Fields(QStringLiteral("acccode")).toString();
    EXPECT_TRUE(codes.contains(QString::number(kPoVendor))) << postr(codes.join(','));
    EXPECT_TRUE(codes.contains(QString::number(kPoCustomer)));
    EXPECT_FALSE(codes.contains(QString::number(kPoCash)));

    // A customer's code fills the vendor boxes like a supplier's.
    w.PartyCodeTxt.setText(QString::number(kPoCustomer));
    EXPECT_EQ(postr(w.PartyNameTxt.text()), "Dennis Traders");
    w.PartyCodeTxt.setText(QStringLiteral("99999999"));
    EXPECT_TRUE(w.PartyNameTxt.text().isEmpty());
}

TEST_F(PurchaseOrdersTest, SaveAndNewOrderTakeTheDefaultTerms)
{
    PurchaseOrders& w = open();
    EXPECT_EQ(postr(w.DocNo.text()), "1");
    fillOrder(w);
    w.Conditions.setText(QStringLiteral("Deliver to the mill"));
    w.TermsDef.click();
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);
    EXPECT_EQ(postr(scalar(db::Sql("SELECT Text1 FROM Transactions WHERE TranType = 92")).toString()), "Delta Supplies");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(postr(w.DocNo.text()), "2");
    EXPECT_EQ(postr(w.Conditions.text()), "Deliver to the mill");

    // Next on a new order; Previous loads the last one.
    w.NextBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(postr(msgBox().last().text), "You have aleady been on the last record.");
    w.PrevBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(postr(w.DocNo.text()), "1");
    EXPECT_EQ(postr(w.TInc.text()), "36.50");

    // Delete asks, then leaves a new order with serial 1.
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(postr(msgBox().last().title), "Delete Confirmation");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(postr(w.DocNo.text()), "1");
}

TEST_F(PurchaseOrdersTest, ConvertPurchaseTaxOpensTheBill)
{
    PurchaseOrders& w = open();
    fillOrder(w);
    w.ConvertBttn.click();
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_TRUE(w.ConvertTimer.enabled());
    EXPECT_FALSE(w.SaveBttn.isEnabled());
    // Moving elsewhere before the tick does not change what is converted.
    w.PrevBttn.click();
    w.PartyNameTxt.setText(QStringLiteral("Somebody Else"));
    forms::advanceTimers(1000);
    forms::advanceTimers(1000);
    EXPECT_FALSE(w.ConvertTimer.enabled());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 21"), 1);  // one save, one bill
    EXPECT_EQ(postr(scalar(db::Sql("SELECT Text1 FROM Transactions WHERE TranType = 21")).toString()), "Delta Supplies");
    EXPECT_EQ(postr(scalar(db::Sql("SELECT Text10 FROM Transactions WHERE TranType = 92")).toString()),
              "Purchase (Tax) No. 1");
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    PurchaseBills* bill = forms::loadedChild<PurchaseBills>();
    ASSERT_NE(bill, nullptr);
    EXPECT_FALSE(bill->Adding);
    EXPECT_EQ(postr(bill->D2.text()), "1");
}

// While the saved order waits for its conversion's tick, Ctrl+S neither saves it again nor
// tells of a serial taken; the tick makes the one bill.
TEST_F(PurchaseOrdersTest, CtrlSDuringAConversionsWaitDoesNothing)
{
    showMain();
    PurchaseOrders& w = open();
    fillOrder(w);
    w.ConvertBttn.click();
    ASSERT_TRUE(w.ConvertTimer.enabled());
    focus(w.DocNo);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 1);
    EXPECT_TRUE(w.ConvertTimer.enabled());
    forms::advanceTimers(1000);
    EXPECT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 21"), 1);
}

// "Convert I.G.P." makes the gate pass of the saved order on the tick, marks the order and opens
// the gate pass in its window.
TEST_F(PurchaseOrdersTest, ConvertIgpOpensTheGatePass)
{
    PurchaseOrders& w = open();
    fillOrder(w);
    w.ConvertBttn2.click();
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    ASSERT_TRUE(w.ConvertTimerIGP.enabled());
    const std::int32_t order = w.LastTranNo;
    forms::advanceTimers(1000);
    forms::advanceTimers(1000);
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 1);  // one save, one gate pass
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow WHERE StockIn = 3 AND TranNo IN "
                    "(SELECT TranNo FROM Transactions WHERE TranType = 20)"),
              1);
    EXPECT_EQ(postr(scalar(db::Sql("SELECT Text9 FROM Transactions WHERE TranNo = ?", {order})).toString()),
              "I.G.P. No. 1");
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    GatePassesIn* pass = forms::loadedChild<GatePassesIn>();
    ASSERT_NE(pass, nullptr);
    EXPECT_FALSE(pass->Adding);
    EXPECT_EQ(postr(pass->D2.text()), "1");
    EXPECT_EQ(postr(pass->PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(postr(pass->TExc.text()), "31.50");
}

// A failure of the gate pass tick is told in the gate pass's words and writes nothing.
TEST_F(PurchaseOrdersTest, AFailedGatePassConversionIsToldAndWritesNothing)
{
    PurchaseOrders& w = open();
    fillOrder(w);
    w.ConvertBttn2.click();
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER po_refuse BEFORE UPDATE OF Text9 ON Transactions BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String(kOrderGatePassFailedText))) << postr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);  // the order's own line
    EXPECT_TRUE(w.Adding);
}

TEST_F(PurchaseOrdersTest, AFailedBillConversionIsToldAndWritesNothing)
{
    PurchaseOrders& w = open();
    fillOrder(w);
    w.ConvertBttn.click();
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    // The order goes before the tick: its mark finds no row and the bill is rolled back.
    int changes = 0;
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranType = 92"), &changes));
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QStringLiteral(
        "The purchase bill could not be made from this purchase order, and nothing of it has been written.\n\n")))
        << postr(msgBox().last().text);
    EXPECT_EQ(postr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 21"), 0);
    EXPECT_FALSE(w.ConvertTimer.enabled());
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(forms::loadedChild<PurchaseBills>(), nullptr);
}

TEST_F(PurchaseOrdersTest, ACancelledOrderOrAFailedCheckConvertsNothing)
{
    const long long before = count("SELECT Count(*) FROM Transactions");
    PurchaseOrders& w = open();
    fillOrder(w);
    w.CancelOption.setValue(forms::CheckBox::vbChecked);
    w.ConvertBttn3.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(postr(msgBox().last().text), "This purchase order is cancelled. A cancelled purchase order cannot be converted.");
    EXPECT_EQ(postr(msgBox().last().title), "Cannot Save");
    w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
    w.PartyNameTxt.setText(QString());
    w.ConvertBttn3.click();
    EXPECT_EQ(postr(msgBox().last().text), kOrderBadVendor);
    EXPECT_FALSE(w.ConvertTimer2.enabled());
    forms::advanceTimers(1000);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), before);
}

TEST_F(PurchaseOrdersTest, PrintSavesThenHandsOverTheSavedLines)
{
    int shown = 0;
    int docType = 0;
    int rows = 0;
    QString docNo;
    app::PageLayout layout;
    layout.show = [&](const app::LayoutArgs&) {
        ++shown;
        docType = Parent->DocType;
        rows = Parent->VoucherRst.RecordCount();
        docNo = forms::loadedChild<PurchaseOrders>()->DocNo.text();  // the window still shows the order
        return true;
    };
    app::RegisterLayout(QStringLiteral("PurchaseOrder"), layout);
    PurchaseOrders& w = open();
    fillOrder(w);
    w.PrintBill.click();
    app::UnregisterLayout(QStringLiteral("PurchaseOrder"));
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(docType, kPurchaseOrderType);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(postr(docNo), "1");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 1);
    EXPECT_EQ(postr(w.DocNo.text()), "2");
}

class PurchaseOrdersOperatorTest : public PurchaseOrdersTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(PurchaseOrdersOperatorTest, RightsGuardNavigationAndConversion)
{
    PurchaseOrders& w = open();
    fillOrder(w);
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << postr(msgBox().last().text);

    session().denyRight(54);
    for (forms::CommandButton* b : {&w.PrevBttn, &w.NextBttn}) {
        msgBox().clear();
        b->click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(postr(msgBox().last().title), "Not Allowed");
        EXPECT_TRUE(w.Adding);
    }

    // "Convert Purchase" checks right 57, a new purchase without sales tax, whatever right 58 says.
    session().denyRight(57);
    session().denyRight(58, false);
    fillOrder(w);
    msgBox().clear();
    w.ConvertBttn3.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(postr(msgBox().last().title), "Not Allowed");
    EXPECT_FALSE(w.ConvertTimer2.enabled());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 92"), 1);

    // Right 152, a new inward gate pass, guards "Convert I.G.P.".
    session().denyRight(152);
    msgBox().clear();
    w.ConvertBttn2.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(postr(msgBox().last().title), "Not Allowed");
    EXPECT_FALSE(w.ConvertTimerIGP.enabled());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType IN (20, 92)"), 1);
}

} // namespace
