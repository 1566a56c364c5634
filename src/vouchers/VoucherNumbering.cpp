#include "vouchers/VoucherNumbering.h"

#include "documents/DocumentSerials.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace vouchers {

db::Sql HeaderListSql(VoucherType type, const VoucherSession& session)
{
    return db::Sql("SELECT * from transactions where trantype = ? and fyid = ? and companyid = ? order by docno",
                   {RulesOf(type).tranType, session.FYID, session.CompanyID});
}

std::int64_t NextSerial(VoucherType type, const VoucherSession& session, const std::shared_ptr<db::Database>& database,
                        db::Status* status)
{
    return NextSerialOfType(RulesOf(type).tranType, session, database, status);
}

db::Value SerialValue(const VoucherEntry& entry)
{
    return documents::SerialLookupValue(entry.DocNo);
}

bool SerialTaken(const VoucherEntry& entry, const VoucherSession& session, const std::shared_ptr<db::Database>& database,
                 db::Status* status)
{
    if (status)
        *status = db::Status();
    const db::Value number = SerialValue(entry);
    if (number.isNull())
        return false;
    db::Recordset rs;
    db::Status s = database ? rs.TryOpen(db::Sql("Select docno from transactions where docno = ? and trantype = ? "
                                                 "and companyid = ? and fyid = ?",
                                                 {number, RulesOf(entry.type).tranType, session.CompanyID,
                                                  session.FYID}),
                                         database, db::adOpenStatic, db::adLockReadOnly)
                            : db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    if (status)
        *status = s;
    if (!s || rs.RecordCount() == 0)
        return false;
    if (entry.Adding)
        return true;
    return entry.LoadedDocNo != entry.DocNo;
}

} // namespace vouchers
