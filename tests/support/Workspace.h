#pragma once
// A fresh working folder with a new database, and the session values a login gives, for the
// tests of rules (no window, no main window):
//
//   class GatePassRulesTest : public testsupport::RulesTest {};
//   TEST_F(GatePassRulesTest, Saves) {
//       const purchases::GatePassSession s = purchases::GatePassSessionOf(session());
//       ... session().FYStart, session().database(), session().execute(...) ...
//   }
//
// What each test gets, in this order:
//   - a temporary working folder, made the current directory for the test's length;
//   - a new database "Uninstall/Uninstall.MDB" in it, made by the db layer from the real
//     schema and first rows, and made the process database;
//   - the values of the session (app::SessionValues) as a login of the chosen user sets them
//     from company 1 and financial year 1 (the year of the day the file was made, 1 July to
//     30 June), with the bounds of the cost refresh and the shared connection open, as the main
//     window's load leaves them. The shared lists are not loaded.
// An operator (users 2 to 10) is added to `Users` with an empty password when missing.

#include "app/Session.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// The working folder and its database, made current for the object's life.
class Workspace {
public:
    explicit Workspace(int userId = 1);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The working folder (absolute) and the database in it.
    const QString& folder() const { return folder_; }
    const std::shared_ptr<db::Database>& database() const { return database_; }
    int userId() const { return userId_; }

    // Runs one Jet statement on the database (test data); returns the rows changed.
    int execute(const db::Sql& sql);
    // Denies (or allows again) a right to the session's user in `userrights`.
    void denyRight(int right, bool denied = true);

    // Sets `session` as the login of the user to company 1 and financial year 1 sets it.
    void logIn(app::SessionValues& session) const;

private:
    QTemporaryDir dir_;
    QString folder_;
    QString previousFolder_;
    std::shared_ptr<db::Database> database_;
    int userId_;
};

// A workspace and the values of its session, the shared connection open.
class RulesSession : public Workspace, public app::SessionValues {
public:
    explicit RulesSession(int userId = 1);
};

// A GoogleTest fixture giving each test its own RulesSession.
class RulesTest : public ::testing::Test {
protected:
    // The user the session logs in as: 1 the administrator, 2 to 10 an operator.
    virtual int sessionUser() const { return 1; }

    void SetUp() override { session_ = std::make_unique<RulesSession>(sessionUser()); }
    void TearDown() override { session_.reset(); }

    RulesSession& session() { return *session_; }
    const RulesSession& session() const { return *session_; }

private:
    std::unique_ptr<RulesSession> session_;
};

} // namespace testsupport
