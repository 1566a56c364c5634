// The below re-order list and its print, and the product serial search with its drill-down.
#include "reports/stock/InvBelowReorder.h"
#include "reports/stock/ProductSerial.h"

#include "ReportsFixture.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/WindowDriving.h"

namespace {

using reportstest::ReportsTest;
using testsupport::waitForRun;

class BelowReorderTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C2", "Empty"});
        testrows::InsertItem(database(), "A-1", 1, true, "C1", 5);
        testrows::InsertItem(database(), "A-2", 1, true, "C1", 0);
        testrows::InsertDoc(database(), {.tranNo = 900, .type = 31, .date = Parent->FYStart});
        testrows::InsertStockLine(database(), 900, "A-1", 4, 0, 4);
        testrows::InsertStockLine(database(), 900, "A-2", 0, 1, 4);
    }
    // The item codes of the preview of the print, and its category names.
    QStringList printed(reports::InvBelowReorder& w)
    {
        forms::ModalScript modal;
        QStringList texts;
        modal.next<report::Preview>([&](report::Preview& p) {
            for (const char* control : {"catname", "itemcode"})
                texts << p.page().textsOf(QString::fromLatin1(control));
        });
        w.PrintBttn_Click();
        waitForRun(w);
        return texts;
    }
};

TEST_F(BelowReorderTest, ListsAndPrintsTheModeOnScreen)
{
    reports::InvBelowReorder w;
    w.load();
    waitForRun(w);
    EXPECT_EQ(w.InvRst.RecordCount(), 2);
    EXPECT_EQ(w.DetailGrid.column(4).caption(), QStringLiteral("Balance in Hand"));
    // Both categories print their headings, the empty one without rows.
    EXPECT_EQ(printed(w), (QStringList{"Goods", "Empty", "A-1", "A-2"}));
    EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
    w.NonZeroBttn_Click();
    waitForRun(w);
    EXPECT_EQ(w.InvRst.RecordCount(), 1);
    EXPECT_FALSE(w.ShowAll);
    EXPECT_EQ(printed(w), (QStringList{"Goods", "Empty", "A-1"}));
    EXPECT_TRUE(app::IsWindowRegistered(QStringLiteral("InvBelowReorder")));
    w.unload();
}

// Records each hand-over a registered type receives, as its window would get it.
class ProductSerialTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const int type : {31, 32})
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened.append({type, tranNo});
                return true;
            });
        const QDate today = QDate::currentDate();
        const struct {
            int tranNo, type;
            QDate date;
            bool posted, cancelled;
            const char* serials;
        } lines[] = {
            {901, 31, today.addDays(-5), true, false, "A120, B7"},
            {902, 32, today.addDays(-2), false, true, "C12"},
            {903, 91, today, true, false, "12-Q"},
            {904, 31, today, true, false, "B8"},
        };
        for (const auto& l : lines) {
            testrows::InsertDoc(database(), {.tranNo = l.tranNo, .type = l.type, .date = l.date, .posted = l.posted,
                                             .cancelled = l.cancelled});
            testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockOut", "ProductSerials"},
                             {l.tranNo, "A-1", 1, l.serials});
        }
    }
    void TearDown() override
    {
        for (const int type : {31, 32})
            app::UnregisterDocumentOpener(type);
        ReportsTest::TearDown();
    }
    void search(reports::ProductSerial& w, const QString& text)
    {
        w.SerialTxt.setText(text);
        w.TrackBttn_Click();
        waitForRun(w);
    }

    QList<QPair<int, std::int32_t>> opened;
};

TEST_F(ProductSerialTest, FindsCountsAndOpensTheRowsDocuments)
{
    reports::ProductSerial w;
    w.load();
    search(w, QStringLiteral("12"));
    EXPECT_EQ(w.TranLbl[5].caption(), QStringLiteral("3 Records Found."));
    EXPECT_EQ(w.TranLbl[6].caption(), QStringLiteral("No of days Passed 5"));
    ASSERT_TRUE(w.SerialRst.TryMoveTo(1));
    EXPECT_EQ(w.TranLbl[6].caption(), QStringLiteral("No of days Passed 2"));
    w.DetailGrid_DblClick();  // the cancelled, unposted type-32 row
    ASSERT_TRUE(w.SerialRst.TryMoveTo(2));
    w.DetailGrid_DblClick();  // a quotation: nothing
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{32, 902}}));
    EXPECT_TRUE(msgBox().empty());
    // Nothing found: the count says so, the days stay.
    search(w, QStringLiteral("none"));
    EXPECT_EQ(w.TranLbl[5].caption(), QStringLiteral("0 Records Found."));
    EXPECT_EQ(w.TranLbl[6].caption(), QStringLiteral("No of days Passed 0"));
    w.unload();
}

class ProductSerialOperatorTest : public ProductSerialTest {
protected:
    int sessionUser() const override { return 2; }
};

TEST_F(ProductSerialOperatorTest, ARefusedRightLeavesTheHandOverAlone)
{
    session().denyRight(96);
    reports::ProductSerial w;
    w.load();
    search(w, QStringLiteral("12"));
    Parent->LedgerRef = 0;
    Parent->LOpen = false;
    w.DetailGrid_DblClick();  // the sales tax invoice
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
    EXPECT_EQ(Parent->LedgerRef, 0);
    EXPECT_FALSE(Parent->LOpen);
    ASSERT_TRUE(w.SerialRst.TryMoveTo(1));
    w.DetailGrid_DblClick();
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{32, 902}}));
    w.unload();
}

} // namespace
