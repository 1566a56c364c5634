// The rules of the accounting lists on a fresh database: the period texts of the layouts, the
// stored running balances and the batch ledgers' command, the aging, the balance lists and the
// day book.
#include "ReportRows.h"

#include "reports/rules/Aging.h"
#include "reports/rules/BalanceLists.h"
#include "reports/rules/DayBook.h"
#include "reports/rules/LayoutHeaders.h"
#include "reports/rules/MultiLedgers.h"
#include "reports/rules/StoredBalances.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using reportstest::DocFlags;

constexpr long long kCash = 10001001;
constexpr long long kCustomer = 12001001;
constexpr long long kSupplier = 21001001;
constexpr long long kSales = 40001001;
constexpr long long kPurchases = 50001002;

class AccountLists : public reportstest::ReportRulesTest {
protected:
    long long account(long long code, const char* name)
    {
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {code, name, code / 100000, code / 1000});
        return code;
    }
    // The balance and status each line of an account holds, in line order.
    QStringList stored(long long acc)
    {
        return rows(open(db::Sql("SELECT Balance, Status FROM SubTransactions WHERE AccCode = ? ORDER BY Serial", {acc})),
                    {"Balance", "Status"});
    }
    db::Status persist(int* written = nullptr)
    {
        return reports::PersistRunningBalance(session().Krovconn, reports::RunningBalanceFor("PrintLedgers"), 1, 1,
                                              written);
    }
};

// ---- Period texts -----------------------------------------------------------------------------

TEST(LayoutHeaderRules, PeriodTextsOfEachForm)
{
    using reports::PeriodForm;
    const QDate today(2024, 6, 15);
    const struct {
        PeriodForm form;
        bool ticked;
        QDate first, last;
        const char* text;
    } cases[] = {
        {PeriodForm::Ledger, false, QDate(2024, 1, 1), QDate(2024, 1, 31), "Ledger For The Period Ended On  June 15, 2024"},
        {PeriodForm::Ledger, true, QDate(2024, 3, 1), QDate(2024, 3, 31),
         "Ledger For The Period From  March 01, 2024  To  March 31, 2024"},
        {PeriodForm::Register, true, QDate(2024, 1, 1), QDate(2024, 1, 31),
         "For The Period From  January 01, 2024  To  January 31, 2024"},
        {PeriodForm::Register, false, QDate(2024, 1, 1), QDate(2024, 1, 31), "For The Period Ended On  June 15, 2024"},
        {PeriodForm::DayBook, false, QDate(2024, 3, 1), QDate(2024, 3, 31),
         "For The Period From  March 01, 2024  To  March 31, 2024"},
        {PeriodForm::Balance, false, QDate(2023, 4, 1), QDate(2024, 3, 31), "From  April 01, 2023  To  March 31, 2024"},
        {PeriodForm::None, true, QDate(2023, 4, 1), QDate(2024, 3, 31), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::PeriodText(c.form, c.ticked, c.first, c.last, today), QString::fromUtf8(c.text));
}

// ---- Stored running balances ------------------------------------------------------------------

TEST(RunningBalanceWalk, RestartsAtEachKeyAndKeepsFourDecimals)
{
    const std::vector<double> b = reports::WalkRunningBalances({{1, 100.1, 0}, {1, 0, 100.3}, {2, 0, 5}, {2, 0.2, 0}});
    EXPECT_EQ(b, (std::vector<double>{100.1, -0.2, -5, -4.8}));
}

TEST_F(AccountLists, ThePassStoresEachAccountsRunningBalanceAndItsSide)
{
    // Two accounts whose lines interleave by date; the cash account comes back to exactly 0.
    doc(day(1), {{kCash, 100.1, {}}, {kSales, {}, 100.1}});
    doc(day(2), {{kCustomer, 50.0, {}}, {kSales, {}, 50.0}});
    doc(day(3), {{kCash, {}, 30.0}, {kCustomer, {}, 70.0}, {kSales, 100.0, {}}});
    doc(day(4), {{kCash, {}, 70.1}, {kSales, 70.1, {}}});
    const long long zero = doc(day(5), {{kCash, 0.0, {}}});
    session().execute(db::Sql("UPDATE SubTransactions SET Balance = 999, Status = 'Credit' WHERE TranNo = ?", {zero}));
    doc(day(3), {{kCash, 5.0, {}}}, DocFlags{.posted = false});
    doc(day(3), {{kCash, 5.0, {}}}, DocFlags{.cancelled = true});
    int written = 0;
    ASSERT_TRUE(persist(&written));
    EXPECT_EQ(written, 9);
    // The 0.00 line keeps what it held; the unposted and cancelled lines are not walked.
    EXPECT_EQ(stored(kCash), (QStringList{"100.1 Debit", "70.1 Debit", "0 Debit", "999 Credit", " ", " "}));
    EXPECT_EQ(stored(kCustomer), (QStringList{"50 Debit", "20 Credit"}));
    // Again with nothing changed: nothing is written. A document dated among the lines rewrites
    // its accounts' lines from it on, and no other.
    ASSERT_TRUE(persist(&written));
    EXPECT_EQ(written, 0);
    doc(day(2), {{kCash, 10.0, {}}, {kSales, {}, 10.0}});
    ASSERT_TRUE(persist(&written));
    EXPECT_EQ(written, 6);
    EXPECT_EQ(stored(kCash), (QStringList{"100.1 Debit", "80.1 Debit", "10 Debit", "999 Credit", " ", " ", "110.1 Debit"}));
    EXPECT_EQ(stored(kCustomer), (QStringList{"50 Debit", "20 Credit"}));
}

TEST_F(AccountLists, APassIsWalkedAgainOnlyOnceALineItWalksMayHaveChanged)
{
    const long long first = doc(day(1), {{kCash, 100.0, {}}, {kSales, {}, 100.0}});
    const long long second = doc(day(3), {{kCash, 40.0, {}}, {kSales, {}, 40.0}});
    const long long third = doc(day(5), {{kCash, {}, 15.0}, {kCustomer, 15.0, {}}});
    ASSERT_TRUE(persist());
    // A stored balance the counts do not see: while it stays, no pass has walked.
    const auto mark = [&] {
        session().execute(
            db::Sql("UPDATE SubTransactions SET Balance = 999 WHERE TranNo = ? AND AccCode = ?", {first, kCash}));
    };
    const auto walked = [&] { return stored(kCash).value(0) != QLatin1String("999 Debit"); };
    mark();
    int written = -1;
    ASSERT_TRUE(persist(&written));
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(walked());
    const struct {
        const char* change;
        std::function<void()> make;
        bool walks;
    } cases[] = {
        {"a document of another year", [&] { doc(day(2), {{kCash, 5.0, {}}}, DocFlags{.fy = 2}); }, false},
        {"a document of another company", [&] { doc(day(2), {{kCash, 5.0, {}}}, DocFlags{.company = 2}); }, false},
        {"a document added", [&] { doc(day(2), {{kCash, 5.0, {}}, {kSales, {}, 5.0}}); }, true},
        {"an amount changed",
         [&] { session().execute(db::Sql("UPDATE SubTransactions SET Debit = 41 WHERE TranNo = ?", {second})); }, true},
        {"an account changed",
         [&] {
             session().execute(db::Sql("UPDATE SubTransactions SET AccCode = ? WHERE TranNo = ? AND AccCode = ?",
                                       {kSupplier, third, kCustomer}));
         },
         true},
        {"a document unposted",
         [&] { session().execute(db::Sql("UPDATE Transactions SET Posted = 0 WHERE TranNo = ?", {second})); }, true},
        {"a document posted again",
         [&] { session().execute(db::Sql("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?", {second})); }, true},
        {"a document cancelled",
         [&] { session().execute(db::Sql("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?", {third})); }, true},
        {"a document moved to another day",
         [&] {
             session().execute(db::Sql("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {day(0), second}));
         },
         true},
        {"a document's description changed",
         [&] { session().execute(db::Sql("UPDATE Transactions SET [Desc] = 'x' WHERE TranNo = ?", {second})); },
         false},
        {"a line deleted",
         [&] {
             session().execute(db::Sql("DELETE FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {second, kSales}));
         },
         true},
        {"a document deleted", [&] { session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {second})); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        mark();
        c.make();
        ASSERT_TRUE(persist());
        EXPECT_EQ(walked(), c.walks);
        // Walked or not, the next pass finds nothing new.
        mark();
        ASSERT_TRUE(persist(&written));
        EXPECT_EQ(written, 0);
        EXPECT_FALSE(walked());
    }
    // Walked, the first line holds its own balance again.
    session().execute(
        db::Sql("UPDATE SubTransactions SET Debit = 100.5 WHERE TranNo = ? AND AccCode = ?", {first, kCash}));
    ASSERT_TRUE(persist());
    EXPECT_EQ(stored(kCash).value(0), QStringLiteral("100.5 Debit"));
}

TEST_F(AccountLists, APassThatFailsWritesNothing)
{
    doc(day(1), {{kCash, 100.0, {}}, {kSales, {}, 100.0}});
    const long long second = doc(day(2), {{kCash, 40.0, {}}, {kSales, {}, 40.0}});
    ASSERT_TRUE(database()->TryExecuteScript(
        QStringLiteral("CREATE TRIGGER StopPass BEFORE UPDATE OF Balance ON SubTransactions WHEN old.TranNo = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'stopped'); END")
            .arg(second)));
    EXPECT_FALSE(persist());
    EXPECT_EQ(stored(kCash), (QStringList{" ", " "}));
    EXPECT_EQ(stored(kSales), (QStringList{" ", " "}));
}

// ---- The batch ledgers' command ---------------------------------------------------------------

class MultiLedgerRules : public AccountLists {
protected:
    db::Recordset command(const reports::TrialFilter& f, const QDate& openingBefore,
                          const std::optional<reports::TrialPeriod>& printed)
    {
        db::Recordset rs;
        const db::Status s = reports::OpenMultiLedgers(session().Krovconn, f, openingBefore, printed, 1, 1, &rs);
        EXPECT_TRUE(s) << s.message().toStdString();
        return rs;
    }
    static QStringList lines(const db::Recordset& parents, long long acc)
    {
        db::Recordset p = parents.Clone();
        EXPECT_TRUE(p.TryFind(QStringLiteral("AccCode = ?"), {acc}));
        return rows(p.Chapter(QStringLiteral("ChildCmd")), {"Debit", "Credit", "Balance", "Status"});
    }
    // What the print hands its layout: each account's opening and closing and its lines.
    static QStringList printed(const db::Recordset& parents)
    {
        QStringList out = rows(parents, {"AccCode", "OpBalance", "OpStatus", "ClBalance", "ClStatus"});
        for (int r = 0; r < parents.RecordCount(); ++r)
            out << lines(parents, parents.ValueAt(r, parents.FieldIndex(QStringLiteral("AccCode"))).toLongLong());
        return out;
    }
};

TEST_F(MultiLedgerRules, ARangeKeepsBothEndsAndAnAccountWithoutLinesClosesAtNothingDebit)
{
    doc(day(1), {{kSales, {}, 100.0}, {kCash, 100.0, {}}});
    ASSERT_TRUE(persist());
    const db::Recordset range = command(
        {.accounts = reports::TrialAccounts::Range, .codeFrom = kSales, .codeTo = kPurchases}, day(0), std::nullopt);
    EXPECT_EQ(rows(range, {"AccCode", "ClBalance", "ClStatus"}),
              (QStringList{"40001001 100 Credit", "40001002 0 Debit", "40001003 0 Debit", "50001001 0 Debit",
                           "50001002 0 Debit"}));
    const db::Recordset all = command({}, day(0), std::nullopt);
    EXPECT_EQ(all.RecordCount(), testrows::Scalar(database(), "SELECT count(*) FROM AccLevel3").toInt());
}

TEST_F(MultiLedgerRules, APeriodContinuesFromTheOpeningBalanceAndClosesAtItsLastWalkedLine)
{
    doc(day(2), {{kCustomer, 100.0, {}}, {kSales, {}, 100.0}});
    doc(day(10), {{kCustomer, {}, 250.0}, {kCash, 250.0, {}}});
    // A 0.00 line after it, holding a stale balance, is neither printed nor read for the closing.
    const long long zero = doc(day(12), {{kCustomer, 0.0, {}}});
    ASSERT_TRUE(persist());
    session().execute(db::Sql("UPDATE SubTransactions SET Balance = 999, Status = 'Debit' WHERE TranNo = ?", {zero}));
    const db::Recordset p = command({}, day(5), reports::TrialPeriod{day(5), day(20)});
    db::Recordset customer = p.Clone();
    ASSERT_TRUE(customer.TryFind(QStringLiteral("AccCode = ?"), {kCustomer}));
    EXPECT_EQ(rows(customer, {"OpBalance", "OpStatus", "ClBalance", "ClStatus"}).at(customer.CurrentIndex()),
              QStringLiteral("100 Debit 150 Credit"));
    EXPECT_EQ(lines(p, kCustomer), QStringList{" 250 150 Credit"});
}

TEST_F(MultiLedgerRules, AChoiceOfAccountsPrintsWhatTheWholePrintShowsForThemThroughTheAccountsIndex)
{
    doc(day(2), {{kCustomer, 100.0, {}}, {kSales, {}, 100.0}});
    doc(day(6), {{kCash, 70.0, {}}, {kCustomer, {}, 70.0}});
    doc(day(12), {{kPurchases, 30.0, {}}, {kCash, {}, 30.0}});
    ASSERT_TRUE(persist());
    const db::Value type = testrows::Scalar(database(), "SELECT Level1ID FROM AccLevel3 WHERE AccCode = 12001001");
    const db::Value sub = testrows::Scalar(database(), "SELECT Level2ID FROM AccLevel3 WHERE AccCode = 12001001");
    using reports::TrialAccounts;
    const reports::TrialFilter choices[] = {
        {.accounts = TrialAccounts::Range, .codeFrom = kSales, .codeTo = kPurchases},
        {.accounts = TrialAccounts::MainType, .typeId = type},
        {.accounts = TrialAccounts::SubType, .level2Id = sub},
    };
    for (const std::optional<reports::TrialPeriod>& printed :
         {std::optional<reports::TrialPeriod>(), std::optional<reports::TrialPeriod>({day(5), day(20)})}) {
        const db::Recordset all = command({}, day(5), printed);
        for (const reports::TrialFilter& f : choices) {
            // The print's lines, and the walk of the year's lines it makes when the stored
            // balances are stale.
            for (const db::Sql& sql : {reports::MultiLedgerLinesSql(f, printed, 1, 1),
                                       reports::LedgerRunningLinesSql(1, 1, reports::MultiLedgerChosenLines(f))}) {
                const std::string plan = reportstest::PlanOf(database(), sql);
                SCOPED_TRACE(plan);
                EXPECT_NE(plan.find("SEARCH SubTransactions USING INDEX SubTransactions_AccCode (AccCode=?"),
                          std::string::npos);
                EXPECT_EQ(plan.find("Transactions_Date"), std::string::npos);
            }
            // The opening sums too are read for the chosen accounts alone, by account.
            const QString shape =
                reports::MultiLedgersSql(f, day(5), printed, 1, 1, reports::BalanceSource::DayTotals).text();
            const qsizetype open = shape.indexOf(QLatin1Char('{')) + 1;
            const std::string parent = reportstest::PlanOf(
                database(), db::Sql(shape.mid(open, shape.indexOf(QStringLiteral("} as ParentCmd")) - open)));
            SCOPED_TRACE(parent);
            EXPECT_NE(parent.find("AccDayTotals USING PRIMARY KEY (CompanyID=? AND FYID=? AND AccCode=?"),
                      std::string::npos);
            const db::Recordset chosen = command(f, day(5), printed);
            ASSERT_GT(chosen.RecordCount(), 0);
            for (int r = 0; r < chosen.RecordCount(); ++r) {
                const long long acc = chosen.ValueAt(r, chosen.FieldIndex(QStringLiteral("AccCode"))).toLongLong();
                db::Recordset whole = all.Clone();
                ASSERT_TRUE(whole.TryFind(QStringLiteral("AccCode = ?"), {acc}));
                const QStringList figures{"OpBalance", "OpStatus", "ClBalance", "ClStatus"};
                EXPECT_EQ(rows(chosen, figures).at(r), rows(whole, figures).at(whole.CurrentIndex())) << acc;
                EXPECT_EQ(lines(chosen, acc), lines(all, acc)) << acc;
            }
        }
    }
}

TEST_F(MultiLedgerRules, StaleBalancesPrintWhatTheirStoredBalancesPrint)
{
    doc(day(2), {{kCustomer, 100.0, {}}, {kSales, {}, 100.0}});
    doc(day(6), {{kCash, 70.0, {}}, {kCustomer, {}, 70.0}});
    doc(day(12), {{kPurchases, 30.0, {}}, {kCash, {}, 30.0}});
    doc(day(14), {{kCustomer, 0.0, {}}});  // not walked, never printed
    doc(day(1), {{kCash, 5.5, {}}, {kSales, {}, 5.5}});
    const db::Value type = testrows::Scalar(database(), "SELECT Level1ID FROM AccLevel3 WHERE AccCode = 12001001");
    using reports::TrialAccounts;
    const reports::TrialFilter choices[] = {
        {},
        {.accounts = TrialAccounts::Range, .codeFrom = kSales, .codeTo = kPurchases},
        {.accounts = TrialAccounts::MainType, .typeId = type},
    };
    const reports::RunningBalanceInstance instance = reports::RunningBalanceFor("PrintLedgers");
    // The running balances are worked out from the print's own lines while those hold every walked
    // line after the opening; a document without a date (walked first, in no opening) has a period
    // walk the lines, and one whose type has no TranType row (walked, never printed) every print.
    enum class Added { Nothing, Undated, Untyped };
    for (const Added added : {Added::Nothing, Added::Undated, Added::Untyped}) {
        if (added == Added::Undated)
            doc(QDate(), {{kCash, 2.25, {}}, {kCustomer, {}, 2.25}});
        if (added == Added::Untyped)
            doc(day(8), {{kCash, 1.0, {}}, {kPurchases, {}, 1.0}}, DocFlags{.type = 999});
        for (const std::optional<reports::TrialPeriod>& printedRange :
             {std::optional<reports::TrialPeriod>(), std::optional<reports::TrialPeriod>({day(5), day(20)})}) {
            for (const reports::TrialFilter& f : choices) {
                SCOPED_TRACE(std::to_string(static_cast<int>(added)) + (printedRange ? " period " : " year ") +
                             std::to_string(static_cast<int>(f.accounts)));
                // Balances that are no walk's: the print's own stand in for every one it prints.
                session().execute(db::Sql("UPDATE SubTransactions SET Balance = 999, Status = 'Credit'"));
                session().execute(db::Sql("DELETE FROM BalanceRuns"));  // the next pass walks again
                bool walked = false;
                reports::PassPace pace;
                pace.step = [&](reports::PassStep, int) { return walked = true; };
                reports::StaleBalances stale(session().Krovconn, instance, 1, 1, reports::MultiLedgerChosenLines(f),
                                             pace);
                db::Recordset fromStale;
                ASSERT_TRUE(
                    reports::OpenMultiLedgers(session().Krovconn, f, day(5), printedRange, 1, 1, &fromStale, &stale));
                EXPECT_EQ(walked, added == Added::Untyped || (added == Added::Undated && printedRange));
                const QStringList stalePrint = printed(fromStale);
                ASSERT_TRUE(persist());
                EXPECT_EQ(stalePrint, printed(command(f, day(5), printedRange)));
            }
        }
    }
}

// ---- Aging -----------------------------------------------------------------------------------

class AgingRules : public AccountLists {
protected:
    QDate today() const { return day(120); }
    // An invoice of `amount` to a party, with its own receivable row; returns its number.
    int invoice(int daysPast, double amount, long long party = kCustomer, DocFlags f = {})
    {
        const int no = ++invoiceNo_;
        const QDate date = today().addDays(-daysPast);
        const long long t = doc(date, {}, f);
        testrows::Insert(database(), "AgingDr",
                         {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                          "CompanyID"},
                         {t, no, date, party, f.type, amount, 0.0, f.fy, f.company});
        return no;
    }
    // A receipt settling part of an invoice.
    void receipt(int invoiceNo, int daysPast, double paid, DocFlags f = {.type = 38})
    {
        const QDate date = today().addDays(-daysPast);
        const long long t = doc(today(), {}, f);
        testrows::Insert(database(), "AgingDr",
                         {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                          "CompanyID"},
                         {t, invoiceNo, date, kCustomer, f.type, 0.0, paid, 1, 1});
    }
    db::Recordset aging(reports::AgingSide side = reports::AgingSide::Receivables)
    {
        db::Recordset rs = open(reports::AgingSql(side, {}, 1, 1));
        reports::AgeRows(rs, today());
        return rs;
    }
    // The bucket (0 to 7) of each set that holds the row's balance.
    static std::pair<int, int> bucketsOf(const db::Recordset& rs, int row)
    {
        std::pair<int, int> in{-1, -1};
        for (int b = 0; b < reports::kAgingBuckets; ++b) {
            const db::Value v = rs.ValueAt(row, rs.FieldIndex(reports::AgingBucketFields()[b]));
            if (v.isText() && v.toString().isEmpty())
                continue;
            EXPECT_EQ(v.toDouble(), rs.ValueAt(row, rs.FieldIndex("BalAmt")).toDouble());
            (b < 4 ? in.first : in.second) = b;
        }
        return in;
    }

    int invoiceNo_ = 0;
};

TEST_F(AgingRules, EachAgeFallsInOneBucketOfEachSet)
{
    const std::vector<std::tuple<int, int, int>> ages = {{10, 0, 4},  {11, 1, 4}, {20, 1, 4}, {21, 2, 4},
                                                         {30, 2, 4},  {31, 3, 5}, {60, 3, 5}, {61, 3, 6},
                                                         {90, 3, 6},  {91, 3, 7}, {0, 0, 4},  {-3, 0, 4}};
    for (const auto& [days, ten, thirty] : ages)
        invoice(days, 100 + days);
    const db::Recordset rs = aging();
    ASSERT_EQ(rs.RecordCount(), static_cast<int>(ages.size()));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int days = rs.ValueAt(r, rs.FieldIndex("DaysPast")).toInt();
        SCOPED_TRACE(days);
        const auto found = std::find_if(ages.begin(), ages.end(), [&](const auto& a) { return std::get<0>(a) == days; });
        ASSERT_NE(found, ages.end());
        EXPECT_EQ(bucketsOf(rs, r), std::make_pair(std::get<1>(*found), std::get<2>(*found)));
    }
}

TEST_F(AgingRules, OnlyOpenItemsAreListedAndOnlyCountedSettlementsLowerThem)
{
    receipt(invoice(5, 100), 5, 100);                    // settled: 0
    receipt(invoice(5, 100), 5, 110);                    // overpaid: -10
    const int split = invoice(5, 1000);                  // 1000.00 paid by 333.33 and 666.67
    receipt(split, 5, 333.33);
    receipt(split, 5, 666.67);
    const int open = invoice(5, 500);
    receipt(open, 5, 200, DocFlags{.posted = false, .type = 38});
    receipt(open, 5, 50, DocFlags{.cancelled = true, .type = 38});
    invoice(5, 70, kCustomer, DocFlags{.posted = false});  // an unposted invoice is not listed
    const db::Recordset rs = aging();
    EXPECT_EQ(rows(rs, {"DocNo", "TrAmounts", "Payments", "BalAmt"}), QStringList{QStringLiteral("4 500 0 500")});
}

TEST_F(AgingRules, PayablesComeByDateThenTheVendorsInvoiceNumberAsText)
{
    for (const char* vendorInvoice : {"9", "10"}) {
        const long long t = doc(day(100), {}, DocFlags{.type = 21});
        testrows::Insert(database(), "AgingCr",
                         {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TranType", "TrAmount",
                          "TotPayment", "FYID", "CompanyID"},
                         {t, t, vendorInvoice, day(100), kSupplier, 21, 40.0, 0.0, 1, 1});
    }
    EXPECT_EQ(rows(aging(reports::AgingSide::Payables), {"VendorInvNo", "DaysPast"}), (QStringList{"10 20", "9 20"}));
}

TEST_F(AgingRules, EachDocumentIsItsOwnItemWhateverItsNumberAndDate)
{
    // A tax and a non-tax invoice of one number and date for one customer, the second part paid;
    // two bills of one vendor on one day without the vendor's number. The receipt names its
    // invoice's type as the voucher writes it; the return names none and takes its bill's.
    const QDate date = today().addDays(-5);
    const auto row = [&](const char* table, long long tranNo, int docNo, int type, double amount, double paid,
                         const db::Value& docType) {
        QStringList fields{"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment",
                           "FYID", "CompanyID", "DocType"};
        db::Params values{tranNo, docNo, date, QLatin1String(table) == "AgingDr" ? kCustomer : kSupplier, type,
                          amount, paid, 1, 1, docType};
        if (QLatin1String(table) == "AgingCr") {
            fields << "VendorInvNo";
            values.push_back(QString());
        }
        testrows::Insert(database(), table, fields, values);
    };
    row("AgingDr", doc(date, {}, DocFlags{.type = 31}), 5, 31, 1000, 0, db::Value());
    row("AgingDr", doc(date, {}, DocFlags{.type = 32}), 5, 32, 500, 0, db::Value());
    row("AgingDr", doc(today(), {}, DocFlags{.type = 38}), 5, 38, 0, 200, 32);
    row("AgingCr", doc(date, {}, DocFlags{.type = 21}), 7, 21, 2000, 0, db::Value());
    row("AgingCr", doc(date, {}, DocFlags{.type = 21}), 8, 21, 3265, 0, db::Value());
    row("AgingCr", doc(today(), {}, DocFlags{.type = 25}), 8, 25, 0, 265, db::Value());

    db::Recordset receivables = aging();
    QStringList shown = rows(receivables, {"DocNo", "TrAmounts", "Payments", "BalAmt"});
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"5 1000 0 1000", "5 500 200 300"}));
    EXPECT_EQ(reports::AgingTotalText(reports::SumAging(receivables).balance), QStringLiteral("1300.00"));
    shown = rows(aging(reports::AgingSide::Payables), {"DocNo", "BalAmt"});
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"7 2000", "8 3000"}));
}

TEST_F(AgingRules, AgedRowsStandAsReadWithNothingPending)
{
    invoice(5, 100);
    invoice(45, 10);
    db::Recordset rs = aging();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_FALSE(rs.HasPendingChanges());
    EXPECT_EQ(bucketsOf(rs, 0), std::make_pair(3, 5));
    EXPECT_EQ(bucketsOf(rs, 1), std::make_pair(0, 4));
}

TEST_F(AgingRules, TheTotalsAddEachBucketAndTheBalance)
{
    invoice(5, 1000.25);
    invoice(7, 234.25);
    invoice(45, 10);
    const reports::AgingTotals t = reports::SumAging(aging());
    EXPECT_EQ(reports::AgingTotalText(t.buckets[0]), QStringLiteral("1234.50"));
    EXPECT_EQ(reports::AgingTotalText(t.buckets[1]), QStringLiteral("0.00"));
    EXPECT_EQ(reports::AgingTotalText(t.buckets[3]), QStringLiteral("10.00"));
    EXPECT_EQ(reports::AgingTotalText(t.buckets[4]), QStringLiteral("1234.50"));
    EXPECT_EQ(reports::AgingTotalText(t.buckets[5]), QStringLiteral("10.00"));
    EXPECT_EQ(reports::AgingTotalText(t.balance), QStringLiteral("1244.50"));

    // The totals kept as the rows are aged are the sums of the shown columns, bucket by bucket.
    invoice(15, 0.1);
    invoice(25, 0.2);
    invoice(75, 0.3);
    invoice(95, 1e9 + 0.01);
    db::Recordset rows = open(reports::AgingSql(reports::AgingSide::Receivables, {}, 1, 1));
    reports::AgingSums kept;
    reports::AgeRows(rows, today(), &kept);
    const reports::AgingTotals summed = reports::SumAging(rows);
    const reports::AgingTotals agedWith = kept.totals();
    for (int b = 0; b < reports::kAgingBuckets; ++b)
        EXPECT_EQ(agedWith.buckets[static_cast<size_t>(b)], summed.buckets[static_cast<size_t>(b)]) << b;
    EXPECT_EQ(agedWith.balance, summed.balance);
    EXPECT_EQ(reports::AgingTotalText(agedWith.buckets[5]), QStringLiteral("10.00"));
    EXPECT_EQ(reports::AgingTotalText(agedWith.buckets[7]), QStringLiteral("1000000000.01"));
}

TEST_F(AgingRules, TheFirstDaysAndTheRestAreTheRowsOfTheOneSelectAndSumTheirItemsWhole)
{
    // Invoices over five days, each partly settled by a receipt dated after the first days end,
    // which names its invoice's date; a bill a day of each vendor invoice number.
    for (int d = 0; d < 5; ++d) {
        receipt(invoice(40 - d, 100 + d), 40 - d, 10);
        invoice(40 - d, 50);
        const long long t = doc(today().addDays(d - 40), {}, DocFlags{.type = 21});
        for (const char* vendorInvoice : {"9", "10"})
            testrows::Insert(database(), "AgingCr",
                             {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TranType", "TrAmount",
                              "TotPayment", "FYID", "CompanyID"},
                             {t, d, vendorInvoice, today().addDays(d - 40), kSupplier, 21, 40.0, 0.0, 1, 1});
    }
    for (const reports::AgingSide side : {reports::AgingSide::Receivables, reports::AgingSide::Payables}) {
        SCOPED_TRACE(side == reports::AgingSide::Receivables ? "receivables" : "payables");
        db::Connection connection(database());
        std::optional<reports::AgingSplit> split;
        ASSERT_TRUE(reports::SplitAgingDays(side, 4, 1, 1, connection, &split));
        ASSERT_TRUE(split);
        db::Recordset two = open(reports::AgingSql(side, {}, 1, 1, split->firstDays));
        db::Recordset rest = open(reports::AgingSql(side, {}, 1, 1, split->rest));
        EXPECT_GT(two.RecordCount(), 0);
        EXPECT_GT(rest.RecordCount(), 0);
        ASSERT_TRUE(two.TryAppendRows(rest));
        const db::Recordset one = open(reports::AgingSql(side, {}, 1, 1));
        EXPECT_EQ(one.RecordCount(), 10);
        EXPECT_EQ(reportstest::DifferenceOf(two, one), "");
        // The items are summed as the date index gives their rows, the first days read alone.
        const std::string plan = reportstest::PlanOf(database(), reports::AgingSql(side, {}, 1, 1, split->firstDays));
        EXPECT_NE(plan.find(side == reports::AgingSide::Receivables ? "USING INDEX AgingDr_Date (CompanyID=? AND FYID=? "
                                                                      "AND TranDate<?)"
                                                                    : "USING INDEX AgingCr_Date (CompanyID=? AND FYID=? "
                                                                      "AND TranDate<?)"),
                  std::string::npos)
            << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE FOR GROUP BY"), std::string::npos) << plan;
        // No more rows than the first days may hold: one select.
        ASSERT_TRUE(reports::SplitAgingDays(side, 1000, 1, 1, connection, &split));
        EXPECT_FALSE(split);
    }
}

// ---- Balance lists ---------------------------------------------------------------------------

class BalanceListRules : public AccountLists {
protected:
    QStringList list(reports::BalanceGroup group, const reports::TrialPeriod& p, const reports::BalanceFilter& f = {},
                     reports::SixColumnTotals* totals = nullptr)
    {
        QStringList seen;
        for (reports::BalanceSource source : {reports::BalanceSource::Lines, reports::BalanceSource::DayTotals}) {
            const db::Recordset rs = open(reports::BalanceListSql(group, f, p, 1, 1, source));
            const QStringList r =
                rows(rs, {"AccCode", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"});
            if (!seen.isEmpty()) {
                EXPECT_EQ(r, seen) << "the day totals and the lines differ";
            }
            seen = r;
            if (totals)
                *totals = reports::SumSixColumn(rs);
        }
        return seen;
    }
};

TEST_F(BalanceListRules, TheTotalsAreNetAndOnlyAccountsOpenAtTheEndAreListed)
{
    const long long second = account(12001002, "Second Customer");
    const long long third = account(12001003, "Third Customer");
    doc(day(2), {{kCustomer, 100.0, {}}, {second, {}, 30.0}, {kSales, {}, 70.0}});
    doc(day(5), {{third, 50.0, {}}, {kSales, {}, 50.0}});      // on the first day: in the period
    doc(day(8), {{third, {}, 50.0}, {kCash, 50.0, {}}});       // back to 0: not listed
    doc(day(9), {{second, 10.0, {}}, {kSales, {}, 10.0}});
    reports::SixColumnTotals t;
    EXPECT_EQ(list(reports::BalanceGroup::Customers, {day(5), day(20)}, {}, &t),
              (QStringList{"12001001 100 Debit 0 0 100 Debit", "12001002 30 Credit 10 0 20 Credit"}));
    EXPECT_EQ(reports::TrialBalanceText(t.openDiff), QStringLiteral("70.00  Debit "));
    EXPECT_EQ(reports::TrialBalanceText(t.closeDiff), QStringLiteral("80.00  Debit "));
    // The third customer's lines both lie in a period that starts on the day of the first.
    EXPECT_EQ(list(reports::BalanceGroup::Customers, {day(5), day(6)}).filter("12001003"),
              QStringList{"12001003 0 Debit 50 0 50 Debit"});
    EXPECT_EQ(list(reports::BalanceGroup::CashAndBanks, {day(5), day(20)}),
              QStringList{"10001001 0 Debit 50 0 50 Debit"});
}

TEST_F(BalanceListRules, ReversedDatesGiveDifferencesThatMayBeNegative)
{
    doc(day(5), {{kSupplier, {}, 100.0}, {kPurchases, 100.0, {}}});
    doc(day(12), {{kSupplier, {}, 50.0}, {kPurchases, 50.0, {}}});
    reports::SixColumnTotals t;
    EXPECT_EQ(list(reports::BalanceGroup::Vendors, {day(15), day(10)}, {}, &t),
              QStringList{"21001001 150 Credit 0 -50 100 Credit"});
    EXPECT_EQ(reports::TrialAmountText(t.credits), QStringLiteral(" (50.00)"));
}

TEST_F(BalanceListRules, EachGroupAndTypeListsItsAccountsAndReadsOnlyTheirSums)
{
    for (const auto& [code, name] : {std::pair{12002001LL, "Other Customer"}, {21002001LL, "Other Vendor"},
                                     {11001001LL, "Bank"}})
        account(code, name);
    for (const long long acc : {kCash, 11001001LL, kCustomer, 12002001LL, kSupplier, 21002001LL, 14001001LL})
        doc(day(3), {{acc, 10.0, {}}, {kSales, {}, 10.0}});
    doc(day(6), {{kCustomer, {}, 4.5}, {21002001LL, 2.25, {}}, {kSales, 2.25, {}}});
    using G = reports::BalanceGroup;
    const struct {
        G group;
        reports::BalanceFilter filter;
        QStringList codes;
    } cases[] = {
        {G::Customers, {}, {"12001001", "12002001"}},
        {G::Customers, {.typeOn = true, .level2Id = 12002}, {"12002001"}},
        {G::Vendors, {}, {"21001001", "21002001"}},
        {G::Vendors, {.typeOn = true, .level2Id = 21001}, {"21001001"}},
        {G::CashAndBanks, {}, {"10001001", "11001001"}},
        {G::CashAndBanks, {.typeOn = true, .level2Id = 10001}, {"10001001", "11001001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes.join(' ').toStdString());
        QStringList codes;
        for (const QString& r : list(c.group, {day(0), day(20)}, c.filter))
            codes << r.section(' ', 0, 0);
        EXPECT_EQ(codes, c.codes);
        // The figures of the trial balance's list of the same accounts, for every period and
        // source: an opening within the year, reversed dates, the year's first day.
        if (!c.filter.typeOn && c.group != G::CashAndBanks)
            for (const reports::TrialPeriod& p : {reports::TrialPeriod{day(4), day(20)}, reports::TrialPeriod{day(9), day(2)},
                                                  reports::TrialPeriod{day(0), day(3)}})
                for (const reports::BalanceSource source : {reports::BalanceSource::Lines, reports::BalanceSource::DayTotals}) {
                    const QStringList fields{"AccCode", "ODiff", "Debits", "Credits", "CDiff", "OStatus", "CStatus"};
                    const reports::TrialFilter type{.accounts = reports::TrialAccounts::MainType,
                                                    .typeId = c.group == G::Customers ? 120 : 210};
                    EXPECT_EQ(rows(open(reports::BalanceListSql(c.group, {}, p, 1, 1, source)), fields),
                              rows(open(reports::SixColumnQuickSql(type, p, 1, 1, source)), fields));
                }
        // The sums are searched by the group's account codes, not read for the whole chart.
        for (const auto& [source, search] :
             {std::pair{reports::BalanceSource::DayTotals, "SEARCH AccDayTotals USING PRIMARY KEY (CompanyID=? AND "
                                                          "FYID=? AND AccCode=?"},
              std::pair{reports::BalanceSource::Lines, "SEARCH SubTransactions USING INDEX SubTransactions_AccCode "
                                                       "(AccCode=?)"}}) {
            const std::string plan =
                reportstest::PlanOf(database(), reports::BalanceListSql(c.group, c.filter, {day(0), day(20)}, 1, 1, source));
            EXPECT_NE(plan.find(search), std::string::npos) << plan;
        }
    }
}

TEST_F(BalanceListRules, TheDepartmentIsMatchedExactly)
{
    const long long sale = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"A", "Sale"});
    const long long wild = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"B", "Sal_"});
    const long long second = account(12001002, "Second Customer");
    session().execute(db::Sql("UPDATE AccLevel3 SET EmpID = ? WHERE AccCode = ?", {sale, kCustomer}));
    session().execute(db::Sql("UPDATE AccLevel3 SET EmpID = ? WHERE AccCode = ?", {wild, second}));
    doc(day(2), {{kCustomer, 10.0, {}}, {second, 20.0, {}}, {kSales, {}, 30.0}});
    const auto codes = [&](const char* department) {
        reports::BalanceFilter f{.departmentOn = true, .department = QString::fromUtf8(department)};
        QStringList out;
        for (const QString& r : list(reports::BalanceGroup::Customers, {day(0), day(20)}, f))
            out << r.section(' ', 0, 0);
        return out;
    };
    EXPECT_EQ(codes("Sal_"), QStringList{"12001002"});
    EXPECT_EQ(codes("sale"), QStringList{"12001001"});
    EXPECT_EQ(codes("Sal%"), QStringList{});
}

// ---- Day book --------------------------------------------------------------------------------

TEST_F(AccountLists, TheDayBookListsEveryDocumentInDocumentOrder)
{
    const auto numbered = [&](int docNo, const QDate& date, std::initializer_list<reportstest::Line> lines,
                              DocFlags f = {}) {
        const long long t =
            testrows::Insert(database(), "Transactions",
                             {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
                             {docNo, date, f.type, f.company, f.fy, f.posted, f.cancelled, false});
        for (const reportstest::Line& l : lines)
            testrows::Insert(database(), "SubTransactions", {"TranNo", "AccCode", "Desc", "Debit", "Credit"},
                             {t, l.acc, "line", l.debit, l.credit});
    };
    numbered(9, day(3), {{kSales, {}, 400.0}, {kCash, 100.0, {}}, {kCustomer, 300.0, {}}, {kCash, 0.0, {}}});
    numbered(10, day(3), {{kCash, 5.0, {}}, {kSales, {}, 5.0}}, DocFlags{.posted = false});
    numbered(11, day(2), {{kCash, 7.0, {}}, {kSales, {}, 7.0}}, DocFlags{.cancelled = true});
    numbered(12, day(4), {{kCash, 1.0, {}}, {kSales, {}, 1.0}});  // after the range
    numbered(13, day(3), {{kCash, 2.0, {}}, {kSales, {}, 2.0}}, DocFlags{.company = 2});
    const db::Recordset rs = open(reports::DayBookSql(day(2), day(3), 1, 1));
    EXPECT_EQ(rows(rs, {"TranRefShort", "AccCode", "Debit", "Credit", "Posted", "Cancel"}),
              (QStringList{"STI 11 10001001 7  1 1", "STI 11 40001001  7 1 1", "STI 10 10001001 5  0 0",
                           "STI 10 40001001  5 0 0", "STI 9 12001001 300  1 0", "STI 9 10001001 100  1 0",
                           "STI 9 40001001  400 1 0"}));
    const reports::DayBookTotals t = reports::SumDayBook(rs);
    EXPECT_EQ(reports::DayBookTotalText(t.debit), QStringLiteral("412.00"));
    EXPECT_EQ(reports::DayBookTotalText(t.credit), QStringLiteral("412.00"));
    EXPECT_EQ(reports::DayBookTotalText(-3), QStringLiteral("(3.00)"));
    // The documents are read by date through their date index, each day's lines sorted alone:
    // the first day's lines come without a sort of the whole range.
    const std::string plan = reportstest::PlanOf(database(), reports::DayBookSql(day(2), day(3), 1, 1));
    EXPECT_EQ(plan.find("SEARCH Transactions USING INDEX Transactions_Date"), 0u) << plan;
    EXPECT_NE(plan.find("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY"), std::string::npos) << plan;
}

} // namespace
