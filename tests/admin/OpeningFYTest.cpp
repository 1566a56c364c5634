// The imports of another year driven as a user does: from "Import Balances" of either opening
// balance window, the year chosen, the question answered, and the calling window read back.
#include "YearsFixture.h"

#include "admin/AdminWindows.h"
#include "admin/OpeningBalancesAcc.h"
#include "admin/OpeningFY.h"

#include "stock/OpeningBalancesInv.h"
#include "stock/StockWindows.h"

#include "platform/forms/Worker.h"
#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <functional>

namespace {

// The other year the imports read: year 2, after the login's year 1.
constexpr int kOtherYear = 2;
constexpr const char* kOtherYearName = "2099-00";

class OpeningFYTest : public yearstest::YearsTest {
protected:
    void SetUp() override
    {
        YearsTest::SetUp();
        admin::registerAdminWindows();
        stock::registerStockWindows();
        addYear(kOtherYear, "2099-07-01", "2100-06-30", kOtherYearName);
        currentYearName_ = value(db::Sql("SELECT Abbreviation FROM FinancialYear WHERE FYID = 1"));
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        YearsTest::TearDown();
    }
    const std::shared_ptr<db::Database>& db() { return session().database(); }
    int otherYearDoc(int type)
    {
        return static_cast<int>(testrows::Insert(db(), "Transactions",
                                                 {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted",
                                                  "Cancel", "InvLedger"},
                                                 {1, QDate(2099, 8, 1), type, 1, kOtherYear, true, false, false}));
    }
    // A credit line of the other year.
    void line(int tranNo, int acc, double credit)
    {
        testrows::InsertLedgerLine(db(), tranNo, acc, db::Value(), credit);
    }
    long long opening()
    {
        return testrows::Scalar(db(), db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND "
                                              "CompanyID = 1"))
            .toLongLong();
    }
    long long stored(const char* table)
    {
        return testrows::Scalar(db(), db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?")
                                                  .arg(QLatin1String(table)),
                                              {opening()}))
            .toLongLong();
    }
    // Runs the import window `W` opened by `open`, handing it to `step`.
    template <class W>
    void importFrom(forms::CommandButton& open, const std::function<void(W&)>& step)
    {
        forms::ModalScript modal;
        modal.next<W>(step);
        open.click();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(modal.failures().isEmpty());
    }
    // Chooses the year, clicks the button and waits for the import.
    static void chooseAndImport(admin::OpeningFYFrame& f, const QString& year)
    {
        f.FinYearList.setText(year);
        f.ImportBttn.click();
        forms::waitForWorkers();
    }

    QString currentYearName_;
};

TEST_F(OpeningFYTest, AccountsYearChecksAndTheAnswer)
{
    line(otherYearDoc(41), 21001001, 250.0);
    testsupport::showMain();
    admin::OpeningBalancesAcc& w = forms::showChild<admin::OpeningBalancesAcc>();
    const struct {
        QString year;
        int answer;  // to the question, when it is asked
        QStringList boxes;
    } cases[] = {
        {currentYearName_, 0, {"Opening balances cannot be imported to the same financial year."}},
        {QStringLiteral("no such year"), 0, {"Select correct financial year."}},
        {QString::fromLatin1(kOtherYearName), forms::vbNo, {"Are you sure, you want to import accounts balances?"}},
    };
    for (const auto& c : cases) {
        msgBox().clear();
        importFrom<admin::OpeningFYAcc>(w.ImportBal, [&](admin::OpeningFYAcc& f) {
            EXPECT_EQ(f.windowTitle(), "Import Opening Balances");
            EXPECT_EQ(f.FinYearList.listCount(), 2);
            if (c.answer)
                msgBox().answer(c.answer);
            chooseAndImport(f, c.year);
            EXPECT_TRUE(f.isLoaded());  // a refusal and a No leave it open
        });
        EXPECT_EQ(msgBox().texts(), c.boxes) << c.year.toStdString();
        EXPECT_EQ(stored("SubTransactions"), 0);  // nothing written
        EXPECT_TRUE(w.ImportBal.isEnabled());
    }
    EXPECT_EQ(msgBox().last().title, "Import Confirmation");
    EXPECT_EQ(msgBox().last().buttons, forms::vbYesNo);
}

TEST_F(OpeningFYTest, AccountsImportRefreshesTheWindowAndCloses)
{
    line(otherYearDoc(41), 21001001, 250.0);
    testsupport::showMain();
    admin::OpeningBalancesAcc& w = forms::showChild<admin::OpeningBalancesAcc>();
    importFrom<admin::OpeningFYAcc>(w.ImportBal, [&](admin::OpeningFYAcc& f) {
        msgBox().answer(forms::vbYes);
        f.FinYearList.setText(QString::fromLatin1(kOtherYearName));
        f.ImportBttn.click();
        // While it runs: the calling window's buttons are off, its grid detached, and this window
        // stays.
        for (forms::CommandButton* b : {&w.CA, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBal})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(f.unload());
        forms::waitForWorkers();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(stored("SubTransactions"), 2);  // the balance and the profit line
    // The stored lines only, totalled; the buttons on again.
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), 2);
    EXPECT_EQ(w.Grid.dataSource(), &w.SubTran.recordset());
    EXPECT_EQ(w.CTot.text(), "250.00");
    for (forms::CommandButton* b : {&w.CA, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBal})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(msgBox().count(), 1);  // the question only
}

TEST_F(OpeningFYTest, AFailedImportWritesNothingAndLeavesTheWindowAsItWas)
{
    line(otherYearDoc(41), 21001001, 250.0);
    ASSERT_TRUE(db()->TryExecuteScript(
        "CREATE TRIGGER ForcedFailure BEFORE INSERT ON AgingDr BEGIN SELECT RAISE(ABORT, 'forced'); END;"
        "CREATE TRIGGER ForcedLineFailure BEFORE INSERT ON SubTransactions WHEN NEW.AccCode = 32001001 BEGIN "
        "SELECT RAISE(ABORT, 'forced'); END;"));
    testsupport::showMain();
    admin::OpeningBalancesAcc& w = forms::showChild<admin::OpeningBalancesAcc>();
    const int rows = w.SubTran.recordset().RecordCount();
    importFrom<admin::OpeningFYAcc>(w.ImportBal, [&](admin::OpeningFYAcc& f) {
        msgBox().answer(forms::vbYes);
        chooseAndImport(f, QString::fromLatin1(kOtherYearName));
        EXPECT_TRUE(f.isLoaded());
        EXPECT_TRUE(f.ImportBttn.isEnabled());
    });
    EXPECT_EQ(msgBox().last().title, "Cannot Import");
    EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
    EXPECT_EQ(stored("SubTransactions"), 0);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), rows);  // the entries as they were
    EXPECT_EQ(w.Grid.dataSource(), &w.SubTran.recordset());
    for (forms::CommandButton* b : {&w.CA, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBal})
        EXPECT_TRUE(b->isEnabled());
}

TEST_F(OpeningFYTest, TheAccountWindowAddsTheProfitAccountWhenItLoads)
{
    session().execute(db::Sql("DELETE FROM AccLevel3 WHERE AccCode = 32001001"));
    testsupport::showMain();
    admin::OpeningBalancesAcc& w = forms::showChild<admin::OpeningBalancesAcc>();
    importFrom<admin::OpeningFYAcc>(w.ImportBal, [](admin::OpeningFYAcc&) {});
    EXPECT_EQ(value(db::Sql("SELECT AccName FROM AccLevel3 WHERE AccCode = 32001001")), "Accumulated Profit & Loss");
}

TEST_F(OpeningFYTest, StockImportShowsTheChosenLocationsLinesFirst)
{
    for (const char* code : {"HW-01", "HW-02"})
        testrows::Insert(db(), "StockLevel3", {"ItemCode", "ItemName", "Unit", "CatID", "ValuationCost2"},
                         {code, code, "Pcs", "C1", 2.5});
    testrows::Insert(db(), "StockLocation", {"LocationID", "LocationName"}, {2, "Yard"});
    const int receipt = otherYearDoc(21);
    testrows::Insert(db(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"}, {receipt, "HW-02", 4.0, 1});
    testrows::Insert(db(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"}, {receipt, "HW-01", 2.0, 2});
    // Saved before on the location shown.
    testrows::Insert(db(), "StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "GrossAmt", "LocationID"},
                     {opening(), 1, "HW-01", 1.0, 3.0, 1});
    ASSERT_TRUE(Parent->OpenWindow(QStringLiteral("OpeningBalancesInv")));
    stock::OpeningBalancesInv& w = *forms::loadedChild<stock::OpeningBalancesInv>();
    ASSERT_EQ(w.LocationList.boundValue().toLongLong(), 1);
    importFrom<admin::OpeningFYInv>(w.ImportBal, [&](admin::OpeningFYInv& f) {
        EXPECT_EQ(f.Label1.caption(), QLatin1String(admin::kStockImportNote));
        msgBox().answer(forms::vbYes);
        f.FinYearList.setText(QString::fromLatin1(kOtherYearName));
        f.ImportBttn.click();
        for (forms::CommandButton* b : {&w.CI, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBttn, &w.ImportBal})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(w.Grid.dataSource(), nullptr);
        forms::waitForWorkers();
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(msgBox().texts(), QStringList{"Are you sure, you want to import items balances?"});
    // The imported line (serial 0) ahead of the saved one; the stored lines only; the total.
    const auto shown = [&] {
        QStringList out;
        const db::Recordset& rs = w.SubTran.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.ValueAt(i, rs.FieldIndex("ItemCode")).toString();
        return out;
    };
    EXPECT_EQ(shown(), (QStringList{"HW-02", "HW-01"}));
    EXPECT_EQ(w.Grid.dataSource(), &w.SubTran.recordset());
    EXPECT_EQ(w.TInc.text(), "13.00");
    for (forms::CommandButton* b : {&w.CI, &w.SaveBttn, &w.CancelBttn, &w.PrintBill, &w.ImportBttn, &w.ImportBal})
        EXPECT_TRUE(b->isEnabled());
    // The other location's line shows when that location is chosen.
    w.LocationList.setText(QStringLiteral("Yard"));
    EXPECT_EQ(shown().first(), "HW-01");
    EXPECT_EQ(stored("StockFlow"), 3);
}

} // namespace
