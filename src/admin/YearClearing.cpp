#include "admin/YearClearing.h"

#include "admin/FinancialYearRules.h"

namespace admin {

std::vector<db::Sql> ClearYearDeletes(int fyid, int companyId)
{
    return {
        db::Sql("delete * from transactions where trantype<>51 and fyid = ? and companyid = ?", {fyid, companyId}),
        db::Sql("delete * from AgingDr where fyid = ? and companyid = ?", {fyid, companyId}),
        db::Sql("delete * from AgingCr where fyid = ? and companyid = ?", {fyid, companyId}),
    };
}

QDate ClearedOpeningDate(const QDate& fyStart)
{
    return fyStart.addDays(-1);
}

db::Status ClearYear(const YearClearing& clearing, const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    if (!clearing.FYStart.isValid())
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The financial year has no first day."));

    documents::DocumentSession session;
    session.CompanyID = clearing.CompanyID;
    session.FYID = clearing.FYID;
    session.FYStart = clearing.FYStart;
    session.KrovUser = clearing.KrovUser;
    session.now = clearing.now;
    const YearDocument opening{clearing.CompanyID, kOpeningBalanceType,
                               OpeningBalanceHeader(ClearedOpeningDate(clearing.FYStart)), {}};

    return db::RunAtomic(
        [&]() -> db::Status {
            for (const db::Sql& statement : ClearYearDeletes(clearing.FYID, clearing.CompanyID))
                if (db::Status s = database->TryExecute(statement); !s)
                    return s;
            return InsertYearDocument(opening, session, database);
        },
        database);
}

QString ClearFailureText(const db::Status& failure)
{
    QString text = QStringLiteral("The transactions could not be cleared, and nothing has been changed.");
    if (!failure.message().isEmpty())
        text += QStringLiteral("\n\n") + failure.message();
    return text;
}

} // namespace admin
