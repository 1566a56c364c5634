// The trial balance: its lists, totals, checks and the order of a run's steps.
#include "ExportFixture.h"
#include "ReportsFixture.h"
#include "SheetReadBack.h"

#include "reports/accounts/AccBalances.h"
#include "reports/rules/TrialBalance.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

#include <QTemporaryDir>

namespace {

using reports::AccBalances;
using reports::TrialAccounts;
using reports::TrialFilter;
using reportstest::DocFlags;

constexpr long long kTbCash = 10001001;
constexpr long long kTbCustomer = 12001001;
constexpr long long kTbSupplier = 21001001;
constexpr long long kTbCapital = 32001001;
constexpr long long kTbSales = 40001001;
constexpr long long kTbPurchases = 50001002;

// Balanced documents of the company and year around the period (days 10 to 20), and others
// that never count.
class AccBalancesTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        doc(day(2), {{kTbCash, 1000.0, {}}, {kTbCapital, {}, 1000.0}});
        doc(day(10), {{kTbCustomer, 300.0, {}}, {kTbSales, {}, 300.0}});  // the period's first day
        doc(day(15), {{kTbCash, 200.0, {}}, {kTbCustomer, {}, 200.0}});
        doc(day(12), {{kTbPurchases, 50.0, {}}, {kTbSupplier, {}, 50.0}});
        doc(day(14), {{kTbSupplier, 50.25, {}}, {kTbCash, {}, 50.25}});
        doc(day(16), {{kTbSupplier, {}, 0.25}, {kTbSales, 0.25, {}}});     // the supplier ends at 0
        doc(day(25), {{kTbCash, 5.0, {}}, {kTbSales, {}, 5.0}});           // after the period
        for (DocFlags f : {DocFlags{.posted = false}, DocFlags{.cancelled = true}, DocFlags{.company = 2},
                           DocFlags{.fy = 2}}) {
            doc(day(12), {{kTbCash, 70.0, {}}, {kTbSales, {}, 70.0}}, f);
            doc(day(3), {{kTbCustomer, 9.0, {}}, {kTbCapital, {}, 9.0}}, f);
        }
    }
    reports::TrialPeriod period() const { return {day(10), day(20)}; }

    AccBalances& display(bool sixColumns)
    {
        AccBalances& w = forms::child<AccBalances>();
        w.BalDt[0].setValue(day(10));
        w.BalDt[1].setValue(day(20));
        w.TrialOpt[sixColumns ? 0 : 1].setValue(true);
        w.ViewBttn.click();
        EXPECT_FALSE(w.ViewBttn.isEnabled());
        forms::advanceTimers(2000);
        forms::advanceTimers(1000);
        return w;
    }
    static QString row(const db::Recordset& rs, int r, const QStringList& fields)
    {
        QStringList out;
        for (const QString& f : fields)
            out << rs.ValueAt(r, rs.FieldIndex(f)).toString();
        return out.join(' ');
    }
};

struct FilterCase {
    const char* name;
    TrialFilter filter;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class TrialFilters : public AccBalancesTest, public ::testing::WithParamInterface<FilterCase> {};

const FilterCase kTrialFilters[] = {
    {"AllAccounts", {}},
    {"MainType", {.accounts = TrialAccounts::MainType, .typeId = 120}},
    {"SubType", {.accounts = TrialAccounts::SubType, .level2Id = 10001}},
    {"Range", {.accounts = TrialAccounts::Range, .codeFrom = kTbCustomer, .codeTo = kTbSales}},
};

TEST_P(TrialFilters, TheQuickFormsGiveTheRowsOfTheReferenceQueries)
{
    const TrialFilter& f = GetParam().filter;
    // The database keeps the per-day account totals; the lines give the same rows.
    ASSERT_EQ(reports::AvailableBalanceSource(database()), reports::BalanceSource::DayTotals);
    const QList<reports::BalanceSource> sources{reports::BalanceSource::Lines, reports::BalanceSource::DayTotals};
    for (const reports::TrialPeriod& p : {period(), reports::TrialPeriod{day(0), day(40)},
                                          reports::TrialPeriod{day(20), day(10)}}) {
        db::Recordset six, two;
        six.Open(reports::SixColumnSql(f, p, 1, 1), Parent->Krovconn);
        two.Open(reports::TwoColumnSql(f, p, 1, 1), Parent->Krovconn);
        two.Sort(QStringLiteral("AccCode"));
        ASSERT_GT(six.RecordCount() + two.RecordCount(), 0);
        for (reports::BalanceSource source : sources) {
            SCOPED_TRACE(source == reports::BalanceSource::Lines ? "lines" : "day totals");
            db::Recordset quick6, quick2;
            quick6.Open(reports::SixColumnQuickSql(f, p, 1, 1, source), Parent->Krovconn);
            quick2.Open(reports::TwoColumnQuickSql(f, p, 1, 1, source), Parent->Krovconn);
            EXPECT_EQ(reportstest::DifferenceOf(six, quick6), "");
            EXPECT_EQ(reportstest::DifferenceOf(two, quick2), "");
            // Read from the sums of one pass, kept over those of the period before.
            ASSERT_TRUE(reports::KeepTrialSums(Parent->Krovconn, p, 1, 1, source));
            db::Recordset kept6, kept2;
            kept6.Open(reports::SixColumnKeptSql(f), Parent->Krovconn);
            kept2.Open(reports::TwoColumnKeptSql(f), Parent->Krovconn);
            EXPECT_EQ(reportstest::DifferenceOf(six, kept6), "");
            EXPECT_EQ(reportstest::DifferenceOf(two, kept2), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TrialBalance, TrialFilters, ::testing::ValuesIn(kTrialFilters),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST_F(AccBalancesTest, SixColumnsShowOpeningMovementsAndClosingOfTheCountedLines)
{
    AccBalances& w = display(true);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn.isEnabled() && w.ExcelBttn.isEnabled());
    EXPECT_TRUE(w.DetailGrid.isVisibleTo(&w));
    const QStringList fields{"AccCode", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"};
    QStringList rows;
    for (int r = 0; r < w.BalancesRst.RecordCount(); ++r)
        rows << row(w.BalancesRst, r, fields);
    // The supplier, whose lines all lie in the period and balance, is not listed.
    EXPECT_EQ(rows, (QStringList{"10001001 1000 Debit 200 50.25 1149.75 Debit",
                                 "12001001 0 Debit 300 200 100 Debit",
                                 "32001001 1000 Credit 0 0 1000 Credit",
                                 "40001001 0 Debit 0.25 300 299.75 Credit",
                                 "50001002 0 Debit 50 0 50 Debit"}));
    EXPECT_EQ(w.OpenBalance.text(), QStringLiteral("0.00  Debit "));
    EXPECT_EQ(w.TotalDr.text(), w.TotalCr.text());
    EXPECT_EQ(w.TotalDr.text(), QStringLiteral("550.25"));
    EXPECT_EQ(w.CloseBalance.text(), QStringLiteral("0.00  Debit "));
    // Both forms come from the one run: the 2-column list balances as well.
    EXPECT_EQ(w.BalancesRst2.RecordCount(), 5);
    EXPECT_EQ(w.TDr.text(), w.TCr.text());
    EXPECT_EQ(w.TDr.text(), QStringLiteral("1299.75"));
    w.TrialOpt[1].setValue(true);
    EXPECT_TRUE(w.DetailGrid2.isVisibleTo(&w));
    EXPECT_FALSE(w.DetailGrid.isVisibleTo(&w));
}

TEST_F(AccBalancesTest, ANegativeOpeningTotalIsACredit)
{
    AccBalances& w = forms::child<AccBalances>();
    w.SelectOpt.setValue(true);
    w.Acc.setText(QStringLiteral("Reserves (Capital & Reserves)"));
    ASSERT_TRUE(w.Acc.matchedWithList());
    display(true);
    EXPECT_EQ(w.OpenBalance.text(), QStringLiteral("1000.00 Credit "));
    EXPECT_EQ(w.CloseBalance.text(), QStringLiteral("1000.00 Credit "));
    EXPECT_EQ(w.TDr.text(), QStringLiteral("0.00"));
    EXPECT_EQ(w.TCr.text(), QStringLiteral("1000.00"));
}

TEST_F(AccBalancesTest, ChecksRefuseInTheirOrderBeforeAnythingRuns)
{
    AccBalances& w = forms::child<AccBalances>();
    w.SelectOpt.setValue(true);
    w.ViewBttn.click();
    w.RangeOpt.setValue(true);
    EXPECT_FALSE(w.SelectOpt.value());
    w.CodeFrom.setText(QString::number(kTbCash));
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().texts(), (QStringList{"Select main account type to view balances.",
                                             "Select account code to end at."}));
    EXPECT_EQ(msgBox().titles(), (QStringList{"Select Main Account Type", "Select Account Code"}));
    EXPECT_FALSE(w.Costing.enabled());
    EXPECT_TRUE(w.ViewBttn.isEnabled());
    EXPECT_EQ(w.AccFrom.text(), QStringLiteral("Cash in Hand"));
}

TEST_F(AccBalancesTest, PrintOpensItsLayoutAfterTheViewStepFilledTheTotals)
{
    QStringList seen;
    AccBalances* window = nullptr;
    app::RegisterLayout(QStringLiteral("AccBalRpt"),
                        {.show =
                             [&](const app::LayoutArgs&) {
                                 seen << window->OpenBalance.text() << window->TotalDr.text()
                                      << QString::number(window->PrintBalances.RecordCount());
                                 return true;
                             },
                         .query = [](const app::LayoutArgs&) { return db::Sql(); },
                         .design = QString()});
    AccBalances& w = forms::child<AccBalances>();
    window = &w;
    w.TrialOpt[0].setValue(true);
    w.BalDt[0].setValue(day(10));
    w.BalDt[1].setValue(day(20));
    w.PrintBttn.click();
    testsupport::waitForRun(w);  // the worker's run, then the view step
    EXPECT_TRUE(w.PrintBttn.isEnabled());
    EXPECT_TRUE(seen.isEmpty());
    forms::advanceTimers(1000);
    testsupport::waitForRun(w);  // the print's rows, read on the worker
    app::UnregisterLayout(QStringLiteral("AccBalRpt"));
    EXPECT_EQ(seen, (QStringList{"0.00  Debit ", "550.25", "10"}));  // ten main types have accounts
    EXPECT_EQ(msgBox().count(), 0);
}

// The Excel button refreshes both lists and writes the shape on screen to a workbook.
TEST_F(AccBalancesTest, ExcelWritesTheShapeOnScreenToAWorkbook)
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString from = day(10).toString(QStringLiteral("MMMM dd, yyyy"));
    const QString to = day(20).toString(QStringLiteral("MMMM dd, yyyy"));
    struct Shape {
        bool six;
        QString period;
        QStringList headings;
        QStringList firstRow;  // row 5
        QStringList totals;    // row 11 (five accounts), the totals' columns
    };
    const Shape shapes[] = {
        {true, QStringLiteral("From ") + from + QStringLiteral(" To ") + to,
         {"Acc Code", "Account Name", "Opening Balance", "Status", "Debit", "Credit", "Closing Balance", "Status"},
         {"10001001", "Cash in Hand", "1000", "Debit", "200", "50.25", "1149.75", "Debit"},
         {"C", "0.00  Debit ", "E", "550.25", "F", "550.25", "G", "0.00  Debit "}},
        {false, QStringLiteral("As On ") + to,
         {"Acc Code", "Account Name", "Debit", "Credit"},
         {"10001001", "Cash in Hand", "1149.75"},
         {"C", "1299.75", "D", "1299.75"}},
    };
    AccBalances& w = forms::child<AccBalances>();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.six ? "six" : "two");
        w.BalDt[0].setValue(day(10));
        w.BalDt[1].setValue(day(20));
        w.TrialOpt[shape.six ? 0 : 1].setValue(true);
        session().shellRequests.clear();
        w.ExcelBttn.click();
        testsupport::waitForRun(w);
        EXPECT_FALSE(w.ExportPending);
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
        ASSERT_EQ(session().shellRequests.requests().size(), 1);
        const sheetreadback::ReadSheet s =
            sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
        EXPECT_EQ(s.at("A1").value, QStringLiteral("Trial Balance"));
        EXPECT_EQ(s.at("A2").value, shape.period);
        for (int c = 0; c < shape.headings.size(); ++c)
            EXPECT_EQ(s.at(QChar('A' + c) + QStringLiteral("4")).value, shape.headings[c]);
        for (int c = 0; c < shape.firstRow.size(); ++c)
            EXPECT_EQ(s.at(QChar('A' + c) + QStringLiteral("5")).value, shape.firstRow[c]);
        EXPECT_TRUE(s.has("A9") && !s.has("A10"));
        for (int t = 0; t + 1 < shape.totals.size(); t += 2)
            EXPECT_EQ(s.at(shape.totals[t] + QStringLiteral("11")).value, shape.totals[t + 1]);
    }
    qputenv("TMPDIR", previousTemp);
}

// The export request is cleared on every way out: after an export, a later Display opens no
// workbook; a run that fails (here its closing stock is refused) exports nothing, then or after
// a later Display, and leaves the buttons on.
TEST_F(AccBalancesTest, ExportPendingIsClearedAfterAnExportAndAfterAFailure)
{
    exporttest::ExportFolder folder;
    AccBalances& w = forms::child<AccBalances>();
    w.BalDt[0].setValue(day(10));
    w.BalDt[1].setValue(day(20));
    const auto& opened = session().shellRequests.requests();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_FALSE(w.ExportPending);
    EXPECT_EQ(opened.size(), 1);
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();

    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER RefuseClosing BEFORE UPDATE ON Transactions BEGIN SELECT RAISE(ABORT, 'refused'); END; "
        "CREATE TRIGGER RefuseNew BEFORE INSERT ON Transactions BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_FALSE(w.ExportPending);
    EXPECT_EQ(msgBox().titles(), QStringList{QStringLiteral("Trial Balance")});
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn.isEnabled() && w.ExcelBttn.isEnabled());
    ASSERT_TRUE(database()->TryExecuteScript(
        QStringLiteral("DROP TRIGGER RefuseClosing; DROP TRIGGER RefuseNew;")));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 1) << msgBox().texts().join('|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(folder.entries().size(), 1);  // the first export's folder alone
}

struct PrintCase {
    const char* name;
    TrialFilter filter;
    bool six;
    QStringList detail;  // fields of the account rows
};
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintForms : public AccBalancesTest, public ::testing::WithParamInterface<PrintCase> {};

const QStringList kSixFields{"AccCode", "AccName", "OBalance", "OStatus", "Debits", "Credits", "CBalance", "CStatus"};
const QStringList kTwoFields{"AccCode", "AccName", "Debits", "Credits", "Debits2", "Credits2"};
const PrintCase kPrintForms[] = {
    {"AllSix", {}, true, kSixFields},
    {"MainTypeTwo", {.accounts = TrialAccounts::MainType, .typeId = 120}, false, kTwoFields},
    {"SubTypeSix", {.accounts = TrialAccounts::SubType, .level2Id = 10001}, true, kSixFields},
    {"RangeSix", {.accounts = TrialAccounts::Range, .codeFrom = kTbCash, .codeTo = kTbCapital}, true, kSixFields},
    {"RangeTwo", {.accounts = TrialAccounts::Range, .codeFrom = kTbCash, .codeTo = kTbCapital}, false, kTwoFields},
};

TEST_P(PrintForms, OpenWithTheFieldsTheLayoutsBind)
{
    const PrintCase& c = GetParam();
    const bool range = c.filter.accounts == TrialAccounts::Range;
    db::Recordset rs;
    const db::Status s =
        range ? rs.TryOpen(reports::RangePrintSql(c.filter, period(), c.six, 1, 1), Parent->Krovconn)
              : rs.TryOpen(reports::GroupedPrintSql(c.filter, period(), c.six, 1, 1), Parent->KrovconnShape);
    ASSERT_TRUE(s) << s.message().toStdString();
    ASSERT_FALSE(rs.EOF());
    db::Recordset accounts;
    if (range) {
        accounts = rs.Clone();
    } else {
        for (const char* f : {"Type", "TBalance", "TStatus", "TypeID"})
            EXPECT_TRUE(rs.HasField(QString::fromLatin1(f))) << f;
        const db::Recordset types = rs.Chapter(QStringLiteral("level2"));
        for (const char* f : {"L2AccName", "TBalance", "TStatus", "Level2ID"})
            EXPECT_TRUE(types.HasField(QString::fromLatin1(f))) << f;
        accounts = types.Chapter(QStringLiteral("level3"));
    }
    for (const QString& f : c.detail)
        EXPECT_TRUE(accounts.HasField(f)) << f.toStdString();
    EXPECT_GT(accounts.RecordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TrialBalance, PrintForms, ::testing::ValuesIn(kPrintForms),
                         [](const ::testing::TestParamInfo<PrintCase>& i) { return std::string(i.param.name); });

} // namespace
