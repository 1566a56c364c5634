#include "vouchers/AllocationGrid.h"

#include "platform/db/Criteria.h"
#include "platform/text/Text.h"

#include <QRegularExpression>

namespace vouchers {

namespace {

const char* AllocationPaymentCaption(VoucherType type)
{
    switch (type) {
    case VoucherType::BankReceipt: return "Cheque Receipt for Amt.";
    case VoucherType::CashReceipt: return "Cash Receipt for Amount";
    case VoucherType::BankPayment: return "Cheque Paid for Amount";
    case VoucherType::CashPayment:
    default: return "   Cash Paid for Amount";
    }
}

// The "Select Invoice" message of an amount or rate cell of an empty row.
const char* AllocationSelectInvoiceText(bool receipt, int column)
{
    switch (column) {
    case kAgWHTaxRt: return "Select invoice no. before entering with-holding tax rate.";
    case kAgWHTax: return "Select invoice no. before entering with-holding tax amount.";
    case kAgFloodTaxRt: return "Select invoice no. before entering flood tax rate.";
    case kAgFloodTax: return "Select invoice no. before entering flood tax amount.";
    case kAgSTRt: return "Select invoice no. before entering sales tax rate.";
    case kAgSTax: return "Select invoice no. before entering sales tax amount.";
    case kAgAdvAdj: return "Select invoice no. before entering advance adjustment.";
    case kAgDiscount: return "Select invoice no. before entering discount.";
    case kAgTotPayment:
    default:
        return receipt ? "Select invoice no. before entering amount credited to party."
                       : "Select invoice no. before entering amount debited to party.";
    }
}

bool AllocationIsRateColumn(int column)
{
    return column == kAgWHTaxRt || column == kAgFloodTaxRt || column == kAgSTRt;
}

bool AllocationIsAmountColumn(int column)
{
    return column == kAgWHTax || column == kAgFloodTax || column == kAgSTax || column == kAgAdvAdj
        || column == kAgDiscount || column == kAgTotPayment;
}

db::Value AllocationField(const db::Recordset& rs, int row, int field)
{
    return field < 0 ? db::Value() : rs.ValueAt(row, field);
}

} // namespace

QList<forms::ColumnDef> AllocationGridColumns(VoucherType type)
{
    using forms::Align;
    using forms::ColumnDef;
    const bool receipt = RulesOf(type).receipt;
    const QString amounts = QStringLiteral("0.00;(0.00)");
    QList<ColumnDef> columns = {
        {receipt ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo"), QStringLiteral("   Invoice No."), 1200,
         QString(), Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral(" Invoice Date"), 1155, QStringLiteral("dd-MM-yyyy"), Align::Center},
        {QStringLiteral("Payment"), QString::fromLatin1(AllocationPaymentCaption(type)), 1995, amounts, Align::Right},
        {QStringLiteral("WHTaxRt"), QStringLiteral("   W.H.T.        Rate %"), 900, amounts, Align::Center},
        {QStringLiteral("WHTax"), QStringLiteral("       W.H.T.                Amount"), 1305, amounts, Align::Right},
        ColumnDef(QStringLiteral("FloodTaxRt"), QStringLiteral("Flood Tax     Rate %"), 900, amounts, Align::Center).hide(),
        ColumnDef(QStringLiteral("FloodTax"), QStringLiteral("  Flood Tax         Amount"), 1095, amounts, Align::Right).hide(),
        {QStringLiteral("STRt"), QStringLiteral("   G.S.T.        Rate %"), 900, amounts, Align::Center},
        {QStringLiteral("STax"), QStringLiteral("        G.S.T.                 Amount"), 1305, amounts, Align::Right},
        {QStringLiteral("AdvAdj"), QStringLiteral("      Advance              Adjusted"), 1305, amounts, Align::Right},
        {QStringLiteral("Discount"),
         receipt ? QStringLiteral("     Discount                 Given") : QStringLiteral("     Discount              Received"),
         1305, amounts, Align::Right},
        {QStringLiteral("TotPayment"),
         receipt ? QStringLiteral("  Total Credited to Party") : QStringLiteral("  Total Debited to Party"), 1995, amounts,
         Align::Right},
        ColumnDef(QStringLiteral("PartyCode"), QStringLiteral("PartyCode"), 1515, QString(), Align::Left).hide(),
        ColumnDef(QStringLiteral("TrAmountExTax"), QStringLiteral("TrAmountExTax"), 915, QString(), Align::Left).hide(),
        ColumnDef(QStringLiteral("DocType"), QStringLiteral("DocType"), 915, QString(), Align::Left).hide(),
    };
    if (!receipt)
        columns.push_back(ColumnDef(QStringLiteral("DocNo"), QStringLiteral("DocNo"), 915, QString(), Align::Left).hide());
    return columns;
}

AllocationEditCheck CheckAllocationEdit(bool receipt, int column, const QString& invoiceNo)
{
    AllocationEditCheck check;
    if (column == kAgInvoiceDate) {
        check.allowed = false;
    } else if (column == kAgPayment) {
        check.allowed = false;
        check.title = QStringLiteral("Cannot Modify");
        check.message = receipt ? QStringLiteral("You can give amount in last column 'Amount Credited to Party'. This "
                                                 "column is calculated automatically after adjusting taxes and other "
                                                 "deductions.")
                                : QStringLiteral("You can give amount in last column 'Amount Debited to Party'. This "
                                                 "column is calculated automatically after adjusting taxes and other "
                                                 "deductions.");
    } else if (column >= kAgWHTaxRt && column <= kAgTotPayment && invoiceNo.isEmpty()) {
        check.allowed = false;
        check.title = QStringLiteral("Select Invoice");
        check.message = QString::fromLatin1(AllocationSelectInvoiceText(receipt, column));
    }
    return check;
}

bool AcceptAllocationRate(const QString& typed)
{
    if (typed.isEmpty())
        return true;
    const std::optional<double> rate = text::CDbl(typed);
    return rate && *rate <= kAllocationRateLimit;
}

bool AcceptAllocationAmount(const QString& typed)
{
    const std::optional<double> amount = text::CDbl(typed);
    return amount && *amount <= kAllocationAmountLimit;
}

bool AcceptAllocationValue(int column, const QString& typed)
{
    if (AllocationIsRateColumn(column))
        return AcceptAllocationRate(typed);
    if (AllocationIsAmountColumn(column))
        return AcceptAllocationAmount(typed);
    return column != kAgInvoiceDate && column != kAgPayment;
}

std::optional<QString> DeductionText(const QString& base, const QString& rate)
{
    const std::optional<double> r = text::CDbl(rate);
    const std::optional<double> b = text::CDbl(base);
    if (!r || !b)
        return std::nullopt;
    const std::optional<std::int32_t> whole = text::CLng(*b * (*r / 100));
    if (!whole)
        return std::nullopt;  // beyond a whole 32-bit unit: the cell keeps its text
    return text::Format(static_cast<double>(*whole), QStringLiteral("0.00"));
}

std::vector<DeductionStep> DeductionsAfterEdit(int column)
{
    const DeductionStep wht{kAgWHTax, kAgTotPayment, kAgWHTaxRt};
    const DeductionStep flood{kAgFloodTax, kAgWHTax, kAgFloodTaxRt};
    const DeductionStep gst{kAgSTax, kAgTrAmountExTax, kAgSTRt};
    switch (column) {
    case kAgWHTaxRt: return {wht, flood};
    case kAgWHTax: return {flood};
    case kAgFloodTaxRt: return {flood};
    case kAgSTRt: return {gst};
    case kAgTotPayment: return {wht, flood, gst};
    default: return {};
    }
}

double AllocationPayment(const QString& totPayment, const QString& whTax, const QString& floodTax,
                         const QString& sTax, const QString& advAdj, const QString& discount)
{
    return PlainReading(totPayment) - PlainReading(whTax) - PlainReading(floodTax) - PlainReading(sTax)
        - PlainReading(advAdj) - SignedReading(discount);
}

std::vector<OpenItem> ReadOpenItems(const db::Recordset& pending)
{
    std::vector<OpenItem> items;
    if (!pending.IsOpen())
        return items;
    const int docNo = pending.FieldIndex(QStringLiteral("DocNo"));
    const int vendorInvNo = pending.FieldIndex(QStringLiteral("VendorInvNo"));
    const int tranDate = pending.FieldIndex(QStringLiteral("TranDate"));
    const int partyCode = pending.FieldIndex(QStringLiteral("PartyCode"));
    const int exTax = pending.FieldIndex(QStringLiteral("TrAmountsExTax"));
    const int balance = pending.FieldIndex(QStringLiteral("BalAmt"));
    const int docType = pending.FieldIndex(QStringLiteral("DocType"));
    for (int i = 0; i < pending.RecordCount(); ++i) {
        OpenItem item;
        item.DocNo = AllocationField(pending, i, docNo);
        item.VendorInvNo = AllocationField(pending, i, vendorInvNo);
        item.TranDate = AllocationField(pending, i, tranDate);
        item.PartyCode = AllocationField(pending, i, partyCode);
        item.TrAmountsExTax = AllocationField(pending, i, exTax);
        item.BalAmt = AllocationField(pending, i, balance);
        item.DocType = AllocationField(pending, i, docType);
        items.push_back(std::move(item));
    }
    return items;
}

int FindOpenItem(const std::vector<OpenItem>& items, bool receipt, const QString& typed)
{
    if (receipt) {
        // An invoice number is a plain number; "1,000", "1e3" or "(5)" name no invoice.
        static const QRegularExpression plainNumber(QStringLiteral("^\\s*\\+?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
        if (!plainNumber.match(typed).hasMatch())
            return -1;
        const double number = text::CDbl(typed).value_or(-1);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].DocNo.isNumber() && items[i].DocNo.toDouble() == number)
                return static_cast<int>(i);
        return -1;
    }
    if (typed.contains(QLatin1Char('\'')))
        return -1;
    QString pattern = typed;
    if (pattern.endsWith(QLatin1Char('*')))
        pattern[pattern.size() - 1] = QLatin1Char('%');
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].VendorInvNo.isNull() && db::LikeMatches(items[i].VendorInvNo.toString(), pattern))
            return static_cast<int>(i);
    return -1;
}

std::vector<AllocationCell> FillFromOpenItem(const OpenItem& item, bool receipt)
{
    const db::Value zero = 0.0;
    std::vector<AllocationCell> cells = {
        {kAgInvoiceNo, receipt ? item.DocNo : item.VendorInvNo},
        {kAgInvoiceDate, item.TranDate},
        {kAgPayment, item.BalAmt},
        {kAgWHTax, zero},
        {kAgFloodTax, zero},
        {kAgSTax, zero},
        {kAgAdvAdj, zero},
        {kAgDiscount, zero},
        {kAgTotPayment, item.BalAmt},
        {kAgPartyCode, item.PartyCode},
        {kAgTrAmountExTax, item.TrAmountsExTax},
        {kAgDocType, item.DocType},
    };
    if (!receipt)
        cells.push_back({kAgDocNo, item.DocNo});
    return cells;
}

} // namespace vouchers
