// The rules of a bill of material on a fresh database: the row it stores (counting nowhere), its
// serials and its load over every company and year, the move of a bill saved in another company,
// its checks, and the production import reading a saved bill as it is.
#include "stock/BillRules.h"

#include "stock/ProductionCosting.h"

#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stock;
using documents::StockLine;

namespace {

std::string billText(const QString& s) { return s.toStdString(); }

StockLine billLine(const char* item, double quantity, double rate)
{
    StockLine l;
    l.ItemCode = QString::fromLatin1(item);
    l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(item));
    l.StockOut = quantity;
    l.Unit = QStringLiteral("Pcs");
    l.Rate = rate;
    l.GrossAmt = quantity * rate;
    return l;
}

class BillRulesTest : public testsupport::RulesTest {
protected:
    documents::DocumentSession docSession(int company = 1, int year = 1) const
    {
        documents::DocumentSession s = documents::DocumentSessionOf(session());
        s.CompanyID = company;
        s.FYID = year;
        return s;
    }
    BillEntry bill(const char* serial, std::vector<StockLine> lines = {}) const
    {
        BillEntry e = NewBillEntry(QString::fromLatin1(serial).toLongLong());
        e.ICode = QStringLiteral("P");
        e.IName = QStringLiteral("Product P");
        e.UnitBox = QStringLiteral("Box");
        e.Labour = QStringLiteral("5.00");
        e.FOH = QStringLiteral("1.50");
        e.TExc = QStringLiteral("26.00");
        e.TotalCost = QStringLiteral("32.50");
        e.today = session().FYStart.addDays(10);
        e.location = 1;
        e.lines = std::move(lines);
        return e;
    }
    std::int32_t save(const BillEntry& e, const documents::DocumentSession& s)
    {
        const documents::SaveResult r = SaveBill(e, s, session().database());
        EXPECT_TRUE(r.saved()) << (r.refusal ? billText(r.refusal->text) : billText(r.status.message()));
        return r.TranNo;
    }
    db::Value scalar(const char* sql, std::int32_t tranNo)
    {
        return testrows::Scalar(session().database(), db::Sql(sql, {tranNo}));
    }
};

TEST_F(BillRulesTest, ABillIsStoredUnpostedCancelledOutsideTheStockLedgerWithNoLedgerLines)
{
    const std::int32_t t = save(bill("1", {billLine("A", 2, 10), StockLine{}, billLine("B", 3, 2)}), docSession());
    db::Recordset h;
    h.Open(db::Sql("SELECT Posted, Cancel, InvLedger, Text1, Text2, Text3, Tax1, Tax2, AdditionalTax, Discount, "
                   "TrAmount, TranDate FROM Transactions WHERE TranNo = ?",
                   {t}),
           session().database());
    EXPECT_EQ(h.ValueAt(0, 0).toLongLong(), 0);
    EXPECT_EQ(h.ValueAt(0, 1).toLongLong(), 1);
    EXPECT_EQ(h.ValueAt(0, 2).toLongLong(), 1);
    EXPECT_EQ(billText(h.ValueAt(0, 3).toString() + h.ValueAt(0, 4).toString() + h.ValueAt(0, 5).toString()),
              "PProduct PBox");
    EXPECT_EQ(h.ValueAt(0, 6).toDouble(), 5.0);
    EXPECT_EQ(h.ValueAt(0, 7).toDouble(), 1.5);
    EXPECT_EQ(h.ValueAt(0, 8).toDouble(), 1.0);
    EXPECT_EQ(h.ValueAt(0, 9).toDouble(), 26.0);
    EXPECT_EQ(h.ValueAt(0, 10).toDouble(), 32.5);
    EXPECT_EQ(h.ValueAt(0, 11).toDate(), session().FYStart.addDays(10));
    EXPECT_EQ(scalar("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", t).toLongLong(), 0);
    EXPECT_EQ(scalar("SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND JobID IS NULL AND LocationID = 1 "
                     "AND StockIn IS NULL",
                     t)
                  .toLongLong(),
              2);
    EXPECT_EQ(scalar("SELECT Serial FROM StockFlow WHERE TranNo = ? AND ItemCode = 'B'", t).toLongLong(), 2);
}

TEST_F(BillRulesTest, SerialsSpanEveryCompanyAndYear)
{
    save(bill("5"), docSession(1, 1));
    const documents::DocumentSession company2 = docSession(2, 1);
    EXPECT_EQ(NextBillSerial(company2, session().database()), 6);
    const auto taken = ValidateBill(bill("5"), company2, session().database());
    ASSERT_TRUE(taken);
    EXPECT_EQ(billText(taken->text), documents::kSerialTakenText);
    EXPECT_FALSE(ValidateBill(bill("6"), docSession(1, 2), session().database()));
}

TEST_F(BillRulesTest, ABillSavedAgainInAnotherCompanyMovesToIt)
{
    const std::int32_t t = save(bill("3", {billLine("A", 1, 4)}), docSession(1, 1));
    const documents::DocumentSession company2 = docSession(2, 1);
    BillEntry loaded;
    ASSERT_TRUE(LoadBill(t, company2, &loaded, session().database()).loaded());
    EXPECT_EQ(billText(loaded.ICode), "P");
    EXPECT_EQ(billText(loaded.UnitBox), "Box");
    EXPECT_EQ(billText(loaded.Labour), "5.00");
    EXPECT_EQ(billText(loaded.FOH), "1.50");
    EXPECT_EQ(billText(loaded.QtyBox), "1");
    loaded.IName = QStringLiteral("Product P");
    loaded.TExc = QStringLiteral("4.00");
    loaded.TotalCost = QStringLiteral("10.50");
    loaded.today = session().FYStart.addDays(20);
    loaded.lines = {billLine("A", 1, 4)};
    EXPECT_FALSE(ValidateBill(loaded, company2, session().database()));  // its own serial
    save(loaded, company2);
    EXPECT_EQ(scalar("SELECT CompanyID FROM Transactions WHERE TranNo = ?", t).toLongLong(), 2);
    EXPECT_EQ(scalar("SELECT Count(*) FROM Transactions WHERE TranType = 95 AND TranNo >= ?", 0).toLongLong(), 1);
    EXPECT_EQ(scalar("SELECT TranDate FROM Transactions WHERE TranNo = ?", t).toDate(),
              session().FYStart.addDays(20));
}

TEST_F(BillRulesTest, ChecksRefuseInTheirOrder)
{
    struct Case {
        const char* what;
        std::function<void(BillEntry&)> change;
        const char* message;
    } cases[] = {
        {"empty serial", [](BillEntry& e) { e.DocNo.clear(); e.IName.clear(); }, "Serial number must be a numeric figure."},
        {"no product name", [](BillEntry& e) { e.IName.clear(); e.QtyBox.clear(); }, kBillNoProduct},
        {"quantity 0", [](BillEntry& e) { e.QtyBox = QStringLiteral("0"); }, kBillBadQuantity},
        {"quantity not a number", [](BillEntry& e) { e.QtyBox = QStringLiteral("x"); }, kBillBadQuantity},
    };
    for (const Case& c : cases) {
        BillEntry e = bill("1");
        c.change(e);
        const auto refused = ValidateBill(e, docSession(), session().database());
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(billText(refused->text), c.message) << c.what;
    }
}

TEST_F(BillRulesTest, ASavedBillFeedsTheProductionImportUnchanged)
{
    testrows::InsertItem(session().database(), "A", 10);
    testrows::InsertItem(session().database(), "B", 4);
    save(bill("1", {billLine("A", 2, 10), billLine("B", 3, 4)}), docSession());
    std::vector<BillComponent> components;
    ASSERT_TRUE(ReadBillComponents(QStringLiteral("P"), 1, session().Krovconn, &components));
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(billText(components[0].ItemCode), "A");
    EXPECT_EQ(components[0].quantity, 2.0);
    EXPECT_EQ(billText(components[1].ItemCode), "B");
    EXPECT_EQ(components[1].quantity, 3.0);
    EXPECT_EQ(components[0].labour, 5.0);
    EXPECT_EQ(components[0].overhead, 1.5);
    const std::optional<BillExpansion> x = ExpandBill(components, 2);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->labour, 10.0);
    EXPECT_EQ(x->inputs.size(), 2u);
}

} // namespace
