// The accounting report windows and their layouts: the report header, the account and batch
// ledgers, the aging windows, the balance lists and the day book, driven as a user drives them.
#include "PrintedBalances.h"
#include "ReportsFixture.h"

#include "reports/accounts/AccLedgers.h"
#include "reports/layouts/AccountLayouts.h"
#include "reports/accounts/AgingWindows.h"
#include "reports/accounts/BalanceWindows.h"
#include "reports/accounts/DailyJournal.h"
#include "reports/accounts/JobLedgers.h"
#include "reports/accounts/PrintLedgers.h"
#include "reports/frame/TextColumns.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "platform/text/Text.h"
#include "support/GridReplacements.h"
#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>

#include <cmath>

namespace {

using reports::AccLedgers;
using reports::PrintLedgers;
using reportstest::DocFlags;

constexpr long long kCash = 10001001;
constexpr long long kCustomer = 12001001;
constexpr long long kInventory = 13001001;
constexpr long long kSupplier = 21001001;
constexpr long long kSales = 40001001;

QString printDay(const QDate& d) { return text::Format(d, QStringLiteral("mmmm dd, yyyy")); }

// Every text a control printed over the pages.
QStringList printed(const std::vector<report::Page>& pages, const char* control)
{
    QStringList out;
    for (const report::Page& p : pages)
        out << p.textsOf(QString::fromLatin1(control));
    return out;
}

QString printedText(const report::Page& p, const char* control)
{
    const report::PageItem* item = p.text(QString::fromLatin1(control));
    return item ? item->text : QStringLiteral("<none>");
}

class AccountReports : public reportstest::ReportsTest {
protected:
    AccLedgers& ledger(long long acc, bool period, int first = 0, int last = 0)
    {
        AccLedgers& w = forms::showChild<AccLedgers>();
        w.ACodeTxt.setText(QString::number(acc));
        w.DateOpt.setValue(period ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
        w.LedgerDt[0].setValue(day(first));
        w.LedgerDt[1].setValue(day(last));
        w.ViewBttn.click();
        testsupport::waitForRun(w);
        return w;
    }
    // Shows the window modally with `steps` run in it once the running balances are stored.
    void withPrintLedgers(const std::function<void(PrintLedgers&)>& steps, forms::ModalScript& modal)
    {
        modal.next<PrintLedgers>([&](PrintLedgers& w) {
            EXPECT_TRUE(w.WaitLbl.isVisibleTo(&w));
            EXPECT_FALSE(w.LFrame.isVisibleTo(&w));
            forms::advanceTimers(200);
            testsupport::waitForRun(w);
            steps(w);
        });
        ASSERT_TRUE(app::FindWindowOpener(QStringLiteral("PrintLedgers")));
        app::FindWindowOpener(QStringLiteral("PrintLedgers"))();
        EXPECT_EQ(modal.failures(), QStringList{});
    }
    static void click(forms::OptionButton& option)
    {
        option.click();
        QApplication::processEvents();
    }
};

// ---- The report header ------------------------------------------------------------------------

TEST_F(AccountReports, TheHeaderFillsTheCompanyThePeriodTheCurrencyAndTheUser)
{
    doc(day(3), {{kCash, 10.0, {}}, {kSales, {}, 10.0}});
    AccLedgers& w = ledger(kCash, false);
    for (const auto& [symbol, totals, debit, balance] :
         {std::tuple{"Rs.", "Totals  Rs.", "Debit Rs.", "Balance Rs."}, std::tuple{"", "Totals  ", "Debit ", "Balance "}}) {
        SCOPED_TRACE(symbol);
        Parent->CurrencySymbol = QString::fromLatin1(symbol);
        const report::Page p = reports::AccLedger::Open(w).pages().at(0);
        EXPECT_EQ(printedText(p, "TtlLbl"), QString::fromLatin1(totals));
        EXPECT_EQ(printedText(p, "Lbl1"), QString::fromLatin1(debit));
        EXPECT_EQ(printedText(p, "Lbl3"), QString::fromLatin1(balance));
        EXPECT_EQ(printedText(p, "CoName"), Parent->BizName);
        EXPECT_EQ(printedText(p, "PrintByLbl"), QStringLiteral("Printed By: ") + Parent->UName);
        // Without the period box the ledger is named for today, whatever the year.
        EXPECT_EQ(printedText(p, "LedgerDate"),
                  QStringLiteral("Ledger For The Period Ended On  ") + printDay(QDate::currentDate()));
    }
}

TEST_F(AccountReports, ASecondPrintShowsTheSecondRunsValues)
{
    doc(day(3), {{kCash, 10.0, {}}, {kSales, {}, 10.0}});
    doc(day(4), {{kCustomer, 25.0, {}}, {kSales, {}, 25.0}});
    AccLedgers& w = ledger(kCash, false);
    const report::Page first = reports::AccLedger::Open(w).pages().at(0);
    ledger(kCustomer, true, 0, 10);
    const report::Page second = reports::AccLedger::Open(w).pages().at(0);
    EXPECT_EQ(printedText(first, "LedgerCode"), QStringLiteral("10001001"));
    EXPECT_EQ(printedText(second, "LedgerCode"), QStringLiteral("12001001"));
    EXPECT_EQ(printedText(second, "LedgerAcc"), QStringLiteral("Cash Customer"));
    EXPECT_EQ(printedText(first, "Total1"), QStringLiteral("10.00"));
    EXPECT_EQ(printedText(second, "Total1"), QStringLiteral("25.00"));
    EXPECT_EQ(printedText(second, "LedgerDate"),
              QStringLiteral("Ledger For The Period From  ") + printDay(day(0)) + QStringLiteral("  To  ") +
                  printDay(day(10)));
}

// ---- The account ledger layout ----------------------------------------------------------------

TEST_F(AccountReports, TheLedgerLayoutRepeatsTheOpeningLineOnEveryPageAndSumsAsTheWindow)
{
    doc(day(1), {{kCustomer, {}, 1234.5}, {kSales, 1234.5, {}}});
    for (int i = 0; i < 70; ++i)
        doc(day(10), {{kCustomer, 10.0 + i, {}}, {kSales, {}, 10.0 + i}});
    AccLedgers& w = ledger(kCustomer, true, 5, 20);
    ASSERT_EQ(w.OBLbl2.caption(), QStringLiteral("1234.50"));
    const std::vector<report::Page> pages = reports::AccLedger::Open(w).pages();
    ASSERT_GT(pages.size(), 1u);
    for (const report::Page& p : pages) {
        EXPECT_EQ(printedText(p, "Bal1"), QStringLiteral("Balance Brought Forward  "));
        EXPECT_EQ(printedText(p, "Bal2"), QStringLiteral("1,234.50"));
        EXPECT_EQ(printedText(p, "Bal3"), QStringLiteral("Credit"));
    }
    EXPECT_EQ(printed(pages, "Fbalance").size(), 70);
    EXPECT_EQ(text::Val(printedText(pages.back(), "SumDebit")), text::Val(w.TotalDr.text()));
    EXPECT_EQ(text::Val(printedText(pages.back(), "SumCredit")), text::Val(w.TotalCr.text()));
    EXPECT_EQ(printedText(pages.back(), "Total1"), QStringLiteral("1,880.50"));
    EXPECT_EQ(printedText(pages.back(), "Total2"), QStringLiteral("Debit"));
}

TEST_F(AccountReports, TheAccountLedgersPrintAndMultiButtonsOpenTheirTargets)
{
    doc(day(3), {{kCash, 10.0, {}}, {kSales, {}, 10.0}});
    AccLedgers& w = ledger(kCash, false);
    forms::ModalScript modal;
    QString caption;
    modal.next<report::Preview>([&](report::Preview& p) { caption = p.windowTitle(); });
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    modal.next<PrintLedgers>([](PrintLedgers&) {});
    w.MultiBttn.click();
    EXPECT_EQ(caption, QStringLiteral("Accounts Ledgers"));
    EXPECT_EQ(modal.shown(), (QStringList{"AccLedger", "PrintLedgers"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

// ---- The batch printing of ledgers ------------------------------------------------------------

TEST_F(AccountReports, PrintLedgersStoresTheBalancesThenPrintsEachAccountOnItsPage)
{
    doc(day(3), {{kCash, 12345.5, {}}, {kSales, {}, 12345.5}});
    doc(day(4), {{kCustomer, 1.0, {}}, {kSales, {}, 1.0}});
    forms::ModalScript modal;
    int pages = 0;
    QStringList groups, footer, lines;
    withPrintLedgers(
        [&](PrintLedgers& w) {
            EXPECT_TRUE(w.LFrame.isVisibleTo(&w));
            EXPECT_FALSE(w.WaitLbl.isVisibleTo(&w));
            EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT Balance FROM SubTransactions WHERE AccCode = ?",
                                                           {kCash}))
                          .toDouble(),
                      12345.5);
            click(w.LedgerOpt[2]);
            w.CodeFrom.setText(QString::number(kCash));
            w.CodeTo.setText(QString::number(kInventory));
            w.NewPageOpt.setValue(forms::CheckBox::vbChecked);
            modal.next<report::Preview>([&](report::Preview& p) {
                pages = p.pageCount();
                for (int i = 0; i < pages; ++i) {
                    p.showPage(i);
                    groups << p.page().textsOf(QStringLiteral("Text9"));
                    footer << p.page().textsOf(QStringLiteral("Text11"));
                    lines << p.page().textsOf(QStringLiteral("Fbalance"));
                }
            });
            w.PrintBttn.click();
            testsupport::waitForRun(w);
            EXPECT_FALSE(w.MultiLedgersQry.IsOpen());
        },
        modal);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(groups, (QStringList{"10001001", "12001001", "13001001"}));
    EXPECT_EQ(footer, (QStringList{"12345.50", "1.00", "0.00"}));
    EXPECT_EQ(lines, (QStringList{"12,345.50", "1.00"}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(AccountReports, PrintLedgersPrintsTheBalancesOfADocumentAnotherProgramSavedSinceItOpened)
{
    doc(day(1), {{kCash, 500.0, {}}, {kSales, {}, 500.0}});
    doc(day(3), {{kCash, {}, 142.0}, {kCustomer, 142.0, {}}});
    forms::ModalScript modal;
    reportstest::ReadPrint print;
    withPrintLedgers(
        [&](PrintLedgers& w) {
            // Another program on the file saves a receipt of 200 in cash between the two documents.
            reportstest::SaveFromAnotherProgram(database()->path(), [&](const std::shared_ptr<db::Database>& other) {
                const long long t = testrows::Insert(
                    other, "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                    {900, day(2), 31, 1, 1, true, false});
                testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kCash), 200.0, {});
                testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kSales), {}, 200.0);
            });
            click(w.LedgerOpt[2]);
            w.CodeFrom.setText(QString::number(kCash));
            w.CodeTo.setText(QString::number(kCustomer));
            print = reportstest::PrintAndRead(w, w.MultiLedgersQry, "AccCode", true, modal);
        },
        modal);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    reportstest::ExpectTheWalkOfTheLines(print, Parent->Krovconn, "PrintLedgers", {"10001001", "12001001"},
                                         {"10001001: 500 700 558 = 558", "12001001: 142 = 142"});
    EXPECT_EQ(printed(print.pages, "Fbalance"), (QStringList{"500.00", "700.00", "558.00", "142.00"}));
    EXPECT_EQ(printed(print.pages, "Text11"), (QStringList{"558.00", "142.00"}));
}

TEST_F(AccountReports, PrintLedgersPrintsTheWalkOfItsLinesWhileAnotherProgramSavesEveryTenthOfASecond)
{
    doc(day(1), {{kCash, 500.0, {}}, {kSales, {}, 500.0}});
    doc(day(3), {{kCash, {}, 142.0}, {kCustomer, 142.0, {}}});
    forms::ModalScript modal;
    withPrintLedgers(
        [&](PrintLedgers& w) {
            // Receipts in cash dated between the two documents, so that every save moves the
            // balances after it.
            reportstest::PrintBesideSaves(
                w, w.MultiLedgersQry, "AccCode", true, "Debit", "Credit",
                [&](const std::shared_ptr<db::Database>& other, int n) {
                    const long long t = testrows::Insert(
                        other, "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                        {900 + n, day(2), 31, 1, 1, true, false});
                    testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kCash), 10.0 + n, {});
                    testrows::InsertLedgerLine(other, static_cast<int>(t), static_cast<int>(kSales), {}, 10.0 + n);
                },
                4, 8, modal);
        },
        modal);
    EXPECT_EQ(modal.failures(), QStringList{});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(AccountReports, PrintLedgersChecksTheChoiceInItsOrder)
{
    forms::ModalScript modal;
    withPrintLedgers(
        [&](PrintLedgers& w) {
            click(w.LedgerOpt[1]);
            w.PrintBttn.click();
            w.SubTypeOpt.setValue(forms::CheckBox::vbChecked);
            w.PrintBttn.click();
            click(w.LedgerOpt[2]);
            EXPECT_FALSE(w.MainList.isEnabled());
            EXPECT_EQ(w.SubTypeOpt.value(), forms::CheckBox::vbUnchecked);
            w.CodeFrom.setText(QStringLiteral("1,000"));
            w.PrintBttn.click();
            w.CodeFrom.setText(QString::number(kCash));
            w.PrintBttn.click();
            EXPECT_FALSE(w.MultiLedgersQry.IsOpen());
        },
        modal);
    EXPECT_EQ(msgBox().texts(),
              (QStringList{"Select correct main account type to print ledgers.",
                           "Select correct sub account type to print ledgers.", "Select account code to start from.",
                           "Select account code to end at."}));
    EXPECT_EQ(msgBox().titles(), (QStringList{"Select Account Type", "Select Account Type", "Select Account Code",
                                              "Select Account Code"}));
}

TEST_F(AccountReports, APassThatFailsSaysSoAndStillOffersTheOptions)
{
    const long long t = doc(day(3), {{kCash, 10.0, {}}, {kSales, {}, 10.0}});
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER StopPass BEFORE UPDATE OF Balance ON SubTransactions BEGIN SELECT RAISE(ABORT, 'stopped'); END")));
    forms::ModalScript modal;
    withPrintLedgers([](PrintLedgers& w) { EXPECT_TRUE(w.LFrame.isVisibleTo(&w)); }, modal);
    EXPECT_EQ(msgBox().titles(), QStringList{"Print Accounts Ledgers"});
    EXPECT_TRUE(msgBox().texts().value(0).contains(QStringLiteral("stopped")));
    EXPECT_TRUE(testrows::Scalar(database(), db::Sql("SELECT max(Balance) FROM SubTransactions WHERE TranNo = ?", {t}))
                    .isNull());
}

// ---- The aging windows ------------------------------------------------------------------------

class AgingWindows : public AccountReports {
protected:
    void SetUp() override
    {
        AccountReports::SetUp();
        receivable(QDate::currentDate().addDays(-5), 1000.25);
        receivable(QDate::currentDate().addDays(-7), 234.25);
        receivable(QDate::currentDate().addDays(-45), 10.0);
        const long long t = doc(day(1), {}, DocFlags{.type = 21});
        testrows::Insert(database(), "AgingCr",
                         {"TranNo", "DocNo", "VendorInvNo", "TranDate", "PartyCode", "TranType", "TrAmount",
                          "TotPayment", "FYID", "CompanyID"},
                         {t, 5, "V-77", QDate::currentDate().addDays(-40), kSupplier, 21, 80.0, 0.0, 1, 1});
    }
    void receivable(const QDate& date, double amount)
    {
        const long long t = doc(date, {});
        testrows::Insert(database(), "AgingDr",
                         {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                          "CompanyID"},
                         {t, ++invoiceNo_, date, kCustomer, 31, amount, 0.0, 1, 1});
    }
    int invoiceNo_ = 40;
};

TEST_F(AgingWindows, TheGapShowsTheOtherSetOfTheSameRows)
{
    auto& w = forms::showChild<reports::AgingDebtors>();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.Aging.RecordCount(), 3);
    EXPECT_TRUE(w.Grid.column(6).visible());
    EXPECT_FALSE(w.Grid.column(10).visible());
    EXPECT_EQ(w.T[0].text(), QStringLiteral("1234.50"));
    EXPECT_EQ(w.T[8].text(), QStringLiteral("1244.50"));
    click(w.GapOpt[1]);
    EXPECT_FALSE(w.Grid.column(6).visible());
    EXPECT_TRUE(w.Grid.column(10).visible());
    EXPECT_TRUE(w.T[4].isVisibleTo(&w) && !w.T[0].isVisibleTo(&w));
    EXPECT_EQ(w.T[5].text(), QStringLiteral("10.00"));
    EXPECT_EQ(forms::pendingWorkerRuns(), 0);
}

TEST_F(AgingWindows, GridColumnsTakeTheirDesignedWidths)
{
    // The invoice date's column (3) is checked by the test below: it holds its date whole. The
    // party's name holds 30 characters in capitals and a vendor's invoice number its widest
    // "WWW-0000" (ProgramWindowsTest).
    QList<int> widths{1200, reports::kPartyNameColumnWidth, 1095, -1, 600, 1305, 1200, 1200, 1200, 1200, 1200,
                      1200, 1200, 1200, 1350};
    const auto widthsOf = [](forms::DataGrid& g) {
        QList<int> out;
        for (int c = 0; c < g.columnCount(); ++c)
            out << (c == 3 ? -1 : g.column(c).width());
        return out;
    };
    auto& debtors = forms::showChild<reports::AgingDebtors>();
    testsupport::waitForRun(debtors);
    EXPECT_EQ(widthsOf(debtors.Grid), widths);
    auto& creditors = forms::showChild<reports::AgingCreditors>();
    testsupport::waitForRun(creditors);
    widths[2] = reports::kVendorInvoiceNoWidth;
    EXPECT_EQ(widthsOf(creditors.Grid), widths);
}

// Each total stands under its own column, in both sets of buckets; the caption reads whole
// beside the first; an invoice date shows whole in its column.
TEST_F(AgingWindows, EachTotalStandsUnderItsColumnAndTheCaptionAndTheDatesReadWhole)
{
    const auto check = [](reports::AgingWindow& w) {
        for (const int gap : {0, 1}) {
            SCOPED_TRACE(gap);
            click(w.GapOpt[static_cast<std::size_t>(gap)]);
            QApplication::processEvents();
            // T1 to T4 (or T5 to T8) under the four bucket columns, T9 under the balance.
            std::vector<std::pair<const forms::TextBox*, int>> totals;
            for (int k = 0; k < 4; ++k)
                totals.push_back({&w.T[static_cast<std::size_t>(k + 4 * gap)], 6 + 4 * gap + k});
            totals.push_back({&w.T[8], 14});
            for (const auto& [box, column] : totals) {
                SCOPED_TRACE(box->objectName().toStdString());
                ASSERT_TRUE(box->isVisibleTo(&w));
                const int boxLeft = box->mapTo(&w, QPoint(0, 0)).x();
                const int columnLeft = w.Grid.mapTo(&w, QPoint(forms::px(w.Grid.column(column).left()), 0)).x();
                EXPECT_NEAR(boxLeft, columnLeft, 1);
                EXPECT_NEAR(box->width(), w.Grid.columnWidth(column), 1);
                const QRect caption(w.TtlLbl.mapTo(&w, QPoint(0, 0)), w.TtlLbl.size());
                EXPECT_FALSE(caption.intersects(QRect(box->mapTo(&w, QPoint(0, 0)), box->size())));
            }
            EXPECT_LE(w.TtlLbl.fontMetrics().horizontalAdvance(w.TtlLbl.caption()), w.TtlLbl.width());
        }
        const QString date = text::Format(QDate(2026, 12, 30), w.Grid.column(3).format());
        const int margin = w.Grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &w.Grid) + 1;
        EXPECT_LE(static_cast<int>(std::ceil(QFontMetricsF(w.Grid.font()).horizontalAdvance(date))) + 2 * margin + 1,
                  w.Grid.columnWidth(3))
            << date.toStdString();
    };
    auto& debtors = forms::showChild<reports::AgingDebtors>();
    testsupport::waitForRun(debtors);
    check(debtors);
    auto& creditors = forms::showChild<reports::AgingCreditors>();
    testsupport::waitForRun(creditors);
    check(creditors);
}

TEST_F(AgingWindows, PrintShowsTheLayoutOfTheGapWithTheWindowsTotals)
{
    forms::ModalScript modal;
    report::Page receivables, payables;
    modal.next<report::Preview>([&](report::Preview& p) { receivables = p.page(); });
    auto& debtors = forms::showChild<reports::AgingDebtors>();
    testsupport::waitForRun(debtors);
    debtors.PrintBttn.click();
    testsupport::waitForRun(debtors);
    EXPECT_EQ(Parent->SaleOrPurchase, 4);
    modal.next<report::Preview>([&](report::Preview& p) { payables = p.page(); });
    auto& creditors = forms::showChild<reports::AgingCreditors>();
    testsupport::waitForRun(creditors);
    click(creditors.GapOpt[1]);
    creditors.PrintBttn.click();
    testsupport::waitForRun(creditors);
    EXPECT_EQ(Parent->SaleOrPurchase, 2);
    EXPECT_EQ(modal.shown(), (QStringList{"AgingReport10", "AgingReport30"}));
    EXPECT_EQ(printedText(receivables, "ReportLabel"), QStringLiteral("Accounts Receivables Aging"));
    EXPECT_EQ(printedText(receivables, "T1"), QStringLiteral("1,234.50"));
    EXPECT_EQ(printedText(receivables, "T2"), QStringLiteral("0.00"));
    EXPECT_EQ(printedText(receivables, "TLbl"), QStringLiteral("Totals  Rs."));
    EXPECT_EQ(receivables.textsOf(QStringLiteral("Text2")), (QStringList{"43", "42", "41"}));
    EXPECT_EQ(printedText(payables, "ReportLabel"), QStringLiteral("Accounts Payables Aging"));
    EXPECT_EQ(payables.textsOf(QStringLiteral("Text2")), QStringList{"V-77"});
    EXPECT_EQ(printedText(payables, "T2"), QStringLiteral("80.00"));
}

TEST_F(AgingWindows, TheChecksRefuseBeforeAnythingRuns)
{
    auto& w = forms::showChild<reports::AgingDebtors>();
    testsupport::waitForRun(w);
    click(w.SelectOpt);
    w.ACodeTxt.setText(QStringLiteral("1,000"));
    w.PrintBttn.click();
    w.ACodeTxt.setText(QString::number(kCustomer));
    w.SelectionOpt.click();
    EXPECT_TRUE(w.EmployeeList.isEnabled());
    w.EmployeeList.setText(QStringLiteral("Nobody"));
    w.ViewBttn.click();
    EXPECT_EQ(forms::pendingWorkerRuns(), 0);
    EXPECT_EQ(msgBox().texts(),
              (QStringList{"Select a valid customer to print aging.", "Select a valid employee to view report"}));
    EXPECT_EQ(msgBox().titles(), (QStringList{"Select Customer", "Select Employee"}));
}

// ---- The balance lists ------------------------------------------------------------------------

TEST_F(AccountReports, ABalanceListPrintsWhatItShowsAndOpensTheLedgerOfARow)
{
    doc(day(0), {{kCustomer, 100.0, {}}, {kSales, {}, 100.0}});
    auto& w = forms::showChild<reports::CustomerBalances>();
    testsupport::waitForRun(w);
    ASSERT_EQ(w.CusBalances.RecordCount(), 1);
    EXPECT_EQ(w.OpenBalance.text(), QStringLiteral("0.00  Debit "));
    EXPECT_EQ(w.CloseBalance.text(), QStringLiteral("100.00  Debit "));
    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) {
        page = p.page();
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Customers' Balances"));
    });
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(printedText(page, "NameLbl"), QStringLiteral("Customer Name"));
    EXPECT_EQ(printedText(page, "CBLbl"), QStringLiteral("100.00  Debit "));
    EXPECT_EQ(printedText(page, "ReportDate"),
              QStringLiteral("From  ") + printDay(w.BalDt[0].value()) + QStringLiteral("  To  ") +
                  printDay(w.BalDt[1].value()));
    EXPECT_EQ(printedText(page, "Fcbalance"), QStringLiteral("100.00"));
    EXPECT_TRUE(w.CusBalances.IsOpen());  // the window keeps its rows
    emit w.DetailGrid.DblClick();
    AccLedgers* ledger = forms::loadedChild<AccLedgers>();
    ASSERT_NE(ledger, nullptr);
    testsupport::waitForRun(*ledger);
    EXPECT_EQ(ledger->ACodeTxt.text(), QStringLiteral("12001001"));
    EXPECT_EQ(ledger->LedgerQry.RecordCount(), 1);
}

TEST_F(AccountReports, ClearingTheMainRegionDropsTheSubRegion)
{
    auto& w = forms::showChild<reports::CustomerBalances>();
    testsupport::waitForRun(w);
    reports::RegisterFilterPanel& f = *w.Filters;
    f.SelectionOpt[reports::MainRegionBox].click();
    f.RegionList1.setText(QStringLiteral("General"));
    f.SelectionOpt[reports::SubRegionBox].click();
    f.RegionList2.setText(QStringLiteral("General"));
    EXPECT_TRUE(w.filter().subRegionOn);
    f.SelectionOpt[reports::MainRegionBox].click();
    EXPECT_FALSE(w.filter().mainRegionOn);
    EXPECT_FALSE(w.filter().subRegionOn);
    f.SelectionOpt[reports::EmployeeBox].click();
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().texts(), QStringList{"Select a valid employee to print report"});
    EXPECT_EQ(msgBox().titles(), QStringList{"Invalid Employee"});
}

class BalanceListsAsOperator : public AccountReports {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(BalanceListsAsOperator, TheLedgerOfARowIsRefusedWithoutItsRight)
{
    session().denyRight(240);
    doc(day(0), {{kCash, 100.0, {}}, {kSales, {}, 100.0}});
    auto& w = forms::showChild<reports::CashBalances>();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.Heading.caption(), QStringLiteral("Cash & Banks' Balances"));
    emit w.DetailGrid.DblClick();
    EXPECT_EQ(msgBox().titles(), QStringList{"Not Allowed"});
    EXPECT_EQ(forms::loadedChild<AccLedgers>(), nullptr);
}

// ---- The day book -----------------------------------------------------------------------------

TEST_F(AccountReports, TheDayBookOpensEmptyOnTodayAndOpensTheDocumentOfALine)
{
    auto& w = forms::showChild<reports::DailyJournal>();
    EXPECT_EQ(w.LedgerDt[0].value(), QDate::currentDate());
    EXPECT_EQ(w.LedgerDt[1].value(), QDate::currentDate());
    EXPECT_FALSE(w.GJQry.IsOpen());
    emit w.GJGrid.DblClick();  // no row: nothing opens
    const long long t = doc(day(2), {{kCash, 1234.5, {}}, {kSales, {}, 1234.5}}, DocFlags{.posted = false});
    w.LedgerDt[0].setValue(day(0));
    w.LedgerDt[1].setValue(day(5));
    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.TotalDr.text(), QStringLiteral("1234.50"));
    EXPECT_EQ(printedText(page, "SumDebit"), QStringLiteral("1,234.50"));
    EXPECT_EQ(printedText(page, "Lbl2"), QStringLiteral("Credit Rs."));
    EXPECT_EQ(printedText(page, "LedgerDate"),
              QStringLiteral("For The Period From  ") + printDay(day(0)) + QStringLiteral("  To  ") + printDay(day(5)));
    std::vector<std::int32_t> opened;
    app::RegisterDocumentOpener(31, [&](std::int32_t tranNo) {
        opened.push_back(tranNo);
        return true;
    });
    emit w.GJGrid.DblClick();
    app::UnregisterDocumentOpener(31);
    EXPECT_EQ(opened, std::vector<std::int32_t>{static_cast<std::int32_t>(t)});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

// ---- Long lists shown as they are read --------------------------------------------------------

// A window of a long list: how a run starts (the aging runs as it opens), its grid, its totals
// boxes and its rows.
struct LongList {
    const char* name;
    std::function<forms::Form&()> open;
    std::function<forms::DataGrid&(forms::Form&)> grid;
    std::function<QStringList(forms::Form&)> totals;
    std::function<int(forms::Form&)> rows;
    QStringList whole;  // the totals of every row
    int count = 0;      // the rows
};

TEST_F(AccountReports, ALongListShowsItsFirstRowsBeforeTheRestAndTotalsEveryRowAfterTheLast)
{
    constexpr int kRows = 450;  // a first part (200 rows) and more
    // The day book's lines, their sales lines a job's too.
    const long long job = testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc"}, {7, "Shop fit"});
    for (int i = 0; i < kRows / 2; ++i)
        session().execute(db::Sql("UPDATE Transactions SET JobIDFrom = ? WHERE TranNo = ?",
                                  {job, doc(day(i % 7), {{kCash, 1.25, {}}, {kSales, {}, 1.25}})}));
    for (int i = 0; i < kRows; ++i) {  // open invoices without ledger lines, 0 to 39 days old
        const QDate date = QDate::currentDate().addDays(-(i % 40));
        testrows::Insert(database(), "AgingDr",
                         {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TotPayment", "FYID",
                          "CompanyID"},
                         {doc(date, {}), i + 1, date, kCustomer, 31, 2.0, 0.0, 1, 1});
    }
    const LongList cases[] = {
        {"day book",
         []() -> forms::Form& {
             auto& w = forms::showChild<reports::DailyJournal>();
             w.LedgerDt[0].setValue(Parent->FYStart);
             w.LedgerDt[1].setValue(Parent->FYEnd);
             w.ViewBttn.click();
             return w;
         },
         [](forms::Form& w) -> forms::DataGrid& { return static_cast<reports::DailyJournal&>(w).GJGrid; },
         [](forms::Form& f) {
             auto& w = static_cast<reports::DailyJournal&>(f);
             return QStringList{w.TotalDr.text(), w.TotalCr.text()};
         },
         [](forms::Form& w) { return static_cast<reports::DailyJournal&>(w).GJQry.RecordCount(); },
         {"281.25", "281.25"},
         kRows},
        {"receivables aging", []() -> forms::Form& { return forms::showChild<reports::AgingDebtors>(); },
         [](forms::Form& w) -> forms::DataGrid& { return static_cast<reports::AgingDebtors&>(w).Grid; },
         [](forms::Form& f) {
             auto& w = static_cast<reports::AgingDebtors&>(f);
             return QStringList{w.T[0].text(), w.T[3].text(), w.T[4].text(), w.T[5].text(), w.T[8].text()};
         },
         [](forms::Form& w) { return static_cast<reports::AgingDebtors&>(w).Aging.RecordCount(); },
         // 0-10 days: 11 of each 40 rows and the last ten; over 30 days: 9 of each 40.
         {"262.00", "198.00", "702.00", "198.00", "900.00"},
         kRows},
        {"job ledger",
         []() -> forms::Form& {
             auto& w = forms::showChild<reports::JobLedgers>();
             w.JobList.setText(QStringLiteral("7 (Shop fit)"));
             w.ViewBttn.click();
             return w;
         },
         [](forms::Form& w) -> forms::DataGrid& { return static_cast<reports::JobLedgers&>(w).LedgerGrid; },
         [](forms::Form& f) {
             auto& w = static_cast<reports::JobLedgers&>(f);
             return QStringList{w.TotalDr.text(), w.TotalCr.text(), w.Balance.text()};
         },
         [](forms::Form& w) { return static_cast<reports::JobLedgers&>(w).JobLedgerQry.RecordCount(); },
         {"0.00", "281.25", "281.25"},
         kRows / 2},
    };
    for (const LongList& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Form& w = c.open();  // the run's rows reach the window through its event loop
        // the rows on screen when the grid first showed some, and the totals then
        testsupport::GridReplacements<std::pair<int, QStringList>> shown(
            c.grid(w), [&](int rows) { return std::pair<int, QStringList>{rows, c.totals(w)}; });
        testsupport::waitForRun(w);
        ASSERT_FALSE(shown.empty());
        EXPECT_GT(shown[0].first, 0);
        EXPECT_LT(shown[0].first, c.count);
        EXPECT_EQ(shown[0].second.join(QString()), QString());
        EXPECT_EQ(c.rows(w), c.count);
        EXPECT_EQ(c.grid(w).rowCount(), c.count);
        EXPECT_EQ(c.totals(w), c.whole);
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    }
}

TEST_F(AccountReports, TheMenusSevenItemsOpenTheirWindows)
{
    for (const char* name :
         {"DailyJournal", "AgingDebtors", "AgingCreditors", "CustomerBalances", "VendorBalances", "CashBalances"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(app::FindWindowOpener(QString::fromLatin1(name)));
        app::FindWindowOpener(QString::fromLatin1(name))();
        forms::waitForWorkers();
        EXPECT_NE(testsupport::openWindowNamed(QString::fromLatin1(name)), nullptr);
    }
    forms::ModalScript modal;
    modal.next<PrintLedgers>([](PrintLedgers&) {});
    app::FindWindowOpener(QStringLiteral("PrintLedgers"))();
    EXPECT_EQ(modal.shown(), QStringList{"PrintLedgers"});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

} // namespace
