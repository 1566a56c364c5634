#include "documents/DocumentSerials.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace documents {

namespace {

db::Status serialsNoDatabase()
{
    return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
}

} // namespace

db::Sql SessionScope(int tranType, const DocumentSession& session)
{
    if (DocumentTypeOf(tranType).allCompanies)
        return db::Sql();
    return db::Sql(" AND FYID = ? AND CompanyID = ?", {session.FYID, session.CompanyID});
}

std::int64_t NextSerialOfType(int tranType, const DocumentSession& session,
                              const std::shared_ptr<db::Database>& database, db::Status* status)
{
    db::Recordset rs;
    const db::Status s = database ? rs.TryOpen(db::Sql("SELECT Max(DocNo) AS Highest FROM Transactions "
                                                       "WHERE TranType = ?",
                                                       {tranType})
                                                   + SessionScope(tranType, session),
                                               database, db::adOpenStatic, db::adLockReadOnly)
                                  : serialsNoDatabase();
    if (status)
        *status = s;
    if (!s || rs.EOF())
        return 1;
    return rs.ValueAt(0, 0).toLongLong() + 1;
}

QString FittingSerial(std::int64_t serial, int boxLength)
{
    const QString digits = QString::number(serial);
    return boxLength > 0 && digits.size() > boxLength ? QString() : digits;
}

QString SerialsUsedUpText(const QString& documents, int boxLength)
{
    return QStringLiteral("The serial numbers of %1 are used up to the %2 characters of the Serial No. box, so no "
                          "serial is proposed. Type a free serial number in the box.")
        .arg(documents)
        .arg(boxLength);
}

QString SerialText(std::int64_t serial) { return serial > 0 ? QString::number(serial) : QString(); }

std::optional<std::int64_t> SerialNumber(const QString& docNo)
{
    constexpr int kLongest = 15;
    const QString digits = docNo.trimmed();
    std::int64_t serial = 0;
    int significant = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        if (serial > 0 || c != QLatin1Char('0'))
            ++significant;
        if (significant > kLongest)
            return std::nullopt;
        serial = serial * 10 + (c.unicode() - '0');
    }
    if (serial <= 0)
        return std::nullopt;
    return serial;
}

std::optional<Refusal> SerialNumberRefusal(const QString& docNo)
{
    if (SerialNumber(docNo))
        return std::nullopt;
    return Refusal{QLatin1String(kSerialNotNumericText), QLatin1String(kCannotSaveTitle)};
}

db::Value SerialLookupValue(const QString& docNo)
{
    const std::optional<std::int64_t> serial = SerialNumber(docNo);
    return serial ? db::Value(*serial) : db::Value();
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

db::Status SerialValueTaken(int tranType, const db::Value& serial, std::int32_t ownTranNo,
                            const DocumentSession& session, const std::shared_ptr<db::Database>& database, bool* taken)
{
    *taken = false;
    if (serial.isNull())
        return db::Status();
    if (!database)
        return serialsNoDatabase();
    return database->TryExists(db::Sql("SELECT TranNo FROM Transactions WHERE DocNo = ? AND TranType = ? AND "
                                       "TranNo <> ?",
                                       {serial, tranType, ownTranNo})
                                   + SessionScope(tranType, session),
                               taken);
}

bool SerialTaken(int tranType, const QString& docNo, std::int32_t ownTranNo, const DocumentSession& session,
                 const std::shared_ptr<db::Database>& database, db::Status* status)
{
    bool taken = false;
    const db::Status s = SerialValueTaken(tranType, SerialLookupValue(docNo), ownTranNo, session, database, &taken);
    if (status)
        *status = s;
    return s.ok() && taken;
}

std::optional<Refusal> SerialTakenRefusal(int tranType, const QString& docNo, std::int32_t ownTranNo,
                                          const DocumentSession& session, const std::shared_ptr<db::Database>& database)
{
    db::Status status;
    if (SerialTaken(tranType, docNo, ownTranNo, session, database, &status))
        return Refusal{QLatin1String(DocumentTypeOf(tranType).serialTakenText), QLatin1String(kCannotSaveTitle),
                       Refusal::Focus::DocNo};
    if (!status)
        return Refusal{SaveFailureText(status), QLatin1String(kCannotSaveTitle)};
    return std::nullopt;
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
