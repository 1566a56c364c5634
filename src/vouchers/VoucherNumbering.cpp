#include "vouchers/VoucherNumbering.h"

namespace vouchers {

std::int64_t NextSerial(VoucherType type, const VoucherSession& session, const std::shared_ptr<db::Database>& database,
                        db::Status* status)
{
    return NextSerialOfType(RulesOf(type).tranType, session, database, status);
}

} // namespace vouchers
