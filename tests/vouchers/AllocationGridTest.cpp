// The allocation grid's rules as plain values: which cells may be edited, the limits of rates
// and amounts, the deductions from rates, the lookup of a typed invoice or bill among the
// party's open items, the row's cash amount and the totals under the grid.
#include "vouchers/AllocationGrid.h"
#include "vouchers/AllocationTotals.h"

#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <map>

using namespace vouchers;

namespace {

std::string AllocStr(const QString& s) { return s.toStdString(); }

// A cell as the grid shows it.
QString AllocShown(double v) { return text::Format(v, QStringLiteral("0.00;(0.00)")); }

TEST(AllocationGrid, DeductionsRoundToWholeUnitsHalfToEven)
{
    struct Case {
        const char* base;
        const char* rate;
        const char* expected;  // nullptr: the cell is left as it is
    };
    const Case cases[] = {
        {"250.00", "1.00", "2.00"},        // 2.5 goes to the even 2
        {"350.00", "1.00", "4.00"},        // 3.5 to the even 4
        {"1000.00", "2.5", "25.00"},
        {"1700", "20.00", "340.00"},       // G.S.T. on the invoice's sales tax
        {"0", "20.00", "0.00"},            // a non-tax invoice
        {"1005.00", "10", "100.00"},       // payments: 100.5 goes to 100
        {"1015.00", "10", "102.00"},       // 101.5 to 102
        {"1000.00", "150", "1500.00"},     // a refused rate still computes
        {"(1000.00)", "10", "-100.00"},
        {"1000.00", "", nullptr},          // no rate
        {"", "10", nullptr},               // no base
        {"abc", "10", nullptr},
        {"99999999999", "10", nullptr},    // beyond a 32-bit whole unit
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = DeductionText(QString::fromLatin1(c.base), QString::fromLatin1(c.rate));
        SCOPED_TRACE(std::string(c.base) + " at " + c.rate);
        if (c.expected)
            EXPECT_EQ(AllocStr(got.value_or(QStringLiteral("none"))), c.expected);
        else
            EXPECT_FALSE(got.has_value());
    }
}

TEST(AllocationGrid, RatesAndAmountsHaveTheirLimits)
{
    struct Case {
        int column;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {kAgWHTaxRt, "100", true},        {kAgWHTaxRt, "100.01", false}, {kAgSTRt, "", true},
        {kAgSTRt, "-5", true},            {kAgFloodTaxRt, "x", false},   {kAgTotPayment, "99999999", true},
        {kAgTotPayment, "100000000", false}, {kAgWHTax, "-50", true},    {kAgDiscount, "", false},
        {kAgAdvAdj, "abc", false},        {kAgInvoiceDate, "01-01-2024", false}, {kAgPayment, "5", false},
        {kAgPartyCode, "anything", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptAllocationValue(c.column, QString::fromLatin1(c.typed)), c.taken)
            << "column " << c.column << " typed " << c.typed;
}

TEST(AllocationGrid, CellsOfAnEmptyRowAskForTheInvoiceFirst)
{
    struct Case {
        bool receipt;
        int column;
        const char* invoice;
        bool allowed;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {true, kAgInvoiceNo, "", true, "", ""},
        {true, kAgInvoiceDate, "12", false, "", ""},
        {true, kAgPayment, "12", false, "Cannot Modify",
         "You can give amount in last column 'Amount Credited to Party'. This column is calculated automatically after "
         "adjusting taxes and other deductions."},
        {false, kAgPayment, "INV-7", false, "Cannot Modify",
         "You can give amount in last column 'Amount Debited to Party'. This column is calculated automatically after "
         "adjusting taxes and other deductions."},
        {true, kAgWHTaxRt, "", false, "Select Invoice", "Select invoice no. before entering with-holding tax rate."},
        {true, kAgWHTax, "", false, "Select Invoice", "Select invoice no. before entering with-holding tax amount."},
        {true, kAgFloodTaxRt, "", false, "Select Invoice", "Select invoice no. before entering flood tax rate."},
        {true, kAgFloodTax, "", false, "Select Invoice", "Select invoice no. before entering flood tax amount."},
        {true, kAgSTRt, "", false, "Select Invoice", "Select invoice no. before entering sales tax rate."},
        {true, kAgSTax, "", false, "Select Invoice", "Select invoice no. before entering sales tax amount."},
        {true, kAgAdvAdj, "", false, "Select Invoice", "Select invoice no. before entering advance adjustment."},
        {false, kAgDiscount, "", false, "Select Invoice", "Select invoice no. before entering discount."},
        {true, kAgTotPayment, "", false, "Select Invoice", "Select invoice no. before entering amount credited to party."},
        {false, kAgTotPayment, "", false, "Select Invoice", "Select invoice no. before entering amount debited to party."},
        {true, kAgTotPayment, "12", true, "", ""},
        {false, kAgDocNo, "", true, "", ""},
    };
    for (const Case& c : cases) {
        const AllocationEditCheck check = CheckAllocationEdit(c.receipt, c.column, QString::fromLatin1(c.invoice));
        SCOPED_TRACE("column " + std::to_string(c.column));
        EXPECT_EQ(check.allowed, c.allowed);
        EXPECT_EQ(AllocStr(check.title), c.title);
        EXPECT_EQ(AllocStr(check.message), c.message);
    }
}

TEST(AllocationGrid, EditedCellsRecomputeTheirDeductionsInOrder)
{
    auto targets = [](int column) {
        std::vector<int> out;
        for (const DeductionStep& s : DeductionsAfterEdit(column))
            out.push_back(s.target);
        return out;
    };
    EXPECT_EQ(targets(kAgTotPayment), (std::vector<int>{kAgWHTax, kAgFloodTax, kAgSTax}));
    EXPECT_EQ(targets(kAgWHTaxRt), (std::vector<int>{kAgWHTax, kAgFloodTax}));
    EXPECT_EQ(targets(kAgWHTax), (std::vector<int>{kAgFloodTax}));
    EXPECT_EQ(targets(kAgSTRt), (std::vector<int>{kAgSTax}));
    EXPECT_TRUE(targets(kAgSTax).empty());
    EXPECT_TRUE(targets(kAgDiscount).empty());
    const DeductionStep flood = DeductionsAfterEdit(kAgFloodTaxRt).at(0);
    EXPECT_EQ(flood.base, kAgWHTax);  // flood tax is a share of the withholding tax
    EXPECT_EQ(DeductionsAfterEdit(kAgSTRt).at(0).base, kAgTrAmountExTax);
}

OpenItem AllocItem(int docNo, const char* vendorInvNo, QDate date, double balance, double exTax = 0)
{
    OpenItem item;
    item.DocNo = docNo;
    if (vendorInvNo)
        item.VendorInvNo = QString::fromLatin1(vendorInvNo);
    item.TranDate = date;
    item.PartyCode = std::int64_t(12001003);
    item.TrAmountsExTax = exTax;
    item.BalAmt = balance;
    return item;
}

TEST(AllocationGrid, ATypedInvoiceNumberNamesTheEarliestOpenInvoice)
{
    // By date, then number, as the open-item list is ordered.
    const std::vector<OpenItem> items = {
        AllocItem(5, nullptr, QDate(2024, 1, 3), 100),
        AllocItem(12, nullptr, QDate(2024, 1, 4), 1000),
        AllocItem(5, nullptr, QDate(2024, 2, 1), 200),
    };
    struct Case {
        const char* typed;
        int found;
    };
    const Case cases[] = {{"12", 1}, {"0012", 1}, {" 12 ", 1}, {"5", 0}, {"999", -1}, {"", -1},
                          {"abc", -1}, {"12a", -1}, {"1,2", -1}, {"(12)", -1}, {"1.2e1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindOpenItem(items, true, QString::fromLatin1(c.typed)), c.found) << c.typed;
    EXPECT_EQ(FindOpenItem({}, true, QStringLiteral("12")), -1);
}

TEST(AllocationGrid, ATypedSupplierNumberIsAPatternOverTheOpenBills)
{
    const std::vector<OpenItem> bills = {
        AllocItem(40, "INV-7", QDate(2024, 1, 3), 500),
        AllocItem(41, "INV-3", QDate(2024, 1, 9), 300),
        AllocItem(42, "A'B", QDate(2024, 1, 10), 300),
        AllocItem(43, nullptr, QDate(2024, 1, 11), 300),
    };
    struct Case {
        const char* typed;
        int found;
    };
    const Case cases[] = {{"INV-7", 0}, {"inv-3", 1}, {"INV*", 0}, {"INV%", 0}, {"INV", -1},
                          {"INV-", -1}, {"A'B", -1},  {"x' OR '1'='1", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindOpenItem(bills, false, QString::fromLatin1(c.typed)), c.found) << c.typed;
}

TEST(AllocationGrid, AnOpenItemFillsTheRowAndLeavesTheRates)
{
    const OpenItem bill = AllocItem(40, "INV-7", QDate(2024, 1, 3), 500, 85);
    const std::vector<AllocationCell> cells = FillFromOpenItem(bill, false);
    std::map<int, db::Value> byColumn;
    for (const AllocationCell& c : cells)
        byColumn[c.column] = c.value;
    EXPECT_EQ(AllocStr(byColumn[kAgInvoiceNo].toString()), "INV-7");
    EXPECT_EQ(byColumn[kAgInvoiceDate].toDate(), QDate(2024, 1, 3));
    EXPECT_DOUBLE_EQ(byColumn[kAgPayment].toDouble(), 500);
    EXPECT_DOUBLE_EQ(byColumn[kAgTotPayment].toDouble(), 500);
    for (int zeroed : {kAgWHTax, kAgFloodTax, kAgSTax, kAgAdvAdj, kAgDiscount})
        EXPECT_DOUBLE_EQ(byColumn.at(zeroed).toDouble(), 0) << zeroed;
    EXPECT_EQ(byColumn[kAgPartyCode].toLongLong(), 12001003);
    EXPECT_DOUBLE_EQ(byColumn[kAgTrAmountExTax].toDouble(), 85);
    EXPECT_EQ(byColumn[kAgDocNo].toLongLong(), 40);
    for (int rate : {kAgWHTaxRt, kAgFloodTaxRt, kAgSTRt})
        EXPECT_EQ(byColumn.count(rate), 0u) << rate;

    const std::vector<AllocationCell> invoice = FillFromOpenItem(bill, true);
    EXPECT_EQ(invoice.front().value.toLongLong(), 40);  // receipts: our invoice number
    EXPECT_EQ(invoice.size() + 1, cells.size());         // no bill number column
}

// Rows as the grid holds them after RecalcPayment, and the totals under the grid.
TEST(AllocationTotals, PaymentsAndTotalsFollowTheRows)
{
    struct Row {
        double total, wht, flood, st, advAdj, disc;
    };
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* advance;
        std::vector<double> payments;
        const char* amt;
        const char* whTax;
        const char* floodTax;
        const char* disc;
        const char* amt2Party;
        const char* advTtl;
    };
    const Case cases[] = {
        {"deductions", {{1000, 45, 9, 0, 0, 5}}, "0.00", {941}, "941.00", "45.00", "9.00", "5.00", "1000.00", "0.00"},
        {"negative discount", {{1000, 0, 0, 0, 0, -5}}, "0.00", {1005}, "1005.00", "0.00", "0.00", " (5.00)", "1000.00",
         "0.00"},
        {"two rows and an advance", {{1000, 0, 0, 0, 0, 0}, {250, 0, 0, 0, 0, 0}}, "100", {1000, 250}, "1350.00",
         "0.00", "0.00", "0.00", "1350.00", "100.00"},
        {"empty advance", {}, "", {}, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"advance only", {}, "500", {}, "500.00", "0.00", "0.00", "0.00", "500.00", "500.00"},
        // A negative W.H.T. shows in parentheses: the payment reads it as 0, the sum keeps it.
        {"negative withholding tax", {{1000, -50, 0, 0, 0, 0}}, "0.00", {1000}, "1000.00", " (50.00)", "0.00",
         "0.00", "1000.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AllocationRow> rows(3);  // blank rows add nothing
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& r = c.rows[i];
            AllocationRow row;
            row.TotPayment = r.total;
            row.WHTax = r.wht;
            row.FloodTax = r.flood;
            row.STax = r.st;
            row.AdvAdj = r.advAdj;
            row.Discount = r.disc;
            const double payment = AllocationPayment(AllocShown(r.total), AllocShown(r.wht), AllocShown(r.flood),
                                                     AllocShown(r.st), AllocShown(r.advAdj), AllocShown(r.disc));
            EXPECT_DOUBLE_EQ(payment, c.payments[i]);
            row.Payment = payment;
            rows.push_back(row);
        }
        const AllocationTotals t = ComputeAllocationTotals(rows, QString::fromLatin1(c.advance));
        EXPECT_EQ(AllocStr(t.Amt), c.amt);
        EXPECT_EQ(AllocStr(t.WHTax), c.whTax);
        EXPECT_EQ(AllocStr(t.FloodTax), c.floodTax);
        EXPECT_EQ(AllocStr(t.Disc), c.disc);
        EXPECT_EQ(AllocStr(t.Amt2Party), c.amt2Party);
        EXPECT_EQ(AllocStr(t.AdvTtl), c.advTtl);
        EXPECT_EQ(t.advanceReset, QString::fromLatin1(c.advance).isEmpty());
    }
}

} // namespace
