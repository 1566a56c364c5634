// The back-up copy: one whole snapshot while another program saves documents, and every
// failure named, with no ".part" file left behind.
#include "BackUp.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new database file from the program's schema (without its first rows), with `documents` documents of four lines.
QString BackUpNewDatabase(const QString& path, int documents)
{
    db::Status status;
    auto database = db::Database::Open(path, db::Database::EmbeddedSchema(), QString(), &status);
    if (!database)
        return status.message();
    const db::Status filled = database->TryExecuteScript(QStringLiteral(
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Transactions (DocNo, TranType, TranDate, Numeric1) SELECT i, 1, '2024-04-01', 4 FROM n;"
        "INSERT INTO SubTransactions (TranNo, AccCode, \"Desc\", Debit) "
        "SELECT t.TranNo, k.k, 'A line of an earlier document', 10 FROM Transactions t, "
        "(SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) k;"
        "COMMIT;").arg(documents));
    return filled ? QString() : filled.message();
}

// The first column of the first row of `sql` on the file, as text.
std::string BackUpQuery(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::string result = "(no row)";
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result = sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            result = sqlite3_errmsg(db);
        else if (sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return result;
}

unsigned BackUpMode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0;
}

TEST(BackUp, CopiesWholeDocumentsWhileAnotherProgramSaves)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
    // Large enough that a copy of a few pages at a time restarts on the writer's commits.
    ASSERT_EQ(BackUpNewDatabase(source, 20000).toStdString(), "");

    QProcess writer;
    writer.start(QStringLiteral(TELQUIST_BACKUP_WRITER), {source});
    ASSERT_TRUE(writer.waitForStarted(30000));
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();

    const QString target = folder.filePath(QStringLiteral("Backups/New/Uninstall copy.MDB"));
    auto copying = std::async(std::launch::async, [&] { return backup::CopyDatabase(source, target); });
    // A guard against a copy that never ends, not a measure of its speed.
    const bool ended = copying.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    const bool stillSaving = writer.state() == QProcess::Running;
    writer.kill();
    writer.waitForFinished(30000);
    const QString failure = copying.get();
    ASSERT_TRUE(ended) << "the copy did not end while the other program was saving";
    ASSERT_TRUE(stillSaving) << writer.readAllStandardError().toStdString();
    ASSERT_EQ(failure.toStdString(), "");

    EXPECT_EQ(BackUpQuery(target, "PRAGMA integrity_check"), "ok");
    EXPECT_GE(std::stoi(BackUpQuery(target, "SELECT count(*) FROM Transactions")), 20020);
    EXPECT_EQ(BackUpQuery(target, "SELECT count(*) FROM Transactions t WHERE t.Numeric1 <> "
                                  "(SELECT count(*) FROM SubTransactions s WHERE s.TranNo = t.TranNo)"),
              "0");
    EXPECT_EQ(BackUpQuery(target, "SELECT count(*) FROM SubTransactions s WHERE NOT EXISTS "
                                  "(SELECT 1 FROM Transactions t WHERE t.TranNo = s.TranNo)"),
              "0");
    EXPECT_EQ(BackUpMode(target), 0600u);
    EXPECT_EQ(BackUpMode(folder.filePath(QStringLiteral("Backups"))), 0700u);
    EXPECT_EQ(BackUpMode(folder.filePath(QStringLiteral("Backups/New"))), 0700u);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

TEST(BackUp, ReplacesAnEarlierBackUpOfTheSameName)
{
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("Uninstall.MDB"));
    ASSERT_EQ(BackUpNewDatabase(source, 3).toStdString(), "");
    const QString target = folder.filePath(QStringLiteral("Copy.MDB"));
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier back-up");
    earlier.close();

    ASSERT_EQ(backup::CopyDatabase(source, target).toStdString(), "");
    EXPECT_EQ(BackUpQuery(target, "SELECT count(*) FROM Transactions"), "3");
    EXPECT_EQ(BackUpMode(target), 0600u);
}

struct BackUpFailureCase {
    const char* name;
    // Prepares the folder and sets the source and target of the copy.
    std::function<void(const QTemporaryDir&, QString& source, QString& target)> prepare;
    bool needsFolderPermissions; // root writes into any folder
    bool namesSource;            // else the message names the target
    const char* cause;
};

void PrintTo(const BackUpFailureCase& c, std::ostream* out) { *out << c.name; }

void BackUpWriteFile(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

const BackUpFailureCase backUpFailureCases[] = {
    {"MissingSource",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
         target = dir.filePath(QStringLiteral("Backups/Copy.MDB"));
     },
     false, true, "there is no such file"},
    {"SourceNotADatabase",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall.MDB"));
         BackUpWriteFile(source, "not a database file, only some text that fills a page or more of it");
         target = dir.filePath(QStringLiteral("Copy.MDB"));
     },
     false, true, "file is not a database"},
    {"FolderCannotBeMade",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall.MDB"));
         ASSERT_EQ(BackUpNewDatabase(source, 1).toStdString(), "");
         BackUpWriteFile(dir.filePath(QStringLiteral("Backups")), "a file where the folder would be");
         target = dir.filePath(QStringLiteral("Backups/New/Copy.MDB"));
     },
     false, false, "Not a directory"},
    {"FolderNotWritable",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall.MDB"));
         ASSERT_EQ(BackUpNewDatabase(source, 1).toStdString(), "");
         ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Backups")));
         ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("Backups")),
                                           QFile::ReadOwner | QFile::ExeOwner));
         target = dir.filePath(QStringLiteral("Backups/Copy.MDB"));
     },
     true, false, "Permission denied"},
    {"TargetIsAFolder",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall.MDB"));
         ASSERT_EQ(BackUpNewDatabase(source, 1).toStdString(), "");
         target = dir.filePath(QStringLiteral("Copy.MDB"));
         ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Copy.MDB")));
     },
     false, false, "Is a directory"},
    {"TargetIsTheDatabase",
     [](const QTemporaryDir& dir, QString& source, QString& target) {
         source = dir.filePath(QStringLiteral("Uninstall.MDB"));
         ASSERT_EQ(BackUpNewDatabase(source, 1).toStdString(), "");
         target = dir.filePath(QStringLiteral("./Uninstall.MDB"));
     },
     false, false, "it is the database file itself"},
};

class BackUpFailure : public testing::TestWithParam<BackUpFailureCase> {};

TEST_P(BackUpFailure, NamesTheFileAndLeavesNoPartFile)
{
    const BackUpFailureCase& c = GetParam();
    if (c.needsFolderPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    QTemporaryDir dir;
    QString source, target;
    c.prepare(dir, source, target);
    if (testing::Test::HasFatalFailure())
        return;

    const QString failure = backup::CopyDatabase(source, target);

    const QString named = QDir::toNativeSeparators(c.namesSource ? source : target);
    EXPECT_TRUE(failure.contains(QLatin1Char('"') + named + QLatin1Char('"'))) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QLatin1String(c.cause))) << failure.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part-journal")));
    // A database that was to be copied is left as it was.
    if (QFileInfo(source).size() > 4096) {
        EXPECT_EQ(BackUpQuery(source, "PRAGMA integrity_check"), "ok");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BackUpFailure, testing::ValuesIn(backUpFailureCases),
                         [](const testing::TestParamInfo<BackUpFailureCase>& info) { return info.param.name; });

} // namespace
