// A user prints from the line document windows and sees the real pages: the sale order with
// the window's customer and reference, the quotation on letterhead paper (and the setting whose
// layout is not there told so), the challan whatever its setting, and the add adjustment with
// its location's name; each time the page's rows are released and a new document follows.
#include "printing/PrintingLayouts.h"

#include "sales/DeliveryChallans.h"
#include "sales/SaleOrders.h"
#include "sales/SalesWindow.h"
#include "stock/StockWindows.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "documents/StockLineGrid.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using documents::kLineItemCode;
using documents::kLineQuantity;
using testsupport::enterCell;

std::string shownText(const report::Page& page, const char* control)
{
    const report::PageItem* it = page.text(QString::fromLatin1(control));
    return it ? it->text.toStdString() : std::string();
}

constexpr int kPrintCustomer = 12001005;

class LineDocumentWindowPrintsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        printing::registerPrintingLayouts();
        sales::registerSalesWindows();
        stock::registerStockWindows();
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        testrows::Insert(d, "StockLevel3",
                         {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "ValuationCost2",
                          "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status", "CatID", "SubCatID"},
                         {"12010001", "Claw Hammer", "Pcs", 250.0, 180.0, 180.0, true, 17.0, true, 0.0, false, "12",
                          "1201"});
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditLimit"},
                         {kPrintCustomer, "Gamma Stores", 120, 12001, 0, 0.0});
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
        Parent->BizName = QStringLiteral("Telquist Traders");
        Parent->UName = QStringLiteral("ali");
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    template <class W>
    W& open(const char* name)
    {
        EXPECT_TRUE(Parent->OpenWindow(QString::fromLatin1(name)));
        W* w = forms::loadedChild<W>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Two hammers on the first line of the grid.
    static void hammers(forms::DataControl& lines, forms::DataGrid& grid)
    {
        ASSERT_TRUE(lines.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(grid, kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(grid, kLineQuantity, QStringLiteral("2")));
    }
    // Clicks the button and returns the page of the preview it shows ("" when none is shown).
    QString printFrom(QAbstractButton& button, report::Page* page)
    {
        forms::ModalScript modal;
        modal.next<report::Preview>([page](report::Preview& p) { *page = p.page(); });
        msgBox().clear();
        button.click();
        return modal.shown().value(0);
    }
};

TEST_F(LineDocumentWindowPrintsTest, TheSaleOrdersPrintShowsTheSavedOrder)
{
    auto& w = open<sales::SaleOrders>("SaleOrders");
    const QString serial = w.DocNo.text();
    w.PartyCodeTxt.setText(QString::number(kPrintCustomer));
    w.D1.setText(QStringLiteral("PO-12"));
    w.D1Dt.setText(QStringLiteral("03-20-2024"));
    hammers(w.SubTran, w.Grid);
    report::Page page;
    EXPECT_EQ(printFrom(w.PrintBill, &page).toStdString(), "SaleOrder")
        << msgBox().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shownText(page, "DocNo"), serial.toStdString());
    EXPECT_EQ(shownText(page, "PartyName"), "Gamma Stores");
    EXPECT_EQ(shownText(page, "D1Txt"), "PO-12");
    EXPECT_EQ(shownText(page, "D1DtTxt"), "03-20-2024");  // as typed
    EXPECT_EQ(page.textsOf("Text18"), QStringList{"Claw Hammer"});
    EXPECT_EQ(shownText(page, "Function3"), "500.00");
    EXPECT_EQ(shownText(page, "CoName"), "Telquist Traders");
    EXPECT_EQ(shownText(page, "PrintByLbl"), "Prepared By: ali");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(w.DocNo.text().toInt(), serial.toInt() + 1);
}

// The quotation prints on letterhead paper for 12, and for 1 in its layout with tax columns;
// the quotation is saved each time.
TEST_F(LineDocumentWindowPrintsTest, TheQuotationsPrintFollowsItsSetting)
{
    auto& w = open<sales::Quotations>("Quotations");
    for (const int setting : {12, 1}) {
        SCOPED_TRACE(setting);
        Parent->QuoteType = static_cast<std::uint8_t>(setting);
        Parent->QuoteTM = 1440;
        w.PartyCodeTxt.setText(QString::number(kPrintCustomer));
        w.Subject.setText(QStringLiteral("Hammers for the new shop"));
        hammers(w.SubTran, w.Grid);
        report::Page page;
        const QString shown = printFrom(w.PrintBill[0], &page);
        if (setting == 12) {
            EXPECT_EQ(shown.toStdString(), "Quotation");
            EXPECT_EQ(shownText(page, "SubjLbl"), "Hammers for the new shop");
            EXPECT_TRUE(page.itemsOf("CoName").empty());
            EXPECT_EQ(shownText(page, "Function1"), "500.00");
        } else {
            EXPECT_EQ(shown.toStdString(), "Quotation0");
            EXPECT_EQ(msgBox().count(), 0);
            EXPECT_EQ(shownText(page, "SubjLbl"), "Hammers for the new shop");
        }
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
        EXPECT_TRUE(w.Adding);
    }
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91"))
                  .toLongLong(),
              2);
}

TEST_F(LineDocumentWindowPrintsTest, TheChallanPrintsWhateverItsSetting)
{
    Parent->DCType = 7;
    auto& w = open<sales::DeliveryChallans>("DeliveryChallans");
    w.PartyCodeTxt.setText(QString::number(kPrintCustomer));
    w.D1.setText(QStringLiteral("PO-12"));
    w.Vehicle.setText(QStringLiteral("LHR-1"));
    hammers(w.SubTran, w.Grid);
    report::Page page;
    EXPECT_EQ(printFrom(w.PrintBill, &page).toStdString(), "DeliveryChallan");
    EXPECT_EQ(shownText(page, "VehLbl"), "LHR-1");
    EXPECT_EQ(page.textsOf("Text29"), QStringList{"2.00"});
    // Neither the company block nor the letterhead: the lines stay empty.
    EXPECT_EQ(shownText(page, "CoName"), "");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}

TEST_F(LineDocumentWindowPrintsTest, TheAddAdjustmentsPrintNamesItsLocation)
{
    auto& w = open<stock::AddInventory>("AddInventory");
    ASSERT_FALSE(w.LocationList.text().isEmpty());
    const std::string location = w.LocationList.text().toStdString();
    w.Desc.setText(QStringLiteral("Found on the shelf"));
    hammers(w.SubTran, w.Grid);
    report::Page page;
    EXPECT_EQ(printFrom(w.PrintBill[0], &page).toStdString(), "AddInvAdjustment");
    EXPECT_EQ(shownText(page, "LocTxt"), location);
    EXPECT_EQ(shownText(page, "RemLbl"), "Found on the shelf");
    EXPECT_EQ(page.textsOf("Text29"), QStringList{"2.00"});
    EXPECT_EQ(shownText(page, "PrintByLbl"), "ali");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w.Adding);
}

} // namespace
