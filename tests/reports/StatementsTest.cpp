// The balance sheet and the income statement: their rows, print and the run's one transaction.
#include "ReportsFixture.h"

#include "reports/accounts/BalanceSheet.h"
#include "reports/accounts/IncomeStatement.h"
#include "reports/layouts/StatementLayouts.h"
#include "reports/rules/Statements.h"

#include "platform/forms/Form.h"
#include "platform/text/Text.h"

namespace {

using reportstest::DocFlags;

constexpr long long kStCash = 10001001;
constexpr long long kStCapital = 32001001;
constexpr long long kStSales = 40001001;
constexpr long long kStPurchases = 50001002;
constexpr long long kStSelling = 60001001;

class StatementsTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        doc(day(1), {{kStCash, 1000.0, {}}, {kStCapital, {}, 1000.0}});
        doc(day(5), {{kStCash, 300.0, {}}, {kStSales, {}, 300.0}});
        doc(day(8), {{kStPurchases, 320.0, {}}, {kStCash, {}, 320.0}});
        doc(day(20), {{kStSelling, 30.5, {}}, {kStCash, {}, 30.5}});
        for (DocFlags f : {DocFlags{.posted = false}, DocFlags{.cancelled = true}, DocFlags{.company = 2},
                           DocFlags{.fy = 2}})
            doc(day(6), {{kStCash, 70.0, {}}, {kStSales, {}, 70.0}}, f);
    }
    QString closingDocument()
    {
        return testrows::Scalar(database(), db::Sql("SELECT TranDate & ' ' & Sum(IIf(IsNull(Debit),0,Debit)) & ' ' & "
                                                    "Sum(IIf(IsNull(Credit),0,Credit)) FROM Transactions INNER JOIN "
                                                    "SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
                                                    "WHERE TranType = 51 AND CompanyID = 1 GROUP BY TranDate"))
            .toString();
    }
    // Every printed text of a layout's pages.
    static QStringList printed(const report::Layout& rpt)
    {
        QStringList out;
        for (const report::Page& p : rpt.pages())
            for (const report::PageItem* i : p.texts())
                out << i->control + '=' + i->text;
        return out;
    }
    // Head / nature / type: Diff of every child row of an income statement recordset.
    static QStringList incomeRows(db::Recordset& heads)
    {
        QStringList out;
        for (heads.MoveFirst(); !heads.EOF(); heads.MoveNext()) {
            db::Recordset natures = heads.Chapter(QStringLiteral("Heads"));
            for (; !natures.EOF(); natures.MoveNext()) {
                db::Recordset types = natures.Chapter(QStringLiteral("ChildCmd"));
                for (; !types.EOF(); types.MoveNext())
                    out << heads["FSID"].toString() + '/' + natures["NatureID"].toString() + '/' +
                               types["Type"].toString() + '=' + db::Value(db::money::Round(types["Diff"].toDouble())).toString();
            }
        }
        return out;
    }
};

TEST_F(StatementsTest, TheBalanceSheetRowsAreThoseOfTheReferenceQueries)
{
    for (const std::optional<QDate>& upTo : {std::optional<QDate>(), std::optional<QDate>(day(6)),
                                             std::optional<QDate>(day(-1))}) {
        QList<reports::TempBSRow> rows;
        ASSERT_TRUE(reports::BalanceSheetRows(Parent->Krovconn, upTo, 1, 1, &rows));
        db::Recordset profit, types;
        profit.Open(reports::ProfitSql(upTo, 1, 1), Parent->Krovconn);
        types.Open(reports::BalanceSheetTypesSql(upTo, 1, 1), Parent->Krovconn);
        QStringList expected{QStringLiteral("9999 30 Profit / (Loss) For The Period %1")
                                 .arg(db::Value(profit["PL"].toDouble()).toString())};
        for (; !types.EOF(); types.MoveNext())
            expected << QStringLiteral("%1 %2 %3 %4")
                            .arg(types["TypeId"].toString(), types["NatureID"].toString(), types["Type"].toString(),
                                 db::Value(types["BalValue"].toDouble() + 0.0).toString());
        QStringList got;
        for (const reports::TempBSRow& r : rows)
            got << QStringLiteral("%1 %2 %3 %4").arg(r.typeId).arg(r.natureId).arg(r.type, db::Value(r.balance + 0.0).toString());
        EXPECT_EQ(got, expected);
    }
}

TEST_F(StatementsTest, TheIncomeStatementGivesTheRowsOfTheReferenceCommand)
{
    for (const reports::IncomeDates& dates :
         {reports::IncomeDates{}, reports::IncomeDates{std::nullopt, day(6)}, reports::IncomeDates{day(6), day(20)}}) {
        db::Recordset reference, quick;
        reference.Open(reports::IncomeStatementShapeSql(dates, 1, 1), Parent->KrovconnShape);
        quick.Open(reports::IncomeStatementQuickShapeSql(dates, 1, 1, reports::AvailableBalanceSource(database())),
                   Parent->KrovconnShape);
        const QStringList rows = incomeRows(reference);
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_EQ(incomeRows(quick), rows);
    }
}

TEST_F(StatementsTest, ALossPrintsInParentheses)
{
    ASSERT_TRUE(reports::PrepareBalanceSheet(Parent->Krovconn, 1, 1, day(20), day(20), std::nullopt));
    db::Recordset sheet;
    sheet.Open(reports::BalanceSheetShapeSql(), Parent->KrovconnShape);
    const QStringList bs = printed(reports::BalSheet::Open(QStringLiteral("As On  X"), sheet));
    // Sales 300 less purchases 320 and selling 30.50: a loss of 50.50, in whole units.
    EXPECT_TRUE(bs.contains(QStringLiteral("Balance=(51)"))) << bs.join('|').toStdString();
    EXPECT_TRUE(bs.contains(QStringLiteral("BSDate=As On  X")));

    db::Recordset income;
    income.Open(reports::IncomeStatementShapeSql({}, 1, 1), Parent->KrovconnShape);
    const QStringList is = printed(reports::IncStatement::Open(QStringLiteral("For"), income));
    EXPECT_TRUE(is.contains(QStringLiteral("NetSum=(51)"))) << is.join('|').toStdString();
    EXPECT_TRUE(is.contains(QStringLiteral("Diff=(320)")));
    EXPECT_TRUE(is.contains(QStringLiteral("Ttl=Amount ") + Parent->CurrencySymbol));
}

TEST_F(StatementsTest, StockFallingOverAPeriodGivesNegativeClosingLines)
{
    testrows::InsertItem(database(), "A1", 7);
    stock(day(2), "A1", 10.0, {}, 100.0, DocFlags{.type = 11});  // received at 10 before the period
    stock(day(15), "A1", {}, 6.0, {});                          // sold within it
    double written = 0;
    ASSERT_TRUE(reports::PrepareIncomeStatement(Parent->Krovconn, 1, 1, {day(10), day(20)}, day(10), day(20), day(10),
                                                &written));
    // 4 in hand at the stored 7 (no receipt in the period: the cost stays) less 10 held before
    // the period at the opening cost of 10.
    EXPECT_DOUBLE_EQ(written, -72);
    EXPECT_EQ(closingDocument(), text::IsoDate(day(20)) + QStringLiteral(" -72 -72"));
}

TEST_F(StatementsTest, TheBalanceSheetRunsToItsPreviewFromTheMenu)
{
    forms::ModalScript modal;
    modal.next<reports::BalanceSheet>([this](reports::BalanceSheet& w) {
        w.Period[1].setValue(true);
        w.DateOn.setValue(day(6));
        w.PreviewBttn.click();
        EXPECT_FALSE(w.PreviewBttn.isEnabled());
        forms::advanceTimers(800);
        forms::advanceTimers(1500);
        EXPECT_TRUE(w.PreviewBttn.isEnabled());
        EXPECT_EQ(w.BalOnDate, QStringLiteral("As On  ") + text::Format(day(6), QStringLiteral("mmmm dd, yyyy")));
    });
    Parent->Reports_Click(270);
    EXPECT_EQ(modal.shown(), (QStringList{"BalanceSheet", "BalSheet"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(closingDocument(), text::IsoDate(day(6)) + QStringLiteral(" 0 0"));
    EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT Balance FROM TempBS WHERE TypeID = 9999")).toDouble(), 300);
}

TEST_F(StatementsTest, AFailingStepWritesNothingAndEnablesViewAgain)
{
    testrows::InsertItem(database(), "A1", 7);
    stock(day(2), "A1", 10.0, {}, 100.0, DocFlags{.type = 11});
    const QString before = closingDocument();
    const double cost = testrows::Scalar(database(), db::Sql("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'A1'"))
                            .toDouble();
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral("DROP TABLE TempBS")));
    forms::ModalScript modal;
    modal.next<reports::BalanceSheet>([](reports::BalanceSheet& w) {
        w.PreviewBttn.click();
        forms::advanceTimers(800);
        EXPECT_TRUE(w.PreviewBttn.isEnabled());
        EXPECT_FALSE(w.Timer2.enabled());
    });
    Parent->Reports_Click(270);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QStringLiteral("The report could not be completed.")));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Balance Sheet"));
    EXPECT_EQ(modal.shown(), QStringList{"BalanceSheet"});
    EXPECT_EQ(closingDocument(), before);
    EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'A1'"))
                  .toDouble(),
              cost);
}

TEST_F(StatementsTest, AnIncomePeriodEndingBeforeItStartsIsRefused)
{
    forms::ModalScript modal;
    modal.next<reports::IncomeStatement>([this](reports::IncomeStatement& w) {
        w.Period[2].setValue(true);
        w.DateFrom.setValue(day(9));
        w.DateTo.setValue(day(8));
        w.PreviewBttn.click();
        EXPECT_TRUE(w.PreviewBttn.isEnabled());
        EXPECT_FALSE(w.Timer1.enabled());
        w.DateTo.setValue(day(9));
        w.PreviewBttn.click();
        forms::advanceTimers(1000);
        forms::advanceTimers(1000);
        EXPECT_EQ(w.PLSPeriod, QStringLiteral("For The Period From  %1  To  %1")
                                   .arg(text::Format(day(9), QStringLiteral("mmmm dd, yyyy"))));
    });
    Parent->Reports_Click(260);
    EXPECT_EQ(msgBox().texts(), QStringList{"The ending date should be greater than the beginning date."});
    EXPECT_EQ(msgBox().titles(), QStringList{"Invalid Date"});
    EXPECT_EQ(modal.shown(), (QStringList{"IncomeStatement", "IncStatement"}));
}

} // namespace
