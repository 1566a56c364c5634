// The general journal window driven through its controls in a logged-in session: the menu,
// lines typed into the grid with their totals, the save and its refusals, the reload, the
// party box, Ctrl+S, the delete, and saves that fail or find their voucher gone.
#include "vouchers/GeneralJournal.h"
#include "vouchers/VoucherWindows.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Timer.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vouchers;
using testsupport::enterCell;
using testsupport::key;
using testsupport::showMain;

namespace {

constexpr long long kJournalCash = 10001001;
constexpr long long kJournalExpense = 60001009;
constexpr long long kJournalVendor = 21001007;

std::string jstr(const QString& s) { return s.toStdString(); }

class GeneralJournalTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerVoucherWindows();
        account(kJournalExpense, "Office Rent", 600);
        account(kJournalVendor, "Delta Supplies", 210);
        testrows::Insert(session().database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "address", "phone"},
                         {21001008, "Epsilon Traders", 210, 21001, 0, "Mill Road", "042-111"});
        app::LoadAccountList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    void account(long long code, const char* name, int type)
    {
        testrows::Insert(session().database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"},
                         {code, name, type, code / 1000, 0});
    }
    long long scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    long long journals() { return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 41")); }

    GeneralJournal& open()
    {
        Parent->AccAdj_Click(10);
        GeneralJournal* w = forms::loadedChild<GeneralJournal>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // A line typed into a row of the grid.
    void typeLine(GeneralJournal& w, int row, long long account, const char* debit, const char* credit,
                  const char* desc = nullptr)
    {
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row).ok());
        ASSERT_TRUE(enterCell(w.Grid, kJournalAccCode, QString::number(account)));
        if (desc) {
            ASSERT_TRUE(enterCell(w.Grid, kJournalDesc, QString::fromLatin1(desc)));
        }
        if (debit) {
            ASSERT_TRUE(enterCell(w.Grid, kJournalDebit, QString::fromLatin1(debit)));
        }
        if (credit) {
            ASSERT_TRUE(enterCell(w.Grid, kJournalCredit, QString::fromLatin1(credit)));
        }
    }
};

TEST_F(GeneralJournalTest, OpensFromTheAdjustmentsMenuWithABlankVoucher)
{
    GeneralJournal& w = open();
    EXPECT_EQ(jstr(w.windowTitle()), "General Journal Voucher");
    EXPECT_EQ(jstr(w.Label2.caption()), "GENERAL JOURNAL VOUCHER");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(jstr(w.DocNo.text()), "1");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), kJournalLines);
    EXPECT_EQ(jstr(w.DTot.text()), "0.00");
    EXPECT_EQ(jstr(w.CTot.text()), "0.00");
    EXPECT_EQ(jstr(w.DiffLbl.caption()), "");
    EXPECT_EQ(jstr(w.AmtWords.caption()), "Rupees zero and 00/100 only.");
    EXPECT_EQ(w.JVType.listIndex(), 0);
    EXPECT_EQ(w.JVType.listCount(), 3);
    EXPECT_FALSE(w.PartyFrame.isHidden());
    EXPECT_EQ(jstr(w.PrintBill[1].caption()), "Debit Note");
    EXPECT_EQ(jstr(w.Grid.column(kJournalDebit).caption()), "             Debit");

    const auto open = forms::childWindows().size();
    Parent->AccAdj_Click(10);  // the open window comes to the front
    EXPECT_EQ(forms::childWindows().size(), open);
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(GeneralJournalTest, DeleteRemovesTheVoucherWithItsLinesAndAgingRow)
{
    const auto& d = session().database();
    const long long t = testrows::Insert(d, "Transactions",
                                         {"DocNo", "DocNo2", "TranType", "TranDate", "Nature", "FYID", "CompanyID"},
                                         {5, 5, 41, Parent->FYStart, "1", 1, 1});
    testrows::Insert(d, "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"}, {t, kJournalExpense, "", 40});
    testrows::Insert(d, "AgingCr", {"TranNo", "DocNo", "VendorInvNo", "PartyCode", "TranType", "TrAmount", "FYID",
                                    "CompanyID"},
                     {t, 5, "B-1", kJournalVendor, 41, 40, 1, 1});
    GeneralJournal& w = open();
    Parent->LedgerRef = static_cast<int>(t);
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(jstr(msgBox().last().title), "Delete Confirmation");
    for (const char* table : {"Transactions", "SubTransactions", "AgingCr"}) {
        const QString sql = QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table));
        EXPECT_EQ(scalar(db::Sql(sql, {t})), 0) << table;
    }
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(jstr(w.DocNo.text()), "1");
}

TEST_F(GeneralJournalTest, LinesAreTotalledCheckedSavedAndRetrieved)
{
    GeneralJournal& w = open();
    w.Desc.setText("rent for July");
    typeLine(w, 0, kJournalExpense, "100", nullptr, "rent");
    EXPECT_EQ(jstr(w.Grid.column(kJournalAccName).text()), "Office Rent");
    typeLine(w, 1, kJournalCash, nullptr, "60");
    EXPECT_EQ(jstr(w.DTot.text()), "100.00");
    EXPECT_EQ(jstr(w.CTot.text()), "60.00");
    EXPECT_EQ(jstr(w.DiffLbl.caption()), "There is a difference of Rs. 40.00 in totals.");
    EXPECT_EQ(jstr(w.AmtWords.caption()), "Rupees one hundred and 00/100 only.");

    // A debit on the credit row is refused silently.
    w.Grid.setCol(kJournalDebit);
    EXPECT_FALSE(w.Grid.beginEdit());
    EXPECT_TRUE(msgBox().empty());

    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(jstr(msgBox().last().text), "Totals of debits and credits must be equal.");
    EXPECT_EQ(jstr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(journals(), 0);

    ASSERT_TRUE(enterCell(w.Grid, kJournalCredit, "100"));
    EXPECT_EQ(jstr(w.DiffLbl.caption()), "");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1) << jstr(msgBox().last().text);
    EXPECT_EQ(journals(), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(jstr(w.DocNo.text()), "2");
    EXPECT_EQ(jstr(w.DTot.text()), "0.00");

    w.RetBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(jstr(w.DocNo.text()), "1");
    EXPECT_EQ(jstr(w.Desc.text()), "rent for July");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), kJournalLines);
    EXPECT_EQ(jstr(w.DTot.text()), "100.00");
    EXPECT_EQ(jstr(w.CTot.text()), "100.00");
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    EXPECT_EQ(jstr(w.Grid.column(kJournalDesc).text()), "rent for July");  // took the voucher's
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(GeneralJournalTest, APartyCodeFillsTheBlockAndTheAgingChoiceNeedsNameAndInvoice)
{
    GeneralJournal& w = open();
    w.PartyCodeTxt.setText("21001008");
    EXPECT_EQ(jstr(w.PartyNameTxt.text()), "Epsilon Traders");
    EXPECT_EQ(jstr(w.PartyAddress.text()), "Mill Road");
    EXPECT_EQ(jstr(w.PartyTel.text()), "042-111");
    w.PartyCodeTxt.setText("99");
    EXPECT_EQ(jstr(w.PartyNameTxt.text()), "");
    EXPECT_EQ(jstr(w.PartyTel.text()), "");

    w.JVType.setListIndex(1);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(jstr(msgBox().last().text), "Select a correct customer or vendor.");
    w.PartyCodeTxt.setText("21001008");
    w.SaveBttn.click();
    EXPECT_EQ(jstr(msgBox().last().text), "Select a correct invoice no.");
    w.D1.setText("B-12");
    w.PartyNameTxt.setText("Epsilon Traders (Mill)");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 2);  // a voucher without lines is saved
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM AgingCr WHERE TranType = 41 AND VendorInvNo = 'B-12'")), 1);

    // Loaded again it shows the stored name, not the account's.
    w.RetBttn.click();
    EXPECT_EQ(w.JVType.listIndex(), 1);
    EXPECT_EQ(jstr(w.PartyCodeTxt.text()), "21001008");
    EXPECT_EQ(jstr(w.PartyNameTxt.text()), "Epsilon Traders (Mill)");
    EXPECT_EQ(jstr(w.D1.text()), "B-12");
    EXPECT_FALSE(Parent->LOpen);
}

TEST_F(GeneralJournalTest, CtrlSSavesOnceFromTheGridAndCtrlPDoesNothing)
{
    showMain();
    GeneralJournal& w = open();
    w.Grid.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(journals(), 0);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(journals(), 1);
    EXPECT_EQ(jstr(w.DocNo.text()), "2");
}

TEST_F(GeneralJournalTest, AStoredVoucherOfMoreLinesThanTheGridOffersLoadsWhole)
{
    const long long t = testrows::Insert(session().database(), "Transactions",
                                         {"DocNo", "TranType", "TranDate", "Nature", "FYID", "CompanyID", "Posted", "Cancel"},
                                         {3, 41, Parent->FYStart, "x", 1, 1, 1, 0});
    for (int i = 0; i < kJournalLines + 2; ++i)
        testrows::Insert(session().database(), "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                         {t, kJournalExpense, "Office Rent", i % 2 ? db::Value() : db::Value(1.0),
                          i % 2 ? db::Value(1.0) : db::Value()});
    Parent->LedgerRef = static_cast<int>(t);
    Parent->LOpen = true;
    GeneralJournal& w = open();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), kJournalLines + 2);
    EXPECT_EQ(jstr(w.DTot.text()), "501.00");
    EXPECT_EQ(w.JVType.listIndex(), 0);  // a stored nature of neither aging

    // Saved again, every line stays.
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << jstr(msgBox().last().text);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {t})), kJournalLines + 2);
}

TEST_F(GeneralJournalTest, AfterALoadThatFoundNothingTheSaveRewritesTheVoucherOnScreen)
{
    GeneralJournal& w = open();
    typeLine(w, 0, kJournalExpense, "10", nullptr);
    typeLine(w, 1, kJournalCash, nullptr, "10");
    w.SaveBttn.click();
    typeLine(w, 0, kJournalExpense, "20", nullptr);
    typeLine(w, 1, kJournalCash, nullptr, "20");
    w.SaveBttn.click();
    ASSERT_EQ(journals(), 2);
    const long long first = scalar(db::Sql("SELECT TranNo FROM Transactions WHERE DocNo = 1 AND TranType = 41"));

    Parent->LedgerRef = static_cast<int>(first);
    w.EditingRecord();
    ASSERT_EQ(jstr(w.DocNo.text()), "1");
    Parent->LedgerRef = 9999;  // a hand-over that names a voucher that is gone
    w.EditingRecord();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(jstr(msgBox().last().title), "Record Not Found");

    w.Desc.setText("edited");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1) << jstr(msgBox().last().text);
    EXPECT_EQ(journals(), 2);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE Desc = 'edited' AND TranNo = ?", {first})), 1);

    // The voucher deleted meanwhile: "Record Not Found", nothing written, the entries stay.
    Parent->LedgerRef = static_cast<int>(first);
    w.EditingRecord();
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {first}));
    w.Desc.setText("edited again");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(jstr(msgBox().last().title), "Record Not Found");
    EXPECT_EQ(journals(), 1);
    EXPECT_EQ(jstr(w.Desc.text()), "edited again");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
}

TEST_F(GeneralJournalTest, AFailedSaveTellsTheUserAndKeepsTheWindowUsable)
{
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER JournalWindowRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const long long lines = scalar(db::Sql("SELECT Count(*) FROM SubTransactions"));
    GeneralJournal& w = open();
    w.JVType.setListIndex(2);
    w.PartyCodeTxt.setText("12001001");  // an open item needs its party
    w.PartyNameTxt.setText("Walk-in customer");
    w.D1.setText("5");
    typeLine(w, 0, kJournalExpense, "75", nullptr);
    typeLine(w, 1, kJournalCash, nullptr, "75");
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(jstr(msgBox().last().title), "Cannot Save");
    EXPECT_NE(msgBox().last().text.indexOf("nothing of it has been written"), -1);
    EXPECT_EQ(journals(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions")), lines);

    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    EXPECT_TRUE(w.PrintBill[0].isEnabled());
    EXPECT_EQ(w.Grid.dataSource(), &w.SubTran.recordset());
    EXPECT_EQ(jstr(w.DTot.text()), "75.00");
    EXPECT_EQ(jstr(w.PartyNameTxt.text()), "Walk-in customer");
    EXPECT_EQ(jstr(w.DocNo.text()), "1");
}

} // namespace
