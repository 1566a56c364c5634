#pragma once
// The item sale analysis window `InventorySaleAnalysis` ("Item Sale Analysis"): every sale
// line of one item in the current company and year, returns negative, narrowed by the ticked
// filter boxes (customer, employee, period, business sector, department, main and sub region),
// with the totals of the quantity and amount columns under the grid.
//
// Display and Print check the filters in their fixed order (SaleAnalysisChecks) and then run
// the view on the worker (ReportRun::startWork): the lines are read and their totals summed
// there, the buttons off and the busy bar showing. On the window thread the lines replace
// SAnalysisRst, the grid and the hidden LTranNo / LTranType are bound to it and the totals
// shown. Print then sets Parent->SaleOrPurchase to 3 and opens the layout
// "PurchSaleAnalysis", which reads SAnalysisRst. Changing a filter runs nothing.
// The customer condition takes the code whose name the name box shows; "Inventory Ledgers"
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

    // What the controls hold now, for the checks and the query.
    SaleAnalysisChoices choices() const;
    SaleAnalysisFilter filter() const;
    // Starts the view on the worker: on the window thread the lines go into SAnalysisRst, the
    // grid is bound and the totals filled, and `then` follows. A failing query names the
    // failure and leaves the last result on screen. False when nothing started (a run is
    // pending).
    bool ShowReport(AfterRun then = AfterRun::Show);

    db::Recordset SAnalysisRst;  // read by the layout while it prints
    db::Recordset Region1Rst;
    db::Recordset SectorRst;
    db::Recordset DepttRst;
    db::Recordset EmployeeRst;
    bool IListFocus = false;
    bool AListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn and
    //      PrintBttn) ------------------------------------------------------------------------
    forms::Frame DetailTotals;

    forms::Label ItemLbl{QStringLiteral("Select Item")};
    forms::TextBox ICode;
    forms::TextBox IName;
    std::array<forms::CheckBox, 8> SelectionOpt;  // no boxes 2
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
    void nameWildcardItem();
    bool keepsWildcardItem(const QString& typed) const;
    bool checkFilters(bool print);
    void subRegionRows();
    void openStockWindow(int right, const QString& window);
    // The lines a run read and their totals, on screen.
    void showLines(db::Recordset lines, const SaleAnalysisTotals& totals);

    CodePicker itemPicker_;
    CodePicker accPicker_;
};

} // namespace reports
