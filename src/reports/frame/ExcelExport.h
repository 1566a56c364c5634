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
// A window may give its own title and period line, and a lead row (row 5, its cells as typed
// entries, not bold) that moves the records and the totals one row down.
// Rows are counted in 32 bits, so a report of any length the sheet can hold is complete. The
// frame's texts (title, period, headings, totals) are read as typed entries: never as a
// formula, and one that reads as a number or a date becomes one, so the totals ("1,234.50",
// " (12.50)") stay numbers. The active cell is the last totals cell (the last heading when
// there are no rows).
//
// Each column's cells are written by the type of the view's field behind it, read once: a date
// field's as dates, a number field's as numbers, a text field's as the texts they are; an
// expression's by what each value is. A text keeps the first 32,767 characters a cell holds.
//
// Two ways of running it:
//   - StartExcelExport, the Excel button of a report window: the view's query is run again on
//     the worker, on its own connection, and its rows go straight into the workbook as they are
//     read, so that no cell is held; the window shows its busy bar and wait picture and stays
//     responsive, and its Excel button is off until the export is done (a second click starts
//     nothing). Then, on the window thread, the workbook is opened. A failure is named in a
//     message box titled as the window's run.
//   - ExcelExport, rows already in memory (a view the caller holds): on the calling thread,
//     under the busy pointer and the wait picture; any failure ends it silently.
// Either way nothing is left behind on a failure, but a workbook written that no program of the
// desktop opens is kept, and the user is told where (ExportKeptText). Each export is a new file
// in a new owner-only temporary folder; a view's current row does not move.
//
//   ExportView v{.query = SalePurchaseViewSql(...), .periodBox = SelectionOpt[3].value(),
//                .from = DateFrom.value(), .to = DateTo.value(), .totals = {{"TGr", TGr.text()}, ...},
//                .waitPic = &WaitPic};
//   StartExcelExport(ExportRunOf(*this, caption, ExcelBttn), SaleListSheet(), v);

#include "reports/frame/ReportRun.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/sheet/SheetWriter.h"

#include <QAbstractButton>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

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

// A cell the window writes beside the rows (a brought-forward line).
struct SheetCell {
    QString column;  // "D"
    QString text;
};

// The values the window hands over.
struct ExportView {
    const db::Recordset* view = nullptr;  // ExcelExport: the rows on screen
    db::Sql query;                        // StartExcelExport: the query of the view
    int periodBox = 0;            // the period check box: 0 unticked, 1 ticked, 2 grey
    QDate from;                   // its two dates
    QDate to;
    QHash<QString, QString> totals;  // box name -> its text as shown
    QWidget* waitPic = nullptr;   // shown while the export runs
    QDate today = QDate::currentDate();
    std::optional<QString> title;       // A1 in place of the sheet's title (the ledger's account)
    std::optional<QString> periodLine;  // A2 in place of the period box's line
    QList<SheetCell> leadRow;           // row 5 before the records, which then start in row 6
};

// The period line of cell A2: "For The Period From  <from>  To  <to>" when ticked, "For The
// Period Ended On  <today>" when unticked, empty in the grey state; dates "mmmm dd, yyyy".
QString ExportPeriodLine(int periodBox, const QDate& from, const QDate& to, const QDate& today);

// The sheet written into `out` from the rows of the view's query read on `connection` (the
// worker's part of StartExcelExport); the workbook is complete once out.finish() succeeds.
db::Status WriteExportSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view,
                            db::Connection& connection);

// The message of a workbook kept because nothing opened it (information icon).
inline constexpr const char* kExportKeptTitle = "Export";
QString ExportKeptText(const QString& path);

// The export of the rows in view.view: busy pointer, wait picture, the sheet written to a new
// private folder, then opened. False, with the reason in *error for the caller's tests, on any
// failure; *toldUser (when given) is true when the user has been told already (a workbook kept).
bool ExcelExport(const SheetDescription& sheet, const ExportView& view, QString* error = nullptr,
                 bool* toldUser = nullptr);

// The run of a window's exports (made on first use, it lives as long as the window): the
// window's busy bar, `button` off while an export is pending, failures titled `title`.
ReportRun& ExportRunOf(QWidget& window, const QString& title, QAbstractButton& button);

// The export of the rows of view.query on the worker (see the top). False, and nothing started,
// while an export of the run is pending.
bool StartExcelExport(ReportRun& run, const SheetDescription& sheet, const ExportView& view);

} // namespace reports
