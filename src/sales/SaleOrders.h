#pragma once
// `SaleOrders`: the sale order window (type 93, caption "Sale Orders"), the delivery challan's
// frame configured for a customer's order: the order reference (`D1`, required), the delivery
// date, the terms of payment, the job and the employee who looks after the customer, the
// customer block with its ledger balance and tax numbers, the line grid of the sales tax invoice
// (prices and taxes, no stock warning, no item panel), the totals strip with the amount in words,
// and the Print button. No stock location: the order is stored at the session's. Its rules are
// DispatchRules.h.
//
// A save with after-save code 2, 3 or 4 (the invoices and the challan) keeps the saved order
// (SavedDispatch) and arms the code's timer; its tick writes the target from what was kept
// (SavedDispatchRows) and the mark on the saved order in one transaction, then opens the target;
// the window is held until then.

#include "sales/DeliveryChallans.h"
#include "sales/DispatchRules.h"

#include "documents/ConvertDocument.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sales {

// The sale order's grid: the sales tax invoice's columns, without the stock warning.
documents::StockGridConfig SaleOrderGridConfig();

class SaleOrders : public DeliveryChallans {
    Q_OBJECT
public:
    explicit SaleOrders(QWidget* parent = nullptr);
    ~SaleOrders() override;

    void ComputeTotals() override;
    // The order shows no item panel.
    void ItemHistory(const QString& /*itemCode*/) override {}
    // The customer's balance in `PartyBal`.
    void PartyBalance();

    // ---- What the last save kept for the conversions --------------------------------------
    std::uint8_t SavedCancel = 0;
    std::int16_t SavedJobID = 0;
    std::int16_t SavedEmpID = 0;
    QString LineNarration;

    // ---- Controls beside the challan's ------------------------------------------------------
    forms::Label TermsLbl{QStringLiteral("Terms of Payment")};
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label PartyBalLbl{QStringLiteral("Balance")};
    forms::TextBox PartyBal;
    forms::Label PartyGSTLbl{QStringLiteral("GST Reg. No.")};
    forms::Label PartyNTNLbl{QStringLiteral("NTN")};
    forms::Label TotalsLbl{QStringLiteral("Totals ")};
    forms::TextBox GrTot;  // in the strip, never written
    forms::TextBox Disc;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::CommandButton ConvertBttn2{QStringLiteral("Convert D.C.")};
    forms::Timer ConvertTimerDC{1000};
    forms::Timer ConvertTimerInvoiceSimple{1000};

protected:
    std::optional<documents::Refusal> checkEntry(const ChallanEntry& entry, const ChallanSession& session) override;
    documents::SaveResult writeEntry(const ChallanEntry& entry, const ChallanSession& session) override;
    void captureConversion(std::int32_t tranNo, const ChallanEntry& saved) override;
    documents::ConvertDocument& conversions() override { return conversions_; }
    void afterCustomerLookup(const documents::AccountLookup& found) override;

protected slots:
    void ConvertBttn2_Click();
    void ConvertTimerDC_Timer();
    void ConvertTimerInvoiceSimple_Timer();

private:
    void layoutControls();

    documents::ConvertDocument conversions_;
};

// Registers the sale order and outward gate pass windows (their menu items and the documents
// they open).
void registerDispatchWindows();

} // namespace sales
