#pragma once
// The list of items at or below their re-order level `InvBelowReorder` ("Inventory Below
// Re-Order Level"): a child window of the main window, placed at the top left of its work
// area, opened by the report menu and the welcome window after right 188. It lists the active
// inventory items whose balance in the current company and year is at most their re-order
// level (CatalogueReports.h): every such item (Show All Items, the mode it opens in) or only
// those with a level above 0 (the Non-Zero button). Each list is read anew on the worker when
// its button is pressed, its first items shown at once and the rest joining them as they are
// read (BelowReorderSelects); the buttons are off until the last is in.
//
// Print reads the print command of the current mode on the worker into Parent->DetailRepRst
// and shows the layout InvBelowReorderRep over it, which closes it when the preview closes.
// The window checks no right and writes nothing.

#include "reports/frame/ReportRun.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

namespace reports {

class InvBelowReorder : public forms::ChildWindow {
    Q_OBJECT
public:
    InvBelowReorder();
    ~InvBelowReorder() override;

    // True while the list shows every qualifying item, false in the Non-Zero mode; it selects
    // the print command.
    bool ShowAll = true;
    // The listed items, bound to DetailGrid.
    db::Recordset InvRst;

    forms::Label Heading{QStringLiteral("Inventory Below Re-Order Quantity")};
    forms::DataGrid DetailGrid;
    forms::CommandButton AllBttn{QStringLiteral("Show All Items")};
    forms::CommandButton NonZeroBttn{QStringLiteral("Do Not Show Items With Zero (0) Re-Order Level Quantity")};
    forms::CommandButton PrintBttn{QStringLiteral("Print")};

    ReportRun& run() { return run_; }

public slots:
    void AllBttn_Click();
    void NonZeroBttn_Click();
    void PrintBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    // Reads the list of the current mode on the worker and binds it.
    void showList();

    ReportRun run_;
};

} // namespace reports
