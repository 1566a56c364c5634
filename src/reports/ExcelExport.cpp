#include "reports/ExcelExport.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QPointer>

#include <vector>

namespace reports {

namespace {

constexpr int kExportHeadingRow = 4;
constexpr int kExportTitleColor = 5;

// The wait picture for the life of the object.
class ExportWaitPicture {
public:
    explicit ExportWaitPicture(QWidget* picture) : picture_(picture)
    {
        if (picture_) {
            picture_->show();
            picture_->raise();
        }
    }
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

} // namespace

QString ExportPeriodLine(int periodBox, const QDate& from, const QDate& to, const QDate& today)
{
    const QString format = QStringLiteral("mmmm dd, yyyy");
    switch (periodBox) {
    case 0:
        return QStringLiteral("For The Period Ended On  ") + text::Format(today, format);
    case 1:
        return QStringLiteral("For The Period From  ") + text::Format(from, format)
               + QStringLiteral("  To  ") + text::Format(to, format);
    default:
        return QString();
    }
}

bool FillExportSheet(sheet::Workbook& book, const SheetDescription& sheet, const ExportView& view,
                     QString* error)
{
    if (!view.view || view.view->State() != db::adStateOpen)
        return exportFailure(error, QStringLiteral("The report's view is not open."));
    db::Recordset clone;
    if (const db::Status status = view.view->TryClone(&clone); !status)
        return exportFailure(error, status.message());

    std::vector<int> fields;
    fields.reserve(size_t(sheet.columns.size()));
    for (const SheetColumn& column : sheet.columns) {
        const int index = clone.FieldIndex(column.field);
        if (index < 0)
            return exportFailure(error, QStringLiteral("The view has no field %1.").arg(column.field));
        fields.push_back(index);
    }

    for (const SheetWidth& width : sheet.widths)
        book.setColumnWidth(width.columns, width.width);

    const QColor blue = sheet::paletteColor(kExportTitleColor);
    book.range(QStringLiteral("A1")).setValue(sheet.title).setBold().setColor(blue);
    book.range(QStringLiteral("A2"))
        .setValue(ExportPeriodLine(view.periodBox, view.from, view.to, view.today))
        .setBold()
        .setColor(blue);

    for (int c = 0; c < sheet.columns.size(); ++c)
        book.cell(kExportHeadingRow, c + 1).setValue(sheet.columns[c].heading).setBold();

    const int records = clone.RecordCount();
    int row = kExportHeadingRow;
    for (int record = 0; record < records && !book.failed(); ++record) {
        ++row;
        for (size_t c = 0; c < fields.size(); ++c)
            book.cell(row, int(c) + 1).setValue(clone.ValueAt(record, fields[c]).toVariant());
    }
    if (records > 0) {
        row += 2;
        for (const SheetTotal& total : sheet.totals)
            book.range(total.column + QString::number(row)).setValue(view.totals.value(total.box)).setBold();
    }
    if (book.failed())
        return exportFailure(error, book.errorText());
    return true;
}

QString ExportKeptText(const QString& path)
{
    return QStringLiteral("No program of this desktop opens the workbook, so it has not been opened. It has been "
                          "kept here:\n\n%1")
        .arg(QDir::toNativeSeparators(path));
}

bool ExcelExport(const SheetDescription& sheet, const ExportView& view, QString* error)
{
    forms::BusyPointer busy;
    ExportWaitPicture wait(view.waitPic);
    sheet::Workbook book;
    if (!FillExportSheet(book, sheet, view, error))
        return false;
    QString problem;
    QString kept;
    if (!book.show(&problem, &kept)) {
        if (!kept.isEmpty())
            forms::MsgBox(ExportKeptText(kept), forms::vbInformation, QLatin1String(kExportKeptTitle));
        return exportFailure(error, problem);
    }
    return true;
}

} // namespace reports
