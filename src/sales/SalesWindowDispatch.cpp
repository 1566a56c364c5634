// The dispatch conversions of the sales windows on their buttons and timers: the quotation's
// "Convert Order" and "Convert D.C.", the sale invoices' "Convert D.C." and "Convert O.G.P."
// (rows and refusals: DispatchConversion.h).

#include "sales/SalesWindow.h"

#include "sales/DispatchConversion.h"
#include "sales/QuotationConversion.h"

#include "app/Parent.h"

#include "platform/forms/MsgBox.h"

namespace sales {

using documents::ConversionInstance;
using documents::ConvertDocument;
using documents::OnControls;

void SalesWindow::setUpDispatchConversions()
{
    const bool quotation = kind_ == SalesKind::Quotation;
    ConvertDocument::Source source;
    source.sourceType = docType();
    source.cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; };
    if (quotation) {
        source.cancelledText = QLatin1String(kQuotationCancelledText);
        source.refuse = [this] { return QuotationCustomerRefusal(PartyCodeTxt.text()); };
    } else {
        source.cancelledText = QLatin1String(kInvoiceCancelledText);
        source.refuse = [this] { return InvoiceDispatchRefusal(PostOpt.value() == forms::CheckBox::vbChecked); };
        source.confirm = [this] { return confirmInvoiceDispatch(); };
    }
    // The button's own question stands in for the Save button's posted-edit question: the
    // invoice is saved as it stays, posted.
    source.save = [this](std::uint8_t afterSave) { saveWith(afterSave, false); };
    source.reset = [this] { NewRecord(); };
    source.session = [] { return static_cast<documents::DocumentSession>(SaleSessionOf(*::Parent)); };
    std::vector<ConversionInstance> instances;
    if (quotation)
        instances = {OnControls(QuotationOrderInstance(), &ConvertBttn, &ConvertTimerOrder),
                     OnControls(QuotationChallanInstance(), &ConvertBttn2, &ConvertTimerDC)};
    else
        instances = {OnControls(InvoiceChallanInstance(), &ConvertBttn2, &ConvertTimerDC),
                     OnControls(InvoiceGatePassInstance(), &ConvertBttn3, &ConvertTimerOGP)};
    dispatchConversion_ = std::make_unique<ConvertDocument>(std::move(source), std::move(instances));
}

bool SalesWindow::confirmInvoiceDispatch()
{
    if (!InvoiceDispatchAsks(PostBttn.isEnabled(), ::Parent->AutoPost))
        return true;
    if (forms::MsgBox(QLatin1String(kConvertConfirmationText), forms::vbYesNo,
                      QLatin1String(kConvertConfirmationTitle))
        != forms::vbYes)
        return false;
    // The stored invoice again, by its own TranNo whatever another window left in
    // Parent->LedgerRef; one no longer stored has said "Record Not Found", and nothing is saved.
    return reloadShownDocument();
}

void SalesWindow::captureDispatch(const SaleEntry& saved, std::int32_t tranNo)
{
    const ConversionInstance* target = dispatchConversion_ ? dispatchConversion_->instance(AfterSave) : nullptr;
    if (!target)
        return;
    // What the tick converts: this save's document, whatever the window shows then.
    const auto session = [] { return DispatchSessionOf(*::Parent); };
    dispatchConversion_->capture(AfterSave, tranNo,
                                 kind_ == SalesKind::Quotation
                                     ? QuotationDispatchRows(*target, CaptureQuotation(saved), session)
                                     : InvoiceDispatchRows(*target, CaptureQuotation(saved), session));
}

void SalesWindow::convertDocument(std::uint8_t afterSave)
{
    if (dispatchConversion_)
        (void)dispatchConversion_->click(afterSave);
}

void SalesWindow::conversionTick(forms::Timer& timer)
{
    if (dispatchConversion_)
        (void)dispatchConversion_->tick(timer);
}

} // namespace sales
