#pragma once
// The open items of a party that a receipt or payment window keeps in `PendingRst`: the
// customer's open invoices (receivable rows, `AgingDr`) or the supplier's open bills (payable
// rows, `AgingCr`), each with its balance, for the allocation grid to take invoice numbers from.

#include "platform/db/Sql.h"

namespace vouchers {

enum class OpenItemSide { Receivable, Payable };  // receipts: AgingDr; payments: AgingCr

// The query that returns no rows, with the columns of the open-item query (the window's load).
db::Sql NoOpenItemsSql(OpenItemSide side);

// Every receivable row of the customer, company and year of an opening balance, invoice or
// journal voucher (types 11, 31, 32, 41) whose document is posted and not cancelled and whose
// open item (the rows of one DocNo, TranDate and PartyCode) still has a balance above 0; by
// date, then document number. Columns: TranNo, DocNo, TranDate, PartyCode, TrAmounts,
// TrAmountsextax, BalAmt.
// The payable side is the same over types 11, 21, 22 and 41, grouped also by the supplier's
// own bill number VendorInvNo (selected after DocNo), joined back on PartyCode, TranDate and
// VendorInvNo, by date, then VendorInvNo.
db::Sql OpenItemsSql(OpenItemSide side, long long partyCode, int fyid, int companyId);

} // namespace vouchers
