#pragma once
// The catalogue browser `ChartofInventory` ("Chart of Inventory"): every stock item whose sub
// category, category and brand exist, with those names, narrowed as the user types and sorted
// by a click on a column heading; a double-click shows the item in the stock catalogue editor
// and closes the browser. Services are never listed. It reads only.
//
// The editor's Find button opens it modally for the editor loaded (OpenCatalogueBrowser). The
// search narrows the loaded rows without a new query: the text may stand anywhere in the item
// code, item name, category name, sub category name or brand name, '%' and '_' act as the
// database's wildcards and letter case is ignored. A search that matches nothing empties the
// grid until Refresh; emptying the box reloads every item in code order.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <QPointer>

namespace masters {

class ModifyInventory;

class ChartofInventory : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit ChartofInventory(ModifyInventory* editor = nullptr, QWidget* parent = nullptr);

    // The items listed (read-only), in item code order.
    forms::DataControl Level3;
    forms::Label TitleLbl{QStringLiteral("Chart of Inventory")};
    forms::Label SearchLbl{QStringLiteral("Search Item")};
    forms::TextBox SearchBox;
    forms::CommandButton RefBttn{QStringLiteral("Refresh")};
    forms::DataGrid InvGrid;
    forms::TextBox InvCode;  // hidden: ItemCode of the grid's current row

    // Handlers, connected by their names.
public slots:
    void SearchBox_KeyUp(int& keyCode, int shift);
    void InvGrid_HeadClick(int colIndex);
    void InvGrid_DblClick();
    void RefBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QPointer<ModifyInventory> editor_;
};

// Shows the browser modally for the item editor given (none: the double-click moves nothing).
void OpenCatalogueBrowser(ModifyInventory* editor);

} // namespace masters
