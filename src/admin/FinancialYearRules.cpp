#include "admin/FinancialYearRules.h"

#include "platform/db/Sql.h"

#include <QStringList>

#include <algorithm>

namespace admin {

namespace {

constexpr const char* kYearTextColumns[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                            "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
constexpr const char* kYearAmountColumns[] = {"Discount", "Tax1",     "Tax2",     "AdditionalTax",
                                              "Carriage", "TrAmount", "Received", "Balance"};

// The header of a year's document: every column of the insert convention but the stamps, in
// its order.
documents::HeaderColumns yearHeader(int tranType, const QDate& day, const char* description)
{
    const QString empty;
    documents::HeaderColumns h{
        {"DocNo", 1},       {"DocNo2", 1},      {"TranDate", db::Value(day)}, {"Nature", empty},
        {"EmpID", 0},       {"JobIDFrom", 0},   {"JobIDTo", 0},               {"Desc", description},
        {"TranType", tranType}, {"D1", empty},  {"D1Date", empty},            {"D2", empty},
        {"D2Date", empty},  {"PartyCode", 0},   {"PartyCode2", 0},
    };
    for (const char* c : kYearTextColumns)
        h.push_back({c, empty});
    h.push_back({"Numeric1", 0});
    h.push_back({"Numeric2", 0});
    for (const char* c : kYearAmountColumns)
        h.push_back({c, 0});
    h.push_back({"WordsAmt", empty});
    h.push_back({"LocationFrom", 0});
    h.push_back({"LocationTo", 0});
    h.push_back({"Posted", true});
    h.push_back({"Cancel", false});
    h.push_back({"InvLedger", false});
    return h;
}

std::vector<documents::LedgerLine> closingStockLines()
{
    const QString name = QStringLiteral("Closing Inventory");
    const QString desc = QStringLiteral("Closing Balance");
    return {
        documents::LedgerLine{.AccCode = 13001001, .AccName = name, .Desc = desc, .Debit = 0.0, .Credit = db::Value()},
        documents::LedgerLine{.AccCode = 50001006, .AccName = name, .Desc = desc, .Debit = db::Value(), .Credit = 0.0},
    };
}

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
    return yearHeader(kOpeningBalanceType, day, "Opening Balance");
}

std::vector<YearDocument> YearDocuments(const QDate& start, const QDate& end)
{
    std::vector<YearDocument> docs;
    for (int company = kFirstCompany; company <= kLastCompany; ++company)
        docs.push_back({company, kOpeningBalanceType, OpeningBalanceHeader(start), {}});
    for (int company = kFirstCompany; company <= kLastCompany; ++company)
        docs.push_back(
            {company, kClosingStockType, yearHeader(kClosingStockType, end, "Closing Balance"), closingStockLines()});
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
