#pragma once
// The balance lists: `CustomerBalances` ("Customer Balances"), `VendorBalances` ("Vendor
// Balances") and `CashBalances` ("Cash & Bank Balances -- Liquidity Report"), one frame over
// three groups of accounts (BalanceLists.h gives the rows). Child windows of the main window,
// one instance each.
//
// Load lists the group for the year up to today at once; Display and Print check the ticked
// filters of the register filter panel (customers: type, main and sub region, sector,
// department, employee; vendors: the type; cash and banks: none), then run the list on the
// worker (the buttons off, the busy bar showing) and the four totals. Print then shows the
// window's layout (AccBalRptCus, AccBalRptSup, AccBalRptCash), which leaves the rows to the
// window. A double-click on a row opens that account's ledger for the whole year
// (DrillDownLedger, from the hidden BalCode of the current row).

#include "reports/rules/BalanceLists.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include <array>
#include <functional>
#include <memory>

namespace reports {

class BalanceList : public ReportWindow {
    Q_OBJECT
public:
    explicit BalanceList(BalanceGroup group);
    ~BalanceList() override;

    BalanceGroup group() const { return group_; }
    // The layout that prints the window ("AccBalRptCus", ...).
    QString layoutName() const;
    BalanceFilter filter() const;
    TrialPeriod period() const { return {BalDt[0].value(), BalDt[1].value()}; }
    // Runs the list on the worker into the window's rows and fills the totals; `then` runs
    // after the rows are shown. False when a run is pending.
    bool ShowReport(std::function<void()> then = {});

    // The rows on screen (CusBalances, SupBalances or LiqBalances), read by the layout.
    db::Recordset BalancesRst;

    // ---- Controls (containers before their contents) ---------------------------------------
    std::unique_ptr<RegisterFilterPanel> Filters;  // none on CashBalances
    forms::Frame LedgerTotals;

    forms::Label PeriodLbl{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> BalDt;
    forms::Label PeriodToLbl{QStringLiteral("To")};
    forms::DataGrid DetailGrid;
    forms::TextBox BalCode;
    forms::Label TtlLbl;
    forms::TextBox OpenBalance;
    forms::TextBox TotalDr;
    forms::TextBox TotalCr;
    forms::TextBox CloseBalance;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void DetailGrid_DblClick();

private:
    void layoutControls();
    bool checks();
    void unbindRows();

    BalanceGroup group_;
};

class CustomerBalances : public BalanceList {
    Q_OBJECT
public:
    CustomerBalances();
    db::Recordset& CusBalances = BalancesRst;
};

class VendorBalances : public BalanceList {
    Q_OBJECT
public:
    VendorBalances();
    db::Recordset& SupBalances = BalancesRst;
};

class CashBalances : public BalanceList {
    Q_OBJECT
public:
    CashBalances();
    db::Recordset& LiqBalances = BalancesRst;
};

} // namespace reports
