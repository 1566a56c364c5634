#pragma once
// Serial numbers of the vouchers: the proposal for a new voucher and the duplicate check.
// Each voucher type is numbered on its own within a company and financial year: the proposal
// is the highest stored serial plus 1 (gaps below it are never filled), 1 for the first.

#include "vouchers/VoucherRecords.h"

#include "documents/DocumentSerials.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vouchers {

// The header list of a voucher window (`Tran`): every voucher of the type in the current
// company and financial year, by serial.
db::Sql HeaderListSql(VoucherType type, const VoucherSession& session);

// The serial `NewRecord` proposes: one past the highest of the document type in the company
// and year.
using documents::NextSerialOfType;
std::int64_t NextSerial(VoucherType type, const VoucherSession& session,
                        const std::shared_ptr<db::Database>& database = db::Database::Current(),
                        db::Status* status = nullptr);

// The serial typed in `DocNo` as the duplicate check looks it up: a whole number, or the
// number it reads as; Null when the text is empty or not a number (never looked up).
db::Value SerialValue(const VoucherEntry& entry);

// The duplicate check of a save: true when the serial typed in `DocNo` would duplicate another
// voucher of the type, company and year. A new voucher may not take a stored serial; a stored
// voucher may keep its own (compared as text with the serial it was loaded with, so "05" for 5
// counts as a change). A serial that is empty or not a number is never looked up (false).
bool SerialTaken(const VoucherEntry& entry, const VoucherSession& session,
                 const std::shared_ptr<db::Database>& database = db::Database::Current(),
                 db::Status* status = nullptr);

} // namespace vouchers
