// The layout builder: each control is named and placed by one statement.

#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"
#include "support/TabChain.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <tuple>

namespace {

struct Place {
    int row = -1, column = -1, columnSpan = 0;
};

Place placeOf(QGridLayout& grid, QWidget& w)
{
    Place p;
    int rowSpan = 0;
    const int index = grid.indexOf(&w);
    if (index >= 0)
        grid.getItemPosition(index, &p.row, &p.column, &rowSpan, &p.columnSpan);
    return p;
}

} // namespace

TEST(FormLayoutTest, RowsNameAndPlaceEachControlOnceSpansAndOverlaysIncluded)
{
    QWidget Header;
    forms::Label DocNoLbl, DescLbl, D1Lbl;
    forms::TextBox DocNo, Desc, D1, Subject, IncomeCode, IncomeAcc;
    forms::GridRows rows(Header, {.left = 150, .vSpacing = 30});
    rows.row({NAMED(DocNoLbl), NAMED(DocNo), forms::skip(), forms::hbox({NAMED(IncomeCode), forms::stretch(NAMED(IncomeAcc))})});
    rows.row({NAMED(D1Lbl), forms::over({NAMED(D1), NAMED(Subject)})});
    rows.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    rows.stretchColumns({1});

    QGridLayout& g = *rows.layout();
    EXPECT_EQ(Header.layout(), &g);
    EXPECT_EQ(g.contentsMargins().left(), forms::px(150));
    EXPECT_EQ(g.verticalSpacing(), forms::px(30));
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNo, "DocNo"}, {&Subject, "Subject"}, {&Desc, "Desc"}, {&IncomeAcc, "IncomeAcc"}}) {
        EXPECT_EQ(w->objectName(), name);
        EXPECT_EQ(w->parentWidget(), &Header) << name;
    }
    EXPECT_EQ(placeOf(g, DocNo).column, 1);
    EXPECT_EQ(placeOf(g, D1).row, 1);
    EXPECT_EQ(placeOf(g, Subject).row, 1);
    EXPECT_EQ(placeOf(g, Subject).column, 1);
    EXPECT_EQ(placeOf(g, Desc).row, 2);
    EXPECT_EQ(placeOf(g, Desc).columnSpan, 3);
    EXPECT_EQ(placeOf(g, IncomeCode).row, -1);  // in the nested row, not the grid
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(g.columnStretch(1), 1);
}

TEST(FormLayoutTest, AnArrayNamesItsElementsAndChildrenOutsideLayoutsAreNamedWithTheirParent)
{
    QWidget window, bar;
    std::array<forms::CommandButton, 2> PrintBill;
    forms::CommandButton CA;
    forms::place(bar, forms::hbox({NAMED(CA), NAMED(PrintBill), forms::stretch()}));
    EXPECT_EQ(PrintBill[0].objectName(), "PrintBill[0]");
    EXPECT_EQ(PrintBill[1].objectName(), "PrintBill[1]");
    auto* box = qobject_cast<QHBoxLayout*>(bar.layout());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->indexOf(&PrintBill[1]), 2);
    EXPECT_EQ(box->count(), 4);  // the stretch after the buttons

    forms::Timer PListTimer;
    forms::TextBox AccCodeTxt;
    forms::nameChildren(window, {NAMED(PListTimer), NAMED(AccCodeTxt)});
    EXPECT_EQ(PListTimer.objectName(), "PListTimer");
    EXPECT_EQ(PListTimer.parent(), &window);
    EXPECT_EQ(AccCodeTxt.parentWidget(), &window);
    EXPECT_EQ(window.findChild<forms::TextBox*>("AccCodeTxt"), &AccCodeTxt);
}

TEST(FormLayoutTest, TabFollowsTheOrderGivenWithCompositeControlsWhole)
{
    QWidget window;
    forms::TextBox DocNo, D1, Desc;
    forms::DatePicker TrDate;
    forms::DataCombo JobList;
    forms::CommandButton SaveBttn;
    forms::place(window, forms::vbox({NAMED(DocNo), NAMED(TrDate), NAMED(D1), NAMED(JobList), NAMED(Desc),
                                      NAMED(SaveBttn)}));
    EXPECT_EQ(testsupport::tabChain(DocNo, 6), (QStringList{"DocNo", "TrDate", "D1", "JobList", "Desc", "SaveBttn"}));
    forms::tabOrder({&Desc, &TrDate, &JobList, &DocNo});
    EXPECT_EQ(testsupport::tabChain(Desc, 6), (QStringList{"Desc", "TrDate", "JobList", "DocNo", "SaveBttn", "D1"}));
}

// The order of the layouts: a row's controls left to right, a panel's in its place though it was
// laid out after the window, a panel without a layout top to bottom; labels are no stops.
TEST(FormLayoutTest, TheLayoutOrderFollowsTheRowsAndThePanelsInTheirPlace)
{
    QWidget window;
    forms::Frame Options;  // containers first: they go after what they hold
    QWidget Totals;
    forms::Label CodeLbl{QStringLiteral("Code")};
    forms::TextBox Code, Name, Total, Sum;
    forms::OptionButton All, One;
    forms::CommandButton View;
    forms::place(window, forms::vbox({forms::hbox({NAMED(Options), NAMED(CodeLbl), NAMED(Code), NAMED(Name)}),
                                      NAMED(View), NAMED(Totals)}));
    forms::place(Options, forms::vbox({NAMED(All), NAMED(One)}));
    forms::nameChildren(Totals, {NAMED(Total), NAMED(Sum)});
    Total.move(0, 20);
    Sum.move(0, 0);
    forms::tabOrder(forms::layoutOrder(window));
    EXPECT_EQ(testsupport::tabChain(All, 6), (QStringList{"All", "One", "Code", "Name", "View", "Sum"}));
    EXPECT_EQ(testsupport::tabChain(Sum, 2), (QStringList{"Sum", "Total"}));
}

// A frame's buttons, placed before the controls a window puts into it, go after them all, the
// window's first stop its first own control; one whose place the window gave keeps it.
TEST(FormLayoutTest, TabLastPutsControlsAfterTheOthersButNotThoseGivenAPlace)
{
    QWidget window, body, bar;
    forms::CommandButton PrevBttn, NextBttn, SaveBttn;
    forms::CheckBox CancelOption;
    forms::TextBox DocNo, Desc;
    forms::DatePicker TrDate;
    forms::place(bar, forms::hbox({NAMED(PrevBttn), NAMED(NextBttn), NAMED(SaveBttn), NAMED(CancelOption)}));
    forms::place(window, forms::vbox({NAMED(body), NAMED(bar)}));
    forms::place(body, forms::vbox({NAMED(DocNo), NAMED(TrDate), NAMED(Desc)}));
    const auto stops = [&window] {
        QStringList names;
        for (const QWidget* w : testsupport::tabStops(window))
            if (names.isEmpty() || names.last() != testsupport::controlName(w))
                names << testsupport::controlName(w);
        return names;
    };
    EXPECT_EQ(stops(), (QStringList{"PrevBttn", "NextBttn", "SaveBttn", "CancelOption", "DocNo", "TrDate", "Desc"}));
    forms::tabLast(window, {&CancelOption, &PrevBttn, &NextBttn, &SaveBttn});
    EXPECT_EQ(stops(), (QStringList{"DocNo", "TrDate", "Desc", "CancelOption", "PrevBttn", "NextBttn", "SaveBttn"}));
    EXPECT_EQ(forms::firstTabStop(window), &DocNo);

    forms::tabOrder({&DocNo, &SaveBttn});
    forms::tabLast(window, {&SaveBttn, &TrDate});
    EXPECT_EQ(stops(), (QStringList{"DocNo", "SaveBttn", "Desc", "CancelOption", "PrevBttn", "NextBttn", "TrDate"}));
}

TEST(FormLayoutTest, ACellSpansRowsAndStyleSpacingKeepsTheStyleMargins)
{
    QWidget bottom, panel, frame;
    forms::Label WordsLbl;
    forms::TextBox AmtWords;
    forms::Frame TtlFrame;
    forms::CommandButton CA;
    forms::GridRows rows(bottom);
    rows.row({NAMED(WordsLbl), NAMED(AmtWords), forms::spanRows(NAMED(TtlFrame), 2)});
    rows.row({forms::span(forms::hbox({NAMED(CA), forms::stretch()}), 2)});
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    rows.layout()->getItemPosition(rows.layout()->indexOf(&TtlFrame), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::tuple(row, column, rowSpan, columnSpan), std::tuple(0, 2, 2, 1));
    EXPECT_EQ(rows.rowCount(), 2);  // the spanned row is the next row's
    EXPECT_EQ(CA.parentWidget(), &bottom);

    QWidget heads;
    std::array<forms::ComboBox, 2> IHead;
    forms::GridRows apart(heads);
    apart.row({NAMED_AT(IHead, 0)});
    apart.row({NAMED_AT(IHead, 1)});
    EXPECT_EQ(IHead[1].objectName(), "IHead[1]");
    EXPECT_EQ(placeOf(*apart.layout(), IHead[1]).row, 1);

    QWidget styled;
    auto* styledBox = new QVBoxLayout(&styled);
    forms::Label PriceLbl;
    forms::place(panel, forms::vbox({NAMED(PriceLbl), forms::stretch()}, forms::kStyleSpacing));
    EXPECT_EQ(panel.layout()->contentsMargins(), styledBox->contentsMargins());
    EXPECT_EQ(panel.layout()->spacing(), styledBox->spacing());

    auto* made = new QHBoxLayout(&frame);
    forms::respace(*made, {.left = 90, .top = 15, .right = 90, .bottom = 15, .hSpacing = 30});
    EXPECT_EQ(made->contentsMargins(), QMargins(forms::px(90), forms::px(15), forms::px(90), forms::px(15)));
    EXPECT_EQ(made->spacing(), forms::px(30));

    forms::TextBox TExc;
    forms::nameHidden(frame, {NAMED(TExc)});
    EXPECT_EQ(frame.findChild<forms::TextBox*>("TExc"), &TExc);
    EXPECT_TRUE(TExc.isHidden());
}

TEST(FormLayoutTest, SizedCellsAndGapsPlaceControlsAtTheirDesignedTwips)
{
    QWidget Row;
    forms::Label AccLbl;
    forms::TextBox ACodeTxt, Acc;
    std::vector<forms::Cell> cells{forms::gap(1440), forms::sized(NAMED(AccLbl), 1320, 285), forms::gap(120),
                                   forms::sized(NAMED(ACodeTxt), 1680, 345), forms::sized(NAMED(Acc), 6240),
                                   forms::stretch()};
    EXPECT_EQ(forms::rowHeight(cells), 345);
    QHBoxLayout* box = forms::hbox(cells, {.hSpacing = 0});
    forms::place(Row, box);
    Row.resize(forms::px(12000), forms::px(600));
    box->activate();
    EXPECT_EQ(AccLbl.objectName(), QStringLiteral("AccLbl"));
    EXPECT_EQ(AccLbl.x(), forms::px(1440));
    EXPECT_EQ(AccLbl.width(), forms::px(1320));
    EXPECT_EQ(AccLbl.height(), forms::px(285));
    EXPECT_EQ(ACodeTxt.x(), forms::px(1440 + 1320 + 120));
    EXPECT_EQ(ACodeTxt.height(), forms::px(345));
    EXPECT_EQ(Acc.x(), ACodeTxt.x() + ACodeTxt.width());
    EXPECT_EQ(Acc.width(), forms::px(6240));
}
