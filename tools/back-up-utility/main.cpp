// back-up-utility [TARGET]
// Saves a copy of the database of the working folder ("Uninstall/Uninstall.MDB"). Without an
// argument it asks where to save, proposing "Backups/" in the working folder with a name made
// of the date and time, and tells the user how it went; with TARGET it copies there without
// asking and reports only through its exit status and standard error.
#include "BackUp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <csignal>
#include <cstdio>

namespace {

// A run stopped in the middle of a copy leaves no ".part" file behind.
void BackUpStopped(int signal)
{
    backup::RemoveCopyInProgress();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int main(int argc, char* argv[])
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal, BackUpStopped);
    const QString folder = QDir::currentPath();
    const QString source = backup::DatabasePath(folder);
    if (argc > 1) {
        // No window is needed to copy to a named file.
        QCoreApplication core(argc, argv);
        const QString failure =
            backup::CopyDatabase(source, QCoreApplication::arguments().at(1));
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            return 1;
        }
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Back-Up Utility"));

    const QString title = QStringLiteral("Back-Up Utility");
    if (!QFileInfo::exists(source)) {
        QMessageBox::information(nullptr, title,
                                 QStringLiteral("There is no database to back up: %1")
                                     .arg(QDir::toNativeSeparators(source)));
        return 1;
    }
    const QString proposed = backup::DefaultBackUpPath(folder, QDateTime::currentDateTime());
    const QString backups = QFileInfo(proposed).absolutePath();
    if (!QDir(backups).exists() && QDir().mkpath(backups))
        QFile::setPermissions(backups, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString target = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("Save Back-Up As"), proposed,
        QStringLiteral("Database back-ups (*.MDB);;All files (*)"));
    if (target.isEmpty())
        return 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = backup::CopyDatabase(source, target);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        QMessageBox::warning(nullptr, title,
                             QStringLiteral("The back-up was not saved.\n%1").arg(failure));
        return 1;
    }
    QMessageBox::information(nullptr, title,
                             QStringLiteral("The back-up has been saved to %1.")
                                 .arg(QDir::toNativeSeparators(target)));
    return 0;
}
