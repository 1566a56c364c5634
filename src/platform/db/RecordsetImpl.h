#pragma once
// Inside of db::Recordset, shared with the SHAPE builder.

#include "platform/db/DatabaseImpl.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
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

// One cell as the code reads and writes it (the rows hold it in a smaller form, Slot): texts in
// the row set's text store.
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

// One stored cell: 8 bytes. A number is held as its double; any other value in the payload of a
// NaN that no arithmetic makes: a tag in the top 16 bits and 48 bits of value (a whole number, a
// Yes/No, a Julian day, a date-time's milliseconds, a text's place and length in the text
// store). A value that does not fit (a whole number beyond 48 bits, a text of 65,535 bytes or
// more) is kept whole in the text store and the slot says where. The bits are held inverted,
// so that a slot of zero bytes is a Null.
using Slot = std::uint64_t;
inline constexpr Slot kNullSlot = 0;

// The forms of a slot. In the inverted bits, a tag at or above kFirstTag marks a value other
// than a number; the tag 0xFFFF with every payload bit set (a slot of zero bytes) is Null.
namespace slotbits {
inline constexpr std::uint64_t kFirstTag = 0xFFF9;
inline constexpr std::uint64_t kIntTag = 0xFFF9;
inline constexpr std::uint64_t kBoolTag = 0xFFFA;
inline constexpr std::uint64_t kDateTag = 0xFFFB;
inline constexpr std::uint64_t kDateTimeTag = 0xFFFC;
inline constexpr std::uint64_t kTextTag = 0xFFFD;
inline constexpr std::uint64_t kKeptTag = 0xFFFE;  // the cell kept whole in the text store
inline constexpr std::uint64_t kPayload = (std::uint64_t(1) << 48) - 1;
inline constexpr std::int64_t kPayloadMin = -(std::int64_t(1) << 47);
inline constexpr std::int64_t kPayloadMax = (std::int64_t(1) << 47) - 1;
inline constexpr std::uint32_t kLongText = 0xFFFF;  // a text's length from which it is kept whole
constexpr Slot tagged(std::uint64_t tag, std::uint64_t payload) { return ~((tag << 48) | (payload & kPayload)); }
constexpr std::int64_t signedPayload(std::uint64_t raw) { return static_cast<std::int64_t>(raw << 16) >> 16; }
} // namespace slotbits

// The cells of one field in one block of rows, in the narrowest form that holds them: all the
// same (a field that is Null, or one value, throughout the block), 32-bit whole numbers of one
// type (whole numbers, Yes/No, dates, numbers without a fraction; Null as kNarrowNull), or a
// slot each. Rows read are narrowed a block at a time; a write that a form cannot hold widens
// that block's field first.
struct Segment {
    enum Form : std::uint8_t { Same, Narrow, Wide };
    static constexpr std::int32_t kNarrowNull = INT32_MIN;
    Segment() : same(kNullSlot) {}
    union {
        Slot same;             // Same: every cell's slot
        std::int32_t* narrow;  // Narrow: RowSet::kBlockRows values
        Slot* wide;            // Wide: RowSet::kBlockRows slots
    };
    Form form = Same;
    Type narrowType = Type::Null;  // Narrow: the type of the cells that are not Null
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
    // The bytes the chunks take.
    std::size_t bytes() const;
    // An empty store whose texts are numbered after `chunks` chunks of another's, so that the
    // other can take them as they are (takeChunks).
    void startAfter(std::uint32_t chunks);
    // Takes the chunks of a store started after this one's (startAfter(chunkCount())); false,
    // and nothing taken, when it was not.
    bool takeChunks(TextStore& from);
    // Gives back the room left in the last chunk (the texts of a result are all read); a text
    // added later starts a chunk of its own.
    void trim();

private:
    std::vector<char*> chunks_;
    std::vector<std::uint32_t> sizes_;
    std::uint32_t used_ = kChunk;  // of the last chunk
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
    // Rows in blocks of kBlockRows, each block a segment per field: rows are added without moving
    // others. A new block's cells are Null and take no room; cells of rows not yet added stay Null.
    static constexpr int kBlockShift = 10;
    static constexpr int kBlockRows = 1 << kBlockShift;
    std::vector<Segment*> blocks;  // ncols segments each
    TextStore text;
    std::vector<std::uint8_t> status;  // per row
    std::unordered_map<int, std::vector<Slot>> original;           // cells before the first change
    std::unordered_map<int, std::vector<std::uint8_t>> changed;    // fields written since the last write
    std::vector<ChapterLink> chapters;
    // Write-path caches.
    std::vector<std::unique_ptr<WriteTable>> writeTables;
    std::vector<InsertShape> insertShapes;
    std::vector<int> fieldTable;  // per field: its base table in writeTables, -1 for an expression (filled once)
    QStringList namedFields;         // the last list of names given to AddNew / Update ...
    std::vector<int> namedIndexes;   // ... and their fields

    int rowCount() const { return static_cast<int>(status.size()); }
    const Segment& segment(int r, int c) const { return blocks[static_cast<size_t>(r >> kBlockShift)][c]; }
    Segment& segment(int r, int c) { return blocks[static_cast<size_t>(r >> kBlockShift)][c]; }
    Slot slot(int r, int c) const;
    void setSlot(int r, int c, Slot s);
    Cell cell(int r, int c) const { return decode(slot(r, c)); }
    // Blocks for this many rows.
    void makeRoom(int rows);
    // The cells of every field of block b as slots, kBlockRows a field one after another, and
    // back: each segment of the block in the narrowest form that holds them.
    void readBlock(int b, Slot* cells) const;
    void writeBlock(int b, const Slot* cells);
    // Each segment of block b in its narrowest form.
    void narrowBlock(int b);
    // The bytes the cells take.
    std::size_t cellBytes() const;
    // Changes the number of fields, keeping the first ones' cells (new ones Null).
    void setFieldCount(int n);
    Value get(int r, int c) const { return valueOf(cell(r, c)); }
    void set(int r, int c, const Value& v) { setSlot(r, c, encode(cellOf(v))); }
    Value valueOf(const Cell& c) const;
    Cell cellOf(const Value& v);
    Cell textCell(const char* utf8, int length);
    // A cell as a slot (what does not fit goes into the text store) and back.
    Slot encode(const Cell& c)
    {
        using namespace slotbits;
        switch (c.type) {
        case Type::Null: return kNullSlot;
        case Type::Double: {
            std::uint64_t raw;
            std::memcpy(&raw, &c.d, sizeof raw);
            if ((raw >> 48) >= kFirstTag)  // a NaN in the tags' range: the one quiet NaN
                raw = 0x7FF8000000000000ull;
            return ~raw;
        }
        case Type::Bool: return tagged(kBoolTag, c.i != 0 ? 1 : 0);
        case Type::Int:
        case Type::Date:
        case Type::DateTime:
            if (c.i < kPayloadMin || c.i > kPayloadMax)
                return keepWhole(c);
            return tagged(c.type == Type::Int ? kIntTag : c.type == Type::Date ? kDateTag : kDateTimeTag,
                          static_cast<std::uint64_t>(c.i));
        case Type::Text:
            if (c.t.length >= kLongText)
                return keepWhole(c);
            return tagged(kTextTag, (static_cast<std::uint64_t>(c.t.offset) << 16) | c.t.length);
        }
        return kNullSlot;
    }
    Cell decode(Slot s) const
    {
        using namespace slotbits;
        Cell c = Cell::null();
        const std::uint64_t raw = ~s;
        const std::uint64_t tag = raw >> 48;
        if (tag < kFirstTag) {
            std::memcpy(&c.d, &raw, sizeof c.d);
            c.type = Type::Double;
            return c;
        }
        const std::uint64_t payload = raw & kPayload;
        switch (tag) {
        case kIntTag: c.type = Type::Int; c.i = signedPayload(raw); break;
        case kBoolTag: c.type = Type::Bool; c.i = static_cast<std::int64_t>(payload); break;
        case kDateTag: c.type = Type::Date; c.i = signedPayload(raw); break;
        case kDateTimeTag: c.type = Type::DateTime; c.i = signedPayload(raw); break;
        case kTextTag:
            c.type = Type::Text;
            c.t.offset = static_cast<std::uint32_t>(payload >> 16);
            c.t.length = static_cast<std::uint32_t>(payload & 0xFFFF);
            break;
        case kKeptTag: std::memcpy(&c, text.at(static_cast<std::uint32_t>(payload)), sizeof c); break;
        default: break;  // Null
        }
        return c;
    }
    // The cell kept whole in the text store, as a slot.
    Slot keepWhole(const Cell& c);
    // A slot of another row set's as a slot of this one (its text copied into this store).
    Slot adopt(const RowSet& from, Slot s);
    // Sort order of two cells (Value::compare without making values where it can).
    int compare(const Cell& a, const Cell& b) const;
    int fieldIndex(const QString& name) const;
    int findFieldIndex(const QString& name) const;  // fieldIndex without the cache
    void indexNames();
    int addRow();  // a row of Nulls
    int addRows(int n);  // n rows of Nulls; returns the first
};

// The rows of a recordset in its current order: a run of rows one after another (a result as
// it was read, without a filter, a sort or a deleted row) is held as its first row and count,
// without a list.
class RowOrder {
public:
    std::size_t size() const { return listed_ ? list_.size() : static_cast<std::size_t>(count_); }
    bool empty() const { return size() == 0; }
    int operator[](std::size_t i) const { return listed_ ? list_[i] : first_ + static_cast<int>(i); }
    int front() const { return (*this)[0]; }
    int back() const { return (*this)[size() - 1]; }
    void clear()
    {
        listed_ = false;
        first_ = 0;
        count_ = 0;
        std::vector<int>().swap(list_);
    }
    void push_back(int r)
    {
        if (!listed_ && (count_ == 0 || r == first_ + count_)) {
            if (count_ == 0)
                first_ = r;
            ++count_;
            return;
        }
        list().push_back(r);
    }
    // The rows first .. first + n - 1 after the others.
    void append(int first, int n)
    {
        if (n <= 0)
            return;
        if (!listed_ && (count_ == 0 || first == first_ + count_)) {
            if (count_ == 0)
                first_ = first;
            count_ += n;
            return;
        }
        std::vector<int>& l = list();
        for (int i = 0; i < n; ++i)
            l.push_back(first + i);
    }
    void erase(std::size_t i)
    {
        std::vector<int>& l = list();
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The place of row r, or -1.
    int find(int r) const
    {
        if (!listed_)
            return r >= first_ && r < first_ + count_ ? r - first_ : -1;
        const auto it = std::find(list_.begin(), list_.end(), r);
        return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
    }
    void assign(std::vector<int> rows)
    {
        clear();
        listed_ = true;
        list_ = std::move(rows);
    }
    // The bytes the list takes (none for a run).
    std::size_t bytes() const { return list_.capacity() * sizeof(int); }
    // The rows as a list, to be rearranged (a sort).
    std::vector<int>& list()
    {
        if (!listed_) {
            list_.resize(static_cast<std::size_t>(count_));
            for (int i = 0; i < count_; ++i)
                list_[static_cast<std::size_t>(i)] = first_ + i;
            listed_ = true;
        }
        return list_;
    }

private:
    bool listed_ = false;
    int first_ = 0;
    int count_ = 0;
    std::vector<int> list_;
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
// more may follow, SQLITE_DONE at the end, else the failure. With `until` given, the reading also
// ends with the first row read once that time has come (a row at least is read).
int ReadRows(RowSet& rows, sqlite3_stmt* st, const std::vector<Type>& types, int maxRows, int* rc,
             std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);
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

    RowOrder order;  // rows in the current order (filter and sort applied)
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
