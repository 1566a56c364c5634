// The stock ledger window: its item code box, its checks, the ledger on screen, the hand-over
// from the stock balances, a line's document and the printed ledger's texts.
#include "ExportFixture.h"
#include "ReportsFixture.h"

#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/layouts/InventoryLayouts.h"
#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/frame/ReportHooks.h"

#include "platform/forms/Form.h"
#include "support/GridReplacements.h"
#include "support/WindowDriving.h"

#include <QAbstractItemModel>

namespace {

using reports::InventoryLedgers;
using reportstest::DocFlags;

class InventoryLedgerWindowTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        testrows::InsertItem(database(), "A1", 10);
        testrows::InsertItem(database(), "B2", 10);
        testrows::InsertItem(database(), "SV1", 0, false, "Service");
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
    }
    long long line(int d, db::Value in, db::Value out, int location = 1, const char* item = "A1", DocFlags f = {})
    {
        const long long t = doc(day(d), {}, f);
        testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID"},
                         {t, item, in, out, location});
        return t;
    }
    QStringList column(const db::Recordset& rs, const char* field)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.ValueAt(r, rs.FieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }
};

struct ItemBoxCase {
    const char* typed;
    const char* name;  // the name box afterwards
    const char* kept;  // the code box after the focus left it
};

// The name box is filled only from a row the look-up really found: the whole code, in any
// case, services included; a part of a code, a pattern or a quote names nothing.
const ItemBoxCase kItemBoxCases[] = {
    {"A1", "Item A1", "A1"},   {"a1", "Item A1", "a1"}, {"SV1", "Item SV1", "SV1"},
    {"A", "", ""},             {"A%", "", ""},          {"_1", "", ""},
    {"A1'", "", ""},
};

TEST_F(InventoryLedgerWindowTest, TheItemBoxNamesOnlyAnItemReallyFound)
{
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    for (const ItemBoxCase& c : kItemBoxCases) {
        SCOPED_TRACE(c.typed);
        w.ICode.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.IName.text(), QString::fromLatin1(c.name));
        emit w.ICode.LostFocus();  // the picker's leaving check
        EXPECT_EQ(w.ICode.text(), QString::fromLatin1(c.kept));
    }
    // The list offers items, never services, and narrows by any part of the code or name.
    db::Recordset listed;
    listed.Open(reports::PickerListSql(reports::ItemPickerFor(QStringLiteral("InventoryLedgers")), QStringLiteral("em B")),
                Parent->Krovconn);
    EXPECT_EQ(column(listed, "InvItem"), (QStringList{"B2  (Item B2)"}));
    listed.Open(reports::PickerListSql(reports::ItemPickerFor(QStringLiteral("InventoryLedgers"))), Parent->Krovconn);
    EXPECT_EQ(column(listed, "ItemCode"), (QStringList{"A1", "B2"}));
    // The services window's picker lists the services only.
    listed.Open(reports::PickerListSql(reports::ItemPickerFor(QStringLiteral("ServicesAnalysis"))), Parent->Krovconn);
    EXPECT_EQ(column(listed, "ItemCode"), (QStringList{"SV1"}));
    EXPECT_EQ(reports::ItemPickerInstances().size(), 6);
    EXPECT_EQ(msgBox().count(), 0);
}

TEST_F(InventoryLedgerWindowTest, DisplayAndPrintRefuseWithoutAnItemOrALocation)
{
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ViewBttn.click();
    w.PrintBttn.click();
    w.ICode.setText(QStringLiteral("A1"));
    w.LocationOpt.setValue(forms::CheckBox::vbChecked);
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().texts(), (QStringList{"Select a valid inventory item to view ledger.",
                                             "Select a valid inventory item to print ledger.",
                                             "Select a correct location of inventory."}));
    EXPECT_EQ(msgBox().titles(), (QStringList{"Invalid Item", "Invalid Item", "Invalid Location"}));
    EXPECT_FALSE(w.bin.IsOpen());
}

TEST_F(InventoryLedgerWindowTest, APeriodOpensWithTheQuantityBroughtForwardAndRunsOn)
{
    line(1, 5.0, {});
    line(2, {}, 2.0, 2);
    line(3, 9.0, {}, 1, "B2");
    line(4, 100.0, {}, 1, "A1", DocFlags{.cancelled = true});
    line(10, {}, 8.0);  // the period's first day
    line(12, 1.5, {}, 2);
    line(21, 50.0, {});  // after the period
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ICode.setText(QStringLiteral("A1"));
    w.DateOpt.setValue(forms::CheckBox::vbChecked);
    w.LedgerDt[0].setValue(day(10));
    w.LedgerDt[1].setValue(day(20));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(w.OBLbl1.caption(), QStringLiteral("Balance Brought Forward"));
    EXPECT_EQ(w.OBLbl2.caption(), QStringLiteral("3.00"));
    EXPECT_EQ(column(w.bin, "Balance"), (QStringList{"-5", "-3.5"}));
    EXPECT_EQ(w.TotalIn.text(), QStringLiteral("1.50"));
    EXPECT_EQ(w.TotalOut.text(), QStringLiteral("8.00"));
    EXPECT_EQ(w.Balance.text(), QStringLiteral("(3.50)"));
    EXPECT_EQ(w.DetailGrid.column(14).text(), QStringLiteral("(5.00)"));

    // One location: the opening and the lines of the shop only.
    w.LocationOpt.setValue(forms::CheckBox::vbChecked);
    w.LocationList.setText(QStringLiteral("Shop"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.OBLbl2.caption(), QStringLiteral("(2.00)"));
    EXPECT_EQ(column(w.bin, "Balance"), (QStringList{"-0.5"}));

    // The printed ledger repeats the opening line and the closing quantity in its own format.
    report::Layout r = reports::StockBinRpt::Open(w);
    EXPECT_EQ(r.control(QStringLiteral("BinItem")).caption(), QStringLiteral("A1   Item A1"));
    EXPECT_EQ(r.control(QStringLiteral("LocLbl")).caption(), QStringLiteral("Inventory Location: Shop"));
    EXPECT_EQ(r.control(QStringLiteral("Bal2")).caption(), QStringLiteral(" (2.00)"));
    EXPECT_EQ(r.control(QStringLiteral("Total1")).caption(), QStringLiteral(" (0.50)"));
    EXPECT_TRUE(r.control(QStringLiteral("BinDate")).caption().startsWith(QStringLiteral("Ledger For The Period From  ")));
    EXPECT_GE(r.pageCount(), 1);
}

TEST_F(InventoryLedgerWindowTest, TheBalancesOpenAFreshLedgerOfTheirLineForTheWholeYear)
{
    line(1, 4.0, {});
    line(30, {}, 1.0, 2);
    InventoryLedgers& old = forms::child<InventoryLedgers>();
    old.DateOpt.setValue(forms::CheckBox::vbChecked);
    reports::InventoryBalances& b = forms::child<reports::InventoryBalances>();
    b.BalDt[1].setValue(day(40));
    b.ViewBttn.click();
    forms::advanceTimers(2000);
    ASSERT_EQ(b.BalCode.text(), QStringLiteral("A1"));
    QMetaObject::invokeMethod(&b, "DetailGrid_DblClick");
    InventoryLedgers* w = forms::loadedChild<InventoryLedgers>();
    ASSERT_TRUE(w);
    testsupport::waitForRun(*w);
    EXPECT_EQ(w->ICode.text(), QStringLiteral("A1"));
    EXPECT_EQ(w->DateOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(column(w->bin, "Balance"), (QStringList{"4", "3"}));
    EXPECT_FALSE(Parent->BOpen);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(InventoryLedgerWindowTest, ADoubleClickHandsTheLineToTheDocumentOpener)
{
    line(1, 4.0, {});
    const long long second = line(2, {}, 1.0, 1, "A1", DocFlags{.type = 43});
    std::vector<std::pair<int, int>> opened;
    reports::Hooks().openStockLedgerLine = [&](int type, std::int32_t tranNo) { opened.emplace_back(type, tranNo); };
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ICode.setText(QStringLiteral("A1"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    ASSERT_TRUE(w.bin.TryMoveLast());
    QMetaObject::invokeMethod(&w, "DetailGrid_DblClick");
    reports::Hooks().openStockLedgerLine = nullptr;
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{43, static_cast<int>(second)}}));
}

TEST_F(InventoryLedgerWindowTest, ExcelWithoutItsExportSaysSoAfterTheLedger)
{
    line(1, 4.0, {});
    reports::Hooks().stockLedgerExport = nullptr;
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ICode.setText(QStringLiteral("A1"));
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().titles(), QStringList{QStringLiteral("Not Available")});
    EXPECT_TRUE(msgBox().texts().value(0).contains(QStringLiteral("stock ledger")));
    EXPECT_EQ(column(w.bin, "Balance"), (QStringList{"4"}));
}

// Excel writes the ledger it has just rebuilt: the item's name, the period, the quantity
// brought forward in row 5, three lines in rows 6 to 8 with the running quantity in N, and the
// totals in row 10.
TEST_F(InventoryLedgerWindowTest, ExcelWritesTheLedgerOnScreenToAWorkbook)
{
    exporttest::ExportFolder folder;
    line(1, 4.0, {});
    line(5, 10.0, {});
    line(8, {}, 3.0, 2);
    line(12, 2.0, {});
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ICode.setText(QStringLiteral("A1"));
    w.DateOpt.setValue(forms::CheckBox::vbChecked);
    w.LedgerDt[0].setValue(day(5));
    w.LedgerDt[1].setValue(day(20));
    session().shellRequests.clear();
    w.ExcelBttn.click();
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    const QString format = QStringLiteral("MMMM dd, yyyy");
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Item A1"));
    EXPECT_EQ(s.at("A2").value, QStringLiteral("Ledger For The Period From ") + day(5).toString(format)
                                    + QStringLiteral(" To ") + day(20).toString(format));
    EXPECT_EQ(s.at("M4").value, QStringLiteral("Amot Incl. Tax"));
    EXPECT_EQ(s.at("N4").value, QStringLiteral("Balance Quantity"));
    EXPECT_EQ(s.at("D5").value, QStringLiteral("Balance Brought Forward"));
    EXPECT_EQ(s.at("N5").value, QStringLiteral("4"));
    EXPECT_EQ(s.at("A6").value, sheetreadback::sheetSerial(day(5)));
    EXPECT_EQ(s.at("E6").value, QStringLiteral("10"));
    EXPECT_FALSE(s.has("F6"));
    EXPECT_EQ(s.at("D7").value, QStringLiteral("Shop"));
    EXPECT_FALSE(s.has("E7"));
    EXPECT_EQ(s.at("N8").value, QStringLiteral("13"));
    EXPECT_EQ(w.Balance.text(), QStringLiteral("13.00"));
    EXPECT_EQ(s.cellsInRow(9), 0);
    const std::pair<const char*, const char*> totals[] = {{"E10", "12"}, {"F10", "3"}, {"N10", "13"}};
    for (const auto& [cell, value] : totals) {
        EXPECT_EQ(s.at(QLatin1String(cell)).value, QLatin1String(value)) << cell;
        EXPECT_TRUE(s.at(QLatin1String(cell)).bold) << cell;
    }
    EXPECT_EQ(s.cellsInRow(10), 3);
    // The window is as Display leaves it, and ready for the next export.
    EXPECT_EQ(column(w.bin, "Balance"), (QStringList{"14", "11", "13"}));
    EXPECT_TRUE(w.ExcelBttn.isEnabled() && w.ViewBttn.isEnabled());
    EXPECT_TRUE(w.WaitPic.isHidden());

    // A location that is not in the list refuses before anything is rebuilt or written.
    session().shellRequests.clear();
    w.LocationOpt.setValue(forms::CheckBox::vbChecked);
    w.LocationList.setText(QStringLiteral("Nowhere"));
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().texts(), QStringList{QStringLiteral("Select a correct location of inventory.")});
    EXPECT_EQ(msgBox().titles(), QStringList{QStringLiteral("Invalid Location")});
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_EQ(w.bin.RecordCount(), 3);
}

// A ledger longer than its first screen is written once its last line is in: every line, and
// the totals of every line.
TEST_F(InventoryLedgerWindowTest, ExcelOfALongLedgerWaitsForItsLastLine)
{
    constexpr int kLines = 450;  // the first part (200 lines) and two more
    for (int i = 0; i < kLines; ++i)
        line(i % 200, 1.0, {});
    exporttest::ExportFolder folder;
    InventoryLedgers& w = forms::child<InventoryLedgers>();
    w.ICode.setText(QStringLiteral("A1"));
    testsupport::GridReplacements<int> shown(w.DetailGrid, [](int rows) { return rows; });
    session().shellRequests.clear();
    w.ExcelBttn.click();
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown[0], kLines);  // the rows of the grid when its rows were first replaced
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(w.bin.RecordCount(), kLines);
    EXPECT_EQ(s.at(exporttest::cellAt(14, kLines + 5)).value, QString::number(kLines));
    EXPECT_EQ(s.cellsInRow(kLines + 6), 0);
    EXPECT_EQ(s.at(exporttest::cellAt(5, kLines + 7)).value, QString::number(kLines));
}

} // namespace
