#pragma once
// forms::CommonDialog: the file-open dialog.
//
//   forms::CommonDialog CD;
//   CD.setDialogTitle("Select Logo (.jpg Pictures Only)");
//   CD.setFilter("Pictures|*.jpg; *.gif");      // VB's form: description|patterns|...
//   CD.setDefaultExt("jpg");
//   CD.setInitDir("c:\\");
//   if (!CD.showOpen()) return;                 // cancelled (VB's cancel error 32755)
//   QString file = CD.fileName();
//
// Tests: while a FileDialogScript lives no dialog is shown; each showOpen() is recorded and
// answered from the script's queue (a file name, or a cancel); an empty queue cancels.

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace forms {

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject* parent = nullptr) : QObject(parent) {}

    const QString& dialogTitle() const { return title_; }
    void setDialogTitle(const QString& t) { title_ = t; }
    const QString& filter() const { return filter_; }
    void setFilter(const QString& f) { filter_ = f; }
    const QString& defaultExt() const { return defaultExt_; }
    void setDefaultExt(const QString& e) { defaultExt_ = e; }
    const QString& initDir() const { return initDir_; }
    void setInitDir(const QString& d) { initDir_ = d; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& f) { fileName_ = f; }

    // Shows the open dialog; false when the user cancels (fileName() is then unchanged).
    bool showOpen();

    // The filter in Qt's form: "Pictures (*.jpg *.gif)".
    static QString qtFilter(const QString& vbFilter);
    static constexpr int cdlCancel = 32755;

private:
    QString title_;
    QString filter_;
    QString defaultExt_;
    QString initDir_;
    QString fileName_;
};

class FileDialogScript {
public:
    struct Shown {
        QString title;
        QString filter;
        QString defaultExt;
        QString initDir;
    };
    FileDialogScript();
    ~FileDialogScript();
    FileDialogScript(const FileDialogScript&) = delete;
    FileDialogScript& operator=(const FileDialogScript&) = delete;

    void choose(const QString& fileName) { queue_.push_back(fileName); }
    void cancel() { queue_.push_back(std::nullopt); }
    const QList<Shown>& shown() const { return shown_; }

    static FileDialogScript* active();
    std::optional<QString> answer(const CommonDialog& dialog);

private:
    std::deque<std::optional<QString>> queue_;
    QList<Shown> shown_;
};

} // namespace forms
