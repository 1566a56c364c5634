#pragma once
// Drawing laid-out pages with QPainter: on the preview, a printer or a PDF file.

#include "platform/report/Page.h"

#include <QPageLayout>

#include <functional>

class QPainter;
class QPrinter;

namespace report {

// Draws a page; the painter's unit must be one twip from the sheet's top left corner.
void paintPage(QPainter& painter, const Page& page);

// The page layout (paper and orientation, no margins) of a sheet of a size in twips.
QPageLayout sheetLayout(const QSize& twips);

using PageSupplier = std::function<Page(int index)>;

// Writes pages [0, pageCount) to a PDF file. False and *error when the file cannot be written.
bool writePdf(const QString& path, const QString& title, int pageCount, const PageSupplier& page,
              QString* error = nullptr);
// Prints pages to a printer: the pages of the printer's page range, or all of them.
bool printPages(QPrinter& printer, const QString& title, int pageCount, const PageSupplier& page,
                QString* error = nullptr);

} // namespace report
