// The inward gate pass's conversions as values: a saved purchase order's gate pass and a saved
// gate pass's purchase bills (their rows, numbering, repeats and a failure part-way), and the
// purchase order look-up of the gate pass's order number.
#include "purchases/GatePassConversion.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <functional>

using namespace purchases;
using documents::ConversionResult;
using documents::StockLine;

namespace {

std::string cstr(const QString& s) { return s.toStdString(); }

constexpr long long kConvVendor = 21001007;

class GatePassConversionTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        testrows::Insert(session().database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kConvVendor, "Delta Supplies", 210, 21001});
    }
    // Ten at 10, less a discount of 10, with a sales tax of 9: 100 gross, 90 net, 99 in all.
    static StockLine discountedLine()
    {
        StockLine l;
        l.ItemCode = QStringLiteral("B1");
        l.ItemName = QStringLiteral("Bolt");
        l.ProductSerials = QStringLiteral("S-1, S-2");
        l.Packing = QStringLiteral("2 cartons");
        l.Unit = QStringLiteral("Pcs");
        l.StockIn = 10.0;
        l.Rate = 10.0;
        l.GrossAmt = 100.0;
        l.DiscRate = 10.0;
        l.DiscAmt = 10.0;
        l.ItemValue = 90.0;
        l.Tax1RateType = true;
        l.Tax1Rate = 10.0;
        l.Tax1Amt = 9.0;
        l.Tax2RateType = true;
        l.Tax2Rate = 0.0;
        l.Tax2Amt = 0.0;
        l.TotalInclTax = 99.0;
        return l;
    }
    template <typename Entry>
    static void setTotals(Entry& e)
    {
        const GatePassTotals t = ComputeGatePassTotals(e.lines);
        e.TExc = t.TExc;
        e.GST = t.GST;
        e.SED = t.SED;
        e.TInc = t.TInc;
    }
    GatePassSession passSession()
    {
        GatePassSession s = GatePassSessionOf(session());
        s.CurrencySymbol = QStringLiteral("Rs.");
        return s;
    }
    PurchaseOrderSession orderSession()
    {
        PurchaseOrderSession s = PurchaseOrderSessionOf(session());
        s.SLocation = 3;
        return s;
    }
    // A saved gate pass of the vendor, its order reference 15 of the given day, at location 1.
    GatePassCapture savedPass(const QString& serial, std::uint8_t afterSave, std::vector<StockLine> lines)
    {
        GatePassEntry e;
        e.DocNo = serial;
        e.TrDate = session().FYStart.addDays(3);
        e.PartyCodeTxt = QString::number(kConvVendor);
        e.PartyNameTxt = QStringLiteral("Delta Supplies");
        e.D1 = QStringLiteral("DC-88");
        e.D1Dt = QStringLiteral("02-07-2026");
        e.D2 = QStringLiteral("15");
        e.D2Dt = QStringLiteral("01-07-2026");
        e.Terms = QStringLiteral("30 days");
        e.Vehicle = QStringLiteral("LHR-42");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.lines = std::move(lines);
        setTotals(e);
        const documents::SaveResult r = SaveGatePass(e, passSession());
        EXPECT_TRUE(r.saved()) << (r.refusal ? cstr(r.refusal->text) : cstr(r.status.message()));
        return CaptureGatePass(e, r.TranNo, afterSave, QStringLiteral("Rs."));
    }
    OrderCapture savedOrder(const QString& serial, std::vector<StockLine> lines)
    {
        PurchaseOrderEntry e;
        e.DocNo = serial;
        e.TrDate = session().FYStart.addDays(5);
        e.PartyCodeTxt = QString::number(kConvVendor);
        e.PartyNameTxt = QStringLiteral("Delta Supplies");
        e.Terms = QStringLiteral("Cash");
        e.Desc = QStringLiteral("Urgent");
        e.EmpList = {QStringLiteral("Asif"), true, 4};
        e.JobList = {QStringLiteral("J-9"), true, 9};
        e.lines = std::move(lines);
        setTotals(e);
        const documents::SaveResult r = SavePurchaseOrder(e, orderSession());
        EXPECT_TRUE(r.saved()) << (r.refusal ? cstr(r.refusal->text) : cstr(r.status.message()));
        return CaptureOrder(e, r.TranNo);
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    QList<int> rowCounts()
    {
        QList<int> n;
        for (const char* table : {"Transactions", "SubTransactions", "StockFlow", "AgingCr"})
            n << scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))).toInt();
        return n;
    }
};

// One row per conversion: the target's header, ledger, lines, payable row and the mark.
TEST_F(GatePassConversionTest, TheTargetsOfEachConversion)
{
    const QDate today = session().FYStart.addDays(20);
    const GatePassCapture taxPass = savedPass(QStringLiteral("6"), 3, {discountedLine()});
    const GatePassCapture pass = savedPass(QStringLiteral("5"), 4, {discountedLine()});
    const OrderCapture order = savedOrder(QStringLiteral("15"), {discountedLine()});
    const QString orderDay = text::Format(order.order.TrDate, QStringLiteral("Short Date"));

    struct Case {
        const char* name;
        std::function<ConversionResult()> convert;
        std::int32_t source;
        int type;
        std::int64_t serial;
        int ledgerLines;     // the tax bill: purchases 90, sales tax 9, vendor 99
        double amount;       // TrAmount, Balance, the vendor credit and the payable
        double tax1;         // the header's Tax1
        std::string d2, d2Date;
        int emp, job, location;
        double lineTax;      // the stock line's Tax1Amt and TotalInclTax
        double lineInc;
        const char* serials;  // its ProductSerials
        int payables;
        const char* markColumn;
        const char* mark;
    } cases[] = {
        {"pass to tax bill", [&] { return ConvertGatePass(taxPass, passSession(), today); }, taxPass.TranNo, 21, 1, 3,
         99.0, 9.0, "15", "01-07-2026", 0, 0, 1, 9.0, 99.0, "S-1, S-2", 1, "Text9", "Purchase (Tax) No. 1"},
        {"pass to bill", [&] { return ConvertGatePass(pass, passSession(), today); }, pass.TranNo, 22, 1, 2, 90.0, 0.0,
         "15", "01-07-2026", 0, 0, 1, 0.0, 90.0, "S-1, S-2", 1, "Text9", "Purchase (Non Tax) No. 1"},
        {"order to gate pass", [&] { return ConvertOrderToGatePass(order, orderSession(), today); }, order.OrderTranNo,
         20, 7, 0, 100.0, 0.0, "15", cstr(orderDay), 4, 9, 3, 9.0, 99.0, "", 0, "Text9", "I.G.P. No. 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionResult made = c.convert();
        ASSERT_TRUE(made.save.saved()) << cstr(made.save.status.message());
        EXPECT_EQ(made.serial, c.serial);
        const std::int32_t t = made.save.TranNo;

        db::Recordset h;
        h.Open(db::Sql("SELECT TranType, DocNo, TranDate, D1, D1Date, D2, D2Date, PartyCode, PartyCode2, TrAmount, "
                       "Balance, Tax1, Tax2, EmpID, JobIDFrom, LocationFrom, Text6, Text7, Posted, Cancel FROM "
                       "Transactions WHERE TranNo = ?",
                       {t}),
               session().database());
        EXPECT_EQ(h.Fields("TranType").toInt(), c.type);
        EXPECT_EQ(h.Fields("DocNo").toLongLong(), c.serial);
        EXPECT_EQ(h.Fields("TranDate").value().toDate(), today);
        EXPECT_EQ(cstr(h.Fields("D1").toString()), "");
        EXPECT_EQ(cstr(h.Fields("D1Date").toString()), "");
        EXPECT_EQ(cstr(h.Fields("D2").toString()), c.d2);
        EXPECT_EQ(cstr(h.Fields("D2Date").toString()), c.d2Date);
        EXPECT_EQ(h.Fields("PartyCode").toLongLong(), c.type == 20 ? kConvVendor : kPurchasesAccount);
        EXPECT_EQ(h.Fields("PartyCode2").toLongLong(), kConvVendor);
        EXPECT_DOUBLE_EQ(h.Fields("TrAmount").toDouble(), c.amount);
        EXPECT_DOUBLE_EQ(h.Fields("Balance").toDouble(), c.amount);
        EXPECT_DOUBLE_EQ(h.Fields("Tax1").toDouble(), c.tax1);  // none on the bill without sales tax
        EXPECT_DOUBLE_EQ(h.Fields("Tax2").toDouble(), 0.0);
        EXPECT_EQ(h.Fields("EmpID").toInt(), c.emp);
        EXPECT_EQ(h.Fields("JobIDFrom").toInt(), c.job);
        EXPECT_EQ(h.Fields("LocationFrom").toInt(), c.location);
        EXPECT_EQ(h.Fields("Text6").toString().isEmpty(), c.type != 20);  // the gate pass's time of supply
        EXPECT_EQ(cstr(h.Fields("Text7").toString()), "");                 // no vehicle carried
        EXPECT_EQ(h.Fields("Posted").toInt(), c.type == 20 ? 1 : session().AutoPost);
        EXPECT_EQ(h.Fields("Cancel").toInt(), 0);

        db::Recordset l;
        l.Open(db::Sql("SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {t}),
               session().database());
        ASSERT_EQ(l.RecordCount(), c.ledgerLines);
        if (c.ledgerLines > 0) {
            EXPECT_EQ(l.Fields("AccCode").toLongLong(), kPurchasesAccount);
            EXPECT_DOUBLE_EQ(l.Fields("Debit").toDouble(), 90.0);  // the lines net of their discounts
            l.MoveLast();
            EXPECT_EQ(l.Fields("AccCode").toLongLong(), kConvVendor);
            EXPECT_DOUBLE_EQ(l.Fields("Credit").toDouble(), c.amount);
            EXPECT_DOUBLE_EQ(
                scalar(db::Sql("SELECT Sum(Debit) - Sum(Credit) FROM SubTransactions WHERE TranNo = ?", {t})).toDouble(),
                0.0);
        }

        db::Recordset st;
        st.Open(db::Sql("SELECT Serial, StockIn, StockOut, Tax1Amt, TotalInclTax, ProductSerials, Packing, Packs, "
                        "LocationID, JobID FROM StockFlow WHERE TranNo = ?",
                        {t}),
                session().database());
        ASSERT_EQ(st.RecordCount(), 1);
        EXPECT_EQ(st.Fields("Serial").toInt(), 1);
        EXPECT_DOUBLE_EQ(st.Fields("StockIn").toDouble(), 10.0);
        EXPECT_TRUE(st.Fields("StockOut").value().isNull());
        EXPECT_DOUBLE_EQ(st.Fields("Tax1Amt").toDouble(), c.lineTax);
        EXPECT_DOUBLE_EQ(st.Fields("TotalInclTax").toDouble(), c.lineInc);
        EXPECT_EQ(cstr(st.Fields("ProductSerials").toString()), c.serials);
        EXPECT_TRUE(st.Fields("Packing").value().isNull());
        EXPECT_EQ(st.Fields("Packs").toInt(), 1);
        EXPECT_EQ(st.Fields("LocationID").toInt(), c.location);
        EXPECT_EQ(st.Fields("JobID").toInt(), c.job);

        db::Recordset a;
        a.Open(db::Sql("SELECT VendorInvNo, PartyCode, TrAmount, TrAmountExTax FROM AgingCr WHERE TranNo = ?", {t}),
               session().database());
        ASSERT_EQ(a.RecordCount(), c.payables);
        if (c.payables > 0) {
            EXPECT_EQ(cstr(a.Fields("VendorInvNo").toString()), "");
            EXPECT_EQ(a.Fields("PartyCode").toLongLong(), kConvVendor);
            EXPECT_DOUBLE_EQ(a.Fields("TrAmount").toDouble(), c.amount);
            EXPECT_DOUBLE_EQ(a.Fields("TrAmountExTax").toDouble(), c.type == 21 ? 9.0 : 0.0);
        }
        const auto mark = [&] {
            return cstr(scalar(db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                           .arg(QLatin1String(c.markColumn)),
                                       {c.source}))
                            .toString());
        };
        EXPECT_EQ(mark(), c.mark);

        // Converting again makes a second target; the mark names it.
        const ConversionResult again = c.convert();
        ASSERT_TRUE(again.save.saved());
        EXPECT_EQ(again.serial, c.serial + 1);
        EXPECT_EQ(mark(), std::string(c.mark).substr(0, std::string(c.mark).rfind(' ') + 1) +
                              std::to_string(c.serial + 1));
    }
}

// A pass without lines: zero amounts, no stock line; the bill without sales tax still has its two
// ledger lines of 0.00, the one with sales tax no tax line. An order without lines gives the gate
// pass's header alone.
TEST_F(GatePassConversionTest, AnEmptySourceGivesZeroRows)
{
    const ConversionResult igp = ConvertOrderToGatePass(savedOrder(QStringLiteral("1"), {}), orderSession(),
                                                        session().FYStart);
    ASSERT_TRUE(igp.save.saved()) << cstr(igp.save.status.message());
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {igp.save.TranNo})).toInt(), 0);
    EXPECT_DOUBLE_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {igp.save.TranNo})).toDouble(),
                     0.0);

    for (std::uint8_t code : {std::uint8_t(3), std::uint8_t(4)}) {
        const GatePassCapture pass = savedPass(QString::number(10 + code), code, {});
        const ConversionResult made = ConvertGatePass(pass, passSession(), session().FYStart.addDays(9));
        ASSERT_TRUE(made.save.saved()) << cstr(made.save.status.message());
        const std::int32_t t = made.save.TranNo;
        EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {t})).toInt(), 0);
        EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND Debit = 0", {t})).toInt(), 1);
        EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND Credit = 0", {t})).toInt(), 1);
        EXPECT_DOUBLE_EQ(scalar(db::Sql("SELECT TrAmount FROM AgingCr WHERE TranNo = ?", {t})).toDouble(), 0.0);
    }
}

// The serial is the highest of the target's type in the company and year plus 1.
TEST_F(GatePassConversionTest, NumberingFollowsTheHighestOfTheTargetsType)
{
    struct Case {
        int type;
        std::function<ConversionResult()> convert;
    };
    // Each source is saved when its case runs, after the other type's stored numbers.
    for (const Case& c :
         {Case{20, [&] { return ConvertOrderToGatePass(savedOrder(QStringLiteral("41"), {discountedLine()}),
                                                       orderSession(), session().FYStart); }},
          Case{21, [&] { return ConvertGatePass(savedPass(QStringLiteral("3"), 3, {discountedLine()}), passSession(),
                                                session().FYStart); }}}) {
        for (int docNo : {1, 2, 7}) {
            testrows::Insert(session().database(), "Transactions",
                             {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                             {docNo, session().FYStart, c.type, 1, 1, true, docNo == 7});
        }
        // Another company's, of a higher serial, does not count.
        testrows::Insert(session().database(), "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID"},
                         {60, session().FYStart, c.type, 2, 1});
        const ConversionResult made = c.convert();
        ASSERT_TRUE(made.save.saved()) << c.type;
        EXPECT_EQ(made.serial, 8) << c.type;
    }
}

// A failure part-way (the stock line refused) leaves nothing: no target, no mark.
TEST_F(GatePassConversionTest, AFailurePartWayWritesNothing)
{
    const GatePassCapture pass = savedPass(QStringLiteral("1"), 3, {discountedLine()});
    const OrderCapture order = savedOrder(QStringLiteral("2"), {discountedLine()});
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER refuse_line BEFORE INSERT ON StockFlow BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const QList<int> before = rowCounts();
    EXPECT_FALSE(ConvertGatePass(pass, passSession(), session().FYStart).save.saved());
    EXPECT_FALSE(ConvertOrderToGatePass(order, orderSession(), session().FYStart).save.saved());
    EXPECT_EQ(rowCounts(), before);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE Text9 <> ''")).toInt(), 0);
}

// The order named by "Purchase Order No.": a posted, not cancelled order of the company and year,
// by its serial in plain digits.
TEST_F(GatePassConversionTest, ThePurchaseOrderLookUp)
{
    const QDate day = session().FYStart.addDays(11);
    testrows::InsertDoc(session().database(), {100, 92, day});
    testrows::InsertDoc(session().database(), {101, 92, day, 0, 1, 1, true, true});  // cancelled
    testrows::InsertDoc(session().database(), {102, 92, day, 0, 1, 1, false});       // not posted
    testrows::InsertDoc(session().database(), {103, 92, day, 0, 1, 2});              // another year
    testrows::InsertDoc(session().database(), {104, 20, day});                       // a gate pass
    const QString shown = text::Format(day, QStringLiteral("Short Date"));
    struct Case {
        const char* d2;
        bool found;
    } cases[] = {{"100", true}, {" 100 ", true}, {"101", false}, {"102", false}, {"103", false}, {"104", false},
                 {"PO-100", false}, {"1,000", false}, {"1e2", false}, {"", false}, {"100'", false}};
    for (const Case& c : cases) {
        const std::optional<QString> date = PurchaseOrderDate(QString::fromLatin1(c.d2), passSession());
        EXPECT_EQ(date.has_value(), c.found) << c.d2;
        if (date) {
            EXPECT_EQ(cstr(*date), cstr(shown)) << c.d2;
        }
    }
}

} // namespace
