#pragma once
// The chain of focus of a window as Tab walks it, for the tests of tab orders (what the Tab key
// itself does is pressed in the test of every window's chain, ProgramWindowsTest):
//
//   EXPECT_EQ(testsupport::tabChain(w.DocNo, 3), (QStringList{"DocNo", "TrDate", "D1"}));

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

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

} // namespace testsupport
