// The document commands of the four sales windows, one table of windows: Previous and Next under
// the view right, Add, Cancel, Delete with its question and the cascade of the lines, Retrieve
// Last Saved, the Post button and its stamp, the Cancel box; and the item pick list, the item
// history panel, the income account, the typed amounts and the reference dates of the window.
#include "sales/SalesWindow.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DatePicker.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using documents::kLineItemCode;
using sales::SalesWindow;
using testsupport::enterCell;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

std::string cmdstr(const QString& s) { return s.toStdString(); }

struct SaleWindowCase {
    int menu;
    const char* name;
    int type;
    int viewRight;
    int postRight;  // 0: no Post button
};
const SaleWindowCase kSaleWindows[] = {{50, "SaleInvoices", 31, 96, 166},
                                       {55, "SaleInvoicesSimple", 32, 97, 167},
                                       {60, "SaleReturns", 35, 100, 168},
                                       {10, "Quotations", 91, 84, 0}};

class SalesCommandsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        sales::registerSalesWindows();
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        item("12010001", "Claw Hammer", false);
        item("12010002", "Hand Saw", false);
        item("12010003", "Hatchet", true);  // inactive
        item("12010004", "Bolt", false);
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditLimit"},
                         {12001005, "Gamma Stores", 120, 12001, 0, 0.0});
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        closeWindows();
        SessionTest::TearDown();
    }
    void closeWindows()
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void item(const char* code, const char* name, bool inactive)
    {
        testrows::Insert(session().database(), "StockLevel3",
                         {"ItemCode", "ItemName", "Description", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType",
                          "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                         {code, name, QStringLiteral("about %1").arg(QLatin1String(name)), "Pcs", 250.0, 180.0, true,
                          17.0, false, 3.0, inactive, "12", "1201"});
    }
    SalesWindow& open(const SaleWindowCase& c)
    {
        Parent->SalMod_Click(c.menu);
        auto* w = Parent->findChild<SalesWindow*>(QString::fromLatin1(c.name));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A stored document with a line, a ledger line and a receivable row.
    void stored(int tranNo, int type, int docNo, int day = 10, int party = 12001005, bool posted = true,
                const char* d1 = "", int text1Party = 0)
    {
        const auto& d = session().database();
        testrows::Insert(d, "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel",
                          "InvLedger", "PartyCode", "PartyCode2", "Text1", "D1", "Carriage", "Discount",
                          "AdditionalTax", "Received"},
                         {tranNo, docNo, Parent->FYStart.addDays(day), type, 1, 1, posted, false, false,
                          type == 91 ? party : 40001001, party,
                          QStringLiteral("Party %1").arg(text1Party ? text1Party : party), d1, 0.0, 0.0, 0.0, 0.0});
        testrows::Insert(d, "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate", "GrossAmt"},
                         {tranNo, 1, "12010001", "Claw Hammer", 3.0, "Pcs", 250.0, 750.0});
        testrows::InsertLedgerLine(d, tranNo, 12001005, 750.0, 0.0);
        testrows::Insert(d, "AgingDr", {"TranNo", "DocNo", "PartyCode", "TranType", "TrAmount"},
                         {tranNo, docNo, party, type, 750.0});
    }
    long long rowsOf(const char* table, int tranNo)
    {
        return testrows::Scalar(session().database(),
                                db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                                        {tranNo}))
            .toLongLong();
    }
    // A document the window saves: the walk-in customer, no line.
    void fillSavable(SalesWindow& w, const SaleWindowCase& c)
    {
        w.PartyCodeTxt.setText(QStringLiteral("12001001"));
        w.PartyNameTxt.setText(QStringLiteral("Cash buyer"));
        if (c.type == 35)
            w.D1.setText(QStringLiteral("1"));
    }
    std::string lastText() { return msgBox().empty() ? std::string() : cmdstr(msgBox().last().text); }
    std::string lastTitle() { return msgBox().empty() ? std::string() : cmdstr(msgBox().last().title); }
};

TEST_F(SalesCommandsTest, CommandsOfEveryWindow)
{
    int block = 5000;  // each window's documents clear of the ones the previous window saved
    for (const SaleWindowCase& c : kSaleWindows) {
        SCOPED_TRACE(c.name);
        int tranNo = block += 100;
        SalesWindow& w = open(c);
        msgBox().clear();
        // Nothing stored of the type: Previous and Next do nothing at all.
        w.NextBttn.click();
        w.PrevBttn.click();
        EXPECT_EQ(msgBox().count(), 0);
        EXPECT_TRUE(w.Adding);
        // Retrieve Last Saved right after opening: nothing was saved here.
        stored(++tranNo, c.type, 1);
        const int first = tranNo;
        stored(++tranNo, c.type, 2);
        const int second = tranNo;
        w.AddBttn.click();
        EXPECT_EQ(lastTitle(), "Cannot Add");
        EXPECT_EQ(lastText(), "You have already been adding a new record. To clear the changes, click on CANCEL button.");
        w.CancelBttn.click();  // a new fresh document
        w.RetBttn.click();
        EXPECT_EQ(lastTitle(), "Record Not Found");
        // Next on a fresh document; Previous opens the highest serial.
        w.NextBttn.click();
        EXPECT_EQ(lastTitle(), "Last Record");
        EXPECT_EQ(lastText(), "You have aleady been on the last record.");
        w.PrevBttn.click();
        EXPECT_FALSE(w.Adding);
        EXPECT_EQ(cmdstr(w.DocNo.text()), "2");
        w.PrevBttn.click();
        EXPECT_EQ(cmdstr(w.DocNo.text()), "1");
        w.PrevBttn.click();  // the first stays
        EXPECT_EQ(cmdstr(w.DocNo.text()), "1");
        w.NextBttn.click();
        w.NextBttn.click();  // the last stays
        EXPECT_EQ(cmdstr(w.DocNo.text()), "2");
        // Post and the Cancel box.
        if (c.postRight) {
            EXPECT_EQ(cmdstr(w.PostBttn.caption()), "Un-Post");
            EXPECT_FALSE(w.PostPic.isHidden());
            w.PostBttn.click();
            EXPECT_EQ(cmdstr(w.PostBttn.caption()), "Post");
            EXPECT_TRUE(w.PostPic.isHidden());
        }
        w.CancelOption.click();
        EXPECT_TRUE(w.CancelOption.font().bold());
        EXPECT_EQ(w.CancelOption.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Delete: refused on a fresh document, asked and done on a stored one.
        const int before = msgBox().count();
        w.AddBttn.click();
        w.DelBttn.click();
        EXPECT_EQ(lastTitle(), "No Record Found");
        EXPECT_EQ(lastText(), "Select a record to be deleted.");
        w.PrevBttn.click();
        ASSERT_EQ(w.shownTranNo(), second);
        msgBox().answer(forms::vbNo);
        w.DelBttn.click();
        EXPECT_EQ(rowsOf("Transactions", second), 1);
        msgBox().answer(forms::vbYes);
        w.DelBttn.click();
        EXPECT_EQ(lastText(), "Are you sure, you want to delete this transaction, Serial No. 2? Deleting this "
                              "transaction will remove all the ledger entries in accounts relating to this transaction.");
        EXPECT_EQ(lastTitle(), "Delete Confirmation");
        for (const char* table : {"Transactions", "StockFlow", "SubTransactions", "AgingDr"})
            EXPECT_EQ(rowsOf(table, second), 0) << table;
        EXPECT_EQ(rowsOf("Transactions", first), 1);
        EXPECT_EQ(rowsOf("StockFlow", first), 1);
        EXPECT_TRUE(w.Adding);
        EXPECT_EQ(cmdstr(w.DocNo.text()), "2");
        EXPECT_GT(msgBox().count(), before);
        // After a save Retrieve Last Saved reopens it, also after browsing.
        fillSavable(w, c);
        msgBox().clear();
        w.SaveBttn.click();
        ASSERT_EQ(msgBox().count(), 0) << lastText();
        const int saved = w.LastTranNo;
        ASSERT_GT(saved, 0);
        w.PrevBttn.click();
        w.PrevBttn.click();
        EXPECT_EQ(cmdstr(w.DocNo.text()), "1");
        w.RetBttn.click();
        EXPECT_EQ(w.shownTranNo(), saved);
        EXPECT_EQ(cmdstr(w.DocNo.text()), "2");
        closeWindows();
    }
}

class SalesCommandsAsOperator : public SalesCommandsTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(SalesCommandsAsOperator, ADeniedViewRightStopsBrowsingNotAddingOrSaving)
{
    int block = 5000;
    for (const SaleWindowCase& c : kSaleWindows) {
        SCOPED_TRACE(c.name);
        int tranNo = block += 100;
        session().denyRight(c.viewRight);
        if (c.postRight)
            session().denyRight(c.postRight);
        stored(++tranNo, c.type, 1);
        SalesWindow& w = open(c);
        if (c.postRight) {
            EXPECT_FALSE(w.PostBttn.isEnabled());
        }
        msgBox().clear();
        for (forms::CommandButton* b : {&w.PrevBttn, &w.NextBttn}) {
            b->click();
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(lastTitle(), "Not Allowed");
            EXPECT_EQ(lastText().rfind("You do not have access to ", 0), 0u) << lastText();
            EXPECT_GT(lastText().size(), std::string("You do not have access to ").size());
            EXPECT_TRUE(w.Adding);
            msgBox().clear();
        }
        fillSavable(w, c);
        w.SaveBttn.click();
        EXPECT_EQ(msgBox().count(), 0) << lastText();
        EXPECT_EQ(cmdstr(w.DocNo.text()), "3");
        w.AddBttn.click();
        EXPECT_EQ(lastTitle(), "Cannot Add");
        closeWindows();
    }
}

TEST_F(SalesCommandsAsOperator, ARightWithoutItsRowRefuses)
{
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM userrights WHERE rightid = 96")).ok());
    stored(5001, 31, 1);
    SalesWindow& w = open(kSaleWindows[0]);
    msgBox().clear();
    w.PrevBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(lastTitle(), "Not Allowed");
    EXPECT_EQ(lastText(), "You do not have access to Sales Tax Invoices");
    EXPECT_TRUE(w.Adding);
}

TEST_F(SalesCommandsTest, AfterALoadThatFoundNothingNextAndDeleteActOnTheDocumentOnScreen)
{
    stored(5001, 31, 1);
    stored(5002, 31, 2);
    stored(5003, 31, 3);
    SalesWindow& w = open(kSaleWindows[0]);
    w.PrevBttn.click();
    w.PrevBttn.click();
    ASSERT_EQ(w.shownTranNo(), 5002);
    w.LastTranNo = 5999;  // gone
    msgBox().clear();
    w.RetBttn.click();
    EXPECT_EQ(lastTitle(), "Record Not Found");
    EXPECT_EQ(w.shownTranNo(), 5002);
    w.NextBttn.click();
    EXPECT_EQ(w.shownTranNo(), 5003);
    w.LastTranNo = 5999;
    w.RetBttn.click();
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_NE(lastText().find("Serial No. 3?"), std::string::npos) << lastText();
    EXPECT_EQ(rowsOf("Transactions", 5003), 0);
    EXPECT_EQ(rowsOf("Transactions", 5002), 1);
}

// ---- The item pick list and the history panel ----------------------------------------------------

TEST_F(SalesCommandsTest, TwoLettersNarrowThePickListAndEnterFillsTheLine)
{
    showMain();
    struct Case {
        const SaleWindowCase& window;
        double tax1Rate;
    };
    const Case cases[] = {{kSaleWindows[0], 17}, {kSaleWindows[1], 0}, {kSaleWindows[2], 17}, {kSaleWindows[3], 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        SalesWindow& w = open(c.window);
        focus(w.Grid);
        w.Grid.setCol(kLineItemCode);
        type(QStringLiteral("hA"));
        EXPECT_TRUE(w.ItemCodeList.isVisible());
        db::Recordset& listed = w.InvCodes.recordset();
        ASSERT_EQ(listed.RecordCount(), 2);  // Claw Hammer, Hand Saw; not the inactive Hatchet
        EXPECT_EQ(cmdstr(listed.ValueAt(0, 0).toString()), "12010001");
        EXPECT_EQ(cmdstr(listed.ValueAt(1, 0).toString()), "12010002");
        key(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), &w.ItemCodeList);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        EXPECT_FALSE(w.ItemCodeList.isVisible());
        EXPECT_FALSE(w.StockBox.isVisible());
        const std::pair<int, const char*> cells[] = {{0, "12010002"}, {2, "Hand Saw"}, {3, "0.00"}, {4, "Pcs"},
                                                     {5, "250.00"},  {8, "0.00"},      {10, "True"}, {13, "False"}};
        for (const auto& [col, text] : cells)
            EXPECT_EQ(cmdstr(w.Grid.column(col).text()), text) << "column " << col;
        // The rate columns show their numbers as stored.
        EXPECT_DOUBLE_EQ(text::Val(w.Grid.column(11).text()), c.tax1Rate);
        EXPECT_DOUBLE_EQ(text::Val(w.Grid.column(14).text()), 0.0);
        // Esc in the list, on the next line, changes nothing.
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
        w.Grid.setCol(kLineItemCode);
        type(QStringLiteral("ha"));
        key(Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), &w.ItemCodeList);
        key(Qt::Key_Escape);
        EXPECT_TRUE(QApplication::focusWidget() == &w.Grid || w.Grid.isAncestorOf(QApplication::focusWidget()));
        EXPECT_FALSE(w.ItemCodeList.isVisible());
        EXPECT_TRUE(w.Grid.column(2).text().isEmpty());
        closeWindows();
    }
}

TEST_F(SalesCommandsTest, TheTypedTextIsBoundWithItsWildcardsLive)
{
    showMain();
    SalesWindow& w = open(kSaleWindows[0]);
    focus(w.Grid);
    w.Grid.setCol(kLineItemCode);
    struct Case {
        const char* typed;  // added to what the cell holds
        int listed;
    };
    const Case cases[] = {{"h", 2}, {"_", 2}, {"m", 1}, {"'", 0}};  // "h", "h_", "h_m", "h_m'"
    for (const Case& c : cases) {
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.InvCodes.recordset().RecordCount(), c.listed) << cmdstr(w.Grid.column(kLineItemCode).text());
    }
    EXPECT_TRUE(w.ItemCodeList.isVisible());
    EXPECT_EQ(msgBox().count(), 0);
}

TEST_F(SalesCommandsTest, TheHistoryPanelFollowsTheItemAndTheCustomer)
{
    showMain();
    stored(301, 31, 1, 5, 12001005);
    stored(302, 31, 2, 6, 12001001);
    stored(303, 32, 3, 7, 12001005);
    stored(304, 31, 4, 8, 12001005, false);  // not posted
    struct Case {
        const SaleWindowCase& window;
        const char* party;
        const char* caption;
        int rows;
    };
    const Case cases[] = {{kSaleWindows[0], "", "All Parties", 2},
                          {kSaleWindows[0], "12001005", "Gamma Stores", 1},
                          {kSaleWindows[1], "", "All Parties", 1},
                          {kSaleWindows[3], "", "All Parties", 3},
                          {kSaleWindows[3], "12001001", "Cash Customer", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window.name) + " " + c.party);
        SalesWindow& w = open(c.window);
        w.PartyCodeTxt.setText(QString::fromLatin1(c.party));
        focus(w.Grid);
        w.Grid.setCol(kLineItemCode);
        type(QStringLiteral("hamm"));
        EXPECT_TRUE(w.StockBox.isVisible());
        auto* party = w.StockBox.findChild<QLabel*>(QStringLiteral("HisParty"));
        auto* balance = w.StockBox.findChild<QLabel*>(QStringLiteral("StockBalance"));
        auto* grid = w.StockBox.findChild<forms::DataGrid*>(QStringLiteral("DetailGrid"));
        ASSERT_TRUE(party && balance && grid);
        EXPECT_EQ(cmdstr(party->text()), c.caption);
        // Three posted invoices issued 3 each; the unposted one counts nowhere.
        EXPECT_EQ(cmdstr(balance->text()), "-9 Pcs");
        EXPECT_EQ(grid->model()->rowCount(), c.rows);
        closeWindows();
    }
}

// ---- The income account ---------------------------------------------------------------------------

TEST_F(SalesCommandsTest, TheIncomeAccountDefaultsKeepsAnyAccountAndEmptiesAnUnknownCode)
{
    showMain();
    struct Case {
        const SaleWindowCase& window;
        const char* defaultCode;
        const char* defaultName;
    };
    const Case cases[] = {{kSaleWindows[0], "40001001", "Sales"}, {kSaleWindows[1], "40001001", "Sales"},
                          {kSaleWindows[2], "40001002", "Sale Returns"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        SalesWindow& w = open(c.window);
        EXPECT_EQ(cmdstr(w.IncomeCode.text()), c.defaultCode);
        EXPECT_EQ(cmdstr(w.IncomeAcc.text()), c.defaultName);
        // The walk-in customer's code: not an income account, but an account of the chart.
        focus(w.IncomeCode);
        EXPECT_EQ(w.PickTarget, 0);
        w.IncomeCode.selectAll();
        type(QStringLiteral("12001001"));
        focus(w.Desc);
        EXPECT_EQ(cmdstr(w.IncomeCode.text()), "12001001");
        EXPECT_EQ(cmdstr(w.IncomeAcc.text()), "Cash Customer");
        // Seven digits name no account: both boxes empty, and the save says why.
        focus(w.IncomeCode);
        w.IncomeCode.selectAll();
        type(QStringLiteral("4000100"));
        focus(w.Desc);
        EXPECT_TRUE(w.IncomeCode.text().isEmpty());
        EXPECT_TRUE(w.IncomeAcc.text().isEmpty());
        fillSavable(w, c.window);
        msgBox().clear();
        w.SaveBttn.click();
        EXPECT_EQ(lastText(), "Select a correct income account.");
        EXPECT_EQ(lastTitle(), "Cannot Save");
        // The list offers the income accounts as typed.
        focus(w.IncomeCode);
        type(QStringLiteral("sal"));
        EXPECT_TRUE(w.PartyList.isVisible());
        db::Recordset& offered = w.AccCodes.recordset();
        ASSERT_GT(offered.RecordCount(), 0);
        for (int i = 0; i < offered.RecordCount(); ++i)
            EXPECT_EQ(cmdstr(offered.ValueAt(i, 0).toString()).substr(0, 1), "4");
        closeWindows();
    }
}

// ---- The typed amounts and the references ---------------------------------------------------------------

TEST_F(SalesCommandsTest, AmountBoxesTakeTheirKeysAndShowTheirFigures)
{
    showMain();
    SalesWindow& w = open(kSaleWindows[0]);
    struct Case {
        forms::TextBox& box;
        const char* typed;  // after the whole text is selected (as the focus selects it)
        const char* whileIn;
        const char* left;
    };
    const Case cases[] = {
        {w.Received, "5", "5", "5.00"},
        {w.Received, "1.2.3", "1.23", "1.23"},          // a second point refused
        {w.Received, "-5", "5", "5.00"},                // no minus sign here
        {w.Carriage, "-5", "-5", " (5.00)"},
        {w.Carriage, "-50", "-50", " (50.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box.objectName().toStdString()) + " " + c.typed);
        focus(c.box);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(cmdstr(c.box.text()), c.whileIn);
        focus(w.Desc);
        EXPECT_EQ(cmdstr(c.box.text()), c.left);
    }
    // Entered again, a negative carriage reads with its minus sign, selected.
    focus(w.Carriage);
    w.Carriage.selectAll();
    type(QStringLiteral("-5"));
    focus(w.Desc);
    focus(w.Carriage);
    EXPECT_EQ(cmdstr(w.Carriage.text()), "-5.00");
    EXPECT_EQ(cmdstr(w.Carriage.selectedText()), "-5.00");
    EXPECT_EQ(cmdstr(w.NetTotal.text()), " (5.00)");
    // A minus sign alone is no figure: "0.00" and the message when the box is left (by Tab).
    w.Carriage.selectAll();
    type(QStringLiteral("-"));
    msgBox().clear();
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), &w.Carriage);
    EXPECT_EQ(cmdstr(w.Carriage.text()), "0.00");
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(lastText(), "Carriage must be a numeric figure.");
    EXPECT_EQ(lastTitle(), "Numeric Carriage");
    // The digit that takes the value past 9999999 is taken; after it only Backspace.
    focus(w.Carriage);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("999999891.-"));
    EXPECT_EQ(cmdstr(w.Carriage.text()), "99999989");
    key(Qt::Key_Backspace);
    type(QStringLiteral("5"));
    EXPECT_EQ(cmdstr(w.Carriage.text()), "99999985");
}

TEST_F(SalesCommandsTest, AStoredDocumentsHiddenDiscountShowsWithItsAmount)
{
    stored(401, 35, 1);
    const auto& d = session().database();
    ASSERT_TRUE(d->TryExecute(db::Sql("UPDATE Transactions SET Discount = 25 WHERE TranNo = 401")).ok());
    SalesWindow& w = open(kSaleWindows[2]);
    EXPECT_TRUE(w.Discount.isHidden());
    w.PrevBttn.click();
    EXPECT_FALSE(w.Discount.isHidden());
    EXPECT_FALSE(w.DiscountLbl.isHidden());
    EXPECT_FALSE(w.GTotal.isHidden());
    EXPECT_TRUE(w.AddTax.isHidden());
    w.AddBttn.click();
    EXPECT_TRUE(w.Discount.isHidden());
}

TEST_F(SalesCommandsTest, AReferenceFetchesTheDateOfThePostedDocumentItNames)
{
    showMain();
    const auto order = [&](int tranNo, const char* d1, bool posted, int day) {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "D1"},
                         {tranNo, tranNo, Parent->FYStart.addDays(day), 93, 1, 1, posted, false, d1});
    };
    order(501, "PO-7", true, 3);
    order(502, "PO-8", false, 4);
    stored(503, 32, 12, 9);
    const auto shortDate = [](int day) { return cmdstr(text::Format(Parent->FYStart.addDays(day), QStringLiteral("Short Date"))); };
    struct Case {
        const char* typed;
        std::string date;  // empty: D1Dt kept as it was
    };
    const Case cases[] = {{"PO-7", shortDate(3)}, {"PO-8", ""}, {"%", ""}, {"PO'7", ""}, {"", ""}};
    SalesWindow& w = open(kSaleWindows[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.D1Dt.setText(QStringLiteral("kept"));
        focus(w.D1);
        w.D1.setText(QString::fromLatin1(c.typed));
        focus(w.Desc);
        EXPECT_EQ(cmdstr(w.D1Dt.text()), c.date.empty() ? "kept" : c.date);
    }
    SalesWindow& r = open(kSaleWindows[2]);
    auto* picker = r.findChild<forms::DatePicker*>(QStringLiteral("D1Dt"));
    ASSERT_NE(picker, nullptr);
    focus(r.D1);
    r.D1.setText(QStringLiteral("12"));
    focus(r.Desc);
    EXPECT_EQ(picker->value(), Parent->FYStart.addDays(9));
}

} // namespace
