// A user prints from a document window and sees the real page: the purchase requisition's and
// the material issue note's Print saves the document and shows its layout with the location
// named as its list shows it and the saved lines numbered from 1 across the grid's blank rows;
// then the rows are released and a new document follows.
#include "printing/PrintingLayouts.h"

#include "purchases/PurchaseRequisitions.h"
#include "purchases/PurchaseWindow.h"
#include "stock/StockWindows.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "documents/StockLineGrid.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

using testsupport::PrintedText;

namespace {

class DocumentWindowPrintsTest : public testsupport::ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        printing::registerPrintingLayouts();
        purchases::registerPurchaseWindows();
        stock::registerStockWindows();
        const QStringList fields = {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Status"};
        testrows::Insert(session().database(), "StockLevel3", fields, {"B1", "Bolt", "Pcs", 12.5, false});
        testrows::Insert(session().database(), "StockLevel3", fields, {"N1", "Nut", "Box", 25.25, false});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChildWindowTest::TearDown();
    }
    // Types an item and its quantity into a row of the grid.
    template <class W>
    static void enterLine(W& w, int row, const char* item, const char* quantity)
    {
        ASSERT_TRUE(testsupport::enterCellAtOrCancel(w.Grid, row, documents::kLineItemCode, QString::fromLatin1(item)));
        ASSERT_TRUE(testsupport::enterCellAtOrCancel(w.Grid, row, documents::kLineQuantity, QString::fromLatin1(quantity)));
    }
    // The page the print button shows, and the layouts shown.
    static report::Page printed(QAbstractButton& print, QStringList* shown)
    {
        forms::ModalScript modal;
        report::Page page;
        modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
        print.click();
        *shown = modal.shown();
        return page;
    }
};

TEST_F(DocumentWindowPrintsTest, ARequisitionPrintsWithItsLocationAndNumberedLines)
{
    Parent->AdjMod_Click(10);
    auto* w = forms::loadedChild<purchases::PurchaseRequisitions>();
    ASSERT_NE(w, nullptr);
    const QString location = w->LocationList.text();
    ASSERT_FALSE(location.isEmpty());
    w->D1Dt.setText(QStringLiteral("end of May"));
    enterLine(*w, 0, "B1", "4");
    enterLine(*w, 2, "N1", "4");
    QStringList shown;
    const report::Page page = printed(w->PrintBill, &shown);
    ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    EXPECT_EQ(shown, QStringList{"PurchaseRequisition"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text1")), (QStringList{"1", "2"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("Text18")), (QStringList{"Bolt", "Nut"}));
    EXPECT_EQ(PrintedText(page, "LocTxt"), location.toStdString());
    EXPECT_EQ(PrintedText(page, "D1"), "end of May");
    EXPECT_EQ(PrintedText(page, "PrintByLbl"), Parent->UName.toStdString());
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w->Adding);
}

TEST_F(DocumentWindowPrintsTest, AMaterialIssueNotePrintsItsLinesNumberedAcrossBlankRows)
{
    app::LoadAccountList(*Parent);
    Parent->CurrencySymbol = QStringLiteral("Rs.");
    auto& w = forms::showChild<stock::MaterialIssues>();
    w.CodeFrom.setText(QStringLiteral("50001008"));
    w.CodeTo.setText(QStringLiteral("50001002"));
    w.D1.setText(QStringLiteral("REQ-9"));
    const QString location = w.LocationList.text();
    enterLine(w, 0, "B1", "2");
    enterLine(w, 2, "N1", "1");
    enterLine(w, 4, "B1", "3");
    const QString words = w.AmtWords.text();
    QStringList shown;
    const report::Page page = printed(w.PrintBill[0], &shown);
    ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    EXPECT_EQ(shown, QStringList{"MaterialIssueNote"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text1")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("Text18")), (QStringList{"Bolt", "Nut", "Bolt"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("Text29")), (QStringList{"2.00", "1.00", "3.00"}));
    EXPECT_EQ(PrintedText(page, "LocTxt"), location.toStdString());
    EXPECT_EQ(PrintedText(page, "D1"), "REQ-9");
    EXPECT_EQ(PrintedText(page, "TLbl"), "Total  Rs.");
    EXPECT_EQ(PrintedText(page, "Function1"), "87.75");
    EXPECT_EQ(PrintedText(page, "WrdsLbl"), words.toStdString());
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w.Adding);
}

} // namespace
