#include "printing/CompactInvoiceRules.h"

#include "platform/db/Money.h"

namespace printing {

CompactTotalsRows CollapseCompactTotals(const CompactTotalsInput& in, int discountTop, int discountHeight,
                                        int carriageHeight, int netHeight)
{
    CompactTotalsRows rows;
    rows.discount = {true, discountTop, discountHeight};
    if (db::money::IsZero(in.discounts))
        rows.discount = {false, discountTop, 0};
    rows.carriage = {true, rows.discount.top + rows.discount.height, carriageHeight};
    if (db::money::IsZero(in.carriage))
        rows.carriage = {false, rows.carriage.top, 0};
    rows.net = {true, rows.carriage.top + rows.carriage.height, netHeight};
    if (db::money::Equal(in.netTotal, in.grossSum))
        rows.net = {false, rows.net.top, 0};
    return rows;
}

} // namespace printing
