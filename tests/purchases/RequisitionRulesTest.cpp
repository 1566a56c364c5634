// The purchase requisition as values: numbering and the checks in their order, the rows of its
// save and rewrite (in one transaction), the lines at the items' cost and the total in words.
#include "purchases/RequisitionRules.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "platform/db/Recordset.h"
#include "support/LineRows.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <functional>

using namespace purchases;
using documents::LineRow;
using documents::StockLine;

namespace {

std::string rstr(const QString& s) { return s.toStdString(); }

class RequisitionRulesTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        testrows::Insert(session().database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
        testrows::Insert(session().database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"},
                         {"C1-01", "Bolts", "C1"});
        const QStringList fields = {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit", "ValuationCost2",
                                    "Tax1RateType", "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status"};
        testrows::Insert(session().database(), "StockLevel3", fields,
                         {"B1", "Bolt", "C1", "C1-01", "Pcs", 12.5, true, 17, true, 0, false});
        testrows::Insert(session().database(), "StockLevel3", fields,
                         {"OLD1", "Old bolt", "C1", "C1-01", "Box", 3, true, 0, true, 0, true});  // inactive
        testrows::Insert(session().database(), "StockLevel3", fields,
                         {"O'N1", "Quoted", "C1", "C1-01", "Pcs", 1, true, 0, true, 0, false});
    }
    documents::DocumentSession docSession(int company = 1, int fy = 1)
    {
        documents::DocumentSession s = documents::DocumentSessionOf(session());
        s.CompanyID = company;
        s.FYID = fy;
        return s;
    }
    static StockLine line(const char* code, double qty, double rate)
    {
        StockLine l = testrows::ReceivedLine(code, qty, rate);
        l.Packing = QStringLiteral("Delta Supplies");
        return l;
    }
    RequisitionEntry requisition(const QString& serial, std::vector<StockLine> lines = {})
    {
        RequisitionEntry e;
        e.DocNo = serial;
        e.TrDate = session().FYStart.addDays(5);
        e.D1Dt = QStringLiteral("next week");
        e.Desc = QStringLiteral("For the new shed");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.lines = std::move(lines);
        e.TInc = documents::SignedReading(ComputeRequisitionTotals(e.lines).TInc);
        return e;
    }
    std::int32_t saved(const RequisitionEntry& e)
    {
        const documents::SaveResult r = SaveRequisition(e, docSession());
        EXPECT_TRUE(r.saved()) << (r.refusal ? rstr(r.refusal->text) : rstr(r.status.message()));
        return r.TranNo;
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    void storeSerial(int tranNo, int type, int serial, int company = 1, int fy = 1)
    {
        testrows::InsertDoc(session().database(), {tranNo, type, session().FYStart, 0, company, fy});
        session().execute(db::Sql("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?", {serial, tranNo}));
    }
};

TEST_F(RequisitionRulesTest, NumberingProposesOnePastTheHighest)
{
    EXPECT_EQ(NextRequisitionSerial(docSession()), 1);
    storeSerial(900, 92, 40);  // another type
    EXPECT_EQ(NextRequisitionSerial(docSession()), 1);
    for (int serial : {1, 2, 7})
        storeSerial(800 + serial, kRequisitionType, serial);
    EXPECT_EQ(NextRequisitionSerial(docSession()), 8);
}

TEST_F(RequisitionRulesTest, ChecksInTheirOrder)
{
    const std::int32_t seven = saved(requisition(QStringLiteral("7")));
    storeSerial(901, 92, 9);                        // 9: another type
    storeSerial(902, kRequisitionType, 10, 1, 2);   // 10: another year
    storeSerial(903, kRequisitionType, 11, 2, 1);   // 11: another company

    const QString taken = QLatin1String(kRequisitionSerialTaken);
    struct Case {
        const char* what;
        std::function<void(RequisitionEntry&)> change;
        QString refusal;  // empty: accepted
    } cases[] = {
        {"a new requisition on a stored serial", [](RequisitionEntry& e) { e.DocNo = QStringLiteral("7"); }, taken},
        {"the serial of another type", [](RequisitionEntry& e) { e.DocNo = QStringLiteral("9"); }, {}},
        {"the serial of another year", [](RequisitionEntry& e) { e.DocNo = QStringLiteral("10"); }, {}},
        {"the serial of another company", [](RequisitionEntry& e) { e.DocNo = QStringLiteral("11"); }, {}},
        {"an edit keeping its own serial",
         [&](RequisitionEntry& e) {
             e.Adding = false;
             e.TranNo = seven;
             e.DocNo = e.LoadedDocNo = QStringLiteral("7");
         },
         {}},
        {"an edit moved onto another's serial",
         [&](RequisitionEntry& e) {
             storeSerial(904, kRequisitionType, 12);
             e.Adding = false;
             e.TranNo = seven;
             e.LoadedDocNo = QStringLiteral("7");
             e.DocNo = QStringLiteral("12");
         },
         taken},
        {"a taken serial before a bad date",
         [&](RequisitionEntry& e) {
             e.DocNo = QStringLiteral("7");
             e.TrDate = session().FYEnd.addDays(1);
         },
         taken},
        {"the year's first day", [&](RequisitionEntry& e) { e.TrDate = session().FYStart; }, {}},
        {"the year's last day", [&](RequisitionEntry& e) { e.TrDate = session().FYEnd; }, {}},
        {"the day before", [&](RequisitionEntry& e) { e.TrDate = session().FYStart.addDays(-1); },
         QLatin1String(kRequisitionDateBeforeYear)},
        {"the day after", [&](RequisitionEntry& e) { e.TrDate = session().FYEnd.addDays(1); },
         QLatin1String(kRequisitionDateAfterYear)},
        {"an emptied serial and a bad date",
         [&](RequisitionEntry& e) {
             e.DocNo.clear();
             e.TrDate = session().FYStart.addDays(-1);
         },
         QLatin1String(kRequisitionDateBeforeYear)},
        {"an emptied serial", [](RequisitionEntry& e) { e.DocNo.clear(); }, QLatin1String(documents::kSerialNotNumericText)},
        {"a serial of letters", [](RequisitionEntry& e) { e.DocNo = QStringLiteral("R7"); },
         QLatin1String(documents::kSerialNotNumericText)},
        {"a location not in its list",
         [](RequisitionEntry& e) { e.LocationList = {QStringLiteral("Yard"), false, 0}; },
         QLatin1String(kRequisitionBadLocation)},
        {"a job not in its list", [](RequisitionEntry& e) { e.JobList = {QStringLiteral("J-9"), false, 0}; },
         QLatin1String(kRequisitionBadJob)},
        {"an employee not in its list",
         [](RequisitionEntry& e) { e.EmpList = {QStringLiteral("Nobody"), false, 0}; },
         QLatin1String(kRequisitionBadEmployee)},
        {"no job and no employee",
         [](RequisitionEntry& e) {
             e.JobList = {};
             e.EmpList = {};
         },
         {}},
    };
    for (const Case& c : cases) {
        RequisitionEntry e = requisition(QStringLiteral("8"));
        c.change(e);
        const std::optional<documents::Refusal> r = ValidateRequisition(e, docSession());
        EXPECT_EQ(rstr(r ? r->text : QString()), rstr(c.refusal)) << c.what;
        if (r) {
            EXPECT_EQ(rstr(r->title), "Cannot Save") << c.what;
            EXPECT_EQ(r->focus == documents::Refusal::Focus::DocNo, c.refusal == taken) << c.what;
        }
        // The writer checks the serial again inside the save.
        if (c.refusal == taken) {
            EXPECT_EQ(SaveRequisition(e, docSession()).outcome, documents::SaveOutcome::Refused) << c.what;
        }
    }
}

// The 43 columns of the header as the requisition writes them; the writer adds the company, the
// year and the four stamps on insert (49) and all but UserAdded and TimeAdded on update (47).
TEST_F(RequisitionRulesTest, TheHeaderColumnsInTheirOrder)
{
    RequisitionEntry e = requisition(QStringLiteral("12"), {line("B1", 4, 12.5)});
    e.JobList = {QStringLiteral("J-1 (Shed)"), true, 3};
    e.EmpList = {QStringLiteral("Aslam"), true, 5};
    e.PartyNameTxt = QStringLiteral("never written");  // nothing but what a requisition has is taken
    e.D1 = QStringLiteral("never written");
    const documents::HeaderColumns columns = ComputeRequisitionHeader(e);
    const QString words = documents::StoredAmountWords(50);
    struct Expected {
        const char* name;
        db::Value value;
    };
    const std::vector<Expected> expected = {
        {"DocNo", 12},           {"DocNo2", 12},          {"TranDate", e.TrDate},      {"Nature", QString()},
        {"EmpID", 5},            {"JobIDFrom", 3},        {"JobIDTo", 3},              {"Desc", e.Desc},
        {"TranType", 90},        {"D1", QString()},       {"D1Date", e.D1Dt},          {"D2", QString()},
        {"D2Date", QString()},   {"PartyCode", 0},        {"PartyCode2", 0},           {"Text1", QString()},
        {"Text2", QString()},    {"Text3", QString()},    {"Text4", QString()},        {"Text5", QString()},
        {"Text6", QString()},    {"Text7", QString()},    {"Text8", QString()},        {"Text9", QString()},
        {"Text10", QString()},   {"Text11", QString()},   {"Text12", QString()},       {"Numeric1", 0},
        {"Numeric2", 0},         {"Discount", 0},         {"Tax1", 0},                 {"Tax2", 0},
        {"AdditionalTax", 0},    {"Carriage", 0},         {"TrAmount", 50.0},          {"Received", 0},
        {"Balance", 0},          {"WordsAmt", words},     {"LocationFrom", 1},         {"LocationTo", 1},
        {"Posted", 1},           {"Cancel", 0},           {"InvLedger", 1},
    };
    ASSERT_EQ(columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(columns[i].name, expected[i].name) << i;
        EXPECT_EQ(columns[i].value.toString(), expected[i].value.toString()) << expected[i].name;
    }
    e.CancelOption = true;
    e.TInc = -12.5;  // "(12.50)" in the box: stored negative, spelled as zero
    const documents::HeaderColumns cancelled = ComputeRequisitionHeader(e);
    EXPECT_EQ(documents::HeaderValue(cancelled, QStringLiteral("Cancel")).toLongLong(), 1);
    EXPECT_EQ(documents::HeaderValue(cancelled, QStringLiteral("Posted")).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(documents::HeaderValue(cancelled, QStringLiteral("TrAmount")).toDouble(), -12.5);
    EXPECT_EQ(rstr(documents::HeaderValue(cancelled, QStringLiteral("WordsAmt")).toString()),
              rstr(documents::StoredAmountWords(0)));
}

TEST_F(RequisitionRulesTest, TheKeptLinesAreNumberedAtTheHeadersLocationAndJob)
{
    std::vector<StockLine> rows(8);
    rows[1] = line("B1", 4, 12.5);
    rows[3] = line("B2", 1, 2);
    rows[6] = line("B3", 2, 3);
    RequisitionEntry e = requisition(QStringLiteral("1"), rows);
    e.JobList = {QStringLiteral("J-1 (Shed)"), true, 3};
    const std::int32_t tranNo = saved(e);

    db::Recordset rs;
    rs.Open(db::Sql("SELECT Serial, ItemCode, LocationID, JobID, Packs, PackPcs, StockIn, StockOut, Packing "
                    "FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                    {tranNo}),
            session().database());
    ASSERT_EQ(rs.RecordCount(), 3);
    for (const char* code : {"B1", "B2", "B3"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rstr(rs.Fields(1).toString()), code);
        EXPECT_EQ(rs.Fields(2).toInt(), 1);
        EXPECT_EQ(rs.Fields(3).toInt(), 3);
        EXPECT_EQ(rs.Fields(4).toInt(), 1);
        EXPECT_EQ(rs.Fields(5).toInt(), 1);
        EXPECT_TRUE(rs.Fields(7).value().isNull());
        EXPECT_EQ(rstr(rs.Fields(8).toString()), "Delta Supplies");
        rs.MoveNext();
    }
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(rs.Fields(6).toDouble(), 4.0);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields(0).toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {tranNo})).toDouble(), 58.0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM AgingCr")).toInt(), 0);

    // A requisition without lines is its header alone, with no job and no employee.
    RequisitionEntry empty = requisition(QStringLiteral("2"));
    const std::int32_t alone = saved(empty);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {alone})).toInt(), 0);
    db::Recordset h;
    h.Open(db::Sql("SELECT TrAmount, JobIDFrom, EmpID, D1Date FROM Transactions WHERE TranNo = ?", {alone}),
           session().database());
    EXPECT_DOUBLE_EQ(h.Fields(0).toDouble(), 0.0);
    EXPECT_EQ(h.Fields(1).value().toLongLong(), 0);
    EXPECT_FALSE(h.Fields(1).value().isNull());
    EXPECT_EQ(h.Fields(2).value().toLongLong(), 0);
    EXPECT_FALSE(h.Fields(2).value().isNull());
    EXPECT_EQ(rstr(h.Fields(3).toString()), "next week");
}

TEST_F(RequisitionRulesTest, ACancelledRequisitionMovesNoStock)
{
    testrows::InsertDoc(session().database(), {700, documents::kAddInventoryType, session().FYStart});
    testrows::InsertStockLine(session().database(), 700, "B1", 10.0, db::Value(), 125.0);
    const auto balance = [&] { return documents::ItemBalance(QStringLiteral("B1"), 1, 1).value_or(-1); };
    const double before = balance();
    ASSERT_DOUBLE_EQ(before, 10.0);
    for (const bool cancelled : {false, true}) {
        RequisitionEntry e = requisition(cancelled ? QStringLiteral("2") : QStringLiteral("1"), {line("B1", 40, 12.5)});
        e.CancelOption = cancelled;
        const std::int32_t tranNo = saved(e);
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Cancel, Posted, InvLedger FROM Transactions WHERE TranNo = ?", {tranNo}),
                session().database());
        EXPECT_EQ(rs.Fields(0).toBool(), cancelled);
        EXPECT_TRUE(rs.Fields(1).toBool());
        EXPECT_TRUE(rs.Fields(2).toBool());
        EXPECT_DOUBLE_EQ(balance(), before);
    }
}

TEST_F(RequisitionRulesTest, AnUpdateKeepsWhoAddedItAndRewritesItsLines)
{
    documents::DocumentSession first = docSession();
    first.now = QDateTime(session().FYStart, QTime(9, 0));
    RequisitionEntry e = requisition(QStringLiteral("1"), {line("B1", 4, 12.5), line("B2", 1, 1)});
    const documents::SaveResult r = SaveRequisition(e, first);
    ASSERT_TRUE(r.saved());
    session().execute(db::Sql("UPDATE Transactions SET UserAdded = 7 WHERE TranNo = ?", {r.TranNo}));

    RequisitionEntry loaded;
    ASSERT_TRUE(LoadRequisition(r.TranNo, docSession(), &loaded).loaded());
    EXPECT_FALSE(loaded.Adding);
    EXPECT_EQ(rstr(loaded.DocNo), "1");
    EXPECT_EQ(rstr(loaded.D1Dt), "next week");
    EXPECT_EQ(loaded.LocationList.boundId, 1);
    loaded.lines = {line("B3", 2, 3)};
    loaded.Desc = QStringLiteral("changed");
    documents::DocumentSession later = docSession();
    later.now = QDateTime(session().FYStart.addDays(2), QTime(10, 0));
    ASSERT_TRUE(SaveRequisition(loaded, later).saved());

    db::Recordset rs;
    rs.Open(db::Sql("SELECT UserAdded, TimeAdded, UserEdited, TimeEdited, [Desc] FROM Transactions WHERE TranNo = ?",
                    {r.TranNo}),
            session().database());
    EXPECT_EQ(rs.Fields(0).toInt(), 7);
    EXPECT_EQ(rs.Fields(1).value().toDateTime(), first.now);
    EXPECT_EQ(rs.Fields(2).toInt(), session().KrovUser);
    EXPECT_EQ(rs.Fields(3).value().toDateTime(), later.now);
    EXPECT_EQ(rstr(rs.Fields(4).toString()), "changed");
    EXPECT_EQ(rstr(scalar(db::Sql("SELECT ItemCode FROM StockFlow WHERE TranNo = ?", {r.TranNo})).toString()), "B3");
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {r.TranNo})).toInt(), 1);

    // A stored requisition with no number on screen (a load that found nothing) touches nothing.
    loaded.TranNo = 0;
    EXPECT_EQ(SaveRequisition(loaded, later).outcome, documents::SaveOutcome::Refused);
}

TEST_F(RequisitionRulesTest, AFailureAfterTheHeaderWriteLeavesNothingWritten)
{
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER pr_refuse BEFORE INSERT ON StockFlow BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const documents::SaveResult r =
        SaveRequisition(requisition(QStringLiteral("1"), {line("B1", 4, 12.5)}), docSession());
    EXPECT_EQ(r.outcome, documents::SaveOutcome::Failed);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 90")).toInt(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow")).toInt(), 0);
}

// ---- Lines and totals ---------------------------------------------------------------------------

class RequisitionLinesTest : public RequisitionRulesTest {
protected:
    void SetUp() override
    {
        RequisitionRulesTest::SetUp();
        items.Open(db::Sql("SELECT * FROM StockLevel3 ORDER BY ItemCode"), session().database());
    }
    documents::CellCheck check(int column, const QString& typed, const LineRow& row)
    {
        return documents::CheckCell(RequisitionLineChecks(), column, typed, row, 0, items);
    }
    // A line of the item B1 with the quantity typed.
    LineRow lineOf(const QString& quantity)
    {
        const documents::CellCheck coded = check(documents::kLineItemCode, QStringLiteral("B1"), LineRow{});
        EXPECT_TRUE(coded.accepted);
        const documents::CellCheck q = check(documents::kLineQuantity, quantity, coded.row);
        EXPECT_TRUE(q.accepted) << rstr(quantity);
        return q.row;
    }
    db::Recordset items;
};

TEST_F(RequisitionLinesTest, AQuantityAtTheItemsCost)
{
    const LineRow r = lineOf(QStringLiteral("4"));
    using namespace documents;
    const std::pair<int, const char*> cells[] = {
        {kLineItemCode, "B1"},    {kLineItemName, "Bolt"},   {kLineQuantity, "4"},      {kLineUnit, "Pcs"},
        {kLineRate, "12.5"},      {kLineGrossAmt, "50.00"},  {kLineDiscAmt, "0.00"},    {kLineItemValue, "50"},
        {kLineTax1Rate, "0.00"},  {kLineTax1Amt, "0"},       {kLineTax2Rate, "0.00"},   {kLineTax2Amt, "0"},
        {kLineTotalInclTax, "50.00"},
    };
    for (const auto& [column, text] : cells)
        EXPECT_EQ(rstr(r[column]), text) << column;

    // Typing the code again resets the quantity and takes the cost again.
    const documents::CellCheck again = check(kLineItemCode, QStringLiteral("B1"), r);
    ASSERT_TRUE(again.accepted);
    EXPECT_EQ(rstr(again.row[kLineQuantity]), "0.00");
    EXPECT_EQ(rstr(again.row[kLineGrossAmt]), "0.00");
}

TEST_F(RequisitionLinesTest, WhatEachCellTakes)
{
    using namespace documents;
    const LineRow r = lineOf(QStringLiteral("1"));
    const QString text250(250, QLatin1Char('x'));
    struct Case {
        int column;
        QString typed;
        bool taken;
        const char* kept;  // what the cell keeps when taken (null: as typed)
    } cases[] = {
        {kLineItemCode, QStringLiteral("NOPE"), false, nullptr},       // no such item: refused, silently
        {kLineItemCode, QStringLiteral("old1"), true, "OLD1"},         // an inactive item's code, as stored
        {kLineItemCode, QStringLiteral("O'N1"), true, "O'N1"},         // a quote is an ordinary character
        {kLineItemCode, QStringLiteral("OL*"), true, "OLD1"},          // a '*' at the end: the first code so begun
        {kLineItemCode, QStringLiteral("*'N*"), true, "O'N1"},         // at both ends: the first code holding it
        {kLineItemCode, QStringLiteral("B_"), false, nullptr},         // '_' stands for itself
        {kLineQuantity, QStringLiteral("99999999"), true, nullptr},
        {kLineQuantity, QStringLiteral("99999999.01"), false, nullptr},
        {kLineQuantity, QStringLiteral("-3"), true, nullptr},
        {kLineQuantity, QStringLiteral("1,000"), true, "1000"},        // one reading for the test and the value
        {kLineQuantity, QStringLiteral("four"), false, nullptr},
        {kLineItemName, text250, true, nullptr},
        {kLineItemName, text250 + QLatin1Char('x'), false, nullptr},
        {kLinePacking, text250, true, nullptr},
        {kLinePacking, text250 + QLatin1Char('x'), false, nullptr},
        {kLineUnit, QStringLiteral("Box"), false, nullptr},
        {kLineTax1Amt, QStringLiteral("1"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rstr(c.typed.left(20)) + " in " + std::to_string(c.column));
        const CellCheck out = check(c.column, c.typed, r);
        EXPECT_EQ(out.accepted, c.taken);
        EXPECT_FALSE(out.message.has_value());
        if (c.taken) {
            EXPECT_EQ(rstr(out.text), c.kept ? std::string(c.kept) : rstr(c.typed));
        }
    }
    const CellCheck thousand = check(kLineQuantity, QStringLiteral("1,000"), r);
    EXPECT_EQ(rstr(thousand.row[kLineGrossAmt]), "12500.00");
}

TEST_F(RequisitionLinesTest, TheGuardsBeforeACellIsEdited)
{
    using namespace documents;
    const bool typedTax = RequisitionGridConfig().taxAmountsTyped;
    const auto guard = [&](int column, const char* code) {
        return CheckLineEdit(column, QString::fromLatin1(code), QString(), typedTax);
    };
    struct Case {
        int column;
        const char* message;  // on a line without a code; null: allowed
    } cases[] = {
        {kLineItemCode, nullptr},
        {kLineItemName, "Select inventory item before entering description. If you want to enter a service, then give "
                        "'Service' in Item Code Column."},
        {kLineQuantity, "Select inventory item before entering quantity. If you want to enter a service, then give "
                        "'Service' in Item Code Column."},
        {kLinePacking, "Select inventory item before entering packing details. If you want to enter a service, then "
                       "give 'Service' in Item Code Column."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const LineEditCheck empty = guard(c.column, "");
        EXPECT_EQ(empty.allowed, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(empty.messages.size(), 1);
            EXPECT_EQ(rstr(empty.messages[0].text), c.message);
            EXPECT_EQ(rstr(empty.messages[0].title), "Select Inventory Item");
        }
        EXPECT_TRUE(guard(c.column, "B1").allowed);
    }
    for (int never : {kLineUnit, kLineGrossAmt, kLineItemValue, kLineTax1Amt, kLineTax2Amt, kLineTotalInclTax}) {
        const LineEditCheck g = guard(never, "B1");
        EXPECT_FALSE(g.allowed) << never;
        EXPECT_TRUE(g.messages.isEmpty()) << never;
    }
    // Five shown columns, the suggested supplier last.
    QStringList shown;
    for (const forms::ColumnDef& col : RequisitionGridConfig().columns)
        if (col.visible)
            shown << col.caption;
    EXPECT_EQ(rstr(shown.join('|')), "           Item Code|  Description|           Quantity|  Unit|"
                                     "                     Suggested Supplier");
}

TEST_F(RequisitionLinesTest, TheTotalIsTheAmountsBeforeDiscount)
{
    std::vector<StockLine> lines(4);
    lines[0] = line("B1", 4, 12.5);
    lines[0].DiscAmt = 5.0;  // a discount and a tax do not enter the total
    lines[0].Tax1Amt = 9.0;
    lines[2] = line("B2", 1, 25.25);
    struct Case {
        std::vector<StockLine> lines;
        const char* total;
        double words;
    } cases[] = {
        {lines, "75.25", 75.25},
        {std::vector<StockLine>(500), "0.00", 0},
        {{line("B1", -1, 12.5)}, " (12.50)", 0},  // a negative total spells the words of zero
    };
    for (const Case& c : cases) {
        const RequisitionTotals t = ComputeRequisitionTotals(c.lines);
        EXPECT_EQ(rstr(t.TInc), c.total);
        EXPECT_DOUBLE_EQ(t.wordsAmount, c.words) << c.total;
    }
    EXPECT_EQ(rstr(documents::AmountWordsCaption(QStringLiteral("Rupees"), 75.25)),
              "Rupees " + rstr(documents::AmountInWords(75.25)) + " only.");
}

} // namespace
