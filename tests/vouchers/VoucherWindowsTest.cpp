// The receipt and payment windows driven through their controls in a logged-in session: the
// frame (menus, header list, Previous and Next, Add, Cancel, the post toggle, Retrieve Last
// Saved, the posted-edit question, Ctrl+S, Delete), the code pickers, the petty lines and the
// balances.
#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"
#include "vouchers/VoucherWindows.h"
#include "VoucherWindowFixture.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Timer.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace vouchers;
using testsupport::enterCell;
using testsupport::focus;
using testsupport::focused;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

namespace {

using vwindows::kBank;
using vwindows::kCash;
using vwindows::kCustomer;
using vwindows::kVendor;
using vwindows::str;
using vwindows::VoucherWindowTest;

// ---- The frame --------------------------------------------------------------------------------

struct MenuCase {
    const char* array;
    int index;
    const char* window;
    int type;
    const char* caption;
    const char* title;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.window; }

class VoucherMenus : public VoucherWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(VoucherMenus, OpenAsChildWindowsListingTheirTypeOfTheCompanyAndYear)
{
    const MenuCase& m = GetParam();
    voucher(m.type, 4, "Petty Receipt");
    voucher(m.type, 9, "Petty Receipt");
    voucher(m.type, 20, "Petty Receipt", 0, 0, 0, true, false, 2);     // another year
    voucher(m.type, 30, "Petty Receipt", 0, 0, 0, true, false, 1, 2);  // another company
    voucher(m.type == 38 ? 39 : 38, 40, "Petty Receipt");              // another type

    if (QString(m.array) == "SalMod")
        Parent->SalMod_Click(m.index);
    else
        Parent->PurchMod_Click(m.index);
    ReceiptPaymentWindow* w = nullptr;
    for (forms::ChildWindow* c : forms::childWindows())  // the welcome window is open too
        if (auto* r = qobject_cast<ReceiptPaymentWindow*>(c))
            w = r;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(str(w->objectName()), m.window);
    EXPECT_EQ(str(w->windowTitle()), m.caption);
    EXPECT_EQ(str(w->Label2.caption()), m.title);
    EXPECT_EQ(static_cast<int>(w->voucherType()), m.type);
    EXPECT_EQ(w->Tran.recordset().RecordCount(), 2);
    EXPECT_TRUE(w->Adding);
    EXPECT_EQ(str(w->DocNo.text()), "10");
    EXPECT_EQ(w->SubTran.recordset().RecordCount(), 200);
    EXPECT_EQ(w->AgingTran.recordset().RecordCount(), 50);
    EXPECT_EQ(str(w->AmtWords.caption()), "Rupees zero and 00/100 only.");

    // Chosen again, the open window comes to the front; there is one instance.
    const auto open = forms::childWindows().size();
    if (QString(m.array) == "SalMod")
        Parent->SalMod_Click(m.index);
    else
        Parent->PurchMod_Click(m.index);
    EXPECT_EQ(forms::childWindows().size(), open);
    EXPECT_TRUE(msgBox().empty());
}

INSTANTIATE_TEST_SUITE_P(FourWindows, VoucherMenus,
                         ::testing::Values(MenuCase{"SalMod", 90, "BankReceipts", 38, "Bank Receipts", "BANK RECEIPTS"},
                                           MenuCase{"PurchMod", 70, "BankPayments", 28, "Bank Payments", "BANK PAYMENTS"},
                                           MenuCase{"PurchMod", 60, "CashPayments", 29, "Cash Payments", "CASH PAYMENTS"},
                                           MenuCase{"SalMod", 80, "CashReceipts", 39, "Cash Receipts", "CASH RECEIPTS"}),
                         [](const auto& info) { return std::string(info.param.window); });

TEST_F(VoucherWindowTest, PreviousAndNextStepThroughTheSerialsAndStopAtBothEnds)
{
    voucher(39, 2, "Petty Receipt");
    voucher(39, 1, "Petty Receipt");
    voucher(39, 3, "Petty Receipt");
    CashReceipts& w = forms::showChild<CashReceipts>();

    w.NextBttn.click();  // adding mode
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "You have aleady been on the last record.");
    EXPECT_EQ(str(msgBox().last().title), "Last Record");
    EXPECT_TRUE(w.Adding);

    w.PrevBttn.click();  // from a new voucher: the highest serial
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "3");
    w.NextBttn.click();  // the last one reloads itself, without a message
    EXPECT_EQ(str(w.DocNo.text()), "3");
    w.PrevBttn.click();
    EXPECT_EQ(str(w.DocNo.text()), "2");
    w.PrevBttn.click();
    w.PrevBttn.click();  // the first one reloads itself
    EXPECT_EQ(str(w.DocNo.text()), "1");
    w.NextBttn.click();
    EXPECT_EQ(str(w.DocNo.text()), "2");
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_FALSE(Parent->LOpen);
}

TEST_F(VoucherWindowTest, PreviousRestartsFromTheVoucherOnScreenAfterALoadThatFoundNothing)
{
    voucher(39, 1, "Petty Receipt");
    voucher(39, 2, "Petty Receipt");
    const long long third = voucher(39, 3, "Petty Receipt");
    CashReceipts& w = forms::showChild<CashReceipts>();
    Parent->LedgerRef = static_cast<int>(third);
    w.EditingRecord();
    ASSERT_EQ(str(w.DocNo.text()), "3");

    Parent->LedgerRef = 9999;  // another window's hand-over named a voucher that is gone
    w.EditingRecord();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Record Not Found");
    EXPECT_EQ(str(w.DocNo.text()), "3");  // the screen kept its voucher

    w.PrevBttn.click();
    EXPECT_EQ(str(w.DocNo.text()), "2");
}

TEST_F(VoucherWindowTest, WithoutStoredVouchersPreviousNextAndRetrieveDoNothing)
{
    BankPayments& w = forms::showChild<BankPayments>();
    w.PrevBttn.click();
    w.NextBttn.click();
    w.RetBttn.click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "1");
}

TEST_F(VoucherWindowTest, AddCancelPostToggleAndCancelBox)
{
    const long long stored = voucher(38, 5, "Petty Receipt");
    BankReceipts& w = forms::showChild<BankReceipts>();

    w.AddBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text),
              "You have already been adding a new record. To clear the changes, click on CANCEL button.");
    EXPECT_EQ(str(msgBox().last().title), "Cannot Add");

    // The company posts automatically: a new voucher starts posted with the stamp shown.
    EXPECT_EQ(w.PostOpt.value(), forms::CheckBox::vbChecked);
    EXPECT_EQ(str(w.PostBttn.caption()), "Un-Post");
    EXPECT_FALSE(w.PostPic.isHidden());
    w.PostBttn.click();
    EXPECT_EQ(w.PostOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(str(w.PostBttn.caption()), "Post");
    EXPECT_TRUE(w.PostPic.isHidden());

    w.CancelOption.setValue(forms::CheckBox::vbChecked);
    EXPECT_TRUE(w.CancelOption.font().bold());
    EXPECT_EQ(w.CancelOption.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
    EXPECT_FALSE(w.CancelOption.font().bold());
    EXPECT_EQ(w.CancelOption.palette().color(QPalette::WindowText), QColor(0x40, 0x40, 0x40));

    // Cancel in adding mode renews the voucher; in editing mode it reloads the stored one.
    w.Desc.setText("typed");
    w.CancelBttn.click();
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.Desc.text()), "");
    w.PrevBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(w.shownTranNo(), stored);
    w.Desc.setText("changed");
    w.CancelBttn.click();
    EXPECT_EQ(str(w.Desc.text()), "voucher 5");
    // Add in editing mode drops the changes without a question.
    w.AddBttn.click();
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "6");
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(VoucherWindowTest, RetrieveLastSavedBringsBackTheSavedVoucher)
{
    voucher(39, 1, "Petty Receipt");
    CashReceipts& w = forms::showChild<CashReceipts>();
    w.RetBttn.click();  // nothing saved yet
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text),
              "Last saved record not found. You may have deleted it or you may not have saved any record yet.");
    msgBox().clear();

    // A petty receipt entered through the window's boxes and lines.
    w.RecOpt[1].setValue(true);
    w.BankCode.setText(QString::number(kCash));
    EXPECT_EQ(str(w.BankAcc.text()), "Cash in Hand");
    ASSERT_TRUE(w.SubTran.recordset().TryMoveFirst().ok());
    ASSERT_TRUE(enterCell(w.Grid, 0, QString::number(kCustomer)));
    EXPECT_EQ(str(w.Grid.column(1).text()), "Gamma Stores");
    ASSERT_TRUE(enterCell(w.Grid, 3, "150.5"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "3");

    w.RetBttn.click();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "2");
    EXPECT_TRUE(w.RecOpt[1].value());
    EXPECT_EQ(str(w.TAmt.text()), "150.50");
    EXPECT_EQ(str(w.AmtWords.caption()), "Rupees one hundred fifty and 50/100 only.");
}

TEST_F(VoucherWindowTest, AVoucherHandedOverAtLoadOpensAndStaysTheLastSaved)
{
    const long long t = voucher(28, 7, "Petty Payment");
    Parent->LedgerRef = static_cast<int>(t);
    Parent->LOpen = true;
    BankPayments& w = forms::showChild<BankPayments>();
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "7");
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_EQ(w.LastTranNo, t);
    w.AddBttn.click();
    w.RetBttn.click();
    EXPECT_EQ(str(w.DocNo.text()), "7");

    w.unload();
    EXPECT_EQ(Parent->LedgerRef, 0);
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(VoucherWindowTest, CtrlSSavesOnceEvenFromTheLinesGrid)
{
    showMain();
    CashReceipts& w = forms::showChild<CashReceipts>();
    w.RecOpt[1].setValue(true);
    w.BankCode.setText(QString::number(kCash));
    focus(w.Grid);
    key(Qt::Key_S, Qt::ControlModifier);
    // A petty receipt without lines is refused, once.
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "Transaction must have some value greater than 0.");
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(VoucherWindowTest, DeleteRemovesTheVoucherWithItsLedgerLinesAndSettlementRows)
{
    const long long kept = voucher(39, 3, "Customer Receipt", kCash, 50, 0);
    const long long t = voucher(39, 4, "Customer Receipt", kCash, 80, 0);
    insert("AgingDr", {"TranNo", "DocNo", "PartyCode", "TranType", "TrAmount", "FYID", "CompanyID"},
           {t, 12, kCustomer, 39, 80, 1, 1});
    CashReceipts& w = forms::showChild<CashReceipts>();
    Parent->LedgerRef = static_cast<int>(t);
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    w.DocNo.setText("99");  // the question names the stored serial

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Delete Confirmation");
    EXPECT_TRUE(msgBox().last().text.contains("Serial No. 4?"));
    const auto rows = [this](const char* table, long long tranNo) {
        const QString sql = QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table));
        return testrows::Scalar(session().database(), db::Sql(sql, {tranNo})).toLongLong();
    };
    for (const char* table : {"Transactions", "SubTransactions", "AgingDr"})
        EXPECT_EQ(rows(table, t), 0) << table;
    EXPECT_EQ(rows("Transactions", kept), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "4");
}

class AsOperator : public VoucherWindowTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(AsOperator, ADeniedOpenRightRefusesPreviousAndNextButNotRetrieve)
{
    voucher(39, 1, "Petty Receipt");
    session().denyRight(108);
    CashReceipts& w = forms::showChild<CashReceipts>();
    w.PrevBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "You do not have access to Edit Cash Receipts");
    EXPECT_EQ(str(msgBox().last().title), "Not Allowed");
    EXPECT_TRUE(w.Adding);
}

TEST_F(AsOperator, APostedVoucherEditedWithoutThePostRightAsksFirst)
{
    session().denyRight(170);
    Parent->AutoPost = 0;
    const long long t = voucher(39, 1, "Petty Receipt", kCustomer, 0, 80);
    CashReceipts& w = forms::showChild<CashReceipts>();
    EXPECT_FALSE(w.PostBttn.isEnabled());
    Parent->LedgerRef = static_cast<int>(t);
    w.EditingRecord();
    ASSERT_EQ(w.PostOpt.value(), forms::CheckBox::vbChecked);

    w.Desc.setText("edited");
    msgBox().answer(forms::vbNo);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text),
              "Editing this transaction would require this voucher to be posted again. Do you want to continue?");
    EXPECT_EQ(str(msgBox().last().title), "Save Confirmation");
    EXPECT_EQ(msgBox().last().icon, 0);
    EXPECT_EQ(str(w.Desc.text()), "voucher 1");  // reloaded, nothing saved
    EXPECT_FALSE(w.Adding);

    w.Desc.setText("edited");
    msgBox().answer(forms::vbYes);
    w.SaveBttn.click();
    db::Recordset rs;
    rs.Open(db::Sql("SELECT Posted, Desc FROM Transactions WHERE TranNo = ?", {t}), Parent->Krovconn);
    EXPECT_EQ(rs["Posted"].toInt(), 0);  // stored unposted
    EXPECT_EQ(str(rs["Desc"].toString()), "edited");
}

TEST_F(AsOperator, ADeniedBalanceRightHidesOnlyTheCashOrBankBalance)
{
    session().denyRight(242);
    BankReceipts& w = forms::showChild<BankReceipts>();
    EXPECT_TRUE(w.CBBalance.isHidden());
    EXPECT_TRUE(w.BalLbl[1].isHidden());
    EXPECT_FALSE(w.PartyBal.isHidden());
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(AsOperator, NewAccountAndFindOpenTheirWindowsUnderTheirRights)
{
    QStringList opened;
    app::RegisterOpener("ModifyAccounts", [&] { opened << "ModifyAccounts"; });
    app::RegisterOpener("FindBankPayments", [&] { opened << "FindBankPayments"; });
    BankPayments& w = forms::showChild<BankPayments>();
    w.Desc.setText("half entered");
    w.CA.click();
    w.EditBttn.click();
    EXPECT_EQ(opened, (QStringList{"ModifyAccounts", "FindBankPayments"}));
    EXPECT_EQ(str(w.Desc.text()), "half entered");

    session().denyRight(12);
    w.CA.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "You do not have access to Chart of Accounts");
    EXPECT_EQ(opened.size(), 2);
    app::UnregisterWindow("ModifyAccounts");
    app::UnregisterWindow("FindBankPayments");
}

// ---- Code pickers and balances ----------------------------------------------------------------

TEST_F(VoucherWindowTest, TheBankBoxOffersBankAccountsAndTakesOneWithDownAndEnter)
{
    showMain();
    BankReceipts& w = forms::showChild<BankReceipts>();
    focus(w.BankCode);
    EXPECT_EQ(w.PickTarget, 2);
    key(Qt::Key_Down);  // an empty box shows no list
    EXPECT_FALSE(w.AccCodeList.isVisible());

    type("BANK");
    ASSERT_TRUE(w.AccCodeList.isVisible());
    ASSERT_EQ(w.AccCodeList.listCount(), 2);  // bank accounts only, without regard to case
    type("\b\b\b\bbeta");
    ASSERT_EQ(w.AccCodeList.listCount(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), &w.AccCodeList) << (focused() ? str(focused()->objectName()) : "none");
    key(Qt::Key_Return);
    EXPECT_EQ(str(w.BankCode.text()), "11001002");
    EXPECT_EQ(str(w.BankAcc.text()), "Beta Bank");
    EXPECT_EQ(focused(), &w.BankAcc);
    EXPECT_FALSE(w.AccCodeList.isVisible());
    EXPECT_EQ(str(w.CBBalance.text()), "0.00");  // no counted line
}

// The header from the top down: the cheque's boxes under the bank come before the job.
TEST_F(VoucherWindowTest, TabWalksTheBankVoucherFromTheSerialThroughTheChequeToTheParty)
{
    showMain();
    BankReceipts& w = forms::showChild<BankReceipts>();
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, {"DocNo", "TrDate", "RecOpt[0]", "BankCode", "BankAcc",
                                                       "CBBalance", "ChqNo", "ChqDt", "ChqBank", "JobList",
                                                       "EmpList", "Desc", "PartyCode"}));
}

TEST_F(VoucherWindowTest, LeavingTheBoxClearsACodeThatNamesNoAccount)
{
    showMain();
    CashPayments& w = forms::showChild<CashPayments>();
    focus(w.BankCode);
    type("cash");
    ASSERT_TRUE(w.AccCodeList.isVisible());
    key(Qt::Key_Tab);
    EXPECT_EQ(str(w.BankCode.text()), "");
    EXPECT_EQ(str(w.BankAcc.text()), "");
    EXPECT_EQ(str(w.CBBalance.text()), "0.00");
    forms::advanceTimers(500);
    EXPECT_FALSE(w.AccCodeList.isVisible());

    // Any account is accepted by its code, whatever the list offers.
    focus(w.BankCode);
    type(QString::number(kCustomer));
    EXPECT_EQ(str(w.BankAcc.text()), "Gamma Stores");
    key(Qt::Key_Tab);
    EXPECT_EQ(str(w.BankCode.text()), QString::number(kCustomer).toStdString());

    // Esc clears the box and hides the list; a ninth character is not taken.
    focus(w.BankCode);
    key(Qt::Key_Escape);
    EXPECT_EQ(str(w.BankCode.text()), "");
    type("123456789");
    EXPECT_EQ(str(w.BankCode.text()), "12345678");
}

TEST_F(VoucherWindowTest, EscAndDoubleClickInTheList)
{
    showMain();
    CashReceipts& w = forms::showChild<CashReceipts>();
    focus(w.PartyCode);
    type("gam");
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), &w.AccCodeList);
    key(Qt::Key_Escape);
    EXPECT_EQ(focused(), &w.PartyCode);
    EXPECT_EQ(str(w.PartyCode.text()), "");

    type("gam");
    ASSERT_TRUE(w.AccCodes.recordset().TryMoveFirst().ok());
    w.PickTarget = 3;
    QTest::mouseDClick(w.AccCodeList.viewport(), Qt::LeftButton, {},
                       w.AccCodeList.visualRect(w.AccCodeList.model()->index(0, 0)).center());
    EXPECT_EQ(str(w.PartyCode.text()), QString::number(kCustomer).toStdString());
    EXPECT_EQ(str(w.PartyAcc.text()), "Gamma Stores");
    EXPECT_EQ(focused(), &w.PartyCode);
}

TEST_F(VoucherWindowTest, PartyBalanceCountsUnpostedVouchersAndTheOpenInvoicesFollowTheParty)
{
    voucher(31, 1, "", kCustomer, 1000, 0);                        // posted invoice
    voucher(39, 1, "Customer Receipt", kCustomer, 0, 300, false);   // saved, not posted
    voucher(39, 2, "Customer Receipt", kCustomer, 0, 500, true, true);  // cancelled
    CashReceipts& w = forms::showChild<CashReceipts>();
    w.PartyCode.setText(QString::number(kCustomer));
    EXPECT_EQ(str(w.PartyAcc.text()), "Gamma Stores");
    EXPECT_EQ(str(w.PartyBal.text()), "700.00 Dr");
    EXPECT_TRUE(w.PendingRst.IsOpen());

    // A code that names no account clears the name and the employee and leaves the open items.
    w.PartyCode.setText("99999999");
    EXPECT_EQ(str(w.PartyAcc.text()), "");
    EXPECT_EQ(str(w.PartyBal.text()), "0.00");
    EXPECT_EQ(str(w.EmpList.text()), "");

    w.BankCode.setText(QString::number(kCash));
    EXPECT_EQ(str(w.CBBalance.text()), "0.00");  // the cash account has no counted line
}

// ---- Petty lines -------------------------------------------------------------------------------

TEST_F(VoucherWindowTest, PettyLinesAreCheckedAndTotalledAsTheyAreEntered)
{
    showMain();
    CashPayments& w = forms::showChild<CashPayments>();
    w.RecOpt[1].setValue(true);
    EXPECT_TRUE(w.PartyFrame.isHidden());
    EXPECT_FALSE(w.PettyFrame.isHidden());
    EXPECT_EQ(str(w.TAmt.text()), "0.00");
    focus(w.Grid);
    EXPECT_EQ(w.PickTarget, 1);

    // A description before the account is refused with its message.
    w.Grid.setCol(2);
    type("x");
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "Select account before entering description.");
    EXPECT_EQ(str(msgBox().last().title), "Select Account");

    // Letters narrow the pick list; committed they are refused and the cell stays empty.
    w.Grid.setCol(0);
    type("delta");
    EXPECT_TRUE(w.AccCodeList.isVisible());
    EXPECT_EQ(w.AccCodeList.listCount(), 1);
    EXPECT_FALSE(w.Grid.commitEdit());
    w.Grid.cancelEdit();
    EXPECT_EQ(str(w.Grid.column(0).text()), "");

    type(QString::number(kVendor));
    ASSERT_TRUE(w.Grid.commitEdit());
    EXPECT_EQ(str(w.Grid.column(1).text()), "Delta Supplies");

    w.Grid.setCol(3);
    type("123456789012345");  // fifteen characters: refused
    EXPECT_FALSE(w.Grid.commitEdit());
    w.Grid.cancelEdit();
    type("1234.5");
    ASSERT_TRUE(w.Grid.commitEdit());
    EXPECT_EQ(str(w.TAmt.text()), "1234.50");
    EXPECT_EQ(str(w.AmtWords.caption()), "Rupees one thousand, two hundred thirty-four and 50/100 only.");

    // A second line with a negative amount lowers the total.
    ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(1).ok());
    w.Grid.column(0).setText(QString::number(kVendor));
    w.Grid.setCol(3);
    type("-34.5");
    ASSERT_TRUE(w.Grid.commitEdit());
    EXPECT_EQ(str(w.TAmt.text()), "1200.00");
    EXPECT_EQ(str(w.Grid.column(3).text()), "(34.50)");
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(VoucherWindowTest, PettyAmountsKeepTwoDecimalsSoTheSavedVoucherBalances)
{
    CashPayments& w = forms::showChild<CashPayments>();
    w.RecOpt[1].setValue(true);
    w.BankCode.setText(QString::number(kCash));
    for (int line = 0; line < 3; ++line) {
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(line).ok());
        ASSERT_TRUE(enterCell(w.Grid, 0, QString::number(kVendor)));
        ASSERT_TRUE(enterCell(w.Grid, 3, "0.005"));
        EXPECT_EQ(str(w.Grid.column(3).text()), "0.01");
    }
    EXPECT_EQ(str(w.TAmt.text()), "0.03");
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
    const db::Value debits = testrows::Scalar(
        session().database(), db::Sql("SELECT Sum(Debit) FROM SubTransactions s INNER JOIN Transactions t ON "
                                      "s.TranNo = t.TranNo WHERE t.TranType = 29"));
    const db::Value credits = testrows::Scalar(
        session().database(), db::Sql("SELECT Sum(Credit) FROM SubTransactions s INNER JOIN Transactions t ON "
                                      "s.TranNo = t.TranNo WHERE t.TranType = 29"));
    EXPECT_DOUBLE_EQ(debits.toDouble(), 0.03);
    EXPECT_DOUBLE_EQ(credits.toDouble(), 0.03);
}

TEST_F(VoucherWindowTest, AdvanceBoxFiltersKeysAndDrivesTheTotals)
{
    showMain();
    CashReceipts& w = forms::showChild<CashReceipts>();
    focus(w.AdvTxt);
    w.AdvTxt.setCursorPosition(4);
    type(".");  // nothing selected: the text already holds a point
    EXPECT_EQ(str(w.AdvTxt.text()), "0.00");
    w.AdvTxt.selectWhole();
    type("9999999");
    type("9x");
    EXPECT_EQ(str(w.AdvTxt.text()), "99999999");
    type("9");
    EXPECT_EQ(str(w.AdvTxt.text()), "99999999");
    EXPECT_EQ(str(w.Amt2Party.text()), "99999999.00");
    EXPECT_EQ(str(w.AmtWords.caption()),
              "Rupees ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100 only.");
    w.AdvTxt.setText("");
    EXPECT_EQ(str(w.AdvTxt.text()), "0.00");
    w.AdvTxt.setText("7");
    focus(w.Desc);
    EXPECT_EQ(str(w.AdvTxt.text()), "7.00");
    EXPECT_EQ(str(w.Amt.text()), "7.00");

    focus(w.DocNo);
    type("12a.-");
    EXPECT_EQ(str(w.DocNo.text()), "12");
}

// In every voucher the advance box judges a key against its text as it will be once the key
// replaces the selection, and the totals leave the start of an amount being typed alone.
TEST_F(VoucherWindowTest, TheAdvanceTakesAnAmountTypedOverItsSelectedText)
{
    showMain();
    const std::vector<std::function<ReceiptPaymentWindow&()>> windows = {
        []() -> ReceiptPaymentWindow& { return forms::showChild<BankReceipts>(); },
        []() -> ReceiptPaymentWindow& { return forms::showChild<CashReceipts>(); },
        []() -> ReceiptPaymentWindow& { return forms::showChild<BankPayments>(); },
        []() -> ReceiptPaymentWindow& { return forms::showChild<CashPayments>(); }};
    for (const auto& show : windows) {
        ReceiptPaymentWindow& w = show();
        SCOPED_TRACE(str(w.objectName()));
        focus(w.AdvTxt);
        ASSERT_EQ(w.AdvTxt.selLength(), 4);  // "0.00", selected on entry
        type(".5");
        EXPECT_EQ(str(w.AdvTxt.text()), ".5");
        focus(w.Desc);
        EXPECT_EQ(str(w.AdvTxt.text()), "0.50");
        EXPECT_EQ(str(w.Amt.text()), "0.50");
    }
}

// ---- The allocation grid ----------------------------------------------------------------------

TEST_F(VoucherWindowTest, TheReceiptGridTakesOpenInvoicesByNumberAndComputesTheDeductions)
{
    openItem(true, 12, nullptr, 1, 1000, 1700, kCustomer);
    openItem(true, 5, nullptr, 2, 350, 0, kCustomer);
    showMain();
    CashReceipts& w = forms::showChild<CashReceipts>();
    forms::DataGrid& g = w.AgingGrid;
    focus(g);
    EXPECT_TRUE(w.F4Lbl.isVisible());

    // No customer yet: a number is refused without a word, F4 asks for the customer.
    EXPECT_FALSE(enterCell(g, 0, "12"));
    EXPECT_TRUE(g.editActive());  // the refused text waits in the cell
    g.cancelEdit();
    EXPECT_TRUE(msgBox().empty());
    key(Qt::Key_F4);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Select Customer");
    EXPECT_EQ(str(msgBox().last().text), "Select correct customer to view pending invoices.");
    g.setCol(11);
    EXPECT_FALSE(g.beginEdit());
    EXPECT_EQ(str(msgBox().last().text), "Select invoice no. before entering amount credited to party.");
    g.setCol(2);
    EXPECT_FALSE(g.beginEdit());
    EXPECT_EQ(str(msgBox().last().title), "Cannot Modify");
    msgBox().clear();

    w.PartyCode.setText(QString::number(kCustomer));
    EXPECT_FALSE(enterCell(g, 0, "999"));  // no such open invoice
    g.cancelEdit();
    EXPECT_TRUE(g.column(0).text().isEmpty());
    ASSERT_TRUE(enterCell(g, 0, "0012"));
    EXPECT_EQ(str(g.column(0).text()), "12");
    EXPECT_EQ(g.column(1).text(), Parent->FYStart.addDays(1).toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(str(g.column(2).text()), "1000.00");
    EXPECT_EQ(str(g.column(11).text()), "1000.00");
    EXPECT_EQ(g.column(12).text(), QString::number(kCustomer));
    EXPECT_EQ(str(w.Amt.text()), "1000.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "1000.00");

    // G.S.T. on the invoice's sales tax, W.H.T. on the total; a rate above 100 is refused.
    ASSERT_TRUE(enterCell(g, 7, "20"));
    EXPECT_EQ(str(g.column(8).text()), "340.00");
    EXPECT_EQ(str(g.column(2).text()), "660.00");
    EXPECT_FALSE(enterCell(g, 3, "100.01"));
    g.cancelEdit();
    ASSERT_TRUE(enterCell(g, 3, "1"));
    EXPECT_EQ(str(g.column(4).text()), "10.00");
    ASSERT_TRUE(enterCell(g, 4, "25"));  // a typed amount stands...
    EXPECT_EQ(str(g.column(2).text()), "635.00");
    ASSERT_TRUE(enterCell(g, 11, "350"));  // ...until the total is edited
    EXPECT_EQ(str(g.column(4).text()), "4.00");
    EXPECT_EQ(str(g.column(8).text()), "340.00");
    EXPECT_EQ(str(g.column(2).text()), "6.00");
    EXPECT_EQ(str(w.Amt.text()), "6.00");
    EXPECT_EQ(str(w.WHTax.text()), "4.00");
    EXPECT_EQ(str(w.GSTax.text()), "340.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "350.00");
    EXPECT_FALSE(enterCell(g, 11, "100000000"));
    g.cancelEdit();

    // Another invoice in the row keeps the rates and zeroes the amounts.
    ASSERT_TRUE(enterCell(g, 0, "5"));
    EXPECT_EQ(str(g.column(3).text()), "1.00");
    EXPECT_EQ(str(g.column(7).text()), "20.00");
    EXPECT_EQ(str(g.column(4).text()), "0.00");
    EXPECT_EQ(str(g.column(8).text()), "0.00");
    EXPECT_EQ(str(g.column(2).text()), "350.00");

    // The same invoice on a second row, with its full balance again.
    ASSERT_TRUE(w.AgingTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCell(g, 0, "5"));
    EXPECT_EQ(str(g.column(11).text()), "350.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "700.00");

    // F4 with a customer hands the window's type to the pending invoices dialog.
    testsupport::StandInWindow pending(QStringLiteral("PendingInvoices"));
    key(Qt::Key_F4);
    EXPECT_EQ(Parent->DocType, 39);
    EXPECT_EQ(pending.opened, 1);
    // Enter moves to the next cell, Tab leaves the grid.
    g.setCol(3);
    key(Qt::Key_Return);
    EXPECT_EQ(g.col(), 4);
    key(Qt::Key_Tab);
    EXPECT_NE(focused(), &g);
    EXPECT_FALSE(w.F4Lbl.isVisible());
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

TEST_F(VoucherWindowTest, TheSupplierNumberIsAPatternAndF4AsksForTheVendor)
{
    openItem(false, 40, "INV-3", 5, 300, 0, kVendor);
    openItem(false, 41, "INV-7", 2, 1005, 0, kVendor);
    showMain();
    BankPayments& w = forms::showChild<BankPayments>();
    forms::DataGrid& g = w.AgingGrid;
    focus(g);
    key(Qt::Key_F4);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Select Vendor");
    EXPECT_EQ(str(msgBox().last().text), "Select correct vendor to view pending invoices.");

    w.PartyCode.setText(QString::number(kVendor));
    EXPECT_FALSE(enterCell(g, 0, "INV-7'"));
    g.cancelEdit();
    ASSERT_TRUE(enterCell(g, 0, "INV*"));  // the earlier-dated bill
    EXPECT_EQ(str(g.column(0).text()), "INV-7");
    EXPECT_EQ(str(g.column(kAgDocNo).text()), "41");
    ASSERT_TRUE(enterCell(g, 3, "10"));
    EXPECT_EQ(str(g.column(4).text()), "100.00");  // 100.5 to the even 100
    EXPECT_EQ(str(w.Amt.text()), "905.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "1005.00");
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(VoucherWindowTest, AReceiptOverTwoOpenInvoicesIsSavedAndSettlesThem)
{
    constexpr long long kOtherCustomer = 12001004;
    account(kOtherCustomer, "Omega Mart", 120);
    app::LoadAccountList(*Parent);
    openItem(true, 12, nullptr, 1, 1000, 0, kCustomer);
    openItem(true, 13, nullptr, 2, 500, 0, kCustomer);
    CashReceipts& w = forms::showChild<CashReceipts>();
    forms::DataGrid& g = w.AgingGrid;
    w.BankCode.setText(QString::number(kCash));
    w.PartyCode.setText(QString::number(kCustomer));
    w.PostOpt.setValue(forms::CheckBox::vbChecked);
    ASSERT_TRUE(enterCell(g, 0, "12"));
    ASSERT_TRUE(enterCell(g, 3, "1"));
    ASSERT_TRUE(w.AgingTran.recordset().TryMoveTo(1).ok());
    ASSERT_TRUE(enterCell(g, 0, "13"));
    ASSERT_TRUE(enterCell(g, 11, "300"));
    ASSERT_TRUE(enterCell(g, 10, "5"));
    EXPECT_EQ(str(w.Amt.text()), "1285.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "1300.00");
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));

    const auto db = session().database();
    const long long tranNo =
        testrows::Scalar(db, db::Sql("SELECT Max(TranNo) FROM Transactions WHERE TranType = 39")).toLongLong();
    auto value = [&](const char* sql) { return testrows::Scalar(db, db::Sql(QString::fromLatin1(sql), {tranNo})).toDouble(); };
    EXPECT_DOUBLE_EQ(value("SELECT Received FROM Transactions WHERE TranNo = ?"), 1285);
    EXPECT_DOUBLE_EQ(value("SELECT TrAmount FROM Transactions WHERE TranNo = ?"), 1300);
    EXPECT_DOUBLE_EQ(value("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?"), 1300);
    EXPECT_DOUBLE_EQ(value("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ?"), 1300);
    EXPECT_DOUBLE_EQ(value("SELECT Count(*) FROM AgingDr WHERE TranNo = ? AND PartyCode = 12001003"), 2);

    // The open balances fell by the totals credited: invoice 12 is settled, 13 keeps 200.
    w.PartyCode.setText(QString::number(kCustomer));
    ASSERT_EQ(w.PendingRst.RecordCount(), 1);
    EXPECT_EQ(w.PendingRst.ValueAt(0, w.PendingRst.FieldIndex("DocNo")).toLongLong(), 13);
    EXPECT_DOUBLE_EQ(w.PendingRst.ValueAt(0, w.PendingRst.FieldIndex("BalAmt")).toDouble(), 200);

    // Loaded again, the rows and totals come back; under another customer the save refuses.
    Parent->LedgerRef = static_cast<std::int32_t>(tranNo);
    w.EditingRecord();
    EXPECT_EQ(str(g.column(0).textAt(0)), "12");
    EXPECT_EQ(str(g.column(4).textAt(0)), "10.00");
    EXPECT_EQ(str(g.column(2).textAt(1)), "295.00");
    EXPECT_EQ(str(w.Amt.text()), "1285.00");
    EXPECT_EQ(str(w.Amt2Party.text()), "1300.00");
    w.PartyCode.setText(QString::number(kOtherCustomer));
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    // The check names the last row of another party and goes to the first row of its invoice.
    EXPECT_EQ(str(msgBox().last().text), "Sale Invoice No. 13 does not belong to Omega Mart.");
    EXPECT_EQ(w.AgingTran.recordset().CurrentIndex(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Cannot Save");
}

} // namespace
