// The bill of material's layout through its hand-over: the bill loaded in its window and its
// component lines in Parent->VoucherRst, printed and released.
#include "printing/PrintingLayouts.h"
#include "printing/StockNotes.h"

#include "stock/BillofMaterial.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using testsupport::LogoFile;
using testsupport::PrintedText;

namespace {

constexpr int kBOMTranNo = 95001;

class BOMTest : public testsupport::ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        printing::registerPrintingLayouts();
        const auto& d = session().database();
        const QStringList item = {"ItemCode", "ItemName", "Unit", "CatID", "Status"};
        testrows::Insert(d, "StockLevel3", item, {"01010001", "Steel Chair", "Pcs", "01", false});
        testrows::Insert(d, "StockLevel3", item, {"01010002", "Steel Pipe", "Ft", "01", false});
        testrows::Insert(d, "StockLevel3", item, {"01010003", "Bolt", "Pcs", "01", false});
        app::LoadItemList(*Parent);
        Parent->CurrencySymbol = QStringLiteral("Rs.");
        Parent->BizName = QStringLiteral("Telquist Traders");
        Parent->BizAdd = QStringLiteral("1 Mall Road");
        Parent->BizTel = QStringLiteral("Tel: 111");
        Parent->BizEMail = QStringLiteral("E-Mail: a@b.c");
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChildWindowTest::TearDown();
    }
    // A stored bill of 10 chairs: 100 ft of pipe at 60 and 400 bolts at 10, with its costs.
    void storeBill(double labour, double overhead)
    {
        const auto& d = session().database();
        testrows::Insert(d, "Transactions",
                         {"TranNo", "DocNo", "TranType", "TranDate", "Text1", "Text2", "Text3", "AdditionalTax",
                          "Tax1", "Tax2", "Desc", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
                         {kBOMTranNo, 4, 95, QDate(2024, 3, 5), "01010001", "Steel Chair", "Pcs", 10, labour,
                          overhead, "Welded frame", 1, 1, false, true, true});
        const QStringList line = {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate", "GrossAmt"};
        testrows::Insert(d, "StockFlow", line, {kBOMTranNo, 1, "01010002", "Steel Pipe", 100.0, "Ft", 60.0, 6000.0});
        testrows::Insert(d, "StockFlow", line, {kBOMTranNo, 2, "01010003", "Bolt", 400.0, "Pcs", 10.0, 4000.0});
    }
    // The bill shown in its window, its lines handed over, the layout shown: its first page.
    report::Page printBill(QStringList* shown)
    {
        auto& w = forms::showChild<stock::BillofMaterial>();
        Parent->LedgerRef = kBOMTranNo;
        Parent->LOpen = true;
        w.EditingRecord();
        EXPECT_EQ(w.shownTranNo(), kBOMTranNo);
        Parent->DocType = 95;
        (void)Parent->VoucherRst.TryOpen(db::Sql("Select * from stockflow where tranno = ? order by serial", {kBOMTranNo}),
                                         Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
        forms::ModalScript modal;
        report::Page page;
        modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
        EXPECT_TRUE(app::ShowLayout(QStringLiteral("BOM")));
        *shown = modal.shown();
        return page;
    }
};

} // namespace

TEST_F(BOMTest, TheBillPrintsItsComponentsMaterialsTotalAndCostsAndReleasesItsLines)
{
    storeBill(500, 250);
    // An unreadable logo counts as none.
    for (const LogoFile logo : {LogoFile::Missing, LogoFile::NotAPicture}) {
        SCOPED_TRACE(static_cast<int>(logo));
        ASSERT_TRUE(testsupport::PutLogoFile(session().folder(), 1, logo));
        QStringList shown;
        const report::Page p = printBill(&shown);
        EXPECT_EQ(shown, QStringList{"BOM"});
        EXPECT_EQ(PrintedText(p, "VLabel"), "BILL OF MATERIAL");
        EXPECT_EQ(PrintedText(p, "DocNo"), "4");
        EXPECT_EQ(PrintedText(p, "PrName"), "Steel Chair");
        EXPECT_EQ(PrintedText(p, "PrQty"), "10 Pcs");
        EXPECT_EQ(p.textsOf(QStringLiteral("Text18")), (QStringList{"Steel Pipe", "Bolt"}));
        EXPECT_EQ(p.textsOf(QStringLiteral("Text29")), (QStringList{"100.00", "400.00"}));
        EXPECT_EQ(p.textsOf(QStringLiteral("Text31")), (QStringList{"6,000.00", "4,000.00"}));
        EXPECT_EQ(PrintedText(p, "TLbl"), "Total  Rs.");
        EXPECT_EQ(PrintedText(p, "Function1"), "10,000.00");
        EXPECT_EQ(PrintedText(p, "LCost"), "500.00");
        EXPECT_EQ(PrintedText(p, "FOH"), "250.00");
        EXPECT_EQ(PrintedText(p, "TCost"), "10,750.00");
        EXPECT_EQ(PrintedText(p, "RemLbl"), "Welded frame");
        EXPECT_FALSE(PrintedText(p, "WrdsLbl").empty());
        EXPECT_EQ(PrintedText(p, "Label10"), "Prepared By");
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), Parent->UName.toStdString());
        EXPECT_FALSE(p.containsText(QStringLiteral("CANCELLED")));
        // No logo: the company lines centred across the header's rules.
        testsupport::ExpectCompanyLines(p, 1000, 10080, report::Align::Center);
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    }
}

TEST_F(BOMTest, ALabourCostOfFifteenHundredPrintsWithThousandsAndTheLogoKeepsTheLinesBesideIt)
{
    storeBill(1500, 0);
    ASSERT_TRUE(testsupport::PutLogoFile(session().folder(), 1, LogoFile::Picture));
    QStringList shown;
    const report::Page p = printBill(&shown);
    EXPECT_EQ(PrintedText(p, "LCost"), "1,500.00");
    EXPECT_EQ(PrintedText(p, "TCost"), "11,500.00");
    EXPECT_TRUE(testsupport::LogoDrawn(p));
    testsupport::ExpectCompanyLines(p, 1000 + 2592, 7485, report::Align::Right);
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}
