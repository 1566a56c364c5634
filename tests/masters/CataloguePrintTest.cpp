// The print buttons of the catalogue editors, through their layouts' previews.
#include "masters/InvLocations.h"
#include "masters/ModifyInventory.h"
#include "masters/ModifyServices.h"

#include "CatalogueFixture.h"

#include "app/Parent.h"
#include "printing/PrintingLayouts.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"

namespace {

// What the preview of a print showed: its title and the texts of a control on its first page.
struct Shown {
    QString title;
    int pages = 0;
    QStringList texts;
};

template <class W>
class CataloguePrintTest : public cataloguetest::WindowTest<W> {
protected:
    void SetUp() override
    {
        cataloguetest::WindowTest<W>::SetUp();
        printing::registerPrintingLayouts();
        Parent->CurrencySymbol = QStringLiteral("Rs.");
        this->insert("Brands", {"BrandID", "BrandName"}, {2, "Acme"});
        this->category("01", "Pens");
        this->subCategory("0101", "01");
        this->item("01010001", "0101", "01", "Blue Pen", false, 2);
        this->service("S0001", "Repair");
        this->open();
    }
    Shown print(int index, const char* control)
    {
        Shown shown;
        forms::ModalScript modal;
        modal.next<report::Preview>([&](report::Preview& p) {
            shown.title = p.windowTitle();
            shown.pages = p.pageCount();
            shown.texts = p.page().textsOf(QString::fromLatin1(control));
        });
        this->w->PrintBttn_Click(index);
        return shown;
    }
};

using InventoryPrintTest = CataloguePrintTest<masters::ModifyInventory>;
using ServicesPrintTest = CataloguePrintTest<masters::ModifyServices>;
using BrandsPrintTest = CataloguePrintTest<masters::InvBrands>;

TEST_F(InventoryPrintTest, TheChartAndTheLabelsOfTheItemShown)
{
    const Shown chart = print(0, "itemname");
    EXPECT_EQ(chart.title, QStringLiteral("Chart of Inventory Items"));
    EXPECT_EQ(chart.texts, QStringList{"Blue Pen"});
    ASSERT_EQ(w->InvTxt[0].text(), QStringLiteral("01010001"));
    const Shown sheet = print(7, "Text95");
    EXPECT_EQ(sheet.title, QStringLiteral("Bar Codes"));
    EXPECT_EQ(sheet.pages, 1);
    EXPECT_EQ(sheet.texts, QStringList{"Blue Pen"});
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(ServicesPrintTest, TheRateListOfEveryServiceSubCategory)
{
    const Shown rates = print(3, "itemname");
    EXPECT_EQ(rates.title, QStringLiteral("Services Rate List"));
    EXPECT_EQ(rates.texts, QStringList{"Repair"});
}

TEST_F(BrandsPrintTest, ThePriceListOfTheBrandShown)
{
    ASSERT_EQ(w->LID.text(), QStringLiteral("2"));
    const Shown prices = print(1, "itemname");
    EXPECT_EQ(prices.title, QStringLiteral("Price List"));
    EXPECT_EQ(prices.texts, QStringList{"Blue Pen"});
}

} // namespace
