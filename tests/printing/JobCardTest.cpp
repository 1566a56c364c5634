// The job card from the job register's Job Card button: the stored job with the person in
// charge as the register shows it, the status, the date and the costs as stored, and the card
// released so that it prints again.
#include "printing/JobCard.h"
#include "printing/PrintingLayouts.h"

#include "masters/Jobs.h"

#include "app/Parent.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using testsupport::PrintedText;

namespace {

class JobCardTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        printing::registerPrintingLayouts();
        testrows::Insert(session().database(), "Employees", {"EmpID", "EmpName", "Status"}, {3, "Ali", false});
    }
    void job(bool completed, const db::Value& incharge)
    {
        testrows::Insert(session().database(), "Jobs",
                         {"JobID", "JobNo", "JobDate", "JobDesc", "OrderRefDate", "ExpDeliveryDate", "CustomerName",
                          "Contact", "Address", "Telephone", "EstimatedCost", "ValueofWork", "InchargeID",
                          "CompletionDate", "Status", "DeliveryRefDate", "Remarks"},
                         {1, 15, QDate(2024, 3, 5), "Rewiring of the plant", "PO-7 of 1 March", "end of March",
                          "Gamma Foods", "Mr. A", "1 Mall Road", "555-1", 1500.0, 2500.5, incharge,
                          completed ? "20-03-2024" : "", completed, "DC-9", "Night work"});
    }
    // Presses Job Card on the register, and returns each page the preview showed.
    QList<report::Page> pressJobCard(masters::Jobs& w, int times = 1)
    {
        forms::ModalScript modal;
        QList<report::Page> pages;
        for (int i = 0; i < times; ++i) {
            modal.next<report::Preview>([&](report::Preview& p) { pages << p.page(); });
            w.JobCard_Click();
            EXPECT_FALSE(w.JobCardRst.IsOpen());
        }
        EXPECT_EQ(modal.shown(), QStringList(times, QStringLiteral("JobCardRpt")));
        return pages;
    }
};

} // namespace

TEST_F(JobCardTest, TheCardOfTheJobOnScreenWithItsStatusInChargeDateAndCosts)
{
    struct Case {
        bool completed;
        db::Value incharge;
        const char* status;
        const char* inCharge;
    };
    for (const Case& c : {Case{true, 3, "Completed", "Ali"}, Case{false, {}, "", ""}}) {
        SCOPED_TRACE(c.status);
        session().execute(db::Sql("DELETE FROM Jobs"));
        job(c.completed, c.incharge);
        masters::Jobs w;
        w.load();
        const QList<report::Page> pages = pressJobCard(w);
        ASSERT_EQ(pages.size(), 1);
        const report::Page& p = pages[0];
        EXPECT_EQ(PrintedText(p, "VLabel"), "JOB CARD");
        EXPECT_EQ(PrintedText(p, "CoName"), Parent->BizName.toStdString());
        EXPECT_EQ(PrintedText(p, "Text1"), "15");
        EXPECT_EQ(PrintedText(p, "Text2"), "05/03/2024");
        EXPECT_EQ(PrintedText(p, "Text5"), "1500");
        EXPECT_EQ(PrintedText(p, "Text6"), "2500.5");
        EXPECT_EQ(PrintedText(p, "Text7"), c.status);
        EXPECT_EQ(PrintedText(p, "InchLbl"), c.inCharge);
        EXPECT_EQ(PrintedText(p, "Text9"), "Rewiring of the plant");
        EXPECT_EQ(PrintedText(p, "Text10"), "Gamma Foods");
        EXPECT_EQ(PrintedText(p, "Text15"), "Night work");
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), "Prepared By: " + Parent->UName.toStdString());
        w.unload();
    }
}

TEST_F(JobCardTest, TheSameCardPrintsTwiceInARow)
{
    job(false, 3);
    masters::Jobs w;
    w.load();
    const QList<report::Page> pages = pressJobCard(w, 2);
    ASSERT_EQ(pages.size(), 2);
    for (const report::Page& p : pages)
        EXPECT_EQ(PrintedText(p, "Text9"), "Rewiring of the plant");
    EXPECT_EQ(w.JobID.text(), "1");  // the register stays on the job
    w.unload();
}
