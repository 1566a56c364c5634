#pragma once
// The item-wise sale profit window `ItemSaleProfit` ("Item-Wise Profits"): for every item
// sold in the current company and year, the net quantity and value of its invoices less
// returns, its cost at the catalogue's unit cost and the profit or loss (ItemProfitRules.h),
// for all items but services or one category (or sub category), optionally one brand, one
// customer, one employee and a period; with the totals of cost, sales and profit.
//
// A run: Display or Print checks the filters (ItemProfitChecks), reads them once into the
// run's filter, disables both buttons and hands the period to the main window's costing
// (CostingHandOff.h: the period, or the financial year when "Period From" is unticked), then
// ticks `Costing` at once (its 2000 ms interval is not waited for). The tick (the timer
// switched off first) takes the cost run over from the main window and runs it on the
// worker, then, for Print, the print recordset and the view, all with the filter read at the
// press: a box changed while the run is on changes nothing of it. The view shows as it is read:
// the catalogue's first items at once (SplitItemProfit), replacing ViewRst with the totals blank,
// then the rest; the totals are added on the worker and written after the last row, and the
// buttons are enabled again. Print then puts its rows into Parent->DetailRepRst and shows
// "ItemProfits", which closes them. A failing query names the failure and enables the buttons
// again. The grid opens nothing.

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/frame/StockCategories.h"
#include "reports/rules/ItemProfitRules.h"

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

class ItemSaleProfit : public ReportWindow, public ItemChoiceRows {
    Q_OBJECT
public:
    ItemSaleProfit();
    ~ItemSaleProfit() override;

    enum PendingAction { kNoAction = 0, kViewAction = 1, kPrintAction = 2 };

    // What the controls hold now, for the checks and the query.
    ItemProfitChoices choices() const;
    ItemProfitFilter filter() const;
    // The filter of the pending run, read at its press.
    const ItemProfitFilter& runFilter() const { return runFilter_; }

    db::Recordset BrandListRst;
    db::Recordset EmpRst;
    db::Recordset ViewRst;
    int Pending = kNoAction;
    bool AListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn and
    //      PrintBttn, the item choice AllOpt, SelectOpt, Cat, SubTypeOpt and SubList) ---------
    forms::Frame DetailTotals;

    forms::CheckBox SelectSub{QStringLiteral("Brand Name")};
    forms::DataCombo SubCat;
    std::array<forms::CheckBox, 4> SelectionOpt;  // no box 2
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::DataCombo EmployeeList;
    forms::DatePicker DateFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::DatePicker DateTo;
    forms::DataGrid DetailGrid;
    forms::Label TotLbl;
    forms::TextBox cTtl;
    forms::TextBox STtl;
    forms::TextBox pTtl;

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::Timer AListTimer{200};
    forms::Timer Costing{2000};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void SelectSub_Click();
    void SelectionOpt_Click(int index);
    void ViewBttn_Click();
    void PrintBttn_Click();
    void Costing_Timer();

private:
    void layoutControls();
    bool checkFilters(bool print);
    void handOff(int action);
    // The first rows of a run's view on screen, the totals blank until the last is in.
    void showRows(db::Recordset rows);
    void ShowTotals(const ItemProfitTotals& totals);

    CodePicker accPicker_;
    ItemProfitFilter runFilter_;
    bool step_ = false;
};

} // namespace reports
