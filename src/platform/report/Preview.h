#pragma once
// The print preview of a layout: a modal, maximised window titled with the layout's caption,
// one page at a time, with page navigation, zoom, printing (with the choice of printer) and
// saving as PDF. It is a forms::ModalWindow named after the layout (objectName "AccList"),
// shown through forms::showModal, so tests drive it with a forms::ModalScript.

#include <QAbstractButton> // forms/Form.h keeps QPointer<QAbstractButton> members

#include "platform/forms/Form.h"
#include "platform/report/Page.h"

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class Engine;
class PageView;

class Preview : public forms::ModalWindow {
    Q_OBJECT
public:
    Preview(std::unique_ptr<Engine> engine, const QString& caption, const QString& name, QWidget* parent = nullptr);
    ~Preview() override;

    // Shows a preview modally and maximised; returns when it is closed.
    static void run(std::unique_ptr<Engine> engine, const QString& caption, const QString& name,
                    QWidget* parent = nullptr);
    // Prints pages: on the default printer, or on the one the user chooses in the print dialog.
    static bool printWithChoice(Engine& engine, const QString& title, bool showDialog, QWidget* parent);

    int pageCount() const;
    int currentPage() const { return current_; } // 0-based
    void showPage(int index);
    const Page& page() const { return page_; }

    // The commands of the tool bar.
    void printPages();                      // print dialog, then the printer
    void savePdf();                         // file dialog, then the file
    bool savePdf(const QString& path);      // to a file; tells the user when it fails
    void closePreview() { unload(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateZoom();

    std::unique_ptr<Engine> engine_;
    QString name_;
    int current_ = 0;
    Page page_;
    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
};

} // namespace report
