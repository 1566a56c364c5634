#include "support/Session.h"

#include "app/Session.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QDir>

namespace testsupport {

Session::Session(int userId) : userId_(userId)
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the test session");
    folder_ = QDir(dir_.path()).absolutePath();
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_);
    previousManualTimers_ = forms::manualTimers();
    forms::setManualTimers(true);

    database_ = db::Database::OpenProcessDatabase(nullptr, folder_);
    db::Connection conn(database_);
    db::Recordset user, year, company;
    user.Open(db::Sql("Select * from users where userid = ?", {userId}), conn, db::adOpenStatic,
              db::adLockOptimistic);
    if (user.EOF())
        user.AddNew({"UserID", "UserName", "Password", "Notes"},
                    {userId, QStringLiteral("Operator %1").arg(userId), "", ""});
    year.Open(db::Sql("Select * from FinancialYear where FYID = ?", {1}), conn);
    company.Open(db::Sql("Select * from Companies where CompanyID = ?", {1}), conn);

    app::Parent::setScreenWidthForTests(1024);
    auto* p = new app::Parent;
    ::Parent = p;
    parent_ = p;
    app::SetSessionMembers(*p, user["username"].toString(), static_cast<std::uint8_t>(userId),
                           year, company);
    if (!p->MDIForm_Load())
        throw std::runtime_error("the test session's main window did not load");
}

Session::~Session()
{
    forms::waitForWorkers();  // no work of this test outlives its folder
    delete parent_.data();
    ::Parent = nullptr;
    app::Parent::setScreenWidthForTests(std::nullopt);
    forms::setManualTimers(previousManualTimers_);
    db::Database::SetCurrent(nullptr);
    database_.reset();
    QDir::setCurrent(previousFolder_);
}

int Session::execute(const db::Sql& sql)
{
    return database_->Execute(sql);
}

void Session::denyRight(int right, bool denied)
{
    if (userId_ < 2 || userId_ > 10)
        return;
    // The column name comes from the user's number alone, never from outside text.
    execute(db::Sql(QStringLiteral("UPDATE userrights SET operator%1 = ? WHERE rightid = ?")
                        .arg(userId_ - 1),
                    {denied ? 1 : 0, right}));
}

} // namespace testsupport
