#include "sales/DispatchConversion.h"

#include "documents/BoxReadings.h"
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
    return documents::ConversionInto(type, afterSave, QLatin1String(markColumn), QLatin1String(mark),
                                     QLatin1String(markDateColumn));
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
                                     std::int64_t lineLocation, const DispatchSession& session)
{
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, plan, texts, invLedger, session.SLocation));
    doc.children.push_back(documents::StockLineBatch(
        lines, {.quantityField = QStringLiteral("StockOut"), .LocationID = lineLocation, .JobID = lineJob}));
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
                            quotation.lines, std::int64_t(0), session.SLocation, session);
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
                            invoice.lines, documents::PickListId(invoice.header.JobList), session.SLocation, session);
}

// ---- The sale order's and the gate pass's sources ----------------------------------------------

QString shortDate(const QDate& day)
{
    return text::Format(day, QStringLiteral("Short Date"));  // as a date box shows it
}

// A job or an employee as a save wrote it (0: none).
documents::PickListValue savedId(std::int64_t id)
{
    return {id != 0 ? QString::number(id) : QString(), id != 0, id};
}

// The saved order or gate pass: its header and kept lines, with the job, employee and Cancel its
// save wrote.
InvoiceSource savedSource(const SavedDispatch& kept)
{
    InvoiceSource s = kept.entry;
    s.lines = KeptLines(kept.entry.lines);
    s.JobList = savedId(kept.SavedJobID);
    s.EmpList = savedId(kept.SavedEmpID);
    s.CancelOption = kept.SavedCancel != 0;
    return s;
}

// The order's invoice takes the order's date as the customer order's, and no challan reference.
InvoiceSource orderInvoiceSource(const SavedDispatch& order)
{
    InvoiceSource s = savedSource(order);
    s.D1Dt = shortDate(order.entry.TrDate);
    s.D2.clear();
    s.D2Dt.clear();
    return s;
}

documents::Document orderInvoice(InvoiceSource order, int invoiceType, std::int64_t serial, const QDate& today,
                                 const SaleSession& session)
{
    // An order has no location: the session's is the invoice's.
    order.LocationList = {QString(), true, session.SLocation};
    return ConvertedInvoice(order, invoiceType, serial, today, session);
}

// The gate pass's invoice keeps the pass's tax totals and its lines' product serials.
constexpr ConvertedInvoiceOptions kGatePassInvoice{.copyProductSerials = true};

InvoiceSource gatePassInvoiceSource(const SavedDispatch& pass)
{
    InvoiceSource s = savedSource(pass);
    s.EmpList = {};
    return s;
}

// The order's challan names the order (its serial and date) and takes the order's date as the
// customer order's.
DispatchCapture orderChallanCapture(const SavedDispatch& order)
{
    InvoiceSource s = savedSource(order);
    s.D1Dt = shortDate(order.entry.TrDate);
    s.D2 = order.entry.DocNo;
    s.D2Dt = shortDate(order.entry.TrDate);
    return dispatchCapture(std::move(s), false);
}

documents::Document orderChallan(const DispatchCapture& order, std::int64_t serial, const QDate& today,
                                 const DispatchSession& session)
{
    const documents::TradeHeader h = targetHeader(order.header, documents::kDeliveryChallanType, serial, today);
    const HeaderPlan plan = dispatchPlan(false, true, HeaderFigure::TotalExTax, HeaderLocation::Session);
    return dispatchDocument(h, plan, {.Text6 = supplyTime(session)}, session.InvDC, order.lines,
                            documents::PickListId(h.JobList), session.SLocation, session);
}

// The challan's gate pass: the challan as its conversions take it, and its supply texts.
struct GatePassCapture {
    DispatchCapture challan;
    documents::TradeTexts texts;
};

GatePassCapture gatePassCapture(const ChallanEntry& challan)
{
    return {dispatchCapture(SavedChallanSource(challan), true),
            {.Text6 = challan.SupplyTime, .Text7 = challan.Vehicle, .Text8 = challan.Driver}};
}

documents::Document challanGatePass(const GatePassCapture& c, std::int64_t serial, const QDate& today,
                                    const DispatchSession& session)
{
    const documents::TradeHeader h = targetHeader(c.challan.header, documents::kGatePassOutType, serial, today);
    const HeaderPlan plan = dispatchPlan(false, true, HeaderFigure::TotalExTax, HeaderLocation::List);
    return dispatchDocument(h, plan, c.texts, session.InvOGP, c.challan.lines, documents::PickListId(h.JobList),
                            h.LocationList.boundId, session);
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

// ---- The sale order's and the outward gate pass's conversions ---------------------------------

documents::Document SaleOrderInvoice(const SavedDispatch& order, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session)
{
    return orderInvoice(orderInvoiceSource(order), invoiceType, serial, today, session);
}

documents::Document GatePassInvoice(const SavedDispatch& pass, int invoiceType, std::int64_t serial,
                                    const QDate& today, const SaleSession& session)
{
    return ConvertedInvoice(gatePassInvoiceSource(pass), invoiceType, serial, today, session, kGatePassInvoice);
}

documents::Document SaleOrderChallan(const SavedDispatch& order, std::int64_t serial, const QDate& today,
                                     const DispatchSession& session)
{
    return orderChallan(orderChallanCapture(order), serial, today, session);
}

InvoiceSource SavedChallanSource(const ChallanEntry& challan)
{
    InvoiceSource source = challan;
    source.D2 = challan.DocNo;
    source.D2Dt = shortDate(challan.TrDate);
    source.EmpList = {};
    source.JobList = savedId(challan.JobList.boundId);
    const ChallanTotals totals = ComputeChallanTotals(challan.lines);
    source.TExc = documents::SignedReading(totals.TExc);
    source.GST = documents::SignedReading(totals.GST);
    source.SED = documents::SignedReading(totals.SED);
    source.TInc = documents::SignedReading(totals.TInc);
    return source;
}

documents::Document ChallanGatePass(const ChallanEntry& challan, std::int64_t serial, const QDate& today,
                                    const DispatchSession& session)
{
    return challanGatePass(gatePassCapture(challan), serial, today, session);
}

documents::ConversionRows ChallanGatePassRows(const ChallanEntry& challan, std::function<DispatchSession()> session)
{
    return [challan = gatePassCapture(challan), session = std::move(session)](std::int64_t serial,
                                                                              const QDate& today) {
        return challanGatePass(challan, serial, today, session());
    };
}

documents::ConversionRows SavedDispatchRows(const SavedDispatch& kept, std::function<DispatchSession()> session)
{
    const bool isOrder = kept.entry.TranType == documents::kSaleOrderType;
    std::optional<documents::ConversionTarget> instance;
    if (isOrder)
        instance = SaleOrderConversionInstance(kept.afterSave);
    else if (kept.entry.TranType == documents::kGatePassOutType)
        instance = GatePassConversionInstance(kept.afterSave);
    if (!instance || !session)
        return {};
    const int type = instance->targetType;
    // What each tick builds from is made once, here: a source may have 500 lines.
    if (type == documents::kDeliveryChallanType)
        return [order = orderChallanCapture(kept), session = std::move(session)](std::int64_t serial,
                                                                                const QDate& today) {
            return orderChallan(order, serial, today, session());
        };
    if (isOrder)
        return [order = orderInvoiceSource(kept), type, session = std::move(session)](std::int64_t serial,
                                                                                     const QDate& today) {
            return orderInvoice(order, type, serial, today, session());
        };
    return [pass = gatePassInvoiceSource(kept), type, session = std::move(session)](std::int64_t serial,
                                                                                   const QDate& today) {
        return ConvertedInvoice(pass, type, serial, today, session(), kGatePassInvoice);
    };
}

} // namespace sales
