#include "admin/FinancialYearRules.h"

#include "documents/YearDocuments.h"

#include "platform/db/Sql.h"

#include <QStringList>

#include <algorithm>

namespace admin {

namespace {

// The time stamp of the save, to the second, as the posting writer stamps it.
QDateTime yearStamp(const QDateTime& now)
{
    const QDateTime t = now.isValid() ? now : QDateTime::currentDateTime();
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

// Rewrites the stored documents of one kind and company of the year (every column but
// `UserAdded` and `TimeAdded`); *changes receives how many there were.
db::Status rewriteYearDocument(const YearDocument& doc, int fyid, int user, const QDateTime& stamp,
                               const std::shared_ptr<db::Database>& database, int* changes)
{
    QStringList sets;
    db::Params values;
    for (const documents::HeaderColumn& c : doc.header) {
        sets << QStringLiteral("[%1] = ?").arg(QLatin1String(c.name));
        values.push_back(c.value);
    }
    sets << QStringLiteral("[FYID] = ?") << QStringLiteral("[CompanyID] = ?") << QStringLiteral("[UserEdited] = ?")
         << QStringLiteral("[TimeEdited] = ?");
    values.push_back(fyid);
    values.push_back(doc.CompanyID);
    values.push_back(user);
    values.push_back(db::Value(stamp));
    values.push_back(fyid);
    values.push_back(doc.tranType);
    values.push_back(doc.CompanyID);
    const QString update = QStringLiteral("UPDATE Transactions SET %1 WHERE FYID = ? AND TranType = ? AND CompanyID = ?")
                               .arg(sets.join(QStringLiteral(", ")));
    return database->TryExecute(db::Sql(update, std::move(values)), changes);
}

} // namespace

db::Status InsertYearDocument(const YearDocument& doc, const documents::DocumentSession& session,
                              const std::shared_ptr<db::Database>& database)
{
    documents::Document d;
    d.tranType = doc.tranType;
    d.checkSerial = false;
    d.header = doc.header;
    d.ledger = doc.ledger;
    documents::DocumentSession s = session;
    s.CompanyID = doc.CompanyID;
    const documents::SaveResult r = documents::WriteDocument(d, s, database);
    if (r.outcome == documents::SaveOutcome::Saved)
        return db::Status();
    if (!r.status.ok())
        return r.status;
    return db::Status::Fail(db::ErrorCode::Argument, r.refusal ? r.refusal->text : QString());
}

QDate ClampToYearPickers(const QDate& day)
{
    if (!day.isValid())
        return day;
    return std::clamp(day, YearPickerFirstDay(), YearPickerLastDay());
}

std::optional<int> NextYearNumber(std::optional<int> largestStored)
{
    if (!largestStored)
        return 1;
    if (*largestStored >= kLargestYearNumber)
        return std::nullopt;
    return std::max(*largestStored, 0) + 1;
}

QString YearNumbersUsedUpText()
{
    return QStringLiteral("No more financial years can be added: the year numbers end at %1, which is in use.")
        .arg(kLargestYearNumber);
}

QString YearAbbreviation(const QDate& start, const QDate& end)
{
    return start.toString(QStringLiteral("yyyy")) + QLatin1Char('-') + end.toString(QStringLiteral("yy"));
}

bool YearDatesValid(const QDate& start, const QDate& end)
{
    return start.isValid() && end.isValid() && end > start;
}

documents::HeaderColumns OpeningBalanceHeader(const QDate& day)
{
    return documents::YearDocumentHeader(kOpeningBalanceType, day, "Opening Balance");
}

std::vector<YearDocument> YearDocuments(const QDate& start, const QDate& end)
{
    std::vector<YearDocument> docs;
    for (int company = kFirstCompany; company <= kLastCompany; ++company)
        docs.push_back({company, kOpeningBalanceType, OpeningBalanceHeader(start), {}});
    for (int company = kFirstCompany; company <= kLastCompany; ++company)
        docs.push_back(
            {company, kClosingStockType, documents::YearDocumentHeader(kClosingStockType, end, "Closing Balance"),
             documents::ClosingStockLines()});
    return docs;
}

db::Status SaveYear(const YearEntry& year, int user, const QDateTime& now, const std::shared_ptr<db::Database>& database)
{
    if (!database)
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    if (!YearDatesValid(year.start, year.end))
        return db::Status::Fail(db::ErrorCode::Argument, QString::fromLatin1(kInvalidDateText));
    if (year.FYID < 1 || year.FYID > kLargestYearNumber)
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The year has no valid number."));

    const QDateTime stamp = yearStamp(now);
    documents::DocumentSession session;
    session.FYID = year.FYID;
    session.FYStart = year.start;
    session.FYEnd = year.end;
    session.KrovUser = user;
    session.now = stamp;
    const QString abbreviation = YearAbbreviation(year.start, year.end);

    return db::RunAtomic(
        [&]() -> db::Status {
            if (year.isNew) {
                if (db::Status s = database->TryInsert(
                        QStringLiteral("FinancialYear"),
                        {QStringLiteral("FYID"), QStringLiteral("FinancialYearStart"), QStringLiteral("FinancialYearEnd"),
                         QStringLiteral("Abbreviation")},
                        {year.FYID, db::Value(year.start), db::Value(year.end), abbreviation});
                    !s)
                    return s;
            } else {
                int changes = 0;
                if (db::Status s = database->TryExecute(
                        db::Sql("UPDATE FinancialYear SET FinancialYearStart = ?, FinancialYearEnd = ?, "
                                "Abbreviation = ? WHERE FYID = ?",
                                {db::Value(year.start), db::Value(year.end), abbreviation, year.FYID}),
                        &changes);
                    !s)
                    return s;
                if (changes != 1)
                    return db::Status::Fail(db::ErrorCode::RowChanged,
                                            QStringLiteral("The financial year is no longer stored."));
            }
            for (const YearDocument& doc : YearDocuments(year.start, year.end)) {
                int changes = 0;
                if (!year.isNew)
                    if (db::Status s = rewriteYearDocument(doc, year.FYID, user, stamp, database, &changes); !s)
                        return s;
                if (changes == 0)
                    if (db::Status s = InsertYearDocument(doc, session, database); !s)
                        return s;
            }
            return db::Status();
        },
        database);
}

QString YearSaveFailureText(const db::Status& failure)
{
    QString text = QStringLiteral("The financial year could not be saved, and nothing of it has been written. "
                                  "Your entries are kept on the screen.");
    if (!failure.message().isEmpty())
        text += QStringLiteral("\n\n") + failure.message();
    return text;
}

} // namespace admin
