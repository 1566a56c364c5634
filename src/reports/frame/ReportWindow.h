#pragma once
// ReportWindow: the frame every report window stands on. A window describes itself briefly (its
// name, caption, heading, size and buttons: a ReportFrame) and its filter rows and grids (rows of
// layout cells, a ReportBody); the frame owns what they all share:
//   - the heading, the View ("Display"), Print and Excel buttons and the wait picture, named
//     once and laid out by the layout builder with the window's rows, in twips as designed;
//   - the grid place (several grids overlaid, one showing at a time), the wait picture over it
//     and the totals panel under it;
//   - the run (ReportRun) with the window's buttons and timers, the busy state on the worker;
//   - the hand-over after a run: the print layout by name, or the export of the view on screen
//     to a workbook, which says why when it cannot be done.
//   - the order of Tab: the window's rows top to bottom, each row's controls left to right (a
//     panel's in its place), then the grids and their totals (Form::setTabOrderByLayout).
// The window keeps only its checks, its query call and its columns.
//
//   AccLedgers::AccLedgers() : ReportWindow({.name = "AccLedgers", .title = "Accounts Ledgers",
//                                             .heading = "Account Ledgers", .width = 14700, .height = 8400,
//                                             .buttons = {.viewTip = "View Ledger", ...}})
//   layoutReport({{720, {gap(1440), sized(NAMED(AccLbl), 1320, 285), sized(NAMED(ACodeTxt), 1680, 345)}}, ...},
//                {.top = 2100, .gridHeight = 5160, .grids = {NAMED(LedgerGrid)}, ...});

#include "reports/frame/ExcelExport.h"
#include "reports/frame/ReportRun.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"

#include <QList>
#include <QVBoxLayout>
#include <QString>

#include <functional>

#include <vector>

namespace reports {

// The widest client area a report window opens at: its room in the main window of a 1024 by 768
// screen, the MDI frame's borders aside (1016 pixels). A grid wider than the room left for it
// scrolls sideways inside the window, and its totals with it.
inline constexpr int kWidestReportWindow = 15240;
// The widest grid of a report window, 120 twips from either edge, and the room its record
// selectors and a vertical scroll bar take beside its columns.
inline constexpr int kWidestReportGrid = kWidestReportWindow - 2 * 120;
inline constexpr int kGridSelectorsAndScrollBar = 540;

// A run of a window's view, and of its print command when it prints (startViewRun).
struct ViewRun {
    db::Sql view;
    db::Sql print;                                // read before the view when the run prints
    QString layout;                               // the page layout a print shows
    std::function<void(db::Recordset&)> show;     // puts the view's rows on screen
    std::function<void()> exportView;             // the export after the rows are shown
    db::Recordset* printRows = nullptr;           // where the print's rows go (none: Parent->DetailRepRst)
    // The recordset `show` puts the view's rows into; with it the Excel button writes the rows
    // on screen without reading them again while they are what the view would read.
    const db::Recordset* rows = nullptr;
};

// A run of a window's long view shown as it is read (startViewStream), with its print.
struct ViewStream {
    std::vector<db::Sql> selects;  // the view, read one select after another
    // On the worker, first: what the print's rows and the view rest on (the costing).
    std::function<db::Status(db::Connection&)> prepare;
    // On the worker, after the print's rows: may choose other selects of the same rows (the
    // first ones apart from the rest, so that they come at once).
    std::function<db::Status(db::Connection&, std::vector<db::Sql>& selects)> split;
    db::Sql print;                                 // read before the view when the run prints
    // The sheet the Excel button writes (windows with one): for Excel the view's rows are counted
    // first, and a view too long for the sheet is refused before they are read; not counted
    // while the table that bounds them (CheckExportRows) has no more rows than the sheet holds.
    const SheetDescription* exportSheet = nullptr;
    ExportRowBound exportBound;
    db::Recordset* printRows = nullptr;            // where the print's rows go (none: Parent->DetailRepRst)
    db::Recordset* rows = nullptr;                 // the view, which `show` fills with the first rows
    std::function<void(db::Recordset& first)> show;
    QStringList totals;                            // the view's fields summed on the worker
    std::function<void(const std::vector<double>&)> showTotals;  // their sums, after the last row
    std::function<void()> printView;               // then the print (Print) ...
    std::function<void()> exportView;              // ... or the export (Excel)
    // The rows of the first part (RowStream::firstRows): fewer for a view whose rows each sum
    // many others, so that its first screen does not wait for a great part of the whole.
    int firstRows = RowStream().firstRows;
};

// The frame's buttons the window has, and their tool tips. A window with several print buttons
// (a control array PrintBttn of its own, each with its caption) has no print of the frame's and
// joins its own to the run: run().addButtons({&PrintBttn[0], &PrintBttn[1]}).
struct ReportButtons {
    bool view = true;
    bool print = true;
    bool excel = true;
    QString viewTip;
    QString printTip;
    QString excelTip;
};

// The short description of a report window.
struct ReportFrame {
    const char* name = "";   // the window's objectName (its registry name)
    QString title;           // its caption, and the title of its run's messages
    QString heading;         // the bold heading at the top left (empty: a panel of the rows has it)
    int width = 0;           // the client area, twips (0: the window sets it when it knows it)
    int height = 0;
    int headingWidth = 6000;
    ReportButtons buttons;
};

// One row of filters: its top (twips from the window's top) and its cells left to right, sized
// and spaced with forms::sized and forms::gap; the row is as tall as its tallest cell and each
// control stands centred in it.
struct FilterRow {
    int top = 0;
    std::vector<forms::Cell> cells;
};

// The grid place under the filter rows and the totals panel under it.
struct ReportBody {
    int left = 120;                      // twips, from the window's left edge
    int top = 0;                         // twips, from the window's top
    int width = 0;                       // the grid's columns (no wider than ShownGridWidth on screen)
    int gridHeight = 0;
    std::vector<forms::Named> grids;     // overlaid: one shows at a time
    int totalsGap = 60;                  // between the grid and the totals panel
    int totalsHeight = 0;                // 0: no totals panel
    std::vector<forms::Named> totals;    // overlaid panels, each over its grid
    // Or the totals on the window itself: one row of cells from the grid's left, totalsGap under it.
    std::vector<forms::Cell> totalsRow;
};

class ReportWindow : public forms::ChildWindow {
    Q_OBJECT
public:
    ~ReportWindow() override;

    const ReportFrame& frame() const { return frame_; }

    // ---- The frame's controls (containers before their contents) ----------------------------
    forms::PictureBox WaitPic;
    forms::Label Heading;
    forms::CommandButton ViewBttn{QStringLiteral("Display")};
    forms::CommandButton PrintBttn{QStringLiteral("Print")};
    forms::CommandButton ExcelBttn{QStringLiteral("Excel")};
    forms::Label WaitLbl{QStringLiteral("Please wait, while data is being exported to Excel ......")};

protected:
    explicit ReportWindow(ReportFrame frame);

    // Lays the window out: the heading, the rows, the grid place with the wait picture over it and
    // the totals panel under it. The frame's buttons are cells of the rows like the window's own
    // (NAMED(ViewBttn)), at their designed size (forms::sized).
    void layoutReport(const std::vector<FilterRow>& rows, const ReportBody& body);

    ReportRun& run() { return run_; }

    // The hand-over after a run: Print shows the page layout of that name (which says so when it
    // is not there; true when it was shown); Export writes the rows of the view on screen to a
    // new workbook on the worker and opens it (StartExcelExport), the busy bar and the wait
    // picture showing and the Excel button off meanwhile; an export that cannot be done says
    // why, titled as the window. True when the export started.
    bool printLayout(const QString& layout);
    bool exportView(const SheetDescription& sheet, ExportView view);

    // The run of a view with its print: the view (and, for Print, the print command before it)
    // read on the worker, the buttons off and the busy bar showing; on the window thread the
    // print rows go into the run's printRows (Parent->DetailRepRst unless it names another),
    // `show` takes the view's rows and the run ends, then Print shows the layout and Export
    // calls `exportView`. For Export the wait picture shows from the start until the export
    // begins. A failure is named and the screen stays as it was. False, and nothing started,
    // while a run is pending. Export with the rows on screen still what the view would read
    // (ReportRun::holdsRows) calls `exportView` at once, reading nothing.
    bool startViewRun(AfterRun then, ViewRun viewRun);
    // The same for a long view shown as it is read (ReportRun::startStream): on the worker the
    // print command's rows when the run prints, then `split`, then the selects into `rows`, the
    // first part through `show` at once and the rest joining it, the totals added part by part;
    // after the last row the run ends, `showTotals` writes the sums, the print's rows go into
    // their place and `printView` or `exportView` follows. For Export the wait picture shows from
    // the start until the export begins. A failure is named and leaves the rows read so far.
    // Export with the rows on screen still what the selects would read (ReportRun::holdsRows)
    // calls `exportView` at once, reading nothing.
    bool startViewStream(AfterRun then, ViewStream stream);
    // Whether a run for `then` needs no reading: an export while `rows` on screen are still what
    // `selects` would read (ReportRun::holdsRows), which writes them as they stand.
    bool exportsRowsOnScreen(AfterRun then, const db::Recordset& rows, const std::vector<db::Sql>& selects)
    {
        return then == AfterRun::Export && run_.holdsRows(rows, selects);
    }

private:
    ReportFrame frame_;
    ReportRun run_;
};

// The width a grid of `width` twips stands at, `left` twips from the window's edge and as far
// from its other edge: its own, or what the widest report window leaves it.
int ShownGridWidth(int width, int left = 120);
// The width a report grid needs to show its visible columns side by side: the columns, the
// record selectors and a vertical scroll bar (twips). A grid of more than ShownGridWidth leaves
// scrolls sideways.
int GridColumnsWidth(const forms::DataGrid& grid);
// Makes `column` of the grid as wide as the room its other visible columns leave in the widest
// report grid, so that the columns fill that grid side by side: a window at the widest gives a
// column the room the others need.
void FillWidestReportGrid(forms::DataGrid& grid, int column);
// The place of the totals panels under grids whose columns are `width` twips wide, shown
// `shownWidth` wide (ShownGridWidth): each panel is as wide as the columns; where a grid shows
// fewer than all of them, the panels move sideways as its columns scroll, so that every total
// stays under its column.
forms::Cell GridTotalsPlace(QWidget& window, const std::vector<forms::Named>& grids,
                            const std::vector<forms::Named>& panels, int width, int shownWidth, int height);

// The rows as one layout, each at its top (twips from the top of what the layout is placed on).
// `bottom`: where the last row ends, for what follows it.
QVBoxLayout* FilterRowsLayout(const std::vector<FilterRow>& rows, int* bottom = nullptr);
// The same as the whole layout of a window or a panel: the room under the last row stays empty,
// so every row keeps its top however tall the window is.
QVBoxLayout* FilterRowsPanel(const std::vector<FilterRow>& rows);

// The layout of a statement's preview dialog: its heading at the top left, its period panel under
// it and its button under that, `buttonLeft` twips from the left; the cells sized as designed.
// Tab walks them in that order.
void LayoutPreviewDialog(forms::Form& dialog, const forms::Cell& heading, const forms::Cell& panel,
                         const forms::Cell& button, int buttonLeft);
// The print step of a statement's preview dialog: its rows opened anew with the data-shape
// command (a failure fails the run), shown by `preview` (modal), closed, and the run ended.
void PreviewStatementRows(ReportRun& run, db::Recordset& rows, const db::Sql& shape,
                          const std::function<void()>& preview);
// The same with the rows the worker has read already: `read` becomes `rows`.
void PreviewStatementRows(ReportRun& run, db::Recordset& rows, db::Recordset&& read,
                          const std::function<void()>& preview);
// A statement's run (the balance sheet, the income statement): on the worker, `prepare` on the
// worker's handle (the costs, the closing stock, the statement's table), then the print rows of
// `shape` read there too; on the window thread the shared item list read again for the new
// costs, then the print step with the rows read. False, and nothing started, while a run is
// pending.
bool StartStatementRun(ReportRun& run, db::Recordset& rows, std::function<db::Status(db::Connection&)> prepare,
                       std::function<db::Sql(db::Connection&)> shape, std::function<void()> preview);

} // namespace reports
