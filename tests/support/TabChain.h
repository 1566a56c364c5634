#pragma once
// The chain of focus of a window as Tab walks it, for the tests of tab orders:
//
//   EXPECT_EQ(testsupport::tabChain(w.DocNo, 3), (QStringList{"DocNo", "TrDate", "D1"}));

#include <QString>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// The names of the first `count` controls Tab reaches from `first` (itself the first of them):
// the window's focus chain, at the controls where Tab stops (taking the focus by Tab, shown
// and enabled, and not handing it to another), each by the name of the nearest named control
// that holds it (the box inside a date picker is the picker).
inline QStringList tabChain(QWidget& first, int count)
{
    QStringList names;
    QWidget* window = first.window();
    QWidget* w = &first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisibleTo(window)
            && w->isEnabled()) {
            QWidget* named = w;
            while (named && (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))))
                named = named->parentWidget();
            const QString name = named ? named->objectName() : QString();
            if (names.isEmpty() || names.last() != name)
                names << name;
        }
        w = w->nextInFocusChain();
    } while (w && w != &first && names.size() < count);
    return names;
}

} // namespace testsupport
