#pragma once
// The order tracking windows `SaleOrdersTracking` ("Sale Orders Tracking") and
// `PurchaseOrdersTracking` ("Purchase Orders Tracking"): one window class over a side of
// OrderTracking.h. Each line of the posted, not cancelled orders of the current company and
// year with its quantity ordered, supplied and still to supply, narrowed by the ticked party,
// order and item boxes; under them the supplying stock lines of the current order line.
//
// Display and Print check the boxes (TrackingChecks) and read the order lines on the worker as
// they are shown (ReportWindow::startViewStream: the first orders apart from the rest, see
// SplitOrderLines), the buttons off and the busy bar showing; on the window thread the first
// rows replace TrackingRst, the hidden PartyTxt, POTxt and ItemCodeTxt and then OrderGrid are
// bound to it, the later rows join it, and once the last is in Print shows the side's layout
// (SOTrack / POTrack) over those very rows, which it leaves open. Whenever the hidden boxes
// change (a run, a move in OrderGrid), ShowSupplies reads the supplying lines of the current
// order line (a few rows, found through their reference) into SupplyRst and DetailGrid; a run
// without order lines empties DetailGrid too, so it never lists the supplies of a line that is
// not shown. LTranNo and LTranType hold the document of the current supplying line; a click
// with the mouse on a supplying line opens its document (DrillDown over the side's map, after
// the right of its type); the keys and OrderGrid open nothing.

#include "reports/frame/CodePicker.h"
#include "reports/rules/OrderTracking.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>

namespace reports {

class OrdersTracking : public ReportWindow {
    Q_OBJECT
public:
    explicit OrdersTracking(const TrackingSide& side);
    ~OrdersTracking() override;

    const TrackingSide& side() const { return side_; }
    TrackingChoices choices() const;
    TrackingFilter filter() const;
    // Starts the order lines on the worker; then the print when `print`. False when nothing
    // started (a run is pending).
    bool ShowReport(bool print = false);

    db::Recordset OrderRst;
    db::Recordset TrackingRst;  // SOTrackingRst / POTrackingRst: the order lines, read by the layout
    db::Recordset SupplyRst;
    bool IListFocus = false;
    bool AListFocus = false;

    // ---- Controls (the frame holds Heading, ViewBttn and PrintBttn) --------------------------
    std::array<forms::CheckBox, 3> POOpt;
    forms::DataCombo OrderList;
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::TextBox ICode;
    forms::TextBox IName;
    forms::DataGrid OrderGrid;
    forms::Label DetailLbl{QStringLiteral("Detail")};
    forms::DataGrid DetailGrid;
    forms::TextBox PartyTxt;
    forms::TextBox POTxt;
    forms::TextBox ItemCodeTxt;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::DataList ItemCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::Timer AListTimer{200};
    forms::Timer IListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void POOpt_Click(int index);
    void ViewBttn_Click();
    void PrintBttn_Click();
    void PartyTxt_Change();
    void POTxt_Change();
    void ItemCodeTxt_Change();
    void DetailGrid_Click();

private:
    void layoutControls();
    bool checkBoxes();
    void ShowSupplies();
    // The order lines a run read, bound; the supplies of the first follow.
    void showLines(db::Recordset lines);
    void unbindSupplies();

    const TrackingSide& side_;
    CodePicker accPicker_;
    CodePicker itemPicker_;
};

class SaleOrdersTracking : public OrdersTracking {
    Q_OBJECT
public:
    SaleOrdersTracking();
};

class PurchaseOrdersTracking : public OrdersTracking {
    Q_OBJECT
public:
    PurchaseOrdersTracking();
};

} // namespace reports
