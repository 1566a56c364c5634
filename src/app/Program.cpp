#include "app/Program.h"

#include "app/LoginForm.h"
#include "app/SessionRules.h"
#include "app/StartupProgress.h"

#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

namespace app {

std::shared_ptr<db::Database> OpenWorkingDatabase(QString* message, const QString& workingFolder)
{
    db::Status status;
    auto database = db::Database::OpenProcessDatabase(&status, workingFolder);
    if (database) {
        if (message)
            message->clear();
        return database;
    }
    const QString text = QStringLiteral("The database file %1 cannot be opened. The program stops.\n%2")
                             .arg(QDir::toNativeSeparators(db::Database::DefaultPath(workingFolder)),
                                  status.message());
    if (message)
        *message = text;
    forms::MsgBox(text, forms::vbCritical, QString::fromLatin1(kProductTitle));
    return nullptr;
}

int RunProgram()
{
    if (!OpenWorkingDatabase())
        return 1;
    // A long rebuild shows its progress before the login window, whose own repair step then
    // finds the file repaired.
    RunStartupRepairWithProgress();

    // The login window deletes itself once the main window shows; otherwise it goes here.
    QPointer<LoginForm> login = new LoginForm;
    login->load();
    if (!login->opened()) {
        delete login.data();
        return 1;
    }
    login->show();
    const int result = QApplication::exec();
    delete login.data();
    forms::closeWorkerHandle();
    db::Database::SetCurrent(nullptr);
    return result;
}

} // namespace app
