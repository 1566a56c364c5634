#include "purchases/PurchaseWindowSteps.h"

namespace purchases {

documents::ConversionInstance OrderBillInstance(OrderBillType type, QAbstractButton* button, forms::Timer* timer)
{
    return documents::OnControls(OrderBillInstance(type), button, timer);
}

documents::ConversionInstance OrderGatePassInstance(QAbstractButton* button, forms::Timer* timer)
{
    documents::ConversionInstance i = documents::OnControls(OrderGatePassInstance(), button, timer);
    i.failedText = QLatin1String(kOrderGatePassFailedText);
    return i;
}

documents::ConversionInstance GatePassBillInstance(std::uint8_t afterSave, QAbstractButton* button,
                                                   forms::Timer* timer)
{
    return documents::OnControls(GatePassBillInstance(afterSave), button, timer);
}

} // namespace purchases
