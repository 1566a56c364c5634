// The dispatch documents a quotation and a sale invoice convert into, as values and as written:
// one table of sources and targets (header columns and lines), the numbering of each target, and
// the marks on the source.
#include "sales/DispatchConversion.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentConversion.h"

#include "SalesFixture.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

using namespace salestest;

namespace {

constexpr int kOrder = documents::kSaleOrderType;
constexpr int kChallan = documents::kDeliveryChallanType;
constexpr int kGatePass = documents::kGatePassOutType;

struct Expected {
    const char* column;
    db::Value value;
};

struct DispatchCase {
    const char* name;
    bool fromInvoice;
    bool withLines;
    int target;
    std::vector<Expected> header;  // beside what every target has
    long long lineLocation;
    long long lineJob;
    bool productSerials;
};

class DispatchConversionTest : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        session_.SLocation = 1;
        session_.AutoPost = 0;  // the targets are posted all the same
    }
    // A quotation of employee 4: two lines (200.00 and 300.00 before tax) among blank rows.
    SaleEntry quotation(bool withLines) const
    {
        SaleEntry e;
        e.TranType = kQuotationType;
        e.DocNo = QStringLiteral("1");
        e.TrDate = session_.FYStart.addDays(3);
        e.D1 = QStringLiteral("QUOTATION");
        e.D1Dt = QStringLiteral("31-12-2099");
        e.Conditions = QStringLiteral("Prices firm for a month");
        e.Terms = QStringLiteral("30 days");
        e.Desc = QStringLiteral("remarks");
        e.PartyCodeTxt = QString::number(kSaleCustomer);
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.PartyContact = QStringLiteral("Mr. Khan");
        e.EmpList = {QStringLiteral("Ali"), true, 4};
        if (withLines)
            e.lines = {saleLine("A1", 2, 100, 36), StockLine(), saleLine("B2", 3, 100, 54)};
        e.TExc = withLines ? 500 : 0;
        e.TInc = withLines ? 590 : 0;
        return e;
    }
    // A posted invoice at location 2 of job 7: 1,000.00 before tax, taxes 170.00, carriage 30.00
    // and a discount of 20.00; the customer's order and a challan reference; a product serial.
    SaleEntry taxInvoice() const
    {
        SaleEntry e = invoice();
        e.lines = {saleLine("A1", 4, 100, 68), StockLine(), saleLine("B2", 6, 100, 102)};
        e.lines[0].ProductSerials = QStringLiteral("SN-1, SN-2");
        e.LocationList = {QStringLiteral("Second Store"), true, 2};
        e.JobList = {QStringLiteral("J-7"), true, 7};
        e.D1 = QStringLiteral("PO-5");
        e.D1Dt = QStringLiteral("01-02-2024");
        e.D2 = QStringLiteral("12");
        e.D2Dt = QStringLiteral("03-02-2024");
        saleTotals(e, 1000, 170, 0, 30, 20);
        return e;
    }
    documents::Document convert(bool fromInvoice, bool withLines, int target, std::int64_t serial = 6)
    {
        const DispatchSession s = dispatchSession();
        return fromInvoice ? InvoiceDispatch(CaptureQuotation(taxInvoice()), target, serial, today_, s)
                           : QuotationDispatch(CaptureQuotation(quotation(withLines)), target, serial, today_, s);
    }
    DispatchSession dispatchSession() const
    {
        DispatchSession s;
        static_cast<SaleSession&>(s) = session_;
        s.InvDC = 0;
        s.InvOGP = 1;
        return s;
    }
    // Writes the conversion of `instance` from the stored source `tranNo`.
    documents::ConversionResult write(const documents::ConversionTarget& instance, int sourceType, std::int32_t tranNo,
                                      const SaleEntry& source)
    {
        const auto s = [this] { return dispatchSession(); };
        const documents::ConversionRows rows =
            sourceType == kQuotationType ? QuotationDispatchRows(instance, CaptureQuotation(source), s)
                                         : InvoiceDispatchRows(instance, CaptureQuotation(source), s);
        return documents::WriteConversion(instance, sourceType, tranNo, rows, session_, today_, db_);
    }

    const QDate today_ = QDate(2024, 3, 5);
};

QString words(double amount) { return documents::StoredAmountWords(amount); }

const DispatchCase kCases[] = {
    {"quotation to order", false, true, kOrder,
     {{"EmpID", 4}, {"InvLedger", 1}, {"TrAmount", 500.0}, {"Balance", 500.0}, {"WordsAmt", words(500)},
      {"Text6", QString()}, {"JobIDFrom", 0}, {"LocationFrom", 1}, {"LocationTo", 1}, {"D1", QString()}},
     1, 0, false},
    {"quotation to challan", false, true, kChallan,
     {{"EmpID", 0}, {"InvLedger", 0}, {"TrAmount", 500.0}, {"Balance", 500.0}, {"WordsAmt", words(500)},
      {"Text6", QStringLiteral("10:00:00 AM")}, {"LocationTo", 1}, {"D1", QString()}},
     1, 0, false},
    {"quotation without lines", false, false, kOrder,
     {{"TrAmount", 0.0}, {"Balance", 0.0}, {"WordsAmt", words(0)}}, 1, 0, false},
    {"invoice to challan", true, true, kChallan,
     {{"EmpID", 0}, {"InvLedger", 0}, {"TrAmount", 1180.0}, {"Balance", 1000.0}, {"WordsAmt", words(1180)},
      {"Text6", QStringLiteral("10:00:00 AM")}, {"JobIDFrom", 7}, {"JobIDTo", 7}, {"LocationFrom", 2},
      {"LocationTo", 2}, {"D1", QStringLiteral("PO-5")}, {"D1Date", QStringLiteral("01-02-2024")},
      {"D2", QString()}, {"D2Date", QString()}},
     1, 7, true},
    {"invoice to gate pass", true, true, kGatePass,
     {{"InvLedger", 1}, {"TrAmount", 1000.0}, {"Balance", 1000.0}, {"WordsAmt", words(1000)}, {"LocationTo", 2},
      {"D1", QStringLiteral("PO-5")}, {"D2", QStringLiteral("12")}, {"D2Date", QStringLiteral("03-02-2024")}},
     1, 7, true},
};

} // namespace

TEST_F(DispatchConversionTest, EachSourceGivesItsTargetsHeaderAndLines)
{
    session_.now = QDateTime(today_, QTime(10, 0, 0));
    for (const DispatchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const documents::Document d = convert(c.fromInvoice, c.withLines, c.target);
        const auto col = [&](const char* name) { return documents::HeaderValue(d.header, QLatin1String(name)); };

        // What every target has: serial, day, type, the customer twice, posted, no ledger, no
        // receivable, no typed amount, no marks.
        EXPECT_EQ(col("DocNo").toLongLong(), 6);
        EXPECT_EQ(col("DocNo2").toLongLong(), 6);
        EXPECT_EQ(col("TranDate").toDate(), today_);
        EXPECT_EQ(col("TranType").toInt(), c.target);
        EXPECT_EQ(col("PartyCode").toLongLong(), kSaleCustomer);
        EXPECT_EQ(col("PartyCode2").toLongLong(), kSaleCustomer);
        EXPECT_EQ(col("Text1").toString(), QStringLiteral("Alpha Traders"));
        EXPECT_EQ(col("Nature").toString(), QStringLiteral("30 days"));
        EXPECT_EQ(col("Desc").toString(), QStringLiteral("remarks"));
        EXPECT_EQ(col("Posted").toInt(), 1);
        EXPECT_EQ(col("Cancel").toInt(), 0);
        for (const char* zero : {"Discount", "Tax1", "Tax2", "AdditionalTax", "Carriage", "Received", "Numeric1"})
            EXPECT_DOUBLE_EQ(col(zero).toDouble(), 0) << zero;
        for (const char* empty : {"D1Date", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"})
            if (!c.fromInvoice || std::string(empty) != "D1Date") {
                EXPECT_TRUE(col(empty).toString().isEmpty()) << empty;
            }
        EXPECT_TRUE(d.ledger.empty());
        for (const Expected& e : c.header) {
            if (e.value.isNumber()) {
                EXPECT_DOUBLE_EQ(col(e.column).toDouble(), e.value.toDouble()) << e.column;
            } else {
                EXPECT_EQ(col(e.column).toString().toStdString(), e.value.toString().toStdString()) << e.column;
            }
        }

        // The lines, the only child rows: the kept ones 1..n at the session's location.
        ASSERT_EQ(d.children.size(), 1u);
        const documents::ChildRows& stock = d.children[0];
        EXPECT_EQ(stock.table, QStringLiteral("StockFlow"));
        ASSERT_EQ(stock.rows.size(), c.withLines ? 2u : 0u);
        const auto cell = [&](std::size_t row, const char* name) {
            return stock.rows[row].values.at(stock.columns.indexOf(QLatin1String(name)));
        };
        for (std::size_t i = 0; i < stock.rows.size(); ++i) {
            EXPECT_EQ(cell(i, "Serial").toLongLong(), static_cast<long long>(i + 1));
            EXPECT_EQ(cell(i, "ItemCode").toString(), i == 0 ? QStringLiteral("A1") : QStringLiteral("B2"));
            EXPECT_EQ(cell(i, "LocationID").toLongLong(), c.lineLocation);
            EXPECT_EQ(cell(i, "JobID").toLongLong(), c.lineJob);
            EXPECT_TRUE(cell(i, "Packing").isNull());
            EXPECT_EQ(cell(i, "Packs").toLongLong(), 1);
            EXPECT_GT(cell(i, "Tax1Amt").toDouble(), 0);  // the line amounts as stored
        }
        if (!stock.rows.empty()) {
            EXPECT_EQ(cell(0, "ProductSerials").isNull(), !c.productSerials);
        }
    }
}

TEST_F(DispatchConversionTest, EachTargetIsNumberedInItsOwnTypeCompanyAndYear)
{
    const SaleEntry q = quotation(true);
    const std::int32_t quote = save(q);
    const SaleEntry inv = taxInvoice();
    const std::int32_t invoiceNo = save(inv);
    struct Case {
        documents::ConversionTarget instance;
        int sourceType;
        std::int32_t source;
        const SaleEntry* entry;
    };
    // The quotation's challan and the invoice's count as one type: their serials follow each other.
    const Case cases[] = {{QuotationOrderInstance(), kQuotationType, quote, &q},
                          {InvoiceGatePassInstance(), kSaleInvoiceType, invoiceNo, &inv}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instance.targetType);
        const documents::ConversionResult first = write(c.instance, c.sourceType, c.source, *c.entry);
        ASSERT_TRUE(first.save.saved()) << first.save.status.message().toStdString();
        EXPECT_EQ(first.serial, 1);
        for (const auto& [docNo, type, company, fy] : std::vector<std::tuple<int, int, int, int>>{
                 {2, c.instance.targetType, 1, 1}, {7, c.instance.targetType, 1, 1}, {40, c.instance.targetType, 2, 1},
                 {50, c.instance.targetType, 1, 2}, {60, kChallan == c.instance.targetType ? kOrder : kChallan, 1, 1}})
            testrows::Insert(db_, "Transactions", {"DocNo", "TranType", "CompanyID", "FYID"},
                             {docNo, type, company, fy});
        const documents::ConversionResult next = write(c.instance, c.sourceType, c.source, *c.entry);
        ASSERT_TRUE(next.save.saved());
        EXPECT_EQ(next.serial, 8);
        EXPECT_EQ(header(next.save.TranNo, "DocNo").toLongLong(), 8);
        EXPECT_EQ(count("StockFlow", next.save.TranNo), 2);
        EXPECT_EQ(count("SubTransactions", next.save.TranNo), 0);
        EXPECT_EQ(count("AgingDr", next.save.TranNo), 0);
    }
    const documents::ConversionResult challan = write(QuotationChallanInstance(), kQuotationType, quote, q);
    ASSERT_TRUE(challan.save.saved());
    EXPECT_EQ(challan.serial, 61);  // after the challan 60 put beside the orders
    const documents::ConversionResult fromInvoice = write(InvoiceChallanInstance(), kSaleInvoiceType, invoiceNo, inv);
    EXPECT_EQ(fromInvoice.serial, 62);
}

TEST_F(DispatchConversionTest, TheMarksNameTheLatestTargetOfEachKind)
{
    const SaleEntry q = quotation(true);
    const std::int32_t quote = save(q);
    ASSERT_TRUE(write(QuotationOrderInstance(), kQuotationType, quote, q).save.saved());
    ASSERT_TRUE(write(QuotationChallanInstance(), kQuotationType, quote, q).save.saved());
    EXPECT_EQ(header(quote, "Text9").toString(), QStringLiteral("Order No. 1"));
    EXPECT_EQ(header(quote, "Text10").toString(), QStringLiteral("D.C. No. 1"));
    ASSERT_TRUE(write(QuotationOrderInstance(), kQuotationType, quote, q).save.saved());
    EXPECT_EQ(header(quote, "Text9").toString(), QStringLiteral("Order No. 2"));
    EXPECT_EQ(header(quote, "Text10").toString(), QStringLiteral("D.C. No. 1"));
    EXPECT_TRUE(header(quote, "Text11").toString().isEmpty());

    // The invoice's challan overwrites the challan reference it held; the gate pass marks `Text10`.
    const SaleEntry inv = taxInvoice();
    const std::int32_t invoiceNo = save(inv);
    ASSERT_EQ(header(invoiceNo, "D2").toString(), QStringLiteral("12"));
    ASSERT_TRUE(write(InvoiceChallanInstance(), kSaleInvoiceType, invoiceNo, inv).save.saved());
    EXPECT_EQ(header(invoiceNo, "D2").toString(), QStringLiteral("2"));
    EXPECT_EQ(header(invoiceNo, "D2Date").toString(), documents::ConversionMarkDate(today_));
    ASSERT_TRUE(write(InvoiceGatePassInstance(), kSaleInvoiceType, invoiceNo, inv).save.saved());
    EXPECT_EQ(header(invoiceNo, "Text10").toString(), QStringLiteral("O.G.P. No. 1"));
    EXPECT_EQ(header(invoiceNo, "D2").toString(), QStringLiteral("2"));
}

TEST_F(DispatchConversionTest, TheInvoiceButtonsRefuseAnUnpostedInvoiceAndAskWhenTheUserMayNotPost)
{
    EXPECT_FALSE(InvoiceDispatchRefusal(true));
    const std::optional<Refusal> refused = InvoiceDispatchRefusal(false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text.toStdString(),
              "This sale invoice has not been posted. An un-posted invoice cannot be converted.");
    EXPECT_EQ(refused->title.toStdString(), "Cannot Save");
    struct Case {
        bool postButton;
        int autoPost;
        bool asks;
    };
    for (const Case& c : {Case{true, 0, false}, Case{true, 1, false}, Case{false, 1, false}, Case{false, 0, true}})
        EXPECT_EQ(InvoiceDispatchAsks(c.postButton, c.autoPost), c.asks) << c.postButton << c.autoPost;
}
