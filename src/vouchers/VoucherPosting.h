#pragma once
// The rows a voucher is written as, and the save that writes them.
//
// Compute* functions turn a VoucherEntry into the `Transactions` header columns, the
// `SubTransactions` ledger lines and the `AgingDr` / `AgingCr` settlement rows, with no
// database and no widget: the tables of the tests check them directly.
//
// SaveVoucher hands the voucher to the posting writer (documents::WriteDocument) as its header,
// its ledger lines (the petty voucher lines keep their stored Serial) and its settlement rows,
// all written in one transaction. Any failure rolls everything back; the window then tells the
// user and keeps its entries.

#include "vouchers/VoucherRecords.h"

#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vouchers {

using documents::HeaderColumn;
using documents::HeaderColumns;
using documents::HeaderValue;
using documents::LedgerLine;
using documents::Refusal;
using documents::SaveResult;

// The invoice list of a party voucher: the key of every allocation row that remains, in
// grid order, each followed by ", " (empty when none remains). Empty on a petty voucher.
QString InvoiceList(const VoucherEntry& entry);
// The amount summary: the voucher's start ("Chq Rec Rs." ...) and `Amt`, then ", WHT Rs.",
// ", FT Rs.", ", ST Rs.", ", Adv. Adj. Rs." and ", Disc. Rs." with their boxes, each only when
// the box's plain reading is not 0.
QString AmountSummary(const VoucherEntry& entry);

// The header columns of the voucher (the writer adds the company, year, user and time stamps).
HeaderColumns ComputeHeader(const VoucherEntry& entry);

// The settlement rows of a party voucher, in grid order: every allocation row whose key is
// filled, with `DocNo2`, `TranDate2`, `PartyCode`, `TranType`, `TrAmount` 0, `Return` 0,
// `FYID` and `CompanyID` of the voucher and every other column as the grid holds it (`TranNo`
// is set by the save). Empty on a petty voucher.
std::vector<AllocationRow> ComputeSettlementRows(const VoucherEntry& entry, const VoucherSession& session);

// The voucher lines of a petty voucher as the save stores them: every line with an account,
// in grid order, a missing description replaced by the remarks. Empty on a party voucher.
std::vector<PettyLine> ComputePettyLines(const VoucherEntry& entry);

// The ledger lines the voucher builds itself, in the order written:
//   party voucher: the bank or cash line and the party line (debit first), then withholding
//   tax, flood tax, sales tax withheld and advance adjusted when their totals read above 0,
//   and the discount line by the sign of the discount;
//   petty voucher: the bank or cash counter line(s) of the voucher lines (one for the total on
//   bank vouchers, one mirroring each line on cash vouchers).
std::vector<LedgerLine> ComputeLedgerLines(const VoucherEntry& entry);

// The ledger lines of the petty voucher lines themselves (the grid side), as stored: for the
// balance of a petty voucher. Empty on a party voucher.
std::vector<LedgerLine> PettyLedgerLines(const VoucherEntry& entry);

// ---- The save ----------------------------------------------------------------------------

// Every ledger line of the voucher, as the save writes them: the petty voucher lines (the grid
// side, each rewriting its stored line) and then the lines the voucher builds itself.
std::vector<LedgerLine> VoucherLedger(const VoucherEntry& entry);

// The voucher as the posting writer takes it: the header, the ledger lines, and the settlement
// rows (following the allocation grid; none on a petty voucher). The serial is checked again
// for a new voucher and for a stored one whose serial changed.
documents::Document VoucherDocument(const VoucherEntry& entry, const VoucherSession& session);

// Writes the voucher (after ValidateVoucher has accepted it) through documents::WriteDocument:
// a new voucher (`Adding`) is inserted and its TranNo read back; a stored one (`TranNo`) is
// rewritten in place, and refused with "Record Not Found" when it is no longer among the
// headers of its type, company and year; a voucher whose lines do not balance is refused.
SaveResult SaveVoucher(const VoucherEntry& entry, const VoucherSession& session,
                       const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace vouchers
