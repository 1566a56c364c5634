#pragma once
// Reading a written workbook as a spreadsheet reader does:
//
//   const QByteArray xml = testsupport::WorkbookPart(file, "xl/worksheets/sheet1.xml");
//   testsupport::WorkbookXmlMistakes(file)              // parts a strict XML reader refuses
//   testsupport::WithCellReferences(xml)                // <c r="B5"> for <c>
//   testsupport::SheetText(text)                        // "a_x000D_b" read as "a\rb"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testsupport {

// A part of the workbook as it is stored; empty when there is no such part.
inline QByteArray WorkbookPart(const QString& file, const QString& part)
{
    QProcess unzip;  // (a name's "[" would begin a pattern: "[[]" is the character itself)
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString(part).replace(u'[', QStringLiteral("[[]"))});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Each part of the workbook that is not well-formed XML, with what a strict reader (Qt's, which
// refuses what XML 1.0 does not allow, such as U+FFFF or a control character) found in it; one
// such part and a spreadsheet reader refuses the whole workbook.
inline QStringList WorkbookXmlMistakes(const QString& file)
{
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file});
    if (!list.waitForFinished(60000) || list.exitCode() != 0)
        return {QStringLiteral("%1: not a zip file").arg(file)};
    QStringList mistakes;
    for (const QByteArray& part : list.readAllStandardOutput().split('\n')) {
        if (part.isEmpty())
            continue;
        QXmlStreamReader xml(WorkbookPart(file, QString::fromUtf8(part)));
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            mistakes << QStringLiteral("%1, line %2: %3")
                            .arg(QString::fromUtf8(part)).arg(xml.lineNumber()).arg(xml.errorString());
    }
    return mistakes;
}

// A cell's text as spreadsheet readers read it: each escape "_xHHHH_" is the UTF-16 unit it
// names ("_x005F_" an underscore), read from left to right.
inline QString SheetText(const QString& written)
{
    const auto hexAt = [&written](qsizetype i) {
        const char16_t c = written[i].unicode();
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    QString text;
    text.reserve(written.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (i + 6 < written.size() && written[i] == u'_' && written[i + 1] == u'x' && hexAt(i + 2) && hexAt(i + 3)
            && hexAt(i + 4) && hexAt(i + 5) && written[i + 6] == u'_') {
            text += QChar(char16_t(written.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            text += written[i];
        }
    }
    return text;
}

inline QByteArray SheetColumnLetters(int column)
{
    QByteArray letters;
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(char('A' + (n - 1) % 26));
    return letters;
}

// The text of a written worksheet with the reference of every cell put back where the writer
// left it out: a cell without one stands right of the cell before it in its row (the row's
// first in column A), as the file format reads it. Tests then find each cell by its address.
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
