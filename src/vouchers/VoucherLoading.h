#pragma once
// Loading a stored voucher (`EditingRecord`) into a VoucherEntry: the header, the voucher
// lines of the grid's side and the allocation rows, complete or not at all.

#include "vouchers/VoucherRecords.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"

#include <cstdint>
#include <memory>

namespace vouchers {

using documents::LoadResult;

// Loads the voucher `tranNo` of the type in the session's company and year. On success *loaded
// is the voucher in editing mode (`Adding` false, `TranNo`, `LoadedDocNo`): serial, date, kind
// from `Nature` (a nature of neither kind keeps the kind and party code of `onScreen`), party
// code (emptied on a petty voucher), bank or cash code, cheque boxes of the type, job and
// employee ids, remarks, advance as "#0.00; (#0.00)", Cancel and Posted; the grid-side ledger
// lines (receipts: `Debit` Null; payments: `Credit` Null) and the allocation rows, both in
// `Serial` order and padded with blank rows to 200 and 50. Not read: the names (`PartyAcc`,
// `BankAcc` come from the window's account list), the totals (recomputed by the window) and
// the words. Otherwise *loaded is left untouched.
LoadResult LoadVoucher(VoucherType type, std::int32_t tranNo, const VoucherSession& session,
                       const VoucherEntry& onScreen, VoucherEntry* loaded,
                       const std::shared_ptr<db::Database>& database = db::Database::Current());

// The current row of a recordset over `AgingDr` / `AgingCr` ("select *"), or over
// `SubTransactions` for a voucher line (the amount from `Credit` on receipts, `Debit` on
// payments), for a window that keeps its grid rows in a recordset. Missing fields read Null.
AllocationRow ReadAllocationRow(const db::Recordset& rs);
PettyLine ReadPettyLine(const db::Recordset& rs, VoucherType type);

} // namespace vouchers
