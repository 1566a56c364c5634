#include "platform/sheet/Workbook.h"
#include "platform/shell/Shell.h"

#include "support/SheetCells.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

// ---- Reading a written workbook back --------------------------------------------------------

using testsupport::WorkbookPart;

struct XmlCell {
    QString type;  // the t attribute: "s" shared string, "b" boolean, empty for a number
    int style = 0; // the s attribute
    QString value; // <v>; for a shared string, the string itself
    bool formula = false;
};

struct Font {
    bool bold = false;
    QString rgb;
};

struct Sheet {
    std::map<QString, XmlCell> cells;
    std::vector<std::pair<int, int>> xfs; // numFmtId, fontId per cell style
    std::vector<Font> fonts;
    std::vector<std::tuple<int, int, double>> cols; // min, max, width
    QString activeCell;
    int sharedStrings = 0;

    const Font& font(const XmlCell& cell) const { return fonts.at(xfs.at(cell.style).second); }
    int numberFormat(const XmlCell& cell) const { return xfs.at(cell.style).first; }
};

// The cells as a spreadsheet reader reads them (texts un-escaped); a part that is not
// well-formed XML fails the test.
Sheet readBack(const QString& file)
{
    for (const QString& mistake : testsupport::WorkbookXmlMistakes(file))
        ADD_FAILURE() << mistake.toStdString();
    Sheet sheet;
    std::vector<QString> strings;
    {
        QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/sharedStrings.xml")));
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                strings.push_back(testsupport::SheetText(xml.readElementText()));
            else if (!xml.isStartElement())
                xml.readNext();
        }
        sheet.sharedStrings = int(strings.size());
    }
    {
        QXmlStreamReader xml(WorkbookPart(file, QStringLiteral("xl/styles.xml")));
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
            else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
                sheet.fonts.push_back(Font());
            else if (name == QLatin1String("b") && section == QLatin1String("fonts"))
                sheet.fonts.back().bold = true;
            else if (name == QLatin1String("color") && section == QLatin1String("fonts")
                     && !sheet.fonts.empty())
                sheet.fonts.back().rgb = attr.value(QLatin1String("rgb")).toString();
            else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs"))
                sheet.xfs.emplace_back(attr.value(QLatin1String("numFmtId")).toInt(),
                                       attr.value(QLatin1String("fontId")).toInt());
        }
    }
    QXmlStreamReader xml(testsupport::WithCellReferences(WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml"))));
    XmlCell* current = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("c")) {
            const auto attr = xml.attributes();
            current = &sheet.cells[attr.value(QLatin1String("r")).toString()];
            current->type = attr.value(QLatin1String("t")).toString();
            current->style = attr.value(QLatin1String("s")).toInt();
        } else if (name == QLatin1String("v")) {
            current->value = xml.readElementText();
            if (current->type == QLatin1String("s"))
                current->value = strings.at(size_t(current->value.toInt()));
        } else if (name == QLatin1String("t")) { // a text inline in its cell
            current->value = testsupport::SheetText(xml.readElementText());
        } else if (name == QLatin1String("f")) {
            current->formula = true;
        } else if (name == QLatin1String("col")) {
            const auto attr = xml.attributes();
            sheet.cols.emplace_back(attr.value(QLatin1String("min")).toInt(),
                                    attr.value(QLatin1String("max")).toInt(),
                                    attr.value(QLatin1String("width")).toDouble());
        } else if (name == QLatin1String("selection")) {
            sheet.activeCell = xml.attributes().value(QLatin1String("activeCell")).toString();
        }
    }
    return sheet;
}

// The spreadsheet's day number of a date (from 1 March 1900 on).
QString serial(const QDate& date)
{
    return QString::number(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// ---- Typed entries ----------------------------------------------------------------------------

struct Entry {
    QVariant value;
    const char* type;   // "n" number, "s" text, "d" date, "b" boolean, "" no cell at all
    QString expected;   // the stored value
    int numberFormat = 0;
};

TEST(Workbook, ValuesAreStoredAsTypedEntries)
{
    const std::vector<Entry> entries = {
        {QStringLiteral("01010001"), "n", QStringLiteral("1010001")},
        {QStringLiteral("12,345.00"), "n", QStringLiteral("12345"), 4},
        {QStringLiteral("1,234"), "n", QStringLiteral("1234"), 3},
        {QStringLiteral("(5.00)"), "n", QStringLiteral("-5")},
        {QStringLiteral("+1"), "n", QStringLiteral("1")},
        {QStringLiteral("-2.5"), "n", QStringLiteral("-2.5")},
        {QStringLiteral("-"), "s", QStringLiteral("-")},
        {QStringLiteral("=SUM(A1)"), "s", QStringLiteral("=SUM(A1)")},
        {QStringLiteral("@x"), "s", QStringLiteral("@x")},
        {QStringLiteral("+A1"), "s", QStringLiteral("+A1")},
        {QStringLiteral("=1+1"), "s", QStringLiteral("=1+1")},
        {QStringLiteral("Cash in hand"), "s", QStringLiteral("Cash in hand")},
        {QStringLiteral("2024-03-01"), "d", serial(QDate(2024, 3, 1)), 14},
        {QStringLiteral("March 05, 2024"), "d", serial(QDate(2024, 3, 5)), 14},
        {QStringLiteral("For The Period From  March 01, 2024  To  March 31, 2024"), "s",
         QStringLiteral("For The Period From  March 01, 2024  To  March 31, 2024")},
        {QString(), "", QString()},
        {QVariant(), "", QString()},
        {12.5, "n", QStringLiteral("12.5")},
        {qlonglong(1234567890123), "n", QStringLiteral("1234567890123")},
        {QDate(2024, 3, 31), "d", serial(QDate(2024, 3, 31)), 14},
        {QDateTime(QDate(2024, 3, 31), QTime(12, 0)), "d",
         serial(QDate(2024, 3, 31)) + QStringLiteral(".5"), 22},
        {true, "b", QStringLiteral("1")},
    };

    sheet::Workbook book;
    for (size_t i = 0; i < entries.size(); ++i)
        book.cell(int(i) + 1, 2).setValue(entries[i].value);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("typed.xlsx"));
    QString error;
    ASSERT_TRUE(book.save(file, &error)) << error.toStdString();

    const Sheet sheet = readBack(file);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const QString ref = QStringLiteral("B%1").arg(i + 1);
        SCOPED_TRACE(ref.toStdString() + " " + e.value.toString().toStdString());
        const auto it = sheet.cells.find(ref);
        if (*e.type == 0) {
            EXPECT_EQ(it, sheet.cells.end());
            continue;
        }
        ASSERT_NE(it, sheet.cells.end());
        const XmlCell& cell = it->second;
        EXPECT_FALSE(cell.formula);
        const QString type = QString::fromLatin1(e.type);
        EXPECT_EQ(cell.type, type == QLatin1String("n") || type == QLatin1String("d") ? QString()
                                                                                       : type);
        EXPECT_EQ(cell.value, e.expected);
        EXPECT_EQ(sheet.numberFormat(cell), e.numberFormat);
        EXPECT_FALSE(sheet.font(cell).bold);
    }
    EXPECT_EQ(sheet.sharedStrings, 7);

    // The workbook answers for what it holds as well.
    EXPECT_EQ(book.cell(1, 2).value(), QVariant(1010001.0));
    EXPECT_EQ(book.cell(8, 2).value(), QVariant(QStringLiteral("=SUM(A1)")));
    EXPECT_EQ(book.cell(13, 2).value(), QVariant(QDate(2024, 3, 1)));
    EXPECT_FALSE(book.cell(16, 2).value().isValid());
}

// A text that reads as a date is read day first, as the program shows dates, by every writer's
// typed reading; one that reads as no date stays the text it is.
TEST(Workbook, DateTextsAreReadDayFirst)
{
    const struct {
        const char* text;
        QDate date;  // invalid: the cell is the text
    } cases[] = {
        {"03-07-2026", QDate(2026, 7, 3)},    {"3-7-2026", QDate(2026, 7, 3)},
        {"03/07/2026", QDate(2026, 7, 3)},    {"13/12/2026", QDate(2026, 12, 13)},
        {" 13-12-2026 ", QDate(2026, 12, 13)}, {"29-02-2028", QDate(2028, 2, 29)},
        {"12/13/2026", QDate()},              {"31-02-2026", QDate()},
        {"29-02-2027", QDate()},              {"00-07-2026", QDate()},
        {"03-07-26", QDate()},                {"03/07/26", QDate()},
        {"03-07/2026", QDate()},              {"03-07-2026 10:30", QDate()},
        {"2026-07-03", QDate(2026, 7, 3)},    {"03-Jul-2026", QDate(2026, 7, 3)},
        {"3 July 2026", QDate(2026, 7, 3)},   {"Jul 3, 2026", QDate(2026, 7, 3)},
        {"July 03, 2026", QDate(2026, 7, 3)}, {"03-Jul-26", QDate()},
    };
    QTemporaryDir folder;
    const QString bookPath = folder.filePath(QStringLiteral("Book.xlsx"));
    const QString writerPath = folder.filePath(QStringLiteral("Writer.xlsx"));
    sheet::Workbook book;
    sheet::SheetWriter out(writerPath, sheet::SheetWriter::Strings::Mixed);
    for (int r = 0; r < int(std::size(cases)); ++r) {
        const QString text = QString::fromUtf8(cases[r].text);
        book.cell(r + 1, 1).setValue(text);
        out.writeTypedText(r + 1, 1, std::string_view(cases[r].text));
        out.writeTypedText(r + 1, 2, text);
        out.writeValue(r + 1, 3, text);
    }
    ASSERT_TRUE(book.save(bookPath));
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const Sheet written[] = {readBack(bookPath), readBack(writerPath)};
    for (int r = 0; r < int(std::size(cases)); ++r) {
        const QDate date = cases[r].date;
        for (int s = 0; s < 2; ++s)
            for (const char* column : {"A", "B", "C"}) {
                const QString ref = QLatin1String(column) + QString::number(r + 1);
                if (s == 0 && ref.front() != u'A')
                    continue;
                SCOPED_TRACE(std::string(cases[r].text) + (s == 0 ? " (workbook) " : " (writer) ") + column);
                ASSERT_EQ(written[s].cells.count(ref), 1u);
                const XmlCell& cell = written[s].cells.at(ref);
                if (date.isValid()) {
                    EXPECT_EQ(cell.type.toStdString(), "");
                    EXPECT_EQ(cell.value.toStdString(), serial(date).toStdString());
                    EXPECT_EQ(written[s].numberFormat(cell), 14);
                } else {
                    EXPECT_NE(cell.type.toStdString(), "");
                    EXPECT_EQ(cell.value.toStdString(), cases[r].text);
                }
            }
    }
}

// Every text reads back from every writer as it was given, the workbook well-formed XML that a
// strict reader takes whole: what XML cannot hold (U+FFFE and U+FFFF, control characters, a
// surrogate not in a pair) and CR (which an XML reader would read as LF) in the sheet's escape
// "_xHHHH_", an underscore that would begin one escaped itself.
TEST(Workbook, EveryTextReadsBackWholeFromAStrictReader)
{
    const QChar high(0xD83D), low(0xDE00);  // the two halves of U+1F600
    const QStringList texts = {
        QStringLiteral("Ali Traders\uFFFF"),
        QStringLiteral("\uFFFEKarachi"),
        QStringLiteral("a\rb"),
        QStringLiteral("a\r\nb"),
        QStringLiteral("\r"),
        QStringLiteral("ends\r"),
        QStringLiteral("tab\tand\nline"),
        QStringLiteral("x\u0001\u0008\u000B\u000C\u001F\u007F y"),
        QString(high) + QStringLiteral(" lone ") + QString(low),
        QString(low) + QString(high),
        QStringLiteral("pair ") + QString(high) + QString(low) + QString::fromUtf16(u" \U0010FFFF"),
        QStringLiteral("\uFDD0 \uFFFD \uD7FF \uE000"),
        QStringLiteral("_x0041_ _x005F_ _xFFFF_ _x00g1_ _x12 _"),
        QStringLiteral("_x0041\r"),
        QStringLiteral("_x0041\uFFFF"),
        QStringLiteral("_x0041") + QString(high),
        QStringLiteral("<Alpha> & \"Sons\" '"),
        QString(40000, QChar(0xFFFF)),
    };
    const auto representable = [](const QString& t) { return QString::fromUtf8(t.toUtf8()) == t; };
    QTemporaryDir folder;
    struct Written {
        QString path;
        bool writer;  // columns B to D hold the texts too (C and D those given as UTF-8)
    };
    std::vector<Written> books;
    {
        sheet::Workbook book;
        for (int r = 0; r < texts.size(); ++r)
            book.cell(r + 1, 1).setValue(texts[r]);
        books.push_back({folder.filePath(QStringLiteral("Book.xlsx")), false});
        ASSERT_TRUE(book.save(books.back().path));
    }
    using Strings = sheet::SheetWriter::Strings;
    for (const Strings strings : {Strings::Inline, Strings::Shared, Strings::Mixed}) {
        books.push_back({folder.filePath(QStringLiteral("Writer%1.xlsx").arg(int(strings))), true});
        sheet::SheetWriter out(books.back().path, strings);
        for (int r = 0; r < texts.size(); ++r) {
            const QByteArray utf8 = texts[r].toUtf8();
            out.writeText(r + 1, 1, texts[r]);
            out.writeTypedText(r + 1, 2, texts[r]);
            if (representable(texts[r])) {  // (UTF-8 holds no surrogate)
                out.writeText(r + 1, 3, std::string_view(utf8.constData(), size_t(utf8.size())));
                out.writeTypedText(r + 1, 4, std::string_view(utf8.constData(), size_t(utf8.size())));
            }
        }
        ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    }
    for (const Written& written : books) {
        SCOPED_TRACE(QFileInfo(written.path).fileName().toStdString());
        const Sheet sheet = readBack(written.path);  // fails on a part that is not well-formed
        for (int r = 0; r < texts.size(); ++r) {
            const QString expected = sheet::CellText(texts[r]);
            for (const char* column : {"A", "B", "C", "D"}) {
                const bool given = column[0] == 'A' || (written.writer && (column[0] == 'B' || representable(texts[r])));
                const QString ref = QLatin1String(column) + QString::number(r + 1);
                SCOPED_TRACE(ref.toStdString());
                ASSERT_EQ(sheet.cells.count(ref), given ? 1u : 0u);
                if (given)
                    EXPECT_EQ(sheet.cells.at(ref).value.toStdU16String(), expected.toStdU16String());
            }
        }
    }
}

// ---- Fonts, widths, addresses -------------------------------------------------------------

TEST(Workbook, FontsWidthsAndActiveCell)
{
    const QColor blue = sheet::paletteColor(5);
    ASSERT_EQ(blue, QColor(0, 0, 255));

    sheet::Workbook book;
    book.setColumnWidth(QStringLiteral("A:A"), 15);
    book.setColumnWidth(QStringLiteral("B:B"), 10);
    book.setColumnWidth(QStringLiteral("C:C"), 30);
    book.setColumnWidth(QStringLiteral("D:K"), 15);
    book.setColumnWidth(QStringLiteral("f"), 8); // inside D:K: splits it
    book.range(QStringLiteral("A1")).setValue(QStringLiteral("Sale Report")).setBold().setColor(blue);
    book.range(QStringLiteral("A2")).setBold().setColor(blue); // empty, but bold and coloured
    book.cell(4, 1).setValue(QStringLiteral("Date")).setBold();
    book.cell(40000, 1).setValue(QStringLiteral("1,234.50")).setBold(); // past a 16-bit counter
    book.cell(sheet::kMaxRows, sheet::kMaxColumns).setValue(1);
    book.range(QStringLiteral("K40000")).setValue(QStringLiteral("(1,234.50)")).setBold();
    ASSERT_FALSE(book.failed()) << book.errorText().toStdString();

    EXPECT_TRUE(book.cell(1, 1).isBold());
    EXPECT_EQ(book.cell(1, 1).color(), blue);
    EXPECT_FALSE(book.cell(4, 1).color().isValid());
    ASSERT_TRUE(book.activeCell());
    EXPECT_EQ(book.activeCell()->row(), 40000);
    EXPECT_EQ(book.activeCell()->column(), 11);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fonts.xlsx"));
    QString error;
    ASSERT_TRUE(book.save(file, &error)) << error.toStdString();
    const Sheet sheet = readBack(file);

    const XmlCell& title = sheet.cells.at(QStringLiteral("A1"));
    EXPECT_EQ(title.value, QStringLiteral("Sale Report"));
    EXPECT_TRUE(sheet.font(title).bold);
    EXPECT_EQ(sheet.font(title).rgb, QStringLiteral("FF0000FF"));
    const XmlCell& period = sheet.cells.at(QStringLiteral("A2"));
    EXPECT_TRUE(period.value.isEmpty());
    EXPECT_TRUE(sheet.font(period).bold);
    EXPECT_EQ(sheet.font(period).rgb, QStringLiteral("FF0000FF"));
    const XmlCell& heading = sheet.cells.at(QStringLiteral("A4"));
    EXPECT_TRUE(sheet.font(heading).bold);
    EXPECT_NE(sheet.font(heading).rgb, QStringLiteral("FF0000FF"));
    const XmlCell& total = sheet.cells.at(QStringLiteral("A40000"));
    EXPECT_EQ(total.value, QStringLiteral("1234.5"));
    EXPECT_TRUE(sheet.font(total).bold);
    EXPECT_EQ(sheet.numberFormat(total), 4);
    EXPECT_EQ(sheet.cells.at(QStringLiteral("K40000")).value, QStringLiteral("-1234.5"));
    EXPECT_EQ(sheet.cells.at(QStringLiteral("XFD1048576")).value, QStringLiteral("1"));
    EXPECT_EQ(sheet.activeCell, QStringLiteral("K40000"));

    // Each run of columns once, with its width (the file adds the cell padding).
    const std::vector<std::tuple<int, int, int>> widths = {
        {1, 1, 15}, {2, 2, 10}, {3, 3, 30}, {4, 5, 15}, {6, 6, 8}, {7, 11, 15}};
    ASSERT_EQ(sheet.cols.size(), widths.size());
    for (size_t i = 0; i < widths.size(); ++i) {
        EXPECT_EQ(std::get<0>(sheet.cols[i]), std::get<0>(widths[i]));
        EXPECT_EQ(std::get<1>(sheet.cols[i]), std::get<1>(widths[i]));
        EXPECT_EQ(int(std::get<2>(sheet.cols[i])), std::get<2>(widths[i]));
    }
}

TEST(Workbook, AddressesAndColumnNames)
{
    EXPECT_EQ(sheet::Workbook::columnName(1), QStringLiteral("A"));
    EXPECT_EQ(sheet::Workbook::columnName(26), QStringLiteral("Z"));
    EXPECT_EQ(sheet::Workbook::columnName(27), QStringLiteral("AA"));
    EXPECT_EQ(sheet::Workbook::columnName(sheet::kMaxColumns), QStringLiteral("XFD"));
    EXPECT_EQ(sheet::Workbook::columnNumber(QStringLiteral("XFD")), sheet::kMaxColumns);
    EXPECT_EQ(sheet::Workbook::columnNumber(QStringLiteral("XFE")), 0);

    sheet::Workbook book;
    const sheet::Cell d12 = book.range(QStringLiteral("D12"));
    EXPECT_EQ(d12.row(), 12);
    EXPECT_EQ(d12.column(), 4);
    EXPECT_FALSE(book.failed());

    for (const QString& bad : {QStringLiteral("A0"), QStringLiteral("A01"), QStringLiteral("1A"),
                               QString(), QStringLiteral("A"), QStringLiteral("A 1"),
                               QStringLiteral("A1048577"), QStringLiteral("A99999999999")}) {
        sheet::Workbook other;
        EXPECT_FALSE(other.range(bad).isValid()) << bad.toStdString();
        EXPECT_TRUE(other.failed()) << bad.toStdString();
    }
}

TEST(Workbook, LargeSheetReadsTheSame)
{
    const int rows = 50001; // 100,002 cells with the heading
    sheet::Workbook book;
    book.setColumnWidth(QStringLiteral("A:B"), 12);
    book.cell(1, 1).setValue(QStringLiteral("Party")).setBold();
    for (int row = 2; row <= rows; ++row) {
        book.cell(row, 1).setValue(QStringLiteral("Party %1").arg(row % 97));
        book.cell(row, 2).setValue(QString::number(row) + QStringLiteral(".50"));
    }
    book.cell(rows + 2, 2).setValue(QStringLiteral("=SUM(B2:B9)")).setBold();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("large.xlsx"));
    QString error;
    ASSERT_TRUE(book.save(file, &error)) << error.toStdString();

    const Sheet sheet = readBack(file);
    EXPECT_EQ(sheet.cells.size(), size_t(2 * rows));
    EXPECT_TRUE(sheet.font(sheet.cells.at(QStringLiteral("A1"))).bold);
    EXPECT_EQ(sheet.cells.at(QStringLiteral("A1")).value, QStringLiteral("Party"));
    const XmlCell& last = sheet.cells.at(QStringLiteral("A%1").arg(rows));
    EXPECT_EQ(last.value, QStringLiteral("Party %1").arg(rows % 97));
    EXPECT_EQ(sheet.cells.at(QStringLiteral("B%1").arg(rows)).value,
              QString::number(rows) + QStringLiteral(".5"));
    const XmlCell& total = sheet.cells.at(QStringLiteral("B%1").arg(rows + 2));
    EXPECT_EQ(total.value, QStringLiteral("=SUM(B2:B9)"));
    EXPECT_FALSE(total.formula);
    EXPECT_TRUE(sheet.font(total).bold);
    EXPECT_EQ(sheet.activeCell, QStringLiteral("B%1").arg(rows + 2));
    EXPECT_EQ(sheet.cols.size(), 1u);
    EXPECT_EQ(sheet.sharedStrings, 0); // written row by row, texts inline
}

// ---- Failures -----------------------------------------------------------------------------

TEST(Workbook, MistakesWhileFillingFailTheSave)
{
    struct Case {
        const char* name;
        std::function<void(sheet::Workbook&)> fill;
    };
    const std::vector<Case> cases = {
        {"row past the sheet", [](sheet::Workbook& b) { b.cell(sheet::kMaxRows + 1, 1).setValue(1); }},
        {"row 0", [](sheet::Workbook& b) { b.cell(0, 1).setValue(1); }},
        {"column past the sheet", [](sheet::Workbook& b) { b.cell(1, sheet::kMaxColumns + 1); }},
        {"bad columns", [](sheet::Workbook& b) { b.setColumnWidth(QStringLiteral("A-C"), 10); }},
        {"bad width", [](sheet::Workbook& b) { b.setColumnWidth(QStringLiteral("A:A"), 300); }},
        {"not a number", [](sheet::Workbook& b) { b.cell(1, 1).setValue(qQNaN()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet::Workbook book;
        book.cell(1, 1).setValue(QStringLiteral("kept"));
        c.fill(book);
        book.cell(2, 1).setValue(QStringLiteral("ignored after the mistake"));
        EXPECT_TRUE(book.failed());
        EXPECT_FALSE(book.cell(2, 1).value().isValid());

        QTemporaryDir folder;
        QString error;
        EXPECT_FALSE(book.save(folder.filePath(QStringLiteral("Book1.xlsx")), &error));
        EXPECT_EQ(error, book.errorText());
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        shell::RequestRecorder recorder;
        EXPECT_FALSE(book.show(&error));
        EXPECT_TRUE(recorder.requests().isEmpty());
    }
}

// A text longer than a cell holds writes the cell's first 32,767 characters.
TEST(Workbook, ALongTextWritesWhatACellHolds)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character in two UTF-16 units
    const struct {
        QString text;
        qsizetype kept;
    } cases[] = {
        {QString(32767, 'x'), 32767},
        {QString(40000, 'x'), 32767},
        {QString(32766, 'x') + pair + QStringLiteral("yy"), 32766},  // the pair is not halved
    };
    for (const auto& c : cases) {
        sheet::Workbook book;
        book.cell(1, 1).setValue(c.text);
        EXPECT_FALSE(book.failed()) << book.errorText().toStdString();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
        ASSERT_TRUE(book.save(path));
        EXPECT_EQ(readBack(path).cells.at(QStringLiteral("A1")).value, c.text.left(c.kept)) << c.text.size();
    }
}

TEST(Workbook, FailedWriteLeavesNoFileAndReports)
{
    QTemporaryDir folder;
    // A folder that cannot be written in (its "parent" is a file; works for root too).
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
    file.close();

    sheet::Workbook book;
    book.cell(1, 1).setValue(QStringLiteral("x"));
    QString error;
    EXPECT_FALSE(book.save(blocker + QStringLiteral("/Book1.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(book.save(folder.filePath(QStringLiteral("missing/Book1.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("blocker")});

    // The target is a folder: the complete file cannot take its place, and the written part
    // is removed again.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.xlsx")));
    EXPECT_FALSE(book.save(folder.filePath(QStringLiteral("taken.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name),
              (QStringList{QStringLiteral("blocker"), QStringLiteral("taken.xlsx")}));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("taken.xlsx"))).isDir());
}

// ---- Opening --------------------------------------------------------------------------------

TEST(Workbook, ShowWritesAPrivateFileAndOpensIt)
{
    sheet::Workbook book;
    book.cell(1, 1).setValue(QStringLiteral("Title")).setBold();

    shell::RequestRecorder recorder;
    QString error;
    ASSERT_TRUE(book.show(&error)) << error.toStdString();
    ASSERT_EQ(recorder.requests().size(), 1);
    const shell::Request& request = recorder.requests().first();
    EXPECT_EQ(request.kind, shell::Request::Kind::Url);
    ASSERT_TRUE(request.url.isLocalFile());
    const QString path = request.url.toLocalFile();
    const QFileInfo info(path);
    EXPECT_EQ(info.fileName(), QStringLiteral("Book1.xlsx"));
    EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther
                                                              | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(readBack(path).cells.at(QStringLiteral("A1")).value, QStringLiteral("Title"));

    // Shown twice: two separate workbooks.
    ASSERT_TRUE(book.show(&error));
    ASSERT_EQ(recorder.requests().size(), 2);
    const QString second = recorder.requests()[1].url.toLocalFile();
    EXPECT_NE(QFileInfo(second).absolutePath(), info.absolutePath());
    QDir(info.absolutePath()).removeRecursively();
    QDir(QFileInfo(second).absolutePath()).removeRecursively();
}

TEST(Workbook, ShowThatCannotOpenLeavesNothingUnlessAskedToKeepIt)
{
    sheet::Workbook book;
    book.cell(1, 1).setValue(QStringLiteral("Title"));
    {
        shell::RequestRecorder recorder(false);
        QString error;
        EXPECT_FALSE(book.show(&error));
        EXPECT_FALSE(error.isEmpty());
        ASSERT_EQ(recorder.requests().size(), 1);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(recorder.requests()[0].url.toLocalFile()).absolutePath()));

        // Asked to keep it: the written workbook stays where *keptAt says.
        QString kept;
        EXPECT_FALSE(book.show(&error, &kept));
        ASSERT_EQ(recorder.requests().size(), 2);
        EXPECT_EQ(kept, recorder.requests()[1].url.toLocalFile());
        EXPECT_EQ(readBack(kept).cells.at(QStringLiteral("A1")).value, QStringLiteral("Title"));
        QDir(QFileInfo(kept).absolutePath()).removeRecursively();
    }
    // Without a recorder the test platform opens nothing.
    QString error;
    EXPECT_FALSE(book.show(&error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
