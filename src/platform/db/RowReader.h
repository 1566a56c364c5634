#pragma once
// The rows of one Jet select read one at a time, straight from SQLite: for work that passes
// once over a long result (an export), where a Recordset would first copy every cell. Each
// field's type is read once, when the reader opens; the cells are read as SQLite holds them.
// The reader holds its statement, and with it a read snapshot of the file, until it is closed
// or destroyed; use it on the thread of its connection.
//
//   db::RowReader rows;
//   if (db::Status s = rows.TryOpen(query, task.connection()); !s) return s;
//   const int amount = rows.FieldIndex(QStringLiteral("TotAmount"));
//   while (rows.Next())
//       total += rows.NumberAt(amount);
//   return rows.status();                      // a step that failed ends Next() with it
//
// Or in parts, for a view that shows its first rows while the rest are read: each part is a
// recordset of its own, and the view takes the later ones (Recordset::TryAppendRows).
//
//   db::Recordset view, part;
//   rows.TryReadPart(200, &view);               // the first screen of rows
//   while (!rows.AtEnd() && rows.TryReadPart(8192, &part)) view.TryAppendRows(part);
//
// A worker that reads the parts for a view on another thread lays each out to follow the view
// (ViewEnd), which then takes its rows without copying them.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace db {

// Where a view ends that took the parts read before (Recordset::TryAppendRows): its rows, and
// the store of their texts. A part read to follow it (TryReadPart) is laid out as the view's
// continuation, so that the view takes its rows as they are, without a copy of every cell.
struct ViewEnd {
    int rows = 0;
    std::uint32_t texts = 0;
    // A part that leaves the view at a multiple of this many rows lets the next be taken with
    // no cell copied at all; otherwise the view's rows since the last multiple are copied.
    static constexpr int kWholeRows = 1024;
};

class RowReader {
public:
    RowReader();
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // A select (not a SHAPE command) with its values; positioned before the first row.
    Status TryOpen(const Sql& select, Connection& connection);
    Status TryOpen(const Sql& select, const std::shared_ptr<Database>& database);
    void Close();

    int FieldCount() const;
    const FieldInfo& FieldAt(int index) const;
    // The field of that name, without regard to case; -1 when there is none.
    int FieldIndex(const QString& name) const;

    // Steps to the next row: false at the end, or when the step failed (status() says so).
    bool Next();
    const Status& status() const;

    // The rows after the current one, at most `rows` of them (all when `rows` is negative), as a
    // recordset of their own: the reader's fields, the rows as Recordset::Open reads them, tied
    // to no database (read-only, as Detach leaves it), its first row current. Fewer rows at the
    // end, and an open recordset without rows once the end is reached. A step that fails fails
    // the read (status() says so too) and leaves `part` closed.
    Status TryReadPart(int rows, Recordset* part);
    // The same for a view that ends at `*end` and takes the part next: the part is laid out to
    // follow it (the same rows, order and values), and `*end` moves on past it once the part is
    // worked on (EndAfter). With `until`, the part ends sooner, at the first row read once that
    // time has come (a row at least): what a worker reads while something waits on it no later.
    Status TryReadPart(int rows, Recordset* part, const ViewEnd& end,
                       std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);
    // Where the view ends once it has taken `part`, read to follow `end`.
    static ViewEnd EndAfter(const Recordset& part, const ViewEnd& end);
    // True once a step found no further row (or failed).
    bool AtEnd() const;

    // The current row's cells. How SQLite holds one: Null, Integer, Real or Text (a blob reads
    // as Text).
    enum class Storage { Null, Integer, Real, Text };
    Storage StorageAt(int column) const;
    double NumberAt(int column) const;           // Integer or Real (0 for Null)
    std::string_view TextAt(int column) const;   // the UTF-8, valid until the next step
    // The cell as a recordset field of its type reads it (a Date field's text as a date ...).
    Value ValueAt(int column) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The first field of a select's first row, as RowReader::ValueAt reads it; none when the select
// gives no row (a count kept in a table whose row is not yet written).
Status ReadFirstValue(const Sql& select, Connection& connection, std::optional<Value>* value);

} // namespace db
