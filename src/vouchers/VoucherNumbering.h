#pragma once
// Serial numbers of the vouchers. Each voucher type is numbered on its own within a company and
// financial year: the proposal is the highest stored serial plus 1 (gaps below it are never
// filled), 1 for the first. The window proposes through its frame (proposedSerial) and checks
// a serial through documents::SerialTakenRefusal, as every document does.

#include "vouchers/VoucherRecords.h"

#include "documents/DocumentSerials.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <cstdint>
#include <memory>

namespace vouchers {

// The serial a new voucher of the type gets (NextSerialOfType of its type).
using documents::NextSerialOfType;
std::int64_t NextSerial(VoucherType type, const VoucherSession& session,
                        const std::shared_ptr<db::Database>& database = db::Database::Current(),
                        db::Status* status = nullptr);

} // namespace vouchers
