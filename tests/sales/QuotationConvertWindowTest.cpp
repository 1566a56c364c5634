// The quotation window's two invoice conversions driven through its buttons and timers: the
// invoices made and opened, the mark, the refusals that write nothing, one invoice per save,
// closing during the wait, and a failure in the middle of the tick.
#include "sales/QuotationConversion.h"

#include "SalesWindowFixture.h"

#include "app/WindowRegistry.h"
#include "documents/DocumentLifeCycle.h"
#include "platform/db/Recordset.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace sales;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;

namespace {

std::string quoteStr(const QString& s) { return s.toStdString(); }

class QuoteWindowTest : public salestest::SalesWindowSession {
protected:
    Quotations& open() { return SalesWindowSession::open<Quotations>(10); }
    long long count(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    // The documents of the three types a conversion writes.
    long long documents() { return count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType IN (31, 32, 91)")); }
    long long invoices(int type)
    {
        return count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {type}));
    }
    QString mark()
    {
        return testrows::Scalar(session().database(),
                                db::Sql("SELECT Text11 FROM Transactions WHERE TranType = 91 ORDER BY TranNo DESC"))
            .toString();
    }
};

class QuoteOperatorTest : public QuoteWindowTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(QuoteWindowTest, ConvertingToEachKindMakesBothInvoicesAndOpensThem)
{
    Quotations& w = open();
    fill(w);
    w.SaveBttn.click();  // quotation 1, saved plainly
    fill(w);
    w.ConvertBttn3.click();
    ASSERT_TRUE(msgBox().empty()) << quoteStr(msgBox().last().text);
    ASSERT_TRUE(w.ConvertTimerInvoice.enabled());
    EXPECT_FALSE(w.ConvertBttn3.isEnabled());
    const std::int32_t quote = w.LastTranNo;
    // The saved quotation stays on screen until the tick, and what is typed meanwhile changes
    // nothing of what is converted.
    w.PrevBttn.click();
    EXPECT_EQ(quoteStr(w.DocNo.text()), "2");
    w.PartyNameTxt.setText(QStringLiteral("Somebody Else"));
    forms::advanceTimers(1000);
    forms::advanceTimers(1000);
    EXPECT_FALSE(w.ConvertTimerInvoice.enabled());
    ASSERT_EQ(invoices(31), 1);
    EXPECT_EQ(quoteStr(testrows::Scalar(session().database(),
                                        db::Sql("SELECT Text1 FROM Transactions WHERE TranType = 31"))
                           .toString()),
              "Gamma Stores");
    EXPECT_EQ(quoteStr(mark()), "Sales Tax Invoice No. 1");
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.ConvertBttn3.isEnabled());
    SaleInvoices* taxInvoice = forms::loadedChild<SaleInvoices>();
    ASSERT_NE(taxInvoice, nullptr);
    EXPECT_FALSE(taxInvoice->Adding);
    EXPECT_EQ(quoteStr(taxInvoice->TInc.text()), "585.00");

    // The same quotation again, to an invoice without tax: a second invoice, and the mark names it.
    Parent->LedgerRef = quote;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    EXPECT_TRUE(w.PostPic.isHidden());  // a quotation shows no posted stamp
    ASSERT_EQ(quoteStr(w.ConvLbl3.caption()), "Sales Tax Invoice No. 1");
    EXPECT_FALSE(w.ConvLbl.isHidden());  // "Converted To:" above the mark
    w.ConvertBttn4.click();
    ASSERT_TRUE(w.ConvertTimerInvoiceSimple.enabled());
    forms::advanceTimers(1000);
    EXPECT_EQ(invoices(31), 1);
    EXPECT_EQ(invoices(32), 1);
    EXPECT_EQ(quoteStr(mark()), "Invoice (Non Tax) No. 1");
    EXPECT_TRUE(w.Adding);
    for (forms::Label* mark : {&w.ConvLbl1, &w.ConvLbl2, &w.ConvLbl3})  // the new quotation shows no mark
        EXPECT_TRUE(mark->caption().isEmpty()) << quoteStr(mark->caption());
    EXPECT_TRUE(w.ConvLbl.isHidden());
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 2);
    EXPECT_TRUE(testrows::Scalar(session().database(),
                                 db::Sql("SELECT Text11 FROM Transactions WHERE TranType = 91 AND DocNo = 1"))
                    .toString()
                    .isEmpty());
    SaleInvoicesSimple* simple = forms::loadedChild<SaleInvoicesSimple>();
    ASSERT_NE(simple, nullptr);
    EXPECT_FALSE(simple->Adding);
    const long long tranNo = count(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 32"));
    EXPECT_DOUBLE_EQ(testrows::Scalar(session().database(),
                                      db::Sql("SELECT Sum(Debit) - Sum(Credit) FROM SubTransactions WHERE TranNo = ?",
                                              {tranNo}))
                         .toDouble(),
                     0);
    EXPECT_DOUBLE_EQ(testrows::Scalar(session().database(),
                                      db::Sql("SELECT TrAmount FROM AgingDr WHERE TranNo = ?", {tranNo}))
                         .toDouble(),
                     500);
}

TEST_F(QuoteWindowTest, RefusalsWriteNothing)
{
    Quotations& w = open();
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"cancelled on screen", [&] { w.CancelOption.setValue(forms::CheckBox::vbChecked); },
         "This quotation is cancelled. A cancelled quotation cannot be converted."},
        {"no customer name", [&] { w.PartyNameTxt.setText(QString()); }, "Select a correct customer."},
        {"no customer code", [&] { w.PartyCodeTxt.setText(QString()); }, "Select a correct customer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
        fill(w);
        c.spoil();
        for (forms::CommandButton* b : {&w.ConvertBttn3, &w.ConvertBttn4}) {
            msgBox().clear();
            b->click();
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(quoteStr(msgBox().last().text), c.text);
            EXPECT_EQ(quoteStr(msgBox().last().title), "Cannot Save");
        }
        EXPECT_FALSE(w.ConvertTimerInvoice.enabled());
        EXPECT_FALSE(w.ConvertTimerInvoiceSimple.enabled());
        forms::advanceTimers(2000);
        EXPECT_EQ(documents(), 0);
    }
}

TEST_F(QuoteOperatorTest, ADeniedRightRefusesItsKindOnly)
{
    Quotations& w = open();
    session().denyRight(95);
    fill(w);
    w.ConvertBttn4.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(quoteStr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(documents(), 0);
    msgBox().clear();
    w.ConvertBttn3.click();
    ASSERT_TRUE(msgBox().empty()) << quoteStr(msgBox().last().text);
    forms::advanceTimers(1000);
    EXPECT_EQ(invoices(31), 1);
    session().denyRight(95, false);
    session().denyRight(94);
    fill(w);
    w.ConvertBttn3.click();
    EXPECT_EQ(quoteStr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 1);
}

TEST_F(QuoteWindowTest, OneClickMakesOneInvoiceEvenWhileTheInvoiceWindowShowsAMessage)
{
    Quotations& w = open();
    // The invoice window cannot find the invoice: its message waits, and the timer is tried again.
    app::RegisterDocumentOpener(kSaleInvoiceType, [&](std::int32_t) {
        w.ConvertTimerInvoice.setEnabled(true);
        forms::MsgBox(QLatin1String(documents::kRecordNotFoundText), forms::vbInformation,
                      QLatin1String(documents::kRecordNotFoundTitle));
        return false;
    });
    msgBox().onBox([&](const forms::MsgBoxRecord&) { (void)w.ConvertTimerInvoice.fire(); });
    fill(w);
    w.ConvertBttn3.click();
    forms::advanceTimers(1000);
    msgBox().onBox(nullptr);
    forms::advanceTimers(3000);
    EXPECT_EQ(invoices(31), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_FALSE(w.ConvertTimerInvoice.enabled());

    // Closing the window during the wait converts nothing.
    fill(w);
    w.ConvertBttn3.click();
    ASSERT_TRUE(w.ConvertTimerInvoice.enabled());
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::advanceTimers(3000);
    EXPECT_EQ(invoices(31), 1);
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 2);
}

TEST_F(QuoteWindowTest, AFailureInTheTickLeavesNoInvoiceNoMarkAndNoSecondAttempt)
{
    // The receivable row, the last write of the invoice, is refused by the database.
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER QuoteTestRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Quotations& w = open();
    fill(w);
    w.ConvertBttn3.click();
    ASSERT_TRUE(msgBox().empty());
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(quoteStr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(invoices(31), 0);
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM AgingDr")), 0);
    EXPECT_TRUE(mark().isEmpty());
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.ConvertBttn3.isEnabled());
    forms::advanceTimers(5000);
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(QuoteWindowTest, CtrlSDuringTheWaitSavesNothingAndTheTickStillConvertsOnce)
{
    showMain();
    Quotations& w = open();
    const auto ctrlS = [&] {
        focus(w.Desc);
        key(Qt::Key_S, Qt::ControlModifier);
    };
    fill(w);
    w.ConvertBttn3.click();
    ASSERT_TRUE(w.ConvertTimerInvoice.enabled());
    ctrlS();
    EXPECT_TRUE(msgBox().empty()) << quoteStr(msgBox().last().text);
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 1);
    EXPECT_EQ(quoteStr(w.DocNo.text()), "1");
    forms::advanceTimers(1000);
    EXPECT_EQ(invoices(31), 1);
    EXPECT_EQ(quoteStr(mark()), "Sales Tax Invoice No. 1");

    // Out of the wait the same keys save the new quotation.
    fill(w);
    ctrlS();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91")), 2);
}
