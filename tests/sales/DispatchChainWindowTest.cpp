// The convert buttons of the sale order, outward gate pass and delivery challan windows driven
// as a user would: each button's target written, marked on the source and opened in its window;
// the refusals that write nothing (a denied right, the Cancel box ticked on screen, a failed check
// of the source's save); a failure in the middle of the tick.
#include "sales/DispatchRules.h"
#include "sales/GatePassesOut.h"
#include "sales/SaleOrders.h"

#include "SalesWindowFixture.h"

#include "documents/DocumentFormShell.h"

#include <QAbstractButton>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace sales;

namespace {

std::string chainStr(const QString& s) { return s.toStdString(); }

enum class ChainSource { Order, GatePass, Challan };

class DispatchChainWindowTest : public salestest::SalesWindowSession {
protected:
    DeliveryChallans& open(ChainSource source)
    {
        if (source == ChainSource::Order)
            return SalesWindowSession::open<SaleOrders>(20);
        if (source == ChainSource::Challan)
            return SalesWindowSession::open<DeliveryChallans>(40);
        Parent->AdjMod_Click(22);
        GatePassesOut* w = forms::loadedChild<GatePassesOut>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // The customer, the customer's order reference and two hammers on the first line.
    void fill(DeliveryChallans& w)
    {
        w.PartyCodeTxt.setText(QStringLiteral("12001005"));
        w.D1.setText(QStringLiteral("PO-12"));
        ASSERT_TRUE(w.SubTran.recordset().TryMoveTo(0).ok());
        ASSERT_TRUE(testsupport::enterCell(w.Grid, documents::kLineItemCode, QStringLiteral("12010001")));
        ASSERT_TRUE(testsupport::enterCell(w.Grid, documents::kLineQuantity, QStringLiteral("2")));
        msgBox().clear();
    }
    static QAbstractButton& button(DeliveryChallans& w, const char* name)
    {
        QAbstractButton* b = w.findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql); }
    long long all() { return scalar(db::Sql("SELECT Count(*) FROM Transactions")).toLongLong(); }
    std::int32_t lastOfType(int type)
    {
        return static_cast<std::int32_t>(
            scalar(db::Sql("SELECT Max(TranNo) FROM Transactions WHERE TranType = ?", {type})).toLongLong());
    }
    db::Value column(std::int32_t tranNo, const char* name)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(name)),
                              {tranNo}));
    }
    // The loaded document window of `type`, if any.
    static documents::DocumentFormShell* windowOf(int type)
    {
        for (forms::ChildWindow* c : forms::childWindows())
            if (auto* w = dynamic_cast<documents::DocumentFormShell*>(c); w && w->docType() == type)
                return w;
        return nullptr;
    }
};

class DispatchChainOperatorTest : public DispatchChainWindowTest {
protected:
    int sessionUser() const override { return 3; }
};

struct ChainButtonCase {
    const char* name;
    ChainSource source;
    int sourceType;
    const char* button;
    int target;
    const char* markColumn;
    const char* mark;
};

const ChainButtonCase kChainButtons[] = {
    {"order, Convert Invoice", ChainSource::Order, kSaleOrderType, "ConvertBttn4", kSimpleInvoiceType, "Text10",
     "Invoice (Non Tax) No. "},
    {"order, Convert Invoice (Tax)", ChainSource::Order, kSaleOrderType, "ConvertBttn3", kSaleInvoiceType, "Text10",
     "Sales Tax Invoice No. "},
    {"order, Convert D.C.", ChainSource::Order, kSaleOrderType, "ConvertBttn2", kDeliveryChallanType, "Text9",
     "D.C. No. "},
    {"gate pass, Convert Invoice (Tax)", ChainSource::GatePass, kGatePassOutType, "ConvertBttn3", kSaleInvoiceType,
     "Text9", "Sales Tax Invoice No. "},
    {"gate pass, Convert Invoice", ChainSource::GatePass, kGatePassOutType, "ConvertBttn4", kSimpleInvoiceType, "Text9",
     "Invoice (Non Tax) No. "},
    {"challan, Convert O.G.P.", ChainSource::Challan, kDeliveryChallanType, "ConvertBttn5", kGatePassOutType, "Text9",
     "O.G.P. No. "},
};

} // namespace

TEST_F(DispatchChainWindowTest, EachConvertButtonMakesItsTargetMarksTheSourceAndOpensTheTarget)
{
    for (const ChainButtonCase& c : kChainButtons) {
        SCOPED_TRACE(c.name);
        forms::unloadChildWindows();
        DeliveryChallans& w = open(c.source);
        QAbstractButton& convert = button(w, c.button);
        EXPECT_TRUE(convert.isVisibleTo(&w));
        fill(w);
        const long long targets = scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {c.target}))
                                      .toLongLong();
        convert.click();
        ASSERT_TRUE(msgBox().empty()) << chainStr(msgBox().last().text);
        const std::int32_t source = lastOfType(c.sourceType);
        EXPECT_FALSE(w.SaveBttn.isEnabled());  // held until the tick
        forms::advanceTimers(1000);
        EXPECT_TRUE(msgBox().empty()) << chainStr(msgBox().last().text);

        ASSERT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {c.target})).toLongLong(),
                  targets + 1);
        const std::int32_t target = lastOfType(c.target);
        EXPECT_EQ(column(target, "PartyCode2").toLongLong(), 12001005);
        EXPECT_EQ(scalar(db::Sql("SELECT Sum(StockOut) FROM StockFlow WHERE TranNo = ?", {target})).toDouble(), 2);
        EXPECT_EQ(chainStr(column(source, c.markColumn).toString()),
                  chainStr(QLatin1String(c.mark) + column(target, "DocNo").toString()));

        // The source window starts a new document; the target shows in its own window.
        EXPECT_TRUE(w.Adding);
        EXPECT_TRUE(w.SaveBttn.isEnabled());
        EXPECT_TRUE(convert.isEnabled());
        documents::DocumentFormShell* shown = windowOf(c.target);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->shownTranNo(), target);
    }
}

TEST_F(DispatchChainOperatorTest, ARefusedConversionWritesNothing)
{
    struct Case {
        const char* name;
        ChainSource source;
        const char* button;
        int deniedRight;     // 0: none
        bool cancelTicked;   // on screen, never saved
        bool failsItsCheck;  // the order without its reference, the pass without a customer
        const char* title;
        const char* text;    // the start of the message
    };
    const Case cases[] = {
        {"order, right 94 denied", ChainSource::Order, "ConvertBttn3", 94, false, false, "Not Allowed",
         "You do not have access to "},
        {"order, right 90 denied", ChainSource::Order, "ConvertBttn2", 90, false, false, "Not Allowed",
         "You do not have access to "},
        {"order cancelled", ChainSource::Order, "ConvertBttn4", 0, true, false, "Cannot Save", kSaleOrderCancelledText},
        {"order without its reference", ChainSource::Order, "ConvertBttn2", 0, false, true, "Cannot Save",
         kSaleOrderReferenceMissing},
        {"gate pass, right 95 denied", ChainSource::GatePass, "ConvertBttn4", 95, false, false, "Not Allowed",
         "You do not have access to "},
        {"gate pass cancelled", ChainSource::GatePass, "ConvertBttn3", 0, true, false, "Cannot Save",
         kGatePassOutCancelledText},
        {"gate pass without a customer", ChainSource::GatePass, "ConvertBttn3", 0, false, true, "Cannot Save",
         kChallanCustomerMissing},
        {"challan, right 156 denied", ChainSource::Challan, "ConvertBttn5", 156, false, false, "Not Allowed",
         "You do not have access to "},
        {"challan cancelled", ChainSource::Challan, "ConvertBttn5", 0, true, false, "Cannot Save", kChallanCancelledText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::unloadChildWindows();
        if (c.deniedRight)
            session().denyRight(c.deniedRight);
        DeliveryChallans& w = open(c.source);
        fill(w);
        const long long before = all();
        if (c.cancelTicked)
            w.CancelOption.setValue(forms::CheckBox::vbChecked);
        if (c.failsItsCheck)
            (c.source == ChainSource::Order ? w.D1 : w.PartyNameTxt).setText(QString());
        button(w, c.button).click();
        forms::advanceTimers(2000);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(chainStr(msgBox().last().title), c.title);
        EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String(c.text))) << chainStr(msgBox().last().text);
        EXPECT_EQ(all(), before);
        EXPECT_TRUE(w.SaveBttn.isEnabled());
        if (c.deniedRight)
            session().denyRight(c.deniedRight, false);
    }
}

TEST_F(DispatchChainWindowTest, AFailureInTheTickWritesNothingTellsTheUserAndIsNotRepeated)
{
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER ChainTestRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto rows = [this](const char* table) {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(table)))).toLongLong();
    };
    const long long headers = all(), ledger = rows("SubTransactions"), openItems = rows("AgingDr");
    DeliveryChallans& w = open(ChainSource::GatePass);
    fill(w);
    w.ConvertBttn3.click();
    forms::advanceTimers(1000);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(chainStr(msgBox().last().title), "Cannot Save");
    EXPECT_TRUE(msgBox().last().text.contains(QStringLiteral("refused for the test")));
    EXPECT_EQ(all(), headers + 1);  // the gate pass alone, without a mark
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {lastOfType(kGatePassOutType)}))
                  .toLongLong(),
              rows("StockFlow"));
    EXPECT_EQ(rows("SubTransactions"), ledger);
    EXPECT_EQ(rows("AgingDr"), openItems);
    EXPECT_TRUE(column(lastOfType(kGatePassOutType), "Text9").toString().isEmpty());
    EXPECT_TRUE(w.Adding);
    EXPECT_TRUE(w.SaveBttn.isEnabled());
    forms::advanceTimers(5000);
    EXPECT_EQ(msgBox().count(), 1);
}
