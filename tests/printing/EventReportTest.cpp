// The printed list of follow-ups on its laid-out pages: the rows in their order, an empty
// employee cell, the short date, a long description wrapped, the heading band and page numbers
// on every page with the company and title on the first only, and an empty list.
#include "printing/EventReport.h"

#include "app/Parent.h"
#include "platform/db/Recordset.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using printing::EventReport;
using testsupport::PrintedText;
using testsupport::PrintedTexts;

namespace {

class EventReportTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::Insert(session().database(), "Employees", {"EmpID", "EmpName", "Status"}, {5, "Kamran", 0});
    }
    void followUp(int serial, const QDate& date, long long employee, const QString& desc, int company = 1)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"DocNo", "TranType", "TranDate", "Text1", "Nature", "EmpID", "Desc", "CompanyID", "FYID"},
                         {serial, 100, date, "Gamma Foods", "Visit", employee, desc, company, 1});
    }
    std::vector<report::Page> print()
    {
        db::Recordset rows;
        rows.Open(EventReport::Query({.keys = {1, 1}}), session().database());
        const report::Layout rpt = EventReport::Open(rows, testsupport::SamplePrintSession(session().folder()));
        EXPECT_EQ(rpt.orientation(), report::Orientation::Landscape);
        EXPECT_GT(rpt.sheetSize().width(), rpt.sheetSize().height());
        return rpt.pages();
    }
};

} // namespace

TEST_F(EventReportTest, OneLinePerFollowUpByDateWithTheShortDateAndAnEmptyEmployeeCell)
{
    followUp(2, QDate(2024, 3, 5), 5, "Wants a quote");
    followUp(1, QDate(2024, 3, 6), 0, "Called back");
    followUp(3, QDate(2024, 3, 5), 5, "Of company two", 2);
    const std::vector<report::Page> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages[0];
    EXPECT_EQ(PrintedText(p, "CoName"), "Telquist Traders");
    EXPECT_EQ(PrintedText(p, "ReportLabel"), "Customer Follow Ups List");
    EXPECT_EQ(p.textsOf(QStringLiteral("Text3")), (QStringList{"2", "1"}));
    EXPECT_EQ(p.textsOf(QStringLiteral("Text2")), (QStringList{"05-03-24", "06-03-24"}));
    EXPECT_EQ(p.textsOf(QStringLiteral("Text6")), (QStringList{"Wants a quote", "Called back"}));
    // The second line's employee cell is empty: the one name printed stands on the first line.
    const std::vector<const report::PageItem*> employees = p.itemsOf(QStringLiteral("Text5"));
    ASSERT_EQ(employees.size(), 1u);
    EXPECT_EQ(employees[0]->text, "Kamran");
    EXPECT_EQ(employees[0]->rect.top(), p.itemsOf(QStringLiteral("Text3"))[0]->rect.top());
    EXPECT_EQ(PrintedText(p, "PrintByLbl"), "Printed By: ali");
    EXPECT_EQ(PrintedText(p, "Label5"), "Page  1  of  1");
}

TEST_F(EventReportTest, ALongDescriptionWrapsAndPushesTheNextLineDown)
{
    const QString longText = QStringLiteral("Asked for the price list of every pump, ").repeated(6);
    followUp(1, QDate(2024, 3, 5), 5, longText);
    followUp(2, QDate(2024, 3, 6), 5, QStringLiteral("Short"));
    const report::Page p = print()[0];
    const std::vector<const report::PageItem*> desc = p.itemsOf(QStringLiteral("Text6"));
    ASSERT_EQ(desc.size(), 2u);
    EXPECT_GT(desc[0]->lines.size(), 1);
    EXPECT_EQ(desc[0]->rect.right() + 1, 600 + 14400);  // the right third of the page
    EXPECT_GE(desc[1]->rect.top(), desc[0]->rect.bottom());
    EXPECT_GE(p.itemsOf(QStringLiteral("Text3"))[1]->rect.top(), desc[0]->rect.bottom());
}

TEST_F(EventReportTest, EveryPageRepeatsTheHeadingsAndNumbersTheCompanyAndTitleOnlyOnTheFirst)
{
    for (int i = 1; i <= 60; ++i)
        followUp(i, QDate(2024, 3, 5), 5, QStringLiteral("Visit %1").arg(i));
    const std::vector<report::Page> pages = print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(PrintedTexts(pages, "Text3").size(), 60);
    for (const report::Page& p : pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(PrintedText(p, "Label6"), "Serial");
        EXPECT_EQ(PrintedText(p, "Label8"), "Description");
        const std::vector<const report::PageItem*> band = p.itemsOf(QStringLiteral("Shape1"));
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0]->fill, QColor(224, 224, 224));
        EXPECT_EQ(PrintedText(p, "Label5"), QStringLiteral("Page  %1  of  2").arg(p.number).toStdString());
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), "Printed By: ali");
    }
    EXPECT_EQ(PrintedTexts(pages, "CoName"), QStringList{"Telquist Traders"});
    EXPECT_EQ(PrintedTexts(pages, "ReportLabel").size(), 1);
    EXPECT_EQ(pages[1].text(QStringLiteral("CoName")), nullptr);
}

TEST_F(EventReportTest, AnEmptyListPrintsTheHeadingsOnly)
{
    const std::vector<report::Page> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(PrintedText(pages[0], "ReportLabel"), "Customer Follow Ups List");
    EXPECT_EQ(PrintedText(pages[0], "Label1"), "Date");
    EXPECT_TRUE(pages[0].textsOf(QStringLiteral("Text3")).isEmpty());
}
