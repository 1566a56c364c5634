// The production window in a logged-in session: a new run's two grids and proposals, the
// import of a bill after typed inputs (and again), an output line cleared between the click
// and the import, a run saved from the window and loaded back, the one item list serving
// both grids, the serial and cost boxes as typed, and the two prints on the tick after a save.
#include "stock/ProductionCosting.h"
#include "stock/ProductionWindow.h"
#include "stock/StockWindows.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace stock;
using testsupport::enterCellAt;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string prodText(const QString& s) { return s.toStdString(); }

class ProductionWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerStockWindows();
        const auto& d = session().database();
        for (auto [code, cost] : std::initializer_list<std::pair<const char*, double>>{{"A", 10}, {"B", 4}, {"P", 0}})
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "ValuationCost2", "ValuationType", "Status"},
                             {code, QStringLiteral("Item %1").arg(QLatin1String(code)), "Pcs", cost, false, false});
        app::LoadItemList(*Parent);
        // The bill of P: 2 of A and 3 of B, labour 5.00 and overhead 1.00 a unit.
        testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "Text1", "Tax1", "Tax2", "CompanyID", "FYID"},
                         {900, 1, kBillOfMaterialType, "P", 5, 1, 1, 1});
        testrows::Insert(d, "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit"},
                         {900, 1, "A", "Item A", 2, "Pcs"});
        testrows::Insert(d, "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit"},
                         {900, 2, "B", "Item B", 3, "Pcs"});
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    Production& open()
    {
        EXPECT_TRUE(Parent->OpenWindow(QStringLiteral("Production")));
        Production* w = forms::loadedChild<Production>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The item lines of a grid's rows, "code quantity amount" each.
    static QStringList itemLines(const db::Recordset& rs, bool outputs)
    {
        QStringList out;
        for (const documents::StockLine& l : documents::ReadStockLines(rs))
            if (l.isLine())
                out << QStringLiteral("%1 %2 %3")
                           .arg(l.ItemCode.toString())
                           .arg((outputs ? l.StockIn : l.StockOut).toDouble())
                           .arg(l.GrossAmt.toDouble());
        return out;
    }
    void importFor(Production& w, const char* quantity)
    {
        ASSERT_TRUE(enterCellAt(w.GridOut, 0, documents::kLineItemCode, QStringLiteral("P")));
        ASSERT_TRUE(enterCellAt(w.GridOut, 0, documents::kLineQuantity, QString::fromLatin1(quantity)));
        w.ImportBttn.click();
    }
};

} // namespace

TEST_F(ProductionWindowTest, ANewRunOpensWithTwoGridsAndItsProposals)
{
    testrows::Insert(session().database(), "Transactions", {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID"},
                     {107, 7, Parent->FYStart, kProductionType, 1, Parent->FYID});
    Production& w = open();
    EXPECT_EQ(prodText(w.Label2.caption()), "PRODUCTION & ASSEMBLY");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(prodText(w.DocNo.text()), "8");
    EXPECT_EQ(w.findChild<forms::DataGrid*>(QStringLiteral("GridIn")), &w.Grid);
    EXPECT_EQ(w.findChild<forms::DataGrid*>(QStringLiteral("GridOut")), &w.GridOut);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);
    EXPECT_EQ(w.SubTranOut.recordset().RecordCount(), documents::kDocumentLineRows);
    EXPECT_EQ(prodText(w.IHead[0].boundText()), "50001002");
    EXPECT_EQ(prodText(w.IHead[1].boundText()), "50001008");
    for (forms::TextBox* box : {&w.TotM, &w.TotL, &w.TotFOH, &w.TotOS, &w.TotCOP, &w.TotCGM})
        EXPECT_EQ(prodText(box->text()), "0.00") << prodText(box->objectName());
}

TEST_F(ProductionWindowTest, TheImportFollowsTypedInputsAndLeavesFiveHundredBlankRows)
{
    Production& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 0, documents::kLineItemCode, QStringLiteral("B")));
    ASSERT_TRUE(enterCellAt(w.Grid, 0, documents::kLineQuantity, QStringLiteral("1")));
    importFor(w, "10");
    EXPECT_FALSE(w.ImportBttn.isEnabled());
    ASSERT_TRUE(w.Costing.enabled());
    ASSERT_TRUE(w.Costing.fire());

    EXPECT_EQ(prodText(itemLines(w.SubTran.recordset(), false).join(QStringLiteral("; "))), "B 1 4; A 20 200; B 30 120");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 3 + documents::kDocumentLineRows);
    EXPECT_EQ(prodText(itemLines(w.SubTranOut.recordset(), true).join(QStringLiteral("; "))), "P 10 380");
    EXPECT_EQ(prodText(w.TotL.text()), "50.00");
    EXPECT_EQ(prodText(w.TotFOH.text()), "10.00");
    EXPECT_EQ(prodText(w.TotM.text()), "324.00");
    EXPECT_EQ(prodText(w.TotCGM.text()), "380.00");
    EXPECT_EQ(prodText(w.TotCOP.text()), "384.00");
    EXPECT_TRUE(w.ImportBttn.isEnabled());
    EXPECT_NE(w.Grid.dataSource(), nullptr);
    EXPECT_NE(w.GridOut.dataSource(), nullptr);
    EXPECT_EQ(msgBox().count(), 0);

    // Costs short of the goods' value are refused and the entries stay.
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prodText(msgBox().last().text), kProductionCostMismatch);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 3 + documents::kDocumentLineRows);

    // A second import adds the lines and the costs again; the output is priced for one.
    w.ImportBttn.click();
    ASSERT_TRUE(w.Costing.fire());
    EXPECT_EQ(prodText(itemLines(w.SubTran.recordset(), false).join(QStringLiteral("; "))),
              "B 1 4; A 20 200; B 30 120; A 20 200; B 30 120");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 5 + documents::kDocumentLineRows);
    EXPECT_EQ(prodText(w.TotL.text()), "100.00");
    EXPECT_EQ(prodText(w.TotCGM.text()), "380.00");
}

TEST_F(ProductionWindowTest, AQuantityClearedBeforeTheImportRunsImportsNothing)
{
    Production& w = open();
    importFor(w, "10");
    ASSERT_TRUE(w.Costing.enabled());
    ASSERT_TRUE(enterCellAt(w.GridOut, 0, documents::kLineQuantity, QStringLiteral("0")));
    ASSERT_TRUE(w.Costing.fire());
    EXPECT_TRUE(itemLines(w.SubTran.recordset(), false).isEmpty());
    EXPECT_EQ(prodText(w.TotL.text()), "0.00");
    EXPECT_TRUE(w.ImportBttn.isEnabled());
    EXPECT_FALSE(w.Costing.enabled());
    EXPECT_NE(w.Grid.dataSource(), nullptr);
    EXPECT_EQ(msgBox().count(), 0);

    // The window stays usable: the button refuses the line as it is, and imports once corrected.
    w.ImportBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(prodText(msgBox().last().text), kImportProductText);
    EXPECT_EQ(prodText(msgBox().last().title), kImportProductTitle);
    importFor(w, "1");
    ASSERT_TRUE(w.Costing.fire());
    EXPECT_EQ(prodText(itemLines(w.SubTran.recordset(), false).join(QStringLiteral("; "))), "A 2 20; B 3 12");
}

TEST_F(ProductionWindowTest, AnImportedRunSavesWithItsLinesAndLoadsBack)
{
    Production& w = open();
    importFor(w, "10");
    ASSERT_TRUE(w.Costing.fire());
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 0) << prodText(msgBox().last().text);
    ASSERT_TRUE(w.Adding);
    const std::int32_t tranNo = w.LastTranNo;
    ASSERT_GT(tranNo, 0);
    const auto scalar = [this, tranNo](const char* sql) {
        return testrows::Scalar(session().database(), db::Sql(QString::fromLatin1(sql), {tranNo})).toDouble();
    };
    EXPECT_DOUBLE_EQ(scalar("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), 380);
    EXPECT_DOUBLE_EQ(scalar("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?"), 4);
    EXPECT_DOUBLE_EQ(scalar("SELECT Sum(Debit) - Sum(Credit) FROM SubTransactions WHERE TranNo = ?"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND StockIn IS NULL"), 2);
    EXPECT_EQ(prodText(w.DocNo.text()), "2");

    w.PrevBttn.click();
    ASSERT_EQ(msgBox().count(), 0) << prodText(msgBox().last().text);
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(prodText(itemLines(w.SubTran.recordset(), false).join(QStringLiteral("; "))), "A 20 200; B 30 120");
    EXPECT_EQ(prodText(itemLines(w.SubTranOut.recordset(), true).join(QStringLiteral("; "))), "P 10 380");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), documents::kDocumentLineRows);
    EXPECT_EQ(prodText(w.TotCOP.text()), "380.00");
    EXPECT_EQ(prodText(w.TotL.text()), "50.00");
}

TEST_F(ProductionWindowTest, TheItemListFillsTheGridThatHadTheFocusLast)
{
    Production& w = open();
    const auto takeFromList = [&w](const char* code) {
        db::Recordset& items = w.InvCodes.recordset();
        ASSERT_TRUE(items.TryMoveFirst());
        while (!items.EOF() && items.Fields("ItemCode").value().toString() != QLatin1String(code))
            ASSERT_TRUE(items.TryMoveNext());
        ASSERT_FALSE(items.EOF());
        emit w.ItemCodeList.DblClick();
    };
    emit w.GridOut.GotFocus();
    takeFromList("P");
    emit w.Grid.GotFocus();
    takeFromList("B");
    EXPECT_EQ(prodText(itemLines(w.SubTranOut.recordset(), true).join(QStringLiteral("; "))), "P 0 0");
    EXPECT_EQ(prodText(itemLines(w.SubTran.recordset(), false).join(QStringLiteral("; "))), "B 0 0");
}

TEST_F(ProductionWindowTest, TheSerialAndCostBoxesTakeWhatTheirRulesAllow)
{
    showMain();
    Production& w = forms::showChild<Production>();
    focus(w.DocNo);
    type(QStringLiteral("1234567890a"));
    EXPECT_EQ(prodText(w.DocNo.text()), "123456789");  // no tenth digit, no letter

    const struct {
        const char* before;
        const char* typed;
        const char* after;
    } cases[] = {
        {"9999999.5", "1.", "9999999.5"},  // above the limit: nothing but Backspace
        {"9999999.5", "\b", "9999999."},
        {"9999999", "12", "99999991"},     // at the limit one more digit, then nothing
        {"12.5", ".-x", "12.5"},           // no second point, no minus, no letter
    };
    for (const auto& c : cases) {
        w.TotL.setText(QString::fromLatin1(c.before));
        focus(w.TotL);
        key(Qt::Key_End);
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(prodText(w.TotL.text()), c.after) << c.before << " + " << c.typed;
    }
    w.TotL.setText(QStringLiteral("12.5"));
    focus(w.TotFOH);  // leaving a cost box shows two decimals
    EXPECT_EQ(prodText(w.TotL.text()), "12.50");
    w.TotFOH.setText(QString());  // emptied: 0.00 at once
    EXPECT_EQ(prodText(w.TotFOH.text()), "0.00");
}

TEST_F(ProductionWindowTest, PrintAndVoucherFollowTheSaveOnTheTickThenANewRun)
{
    struct Shown {
        int count = 0;
        int docType = 0;
        QStringList rows;
    };
    Shown run;
    Shown voucher;
    const auto fake = [](const char* name, Shown* shown) {
        app::PageLayout layout;
        layout.show = [shown](const app::LayoutArgs&) {
            ++shown->count;
            shown->docType = Parent->DocType;
            db::Recordset& rs = Parent->VoucherRst;
            if (rs.FieldIndex(QStringLiteral("Qtyout")) >= 0)
                for (int i = 0; i < rs.RecordCount(); ++i)
                    shown->rows << rs.ValueAt(i, rs.FieldIndex(QStringLiteral("itemcode"))).toString();
            return true;
        };
        app::RegisterLayout(QString::fromLatin1(name), layout);
    };
    fake("ProdAssembly", &run);
    fake("Voucher2", &voucher);
    Production& w = open();
    importFor(w, "10");
    ASSERT_TRUE(w.Costing.fire());
    w.PrintBill[0].click();
    EXPECT_EQ(run.count, 0);  // on the tick, a second after the save
    forms::advanceTimers(1000);
    EXPECT_EQ(run.count, 1);
    EXPECT_EQ(run.docType, kProductionType);
    EXPECT_EQ(prodText(run.rows.join(QLatin1Char(' '))), "P A B");  // the product first, then by quantity
    EXPECT_EQ(voucher.count, 0);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(prodText(w.DocNo.text()), "2");

    Parent->LedgerRef = w.LastTranNo;
    w.EditingRecord();
    w.PrintBill[1].click();
    forms::advanceTimers(1000);
    EXPECT_EQ(voucher.count, 1);
    EXPECT_EQ(run.count, 1);
    EXPECT_TRUE(w.Adding);
    app::UnregisterLayout(QStringLiteral("ProdAssembly"));
    app::UnregisterLayout(QStringLiteral("Voucher2"));
}
