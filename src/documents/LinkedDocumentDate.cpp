#include "documents/LinkedDocumentDate.h"

#include "documents/PickLookups.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

namespace documents {

std::optional<std::vector<db::Value>> FindLinkedDocument(const LinkedDocument& linked, const QString& reference,
                                                         const DocumentSession& session,
                                                         const std::shared_ptr<db::Database>& database)
{
    if (linked.types.empty() || linked.copied.isEmpty() || !database)
        return std::nullopt;
    db::Sql sql(QStringLiteral("Select %1 from transactions where ").arg(linked.copied.join(QStringLiteral(", "))));
    if (linked.match == LinkedColumn::DocNo) {
        // A serial in plain digits; a text that only reads as a number names none.
        const std::optional<long long> serial = AccountCodeOf(reference);
        if (!serial)
            return std::nullopt;
        sql += db::Sql("docno = ?", {*serial});
    } else {
        if (reference.isEmpty())
            return std::nullopt;
        sql += db::Sql("d1 = ?", {reference});
    }
    sql += " and (";
    for (size_t i = 0; i < linked.types.size(); ++i) {
        sql += i == 0 ? "trantype=" : " or trantype=";
        sql.bind(linked.types[i]);
    }
    sql += db::Sql(") and fyid = ? and companyid = ? and posted = yes and cancel = No order by tranno",
                   {session.FYID, session.CompanyID});
    db::Recordset rs;
    if (!rs.TryOpen(sql, database, db::adOpenStatic, db::adLockReadOnly) || rs.EOF())
        return std::nullopt;
    std::vector<db::Value> fields;
    for (int i = 0; i < linked.copied.size(); ++i)
        fields.push_back(rs.ValueAt(0, i));
    return fields;
}

std::optional<QDate> LinkedDocumentDate(const LinkedDocument& linked, const QString& reference,
                                        const DocumentSession& session, const std::shared_ptr<db::Database>& database)
{
    const std::optional<std::vector<db::Value>> found = FindLinkedDocument(linked, reference, session, database);
    if (!found)
        return std::nullopt;
    const QDate date = found->front().toDate();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace documents
