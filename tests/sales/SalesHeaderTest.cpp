// The header boxes of the sales windows (whole text selected on entry, their lengths), the
// quotation's default terms and conditions, and the welcome window's link to an invoice window
// that is already open.
#include "SalesWindowFixture.h"

#include "app/Navigation.h"

#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

using namespace sales;
using testsupport::focus;
using testsupport::showMain;
using testsupport::type;

namespace {

std::string hstr(const QString& s) { return s.toStdString(); }

class SalesHeaderTest : public salestest::SalesWindowSession {
protected:
    QString stored(const char* column, int company)
    {
        return testrows::Scalar(session().database(),
                                db::Sql(QStringLiteral("SELECT %1 FROM Companies WHERE CompanyID = ?")
                                            .arg(QLatin1String(column)),
                                        {company}))
            .toString();
    }
};

} // namespace

TEST_F(SalesHeaderTest, TheBoxesSelectTheirTextOnEntryAndRefuseWhatIsBeyondTheirLength)
{
    showMain();
    SaleInvoices& si = open<SaleInvoices>(50);
    Quotations& qt = open<Quotations>(10);
    struct Case {
        SalesWindow* window;
        forms::TextBox* box;
        int longest;
    };
    const Case cases[] = {
        {&si, &si.DocNo, 8},        {&si, &si.PartyTel, 100},   {&si, &si.PartyGST, 100}, {&si, &si.PartyNTN, 100},
        {&si, &si.D1, 100},         {&si, &si.D1Dt, 100},       {&si, &si.D2, 100},       {&si, &si.D2Dt, 100},
        {&si, &si.Terms, 250},
        {&qt, &qt.PartyContact, 100}, {&qt, &qt.D1Dt, 250},     {&qt, &qt.Subject, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hstr(c.box->objectName()) + " of " + hstr(c.window->objectName()));
        if (c.window == &si)
            forms::showChild<SaleInvoices>();
        else
            forms::showChild<Quotations>();
        const QString full(c.longest, QLatin1Char('1'));
        c.box->setText(full);
        // Entered from another control (the serial box has the focus once the window opens).
        QWidget& grid = *c.window->findChild<QWidget*>(QStringLiteral("Grid"));
        focus(grid);
        focus(*c.box);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(c.box->selectedText(), full);  // the whole text selected
        c.box->end(false);
        type(QStringLiteral("2"));
        EXPECT_EQ(c.box->text(), full);  // one more is refused
        c.box->setText(QStringLiteral("12"));
        focus(grid);
        focus(*c.box);
        type(QStringLiteral("3"));
        EXPECT_EQ(hstr(c.box->text()), "3");  // typing replaces the selected text
    }
    // The address and the remarks take several lines, within the same length.
    forms::showChild<SaleInvoices>();
    for (forms::MultiLineTextBox* box : {&si.PartyAddress, &si.Desc}) {
        SCOPED_TRACE(hstr(box->objectName()));
        const QString full(250, QLatin1Char('1'));
        box->setText(full);
        focus(*box);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selLength(), 250);  // the whole text selected
        box->setSelStart(250);
        type(QStringLiteral("2"));
        EXPECT_EQ(box->text(), full);  // one more is refused
        box->setText(QStringLiteral("12"));
        focus(*si.findChild<QWidget*>(QStringLiteral("Grid")));
        focus(*box);
        type(QStringLiteral("3"));
        testsupport::key(Qt::Key_Return);
        type(QStringLiteral("4"));
        EXPECT_EQ(hstr(box->text()), "3\n4");  // typing replaces the selection; Enter starts a line
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    // The customer's name has no limit.
    si.PartyNameTxt.setText(QString(300, QLatin1Char('n')));
    EXPECT_EQ(si.PartyNameTxt.text().size(), 300);
}

// "Set as Default Terms && Conditions" stores the box as the company's quotation default, which
// the next new quotation starts with; the purchase orders' default and company 2's stay.
TEST_F(SalesHeaderTest, TheQuotationsDefaultTermsServeTheNextNewQuotationOfTheCompany)
{
    session().execute(db::Sql("UPDATE Companies SET termspo = 'PO terms'"));
    Quotations& w = open<Quotations>(10);
    EXPECT_TRUE(w.Conditions.toPlainText().isEmpty());  // never set: empty
    EXPECT_EQ(hstr(w.TermsDef.text()), "Set as Default Terms && Conditions");
    const QString terms = QStringLiteral("  Prices ex-works.\nValid 30 days.  ");
    w.Conditions.setPlainText(terms);
    w.TermsDef.click();
    EXPECT_EQ(stored("termsquote", 1), terms);
    EXPECT_EQ(hstr(stored("termspo", 1)), "PO terms");
    EXPECT_TRUE(stored("termsquote", 2).isEmpty());
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 91"))
                  .toInt(),
              0);  // the quotation on screen is not saved
    w.Conditions.setPlainText(QStringLiteral("typed"));
    w.CancelBttn.click();  // a new quotation
    EXPECT_EQ(w.Conditions.toPlainText(), terms);

    // An empty box stores an empty default.
    w.Conditions.setPlainText(QString());
    w.TermsDef.click();
    w.CancelBttn.click();  // a new quotation
    EXPECT_TRUE(w.Conditions.toPlainText().isEmpty());
    EXPECT_TRUE(stored("termsquote", 1).isEmpty());

    // A write that fails says so and keeps the earlier default.
    session().execute(db::Sql("UPDATE Companies SET termsquote = 'kept' WHERE CompanyID = 1"));
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER TermsLocked BEFORE UPDATE OF termsquote ON Companies BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    msgBox().clear();
    w.Conditions.setPlainText(QStringLiteral("lost"));
    w.TermsDef.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(hstr(msgBox().last().title), "Cannot Save");
    EXPECT_EQ(hstr(stored("termsquote", 1)), "kept");
}

// A welcome window link to an invoice window already open brings it to the front with the
// document it shows; no new document is started.
TEST_F(SalesHeaderTest, TheWelcomeLinkBringsAnOpenInvoiceWindowToTheFront)
{
    showMain();
    SaleInvoices& w = open<SaleInvoices>(50);
    fill(w);
    w.Desc.setText(QStringLiteral("half typed"));
    app::Navigation& welcome = forms::showChild<app::Navigation>();
    auto* link = welcome.findChild<forms::Label*>(QStringLiteral("RecordNew[6]"));
    ASSERT_NE(link, nullptr);
    emit link->Click();
    EXPECT_EQ(forms::loadedChild<SaleInvoices>(), &w);
    EXPECT_EQ(hstr(w.Desc.text()), "half typed");
    EXPECT_EQ(hstr(w.TExc.text()), "500.00");
    QMdiArea* area = Parent->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow(), w.subWindow());
}

// The address and the remarks are stored and shown again with their lines.
TEST_F(SalesHeaderTest, TheAddressAndRemarksKeepTheirLinesThroughASave)
{
    showMain();
    SaleInvoices& w = open<SaleInvoices>(50);
    fill(w);
    const QString address = QStringLiteral("Shop 4, Main Road\nCity");
    const QString remarks = QStringLiteral("first line\nsecond line");
    w.PartyAddress.setText(address);
    w.Desc.setText(remarks);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 0) << hstr(msgBox().last().text);
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT Text2 FROM Transactions WHERE TranType = 31"))
                  .toString(),
              address);
    EXPECT_EQ(testrows::Scalar(session().database(), db::Sql("SELECT [Desc] FROM Transactions WHERE TranType = 31"))
                  .toString(),
              remarks);
    EXPECT_TRUE(w.PartyAddress.text().isEmpty());  // a new document
    EXPECT_TRUE(w.Desc.text().isEmpty());
    w.PrevBttn.click();
    EXPECT_EQ(w.PartyAddress.text(), address);
    EXPECT_EQ(w.Desc.text(), remarks);
}
