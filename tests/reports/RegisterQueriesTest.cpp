// The queries of the registers, the summaries by party and the receipt and payment lists on a
// fresh database: which documents and lines count, the signs of returns, the orders, the
// filters and the print commands' groups.
#include "reports/rules/RegisterQueries.h"
#include "reports/rules/ReportQueries.h"

#include "ReportRows.h"

#include "platform/db/Recordset.h"
#include "platform/db/Statistics.h"
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace reports;

namespace {

using reportstest::TradeDoc;
using Doc = reportstest::TradeDoc;
using Line = reportstest::TradeLine;

class RegisterQueriesTest : public reportstest::ReportRulesTest {
protected:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        clerk = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Ann", "O'Neil & Co"});
        other = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Bob", "Sales"});
        testrows::Insert(database(), "AccLevel3",
                         {"AccCode", "AccName", "Level1ID", "Level2ID", "Region1ID", "SectorID"},
                         {12001002LL, "Buyer One", 120, 12001, 4, 7});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {12002001LL, "Dealer", 120, 12002});
    }

    long long add(const Doc& d, std::initializer_list<Line> lines = {}) { return trade(d, lines); }

    db::Recordset open(const db::Sql& q)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(q, database(), db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(s) << s.message().toStdString() << "\n" << q.text().toStdString();
        return rs;
    }

    static db::Value at(const db::Recordset& rs, int row, const char* field)
    {
        return rs.ValueAt(row, rs.FieldIndex(QString::fromLatin1(field)));
    }

    static QList<long long> column(const db::Recordset& rs, const char* field)
    {
        QList<long long> out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out.append(at(rs, r, field).toLongLong());
        return out;
    }

    static TradeQuery query(bool sale, RegisterConditions c = {}, int option = 0)
    {
        return {.sale = sale, .typeOption = option, .conditions = std::move(c), .companyId = 1, .fyId = 1};
    }

    // How a summary by party's plan starts: its side's summaries' index read alone, in its order.
    static std::string sideSums(bool sale)
    {
        return std::string("SEARCH Transactions USING COVERING INDEX Transactions_") + (sale ? "Sale" : "Purchase") +
               "Sums (CompanyID=? AND FYID=?)";
    }

    long long clerk = 0;
    long long other = 0;
};

// ---- The registers --------------------------------------------------------------------------

TEST_F(RegisterQueriesTest, TheRegisterListsEveryStockLineOfTheCountedDocuments)
{
    const long long ten = add({.type = 31, .docNo = 10, .day = 1}, {{.out = 1, .value = 100}, {.out = 2, .value = 200}});
    const long long two = add({.type = 32, .docNo = 2, .day = 1}, {{.out = 3, .value = 300}});
    const long long ret = add({.type = 35, .docNo = 1, .day = 2},
                              {{.in = 10, .value = 1000, .tax1 = 170, .tax2 = 10, .incl = 1180}});
    add({.type = 31, .docNo = 11, .day = 1});  // no lines
    add({.type = 31, .docNo = 12, .posted = false}, {{.out = 1, .value = 1}});
    add({.type = 31, .docNo = 13, .cancelled = true}, {{.out = 1, .value = 1}});
    add({.type = 31, .docNo = 14, .company = 2}, {{.out = 1, .value = 1}});
    add({.type = 31, .docNo = 15, .fy = 2}, {{.out = 1, .value = 1}});
    add({.type = 31, .docNo = 16, .party = 12001999LL}, {{.out = 1, .value = 1}});  // no such customer
    add({.type = 21, .docNo = 17, .party = 21001001LL}, {{.in = 1, .value = 1}});

    const db::Recordset rs = open(RegisterViewSql(query(true)));
    EXPECT_EQ(column(rs, "TranNo"), (QList<long long>{two, ten, ten, ret}));
    EXPECT_EQ(column(rs, "TotExAmt"), (QList<long long>{300, 100, 200, -1000}));  // a document's lines in order
    // The hidden boxes' fields, with the document type listed twice in the row.
    EXPECT_EQ(at(rs, 3, "trantype").toInt(), 35);
    EXPECT_EQ(at(rs, 3, "tranno").toLongLong(), ret);
    // A return of 10 units worth 1,000: negative in the view, net in the totals.
    const struct {
        const char* field;
        double value;
    } signs[] = {{"TotQty", -10}, {"TotExAmt", -1000}, {"TotGST", -170}, {"TotSED", -10}, {"TotInAmt", -1180}};
    for (const auto& s : signs)
        EXPECT_DOUBLE_EQ(at(rs, 3, s.field).toDouble(), s.value) << s.field;
    EXPECT_EQ(text::Format(at(rs, 3, "TotQty").toDouble(), QString::fromLatin1(kRegisterGridAmount)),
              QStringLiteral("(10.00)"));
    EXPECT_EQ(text::Format(at(rs, 3, "TotExAmt").toDouble(), QString::fromLatin1(kRegisterGridAmount)),
              QStringLiteral("(1,000.00)"));
    const std::vector<double> totals = SumOfFields(rs, RegisterTotalFields());
    EXPECT_EQ(totals, (std::vector<double>{-400, -170, -10, -1180}));

    const struct {
        int option;
        QList<long long> docs;
    } kinds[] = {{1, {ten, ten, ret}}, {2, {two, ret}}};
    for (const auto& k : kinds)
        EXPECT_EQ(column(open(RegisterViewSql(query(true, {}, k.option))), "TranNo"), k.docs) << k.option;
}

TEST_F(RegisterQueriesTest, TheRegisterPrintGroupsByTypeWithTheReturnsQuantityPositive)
{
    add({.type = 31, .docNo = 1}, {{.out = 2, .value = 500}});
    add({.type = 35, .docNo = 2}, {{.in = 10, .value = 1000}});
    db::Recordset types = open(RegisterPrintSql(query(true)));
    ASSERT_EQ(types.RecordCount(), 3);
    const struct {
        int type;
        const char* name;
        int lines;
    } groups[] = {{31, "SALES TAX INVOICES", 1}, {32, "SALES INVOICES (NON SALES TAX)", 0}, {35, "SALE RETURNS", 1}};
    types.MoveFirst();
    for (const auto& g : groups) {
        SCOPED_TRACE(g.type);
        EXPECT_EQ(types.Get(QStringLiteral("TranType")).toInt(), g.type);
        EXPECT_EQ(types.Get(QStringLiteral("TypeName")).toString(), QString::fromLatin1(g.name));
        const db::Recordset lines = types.Chapter(QStringLiteral("Details"));
        EXPECT_EQ(lines.RecordCount(), g.lines);
        if (g.type == 35) {
            EXPECT_DOUBLE_EQ(at(lines, 0, "Qty").toDouble(), 0);  // the quantity out
            EXPECT_DOUBLE_EQ(at(lines, 0, "TotQty").toDouble(), 10);
            EXPECT_DOUBLE_EQ(at(lines, 0, "ItemValue").toDouble(), 1000);
            EXPECT_DOUBLE_EQ(at(lines, 0, "TotExAmt").toDouble(), -1000);
        }
        types.MoveNext();
    }
}

TEST_F(RegisterQueriesTest, ThePurchaseRegisterKeepsUnknownVendorsAndSortsByTheVendorsInvoiceText)
{
    const long long nine = add({.type = 21, .docNo = 1, .party = 21001001LL, .d1 = "9"}, {{.in = 1, .value = 1}});
    const long long ten = add({.type = 22, .docNo = 2, .party = 21009999LL, .d1 = "10"}, {{.in = 1, .value = 1}});
    const long long ret =
        add({.type = 25, .docNo = 3, .day = 1, .party = 21001001LL, .d1 = "1"}, {{.out = 4, .value = 40}});
    const db::Recordset rs = open(RegisterViewSql(query(false)));
    EXPECT_EQ(column(rs, "TranNo"), (QList<long long>{ten, nine, ret}));
    EXPECT_DOUBLE_EQ(at(rs, 2, "TotQty").toDouble(), -4);
    EXPECT_DOUBLE_EQ(at(rs, 0, "TotQty").toDouble(), 1);
    EXPECT_EQ(column(open(RegisterViewSql(query(false, {.partyType = 21001}))), "TranNo"),
              (QList<long long>{nine, ret}));
}

TEST_F(RegisterQueriesTest, EachTickedConditionNarrowsTheSaleRegister)
{
    const long long a = add({.docNo = 1, .day = 1, .employee = clerk}, {{.out = 1}});
    const long long b = add({.docNo = 2, .day = 2, .employee = other}, {{.out = 1}});
    const long long c = add({.docNo = 3, .day = 3, .party = 12002001LL}, {{.out = 1}});  // no employee
    const struct {
        const char* name;
        RegisterConditions conditions;
        QList<long long> docs;
    } cases[] = {
        {"none", {}, {a, b, c}},
        {"customer type", {.partyType = 12002}, {c}},
        {"customer", {.partyCode = QStringLiteral("12001002")}, {a, b}},
        {"main region", {.mainRegion = 4}, {a, b}},
        {"sector", {.sector = 7}, {a, b}},
        {"sub region", {.subRegion = 9}, {}},
        {"department, its apostrophe bound", {.department = QStringLiteral("O'Neil & Co")}, {a}},
        {"employee", {.employee = other}, {b}},
        {"period, both days", {.from = day(2), .to = day(3)}, {b, c}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(column(open(RegisterViewSql(query(true, k.conditions))), "TranNo"), k.docs) << k.name;
}

// A view reads a table beside the documents only where a column it shows or a ticked condition
// is on it: the register the employee for the department alone.
TEST_F(RegisterQueriesTest, AViewJoinsATableOnlyForWhatItShowsOrATickedConditionReads)
{
    const struct {
        const char* name;
        db::Sql view;
        const char* table;
        bool read;
    } cases[] = {
        {"sale register", RegisterViewSql(query(true)), "Employees", false},
        {"sale register, department", RegisterViewSql(query(true, {.department = QStringLiteral("Sales")})),
         "Employees", true},
        {"sale register, customer", RegisterViewSql(query(true)), "AccLevel3", true},
        {"sale report", DocumentListViewSql(query(true)), "TranType", true},
        {"purchase report, employee's name", DocumentListViewSql(query(false)), "Employees", true},
    };
    for (const auto& c : cases) {
        // "SCAN t; " or "SEARCH t USING ...; ", not an index's column of that name.
        const std::string plan = reportstest::PlanOf(database(), c.view);
        const std::string t = c.table;
        const bool read = plan.find("SCAN " + t + ";") != std::string::npos ||
                          plan.find("SCAN " + t + " ") != std::string::npos ||
                          plan.find("SEARCH " + t + " ") != std::string::npos;
        EXPECT_EQ(read, c.read) << c.name << ": " << plan;
    }
}

// ---- The summaries by party -----------------------------------------------------------------

TEST_F(RegisterQueriesTest, ThePartySummaryCountsDocumentsAndNetsReturns)
{
    add({.type = 31, .docNo = 1, .amount = 1000});
    add({.type = 32, .docNo = 2, .amount = 500});
    add({.type = 35, .docNo = 3, .amount = 300});
    add({.type = 35, .docNo = 4, .name = "Another Buyer", .amount = 300});
    add({.type = 31, .docNo = 5, .name = "Buyer One", .address = "Second Road", .amount = 10});
    add({.type = 31, .docNo = 6, .party = 12001999LL, .amount = 99});  // no such customer

    const db::Recordset rs = open(PartySummaryViewSql(query(true)));
    ASSERT_EQ(rs.RecordCount(), 3);
    // Ordered by the typed name; a party typed two ways has two rows.
    EXPECT_EQ(at(rs, 0, "Text1").toString(), QStringLiteral("Another Buyer"));
    EXPECT_DOUBLE_EQ(at(rs, 0, "TotTrAmount").toDouble(), -300);
    EXPECT_DOUBLE_EQ(at(rs, 0, "TotExTax").toDouble(), -300);
    const int main = at(rs, 1, "Text2").toString() == QStringLiteral("Main Road") ? 1 : 2;
    EXPECT_EQ(at(rs, main, "TotInvoices").toInt(), 3);
    EXPECT_DOUBLE_EQ(at(rs, main, "TotTrAmount").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(at(rs, main, "TotExTax").toDouble(), 1200);
    EXPECT_EQ(text::Format(at(rs, main, "TotTrAmount").toDouble(), QString::fromLatin1(kRegisterGridAmount)),
              QStringLiteral("1,200.00"));

    const std::vector<double> all = SumOfFields(rs, PartySummaryTotalFields());
    EXPECT_DOUBLE_EQ(all[0], 5);
    EXPECT_DOUBLE_EQ(all[5], 910);
    // Returns only: the totals box writes a blank before the parenthesis.
    add({.type = 35, .docNo = 7, .party = 12002001LL, .name = "Dealer", .amount = 300});
    const std::vector<double> dealer =
        SumOfFields(open(PartySummaryViewSql(query(true, {.partyCode = QStringLiteral("12002001")}))),
                    PartySummaryTotalFields());
    EXPECT_EQ(text::Format(dealer[5], QString::fromLatin1(kRegisterTotalAmount)), QStringLiteral(" (300.00)"));
    EXPECT_EQ(text::Format(dealer[0], QString::fromLatin1(kRegisterTotalCount)), QStringLiteral("1"));
}

TEST_F(RegisterQueriesTest, ThePurchaseSummaryCountsUnknownVendors)
{
    add({.type = 21, .docNo = 1, .party = 21009999LL, .name = "Walk-in Vendor", .amount = 100});
    add({.type = 31, .docNo = 2, .amount = 100});
    const db::Recordset rs = open(PartySummaryViewSql(query(false)));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(at(rs, 0, "PartyCode2").toLongLong(), 21009999LL);
    EXPECT_EQ(at(rs, 0, "TotInvoices").toInt(), 1);
}

TEST_F(RegisterQueriesTest, ThePartyPrintSplitsAPartyByDocumentType)
{
    add({.type = 31, .docNo = 1, .amount = 1180, .tax1 = 170, .tax2 = 10});
    add({.type = 32, .docNo = 2, .amount = 500});
    add({.type = 35, .docNo = 3, .amount = 1180, .tax1 = 170, .tax2 = 10});
    db::Recordset types = open(PartySummaryPrintSql(query(true)));
    ASSERT_EQ(types.RecordCount(), 3);
    double net = 0;
    types.MoveFirst();
    for (const int type : {31, 32, 35}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(types.Get(QStringLiteral("TranType")).toInt(), type);
        const db::Recordset rows = types.Chapter(QStringLiteral("Details"));
        ASSERT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(at(rows, 0, "TotInvoices").toInt(), 1);
        EXPECT_GT(at(rows, 0, "TotIncAmount").toDouble(), 0);
        if (type != 32)
            net += at(rows, 0, "TotTrAmount").toDouble();
        types.MoveNext();
    }
    EXPECT_DOUBLE_EQ(net, 0);
}

// ---- The receipt and payment lists ----------------------------------------------------------

TEST_F(RegisterQueriesTest, VoucherListsStandByNumberAndTotalTheAmountReceived)
{
    const long long bank5 = add({.type = 38, .docNo = 5, .day = 1, .amount = 100, .carriage = 5, .received = 95});
    const long long cash4 = add({.type = 39, .docNo = 4, .day = 9, .amount = 50, .received = 50});
    const long long petty = add({.type = 39, .docNo = 5, .day = 2, .party = db::Value(), .employee = clerk,
                                 .name = "", .amount = 20, .received = 20});
    add({.type = 38, .docNo = 6, .amount = 1, .received = 1, .posted = false});
    add({.type = 38, .docNo = 7, .amount = 1, .received = 1, .company = 2});
    add({.type = 28, .docNo = 8, .party = 21001001LL, .amount = 1, .received = 1});

    const db::Recordset rs = open(VoucherListViewSql(query(true)));
    const QList<long long> all = column(rs, "TranNo");
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0], cash4);
    EXPECT_EQ((QSet<long long>{all[1], all[2]}), (QSet<long long>{bank5, petty}));
    EXPECT_EQ(at(rs, 0, "TranRefShort").toString().endsWith(QStringLiteral(" 4")), true);
    const std::vector<double> totals = SumOfFields(rs, VoucherListTotalFields());
    EXPECT_EQ(totals, (std::vector<double>{165, 5, 0, 0, 0, 0}));

    const struct {
        const char* name;
        RegisterConditions conditions;
        QList<long long> docs;
    } cases[] = {
        {"party", {.partyCode = QStringLiteral("12001002")}, {cash4, bank5}},
        {"party type", {.partyType = 12001}, {cash4, bank5}},
        {"employee", {.employee = clerk}, {petty}},
        {"period", {.from = day(1), .to = day(2)}, {bank5, petty}},
    };
    for (const auto& k : cases) {
        QList<long long> docs = column(open(VoucherListViewSql(query(true, k.conditions))), "TranNo");
        std::sort(docs.begin(), docs.end());
        QList<long long> expected = k.docs;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(docs, expected) << k.name;
    }
    EXPECT_EQ(column(open(VoucherListViewSql(query(false))), "DocNo"), QList<long long>{8});
}


// Each side's list walks the index of its vouchers in number order, a bank and a cash voucher
// of one number together and an unnumbered voucher first, so that its first rows come without a
// sort of every voucher.
TEST_F(RegisterQueriesTest, AVoucherListReadsItsVouchersInNumberOrderWithoutASort)
{
    for (const long long number : {7, 2, 5, 1, 3, 6})  // entered out of number order
        add({.type = 38, .docNo = number, .day = int(number), .amount = 10, .received = double(number)});
    for (const long long number : {3, 4, 8, 9})
        add({.type = 39, .docNo = number, .day = 1, .amount = 1, .received = 1});
    for (const long long number : {4, 1})
        add({.type = 29, .docNo = number, .party = 21001001LL, .amount = 1, .received = 1});
    add({.type = 28, .docNo = 2, .party = 21001001LL, .amount = 1, .received = 1});
    const long long unnumbered = testrows::Insert(database(), "Transactions", {"TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                                                  {39, 1, 1, true, false});
    const db::Recordset receipts = open(VoucherListViewSql(query(true)));
    EXPECT_EQ(column(receipts, "TranNo").front(), unnumbered);
    EXPECT_EQ(column(receipts, "DocNo"), (QList<long long>{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(column(open(VoucherListViewSql(query(false))), "DocNo"), (QList<long long>{1, 2, 4}));
    for (const auto& [sale, index] : {std::pair{true, "Transactions_Receipts"}, std::pair{false, "Transactions_Payments"}}) {
        const std::string plan = reportstest::PlanOf(database(), VoucherListViewSql(query(sale)));
        EXPECT_NE(plan.find(std::string("USING INDEX ") + index + " (CompanyID=? AND FYID=?)"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

// ---- The summary by party read through its index ------------------------------------------------

// The summary's one select reads the summaries' index alone, in the list's order: no document
// is looked up and nothing is sorted, so that its groups come as they are summed, on a busy
// year's statistics too; its rows stand in that order, the parties of one name (its spellings
// alike) by their code, a party typed with two addresses twice.
TEST_F(RegisterQueriesTest, ASummaryByPartyReadsItsIndexAloneInItsOrder)
{
    for (const long long code : {12001003LL, 12001004LL})
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {code, "Buyer", 120, 12001});
    // Entered out of the list's order.
    add({.type = 31, .docNo = 1, .party = 12002001LL, .name = "Zed", .amount = 7});
    add({.type = 31, .docNo = 2, .party = 12001003LL, .name = "buyer one", .amount = 5});
    add({.type = 35, .docNo = 3, .amount = 1});
    add({.type = 31, .docNo = 4, .party = 12001004LL, .name = "Able", .amount = 3});
    add({.type = 32, .docNo = 5, .amount = 10});
    add({.type = 31, .docNo = 6, .address = "Second Road", .amount = 2});
    add({.type = 31, .docNo = 7, .party = 12001003LL, .name = "Buyer One", .amount = 4});
    add({.type = 31, .docNo = 8, .party = 12001999LL, .name = "Nobody", .amount = 9});  // no such customer
    add({.type = 31, .docNo = 9, .party = 12001004LL, .name = "Able", .amount = 6, .cancelled = true});
    add({.type = 38, .docNo = 1, .party = db::Value(), .name = "Able", .amount = 8, .received = 8});
    add({.type = 21, .docNo = 1, .party = 21001002LL, .name = "Vendor B", .amount = 20});
    add({.type = 21, .docNo = 2, .party = 21001001LL, .name = "Vendor B", .amount = 30});
    add({.type = 25, .docNo = 3, .party = 21001003LL, .name = "Vendor A", .amount = 5});
    add({.type = 22, .docNo = 4, .party = 21001001LL, .name = "Vendor B", .amount = 40});

    const auto order = [&](const TradeQuery& q) {
        const db::Recordset rows = open(PartySummaryViewSql(q));
        QStringList parties;
        for (int r = 0; r < rows.RecordCount(); ++r)
            parties << at(rows, r, "PartyCode2").toString() + QLatin1Char(' ') + at(rows, r, "Text2").toString() +
                           QLatin1Char(' ') + at(rows, r, "TotInvoices").toString();
        return parties;
    };
    EXPECT_EQ(order(query(true)), (QStringList{"12001004 Main Road 1", "12001002 Main Road 2", "12001002 Second Road 1",
                                               "12001003 Main Road 2", "12002001 Main Road 1"}));
    EXPECT_EQ(order(query(false)), (QStringList{"21001003 Main Road 1", "21001001 Main Road 2", "21001002 Main Road 1"}));

    for (const char* stats : {"", "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
                                  "('Transactions', 'Transactions_Date', '742302 1001 1001 501'), "
                                  "('Transactions', 'Transactions_Type', '779688 501 501 167 1'), "
                                  "('Transactions', 'Transactions_SaleSums', "
                                  "'283300 1001 1001 1001 1001 1001 1001 1001 1001 1001 1001 1 1 1 1 1 1 1'), "
                                  "('Transactions', 'Transactions_PurchaseSums', "
                                  "'80000 1001 1001 1001 1001 1001 1001 1001 1001 1001 1001 1 1 1 1 1 1 1'), "
                                  "('Transactions', 'Transactions_PartyCode2', '1140448 667'), "
                                  "('AccLevel3', NULL, '624'); ANALYZE sqlite_master;"}) {
        ASSERT_TRUE(database()->TryExecuteScript(QString::fromLatin1(stats)));
        for (const bool sale : {true, false}) {
            SCOPED_TRACE(sale);
            const std::string plan = reportstest::PlanOf(database(), PartySummaryViewSql(query(sale)));
            EXPECT_EQ(plan.find(sideSums(sale)), 0u) << plan;
            EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        }
    }
}

// On a file measured when new (its documents counted as ten, the partial index unmeasured) the
// one select walks the year's documents by date, each looked up, and sorts the groups after;
// once the year has grown past those statistics the login measures the file again, and each side
// reads the summaries' index alone, in its order, the groups coming as they are summed.
TEST_F(RegisterQueriesTest, ASummaryByPartyReadsItsIndexOnceAGrownFileIsMeasuredAgain)
{
    const char* const names[] = {"Zed", "Able", "Mid"};
    for (int n = 0; n < 60; ++n)
        add({.type = n % 2 ? 31 : 21, .docNo = n + 1, .day = n % 9, .party = n % 2 ? 12001002LL : 21001001LL,
             .name = names[n % 3], .amount = 5.0 + n});
    ASSERT_TRUE(database()->TryExecuteScript(
        "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
        "('Transactions', 'Transactions_Date', '10 2 2 1'), ('Transactions', 'Transactions_Type', '10 5 5 1 1'), "
        "('Transactions', 'Transactions_PartyCode2', '10 10'), ('AccLevel3', 'AccLevel3_Name', '24 1'); "
        "ANALYZE sqlite_master;"));
    const auto plan = [&](bool sale) { return reportstest::PlanOf(database(), PartySummaryViewSql(query(sale))); };
    EXPECT_NE(plan(true).find("TEMP B-TREE"), std::string::npos) << plan(true);
    bool measured = false;
    ASSERT_TRUE(db::MeasureGrownTables(*database(), &measured));
    EXPECT_TRUE(measured);
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale);
        EXPECT_EQ(plan(sale).find(sideSums(sale)), 0u) << plan(sale);
        EXPECT_EQ(plan(sale).find("TEMP B-TREE"), std::string::npos) << plan(sale);
    }
}

// ---- A list in date order read in two selects -------------------------------------------------

// The first days (up to the day on which the year's third document ends) and the rest are the
// rows of the one select in its order, for both lists in date order, both sides, with and
// without a period; the first days walk the documents by date.
TEST_F(RegisterQueriesTest, ASplitListsTwoSelectsAreItsOneSelectInOrder)
{
    // Documents of every kind on five days, entered out of date order; two sales of one day
    // stand by their number, not by their entry.
    add({.type = 31, .docNo = 5, .day = 2}, {{.out = 1, .value = 50}, {.out = 2, .value = 60}});
    add({.type = 38, .docNo = 1, .day = 1, .amount = 9, .received = 9});
    add({.type = 31, .docNo = 4, .day = 2}, {{.out = 1, .value = 40}});
    add({.type = 21, .docNo = 1, .day = 1, .party = 21001001LL, .d1 = "B7"}, {{.in = 1, .value = 7}});
    add({.type = 35, .docNo = 2, .day = 3}, {{.in = 1, .value = 20}});
    add({.type = 32, .docNo = 6, .day = 5}, {{.out = 3, .value = 30}});
    add({.type = 22, .docNo = 2, .day = 4, .party = 21001001LL, .d1 = "A1"}, {{.in = 2, .value = 8}});
    add({.type = 25, .docNo = 3, .day = 2, .party = 21001001LL, .d1 = "C2"}, {{.out = 1, .value = 3}});
    add({.type = 31, .docNo = 7, .day = 1}, {{.out = 1, .value = 70}});
    db::Connection connection(database());
    const RegisterConditions period{.from = day(2), .to = day(4)};
    struct Case {
        const char* name;
        db::Sql (*view)(const TradeQuery&);
        bool sale;
        RegisterConditions conditions;
    };
    const Case cases[] = {
        {"sale report", DocumentListViewSql, true, {}},
        {"sale report, period", DocumentListViewSql, true, period},
        {"purchase report", DocumentListViewSql, false, {}},
        {"sale register", RegisterViewSql, true, {}},
        {"purchase register, period", RegisterViewSql, false, period},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TradeQuery q = query(c.sale, c.conditions);
        std::optional<TradeSplit> split;
        ASSERT_TRUE(SplitTradeQuery(q, 3, connection, &split));
        ASSERT_TRUE(split);
        db::Recordset two = open(c.view(split->firstDays));
        db::Recordset rest = open(c.view(split->rest));
        EXPECT_GT(two.RecordCount(), 0);
        EXPECT_GT(rest.RecordCount(), 0);
        ASSERT_TRUE(two.TryAppendRows(rest));
        const db::Recordset one = open(c.view(q));
        EXPECT_GE(one.RecordCount(), 2);
        EXPECT_EQ(reportstest::DifferenceOf(two, one), "");
        const std::string first = reportstest::PlanOf(database(), c.view(split->firstDays));
        EXPECT_EQ(first.find("SEARCH Transactions USING INDEX Transactions_Date"), 0u) << first;
    }

    // One select: the year holds no more documents than the first days may, or, without a
    // period, a document has no date; with a period it is left out anyway.
    std::optional<TradeSplit> split;
    ASSERT_TRUE(SplitTradeQuery(query(true), 1000, connection, &split));
    EXPECT_FALSE(split);
    testrows::Insert(database(), "Transactions", {"DocNo", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                     {99, 38, 1, 1, true, false});
    ASSERT_TRUE(SplitTradeQuery(query(true), 3, connection, &split));
    EXPECT_FALSE(split);
    ASSERT_TRUE(SplitTradeQuery(query(true, period), 3, connection, &split));
    EXPECT_TRUE(split);
}

} // namespace
