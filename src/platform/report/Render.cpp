#include "platform/report/Render.h"

#include "platform/report/Fonts.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace report {

namespace {

void paintText(QPainter& painter, TextMeasure& measure, const PageItem& it)
{
    const TextMeasure::Metrics& m = measure.metrics(it.font);
    painter.setFont(m.font);
    painter.setPen(it.color.isValid() ? it.color : QColor(Qt::black));
    if (it.clip) {
        painter.save();
        painter.setClipRect(it.rect, Qt::IntersectClip);
    }
    const double ascent = m.metrics.ascent() + std::max(0.0, (it.lineHeight - m.metrics.height()) / 2);
    for (qsizetype i = 0; i < it.lines.size(); ++i) {
        const QString& line = it.lines[i];
        const double advance = m.metrics.horizontalAdvance(line);
        double x = it.rect.x();
        if (it.align == Align::Right)
            x = it.rect.x() + it.rect.width() - advance;
        else if (it.align == Align::Center)
            x = it.rect.x() + (it.rect.width() - advance) / 2;
        const double baseline = it.rect.y() + static_cast<double>(i) * it.lineHeight + ascent;
        painter.drawText(QPointF(x, baseline), line);
    }
    if (it.clip)
        painter.restore();
}

void paintBox(QPainter& painter, const PageItem& it)
{
    if (it.fill.isValid())
        painter.fillRect(it.rect, it.fill);
    if (it.border.isValid()) {
        const double w = std::max(1, it.lineWidth);
        QPen pen(it.border, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(it.rect).adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
}

void paintPicture(QPainter& painter, const PageItem& it)
{
    const QSizeF own(it.image.width() * kTwipsPerPixel, it.image.height() * kTwipsPerPixel);
    QRectF target;
    switch (it.sizeMode) {
    case SizeMode::Clip: target = QRectF(it.rect.topLeft(), own); break;
    case SizeMode::Stretch: target = it.rect; break;
    case SizeMode::Zoom: {
        const QSizeF fitted = own.scaled(it.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(it.rect.x() + (it.rect.width() - fitted.width()) / 2,
                                it.rect.y() + (it.rect.height() - fitted.height()) / 2),
                        fitted);
        break;
    }
    }
    painter.save();
    painter.setClipRect(it.rect, Qt::IntersectClip);
    painter.drawImage(target, it.image);
    painter.restore();
}

void paintLine(QPainter& painter, const PageItem& it)
{
    QPen pen(it.color.isValid() ? it.color : QColor(Qt::black), std::max(1, it.lineWidth), Qt::SolidLine,
             Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(it.line);
}

} // namespace

void paintPage(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    TextMeasure measure;
    for (const PageItem& it : page.items) {
        switch (it.kind) {
        case PageItem::Kind::Text: paintText(painter, measure, it); break;
        case PageItem::Kind::Box: paintBox(painter, it); break;
        case PageItem::Kind::Picture: paintPicture(painter, it); break;
        case PageItem::Kind::Line: paintLine(painter, it); break;
        }
    }
    painter.restore();
}

QPageLayout sheetLayout(const QSize& twips)
{
    const double w = std::min(twips.width(), twips.height()) / double(kTwipsPerInch);
    const double h = std::max(twips.width(), twips.height()) / double(kTwipsPerInch);
    const QPageSize size(QSizeF(w, h), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, twips.width() > twips.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool writePdf(const QString& path, const QString& title, int pageCount, const PageSupplier& page, QString* error)
{
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QPdfWriter writer(path);
    writer.setResolution(kTwipsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Telquist Financials"));
    const int count = std::max(1, pageCount);
    Page current = pageCount > 0 ? page(0) : Page{};
    if (current.size.isEmpty())
        current.size = QSize(11906, 16838);
    writer.setPageLayout(sheetLayout(current.size));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(QStringLiteral("cannot write %1").arg(path));
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            current = page(i);
            writer.setPageLayout(sheetLayout(current.size));
            writer.newPage();
        }
        paintPage(painter, current);
    }
    if (!painter.end())
        return failed(QStringLiteral("cannot write %1").arg(path));
    if (QFileInfo(path).size() <= 0)
        return failed(QStringLiteral("cannot write %1").arg(path));
    return true;
}

bool printPages(QPrinter& printer, const QString& title, int pageCount, const PageSupplier& page, QString* error)
{
    int from = 1, to = std::max(1, pageCount);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to) {
        if (error)
            *error = QStringLiteral("no page to print");
        return false;
    }
    printer.setDocName(title);
    printer.setFullPage(true);
    Page current = pageCount > 0 ? page(from - 1) : Page{};
    if (current.size.isEmpty())
        current.size = QSize(11906, 16838);
    printer.setPageLayout(sheetLayout(current.size));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("the printer cannot be opened");
        return false;
    }
    const double scale = printer.resolution() / double(kTwipsPerInch);
    for (int n = from; n <= to; ++n) {
        if (n > from) {
            current = page(n - 1);
            printer.setPageLayout(sheetLayout(current.size));
            printer.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, current);
        painter.restore();
    }
    painter.end();
    return true;
}

} // namespace report
