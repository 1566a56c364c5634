#include "platform/sheet/Workbook.h"

#include "platform/shell/Shell.h"
#include "platform/text/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sheet {

namespace {

// Built-in number formats of the spreadsheet; the first two follow the user's locale.
constexpr std::uint8_t kShortDate = 14;     // m/d/yyyy
constexpr std::uint8_t kDateTime = 22;      // m/d/yyyy h:mm
constexpr std::uint8_t kThousands = 3;      // #,##0
constexpr std::uint8_t kThousandsCents = 4; // #,##0.00

constexpr int kMaxText = 32767; // characters a cell can hold
// Up to this many cells the texts go into the shared string table; a larger sheet is written
// row by row straight to disk (texts inline in their cells), so that its memory stays flat.
constexpr size_t kSharedStringCells = 100000;
constexpr double kMaxWidth = 255;

bool isNumberType(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The days the sheet can hold as dates.
bool sheetDate(const QDate& date)
{
    return date.isValid() && date.year() >= 1900 && date.year() <= 9999;
}

QString address(int row, int column)
{
    return Workbook::columnName(column) + QString::number(row);
}

} // namespace

QColor paletteColor(int index)
{
    static const QRgb palette[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                   0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
    if (index < 1 || index > int(std::size(palette)))
        return QColor();
    return QColor::fromRgb(palette[index - 1]);
}

// ---- Cell ----------------------------------------------------------------------------------

Cell& Cell::setValue(const QVariant& value)
{
    if (isValid() && !m_book->failed())
        m_book->assign(*m_book->findOrAdd(m_row, m_column), value);
    return *this;
}

Cell& Cell::setBold(bool bold)
{
    if (isValid() && !m_book->failed()) {
        Workbook::Entry& entry = *m_book->findOrAdd(m_row, m_column);
        Workbook::Style style = m_book->m_styles[entry.style];
        style.bold = bold;
        m_book->setStyle(entry, style);
    }
    return *this;
}

Cell& Cell::setColor(const QColor& color)
{
    if (isValid() && !m_book->failed()) {
        Workbook::Entry& entry = *m_book->findOrAdd(m_row, m_column);
        Workbook::Style style = m_book->m_styles[entry.style];
        style.colored = color.isValid();
        style.rgb = color.isValid() ? (color.rgb() & 0xFFFFFF) : 0;
        m_book->setStyle(entry, style);
    }
    return *this;
}

QVariant Cell::value() const
{
    const Workbook::Entry* entry = isValid() ? std::as_const(*m_book).find(m_row, m_column)
                                             : nullptr;
    if (!entry)
        return QVariant();
    switch (entry->kind) {
    case Workbook::Kind::Empty: return QVariant();
    case Workbook::Kind::Number: return entry->number;
    case Workbook::Kind::Bool: return entry->number != 0;
    case Workbook::Kind::Text: return entry->text;
    case Workbook::Kind::Date: return QDate::fromJulianDay(qint64(entry->number));
    case Workbook::Kind::DateTime: {
        const double day = std::floor(entry->number);
        const int msecs = int(std::lround((entry->number - day) * 86400000.0));
        return QDateTime(QDate::fromJulianDay(qint64(day)), QTime::fromMSecsSinceStartOfDay(msecs));
    }
    }
    return QVariant();
}

bool Cell::isBold() const
{
    const Workbook::Entry* entry = isValid() ? std::as_const(*m_book).find(m_row, m_column)
                                             : nullptr;
    return entry && m_book->m_styles[entry->style].bold;
}

QColor Cell::color() const
{
    const Workbook::Entry* entry = isValid() ? std::as_const(*m_book).find(m_row, m_column)
                                             : nullptr;
    if (!entry || !m_book->m_styles[entry->style].colored)
        return QColor();
    return QColor::fromRgb(m_book->m_styles[entry->style].rgb);
}

// ---- Workbook: filling -------------------------------------------------------------------

Workbook::Workbook() : m_styles(1) {}

Workbook::~Workbook() = default;

QString Workbook::columnName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar('A' + (n - 1) % 26));
    return name;
}

int Workbook::columnNumber(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            return 0;
        column = column * 26 + (u - 'A' + 1);
    }
    return column <= kMaxColumns ? column : 0;
}

Cell Workbook::cell(int row, int column)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        record(QStringLiteral("The cell at row %1, column %2 lies outside the sheet.")
                   .arg(row).arg(column));
        return Cell(this, 0, 0);
    }
    return Cell(this, row, column);
}

Cell Workbook::range(const QString& address)
{
    int split = 0;
    while (split < address.size() && address.at(split).isLetter())
        ++split;
    const int column = columnNumber(address.left(split));
    const QString digits = address.mid(split);
    bool plain = !digits.isEmpty() && digits.at(0) != QLatin1Char('0');
    for (QChar c : digits)
        plain = plain && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qlonglong row = plain && digits.size() <= 9 ? digits.toLongLong(&ok) : 0;
    if (column == 0 || !ok || row < 1 || row > kMaxRows) {
        record(QStringLiteral("\"%1\" is not the address of a cell.").arg(address));
        return Cell(this, 0, 0);
    }
    return Cell(this, int(row), column);
}

std::optional<Cell> Workbook::activeCell()
{
    if (m_activeRow == 0)
        return std::nullopt;
    return Cell(this, m_activeRow, m_activeColumn);
}

void Workbook::setColumnWidth(const QString& columns, double width)
{
    const QStringList ends = columns.split(QLatin1Char(':'));
    const int first = ends.size() <= 2 ? columnNumber(ends.first()) : 0;
    const int last = ends.size() == 2 ? columnNumber(ends.last()) : first;
    if (first == 0 || last == 0) {
        record(QStringLiteral("\"%1\" is not a range of columns.").arg(columns));
        return;
    }
    setColumnWidth(std::min(first, last), std::max(first, last), width);
}

void Workbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (failed())
        return;
    if (firstColumn < 1 || lastColumn > kMaxColumns || firstColumn > lastColumn) {
        record(QStringLiteral("Columns %1 to %2 are not columns of the sheet.")
                   .arg(firstColumn).arg(lastColumn));
        return;
    }
    if (!(width >= 0 && width <= kMaxWidth)) {
        record(QStringLiteral("%1 is not a column width.").arg(width));
        return;
    }
    for (int column = firstColumn; column <= lastColumn; ++column)
        m_widths[column] = width;
}

std::optional<double> Workbook::columnWidth(int column) const
{
    const auto it = m_widths.find(column);
    if (it == m_widths.end())
        return std::nullopt;
    return it->second;
}

void Workbook::record(const QString& mistake)
{
    if (m_error.isEmpty())
        m_error = mistake;
}

const Workbook::Entry* Workbook::find(int row, int column) const
{
    if (row < 1 || size_t(row) > m_rows.size())
        return nullptr;
    const std::vector<Entry>& cells = m_rows[size_t(row) - 1];
    const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const Entry& e, int c) { return e.column < c; });
    return it != cells.end() && it->column == column ? &*it : nullptr;
}

Workbook::Entry* Workbook::find(int row, int column)
{
    return const_cast<Entry*>(std::as_const(*this).find(row, column));
}

Workbook::Entry* Workbook::findOrAdd(int row, int column)
{
    m_activeRow = row;
    m_activeColumn = column;
    if (size_t(row) > m_rows.size())
        m_rows.resize(size_t(row));
    std::vector<Entry>& cells = m_rows[size_t(row) - 1];
    // Cells are mostly written left to right: append without a search.
    if (cells.empty() || cells.back().column < column) {
        Entry entry;
        entry.column = column;
        cells.push_back(std::move(entry));
        ++m_cellCount;
        return &cells.back();
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const Entry& e, int c) { return e.column < c; });
    if (it == cells.end() || it->column != column) {
        Entry entry;
        entry.column = column;
        it = cells.insert(it, std::move(entry));
        ++m_cellCount;
    }
    return &*it;
}

void Workbook::setStyle(Entry& entry, Style style)
{
    const auto it = std::find(m_styles.begin(), m_styles.end(), style);
    if (it != m_styles.end()) {
        entry.style = std::uint16_t(it - m_styles.begin());
        return;
    }
    if (m_styles.size() > 0xFFFF) {
        record(QStringLiteral("The workbook has too many different fonts."));
        return;
    }
    m_styles.push_back(style);
    entry.style = std::uint16_t(m_styles.size() - 1);
}

void Workbook::assign(Entry& entry, const QVariant& value)
{
    Style style = m_styles[entry.style];
    style.numberFormat = 0;
    entry.text.clear();
    entry.number = 0;
    entry.kind = Kind::Empty;

    const int type = value.metaType().id();
    if (!value.isValid() || value.isNull()) {
        // stays empty
    } else if (type == QMetaType::Bool) {
        entry.kind = Kind::Bool;
        entry.number = value.toBool() ? 1 : 0;
    } else if (isNumberType(type)) {
        const double number = value.toDouble();
        if (!std::isfinite(number)) {
            record(QStringLiteral("The cell %1 cannot hold the value %2.")
                       .arg(address(m_activeRow, m_activeColumn)).arg(number));
            return;
        }
        entry.kind = Kind::Number;
        entry.number = number;
    } else if (type == QMetaType::QDate) {
        assignDate(entry, value.toDate(), QTime(0, 0), false);
    } else if (type == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        assignDate(entry, dateTime.date(), dateTime.time(), dateTime.time() != QTime(0, 0));
    } else {
        assignText(entry, value.toString());
    }

    if (entry.kind == Kind::Date)
        style.numberFormat = kShortDate;
    else if (entry.kind == Kind::DateTime)
        style.numberFormat = kDateTime;
    else if (entry.kind == Kind::Number && type == QMetaType::QString
             && value.toString().contains(QLatin1Char(',')))
        style.numberFormat = value.toString().contains(QLatin1Char('.')) ? kThousandsCents
                                                                         : kThousands;
    setStyle(entry, style);
}

// A text as typed into the sheet: a number or a date becomes one; anything else, a text that
// looks like a formula included, stays text.
void Workbook::assignText(Entry& entry, const QString& value)
{
    if (value.isEmpty())
        return;
    if (const std::optional<double> number = text::CDbl(value); number && std::isfinite(*number)) {
        entry.kind = Kind::Number;
        entry.number = *number;
        return;
    }
    if (const std::optional<QDate> date = text::ParseDate(value); date && sheetDate(*date)) {
        assignDate(entry, *date, QTime(0, 0), false);
        return;
    }
    if (const std::optional<QDateTime> stamp = text::FromIsoDateTime(value.trimmed());
        stamp && sheetDate(stamp->date())) {
        assignDate(entry, stamp->date(), stamp->time(), stamp->time() != QTime(0, 0));
        return;
    }
    entry.kind = Kind::Text;
    if (value.size() <= kMaxText) {
        entry.text = value;
        return;
    }
    // A longer text keeps what a cell holds, its first characters (never half a pair).
    const qsizetype kept = value.at(kMaxText - 1).isHighSurrogate() ? kMaxText - 1 : kMaxText;
    entry.text = value.left(kept);
}

void Workbook::assignDate(Entry& entry, const QDate& date, const QTime& time, bool withTime)
{
    if (!date.isValid())
        return;
    if (!sheetDate(date)) { // before 1900 or after 9999: the sheet keeps it as text
        entry.kind = Kind::Text;
        entry.text = text::IsoDate(date);
        return;
    }
    entry.kind = withTime ? Kind::DateTime : Kind::Date;
    entry.number = double(date.toJulianDay());
    if (withTime && time.isValid())
        entry.number += time.msecsSinceStartOfDay() / 86400000.0;
}

// ---- Workbook: writing -------------------------------------------------------------------

QString Workbook::writeFile(const QString& fileName) const
{
    const QByteArray name = QFile::encodeName(fileName);
    lxw_workbook_options options = {};
    options.constant_memory = m_cellCount > kSharedStringCells ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return QStringLiteral("The workbook could not be started.");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    if (!sheet) {
        lxw_workbook_free(book);
        return QStringLiteral("The workbook could not be started.");
    }

    std::vector<lxw_format*> formats(m_styles.size(), nullptr);
    for (size_t i = 1; i < m_styles.size(); ++i) {
        const Style& style = m_styles[i];
        if (style == Style())
            continue;
        lxw_format* format = workbook_add_format(book);
        if (style.bold)
            format_set_bold(format);
        if (style.colored)
            format_set_font_color(format, style.rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK)
                                                         : lxw_color_t(style.rgb));
        if (style.numberFormat != 0)
            format_set_num_format_index(format, style.numberFormat);
        formats[i] = format;
    }

    auto failure = [&](lxw_error code, const QString& where) {
        lxw_workbook_free(book);
        return QStringLiteral("The workbook could not be written%1: %2")
            .arg(where, QString::fromUtf8(lxw_strerror(code)));
    };

    // Widths, joined into runs of neighbouring columns of one width.
    for (auto it = m_widths.begin(); it != m_widths.end();) {
        auto end = it;
        int last = it->first;
        while (std::next(end) != m_widths.end() && std::next(end)->first == last + 1
               && std::next(end)->second == it->second) {
            ++end;
            last = end->first;
        }
        if (const lxw_error code = worksheet_set_column(sheet, lxw_col_t(it->first - 1),
                                                        lxw_col_t(last - 1), it->second, nullptr))
            return failure(code, QString());
        it = std::next(end);
    }

    for (size_t r = 0; r < m_rows.size(); ++r) {
        const lxw_row_t row = lxw_row_t(r);
        for (const Entry& entry : m_rows[r]) {
            const lxw_col_t column = lxw_col_t(entry.column - 1);
            lxw_format* format = formats[entry.style];
            lxw_error code = LXW_NO_ERROR;
            switch (entry.kind) {
            case Kind::Empty:
                if (format)
                    code = worksheet_write_blank(sheet, row, column, format);
                break;
            case Kind::Number:
                code = worksheet_write_number(sheet, row, column, entry.number, format);
                break;
            case Kind::Bool:
                code = worksheet_write_boolean(sheet, row, column, entry.number != 0, format);
                break;
            case Kind::Text:
                code = worksheet_write_string(sheet, row, column, entry.text.toUtf8().constData(),
                                              format);
                break;
            case Kind::Date:
            case Kind::DateTime: {
                const double day = std::floor(entry.number);
                const QDate date = QDate::fromJulianDay(qint64(day));
                const QTime time = QTime::fromMSecsSinceStartOfDay(
                    int(std::lround((entry.number - day) * 86400000.0)) % 86400000);
                lxw_datetime value = {date.year(), date.month(), date.day(), time.hour(),
                                      time.minute(), time.second() + time.msec() / 1000.0};
                code = worksheet_write_datetime(sheet, row, column, &value, format);
                break;
            }
            }
            if (code != LXW_NO_ERROR)
                return failure(code, QStringLiteral(" at cell %1")
                                         .arg(address(int(r) + 1, entry.column)));
        }
    }

    if (m_activeRow > 0)
        worksheet_set_selection(sheet, lxw_row_t(m_activeRow - 1), lxw_col_t(m_activeColumn - 1),
                                lxw_row_t(m_activeRow - 1), lxw_col_t(m_activeColumn - 1));

    if (const lxw_error code = workbook_close(book)) // frees the workbook in every case
        return QStringLiteral("The workbook could not be written: %1")
            .arg(QString::fromUtf8(lxw_strerror(code)));
    return QString();
}

bool Workbook::save(const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (failed())
        return fail(m_error);

    // Written under a new name next to the target, then renamed over it: the file at path is
    // either the complete workbook or what it was before.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    part.setAutoRemove(false);
    if (!part.open())
        return fail(QStringLiteral("The workbook cannot be written in \"%1\": %2")
                        .arg(QDir::toNativeSeparators(target.absolutePath()), part.errorString()));
    const QString partName = part.fileName();
    part.close();

    QString problem = writeFile(partName);
    if (problem.isEmpty()
        && std::rename(QFile::encodeName(partName).constData(),
                       QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        problem = QStringLiteral("The workbook could not be saved as \"%1\": %2")
                      .arg(QDir::toNativeSeparators(target.absoluteFilePath()),
                           QString::fromLocal8Bit(std::strerror(errno)));
    if (!problem.isEmpty()) {
        QFile::remove(partName);
        return fail(problem);
    }
    return true;
}

bool Workbook::show(QString* error, QString* keptAt)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (failed())
        return fail(m_error);

    // A new folder of the user's own (QTemporaryDir makes it owner-only); it is removed
    // again on every failure, and left for the spreadsheet program once the file is open.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/telquist-XXXXXX"));
    if (!folder.isValid())
        return fail(QStringLiteral("No temporary folder for the workbook: %1")
                        .arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    QString problem;
    if (!save(path, &problem))
        return fail(problem);
    if (!shell::openUrl(QUrl::fromLocalFile(path), &problem)) {
        if (keptAt) {  // the caller tells the user where the workbook is
            folder.setAutoRemove(false);
            *keptAt = path;
        }
        return fail(problem);
    }
    folder.setAutoRemove(false);
    return true;
}

} // namespace sheet
