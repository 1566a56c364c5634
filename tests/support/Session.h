#pragma once
// A logged-in session for the tests of windows: a fresh working folder with a new database (a
// Workspace, see Workspace.h) and the main window `Parent` filled as a login fills it.
//
//   class SaleInvoicesTest : public testsupport::SessionTest {};   // user 1, the administrator
//   TEST_F(SaleInvoicesTest, Saves) {
//       sales::registerSalesWindows();            // the windows of the library under test
//       Parent->Gen_Click(20);  ...
//       EXPECT_EQ(msgBox().count(), 0);
//   }
//
//   class AsOperator : public testsupport::SessionTest {
//       int sessionUser() const override { return 3; }           // operator column operator2
//   };
//
// What each test gets, in this order:
//   - a temporary working folder, made the current directory for the test's length;
//   - a new database "Uninstall/Uninstall.MDB" in it, made by the db layer from the real
//     schema and first rows, and made the process database;
//   - a MsgBox recorder (no box is shown; see forms/MsgBox.h) and a shell request recorder
//     (no program or address reaches the desktop; see shell/Shell.h);
//   - manual timers (forms::setManualTimers: nothing ticks unless the test advances them);
//   - `Parent`: a new main window, its session members set from company 1, financial year 1
//     (the year of the day the file was made, 1 July to 30 June) and the chosen user, and its
//     load run (shared connection open, rights column bound). It is not shown. A screen 1024
//     pixels wide is assumed, so no screen message is recorded.
// An operator (users 2 to 10) is added to `Users` with an empty password when missing. No
// window of a business library is registered: a test registers those it needs.

#include "support/Workspace.h"

#include "app/Parent.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Shell.h"

#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class Session : public Workspace {
public:
    explicit Session(int userId = 1);
    ~Session();

    // The main window, while it lives (a test may close it).
    app::Parent* parent() const { return parent_.data(); }

    forms::MsgBoxRecorder msgBox;
    shell::RequestRecorder shellRequests;

private:
    bool previousManualTimers_ = false;
    QPointer<app::Parent> parent_;
};

// A GoogleTest fixture giving each test its own Session.
class SessionTest : public ::testing::Test {
protected:
    // The user the session logs in as: 1 the administrator, 2 to 10 an operator.
    virtual int sessionUser() const { return 1; }

    void SetUp() override { session_ = std::make_unique<Session>(sessionUser()); }
    void TearDown() override { session_.reset(); }

    Session& session() { return *session_; }
    forms::MsgBoxRecorder& msgBox() { return session_->msgBox; }

private:
    std::unique_ptr<Session> session_;
};

// The same for the tests of child windows: every child window a test opened is closed, and its
// deferred deletions run, before the session ends.
class ChildWindowTest : public SessionTest {
protected:
    void TearDown() override;
};

} // namespace testsupport
