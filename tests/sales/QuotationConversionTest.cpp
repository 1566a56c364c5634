// The invoices a quotation converts into, as values: one table of quotations (both taxes,
// sales tax only, no tax, line discounts) converted to each kind, and the rows written.
#include "sales/QuotationConversion.h"

#include "documents/AmountInWords.h"
#include "documents/LineArithmetic.h"

#include "SalesFixture.h"

#include <gtest/gtest.h>

using namespace salestest;

namespace {

struct QuoteLine {
    double quantity, rate, discount, tax1, tax2;
};

struct QuoteCase {
    const char* name;
    std::vector<QuoteLine> lines;
    std::vector<std::int64_t> taxAccounts;  // the tax invoice's ledger, between customer and sales
    double net;                             // the lines' value after discounts
};

StockLine quoteLine(int n, const QuoteLine& q)
{
    StockLine l = saleLine(n == 1 ? "A1" : "B2", q.quantity, q.rate);
    l.DiscAmt = q.discount;
    l.ItemValue = q.quantity * q.rate - q.discount;
    l.Tax1Amt = q.tax1;
    l.Tax2Amt = q.tax2;
    l.Tax2Rate = q.tax2 > 0 ? 3.0 : 0.0;
    // As the grid stores it: the value as its cell shows it (two decimals) with the taxes.
    l.TotalInclTax = text::RoundHalfAway(q.quantity * q.rate - q.discount, 2) + q.tax1 + q.tax2;
    return l;
}

class QuotationConversionTest : public SalesDb {
protected:
    SaleEntry quotation(const QuoteCase& c) const
    {
        SaleEntry e;
        e.TranType = kQuotationType;
        e.Terms = QStringLiteral("30 days");
        e.Desc = QStringLiteral("remarks");
        e.PartyCodeTxt = QString::number(kSaleCustomer);
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.PartyAddress = QStringLiteral("Main Road");
        e.EmpList = {QStringLiteral("Ali"), true, 4};
        int n = 0;
        for (const QuoteLine& q : c.lines) {
            e.lines.push_back(quoteLine(++n, q));
            e.lines.push_back(StockLine());  // a blank row between
        }
        const documents::QuotationTotals t = documents::ComputeQuotationTotals(documents::SumLines(e.lines));
        e.TExc = documents::SignedReading(t.TExc);
        e.GST = documents::SignedReading(t.GST);
        e.SED = documents::SignedReading(t.SED);
        e.TInc = documents::SignedReading(t.TInc);
        return e;
    }
};

const QuoteCase kQuotes[] = {
    {"both taxes", {{2, 100, 0, 36, 6}, {1, 300, 0, 54, 9}}, {kSalesTaxPayable, kFurtherTaxPayable}, 500},
    {"sales tax only", {{2, 100, 0, 36, 0}, {1, 300, 0, 54, 0}}, {kSalesTaxPayable}, 500},
    {"no tax", {{2, 100, 0, 0, 0}}, {}, 200},
    {"line discounts", {{2, 100, 20, 32.4, 0}, {1, 300, 0, 54, 0}}, {kSalesTaxPayable}, 480},
    // Each line's value shows 100.00 while the unrounded values add up to 199.992.
    {"discounts of three decimals", {{1, 100, 0.004, 17, 0}, {1, 100, 0.004, 17, 0}}, {kSalesTaxPayable}, 200},
};

double ledgerSide(const std::vector<documents::LedgerLine>& ledger, bool debit)
{
    double sum = 0;
    for (const documents::LedgerLine& l : ledger)
        sum += (debit ? l.Debit : l.Credit).toDouble();
    return sum;
}

} // namespace

TEST_F(QuotationConversionTest, EachQuotationGivesBalancedInvoicesOfBothKinds)
{
    const QDate today(2024, 3, 5);
    session_.SLocation = 3;
    for (const QuoteCase& c : kQuotes) {
        const SaleEntry e = quotation(c);
        const InvoiceSource captured = CaptureQuotation(e);
        for (const int type : {kSaleInvoiceType, kSimpleInvoiceType}) {
            SCOPED_TRACE(std::string(c.name) + (type == kSaleInvoiceType ? " / tax" : " / non-tax"));
            const documents::Document d = QuotationInvoice(captured, type, 8, today, session_);
            const auto col = [&](const char* name) { return documents::HeaderValue(d.header, QLatin1String(name)); };
            const bool tax = type == kSaleInvoiceType;
            const double amount = tax ? e.TInc : c.net;

            // Ledger: customer, the taxes above 0, "Sales" with the net value; balanced.
            std::vector<std::int64_t> accounts{kSaleCustomer};
            if (tax)
                accounts.insert(accounts.end(), c.taxAccounts.begin(), c.taxAccounts.end());
            accounts.push_back(kSaleIncome);
            std::vector<std::int64_t> written;
            for (const documents::LedgerLine& l : d.ledger)
                written.push_back(l.AccCode.toLongLong());
            EXPECT_EQ(written, accounts);
            EXPECT_TRUE(documents::LedgerBalances(d.ledger));
            EXPECT_DOUBLE_EQ(ledgerSide(d.ledger, true), amount);
            EXPECT_DOUBLE_EQ(d.ledger.back().Credit.toDouble(), c.net);
            EXPECT_EQ(d.ledger.front().Desc.toString(), SaleNarration(e.lines, session_.CurrencySymbol));
            EXPECT_EQ(d.ledger.back().Desc.toString(), QStringLiteral("Alpha Traders - ") + SaleNarration(e.lines, session_.CurrencySymbol));

            // Header.
            EXPECT_EQ(col("DocNo").toLongLong(), 8);
            EXPECT_EQ(col("TranDate").toDate(), today);
            EXPECT_EQ(col("TranType").toInt(), type);
            EXPECT_EQ(col("PartyCode").toLongLong(), kSaleIncome);
            EXPECT_EQ(col("PartyCode2").toLongLong(), kSaleCustomer);
            EXPECT_EQ(col("EmpID").toLongLong(), 4);
            EXPECT_EQ(col("JobIDFrom").toLongLong(), 0);
            EXPECT_EQ(col("LocationTo").toLongLong(), 3);
            for (const char* empty : {"D1", "D1Date", "D2", "D2Date", "Text6", "Text11", "Text12"})
                EXPECT_TRUE(col(empty).toString().isEmpty()) << empty;
            EXPECT_DOUBLE_EQ(col("TrAmount").toDouble(), amount);
            EXPECT_DOUBLE_EQ(col("Balance").toDouble(), amount);
            EXPECT_DOUBLE_EQ(col("Received").toDouble(), 0);
            EXPECT_DOUBLE_EQ(col("Tax1").toDouble(), tax ? e.GST : 0);
            EXPECT_DOUBLE_EQ(col("Tax2").toDouble(), tax ? e.SED : 0);
            EXPECT_EQ(col("WordsAmt").toString(), documents::StoredAmountWords(amount));

            // Lines: the kept ones, 1..n, at the session's location with job 0; no tax without tax.
            const documents::ChildRows& stock = d.children.at(0);
            ASSERT_EQ(stock.rows.size(), c.lines.size());
            const auto cell = [&](std::size_t row, const char* name) {
                return stock.rows[row].values.at(stock.columns.indexOf(QLatin1String(name)));
            };
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(cell(i, "Serial").toLongLong(), static_cast<long long>(i + 1));
                EXPECT_EQ(cell(i, "LocationID").toLongLong(), 3);
                EXPECT_EQ(cell(i, "JobID").toLongLong(), 0);
                EXPECT_DOUBLE_EQ(cell(i, "Tax1Amt").toDouble(), tax ? c.lines[i].tax1 : 0);
                EXPECT_DOUBLE_EQ(cell(i, "Tax2Rate").toDouble(), tax ? (c.lines[i].tax2 > 0 ? 3.0 : 0.0) : 0);
                EXPECT_DOUBLE_EQ(cell(i, "TotalInclTax").toDouble(),
                                 tax ? text::RoundHalfAway(c.lines[i].quantity * c.lines[i].rate - c.lines[i].discount,
                                                           2) +
                                           c.lines[i].tax1 + c.lines[i].tax2
                                     : cell(i, "ItemValue").toDouble());
            }

            // The receivable row: the whole amount open.
            const documents::ChildRows& aging = d.children.at(1);
            ASSERT_EQ(aging.rows.size(), 1u);
            const auto agingCell = [&](const char* name) {
                return aging.rows[0].values.at(aging.columns.indexOf(QLatin1String(name)));
            };
            EXPECT_DOUBLE_EQ(agingCell("TrAmount").toDouble(), amount);
            EXPECT_DOUBLE_EQ(agingCell("TrAmountExTax").toDouble(), tax ? e.GST : 0);
            EXPECT_DOUBLE_EQ(agingCell("TotPayment").toDouble(), 0);
            EXPECT_EQ(agingCell("TranType").toInt(), type);
            EXPECT_EQ(agingCell("TranDate").toDate(), today);
        }
    }
}

TEST_F(QuotationConversionTest, ACustomerCodeThatIsNoAccountIsRefused)
{
    // The fixture's chart holds the customer.
    EXPECT_FALSE(QuotationCustomerRefusal(QString::number(kSaleCustomer), db_));
    for (const char* code : {"", "  ", "12001999", "abc"}) {
        const std::optional<Refusal> refusal = QuotationCustomerRefusal(QLatin1String(code), db_);
        ASSERT_TRUE(refusal) << code;
        EXPECT_EQ(refusal->text.toStdString(), "Select a correct customer.");
    }
}
