#pragma once
// The item search window `SearchItem`: the items whose code, name, category, sub category or
// brand holds the text of the welcome window's search box (ItemSearch.h), with their price,
// rack, balance and unit in the current company and year. Shown modally by the welcome window
// when Enter is pressed in a box that is not empty; it has no buttons and writes nothing.

#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <QString>

namespace app {

class SearchItem : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit SearchItem(QWidget* parent = nullptr);
    ~SearchItem() override;

    forms::DataGrid ItemGrid;
    forms::DataControl InvRst;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace app
