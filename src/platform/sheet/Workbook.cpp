#include "platform/sheet/Workbook.h"

#include "platform/sheet/BookFolder.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace sheet {

namespace {

// Up to this many cells the texts go into the shared string table; a larger sheet has them
// inline in the cells.
constexpr size_t kSharedStringCells = 100000;

QString address(int row, int column)
{
    return Workbook::columnName(column) + QString::number(row);
}

} // namespace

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

QString Workbook::columnName(int column) { return SheetWriter::columnName(column); }

int Workbook::columnNumber(const QString& letters) { return SheetWriter::columnNumber(letters); }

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
    const std::optional<std::pair<int, int>> range = ColumnRange(columns);
    if (!range) {
        record(QStringLiteral("\"%1\" is not a range of columns.").arg(columns));
        return;
    }
    setColumnWidth(range->first, range->second, width);
}

void Workbook::setColumnWidth(int firstColumn, int lastColumn, double width)
{
    if (failed())
        return;
    if (const QString mistake = ColumnWidthMistake(firstColumn, lastColumn, width); !mistake.isEmpty()) {
        record(mistake);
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
    const sheet::Entry read = ReadEntry(value);
    if (!read.finite) {
        record(QStringLiteral("The cell %1 cannot hold the value %2.")
                   .arg(address(m_activeRow, m_activeColumn)).arg(read.number));
        return;
    }
    Style style = m_styles[entry.style];
    style.numberFormat = read.numberFormat;
    entry.kind = read.kind;
    entry.number = read.number;
    entry.text = read.text;
    setStyle(entry, style);
}

// ---- Workbook: writing -------------------------------------------------------------------

bool Workbook::save(const QString& path, QString* error)
{
    if (failed()) {
        if (error)
            *error = m_error;
        return false;
    }
    SheetWriter out(path, m_cellCount > kSharedStringCells ? SheetWriter::Strings::Inline
                                                           : SheetWriter::Strings::Shared);
    for (const auto& [column, width] : m_widths)
        out.setColumnWidth(column, column, width);
    // The fonts in the order of the styles, so that each is registered once.
    std::vector<StyleId> fonts(m_styles.size(), 0);
    for (size_t i = 1; i < m_styles.size(); ++i) {
        const Style& s = m_styles[i];
        if (s.bold || s.colored)
            fonts[i] = out.style({s.bold, s.colored ? QColor::fromRgb(s.rgb) : QColor()});
    }
    for (size_t r = 0; r < m_rows.size() && !out.failed(); ++r) {
        const int row = int(r) + 1;
        for (const Entry& entry : m_rows[r]) {
            const StyleId font = fonts[entry.style];
            const std::uint8_t numberFormat = m_styles[entry.style].numberFormat;
            switch (entry.kind) {
            case Kind::Empty: out.writeEmpty(row, entry.column, font); break;  // blank when it has a font
            case Kind::Number: out.writeNumber(row, entry.column, entry.number, font, numberFormat); break;
            case Kind::Bool: out.writeBool(row, entry.column, entry.number != 0, font); break;
            case Kind::Text: out.writeText(row, entry.column, entry.text, font); break;
            case Kind::Date: out.writeDay(row, entry.column, entry.number, false, font); break;
            case Kind::DateTime: out.writeDay(row, entry.column, entry.number, true, font); break;
            }
        }
    }
    if (m_activeRow > 0)
        out.select(m_activeRow, m_activeColumn);
    return out.finish(error);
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
    // Removed again on every failure, and left for the spreadsheet program once it is open.
    BookFolder folder;
    if (!folder.isValid())
        return fail(folder.errorText());
    QString problem;
    if (!save(folder.bookPath(), &problem))
        return fail(problem);
    return folder.open(error, keptAt);
}

} // namespace sheet
