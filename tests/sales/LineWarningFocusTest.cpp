// Where the keys go once a message raised from a line grid's cell is answered: the windows whose
// grid warns of a quantity above the stock in hand, driven from the keyboard with the warning
// shown on screen and answered with Enter.
#include "SalesWindowFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "documents/DocumentTypes.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using documents::kLineItemCode;
using documents::kLineQuantity;
using testsupport::focused;
using testsupport::key;
using testsupport::type;

// The text of every box of a window outside its line grid, by the box's name.
std::map<std::string, std::string> boxTexts(const QWidget& window, const QWidget& grid)
{
    std::map<std::string, std::string> texts;
    for (const QLineEdit* e : window.findChildren<QLineEdit*>())
        if (!grid.isAncestorOf(e))
            texts[testsupport::controlName(e).toStdString()] = e->text().toStdString();
    for (const QPlainTextEdit* e : window.findChildren<QPlainTextEdit*>())
        texts[testsupport::controlName(e).toStdString()] = e->toPlainText().toStdString();
    return texts;
}

class LineWarningFocus : public salestest::SalesWindowSession {};

bool inGrid(const forms::DataGrid& grid)
{
    QWidget* at = focused();
    return at == &grid || grid.isAncestorOf(at);
}

// In each window: an item typed into the first line, Enter, Enter, a quantity the stock cannot
// give, Enter; the short-balance warning shows and Enter answers it. The grid has the focus on
// the line's next cell; Enter and the digits typed next go into the cell after it, no other box
// of the window changes, and Ctrl+S saves the document under the serial the window proposed.
TEST_F(LineWarningFocus, AfterTheShortBalanceWarningTheKeysGoOnInTheGrid)
{
    struct Case {
        const char* window;
        std::function<void()> open;
        int type;
    };
    const Case cases[] = {
        {"SaleInvoices", [] { Parent->SalMod_Click(50); }, documents::kSaleInvoiceType},
        {"SaleInvoicesSimple", [] { Parent->SalMod_Click(55); }, documents::kSimpleInvoiceType},
        {"DeliveryChallans", [] { Parent->SalMod_Click(40); }, documents::kDeliveryChallanType},
        {"GatePassesOut", [] { Parent->AdjMod_Click(22); }, documents::kGatePassOutType},
    };
    Parent->InvDC = 0;  // the dispatch documents move stock
    Parent->InvOGP = 0;
    testsupport::showMain();
    msgBox().showBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        QCoreApplication::processEvents();
        forms::ChildWindow* w = testsupport::openWindowNamed(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        auto& grid = *w->findChild<forms::DataGrid*>(QStringLiteral("Grid"));
        const QString proposed = w->findChild<QLineEdit*>(QStringLiteral("DocNo"))->text();
        ASSERT_FALSE(proposed.isEmpty());
        w->findChild<QLineEdit*>(QStringLiteral("PartyCodeTxt"))->setText(QStringLiteral("12001005"));
        if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("PartyNameTxt")))
            name->setText(QStringLiteral("Gamma Stores"));

        testsupport::focus(grid);
        ASSERT_EQ(grid.col(), kLineItemCode);
        type(QStringLiteral("12010001"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(grid.col(), kLineQuantity);
        msgBox().clear();
        type(QStringLiteral("5"));
        key(Qt::Key_Return);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title.toStdString(), documents::kShortStockTitle);

        EXPECT_TRUE(inGrid(grid)) << testsupport::controlName(focused()).toStdString();
        EXPECT_EQ(grid.col(), kLineQuantity + 1);  // the unit, which takes no typing
        const std::map<std::string, std::string> before = boxTexts(*w, grid);
        key(Qt::Key_Return);
        const int next = grid.col();
        EXPECT_GT(next, kLineQuantity + 1);
        type(QStringLiteral("90"));
        EXPECT_TRUE(inGrid(grid)) << testsupport::controlName(focused()).toStdString();
        EXPECT_TRUE(grid.editActive());
        EXPECT_EQ(grid.col(), next);
        EXPECT_EQ(grid.column(next).text().toStdString(), "90");
        EXPECT_EQ(boxTexts(*w, grid), before);

        key(Qt::Key_Return);
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(msgBox().count(), 1) << msgBox().texts().join(QLatin1Char('\n')).toStdString();
        const db::Value saved = testrows::Scalar(session().database(),
                                                 db::Sql("SELECT DocNo FROM Transactions WHERE TranType = ?", {c.type}));
        EXPECT_EQ(saved.toString().toStdString(), proposed.toStdString());
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
