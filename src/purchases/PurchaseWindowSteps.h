#pragma once
// The window side of the purchase rules: the conversions of the order and gate pass windows on their buttons and timers.

#include "purchases/GatePassConversion.h"
#include "purchases/GatePassRules.h"
#include "purchases/PurchaseOrderRules.h"

#include "documents/ConvertDocument.h"

#include "platform/forms/Timer.h"

#include <QAbstractButton>

#include <cstdint>

namespace purchases {

// The order's conversions (OrderBillInstance, OrderGatePassInstance) on their button and timer;
// a failed gate pass tells kOrderGatePassFailedText.
documents::ConversionInstance OrderBillInstance(OrderBillType type, QAbstractButton* button, forms::Timer* timer);
documents::ConversionInstance OrderGatePassInstance(QAbstractButton* button, forms::Timer* timer);

// The gate pass's conversion of an after-save code (GatePassBillInstance) on its button and timer.
documents::ConversionInstance GatePassBillInstance(std::uint8_t afterSave, QAbstractButton* button,
                                                   forms::Timer* timer);

} // namespace purchases
