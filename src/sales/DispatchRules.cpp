#include "sales/DispatchRules.h"
#include "sales/QuotationConversion.h"  // the invoices' marks

#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"

namespace sales {

using documents::Refusal;

namespace {

documents::SaveResult writeDispatch(const ChallanEntry& e, const documents::Document& document,
                                    const ChallanSession& session, const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo <= 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(document, session, database);
}

} // namespace

std::optional<documents::ConversionTarget> SaleOrderConversionInstance(std::uint8_t afterSave)
{
    switch (afterSave) {
    case kOrderToInvoice:
        return InvoiceConversionInstance(kSimpleInvoiceType, afterSave, "Text10", kNonTaxInvoiceMark);
    case kOrderToTaxInvoice:
        return InvoiceConversionInstance(kSaleInvoiceType, afterSave, "Text10", kSalesTaxInvoiceMark);
    case kOrderToChallan:
        return documents::ConversionInto(kDeliveryChallanType, afterSave, QStringLiteral("Text9"),
                                         QStringLiteral("D.C. No. "));
    default:
        return std::nullopt;
    }
}

std::optional<documents::ConversionTarget> GatePassConversionInstance(std::uint8_t afterSave)
{
    switch (afterSave) {
    case kGatePassToTaxInvoice:
        return InvoiceConversionInstance(kSaleInvoiceType, afterSave, "Text9", kSalesTaxInvoiceMark);
    case kGatePassToInvoice:
        return InvoiceConversionInstance(kSimpleInvoiceType, afterSave, "Text9", kNonTaxInvoiceMark);
    default:
        return std::nullopt;
    }
}

// ---- Checks ------------------------------------------------------------------------------------

std::optional<Refusal> ValidateSaleOrderEntries(const ChallanEntry& e, const documents::DocumentSession& session)
{
    const auto refused = [](const char* text) { return documents::CannotSaveRefusal(QLatin1String(text)); };
    if (e.TrDate < session.FYStart)
        return refused(kChallanDateBeforeYear);
    if (e.TrDate > session.FYEnd)
        return refused(kChallanDateAfterYear);
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (e.D1.isEmpty())
        return refused(kSaleOrderReferenceMissing);
    if (e.PartyNameTxt.isEmpty())
        return refused(kChallanCustomerMissing);
    if (documents::PickListRefused(e.JobList))
        return refused(kChallanBadJob);
    if (documents::PickListRefused(e.EmpList))
        return refused(kSaleOrderBadEmployee);
    return documents::DateBoxRefusal(e.D1Dt, QLatin1String(kSaleOrderDeliveryDateCaption));
}

std::optional<Refusal> ValidateSaleOrder(const ChallanEntry& e, const documents::DocumentSession& session,
                                         const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken = documents::TradeSerialRefusal(e, session, database))
        return taken;
    return ValidateSaleOrderEntries(e, session);
}

std::optional<Refusal> GatePassSerialRefusal(const ChallanEntry& e, const documents::DocumentSession& session,
                                             const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.DocNo == e.LoadedDocNo)
        return std::nullopt;
    return documents::SerialTakenRefusal(e.TranType, e.DocNo, 0, session, database);
}

std::optional<Refusal> ValidateGatePassOut(const ChallanEntry& e, const documents::DocumentSession& session,
                                           const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken = GatePassSerialRefusal(e, session, database))
        return taken;
    return ValidateChallanEntries(e, session);
}

// ---- The rows of a save ------------------------------------------------------------------------

documents::Document SaleOrderDocument(const ChallanEntry& entry, std::int64_t sessionLocation)
{
    ChallanEntry e = entry;
    e.D2.clear();
    e.D2Dt.clear();
    e.SupplyTime.clear();
    e.Vehicle.clear();
    e.Driver.clear();
    e.LocationList.boundId = sessionLocation;  // the lines' location
    return ChallanDocument(e, 1, sessionLocation);
}

documents::SaveResult SaveSaleOrder(const ChallanEntry& e, const ChallanSession& session,
                                    const std::shared_ptr<db::Database>& database)
{
    return writeDispatch(e, SaleOrderDocument(e, session.SLocation), session, database);
}

documents::SaveResult SaveGatePassOut(const ChallanEntry& e, const ChallanSession& session, int invOGP,
                                      const std::shared_ptr<db::Database>& database)
{
    return writeDispatch(e, ChallanDocument(e, invOGP), session, database);
}

// ---- What a save keeps for a conversion -------------------------------------------------------

SavedDispatch KeepSavedDispatch(std::uint8_t afterSave, std::int32_t tranNo, const ChallanEntry& entry,
                                const QString& currencySymbol)
{
    SavedDispatch s;
    s.afterSave = afterSave;
    s.TranNo = tranNo;
    s.entry = entry;
    s.entry.Adding = false;
    s.entry.TranNo = tranNo;
    s.entry.LoadedDocNo = entry.DocNo;
    s.SavedCancel = entry.CancelOption ? 1 : 0;
    s.SavedJobID = static_cast<std::int16_t>(documents::PickListId(entry.JobList).toLongLong());
    s.SavedEmpID = entry.TranType == kSaleOrderType
                       ? static_cast<std::int16_t>(documents::PickListId(entry.EmpList).toLongLong())
                       : std::int16_t(0);
    s.LineNarration = ChallanLinesText(entry.lines, currencySymbol);
    return s;
}

} // namespace sales
