#pragma once
// A workbook of one sheet written straight into its .xlsx file as it is filled: rows in
// ascending order, the cells of a row from left to right. What is written goes out at once,
// compressed in blocks on up to three threads of the writer's own while the caller goes on
// (reading its next rows), so a sheet of any length takes the memory of a few blocks of text.
//
//   sheet::SheetWriter out(path);                  // written under a new name beside path
//   out.setColumnWidth(1, 1, 15);                  // widths before the first cell
//   const sheet::StyleId title = out.style({true, sheet::paletteColor(5)});
//   out.writeValue(1, 1, QStringLiteral("SALE REPORT"), title);  // read as a typed entry
//   out.writeText(5, 3, partyUtf8);                               // a text as it is
//   out.writeTypedText(5, 4, refUtf8);                            // "10" as the number 10
//   out.writeNumber(5, 6, 1180.0);
//   out.writeDate(5, 2, QDate(2024, 3, 5));
//   if (!out.finish(&error)) ...                   // the file at path appears only now
//
// A cell right of the last one written in its row (or the row's first, in column A) is written
// without its reference ("B5"): its place in the row says where it is, as the file format lets
// it. A text keeps its first 32,767 characters (never half a pair). Texts go inline into their
// cells; with Strings::Shared they go into the shared string table instead, which is held until
// finish (for small sheets); with Strings::Mixed the short ones (up to 64 bytes: names, codes,
// units) go there while it holds fewer than 65,536, so that a long sheet's repeated texts are
// written once and its memory stays within a few megabytes, and the others inline. Every text
// reads back as it was given: what XML cannot hold (the control characters but TAB and LF, CR,
// U+FFFE, U+FFFF, a surrogate not in a pair) is written in the sheet's escape "_xHHHH_", and an
// underscore that would begin one as "_x005F_". Dates are day numbers with the short date
// format (with a time, the date and time format); before 1900 or after 9999 a date is written
// as its ISO text.
//
// The first mistake (a cell outside the sheet or out of order, a width after the first cell, a
// value the sheet cannot hold, a failed write with the reason the system gave for it, such as
// "No space left on device") is kept and everything after it ignored; finish() then fails with
// it, and nothing is left behind: neither the part nor a file at path (an existing one stays as
// it was). So does a writer destroyed unfinished. The sheet's active cell is the last cell
// written to, an empty value included.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr int kMaxText = 32767;  // characters a cell holds
inline constexpr double kMaxColumnWidth = 255;

// Built-in number formats; the first two follow the user's locale.
inline constexpr std::uint8_t kGeneral = 0;
inline constexpr std::uint8_t kShortDate = 14;     // m/d/yyyy
inline constexpr std::uint8_t kDateTime = 22;      // m/d/yyyy h:mm
inline constexpr std::uint8_t kThousands = 3;      // #,##0
inline constexpr std::uint8_t kThousandsCents = 4; // #,##0.00

// Font colour by the index of the spreadsheet's default palette: 1 black, 2 white, 3 red,
// 4 green, 5 blue, 6 yellow, 7 magenta, 8 cyan. Any other index gives an invalid colour.
QColor paletteColor(int index);

// The font of a cell: bold, and a colour (invalid: the automatic one).
struct CellStyle {
    bool bold = false;
    QColor color;
};
// A style registered with a writer; 0 is the default font.
using StyleId = int;

// What a value given to a cell holds, read as a typed entry is read: a number stays a number
// and a date a date; a text that reads as a number (text::CDbl) becomes one (with a thousands
// format when it has separators), one that reads as a date (text::ParseDate day first, as the
// program shows dates: "03-07-2026" is 3 July; or a stored date and time) a date; every other
// text stays text, a formula-like one ("=SUM(A1)", "@x") included. An invalid QVariant, Null or an empty text is Empty.
struct Entry {
    enum class Kind : std::uint8_t { Empty, Number, Bool, Text, Date, DateTime };
    Kind kind = Kind::Empty;
    double number = 0;             // Number, Bool; Date and DateTime as julian day plus day fraction
    QString text;                  // Text, already cut to what a cell holds
    std::uint8_t numberFormat = 0; // what the reading implies (dates, thousands)
    bool finite = true;            // false: a number the sheet cannot hold
};
Entry ReadEntry(const QVariant& value);
// The same for a text.
Entry ReadTextEntry(const QString& text);
// A text cut to what a cell holds: its first 32,767 characters, never half a pair.
QString CellText(const QString& text);
// The columns of "A:A", "D:K" or "C", first to last; nullopt when it is not a range of columns.
std::optional<std::pair<int, int>> ColumnRange(const QString& columns);
// Why columns first to last cannot take the width (0 to 255 characters); empty when they can.
QString ColumnWidthMistake(int firstColumn, int lastColumn, double width);

class SheetWriter {
public:
    enum class Strings { Inline, Shared, Mixed };
    explicit SheetWriter(const QString& path, Strings strings = Strings::Inline);
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Columns first to last (from 1), width in characters 0 to 255; before the first cell.
    void setColumnWidth(int firstColumn, int lastColumn, double width);
    // "A:A", "D:K" or "C".
    void setColumnWidth(const QString& columns, double width);

    StyleId style(const CellStyle& style);

    // The value as a typed entry is read (see Entry); an empty one writes no cell, unless the
    // style is not the default one (a styled blank cell).
    void writeValue(int row, int column, const QVariant& value, StyleId style = 0);
    void writeEntry(int row, int column, const Entry& entry, StyleId style = 0);
    void writeNumber(int row, int column, double value, StyleId style = 0, std::uint8_t numberFormat = kGeneral);
    void writeBool(int row, int column, bool value, StyleId style = 0);
    // A text (UTF-8 or not) read as a typed entry is read (see Entry): a number or a date when it
    // reads as one, else the text as it is, cut to what a cell holds. Quick for a long sheet's
    // texts: one that cannot begin a number or a date (a name) is not read further.
    void writeTypedText(int row, int column, std::string_view utf8, StyleId style = 0);
    void writeTypedText(int row, int column, const QString& text, StyleId style = 0);
    // The text as it is (UTF-8), cut to what a cell holds; an empty text writes no cell. Bytes
    // that are not UTF-8 are written as QString::fromUtf8 reads them.
    void writeText(int row, int column, std::string_view utf8, StyleId style = 0);
    void writeText(int row, int column, const QString& text, StyleId style = 0);
    void writeDate(int row, int column, const QDate& date, StyleId style = 0);
    // With its time; at midnight a date.
    void writeDateTime(int row, int column, const QDateTime& dateTime, StyleId style = 0);
    // A date as julian day plus day fraction, with or without its time.
    void writeDay(int row, int column, double julianDay, bool withTime, StyleId style = 0);
    // No value: only the active cell moves there; a blank cell when the style is not the default.
    void writeEmpty(int row, int column, StyleId style = 0);

    // Makes another cell the active one (by default the last cell written to).
    void select(int row, int column);

    // The first mistake made, empty while there is none.
    QString errorText() const;
    bool failed() const;

    // Completes the workbook and puts it at path. False with the reason in *error (and nothing
    // left behind) on any mistake made before or while finishing.
    bool finish(QString* error = nullptr);

    // Column letters of a column number (1 -> "A") and back (0 when not a column).
    static QString columnName(int column);
    static int columnNumber(const QString& letters);

    // Tests: every writer's file takes its first `bytes` bytes, and each write past them fails
    // as on a full disk (ENOSPC), on whichever thread it is made; nullopt: the disk's own room.
    static void setDiskRoomForTests(std::optional<std::int64_t> bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace sheet
