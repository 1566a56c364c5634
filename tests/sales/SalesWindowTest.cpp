// The four sales windows driven through their controls in a logged-in session: the menu, the
// proposed serial, the line grid's guards, item lines typed with their amounts and totals, the
// walk-in customer, and a stored document handed over.
#include "SalesWindowFixture.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace sales;
using documents::kLineItemCode;
using testsupport::enterCell;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string sstr(const QString& s) { return s.toStdString(); }

class SalesWindowTest : public salestest::SalesWindowSession {
protected:
    // An item the shared item list does not hold yet.
    void addBowSaw()
    {
        testrows::Insert(session().database(), "StockLevel3",
                         {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate", "Tax2RateType",
                          "Tax2Rate", "Status", "CatID", "SubCatID"},
                         {"12010009", "Bow Saw", "Pcs", 75.0, true, 17.0, true, 0.0, false, "12", "1201"});
    }
    void header(int tranNo, int type, int docNo, int company = 1)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger",
                          "PartyCode", "PartyCode2", "Text1", "Carriage", "Discount", "AdditionalTax", "Received"},
                         {tranNo, docNo, Parent->FYStart.addDays(10), type, company, 1, true, false, false, 40001001,
                          12001005, "Gamma Stores (stored)", -50.0, 0.0, 0.0, 0.0});
    }
};

} // namespace

TEST_F(SalesWindowTest, TheFourWindowsOpenFromTheSalesMenuWithAFreshDocument)
{
    struct Case {
        int menu;
        const char* name;
        const char* caption;
        const char* title;
        const char* quantityField;
    };
    const Case cases[] = {{50, "SaleInvoices", "Sales Tax Invoices", "SALES TAX INVOICES", "StockOut"},
                          {55, "SaleInvoicesSimple", "Sale Invoices", "SALE INVOICES (NON TAX)", "StockOut"},
                          {60, "SaleReturns", "Sale Returns / Credit Notes", "SALE RETURNS / CREDIT NOTES", "StockIn"},
                          {10, "Quotations", "Quotations", "QUOTATIONS", "StockOut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sstr(w->windowTitle()), c.caption);
        EXPECT_EQ(sstr(w->Label2.caption()), c.title);
        EXPECT_TRUE(w->Adding);
        EXPECT_EQ(sstr(w->DocNo.text()), "1");
        EXPECT_EQ(w->SubTran.recordset().RecordCount(), 500);
        EXPECT_EQ(sstr(w->Grid.column(3).dataField()), c.quantityField);
        EXPECT_EQ(sstr(w->AmtWords.caption()), "Rupees zero and 00/100 only.");
    }
    EXPECT_EQ(msgBox().count(), 0);
}

TEST_F(SalesWindowTest, TheProposedSerialIsTheHighestOfTheTypeCompanyAndYearPlusOne)
{
    header(101, 31, 1);
    header(102, 31, 7);
    header(103, 31, 2);
    header(104, 32, 8);
    header(105, 31, 20, 2);  // another company
    SaleInvoices& w = open<SaleInvoices>(50);
    EXPECT_EQ(sstr(w.DocNo.text()), "8");
}

TEST_F(SalesWindowTest, EditsOnABlankRowAreRefusedWithTheirMessage)
{
    SaleInvoices& w = open<SaleInvoices>(50);
    struct Case {
        int col;
        const char* text;  // empty: refused silently
    };
    const Case cases[] = {
        {2, "Select inventory item before entering description. If you want to enter a service, then give 'Service' in Item Code Column."},
        {3, "Select inventory item before entering quantity. If you want to enter a service, then give 'Service' in Item Code Column."},
        {5, "Select inventory item before entering rate. If you want to enter a service, then give 'Service' in Item Code Column."},
        {11, "Select inventory item before entering tax rate."},
        {12, "Select inventory item before entering tax amount."},
        {4, ""},
        {9, ""},
        {16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        msgBox().clear();
        w.Grid.setCol(c.col);
        EXPECT_FALSE(w.Grid.beginEdit('1'));
        if (*c.text) {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(sstr(msgBox().last().text), c.text);
            EXPECT_EQ(sstr(msgBox().last().title), "Select Inventory Item");
        } else {
            EXPECT_EQ(msgBox().count(), 0);
        }
    }
}

TEST_F(SalesWindowTest, ATypedLineFillsFromTheCatalogueAndTheTotalsFollow)
{
    SaleInvoices& w = open<SaleInvoices>(50);
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    EXPECT_EQ(sstr(w.Grid.column(2).text()), "Claw Hammer");
    EXPECT_EQ(sstr(w.Grid.column(5).text()), "250.00");
    ASSERT_TRUE(enterCell(w.Grid, 3, QStringLiteral("2")));
    EXPECT_EQ(sstr(w.Grid.column(9).text()), "500.00");
    EXPECT_EQ(sstr(w.Grid.column(12).text()), "85.00");
    EXPECT_EQ(sstr(w.Grid.column(16).text()), "585.00");
    EXPECT_EQ(sstr(w.TExc.text()), "500.00");
    EXPECT_EQ(sstr(w.GST.text()), "85.00");
    EXPECT_EQ(sstr(w.TInc.text()), "585.00");
    EXPECT_EQ(sstr(w.NetTotal.text()), "585.00");

    // A typed tax amount stays; carriage and the amount received follow at once.
    ASSERT_TRUE(enterCell(w.Grid, 12, QStringLiteral("90")));
    EXPECT_EQ(sstr(w.Grid.column(16).text()), "590.00");
    w.Carriage.setText(QStringLiteral("30"));
    EXPECT_EQ(sstr(w.NetTotal.text()), "620.00");
    w.Received.setText(QStringLiteral("100"));
    EXPECT_EQ(sstr(w.Balance.text()), "520.00");
    EXPECT_EQ(sstr(w.AmtWords.caption()), "Rupees six hundred twenty and 00/100 only.");
    w.Carriage.setText(QString());
    EXPECT_EQ(sstr(w.Carriage.text()), "0.00");

    // The walk-in customer pays the net total, whatever is typed.
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    EXPECT_EQ(sstr(w.Received.text()), "590.00");
    w.Received.setText(QStringLiteral("5"));
    EXPECT_EQ(sstr(w.Received.text()), "590.00");
    EXPECT_EQ(sstr(w.Balance.text()), "0.00");

    // Deleting the line brings the totals back to nothing.
    w.Grid.selectRow(0);
    w.Grid.deleteSelectedRows();
    EXPECT_EQ(sstr(w.TInc.text()), "0.00");
}

TEST_F(SalesWindowTest, AStoredDocumentIsHandedOverAndAnotherCompanysIsNotFound)
{
    header(41, 31, 3);
    testrows::InsertStockLine(session().database(), 41, "12010001", db::Value(), 4.0, 1000.0);
    header(42, 31, 4, 2);
    SaleInvoices& w = open<SaleInvoices>(50);
    Parent->LedgerRef = 41;
    Parent->LOpen = true;
    w.EditingRecord();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(sstr(w.DocNo.text()), "3");
    EXPECT_EQ(sstr(w.PartyNameTxt.text()), "Gamma Stores (stored)");
    EXPECT_EQ(sstr(w.Carriage.text()), " (50.00)");
    EXPECT_EQ(sstr(w.TExc.text()), "1000.00");
    EXPECT_FALSE(Parent->LOpen);

    Parent->LedgerRef = 42;
    w.EditingRecord();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(sstr(msgBox().last().title), "Record Not Found");
    EXPECT_EQ(sstr(w.DocNo.text()), "3");
    EXPECT_FALSE(w.Adding);
}

TEST_F(SalesWindowTest, AnItemTakenFromThePickListFillsTheLine)
{
    showMain();
    SaleInvoices& w = open<SaleInvoices>(50);
    w.Grid.setFocus(Qt::OtherFocusReason);
    w.Grid.setCol(kLineItemCode);
    QApplication::processEvents();
    type("1201");
    EXPECT_TRUE(w.ItemCodeList.isVisible());
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &w.ItemCodeList);
    key(Qt::Key_Return);
    EXPECT_FALSE(w.ItemCodeList.isVisible());
    EXPECT_FALSE(w.StockBox.isVisible());
    EXPECT_EQ(sstr(w.Grid.column(kLineItemCode).text()), "12010001");
    EXPECT_EQ(sstr(w.Grid.column(2).text()), "Claw Hammer");
    EXPECT_EQ(sstr(w.Grid.column(3).text()), "0.00");
    EXPECT_EQ(sstr(w.Grid.column(5).text()), "250.00");
    // Enter moves on across the row; the quantity typed recomputes the line.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(w.Grid.col(), 3);
    type("3");
    key(Qt::Key_Return);
    EXPECT_EQ(sstr(w.Grid.column(16).text()), "878.00");
    EXPECT_EQ(sstr(w.NetTotal.text()), "878.00");
    // Nothing of the item is in stock: the quantity is taken with the short-stock warning.
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(sstr(msgBox().last().text), "You do not have required balance of this item in hand.");
}

TEST_F(SalesWindowTest, TheStockInHandCountsPostedStockDocumentsOfTheCompanyAndYear)
{
    const auto& d = session().database();
    const QDate day = Parent->FYStart.addDays(3);
    const auto doc = [&](int tranNo, int type, bool posted, bool cancelled, int company, bool invLedger,
                         db::Value in, db::Value out) {
        testrows::InsertDoc(d, {.tranNo = tranNo, .type = type, .date = day, .company = company, .posted = posted,
                                .cancelled = cancelled, .invLedger = invLedger});
        testrows::InsertStockLine(d, tranNo, "12010001", in, out, 0.0);
    };
    doc(201, 21, true, false, 1, false, 14.0, db::Value());   // bought 14
    doc(202, 31, true, false, 1, false, db::Value(), 4.0);    // sold 4: 10 in hand
    doc(203, 21, true, true, 1, false, 5.0, db::Value());     // cancelled
    doc(204, 21, false, false, 1, false, 5.0, db::Value());   // not posted
    doc(205, 21, true, false, 2, false, 5.0, db::Value());    // another company
    doc(206, 21, true, false, 1, true, 5.0, db::Value());     // stock not counted
    testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
                     {207, 1, 21, day, 2, 1, true, false});  // another year
    testrows::InsertStockLine(d, 207, "12010001", 5.0, db::Value(), 0.0);

    // The stored invoice's own line is counted in the balance already: 10 + 4.
    SaleInvoices& w = open<SaleInvoices>(50);
    Parent->LedgerRef = 202;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    EXPECT_DOUBLE_EQ(w.AvailableQty, 14);

    // A new line of the item: the 10 in hand.
    w.AddBttn.click();
    ASSERT_TRUE(w.Adding);
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    EXPECT_DOUBLE_EQ(w.AvailableQty, 10);
}

TEST_F(SalesWindowTest, ALoadThatCannotReadTheLinesLeavesTheWindowAsItWas)
{
    header(301, 31, 5);
    SaleInvoices& w = open<SaleInvoices>(50);
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    ASSERT_EQ(sqlite3_exec(session().database()->handle(), "ALTER TABLE StockFlow RENAME TO StockFlowGone", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Parent->LedgerRef = 301;
    w.EditingRecord();
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(sstr(w.DocNo.text()), "6");
    EXPECT_EQ(sstr(w.PartyNameTxt.text()), "Gamma Stores");
    w.SubTran.recordset().MoveFirst();
    EXPECT_EQ(sstr(w.Grid.column(kLineItemCode).text()), "12010001");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 500);
}

TEST_F(SalesWindowTest, ASavedInvoiceKeepsItsLinesInGridOrderAndBalances)
{
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    for (int row : {0, 3, 6}) {
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row).ok());
        ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w.Grid, 3, QString::number(row + 1)));
    }
    msgBox().clear();
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 0) << sstr(msgBox().last().text);
    const auto& d = session().database();
    const long long tranNo = testrows::Scalar(d, db::Sql("SELECT Max(TranNo) FROM Transactions WHERE TranType = 31")).toLongLong();
    db::Recordset lines;
    lines.Open(db::Sql("SELECT Serial, StockOut FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}), d);
    ASSERT_EQ(lines.RecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.ValueAt(i, 0).toInt(), i + 1);
        EXPECT_DOUBLE_EQ(lines.ValueAt(i, 1).toDouble(), i * 3 + 1);
    }
    // 12 pieces at 250 and 17 % tax: 3000 + 510, all owed by the customer.
    EXPECT_DOUBLE_EQ(testrows::Scalar(d, db::Sql("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toDouble(), 3510);
    EXPECT_DOUBLE_EQ(testrows::Scalar(d, db::Sql("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toDouble(), 3510);
    EXPECT_DOUBLE_EQ(testrows::Scalar(d, db::Sql("SELECT TrAmount FROM AgingDr WHERE TranNo = ?", {tranNo})).toDouble(), 3510);
    // A fresh invoice follows.
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(sstr(w.DocNo.text()), "2");
    EXPECT_EQ(w.LastTranNo, tranNo);
}

TEST_F(SalesWindowTest, CtrlSInTheGridSavesOnce)
{
    showMain();
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    w.Grid.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgBox().count(), 0) << (msgBox().empty() ? std::string() : sstr(msgBox().last().text));
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 31")).toInt(), 1);
    EXPECT_EQ(sstr(w.DocNo.text()), "2");
}

// A paste is typed through the serial box's filter, which keeps the digits: what is left must
// still be a serial for Ctrl+S to save it.
TEST_F(SalesWindowTest, APastedSerialThatLeavesNoWholeNumberAboveZeroIsRefusedAndNothingSaved)
{
    showMain();
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    const auto saved = [&] {
        return testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 31"))
            .toInt();
    };
    const auto paste = [&](const char* text) {
        testsupport::focus(w.DocNo);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        key(Qt::Key_V, Qt::ControlModifier);
    };
    const struct {
        const char* pasted;
        const char* reads;
    } refused[] = {{"-0", "0"}, {"0", "0"}, {"000", "000"}, {"-.", ""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pasted);
        paste(c.pasted);
        EXPECT_EQ(sstr(w.DocNo.text()), c.reads);
        msgBox().clear();
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(sstr(msgBox().last().text), "Serial number must be a numeric figure.");
        EXPECT_EQ(sstr(msgBox().last().title), "Cannot Save");
        EXPECT_EQ(saved(), 0);
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(sstr(w.DocNo.text()), c.reads);
    }
    // A serial written with zeros is the number: saved as 7.
    paste("007");
    msgBox().clear();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(msgBox().count(), 0) << (msgBox().empty() ? std::string() : sstr(msgBox().last().text));
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT DocNo FROM Transactions WHERE TranType = 31"))
                  .toLongLong(),
              7);
    EXPECT_EQ(sstr(w.DocNo.text()), "8");
}

TEST_F(SalesWindowTest, TheCustomerBoxUnlocksTheNameOnlyForTheWalkInCustomer)
{
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    EXPECT_FALSE(w.PartyNameTxt.locked());
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    EXPECT_TRUE(w.PartyNameTxt.locked());
    EXPECT_EQ(sstr(w.PartyNameTxt.text()), "Gamma Stores");
    EXPECT_EQ(sstr(w.PartyBal.text()), "0.00");
    // A part of a name lists the customers and clears the details; leaving the box empties it.
    w.PartyCodeTxt.setText(QString());
    QTest::keyClicks(&w.PartyCodeTxt, QStringLiteral("gam"));
    EXPECT_EQ(sstr(w.PartyNameTxt.text()), "");
    EXPECT_TRUE(w.PartyList.isVisibleTo(&w));
    EXPECT_EQ(w.AccCodes.recordset().RecordCount(), 1);
    emit w.PartyCodeTxt.LostFocus();
    EXPECT_EQ(sstr(w.PartyCodeTxt.text()), "");
}

TEST_F(SalesWindowTest, TheVoucherPrintTickRunsOnceAfterASave)
{
    testsupport::StandInLayout voucher(QStringLiteral("Voucher2"));
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    ASSERT_TRUE(enterCell(w.Grid, 3, QStringLiteral("1")));
    msgBox().clear();
    w.PrintBill[1].click();
    ASSERT_TRUE(w.PrintTimer.enabled());
    EXPECT_EQ(sstr(w.DocNo.text()), "1");  // the saved invoice stays on screen until the tick
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_EQ(Parent->DocType, 31);
    ASSERT_TRUE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(Parent->VoucherRst.Fields(QStringLiteral("tranno")).toLongLong(), w.LastTranNo);
    EXPECT_EQ(sstr(w.DocNo.text()), "2");
    EXPECT_FALSE(w.PrintTimer.fire());
    EXPECT_EQ(voucher.shown, 1);
}

TEST_F(SalesWindowTest, PrintHandsTheSavedLinesOverAndStartsANewInvoice)
{
    Parent->InvoiceTypeTax = 3;  // a layout of its own, a stand-in here
    testsupport::StandInLayout invoice(QStringLiteral("Invoice3"));
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(2).ok());
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    ASSERT_TRUE(enterCell(w.Grid, 3, QStringLiteral("2")));
    msgBox().clear();
    w.PrintBill[0].click();
    EXPECT_EQ(Parent->DocType, 31);
    ASSERT_TRUE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(Parent->VoucherRst.RecordCount(), 1);
    EXPECT_EQ(sstr(Parent->VoucherRst.Fields(QStringLiteral("ItemCode")).toString()), "12010001");
    EXPECT_EQ(sstr(w.DocNo.text()), "2");
    EXPECT_FALSE(w.PrintTimer.enabled());
}

TEST_F(SalesWindowTest, PrintRightAfterTheSaveHandsOverTheStoredLinesWithTheirSerials)
{
    Parent->InvoiceTypeTax = 3;  // a layout of its own, a stand-in here (the lines stay handed over)
    testsupport::StandInLayout invoice(QStringLiteral("Invoice3"));
    SaleInvoices& w = open<SaleInvoices>(50);
    w.PartyCodeTxt.setText(QStringLiteral("12001001"));
    w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    for (int row : {0, 2}) {  // a blank row between the two lines
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row).ok());
        ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w.Grid, 3, QString::number(row + 1)));
    }
    msgBox().clear();
    w.PrintBill[0].click();
    ASSERT_EQ(msgBox().count(), 0) << sstr(msgBox().last().text);
    db::Recordset& handed = Parent->VoucherRst;
    ASSERT_TRUE(handed.IsOpen());
    ASSERT_EQ(handed.RecordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(handed.TryMoveTo(i).ok());
        EXPECT_EQ(handed.Fields(QStringLiteral("Serial")).toInt(), i + 1);
        EXPECT_EQ(handed.Fields(QStringLiteral("TranNo")).toLongLong(), w.LastTranNo);
        EXPECT_DOUBLE_EQ(handed.Fields(QStringLiteral("StockOut")).toDouble(), i * 2 + 1);
    }
}

TEST_F(SalesWindowTest, CancelAfterAnotherWindowClosedReloadsTheInvoiceOnScreen)
{
    header(41, 31, 3);
    testrows::InsertStockLine(session().database(), 41, "12010001", db::Value(), 4.0, 1000.0);
    SaleInvoices& w = open<SaleInvoices>(50);
    Parent->LedgerRef = 41;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    w.PartyNameTxt.setText(QStringLiteral("typed over"));
    w.Carriage.setText(QStringLiteral("10"));

    // Another document window opened and closed: its unload leaves Parent->LedgerRef at 0.
    SaleReturns& other = open<SaleReturns>(60);
    ASSERT_TRUE(other.unload());
    ASSERT_EQ(Parent->LedgerRef, 0);

    msgBox().clear();
    w.CancelBttn.click();
    EXPECT_EQ(msgBox().count(), 0) << sstr(msgBox().last().text);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(sstr(w.DocNo.text()), "3");
    EXPECT_EQ(sstr(w.PartyNameTxt.text()), "Gamma Stores (stored)");
    EXPECT_EQ(sstr(w.Carriage.text()), " (50.00)");
    EXPECT_EQ(sstr(w.TExc.text()), "1000.00");
    EXPECT_EQ(w.Grid.dataSource(), &w.SubTran.recordset());
}

// The order, D.C. and O.G.P. buttons save the document; the tick, a second later, writes the
// target and starts a new document. Meanwhile the saved one stays.
TEST_F(SalesWindowTest, ADispatchConversionSavesThenWritesItsTargetAndStartsANewDocument)
{
    struct Case {
        int menu;
        const char* window;
        const char* button;
        const char* timer;
        int type;
        int target;
    };
    const Case cases[] = {{50, "SaleInvoices", "ConvertBttn2", "ConvertTimerDC", 31, 94},
                          {50, "SaleInvoices", "ConvertBttn3", "ConvertTimerOGP", 31, 30},
                          {55, "SaleInvoicesSimple", "ConvertBttn2", "ConvertTimerDC", 32, 94},
                          {55, "SaleInvoicesSimple", "ConvertBttn3", "ConvertTimerOGP", 32, 30},
                          {10, "Quotations", "ConvertBttn", "ConvertTimerOrder", 91, 93},
                          {10, "Quotations", "ConvertBttn2", "ConvertTimerDC", 91, 94}};
    const auto& d = session().database();
    const auto documents = [&](int type) {
        return testrows::Scalar(d, db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {type})).toLongLong();
    };
    const auto all = [&] { return testrows::Scalar(d, db::Sql("SELECT Count(*) FROM Transactions")).toLongLong(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.button);
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto* button = w->findChild<forms::CommandButton*>(QString::fromLatin1(c.button));
        auto* timer = w->findChild<forms::Timer*>(QString::fromLatin1(c.timer));
        ASSERT_TRUE(button && timer);
        const QString serial = w->DocNo.text();
        w->PartyCodeTxt.setText(QStringLiteral("12001005"));
        ASSERT_TRUE(w->SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(w->Grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w->Grid, 3, QStringLiteral("1")));
        if (c.type != 91)
            w->PostOpt.setValue(forms::CheckBox::vbChecked);  // only a posted invoice converts
        const long long before = all();
        const long long ofType = documents(c.type);
        const long long targets = documents(c.target);
        msgBox().clear();
        button->click();
        ASSERT_EQ(msgBox().count(), 0) << sstr(msgBox().last().text);
        EXPECT_EQ(documents(c.type), ofType + 1);
        ASSERT_TRUE(timer->enabled());
        EXPECT_EQ(w->DocNo.text(), serial);
        EXPECT_FALSE(button->isEnabled());
        ASSERT_TRUE(timer->fire());
        EXPECT_TRUE(w->Adding);
        EXPECT_EQ(w->DocNo.text().toInt(), serial.toInt() + 1);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(all(), before + 2);
        EXPECT_EQ(documents(c.target), targets + 1);
        EXPECT_FALSE(timer->fire());
    }
}

// Each window opens documents of its own type only: another kind's TranNo is "Record Not Found"
// and the window keeps what it shows.
TEST_F(SalesWindowTest, TheNonTaxInvoiceAndReturnWindowsOpenTheirOwnTypeOnly)
{
    header(41, 31, 3);
    header(43, 32, 4);
    header(45, 35, 6);
    struct Case {
        int menu;
        const char* window;
        int own;
        const char* serial;
    };
    for (const Case& c : {Case{55, "SaleInvoicesSimple", 43, "4"}, Case{60, "SaleReturns", 45, "6"}}) {
        SCOPED_TRACE(c.window);
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        msgBox().clear();
        Parent->LedgerRef = 41;
        Parent->LOpen = true;
        w->EditingRecord();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(sstr(msgBox().last().title), "Record Not Found");
        EXPECT_TRUE(w->Adding);
        EXPECT_TRUE(Parent->LOpen);
        Parent->LedgerRef = c.own;
        w->EditingRecord();
        EXPECT_FALSE(w->Adding);
        EXPECT_EQ(sstr(w->DocNo.text()), c.serial);
        EXPECT_FALSE(Parent->LOpen);
    }
}

// A user types a return of goods bought on invoice 125, part paid back, prints it: the return is
// stored with its stock back in, balanced mirrored lines and a row against the invoice; SReturn
// gets the saved line; the window then holds a new return, and the stored one reloads.
TEST_F(SalesWindowTest, AReturnTypedInItsWindowIsSavedPrintedAndReloaded)
{
    testsupport::StandInLayout note(QStringLiteral("SReturn"));
    SaleReturns& w = open<SaleReturns>(60);
    EXPECT_EQ(sstr(w.IncomeCode.text()), "40001002");
    EXPECT_EQ(sstr(w.NoteType.currentText()), "Sale Return (Increases Inventory)");
    w.PartyCodeTxt.setText(QStringLiteral("12001005"));
    w.D1.setText(QStringLiteral("125"));
    ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));
    ASSERT_TRUE(enterCell(w.Grid, 3, QStringLiteral("2")));
    w.Received.setText(QStringLiteral("100"));
    const QString net = w.NetTotal.text();
    const QString balance = w.Balance.text();
    ASSERT_GT(text::Val(balance), 0);
    msgBox().clear();
    w.PrintBill[0].click();
    ASSERT_EQ(msgBox().count(), 0) << sstr(msgBox().last().text);
    EXPECT_EQ(note.shown, 1);
    EXPECT_EQ(Parent->DocType, 35);
    ASSERT_TRUE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(Parent->VoucherRst.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Parent->VoucherRst.Fields(QStringLiteral("StockIn")).toDouble(), 2);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(sstr(w.DocNo.text()), "2");

    const auto& d = session().database();
    const std::int32_t tranNo = w.LastTranNo;
    const auto value = [&](const char* sql) { return testrows::Scalar(d, db::Sql(QLatin1String(sql), {tranNo})); };
    EXPECT_EQ(value("SELECT InvLedger FROM Transactions WHERE TranNo = ?").toInt(), 0);
    // The income and tax debited with the net total, the customer debited with what is paid back;
    // the cash and the customer credited.
    EXPECT_DOUBLE_EQ(value("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?").toDouble(), text::Val(net) + 100);
    EXPECT_DOUBLE_EQ(value("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ?").toDouble(), text::Val(net) + 100);
    EXPECT_EQ(value("SELECT DocNo FROM AgingDr WHERE TranNo = ?").toLongLong(), 125);
    EXPECT_DOUBLE_EQ(value("SELECT Payment FROM AgingDr WHERE TranNo = ?").toDouble(), -100);
    EXPECT_DOUBLE_EQ(value("SELECT TotPayment FROM AgingDr WHERE TranNo = ?").toDouble(), text::Val(balance));

    Parent->LedgerRef = tranNo;
    w.EditingRecord();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(sstr(w.D1.text()), "125");
    EXPECT_EQ(sstr(w.Received.text()), "100.00");
    EXPECT_EQ(w.NetTotal.text(), net);
    EXPECT_EQ(sstr(w.Grid.column(kLineItemCode).text()), "12010001");
}

namespace {

// The item list is 7800 twips wide, and an item it lists is taken from its own row, even one the
// shared item list does not hold yet.
TEST_F(SalesWindowTest, TheItemListTakesItsOwnRowAtItsWidth)
{
    addBowSaw();
    testsupport::showMain();
    auto& w = open<sales::SaleInvoices>(50);
    testsupport::focus(w.Grid);
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    w.Grid.setCol(documents::kLineItemCode);
    QApplication::processEvents();
    testsupport::type(QStringLiteral("12010009"));
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_EQ(w.ItemCodeList.width(), forms::px(7800));
    testsupport::key(Qt::Key_Down);
    testsupport::key(Qt::Key_Return);
    EXPECT_EQ(w.Grid.column(documents::kLineItemCode).text().toStdString(), "12010009");
    EXPECT_EQ(w.Grid.column(documents::kLineItemName).text().toStdString(), "Bow Saw");
    EXPECT_EQ(w.Grid.column(documents::kLineRate).text().toStdString(), "75.00");
}

// The item list of every sales window at its width, and the income account list under its box;
// Tab goes from the income account's code to its name, and Shift+Tab back.
TEST_F(SalesWindowTest, EachWindowsListsTakeTheirWidthsAndTabGoesFromTheIncomeCodeToItsName)
{
    addBowSaw();
    testsupport::showMain();
    struct Case {
        int menu;
        const char* window;
        int itemListWidth;
        bool incomeBox;
    };
    for (const Case& c : {Case{50, "SaleInvoices", 7800, true}, Case{55, "SaleInvoicesSimple", 7800, true},
                          Case{60, "SaleReturns", 7800, true}, Case{10, "Quotations", 7560, false}}) {
        SCOPED_TRACE(c.window);
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        testsupport::focus(w->Grid);
        ASSERT_TRUE(w->SubTran.recordset().TryMoveTo(0).ok());
        w->Grid.setCol(documents::kLineItemCode);
        QApplication::processEvents();
        testsupport::type(QStringLiteral("12010009"));
        ASSERT_TRUE(w->ItemCodeList.isVisible());
        EXPECT_EQ(w->ItemCodeList.width(), forms::px(c.itemListWidth));
        testsupport::key(Qt::Key_Escape);
        if (c.incomeBox) {
            EXPECT_TRUE(testsupport::tabWalksInOrder(w->IncomeCode, {"IncomeCode", "IncomeAcc"}));
            testsupport::focus(w->IncomeCode);
            w->IncomeCode.setText(QString());
            QTest::keyClicks(&w->IncomeCode, QStringLiteral("sal"));
            ASSERT_TRUE(w->PartyList.isVisibleTo(w));
            QWidget* host = w->PartyList.parentWidget();
            const QPoint box = w->IncomeCode.mapTo(host, QPoint(0, 0));
            EXPECT_EQ(w->PartyList.width(), forms::px(6000));
            EXPECT_EQ(w->PartyList.x(), box.x());
            EXPECT_EQ(w->PartyList.y(), box.y() + w->IncomeCode.height() + forms::px(15));
        }
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::showMain();
    }
}

// In every sales window an amount typed over the selected text of its box is taken as typed: the
// key is judged against the text it leaves, and the totals leave the start of an amount alone.
TEST_F(SalesWindowTest, AnAmountTypedOverTheSelectedTextIsTakenAsTyped)
{
    testsupport::showMain();
    struct Case {
        int menu;
        const char* window;
        const char* box;
        const char* typed;
        const char* left;  // the box once left
    };
    for (const Case& c : {Case{50, "SaleInvoices", "Received", ".5", "0.50"},
                          Case{55, "SaleInvoicesSimple", "Received", ".5", "0.50"},
                          Case{60, "SaleReturns", "Received", ".5", "0.50"},
                          Case{50, "SaleInvoices", "Carriage", "-5", " (5.00)"},
                          Case{55, "SaleInvoicesSimple", "Carriage", ".5", "0.50"}}) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box + " " + c.typed);
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QLatin1String(c.window));
        ASSERT_NE(w, nullptr);
        forms::TextBox* box = w->findChild<forms::TextBox*>(QLatin1String(c.box));
        ASSERT_NE(box, nullptr);
        testsupport::focus(*box);
        box->setText(QStringLiteral("0.00"));
        box->selectWhole();
        testsupport::type(QLatin1String(c.typed));
        EXPECT_EQ(sstr(box->text()), c.typed);
        testsupport::focus(w->Desc);
        EXPECT_EQ(sstr(box->text()), c.left);
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::showMain();
    }
}

} // namespace
