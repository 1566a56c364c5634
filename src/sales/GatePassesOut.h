#pragma once
// `GatePassesOut`: the outward gate pass window (type 30, caption "Outwards Gate Passes"), the
// delivery challan's frame configured for the pass that lets goods leave the store: the challan's
// header with the source challan's number and date (`D2`, `D2Dt`) and one conversion mark
// (`Text9`), the customer block (its pick list offers customers and suppliers until a key is
// typed, customers after), the line grid with its prices, discounts and taxes shown, the item
// panel and the short-balance warning, and the Print button. Its rules are DispatchRules.h.
//
// A save with after-save code 3 or 4 (the invoices) keeps the saved gate pass (SavedDispatch) and
// arms the code's timer; its tick writes the target from what was kept (SavedDispatchRows) and
// the mark on the saved document in one transaction, then opens the target; the window is held
// until then.

#include "sales/DeliveryChallans.h"
#include "sales/DispatchRules.h"

#include "documents/ConvertDocument.h"

#include "platform/forms/Controls.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace sales {

// The gate pass's grid: the challan's columns with the prices, discounts and taxes shown and
// captioned "Amount", "GST" and "SED".
documents::StockGridConfig GatePassOutGridConfig();

class GatePassesOut : public DeliveryChallans {
    Q_OBJECT
public:
    explicit GatePassesOut(QWidget* parent = nullptr);
    ~GatePassesOut() override;

    // ---- What the last save kept for the conversions --------------------------------------
    std::uint8_t SavedCancel = 0;
    std::int16_t SavedJobID = 0;
    QString LineNarration;

    // ---- Controls beside the challan's ------------------------------------------------------
    forms::Label D2Lbl{QStringLiteral("Delivery Challan No.")};
    forms::TextBox D2;
    forms::Label D2DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D2Dt;

protected:
    std::optional<documents::Refusal> checkEntry(const ChallanEntry& entry, const ChallanSession& session) override;
    documents::SaveResult writeEntry(const ChallanEntry& entry, const ChallanSession& session) override;
    void captureConversion(std::int32_t tranNo, const ChallanEntry& saved) override;
    documents::ConvertDocument& conversions() override { return conversions_; }

private:
    void layoutControls();

    documents::ConvertDocument conversions_;
};

} // namespace sales
