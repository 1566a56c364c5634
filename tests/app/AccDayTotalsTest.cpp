// The ledger's day totals (`AccDayTotals`): every write path keeps them equal to the grouped
// sums of the lines, the start-up repair makes and fills them on a file without them, and the
// welcome window's balances read from them give what the scan of the lines gives.
#include "app/DailyFigures.h"
#include "app/StartupRepair.h"

#include "documents/WriteDocument.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testrows;

namespace {

// The table's rows, and the rows the lines of posted, not cancelled documents give (grouped as
// the balance queries group them; a group whose sums are both 0 has no row), one text each.
// An amount to the last bit, so that a residue shows.
QString DayTotalsAmount(double amount) { return QString::number(amount, 'g', 17); }

QStringList DayTotalsRows(const std::shared_ptr<db::Database>& database)
{
    db::Recordset rs;
    rs.Open(db::Sql("SELECT CompanyID, FYID, TranDate, AccCode, Debit, Credit FROM AccDayTotals "
                    "ORDER BY CompanyID, FYID, AccCode, TranDate"),
            database);
    QStringList rows;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << rs.ValueAt(i, c).toString();
        row << DayTotalsAmount(rs.ValueAt(i, 4).toDouble()) << DayTotalsAmount(rs.ValueAt(i, 5).toDouble());
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList DayTotalsFromLines(const std::shared_ptr<db::Database>& database)
{
    db::Recordset rs;
    rs.Open(db::Sql("SELECT Transactions.CompanyID, Transactions.FYID, Transactions.TranDate, SubTransactions.AccCode, "
                    "Sum(IIf(IsNull([Debit]),0,[Debit])) AS Dr, Sum(IIf(IsNull([Credit]),0,[Credit])) AS Cr "
                    "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
                    "WHERE ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) "
                    "AND Not IsNull(SubTransactions.AccCode) AND Not IsNull(Transactions.CompanyID) "
                    "AND Not IsNull(Transactions.FYID) AND Not IsNull(Transactions.TranDate) "
                    "GROUP BY Transactions.CompanyID, Transactions.FYID, SubTransactions.AccCode, Transactions.TranDate "
                    "ORDER BY Transactions.CompanyID, Transactions.FYID, SubTransactions.AccCode, Transactions.TranDate"),
            database);
    QStringList rows;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const double dr = rs.ValueAt(i, 4).toDouble();
        const double cr = rs.ValueAt(i, 5).toDouble();
        if (dr == 0 && cr == 0)
            continue;
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << rs.ValueAt(i, c).toString();
        row << DayTotalsAmount(dr) << DayTotalsAmount(cr);
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

void ExpectDayTotalsMatchLines(const std::shared_ptr<db::Database>& database)
{
    const QStringList expected = DayTotalsFromLines(database);
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(DayTotalsRows(database).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

documents::LedgerLine DayTotalsDr(int acc, db::Value amount, std::int64_t serial = 0)
{
    documents::LedgerLine l;
    l.AccCode = acc;
    l.Debit = amount;
    l.Serial = serial;
    return l;
}

documents::LedgerLine DayTotalsCr(int acc, db::Value amount, std::int64_t serial = 0)
{
    documents::LedgerLine l;
    l.AccCode = acc;
    l.Credit = amount;
    l.Serial = serial;
    return l;
}

// Stored documents of every kind the totals must tell apart, saved through the posting
// writer: posted ones on two days (with an account twice in a document, amounts that do not
// add up in binary, and lines that cancel out), an unposted and a cancelled one, and documents
// of another company and another year.
class DayTotals : public testsupport::RulesTest {
public:
    void SetUp() override
    {
        RulesTest::SetUp();
        db = session().database();
        ds.CompanyID = session().CompanyID;
        ds.FYID = session().FYID;
        ds.FYStart = session().FYStart;
        ds.FYEnd = session().FYEnd;
        ds.KrovUser = 1;
        day1 = session().FYStart.addDays(3);
        day2 = session().FYStart.addDays(4);
        a = save(0, day1, {DayTotalsDr(10001001, 100.1), DayTotalsCr(21001001, 100.1)});
        b = save(0, day1,
                 {DayTotalsDr(10001001, 0.1), DayTotalsDr(10001001, 0.2), DayTotalsCr(12001001, 0.3),
                  DayTotalsDr(40001001, -5), DayTotalsDr(40001001, 5)});
        c = save(0, day2, {DayTotalsDr(12001001, 250.25), DayTotalsCr(10001001, 250.25)});
        save(0, day1, {DayTotalsDr(10001001, 7), DayTotalsCr(21001001, 7)}, false);
        save(0, day1, {DayTotalsDr(10001001, 9), DayTotalsCr(21001001, 9)}, true, true);
        documents::DocumentSession other = ds;
        other.CompanyID = 2;
        save(0, day1, {DayTotalsDr(10001001, 11), DayTotalsCr(21001001, 11)}, true, false, other);
        other = ds;
        other.FYID = 2;
        save(0, day1, {DayTotalsDr(10001001, 13), DayTotalsCr(21001001, 13)}, true, false, other);
    }

    std::int32_t save(std::int32_t tranNo, const QDate& date, std::vector<documents::LedgerLine> lines,
                      bool posted = true, bool cancelled = false, const documents::DocumentSession* as = nullptr)
    {
        documents::Document d;
        d.tranType = 41;
        d.tranNo = tranNo;
        d.header = {{"TranType", 41}, {"TranDate", date}, {"Posted", posted ? 1 : 0}, {"Cancel", cancelled ? 1 : 0}};
        d.ledger = std::move(lines);
        const documents::SaveResult r = documents::WriteDocument(d, as ? *as : ds, db);
        EXPECT_TRUE(r.saved()) << r.status.message().toStdString();
        return r.TranNo;
    }
    std::int32_t save(std::int32_t tranNo, const QDate& date, std::vector<documents::LedgerLine> lines, bool posted,
                      bool cancelled, const documents::DocumentSession& as)
    {
        return save(tranNo, date, std::move(lines), posted, cancelled, &as);
    }
    void exec(const char* sql, db::Params values) { session().execute(db::Sql(sql, std::move(values))); }
    std::int64_t serialOf(std::int32_t tranNo, int acc)
    {
        return Scalar(db, db::Sql("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, acc}))
            .toLongLong();
    }

    std::shared_ptr<db::Database> db;
    documents::DocumentSession ds;
    QDate day1, day2;
    std::int32_t a = 0, b = 0, c = 0;
};

struct DayTotalsPath {
    const char* name;
    void (*write)(DayTotals&);
};

void PrintTo(const DayTotalsPath& path, std::ostream* os) { *os << path.name; }

class DayTotalsWritePaths : public DayTotals, public ::testing::WithParamInterface<DayTotalsPath> {};

const DayTotalsPath kDayTotalsPaths[] = {
    {"SavedDocuments", [](DayTotals&) {}},
    {"RewriteKeepsChangesAndDropsLines",
     [](DayTotals& t) {
         // One line kept with a new amount and account, one dropped, one new.
         t.save(t.c, t.day2,
                {DayTotalsDr(40001001, 300.5, t.serialOf(t.c, 12001001)), DayTotalsCr(21001001, 300.5)});
     }},
    {"RewriteToAnotherDate", [](DayTotals& t) {
         t.save(t.a, t.day2, {DayTotalsDr(10001001, 100.1, t.serialOf(t.a, 10001001)),
                              DayTotalsCr(21001001, 100.1, t.serialOf(t.a, 21001001))});
     }},
    {"DocumentDeleted", [](DayTotals& t) { t.exec("Delete * from Transactions where TranNo = ?", {t.b}); }},
    {"YearCleared", [](DayTotals& t) { t.exec("Delete * from Transactions where FYID = ?", {1}); }},
    {"Unposted", [](DayTotals& t) { t.exec("UPDATE Transactions SET Posted = No WHERE TranNo = ?", {t.a}); }},
    {"UnpostedAndPostedAgain",
     [](DayTotals& t) {
         t.exec("UPDATE Transactions SET Posted = No WHERE TranNo = ?", {t.a});
         t.exec("UPDATE Transactions SET Posted = Yes WHERE TranNo = ?", {t.a});
     }},
    {"UnpostedDocumentPosted", [](DayTotals& t) { t.exec("UPDATE Transactions SET Posted = Yes WHERE Posted = No", {}); }},
    {"Cancelled", [](DayTotals& t) { t.exec("UPDATE Transactions SET Cancel = Yes WHERE TranNo = ?", {t.c}); }},
    {"CancelledDocumentRestored", [](DayTotals& t) { t.exec("UPDATE Transactions SET Cancel = No WHERE Cancel = Yes", {}); }},
    {"CancelCleared", [](DayTotals& t) { t.exec("UPDATE Transactions SET Cancel = Null WHERE TranNo = ?", {t.a}); }},
    {"DateChanged", [](DayTotals& t) { t.exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {t.day2, t.b}); }},
    {"YearAndCompanyChanged",
     [](DayTotals& t) { t.exec("UPDATE Transactions SET FYID = 2, CompanyID = 3 WHERE TranNo = ?", {t.a}); }},
    {"HeaderRewrittenUnchanged",
     [](DayTotals& t) {
         t.exec("UPDATE Transactions SET Posted = Posted, Cancel = Cancel, TranDate = TranDate WHERE TranNo = ?", {t.a});
     }},
    {"LineAmountChanged",
     [](DayTotals& t) { t.exec("UPDATE SubTransactions SET Debit = 80.05 WHERE TranNo = ? AND Debit = 100.1", {t.a}); }},
    {"LineSideSwapped",
     [](DayTotals& t) {
         t.exec("UPDATE SubTransactions SET Credit = Debit, Debit = Null WHERE TranNo = ? AND AccCode = 40001001", {t.b});
     }},
    {"LineAccountChanged",
     [](DayTotals& t) { t.exec("UPDATE SubTransactions SET AccCode = 11001001 WHERE TranNo = ?", {t.c}); }},
    {"LineMovedToAnotherDocument",
     [](DayTotals& t) { t.exec("UPDATE SubTransactions SET TranNo = ? WHERE TranNo = ? AND AccCode = 12001001", {t.c, t.b}); }},
    {"LineDeleted", [](DayTotals& t) { t.exec("Delete * from SubTransactions where TranNo = ? AND Credit > 0", {t.a}); }},
};

} // namespace

TEST_P(DayTotalsWritePaths, TotalsEqualTheLines)
{
    GetParam().write(*this);
    ExpectDayTotalsMatchLines(db);
}

INSTANTIATE_TEST_SUITE_P(AllPaths, DayTotalsWritePaths, ::testing::ValuesIn(kDayTotalsPaths),
                         [](const ::testing::TestParamInfo<DayTotalsPath>& info) { return std::string(info.param.name); });

TEST_F(DayTotals, LinesThatCancelOutLeaveNoRow)
{
    EXPECT_EQ(Scalar(db, db::Sql("SELECT Count(*) FROM AccDayTotals WHERE AccCode = 40001001")).toLongLong(), 0);
    exec("Delete * from Transactions where TranNo = ?", {a});
    EXPECT_EQ(Scalar(db, db::Sql("SELECT Count(*) FROM AccDayTotals WHERE AccCode = 21001001 AND TranDate = ? AND "
                                 "CompanyID = 1 AND FYID = 1",
                                 {day1})).toLongLong(),
              0);
}

TEST_F(DayTotals, RepairMakesAndFillsMissingTotals)
{
    struct Case {
        const char* name;
        const char* drop;
    } cases[] = {
        {"an old file without the table", "DROP TABLE AccDayTotals; DROP TRIGGER SubTransactions_DayTotals_Insert; "
                                          "DROP TRIGGER SubTransactions_DayTotals_Delete; "
                                          "DROP TRIGGER SubTransactions_DayTotals_Update; "
                                          "DROP TRIGGER Transactions_DayTotals_Update; "
                                          "DROP TRIGGER Transactions_DayTotals_Delete;"},
        {"a file that lost one trigger", "DROP TRIGGER SubTransactions_DayTotals_Insert;"},
    };
    db::Connection conn(db);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(db->TryExecuteScript(QString::fromLatin1(k.drop)));
        // Lines written while the totals are missing or not kept.
        const int tranNo = 900 + static_cast<int>(&k - cases);
        InsertDoc(db, Doc{tranNo, 41, day2});
        InsertLedgerLine(db, tranNo, 10001001, 42.42, nullptr);
        InsertLedgerLine(db, tranNo, 21001001, nullptr, 42.42);

        app::RepairCounts counts;
        ASSERT_TRUE(app::RepairAndUpgrade(conn, &counts, app::HashStrength::Minimum));
        EXPECT_TRUE(counts.dayTotalsRebuilt);
        ExpectDayTotalsMatchLines(db);
        // The triggers are back: later writes keep the totals.
        exec("UPDATE Transactions SET Cancel = Yes WHERE TranNo = ?", {a});
        InsertLedgerLine(db, c, 10001001, 1.5, nullptr);
        ExpectDayTotalsMatchLines(db);
        // A file that has them all is left alone.
        ASSERT_TRUE(app::RepairAndUpgrade(conn, &counts, app::HashStrength::Minimum));
        EXPECT_FALSE(counts.dayTotalsRebuilt);
    }
}

TEST_F(DayTotals, AFailedRebuildUndoesTheWholeRepair)
{
    // The table's name is taken by a view: making the totals fails, and the orphan account
    // the repair deleted before is back.
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral("DROP TABLE AccDayTotals; CREATE VIEW AccDayTotals AS SELECT 1 AS x;")));
    Insert(db, "AccLevel3", {"AccCode", "AccName", "Level1ID"}, {99001001, "no sub type", 990});
    db::Connection conn(db);
    EXPECT_FALSE(app::RepairAndUpgrade(conn, nullptr, app::HashStrength::Minimum));
    EXPECT_EQ(Scalar(db, db::Sql("SELECT Count(*) FROM AccLevel3 WHERE AccCode = 99001001")).toLongLong(), 1);
}

// The welcome window's balances, read from the totals, against the scan of the lines that
// they replace, on every day that matters.
TEST_F(DayTotals, WelcomeBalancesEqualTheLineScan)
{
    // Main types of the accounts: 10001001 cash (100), 12001001 receivable (120), 21001001
    // payable (210), 40001001 none of the blocks.
    const auto lineScan = [&](const QDate& day) {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT AccLevel3.Level1ID, Sum(IIf([Transactions].[TranDate]<?,IIf(IsNull([Debit]),0,[Debit])-"
                        "IIf(IsNull([Credit]),0,[Credit]),0)) AS OBalance, Sum(IIf([Transactions].[TranDate]=?,"
                        "IIf(IsNull([Debit]),0,[Debit]),0)) AS Debits, Sum(IIf([Transactions].[TranDate]=?,"
                        "IIf(IsNull([Credit]),0,[Credit]),0)) AS Credits, Sum(IIf(IsNull([Debit]),0,[Debit])-"
                        "IIf(IsNull([Credit]),0,[Credit])) AS CBalance FROM (Transactions INNER JOIN SubTransactions ON "
                        "Transactions.TranNo = SubTransactions.TranNo) INNER JOIN AccLevel3 ON SubTransactions.AccCode = "
                        "AccLevel3.AccCode WHERE ((AccLevel3.Level1ID)=100 Or (AccLevel3.Level1ID)=110 Or "
                        "(AccLevel3.Level1ID)=120 Or (AccLevel3.Level1ID)=210) AND ((Transactions.TranDate)<=?) AND "
                        "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND "
                        "((Transactions.Cancel)=No) GROUP BY AccLevel3.Level1ID",
                        {day, day, day, day, 1, 1}),
                db);
        // Per block: opening, debits, credits, closing; 0 for none.
        std::vector<double> figures(12, 0.0);
        for (; !rs.EOF(); rs.MoveNext()) {
            const int type = rs["Level1ID"].toInt();
            const int block = type == 120 ? 1 : type == 210 ? 2 : 0;
            for (int f = 0; f < 4; ++f) {
                db::money::Sum sum;
                sum.add(figures[static_cast<size_t>(block * 4 + f)]);
                sum.add(rs.Fields(f + 1).value().toDouble());
                figures[static_cast<size_t>(block * 4 + f)] = sum.value();
            }
        }
        return figures;
    };
    const auto fromTotals = [&](const QDate& day) {
        db::Connection conn(db);
        app::DailyBalances b;
        EXPECT_TRUE(app::QueryDailyBalances(conn, 1, 1, day, &b));
        std::vector<double> figures;
        for (const app::BlockFigures* f : {&b.cashAndBanks, &b.receivables, &b.payables})
            for (const db::Value* v : {&f->obalance, &f->debits, &f->credits, &f->cbalance})
                figures.push_back(v->number().value_or(0.0));
        return figures;
    };
    // A bank account (main type 110) beside the cash account, and a line of 0.
    Insert(db, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {11001001, "City Bank", 110, 11001});
    save(0, day2, {DayTotalsDr(11001001, 0.7), DayTotalsCr(10001001, 0.7), DayTotalsDr(12001001, 0)});
    for (const QDate& day : {day1.addDays(-1), day1, day2, day2.addDays(1), session().FYEnd}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const std::vector<double> expected = lineScan(day);
        EXPECT_EQ(fromTotals(day), expected);
    }
    EXPECT_NE(lineScan(day2), std::vector<double>(12, 0.0));
}
