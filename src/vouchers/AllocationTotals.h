#pragma once
// The totals of the allocation rows of a receipt or payment (`TotalValue2`): the sums of the
// rows' cash applied, deductions and totals for the party, with the new advance, as the
// totals boxes show them ("0.00; (0.00)", a negative amount in parentheses).

#include "vouchers/VoucherRecords.h"

#include "platform/db/Recordset.h"

#include <QString>

namespace vouchers {

inline constexpr const char* kTotalsPattern = "0.00; (0.00)";

struct AllocationTotals {
    bool advanceReset = false;  // the advance box held no number: it is to read "0.00"
    QString AdvTtl;             // the advance
    QString Amt;                // amount received or paid: advance + payments
    QString WHTax;
    QString FloodTax;
    QString GSTax;              // sales tax withheld (the rows' STax)
    QString AdvAdj;
    QString Disc;
    QString Amt2Party;          // total credited or debited to the party: advance + totals
};

// Sums the non-empty Payment, WHTax, FloodTax, STax, AdvAdj, Discount and TotPayment of every
// allocation row (through a second cursor; the grid's row stays where it is).
AllocationTotals ComputeAllocationTotals(const db::Recordset& rows, const QString& advanceText);
// The same over rows as values (only their seven amounts are read).
AllocationTotals ComputeAllocationTotals(const std::vector<AllocationRow>& rows, const QString& advanceText);

} // namespace vouchers
