#include "documents/LineArithmetic.h"

#include "documents/BoxReadings.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace documents {

namespace {

QString twoDecimalText(double v)
{
    if (v == 0.0)
        v = 0.0;  // no "-0.00"
    return QString::number(v, 'f', 2);
}

double numberOr0(const QString& text)
{
    return CellNumber(text).value_or(0.0);
}

// The discount, value and value including tax of steps 1 to 4 and 7; the tax cells are
// taken as `cells` holds them (ComputeLine fills them in between).
struct LineStart {
    double quantity = 0;
    double gross = 0;
    double value = 0;
};

bool startLine(const LineCells& cells, DiscountRounding rounding, LineResult& r, LineStart& s)
{
    s.quantity = numberOr0(cells.Quantity);
    const double rate = numberOr0(cells.Rate);
    s.gross = TwoDecimals(s.quantity * rate);
    r.GrossAmt = twoDecimalText(s.gross);
    double discount = numberOr0(cells.DiscAmt);
    if (const std::optional<double> percent = CellNumber(cells.DiscRate)) {
        const double raw = s.gross * (*percent / 100.0);
        if (rounding == DiscountRounding::WholeUnits) {
            const std::optional<double> whole = WholeUnits(raw);
            if (!whole)
                return false;
            discount = *whole;
        } else {
            discount = TwoDecimals(raw);
        }
        r.DiscAmt = twoDecimalText(discount);
        // read back as the cell shows it
        discount = numberOr0(*r.DiscAmt);
    } else {
        // the typed discount, as its cell shows it
        discount = numberOr0(cells.DiscAmt);
    }
    s.value = db::money::Subtract(numberOr0(*r.GrossAmt), discount);
    r.ItemValue = text::CStr(s.value);
    return true;
}

// A tax amount by its rate type: nullopt in *amount for a type that is neither text (the cell
// is left); false when it is beyond whole units.
bool taxAmount(const QString& type, const QString& rateText, double quantity, double value,
               std::optional<QString>* amount)
{
    const double rate = numberOr0(rateText);
    std::optional<double> whole;
    if (type == QLatin1String("True"))
        whole = WholeUnits(value * (rate / 100.0));
    else if (type == QLatin1String("False"))
        whole = WholeUnits(quantity * rate);
    else
        return true;
    if (!whole)
        return false;
    *amount = twoDecimalText(*whole);
    return true;
}

// The cell's shown amount: the number its text carries, as a two-decimal column shows it.
double shownAmount(const QString& text)
{
    return TwoDecimals(numberOr0(text));
}

void finishLine(const LineCells& cells, LineResult& r)
{
    const double t1 = shownAmount(r.Tax1Amt ? *r.Tax1Amt : cells.Tax1Amt);
    const double t2 = shownAmount(r.Tax2Amt ? *r.Tax2Amt : cells.Tax2Amt);
    const double v = shownAmount(*r.ItemValue);
    r.TotalInclTax = twoDecimalText(TwoDecimals(db::money::Add(db::money::Add(t1, v), t2)));
}

} // namespace

std::optional<double> CellNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text::CDbl(text);
}

std::optional<double> WholeUnits(double value)
{
    const std::optional<std::int32_t> whole = text::CLng(value);
    if (!whole)
        return std::nullopt;
    return static_cast<double>(*whole);
}

double TwoDecimals(double value)
{
    return text::RoundHalfAway(value, 2);
}

LineCells LineResult::applied(LineCells cells) const
{
    if (GrossAmt)
        cells.GrossAmt = *GrossAmt;
    if (DiscAmt)
        cells.DiscAmt = *DiscAmt;
    if (ItemValue)
        cells.ItemValue = *ItemValue;
    if (Tax1Amt)
        cells.Tax1Amt = *Tax1Amt;
    if (Tax2Amt)
        cells.Tax2Amt = *Tax2Amt;
    if (TotalInclTax)
        cells.TotalInclTax = *TotalInclTax;
    return cells;
}

LineResult ComputeLine(const LineCells& cells, DiscountRounding discountRounding)
{
    LineResult r;
    LineStart s;
    if (!startLine(cells, discountRounding, r, s)
        || !taxAmount(cells.Tax1RateType, cells.Tax1Rate, s.quantity, s.value, &r.Tax1Amt)
        || !taxAmount(cells.Tax2RateType, cells.Tax2Rate, s.quantity, s.value, &r.Tax2Amt))
        return LineResult{.ok = false};
    finishLine(cells, r);
    return r;
}

LineResult ComputeLineKeepTax(const LineCells& cells)
{
    LineResult r;
    LineStart s;
    if (!startLine(cells, DiscountRounding::TwoDecimals, r, s))
        return LineResult{.ok = false};
    finishLine(cells, r);
    return r;
}

LineResult ComputeUntaxedLine(const LineCells& cells)
{
    LineResult r;
    LineStart s;
    if (!startLine(cells, DiscountRounding::TwoDecimals, r, s))
        return LineResult{.ok = false};
    r.Tax1Amt = QStringLiteral("0");
    r.Tax2Amt = QStringLiteral("0");
    r.TotalInclTax = twoDecimalText(TwoDecimals(text::Val(*r.ItemValue)));
    return r;
}

// ---- Document totals ----------------------------------------------------------------------------

QString TotalText(double amount)
{
    return text::Format(amount, QString::fromLatin1(kTotalFormat));
}

LineTotals ComputeLineTotals(const LineSums& sums)
{
    return {TotalText(sums.GrossAmt), TotalText(sums.DiscAmt), TotalText(sums.ItemValue),
            TotalText(sums.Tax1Amt),  TotalText(sums.Tax2Amt), TotalText(sums.TotalInclTax)};
}

namespace {

QString typedOrZero(const QString& box)
{
    return text::IsNumeric(box) ? box : QStringLiteral("0.00");
}

} // namespace

InvoiceTotals ComputeInvoiceTotals(const LineSums& sums, const TypedAmounts& typed, long long walkInCode)
{
    InvoiceTotals t;
    t.lines = ComputeLineTotals(sums);
    t.AddTax = typedOrZero(typed.AddTax);
    t.Discount = typedOrZero(typed.Discount);
    t.GTotal = TotalText(
        db::money::Subtract(db::money::Add(SignedReading(t.lines.TInc), SignedReading(t.AddTax)), SignedReading(t.Discount)));
    t.Carriage = typedOrZero(typed.Carriage);
    t.NetTotal = TotalText(db::money::Add(SignedReading(t.GTotal), SignedReading(t.Carriage)));
    t.wordsAmount = PlainReading(t.NetTotal);
    t.Received = typed.Received;
    if (walkInCode != 0) {
        const std::optional<double> party = text::CDbl(typed.PartyCode);
        if (party && *party == static_cast<double>(walkInCode))
            t.Received = t.NetTotal;
    }
    t.Received = typedOrZero(t.Received);
    t.Balance = TotalText(db::money::Subtract(SignedReading(t.NetTotal), SignedReading(t.Received)));
    return t;
}

QuotationTotals ComputeQuotationTotals(const LineSums& sums)
{
    QuotationTotals t;
    t.TExc = TotalText(sums.GrossAmt);
    t.GST = TotalText(sums.Tax1Amt);
    t.SED = TotalText(sums.Tax2Amt);
    t.TInc = TotalText(sums.TotalInclTax);
    t.wordsAmount = PlainReading(t.TInc);
    return t;
}

} // namespace documents
