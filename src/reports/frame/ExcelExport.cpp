#include "reports/frame/ExcelExport.h"

#include "platform/db/RowReader.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Worker.h"
#include "platform/sheet/BookFolder.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace reports {

namespace {

constexpr int kExportHeadingRow = 4;
constexpr int kExportTitleColor = 5;

// The rows a test gives a sheet (SetExportSheetRowsForTests); 0: sheet::kMaxRows.
std::atomic<qint64> gSheetRows{0};

// The wait picture shown over the report (opaque, so that its text reads), above the window's
// busy bar when it shows one or will (`barComing`: the export's run is pending on the worker).
void showWaitPicture(QWidget* picture, bool barComing = false)
{
    if (!picture)
        return;
    picture->setAutoFillBackground(true);
    QWidget* window = picture->parentWidget();
    const QWidget* bar =
        window ? window->findChild<QWidget*>(QStringLiteral("WorkerProgress"), Qt::FindDirectChildrenOnly) : nullptr;
    if (window && (barComing || (bar && !bar->isHidden()))) {
        const QRect place = forms::BusyBarPlace(*window);
        if (place.intersects(picture->geometry()))
            picture->move(picture->x(), std::max(0, place.y() - picture->height() - 8));
    }
    picture->show();
    picture->raise();
}

// The wait picture for the life of the object.
class ExportWaitPicture {
public:
    explicit ExportWaitPicture(QWidget* picture) : picture_(picture) { showWaitPicture(picture); }
    ~ExportWaitPicture()
    {
        if (picture_)
            picture_->hide();
    }
    ExportWaitPicture(const ExportWaitPicture&) = delete;
    ExportWaitPicture& operator=(const ExportWaitPicture&) = delete;

private:
    QPointer<QWidget> picture_;
};

bool exportFailure(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

db::Status sheetFailure(const QString& reason) { return db::Status::Fail(db::ErrorCode::Argument, reason); }

// How the cells of a column are written, from the type of the view's field behind it.
enum class ColumnKind { Number, Bool, Text, Date, DateTime, Any };

ColumnKind columnKind(db::Type type)
{
    switch (type) {
    case db::Type::Bool: return ColumnKind::Bool;
    case db::Type::Int:
    case db::Type::Double: return ColumnKind::Number;
    case db::Type::Text: return ColumnKind::Text;
    case db::Type::Date: return ColumnKind::Date;
    case db::Type::DateTime: return ColumnKind::DateTime;
    case db::Type::Null: break;
    }
    return ColumnKind::Any;
}

struct ExportColumn {
    int field = -1;
    ColumnKind kind = ColumnKind::Any;
};

// The fields behind the sheet's columns; false when the view has no such field.
template <class View>
bool exportColumns(const SheetDescription& sheet, const View& view, std::vector<ExportColumn>* columns, QString* error)
{
    columns->clear();
    for (const SheetColumn& column : sheet.columns) {
        const int field = view.FieldIndex(column.field);
        if (field < 0)
            return exportFailure(error, QStringLiteral("The view has no field %1.").arg(column.field));
        columns->push_back({field, columnKind(view.FieldAt(field).type)});
    }
    return true;
}

// A value as its column writes it; Null writes nothing, a text is read as a typed entry.
void writeValue(sheet::SheetWriter& out, int row, int column, const db::Value& v)
{
    switch (v.type()) {
    case db::Type::Null: return;
    case db::Type::Bool: out.writeBool(row, column, v.asBool()); return;
    case db::Type::Int: out.writeNumber(row, column, double(v.asInt())); return;
    case db::Type::Double: out.writeNumber(row, column, v.asDouble()); return;
    case db::Type::Text: out.writeTypedText(row, column, v.asText()); return;
    case db::Type::Date: out.writeDate(row, column, v.asDate()); return;
    case db::Type::DateTime: out.writeDateTime(row, column, v.asDateTime()); return;
    }
}

// The rows of a query, straight from its statement.
int writeRows(sheet::SheetWriter& out, db::RowReader& rows, const std::vector<ExportColumn>& columns, int firstRow)
{
    int row = firstRow;
    while (!out.failed() && rows.Next()) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const ExportColumn& col = columns[c];
            const int column = int(c) + 1;
            switch (rows.StorageAt(col.field)) {
            case db::RowReader::Storage::Null: break;
            case db::RowReader::Storage::Integer:
            case db::RowReader::Storage::Real:
                if (col.kind == ColumnKind::Bool)
                    out.writeBool(row, column, rows.NumberAt(col.field) != 0);
                else
                    out.writeNumber(row, column, rows.NumberAt(col.field));
                break;
            case db::RowReader::Storage::Text:
                if (col.kind == ColumnKind::Date || col.kind == ColumnKind::DateTime)
                    writeValue(out, row, column, rows.ValueAt(col.field));  // the stored ISO text as a date
                else
                    out.writeTypedText(row, column, rows.TextAt(col.field));
                break;
            }
        }
        ++row;
    }
    return row - firstRow;
}

// The rows of a view in memory, through a clone (the view's current row stays): each cell as
// writeValue writes its value, read as the rows hold it (a text's UTF-8 as it is).
int writeRows(sheet::SheetWriter& out, const db::Recordset& view, const std::vector<ExportColumn>& columns, int firstRow)
{
    const int records = view.RecordCount();
    for (int record = 0; record < records && !out.failed(); ++record) {
        const int row = firstRow + record;
        for (size_t c = 0; c < columns.size(); ++c) {
            const int column = int(c) + 1;
            const db::Recordset::CellView cell = view.CellAt(record, columns[c].field);
            switch (cell.type) {
            case db::Type::Null: break;
            case db::Type::Bool: out.writeBool(row, column, cell.whole != 0); break;
            case db::Type::Int: out.writeNumber(row, column, double(cell.whole)); break;
            case db::Type::Double: out.writeNumber(row, column, cell.number); break;
            case db::Type::Text: out.writeTypedText(row, column, cell.text); break;
            case db::Type::Date: out.writeDay(row, column, double(cell.whole), false); break;
            case db::Type::DateTime: writeValue(out, row, column, view.ValueAt(record, columns[c].field)); break;
            }
        }
    }
    return records;
}

// The whole sheet: the frame around the rows the source writes.
template <class Source>
QString writeSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view, Source& source,
                   const std::vector<ExportColumn>& columns)
{
    for (const SheetWidth& width : sheet.widths)
        out.setColumnWidth(width.columns, width.width);
    const sheet::StyleId title = out.style({true, sheet::paletteColor(kExportTitleColor)});
    const sheet::StyleId bold = out.style({true, QColor()});
    out.writeValue(1, 1, sheet.titleBox.isEmpty() ? sheet.title : view.totals.value(sheet.titleBox), title);
    out.writeValue(2, 1, ExportPeriodLine(sheet.period, view.periodBox, view.from, view.to, view.today), title);
    for (int c = 0; c < sheet.columns.size(); ++c)
        out.writeValue(kExportHeadingRow, c + 1, sheet.columns[c].heading, bold);

    int firstRow = kExportHeadingRow + 1;
    if (!sheet.openingRow.isEmpty()) {
        // Written also when empty, left to right.
        std::vector<std::pair<int, QString>> opening;
        for (const SheetBoxCell& cell : sheet.openingRow)
            opening.emplace_back(sheet::SheetWriter::columnNumber(cell.column), view.totals.value(cell.box));
        std::stable_sort(opening.begin(), opening.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [column, text] : opening)
            out.writeValue(firstRow, column, text);
        ++firstRow;
    }
    const int records = writeRows(out, source, columns, firstRow);
    if (records > 0 && !sheet.totals.isEmpty()) {
        // Left to right, as the sheet is written; the last in the description's order stays active.
        const int row = firstRow + records + 1;
        std::vector<std::pair<int, QString>> totals;
        for (const SheetTotal& total : sheet.totals)
            totals.emplace_back(sheet::SheetWriter::columnNumber(total.column), view.totals.value(total.box));
        const int active = totals.back().first;
        std::stable_sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [column, text] : totals)
            out.writeValue(row, column, text, bold);
        out.select(row, active);
    }
    return out.errorText();
}

class ExportRunHolder : public QObject {
public:
    ExportRunHolder(QWidget& window, const QString& title, QAbstractButton& button)
        : QObject(&window), run(title, {&button})
    {
        setObjectName(QStringLiteral("ExcelExportRun"));
    }
    ReportRun run;
};

// What the worker hands back: the folder of the written workbook (removed with it unless opened).
struct ExportedBook {
    std::unique_ptr<sheet::BookFolder> folder;
};

// Opens the written workbook; one that no program opens is kept and the user told where.
bool openExported(sheet::BookFolder& folder, QString* error, bool* toldUser = nullptr)
{
    QString problem;
    QString kept;
    if (folder.open(&problem, &kept))
        return true;
    if (!kept.isEmpty()) {
        forms::MsgBox(ExportKeptText(kept), forms::vbInformation, QLatin1String(kExportKeptTitle));
        if (toldUser)
            *toldUser = true;
    }
    return exportFailure(error, problem);
}

} // namespace

QString ExportPeriodLine(SheetPeriod period, int periodBox, const QDate& from, const QDate& to, const QDate& today)
{
    const QString format = QStringLiteral("mmmm dd, yyyy");
    const auto day = [&format](const QDate& d) { return text::Format(d, format); };
    switch (period) {
    case SheetPeriod::FromTo:
        return QStringLiteral("From ") + day(from) + QStringLiteral(" To ") + day(to);
    case SheetPeriod::AsOn:
        return QStringLiteral("As On ") + day(to);
    case SheetPeriod::Report:
    case SheetPeriod::Ledger:
        break;
    }
    const bool ledger = period == SheetPeriod::Ledger;
    switch (periodBox) {
    case 0:
        return ledger ? QStringLiteral("Ledger For The Period Ended On ") + day(today)
                      : QStringLiteral("For The Period Ended On  ") + day(today);
    case 1:
        return ledger ? QStringLiteral("Ledger For The Period From ") + day(from) + QStringLiteral(" To ") + day(to)
                      : QStringLiteral("For The Period From  ") + day(from) + QStringLiteral("  To  ") + day(to);
    default:
        return QString();
    }
}

QString ExportPeriodLine(int periodBox, const QDate& from, const QDate& to, const QDate& today)
{
    return ExportPeriodLine(SheetPeriod::Report, periodBox, from, to, today);
}

qint64 ExportSheetRows(const SheetDescription& sheet, qint64 records)
{
    qint64 rows = kExportHeadingRow + (sheet.openingRow.isEmpty() ? 0 : 1) + records;
    if (records > 0 && !sheet.totals.isEmpty())
        rows += 2;
    return rows;
}

qint64 ExportSheetRowLimit()
{
    const qint64 rows = gSheetRows.load(std::memory_order_relaxed);
    return rows > 0 ? rows : sheet::kMaxRows;
}

void SetExportSheetRowsForTests(std::optional<qint64> rows)
{
    gSheetRows.store(rows ? std::max<qint64>(1, *rows) : 0, std::memory_order_relaxed);
}

QString ExportTooLongText(const SheetDescription& sheet, qint64 records)
{
    const qint64 rows = ExportSheetRows(sheet, records);
    const qint64 limit = ExportSheetRowLimit();
    if (rows <= limit)
        return QString();
    const auto count = [](qint64 n) { return text::Format(double(n), QStringLiteral("#,##0")); };
    return QStringLiteral("The report has %1 rows: with its headings and totals that is %2 rows, more than the %3 "
                          "rows a sheet holds, so it has not been exported.")
        .arg(count(records), count(rows), count(limit));
}

namespace {

// The width of the bound's key range (its rows at most); nullopt when it cannot be read.
std::optional<qint64> boundRows(const ExportRowBound& bound, db::Connection& connection)
{
    // Each end alone, so that each is one step down the key.
    qint64 ends[2] = {};
    const char* const selects[2] = {"SELECT Max(", "SELECT Min("};
    for (int i = 0; i < 2; ++i) {
        db::RowReader end;
        if (!end.TryOpen(db::Sql(selects[i]) + bound.key + ") FROM " + bound.table, connection) || !end.Next()
            || !end.status())
            return std::nullopt;
        if (end.StorageAt(0) == db::RowReader::Storage::Null)
            return 0;  // no rows
        ends[i] = qint64(end.NumberAt(0));
    }
    return ends[0] - ends[1] + 1;
}

} // namespace

db::Status CheckExportRows(const SheetDescription& sheet, const db::Sql& query, db::Connection& connection,
                           const ExportRowBound& bound)
{
    if (bound.table && bound.key) {
        if (const std::optional<qint64> most = boundRows(bound, connection);
            most && ExportTooLongText(sheet, *most).isEmpty())
            return db::Status();
    }
    db::RowReader count;
    // The same conditions, in no order: nothing sorted, no column read.
    if (const db::Status s =
            count.TryOpen(db::Sql("SELECT Count(*) FROM (") + db::WithoutOrderBy(query) + ") AS ExportRows", connection);
        !s)
        return s;
    const qint64 records = count.Next() ? qint64(count.NumberAt(0)) : 0;
    if (!count.status())
        return count.status();
    const QString tooLong = ExportTooLongText(sheet, records);
    return tooLong.isEmpty() ? db::Status() : sheetFailure(tooLong);
}

db::Status WriteExportSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view,
                            db::Connection& connection)
{
    if (view.records >= 0) {
        if (const QString tooLong = ExportTooLongText(sheet, view.records); !tooLong.isEmpty())
            return sheetFailure(tooLong);
    } else if (const db::Status s = CheckExportRows(sheet, view.query, connection); !s) {
        return s;
    }
    db::RowReader rows;
    if (const db::Status s = rows.TryOpen(view.query, connection); !s)
        return s;
    std::vector<ExportColumn> columns;
    QString problem;
    if (!exportColumns(sheet, rows, &columns, &problem))
        return sheetFailure(problem);
    problem = writeSheet(out, sheet, view, rows, columns);
    if (!rows.status())
        return rows.status();
    return problem.isEmpty() ? db::Status() : sheetFailure(problem);
}

db::Status WriteExportSheet(sheet::SheetWriter& out, const SheetDescription& sheet, const ExportView& view)
{
    if (!view.view || view.view->State() != db::adStateOpen)
        return sheetFailure(QStringLiteral("The report's view is not open."));
    std::vector<ExportColumn> columns;
    QString problem;
    if (!exportColumns(sheet, *view.view, &columns, &problem))
        return sheetFailure(problem);
    problem = writeSheet(out, sheet, view, *view.view, columns);
    return problem.isEmpty() ? db::Status() : sheetFailure(problem);
}

QString ExportKeptText(const QString& path)
{
    return QStringLiteral("No program of this desktop opens the workbook, so it has not been opened. It has been "
                          "kept here:\n\n%1")
        .arg(QDir::toNativeSeparators(path));
}

bool ExcelExport(const SheetDescription& sheet, const ExportView& view, QString* error, bool* toldUser)
{
    forms::BusyPointer busy;
    ExportWaitPicture wait(view.waitPic);
    if (!view.view || view.view->State() != db::adStateOpen)
        return exportFailure(error, QStringLiteral("The report's view is not open."));
    if (const QString tooLong = ExportTooLongText(sheet, view.view->RecordCount()); !tooLong.isEmpty())
        return exportFailure(error, tooLong);
    db::Recordset clone;
    if (const db::Status status = view.view->TryClone(&clone); !status)
        return exportFailure(error, status.message());
    std::vector<ExportColumn> columns;
    if (!exportColumns(sheet, clone, &columns, error))
        return false;
    sheet::BookFolder folder;
    if (!folder.isValid())
        return exportFailure(error, folder.errorText());
    QString problem;
    {
        sheet::SheetWriter out(folder.bookPath(), sheet::SheetWriter::Strings::Mixed);
        problem = writeSheet(out, sheet, view, clone, columns);
        if (problem.isEmpty() && !out.finish(&problem) && problem.isEmpty())
            problem = out.errorText();
    }
    if (!problem.isEmpty())
        return exportFailure(error, problem);
    return openExported(folder, error, toldUser);
}

ReportRun& ExportRunOf(QWidget& window, const QString& title, QAbstractButton& button)
{
    auto* holder = dynamic_cast<ExportRunHolder*>(
        window.findChild<QObject*>(QStringLiteral("ExcelExportRun"), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new ExportRunHolder(window, title, button);
    return holder->run;
}

bool StartExcelExport(ReportRun& run, const SheetDescription& sheet, const ExportView& view)
{
    if (run.workPending())
        return false;
    // The view on screen: its rows are known; a sheet that cannot hold them is not begun.
    if (view.view && view.view->State() == db::adStateOpen) {
        if (const QString tooLong = ExportTooLongText(sheet, view.view->RecordCount()); !tooLong.isEmpty()) {
            run.fail(sheetFailure(tooLong));
            return false;
        }
    }
    ExportView header = view;  // what the worker reads: no widget, no recordset
    header.view = nullptr;
    header.waitPic = nullptr;
    // The rows on screen: a clone, and the fields behind the columns, taken on this thread; the
    // worker only reads the clone's rows.
    struct ViewRows {
        db::Recordset clone;
        std::vector<ExportColumn> columns;
        QString problem;
    };
    std::shared_ptr<ViewRows> rows;
    if (view.view) {
        rows = std::make_shared<ViewRows>();
        if (view.view->State() != db::adStateOpen)
            rows->problem = QStringLiteral("The report's view is not open.");
        else if (const db::Status s = view.view->TryClone(&rows->clone); !s)
            rows->problem = s.message();
        else
            (void)exportColumns(sheet, rows->clone, &rows->columns, &rows->problem);
    }
    QPointer<QWidget> waitPic = view.waitPic;
    const auto hideWait = [waitPic] {
        if (waitPic)
            waitPic->hide();
    };
    const bool started = run.startWork<ExportedBook>(
        [sheet, header, rows](forms::WorkerTask& task, ExportedBook& out) {
            if (rows && !rows->problem.isEmpty())
                return sheetFailure(rows->problem);
            out.folder = std::make_unique<sheet::BookFolder>();
            if (!out.folder->isValid())
                return sheetFailure(out.folder->errorText());
            sheet::SheetWriter book(out.folder->bookPath(), sheet::SheetWriter::Strings::Mixed);
            if (rows) {
                if (const QString problem = writeSheet(book, sheet, header, rows->clone, rows->columns);
                    !problem.isEmpty())
                    return sheetFailure(problem);
            } else if (const db::Status s = WriteExportSheet(book, sheet, header, task.connection()); !s) {
                return s;
            }
            QString problem;
            return book.finish(&problem) ? db::Status() : sheetFailure(problem);
        },
        [&run, hideWait](ExportedBook& book) {
            hideWait();
            run.end();
            (void)openExported(*book.folder, nullptr);
        },
        hideWait);
    if (started)
        showWaitPicture(waitPic, true);
    return started;
}

} // namespace reports
