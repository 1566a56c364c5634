// The printed catalogue lists and the bar-code labels, laid out from the test database.
#include "printing/CatalogueLists.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "printing/PrintingLayouts.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

namespace {

// The narrow (N) and wide (W) elements of the Code 39 characters used here, bar first.
const char* code39(QChar c)
{
    switch (c.unicode()) {
    case '*': return "NWNNWNWNN";
    case '0': return "NNNWWNWNN";
    case '1': return "WNNWNNNNW";
    default: return "";
    }
}

class CatalogueListsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        printing::registerPrintingLayouts();
        Parent->CurrencySymbol = QStringLiteral("Rs.");
        auto db = session().database();
        testrows::Insert(db, "Brands", {"BrandID", "BrandName"}, {2, "Acme"});
        testrows::Insert(db, "StockLevel1", {"CatID", "CatName"}, {"01", "Pens"});
        testrows::Insert(db, "StockLevel1", {"CatID", "CatName"}, {"02", "Paper"});
        testrows::Insert(db, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"0101", "Ball Pens", "01"});
        testrows::Insert(db, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"0102", "Ink Pens", "01"});
        const struct {
            const char *code, *name, *sub, *cat;
            double price;
            bool inactive;
            int brand;
        } items[] = {
            {"01010001", "Blue Pen", "0101", "01", 25, false, 2},
            {"01010002", "Old Pen", "0101", "01", 12.5, true, 2},
            {"01020001", "Ink Pen", "0102", "01", 40, false, 2},
            {"S0001", "Repair", "Service01", "Service", 100, false, 1},
            {"S0002", "Old Repair", "Service01", "Service", 90, true, 1},
        };
        for (const auto& i : items)
            testrows::Insert(db, "StockLevel3",
                             {"ItemCode", "ItemName", "SubCatID", "CatID", "SellingPrice", "Status", "BrandID"},
                             {i.code, i.name, i.sub, i.cat, i.price, i.inactive, i.brand});
    }
    // The pages of a layout for its keys, as its preview shows them.
    std::vector<report::Page> pages(const char* layout, db::Params keys = {})
    {
        const app::LayoutArgs args{.keys = std::move(keys)};
        db::Recordset rows;
        const db::Status s = rows.TryOpen(printing::CatalogueListQuery(QString::fromLatin1(layout), args),
                                          Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(s) << s.message().toStdString();
        return printing::OpenCatalogueList(QString::fromLatin1(layout), rows).pages();
    }
    QStringList texts(const char* layout, const char* control, db::Params keys = {})
    {
        QStringList out;
        for (const report::Page& p : pages(layout, std::move(keys)))
            out << p.textsOf(QString::fromLatin1(control));
        return out;
    }
};

TEST_F(CatalogueListsTest, TheChartListsInactiveItemsTheRateAndBrandListsDoNot)
{
    EXPECT_EQ(texts("StockList1", "itemname"), (QStringList{"Blue Pen", "Old Pen", "Ink Pen"}));
    EXPECT_EQ(texts("StockList1", "catname"), (QStringList{"Pens", "Paper"}));
    EXPECT_EQ(texts("StockList3", "itemname", {2}), (QStringList{"Blue Pen", "Ink Pen"}));
    EXPECT_EQ(texts("StockList4", "itemname"), QStringList{"Repair"});
    EXPECT_EQ(texts("StockList2", "CurrLbl", {"01", "0102"}), QStringList{"Rs."});
    EXPECT_EQ(texts("StockList2", "Sellingprice", {"01", "0102"}), QStringList{"40.00"});
}

TEST_F(CatalogueListsTest, StockList1CountsEachCategorysItemsUnderIt)
{
    EXPECT_EQ(texts("StockList1", "ItemCount"), (QStringList{"3", "0"}));
    EXPECT_EQ(texts("StockList1", "ItemCount", {"01", "0101"}), QStringList{"2"});
    // A code with a wildcard lists every category it matches.
    EXPECT_EQ(texts("StockList1", "catname", {"0%"}), (QStringList{"Pens", "Paper"}));
}

TEST_F(CatalogueListsTest, CodesThatNameNothingPrintAnEmptyLayout)
{
    for (const char* layout : {"StockList1", "StockList3", "BarCodesPrint"}) {
        SCOPED_TRACE(layout);
        const db::Params nothing = std::string_view(layout) == "StockList1" ? db::Params{"99"} : db::Params{db::Value()};
        const std::vector<report::Page> printed = pages(layout, nothing);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_TRUE(printed[0].textsOf(QStringLiteral("itemname")).isEmpty());
        EXPECT_TRUE(printed[0].textsOf(QStringLiteral("Text35")).isEmpty());
    }
}

TEST_F(CatalogueListsTest, ALabelCarriesTheBarsOfTheFramedCodeAndThreeLinesOfText)
{
    const std::vector<report::Page> printed = pages("BarCodesPrint", {"01010001"});
    ASSERT_EQ(printed.size(), 1u);
    const report::Page& page = printed[0];
    EXPECT_EQ(page.textsOf(QStringLiteral("Text33")), QStringList{"01010001"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text35")), QStringList{"Blue Pen"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text36")), QStringList{"Rs. 25"});
    EXPECT_TRUE(page.textsOf(QStringLiteral("Text34")).isEmpty());
    // The bars, read back as narrow and wide elements with the gaps between characters.
    const std::vector<const report::PageItem*> bars = page.itemsOf(QStringLiteral("Text34"));
    ASSERT_FALSE(bars.empty());
    int narrow = INT_MAX;
    for (const report::PageItem* b : bars)
        narrow = std::min(narrow, b->rect.width());
    QString elements;
    for (size_t i = 0; i < bars.size(); ++i) {
        elements += bars[i]->rect.width() > narrow ? u'W' : u'N';
        if (i + 1 < bars.size())
            elements += bars[i + 1]->rect.left() - bars[i]->rect.right() - 1 > narrow ? u'W' : u'N';
    }
    QString expected;
    for (const QChar c : QStringLiteral("*01010001*"))
        expected += QString::fromLatin1(code39(c)) + u'N';
    expected.chop(1);
    EXPECT_EQ(elements, expected);
    EXPECT_EQ(texts("BarCodesPrint", "Text36", {"01010002"}), QStringList{"Rs. 12.5"});
}

TEST_F(CatalogueListsTest, TheA4SheetHoldsTwentyFourCopiesOnOnePage)
{
    const std::vector<report::Page> printed = pages("BarCodesPrint2", {"01010001"});
    ASSERT_EQ(printed.size(), 1u);
    QList<int> lefts, tops;
    for (int copy = 0; copy < 24; ++copy) {
        const report::PageItem* code = printed[0].text(QStringLiteral("Text%1").arg(4 * copy + 2));
        ASSERT_NE(code, nullptr) << copy;
        EXPECT_EQ(code->text, QStringLiteral("01010001"));
        if (!lefts.contains(code->rect.left() - 300))
            lefts << code->rect.left() - 300;
        if (!tops.contains(code->rect.top() - 800 - 420))
            tops << code->rect.top() - 800 - 420;
    }
    EXPECT_EQ(lefts, (QList<int>{0, 3888, 7776}));
    EXPECT_EQ(tops, (QList<int>{0, 2016, 4032, 6048, 8064, 10080, 12096, 14112}));
}

TEST_F(CatalogueListsTest, ASheetTallerThanItsPageStillEnds)
{
    db::Recordset rows;
    ASSERT_TRUE(rows.TryOpen(printing::CatalogueListQuery(QStringLiteral("BarCodesPrint2"), {.keys = {"0101%"}}),
                             Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly));
    report::Layout rpt = printing::OpenCatalogueList(QStringLiteral("BarCodesPrint2"), rows);
    rpt.setTopMargin(2000);
    EXPECT_GE(rpt.pageCount(), 2);
    EXPECT_LE(rpt.pageCount(), 4);
}

TEST_F(CatalogueListsTest, TheEditorsPrintButtonsReachEveryLayout)
{
    for (const char* layout : {"StockList1", "StockList2", "StockList3", "StockList4", "BarCodesPrint", "BarCodesPrint2"}) {
        SCOPED_TRACE(layout);
        forms::ModalScript modal;
        QString caption;
        modal.next<report::Preview>([&](report::Preview& p) { caption = p.windowTitle(); });
        EXPECT_TRUE(app::ShowLayout(QString::fromLatin1(layout)));
        EXPECT_FALSE(caption.isEmpty());
    }
    EXPECT_TRUE(msgBox().empty());
}

} // namespace
