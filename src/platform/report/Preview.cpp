#include "platform/report/Preview.h"

#include "platform/forms/MsgBox.h"
#include "platform/report/Engine.h"
#include "platform/report/Render.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

// Draws one page at a zoom, on a grey desk with a margin round the sheet.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PageView")); }

    void setPage(const Page* page)
    {
        page_ = page;
        resizeToPage();
        update();
    }
    void setZoom(double zoom)
    {
        zoom_ = zoom;
        resizeToPage();
        update();
    }
    double zoom() const { return zoom_; }
    // Pixels a twip at zoom 1: the screen's own size of the page.
    double screenScale() const { return logicalDpiX() / double(kTwipsPerInch); }
    static constexpr int kDesk = 16;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        if (!page_)
            return;
        const double s = zoom_ * screenScale();
        const QRectF sheet(kDesk, kDesk, page_->size.width() * s, page_->size.height() * s);
        p.fillRect(sheet.translated(4, 4), QColor(64, 64, 64));
        p.fillRect(sheet, Qt::white);
        p.save();
        p.setClipRect(sheet);
        p.translate(kDesk, kDesk);
        p.scale(s, s);
        paintPage(p, *page_);
        p.restore();
    }

private:
    void resizeToPage()
    {
        if (!page_)
            return;
        const double s = zoom_ * screenScale();
        setFixedSize(static_cast<int>(page_->size.width() * s) + 2 * kDesk + 4,
                     static_cast<int>(page_->size.height() * s) + 2 * kDesk + 4);
    }

    const Page* page_ = nullptr;
    double zoom_ = 1.0;
};

namespace {

enum ZoomChoice { FitWidth = 0, WholePage = 1 };
const double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};

} // namespace

Preview::Preview(std::unique_ptr<Engine> engine, const QString& caption, const QString& name, QWidget* parent)
    : forms::ModalWindow(parent), engine_(std::move(engine)), name_(name)
{
    setObjectName(name.isEmpty() ? QStringLiteral("Preview") : name);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    auto button = [&](const char* objectName, const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(objectName));
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    button("PrintButton", tr("Print..."), tr("Print on a printer of your choice"), [this] { printPages(); });
    button("PdfButton", tr("Save as PDF..."), tr("Save the pages as a PDF file"), [this] { savePdf(); });
    bar->addSeparator();
    button("FirstButton", QStringLiteral("|<"), tr("First page"), [this] { showPage(0); });
    button("PreviousButton", QStringLiteral("<"), tr("Previous page"), [this] { showPage(current_ - 1); });
    pageLabel_ = new QLabel(bar);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageLabel_);
    button("NextButton", QStringLiteral(">"), tr("Next page"), [this] { showPage(current_ + 1); });
    button("LastButton", QStringLiteral(">|"), tr("Last page"), [this] { showPage(pageCount() - 1); });
    bar->addSeparator();
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    zoomBox_->addItem(tr("Page width"));
    zoomBox_->addItem(tr("Whole page"));
    for (double z : kZooms)
        zoomBox_->addItem(QStringLiteral("%1%").arg(z * 100));
    bar->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { updateZoom(); });
    bar->addSeparator();
    QToolButton* close = button("CloseButton", tr("Close"), tr("Close the preview"), [this] { closePreview(); });
    setCancelButton(close);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    showPage(0);
}

Preview::~Preview() = default;

int Preview::pageCount() const { return engine_ ? engine_->pageCount() : 0; }

void Preview::showPage(int index)
{
    const int count = pageCount();
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    current_ = index;
    page_ = engine_->page(index);
    view_->setPage(&page_);
    pageLabel_->setText(tr("Page %1 of %2").arg(index + 1).arg(count));
    updateZoom();
    scroll_->verticalScrollBar()->setValue(0);
}

void Preview::updateZoom()
{
    if (!view_ || page_.size.isEmpty())
        return;
    const int choice = zoomBox_->currentIndex();
    const double screen = view_->screenScale();
    const QSize room = scroll_->viewport()->size() - QSize(2 * PageView::kDesk + 8, 2 * PageView::kDesk + 8);
    double zoom = 1.0;
    if (choice == FitWidth)
        zoom = room.width() / (page_.size.width() * screen);
    else if (choice == WholePage)
        zoom = std::min(room.width() / (page_.size.width() * screen), room.height() / (page_.size.height() * screen));
    else if (choice - 2 < static_cast<int>(std::size(kZooms)))
        zoom = kZooms[choice - 2];
    view_->setZoom(std::max(0.05, zoom));
}

void Preview::showEvent(QShowEvent* event)
{
    forms::ModalWindow::showEvent(event);
    updateZoom();
}

void Preview::resizeEvent(QResizeEvent* event)
{
    forms::ModalWindow::resizeEvent(event);
    updateZoom();
}

void Preview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(current_ + 1); return;
    case Qt::Key_PageUp: showPage(current_ - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(pageCount() - 1);
            return;
        }
        break;
    case Qt::Key_P:
        if (event->modifiers() & Qt::ControlModifier) {
            printPages();
            return;
        }
        break;
    default: break;
    }
    forms::ModalWindow::keyPressEvent(event);
}

void Preview::printPages()
{
    if (engine_)
        printWithChoice(*engine_, windowTitle(), true, this);
}

void Preview::savePdf()
{
    const QString suggested = QDir::current().filePath((name_.isEmpty() ? QStringLiteral("report") : name_) + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save as PDF"), suggested, tr("PDF files (*.pdf)"));
    if (!path.isEmpty())
        savePdf(path);
}

bool Preview::savePdf(const QString& path)
{
    QString error;
    const bool ok = engine_ && writePdf(path, windowTitle(), engine_->pageCount(),
                                        [this](int i) { return engine_->page(i); }, &error);
    if (!ok)
        forms::MsgBox(tr("The PDF file could not be written.\n%1").arg(error), forms::vbExclamation, windowTitle());
    return ok;
}

bool Preview::printWithChoice(Engine& engine, const QString& title, bool showDialog, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(title);
        dialog.setMinMax(1, std::max(1, engine.pageCount()));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        forms::MsgBox(tr("There is no printer to print on."), forms::vbExclamation, title);
        return false;
    }
    QString error;
    const bool ok = report::printPages(printer, title, engine.pageCount(), [&](int i) { return engine.page(i); }, &error);
    if (!ok)
        forms::MsgBox(tr("The pages could not be printed.\n%1").arg(error), forms::vbExclamation, title);
    return ok;
}

void Preview::run(std::unique_ptr<Engine> engine, const QString& caption, const QString& name, QWidget* parent)
{
    Preview preview(std::move(engine), caption, name, parent);
    // As large as the screen leaves room for, also where no window manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        preview.resize(screen->availableGeometry().size() - QSize(16, 48));
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    forms::showModal(preview);
}

} // namespace report
