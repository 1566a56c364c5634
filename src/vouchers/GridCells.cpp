#include "vouchers/GridCells.h"

#include "documents/BoxReadings.h"

#include "platform/db/Money.h"

namespace vouchers {

db::Value CellWhole(const db::Value& v)
{
    if (v.isNull() || v.isInt())
        return v;
    if (v.isText())
        return documents::WholeValue(v.asText());
    if (auto c = v.convertedTo(db::Type::Int))
        return *c;
    return v;
}

db::Value CellAmount(const db::Value& v)
{
    if (v.isNull())
        return v;
    if (v.isText())
        return documents::AmountValue(v.asText());
    if (v.isNumber())
        return db::money::Round(v.toDouble());
    return v;
}

db::Value CellText(const db::Value& v)
{
    if (v.isNull() || v.isText())
        return v;
    return v.toString();
}

} // namespace vouchers
