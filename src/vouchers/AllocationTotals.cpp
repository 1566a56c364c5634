#include "vouchers/AllocationTotals.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace vouchers {

AllocationTotals ComputeAllocationTotals(const db::Recordset& rows, const QString& advanceText)
{
    enum { Payment, WHTax, FloodTax, STax, AdvAdj, Discount, TotPayment, Count };
    static const char* const kFields[Count] = {"Payment", "WHTax", "FloodTax", "STax", "AdvAdj", "Discount", "TotPayment"};
    db::money::Sum sums[Count];

    db::Recordset clone;
    if (rows.IsOpen() && rows.TryClone(&clone)) {
        int index[Count];
        for (int f = 0; f < Count; ++f)
            index[f] = clone.FieldIndex(QString::fromLatin1(kFields[f]));
        for (int i = 0; i < clone.RecordCount(); ++i) {
            for (int f = 0; f < Count; ++f) {
                if (index[f] < 0)
                    continue;
                const db::Value v = clone.ValueAt(i, index[f]);
                if (!v.isNull() && !(v.isText() && v.asText().trimmed().isEmpty()))
                    sums[f].add(v.toDouble());
            }
        }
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

} // namespace vouchers
