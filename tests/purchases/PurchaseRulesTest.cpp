// The purchase documents' plain rules: serial proposals, the checks in their order, the
// ledger lines, the stock lines, the payable open item, loading, and the bill a return looks up
// (on a new database).
#include "purchases/PurchaseRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include "support/Rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace purchases;
using documents::LedgerLine;
using documents::SaveResult;
using documents::StockLine;

constexpr auto Bill = PurchaseType::Bill;
constexpr auto Simple = PurchaseType::BillSimple;
constexpr auto Return = PurchaseType::Return;

constexpr std::int64_t kVendor = 21002001;
constexpr std::int64_t kExpense = 50001002;
constexpr std::int64_t kReturnExpense = 50001003;

std::string str(const QString& s) { return s.toStdString(); }

// An item line as the grid leaves it: value = quantity × rate, the taxes as given.
StockLine item(const char* name, double quantity, double rate, double tax1 = 0, double tax2 = 0, bool out = false)
{
    StockLine l;
    l.ItemCode = QStringLiteral("I-%1").arg(QLatin1String(name));
    l.ItemName = QString::fromLatin1(name);
    l.Unit = QStringLiteral("Pcs");
    (out ? l.StockOut : l.StockIn) = quantity;
    l.Rate = rate;
    l.GrossAmt = quantity * rate;
    l.DiscAmt = 0.0;
    l.ItemValue = quantity * rate;
    l.Tax1Amt = tax1;
    l.Tax2Amt = tax2;
    l.TotalInclTax = quantity * rate + tax1 + tax2;
    return l;
}

// A document that passes every check: one line of the value given, dated in the year.
PurchaseEntry document(PurchaseType type, const QDate& date, double value = 1000, double tax1 = 0, double tax2 = 0)
{
    PurchaseEntry e;
    e.TranType = static_cast<int>(type);
    e.DocNo = QStringLiteral("1");
    e.TrDate = date;
    e.D1 = QStringLiteral("V-100");
    e.D1Dt = QStringLiteral("01-05-2024");
    if (type == Return) {
        e.D2 = QStringLiteral("1");
        e.D2DtValue = date;
    } else {
        e.D2 = QStringLiteral("PO-9");
        e.D2Dt = QStringLiteral("01-03-2024");
    }
    e.IncomeCode = QString::number(type == Return ? kReturnExpense : kExpense);
    e.IncomeAcc = QStringLiteral("Purchases");
    e.PartyCodeTxt = QString::number(kVendor);
    e.PartyNameTxt = QStringLiteral("Beta Supplies");
    e.PartyAddress = QStringLiteral("Main Road");
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.PostOpt = true;
    e.lines = {item("Widget", 10, value / 10, tax1, tax2, type == Return)};
    e.lines.resize(documents::kDocumentLineRows);
    ApplyPurchaseTotals(e);
    return e;
}

void setReceived(PurchaseEntry& e, double amount)
{
    e.Received = amount;
    ApplyPurchaseTotals(e);
}

// ---- Ledger lines ---------------------------------------------------------------------------------

struct Posting {
    std::int64_t account;  // 0: the document's expense account, 1: the vendor
    char side;             // 'D' or 'C'
    double amount;
};

struct LedgerCase {
    const char* name;
    PurchaseType type;
    double tax1, tax2, addTax, discount, carriage, received;
    std::vector<Posting> lines;
};
void PrintTo(const LedgerCase& c, std::ostream* os) { *os << c.name; }

class PurchaseLedger : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(PurchaseLedger, LinesInTheirOrderAndBalanced)
{
    const LedgerCase& c = GetParam();
    PurchaseEntry e = document(c.type, QDate(2024, 1, 10), 1000, c.tax1, c.tax2);
    e.AddTax = c.addTax;
    e.Discount = c.discount;
    e.Carriage = c.carriage;
    setReceived(e, c.received);

    const std::vector<LedgerLine> lines = ComputePurchaseLedger(e, QStringLiteral("(n) "));
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const Posting& p = c.lines[i];
        const std::int64_t account = p.account == 0 ? (c.type == Return ? kReturnExpense : kExpense)
            : p.account == 1                        ? kVendor
                                                    : p.account;
        const db::Value& amount = p.side == 'D' ? lines[i].Debit : lines[i].Credit;
        const db::Value& other = p.side == 'D' ? lines[i].Credit : lines[i].Debit;
        EXPECT_EQ(lines[i].AccCode.toLongLong(), account) << "line " << i + 1;
        EXPECT_TRUE(db::money::Equal(amount.toDouble(), p.amount)) << "line " << i + 1 << ": " << amount.toDouble();
        EXPECT_TRUE(other.isNull()) << "line " << i + 1;
    }
    EXPECT_TRUE(documents::LedgerBalances(lines));
}

constexpr std::int64_t E = 0, V = 1;

INSTANTIATE_TEST_SUITE_P(
    Purchases, PurchaseLedger,
    ::testing::Values(
        LedgerCase{"BillUnpaid", Bill, 170, 0, 0, 0, 0, 0, {{E, 'D', 1000}, {kSalesTaxPayable, 'D', 170}, {V, 'C', 1170}}},
        LedgerCase{"BillPartPaid", Bill, 170, 0, 0, 0, 0, 500,
                   {{E, 'D', 1000}, {kSalesTaxPayable, 'D', 170}, {V, 'D', 500}, {kCashInHand, 'C', 500}, {V, 'C', 1170}}},
        LedgerCase{"BillPaidInFull", Bill, 170, 0, 0, 0, 0, 1170,
                   {{E, 'D', 1000}, {kSalesTaxPayable, 'D', 170}, {kCashInHand, 'C', 1170}}},
        LedgerCase{"BillZeroTaxes", Bill, 0, 0, 0, 0, 0, 0, {{E, 'D', 1000}, {V, 'C', 1000}}},
        LedgerCase{"BillFurtherAndAdditionalTax", Bill, 170, 30, 20, 0, 0, 0,
                   {{E, 'D', 1000}, {kSalesTaxPayable, 'D', 170}, {kFurtherTaxPayable, 'D', 30},
                    {kSalesTaxPayable, 'D', 20}, {V, 'C', 1220}}},
        LedgerCase{"BillCarriageBackIsACredit", Bill, 0, 0, 0, 0, -50, 0,
                   {{E, 'D', 1000}, {kCarriageInwards, 'C', 50}, {V, 'C', 950}}},
        LedgerCase{"SimpleCarriageIn", Simple, 0, 0, 0, 0, 50, 0, {{E, 'D', 1000}, {kCarriageInwards, 'D', 50}, {V, 'C', 1050}}},
        LedgerCase{"SimpleDiscountLowersExpenseAndVendor", Simple, 0, 0, 0, 100, 0, 0, {{E, 'D', 900}, {V, 'C', 900}}},
        LedgerCase{"SimpleTaxesInTheExpense", Simple, 170, 0, 0, 0, 0, 200,
                   {{E, 'D', 1170}, {V, 'D', 200}, {kCashInHand, 'C', 200}, {V, 'C', 1170}}},
        LedgerCase{"ReturnNothingBack", Return, 170, 0, 0, 0, 0, 0, {{V, 'D', 1170}, {E, 'C', 1000}, {kSalesTaxPayable, 'C', 170}}},
        LedgerCase{"ReturnMoneyBack", Return, 170, 30, 0, 0, 0, 50,
                   {{kCashInHand, 'D', 50}, {V, 'D', 1200}, {V, 'C', 50}, {E, 'C', 1000}, {kSalesTaxPayable, 'C', 170},
                    {kFurtherTaxPayable, 'C', 30}}},
        LedgerCase{"ReturnAllMoneyBack", Return, 0, 0, 0, 0, 0, 1000, {{kCashInHand, 'D', 1000}, {E, 'C', 1000}}},
        LedgerCase{"ReturnCarriageBackIsADebit", Return, 0, 0, 0, 0, -50, 0,
                   {{V, 'D', 950}, {E, 'C', 1000}, {kCarriageInwards, 'D', 50}}},
        LedgerCase{"ReturnCarriageIsACredit", Return, 0, 0, 0, 0, 50, 0,
                   {{V, 'D', 1050}, {E, 'C', 1000}, {kCarriageInwards, 'C', 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PurchaseLedgerTexts, NarrationAndDescriptions)
{
    PurchaseEntry bill = document(Bill, QDate(2024, 1, 10));
    bill.lines = {item("Widget", 10, 150, 255, 0), StockLine{}, item("Bolt", 2, 12.5, 4.25, 0)};
    bill.lines[2].Unit = db::Value();  // a Null field adds nothing
    bill.lines.resize(documents::kDocumentLineRows);
    ApplyPurchaseTotals(bill);
    const QString narration = PurchaseNarration(bill, QStringLiteral("$"));
    EXPECT_EQ(str(narration), "(Widget - 10Pcs @$150 =Rs.1500 +S.Tax Rs.255 =Rs.1755) "
                              "(Bolt - 2 @$12.5 =Rs.25 +S.Tax Rs.4.25 =Rs.29.25) ");
    PurchaseEntry simple = bill;
    simple.TranType = static_cast<int>(Simple);
    EXPECT_EQ(str(PurchaseNarration(simple, QStringLiteral("$")).left(30)), "(Widget - 10Pcs @$150 =Rs.1500");
    EXPECT_EQ(str(PurchaseNarration(simple, QStringLiteral("$")).mid(30, 2)), ") ");
    PurchaseEntry ret = bill;
    ret.TranType = static_cast<int>(Return);
    ret.lines[0].StockOut = 3.0;
    EXPECT_TRUE(PurchaseNarration(ret, QStringLiteral("$")).startsWith(QStringLiteral("(Widget - 3Pcs @$150")));

    setReceived(bill, 100);
    const std::vector<LedgerLine> lines = ComputePurchaseLedger(bill, narration);
    EXPECT_EQ(str(lines.front().Desc.toString()), "Beta Supplies - " + str(narration));
    EXPECT_EQ(str(lines.front().AccName.toString()), "Purchases");
    const LedgerLine& cash = lines[lines.size() - 2];
    EXPECT_EQ(cash.AccCode.toLongLong(), kCashInHand);
    EXPECT_EQ(str(cash.AccName.toString()), "Cash in Hand");
    EXPECT_EQ(str(cash.Desc.toString()), "Beta Supplies - Invoice No 1/V-100");
    EXPECT_EQ(str(lines.back().Desc.toString()), str(narration));  // the vendor line: the narration alone

    PurchaseEntry back = document(Return, QDate(2024, 1, 10));
    back.DocNo = QStringLiteral("4");
    back.D2 = QStringLiteral("17");
    setReceived(back, 10);
    EXPECT_EQ(str(ComputePurchaseLedger(back, QString()).front().Desc.toString()),
              "Beta Supplies - Invoice No 4/17/V-100");

    // No item lines: the expense line is still written, described by the vendor name and " - ".
    PurchaseEntry empty = document(Bill, QDate(2024, 1, 10), 0);
    empty.lines.assign(documents::kDocumentLineRows, StockLine{});
    ApplyPurchaseTotals(empty);
    const std::vector<LedgerLine> none = ComputePurchaseLedger(empty, PurchaseNarration(empty, QStringLiteral("$")));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(str(none[0].Desc.toString()), "Beta Supplies - ");
    EXPECT_EQ(none[0].Debit.toDouble(), 0.0);
}

// ---- Small tables ---------------------------------------------------------------------------------

struct InvLedgerCase {
    PurchaseType type;
    int invPB;
    int noteType;
    int stored;  // the InvLedger written
};

TEST(PurchaseInvLedgerRule, FollowsTheSettingAndTheNoteType)
{
    const InvLedgerCase cases[] = {
        {Bill, 0, 0, 0},   {Bill, 1, 0, 1},   {Simple, 0, 1, 0}, {Simple, 1, 0, 1}, {Bill, 2, 0, 1},
        {Return, 0, 0, 0}, {Return, 0, 1, 1}, {Return, 1, 0, 1}, {Return, 1, 1, 1}, {Return, 2, 0, 0},
        {Return, 2, 1, 0},
    };
    for (const InvLedgerCase& c : cases) {
        PurchaseEntry e = document(c.type, QDate(2024, 1, 10));
        e.NoteType = c.noteType;
        const db::Value stored = documents::HeaderValue(ComputePurchaseHeader(e, c.invPB), QStringLiteral("InvLedger"));
        EXPECT_EQ(stored.toInt(), c.stored) << static_cast<int>(c.type) << " InvPB " << c.invPB << " note " << c.noteType;
    }
}

TEST(PurchaseSaveButton, AsksOnlyForAPostedDocumentOfAUserWhoMayNotPost)
{
    struct Case {
        bool adding, posted, postEnabled;
        int autoPost;
        PurchaseSaveStart start;
    } cases[] = {
        {true, true, false, 0, PurchaseSaveStart::Save},   {false, false, false, 0, PurchaseSaveStart::Save},
        {false, true, true, 0, PurchaseSaveStart::Save},   {false, true, false, 1, PurchaseSaveStart::Save},
        {false, true, false, 0, PurchaseSaveStart::Ask},   {false, true, false, 2, PurchaseSaveStart::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PurchaseSaveClick(c.adding, c.posted, c.postEnabled, c.autoPost), c.start)
            << c.adding << c.posted << c.postEnabled << c.autoPost;
}

TEST(PurchaseNewDocument, DefaultsPerWindow)
{
    const QDate today(2024, 2, 3);
    const PurchaseEntry bill = NewPurchaseEntry(Bill, 42, today, 3, 1, false);
    EXPECT_EQ(str(bill.DocNo), "42");
    EXPECT_EQ(str(bill.IncomeCode), "50001002");
    EXPECT_EQ(bill.LocationList.boundId, 3);
    EXPECT_TRUE(bill.PostOpt);
    EXPECT_EQ(bill.lines.size(), 500u);
    EXPECT_EQ(bill.NetTotal, 0.0);
    EXPECT_FALSE(bill.D2DtValue.isValid());

    const PurchaseEntry ret = NewPurchaseEntry(Return, 1, today, 3, 0, true);
    EXPECT_EQ(str(ret.IncomeCode), "50001003");
    EXPECT_EQ(ret.D2DtValue, today);
    EXPECT_EQ(ret.NoteType, kPurchaseReturnNote);
    EXPECT_FALSE(ret.PostOpt);
    EXPECT_TRUE(NewPurchaseEntry(Simple, 1, today, 3, 7, true).PostOpt);  // another preference leaves the box
    EXPECT_EQ(str(NoteTypeEntries().value(1)), "Rate Adjustment (No Change in Inventory)");
}

// ---- On a database --------------------------------------------------------------------------------

class PurchaseDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << str(s.message());
        db::Database::SetCurrent(db_);
        db::Recordset fy;
        fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.FYStart = fy.ValueAt(0, 0).toDate();
        session_.FYEnd = fy.ValueAt(0, 1).toDate();
        session_.KrovUser = 1;
        session_.AutoPost = 1;
        session_.now = QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0));
        // The vendor the documents post to is an account of the chart.
        testrows::Insert(db_, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kVendor, "Beta Supplies", 210, 21002});
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    QDate inYear(int days = 10) const { return session_.FYStart.addDays(days); }
    PurchaseEntry valid(PurchaseType type, double value = 1000) const { return document(type, inYear(), value); }

    std::int32_t save(const PurchaseEntry& e, int invPB = 0)
    {
        const SaveResult r = SavePurchase(e, session_, invPB, QStringLiteral("$"), db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? str(r.refusal->text) : str(r.status.message()));
        return r.TranNo;
    }
    PurchaseEntry load(PurchaseType type, std::int32_t tranNo)
    {
        PurchaseEntry e;
        EXPECT_TRUE(LoadPurchase(tranNo, type, session_, &e, db_).loaded());
        e.IncomeAcc = QStringLiteral("Purchases");  // the window's look-up
        e.LocationList.matchesEntry = true;
        return e;
    }
    // A stored header of the type, serial, company and year.
    void header(int type, int docNo, int company = 1, int fy = 1, bool posted = true, bool cancelled = false,
                const char* d1 = "", const QDate& date = QDate(2024, 1, 5))
    {
        testrows::Insert(db_, "Transactions",
                         {"DocNo", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "D1", "D1Date", "TranDate"},
                         {docNo, type, company, fy, posted, cancelled, d1, QStringLiteral("D1 of %1").arg(docNo), date});
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(db_, sql); }
    long long rows(const char* table, std::int32_t tranNo)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                              {tranNo}))
            .toLongLong();
    }
    // The open balance of the bill's payable item: its rows and the rows filed under it.
    double openBalance(const PurchaseEntry& bill)
    {
        return scalar(db::Sql("SELECT Sum(AgingCr.TrAmount) - Sum(AgingCr.TotPayment) FROM AgingCr INNER JOIN "
                              "Transactions ON AgingCr.TranNo = Transactions.TranNo WHERE AgingCr.DocNo = ? AND "
                              "AgingCr.VendorInvNo = ? AND AgingCr.TranDate = ? AND AgingCr.PartyCode = ? AND "
                              "AgingCr.FYID = ? AND AgingCr.CompanyID = ? AND Transactions.Posted = Yes AND "
                              "Transactions.Cancel = No",
                              {bill.DocNo.toLongLong(), bill.D1, bill.TrDate, kVendor, 1, 1}))
            .toDouble();
    }

    std::shared_ptr<db::Database> db_;
    PurchaseSession session_;
};

TEST_F(PurchaseDb, ProposalCountsOnlyTheTypeCompanyAndYear)
{
    EXPECT_EQ(NextPurchaseSerial(Bill, session_, db_), 1);
    for (int n = 1; n <= 9; ++n)
        header(21, n);
    header(21, 41);
    header(22, 100);
    header(25, 500);
    header(21, 200, 2);
    header(21, 300, 1, 2);
    EXPECT_EQ(NextPurchaseSerial(Bill, session_, db_), 42);
    EXPECT_EQ(NextPurchaseSerial(Simple, session_, db_), 101);
    EXPECT_EQ(NextPurchaseSerial(Return, session_, db_), 501);
}

// Each window's checks in their order: with the faults of check i and of every later check
// present at once, check i is the one that refuses.
struct CheckStep {
    const char* message;
    void (*breakIt)(PurchaseEntry&, const PurchaseSession&);
};

std::vector<CheckStep> checksOf(PurchaseType type)
{
    const PurchaseRules& r = PurchaseRulesOf(type);
    std::vector<CheckStep> steps = {
        {kPurchaseDuplicateSerial, [](PurchaseEntry& e, const PurchaseSession&) { e.DocNo = QStringLiteral("7"); }},
        {kPurchaseDateBeforeYear, [](PurchaseEntry& e, const PurchaseSession& s) { e.TrDate = s.FYStart.addDays(-1); }},
        {kPurchaseDateAfterYear, [](PurchaseEntry& e, const PurchaseSession& s) { e.TrDate = s.FYEnd.addDays(1); }},
        {documents::kSerialNotNumericText, [](PurchaseEntry& e, const PurchaseSession&) { e.DocNo.clear(); }},
        {kPurchaseVendorInvoiceMissing, [](PurchaseEntry& e, const PurchaseSession&) { e.D1.clear(); }},
        {kPurchaseExpenseMissing, [](PurchaseEntry& e, const PurchaseSession&) { e.IncomeAcc.clear(); }},
        {r.vendorMissing, [](PurchaseEntry& e, const PurchaseSession&) { e.PartyNameTxt.clear(); }},
        {r.cashVendorOwed, [](PurchaseEntry& e, const PurchaseSession&) { e.PartyCodeTxt = QLatin1String(kCashPurchaseVendor); }},
        {kPurchaseBadLocation, [](PurchaseEntry& e, const PurchaseSession&) { e.LocationList.matchesEntry = false; }},
        {kPurchaseBadJob, [](PurchaseEntry& e, const PurchaseSession&) { e.JobList = {QStringLiteral("J9"), false, 0}; }},
        {kPurchaseBadEmployee, [](PurchaseEntry& e, const PurchaseSession&) { e.EmpList = {QStringLiteral("Nobody"), false, 0}; }},
        {r.receivedTooMuch, [](PurchaseEntry& e, const PurchaseSession&) { setReceived(e, 1000.01); }},
    };
    if (r.isReturn)
        steps.insert(steps.begin() + 4,
                     {kPurchaseNumberNotNumeric, [](PurchaseEntry& e, const PurchaseSession&) { e.D2.clear(); }});
    return steps;
}

TEST_F(PurchaseDb, ChecksInTheirOrderPerWindow)
{
    for (PurchaseType type : {Bill, Simple, Return}) {
        header(static_cast<int>(type), 7);
        const std::vector<CheckStep> steps = checksOf(type);
        EXPECT_EQ(steps.size(), type == Return ? 13u : 12u);
        for (size_t i = 0; i < steps.size(); ++i) {
            PurchaseEntry e = valid(type);
            for (size_t j = steps.size(); j-- > i;)  // the later faults first, check i's last
                steps[j].breakIt(e, session_);
            const std::optional<documents::Refusal> refusal = ValidatePurchase(e, session_, db_);
            ASSERT_TRUE(refusal) << static_cast<int>(type) << " check " << i + 1;
            EXPECT_EQ(str(refusal->text), steps[i].message) << static_cast<int>(type) << " check " << i + 1;
            EXPECT_EQ(str(refusal->title), "Cannot Save");
            EXPECT_EQ(refusal->focus == documents::Refusal::Focus::DocNo, i == 0);
        }
        EXPECT_FALSE(ValidatePurchase(valid(type), session_, db_));
    }
}

// A negative amount paid (received back on a return) is refused naming its box.
TEST_F(PurchaseDb, NegativePaidRefusedNamingTheBox)
{
    const std::vector<std::pair<PurchaseType, const char*>> cases = {
        {Bill, "Amount Paid cannot be a negative figure."},
        {Simple, "Amount Paid cannot be a negative figure."},
        {Return, "Amount Received cannot be a negative figure."},
    };
    for (const auto& [type, text] : cases) {
        PurchaseEntry e = valid(type);
        setReceived(e, -50);
        const std::optional<documents::Refusal> refusal = ValidatePurchase(e, session_, db_);
        ASSERT_TRUE(refusal) << static_cast<int>(type);
        EXPECT_EQ(str(refusal->text), text) << static_cast<int>(type);
        EXPECT_EQ(str(refusal->title), "Cannot Save");
    }
}

TEST_F(PurchaseDb, BoundsOfTheChecksPass)
{
    PurchaseEntry e = valid(Bill);
    e.TrDate = session_.FYStart;
    EXPECT_FALSE(ValidatePurchase(e, session_, db_));
    e.TrDate = session_.FYEnd;
    setReceived(e, 1000);  // paid in full: the cash purchase vendor is accepted
    e.PartyCodeTxt = QLatin1String(kCashPurchaseVendor);
    EXPECT_FALSE(ValidatePurchase(e, session_, db_));
    setReceived(e, 1000.01);  // overpaid: the balance shows in parentheses and check 8 refuses first
    EXPECT_EQ(str(ValidatePurchase(e, session_, db_)->text), PurchaseRulesOf(Bill).cashVendorOwed);

    // The same serial in another type, company or year is free; a stored bill keeps its own.
    header(22, 1);
    header(21, 1, 2);
    header(21, 1, 1, 2);
    EXPECT_FALSE(ValidatePurchase(valid(Bill), session_, db_));
    const std::int32_t first = save(valid(Bill));
    PurchaseEntry second = valid(Bill);
    second.DocNo = QStringLiteral("2");
    save(second);
    PurchaseEntry edited = load(Bill, first);
    EXPECT_FALSE(ValidatePurchase(edited, session_, db_));
    edited.DocNo = QStringLiteral("2");
    EXPECT_EQ(str(ValidatePurchase(edited, session_, db_)->text), kPurchaseDuplicateSerial);
}

TEST_F(PurchaseDb, StockLinesNumberedStampedAndKeptOnEdit)
{
    PurchaseEntry bill = valid(Bill);
    bill.lines.assign(documents::kDocumentLineRows, StockLine{});
    bill.lines[0] = item("A", 1, 10);
    bill.lines[1] = item("B", 2, 10);
    bill.lines[4] = item("C", 3, 10);
    bill.lines[2].StockIn = 5.0;  // a quantity without an item is not stored
    bill.JobList = {QStringLiteral("J1"), true, 4};
    ApplyPurchaseTotals(bill);
    const std::int32_t tranNo = save(bill);

    db::Recordset lines;
    lines.Open(db::Sql("SELECT FlowId, Serial, ItemCode, StockIn, StockOut, LocationID, JobID, Packs FROM StockFlow "
                       "WHERE TranNo = ? ORDER BY Serial",
                       {tranNo}),
               db_);
    ASSERT_EQ(lines.RecordCount(), 3);
    std::vector<long long> flowIds;
    const char* codes[] = {"I-A", "I-B", "I-C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.ValueAt(i, 1).toInt(), i + 1);
        EXPECT_EQ(str(lines.ValueAt(i, 2).toString()), codes[i]);
        EXPECT_EQ(lines.ValueAt(i, 3).toDouble(), i + 1.0);
        EXPECT_TRUE(lines.ValueAt(i, 4).isNull());
        EXPECT_EQ(lines.ValueAt(i, 5).toInt(), 1);
        EXPECT_EQ(lines.ValueAt(i, 6).toInt(), 4);
        EXPECT_EQ(lines.ValueAt(i, 7).toInt(), 1);
        flowIds.push_back(lines.ValueAt(i, 0).toLongLong());
    }

    // Edited: the first line cleared, one added below; the others keep their FlowId.
    PurchaseEntry edited = load(Bill, tranNo);
    ASSERT_EQ(edited.lines.size(), 500u);
    edited.lines[0].ItemCode = db::Value();
    edited.lines[3] = item("D", 4, 10);
    edited.JobList = {};
    ApplyPurchaseTotals(edited);
    save(edited);
    db::Recordset after;
    after.Open(db::Sql("SELECT FlowId, Serial, ItemCode, JobID FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}),
               db_);
    ASSERT_EQ(after.RecordCount(), 3);
    EXPECT_EQ(after.ValueAt(0, 0).toLongLong(), flowIds[1]);
    EXPECT_EQ(after.ValueAt(1, 0).toLongLong(), flowIds[2]);
    EXPECT_EQ(str(after.ValueAt(2, 2).toString()), "I-D");
    EXPECT_EQ(after.ValueAt(2, 1).toInt(), 3);
    EXPECT_EQ(after.ValueAt(0, 3).toInt(), 0);

    // A return stores its quantities in StockOut.
    const std::int32_t back = save(valid(Return));
    EXPECT_EQ(scalar(db::Sql("SELECT StockOut FROM StockFlow WHERE TranNo = ?", {back})).toDouble(), 10.0);
    EXPECT_TRUE(scalar(db::Sql("SELECT StockIn FROM StockFlow WHERE TranNo = ?", {back})).isNull());
}

TEST_F(PurchaseDb, PayableItemOfABillAndItsReturns)
{
    PurchaseEntry bill = valid(Bill);
    setReceived(bill, 400);
    const std::int32_t billNo = save(bill);
    EXPECT_EQ(rows("AgingCr", billNo), 1);
    EXPECT_DOUBLE_EQ(openBalance(bill), 600);

    PurchaseEntry ret = valid(Return, 250);
    ret.DocNo = QStringLiteral("1");
    ret.D2 = bill.DocNo;
    ret.D1 = bill.D1;
    ret.D2DtValue = bill.TrDate;
    ret.TrDate = inYear(20);
    const std::int32_t retNo = save(ret);
    db::Recordset row;
    row.Open(db::Sql("SELECT DocNo, DocNo2, TrAmount, TrAmountExTax, [Return], Payment, TotPayment, TranDate2 "
                     "FROM AgingCr WHERE TranNo = ?",
                     {retNo}),
             db_);
    EXPECT_EQ(row.ValueAt(0, 2).toDouble(), 0.0);
    EXPECT_EQ(row.ValueAt(0, 4).toDouble(), 250.0);
    EXPECT_EQ(row.ValueAt(0, 6).toDouble(), 250.0);
    EXPECT_EQ(row.ValueAt(0, 7).toDate(), inYear(20));
    EXPECT_DOUBLE_EQ(openBalance(bill), 350);

    // Money received back: a negative payment, and the item lowered only by the return's balance.
    PurchaseEntry back = load(Return, retNo);
    setReceived(back, 50);
    save(back);
    EXPECT_EQ(rows("AgingCr", retNo), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT Payment FROM AgingCr WHERE TranNo = ?", {retNo})).toDouble(), -50.0);
    EXPECT_DOUBLE_EQ(openBalance(bill), 400);

    // A tax bill carries its sales tax total; cancelling a bill removes its row, saving again once.
    PurchaseEntry taxed = document(Bill, inYear(), 1000, 170);
    taxed.DocNo = QStringLiteral("2");
    const std::int32_t taxedNo = save(taxed);
    EXPECT_EQ(scalar(db::Sql("SELECT TrAmountExTax FROM AgingCr WHERE TranNo = ?", {taxedNo})).toDouble(), 170.0);
    PurchaseEntry cancelled = load(Bill, taxedNo);
    cancelled.CancelOption = true;
    save(cancelled);
    EXPECT_EQ(rows("AgingCr", taxedNo), 0);
    EXPECT_EQ(rows("SubTransactions", taxedNo), 3);  // a cancelled document keeps its lines
    cancelled.CancelOption = false;
    save(cancelled);
    save(cancelled);
    EXPECT_EQ(rows("AgingCr", taxedNo), 1);
    EXPECT_EQ(rows("SubTransactions", taxedNo), 3);
}

TEST_F(PurchaseDb, AFailureInTheLedgerPhaseWritesNothing)
{
    ASSERT_EQ(sqlite3_exec(db_->handle(),
                           "CREATE TRIGGER PurchaseTestRefuse BEFORE INSERT ON SubTransactions BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto count = [this](const char* table) {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))).toLongLong();
    };
    const long long headers = count("Transactions"), stock = count("StockFlow"), payables = count("AgingCr");
    const SaveResult r = SavePurchase(valid(Bill), session_, 0, QStringLiteral("$"), db_);
    EXPECT_EQ(r.outcome, documents::SaveOutcome::Failed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(str(r.refusal->title), "Cannot Save");
    EXPECT_EQ(count("Transactions"), headers);
    EXPECT_EQ(count("StockFlow"), stock);
    EXPECT_EQ(count("AgingCr"), payables);
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(PurchaseDb, HeaderStoredAndLoadedBack)
{
    PurchaseEntry e = valid(Return);
    e.Terms = QStringLiteral("30 days");
    e.PartyTel = QStringLiteral("555");
    e.PartyGST = QStringLiteral("G-1");
    e.PartyNTN = QStringLiteral("N-1");
    e.Desc = QStringLiteral("remarks");
    e.NoteType = kRateAdjustmentNote;
    e.D2DtValue = QDate(2024, 1, 3);
    e.JobList = {QStringLiteral("J1"), true, 4};
    e.EmpList = {QStringLiteral("Ann"), true, 6};
    e.Carriage = -30;  // shown in parentheses, stored negative
    ApplyPurchaseTotals(e);
    ASSERT_DOUBLE_EQ(e.NetTotal, 970.0);
    const std::int32_t tranNo = save(e, 0);

    db::Recordset h;
    h.Open(db::Sql("SELECT DocNo2, JobIDFrom, JobIDTo, EmpID, Text7, Carriage, TrAmount, WordsAmt, InvLedger, "
                   "LocationFrom, LocationTo, Posted, Cancel, Text6, Numeric1 FROM Transactions WHERE TranNo = ?",
                   {tranNo}),
           db_);
    EXPECT_EQ(h["DocNo2"].toInt(), 1);
    EXPECT_EQ(h["JobIDFrom"].toInt(), 4);
    EXPECT_EQ(h["JobIDTo"].toInt(), 4);
    EXPECT_EQ(h["EmpID"].toInt(), 6);
    EXPECT_EQ(str(h["Text7"].toString()), "1");
    EXPECT_EQ(h["Carriage"].toDouble(), -30.0);
    EXPECT_EQ(h["TrAmount"].toDouble(), 970.0);
    EXPECT_EQ(str(h["WordsAmt"].toString()), "nine hundred seventy and 00/100 only.");
    EXPECT_EQ(h["InvLedger"].toInt(), 1);
    EXPECT_EQ(h["LocationTo"].toInt(), 1);
    EXPECT_EQ(h["Posted"].toInt(), 1);
    EXPECT_EQ(h["Cancel"].toInt(), 0);
    EXPECT_EQ(str(h["Text6"].toString()), "");

    PurchaseEntry back;
    ASSERT_TRUE(LoadPurchase(tranNo, Return, session_, &back, db_).loaded());
    EXPECT_FALSE(back.Adding);
    EXPECT_EQ(back.TranNo, tranNo);
    EXPECT_EQ(str(back.DocNo), "1");
    EXPECT_EQ(str(back.LoadedDocNo), "1");
    EXPECT_EQ(back.TrDate, e.TrDate);
    EXPECT_EQ(str(back.D1Dt), "01-05-2024");
    EXPECT_EQ(back.D2DtValue, QDate(2024, 1, 3));
    EXPECT_EQ(back.NoteType, kRateAdjustmentNote);
    EXPECT_EQ(str(back.IncomeCode), "50001003");
    EXPECT_EQ(str(back.PartyCodeTxt), QString::number(kVendor).toStdString());
    EXPECT_EQ(str(back.PartyNTN), "N-1");
    EXPECT_EQ(str(back.Terms), "30 days");
    EXPECT_EQ(back.JobList.boundId, 4);
    EXPECT_EQ(back.EmpList.boundId, 6);
    EXPECT_EQ(back.Carriage, -30.0);
    EXPECT_EQ(back.Discount, 0.0);
    EXPECT_DOUBLE_EQ(back.NetTotal, 970.0);
    EXPECT_TRUE(back.PostOpt);
    ASSERT_EQ(back.lines.size(), 500u);
    EXPECT_EQ(back.lines[0].StockOut.toDouble(), 10.0);
    EXPECT_FALSE(back.lines[1].isLine());

    // Another type, company or year, or a deleted document, is not found; *loaded stays.
    PurchaseEntry untouched;
    untouched.DocNo = QStringLiteral("keep");
    EXPECT_EQ(LoadPurchase(tranNo, Bill, session_, &untouched, db_).outcome, documents::LoadResult::Outcome::NotFound);
    PurchaseSession other = session_;
    other.CompanyID = 2;
    EXPECT_EQ(LoadPurchase(tranNo, Return, other, &untouched, db_).outcome, documents::LoadResult::Outcome::NotFound);
    EXPECT_EQ(str(untouched.DocNo), "keep");
}

TEST_F(PurchaseDb, NullColumnsLoadAsEmptyOrZero)
{
    const long long tranNo = testrows::Insert(db_, "Transactions", {"TranType", "CompanyID", "FYID"}, {22, 1, 1});
    PurchaseEntry e;
    ASSERT_TRUE(LoadPurchase(static_cast<std::int32_t>(tranNo), Simple, session_, &e, db_).loaded());
    EXPECT_EQ(str(e.DocNo), "");
    EXPECT_EQ(str(e.PartyNameTxt), "");
    EXPECT_EQ(e.Received, 0.0);
    EXPECT_EQ(e.LocationList.boundId, 0);
    EXPECT_FALSE(e.CancelOption);
    EXPECT_FALSE(e.PostOpt);
    EXPECT_EQ(e.Balance, 0.0);
}

TEST_F(PurchaseDb, AStoredDocumentGoneIsNotWrittenAgain)
{
    const std::int32_t tranNo = save(valid(Bill));
    PurchaseEntry e = load(Bill, tranNo);
    ASSERT_TRUE(db_->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo})));
    for (std::int32_t onScreen : {tranNo, 0}) {
        e.TranNo = onScreen;
        const SaveResult r = SavePurchase(e, session_, 0, QStringLiteral("$"), db_);
        EXPECT_EQ(r.outcome, documents::SaveOutcome::Refused);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(str(r.refusal->title), "Record Not Found");
    }
    EXPECT_EQ(rows("StockFlow", tranNo), 0);
}

TEST_F(PurchaseDb, TheBillAReturnLooksUp)
{
    header(21, 5, 1, 1, true, false, "V-5", QDate(2024, 1, 5));
    header(22, 6, 1, 1, true, false, "V-6", QDate(2024, 1, 6));
    header(21, 7, 1, 1, true, true, "V-7");    // cancelled
    header(21, 8, 1, 1, false, false, "V-8");  // not posted
    header(21, 9, 1, 2, true, false, "V-9");   // another year
    header(21, 10, 2, 1, true, false, "V-10"); // another company
    header(25, 11, 1, 1, true, false, "V-11"); // a return

    struct Case {
        const char* typed;
        const char* d1;  // nullptr: nothing filled
    } cases[] = {{"5", "V-5"}, {" 6 ", "V-6"}, {"7", nullptr}, {"8", nullptr}, {"9", nullptr}, {"10", nullptr},
                 {"11", nullptr}, {"5a", nullptr}, {"", nullptr}, {"1e1", nullptr}, {"(5)", nullptr}};
    for (const Case& c : cases) {
        const std::optional<ReturnedBill> bill = LookupReturnedBill(QLatin1String(c.typed), session_, db_);
        EXPECT_EQ(bill.has_value(), c.d1 != nullptr) << c.typed;
        if (bill && c.d1) {
            EXPECT_EQ(str(bill->D1), c.d1) << c.typed;
        }
    }
    const ReturnedBill five = *LookupReturnedBill(QStringLiteral("5"), session_, db_);
    EXPECT_EQ(str(five.D1Dt), "D1 of 5");
    EXPECT_EQ(five.D2Dt, QDate(2024, 1, 5));
}

} // namespace
