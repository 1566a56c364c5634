#include "reports/frame/ReportWindow.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace reports {

namespace {

constexpr int kHeadingTop = 120;
constexpr int kHeadingLeft = 120;
constexpr int kHeadingHeight = 400;
constexpr int kWaitWidth = 6000;
constexpr int kWaitHeight = 900;

QList<QAbstractButton*> frameButtons(const ReportButtons& tips, forms::CommandButton& view,
                                     forms::CommandButton& print, forms::CommandButton& excel)
{
    QList<QAbstractButton*> out;
    const std::tuple<bool, const QString*, forms::CommandButton*> buttons[] = {
        {tips.view, &tips.viewTip, &view}, {tips.print, &tips.printTip, &print}, {tips.excel, &tips.excelTip, &excel}};
    for (auto [has, tip, button] : buttons)
        if (has) {
            button->setToolTip(*tip);
            out << button;
        }
    return out;
}

// Several controls in one place of a fixed size.
forms::Cell overlaid(const std::vector<forms::Named>& controls, int width, int height)
{
    forms::Cell c;
    c.controls = controls;
    c.overlay = true;
    return forms::sized(c, width, height);
}

// A row's cells with each control at the pixel its place in twips converts to alone (as a
// design's absolute places do), not where the rounded gaps and widths before it add up to.
// From a nested layout, a control of its own width or a stretch on, the cells stay as given.
std::vector<forms::Cell> pixelExact(const std::vector<forms::Cell>& cells)
{
    std::vector<forms::Cell> out;
    int x = 0;    // twips, where the next place starts
    int xPx = 0;  // pixels taken so far
    bool exact = true;
    for (const forms::Cell& c : cells) {
        const bool onePlace = c.controls.size() == 1 && c.controls.front().objects.size() == 1;
        if (!exact || c.layout || c.stretchFactor > 0 || (!c.controls.empty() && (c.width <= 0 || !onePlace))) {
            if (exact && forms::px(x) > xPx)
                out.push_back(forms::gap(forms::twips(forms::px(x) - xPx)));  // the gaps before it
            exact = false;
            out.push_back(c);
            continue;
        }
        x += c.gap;
        if (c.controls.empty())
            continue;
        const int leftPx = forms::px(x);
        if (leftPx > xPx)
            out.push_back(forms::gap(forms::twips(leftPx - xPx)));
        forms::Cell placed = c;
        placed.gap = 0;
        placed.width = forms::twips(forms::px(c.width));
        out.push_back(placed);
        xPx = std::max(leftPx, xPx) + forms::px(c.width);
        x += c.width;
    }
    return out;
}

} // namespace

void LayoutPreviewDialog(forms::Form& dialog, const forms::Cell& heading, const forms::Cell& panel,
                         const forms::Cell& button, int buttonLeft)
{
    dialog.setTabOrderByLayout(true);
    const forms::Spacing row{.hSpacing = 0};
    forms::place(dialog, forms::vbox({forms::hbox({forms::gap(kHeadingLeft), heading, forms::stretch()}, row),
                                      forms::gap(80),
                                      forms::hbox({forms::gap(kHeadingLeft), panel, forms::stretch()}, row),
                                      forms::gap(180),
                                      forms::hbox({forms::gap(buttonLeft), button, forms::stretch()}, row),
                                      forms::stretch()},
                                     {.top = kHeadingTop, .vSpacing = 0}));
}

void PreviewStatementRows(ReportRun& run, db::Recordset& rows, const db::Sql& shape,
                          const std::function<void()>& preview)
{
    const db::Status s = ReopenRecordset(rows, shape, ::Parent->KrovconnShape, db::adLockOptimistic);
    if (!s)
        return run.fail(s);
    preview();
    rows.Close();
    run.end();
}

void PreviewStatementRows(ReportRun& run, db::Recordset& rows, db::Recordset&& read,
                          const std::function<void()>& preview)
{
    rows.Close();
    rows = std::move(read);
    preview();
    rows.Close();
    run.end();
}

bool StartStatementRun(ReportRun& run, db::Recordset& rows, std::function<db::Status(db::Connection&)> prepare,
                       std::function<db::Sql(db::Connection&)> shape, std::function<void()> preview)
{
    return run.startWork<db::Recordset>(
        [prepare = std::move(prepare), shape = std::move(shape)](forms::WorkerTask& task, db::Recordset& read) {
            db::Status s = prepare(task.connection());
            if (s)
                s = read.TryOpen(shape(task.connection()), task.connection(), db::adOpenStatic, db::adLockReadOnly);
            read.Detach();
            return s;
        },
        [&run, &rows, preview = std::move(preview)](db::Recordset& read) {
            app::LoadItemList(*::Parent);  // the shared item list carries the new costs
            PreviewStatementRows(run, rows, std::move(read), preview);
        });
}

ReportWindow::ReportWindow(ReportFrame frame)
    : frame_(std::move(frame)),
      run_(frame_.title, frameButtons(frame_.buttons, ViewBttn, PrintBttn, ExcelBttn))
{
    setObjectName(QString::fromLatin1(frame_.name));
    setWindowTitle(frame_.title);
    setTabOrderByLayout(true);
    if (frame_.width > 0)
        setClientSizeTwips(frame_.width, frame_.height);
    Heading.setCaption(frame_.heading);
    Heading.setFontBold(true);
    Heading.setFontSize(12);
    WaitPic.setFrameShape(QFrame::Box);
    forms::place(WaitPic, forms::vbox({forms::sized(NAMED(WaitLbl), kWaitWidth - 240, 300)},
                                      {.left = 120, .top = 300, .right = 120, .bottom = 300}));
}

ReportWindow::~ReportWindow() = default;

QVBoxLayout* FilterRowsLayout(const std::vector<FilterRow>& rows, int* bottom)
{
    auto* page = new QVBoxLayout();
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    int yPx = 0;  // each row at the pixel its top converts to
    for (const FilterRow& row : rows) {
        std::vector<forms::Cell> cells = pixelExact(row.cells);
        cells.push_back(forms::stretch());
        page->addSpacing(forms::px(row.top) - yPx);  // less than none where rows overlap
        page->addLayout(forms::hbox(cells, {.hSpacing = 0}));
        yPx = forms::px(row.top) + forms::px(forms::rowHeight(row.cells));
    }
    if (bottom)
        *bottom = forms::twips(yPx);
    return page;
}

int ShownGridWidth(int width, int left) { return std::min(width, kWidestReportWindow - 2 * left); }

int GridColumnsWidth(const forms::DataGrid& grid)
{
    int width = kGridSelectorsAndScrollBar;
    for (int c = 0; c < grid.columnCount(); ++c)
        width += grid.column(c).visible() ? grid.column(c).width() : 0;
    return width;
}

void FillWidestReportGrid(forms::DataGrid& grid, int column)
{
    forms::GridColumn& filled = grid.column(column);
    filled.setWidth(filled.width() + kWidestReportGrid - GridColumnsWidth(grid));
}

forms::Cell GridTotalsPlace(QWidget& window, const std::vector<forms::Named>& grids,
                            const std::vector<forms::Named>& panels, int width, int shownWidth, int height)
{
    if (shownWidth >= width || panels.empty())
        return overlaid(panels, width, height);
    // A strip as wide as the grid shows, the panels in it at their whole width, moved as the
    // grid's columns move.
    auto* strip = new QWidget(&window);
    strip->setObjectName(QLatin1String(panels.front().name) + QLatin1String("Strip"));
    strip->setFixedSize(forms::px(shownWidth), forms::px(height));
    std::vector<QWidget*> moved;
    for (const forms::Named& p : panels) {
        p.apply();
        for (QObject* o : p.objects)
            if (o->isWidgetType()) {
                auto* panel = static_cast<QWidget*>(o);
                panel->setParent(strip);
                panel->setGeometry(0, 0, forms::px(width), forms::px(height));
                moved.push_back(panel);
            }
    }
    for (const forms::Named& g : grids)
        for (QObject* o : g.objects)
            if (auto* grid = qobject_cast<QTableView*>(o))
                QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, strip, [grid, moved] {
                    for (QWidget* panel : moved)
                        panel->move(-grid->horizontalHeader()->offset(), 0);
                });
    auto* place = new QHBoxLayout();
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(strip);
    return forms::Cell(place);
}

QVBoxLayout* FilterRowsPanel(const std::vector<FilterRow>& rows)
{
    QVBoxLayout* page = FilterRowsLayout(rows);
    page->addStretch();
    return page;
}

void ReportWindow::layoutReport(const std::vector<FilterRow>& rows, const ReportBody& body)
{
    std::vector<FilterRow> all;
    if (!frame_.heading.isEmpty())
        all.push_back({kHeadingTop,
                       {forms::gap(kHeadingLeft), forms::sized(NAMED(Heading), frame_.headingWidth, kHeadingHeight)}});
    else
        Heading.hide();  // a filter panel of the window's rows carries it
    all.insert(all.end(), rows.begin(), rows.end());
    int y = 0;
    QVBoxLayout* page = FilterRowsLayout(all, &y);

    // The grids overlaid, the wait picture in their middle.
    const int shownWidth = ShownGridWidth(body.width, body.left);
    auto* place = new QGridLayout();
    place->setContentsMargins(0, 0, 0, 0);
    place->addLayout(forms::hbox({overlaid(body.grids, shownWidth, body.gridHeight)}), 0, 0);
    place->addLayout(forms::hbox({forms::sized(NAMED(WaitPic), kWaitWidth, kWaitHeight)}), 0, 0, Qt::AlignCenter);
    page->addSpacing(forms::px(body.top - y));
    page->addLayout(forms::hbox({forms::gap(body.left), forms::Cell(place), forms::stretch()}, {.hSpacing = 0}));
    if (body.totalsHeight > 0 && !body.totals.empty()) {
        page->addSpacing(forms::px(body.totalsGap));
        page->addLayout(forms::hbox({forms::gap(body.left),
                                     GridTotalsPlace(*this, body.grids, body.totals, body.width, shownWidth,
                                                     body.totalsHeight),
                                     forms::stretch()},
                                    {.hSpacing = 0}));
    } else if (!body.totalsRow.empty()) {
        std::vector<forms::Cell> row{forms::gap(body.left)};
        row.insert(row.end(), body.totalsRow.begin(), body.totalsRow.end());
        row = pixelExact(row);
        row.push_back(forms::stretch());
        page->addSpacing(forms::px(body.totalsGap));
        page->addLayout(forms::hbox(row, {.hSpacing = 0}));
    }
    page->addStretch();
    forms::place(*this, page);
    WaitPic.hide();
    page->activate();
}

bool ReportWindow::printLayout(const QString& layout)
{
    return app::ShowLayout(layout);
}

namespace {

// What the worker of a view run hands back, each detached from its handle.
struct ViewRunRows {
    db::Recordset view;
    db::Recordset print;
};

} // namespace

bool ReportWindow::startViewRun(AfterRun then, ViewRun r)
{
    if (!::Parent)
        return false;
    if (r.exportView && r.rows && exportsRowsOnScreen(then, *r.rows, {r.view})) {
        r.exportView();
        return true;
    }
    const bool printing = then == AfterRun::Print;
    const db::Database::Mark before = ReportRun::fileMark();
    const bool started = run().startWork<ViewRunRows>(
        [view = r.view, print = r.print, printing](forms::WorkerTask& task, ViewRunRows& out) -> db::Status {
            db::Status status;
            if (printing)
                status = out.print.TryOpen(print, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            if (status)
                status = out.view.TryOpen(view, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            out.print.Detach();
            out.view.Detach();
            return status;
        },
        [this, then, r, before](ViewRunRows& rows) {
            if (then == AfterRun::Print) {
                db::Recordset& printRows = r.printRows ? *r.printRows : ::Parent->DetailRepRst;
                printRows.Close();
                printRows = std::move(rows.print);
            }
            if (r.rows)
                run().keepRows(rows.view, {r.view}, before);  // `show` takes them into r.rows
            if (r.show)
                r.show(rows.view);
            run().end();
            if (then == AfterRun::Print) {
                (void)printLayout(r.layout);
            } else if (then == AfterRun::Export) {
                WaitPic.hide();  // the export shows it for its own run
                if (r.exportView)
                    r.exportView();
            }
        },
        [this] { WaitPic.hide(); });
    if (started && then == AfterRun::Export) {
        WaitPic.show();
        WaitPic.raise();
    }
    return started;
}

bool ReportWindow::startViewStream(AfterRun then, ViewStream v)
{
    if (!::Parent || !v.rows)
        return false;
    if (v.exportView && exportsRowsOnScreen(then, *v.rows, v.selects)) {
        v.exportView();
        return true;
    }
    // What the worker gathers as it reads: the totals, carried from one part to the next, and
    // the print's rows (detached from its handle).
    struct Gathered {
        FieldSums totals;
        db::Recordset print;
    };
    auto gathered = std::make_shared<Gathered>();
    gathered->totals = FieldSums(v.totals);
    const db::Sql print = then == AfterRun::Print ? v.print : db::Sql();
    const bool started = run().startStream(
        *v.rows,
        {.selects = v.selects,
         .before = [gathered, print, prepare = v.prepare, split = v.split,
                    exportSheet = then == AfterRun::Export ? v.exportSheet : nullptr,
                    exportBound = v.exportBound](forms::WorkerTask& task, RowStream& plan) -> db::Status {
             if (prepare)
                 if (const db::Status s = prepare(task.connection()); !s)
                     return s;
             if (exportSheet)
                 for (const db::Sql& select : plan.selects)
                     if (const db::Status s = CheckExportRows(*exportSheet, select, task.connection(), exportBound); !s)
                         return s;
             if (!print.isEmpty()) {
                 const db::Status s =
                     gathered->print.TryOpen(print, task.connection(), db::adOpenStatic, db::adLockReadOnly);
                 gathered->print.Detach();
                 if (!s)
                     return s;
             }
             return split ? split(task.connection(), plan.selects) : db::Status();
         },
         .eachPart = [gathered](db::Recordset& part) {
             gathered->totals.add(part);
             return db::Status();
         },
         .show = v.show,
         .complete =
             [this, then, gathered, printed = !print.isEmpty(), v] {
                 if (v.showTotals)
                     v.showTotals(gathered->totals.values());
                 if (printed) {
                     db::Recordset& printRows = v.printRows ? *v.printRows : ::Parent->DetailRepRst;
                     printRows.Close();
                     printRows = std::move(gathered->print);
                 }
                 if (then == AfterRun::Print && v.printView) {
                     v.printView();
                 } else if (then == AfterRun::Export) {
                     WaitPic.hide();  // the export shows it for its own run
                     if (v.exportView)
                         v.exportView();
                 }
             },
         .failed = [this] { WaitPic.hide(); },
         .firstRows = v.firstRows});
    // Excel: the wait picture shows from the click, while the rows and then the export are read.
    if (started && then == AfterRun::Export) {
        WaitPic.show();
        WaitPic.raise();
    }
    return started;
}

bool ReportWindow::exportView(const SheetDescription& sheet, ExportView view)
{
    view.waitPic = &WaitPic;
    return StartExcelExport(ExportRunOf(*this, frame_.title, ExcelBttn), sheet, view);
}

} // namespace reports
