// The account editor driven through its controls, against a fresh database.
#include "masters/ModifyAccounts.h"

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include <QKeyEvent>

#include <gtest/gtest.h>

using masters::ModifyAccounts;

namespace {

class ChartEditor : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        w = std::make_unique<ModifyAccounts>();
        w->load();
    }
    void TearDown() override
    {
        if (w && w->isLoaded())
            w->unload();
        w.reset();
        SessionTest::TearDown();
    }

    // The user picks an entry of a list.
    static void choose(forms::DataList& list, const QString& code, void (ModifyAccounts::*click)(), ModifyAccounts& w)
    {
        list.setBoundText(code);
        ASSERT_TRUE(list.matchedWithList()) << code.toStdString();
        (w.*click)();
    }
    void chooseMain(const QString& code) { choose(w->L1List, code, &ModifyAccounts::L1List_Click, *w); }
    void chooseSub(const QString& code) { choose(w->L2List, code, &ModifyAccounts::L2List_Click, *w); }
    void chooseAccount(const QString& code) { choose(w->L3List, code, &ModifyAccounts::L3List_Click, *w); }

    void insert(const char* table, const QStringList& fields, const db::Params& values)
    {
        testrows::Insert(session().database(), table, fields, values);
    }
    db::Value scalar(const db::Sql& q) { return testrows::Scalar(session().database(), q); }
    long long count(const char* table, const char* where, db::Params p)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(table, where), std::move(p)))
            .toLongLong();
    }

    std::unique_ptr<ModifyAccounts> w;
};

TEST_F(ChartEditor, OpensOnTheFirstMainTypeAndFollowsTheChoice)
{
    EXPECT_EQ(w->MainCode.text(), "100");
    EXPECT_EQ(w->SubCode.text(), "10001");
    EXPECT_EQ(w->AccCode.text(), "10001001");
    EXPECT_TRUE(w->DetailLbl.isHidden());

    chooseMain("120");
    EXPECT_EQ(w->SubCode.text(), "12001");
    EXPECT_EQ(w->AccCodeTxt.text(), "Cash Customer");
    EXPECT_FALSE(w->DetailLbl.isHidden());
    EXPECT_EQ(w->DetailLbl.caption(), "Click Here to Record Details of Customers ....");
}

TEST_F(ChartEditor, NewMainTypeSubTypeAndAccountGetTheirCodes)
{
    w->AddBttn_Click();
    EXPECT_TRUE(w->AddingMainType);
    EXPECT_FALSE(w->L2Frame.isEnabled());
    EXPECT_FALSE(w->L3Frame.isEnabled());
    w->FSList.setText(QStringLiteral("Financial Charges"));  // nature 62: its group 61, 62, 65 is empty
    EXPECT_EQ(w->MainCode.text(), "610");
    w->CatCodeTxt.setText(QStringLiteral("Bank Charges"));
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join("|").toStdString();
    EXPECT_FALSE(w->AddingMainType);
    EXPECT_EQ(scalar(db::Sql("SELECT NatureID FROM AccLevel1 WHERE TypeID = 610")).toInt(), 62);
    EXPECT_TRUE(w->L2Frame.isEnabled());
    EXPECT_FALSE(w->L3Frame.isEnabled());  // no sub type yet

    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCode.text(), "61001");
    w->SubCatCodeTxt.setText(QStringLiteral("Bank Charges"));
    w->SaveBttn2_Click();
    ASSERT_EQ(msgBox().count(), 0);
    EXPECT_EQ(count("AccLevel2", "Level2ID = ? AND TypeID = ?", {61001, 610}), 1);
    EXPECT_TRUE(w->L3Frame.isEnabled());

    w->AddBttn3_Click();
    EXPECT_EQ(w->AccCode.text(), "61001001");
    EXPECT_FALSE(w->FindBttn.isEnabled());
    w->AccCodeTxt.setText(QStringLiteral("Bank Charges Paid"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0);
    db::Recordset rs;
    rs.Open(db::Sql("SELECT * FROM AccLevel3 WHERE AccCode = 61001001"), session().database());
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs["AccName"].toString(), "Bank Charges Paid");
    EXPECT_EQ(rs["Level1ID"].toInt(), 610);
    EXPECT_EQ(rs["Level2ID"].toInt(), 61001);
    EXPECT_EQ(rs["CreditLimit"].toDouble(), 0.0);
    EXPECT_EQ(rs["EmpID"].toInt(), 0);
    EXPECT_EQ(rs["SectorID"].toInt(), 1);
    EXPECT_EQ(rs["Region1ID"].toInt(), 1);
    EXPECT_EQ(rs["Region2ID"].toInt(), 1);
    EXPECT_FALSE(rs["Default"].toBool());

    // The next account follows the highest; a deleted one's code is not reused.
    insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {61001004, "X", 610, 61001});
    w->CancelBttn3_Click();
    w->AddBttn3_Click();
    EXPECT_EQ(w->AccCode.text(), "61001005");
    w->CancelBttn3_Click();
    EXPECT_EQ(count("AccLevel3", "Level2ID = ?", {61001}), 2);
}

TEST_F(ChartEditor, MainTypeRefusals)
{
    // A nature typed that matches no entry leaves the code empty.
    w->AddBttn_Click();
    w->FSList.setText(QStringLiteral("Nothing like it"));
    EXPECT_EQ(w->MainCode.text(), "");
    w->CatCodeTxt.setText(QStringLiteral("X"));
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text,
              "Select correct financial statements component to save or you may have added maximum number of "
              "account types in the selected component.");
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    w->CancelBttn_Click();
    EXPECT_FALSE(w->AddingMainType);
    EXPECT_EQ(w->MainCode.text(), "100");
    EXPECT_EQ(count("AccLevel1", "1 = 1", {}), 11);

    // A fixed main type cannot be deleted even when empty; another empty one can.
    session().execute(db::Sql("DELETE FROM AccLevel3 WHERE Level1ID = 130"));
    session().execute(db::Sql("DELETE FROM AccLevel2 WHERE TypeID = 130"));
    insert("AccLevel1", {"TypeID", "Type", "NatureID"}, {150, "Deposits", 10});
    w->CancelBttn_Click();  // reload
    chooseMain("130");
    EXPECT_EQ(w->SubTypeRst.recordset().RecordCount(), 0);
    msgBox().clear();
    w->DelBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "This account type cannot be deleted.");
    EXPECT_EQ(msgBox().last().title, "Cannot Delete");

    chooseMain("120");
    msgBox().clear();
    w->DelBttn_Click();
    EXPECT_EQ(msgBox().last().text, "This account type cannot be deleted.");

    chooseMain("150");
    msgBox().clear();
    msgBox().answer(forms::vbYes);
    w->DelBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Delete Confirmation");
    EXPECT_EQ(count("AccLevel1", "TypeID = ?", {150}), 0);
}

TEST_F(ChartEditor, SubTypeFullAndNotEmpty)
{
    insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12099, "Last", 120});
    chooseMain("120");
    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCode.text(), "");
    w->SubCatCodeTxt.setText(QStringLiteral("One too many"));
    w->SaveBttn2_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text,
              "You have added maximum number of sub account types in the selected main account type.");
    w->CancelBttn2_Click();
    EXPECT_EQ(count("AccLevel2", "TypeID = ?", {120}), 2);

    chooseSub("12001");  // holds the cash customer
    msgBox().clear();
    w->DelBttn2_Click();
    EXPECT_EQ(msgBox().last().text,
              "There have been accounts present in this sub account type. Delete them before deleting it.");
}

TEST_F(ChartEditor, DefaultAccountsCanBeNeitherSavedNorDeleted)
{
    // 10001001 "Cash in Hand" ships as a default account.
    ASSERT_EQ(w->AccCode.text(), "10001001");
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "This is a default account. You cannot edit it.");
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    w->DelBttn3_Click();
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(msgBox().last().text, "This is a default account. You cannot delete it.");
    EXPECT_EQ(msgBox().last().title, "Cannot Delete");

    // A renamed default account is not written when the user moves on without Save.
    insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"}, {10001002, "Petty Cash", 100, 10001, 0});
    w->CancelBttn3_Click();
    w->AccCodeTxt.setText(QStringLiteral("Renamed"));
    chooseAccount("10001002");
    EXPECT_EQ(scalar(db::Sql("SELECT AccName FROM AccLevel3 WHERE AccCode = 10001001")).toString(), "Cash in Hand");
}

TEST_F(ChartEditor, AccountWithLedgerLinesInAnotherCompanyCannotBeDeleted)
{
    insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default", "Contact", "CreditLimit", "NTN",
                         "EmpID", "SectorID", "Region1ID", "Region2ID"},
           {10001002, "Petty Cash", 100, 10001, 0, "Ali", 750, "N-1", 2, 3, 4, 5});
    insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Default"}, {10001003, "Till", 100, 10001, 0});
    // A ledger line of another company and year, cancelled.
    insert("Transactions", {"TranNo", "DocNo", "TranDate", "TranType", "FYID", "CompanyID", "Posted", "Cancel",
                            "InvLedger"},
           {900, 1, QDate(2001, 1, 1), 41, 7, 2, 0, 1, 0});
    insert("SubTransactions", {"TranNo", "AccCode", "Debit"}, {900, 10001002, 5});
    w->CancelBttn3_Click();  // read the accounts again

    // Saving an existing account keeps its hidden details.
    chooseAccount("10001002");
    w->AccCodeTxt.setText(QStringLiteral("Petty Cash Box"));
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0);
    db::Recordset rs;
    rs.Open(db::Sql("SELECT * FROM AccLevel3 WHERE AccCode = 10001002"), session().database());
    EXPECT_EQ(rs["AccName"].toString(), "Petty Cash Box");
    EXPECT_EQ(rs["Contact"].toString(), "Ali");
    EXPECT_EQ(rs["NTN"].toString(), "N-1");
    EXPECT_EQ(rs["CreditLimit"].toDouble(), 750.0);
    EXPECT_EQ(rs["EmpID"].toInt(), 2);
    EXPECT_EQ(rs["SectorID"].toInt(), 3);
    EXPECT_EQ(rs["Region1ID"].toInt(), 4);
    EXPECT_EQ(rs["Region2ID"].toInt(), 5);

    msgBox().answer(forms::vbYes);
    w->DelBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "There have been ledger entries recorded for the selected account, Petty Cash Box.");
    EXPECT_EQ(count("AccLevel3", "AccCode = ?", {10001002}), 1);

    chooseAccount("10001003");
    msgBox().clear();
    msgBox().answer(forms::vbYes);
    w->DelBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "Are you sure, you want to delete this selected account, Till?");
    EXPECT_EQ(count("AccLevel3", "AccCode = ?", {10001003}), 0);
}

TEST_F(ChartEditor, KeysBelongToTheAccountPane)
{
    w->AddBttn_Click();  // adding a main type disables the account pane: its keys do nothing
    QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    w->previewKeyPress(&w->CatCodeTxt, &ctrlN);
    EXPECT_FALSE(w->AddingAccount);
    w->CancelBttn_Click();

    w->previewKeyPress(&w->CatCodeTxt, &ctrlN);
    EXPECT_TRUE(w->AddingAccount);
    EXPECT_EQ(w->AccCode.text(), "10001002");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    w->previewKeyPress(&w->AccCodeTxt, &esc);
    EXPECT_FALSE(w->AddingAccount);
    EXPECT_EQ(w->AccCode.text(), "10001001");
}

TEST_F(ChartEditor, ClosingDuringAnAddWritesNothingAndReloadsTheAccountList)
{
    w->AddBttn3_Click();
    w->AccCodeTxt.setText(QStringLiteral("Never saved"));
    Parent->AccTimer.setEnabled(false);
    ASSERT_TRUE(w->unload(forms::vbFormControlMenu));
    EXPECT_EQ(count("AccLevel3", "AccName = ?", {"Never saved"}), 0);
    EXPECT_TRUE(Parent->AccTimer.enabled());
    EXPECT_EQ(ModifyAccounts::loadedInstance(), nullptr);
}

} // namespace

namespace {

TEST_F(ChartEditor, DetailsLinkAndFindOpenTheirWindows)
{
    forms::ModalScript modal;
    w->FindBttn_Click();
    EXPECT_EQ(Parent->CAType, 1);

    chooseMain("400");
    EXPECT_TRUE(w->DetailLbl.isHidden());
    w->DetailLbl_Click();  // no party editor for other main types

    chooseMain("120");
    w->DetailLbl_Click();  // the customer editor takes this window's place
    EXPECT_EQ(modal.shown(), QStringList({"ChartofAccounts", "ModifyCustomers"}));
    EXPECT_FALSE(w->isLoaded());
    EXPECT_TRUE(Parent->AccTimer.enabled());
}

} // namespace

namespace {

class EmptyChart : public testsupport::SessionTest {};

TEST_F(EmptyChart, OnlyTheMainTypePaneWorks)
{
    session().execute(db::Sql("DELETE FROM AccLevel3"));
    session().execute(db::Sql("DELETE FROM AccLevel2"));
    session().execute(db::Sql("DELETE FROM AccLevel1"));
    ModifyAccounts w;
    w.load();
    EXPECT_FALSE(w.L2Frame.isEnabled());
    EXPECT_FALSE(w.L3Frame.isEnabled());
    EXPECT_TRUE(w.SCFrame.isHidden());
    w.SaveBttn_Click();
    w.DelBttn_Click();
    EXPECT_EQ(msgBox().texts(), QStringList({"Click on Add Button before adding record.",
                                             "There is no main account type to be deleted."}));
    EXPECT_EQ(msgBox().titles(), QStringList({"Cannot Save", "No Main Account Type"}));
    w.unload();
}

} // namespace

namespace {

// An operator without right 12 (the party editors' right on the Maintain menu), in an editor
// opened from another window's new-account button.
class OperatorChartEditor : public ChartEditor {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(OperatorChartEditor, DetailsLinkChecksThePartyEditorsRight)
{
    session().denyRight(12);
    forms::ModalScript modal;
    chooseMain("120");
    w->DetailLbl_Click();
    EXPECT_TRUE(modal.shown().isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
    EXPECT_TRUE(w->isLoaded());
}

} // namespace
