#pragma once
// Inside of db::Recordset, shared with the SHAPE builder.

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

enum RowStatus : std::uint8_t {
    RowUnchanged,
    RowModified,  // changed in memory, not yet written
    RowNew,       // added in memory, not yet written
    RowDeleted,   // deleted in memory (batch), not yet written
    RowGone,      // deleted from the database, or a new row dropped before it was written
};

struct RowSet;
struct Staged;  // a row written, with what it reads back (Recordset.cpp)

// What the write paths know of one base table of a recordset: worked out once per recordset.
struct WriteTable {
    QString table;
    std::shared_ptr<const TableInfo> info;  // nullptr when the file has no such table
    std::vector<int> fields;     // the recordset's fields from this table
    std::vector<int> keyFields;  // those that are its primary key
    bool keyComplete = false;
    bool allColumns = false;
    std::vector<int> column;     // per field of the recordset: its column in info, or -1
};

// How new rows with a given set of written fields are inserted (one per set, per recordset).
struct InsertShape {
    int table = -1;              // into RowSet::writeTables
    std::vector<int> written;    // the fields given, in field order
    std::shared_ptr<InsertPlan> plan;
    std::vector<int> returning;  // fields read back after RETURNING, in its order
    int rowidField = -1;         // the field that receives the new rowid
    std::vector<int> computed;   // written fields whose stored form is worked out in memory
};

// A SHAPE relation: the child rows of each parent row, by the parent's key.
struct ChapterLink {
    int field = -1;        // the chapter field of the parent
    int parentField = -1;  // RELATE parentField TO childField
    int childField = -1;
    std::shared_ptr<RowSet> child;
    QHash<QString, std::vector<int>> rowsByKey;
};

// One stored cell: 16 bytes, texts in the row set's text store (the rows of a 100,000-row
// recordset are read without one allocation per text).
struct Cell {
    union {
        std::int64_t i;  // Int, Bool (0/1), Date (Julian day), DateTime (ms since the epoch)
        double d;        // Double
        struct {
            std::uint32_t offset;
            std::uint32_t length;
        } t;             // Text: bytes in RowSet::text
    };
    Type type;
    static Cell null()
    {
        Cell c;
        c.i = 0;
        c.type = Type::Null;
        return c;
    }
};

// The UTF-8 of the text cells, in chunks (nothing is moved as texts are added).
class TextStore {
public:
    TextStore() = default;
    ~TextStore();
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    static constexpr std::uint32_t kChunk = 1u << 16;
    // Stores the bytes; returns the offset for Cell::t.offset.
    std::uint32_t add(const char* utf8, std::uint32_t length);
    const char* at(std::uint32_t offset) const { return chunks_[offset >> 16] + (offset & 0xFFFFu); }
    std::uint32_t chunkCount() const { return static_cast<std::uint32_t>(chunks_.size()); }
    // An empty store whose texts are numbered after `chunks` chunks of another's, so that the
    // other can take them as they are (takeChunks).
    void startAfter(std::uint32_t chunks);
    // Takes the chunks of a store started after this one's (startAfter(chunkCount())); false,
    // and nothing taken, when it was not.
    bool takeChunks(TextStore& from);

private:
    std::vector<char*> chunks_;
    std::vector<std::uint32_t> sizes_;
    std::uint32_t used_ = kChunk;
};

// The rows of a recordset, shared by its clones.
struct RowSet {
    RowSet() = default;
    ~RowSet();
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;

    std::shared_ptr<Database> db;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName;        // lower-case name -> field
    // fieldIndex's answers by the name as the caller spelt it (-1 too), so that a loop reading
    // Get("TotAmount") row after row looks the name up once; emptied by indexNames.
    mutable QHash<QString, int> byGivenName;
    static constexpr qsizetype kGivenNamesKept = 256;
    int ncols = 0;
    // Rows in blocks of kBlockRows, each block row-major: rows are added without moving others.
    static constexpr int kBlockShift = 10;
    static constexpr int kBlockRows = 1 << kBlockShift;
    std::vector<Cell*> blocks;  // from the block pool: freed memory is reused by the next recordset
    // Rows at and after this one were never written: their cells are zero bytes (Null) as the
    // pool gave them. Every write goes through the non-const row(), which moves it on.
    int writtenRows = 0;
    TextStore text;
    std::vector<std::uint8_t> status;  // per row
    std::unordered_map<int, std::vector<Cell>> original;           // cells before the first change
    std::unordered_map<int, std::vector<std::uint8_t>> changed;    // fields written since the last write
    std::vector<ChapterLink> chapters;
    // Write-path caches.
    std::vector<std::unique_ptr<WriteTable>> writeTables;
    std::vector<InsertShape> insertShapes;
    std::vector<int> fieldTable;  // per field: its base table in writeTables, -1 for an expression (filled once)
    QStringList namedFields;         // the last list of names given to AddNew / Update ...
    std::vector<int> namedIndexes;   // ... and their fields

    int rowCount() const { return static_cast<int>(status.size()); }
    Cell* row(int r)
    {
        if (r >= writtenRows)
            writtenRows = r + 1;
        return blocks[static_cast<size_t>(r >> kBlockShift)] + static_cast<size_t>(r & (kBlockRows - 1)) * ncols;
    }
    const Cell* row(int r) const { return blocks[static_cast<size_t>(r >> kBlockShift)] + static_cast<size_t>(r & (kBlockRows - 1)) * ncols; }
    Cell& cell(int r, int c) { return row(r)[c]; }
    const Cell& cell(int r, int c) const { return row(r)[c]; }
    // Room for one more row (its cells Null); returns its cells. The caller adds its status.
    Cell* appendRow();
    // Blocks for this many rows.
    void makeRoom(int rows);
    // Changes the number of fields, keeping the first ones' cells (new ones Null).
    void setFieldCount(int n);
    Value get(int r, int c) const { return valueOf(cell(r, c)); }
    void set(int r, int c, const Value& v) { cell(r, c) = cellOf(v); }
    Value valueOf(const Cell& c) const;
    Cell cellOf(const Value& v);
    Cell textCell(const char* utf8, int length);
    // Sort order of two cells (Value::compare without making values where it can).
    int compare(const Cell& a, const Cell& b) const;
    int fieldIndex(const QString& name) const;
    int findFieldIndex(const QString& name) const;  // fieldIndex without the cache
    void indexNames();
    int addRow();  // a row of Nulls
    int addRows(int n);  // n rows of Nulls; returns the first
};

// The fields of a select as a recordset opened on it reads them, kept with its cached statement
// so that a select opened again (a new document's empty line set) does not work them out again.
// They hold while the statement reads the same columns by the same names.
struct SelectFields {
    QStringList fieldNames;               // as LoadRows was given them
    std::vector<QByteArray> columnNames;  // sqlite3_column_name of each column
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName;           // as RowSet::indexNames makes it
    bool matches(sqlite3_stmt* st, const QStringList& names) const;
};

// The fields of a prepared select: names (fieldNames when it names every column), base table
// and column, the column's type.
std::vector<FieldInfo> ReadFields(DatabaseImpl& impl, sqlite3_stmt* st, const QStringList& fieldNames);
// The column c of the current row as a recordset field of that type reads it.
Value ReadValue(sqlite3_stmt* st, int c, Type type);

// Steps the statement, reading at most maxRows rows (all when maxRows < 0) into the rows as
// loaded, each field as its type wants it; returns how many were read. *rc: SQLITE_ROW when
// more may follow, SQLITE_DONE at the end, else the failure.
int ReadRows(RowSet& rows, sqlite3_stmt* st, const std::vector<Type>& types, int maxRows, int* rc);
// An open recordset over the rows (first row current), read from `source`.
void AdoptRows(Recordset& rs, std::shared_ptr<RowSet> rows, const Sql& source, LockTypeEnum lock);

// Reads a translated select into a new RowSet.
Status LoadRows(const std::shared_ptr<Database>& db, const QString& sqliteText, const QStringList& fieldNames,
                const Params& params, std::shared_ptr<RowSet>* out);

// The key of a relation value: numbers by value, texts without regard to case.
QString RelationKey(const Value& v);

class RecordsetImpl {
public:
    explicit RecordsetImpl(Recordset* owner) : q(owner) {}

    Recordset* q;
    bool open = false;
    std::shared_ptr<RowSet> rows;
    std::shared_ptr<Database> db;
    Sql source;
    LockTypeEnum lock = adLockReadOnly;
    CursorTypeEnum cursor = adOpenStatic;
    int recordsAffected = 0;

    std::vector<int> order;  // rows in the current order (filter and sort applied)
    int pos = -1;            // index into order; -1 BOF, order.size() EOF
    bool onDeleted = false;  // the current row was deleted; order[pos] is the row after it
    QString filterText;
    Params filterParams;
    QString sortText;
    Bookmark beforeAddNew = kNoBookmark;

    std::vector<std::pair<int, RecordsetObserver>> observers;
    int nextObserver = 1;
    // Rows added at the end of the order that the observers have not been told of yet
    // (Recordset::TryAppendRows without announcing them): they are told before anything else.
    int unannounced = 0;

    void notify(RecordsetEvent::Kind kind, int field = -1, Bookmark row = kNoBookmark);
    void notify(const RecordsetEvent& e);

    bool hasCurrent() const { return open && !onDeleted && pos >= 0 && pos < static_cast<int>(order.size()); }
    int currentRow() const { return hasCurrent() ? order[static_cast<size_t>(pos)] : -1; }
    Status needCurrent() const;
    Status needOpen() const;

    Status openOn(const Sql& src, const std::shared_ptr<Database>& database, CursorTypeEnum c, LockTypeEnum l,
                  bool keepOnFailure = false);
    void closeQuiet();
    void resetView();
    Status rebuildView();

    // changedFlags: the row's entry of RowSet::changed when the caller has it at hand.
    Status setField(int row, int field, const Value& v, bool notifyChange, std::vector<std::uint8_t>* changedFlags = nullptr);
    Status writeRow(int row);  // insert or update one row now
    void notifyWritten(const std::vector<Staged>& done);
    // The fields of a list of names (looked up once for a list given again).
    Status namedFields(const QStringList& names, const std::vector<int>** out);
    Status deleteRowNow(int row);
};

} // namespace db
