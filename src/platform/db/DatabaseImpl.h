#pragma once
// Inside of db::Database, shared by the layer's own files (not for the windows).

#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QString>

#include <list>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

namespace db {

class DatabaseImpl;
struct SelectFields;  // RecordsetImpl.h

// A prepared statement the database keeps for reuse: one entry of the text cache, or the
// statement of an insert plan. inUse while a Statement has it; a busy one is never handed out
// twice (a second user of the same text gets a fresh statement of its own).
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    bool orphan = false;  // dropped by its owner while in use: finalized when released
    std::list<QString>::iterator lru;
    // The fields a recordset opened on this select reads (worked out on its first open, dropped
    // with the other caches).
    std::shared_ptr<const SelectFields> fields;
};

// A prepared statement borrowed from the database; reset, unbound and returned when destroyed.
class Statement {
public:
    Statement() = default;
    Statement(DatabaseImpl* owner, sqlite3_stmt* stmt, CachedStatement* entry) : owner_(owner), stmt_(stmt), entry_(entry) {}
    ~Statement();
    Statement(Statement&& o) noexcept : owner_(o.owner_), stmt_(o.stmt_), entry_(o.entry_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    CachedStatement* entry() const { return entry_; }  // nullptr for a one-off statement
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    DatabaseImpl* owner_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    CachedStatement* entry_ = nullptr;  // nullptr: a one-off statement, finalized on release
};

// SQLite's column affinity of a declared type.
enum class Affinity : std::uint8_t { Integer, Text, Blob, Real, Numeric };
Affinity AffinityOf(const QString& declaredType);

// A table as the write paths see it (read once per table name, dropped with the caches).
struct TableInfo {
    QString name;  // as the file spells it
    QList<Database::ColumnInfo> columns;
    QHash<QString, int> byLowerName;  // lower-case column name -> index into columns
    bool withoutRowid = false;
    int rowidColumn = -1;  // the INTEGER PRIMARY KEY that is the rowid, or -1
    int column(const QString& name) const { return byLowerName.value(name.toLower(), -1); }
};

// One prepared INSERT INTO table (columns) VALUES (?, ...) [RETURNING ...], kept by the
// database for a table and a list of columns (and, for the recordsets, of columns read back).
struct InsertPlan {
    InsertPlan() = default;
    ~InsertPlan();
    InsertPlan(const InsertPlan&) = delete;
    InsertPlan& operator=(const InsertPlan&) = delete;
    QStringList columns;        // as asked
    QStringList returning;      // as asked
    std::vector<int> index;     // each asked column's index in TableInfo::columns
    std::vector<Type> types;    // and its type
    QString sql;
    std::unique_ptr<CachedStatement> stmt;  // prepared on first use
};

class DatabaseImpl {
public:
    ~DatabaseImpl();

    sqlite3* db = nullptr;
    QString path;

    // Translation of a Jet text (cached by text).
    Status translate(const QString& jetText, const JetTranslation** out);
    // Translation of a SHAPE child's select filtered to its parent's keys
    // (TranslateJetKeyFiltered), cached by the text, the key field and the way keys are sought.
    struct KeyedTranslation {
        std::shared_ptr<const JetTranslation> translation;
        bool filtered = false;
    };
    Status translateKeyed(const QString& jetText, const QString& keyField, bool seekByKey, KeyedTranslation* out);
    // A prepared statement for a SQLite text (cached by text, prepared once; a text whose
    // cached statement is busy gets a one-off statement).
    Status prepare(const QString& sqliteText, Statement* out);
    // The statement of a slot of its own (an insert plan's), prepared on first use.
    Status prepare(std::unique_ptr<CachedStatement>& slot, const QString& sqliteText, Statement* out);
    void release(sqlite3_stmt* stmt, CachedStatement* entry);

    // Binds values to ?1..?N; doubles are rounded to 4 decimals when roundMoney.
    Status bind(sqlite3_stmt* stmt, const Params& params, bool roundMoney);
    static void bindValue(sqlite3_stmt* stmt, int index, const Value& v, bool roundMoney);

    // A SQLite failure as a Status (with the database's message).
    Status sqliteError(int rc, const QString& context = QString()) const;

    // Runs a Jet statement with its values; rows of a select are dropped.
    Status execute(const Sql& sql, int* changes);
    Status exists(const Sql& sql, bool* found);
    // The statement of a Jet text, translated, prepared and bound with its values.
    Status prepareBound(const Sql& sql, const JetTranslation** translation, Statement* st);
    Status executeScript(const QString& script);

    QList<Database::ColumnInfo> tableColumns(const QString& table);
    QStringList tableColumnNames(const QString& table);
    // The table's write-path description (nullptr when there is no such table).
    std::shared_ptr<const TableInfo> tableInfo(const QString& table);
    // The insert of these columns into the table (names without regard to case), with the
    // named columns after RETURNING. NoSuchField for a column the table does not have.
    Status insertPlan(const QString& table, const QStringList& columns, const QStringList& returning,
                      std::shared_ptr<InsertPlan>* out);
    // Database::TryInsert.
    Status insert(const QString& table, const QStringList& columns, const Params& values, long long* newKey);
    void clearCaches();

    // Transactions (flat: inner guards join the outer one).
    Status begin();
    Status commit();
    void rollback();
    void noteFailure(const Status& s);
    // A read of several statements on one snapshot (ReadTogether): a deferred transaction that
    // writes nothing; inside a Transaction it joins it.
    Status beginRead();
    void endRead();
    bool reading = false;  // the outermost guard open is a read
    int depth = 0;
    bool failed = false;
    Status firstFailure;

private:
    Status prepareNew(const QString& sqliteText, sqlite3_stmt** out);
    // Runs BEGIN IMMEDIATE or COMMIT from its own prepared statement (a save begins and commits
    // one transaction after another: neither is parsed again).
    int stepControl(std::unique_ptr<CachedStatement>& slot, const char* sql);
    std::unordered_map<QString, std::unique_ptr<CachedStatement>> stmts_;
    std::list<QString> lru_;
    std::unique_ptr<CachedStatement> beginStmt_;
    std::unique_ptr<CachedStatement> commitStmt_;
    struct TablePlans {
        std::shared_ptr<const TableInfo> info;
        std::vector<std::shared_ptr<InsertPlan>> inserts;
    };
    QHash<QString, TablePlans> tables_;  // by the table name as the code spells it
    // The values of one insert while it is bound (reused from row to row).
    struct InsertScratch {
        std::string bytes;
        std::vector<std::pair<size_t, size_t>> spans;
        std::vector<Value> converted;
        std::vector<const Value*> use;
    };
    InsertScratch insertScratch_;
    bool insertBusy_ = false;
    QHash<QString, std::shared_ptr<JetTranslation>> translations_;
    QHash<QString, KeyedTranslation> keyedTranslations_;
    QHash<QString, QList<Database::ColumnInfo>> columns_;
    QHash<QString, QStringList> columnNames_;
};

void RegisterJetFunctions(sqlite3* db);

// Whether every handle opened so far keeps its texts in UTF-8 (a file SQLite made with its
// default encoding, as every file of this program): their cells are then read as the stored
// bytes, without the copy SQLite makes to end a text with a NUL. A file in UTF-16, noted when
// a handle is set up, turns it off for good.
void NoteTextEncoding(sqlite3* db);
bool TextsAreUtf8();
// The UTF-8 bytes of a value that is not Null, as many as sqlite3_value_bytes then gives; not
// ended by a NUL. A number gives its text, an empty text "".
const char* TextBytes(sqlite3_value* v);

// Appends the UTF-8 of a text (the bytes QString::toUtf8 gives) without an allocation of its own.
void AppendUtf8(std::string& out, const QString& s);

// Fast reading of the stored ISO texts.
std::optional<QDate> ParseIsoDateFast(const char* s, int len);
std::optional<QDateTime> ParseIsoDateTimeFast(const char* s, int len);
// The same date-time as Value keeps it: wall-time milliseconds since 1970-01-01, worked out
// without a QDateTime (a local QDateTime consults the time zone files on every construction).
std::optional<std::int64_t> ParseIsoDateTimeMs(const char* s, int len);
constexpr std::int64_t kEpochJulianDay = 2440588;  // 1970-01-01
constexpr std::int64_t kMsPerDay = 86400000;

} // namespace db
