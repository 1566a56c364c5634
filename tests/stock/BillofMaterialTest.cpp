// The bill of material window in a logged-in session: what it opens with, the product box with
// the shared item list (the unit only from the list, a service typed in full named), the cost
// boxes, a bill whose product has left the catalogue refused, and a save from the window.
#include "stock/BillofMaterial.h"
#include "stock/StockWindows.h"

#include "app/SharedLists.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace stock;
using testsupport::focus;
using testsupport::key;
using testsupport::placeIn;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string bomText(const QString& s) { return s.toStdString(); }

class BillofMaterialTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerStockWindows();
        const auto& d = session().database();
        const struct {
            const char* code;
            const char* unit;
            const char* category;
        } items[] = {{"P", "Box", "Goods"}, {"A", "Pcs", "Goods"}, {"S1", "Hrs", "Service"}};
        for (const auto& i : items)
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "ValuationCost2", "ValuationType", "Status", "CatID"},
                             {i.code, QStringLiteral("Item %1").arg(QLatin1String(i.code)), i.unit, 4, false, false,
                              i.category});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    long long count(const char* sql)
    {
        return testrows::Scalar(session().database(), db::Sql(QString::fromLatin1(sql))).toLongLong();
    }
};

TEST_F(BillofMaterialTest, ANewBillHasQuantityOneAndNothingToPostOrPrint)
{
    showMain();
    BillofMaterial& w = forms::showChild<BillofMaterial>();
    EXPECT_EQ(bomText(w.Label2.caption()), "BILL OF MATERIALS");
    EXPECT_EQ(bomText(w.DocNo.text()), "1");
    EXPECT_EQ(bomText(w.QtyBox.text()), "1");
    EXPECT_TRUE(w.QtyBox.isReadOnly());
    EXPECT_EQ(bomText(w.Labour.text()), "0.00");
    EXPECT_EQ(bomText(w.TotalCost.text()), "0.00");
    EXPECT_FALSE(w.PostBttn.isVisibleTo(&w));
    EXPECT_FALSE(w.CancelOption.isVisibleTo(&w));
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);
}

TEST_F(BillofMaterialTest, TheProductBoxTakesItsUnitFromTheListAndNamesATypedService)
{
    showMain();
    BillofMaterial& w = forms::showChild<BillofMaterial>();
    focus(w.ICode);
    type(QStringLiteral("S"));
    EXPECT_EQ(w.ItemCodeList.listCount(), 0);  // no service is offered
    type(QStringLiteral("1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(bomText(w.ICode.text()), "S1");  // typed in full it stays, named
    EXPECT_EQ(bomText(w.IName.text()), "Item S1");
    EXPECT_EQ(bomText(w.UnitBox.text()), "");  // a typed code leaves the unit

    focus(w.ICode);
    key(Qt::Key_Escape);
    type(QStringLiteral("P"));
    ASSERT_TRUE(w.ItemCodeList.isVisible());
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(bomText(w.ICode.text()), "P");
    EXPECT_EQ(bomText(w.IName.text()), "Item P");
    EXPECT_EQ(bomText(w.UnitBox.text()), "Box");

    focus(w.ICode);
    type(QStringLiteral("nothing"));
    key(Qt::Key_Tab);
    EXPECT_EQ(bomText(w.ICode.text()), "");
    EXPECT_EQ(bomText(w.IName.text()), "");
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(BillofMaterialTest, TheCostBoxes)
{
    showMain();
    BillofMaterial& w = forms::showChild<BillofMaterial>();
    w.Labour.setText(QStringLiteral("5"));
    w.FOH.setText(QStringLiteral("1.5"));
    EXPECT_EQ(bomText(w.TotalCost.text()), "6.50");
    w.Labour.setText(QString());  // emptied: 0.00 at once
    EXPECT_EQ(bomText(w.Labour.text()), "0.00");
    focus(w.FOH);
    key(Qt::Key_End);
    type(QStringLiteral("x.2"));  // no letter, no second point
    EXPECT_EQ(bomText(w.FOH.text()), "1.52");
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(BillofMaterialTest, ASavedBillReloadsAndARemovedProductIsRefused)
{
    showMain();
    BillofMaterial& w = forms::showChild<BillofMaterial>();
    w.ICode.setText(QStringLiteral("P"));
    ASSERT_EQ(bomText(w.IName.text()), "Item P");
    ASSERT_TRUE(testsupport::enterCellAt(w.Grid, 0, documents::kLineItemCode, QStringLiteral("A")));
    ASSERT_TRUE(testsupport::enterCellAt(w.Grid, 0, documents::kLineQuantity, QStringLiteral("2")));
    w.Labour.setText(QStringLiteral("5"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << bomText(msgBox().last().text);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(bomText(w.DocNo.text()), "2");
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 95 AND Text1 = 'P' AND Tax1 = 5 "
                    "AND Posted = 0 AND Cancel = 1 AND InvLedger = 1"),
              1);
    EXPECT_EQ(count("SELECT Count(*) FROM StockFlow WHERE ItemCode = 'A' AND StockOut = 2"), 1);

    // The product leaves the catalogue: the bill loads without its name and is refused.
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM StockLevel3 WHERE ItemCode = 'P'")));
    app::LoadItemList(*Parent);
    w.RetBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(bomText(w.ICode.text()), "P");
    EXPECT_EQ(bomText(w.IName.text()), "");
    EXPECT_EQ(bomText(w.Labour.text()), "5.00");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(bomText(msgBox().last().text), kBillNoProduct);
    EXPECT_EQ(bomText(msgBox().last().title), "Cannot Save");
}

TEST_F(BillofMaterialTest, TheRemarksTakeSeveralLinesAtTheBottomLeftAndTabReachesThemLast)
{
    showMain();
    BillofMaterial& w = forms::showChild<BillofMaterial>();
    QCoreApplication::processEvents();
    const QStringList order{"DocNo", "ICode", "IName", "QtyBox", "UnitBox", "Grid", "Labour", "FOH", "Desc"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, order));
    testsupport::expectTitleAndToolbarAtTheTop(
        w, w.Label2, {&w.CI, &w.AddBttn, &w.SaveBttn, &w.CancelBttn, &w.DelBttn, &w.EditBttn, &w.RetBttn}, w.DocNo);
    const QRect remarks = placeIn(w.Desc, w);
    EXPECT_GT(remarks.top(), placeIn(w.Grid, w).bottom());
    EXPECT_LT(remarks.right(), placeIn(w.Labour, w).left());
    EXPECT_LT(placeIn(w.PrevBttn, w).right(), placeIn(w.DocNo, w).left());
    EXPECT_GT(placeIn(w.NextBttn, w).left(), placeIn(w.DocNo, w).right());
    EXPECT_EQ(w.Desc.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Enter starts a new line of the remarks, which the bill keeps.
    w.ICode.setText(QStringLiteral("P"));
    focus(w.Desc);
    type(QStringLiteral("Cut"));
    key(Qt::Key_Return);
    type(QStringLiteral("Glue"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << bomText(msgBox().last().text);
    EXPECT_EQ(testrows::Scalar(session().database(),
                               db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 95 AND Desc = ?",
                                       {QStringLiteral("Cut\nGlue")}))
                  .toLongLong(),
              1);
    w.RetBttn.click();
    EXPECT_EQ(bomText(w.Desc.text()), "Cut\nGlue");
}

} // namespace
