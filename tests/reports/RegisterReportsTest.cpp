#include "reports/trade/RegisterReports.h"

#include "ReportsFixture.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/WindowDriving.h"

namespace {

using reports::RegisterBox;
using reports::RegisterFilterValues;
using reports::RegisterSide;
using testsupport::showMain;

struct RegisterDoc {
    int type = 31;
    long long docNo = 1;
    int day = 0;
    db::Value party = 12001002LL;
    db::Value employee;
    const char* d1 = "";
    double amount = 0;  // TrAmount
    double tax1 = 0;
    double tax2 = 0;
    double carriage = 0;
    double discount = 0;
    bool posted = true;
    bool cancelled = false;
    int fy = 1;
};

class RegisterReportsTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        north = testrows::Insert(database(), "Regions1", {"Region1Name"}, {"North"});
        sector = testrows::Insert(database(), "bizsectors", {"SectorName"}, {"Textiles"});
        clerk = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Ann", "O'Neil & Co"});
        other = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Bob", "Sales"});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "SectorID", "Region1ID"},
                         {12001002LL, "Buyer One", 120, 12001, sector, north});
        testrows::Insert(database(), "AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Dealers", 120});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {12002001LL, "Dealer", 120, 12002});
    }

    long long add(const RegisterDoc& d)
    {
        return testrows::Insert(database(), "Transactions",
                                {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2",
                                 "EmpID", "D1", "Text1", "TrAmount", "Tax1", "Tax2", "Carriage", "Discount"},
                                {d.docNo, day(d.day), d.type, 1, d.fy, d.posted, d.cancelled, d.party, d.employee,
                                 d.d1, "party", d.amount, d.tax1, d.tax2, d.carriage, d.discount});
    }

    QList<long long> listed(RegisterSide side, const RegisterFilterValues& f)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(reports::SalePurchaseViewSql(side, f, Parent->CompanyID, Parent->FYID),
                                        Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(s) << s.message().toStdString();
        QList<long long> out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out.append(rs.ValueAt(r, rs.FieldIndex(QStringLiteral("TranNo"))).toLongLong());
        return out;
    }

    static RegisterFilterValues ticking(std::initializer_list<int> boxes)
    {
        RegisterFilterValues f;
        for (const int b : boxes)
            f.ticked[static_cast<std::size_t>(b)] = true;
        return f;
    }

    long long north = 0, sector = 0, clerk = 0, other = 0;
};

TEST_F(RegisterReportsTest, InvoiceKindsAlwaysWithReturnsByDateAndSerial)
{
    const long long ten = add({.type = 31, .docNo = 10, .day = 1});
    const long long two = add({.type = 32, .docNo = 2, .day = 1});
    const long long ret = add({.type = 35, .docNo = 1, .day = 2});
    const long long early = add({.type = 31, .docNo = 11, .day = 0});
    add({.type = 31, .docNo = 12, .posted = false});
    add({.type = 31, .docNo = 13, .cancelled = true});
    add({.type = 31, .docNo = 14, .fy = 2});
    add({.type = 91, .docNo = 15});
    add({.type = 31, .docNo = 16, .party = 12001999LL});  // no such customer

    const struct {
        int option;
        QList<long long> rows;
    } cases[] = {
        {0, {early, two, ten, ret}},
        {1, {early, ten, ret}},
        {2, {two, ret}},
    };
    for (const auto& c : cases) {
        RegisterFilterValues f;
        f.typeOption = c.option;
        EXPECT_EQ(listed(RegisterSide::Sale, f), c.rows) << "option " << c.option;
    }
}

TEST_F(RegisterReportsTest, ReturnsAreNegatedAndTotalled)
{
    add({.type = 35, .docNo = 1, .day = 2, .amount = 1180, .tax1 = 170, .tax2 = 10, .discount = 50});
    add({.type = 31, .docNo = 2, .day = 3, .amount = 2360, .tax1 = 340, .tax2 = 20, .carriage = 100, .discount = 0});
    showMain();
    auto& window = forms::showChild<reports::SaleReport>();
    testsupport::waitForRun(window);
    ASSERT_EQ(window.ReportRst.RecordCount(), 2);
    window.ReportRst.MoveFirst();
    const struct {
        const char* field;
        double value;
    } negated[] = {{"TotGross", -1050}, {"TotDiscount", -50}, {"TotExTax", -1000}, {"TotGST", -170},
                   {"TotSED", -10},     {"TotCarriage", 0},   {"TotAmount", -1180}};
    for (const auto& n : negated)
        EXPECT_DOUBLE_EQ(window.ReportRst.Get(QString::fromLatin1(n.field)).toDouble(), n.value) << n.field;
    // The totals are net of the return.
    EXPECT_EQ(window.TGr.text(), QStringLiteral("850.00"));
    EXPECT_EQ(window.TD.text(), QStringLiteral("(50.00)").prepend(QLatin1Char(' ')));
    EXPECT_EQ(window.TEx.text(), QStringLiteral("900.00"));
    EXPECT_EQ(window.TGST.text(), QStringLiteral("170.00"));
    EXPECT_EQ(window.TSED.text(), QStringLiteral("10.00"));
    EXPECT_EQ(window.TFr.text(), QStringLiteral("100.00"));
    EXPECT_EQ(window.TIn.text(), QStringLiteral("1,180.00"));
    // The grid's current row is where it was.
    EXPECT_EQ(window.LTranType.text(), QStringLiteral("35"));
}

TEST_F(RegisterReportsTest, EachTickedFilterNarrowsTheList)
{
    const long long a = add({.docNo = 1, .day = 1, .employee = clerk});
    const long long b = add({.docNo = 2, .day = 2, .employee = other});
    const long long c = add({.docNo = 3, .day = 3, .party = 12002001LL});
    const long long d = add({.docNo = 4, .day = 4, .employee = clerk});

    const auto with = [](std::initializer_list<int> boxes, auto set) {
        RegisterFilterValues f = ticking(boxes);
        set(f);
        return f;
    };
    const struct {
        const char* name;
        RegisterFilterValues filters;
        QList<long long> rows;
    } cases[] = {
        {"customer type", with({reports::PartyTypeBox}, [](auto& f) { f.partyType = 12002; }), {c}},
        {"customer", with({reports::PartyBox}, [](auto& f) { f.partyCode = QStringLiteral("12001002"); }), {a, b, d}},
        {"main region", with({reports::MainRegionBox}, [this](auto& f) { f.mainRegion = north; }), {a, b, d}},
        {"sector", with({reports::SectorBox}, [this](auto& f) { f.sector = sector; }), {a, b, d}},
        {"department, quote and all",
         with({reports::DepartmentBox}, [](auto& f) { f.department = QStringLiteral("O'Neil & Co"); }), {a, d}},
        {"employee", with({reports::EmployeeBox}, [this](auto& f) { f.employee = other; }), {b}},
        {"period, both bounds",
         with({reports::PeriodBox}, [this](auto& f) { f.from = day(2); f.to = day(3); }), {b, c}},
        {"unticked values ignored", with({}, [this](auto& f) { f.employee = other; f.from = day(9); }), {a, b, c, d}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(listed(RegisterSide::Sale, k.filters), k.rows) << k.name;
}

TEST_F(RegisterReportsTest, PurchasesKeepUnknownVendorsAndSortByVendorInvoiceText)
{
    const long long two = add({.type = 21, .docNo = 1, .day = 1, .party = 21001001LL, .d1 = "2"});
    const long long ten = add({.type = 22, .docNo = 2, .day = 1, .party = 21009999LL, .d1 = "10"});
    const long long ret = add({.type = 25, .docNo = 3, .day = 1, .party = 21001001LL, .d1 = "3", .amount = 50});
    add({.type = 31, .docNo = 4, .day = 1, .party = 21001001LL});
    EXPECT_EQ(listed(RegisterSide::Purchase, {}), (QList<long long>{ten, two, ret}));

    RegisterFilterValues vendorType = ticking({reports::PartyTypeBox});
    vendorType.partyType = 21001;
    EXPECT_EQ(listed(RegisterSide::Purchase, vendorType), (QList<long long>{two, ret}));
    RegisterFilterValues taxed;
    taxed.typeOption = 1;
    EXPECT_EQ(listed(RegisterSide::Purchase, taxed), (QList<long long>{two, ret}));
}

TEST_F(RegisterReportsTest, PrintGroupsTheRowsOnScreenByType)
{
    add({.type = 35, .docNo = 1, .day = 1});
    add({.type = 31, .docNo = 2, .day = 2});
    add({.type = 31, .docNo = 3, .day = 3});
    add({.type = 32, .docNo = 4, .day = 4, .posted = false});
    showMain();
    auto& window = forms::showChild<reports::SaleReport>();
    testsupport::waitForRun(window);
    // The layout prints the rows handed over while its preview is open, and releases them.
    forms::ModalScript modal;
    db::Recordset types;
    modal.next<report::Preview>([&](report::Preview&) { types = Parent->DetailRepRst.Clone(); });
    ASSERT_TRUE(window.PrintReport());
    testsupport::waitForRun(window);
    EXPECT_EQ(modal.shown(), QStringList{"SalePurch"});
    EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
    ASSERT_EQ(types.RecordCount(), 3);
    const struct {
        int type;
        const char* name;
        int rows;
    } groups[] = {{31, "SALES TAX INVOICES", 2}, {32, "SALES INVOICES (NON SALES TAX)", 0}, {35, "SALE RETURNS", 1}};
    QList<long long> printed;
    types.MoveFirst();
    for (const auto& g : groups) {
        EXPECT_EQ(types.Get(QStringLiteral("TranType")).toInt(), g.type);
        EXPECT_EQ(types.Get(QStringLiteral("TypeName")).toString(), QString::fromLatin1(g.name));
        db::Recordset details = types.Fields(QStringLiteral("Details")).Chapter();
        EXPECT_EQ(details.RecordCount(), g.rows) << g.type;
        for (int r = 0; r < details.RecordCount(); ++r) {
            EXPECT_EQ(details.ValueAt(r, details.FieldIndex(QStringLiteral("TranType"))).toInt(), g.type);
            printed.append(details.ValueAt(r, details.FieldIndex(QStringLiteral("TranNo"))).toLongLong());
        }
        types.MoveNext();
    }
    QList<long long> shown;
    for (int r = 0; r < window.ReportRst.RecordCount(); ++r)
        shown.append(window.ReportRst.ValueAt(r, window.ReportRst.FieldIndex(QStringLiteral("TranNo"))).toLongLong());
    std::sort(printed.begin(), printed.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(printed, shown);
}

// A main window narrower than the report: the window scrolls in its frame, keeping every
// grid column and totals box within reach.
TEST_F(RegisterReportsTest, ANarrowMainWindowScrollsTheReportInsteadOfCuttingIt)
{
    showMain();
    Parent->resize(800, 600);
    auto& window = forms::showChild<reports::SaleReport>();
    QApplication::processEvents();
    EXPECT_GT(window.DetailGrid.geometry().right(), 800);
    EXPECT_GT(window.width(), window.DetailGrid.geometry().right());
    // The totals panel moves with the grid's columns in a strip of the grid's width.
    EXPECT_GT(window.width(), window.DetailTotals.parentWidget()->geometry().right());
}

TEST_F(RegisterReportsTest, ButtonsCheckTheFiltersBeforeTheyRun)
{
    const QDate today = QDate::currentDate();
    const int todayIndex = static_cast<int>(Parent->FYStart.daysTo(today));
    const long long onToday = add({.type = 21, .docNo = 1, .day = todayIndex, .party = 21001001LL});
    add({.type = 21, .docNo = 2, .day = todayIndex == 0 ? 1 : 0, .party = 21001001LL});
    QList<int> exported;
    reports::SalePurchaseExport() = [&](reports::SalePurchaseReport& w) { exported.append(w.ReportRst.RecordCount()); };
    showMain();
    auto& window = forms::showChild<reports::PurchaseReport>();
    testsupport::waitForRun(window);
    EXPECT_EQ(window.ReportRst.RecordCount(), 2);
    Parent->SaleOrPurchase = 0;

    window.Filters.SelectionOpt[reports::EmployeeBox].click();
    window.ExcelBttn.click();
    window.PrintBttn.click();
    EXPECT_EQ(msgBox().texts(), (QStringList{QStringLiteral("Select a valid employee to view report"),
                                             QStringLiteral("Select a valid employee to print report")}));
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_EQ(Parent->SaleOrPurchase, 0);

    // The default period is today: ticking it alone shows today's documents.
    window.Filters.SelectionOpt[reports::EmployeeBox].click();
    window.Filters.SelectionOpt[reports::PeriodBox].click();
    window.ExcelBttn.click();
    testsupport::waitForRun(window);
    EXPECT_EQ(exported, QList<int>{1});
    EXPECT_EQ(window.LTranNo.text(), QString::number(onToday));
    forms::ModalScript modal;
    int groups = 0;
    modal.next<report::Preview>([&](report::Preview&) { groups = Parent->DetailRepRst.RecordCount(); });
    window.PrintBttn.click();
    testsupport::waitForRun(window);
    EXPECT_EQ(Parent->SaleOrPurchase, 1);
    EXPECT_EQ(groups, 3);
    reports::SalePurchaseExport() = nullptr;
}

} // namespace
