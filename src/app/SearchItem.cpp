#include "app/SearchItem.h"

#include "app/ItemSearch.h"
#include "app/Navigation.h"
#include "app/Parent.h"

#include "documents/TextColumns.h"

#include "platform/forms/FormLayout.h"

namespace app {

SearchItem::SearchItem(QWidget* parent)
    : forms::ModalWindow(parent), InvRst(QStringLiteral("InvRst"), db::adLockReadOnly), search_(this)
{
    setObjectName(QStringLiteral("SearchItem"));
    setWindowTitle(QStringLiteral(" "));
    setClientSizeTwips(13800, 6600);
    using forms::Align;
    using forms::ColumnDef;
    const QString amount = QStringLiteral("#,##0.00;(#,##0.00)");
    ItemGrid.setColumns({
        // The widest item code whole, the item's name giving it the room.
        ColumnDef("ItemCode", "   Item Code", documents::kItemCodeWidth, "", Align::Left),
        ColumnDef("ItemName", "Item Name", 4095 - documents::kItemCodeWidth, "", Align::Left),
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
    search(text);
}

void SearchItem::search(const QString& text)
{
    search_.drop();
    const db::Sql sql = ItemSearchSql(text, ::Parent->FYID, ::Parent->CompanyID);
    InvRst.setRecordSource(sql);
    (void)search_.start<db::Recordset>(
        [sql](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s = rows.TryOpen(sql, task.connection());
            rows.Detach();
            return s;
        },
        [this](db::Recordset& rows) {
            ItemGrid.setDataSource(nullptr);
            InvRst.close();
            InvRst.recordset() = std::move(rows);
            ItemGrid.setDataSource(InvRst);
        });
}

void SearchItem::Form_Unload(bool& /*cancel*/)
{
    search_.drop();
    ItemGrid.setDataSource(nullptr);
    InvRst.close();
}

} // namespace app
