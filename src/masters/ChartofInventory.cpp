#include "masters/ChartofInventory.h"

#include "masters/ModifyInventory.h"
#include "masters/PartyForms.h"

#include "documents/TextColumns.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace masters {

namespace {

// Every stock item whose sub category, category and brand exist; the category shown is its
// sub category's.
const char* const kBrowserItems =
    "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel1.CatID, StockLevel1.CatName, "
    "StockLevel2.SubCatID, StockLevel2.SubCatName, Brands.BrandName\n"
    "FROM ((StockLevel1 INNER JOIN StockLevel2 ON StockLevel1.CatID = StockLevel2.CatID) INNER JOIN StockLevel3 ON "
    "StockLevel2.SubCatID = StockLevel3.SubCatID) INNER JOIN Brands ON StockLevel3.BrandID = Brands.BrandID\n"
    "WHERE (((StockLevel3.CatID) Not Like 'Service'))\n"
    "ORDER BY StockLevel3.ItemCode";

// The columns searched, each against the typed text anywhere in it.
const char* const kBrowserSearch =
    "itemcode alike ? or itemname alike ? or catname alike ? or subcatname alike ? or brandname alike ?";

} // namespace

ChartofInventory::ChartofInventory(ModifyInventory* editor, QWidget* parent)
    : ModalWindow(parent), Level3(QStringLiteral("Level3"), db::adLockReadOnly, db::Sql(kBrowserItems)),
      editor_(editor)
{
    setObjectName(QStringLiteral("ChartofInventory"));
    setWindowTitle(QStringLiteral("Chart of Inventory"));
    setClientSizeTwips(13200, 7800);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    SearchBox.setMaxLength(250);
    detail::LayOutFinder(*this, NAMED(TitleLbl), NAMED(SearchLbl), NAMED(SearchBox), NAMED(RefBttn), NAMED(InvGrid));
    forms::nameHidden(*this, {NAMED(InvCode)});

    // Each code whole, the name beside it giving it the room, so that the grid still fits.
    using documents::kCategoryCodeWidth;
    using documents::kItemCodeWidth;
    using documents::kSubCategoryCodeWidth;
    InvGrid.setColumns({{"ItemCode", "       Item Code", kItemCodeWidth},
                        {"ItemName", "Item Name", 4500 - kItemCodeWidth},
                        {"CatID", "CatID", kCategoryCodeWidth},
                        {"CatName", "Category Name", 3000 - kCategoryCodeWidth},
                        {"SubCatID", "SubCatID", kSubCategoryCodeWidth},
                        {"SubCatName", "Sub Category Name", 3100 - kSubCategoryCodeWidth},
                        {"BrandName", "Brand Name", 1600}});
    InvGrid.setAllowUpdate(false);
    InvGrid.setDataSource(Level3);
    InvCode.setDataSource(Level3);
    InvCode.setDataField(QStringLiteral("ItemCode"));

    forms::ConnectHandlers(this);
}

void ChartofInventory::Form_Load()
{
    (void)Level3.tryRefresh();
}

void ChartofInventory::SearchBox_KeyUp(int& /*keyCode*/, int /*shift*/)
{
    detail::SearchLoadedRows(Level3, SearchBox, QString::fromLatin1(kBrowserSearch));
}

void ChartofInventory::InvGrid_HeadClick(int colIndex)
{
    static const char* const orders[] = {"itemcode asc", "itemname asc", nullptr, "catname asc, itemcode asc"};
    if (colIndex < 0 || colIndex >= static_cast<int>(std::size(orders)) || !orders[colIndex])
        return;
    (void)Level3.recordset().TrySort(QString::fromLatin1(orders[colIndex]));
}

void ChartofInventory::RefBttn_Click()
{
    detail::ReloadSearchedRows(Level3, SearchBox);
}

void ChartofInventory::InvGrid_DblClick()
{
    db::Recordset& rs = Level3.recordset();
    if (InvCode.text().isEmpty() || !rs.HasCurrentRow())
        return;
    if (editor_)
        editor_->ShowItem(rs.Get(QStringLiteral("CatID")).toString(), rs.Get(QStringLiteral("SubCatID")).toString(),
                          rs.Get(QStringLiteral("ItemCode")).toString());
    unload();
}

void ChartofInventory::Form_Unload(bool& /*cancel*/)
{
    Level3.close();
}

void OpenCatalogueBrowser(ModifyInventory* editor)
{
    ChartofInventory browser(editor);
    forms::showModal(browser);
}

} // namespace masters
