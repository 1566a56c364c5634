#include "sales/ChallanConversion.h"
#include "sales/DeliveryChallans.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/StockLines.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace sales {

std::optional<documents::ConversionInstance> ChallanInvoiceInstance(std::uint8_t afterSave)
{
    if (afterSave == kChallanToTaxInvoice)
        return documents::ConversionInstance{nullptr, 94, kChallanToTaxInvoice, nullptr, kSaleInvoiceType,
                                             QStringLiteral("SaleInvoices"), QStringLiteral("Text10"),
                                             QLatin1String(kSalesTaxInvoiceMark)};
    if (afterSave == kChallanToInvoice)
        return documents::ConversionInstance{nullptr, 95, kChallanToInvoice, nullptr, kSimpleInvoiceType,
                                             QStringLiteral("SaleInvoicesSimple"), QStringLiteral("Text10"),
                                             QLatin1String(kNonTaxInvoiceMark)};
    return std::nullopt;
}

documents::LoadResult ReadSavedChallan(std::int32_t tranNo, const SaleSession& session, InvoiceSource* challan,
                                       const std::shared_ptr<db::Database>& database)
{
    ChallanEntry e;
    documents::LoadResult result = LoadChallan(tranNo, session, &e, kDeliveryChallanType, database);
    if (!result.loaded())
        return result;
    db::Recordset stored;
    if (db::Status s = stored.TryOpen(documents::StoredLinesSql(tranNo), database, db::adOpenStatic,
                                      db::adLockReadOnly);
        !s) {
        return documents::LoadResult{documents::LoadResult::Outcome::Failed, s};
    }
    InvoiceSource c;
    c.lines = KeptLines(documents::ReadStockLines(stored));
    const ChallanTotals totals = ComputeChallanTotals(c.lines);
    c.Terms = e.Terms;
    c.Desc = e.Desc;
    c.EmpID = 0;
    c.JobID = e.JobList.boundId;
    c.LocationID = e.LocationList.boundId;
    c.D1 = e.D1;
    c.D1Date = e.D1Dt;
    c.D2 = e.DocNo;
    c.D2Date = text::IsoDate(e.TrDate);
    c.PartyCodeTxt = e.PartyCodeTxt;
    c.PartyNameTxt = e.PartyNameTxt;
    c.PartyAddress = e.PartyAddress;
    c.PartyTel = e.PartyTel;
    c.PartyGST = e.PartyGST;
    c.PartyNTN = e.PartyNTN;
    c.TExc = totals.TExc;
    c.GST = totals.GST;
    c.SED = totals.SED;
    c.TInc = totals.TInc;
    c.Cancel = e.CancelOption ? 1 : 0;
    c.Narration = ChallanLinesText(c.lines, session.CurrencySymbol);
    *challan = std::move(c);
    return result;
}

documents::Document ChallanInvoice(const InvoiceSource& challan, int invoiceType, std::int64_t serial,
                                   const QDate& today, const SaleSession& session)
{
    InvoiceSource c = challan;
    c.keepTaxTotalsWithoutTax = true;
    c.copyProductSerials = true;
    return ConvertedInvoice(c, invoiceType, serial, today, session);
}

std::optional<documents::ConversionResult> ConvertSavedChallan(std::uint8_t afterSave, std::int32_t tranNo,
                                                               const SaleSession& session, const QDate& today,
                                                               const std::shared_ptr<db::Database>& database)
{
    const std::optional<documents::ConversionInstance> instance = ChallanInvoiceInstance(afterSave);
    if (!instance)
        return std::nullopt;
    InvoiceSource challan;
    const documents::LoadResult read = ReadSavedChallan(tranNo, session, &challan, database);
    if (!read.loaded()) {
        documents::ConversionResult failed;
        failed.save.status = read.outcome == documents::LoadResult::Outcome::NotFound
                                 ? db::Status::Fail(db::ErrorCode::RowChanged,
                                                    QLatin1String(documents::kRecordNotFoundText))
                                 : read.status;
        return failed;
    }
    const int invoiceType = instance->targetType;
    return documents::WriteConversion(
        *instance, kDeliveryChallanType, tranNo,
        [&](std::int64_t serial, const QDate& day) { return ChallanInvoice(challan, invoiceType, serial, day, session); },
        session, today, database);
}

void InstallChallanConversions()
{
    SetChallanConversion([](std::uint8_t afterSave, std::int32_t tranNo) {
        if (!::Parent)
            return;
        const std::optional<documents::ConversionResult> made =
            ConvertSavedChallan(afterSave, tranNo, SaleSessionOf(*::Parent), QDate::currentDate());
        if (!made)
            return;
        if (!made->save.saved()) {
            documents::ReportConversionFailure(*made);
            return;
        }
        (void)app::OpenDocument(ChallanInvoiceInstance(afterSave)->targetType, made->save.TranNo);
    });
}

} // namespace sales
