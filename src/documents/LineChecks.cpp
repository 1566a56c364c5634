#include "documents/LineChecks.h"

#include "platform/text/Text.h"

#include <algorithm>

namespace documents {

// ---- Window configurations ----------------------------------------------------------------------

LineCheckConfig LineCheckConfig::SaleInvoices()
{
    LineCheckConfig c;
    c.shortStockWarning = true;
    c.discountRounding = DiscountRounding::WholeUnits;
    return c;
}

LineCheckConfig LineCheckConfig::SaleInvoicesSimple()
{
    LineCheckConfig c = SaleInvoices();
    c.copyTax1Rate = false;
    c.taxAmountsTyped = false;
    return c;
}

LineCheckConfig LineCheckConfig::SaleReturns()
{
    return LineCheckConfig();
}

LineCheckConfig LineCheckConfig::Quotations()
{
    return LineCheckConfig();
}

LineCheckConfig LineCheckConfig::PurchaseBills()
{
    LineCheckConfig c;
    c.priceField = QStringLiteral("PurchasePrice");
    return c;
}

LineCheckConfig LineCheckConfig::PurchaseBillsSimple()
{
    LineCheckConfig c = PurchaseBills();
    c.copyTax1Rate = false;
    c.taxAmountsTyped = false;
    return c;
}

LineCheckConfig LineCheckConfig::StockDocuments()
{
    LineCheckConfig c;
    c.priceField = QStringLiteral("ValuationCost2");
    c.copyTax1Rate = false;
    c.taxAmountsTyped = false;
    c.untaxed = true;
    c.rateTypeRequired = true;
    return c;
}

// ---- The item look-up ---------------------------------------------------------------------------

namespace {

QString lineCheckField(const db::Recordset& items, const QString& field)
{
    db::Value v;
    if (!items.TryGet(field, &v))
        return QString();
    return v.toString();
}

// A field that may be empty: nullopt for Null (or no such field), so the cell keeps its text.
std::optional<QString> lineCheckOptionalField(const db::Recordset& items, const QString& field)
{
    db::Value v;
    if (!items.TryGet(field, &v) || v.isNull())
        return std::nullopt;
    return v.toString();
}

QString lineCheckRateType(const db::Recordset& items, const QString& field)
{
    db::Value v;
    if (!items.TryGet(field, &v) || v.isNull())
        return QString();
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void LineItemFill::writeInto(LineRow& row) const
{
    row[kLineItemCode] = ItemCode;
    row[kLineItemName] = ItemName;
    row[kLineQuantity] = Quantity;
    row[kLineUnit] = Unit;
    if (Rate)
        row[kLineRate] = *Rate;
    row[kLineDiscAmt] = DiscAmt;
    row[kLineTax1RateType] = Tax1RateType;
    row[kLineTax1Rate] = Tax1Rate;
    row[kLineTax2RateType] = Tax2RateType;
    row[kLineTax2Rate] = Tax2Rate;
}

std::optional<LineItemFill> LookupLineItem(const LineCheckConfig& config, db::Recordset& items,
                                           const QString& typed)
{
    if (typed.isEmpty() || !items.IsOpen() || !items.TryMoveFirst())
        return std::nullopt;
    // A trailing '*' or '%' after something else asks for the first code with that beginning,
    // and one at each end for the first code holding the text between; every other character
    // is compared as itself.
    const auto wildcard = [](QChar c) { return c == QLatin1Char('*') || c == QLatin1Char('%'); };
    const bool prefix = typed.size() > 1 && wildcard(typed.back());
    const bool inner = prefix && typed.size() > 2 && wildcard(typed.front());
    const QString wanted = (inner ? typed.mid(1, typed.size() - 2) : prefix ? typed.chopped(1) : typed).toCaseFolded();
    const QString codeField = QStringLiteral("ItemCode");
    for (; !items.EOF(); (void)items.TryMoveNext()) {
        db::Value code;
        if (!items.TryGet(codeField, &code))
            return std::nullopt;
        if (code.isNull())
            continue;
        const QString folded = code.toString().toCaseFolded();
        if (inner ? folded.contains(wanted) : prefix ? folded.startsWith(wanted) : folded == wanted)
            break;
    }
    if (items.EOF())
        return std::nullopt;
    return LineItemFromRow(config, items);
}

LineItemFill LineItemFromRow(const LineCheckConfig& config, const db::Recordset& item)
{
    LineItemFill fill;
    fill.ItemCode = lineCheckField(item, QStringLiteral("ItemCode"));
    fill.ItemName = lineCheckField(item, QStringLiteral("ItemName"));
    fill.Unit = lineCheckField(item, QStringLiteral("Unit"));
    fill.Rate = lineCheckOptionalField(item, config.priceField);
    if (!fill.Rate && config.clearRateWithoutPrice)
        fill.Rate = QString();
    fill.Tax1RateType = lineCheckRateType(item, QStringLiteral("Tax1RateType"));
    fill.Tax1Rate = config.copyTax1Rate ? lineCheckField(item, QStringLiteral("Tax1Rate")) : QStringLiteral("0.00");
    fill.Tax2RateType = lineCheckRateType(item, QStringLiteral("Tax2RateType"));
    return fill;
}

// ---- The cell check -------------------------------------------------------------------------

namespace {

// The value of a cell: its number when it is one, else the number it begins with (0 for none);
// the same reading as the numeric test wherever that test passes.
double lineCheckValue(const QString& text)
{
    return text::Val(text);
}

// A number no larger than the cap; nullopt when the text is not a number or is above it.
std::optional<double> lineCheckNumber(const QString& text, double cap)
{
    const std::optional<double> n = text::CDbl(text);
    if (!n || *n > cap)
        return std::nullopt;
    return n;
}

// A rate type cell read as a truth value: "True" or "False" in any letter case, or a number
// (true when not 0); nullopt for any other text.
std::optional<bool> lineCheckTruth(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> n = text::CDbl(t))
        return *n != 0.0;
    return std::nullopt;
}

// A tax rate: a percentage up to 100, or an amount per unit up to the line's value.
bool lineCheckTaxRate(const QString& text, const QString& rateType, const QString& lineValue, bool typeRequired)
{
    const std::optional<double> rate = text::CDbl(text);
    if (!rate)
        return false;
    bool percent = rateType == QLatin1String("True");
    if (typeRequired) {
        const std::optional<bool> truth = lineCheckTruth(rateType);
        if (!truth)
            return false;
        percent = *truth;
    }
    const double cap = percent ? 100.0 : lineCheckValue(lineValue);
    return *rate <= cap;
}

LineCells lineCheckCells(const LineRow& row)
{
    LineCells c;
    c.Quantity = row[kLineQuantity];
    c.Rate = row[kLineRate];
    c.GrossAmt = row[kLineGrossAmt];
    c.DiscRate = row[kLineDiscRate];
    c.DiscAmt = row[kLineDiscAmt];
    c.ItemValue = row[kLineItemValue];
    c.Tax1RateType = row[kLineTax1RateType];
    c.Tax1Rate = row[kLineTax1Rate];
    c.Tax1Amt = row[kLineTax1Amt];
    c.Tax2RateType = row[kLineTax2RateType];
    c.Tax2Rate = row[kLineTax2Rate];
    c.Tax2Amt = row[kLineTax2Amt];
    c.TotalInclTax = row[kLineTotalInclTax];
    return c;
}

void lineCheckWrite(LineRow& row, int column, const std::optional<QString>& text)
{
    if (text)
        row[column] = *text;
}

// The line recomputed as the grid's after-update step does; false when it cannot be.
bool lineCheckCompute(const LineCheckConfig& config, int column, LineRow& row)
{
    const LineCells cells = lineCheckCells(row);
    const bool keepTax = config.taxAmountsTyped && (column == kLineTax1Amt || column == kLineTax2Amt);
    const LineResult r = config.untaxed ? ComputeUntaxedLine(cells)
                         : keepTax      ? ComputeLineKeepTax(cells)
                                        : ComputeLine(cells, config.discountRounding);
    if (!r.ok)
        return false;
    lineCheckWrite(row, kLineGrossAmt, r.GrossAmt);
    lineCheckWrite(row, kLineDiscAmt, r.DiscAmt);
    lineCheckWrite(row, kLineItemValue, r.ItemValue);
    lineCheckWrite(row, kLineTax1Amt, r.Tax1Amt);
    lineCheckWrite(row, kLineTax2Amt, r.Tax2Amt);
    lineCheckWrite(row, kLineTotalInclTax, r.TotalInclTax);
    return true;
}

} // namespace

CellCheck CheckCell(const LineCheckConfig& config, int column, const QString& typed, const LineRow& row,
                    double availableQty, db::Recordset& items)
{
    CellCheck out;
    if (column < 0 || column >= kLineColumns) {
        out.accepted = true;
        out.text = typed;
        out.row = row;
        return out;
    }
    LineRow line = row;
    // The text the cell keeps: a number in its plain form, anything else as typed.
    std::optional<QString> kept;
    const auto number = [&](double cap) {
        if (const std::optional<double> n = lineCheckNumber(typed, cap))
            kept = text::CStr(*n);
    };
    // An amount keeps two decimals, rounded half away from zero, so the line totals and the
    // document's tax total add the same figures.
    const auto amount = [&](double cap) {
        if (const std::optional<double> n = lineCheckNumber(typed, cap)) {
            const double rounded = text::RoundHalfAway(*n, 2);
            kept = text::CStr(rounded == 0.0 ? 0.0 : rounded);
        }
    };

    switch (column) {
    case kLineItemCode:
        if (const std::optional<LineItemFill> fill = LookupLineItem(config, items, typed)) {
            fill->writeInto(line);
            kept = fill->ItemCode;
        }
        break;
    case kLineFlowId:
        kept = typed;
        break;
    case kLineItemName:
    case kLinePacking:
        if (typed.size() <= config.textLength)
            kept = typed;
        break;
    case kLineQuantity:
        number(config.numberCap);
        // The warning comes whatever the check decides, and decides nothing.
        if (config.shortStockWarning && lineCheckValue(typed) > availableQty
            && row[kLineItemCode].toUpper() != QLatin1String("SERVICE"))
            out.message = LineMessage{QString::fromUtf8(kShortStockText), QString::fromUtf8(kShortStockTitle)};
        break;
    case kLineRate:
        number(config.numberCap);
        break;
    case kLineDiscRate:
        if (typed.isEmpty())
            kept = typed;
        else
            number(100.0);
        break;
    case kLineDiscAmt:
        amount(lineCheckValue(row[kLineGrossAmt]));
        break;
    case kLineTax1Rate:
    case kLineTax2Rate: {
        const int typeColumn = column == kLineTax1Rate ? kLineTax1RateType : kLineTax2RateType;
        if (lineCheckTaxRate(typed, row[typeColumn], row[kLineItemValue], config.rateTypeRequired))
            kept = text::CStr(*text::CDbl(typed));
        break;
    }
    case kLineTax1Amt:
    case kLineTax2Amt:
        if (config.taxAmountsTyped)
            amount(std::min(config.numberCap, lineCheckValue(row[kLineItemValue])));
        break;
    default:  // unit, gross amount, values and rate types: computed or copied, never typed
        break;
    }

    if (!kept)
        return out;
    line[column] = *kept;
    if (!lineCheckCompute(config, column, line))
        return out;
    out.accepted = true;
    out.text = *kept;
    out.row = line;
    return out;
}

} // namespace documents
