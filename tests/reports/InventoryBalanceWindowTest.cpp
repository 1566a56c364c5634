// The stock balances window: a run's lines and total after the costing, its checks, and the
// print into its layouts.
#include "ExportFixture.h"
#include "ReportsFixture.h"

#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/frame/ReportHooks.h"
#include "reports/layouts/InventoryLayouts.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"

namespace {

using reports::InventoryBalances;
using reportstest::DocFlags;

class InventoryBalanceWindowTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Small", "C1"});
        testrows::Insert(database(), "Brands", {"BrandID", "BrandName"}, {3, "Acme"});
        testrows::InsertItem(database(), "A1", 1);
        testrows::InsertItem(database(), "B2", 7, false);
        testrows::InsertItem(database(), "C3", 1);
        testrows::InsertItem(database(), "SV1", 0, false, "Service");
        testrows::Insert(database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        ASSERT_TRUE(database()->TryExecute(db::Sql("UPDATE StockLevel3 SET BrandID = 3 WHERE ItemCode = 'A1'")));
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();

        line(0, "A1", 2.0, {}, 30.0, 1, 45);   // the from-date: in the period
        line(5, "A1", 2.0, {}, 50.0, 2, 21);
        line(9, "A1", {}, 1.0, {}, 1, 31);
        line(3, "B2", 5.0, {}, 99.0, 1, 45);
        line(4, "C3", 3.0, {}, 3.0, 1, 45);
        line(6, "C3", {}, 3.0, {}, 1, 31);      // closes at 0: left out
        line(2, "SV1", 1.0, {}, {}, 1, 45);
        line(20, "A1", 9.0, {}, 900.0, 1, 45);  // after the to-date
        line(4, "A1", 50.0, {}, 50.0, 1, 45, DocFlags{.invLedger = true});
    }
    void line(int d, const char* item, db::Value in, db::Value out, db::Value value, int location, int type,
              DocFlags f = {})
    {
        f.type = type;
        const long long t = doc(day(d), {}, f);
        testrows::Insert(database(), "StockFlow",
                         {"TranNo", "ItemCode", "StockIn", "StockOut", "ItemValue", "LocationID"},
                         {t, item, in, out, value, location});
    }
    InventoryBalances& window()
    {
        InventoryBalances& w = forms::child<InventoryBalances>();
        w.BalDt[0].setValue(day(0));
        w.BalDt[1].setValue(day(10));
        return w;
    }
    static QStringList rows(const db::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList f;
            for (const char* name : {"ItemCode", "OpBal", "QtyIn", "QtyOut", "ClBal", "ValuationCost2", "ItemValues"})
                f << rs.ValueAt(r, rs.FieldIndex(QString::fromLatin1(name))).toString();
            out << f.join(' ');
        }
        return out;
    }
};

TEST_F(InventoryBalanceWindowTest, ARunCostsThePeriodFirstThenListsTheNonZeroBalances)
{
    InventoryBalances& w = window();
    w.ViewBttn.click();
    EXPECT_FALSE(w.ViewBttn.isEnabled() || w.PrintBttn[0].isEnabled() || w.ExcelBttn.isEnabled());
    // The run does not wait for the timer's interval: it is under way at the click.
    EXPECT_FALSE(w.Costing.enabled());
    forms::waitForWorkers();
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn[1].isEnabled());
    // A1 at the average of its receipts in the period (80 / 4), B2 at its manual cost.
    EXPECT_EQ(rows(w.ViewRst), (QStringList{"A1 0 4 1 3 20 60", "B2 0 5 0 5 7 35"}));
    EXPECT_EQ(w.InvValLbl.text(), QStringLiteral("95.00"));
    EXPECT_EQ(w.TtlLbl.caption(), QStringLiteral("Total Value of Inventory in Hand  ") + Parent->CurrencySymbol);

    // A later from-date moves the earlier lines into the opening; one location its lines only.
    w.BalDt[0].setValue(day(5));
    w.LocationOpt.setValue(forms::CheckBox::vbChecked);
    w.LocationList.setText(QStringLiteral("Main Store"));
    w.ViewBttn.click();
    forms::advanceTimers(2000);
    // The costs are those of the period's receipts at every location (50 / 2).
    EXPECT_EQ(rows(w.ViewRst), (QStringList{"A1 2 0 1 1 25 25", "B2 5 0 0 5 7 35"}));
}

TEST_F(InventoryBalanceWindowTest, ARangeKeepsServicesAndABrandNarrowsTheItems)
{
    InventoryBalances& w = window();
    w.RangeOpt.setValue(true);
    w.CodeFrom.setText(QStringLiteral("A1"));
    w.CodeTo.setText(QStringLiteral("SV1"));
    EXPECT_EQ(w.AccTo.text(), QString());  // the range's names are those of the listed items
    w.CodeTo.setText(QStringLiteral("C3"));
    w.ViewBttn.click();
    forms::advanceTimers(2000);
    EXPECT_EQ(rows(w.ViewRst).size(), 2);
    reports::StockBalanceFilter f = w.filter();
    f.codeTo = QStringLiteral("SV1");
    db::Recordset services;
    services.Open(reports::StockBalancesSql(f), Parent->Krovconn);
    EXPECT_EQ(services.RecordCount(), 3);

    w.SelectSub.setValue(forms::CheckBox::vbChecked);
    w.SubCat.setText(QStringLiteral("Acme"));
    w.ViewBttn.click();
    forms::advanceTimers(2000);
    EXPECT_EQ(rows(w.ViewRst), (QStringList{"A1 0 4 1 3 20 60"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(InventoryBalanceWindowTest, ARangeBoxNamesTheFirstItemLikeItsText)
{
    InventoryBalances& w = window();
    w.RangeOpt.setValue(true);
    const struct {
        const char* typed;
        const char* name;  // of the first item found; "" for none
    } cases[] = {
        {"a1", "Item A1"}, {"A*", "Item A1"}, {"c%", "Item C3"}, {"*3*", "Item C3"}, {"Z*", ""}, {"A", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.CodeTo.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.AccTo.text(), QString::fromLatin1(c.name));
    }
}

TEST_F(InventoryBalanceWindowTest, TheChecksRefuseInTheirOrderAndStartNothing)
{
    InventoryBalances& w = window();
    w.SelectOpt.setValue(true);
    w.ViewBttn.click();
    w.PrintBttn[0].click();
    w.SubTypeOpt.setValue(forms::CheckBox::vbChecked);
    w.Cat.setText(QStringLiteral("Goods"));
    w.ViewBttn.click();
    w.RangeOpt.setValue(true);
    w.ExcelBttn.click();
    w.CodeFrom.setText(QStringLiteral("A1"));
    w.PrintBttn[1].click();
    w.AllOpt.setValue(true);
    w.SelectSub.setValue(forms::CheckBox::vbChecked);
    w.PrintBttn[0].click();
    w.SelectSub.setValue(forms::CheckBox::vbUnchecked);
    w.LocationOpt.setValue(forms::CheckBox::vbChecked);
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().texts(),
              (QStringList{"Select an inventory category to view balances.",
                           "Select an inventory category to print balances.",
                           "Select sub inventory category to view balances.", "Select item code to start from.",
                           "Select item code to end at.", "Select brand name to print balances.",
                           "Select a correct location of inventory."}));
    EXPECT_EQ(msgBox().titles(), (QStringList{"Select Category", "Select Category", "Select Sub Inventory Category",
                                              "Select Item Code", "Select Item Code", "Select Brand Name",
                                              "Select Location"}));
    EXPECT_FALSE(w.Costing.enabled());
    EXPECT_TRUE(w.ViewBttn.isEnabled());
}

TEST_F(InventoryBalanceWindowTest, APrintOpensItsLayoutOverTheGroupsThenRefreshesTheGrid)
{
    QStringList seen;
    InventoryBalances* window_ = nullptr;
    app::RegisterLayout(QStringLiteral("StockBalRpt2"),
                        {.show =
                             [&](const app::LayoutArgs&) {
                                 report::Layout rpt = reports::StockBalRpt::Open(reports::kStockBalRpt2, *window_);
                                 for (const char* c : {"ReportDate", "BrandLbl", "LocLbl", "CLbl", "TLbl"})
                                     seen << rpt.control(QString::fromLatin1(c)).caption();
                                 // Category C1 with its sub category and its two lines.
                                 db::Recordset& cats = window_->StockBalances2;
                                 db::Recordset subs, lines;
                                 EXPECT_TRUE(cats.TryChapter(QStringLiteral("level2"), &subs));
                                 EXPECT_TRUE(subs.TryChapter(QStringLiteral("level3"), &lines));
                                 seen << QString::number(cats.RecordCount()) << rows(lines).join('|');
                                 return true;
                             },
                         .query = [](const app::LayoutArgs&) { return db::Sql(); },
                         .design = QString()});
    InventoryBalances& w = window();
    window_ = &w;
    w.PrintBttn[1].click();
    forms::advanceTimers(2000);
    reports::StockBalRpt::Register();
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(seen.size(), 7);
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("From  ")) && seen[0].contains(QStringLiteral("  To  ")));
    EXPECT_EQ(seen.mid(1, 4), (QStringList{"All Brands", "All Inventory Locations",
                                           "Cost " + Parent->CurrencySymbol,
                                           "Total Value of Inventory in Hand " + Parent->CurrencySymbol}));
    // Only items with a brand print in the groups.
    EXPECT_EQ(seen[5], QStringLiteral("1"));
    EXPECT_EQ(seen[6], QStringLiteral("A1 0 4 1 3 20 60"));
    EXPECT_EQ(rows(w.ViewRst).size(), 2);
    EXPECT_TRUE(w.ViewBttn.isEnabled());
}

TEST_F(InventoryBalanceWindowTest, APrintWithSubCategoryTickedAndNoneChosenPrintsTheCategoryAlone)
{
    QStringList seen;
    InventoryBalances* window_ = nullptr;
    app::RegisterLayout(QStringLiteral("StockBalRpt"),
                        {.show =
                             [&](const app::LayoutArgs&) {
                                 db::Recordset& cats = window_->StockBalances2;
                                 db::Recordset subs;
                                 EXPECT_TRUE(cats.TryChapter(QStringLiteral("level2"), &subs));
                                 seen << QString::number(cats.RecordCount()) << QString::number(subs.RecordCount());
                                 return true;
                             },
                         .query = [](const app::LayoutArgs&) { return db::Sql(); },
                         .design = QString()});
    InventoryBalances& w = window();
    window_ = &w;
    w.SelectOpt.setValue(true);
    w.Cat.setText(QStringLiteral("Goods"));
    w.SubTypeOpt.setValue(forms::CheckBox::vbChecked);
    w.PrintBttn[0].click();
    forms::advanceTimers(2000);
    reports::StockBalRpt::Register();
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    // The category without its sub categories, and the grid after it with the same filters.
    EXPECT_EQ(seen, (QStringList{"1", "0"}));
    EXPECT_EQ(w.ViewRst.RecordCount(), 0);
    EXPECT_TRUE(w.ViewBttn.isEnabled());
}

TEST_F(InventoryBalanceWindowTest, ExcelWithoutItsExportSaysSoAfterTheView)
{
    reports::Hooks().stockBalancesExport = nullptr;
    InventoryBalances& w = window();
    w.ExcelBttn.click();
    forms::advanceTimers(2000);
    EXPECT_EQ(msgBox().titles(), QStringList{QStringLiteral("Not Available")});
    EXPECT_TRUE(msgBox().texts().value(0).contains(QStringLiteral("stock balances")));
    EXPECT_EQ(rows(w.ViewRst).size(), 2);
    EXPECT_TRUE(w.ViewBttn.isEnabled());
}

// Excel costs the period, rebuilds the view and writes it: three items (one closing below zero)
// in rows 5 to 7, the total's caption with the currency in C9 and the total value in I9; the
// four buttons are on again.
TEST_F(InventoryBalanceWindowTest, ExcelWritesTheBalancesOnScreenToAWorkbook)
{
    exporttest::ExportFolder folder;
    line(7, "C3", {}, 2.0, {}, 1, 31);  // C3 closes at -2
    InventoryBalances& w = window();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    const QString format = QStringLiteral("MMMM dd, yyyy");
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Inventory Balances"));
    EXPECT_EQ(s.at("A2").value, QStringLiteral("From ") + day(0).toString(format) + QStringLiteral(" To ")
                                    + day(10).toString(format));
    EXPECT_EQ(s.at("H4").value, QStringLiteral("Cost"));
    EXPECT_EQ(s.at("A5").value, QStringLiteral("A1"));
    EXPECT_EQ(s.at("I5").value, QStringLiteral("60"));
    EXPECT_EQ(s.at("A7").value, QStringLiteral("C3"));
    EXPECT_EQ(s.at("F7").value, QStringLiteral("-2"));
    EXPECT_EQ(s.cellsInRow(8), 0);
    EXPECT_EQ(s.at("C9").value, QStringLiteral("Total Value of Inventory in Hand  ") + Parent->CurrencySymbol);
    EXPECT_TRUE(s.at("C9").bold);
    EXPECT_EQ(w.InvValLbl.text(), QStringLiteral("93.00"));
    EXPECT_EQ(s.at("I9").value, QStringLiteral("93"));
    EXPECT_EQ(s.cellsInRow(9), 2);
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn[0].isEnabled() && w.PrintBttn[1].isEnabled()
                && w.ExcelBttn.isEnabled());
}

// A failing check shows its message and starts neither the cost run nor an export.
TEST_F(InventoryBalanceWindowTest, AFailedCheckStartsNoCostRun)
{
    exporttest::ExportFolder folder;
    InventoryBalances& w = window();
    Parent->CostStartDate = QStringLiteral("before");
    w.SelectOpt.setValue(true);
    w.Cat.setText(QStringLiteral("No Such Category"));
    session().shellRequests.clear();
    w.ExcelBttn.click();
    forms::waitForWorkers();
    EXPECT_EQ(msgBox().titles(), QStringList{QStringLiteral("Select Category")});
    EXPECT_EQ(Parent->CostStartDate, QStringLiteral("before"));
    EXPECT_FALSE(Parent->CostTimer.enabled() || w.Costing.enabled());
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.ExcelBttn.isEnabled());
}

// A cost run that fails is named and exports nothing, then or after a later Display, and the
// four buttons are on again.
TEST_F(InventoryBalanceWindowTest, AFailedCostRunExportsNothingAndPutsTheButtonsBack)
{
    exporttest::ExportFolder folder;
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER RefuseCost BEFORE UPDATE ON StockLevel3 BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    InventoryBalances& w = window();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    forms::waitForWorkers();
    EXPECT_EQ(msgBox().titles(), QStringList{w.windowTitle()});
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn[0].isEnabled() && w.PrintBttn[1].isEnabled()
                && w.ExcelBttn.isEnabled());
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral("DROP TRIGGER RefuseCost;")));
    w.ViewBttn.click();
    forms::advanceTimers(2000);
    forms::waitForWorkers();
    EXPECT_EQ(rows(w.ViewRst).size(), 2);
    EXPECT_EQ(msgBox().count(), 1) << msgBox().texts().join('|').toStdString();
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(folder.entries().isEmpty());
}

} // namespace
