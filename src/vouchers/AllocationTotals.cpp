#include "vouchers/AllocationTotals.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace vouchers {

namespace {

// A cell that counts in a sum: not Null and not a blank text.
bool AllocationTotalsCounts(const db::Value& v)
{
    return !v.isNull() && !(v.isText() && v.asText().trimmed().isEmpty());
}

} // namespace

AllocationTotals ComputeAllocationTotals(const std::vector<AllocationRow>& rows, const QString& advanceText)
{
    enum { Payment, WHTax, FloodTax, STax, AdvAdj, Discount, TotPayment, Count };
    db::money::Sum sums[Count];
    for (const AllocationRow& row : rows) {
        const db::Value* cells[Count] = {&row.Payment, &row.WHTax,    &row.FloodTax,  &row.STax,
                                         &row.AdvAdj,  &row.Discount, &row.TotPayment};
        for (int f = 0; f < Count; ++f)
            if (AllocationTotalsCounts(*cells[f]))
                sums[f].add(cells[f]->toDouble());
    }

    AllocationTotals out;
    const std::optional<double> advance = text::CDbl(advanceText);
    out.advanceReset = !advance.has_value();
    const double adv = advance.value_or(0.0);
    const QString pattern = QString::fromLatin1(kTotalsPattern);
    auto show = [&](double v) { return text::Format(db::money::Round(v), pattern); };
    out.AdvTtl = show(adv);
    out.Amt = show(adv + sums[Payment].value());
    out.WHTax = show(sums[WHTax].value());
    out.FloodTax = show(sums[FloodTax].value());
    out.GSTax = show(sums[STax].value());
    out.AdvAdj = show(sums[AdvAdj].value());
    out.Disc = show(sums[Discount].value());
    out.Amt2Party = show(adv + sums[TotPayment].value());
    return out;
}

AllocationTotals ComputeAllocationTotals(const db::Recordset& rows, const QString& advanceText)
{
    std::vector<AllocationRow> amounts;
    db::Recordset clone;
    if (rows.IsOpen() && rows.TryClone(&clone)) {
        auto field = [&clone](const char* name) { return clone.FieldIndex(QLatin1String(name)); };
        const int payment = field("Payment"), wht = field("WHTax"), flood = field("FloodTax"), st = field("STax"),
                  adv = field("AdvAdj"), disc = field("Discount"), total = field("TotPayment");
        auto at = [&clone](int row, int f) { return f < 0 ? db::Value() : clone.ValueAt(row, f); };
        for (int i = 0; i < clone.RecordCount(); ++i) {
            AllocationRow r;
            r.Payment = at(i, payment);
            r.WHTax = at(i, wht);
            r.FloodTax = at(i, flood);
            r.STax = at(i, st);
            r.AdvAdj = at(i, adv);
            r.Discount = at(i, disc);
            r.TotPayment = at(i, total);
            amounts.push_back(std::move(r));
        }
    }
    return ComputeAllocationTotals(amounts, advanceText);
}

} // namespace vouchers
