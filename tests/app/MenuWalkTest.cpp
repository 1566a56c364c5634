// Every menu item of the program, with every window the program registers: an item opens its
// window, or says that it is not available, naming the window; none is silent.
#include "ProgramWindowsOnce.h"
#include "app/MainMenus.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"

#include "support/Session.h"

#include <QAction>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using apptest::registerTheProgramsWindows;

} // namespace

TEST(MenuWalk, EveryItemOpensItsWindowOrSaysItIsNotAvailable)
{
    testsupport::Session s;
    registerTheProgramsWindows();
    QStringList waiting;
    for (const app::MenuItemDef& item : app::MenuItems()) {
        if (item.submenu || QLatin1String(item.caption) == QLatin1String("-"))
            continue;
        SCOPED_TRACE(testing::Message() << item.array << " " << item.index << " " << item.caption);
        const QString window = QString::fromUtf8(item.window);
        // The items without a window of their own (Back-Up Utility, Exit) act in their handler.
        if (window.isEmpty())
            continue;
        if (app::FindWindowOpener(window))
            continue;  // it opens its window
        s.msgBox.clear();
        QAction* action = ::Parent->findChild<QAction*>(
            QStringLiteral("%1[%2]").arg(QLatin1String(item.array)).arg(item.index));
        ASSERT_NE(action, nullptr);
        action->trigger();
        ASSERT_EQ(s.msgBox.count(), 1) << "silent";
        EXPECT_EQ(s.msgBox.last().title, app::kNotAvailableTitle);
        EXPECT_EQ(s.msgBox.last().text, app::WindowNotAvailableText(window));
        waiting << QStringLiteral("%1[%2] \"%3\": %4").arg(QLatin1String(item.array)).arg(item.index)
                       .arg(QString::fromUtf8(item.caption), window);
    }
    // What still waits for its window, for the record of the run.
    for (const QString& w : waiting)
        std::cout << "Not Available: " << w.toStdString() << '\n';
}

// The windows the buttons of the program's windows open by name (Find, Print Settings, the
// imports, the pending items): those not built yet are listed for the record of the run.
TEST(MenuWalk, TheButtonsWindowsNotBuiltYetAreListed)
{
    testsupport::Session s;
    registerTheProgramsWindows();
    QStringList named{"DCSettings", "InvoiceSettings", "InvoiceSettingsTax", "POSettings", "QuoteSettings",
                      "OpeningFYInv", "OpeningFYAcc", "PendingInvoices", "PendingBills", "ModifyInventory"};
    for (const documents::DocumentType& t : documents::DocumentTypes())
        if (t.finder && *t.finder)
            named << QString::fromLatin1(t.finder);
    for (const QString& window : named)
        if (!app::FindWindowOpener(window))
            std::cout << "Not Available (button): " << window.toStdString() << '\n';
    SUCCEED();
}

// Every document type's Find button opens its finder: none answers "Not Available".
TEST(MenuWalk, EveryDocumentTypesFinderIsRegistered)
{
    testsupport::Session s;
    registerTheProgramsWindows();
    for (const documents::DocumentType& t : documents::DocumentTypes()) {
        if (t.finder && *t.finder) {
            EXPECT_TRUE(app::FindWindowOpener(QString::fromLatin1(t.finder))) << t.finder;
        }
    }
}

