// The imports of another year into the opening document: the year check, the account 32001001,
// the lines carried for the balances and the profit, the open invoices and bills, the stock per
// item and location, importing twice, and a failure half-way.
#include "YearsRows.h"

#include "admin/FinancialYearRules.h"
#include "admin/YearImportRules.h"

#include "support/Rows.h"

#include "platform/db/Statistics.h"

#include <functional>

namespace {

using admin::ImportAccountBalances;
using admin::ImportOpeningStock;

// The source year is the login's year 1 (which carries, per company, its closing-stock document
// with 13001001 and 50001006 at 0); the import goes into year 2.
constexpr int kSourceYear = 1;
constexpr int kTargetYear = 2;

// A list of rows as one readable text, for the comparisons.
std::string yiText(const QStringList& rows) { return rows.join(QStringLiteral(" / ")).toStdString(); }

class YearImportTest : public yearstest::YearsOf<testsupport::RulesTest> {
public:
    void SetUp() override
    {
        testsupport::RulesTest::SetUp();
        const QDate start = session().FYEnd.addDays(1);
        ASSERT_TRUE(admin::SaveYear({.FYID = kTargetYear, .start = start, .end = start.addYears(1).addDays(-1),
                                     .isNew = true},
                                    1, QDateTime(), db()));
    }
    const std::shared_ptr<db::Database>& db() { return session().database(); }
    void execute(const char* sql) { session().execute(db::Sql(sql)); }
    QDate day(int n) { return session().FYStart.addDays(n); }

    // A source-year document; its TranNo.
    int doc(int type, int company = 1, bool posted = true, bool cancelled = false, bool invLedger = false)
    {
        return static_cast<int>(testrows::Insert(db(), "Transactions",
                                                 {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted",
                                                  "Cancel", "InvLedger"},
                                                 {1, day(10), type, company, kSourceYear, posted, cancelled, invLedger}));
    }
    void line(int tranNo, long long acc, db::Value debit, db::Value credit)
    {
        testrows::InsertLedgerLine(db(), tranNo, static_cast<int>(acc), debit, credit);
    }
    int target(int company = 1)
    {
        return static_cast<int>(
            testrows::Scalar(db(), db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ? AND "
                                           "CompanyID = ?",
                                           {kTargetYear, company}))
                .toLongLong());
    }
    documents::DocumentSession into(int company = 1)
    {
        documents::DocumentSession s;
        s.CompanyID = company;
        s.FYID = kTargetYear;
        s.KrovUser = 1;
        return s;
    }
    // The target's ledger lines: code, name, debit, credit (Null "-").
    QStringList ledger(int company = 1)
    {
        return rows(db::Sql("SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY "
                            "Serial",
                            {target(company)}));
    }
    QStringList stockLines()
    {
        return rows(db::Sql("SELECT Serial, ItemCode, LocationID, StockIn, Rate, GrossAmt, ItemValue, TotalInclTax "
                            "FROM StockFlow WHERE TranNo = ? ORDER BY FlowId",
                            {target()}));
    }
    long long count(const char* table)
    {
        return testrows::Scalar(db(), db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table))))
            .toLongLong();
    }
};

const QString kPL = QStringLiteral("32001001|Accumulated Profit & Loss|-|");
const QString kOpeningStock0 = QStringLiteral("50001001|Opening Inventory|0|-");

struct AccountCase {
    const char* name;
    std::function<void(YearImportTest&)> setup;
    int sourceYear;
    int company;
    QStringList lines;
};

class AccountImportTest : public YearImportTest, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountImportTest, CarriesTheBalanceSheetAndTheProfit)
{
    const AccountCase& c = GetParam();
    if (c.setup)
        c.setup(*this);
    const documents::SaveResult r = ImportAccountBalances(c.sourceYear, target(c.company), into(c.company), db());
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    EXPECT_EQ(yiText(ledger(c.company)), yiText(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountImportTest,
    ::testing::Values(
        AccountCase{"ZeroNetIsADebitOfNought",
                    [](YearImportTest& t) {
                        const int d = t.doc(41);
                        t.line(d, 10001001, 100.0, db::Value());
                        t.line(d, 10001001, db::Value(), 100.0);
                    },
                    kSourceYear, 1, {"10001001|Cash in Hand|0|-", kOpeningStock0, kPL + "0"}},
        AccountCase{"CreditBalanceIsACreditInCodeOrder",
                    [](YearImportTest& t) { t.line(t.doc(41), 21001001, db::Value(), 250.0); }, kSourceYear, 1,
                    {kOpeningStock0, "21001001|Cash Supplier|-|250", kPL + "0"}},
        AccountCase{"ProfitIsACredit",
                    [](YearImportTest& t) {
                        const int d = t.doc(31);
                        t.line(d, 40001001, db::Value(), 5000.0);
                        t.line(d, 50001002, 3500.0, db::Value());
                    },
                    kSourceYear, 1, {kOpeningStock0, kPL + "1500"}},
        AccountCase{"LossIsANegativeCredit",
                    [](YearImportTest& t) {
                        const int d = t.doc(31);
                        t.line(d, 40001001, db::Value(), 100.0);
                        t.line(d, 60001001, 500.0, db::Value());
                    },
                    kSourceYear, 1, {kOpeningStock0, kPL + "-400"}},
        AccountCase{"NoIncomeOrExpenseGivesAnEmptyProfit", {}, 3, 1, {kPL + "-"}},
        AccountCase{"UnpostedCancelledAndOtherCompaniesAddNothing",
                    [](YearImportTest& t) {
                        for (const int d : {t.doc(41, 1, false), t.doc(41, 1, true, true), t.doc(41, 3)}) {
                            t.line(d, 10001001, 100.0, db::Value());
                            t.line(d, 40001001, db::Value(), 100.0);
                        }
                    },
                    kSourceYear, 1, {kOpeningStock0, kPL + "0"}},
        AccountCase{"TheProfitAccountsOwnBalanceIsALineOfItsOwn",
                    [](YearImportTest& t) { t.line(t.doc(41), 32001001, db::Value(), 300.0); }, kSourceYear, 1,
                    {kOpeningStock0, "32001001|Accumulated Profit & Loss|-|300", kPL + "0"}},
        // Each company's own closing-stock document gives its closing stock.
        AccountCase{"EachCompanysClosingStockReachesItsOwnImport",
                    [](YearImportTest& t) {
                        t.execute("UPDATE SubTransactions SET Debit = 700 WHERE AccCode = 13001001 AND TranNo IN "
                                  "(SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1 AND CompanyID = 2)");
                        t.execute("UPDATE SubTransactions SET Credit = 700 WHERE AccCode = 50001006 AND TranNo IN "
                                  "(SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1 AND CompanyID = 2)");
                    },
                    kSourceYear, 2, {"50001001|Opening Inventory|700|-", kPL + "700"}}),
    [](const ::testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

TEST_F(YearImportTest, TheYearCheck)
{
    const struct {
        bool chosen;
        db::Value source;
        const char* refusal;
    } cases[] = {{false, db::Value(), "Select correct financial year."},
                 {false, 2, "Select correct financial year."},
                 {true, 1, "Opening balances cannot be imported to the same financial year."},
                 {true, 2, nullptr},
                 {true, 0, nullptr}};
    for (const auto& c : cases) {
        const std::optional<documents::Refusal> r = admin::CheckImportYear(c.chosen, c.source, 1);
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.source.toString().toStdString();
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, QLatin1String(c.refusal));
        EXPECT_EQ(r->title, "Financial Year");
    }
}

TEST_F(YearImportTest, TheProfitAccountIsAddedWhenMissing)
{
    session().execute(db::Sql("DELETE FROM AccLevel3 WHERE AccCode = 32001001"));
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(admin::EnsureProfitAndLossAccount(db()));
    EXPECT_EQ(rows(db::Sql("SELECT AccName, Level1ID, Level2ID, NTN, CreditLimit, Remarks, [Default], EmpID FROM "
                           "AccLevel3 WHERE AccCode = 32001001")),
              QStringList{"Accumulated Profit & Loss|320|32001||0||1|-"});
}

TEST_F(YearImportTest, OpenInvoicesAndBillsAreCarriedAtTheirBalance)
{
    const auto aging = [&](const char* table, int tranNo, int docNo, int date, long long party, int type, double amount,
                           double paid, const char* vendorInvNo = nullptr) {
        QStringList f{"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                      "CompanyID"};
        db::Params v{tranNo, docNo, day(date), party, type, amount, paid, kSourceYear, 1};
        if (vendorInvNo) {
            f << "VendorInvNo";
            v.push_back(QString::fromLatin1(vendorInvNo));
        }
        testrows::Insert(db(), table, f, v);
    };
    const int invoices = doc(31);
    const int receipt = doc(38);
    aging("AgingDr", invoices, 7, 20, 12001001, 31, 1000, 0);  // paid 600: 400 open
    aging("AgingDr", receipt, 7, 20, 12001001, 38, 0, 600);
    aging("AgingDr", invoices, 8, 21, 12001001, 31, 1000, 0);  // paid in full
    aging("AgingDr", receipt, 8, 21, 12001001, 38, 0, 1000);
    aging("AgingDr", invoices, 9, 22, 12001001, 31, 500, 0);   // overpaid
    aging("AgingDr", receipt, 9, 22, 12001001, 38, 0, 700);
    aging("AgingDr", doc(41), 10, 23, 12001001, 41, 300, 0);   // a journal's: not carried
    aging("AgingDr", doc(31, 1, false), 11, 24, 12001001, 31, 300, 0);  // not posted
    const int bills = doc(21);
    aging("AgingCr", bills, 3, 25, 21001001, 21, 900, 0, "V-77");
    aging("AgingCr", doc(48), 3, 25, 21001001, 48, 0, 100, "V-77");

    const documents::SaveResult r = ImportAccountBalances(kSourceYear, target(), into(), db());
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    const QString date = day(20).toString(Qt::ISODate);
    EXPECT_EQ(rows(db::Sql("SELECT DocNo, DocNo2, TranDate, TranDate2, PartyCode, TranType, TrAmount, TrAmountExTax, "
                           "[Return], TotPayment, FYID, CompanyID FROM AgingDr WHERE TranNo = ?",
                           {target()})),
              QStringList{QStringLiteral("7|7|%1|%1|12001001|11|400|400|0|0|2|1").arg(date)});
    EXPECT_EQ(rows(db::Sql("SELECT DocNo, VendorInvNo, TranDate, PartyCode, TranType, TrAmount, TrAmountExTax, FYID "
                           "FROM AgingCr WHERE TranNo = ?",
                           {target()})),
              QStringList{QStringLiteral("3|V-77|%1|21001001|11|800|800|2").arg(day(25).toString(Qt::ISODate))});
}

TEST_F(YearImportTest, EachOpenDocumentIsCarriedAsItsOwnItem)
{
    // A tax and a non-tax invoice of one number and date for one customer, the second part paid;
    // two bills of one vendor on one day, both without the vendor's number.
    const auto aging = [&](const char* table, int tranNo, int docNo, int type, double amount, double paid,
                           const db::Value& docType = db::Value()) {
        QStringList f{"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                      "CompanyID", "DocType"};
        db::Params v{tranNo, docNo, day(20), QLatin1String(table) == "AgingDr" ? 12001001 : 21001001, type, amount,
                     paid, kSourceYear, 1, docType};
        if (QLatin1String(table) == "AgingCr") {
            f << "VendorInvNo";
            v.push_back(QString());
        }
        testrows::Insert(db(), table, f, v);
    };
    aging("AgingDr", doc(31), 5, 31, 1000, 0);
    aging("AgingDr", doc(32), 5, 32, 500, 0);
    aging("AgingDr", doc(38), 5, 38, 0, 200, 32);
    aging("AgingCr", doc(21), 7, 21, 2000, 0);
    aging("AgingCr", doc(21), 8, 21, 3265, 0);

    const documents::SaveResult r = ImportAccountBalances(kSourceYear, target(), into(), db());
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    EXPECT_EQ(rows(db::Sql("SELECT DocType, DocNo, TranType, TrAmount FROM AgingDr WHERE TranNo = ? ORDER BY DocType",
                           {target()})),
              (QStringList{"31|5|11|1000", "32|5|11|300"}));
    EXPECT_EQ(rows(db::Sql("SELECT DocType, DocNo, VendorInvNo, TrAmount FROM AgingCr WHERE TranNo = ? ORDER BY DocNo",
                           {target()})),
              (QStringList{"21|7||2000", "21|8||3265"}));
}

TEST_F(YearImportTest, StockPerItemAndLocationAtTheStoredCost)
{
    const auto item = [&](const char* code, db::Value cost, const char* category = "C1") {
        testrows::Insert(db(), "StockLevel3", {"ItemCode", "ItemName", "Unit", "CatID", "ValuationCost2"},
                         {code, code, "Pcs", category, cost});
    };
    item("A-NIL", 2.0);
    item("B-NEG", 3.0);
    item("C-TWO", 1.5);
    item("D-NOCOST", db::Value());
    item("E-SERV", 1.0, "Service");
    item("F-NONE", 1.0);
    const auto flow = [&](int tranNo, const char* code, double in, double out, int location) {
        testrows::Insert(db(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID"},
                         {tranNo, code, in, out, location});
    };
    const int in = doc(21);
    const int out = doc(31);
    flow(in, "A-NIL", 10, 0, 1);
    flow(out, "A-NIL", 0, 10, 1);
    flow(in, "B-NEG", 5, 0, 1);
    flow(out, "B-NEG", 0, 8, 1);
    flow(in, "C-TWO", 4, 0, 1);
    flow(in, "C-TWO", 6, 0, 2);
    flow(in, "D-NOCOST", 2, 0, 1);
    flow(in, "E-SERV", 2, 0, 1);
    for (const int d : {doc(21, 1, true, false, true), doc(21, 1, false), doc(21, 1, true, true), doc(21, 4)})
        flow(d, "F-NONE", 9, 0, 1);

    const documents::SaveResult r = ImportOpeningStock(kSourceYear, target(), into(), db());
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    EXPECT_EQ(yiText(stockLines()), yiText({"0|A-NIL|1|0|2|0|0|0", "0|B-NEG|1|-3|3|-9|-9|-9", "0|C-TWO|1|4|1.5|6|6|6",
                                            "0|C-TWO|2|6|1.5|9|9|9", "0|D-NOCOST|1|2|-|-|-|-"}));
    EXPECT_EQ(rows(db::Sql("SELECT Packs, PackPcs, Unit, DiscRate, DiscAmt, Tax1Rate, Tax2Amt, JobID FROM StockFlow "
                           "WHERE TranNo = ? AND ItemCode = 'A-NIL'",
                           {target()})),
              QStringList{"1|1|Pcs|0|0|0|0|0"});
}

TEST_F(YearImportTest, ImportingTwiceAddsEverythingAgainAndKeepsWhatWasThere)
{
    line(doc(41), 21001001, db::Value(), 250.0);
    line(target(), 10001001, 10.0, db::Value());  // entered by hand before
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(ImportAccountBalances(kSourceYear, target(), into(), db()).saved());
    const QStringList once{kOpeningStock0, "21001001|Cash Supplier|-|250", kPL + "0"};
    EXPECT_EQ(yiText(ledger()), yiText(QStringList{"10001001|-|10|-"} + once + once));
}

// A file its first login measured before it held a year: the open invoices its year brought are
// in no statistics until the import, which measures the file again, carries them.
TEST_F(YearImportTest, AnImportMeasuresAgainTheTablesThatGrewPastTheirStatistics)
{
    ASSERT_TRUE(db::MeasureGrownTables(*db()));
    const auto measured = [&](const char* table) {
        return testrows::Scalar(db(), db::Sql("SELECT Count(*) FROM sqlite_stat1 WHERE tbl = ?", {table})).toLongLong() > 0;
    };
    ASSERT_FALSE(measured("AgingDr"));
    testrows::Insert(db(), "AgingDr", {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment",
                                       "FYID", "CompanyID"},
                     {doc(31), 7, day(20), 12001001, 31, 400.0, 0.0, kSourceYear, 1});
    ASSERT_TRUE(ImportAccountBalances(kSourceYear, target(), into(), db()).saved());
    EXPECT_TRUE(measured("AgingDr"));
}

TEST_F(YearImportTest, AFailureHalfWayWritesNothing)
{
    line(doc(41), 21001001, db::Value(), 250.0);
    testrows::Insert(db(), "AgingCr", {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TranType",
                                       "TrAmount", "TotPayment", "FYID", "CompanyID"},
                     {doc(21), 3, "V-1", day(5), 21001001, 21, 900.0, 0.0, kSourceYear, 1});
    testrows::Insert(db(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "ValuationCost2"}, {"A", "A", "C1", 1.0});
    testrows::Insert(db(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "ValuationCost2"}, {"B", "B", "C1", 1.0});
    for (const char* code : {"A", "B"})
        testrows::Insert(db(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"}, {doc(21), code, 1.0, 1});
    // The last table written of each import refuses its row.
    ASSERT_TRUE(db()->TryExecuteScript(
        "CREATE TRIGGER ForcedFailure BEFORE INSERT ON AgingCr BEGIN SELECT RAISE(ABORT, 'forced'); END;"
        "CREATE TRIGGER ForcedStockFailure BEFORE INSERT ON StockFlow WHEN NEW.ItemCode = 'B' BEGIN "
        "SELECT RAISE(ABORT, 'forced'); END;"));
    const long long lines = count("SubTransactions");
    const long long receivables = count("AgingDr");
    const long long stock = count("StockFlow");

    const documents::SaveResult accounts = ImportAccountBalances(kSourceYear, target(), into(), db());
    EXPECT_EQ(accounts.outcome, documents::SaveOutcome::Failed);
    const documents::SaveResult items = ImportOpeningStock(kSourceYear, target(), into(), db());
    EXPECT_EQ(items.outcome, documents::SaveOutcome::Failed);
    EXPECT_EQ(count("SubTransactions"), lines);
    EXPECT_EQ(count("AgingDr"), receivables);
    EXPECT_EQ(count("StockFlow"), stock);
    EXPECT_TRUE(admin::ImportFailureText(accounts.status).contains("forced"));

    // An opening document that is gone is refused, and nothing is written either.
    const documents::SaveResult gone = ImportOpeningStock(kSourceYear, 999999, into(), db());
    EXPECT_EQ(gone.outcome, documents::SaveOutcome::Refused);
    ASSERT_TRUE(gone.refusal);
    EXPECT_EQ(gone.refusal->title, documents::kRecordNotFoundTitle);
    EXPECT_EQ(count("StockFlow"), stock);
}

} // namespace
