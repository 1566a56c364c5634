// Every window the program registers, opened as its menu item or its button opens it, in the
// main window of a 1024 by 768 screen: it opens whole within the main window's work area, and
// its grids show their texts whole.
#include "ProgramWindowsOnce.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentFormShell.h"

#include "platform/forms/ColumnFit.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"
#include "support/PartyNames.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr QSize kScreen(1024, 768);
// What a modal window is shown in: the screen less the window manager's frame and title bar.
constexpr QSize kModalRoom = kScreen - QSize(16, 48);

// The longest usual texts of columns without a date format: a party's name (the widest of the
// names of testsupport::PartyNames in the control's font), a date and time shown without a
// format, a line's amount of six figures, a quantity or rate of 99,999.99 as "0.00" shows it,
// and the day book's "Cancelled".
constexpr const char* kName = "a party's name";
constexpr const char* kStamp = "28-12-2026 12:58:58 PM";
constexpr const char* kLineAmount = "999999.00";
constexpr const char* kQuantity = "99999.99";
constexpr const char* kCancelled = "Cancelled";
// A catalogue item's code: its category's four letters, its sub category's two digits and its
// own four, and the codes of its category and sub category; a vendor's invoice number: three
// capitals, a dash and four digits; an account's code: its main type's three digits (the first
// that of its nature group, 1 to 6), its sub type's two and its own three. A column or box of any
// of them is checked with the widest text of that shape in its font.
constexpr const char* kItemCode = "FOOD010001";
constexpr const char* kCategoryCode = "FOOD";
constexpr const char* kSubCategoryCode = "FOOD01";
constexpr const char* kVendorInvoiceNo = "INV-7781";
constexpr const char* kAccountCode = "40001001";

// The text a column or box is checked with: the widest of its shape for a code, the widest of
// the names for a party's name.
QString usualText(const char* text, const QFontMetrics& metrics)
{
    if (text == kName)
        return testsupport::WidestPartyName(metrics);
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString letters = capitals + QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const QString digits = QStringLiteral("0123456789");
    if (text == kItemCode)
        return forms::WidestText({letters, letters, letters, letters, digits, digits, digits, digits, digits, digits},
                                 metrics);
    if (text == kCategoryCode)
        return forms::WidestText({letters, letters, letters, letters}, metrics);
    if (text == kSubCategoryCode)
        return forms::WidestText({letters, letters, letters, letters, digits, digits}, metrics);
    if (text == kVendorInvoiceNo)
        return forms::WidestText({capitals, capitals, capitals, QStringLiteral("-"), digits, digits, digits, digits},
                                 metrics);
    if (text == kAccountCode)
        return forms::WidestText(
            {QStringLiteral("123456"), digits, digits, digits, digits, digits, digits, digits}, metrics);
    return QString::fromLatin1(text);
}

using apptest::registerTheProgramsWindows;

// The main window filling a 1024 by 768 screen.
class ProgramWindows : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerTheProgramsWindows();
        Parent->resize(kScreen);
        Parent->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }

    // Opens each registered window as the program opens it and hands it to `look` while it
    // shows: a modal window inside its modal call (without an MDI frame), a child window in its
    // MDI frame; then closes it.
    static void withEachWindow(const std::function<void(const QString&, forms::Form&, QMdiSubWindow*)>& look)
    {
        for (const QString& name : app::RegisteredWindows()) {
            SCOPED_TRACE(name.toStdString());
            forms::ModalScript modal;
            bool seen = false;
            modal.next([&](forms::Form& w) {
                QCoreApplication::processEvents();
                look(name, w, nullptr);
                seen = true;
            });
            // The menu is used in the active main window (the window manager activates it again
            // once a modal window has closed).
            if (Parent->isVisible() && !Parent->isActiveWindow()) {
                Parent->activateWindow();
                QApplication::setActiveWindow(Parent);
            }
            app::FindWindowOpener(name)();
            QCoreApplication::processEvents();
            // What the window's opening left to be deleted is gone, as it is once the program's
            // event loop comes round, before the user's first key: a control whose deletion
            // takes the focus with it leaves none on the first stop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (forms::ChildWindow* w : forms::childWindows()) {
                look(name, *w, w->subWindow());
                seen = true;
            }
            EXPECT_TRUE(seen);
            forms::unloadChildWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// The text a control shows, where a key could type into it.
QString typedText(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->toPlainText();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return e->toPlainText();
    if (const auto* e = qobject_cast<const QComboBox*>(w))
        return e->currentText();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return e->text();
    return QString();
}

// A document window's chain starts at its serial box and walks the window's own boxes before
// "<<": only buttons come after it, and the locked totals an order given by the window leaves
// after them; the Cancel box comes just before it, but in the windows whose order puts it after
// ">>".
void expectTheDocumentsChain(const QString& name, const QList<QWidget*>& stops)
{
    static const QStringList cancelAfterNext{QStringLiteral("ProductionNotes"), QStringLiteral("MaterialIssues")};
    using testsupport::controlName;
    ASSERT_FALSE(stops.isEmpty());
    EXPECT_EQ(controlName(stops.front()).toStdString(), "DocNo");
    const auto at = [&stops](const char* control) {
        return std::find_if(stops.begin(), stops.end(), [control](const QWidget* s) {
                   return controlName(s) == QLatin1String(control);
               }) - stops.begin();
    };
    const qsizetype previous = at("PrevBttn");
    ASSERT_LT(previous, stops.size());
    for (qsizetype i = previous + 1; i < stops.size(); ++i) {
        const auto* box = qobject_cast<const QLineEdit*>(stops[i]);
        EXPECT_TRUE(qobject_cast<const QAbstractButton*>(stops[i]) || (box && box->isReadOnly()))
            << controlName(stops[i]).toStdString() << " after <<";
    }
    const qsizetype cancel = at("CancelOption");
    if (cancel < stops.size() && !cancelAfterNext.contains(name)) {
        EXPECT_EQ(cancel, previous - 1);
    }
}

// A window opened as its menu item opens it has the focus on the first stop of its chain, the
// frames it is shown in holding none; a digit typed at once shows in a box there (or begins the
// edit of the cell a grid is on), a Space goes down on a button (let go unpressed). A window whose
// opening pass shows controls hidden until then has the focus on its first stop once the pass
// has ended; a window whose load gives the focus to a control of its own has it there.
void expectFocusOnTheFirstStop(const QString& name, forms::Form& w, QMdiSubWindow* sub)
{
    static const QMap<QString, QString> chosenAtLoad = {
        {QStringLiteral("FindEvents"), QStringLiteral("BalDt[0]")},  // the period's first date
    };
    if (w.objectName() != name)
        return;  // another window left open, not the one the menu item opened
    QWidget* top = sub ? static_cast<QWidget*>(sub) : w.window();
    const auto expectOnFirstStop = [&](const QList<QWidget*>& stops) {
        const QString expected = chosenAtLoad.value(name, testsupport::controlName(stops.front()));
        EXPECT_EQ(testsupport::controlName(QApplication::focusWidget()).toStdString(), expected.toStdString());
    };
    const QList<QWidget*> opened = testsupport::tabStops(*top);
    if (!opened.isEmpty())
        expectOnFirstStop(opened);
    if (qobject_cast<documents::DocumentFormShell*>(&w))
        expectTheDocumentsChain(name, opened);
    QList<QWidget*> hidden;
    for (QWidget* c : w.findChildren<QWidget*>())
        if (!c->isVisibleTo(top))
            hidden << c;
    forms::advanceTimers(1000);
    forms::waitForWorkers();
    QCoreApplication::processEvents();
    const QList<QWidget*> settled = testsupport::tabStops(*top);
    if (settled.isEmpty())
        return;  // a window with nothing to type into (About)
    if (std::any_of(settled.begin(), settled.end(), [&](QWidget* c) { return hidden.contains(c); }))
        expectOnFirstStop(settled);
    QWidget* at = QApplication::focusWidget();
    if (!at)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(at)) {
        QTest::keyPress(at, Qt::Key_Space);
        EXPECT_TRUE(button->isDown());
        button->setDown(false);
        QTest::keyRelease(at, Qt::Key_Space);
        return;
    }
    auto* grid = qobject_cast<forms::DataGrid*>(at);
    const auto* line = qobject_cast<QLineEdit*>(at);
    const auto* plain = qobject_cast<QPlainTextEdit*>(at);
    const auto* rich = qobject_cast<QTextEdit*>(at);
    const bool typing = grid ? grid->allowUpdate() && grid->col() >= 0 && !grid->column(grid->col()).locked()
                             : (line && !line->isReadOnly()) || (plain && !plain->isReadOnly())
                                   || (rich && !rich->isReadOnly());
    const QString before = typedText(at);
    QTest::keyClick(at, Qt::Key_5);
    QCoreApplication::processEvents();
    if (grid) {
        EXPECT_EQ(grid->editActive(), typing);
        grid->cancelEdit();
    } else if (typing) {
        EXPECT_TRUE(typedText(at).contains(QLatin1Char('5'))) << typedText(at).toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(at))
            e->setText(before);
        else if (auto* e = qobject_cast<QPlainTextEdit*>(at))
            e->setPlainText(before);
        else
            qobject_cast<QTextEdit*>(at)->setPlainText(before);
    }
}

// The widgets shown as windows of their own that are none of the program's windows (nor the
// frame a window scrolls in, a pop-up or a message box): a control shown before it was placed
// in its window, which takes the focus from it as it opens.
class StrayWindows : public QObject {
public:
    StrayWindows() { qApp->installEventFilter(this); }
    ~StrayWindows() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        const auto* frame = qobject_cast<QScrollArea*>(w);
        if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip
            && !qobject_cast<forms::Form*>(w) && !(frame && qobject_cast<forms::Form*>(frame->widget()))
            && !qobject_cast<QMessageBox*>(w) && w != Parent)
            shown << QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                 testsupport::controlName(w));
        return false;
    }
};

QString shown(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

// A child window opens whole in the MDI area, its frame scrolling nothing; a modal window needs
// no more than the screen, so that it is shown without a scroll frame of its own; none of the
// window's controls shows as a window of its own as it opens. Opened from the active main window,
// every window has the focus on its first stop before any key is pressed (once its opening pass
// has shown its controls, where they are hidden until then), and a key typed at once lands there:
// in a document window, its serial box, the boxes of the window before "<<" and the buttons.
TEST_F(ProgramWindows, EveryWindowOpensWithinTheWorkAreaWithTheFocusOnItsFirstStop)
{
    testsupport::showMain();
    const QRect area(QPoint(0, 0), Parent->mdiArea()->viewport()->size());
    int looked = 0;
    StrayWindows strays;
    withEachWindow([&](const QString& name, forms::Form& w, QMdiSubWindow* sub) {
        ++looked;
        EXPECT_TRUE(strays.shown.isEmpty()) << strays.shown.join(QLatin1String(", ")).toStdString();
        strays.shown.clear();
        expectFocusOnTheFirstStop(name, w, sub);
        if (!sub) {
            const QSize needed = w.size().expandedTo(w.minimumSizeHint());
            EXPECT_LE(needed.width(), kModalRoom.width());
            EXPECT_LE(needed.height(), kModalRoom.height());
            return;
        }
        EXPECT_TRUE(area.contains(sub->geometry())) << shown(sub->geometry()).toStdString();
        auto* frame = qobject_cast<QScrollArea*>(sub->widget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(frame->verticalScrollBar()->maximum(), 0);
    });
    EXPECT_GT(looked, 100);
}

// Every heading shows its caption whole, and every date column the widest day of the year in
// its format; the parties' and accounts' names of the summaries and party summaries, registers,
// settlement grids, every finder with a party, balance lists, trial balance, opening balances,
// day book, job ledgers, vouchers' lines, aging, inventory ledgers, item analyses, receipt and
// payment lists, orders trackings, serials tracking, job cards and requisitions' suppliers, the
// follow-up finder's times, the day book's cancelled lines, the item history's quantities, rates
// and amounts, the vendor invoice numbers of the purchase settlement, the payables aging, the
// purchase summary and register, the purchase analysis, the pending and opening bills, the
// payments' allocation lines, the purchase finders and the purchases' header box, and the item
// codes of the documents' line grids, the registers, the orders trackings, the catalogue's lists
// and reports, the item search and the bill of material finder, and the item analyses' boxes
// hold their longest usual text; so do the boxes of the document and master windows that show a
// party's or an account's name (the party panels, the income accounts, the vouchers' party and
// cash or bank account, the journal's and the job card's party, the party editors' name), the
// report windows' code pickers' name boxes beside their codes, and the columns and boxes of
// account codes.
TEST_F(ProgramWindows, EveryGridShowsItsHeadingsAndDatesWhole)
{
    struct Usual {
        const char* window;
        const char* control;
        int column;  // -1: the control is a text box
        const char* text;
    };
    std::vector<Usual> usual{
        {"SaleReport", "DetailGrid", 2, kName},
        {"PurchaseReport", "DetailGrid", 2, kName},
        {"SaleActivityReportInvoice", "DetailGrid", 2, kName},
        {"PurchaseActivityReportInvoice", "DetailGrid", 0, kVendorInvoiceNo},
        {"PurchaseActivityReportInvoice", "DetailGrid", 2, kName},
        {"SaleActivityReportParty", "DetailGrid", 0, kName},
        {"PurchaseActivityReportParty", "DetailGrid", 0, kName},
        {"FindEvents", "TranGrid", 7, kStamp},
        {"FindEvents", "TranGrid", 9, kStamp},
        // the item's history beside its pick list
        {"PurchaseBills", "DetailGrid", 3, kQuantity},
        {"PurchaseBills", "DetailGrid", 4, kQuantity},
        {"PurchaseBills", "DetailGrid", 5, kLineAmount},
        {"SaleInvoices", "DetailGrid", 3, kQuantity},
        {"DailyJournal", "GJGrid", 8, kCancelled},
        {"SaleReportRegister", "DetailGrid", 2, kName},
        {"SaleReportRegister", "DetailGrid", 3, kItemCode},
        {"PurchaseReportRegister", "DetailGrid", 2, kName},
        {"PurchaseReportRegister", "DetailGrid", 3, kItemCode},
        {"SaleOrdersTracking", "OrderGrid", 3, kItemCode},
        {"SaleOrdersTracking", "ICode", -1, kItemCode},
        {"PurchaseOrdersTracking", "OrderGrid", 3, kItemCode},
        {"PurchaseOrdersTracking", "ICode", -1, kItemCode},
        {"InventorySaleAnalysis", "ICode", -1, kItemCode},
        {"InventoryPurchAnalysis", "ICode", -1, kItemCode},
        {"FindSales", "TranGrid", 6, kName},
        {"FindSalesSimple", "TranGrid", 6, kName},
        {"FindCashReceipts", "TranGrid", 2, kName},
        {"FindCashPayments", "TranGrid", 2, kName},
        {"FindBankReceipts", "TranGrid", 2, kName},
        {"FindBankPayments", "TranGrid", 2, kName},
        {"FindEvents", "TranGrid", 2, kName},
        {"Production", "GridIn", 0, kItemCode},
        {"Production", "GridOut", 0, kItemCode},
        {"ChartofInventory", "InvGrid", 0, kItemCode},
        {"ChartofInventory", "InvGrid", 2, kCategoryCode},
        {"ChartofInventory", "InvGrid", 4, kSubCategoryCode},
        {"InvPrices", "Grid", 0, kItemCode},
        {"InvBelowReorder", "DetailGrid", 0, kItemCode},
        {"InventoryBalances", "DetailGrid", 0, kItemCode},
        {"ProductSerial", "DetailGrid", 2, kItemCode},
        {"ProductSerial", "DetailGrid", 4, kName},
        {"SearchItem", "ItemGrid", 0, kItemCode},
        {"FindBillMaterial", "TranGrid", 1, kItemCode},
        {"FindBankReceipts", "TranGrid", 3, kName},
        {"FindBankPayments", "TranGrid", 3, kName},
        {"DailyJournal", "GJGrid", 3, kName},
        {"JobLedgers", "LedgerGrid", 3, kName},
        {"AccBalances", "DetailGrid", 1, kName},
        {"AgingDebtors", "Grid", 1, kName},
        {"AgingCreditors", "Grid", 1, kName},
        {"AgingCreditors", "Grid", 2, kVendorInvoiceNo},
        {"InventoryLedgers", "DetailGrid", 2, kName},
        {"ReceiptReport", "DetailGrid", 2, kName},
        {"ReceiptReport", "DetailGrid", 3, kName},
        {"PaymentReport", "DetailGrid", 2, kName},
        {"PaymentReport", "DetailGrid", 3, kName},
        {"SaleOrdersTracking", "OrderGrid", 2, kName},
        {"PurchaseOrdersTracking", "OrderGrid", 2, kName},
        {"Jobs", "Grid", 3, kName},
        {"PurchaseRequisitions", "Grid", 17, kName},
        {"SaleReportParty", "DetailGrid", 1, kName},
        {"PurchaseReportParty", "DetailGrid", 1, kName},
        {"AccBalances", "DetailGrid2", 1, kName},
        {"OpeningBalancesAcc", "Grid", 1, kName},
        {"FindProduction", "TranGrid", 2, kName},
        {"FindQuotations", "TranGrid", 3, kName},
        {"FindPO", "TranGrid", 3, kName},
        // The vendor's invoice number of the purchases' lists, the pending bills, the opening
        // bills and the payments' allocation lines.
        {"PurchaseReport", "DetailGrid", 0, kVendorInvoiceNo},
        {"PurchaseReportRegister", "DetailGrid", 0, kVendorInvoiceNo},
        {"InventoryPurchAnalysis", "DetailGrid", 0, kVendorInvoiceNo},
        {"PendingBills", "InvoicesGrid", 0, kVendorInvoiceNo},
        {"OBBills", "InvoicesGrid", 0, kVendorInvoiceNo},
        {"BankPayments", "AgingGrid", 0, kVendorInvoiceNo},
        {"CashPayments", "AgingGrid", 0, kVendorInvoiceNo},
    };
    // The finders' party and, in the purchases', the vendor's invoice number.
    for (const char* window : {"FindPurchases", "FindPurchasesSimple"}) {
        usual.push_back({window, "TranGrid", 6, kName});
        usual.push_back({window, "TranGrid", 2, kVendorInvoiceNo});
    }
    usual.push_back({"FindPReturns", "TranGrid", 2, kVendorInvoiceNo});
    for (const char* window : {"FindPReturns", "FindSReturns", "FindSO", "FindDC", "FindOGP", "FindIGP"})
        usual.push_back({window, "TranGrid", 4, kName});
    // The header box of the vendor's invoice number.
    for (const char* window : {"PurchaseBills", "PurchaseBillsSimple", "PurchaseReturns"})
        usual.push_back({window, "D1", -1, kVendorInvoiceNo});
    for (const char* window : {"CustomerBalances", "VendorBalances", "CashBalances"})
        usual.push_back({window, "DetailGrid", 1, kName});
    // The account lines of the cash and bank vouchers and of the journal.
    for (const char* window : {"CashReceipts", "CashPayments", "BankReceipts", "BankPayments", "GeneralJournal"})
        usual.push_back({window, "Grid", 1, kName});
    for (const char* window : {"InventorySaleAnalysis", "InventoryPurchAnalysis", "ServicesAnalysis"})
        usual.push_back({window, "DetailGrid", 2, kName});
    // The party's code and name in the header boxes of the documents; the income account of
    // the sales and purchases.
    for (const char* window :
         {"SaleInvoices", "SaleInvoicesSimple", "SaleReturns", "Quotations", "SaleOrders", "DeliveryChallans",
          "GatePassesOut", "PurchaseBills", "PurchaseBillsSimple", "PurchaseReturns", "PurchaseOrders", "GatePassesIn",
          "GeneralJournal", "Jobs", "Events"}) {
        usual.push_back({window, "PartyCodeTxt", -1, kAccountCode});
        usual.push_back({window, "PartyNameTxt", -1, kName});
    }
    for (const char* window : {"SaleInvoices", "SaleInvoicesSimple", "SaleReturns", "PurchaseBills",
                               "PurchaseBillsSimple", "PurchaseReturns"}) {
        usual.push_back({window, "IncomeCode", -1, kAccountCode});
        usual.push_back({window, "IncomeAcc", -1, kName});
    }
    // The vouchers' party and cash or bank account, and their account lines' codes.
    for (const char* window : {"CashReceipts", "CashPayments", "BankReceipts", "BankPayments"}) {
        for (const char* box : {"PartyCode", "BankCode"})
            usual.push_back({window, box, -1, kAccountCode});
        for (const char* box : {"PartyAcc", "BankAcc"})
            usual.push_back({window, box, -1, kName});
        usual.push_back({window, "Grid", 0, kAccountCode});
    }
    // The debit and credit accounts of the material issue and production notes.
    for (const char* window : {"MaterialIssues", "ProductionNotes"}) {
        for (const char* box : {"CodeFrom", "CodeTo"})
            usual.push_back({window, box, -1, kAccountCode});
        for (const char* box : {"AccFrom", "AccTo"})
            usual.push_back({window, box, -1, kName});
    }
    // The account's code and name in the chart's and the party editors.
    for (const char* window : {"ModifyAccounts", "ModifyCustomers", "ModifySuppliers", "ModifyBanks"}) {
        usual.push_back({window, "AccCode", -1, kAccountCode});
        usual.push_back({window, "AccCodeTxt", -1, kName});
    }
    // The account codes of the journal's lines, the opening balances and the reports' lists.
    for (const char* window : {"GeneralJournal", "OpeningBalancesAcc", "AgingDebtors", "AgingCreditors"})
        usual.push_back({window, "Grid", 0, kAccountCode});
    for (const char* window : {"CustomerBalances", "VendorBalances", "CashBalances", "AccBalances", "SaleReportParty",
                               "PurchaseReportParty"})
        usual.push_back({window, "DetailGrid", 0, kAccountCode});
    usual.push_back({"AccBalances", "DetailGrid2", 0, kAccountCode});
    usual.push_back({"DailyJournal", "GJGrid", 2, kAccountCode});
    usual.push_back({"JobLedgers", "LedgerGrid", 2, kAccountCode});
    // The reports' account code pickers, their item code pickers and their code ranges, each
    // code with its name (an item's name as long as a party's).
    for (const char* window :
         {"AccLedgers", "AgingDebtors", "AgingCreditors", "InventorySaleAnalysis", "InventoryPurchAnalysis",
          "ServicesAnalysis", "ItemSaleProfit", "ReceiptReport", "PaymentReport", "SaleOrdersTracking",
          "PurchaseOrdersTracking", "SaleReport", "SaleReportItem", "SaleReportParty", "SaleReportRegister",
          "PurchaseReport", "PurchaseReportItem", "PurchaseReportParty", "PurchaseReportRegister",
          "SaleActivityReportInvoice", "SaleActivityReportParty", "PurchaseActivityReportInvoice",
          "PurchaseActivityReportParty"}) {
        usual.push_back({window, "ACodeTxt", -1, kAccountCode});
        usual.push_back({window, "Acc", -1, kName});
    }
    usual.push_back({"InventoryLedgers", "ICode", -1, kItemCode});
    for (const char* window : {"InventorySaleAnalysis", "InventoryPurchAnalysis", "ServicesAnalysis",
                               "SaleOrdersTracking", "PurchaseOrdersTracking", "InventoryLedgers"})
        usual.push_back({window, "IName", -1, kName});
    for (const auto& [window, code] : {std::pair{"AccBalances", kAccountCode}, std::pair{"PrintLedgers", kAccountCode},
                                       std::pair{"InventoryBalances", kItemCode}, std::pair{"PrintBins", kItemCode}}) {
        for (const char* box : {"CodeFrom", "CodeTo"})
            usual.push_back({window, box, -1, code});
        for (const char* box : {"AccFrom", "AccTo"})
            usual.push_back({window, box, -1, kName});
    }
    // The item line grids of the documents.
    for (const char* window : {"SaleInvoices", "SaleInvoicesSimple", "SaleReturns", "Quotations", "SaleOrders",
                               "DeliveryChallans", "GatePassesOut", "PurchaseBills", "PurchaseBillsSimple",
                               "PurchaseReturns", "PurchaseOrders", "GatePassesIn", "PurchaseRequisitions",
                               "AddInventory", "ReduceInventory", "InventoryTransfers", "MaterialIssues",
                               "ProductionNotes", "OpeningBalancesInv", "BillofMaterial"})
        usual.push_back({window, "Grid", 0, kItemCode});
    // The windows whose other columns give a name or a code its room still show every column
    // side by side, a vertical scroll bar beside them (the report windows' grids: AmountColumnsTest);
    // the bill finders' grid scrolls sideways to its last columns.
    const QStringList sideBySide{"FindSales",        "FindSalesSimple", "FindCashReceipts", "FindCashPayments",
                                 "FindBillMaterial", "ProductSerial",   "ChartofInventory", "InvPrices",
                                 "InvBelowReorder",  "SearchItem",      "Jobs"};
    std::size_t checked = 0;
    withEachWindow([&](const QString& name, forms::Form& w, QMdiSubWindow*) {
        const bool besides = sideBySide.contains(name);
        checked += besides ? 1 : 0;
        for (const forms::DataGrid* g : w.findChildren<forms::DataGrid*>()) {
            if (besides) {
                int columns = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
                for (int c = 0; c < g->columnCount(); ++c)
                    columns += g->column(c).visible() ? g->columnWidth(c) : 0;
                EXPECT_LE(columns, g->viewport()->width()) << g->objectName().toStdString();
            }
            for (int c = 0; c < g->columnCount(); ++c) {
                if (!g->column(c).visible())
                    continue;
                SCOPED_TRACE(testing::Message() << g->objectName().toStdString() << " " << c << " \""
                                                << g->column(c).caption().toStdString() << "\"");
                EXPECT_TRUE(forms::HeadingShowsWhole(*g, c));
                const QString widest = forms::WidestDateText(g->column(c).format(), g->fontMetrics());
                if (!widest.isEmpty()) {
                    EXPECT_TRUE(forms::CellShowsWhole(*g, c, widest)) << widest.toStdString();
                }
            }
        }
        for (const auto& u : usual) {
            const QWidget* control = w.findChild<QWidget*>(QLatin1String(u.control));
            if (name != QLatin1String(u.window) || !control)
                continue;
            ++checked;
            const QString text = usualText(u.text, control->fontMetrics());
            SCOPED_TRACE(testing::Message() << u.window << " " << u.control << " " << u.column << " \""
                                            << text.toStdString() << "\"");
            if (u.column < 0) {
                const auto* box = qobject_cast<const forms::TextBox*>(control);
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(forms::BoxShowsWhole(*box, text));
            } else {
                const auto* grid = qobject_cast<const forms::DataGrid*>(control);
                ASSERT_NE(grid, nullptr);
                EXPECT_TRUE(forms::CellShowsWhole(*grid, u.column, text));
            }
        }
    });
    EXPECT_EQ(checked, usual.size() + sideBySide.size());
}


// Tab, pressed as a user presses it, gives the focus from each control of every window's tab
// chain to the next control of the chain, and Shift+Tab to the one before, whatever filter the
// box has for its keys; neither types into the box it leaves (what the box shows after may
// only be what leaving it shows, as when it is left by a click). An option group is one stop
// of the chain, its chosen button; the frames a window is shown in are none.
TEST_F(ProgramWindows, TabAndShiftTabMoveAlongEveryWindowsChain)
{
    using testsupport::controlName;
    testsupport::showMain();
    QStringList failed;
    int presses = 0;
    withEachWindow([&](const QString& name, forms::Form& w, QMdiSubWindow* sub) {
        // A child window's controls take the focus in the active main window, a modal window's
        // in the modal window.
        QWidget* top = sub ? static_cast<QWidget*>(sub) : w.window();
        QWidget* active = sub ? static_cast<QWidget*>(Parent) : top;
        active->activateWindow();
        QApplication::setActiveWindow(active);
        QCoreApplication::processEvents();
        const QList<QWidget*> chain = testsupport::tabStops(*top);
        top->setUpdatesEnabled(false);  // the walk paints nothing: it looks at the focus
        for (const bool forward : {true, false}) {
            if (chain.size() < 2)
                break;
            testsupport::focus(*chain.front());
            for (qsizetype n = 0; n < chain.size(); ++n) {
                QWidget* from = QApplication::focusWidget();
                // The stops as they are while `from` has the focus: its option group's other
                // buttons are none then.
                const QList<QWidget*> stops = testsupport::tabStops(*top);
                const qsizetype i = stops.indexOf(from);
                if (i < 0) {
                    failed << QStringLiteral("%1: the focus is on %2, no stop").arg(name, controlName(from));
                    break;
                }
                QWidget* to = stops[(i + (forward ? 1 : stops.size() - 1)) % stops.size()];
                if (!w.isAncestorOf(to))
                    failed << QStringLiteral("%1: Tab stops at %2, no control of the window").arg(name, controlName(to));
                const QString before = typedText(from);
                // The key as a keyboard sends it (Shift+Tab comes as Backtab with Shift), its
                // release to where the focus has gone; the events it posts are seen once after.
                const Qt::Key k = forward ? Qt::Key_Tab : Qt::Key_Backtab;
                const Qt::KeyboardModifiers shift = forward ? Qt::NoModifier : Qt::ShiftModifier;
                QTest::keyPress(from, k, shift);
                QTest::keyRelease(QApplication::focusWidget(), k, shift);
                QCoreApplication::processEvents();
                ++presses;
                QWidget* at = QApplication::focusWidget();
                const QString after = typedText(from);
                bool typed = after != before;
                if (typed && at == to && !after.contains(QLatin1Char('\t'))) {
                    testsupport::focus(*from);
                    testsupport::focus(*to);
                    typed = typedText(from) != after;
                }
                if (at != to || typed) {
                    failed << QStringLiteral("%1: %2 from %3 gives the focus to %4 for %5, the box \"%6\" then \"%7\"")
                                  .arg(name, forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"),
                                       controlName(from), controlName(at), controlName(to), before, after);
                    testsupport::focus(*to);
                }
            }
        }
        top->setUpdatesEnabled(true);
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(presses, 3000);
}
