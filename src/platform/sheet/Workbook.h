#pragma once
// A new workbook of one sheet, filled cell by cell the way a user fills a spreadsheet, then
// written as an .xlsx file and opened with the desktop's default program.
//
//   sheet::Workbook book;
//   book.setColumnWidth("A:A", 15);
//   book.range("A1").setValue(title).setBold().setColor(sheet::paletteColor(5));
//   book.cell(row, 3).setValue(record.value("PartyName"));
//   if (!book.show()) ...              // written under a new private folder and opened
//
// A value is stored as it comes: a number stays a number, a date a date. A text is read as
// a typed entry would be: one that reads as a number (text::CDbl) becomes a number, one that
// reads as a date (text::ParseDate day first, or a stored date and time) becomes a date with a
// date format; every other text stays text. A formula is never written, so a text such as
// "=SUM(A1)" or "@x" stays the text it is.
//
// A text longer than a cell holds (32,767 characters) is written as its first 32,767.
//
// Rows and columns count from 1 and are 32-bit; a sheet has kMaxRows rows and kMaxColumns
// columns. The first mistake (a cell outside the sheet, a bad address or width, a value the
// sheet cannot hold) is kept; everything after it is ignored, and save() and show() then
// fail with that mistake, writing nothing.
//
// The workbook is written through sheet::SheetWriter; a large sheet (over 100,000 cells) with
// its texts inline in the cells instead of in the shared string table. It reads the same. A
// sheet too long to hold in memory is written with SheetWriter directly, row by row.

#include "platform/sheet/SheetWriter.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace sheet {

class Workbook;

// One cell of the sheet: a light handle, valid as long as its workbook.
class Cell {
public:
    // The cell's new value (an invalid QVariant or an empty text empties it); the font is kept.
    Cell& setValue(const QVariant& value);
    Cell& setBold(bool bold = true);
    // Font colour; an invalid colour restores the automatic one.
    Cell& setColor(const QColor& color);

    // What the cell holds: double, bool, QDate, QDateTime, QString, or an invalid QVariant
    // when empty.
    QVariant value() const;
    bool isBold() const;
    QColor color() const; // invalid when automatic

    int row() const { return m_row; }
    int column() const { return m_column; }
    bool isValid() const { return m_row > 0; }

private:
    friend class Workbook;
    Cell(Workbook* book, int row, int column)
        : m_book(book), m_row(row), m_column(column) {}

    Workbook* m_book;
    int m_row;
    int m_column;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Cells(row, column).
    Cell cell(int row, int column);
    // Range(address) of one cell: column letters then the row number, e.g. "A4" or "XFD12".
    Cell range(const QString& address);
    // The last cell given a value or a font: the sheet's active cell when it is opened.
    std::optional<Cell> activeCell();

    // Columns(columns).ColumnWidth = width: "A:A", "D:K" or "C"; width in characters, 0 to 255.
    void setColumnWidth(const QString& columns, double width);
    void setColumnWidth(int firstColumn, int lastColumn, double width);
    std::optional<double> columnWidth(int column) const; // nullopt: the sheet's default

    // The first mistake made while filling the workbook, empty while there is none.
    QString errorText() const { return m_error; }
    bool failed() const { return !m_error.isEmpty(); }

    // Writes the workbook to path. The file appears only when complete: a failed write
    // leaves no file behind (and an existing file at path untouched) and returns false with
    // the reason in *error.
    bool save(const QString& path, QString* error = nullptr);
    // Saves the workbook as "Book1.xlsx" in a new private temporary folder and opens it with
    // the desktop's default program (sheet::BookFolder). On failure false is returned with the
    // reason in *error, and nothing is left behind; except when the file was written and no
    // program opened it and `keptAt` is given: the file is kept, its path in *keptAt.
    bool show(QString* error = nullptr, QString* keptAt = nullptr);

    // Column letters of a column number (1 → "A") and back (0 when not a column).
    static QString columnName(int column);
    static int columnNumber(const QString& letters);

private:
    friend class Cell;

    using Kind = sheet::Entry::Kind;
    struct Style {
        bool bold = false;
        bool colored = false;
        QRgb rgb = 0;
        std::uint8_t numberFormat = 0; // built-in number format index; 0 is General
        bool operator==(const Style&) const = default;
    };
    struct Entry {
        std::int32_t column = 0;
        Kind kind = Kind::Empty;
        std::uint16_t style = 0;
        double number = 0; // Number and Bool; Date and DateTime as julian day plus day fraction
        QString text;      // Text
    };

    Entry* find(int row, int column);
    Entry* findOrAdd(int row, int column);
    const Entry* find(int row, int column) const;
    void record(const QString& mistake);
    void setStyle(Entry& entry, Style style);
    void assign(Entry& entry, const QVariant& value);

    std::vector<std::vector<Entry>> m_rows; // by row - 1, each sorted by column
    std::vector<Style> m_styles;            // index 0: the default style
    std::map<int, double> m_widths;         // by column
    size_t m_cellCount = 0;
    int m_activeRow = 0;
    int m_activeColumn = 0;
    QString m_error;
};

} // namespace sheet
