// A layout over db::Recordsets: a SHAPE command's three levels, and a window's recordset read
// as the window shows it without moving it.
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/report/Layout.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

const char* kSchema = R"sql(
CREATE TABLE AccLevel1 (TypeID INTEGER PRIMARY KEY, Type TEXT COLLATE NOCASE);
CREATE TABLE AccLevel2 (Level2ID INTEGER PRIMARY KEY, L2AccName TEXT COLLATE NOCASE, TypeID INTEGER);
CREATE TABLE AccLevel3 (AccCode TEXT PRIMARY KEY COLLATE NOCASE, AccName TEXT COLLATE NOCASE,
                        Level2ID INTEGER, Balance REAL);
INSERT INTO AccLevel1 VALUES (110, 'Assets'), (210, 'Liabilities');
INSERT INTO AccLevel2 VALUES (11001, 'Cash', 110), (11002, 'Banks', 110), (21001, 'Suppliers', 210);
INSERT INTO AccLevel3 VALUES ('11001001', 'Cash in hand', 11001, 100.10),
                             ('11001002', 'Petty cash', 11001, 0.20),
                             ('11002001', 'City Bank', 11002, -50.00),
                             ('21001001', 'Paper House', 21001, 0.30),
                             ('21001002', 'Ink Works', 21001, 0.40);
)sql";

// The whole chart, as the "Chart" button of the account editor opens it.
const char* kShape =
    "SHAPE {select * from acclevel1 order by typeid} AS Level1 APPEND ((SHAPE {select * from acclevel2 order by "
    "level2id} AS Level2 APPEND ({select * from acclevel3 order by acccode} AS Level3 RELATE 'level2ID' TO "
    "'level2ID') AS level3) AS level2 RELATE 'typeID' TO 'typeID') AS level2";

class ReportRecordset : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status status;
        database = db::Database::OpenMemory(QString::fromUtf8(kSchema), {}, &status);
        ASSERT_TRUE(database) << status.message().toStdString();
    }
    std::shared_ptr<db::Database> database;
};

QStringList texts(const std::vector<Page>& pages, const char* control)
{
    QStringList out;
    for (const Page& p : pages)
        out << p.textsOf(control);
    return out;
}

} // namespace

TEST_F(ReportRecordset, ShapeCommandPrintsItsThreeLevels)
{
    db::Recordset rs;
    const db::Status opened = rs.TryOpen(db::Sql(kShape), database, db::adOpenStatic, db::adLockReadOnly);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    ASSERT_EQ(rs.RecordCount(), 2);

    Layout rpt(QStringLiteral(REPORT_TEST_LAYOUTS "/Chart.json"));
    rpt.setDataSource(rs);
    rs.Close(); // the layout reads its own copy
    const std::vector<Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(texts(pages, "TypeID"), (QStringList{"110", "210"}));
    EXPECT_EQ(texts(pages, "SubName"), (QStringList{"Cash", "Banks", "Suppliers"}));
    EXPECT_EQ(texts(pages, "AccCode"), (QStringList{"11001001", "11001002", "11002001", "21001001", "21001002"}));
    EXPECT_EQ(texts(pages, "SubTotal"), (QStringList{"100.30", "(50.00)", "0.70"}));
    EXPECT_EQ(texts(pages, "TypeTotal"), (QStringList{"50.30", "0.70"}));
    EXPECT_EQ(texts(pages, "GrandTotal"), QStringList{"51.00"}); // exact: no binary residue
}

TEST_F(ReportRecordset, WindowRecordsetPrintsAsShownAndDoesNotMove)
{
    db::Recordset rs;
    rs.Open(db::Sql("SELECT AccCode, AccName, Balance FROM AccLevel3 ORDER BY AccCode"), database);
    rs.Filter("Balance < ?", {1});
    rs.Sort("AccCode DESC");
    rs.MoveLast();
    const db::Bookmark current = rs.GetBookmark();
    int moves = 0;
    rs.Subscribe([&](const db::RecordsetEvent& e) {
        if (e.kind == db::RecordsetEvent::CurrentChanged)
            ++moves;
    });

    const char* flat = R"json({"width": 6000, "sections": [
      {"name": "Section1", "kind": "detail", "height": 240, "controls": [
        {"name": "Code", "type": "field", "field": "acccode", "width": 1440, "height": 240},
        {"name": "Amount", "type": "field", "field": "BALANCE", "format": "0.00", "left": 1440, "width": 1440, "height": 240}]},
      {"name": "Section5", "kind": "reportFooter", "height": 240, "controls": [
        {"name": "Total", "type": "sum", "field": "balance", "format": "0.00", "left": 1440, "width": 1440, "height": 240}]}
    ]})json";
    Layout rpt(parseDesign(flat, "Flat.json"));
    rpt.setDataSource(rs);
    const std::vector<Page> pages = rpt.pages();
    EXPECT_EQ(texts(pages, "Code"), (QStringList{"21001002", "21001001", "11002001", "11001002"}));
    EXPECT_EQ(texts(pages, "Amount"), (QStringList{"0.40", "0.30", "-50.00", "0.20"}));
    EXPECT_EQ(texts(pages, "Total"), QStringList{"-49.10"});
    EXPECT_EQ(rs.GetBookmark(), current);
    EXPECT_EQ(moves, 0);

    // A closed recordset prints like none: one page without rows.
    db::Recordset closed;
    rpt.setDataSource(closed);
    const std::vector<Page> empty = rpt.pages();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].textsOf("Code").isEmpty());
    EXPECT_EQ(empty[0].textsOf("Total"), QStringList{"0.00"});
}
