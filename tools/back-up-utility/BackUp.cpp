#include "BackUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <sqlite3.h>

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

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

QString ErrorOf(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

} // namespace

QString CopyDatabase(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return QStringLiteral("The database file %1 does not exist.").arg(source);
    const QFileInfo targetInfo(target);
    QDir folder = targetInfo.absoluteDir();
    if (!folder.exists()) {
        if (!folder.mkpath(QStringLiteral(".")))
            return QStringLiteral("The folder %1 cannot be made.").arg(folder.path());
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString part = targetInfo.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);

    Handle from, to;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db,
                             SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        return ErrorOf(from.db, rc);
    sqlite3_busy_timeout(from.db, 10000);
    rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &to.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        QFile::remove(part);
        return ErrorOf(to.db, rc);
    }
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);

    QString failure;
    if (sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main")) {
        // The main program may still be writing or closing: wait while the file is busy.
        int waited = 0;
        do {
            rc = sqlite3_backup_step(copy, 256);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (waited >= 30000)
                    break;
                QThread::msleep(50);
                waited += 50;
            }
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        const int finish = sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE)
            failure = QString::fromUtf8(sqlite3_errstr(rc));
        else if (finish != SQLITE_OK)
            failure = ErrorOf(to.db, finish);
    } else {
        failure = ErrorOf(to.db, sqlite3_errcode(to.db));
    }
    sqlite3_close_v2(to.db);
    to.db = nullptr;
    if (failure.isEmpty()) {
        QFile::remove(targetInfo.absoluteFilePath());
        if (!QFile::rename(part, targetInfo.absoluteFilePath()))
            failure = QStringLiteral("The back-up cannot be written to %1.").arg(target);
    }
    if (!failure.isEmpty())
        QFile::remove(part);
    return failure;
}

} // namespace backup
