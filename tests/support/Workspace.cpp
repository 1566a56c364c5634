#include "support/Workspace.h"

#include "app/SessionRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDir>

#include <stdexcept>

namespace testsupport {

Workspace::Workspace(int userId) : userId_(userId)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the test session");
    folder_ = QDir(dir_.path()).absolutePath();
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_);
    database_ = db::Database::OpenProcessDatabase(nullptr, folder_);

    db::Connection conn(database_);
    db::Recordset user;
    user.Open(db::Sql("Select * from users where userid = ?", {userId}), conn, db::adOpenStatic,
              db::adLockOptimistic);
    if (user.EOF())
        user.AddNew({"UserID", "UserName", "Password", "Notes"},
                    {userId, QStringLiteral("Operator %1").arg(userId), "", ""});
}

Workspace::~Workspace()
{
    db::Database::SetCurrent(nullptr);
    database_.reset();
    QDir::setCurrent(previousFolder_);
}

int Workspace::execute(const db::Sql& sql)
{
    return database_->Execute(sql);
}

void Workspace::denyRight(int right, bool denied)
{
    if (userId_ < 2 || userId_ > 10)
        return;
    // The column name comes from the user's number alone, never from outside text.
    execute(db::Sql(QStringLiteral("UPDATE userrights SET operator%1 = ? WHERE rightid = ?")
                        .arg(userId_ - 1),
                    {denied ? 1 : 0, right}));
}

void Workspace::logIn(app::SessionValues& session) const
{
    db::Connection conn(database_);
    db::Recordset user, year, company;
    user.Open(db::Sql("Select * from users where userid = ?", {userId_}), conn);
    year.Open(db::Sql("Select * from FinancialYear where FYID = ?", {1}), conn);
    company.Open(db::Sql("Select * from Companies where CompanyID = ?", {1}), conn);
    app::SetSessionMembers(session, user["username"].toString(), static_cast<std::uint8_t>(userId_), year,
                           company);
}

RulesSession::RulesSession(int userId) : Workspace(userId)
{
    logIn(*this);
    // As the main window's load leaves them.
    Krovconn.CursorLocation = db::adUseClient;
    if (!Krovconn.TryOpen(db::ConnectionString(), QString(), QString()))
        throw std::runtime_error("the test session's shared connection did not open");
    CostStartDate = app::CostStartDateText(FYStart);
    CostEndDate = app::CostEndDateText(FYEnd);
}

} // namespace testsupport
