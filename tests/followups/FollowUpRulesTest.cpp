// Follow-ups as values: the one row a save writes, on an insert and an update; the serials
// proposed and checked over every company and year; the checks in their order; the load.
#include "followups/FollowUpRules.h"

#include "documents/DocumentSerials.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace followups;

namespace {

class FollowUpRulesTest : public testsupport::RulesTest {
protected:
    FollowUpSession sessionOf(int company, int year, int user, const QDateTime& now, int location) const
    {
        FollowUpSession s = FollowUpSessionOf(session());
        s.CompanyID = company;
        s.FYID = year;
        s.KrovUser = user;
        s.now = now;
        s.SLocation = location;
        return s;
    }
    FollowUpSession companyOne() const { return sessionOf(1, 1, 1, QDateTime(), 1); }

    static FollowUpEntry entry(const char* serial)
    {
        FollowUpEntry e;
        e.DocNo = QString::fromLatin1(serial);
        e.TrDate = QDate(2026, 3, 4);
        e.PartyCodeTxt = QStringLiteral("12001001");
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        return e;
    }
    std::int32_t saved(const FollowUpEntry& e, const FollowUpSession& s)
    {
        const SaveResult r = SaveFollowUp(e, s, session().database());
        EXPECT_TRUE(r.saved()) << r.status.message().toStdString();
        return r.TranNo;
    }
    db::Value stored(std::int32_t tranNo, const char* column)
    {
        return testrows::Scalar(session().database(),
                                db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?")
                                            .arg(QLatin1String(column)),
                                        {tranNo}));
    }
    QString refusal(const FollowUpEntry& e, const FollowUpSession& s)
    {
        const std::optional<Refusal> r = ValidateFollowUp(e, s, session().database());
        return r ? r->text : QString();
    }
};

TEST_F(FollowUpRulesTest, InsertAndUpdateWriteEveryColumnOfTheRow)
{
    const QDateTime first(QDate(2026, 3, 4), QTime(9, 15, 0));
    const QDateTime second(QDate(2026, 5, 6), QTime(17, 45, 30));

    FollowUpEntry e = entry("7");
    e.EventList = QStringLiteral("Visit");
    e.EmpList = {QStringLiteral("Kamran"), true, 40000};  // ids wider than 16 bits are kept
    e.JobList = {QStringLiteral("70 (Roof)"), true, 70000};
    e.PartyAddress = QStringLiteral("Mall Road");
    e.PartyTel = QStringLiteral("042-1234");
    e.Desc = QStringLiteral("Asked for a quotation");
    const std::int32_t tranNo = saved(e, sessionOf(1, 1, 1, first, 3));

    // Saved again in another company and year by another user, with an empty event type,
    // manager and job.
    FollowUpEntry again = e;
    again.Adding = false;
    again.TranNo = tranNo;
    again.LoadedDocNo = QStringLiteral("7");
    again.DocNo = QStringLiteral("8");
    again.TrDate = QDate(2027, 1, 2);
    again.EventList.clear();
    again.EmpList = {};
    again.JobList = {};
    again.PartyCodeTxt = QStringLiteral("21001002");
    again.PartyNameTxt = QStringLiteral("Beta Supplies");
    again.PartyAddress = QStringLiteral("Canal Bank");
    again.PartyTel = QString();
    again.Desc = QStringLiteral("Called back");

    struct Column {
        const char* name;
        db::Value inserted;
        db::Value updated;
    };
    const db::Value zero = std::int64_t(0);
    const db::Value empty = QString();
    std::vector<Column> columns = {
        {"DocNo", 7, 8},
        {"DocNo2", 7, 8},
        {"TranDate", "2026-03-04", "2027-01-02"},
        {"Nature", "Visit", empty},
        {"EmpID", 40000, zero},
        {"JobIDFrom", 70000, zero},
        {"JobIDTo", 70000, zero},
        {"Desc", "Asked for a quotation", "Called back"},
        {"TranType", 100, 100},
        {"PartyCode", 12001001, 21001002},
        {"PartyCode2", zero, zero},
        {"Text1", "Alpha Traders", "Beta Supplies"},
        {"Text2", "Mall Road", "Canal Bank"},
        {"Text3", "042-1234", empty},
        {"WordsAmt", empty, empty},
        {"LocationFrom", 3, 5},
        {"LocationTo", 3, 5},
        {"FYID", 1, 2},
        {"CompanyID", 1, 2},
        {"UserAdded", 1, 4},
        {"TimeAdded", "2026-03-04 09:15:00", "2026-05-06 17:45:30"},
        {"UserEdited", 1, 4},
        {"TimeEdited", "2026-03-04 09:15:00", "2026-05-06 17:45:30"},
        {"Posted", 1, 1},
        {"Cancel", zero, zero},
        {"InvLedger", 1, 1},
    };
    for (const char* name : {"D1", "D1Date", "D2", "D2Date", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
                             "Text10", "Text11", "Text12"})
        columns.push_back({name, empty, empty});
    for (const char* name : {"Numeric1", "Numeric2", "Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage",
                             "TrAmount", "Received", "Balance"})
        columns.push_back({name, zero, zero});
    ASSERT_EQ(columns.size(), 49u);

    const auto check = [&](bool update) {
        for (const Column& c : columns) {
            const db::Value& want = update ? c.updated : c.inserted;
            EXPECT_EQ(stored(tranNo, c.name).toString(), want.toString()) << c.name << (update ? " (update)" : "");
            EXPECT_FALSE(stored(tranNo, c.name).isNull()) << c.name;
        }
    };
    check(false);
    EXPECT_EQ(saved(again, sessionOf(2, 2, 4, second, 5)), tranNo);
    check(true);
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 100"))
                  .toLongLong(),
              1);
}

TEST_F(FollowUpRulesTest, SerialsRunOverEveryCompanyAndYear)
{
    const FollowUpSession one = companyOne();
    const FollowUpSession two = sessionOf(2, 3, 1, QDateTime(), 1);
    EXPECT_EQ(NextFollowUpSerial(two, session().database()), 1);
    for (const char* serial : {"1", "2", "3", "4", "5"})
        saved(entry(serial), one);
    // Another type's higher serial in the second company counts for nothing.
    testrows::Insert(session().database(), "Transactions", {"DocNo", "TranType", "CompanyID", "FYID"}, {99, 41, 2, 3});

    EXPECT_EQ(NextFollowUpSerial(two, session().database()), 6);
    EXPECT_EQ(refusal(entry("5"), two).toStdString(),
              "This Serial No. already exists. Saving this would create duplicate values.");
    EXPECT_EQ(refusal(entry("6"), two), QString());
}

TEST_F(FollowUpRulesTest, ChecksRunInTheirOrder)
{
    const FollowUpSession s = companyOne();
    const std::int32_t three = saved(entry("3"), s);
    saved(entry("4"), s);
    const auto loaded = [three](const char* serial) {
        FollowUpEntry e = entry(serial);
        e.Adding = false;
        e.TranNo = three;
        e.LoadedDocNo = QStringLiteral("3");
        return e;
    };
    const QString taken = QStringLiteral("This Serial No. already exists. Saving this would create duplicate values.");
    struct Case {
        const char* what;
        FollowUpEntry e;
        QString refusal;
    };
    FollowUpEntry noCustomer = entry("9");
    noCustomer.PartyNameTxt.clear();
    FollowUpEntry badManager = entry("9");
    badManager.EmpList = {QStringLiteral("Nobody"), false, 0};
    FollowUpEntry badJob = entry("9");
    badJob.JobList = {QStringLiteral("77"), false, 0};
    FollowUpEntry takenAndNoCustomer = entry("4");
    takenAndNoCustomer.PartyNameTxt.clear();
    const Case cases[] = {
        {"a new one on a taken serial", entry("4"), taken},
        {"a loaded one on its own serial", loaded("3"), QString()},
        {"a loaded one on a free serial", loaded("12"), QString()},
        {"a loaded one on another's serial", loaded("4"), taken},
        {"a serial that is no number", entry("4a"), QLatin1String(documents::kSerialNotNumericText)},
        {"the serial before the customer", takenAndNoCustomer, taken},
        {"no customer", noCustomer, QLatin1String(kNoCustomerText)},
        {"a manager of no entry", badManager, QLatin1String(kBadEmployeeText)},
        {"a job of no entry", badJob, QLatin1String(kBadJobText)},
        {"a follow-up that passes", entry("9"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.e, s).toStdString(), c.refusal.toStdString()) << c.what;

    // An empty serial is refused before any look-up: with no database to ask, the serial's own
    // message still comes first.
    const std::optional<Refusal> empty = ValidateFollowUp(entry(""), s, nullptr);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text.toStdString(), documents::kSerialNotNumericText);
    EXPECT_EQ(empty->title.toStdString(), "Cannot Save");

    // The free serial is stored.
    saved(loaded("12"), s);
    EXPECT_EQ(stored(three, "DocNo").toLongLong(), 12);
}

TEST_F(FollowUpRulesTest, LoadsAFollowUpOfAnotherCompanyAndYear)
{
    FollowUpEntry e = entry("5");
    e.EmpList = {QStringLiteral("Kamran"), true, 40000};
    e.EventList = QStringLiteral("Call");
    const std::int32_t tranNo = saved(e, sessionOf(2, 3, 1, QDateTime(), 1));

    FollowUpEntry loaded;
    ASSERT_TRUE(LoadFollowUp(tranNo, companyOne(), &loaded, session().database()).loaded());
    EXPECT_FALSE(loaded.Adding);
    EXPECT_EQ(loaded.TranNo, tranNo);
    EXPECT_EQ(loaded.DocNo.toStdString(), "5");
    EXPECT_EQ(loaded.LoadedDocNo.toStdString(), "5");
    EXPECT_EQ(loaded.TrDate, QDate(2026, 3, 4));
    EXPECT_EQ(loaded.EventList.toStdString(), "Call");
    EXPECT_EQ(loaded.EmpList.boundId, 40000);
    EXPECT_EQ(loaded.JobList.boundId, 0);
    EXPECT_EQ(loaded.PartyNameTxt.toStdString(), "Alpha Traders");

    // Another type's row is no follow-up.
    session().execute(db::Sql("UPDATE Transactions SET TranType = 41 WHERE TranNo = ?", {tranNo}));
    EXPECT_EQ(LoadFollowUp(tranNo, companyOne(), &loaded, session().database()).outcome,
              LoadResult::Outcome::NotFound);
}

} // namespace
