#include "sales/QuotationConversion.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace sales {

using documents::ChildRow;
using documents::ChildRows;
using documents::LedgerLine;
using documents::StockLine;

namespace {

inline constexpr const char* kConvertedIncomeCode = "40001001";

// An amount as the total boxes show it, so that a captured total reads like them.
QString convertedMoneyText(double amount) { return text::Format(amount, QStringLiteral("0.00; (0.00)")); }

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
                                     const SaleSession& session)
{
    const bool withTax = invoiceType == kSaleInvoiceType;
    const db::Value zero = std::int64_t(0);
    const double gst = documents::SignedReading(s.GST);
    const double sed = documents::SignedReading(s.SED);
    // The tax invoice charges the total including tax; the invoice without tax the lines' net
    // value (which is the total excluding tax when no line has a discount).
    const double amount = db::money::Round(withTax ? documents::SignedReading(s.TInc) : NetLineValue(s.lines));

    documents::TradeHeader h;
    h.TranType = invoiceType;
    h.DocNo = QString::number(serial);
    h.TrDate = today;
    h.Terms = s.Terms;
    h.Desc = s.Desc;
    h.EmpList = {QString::number(s.EmpID), true, s.EmpID};
    h.JobList = {QString::number(s.JobID), true, s.JobID};
    h.LocationList.boundId = s.LocationID;
    h.D1 = s.D1;
    h.D1Dt = s.D1Date;
    h.D2 = s.D2;
    h.D2Dt = s.D2Date;
    h.IncomeCode = QLatin1String(kConvertedIncomeCode);
    h.PartyCodeTxt = s.PartyCodeTxt;
    h.PartyNameTxt = s.PartyNameTxt;
    h.PartyAddress = s.PartyAddress;
    h.PartyTel = s.PartyTel;
    h.PartyGST = s.PartyGST;
    h.PartyNTN = s.PartyNTN;
    h.CancelOption = s.Cancel != 0;
    h.PostOpt = session.AutoPost == 1;
    const bool taxTotals = withTax || s.keepTaxTotalsWithoutTax;
    h.GST = taxTotals ? gst : 0;
    h.SED = taxTotals ? sed : 0;
    h.NetTotal = amount;
    h.Balance = amount;
    documents::Document doc = documents::TradeDocument(
        h, documents::TradeHeaderColumns(h, documents::DocumentTypeOf(invoiceType).header, {},
                                         std::int64_t(session.InvSI ? 1 : 0)));

    const db::Value customer = documents::WholeValue(s.PartyCodeTxt);
    const QString described = s.PartyNameTxt + QStringLiteral(" - ") + s.Narration;
    doc.ledger.push_back(SaleLedgerLine(customer, s.PartyNameTxt, s.Narration, amount, std::nullopt));
    if (withTax) {
        // A tax total above 0 is credited, one below 0 debited.
        AddSignedSaleLine(doc.ledger, kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, gst, true);
        AddSignedSaleLine(doc.ledger, kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"),
                          described, sed, true);
    }
    doc.ledger.push_back(SaleLedgerLine(documents::WholeValue(QLatin1String(kConvertedIncomeCode)),
                                        QStringLiteral("Sales"), described, std::nullopt, NetLineValue(s.lines)));

    QStringList columns{QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
    if (s.copyProductSerials)
        columns << QStringLiteral("ProductSerials");
    columns << QStringLiteral("Packs") << QStringLiteral("PackPcs") << QStringLiteral("StockOut")
            << QStringLiteral("Unit") << QStringLiteral("Rate") << QStringLiteral("GrossAmt")
            << QStringLiteral("DiscRate") << QStringLiteral("DiscAmt") << QStringLiteral("ItemValue")
            << QStringLiteral("Tax1RateType") << QStringLiteral("Tax1Rate") << QStringLiteral("Tax1Amt")
            << QStringLiteral("Tax2RateType") << QStringLiteral("Tax2Rate") << QStringLiteral("Tax2Amt")
            << QStringLiteral("TotalInclTax") << QStringLiteral("LocationID") << QStringLiteral("JobID");
    ChildRows stock = documents::StockLines(columns);
    std::int64_t lineSerial = 0;
    for (const StockLine& l : s.lines) {
        db::Params p{++lineSerial, l.ItemCode, l.ItemName};
        if (s.copyProductSerials)
            p.push_back(l.ProductSerials);
        p.push_back(std::int64_t(1));
        p.push_back(std::int64_t(1));
        p.push_back(l.StockOut);
        p.push_back(l.Unit);
        p.push_back(l.Rate);
        p.push_back(l.GrossAmt);
        p.push_back(l.DiscRate);
        p.push_back(l.DiscAmt);
        p.push_back(l.ItemValue);
        p.push_back(l.Tax1RateType);
        p.push_back(withTax ? l.Tax1Rate : zero);
        p.push_back(withTax ? l.Tax1Amt : zero);
        p.push_back(l.Tax2RateType);
        p.push_back(withTax ? l.Tax2Rate : zero);
        p.push_back(withTax ? l.Tax2Amt : zero);
        p.push_back(withTax ? l.TotalInclTax : l.ItemValue);
        p.push_back(s.LocationID);
        p.push_back(s.JobID);
        stock.rows.push_back(ChildRow{0, std::move(p)});
    }
    doc.children.push_back(std::move(stock));

    documents::OpenItem item;
    item.DocNo = serial;
    item.DocNo2 = serial;
    item.TranDate = db::Value(today);
    item.TranDate2 = item.TranDate;
    item.PartyCode = customer;
    item.TranType = invoiceType;
    item.TrAmount = amount;
    item.TrAmountExTax = withTax ? gst : 0;
    doc.children.push_back(documents::OpenItemRows(documents::OpenItemSide::Receivable, item, session));
    return doc;
}

// ---- Quotation to invoice ------------------------------------------------------------------------

InvoiceSource CaptureQuotation(const SaleEntry& e, const QString& currencySymbol)
{
    InvoiceSource q;
    q.Terms = e.Terms;
    q.Desc = e.Desc;
    q.EmpID = documents::PickListId(e.EmpList).toLongLong();
    q.PartyCodeTxt = e.PartyCodeTxt;
    q.PartyNameTxt = e.PartyNameTxt;
    q.PartyAddress = e.PartyAddress;
    q.PartyTel = e.PartyTel;
    q.PartyGST = e.PartyGST;
    q.PartyNTN = e.PartyNTN;
    q.TExc = convertedMoneyText(e.TExc);
    q.GST = convertedMoneyText(e.GST);
    q.SED = convertedMoneyText(e.SED);
    q.TInc = convertedMoneyText(e.TInc);
    q.Cancel = e.CancelOption ? 1 : 0;
    q.Narration = SaleNarration(e.lines, currencySymbol);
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

namespace {

// The quotation's conversion into an invoice of `type`: its new-document right and window from
// the type table, the mark in `Text11`.
documents::ConversionInstance quotationInvoiceInstance(int type, std::uint8_t afterSave, const char* mark,
                                                       QAbstractButton* button, forms::Timer* timer)
{
    const documents::DocumentType& target = documents::DocumentTypeOf(type);
    return {button, target.addRight, afterSave, timer, type, QString::fromLatin1(target.window), QStringLiteral("Text11"),
            QLatin1String(mark)};
}

} // namespace

documents::ConversionInstance QuotationTaxInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return quotationInvoiceInstance(kSaleInvoiceType, kQuotationToTaxInvoice, kSalesTaxInvoiceMark, button, timer);
}

documents::ConversionInstance QuotationInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return quotationInvoiceInstance(kSimpleInvoiceType, kQuotationToInvoice, kNonTaxInvoiceMark, button, timer);
}

documents::Document QuotationInvoice(const InvoiceSource& quotation, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session)
{
    InvoiceSource q = quotation;
    q.JobID = 0;
    q.LocationID = session.SLocation;
    q.D1.clear();
    q.D1Date.clear();
    q.D2.clear();
    q.D2Date.clear();
    q.keepTaxTotalsWithoutTax = false;
    q.copyProductSerials = false;
    return ConvertedInvoice(q, invoiceType, serial, today, session);
}

} // namespace sales
