#include "reports/frame/RegisterFilters.h"
#include "reports/rules/ItemReportRules.h"
#include "reports/trade/RegisterReports.h"

#include "ReportsFixture.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

using reports::FilterWording;
using reports::RegisterSide;
using reports::RegisterVariant;

TEST(RegisterFilterRulesTest, DefaultPeriodIsTodayWithinTheYearElseItsBounds)
{
    const QDate start(2025, 7, 1);
    const QDate end(2026, 6, 30);
    struct Case {
        QDate today;
        QDate from;
        QDate to;
    };
    const Case cases[] = {
        {start, start, start},
        {QDate(2026, 1, 15), QDate(2026, 1, 15), QDate(2026, 1, 15)},
        {end, end, end},
        {start.addDays(-1), start, end},
        {end.addDays(1), start, end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const reports::RegisterPeriod p = reports::DefaultRegisterPeriod(c.today, start, end);
        EXPECT_EQ(p.from, c.from);
        EXPECT_EQ(p.to, c.to);
    }
}

// Ticked boxes, the boxes among them that hold an invalid value.
reports::FilterReadings RegisterReadings(std::initializer_list<int> ticked, std::initializer_list<int> invalid)
{
    reports::FilterReadings r;
    r.valid.fill(true);
    for (const int b : ticked)
        r.ticked[static_cast<std::size_t>(b)] = true;
    for (const int b : invalid)
        r.valid[static_cast<std::size_t>(b)] = false;
    return r;
}

TEST(RegisterFilterRulesTest, OnlyTheFirstInvalidTickedFilterIsReported)
{
    using namespace reports;
    struct Case {
        RegisterVariant variant;
        RegisterSide side;
        FilterWording wording;
        std::initializer_list<int> ticked;
        std::initializer_list<int> invalid;
        int box;  // -1: passes
        const char* title;
        const char* text;
    };
    const auto S = RegisterSide::Sale;
    const auto P = RegisterSide::Purchase;
    const auto V = FilterWording::View;
    const auto Pr = FilterWording::Print;
    const Case cases[] = {
        // several invalid: the first in the fixed order
        {RegisterVariant::SaleReport, S, V, {1, 2}, {1, 2}, 2, "Invalid Customer Type",
         "Select a valid customer type to view report"},
        {RegisterVariant::SaleReport, S, V, {0, 1, 4, 5, 6, 7}, {0, 1, 4, 5, 6, 7}, 0, "Invalid Party",
         "Select a valid party to view report"},
        {RegisterVariant::SaleReport, S, V, {1, 4, 5, 7}, {1, 4, 5, 7}, 7, "Invalid Region",
         "Select a valid region to view report"},
        {RegisterVariant::SaleReport, S, V, {1, 4, 5}, {1, 4, 5}, 4, "Invalid Sector",
         "Select a valid sector to view report"},
        {RegisterVariant::SaleReport, S, V, {1, 5}, {1, 5}, 5, "Invalid Department",
         "Select a valid department to view report"},
        // an unticked invalid filter is never checked
        {RegisterVariant::SaleReport, S, V, {1}, {0, 1, 2, 4, 5, 6, 7}, 1, "Invalid Employee",
         "Select a valid employee to view report"},
        {RegisterVariant::SaleReport, S, V, {3}, {0, 1, 2, 4, 5, 6, 7}, -1, "", ""},
        // the print wording only in the party and employee messages
        {RegisterVariant::SaleReport, S, Pr, {0}, {0}, 0, "Invalid Party", "Select a valid party to print report"},
        {RegisterVariant::SaleReport, S, Pr, {1}, {1}, 1, "Invalid Employee",
         "Select a valid employee to print report"},
        {RegisterVariant::SaleReport, S, Pr, {2}, {2}, 2, "Invalid Customer Type",
         "Select a valid customer type to view report"},
        {RegisterVariant::SaleReport, S, Pr, {6}, {6}, 6, "Invalid Region", "Select a valid region to view report"},
        // the purchase side and the four-box variants
        {RegisterVariant::PurchaseReport, P, V, {1, 2}, {1, 2}, 2, "Invalid Vendor Type",
         "Select a valid vendor type to view report"},
        {RegisterVariant::Settlement, P, Pr, {0, 1}, {0, 1}, 0, "Invalid Party", "Select a valid party to print report"},
        {RegisterVariant::ReceiptPayment, S, V, {1, 4}, {1, 4}, 1, "Invalid Employee",
         "Select a valid employee to view report"},
        // the item summaries: the category boxes first on the sale side, never on the purchase side
        {RegisterVariant::ItemSale, S, V, {2, 8, 9}, {2, 8, 9}, 8, "Invalid Category",
         "Select a valid item category to view report"},
        {RegisterVariant::ItemSale, S, Pr, {0, 9}, {0, 9}, 9, "Invalid Category",
         "Select a valid sub item category to print report"},
        {RegisterVariant::ItemSale, S, V, {1, 7}, {1, 7}, 7, "Invalid Region", "Select a valid region to view report"},
        {RegisterVariant::ItemSale, S, Pr, {1, 2}, {1, 2}, 2, "Invalid Customer Type",
         "Select a valid customer type to print report"},
        {RegisterVariant::ItemSale, S, Pr, {4}, {4}, 4, "Invalid Sector", "Select a valid sector to view report"},
        {RegisterVariant::ItemPurchase, P, V, {1, 8, 9}, {1, 8, 9}, 1, "Invalid Employee",
         "Select a valid employee to view report"},
        {RegisterVariant::ItemPurchase, P, Pr, {2}, {2}, 2, "Invalid Vendor Type",
         "Select a valid vendor type to view report"},
        // the other windows have no category boxes
        {RegisterVariant::SaleReport, S, V, {8, 9}, {8, 9}, -1, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        const auto failure = FirstInvalidFilter(RegisterReadings(c.ticked, c.invalid), c.variant, c.side, c.wording);
        ASSERT_EQ(failure.has_value(), c.box >= 0);
        if (!failure)
            continue;
        EXPECT_EQ(failure->box, c.box);
        EXPECT_EQ(failure->title, QString::fromLatin1(c.title));
        EXPECT_EQ(failure->text, QString::fromLatin1(c.text));
    }
}

TEST(RegisterFilterRulesTest, InstancesKeepTheirCaptions)
{
    EXPECT_EQ(reports::RegisterInstances().size(), 16);
    EXPECT_EQ(reports::RegisterInstanceFor(QStringLiteral("ReceiptReport")).caption,
              QStringLiteral("Receovery / Receipt Report"));
    EXPECT_EQ(reports::RegisterInstanceFor(QStringLiteral("ReceiptReport")).heading,
              QStringLiteral("Recovery / Receipt Report"));
    EXPECT_EQ(reports::RegisterInstanceFor(QStringLiteral("PurchaseReport")).caption,
              QStringLiteral("Purchase Report"));
    EXPECT_TRUE(reports::RegisterInstanceFor(QStringLiteral("Nothing")).window.isEmpty());
}

TEST(RegisterFilterRulesTest, AButtonsOwnOrderChecksOnlyItsBoxes)
{
    using namespace reports;
    // The item sale summary's Excel leaves the category boxes out.
    const FilterReadings r = RegisterReadings({2, 8, 9}, {2, 8, 9});
    const auto excel = FirstInvalidFilter(r, RegisterVariant::ItemSale,
                                          ItemReportCheckOrder(true, ItemReportButton::Excel), RegisterSide::Sale,
                                          FilterWording::View);
    ASSERT_TRUE(excel.has_value());
    EXPECT_EQ(excel->box, 2);
    EXPECT_FALSE(FirstInvalidFilter(RegisterReadings({8, 9}, {8, 9}), RegisterVariant::ItemSale,
                                    ItemReportCheckOrder(true, ItemReportButton::Excel), RegisterSide::Sale,
                                    FilterWording::View)
                     .has_value());
    for (const int box : {8, 9}) {
        EXPECT_TRUE(HasRegisterBox(RegisterVariant::ItemSale, box));
        EXPECT_TRUE(HasRegisterBox(RegisterVariant::ItemPurchase, box));
        EXPECT_FALSE(HasRegisterBox(RegisterVariant::SaleReport, box));
        EXPECT_FALSE(HasRegisterBox(RegisterVariant::Balances, box));
    }
    EXPECT_FALSE(HasRegisterBox(RegisterVariant::ItemPurchase, 4));
}

using RegisterPanelTest = reportstest::ReportsTest;

TEST_F(RegisterPanelTest, ThePurchaseReportWindowIsTitled)
{
    auto& window = forms::showChild<reports::PurchaseReport>();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Purchase Report"));
    ASSERT_TRUE(window.subWindow());
    EXPECT_EQ(window.subWindow()->windowTitle(), QStringLiteral("Purchase Report"));
}

TEST_F(RegisterPanelTest, UntickingMainRegionUnticksAndDisablesSubRegion)
{
    auto& window = forms::showChild<reports::SaleReport>();
    reports::RegisterFilterPanel& f = window.Filters;
    EXPECT_FALSE(f.SelectionOpt[7].isEnabled());
    EXPECT_FALSE(f.RegionList1.isEnabled());
    f.SelectionOpt[6].click();
    EXPECT_TRUE(f.SelectionOpt[7].isEnabled());
    f.SelectionOpt[7].click();
    EXPECT_TRUE(f.RegionList2.isEnabled());
    f.SelectionOpt[6].click();
    EXPECT_FALSE(f.ticked(6));
    EXPECT_FALSE(f.ticked(7));
    EXPECT_FALSE(f.RegionList1.isEnabled());
    EXPECT_FALSE(f.RegionList2.isEnabled());
    EXPECT_FALSE(f.SelectionOpt[7].isEnabled());
    f.SelectionOpt[6].click();
    EXPECT_TRUE(f.SelectionOpt[7].isEnabled());
    EXPECT_FALSE(f.ticked(7));
}

TEST_F(RegisterPanelTest, PartyCheckAcceptsAnyAccountAndRefusesAnUnknownCode)
{
    auto& window = forms::showChild<reports::SaleReport>();
    reports::RegisterFilterPanel& f = window.Filters;
    f.SelectionOpt[0].click();
    f.ACodeTxt.setText(QStringLiteral("10001001"));  // cash in hand: not a customer
    EXPECT_TRUE(f.ValidateFilters(FilterWording::View));
    EXPECT_TRUE(msgBox().empty());

    f.ACodeTxt.setText(QStringLiteral("12001999"));
    EXPECT_FALSE(f.ValidateFilters(FilterWording::Print));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid party to print report"));
    EXPECT_EQ(msgBox().last().icon, forms::vbInformation);

    // Unticked, the same code is not checked.
    f.SelectionOpt[0].click();
    EXPECT_TRUE(f.ValidateFilters(FilterWording::View));
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(RegisterPanelTest, SubRegionListFollowsTheMainRegion)
{
    const long long north = testrows::Insert(database(), "Regions1", {"Region1Name"}, {"North"});
    const long long south = testrows::Insert(database(), "Regions1", {"Region1Name"}, {"South"});
    testrows::Insert(database(), "Regions2", {"Region2Name", "Region1ID"}, {"Lakes", north});
    testrows::Insert(database(), "Regions2", {"Region2Name", "Region1ID"}, {"Hills", north});
    testrows::Insert(database(), "Regions2", {"Region2Name", "Region1ID"}, {"Coast", south});
    auto& window = forms::showChild<reports::SaleReport>();
    reports::RegisterFilterPanel& f = window.Filters;
    EXPECT_EQ(f.RegionList2.listCount(), 0);
    f.RegionList1.setText(QStringLiteral("North"));
    EXPECT_EQ(f.RegionList2.listCount(), 2);
    f.RegionList2.setText(QStringLiteral("Lakes"));
    f.SelectionOpt[6].click();
    f.SelectionOpt[7].click();
    EXPECT_TRUE(f.ValidateFilters(FilterWording::View));
    f.RegionList1.setText(QStringLiteral("South"));
    EXPECT_EQ(f.RegionList2.listCount(), 1);
    EXPECT_FALSE(f.ValidateFilters(FilterWording::View));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Region"));
    f.RegionList1.setText(QStringLiteral("Nowhere"));
    EXPECT_EQ(f.RegionList2.listCount(), 0);
}

// The text a user types into, of the party's code box or a list's box.
QString boxText(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    return qobject_cast<const QComboBox*>(&box)->currentText();
}

// Every check of every window's filters, as the user meets it: the box ticked by Space, Tab to
// its control, "zz" typed, Display pressed by Space; the message shown is answered by Enter, and
// what is typed next replaces the refused text in the box that has the focus back.
TEST_F(RegisterPanelTest, ARefusedFilterHasItsBoxsTextSelectedAfterTheMessage)
{
    // A main region to choose, so that the sub region is the one refused.
    testrows::Insert(database(), "Regions1", {"Region1Name"}, {"North"});
    testsupport::showMain();
    msgBox().showBoxes();
    using testsupport::focused;
    using testsupport::key;
    int checked = 0;
    for (const reports::RegisterInstance& instance : reports::RegisterInstances()) {
        for (const int box : reports::FilterCheckOrder(instance.variant)) {
            SCOPED_TRACE(testing::Message() << instance.window.toStdString() << " box " << box);
            app::FindWindowOpener(instance.window)();
            QApplication::processEvents();
            forms::ChildWindow* w = testsupport::openWindowNamed(instance.window);
            ASSERT_NE(w, nullptr);
            testsupport::showMain();
            forms::waitForWorkers();
            QApplication::processEvents();
            reports::RegisterFilterPanel& f = *w->findChild<reports::RegisterFilterPanel*>();
            if (box == reports::SubRegionBox) {
                f.SelectionOpt[reports::MainRegionBox].click();
                f.RegionList1.setText(QStringLiteral("North"));
            }
            testsupport::focus(f.SelectionOpt[static_cast<std::size_t>(box)]);
            key(Qt::Key_Space);
            ASSERT_TRUE(f.ticked(box));
            key(Qt::Key_Tab);
            QWidget* control = focused();
            ASSERT_NE(control, nullptr);
            testsupport::type(QStringLiteral("zz"));
            ASSERT_EQ(boxText(*control).toStdString(), "zz") << testsupport::controlName(control).toStdString();
            const int before = msgBox().count();
            testsupport::focus(*w->findChild<QAbstractButton*>(QStringLiteral("ViewBttn")));
            key(Qt::Key_Space);
            ASSERT_EQ(msgBox().count(), before + 1);
            EXPECT_TRUE(msgBox().last().title.startsWith(QStringLiteral("Invalid "))) << msgBox().last().title.toStdString();
            EXPECT_EQ(focused(), control) << testsupport::controlName(focused()).toStdString();
            testsupport::type(QStringLiteral("4"));
            EXPECT_EQ(boxText(*control).toStdString(), "4");
            ++checked;
            w->unload();
            QApplication::processEvents();
        }
    }
    EXPECT_GT(checked, 50);
}

} // namespace
