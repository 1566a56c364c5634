#pragma once
// Translation of the Jet SQL texts of the windows into SQLite, once per text (cached by the
// database). Windows never call this directly: Recordset::Open and Connection::Execute do.
//
// What is translated (anything else that Jet would read differently is refused with an error,
// never passed on as SQL that SQLite would read another way):
// - identifiers: bare or [bracketed], qualified a.b, reserved words as column names (Desc,
//   Default, ...), names with no-break spaces; all are emitted quoted;
// - `&` -> jet_concat (Null is '', numbers in Jet's text form); IIf(c,a[,b]) -> CASE;
//   IsNull(x) -> (x IS NULL); Format(x,f) -> jet_format (text::Format); Left(x,n) -> jet_left;
//   Abs, Count, Min, Max, Avg as they are; Sum -> jet_sum (compensated, rounded to 4 decimals);
//   Last(x) -> jet_last(x, order) by the row order of the ordered derived table it reads;
// - TOP n (ties kept: RANK() over the ORDER BY); #MM-dd-yyyy# -> 'yyyy-MM-dd'; Yes/No -> 1/0;
//   "Delete * from"; UPDATE t SET t.col = ...; [SELECT ...]. AS x derived tables;
// - select-list aliases used later in the same list: a name is a column of a FROM source
//   first, else an earlier or later alias of the list, whose expression is put in its place;
// - `/` is real division; a text function (&, Left, Format) compared with a number compares
//   as text on both sides, so Left(PartyCode,5) = 12001 holds for "12001..." (Jet converts);
//   a column compared with a value converts by the column's affinity (a number column reads
//   '12001' as 12001, a text column reads 12001 as '12001'), and a text literal compared with
//   a number literal reads as a text column does ('12001' = 12001 holds);
// - a + b and a - b -> jet_add / jet_sub: amounts without binary residue (0.3 - 0.1 - 0.2 is
//   exactly 0; money::Add), whole numbers exact, anything else as SQLite's own + and -; inside
//   Sum's argument they stay SQLite's own (the Sum is exact and rounded); a run of them
//   (a - b - c + d, through the select list's aliases) is one jet_chain('--+', a, b, c, d);
// - LIKE is SQLite's with the layer's like(): case folded for every letter, as Find and Filter
//   fold it; a pattern too long for SQLite matches nothing instead of failing;
// - ORDER BY terms that are expressions compare texts without regard to case;
// - result names as Jet gives them: an alias, else the column's name, else Expr1000, ...;
//   the same column name from two sources comes out qualified ("Users.UserName",
//   "Users_1.UserName").
// Each '?' of the text becomes ?N (its place in the text), so a value inlined twice through an
// alias is still bound once.

#include "platform/db/Status.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace db {

class Database;

// A name quoted for SQLite: "name", with inner quotes doubled.
QString QuoteIdentifier(const QString& name);

struct JetTranslation {
    enum Kind { Select, Update, Delete, Other };
    Kind kind = Other;
    QString sql;              // the SQLite text
    int parameterCount = 0;   // the '?' of the Jet text
    QStringList fieldNames;   // result names (Select; empty for SELECT *)
};

// The columns of a table for the alias resolution (empty: no such table).
using TableColumnsLookup = std::function<QStringList(const QString& table)>;

// Translates one Jet statement. Never throws.
Status TranslateJet(const QString& jetText, const TableColumnsLookup& columns, JetTranslation* out);

// The same for a select that is to return only the rows whose result field keyField is one of
// the values of a JSON array, bound as one more value after the text's own (SHAPE children:
// the relation is put into the query). *filtered tells whether the condition could be put in
// (not for an aggregate, a TOP or an unknown field): when false, the caller filters itself.
// With seekByKey the condition may lead the search by the field's index (few keys); without
// it the rows are tested against the keys as they are read (many keys).
Status TranslateJetKeyFiltered(const QString& jetText, const TableColumnsLookup& columns, const QString& keyField,
                               JetTranslation* out, bool* filtered, bool seekByKey = true);

} // namespace db
