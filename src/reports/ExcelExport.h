#pragma once
// ExcelExport: the report on screen copied into a new workbook, opened with the desktop's
// spreadsheet program. One frame serves every report window; what differs between them is a
// SheetDescription (title, column widths, headings, the view's field behind each column, the
// totals cells) and the values the window hands over (its view, its period box and dates,
// the texts of its totals boxes, its wait picture).
//
// The sheet:
//   row 1        the title in A1, bold, blue (palette colour 5)
//   row 2        the period line in A2, bold, blue (empty in a grey period box)
//   row 4        the headings, bold
//   rows 5..N+4  one row per record of the view, in its order, each value as the view holds
//                it (a date stays a date, an amount a number; an empty value an empty cell)
//   row N+6      the totals boxes' texts, bold, under their columns; only when N > 0
// Rows are counted in 32 bits, so a report of any length the sheet can hold is complete. A
// text is never taken as a formula; one that reads as a number or a date becomes one, so the
// totals ("1,234.50", " (12.50)") stay numbers.
//
// The export shows the busy pointer and the wait picture while it runs and restores both on
// every way out. Any failure (a view that cannot be read, a value the sheet cannot hold, a file
// that cannot be written) ends it silently, with no file left behind and nothing opened; but
// a workbook written that no program of the desktop opens is kept, and the user is told where
// (ExportKeptText). Each export is a new file in a new
// owner-only temporary folder; the view's current row does not move.
//
//   const SheetDescription& d = SaleListSheet();
//   ExportView v{.view = &ViewRst, .periodBox = SelectionOpt[3].value(), .from = DateFrom.value(),
//                .to = DateTo.value(), .totals = {{"TGr", TGr.text()}, ...}, .waitPic = &WaitPic};
//   ExcelExport(d, v);

#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

namespace reports {

struct SheetWidth {
    QString columns;  // "A:A", "D:L"
    int width = 0;    // characters
};

struct SheetColumn {
    QString heading;  // row 4
    QString field;    // the view's field (any case)
};

struct SheetTotal {
    QString column;   // "F"
    QString box;      // the window's totals box whose text goes there ("TGr")
};

struct SheetDescription {
    QString title;
    QList<SheetWidth> widths;    // set in this order
    QList<SheetColumn> columns;  // from column A on
    QList<SheetTotal> totals;    // left to right
};

// The values the window hands over.
struct ExportView {
    const db::Recordset* view = nullptr;
    int periodBox = 0;            // the period check box: 0 unticked, 1 ticked, 2 grey
    QDate from;                   // its two dates
    QDate to;
    QHash<QString, QString> totals;  // box name -> its text as shown
    QWidget* waitPic = nullptr;   // shown while the export runs
    QDate today = QDate::currentDate();
};

// The period line of cell A2: "For The Period From  <from>  To  <to>" when ticked, "For The
// Period Ended On  <today>" when unticked, empty in the grey state; dates "mmmm dd, yyyy".
QString ExportPeriodLine(int periodBox, const QDate& from, const QDate& to, const QDate& today);

// Fills the book with the sheet. False with the reason in *error when the view is not open,
// names no such field or cannot be read, or the book refuses a value.
bool FillExportSheet(sheet::Workbook& book, const SheetDescription& sheet, const ExportView& view,
                     QString* error = nullptr);

// The message of a workbook kept because nothing opened it (information icon).
inline constexpr const char* kExportKeptTitle = "Export";
QString ExportKeptText(const QString& path);

// The whole export: busy pointer, wait picture, the sheet, then the workbook written to a new
// private folder and opened (sheet::Workbook::show). False, with the reason in *error for
// the caller's tests, on any failure.
bool ExcelExport(const SheetDescription& sheet, const ExportView& view, QString* error = nullptr);

} // namespace reports
