#pragma once
// The unpaid invoices and bills at the year start: `OBInvoices` ("Detail of Sale Invoices")
// lists a customer's open sale invoices as receivable rows (`AgingDr`) of the year's opening
// document, `OBBills` ("Detail of Purchase Invoices") a supplier's open bills as payable rows
// (`AgingCr`). Both are shown modally by the pending invoice buttons of OpeningBalancesAcc for
// the account on its current row; Save writes the rows in one batch and puts the total into
// that row's Debit (invoices) or Credit (bills). One window, configured by OpeningAgingOf
// (OpeningBalanceRules.h).

#include "admin/OpeningBalanceRules.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <cstdint>

namespace admin {

class OpeningAgingWindow : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit OpeningAgingWindow(OpeningAgingSide side, QWidget* parent = nullptr);
    ~OpeningAgingWindow() override;

    const OpeningAgingConfig& config() const { return config_; }
    // Tot and Tot2 from the rows of the grid's recordset.
    void TotalValue();

    forms::Frame Frame1;  // containers before their contents
    forms::TextBox PartyTxt;
    forms::Label Label1;
    forms::DataGrid InvoicesGrid;
    forms::Label TLbl{QStringLiteral("Total")};
    forms::TextBox Tot;
    forms::TextBox Tot2;
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::DataControl AgingTran;

public slots:
    void SaveBttn_Click();
    void CancelBttn_Click();
    void InvoicesGrid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void InvoicesGrid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void InvoicesGrid_AfterColUpdate(int colIndex);
    void InvoicesGrid_AfterDelete();
    void InvoicesGrid_KeyDown(int& keyCode, int shift);
    void InvoicesGrid_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    const OpeningAgingConfig& config_;
    std::int32_t tranNo_ = 0;
    long long partyCode_ = 0;
};

class OBInvoices : public OpeningAgingWindow {
    Q_OBJECT
public:
    explicit OBInvoices(QWidget* parent = nullptr) : OpeningAgingWindow(OpeningAgingSide::Invoices, parent) {}
};

class OBBills : public OpeningAgingWindow {
    Q_OBJECT
public:
    explicit OBBills(QWidget* parent = nullptr) : OpeningAgingWindow(OpeningAgingSide::Bills, parent) {}
};

} // namespace admin
