// The sales documents' plain rules: the ledger lines of a save, the narration, the questions,
// the checks in their order and the layout names.
#include "SalesFixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace salestest {
namespace {

// ---- Ledger lines --------------------------------------------------------------------------------

struct SaleLedgerCase {
    const char* name;
    const char* party;
    double valueExTax, salesTax, furtherTax, received, carriage, discount, addTax;
    // (account, debit, credit), in the order written; 0 for the side not written.
    std::vector<std::tuple<std::int64_t, double, double>> lines;
};
void PrintTo(const SaleLedgerCase& c, std::ostream* os) { *os << c.name; }

class SaleLedger : public ::testing::TestWithParam<SaleLedgerCase> {};

TEST_P(SaleLedger, LinesOfTheSaveBalance)
{
    const SaleLedgerCase& c = GetParam();
    SaleEntry e;
    e.DocNo = QStringLiteral("5");
    e.PartyCodeTxt = QString::fromLatin1(c.party);
    e.PartyNameTxt = QStringLiteral("Alpha");
    e.IncomeCode = QStringLiteral("40001001");
    e.IncomeAcc = QStringLiteral("Sales");
    saleTotals(e, c.valueExTax, c.salesTax, c.received, c.carriage, c.discount, c.addTax, c.furtherTax);

    const std::vector<documents::LedgerLine> lines = ComputeSaleLedgerLines(e, QStringLiteral("(goods) "));
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& [account, debit, credit] = c.lines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].AccCode.toLongLong(), account);
        EXPECT_EQ(lines[i].Debit.isNull(), debit == 0);
        EXPECT_EQ(lines[i].Credit.isNull(), debit != 0);
        EXPECT_DOUBLE_EQ(lines[i].Debit.toDouble(), debit);
        EXPECT_DOUBLE_EQ(lines[i].Credit.toDouble(), credit);
    }
    EXPECT_TRUE(documents::LedgerBalances(lines));
}

constexpr std::int64_t kCust = kSaleCustomer;
constexpr std::int64_t kInc = kSaleIncome;

INSTANTIATE_TEST_SUITE_P(
    Sales, SaleLedger,
    ::testing::Values(
        SaleLedgerCase{"CreditSale", "12001002", 500, 90, 0, 0, 0, 0, 0,
                       {{kCust, 590, 0}, {kInc, 0, 500}, {kSalesTaxPayable, 0, 90}}},
        SaleLedgerCase{"WalkInCashSale", "12001001", 500, 90, 0, 590, 0, 0, 0,
                       {{kCashInHand, 590, 0}, {kInc, 0, 500}, {kSalesTaxPayable, 0, 90}}},
        SaleLedgerCase{"PartPaid", "12001002", 500, 90, 0, 200, 0, 0, 0,
                       {{kCashInHand, 200, 0}, {kCust, 590, 0}, {kCust, 0, 200}, {kInc, 0, 500},
                        {kSalesTaxPayable, 0, 90}}},
        SaleLedgerCase{"CarriageCharged", "12001002", 500, 0, 0, 0, 50, 0, 0,
                       {{kCust, 550, 0}, {kInc, 0, 500}, {kCarriageOutwards, 0, 50}}},
        SaleLedgerCase{"CarriageAllowedInParentheses", "12001002", 500, 0, 0, 0, -50, 0, 0,
                       {{kCust, 450, 0}, {kInc, 0, 500}, {kCarriageOutwards, 50, 0}}},
        SaleLedgerCase{"ZeroTotalsKeepTheIncomeLineOnly", "12001002", 0, 0, 0, 0, 0, 0, 0, {{kInc, 0, 0}}},
        SaleLedgerCase{"FurtherTax", "12001002", 500, 0, 25, 0, 0, 0, 0,
                       {{kCust, 525, 0}, {kInc, 0, 500}, {kFurtherTaxPayable, 0, 25}}},
        SaleLedgerCase{"DiscountAndAdditionalTaxArePosted", "12001002", 500, 90, 0, 0, 0, 20, 10,
                       {{kCust, 580, 0}, {kInc, 0, 500}, {kSalesTaxPayable, 0, 90}, {kDiscountGiven, 20, 0},
                        {kSalesTaxPayable, 0, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The invoice without sales tax credits the income with the gross total and writes no tax line.
class SimpleInvoiceLedger : public ::testing::TestWithParam<SaleLedgerCase> {};

TEST_P(SimpleInvoiceLedger, LinesOfTheSaveBalance)
{
    const SaleLedgerCase& c = GetParam();
    SaleEntry e;
    e.TranType = kSimpleInvoiceType;
    e.DocNo = QStringLiteral("5");
    e.PartyCodeTxt = QString::fromLatin1(c.party);
    e.PartyNameTxt = QStringLiteral("Alpha");
    e.IncomeCode = QStringLiteral("40001001");
    e.IncomeAcc = QStringLiteral("Sales");
    saleTotals(e, c.valueExTax, c.salesTax, c.received, c.carriage, c.discount, c.addTax, c.furtherTax);

    const std::vector<documents::LedgerLine> lines = ComputeSaleLedgerLines(e, QStringLiteral("(goods) "));
    std::vector<std::tuple<std::int64_t, double, double>> got;
    for (const documents::LedgerLine& l : lines) {
        EXPECT_NE(l.Debit.isNull(), l.Credit.isNull());
        got.emplace_back(l.AccCode.toLongLong(), l.Debit.toDouble(), l.Credit.toDouble());
    }
    EXPECT_EQ(got, c.lines);
    EXPECT_TRUE(documents::LedgerBalances(lines));
}

INSTANTIATE_TEST_SUITE_P(
    SimpleInvoices, SimpleInvoiceLedger,
    ::testing::Values(
        SaleLedgerCase{"DiscountAndAdditionalTaxInTheGrossTotal", "12001002", 1000, 0, 0, 0, 0, 20, 50,
                       {{kCust, 1030, 0}, {kInc, 0, 1030}}},
        SaleLedgerCase{"LineTaxInTheIncome", "12001002", 500, 90, 0, 0, 0, 0, 0, {{kCust, 590, 0}, {kInc, 0, 590}}},
        SaleLedgerCase{"WalkInCashSale", "12001001", 500, 90, 0, 640, 50, 0, 0,
                       {{kCashInHand, 640, 0}, {kInc, 0, 590}, {kCarriageOutwards, 0, 50}}},
        SaleLedgerCase{"PartPaid", "12001002", 1000, 0, 0, 300, 0, 0, 0,
                       {{kCashInHand, 300, 0}, {kCust, 1000, 0}, {kCust, 0, 300}, {kInc, 0, 1000}}},
        SaleLedgerCase{"CarriageCharged", "12001002", 1000, 0, 0, 0, 50, 0, 0,
                       {{kCust, 1050, 0}, {kInc, 0, 1000}, {kCarriageOutwards, 0, 50}}},
        SaleLedgerCase{"CarriageAllowedInParentheses", "12001002", 1000, 0, 0, 0, -50, 0, 0,
                       {{kCust, 950, 0}, {kInc, 0, 1000}, {kCarriageOutwards, 50, 0}}},
        SaleLedgerCase{"FurtherTaxInTheIncome", "12001002", 500, 0, 25, 0, 0, 0, 0, {{kCust, 525, 0}, {kInc, 0, 525}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaleLedgerTexts, NamesAndDescriptions)
{
    SaleEntry e;
    e.DocNo = QStringLiteral("5");
    e.PartyCodeTxt = QStringLiteral("12001002");
    e.PartyNameTxt = QStringLiteral("Alpha");
    e.IncomeCode = QStringLiteral("40001001");
    e.IncomeAcc = QStringLiteral("Sales");
    saleTotals(e, 500, 90, 200);
    const auto lines = ComputeSaleLedgerLines(e, QStringLiteral("(goods) "));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].AccName.toString().toStdString(), "Cash in Hand");
    EXPECT_EQ(lines[0].Desc.toString().toStdString(), "Alpha - Invoice No 5");
    EXPECT_EQ(lines[1].AccName.toString().toStdString(), "Alpha");
    EXPECT_EQ(lines[1].Desc.toString().toStdString(), "(goods) ");
    EXPECT_EQ(lines[3].AccName.toString().toStdString(), "Sales");
    EXPECT_EQ(lines[3].Desc.toString().toStdString(), "Alpha - (goods) ");
    EXPECT_EQ(lines[4].AccName.toString().toStdString(), "Sales Tax Payable");
}

// ---- Narration -----------------------------------------------------------------------------------

TEST(SaleNarrationText, OneEntryPerLineInPlainNumbers)
{
    StockLine widget;
    widget.ItemCode = QStringLiteral("W1");
    widget.ItemName = QStringLiteral("Widget");
    widget.StockOut = 5.0;
    widget.Unit = QStringLiteral("Pcs");
    widget.Rate = 10.0;
    widget.ItemValue = 50.0;
    widget.Tax1Amt = 8.5;
    widget.Tax2Amt = 0.0;
    widget.TotalInclTax = 58.5;
    EXPECT_EQ(SaleNarration({widget}, QStringLiteral("Rs.")).toStdString(),
              "(Widget - 5Pcs @Rs.10 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) ");

    StockLine untaxed = widget;
    untaxed.ItemName = QStringLiteral("Gadget");
    untaxed.Tax2Amt = db::Value();  // a missing tax: the sum adds nothing
    EXPECT_EQ(SaleNarration({widget, StockLine(), untaxed}, QStringLiteral("$")).toStdString(),
              "(Widget - 5Pcs @$10 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) (Gadget - 5Pcs @$10 =Rs.50 +S.Tax Rs. =Rs.58.5) ");
    EXPECT_TRUE(SaleNarration({StockLine(), StockLine()}, QStringLiteral("Rs.")).isEmpty());

    // The invoice without sales tax leaves the taxes and the value including them out.
    EXPECT_EQ(SaleNarration({widget}, QStringLiteral("Rs."), QStringLiteral("StockOut"), false).toStdString(),
              "(Widget - 5Pcs @Rs.10 =Rs.50) ");
    SaleEntry simple;
    simple.TranType = kSimpleInvoiceType;
    simple.lines = {widget};
    EXPECT_EQ(SaleNarrationOf(simple, QStringLiteral("Rs.")).toStdString(), "(Widget - 5Pcs @Rs.10 =Rs.50) ");

    // A return's quantity is its stock in.
    StockLine returned = widget;
    returned.StockOut = db::Value();
    returned.StockIn = 2.0;
    EXPECT_EQ(SaleNarration({returned}, QStringLiteral("Rs."), SaleQuantityField(kSaleReturnType)).toStdString(),
              "(Widget - 2Pcs @Rs.10 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) ");
}

// ---- Questions ----------------------------------------------------------------------------------

struct SaleConfirmCase {
    const char* name;
    bool adding, posted, postButton;
    int autoPost;
    documents::Answer answer;  // what the user answers when asked
    PostedEditAnswer expected;
    bool asked;
    bool postedAfter;
};
void PrintTo(const SaleConfirmCase& c, std::ostream* os) { *os << c.name; }
class SaleConfirm : public ::testing::TestWithParam<SaleConfirmCase> {};

TEST_P(SaleConfirm, PostedEditQuestion)
{
    const SaleConfirmCase& c = GetParam();
    SaleEntry e;
    e.Adding = c.adding;
    e.PostOpt = c.posted;
    int asked = 0;
    const PostedEditAnswer answer = ConfirmSaleEdit(e, c.postButton, c.autoPost,
                                                    [&](const QString& text, const QString& title) {
                                                        ++asked;
                                                        EXPECT_EQ(title.toStdString(), "Save Confirmation");
                                                        EXPECT_EQ(text.toStdString(),
                                                                  documents::kPostedEditQuestion);
                                                        return c.answer;
                                                    });
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(asked, c.asked ? 1 : 0);
    EXPECT_EQ(e.PostOpt, c.postedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaleConfirm,
    ::testing::Values(
        SaleConfirmCase{"NewInvoiceNotAsked", true, true, false, 0, documents::Answer::No, PostedEditAnswer::Save, false, true},
        SaleConfirmCase{"UnpostedNotAsked", false, false, false, 0, documents::Answer::No, PostedEditAnswer::Save, false, false},
        SaleConfirmCase{"PostRightStaysPosted", false, true, true, 0, documents::Answer::No, PostedEditAnswer::Save, false, true},
        SaleConfirmCase{"AutoPostStaysPosted", false, true, false, 1, documents::Answer::No, PostedEditAnswer::Save, false, true},
        SaleConfirmCase{"YesSavesUnposted", false, true, false, 0, documents::Answer::Yes, PostedEditAnswer::SaveUnposted, true,
                        false},
        SaleConfirmCase{"NoReloads", false, true, false, 0, documents::Answer::No, PostedEditAnswer::Reload, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaleCreditCase {
    const char* name;
    bool adding;
    double limit, partyBalance, storedBalance, balance;
    bool asks;
};
void PrintTo(const SaleCreditCase& c, std::ostream* os) { *os << c.name; }
class SaleCredit : public ::testing::TestWithParam<SaleCreditCase> {};

TEST_P(SaleCredit, LimitQuestion)
{
    const SaleCreditCase& c = GetParam();
    SaleEntry e;
    e.Adding = c.adding;
    e.PartyCreditLimit = c.limit;
    e.PartyBalanceAmount = c.partyBalance;
    e.Balance = saleBox(c.balance);
    EXPECT_EQ(CreditLimitQuestionNeeded(e, c.storedBalance), c.asks);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SaleCredit,
    ::testing::Values(SaleCreditCase{"NoLimitNeverAsks", true, 0, 450, 0, 1000, false},
                      SaleCreditCase{"NewAboveTheLimitAsks", true, 500, 450, 0, 60, true},
                      SaleCreditCase{"NewUpToTheLimitDoesNotAsk", true, 500, 450, 0, 50, false},
                      SaleCreditCase{"NothingOwedDoesNotAsk", true, 500, 900, 0, 0, false},
                      SaleCreditCase{"StoredSameBalanceAsks", false, 500, 510, 60, 60, true},
                      SaleCreditCase{"StoredLowerBalanceDoesNotAsk", false, 500, 510, 60, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Layouts ---------------------------------------------------------------------------------------

TEST(SaleLayouts, NamedByThePrintSetting)
{
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {kSaleInvoiceType, 1, "Invoice1"},   {kSaleInvoiceType, 12, "Invoice2"}, {kSaleInvoiceType, 13, "Invoice3"},
        {kSaleInvoiceType, 4, "Invoice4"},   {kSaleInvoiceType, 0, ""},          {kSaleInvoiceType, 5, ""},
        {kSaleInvoiceType, 15, ""},          {kSimpleInvoiceType, 11, "Invoice"}, {kSimpleInvoiceType, 2, "Invoice0"},
        {kSimpleInvoiceType, 13, "Invoice01"}, {kSimpleInvoiceType, 4, "Invoice02"},
        {kSimpleInvoiceType, 7, "Invoice6"}, {kSimpleInvoiceType, 16, "Invoice6"}, {kSimpleInvoiceType, 5, ""},
        {kSimpleInvoiceType, 15, ""},        {kSaleReturnType, 0, "SReturn"},    {kQuotationType, 1, "Quotation0"},
        {kQuotationType, 12, "Quotation"},   {kQuotationType, 0, ""},            {kQuotationType, 3, ""},
    };
    for (const auto& [type, setting, layout] : cases)
        EXPECT_EQ(SaleLayoutName(type, setting).toStdString(), layout) << type << " " << setting;
}

// ---- The checks of a save ---------------------------------------------------------------------------

class SaleChecks : public SalesDb {};

// The checks of the invoice in their order: making check k and every later one fail gives k's
// refusal.
TEST_F(SaleChecks, TwelveChecksInTheirOrder)
{
    save(invoice(QStringLiteral("9")));
    const std::vector<std::pair<std::function<void(SaleEntry&)>, const char*>> checks = {
        {[](SaleEntry& e) { e.DocNo = QStringLiteral("9"); },
         "This Serial No. already exists in either Sales Tax Invoices or Sale Invoices (Non Tax). Saving this would "
         "create duplicate values."},
        {[this](SaleEntry& e) { e.TrDate = session_.FYStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year."},
        {[this](SaleEntry& e) { e.TrDate = session_.FYEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year."},
        {[](SaleEntry& e) { e.DocNo = QStringLiteral("12a"); }, "Serial number must be a numeric figure."},
        {[](SaleEntry& e) { e.IncomeAcc.clear(); }, "Select a correct income account."},
        {[](SaleEntry& e) { e.PartyNameTxt.clear(); },
         "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer."},
        {[](SaleEntry& e) { e.PartyCodeTxt = QLatin1String(kWalkInCustomer); },
         "Select a correct customer to give debit for balance amount. Debit cannot be given to a Walk-in (Cash) "
         "Customer."},
        {[](SaleEntry& e) { e.LocationList.matchesEntry = false; }, "Select a correct location of inventory."},
        {[](SaleEntry& e) { e.JobList = {QStringLiteral("No such job"), false, 0}; },
         "Select a correct job or leave it blank if you do not want to save a job reference."},
        {[](SaleEntry& e) { e.EmpList = {QStringLiteral("Nobody"), false, 0}; },
         "Select a correct employee or leave it blank if you do not want to save an employee reference."},
        {[](SaleEntry& e) { e.Received = 590.01; },
         "Amount received cannot be greater then the total receivable."},
        {[](SaleEntry& e) {
             e.PartyCreditLimit = 100;
             e.PartyBalanceAmount = 50;
         },
         ""},  // the credit-limit question, answered No
    };
    // The changes are made from the last to check k, so an earlier change of the same box wins.
    // A non-numeric serial is refused before anything else (it is never looked up), so it is
    // left out while the date checks are tested.
    for (size_t k = 0; k < checks.size(); ++k) {
        SaleEntry e = invoice(QStringLiteral("10"));
        for (size_t later = checks.size(); later-- > k;)
            if (!((k == 1 || k == 2) && later == 3))
                checks[later].first(e);
        int asked = 0;
        const auto refusal = ValidateSaleInvoice(e, session_, [&](const QString&, const QString& title) {
            ++asked;
            EXPECT_EQ(title.toStdString(), kCreditLimitTitle);
            return documents::Answer::No;
        });
        ASSERT_TRUE(refusal) << k;
        EXPECT_EQ(refusal->text.toStdString(), checks[k].second) << k;
        EXPECT_EQ(IsDeclined(*refusal), k == checks.size() - 1);
        EXPECT_EQ(refusal->focus == Refusal::Focus::DocNo, k == 0) << k;
        EXPECT_EQ(asked, k == checks.size() - 1 ? 1 : 0);
    }
    // A non-numeric serial is refused before the date checks, without a look-up.
    SaleEntry e = invoice(QString());
    e.TrDate = session_.FYStart.addDays(-1);
    ASSERT_TRUE(ValidateSaleInvoice(e, session_, nullptr));
    EXPECT_EQ(ValidateSaleInvoice(e, session_, nullptr)->text.toStdString(), "Serial number must be a numeric figure.");

    // Yes to the credit-limit question lets the save go on.
    e = invoice(QStringLiteral("10"));
    e.PartyCreditLimit = 100;
    EXPECT_FALSE(ValidateSaleInvoice(e, session_, [](const QString&, const QString&) { return documents::Answer::Yes; }));
}

// A negative amount received (paid back on a return) is refused naming its box; 0 passes.
TEST_F(SaleChecks, NegativeReceivedRefusedNamingTheBox)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {kSaleInvoiceType, "Amount Received cannot be a negative figure."},
        {kSimpleInvoiceType, "Amount Received cannot be a negative figure."},
        {kSaleReturnType, "Amount Paid cannot be a negative figure."},
    };
    for (const auto& [type, text] : cases) {
        SaleEntry e = invoice(QStringLiteral("10"), -50);
        e.TranType = type;
        e.D1 = QStringLiteral("125");  // the return's invoice number
        const auto refusal = ValidateSale(e, session_, nullptr);
        ASSERT_TRUE(refusal) << type;
        EXPECT_EQ(refusal->text.toStdString(), text) << type;
        EXPECT_EQ(refusal->title.toStdString(), "Cannot Save");
        e = invoice(QStringLiteral("10"), 0);
        e.TranType = type;
        e.D1 = QStringLiteral("125");
        EXPECT_FALSE(ValidateSale(e, session_, nullptr)) << type;
    }
}

TEST_F(SaleChecks, EdgesOfTheChecks)
{
    const SaleAsk none;
    EXPECT_FALSE(ValidateSaleInvoice(invoice(), session_, none));
    for (const QDate& date : {session_.FYStart, session_.FYEnd}) {
        SaleEntry e = invoice();
        e.TrDate = date;
        EXPECT_FALSE(ValidateSaleInvoice(e, session_, none));
    }
    SaleEntry walkIn = invoice(QStringLiteral("1"), 590);  // paid in full: nothing owed
    walkIn.PartyCodeTxt = QLatin1String(kWalkInCustomer);
    EXPECT_FALSE(ValidateSaleInvoice(walkIn, session_, none));
    SaleEntry blankLists = invoice();
    blankLists.JobList = {};
    blankLists.EmpList = {};
    EXPECT_FALSE(ValidateSaleInvoice(blankLists, session_, none));
}

TEST_F(SaleChecks, DuplicateSerialsOfTheTypeCompanyAndYearOnly)
{
    const std::int32_t seven = save(invoice(QStringLiteral("7")));
    save(invoice(QStringLiteral("8")));
    SaleEntry simple = invoice(QStringLiteral("12"));
    simple.TranType = kSimpleInvoiceType;
    save(simple);

    EXPECT_TRUE(SaleSerialTaken(invoice(QStringLiteral("7")), session_, db_));
    EXPECT_FALSE(SaleSerialTaken(invoice(QStringLiteral("12")), session_, db_));  // a non-tax invoice's number
    SaleSession otherYear = session_;
    otherYear.FYID = 2;
    SaleSession otherCompany = session_;
    otherCompany.CompanyID = 2;
    EXPECT_FALSE(SaleSerialTaken(invoice(QStringLiteral("7")), otherYear, db_));
    EXPECT_FALSE(SaleSerialTaken(invoice(QStringLiteral("7")), otherCompany, db_));

    SaleEntry stored = reload(seven);
    EXPECT_FALSE(SaleSerialTaken(stored, session_, db_));  // its own serial
    stored.DocNo = QStringLiteral("07");
    EXPECT_FALSE(SaleSerialTaken(stored, session_, db_));  // the same, as a number
    stored.DocNo = QStringLiteral("8");
    const auto refusal = ValidateSaleInvoice(stored, session_, nullptr);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->focus, Refusal::Focus::DocNo);
}

TEST_F(SaleChecks, InvoiceWithoutSalesTaxHasTheInvoiceChecksOnItsOwnType)
{
    save(invoice(QStringLiteral("9")));  // a sales tax invoice's serial is free
    SaleEntry simple = invoice(QStringLiteral("9"));
    simple.TranType = kSimpleInvoiceType;
    EXPECT_FALSE(ValidateSale(simple, session_, nullptr));
    save(simple);
    const auto taken = ValidateSale(simple, session_, nullptr);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->text.toStdString(),
              "This Serial No. already exists in either Sales Tax Invoices or Sale Invoices (Non Tax). Saving this would "
              "create duplicate values.");
    EXPECT_EQ(taken->focus, Refusal::Focus::DocNo);

    simple.DocNo = QStringLiteral("10");
    simple.PartyCodeTxt = QLatin1String(kWalkInCustomer);
    EXPECT_EQ(ValidateSale(simple, session_, nullptr)->text.toStdString(),
              "Select a correct customer to give debit for balance amount. Debit cannot be given to a Walk-in (Cash) "
              "Customer.");
    simple.PartyCodeTxt = QString::number(kSaleCustomer);
    simple.PartyCreditLimit = 100;  // the credit-limit question is the invoice's too
    int asked = 0;
    EXPECT_TRUE(ValidateSale(simple, session_, [&](const QString&, const QString&) {
        return ++asked, documents::Answer::No;
    }));
    EXPECT_EQ(asked, 1);
}

TEST_F(SaleChecks, StoredInvoiceTakesOutItsStoredBalance)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("3")));  // Balance 590 stored
    SaleEntry e = reload(tranNo);
    e.PartyCreditLimit = 1000;
    e.PartyBalanceAmount = 990;  // includes the stored 590
    int asked = 0;
    const SaleAsk count = [&](const QString&, const QString&) { return ++asked, documents::Answer::No; };
    EXPECT_FALSE(ValidateSaleInvoice(e, session_, count));  // 990 - 590 + 590
    saleTotals(e, 520, 90, 0);  // 20 more owed (a negative amount received is refused)
    EXPECT_TRUE(ValidateSaleInvoice(e, session_, count));
    EXPECT_EQ(asked, 1);
}

TEST_F(SaleChecks, QuotationChecksInTheirOrder)
{
    SaleEntry q = invoice(QStringLiteral("4"));
    q.TranType = kQuotationType;
    save(q);
    EXPECT_EQ(ValidateQuotation(q, session_)->text.toStdString(),
              "This Serial No. already exists. Saving this would create duplicate values.");
    q.DocNo = QStringLiteral("5");
    q.PartyNameTxt.clear();
    q.EmpList = {QStringLiteral("Nobody"), false, 0};
    EXPECT_EQ(ValidateQuotation(q, session_)->text.toStdString(), "Select a correct customer.");
    q.PartyNameTxt = QStringLiteral("Alpha");
    EXPECT_EQ(ValidateQuotation(q, session_)->text.toStdString(),
              "Select a correct employee or leave it blank if you do not want to save an employee reference.");
    q.EmpList = {};
    q.IncomeAcc.clear();                         // no income account on a quotation
    q.LocationList.matchesEntry = false;         // nor a location
    q.Received = 9999;
    EXPECT_FALSE(ValidateQuotation(q, session_));
    q.DocNo.clear();
    EXPECT_EQ(ValidateQuotation(q, session_)->text.toStdString(), "Serial number must be a numeric figure.");
}

} // namespace
} // namespace salestest
