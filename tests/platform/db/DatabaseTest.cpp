// The database file: where it lies, how a missing one is made, what a bad one gives.

#include "Fixture.h"

#include "support/QueryPlans.h"

#include "platform/db/DatabaseImpl.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

int modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 0777);
}

TEST(DatabaseFile, AMissingFileIsMadeOwnerOnlyFromTheSchema)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    db::Status s;
    auto database = db::Database::OpenProcessDatabase(&s, work.path());
    ASSERT_TRUE(database) << s.message().toStdString();
    const QString path = work.path() + QStringLiteral("/Uninstall/Uninstall.MDB");
    EXPECT_EQ(database->path(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(db::Database::Current(), database);
    EXPECT_EQ(modeOf(work.path() + QStringLiteral("/Uninstall")), 0700);
    EXPECT_EQ(modeOf(path), 0600);
    // Built from the embedded db/schema.sql: its tables are there.
    EXPECT_FALSE(database->TableColumns(QStringLiteral("Transactions")).isEmpty());
    db::Recordset rs;
    rs.Open("SELECT 1 AS One FROM Transactions WHERE TranNo = 0", database);
    EXPECT_TRUE(rs.IsOpen());
    rs.Close();
    // WAL and foreign keys on every handle.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(database->handle(), "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_prepare_v2(database->handle(), "PRAGMA foreign_keys", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    db::Database::SetCurrent(nullptr);
}

TEST(DatabaseFile, AFileThatCannotBeOpenedIsNeverReplaced)
{
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("Uninstall"));
    const QString path = work.path() + QStringLiteral("/Uninstall/Uninstall.MDB");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Standard Jet DB, not an SQLite file at all................................................");
    }
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    db::Status s;
    auto database = db::Database::OpenProcessDatabase(&s, work.path());
    EXPECT_FALSE(database);
    EXPECT_EQ(s.code(), db::ErrorCode::File);
    EXPECT_TRUE(s.message().contains(path)) << s.message().toStdString();
    EXPECT_THROW(db::Database::OpenProcessDatabase(nullptr, work.path()), db::Error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(db::Database::Current());

    // An empty file is reported too, not filled.
    QFile::remove(path);
    { QFile e(path); ASSERT_TRUE(e.open(QIODevice::WriteOnly)); }
    EXPECT_FALSE(db::Database::OpenProcessDatabase(&s, work.path()));
    EXPECT_TRUE(s.message().contains(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // The tool's way: a missing file is an error, not a new file.
    EXPECT_FALSE(db::Database::OpenExisting(work.path() + QStringLiteral("/none.db"), &s));
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/none.db")));
}

TEST(DatabaseFile, TestsOpenFilesOfTheirOwnSchema)
{
    QTemporaryDir work;
    const QString path = work.path() + QStringLiteral("/a/b/test.db");
    db::Status s;
    auto database = db::Database::Open(path, QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows), &s);
    ASSERT_TRUE(database) << s.message().toStdString();
    db::Recordset rs;
    rs.Open("SELECT * FROM AccLevel3", database);
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.Close();
    database.reset();
    // Opened again: the rows are kept, not made again.
    database = db::Database::Open(path, QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows), &s);
    ASSERT_TRUE(database);
    EXPECT_EQ(database->Execute("DELETE * FROM AccLevel3 WHERE AccCode = 10001001"), 1);
    // A broken schema leaves no file behind.
    EXPECT_FALSE(db::Database::Open(work.path() + QStringLiteral("/bad.db"), QStringLiteral("CREATE TABLE x (;"), QString(), &s));
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/bad.db")));
}

// A program may keep its database in a static (or as the current one) until it ends: the file
// is let go of after the layer's own static objects, and that must neither touch what is gone
// nor fail the program's exit. The program runs alone (threadsafe style), its holder made
// before the layer opens its first file, so that the holder is destroyed after the layer's.
TEST(DatabaseFileDeathTest, AFileHeldUntilTheProgramEndsIsLetGoOfCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString path = work.path() + QStringLiteral("/kept.db");
    EXPECT_EXIT(
        {
            struct Holder {
                Holder() {}  // not constant-initialized: made here, before the layer's statics
                std::shared_ptr<db::Database> database;
            };
            static Holder kept;
            kept.database = db::Database::Open(path, QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows));
            db::Database::SetCurrent(kept.database);
            std::exit(kept.database ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// A file of texts in the encoding given, made by SQLite itself: a name with letters beyond
// ASCII, an empty text and a number.
void makeTextFile(const QString& path, const char* encoding)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
    const std::string sql = std::string("PRAGMA encoding = '") + encoding +
                            "'; CREATE TABLE T (K INTEGER PRIMARY KEY, A TEXT, N INTEGER); "
                            "INSERT INTO T VALUES (1, 'Zürich Bäckerei', 7), (2, '', 8), (3, 'Ödön', 9);";
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

// What the texts of the file read as: each cell as stored, sorted (the rows of a sort), joined
// to a number, and found by a pattern. 0 when every one is right, else the first one wrong.
int wrongTextOf(const QString& path)
{
    db::Status s;
    auto database = db::Database::OpenExisting(path, &s);
    if (!database)
        return 1;
    db::Recordset rs;
    if (!rs.TryOpen(db::Sql("SELECT A, A & '/' & N AS B FROM T ORDER BY A DESC"), database, db::adOpenStatic,
                    db::adLockReadOnly))
        return 2;
    const QStringList a{QStringLiteral("Ödön"), QStringLiteral("Zürich Bäckerei"), QString()};
    const QStringList b{QStringLiteral("Ödön/9"), QStringLiteral("Zürich Bäckerei/7"), QStringLiteral("/8")};
    if (rs.RecordCount() != 3)
        return 3;
    for (int r = 0; r < 3; ++r)
        if (rs.ValueAt(r, 0).toString() != a[r] || rs.ValueAt(r, 1).toString() != b[r])
            return 4 + r;
    if (rs.ValueAt(2, 0).isNull())  // the empty text stays a text
        return 7;
    db::Recordset found;
    if (!found.TryOpen(db::Sql("SELECT K FROM T WHERE A LIKE '%BÄCK%' OR A LIKE 'ödön'"), database, db::adOpenStatic,
                       db::adLockReadOnly) ||
        found.RecordCount() != 2)
        return 8;
    return 0;
}

// Texts read the same from a file in UTF-8, the program's own, whose cells are read as their
// stored bytes, and from one in UTF-16, whose handle turns that off. The UTF-16 file is read
// in a process of its own, so that the other tests still read the UTF-8 way.
TEST(DatabaseFileDeathTest, TextsReadAsWrittenInEitherEncoding)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString utf8 = work.path() + QStringLiteral("/utf8.db");
    const QString utf16 = work.path() + QStringLiteral("/utf16.db");
    makeTextFile(utf8, "UTF-8");
    makeTextFile(utf16, "UTF-16le");
    EXPECT_EQ(wrongTextOf(utf8), 0);
    EXPECT_TRUE(db::TextsAreUtf8());
    EXPECT_EXIT(
        {
            const int wrong = wrongTextOf(utf16);
            std::exit(wrong != 0 ? 10 + wrong : db::TextsAreUtf8() ? 9 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DatabaseFile, ConnectionsShareTheOneHandle)
{
    db::Status s;
    auto database = db::Database::OpenMemory(QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows), &s);
    db::Database::SetCurrent(database);
    db::Connection login, krovconn;
    login.Open(db::ConnectionString(), "", "", -1);
    krovconn.Open(db::ConnectionString());
    db::Recordset shape;
    EXPECT_EQ(login.database(), krovconn.database());
    // A row written through one connection is seen by the next query on another, and by a
    // recordset opened with the data-shape string.
    login.Execute("UPDATE AccLevel3 SET AccName = 'seen' WHERE AccCode = 10001001");
    shape.Open("SELECT AccName FROM AccLevel3 WHERE AccCode = 10001001", db::ShapeConnectionString());
    EXPECT_EQ(shape["AccName"].toString(), QStringLiteral("seen"));
    login.Close();
    EXPECT_EQ(login.State(), db::adStateClosed);
    db::Recordset rs;
    EXPECT_EQ(rs.TryOpen("SELECT * FROM AccLevel3", login).code(), db::ErrorCode::NotOpen);
    db::Database::SetCurrent(nullptr);
    EXPECT_FALSE(login.TryOpen(db::ConnectionString()));  // no database open
}

// A file of the test schema at `path`, made anew.
std::shared_ptr<db::Database> testFile(const QString& path)
{
    db::Status s;
    auto database = db::Database::Open(path, QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows), &s);
    EXPECT_TRUE(database) << s.message().toStdString();
    return database;
}

// A mark of the file moves with every row this handle writes, every change another handle
// commits and every change of the schema; reads leave it, and inside a transaction it equals none.
TEST(DatabaseFile, AMarkMovesWithEveryChangeOfTheFile)
{
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("test.db"));
    auto database = testFile(path);
    ASSERT_TRUE(database);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    const auto otherRuns = [other](const char* sql) { return [other, sql] { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK); }; };
    const struct {
        const char* what;
        std::function<void()> action;
        bool moves;
    } cases[] = {
        {"a read", [&] { (void)database->Execute("SELECT * FROM AccLevel3"); }, false},
        {"a read on another handle", otherRuns("SELECT * FROM AccLevel3"), false},
        {"an update of no row", [&] { (void)database->Execute("UPDATE AccLevel3 SET AccName = 'x' WHERE AccCode = 1"); }, false},
        {"a row written here", [&] { (void)database->Execute("UPDATE AccLevel3 SET AccName = 'x' WHERE AccCode = 10001001"); }, true},
        {"a row another handle commits", otherRuns("UPDATE AccLevel3 SET AccName = 'y' WHERE AccCode = 10001001"), true},
        {"a table made here", [&] { ASSERT_TRUE(database->TryExecuteScript(QStringLiteral("CREATE TABLE Made (x INTEGER)"))); }, true},
        {"a table another handle drops", otherRuns("DROP TABLE Made"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const db::Database::Mark before = database->mark();
        ASSERT_TRUE(before.valid());
        c.action();
        EXPECT_EQ(!(database->mark() == before), c.moves);
    }
    {
        db::Transaction t(database);
        EXPECT_FALSE(database->mark().valid());
        EXPECT_FALSE(database->mark() == database->mark());
    }
    EXPECT_TRUE(database->mark() == database->mark());
    sqlite3_close(other);
}

// A read together sees the file as it stood at its first select, whatever another handle
// commits meanwhile; nothing is written inside it, and inside a transaction it joins it.
TEST(DatabaseFile, AReadTogetherSeesTheFileAsItStoodAtItsFirstSelect)
{
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("test.db"));
    auto database = testFile(path);
    ASSERT_TRUE(database);
    db::Status s;
    auto other = db::Database::OpenExisting(path, &s);
    ASSERT_TRUE(other) << s.message().toStdString();
    const auto accounts = [&] {
        db::Recordset rs;
        rs.Open("SELECT Count(*) AS n FROM AccLevel3", database);
        return rs["n"].toInt();
    };
    const auto add = [](const std::shared_ptr<db::Database>& on, int code) {
        ASSERT_TRUE(on->TryExecuteNative(QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName) VALUES (?1, 'new')"), {code}));
    };
    const int before = accounts();
    {
        const db::ReadTogether read(database);
        ASSERT_TRUE(read.status());
        EXPECT_EQ(accounts(), before);
        add(other, 90000001);
        EXPECT_EQ(accounts(), before);
        db::Transaction write(db::Transaction::NoThrow{}, database);
        EXPECT_FALSE(write.Begun());
    }
    EXPECT_EQ(accounts(), before + 1);
    {
        db::Transaction write(database);
        add(database, 90000002);
        {
            const db::ReadTogether read(database);
            ASSERT_TRUE(read.status());
            EXPECT_EQ(accounts(), before + 2);
        }
        ASSERT_TRUE(write.TryCommit());
    }
    EXPECT_EQ(accounts(), before + 2);
}

TEST(DatabaseFile, TryExistsSaysWhetherASelectGivesARow)
{
    auto database = db::Database::OpenMemory(QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows));
    ASSERT_TRUE(database);
    bool found = false;
    ASSERT_TRUE(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccCode = ?", {10001001}), &found));
    EXPECT_TRUE(found);
    // The cached statement is reset between uses: a miss after a hit is a miss.
    ASSERT_TRUE(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccCode = ?", {1}), &found));
    EXPECT_FALSE(found);
    // A value that holds a quote is only a value.
    ASSERT_TRUE(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccName = ?", {QStringLiteral("x' OR '1'='1")}),
                                    &found));
    EXPECT_FALSE(found);
    EXPECT_EQ(database->TryExists(db::Sql("DELETE FROM AccLevel3"), &found).code(), db::ErrorCode::Argument);
    EXPECT_FALSE(found);
    EXPECT_EQ(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccCode = ?"), &found).code(),
              db::ErrorCode::Parameters);
}

TEST(DatabaseFile, TryExecuteNativeBindsItsValuesAndSpoilsTheActionItFails)
{
    auto database = db::Database::OpenMemory(QString::fromUtf8(dbtest::kSchema), QString::fromUtf8(dbtest::kRows));
    ASSERT_TRUE(database);
    const QString rename = QStringLiteral("UPDATE AccLevel3 SET AccName = ifnull(?2, 'none') WHERE AccCode = ?1");
    int changes = -1;
    // The same text twice (its prepared statement reset between uses); a quote is only a value.
    ASSERT_TRUE(database->TryExecuteNative(rename, {10001001, QStringLiteral("x' --")}, &changes));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(database->TryExecuteNative(rename, {1, QStringLiteral("y")}, &changes));
    EXPECT_EQ(changes, 0);
    bool found = false;
    ASSERT_TRUE(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccName = ?", {QStringLiteral("x' --")}), &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(database->TryExecuteNative(rename, {10001001}).code(), db::ErrorCode::Parameters);
    {
        db::Transaction t(database);
        ASSERT_TRUE(database->TryExecuteNative(rename, {10001001, db::Value()}));
        EXPECT_FALSE(database->TryExecuteNative(QStringLiteral("INSERT INTO NoSuchTable VALUES (?1)"), {1}));
        EXPECT_FALSE(t.TryCommit());
    }
    ASSERT_TRUE(database->TryExists(db::Sql("SELECT AccCode FROM AccLevel3 WHERE AccName = ?", {QStringLiteral("x' --")}), &found));
    EXPECT_TRUE(found);
}

// ---- TryInsert and the statement cache ---------------------------------------------------

struct InsertCase {
    const char* name;
    const char* column;
    db::Value value;
    const char* stored;  // the column's text in the file; nullptr when refused
    db::ErrorCode refusal = db::ErrorCode::None;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class TryInsertConverts : public dbtest::DbTest, public ::testing::WithParamInterface<InsertCase> {
protected:
    // "type:text" of a column as SQLite holds it ("real:5.0"), read past the layer.
    QString stored(const QString& column, long long tranNo)
    {
        const QByteArray sql = QStringLiteral("SELECT typeof(\"%1\") || ':' || coalesce(\"%1\", '') FROM Transactions WHERE TranNo = ?")
                                   .arg(column)
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        QString text;
        if (sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(st, 1, tranNo);
            if (sqlite3_step(st) == SQLITE_ROW)
                text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        return text;
    }
};

// TryInsert and a recordset's AddNew store the same value (or refuse it the same way).
TEST_P(TryInsertConverts, LikeAddNew)
{
    const InsertCase& c = GetParam();
    const QString column = QString::fromUtf8(c.column);
    long long key = 0;
    const db::Status s = db->TryInsert(QStringLiteral("Transactions"), {QStringLiteral("DocNo"), column}, {77, c.value}, &key);
    db::Recordset rs;
    rs.Open("SELECT * FROM Transactions WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockOptimistic);
    const db::Status viaAddNew = rs.TryAddNew({QStringLiteral("DocNo"), column}, {78, c.value});
    if (!c.stored) {
        EXPECT_EQ(s.code(), c.refusal);
        EXPECT_EQ(viaAddNew.code(), c.refusal);
        EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE DocNo = 77").toInt(), 0);
        return;
    }
    ASSERT_TRUE(s) << s.message().toStdString();
    ASSERT_TRUE(viaAddNew) << viaAddNew.message().toStdString();
    EXPECT_EQ(stored(column, key), QString::fromUtf8(c.stored));
    EXPECT_EQ(stored(column, rs["TranNo"].toLongLong()), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TryInsertConverts,
    ::testing::Values(InsertCase{"AmountRoundedTo4Decimals", "TrAmount", 0.123456, "real:0.1235"},
                      InsertCase{"NumericTextInAmount", "tramount", QStringLiteral("(12.50)"), "real:-12.5"},
                      InsertCase{"WholeNumberInAmount", "TrAmount", 5, "real:5.0"},
                      InsertCase{"DateAsIsoText", "TranDate", QDate(2023, 9, 1), "text:2023-09-01"},
                      InsertCase{"DateTimeAsIsoText", "TimeAdded", QDateTime(QDate(2023, 9, 1), QTime(10, 30, 5, 250)),
                                 "text:2023-09-01 10:30:05"},
                      InsertCase{"YesAsOne", "Posted", true, "integer:1"},
                      InsertCase{"NoAsZero", "Posted", false, "integer:0"},
                      InsertCase{"NumberIntoText", "Text1", 12.5, "text:12.5"},
                      InsertCase{"BlankTextIntoNumberIsNull", "PartyCode", QStringLiteral("  "), "null:"},
                      InsertCase{"TextInNumberColumnRefused", "DocNo", QStringLiteral("twelve"), nullptr, db::ErrorCode::TypeMismatch},
                      InsertCase{"WholeNumberTextInWholeColumn", "PartyCode", QStringLiteral("12.0"), "integer:12"},
                      InsertCase{"FractionInWholeColumnRefused", "PartyCode", 2.5, nullptr, db::ErrorCode::TypeMismatch},
                      InsertCase{"FractionTextInWholeColumnRefused", "PartyCode", QStringLiteral("2.5"), nullptr,
                                 db::ErrorCode::TypeMismatch},
                      InsertCase{"BadDateRefused", "TranDate", QStringLiteral("32-13-2023"), nullptr, db::ErrorCode::TypeMismatch},
                      InsertCase{"UnknownColumnRefused", "NoSuchColumn", 1, nullptr, db::ErrorCode::NoSuchField}),
    [](const ::testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

class TryInsertTest : public dbtest::DbTest {};

TEST_F(TryInsertTest, ReturnsTheNewKeyAndJoinsTheEnclosingAction)
{
    long long first = 0, second = 0;
    ASSERT_TRUE(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("AccCode")}, {1, 12001001}, &first));
    ASSERT_TRUE(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("AccCode")}, {1, 40001001}, &second));
    EXPECT_GT(first, 8);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(scalar(db::Sql("SELECT AccCode FROM SubTransactions WHERE Serial = ?", {second})).toInt(), 40001001);
    // A row with no column given takes the defaults.
    long long blank = 0;
    ASSERT_TRUE(db->TryInsert(QStringLiteral("AgingDr"), {}, {}, &blank));
    EXPECT_EQ(scalar(db::Sql("SELECT Count(Serial) FROM AgingDr WHERE Serial = ?", {blank})).toInt(), 1);
    EXPECT_EQ(db->TryInsert(QStringLiteral("AgingDr"), {QStringLiteral("DocNo")}, {}).code(), db::ErrorCode::Argument);

    // Rolled back with the action; a refused row spoils the action it is part of.
    const int before = scalar("SELECT Count(Serial) FROM SubTransactions").toInt();
    {
        db::Transaction t(db);
        ASSERT_TRUE(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("Debit")}, {2, 10}));
        t.Rollback();
    }
    {
        db::Transaction t(db);
        ASSERT_TRUE(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("Debit")}, {2, 10}));
        EXPECT_FALSE(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo"), QStringLiteral("Debit")}, {2, "ten"}));
        EXPECT_FALSE(t.TryCommit());
    }
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM SubTransactions").toInt(), before);
    // A foreign key SQLite refuses is a failure too.
    EXPECT_EQ(db->TryInsert(QStringLiteral("SubTransactions"), {QStringLiteral("TranNo")}, {999}).code(), db::ErrorCode::Sqlite);
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(TryInsertTest, TheStatementCacheSurvivesReentrantUse)
{
    db::DatabaseImpl& impl = db->impl();
    const QString text = QStringLiteral("SELECT Serial FROM SubTransactions ORDER BY Serial");
    sqlite3_stmt* cached = nullptr;
    {
        db::Statement outer;
        ASSERT_TRUE(impl.prepare(text, &outer));
        cached = outer.get();
        ASSERT_EQ(sqlite3_step(outer.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(outer.get(), 0), 1);
        {
            // The same text while the first is mid-step: a statement of its own, run to the end.
            db::Statement inner;
            ASSERT_TRUE(impl.prepare(text, &inner));
            EXPECT_NE(inner.get(), outer.get());
            int rows = 0;
            while (sqlite3_step(inner.get()) == SQLITE_ROW)
                ++rows;
            EXPECT_EQ(rows, 8);
            // ... and a write through the public calls meanwhile.
            EXPECT_TRUE(db->TryExecute(db::Sql("UPDATE SubTransactions SET Status = ? WHERE Serial = 8", {"x"})));
        }
        // The first goes on where it was.
        ASSERT_EQ(sqlite3_step(outer.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(outer.get(), 0), 2);
    }
    // Released: reset, unbound and handed out again.
    db::Statement again;
    ASSERT_TRUE(impl.prepare(text, &again));
    EXPECT_EQ(again.get(), cached);
    ASSERT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(again.get(), 0), 1);
    EXPECT_EQ(scalar("SELECT Status FROM SubTransactions WHERE Serial = 8").toString(), QStringLiteral("x"));
}

} // namespace

namespace {

// The codes a condition finds, in code order.
QStringList codesWhere(const std::shared_ptr<db::Database>& database, const db::Sql& condition)
{
    db::Recordset rs;
    const db::Status s = rs.TryOpen(db::Sql("SELECT ItemCode FROM StockLevel3 WHERE ") + condition + " ORDER BY ItemCode",
                                    database, db::adOpenStatic, db::adLockReadOnly);
    EXPECT_TRUE(s) << s.message().toStdString();
    QStringList codes;
    for (int i = 0; i < rs.RecordCount(); ++i)
        codes << rs.ValueAt(i, 0).toString();
    return codes;
}

} // namespace

TEST(CodeLookup, FindsWhatTheLikeFindsBySeekingWhereItCan)
{
    auto database = db::Database::OpenMemory(QString::fromLatin1(dbtest::kSchema));
    // Codes that fold alike only in the like (the long s, the Kelvin sign), in other cases, and
    // near misses.
    const QString codes[] = {"AB", "ab1", "AB2", "Ab_", "ABZ", "AC", "A@", "A[", "a`", "B", "KILO",
                             QStringLiteral("\u212AILO"), QStringLiteral("\u017FKU"), "SKU", QStringLiteral("\u00C9CU"),
                             QStringLiteral("\u00E9cu"), QStringLiteral("AB\u007F1"), "Z", "SRV-01",
                             QStringLiteral("\u017Frv-011"), "SRV-0", "TRV-01", "KS", QStringLiteral("\u212As2"),
                             QStringLiteral("k\u017F3"), "KT", QStringLiteral("\u00E9S")};
    for (const QString& code : codes) {
        const db::Status s = database->TryInsert(QStringLiteral("StockLevel3"), {QStringLiteral("ItemCode")}, {code});
        ASSERT_TRUE(s) << code.toStdString() << ": " << s.message().toStdString();
    }
    struct Case {
        QString pattern;
        const char* form;  // what the condition compares by
        bool sought;       // by the code's index
    };
    const Case cases[] = {
        {"ab", "= ?", true},
        {"AB%", ">= ?", true},
        {"a%", ">= ?", true},
        {"A@%", ">= ?", true},
        {"A@", "= ?", true},
        {"a[%", ">= ?", true},
        {"kilo", "IN (", true},
        {"KILO%", "like", false},
        {"sku", "IN (", true},
        {"S%", "like", false},
        {"AB_", ">= ?", true},
        {"%B%", "like", false},
        {"zz", "= ?", true},
        {"z", "= ?", true},
        {"Y%", ">= ?", true},
        {QStringLiteral("\u00E9cu"), "like", false},
        {QStringLiteral("AB\u007F%"), ">= ?", true},
        {QStringLiteral("\u00C9C%"), "like", false},
        {"srv-011", "IN (", true},
        {QStringLiteral("\u017FRV-0"), "IN (", true},
        {"ks", "IN (", true},
        {QStringLiteral("\u212AS2"), "IN (", true},
        {QStringLiteral("K\u017F3"), "IN (", true},
        {QStringLiteral("\u00E9s"), "like", false},
        {"sssss", "like", false},
        {"S_", "like", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        const db::Sql lookup = db::CodeLookup("ItemCode", c.pattern);
        EXPECT_TRUE(lookup.text().contains(QLatin1String(c.form))) << lookup.text().toStdString();
        EXPECT_EQ(codesWhere(database, lookup), codesWhere(database, db::Sql("ItemCode like ?", {c.pattern})));
        const std::string plan = testrows::PlanOf(database, db::Sql("SELECT ItemName FROM StockLevel3 WHERE ") + lookup);
        if (c.sought)
            EXPECT_NE(plan.find("USING INDEX sqlite_autoindex_StockLevel3_1 (ItemCode"), std::string::npos) << plan;
    }
}

// The rows of a select counted without its closing order: only its own ORDER BY goes, and only
// where the order does not choose the rows; its values stay.
// Two selects are the same when their texts are and their values bind alike: each of the same
// type and value.
TEST(SqlEquality, SameTextAndValuesOfTheSameTypes)
{
    const db::Sql select(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1, QDate(2024, 3, 5)});
    const struct {
        db::Sql other;
        bool same;
    } cases[] = {
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1, QDate(2024, 3, 5)}), true},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {2, QDate(2024, 3, 5)}), false},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1.0, QDate(2024, 3, 5)}), false},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {"1", QDate(2024, 3, 5)}), false},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1, QDate(2024, 3, 6)}), false},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1}), false},
        {db::Sql(QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ? "), {1, QDate(2024, 3, 5)}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.text().toStdString());
        EXPECT_EQ(select == c.other, c.same);
        EXPECT_EQ(c.other == select, c.same);
    }
}

TEST(WithoutOrderBy, DropsOnlyTheClosingOrderOfTheSelect)
{
    struct Case {
        const char* select;
        const char* counted;  // nullptr: unchanged
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = ? ORDER BY a, b", "SELECT a FROM t WHERE b = ?"},
        {"SELECT a FROM t\norder  By a DESC", "SELECT a FROM t"},
        {"SELECT a FROM t WHERE d = #03-05-2024# ORDER BY a", "SELECT a FROM t WHERE d = #03-05-2024#"},
        {"SELECT a FROM t1 UNION SELECT a FROM t2 ORDER BY a", "SELECT a FROM t1 UNION SELECT a FROM t2"},
        {"SELECT x.a FROM [SELECT [b].[a] FROM t ORDER BY a]. AS x ORDER BY x.a",
         "SELECT x.a FROM [SELECT [b].[a] FROM t ORDER BY a]. AS x"},
        {"SELECT a FROM t", nullptr},
        {"SELECT TOP 5 a FROM t ORDER BY a", nullptr},
        {"Select Distinct Top 5 a FROM t ORDER BY a", nullptr},
        {"SELECT a FROM (SELECT a FROM t ORDER BY a) AS x", nullptr},
        {"SELECT a FROM t WHERE n = 'ORDER BY' AND m = \"order by\"", nullptr},
        {"SELECT [order by], a.orderby FROM t", nullptr},
        {"SELECT a FROM t ORDER BY IIf(a > ?, 1, 2)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        const db::Sql select(QString::fromLatin1(c.select), {1});
        const db::Sql counted = db::WithoutOrderBy(select);
        EXPECT_EQ(counted.text().toStdString(), c.counted ? c.counted : c.select);
        EXPECT_EQ(counted.params().size(), 1u);
    }
}
