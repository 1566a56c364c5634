// The purchase bill without sales tax `PurchaseBill` on its laid-out pages: the logo or the
// centred company lines, the texts and totals from the window, the captions with the currency
// symbol, the cancelled mark, and the print of PurchaseBillsSimple after its save.
#include "printing/PrintingLayouts.h"
#include "printing/PurchaseBill.h"

#include "purchases/PurchaseWindow.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "documents/StockLineGrid.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using printing::DocumentPrintHeader;
using printing::PrintSession;
using printing::WindowReading;

namespace {

constexpr int kBillTranNo = 122;
constexpr int kBillLeftMargin = 1000;

class PurchaseBillTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kBillTranNo, .type = 22, .date = QDate(2024, 3, 5)});
        int serial = 0;
        for (const char* item : {"Bolt", "Nut"})
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "Unit", "Rate", "GrossAmt",
                              "DiscAmt", "ItemValue"},
                             {kBillTranNo, ++serial, "A1", item, 2.0, "Pcs", 600000.0, 1200000.0, 100.0, 1199900.0});
    }

    static WindowReading billWindow(int cancel)
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "15"},          {"Terms", "30 days"},   {"PartyNameTxt", "Alpha Traders"},
                   {"PartyAddress", "Main Road"}, {"PartyTel", "555"}, {"D1", "INV-1"},
                   {"D1Dt", "1/2/24"},       {"D2", "PO-7"},         {"D2Dt", "2024.01.30"},
                   {"Discount", "0"},        {"GTotal", "2399800"},  {"Carriage", "-5"},
                   {"NetTotal", "1234567.5"}, {"Received", "1000"},  {"Balance", "1233567.5"},
                   {"AmtWords", "Rupees one million ... only."}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"CancelOption", cancel}};
        return w;
    }

    PrintSession billSession()
    {
        PrintSession s;
        s.CompanyID = 3;
        s.BizName = "Telquist Traders";
        s.BizAdd = "1 Mall Road";
        s.BizTel = "Tel: 111";
        s.BizEMail = "E-Mail: a@b.c";
        s.CurrencySymbol = "Rs.";
        s.UName = "ali";
        s.folder = session().folder();
        return s;
    }

    std::vector<report::Page> print(int cancel = 0)
    {
        report::Layout rpt{QString::fromLatin1(printing::PurchaseBill::kDesign)};
        db::Recordset rows;
        rows.Open(printing::PurchaseBillLines({.keys = {kBillTranNo}}), session().database());
        DocumentPrintHeader::Open(rpt, printing::PurchaseBillSimpleFrame(), billWindow(cancel), billSession(), &rows);
        return rpt.pages();
    }

    static std::string billText(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text.toStdString() : std::string();
    }
};

} // namespace

TEST_F(PurchaseBillTest, HeaderTotalsAndCaptionsFromTheWindowAndSession)
{
    for (const int cancel : {0, 1}) {
        SCOPED_TRACE(cancel);
        const std::vector<report::Page> pages = print(cancel);
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(billText(p, "VLabel"), "PURCHASE INVOICE");
        EXPECT_EQ(billText(p, "CLbl"), cancel ? "CANCELLED" : "");
        EXPECT_EQ(billText(p, "DocNo"), "15");
        EXPECT_EQ(billText(p, "TranDate"), "05-03-2024");
        EXPECT_EQ(billText(p, "D1DtTxt"), "1/2/24");
        EXPECT_EQ(billText(p, "D2Txt"), "PO-7");
        EXPECT_EQ(billText(p, "D2DtTxt"), "2024.01.30");
        EXPECT_EQ(billText(p, "Nature"), "30 days");
        EXPECT_EQ(billText(p, "T3"), " (5.00)");
        EXPECT_EQ(billText(p, "T4"), "1,234,567.50");
        EXPECT_EQ(billText(p, "T6"), "1,233,567.50");
        EXPECT_EQ(billText(p, "TLbl"), "Totals  Rs.");
        EXPECT_EQ(billText(p, "TLbl5"), "Amount Paid  Rs.");
        EXPECT_EQ(billText(p, "TLbl6"), "Balance  Rs.");
        EXPECT_EQ(billText(p, "CoTel"), "Tel: 111");
        EXPECT_EQ(billText(p, "PrintByLbl"), "Prepared By: ali");
        EXPECT_EQ(p.textsOf("Text1"), (QStringList{"1", "2"}));
        EXPECT_EQ(p.textsOf("Text31"), (QStringList{"1,200,000.00", "1,200,000.00"}));
        EXPECT_EQ(billText(p, "Function1"), "2,400,000.00");
        EXPECT_EQ(billText(p, "Function3"), "2,399,800.00");
    }
}

TEST_F(PurchaseBillTest, TheLogoOfCompanyThreeElseCentredLinesAlsoForAnUnreadableFile)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    enum class Logo { Picture, Missing, NotAPicture };
    for (const Logo kind : {Logo::Picture, Logo::Missing, Logo::NotAPicture}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const QString path = session().folder() + "/mylogo3.jpg";
        QFile::remove(path);
        if (kind == Logo::Picture) {
            ASSERT_TRUE(logo.save(path, "JPG"));
        }
        if (kind == Logo::NotAPicture) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        const std::vector<report::Page> pages = print();
        const bool drawn = !pages[0].itemsOf("Logo").empty() && !pages[0].itemsOf("Logo")[0]->image.isNull();
        EXPECT_EQ(drawn, kind == Logo::Picture);
        for (const char* line : {"CoName", "CoEMail"}) {
            const report::PageItem* it = pages[0].text(QString::fromLatin1(line));
            ASSERT_NE(it, nullptr);
            if (kind == Logo::Picture) {
                EXPECT_EQ(it->rect.left(), kBillLeftMargin + 2592);
                EXPECT_EQ(it->align, report::Align::Right);
            } else {
                EXPECT_EQ(it->rect.left(), kBillLeftMargin);
                EXPECT_EQ(it->rect.width(), 10080);
                EXPECT_EQ(it->align, report::Align::Center);
            }
        }
    }
}

// A user saves a bill with blank grid rows between its items and prints it: the lines come in
// the grid's order numbered 1, 2, 3, and a new bill follows the preview.
TEST_F(PurchaseBillTest, ThePrintOfPurchaseBillsSimpleNumbersTheSavedLines)
{
    purchases::registerPurchaseWindows();
    printing::registerPrintingLayouts();
    const auto& d = session().database();
    constexpr long long vendor = 21001007;
    testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditTerms"},
                     {vendor, "Delta Supplies", 210, 21001, 0, "30 days"});
    testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
    testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Bolts", "C1"});
    for (const char* item : {"W1", "W2", "W3"})
        testrows::Insert(d, "StockLevel3",
                         {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit", "PurchasePrice", "Status"},
                         {item, QStringLiteral("Wheel %1").arg(QLatin1String(item)), "C1", "C1-01", "Pcs", 25, false});
    app::LoadAccountList(*Parent);
    app::LoadItemList(*Parent);
    Parent->PurchMod_Click(35);
    auto* w = forms::loadedChild<purchases::PurchaseBillsSimple>();
    ASSERT_NE(w, nullptr);
    w->PartyCodeTxt.setText(QString::number(vendor));
    w->D1.setText("V-56");
    const std::pair<int, const char*> lines[] = {{0, "W1"}, {2, "W2"}, {5, "W3"}};
    for (const auto& [row, item] : lines) {
        ASSERT_TRUE(w->SubTran.recordset().TryMoveTo(row).ok());
        for (const auto& [col, text] :
             {std::pair{documents::kLineItemCode, item}, std::pair{documents::kLineQuantity, "4"}}) {
            w->Grid.setCol(col);
            ASSERT_TRUE(w->Grid.beginEdit());
            w->Grid.editor()->setText(QString::fromLatin1(text));
            ASSERT_TRUE(w->Grid.commitEdit());
        }
    }

    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    w->PrintBill[0].click();
    EXPECT_EQ(modal.shown(), QStringList{"PurchaseBill"});
    EXPECT_EQ(page.textsOf("Text1"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(page.textsOf("Text18"), (QStringList{"Wheel W1", "Wheel W2", "Wheel W3"}));
    EXPECT_EQ(billText(page, "PartyName"), "Delta Supplies");
    EXPECT_EQ(billText(page, "Function3"), "300.00");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w->Adding);
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
