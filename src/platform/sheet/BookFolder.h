#pragma once
// The private folder of one workbook to open: a new owner-only folder under the temporary
// folder, holding "Book1.xlsx". It is removed again, with what it holds, when the object goes,
// unless the workbook was opened (the spreadsheet program has it) or kept for the user.
//
//   sheet::BookFolder folder;                 // may be made on the worker
//   if (!folder.isValid()) ... folder.errorText();
//   out = SheetWriter(folder.bookPath()) ... out.finish();
//   folder.open(&error, &keptAt);             // on the window thread
#include <QString>

#include <memory>

class QTemporaryDir;

namespace sheet {

class BookFolder {
public:
    BookFolder();
    ~BookFolder();
    BookFolder(const BookFolder&) = delete;
    BookFolder& operator=(const BookFolder&) = delete;

    bool isValid() const;
    QString errorText() const;
    // "<folder>/Book1.xlsx".
    QString bookPath() const;

    // Opens the workbook with the desktop's default program (platform/shell); the folder stays.
    // When no program opens it: false with the reason in *error; with `keptAt` given the
    // folder stays and *keptAt names the workbook, otherwise it is removed.
    bool open(QString* error = nullptr, QString* keptAt = nullptr);

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

} // namespace sheet
