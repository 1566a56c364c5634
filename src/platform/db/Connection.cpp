#include "platform/db/Connection.h"

#include "platform/db/DatabaseImpl.h"

namespace db {

// A null database leaves the connection closed, which IsOpen() tells.
Connection::Connection(std::shared_ptr<Database> database) { (void)TryOpen(std::move(database)); }

Status Connection::TryOpen(const QString& connectionString, const QString&, const QString&, int)
{
    auto db = Database::Current();
    if (!db)
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The database file is not open."));
    db_ = std::move(db);
    connectionString_ = connectionString;
    shape_ = connectionString.contains(QLatin1String("MSDataShape"), Qt::CaseInsensitive);
    return Status();
}

Status Connection::TryOpen(std::shared_ptr<Database> database)
{
    if (!database)
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The database file is not open."));
    db_ = std::move(database);
    connectionString_.clear();
    shape_ = false;
    return Status();
}

void Connection::Close()
{
    db_.reset();
}

Status Connection::TryExecute(const Sql& sql, int* changes)
{
    if (!db_)
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    return db_->TryExecute(sql, changes);
}

int Connection::Execute(const Sql& sql)
{
    int changes = 0;
    TryExecute(sql, &changes).orThrow();
    return changes;
}

} // namespace db
