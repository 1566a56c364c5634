#include "sales/SaleWindowSteps.h"

namespace sales {

documents::ConversionInstance QuotationTaxInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return documents::OnControls(QuotationTaxInvoiceInstance(), button, timer);
}

documents::ConversionInstance QuotationInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return documents::OnControls(QuotationInvoiceInstance(), button, timer);
}

std::optional<documents::ConversionInstance> ChallanConversionInstance(std::uint8_t afterSave, QAbstractButton* button,
                                                                       forms::Timer* timer)
{
    if (const std::optional<documents::ConversionTarget> target = ChallanConversionInstance(afterSave))
        return documents::OnControls(*target, button, timer);
    return std::nullopt;
}

} // namespace sales
