// The check of an edited line-grid cell, the look-up of a typed item code in the shared item
// list, and the party balance beside the party box, on a fresh database of their own.
#include "documents/LineChecks.h"
#include "documents/PartyBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Rows.h"

#include <QDate>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace documents;

class LineChecksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status status;
        database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &status);
        ASSERT_TRUE(database) << status.message().toStdString();
        db::Database::SetCurrent(database);
        item("HW010002", "Brass Widget", 12.5, 7.25, true, 17, false, 3, 6.4);
        item("HW010001", "Steel Bolt", 4, 3, true, 17, true, 3, 2.75);
        item("O'NEIL", "Quoted Item", 1, 1, false, 2, false, 0);
        item("A%B", "Percent Item", 1, 1, true, 0, true, 0);
        item("AXB", "Plain Item", 1, 1, true, 0, true, 0);
        items.Open(db::Sql("SELECT * FROM StockLevel3 ORDER BY ItemCode"), database);
    }
    void TearDown() override
    {
        items.Close();
        db::Database::SetCurrent(nullptr);
    }

    void item(const char* code, const char* name, double selling, double purchase, bool type1, double rate1,
              bool type2, double rate2, double cost = 0)
    {
        testrows::Insert(database, "StockLevel3",
                         {"ItemCode", "ItemName", "Unit", "SellingPrice", "PurchasePrice", "Tax1RateType", "Tax1Rate",
                          "Tax2RateType", "Tax2Rate", "Status", "ValuationCost2"},
                         {code, name, "pcs", selling, purchase, type1, rate1, type2, rate2, false, cost});
    }

    // A line of HW010001: 10 at 4.00, a discount percent and packing details, 17% sales tax.
    static LineRow line()
    {
        LineRow r;
        r[kLineItemCode] = "HW010001";
        r[kLineItemName] = "Steel Bolt";
        r[kLineQuantity] = "10";
        r[kLineUnit] = "pcs";
        r[kLineRate] = "4";
        r[kLineGrossAmt] = "40.00";
        r[kLineDiscRate] = "5";
        r[kLineDiscAmt] = "2.00";
        r[kLineItemValue] = "38";
        r[kLineTax1RateType] = "True";
        r[kLineTax1Rate] = "17";
        r[kLineTax1Amt] = "6.00";
        r[kLineTax2RateType] = "True";
        r[kLineTax2Rate] = "0.00";
        r[kLineTax2Amt] = "0.00";
        r[kLineTotalInclTax] = "44.00";
        r[kLinePacking] = "2 cartons";
        return r;
    }

    std::shared_ptr<db::Database> database;
    db::Recordset items;
};

TEST_F(LineChecksTest, CellChecksAcceptRefuseAndWarn)
{
    const LineCheckConfig invoice = LineCheckConfig::SaleInvoices();
    const LineCheckConfig simple = LineCheckConfig::SaleInvoicesSimple();
    const LineCheckConfig returns = LineCheckConfig::SaleReturns();
    LineRow typedDiscount = line();  // no percentage: the amount is typed
    typedDiscount[kLineDiscRate] = "";
    LineRow service = line();
    service[kLineItemCode] = "service";
    const QString text250(250, QLatin1Char('x'));
    const QString text251(251, QLatin1Char('x'));
    constexpr bool warns = true;
    const std::nullopt_t refused = std::nullopt;

    struct Case {
        const char* what;
        const LineCheckConfig& config;
        int column;
        QString typed;
        LineRow row;
        double available;
        std::optional<QString> kept;  // the text the cell keeps; nullopt: refused
        bool warns = false;           // the short-stock message is shown
    } cases[] = {
        {"unknown code", invoice, kLineItemCode, "NOPE", line(), 0, refused},
        {"cleared code", invoice, kLineItemCode, "", line(), 0, refused},
        {"other letter case", invoice, kLineItemCode, "hw010002", line(), 0, "HW010002"},
        {"prefix and asterisk", invoice, kLineItemCode, "hw01*", line(), 0, "HW010001"},
        {"asterisk alone", invoice, kLineItemCode, "*", line(), 0, refused},
        {"leading asterisk", invoice, kLineItemCode, "*0001", line(), 0, refused},
        {"a quote", invoice, kLineItemCode, "o'neil", line(), 0, "O'NEIL"},
        {"a quote that closes nothing", invoice, kLineItemCode, "x' or '1'='1", line(), 0, refused},
        {"percent is literal", invoice, kLineItemCode, "a%b", line(), 0, "A%B"},
        {"trailing percent takes the first beginning", invoice, kLineItemCode, "A%", line(), 0, "A%B"},
        {"prefix and percent", invoice, kLineItemCode, "hw01%", line(), 0, "HW010001"},
        {"asterisks around take the first holding", invoice, kLineItemCode, "*0002*", line(), 0, "HW010002"},
        {"percents around, lowest code first", invoice, kLineItemCode, "%01%", line(), 0, "HW010001"},
        {"wildcards around nothing", invoice, kLineItemCode, "**", line(), 0, refused},
        {"percent alone", invoice, kLineItemCode, "%", line(), 0, refused},
        {"underscore does not widen", invoice, kLineItemCode, "A_B", line(), 0, refused},
        {"text is not trimmed", invoice, kLineItemCode, " HW010001", line(), 0, refused},
        {"cap", invoice, kLineQuantity, "99999999", line(), 1e9, "99999999"},
        {"above cap", invoice, kLineQuantity, "99999999.5", line(), 1e9, refused},
        {"grouping read as one number", invoice, kLineQuantity, "1,000", line(), 1e9, "1000"},
        {"zero and negatives", invoice, kLineQuantity, "-3", line(), 0, "-3"},
        {"not a number", invoice, kLineQuantity, "abc", line(), 0, refused},
        {"short stock", invoice, kLineQuantity, "11", line(), 10, "11", warns},
        {"equal to stock", invoice, kLineQuantity, "10", line(), 10, "10"},
        {"short stock, then above cap", invoice, kLineQuantity, "100000000", line(), 10, refused, warns},
        {"short stock on the simple invoice", simple, kLineQuantity, "11", line(), 10, "11", warns},
        {"no warning on returns", returns, kLineQuantity, "11", line(), 10, "11"},
        {"never for Service", invoice, kLineQuantity, "11", service, 10, "11"},
        {"description 250", invoice, kLineItemName, text250, line(), 0, text250},
        {"description 251", invoice, kLineItemName, text251, line(), 0, refused},
        {"packing 251", invoice, kLinePacking, text251, line(), 0, refused},
        {"unit", invoice, kLineUnit, "box", line(), 0, refused},
        {"value incl. tax", invoice, kLineTotalInclTax, "1", line(), 0, refused},
        {"rate cap", invoice, kLineRate, "99999999.5", line(), 0, refused},
        {"discount percent emptied", invoice, kLineDiscRate, "", line(), 0, ""},
        {"discount percent 100", invoice, kLineDiscRate, "100", line(), 0, "100"},
        {"discount percent 100.01", invoice, kLineDiscRate, "100.01", line(), 0, refused},
        {"discount equal to gross", invoice, kLineDiscAmt, "40", typedDiscount, 0, "40"},
        {"discount above gross", invoice, kLineDiscAmt, "40.01", typedDiscount, 0, refused},
        {"discount grouped above gross", invoice, kLineDiscAmt, "1,000", typedDiscount, 0, refused},
        {"discount empty", invoice, kLineDiscAmt, "", typedDiscount, 0, refused},
        {"percent tax rate 100", invoice, kLineTax1Rate, "100", line(), 0, "100"},
        {"percent tax rate 100.5", invoice, kLineTax1Rate, "100.5", line(), 0, refused},
        {"tax amount at value", invoice, kLineTax1Amt, "38", line(), 0, "38"},
        {"tax amount above value", invoice, kLineTax2Amt, "38.5", line(), 0, refused},
        {"tax amount rounded to cents", invoice, kLineTax1Amt, "5.675", line(), 0, "5.68"},
        {"negative tax amount rounded away from zero", invoice, kLineTax2Amt, "-1.125", line(), 0, "-1.13"},
        {"tax amount rounded to nothing", invoice, kLineTax1Amt, "-0.004", line(), 0, "0"},
        {"discount rounded to cents", invoice, kLineDiscAmt, "2.345", typedDiscount, 0, "2.35"},
        {"tax amount on the simple invoice", simple, kLineTax1Amt, "1", line(), 0, refused},
    };
    for (const Case& c : cases) {
        const CellCheck r = CheckCell(c.config, c.column, c.typed, c.row, c.available, items);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.accepted, c.kept.has_value());
        if (c.kept && r.accepted) {
            EXPECT_EQ(r.text, *c.kept);
            EXPECT_EQ(r.row[c.column], *c.kept);
        }
        EXPECT_EQ(r.message.has_value(), c.warns);
        if (r.message) {
            EXPECT_EQ(r.message->text, QString::fromUtf8(kShortStockText));
            EXPECT_EQ(r.message->title, QString::fromUtf8(kShortStockTitle));
        }
    }
}

TEST_F(LineChecksTest, PerUnitTaxRateIsCappedByTheLineValue)
{
    LineRow row = line();
    row[kLineTax1RateType] = "False";
    row[kLineItemValue] = "150";
    const LineCheckConfig config = LineCheckConfig::SaleInvoices();
    EXPECT_TRUE(CheckCell(config, kLineTax1Rate, "150", row, 0, items).accepted);
    EXPECT_FALSE(CheckCell(config, kLineTax1Rate, "150.01", row, 0, items).accepted);
}

TEST_F(LineChecksTest, TypedTaxAmountCountsInTheLineTotalAsTheCellShowsIt)
{
    const CellCheck r = CheckCell(LineCheckConfig::SaleInvoices(), kLineTax1Amt, "5.675", line(), 0, items);
    ASSERT_TRUE(r.accepted);
    EXPECT_DOUBLE_EQ(r.row[kLineTotalInclTax].toDouble(),
                     r.row[kLineItemValue].toDouble() + r.row[kLineTax1Amt].toDouble() + r.row[kLineTax2Amt].toDouble());
}

TEST_F(LineChecksTest, RetypedCodeRefillsTheLineAndResetsQuantityAndRate)
{
    LineRow row = line();
    row[kLineRate] = "9.99";  // typed over the catalogue price
    const CellCheck r = CheckCell(LineCheckConfig::SaleInvoices(), kLineItemCode, "HW010001", row, 0, items);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.row[kLineItemName], "Steel Bolt");
    EXPECT_EQ(r.row[kLineQuantity], "0.00");
    EXPECT_EQ(r.row[kLineRate], "4");
    EXPECT_EQ(r.row[kLineDiscAmt], "0.00");
    EXPECT_EQ(r.row[kLineTax2Rate], "0.00");
    EXPECT_EQ(r.row[kLineDiscRate], "5");           // kept
    EXPECT_EQ(r.row[kLinePacking], "2 cartons");    // kept
    EXPECT_EQ(r.row[kLineGrossAmt], "0.00");        // recomputed
    EXPECT_EQ(r.row[kLineTotalInclTax], "0.00");
}

TEST_F(LineChecksTest, LookupFillsFromTheWindowsPriceAndTaxSettings)
{
    struct Case {
        LineCheckConfig config;
        const char* rate;
        const char* tax1Rate;
    } cases[] = {
        {LineCheckConfig::SaleInvoices(), "12.5", "17"},
        {LineCheckConfig::SaleInvoicesSimple(), "12.5", "0.00"},
        {LineCheckConfig::PurchaseBills(), "7.25", "17"},
    };
    for (const Case& c : cases) {
        const std::optional<LineItemFill> fill = LookupLineItem(c.config, items, "HW010002");
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->ItemCode, "HW010002");
        EXPECT_EQ(fill->Unit, "pcs");
        EXPECT_EQ(fill->Rate, c.rate);
        EXPECT_EQ(fill->Tax1RateType, "True");
        EXPECT_EQ(fill->Tax1Rate, c.tax1Rate);
        EXPECT_EQ(fill->Tax2RateType, "False");
        EXPECT_EQ(fill->Tax2Rate, "0.00");  // the item's 3 is never copied
    }
    items.Close();
    EXPECT_FALSE(LookupLineItem(LineCheckConfig::SaleInvoices(), items, "HW010002"));
}

TEST_F(LineChecksTest, EditThatLeavesTheLineUncomputableIsRefused)
{
    // A per-unit tax of 99999999 on 99999999 units is beyond whole-unit range.
    LineRow row = line();
    row[kLineTax1RateType] = "False";
    row[kLineTax1Rate] = "99999999";
    EXPECT_FALSE(CheckCell(LineCheckConfig::SaleInvoices(), kLineQuantity, "99999999", row, 1e9, items).accepted);
}

// ---- The stock documents' checks ---------------------------------------------------------------

TEST_F(LineChecksTest, StockCellChecksRefuseSilently)
{
    const LineCheckConfig stock = LineCheckConfig::StockDocuments();
    LineRow typedDiscount = line();
    typedDiscount[kLineDiscRate] = "";
    LineRow perUnit = line();  // both rate types an amount per unit, on a value of 200
    perUnit[kLineTax1RateType] = "False";
    perUnit[kLineTax2RateType] = "False";
    perUnit[kLineItemValue] = "200";
    LineRow noType = line();
    noType[kLineTax1RateType] = "";
    noType[kLineTax2RateType] = "maybe";
    const QString text250(250, QLatin1Char('x'));
    const QString text251(251, QLatin1Char('x'));
    const std::nullopt_t refused = std::nullopt;

    struct Case {
        const char* what;
        int column;
        QString typed;
        LineRow row;
        std::optional<QString> kept;  // nullopt: refused
    } cases[] = {
        {"unknown code", kLineItemCode, "NOPE", line(), refused},
        {"cleared code", kLineItemCode, "", line(), refused},
        {"blank before", kLineItemCode, " HW010002", line(), refused},
        {"blank after", kLineItemCode, "HW010002 ", line(), refused},
        {"other letter case", kLineItemCode, "hw010002", line(), "HW010002"},
        {"prefix and asterisk", kLineItemCode, "hw01*", line(), "HW010001"},
        {"a quote", kLineItemCode, "x' or '1'='1", line(), refused},
        {"quantity at the cap", kLineQuantity, "99999999", line(), "99999999"},
        {"quantity above the cap", kLineQuantity, "99999999.01", line(), refused},
        {"grouped quantity above the cap", kLineQuantity, "120,000,000", line(), refused},
        {"zero quantity", kLineQuantity, "0", line(), "0"},
        {"negative quantity", kLineQuantity, "-3", line(), "-3"},
        {"empty quantity", kLineQuantity, "", line(), refused},
        {"lettered quantity", kLineQuantity, "abc", line(), refused},
        {"rate at the cap", kLineRate, "99999999", line(), "99999999"},
        {"rate above the cap", kLineRate, "99999999.01", line(), refused},
        {"empty percent", kLineDiscRate, "", line(), ""},
        {"percent 100", kLineDiscRate, "100", line(), "100"},
        {"percent 100.5", kLineDiscRate, "100.5", line(), refused},
        {"negative percent", kLineDiscRate, "-5", line(), "-5"},
        {"discount equal to the amount", kLineDiscAmt, "40", typedDiscount, "40"},
        {"discount above the amount", kLineDiscAmt, "40.01", typedDiscount, refused},
        {"empty discount", kLineDiscAmt, "", typedDiscount, refused},
        {"GST percent 100", kLineTax1Rate, "100", line(), "100"},
        {"GST percent 101", kLineTax1Rate, "101", line(), refused},
        {"GST per unit within the value", kLineTax1Rate, "150", perUnit, "150"},
        {"GST per unit above the value", kLineTax1Rate, "250", perUnit, refused},
        {"SED percent 101", kLineTax2Rate, "101", line(), refused},
        {"SED per unit within the value", kLineTax2Rate, "150", perUnit, "150"},
        {"SED per unit above the value", kLineTax2Rate, "250", perUnit, refused},
        {"GST without a rate type", kLineTax1Rate, "1", noType, refused},
        {"SED with an unreadable rate type", kLineTax2Rate, "1", noType, refused},
        {"lettered GST rate", kLineTax1Rate, "abc", line(), refused},
        {"description 250", kLineItemName, text250, line(), text250},
        {"description 251", kLineItemName, text251, line(), refused},
        {"packing 250", kLinePacking, text250, line(), text250},
        {"packing 251", kLinePacking, text251, line(), refused},
        {"unit", kLineUnit, "box", line(), refused},
        {"amount", kLineGrossAmt, "40.00", line(), refused},
        {"value", kLineItemValue, "1", line(), refused},
        {"GST rate type", kLineTax1RateType, "False", line(), refused},
        {"GST amount", kLineTax1Amt, "0", line(), refused},
        {"SED rate type", kLineTax2RateType, "False", line(), refused},
        {"SED amount", kLineTax2Amt, "0", line(), refused},
        {"value including tax", kLineTotalInclTax, "1", line(), refused},
        {"flowid", kLineFlowId, "77", line(), "77"},
        {"no such column", kLineColumns, "x", line(), "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellCheck r = CheckCell(stock, c.column, c.typed, c.row, 0, items);
        EXPECT_EQ(r.accepted, c.kept.has_value());
        EXPECT_FALSE(r.message.has_value());
        if (c.kept && r.accepted) {
            EXPECT_EQ(r.text, *c.kept);
        }
    }
}

TEST_F(LineChecksTest, StockCodeEntryTakesTheItemAtItsUnitCostWithoutTaxes)
{
    LineRow row = line();  // a line of HW010001 at 10 x 4, 5 % off
    row[kLineTax1Rate] = "17";
    const CellCheck r = CheckCell(LineCheckConfig::StockDocuments(), kLineItemCode, "hw010002", row, 0, items);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.text, "HW010002");
    EXPECT_EQ(r.row[kLineItemName], "Brass Widget");
    EXPECT_EQ(r.row[kLineUnit], "pcs");
    EXPECT_EQ(r.row[kLineRate], "6.4");           // ValuationCost2
    EXPECT_EQ(r.row[kLineQuantity], "0.00");
    EXPECT_EQ(r.row[kLineDiscAmt], "0.00");
    EXPECT_EQ(r.row[kLineTax1RateType], "True");  // the types come from the item...
    EXPECT_EQ(r.row[kLineTax2RateType], "False");
    EXPECT_EQ(r.row[kLineTax1Rate], "0.00");      // ...the rates do not
    EXPECT_EQ(r.row[kLineTax2Rate], "0.00");
    EXPECT_EQ(r.row[kLineDiscRate], "5");         // kept
    EXPECT_EQ(r.row[kLinePacking], "2 cartons");  // kept
    EXPECT_EQ(r.row[kLineGrossAmt], "0.00");
    EXPECT_EQ(r.row[kLineItemValue], "0");
    EXPECT_EQ(r.row[kLineTax1Amt], "0");
    EXPECT_EQ(r.row[kLineTax2Amt], "0");
    EXPECT_EQ(r.row[kLineTotalInclTax], "0.00");
}

TEST_F(LineChecksTest, AnItemWithoutAPriceLeavesTheRateAsItWas)
{
    ASSERT_TRUE(database->TryExecute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = Null WHERE ItemCode = 'AXB'")));
    items.Requery();
    LineRow row = line();
    row[kLineRate] = "9.5";
    const CellCheck r = CheckCell(LineCheckConfig::StockDocuments(), kLineItemCode, "AXB", row, 0, items);
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.row[kLineItemName], "Plain Item");
    EXPECT_EQ(r.row[kLineRate], "9.5");
}

// ---- Party balance ---------------------------------------------------------------------------

TEST_F(LineChecksTest, PartyBalanceCountsPostedLinesOfTheYearAndCompany)
{
    const QDate day(2024, 8, 1);
    const int customer = 12001005;
    testrows::InsertDoc(database, {.tranNo = 901, .type = 31, .date = day});
    testrows::InsertDoc(database, {.tranNo = 902, .type = 61, .date = day});
    testrows::InsertDoc(database, {.tranNo = 903, .type = 31, .date = day, .posted = false});
    testrows::InsertDoc(database, {.tranNo = 904, .type = 31, .date = day, .cancelled = true});
    testrows::InsertDoc(database, {.tranNo = 905, .type = 31, .date = day, .fy = 2});
    testrows::InsertDoc(database, {.tranNo = 906, .type = 31, .date = day, .company = 2});
    testrows::InsertLedgerLine(database, 901, customer, 1000.0, db::Value());
    testrows::InsertLedgerLine(database, 902, customer, db::Value(), 400.0);
    for (int tranNo = 903; tranNo <= 906; ++tranNo)
        testrows::InsertLedgerLine(database, tranNo, customer, 5000.0, db::Value());
    testrows::InsertLedgerLine(database, 901, 12001006, db::Value(), 250.0);
    testrows::InsertLedgerLine(database, 901, 12001007, 250.0, db::Value());
    testrows::InsertLedgerLine(database, 902, 12001007, db::Value(), 250.0);
    db::Connection connection(database);

    struct Case {
        const char* code;
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"12001005", "600.00 Dr", 600},
        {"12001006", "250.00 Cr", -250},
        {"12001007", "0.00 Cr", 0},  // lines that cancel out
        {"12001008", "0.00", 0},     // no lines
        {"1,000", "0.00", 0},        // numeric, but no account code
        {"12001005'", "0.00", std::nullopt},
        {"abc", "0.00", std::nullopt},
        {"", "0.00", std::nullopt},
    };
    for (const Case& c : cases) {
        const PartyBalanceFigure b = PartyBalance(connection, c.code, 1, 1);
        EXPECT_TRUE(b.ok) << c.code;
        EXPECT_EQ(b.text.toStdString(), c.text) << c.code;
        EXPECT_EQ(b.amount, c.amount) << c.code;
    }
}

} // namespace
