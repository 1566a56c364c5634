#pragma once
// The database file and its one SQLite handle.
//
// The program works on one file, "Uninstall/Uninstall.MDB" under the working folder (the
// folder current when the program starts). Database::OpenProcessDatabase opens it (WAL,
// foreign keys on, a busy time-out) and makes it the current database of the process; every
// logical connection (the login window's, Parent.Krovconn, each data control's, each SHAPE
// connection) works on that one handle, so one Transaction covers every write of an action.
//
// A missing file is created from db/schema.sql and db/rows.sql (embedded in the program),
// folder 0700, file 0600. A file that exists but cannot be opened is never replaced: the
// caller gets an error naming the file. A file, or a folder, that cannot be written is
// refused the same way before any "-wal" or "-shm" file is made beside it; a "-shm" that an
// earlier run left unwritable is cleared when no process uses the file (DatabaseFiles.h).

#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

struct sqlite3;

namespace db {

class DatabaseImpl;

class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // "<workingFolder>/Uninstall/Uninstall.MDB".
    static QString DefaultPath(const QString& workingFolder = QDir::currentPath());

    // Opens the process database (the default file under the working folder, created when
    // missing) and makes it current. With status == nullptr a failure throws db::Error;
    // otherwise it is reported in *status and nullptr is returned.
    static std::shared_ptr<Database> OpenProcessDatabase(Status* status = nullptr,
                                                         const QString& workingFolder = QDir::currentPath());

    // Opens the file at path; when it does not exist, creates it (and its folder) from the
    // given schema and rows scripts (SQLite SQL). Does not make it current.
    static std::shared_ptr<Database> Open(const QString& path, const QString& schemaSql,
                                          const QString& rowsSql, Status* status = nullptr);
    // The same with the embedded db/schema.sql and db/rows.sql.
    static std::shared_ptr<Database> Open(const QString& path, Status* status = nullptr);
    // Opens an existing file only; a missing file is an error (the jetsql tool).
    static std::shared_ptr<Database> OpenExisting(const QString& path, Status* status = nullptr);
    // A private in-memory database built from the given scripts (tests, benchmarks).
    static std::shared_ptr<Database> OpenMemory(const QString& schemaSql, const QString& rowsSql = {},
                                                Status* status = nullptr);

    // The current database of the process (nullptr before one is opened); on a thread that
    // has a database of its own (the report worker, see WorkerDatabase.h), that one.
    static std::shared_ptr<Database> Current();
    static void SetCurrent(std::shared_ptr<Database> database);
    // Gives the calling thread a current database of its own (nullptr: the process's again).
    static void SetThreadCurrent(std::shared_ptr<Database> database);

    // The embedded db/schema.sql and db/rows.sql.
    static QString EmbeddedSchema();
    static QString EmbeddedRows();

    const QString& path() const;
    sqlite3* handle() const;

    // Runs one Jet SQL statement with its values (an action query, or a select whose rows are
    // dropped). *changes receives the number of rows the statement changed.
    Status TryExecute(const Sql& sql, int* changes = nullptr);
    int Execute(const Sql& sql);
    // Runs one Jet select with its values and says whether it gives any row (*found); no row is
    // copied, so a look-up by key costs a step of a cached statement.
    Status TryExists(const Sql& sql, bool* found);
    // Runs a native SQLite script without values (schema scripts, the layer's own pragmas).
    Status TryExecuteScript(const QString& sqliteSql);
    // Runs one native SQLite statement with its values (?1..?N, bound as they are): what no
    // Jet text says, such as the start-up repair's fills of the day totals. *changes
    // receives the number of rows it changed. Prepared once per text.
    Status TryExecuteNative(const QString& sqliteSql, const Params& values, int* changes = nullptr);

    // Inserts one row into a table: INSERT INTO "table" ("c1", ...) VALUES (?, ...), prepared
    // once per table and list of columns. Column names are matched without regard to case (an
    // unknown one is NoSuchField); each value is converted by its column's declared type as a
    // recordset field converts it (amounts rounded to 4 decimals, dates as ISO text, Yes/No
    // 1 or 0; a text that is not a number is refused for a number column: TypeMismatch).
    // *newKey receives the rowid SQLite assigned. Inside a Transaction a failure spoils the
    // action like any other statement. Table and column names come from code, never from users.
    //   db->TryInsert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {tranNo, acc, amount}, &serial);
    Status TryInsert(const QString& table, const QStringList& columns, const Params& values, long long* newKey = nullptr);

    // The SQLite text a Jet text translates to (cached), for tools and tests.
    Status TryTranslate(const QString& jetText, QString* sqliteText);

    // The columns of a table as the file declares them (empty when there is no such table).
    struct ColumnInfo {
        QString name;
        QString declaredType;
        Type type = Type::Null;  // the layer's reading of the declared type (Null: any)
        bool primaryKey = false;
        bool notNull = false;
        bool hasDefault = false;  // declares a DEFAULT
    };
    QList<ColumnInfo> TableColumns(const QString& table);

    // True while a Transaction is open on this database.
    bool InTransaction() const;
    // What the file holds as this handle sees it, for telling whether a read would give what it
    // gave: two marks compare equal only when, between them, no row was written through this
    // handle, no change was committed through another handle or by another process and the
    // schema stayed the same. A mark taken while a transaction is open on the handle (whose
    // writes are not yet the file's for others) equals no other mark.
    struct Mark {
        std::int64_t written = -1;    // rows this handle wrote (its total changes)
        std::int64_t committed = -1;  // the file's data version as this handle sees it
        std::int64_t schema = -1;
        bool valid() const { return written >= 0 && committed >= 0 && schema >= 0; }
        friend bool operator==(const Mark& a, const Mark& b)
        {
            return a.valid() && b.valid() && a.written == b.written && a.committed == b.committed
                   && a.schema == b.schema;
        }
    };
    Mark mark() const;
    // The id SQLite assigned to the last row inserted on this handle.
    long long LastInsertRowId() const;

    DatabaseImpl& impl() const { return *impl_; }

private:
    explicit Database(std::unique_ptr<DatabaseImpl> impl);
    static std::shared_ptr<Database> openFile(const QString& path, bool requireTables, Status* status);
    std::unique_ptr<DatabaseImpl> impl_;
};

// One atomic action: every statement run on the database (through any connection or
// recordset) between construction and Commit is kept or dropped together. Destroying the
// guard without Commit rolls back; so does Commit when any statement of the action failed
// (also one whose failure the caller skipped through a Try form). Guards nest: an inner guard
// joins the outer action, and only the outermost Commit writes.
//
//   db::Transaction t;                 // on the current database
//   ... header AddNew/Update, lines UpdateBatch, aging rows ...
//   if (!t.TryCommit()) { tell the user; the window keeps its entries }
class Transaction {
public:
    Transaction();  // on Database::Current(); throws db::Error when none is open
    explicit Transaction(const std::shared_ptr<Database>& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Non-throwing start: check Begun() / BeginStatus() after construction with this tag.
    struct NoThrow {};
    Transaction(NoThrow, const std::shared_ptr<Database>& database = Database::Current());
    bool Begun() const { return begun_; }
    const Status& BeginStatus() const { return beginStatus_; }

    Status TryCommit();
    void Commit() { TryCommit().orThrow(); }
    // Drops the action (and marks an enclosing action as failed).
    void Rollback();
    bool Active() const { return begun_ && !finished_; }

private:
    void begin();
    std::shared_ptr<Database> db_;
    bool begun_ = false;
    bool finished_ = false;
    Status beginStatus_;
};

// One read of the file in several statements: every select run on the database (through any
// connection, recordset or row reader) while the guard lives sees the file as it stood at the
// first of them, whatever other handles and programs commit meanwhile; the guard's end lets
// go of that snapshot. Nothing is written inside it: a Transaction begun there fails. Inside
// a Transaction the guard joins it, whose reads see one file already.
//
//   db::ReadTogether read(connection.database());
//   if (!read.status()) return read.status();
//   ... a count, then the rows it counts ...
class ReadTogether {
public:
    explicit ReadTogether(const std::shared_ptr<Database>& database);
    ~ReadTogether();
    ReadTogether(const ReadTogether&) = delete;
    ReadTogether& operator=(const ReadTogether&) = delete;

    const Status& status() const { return status_; }

private:
    std::shared_ptr<Database> db_;
    Status status_;
};

// Runs action inside one Transaction: commits when it returns true (or an ok Status) and
// no statement failed; rolls back when it returns false, a failed Status, or throws (the
// exception is caught and reported as the failure).
template <class F>
Status RunAtomic(F&& action, const std::shared_ptr<Database>& database = Database::Current());

// The connection strings the windows keep as text (Parent.KrovconnShape, a data control's
// ConnectionString). Every logical connection opened with either works on the process database.
QString ConnectionString();       // "Provider=SQLite;Data Source=Uninstall/Uninstall.MDB"
QString ShapeConnectionString();  // "Provider=MSDataShape;Data Provider=SQLite;Data Source=Uninstall/Uninstall.MDB"

} // namespace db

#include "platform/db/Database_inl.h"
