#pragma once
// The product serial search `ProductSerial` ("Product Serial Tracking"): a child window of the
// main window, shown by the report menu after right 186 and placed at the top left of its work
// area. Search finds the stock lines of the current company and year whose serial numbers
// contain the typed text (CatalogueReports.h), read on the worker, lists them with their
// documents and counts them; the days label tells how many days have passed since the date of
// the current row's document, and follows the current row.
//
// A double-click on a row opens its document through the stock ledger's drill-down (the right
// of its type, then its window; an opening-balance row brings the inventory opening balances
// forward); a row of a type without a window (quotations, orders, requisitions, bills of
// material) does nothing. The window writes nothing.

#include "reports/frame/ReportRun.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <array>

namespace reports {

class ProductSerial : public forms::ChildWindow {
    Q_OBJECT
public:
    ProductSerial();
    ~ProductSerial() override;

    // The last search's rows.
    db::Recordset SerialRst;

    forms::Label Heading{QStringLiteral("Product Serial Tracking")};
    forms::Label SerialLbl{QStringLiteral("Serial No.")};
    forms::TextBox SerialTxt;
    forms::CommandButton TrackBttn{QStringLiteral("Search")};
    forms::DataGrid DetailGrid;
    forms::TextBox TranNo;    // hidden: tranno of the current row
    forms::TextBox TranType;  // hidden: trantype of the current row
    // TranLbl(5): the count of the last search; TranLbl(6): the days passed.
    std::array<forms::Label, 7> TranLbl;

    ReportRun& run() { return run_; }

public slots:
    void TrackBttn_Click();
    void TranNo_Change();
    void DetailGrid_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void bindRows(db::Recordset rows);
    void showDaysPassed();

    ReportRun run_;
};

} // namespace reports
