#include "sales/DispatchConversion.h"

#include "documents/DocumentSerials.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"

#include "app/Session.h"

#include "platform/text/Text.h"

#include <utility>

namespace sales {

using documents::HeaderFigure;
using documents::HeaderLocation;
using documents::HeaderPlan;
using documents::PartyColumns;

namespace {

// How a dispatch target's header is stored: the customer in both party codes, posted, its
// amounts from the header the rules prepare (every typed amount 0, `Balance` the total
// excluding tax).
constexpr HeaderPlan dispatchPlan(bool employee, bool job, HeaderFigure amount, HeaderLocation location)
{
    return {.party = PartyColumns::PartyTwice,
            .employee = employee,
            .job = job,
            .amounts = true,
            .amount = amount,
            .words = amount,
            .alwaysPosted = true,
            .location = location,
            .keptMarks = 0};
}

documents::ConversionTarget dispatchInstance(int type, std::uint8_t afterSave, const char* markColumn,
                                             const char* mark, const char* markDateColumn = "")
{
    const documents::DocumentType& target = documents::DocumentTypeOf(type);
    return {target.addRight,         afterSave,           type, QString::fromLatin1(target.window),
            QLatin1String(markColumn), QLatin1String(mark), QLatin1String(markDateColumn)};
}

// The time of supply a dispatch document shows, as its window writes it.
QString supplyTime(const DispatchSession& session)
{
    const QDateTime now = session.now.isValid() ? session.now : QDateTime::currentDateTime();
    return text::Format(now, QStringLiteral("Long Time"));
}

// The source's header as the target's, with no typed amount and the total excluding tax as the
// balance.
documents::TradeHeader targetHeader(const InvoiceSource& source, int targetType, std::int64_t serial,
                                    const QDate& today)
{
    documents::TradeHeader h = ConvertedHeader(source, targetType, serial, today);
    h.Discount = h.AddTax = h.Carriage = h.Received = h.GST = h.SED = 0;
    h.Balance = h.TExc;
    return h;
}

documents::Document dispatchDocument(const documents::TradeHeader& h, const HeaderPlan& plan,
                                     const documents::TradeTexts& texts, std::int64_t invLedger,
                                     const std::vector<documents::StockLine>& lines, const db::Value& lineJob,
                                     const DispatchSession& session)
{
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, plan, texts, invLedger, session.SLocation));
    doc.children.push_back(documents::StockLineBatch(
        lines, {.quantityField = QStringLiteral("StockOut"), .LocationID = std::int64_t(session.SLocation),
                .JobID = lineJob}));
    return doc;
}

// A captured source as a tick reads it: the header alone, and its lines already as the target's
// (made once, at the capture, since a source may have 500).
struct DispatchCapture {
    InvoiceSource header;
    std::vector<documents::StockLine> lines;
};

DispatchCapture dispatchCapture(InvoiceSource source, bool productSerials)
{
    DispatchCapture c;
    c.lines = ConvertedLines(std::move(source.lines), productSerials);
    source.lines.clear();
    c.header = std::move(source);
    return c;
}

documents::Document quotationDispatch(const DispatchCapture& quotation, int targetType, std::int64_t serial,
                                      const QDate& today, const DispatchSession& session)
{
    const bool order = targetType == documents::kSaleOrderType;
    documents::TradeHeader h = targetHeader(quotation.header, targetType, serial, today);
    // The quotation's subject, validity and contact stay behind.
    h.D1.clear();
    h.D1Dt.clear();
    h.D2.clear();
    h.D2Dt.clear();
    const HeaderPlan plan = dispatchPlan(order, false, HeaderFigure::TotalExTax, HeaderLocation::Session);
    return dispatchDocument(h, plan, {.Text6 = order ? QString() : supplyTime(session)}, order ? 1 : session.InvDC,
                            quotation.lines, std::int64_t(0), session);
}

documents::Document invoiceDispatch(const DispatchCapture& invoice, int targetType, std::int64_t serial,
                                    const QDate& today, const DispatchSession& session)
{
    const bool challan = targetType == documents::kDeliveryChallanType;
    documents::TradeHeader h = targetHeader(invoice.header, targetType, serial, today);
    if (challan) {
        h.D2.clear();
        h.D2Dt.clear();
    }
    const HeaderPlan plan = dispatchPlan(false, true, challan ? HeaderFigure::NetTotal : HeaderFigure::TotalExTax,
                                         HeaderLocation::List);
    return dispatchDocument(h, plan, {.Text6 = supplyTime(session)}, challan ? session.InvDC : session.InvOGP,
                            invoice.lines, documents::PickListId(invoice.header.JobList), session);
}

} // namespace

DispatchSession DispatchSessionOf(const app::SessionValues& values)
{
    DispatchSession s;
    static_cast<SaleSession&>(s) = SaleSessionOf(values);
    s.InvDC = values.InvDC;
    s.InvOGP = values.InvOGP;
    return s;
}

documents::ConversionTarget QuotationOrderInstance()
{
    return dispatchInstance(documents::kSaleOrderType, kQuotationToOrder, "Text9", kOrderMark);
}

documents::ConversionTarget QuotationChallanInstance()
{
    return dispatchInstance(documents::kDeliveryChallanType, kQuotationToChallan, "Text10", kChallanMark);
}

documents::ConversionTarget InvoiceChallanInstance()
{
    // The challan's number alone in the invoice's "Delivery Challan No.", the day beside it.
    return dispatchInstance(documents::kDeliveryChallanType, kInvoiceToChallan, "D2", "", "D2Date");
}

documents::ConversionTarget InvoiceGatePassInstance()
{
    return dispatchInstance(documents::kGatePassOutType, kInvoiceToGatePass, "Text10", kGatePassMark);
}

std::optional<documents::ConversionTarget> QuotationDispatchInstance(std::uint8_t afterSave)
{
    switch (afterSave) {
    case kQuotationToOrder: return QuotationOrderInstance();
    case kQuotationToChallan: return QuotationChallanInstance();
    default: return std::nullopt;
    }
}

std::optional<documents::ConversionTarget> InvoiceDispatchInstance(std::uint8_t afterSave)
{
    switch (afterSave) {
    case kInvoiceToChallan: return InvoiceChallanInstance();
    case kInvoiceToGatePass: return InvoiceGatePassInstance();
    default: return std::nullopt;
    }
}

std::optional<documents::Refusal> InvoiceDispatchRefusal(bool posted)
{
    if (posted)
        return std::nullopt;
    return documents::Refusal{QLatin1String(kInvoiceNotPostedText), QLatin1String(documents::kCannotSaveTitle)};
}

bool InvoiceDispatchAsks(bool postButtonEnabled, int autoPost)
{
    return !postButtonEnabled && autoPost == 0;
}

documents::Document QuotationDispatch(const InvoiceSource& quotation, int targetType, std::int64_t serial,
                                      const QDate& today, const DispatchSession& session)
{
    return quotationDispatch(dispatchCapture(quotation, false), targetType, serial, today, session);
}

documents::Document InvoiceDispatch(const InvoiceSource& invoice, int targetType, std::int64_t serial,
                                    const QDate& today, const DispatchSession& session)
{
    return invoiceDispatch(dispatchCapture(invoice, true), targetType, serial, today, session);
}

documents::ConversionRows QuotationDispatchRows(const documents::ConversionTarget& target, InvoiceSource quotation,
                                                std::function<DispatchSession()> session)
{
    return [quotation = dispatchCapture(std::move(quotation), false), type = target.targetType,
            session = std::move(session)](std::int64_t serial, const QDate& today) {
        return quotationDispatch(quotation, type, serial, today, session());
    };
}

documents::ConversionRows InvoiceDispatchRows(const documents::ConversionTarget& target, InvoiceSource invoice,
                                              std::function<DispatchSession()> session)
{
    return [invoice = dispatchCapture(std::move(invoice), true), type = target.targetType,
            session = std::move(session)](std::int64_t serial, const QDate& today) {
        return invoiceDispatch(invoice, type, serial, today, session());
    };
}

} // namespace sales
