#pragma once
// Queries with bound parameters. A query is a fixed Jet SQL text with '?' where a value goes,
// and the values, bound in order. There is no way to paste a value into the text.
//
//   db::Sql q("SELECT * FROM Transactions WHERE TranType = ? AND CompanyID = ?",
//             {31, Parent.CompanyID});
//   if (!code.isEmpty())
//       q += db::Sql(" AND ((Transactions.PartyCode) = ?)", {code});  // optional condition
//   q += " ORDER BY Transactions.DocNo";                               // fixed text
//   rs.Open(q, Parent.Krovconn, db::adOpenStatic, db::adLockReadOnly);
//
// A condition piece held in state (a period filter, say) is a Sql as well: it carries its own
// values, and composing pieces keeps every value with its '?'. A typed search text is bound
// as a value too, so a '%' or '_' the user types still acts as a LIKE wildcard:
//   db::Sql(" AND (Transactions.Text1 like ?)", {"%" + typed + "%"})
//   db::Sql(" AND (Transactions.Text1 like '%' & ? & '%')", {typed})

#include "platform/db/Value.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace db {

// Values for the '?' of a text, in order: db::Params{1, "abc", QDate(2023, 7, 1)}.
using Params = std::vector<Value>;

class Sql {
public:
    Sql() = default;
    // A fixed text without values (string literals convert implicitly).
    Sql(const char* text) : text_(QString::fromUtf8(text)) {}
    explicit Sql(const QString& text) : text_(text) {}
    // A text with the values of its '?', in order.
    Sql(const QString& text, Params params) : text_(text), params_(std::move(params)) {}
    Sql(const char* text, Params params) : text_(QString::fromUtf8(text)), params_(std::move(params)) {}

    const QString& text() const { return text_; }
    const Params& params() const { return params_; }
    bool isEmpty() const { return text_.isEmpty(); }

    // Appends a fixed text or another piece with its values.
    Sql& operator+=(const Sql& other)
    {
        text_ += other.text_;
        params_.insert(params_.end(), other.params_.begin(), other.params_.end());
        return *this;
    }
    Sql& operator+=(const char* text) { text_ += QString::fromUtf8(text); return *this; }
    Sql& append(const Sql& other) { return *this += other; }
    // Appends a value and its '?' mark at the end of the text ("... = " then bind(x)).
    Sql& bind(const Value& v) { text_ += QLatin1Char('?'); params_.push_back(v); return *this; }
    // Appends the values as a list of marks ("?, ?, ?"), each bound: the list of an IN (...).
    Sql& bindList(const Params& values)
    {
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                text_ += QLatin1String(", ");
            bind(values[i]);
        }
        return *this;
    }

    friend Sql operator+(Sql a, const Sql& b) { a += b; return a; }
    friend Sql operator+(Sql a, const char* b) { a += b; return a; }
    friend Sql operator+(const char* a, const Sql& b) { Sql r(a); r += b; return r; }

    // The same text with the same values, each of the same type: what runs the same statement.
    friend bool operator==(const Sql& a, const Sql& b);

private:
    QString text_;
    Params params_;
};

// The number of '?' marks of a Jet text outside quoted texts, brackets and #dates#.
int CountParameters(const QString& jetText);

// The select without the ORDER BY that closes it, for counting its rows (the same rows, in no
// order): "SELECT ... WHERE x = ? ORDER BY TranDate, DocNo" gives "SELECT ... WHERE x = ?".
// Unchanged when it has no ORDER BY of its own (one inside brackets, parentheses or quotes is
// not its own), when a value is bound after it, or when the order chooses its rows (TOP n).
Sql WithoutOrderBy(const Sql& select);

// "(column like ?)" with the pattern bound, in a form SQLite can seek by the column's index:
// a pattern without wildcards gives "(column = ?)", one with a literal start (a trailing '%',
// say) adds the range of texts that start so ("column >= ? AND column < ?") before the like.
// The rows are those of the like alone. For a column compared without regard to case
// (COLLATE NOCASE) only: its '=' and range fold ASCII letters, the like folds every letter, so
// the literal start stops at the first letter outside ASCII and at k and s (which the Kelvin
// sign and the long s fold to). A pattern without wildcards that holds a k or an s (and no
// other letter outside ASCII) is sought spelt every way that only the like folds beside its own
// spelling: "(column IN (?, ...) AND column like ?)". The column is a fixed name from code.
Sql CodeLookup(const char* column, const QString& pattern);

} // namespace db
