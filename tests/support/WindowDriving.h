#pragma once
// Driving windows as a user does, for the tests of windows in a logged-in session (Session.h):
// the main window shown and active, keys pressed where the focus is, text typed, and a cell of
// a line grid typed in and left.
//
//   using testsupport::enterCell;   // beside the test file's other using-declarations
//   showMain();
//   w.DocNo.setFocus(Qt::OtherFocusReason);
//   key(Qt::Key_S, Qt::ControlModifier);
//   ASSERT_TRUE(enterCell(w.Grid, kLineItemCode, QStringLiteral("12010001")));

#include "app/Parent.h"

#include "platform/db/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"
#include "platform/report/Preview.h"

#include <QAbstractButton>

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// Shows the main window and makes it the active one, so that the child windows can take the focus.
inline void showMain()
{
    Parent->show();
    Parent->activateWindow();
    QApplication::setActiveWindow(Parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Parent));
}

// Waits until the work a window handed to the worker has been applied on the window thread
// (or dropped), without moving the virtual clock of the timers.
inline void waitForRun(QWidget& /*window*/) { forms::waitForWorkers(); }

// The open child window of that object name (the welcome window may be open beside it); nullptr
// when none is.
inline forms::ChildWindow* openWindowNamed(const QString& name)
{
    for (forms::ChildWindow* w : forms::childWindows())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Clicks a print button and reads back every page of the one preview its run shows.
inline std::vector<report::Page> PreviewedPages(QAbstractButton& print)
{
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    modal.next<report::Preview>([&](report::Preview& p) {
        for (int i = 0; i < p.pageCount(); ++i) {
            p.showPage(i);
            pages.push_back(p.page());
        }
    });
    print.click();
    forms::waitForWorkers();
    EXPECT_EQ(modal.shown().size(), 1);
    return pages;
}

// The widget that has the focus, where a user's keys go.
inline QWidget* focused() { return QApplication::focusWidget(); }

// Gives a control the focus, with the events that follow.
inline void focus(QWidget& w)
{
    w.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// A key as the user presses it: the press goes where the focus is, the release to whatever has
// the focus by then, each followed by the events it posts.
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* to = focused();
    ASSERT_NE(to, nullptr);
    QTest::keyPress(to, k, m);
    QApplication::processEvents();
    to = focused();
    ASSERT_NE(to, nullptr);
    QTest::keyRelease(to, k, m);
    QApplication::processEvents();
}

// Text typed a character at a time, each where the focus is by then.
inline void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* to = focused();
        ASSERT_NE(to, nullptr);
        QTest::keyClicks(to, QString(c));
        QApplication::processEvents();
    }
}

// Where a control stands in a window, in the window's coordinates.
inline QRect placeIn(const QWidget& control, const QWidget& window)
{
    return QRect(control.mapTo(&window, QPoint(0, 0)), control.size());
}

// The title at the top left of a document window and the toolbar's buttons in one row beside
// it at the top right, left to right, the last one ending at the window's right edge, all above
// `firstField` (the first box of the document).
inline void expectTitleAndToolbarAtTheTop(const QWidget& window, const QWidget& title,
                                          const QList<const QWidget*>& toolbar, const QWidget& firstField)
{
    const int near = forms::px(300);
    const int top = placeIn(firstField, window).top();
    const QRect t = placeIn(title, window);
    EXPECT_LT(t.left(), near) << "the title at the left";
    EXPECT_LT(t.bottom(), top) << "the title above the document";
    int right = t.right();
    for (const QWidget* b : toolbar) {
        const QRect r = placeIn(*b, window);
        EXPECT_GT(r.left(), right) << b->objectName().toStdString() << " after what stands at its left";
        EXPECT_LT(r.bottom(), top) << b->objectName().toStdString() << " above the document";
        right = r.right();
    }
    EXPECT_LT(window.width() - right, near) << "the toolbar ending at the window's right edge";
}

namespace detail {

// A cell of the grid's current row typed in and left; a refused entry stays in the cell, still
// being edited, unless `cancel` abandons it.
inline bool enterCell(forms::DataGrid& grid, int col, const QString& text, bool cancel)
{
    grid.setCol(col);
    if (!grid.beginEdit())
        return false;
    grid.editor()->setText(text);
    const bool taken = grid.commitEdit();
    if (!taken && cancel)
        grid.cancelEdit();
    return taken;
}

// Makes a row of the grid's rows (0 the first) the current one; false when there is no such row.
inline bool toRow(forms::DataGrid& grid, int row)
{
    db::Recordset* rows = grid.dataSource();
    return rows && rows->TryMoveTo(row).ok();
}

} // namespace detail

// A cell of the grid's current row typed in and left, as the user does it; false when the grid
// does not open the cell or refuses the text, which then waits in the cell.
inline bool enterCell(forms::DataGrid& grid, int col, const QString& text)
{
    return detail::enterCell(grid, col, text, false);
}
// The same, with a refused entry abandoned (the cell as it was).
inline bool enterCellOrCancel(forms::DataGrid& grid, int col, const QString& text)
{
    return detail::enterCell(grid, col, text, true);
}
// The same in a given row (0 the first), made current first; false when there is no such row.
inline bool enterCellAt(forms::DataGrid& grid, int row, int col, const QString& text)
{
    return detail::toRow(grid, row) && detail::enterCell(grid, col, text, false);
}
inline bool enterCellAtOrCancel(forms::DataGrid& grid, int row, int col, const QString& text)
{
    return detail::toRow(grid, row) && detail::enterCell(grid, col, text, true);
}

} // namespace testsupport
