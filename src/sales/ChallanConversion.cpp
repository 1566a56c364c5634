#include "sales/ChallanConversion.h"

#include "documents/BoxReadings.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <cmath>

namespace sales {

namespace {

// The lines' values after their discounts (`ItemValue`, each to two decimals, as its cell shows
// it), as money: what the taxes of a line are added to.
double challanNetValue(const std::vector<documents::StockLine>& lines)
{
    db::money::Sum sum;
    for (const documents::StockLine& l : lines)
        if (!l.ItemValue.isNull())
            sum.add(text::RoundHalfAway(l.ItemValue.toDouble(), 2));
    return db::money::Round(text::RoundHalfAway(sum.value(), 2));
}

// A ledger line on one side; the other side is Null.
documents::LedgerLine challanLedgerLine(const db::Value& accCode, const QString& accName, const QString& desc,
                                        bool debit, double amount)
{
    documents::LedgerLine l;
    l.AccCode = accCode;
    l.AccName = accName;
    l.Desc = desc;
    (debit ? l.Debit : l.Credit) = documents::MoneyValue(amount);
    return l;
}

} // namespace

std::optional<documents::ConversionInstance> ChallanConversionInstance(std::uint8_t afterSave, QAbstractButton* button,
                                                                       forms::Timer* timer)
{
    switch (afterSave) {
    case kChallanToTaxInvoice:
        return documents::ConversionInstance{button, 94, afterSave, timer, kSaleInvoiceType,
                                             QStringLiteral("SaleInvoices"), QStringLiteral("Text10"),
                                             QLatin1String(kSalesTaxInvoiceMark)};
    case kChallanToInvoice:
        return documents::ConversionInstance{button, 95, afterSave, timer, kSimpleInvoiceType,
                                             QStringLiteral("SaleInvoicesSimple"), QStringLiteral("Text10"),
                                             QLatin1String(kNonTaxInvoiceMark)};
    case kChallanToGatePass:
        // Its mark comes with the gate pass window; until then the conversion writes nothing.
        return documents::ConversionInstance{button, 156, afterSave, timer, documents::kGatePassOutType,
                                             QStringLiteral("GatePassesOut"), {}, {}};
    default:
        return std::nullopt;
    }
}

std::optional<documents::ConversionInstance> ChallanInvoiceInstance(std::uint8_t afterSave)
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
    const bool withTax = invoiceType == kSaleInvoiceType;
    const ChallanTotals totals = ComputeChallanTotals(challan.lines);
    const double salesTax = documents::SignedReading(totals.GST);
    const double furtherTax = documents::SignedReading(totals.SED);
    const double net = challanNetValue(challan.lines);
    // The tax invoice charges the total including tax; the invoice without tax the lines' net
    // value (which is the total excluding tax when no line has a discount).
    const double amount = withTax ? documents::SignedReading(totals.TInc) : net;

    // The challan's header, but what the invoice is of its own.
    documents::TradeHeader h = challan;
    h.TranType = invoiceType;
    h.Adding = true;
    h.TranNo = 0;
    h.LoadedDocNo.clear();
    h.DocNo = QString::number(serial);
    h.TrDate = today;
    h.D2 = challan.DocNo;
    h.D2Dt = text::IsoDate(challan.TrDate);
    h.IncomeCode = QLatin1String(kDefaultIncomeCode);
    h.EmpList = {};
    h.JobList = {QString::number(challan.JobList.boundId), true, challan.JobList.boundId};
    h.PostOpt = session.AutoPost == 1;
    h.GST = salesTax;
    h.SED = furtherTax;
    h.NetTotal = amount;
    h.Balance = amount;
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, documents::DocumentTypeOf(invoiceType).header, {},
                                         std::int64_t(session.InvSI ? 1 : 0)));

    const db::Value customer = documents::WholeValue(challan.PartyCodeTxt);
    const QString narration = documents::LineNarration(challan.lines, session.CurrencySymbol);
    const QString described = challan.PartyNameTxt + QStringLiteral(" - ") + narration;
    doc.ledger.push_back(challanLedgerLine(customer, challan.PartyNameTxt, narration, true, amount));
    if (withTax) {
        // A tax total above 0 is credited, one below 0 debited, one of 0 leaves no line.
        const auto tax = [&](std::int64_t account, const char* name, double total) {
            if (!db::money::IsZero(total))
                doc.ledger.push_back(challanLedgerLine(account, QLatin1String(name), described,
                                                       db::money::IsNegative(total), std::abs(total)));
        };
        tax(kSalesTaxPayable, "Sales Tax Payable", salesTax);
        tax(kFurtherTaxPayable, "Further Tax on Unregistered Payable", furtherTax);
    }
    doc.ledger.push_back(challanLedgerLine(documents::WholeValue(QLatin1String(kDefaultIncomeCode)),
                                           QStringLiteral("Sales"), described, false, net));

    std::vector<documents::StockLine> lines = challan.lines;
    for (documents::StockLine& l : lines) {
        l.FlowId = 0;  // new lines of the invoice
        l.Packing = db::Value();
        if (!withTax) {
            l.Tax1Rate = l.Tax1Amt = l.Tax2Rate = l.Tax2Amt = std::int64_t(0);
            l.TotalInclTax = l.ItemValue;
        }
    }
    doc.children.push_back(documents::StockLineBatch(
        lines, {.quantityField = QStringLiteral("StockOut"), .LocationID = challan.LocationList.boundId,
                .JobID = challan.JobList.boundId}));
    std::optional<documents::OpenItem> open;
    if (!challan.CancelOption)
        open = documents::OpenItem{.DocNo = serial, .DocNo2 = serial, .TranDate = db::Value(today),
                                   .TranDate2 = db::Value(today), .PartyCode = customer, .TranType = invoiceType,
                                   .TrAmount = amount, .TrAmountExTax = withTax ? salesTax : 0.0};
    doc.children.push_back(documents::OpenItemRows(documents::OpenItemSide::Receivable, open, session));
    return doc;
}

documents::ConversionRows SavedChallanInvoice(std::uint8_t afterSave, std::int32_t tranNo, const SaleSession& session,
                                              const std::shared_ptr<db::Database>& database, db::Status* failure)
{
    const std::optional<documents::ConversionInstance> instance = ChallanInvoiceInstance(afterSave);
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
    return [challan = std::move(challan), type = instance->targetType, session](std::int64_t serial,
                                                                              const QDate& today) {
        return ChallanInvoice(challan, type, serial, today, session);
    };
}

std::optional<documents::ConversionResult> ConvertSavedChallan(std::uint8_t afterSave, std::int32_t tranNo,
                                                               const SaleSession& session, const QDate& today,
                                                               const std::shared_ptr<db::Database>& database)
{
    const std::optional<documents::ConversionInstance> instance = ChallanInvoiceInstance(afterSave);
    if (!instance)
        return std::nullopt;
    documents::ConversionResult made;
    const documents::ConversionRows rows = SavedChallanInvoice(afterSave, tranNo, session, database, &made.save.status);
    if (!rows)
        return made;
    return documents::WriteConversion(*instance, kDeliveryChallanType, tranNo, rows, session, today, database);
}


} // namespace sales
