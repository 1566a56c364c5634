#pragma once
// db::Recordset: the client-side static cursor the windows work with.
//
// Opening a select brings its whole result into memory: RecordCount is exact, the first row
// is current (BOF and EOF both true when there is none), and lists, Find, Filter and Sort
// then work on that copy. Opening an action query ("Delete * from ...", "UPDATE ...") runs
// it and leaves the recordset closed. Opening a SHAPE command gives parent rows whose chapter
// fields hold the related child rows.
//
//   db::Recordset rs;
//   rs.Open(db::Sql("SELECT * from AccLevel3 where AccCode = ?", {code}), Parent.Krovconn,
//           db::adOpenStatic, db::adLockOptimistic);
//   if (!rs.EOF()) {
//       QString name = rs["AccName"].toString();
//       rs["Phone"] = phoneText;        // converted by the column; refused if it cannot be
//       rs.Update();                    // optimistic: written at once
//   }
//
// Writing: under adLockOptimistic, AddNew/field writes + Update (or AddNew/Update with lists of
// fields and values) write the current row at once, and Delete deletes at once. Under
// adLockBatchOptimistic every change stays in memory until UpdateBatch writes them all (new
// rows inserted, changed rows updated, deleted rows removed). Values written into fields are
// never sent unless Update/UpdateBatch is called; Requery and Close drop them. A row is written
// back to the one base table its changed fields come from, by that table's primary key (which
// must be a field of the recordset); fields that are expressions are memory-only. After an
// insert or update the row reads back what the database stored (the key it assigned, defaults,
// amounts rounded to 4 decimals). Moving to another row writes nothing: a changed row stays
// pending until Update (that row) or UpdateBatch (all rows) is called.
//
// Every operation has a Try form that returns a Status instead of throwing.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdio.h>
#include <string_view>
#include <vector>

// Recordset::EOF() is the end-of-rows test of the design. C's EOF macro gives way to a constant
// of the same value, so code that compares getc() with EOF keeps working.
#ifdef EOF
#undef EOF
inline constexpr int EOF = -1;
#endif

namespace db {

enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,  // every cursor of the layer is static; the others are accepted as static
};
enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,      // treated as optimistic
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};
enum SearchDirectionEnum { adSearchForward = 1, adSearchBackward = -1 };

// A row of a recordset, stable across Sort, Filter and Clone (clones share their rows).
using Bookmark = int;
constexpr Bookmark kNoBookmark = -1;

class Recordset;
class RecordsetImpl;

// What a field is.
struct FieldInfo {
    QString name;         // the name the recordset gives it (Jet's output name, e.g. "Users_1.UserName")
    QString baseTable;    // the table the column comes from; empty for an expression
    QString baseColumn;   // its column in that table
    Type type = Type::Null;  // the column's declared type; Null: dynamically typed (expressions)
    bool primaryKey = false;     // part of baseTable's primary key
    bool autoIncrement = false;  // assigned by the database on insert
    bool chapter = false;        // a SHAPE chapter: child rows, see Field::Chapter()
};

// A field of the current row, by name or index: read it, assign it.
//   double d = rs["Debit"].toDouble();   rs["Balance"] = running;   rs["X"] = other["Y"];
class Field {
public:
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}

    const QString& Name() const;
    const FieldInfo& Info() const;
    int Index() const { return index_; }

    // The value of the current row; throws db::Error when there is no current row.
    db::Value value() const;
    operator db::Value() const { return value(); }
    Status TryGet(db::Value* out) const;

    // Writes the current row's field in memory (see the class comment for when it is sent).
    // The value is converted by the column's type; a refusal throws (TrySet returns it).
    Field& operator=(const db::Value& v);
    Field& operator=(const Field& other) { return *this = other.value(); }
    Status TrySet(const db::Value& v);

    bool isNull() const { return value().isNull(); }
    QString toString() const { return value().toString(); }
    double toDouble() const { return value().toDouble(); }
    std::int64_t toLongLong() const { return value().toLongLong(); }
    int toInt() const { return value().toInt(); }
    bool toBool() const { return value().toBool(); }
    QDate toDate() const { return value().toDate(); }
    QDateTime toDateTime() const { return value().toDateTime(); }

    // SHAPE: the child rows related to the current parent row, as a read-only recordset of its
    // own (positioned on its first row). Throws when the field is not a chapter.
    bool IsChapter() const;
    Recordset Chapter() const;

private:
    Recordset* rs_;
    int index_;
};

// Observation, for data-bound controls: told when the rows are replaced, the current row
// moves or a field changes. Handlers may use the recordset (but should not Close it).
struct RecordsetEvent {
    enum Kind {
        Opened,          // opened or re-queried: rows replaced, current row is the first
        Closed,
        RowsChanged,     // rows added, deleted, sorted or filtered
        CurrentChanged,  // the current row moved (sent after Opened and RowsChanged too)
        FieldChanged,    // a field of a row changed in memory or was read back after a write
        RowsAppended,    // rows read later added at the end of the current order (TryAppendRows);
                         // the current row has not moved (CurrentChanged follows when it has)
    };
    Kind kind;
    int field = -1;              // FieldChanged: the field's index
    Bookmark row = kNoBookmark;  // FieldChanged: the row
    int first = -1;              // RowsAppended: the place of the first added row in the order
    int count = 0;               // RowsAppended: how many were added
};
using RecordsetObserver = std::function<void(const RecordsetEvent&)>;

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // ---- Opening ----------------------------------------------------------------------
    // Opens a Jet select, action query or SHAPE command with its values on a connection.
    // An open recordset is closed first (so a select can follow an action query on the same
    // object). A failure leaves the recordset closed.
    Status TryOpen(const Sql& source, Connection& connection, CursorTypeEnum cursor = adOpenStatic,
                   LockTypeEnum lock = adLockReadOnly, int options = -1);
    // ... with a connection string as the active connection: a new logical connection on the
    // process database (the data-shape string of Parent.KrovconnShape, a data control's string).
    Status TryOpen(const Sql& source, const QString& connectionString, CursorTypeEnum cursor = adOpenStatic,
                   LockTypeEnum lock = adLockReadOnly, int options = -1);
    Status TryOpen(const Sql& source, const std::shared_ptr<Database>& database,
                   CursorTypeEnum cursor = adOpenStatic, LockTypeEnum lock = adLockReadOnly);
    void Open(const Sql& source, Connection& connection, CursorTypeEnum cursor = adOpenStatic,
              LockTypeEnum lock = adLockReadOnly, int options = -1)
    {
        TryOpen(source, connection, cursor, lock, options).orThrow();
    }
    void Open(const Sql& source, const QString& connectionString, CursorTypeEnum cursor = adOpenStatic,
              LockTypeEnum lock = adLockReadOnly, int options = -1)
    {
        TryOpen(source, connectionString, cursor, lock, options).orThrow();
    }
    void Open(const Sql& source, const std::shared_ptr<Database>& database,
              CursorTypeEnum cursor = adOpenStatic, LockTypeEnum lock = adLockReadOnly)
    {
        TryOpen(source, database, cursor, lock).orThrow();
    }

    // Opens a Jet select in place of what the recordset holds, only when the whole result has
    // been read: a failure leaves the recordset as it was, its rows and pending changes kept
    // (a document window's load that fails leaves the entries on screen).
    Status TryOpenReplacing(const Sql& source, const std::shared_ptr<Database>& database,
                            CursorTypeEnum cursor = adOpenStatic, LockTypeEnum lock = adLockReadOnly);

    // Runs the source again with the same values: drops pending changes, pending new rows,
    // the filter and the sort; the first row is current.
    Status TryRequery();
    void Requery() { TryRequery().orThrow(); }

    // Closes (drops pending changes); closing a closed recordset does nothing. Clones stay valid.
    void Close();

    ObjectStateEnum State() const;
    bool IsOpen() const { return State() == adStateOpen; }
    const Sql& Source() const;
    LockTypeEnum LockType() const;
    CursorTypeEnum CursorType() const;
    // Rows changed by the last action query opened on this object.
    int RecordsAffected() const;

    // ---- Position ---------------------------------------------------------------------
    bool BOF() const;  // true when closed
    bool EOF() const;  // true when closed
    int RecordCount() const;  // 0 when closed; pending new rows count, deleted rows do not
    // The rows in the current order up to the last one that may hold a value: the blank rows at
    // the end that AddNew added and nothing was written into (a line grid's padding) are left
    // out, so that a save reads only the rows loaded or typed. 0 when closed.
    int FilledRecordCount() const;
    // True when there is a row to read: open, neither BOF nor EOF, not on a deleted row.
    bool HasCurrentRow() const;

    Status TryMoveFirst();  // fails when closed or empty
    Status TryMoveLast();
    Status TryMoveNext();      // fails at EOF
    Status TryMovePrevious();  // fails at BOF
    void MoveFirst() { TryMoveFirst().orThrow(); }
    void MoveLast() { TryMoveLast().orThrow(); }
    void MoveNext() { TryMoveNext().orThrow(); }
    void MovePrevious() { TryMovePrevious().orThrow(); }

    // The current row (kNoBookmark at BOF/EOF), and making a row current again.
    Bookmark GetBookmark() const;
    Status TrySetBookmark(Bookmark bookmark);
    void SetBookmark(Bookmark bookmark) { TrySetBookmark(bookmark).orThrow(); }

    // Rows by their place in the current order (0 .. RecordCount()-1), for grids and lists:
    // reading them does not move the current row.
    int CurrentIndex() const;  // -1 at BOF/EOF
    Status TryMoveTo(int index);
    Bookmark BookmarkAt(int index) const;  // kNoBookmark when out of range
    db::Value ValueAt(int index, int field) const;  // Null when out of range
    // The cells of a field in the rows at index first .. first + count - 1, read as numbers
    // without making a Value of each (a column's sum over a long list): kinds[i] says what the
    // row at first + i holds, and numbers[i] its number where it is one (a Yes/No as 1 or 0).
    // Any other cell (a text, a date) is Other, for the caller to read through ValueAt; a row
    // or field out of range is Null.
    enum class NumberKind : std::uint8_t { Null, Number, Other };
    void NumbersAt(int field, int first, int count, double* numbers, NumberKind* kinds) const;
    // The same cell as the rows hold it, no Value made of it (a long export reads every cell):
    // its type; for Int, Bool (0 or 1), Date (the julian day) and DateTime (milliseconds since
    // 1970-01-01, wall time) `whole`, for Double `number`; for Text its UTF-8, valid while the
    // rows are. Null when out of range.
    struct CellView {
        db::Type type = db::Type::Null;
        std::int64_t whole = 0;
        double number = 0;
        std::string_view text;
    };
    CellView CellAt(int index, int field) const;
    Status TrySetValueAt(int index, int field, const db::Value& v);  // a write in memory
    // A figure worked out from the rows (a running balance): values[i] into the field of the
    // row at index i, for every row of the current order, converted as an edit converts. The
    // values stand as if loaded: no original is kept, no row becomes pending, nothing is ever
    // sent, and one RowsChanged is announced. Nothing is written when the count differs from
    // RecordCount or a value does not suit the field. For a field no write back depends on.
    Status TrySetComputedColumn(int field, const std::vector<db::Value>& values);
    int IndexOf(Bookmark bookmark) const;  // -1 when the row is not in the current order

    // Rows read later from the same select (RowReader::TryReadPart), for a view that shows its
    // first rows while the rest are read: the rows of `part`, in its order, are added at the end
    // as loaded (no original kept, nothing pending, never sent) and `part` is closed. The current
    // row stays where it was; a recordset without rows makes the first added row current, one at
    // EOF stays at EOF. Without a filter or sort the added rows take the last places of the order
    // (RowsAppended); with one the order is made again over every row (RowsChanged). Fails, and
    // changes nothing, when either is closed, the fields differ in count or name, or the rows
    // are a SHAPE command's. Without `announce` the observers are told of the added rows later,
    // all at once: by AnnounceAppendedRows, or before whatever they are told next (a view that
    // grows in many small steps, its grid told a few times a second).
    Status TryAppendRows(Recordset& part, bool announce = true);
    void AnnounceAppendedRows();

    // ---- Find, Filter, Sort -----------------------------------------------------------
    // Find: one comparison "Field op value" where op is =, <>, <, >, <=, >= or like; the value
    // is a '?' bound to values[0] (or a fixed number or quoted text of the criterion).
    // "like": without regard to case, '*' or '%' match any run ("text*", "*text*"). "alike":
    // the database's pattern match, '%' any run and '_' any one character, case ignored.
    // Searches from the current row (skipRows further on), forward or backward; a row that is
    // not found leaves the recordset at EOF (forward) or BOF (backward). Null never matches.
    // A value that a number field cannot compare with (a text that is not a number) matches
    // nothing. Fails only for a criterion that cannot be read or names no field.
    Status TryFind(const QString& criterion, const Params& values = {}, int skipRows = 0,
                   SearchDirectionEnum direction = adSearchForward);
    void Find(const QString& criterion, const Params& values = {}, int skipRows = 0,
              SearchDirectionEnum direction = adSearchForward)
    {
        TryFind(criterion, values, skipRows, direction).orThrow();
    }
    // Filter: comparisons like Find's joined by AND / OR, with parentheses, values bound to
    // '?' in order, over any field (computed ones too). Replaces an earlier filter, keeps the
    // sort; the first row is current. An empty criterion removes the filter.
    //   rs.Filter("AccL3 like ? or AccL2 like ? or AccL1 like ?", {p, p, p});  // p = "%" + t + "%"
    Status TryFilter(const QString& criterion, const Params& values = {});
    void Filter(const QString& criterion, const Params& values = {}) { TryFilter(criterion, values).orThrow(); }
    const QString& FilterText() const;
    // Sort: "Field [ASC|DESC], ..." over any field (also values written in memory, pending new
    // rows included); stable; texts without regard to case; Null first ascending. Keeps the
    // filter; the first row is current. An empty text removes the sort.
    Status TrySort(const QString& sort);
    void Sort(const QString& sort) { TrySort(sort).orThrow(); }
    const QString& SortText() const;

    // A second cursor over the same rows (and their changes), with its own position, filter
    // and sort, starting on its first row; it stays valid after this recordset closes or opens
    // another source.
    Status TryClone(Recordset* out) const;
    Recordset Clone() const;
    // True when both are open on the same rows: one is a clone of the other (or of a recordset
    // whose rows the other took by a move), and neither has opened other rows since.
    bool SharesRowsWith(const Recordset& other) const;

    // Drops the tie to the database: the rows stay, read-only, in memory and hold no handle,
    // so a worker's result crosses to the window thread as a value. Requery and every write
    // fail afterwards. Clones made before share the rows and lose the tie too; so do the child
    // rows of a SHAPE command's chapters.
    void Detach();

    // ---- Fields -----------------------------------------------------------------------
    int FieldCount() const;
    const FieldInfo& FieldAt(int index) const;
    // The index of a field by name, without regard to case: the exact name first, then for a
    // dotted name its column part, then a name whose column part matches ("UserName" finds
    // "Users.UserName"). -1 when there is none.
    int FieldIndex(const QString& name) const;
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    QStringList FieldNames() const;

    // Throws db::Error(NoSuchField) for an unknown name.
    Field Fields(const QString& name);
    Field Fields(int index);
    Field operator[](const QString& name) { return Fields(name); }
    Field operator[](const char* name) { return Fields(QString::fromUtf8(name)); }

    db::Value Get(const QString& name) const;  // throws
    Status TryGet(const QString& name, db::Value* out) const;
    Status TrySet(const QString& name, const db::Value& v);
    Status TryGet(int field, db::Value* out) const;
    // A field of the current row as the database holds it: its value before the first change
    // written into the row in memory (after Update or a requery, what was read back). Null for
    // a pending new row.
    Status TryGetOriginal(const QString& name, Value* out) const;
    Status TrySet(int field, const db::Value& v);

    // ---- Writing ----------------------------------------------------------------------
    // Starts a new row (every field Null) and makes it current; it counts in RecordCount.
    Status TryAddNew();
    void AddNew() { TryAddNew().orThrow(); }
    // A new row with these fields; optimistic: written at once; batch: pending.
    Status TryAddNew(const QStringList& fields, const Params& values);
    void AddNew(const QStringList& fields, const Params& values) { TryAddNew(fields, values).orThrow(); }
    // Optimistic: writes the current row's changes (or its insert) at once; batch: keeps them
    // for UpdateBatch. Without pending changes it does nothing.
    Status TryUpdate();
    void Update() { TryUpdate().orThrow(); }
    // Writes these fields of the current row, then as TryUpdate().
    Status TryUpdate(const QStringList& fields, const Params& values);
    void Update(const QStringList& fields, const Params& values) { TryUpdate(fields, values).orThrow(); }
    // Writes every pending change of every row: inserts, updates, deletes (also when there
    // are none). Afterwards the rows hold what was written, new rows their assigned keys.
    Status TryUpdateBatch();
    void UpdateBatch() { TryUpdateBatch().orThrow(); }
    // Drops the pending changes of the current row; a pending new row disappears.
    void CancelUpdate();
    // Deletes the current row: optimistic at once, batch at UpdateBatch (a pending new row
    // simply disappears). The row stays current (unreadable) until the next move.
    Status TryDelete();
    void Delete() { TryDelete().orThrow(); }
    // True when the current row has changes not yet written.
    bool IsDirty() const;
    // True when some row has changes not yet written.
    bool HasPendingChanges() const;

    // ---- SHAPE ------------------------------------------------------------------------
    // The child rows of a chapter field for the current row (see Field::Chapter()).
    Status TryChapter(const QString& field, Recordset* out) const;
    Recordset Chapter(const QString& field) const;

    // ---- Observation ------------------------------------------------------------------
    int Subscribe(RecordsetObserver observer);  // returns an id for Unsubscribe
    void Unsubscribe(int id);

    RecordsetImpl* impl() const { return d_.get(); }

private:
    std::unique_ptr<RecordsetImpl> d_;
    friend class RecordsetImpl;
};

// Adds blank rows until the recordset holds `total`, then moves to the first row (a line grid's
// padding: forms::appendBlankRows).
Status AppendBlankRows(Recordset& rs, int total);

} // namespace db
