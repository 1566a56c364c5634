#pragma once
// Item lines of a document's grid as the tests build them: an untaxed line received into stock
// (`StockIn`), its amounts worked out as the grid works them.
//
//   entry.lines = {testrows::ReceivedLine("B1", 4, 12.5)};   // Item B1, 4 Pcs at 12.5: 50

#include "documents/StockLines.h"

#include <QString>

namespace testrows {

inline documents::StockLine ReceivedLine(const char* code, double quantity, double rate)
{
    documents::StockLine l;
    l.ItemCode = QString::fromLatin1(code);
    l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(code));
    l.Unit = QStringLiteral("Pcs");
    l.StockIn = quantity;
    l.Rate = rate;
    l.GrossAmt = quantity * rate;
    l.DiscAmt = 0.0;
    l.ItemValue = quantity * rate;
    l.Tax1Amt = 0.0;
    l.Tax2Amt = 0.0;
    l.TotalInclTax = quantity * rate;
    return l;
}

} // namespace testrows
