#include "platform/db/WorkerDatabase.h"

namespace db {

WorkerDatabase::WorkerDatabase(const QString& path)
{
    db_ = Database::OpenExisting(path, &status_);
    if (!db_)
        return;
    status_ = connection_.TryOpen(db_);
    Database::SetThreadCurrent(db_);
}

WorkerDatabase::~WorkerDatabase()
{
    if (db_)
        Database::SetThreadCurrent(nullptr);
    connection_.Close();
}

bool WorkerDatabase::Shareable(const std::shared_ptr<Database>& database)
{
    return database && database->path() != QLatin1String(":memory:");
}

} // namespace db
