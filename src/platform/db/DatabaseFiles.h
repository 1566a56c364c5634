#pragma once
// The checks the layer makes on a database file around opening it read-write.
//
// SQLite opens a file it cannot write read-only without a word, and a "-shm" it cannot write
// makes every later write fail ("attempt to write a readonly database") even on a writable
// file. The layer refuses such a file instead, before SQLite makes any "-wal" or "-shm"
// file beside it:
//   - CheckFolderTakesFiles: the folder must take new files (SQLite keeps its "-wal" and
//     "-shm" there; a missing database file is created there);
//   - PrepareFileForWriting: the file must open for writing and its folder take new files;
//     a "-shm" left by an earlier run that cannot be written is removed when no process
//     uses the file (its contents are rebuilt from the "-wal"); an empty "-wal" likewise; a
//     "-wal" holding data that cannot be written is refused (it is never thrown away);
//   - CheckHandleWrites: after opening, the handle must be able to start a write.
// Every failure names the file and the cause. The tests are made by opening the files, so
// they hold for every user (the super-user simply finds everything writable).

#include "platform/db/Status.h"

#include <QString>

struct sqlite3;

namespace db {

Status CheckFolderTakesFiles(const QString& path);
Status PrepareFileForWriting(const QString& path);
Status CheckHandleWrites(sqlite3* handle, const QString& path);

} // namespace db
