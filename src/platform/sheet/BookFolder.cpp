#include "platform/sheet/BookFolder.h"

#include "platform/shell/Shell.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace sheet {

BookFolder::BookFolder()
    // QTemporaryDir makes it owner-only.
    : folder_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/telquist-XXXXXX")))
{
}

BookFolder::~BookFolder() = default;

bool BookFolder::isValid() const { return folder_->isValid(); }

QString BookFolder::errorText() const
{
    return QStringLiteral("No temporary folder for the workbook: %1").arg(folder_->errorString());
}

QString BookFolder::bookPath() const { return folder_->filePath(QStringLiteral("Book1.xlsx")); }

bool BookFolder::open(QString* error, QString* keptAt)
{
    QString problem;
    if (!isValid()) {
        if (error)
            *error = errorText();
        return false;
    }
    if (!shell::openUrl(QUrl::fromLocalFile(bookPath()), &problem)) {
        if (keptAt) {  // the caller tells the user where the workbook is
            folder_->setAutoRemove(false);
            *keptAt = bookPath();
        }
        if (error)
            *error = problem;
        return false;
    }
    folder_->setAutoRemove(false);
    return true;
}

} // namespace sheet
