#pragma once
// The settlement reports: how the invoices and bills of the company and year were settled
// (Settlement.h has the rules). Two windows, each one class over a side (AgingSide):
//
//   SettlementByInvoice  `SaleActivityReportInvoice` ("Sale Activity Report - Invoice Wise") and
//                        `PurchaseActivityReportInvoice`: the invoices (bills) in the upper grid
//                        with the sums of their open items and their balance, nine totals under
//                        it; the rows of the current invoice's item in the lower grid, eight
//                        totals under it. A double-click on a lower row opens its document.
//   SettlementByParty    `SaleActivityReportParty` ("Sale Activity Report - Customer Wise") and
//                        `PurchaseActivityReportParty`: one line per customer (per supplier and
//                        document employee), ten totals under it.
//
// Both stand on the register filter panel (settlement variant: party type, party, employee,
// period): the window opens with the report of the whole year; Display checks the ticked boxes
// and shows the report; Print checks them with the print wording, shows the report again and
// then its page layout (SaleActivityInvoice, PurchaseActivityInvoice, SaleActivityParty,
// PurchaseActivityParty) over the window's public recordset, which the layout leaves open.
//
// A run (ShowReport) reads the rows on the worker and shows them as they are read
// (ReportRun::startStream): the first screen takes the grid's place at once, the rest joins it
// in parts, the totals boxes blank meanwhile; the totals are added on the worker part by part and
// written after the last row, then the print follows. The buttons are off and the busy pointer
// shows until then; a failure names itself and leaves the rows read so far on screen.
//
// The lower grid of the invoice windows follows the upper grid's current row through hidden
// boxes bound to it: DocNoTxt (the invoice number; bills the vendor's), DateTxt and PartyTxt,
// and DocTypeTxt (the invoice's type; bills BillNoTxt too, our number), which tell apart two
// items sharing the first three. A change of any of them reads the item's rows (ShowDetail, a
// seek on the party's rows); while the number, date or party is empty the lower grid keeps what
// it shows, so a view that finds no invoice leaves the rows of the one shown before.

#include "reports/frame/DrillDown.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/Settlement.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"

#include <functional>
#include <vector>

namespace reports {

// What the two settlement windows share: the panel, the grid, its totals and the buttons.
class SettlementReport : public ReportWindow {
    Q_OBJECT
public:
    ~SettlementReport() override;

    AgingSide side() const { return side_; }
    // The ticked filters of the panel as the queries read them.
    SettlementFilter filter() const;

    // Starts the report on the worker; the page layout follows when `then` is Print. False
    // when nothing started (a run is pending).
    virtual bool ShowReport(AfterRun then = AfterRun::Show) = 0;

    // ---- Controls (the frame holds ViewBttn and PrintBttn; the panel carries the heading) ---
    RegisterFilterPanel Filters;
    forms::DataGrid DetailGrid;
    forms::Frame DetailTotals;
    forms::Label MLbl{QStringLiteral("Totals")};

protected:
    SettlementReport(const char* name, AgingSide side);

    // The panel with the buttons beside it, then `rows`, then `body`.
    void layoutSettlement(std::vector<FilterRow> rows, const ReportBody& body, int width, int height);
    // Reads `query` (or the selects `split` chooses on the worker) into `rows` as it is shown
    // (ReportWindow::startViewStream): `show` puts its first rows there and binds the window to
    // them, the later ones join them; the totals of `view` are added on the worker part by part
    // and `showTotals` writes them after the last, then the layout `layout` follows a print.
    using ViewSplit = std::function<db::Status(db::Connection&, std::vector<db::Sql>&)>;
    bool startView(const db::Sql& query, SettlementView view, AfterRun then, const QString& layout,
                   db::Recordset& rows, std::function<void(db::Recordset&)> show,
                   std::function<void(const std::vector<double>&)> showTotals, ViewSplit split = {});
    // The boxes' texts of totals, in the order of SettlementTotalFields; blank while a run's rows
    // are being read.
    static void writeTotals(const std::vector<forms::TextBox*>& boxes, const std::vector<double>& totals);
    static void blankTotals(const std::vector<forms::TextBox*>& boxes);
    // The caption of the totals rows: "Totals " and the currency symbol.
    virtual void captionTotals(const QString& caption) { MLbl.setCaption(caption); }
    // The window's rows and what is bound to them, released at unload.
    virtual void closeRows() = 0;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();

private:
    AgingSide side_;
};

class SettlementByInvoice : public SettlementReport {
    Q_OBJECT
public:
    ~SettlementByInvoice() override;

    bool ShowReport(AfterRun then = AfterRun::Show) override;
    void ShowTotals(const std::vector<double>& totals);
    // The rows of the item the hidden boxes name, with their totals.
    void ShowDetail();
    void ShowDetailTotals();

    // The invoice list (SaleRealizeRptRst / PurchaseRealizeRptRst), read by the page layout,
    // and the rows of the current invoice (SaleRealizeRptRstDetail / ...Detail).
    db::Recordset RealizeRptRst;
    db::Recordset RealizeRptRstDetail;

    // ---- Controls ---------------------------------------------------------------------------
    forms::TextBox InvTxt;
    forms::TextBox RecTxt;
    forms::TextBox RetTxt;
    forms::TextBox WHTxt;
    forms::TextBox FloodTxt;
    forms::TextBox STTxt;
    forms::TextBox AdvTxt;
    forms::TextBox DisTxt;
    forms::TextBox BalTxt;
    forms::Label DetailLbl{QStringLiteral("Detail")};
    forms::DataGrid DetailGrid2;
    forms::Frame DetailTotals2;
    forms::Label MLbl2{QStringLiteral("Totals")};
    forms::TextBox InvTxt2;
    forms::TextBox RecTxt2;
    forms::TextBox RetTxt2;
    forms::TextBox WHTxt2;
    forms::TextBox FloodTxt2;
    forms::TextBox STTxt2;
    forms::TextBox AdvTxt2;
    forms::TextBox DisTxt2;
    forms::TextBox DocNoTxt;
    forms::TextBox DateTxt;
    forms::TextBox PartyTxt;
    forms::TextBox DocTypeTxt;
    forms::TextBox BillNoTxt;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;

protected:
    explicit SettlementByInvoice(AgingSide side);
    void captionTotals(const QString& caption) override;
    void closeRows() override;

protected slots:
    void DocNoTxt_Change();
    void DateTxt_Change();
    void PartyTxt_Change();
    void DocTypeTxt_Change();
    void BillNoTxt_Change();
    void DetailGrid2_DblClick();

private:
    // The totals boxes in the order of SettlementTotalFields.
    std::vector<forms::TextBox*> upperTotals();
    std::vector<forms::TextBox*> lowerTotals();
    void layoutControls();
    void showInvoices(db::Recordset& rows);
    void unbindInvoices();
    void unbindDetail();
};

class SettlementByParty : public SettlementReport {
    Q_OBJECT
public:
    ~SettlementByParty() override;

    bool ShowReport(AfterRun then = AfterRun::Show) override;
    void ShowTotals(const std::vector<double>& totals);

    // The lines on screen (SaleActivityRptRst / PurchaseActivityRptRst), read by the layout.
    db::Recordset ActivityRptRst;

    // ---- Controls ---------------------------------------------------------------------------
    forms::TextBox InvTxt;
    forms::TextBox RecTxt;
    forms::TextBox RetTxt;
    forms::TextBox WHTxt;
    forms::TextBox FloodTxt;
    forms::TextBox STxt;
    forms::TextBox AdvTxt;
    forms::TextBox DisTxt;
    forms::TextBox CrTxt;
    forms::TextBox BalTxt;

protected:
    explicit SettlementByParty(AgingSide side);
    void closeRows() override;

private:
    std::vector<forms::TextBox*> totals();
    void layoutControls();
};

class SaleActivityReportInvoice : public SettlementByInvoice {
    Q_OBJECT
public:
    SaleActivityReportInvoice();
    db::Recordset& SaleRealizeRptRst = RealizeRptRst;
    db::Recordset& SaleRealizeRptRstDetail = RealizeRptRstDetail;
};

class PurchaseActivityReportInvoice : public SettlementByInvoice {
    Q_OBJECT
public:
    PurchaseActivityReportInvoice();
    db::Recordset& PurchaseRealizeRptRst = RealizeRptRst;
    db::Recordset& PurchaseRealizeRptRstDetail = RealizeRptRstDetail;
};

class SaleActivityReportParty : public SettlementByParty {
    Q_OBJECT
public:
    SaleActivityReportParty();
    db::Recordset& SaleActivityRptRst = ActivityRptRst;
};

class PurchaseActivityReportParty : public SettlementByParty {
    Q_OBJECT
public:
    PurchaseActivityReportParty();
    db::Recordset& PurchaseActivityRptRst = ActivityRptRst;
};

// The document map of the settlement rows: opening balances (11), purchases (21, 22, 25),
// payments (28, 29), sales (31, 32, 35), receipts (38, 39) and the journal (41).
QList<DrillEntry> SettlementDrillMap();

} // namespace reports
