// The three purchase windows driven through their controls in a logged-in session: what each
// shows, the totals after every change, the vendor and expense boxes and the vendor list, the
// bill a return looks up, the grid's quantity column and rate, the print hand-overs, a load
// through the hand-over, and saves that succeed or fail.
#include "purchases/PurchaseWindow.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace purchases;
using namespace documents;
using testsupport::enterCell;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;

namespace {

constexpr long long kPwVendor = 21001007;

std::string pstr(const QString& s) { return s.toStdString(); }

class PurchaseWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerPurchaseWindows();
        testrows::Insert(session().database(), "AccLevel3",
                         {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "Address", "Phone", "SalesTaxRegnNo",
                          "NTN", "CreditTerms"},
                         {kPwVendor, "Delta Supplies", 210, 21001, 0, "Mill Road", "042-111", "GST-9", "NTN-4",
                          "30 days"});
        app::LoadAccountList(*Parent);
        testrows::Insert(session().database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
        testrows::Insert(session().database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Bolts", "C1"});
        testrows::Insert(session().database(), "StockLevel3",
                         {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit", "PurchasePrice", "SellingPrice",
                          "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status"},
                         {"W1", "Wheel", "C1", "C1-01", "Pcs", 25, 40, true, 17, true, 0, false});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        app::UnregisterLayout(QStringLiteral("PurchaseBill1"));
        app::UnregisterLayout(QStringLiteral("PurchaseBill"));
        app::UnregisterLayout(QStringLiteral("PReturn"));
        app::UnregisterLayout(QStringLiteral("Voucher2"));
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    long long scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    long long documentsOf(PurchaseType type)
    {
        return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {static_cast<int>(type)}));
    }

    PurchaseWindow& open(PurchaseType type)
    {
        PurchaseWindow* w = nullptr;
        switch (type) {
        case PurchaseType::Bill:
            Parent->PurchMod_Click(30);
            w = forms::loadedChild<PurchaseBills>();
            break;
        case PurchaseType::BillSimple:
            Parent->PurchMod_Click(35);
            w = forms::loadedChild<PurchaseBillsSimple>();
            break;
        case PurchaseType::Return:
            Parent->PurchMod_Click(40);
            w = forms::loadedChild<PurchaseReturns>();
            break;
        }
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Item W1 typed into the first row, with a quantity.
    void typeLine(PurchaseWindow& w, const char* quantity)
    {
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("W1")));
        ASSERT_TRUE(enterCell(w.Grid, kLineQuantity, QString::fromLatin1(quantity)));
    }
    // A document that passes every check: the vendor, the vendor's invoice and one line.
    void fillDocument(PurchaseWindow& w)
    {
        w.PartyCodeTxt.setText(QString::number(kPwVendor));
        w.D1.setText("V-55");
        if (w.type() == PurchaseType::Return)
            w.D2.setText("5");
        typeLine(w, "4");
    }
    // A layout standing in for a printed document: counts its shows and what it was handed.
    struct Shown {
        int count = 0;
        int docType = 0;
        int rows = 0;
        QString firstItem;
    };
    void fakeLayout(const char* name, Shown* shown)
    {
        app::PageLayout layout;
        layout.show = [shown](const app::LayoutArgs&) {
            ++shown->count;
            shown->docType = Parent->DocType;
            shown->rows = Parent->VoucherRst.RecordCount();
            db::Value v;
            if (Parent->VoucherRst.TryGet(0, &v))
                shown->firstItem = v.toString();
            return true;
        };
        app::RegisterLayout(QString::fromLatin1(name), layout);
    }
};

const PurchaseType kPwAllTypes[] = {PurchaseType::Bill, PurchaseType::BillSimple, PurchaseType::Return};

TEST_F(PurchaseWindowTest, EachWindowOpensWithItsCaptionsProposalsAndBoxes)
{
    struct Case {
        PurchaseType type;
        const char* caption;
        const char* expense;
        const char* expenseName;
        const char* d2;
        const char* received;
        const char* quantityField;
        bool simpleTotals;  // GrTot, Discount, GTotal shown; GST, SED, TInc hidden
        bool isReturn;
    };
    const Case cases[] = {
        {PurchaseType::Bill, "Purchases (Sales Tax)", "50001002", "Purchases", "Purchase Order No.", "Amount Paid ",
         "StockIn", false, false},
        {PurchaseType::BillSimple, "Purchases (Non Tax)", "50001002", "Purchases", "Purchase Order No.", "Amount Paid ",
         "StockIn", true, false},
        {PurchaseType::Return, "Purchase Returns / Debit Notes", "50001003", "Purchase Returns", "Purchase No.",
         "Amount Received ", "StockOut", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        PurchaseWindow& w = open(c.type);
        EXPECT_EQ(pstr(w.windowTitle()), c.caption);
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(pstr(w.DocNo.text()), "1");
        EXPECT_EQ(pstr(w.IncomeCode.text()), c.expense);
        EXPECT_EQ(pstr(w.IncomeAcc.text()), c.expenseName);
        EXPECT_EQ(pstr(w.D2Lbl.caption()), c.d2);
        EXPECT_EQ(pstr(w.ReceivedLbl.caption()), c.received);
        EXPECT_EQ(pstr(w.DiscountLbl.caption()), "Additonal Discount ");
        EXPECT_EQ(pstr(w.Grid.column(kLineQuantity).dataField()), c.quantityField);
        EXPECT_EQ(w.SubTran.recordset().RecordCount(), kDocumentLineRows);
        EXPECT_EQ(pstr(w.LocationList.text()), "Main Store");
        for (const char* amount : {"0.00"})
            for (forms::TextBox* box : {&w.Discount, &w.AddTax, &w.Carriage, &w.Received, &w.NetTotal, &w.Balance})
                EXPECT_EQ(pstr(box->text()), amount);
        EXPECT_TRUE(w.AddTax.isHidden());
        EXPECT_EQ(w.GrTot.isHidden(), !c.simpleTotals);
        EXPECT_EQ(w.Discount.isHidden(), !c.simpleTotals);
        EXPECT_EQ(w.GTotal.isHidden(), !c.simpleTotals);
        EXPECT_EQ(w.GST.isHidden(), c.simpleTotals);
        EXPECT_EQ(w.SED.isHidden(), c.simpleTotals);
        EXPECT_EQ(w.TInc.isHidden(), c.simpleTotals);
        EXPECT_FALSE(w.Disc.isHidden());
        EXPECT_EQ(w.NoteType.isHidden(), !c.isReturn);
        // The item panel only on the bills; the return's D2Dt is a date picker of today.
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("StockBox")) != nullptr, !c.isReturn);
        QWidget* d2Dt = w.findChild<QWidget*>(QStringLiteral("D2Dt"));
        ASSERT_NE(d2Dt, nullptr);
        EXPECT_EQ(qobject_cast<forms::DatePicker*>(d2Dt) != nullptr, c.isReturn);
        if (c.isReturn) {
            EXPECT_EQ(w.D2DtPicker.value(), QDate::currentDate());
            EXPECT_EQ(pstr(w.NoteType.list(w.NoteType.listIndex())), "Purchase Return (Reduces Inventory)");
        }
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(PurchaseWindowTest, TotalsBalanceAndWordsFollowEveryChange)
{
    // One line of 4 x 25 (17% first tax where the window takes it), then the typed amounts.
    struct Case {
        PurchaseType type;
        const char* addTax;
        const char* discount;
        const char* carriage;
        const char* received;
        const char* tInc;
        const char* gTotal;
        const char* netTotal;
        const char* balance;
        const char* words;
    };
    const Case cases[] = {
        {PurchaseType::Bill, "10", "5", "-20", "50", "117.00", "122.00", "102.00", "52.00", "one hundred two"},
        {PurchaseType::BillSimple, "10", "5", "-20", "50", "100.00", "105.00", "85.00", "35.00", "eighty-five"},
        {PurchaseType::Return, "0", "0", "-20", "100", "117.00", "117.00", "97.00", " (3.00)", "ninety-seven"},
        {PurchaseType::Bill, "x", "", "abc", "117", "117.00", "117.00", "117.00", "0.00", "one hundred seventeen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        forms::unloadChildWindows();
        PurchaseWindow& w = open(c.type);
        typeLine(w, "4");
        EXPECT_EQ(pstr(w.Grid.column(kLineRate).text()), "25.00");  // the purchase price
        EXPECT_EQ(pstr(w.TExc.text()), "100.00");
        w.AddTax.setText(c.addTax);
        w.Discount.setText(c.discount);
        w.Carriage.setText(c.carriage);
        w.Received.setText(c.received);
        EXPECT_EQ(pstr(w.TInc.text()), c.tInc);
        EXPECT_EQ(pstr(w.GTotal.text()), c.gTotal);
        EXPECT_EQ(pstr(w.NetTotal.text()), c.netTotal);
        EXPECT_EQ(pstr(w.Balance.text()), c.balance);
        EXPECT_EQ(pstr(w.AmtWords.caption()), "Rupees " + std::string(c.words) + " and 00/100 only.");
        // A typed box without a number reads "0.00"; a typed number stays as typed.
        for (forms::TextBox* box : {&w.AddTax, &w.Discount, &w.Carriage})
            if (!text::IsNumeric(box->text()))
                ADD_FAILURE() << pstr(box->objectName()) << " holds " << pstr(box->text());
        EXPECT_EQ(pstr(w.Carriage.text()), std::string(c.carriage) == "abc" ? "0.00" : c.carriage);
        // The quantity is stored in the window's own column.
        const db::Recordset& rs = w.SubTran.recordset();
        const int quantity = rs.FieldIndex(QString::fromLatin1(PurchaseRulesOf(c.type).quantityField));
        EXPECT_DOUBLE_EQ(rs.ValueAt(0, quantity).toDouble(), 4.0);
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(PurchaseWindowTest, VendorAndExpenseCodesFillOrEmptyTheirBoxes)
{
    const long long t = testrows::Insert(session().database(), "Transactions",
                                         {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
                                         {1, 41, Parent->FYStart, 1, 1, 1, 0});
    testrows::InsertLedgerLine(session().database(), static_cast<int>(t), static_cast<int>(kPwVendor), db::Value(),
                               150.0);
    PurchaseWindow& w = open(PurchaseType::Bill);
    w.PartyCodeTxt.setText(QString::number(kPwVendor));
    EXPECT_EQ(pstr(w.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(pstr(w.PartyAddress.text()), "Mill Road");
    EXPECT_EQ(pstr(w.PartyTel.text()), "042-111");
    EXPECT_EQ(pstr(w.PartyGST.text()), "GST-9");
    EXPECT_EQ(pstr(w.PartyNTN.text()), "NTN-4");
    EXPECT_EQ(pstr(w.Terms.text()), "30 days");
    EXPECT_EQ(pstr(w.PartyBal.caption()), "150.00 Cr");
    emit w.PartyCodeTxt.LostFocus();  // a known code stays
    EXPECT_EQ(pstr(w.PartyCodeTxt.text()), "21001007");

    w.PartyCodeTxt.setText("21009999");
    for (forms::TextBox* box : {&w.PartyNameTxt, &w.PartyAddress, &w.PartyTel, &w.PartyGST, &w.PartyNTN, &w.Terms})
        EXPECT_EQ(pstr(box->text()), "");
    EXPECT_EQ(pstr(w.PartyBal.caption()), "0.00");
    emit w.PartyCodeTxt.LostFocus();
    EXPECT_EQ(pstr(w.PartyCodeTxt.text()), "");

    w.IncomeCode.setText("60001001");
    EXPECT_EQ(pstr(w.IncomeAcc.text()), "Carriage & Freight Outwards");
    for (const char* unknown : {"60001999", "6000x"}) {
        w.IncomeCode.setText(unknown);
        EXPECT_EQ(pstr(w.IncomeAcc.text()), "");
        emit w.IncomeCode.LostFocus();
        EXPECT_EQ(pstr(w.IncomeCode.text()), "");
    }
}

TEST_F(PurchaseWindowTest, PartOfAVendorNameListsTheVendorsAndTheListFillsTheBox)
{
    showMain();
    for (PurchaseType type : {PurchaseType::Bill, PurchaseType::BillSimple, PurchaseType::Return}) {
        SCOPED_TRACE(static_cast<int>(type));
        PurchaseWindow& w = open(type);
        auto* list = w.findChild<QWidget*>(QStringLiteral("PartyList"));
        ASSERT_NE(list, nullptr);
        focus(w.PartyCodeTxt);
        QTest::keyClicks(&w.PartyCodeTxt, QStringLiteral("delta"));
        EXPECT_TRUE(list->isVisibleTo(&w));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_EQ(pstr(w.PartyCodeTxt.text()), "21001007");
        EXPECT_EQ(pstr(w.PartyNameTxt.text()), "Delta Supplies");
        EXPECT_EQ(pstr(w.PartyAddress.text()), "Mill Road");
        EXPECT_FALSE(list->isVisibleTo(&w));
        ASSERT_TRUE(w.unload());
    }
}

TEST_F(PurchaseWindowTest, EachLineTotalSitsUnderItsColumnOrBesideItsLabel)
{
    showMain();
    for (PurchaseType type : {PurchaseType::Bill, PurchaseType::BillSimple, PurchaseType::Return}) {
        SCOPED_TRACE(static_cast<int>(type));
        PurchaseWindow& w = open(type);
        QApplication::processEvents();
        int underColumns = 0;
        for (auto [box, column] : {std::pair{&w.GrTot, kLineGrossAmt}, std::pair{&w.Disc, kLineDiscAmt},
                                   std::pair{&w.TExc, kLineItemValue}, std::pair{&w.GST, kLineTax1Amt},
                                   std::pair{&w.SED, kLineTax2Amt}, std::pair{&w.TInc, kLineTotalInclTax}}) {
            if (box->isHidden() || w.Grid.isColumnHidden(column))
                continue;
            const QPoint cell = w.Grid.viewport()->mapTo(&w, QPoint(w.Grid.columnViewportPosition(column), 0));
            EXPECT_EQ(box->mapTo(&w, QPoint()).x(), cell.x()) << column;
            EXPECT_EQ(box->width(), w.Grid.columnWidth(column)) << column;
            ++underColumns;
        }
        EXPECT_EQ(underColumns, type == PurchaseType::BillSimple ? 3 : 4);
        // The bills' discount total has no column in their grid: it is labelled.
        const bool apart = w.Grid.isColumnHidden(kLineDiscAmt);
        EXPECT_EQ(w.DiscLbl.isVisibleTo(&w), apart);
        EXPECT_FALSE(w.Disc.isHidden());
        ASSERT_TRUE(w.unload());
    }
}

TEST_F(PurchaseWindowTest, LeavingThePurchaseNumberOfAReturnFillsFromItsBill)
{
    const auto bill = [this](int docNo, int type, int fy, bool posted, bool cancelled) {
        testrows::Insert(session().database(), "Transactions",
                         {"DocNo", "TranType", "TranDate", "D1", "D1Date", "FYID", "CompanyID", "Posted", "Cancel"},
                         {docNo, type, Parent->FYStart.addDays(docNo), QStringLiteral("INV-%1").arg(docNo), "03-04-2024",
                          fy, 1, posted, cancelled});
    };
    bill(7, 21, 1, true, false);
    bill(8, 22, 1, true, true);   // cancelled
    bill(9, 22, 2, true, false);  // another year
    bill(10, 92, 1, true, false); // a purchase order
    bill(11, 22, 1, true, false);
    struct Case {
        const char* d2;
        const char* d1;  // "" : nothing filled
        int day;
    };
    const Case cases[] = {{"7", "INV-7", 7}, {"11", "INV-11", 11}, {"8", "", 0}, {"9", "", 0},
                          {"10", "", 0},     {"7a", "", 0},        {"", "", 0}};
    PurchaseWindow& w = open(PurchaseType::Return);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d2);
        w.D1.setText("kept");
        w.D1Dt.setText("kept");
        w.D2DtPicker.setValue(QDate::currentDate());
        w.D2.setText(c.d2);
        emit w.D2.LostFocus();
        EXPECT_EQ(pstr(w.D1.text()), *c.d1 ? c.d1 : "kept");
        EXPECT_EQ(pstr(w.D1Dt.text()), *c.d1 ? "03-04-2024" : "kept");
        EXPECT_EQ(w.D2DtPicker.value(), *c.d1 ? Parent->FYStart.addDays(c.day) : QDate::currentDate());
    }
}

TEST_F(PurchaseWindowTest, PrintHandsOverTheSavedLinesAndTheVoucherTicksOnce)
{
    for (PurchaseType type : kPwAllTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        forms::unloadChildWindows();
        Shown bill;
        Shown voucher;
        fakeLayout(PurchaseRulesOf(type).layout, &bill);
        fakeLayout("Voucher2", &voucher);
        PurchaseWindow& w = open(type);

        fillDocument(w);
        w.PrintBill[0].click();
        EXPECT_EQ(bill.count, 1);
        EXPECT_EQ(bill.docType, static_cast<int>(type));
        EXPECT_EQ(bill.rows, 1);  // the saved line alone, not the 499 blank rows
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(pstr(w.DocNo.text()), "2");

        fillDocument(w);
        w.PrintBill[1].click();
        // The saved document stays on screen, its buttons off, until the tick.
        EXPECT_EQ(pstr(w.DocNo.text()), "2");
        EXPECT_FALSE(w.SaveBttn.isEnabled());
        EXPECT_EQ(voucher.count, 0);
        forms::advanceTimers(1000);
        forms::advanceTimers(1000);
        EXPECT_FALSE(w.PrintTimer.enabled());
        EXPECT_EQ(voucher.count, 1);
        EXPECT_EQ(voucher.docType, static_cast<int>(type));
        EXPECT_EQ(voucher.rows, 1);  // the header of the saved document
        EXPECT_EQ(pstr(voucher.firstItem), std::to_string(w.PrintTranNo));
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(pstr(w.DocNo.text()), "3");
        EXPECT_EQ(bill.count, 1);
        EXPECT_EQ(documentsOf(type), 2);
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(PurchaseWindowTest, ASaveWritesTheDocumentAndALoadThroughTheHandOverShowsIt)
{
    PurchaseWindow& w = open(PurchaseType::Bill);
    fillDocument(w);
    w.Received.setText("40");
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << pstr(msgBox().last().text);
    EXPECT_EQ(pstr(w.DocNo.text()), "2");
    const long long tranNo = scalar(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 21"));
    EXPECT_EQ(w.LastTranNo, tranNo);
    EXPECT_EQ(scalar(db::Sql("SELECT PartyCode2 FROM Transactions WHERE TranNo = ?", {tranNo})), kPwVendor);
    EXPECT_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {tranNo})), 117);
    EXPECT_EQ(scalar(db::Sql("SELECT StockIn FROM StockFlow WHERE TranNo = ?", {tranNo})), 4);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {tranNo})), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT Sum(Debit) - Sum(Credit) FROM SubTransactions WHERE TranNo = ?", {tranNo})), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ? AND AccCode = ?",
                             {tranNo, kPwVendor})),
              117);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM AgingCr WHERE DocNo = 1 AND PartyCode = ?", {kPwVendor})), 1);

    // Closed and opened again with the document handed over: it shows, and is the last saved.
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Parent->LedgerRef = static_cast<std::int32_t>(tranNo);
    Parent->LOpen = true;
    PurchaseWindow& again = open(PurchaseType::Bill);
    EXPECT_FALSE(again.Adding);
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_EQ(again.LastTranNo, tranNo);
    EXPECT_EQ(pstr(again.DocNo.text()), "1");
    EXPECT_EQ(pstr(again.D1.text()), "V-55");
    EXPECT_EQ(pstr(again.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(pstr(again.Received.text()), "40.00");
    EXPECT_EQ(pstr(again.Balance.text()), "77.00");
    EXPECT_EQ(pstr(again.Grid.column(kLineItemCode).text()), "W1");
    EXPECT_EQ(again.SubTran.recordset().RecordCount(), kDocumentLineRows);
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(PurchaseWindowTest, ARefusedOrFailedSaveKeepsTheEntries)
{
    PurchaseWindow& w = open(PurchaseType::Return);
    fillDocument(w);
    w.D2.setText("x");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(pstr(msgBox().last().text), kPurchaseNumberNotNumeric);

    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER PurchaseWindowRefuse BEFORE INSERT ON AgingCr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    w.D2.setText("5");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(pstr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(documentsOf(PurchaseType::Return), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow")), 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(pstr(w.D1.text()), "V-55");
    EXPECT_EQ(pstr(w.NetTotal.text()), "117.00");
    EXPECT_EQ(pstr(w.Grid.column(kLineItemCode).text()), "W1");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
}

TEST_F(PurchaseWindowTest, TheItemListDropsUnderTheCodeCellWithThePanelBesideIt)
{
    showMain();
    for (PurchaseType type : {PurchaseType::Bill, PurchaseType::Return}) {
        SCOPED_TRACE(static_cast<int>(type));
        PurchaseWindow& w = open(type);
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(2).ok());
        w.Grid.setCol(kLineItemCode);
        ASSERT_TRUE(w.Grid.beginEdit());
        ASSERT_TRUE(w.ItemCodeList.isVisible());
        // In the document window's own coordinates: 320 twips under the top of the row.
        const QPoint gridAt = w.Grid.mapTo(&w, QPoint(0, 0));
        EXPECT_EQ(w.ItemCodeList.y(), gridAt.y() + forms::px(w.Grid.rowTop(w.Grid.row()) + 320));
        EXPECT_EQ(w.ItemCodeList.x(), gridAt.x() + forms::px(w.Grid.column(kLineItemCode).left()));
        EXPECT_EQ(w.ItemCodeList.width(), forms::px(7800));
        EXPECT_EQ(w.StockBox.isVisible(), type == PurchaseType::Bill);
        if (type == PurchaseType::Bill) {
            EXPECT_EQ(w.StockBox.x(), w.ItemCodeList.x() + w.ItemCodeList.width());
            EXPECT_EQ(w.StockBox.y(), w.ItemCodeList.y());
        }
        // Leaving the code cell hides both.
        w.Grid.cancelEdit();
        w.Grid.setCol(kLineQuantity);
        EXPECT_FALSE(w.ItemCodeList.isVisible());
        EXPECT_FALSE(w.StockBox.isVisible());
    }
}

// While the saved bill waits for its voucher's tick, Ctrl+S and Ctrl+P neither save it again
// nor tell of a serial taken.
TEST_F(PurchaseWindowTest, CtrlSAndCtrlPDuringTheVoucherWaitDoNothing)
{
    showMain();
    Shown voucher;
    fakeLayout("Voucher2", &voucher);
    PurchaseWindow& w = open(PurchaseType::Bill);
    fillDocument(w);
    w.PrintBill[1].click();
    ASSERT_TRUE(w.PrintTimer.enabled());
    for (Qt::Key k : {Qt::Key_S, Qt::Key_P}) {
        focus(w.DocNo);
        key(k, Qt::ControlModifier);
    }
    EXPECT_TRUE(msgBox().empty()) << pstr(msgBox().last().text);
    EXPECT_EQ(documentsOf(PurchaseType::Bill), 1);
    forms::advanceTimers(1000);
    EXPECT_EQ(voucher.count, 1);
    EXPECT_EQ(documentsOf(PurchaseType::Bill), 1);
    EXPECT_TRUE(w.Adding);
}

// A vendor name typed without its code names no account: the writer refuses the bill, whether
// it leaves a vendor credit (no account on the ledger line) or is paid in full (no party on the
// payable row), and nothing is written.
TEST_F(PurchaseWindowTest, ABillWithATypedVendorNameAndNoCodeIsRefused)
{
    struct Case {
        const char* received;
        const char* refusal;
    } cases[] = {{"0", kNoAccountText}, {"117", kNoPartyText}};
    const auto rows = [this] {
        QList<long long> n;
        for (const char* table : {"Transactions", "SubTransactions", "StockFlow", "AgingCr"})
            n << scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table))));
        return n;
    };
    const QList<long long> before = rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        msgBox().clear();
        PurchaseWindow& w = open(PurchaseType::Bill);
        w.PartyNameTxt.setText("Walk-in Vendor");
        w.D1.setText("V-56");
        typeLine(w, "4");
        w.Received.setText(c.received);
        w.SaveBttn.click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(pstr(msgBox().last().title), "Cannot Save");
        EXPECT_EQ(pstr(msgBox().last().text), c.refusal);
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(pstr(w.PartyNameTxt.text()), "Walk-in Vendor");
        EXPECT_TRUE(w.SaveBttn.isEnabled());
    }
}

// Cancel reloads the stored bill on screen by its own TranNo, whatever another window left in
// Parent->LedgerRef (a window that closes sets it to 0).
TEST_F(PurchaseWindowTest, CancelOnAStoredBillReloadsItAfterLedgerRefWasCleared)
{
    PurchaseWindow& w = open(PurchaseType::Bill);
    fillDocument(w);
    w.SaveBttn.click();
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    ASSERT_EQ(pstr(w.D1.text()), "V-55");
    w.D1.setText("changed");
    w.PartyCodeTxt.setText(QString());
    Parent->LedgerRef = 0;
    w.CancelBttn.click();
    EXPECT_TRUE(msgBox().empty()) << pstr(msgBox().last().text);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(pstr(w.DocNo.text()), "1");
    EXPECT_EQ(pstr(w.D1.text()), "V-55");
    EXPECT_EQ(pstr(w.PartyNameTxt.text()), "Delta Supplies");
    EXPECT_EQ(pstr(w.Grid.column(kLineItemCode).text()), "W1");
}

TEST_F(PurchaseWindowTest, CtrlSInTheGridSavesOnce)
{
    showMain();
    PurchaseWindow& w = open(PurchaseType::BillSimple);
    fillDocument(w);
    focus(w.Grid);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(documentsOf(PurchaseType::BillSimple), 1);
    EXPECT_EQ(pstr(w.DocNo.text()), "2");
}

} // namespace

namespace {

// Delete asks with the stored serial and removes the document with its lines, ledger lines and
// payable row; a new document follows with the highest remaining serial plus 1. Previous and
// Next browse the stored documents in serial order.
TEST_F(PurchaseWindowTest, DeleteAndNavigationActOnTheDocumentOnScreen)
{
    for (PurchaseType type : kPwAllTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        PurchaseWindow& w = open(type);
        msgBox().clear();
        w.DelBttn.click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(pstr(msgBox().last().text), "Select a record to be deleted.");
        EXPECT_EQ(pstr(msgBox().last().title), "No Record Found");
        for (int i = 0; i < 2; ++i) {
            fillDocument(w);
            w.SaveBttn.click();
        }
        ASSERT_EQ(documentsOf(type), 2);
        msgBox().clear();
        w.NextBttn.click();
        EXPECT_EQ(pstr(msgBox().last().text), "You have aleady been on the last record.");
        w.PrevBttn.click();
        ASSERT_FALSE(w.Adding);
        EXPECT_EQ(pstr(w.DocNo.text()), "2");
        w.PrevBttn.click();
        EXPECT_EQ(pstr(w.DocNo.text()), "1");
        w.NextBttn.click();
        const std::int32_t shown = w.shownTranNo();
        msgBox().clear();
        msgBox().answer(forms::vbYes);
        w.DelBttn.click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(pstr(msgBox().last().title), "Delete Confirmation");
        EXPECT_NE(pstr(msgBox().last().text).find("Serial No. 2?"), std::string::npos);
        for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingCr"})
            EXPECT_EQ(scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                                     {shown})),
                      0)
                << table;
        EXPECT_EQ(documentsOf(type), 1);
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(pstr(w.DocNo.text()), "2");
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// A key in an amount box is judged against the text as it will be once the key replaces the
// selection: over a selected "0.00", "-5" and ".5" are taken.
TEST_F(PurchaseWindowTest, AnAmountBoxJudgesAKeyAgainstTheTextWithoutItsSelection)
{
    PurchaseWindow& w = open(PurchaseType::Bill);
    showMain();
    struct Case {
        forms::TextBox* box;
        const char* typed;
    };
    for (const Case& c : {Case{&w.Carriage, "-5"}, Case{&w.Received, ".5"}}) {
        SCOPED_TRACE(c.typed);
        testsupport::focus(*c.box);
        c.box->setText(QStringLiteral("0.00"));
        testsupport::key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(c.box->selLength(), 4);
        testsupport::type(QLatin1String(c.typed));
        EXPECT_EQ(c.box->text().toStdString(), c.typed);
    }
    // Without a selection the text typed into stays the judge: a second point is refused.
    w.Received.setText(QStringLiteral("1.5"));
    w.Received.setCursorPosition(3);
    QTest::keyClicks(&w.Received, QStringLiteral("."));
    EXPECT_EQ(w.Received.text().toStdString(), "1.5");
}

} // namespace
