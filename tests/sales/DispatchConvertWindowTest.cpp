// The dispatch conversions driven through the quotation's and the sales tax invoice's buttons
// and timers: the orders, challans and gate passes written and handed over, the marks, the
// refusals that write nothing, the "Convert Confirmation" question, one target per save, closing
// during the wait, and a failure in the middle of the tick.
#include "sales/DispatchConversion.h"
#include "sales/DeliveryChallans.h"

#include "SalesWindowFixture.h"

#include "app/WindowRegistry.h"
#include "documents/DocumentConversion.h"

#include <sqlite3.h>

using namespace sales;

namespace {

std::string dispStr(const QString& s) { return s.toStdString(); }

class DispatchConvertTest : public salestest::SalesWindowSession {
protected:
    void SetUp() override
    {
        SalesWindowSession::SetUp();
        // The order and gate pass windows are stood in for: the hand-over is recorded.
        for (const int type : {documents::kSaleOrderType, documents::kGatePassOutType})
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened_.push_back({type, tranNo});
                return true;
            });
        Parent->AutoPost = 1;
    }
    void TearDown() override
    {
        for (const int type : {documents::kSaleOrderType, documents::kGatePassOutType})
            app::UnregisterDocumentOpener(type);
        SalesWindowSession::TearDown();
    }
    Quotations& quotations() { return open<Quotations>(10); }
    SaleInvoices& invoices() { return open<SaleInvoices>(50); }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    long long ofType(int type)
    {
        return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {type})).toLongLong();
    }
    long long all() { return scalar(db::Sql("SELECT Count(*) FROM Transactions")).toLongLong(); }
    db::Value column(std::int32_t tranNo, const char* name)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(name)),
                              {tranNo}));
    }
    std::int32_t lastOfType(int type)
    {
        return static_cast<std::int32_t>(
            scalar(db::Sql("SELECT Max(TranNo) FROM Transactions WHERE TranType = ?", {type})).toLongLong());
    }
    bool anyTimer(SalesWindow& w)
    {
        for (forms::Timer* t : {&w.ConvertTimerOrder, &w.ConvertTimerDC, &w.ConvertTimerOGP})
            if (t->enabled())
                return true;
        return false;
    }

    std::vector<std::pair<int, std::int32_t>> opened_;
};

class DispatchOperatorTest : public DispatchConvertTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(DispatchConvertTest, AQuotationBecomesAnOrderAndAChallanAndIsMarkedByBoth)
{
    Quotations& w = quotations();
    fill(w);
    w.ConvertBttn.click();
    ASSERT_TRUE(msgBox().empty()) << dispStr(msgBox().last().text);
    ASSERT_TRUE(w.ConvertTimerOrder.enabled());
    EXPECT_FALSE(w.ConvertBttn.isEnabled());
    const std::int32_t quote = w.LastTranNo;
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(93), 1);
    const std::int32_t order = lastOfType(93);
    EXPECT_EQ(dispStr(column(order, "Text1").toString()), "Gamma Stores");
    EXPECT_DOUBLE_EQ(column(order, "TrAmount").toDouble(), 500);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {order})).toLongLong(), 1);
    EXPECT_EQ(dispStr(column(quote, "Text9").toString()), "Order No. 1");
    EXPECT_EQ(opened_, (std::vector<std::pair<int, std::int32_t>>{{93, order}}));
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.ConvertBttn.isEnabled());
    EXPECT_FALSE(w.ConvertTimerOrder.enabled());

    // Opened again it shows its mark, and becomes a challan, which opens in its window.
    Parent->LedgerRef = quote;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(dispStr(w.ConvLbl1.caption()), "Order No. 1");
    w.ConvertBttn2.click();
    ASSERT_TRUE(w.ConvertTimerDC.enabled());
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(94), 1);
    EXPECT_EQ(dispStr(column(quote, "Text10").toString()), "D.C. No. 1");
    DeliveryChallans* challans = forms::loadedChild<DeliveryChallans>();
    ASSERT_NE(challans, nullptr);
    EXPECT_FALSE(challans->Adding);
    EXPECT_EQ(challans->shownTranNo(), lastOfType(94));
    EXPECT_EQ(dispStr(challans->PartyNameTxt.text()), "Gamma Stores");

    // A second order: the mark names it.
    Parent->LedgerRef = quote;
    w.EditingRecord();
    w.ConvertBttn.click();
    forms::advanceTimers(1000);
    EXPECT_EQ(ofType(93), 2);
    EXPECT_EQ(dispStr(column(quote, "Text9").toString()), "Order No. 2");
    EXPECT_EQ(dispStr(column(quote, "Text10").toString()), "D.C. No. 1");
}

TEST_F(DispatchConvertTest, APostedInvoiceBecomesAGatePassAndAChallan)
{
    SaleInvoices& w = invoices();
    fill(w);
    ASSERT_EQ(w.PostOpt.value(), forms::CheckBox::vbChecked);
    w.D2.setText(QStringLiteral("12"));
    w.D2Dt.setText(QStringLiteral("03-02-2024"));
    w.ConvertBttn3.click();
    ASSERT_TRUE(msgBox().empty()) << dispStr(msgBox().last().text);
    const std::int32_t invoice = w.LastTranNo;
    ASSERT_TRUE(w.ConvertTimerOGP.enabled());
    // The saved invoice stays until the tick, and what is typed meanwhile is not converted.
    w.PrevBttn.click();
    EXPECT_EQ(dispStr(w.DocNo.text()), "1");
    w.D2.setText(QStringLiteral("typed meanwhile"));
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(30), 1);
    const std::int32_t pass = lastOfType(30);
    EXPECT_EQ(dispStr(column(pass, "D2").toString()), "12");
    EXPECT_EQ(column(pass, "Posted").toInt(), 1);
    EXPECT_EQ(dispStr(column(invoice, "Text10").toString()), "O.G.P. No. 1");
    EXPECT_EQ(opened_, (std::vector<std::pair<int, std::int32_t>>{{30, pass}}));
    EXPECT_TRUE(w.Adding);

    Parent->LedgerRef = invoice;
    w.EditingRecord();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(dispStr(w.ConvLbl2.caption()), "O.G.P. No. 1");
    w.ConvertBttn2.click();
    ASSERT_TRUE(w.ConvertTimerDC.enabled());
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(94), 1);
    const std::int32_t challan = lastOfType(94);
    EXPECT_TRUE(column(challan, "D2").toString().isEmpty());
    EXPECT_DOUBLE_EQ(column(challan, "TrAmount").toDouble(), 585);  // the net total
    EXPECT_EQ(dispStr(column(invoice, "D2").toString()), "1");
    EXPECT_EQ(column(invoice, "D2Date").toString(), documents::ConversionMarkDate(QDate::currentDate()));
    EXPECT_EQ(column(invoice, "Posted").toInt(), 1);
    DeliveryChallans* challans = forms::loadedChild<DeliveryChallans>();
    ASSERT_NE(challans, nullptr);
    EXPECT_EQ(challans->shownTranNo(), challan);
}

TEST_F(DispatchConvertTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        bool quotation;
        std::function<void(SalesWindow&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {"invoice cancelled on screen", false,
         [](SalesWindow& w) { w.CancelOption.setValue(forms::CheckBox::vbChecked); }, kInvoiceCancelledText},
        {"invoice not posted", false, [](SalesWindow& w) { w.PostOpt.setValue(forms::CheckBox::vbUnchecked); },
         kInvoiceNotPostedText},
        {"quotation cancelled on screen", true,
         [](SalesWindow& w) { w.CancelOption.setValue(forms::CheckBox::vbChecked); }, kQuotationCancelledText},
        {"quotation's customer code no account", true,
         [](SalesWindow& w) { w.PartyCodeTxt.setText(QStringLiteral("12009999")); }, "Select a correct customer."},
    };
    const long long before = all();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesWindow& w = c.quotation ? static_cast<SalesWindow&>(quotations()) : invoices();
        for (forms::CommandButton* b : c.quotation ? std::vector<forms::CommandButton*>{&w.ConvertBttn, &w.ConvertBttn2}
                                                   : std::vector<forms::CommandButton*>{&w.ConvertBttn2, &w.ConvertBttn3}) {
            w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
            w.PostOpt.setValue(forms::CheckBox::vbChecked);
            fill(w);
            c.spoil(w);
            b->click();
            ASSERT_EQ(msgBox().count(), 1) << dispStr(b->text());
            EXPECT_EQ(dispStr(msgBox().last().text), c.text);
            EXPECT_EQ(dispStr(msgBox().last().title), "Cannot Save");
            EXPECT_FALSE(anyTimer(w));
        }
        forms::advanceTimers(2000);
        EXPECT_EQ(all(), before);
    }
}

TEST_F(DispatchOperatorTest, ADeniedRightComesFirstAndRefusesItsKindOnly)
{
    session().denyRight(90);
    const long long before = all();
    SaleInvoices& w = invoices();
    fill(w);
    w.CancelOption.setValue(forms::CheckBox::vbChecked);  // refused for the right, not for this
    w.ConvertBttn2.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dispStr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(all(), before);
    w.CancelOption.setValue(forms::CheckBox::vbUnchecked);
    msgBox().clear();
    w.ConvertBttn3.click();  // right 156 is not denied
    ASSERT_TRUE(msgBox().empty()) << dispStr(msgBox().last().text);
    forms::advanceTimers(1000);
    EXPECT_EQ(ofType(30), 1);

    Quotations& q = quotations();
    fill(q);
    q.ConvertBttn2.click();
    EXPECT_EQ(dispStr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(ofType(91), 0);
}

// A user who may not post converts a posted invoice: with documents saved unposted the button
// asks first, and Yes converts the stored invoice without the edits; with documents saved
// posted the edits are saved and converted without a question.
TEST_F(DispatchOperatorTest, TheConvertConfirmationConvertsTheStoredInvoice)
{
    session().denyRight(166);
    SaleInvoices& w = invoices();
    ASSERT_FALSE(w.PostBttn.isEnabled());
    fill(w);
    w.Desc.setText(QStringLiteral("as stored"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << dispStr(msgBox().last().text);
    const std::int32_t invoice = w.LastTranNo;
    ASSERT_EQ(column(invoice, "Posted").toInt(), 1);

    Parent->AutoPost = 0;
    const auto edited = [&] {
        Parent->LedgerRef = invoice;
        w.EditingRecord();
        EXPECT_FALSE(w.Adding);
        w.Desc.setText(QStringLiteral("edited"));
        Parent->LedgerRef = 0;  // another window closed meanwhile
        msgBox().clear();
    };
    edited();
    msgBox().answer(forms::vbNo);
    w.ConvertBttn2.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dispStr(msgBox().last().title), "Convert Confirmation");
    EXPECT_EQ(dispStr(msgBox().last().text), kConvertConfirmationText);
    EXPECT_EQ(dispStr(w.Desc.text()), "edited");  // No keeps the edits, and saves nothing
    EXPECT_FALSE(w.ConvertTimerDC.enabled());
    EXPECT_EQ(ofType(94), 0);

    msgBox().clear();
    msgBox().answer(forms::vbYes);
    w.ConvertBttn2.click();
    ASSERT_EQ(msgBox().count(), 1) << dispStr(msgBox().last().text);
    ASSERT_TRUE(w.ConvertTimerDC.enabled());
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(94), 1);
    EXPECT_EQ(dispStr(column(lastOfType(94), "Desc").toString()), "as stored");
    EXPECT_EQ(dispStr(column(invoice, "Desc").toString()), "as stored");
    EXPECT_EQ(column(invoice, "Posted").toInt(), 1);
    EXPECT_EQ(dispStr(column(invoice, "D2").toString()), "1");

    Parent->AutoPost = 1;
    edited();
    w.ConvertBttn3.click();
    EXPECT_TRUE(msgBox().empty()) << dispStr(msgBox().last().text);
    forms::advanceTimers(1000);
    ASSERT_EQ(ofType(30), 1);
    EXPECT_EQ(dispStr(column(lastOfType(30), "Desc").toString()), "edited");
    EXPECT_EQ(dispStr(column(invoice, "Desc").toString()), "edited");
    EXPECT_EQ(column(invoice, "Posted").toInt(), 1);
}

TEST_F(DispatchConvertTest, OneClickMakesOneTargetAndClosingDuringTheWaitMakesNone)
{
    Quotations& w = quotations();
    // The order window cannot find the order: its message waits, and the timer is tried again.
    app::RegisterDocumentOpener(documents::kSaleOrderType, [&](std::int32_t) {
        w.ConvertTimerOrder.setEnabled(true);
        forms::MsgBox(QLatin1String(documents::kRecordNotFoundText), forms::vbInformation,
                      QLatin1String(documents::kRecordNotFoundTitle));
        return false;
    });
    msgBox().onBox([&](const forms::MsgBoxRecord&) { (void)w.ConvertTimerOrder.fire(); });
    fill(w);
    w.ConvertBttn.click();
    forms::advanceTimers(1000);
    msgBox().onBox(nullptr);
    forms::advanceTimers(3000);
    EXPECT_EQ(ofType(93), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_FALSE(w.ConvertTimerOrder.enabled());

    SaleInvoices& inv = invoices();
    fill(inv);
    inv.ConvertBttn2.click();
    ASSERT_TRUE(inv.ConvertTimerDC.enabled());
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::advanceTimers(3000);
    EXPECT_EQ(ofType(94), 0);
    EXPECT_EQ(ofType(31), 1);
    EXPECT_TRUE(column(lastOfType(31), "D2").toString().isEmpty());
}

TEST_F(DispatchConvertTest, AFailureInTheTickLeavesNoTargetNoMarkAndNoSecondAttempt)
{
    // The mark, the tick's last write, is refused by the database.
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER DispatchTestRefuse BEFORE UPDATE OF D2 ON Transactions BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    SaleInvoices& w = invoices();
    fill(w);
    w.ConvertBttn2.click();
    ASSERT_TRUE(msgBox().empty());
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(dispStr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(ofType(94), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo <> ?", {lastOfType(31)})).toLongLong(), 0);
    EXPECT_TRUE(column(lastOfType(31), "D2").toString().isEmpty());
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.ConvertBttn2.isEnabled());
    forms::advanceTimers(5000);
    EXPECT_EQ(msgBox().count(), 1);
}
