// The stock line grid in a small host window of the test's own (the stock windows come later):
// a new document's rows, item lines typed by code at the item's unit cost with their amounts,
// totals and words, silent refusals, deleted rows, stored lines loaded by side, the save's batch
// and the cost boxes of a bill of material.
#include "stock/StockGrids.h"

#include "app/SharedLists.h"
#include "documents/AmountInWords.h"
#include "documents/LineDocumentWindow.h"
#include "platform/forms/Handlers.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace stock;
using testsupport::enterCell;

namespace {

std::string gridHostText(const QString& s) { return s.toStdString(); }

// A stock window reduced to its grid and totals.
template <StockGrid K>
class StockGridHost : public documents::LineDocumentWindow {
public:
    static constexpr bool kBill = K == StockGrid::BillofMaterial;

    StockGridHost()
        : LineDocumentWindow({.objectName = "StockGridHost", .caption = "Stock Grid", .title = "STOCK GRID", .docType = 45},
                             {.grid = StockGridSettings(K),
                              .items = StockItemQuery(K),
                              .checks = documents::LineCheckConfig::StockDocuments(),
                              .itemPanel = false})
    {
        forms::name(Grid, "Grid", &Body);
        bodyLayout()->addWidget(&Grid, 1);
        const std::initializer_list<std::pair<forms::TextBox*, const char*>> boxes = {
            {&TInc, "TInc"}, {&TExc, "TExc"}, {&Labour, "Labour"}, {&FOH, "FOH"}, {&TotalCost, "TotalCost"}};
        for (auto [box, name] : boxes) {
            forms::name(*box, name, &Body);
            bodyLayout()->addWidget(box);
        }
        forms::name(AmtWords, "AmtWords", &Body);
        bodyLayout()->addWidget(&AmtWords);
        forms::ConnectHandlers(this);
        QObject::connect(&Labour, &forms::TextBox::Change, &Labour, [this] {
            ++labourChanges;
            ComputeTotals();
        });
        QObject::connect(&FOH, &forms::TextBox::Change, &FOH, [this] { ComputeTotals(); });
    }

    void ComputeTotals() override
    {
        ++totalsRuns;
        double words = 0;
        if constexpr (kBill) {
            const BillOfMaterialTotals t = ComputeBillOfMaterialTotals(lines().sums(), {Labour.text(), FOH.text()});
            TExc.setText(t.TExc);
            // A corrected box runs this again through its change, which then corrects nothing.
            if (Labour.text() != t.Labour)
                Labour.setText(t.Labour);
            if (FOH.text() != t.FOH)
                FOH.setText(t.FOH);
            TotalCost.setText(t.TotalCost);
            words = t.wordsAmount;
        } else {
            const StockTotals t = ComputeStockTotals(lines().sums());
            TInc.setText(t.TInc);
            words = t.wordsAmount;
        }
        AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, words));
    }
    void EditingRecord() override
    {
        if (!lines().prepareStored(::Parent->LedgerRef))
            return;
        ComputeTotals();
        lines().bind();
        documentShown(::Parent->LedgerRef);
    }
    documents::StockLineGrid& grid() { return lines(); }

    forms::TextBox TInc, TExc, Labour, FOH, TotalCost;
    forms::Label AmtWords;
    int totalsRuns = 0;
    int labourChanges = 0;

protected:
    void NewRecord() override
    {
        refreshHeaderList();
        lines().prepareNew();
        documentCleared();
        if constexpr (kBill) {
            Labour.setText(QStringLiteral("0.00"));
            FOH.setText(QStringLiteral("0.00"));
        }
        ComputeTotals();
        lines().bind();
    }
    void ValidateAndSave() override {}
    void CloseDocumentRecordsets() override { closeLineRecordsets(); }
};

class StockGridWindowTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        const auto& d = session().database();
        const std::initializer_list<std::tuple<const char*, const char*, double>> items = {
            {"HW-01", "Hammer", 5.25}, {"HW-02", "Chisel", 2.25}, {"SV-01", "Fitting service", 10.5}};
        for (auto [code, name, cost] : items)
            testrows::Insert(d, "StockLevel3",
                             {"ItemCode", "ItemName", "Unit", "ValuationCost2", "Tax1RateType", "Tax2RateType", "Status"},
                             {code, name, "Pcs", cost, true, false, false});
        app::LoadItemList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    QString cell(forms::DataGrid& grid, int col) { return grid.column(col).text(); }
    // Makes a row of the lines current (the grid follows the recordset).
    void toRow(forms::DataGrid& grid, int row)
    {
        db::Recordset* rs = grid.dataSource();
        ASSERT_NE(rs, nullptr);
        ASSERT_TRUE(rs->TryMoveFirst());
        for (int i = 0; i < row; ++i)
            ASSERT_TRUE(rs->TryMoveNext());
        ASSERT_EQ(grid.currentRow(), row);
    }
};

} // namespace

TEST_F(StockGridWindowTest, ANewDocumentShowsBlankRowsAndZeroTotals)
{
    auto& addition = forms::showChild<StockGridHost<StockGrid::AddInventory>>();
    EXPECT_EQ(addition.SubTran.recordset().RecordCount(), 200);
    EXPECT_EQ(gridHostText(addition.TInc.text()), "0.00");
    EXPECT_EQ(addition.AmtWords.caption(), Parent->CurrencyName + " zero and 00/100 only.");
    EXPECT_TRUE(addition.Grid.column(documents::kLineItemName).button());

    auto& bill = forms::showChild<StockGridHost<StockGrid::BillofMaterial>>();
    EXPECT_EQ(bill.SubTran.recordset().RecordCount(), 500);
    EXPECT_EQ(gridHostText(bill.TExc.text()), "0.00");
    EXPECT_EQ(gridHostText(bill.Labour.text()), "0.00");
    EXPECT_EQ(gridHostText(bill.TotalCost.text()), "0.00");
    EXPECT_FALSE(bill.Grid.column(documents::kLineItemName).button());
}

TEST_F(StockGridWindowTest, ItemLinesTypedByCodeComputeTheirAmountsAndTheTotals)
{
    auto& w = forms::showChild<StockGridHost<StockGrid::AddInventory>>();
    forms::DataGrid& g = w.Grid;

    // A code in another letter case takes the item as stored, at its unit cost.
    toRow(g, 0);
    ASSERT_TRUE(enterCell(g, documents::kLineItemCode, "hw-01"));
    EXPECT_EQ(gridHostText(cell(g, documents::kLineItemCode)), "HW-01");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineItemName)), "Hammer");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineUnit)), "Pcs");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineRate)), "5.25");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineGrossAmt)), "0.00");
    ASSERT_TRUE(enterCell(g, documents::kLineQuantity, "2"));
    EXPECT_EQ(gridHostText(cell(g, documents::kLineGrossAmt)), "10.50");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineTotalInclTax)), "10.50");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineTax1Amt)), "0.00");

    toRow(g, 1);
    ASSERT_TRUE(enterCell(g, documents::kLineItemCode, "HW-02"));
    ASSERT_TRUE(enterCell(g, documents::kLineQuantity, "1"));
    EXPECT_EQ(gridHostText(w.TInc.text()), "12.75");
    EXPECT_EQ(w.AmtWords.caption(), Parent->CurrencyName + " twelve and 75/100 only.");

    // Refusals are silent and change neither the line nor the totals.
    EXPECT_FALSE(enterCell(g, documents::kLineItemCode, "NOPE"));
    EXPECT_FALSE(enterCell(g, documents::kLineQuantity, "99999999.01"));
    EXPECT_EQ(gridHostText(cell(g, documents::kLineItemCode)), "HW-02");
    EXPECT_EQ(gridHostText(cell(g, documents::kLineGrossAmt)), "2.25");
    EXPECT_EQ(gridHostText(w.TInc.text()), "12.75");
    EXPECT_EQ(msgBox().count(), 0);

    // A changed description recomputes to the same amounts.
    ASSERT_TRUE(enterCell(g, documents::kLineItemName, "Chisel, wide"));
    EXPECT_EQ(gridHostText(cell(g, documents::kLineGrossAmt)), "2.25");
    EXPECT_EQ(gridHostText(w.TInc.text()), "12.75");

    g.selectRow(1);
    g.deleteSelectedRows();
    EXPECT_EQ(gridHostText(w.TInc.text()), "10.50");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 199);
}

TEST_F(StockGridWindowTest, AnUncodedRowCountsInTheTotalsButIsNotSaved)
{
    auto& w = forms::showChild<StockGridHost<StockGrid::ReduceInventory>>();
    forms::DataGrid& g = w.Grid;
    toRow(g, 0);
    ASSERT_TRUE(enterCell(g, documents::kLineItemCode, "SV*"));
    EXPECT_EQ(gridHostText(cell(g, documents::kLineItemCode)), "SV-01");
    ASSERT_TRUE(enterCell(g, documents::kLineQuantity, "2"));
    // A row with an amount and no code, as no edit can make it.
    toRow(g, 3);
    ASSERT_TRUE(g.column(documents::kLineGrossAmt).setText("5"));
    w.ComputeTotals();
    EXPECT_EQ(gridHostText(w.TInc.text()), "26.00");

    const documents::ChildRows batch =
        documents::StockLineBatch(w.grid().lines(), {.quantityField = "StockOut", .LocationID = 1, .JobID = {}});
    ASSERT_EQ(batch.rows.size(), 1u);
    EXPECT_EQ(batch.rows[0].values.at(1).toString(), "SV-01");
}

TEST_F(StockGridWindowTest, AStoredDocumentShowsItsSideOfTheLinesInSerialOrder)
{
    const auto& d = session().database();
    testrows::InsertDoc(d, {.tranNo = 700, .type = 43, .date = Parent->FYStart});
    const QStringList fields{"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "GrossAmt"};
    testrows::Insert(d, "StockFlow", fields, {700, 2, "HW-02", db::Value(), 3.0, 6.75});
    testrows::Insert(d, "StockFlow", fields, {700, 1, "HW-01", db::Value(), 1.0, 2.63});
    testrows::Insert(d, "StockFlow", fields, {700, 3, "HW-01", 1.0, db::Value(), 2.63});  // the incoming mirror

    auto& transfer = forms::showChild<StockGridHost<StockGrid::InventoryTransfers>>();
    Parent->LedgerRef = 700;
    transfer.EditingRecord();
    const db::Recordset& rows = transfer.SubTran.recordset();
    ASSERT_EQ(rows.RecordCount(), 200);
    const int code = rows.FieldIndex("ItemCode");
    EXPECT_EQ(rows.ValueAt(0, code).toString(), "HW-01");
    EXPECT_EQ(rows.ValueAt(1, code).toString(), "HW-02");
    EXPECT_TRUE(rows.ValueAt(2, code).isNull());
    EXPECT_EQ(gridHostText(transfer.TInc.text()), "9.38");

    // The products of a production run: the lines without a quantity out.
    auto& products = forms::showChild<StockGridHost<StockGrid::ProductionOut>>();
    products.EditingRecord();
    ASSERT_EQ(products.SubTran.recordset().RecordCount(), 500);
    EXPECT_EQ(products.SubTran.recordset().ValueAt(0, code).toString(), "HW-01");
    EXPECT_TRUE(products.SubTran.recordset().ValueAt(1, code).isNull());
}

TEST_F(StockGridWindowTest, AClearedCostBoxBecomesZeroOnce)
{
    auto& bill = forms::showChild<StockGridHost<StockGrid::BillofMaterial>>();
    forms::DataGrid& g = bill.Grid;
    toRow(g, 0);
    ASSERT_TRUE(enterCell(g, documents::kLineItemCode, "HW-01"));
    ASSERT_TRUE(enterCell(g, documents::kLineQuantity, "2"));
    bill.Labour.setText(QStringLiteral("15.00"));
    EXPECT_EQ(gridHostText(bill.TotalCost.text()), "25.50");

    const int changesBefore = bill.labourChanges;
    bill.Labour.setText(QString());
    EXPECT_EQ(gridHostText(bill.Labour.text()), "0.00");
    EXPECT_EQ(bill.labourChanges - changesBefore, 2);  // the clearing, then the correction
    EXPECT_EQ(gridHostText(bill.TExc.text()), "10.50");
    EXPECT_EQ(gridHostText(bill.TotalCost.text()), "10.50");
    EXPECT_EQ(bill.AmtWords.caption(), Parent->CurrencyName + " ten and 50/100 only.");
}
