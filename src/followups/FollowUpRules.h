#pragma once
// The customer follow-ups (document type 100) as values: the follow-up on screen read into a
// FollowUpEntry, its checks, the one header row a save writes (no ledger, stock or open-item
// rows) and the load of a stored follow-up. Follow-ups are numbered, checked, listed and loaded
// over every company and financial year (DocumentType::allCompanies); a save stamps the
// session's company, year, user and time on the row, on an insert and an update alike.

#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "app/Session.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace followups {

using documents::LoadResult;
using documents::PickListValue;
using documents::Refusal;
using documents::SaveResult;

// The refusals of the checks ("Cannot Save"), in the order they run.
inline constexpr const char* kNoCustomerText = "Select a correct customer.";
inline constexpr const char* kBadEmployeeText =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";
inline constexpr const char* kBadJobText =
    "Select a correct job or leave it blank if you do not want to save a job reference.";

// The delete question's text before the serial.
inline constexpr const char* kDeleteQuestionText = "Are you sure, you want to delete this follow up, Serial No. ";

// The lists of the window: the event types used so far (every company and year), the current
// employees and the open jobs.
db::Sql EventTypesSql();

// The session values a follow-up's save needs.
struct FollowUpSession : documents::DocumentSession {
    int SLocation = 0;  // the company's default stock location (`LocationFrom`, `LocationTo`)
};
FollowUpSession FollowUpSessionOf(const app::SessionValues& values);

// The follow-up on screen.
struct FollowUpEntry {
    bool Adding = true;
    std::int32_t TranNo = 0;  // the stored follow-up on screen (0 while adding)
    QString LoadedDocNo;      // the serial it was loaded with
    QString DocNo;
    QDate TrDate;
    QString EventList;        // the event type, as typed or chosen
    PickListValue EmpList;    // the account manager
    PickListValue JobList;
    QString PartyCodeTxt;
    QString PartyNameTxt;
    QString PartyAddress;
    QString PartyTel;
    QString Desc;             // the plain text of the details box
};

// The delete question on the stored follow-up with serial `storedDocNo`.
QString FollowUpDeleteQuestion(const QString& storedDocNo);

// The serial a new follow-up proposes: one past the highest of every company and year.
std::int64_t NextFollowUpSerial(const FollowUpSession& session,
                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// The checks before a save, in order: a numeric serial (an empty or other one is refused before
// any look-up), a serial no other follow-up has, a customer, an account manager and a job that
// are empty or entries of their lists. The first refusal, or none.
std::optional<Refusal> ValidateFollowUp(const FollowUpEntry& entry, const FollowUpSession& session,
                                        const std::shared_ptr<db::Database>& database = db::Database::Current());

// The row a save writes, but the stamps the writer adds (`FYID`, `CompanyID`, `UserAdded`,
// `TimeAdded`, `UserEdited`, `TimeEdited`): the same columns and values on an insert and an
// update.
documents::HeaderColumns ComputeFollowUpHeader(const FollowUpEntry& entry, const FollowUpSession& session);

// The follow-up as the posting writer takes it: inserted while adding, else the stored one
// rewritten (moved to the session's company and year, its added user and time renewed).
documents::Document FollowUpDocument(const FollowUpEntry& entry, const FollowUpSession& session);

// Writes the follow-up in one transaction (the serial checked again inside it).
SaveResult SaveFollowUp(const FollowUpEntry& entry, const FollowUpSession& session,
                        const std::shared_ptr<db::Database>& database = db::Database::Current());

// Reads the stored follow-up `tranNo` (of any company and year) into *loaded: Loaded, NotFound,
// or Failed with the database's status.
LoadResult LoadFollowUp(std::int32_t tranNo, const FollowUpSession& session, FollowUpEntry* loaded,
                        const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace followups
