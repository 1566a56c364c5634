// The inward gate pass window driven through its controls: the hidden line arithmetic, a save
// from the menu's window (once per Ctrl+S), a failed save, the conversion into a purchase bill,
// the order look-up, the vendor pick list, navigation, delete, and the last-saved reload.
#include "purchases/InwardGatePasses.h"
#include "purchases/PurchaseWindow.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace purchases;
using namespace documents;
using testsupport::enterCellAtOrCancel;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;

namespace {

constexpr long long kIgpVendor = 21001007;

std::string igpstr(const QString& s) { return s.toStdString(); }

class GatePassWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerPurchaseWindows();
        testrows::Insert(session().database(), "AccLevel3",
                         {"AccCode", "AccName", "Level1ID", "Level2ID", "Address", "Phone", "SalesTaxRegnNo", "NTN",
                          "CreditTerms"},
                         {kIgpVendor, "Delta Supplies", 210, 21001, "Mill Road", "042-111", "GST-9", "NTN-4", "30 days"});
        app::LoadAccountList(*Parent);
        testrows::Insert(session().database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
        testrows::Insert(session().database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Bolts", "C1"});
        const QStringList itemFields = {"ItemCode", "ItemName", "CatID",   "SubCatID",     "Unit",     "PurchasePrice",
                                        "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status"};
        // 0.5 a unit of sales tax; 10 % of the value.
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"B1", "Bolt", "C1", "C1-01", "Pcs", 5, false, 0.5, true, 4, false});
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"N1", "Nut", "C1", "C1-01", "Box", 33.33, true, 10, true, 0, false});
        testrows::Insert(session().database(), "StockLevel3", itemFields,
                         {"H1", "Hinge", "C1", "C1-01", "Pcs", 1000, false, 100, true, 0, false});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    GatePassesIn& open()
    {
        Parent->AdjMod_Click(20);
        GatePassesIn* w = forms::loadedChild<GatePassesIn>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    QString cell(GatePassesIn& w, const char* field)
    {
        return w.SubTran.recordset().Fields(QLatin1String(field)).toString();
    }
    long long count(const char* sql) { return testrows::Scalar(session().database(), db::Sql(QString::fromLatin1(sql))).toLongLong(); }
    // Ctrl and the key, pressed while the line grid has the focus.
    void pressInGrid(GatePassesIn& w, Qt::Key k)
    {
        showMain();
        focus(w.Grid);
        key(k, Qt::ControlModifier);
    }
    void fillPass(GatePassesIn& w)
    {
        w.PartyCodeTxt.setText(QString::number(kIgpVendor));
        ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 0, kLineItemCode, QStringLiteral("B1")));
        ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 0, kLineQuantity, QStringLiteral("5")));
    }
};

TEST_F(GatePassWindowTest, HiddenPricesAndTaxesFollowTheItem)
{
    GatePassesIn& w = open();
    EXPECT_EQ(igpstr(w.windowTitle()), "Inwards Gate Passes");
    QStringList shown;
    for (int c = 0; c < kLineColumns; ++c)
        if (w.Grid.column(c).visible())
            shown << w.Grid.column(c).caption().trimmed();
    EXPECT_EQ(igpstr(shown.join('|')), "Item Code|Description|Quantity|Unit|Packing Detail");
    EXPECT_EQ(igpstr(w.TExc.text()), "0.00");

    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 0, kLineItemCode, QStringLiteral("B1")));
    EXPECT_EQ(igpstr(cell(w, "Unit")), "Pcs");
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Rate")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Tax1Rate")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Tax2Rate")).toDouble(), 0.0);
    // 0.5 a unit rounds a half to the even unit: 2.5 gives 2, 3.5 gives 4.
    for (auto [qty, tax] : {std::pair{"5", 2.0}, std::pair{"7", 4.0}}) {
        ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 0, kLineQuantity, QString::fromLatin1(qty)));
        EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Tax1Amt")).toDouble(), tax) << qty;
    }

    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 1, kLineItemCode, QStringLiteral("N1")));
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 1, kLineQuantity, QStringLiteral("3")));
    db::Recordset& rs = w.SubTran.recordset();
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("GrossAmt")).toDouble(), 99.99);
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Tax1Amt")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("TotalInclTax")).toDouble(), 109.99);
    EXPECT_EQ(igpstr(w.TExc.text()), "134.99");  // 35.00 + 99.99, the amounts before discount

    struct Case {
        const char* text;
        bool taken;
    } quantities[] = {{"99999999", true}, {"99999999.01", false}, {"", false}, {"-2", true}};
    for (const Case& c : quantities)
        EXPECT_EQ(enterCellAtOrCancel(w.Grid, 1, kLineQuantity, QString::fromLatin1(c.text)), c.taken) << c.text;
    // A tax beyond 32 bits (100 a unit) refuses the edit and leaves the line as it was.
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 2, kLineItemCode, QStringLiteral("H1")));
    ASSERT_TRUE(enterCellAtOrCancel(w.Grid, 2, kLineQuantity, QStringLiteral("2")));
    EXPECT_FALSE(enterCellAtOrCancel(w.Grid, 2, kLineQuantity, QStringLiteral("99999999")));
    EXPECT_DOUBLE_EQ(w.SubTran.recordset().Fields(QStringLiteral("Tax1Amt")).toDouble(), 200.0);
}

TEST_F(GatePassWindowTest, CtrlSSavesOnceAndTheVendorFillsTheHeader)
{
    testsupport::StandInLayout pass(QStringLiteral("IGP"));
    GatePassesIn& w = open();
    EXPECT_EQ(igpstr(w.DocNo.text()), "1");
    fillPass(w);
    EXPECT_EQ(igpstr(w.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(igpstr(w.PartyAddress.text()), "Mill Road");
    EXPECT_EQ(igpstr(w.Terms.text()), "30 days");
    w.D2.setText(QStringLiteral("12"));
    w.Driver.setText(QStringLiteral("Aslam"));

    pressInGrid(w, Qt::Key_S);
    ASSERT_EQ(msgBox().count(), 0) << igpstr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);
    EXPECT_EQ(igpstr(w.DocNo.text()), "2");
    EXPECT_EQ(igpstr(w.LineSummary), "(Bolt - 5Pcs @" + igpstr(Parent->CurrencySymbol) + "5 =Rs.25 +S.Tax Rs.2 =Rs.27) ");

    // Ctrl+P saves once and prints the saved lines, then starts a new gate pass.
    fillPass(w);
    pressInGrid(w, Qt::Key_P);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 2);
    EXPECT_EQ(Parent->DocType, 20);
    EXPECT_EQ(Parent->VoucherRst.RecordCount(), 1);
    EXPECT_EQ(igpstr(w.DocNo.text()), "3");

    // Previous opens the last one again with its header.
    w.PrevBttn.click();
    w.PrevBttn.click();
    w.PrevBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(igpstr(w.DocNo.text()), "1");
    EXPECT_EQ(igpstr(w.D2.text()), "12");
    EXPECT_EQ(igpstr(w.Driver.text()), "Aslam");
    EXPECT_EQ(igpstr(w.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(igpstr(w.TExc.text()), "25.00");
}

TEST_F(GatePassWindowTest, AFailedSaveTellsTheUserAndKeepsTheEntries)
{
    GatePassesIn& w = open();
    fillPass(w);
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER igp_refuse BEFORE INSERT ON StockFlow BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(igpstr(w.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(igpstr(w.SubTran.recordset().Fields(QStringLiteral("ItemCode")).toString()), "B1");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    EXPECT_TRUE(w.PrintBill.isEnabled());

    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral("DROP TRIGGER igp_refuse")));
    w.SaveBttn.click();
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);
}

TEST_F(GatePassWindowTest, AConversionTakesTheSavedPassOnItsTick)
{
    GatePassesIn& w = open();
    w.CancelOption.setValue(forms::CheckBox::vbChecked);
    w.ConvertBttn3.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().text), kGatePassCancelledText);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 0);

    w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
    fillPass(w);
    w.D2.setText(QStringLiteral("15"));
    w.ConvertBttn4.click();
    ASSERT_TRUE(w.ConvertTimerInvoice2.enabled());
    EXPECT_FALSE(w.SaveBttn.isEnabled());
    pressInGrid(w, Qt::Key_S);  // held until the tick: nothing is saved again
    w.PartyNameTxt.setText(QStringLiteral("Somebody Else"));  // nor does an edit reach the bill
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 1);
    const std::int32_t saved = w.LastTranNo;
    ASSERT_TRUE(w.ConvertTimerInvoice2.fire());
    EXPECT_FALSE(w.ConvertTimerInvoice2.fire());
    ASSERT_EQ(msgBox().count(), 1) << igpstr(msgBox().last().text);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 22"), 1);
    EXPECT_EQ(igpstr(testrows::Scalar(session().database(), db::Sql("SELECT Text1 FROM Transactions WHERE TranType = 22"))
                         .toString()),
              "Delta Supplies");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(igpstr(w.DocNo.text()), "2");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    PurchaseBillsSimple* bill = forms::loadedChild<PurchaseBillsSimple>();
    ASSERT_NE(bill, nullptr);
    EXPECT_FALSE(bill->Adding);
    EXPECT_EQ(igpstr(bill->D2.text()), "15");

    // The pass shows its mark when it is opened again.
    Parent->LedgerRef = saved;
    w.EditingRecord();
    EXPECT_TRUE(w.ConvLbl.isVisibleTo(&w));
    EXPECT_EQ(igpstr(w.ConvLbl1.caption()), "Purchase (Non Tax) No. 1");
}

// A failure of the tick is told; nothing of the bill or the mark is written and the window is
// usable again.
TEST_F(GatePassWindowTest, AFailureForcedMidTickWritesNothing)
{
    GatePassesIn& w = open();
    fillPass(w);
    w.ConvertBttn3.click();
    ASSERT_TRUE(w.ConvertTimerInvoice.enabled());
    const long long ledgerLines = count("SELECT Count(*) FROM SubTransactions");
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER igp_refuse BEFORE INSERT ON AgingCr BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    ASSERT_TRUE(w.ConvertTimerInvoice.fire());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().title), "Cannot Save");
    EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String(documents::kConversionFailedText)));
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 21"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM SubTransactions"), ledgerLines);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE Text9 <> ''"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 1);  // the pass's own line
    EXPECT_FALSE(w.ConvertTimerInvoice.enabled());
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    EXPECT_EQ(forms::loadedChild<PurchaseBills>(), nullptr);
}

// Leaving "Purchase Order No." fills in the date of that posted, not cancelled order.
TEST_F(GatePassWindowTest, ThePurchaseOrderNumberFillsItsDate)
{
    const QDate day = Parent->FYStart.addDays(11);
    testrows::InsertDoc(session().database(), {300, 92, day});
    testrows::Insert(session().database(), "Transactions",
                     {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                     {301, 12, day.addDays(1), 92, 1, 1, true, true});  // order 12, cancelled
    GatePassesIn& w = open();
    struct Case {
        const char* d2;
        std::string shown;
    } cases[] = {{"300", igpstr(text::Format(day, QStringLiteral("Short Date")))},
                 {"12", "as typed"},
                 {"PO-300", "as typed"},
                 {"1,000", "as typed"}};
    for (const Case& c : cases) {
        w.D2Dt.setText(QStringLiteral("as typed"));
        w.D2.setText(QString::fromLatin1(c.d2));
        emit w.D2.LostFocus();
        EXPECT_EQ(igpstr(w.D2Dt.text()), c.shown) << c.d2;
    }
    EXPECT_TRUE(msgBox().empty());
}

// The vendor pick list offers the vendors whose code or name holds the typed text; a code that
// names no account is cleared as the box is left.
TEST_F(GatePassWindowTest, TheVendorPickList)
{
    const QStringList accFields = {"AccCode", "AccName", "Level1ID", "Level2ID"};
    testrows::Insert(session().database(), "AccLevel3", accFields, {21001210, "Iqbal & Sons", 210, 21001});
    testrows::Insert(session().database(), "AccLevel3", accFields, {12001210, "Hamid Traders", 120, 12001});
    app::LoadAccountList(*Parent);
    GatePassesIn& w = open();
    w.PartyCodeTxt.setText(QStringLiteral("210"));
    int key = '0';
    emit w.PartyCodeTxt.KeyUp(key, 0);
    QStringList codes;
    db::Recordset& rs = w.AccCodes.recordset();
    for (bool ok = rs.RecordCount() > 0 && rs.TryMoveFirst(); ok && !rs.EOF(); ok = rs.TryMoveNext().ok())
        codes << rs.Fields(QStringLiteral("acccode")).toString();
    EXPECT_TRUE(codes.contains(QStringLiteral("21001007"))) << igpstr(codes.join(','));  // "... 210 ..."
    EXPECT_TRUE(codes.contains(QStringLiteral("21001210")));
    EXPECT_FALSE(codes.contains(QStringLiteral("12001210")));  // a customer holding 210 is not offered
    EXPECT_TRUE(w.PartyNameTxt.text().isEmpty());  // no account has the code 210

    // A customer's code typed in fills the vendor boxes all the same.
    w.PartyCodeTxt.setText(QStringLiteral("12001210"));
    EXPECT_EQ(igpstr(w.PartyNameTxt.text()), "Hamid Traders");
    for (const char* typed : {"abc", "99999999"}) {
        w.PartyCodeTxt.setText(QString::fromLatin1(typed));
        emit w.PartyCodeTxt.LostFocus();
        EXPECT_TRUE(w.PartyCodeTxt.text().isEmpty()) << typed;
        EXPECT_TRUE(w.PartyNameTxt.text().isEmpty()) << typed;
    }
    EXPECT_TRUE(msgBox().empty());
}

// Next on a new pass is the last record; Cancel on a stored one restores what is stored, whatever
// another window set the hand-over to.
TEST_F(GatePassWindowTest, NextAndCancel)
{
    GatePassesIn& w = open();
    w.NextBttn.click();  // nothing stored: nothing happens
    EXPECT_TRUE(msgBox().empty());
    fillPass(w);
    w.Vehicle.setText(QStringLiteral("LHR-42"));
    w.SaveBttn.click();
    w.NextBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().title), "Last Record");
    EXPECT_EQ(igpstr(msgBox().last().text), "You have aleady been on the last record.");
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    w.Vehicle.setText(QStringLiteral("changed"));
    Parent->LedgerRef = 0;
    w.CancelBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(igpstr(w.Vehicle.text()), "LHR-42");
}

// Tab walks the gate pass from the serial through the vendor, the references, the job, the
// lines, the location, the delivery details and the Cancel box to Previous, Next and the buttons,
// and Shift+Tab walks it back.
TEST_F(GatePassWindowTest, TabWalksTheGatePassInItsOrder)
{
    showMain();
    GatePassesIn& w = open();
    const QStringList order{"DocNo", "TrDate", "PartyCodeTxt", "PartyNameTxt", "PartyAddress", "PartyTel", "D2", "D2Dt",
                            "D1", "D1Dt", "JobList", "Grid", "LocationList", "SupplyTime", "Vehicle", "Driver", "Desc",
                            "CancelOption", "PrevBttn", "NextBttn", "CA", "CI", "AddBttn", "SaveBttn", "CancelBttn",
                            "DelBttn", "ConvertBttn3", "ConvertBttn4", "EditBttn", "RetBttn", "PrintBill"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, order));
}

TEST_F(GatePassWindowTest, SerialBoxTakesDigitsOnly)
{
    GatePassesIn& w = open();
    for (auto [key, kept] : {std::pair{int('7'), true}, std::pair{int('A'), false}, std::pair{8, true},
                             std::pair{int('-'), false}}) {
        int ascii = key;
        emit w.DocNo.KeyPress(ascii);
        EXPECT_EQ(ascii != 0, kept) << key;
    }
}

TEST_F(GatePassWindowTest, DeleteAndRetrieveLastSaved)
{
    testrows::InsertDoc(session().database(), {500, 20, Parent->FYStart});
    GatePassesIn& w = open();
    // Nothing saved in this window yet.
    w.RetBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().title), "Record Not Found");
    // The failed look-up leaves Previous on the last stored pass.
    w.PrevBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(igpstr(w.DocNo.text()), "500");
    w.AddBttn.click();
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(igpstr(msgBox().last().text), "Select a record to be deleted.");
    EXPECT_EQ(igpstr(msgBox().last().title), "No Record Found");

    EXPECT_EQ(igpstr(w.DocNo.text()), "501");
    fillPass(w);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    w.RetBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(igpstr(w.DocNo.text()), "501");

    msgBox().answer(forms::vbNo);
    w.DelBttn.click();
    EXPECT_EQ(igpstr(msgBox().last().text),
              "Are you sure, you want to delete this transaction, Serial No. 501? Deleting this transaction will "
              "remove all the ledger entries in accounts relating to this transaction.");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 2);
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 20"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow"), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(igpstr(w.DocNo.text()), "501");
}

class GatePassOperatorTest : public GatePassWindowTest {
protected:
    int sessionUser() const override { return 3; }
};

// A denied right or a failed check of the pass refuses the conversion before anything is saved;
// right 57, a new purchase without sales tax, guards that conversion alone.
TEST_F(GatePassOperatorTest, RefusalsWriteNothing)
{
    const long long before = count("SELECT Count(*) FROM Transactions");
    GatePassesIn& w = open();
    fillPass(w);
    session().denyRight(57);
    session().denyRight(58, false);
    w.ConvertBttn4.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(igpstr(msgBox().last().title), "Not Allowed");
    EXPECT_FALSE(w.ConvertTimerInvoice2.enabled());

    w.PartyCodeTxt.setText(QString());
    w.ConvertBttn3.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(igpstr(msgBox().last().text), kGatePassBadVendor);
    EXPECT_FALSE(w.ConvertTimerInvoice.enabled());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), before);

    w.PartyCodeTxt.setText(QString::number(kIgpVendor));
    w.ConvertBttn3.click();
    ASSERT_TRUE(w.ConvertTimerInvoice.fire());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 21"), 1);
    ASSERT_NE(forms::loadedChild<PurchaseBills>(), nullptr);
}

} // namespace

// The address box takes several lines: they are stored and shown again as typed.
TEST_F(GatePassWindowTest, TheAddressKeepsItsLines)
{
    GatePassesIn& w = open();
    fillPass(w);
    w.PartyAddress.setText(QStringLiteral("Mill Road\nGate 4\nLahore"));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 0) << igpstr(msgBox().last().text);
    EXPECT_EQ(igpstr(testrows::Scalar(session().database(), db::Sql("SELECT Text2 FROM Transactions WHERE TranType = 20"))
                         .toString()),
              "Mill Road\nGate 4\nLahore");
    w.PrevBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(igpstr(w.PartyAddress.text()), "Mill Road\nGate 4\nLahore");
    EXPECT_EQ(w.PartyAddress.maxLength(), 250);
}
