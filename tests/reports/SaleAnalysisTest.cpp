// The item analyses (item sales, services, item purchases): which lines each lists under each
// filter and in which order, their totals and their texts, their checks, the windows' Display
// and Print, and the print layout they share.
#include "ReportsFixture.h"

#include "reports/layouts/AnalysisLayouts.h"
#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/rules/LayoutHeaders.h"
#include "reports/rules/SaleAnalysisRules.h"
#include "support/GridReplacements.h"
#include "support/PrintedPages.h"
#include "support/StandIns.h"
#include "support/WindowDriving.h"

#include "app/WindowRegistry.h"

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/text/Text.h"

#include <QAbstractItemModel>

#include <optional>
#include <string>
#include <vector>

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
    using reports::AnalysisKind;
    struct Case {
        const char* name;
        std::function<void(reports::SaleAnalysisChoices&)> set;
        bool print;
        const char* text;  // nullptr: passes
        const char* title;
        AnalysisKind kind = AnalysisKind::ItemSale;
        bool focusFirst = false;
    };
    const QList<Case> cases = {
        {"all pass", [](auto&) {}, false, nullptr, nullptr},
        {"unticked invalid boxes are not tested", [](auto&) {}, true, nullptr, nullptr},
        {"no item", [](auto& c) { c.itemChosen = false; c.employeeBox = true; }, false,
         "Select a valid inventory item to view analysis.", "Invalid Item"},
        {"customer before region", [](auto& c) { c.customerBox = true; c.mainRegionBox = true; }, false,
         "Select a valid party to view analysis", "Invalid Party"},
        {"sub region", [](auto& c) { c.subRegionBox = true; c.sectorBox = true; }, false,
         "Select a valid region to view analysis", "Invalid Region", AnalysisKind::ItemSale, true},
        {"department before employee", [](auto& c) { c.departmentBox = true; c.employeeBox = true; }, false,
         "Select a valid department to view analysis", "Invalid Department", AnalysisKind::ItemSale, true},
        {"employee, Display", [](auto& c) { c.employeeBox = true; }, false, "Select a valid employee to view analysis",
         "Invalid Employee", AnalysisKind::ItemSale, true},
        {"employee, Print", [](auto& c) { c.employeeBox = true; }, true, "Select a valid employee to print analysis",
         "Invalid Employee", AnalysisKind::ItemSale, true},
        {"a valid customer", [](auto& c) { c.customerBox = true; c.customerChosen = true; }, false, nullptr, nullptr},
        // The services analysis: its own item message on both buttons.
        {"no service", [](auto& c) { c.itemChosen = false; }, false, "Select a correct service to view analysis.",
         "Invalid Service", AnalysisKind::Services},
        {"no service, Print", [](auto& c) { c.itemChosen = false; }, true, "Select a correct service to view analysis.",
         "Invalid Service", AnalysisKind::Services},
        {"services, employee Print", [](auto& c) { c.employeeBox = true; }, true,
         "Select a valid employee to print analysis", "Invalid Employee", AnalysisKind::Services, true},
        // The purchase analysis: three checks, each message in its button's wording.
        {"purchases, no item", [](auto& c) { c.itemChosen = false; }, false, "Select a valid inventory item to view analysis.",
         "Invalid Item", AnalysisKind::ItemPurchase},
        {"purchases, no item, Print", [](auto& c) { c.itemChosen = false; }, true,
         "Select a valid inventory item to print analysis.", "Invalid Item", AnalysisKind::ItemPurchase},
        {"purchases, vendor", [](auto& c) { c.customerBox = true; c.employeeBox = true; }, false,
         "Select a valid party to view analysis", "Invalid Party", AnalysisKind::ItemPurchase},
        {"purchases, vendor, Print", [](auto& c) { c.customerBox = true; }, true, "Select a valid party to print analysis",
         "Invalid Party", AnalysisKind::ItemPurchase},
        {"purchases, employee", [](auto& c) { c.employeeBox = true; }, false, "Select a valid employee to view analysis",
         "Invalid Employee", AnalysisKind::ItemPurchase, true},
        {"purchases, employee, Print", [](auto& c) { c.employeeBox = true; }, true,
         "Select a valid employee to print analysis", "Invalid Employee", AnalysisKind::ItemPurchase, true},
        {"purchases have no region check", [](auto& c) { c.mainRegionBox = true; }, false, nullptr, nullptr,
         AnalysisKind::ItemPurchase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports::SaleAnalysisChoices choices = valid;
        c.set(choices);
        const auto failure = reports::FirstFailingCheck(reports::SaleAnalysisChecks(choices, c.print, c.kind));
        ASSERT_EQ(failure.has_value(), c.text != nullptr);
        if (failure) {
            EXPECT_EQ(failure->text, QString::fromLatin1(c.text));
            EXPECT_EQ(failure->title, QString::fromLatin1(c.title));
            EXPECT_EQ(failure->focusFirst, c.focusFirst);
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

TEST_F(SaleAnalysisTest, ThePartyIsTheCodeTheNameBoxNamesNotThePickerListsRow)
{
    reports::InventorySaleAnalysis& w = forms::child<reports::InventorySaleAnalysis>();
    w.ICode.setText(QStringLiteral("A1"));
    w.SelectionOpt[0].setValue(forms::CheckBox::vbChecked);
    w.ACodeTxt.setText(QString::number(kAnalysisC2));
    ASSERT_EQ(w.Acc.text(), QStringLiteral("Customer Two"));
    // The list's current row is another customer's.
    ASSERT_NE(w.AccCodeTxt.text(), QString::number(kAnalysisC2));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(w.SAnalysisRst.RecordCount(), 1);
    EXPECT_EQ(w.LTranNo.text(), QString::number(ret));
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

// ---- The services and purchase analyses, and their layout -----------------------------------

constexpr long long kAnalysisVendor = 210001;
constexpr long long kAnalysisGoneVendor = 210099;  // no account

class OtherAnalysesTest : public SaleAnalysisTest {
public:
    void SetUp() override
    {
        SaleAnalysisTest::SetUp();
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID"}, {kAnalysisVendor, "Vendor One", 210});
        testrows::InsertItem(database(), "SV1", 0, true, "Service");
        Parent->AccTimer_Timer();
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
        // The service: ordered by reference, so "SI 10" before "SI 9", the types by short code.
        sv1 = doc(31, 1, 1, kAnalysisC1, "SV1", 1, 10);
        sv9 = doc(32, 9, 3, kAnalysisC1, "SV1", 1, 10);
        svr = doc(35, 2, 4, kAnalysisC1, "SV1", 1, 10);
        sv10 = doc(32, 10, 5, kAnalysisC1, "SV1", 1, 10);
        // Purchases of A1 on day 7 by vendor invoice "9" and "10" (a deleted vendor's), a return.
        b9 = doc(21, 50, 7, kAnalysisVendor, "A1", 10, 100, "9");
        b10 = doc(22, 51, 7, kAnalysisGoneVendor, "A1", 2, 30, "10");
        pr = doc(25, 52, 8, kAnalysisVendor, "A1", 5, 50, "R5", 2);
    }

    // A posted document of one stock line: the quantity StockIn on returns and purchases,
    // StockOut on invoices and purchase returns; sales tax a tenth of the value, further tax 1.
    long long doc(int type, int docNo, int d, long long party, const char* item, double quantity, double gross,
                  const char* d1 = "", double discount = 0)
    {
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2", "D1", "Text1"},
            {docNo, day(d), type, 1, 1, true, false, party, d1, "Name"});
        const bool in = type == 35 || type == 21 || type == 22;
        const double value = gross - discount;
        testrows::Insert(database(), "StockFlow",
                         {"TranNo", "ItemCode", "StockIn", "StockOut", "Unit", "Rate", "GrossAmt", "DiscAmt", "ItemValue",
                          "Tax1Amt", "Tax2Amt", "TotalInclTax"},
                         {t, item, in ? db::Value(quantity) : db::Value(), in ? db::Value() : db::Value(quantity), "Pcs",
                          gross / quantity, gross, discount, value, value / 10, 1.0, value + value / 10 + 1});
        return t;
    }
    SaleAnalysisFilter of(reports::AnalysisKind kind, const char* item) const
    {
        SaleAnalysisFilter f = base(item);
        f.kind = kind;
        return f;
    }

    long long sv1 = 0, sv9 = 0, svr = 0, sv10 = 0, b9 = 0, b10 = 0, pr = 0;
};

TEST_F(OtherAnalysesTest, EachAnalysisListsItsLinesInItsOrder)
{
    using reports::AnalysisKind;
    struct Case {
        const char* name;
        AnalysisKind kind;
        const char* item;
        std::function<void(SaleAnalysisFilter&)> set;
        QList<long long> expected;
    };
    const auto days = [this](int from, int to) {
        return [this, from, to](SaleAnalysisFilter& f) {
            f.period = true;
            f.from = day(from);
            f.to = day(to);
        };
    };
    const QList<Case> cases = {
        {"services by reference text", AnalysisKind::Services, "SV1", [](SaleAnalysisFilter&) {}, {sv10, sv9, svr, sv1}},
        {"a goods item in the services analysis", AnalysisKind::Services, "A1", [](SaleAnalysisFilter&) {},
         {cash, ret, invoice}},
        {"the item sale analysis by date", AnalysisKind::ItemSale, "SV1", [](SaleAnalysisFilter&) {}, {sv1, sv9, svr, sv10}},
        {"purchases by vendor invoice as text, a deleted vendor's too", AnalysisKind::ItemPurchase, "A1", days(7, 8),
         {b10, b9, pr}},
        {"purchases of one vendor", AnalysisKind::ItemPurchase, "A1",
         [days](SaleAnalysisFilter& f) {
             days(7, 8)(f);
             f.customer = kAnalysisVendor;
         },
         {b9, pr}},
        {"no sale in the purchase analysis", AnalysisKind::ItemPurchase, "SV1", [](SaleAnalysisFilter&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleAnalysisFilter f = of(c.kind, c.item);
        c.set(f);
        EXPECT_EQ(listed(f), c.expected);
    }
}

// A busy item's analysis read in two selects: the lines of the first days through the year's
// documents by date, the rest through the item's own lines; one after the other they are the
// lines of the one select, in its order. The services analysis (in reference order) reads the
// one select, and so does a year with a document without a date, unless a period is given.
TEST_F(OtherAnalysesTest, TheFirstDaysAndTheRestAreTheLinesOfTheOneSelect)
{
    using reports::AnalysisKind;
    struct Case {
        const char* name;
        AnalysisKind kind;
        const char* item;
        bool period;    // days 8 to 20
        int documents;  // the first days end on the day of the year's (the period's) nth document,
                        // between the item's first line and its last
    };
    const Case cases[] = {
        {"item sales, the year", AnalysisKind::ItemSale, "A1", false, 9},
        {"item sales, a period", AnalysisKind::ItemSale, "A1", true, 3},
        {"a wildcard code", AnalysisKind::ItemSale, "A%", false, 9},
        {"item purchases", AnalysisKind::ItemPurchase, "A1", false, 6},
    };
    db::Connection connection(database());
    const auto inPeriod = [this](SaleAnalysisFilter f) {
        f.period = true;
        f.from = day(8);
        f.to = day(20);
        return f;
    };
    const auto split = [&](const SaleAnalysisFilter& f, int documents) {
        std::optional<reports::SaleAnalysisSplit> two;
        EXPECT_TRUE(reports::SaleAnalysisSplitSelects(f, documents, connection, &two));
        return two;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleAnalysisFilter f = c.period ? inPeriod(of(c.kind, c.item)) : of(c.kind, c.item);
        const std::optional<reports::SaleAnalysisSplit> two = split(f, c.documents);
        ASSERT_TRUE(two);
        const std::string firstPlan = reportstest::PlanOf(database(), two->firstDays);
        const std::string restPlan = reportstest::PlanOf(database(), two->rest);
        EXPECT_NE(firstPlan.find("SEARCH Transactions USING INDEX Transactions_Date"), std::string::npos) << firstPlan;
        EXPECT_EQ(firstPlan.find("StockFlow_ItemLines"), std::string::npos) << firstPlan;
        EXPECT_NE(restPlan.find("SEARCH StockFlow USING INDEX StockFlow_ItemLines"), std::string::npos) << restPlan;
        EXPECT_EQ(restPlan.find("Transactions_Date"), std::string::npos) << restPlan;
        db::Recordset view, rest, whole;
        view.Open(two->firstDays, Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        rest.Open(two->rest, Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        whole.Open(reports::SaleAnalysisSql(f), Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_GT(view.RecordCount(), 0);
        EXPECT_GT(rest.RecordCount(), 0);
        ASSERT_TRUE(view.TryAppendRows(rest));
        EXPECT_EQ(reportstest::DifferenceOf(view, whole), "");
    }
    EXPECT_FALSE(split(of(AnalysisKind::Services, "SV1"), 3));
    EXPECT_FALSE(split(of(AnalysisKind::ItemSale, "A1"), 100));  // no more documents than that

    testrows::Insert(database(), "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID"},
                     {90, db::Value(), 31, 1, 1});
    EXPECT_FALSE(split(of(AnalysisKind::ItemSale, "A1"), 9));
    EXPECT_TRUE(split(inPeriod(of(AnalysisKind::ItemSale, "A1")), 3));
}

// A busy item's first days end on the day its lines come to a few screens, before the day the
// documents would allow.
TEST_F(OtherAnalysesTest, ABusyItemsFirstDaysEndOnceTheyHoldAFewScreensOfItsLines)
{
    // Invoices of one line of B7, counted in the per-day stock totals.
    const auto invoice = [this](int docNo, int d) {
        const long long t = testrows::Insert(
            database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger", "PartyCode2", "Text1"},
            {docNo, day(d), 31, 1, 1, true, false, 0, kAnalysisC1, "Name"});
        testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockOut", "LocationID", "Unit", "Rate", "ItemValue"},
                         {t, "B7", 1.0, 1, "Pcs", 10.0, 10.0});
    };
    for (int i = 0; i < reports::kAnalysisFirstLines; ++i)
        invoice(100 + i, 12);
    invoice(300, 14);
    invoice(301, 20);
    db::Recordset count;
    count.Open(db::Sql("SELECT Count(*) AS N FROM Transactions WHERE CompanyID = 1 AND FYID = 1"), Parent->Krovconn);
    // Every document but the last may be walked: up to day 14, by the documents alone.
    const int documents = count["N"].toInt() - 1;
    const SaleAnalysisFilter f = of(reports::AnalysisKind::ItemSale, "B7");
    db::Connection connection(database());
    std::optional<reports::SaleAnalysisSplit> two;
    ASSERT_TRUE(reports::SaleAnalysisSplitSelects(f, documents, connection, &two));
    ASSERT_TRUE(two);
    db::Recordset first, rest, whole;
    first.Open(two->firstDays, Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    rest.Open(two->rest, Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    whole.Open(reports::SaleAnalysisSql(f), Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EXPECT_EQ(first.RecordCount(), reports::kAnalysisFirstLines);  // day 12 alone
    EXPECT_EQ(rest.RecordCount(), 2);
    ASSERT_TRUE(first.TryAppendRows(rest));
    EXPECT_EQ(reportstest::DifferenceOf(first, whole), "");
}

// The window shows its first screen of lines while the worker reads on, the totals blank and
// the buttons off; the later lines join the grid without replacing them; the totals and Print
// follow the last line, so that they cover every line.
TEST_F(SaleAnalysisTest, TheWindowShowsItsFirstLinesAtOnceAndItsTotalsAfterTheLast)
{
    constexpr int kMore = 450;  // the first part (200 lines) and more
    for (int i = 0; i < kMore; ++i)
        sale(31, 30 + i % 100, kAnalysisC2, e1, "A1", 1, 10, 0, 0, 0);
    struct Replaced {
        int rows;
        QString total;
        bool buttonsOn;
    };
    reports::InventorySaleAnalysis& w = forms::child<reports::InventorySaleAnalysis>();
    testsupport::GridReplacements<Replaced> replaced(
        w.DetailGrid, [&](int rows) { return Replaced{rows, w.QTtl.text(), w.ViewBttn.isEnabled()}; });
    w.ICode.setText(QStringLiteral("A1"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].rows, 200);
    EXPECT_EQ(replaced[0].total, QString());
    EXPECT_FALSE(replaced[0].buttonsOn);
    const int lines = kMore + 3;  // and the invoice, the return and the cash sale
    EXPECT_EQ(w.DetailGrid.model()->rowCount(), lines);
    EXPECT_EQ(w.SAnalysisRst.RecordCount(), lines);
    EXPECT_EQ(w.QTtl.text(), QStringLiteral("454.00"));  // 450 + 2 - 1 + 3
    EXPECT_TRUE(w.ViewBttn.isEnabled());

    // Print shows its layout once every line is in.
    int printed = -1;
    app::RegisterLayout(QStringLiteral("PurchSaleAnalysis"),
                        {.show =
                             [&](const app::LayoutArgs&) {
                                 printed = w.SAnalysisRst.RecordCount();
                                 return true;
                             },
                         .query = [](const app::LayoutArgs&) { return db::Sql(); },
                         .design = QString()});
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(printed, lines);
    app::UnregisterLayout(QStringLiteral("PurchSaleAnalysis"));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(OtherAnalysesTest, APurchaseReturnIsNegativeAndLowersEveryTotal)
{
    const auto open = [this](db::Recordset& rs, int last) {
        SaleAnalysisFilter f = of(reports::AnalysisKind::ItemPurchase, "A1");
        f.period = true;
        f.from = day(7);
        f.to = day(last);
        rs.Open(reports::SaleAnalysisSql(f), Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    };
    db::Recordset billRows;
    db::Recordset rows;
    open(billRows, 7);
    open(rows, 8);
    const reports::SaleAnalysisTotals bills = reports::SumSaleAnalysis(billRows);
    const reports::SaleAnalysisTotals all = reports::SumSaleAnalysis(rows);
    ASSERT_EQ(rows.RecordCount(), 3);
    rows.MoveLast();
    EXPECT_EQ(text::Format(rows["Quantity"].toDouble(), QString::fromLatin1(reports::kAnalysisGridAmount)),
              QStringLiteral("(5.00)"));
    EXPECT_EQ(rows["D1"].toString(), QStringLiteral("R5"));
    const double before[] = {bills.quantity, bills.gross, bills.discount, bills.exclTax, bills.gst, bills.sed, bills.inclTax};
    const double after[] = {all.quantity, all.gross, all.discount, all.exclTax, all.gst, all.sed, all.inclTax};
    const double expected[] = {7, 80, -2, 82, 8.2, 1, 91.2};
    for (size_t i = 0; i < std::size(after); ++i) {
        EXPECT_LT(after[i], before[i]) << i;
        EXPECT_DOUBLE_EQ(after[i], expected[i]) << i;
    }
    EXPECT_EQ(reports::AnalysisTotalText(all.discount), QStringLiteral(" (2.00)"));

    // The whole year: a bill line without a quantity counts 0.
    db::Recordset year;
    year.Open(reports::SaleAnalysisSql(of(reports::AnalysisKind::ItemPurchase, "A1")), Parent->Krovconn,
              db::adOpenStatic, db::adLockOptimistic);
    ASSERT_EQ(year.RecordCount(), 4);
    year.MoveLast();
    EXPECT_TRUE(year["Quantity"].isNull());
    EXPECT_DOUBLE_EQ(reports::SumSaleAnalysis(year).quantity, 7);
}

TEST_F(OtherAnalysesTest, TheServicesWindowAnalysesWhatItsPickerNames)
{
    testsupport::StandInLayout analysis(QStringLiteral("PurchSaleAnalysis"));
    reports::ServicesAnalysis& w = forms::child<reports::ServicesAnalysis>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Services Analysis"));
    EXPECT_EQ(w.ItemLbl.caption(), QStringLiteral("Select Service"));
    EXPECT_TRUE(w.LedgerBttn.isHidden());
    EXPECT_TRUE(w.TrialBttn.isHidden());
    w.ViewBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a correct service to view analysis."));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Service"));

    // A goods item typed into the picker is named and analysed.
    w.ICode.setText(QStringLiteral("A1"));
    EXPECT_EQ(w.IName.text(), QStringLiteral("Item A1"));
    Parent->SaleOrPurchase = 0;
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_EQ(analysis.shown, 1);
    EXPECT_EQ(Parent->SaleOrPurchase, 5);
    ASSERT_EQ(w.ServAnalysisRst.RecordCount(), 3);
    EXPECT_EQ(w.LTranNo.text(), QString::number(cash));
}

TEST_F(OtherAnalysesTest, ThePurchaseWindowHasItsThreeBoxesAndWording)
{
    testsupport::StandInLayout analysis(QStringLiteral("PurchSaleAnalysis"));
    reports::InventoryPurchAnalysis& w = forms::child<reports::InventoryPurchAnalysis>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Item Purchase Analysis"));
    for (int box : {0, 1, 3})
        EXPECT_FALSE(w.SelectionOpt[size_t(box)].isHidden()) << box;
    for (int box : {4, 5, 6, 7})
        EXPECT_TRUE(w.SelectionOpt[size_t(box)].isHidden()) << box;
    EXPECT_EQ(w.SelectionOpt[0].caption(), QStringLiteral("Vendor"));
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid inventory item to print analysis."));

    w.ICode.setText(QStringLiteral("A1"));
    w.SelectionOpt[0].setValue(forms::CheckBox::vbChecked);
    w.ACodeTxt.setText(QStringLiteral("210099"));  // a deleted vendor: no name
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid party to print analysis"));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Party"));
    w.SelectionOpt[0].setValue(forms::CheckBox::vbUnchecked);
    w.SelectionOpt[3].setValue(forms::CheckBox::vbChecked);
    w.DateFrom.setValue(day(7));
    w.DateTo.setValue(day(8));
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 2);
    EXPECT_EQ(Parent->SaleOrPurchase, 1);
    EXPECT_EQ(analysis.shown, 1);
    ASSERT_EQ(w.PAnalysisRst.RecordCount(), 3);
    EXPECT_EQ(w.QTtl.text(), QStringLiteral("7.00"));
    EXPECT_EQ(w.DTtl.text(), QStringLiteral(" (2.00)"));
    EXPECT_EQ(w.LTranType.text(), QStringLiteral("22"));  // the first line: vendor invoice "10"
}

TEST_F(OtherAnalysesTest, EachPickerListOpensUnderItsCodeBox)
{
    reports::InventorySaleAnalysis& sale = forms::showChild<reports::InventorySaleAnalysis>();
    reports::ServicesAnalysis& services = forms::showChild<reports::ServicesAnalysis>();
    reports::InventoryPurchAnalysis& purchase = forms::showChild<reports::InventoryPurchAnalysis>();
    for (reports::InventorySaleAnalysis* w : {&sale, static_cast<reports::InventorySaleAnalysis*>(&services),
                                              static_cast<reports::InventorySaleAnalysis*>(&purchase)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const std::pair<QWidget*, QWidget*> pickers[] = {{&w->ICode, &w->ItemCodeList}, {&w->ACodeTxt, &w->AccCodeList}};
        for (const auto& [box, list] : pickers) {
            const QRect at(box->mapTo(list->parentWidget(), QPoint(0, 0)), box->size());
            EXPECT_EQ(list->x(), at.left()) << box->objectName().toStdString();
            EXPECT_GE(list->y(), at.bottom()) << box->objectName().toStdString();
            EXPECT_LT(list->y(), at.bottom() + 10) << box->objectName().toStdString();
        }
    }
}

TEST_F(OtherAnalysesTest, TheLayoutPrintsEachModeOverItsWindow)
{
    reports::InventorySaleAnalysis& sale = forms::child<reports::InventorySaleAnalysis>();
    reports::ServicesAnalysis& services = forms::child<reports::ServicesAnalysis>();
    reports::InventoryPurchAnalysis& purchase = forms::child<reports::InventoryPurchAnalysis>();
    sale.ICode.setText(QStringLiteral("A1"));
    services.ICode.setText(QStringLiteral("SV1"));
    purchase.ICode.setText(QStringLiteral("A1"));
    for (reports::InventorySaleAnalysis* w : {&sale, static_cast<reports::InventorySaleAnalysis*>(&services),
                                              static_cast<reports::InventorySaleAnalysis*>(&purchase)}) {
        w->ViewBttn.click();
        testsupport::waitForRun(*w);
    }
    ASSERT_EQ(msgBox().count(), 0);
    const QDate today(2024, 3, 5);
    const struct {
        int mode;
        const reports::InventorySaleAnalysis* window;
        const char* caption;
        const char* title;
        const char* party;
        const char* shown;   // the first column's box
        const char* hidden;
        const char* first;   // its first text
        int lines;
    } cases[] = {
        {1, &purchase, "Purchase Analysis -- Item A1", "Purchase Analysis of Item A1", "Purchased From", "Text11", "Text2",
         "10", 4},
        {3, &sale, "Sale Analysis -- Item A1", "Sale Analysis of Item A1", "Sold To", "Text2", "Text11", "STI 1", 3},
        {5, &services, "Service Analysis", "Service Analysis of Item SV1", "Customer", "Text2", "Text11", "SI 10", 4},
    };
    const QString totals = QStringLiteral("Totals  ") + Parent->CurrencySymbol;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const report::Layout rpt = reports::PurchSaleAnalysis::Open(c.mode, c.window, today);
        const std::vector<report::Page> pages = rpt.pages();
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(rpt.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportLabel"), c.title);
        EXPECT_EQ(testsupport::PrintedText(pages[0], "PName"), c.party);
        EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportDate"), "For The Period Ended On  March 05, 2024");
        EXPECT_EQ(testsupport::PrintedTexts(pages, "Text3").size(), c.lines);  // a date a line
        const QStringList first = testsupport::PrintedTexts(pages, c.shown);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(first.front(), QString::fromLatin1(c.first));
        EXPECT_TRUE(testsupport::PrintedTexts(pages, c.hidden).isEmpty());
        EXPECT_EQ(QString::fromStdString(testsupport::PrintedText(pages.back(), "TLbl")), totals);
        EXPECT_EQ(testsupport::PrintedText(pages.back(), "PrintByLbl"), "");
        // The total line: its caption and the seven sums, no rate total.
        int footer = 0;
        for (const report::PageItem* it : pages.back().texts())
            footer += it->section == QStringLiteral("Section5");
        EXPECT_EQ(footer, 8);
    }

    // The period of the window's "Period From".
    sale.SelectionOpt[3].setValue(forms::CheckBox::vbChecked);
    sale.DateFrom.setValue(QDate(2024, 3, 1));
    sale.DateTo.setValue(QDate(2024, 3, 31));
    EXPECT_EQ(testsupport::PrintedText(reports::PurchSaleAnalysis::Open(3, &sale, today).pages()[0], "ReportDate"),
              "For The Period From  March 01, 2024  To  March 31, 2024");

    // Another mode: the design's texts, an empty period line, both boxes and no rows.
    const report::Layout other = reports::PurchSaleAnalysis::Open(7, &sale, today);
    const std::vector<report::Page> pages = other.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(other.caption(), QStringLiteral("Analysis"));
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportLabel"), "Report");
    EXPECT_EQ(testsupport::PrintedText(pages[0], "PName"), "Party Name");
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportDate"), "");
    EXPECT_TRUE(testsupport::PrintedTexts(pages, "Text1").isEmpty());
}

} // namespace
