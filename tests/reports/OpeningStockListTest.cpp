// The printed opening stock of a location (`InvOB`): categories in code order with their lines
// in item-code order, a category without lines at the location left out, lines of quantity 0
// printed and summed, the captions, and the rows closed when the layout closes.
#include "ReportsFixture.h"

#include "reports/layouts/OpeningStockList.h"

#include "platform/report/Layout.h"
#include "platform/report/Preview.h"

namespace {

class OpeningStockListTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        tranNo_ = static_cast<std::int32_t>(
            testrows::Scalar(database(), db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 "
                                                 "AND CompanyID = 1"))
                .toLongLong());
        for (auto [cat, name] : {std::pair{"C1", "Goods"}, std::pair{"C2", "Tools"}, std::pair{"C3", "Spares"}})
            testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {cat, name});
        for (auto [code, cat] : {std::pair{"B-1", "C2"}, std::pair{"A-2", "C1"}, std::pair{"A-1", "C1"},
                                 std::pair{"S-1", "C3"}})
            testrows::Insert(database(), "StockLevel3", {"ItemCode", "ItemName", "CatID"},
                             {code, QStringLiteral("Item %1").arg(QLatin1String(code)), cat});
        line("B-1", 2, 10, 1);
        line("A-2", 0, 0, 1);
        line("A-1", 3, 15.5, 1);
        line("S-1", 1, 7, 2);  // Spares only at another location
    }
    void line(const char* item, double quantity, double value, int location)
    {
        testrows::Insert(database(), "StockFlow",
                         {"TranNo", "ItemCode", "ItemName", "StockIn", "Unit", "Rate", "ItemValue", "LocationID"},
                         {tranNo_, item, QStringLiteral("Item %1").arg(QLatin1String(item)), quantity, "Pcs",
                          quantity ? value / quantity : 0.0, value, location});
    }
    std::int32_t tranNo_ = 0;
};

TEST_F(OpeningStockListTest, PrintsTheLocationsCategoriesAndLinesInCodeOrder)
{
    const app::LayoutArgs args{.keys = {1, tranNo_, QStringLiteral("Main Store")}};
    db::Recordset rows;
    ASSERT_TRUE(rows.TryOpen(reports::InvOB::Query(args), Parent->KrovconnShape, db::adOpenStatic,
                             db::adLockReadOnly));
    const report::Layout rpt = reports::InvOB::Open(args, rows);
    const std::vector<report::Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 1u);
    QStringList printed;
    for (const report::PageItem* t : pages[0].texts())
        if (t->section == QLatin1String("Section6") || t->section == QLatin1String("Section1")
            || t->section == QLatin1String("Section7") || t->section == QLatin1String("Section5"))
            if (t->control == QLatin1String("CatName") || t->control == QLatin1String("FICode")
                || t->control == QLatin1String("FQty") || t->control == QLatin1String("CatQty")
                || t->control == QLatin1String("CatValue") || t->control == QLatin1String("SumAllValues"))
                printed << t->text;
    EXPECT_EQ(printed, (QStringList{"Goods", "A-1", "3.00", "A-2", "0.00", "3.00", "15.50", "Tools", "B-1", "2.00",
                                    "2.00", "10.00", "25.50"}));
    const report::PageItem* loc = pages[0].text(QStringLiteral("LocLbl"));
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->text.toStdString(), "Inventory Location: Main Store");
    const report::PageItem* total = pages[0].text(QStringLiteral("TtlLbl"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, QStringLiteral("Total Value of Opening Inventory  ") + Parent->CurrencySymbol);
}

TEST_F(OpeningStockListTest, ShowClosesTheRowsItWasGiven)
{
    db::Recordset rows;
    const app::LayoutArgs args{.keys = {1, tranNo_, QStringLiteral("Main Store")},
                               .rows = &rows};
    ASSERT_TRUE(rows.TryOpen(reports::InvOB::Query(args), Parent->KrovconnShape, db::adOpenStatic,
                             db::adLockReadOnly));
    forms::ModalScript modal;
    QString caption;
    modal.next<report::Preview>([&](report::Preview& p) { caption = p.windowTitle(); });
    EXPECT_TRUE(app::ShowLayout(QStringLiteral("InvOB"), args));
    EXPECT_EQ(caption.toStdString(), "Inventory Opening Balances");
    EXPECT_FALSE(rows.IsOpen());
}

} // namespace
