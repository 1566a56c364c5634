#pragma once
// Copying the database file into a back-up file with SQLite's online backup API, so that a
// copy can be taken while the main program still has the file open, is closing it, or another
// program is saving documents into it.

#include <QDateTime>
#include <QString>

namespace backup {

// The database under a working folder: "Uninstall/Uninstall.MDB".
QString DatabasePath(const QString& workingFolder);
// The proposed back-up file: "Backups/Uninstall yyyy-MM-dd HHmmss.MDB" under the working folder.
QString DefaultBackUpPath(const QString& workingFolder, const QDateTime& when);

// Copies the database `source` into `target`. The copy is read from one snapshot of the source
// (opened read-only), so it holds every document saved before it began and nothing saved
// after, and it ends in the same time however busy the other writers are. It is written
// beside the target as "<target>.part" and renamed over the target only when complete, so a
// failed back-up never leaves a half-written file nor spoils an earlier back-up of the same
// name; the ".part" file is removed on every failure. The new file is readable by its owner
// only; a missing folder is made owner-only. Returns an empty text on success, otherwise what
// went wrong, naming the file.
QString CopyDatabase(const QString& source, const QString& target);

// Removes the ".part" file of the copy in progress, if any. Safe to call from a signal
// handler: the program calls it when it is stopped in the middle of a copy.
void RemoveCopyInProgress() noexcept;

} // namespace backup
