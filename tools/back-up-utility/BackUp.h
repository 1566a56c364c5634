#pragma once
// Copying the database file into a back-up file with SQLite's online backup API, so that a
// copy can be taken while the main program still has the file open (or is closing it).

#include <QDateTime>
#include <QString>

namespace backup {

// The database under a working folder: "Uninstall/Uninstall.MDB".
QString DatabasePath(const QString& workingFolder);
// The proposed back-up file: "Backups/Uninstall yyyy-MM-dd HHmmss.MDB" under the working folder.
QString DefaultBackUpPath(const QString& workingFolder, const QDateTime& when);

// Copies the database `source` into `target` page by page. The copy is written beside the
// target first and renamed over it only when complete, so a failed back-up never leaves a
// half-written file nor spoils an earlier back-up of the same name. The new file is readable
// by its owner only. Returns an empty text on success, otherwise what went wrong.
QString CopyDatabase(const QString& source, const QString& target);

} // namespace backup
