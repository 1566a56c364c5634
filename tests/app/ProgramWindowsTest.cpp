// Every window the program registers, opened as its menu item or its button opens it, in the
// main window of a 1024 by 768 screen: it opens whole within the main window's work area.
#include "ProgramWindowsOnce.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "support/Session.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr QSize kScreen(1024, 768);
// What a modal window is shown in: the screen less the window manager's frame and title bar.
constexpr QSize kModalRoom = kScreen - QSize(16, 48);

using apptest::registerTheProgramsWindows;

// The main window filling a 1024 by 768 screen.
class ProgramWindows : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerTheProgramsWindows();
        Parent->resize(kScreen);
        Parent->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }

    // Opens each registered window as the program opens it and hands it to `look` while it
    // shows: a modal window inside its modal call (without an MDI frame), a child window in its
    // MDI frame; then closes it.
    static void withEachWindow(const std::function<void(const QString&, forms::Form&, QMdiSubWindow*)>& look)
    {
        for (const QString& name : app::RegisteredWindows()) {
            SCOPED_TRACE(name.toStdString());
            forms::ModalScript modal;
            bool seen = false;
            modal.next([&](forms::Form& w) {
                QCoreApplication::processEvents();
                look(name, w, nullptr);
                seen = true;
            });
            app::FindWindowOpener(name)();
            QCoreApplication::processEvents();
            for (forms::ChildWindow* w : forms::childWindows()) {
                look(name, *w, w->subWindow());
                seen = true;
            }
            EXPECT_TRUE(seen);
            forms::unloadChildWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

QString shown(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

// A child window opens whole in the MDI area, its frame scrolling nothing; a modal window needs
// no more than the screen, so that it is shown without a scroll frame of its own.
TEST_F(ProgramWindows, EveryWindowOpensWithinTheWorkAreaOfA1024By768Screen)
{
    const QRect area(QPoint(0, 0), Parent->mdiArea()->viewport()->size());
    int looked = 0;
    withEachWindow([&](const QString&, forms::Form& w, QMdiSubWindow* sub) {
        ++looked;
        if (!sub) {
            const QSize needed = w.size().expandedTo(w.minimumSizeHint());
            EXPECT_LE(needed.width(), kModalRoom.width());
            EXPECT_LE(needed.height(), kModalRoom.height());
            return;
        }
        EXPECT_TRUE(area.contains(sub->geometry())) << shown(sub->geometry()).toStdString();
        auto* frame = qobject_cast<QScrollArea*>(sub->widget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(frame->verticalScrollBar()->maximum(), 0);
    });
    EXPECT_GT(looked, 100);
}
