#include "sales/QuotationConversion.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace sales {

using documents::StockLine;

namespace {

inline constexpr const char* kConvertedIncomeCode = "40001001";

} // namespace

std::vector<StockLine> KeptLines(const std::vector<StockLine>& rows)
{
    std::vector<StockLine> kept;
    for (const StockLine& l : rows)
        if (l.isLine())
            kept.push_back(l);
    return kept;
}

double NetLineValue(const std::vector<StockLine>& lines)
{
    // Each line's value as its cell shows it (two decimals), which is what its value including
    // tax adds the taxes to; so the "Sales" credit and the tax credits make up the debit.
    db::money::Sum sum;
    for (const StockLine& l : lines)
        if (!l.ItemValue.isNull())
            sum.add(text::RoundHalfAway(l.ItemValue.toDouble(), 2));
    return db::money::Round(text::RoundHalfAway(sum.value(), 2));
}

documents::Document ConvertedInvoice(const InvoiceSource& s, int invoiceType, std::int64_t serial, const QDate& today,
                                     const SaleSession& session, const ConvertedInvoiceOptions& options)
{
    const bool withTax = invoiceType == kSaleInvoiceType;
    const double net = NetLineValue(s.lines);
    // The tax invoice charges the total including tax; the invoice without tax the lines' net
    // value (which is the total excluding tax when no line has a discount).
    const double amount = db::money::Round(withTax ? s.TInc : net);

    documents::TradeHeader h = ConvertedHeader(s, invoiceType, serial, today);
    h.IncomeCode = QLatin1String(kConvertedIncomeCode);
    h.PostOpt = session.AutoPost == 1;
    // An invoice without tax stores no tax in its header, as its ledger and lines carry none.
    h.GST = withTax ? s.GST : 0;
    h.SED = withTax ? s.SED : 0;
    h.Discount = h.AddTax = h.Carriage = h.Received = 0;
    h.NetTotal = amount;
    h.Balance = amount;
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, documents::DocumentTypeOf(invoiceType).header, {},
                                         std::int64_t(session.InvSI ? 1 : 0)));

    const db::Value customer = documents::WholeValue(s.PartyCodeTxt);
    const QString narration = documents::LineNarration(s.lines, session.CurrencySymbol);
    const QString described = s.PartyNameTxt + QStringLiteral(" - ") + narration;
    doc.ledger.push_back(SaleLedgerLine(customer, s.PartyNameTxt, narration, amount, std::nullopt));
    if (withTax) {
        // A tax total above 0 is credited, one below 0 debited.
        AddSignedSaleLine(doc.ledger, kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, s.GST, true);
        AddSignedSaleLine(doc.ledger, kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"),
                          described, s.SED, true);
    }
    doc.ledger.push_back(SaleLedgerLine(documents::WholeValue(QLatin1String(kConvertedIncomeCode)),
                                        QStringLiteral("Sales"), described, std::nullopt, net));

    std::vector<StockLine> lines = ConvertedLines(s.lines, options.copyProductSerials);
    if (!withTax)
        lines = documents::LinesWithoutTax(std::move(lines));
    doc.children.push_back(documents::StockLineBatch(
        lines, {.quantityField = QStringLiteral("StockOut"), .LocationID = s.LocationList.boundId,
                .JobID = s.JobList.boundId}));

    std::optional<documents::OpenItem> open;
    if (!s.CancelOption)
        open = documents::OpenItem{.DocNo = serial, .DocNo2 = serial, .TranDate = db::Value(today),
                                   .TranDate2 = db::Value(today), .PartyCode = customer, .TranType = invoiceType,
                                   .TrAmount = amount, .TrAmountExTax = withTax ? s.GST : 0.0};
    doc.children.push_back(documents::OpenItemRows(documents::OpenItemSide::Receivable, open, session));
    return doc;
}

// ---- Quotation to invoice ------------------------------------------------------------------------

InvoiceSource CaptureQuotation(const SaleEntry& e)
{
    InvoiceSource q = e;
    q.lines = KeptLines(e.lines);
    return q;
}

std::optional<documents::Refusal> QuotationCustomerRefusal(const QString& partyCode,
                                                           const std::shared_ptr<db::Database>& database)
{
    documents::Refusal refusal{QLatin1String(kConversionBadCustomer), QLatin1String(documents::kCannotSaveTitle)};
    const db::Value code = documents::WholeValue(partyCode.trimmed());
    if (code.isNull() || !code.isNumber() || !database)
        return refusal;
    db::Recordset rs;
    if (!rs.TryOpen(db::Sql("SELECT Count(*) FROM AccLevel3 WHERE AccCode = ?", {code}), database,
                    db::adOpenStatic, db::adLockReadOnly)
        || rs.EOF() || rs.ValueAt(0, 0).toLongLong() == 0)
        return refusal;
    return std::nullopt;
}

documents::ConversionTarget InvoiceConversionInstance(int type, std::uint8_t afterSave, const char* markColumn,
                                                      const char* mark)
{
    return documents::ConversionInto(type, afterSave, QLatin1String(markColumn), QLatin1String(mark));
}

documents::ConversionTarget QuotationTaxInvoiceInstance()
{
    return InvoiceConversionInstance(kSaleInvoiceType, kQuotationToTaxInvoice, "Text11", kSalesTaxInvoiceMark);
}

documents::ConversionTarget QuotationInvoiceInstance()
{
    return InvoiceConversionInstance(kSimpleInvoiceType, kQuotationToInvoice, "Text11", kNonTaxInvoiceMark);
}

documents::Document QuotationInvoice(const InvoiceSource& quotation, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session)
{
    // The quotation's invoice has no references and no job, and stands at the session's location.
    InvoiceSource q = quotation;
    q.JobList = {};
    q.LocationList.boundId = session.SLocation;
    q.D1.clear();
    q.D1Dt.clear();
    q.D2.clear();
    q.D2Dt.clear();
    return ConvertedInvoice(q, invoiceType, serial, today, session);
}

} // namespace sales
