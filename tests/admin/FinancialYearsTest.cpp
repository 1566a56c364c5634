// The financial-year register driven through its controls.
#include "YearsFixture.h"

#include "admin/AdminWindows.h"
#include "admin/FinancialYears.h"

#include "platform/forms/Timer.h"

#include <memory>

using namespace admin;

namespace {

QDate registerDay(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

class FinancialYearsTest : public yearstest::YearsTest {
protected:
    void open()
    {
        w = std::make_unique<FinancialYears>();
        w->load();
    }
    void TearDown() override
    {
        if (w && w->isLoaded()) {
            forms::advanceTimers(1000);
            w->unload();
        }
        w.reset();
        YearsTest::TearDown();
    }
    void choose(int fyid)
    {
        w->FYList.setBoundText(QString::number(fyid));
        w->FYList_Click();
    }
    std::unique_ptr<FinancialYears> w;
};

} // namespace

TEST_F(FinancialYearsTest, AddProposesTheLargestNumberPlusOne)
{
    addYear(2, "2027-07-01", "2028-06-30", "2027-28");
    addYear(7, "2028-07-01", "2029-06-30", "2028-29");
    open();
    EXPECT_EQ(w->FYList.listCount(), 3);
    w->AddBttn_Click();
    EXPECT_EQ(w->FID.text(), "8");
    EXPECT_TRUE(w->NewFY);
    EXPECT_FALSE(w->FYList.isEnabled());
    EXPECT_FALSE(w->AddBttn.isEnabled());
    EXPECT_EQ(w->FYDate[0].value(), ClampToYearPickers(QDate::currentDate()));
}

TEST_F(FinancialYearsTest, AddOnAnEmptyTableGivesOneAndPast255IsRefused)
{
    session().execute(db::Sql("DELETE FROM FinancialYear"));
    open();
    w->AddBttn_Click();
    EXPECT_EQ(w->FID.text(), "1");
    w->unload();

    addYear(255, "2027-07-01", "2028-06-30", "2027-28");
    open();
    w->AddBttn_Click();
    EXPECT_EQ(msgBox().titles(), QStringList{"Cannot Add"});
    EXPECT_FALSE(w->NewFY);
    EXPECT_TRUE(w->AddBttn.isEnabled());
}

TEST_F(FinancialYearsTest, EndNotAfterStartIsRefusedAndNothingStored)
{
    open();
    const QString start = value(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1"));
    for (const char* end : {"2026-07-01", "2026-06-30"}) {
        w->FYDate[0].setValue(registerDay("2026-07-01"));
        w->FYDate[1].setValue(registerDay(end));
        w->SaveBttn_Click();
        EXPECT_EQ(msgBox().last().text, "The ending date should be greater than the beginning date.");
        EXPECT_EQ(msgBox().last().title, "Invalid Date");
        EXPECT_TRUE(w->SaveBttn.isEnabled());
        EXPECT_FALSE(w->Timer1.enabled());
    }
    EXPECT_EQ(value(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1")), start);
}

TEST_F(FinancialYearsTest, NewYearIsStoredWithItsDocumentsOneSecondAfterSave)
{
    open();
    w->AddBttn_Click();
    w->FYDate[0].setValue(registerDay("2027-04-01"));
    w->FYDate[1].setValue(registerDay("2029-03-31"));
    w->FYAbbreviation.setText("typed");
    w->SaveBttn_Click();
    EXPECT_EQ(w->FYAbbreviation.text(), "2027-29");
    EXPECT_FALSE(w->SaveBttn.isEnabled());
    EXPECT_FALSE(w->CancelBttn.isEnabled());
    // Pending: nothing stored yet, and the window stays.
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM FinancialYear")), "1");
    EXPECT_FALSE(w->unload(forms::vbFormControlMenu));
    EXPECT_TRUE(w->isLoaded());

    forms::advanceTimers(1000);
    EXPECT_EQ(rows(db::Sql("SELECT FYID, FinancialYearStart, FinancialYearEnd, Abbreviation FROM FinancialYear "
                           "WHERE FYID = 2")),
              QStringList{"2|2027-04-01|2029-03-31|2027-29"});
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 2")), "10");
    EXPECT_FALSE(w->NewFY);
    EXPECT_FALSE(w->Timer1.enabled());
    for (QWidget* c : {static_cast<QWidget*>(&w->FYList), static_cast<QWidget*>(&w->AddBttn),
                       static_cast<QWidget*>(&w->SaveBttn), static_cast<QWidget*>(&w->CancelBttn)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(w->FID.text(), "2");
    EXPECT_EQ(w->FYList.listCount(), 2);
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(FinancialYearsTest, ChoosingAnotherYearWhileWaitingWritesTheSavedOne)
{
    addYear(2, "2027-07-01", "2028-06-30", "2027-28");
    open();
    choose(1);
    ASSERT_EQ(w->FID.text(), "1");
    w->SaveBttn_Click();
    EXPECT_TRUE(w->FYList.isEnabled());  // no date changed: the list stays usable
    choose(2);
    forms::advanceTimers(1000);
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 2")), "0");
    EXPECT_EQ(rows(db::Sql("SELECT FinancialYearStart, Abbreviation FROM FinancialYear WHERE FYID = 2")),
              QStringList{"2027-07-01|2027-28"});
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 1")), "10");
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM FinancialYear")), "2");
}

TEST_F(FinancialYearsTest, ChangedDatesLockTheListAndLeaveTheSessionYear)
{
    const QDate start = Parent->FYStart;
    open();
    w->FYDate[0].setValue(start.addMonths(1));
    EXPECT_FALSE(w->FYList.isEnabled());
    EXPECT_FALSE(w->AddBttn.isEnabled());
    w->SaveBttn_Click();
    forms::advanceTimers(1000);
    EXPECT_EQ(value(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1")),
              start.addMonths(1).toString(Qt::ISODate));
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 1 AND TranType = 11 AND TranDate = ?",
                            {start.addMonths(1)})),
              "5");
    EXPECT_EQ(Parent->FYStart, start);
    EXPECT_TRUE(w->FYList.isEnabled());
}

TEST_F(FinancialYearsTest, ClosingWithANewYearPendingStoresNothing)
{
    open();
    w->AddBttn_Click();
    w->FYDate[1].setValue(QDate::currentDate().addYears(1));
    EXPECT_TRUE(w->unload(forms::vbFormControlMenu));
    open();
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM FinancialYear")), "1");
    EXPECT_EQ(w->FYList.listCount(), 1);
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 2")), "0");

    w->AddBttn_Click();
    w->CancelBttn_Click();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM FinancialYear")), "1");
}

TEST_F(FinancialYearsTest, AdministrationMenuOpensTheRegister)
{
    registerAdminWindows();
    forms::ModalScript modal;
    Parent->Gen_Click(90);
    EXPECT_EQ(modal.shown(), QStringList{"FinancialYears"});
}
