#include "purchases/GatePassConversion.h"

#include "documents/DocumentSerials.h"
#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"

#include "platform/text/Text.h"

#include <QDateTime>

#include <utility>

namespace purchases {

namespace {

// How a gate pass made from an order is stored: the vendor in both party codes, the order's
// employee and job, posted, the total excluding tax as its amount and words, the session's
// location.
constexpr documents::HeaderPlan kOrderGatePassPlan{.party = documents::PartyColumns::PartyTwice,
                                                   .employee = true,
                                                   .job = true,
                                                   .amounts = true,
                                                   .amount = documents::HeaderFigure::TotalExTax,
                                                   .words = documents::HeaderFigure::TotalExTax,
                                                   .alwaysPosted = true,
                                                   .location = documents::HeaderLocation::Session,
                                                   .keptMarks = 0};

} // namespace

// ---- Purchase order to inward gate pass ---------------------------------------------------------

documents::Document OrderGatePass(const OrderCapture& capture, std::int64_t serial, const QDate& today,
                                  const PurchaseOrderSession& session)
{
    const PurchaseOrderEntry& o = capture.order;
    documents::TradeHeader h = documents::ConvertedHeader(o, documents::kGatePassInType, serial, today);
    h.D1.clear();
    h.D1Dt.clear();
    h.D2 = o.DocNo;
    h.D2Dt = text::Format(o.TrDate, QStringLiteral("Short Date"));  // as the gate pass's box shows it
    h.Discount = h.AddTax = h.Carriage = h.Received = h.GST = h.SED = 0;
    h.Balance = h.TExc;
    const QDateTime now = session.now.isValid() ? session.now : QDateTime::currentDateTime();
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, kOrderGatePassPlan, {.Text6 = text::Format(now, QStringLiteral("Long Time"))},
                                         std::int64_t(session.InvIGP), session.SLocation));
    doc.children.push_back(documents::StockLineBatch(
        documents::ConvertedLines(o.lines, false),
        {.quantityField = QStringLiteral("StockIn"), .LocationID = std::int64_t(session.SLocation),
         .JobID = documents::PickListId(o.JobList)}));
    return doc;
}

documents::ConversionRows PurchaseOrderRows(const documents::ConversionTarget& target, OrderCapture order,
                                            std::function<PurchaseOrderSession()> session)
{
    return [order = std::move(order), type = target.targetType, session = std::move(session)](
               std::int64_t serial, const QDate& today) {
        if (type == documents::kGatePassInType)
            return OrderGatePass(order, serial, today, session());
        return ConvertedBill(order, static_cast<OrderBillType>(type), serial, today, session());
    };
}

documents::ConversionResult ConvertOrderToGatePass(const OrderCapture& order, const PurchaseOrderSession& session,
                                                   const QDate& today, const std::shared_ptr<db::Database>& database)
{
    return documents::WriteConversion(
        OrderGatePassInstance(), kPurchaseOrderType, order.OrderTranNo,
        [&](std::int64_t serial, const QDate& day) { return OrderGatePass(order, serial, day, session); }, session,
        today, database);
}

// ---- Inward gate pass to purchase bill ----------------------------------------------------------

OrderBillType GatePassBillType(std::uint8_t afterSave)
{
    return afterSave == 3 ? OrderBillType::Tax : OrderBillType::NonTax;
}

documents::Document GatePassBill(const GatePassCapture& pass, OrderBillType type, std::int64_t serial,
                                 const QDate& today, const GatePassSession& session)
{
    BillSource source;
    source.header = pass.entry;
    documents::TradeHeader& h = source.header;
    h.EmpList = {};
    // The amounts are those of the saved lines, as the pass's totals show them.
    const GatePassTotals t = ComputeGatePassTotals(h.lines);
    h.TExc = t.TExc;
    h.GST = t.GST;
    h.SED = t.SED;
    h.TInc = t.TInc;
    source.summary = pass.LineSummary;
    source.productSerials = true;
    return ConvertedPurchaseBill(source, type, serial, today, session, session.InvPB);
}

documents::ConversionRows GatePassBillRows(GatePassCapture pass, std::function<GatePassSession()> session)
{
    return [pass = std::move(pass), session = std::move(session)](std::int64_t serial, const QDate& today) {
        return GatePassBill(pass, GatePassBillType(pass.afterSave), serial, today, session());
    };
}

documents::ConversionResult ConvertGatePass(const GatePassCapture& pass, const GatePassSession& session,
                                            const QDate& today, const std::shared_ptr<db::Database>& database)
{
    return documents::WriteConversion(
        GatePassBillInstance(pass.afterSave), kGatePassInType, pass.TranNo,
        [&](std::int64_t serial, const QDate& day) {
            return GatePassBill(pass, GatePassBillType(pass.afterSave), serial, day, session);
        },
        session, today, database);
}

} // namespace purchases
