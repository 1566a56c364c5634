#pragma once
// The run of the program: the database of the working folder, then the login window, then
// the event loop until the last window has gone.

#include <QDir>
#include <QString>

#include <memory>

namespace db {
class Database;
}

namespace app {

// The first step of the run: opens (or creates) the database of the working folder and makes
// it the process database. A file that cannot be opened, or a file or folder that cannot be
// written, shows the message naming the file and the cause (also given in *message) and
// returns nullptr: the program then stops.
std::shared_ptr<db::Database> OpenWorkingDatabase(QString* message = nullptr,
                                                  const QString& workingFolder = QDir::currentPath());

// Opens (or, when missing, creates) "Uninstall/Uninstall.MDB" under the current working
// folder, shows the login window and runs the event loop. A database that cannot be opened
// stops the program with a message naming the file. Returns the exit status. The windows of
// the business libraries are registered before this is called.
int RunProgram();

} // namespace app
