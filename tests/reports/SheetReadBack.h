#pragma once
// Reads a written .xlsx back for the export tests: every cell by its address with its value,
// kind, font and whether it holds a formula, the active cell and the column widths.

#include "support/SheetCells.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace sheetreadback {

struct ReadCell {
    QString value;         // the number as written, or the text itself
    bool text = false;     // a text cell (shared or inline)
    bool bold = false;
    QString rgb;           // font colour, "FF0000FF" for blue; empty when automatic
    bool formula = false;
};

struct ReadSheet {
    std::map<QString, ReadCell> cells;
    std::map<int, double> widths;  // by column number (1 = A)
    QString activeCell;

    bool has(const QString& address) const { return cells.count(address) > 0; }
    const ReadCell& at(const QString& address) const { return cells.at(address); }
    // The cells of one row, by address.
    int cellsInRow(int row) const
    {
        int n = 0;
        for (const auto& [address, cell] : cells) {
            int split = 0;
            while (split < address.size() && address.at(split).isLetter())
                ++split;
            n += address.mid(split).toInt() == row;
        }
        return n;
    }
};

// The spreadsheet's day number of a date.
inline QString sheetSerial(const QDate& date)
{
    return QString::number(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// The cells as a spreadsheet reader reads them (texts un-escaped); a part that is not
// well-formed XML fails the test.
inline ReadSheet readSheet(const QString& file)
{
    for (const QString& mistake : testsupport::WorkbookXmlMistakes(file))
        ADD_FAILURE() << mistake.toStdString();
    std::vector<QString> strings;
    {
        QXmlStreamReader xml(testsupport::WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                strings.push_back(testsupport::SheetText(xml.readElementText()));
        }
    }
    struct Font {
        bool bold = false;
        QString rgb;
    };
    std::vector<Font> fonts;
    std::vector<int> xfFonts;
    {
        QXmlStreamReader xml(testsupport::WorkbookPart(file, QStringLiteral("xl/styles.xml")));
        QString section;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            const auto attr = xml.attributes();
            if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs")
                || name == QLatin1String("cellStyleXfs") || name == QLatin1String("dxfs"))
                section = name.toString();
            else if (section == QLatin1String("fonts") && name == QLatin1String("font"))
                fonts.emplace_back();
            else if (section == QLatin1String("fonts") && name == QLatin1String("b"))
                fonts.back().bold = true;
            else if (section == QLatin1String("fonts") && name == QLatin1String("color"))
                fonts.back().rgb = attr.value(QLatin1String("rgb")).toString();
            else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf"))
                xfFonts.push_back(attr.value(QLatin1String("fontId")).toInt());
        }
    }
    ReadSheet sheet;
    QXmlStreamReader xml(testsupport::WithCellReferences(testsupport::WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"))));
    ReadCell* current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const auto attr = xml.attributes();
        if (name == QLatin1String("c")) {
            current = &sheet.cells[attr.value(QLatin1String("r")).toString()];
            const QString type = attr.value(QLatin1String("t")).toString();
            current->text = type == QLatin1String("s") || type == QLatin1String("inlineStr");
            const size_t style = size_t(attr.value(QLatin1String("s")).toInt());
            if (style < xfFonts.size() && size_t(xfFonts[style]) < fonts.size()) {
                current->bold = fonts[size_t(xfFonts[style])].bold;
                current->rgb = fonts[size_t(xfFonts[style])].rgb;
            }
            if (type == QLatin1String("s"))
                current->value = QStringLiteral("\x01shared");
        } else if (name == QLatin1String("v") && current) {
            const QString v = xml.readElementText();
            current->value = current->value == QStringLiteral("\x01shared") ? strings.at(size_t(v.toInt())) : v;
        } else if (name == QLatin1String("t") && current) {
            current->value = testsupport::SheetText(xml.readElementText());
        } else if (name == QLatin1String("f") && current) {
            current->formula = true;
        } else if (name == QLatin1String("col")) {
            for (int c = attr.value(QLatin1String("min")).toInt(); c <= attr.value(QLatin1String("max")).toInt(); ++c)
                sheet.widths[c] = attr.value(QLatin1String("width")).toDouble();
        } else if (name == QLatin1String("selection")) {
            sheet.activeCell = attr.value(QLatin1String("activeCell")).toString();
        }
    }
    return sheet;
}

} // namespace sheetreadback
