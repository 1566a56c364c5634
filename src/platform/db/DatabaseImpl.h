#pragma once
// Inside of db::Database, shared by the layer's own files (not for the windows).

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>

#include <list>
#include <memory>
#include <vector>

#include <sqlite3.h>

namespace db {

class DatabaseImpl;

// A prepared statement borrowed from the database's cache; reset and returned when destroyed.
class Statement {
public:
    Statement() = default;
    Statement(DatabaseImpl* owner, sqlite3_stmt* stmt, bool cached) : owner_(owner), stmt_(stmt), cached_(cached) {}
    ~Statement();
    Statement(Statement&& o) noexcept : owner_(o.owner_), stmt_(o.stmt_), cached_(o.cached_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    DatabaseImpl* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool cached_ = false;
};

class DatabaseImpl {
public:
    ~DatabaseImpl();

    sqlite3* db = nullptr;
    QString path;

    // Translation of a Jet text (cached by text).
    Status translate(const QString& jetText, const JetTranslation** out);
    // A prepared statement for a SQLite text (cached by text).
    Status prepare(const QString& sqliteText, Statement* out);
    void release(sqlite3_stmt* stmt, bool cached);

    // Binds values to ?1..?N; doubles are rounded to 4 decimals when roundMoney.
    Status bind(sqlite3_stmt* stmt, const Params& params, bool roundMoney);
    static void bindValue(sqlite3_stmt* stmt, int index, const Value& v, bool roundMoney);

    // A SQLite failure as a Status (with the database's message).
    Status sqliteError(int rc, const QString& context = QString()) const;

    // Runs a Jet statement with its values; rows of a select are dropped.
    Status execute(const Sql& sql, int* changes);
    Status executeScript(const QString& script);

    QList<Database::ColumnInfo> tableColumns(const QString& table);
    QStringList tableColumnNames(const QString& table);
    void clearCaches();

    // Transactions (flat: inner guards join the outer one).
    Status begin();
    Status commit();
    void rollback();
    void noteFailure(const Status& s);
    int depth = 0;
    bool failed = false;
    Status firstFailure;

private:
    struct CachedStmt {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        std::list<QString>::iterator lru;
    };
    QHash<QString, CachedStmt> stmts_;
    std::list<QString> lru_;
    QHash<QString, std::shared_ptr<JetTranslation>> translations_;
    QHash<QString, QList<Database::ColumnInfo>> columns_;
    QHash<QString, QStringList> columnNames_;
};

void RegisterJetFunctions(sqlite3* db);

// Fast reading of the stored ISO texts.
std::optional<QDate> ParseIsoDateFast(const char* s, int len);
std::optional<QDateTime> ParseIsoDateTimeFast(const char* s, int len);

} // namespace db
