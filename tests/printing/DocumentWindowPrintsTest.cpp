// A user prints from a document window and sees the real page: the purchase requisition's
// Print saves it and shows its layout with the location named as its list shows it, the
// "Required by Date" as typed and the saved lines numbered 1, 2 across the grid's blank rows;
// then the rows are released and a new requisition follows.
#include "printing/PrintingLayouts.h"

#include "purchases/PurchaseRequisitions.h"
#include "purchases/PurchaseWindow.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "documents/StockLineGrid.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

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
        const QStringList fields = {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Status"};
        testrows::Insert(session().database(), "StockLevel3", fields, {"B1", "Bolt", "Pcs", 12.5, false});
        testrows::Insert(session().database(), "StockLevel3", fields, {"N1", "Nut", "Box", 25.25, false});
        app::LoadItemList(*Parent);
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
    for (const auto& [row, item] : {std::pair{0, "B1"}, std::pair{2, "N1"}}) {
        ASSERT_TRUE(testsupport::enterCellAtOrCancel(w->Grid, row, documents::kLineItemCode, QString::fromLatin1(item)));
        ASSERT_TRUE(testsupport::enterCellAtOrCancel(w->Grid, row, documents::kLineQuantity, QStringLiteral("4")));
    }
    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    w->PrintBill.click();
    ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    EXPECT_EQ(modal.shown(), QStringList{"PurchaseRequisition"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text1")), (QStringList{"1", "2"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("Text18")), (QStringList{"Bolt", "Nut"}));
    EXPECT_EQ(PrintedText(page, "LocTxt"), location.toStdString());
    EXPECT_EQ(PrintedText(page, "D1"), "end of May");
    EXPECT_EQ(PrintedText(page, "PrintByLbl"), Parent->UName.toStdString());
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w->Adding);
}

} // namespace
