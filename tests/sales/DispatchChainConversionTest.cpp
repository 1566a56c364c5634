// The conversions along the dispatch chain, written through the conversion's one transaction and
// read back: one table of saved sale orders, outward gate passes and delivery challans and the
// invoices, challans and gate passes made from them (header, ledger, receivable row, lines and
// the mark on the source); the numbering of each target; converting twice.
#include "sales/ChallanConversion.h"
#include "sales/DispatchConversion.h"
#include "sales/DispatchRules.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"

#include "SalesFixture.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

using namespace salestest;

namespace {

constexpr int kChainOrder = documents::kSaleOrderType;
constexpr int kChainChallan = documents::kDeliveryChallanType;
constexpr int kChainGatePass = documents::kGatePassOutType;

using ChainLine = LineFigures;

struct ChainColumn {
    const char* name;
    db::Value value;
};

struct ChainCase {
    const char* name;
    int source;                       // 93, 30 or 94
    std::uint8_t code;                // the source's after-save code
    std::vector<ChainLine> lines;
    int target;
    std::vector<const char*> ledger;  // account names in order; none for a dispatch target
    double amount;                    // `TrAmount`, the customer's debit and the open amount
    double income;                    // the "Sales" credit
    std::vector<ChainColumn> header;       // beside what every target has
    long long lineLocation;
    bool productSerials;
    bool lineTaxes;                   // the lines keep their taxes
    const char* markColumn;
    const char* mark;
};

QString chainShortDate(const QDate& day) { return text::Format(day, QStringLiteral("Short Date")); }

// The sources' dates, and the day of the conversions.
const QDate kChainOrderDay(2024, 7, 5);
const QDate kChainChallanDay(2024, 7, 6);
const QDate kChainToday(2024, 8, 1);

const ChainLine kChainTaxed{2, 100, 0, 34, 6};
const ChainLine kChainDiscounted{1, 100, 10, 9, 0};  // gross 100 less 10, tax 9

const ChainCase kChainCases[] = {
    {"order to invoice without tax", kChainOrder, kOrderToInvoice, {kChainTaxed}, kSimpleInvoiceType,
     {"Alpha Traders", "Sales"}, 200, 200,
     {{"Tax1", 0.0}, {"Tax2", 0.0}, {"EmpID", 3}, {"D1", "PO-9"}, {"D1Date", chainShortDate(kChainOrderDay)}, {"D2", ""},
      {"D2Date", ""}, {"LocationFrom", 1}, {"Posted", 0}, {"InvLedger", 1}},
     1, false, false, "Text10", "Invoice (Non Tax) No. "},
    {"order to tax invoice, both taxes", kChainOrder, kOrderToTaxInvoice, {kChainTaxed}, kSaleInvoiceType,
     {"Alpha Traders", "Sales Tax Payable", "Further Tax on Unregistered Payable", "Sales"}, 240, 200,
     {{"Tax1", 34.0}, {"Tax2", 6.0}, {"EmpID", 3}, {"D1Date", chainShortDate(kChainOrderDay)}, {"LocationTo", 1}},
     1, false, true, "Text10", "Sales Tax Invoice No. "},
    {"order to tax invoice, second tax only", kChainOrder, kOrderToTaxInvoice, {{2, 100, 0, 0, 6}}, kSaleInvoiceType,
     {"Alpha Traders", "Further Tax on Unregistered Payable", "Sales"}, 206, 200, {{"Tax1", 0.0}, {"Tax2", 6.0}},
     1, false, true, "Text10", "Sales Tax Invoice No. "},
    {"order with line discounts, tax", kChainOrder, kOrderToTaxInvoice, {kChainDiscounted}, kSaleInvoiceType,
     {"Alpha Traders", "Sales Tax Payable", "Sales"}, 99, 90, {{"Tax1", 9.0}}, 1, false, true, "Text10",
     "Sales Tax Invoice No. "},
    {"order with line discounts, without tax", kChainOrder, kOrderToInvoice, {kChainDiscounted}, kSimpleInvoiceType,
     {"Alpha Traders", "Sales"}, 90, 90, {{"Balance", 90.0}, {"WordsAmt", documents::StoredAmountWords(90)}}, 1,
     false, false, "Text10", "Invoice (Non Tax) No. "},
    {"empty order to tax invoice", kChainOrder, kOrderToTaxInvoice, {}, kSaleInvoiceType, {"Alpha Traders", "Sales"}, 0, 0,
     {{"WordsAmt", documents::StoredAmountWords(0)}}, 1, false, true, "Text10", "Sales Tax Invoice No. "},
    {"gate pass to tax invoice, sales tax only", kChainGatePass, kGatePassToTaxInvoice,
     {{2, 100, 0, 34, 0}, {1, 50, 0, 8.5, 0}}, kSaleInvoiceType, {"Alpha Traders", "Sales Tax Payable", "Sales"},
     292.5, 250,
     {{"Tax1", 42.5}, {"Tax2", 0.0}, {"EmpID", 0}, {"D1", "PO-9"}, {"D1Date", "01-07-2024"}, {"D2", "5"},
      {"D2Date", "02-07-2024"}, {"LocationFrom", 2}, {"Text6", ""}},
     2, true, true, "Text9", "Sales Tax Invoice No. "},
    {"gate pass to invoice without tax stores no tax", kChainGatePass, kGatePassToInvoice, {kChainTaxed},
     kSimpleInvoiceType, {"Alpha Traders", "Sales"}, 200, 200, {{"Tax1", 0.0}, {"Tax2", 0.0}}, 2, true, false,
     "Text9", "Invoice (Non Tax) No. "},
    {"order to challan", kChainOrder, kOrderToChallan, {kChainTaxed}, kChainChallan, {}, 200, 0,
     {{"PartyCode", kSaleCustomer}, {"EmpID", 0}, {"D1", "PO-9"}, {"D1Date", chainShortDate(kChainOrderDay)}, {"D2", "12"},
      {"D2Date", chainShortDate(kChainOrderDay)}, {"Text6", "10:00:00 AM"}, {"Text7", ""}, {"Tax1", 0.0}, {"Balance", 200.0},
      {"LocationFrom", 1}, {"Posted", 1}, {"InvLedger", 0}},
     1, false, true, "Text9", "D.C. No. "},
    {"empty order to challan", kChainOrder, kOrderToChallan, {}, kChainChallan, {}, 0, 0, {{"Balance", 0.0}}, 1, false, true,
     "Text9", "D.C. No. "},
    {"challan to gate pass", kChainChallan, kChallanToGatePass, {kChainTaxed, {1, 50, 0, 8.5, 0}}, kChainGatePass, {}, 250, 0,
     {{"PartyCode", kSaleCustomer}, {"EmpID", 0}, {"D1", "PO-9"}, {"D1Date", "01-07-2024"}, {"D2", "12"},
      {"D2Date", chainShortDate(kChainChallanDay)}, {"Text6", "09:30"}, {"Text7", "LHR 1"}, {"Text8", "Aslam"},
      {"LocationTo", 2}, {"Posted", 1}, {"InvLedger", 1}},
     2, true, true, "Text9", "O.G.P. No. "},
};

class DispatchChainTest : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        session_.AutoPost = 0;  // invoices follow it, challans and gate passes are posted all the same
        session_.InvSI = 1;
        session_.now = QDateTime(kChainToday, QTime(10, 0, 0));
    }
    DispatchSession dispatchSession() const
    {
        DispatchSession s;
        static_cast<SaleSession&>(s) = session_;
        s.InvDC = 0;
        s.InvOGP = 1;
        return s;
    }
    ChallanSession challanSession() const
    {
        ChallanSession s;
        static_cast<documents::DocumentSession&>(s) = session_;
        s.CurrencySymbol = session_.CurrencySymbol;
        s.SLocation = session_.SLocation;
        return s;
    }
    // The source on screen as it is saved: serial 12, the customer's order PO-9, job 7, the
    // order's employee 3, the pass's and the challan's location 2, lines among blank rows.
    ChallanEntry entry(int type, const std::vector<ChainLine>& lines) const
    {
        ChallanEntry e;
        e.TranType = type;
        e.DocNo = QStringLiteral("12");
        e.TrDate = type == kChainOrder ? kChainOrderDay : kChainChallanDay;
        e.D1 = QStringLiteral("PO-9");
        e.D1Dt = QStringLiteral("01-07-2024");
        if (type == kChainGatePass) {
            e.D2 = QStringLiteral("5");
            e.D2Dt = QStringLiteral("02-07-2024");
        }
        e.Terms = QStringLiteral("30 days");
        e.Desc = QStringLiteral("remarks");
        e.PartyCodeTxt = QString::number(kSaleCustomer);
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.PartyAddress = QStringLiteral("Main Road");
        e.SupplyTime = QStringLiteral("09:30");
        e.Vehicle = QStringLiteral("LHR 1");
        e.Driver = QStringLiteral("Aslam");
        e.JobList = {QStringLiteral("Job 7"), true, 7};
        if (type == kChainOrder)
            e.EmpList = {QStringLiteral("Asif"), true, 3};
        else
            e.LocationList = {QStringLiteral("Store 2"), true, 2};
        e.lines = figuredLines(lines, 3.0);
        const ChallanTotals t = ComputeChallanTotals(e.lines);
        e.TExc = documents::SignedReading(t.TExc);
        e.GST = documents::SignedReading(t.GST);
        e.SED = documents::SignedReading(t.SED);
        e.TInc = documents::SignedReading(t.TInc);
        return e;
    }
    // Saves the source and converts it once; the source's TranNo in *source.
    documents::ConversionResult convert(int type, std::uint8_t code, const ChallanEntry& e, std::int32_t* source)
    {
        const ChallanSession cs = challanSession();
        const SaveResult saved = type == kChainOrder      ? SaveSaleOrder(e, cs, db_)
                                 : type == kChainGatePass ? SaveGatePassOut(e, cs, 1, db_)
                                                     : SaveChallan(e, cs, db_);
        EXPECT_TRUE(saved.saved()) << saved.status.message().toStdString();
        *source = saved.TranNo;
        return convertAgain(type, code, e, saved.TranNo);
    }
    documents::ConversionResult convertAgain(int type, std::uint8_t code, const ChallanEntry& e, std::int32_t source)
    {
        const DispatchSession s = dispatchSession();
        documents::ConversionRows rows;
        std::optional<documents::ConversionTarget> instance;
        if (type == kChainChallan) {
            db::Status failure;
            rows = SavedChallanConversion(code, source, s, db_, &failure);
            instance = ChallanConversionInstance(code);
        } else {
            rows = SavedDispatchRows(KeepSavedDispatch(code, source, e, session_.CurrencySymbol), [s] { return s; });
            instance = type == kChainOrder ? SaleOrderConversionInstance(code) : GatePassConversionInstance(code);
        }
        EXPECT_TRUE(rows && instance);
        if (!rows || !instance)
            return {};
        return documents::WriteConversion(*instance, type, source, rows, session_, kChainToday, db_);
    }
    db::Value at(const char* sql, std::int32_t tranNo) { return scalar(db::Sql(QLatin1String(sql), {tranNo})); }
};

void expectChainColumn(const db::Value& stored, const db::Value& expected, const char* name)
{
    if (expected.isNumber()) {
        EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble()) << name;
    } else {
        EXPECT_EQ(stored.toString().toStdString(), expected.toString().toStdString()) << name;
    }
}

} // namespace

TEST_F(DispatchChainTest, EachSourceGivesItsTarget)
{
    for (const ChainCase& c : kChainCases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a new database for each source
        std::int32_t source = 0;
        const ChallanEntry e = entry(c.source, c.lines);
        const documents::ConversionResult made = convert(c.source, c.code, e, &source);
        ASSERT_TRUE(made.save.saved()) << made.save.status.message().toStdString()
                                       << (made.save.refusal ? made.save.refusal->text.toStdString() : "");
        const std::int32_t target = made.save.TranNo;
        const bool invoice = !c.ledger.empty();
        const auto head = [&](const char* column) { return header(target, column); };

        // What every target has: its type and serial, today, the customer, the source's texts.
        EXPECT_EQ(head("TranType").toInt(), c.target);
        EXPECT_EQ(head("DocNo").toLongLong(), made.serial);
        EXPECT_EQ(head("TranDate").toDate(), kChainToday);
        EXPECT_EQ(head("PartyCode2").toLongLong(), kSaleCustomer);
        EXPECT_EQ(head("PartyCode").toLongLong(), invoice ? kSaleIncome : kSaleCustomer);
        EXPECT_EQ(head("Text1").toString(), QStringLiteral("Alpha Traders"));
        EXPECT_EQ(head("Nature").toString(), QStringLiteral("30 days"));
        EXPECT_EQ(head("JobIDFrom").toLongLong(), 7);
        EXPECT_EQ(head("Cancel").toInt(), 0);
        EXPECT_DOUBLE_EQ(head("TrAmount").toDouble(), c.amount);
        for (const char* empty : {"Text9", "Text10", "Text11", "Text12"})
            EXPECT_TRUE(head(empty).toString().isEmpty()) << empty;
        for (const ChainColumn& col : c.header)
            expectChainColumn(head(col.name), col.value, col.name);

        // The ledger in its order, balanced, "Sales" credited with the lines' net value; the
        // whole amount open. A challan or gate pass has neither.
        const StoredLedger ledger = ledgerOf(target);
        EXPECT_EQ(ledger.names, std::vector<std::string>(c.ledger.begin(), c.ledger.end()));
        EXPECT_EQ(count("AgingDr", target), invoice ? 1 : 0);
        if (invoice) {
            EXPECT_DOUBLE_EQ(ledger.debits, c.amount);
            EXPECT_DOUBLE_EQ(ledger.credits, c.amount);
            EXPECT_DOUBLE_EQ(ledger.credit.back(), c.income);
            EXPECT_DOUBLE_EQ(ledger.debit.front(), c.amount);  // the customer's
            EXPECT_DOUBLE_EQ(at("SELECT TrAmount FROM AgingDr WHERE TranNo = ?", target).toDouble(), c.amount);
            EXPECT_DOUBLE_EQ(at("SELECT TrAmountExTax FROM AgingDr WHERE TranNo = ?", target).toDouble(),
                             c.target == kSaleInvoiceType ? head("Tax1").toDouble() : 0);
            if (c.lines.empty()) {
                EXPECT_TRUE(ledger.desc.front().isEmpty());
                EXPECT_EQ(ledger.desc.back(), QStringLiteral("Alpha Traders - "));
            }
        }

        // The kept lines 1..n, quantities in full, no packing, at the target's location and job.
        db::Recordset lines;
        lines.Open(db::Sql("SELECT Serial, StockOut, LocationID, JobID, Packing, ProductSerials, Tax1Amt, Tax2Rate, "
                           "TotalInclTax, ItemValue FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                           {target}),
                   db_);
        ASSERT_EQ(lines.RecordCount(), static_cast<int>(c.lines.size()));
        for (int i = 0; i < lines.RecordCount(); ++i) {
            const ChainLine& l = c.lines[static_cast<std::size_t>(i)];
            EXPECT_EQ(lines.ValueAt(i, 0).toInt(), i + 1);
            EXPECT_DOUBLE_EQ(lines.ValueAt(i, 1).toDouble(), l.quantity);
            EXPECT_EQ(lines.ValueAt(i, 2).toLongLong(), c.lineLocation);
            EXPECT_EQ(lines.ValueAt(i, 3).toLongLong(), 7);
            EXPECT_TRUE(lines.ValueAt(i, 4).isNull());
            EXPECT_EQ(lines.ValueAt(i, 5).isNull(), !c.productSerials);
            EXPECT_DOUBLE_EQ(lines.ValueAt(i, 6).toDouble(), c.lineTaxes ? l.tax1 : 0);
            EXPECT_DOUBLE_EQ(lines.ValueAt(i, 7).toDouble(), c.lineTaxes ? 3 : 0);
            EXPECT_DOUBLE_EQ(lines.ValueAt(i, 8).toDouble(),
                             c.lineTaxes ? l.quantity * l.rate - l.discount + l.tax1 + l.tax2
                                         : lines.ValueAt(i, 9).toDouble());
        }

        // The mark on the source names the target.
        EXPECT_EQ(header(source, c.markColumn).toString(), QLatin1String(c.mark) + QString::number(made.serial));
    }
}

TEST_F(DispatchChainTest, EachTargetIsNumberedInItsOwnTypeCompanyAndYear)
{
    struct Case {
        int source;
        std::uint8_t code;
        int target;
    };
    for (const Case& c : {Case{kChainOrder, kOrderToInvoice, kSimpleInvoiceType}, Case{kChainOrder, kOrderToChallan, kChainChallan},
                          Case{kChainGatePass, kGatePassToTaxInvoice, kSaleInvoiceType},
                          Case{kChainChallan, kChallanToGatePass, kChainGatePass}}) {
        SCOPED_TRACE(c.target);
        SetUp();  // a new database for each target
        const ChallanEntry e = entry(c.source, {kChainTaxed});
        std::int32_t source = 0;
        const documents::ConversionResult first = convert(c.source, c.code, e, &source);
        ASSERT_TRUE(first.save.saved());
        EXPECT_EQ(first.serial, 1);
        // 2 and 7 of the target's type here; higher ones of another company, year or type.
        for (const auto& [docNo, type, company, fy] : std::vector<std::tuple<int, int, int, int>>{
                 {2, c.target, 1, 1}, {7, c.target, 1, 1}, {40, c.target, 2, 1}, {50, c.target, 1, 2},
                 {60, c.target == kChainOrder ? kChainChallan : kChainOrder, 1, 1}})
            testrows::Insert(db_, "Transactions", {"DocNo", "TranType", "CompanyID", "FYID"},
                             {docNo, type, company, fy});
        const documents::ConversionResult next = convertAgain(c.source, c.code, e, source);
        ASSERT_TRUE(next.save.saved());
        EXPECT_EQ(next.serial, 8);
        EXPECT_EQ(header(next.save.TranNo, "DocNo").toLongLong(), 8);
    }
}

TEST_F(DispatchChainTest, ConvertingTwiceGivesTwoTargetsAndTheMarkNamesTheSecond)
{
    const ChallanEntry order = entry(kChainOrder, {kChainTaxed});
    std::int32_t source = 0;
    const documents::ConversionResult challan = convert(kChainOrder, kOrderToChallan, order, &source);
    const documents::ConversionResult first = convertAgain(kChainOrder, kOrderToTaxInvoice, order, source);
    const documents::ConversionResult second = convertAgain(kChainOrder, kOrderToTaxInvoice, order, source);
    ASSERT_TRUE(challan.save.saved() && first.save.saved() && second.save.saved());
    EXPECT_NE(first.save.TranNo, second.save.TranNo);
    EXPECT_EQ(count("StockFlow", first.save.TranNo), 1);
    EXPECT_EQ(count("StockFlow", second.save.TranNo), 1);
    EXPECT_EQ(header(source, "Text10").toString(), QStringLiteral("Sales Tax Invoice No. 2"));
    EXPECT_EQ(header(source, "Text9").toString(), QStringLiteral("D.C. No. 1"));  // the challan's mark stays

    // The order saved again keeps both marks.
    ChallanEntry stored = order;
    stored.Adding = false;
    stored.TranNo = source;
    stored.LoadedDocNo = order.DocNo;
    ChallanSession cs = challanSession();
    ASSERT_TRUE(SaveSaleOrder(stored, cs, db_).saved());
    EXPECT_EQ(header(source, "Text10").toString(), QStringLiteral("Sales Tax Invoice No. 2"));
    EXPECT_EQ(header(source, "Text9").toString(), QStringLiteral("D.C. No. 1"));
}
