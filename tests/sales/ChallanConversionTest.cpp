// A saved delivery challan converted into an invoice of either kind, read back from the
// database: one table of challans (sales tax only, both taxes, tax totals of 0, without tax,
// line discounts, no lines).
#include "sales/ChallanConversion.h"

#include "documents/BoxReadings.h"

#include "SalesFixture.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

using namespace salestest;

namespace {

using ChallanLineCase = LineFigures;

struct ChallanCase {
    const char* name;
    std::uint8_t code;  // 3: sales tax invoice, 4: without tax
    std::vector<ChallanLineCase> lines;
    std::vector<const char*> ledger;  // account names in order
    double amount;                    // the invoice's amount
    double net;                       // the "Sales" credit
};

const ChallanCase kChallans[] = {
    {"sales tax only", 3, {{2, 100, 0, 34, 0}, {1, 50, 0, 8.5, 0}},
     {"Gamma Stores", "Sales Tax Payable", "Sales"}, 292.5, 250},
    {"both taxes", 3, {{2, 100, 0, 34, 6}}, {"Gamma Stores", "Sales Tax Payable",
                                             "Further Tax on Unregistered Payable", "Sales"}, 240, 200},
    {"tax totals of 0", 3, {{2, 100, 0, 0, 0}}, {"Gamma Stores", "Sales"}, 200, 200},
    {"without tax", 4, {{2, 100, 0, 34, 6}}, {"Gamma Stores", "Sales"}, 200, 200},
    {"line discounts, tax", 3, {{2, 100, 20, 30.6, 0}}, {"Gamma Stores", "Sales Tax Payable", "Sales"}, 210.6, 180},
    {"line discounts, without tax", 4, {{2, 100, 20, 30.6, 0}}, {"Gamma Stores", "Sales"}, 180, 180},
    {"no lines", 3, {}, {"Gamma Stores", "Sales"}, 0, 0},
};

class ChallanConversionTest : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        // The invoice debits the customer, who must be in the chart.
        if (scalar(db::Sql("SELECT Count(*) FROM AccLevel3 WHERE AccCode = ?", {kSaleCustomer})).toInt() == 0)
            testrows::Insert(db_, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                             {kSaleCustomer, "Gamma Stores", 120, 12001});
    }
    std::int32_t saveChallan(const ChallanCase& c, const QString& serial)
    {
        ChallanEntry e;
        e.DocNo = serial;
        e.TrDate = session_.FYStart.addDays(4);
        e.D1 = QStringLiteral("PO-9");
        e.D1Dt = QStringLiteral("01-07-2024");
        e.PartyCodeTxt = QString::number(kSaleCustomer);
        e.PartyNameTxt = QStringLiteral("Gamma Stores");
        e.PartyAddress = QStringLiteral("Main Road");
        e.Terms = QStringLiteral("cash");
        e.Desc = QStringLiteral("remarks");
        e.SupplyTime = QStringLiteral("10:00");
        e.Vehicle = QStringLiteral("LHR 1");
        e.Driver = QStringLiteral("Aslam");
        e.JobList = {QStringLiteral("Job 7"), true, 7};
        e.LocationList = {QStringLiteral("Store 2"), true, 2};
        e.lines = figuredLines(c.lines);
        ChallanSession cs;
        static_cast<documents::DocumentSession&>(cs) = session_;
        cs.CurrencySymbol = session_.CurrencySymbol;
        const SaveResult r = SaveChallan(e, cs, db_);
        EXPECT_TRUE(r.saved()) << r.status.message().toStdString();
        return r.TranNo;
    }
    db::Value at(const char* sql, const db::Params& params) { return scalar(db::Sql(QLatin1String(sql), params)); }
};

} // namespace

TEST_F(ChallanConversionTest, EachChallanGivesABalancedCreditSale)
{
    const QDate today = session_.FYStart.addDays(20);
    int serial = 0;
    for (const ChallanCase& c : kChallans) {
        SCOPED_TRACE(c.name);
        const std::int32_t challan = saveChallan(c, QString::number(++serial));
        const std::optional<documents::ConversionResult> made = ConvertSavedChallan(c.code, challan, session_, today, db_);
        ASSERT_TRUE(made && made->save.saved()) << (made ? made->save.status.message().toStdString() : "");
        const std::int32_t invoice = made->save.TranNo;
        const int type = c.code == 3 ? kSaleInvoiceType : kSimpleInvoiceType;
        const auto head = [&](const char* column) { return header(invoice, column); };

        EXPECT_EQ(head("TranType").toInt(), type);
        EXPECT_EQ(head("TranDate").toDate(), today);
        EXPECT_EQ(head("D2").toString(), QString::number(serial));
        EXPECT_EQ(head("D2Date").toString(), text::Format(session_.FYStart.addDays(4), QStringLiteral("Short Date")));
        EXPECT_EQ(head("D1").toString(), QStringLiteral("PO-9"));
        for (const char* empty : {"Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
            EXPECT_TRUE(head(empty).toString().isEmpty()) << empty;
        EXPECT_EQ(head("JobIDFrom").toLongLong(), 7);
        EXPECT_EQ(head("LocationTo").toLongLong(), 2);
        EXPECT_EQ(head("EmpID").toLongLong(), 0);
        EXPECT_DOUBLE_EQ(head("TrAmount").toDouble(), c.amount);
        EXPECT_DOUBLE_EQ(head("Balance").toDouble(), c.amount);
        // The tax invoice keeps the challan's tax totals in the header; the invoice without tax,
        // whose ledger and lines carry none, stores none.
        double tax1 = 0, tax2 = 0;
        for (const ChallanLineCase& l : c.lines) {
            tax1 += type == kSaleInvoiceType ? l.tax1 : 0;
            tax2 += type == kSaleInvoiceType ? l.tax2 : 0;
        }
        EXPECT_DOUBLE_EQ(head("Tax1").toDouble(), tax1);
        EXPECT_DOUBLE_EQ(head("Tax2").toDouble(), tax2);

        // The ledger in its order, balanced; "Sales" takes the net line value.
        const StoredLedger ledger = ledgerOf(invoice);
        EXPECT_EQ(ledger.names, std::vector<std::string>(c.ledger.begin(), c.ledger.end()));
        EXPECT_DOUBLE_EQ(ledger.debits, c.amount);
        EXPECT_DOUBLE_EQ(ledger.credits, c.amount);
        EXPECT_DOUBLE_EQ(ledger.credit.back(), c.net);
        if (c.lines.empty()) {
            EXPECT_TRUE(ledger.desc[0].isEmpty());
            EXPECT_EQ(ledger.desc[1], QStringLiteral("Gamma Stores - "));
        }

        // The whole amount open, nothing paid.
        EXPECT_DOUBLE_EQ(at("SELECT TrAmount FROM AgingDr WHERE TranNo = ?", {invoice}).toDouble(), c.amount);
        EXPECT_DOUBLE_EQ(at("SELECT TotPayment FROM AgingDr WHERE TranNo = ?", {invoice}).toDouble(), 0);
        EXPECT_DOUBLE_EQ(at("SELECT TrAmountExTax FROM AgingDr WHERE TranNo = ?", {invoice}).toDouble(),
                         type == kSaleInvoiceType ? tax1 : 0);

        // Lines 1..n at the challan's location and job, serials kept, no packing, no tax without tax.
        db::Recordset lines;
        lines.Open(db::Sql("SELECT Serial, LocationID, JobID, Packing, ProductSerials, Tax1Amt, TotalInclTax, ItemValue "
                           "FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                           {invoice}),
                   db_);
        ASSERT_EQ(lines.RecordCount(), static_cast<int>(c.lines.size()));
        for (int i = 0; i < lines.RecordCount(); ++i) {
            EXPECT_EQ(lines.ValueAt(i, 0).toInt(), i + 1);
            EXPECT_EQ(lines.ValueAt(i, 1).toInt(), 2);
            EXPECT_EQ(lines.ValueAt(i, 2).toInt(), 7);
            EXPECT_TRUE(lines.ValueAt(i, 3).isNull());
            EXPECT_EQ(lines.ValueAt(i, 4).toString(), QStringLiteral("SN%1").arg(i + 1));
            if (type == kSimpleInvoiceType) {
                EXPECT_DOUBLE_EQ(lines.ValueAt(i, 5).toDouble(), 0);
                EXPECT_DOUBLE_EQ(lines.ValueAt(i, 6).toDouble(), lines.ValueAt(i, 7).toDouble());
            }
        }

        // The mark on the challan, and nothing else of it changed.
        EXPECT_EQ(header(challan, "Text10").toString(),
                  QLatin1String(type == kSaleInvoiceType ? kSalesTaxInvoiceMark : kNonTaxInvoiceMark) +
                      QString::number(made->serial));
        EXPECT_TRUE(header(challan, "Text9").toString().isEmpty());
    }
    // Each kind numbered on its own from 1.
    EXPECT_EQ(at("SELECT Max(DocNo) FROM Transactions WHERE TranType = 31", {}).toLongLong(), 5);
    EXPECT_EQ(at("SELECT Max(DocNo) FROM Transactions WHERE TranType = 32", {}).toLongLong(), 2);
}

TEST_F(ChallanConversionTest, AChallanThatIsGoneConvertsNothing)
{
    const long long before = rows("Transactions");
    const std::optional<documents::ConversionResult> made =
        ConvertSavedChallan(3, 4242, session_, session_.FYStart, db_);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->save.saved());
    EXPECT_EQ(rows("Transactions"), before);
    EXPECT_FALSE(ConvertSavedChallan(5, 4242, session_, session_.FYStart, db_));  // not an invoice conversion
}
