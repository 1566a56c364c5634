// The item sale analysis: which lines it lists under each filter, its totals and their texts,
// its checks, and the window's Display and Print.
#include "ReportsFixture.h"

#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/rules/SaleAnalysisRules.h"
#include "support/StandIns.h"
#include "support/WindowDriving.h"

#include "platform/forms/Form.h"
#include "platform/text/Text.h"

namespace {

using reports::SaleAnalysisFilter;
using reportstest::DocFlags;

constexpr long long kAnalysisC1 = 120001;
constexpr long long kAnalysisC2 = 120002;
constexpr long long kAnalysisGone = 120099;  // no account

class SaleAnalysisTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        e1 = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Asad", "Sales"});
        e2 = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Bilal", "Store"});
        // C1's account names E2 as its employee: the employee filters read the document's.
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Region1ID", "Region2ID", "SectorID", "EmpID"},
                         {kAnalysisC1, "Customer One", 120, 1, 1, 1, e2});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Region1ID", "Region2ID", "SectorID"},
                         {kAnalysisC2, "Customer Two", 120, 1, 2, 2});
        testrows::InsertItem(database(), "A1", 10);
        testrows::InsertItem(database(), "A2", 10);
        Parent->AccTimer.setEnabled(true);
        Parent->AccTimer_Timer();
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();

        invoice = sale(31, 10, kAnalysisC1, e1, "A1", 2, 100, 10, 15, 1);
        ret = sale(35, 12, kAnalysisC2, e2, "A1", 1, 50, 0, 5, 0);
        cash = sale(32, 20, kAnalysisC1, {}, "A1", 3, 30, 0, 0, 0);
        other = sale(31, 20, kAnalysisC1, e1, "A2", 1, 10, 0, 0, 0);
        // Never listed: not posted, cancelled, another company or year, a deleted customer, a
        // purchase.
        sale(31, 11, kAnalysisC1, e1, "A1", 1, 1, 0, 0, 0, DocFlags{.posted = false});
        sale(31, 11, kAnalysisC1, e1, "A1", 1, 1, 0, 0, 0, DocFlags{.cancelled = true});
        sale(31, 11, kAnalysisC1, e1, "A1", 1, 1, 0, 0, 0, DocFlags{.company = 2});
        sale(31, 11, kAnalysisC1, e1, "A1", 1, 1, 0, 0, 0, DocFlags{.fy = 2});
        sale(31, 11, kAnalysisGone, e1, "A1", 1, 1, 0, 0, 0);
        sale(21, 11, kAnalysisC1, e1, "A1", 1, 1, 0, 0, 0);
        // The customer's current record counts: C2 moves to region 2 after its return.
        session().execute(db::Sql("UPDATE AccLevel3 SET Region1ID = 2 WHERE AccCode = ?", {kAnalysisC2}));
    }

    // A document of one stock line; the amounts as stored (positive), StockIn on a return.
    long long sale(int type, int d, long long customer, db::Value employee, const char* item, double quantity,
                   double gross, double discount, double tax1, double tax2, DocFlags f = {})
    {
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2", "EmpID", "Text1"},
            {++docNo, day(d), type, f.company, f.fy, f.posted, f.cancelled, customer, employee, "Name"});
        const double value = gross - discount;
        testrows::Insert(database(), "StockFlow",
                         {"TranNo", "ItemCode", "StockIn", "StockOut", "Unit", "Rate", "GrossAmt", "DiscAmt", "ItemValue",
                          "Tax1Amt", "Tax2Amt", "TotalInclTax"},
                         {t, item, type == 35 ? db::Value(quantity) : db::Value(), type == 35 ? db::Value() : db::Value(quantity),
                          "Pcs", gross / quantity, gross, discount, value, tax1, tax2, value + tax1 + tax2});
        return t;
    }
    QList<long long> listed(const SaleAnalysisFilter& f)
    {
        db::Recordset rs;
        rs.Open(reports::SaleAnalysisSql(f), Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
        QList<long long> out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.ValueAt(r, rs.FieldIndex(QStringLiteral("TranNo"))).toLongLong();
        return out;
    }
    SaleAnalysisFilter base(const char* item = "A1") const
    {
        return {.itemCode = QString::fromLatin1(item), .companyId = 1, .fyId = 1};
    }

    long long e1 = 0, e2 = 0;
    long long invoice = 0, ret = 0, cash = 0, other = 0;
    int docNo = 0;
};

TEST_F(SaleAnalysisTest, FiltersListTheRightLinesInDateOrder)
{
    struct Case {
        const char* name;
        std::function<void(SaleAnalysisFilter&)> set;
        QList<long long> expected;
    };
    const QList<Case> cases = {
        {"no filter", [](SaleAnalysisFilter&) {}, {invoice, ret, cash}},
        {"customer", [](SaleAnalysisFilter& f) { f.customer = kAnalysisC1; }, {invoice, cash}},
        {"main region, current record", [](SaleAnalysisFilter& f) { f.mainRegion = 2; }, {ret}},
        {"sub region", [](SaleAnalysisFilter& f) { f.subRegion = 1; }, {invoice, cash}},
        {"sector", [](SaleAnalysisFilter& f) { f.sector = 2; }, {ret}},
        {"employee of the document", [this](SaleAnalysisFilter& f) { f.employee = e2; }, {ret}},
        {"department of the document's employee", [](SaleAnalysisFilter& f) { f.department = QStringLiteral("sales"); },
         {invoice}},
        {"period, both bounds", [this](SaleAnalysisFilter& f) { f.period = true; f.from = day(10); f.to = day(12); },
         {invoice, ret}},
        {"period after", [this](SaleAnalysisFilter& f) { f.period = true; f.from = day(13); f.to = day(30); }, {cash}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleAnalysisFilter f = base();
        c.set(f);
        EXPECT_EQ(listed(f), c.expected);
    }
    // A code ending in the wildcard lists every item it begins; a quote is only a character.
    EXPECT_EQ(listed(base("A%")), (QList<long long>{invoice, ret, cash, other}));
    EXPECT_TRUE(listed(base("A1'")).isEmpty());
}

TEST_F(SaleAnalysisTest, AReturnIsNegativeAndLowersEveryTotal)
{
    db::Recordset rs;
    rs.Open(reports::SaleAnalysisSql(base()), Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 3);
    rs.MoveNext();  // the return
    EXPECT_EQ(rs["Quantity"].toDouble(), -1);
    EXPECT_EQ(rs["GrossAmount"].toDouble(), -50);
    EXPECT_EQ(rs["AmtInclTax"].toDouble(), -55);
    EXPECT_EQ(rs["TranRefShort"].toString(), QStringLiteral("SR 2"));

    const reports::SaleAnalysisTotals t = reports::SumSaleAnalysis(rs);
    EXPECT_EQ(rs.CurrentIndex(), 1);
    EXPECT_DOUBLE_EQ(t.quantity, 2 - 1 + 3);
    EXPECT_DOUBLE_EQ(t.gross, 100 - 50 + 30);
    EXPECT_DOUBLE_EQ(t.discount, 10);
    EXPECT_DOUBLE_EQ(t.exclTax, 90 - 50 + 30);
    EXPECT_DOUBLE_EQ(t.gst, 15 - 5);
    EXPECT_DOUBLE_EQ(t.sed, 1);
    EXPECT_DOUBLE_EQ(t.inclTax, 106 - 55 + 30);
}

TEST(SaleAnalysisTexts, TotalsAndGridFormats)
{
    const struct {
        double value;
        const char* total;
        const char* grid;
    } cases[] = {{-12.5, " (12.50)", "(12.50)"}, {1234.5, "1234.50", "1234.50"}, {0, "0.00", "0.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(reports::AnalysisTotalText(c.value), QString::fromLatin1(c.total));
        EXPECT_EQ(text::Format(c.value, QString::fromLatin1(reports::kAnalysisGridAmount)), QString::fromLatin1(c.grid));
    }
}

TEST(SaleAnalysisChecks, TheFirstFailingCheckInOrderWithItsWording)
{
    const reports::SaleAnalysisChoices valid{.itemChosen = true};
    struct Case {
        const char* name;
        std::function<void(reports::SaleAnalysisChoices&)> set;
        bool print;
        const char* text;  // nullptr: passes
        const char* title;
    };
    const QList<Case> cases = {
        {"all pass", [](auto&) {}, false, nullptr, nullptr},
        {"unticked invalid boxes are not tested", [](auto&) {}, true, nullptr, nullptr},
        {"no item", [](auto& c) { c.itemChosen = false; c.employeeBox = true; }, false,
         "Select a valid inventory item to view analysis.", "Invalid Item"},
        {"customer before region", [](auto& c) { c.customerBox = true; c.mainRegionBox = true; }, false,
         "Select a valid party to view analysis", "Invalid Party"},
        {"sub region", [](auto& c) { c.subRegionBox = true; c.sectorBox = true; }, false,
         "Select a valid region to view analysis", "Invalid Region"},
        {"department before employee", [](auto& c) { c.departmentBox = true; c.employeeBox = true; }, false,
         "Select a valid department to view analysis", "Invalid Department"},
        {"employee, Display", [](auto& c) { c.employeeBox = true; }, false, "Select a valid employee to view analysis",
         "Invalid Employee"},
        {"employee, Print", [](auto& c) { c.employeeBox = true; }, true, "Select a valid employee to print analysis",
         "Invalid Employee"},
        {"a valid customer", [](auto& c) { c.customerBox = true; c.customerChosen = true; }, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports::SaleAnalysisChoices choices = valid;
        c.set(choices);
        const auto failure = reports::FirstFailingCheck(reports::SaleAnalysisChecks(choices, c.print));
        ASSERT_EQ(failure.has_value(), c.text != nullptr);
        if (failure) {
            EXPECT_EQ(failure->text, QString::fromLatin1(c.text));
            EXPECT_EQ(failure->title, QString::fromLatin1(c.title));
        }
    }
}

TEST_F(SaleAnalysisTest, WindowDisplaysAndPrintsAfterItsChecks)
{
    testsupport::StandInLayout analysis(QStringLiteral("PurchSaleAnalysis"));
    reports::InventorySaleAnalysis& w = forms::child<reports::InventorySaleAnalysis>();
    EXPECT_FALSE(w.Acc.isEnabled());
    EXPECT_FALSE(w.SelectionOpt[7].isEnabled());
    w.ICode.setText(QStringLiteral("A1"));
    EXPECT_EQ(w.IName.text(), QStringLiteral("Item A1"));
    w.SelectionOpt[1].setValue(forms::CheckBox::vbChecked);
    w.ViewBttn.click();
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().texts(), (QStringList{"Select a valid employee to view analysis",
                                             "Select a valid employee to print analysis"}));
    EXPECT_FALSE(w.SAnalysisRst.IsOpen());

    // The customer is the code whose name the name box shows.
    w.SelectionOpt[1].setValue(forms::CheckBox::vbUnchecked);
    w.SelectionOpt[0].setValue(forms::CheckBox::vbChecked);
    w.ACodeTxt.setText(QString::number(kAnalysisC1));
    ASSERT_EQ(w.Acc.text(), QStringLiteral("Customer One"));
    Parent->SaleOrPurchase = 0;
    w.PrintBttn.click();  // nothing displayed before: the grid and totals are filled
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 2) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(Parent->SaleOrPurchase, 3);
    EXPECT_EQ(w.SAnalysisRst.RecordCount(), 2);
    EXPECT_EQ(w.QTtl.text(), QStringLiteral("5.00"));
    EXPECT_EQ(w.InTtl.text(), QStringLiteral("136.00"));

    // A typed code that names no account refuses the run; the last result stays.
    w.ACodeTxt.setText(QStringLiteral("1,000"));
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid party to view analysis"));
    EXPECT_EQ(w.SAnalysisRst.RecordCount(), 2);

    // The return's day alone: its negative amounts in parentheses after one blank.
    w.SelectionOpt[0].setValue(forms::CheckBox::vbUnchecked);
    w.SelectionOpt[3].setValue(forms::CheckBox::vbChecked);
    w.DateFrom.setValue(day(12));
    w.DateTo.setValue(day(12));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.SAnalysisRst.RecordCount(), 1);
    EXPECT_EQ(w.QTtl.text(), QStringLiteral(" (1.00)"));
    EXPECT_EQ(w.GTtl.text(), QStringLiteral(" (50.00)"));
    EXPECT_EQ(w.LTranNo.text(), QString::number(ret));
    EXPECT_EQ(w.LTranType.text(), QStringLiteral("35"));
}

TEST_F(SaleAnalysisTest, AWildcardCodeNamesTheFirstItemItBeginsAndListsThemAll)
{
    reports::InventorySaleAnalysis& w = forms::child<reports::InventorySaleAnalysis>();
    w.ICode.setText(QStringLiteral("A%"));
    EXPECT_EQ(w.IName.text(), QStringLiteral("Item A1"));
    emit w.ICode.LostFocus();  // the picker's leaving check
    EXPECT_EQ(w.ICode.text(), QStringLiteral("A%"));
    EXPECT_EQ(w.IName.text(), QStringLiteral("Item A1"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0);
    EXPECT_EQ(w.SAnalysisRst.RecordCount(), 4);
    w.ICode.setText(QStringLiteral("B%"));
    EXPECT_TRUE(w.IName.text().isEmpty());
}

TEST_F(SaleAnalysisTest, MainRegionGovernsTheSubRegionBox)
{
    reports::InventorySaleAnalysis& w = forms::child<reports::InventorySaleAnalysis>();
    w.SelectionOpt[6].setValue(forms::CheckBox::vbChecked);
    EXPECT_TRUE(w.SelectionOpt[7].isEnabled());
    w.SelectionOpt[7].setValue(forms::CheckBox::vbChecked);
    EXPECT_TRUE(w.RegionList2.isEnabled());
    w.SelectionOpt[6].setValue(forms::CheckBox::vbUnchecked);
    EXPECT_FALSE(w.SelectionOpt[7].isEnabled());
    EXPECT_EQ(w.SelectionOpt[7].value(), forms::CheckBox::vbUnchecked);
    EXPECT_FALSE(w.RegionList2.isEnabled());
    w.SelectionOpt[6].setValue(forms::CheckBox::vbChecked);
    EXPECT_TRUE(w.SelectionOpt[7].isEnabled());
    EXPECT_EQ(w.SelectionOpt[7].value(), forms::CheckBox::vbUnchecked);
}

} // namespace
