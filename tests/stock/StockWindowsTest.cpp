// The three store windows in a logged-in session: what each opens with, a transfer reloaded
// with its out lines only, Delete taking the lines with the header, the prints and the ledger
// voucher, Cancel and "No" to the posted-edit question reloading the document on screen, and
// Previous and Next refused under a denied open right before anything else is said.
#include "stock/StockWindows.h"

#include "app/WindowRegistry.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace stock;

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
    long long count(const char* sql, std::int32_t tranNo)
    {
        return testrows::Scalar(this->session().database(), db::Sql(QString::fromLatin1(sql), {tranNo})).toLongLong();
    }
};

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
    app::PageLayout layout;
    layout.show = [&printed](const app::LayoutArgs&) {
        ++printed;
        return true;
    };
    app::RegisterLayout(QStringLiteral("AddInvAdjustment"), layout);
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

} // namespace
