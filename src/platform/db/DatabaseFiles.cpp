#include "platform/db/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// SQLite's lock bytes (unix VFS): the pending, reserved and shared bytes of the database
// file, and the byte of the "-shm" on which every connection in WAL mode holds a read lock
// for as long as it is open.
constexpr off_t kFilesLockStart = 0x40000000;
constexpr off_t kFilesLockLength = 2 + 510;
constexpr off_t kFilesShmDmsByte = 128;

QString filesWriteError(const QString& path, const QString& why)
{
    return QStringLiteral("The database file \"%1\" cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
}

QString filesErrno(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Status filesFail(const QString& path, const QString& why, int sqliteCode = 0)
{
    return Status::Fail(ErrorCode::File, filesWriteError(path, why), sqliteCode);
}

// Opens the file with the flags and closes it again; 0 or the errno of the failure.
int filesOpenError(const QString& file, int flags)
{
    const int fd = ::open(QFile::encodeName(file).constData(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

bool filesDenied(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Whether some process holds one of SQLite's locks on the file in the range. A file that
// cannot be opened to look counts as held: nothing is removed on a guess.
bool filesLockHeld(const QString& file, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const bool held = ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Whether another process has the database open (the caller knows that this one has not).
bool filesInUse(const QString& path)
{
    return filesLockHeld(path, kFilesLockStart, kFilesLockLength)
           || filesLockHeld(path + QStringLiteral("-shm"), kFilesShmDmsByte, 1);
}

} // namespace

Status CheckFolderTakesFiles(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // A probe made and removed at once: the same step SQLite takes for its "-wal" and "-shm".
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".telquist-probe-XXXXXX")));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return filesFail(path, QStringLiteral("the folder \"%1\" does not take new files (%2)")
                                   .arg(QDir::toNativeSeparators(folder), filesErrno(errno)));
    ::close(fd);
    ::unlink(probe.constData());
    return Status();
}

Status PrepareFileForWriting(const QString& path)
{
    if (const int error = filesOpenError(path, O_RDWR))
        return filesFail(path, QStringLiteral("the file cannot be opened for writing (%1)").arg(filesErrno(error)));
    if (Status s = CheckFolderTakesFiles(path); !s)
        return s;

    // The files of an earlier run that this user cannot write. While another process has the
    // database open they are its own and are left alone (CheckHandleWrites then decides).
    const QString shm = path + QStringLiteral("-shm");
    const QString wal = path + QStringLiteral("-wal");
    const bool staleShm = QFileInfo::exists(shm) && filesDenied(filesOpenError(shm, O_RDWR));
    const bool staleWal = QFileInfo::exists(wal) && filesDenied(filesOpenError(wal, O_RDWR));
    if ((!staleShm && !staleWal) || filesInUse(path))
        return Status();
    if (staleShm && ::unlink(QFile::encodeName(shm).constData()) != 0 && errno != ENOENT)
        return filesFail(path, QStringLiteral("the file \"%1\" left by an earlier run cannot be written or removed (%2)")
                                   .arg(QDir::toNativeSeparators(shm), filesErrno(errno)));
    if (staleWal) {
        // An empty "-wal" holds nothing; one that holds saved work is never thrown away.
        if (QFileInfo(wal).size() != 0)
            return filesFail(path, QStringLiteral("the file \"%1\" left by an earlier run cannot be written")
                                       .arg(QDir::toNativeSeparators(wal)));
        if (::unlink(QFile::encodeName(wal).constData()) != 0 && errno != ENOENT)
            return filesFail(path, QStringLiteral("the file \"%1\" left by an earlier run cannot be written or removed (%2)")
                                       .arg(QDir::toNativeSeparators(wal), filesErrno(errno)));
    }
    return Status();
}

Status CheckHandleWrites(sqlite3* handle, const QString& path)
{
    if (sqlite3_db_readonly(handle, "main") == 1)
        return filesFail(path, QStringLiteral("it opens read-only"), SQLITE_READONLY);
    // A "-shm" that cannot be written leaves the handle read-write by its own account while
    // every write fails: starting a write tells. Another process's write (busy) is no refusal.
    const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        (void)sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return Status();
    }
    if ((rc & 0xff) == SQLITE_READONLY)
        return filesFail(path, QString::fromUtf8(sqlite3_errmsg(handle)), rc);
    return Status();
}

} // namespace db
