#include "app/Program.h"

#include "app/LoginForm.h"
#include "app/SessionRules.h"

#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QDir>

namespace app {

int RunProgram()
{
    db::Status status;
    const auto database = db::Database::OpenProcessDatabase(&status);
    if (!database) {
        forms::MsgBox(QStringLiteral("The database file %1 cannot be opened. The program stops.\n%2")
                          .arg(QDir::toNativeSeparators(db::Database::DefaultPath()),
                               status.message()),
                      forms::vbCritical, QString::fromLatin1(kProductTitle));
        return 1;
    }

    LoginForm login;
    login.load();
    if (!login.opened())
        return 1;
    login.show();
    const int result = QApplication::exec();
    db::Database::SetCurrent(nullptr);
    return result;
}

} // namespace app
