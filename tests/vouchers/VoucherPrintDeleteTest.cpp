// Delete and print on the five voucher windows (the four receipts and payments and the general
// journal) driven through their buttons: the delete's refusals, its question with the stored
// serial, the voucher gone with its lines and settlement rows; the print tick's hand-over once
// per save, the posted-edit question before it, a refused save that prints nothing; and the
// journal's invoice number filling in the date of the posted invoice or bill it names.
#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"
#include "vouchers/GeneralJournal.h"
#include "vouchers/PendingItems.h"
#include "vouchers/PettyLines.h"
#include "HandedLines.h"
#include "VoucherWindowFixture.h"

#include "app/WindowRegistry.h"
#include "documents/DocumentLifeCycle.h"
#include "platform/forms/Timer.h"
#include "support/WindowDriving.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

using testsupport::enterCell;
using testsupport::focus;
using testsupport::showMain;

namespace {

using vwindows::kBank;
using vwindows::kCash;
using vwindows::kCustomer;
using vwindows::kVendor;
using vwindows::str;
constexpr long long kExpense = 60001009;

// A page layout standing in for a real one: it records what the print tick handed over (the
// type, the serial of the parent row and its lines as "D<debit>", "C<credit>" or the note's
// amounts), runs `during` while it is open, and releases the rows as every layout does.
class HandOverRecorder {
public:
    explicit HandOverRecorder(const char* name) : name_(QString::fromLatin1(name))
    {
        app::RegisterLayout(name_, {.show = [this](const app::LayoutArgs&) { return record(), true; },
                                    .query = {},
                                    .design = QString()});
    }
    ~HandOverRecorder() { app::UnregisterLayout(name_); }
    HandOverRecorder(const HandOverRecorder&) = delete;
    HandOverRecorder& operator=(const HandOverRecorder&) = delete;

    int shown = 0;
    int docType = 0;
    QString docNo;
    QStringList lines;
    std::function<void()> during;

private:
    void record()
    {
        ++shown;
        db::Recordset& rows = Parent->VoucherRst;
        docType = Parent->DocType;
        docNo = rows.IsOpen() && !rows.EOF() ? rows["DocNo"].value().toString() : QString();
        lines = vtest::HandedLines(rows);
        if (during)
            during();
        rows.Close();
    }
    QString name_;
};

class VoucherActionsTest : public vwindows::VoucherWindowTest {
protected:
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        account(kExpense, "Office Rent", 600);
        app::LoadAccountList(*Parent);
    }

    long long scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    void line(long long tranNo, long long acc, db::Value debit, db::Value credit)
    {
        insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
               {tranNo, acc, "", debit, credit});
    }
    // The open balance of the party's invoices (receivable) or bills (payable), as the receipts
    // and payments list them.
    double openBalance(vouchers::OpenItemSide side, long long party)
    {
        db::Recordset rs;
        rs.Open(vouchers::OpenItemsSql(side, party, Parent->FYID, Parent->CompanyID), Parent->Krovconn);
        double total = 0;
        for (bool more = !rs.EOF(); more; more = rs.TryMoveNext().ok() && !rs.EOF())
            total += rs["BalAmt"].value().toDouble();
        return total;
    }
    void load(documents::DocumentFormShell& w, long long tranNo)
    {
        Parent->LedgerRef = static_cast<std::int32_t>(tranNo);
        Parent->LOpen = true;
        w.EditingRecord();
        ASSERT_FALSE(w.Adding);
        ASSERT_EQ(w.shownTranNo(), tranNo);
    }
};

// ---- Delete, the five windows -------------------------------------------------------------

struct WindowCase {
    const char* window;
    int type;
    const char* nature;  // of the stored vouchers
    long long bank;      // their cash or bank account
    const char* aging;   // the table of the rows that go with the voucher
    vouchers::OpenItemSide side;
    long long party;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.window; }

documents::DocumentFormShell& openWindow(int type)
{
    switch (type) {
    case 38: return forms::showChild<vouchers::BankReceipts>();
    case 39: return forms::showChild<vouchers::CashReceipts>();
    case 28: return forms::showChild<vouchers::BankPayments>();
    case 29: return forms::showChild<vouchers::CashPayments>();
    default: return forms::showChild<vouchers::GeneralJournal>();
    }
}

class FiveWindows : public VoucherActionsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FiveWindows, DeleteAsksWithTheStoredSerialAndTakesTheVoucherWithItsRows)
{
    const WindowCase& c = GetParam();
    const bool receivable = c.side == vouchers::OpenItemSide::Receivable;
    documents::DocumentFormShell& w = openWindow(c.type);
    auto* docNo = w.findChild<forms::TextBox*>(QStringLiteral("DocNo"));
    ASSERT_NE(docNo, nullptr);

    // A new voucher is refused, with no stored voucher of the type and with some.
    w.DelBttn.click();
    const long long kept = voucher(c.type, 3, c.nature);
    const long long t = voucher(c.type, 4, c.nature, kExpense, 80);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    for (const forms::MsgBoxRecord& box : msgBox().boxes()) {
        EXPECT_EQ(str(box.text), "Select a record to be deleted.");
        EXPECT_EQ(str(box.title), "No Record Found");
        EXPECT_EQ(box.icon, forms::vbInformation);
    }

    // The open item of the party: an invoice or bill of 200 that the voucher settled with 80, or
    // the journal's own item of 80 beside it.
    openItem(receivable, 12, "B-12", 0, 200, 0, c.party);
    const auto agingRow = [&](const char* table, int docNo, int type, double amount, double paid) {
        QStringList fields = {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                              "CompanyID"};
        db::Params values = {t, docNo, Parent->FYStart, c.party, type, amount, paid, 1, 1};
        if (QLatin1String(table) == QLatin1String("AgingCr")) {
            fields << "VendorInvNo";
            values.push_back(QStringLiteral("B-%1").arg(docNo));
        }
        insert(table, fields, values);
    };
    if (c.type == 41)
        agingRow("AgingDr", 4, 41, 80, 0);
    else
        agingRow(c.aging, 12, c.type, 0, 80);
    const double before = openBalance(c.side, c.party);
    EXPECT_DOUBLE_EQ(before, c.type == 41 ? 280 : 120);

    // No: the question names the serial stored, not the one typed; the voucher stays loaded.
    load(w, t);
    docNo->setText(QStringLiteral("99"));
    msgBox().clear();
    msgBox().answer(forms::vbNo);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text),
              "Are you sure, you want to delete this transaction, Serial No. 4? Deleting this transaction will "
              "remove all the ledger entries in accounts relating to this transaction.");
    EXPECT_EQ(str(msgBox().last().title), "Delete Confirmation");
    EXPECT_EQ(msgBox().last().buttons, forms::vbYesNo);
    EXPECT_EQ(msgBox().last().icon, 0);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(w.shownTranNo(), t);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {t})), 1);

    // Yes on the posted voucher, after another window moved the hand-over slot: the voucher on
    // screen goes with its lines and rows, the item's balance is whole again, and its serial,
    // the highest, is proposed again.
    Parent->LedgerRef = static_cast<std::int32_t>(kept);
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 2);
    for (const char* table : {"Transactions", "SubTransactions", "AgingDr", "AgingCr"})
        EXPECT_EQ(scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                                 {t})),
                  0)
            << table;
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {kept})), 1);
    EXPECT_DOUBLE_EQ(openBalance(c.side, c.party), 200);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(docNo->text()), "4");

    // A voucher deleted meanwhile by someone else: "Record Not Found", no question, the window
    // keeps it on screen.
    load(w, kept);
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {kept}));
    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 3);
    EXPECT_EQ(str(msgBox().last().text), documents::kRecordNotFoundText);
    EXPECT_EQ(str(msgBox().last().title), "Record Not Found");
    EXPECT_FALSE(w.Adding);
}

INSTANTIATE_TEST_SUITE_P(
    Vouchers, FiveWindows,
    ::testing::Values(
        WindowCase{"BankReceipts", 38, "Petty Receipt", kBank, "AgingDr", vouchers::OpenItemSide::Receivable,
                   kCustomer},
        WindowCase{"CashReceipts", 39, "Petty Receipt", kCash, "AgingDr", vouchers::OpenItemSide::Receivable,
                   kCustomer},
        WindowCase{"BankPayments", 28, "Petty Payment", kBank, "AgingCr", vouchers::OpenItemSide::Payable,
                   kVendor},
        WindowCase{"CashPayments", 29, "Petty Payment", kCash, "AgingCr", vouchers::OpenItemSide::Payable,
                   kVendor},
        WindowCase{"GeneralJournal", 41, "2", 0, "AgingDr", vouchers::OpenItemSide::Receivable, kCustomer}),
    [](const auto& info) { return std::string(info.param.window); });

// ---- Print, the four receipt and payment windows --------------------------------------------

class FourVouchers : public VoucherActionsTest, public ::testing::WithParamInterface<WindowCase> {};

// A user types a petty voucher and prints it: the tick, a second later, hands the saved
// voucher's lines of its other side to the note; "Voucher" hands every line, debits first, to the
// posting voucher; each time a new voucher follows.
TEST_P(FourVouchers, PrintAndVoucherHandTheSavedVoucherOverOnTheTick)
{
    const WindowCase& c = GetParam();
    showMain();
    auto& w = static_cast<vouchers::ReceiptPaymentWindow&>(openWindow(c.type));
    HandOverRecorder note("RecPayPetty");
    HandOverRecorder page("Voucher1");
    const auto typePetty = [&] {
        w.RecOpt[1].setValue(true);
        w.BankCode.setText(QString::number(c.bank));
        for (const auto& [row, amount] : {std::pair{0, "30"}, std::pair{1, "50"}}) {
            ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(row).ok());
            ASSERT_TRUE(enterCell(w.Grid, vouchers::kPettyAccCode, QString::number(kExpense)));
            ASSERT_TRUE(enterCell(w.Grid, vouchers::kPettyAmount, QString::fromLatin1(amount)));
        }
    };

    typePetty();
    const QString first = w.DocNo.text();
    w.PrintBill[0].click();
    ASSERT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
    ASSERT_TRUE(w.PrintTimer.enabled());
    EXPECT_EQ(note.shown, 0);  // the saved voucher waits on screen for the tick
    EXPECT_EQ(str(w.DocNo.text()), str(first));
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_EQ(note.shown, 1);
    EXPECT_EQ(note.docType, c.type);
    EXPECT_EQ(str(note.docNo), str(first));
    EXPECT_EQ(note.lines, (QStringList{"30", "50"}));
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(w.DocNo.text().toInt(), first.toInt() + 1);

    typePetty();
    w.PrintBill[1].click();
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_EQ(page.shown, 1);
    EXPECT_EQ(str(page.docNo), std::to_string(first.toInt() + 1));
    // The bank vouchers post one bank line for the total, the cash vouchers one cash line for each.
    const QStringList posted = c.type == 38   ? QStringList{"D80", "C50", "C30"}
                               : c.type == 28 ? QStringList{"D50", "D30", "C80"}
                                              : QStringList{"D50", "D30", "C50", "C30"};
    EXPECT_EQ(page.lines, posted);
    EXPECT_EQ(note.shown, 1);
    EXPECT_TRUE(w.Adding);

    // Ctrl+P prints the note.
    typePetty();
    focus(w.Desc);
    testsupport::key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_EQ(note.shown, 2);
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

INSTANTIATE_TEST_SUITE_P(
    Vouchers, FourVouchers,
    ::testing::Values(
        WindowCase{"BankReceipts", 38, "", kBank, "AgingDr", vouchers::OpenItemSide::Receivable, kCustomer},
        WindowCase{"CashReceipts", 39, "", kCash, "AgingDr", vouchers::OpenItemSide::Receivable, kCustomer},
        WindowCase{"BankPayments", 28, "", kBank, "AgingCr", vouchers::OpenItemSide::Payable, kVendor},
        WindowCase{"CashPayments", 29, "", kCash, "AgingCr", vouchers::OpenItemSide::Payable, kVendor}),
    [](const auto& info) { return std::string(info.param.window); });

// ---- Print, the journal ---------------------------------------------------------------------

class JournalPrintTest : public VoucherActionsTest {
protected:
    // A stored voucher of 40, debit the expense, credit the cash; returns its TranNo.
    long long journal(int docNo, bool posted)
    {
        const long long t = voucher(41, docNo, "0", kExpense, 40, 0, posted);
        line(t, kCash, db::Value(), 40.0);
        return t;
    }
};

TEST_F(JournalPrintTest, ThePostedEditQuestionComesOnlyForATickedPostedBoxADisabledPostButtonAndNoAutoPost)
{
    HandOverRecorder page("Voucher1");
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    struct Case {
        bool posted;
        bool postButton;
        int autoPost;
        int answer;  // to the question, when it comes
        bool asked;
        bool printed;
        bool storedPosted;  // after the print
    };
    const Case cases[] = {
        {false, false, 0, 0, false, true, false}, {true, true, 0, 0, false, true, true},
        {true, false, 1, 0, false, true, true},   {true, false, 0, forms::vbYes, true, true, false},
        {true, false, 0, forms::vbNo, true, false, true},
    };
    int docNo = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(docNo);
        const long long t = journal(++docNo, c.posted);
        Parent->AutoPost = c.autoPost;
        load(w, t);
        w.PostBttn.setEnabled(c.postButton);
        w.Desc.setText(QStringLiteral("edited"));
        msgBox().clear();
        if (c.answer)
            msgBox().answer(c.answer);
        const int shownBefore = page.shown;
        w.PrintBill[0].click();
        EXPECT_EQ(msgBox().count(), c.asked ? 1 : 0) << str(msgBox().texts().join(" | "));
        if (c.asked) {
            EXPECT_EQ(str(msgBox().last().text), "Editing this transaction would require this voucher to be posted "
                                                 "again. Do you want to continue?");
            EXPECT_EQ(str(msgBox().last().title), "Save Confirmation");
        }
        EXPECT_EQ(w.PrintTimer.fire(), c.printed);
        EXPECT_EQ(page.shown - shownBefore, c.printed ? 1 : 0);
        EXPECT_EQ(scalar(db::Sql("SELECT Posted FROM Transactions WHERE TranNo = ?", {t})) != 0, c.storedPosted);
        if (c.printed) {
            EXPECT_TRUE(w.Adding);
        } else {
            // Reloaded as stored: the edit is gone, the voucher still on screen.
            EXPECT_FALSE(w.Adding);
            EXPECT_EQ(str(w.Desc.text()), "voucher " + std::to_string(docNo));
        }
    }
}

TEST_F(JournalPrintTest, OneSavePrintsOnceEvenWhenTheUserSavesAgainWhileTheVoucherIsOpen)
{
    HandOverRecorder page("Voucher1");
    showMain();
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    load(w, journal(5, true));
    page.during = [&] {
        EXPECT_FALSE(w.PrintTimer.fire());  // off before the page opened
        // The voucher is held until the page closes: its keys do nothing.
        focus(w.Desc);
        testsupport::key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w.PrintTimer.enabled());
        EXPECT_FALSE(w.Adding);
    };
    w.PrintBill[0].click();
    ASSERT_TRUE(w.PrintTimer.fire());
    EXPECT_EQ(page.shown, 1);
    EXPECT_EQ(page.lines, (QStringList{"D40", "C40"}));
    EXPECT_EQ(page.docType, 41);
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_FALSE(w.PrintTimer.fire());
    EXPECT_EQ(page.shown, 1);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 41")), 1);
    // After the page closed a new voucher is on screen.
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(str(w.DocNo.text()), "6");
    EXPECT_TRUE(msgBox().empty()) << str(msgBox().texts().join(" | "));
}

TEST_F(JournalPrintTest, ARefusedSavePrintsNothingAndTheNotesSaveUntilTheirLayoutsCome)
{
    HandOverRecorder page("Voucher1");
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    const long long t = voucher(41, 5, "0", kExpense, 40);
    load(w, t);
    w.PrintBill[0].click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text), "Totals of debits and credits must be equal.");
    EXPECT_EQ(str(msgBox().last().title), "Cannot Save");
    EXPECT_FALSE(w.PrintTimer.enabled());
    EXPECT_FALSE(w.PrintTimer.fire());
    EXPECT_EQ(page.shown, 0);
    EXPECT_FALSE(w.Adding);

    // "Debit Note" and "Credit Note": the voucher is saved and a new one follows; while their
    // layouts are not there nothing is printed and the message names the layout.
    line(t, kCash, db::Value(), 40.0);
    for (int note : {1, 2}) {
        SCOPED_TRACE(note);
        msgBox().clear();
        load(w, t);
        w.Desc.setText(QStringLiteral("note %1").arg(note));
        w.PrintBill[note].click();
        ASSERT_TRUE(w.PrintTimer.fire());
        ASSERT_EQ(msgBox().count(), 1) << str(msgBox().texts().join(" | "));
        EXPECT_EQ(str(msgBox().last().title), "Not Available");
        EXPECT_TRUE(msgBox().last().text.contains(note == 1 ? QStringLiteral("DebitNote2") : QStringLiteral("CreditNote2")))
            << str(msgBox().last().text);
        EXPECT_TRUE(w.Adding);
        const db::Value desc =
            testrows::Scalar(session().database(), db::Sql("SELECT [Desc] FROM Transactions WHERE TranNo = ?", {t}));
        EXPECT_EQ(str(desc.toString()), "note " + std::to_string(note));
    }
    EXPECT_EQ(page.shown, 0);
}

// ---- The journal's invoice number ---------------------------------------------------------------

TEST_F(VoucherActionsTest, LeavingTheInvoiceNumberFillsInTheDateOfThePostedInvoiceOrBillItNames)
{
    // Type, serial, day; posted, cancelled, year and company where not the usual.
    voucher(31, 7, "", 0, 0, 0, true, false, 1, 1, 10);
    voucher(32, 8, "", 0, 0, 0, true, false, 1, 1, 11);
    voucher(21, 9, "", 0, 0, 0, true, false, 1, 1, 12);
    voucher(22, 10, "", 0, 0, 0, true, false, 1, 1, 13);
    voucher(31, 11, "", 0, 0, 0, false, false, 1, 1, 14);
    voucher(31, 12, "", 0, 0, 0, true, true, 1, 1, 15);
    voucher(31, 13, "", 0, 0, 0, true, false, 2, 1, 16);
    voucher(31, 14, "", 0, 0, 0, true, false, 1, 2, 17);
    showMain();
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    const QDate picked = Parent->FYStart.addDays(100);
    struct Case {
        int choice;
        const char* invoiceNo;
        int day;  // of the date found; -1 the picked date stays
    };
    const Case cases[] = {
        {2, "7", 10},   {2, "8", 11},   {1, "9", 12},    {1, "10", 13},  {0, "7", -1},  {2, "abc", -1},
        {2, "11", -1},  {2, "12", -1},  {2, "13", -1},   {2, "14", -1},  {2, "9", -1},  {1, "7", -1},
        {2, "1,000", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice) + " " + c.invoiceNo);
        w.JVType.setListIndex(c.choice);
        w.D1Dt.setValue(picked);
        focus(w.D1);
        w.D1.setText(QString::fromLatin1(c.invoiceNo));
        focus(w.DocNo);
        EXPECT_EQ(w.D1Dt.value(), c.day < 0 ? picked : Parent->FYStart.addDays(c.day));
    }
    // Entering and leaving without typing takes the date again over a hand-picked one.
    w.JVType.setListIndex(2);
    w.D1.setText(QStringLiteral("7"));
    w.D1Dt.setValue(picked);
    focus(w.D1);
    focus(w.DocNo);
    EXPECT_EQ(w.D1Dt.value(), Parent->FYStart.addDays(10));
    EXPECT_TRUE(msgBox().empty());
}

} // namespace
