// A child window left for another and chosen again comes back with the focus where the user left
// it: chosen from the menu again, or reached by Ctrl+Tab, the control that had the focus when the
// other window came forward has it again, and a digit typed lands there.
#include "ProgramWindowsOnce.h"
#include "app/MainMenus.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"

#include "platform/forms/Form.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using apptest::registerTheProgramsWindows;
using testsupport::controlName;
using testsupport::focused;

class WindowReturn : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerTheProgramsWindows();
        Parent->resize(1024, 768);
        testsupport::showMain();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }

    // The menu item that opens a window, chosen as the user chooses it; its opener where no menu
    // item opens the window.
    static void choose(const QString& window)
    {
        for (const app::MenuItemDef& item : app::MenuItems()) {
            if (QString::fromUtf8(item.window) != window || item.submenu)
                continue;
            QAction* action = Parent->findChild<QAction*>(
                QStringLiteral("%1[%2]").arg(QLatin1String(item.array)).arg(item.index));
            if (action) {
                action->trigger();
                settle();
                return;
            }
        }
        app::FindWindowOpener(window)();
        settle();
    }
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // The box the user goes to from the window's first stop by Tab, or by Shift+Tab round the
    // window's chain: the first one past the first stop that takes typing (a text box or a date
    // picker). Null when the window has none.
    static QWidget* goToABox(forms::Form& w, bool back)
    {
        QWidget* top = w.subWindow();
        const QList<QWidget*> stops = testsupport::tabStops(*top);
        for (qsizetype i = 1; i < stops.size(); ++i) {
            auto* line = qobject_cast<QLineEdit*>(stops[i]);
            auto* spin = qobject_cast<QAbstractSpinBox*>(stops[i]);
            if (!(line && !line->isReadOnly()) && !(spin && !spin->isReadOnly()))
                continue;
            testsupport::focus(*stops.front());
            for (qsizetype n = 0; n < (back ? stops.size() - i : i); ++n)
                testsupport::pressTab(back);
            return focused() == stops[i] ? stops[i] : nullptr;
        }
        return nullptr;
    }
    static QString typedText(const QWidget* box)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            return line->text();
        return qobject_cast<const QAbstractSpinBox*>(box)->text();
    }
};

// Ctrl+Tab as the user presses it in the MDI area: Tab with Ctrl held, then Ctrl let go, which
// activates the window it stopped at.
void ctrlTab()
{
    QTest::keyPress(focused(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    QTest::keyRelease(focused(), Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
}

// The document windows and two report windows: each opened from the menu, the focus put on a box
// past its first stop by Tab, or by Shift+Tab round the window's chain, another window brought
// forward from the menu, the first chosen again from the menu or reached by Ctrl+Tab: the focus
// is in that box, and a digit typed shows there.
TEST_F(WindowReturn, AWindowChosenAgainHasTheFocusWhereItWasLeft)
{
    QStringList windows{QStringLiteral("DailyJournal"), QStringLiteral("CashBalances")};
    for (const QString& name : app::RegisteredWindows())
        if (documents::FindDocumentWindow(name.toUtf8().constData()))
            windows << name;
    struct Way {
        bool back;     // the box reached by Shift+Tab round the chain, else by Tab
        bool ctrlTab;  // the window reached again by Ctrl+Tab, else chosen from the menu
    };
    const Way ways[] = {{false, false}, {true, false}, {true, true}};
    int checked = 0;
    for (const QString& name : windows) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << (way.back ? " Shift+Tab" : " Tab")
                                            << (way.ctrlTab ? " Ctrl+Tab" : " menu"));
            choose(name);
            forms::ChildWindow* w = testsupport::openWindowNamed(name);
            if (!w || !w->subWindow())
                break;  // a document type whose window is no child window of its own
            QWidget* box = goToABox(*w, way.back);
            ASSERT_NE(box, nullptr) << "no box reached";
            const QString other = name == QLatin1String("GatePassesOut") ? QStringLiteral("SaleInvoices")
                                                                           : QStringLiteral("GatePassesOut");
            choose(other);
            ASSERT_FALSE(w->isAncestorOf(focused()));
            if (way.ctrlTab)
                for (int i = 0; i < 3 && !w->isAncestorOf(focused()); ++i)
                    ctrlTab();
            else
                choose(name);
            EXPECT_EQ(focused(), box) << "the focus on " << controlName(focused()).toStdString() << " for "
                                      << controlName(box).toStdString();
            const QString before = typedText(box);
            testsupport::type(QStringLiteral("7"));
            EXPECT_NE(typedText(box), before);
            ++checked;
            forms::unloadChildWindows();
            settle();
        }
    }
    EXPECT_GT(checked, 60);
}

} // namespace
