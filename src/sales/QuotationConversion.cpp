#include "sales/QuotationConversion.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace sales {

using documents::ChildRow;
using documents::ChildRows;
using documents::HeaderColumns;
using documents::LedgerLine;
using documents::StockLine;

namespace {

inline constexpr const char* kConvertedIncomeCode = "40001001";

// An amount as the total boxes show it, so that it is read like them (a negative one in brackets).
QString convertedMoneyText(double amount) { return text::Format(amount, QStringLiteral("0.00; (0.00)")); }

LedgerLine convertedLedgerLine(const db::Value& accCode, const QString& accName, const QString& desc, bool debit,
                               const db::Value& amount)
{
    LedgerLine l;
    l.AccCode = accCode;
    l.AccName = accName;
    l.Desc = desc;
    (debit ? l.Debit : l.Credit) = amount;
    return l;
}

// A tax total's line: a credit when above 0, a debit of its size when below, none at 0.
void convertedTaxLine(std::vector<LedgerLine>& out, std::int64_t account, const QString& name, const QString& desc,
                      const QString& box)
{
    const double amount = db::money::Round(documents::SignedReading(box));
    if (db::money::IsPositive(amount))
        out.push_back(convertedLedgerLine(account, name, desc, false, documents::AmountValue(box)));
    else if (db::money::IsNegative(amount))
        out.push_back(convertedLedgerLine(account, name, desc, true, db::money::Round(-amount)));
}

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
    const db::Value empty = QString();
    const db::Value serialValue = serial;
    const db::Value customer = documents::WholeValue(s.PartyCodeTxt);
    // The tax invoice charges the total including tax; the invoice without tax the lines' net
    // value (which is the total excluding tax when no line has a discount).
    const QString amountText = withTax ? s.TInc : convertedMoneyText(NetLineValue(s.lines));
    const db::Value amount = documents::AmountValue(amountText);
    const db::Value income = db::money::Round(NetLineValue(s.lines));

    documents::Document doc;
    doc.tranType = invoiceType;
    doc.serial = serialValue;
    doc.serialTakenText = SaleSerialTakenText(invoiceType);

    HeaderColumns& h = doc.header;
    h.push_back({"DocNo", serialValue});
    h.push_back({"DocNo2", serialValue});
    h.push_back({"TranDate", db::Value(today)});
    h.push_back({"Nature", s.Terms});
    h.push_back({"EmpID", s.EmpID});
    h.push_back({"JobIDFrom", s.JobID});
    h.push_back({"JobIDTo", s.JobID});
    h.push_back({"Desc", s.Desc});
    h.push_back({"TranType", invoiceType});
    h.push_back({"D1", s.D1});
    h.push_back({"D1Date", s.D1Date});
    h.push_back({"D2", s.D2});
    h.push_back({"D2Date", s.D2Date});
    h.push_back({"PartyCode", documents::WholeValue(QLatin1String(kConvertedIncomeCode))});
    h.push_back({"PartyCode2", customer});
    h.push_back({"Text1", s.PartyNameTxt});
    h.push_back({"Text2", s.PartyAddress});
    h.push_back({"Text3", s.PartyTel});
    h.push_back({"Text4", s.PartyGST});
    h.push_back({"Text5", s.PartyNTN});
    for (const char* name : {"Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    h.push_back({"Numeric1", zero});
    h.push_back({"Numeric2", zero});
    h.push_back({"Discount", zero});
    const bool taxTotals = withTax || s.keepTaxTotalsWithoutTax;
    h.push_back({"Tax1", taxTotals ? documents::AmountValue(s.GST) : zero});
    h.push_back({"Tax2", taxTotals ? documents::AmountValue(s.SED) : zero});
    h.push_back({"AdditionalTax", zero});
    h.push_back({"Carriage", zero});
    h.push_back({"TrAmount", amount});
    h.push_back({"Received", zero});
    h.push_back({"Balance", amount});
    h.push_back({"WordsAmt", documents::StoredAmountWords(documents::PlainReading(amountText))});
    h.push_back({"LocationFrom", s.LocationID});
    h.push_back({"LocationTo", s.LocationID});
    h.push_back({"Posted", session.AutoPost == 1 ? 1 : 0});
    h.push_back({"Cancel", s.Cancel});
    h.push_back({"InvLedger", session.InvSI ? 1 : 0});

    const QString described = s.PartyNameTxt + QStringLiteral(" - ") + s.Narration;
    doc.ledger.push_back(convertedLedgerLine(customer, s.PartyNameTxt, s.Narration, true, amount));
    if (withTax) {
        convertedTaxLine(doc.ledger, kSalesTaxPayable, QStringLiteral("Sales Tax Payable"), described, s.GST);
        convertedTaxLine(doc.ledger, kFurtherTaxPayable, QStringLiteral("Further Tax on Unregistered Payable"),
                         described, s.SED);
    }
    doc.ledger.push_back(convertedLedgerLine(documents::WholeValue(QLatin1String(kConvertedIncomeCode)),
                                             QStringLiteral("Sales"), described, false, income));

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

    ChildRows aging = SaleReceivableRows();
    db::Params a{serialValue, serialValue, db::Value(today), db::Value(today), customer, invoiceType, amount,
                 withTax ? documents::AmountValue(s.GST) : zero};
    for (int i = 0; i < 11; ++i)  // Return ... AdvAdj, TotPayment
        a.push_back(zero);
    a.push_back(session.FYID);
    a.push_back(session.CompanyID);
    aging.rows.push_back(ChildRow{0, std::move(a)});
    doc.children.push_back(std::move(aging));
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
    q.TExc = e.TExc;
    q.GST = e.GST;
    q.SED = e.SED;
    q.TInc = e.TInc;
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

documents::ConversionInstance QuotationTaxInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return {button, 94, kQuotationToTaxInvoice, timer, kSaleInvoiceType, QStringLiteral("SaleInvoices"),
            QStringLiteral("Text11"), QLatin1String(kSalesTaxInvoiceMark)};
}

documents::ConversionInstance QuotationInvoiceInstance(QAbstractButton* button, forms::Timer* timer)
{
    return {button, 95, kQuotationToInvoice, timer, kSimpleInvoiceType, QStringLiteral("SaleInvoicesSimple"),
            QStringLiteral("Text11"), QLatin1String(kNonTaxInvoiceMark)};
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
