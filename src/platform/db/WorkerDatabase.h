#pragma once
// The report worker's own handle on the process database's file.
//
// Long work (a report run, the welcome refresh, an export, the start-up repair) runs on one
// worker thread. There it opens a handle of its own on the same file: WAL lets it read a
// consistent snapshot while the window thread writes, and any rows the work writes (costs,
// closing stock, report tables) it writes in one transaction of its own. For its length the
// handle is the thread's current database, so every connection opened and every Transaction
// begun on the worker (Database::Current()) works on it, never on the window thread's handle.
// What the work hands back crosses as values: plain structs, or recordsets detached from the
// handle (Recordset::Detach).
//
//   db::WorkerDatabase own(path);                 // on the worker thread
//   if (!own.status()) return own.status();
//   db::Recordset rows;
//   rows.TryOpen(query, own.connection());
//   rows.Detach();                                // now a value

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QString>

#include <memory>

namespace db {

class WorkerDatabase {
public:
    // Opens the existing file at path (WAL, as the process database) and makes the handle the
    // calling thread's current database until destruction.
    explicit WorkerDatabase(const QString& path);
    ~WorkerDatabase();
    WorkerDatabase(const WorkerDatabase&) = delete;
    WorkerDatabase& operator=(const WorkerDatabase&) = delete;

    const Status& status() const { return status_; }
    const std::shared_ptr<Database>& database() const { return db_; }
    Connection& connection() { return connection_; }

    // Whether a database can be opened again by a worker: false for a private in-memory one.
    static bool Shareable(const std::shared_ptr<Database>& database);

private:
    Status status_;
    std::shared_ptr<Database> db_;
    Connection connection_;
};

} // namespace db
