#include "purchases/PurchaseOrderRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::Refusal;
using documents::StockLine;

namespace {

LedgerLine orderLedgerLine(db::Value accCode, const QString& accName, const QString& desc, db::Value debit,
                           db::Value credit)
{
    LedgerLine l;
    l.AccCode = std::move(accCode);
    l.AccName = accName;
    l.Desc = desc;
    l.Debit = std::move(debit);
    l.Credit = std::move(credit);
    return l;
}

} // namespace

PurchaseOrderSession PurchaseOrderSessionOf(const app::SessionValues& values)
{
    PurchaseOrderSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(values);
    s.SLocation = values.SLocation;
    s.InvPB = values.InvPB;
    s.InvIGP = values.InvIGP;
    return s;
}

// ---- The line grid ------------------------------------------------------------------------------

documents::StockGridConfig PurchaseOrderGridConfig()
{
    documents::StockGridConfig c;
    c.quantityField = QStringLiteral("StockIn");
    c.columns = documents::StockLineColumns(c.quantityField);
    documents::ShowLineColumns(c.columns, {0, 2, 3, 4, 5, 9, 11, 12, 14, 15, 16});
    c.columns[documents::kLinePacking].caption = QStringLiteral("                           Packing Detail");
    c.taxAmountsTyped = true;
    c.discountRounding = documents::DiscountRounding::TwoDecimals;
    c.listOffsetTwips = 310;
    c.listWidthTwips = 7800;
    return c;
}

documents::LineCheckConfig PurchaseOrderLineChecks()
{
    return documents::LineCheckConfig::PurchaseBills();
}

// ---- Numbering, totals, terms -------------------------------------------------------------------

std::int64_t NextPurchaseOrderSerial(const PurchaseOrderSession& session, const std::shared_ptr<db::Database>& database,
                                     db::Status* status)
{
    return documents::NextSerialOfType(kPurchaseOrderType, session, database, status);
}

PurchaseOrderTotals ComputePurchaseOrderTotals(const std::vector<StockLine>& lines)
{
    const documents::QuotationTotals q = documents::ComputeQuotationTotals(documents::SumLines(lines));
    return {documents::SignedReading(q.TExc), documents::SignedReading(q.GST), documents::SignedReading(q.SED),
            documents::SignedReading(q.TInc), q.wordsAmount};
}

// ---- Checks and the save ------------------------------------------------------------------------

std::optional<Refusal> ValidatePurchaseOrder(const PurchaseOrderEntry& e, const PurchaseOrderSession& session,
                                             const std::shared_ptr<db::Database>& database)
{
    if (std::optional<Refusal> taken = documents::TradeSerialRefusal(e, session, database))
        return taken;
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kOrderDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kOrderDateAfterYear));
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (e.PartyNameTxt.isEmpty())
        return documents::CannotSaveRefusal(QLatin1String(kOrderBadVendor));
    if (documents::PickListRefused(e.JobList))
        return documents::CannotSaveRefusal(QLatin1String(kOrderBadJob));
    if (documents::PickListRefused(e.EmpList))
        return documents::CannotSaveRefusal(QLatin1String(kOrderBadEmployee));
    return std::nullopt;
}

HeaderColumns ComputePurchaseOrderHeader(const PurchaseOrderEntry& e, const PurchaseOrderSession& session)
{
    return documents::TradeHeaderColumns(e, documents::DocumentTypeOf(kPurchaseOrderType).header,
                                         {.Text8 = e.Conditions}, std::int64_t(1), session.SLocation);
}

ChildRows ComputePurchaseOrderLines(const PurchaseOrderEntry& e, const PurchaseOrderSession& session)
{
    documents::LineStamp stamp;
    stamp.quantityField = QStringLiteral("StockIn");
    stamp.LocationID = session.SLocation;
    stamp.JobID = documents::PickListId(e.JobList);
    return documents::StockLineBatch(e.lines, stamp);
}

QString PurchaseOrderLineSummary(const std::vector<StockLine>& lines)
{
    return documents::LineNarration(lines, QStringLiteral("Rs."), QStringLiteral("StockIn"));
}

documents::Document PurchaseOrderDocument(const PurchaseOrderEntry& e, const PurchaseOrderSession& session)
{
    documents::Document doc = documents::TradeDocument(e, ComputePurchaseOrderHeader(e, session));
    doc.children.push_back(ComputePurchaseOrderLines(e, session));
    return doc;
}

documents::SaveResult SavePurchaseOrder(const PurchaseOrderEntry& e, const PurchaseOrderSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo == 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(PurchaseOrderDocument(e, session), session, database);
}

// ---- Load and delete ----------------------------------------------------------------------------

LoadResult LoadPurchaseOrder(std::int32_t tranNo, const PurchaseOrderSession& session, PurchaseOrderEntry* loaded,
                             const std::shared_ptr<db::Database>& database)
{
    PurchaseOrderEntry e;
    db::Recordset h;
    const LoadResult result = documents::LoadTradeHeader(tranNo, kPurchaseOrderType, session, &e, &h, database);
    if (!result.loaded() || !loaded)
        return result;
    e.Conditions = documents::StoredText(h, "Text8");
    *loaded = std::move(e);
    return result;
}

db::Status DeletePurchaseOrder(std::int32_t tranNo, const PurchaseOrderSession& session, bool* found,
                               const std::shared_ptr<db::Database>& database)
{
    return documents::DeleteStoredDocument(tranNo, kPurchaseOrderType, session, found, database);
}

// ---- Conversion ---------------------------------------------------------------------------------

OrderCapture CaptureOrder(const PurchaseOrderEntry& e, std::int32_t savedTranNo)
{
    OrderCapture c;
    c.OrderTranNo = savedTranNo;
    c.order = e;
    c.order.Adding = false;
    c.order.TranNo = savedTranNo;
    c.order.lines.clear();
    for (const StockLine& l : e.lines)
        if (l.isLine())
            c.order.lines.push_back(l);
    return c;
}

documents::ConversionTarget OrderBillInstance(OrderBillType type)
{
    const int tranType = static_cast<int>(type);
    if (type == OrderBillType::Tax)
        return documents::ConversionInto(tranType, kOrderToTaxBill, QStringLiteral("Text10"),
                                         QStringLiteral("Purchase (Tax) No. "));
    return documents::ConversionInto(tranType, kOrderToBill, QStringLiteral("Text10"),
                                     QStringLiteral("Purchase (Non Tax) No. "));
}

documents::ConversionTarget OrderGatePassInstance()
{
    return documents::ConversionInto(documents::kGatePassInType, kOrderToGatePass, QStringLiteral("Text9"),
                                     QStringLiteral("I.G.P. No. "));
}

QString ConversionMark(OrderBillType type, std::int64_t billSerial)
{
    return documents::ConversionMark(OrderBillInstance(type).markPrefix, billSerial);
}

documents::Document ConvertedPurchaseBill(const BillSource& source, OrderBillType type, std::int64_t billSerial,
                                          const QDate& today, const documents::DocumentSession& session, int invPB)
{
    const documents::TradeHeader& s = source.header;
    const bool tax = type == OrderBillType::Tax;
    const int tranType = static_cast<int>(type);
    const db::Value vendor = documents::WholeValue(s.PartyCodeTxt);

    // The purchases are the lines' values net of their discounts, as a bill typed in its own
    // window posts them; for lines without a discount this is the total before tax.
    db::money::Sum net;
    for (const StockLine& l : s.lines)
        net.add(db::money::Round(documents::CellNumber(l.ItemValue)));
    const double netValue = net.value();
    const double owed = tax ? s.TInc : documents::SignedReading(documents::TotalText(netValue));

    documents::TradeHeader h = documents::ConvertedHeader(s, tranType, billSerial, today);
    h.D1.clear();
    h.D1Dt.clear();
    h.IncomeCode = QString::number(kPurchasesAccount);
    h.PostOpt = session.AutoPost != 0;
    h.Discount = h.AddTax = h.Carriage = h.Received = 0;
    if (!tax)
        h.GST = h.SED = 0;  // a bill without tax stores no tax in its header, as its ledger and lines carry none
    h.NetTotal = owed;
    h.Balance = owed;
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, documents::DocumentTypeOf(tranType).header, {}, std::int64_t(invPB)));

    const QString narration = s.PartyNameTxt + QLatin1String(" - ") + source.summary;
    doc.ledger.push_back(orderLedgerLine(kPurchasesAccount, QStringLiteral("Purchases"), narration,
                                         db::money::Round(netValue), db::Value()));
    if (tax && db::money::IsPositive(s.GST))
        doc.ledger.push_back(orderLedgerLine(std::int64_t(22001002), QStringLiteral("Sales Tax Payable"), narration,
                                             documents::MoneyValue(s.GST), db::Value()));
    if (tax && db::money::IsPositive(s.SED))
        doc.ledger.push_back(orderLedgerLine(std::int64_t(22001003), QStringLiteral("Further Tax on Unregistered Payable"),
                                             narration, documents::MoneyValue(s.SED), db::Value()));
    doc.ledger.push_back(orderLedgerLine(vendor, s.PartyNameTxt, source.summary, db::Value(), documents::MoneyValue(owed)));

    std::vector<StockLine> lines = documents::ConvertedLines(s.lines, source.productSerials);
    if (!tax)
        lines = documents::LinesWithoutTax(std::move(lines));
    doc.children.push_back(documents::StockLineBatch(
        lines, {.quantityField = QStringLiteral("StockIn"), .LocationID = s.LocationList.boundId,
                .JobID = documents::PickListId(s.JobList)}));

    documents::OpenItem payable;
    payable.DocNo = billSerial;
    payable.DocNo2 = billSerial;
    payable.TranDate = db::Value(today);
    payable.TranDate2 = db::Value(today);
    payable.PartyCode = vendor;
    payable.TranType = tranType;
    payable.TrAmount = owed;
    payable.TrAmountExTax = tax ? s.GST : 0.0;
    doc.children.push_back(documents::OpenItemRows(documents::OpenItemSide::Payable, payable, session));
    return doc;
}

documents::Document ConvertedBill(const OrderCapture& capture, OrderBillType type, std::int64_t billSerial,
                                  const QDate& today, const PurchaseOrderSession& session)
{
    const PurchaseOrderEntry& o = capture.order;
    BillSource source;
    documents::TradeHeader& h = source.header;
    h = o;
    // The order's serial and date are the bill's purchase order reference.
    h.D2 = o.DocNo;
    h.D2Dt = text::Format(o.TrDate, QStringLiteral("Short Date"));  // as the date box shows it
    h.LocationList.boundId = session.SLocation;
    source.summary = PurchaseOrderLineSummary(o.lines);
    return ConvertedPurchaseBill(source, type, billSerial, today, session, session.InvPB);
}

ConversionResult ConvertPurchaseOrder(const OrderCapture& order, OrderBillType type, const PurchaseOrderSession& session,
                                      const QDate& today, const std::shared_ptr<db::Database>& database)
{
    if (!database) {
        ConversionResult result;
        result.save.status = documents::NoDatabaseStatus();
        return result;
    }
    return documents::WriteConversion(
        OrderBillInstance(type), kPurchaseOrderType, order.OrderTranNo,
        [&](std::int64_t serial, const QDate& day) { return ConvertedBill(order, type, serial, day, session); },
        session, today, database);
}

} // namespace purchases
