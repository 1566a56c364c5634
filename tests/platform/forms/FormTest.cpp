// Windows: MsgBox and its recorder, modal windows under a script, child windows in the
// registry, window-level keys, default and cancel buttons, twips, the busy pointer.

#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>

using namespace forms;
using formstest::showActive;

// ---- MsgBox -------------------------------------------------------------------------------

TEST(MsgBoxTest, RecordsEachBoxAndAnswersFromTheQueue)
{
    MsgBoxRecorder boxes;
    boxes.answer(vbNo);
    EXPECT_EQ(MsgBox("Do you want to delete?", vbYesNo, "Delete Confirmation"), vbNo);
    EXPECT_EQ(MsgBox("Give employee name to save record.", vbInformation, "Cannot Save"), vbOK);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.at(0).text, "Do you want to delete?");
    EXPECT_EQ(boxes.at(0).title, "Delete Confirmation");
    EXPECT_EQ(boxes.at(0).buttons, vbYesNo);
    EXPECT_EQ(boxes.at(0).icon, 0);
    EXPECT_EQ(boxes.at(0).answer, vbNo);
    EXPECT_EQ(boxes.at(1).icon, vbInformation);
    EXPECT_EQ(boxes.at(1).buttons, vbOKOnly);
    EXPECT_EQ(boxes.titles(), (QStringList{"Delete Confirmation", "Cannot Save"}));
}

TEST(MsgBoxTest, AnEmptyQueueAnswersWithTheDefaultButton)
{
    struct Case {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly + vbInformation, vbOK},
        {vbYesNo, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel, vbYes},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbOKCancel + vbExclamation, vbOK},
        {vbOKOnly + vbCritical, vbOK},
    };
    MsgBoxRecorder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(MsgBox("q", c.style, "t"), c.answer) << c.style;
    EXPECT_EQ(boxes.at(5).icon, vbExclamation);
    EXPECT_EQ(boxes.at(6).icon, vbCritical);
}

TEST(MsgBoxTest, RecordersNestAndTheInnermostRecords)
{
    MsgBoxRecorder outer;
    {
        MsgBoxRecorder inner;
        MsgBox("inner", vbOKOnly, "x");
        EXPECT_EQ(inner.count(), 1);
    }
    MsgBox("outer", vbOKOnly, "x");
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

// A box shown on screen takes the focus from the active window; answered there, it returns its
// answer and gives the focus back to the box that had it.
TEST(MsgBoxTest, AShownBoxGivesTheFocusBackToTheControlThatHadIt)
{
    QWidget window;
    QLineEdit first(&window);
    QLineEdit second(&window);
    second.move(0, 40);
    showActive(window);
    second.setFocus();
    MsgBoxRecorder boxes;
    boxes.showBoxes();
    boxes.answer(vbNo);
    QWidget* during = nullptr;
    boxes.onBox([&](const MsgBoxRecord&) { during = QApplication::focusWidget(); });
    EXPECT_EQ(MsgBox("Do you want to delete?", vbYesNo, "Delete Confirmation"), vbNo);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().answer, vbNo);
    EXPECT_NE(during, &second);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &second);
}

// ---- Modal windows ------------------------------------------------------------------------

namespace {

class Dialog : public ModalWindow {
public:
    Dialog()
    {
        setObjectName("Dialog");
        name(OkBttn, "OkBttn", this);
        name(Txt, "Txt", this);
        connect(&OkBttn, &CommandButton::Click, this, [this] {
            result = Txt.text();
            unload();
        });
    }
    int loads = 0;
    int unloads = 0;
    bool refuseClose = false;
    QString result;
    TextBox Txt;
    CommandButton OkBttn{"OK"};

protected:
    void Form_Load() override
    {
        ++loads;
        MsgBox("loaded", vbInformation, "Dialog");
    }
    void Form_QueryUnload(bool& cancel, int) override { cancel = refuseClose; }
    void Form_Unload(bool&) override { ++unloads; }
};

} // namespace

TEST(ModalTest, AScriptDrivesTheWindowInsideTheModalCallWithoutBlocking)
{
    MsgBoxRecorder boxes;
    ModalScript modal;
    QStringList order;
    modal.next<Dialog>([&](Dialog& d) {
        order << "handler";
        EXPECT_TRUE(d.isLoaded());
        d.Txt.setText("typed");
        d.OkBttn.click();
    });
    Dialog d;
    showModal(d);
    order << "after";
    EXPECT_EQ(order, (QStringList{"handler", "after"}));
    EXPECT_EQ(d.loads, 1);
    EXPECT_EQ(d.unloads, 1);
    EXPECT_EQ(d.result, "typed");
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(modal.shown(), QStringList{"Dialog"});
    EXPECT_TRUE(modal.failures().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"loaded"});
}

TEST(ModalTest, WithoutAHandlerTheWindowIsClosedAsByItsCloseBox)
{
    MsgBoxRecorder boxes;
    ModalScript modal;
    showModal<Dialog>();
    EXPECT_EQ(modal.shown(), QStringList{"Dialog"});
    EXPECT_TRUE(modal.failures().isEmpty());
}

TEST(ModalTest, AWindowThatRefusesToCloseIsReported)
{
    MsgBoxRecorder boxes;
    ModalScript modal;
    Dialog d;
    d.refuseClose = true;
    showModal(d);
    EXPECT_EQ(modal.failures().size(), 1);
    EXPECT_FALSE(d.isLoaded());
}

// ---- Child windows ------------------------------------------------------------------------

namespace {

int childLoads = 0;

class Child : public ChildWindow {
public:
    Child() { setObjectName("Child"); }
    bool refuse = false;
    int lastMode = -1;

protected:
    void Form_Load() override
    {
        ++childLoads;
        placeAt(0, 0);
    }
    void Form_QueryUnload(bool& cancel, int mode) override
    {
        lastMode = mode;
        cancel = refuse;
    }
};

} // namespace

class ChildTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        unloadChildWindows();
        setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ChildTest, OneInstanceLoadedOnFirstUseAndMadeAgainAfterItCloses)
{
    QMdiArea area;
    setMdiArea(&area);
    area.resize(800, 600);
    area.show();
    childLoads = 0;
    EXPECT_EQ(loadedChild<Child>(), nullptr);
    Child& a = showChild<Child>();
    Child& b = showChild<Child>();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(childLoads, 1);
    ASSERT_NE(a.subWindow(), nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.activeSubWindow(), a.subWindow());
    EXPECT_EQ(a.subWindow()->pos(), QPoint(0, 0));

    a.subWindow()->close();  // the close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loadedChild<Child>(), nullptr);
    Child& c = child<Child>();
    EXPECT_EQ(childLoads, 2);
    EXPECT_TRUE(c.isLoaded());
}

TEST_F(ChildTest, AWindowThatRefusesToUnloadStaysOpen)
{
    Child& w = child<Child>();
    w.refuse = true;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.lastMode, vbFormControlMenu);
    EXPECT_FALSE(w.unload());
    EXPECT_EQ(w.lastMode, vbFormCode);
    EXPECT_EQ(loadedChild<Child>(), &w);
    w.refuse = false;
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(loadedChild<Child>(), nullptr);
}

namespace {

class BoxesChild : public ChildWindow {
public:
    BoxesChild()
    {
        setObjectName("BoxesChild");
        setClientSizeTwips(6000, 3000);
        first.setGeometry(10, 10, 100, 20);
        second.setGeometry(10, 40, 100, 20);
    }
    QLineEdit first{this};
    QLineEdit second{this};
};

} // namespace

// A child window opens in front with the focus on its first stop, never on the frame it
// scrolls in; a click on its bare background leaves the focus on the box that had it.
TEST_F(ChildTest, AWindowOpensWithTheFocusOnItsFirstStopAndItsBackgroundKeepsNone)
{
    QMdiArea area;
    setMdiArea(&area);
    area.resize(800, 600);
    showActive(area);
    BoxesChild& w = showChild<BoxesChild>();
    QCoreApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), w.subWindow());
    EXPECT_EQ(QApplication::focusWidget(), &w.first);
    w.second.setFocus();
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    EXPECT_EQ(QApplication::focusWidget(), &w.second);
}

// ---- Keys ---------------------------------------------------------------------------------

namespace {

class KeyWindow : public Form {
public:
    KeyWindow()
    {
        setKeyPreview(true);
        name(Box, "Box", this);
        name(Other, "Other", this);
        Other.move(0, 40);
        connect(&Box, &TextBox::KeyDown, this, [this](int& code, int) {
            if (code != vbKeyShift && code != vbKeyControl)
                boxKeys << code;
        });
    }
    void Form_KeyDown(int& code, int shift) override
    {
        if (code != vbKeyShift && code != vbKeyControl)
            formKeys << code;
        if (code == 83 && shift == vbCtrlMask) {
            ++saves;
            code = 0;
        }
    }
    void Form_KeyPress(int& ascii) override
    {
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;  // capitals
    }
    TextBox Box;
    TextBox Other;
    QList<int> formKeys;
    QList<int> boxKeys;
    int saves = 0;
};

} // namespace

TEST(KeysTest, TheWindowSeesEachKeyFirstAndAConsumedKeyReachesNoControl)
{
    KeyWindow w;
    showActive(w);
    w.Box.setFocus();
    QTest::keyClick(&w.Box, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.saves, 1);
    EXPECT_TRUE(w.boxKeys.isEmpty());
    QTest::keyClick(&w.Box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(w.boxKeys, QList<int>{83});
    EXPECT_EQ(w.formKeys, (QList<int>{83, 83}));
}

TEST(KeysTest, ACharacterReplacedByTheWindowIsWhatTheControlTypes)
{
    KeyWindow w;
    showActive(w);
    w.Box.setFocus();
    QTest::keyClicks(&w.Box, "ab1");
    EXPECT_EQ(w.Box.text(), "AB1");
    EXPECT_EQ(w.formKeys.size(), 3);  // one preview per key
}

TEST(KeysTest, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    Form w;
    TextBox box;
    name(box, "box", &w);
    CommandButton ok("OK"), cancel("Cancel");
    ok.setParent(&w);
    cancel.setParent(&w);
    int oks = 0, cancels = 0;
    QObject::connect(&ok, &CommandButton::Click, [&] { ++oks; });
    QObject::connect(&cancel, &CommandButton::Click, [&] { ++cancels; });
    w.setDefaultButton(&ok);
    w.setCancelButton(&cancel);
    showActive(w);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 1);
}

namespace {

// A window whose key preview turns Enter into Tab (off unless asked).
class EnterWindow : public Form {
public:
    void Form_KeyPress(int& ascii) override
    {
        if (enterIsTab && ascii == vbKeyReturn)
            ascii = vbKeyTab;
    }
    bool enterIsTab = false;
};

} // namespace

// Enter presses the button that has the focus (not the default button), as Space does; in a
// window that turns Enter into Tab it moves the focus on and presses nothing.
TEST(KeysTest, EnterPressesTheFocusedButtonUnlessTheWindowMakesItTab)
{
    for (const bool enterIsTab : {false, true}) {
        SCOPED_TRACE(enterIsTab ? "Enter made Tab" : "Enter");
        EnterWindow w;
        w.setKeyPreview(true);
        w.enterIsTab = enterIsTab;
        CommandButton ok("OK"), other("Other");
        ok.setParent(&w);
        other.setParent(&w);
        other.move(0, 40);
        int oks = 0, others = 0;
        QObject::connect(&ok, &CommandButton::Click, [&] { ++oks; });
        QObject::connect(&other, &CommandButton::Click, [&] { ++others; });
        w.setDefaultButton(&ok);
        showActive(w);
        other.setFocus();
        QTest::keyClick(&other, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(oks, enterIsTab ? 1 : 0);  // made Tab, Enter has gone on to OK; Space pressed it
        EXPECT_EQ(others, enterIsTab ? 0 : 2);
    }
}

// A window whose Esc closes it: Esc in any control closes it as its close box does, except
// while one of its pop-up lists shows (the list's Esc); a pop-up list is no stop of Tab.
TEST(KeysTest, EscClosesTheWindowUnlessAPopUpListShows)
{
    Form w;
    w.setEscapeCloses(true);
    TextBox box, after;
    DataList list;
    for (QWidget* c : std::initializer_list<QWidget*>{&box, &list, &after})
        c->setParent(&w);
    list.setGeometry(0, 30, 100, 60);
    after.move(0, 100);
    popUpList(&list);
    showActive(w);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &after) << "the shown list is no stop";
    QTest::keyClick(&after, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    list.hide();
    QTest::keyClick(&after, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

namespace {

// A window with key preview, a first control and a box after it, that notes every Tab the
// window and the first control see.
class TabWindow : public Form {
public:
    TabWindow() { setKeyPreview(true); }
    template <class C>
    void watch(C& first)
    {
        name(first, "First", this);
        name(Next, "Next", this);
        first.setGeometry(0, 0, 200, 30);
        Next.setGeometry(0, 60, 200, 30);
        connect(&first, &C::KeyDown, this, [this](int& code, int) {
            if (code == vbKeyTab)
                seen << QStringLiteral("KeyDown");
        });
        connect(&first, &C::KeyPress, this, [this](int& ascii) {
            if (ascii == vbKeyTab)
                seen << QStringLiteral("KeyPress");
            else if (turnEnterIntoTab && ascii == vbKeyReturn)
                ascii = vbKeyTab;
            else if (ascii < '0' || ascii > '9')
                ascii = 0;  // digits only
        });
    }
    void Form_KeyDown(int& code, int) override
    {
        if (code == vbKeyTab)
            seen << QStringLiteral("Form_KeyDown");
    }
    void Form_KeyPress(int& ascii) override
    {
        if (ascii == vbKeyTab)
            seen << QStringLiteral("Form_KeyPress");
    }
    TextBox Next;
    QStringList seen;
    bool turnEnterIntoTab = false;
};

} // namespace

// Tab and Shift+Tab that move the focus on raise no key event of the window or of the control,
// whatever its key filter; only a control that acts on Tab sees it: a multi-line box that types
// it, a pick list that may take its entry (and otherwise lets the focus move on). An Enter
// that the control's handler turns into Tab moves the focus on.
TEST(KeysTest, TabMovesTheFocusOnUnseenExceptByAControlThatActsOnIt)
{
    TextBox box;
    MultiLineTextBox lines;
    MultiLineTextBox typing;
    typing.setTabChangesFocus(false);
    DatePicker date;
    DataList list;
    const struct {
        const char* control;
        QWidget& first;
        std::function<void(TabWindow&)> watch;
        bool back;
        Qt::Key key;
        bool moves;
        QStringList seen;
    } cases[] = {
        {"digits box", box, [&](TabWindow& w) { w.watch(box); }, false, Qt::Key_Tab, true, {}},
        {"digits box", box, [&](TabWindow& w) { w.watch(box); }, true, Qt::Key_Backtab, true, {}},
        {"digits box, Enter made Tab", box, [&](TabWindow& w) { w.watch(box); w.turnEnterIntoTab = true; }, false,
         Qt::Key_Return, true, {}},
        {"multi-line box", lines, [&](TabWindow& w) { w.watch(lines); }, false, Qt::Key_Tab, true, {}},
        {"multi-line box typing Tab", typing, [&](TabWindow& w) { w.watch(typing); }, false, Qt::Key_Tab, false,
         {"Form_KeyDown", "Form_KeyPress", "KeyDown", "KeyPress"}},
        {"date picker", date, [&](TabWindow& w) { w.watch(date); }, false, Qt::Key_Tab, true, {}},
        {"date picker", date, [&](TabWindow& w) { w.watch(date); }, true, Qt::Key_Backtab, true, {}},
        {"pick list", list, [&](TabWindow& w) { w.watch(list); }, false, Qt::Key_Tab, true,
         {"Form_KeyDown", "Form_KeyPress", "KeyDown", "KeyPress"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << (c.back ? " Shift+Tab" : ""));
        TabWindow w;
        c.watch(w);
        showActive(w);
        c.first.setFocus();
        const Qt::KeyboardModifiers shift = c.back ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyPress(&c.first, c.key, shift);
        QTest::keyRelease(QApplication::focusWidget(), c.key, shift);
        EXPECT_EQ(QApplication::focusWidget() == &w.Next, c.moves);
        EXPECT_EQ(w.seen, c.seen);
        c.first.setParent(nullptr);
    }
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(typing.toPlainText(), "\t");
}

// Alt with a letter no access key took types nothing in a box, as it raises no KeyPress: a
// digits-only box read "f" after Alt+F; Ctrl with Alt (AltGr) still types its character.
TEST(KeysTest, AnAltKeyNoAccessKeyTookTypesNothing)
{
    TextBox box;
    MultiLineTextBox lines;
    const struct {
        const char* control;
        QWidget& target;
        std::function<void(TabWindow&)> watch;
        Qt::KeyboardModifiers mods;
        std::function<QString()> text;
        QString typed;
    } cases[] = {
        {"digits box, Alt", box, [&](TabWindow& w) { w.watch(box); }, Qt::AltModifier, [&] { return box.text(); }, ""},
        {"multi-line box, Alt", lines, [&](TabWindow& w) { w.watch(lines); }, Qt::AltModifier,
         [&] { return lines.toPlainText(); }, ""},
        {"box, Ctrl+Alt", lines, [&](TabWindow& w) { w.watch(lines); }, Qt::ControlModifier | Qt::AltModifier,
         [&] { return lines.toPlainText(); }, "f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        TabWindow w;
        c.watch(w);
        showActive(w);
        c.target.setFocus();
        QTest::keyClick(&c.target, Qt::Key_F, c.mods);
        EXPECT_EQ(c.text(), c.typed);
        c.target.setParent(nullptr);
    }
}

// ---- Twips and the pointer ----------------------------------------------------------------

TEST(TwipsTest, FifteenTwipsAPixel)
{
    EXPECT_EQ(px(15), 1);
    EXPECT_EQ(px(14880), 992);
    EXPECT_EQ(px(320), 21);  // 21.33 rounds down
    EXPECT_EQ(px(8), 1);     // 0.53 rounds up
    EXPECT_EQ(twips(100), 1500);
    QWidget w;
    setGeometryTwips(w, 150, 300, 1500, 3000);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 200));
    EXPECT_EQ(leftOf(w), 150);
    EXPECT_EQ(heightOf(w), 3000);
}

TEST(PointerTest, TheBusyPointerIsRestoredOnEveryWayOut)
{
    ASSERT_EQ(mousePointer(), vbDefault);
    try {
        BusyPointer busy;
        EXPECT_EQ(mousePointer(), vbHourglass);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(mousePointer(), vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
