#include "reports/frame/ExcelExport.h"

#include "SheetReadBack.h"

#include "platform/forms/Form.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using sheetreadback::ReadCell;
using sheetreadback::readSheet;
using sheetreadback::ReadSheet;
using sheetreadback::sheetSerial;

const reports::SheetDescription& frameSheet()
{
    static const reports::SheetDescription d{
        QStringLiteral("TEST REPORT"),
        {{QStringLiteral("A:A"), 15}, {QStringLiteral("B:B"), 10}, {QStringLiteral("C:D"), 20}},
        {{QStringLiteral("Ref"), QStringLiteral("ref")},
         {QStringLiteral("Date"), QStringLiteral("Day")},
         {QStringLiteral("Party"), QStringLiteral("Party")},
         {QStringLiteral("Amount"), QStringLiteral("Amount")}},
        {{QStringLiteral("D"), QStringLiteral("TAmt")}, {QStringLiteral("C"), QStringLiteral("TNote")}},
    };
    return d;
}

class ExcelExportTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
            "CREATE TABLE ExportRows (N INTEGER PRIMARY KEY, Ref TEXT, "
            "Day TEXT CHECK (Day IS NULL OR Day GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'), "
            "Party TEXT, Amount REAL)")));
        // Exports go into the test's own temporary folder.
        previousTemp_ = qgetenv("TMPDIR");
        ASSERT_TRUE(temp_.isValid());
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp_);
        SessionTest::TearDown();
    }

    void addRow(const QString& ref, const QString& day, const QString& party, double amount)
    {
        testrows::Insert(session().database(), "ExportRows", {"Ref", "Day", "Party", "Amount"},
                         {ref, day.isEmpty() ? db::Value() : db::Value(day), party, amount});
    }
    db::Recordset view()
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT * FROM ExportRows ORDER BY N"), Parent->Krovconn, db::adOpenStatic,
                db::adLockOptimistic);
        return rs;
    }
    reports::ExportView exportView(const db::Recordset& rs)
    {
        reports::ExportView v;
        v.view = &rs;
        v.periodBox = 1;
        v.from = QDate(2024, 3, 1);
        v.to = QDate(2024, 3, 31);
        v.totals = {{QStringLiteral("TAmt"), QStringLiteral("1,234.50")},
                    {QStringLiteral("TNote"), QStringLiteral(" (12.50)")}};
        return v;
    }
    // Runs the export and reads the one workbook it opened.
    ReadSheet exported(const reports::ExportView& v)
    {
        session().shellRequests.clear();
        QString error;
        EXPECT_TRUE(reports::ExcelExport(frameSheet(), v, &error)) << error.toStdString();
        EXPECT_EQ(session().shellRequests.requests().size(), 1);
        if (session().shellRequests.requests().isEmpty())
            return {};
        return readSheet(session().shellRequests.requests().last().url.toLocalFile());
    }
    QStringList tempEntries() const
    {
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir temp_;
    QByteArray previousTemp_;
};

TEST(ExcelExportPeriod, PeriodLineTexts)
{
    const QDate today(2024, 3, 5);
    EXPECT_EQ(reports::ExportPeriodLine(1, QDate(2024, 3, 1), QDate(2024, 3, 31), today),
              QStringLiteral("For The Period From  March 01, 2024  To  March 31, 2024"));
    EXPECT_EQ(reports::ExportPeriodLine(0, QDate(2024, 3, 1), QDate(2024, 3, 31), today),
              QStringLiteral("For The Period Ended On  March 05, 2024"));
    EXPECT_EQ(reports::ExportPeriodLine(2, QDate(2024, 3, 1), QDate(2024, 3, 31), today), QString());
    // The ledgers' words by their box; the balances' lines whatever the box holds.
    EXPECT_EQ(reports::ExportPeriodLine(reports::SheetPeriod::Ledger, 2, QDate(2024, 3, 1), QDate(2024, 3, 31), today),
              QString());
    for (int box : {0, 1, 2}) {
        EXPECT_EQ(reports::ExportPeriodLine(reports::SheetPeriod::FromTo, box, QDate(2023, 7, 1), QDate(2024, 6, 30),
                                            today),
                  QStringLiteral("From July 01, 2023 To June 30, 2024"));
        EXPECT_EQ(reports::ExportPeriodLine(reports::SheetPeriod::AsOn, box, QDate(2023, 7, 1), QDate(2024, 6, 30),
                                            today),
                  QStringLiteral("As On June 30, 2024"));
    }
}

// A sheet holds 1,048,576 rows: the records with the four rows above them, an opening row where
// the sheet has one, and after records an empty row and the totals where it has them.
TEST(ExcelExportRows, ASheetHoldsItsRowsWithTheHeadingsAndTotals)
{
    reports::SheetDescription plain = frameSheet();
    plain.totals.clear();
    reports::SheetDescription ledger = frameSheet();
    ledger.openingRow = {{QStringLiteral("D"), QStringLiteral("OBLbl1")}};
    struct Case {
        const char* name;
        const reports::SheetDescription& sheet;
        qint64 records;
        qint64 rows;
    };
    const Case cases[] = {
        {"no records, no totals row", frameSheet(), 0, 4},
        {"the last that fits with totals", frameSheet(), 1048570, 1048576},
        {"one more", frameSheet(), 1048571, 1048577},
        {"without totals", plain, 1048572, 1048576},
        {"with an opening row", ledger, 1048569, 1048576},
        {"the sale register of a busy year", frameSheet(), 1390412, 1390418},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reports::ExportSheetRows(c.sheet, c.records), c.rows);
        const QString text = reports::ExportTooLongText(c.sheet, c.records);
        EXPECT_EQ(text.isEmpty(), c.rows <= 1048576) << text.toStdString();
    }
    EXPECT_EQ(reports::ExportTooLongText(frameSheet(), 1390412).toStdString(),
              "The report has 1,390,412 rows: with its headings and totals that is 1,390,418 rows, more than the "
              "1,048,576 rows a sheet holds, so it has not been exported.");
}

// The check before an export's rows are read: a bound table whose key range the sheet holds
// spares the count (a query that cannot run shows it is not run); a wider range, or no bound,
// counts the rows, and a view too long is refused.
TEST_F(ExcelExportTest, ABoundTableThatTheSheetHoldsSparesTheCount)
{
    struct SheetRows {
        ~SheetRows() { reports::SetExportSheetRowsForTests(std::nullopt); }
    } restore;
    reports::SetExportSheetRowsForTests(10);  // four records with the headings and totals
    const db::Sql broken("SELECT Ref FROM NoSuchRows");
    const db::Sql all("SELECT Ref FROM ExportRows ORDER BY N");
    const reports::ExportRowBound bound{"ExportRows", "N"};
    struct Case {
        const char* name;
        std::vector<long long> keys;
        const db::Sql& query;
        reports::ExportRowBound bound;
        const char* refused;  // the message's start; nullptr: the rows fit
        bool fails = false;   // the count itself failed
    };
    const Case cases[] = {
        {"no rows in the bound", {}, broken, bound, nullptr},
        {"a range of four", {1, 2, 3, 4}, broken, bound, nullptr},
        {"no bound: counted", {1, 2, 3, 4}, broken, {}, nullptr, true},
        {"a wide range of two rows: counted", {1, 100}, all, bound, nullptr},
        {"a wide range too long: counted", {1, 2, 3, 4, 5, 100}, all, bound, "The report has 6 rows: "},
        {"five keys in a row", {7, 8, 9, 10, 11}, all, bound, "The report has 5 rows: "},
    };
    db::Connection connection(session().database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral("DELETE FROM ExportRows")));
        for (long long key : c.keys)
            testrows::Insert(session().database(), "ExportRows", {"N", "Ref"}, {key, QStringLiteral("R")});
        const db::Status s = reports::CheckExportRows(frameSheet(), c.query, connection, c.bound);
        if (c.fails) {
            EXPECT_FALSE(s);
        } else if (c.refused) {
            ASSERT_FALSE(s);
            EXPECT_TRUE(s.message().startsWith(QLatin1String(c.refused))) << s.message().toStdString();
        } else {
            EXPECT_TRUE(s) << s.message().toStdString();
        }
    }
}

TEST_F(ExcelExportTest, NoRecordsGiveTitlePeriodAndHeadingsOnly)
{
    const db::Recordset rs = view();
    const ReadSheet s = exported(exportView(rs));
    EXPECT_EQ(s.cells.size(), 6u);
    EXPECT_EQ(s.at("A1").value, QStringLiteral("TEST REPORT"));
    EXPECT_EQ(s.at("A2").value, QStringLiteral("For The Period From  March 01, 2024  To  March 31, 2024"));
    for (const char* address : {"A1", "A2"}) {
        EXPECT_TRUE(s.at(address).bold) << address;
        EXPECT_EQ(s.at(address).rgb, QStringLiteral("FF0000FF")) << address;
    }
    const QStringList headings{"Ref", "Date", "Party", "Amount"};
    for (int c = 0; c < headings.size(); ++c) {
        const ReadCell& h = s.at(QChar('A' + c) + QStringLiteral("4"));
        EXPECT_EQ(h.value, headings[c]);
        EXPECT_TRUE(h.bold);
        EXPECT_TRUE(h.rgb.isEmpty());
    }
    EXPECT_EQ(s.activeCell, QStringLiteral("D4"));
    EXPECT_EQ(int(s.widths.at(1)), 15);
    EXPECT_EQ(int(s.widths.at(2)), 10);
    EXPECT_EQ(int(s.widths.at(4)), 20);
}

TEST_F(ExcelExportTest, OneRecordInRowFiveTotalsInRowSeven)
{
    addRow(QStringLiteral("=1+1"), QStringLiteral("2024-03-05"), QString(), -12.5);
    const db::Recordset rs = view();
    const ReadSheet s = exported(exportView(rs));
    // Data: a formula-like text stays text, a date a date, an empty value no cell.
    EXPECT_EQ(s.at("A5").value, QStringLiteral("=1+1"));
    EXPECT_TRUE(s.at("A5").text);
    EXPECT_FALSE(s.at("A5").formula);
    EXPECT_EQ(s.at("B5").value, sheetSerial(QDate(2024, 3, 5)));
    EXPECT_FALSE(s.at("B5").text);
    EXPECT_FALSE(s.has("C5"));
    EXPECT_EQ(s.at("D5").value, QStringLiteral("-12.5"));
    EXPECT_FALSE(s.at("D5").bold);
    EXPECT_EQ(s.cellsInRow(6), 0);
    // Totals: the boxes' texts, read as numbers, bold, under their columns.
    EXPECT_EQ(s.at("D7").value, QStringLiteral("1234.5"));
    EXPECT_EQ(s.at("C7").value, QStringLiteral("-12.5"));
    EXPECT_FALSE(s.at("D7").text);
    EXPECT_TRUE(s.at("D7").bold);
    EXPECT_TRUE(s.at("C7").rgb.isEmpty());
    EXPECT_EQ(s.cellsInRow(7), 2);
    EXPECT_EQ(s.activeCell, QStringLiteral("C7"));
}

// The view's texts are read as they are typed in the program, a date day first; any other text
// reads back whole, whatever it holds, from a workbook that is well-formed XML (readSheet fails
// on a part that is not).
TEST_F(ExcelExportTest, TextsAreReadAsTypedWithDatesDayFirst)
{
    const struct {
        QString ref;
        QString cell;  // the date's day number, or the text
    } cases[] = {
        {QStringLiteral("03-07-2026"), sheetSerial(QDate(2026, 7, 3))},
        {QStringLiteral("13/12/2026"), sheetSerial(QDate(2026, 12, 13))},
        {QStringLiteral("12/13/2026"), QStringLiteral("12/13/2026")},
        {QStringLiteral("Ali Traders\uFFFF"), QStringLiteral("Ali Traders\uFFFF")},
        {QStringLiteral("\uFFFE1 a\rb\r\n\u0001"), QStringLiteral("\uFFFE1 a\rb\r\n\u0001")},
        {QStringLiteral("_x0041_ _x000D\r"), QStringLiteral("_x0041_ _x000D\r")},
    };
    for (const auto& c : cases)
        addRow(c.ref, QString(), c.ref, 1);
    const db::Recordset rs = view();
    const ReadSheet s = exported(exportView(rs));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const bool date = cases[i].cell != cases[i].ref;
        for (const char* column : {"A", "C"}) {  // the reference and the party: both texts of the view
            const ReadCell& cell = s.at(QLatin1String(column) + QString::number(5 + i));
            EXPECT_EQ(cell.value.toStdU16String(), cases[i].cell.toStdU16String());
            EXPECT_EQ(cell.text, !date);
        }
    }
}

TEST_F(ExcelExportTest, PeriodBoxStatesInCellA2)
{
    const db::Recordset rs = view();
    struct Case {
        int box;
        QString a2;
    };
    const QString today = text::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy"));
    for (const Case& c : {Case{0, QStringLiteral("For The Period Ended On  ") + today},
                          Case{2, QString()}}) {
        reports::ExportView v = exportView(rs);
        v.periodBox = c.box;
        const ReadSheet s = exported(v);
        ASSERT_TRUE(s.has("A2")) << c.box;
        EXPECT_EQ(s.at("A2").value, c.a2);
        EXPECT_TRUE(s.at("A2").bold);
        EXPECT_EQ(s.at("A2").rgb, QStringLiteral("FF0000FF"));
    }
}

TEST_F(ExcelExportTest, LargeReportIsComplete)
{
    const int rows = 40000;
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO ExportRows (Ref, Amount) SELECT 'SI ' || i, i FROM n").arg(rows)));
    const db::Recordset rs = view();
    ASSERT_EQ(rs.RecordCount(), rows);
    const ReadSheet s = exported(exportView(rs));
    EXPECT_EQ(s.at(QStringLiteral("A%1").arg(rows + 4)).value, QStringLiteral("SI %1").arg(rows));
    EXPECT_EQ(s.at(QStringLiteral("D%1").arg(rows + 4)).value, QString::number(rows));
    EXPECT_EQ(s.at(QStringLiteral("D%1").arg(rows + 6)).value, QStringLiteral("1234.5"));
    EXPECT_EQ(s.activeCell, QStringLiteral("C%1").arg(rows + 6));
}

TEST_F(ExcelExportTest, FailureLeavesNoFileOpensNothingAndRestoresThePointer)
{
    addRow(QStringLiteral("SI 1"), QString(), QStringLiteral("A"), 1);
    addRow(QStringLiteral("SI 2"), QString(), QString(40000, QLatin1Char('x')), 2);  // more than a cell holds
    addRow(QStringLiteral("SI 3"), QString(), QStringLiteral("C"), 3);
    const db::Recordset rs = view();
    QWidget wait;
    reports::ExportView v = exportView(rs);
    v.waitPic = &wait;
    session().shellRequests.clear();

    // A view that is not open, or without a field of the sheet: nothing written or opened.
    QString error;
    db::Recordset closed;
    v.view = &closed;
    EXPECT_FALSE(reports::ExcelExport(frameSheet(), v, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(wait.isHidden());
    db::Recordset other;
    other.Open(db::Sql("SELECT N, Ref FROM ExportRows"), Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    v.view = &other;
    EXPECT_FALSE(reports::ExcelExport(frameSheet(), v));
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(tempEntries().isEmpty());
    EXPECT_TRUE(msgBox().empty());

    // Nothing to open the workbook with: it is kept, its cells as a cell holds them, and the
    // user is told where it is.
    session().shellRequests.setSucceed(false);
    v.view = &rs;
    EXPECT_FALSE(reports::ExcelExport(frameSheet(), v));
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const QString kept = session().shellRequests.requests()[0].url.toLocalFile();
    ASSERT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(readSheet(kept).at("C6").value, QString(32767, QLatin1Char('x')));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title.toStdString(), "Export");
    EXPECT_TRUE(msgBox().last().text.endsWith(QDir::toNativeSeparators(kept))) << msgBox().last().text.toStdString();
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(wait.isHidden());
    QDir(QFileInfo(kept).absolutePath()).removeRecursively();
}

TEST_F(ExcelExportTest, TwoExportsGiveTwoPrivateFilesAndKeepTheViewRow)
{
    addRow(QStringLiteral("SI 1"), QString(), QStringLiteral("A"), 1);
    addRow(QStringLiteral("SI 2"), QString(), QStringLiteral("B"), 2);
    db::Recordset rs = view();
    rs.MoveNext();
    const reports::ExportView v = exportView(rs);
    ASSERT_TRUE(reports::ExcelExport(frameSheet(), v));
    ASSERT_TRUE(reports::ExcelExport(frameSheet(), v));
    const auto& requests = session().shellRequests.requests();
    ASSERT_EQ(requests.size(), 2);
    const QFileInfo first(requests[0].url.toLocalFile());
    const QFileInfo second(requests[1].url.toLocalFile());
    EXPECT_TRUE(first.exists());
    EXPECT_TRUE(second.exists());
    EXPECT_NE(first.absolutePath(), second.absolutePath());
    EXPECT_EQ(QFileInfo(first.absolutePath()).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(rs.CurrentIndex(), 1);
    EXPECT_EQ(readSheet(first.absoluteFilePath()).at("A6").value, QStringLiteral("SI 2"));
}

} // namespace
