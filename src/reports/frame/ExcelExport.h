#pragma once
// ExcelExport: the report on screen copied into a new workbook, opened with the desktop's
// spreadsheet program. One frame serves every report window; what differs between them is a
// SheetDescription (title, column widths, headings, the view's field behind each column, the
// totals cells, and where a window has them the title box, the words of the period line and an
// opening row) and the values the window hands over (its view, its period box and dates, the
// texts of the boxes the sheet names, its wait picture).
//
// The sheet:
//   row 1        the title in A1 (the sheet's own, or the text of a box: the ledger's account),
//                bold, blue (palette colour 5)
//   row 2        the period line in A2, bold, blue (empty in a grey period box)
//   row 4        the headings, bold
//   row 5        where the sheet has one, the opening row: the texts of its boxes, not bold;
//                the records then start in row 6
//   rows 5..N+4  one row per record of the view, in its order, each value as the view holds
//                it (a date stays a date, an amount a number, a text is read as typed; an
//                empty value an empty cell)
//   row N+6      the totals boxes' texts, bold, under their columns; only when N > 0 (a row
//                lower with an opening row)
// Rows are counted in 32 bits, so a report of any length the sheet can hold is complete; one
// that a sheet cannot hold (1,048,576 rows with its headings and totals) is refused before its
// rows are read or a cell is written, the message naming its rows and the sheet's. The
// frame's texts (title, period, headings, opening row, totals) are read as typed entries: never
// as a formula, and one that reads as a number or a date becomes one, so the totals ("1,234.50",
// " (12.50)") stay numbers. The active cell is the last totals cell (the last heading when
// there are no rows).
//
// Each column's cells are written by the type of the view's field behind it, read once: a date
// field's as dates, a number field's as numbers, a text field's texts as typed entries, as the
// frame's texts are (a vendor's invoice number "10" becomes the number 10, "2024-03-05" a date,
// "=1+1" stays that text); an expression's by what each value is. A text keeps the first 32,767
// characters a cell holds.
//
// Two ways of running it:
//   - StartExcelExport, the Excel button of a report window: the rows are written on the
//     worker, either the view's query run again on its own connection (counted first, unless
//     the window knows how many rows it gives), its rows going straight into the workbook as
//     they are read, or the rows of the view on screen, through a clone taken on the window
//     thread (the view's current row does not move). The window shows its
//     busy bar and wait picture and stays responsive, and its Excel button is off until the
//     export is done (a second click starts nothing). Then, on the window thread, the workbook
//     is opened. A failure is named in a message box titled as the window's run.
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
//   v.view = &bin;  // or the rows on screen
//   v.totals = {{"IName", IName.text()}, {"OBLbl1", OBLbl1.caption()}, ...};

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

// A cell that takes the text of a box or label of the window, as shown.
struct SheetBoxCell {
    QString column;   // "F"
    QString box;      // the box whose text goes there ("TGr", "TtlLbl")
};
using SheetTotal = SheetBoxCell;

// The words of the period line in A2, with the dates "mmmm dd, yyyy".
enum class SheetPeriod {
    Report,  // by the period box: "For The Period From  <from>  To  <to>" ticked, "For The
             // Period Ended On  <today>" unticked, nothing grey
    Ledger,  // the same with the ledgers' words and single blanks: "Ledger For The Period From
             // <from> To <to>", "Ledger For The Period Ended On <today>", nothing grey
    FromTo,  // always "From <from> To <to>" (no period box)
    AsOn,    // always "As On <to>"
};

struct SheetDescription {
    QString title;
    QList<SheetWidth> widths;    // set in this order
    QList<SheetColumn> columns;  // from column A on
    QList<SheetTotal> totals;    // left to right
    QString titleBox;            // A1 takes this box's text in place of the title (the account)
    SheetPeriod period = SheetPeriod::Report;
    QList<SheetBoxCell> openingRow;  // row 5 (the brought-forward line); the records from row 6
};

// The values the window hands over.
struct ExportView {
    const db::Recordset* view = nullptr;  // ExcelExport: the rows on screen
    db::Sql query;                        // StartExcelExport: the query of the view
    int periodBox = 0;            // the period check box: 0 unticked, 1 ticked, 2 grey
    QDate from;                   // its two dates
    QDate to;
    // Box or label name -> its text as shown: the totals boxes, and the title box and the
    // opening row's boxes where the sheet names them.
    QHash<QString, QString> totals;
    QWidget* waitPic = nullptr;   // shown while the export runs
    QDate today = QDate::currentDate();
    // The rows `query` gives, where the window knows them (its view on screen holds them); -1:
    // the worker counts them before it reads them.
    qint64 records = -1;
};

// ---- The rows a sheet holds ----------------------------------------------------------------
// The rows of a sheet an export of `records` records fills: the title, the period line, an empty
// row and the headings, the opening row where the sheet has one, the records, and after records
// an empty row and the totals row where the sheet has totals.
qint64 ExportSheetRows(const SheetDescription& sheet, qint64 records);
// The rows a sheet holds: sheet::kMaxRows, or what a test set.
qint64 ExportSheetRowLimit();
// Tests: a sheet of that many rows (nullopt: of sheet::kMaxRows), so that a small report is too long.
void SetExportSheetRowsForTests(std::optional<qint64> rows);
// Why an export of `records` records cannot be made, the records and the sheet's rows named:
// "The report has 1,390,412 rows: with its headings and totals that is 1,390,418 rows, more
// than the 1,048,576 rows a sheet holds, so it has not been exported."; empty when they fit.
QString ExportTooLongText(const SheetDescription& sheet, qint64 records);
// The check before a query's rows are read for `sheet`: its rows counted on `connection` (the
// same conditions, nothing read), a failure with ExportTooLongText when the sheet cannot hold them.
db::Status CheckExportRows(const SheetDescription& sheet, const db::Sql& query, db::Connection& connection);

// The period line of cell A2 in the words of `period` (SheetPeriod); the period box decides
// only Report and Ledger: 1 ticked, 0 unticked, any other state (grey) nothing.
QString ExportPeriodLine(SheetPeriod period, int periodBox, const QDate& from, const QDate& to, const QDate& today);
// The report's words: "For The Period From  <from>  To  <to>" when ticked, "For The Period Ended
// On  <today>" when unticked, empty in the grey state.
QString ExportPeriodLine(int periodBox, const QDate& from, const QDate& to, const QDate& today);

// The sheet written into `out` from the rows of the view's query read on `connection` (the
// worker's part of StartExcelExport), after the check that the sheet holds them (by
// view.records, or counted first); the workbook is complete once out.finish() succeeds.
db::Status WriteExportSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view,
                            db::Connection& connection);
// The same from the rows of view.view, on the calling thread.
db::Status WriteExportSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view);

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

// The export on the worker (see the top): the rows of view.query, or with view.view set the
// rows of that view through a clone taken now. False, and nothing started, while an export of
// the run is pending, or when the view on screen has more rows than a sheet holds (the run's
// failure names them).
bool StartExcelExport(ReportRun& run, const SheetDescription& sheet, const ExportView& view);

} // namespace reports
