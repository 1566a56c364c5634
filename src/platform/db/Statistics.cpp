#include "platform/db/Statistics.h"

#include "platform/db/DatabaseImpl.h"

#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace db {

namespace {

struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using OneOff = std::unique_ptr<sqlite3_stmt, Finalize>;

// A statement of its own, finalized after use: the texts name each table, and would only crowd
// the handle's cache of statements.
Status prepareOneOff(const DatabaseImpl& impl, const QString& sql, OneOff* out)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(impl.db, text.constData(), static_cast<int>(text.size()), &st, nullptr);
    out->reset(st);
    return rc == SQLITE_OK ? Status() : impl.sqliteError(rc, sql);
}

Status stepTo(const DatabaseImpl& impl, sqlite3_stmt* st, bool* row)
{
    const int rc = sqlite3_step(st);
    *row = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? Status() : impl.sqliteError(rc);
}

// The first column of a select's one row (none for Null or no row), with ?1 bound to `value`.
Status oneNumber(const DatabaseImpl& impl, const QString& sql, const Value& value, std::optional<long long>* out)
{
    out->reset();
    OneOff st;
    Status s = prepareOneOff(impl, sql, &st);
    if (s && !value.isNull())
        DatabaseImpl::bindValue(st.get(), 1, value, false);
    bool row = false;
    if (s)
        s = stepTo(impl, st.get(), &row);
    if (s && row && sqlite3_column_type(st.get(), 0) != SQLITE_NULL)
        *out = sqlite3_column_int64(st.get(), 0);
    return s;
}

QString quotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

struct TableRows {
    QString name;
    bool rowids = true;
};

// The file's own tables (not SQLite's), and whether each has row ids.
Status ownTables(const DatabaseImpl& impl, std::vector<TableRows>* tables)
{
    OneOff st;
    Status s = prepareOneOff(
        impl, QStringLiteral("SELECT name, wr FROM pragma_table_list WHERE schema = ?1 AND type = ?2"), &st);
    if (!s)
        return s;
    sqlite3_bind_text(st.get(), 1, "main", -1, SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 2, "table", -1, SQLITE_STATIC);
    bool row = false;
    while ((s = stepTo(impl, st.get(), &row)) && row) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            tables->push_back({name, sqlite3_column_int(st.get(), 1) == 0});
    }
    return s;
}

// The rows each table's statistics record: the most any of its entries counts (an index's
// first figure, or the table's own where it has no index; a partial index counts fewer).
Status recordedRows(const DatabaseImpl& impl, QHash<QString, long long>* rows)
{
    OneOff st;
    Status s = prepareOneOff(
        impl, QStringLiteral("SELECT tbl, max(CAST(stat AS INTEGER)) FROM sqlite_stat1 GROUP BY tbl"), &st);
    bool row = false;
    while (s && (s = stepTo(impl, st.get(), &row)) && row)
        rows->insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))).toLower(),
                     sqlite3_column_int64(st.get(), 1));
    return s;
}

// Whether a table with row ids holds more than `most` rows.
Status holdsMore(const DatabaseImpl& impl, const QString& table, long long most, bool* more)
{
    *more = false;
    const QString name = quotedName(table);
    std::optional<long long> span;
    // Each of max and min through the table's b-tree alone, a step each.
    const QString spanSql = QStringLiteral("SELECT (SELECT max(rowid) FROM %1) - (SELECT min(rowid) FROM %1) + 1");
    if (Status s = oneNumber(impl, spanSql.arg(name), Value(), &span); !s || !span || *span <= most)
        return s;
    if (most >= kStatisticsCountedRows) {
        *more = true;
        return Status();
    }
    std::optional<long long> counted;
    const Status s = oneNumber(impl, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT ?1)").arg(name),
                               Value(most + 1), &counted);
    *more = s && counted && *counted > most;
    return s;
}

} // namespace

Status MeasureGrownTables(Database& database, bool* measured)
{
    if (measured)
        *measured = false;
    if (database.InTransaction())
        return Status();
    const DatabaseImpl& impl = database.impl();
    std::optional<long long> stat1;
    Status s = oneNumber(impl, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = ?1"),
                         Value(QStringLiteral("sqlite_stat1")), &stat1);
    if (!s)
        return s;
    bool grown = !stat1 || *stat1 == 0;
    if (!grown) {
        QHash<QString, long long> recorded;
        std::vector<TableRows> tables;
        if (s = recordedRows(impl, &recorded); s)
            s = ownTables(impl, &tables);
        for (auto t = tables.begin(); s && !grown && t != tables.end(); ++t)
            if (t->rowids)
                s = holdsMore(impl, t->name, kStatisticsGrowth * recorded.value(t->name.toLower(), 0), &grown);
        if (!s)
            return s;
    }
    if (!grown)
        return Status();
    s = database.TryExecuteScript(QStringLiteral("PRAGMA analysis_limit = %1;").arg(kStatisticsSampleRows));
    const QString anew = QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1; ANALYZE;");
    if (s)
        s = RunAtomic([&] { return database.TryExecuteScript(anew); }, database.shared_from_this());
    (void)database.TryExecuteScript(QStringLiteral("PRAGMA analysis_limit = 0;"));
    if (s && measured)
        *measured = true;
    return s;
}

} // namespace db
