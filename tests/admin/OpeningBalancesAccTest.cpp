// The opening balances of accounts and the unpaid invoices and bills at the year start, driven
// as a user does: the grid's cells, totals and buttons, the saves, the delete and the print.
#include "admin/AdminWindows.h"
#include "admin/OBInvoices.h"
#include "admin/OpeningBalancesAcc.h"

#include "vouchers/CashReceipts.h"
#include "vouchers/PendingInvoices.h"
#include "vouchers/VoucherWindowFixture.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/StandIns.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using admin::OpeningBalancesAcc;
using testsupport::enterCell;
using testsupport::enterCellAt;
using testsupport::enterCellAtOrCancel;
using testsupport::showMain;

using vwindows::kBank;
using vwindows::kCustomer;
using vwindows::kVendor;
using vwindows::str;

// The voucher windows' session (a bank, a customer and a vendor in the shared account list),
// with the opening balance windows registered.
class OpeningBalancesTest : public vwindows::VoucherWindowTest {
protected:
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        admin::registerAdminWindows();
    }

    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    long long opening()
    {
        return scalar(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND CompanyID = 1"))
            .toLongLong();
    }
    int accounts()
    {
        return scalar(db::Sql("SELECT Count(*) FROM AccLevel3 INNER JOIN AccLevel1 ON AccLevel1.TypeID = "
                              "AccLevel3.Level1ID"))
            .toInt();
    }
    int stored(const char* table)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                              {opening()}))
            .toInt();
    }
    OpeningBalancesAcc& open()
    {
        showMain();
        return forms::showChild<OpeningBalancesAcc>();
    }
    // The pending invoice or bill window of the accounts window's current row, handed to `step`.
    template <class W>
    void pending(OpeningBalancesAcc& w, std::function<void(W&)> step)
    {
        forms::ModalScript modal;
        modal.next<W>(std::move(step));
        if (std::is_same_v<W, admin::OBInvoices>)
            w.PInvoices.click();
        else
            w.PBills.click();
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(modal.failures().isEmpty());
    }
};

TEST_F(OpeningBalancesTest, TheGridOffersARowForEveryAccountAndFiveHundredMore)
{
    OpeningBalancesAcc& w = open();
    EXPECT_EQ(w.TranNo.text().toLongLong(), opening());
    EXPECT_EQ(w.AccCount, accounts());
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), accounts() + 500);
    EXPECT_EQ(str(w.DTot.text()), "0.00");
    EXPECT_EQ(str(w.CTot.text()), "0.00");
    EXPECT_TRUE(w.DiffLbl.text().isEmpty());
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(OpeningBalancesTest, CodesAmountsAndTheDifference)
{
    OpeningBalancesAcc& w = open();
    forms::DataGrid& g = w.Grid;
    EXPECT_FALSE(enterCellAtOrCancel(g, 0, 0, "abc"));
    EXPECT_FALSE(enterCellAtOrCancel(g, 0, 0, "99999999"));
    EXPECT_TRUE(g.column(0).text().isEmpty());
    g.setCol(3);
    EXPECT_FALSE(g.beginEdit());  // an amount needs an account
    EXPECT_EQ(str(msgBox().last().text), "Select account before entering amount.");
    EXPECT_EQ(str(msgBox().last().title), "Select Account");
    msgBox().clear();

    ASSERT_TRUE(enterCellAt(g, 0, 0, QString::number(kBank)));
    EXPECT_EQ(str(g.column(1).text()), "Alpha Bank");
    ASSERT_TRUE(enterCell(g, 3, "100"));
    g.setCol(4);
    EXPECT_FALSE(g.beginEdit());  // Credit is locked while Debit holds a value
    ASSERT_TRUE(enterCellAt(g, 1, 0, QString::number(kCustomer)));
    ASSERT_TRUE(enterCell(g, 4, "90"));
    EXPECT_EQ(str(w.DTot.text()), "100.00");
    EXPECT_EQ(str(w.CTot.text()), "90.00");
    EXPECT_EQ(str(w.DiffLbl.text()), "There is a difference of Rs. 10.00 in totals.");
    ASSERT_TRUE(enterCell(g, 4, "100"));
    EXPECT_TRUE(w.DiffLbl.text().isEmpty());

    ASSERT_TRUE(enterCellAt(g, 2, 0, QString::number(kVendor)));
    EXPECT_FALSE(enterCell(g, 3, "123456789012.50"));  // 15 characters
    g.cancelEdit();
    ASSERT_TRUE(enterCell(g, 3, "12345678901.50"));
    ASSERT_TRUE(enterCell(g, 3, "-25"));
    EXPECT_EQ(str(g.column(3).text()), "(25.00)");
    EXPECT_EQ(str(w.DTot.text()), "75.00");
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

TEST_F(OpeningBalancesTest, ThePickListOpensAboveTheCellFromTheEleventhRowShown)
{
    OpeningBalancesAcc& w = open();
    forms::DataGrid& g = w.Grid;
    for (int row : {9, 10}) {
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row));
        g.setCol(0);
        ASSERT_TRUE(g.beginEdit());
        const int rowTop = g.mapTo(&w, QPoint(0, 0)).y() + forms::px(g.rowTop(g.row()));
        EXPECT_TRUE(w.AccCodeList.isVisible());
        if (row == 9) {
            EXPECT_GT(w.AccCodeList.y(), rowTop) << row;
        } else {
            EXPECT_LT(w.AccCodeList.y(), rowTop) << row;
        }
        g.cancelEdit();
    }
}

TEST_F(OpeningBalancesTest, ThePendingInvoiceButtonsNeedACustomerOrAVendor)
{
    OpeningBalancesAcc& w = open();
    w.PInvoices.click();  // an empty row: nothing
    w.PBills.click();
    EXPECT_TRUE(msgBox().empty());
    ASSERT_TRUE(enterCellAt(w.Grid, 0, 0, QString::number(kBank)));
    w.PInvoices.click();
    EXPECT_EQ(str(msgBox().last().text), "You can only give pending sale invoices for a customer.");
    EXPECT_EQ(str(msgBox().last().title), "Select a Customer");
    w.PBills.click();
    EXPECT_EQ(str(msgBox().last().text), "You can only give pending purchase invoices for a vendor.");
    EXPECT_EQ(str(msgBox().last().title), "Select a Vendor");
    // Import Balances shows the import of another year's balances.
    forms::ModalScript modal;
    w.ImportBal.click();
    EXPECT_EQ(modal.shown(), QStringList{"OpeningFYAcc"});
}

TEST_F(OpeningBalancesTest, SaveKeepsTheLinesWithAnAccountAndPrintSavesFirst)
{
    OpeningBalancesAcc& w = open();
    forms::DataGrid& g = w.Grid;
    w.SaveBttn.click();
    EXPECT_EQ(stored("SubTransactions"), 0);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), accounts() + 500);

    ASSERT_TRUE(enterCellAt(g, 0, 0, QString::number(kBank)));
    ASSERT_TRUE(enterCell(g, 3, "250"));
    ASSERT_TRUE(enterCellAt(g, 3, 0, QString::number(kBank)));  // the same account, no amount
    testsupport::StandInLayout list(QStringLiteral("AccOB"));
    testsupport::focus(g);
    testsupport::key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(stored("SubTransactions"), 2);
    EXPECT_EQ(list.shown, 0);
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_EQ(list.shown, 1);
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND [Desc] = 'Balance Brought "
                             "Forward' AND AccCode = ?",
                             {opening(), kBank}))
                  .toInt(),
              2);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND Debit IS NULL AND Credit "
                             "IS NULL",
                             {opening()}))
                  .toInt(),
              1);
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), accounts() + 500);
    EXPECT_TRUE(w.SaveBttn.isEnabled());
}

TEST_F(OpeningBalancesTest, DeleteRemovesTheLinesAndASaveRightAfterWritesNothingBack)
{
    testrows::Insert(session().database(), "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit"},
                     {opening(), kBank, "Alpha Bank", 40.0});
    testrows::Insert(session().database(), "AgingDr", {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType",
                                                        "TrAmount", "FYID", "CompanyID"},
                     {opening(), 5, Parent->FYStart, kCustomer, 11, 40.0, 1, 1});
    OpeningBalancesAcc& w = open();
    EXPECT_EQ(str(w.DTot.text()), "40.00");
    msgBox().answer(forms::vbNo);
    w.DelBttn.click();
    EXPECT_EQ(stored("SubTransactions"), 1);
    EXPECT_EQ(str(msgBox().last().text), "Are you sure, you want to delete opening balances?");
    EXPECT_EQ(str(msgBox().last().title), "Delete Confirmation");

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(stored("SubTransactions"), 0);
    w.SaveBttn.click();  // before the reload's second has passed
    EXPECT_EQ(stored("SubTransactions"), 0);
    EXPECT_FALSE(w.DelTimer.enabled());
    EXPECT_EQ(str(w.DTot.text()), "0.00");
    EXPECT_EQ(w.SubTran.recordset().RecordCount(), accounts() + 500);
    EXPECT_EQ(stored("AgingDr"), 1);  // the unpaid invoices stay
}

TEST_F(OpeningBalancesTest, UnpaidInvoicesSetTheDebitOfTheCustomer)
{
    OpeningBalancesAcc& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 0, 0, QString::number(kCustomer)));
    // Nothing typed: no row, "0.00" into Debit.
    pending<admin::OBInvoices>(w, [&](admin::OBInvoices& d) {
        EXPECT_EQ(str(d.windowTitle()), "Detail of Sale Invoices");
        EXPECT_EQ(str(d.PartyTxt.text()), "Gamma Stores");
        EXPECT_EQ(d.AgingTran.recordset().RecordCount(), 100);
        EXPECT_EQ(str(d.Tot.text()), "0.00");
        d.SaveBttn.click();
    });
    EXPECT_EQ(stored("AgingDr"), 0);
    EXPECT_EQ(str(w.Grid.column(3).text()), "0.00");

    // Cancel after edits writes nothing.
    pending<admin::OBInvoices>(w, [&](admin::OBInvoices& d) {
        ASSERT_TRUE(enterCell(d.InvoicesGrid, 0, "12"));
        d.CancelBttn.click();
    });
    EXPECT_EQ(stored("AgingDr"), 0);

    pending<admin::OBInvoices>(w, [&](admin::OBInvoices& d) {
        forms::DataGrid& g = d.InvoicesGrid;
        g.setCol(2);
        EXPECT_FALSE(g.beginEdit());
        EXPECT_EQ(msgBox().texts(),
                  (QStringList{"Select invoice no. before entering invoice balance amount.",
                               "Select invoice date before entering invoice balance amount."}));
        EXPECT_EQ(str(msgBox().last().title), "Select Invoice No.");
        EXPECT_FALSE(enterCell(g, 0, "99999999.01"));
        g.cancelEdit();
        ASSERT_TRUE(enterCell(g, 0, "99999999"));
        ASSERT_TRUE(enterCell(g, 1, Parent->FYStart.addYears(-1).toString(QStringLiteral("dd-MM-yyyy"))));
        ASSERT_TRUE(enterCell(g, 2, "-500"));
        EXPECT_EQ(str(d.Tot.text()), " (500.00)");
        d.SaveBttn.click();
    });
    EXPECT_EQ(stored("AgingDr"), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT TranDate FROM AgingDr")).toDate(), Parent->FYStart.addYears(-1));
    EXPECT_EQ(str(w.Grid.column(3).text()), "(500.00)");
    w.SaveBttn.click();
    EXPECT_DOUBLE_EQ(scalar(db::Sql("SELECT Debit FROM SubTransactions WHERE TranNo = ?", {opening()})).toDouble(),
                     -500);
}

TEST_F(OpeningBalancesTest, UnpaidBillsSetTheCreditOfTheSupplier)
{
    OpeningBalancesAcc& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 0, 0, QString::number(kVendor)));
    pending<admin::OBBills>(w, [&](admin::OBBills& d) {
        EXPECT_EQ(str(d.windowTitle()), "Detail of Purchase Invoices");
        forms::DataGrid& g = d.InvoicesGrid;
        EXPECT_FALSE(enterCell(g, 0, QString(251, 'x')));
        g.cancelEdit();
        ASSERT_TRUE(enterCell(g, 0, "INV-9"));
        ASSERT_TRUE(enterCell(g, 1, Parent->FYStart.toString(QStringLiteral("dd-MM-yyyy"))));
        ASSERT_TRUE(enterCell(g, 2, "300"));
        d.SaveBttn.click();
    });
    EXPECT_EQ(scalar(db::Sql("SELECT DocNo FROM AgingCr WHERE VendorInvNo = 'INV-9'")).toInt(), 1);
    EXPECT_EQ(str(w.Grid.column(4).text()), "300.00");
}

TEST_F(OpeningBalancesTest, SavedUnpaidInvoicesAreOfferedByF4InAReceipt)
{
    OpeningBalancesAcc& w = open();
    ASSERT_TRUE(enterCellAt(w.Grid, 0, 0, QString::number(kCustomer)));
    pending<admin::OBInvoices>(w, [&](admin::OBInvoices& d) {
        ASSERT_TRUE(enterCell(d.InvoicesGrid, 0, "31"));
        ASSERT_TRUE(enterCell(d.InvoicesGrid, 1, Parent->FYStart.addDays(-20).toString(QStringLiteral("dd-MM-yyyy"))));
        ASSERT_TRUE(enterCell(d.InvoicesGrid, 2, "700"));
        ASSERT_TRUE(enterCell(d.InvoicesGrid, 3, "70"));
        d.SaveBttn.click();
    });
    showMain();
    vouchers::CashReceipts& r = forms::showChild<vouchers::CashReceipts>();
    r.PartyCode.setText(QString::number(kCustomer));
    forms::ModalScript modal;
    int listed = 0;
    modal.next<vouchers::PendingInvoices>([&](vouchers::PendingInvoices& d) {
        listed = d.OpenItemsRst.RecordCount();
        EXPECT_EQ(str(d.InvoicesGrid.column(0).text()), "31");
        EXPECT_EQ(str(d.BalTxt.text()), "700.00");
    });
    testsupport::focus(r.AgingGrid);
    QTest::keyClick(&r.AgingGrid, Qt::Key_F4);
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

TEST_F(OpeningBalancesTest, WithoutAnOpeningDocumentTheWindowSaysSoAndWritesNothing)
{
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranType = 11"));
    OpeningBalancesAcc& w = open();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Record Not Found");
    ASSERT_TRUE(enterCellAt(w.Grid, 0, 0, QString::number(kBank)));
    ASSERT_TRUE(enterCell(w.Grid, 3, "10"));
    w.SaveBttn.click();
    EXPECT_EQ(msgBox().count(), 2);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE AccCode = ?", {kBank})).toInt(), 0);
}

} // namespace
