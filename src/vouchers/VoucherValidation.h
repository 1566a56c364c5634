#pragma once
// The checks of `ValidateAndSave`, in their fixed order; the first that fails gives its
// message (titled "Cannot Save", information icon) and nothing is written.
//
//   1. the serial is not another voucher's, compared as a number (documents::SerialTakenRefusal;
//      focus on `DocNo`);
//   2. (scan of the allocation rows for invoices of another party: reported at 10)
//   3. 4. the date lies within the financial year (both ends accepted);
//   5. the serial is a number;
//   6. party kind: a party is chosen (`PartyAcc` filled);
//   7. the bank or cash account is chosen (`BankAcc` filled);
//   8. 9. the job and the employee are empty or an entry of their lists;
//  10. party kind: no allocated invoice belongs to another party (focus on `AgingGrid`, at
//      the first row of the last such invoice);
//  11. petty kind: the petty total is not exactly 0.

#include "vouchers/VoucherPosting.h"
#include "vouchers/VoucherRecords.h"

#include "platform/db/Database.h"

#include <memory>
#include <optional>

namespace vouchers {

inline constexpr const char* kCannotSave = "Cannot Save";
inline constexpr const char* kDuplicateSerial = documents::kSerialTakenText;
inline constexpr const char* kDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";
inline constexpr const char* kZeroPettyTotal = "Transaction must have some value greater than 0.";

// The first failing check, or nullopt when the voucher may be saved. A failed duplicate query
// is reported as the save-failure message (nothing can be saved then either).
std::optional<Refusal> ValidateVoucher(const VoucherEntry& entry, const VoucherSession& session,
                                       const std::shared_ptr<db::Database>& database = db::Database::Current());

// The checks 2 to 11, which need no database (the duplicate serial is checked apart).
std::optional<Refusal> ValidateEntries(const VoucherEntry& entry, const VoucherSession& session);

} // namespace vouchers
