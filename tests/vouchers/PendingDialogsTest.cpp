// F4 in the allocation grid of the four receipt and payment windows: the pending invoices or
// pending bills dialog lists the party's open items and writes the chosen one into the row.
#include "vouchers/AllocationGrid.h"
#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"
#include "vouchers/PendingInvoices.h"
#include "VoucherWindowFixture.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::enterCell;
using testsupport::focus;
using testsupport::showMain;
using vwindows::kCustomer;
using vwindows::kVendor;
using vwindows::str;

class PendingDialogsTest : public vwindows::VoucherWindowTest {
protected:
    // F4 in the window's allocation grid with the dialog handed to `check`.
    void pressF4(vouchers::ReceiptPaymentWindow& w, std::function<void(vouchers::PendingItemsDialog&)> check)
    {
        forms::ModalScript modal;
        modal.next<vouchers::PendingItemsDialog>(std::move(check));
        // The release would go to whatever has the focus once the dialog has gone.
        focus(w.AgingGrid);
        QTest::keyClick(&w.AgingGrid, Qt::Key_F4);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_TRUE(modal.failures().isEmpty()) << str(modal.failures().join(" | "));
    }
    static void enter(vouchers::PendingItemsDialog& d)
    {
        int k = 13;
        d.InvoicesGrid_KeyPress(k);
    }
};

TEST_F(PendingDialogsTest, AnEmptyListShowsZeroTotalsAndAChoiceLeavesItOpen)
{
    showMain();
    vouchers::CashReceipts& w = forms::showChild<vouchers::CashReceipts>();
    w.PartyCode.setText(QString::number(kCustomer));
    bool checked = false;
    pressF4(w, [&](vouchers::PendingItemsDialog& d) {
        EXPECT_EQ(str(d.objectName()), "PendingInvoices");
        EXPECT_EQ(str(d.windowTitle()), "Pending Sale Invoices");
        EXPECT_EQ(d.OpenItemsRst.RecordCount(), 0);
        for (forms::TextBox* box : {&d.InvTxt, &d.RetTxt, &d.RecTxt, &d.WHTxt, &d.FTTxt, &d.STTxt, &d.AdvTxt,
                                    &d.DisTxt, &d.TotTxt, &d.BalTxt})
            EXPECT_EQ(str(box->text()), "0.00") << str(box->objectName());
        EXPECT_EQ(str(d.NoLbl.text()), "0 Invoices");
        EXPECT_EQ(d.PartyCodeLbl.text(), QString::number(kCustomer));
        EXPECT_EQ(str(d.PartyNameLbl.text()), "Gamma Stores");
        d.InvoicesGrid_DblClick();
        enter(d);
        EXPECT_TRUE(d.OpenItemsRst.IsOpen());  // still open: nothing was chosen
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(w.AgingGrid.column(0).text().isEmpty());
    EXPECT_TRUE(msgBox().empty());
}

// Each of the four windows opens its own dialog, and the choice goes into its own grid.
TEST_F(PendingDialogsTest, AChoicePaysTheWholeBalanceInTheCallersRowKeepingItsRates)
{
    struct Case {
        const char* name;
        std::function<vouchers::ReceiptPaymentWindow&()> open;
        int docType;
        bool receipt;
    };
    const std::vector<Case> cases = {
        {"BankReceipts", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::BankReceipts>(); }, 38, true},
        {"CashReceipts", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::CashReceipts>(); }, 39, true},
        {"BankPayments", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::BankPayments>(); }, 28, false},
        {"CashPayments", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::CashPayments>(); }, 29, false},
    };
    showMain();
    const long long invoice = openItem(true, 12, nullptr, 3, 1000, 1700, kCustomer);
    openItem(false, 40, "INV-3", 5, 800, 100, kVendor);
    // A saved, posted receipt and payment already settle 400 and 300.
    const long long receipt = voucher(39, 1, "Customer Receipt");
    insert("AgingDr", {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "Payment",
                       "FYID", "CompanyID"},
           {receipt, 12, Parent->FYStart.addDays(3), kCustomer, 39, 0, 400, 400, 1, 1});
    const long long payment = voucher(29, 1, "Vendor Payment");
    insert("AgingCr", {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TranType", "TrAmount",
                       "TotPayment", "Payment", "FYID", "CompanyID"},
           {payment, 40, "INV-3", Parent->FYStart.addDays(5), kVendor, 29, 0, 300, 300, 1, 1});
    (void)invoice;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showMain();
        vouchers::ReceiptPaymentWindow& w = c.open();
        w.PartyCode.setText(QString::number(c.receipt ? kCustomer : kVendor));
        forms::DataGrid& g = w.AgingGrid;
        // An unsaved row of the same item reduces nothing; its rates stay through the choice.
        ASSERT_TRUE(enterCell(g, 0, c.receipt ? "12" : "INV-3"));
        ASSERT_TRUE(enterCell(g, 3, "1"));
        ASSERT_TRUE(enterCell(g, 7, "20"));
        const QString balance = c.receipt ? "600.00" : "500.00";
        pressF4(w, [&](vouchers::PendingItemsDialog& d) {
            EXPECT_EQ(str(d.objectName()), c.receipt ? "PendingInvoices" : "PendingBills");
            EXPECT_EQ(Parent->DocType, c.docType);
            ASSERT_EQ(d.OpenItemsRst.RecordCount(), 1);
            EXPECT_EQ(str(d.NoLbl.text()), "1 Invoices");
            EXPECT_EQ(d.BalTxt.text(), balance);
            EXPECT_EQ(str(d.TotTxt.text()), c.receipt ? "400.00" : "300.00");
            EXPECT_EQ(str(d.InvoicesGrid.column(0).text()), c.receipt ? "12" : "INV-3");
            enter(d);
            EXPECT_FALSE(d.OpenItemsRst.IsOpen());  // chosen: the dialog has gone
        });
        EXPECT_EQ(str(g.column(0).text()), c.receipt ? "12" : "INV-3");
        EXPECT_EQ(g.column(2).text(), balance);
        EXPECT_EQ(g.column(11).text(), balance);
        for (int deduction : {4, 6, 8, 9, 10})
            EXPECT_DOUBLE_EQ(g.column(deduction).value().toDouble(), 0) << deduction;
        EXPECT_EQ(str(g.column(3).text()), "1.00");
        EXPECT_EQ(str(g.column(7).text()), "20.00");
        EXPECT_EQ(g.column(12).text(), QString::number(c.receipt ? kCustomer : kVendor));
        EXPECT_EQ(str(g.column(13).text()), c.receipt ? "1700" : "100");
        if (!c.receipt) {
            EXPECT_EQ(str(g.column(vouchers::kAgDocNo).text()), "40");
        }
        // The totals follow the row just written.
        EXPECT_EQ(w.Amt.text(), balance);
        EXPECT_EQ(w.Amt2Party.text(), balance);
        EXPECT_EQ(str(w.AdvAdj.text()), "0.00");
        w.unload();
    }
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

// A click on a cell of the grid's row, as the user clicks it.
void clickCell(forms::DataGrid& grid, int col)
{
    const QRect cell = grid.visualRect(grid.model()->index(grid.currentRow(), col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
}

// F4 pressed while the Invoice No. cell is being edited, on an item posted after the party was
// entered (so not in the list the typed numbers are looked up in): the chosen item stands, the
// dialog opens once, and the amount cell clicked next takes what the user types.
TEST_F(PendingDialogsTest, AChoiceIntoTheInvoiceCellBeingTypedStandsAndTheClickedCellTakesTheTyping)
{
    struct Case {
        const char* name;
        std::function<vouchers::ReceiptPaymentWindow&()> open;
        bool receipt;
    };
    const std::vector<Case> cases = {
        {"BankReceipts", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::BankReceipts>(); }, true},
        {"CashPayments", []() -> vouchers::ReceiptPaymentWindow& { return forms::showChild<vouchers::CashPayments>(); }, false},
    };
    showMain();
    openItem(true, 12, nullptr, 3, 1000, 0, kCustomer);
    openItem(false, 40, "INV-3", 5, 800, 0, kVendor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showMain();
        vouchers::ReceiptPaymentWindow& w = c.open();
        w.PartyCode.setText(QString::number(c.receipt ? kCustomer : kVendor));
        if (c.receipt)
            openItem(true, 20, nullptr, 6, 400, 0, kCustomer);
        else
            openItem(false, 41, "INV-9", 6, 400, 0, kVendor);
        forms::DataGrid& g = w.AgingGrid;
        focus(g);
        clickCell(g, vouchers::kAgInvoiceNo);  // the current cell: it opens for typing
        ASSERT_TRUE(g.editActive());

        forms::ModalScript modal;
        modal.next<vouchers::PendingItemsDialog>([](vouchers::PendingItemsDialog& d) {
            ASSERT_EQ(d.OpenItemsRst.RecordCount(), 2);
            ASSERT_TRUE(d.OpenItemsRst.TryMoveTo(1).ok());  // the later item
            enter(d);
        });
        ASSERT_EQ(QApplication::focusWidget(), g.editor());
        QTest::keyClick(g.editor(), Qt::Key_F4);  // where the focus is
        EXPECT_EQ(modal.shown(), QStringList{c.receipt ? "PendingInvoices" : "PendingBills"});
        showMain();
        EXPECT_FALSE(g.editActive());
        EXPECT_EQ(str(g.column(vouchers::kAgInvoiceNo).text()), c.receipt ? "20" : "INV-9");

        clickCell(g, vouchers::kAgTotPayment);
        testsupport::type("250");
        EXPECT_EQ(g.col(), vouchers::kAgTotPayment);
        testsupport::key(Qt::Key_Return);  // taken; the grid moves on to the next row
        EXPECT_EQ(str(g.column(vouchers::kAgInvoiceNo).textAt(0)), c.receipt ? "20" : "INV-9");
        EXPECT_EQ(str(g.column(vouchers::kAgTotPayment).textAt(0)), "250.00");
        EXPECT_EQ(str(g.column(vouchers::kAgPayment).textAt(0)), "250.00");
        EXPECT_EQ(str(w.Amt.text()), "250.00");
        w.unload();
    }
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

} // namespace
