// The report windows' code pickers, driven by keys as the user presses them: the one account
// box of the ledger and the range of the trial balance.
#include "ReportsFixture.h"

#include "reports/accounts/AccBalances.h"
#include "reports/accounts/AccLedgers.h"
#include "reports/frame/CodePicker.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "support/WindowDriving.h"

namespace {

using testsupport::focused;
using testsupport::key;
using testsupport::showMain;

struct PickCase {
    const char* name;
    bool range;           // the trial balance's range, else the ledger's account box
    QStringList steps;    // "type:text", "key:Down", "focus:CodeTo", "leave", "tick", "dblclick"
    const char* code;     // the served box afterwards
    const char* account;  // its name box
    bool listShown;
    const char* focus;    // objectName of the control with the focus
    int listTop = 0;      // twips, when checked
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

const PickCase kPickCases[] = {
    {"PartOfACodeListsItsMatchesAndIsClearedOnLeaving", false, {"type:1001", "leave", "tick"}, "", "", false,
     "ViewBttn"},
    {"AFullCodeShowsItsNameAtOnce", false, {"type:10001001"}, "10001001", "Cash in Hand", true, "ACodeTxt"},
    {"AnAccountOfAnyTypeIsAccepted", false, {"type:40001001", "leave"}, "40001001", "Sales", true, "ViewBttn"},
    {"GroupedDigitsNameNoAccount", false, {"type:1,000", "leave"}, "", "", true, "ViewBttn"},
    {"DownMovesIntoTheListAndEnterTakesTheFirstMatch", false, {"type:Closing", "key:Down", "key:Return"},
     "13001001", "Closing Inventory", false, "Acc"},
    {"DownWithTheListHiddenDoesNothing", false, {"key:Down"}, "", "", false, "ACodeTxt"},
    {"EnterInTheCodeBoxTakesNothingFromTheList", false, {"type:Closing", "key:Return"}, "", "", false, "Acc"},
    {"EscInTheCodeBoxClearsAndHides", false, {"type:1000", "key:Escape"}, "", "", false, "ACodeTxt"},
    {"EscInTheListClearsAndReturns", false, {"type:Closing", "key:Down", "key:Escape"}, "", "", false, "ACodeTxt"},
    {"ADoubleClickTakesTheEntryAndReturns", false, {"type:Closing", "key:Down", "key:Down", "dblclick"}, "50001006",
     "Closing Inventory", false, "ACodeTxt"},
    {"TheRangeListOpensUnderTheFirstBox", true, {"focus:CodeFrom", "type:4000"}, "4000", "", true, "CodeFrom", 1560},
    {"TheRangeListMovesUnderTheLastBoxAndServesIt", true,
     {"focus:CodeFrom", "type:Sale Ret", "focus:CodeTo", "key:Down", "key:Tab"}, "40001002", "Sale Returns", false,
     "AccTo",
     1920},
    {"EachRangeBoxIsCheckedOnLeaving", true, {"focus:CodeFrom", "type:99", "focus:CodeTo", "tick", "focus:CodeFrom"}, "",
     "", true, "CodeFrom", 1560},
};

class PickCases : public reportstest::ReportsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickCases, KeysAndFocusMovesGiveTheBoxesAndTheList)
{
    const PickCase& c = GetParam();
    showMain();
    forms::ChildWindow* w = nullptr;
    if (c.range) {
        auto& tb = forms::showChild<reports::AccBalances>();
        tb.RangeOpt.setValue(true);
        w = &tb;
    } else {
        w = &forms::showChild<reports::AccLedgers>();
    }
    auto* box = w->findChild<forms::TextBox*>(QString::fromLatin1(c.range ? "CodeFrom" : "ACodeTxt"));
    auto* list = w->findChild<forms::DataList*>(QStringLiteral("AccCodeList"));
    ASSERT_TRUE(box && list);
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (const QString& step : c.steps) {
        const QString arg = step.section(':', 1);
        if (step.startsWith("type:")) {
            QTest::keyClicks(focused(), arg);
        } else if (step.startsWith("key:")) {
            key(arg == "Down" ? Qt::Key_Down : arg == "Return" ? Qt::Key_Return : arg == "Tab" ? Qt::Key_Tab
                                                                                               : Qt::Key_Escape);
        } else if (step.startsWith("focus:")) {
            box = w->findChild<forms::TextBox*>(arg);
            box->setFocus(Qt::OtherFocusReason);
        } else if (step == "leave") {
            w->findChild<QWidget*>(QStringLiteral("ViewBttn"))->setFocus(Qt::OtherFocusReason);
        } else if (step == "tick") {
            forms::advanceTimers(200);
        } else if (step == "dblclick") {
            const QModelIndex current = list->currentIndex();
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(current).center());
        }
        QApplication::processEvents();
    }
    const QString nameBox = box->objectName() == "CodeTo" ? "AccTo" : box->objectName() == "CodeFrom" ? "AccFrom" : "Acc";
    EXPECT_EQ(box->text(), QString::fromLatin1(c.code));
    EXPECT_EQ(w->findChild<forms::TextBox*>(nameBox)->text(), QString::fromUtf8(c.account));
    EXPECT_EQ(list->isVisible(), c.listShown);
    ASSERT_TRUE(focused());
    EXPECT_EQ(focused()->objectName(), QString::fromLatin1(c.focus));
    if (c.listTop) {
        EXPECT_EQ(forms::topOf(*list), c.listTop);
    }
    EXPECT_EQ(msgBox().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickCases, ::testing::ValuesIn(kPickCases),
                         [](const ::testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

TEST(PickerInstances, EveryWindowOfTheTablesHasItsListAndCodes)
{
    EXPECT_EQ(reports::AccountPickerInstances().size(), 23);
    EXPECT_EQ(reports::AccountPickerFor("AccLedgers").mainTypes, QList<int>{});
    EXPECT_EQ(reports::AccountPickerFor("AgingCreditors").mainTypes, QList<int>{210});
    EXPECT_EQ(reports::AccountPickerFor("SaleActivityReportParty").listLeft, 5040);
    EXPECT_EQ(reports::RangePickerFor("PrintBins").listTopTo, 3000);
    EXPECT_TRUE(reports::RangePickerFor("InventoryBalances").items);
}

} // namespace
