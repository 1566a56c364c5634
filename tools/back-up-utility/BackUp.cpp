#include "BackUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

QString DatabasePath(const QString& workingFolder)
{
    return QDir(workingFolder).filePath(QStringLiteral("Uninstall/Uninstall.MDB"));
}

QString DefaultBackUpPath(const QString& workingFolder, const QDateTime& when)
{
    return QDir(workingFolder)
        .filePath(QStringLiteral("Backups/Uninstall %1.MDB")
                      .arg(when.toString(QStringLiteral("yyyy-MM-dd HHmmss"))));
}

namespace {

// The ".part" file of the copy in progress, as RemoveCopyInProgress reads it from a signal
// handler: the name is written before the flag is raised.
char backUpPendingPart[4096];
std::atomic<bool> backUpPartPending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

struct BackUpHandle {
    sqlite3* db = nullptr;
    ~BackUpHandle() { sqlite3_close_v2(db); }
};

QString BackUpNative(const QString& path) { return QDir::toNativeSeparators(path); }

QString BackUpSystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString BackUpSourceFailure(const QString& source, const QString& why)
{
    return QStringLiteral("The database file \"%1\" cannot be read: %2").arg(BackUpNative(source), why);
}

QString BackUpTargetFailure(const QString& target, const QString& why)
{
    return QStringLiteral("The back-up file \"%1\" cannot be written: %2").arg(BackUpNative(target), why);
}

QString BackUpCopyFailure(const QString& source, const QString& target, const QString& why)
{
    return QStringLiteral("The database file \"%1\" cannot be copied to \"%2\": %3")
        .arg(BackUpNative(source), BackUpNative(target), why);
}

// Makes the missing folders down to `folder`, each readable by its owner only. Returns an
// empty text, or why a folder cannot be made.
QString BackUpMakeFolder(const QString& folder)
{
    QStringList missing;
    for (QString d = QDir::cleanPath(folder); !QFileInfo::exists(d); d = QFileInfo(d).absolutePath()) {
        missing.prepend(d);
        if (QFileInfo(d).absolutePath() == d)
            break;
    }
    for (const QString& d : missing) {
        const QByteArray name = QFile::encodeName(d);
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("the folder \"%1\" cannot be made: %2").arg(BackUpNative(d), BackUpSystemError(errno));
        ::chmod(name.constData(), 0700);
    }
    return {};
}

// The copy beside the target while it is written. Removed when it goes out of scope, on every
// way out of the copy, unless it has been renamed into place.
class BackUpPart {
public:
    explicit BackUpPart(QString path) : path_(std::move(path)), name_(QFile::encodeName(path_)) {}
    BackUpPart(const BackUpPart&) = delete;
    BackUpPart& operator=(const BackUpPart&) = delete;
    ~BackUpPart()
    {
        if (created_) {
            ::unlink(name_.constData());
            ::unlink((name_ + "-journal").constData());
            backUpPartPending.store(false);
        }
    }

    const QString& path() const { return path_; }

    // Creates the empty file, owner-only from its first moment. A file of that name left by
    // an earlier run that was killed is replaced. Returns an empty text, or why it failed.
    QString create()
    {
        ::unlink(name_.constData());
        ::unlink((name_ + "-journal").constData());
        const int fd = ::open(name_.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0)
            return BackUpSystemError(errno);
        created_ = true;
        if (!backUpPartPending.load() && std::size_t(name_.size()) < sizeof backUpPendingPart) {
            std::memcpy(backUpPendingPart, name_.constData(), std::size_t(name_.size()) + 1);
            backUpPartPending.store(true);
        }
        const int chmodError = ::fchmod(fd, 0600) == 0 ? 0 : errno;
        ::close(fd);
        return chmodError ? BackUpSystemError(chmodError) : QString();
    }

    // Renames the finished copy over `target`, in one step: an earlier back-up of that name
    // stays whole until the new one replaces it. Returns an empty text, or why it failed.
    QString renameTo(const QString& target)
    {
        if (::rename(name_.constData(), QFile::encodeName(target).constData()) != 0)
            return BackUpSystemError(errno);
        created_ = false;
        backUpPartPending.store(false);
        return {};
    }

private:
    QString path_;
    QByteArray name_;
    bool created_ = false;
};

} // namespace

QString CopyDatabase(const QString& source, const QString& target)
{
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists())
        return BackUpSourceFailure(source, QStringLiteral("there is no such file"));
    const QFileInfo targetInfo(target);
    // Renaming a copy over the database itself would cut it off from the programs using it.
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == sourceInfo.canonicalFilePath())
        return BackUpTargetFailure(target, QStringLiteral("it is the database file itself"));
    if (const QString why = BackUpMakeFolder(targetInfo.absolutePath()); !why.isEmpty())
        return BackUpTargetFailure(target, why);

    BackUpPart part(targetInfo.absoluteFilePath() + QStringLiteral(".part"));
    if (const QString why = part.create(); !why.isEmpty())
        return BackUpTargetFailure(target, why);

    BackUpHandle from, to;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        return BackUpSourceFailure(source, QString::fromUtf8(from.db ? sqlite3_errmsg(from.db) : sqlite3_errstr(rc)));
    // The main program may still be closing the file: wait while it is busy.
    sqlite3_busy_timeout(from.db, 10000);
    rc = sqlite3_open_v2(QFile::encodeName(part.path()).constData(), &to.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return BackUpTargetFailure(target, QString::fromUtf8(to.db ? sqlite3_errmsg(to.db) : sqlite3_errstr(rc)));
    // The copy is thrown away unless it completes, so it needs no journal of its own.
    (void)sqlite3_exec(to.db, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);

    sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!copy)
        return BackUpCopyFailure(source, target, QString::fromUtf8(sqlite3_errmsg(to.db)));
    // All pages in one step, which holds one read transaction on the source throughout: the
    // copy is of one snapshot, and a commit by another program neither waits for it nor
    // restarts it (as it would between steps of a few pages).
    rc = sqlite3_backup_step(copy, -1);
    const int finished = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        return BackUpCopyFailure(source, target, QString::fromUtf8(sqlite3_errstr(rc)));
    if (finished != SQLITE_OK)
        return BackUpCopyFailure(source, target, QString::fromUtf8(sqlite3_errmsg(to.db)));
    rc = sqlite3_close_v2(to.db);
    to.db = nullptr;
    if (rc != SQLITE_OK)
        return BackUpTargetFailure(target, QString::fromUtf8(sqlite3_errstr(rc)));

    if (const QString why = part.renameTo(targetInfo.absoluteFilePath()); !why.isEmpty())
        return BackUpTargetFailure(target, why);
    return {};
}

void RemoveCopyInProgress() noexcept
{
    if (backUpPartPending.exchange(false))
        ::unlink(backUpPendingPart);
}

} // namespace backup
