#pragma once
// Whether a column of a data grid shows a text whole: a cell's text where the column has the
// room the style asks for it in the grid's font (else the cell cuts it short with "..."); the
// caption on the heading's lines, broken at its blanks as the heading breaks it. A column is as
// wide as its longest usual value (a date in its format, a 30-character name, the widest code
// of a code's shape), so that no cell cuts it; a text box as wide as the text it shows, so that
// it does not scroll.
//
//   const QString widest = forms::WidestDateText(grid.column(1).format(), grid.fontMetrics());
//   forms::CellShowsWhole(grid, 1, widest);     // "28/12/2026" in a "dd/MM/yyyy" column
//   forms::HeadingShowsWhole(grid, 0);          // "  Bill No." on its one heading line
//   const QString code = forms::WidestText({letters, letters, digits}, box.fontMetrics());
//   forms::BoxShowsWhole(box, code);            // "WW0" in a font whose digits are one width

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace forms {

class DataGrid;
class TextBox;

// The widest text a date format gives for a day of the year (its time too, where the format
// shows one: before and after noon), at those metrics; empty when the format shows no date.
QString WidestDateText(const QString& format, const QFontMetrics& metrics);
// The widest text of a shape that allows, at each place of the text, one of the characters of
// its choice for that place, at those metrics: each place takes the character that leaves the
// text so far widest (the first of equally wide ones).
QString WidestText(const QStringList& choices, const QFontMetrics& metrics);

bool CellShowsWhole(const DataGrid& grid, int column, const QString& text);
bool HeadingShowsWhole(const DataGrid& grid, int column);
bool BoxShowsWhole(const TextBox& box, const QString& text);

} // namespace forms
