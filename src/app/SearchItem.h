#pragma once
// The item search window `SearchItem`: the items whose code, name, category, sub category or
// brand holds the text of the welcome window's search box (ItemSearch.h), with their price,
// rack, balance and unit in the current company and year. Shown modally by the welcome window
// when Enter is pressed in a box that is not empty; it has no buttons and writes nothing.
//
// The query runs on the worker (forms::WorkerRun) with the window's busy bar showing; its rows
// reach the grid on the window thread. A search started while another is pending drops the
// earlier one: only the latest text's rows are shown.

#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"

#include <QString>

namespace app {

class SearchItem : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit SearchItem(QWidget* parent = nullptr);
    ~SearchItem() override;

    forms::DataGrid ItemGrid;
    forms::DataControl InvRst;

    // Lists the items matching `text` once the query on the worker returns.
    void search(const QString& text);
    bool searching() const { return search_.pending(); }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    forms::WorkerRun search_;
};

} // namespace app
