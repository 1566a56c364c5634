#include "sales/ChallanConversion.h"

#include "documents/BoxReadings.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"


namespace sales {

std::optional<documents::ConversionTarget> ChallanConversionInstance(std::uint8_t afterSave)
{
    switch (afterSave) {
    case kChallanToTaxInvoice:
        return InvoiceConversionInstance(kSaleInvoiceType, afterSave, "Text10", kSalesTaxInvoiceMark);
    case kChallanToInvoice:
        return InvoiceConversionInstance(kSimpleInvoiceType, afterSave, "Text10", kNonTaxInvoiceMark);
    case kChallanToGatePass:
        return documents::ConversionInto(documents::kGatePassOutType, afterSave, QStringLiteral("Text9"),
                                         QLatin1String(kGatePassMark));
    default:
        return std::nullopt;
    }
}

std::optional<documents::ConversionTarget> ChallanInvoiceInstance(std::uint8_t afterSave)
{
    if (afterSave != kChallanToTaxInvoice && afterSave != kChallanToInvoice)
        return std::nullopt;
    return ChallanConversionInstance(afterSave);
}

documents::LoadResult ReadSavedChallan(std::int32_t tranNo, const documents::DocumentSession& session,
                                       ChallanEntry* challan, const std::shared_ptr<db::Database>& database)
{
    ChallanEntry e;
    const documents::LoadResult result = LoadChallan(tranNo, session, &e, kDeliveryChallanType, database);
    if (!result.loaded())
        return result;
    db::Recordset stored;
    if (db::Status s = stored.TryOpen(documents::StoredLinesSql(tranNo), database, db::adOpenStatic,
                                      db::adLockReadOnly);
        !s)
        return documents::LoadResult{documents::LoadResult::Outcome::Failed, s};
    for (documents::StockLine& l : documents::ReadStockLines(stored))
        if (l.isLine())
            e.lines.push_back(std::move(l));
    *challan = std::move(e);
    return result;
}

documents::Document ChallanInvoice(const ChallanEntry& challan, int invoiceType, std::int64_t serial,
                                   const QDate& today, const SaleSession& session)
{
    // The challan's header, its number and date as the invoice's delivery challan reference, no
    // employee, its totals as its lines give them.
    const InvoiceSource source = SavedChallanSource(challan);
    return ConvertedInvoice(source, invoiceType, serial, today, session,
                            {.copyProductSerials = true});
}

documents::ConversionRows SavedChallanConversion(std::uint8_t afterSave, std::int32_t tranNo,
                                                 const DispatchSession& session,
                                                 const std::shared_ptr<db::Database>& database, db::Status* failure)
{
    const std::optional<documents::ConversionTarget> instance = ChallanConversionInstance(afterSave);
    if (!instance)
        return {};
    ChallanEntry challan;
    const documents::LoadResult read = ReadSavedChallan(tranNo, session, &challan, database);
    if (!read.loaded()) {
        if (failure)
            *failure = read.outcome == documents::LoadResult::Outcome::NotFound
                           ? db::Status::Fail(db::ErrorCode::RowChanged, QLatin1String(documents::kRecordNotFoundText))
                           : read.status;
        return {};
    }
    if (afterSave == kChallanToGatePass)
        return ChallanGatePassRows(challan, [session] { return session; });
    return [challan = std::move(challan), type = instance->targetType, session](std::int64_t serial,
                                                                              const QDate& today) {
        return ChallanInvoice(challan, type, serial, today, session);
    };
}

std::optional<documents::ConversionResult> ConvertSavedChallan(std::uint8_t afterSave, std::int32_t tranNo,
                                                               const SaleSession& session, const QDate& today,
                                                               const std::shared_ptr<db::Database>& database)
{
    const std::optional<documents::ConversionTarget> instance = ChallanInvoiceInstance(afterSave);
    if (!instance)
        return std::nullopt;
    documents::ConversionResult made;
    DispatchSession dispatch;
    static_cast<SaleSession&>(dispatch) = session;
    const documents::ConversionRows rows = SavedChallanConversion(afterSave, tranNo, dispatch, database, &made.save.status);
    if (!rows)
        return made;
    return documents::WriteConversion(*instance, kDeliveryChallanType, tranNo, rows, session, today, database);
}


} // namespace sales
