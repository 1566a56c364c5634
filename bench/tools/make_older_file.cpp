// Writes a generated busy year as an older file (support/OlderFile.h) where the program finds
// its database, so that the program started in FOLDER meets the start-up repair at its full
// length.
//
//   make_older_file FOLDER [LEDGER_LINES]     (default 5,000,000; writes FOLDER/Uninstall/Uninstall.MDB)
#include "support/OlderFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [LEDGER_LINES]\n", argv[0]);
        return 2;
    }
    const QString path = db::Database::DefaultPath(QString::fromLocal8Bit(argv[1]));
    const int lines = argc > 2 ? std::atoi(argv[2]) : 5'000'000;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!benchsupport::WriteOlderFile(lines, path))
        return 1;
    std::printf("%s: %d ledger lines, no per-day totals, no statistics\n", qPrintable(path), lines);
    return 0;
}
