// The three store windows in a logged-in session: what each opens with, a transfer reloaded
// with its out lines only, Delete taking the lines with the header, the prints and the ledger
// voucher, Cancel and "No" to the posted-edit question reloading the document on screen (and
// saving it as it was from Save, and from a transfer's Print), and
// Previous and Next refused under a denied open right before anything else is said; the two
// notes (material issue and production) with their account pickers, posted-edit question and
// prints; the navigation of the production, note and bill of material windows.
#include "stock/StockWindows.h"

#include "stock/BillofMaterial.h"
#include "stock/ProductionWindow.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace stock;
using testsupport::focus;
using testsupport::key;
using testsupport::placeIn;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string winText(const QString& s) { return s.toStdString(); }

template <class Base>
class StockWindowsFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registerStockWindows();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Base::TearDown();
    }
    template <class W>
    W& open(const char* name)
    {
        EXPECT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        W* w = forms::loadedChild<W>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    documents::DocumentSession docSession() const
    {
        documents::DocumentSession s;
        s.CompanyID = Parent->CompanyID;
        s.FYID = Parent->FYID;
        s.FYStart = Parent->FYStart;
        s.FYEnd = Parent->FYEnd;
        s.KrovUser = 1;
        return s;
    }
    // A stored document of the kind with one line of item A.
    std::int32_t storeDocument(StockDocKind kind)
    {
        StockEntry e = NewStockEntry(kind, 1, Parent->FYStart.addDays(3), 1, 1);
        e.LocationFrom.matchesEntry = true;
        e.LocationTo = {QStringLiteral("Two"), true, 2};
        documents::StockLine l;
        l.ItemCode = QStringLiteral("A");
        (kind == StockDocKind::Add ? l.StockIn : l.StockOut) = 5;
        l.Rate = 2;
        l.GrossAmt = 10;
        e.lines = {l};
        e.TInc = QStringLiteral("10.00");
        const documents::SaveResult r = SaveStock(e, docSession(), this->session().database());
        EXPECT_TRUE(r.saved());
        return r.TranNo;
    }
    // A layout standing in for a printed one: counts its shows.
    static void countShows(const char* layoutName, int* shows)
    {
        app::PageLayout layout;
        layout.show = [shows](const app::LayoutArgs&) {
            ++*shows;
            return true;
        };
        app::RegisterLayout(QString::fromLatin1(layoutName), layout);
    }
    long long count(const char* sql, std::int32_t tranNo)
    {
        return testrows::Scalar(this->session().database(), db::Sql(QString::fromLatin1(sql), {tranNo})).toLongLong();
    }
    // A stored note of the kind (posted, debiting 50001008 and crediting 50001002).
    std::int32_t storeNote(StockDocKind kind, const char* total = "10.00")
    {
        StockEntry e = NewStockEntry(kind, NextStockSerial(kind, docSession(), this->session().database()),
                                     Parent->FYStart.addDays(3), 1, 1);
        e.LocationFrom.matchesEntry = true;
        e.CodeFrom = QStringLiteral("50001008");
        e.AccFrom = QStringLiteral("Cost of Goods Manufactured");
        e.CodeTo = QStringLiteral("50001002");
        e.AccTo = QStringLiteral("Purchases");
        e.TInc = QString::fromLatin1(total);
        const documents::SaveResult r = SaveStock(e, docSession(), this->session().database());
        EXPECT_TRUE(r.saved());
        return r.TranNo;
    }
    // The note window's accounts typed as a user leaves them (the names follow from the chart).
    static void chooseAccounts(StockDocumentWindow& w)
    {
        w.CodeFrom.setText(QStringLiteral("50001008"));
        w.CodeTo.setText(QStringLiteral("50001002"));
    }
    // The window of a document type, opened from its name.
    documents::DocumentFormShell* openType(int tranType)
    {
        const char* name = documents::DocumentTypeOf(tranType).window;
        EXPECT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        return qobject_cast<documents::DocumentFormShell*>(testsupport::openWindowNamed(QString::fromLatin1(name)));
    }
};

// The four windows of production: their types and the open right of Previous and Next (none
// for the bills of material).
struct ProductionWindowCase {
    int type;
    int openRight;
};
constexpr ProductionWindowCase kProductionWindows[] = {{documents::kProductionType, 134},
                                                       {documents::kMaterialIssueType, 131},
                                                       {documents::kProductionNoteType, 134},
                                                       {documents::kBillOfMaterialType, 0}};

using StockWindowsTest = StockWindowsFixture<testsupport::SessionTest>;

TEST_F(StockWindowsTest, EachWindowOpensOnANewDocument)
{
    AddInventory& add = open<AddInventory>("AddInventory");
    EXPECT_EQ(winText(add.Label2.caption()), "ADD INVENTORY ADJUSTMENTS");
    EXPECT_TRUE(add.Adding);
    EXPECT_EQ(winText(add.DocNo.text()), "1");
    EXPECT_EQ(winText(add.TInc.text()), "0.00");
    EXPECT_TRUE(add.PrintBill[1].isVisibleTo(&add));
    InventoryTransfers& t = open<InventoryTransfers>("InventoryTransfers");
    EXPECT_EQ(winText(t.Label2.caption()), "INVENTORY TRANSFERS");
    EXPECT_EQ(winText(t.LocationList.objectName()), "LocationList1");
    EXPECT_NE(t.findChild<QWidget*>(QStringLiteral("LocationList2")), nullptr);
    EXPECT_FALSE(t.PrintBill[1].isVisibleTo(&t));
    EXPECT_TRUE(Parent->CostTimer.enabled());
}

// A proposal that does not fit the serial box is never cut: the box stays empty, with a message.
TEST_F(StockWindowsTest, AProposalBeyondTheSerialBoxLeavesItEmpty)
{
    const struct {
        long long highest;
        const char* shown;
    } cases[] = {{999999998, "999999999"}, {999999999, ""}};
    for (const auto& c : cases) {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted"},
                         {static_cast<int>(c.highest % 100000), c.highest, Parent->FYStart,
                          documents::kAddInventoryType, Parent->CompanyID, Parent->FYID, true});
        msgBox().clear();
        AddInventory& add = open<AddInventory>("AddInventory");
        EXPECT_EQ(winText(add.DocNo.text()), c.shown);
        if (*c.shown) {
            EXPECT_TRUE(msgBox().empty());
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(winText(msgBox().last().title), "Serial No.");
            EXPECT_EQ(winText(msgBox().last().text),
                      "The serial numbers of Add Inventory Adjustments are used up to the 9 characters of the "
                      "Serial No. box, so no serial is proposed. Type a free serial number in the box.");
        }
        forms::unloadChildWindows();
    }
}

TEST_F(StockWindowsTest, AReloadedTransferShowsItsOutLinesOnlyAndDeleteTakesTheLines)
{
    const std::int32_t tranNo = storeDocument(StockDocKind::Transfer);
    ASSERT_EQ(count("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", tranNo), 2);
    InventoryTransfers& w = open<InventoryTransfers>("InventoryTransfers");
    Parent->LedgerRef = tranNo;
    Parent->LOpen = true;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    EXPECT_FALSE(Parent->LOpen);
    int itemRows = 0;
    for (const documents::StockLine& l : documents::ReadStockLines(w.SubTran.recordset()))
        itemRows += l.isLine() ? 1 : 0;
    EXPECT_EQ(itemRows, 1);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kStockDocumentLineRows);

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(winText(msgBox().last().title), "Delete Confirmation");
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", tranNo), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = ?", tranNo), 0);
    EXPECT_TRUE(w.Adding);
}

TEST_F(StockWindowsTest, PrintHandsOverTheStoredLinesThenTheVoucherOnItsTick)
{
    struct Shown {
        int count = 0;
        int docType = 0;
        int rows = 0;
    };
    Shown bill;
    Shown voucher;
    const auto fake = [](const char* name, Shown* shown) {
        app::PageLayout layout;
        layout.show = [shown](const app::LayoutArgs&) {
            ++shown->count;
            shown->docType = Parent->DocType;
            shown->rows = Parent->VoucherRst.RecordCount();
            return true;
        };
        app::RegisterLayout(QString::fromLatin1(name), layout);
    };
    fake("AddInvAdjustment", &bill);
    fake("Voucher2", &voucher);
    const std::int32_t tranNo = storeDocument(StockDocKind::Add);
    AddInventory& w = open<AddInventory>("AddInventory");
    Parent->LedgerRef = tranNo;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    w.PrintBill[0].click();
    EXPECT_EQ(bill.count, 1);
    EXPECT_EQ(bill.docType, 45);
    EXPECT_EQ(bill.rows, 1);  // the stored line alone, not the blank rows of the grid
    EXPECT_TRUE(w.Adding);

    Parent->LedgerRef = tranNo;
    w.EditingRecord();
    w.PrintBill[1].click();
    EXPECT_EQ(voucher.count, 0);
    w.DelBttn.click();  // held until the tick: no delete question
    EXPECT_TRUE(msgBox().empty());
    forms::advanceTimers(1000);
    EXPECT_EQ(voucher.count, 1);
    EXPECT_EQ(voucher.docType, 45);
    EXPECT_TRUE(w.Adding);
    app::UnregisterLayout(QStringLiteral("AddInvAdjustment"));
    app::UnregisterLayout(QStringLiteral("Voucher2"));
}

TEST_F(StockWindowsTest, AnItemTypedAfterTheWindowsCostRunTakesTheNewCost)
{
    const auto& d = session().database();
    testrows::InsertItem(d, "W1", 0);
    app::LoadItemList(*Parent);  // the shared list holds the cost before the run
    testrows::InsertDoc(d, testrows::Doc{500, 21, Parent->FYStart.addDays(2)});
    testrows::InsertStockLine(d, 500, "W1", 4, nullptr, 80);
    AddInventory& w = open<AddInventory>("AddInventory");
    ASSERT_TRUE(Parent->CostTimer.enabled());
    Parent->CostTimer_Timer();
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
    ASSERT_TRUE(testsupport::enterCell(w.Grid, documents::kLineItemCode, QStringLiteral("W1")));
    EXPECT_EQ(text::Val(w.Grid.column(documents::kLineRate).text()), 20);
}

TEST_F(StockWindowsTest, TheLedgerVoucherSpellsTheAmountAfterTheCurrencyName)
{
    QString words;
    app::PageLayout layout;
    layout.show = [&words](const app::LayoutArgs&) {
        words = Parent->VoucherRst.Fields("WordsAmt").value().toString();
        return true;
    };
    app::RegisterLayout(QStringLiteral("Voucher2"), layout);
    const std::int32_t tranNo = storeDocument(StockDocKind::Add);
    AddInventory& w = open<AddInventory>("AddInventory");
    Parent->LedgerRef = tranNo;
    w.EditingRecord();
    w.PrintBill[1].click();
    forms::advanceTimers(1000);
    const QString stored =
        testrows::Scalar(session().database(), db::Sql("SELECT WordsAmt FROM Transactions WHERE TranNo = ?", {tranNo}))
            .toString();
    ASSERT_FALSE(Parent->CurrencyName.isEmpty());
    EXPECT_EQ(winText(words), winText(Parent->CurrencyName + QLatin1Char(' ') + stored));
    app::UnregisterLayout(QStringLiteral("Voucher2"));
}

TEST_F(StockWindowsTest, CancelReloadsTheDocumentOnScreen)
{
    const std::int32_t tranNo = storeDocument(StockDocKind::Add);
    AddInventory& w = open<AddInventory>("AddInventory");
    Parent->LedgerRef = tranNo;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    w.DocNo.setText(QStringLiteral("77"));
    Parent->LedgerRef = 0;  // another window named another document meanwhile
    w.CancelBttn.click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(winText(w.DocNo.text()), "1");
    EXPECT_EQ(w.shownTranNo(), tranNo);
}

TEST_F(StockWindowsTest, DeleteOnANewDocumentOnlyTellsTheUser)
{
    ReduceInventory& w = open<ReduceInventory>("ReduceInventory");
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(winText(msgBox().last().text), "Select a record to be deleted.");
}

class StockAsOperator : public testsupport::SessionTest {
protected:
    int sessionUser() const override { return 3; }
};
using StockWindowsDenied = StockWindowsFixture<StockAsOperator>;

TEST_F(StockWindowsDenied, NoToThePostedEditQuestionReloadsAndPrintsNothing)
{
    int printed = 0;
    countShows("AddInvAdjustment", &printed);
    session().denyRight(174);
    Parent->AutoPost = 0;
    const std::int32_t tranNo = storeDocument(StockDocKind::Add);  // posted
    AddInventory& w = open<AddInventory>("AddInventory");
    Parent->LedgerRef = tranNo;
    Parent->LOpen = true;
    w.EditingRecord();
    ASSERT_EQ(w.PostOpt.value(), forms::CheckBox::vbChecked);
    ASSERT_FALSE(w.PostBttn.isEnabled());

    w.Desc.setText(QStringLiteral("edited"));
    Parent->LedgerRef = 0;  // another window named another document meanwhile
    msgBox().answer(forms::vbNo);
    w.PrintBill[0].click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(winText(msgBox().last().title), "Save Confirmation");
    EXPECT_EQ(winText(w.Desc.text()), "");  // the stored document again
    EXPECT_EQ(w.shownTranNo(), tranNo);
    EXPECT_FALSE(w.Adding);
    EXPECT_NE(w.Grid.dataSource(), nullptr);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = ? AND Posted = 1", tranNo), 1);
    app::UnregisterLayout(QStringLiteral("AddInvAdjustment"));
}

TEST_F(StockWindowsDenied, NoToThePostedEditQuestionSavesTheStoredDocumentAsItWas)
{
    int printed = 0;
    countShows("InvTransfer", &printed);
    testrows::Insert(session().database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Two"});
    Parent->AutoPost = 0;
    const struct {
        StockDocKind kind;
        const char* window;
        int right;  // the post right denied
        bool print;
    } cases[] = {
        {StockDocKind::Add, "AddInventory", 174, false},
        {StockDocKind::Transfer, "InventoryTransfers", 172, false},
        {StockDocKind::Transfer, "InventoryTransfers", 172, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.print ? " print" : " save"));
        session().denyRight(c.right);
        printed = 0;
        const std::int32_t tranNo = storeDocument(c.kind);  // posted
        ASSERT_TRUE(Parent->OpenWindow(QString::fromLatin1(c.window)));
        StockDocumentWindow* w = c.kind == StockDocKind::Add
                                     ? static_cast<StockDocumentWindow*>(forms::loadedChild<AddInventory>())
                                     : forms::loadedChild<InventoryTransfers>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(winText(w->TotalLbl.caption()), "Totals ");
        Parent->LedgerRef = tranNo;
        Parent->LOpen = true;
        w->EditingRecord();
        ASSERT_FALSE(w->PostBttn.isEnabled());
        w->Desc.setText(QStringLiteral("edited"));
        msgBox().clear();
        msgBox().answer(forms::vbNo);
        (c.print ? w->PrintBill[0] : w->SaveBttn).click();
        ASSERT_GE(msgBox().count(), 1);
        EXPECT_EQ(winText(msgBox().at(0).title), "Save Confirmation");
        EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = ? AND Posted = 1 AND UserEdited = 3 "
                        "AND ([Desc] IS NULL OR [Desc] = '')",
                        tranNo),
                  1);
        EXPECT_TRUE(w->Adding) << winText(msgBox().texts().join(QLatin1Char('|')));  // a new document follows
        EXPECT_EQ(printed, c.print ? 1 : 0);
        forms::unloadChildWindows();
        ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo})));
    }
    app::UnregisterLayout(QStringLiteral("InvTransfer"));
}

TEST_F(StockWindowsDenied, PreviousAndNextAreRefusedUnderADeniedOpenRight)
{
    const auto check = [this](StockDocumentWindow& w, const char* window) {
        msgBox().clear();
        w.NextBttn.click();
        ASSERT_EQ(msgBox().count(), 1) << window;
        EXPECT_EQ(winText(msgBox().last().title), "Not Allowed") << window;  // not "Last Record"
        w.PrevBttn.click();
        EXPECT_EQ(msgBox().count(), 2) << window;
        EXPECT_TRUE(w.Adding) << window;
    };
    storeDocument(StockDocKind::Add);
    session().denyRight(144);
    check(open<AddInventory>("AddInventory"), "AddInventory");
    storeDocument(StockDocKind::Transfer);
    session().denyRight(128);
    check(open<InventoryTransfers>("InventoryTransfers"), "InventoryTransfers");
}

// ---- The production windows' navigation ----------------------------------------------------------

TEST_F(StockWindowsTest, NavigationOfTheProductionWindows)
{
    for (const ProductionWindowCase& c : kProductionWindows) {
        SCOPED_TRACE(c.type);
        // With no document, Previous, Next and Retrieve Last Saved do nothing.
        documents::DocumentFormShell* w = openType(c.type);
        ASSERT_NE(w, nullptr);
        msgBox().clear();
        for (forms::CommandButton* b : {&w->PrevBttn, &w->NextBttn, &w->RetBttn})
            b->click();
        EXPECT_TRUE(msgBox().empty()) << winText(msgBox().texts().join(QLatin1Char('|')));
        EXPECT_TRUE(w->Adding);
        forms::unloadChildWindows();

        // Two documents; a bill of another company is listed all the same.
        const int company = c.type == documents::kBillOfMaterialType ? Parent->CompanyID + 1 : Parent->CompanyID;
        for (int tranNo : {701, 702})
            testrows::InsertDoc(session().database(),
                                testrows::Doc{tranNo, c.type, Parent->FYStart.addDays(2), 0, company, Parent->FYID});
        w = openType(c.type);
        ASSERT_NE(w, nullptr);
        w->NextBttn.click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(winText(msgBox().last().text), documents::kLastRecordText);
        EXPECT_EQ(winText(msgBox().last().title), "Last Record");
        w->PrevBttn.click();  // a new document's Previous: the highest serial
        EXPECT_FALSE(w->Adding);
        EXPECT_EQ(w->shownTranNo(), 702);
        w->PrevBttn.click();
        EXPECT_EQ(w->shownTranNo(), 701);
        w->PrevBttn.click();  // on the first: reloaded
        EXPECT_EQ(w->shownTranNo(), 701);
        w->NextBttn.click();
        w->NextBttn.click();  // on the last: reloaded
        EXPECT_EQ(w->shownTranNo(), 702);
        EXPECT_EQ(msgBox().count(), 1);
        forms::unloadChildWindows();
        ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranType = ?", {c.type})));
    }
}

// ---- The material issue and production notes -----------------------------------------------------

TEST_F(StockWindowsTest, TheNotesOpenWithTheirReferenceAndAccounts)
{
    MaterialIssues& issue = open<MaterialIssues>("MaterialIssues");
    EXPECT_EQ(winText(issue.Label2.caption()), "MATERIAL ISSUE NOTES");
    EXPECT_EQ(winText(issue.D1Lbl.caption()), "Requisition No.");
    EXPECT_EQ(issue.DocNo.maxLength(), 8);
    EXPECT_EQ(winText(issue.TInc.text()), "0.00");
    EXPECT_EQ(issue.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);
    ProductionNotes& notes = open<ProductionNotes>("ProductionNotes");
    EXPECT_EQ(winText(notes.Label2.caption()), "PRODUCTION NOTES");
    EXPECT_EQ(winText(notes.D1Lbl.caption()), "Reference No.");
    EXPECT_EQ(winText(notes.DebitLbl.caption()), "Debit Account ");
    EXPECT_NE(notes.findChild<QWidget*>(QStringLiteral("AccCodeList")), nullptr);
}

TEST_F(StockWindowsTest, TheNotesPlaceTheirControlsAndTabThroughThemAsDesigned)
{
    showMain();
    for (const int type : {documents::kMaterialIssueType, documents::kProductionNoteType}) {
        SCOPED_TRACE(type);
        auto* w = qobject_cast<StockDocumentWindow*>(openType(type));
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
        const QStringList order{"DocNo", "TrDate", "D1", "LocationList", "JobList", "EmpList", "CodeFrom", "AccFrom",
                                "CodeTo", "AccTo", "Grid", "Desc"};
        EXPECT_TRUE(testsupport::tabWalksInOrder(w->DocNo, order));
        testsupport::expectTitleAndToolbarAtTheTop(*w, w->Label2,
                                                   {&w->CI, &w->AddBttn, &w->SaveBttn, &w->CancelBttn, &w->DelBttn,
                                                    &w->PostBttn, &w->EditBttn, &w->RetBttn, &w->PrintBill[0],
                                                    &w->PrintBill[1]},
                                                   w->DocNo);
        // Previous and Next beside the serial, the Cancel box at the upper right, the remarks
        // under the grid.
        const QRect serial = placeIn(w->DocNo, *w);
        const QRect previous = placeIn(w->PrevBttn, *w);
        const QRect next = placeIn(w->NextBttn, *w);
        EXPECT_LT(previous.right(), serial.left());
        EXPECT_GT(next.left(), serial.right());
        EXPECT_NEAR(previous.center().y(), serial.center().y(), 2);
        EXPECT_NEAR(next.center().y(), serial.center().y(), 2);
        const QRect grid = placeIn(w->Grid, *w);
        const QRect cancel = placeIn(w->CancelOption, *w);
        EXPECT_LT(cancel.bottom(), placeIn(w->CodeFrom, *w).top());
        EXPECT_LT(w->width() - cancel.right(), forms::px(300));
        EXPECT_GT(placeIn(w->Desc, *w).top(), grid.bottom());
        forms::unloadChildWindows();
    }
}

// The serial box takes digits only, and Tab and Shift+Tab still leave it: "1", Tab, "7" leaves
// the serial "1".
TEST_F(StockWindowsTest, TabAndShiftTabLeaveTheNotesSerialTypingNothing)
{
    showMain();
    for (const int type : {documents::kMaterialIssueType, documents::kProductionNoteType}) {
        for (const bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << type << (back ? " Shift+Tab" : " Tab"));
            auto* w = qobject_cast<StockDocumentWindow*>(openType(type));
            ASSERT_NE(w, nullptr);
            focus(w->DocNo);
            w->DocNo.selectAll();
            testsupport::type(QStringLiteral("1"));
            if (back)
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            else
                key(Qt::Key_Tab);
            EXPECT_NE(testsupport::focused(), &w->DocNo);
            if (!back)
                EXPECT_EQ(testsupport::focused(), &w->TrDate);
            testsupport::type(QStringLiteral("7"));
            EXPECT_EQ(winText(w->DocNo.text()), "1");
            forms::unloadChildWindows();
        }
    }
}

TEST_F(StockWindowsTest, TheAccountPickersOfferExpenseAccountsAndNameAnyAccount)
{
    app::LoadAccountList(*Parent);
    showMain();
    MaterialIssues& w = forms::showChild<MaterialIssues>();
    focus(w.CodeFrom);
    EXPECT_EQ(w.PickTarget, -1);
    type(QStringLiteral("5000"));
    ASSERT_TRUE(w.AccCodeList.isVisible());
    const long long offered = testrows::Scalar(session().database(),
                                               db::Sql("SELECT Count(*) FROM AccLevel3 WHERE Level1ID = 500 AND "
                                                       "(AccCode & '  ' & AccName) like ?",
                                                       {QStringLiteral("%5000%")}))
                                  .toLongLong();
    ASSERT_GT(offered, 0);
    EXPECT_EQ(w.AccCodeList.listCount(), offered);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(winText(w.CodeFrom.text()), "50001001");
    EXPECT_EQ(winText(w.AccFrom.text()), "Opening Inventory");

    // A bank's full code stays, named; letters are emptied on leaving.
    focus(w.CodeTo);
    EXPECT_EQ(w.PickTarget, 0);
    type(QStringLiteral("10001001"));
    key(Qt::Key_Tab);
    EXPECT_EQ(winText(w.CodeTo.text()), "10001001");
    EXPECT_EQ(winText(w.AccTo.text()), "Cash in Hand");
    focus(w.CodeTo);
    key(Qt::Key_Escape);
    type(QStringLiteral("abc"));
    key(Qt::Key_Tab);
    EXPECT_EQ(winText(w.CodeTo.text()), "");
    EXPECT_EQ(winText(w.AccTo.text()), "");
    // A typed apostrophe is matched as itself; "1,000" names no account.
    focus(w.CodeTo);
    type(QStringLiteral("o'"));
    EXPECT_EQ(w.AccCodeList.listCount(), 0);
    key(Qt::Key_Escape);
    type(QStringLiteral("1,000"));
    EXPECT_EQ(winText(w.AccTo.text()), "");
    key(Qt::Key_Tab);
    EXPECT_EQ(winText(w.CodeTo.text()), "");
    forms::advanceTimers(400);
    EXPECT_FALSE(w.AccCodeList.isVisible());
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(StockWindowsTest, CtrlPPrintsTheNoteAndANewNoteFollowsEachPrint)
{
    app::LoadAccountList(*Parent);
    testsupport::StandInLayout note("MaterialIssueNote");
    testsupport::StandInLayout voucher("Voucher2");
    showMain();
    MaterialIssues& w = forms::showChild<MaterialIssues>();
    chooseAccounts(w);
    EXPECT_EQ(winText(w.AccFrom.text()), "Cost of Goods Manufactured");
    focus(w.Desc);
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(note.shown, 1);
    EXPECT_EQ(voucher.shown, 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(winText(w.DocNo.text()), "2");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 98 AND TranNo > ?", 0), 1);

    chooseAccounts(w);
    w.PrintBill[1].click();
    forms::advanceTimers(1000);
    EXPECT_EQ(voucher.shown, 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(winText(w.DocNo.text()), "3");
}

TEST_F(StockWindowsTest, TheVoucherOfAZeroNoteHasNoLinesAndACancelledOneSaysSo)
{
    int lines = -1;
    QString status;
    app::PageLayout layout;
    layout.show = [&](const app::LayoutArgs&) {
        lines = Parent->VoucherRst.Chapter(QStringLiteral("ChildCmd")).RecordCount();
        status = Parent->VoucherRst.Fields("CStatus").value().toString();
        return true;
    };
    app::RegisterLayout(QStringLiteral("Voucher2"), layout);
    const struct {
        const char* total;
        bool cancelled;
        int lines;
        const char* status;
    } cases[] = {{"0.00", false, 0, ""}, {"0.00", true, 0, "CANCELLED"}};
    for (const auto& c : cases) {
        const std::int32_t tranNo = storeNote(StockDocKind::ProductionNote, c.total);
        ProductionNotes& w = open<ProductionNotes>("ProductionNotes");
        app::LoadAccountList(*Parent);
        Parent->LedgerRef = tranNo;
        w.EditingRecord();
        chooseAccounts(w);
        w.CancelOption.setValue(c.cancelled ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
        w.PrintBill[1].click();
        forms::advanceTimers(1000);
        EXPECT_EQ(lines, c.lines) << c.total;
        EXPECT_EQ(winText(status), c.status) << c.total;
        forms::unloadChildWindows();
    }
    app::UnregisterLayout(QStringLiteral("Voucher2"));
}

TEST_F(StockWindowsDenied, ThePostedEditQuestionOfTheProductionNote)
{
    app::LoadAccountList(*Parent);
    session().denyRight(173);
    const struct {
        int autoPost;
        int answer;  // 0: no question expected
        bool savedUnposted;
        bool edited;
    } cases[] = {{0, forms::vbYes, true, true}, {0, forms::vbNo, false, false}, {1, 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Parent->AutoPost = c.autoPost;
        const std::int32_t tranNo = storeNote(StockDocKind::ProductionNote);  // posted
        ProductionNotes& w = open<ProductionNotes>("ProductionNotes");
        Parent->LedgerRef = tranNo;
        w.EditingRecord();
        ASSERT_FALSE(w.PostBttn.isEnabled());
        w.Desc.setText(QStringLiteral("edited"));
        msgBox().clear();
        if (c.answer)
            msgBox().answer(c.answer);
        w.SaveBttn.click();
        if (c.answer) {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(winText(msgBox().last().title), "Save Confirmation");
        } else {
            EXPECT_TRUE(msgBox().empty()) << winText(msgBox().texts().join(QLatin1Char('|')));
        }
        EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = ? AND Posted = 0", tranNo),
                  c.savedUnposted ? 1 : 0);
        EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranNo = ? AND [Desc] = 'edited'", tranNo),
                  c.edited ? 1 : 0);
        if (!c.edited) {
            EXPECT_EQ(winText(w.Desc.text()), "");  // the stored note again, nothing saved
            EXPECT_FALSE(w.Adding);
        }
        forms::unloadChildWindows();
    }
}

TEST_F(StockWindowsDenied, ADeniedOpenRightStopsNavigationButNotNewDocuments)
{
    app::LoadAccountList(*Parent);
    for (const ProductionWindowCase& c : kProductionWindows) {
        if (c.openRight == 0 || c.type == documents::kProductionType)
            continue;
        SCOPED_TRACE(c.type);
        storeNote(c.type == documents::kMaterialIssueType ? StockDocKind::MaterialIssue : StockDocKind::ProductionNote);
        session().denyRight(c.openRight);
        auto* w = static_cast<StockDocumentWindow*>(openType(c.type));
        ASSERT_NE(w, nullptr);
        msgBox().clear();
        w->PrevBttn.click();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(winText(msgBox().last().title), "Not Allowed");
        EXPECT_TRUE(w->Adding);
        chooseAccounts(*w);
        w->SaveBttn.click();
        EXPECT_EQ(msgBox().count(), 1);
        EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = ?", c.type), 2);
        forms::unloadChildWindows();
        session().denyRight(c.openRight, false);
    }
}

} // namespace

// The Product Serials panel of the stock grids: the Description button of a line with an item
// (blanks count) opens it 320 twips below the row's top at the column's left edge, with the
// focus in its box; leaving the box closes it, and the text typed stays with its line through
// the save. In the production window the products' grid opens its own panel.
TEST_F(StockWindowsTest, TheProductSerialsPanelOpensUnderALineWithAnItem)
{
    using documents::kLineItemCode;
    using documents::kLineItemName;
    showMain();
    const auto& d = session().database();
    testrows::InsertItem(d, "W1", 2);
    app::LoadItemList(*Parent);
    AddInventory& w = open<AddInventory>("AddInventory");
    db::Recordset& rs = w.SubTran.recordset();
    const int codeField = rs.FieldIndex(QStringLiteral("ItemCode"));
    struct Case {
        db::Value code;
        int column;
        bool opens;
    };
    const Case cases[] = {
        {db::Value(), kLineItemName, false},
        {QStringLiteral("  "), kLineItemName, true},
        {QStringLiteral("W1"), kLineItemCode, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(rs.TryMoveTo(1).ok());
        ASSERT_TRUE(rs.TrySetValueAt(1, codeField, c.code).ok());
        emit w.Grid.ButtonClick(c.column);
        EXPECT_EQ(!w.SerialTxt.isHidden(), c.opens) << c.code.toString().toStdString() << c.column;
        if (c.opens) {  // a second click closes it and gives the focus back to the grid
            emit w.Grid.ButtonClick(kLineItemName);
            EXPECT_TRUE(w.SerialTxt.isHidden());
            EXPECT_EQ(testsupport::focused(), &w.Grid);
        }
    }
    ASSERT_TRUE(rs.TrySetValueAt(1, codeField, db::Value()).ok());

    ASSERT_TRUE(rs.TryMoveTo(0).ok());
    ASSERT_TRUE(testsupport::enterCell(w.Grid, kLineItemCode, QStringLiteral("W1")));
    emit w.Grid.ButtonClick(kLineItemName);
    ASSERT_FALSE(w.SerialTxt.isHidden());
    const QPoint gridAt = w.Grid.mapTo(w.SerialTxt.parentWidget(), QPoint(0, 0));
    EXPECT_EQ(w.SerialTxt.y(), gridAt.y() + forms::px(w.Grid.rowTop(w.Grid.row()) + 320));
    EXPECT_EQ(w.SerialTxt.x(), gridAt.x() + forms::px(w.Grid.column(kLineItemName).left()));
    EXPECT_EQ(testsupport::focused(), &w.SerialBox);
    type(QStringLiteral("SN-1 SN-2"));
    focus(w.Grid);
    EXPECT_TRUE(w.SerialTxt.isHidden());
    EXPECT_EQ(winText(rs.ValueAt(0, rs.FieldIndex(QStringLiteral("ProductSerials"))).toString()), "SN-1 SN-2");
    msgBox().clear();
    w.SaveBttn.click();
    EXPECT_EQ(winText(testrows::Scalar(d, db::Sql("SELECT ProductSerials FROM StockFlow WHERE ItemCode = 'W1'"))
                          .toString()),
              "SN-1 SN-2")
        << winText(msgBox().texts().join(QLatin1Char('|')));

    Production& p = open<Production>("Production");
    ASSERT_TRUE(p.SubTranOut.recordset().TryMoveTo(0).ok());
    ASSERT_TRUE(testsupport::enterCell(p.GridOut, kLineItemCode, QStringLiteral("W1")));
    emit p.GridOut.ButtonClick(kLineItemName);
    EXPECT_FALSE(p.SerialTxt2.isHidden());
    EXPECT_TRUE(p.SerialTxt.isHidden());
    EXPECT_EQ(p.SerialTxt2.objectName(), "SerialTxt2");
    const QPoint outAt = p.GridOut.mapTo(p.SerialTxt2.parentWidget(), QPoint(0, 0));
    EXPECT_EQ(p.SerialTxt2.y(), outAt.y() + forms::px(p.GridOut.rowTop(p.GridOut.row()) + 320));
    EXPECT_EQ(testsupport::focused(), &p.SerialBox2);
}
