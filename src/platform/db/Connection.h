#pragma once
// A logical connection: the login window's own, Parent.Krovconn, a data control's, a SHAPE
// recordset's. All of them work on the one SQLite handle of the process, so a row written
// through one is visible to the next query on any other, and one Transaction covers all.
//
//   Parent.Krovconn.CursorLocation = db::adUseClient;   // kept for the design's sake
//   Parent.Krovconn.Open(db::ConnectionString());
//   ...
//   Parent.Krovconn.Close();

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QString>

#include <memory>

namespace db {

enum CursorLocationEnum { adUseServer = 2, adUseClient = 3 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };

class Connection {
public:
    Connection() = default;
    // An open connection on the given database (tests, tools).
    explicit Connection(std::shared_ptr<Database> database);

    // Every cursor of the layer is client-side and static; the setting is kept for the design.
    CursorLocationEnum CursorLocation = adUseClient;
    int ConnectionTimeout = 15;  // seconds; kept for the design
    int CommandTimeout = 30;     // seconds; kept for the design

    // Opens on the current process database. The connection string (ConnectionString() or
    // ShapeConnectionString(), or empty) names no other file: every logical connection works
    // on the process database. User name and password are ignored (the file has none).
    Status TryOpen(const QString& connectionString = QString(), const QString& user = QString(),
                   const QString& password = QString(), int options = -1);
    void Open(const QString& connectionString = QString(), const QString& user = QString(),
              const QString& password = QString(), int options = -1)
    {
        TryOpen(connectionString, user, password, options).orThrow();
    }
    // Opens on a given database.
    Status TryOpen(std::shared_ptr<Database> database);
    void Close();
    ObjectStateEnum State() const { return db_ ? adStateOpen : adStateClosed; }
    bool IsOpen() const { return db_ != nullptr; }
    const QString& ConnectionStringText() const { return connectionString_; }
    // True for a connection opened with the data-shape string.
    bool IsShape() const { return shape_; }

    // Runs one Jet statement with its values (the layer's own use; the windows run their
    // deletes and updates through Recordset::Open). *changes: rows changed.
    Status TryExecute(const Sql& sql, int* changes = nullptr);
    int Execute(const Sql& sql);

    const std::shared_ptr<Database>& database() const { return db_; }

private:
    std::shared_ptr<Database> db_;
    QString connectionString_;
    bool shape_ = false;
};

} // namespace db
