#pragma once
// The chain of focus of a window as Tab walks it, for the tests of tab orders (what the Tab key
// itself does is pressed in the test of every window's chain, ProgramWindowsTest):
//
//   EXPECT_EQ(testsupport::tabChain(w.DocNo, 3), (QStringList{"DocNo", "TrDate", "D1"}));
//
// and the order of a window as its user meets it, Tab and Shift+Tab pressed:
//
//   EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, {"DocNo", "TrDate", "D1"}));

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Whether Tab stops at a widget of a window: it takes the focus by Tab, is shown and enabled,
// and does not hand the focus to another.
inline bool isTabStop(const QWidget& w, const QWidget& window)
{
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() && w.isVisibleTo(&window)
           && w.isEnabled();
}

// The widgets inside `top` (a window, or a child window's MDI frame) where Tab stops, in the
// order of the focus chain.
inline QList<QWidget*> tabStops(QWidget& top)
{
    QList<QWidget*> stops;
    QWidget* w = &top;
    do {
        if (w != &top && top.isAncestorOf(w) && isTabStop(*w, *top.window()))
            stops << w;
        w = w->nextInFocusChain();
    } while (w && w != &top);
    return stops;
}

// The name of the nearest named control that holds a widget (the box inside a date picker is
// the picker).
inline QString controlName(const QWidget* w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w ? w->objectName() : QString();
}

// The names of the first `count` controls Tab reaches from `first` (itself the first of them):
// the window's focus chain at the controls where Tab stops, each by its control's name.
inline QStringList tabChain(QWidget& first, int count)
{
    QStringList names;
    QWidget* window = first.window();
    QWidget* w = &first;
    do {
        if (isTabStop(*w, *window)) {
            const QString name = controlName(w);
            if (names.isEmpty() || names.last() != name)
                names << name;
        }
        w = w->nextInFocusChain();
    } while (w && w != &first && names.size() < count);
    return names;
}

// Tab (or Shift+Tab) as a keyboard sends it: the press to the control with the focus (Shift+Tab
// comes as Backtab with Shift), the release to the one the focus has gone to, each followed by
// the events it posts.
inline void pressTab(bool back = false)
{
    const Qt::Key key = back ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers shift = back ? Qt::ShiftModifier : Qt::NoModifier;
    if (QWidget* from = QApplication::focusWidget())
        QTest::keyPress(from, key, shift);
    QApplication::processEvents();
    if (QWidget* to = QApplication::focusWidget())
        QTest::keyRelease(to, key, shift);
    QApplication::processEvents();
}

// Whether the user walks a window's order as `order` gives it: the window shown and active (a
// child window's main window, or a modal window itself), `first` (the first of `order`) given
// the focus, Tab pressed until as many controls as `order` names have had it, each where `order`
// has it, then Shift+Tab pressed as often, back to `first`. The controls go by their names.
inline ::testing::AssertionResult tabWalksInOrder(QWidget& first, const QStringList& order)
{
    QWidget* window = first.window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    first.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const auto at = [] { return controlName(QApplication::focusWidget()); };
    QStringList forward{at()};
    while (forward.size() < order.size()) {
        pressTab();
        forward << at();
    }
    QStringList back{at()};
    while (back.size() < order.size()) {
        pressTab(true);
        back.prepend(at());
    }
    if (forward == order && back == order)
        return ::testing::AssertionSuccess();
    const QString comma = QStringLiteral(", ");
    return ::testing::AssertionFailure() << "the order:      " << order.join(comma).toStdString()
                                         << "\nTab walks:      " << forward.join(comma).toStdString()
                                         << "\nShift+Tab back: " << back.join(comma).toStdString();
}

} // namespace testsupport
