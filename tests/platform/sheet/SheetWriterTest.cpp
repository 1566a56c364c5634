// The streaming writer: what Workbook's tests do not reach.
#include "platform/sheet/SheetWriter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

namespace {

QByteArray sheetXml(const QString& file)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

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
