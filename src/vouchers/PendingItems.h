#pragma once
// The open items of a party: the customer's open invoices (receivable rows, `AgingDr`) or the
// supplier's open bills (payable rows, `AgingCr`), each with what has been settled against it
// and its balance. A receipt or payment window keeps them in `PendingRst` for the allocation
// grid to take invoice numbers from; the pending invoices and pending bills dialogs list them
// (`OpenItemsRst`) with their totals.

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

#include <array>

namespace vouchers {

enum class OpenItemSide { Receivable, Payable };  // receipts: AgingDr; payments: AgingCr

// The query that returns no rows, with the columns of the open-item query (the window's load).
db::Sql NoOpenItemsSql(OpenItemSide side);

// Every receivable row of the customer, company and year of an opening balance, invoice or
// journal voucher (types 11, 31, 32, 41) whose document is posted and not cancelled and whose
// open item (the rows of one document, DocType and DocNo, with its TranDate and PartyCode, of
// the year and company, over posted and not cancelled documents) still has a balance above 0;
// by date, then document number. Columns: TranNo, DocNo, TranDate, PartyCode, then the open
// item's sums TrAmounts, TrAmountsExTax (the smallest TrAmountExTax), Returns, Payments, WHTaxs,
// FloodTaxs, GSTaxs (of STax), AdvAdjs, Discounts, TotPayments and BalAmt (TrAmounts less
// TotPayments), and DocType. The payable side is the same over types 11, 21, 22 and 41, keyed
// also by the supplier's own bill number VendorInvNo (selected after DocNo), by date, then
// VendorInvNo.
db::Sql OpenItemsSql(OpenItemSide side, long long partyCode, int fyid, int companyId);

// ---- The pending invoices and pending bills dialogs ------------------------------------------

// What the two dialogs differ in.
struct PendingDialogConfig {
    OpenItemSide side;
    const char* window;       // "PendingInvoices" / "PendingBills"
    const char* caption;      // the window's caption
    const char* heading;
    const char* numberField;  // what grid column 0 shows and the caller's column 0 receives
    const char* paidCaption;  // grid column 4
    const char* totalCaption; // grid column 10
};
const PendingDialogConfig& PendingDialogOf(OpenItemSide side);

// The dialog's twelve grid columns: number, date and the ten amounts.
QList<forms::ColumnDef> PendingGridColumns(OpenItemSide side);

// The sums under the grid: TrAmounts, Returns, Payments, WHTaxs, FloodTaxs, GSTaxs, AdvAdjs,
// Discounts, TotPayments and BalAmt over every listed row, each "0.00; (0.00)", and the count
// label, the number of rows and " Invoices" (on both sides). A closed list counts as empty.
inline constexpr int kPendingTotals = 10;
struct PendingTotals {
    std::array<QString, kPendingTotals> sums;
    QString count;
};
PendingTotals ComputePendingTotals(const db::Recordset& openItems);

} // namespace vouchers
