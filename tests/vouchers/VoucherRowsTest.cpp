// The rows a voucher is written as, computed without a database: ledger lines of every kind
// of voucher, their narrations, the header columns and the settlement rows.
#include "VoucherFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vtest {
namespace {

// An expected ledger line: account (kBankSide = the bank or cash account, kPartySide = the
// party), side and amount.
constexpr std::int64_t kBankSide = -1;
constexpr std::int64_t kPartySide = -2;
struct Expected {
    std::int64_t account;
    char side;  // 'D' or 'C'
    double amount;
};

std::int64_t resolve(std::int64_t account, const VoucherEntry& e)
{
    if (account == kBankSide)
        return e.BankCode.toLongLong();
    if (account == kPartySide)
        return e.PartyCode.toLongLong();
    return account;
}

void expectLines(const std::vector<LedgerLine>& lines, const std::vector<Expected>& expected, const VoucherEntry& e)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i].AccCode.toLongLong(), resolve(expected[i].account, e));
        const db::Value& amount = expected[i].side == 'D' ? lines[i].Debit : lines[i].Credit;
        const db::Value& other = expected[i].side == 'D' ? lines[i].Credit : lines[i].Debit;
        EXPECT_TRUE(other.isNull());
        EXPECT_TRUE(db::money::Equal(amount.toDouble(), expected[i].amount)) << amount.toDouble();
    }
}

// Debits equal credits over the lines the voucher stores.
void expectBalanced(const VoucherEntry& e)
{
    std::vector<LedgerLine> all = PettyLedgerLines(e);
    for (const LedgerLine& l : ComputeLedgerLines(e))
        all.push_back(l);
    db::money::Sum debit, credit;
    for (const LedgerLine& l : all) {
        debit.add(l.Debit.toDouble());
        credit.add(l.Credit.toDouble());
    }
    EXPECT_TRUE(db::money::Equal(debit.value(), credit.value())) << debit.value() << " vs " << credit.value();
}

struct PartyCase {
    const char* name;
    VoucherType type;
    std::vector<AllocationRow> rows;
    double advance;
    std::vector<Expected> lines;
};
void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.name; }

std::vector<PartyCase> partyCases()
{
    std::vector<PartyCase> cases;
    for (VoucherType t : {BR, CR}) {
        const bool bank = t == BR;
        cases.push_back({bank ? "BR_withholding" : "CR_withholding", t, {Settle(t, 12, 10000, 500)}, 0,
                         {{kBankSide, 'D', 9500}, {kPartySide, 'C', 10000}, {kAdvanceIncomeTaxDeducted, 'D', 500}}});
        cases.push_back({bank ? "BR_everything" : "CR_everything", t, {Settle(t, 12, 1000, 50, 10, 20, 100, 30)}, 200,
                         {{kBankSide, 'D', 990},
                          {kPartySide, 'C', 1200},
                          {kAdvanceIncomeTaxDeducted, 'D', 50},
                          {kFloodTaxPayable, 'D', 10},
                          {kSalesTaxPayable, 'D', 20},
                          {kPartySide, 'D', 100},
                          {kDiscountGivenToParties, 'D', 30}}});
        cases.push_back({bank ? "BR_negative_discount" : "CR_negative_discount", t,
                         {Settle(t, 12, 1000, 0, 0, 0, 0, -50)}, 0,
                         {{kBankSide, 'D', 1050}, {kPartySide, 'C', 1000}, {kDiscountGivenToParties, 'C', 50}}});
        cases.push_back({bank ? "BR_advance_only" : "CR_advance_only", t, {}, 1500,
                         {{kBankSide, 'D', 1500}, {kPartySide, 'C', 1500}}});
    }
    for (VoucherType t : {BP, CP}) {
        const bool bank = t == BP;
        cases.push_back({bank ? "BP_withholding" : "CP_withholding", t, {Settle(t, 12, 10000, 500)}, 0,
                         {{kPartySide, 'D', 10000}, {kBankSide, 'C', 9500}, {kIncomeTaxDeductedOfOtherParties, 'C', 500}}});
        cases.push_back({bank ? "BP_everything" : "CP_everything", t, {Settle(t, 12, 1000, 50, 10, 20, 100, 30)}, 200,
                         {{kPartySide, 'D', 1200},
                          {kBankSide, 'C', 990},
                          {kIncomeTaxDeductedOfOtherParties, 'C', 50},
                          {kFloodTaxPayable, 'C', 10},
                          {kSalesTaxPayable, 'C', 20},
                          {kPartySide, 'C', 100},
                          {kDiscountEarned, 'C', 30}}});
        cases.push_back({bank ? "BP_negative_discount" : "CP_negative_discount", t,
                         {Settle(t, 12, 1000, 0, 0, 0, 0, -50)}, 0,
                         {{kPartySide, 'D', 1000}, {kBankSide, 'C', 1050}, {kDiscountEarned, 'D', 50}}});
        cases.push_back({bank ? "BP_advance_only" : "CP_advance_only", t, {}, 1500,
                         {{kPartySide, 'D', 1500}, {kBankSide, 'C', 1500}}});
    }
    return cases;
}

class PartyLines : public ::testing::TestWithParam<PartyCase> {};

TEST_P(PartyLines, LinesInOrderAndBalanced)
{
    const PartyCase& c = GetParam();
    const VoucherEntry e = Party(c.type, c.rows, c.advance);
    expectLines(ComputeLedgerLines(e), c.lines, e);
    expectBalanced(e);
}

INSTANTIATE_TEST_SUITE_P(AllVouchers, PartyLines, ::testing::ValuesIn(partyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct PettyCase {
    const char* name;
    VoucherType type;
    std::vector<Expected> counter;  // the bank or cash lines after the voucher lines
};
void PrintTo(const PettyCase& c, std::ostream* os) { *os << c.name; }

class PettyLines : public ::testing::TestWithParam<PettyCase> {};

TEST_P(PettyLines, CounterLinesAndBalance)
{
    const PettyCase& c = GetParam();
    const VoucherEntry e = Petty(c.type, {{40001001, "first", 100}, {40001002, nullptr, 50}});

    // The voucher lines: the grid's side, a missing description taken from the remarks.
    const std::vector<LedgerLine> lines = PettyLedgerLines(e);
    const char side = isReceipt(c.type) ? 'C' : 'D';
    expectLines(lines, {{40001001, side, 100}, {40001002, side, 50}}, e);
    EXPECT_EQ(lines[0].Desc.toString(), "first");
    EXPECT_EQ(lines[1].Desc.toString(), "remarks");

    const std::vector<LedgerLine> counter = ComputeLedgerLines(e);
    expectLines(counter, c.counter, e);
    if (RulesOf(c.type).counterLinePerPettyLine) {
        EXPECT_EQ(counter[0].Desc.toString(), "first");
        EXPECT_EQ(counter[1].Desc.toString(), "remarks");
    } else {
        EXPECT_EQ(counter[0].Desc.toString(), "remarks");
    }
    expectBalanced(e);
}

INSTANTIATE_TEST_SUITE_P(AllVouchers, PettyLines,
                         ::testing::Values(PettyCase{"BR", BR, {{kBankSide, 'D', 150}}},
                                           PettyCase{"CR", CR, {{kBankSide, 'D', 100}, {kBankSide, 'D', 50}}},
                                           PettyCase{"BP", BP, {{kBankSide, 'C', 150}}},
                                           PettyCase{"CP", CP, {{kBankSide, 'C', 100}, {kBankSide, 'C', 50}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VoucherRows, BankReceiptOfTwoInvoicesWithWithholding)
{
    VoucherEntry e = Party(BR, {Settle(BR, 12, 6000, 300), Settle(BR, 15, 4000, 200)});
    EXPECT_EQ(InvoiceList(e), "12, 15, ");
    EXPECT_EQ(AmountSummary(e), "Chq Rec Rs.9500.00, WHT Rs.500.00");
    const std::vector<LedgerLine> lines = ComputeLedgerLines(e);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Desc.toString(), "Alpha Traders - Invoices 12, 15, Chq Rec Rs.9500.00, WHT Rs.500.00");
    EXPECT_EQ(lines[1].Desc.toString(), "Cheque Rcvd - Invoices 12, 15, Chq Rec Rs.9500.00, WHT Rs.500.00");
    EXPECT_EQ(lines[2].Desc.toString(), lines[0].Desc.toString());
    EXPECT_EQ(lines[2].AccName.toString(), "Advance Income Tax Deducted");
}

TEST(VoucherRows, NarrationsOfEveryLine)
{
    const VoucherEntry r = Party(CR, {Settle(CR, 12, 1000, 50, 10, 20, 100, 30)}, 200);
    const QString summary = "Cash Rec Rs.990.00, WHT Rs.50.00, FT Rs.10.00, ST Rs.20.00, Adv. Adj. Rs.100.00, Disc. Rs.30.00";
    EXPECT_EQ(AmountSummary(r), summary);
    std::vector<LedgerLine> lines = ComputeLedgerLines(r);
    EXPECT_EQ(lines[0].Desc.toString(), "Alpha Traders - Invoices 12, " + summary);
    EXPECT_EQ(lines[1].Desc.toString(), "Cash Rcvd - Invoices 12, " + summary);
    EXPECT_EQ(lines[5].Desc.toString(), "Advance Adjusted - Invoices 12, " + summary);
    EXPECT_EQ(lines[6].Desc.toString(), lines[0].Desc.toString());

    // On a payment the vendor's debit line comes first; the other lines narrate as it does.
    const VoucherEntry p = Party(BP, {Settle(BP, 12, 1000, 50)});
    lines = ComputeLedgerLines(p);
    EXPECT_EQ(lines[0].Desc.toString(), "Cheque Paid - Invoices V-12, Chq Paid Rs.950.00, WHT Rs.50.00");
    EXPECT_EQ(lines[1].Desc.toString(), "Beta Supplies - Invoices V-12, Chq Paid Rs.950.00, WHT Rs.50.00");
    EXPECT_EQ(lines[2].Desc.toString(), lines[0].Desc.toString());
    EXPECT_EQ(lines[2].AccName.toString(), "Income Tax Deducted of Other Parties");
    EXPECT_EQ(AmountSummary(Party(CP, {})), "Cash Paid Rs.0.00");
}

TEST(VoucherRows, NegativeTotalsWriteNoLineAndNoSummaryPart)
{
    VoucherEntry e = Party(BR, {Settle(BR, 12, 1000)});
    e.WHTax = box(-5);
    e.FloodTax = box(-5);
    e.GSTax = box(-5);
    e.AdvAdj = box(-5);
    e.Disc = box(-5);
    EXPECT_EQ(AmountSummary(e), "Chq Rec Rs.1000.00");
    const std::vector<LedgerLine> lines = ComputeLedgerLines(e);
    ASSERT_EQ(lines.size(), 3u);  // the pair and the discount credit
    EXPECT_EQ(lines[2].AccCode.toLongLong(), kDiscountGivenToParties);
    EXPECT_TRUE(db::money::Equal(lines[2].Credit.toDouble(), 5));
}

TEST(VoucherRows, HeaderColumnsOfAPartyAndAPettyVoucher)
{
    VoucherEntry e = Party(BR, {Settle(BR, 12, 1000, 0, 0, 0, 0, -50)}, 25, QStringLiteral("17"));
    e.CancelOption = true;
    e.JobList = {QStringLiteral("J-1 Fitting"), true, 9};

    // The company, year, user and time stamps are the writer's.
    const HeaderColumns insert = ComputeHeader(e);
    ASSERT_EQ(insert.size(), 43u);
    EXPECT_STREQ(insert.front().name, "DocNo");
    EXPECT_STREQ(insert.back().name, "InvLedger");
    EXPECT_EQ(HeaderValue(insert, "DocNo2").toLongLong(), 17);
    EXPECT_EQ(HeaderValue(insert, "Nature").toString(), "Customer Receipt");
    EXPECT_EQ(HeaderValue(insert, "JobIDFrom").toLongLong(), 9);
    EXPECT_EQ(HeaderValue(insert, "JobIDTo").toLongLong(), 9);
    EXPECT_EQ(HeaderValue(insert, "EmpID").toLongLong(), 0);
    EXPECT_EQ(HeaderValue(insert, "D1").toString(), "CH-77");
    EXPECT_EQ(HeaderValue(insert, "D1Date").toString(), "07-15-2023");
    EXPECT_EQ(HeaderValue(insert, "Text1").toString(), "Alpha Traders");
    EXPECT_EQ(HeaderValue(insert, "Text3").toString(), "Cheque");
    EXPECT_EQ(HeaderValue(insert, "Text4").toString(), "Metro Bank");
    EXPECT_EQ(HeaderValue(insert, "Text8").toString(), "12, ");
    EXPECT_DOUBLE_EQ(HeaderValue(insert, "Discount").toDouble(), -50);
    EXPECT_DOUBLE_EQ(HeaderValue(insert, "TrAmount").toDouble(), 1025);
    EXPECT_DOUBLE_EQ(HeaderValue(insert, "Received").toDouble(), 1075);
    EXPECT_DOUBLE_EQ(HeaderValue(insert, "Balance").toDouble(), 25);
    EXPECT_EQ(HeaderValue(insert, "WordsAmt").toString(), "Some Amount only.");
    for (const char* stamp : {"FYID", "CompanyID", "UserAdded", "TimeAdded", "UserEdited", "TimeEdited"})
        EXPECT_TRUE(HeaderValue(insert, stamp).isNull()) << stamp;
    EXPECT_EQ(HeaderValue(insert, "Posted").toLongLong(), 1);
    EXPECT_EQ(HeaderValue(insert, "Cancel").toLongLong(), 1);

    // A petty cash payment: no party, no cheque, no totals but the voucher total.
    VoucherEntry p = Petty(CP, {{40001001, "x", 80}});
    const HeaderColumns petty = ComputeHeader(p);
    EXPECT_EQ(HeaderValue(petty, "Nature").toString(), "Petty Payment");
    EXPECT_EQ(HeaderValue(petty, "PartyCode").toLongLong(), 0);
    EXPECT_EQ(HeaderValue(petty, "D1").toString(), "");
    EXPECT_EQ(HeaderValue(petty, "Text1").toString(), "");
    EXPECT_EQ(HeaderValue(petty, "Text3").toString(), "Cash");
    EXPECT_EQ(HeaderValue(petty, "Text8").toString(), "");
    for (const char* zero : {"Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage", "Balance"})
        EXPECT_EQ(HeaderValue(petty, zero).toDouble(), 0) << zero;
    EXPECT_DOUBLE_EQ(HeaderValue(petty, "TrAmount").toDouble(), 80);
    EXPECT_DOUBLE_EQ(HeaderValue(petty, "Received").toDouble(), 80);
    EXPECT_DOUBLE_EQ(WordsAmount(p), 80);
}

TEST(VoucherRows, SettlementRowsKeepTheGridAndTakeTheVouchersColumns)
{
    VoucherSession s;
    s.CompanyID = 1;
    s.FYID = 2;
    AllocationRow foreignParty = Settle(BP, 3, 700, 0, 0, 0, 0, 0, 99);
    AllocationRow noAmounts;
    noAmounts.VendorInvNo = QStringLiteral("V-9");
    AllocationRow cleared = Settle(BP, 4, 100);
    cleared.VendorInvNo = db::Value();
    VoucherEntry e = Party(BP, {foreignParty, AllocationRow(), cleared, noAmounts}, 0, QStringLiteral("44"));

    const std::vector<AllocationRow> rows = ComputeSettlementRows(e, s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].VendorInvNo.toString(), "V-3");
    EXPECT_EQ(rows[0].DocNo.toLongLong(), 3);
    EXPECT_EQ(rows[0].PartyCode.toLongLong(), kVendor);  // the voucher's party, not the grid's
    EXPECT_EQ(rows[0].DocNo2.toLongLong(), 44);
    EXPECT_EQ(rows[0].TranDate2.toDate(), e.TrDate);
    EXPECT_EQ(rows[0].TranDate.toDate(), QDate(2000, 1, 1));
    EXPECT_EQ(rows[0].TranType.toLongLong(), 28);
    EXPECT_EQ(rows[0].TrAmount.toDouble(), 0);
    EXPECT_EQ(rows[0].Return.toDouble(), 0);
    EXPECT_EQ(rows[0].FYID.toLongLong(), 2);
    EXPECT_DOUBLE_EQ(rows[0].TotPayment.toDouble(), 700);
    EXPECT_EQ(rows[1].VendorInvNo.toString(), "V-9");
    EXPECT_TRUE(rows[1].Payment.isNull());
    EXPECT_EQ(InvoiceList(e), "V-3, V-9, ");

    // A petty voucher keeps no settlement row.
    e.RecOpt = VoucherKind::Petty;
    EXPECT_TRUE(ComputeSettlementRows(e, s).empty());
    EXPECT_EQ(InvoiceList(e), "");
}

TEST(VoucherRows, ReadingsOfABox)
{
    EXPECT_EQ(PlainReading(" (150.00)"), 0);
    EXPECT_EQ(PlainReading("150.00"), 150);
    EXPECT_EQ(PlainReading("12abc"), 12);
    EXPECT_EQ(SignedReading(" (150.00)"), -150);
    EXPECT_EQ(AmountValue(" (150.00)").toDouble(), -150);
    EXPECT_TRUE(AmountValue("").isNull());
    EXPECT_TRUE(AmountValue("abc").isText());
    EXPECT_EQ(WholeValue("0012").toLongLong(), 12);
    EXPECT_TRUE(WholeValue("x1").isText());
}

TEST(VoucherRows, NewVoucherEntry)
{
    VoucherSession s;
    VoucherEntry previous = Petty(BR, {{1, "a", 1}});
    previous.PostOpt = true;
    s.AutoPost = 0;
    VoucherEntry e = NewVoucherEntry(BR, previous, 8, s, QDate(2024, 3, 4));
    EXPECT_TRUE(e.Adding);
    EXPECT_EQ(e.DocNo, "8");
    EXPECT_EQ(e.TrDate, QDate(2024, 3, 4));
    EXPECT_EQ(e.RecOpt, VoucherKind::Petty);  // the kind of the previous voucher stays
    EXPECT_FALSE(e.PostOpt);
    EXPECT_EQ(e.AdvTxt, "0.00");
    EXPECT_TRUE(e.PartyCode.isEmpty() && e.BankCode.isEmpty() && e.Desc.isEmpty());
    EXPECT_EQ(e.allocations.size(), 50u);
    EXPECT_EQ(e.pettyLines.size(), 200u);
    EXPECT_TRUE(IsBlankKey(e.pettyLines[0].AccCode));
    s.AutoPost = 1;
    EXPECT_TRUE(NewVoucherEntry(BR, previous, 1, s).PostOpt);
    s.AutoPost = 7;  // neither preference: the box stays as it was
    EXPECT_TRUE(NewVoucherEntry(BR, previous, 1, s).PostOpt);
}

} // namespace
} // namespace vtest
