// The database file: where it lies, how a missing one is made, what a bad one gives.

#include "Fixture.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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

} // namespace
