#include "app/SearchItem.h"

#include "app/ItemSearch.h"
#include "app/Navigation.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"

namespace app {

SearchItem::SearchItem(QWidget* parent)
    : forms::ModalWindow(parent), InvRst(QStringLiteral("InvRst"), db::adLockReadOnly)
{
    setObjectName(QStringLiteral("SearchItem"));
    setWindowTitle(QStringLiteral(" "));
    setClientSizeTwips(13800, 6600);
    using forms::Align;
    using forms::ColumnDef;
    const QString amount = QStringLiteral("#,##0.00;(#,##0.00)");
    ItemGrid.setColumns({
        ColumnDef("ItemCode", "   Item Code", 1395, "", Align::Left),
        ColumnDef("ItemName", "Item Name", 2700, "", Align::Left),
        ColumnDef("CatName", "Category Name", 1500, "", Align::Left),
        ColumnDef("SubCatName", "Sub Category Name", 1650, "", Align::Left),
        ColumnDef("BrandName", "Brand Name", 1350, "", Align::Left),
        ColumnDef("Rack", "     Rack No.", 1050, "", Align::Center),
        ColumnDef("SellingPrice", "  Selling Price", 1275, amount, Align::Right),
        ColumnDef("SumOfBal", "      Balance", 1200, amount, Align::Right),
        ColumnDef("Unit", "  Unit", 705, "", Align::Center),
    });
    ItemGrid.setAllowUpdate(false);
    forms::place(*this, forms::vbox({forms::stretch(NAMED(ItemGrid))}, forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(InvRst)});
}

SearchItem::~SearchItem()
{
    ItemGrid.setDataSource(nullptr);
}

void SearchItem::Form_Load()
{
    // The text of the welcome window's box, read once, as typed.
    const Navigation* welcome = forms::loadedChild<Navigation>();
    const QString text = welcome ? welcome->SearchBox.text() : QString();
    InvRst.setRecordSource(ItemSearchSql(text, ::Parent->FYID, ::Parent->CompanyID));
    (void)InvRst.tryRefresh();
    ItemGrid.setDataSource(InvRst);
}

void SearchItem::Form_Unload(bool& /*cancel*/)
{
    ItemGrid.setDataSource(nullptr);
    InvRst.close();
}

} // namespace app
