#include "documents/DocumentSerials.h"

#include "documents/BoxReadings.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <cmath>

namespace documents {

namespace {

db::Status serialsNoDatabase()
{
    return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
}

} // namespace

std::int64_t NextSerialOfType(int tranType, const DocumentSession& session,
                              const std::shared_ptr<db::Database>& database, db::Status* status)
{
    db::Recordset rs;
    const db::Status s = database ? rs.TryOpen(db::Sql("SELECT Max(DocNo) AS Highest FROM Transactions "
                                                       "WHERE TranType = ? AND FYID = ? AND CompanyID = ?",
                                                       {tranType, session.FYID, session.CompanyID}),
                                               database, db::adOpenStatic, db::adLockReadOnly)
                                  : serialsNoDatabase();
    if (status)
        *status = s;
    if (!s || rs.EOF())
        return 1;
    return rs.ValueAt(0, 0).toLongLong() + 1;
}

db::Value SerialLookupValue(const QString& docNo)
{
    const std::optional<double> serial = text::CDbl(docNo);
    if (!serial)
        return db::Value();
    if (std::floor(*serial) == *serial && std::fabs(*serial) < 9.0e15)
        return static_cast<std::int64_t>(*serial);
    return *serial;
}

db::Value SerialColumnValue(const QString& docNo)
{
    const db::Value number = SerialLookupValue(docNo);
    return number.isNull() ? WholeValue(docNo) : number;
}

bool SerialChanged(const QString& typed, const QString& loaded)
{
    const std::optional<double> t = text::CDbl(typed);
    const std::optional<double> l = text::CDbl(loaded);
    if (!t || !l)
        return typed != loaded;
    return *t != *l;
}

bool SerialTaken(int tranType, const QString& docNo, bool adding, const QString& loadedDocNo,
                 const DocumentSession& session, const std::shared_ptr<db::Database>& database, db::Status* status)
{
    if (status)
        *status = db::Status();
    const db::Value number = SerialLookupValue(docNo);
    if (number.isNull())
        return false;
    db::Recordset rs;
    const db::Status s = database
        ? rs.TryOpen(db::Sql("Select docno from transactions where docno = ? and trantype = ? and companyid = ? "
                             "and fyid = ?",
                             {number, tranType, session.CompanyID, session.FYID}),
                     database, db::adOpenStatic, db::adLockReadOnly)
        : serialsNoDatabase();
    if (status)
        *status = s;
    if (!s || rs.RecordCount() == 0)
        return false;
    return adding || SerialChanged(docNo, loadedDocNo);
}

db::Value PickListId(const PickListValue& list)
{
    return list.text.isEmpty() ? std::int64_t(0) : list.boundId;
}

bool PickListRefused(const PickListValue& list)
{
    return !list.text.isEmpty() && !list.matchesEntry;
}

} // namespace documents
