#pragma once
// The window side of the sales rules: the conversions of the quotation and challan windows on their buttons and timers.

#include "sales/ChallanConversion.h"
#include "sales/QuotationConversion.h"
#include "sales/SaleRules.h"

#include "documents/ConvertDocument.h"

#include "platform/forms/Timer.h"

#include <QAbstractButton>

#include <cstdint>
#include <optional>

namespace sales {

// The quotation's conversions (QuotationTaxInvoiceInstance, QuotationInvoiceInstance) on their
// button and timer.
documents::ConversionInstance QuotationTaxInvoiceInstance(QAbstractButton* button, forms::Timer* timer);
documents::ConversionInstance QuotationInvoiceInstance(QAbstractButton* button, forms::Timer* timer);

// The challan's conversion of an after-save code (ChallanConversionInstance) on its button and
// timer; none for a code that has none.
std::optional<documents::ConversionInstance> ChallanConversionInstance(std::uint8_t afterSave, QAbstractButton* button,
                                                                       forms::Timer* timer);

} // namespace sales
