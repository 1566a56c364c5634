#include "platform/db/Database.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr int kStatementCacheSize = 256;
constexpr int kBusyTimeoutMs = 5000;

std::shared_ptr<Database>& currentSlot()
{
    static std::shared_ptr<Database> current;
    return current;
}

// The worker thread's own handle, current on that thread only.
thread_local std::shared_ptr<Database> threadCurrent;

// The files this process has open through the layer, by device and inode. The checks made
// before opening a file open and close it, which would drop the locks SQLite holds on it in
// this process (POSIX locks belong to the process): a file already open skips them.
using OpenFileKey = std::pair<unsigned long long, unsigned long long>;

// Never destroyed: a database held by a static (or the current one) may be let go of after
// the static objects made before it are gone, and its destructor still takes itself off.
std::mutex& openFilesMutex()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::map<const Database*, OpenFileKey>& openFiles()
{
    static auto* files = new std::map<const Database*, OpenFileKey>;
    return *files;
}

bool openFileKey(const QString& path, OpenFileKey* key)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *key = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
    return true;
}

bool openInProcess(const QString& path)
{
    OpenFileKey key;
    if (!openFileKey(path, &key))
        return false;
    const std::lock_guard<std::mutex> lock(openFilesMutex());
    for (const auto& entry : openFiles()) {
        if (entry.second == key)
            return true;
    }
    return false;
}

QString fileError(const QString& path, const QString& why)
{
    return QStringLiteral("The database file \"%1\" cannot be opened: %2").arg(QDir::toNativeSeparators(path), why);
}

// Reports a failure of an opening function: in *status, or thrown when there is none.
void failOut(Status* status, Status s)
{
    if (!status)
        throw Error(s);
    *status = std::move(s);
}

QString readResource(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A handle that finds the file being written by another waits for it, trying again every
// millisecond for up to the time-out: a writer that writes in short parts (the batch prints'
// passes) lets it in between two of them, where SQLite's own wait, which sleeps up to 100 ms
// between two tries, could keep missing the moment until its time ran out. One wait at a time
// on a thread, whatever the handle.
int waitForFile(void*, int tries)
{
    thread_local std::chrono::steady_clock::time_point since;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
        since = now;
    if (now - since >= std::chrono::milliseconds(kBusyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// Settings of every handle: foreign keys (the cascades on TranNo), WAL, the wait for a busy
// file, double-quoted texts read as names only, and the Jet functions.
Status configure(sqlite3* db, bool memory)
{
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &waitForFile, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    RegisterJetFunctions(db);
    NoteTextEncoding(db);
    char* err = nullptr;
    const char* pragmas = memory ? "PRAGMA foreign_keys=ON;" : "PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    const int rc = sqlite3_exec(db, pragmas, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return Status::Fail(ErrorCode::File, msg, rc);
    }
    return Status();
}

// Opens a handle on an existing file and checks that it is a database.
Status openHandle(const QString& path, int flags, sqlite3** out)
{
    *out = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return Status::Fail(ErrorCode::File, fileError(path, msg), rc);
    }
    // Reading the schema fails for a file that is not an SQLite database.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return Status::Fail(ErrorCode::File, fileError(path, msg), rc);
    }
    *out = db;
    return Status();
}

Status runScript(sqlite3* db, const QString& script)
{
    if (script.trimmed().isEmpty())
        return Status();
    char* err = nullptr;
    const QByteArray u = script.toUtf8();
    const int rc = sqlite3_exec(db, u.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return Status::Fail(ErrorCode::Sqlite, msg, rc);
    }
    return Status();
}

// Creates the file from the scripts: built under a temporary name with owner-only
// permissions and renamed into place only when complete.
Status createFile(const QString& path, const QString& schemaSql, const QString& rowsSql)
{
    if (schemaSql.trimmed().isEmpty())
        return Status::Fail(ErrorCode::File, fileError(path, QStringLiteral("the file does not exist and there is no schema to create it from")));
    const QFileInfo fi(path);
    const QString dir = fi.absolutePath();
    if (!QFileInfo::exists(dir)) {
        // Each missing folder is made owner-only.
        QStringList missing;
        for (QString d = QDir::cleanPath(dir); !QFileInfo::exists(d); d = QFileInfo(d).absolutePath()) {
            missing.prepend(d);
            if (QFileInfo(d).absolutePath() == d)
                break;
        }
        for (const QString& d : missing) {
            if (::mkdir(QFile::encodeName(d).constData(), 0700) != 0 && errno != EEXIST)
                return Status::Fail(ErrorCode::File, fileError(path, QStringLiteral("the folder \"%1\" cannot be made: %2")
                                                                         .arg(d, QString::fromLocal8Bit(std::strerror(errno)))));
        }
    }
    const QString temp = path + QStringLiteral(".new");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    const int fd = ::open(QFile::encodeName(temp).constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return Status::Fail(ErrorCode::File, fileError(path, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    ::chmod(QFile::encodeName(temp).constData(), 0600);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Status s;
    if (rc != SQLITE_OK) {
        s = Status::Fail(ErrorCode::File, fileError(path, QString::fromUtf8(sqlite3_errstr(rc))), rc);
    } else {
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
        RegisterJetFunctions(db);
        s = runScript(db, QStringLiteral("BEGIN;"));
        if (s)
            s = runScript(db, schemaSql);
        if (s)
            s = runScript(db, rowsSql);
        if (s)
            s = runScript(db, QStringLiteral("COMMIT;"));
        if (!s)
            s = Status::Fail(ErrorCode::File, fileError(path, QStringLiteral("creating it failed: ") + s.message()), s.sqliteCode());
    }
    sqlite3_close_v2(db);
    if (!s) {
        QFile::remove(temp);
        return s;
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return Status::Fail(ErrorCode::File, fileError(path, why));
    }
    return Status();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Statement

Statement::~Statement()
{
    if (stmt_ && owner_)
        owner_->release(stmt_, entry_);
}

Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        if (stmt_ && owner_)
            owner_->release(stmt_, entry_);
        owner_ = o.owner_;
        stmt_ = o.stmt_;
        entry_ = o.entry_;
        o.stmt_ = nullptr;
    }
    return *this;
}

Affinity AffinityOf(const QString& declaredType)
{
    // SQLite's rules, in SQLite's order.
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return Affinity::Integer;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Affinity::Text;
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty())
        return Affinity::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Affinity::Real;
    return Affinity::Numeric;
}

InsertPlan::~InsertPlan()
{
    if (!stmt)
        return;
    if (stmt->inUse) {
        stmt->orphan = true;  // the Statement that has it finalizes it
        stmt.release();
    } else {
        sqlite3_finalize(stmt->stmt);
    }
}

// ---------------------------------------------------------------------------------------
// DatabaseImpl

DatabaseImpl::~DatabaseImpl()
{
    if (depth > 0)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [text, entry] : stmts_) {
        if (entry->inUse) {
            entry->orphan = true;
            entry.release();
        } else {
            sqlite3_finalize(entry->stmt);
        }
    }
    stmts_.clear();
    for (std::unique_ptr<CachedStatement>* control : {&beginStmt_, &commitStmt_})
        if (*control)
            sqlite3_finalize((*control)->stmt);
    tables_.clear();
    // Statements still held elsewhere (a recordset's insert plans) keep the handle open
    // until they are finalized.
    sqlite3_close_v2(db);
}

Status DatabaseImpl::sqliteError(int rc, const QString& context) const
{
    QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    if (msg.isEmpty() || rc == SQLITE_MISUSE)
        msg = QString::fromUtf8(sqlite3_errstr(rc));
    if (!context.isEmpty())
        msg = context + QStringLiteral(": ") + msg;
    return Status::Fail(ErrorCode::Sqlite, msg, rc);
}

Status DatabaseImpl::translate(const QString& jetText, const JetTranslation** out)
{
    auto it = translations_.constFind(jetText);
    if (it != translations_.constEnd()) {
        *out = it->get();
        return Status();
    }
    auto t = std::make_shared<JetTranslation>();
    Status s = TranslateJet(jetText, [this](const QString& table) { return tableColumnNames(table); }, t.get());
    if (!s)
        return s;
    if (translations_.size() > 4096)
        translations_.clear();
    *out = t.get();
    translations_.insert(jetText, std::move(t));
    return Status();
}

Status DatabaseImpl::translateKeyed(const QString& jetText, const QString& keyField, bool seekByKey,
                                    KeyedTranslation* out)
{
    const QString key = keyField + (seekByKey ? QStringLiteral("\n1\n") : QStringLiteral("\n0\n")) + jetText;
    auto it = keyedTranslations_.constFind(key);
    if (it != keyedTranslations_.constEnd()) {
        *out = *it;
        return Status();
    }
    auto t = std::make_shared<JetTranslation>();
    KeyedTranslation kept;
    Status s = TranslateJetKeyFiltered(jetText, [this](const QString& table) { return tableColumnNames(table); },
                                       keyField, t.get(), &kept.filtered, seekByKey);
    if (!s)
        return s;
    if (keyedTranslations_.size() > 4096)
        keyedTranslations_.clear();
    kept.translation = std::move(t);
    keyedTranslations_.insert(key, kept);
    *out = std::move(kept);
    return Status();
}

Status DatabaseImpl::prepareNew(const QString& sqliteText, sqlite3_stmt** out)
{
    *out = nullptr;
    const QByteArray u = sqliteText.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, u.constData(), static_cast<int>(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return sqliteError(rc);
    }
    if (!stmt)
        return Status::Fail(ErrorCode::Syntax, QStringLiteral("The SQL text holds no statement."));
    *out = stmt;
    return Status();
}

Status DatabaseImpl::prepare(const QString& sqliteText, Statement* out)
{
    auto it = stmts_.find(sqliteText);
    if (it != stmts_.end() && !it->second->inUse) {
        CachedStatement* e = it->second.get();
        e->inUse = true;
        lru_.splice(lru_.begin(), lru_, e->lru);
        *out = Statement(this, e->stmt, e);
        return Status();
    }
    sqlite3_stmt* stmt = nullptr;
    Status s = prepareNew(sqliteText, &stmt);
    if (!s)
        return s;
    if (it != stmts_.end()) {
        // The cached one is busy (a statement run while another of the same text is open).
        *out = Statement(this, stmt, nullptr);
        return Status();
    }
    if (static_cast<int>(stmts_.size()) >= kStatementCacheSize) {
        // Drop the least recently used statement that is not in use.
        for (auto l = lru_.rbegin(); l != lru_.rend(); ++l) {
            auto victim = stmts_.find(*l);
            if (victim != stmts_.end() && !victim->second->inUse) {
                sqlite3_finalize(victim->second->stmt);
                stmts_.erase(victim);
                lru_.erase(std::next(l).base());
                break;
            }
        }
    }
    lru_.push_front(sqliteText);
    auto e = std::make_unique<CachedStatement>();
    e->stmt = stmt;
    e->inUse = true;
    e->lru = lru_.begin();
    CachedStatement* entry = e.get();
    stmts_.emplace(sqliteText, std::move(e));
    *out = Statement(this, stmt, entry);
    return Status();
}

Status DatabaseImpl::prepare(std::unique_ptr<CachedStatement>& slot, const QString& sqliteText, Statement* out)
{
    if (slot && !slot->inUse) {
        slot->inUse = true;
        *out = Statement(this, slot->stmt, slot.get());
        return Status();
    }
    sqlite3_stmt* stmt = nullptr;
    Status s = prepareNew(sqliteText, &stmt);
    if (!s)
        return s;
    if (slot) {
        *out = Statement(this, stmt, nullptr);  // busy: a one-off statement
        return Status();
    }
    slot = std::make_unique<CachedStatement>();
    slot->stmt = stmt;
    slot->inUse = true;
    *out = Statement(this, stmt, slot.get());
    return Status();
}

void DatabaseImpl::release(sqlite3_stmt* stmt, CachedStatement* entry)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!entry) {
        sqlite3_finalize(stmt);
        return;
    }
    if (entry->orphan) {
        sqlite3_finalize(stmt);
        delete entry;
        return;
    }
    entry->inUse = false;
}

namespace {

// The UTF-8 of a text, as QString::toUtf8 gives it, into a buffer reused from value to value
// (binding a text makes no allocation of its own).
} // namespace

void AppendUtf8(std::string& out, const QString& s)
{
    const size_t start = out.size();
    // constData, not utf16: that one copies a literal's text to end it with a 0.
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // Surrogates (pairs and strays) as Qt encodes them.
            const QByteArray u = s.toUtf8();
            out.resize(start);
            out.append(u.constData(), static_cast<size_t>(u.size()));
            return;
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
}

namespace {

void digits(char* p, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        p[i] = static_cast<char>('0' + value % 10);
}

// "yyyy-MM-dd" as text::IsoDate writes it, for the years of four digits.
bool isoDateInto(char* p, const QDate& d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1 || y > 9999)
        return false;
    digits(p, y, 4);
    p[4] = '-';
    digits(p + 5, m, 2);
    p[7] = '-';
    digits(p + 8, day, 2);
    return true;
}

} // namespace

void DatabaseImpl::bindValue(sqlite3_stmt* stmt, int i, const Value& v, bool roundMoney)
{
    thread_local std::string buffer;
    switch (v.type()) {
    case Type::Null: sqlite3_bind_null(stmt, i); break;
    case Type::Bool: sqlite3_bind_int64(stmt, i, v.asBool() ? 1 : 0); break;
    case Type::Int: sqlite3_bind_int64(stmt, i, v.asInt()); break;
    case Type::Double: sqlite3_bind_double(stmt, i, roundMoney ? money::Round(v.asDouble()) : v.asDouble()); break;
    case Type::Text:
        buffer.clear();
        AppendUtf8(buffer, v.asText());
        sqlite3_bind_text(stmt, i, buffer.data(), static_cast<int>(buffer.size()), SQLITE_TRANSIENT);
        break;
    case Type::Date: {
        char iso[10];
        if (isoDateInto(iso, v.asDate())) {
            sqlite3_bind_text(stmt, i, iso, 10, SQLITE_TRANSIENT);
            break;
        }
        [[fallthrough]];
    }
    case Type::DateTime: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(stmt, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

Status DatabaseImpl::bind(sqlite3_stmt* stmt, const Params& params, bool roundMoney)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    if (n != static_cast<int>(params.size()))
        return Status::Fail(ErrorCode::Parameters,
                            QStringLiteral("The statement has %1 '?' but %2 values were given.").arg(n).arg(params.size()));
    for (int i = 0; i < n; ++i)
        bindValue(stmt, i + 1, params[static_cast<size_t>(i)], roundMoney);
    return Status();
}

Status DatabaseImpl::prepareBound(const Sql& sql, const JetTranslation** translation, Statement* st)
{
    Status s = translate(sql.text(), translation);
    const JetTranslation* t = *translation;
    if (s && t->parameterCount != static_cast<int>(sql.params().size()))
        s = Status::Fail(ErrorCode::Parameters, QStringLiteral("The text has %1 '?' but %2 values were given.")
                                                    .arg(t->parameterCount)
                                                    .arg(sql.params().size()));
    if (s)
        s = prepare(t->sql, st);
    if (s)
        s = bind(st->get(), sql.params(), t->kind == JetTranslation::Update);
    return s;
}

Status DatabaseImpl::execute(const Sql& sql, int* changes)
{
    if (changes)
        *changes = 0;
    const JetTranslation* t = nullptr;
    Statement st;
    Status s = prepareBound(sql, &t, &st);
    if (s) {
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            s = sqliteError(rc);
        else if (changes && t->kind != JetTranslation::Select)
            *changes = sqlite3_changes(db);
    }
    if (!s)
        noteFailure(s);
    return s;
}

Status DatabaseImpl::exists(const Sql& sql, bool* found)
{
    *found = false;
    const JetTranslation* t = nullptr;
    Statement st;
    Status s = prepareBound(sql, &t, &st);
    if (s && t->kind != JetTranslation::Select)
        s = Status::Fail(ErrorCode::Argument, QStringLiteral("Only a select says whether it gives rows."));
    if (s) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW)
            *found = true;
        else if (rc != SQLITE_DONE)
            s = sqliteError(rc);
    }
    if (!s)
        noteFailure(s);
    return s;
}

Status DatabaseImpl::executeScript(const QString& script)
{
    Status s = runScript(db, script);
    clearCaches();
    if (!s)
        noteFailure(s);
    return s;
}

void DatabaseImpl::clearCaches()
{
    for (auto& [text, entry] : stmts_)
        entry->fields.reset();
    translations_.clear();
    keyedTranslations_.clear();
    columns_.clear();
    columnNames_.clear();
    tables_.clear();
}

QList<Database::ColumnInfo> DatabaseImpl::tableColumns(const QString& table)
{
    const QString key = table.toLower();
    auto it = columns_.constFind(key);
    if (it != columns_.constEnd())
        return *it;
    QList<Database::ColumnInfo> cols;
    QString createSql;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name = ?1 COLLATE NOCASE", -1, &st,
                               nullptr) == SQLITE_OK) {
            const QByteArray u = table.toUtf8();
            sqlite3_bind_text(st, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                createSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    if (createSql.isEmpty()) {
        columns_.insert(key, cols);
        return cols;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray q = QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"')).toUtf8();
    if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            Database::ColumnInfo c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            c.declaredType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            c.notNull = sqlite3_column_int(st, 3) != 0;
            c.hasDefault = sqlite3_column_type(st, 4) != SQLITE_NULL;
            c.primaryKey = sqlite3_column_int(st, 5) != 0;
            const QString t = c.declaredType.toUpper();
            if (t.contains(QLatin1String("INT")))
                c.type = Type::Int;
            else if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
                c.type = Type::Text;
            else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
                     t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")) ||
                     t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY")))
                c.type = Type::Double;
            else if (t.contains(QLatin1String("DATETIME")) || t.contains(QLatin1String("TIMESTAMP")))
                c.type = Type::DateTime;
            else if (t.contains(QLatin1String("DATE")))
                c.type = Type::Date;
            else if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("YESNO")))
                c.type = Type::Bool;
            else
                c.type = Type::Null;
            if (c.type == Type::Text) {
                // A text column that only takes ISO dates (CHECK ... GLOB '[0-9][0-9][0-9][0-9]-...')
                // holds dates.
                const QString n = QRegularExpression::escape(c.name);
                const QRegularExpression re(
                    QStringLiteral("[\"\\[]?%1[\"\\]]?\\s+TEXT\\s+CHECK\\s*\\(\\s*[\"\\[]?%1[\"\\]]?\\s+IS\\s+NULL\\s+OR\\s+[\"\\[]?%1[\"\\]]?\\s+GLOB\\s+'([^']*)'")
                        .arg(n),
                    QRegularExpression::CaseInsensitiveOption);
                const auto m = re.match(createSql);
                if (m.hasMatch() && m.captured(1).startsWith(QLatin1String("[0-9][0-9][0-9][0-9]-")))
                    c.type = m.captured(1).contains(QLatin1Char(':')) ? Type::DateTime : Type::Date;
            }
            cols.push_back(c);
        }
    }
    sqlite3_finalize(st);
    columns_.insert(key, cols);
    return cols;
}

QStringList DatabaseImpl::tableColumnNames(const QString& table)
{
    const QString key = table.toLower();
    auto it = columnNames_.constFind(key);
    if (it != columnNames_.constEnd())
        return *it;
    QStringList names;
    for (const auto& c : tableColumns(table))
        names << c.name;
    columnNames_.insert(key, names);
    return names;
}

std::shared_ptr<const TableInfo> DatabaseImpl::tableInfo(const QString& table)
{
    auto it = tables_.find(table);
    if (it == tables_.end()) {
        TablePlans p;
        const QList<Database::ColumnInfo> cols = tableColumns(table);
        if (!cols.isEmpty()) {
            auto info = std::make_shared<TableInfo>();
            info->columns = cols;
            int keys = 0;
            for (int i = 0; i < cols.size(); ++i) {
                info->byLowerName.insert(cols[i].name.toLower(), i);
                keys += cols[i].primaryKey ? 1 : 0;
            }
            QString createSql;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type='table' AND name = ?1 COLLATE NOCASE", -1, &st,
                                   nullptr) == SQLITE_OK) {
                const QByteArray u = table.toUtf8();
                sqlite3_bind_text(st, 1, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    info->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                    createSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                }
            }
            sqlite3_finalize(st);
            if (info->name.isEmpty())
                info->name = table;
            static const QRegularExpression withoutRowid(QStringLiteral("\\bWITHOUT\\s+ROWID\\b"), QRegularExpression::CaseInsensitiveOption);
            static const QRegularExpression keyDesc(QStringLiteral("\\bPRIMARY\\s+KEY\\s+DESC\\b"), QRegularExpression::CaseInsensitiveOption);
            info->withoutRowid = withoutRowid.match(createSql).hasMatch();
            // The one INTEGER PRIMARY KEY column is the rowid (not "PRIMARY KEY DESC", SQLite's quirk).
            if (keys == 1 && !info->withoutRowid && !keyDesc.match(createSql).hasMatch())
                for (int i = 0; i < cols.size(); ++i)
                    if (cols[i].primaryKey && cols[i].declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        info->rowidColumn = i;
            p.info = std::move(info);
        }
        it = tables_.insert(table, std::move(p));
    }
    return it->info;
}

Status DatabaseImpl::insertPlan(const QString& table, const QStringList& columns, const QStringList& returning,
                                std::shared_ptr<InsertPlan>* out)
{
    const std::shared_ptr<const TableInfo> info = tableInfo(table);
    if (!info)
        return Status::Fail(ErrorCode::NotUpdatable, QStringLiteral("There is no table %1 to insert into.").arg(table));
    TablePlans& plans = tables_[table];
    for (const auto& p : plans.inserts)
        if (p->columns == columns && p->returning == returning) {
            *out = p;
            return Status();
        }
    const auto quote = [](const QString& name) {
        return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    };
    auto plan = std::make_shared<InsertPlan>();
    plan->columns = columns;
    plan->returning = returning;
    QString names, marks, ret;
    for (const QString& c : columns) {
        const int i = info->column(c);
        if (i < 0)
            return Status::Fail(ErrorCode::NoSuchField, QStringLiteral("The table %1 has no column %2.").arg(info->name, c));
        plan->index.push_back(i);
        plan->types.push_back(info->columns[i].type);
        if (!names.isEmpty()) {
            names += QLatin1String(", ");
            marks += QLatin1String(", ");
        }
        names += quote(info->columns[i].name);
        marks += QLatin1Char('?');
    }
    for (const QString& c : returning) {
        const int i = info->column(c);
        if (!ret.isEmpty())
            ret += QLatin1String(", ");
        ret += quote(i >= 0 ? info->columns[i].name : c);
    }
    plan->sql = columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quote(info->name))
                                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quote(info->name), names, marks);
    if (!ret.isEmpty())
        plan->sql += QStringLiteral(" RETURNING ") + ret;
    if (plans.inserts.size() >= 64)
        plans.inserts.erase(plans.inserts.begin());
    plans.inserts.push_back(plan);
    *out = std::move(plan);
    return Status();
}

Status DatabaseImpl::insert(const QString& table, const QStringList& columns, const Params& values, long long* newKey)
{
    Status s = [&]() -> Status {
        if (columns.size() != static_cast<qsizetype>(values.size()))
            return Status::Fail(ErrorCode::Argument,
                                QStringLiteral("The insert into %1 was given %2 columns and %3 values.").arg(table).arg(columns.size()).arg(values.size()));
        std::shared_ptr<InsertPlan> plan;
        Status r = insertPlan(table, columns, {}, &plan);
        if (!r)
            return r;
        Statement st;
        r = prepare(plan->stmt, plan->sql, &st);
        if (!r)
            return r;
        // Values converted by their columns; texts and dates laid out in one buffer first and
        // bound from it without copies (the buffer stays as it is until the step is done).
        InsertScratch local;
        InsertScratch& scratch = insertBusy_ ? local : insertScratch_;
        const bool outer = !insertBusy_;
        insertBusy_ = true;
        struct Unbusy {
            bool& busy;
            bool outer;
            ~Unbusy() { if (outer) busy = false; }
        } unbusy{insertBusy_, outer};
        const size_t n = values.size();
        scratch.bytes.clear();
        scratch.spans.resize(n);
        scratch.converted.resize(n);
        scratch.use.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const Value* v = &values[i];
            const Type t = plan->types[i];
            if (v->type() != t && !v->isNull() && t != Type::Null) {
                auto converted = v->convertedTo(t);
                if (!converted) {
                    const char* kind = t == Type::Date || t == Type::DateTime ? "date" : (t == Type::Text ? "text" : "number");
                    return Status::Fail(ErrorCode::TypeMismatch, QStringLiteral("The value \"%1\" cannot be stored in the %2 column %3 of %4.")
                                                                     .arg(v->toString(), QLatin1String(kind), columns[static_cast<qsizetype>(i)], table));
                }
                scratch.converted[i] = std::move(*converted);
                v = &scratch.converted[i];
            }
            scratch.use[i] = v;
            const size_t start = scratch.bytes.size();
            if (v->type() == Type::Text) {
                AppendUtf8(scratch.bytes, v->asText());
            } else if (v->type() == Type::Date || v->type() == Type::DateTime) {
                char iso[10];
                if (v->type() == Type::Date && isoDateInto(iso, v->asDate()))
                    scratch.bytes.append(iso, 10);
                else
                    scratch.bytes.append(v->toString().toUtf8().constData());
            }
            scratch.spans[i] = {start, scratch.bytes.size() - start};
        }
        const char* bytes = scratch.bytes.data();
        for (size_t i = 0; i < n; ++i) {
            const Value& v = *scratch.use[i];
            const int k = static_cast<int>(i) + 1;
            switch (v.type()) {
            case Type::Text:
            case Type::Date:
            case Type::DateTime:
                sqlite3_bind_text(st.get(), k, bytes + scratch.spans[i].first, static_cast<int>(scratch.spans[i].second), SQLITE_STATIC);
                break;
            default: bindValue(st.get(), k, v, true); break;
            }
        }
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            return sqliteError(rc);
        if (newKey)
            *newKey = sqlite3_last_insert_rowid(db);
        return Status();
    }();
    if (!s)
        noteFailure(s);
    return s;
}

int DatabaseImpl::stepControl(std::unique_ptr<CachedStatement>& slot, const char* sql)
{
    Statement st;
    if (!prepare(slot, QString::fromLatin1(sql), &st))
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const int rc = sqlite3_step(st.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Status DatabaseImpl::begin()
{
    if (reading)
        return Status::Fail(ErrorCode::Transaction, QStringLiteral("The action cannot start while a read of the file is open."));
    if (depth == 0) {
        const int rc = stepControl(beginStmt_, "BEGIN IMMEDIATE");
        if (rc != SQLITE_OK)
            return Status::Fail(ErrorCode::Transaction, QStringLiteral("The action cannot start: ") + QString::fromUtf8(sqlite3_errmsg(db)), rc);
        failed = false;
        firstFailure = Status();
    }
    ++depth;
    return Status();
}

Status DatabaseImpl::commit()
{
    if (depth <= 0)
        return Status::Fail(ErrorCode::Transaction, QStringLiteral("No action is open."));
    if (--depth > 0)
        return failed ? firstFailure : Status();
    if (failed) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        Status f = firstFailure;
        failed = false;
        firstFailure = Status();
        return Status::Fail(f.code() == ErrorCode::None ? ErrorCode::Transaction : f.code(),
                            QStringLiteral("Nothing was saved: ") + f.message(), f.sqliteCode());
    }
    const int rc = stepControl(commitStmt_, "COMMIT");
    if (rc != SQLITE_OK) {
        Status s = Status::Fail(ErrorCode::Transaction, QStringLiteral("Nothing was saved: ") + QString::fromUtf8(sqlite3_errmsg(db)), rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return s;
    }
    return Status();
}

void DatabaseImpl::rollback()
{
    if (depth <= 0)
        return;
    if (--depth > 0) {
        noteFailure(Status::Fail(ErrorCode::Transaction, QStringLiteral("a step of the action was rolled back")));
        return;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    failed = false;
    firstFailure = Status();
}

Status DatabaseImpl::beginRead()
{
    if (depth == 0) {
        const int rc = sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return sqliteError(rc, QStringLiteral("The read cannot start"));
        reading = true;
        failed = false;
        firstFailure = Status();
    }
    ++depth;
    return Status();
}

void DatabaseImpl::endRead()
{
    if (depth <= 0 || --depth > 0 || !reading)
        return;
    // A read writes nothing: ending it lets go of its snapshot.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    reading = false;
    failed = false;
    firstFailure = Status();
}

void DatabaseImpl::noteFailure(const Status& s)
{
    if (depth > 0 && !failed && !s.ok()) {
        failed = true;
        firstFailure = s;
    }
}

// ---------------------------------------------------------------------------------------
// Database

Database::Database(std::unique_ptr<DatabaseImpl> impl) : impl_(std::move(impl)) {}
Database::~Database()
{
    const std::lock_guard<std::mutex> lock(openFilesMutex());
    openFiles().erase(this);
}

QString Database::DefaultPath(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
}

QString Database::EmbeddedSchema() { return readResource(QStringLiteral(":/db/schema.sql")); }
QString Database::EmbeddedRows() { return readResource(QStringLiteral(":/db/rows.sql")); }

std::shared_ptr<Database> Database::Open(const QString& path, const QString& schemaSql, const QString& rowsSql, Status* status)
{
    if (!QFileInfo::exists(path)) {
        Status s;
        if (QFileInfo(QFileInfo(path).absolutePath()).isDir())
            s = CheckFolderTakesFiles(path);
        if (s)
            s = createFile(path, schemaSql, rowsSql);
        if (!s) {
            failOut(status, s);
            return nullptr;
        }
    }
    return openFile(path, true, status);
}

std::shared_ptr<Database> Database::Open(const QString& path, Status* status)
{
    return Open(path, EmbeddedSchema(), EmbeddedRows(), status);
}

std::shared_ptr<Database> Database::OpenExisting(const QString& path, Status* status) { return openFile(path, false, status); }

std::shared_ptr<Database> Database::openFile(const QString& path, bool requireTables, Status* status)
{
    if (!QFileInfo(path).isFile()) {
        failOut(status, Status::Fail(ErrorCode::File, fileError(path, QStringLiteral("there is no such file"))));
        return nullptr;
    }
    // A file or folder that cannot be written is refused before SQLite makes any file beside it.
    if (!openInProcess(path)) {
        if (Status w = PrepareFileForWriting(path); !w) {
            failOut(status, w);
            return nullptr;
        }
    }
    sqlite3* h = nullptr;
    // One thread uses the handle: no mutex around every call.
    Status s = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &h);
    if (s && requireTables) {
        // An empty file (one that SQLite reads as a database without tables) is not the
        // program's database; it is reported, not filled.
        sqlite3_stmt* st = nullptr;
        int tables = 0;
        if (sqlite3_prepare_v2(h, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tables = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        if (tables == 0)
            s = Status::Fail(ErrorCode::File, fileError(path, QStringLiteral("the file holds no tables")));
    }
    if (s)
        s = configure(h, false);
    if (s)
        s = CheckHandleWrites(h, path);
    if (!s) {
        sqlite3_close_v2(h);
        failOut(status, Status::Fail(ErrorCode::File, s.message().startsWith(QLatin1String("The database file")) ? s.message() : fileError(path, s.message()), s.sqliteCode()));
        return nullptr;
    }
    auto impl = std::make_unique<DatabaseImpl>();
    impl->db = h;
    impl->path = QFileInfo(path).absoluteFilePath();
    if (status)
        *status = Status();
    std::shared_ptr<Database> database(new Database(std::move(impl)));
    OpenFileKey key;
    if (openFileKey(path, &key)) {
        const std::lock_guard<std::mutex> lock(openFilesMutex());
        openFiles()[database.get()] = key;
    }
    return database;
}

std::shared_ptr<Database> Database::OpenMemory(const QString& schemaSql, const QString& rowsSql, Status* status)
{
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Status s = rc == SQLITE_OK ? configure(h, true) : Status::Fail(ErrorCode::File, QString::fromUtf8(sqlite3_errstr(rc)), rc);
    if (s)
        s = runScript(h, schemaSql);
    if (s)
        s = runScript(h, rowsSql);
    if (!s) {
        sqlite3_close_v2(h);
        failOut(status, s);
        return nullptr;
    }
    auto impl = std::make_unique<DatabaseImpl>();
    impl->db = h;
    impl->path = QStringLiteral(":memory:");
    if (status)
        *status = Status();
    return std::shared_ptr<Database>(new Database(std::move(impl)));
}

std::shared_ptr<Database> Database::OpenProcessDatabase(Status* status, const QString& workingFolder)
{
    auto db = Open(DefaultPath(workingFolder), status);
    if (db)
        SetCurrent(db);
    return db;
}

std::shared_ptr<Database> Database::Current() { return threadCurrent ? threadCurrent : currentSlot(); }
void Database::SetCurrent(std::shared_ptr<Database> database) { currentSlot() = std::move(database); }
void Database::SetThreadCurrent(std::shared_ptr<Database> database) { threadCurrent = std::move(database); }

const QString& Database::path() const { return impl_->path; }
sqlite3* Database::handle() const { return impl_->db; }

Status Database::TryExecute(const Sql& sql, int* changes) { return impl_->execute(sql, changes); }

Status Database::TryExists(const Sql& sql, bool* found) { return impl_->exists(sql, found); }

int Database::Execute(const Sql& sql)
{
    int changes = 0;
    impl_->execute(sql, &changes).orThrow();
    return changes;
}

Status Database::TryExecuteScript(const QString& sqliteSql) { return impl_->executeScript(sqliteSql); }

Status Database::TryExecuteNative(const QString& sqliteSql, const Params& values, int* changes)
{
    if (changes)
        *changes = 0;
    Statement st;
    Status s = impl_->prepare(sqliteSql, &st);
    if (s)
        s = impl_->bind(st.get(), values, false);
    if (s) {
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            s = impl_->sqliteError(rc);
        else if (changes)
            *changes = sqlite3_changes(impl_->db);
    }
    if (!s)
        impl_->noteFailure(s);
    return s;
}

Status Database::TryInsert(const QString& table, const QStringList& columns, const Params& values, long long* newKey)
{
    return impl_->insert(table, columns, values, newKey);
}

Status Database::TryTranslate(const QString& jetText, QString* sqliteText)
{
    const JetTranslation* t = nullptr;
    Status s = impl_->translate(jetText, &t);
    if (s && sqliteText)
        *sqliteText = t->sql;
    return s;
}

QList<Database::ColumnInfo> Database::TableColumns(const QString& table) { return impl_->tableColumns(table); }

bool Database::InTransaction() const { return impl_->depth > 0; }
long long Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(impl_->db); }

namespace {

// The one number a pragma gives; -1 when it cannot be read.
std::int64_t pragmaNumber(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* st = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

} // namespace

Database::Mark Database::mark() const
{
    Mark m;
    if (impl_->depth > 0 || !sqlite3_get_autocommit(impl_->db))
        return m;
    m.written = sqlite3_total_changes64(impl_->db);
    m.committed = pragmaNumber(impl_->db, "PRAGMA main.data_version");
    m.schema = pragmaNumber(impl_->db, "PRAGMA main.schema_version");
    return m;
}

// ---------------------------------------------------------------------------------------
// Transaction

Transaction::Transaction() : db_(Database::Current())
{
    if (!db_)
        throw Error(Status::Fail(ErrorCode::NotOpen, QStringLiteral("No database is open.")));
    begin();
    beginStatus_.orThrow();
}

Transaction::Transaction(const std::shared_ptr<Database>& database) : db_(database)
{
    if (!db_)
        throw Error(Status::Fail(ErrorCode::NotOpen, QStringLiteral("No database is open.")));
    begin();
    beginStatus_.orThrow();
}

Transaction::Transaction(NoThrow, const std::shared_ptr<Database>& database) : db_(database)
{
    if (!db_) {
        beginStatus_ = Status::Fail(ErrorCode::NotOpen, QStringLiteral("No database is open."));
        return;
    }
    begin();
}

void Transaction::begin()
{
    beginStatus_ = db_->impl().begin();
    begun_ = beginStatus_.ok();
}

Transaction::~Transaction()
{
    if (Active())
        Rollback();
}

Status Transaction::TryCommit()
{
    if (!begun_)
        return beginStatus_.ok() ? Status::Fail(ErrorCode::Transaction, QStringLiteral("The action was not started.")) : beginStatus_;
    if (finished_)
        return Status::Fail(ErrorCode::Transaction, QStringLiteral("The action has already ended."));
    finished_ = true;
    return db_->impl().commit();
}

void Transaction::Rollback()
{
    if (!Active())
        return;
    finished_ = true;
    db_->impl().rollback();
}

// ---------------------------------------------------------------------------------------
// ReadTogether

ReadTogether::ReadTogether(const std::shared_ptr<Database>& database) : db_(database)
{
    if (!db_) {
        status_ = Status::Fail(ErrorCode::NotOpen, QStringLiteral("No database is open."));
        return;
    }
    status_ = db_->impl().beginRead();
}

ReadTogether::~ReadTogether()
{
    if (db_ && status_.ok())
        db_->impl().endRead();
}

QString ConnectionString() { return QStringLiteral("Provider=SQLite;Data Source=Uninstall/Uninstall.MDB"); }
QString ShapeConnectionString()
{
    return QStringLiteral("Provider=MSDataShape;Data Provider=SQLite;Data Source=Uninstall/Uninstall.MDB");
}

} // namespace db
