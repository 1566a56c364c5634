// The purchase order as values: the rows of its save, the duplicate rules, the marks an edit
// keeps, the company's default terms, and the purchase bills made from a saved order.
#include "purchases/GatePassRules.h"
#include "purchases/PurchaseOrderRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/ConversionTargets.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

using namespace purchases;
using documents::StockLine;

namespace {

std::string ostr(const QString& s) { return s.toStdString(); }

class PurchaseOrderRulesTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // The vendor the converted bills post to is an account of the chart.
        testrows::Insert(session().database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {21001007, "Delta Supplies", 210, 21001});
    }
    PurchaseOrderSession orderSession(int company = 1)
    {
        PurchaseOrderSession s = PurchaseOrderSessionOf(session());
        s.CompanyID = company;
        return s;
    }
    static StockLine orderLine(const char* code, double qty, double rate, double tax1 = 0, double tax2 = 0)
    {
        StockLine l;
        l.ItemCode = QString::fromLatin1(code);
        l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(code));
        l.Unit = QStringLiteral("Pcs");
        l.StockIn = qty;
        l.Rate = rate;
        l.GrossAmt = qty * rate;
        l.DiscAmt = 0.0;
        l.ItemValue = qty * rate;
        l.Tax1RateType = true;
        l.Tax1Rate = 17.0;
        l.Tax1Amt = tax1;
        l.Tax2RateType = true;
        l.Tax2Rate = 0.0;
        l.Tax2Amt = tax2;
        l.TotalInclTax = qty * rate + tax1 + tax2;
        return l;
    }
    PurchaseOrderEntry order(const QString& serial, std::vector<StockLine> lines = {})
    {
        PurchaseOrderEntry e;
        e.DocNo = serial;
        e.TrDate = session().FYStart.addDays(10);
        e.PartyCodeTxt = QStringLiteral("21001007");
        e.PartyNameTxt = QStringLiteral("Delta Supplies");
        e.Terms = QStringLiteral("30 days");
        e.lines = std::move(lines);
        const PurchaseOrderTotals t = ComputePurchaseOrderTotals(e.lines);
        e.TExc = t.TExc;
        e.GST = t.GST;
        e.SED = t.SED;
        e.TInc = t.TInc;
        return e;
    }
    std::int32_t saved(const PurchaseOrderEntry& e, int company = 1)
    {
        const documents::SaveResult r = SavePurchaseOrder(e, orderSession(company));
        EXPECT_TRUE(r.saved()) << (r.refusal ? ostr(r.refusal->text) : ostr(r.status.message()));
        return r.TranNo;
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
};

TEST_F(PurchaseOrderRulesTest, TwentyLinesAmongFiveHundredRowsAreStoredOneToTwenty)
{
    std::vector<StockLine> rows(500);
    for (int i = 0; i < 20; ++i)
        rows[static_cast<size_t>(i * 24 + 3)] = orderLine(qPrintable(QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0'))), 1, 2);
    const std::int32_t tranNo = saved(order(QStringLiteral("1"), rows));

    db::Recordset rs;
    rs.Open(db::Sql("SELECT Serial, ItemCode, StockIn, StockOut, Packs, PackPcs, LocationID FROM StockFlow WHERE TranNo = ? "
                    "ORDER BY Serial",
                    {tranNo}),
            session().database());
    ASSERT_EQ(rs.RecordCount(), 20);
    for (int i = 0; i < 20; ++i, rs.MoveNext()) {
        EXPECT_EQ(rs.Fields(0).toInt(), i + 1);
        EXPECT_EQ(ostr(rs.Fields(1).toString()), ostr(QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0'))));
        EXPECT_EQ(rs.Fields(2).toDouble(), 1.0);
        EXPECT_TRUE(rs.Fields(3).value().isNull());
        EXPECT_EQ(rs.Fields(4).toInt(), 1);
        EXPECT_EQ(rs.Fields(6).toInt(), session().SLocation);
    }
    // An order posts nothing and never counts in stock.
    EXPECT_EQ(scalar(db::Sql("SELECT Posted FROM Transactions WHERE TranNo = ?", {tranNo})).toInt(), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT InvLedger FROM Transactions WHERE TranNo = ?", {tranNo})).toInt(), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
}

TEST_F(PurchaseOrderRulesTest, DuplicateSerials)
{
    saved(order(QStringLiteral("7")));
    const std::int32_t eight = saved(order(QStringLiteral("8")));
    // The same serial in another type, year or company.
    testrows::InsertDoc(session().database(), {900, 21, session().FYStart});
    session().execute(db::Sql("UPDATE Transactions SET DocNo = 9 WHERE TranNo = 900"));
    testrows::InsertDoc(session().database(), {901, 92, session().FYStart, 0, 1, 2});
    session().execute(db::Sql("UPDATE Transactions SET DocNo = 10 WHERE TranNo = 901"));
    testrows::InsertDoc(session().database(), {902, 92, session().FYStart, 0, 2, 1});
    session().execute(db::Sql("UPDATE Transactions SET DocNo = 11 WHERE TranNo = 902"));

    struct Case {
        const char* serial;
        bool adding;
        const char* loaded;
        bool refused;
    } cases[] = {
        {"7", true, "", true},     // a new order on a stored serial
        {"9", true, "", false},    // taken by a purchase bill only
        {"10", true, "", false},   // taken in another year
        {"11", true, "", false},   // taken in another company
        {"8", false, "8", false},  // an edit keeps its own serial
        {"7", false, "8", true},   // an edit moved onto another order's serial
        {"12", false, "8", false},
    };
    for (const Case& c : cases) {
        PurchaseOrderEntry e = order(QString::fromLatin1(c.serial));
        e.Adding = c.adding;
        e.TranNo = c.adding ? 0 : eight;
        e.LoadedDocNo = QString::fromLatin1(c.loaded);
        const std::optional<documents::Refusal> r = ValidatePurchaseOrder(e, orderSession());
        EXPECT_EQ(r.has_value(), c.refused) << c.serial << " adding " << c.adding;
        if (c.refused && r) {
            EXPECT_EQ(ostr(r->text), kOrderSerialTaken);
            EXPECT_EQ(r->focus, documents::Refusal::Focus::DocNo);
        }
        // The writer checks the serial again inside the save.
        if (c.refused) {
            EXPECT_EQ(SavePurchaseOrder(e, orderSession()).outcome, documents::SaveOutcome::Refused);
        }
    }
}

TEST_F(PurchaseOrderRulesTest, ChecksInTheirOrder)
{
    struct Case {
        const char* serial;
        int dayShift;  // from the year's first day
        const char* vendor;
        const char* expected;
    } cases[] = {
        {"1", -1, "V", kOrderDateBeforeYear},
        {"1", 0, "V", nullptr},
        {"abc", 0, "V", documents::kSerialNotNumericText},
        {"", 0, "V", documents::kSerialNotNumericText},
        {"1", 0, "", kOrderBadVendor},
    };
    for (const Case& c : cases) {
        PurchaseOrderEntry e = order(QString::fromLatin1(c.serial));
        e.TrDate = session().FYStart.addDays(c.dayShift);
        e.PartyNameTxt = QString::fromLatin1(c.vendor);
        const std::optional<documents::Refusal> r = ValidatePurchaseOrder(e, orderSession());
        if (!c.expected) {
            EXPECT_FALSE(r.has_value()) << ostr(r->text);
        } else {
            EXPECT_EQ(r ? ostr(r->text) : std::string(), c.expected) << c.serial;
        }
    }
    PurchaseOrderEntry lastDay = order(QStringLiteral("1"));
    lastDay.TrDate = session().FYEnd.addDays(1);
    ASSERT_TRUE(ValidatePurchaseOrder(lastDay, orderSession()).has_value());
    EXPECT_EQ(ostr(ValidatePurchaseOrder(lastDay, orderSession())->text), kOrderDateAfterYear);
}

TEST_F(PurchaseOrderRulesTest, AnEditKeepsTheMarksAndWhoAddedTheOrder)
{
    const std::int32_t tranNo = saved(order(QStringLiteral("1"), {orderLine("A", 2, 5)}));
    session().execute(db::Sql("UPDATE Transactions SET Text9 = 'I.G.P. No. 4', Text10 = 'Purchase (Tax) No. 3', "
                              "UserAdded = 7, TimeAdded = '2020-01-01 10:00:00' WHERE TranNo = ?",
                              {tranNo}));
    PurchaseOrderEntry loaded;
    ASSERT_TRUE(LoadPurchaseOrder(tranNo, orderSession(), &loaded).loaded());
    EXPECT_EQ(ostr(loaded.ConvLbl2), "Purchase (Tax) No. 3");
    loaded.lines = {orderLine("A", 3, 5)};
    loaded.Desc = QStringLiteral("changed");
    saved(loaded);
    db::Recordset rs;
    rs.Open(db::Sql("SELECT Text9, Text10, UserAdded, TimeAdded, [Desc] FROM Transactions WHERE TranNo = ?", {tranNo}),
            session().database());
    EXPECT_EQ(ostr(rs.Fields(0).toString()), "I.G.P. No. 4");
    EXPECT_EQ(ostr(rs.Fields(1).toString()), "Purchase (Tax) No. 3");
    EXPECT_EQ(rs.Fields(2).toInt(), 7);
    EXPECT_EQ(ostr(rs.Fields(3).toString()).substr(0, 10), "2020-01-01");
    EXPECT_EQ(ostr(rs.Fields(4).toString()), "changed");
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {tranNo})).toInt(), 1);
}

TEST_F(PurchaseOrderRulesTest, NullColumnsLoadEmptyAndDeleteTakesTheLines)
{
    testrows::InsertDoc(session().database(), {950, 92, session().FYStart});
    testrows::InsertStockLine(session().database(), 950, "A", 1.0, db::Value(), 1.0);
    PurchaseOrderEntry loaded;
    ASSERT_TRUE(LoadPurchaseOrder(950, orderSession(), &loaded).loaded());
    EXPECT_TRUE(loaded.PartyNameTxt.isEmpty());
    EXPECT_TRUE(loaded.Conditions.isEmpty());
    EXPECT_EQ(loaded.JobList.boundId, 0);
    EXPECT_EQ(LoadPurchaseOrder(950, orderSession(2), &loaded).outcome, documents::LoadResult::Outcome::NotFound);

    bool found = false;
    ASSERT_TRUE(DeletePurchaseOrder(950, orderSession(2), &found).ok());
    EXPECT_FALSE(found);  // another company's delete touches nothing
    ASSERT_TRUE(DeletePurchaseOrder(950, orderSession(), &found).ok());
    EXPECT_TRUE(found);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = 950")).toInt(), 0);
}

TEST_F(PurchaseOrderRulesTest, DefaultTermsReachTheSameCompanyOnly)
{
    constexpr auto orders = documents::DefaultTermsOf::PurchaseOrders;
    ASSERT_TRUE(documents::SetDefaultTerms(orders, 1, QStringLiteral("Delivery within 7 days")).ok());
    QString terms;
    ASSERT_TRUE(documents::ReadDefaultTerms(orders, 1, &terms).ok());
    EXPECT_EQ(ostr(terms), "Delivery within 7 days");
    ASSERT_TRUE(documents::ReadDefaultTerms(orders, 2, &terms).ok());
    EXPECT_TRUE(terms.isEmpty());
}

TEST_F(PurchaseOrderRulesTest, LineSummary)
{
    StockLine l = orderLine("A", 3, 10.5, 5, 1);
    l.ItemValue = 31.5;
    l.TotalInclTax = 37.5;
    EXPECT_EQ(ostr(PurchaseOrderLineSummary({l, StockLine{}})),
              "(Item A - 3Pcs @Rs.10.5 =Rs.31.5 +S.Tax Rs.6 =Rs.37.5) ");
}

// ---- Conversion -----------------------------------------------------------------------------------

TEST_F(PurchaseOrderRulesTest, ConversionIntoBothBills)
{
    struct Case {
        OrderBillType type;
        int autoPost;
        int invPB;
        int ledgerLines;
        double owed;     // vendor credit, header TrAmount and payable
        double exTax;    // AgingCr.TrAmountExTax
        double lineTax;  // Tax1Amt of the first stock line
        double lineInc;  // its TotalInclTax
        const char* mark;
    } cases[] = {
        {OrderBillType::Tax, 1, 0, 4, 120.0, 17.0, 5.0, 37.5, "Purchase (Tax) No. 1"},
        {OrderBillType::NonTax, 0, 1, 2, 100.0, 0.0, 0.0, 31.5, "Purchase (Non Tax) No. 1"},
    };
    for (const Case& c : cases) {
        PurchaseOrderEntry e = order(QStringLiteral("5"), {orderLine("A", 3, 10.5, 5, 1), orderLine("B", 1, 68.5, 12, 2)});
        e.Adding = true;
        e.DocNo = QString::number(10 + static_cast<int>(c.type));
        e.TrDate = session().FYStart.addDays(3);
        const std::int32_t orderNo = saved(e);
        const OrderCapture capture = CaptureOrder(e, orderNo);
        PurchaseOrderSession s = orderSession();
        s.AutoPost = c.autoPost;
        s.InvPB = c.invPB;
        const QDate today = session().FYStart.addDays(20);
        const ConversionResult made = ConvertPurchaseOrder(capture, c.type, s, today);
        ASSERT_TRUE(made.save.saved()) << ostr(made.save.status.message());
        const std::int32_t bill = made.save.TranNo;
        SCOPED_TRACE(static_cast<int>(c.type));

        db::Recordset h;
        h.Open(db::Sql("SELECT TranType, DocNo, TranDate, D2, D2Date, PartyCode, PartyCode2, TrAmount, Balance, Posted, "
                       "InvLedger, Tax1, Tax2 FROM Transactions WHERE TranNo = ?",
                       {bill}),
               session().database());
        EXPECT_EQ(h.Fields(0).toInt(), static_cast<int>(c.type));
        EXPECT_EQ(h.Fields(1).toInt(), 1);
        EXPECT_EQ(h.Fields(2).value().toDate(), today);
        EXPECT_EQ(ostr(h.Fields(3).toString()), ostr(e.DocNo));
        EXPECT_EQ(ostr(h.Fields(4).toString()), ostr(text::Format(e.TrDate, QStringLiteral("Short Date"))));
        EXPECT_EQ(h.Fields(5).toLongLong(), kPurchasesAccount);
        EXPECT_EQ(h.Fields(6).toLongLong(), 21001007);
        EXPECT_DOUBLE_EQ(h.Fields(7).toDouble(), c.owed);
        EXPECT_DOUBLE_EQ(h.Fields(8).toDouble(), c.owed);
        EXPECT_EQ(h.Fields(9).toInt(), c.autoPost);
        EXPECT_EQ(h.Fields(10).toInt(), c.invPB);
        // The tax bill carries the order's tax totals; the bill without tax, whose ledger and lines
        // carry none, stores none.
        const bool taxed = c.type == OrderBillType::Tax;
        EXPECT_DOUBLE_EQ(h.Fields(11).toDouble(), taxed ? 17.0 : 0.0);
        EXPECT_DOUBLE_EQ(h.Fields(12).toDouble(), taxed ? 3.0 : 0.0);

        db::Recordset l;
        l.Open(db::Sql("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {bill}),
               session().database());
        ASSERT_EQ(l.RecordCount(), c.ledgerLines);
        EXPECT_EQ(l.Fields(0).toLongLong(), kPurchasesAccount);
        EXPECT_DOUBLE_EQ(l.Fields(1).toDouble(), 100.0);
        EXPECT_DOUBLE_EQ(
            scalar(db::Sql("SELECT Sum(Debit) - Sum(Credit) FROM SubTransactions WHERE TranNo = ?", {bill})).toDouble(), 0.0);
        l.MoveLast();
        EXPECT_EQ(l.Fields(0).toLongLong(), 21001007);
        EXPECT_DOUBLE_EQ(l.Fields(2).toDouble(), c.owed);

        db::Recordset st;
        st.Open(db::Sql("SELECT Serial, ItemCode, StockIn, Tax1Amt, TotalInclTax FROM StockFlow WHERE TranNo = ? ORDER BY "
                        "Serial",
                        {bill}),
                session().database());
        ASSERT_EQ(st.RecordCount(), 2);
        EXPECT_EQ(st.Fields(0).toInt(), 1);
        EXPECT_EQ(ostr(st.Fields(1).toString()), "A");
        EXPECT_DOUBLE_EQ(st.Fields(2).toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(st.Fields(3).toDouble(), c.lineTax);
        EXPECT_DOUBLE_EQ(st.Fields(4).toDouble(), c.lineInc);

        db::Recordset a;
        a.Open(db::Sql("SELECT DocNo, TranType, TrAmount, TrAmountExTax, PartyCode, TranDate FROM AgingCr WHERE TranNo = ?",
                       {bill}),
               session().database());
        ASSERT_EQ(a.RecordCount(), 1);
        EXPECT_EQ(a.Fields(1).toInt(), static_cast<int>(c.type));
        EXPECT_DOUBLE_EQ(a.Fields(2).toDouble(), c.owed);
        EXPECT_DOUBLE_EQ(a.Fields(3).toDouble(), c.exTax);
        EXPECT_EQ(a.Fields(5).value().toDate(), today);

        EXPECT_EQ(ostr(scalar(db::Sql("SELECT Text10 FROM Transactions WHERE TranNo = ?", {orderNo})).toString()), c.mark);

        // A second conversion of the same order makes a second bill; the mark names the newer.
        const ConversionResult again = ConvertPurchaseOrder(capture, c.type, s, today);
        ASSERT_TRUE(again.save.saved());
        EXPECT_EQ(again.serial, 2);
        EXPECT_EQ(ostr(scalar(db::Sql("SELECT Text10 FROM Transactions WHERE TranNo = ?", {orderNo})).toString()),
                  ostr(ConversionMark(c.type, 2)));
    }
}

// An order whose vendor name was typed without a code makes no bill: the writer refuses the
// vendor credit without an account, and neither the bill nor the mark is written.
TEST_F(PurchaseOrderRulesTest, AConversionOfAVendorWithoutACodeIsRefused)
{
    PurchaseOrderEntry e = order(QStringLiteral("1"), {orderLine("A", 1, 10)});
    e.PartyCodeTxt.clear();
    const std::int32_t orderNo = saved(e);
    const auto ledgerLines = [this] { return scalar(db::Sql("SELECT Count(*) FROM SubTransactions")).toInt(); };
    const int before = ledgerLines();
    for (OrderBillType type : {OrderBillType::Tax, OrderBillType::NonTax}) {
        const ConversionResult made = ConvertPurchaseOrder(CaptureOrder(e, orderNo), type, orderSession(),
                                                           session().FYStart.addDays(20));
        EXPECT_FALSE(made.save.saved());
        ASSERT_TRUE(made.save.refusal);
        EXPECT_EQ(ostr(made.save.refusal->text), documents::kNoAccountText);
    }
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType IN (21, 22)")).toInt(), 0);
    EXPECT_EQ(ledgerLines(), before);
    EXPECT_TRUE(scalar(db::Sql("SELECT Text10 FROM Transactions WHERE TranNo = ?", {orderNo})).toString().isEmpty());
}

TEST_F(PurchaseOrderRulesTest, AFailedConversionLeavesNoBillAndNoMark)
{
    PurchaseOrderEntry e = order(QStringLiteral("1"), {orderLine("A", 1, 10)});
    const std::int32_t orderNo = saved(e);
    OrderCapture capture = CaptureOrder(e, orderNo);
    capture.OrderTranNo = orderNo + 1000;  // the mark's write finds no order: the action fails
    const auto rows = [this] {
        QList<int> n;
        for (const char* table : {"Transactions", "SubTransactions", "StockFlow", "AgingCr"})
            n << scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))).toInt();
        return n;
    };
    const QList<int> before = rows();
    const ConversionResult made = ConvertPurchaseOrder(capture, OrderBillType::Tax, orderSession(), QDate::currentDate());
    EXPECT_FALSE(made.save.saved());
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(scalar(db::Sql("SELECT Text10 FROM Transactions WHERE TranNo = ?", {orderNo})).toString().isEmpty());
}

} // namespace

namespace {

// Every conversion of the purchase documents writes its target type's mark and checks its
// target type's add right: a purchase without sales tax checks 57, never 58.
TEST(PurchaseConversionTargets, WriteTheirTypesMarkAndCheckItsAddRight)
{
    testsupport::ExpectTargetsFollowTheirTypes({
        purchases::OrderBillInstance(purchases::OrderBillType::Tax),
        purchases::OrderBillInstance(purchases::OrderBillType::NonTax),
        purchases::OrderGatePassInstance(),
        purchases::GatePassBillInstance(3),
        purchases::GatePassBillInstance(4),
    });
    EXPECT_EQ(documents::ConversionRight(purchases::OrderBillInstance(purchases::OrderBillType::NonTax).targetType), 57);
    EXPECT_EQ(documents::ConversionRight(purchases::GatePassBillInstance(4).targetType), 57);
}

} // namespace
