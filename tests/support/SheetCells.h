#pragma once
// The text of a written worksheet with the reference of every cell put back where the writer
// left it out: a cell without one stands right of the cell before it in its row (the row's
// first in column A), as the file format reads it. Tests then find each cell by its address.
//
//   const QByteArray xml = testsupport::WithCellReferences(unzipped);  // <c r="B5"> for <c>

#include <QByteArray>

namespace testsupport {

inline QByteArray SheetColumnLetters(int column)
{
    QByteArray letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(char('A' + (n - 1) % 26));
    return letters;
}

inline QByteArray WithCellReferences(const QByteArray& xml)
{
    QByteArray out;
    out.reserve(xml.size() + xml.size() / 4);
    QByteArray row;   // the number of the row being read
    int column = 0;   // the column of its last cell
    qsizetype at = 0;
    while (at < xml.size()) {
        const qsizetype open = xml.indexOf('<', at);
        if (open < 0) {
            out.append(xml.mid(at));
            break;
        }
        out.append(xml.constData() + at, open - at);
        at = open + 1;
        out.append('<');
        if (xml.mid(open, 8) == "<row r=\"") {
            const qsizetype from = open + 8;
            row = xml.mid(from, xml.indexOf('"', from) - from);
            column = 0;
        } else if (xml.mid(open, 2) == "<c" && open + 2 < xml.size()
                   && (xml[open + 2] == ' ' || xml[open + 2] == '>' || xml[open + 2] == '/')) {
            if (xml.mid(open + 2, 4) == " r=\"") {
                column = 0;
                for (qsizetype i = open + 6; i < xml.size() && xml[i] >= 'A' && xml[i] <= 'Z'; ++i)
                    column = column * 26 + (xml[i] - 'A' + 1);
            } else {
                ++column;
                out.append("c r=\"" + SheetColumnLetters(column) + row + "\"");
                at = open + 2;
            }
        }
    }
    return out;
}

} // namespace testsupport
