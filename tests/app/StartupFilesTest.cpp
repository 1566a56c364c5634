// The database file at start: a file or folder the program cannot write stops it with the
// message naming the file and the cause before anything is made beside the file; a "-shm" an
// earlier run left behind does not keep a writable file from being saved to; and an old
// file's plain password logs in, exactly, while the start-up repair cannot hash it.
#include "app/LoginForm.h"
#include "app/Parent.h"
#include "app/Program.h"
#include "app/SessionRules.h"

#include "support/Rows.h"

#include "platform/db/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StartupFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousDatabase_ = db::Database::Current();
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override
    {
        db::Database::SetCurrent(previousDatabase_);
        QDir::setCurrent(previousFolder_);
        // The temporary folder must be removable again.
        ::chmod(QFile::encodeName(folder()).constData(), 0700);
    }

    QString folder() const { return dir_.filePath(QStringLiteral("Uninstall")); }
    QString file() const { return db::Database::DefaultPath(dir_.path()); }
    QStringList filesBeside() const
    {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }
    static void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        setMode(path, mode);
    }

    // The database of the working folder, as the program's start opens it.
    std::shared_ptr<db::Database> start(QString* message = nullptr)
    {
        QString text;
        auto database = app::OpenWorkingDatabase(&text, dir_.path());
        if (message)
            *message = text;
        return database;
    }
    // Makes the file as a first start does, and closes it again.
    void makeFile()
    {
        QString message;
        ASSERT_TRUE(start(&message)) << qPrintable(message);
        db::Database::SetCurrent(nullptr);
        ASSERT_EQ(filesBeside(), QStringList{QStringLiteral("Uninstall.MDB")});
    }
    // A row saved and read back through a new opening of the file.
    void expectSaves()
    {
        {
            QString message;
            const auto database = start(&message);
            ASSERT_TRUE(database) << qPrintable(message);
            EXPECT_EQ(sqlite3_db_readonly(database->handle(), "main"), 0);
            testrows::Insert(database, "TranType", {"TranType", "Name", "short"}, {77, "Saved at start", "SS"});
            db::Database::SetCurrent(nullptr);
        }
        const auto again = start();
        ASSERT_TRUE(again);
        EXPECT_EQ(testrows::Scalar(again, db::Sql("SELECT Name FROM TranType WHERE TranType = 77")).toString(),
                  "Saved at start");
        db::Database::SetCurrent(nullptr);
    }

    QTemporaryDir dir_;
    forms::MsgBoxRecorder boxes_;
    std::shared_ptr<db::Database> previousDatabase_;
    QString previousFolder_;
};

enum class Unwritable { File, Folder, FolderOfAMissingFile, EarlierRunsLogWithData };

struct RefusalCase {
    const char* name;
    Unwritable what;
    const char* cause;        // %1: the file, %2: its folder
    QStringList filesAfter;   // what lies beside the file after the refusal
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class StartupRefusal : public StartupFiles, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StartupRefusal, StopsWithTheFileAndTheCauseAndMakesNothingBesideIt)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user can write every file";
    const RefusalCase& c = GetParam();
    makeFile();
    switch (c.what) {
    case Unwritable::File:
        setMode(file(), 0400);
        break;
    case Unwritable::Folder:
        setMode(folder(), 0500);
        break;
    case Unwritable::FolderOfAMissingFile:
        ASSERT_TRUE(QFile::remove(file()));
        setMode(folder(), 0500);
        break;
    case Unwritable::EarlierRunsLogWithData:
        writeFile(file() + QStringLiteral("-wal"), QByteArray(64, 'w'), 0400);
        break;
    }

    QString message;
    EXPECT_FALSE(start(&message));
    EXPECT_EQ(db::Database::Current(), nullptr);
    const QString shownFile = QDir::toNativeSeparators(file());
    const QString cause = QString::fromLatin1(c.cause)
                              .replace(QLatin1String("%1"), shownFile)
                              .replace(QLatin1String("%2"), QDir::toNativeSeparators(folder()));
    const std::string expected = QStringLiteral("The database file %1 cannot be opened. The program stops.\n"
                                                "The database file \"%1\" cannot be written: %2")
                                     .arg(shownFile, cause)
                                     .toStdString();
    EXPECT_EQ(message.toStdString(), expected);
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().text.toStdString(), expected);
    EXPECT_EQ(boxes_.last().icon, forms::vbCritical);
    EXPECT_EQ(boxes_.last().title, app::kProductTitle);
    EXPECT_EQ(filesBeside(), c.filesAfter);

    // Once the user has mended it, the file opens and is saved to.
    setMode(folder(), 0700);
    if (QFile::exists(file()))
        setMode(file(), 0600);
    QFile::remove(file() + QStringLiteral("-wal"));
    boxes_.clear();
    expectSaves();
    EXPECT_TRUE(boxes_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Unwritable, StartupRefusal,
    ::testing::Values(
        RefusalCase{"ReadOnlyFile", Unwritable::File, "the file cannot be opened for writing (Permission denied)",
                    {"Uninstall.MDB"}},
        RefusalCase{"ReadOnlyFolder", Unwritable::Folder, "the folder \"%2\" does not take new files (Permission denied)",
                    {"Uninstall.MDB"}},
        RefusalCase{"ReadOnlyFolderOfAMissingFile", Unwritable::FolderOfAMissingFile,
                    "the folder \"%2\" does not take new files (Permission denied)", {}},
        RefusalCase{"EarlierRunsUnwritableLogWithData", Unwritable::EarlierRunsLogWithData,
                    "the file \"%1-wal\" left by an earlier run cannot be written",
                    {"Uninstall.MDB", "Uninstall.MDB-wal"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(StartupFiles, AStaleShmOfAnEarlierRunDoesNotBlockAWritableFile)
{
    makeFile();
    // What a run on the file while it was read-only left: an unwritable index and an empty log.
    writeFile(file() + QStringLiteral("-shm"), QByteArray(32768, '\x5a'), 0400);
    writeFile(file() + QStringLiteral("-wal"), QByteArray(), 0400);
    expectSaves();
    EXPECT_TRUE(boxes_.empty());
}

// The login on an old file whose plain password the start-up repair cannot hash.
class StartupPlainPassword : public StartupFiles {
protected:
    void SetUp() override
    {
        StartupFiles::SetUp();
        forms::setManualTimers(true);
        app::Parent::setScreenWidthForTests(1024);
    }
    void TearDown() override
    {
        login_.reset();
        delete ::Parent;
        app::Parent::setScreenWidthForTests(std::nullopt);
        forms::setManualTimers(false);
        StartupFiles::TearDown();
    }
    std::unique_ptr<app::LoginForm> login_;
    shell::RequestRecorder shell_;
};

TEST_F(StartupPlainPassword, IsCheckedAsItIsWhileTheRepairCannotRun)
{
    const auto database = start();
    ASSERT_TRUE(database);
    database->Execute(db::Sql("UPDATE Users SET Password = ? WHERE UserID = 1", {"Old Secret"}));
    database->Execute(db::Sql("DELETE FROM userrights WHERE rightid IN (206, 208)"));
    // The repair's last step, hashing the password, is refused by the file.
    ASSERT_TRUE(database->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER users_kept BEFORE UPDATE ON Users BEGIN SELECT RAISE(ABORT, 'kept'); END;")));

    login_ = std::make_unique<app::LoginForm>();
    login_->load();
    ASSERT_TRUE(login_->opened());
    // Nothing of the repair stayed: the rights it adds earlier are missing still.
    EXPECT_EQ(testrows::Scalar(database, db::Sql("SELECT Count(*) FROM userrights WHERE rightid IN (206, 208)")).toInt(), 0);
    EXPECT_EQ(testrows::Scalar(database, db::Sql("SELECT Password FROM Users WHERE UserID = 1")).toString(), "Old Secret");

    for (const QString wrong : {"old secret", "Old Secret ", " Old Secret", "OLD SECRET", ""}) {
        login_->PWD.setText(wrong);
        login_->OkBttn.click();
        ASSERT_EQ(boxes_.count(), 1) << qPrintable(wrong);
        EXPECT_EQ(boxes_.last().title, "Wrong Password");
        EXPECT_EQ(::Parent, nullptr);
        boxes_.clear();
    }
    login_->PWD.setText("Old Secret");
    login_->OkBttn.click();
    EXPECT_TRUE(boxes_.empty());
    ASSERT_NE(::Parent, nullptr);
    EXPECT_TRUE(::Parent->isLoaded());
    EXPECT_EQ(::Parent->KrovUser, 1);
}

} // namespace
