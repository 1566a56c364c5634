#pragma once
// A grid cell of a voucher's lines converted to the kind of the column it is written to. A
// value the kind cannot take is passed on as it is, for the column to refuse (the save then
// fails and writes nothing).

#include "platform/db/Value.h"

namespace vouchers {

db::Value CellWhole(const db::Value& v);
db::Value CellAmount(const db::Value& v);  // rounded as a typed amount is
db::Value CellText(const db::Value& v);

} // namespace vouchers
