#pragma once
// The single-item analyses, one window configured three ways (AnalysisTraitsOf):
//   `InventorySaleAnalysis` ("Item Sale Analysis"): every sale line of one item in the current
//     company and year, returns negative, narrowed by the ticked filter boxes (customer,
//     employee, period, business sector, department, main and sub region);
//   `ServicesAnalysis` ("Services Analysis"): the same for one service (the picker offers the
//     services), by reference text, without the stock buttons;
//   `InventoryPurchAnalysis` ("Item Purchase Analysis"): every purchase line of one item,
//     narrowed by vendor, employee and period only, the vendor's invoice number first.
// Each shows the totals of the quantity and amount columns under the grid.
//
// Display and Print check the filters in their fixed order (SaleAnalysisChecks) and then run
// the view on the worker, shown as it is read (ReportRun::startStream): a busy item's first
// days apart from the rest (SaleAnalysisSplitSelects), the totals summed there part by part,
// the buttons off. On the window thread the first lines replace the window's public recordset
// (SAnalysisRst; ServAnalysisRst, PAnalysisRst on the other two), the grid and the hidden
// LTranNo / LTranType are bound to it and the totals blanked; the later lines join it, and the
// totals are shown after the last. Print then sets Parent->SaleOrPurchase to the window's mode
// (3, 5, 1) and opens the layout "PurchSaleAnalysis", which reads that recordset. Changing a
// filter runs nothing.
// The party condition takes the code whose name the name box shows; "Inventory Ledgers"
// and "Inventory Balances" open those windows after their rights check (232, 236), passing
// nothing; a double-click on a row opens its document after the document type's right.

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/SaleAnalysisRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>

namespace reports {

class InventorySaleAnalysis : public ReportWindow {
    Q_OBJECT
public:
    InventorySaleAnalysis();
    ~InventorySaleAnalysis() override;

    const AnalysisTraits& traits() const { return traits_; }

    // What the controls hold now, for the checks and the query.
    SaleAnalysisChoices choices() const;
    SaleAnalysisFilter filter() const;
    // Starts the view on the worker: on the window thread the lines go into SAnalysisRst, the
    // grid is bound and the totals filled, and `then` follows. A failing query names the
    // failure and leaves the last result on screen. False when nothing started (a run is
    // pending).
    bool ShowReport(AfterRun then = AfterRun::Show);

    db::Recordset SAnalysisRst;  // the lines on screen, read by the layout while it prints
    db::Recordset Region1Rst;
    db::Recordset SectorRst;
    db::Recordset DepttRst;
    db::Recordset EmployeeRst;
    bool IListFocus = false;
    bool AListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn and
    //      PrintBttn) ------------------------------------------------------------------------
    forms::Frame DetailTotals;

    forms::Label ItemLbl;
    forms::TextBox ICode;
    forms::TextBox IName;
    std::array<forms::CheckBox, 8> SelectionOpt;  // no box 2; on purchases only 0, 1 and 3
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::DataCombo EmployeeList;
    forms::DataCombo SectorList;
    forms::DataCombo EmpDeptt;
    forms::DataCombo RegionList1;
    forms::DataCombo RegionList2;
    forms::DatePicker DateFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::DatePicker DateTo;
    forms::CommandButton LedgerBttn{QStringLiteral("Inventory Ledgers")};
    forms::CommandButton TrialBttn{QStringLiteral("Inventory Balances")};
    forms::DataGrid DetailGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Label TotLbl;
    forms::TextBox QTtl;
    forms::TextBox GTtl;
    forms::TextBox DTtl;
    forms::TextBox ExTtl;
    forms::TextBox GSTTtl;
    forms::TextBox SEDTtl;
    forms::TextBox InTtl;

    forms::DataList ItemCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::DataControl R2Rst{QStringLiteral("R2Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions2 where region1id=0")};
    forms::Timer IListTimer{200};
    forms::Timer AListTimer{200};

protected:
    explicit InventorySaleAnalysis(AnalysisKind kind);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void SelectionOpt_Click(int index);
    void RegionList1_Change();
    void RegionList1_Click();
    void ViewBttn_Click();
    void PrintBttn_Click();
    void LedgerBttn_Click();
    void TrialBttn_Click();
    void DetailGrid_DblClick();

private:
    void layoutControls();
    void placeControls();
    void nameWildcardItem();
    bool keepsWildcardItem(const QString& typed) const;
    bool checkFilters(bool print);
    void subRegionRows();
    void openStockWindow(int right, const QString& window);
    // The first lines a run read on screen, the totals blank; the totals after the last line.
    void showLines(db::Recordset lines);
    void showTotals(const SaleAnalysisTotals& totals);

    const AnalysisTraits& traits_;
    CodePicker itemPicker_;
    CodePicker accPicker_;
};

// The sale analysis of one service.
class ServicesAnalysis : public InventorySaleAnalysis {
    Q_OBJECT
public:
    ServicesAnalysis();
    db::Recordset& ServAnalysisRst = SAnalysisRst;
};

// The purchase analysis of one item.
class InventoryPurchAnalysis : public InventorySaleAnalysis {
    Q_OBJECT
public:
    InventoryPurchAnalysis();
    db::Recordset& PAnalysisRst = SAnalysisRst;
};

} // namespace reports
