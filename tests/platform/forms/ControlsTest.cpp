// Plain controls: Change, key filters, focus order, check and option boxes, timers, the
// status bar, the date picker, the file dialog and the rich text box.

#include "FormsFixture.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

using namespace forms;
using formstest::showActive;

TEST(TextBoxTest, ChangeFiresForTypingAndCodeButOnlyWhenTheTextDiffers)
{
    TextBox box;
    int changes = 0;
    QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
    box.setText("12");
    box.setText("12");
    EXPECT_EQ(changes, 1);
    box.setText("");
    EXPECT_EQ(changes, 2);
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(box.dataChanged());
}

TEST(TextBoxTest, KeyFiltersApplyToTypingOnlyAndMaxLengthToEverything)
{
    TextBox box;
    box.setMaxLength(4);
    // a digits-only filter, as the amount boxes have
    QObject::connect(&box, &TextBox::KeyPress, [](int& a) {
        if (!(a >= '0' && a <= '9') && a != 8)
            a = 0;
    });
    QTest::keyClicks(&box, "1a2b");
    EXPECT_EQ(box.text(), "12");
    box.setText("x9y");  // put in by the window: no filter
    EXPECT_EQ(box.text(), "x9y");
    box.setText("123456");
    EXPECT_EQ(box.text(), "1234");
    box.setMaxLength(0);
    box.setText(QString(300, 'z'));
    EXPECT_EQ(box.text().size(), 300);
}

// Ctrl+A selects the whole text of a box whose KeyPress takes only digits and one point,
// a character typed over the selection replaces it, and a paste goes through the handler as
// typed keys do.
TEST(TextBoxTest, CtrlASelectsTypingReplacesAndPastesAreTyped)
{
    struct Case {
        const char* start;
        bool selectAll;    // Ctrl+A first
        const char* typed; // keys typed
        const char* pasted;  // then Ctrl+V of this text (none: nullptr)
        const char* result;
    };
    const Case cases[] = {
        {"0.00", true, "50", nullptr, "50"},
        {"0.00", true, ".5", nullptr, "5"},  // the point is judged on the whole text, as typed
        {"0.00", true, "x", nullptr, "0.00"},  // refused: the selection stays
        {"", false, "", "1e308", "1308"},
        {"2.5", false, "", "1.5", "2.51"},  // one point, and the box's length
        {"12", true, "", "7x\n8", "78"},
        {"", false, "", "123456", "1234"},  // the box's length
    };
    for (const Case& c : cases) {
        TextBox box(QString::fromLatin1(c.start));
        box.setMaxLength(4);
        QObject::connect(&box, &TextBox::KeyPress, [&box](int& a) {
            const bool digit = a >= '0' && a <= '9';
            if (!digit && a != 8 && !(a == '.' && !box.text().contains(QLatin1Char('.'))))
                a = 0;
        });
        box.setCursorPosition(box.text().size());
        if (c.selectAll)
            QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.result)) << c.start << " " << c.typed;
    }
    // A box without a handler pastes as it is, line breaks dropped.
    TextBox plain;
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\ncd"));
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(plain.text(), "abcd");
}

TEST(TextBoxTest, SelStartAndSelLengthSelectTheWholeText)
{
    TextBox box("Ledger");
    box.setSelStart(0);
    box.setSelLength(box.text().size());
    EXPECT_EQ(box.selText(), "Ledger");
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 6);
}

// Whether a box shows its whole text in a font: the advance to the next pixel and the cursor's.
static bool showsWhole(const TextBox& box, const QFont& f)
{
    return std::ceil(QFontMetricsF(f).horizontalAdvance(box.text())) + 1 <= box.textRect().width();
}

TEST(TextBoxTest, AShrinkingBoxShowsTheWholeFigureInTheLargestFontThatFits)
{
    TextBox box;
    box.setLocked(true);
    box.setAlignment(Qt::AlignRight);
    box.setFontBold(true);
    box.resize(80, 23);  // a 1200-twip totals box
    box.show();
    const double own = box.fontSize();
    box.setShrinkToFit(true);
    enum Shown { Own, Smaller, Minimum };
    const struct {
        const char* text;
        Shown shown;
    } cases[] = {{"5.00", Own},
                 {"12,345,678.90", Smaller},
                 {" (1,234,567.89)", Smaller},
                 {"(12.50)", Own},
                 {"123,456,789,012,345,678.90", Minimum},
                 {"0.00", Own}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        box.setText(QString::fromLatin1(c.text));
        const double size = box.fontSize();
        EXPECT_TRUE(box.fontBold());
        switch (c.shown) {
        case Own:
            EXPECT_EQ(size, own);
            break;
        case Smaller: {
            EXPECT_LT(size, own);
            EXPECT_GE(size, TextBox::kFitFontMinimum);
            EXPECT_TRUE(showsWhole(box, box.font()));
            QFont larger = box.font();
            larger.setPointSizeF(size + 0.5);
            EXPECT_FALSE(showsWhole(box, larger));
            // The line edit draws it unscrolled: its first character stands at the left edge.
            (void)box.grab();
            EXPECT_EQ(box.cursorPositionAt(box.textRect().topLeft() + QPoint(1, 2)), 0);
            break;
        }
        case Minimum:  // its start and an ellipsis
            EXPECT_EQ(size, TextBox::kFitFontMinimum);
            EXPECT_FALSE(showsWhole(box, box.font()));
            (void)box.grab();
            break;
        }
    }
    // A size given while shrunk is the box's own from then on; a wider box needs no shrinking.
    box.setText(QStringLiteral("12,345,678.90"));
    box.setFontSize(own + 2);
    EXPECT_LT(box.fontSize(), own + 2);
    box.resize(400, 23);
    EXPECT_EQ(box.fontSize(), own + 2);
    box.setShrinkToFit(false);
    box.resize(80, 23);
    EXPECT_EQ(box.fontSize(), own + 2);
}

TEST(FocusTest, TheBoxLosesTheFocusBeforeTheListGetsIt)
{
    Form w;
    TextBox box;
    DataList list;
    box.setParent(&w);
    list.setParent(&w);
    list.move(0, 40);
    QStringList events;
    QObject::connect(&box, &TextBox::GotFocus, [&] { events << "box+"; });
    QObject::connect(&box, &TextBox::LostFocus, [&] { events << "box-"; });
    QObject::connect(&list, &DataList::GotFocus, [&] { events << "list+"; });
    QObject::connect(&list, &DataList::LostFocus, [&] { events << "list-"; });
    showActive(w);
    box.setFocus();
    list.setFocus();
    box.setFocus();
    EXPECT_EQ(events, (QStringList{"box+", "box-", "list+", "list-", "box+"}));
}

TEST(CheckBoxTest, ClickFiresOnEveryChangeOfValueAndTheUserNeverGreysIt)
{
    CheckBox box("Cancel ");
    QList<int> clicks;
    QObject::connect(&box, &CheckBox::Click, [&] { clicks << box.value(); });
    box.setValue(1);
    box.setValue(1);
    box.setValue(2);
    box.click();  // greyed -> ticked
    box.click();  // ticked -> clear
    box.click();  // clear -> ticked
    EXPECT_EQ(clicks, (QList<int>{1, 2, 1, 0, 1}));
}

TEST(OptionButtonTest, SettingAnOptionByCodeRunsItsClick)
{
    QWidget picture;
    OptionButton party("Receipt From Customer", &picture);
    OptionButton petty("Petty Receipt", &picture);
    QStringList clicks;
    QObject::connect(&party, &OptionButton::Click, [&] { clicks << "party"; });
    QObject::connect(&petty, &OptionButton::Click, [&] { clicks << "petty"; });
    party.setValue(true);
    party.setValue(true);  // chosen again: the handler runs again
    petty.click();
    EXPECT_FALSE(party.value());
    EXPECT_TRUE(petty.value());
    EXPECT_EQ(clicks, (QStringList{"party", "party", "petty"}));
}

// The options on a window and those of a frame inside it are two groups: each chooses apart,
// each is one stop of Tab, its chosen option, and the arrows move within it, choosing.
TEST(OptionButtonTest, TheOptionsOfAFrameInsideTheWindowAreAGroupApart)
{
    Form w;
    Frame columns;  // containers first: they go after what they hold
    OptionButton all("All"), range("Range"), six("6 Column"), two("2 Column");
    TextBox after;
    six.setParent(&columns);
    two.setParent(&columns);
    for (QWidget* c : std::initializer_list<QWidget*>{&all, &range, &columns, &after})
        c->setParent(&w);
    range.move(0, 30);
    columns.setGeometry(200, 0, 200, 80);
    two.move(0, 30);
    after.move(0, 100);
    all.setValue(true);
    two.setValue(true);
    EXPECT_TRUE(all.value() && two.value()) << "each group has its chosen option";
    showActive(w);
    all.setFocus();
    QTest::keyClick(&all, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &two);
    QTest::keyClick(&two, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &after);
    QTest::keyClick(&after, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(&two, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), &six);
    EXPECT_TRUE(six.value());
    EXPECT_TRUE(all.value());
    QTest::keyClick(&six, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &all);
    QTest::keyClick(&all, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &range);
    EXPECT_TRUE(range.value() && six.value());
    QTest::keyClick(&range, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), &range) << "the arrows stay in the group";
    range.setValue(false);
    EXPECT_FALSE(range.value() || all.value());
}

// A box the focus goes back to after a refusal has its whole text selected: what is typed next
// replaces it.
TEST(FocusTest, ABoxRefocusedAfterARefusalHasItsTextSelected)
{
    Form w;
    TextBox box("abc"), other;
    DataCombo combo(DataCombo::dbcDropdownCombo);
    for (QWidget* c : std::initializer_list<QWidget*>{&box, &other, &combo})
        c->setParent(&w);
    other.move(0, 40);
    combo.move(0, 80);
    combo.setText(QStringLiteral("Region"));
    showActive(w);
    other.setFocus();
    RefocusSelected(box);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(box.selectedText(), "abc");
    QTest::keyClicks(&box, "12");
    EXPECT_EQ(box.text(), "12");
    RefocusSelected(combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), "Region");
}

// ForeColor takes VB colour values (&HBBGGRR): 255 is red, &HFF0000 blue.
template <class C>
void ExpectLookRoundTrip(C& control)
{
    control.setForeColor(0x0000FF);
    EXPECT_EQ(control.foreColor(), 0x0000FFu);
    EXPECT_EQ(control.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    control.setForeColor(0xFF0000);
    EXPECT_EQ(control.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    control.setForeColor(0x404040);
    EXPECT_EQ(control.foreColor(), 0x404040u);
    EXPECT_FALSE(control.fontBold());
    control.setFontBold(true);
    EXPECT_TRUE(control.fontBold());
    EXPECT_TRUE(control.font().bold());
    control.setFontBold(false);
    EXPECT_FALSE(control.fontBold());
}

TEST(LookTest, ForeColorAndFontBoldRoundTripOnEveryControl)
{
    Label label;
    TextBox box;
    MultiLineTextBox multi;
    CommandButton button;
    CheckBox check;
    OptionButton option;
    Frame frame;
    ExpectLookRoundTrip(label);
    ExpectLookRoundTrip(box);
    ExpectLookRoundTrip(multi);
    ExpectLookRoundTrip(button);
    ExpectLookRoundTrip(check);
    ExpectLookRoundTrip(option);
    ExpectLookRoundTrip(frame);
}

TEST(ComboBoxTest, ListIndexAndTextChooseItems)
{
    ComboBox c(ComboBox::vbComboDropdownList);
    int clicks = 0;
    QObject::connect(&c, &ComboBox::Click, [&] { ++clicks; });
    c.AddItem("DO NOT AFFECT AGING");
    c.AddItem("Update Payable Aging", 1);
    c.AddItem("Update Receivable Aging", 2);
    c.setListIndex(2);
    EXPECT_EQ(c.text(), "Update Receivable Aging");
    EXPECT_EQ(c.itemData(c.listIndex()), 2);
    c.setText("update payable aging");
    EXPECT_EQ(c.listIndex(), 1);
    c.setText("nothing");
    EXPECT_EQ(c.listIndex(), -1);
    EXPECT_EQ(clicks, 4);  // the first item added, then each change of ListIndex
}

// ---- Timers -------------------------------------------------------------------------------

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { setManualTimers(true); }
};

TEST_F(TimerTest, AOneShotHandlerRunsOnceAndShorterIntervalsGoFirst)
{
    Timer cost(100), costing(2000);
    QStringList runs;
    QObject::connect(&cost, &Timer::Tick, [&] {
        if (!cost.enabled())
            return;
        runs << "cost";
        cost.setEnabled(false);
    });
    QObject::connect(&costing, &Timer::Tick, [&] {
        runs << "report";
        costing.setEnabled(false);
    });
    costing.setEnabled(true);
    cost.setEnabled(true);
    EXPECT_EQ(advanceTimers(5000), 2);
    EXPECT_EQ(runs, (QStringList{"cost", "report"}));
}

TEST_F(TimerTest, AnEnabledTimerTicksUntilDisabled)
{
    Timer list(200, true);
    int ticks = 0;
    QObject::connect(&list, &Timer::Tick, [&] {
        if (++ticks == 3)
            list.setEnabled(false);
    });
    advanceTimers(199);
    EXPECT_EQ(ticks, 0);
    advanceTimers(10000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(list.fire());
    list.setEnabled(true);
    EXPECT_TRUE(list.fire());
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, NoTicksWithoutAnInterval)
{
    Timer t(0, true);
    int ticks = 0;
    QObject::connect(&t, &Timer::Tick, [&] { ++ticks; });
    EXPECT_EQ(advanceTimers(1000), 0);
    EXPECT_FALSE(t.fire());
    t.setInterval(500);
    advanceTimers(1000);
    EXPECT_EQ(ticks, 2);
}

// ---- Status bar, date picker, file dialog, rich text ---------------------------------------

TEST(StatusBarTest, PanelsAreNumberedFromOne)
{
    StatusBar bar;
    bar.addPanel(3000, "Ready");
    bar.addPanel();
    bar.panel(2).setText("Financial Year Starting From  Jul 1, 2023  To  Jun 30, 2024");
    EXPECT_EQ(bar.panelCount(), 2);
    EXPECT_EQ(bar.panel(1).text(), "Ready");
    EXPECT_EQ(bar.panel(2).text(), "Financial Year Starting From  Jul 1, 2023  To  Jun 30, 2024");
    EXPECT_THROW(bar.panel(3), std::out_of_range);
}

TEST(DatePickerTest, ValueEmptyRangeAndChange)
{
    DatePicker dt;
    dt.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    int changes = 0;
    QObject::connect(&dt, &DatePicker::Change, [&] { ++changes; });
    dt.setValue(QDate(2023, 7, 1));
    EXPECT_EQ(dt.value(), QDate(2023, 7, 1));
    dt.setValue(QDate(2023, 7, 1));
    EXPECT_EQ(changes, 1);
    dt.setValue(QDate());
    EXPECT_FALSE(dt.value().isValid());
    EXPECT_EQ(changes, 2);
    dt.setValue(QDate(1999, 5, 5));  // kept within the range
    EXPECT_EQ(dt.value(), QDate(2000, 1, 1));
    dt.setValue(QDate(2040, 1, 1));
    EXPECT_EQ(dt.value(), QDate(2030, 12, 31));
    EXPECT_EQ(changes, 4);
}

TEST(CommonDialogTest, AScriptAnswersTheOpenDialog)
{
    EXPECT_EQ(CommonDialog::qtFilter("Pictures|*.jpg; *.gif"), "Pictures (*.jpg *.gif)");
    FileDialogScript script;
    CommonDialog cd;
    cd.setDialogTitle("Select Logo (.jpg Pictures Only)");
    cd.setFilter("Pictures|*.jpg; *.gif");
    cd.setDefaultExt("jpg");
    script.choose("/tmp/mylogo1");
    script.cancel();
    ASSERT_TRUE(cd.showOpen());
    EXPECT_EQ(cd.fileName(), "/tmp/mylogo1.jpg");
    EXPECT_FALSE(cd.showOpen());
    EXPECT_EQ(cd.fileName(), "/tmp/mylogo1.jpg");
    EXPECT_FALSE(cd.showOpen());  // an empty queue cancels
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].title, "Select Logo (.jpg Pictures Only)");
}

TEST(RichTextBoxTest, RtfKeepsItsFormattingAndPlainTextStaysPlain)
{
    RichTextBox box;
    box.setContents(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl ;\red255\green0\blue0;})"
                    R"(\pard\qc\b Sales\b0  and {\i purchases}\par\cf1 caf\'e9 \u8364?\par})");
    QTextDocument& doc = *box.document();
    EXPECT_EQ(box.text(), QString::fromUtf8("Sales and purchases\ncafé €\n"));
    const QTextBlock first = doc.firstBlock();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor c(first);
    c.setPosition(first.position() + 2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(first.position() + 14);
    EXPECT_TRUE(c.charFormat().fontItalic());
    QTextCursor red(first.next());
    red.setPosition(first.next().position() + 2);
    EXPECT_EQ(red.charFormat().foreground().color(), QColor(255, 0, 0));

    box.setContents("plain {text}");
    EXPECT_EQ(box.text(), "plain {text}");
}
