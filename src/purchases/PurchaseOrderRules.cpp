#include "purchases/PurchaseOrderRules.h"

#include "app/Parent.h"
#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::LoadResult;
using documents::Refusal;
using documents::StockLine;

namespace {

// A line value as the summary writes it: numbers in plain form, Null as nothing.
QString orderSummaryPart(const db::Value& v)
{
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return text::CStr(v.toDouble());
    return v.toString();
}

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

PurchaseOrderSession PurchaseOrderSessionOf(const app::Parent& parent)
{
    PurchaseOrderSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(parent);
    s.SLocation = parent.SLocation;
    s.InvPB = parent.InvPB;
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

db::Sql PurchaseOrderHeaderListSql(const PurchaseOrderSession& session)
{
    return db::Sql("SELECT * from transactions where trantype=92 and fyid = ? and companyid = ? order by docno",
                   {session.FYID, session.CompanyID});
}

std::int64_t NextPurchaseOrderSerial(const PurchaseOrderSession& session, const std::shared_ptr<db::Database>& database,
                                     db::Status* status)
{
    return documents::NextSerialOfType(kPurchaseOrderType, session, database, status);
}

PurchaseOrderTotals ComputePurchaseOrderTotals(const std::vector<StockLine>& lines)
{
    const documents::QuotationTotals q = documents::ComputeQuotationTotals(documents::SumLines(lines));
    return {q.TExc, q.GST, q.SED, q.TInc, q.wordsAmount};
}

db::Status ReadDefaultTerms(int companyId, QString* terms, const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return documents::NoDatabaseStatus();
    db::Recordset rs;
    const db::Status s = rs.TryOpen(db::Sql("select companyid, termspo from companies where companyid = ?", {companyId}),
                                    database, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    *terms = rs.EOF() ? QString() : documents::FieldOrNull(rs, "termspo").toString();
    return s;
}

db::Status WriteDefaultTerms(int companyId, const QString& terms, const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return documents::NoDatabaseStatus();
    return database->TryExecute(db::Sql("UPDATE Companies SET termspo = ? WHERE CompanyID = ?", {terms, companyId}));
}

// ---- Checks and the save ------------------------------------------------------------------------

std::optional<Refusal> ValidatePurchaseOrder(const PurchaseOrderEntry& e, const PurchaseOrderSession& session,
                                             const std::shared_ptr<db::Database>& database)
{
    if (text::IsNumeric(e.DocNo)) {
        db::Status status;
        if (documents::SerialTaken(kPurchaseOrderType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database, &status))
            return documents::CannotSaveRefusal(QLatin1String(kOrderSerialTaken), Refusal::Focus::DocNo);
        if (!status)
            return documents::CannotSaveRefusal(documents::SaveFailureText(status));
    }
    if (e.TrDate < session.FYStart)
        return documents::CannotSaveRefusal(QLatin1String(kOrderDateBeforeYear));
    if (e.TrDate > session.FYEnd)
        return documents::CannotSaveRefusal(QLatin1String(kOrderDateAfterYear));
    if (!text::IsNumeric(e.DocNo))
        return documents::CannotSaveRefusal(QLatin1String(kOrderSerialNotNumeric));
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
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value party = documents::WholeValue(e.PartyCodeTxt);
    const db::Value job = documents::PickListId(e.JobList);
    const db::Value location = session.SLocation;
    HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.Terms});
    h.push_back({"EmpID", documents::PickListId(e.EmpList)});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", kPurchaseOrderType});
    h.push_back({"D1", empty});
    h.push_back({"D1Date", e.D1Dt});
    h.push_back({"D2", empty});
    h.push_back({"D2Date", empty});
    h.push_back({"PartyCode", party});
    h.push_back({"PartyCode2", party});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    h.push_back({"Text4", e.PartyGST});
    h.push_back({"Text5", e.PartyNTN});
    h.push_back({"Text6", empty});
    h.push_back({"Text7", empty});
    h.push_back({"Text8", e.Conditions});
    if (e.Adding) {  // a stored order keeps its conversion marks
        h.push_back({"Text9", empty});
        h.push_back({"Text10", empty});
    }
    h.push_back({"Text11", empty});
    h.push_back({"Text12", empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage"})
        h.push_back({name, zero});
    h.push_back({"TrAmount", documents::AmountValue(e.TExc)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", zero});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(e.TInc))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", 1});
    h.push_back({"Cancel", e.CancelOption ? 1 : 0});
    h.push_back({"InvLedger", 1});
    return h;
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
    QString out;
    for (const StockLine& l : lines) {
        if (!l.isLine())
            continue;
        const double taxes = documents::CellNumber(l.Tax1Amt) + documents::CellNumber(l.Tax2Amt);
        out += QLatin1Char('(') + orderSummaryPart(l.ItemName) + QLatin1String(" - ") + orderSummaryPart(l.StockIn) +
               orderSummaryPart(l.Unit) + QLatin1String(" @Rs.") + orderSummaryPart(l.Rate) + QLatin1String(" =Rs.") +
               orderSummaryPart(l.ItemValue) + QLatin1String(" +S.Tax Rs.") + text::CStr(taxes) +
               QLatin1String(" =Rs.") + orderSummaryPart(l.TotalInclTax) + QLatin1String(") ");
    }
    return out;
}

documents::Document PurchaseOrderDocument(const PurchaseOrderEntry& e, const PurchaseOrderSession& session)
{
    documents::Document doc = documents::DocumentFrame(kPurchaseOrderType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo, kOrderSerialTaken);
    doc.header = ComputePurchaseOrderHeader(e, session);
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
    LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kPurchaseOrderType, session, database);
    if (!result.loaded())
        return result;
    const auto text = [&h](const char* name) { return documents::FieldOrNull(h, name).toString(); };
    PurchaseOrderEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = text("DocNo");
    e.LoadedDocNo = e.DocNo;
    e.TrDate = documents::FieldOrNull(h, "TranDate").toDate();
    e.D1Dt = text("D1Date");
    e.PartyCodeTxt = text("PartyCode");
    e.PartyNameTxt = text("Text1");
    e.PartyAddress = text("Text2");
    e.PartyTel = text("Text3");
    e.PartyGST = text("Text4");
    e.PartyNTN = text("Text5");
    e.Terms = text("Nature");
    e.Conditions = text("Text8");
    e.ConvLbl1 = text("Text9");
    e.ConvLbl2 = text("Text10");
    e.Desc = text("Desc");
    e.JobList.boundId = documents::FieldOrNull(h, "JobIDFrom").toLongLong();
    e.EmpList.boundId = documents::FieldOrNull(h, "EmpID").toLongLong();
    e.CancelOption = documents::FieldOrNull(h, "Cancel").toBool();
    *loaded = std::move(e);
    result.outcome = LoadResult::Outcome::Loaded;
    return result;
}

db::Status DeletePurchaseOrder(std::int32_t tranNo, const PurchaseOrderSession& session, bool* found,
                               const std::shared_ptr<db::Database>& database)
{
    *found = false;
    if (!database)
        return documents::NoDatabaseStatus();
    int changes = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            return database->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ? AND TranType = 92 AND "
                                                "FYID = ? AND CompanyID = ?",
                                                {tranNo, session.FYID, session.CompanyID}),
                                        &changes);
        },
        database);
    *found = s.ok() && changes == 1;
    return s;
}

// ---- Conversion ---------------------------------------------------------------------------------

OrderCapture CaptureOrder(const PurchaseOrderEntry& e, std::int32_t savedTranNo)
{
    OrderCapture c;
    c.OrderTranNo = savedTranNo;
    c.DocNo = e.DocNo;
    c.TrDate = e.TrDate;
    c.Terms = e.Terms;
    c.Desc = e.Desc;
    c.PartyCodeTxt = e.PartyCodeTxt;
    c.PartyNameTxt = e.PartyNameTxt;
    c.PartyAddress = e.PartyAddress;
    c.PartyTel = e.PartyTel;
    c.PartyGST = e.PartyGST;
    c.PartyNTN = e.PartyNTN;
    c.TExc = e.TExc;
    c.GST = e.GST;
    c.SED = e.SED;
    c.TInc = e.TInc;
    c.JobRef = documents::PickListId(e.JobList).toLongLong();
    c.EmpRef = documents::PickListId(e.EmpList).toLongLong();
    c.CancelValue = e.CancelOption ? 1 : 0;
    c.LineSummary = PurchaseOrderLineSummary(e.lines);
    for (const StockLine& l : e.lines)
        if (l.isLine())
            c.lines.push_back(l);
    return c;
}

documents::ConversionInstance OrderBillInstance(OrderBillType type, QAbstractButton* button, forms::Timer* timer)
{
    if (type == OrderBillType::Tax)
        return {button, 56, kOrderToTaxBill, timer, static_cast<int>(type), QStringLiteral("PurchaseBills"),
                QStringLiteral("Text10"), QStringLiteral("Purchase (Tax) No. ")};
    return {button, 58, kOrderToBill, timer, static_cast<int>(type), QStringLiteral("PurchaseBillsSimple"),
            QStringLiteral("Text10"), QStringLiteral("Purchase (Non Tax) No. ")};
}

QString ConversionMark(OrderBillType type, std::int64_t billSerial)
{
    return documents::ConversionMark(OrderBillInstance(type).markPrefix, billSerial);
}

documents::Document ConvertedBill(const OrderCapture& o, OrderBillType type, std::int64_t billSerial,
                                  const QDate& today, const PurchaseOrderSession& session)
{
    using documents::AmountValue;
    const bool tax = type == OrderBillType::Tax;
    const int tranType = static_cast<int>(type);
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value location = session.SLocation;
    const db::Value vendor = documents::WholeValue(o.PartyCodeTxt);

    // The purchases are the lines' values net of their discounts, as a bill typed in its own
    // window posts them; for an order typed in its window (no discount column) this is TExc.
    db::money::Sum net;
    for (const StockLine& l : o.lines)
        net.add(db::money::Round(documents::CellNumber(l.ItemValue)));
    const double netValue = net.value();
    const QString netText = documents::TotalText(netValue);
    const QString owedText = tax ? o.TInc : netText;

    documents::Document doc;
    doc.tranType = tranType;
    doc.serial = billSerial;
    doc.serialTakenText = QLatin1String(kOrderSerialTaken);

    HeaderColumns& h = doc.header;
    h.push_back({"DocNo", billSerial});
    h.push_back({"DocNo2", billSerial});
    h.push_back({"TranDate", db::Value(today)});
    h.push_back({"Nature", o.Terms});
    h.push_back({"EmpID", o.EmpRef});
    h.push_back({"JobIDFrom", o.JobRef});
    h.push_back({"JobIDTo", o.JobRef});
    h.push_back({"Desc", o.Desc});
    h.push_back({"TranType", tranType});
    h.push_back({"D1", empty});
    h.push_back({"D1Date", empty});
    h.push_back({"D2", o.DocNo});
    h.push_back({"D2Date", text::IsoDate(o.TrDate)});
    h.push_back({"PartyCode", kPurchasesAccount});
    h.push_back({"PartyCode2", vendor});
    h.push_back({"Text1", o.PartyNameTxt});
    h.push_back({"Text2", o.PartyAddress});
    h.push_back({"Text3", o.PartyTel});
    h.push_back({"Text4", o.PartyGST});
    h.push_back({"Text5", o.PartyNTN});
    for (const char* name : {"Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount"})
        h.push_back({name, zero});
    h.push_back({"Tax1", AmountValue(o.GST)});
    h.push_back({"Tax2", AmountValue(o.SED)});
    h.push_back({"AdditionalTax", zero});
    h.push_back({"Carriage", zero});
    h.push_back({"TrAmount", AmountValue(owedText)});
    h.push_back({"Received", zero});
    h.push_back({"Balance", AmountValue(owedText)});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(owedText))});
    h.push_back({"LocationFrom", location});
    h.push_back({"LocationTo", location});
    h.push_back({"Posted", session.AutoPost});
    h.push_back({"Cancel", o.CancelValue});
    h.push_back({"InvLedger", session.InvPB});

    const QString narration = o.PartyNameTxt + QLatin1String(" - ") + o.LineSummary;
    doc.ledger.push_back(orderLedgerLine(kPurchasesAccount, QStringLiteral("Purchases"), narration,
                                         db::money::Round(netValue), db::Value()));
    if (tax && documents::PlainReading(o.GST) > 0)
        doc.ledger.push_back(orderLedgerLine(std::int64_t(22001002), QStringLiteral("Sales Tax Payable"), narration,
                                             AmountValue(o.GST), db::Value()));
    if (tax && documents::PlainReading(o.SED) > 0)
        doc.ledger.push_back(orderLedgerLine(std::int64_t(22001003), QStringLiteral("Further Tax on Unregistered Payable"),
                                             narration, AmountValue(o.SED), db::Value()));
    doc.ledger.push_back(orderLedgerLine(vendor, o.PartyNameTxt, o.LineSummary, db::Value(), AmountValue(owedText)));

    ChildRows stock = documents::StockLines(
        {QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("Packs"),
         QStringLiteral("PackPcs"), QStringLiteral("StockIn"), QStringLiteral("Unit"), QStringLiteral("Rate"),
         QStringLiteral("GrossAmt"), QStringLiteral("DiscRate"), QStringLiteral("DiscAmt"), QStringLiteral("ItemValue"),
         QStringLiteral("Tax1RateType"), QStringLiteral("Tax1Rate"), QStringLiteral("Tax1Amt"),
         QStringLiteral("Tax2RateType"), QStringLiteral("Tax2Rate"), QStringLiteral("Tax2Amt"),
         QStringLiteral("TotalInclTax"), QStringLiteral("LocationID"), QStringLiteral("JobID")});
    std::int64_t serial = 0;
    for (const StockLine& l : o.lines) {
        ChildRow row;
        row.values = {++serial,       l.ItemCode,   l.ItemName,     1,
                      1,              l.StockIn,    l.Unit,         l.Rate,
                      l.GrossAmt,     l.DiscRate,   l.DiscAmt,      l.ItemValue,
                      l.Tax1RateType, tax ? l.Tax1Rate : zero,      tax ? l.Tax1Amt : zero,
                      l.Tax2RateType, tax ? l.Tax2Rate : zero,      tax ? l.Tax2Amt : zero,
                      tax ? l.TotalInclTax : l.ItemValue,           location,
                      o.JobRef};
        stock.rows.push_back(std::move(row));
    }
    doc.children.push_back(std::move(stock));

    ChildRows payable;
    payable.table = QStringLiteral("AgingCr");
    payable.keyColumn = QStringLiteral("Serial");
    for (const char* name : {"DocNo", "DocNo2", "VendorInvNo", "TranDate", "TranDate2", "PartyCode", "TranType",
                             "TrAmount", "TrAmountExTax", "Return", "Payment", "WHTaxRt", "WHTax", "FloodTaxRt",
                             "FloodTax", "STRt", "STax", "Discount", "AdvAdj", "TotPayment", "FYID", "CompanyID"})
        payable.columns << QLatin1String(name);
    db::Params p = {billSerial, billSerial, empty, db::Value(today), db::Value(today), vendor, tranType,
                    AmountValue(owedText), tax ? AmountValue(o.GST) : zero};
    for (int i = 0; i < 11; ++i)  // Return ... TotPayment
        p.push_back(zero);
    p.push_back(session.FYID);
    p.push_back(session.CompanyID);
    payable.rows.push_back(ChildRow{0, std::move(p)});
    doc.children.push_back(std::move(payable));
    return doc;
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
