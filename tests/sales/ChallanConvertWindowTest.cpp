// The delivery challan window's two invoice conversions through its buttons and timers: the
// rights of each kind, the Cancel box, the hand-over into an invoice window showing another
// document, and a failure in the middle of the tick.
#include "sales/ChallanConversion.h"
#include "sales/DeliveryChallans.h"

#include "SalesWindowFixture.h"

#include "platform/db/Recordset.h"

#include <QLineEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace sales;
using testsupport::enterCell;

namespace {

std::string dcStr(const QString& s) { return s.toStdString(); }

class ChallanConvertTest : public salestest::SalesWindowSession {
protected:
    DeliveryChallans& open() { return SalesWindowSession::open<DeliveryChallans>(40); }
    void fill(DeliveryChallans& w)
    {
        w.PartyCodeTxt.setText(QStringLiteral("12001005"));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(enterCell(w.Grid, documents::kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(enterCell(w.Grid, documents::kLineQuantity, QStringLiteral("2")));
        msgBox().clear();
    }
    long long count(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    long long ofType(int type) { return count(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {type})); }
    QString invoiceMark()
    {
        return testrows::Scalar(session().database(), db::Sql("SELECT Text10 FROM Transactions WHERE TranType = 94"))
            .toString();
    }
};

class ChallanConvertOperatorTest : public ChallanConvertTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(ChallanConvertOperatorTest, ADeniedRightLeavesTheChallanUnsavedAndTheOtherKindWorks)
{
    session().denyRight(95);
    DeliveryChallans& w = open();
    fill(w);
    w.ConvertBttn4.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dcStr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(ofType(94), 0);
    msgBox().clear();
    w.ConvertBttn3.click();
    ASSERT_TRUE(msgBox().empty()) << dcStr(msgBox().last().text);
    forms::advanceTimers(1000);
    EXPECT_EQ(ofType(31), 1);
    EXPECT_EQ(ofType(32), 0);
    EXPECT_EQ(dcStr(invoiceMark()), "Sales Tax Invoice No. 1");
    EXPECT_TRUE(w.Adding);
}

TEST_F(ChallanConvertTest, ACancelledChallanIsRefusedBeforeItIsSaved)
{
    DeliveryChallans& w = open();
    fill(w);
    w.CancelOption.setValue(forms::CheckBox::vbChecked);
    w.ConvertBttn3.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dcStr(msgBox().last().text), kChallanCancelledText);
    EXPECT_EQ(ofType(94), 0);
    EXPECT_FALSE(w.ConvertTimerInvoice.enabled());
}

TEST_F(ChallanConvertTest, TheHandOverReplacesWhatTheInvoiceWindowShowsWithoutAQuestion)
{
    Parent->SalMod_Click(55);
    SaleInvoicesSimple* invoiceWindow = forms::loadedChild<SaleInvoicesSimple>();
    ASSERT_NE(invoiceWindow, nullptr);
    invoiceWindow->PartyNameTxt.setText(QStringLiteral("typed, never saved"));
    DeliveryChallans& w = open();
    fill(w);
    w.ConvertBttn4.click();
    ASSERT_TRUE(w.ConvertTimerInvoice2.enabled());
    forms::advanceTimers(1000);
    EXPECT_TRUE(msgBox().empty()) << dcStr(msgBox().last().text);
    ASSERT_EQ(ofType(32), 1);
    EXPECT_FALSE(invoiceWindow->Adding);
    EXPECT_EQ(invoiceWindow->shownTranNo(), count(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 32")));
    EXPECT_EQ(dcStr(invoiceWindow->PartyNameTxt.text()), "Gamma Stores");
    EXPECT_EQ(dcStr(invoiceMark()), "Invoice (Non Tax) No. 1");
}

TEST_F(ChallanConvertTest, AFailureInTheTickLeavesNoInvoiceNoMarkAndNoSecondAttempt)
{
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER ChallanTestRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    DeliveryChallans& w = open();
    fill(w);
    w.ConvertBttn3.click();
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dcStr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(ofType(31), 0);
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM StockFlow")), 1);  // the challan's line alone
    EXPECT_TRUE(invoiceMark().isEmpty());
    EXPECT_EQ(ofType(94), 1);
    EXPECT_TRUE(w.Adding);
    forms::advanceTimers(5000);
    EXPECT_EQ(msgBox().count(), 1);
}
