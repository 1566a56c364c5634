// Costing a run from a stored bill of material: the expansion for the quantity made, the
// bill's own quantity left out, bills of other companies ignored, the cost run to the run's
// date before the bill is read, the cost boxes rounded while the output keeps full precision.
#include "stock/ProductionCosting.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

using namespace stock;

namespace {

class ProductionCostingTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        testrows::InsertItem(session().database(), "A", 10);
        testrows::InsertItem(session().database(), "B", 4);
    }
    // A bill of `product` with components (item, quantity per unit) in line order.
    void storeBill(int tranNo, const char* product, double labour, double overhead, double billQuantity,
                   std::initializer_list<std::pair<const char*, double>> components, int company = 1)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranType", "Text1", "Tax1", "Tax2", "AdditionalTax", "CompanyID", "FYID"},
                         {tranNo, tranNo, kBillOfMaterialType, product, labour, overhead, billQuantity, company, 1});
        int serial = 0;
        for (auto [item, quantity] : components)
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit"},
                             {tranNo, ++serial, item, QStringLiteral("Bill %1").arg(QLatin1String(item)), quantity,
                              "Pcs"});
    }
    std::optional<BillExpansion> import(const char* product, double quantity, QDate date = QDate())
    {
        const ImportPeriod period{session().CompanyID, session().FYID, session().FYStart,
                                  date.isValid() ? date : session().FYStart.addDays(30)};
        db::Status status;
        std::optional<BillExpansion> x =
            ImportBill({QString::fromLatin1(product), quantity}, period, session().Krovconn, &status);
        EXPECT_TRUE(status) << status.message().toStdString();
        return x;
    }
};

std::string costText(const db::Value& v) { return v.toString().toStdString(); }

} // namespace

TEST_F(ProductionCostingTest, ABillExpandsForTheQuantityMadeWhateverItsOwnQuantity)
{
    for (double billQuantity : {1.0, 10.0}) {
        SCOPED_TRACE(billQuantity);
        storeBill(900, "P", 5, 1, billQuantity, {{"A", 2}, {"B", 3}});
        const std::optional<BillExpansion> x = import("p", 10);  // letter case aside
        ASSERT_TRUE(x);
        ASSERT_EQ(x->inputs.size(), 2u);
        EXPECT_EQ(costText(x->inputs[0].ItemCode), "A");
        EXPECT_EQ(costText(x->inputs[0].ItemName), "Bill A");
        EXPECT_DOUBLE_EQ(x->inputs[0].StockOut.toDouble(), 20);
        EXPECT_DOUBLE_EQ(x->inputs[0].Rate.toDouble(), 10);
        EXPECT_DOUBLE_EQ(x->inputs[0].GrossAmt.toDouble(), 200);
        EXPECT_DOUBLE_EQ(x->inputs[1].StockOut.toDouble(), 30);
        EXPECT_DOUBLE_EQ(x->inputs[1].TotalInclTax.toDouble(), 120);
        EXPECT_DOUBLE_EQ(x->labour, 50);
        EXPECT_DOUBLE_EQ(x->overhead, 10);
        EXPECT_DOUBLE_EQ(x->cost, 380);
        EXPECT_DOUBLE_EQ(x->rate, 38);
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {900}));
    }
}

TEST_F(ProductionCostingTest, NothingIsImportedWithoutABillOfTheCompanyOrAPositiveQuantity)
{
    storeBill(901, "P", 5, 1, 1, {{"A", 2}}, 2);
    EXPECT_FALSE(import("P", 10));
    storeBill(902, "Q", 5, 1, 1, {{"A", 2}});
    EXPECT_FALSE(import("Q%", 10));  // a code is no pattern
    EXPECT_FALSE(ExpandBill({BillComponent{}}, 0));

    struct Case {
        const char* product;
        const char* quantity;
        bool importable;
    };
    const Case cases[] = {{"P", "10", true}, {"P", "0.5", true}, {"", "10", false}, {"P", "", false},
                          {"P", "0", false}, {"P", "-2", false}, {"P", "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(ImportableLine(QString::fromLatin1(c.product), QString::fromLatin1(c.quantity)).has_value(),
                  c.importable);
    }
}

TEST_F(ProductionCostingTest, CostsAreRunToTheRunsDateBeforeTheBillIsRead)
{
    const auto& d = session().database();
    // A bought at 10.00 before the run's date and at 30.00 after it; its stored cost is stale.
    session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = ? WHERE ItemCode = ?", {99, "A"}));
    testrows::InsertDoc(d, {800, 21, session().FYStart.addDays(2)});
    testrows::InsertStockLine(d, 800, "A", 1, db::Value(), 10);
    testrows::InsertDoc(d, {801, 21, session().FYStart.addDays(40)});
    testrows::InsertStockLine(d, 801, "A", 1, db::Value(), 30);
    storeBill(903, "P", 0, 0, 1, {{"A", 1}});
    const std::optional<BillExpansion> x = import("P", 1, session().FYStart.addDays(10));
    ASSERT_TRUE(x);
    EXPECT_DOUBLE_EQ(x->inputs.at(0).Rate.toDouble(), 10);
    EXPECT_DOUBLE_EQ(x->cost, 10);
}

TEST_F(ProductionCostingTest, TheCostBoxesShowTwoDecimalsWhileTheOutputKeepsFullPrecision)
{
    storeBill(905, "P", 0.333, 0, 1, {{"B", 1}});
    const std::optional<BillExpansion> x = import("P", 1);
    ASSERT_TRUE(x);
    EXPECT_EQ(AddToCostBox(QStringLiteral("0.00"), x->labour).toStdString(), "0.33");
    EXPECT_EQ(AddToCostBox(QStringLiteral("1.50"), 2).toStdString(), "3.50");
    EXPECT_DOUBLE_EQ(x->cost, 4.333);
    EXPECT_DOUBLE_EQ(x->rate, 4.333);
}
