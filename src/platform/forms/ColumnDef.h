#pragma once
// The description of one column of a data grid (DataGrid.h): field, caption, width in twips,
// format, alignment and how Yes/No values show. A plain value, without a widget, so the rules
// of a document can give the columns of its grid.

#include <QString>

#include <utility>

namespace forms {

enum class Align { General, Left, Right, Center };

struct ColumnDef {
    ColumnDef(QString field = QString(), QString caption = QString(), int width = 1515, QString format = QString(),
              Align align = Align::General)
        : field(std::move(field)), caption(std::move(caption)), width(width), format(std::move(format)), align(align)
    {
    }
    ColumnDef& hide() { visible = false; return *this; }
    ColumnDef& lock() { locked = true; return *this; }
    ColumnDef& withButton() { button = true; return *this; }
    // A Yes/No field and how its values show (also recognised when the field reads as Yes/No).
    ColumnDef& asYesNo(QString yes = QStringLiteral("True"), QString no = QStringLiteral("False"), QString null = QString())
    {
        yesNo = true;
        trueText = std::move(yes);
        falseText = std::move(no);
        nullText = std::move(null);
        return *this;
    }

    QString field;
    QString caption;            // exact, blanks kept; breaks over the heading lines
    int width;                  // twips
    QString format;             // VB format: "0.00;(0.00)", "#,##0.00;(#,##0.00)", "dd-MM-yyyy"
    Align align;
    bool visible = true;
    bool locked = false;        // the user cannot edit the column
    bool button = false;        // a button in the current cell of the column
    bool yesNo = false;
    QString trueText = QStringLiteral("True");
    QString falseText = QStringLiteral("False");
    QString nullText;           // how Null shows (any field)
};

} // namespace forms
