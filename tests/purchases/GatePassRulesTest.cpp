// The inward gate pass as values: the checks in their order, the rows of its save and rewrite,
// the stock it moves by the company's setting, the summary of its lines and its delete.
#include "purchases/GatePassRules.h"

#include "documents/DocumentSerials.h"
#include "platform/db/Recordset.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

using namespace purchases;
using documents::StockLine;

namespace {

std::string gstr(const QString& s) { return s.toStdString(); }

class GatePassRulesTest : public testsupport::RulesTest {
protected:
    GatePassSession passSession(int invIGP = 0)
    {
        GatePassSession s = GatePassSessionOf(session());
        s.InvIGP = invIGP;
        return s;
    }
    static StockLine passLine(const char* code, double qty, double rate = 5)
    {
        StockLine l;
        l.ItemCode = QString::fromLatin1(code);
        l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(code));
        l.Unit = QStringLiteral("Pcs");
        l.StockIn = qty;
        l.Rate = rate;
        l.GrossAmt = qty * rate;
        l.ItemValue = qty * rate;
        l.Tax1Amt = 0.0;
        l.Tax2Amt = 0.0;
        l.TotalInclTax = qty * rate;
        return l;
    }
    GatePassEntry pass(const QString& serial, std::vector<StockLine> lines = {})
    {
        GatePassEntry e;
        e.DocNo = serial;
        e.TrDate = session().FYStart.addDays(3);
        e.PartyCodeTxt = QStringLiteral("21001007");
        e.PartyNameTxt = QStringLiteral("Delta Supplies");
        e.Vehicle = QStringLiteral("LHR-42");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.lines = std::move(lines);
        e.TExc = ComputeGatePassTotals(e.lines).TExc;
        return e;
    }
    std::int32_t saved(const GatePassEntry& e, int invIGP = 0)
    {
        const documents::SaveResult r = SaveGatePass(e, passSession(invIGP));
        EXPECT_TRUE(r.saved()) << (r.refusal ? gstr(r.refusal->text) : gstr(r.status.message()));
        return r.TranNo;
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
};

TEST_F(GatePassRulesTest, ChecksInTheirOrder)
{
    saved(pass(QStringLiteral("7")));
    // Serial 9 taken by another type, 10 in another year, 11 in another company.
    for (auto [tranNo, type, company, fy] : {std::tuple{900, 21, 1, 1}, std::tuple{901, 20, 1, 2}, std::tuple{902, 20, 2, 1}}) {
        testrows::InsertDoc(session().database(), {tranNo, type, session().FYStart, 0, company, fy});
        session().execute(db::Sql("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?", {tranNo - 891, tranNo}));
    }

    const QString serialTaken = QLatin1String(kGatePassSerialTaken);
    struct Case {
        const char* what;
        std::function<void(GatePassEntry&)> change;
        QString refusal;  // empty: accepted
    } cases[] = {
        {"a new pass on a stored serial", [](GatePassEntry& e) { e.DocNo = QStringLiteral("7"); }, serialTaken},
        {"the serial of another type", [](GatePassEntry& e) { e.DocNo = QStringLiteral("9"); }, {}},
        {"the serial of another year", [](GatePassEntry& e) { e.DocNo = QStringLiteral("10"); }, {}},
        {"the serial of another company", [](GatePassEntry& e) { e.DocNo = QStringLiteral("11"); }, {}},
        {"a taken serial before a bad date",
         [&](GatePassEntry& e) { e.DocNo = QStringLiteral("7"); e.TrDate = session().FYEnd.addDays(1); }, serialTaken},
        {"the first day", [&](GatePassEntry& e) { e.TrDate = session().FYStart; }, {}},
        {"the last day", [&](GatePassEntry& e) { e.TrDate = session().FYEnd; }, {}},
        {"the day before", [&](GatePassEntry& e) { e.TrDate = session().FYStart.addDays(-1); },
         QLatin1String(kGatePassDateBeforeYear)},
        {"the day after", [&](GatePassEntry& e) { e.TrDate = session().FYEnd.addDays(1); },
         QLatin1String(kGatePassDateAfterYear)},
        {"an empty serial before a bad date",
         [&](GatePassEntry& e) { e.DocNo.clear(); e.TrDate = session().FYEnd.addDays(1); },
         QLatin1String(documents::kSerialNotNumericText)},
        {"a code without a vendor name", [](GatePassEntry& e) { e.PartyNameTxt.clear(); },
         QLatin1String(kGatePassBadVendor)},
        {"a job text not in its list", [](GatePassEntry& e) { e.JobList = {QStringLiteral("J-9"), false, 0}; },
         QLatin1String(kGatePassBadJob)},
        {"no job", [](GatePassEntry& e) { e.JobList = {}; }, {}},
        {"a location not in its list", [](GatePassEntry& e) { e.LocationList = {QStringLiteral("Yard"), false, 0}; },
         QLatin1String(kGatePassBadLocation)},
    };
    for (const Case& c : cases) {
        GatePassEntry e = pass(QStringLiteral("8"));
        c.change(e);
        const std::optional<documents::Refusal> r = ValidateGatePass(e, passSession());
        EXPECT_EQ(gstr(r ? r->text : QString()), gstr(c.refusal)) << c.what;
        if (r) {
            EXPECT_EQ(gstr(r->title), "Cannot Save") << c.what;
        }
    }

    // A serial that is no number runs no query: without a database it is still refused plainly.
    GatePassEntry empty = pass(QString());
    const std::optional<documents::Refusal> r = ValidateGatePass(empty, passSession(), nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(gstr(r->text), documents::kSerialNotNumericText);

    // A stored pass keeps its own serial, and may not take another's.
    GatePassEntry stored = pass(QStringLiteral("7"));
    stored.Adding = false;
    stored.LoadedDocNo = QStringLiteral("7");
    EXPECT_FALSE(ValidateGatePass(stored, passSession()));
    saved(pass(QStringLiteral("12")));
    stored.DocNo = QStringLiteral("12");
    EXPECT_TRUE(ValidateGatePass(stored, passSession()));
}

TEST_F(GatePassRulesTest, SaveStoresKeptLinesAndRewritesInPlace)
{
    std::vector<StockLine> rows(500);
    rows[0] = passLine("A", 1);
    rows[2] = passLine("B", 2);
    rows[6] = passLine("C", 3);
    GatePassEntry e = pass(QStringLiteral("1"), rows);
    e.CancelOption = true;
    const std::int32_t tranNo = saved(e, 1);

    db::Recordset rs;
    rs.Open(db::Sql("SELECT Serial, ItemCode, StockIn, FlowId FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}),
            session().database());
    ASSERT_EQ(rs.RecordCount(), 3);
    std::vector<std::int64_t> flowIds;
    for (const char* code : {"A", "B", "C"}) {
        EXPECT_EQ(rs.Fields(0).toInt(), static_cast<int>(flowIds.size()) + 1);
        EXPECT_EQ(gstr(rs.Fields(1).toString()), code);
        flowIds.push_back(rs.Fields(3).toLongLong());
        rs.MoveNext();
    }
    const auto header = [&](const char* column) {
        return scalar(db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    };
    EXPECT_EQ(header("TranType").toInt(), 20);
    EXPECT_EQ(header("Posted").toInt(), 1);
    EXPECT_EQ(header("Cancel").toInt(), 1);
    EXPECT_EQ(header("InvLedger").toInt(), 1);
    EXPECT_DOUBLE_EQ(header("TrAmount").toDouble(), 30.0);
    EXPECT_EQ(gstr(header("WordsAmt").toString()), "thirty and 00/100 only.");
    EXPECT_EQ(gstr(header("Text7").toString()), "LHR-42");
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM AgingCr")).toInt(), 0);

    // A conversion marks the pass; the rewrite keeps the mark and the added stamps, takes the
    // setting now in force, and drops the line emptied of its code.
    session().execute(db::Sql("UPDATE Transactions SET Text9 = 'Purchase (Tax) No. 4', UserAdded = 7 WHERE TranNo = ?",
                              {tranNo}));
    e.Adding = false;
    e.TranNo = tranNo;
    e.LoadedDocNo = QStringLiteral("1");
    e.CancelOption = false;
    e.lines[0].FlowId = flowIds[0];
    e.lines[2] = StockLine();
    e.lines[2].FlowId = flowIds[1];
    e.lines[6].FlowId = flowIds[2];
    ASSERT_EQ(saved(e, 0), tranNo);
    EXPECT_EQ(gstr(header("Text9").toString()), "Purchase (Tax) No. 4");
    EXPECT_EQ(header("UserAdded").toInt(), 7);
    EXPECT_EQ(header("InvLedger").toInt(), 0);
    EXPECT_EQ(header("Cancel").toInt(), 0);
    rs.Open(db::Sql("SELECT Serial, FlowId FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}), session().database());
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(1).toLongLong(), flowIds[0]);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).toInt(), 2);
    EXPECT_EQ(rs.Fields(1).toLongLong(), flowIds[2]);

    // Delete takes the header and its lines.
    bool found = false;
    ASSERT_TRUE(DeleteGatePass(tranNo, passSession(), &found).ok());
    EXPECT_TRUE(found);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {tranNo})).toInt(), 0);
    ASSERT_TRUE(DeleteGatePass(tranNo, passSession(), &found).ok());
    EXPECT_FALSE(found);
}

TEST_F(GatePassRulesTest, StockRisesOnlyWhenTheSettingCountsGatePasses)
{
    for (auto [invIGP, rise] : {std::pair{0, 4.0}, std::pair{1, 0.0}}) {
        const double before = documents::ItemBalance(QStringLiteral("A"), session().CompanyID, session().FYID).value_or(-1);
        saved(pass(QString::number(20 + invIGP), {passLine("A", 4)}), invIGP);
        const double after = documents::ItemBalance(QStringLiteral("A"), session().CompanyID, session().FYID).value_or(-1);
        EXPECT_DOUBLE_EQ(after - before, rise) << "InvIGP " << invIGP;
    }
}

TEST_F(GatePassRulesTest, LineSummary)
{
    StockLine bolt = passLine("B1", 10, 5);
    bolt.ItemName = QStringLiteral("Bolt");
    bolt.Tax1Amt = 8.5;
    bolt.TotalInclTax = 58.5;
    EXPECT_EQ(gstr(GatePassLineSummary({StockLine(), bolt}, QStringLiteral("Rs"))),
              "(Bolt - 10Pcs @Rs5 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) ");
    // The grid's formatted texts read as the same plain numbers.
    bolt.StockIn = QStringLiteral("10.00");
    bolt.ItemValue = QStringLiteral("50.00");
    bolt.Tax1Amt = QStringLiteral("8.50");
    bolt.TotalInclTax = QStringLiteral("58.50");
    EXPECT_EQ(gstr(GatePassLineSummary({bolt}, QStringLiteral("Rs"))), "(Bolt - 10Pcs @Rs5 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) ");
    EXPECT_TRUE(GatePassLineSummary(std::vector<StockLine>(3), QStringLiteral("Rs")).isEmpty());
}

} // namespace
