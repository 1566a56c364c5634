#include "followups/FollowUpRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"
#include "documents/PickLookups.h"

#include "platform/db/Recordset.h"

namespace followups {

using documents::kFollowUpType;

namespace {

Refusal cannotSave(const char* text, Refusal::Focus focus = Refusal::Focus::Unchanged)
{
    return documents::CannotSaveRefusal(QString::fromLatin1(text), focus);
}

// The customer code as the row keeps it: the account number, or the text as typed (which the
// number column refuses) when it names none.
db::Value partyCodeValue(const QString& code)
{
    if (const std::optional<long long> account = documents::AccountCodeOf(code))
        return static_cast<std::int64_t>(*account);
    return documents::WholeValue(code);
}

} // namespace

db::Sql EventTypesSql()
{
    return db::Sql("SELECT nature From transactions where TranType=? GROUP BY nature ORDER BY nature",
                   {kFollowUpType});
}

FollowUpSession FollowUpSessionOf(const app::SessionValues& values)
{
    FollowUpSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(values);
    s.SLocation = values.SLocation;
    return s;
}

QString FollowUpDeleteQuestion(const QString& storedDocNo)
{
    return QString::fromLatin1(kDeleteQuestionText) + storedDocNo + QLatin1Char('?');
}

std::int64_t NextFollowUpSerial(const FollowUpSession& session, const std::shared_ptr<db::Database>& database)
{
    return documents::NextSerialOfType(kFollowUpType, session, database);
}

std::optional<Refusal> ValidateFollowUp(const FollowUpEntry& e, const FollowUpSession& session,
                                        const std::shared_ptr<db::Database>& database)
{
    // The serial is tested first, so that the duplicate look-up only ever sees a number.
    if (auto serial = documents::SerialNumberRefusal(e.DocNo))
        return serial;
    if (std::optional<Refusal> taken =
            documents::SerialTakenRefusal(kFollowUpType, e.DocNo, e.Adding ? 0 : e.TranNo, session, database))
        return taken;
    if (e.PartyNameTxt.isEmpty())
        return cannotSave(kNoCustomerText);
    if (documents::PickListRefused(e.EmpList))
        return cannotSave(kBadEmployeeText);
    if (documents::PickListRefused(e.JobList))
        return cannotSave(kBadJobText);
    return std::nullopt;
}

documents::HeaderColumns ComputeFollowUpHeader(const FollowUpEntry& e, const FollowUpSession& session)
{
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    const db::Value serial = documents::SerialColumnValue(e.DocNo);
    const db::Value job = documents::PickListId(e.JobList);
    documents::HeaderColumns h;
    h.reserve(43);
    h.push_back({"DocNo", serial});
    h.push_back({"DocNo2", serial});
    h.push_back({"TranDate", db::Value(e.TrDate)});
    h.push_back({"Nature", e.EventList});
    h.push_back({"EmpID", documents::PickListId(e.EmpList)});
    h.push_back({"JobIDFrom", job});
    h.push_back({"JobIDTo", job});
    h.push_back({"Desc", e.Desc});
    h.push_back({"TranType", kFollowUpType});
    for (const char* name : {"D1", "D1Date", "D2", "D2Date"})
        h.push_back({name, empty});
    h.push_back({"PartyCode", partyCodeValue(e.PartyCodeTxt)});
    h.push_back({"PartyCode2", zero});
    h.push_back({"Text1", e.PartyNameTxt});
    h.push_back({"Text2", e.PartyAddress});
    h.push_back({"Text3", e.PartyTel});
    for (const char* name : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
        h.push_back({name, empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage",
                             "TrAmount", "Received", "Balance"})
        h.push_back({name, zero});
    h.push_back({"WordsAmt", empty});
    h.push_back({"LocationFrom", session.SLocation});
    h.push_back({"LocationTo", session.SLocation});
    h.push_back({"Posted", 1});
    h.push_back({"Cancel", 0});
    h.push_back({"InvLedger", 1});
    return h;
}

documents::Document FollowUpDocument(const FollowUpEntry& e, const FollowUpSession& session)
{
    documents::Document doc = documents::DocumentFrame(kFollowUpType, e.Adding, e.TranNo, e.DocNo, e.LoadedDocNo,
                                                       documents::DocumentTypeOf(kFollowUpType).serialTakenText);
    doc.header = ComputeFollowUpHeader(e, session);
    doc.restampAdded = true;
    return doc;
}

SaveResult SaveFollowUp(const FollowUpEntry& e, const FollowUpSession& session,
                        const std::shared_ptr<db::Database>& database)
{
    if (!e.Adding && e.TranNo == 0)
        return documents::StoredDocumentGone();
    return documents::WriteDocument(FollowUpDocument(e, session), session, database);
}

LoadResult LoadFollowUp(std::int32_t tranNo, const FollowUpSession& session, FollowUpEntry* loaded,
                        const std::shared_ptr<db::Database>& database)
{
    LoadResult result;
    if (!loaded || !database) {
        result.status = documents::NoDatabaseStatus();
        return result;
    }
    db::Recordset h;
    result = documents::OpenStoredHeader(h, tranNo, kFollowUpType, session, database);
    if (!result.loaded())
        return result;
    const auto field = [&h](const char* name) { return documents::FieldOrNull(h, name); };
    FollowUpEntry e;
    e.Adding = false;
    e.TranNo = tranNo;
    e.DocNo = field("DocNo").toString();
    e.LoadedDocNo = e.DocNo;
    e.TrDate = field("TranDate").toDate();
    e.PartyCodeTxt = field("PartyCode").toString();
    e.PartyNameTxt = field("Text1").toString();
    e.PartyAddress = field("Text2").toString();
    e.PartyTel = field("Text3").toString();
    e.EventList = field("Nature").toString();
    e.EmpList = documents::StoredPick(field("EmpID"));
    e.JobList = documents::StoredPick(field("JobIDFrom"));
    e.Desc = field("Desc").toString();
    *loaded = std::move(e);
    return result;
}

} // namespace followups
