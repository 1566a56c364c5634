// The streaming writer: what Workbook's tests do not reach.
#include "platform/sheet/SheetWriter.h"

#include "support/SheetCells.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

using testsupport::WorkbookPart;

// The sheet's text as written.
QByteArray writtenSheetXml(const QString& file) { return WorkbookPart(file, QStringLiteral("xl/worksheets/sheet1.xml")); }

// The same with every cell's reference, as a reader places the cells.
QByteArray sheetXml(const QString& file) { return testsupport::WithCellReferences(writtenSheetXml(file)); }

bool folderEmpty(const QTemporaryDir& folder)
{
    return QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Rows across many blocks of the compressing thread, texts that XML must escape, the selection
// written into the head once the sheet is complete.
TEST(SheetWriter, StreamsRowsAndKeepsTheActiveCell)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    out.setColumnWidth(1, 2, 12);
    const int rows = 60000;
    for (int r = 1; r <= rows; ++r) {
        out.writeText(r, 1, std::string_view("a<b & \"c\" _x0041_ \x01"));
        out.writeNumber(r, 2, r + 0.25);
    }
    out.writeEmpty(rows + 2, 3);
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = sheetXml(path);
    EXPECT_TRUE(xml.contains("<selection activeCell=\"C60002\" sqref=\"C60002\"/>"));
    EXPECT_TRUE(xml.contains("<c r=\"A1\" t=\"inlineStr\"><is><t>a&lt;b &amp; &quot;c&quot; _x005F_x0041_ _x0001_</t>"));
    EXPECT_TRUE(xml.contains("<c r=\"B60000\"><v>60000.25</v></c></row></sheetData></worksheet>"));
    EXPECT_TRUE(xml.contains("<col min=\"1\" max=\"2\" width=\"12.7109375\" customWidth=\"1\"/>"));
}

TEST(SheetWriter, MistakesLeaveNothingBehind)
{
    const std::vector<std::pair<const char*, std::function<void(sheet::SheetWriter&)>>> cases = {
        {"a row above the last", [](sheet::SheetWriter& w) { w.writeNumber(5, 1, 1); w.writeNumber(4, 1, 1); }},
        {"a cell left of the last", [](sheet::SheetWriter& w) { w.writeNumber(5, 2, 1); w.writeNumber(5, 2, 1); }},
        {"a width after a cell", [](sheet::SheetWriter& w) { w.writeNumber(1, 1, 1); w.setColumnWidth(1, 1, 9); }},
        {"infinity", [](sheet::SheetWriter& w) { w.writeNumber(1, 1, qInf()); }},
        {"past the sheet", [](sheet::SheetWriter& w) { w.writeText(sheet::kMaxRows + 1, 1, QStringLiteral("x")); }},
    };
    for (const auto& [name, fill] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        sheet::SheetWriter out(folder.filePath(QStringLiteral("Book1.xlsx")));
        fill(out);
        EXPECT_TRUE(out.failed());
        QString error;
        EXPECT_FALSE(out.finish(&error));
        EXPECT_EQ(error, out.errorText());
        EXPECT_TRUE(folderEmpty(folder));
    }
    // Given up before it is complete: no part is left.
    QTemporaryDir folder;
    {
        sheet::SheetWriter out(folder.filePath(QStringLiteral("Book1.xlsx")));
        out.writeNumber(1, 1, 1);
    }
    EXPECT_TRUE(folderEmpty(folder));
}

// A text written as typed is the cell its typed entry gives (Workbook's tests read those), from
// UTF-8 or not, whether or not its first character may begin a number or a date.
TEST(SheetWriter, TypedTextsAreTheirTypedEntries)
{
    const QStringList texts = {
        QStringLiteral("10"), QStringLiteral(" 9 "), QStringLiteral("1,250.50"), QStringLiteral("(12.50)"),
        QStringLiteral("-3"), QStringLiteral("+4"), QStringLiteral(".5"), QStringLiteral("1E3"),
        QStringLiteral("2024-03-05"), QStringLiteral("03/05/2024"), QStringLiteral("Mar 5, 2024"),
        QStringLiteral("march 05, 2024"), QStringLiteral("5 March 2024"), QStringLiteral("2024-03-05 10:30:00"),
        QStringLiteral("INV-10"), QStringLiteral("March"), QStringLiteral("Alpha Traders"), QStringLiteral("=1+1"),
        QStringLiteral("@x"), QStringLiteral("\t"), QStringLiteral("\u00a010"), QStringLiteral("\u0663"),
        QStringLiteral("K\u00f6ln"), QStringLiteral("_x0041_"), QString(40000, QLatin1Char('7')),
        QStringLiteral("MAY 5, 2024"), QStringLiteral("Sept 5, 2024"), QStringLiteral("STRN-7"),
        QStringLiteral("Mar\u010d 5, 2024"), QStringLiteral("Dec"),
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    for (int r = 0; r < texts.size(); ++r) {
        const QByteArray utf8 = texts[r].toUtf8();
        out.writeTypedText(r + 1, 1, std::string_view(utf8.constData(), size_t(utf8.size())));
        out.writeTypedText(r + 1, 2, texts[r]);
        out.writeValue(r + 1, 3, texts[r]);
    }
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = sheetXml(path);
    // Each row's three cells, their addresses taken out, are the same.
    const QRegularExpression cell(QStringLiteral("<c r=\"[A-C](\\d+)\"([^>]*(?:/>|>.*?</c>))"));
    std::map<int, QStringList> rows;
    for (auto m = cell.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        rows[c.captured(1).toInt()] << c.captured(2);
    }
    ASSERT_EQ(int(rows.size()), texts.size());
    for (const auto& [row, cells] : rows) {
        SCOPED_TRACE(texts[row - 1].left(20).toStdString());
        ASSERT_EQ(cells.size(), 3);
        EXPECT_EQ(cells[0].toStdString(), cells[2].toStdString());
        EXPECT_EQ(cells[1].toStdString(), cells[2].toStdString());
    }
    // What they are: numbers and dates where typing makes them so, texts where it does not.
    EXPECT_TRUE(xml.contains("<c r=\"C1\"><v>10</v></c>"));
    EXPECT_TRUE(xml.contains("<c r=\"C15\" t=\"inlineStr\"><is><t>INV-10</t></is></c>"));
    EXPECT_TRUE(xml.contains("<c r=\"C18\" t=\"inlineStr\"><is><t>=1+1</t></is></c>"));
}

// A cell right of the last one written in its row, or a row's first in column A, goes without
// its reference; any other cell keeps it (after a gap, after a cell of no value, a row starting
// further right).
TEST(SheetWriter, LeavesOutTheReferencesThatThePlaceGives)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    out.writeNumber(1, 1, 1);
    out.writeNumber(1, 2, 2);
    out.writeNumber(2, 2, 3);
    out.writeNumber(2, 3, 4);
    out.writeNumber(3, 1, 5);
    out.writeNumber(3, 3, 6);
    out.writeEmpty(4, 1);
    out.writeNumber(4, 2, 7);
    out.writeText(5, 1, QString::fromUtf8("\xF0\x9F\x98\x80 a pair"));  // written through its UTF-8
    out.writeNumber(5, 2, 8);
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = writtenSheetXml(path);
    for (const char* row : {
             "<row r=\"1\"><c><v>1</v></c><c><v>2</v></c></row>",
             "<row r=\"2\"><c r=\"B2\"><v>3</v></c><c><v>4</v></c></row>",
             "<row r=\"3\"><c><v>5</v></c><c r=\"C3\"><v>6</v></c></row>",
             "<row r=\"4\"><c r=\"B4\"><v>7</v></c></row>",
             "<row r=\"5\"><c t=\"inlineStr\"><is><t>\xF0\x9F\x98\x80 a pair</t></is></c><c><v>8</v></c></row>",
         })
        EXPECT_TRUE(xml.contains(row)) << row;
}

// Bytes given as UTF-8 are written as their text reads: valid ones as they are, a bad
// sequence (cut short, stray, overlong, a surrogate, past U+10FFFF) as a replacement character,
// so that the sheet stays well-formed.
TEST(SheetWriter, BytesThatAreNotUtf8AreWrittenAsTheirTextReads)
{
    const std::string_view bytes[] = {"caf\xC3\xA9", "\xF0\x9F\x98\x80 x", "\xE2\x82\xAC 5", "a\xC3", "\xC3(",
                                      "x\x80y", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                      "\xF8\x88\x80\x80\x80", "\xFF"};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    for (int r = 0; r < int(std::size(bytes)); ++r) {
        out.writeText(r + 1, 1, bytes[r]);
        out.writeText(r + 1, 2, QString::fromUtf8(bytes[r].data(), qsizetype(bytes[r].size())));
    }
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = sheetXml(path);
    const QRegularExpression cell(QStringLiteral("<c r=\"([AB])(\\d+)\"[^>]*><is><t>(.*?)</t>"));
    std::map<int, std::map<QString, QString>> rows;
    for (auto m = cell.globalMatch(QString::fromUtf8(xml)); m.hasNext();) {
        const QRegularExpressionMatch c = m.next();
        rows[c.captured(2).toInt()][c.captured(1)] = c.captured(3);
    }
    ASSERT_EQ(rows.size(), std::size(bytes));
    for (const auto& [row, cells] : rows) {
        SCOPED_TRACE(row);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells.at(QStringLiteral("A")).toStdString(), cells.at(QStringLiteral("B")).toStdString());
    }
    EXPECT_TRUE(xml.contains("<t>caf\xC3\xA9</t>"));
    EXPECT_TRUE(xml.contains("<t>a\xEF\xBF\xBD</t>"));
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
}

// A date given as such is written as the same date read as a value: its day number from 1900 to
// 9999 (the sheet's 29 February 1900 counted), its ISO text outside them, nothing when invalid.
TEST(SheetWriter, DatesAreWrittenAsTheirValues)
{
    const QDate dates[] = {QDate(1899, 12, 31), QDate(1900, 1, 1),  QDate(1900, 2, 28), QDate(1900, 3, 1),
                           QDate(2024, 3, 5),   QDate(9999, 12, 31), QDate(10000, 1, 1), QDate()};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    for (int r = 0; r < int(std::size(dates)); ++r) {
        out.writeDate(r + 1, 1, dates[r]);
        out.writeValue(r + 1, 2, QVariant(dates[r]));
    }
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = sheetXml(path);
    for (int r = 0; r < int(std::size(dates)); ++r) {
        SCOPED_TRACE(dates[r].toString(Qt::ISODate).toStdString());
        const QByteArray a = "<c r=\"A" + QByteArray::number(r + 1) + "\"";
        const QByteArray b = "<c r=\"B" + QByteArray::number(r + 1) + "\"";
        const qsizetype at = xml.indexOf(a);
        ASSERT_EQ(at < 0, xml.indexOf(b) < 0);
        if (at < 0)
            continue;
        const qsizetype bt = xml.indexOf(b);
        EXPECT_EQ(xml.mid(at + a.size(), xml.indexOf("</c>", at) - at - a.size()),
                  xml.mid(bt + b.size(), xml.indexOf("</c>", bt) - bt - b.size()));
    }
    EXPECT_TRUE(xml.contains("<c r=\"A5\" s=\"1\"><v>45356</v></c>"));
    EXPECT_TRUE(xml.contains("<c r=\"A4\" s=\"1\"><v>61</v></c>"));
    EXPECT_FALSE(xml.contains("r=\"A8\""));
}

// Every number is written in its shortest form that reads back as itself (std::to_chars'), the
// amounts of a report (whole, or of up to four decimals) as quickly as the rest.
TEST(SheetWriter, NumbersAreTheirShortestTexts)
{
    std::vector<double> values = {0.5, -0.5, 12.35, -1234.5678, 0.001, 0.0015, -0.0012, 0.0001, 0.00012,
                                  1e-7, 0.1 + 0.2, 1.0 / 3, 2.675, 99999999999.99, 123456789.1234,
                                  1e11 + 0.5, 1e15 + 2, 4503599627370495.5, 5e-324, 1.7976931348623157e308,
                                  -0.0, 1180, 8.875, 1e21, 0.30000000000000004, 100.10, 7.0001};
    // Amounts of two to four decimals from cents to billions, and some with a binary residue.
    std::uint64_t seed = 88172645463325252ull;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        const int decimals = 1 + int(next() % 4);
        const double scale[] = {1, 10, 100, 1000, 10000};
        const double units = double(next() % 1000000000000ull) / (i % 3 == 0 ? 1000 : 1);
        const double v = (i % 2 ? -1 : 1) * std::round(units) / scale[decimals];
        values.push_back(i % 5 == 0 ? v * 1.1 : v);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    for (size_t r = 0; r < values.size(); ++r)
        out.writeNumber(int(r) + 1, 1, values[r]);
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    const QByteArray xml = sheetXml(path);
    size_t r = 0;
    for (qsizetype at = xml.indexOf("<v>"); at >= 0 && r < values.size(); at = xml.indexOf("<v>", at + 1), ++r) {
        const qsizetype end = xml.indexOf("</v>", at);
        char expected[32];
        const double v = values[r];
        const char* stop = v == std::floor(v) && std::fabs(v) < 1e15
                               ? std::to_chars(expected, expected + 32, static_cast<long long>(v)).ptr
                               : std::to_chars(expected, expected + 32, v).ptr;
        ASSERT_EQ(xml.mid(at + 3, end - at - 3).toStdString(), std::string(static_cast<const char*>(expected), stop)) << "row " << r + 1;
    }
    EXPECT_EQ(r, values.size());
}

// A text given as UTF-16 is written as its UTF-8 would be: escapes, other scripts, a pair of
// surrogates, a lone one, blanks kept at either end.
TEST(SheetWriter, TextsReadTheSameFromEitherForm)
{
    const QStringList texts = {
        QStringLiteral("Alpha & Sons <Ltd> \"x\""), QStringLiteral("_x0041_ _x00g1_ _"), QStringLiteral("a\u0001b\tc\nd"),
        QStringLiteral("K\u00f6ln \u20ac 5 \u4e2d\u6587"), QString::fromUtf16(u"emoji \U0001F600 end"),
        QStringLiteral("\uFFFF a\rb"), QStringLiteral(" lead"), QStringLiteral("trail\t"),
        QStringLiteral("\u00a0"), QString(32767, QChar(0x00e9)),
    };
    QTemporaryDir folder;
    QByteArray xml[2];
    for (int form = 0; form < 2; ++form) {
        const QString path = folder.filePath(QStringLiteral("Book%1.xlsx").arg(form));
        sheet::SheetWriter out(path);
        for (int r = 0; r < texts.size(); ++r) {
            const QByteArray utf8 = texts[r].toUtf8();
            if (form == 0)
                out.writeText(r + 1, 1, texts[r]);
            else
                out.writeText(r + 1, 1, std::string_view(utf8.constData(), size_t(utf8.size())));
        }
        ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
        xml[form] = sheetXml(path);
    }
    EXPECT_EQ(xml[0], xml[1]);
    EXPECT_TRUE(xml[0].contains("<t>K\xc3\xb6ln \xe2\x82\xac 5 \xe4\xb8\xad\xe6\x96\x87</t>"));
}

// Strings::Mixed shares a text of up to 64 bytes, each once, while the shared ones number at
// most 65,536, and writes a longer one, or a new one past that many, in its cell; every cell
// reads back its text either way.
TEST(SheetWriter, MixedSharesTheShortTextsWhileTheyAreFew)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    const QString longest(64, QLatin1Char('x')), tooLong(65, QLatin1Char('y'));
    const int rows = 65536 + 8;  // A: a new text in each row, B: the same one
    sheet::SheetWriter out(path, sheet::SheetWriter::Strings::Mixed);
    for (int r = 1; r <= rows; ++r) {
        out.writeText(r, 1, QStringLiteral("Party %1").arg(r));
        out.writeText(r, 2, QStringLiteral("Cash"));
        if (r == 1) {
            out.writeText(r, 3, longest);
            out.writeText(r, 4, tooLong);
        }
    }
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();

    QStringList shared;
    QXmlStreamReader strings(WorkbookPart(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    ASSERT_EQ(shared.size(), 65536);  // Party 1 to 65534, Cash, the 64 x's

    struct Cell {
        bool shared = false;
        QString text;
    };
    std::map<QString, Cell> cells;
    QXmlStreamReader xml(sheetXml(path));
    QString address;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            address = xml.attributes().value(QLatin1String("r")).toString();
            cells[address].shared = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (xml.name() == QLatin1String("v")) {
            cells[address].text = shared.value(xml.readElementText().toInt());
        } else if (xml.name() == QLatin1String("t")) {
            cells[address].text = xml.readElementText();
        }
    }
    ASSERT_EQ(cells.size(), size_t(2 * rows + 2));
    for (int r = 1; r <= rows; ++r) {
        const Cell& a = cells[QStringLiteral("A%1").arg(r)];
        const Cell& b = cells[QStringLiteral("B%1").arg(r)];
        ASSERT_EQ(a.text, QStringLiteral("Party %1").arg(r));
        ASSERT_EQ(a.shared, r <= 65534) << r;
        ASSERT_EQ(b.text, QStringLiteral("Cash"));
        ASSERT_TRUE(b.shared) << r;
    }
    EXPECT_EQ(cells[QStringLiteral("C1")].text, longest);
    EXPECT_TRUE(cells[QStringLiteral("C1")].shared);
    EXPECT_EQ(cells[QStringLiteral("D1")].text, tooLong);
    EXPECT_FALSE(cells[QStringLiteral("D1")].shared);
}

// A sheet of many blocks, each compressed apart (several at a time), reads back whole: the
// archive's sums hold and every row is there in its order.
TEST(SheetWriter, ALongSheetReadsBackWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Book1.xlsx"));
    sheet::SheetWriter out(path);
    const int rows = 150000;
    for (int r = 1; r <= rows; ++r) {
        out.writeText(r, 1, QStringLiteral("Party %1").arg(r % 977));
        out.writeNumber(r, 2, r * 0.25);
        out.writeNumber(r, 3, double((r * 7919) % 100003));
    }
    ASSERT_TRUE(out.finish()) << out.errorText().toStdString();
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    ASSERT_TRUE(test.waitForFinished(60000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    const QByteArray xml = sheetXml(path);
    int seen = 0;
    for (qsizetype at = xml.indexOf("<row r=\""); at >= 0; at = xml.indexOf("<row r=\"", at + 1)) {
        const qsizetype from = at + 8;
        ASSERT_EQ(xml.mid(from, xml.indexOf('"', from) - from).toInt(), ++seen);
    }
    EXPECT_EQ(seen, rows);
    EXPECT_TRUE(xml.endsWith("<c r=\"A150000\" t=\"inlineStr\"><is><t>Party 519</t></is></c><c r=\"B150000\"><v>"
                             "37500</v></c><c r=\"C150000\"><v>14366</v></c></row></sheetData></worksheet>"));
}

// A disk that fills up: the write that fails is named by its own reason, whether it is one of
// the calling thread's (the parts before the rows) or the compressing thread's (the rows), and
// nothing is left behind.
TEST(SheetWriter, AFullDiskIsNamedAsSuch)
{
    struct Room {
        ~Room() { sheet::SheetWriter::setDiskRoomForTests(std::nullopt); }
    } restore;
    const std::pair<const char*, std::int64_t> cases[] = {
        {"the rows' writes fail", 16384},
        {"the first write fails", 0},
    };
    for (const auto& [name, room] : cases) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        sheet::SheetWriter::setDiskRoomForTests(room);
        sheet::SheetWriter out(folder.filePath(QStringLiteral("Book1.xlsx")));
        errno = 0;  // whatever this thread's last error was, it is not the failed write's
        for (int r = 1; r <= 60000 && !out.failed(); ++r) {
            out.writeNumber(r, 1, r * 1.37);
            out.writeText(r, 2, QStringLiteral("Line %1").arg(r * 7919));
        }
        QString error;
        EXPECT_FALSE(out.finish(&error));
        EXPECT_EQ(error.toStdString(), "The workbook could not be written: No space left on device");
        EXPECT_TRUE(folderEmpty(folder));
    }
}

} // namespace
