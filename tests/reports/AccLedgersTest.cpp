// The account ledger: brought-forward line, running balance, totals and what counts.
#include "ExportFixture.h"
#include "ReportsFixture.h"

#include "reports/accounts/AccLedgers.h"
#include "reports/rules/LedgerRows.h"

#include "platform/db/Money.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "support/GridReplacements.h"
#include "support/WindowDriving.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QStyle>

#include <functional>

namespace {

using reports::AccLedgers;
using reportstest::DocFlags;
using reportstest::Line;

constexpr long long kLedgerCash = 10001001;
constexpr long long kLedgerSales = 40001001;

class AccLedgersTest : public reportstest::ReportsTest {
protected:
    // The ledger of the cash account, with the period from day `first` to day `last` when given.
    AccLedgers& ledger(std::optional<std::pair<int, int>> period)
    {
        AccLedgers& w = forms::child<AccLedgers>();
        w.ACodeTxt.setText(QString::number(kLedgerCash));
        w.DateOpt.setValue(period ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
        if (period) {
            w.LedgerDt[0].setValue(day(period->first));
            w.LedgerDt[1].setValue(day(period->second));
        }
        w.ViewBttn.click();
        testsupport::waitForRun(w);
        return w;
    }
    static QStringList column(AccLedgers& w, const char* field)
    {
        QStringList out;
        const int f = w.LedgerQry.FieldIndex(QString::fromLatin1(field));
        for (int i = 0; i < w.LedgerQry.RecordCount(); ++i)
            out << w.LedgerQry.ValueAt(i, f).toString();
        return out;
    }
};

struct LedgerCase {
    const char* name;
    std::function<void(reportstest::ReportsTest&, QList<long long>& order)> documents;
    std::optional<std::pair<int, int>> period;
    QStringList broughtForward;  // OBLbl1 to OBLbl3
    QStringList balances;        // the lines' Balance and Status, "100 Debit"
    QStringList totals;          // TotalDr, TotalCr, Balance, Status
};
void PrintTo(const LedgerCase& c, std::ostream* os) { *os << c.name; }

class LedgerCases : public AccLedgersTest, public ::testing::WithParamInterface<LedgerCase> {
public:
    void documents(QList<long long>& order) { GetParam().documents(*this, order); }
};

const LedgerCase kLedgerCases[] = {
    {"LinesOnlyBeforeThePeriod",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(3), {{kLedgerCash, 100.0, {}}, {kLedgerSales, {}, 100.0}});
     },
     std::pair{10, 20},
     {"Balance Brought Forward  ", "100.00", "Debit"},
     {},
     {"0.00", "0.00", "100.00", ""}},
    {"NoLinesBeforeThePeriod",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(12), {{kLedgerCash, {}, 40.0}, {kLedgerSales, 40.0, {}}});
     },
     std::pair{10, 20},
     {"", "", ""},
     {"40 Credit"},
     {"0.00", "40.00", "40.00", "Credit"}},
    {"ABalanceOfZeroIsADebit",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(1), {{kLedgerCash, 0.1, {}}, {kLedgerSales, {}, 0.1}});
         f.doc(f.day(2), {{kLedgerCash, 0.2, {}}, {kLedgerSales, {}, 0.2}});
         f.doc(f.day(3), {{kLedgerCash, {}, 0.3}, {kLedgerSales, 0.3, {}}});
     },
     std::nullopt,
     {"", "", ""},
     {"0.1 Debit", "0.3 Debit", "0 Debit"},
     {"0.30", "0.30", "0.00", "Debit"}},
    {"LinesOfOneDayInTheOrderStored",
     [](reportstest::ReportsTest& f, QList<long long>& order) {
         const long long later = f.doc(f.day(5), {{kLedgerSales, {}, 0.0}});
         const long long first = f.doc(f.day(5), {{kLedgerCash, 10.0, {}}, {kLedgerSales, {}, 10.0}});
         // A second line of the earlier document, stored after the other document's line.
         testrows::Insert(f.database(), "SubTransactions", {"TranNo", "AccCode", "Debit"}, {later, kLedgerCash, 5.0});
         order = {first, later};
     },
     std::nullopt,
     {"", "", ""},
     {"10 Debit", "15 Debit"},
     {"15.00", "0.00", "15.00", "Debit"}},
    {"OnlyLinesOfNoAmountBeforeThePeriod",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(3), {{kLedgerCash, 0.0, {}}, {kLedgerCash, {}, {}}});
         f.doc(f.day(4), {{kLedgerCash, 8.0, {}}}, DocFlags{.posted = false});
     },
     std::pair{10, 20},
     {"Balance Brought Forward  ", "0.00", "Debit"},
     {},
     {"0.00", "0.00", "0.00", ""}},
    {"LinesBeforeThePeriodThatCancelOut",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(2), {{kLedgerCash, 25.5, {}}, {kLedgerSales, {}, 25.5}});
         f.doc(f.day(6), {{kLedgerCash, {}, 25.5}, {kLedgerSales, 25.5, {}}});
         f.doc(f.day(6), {{kLedgerCash, {}, 0.0}});
     },
     std::pair{6, 20},
     {"Balance Brought Forward  ", "25.50", "Debit"},
     {"0 Debit"},
     {"0.00", "25.50", "0.00", "Debit"}},
    {"UnpostedCancelledOtherCompanyAndYearCountNowhere",
     [](reportstest::ReportsTest& f, QList<long long>&) {
         f.doc(f.day(2), {{kLedgerCash, 7.0, {}}}, DocFlags{.posted = false});
         f.doc(f.day(2), {{kLedgerCash, 8.0, {}}}, DocFlags{.cancelled = true});
         f.doc(f.day(12), {{kLedgerCash, 9.0, {}}}, DocFlags{.posted = false});
         f.doc(f.day(12), {{kLedgerCash, 11.0, {}}}, DocFlags{.cancelled = true});
         f.doc(f.day(12), {{kLedgerCash, 12.0, {}}}, DocFlags{.company = 2});
         f.doc(f.day(12), {{kLedgerCash, 13.0, {}}}, DocFlags{.fy = 2});
         f.doc(f.day(12), {{kLedgerCash, 3.0, {}}});
     },
     std::pair{10, 20},
     {"", "", ""},
     {"3 Debit"},
     {"3.00", "0.00", "3.00", "Debit"}},
};

TEST_P(LedgerCases, ShowsTheBroughtForwardLineRunningBalancesAndTotals)
{
    const LedgerCase& c = GetParam();
    QList<long long> order;
    documents(order);
    AccLedgers& w = ledger(c.period);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ((QStringList{w.OBLbl1.caption(), w.OBLbl2.caption(), w.OBLbl3.caption()}), c.broughtForward);
    QStringList balances;
    const QStringList amounts = column(w, "Balance");
    const QStringList sides = column(w, "Status");
    for (int i = 0; i < amounts.size(); ++i)
        balances << amounts[i] + ' ' + sides[i];
    EXPECT_EQ(balances, c.balances);
    EXPECT_EQ((QStringList{w.TotalDr.text(), w.TotalCr.text(), w.Balance.text(), w.Status.text()}), c.totals);
    if (!order.isEmpty()) {
        QStringList expected;
        for (long long t : order)
            expected << QString::number(t);
        EXPECT_EQ(column(w, "TranNo"), expected);
    }
    EXPECT_EQ(w.LedgerGrid.dataSource(), &w.LedgerQry);
    if (c.period) {
        // The brought-forward balance from the per-day totals is the one of the lines.
        const db::Value account(kLedgerCash);
        for (const int first : {c.period->first, 1, 3, 4, 7, 40}) {
            SCOPED_TRACE(first);
            db::Recordset lines;
            lines.Open(reports::LedgerOpeningSql(account, day(first), 1, 1), Parent->Krovconn);
            std::optional<double> quick;
            ASSERT_TRUE(reports::LedgerOpeningBalance(account, day(first), 1, 1, Parent->Krovconn, &quick));
            EXPECT_EQ(quick.has_value(), !lines.EOF());
            if (quick && !lines.EOF()) {
                EXPECT_EQ(db::money::Round(*quick), db::money::Round(lines.Get(QStringLiteral("OBalance")).toDouble()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ledger, LedgerCases, ::testing::ValuesIn(kLedgerCases),
                         [](const ::testing::TestParamInfo<LedgerCase>& i) { return std::string(i.param.name); });

TEST_F(AccLedgersTest, OpenedForOneAccountShowsItsWholeYearAtOnce)
{
    doc(day(3), {{kLedgerCash, 100.0, {}}, {kLedgerSales, {}, 100.0}});
    doc(day(30), {{kLedgerCash, {}, 30.0}, {kLedgerSales, 30.0, {}}});
    Parent->AccCodeRef = QString::number(kLedgerCash);
    Parent->BOpen = true;
    AccLedgers& w = forms::showChild<AccLedgers>();
    testsupport::waitForRun(w);
    EXPECT_FALSE(Parent->BOpen);
    EXPECT_EQ(w.Acc.text(), QStringLiteral("Cash in Hand"));
    EXPECT_EQ(w.DateOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(w.LedgerQry.RecordCount(), 2);
    EXPECT_EQ(w.Balance.text(), QStringLiteral("70.00"));
    EXPECT_EQ(w.OBLbl1.caption(), QString());
    EXPECT_EQ(w.LTranNo.text(), w.LedgerQry.ValueAt(0, 0).toString());
}

TEST_F(AccLedgersTest, TheDescriptionTakesTheWidthTheOtherColumnsLeave)
{
    AccLedgers& w = forms::showChild<AccLedgers>();
    QApplication::processEvents();
    forms::DataGrid& g = w.LedgerGrid;
    EXPECT_GT(g.column(3).width(), 3900);
    const int used = g.horizontalHeader()->length() + g.verticalHeader()->width()
                     + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) + 2 * g.frameWidth();
    EXPECT_LE(used, g.width());
    EXPECT_GE(used, g.width() - 2);  // no spare width beside the columns
    // The totals stay under their columns.
    EXPECT_EQ(forms::leftOf(w.TotalDr), g.column(4).left());
}

TEST_F(AccLedgersTest, WithoutAValidAccountNothingIsQueried)
{
    AccLedgers& w = forms::child<AccLedgers>();
    w.ACodeTxt.setText(QStringLiteral("1,000"));  // reads as a number, names no account
    EXPECT_EQ(w.Acc.text(), QString());
    w.PrintBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid account to print ledger."));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Select Account"));
    EXPECT_FALSE(w.LedgerQry.IsOpen());
}

// The Excel button writes the ledger it has just shown: the account's name, the period, the
// brought-forward line in row 5, the lines from row 6 and the totals one row below them.
TEST_F(AccLedgersTest, ExcelWritesTheLedgerOnScreenToAWorkbook)
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    doc(day(3), {{kLedgerCash, 100.0, {}}, {kLedgerSales, {}, 100.0}});
    doc(day(12), {{kLedgerCash, {}, 30.0}, {kLedgerSales, 30.0, {}}});
    AccLedgers& w = forms::child<AccLedgers>();
    w.ACodeTxt.setText(QString::number(kLedgerCash));
    w.DateOpt.setValue(forms::CheckBox::vbChecked);
    w.LedgerDt[0].setValue(day(10));
    w.LedgerDt[1].setValue(day(20));
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const sheetreadback::ReadSheet s =
        sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
    qputenv("TMPDIR", previousTemp);
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Cash in Hand"));
    EXPECT_EQ(s.at("A2").value, QStringLiteral("Ledger For The Period From ")
                                    + day(10).toString(QStringLiteral("MMMM dd, yyyy")) + QStringLiteral(" To ")
                                    + day(20).toString(QStringLiteral("MMMM dd, yyyy")));
    EXPECT_EQ(s.at("D4").value, QStringLiteral("Description"));
    EXPECT_EQ(s.at("D5").value, QStringLiteral("Balance Brought Forward  "));
    EXPECT_EQ(s.at("G5").value, QStringLiteral("100"));
    EXPECT_EQ(s.at("H5").value, QStringLiteral("Debit"));
    EXPECT_EQ(s.at("A6").value, sheetreadback::sheetSerial(day(12)));
    EXPECT_EQ(s.at("F6").value, QStringLiteral("30"));
    EXPECT_EQ(s.at("G6").value, QStringLiteral("70"));
    EXPECT_FALSE(s.has("A7"));
    EXPECT_EQ(s.at("F8").value, QStringLiteral("30"));
    EXPECT_EQ(s.at("G8").value, QStringLiteral("70"));
    EXPECT_EQ(s.at("H8").value, QStringLiteral("Debit"));
    EXPECT_TRUE(s.at("H8").bold);
}

// A ledger longer than its first screen is written once its last line is in: every line, and
// the totals of every line.
TEST_F(AccLedgersTest, ExcelOfALongLedgerWaitsForItsLastLine)
{
    constexpr int kLines = 450;  // the first part (200 lines) and two more
    for (int i = 0; i < kLines; ++i)
        doc(day(i % 200), {{kLedgerCash, 1.0, {}}, {kLedgerSales, {}, 1.0}});
    exporttest::ExportFolder folder;
    AccLedgers& w = forms::child<AccLedgers>();
    w.ACodeTxt.setText(QString::number(kLedgerCash));
    w.DateOpt.setValue(forms::CheckBox::vbUnchecked);
    testsupport::GridReplacements<int> shown(w.LedgerGrid, [](int rows) { return rows; });
    session().shellRequests.clear();
    w.ExcelBttn.click();
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown[0], kLines);  // the rows of the grid when its rows were first replaced
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(w.LedgerQry.RecordCount(), kLines);
    EXPECT_EQ(s.at(exporttest::cellAt(7, kLines + 5)).value, QString::number(kLines));
    EXPECT_EQ(s.cellsInRow(kLines + 6), 0);
    EXPECT_EQ(s.at(exporttest::cellAt(5, kLines + 7)).value, QString::number(kLines));
}

TEST_F(AccLedgersTest, ExcelWithoutAValidAccountRefusesAndWritesNothing)
{
    AccLedgers& w = forms::child<AccLedgers>();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid account to view ledger."));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Select Account"));
    EXPECT_FALSE(w.LedgerQry.IsOpen());
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
}

TEST(LedgerExportPeriodLine, TickedAndUnticked)
{
    const QDate from(2024, 3, 1), to(2024, 3, 31), today(2024, 5, 2);
    EXPECT_EQ(reports::ExportPeriodLine(reports::SheetPeriod::Ledger, 1, from, to, today),
              QStringLiteral("Ledger For The Period From March 01, 2024 To March 31, 2024"));
    EXPECT_EQ(reports::ExportPeriodLine(reports::SheetPeriod::Ledger, 0, from, to, today),
              QStringLiteral("Ledger For The Period Ended On May 02, 2024"));
}

} // namespace
