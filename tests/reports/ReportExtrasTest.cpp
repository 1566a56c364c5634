// The job ledger, the trial balance's and the receipt and payment lists' layouts, the batch
// printing of vouchers, the production and consumption reports with their print and export,
// and the drill-down from the order-tracking lines, driven as a user drives them.
#include "ReportsFixture.h"
#include "SheetReadBack.h"

#include "reports/accounts/AccBalances.h"
#include "reports/accounts/JobLedgers.h"
#include "reports/accounts/PrintVouchers.h"
#include "reports/layouts/ReceiptListLayouts.h"
#include "reports/layouts/TrialBalanceLayouts.h"
#include "reports/rules/LayoutHeaders.h"
#include "reports/rules/TrialBalance.h"
#include "reports/stock/ProductionReports.h"
#include "reports/trade/OrdersTracking.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using reportstest::DocFlags;
using namespace reports;

constexpr long long kExCash = 10001001;
constexpr long long kExCustomer = 12001001;
constexpr long long kExSupplier = 21001001;
constexpr long long kExSales = 40001001;
constexpr long long kExPurchases = 50001002;

class ReportExtras : public reportstest::ReportsTest {
protected:
    void set(long long tranNo, const char* column, const db::Value& v)
    {
        session().execute(db::Sql(QStringLiteral("UPDATE Transactions SET %1 = ? WHERE TranNo = ?").arg(QLatin1String(column)),
                                  {v, tranNo}));
    }
    // The pages of the next preview, read while it shows, and its caption.
    static void readPreview(forms::ModalScript& modal, std::vector<report::Page>& pages, QString* caption = nullptr)
    {
        modal.next<report::Preview>([&pages, caption](report::Preview& p) {
            if (caption)
                *caption = p.windowTitle();
            for (int i = 0; i < p.pageCount(); ++i) {
                p.showPage(i);
                pages.push_back(p.page());
            }
        });
    }
    static QStringList printed(const std::vector<report::Page>& pages, const char* control)
    {
        QStringList out;
        for (const report::Page& p : pages)
            out << p.textsOf(QString::fromLatin1(control));
        return out;
    }
    static QString first(const std::vector<report::Page>& pages, const char* control)
    {
        const QStringList all = printed(pages, control);
        return all.isEmpty() ? QString() : all.front();
    }
    static QString printDay(const QDate& d) { return PeriodDay(d); }
};

// ---- The job ledger -----------------------------------------------------------------------------

TEST_F(ReportExtras, TheJobLedgerShowsAndPrintsTheRunningProfitOfTheChosenJob)
{
    const long long emp = testrows::Insert(database(), "Employees", {"EmpName"}, {"Rafiq"});
    const long long job = testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc", "CustomerName", "InchargeID",
                                                               "EstimatedCost", "ValueofWork"},
                                           {7, "Shop fit", "Noor Traders", emp, 1200.0, 2000.0});
    const long long income = doc(day(2), {{kExCustomer, 1000.0, {}}, {kExSales, {}, 1000.0}});
    set(income, "JobIDFrom", job);
    set(doc(day(3), {{kExPurchases, 1500.0, {}}, {kExSupplier, {}, 1500.0}}), "JobIDFrom", job);

    JobLedgers& w = forms::showChild<JobLedgers>();
    // Before a job is chosen both buttons refuse and build nothing.
    for (forms::CommandButton* b : {&w.ViewBttn, &w.PrintBttn}) {
        msgBox().clear();
        b->click();
        testsupport::waitForRun(w);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid job to view ledger."));
        EXPECT_EQ(msgBox().last().title, QStringLiteral("Select Job"));
        EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
        EXPECT_FALSE(w.JobLedgerQry.IsOpen());
    }
    msgBox().clear();
    w.JobList.setText(QStringLiteral("7 (Shop fit)"));
    EXPECT_EQ(w.JobTxt[0].text(), QStringLiteral("Noor Traders"));
    EXPECT_EQ(w.JobTxt[1].text(), QStringLiteral("Rafiq"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(w.JobLedgerQry.RecordCount(), 2);
    EXPECT_EQ(w.TotalDr.text(), QStringLiteral("1500.00"));
    EXPECT_EQ(w.TotalCr.text(), QStringLiteral("1000.00"));
    EXPECT_EQ(w.Balance.text(), QStringLiteral("(500.00)"));
    EXPECT_EQ(w.LedgerGrid.displayText(1, 7), QStringLiteral("(500.00)"));
    // A double-click on a line opens its document.
    std::vector<std::int32_t> opened;
    app::RegisterDocumentOpener(31, [&](std::int32_t tranNo) {
        opened.push_back(tranNo);
        return true;
    });
    emit w.LedgerGrid.DblClick();
    app::UnregisterDocumentOpener(31);
    EXPECT_EQ(opened, std::vector<std::int32_t>{static_cast<std::int32_t>(income)});

    forms::ModalScript modal;
    std::vector<report::Page> pages;
    QString caption;
    readPreview(modal, pages, &caption);
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(caption, QStringLiteral("Job Ledger"));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(first(pages, "LedgerAcc"), QStringLiteral("Job Ledger -- 7 (Shop fit)"));
    EXPECT_EQ(first(pages, "TtlLbl"), QStringLiteral("Totals  ") + Parent->CurrencySymbol);
    EXPECT_EQ(first(pages, "Total1"), QStringLiteral("(500.00)"));
    EXPECT_EQ(first(pages, "SumDebit"), QStringLiteral("1,500.00"));
    EXPECT_EQ(printed(pages, "Fbalance"), (QStringList{"1,000.00", "(500.00)"}));
    EXPECT_EQ(first(pages, "PrintByLbl"), QStringLiteral("Printed By: ") + Parent->UName);
    // The rows stay with the window.
    EXPECT_TRUE(w.JobLedgerQry.IsOpen());
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

// ---- The trial balance layouts ------------------------------------------------------------------

class TrialLayouts : public ReportExtras {
protected:
    void SetUp() override
    {
        ReportExtras::SetUp();
        doc(day(2), {{kExCash, 1234.5, {}}, {kExSales, {}, 1234.5}});
        doc(day(3), {{kExPurchases, 50.0, {}}, {kExSupplier, {}, 50.0}});
        doc(day(4), {{kExSupplier, 50.0, {}}, {kExCash, {}, 50.0}});  // the supplier ends at 0
    }
};

TEST_F(TrialLayouts, PrintShowsTheLayoutOfTheChoiceAndReleasesItsRows)
{
    AccBalances& w = forms::child<AccBalances>();
    w.BalDt[0].setValue(day(0));
    w.BalDt[1].setValue(day(20));
    w.TrialOpt[0].setValue(true);
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    QString caption;
    readPreview(modal, pages, &caption);
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    forms::advanceTimers(1000);
    testsupport::waitForRun(w);
    EXPECT_EQ(modal.shown(), QStringList{"AccBalRpt"});
    EXPECT_EQ(caption, QStringLiteral("Trial Balance"));
    EXPECT_EQ(first(pages, "ReportLabel"), QStringLiteral("Trial Balance"));
    EXPECT_EQ(first(pages, "OBLbl"), w.OpenBalance.text());
    EXPECT_EQ(first(pages, "CBLbl"), w.CloseBalance.text());
    EXPECT_FALSE(w.PrintBalances.IsOpen());
    EXPECT_TRUE(w.PrintBttn.isEnabled());
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(TrialLayouts, EachLayoutPrintsItsTitlePeriodAmountsAndTotals)
{
    // The year's own period, so that the period line names its first and last day.
    const QDate start = Parent->FYStart;
    const QDate end = Parent->FYEnd;
    struct Case {
        TrialLayout layout;
        bool all;          // "All Accounts" chosen (else a main type or a range)
        const char* title;
        const char* sumDebit;   // the control of the grand debit total and its text
        const char* debitTotal;
        const char* amount;     // a detail amount's control and the cash's closing amount
    };
    const Case cases[] = {
        {TrialLayout::Grouped, true, "Trial Balance", "Function1", "1284.50", "Fcbalance"},
        {TrialLayout::Grouped, false, "Accounts Balances", "Function1", "1284.50", "Fcbalance"},
        {TrialLayout::Grouped2, true, "Trial Balance", "Function1", "1,234.50", "Fdebits"},
        {TrialLayout::Range, false, "Accounts Balances", "Function1", "1284.50", "Fcbalance"},
        {TrialLayout::Range2, false, "Accounts Balances", "Function1", "1,234.50", "Fdebits"},
    };
    AccBalances& w = forms::child<AccBalances>();
    w.BalDt[0].setValue(start);
    w.BalDt[1].setValue(end);
    for (const Case& c : cases) {
        SCOPED_TRACE(TrialBalanceLayout::Name(c.layout).toStdString() + (c.all ? " all" : " choice"));
        const bool six = c.layout == TrialLayout::Grouped || c.layout == TrialLayout::Range;
        const bool range = c.layout == TrialLayout::Range || c.layout == TrialLayout::Range2;
        TrialFilter f;
        if (range)
            f = {.accounts = TrialAccounts::Range, .codeFrom = kExCash, .codeTo = kExPurchases};
        else if (!c.all)
            f = {.accounts = TrialAccounts::MainType, .typeId = 100};
        (c.all ? w.AllOpt : (range ? w.RangeOpt : w.SelectOpt)).setValue(true);
        const TrialPeriod p{start, end};
        const db::Sql rows = range ? RangePrintSql(f, p, six, 1, 1) : GroupedPrintSql(f, p, six, 1, 1);
        ASSERT_TRUE(ReopenRecordset(w.PrintBalances, rows, Parent->KrovconnShape));
        const std::vector<report::Page> pages = TrialBalanceLayout::Open(w, c.layout).pages();
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(first(pages, "ReportLabel"), QString::fromLatin1(c.title));
        EXPECT_EQ(first(pages, "ReportDate"),
                  QStringLiteral("From  ") + printDay(start) + QStringLiteral("  To  ") + printDay(end));
        EXPECT_EQ(first(pages, "TtlLbl"), QStringLiteral("Totals  ") + Parent->CurrencySymbol);
        if (c.all || range) {
            EXPECT_EQ(first(pages, c.sumDebit), QString::fromLatin1(c.debitTotal));
        }
        EXPECT_TRUE(printed(pages, c.amount).contains(QStringLiteral("1,184.50")));
        if (!six) {
            // One amount per account: the cash under Debit, the sales under Credit alone.
            EXPECT_EQ(printed(pages, "Fdebits").size() + printed(pages, "Fcredits").size(),
                      printed(pages, "Facccode").size());
        }
        if (six) {
            // The year's first day opens every account at 0, which reads "Debit".
            const QStringList accounts = printed(pages, "Facccode");
            EXPECT_EQ(printed(pages, "Fobalance"), QStringList(accounts.size(), QStringLiteral("0.00")));
            EXPECT_EQ(printed(pages, "Fostatus"), QStringList(accounts.size(), QStringLiteral("Debit")));
        }
        if (!range) {
            // A main type whose balance is 0 reads "Debit".
            const QStringList balances = printed(pages, "FTBalance");
            const QStringList sides = printed(pages, "FTStatus");
            ASSERT_EQ(balances.size(), sides.size());
            if (c.all) {
                EXPECT_TRUE(balances.contains(QStringLiteral("0.00")));
            }
            for (int i = 0; i < balances.size(); ++i)
                EXPECT_TRUE(balances[i] != QStringLiteral("0.00") || sides[i] == QStringLiteral("Debit")) << i;
        }
    }
    // The sub type's totals of the two-column layout add the zero-filled fields.
    w.AllOpt.setValue(true);
    ASSERT_TRUE(ReopenRecordset(w.PrintBalances, GroupedPrintSql({}, {start, end}, false, 1, 1), Parent->KrovconnShape));
    const std::vector<report::Page> two = TrialBalanceLayout::Open(w, TrialLayout::Grouped2).pages();
    EXPECT_TRUE(printed(two, "Function4").contains(QStringLiteral("1,234.50")));
    EXPECT_TRUE(printed(two, "Function3").contains(QStringLiteral("0.00")));
}

TEST_F(TrialLayouts, ALayoutWhoseRowsAreAlreadyReleasedClosesNothing)
{
    AccBalances& w = forms::child<AccBalances>();
    forms::ModalScript modal;
    EXPECT_FALSE(w.PrintBalances.IsOpen());
    EXPECT_TRUE(app::ShowLayout(QStringLiteral("AccBalRptRange")));
    EXPECT_EQ(modal.shown(), QStringList{"AccBalRptRange"});
    EXPECT_FALSE(w.PrintBalances.IsOpen());
    EXPECT_EQ(msgBox().count(), 0);
}

// ---- The receipt and payment lists --------------------------------------------------------------

TEST_F(ReportExtras, TheReceiptAndPaymentListsPrintTheirWindowsRowsAndPeriod)
{
    struct Voucher {
        int type;
        int docNo;
        const char* party;
        double received;
        double carriage;
        double discount;
    };
    for (const Voucher& v : {Voucher{38, 1, "Noor Traders", 1000.0, 50.0, 0.0}, Voucher{39, 2, "", 250.0, 0.0, 0.0},
                             Voucher{38, 3, "Noor Traders", -20.0, 0.0, 5.0}, Voucher{28, 1, "Cash Supplier", 70.0, 0.0, 0.0}})
        testrows::Insert(database(), "Transactions",
                         {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "Text1", "Text2",
                          "Received", "Carriage", "Discount"},
                         {v.docNo, day(v.docNo), v.type, 1, 1, true, false, v.party, "City Bank", v.received, v.carriage,
                          v.discount});
    struct Case {
        bool payments;
        bool ticked;
        const char* title;
        const char* amount;
        int lines;
        const char* total;
    };
    const Case cases[] = {
        {false, true, "Receipts Report", "Received", 3, "1,230.00"},
        {true, false, "Payments Report", "Paid", 1, "70.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const ReceiptListSide& side = ReceiptListOf(c.payments);
        db::Recordset rows;
        ASSERT_TRUE(rows.TryOpen(ReceiptListLayout::Query(side), Parent->Krovconn, db::adOpenStatic,
                                 db::adLockOptimistic));
        forms::ModalScript modal;
        std::vector<report::Page> pages;
        QString caption;
        readPreview(modal, pages, &caption);
        ASSERT_TRUE(app::ShowLayout(QString::fromLatin1(side.layout),
                                    {.keys = {c.ticked ? 1 : 0, day(0), day(30)}, .rows = &rows}));
        EXPECT_EQ(caption, QString::fromLatin1(c.title));
        EXPECT_EQ(first(pages, "ReportLabel"), QString::fromLatin1(c.title));
        EXPECT_EQ(first(pages, "RecLbl"), QString::fromLatin1(c.amount));
        EXPECT_EQ(first(pages, "ReportDate"),
                  c.ticked ? QStringLiteral("For The Period From  ") + printDay(day(0)) + QStringLiteral("  To  ") +
                                 printDay(day(30))
                           : QStringLiteral("For The Period Ended On  ") + printDay(QDate::currentDate()));
        EXPECT_EQ(first(pages, "TLbl"), QStringLiteral("Total  ") + Parent->CurrencySymbol);
        EXPECT_EQ(printed(pages, "FTranRefShort").size(), c.lines);
        EXPECT_EQ(first(pages, "SumReceived"), QString::fromLatin1(c.total));
        EXPECT_EQ(first(pages, "PrintByLbl"), QStringLiteral("Printed By: ") + Parent->UName);
        if (!c.payments) {
            EXPECT_EQ(printed(pages, "Ftext1"), (QStringList{"Noor Traders", "Noor Traders"}));  // the petty one: none
            EXPECT_TRUE(printed(pages, "FReceived").contains(QStringLiteral("(20.00)")));
            EXPECT_EQ(first(pages, "SumCarriage"), QStringLiteral("50.00"));
        }
        // The window keeps its rows.
        EXPECT_TRUE(rows.IsOpen());
    }
    // Without rows handed over nothing shows.
    forms::ModalScript none;
    EXPECT_FALSE(app::ShowLayout(QStringLiteral("RecReport")));
    EXPECT_TRUE(none.shown().isEmpty());
}

// ---- The batch printing of vouchers -------------------------------------------------------------

// What a voucher layout was handed: the type and each document's serial, type and mark.
class PrintVouchersTest : public ReportExtras {
protected:
    void SetUp() override
    {
        ReportExtras::SetUp();
        for (const char* layout : {"Voucher1", "Voucher2"})
            app::RegisterLayout(QString::fromLatin1(layout),
                                {.show =
                                     [this, layout](const app::LayoutArgs&) {
                                         shown << QString::fromLatin1(layout) + QStringLiteral(" ") +
                                                      QString::number(Parent->DocType);
                                         db::Recordset& rs = Parent->VoucherRst;
                                         for (int r = 0; r < rs.RecordCount(); ++r) {
                                             QStringList cells;
                                             for (const char* f : {"docno", "trantype", "CStatus"})
                                                 cells << rs.ValueAt(r, rs.FieldIndex(QLatin1String(f))).toString();
                                             shown << cells.join(' ');
                                         }
                                         rs.Close();
                                         return true;
                                     },
                                 .query = [](const app::LayoutArgs&) { return db::Sql(); },
                                 .design = QString()});
    }
    void TearDown() override
    {
        app::UnregisterLayout(QStringLiteral("Voucher1"));
        app::UnregisterLayout(QStringLiteral("Voucher2"));
        ReportExtras::TearDown();
    }
    // Opens the window from its menu's registration and runs `steps` in it.
    void withPrintVouchers(const std::function<void(PrintVouchers&)>& steps)
    {
        forms::ModalScript modal;
        modal.next<PrintVouchers>([&](PrintVouchers& w) { steps(w); });
        ASSERT_TRUE(app::FindWindowOpener(QStringLiteral("PrintVouchers")));
        app::FindWindowOpener(QStringLiteral("PrintVouchers"))();
        EXPECT_EQ(modal.shown(), QStringList{"PrintVouchers"});
    }
    void print(PrintVouchers& w)
    {
        w.PreviewBttn.click();
        testsupport::waitForRun(w);
    }
    void serials(PrintVouchers& w, const char* from, const char* to)
    {
        w.Selection[2].click();
        w.SerialFrom.setText(QString::fromLatin1(from));
        w.SerialTo.setText(QString::fromLatin1(to));
    }

    QStringList shown;
};

TEST_F(PrintVouchersTest, PrintAtOnceGivesEveryPurchaseVoucherBySerial)
{
    set(doc(day(1), {{kExPurchases, 5.0, {}}, {kExSupplier, {}, 5.0}}, {.type = 22}), "DocNo", 2);
    set(doc(day(1), {{kExPurchases, 5.0, {}}, {kExSupplier, {}, 5.0}}, {.type = 21}), "DocNo", 1);
    set(doc(day(1), {}, {.type = 31}), "DocNo", 1);
    withPrintVouchers([&](PrintVouchers& w) {
        EXPECT_EQ(w.SelType, 21);
        EXPECT_TRUE(w.typeOption(21)->value());
        EXPECT_TRUE(w.Selection[0].value());
        EXPECT_FALSE(w.SerialFrom.isEnabled());
        EXPECT_FALSE(w.DateFrom.isEnabled());
        // Every option and box stands whole inside its frame.
        for (forms::Frame* frame : {&w.TypeFrame, &w.SelFrame})
            for (const QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_TRUE(frame->contentsRect().contains(c->geometry())) << c->objectName().toStdString();
        print(w);
        EXPECT_TRUE(w.PreviewBttn.isEnabled());
    });
    EXPECT_EQ(shown, (QStringList{"Voucher2 21", "1 21 ", "2 22 "}));
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(PrintVouchersTest, ReceiptsPrintCancelledAndUnpostedOnesAndSaleVouchersTakeBothTypes)
{
    set(doc(day(1), {}, {.cancelled = true, .type = 38}), "DocNo", 4);
    set(doc(day(2), {}, {.posted = false, .type = 38}), "DocNo", 5);
    set(doc(day(3), {}, {.type = 31}), "DocNo", 5);
    set(doc(day(3), {}, {.type = 32}), "DocNo", 5);
    set(doc(day(3), {}, {.type = 31}), "DocNo", 6);
    withPrintVouchers([&](PrintVouchers& w) {
        w.typeOption(38)->click();
        EXPECT_EQ(w.SelType, 38);
        print(w);
        w.typeOption(31)->click();
        serials(w, "5", "5");
        print(w);
        // Dates: both days of the range count.
        w.typeOption(38)->click();
        w.Selection[1].click();
        EXPECT_TRUE(w.DateFrom.isEnabled());
        EXPECT_FALSE(w.SerialFrom.isEnabled());
        w.DateFrom.setValue(day(1));
        w.DateTo.setValue(day(2));
        print(w);
    });
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"Voucher1 38", "4 38 CANCELLED", "5 38 "}));
    EXPECT_EQ(shown[3], QStringLiteral("Voucher2 31"));
    QStringList five = shown.mid(4, 2);
    five.sort();
    EXPECT_EQ(five, (QStringList{"5 31 ", "5 32 "}));
    EXPECT_EQ(shown.mid(6), shown.mid(0, 3));
}

TEST_F(PrintVouchersTest, ABadSerialRangeIsRefusedBeforeAnythingIsRead)
{
    struct Case {
        const char* from;
        const char* to;
        const char* text;
    };
    const Case cases[] = {
        {"9", "3", "The last document no. cannot be less than the first."},
        {"", "3", "The document no. must be a numeric."},
        {"1", "99999999999", "The document no. cannot be more than 2147483647."},
    };
    withPrintVouchers([&](PrintVouchers& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            msgBox().clear();
            serials(w, c.from, c.to);
            print(w);
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, QString::fromLatin1(c.text));
            EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Document No."));
            EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
        }
        // The boxes take digits alone, at most eleven.
        w.SerialFrom.clear();
        testsupport::focus(w.SerialFrom);
        QTest::keyClicks(&w.SerialFrom, QStringLiteral("12a3456789012345"));
        EXPECT_EQ(w.SerialFrom.text(), QStringLiteral("12345678901"));
    });
    EXPECT_TRUE(shown.isEmpty());
}

// ---- The production and consumption reports -----------------------------------------------------

class ProductionWindows : public ReportExtras {
protected:
    void SetUp() override
    {
        ReportExtras::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C2", "Parts"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Small", "C1"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C2-01", "Bolts", "C2"});
        testrows::InsertItem(database(), "A", 1.0);
        testrows::InsertItem(database(), "B", 1.0);
    }
    void line(long long tranNo, const char* item, db::Value in, db::Value out, double rate, double gross)
    {
        testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "Rate", "GrossAmt"},
                         {tranNo, item, in, out, rate, gross});
    }
    template <class W>
    W& open()
    {
        W& w = forms::showChild<W>();
        testsupport::waitForRun(w);  // the report of the opening choices
        return w;
    }
};

TEST_F(ProductionWindows, WithoutDocumentsTheGridIsEmptyAndThePrintHasEveryCategoryBand)
{
    ProductionReport& w = open<ProductionReport>();
    EXPECT_EQ(w.ViewRst.RecordCount(), 0);
    EXPECT_EQ(w.Tot.text(), QStringLiteral("0.00"));
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    QString caption;
    readPreview(modal, pages, &caption);
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(modal.shown(), QStringList{"ProdRep"});
    EXPECT_EQ(caption, QStringLiteral("Production Report"));
    EXPECT_EQ(printed(pages, "Text9"), (QStringList{"C1", "C2"}));
    EXPECT_TRUE(printed(pages, "Text1").isEmpty());
    EXPECT_EQ(first(pages, "Label2"), QStringLiteral("Amount ") + Parent->CurrencySymbol);
    EXPECT_EQ(first(pages, "TLbl"), QStringLiteral("Grand Total  ") + Parent->CurrencySymbol);
    EXPECT_EQ(first(pages, "ReportDate"),
              QStringLiteral("For The Period Ended On  ") + printDay(QDate::currentDate()));
    // The layout released its rows.
    EXPECT_FALSE(w.ProdRst.IsOpen());
}

TEST_F(ProductionWindows, OneRunFeedsBothReportsAndTheConsumptionPrintsItsTitle)
{
    const long long run = doc(day(3), {}, {.type = 42});
    line(run, "A", 2.0, {}, 10, 20);
    line(run, "B", {}, 4.0, 10, 1234.5);
    ProductionReport& made = open<ProductionReport>();
    EXPECT_EQ(made.DetailGrid.displayText(0, 0), QStringLiteral("A"));
    EXPECT_EQ(made.Tot.text(), QStringLiteral("20.00"));
    ConsumptionReport& used = open<ConsumptionReport>();
    EXPECT_EQ(used.windowTitle(), QStringLiteral("Material Consumption Report"));
    EXPECT_EQ(used.DetailGrid.displayText(0, 0), QStringLiteral("B"));
    EXPECT_EQ(used.DetailGrid.displayText(0, 5), QStringLiteral("1,234.50"));
    EXPECT_EQ(used.Tot.text(), QStringLiteral("1,234.50"));
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    QString caption;
    readPreview(modal, pages, &caption);
    used.DateOpt.setValue(forms::CheckBox::vbChecked);
    used.BalDt[1].setValue(Parent->FYEnd);
    used.PrintBttn.click();
    testsupport::waitForRun(used);
    EXPECT_EQ(caption, QStringLiteral("Material Consumption Report"));
    EXPECT_EQ(first(pages, "ReportLabel"), QStringLiteral("Material Consumption Report"));
    EXPECT_EQ(printed(pages, "Text1"), QStringList{"B"});
    EXPECT_EQ(first(pages, "Function6"), QStringLiteral("1,234.50"));
    EXPECT_EQ(first(pages, "ReportDate"), QStringLiteral("For The Period From  ") + printDay(used.BalDt[0].value()) +
                                              QStringLiteral("  To  ") + printDay(used.BalDt[1].value()));
}

TEST_F(ProductionWindows, TheCategoryChoiceFollowsItsRulesAndItsChecksRefuse)
{
    ProductionReport& w = open<ProductionReport>();
    EXPECT_FALSE(w.Cat.isEnabled());
    EXPECT_FALSE(w.SubTypeOpt.isEnabled());
    w.SelectOpt.click();
    EXPECT_TRUE(w.Cat.isEnabled() && w.SubTypeOpt.isEnabled());
    EXPECT_FALSE(w.SubList.isEnabled());
    w.SubTypeOpt.click();
    EXPECT_TRUE(w.SubList.isEnabled());
    w.Cat.setText(QStringLiteral("Goods"));
    w.SubList.setText(QStringLiteral("Small"));
    ASSERT_TRUE(w.SubList.matchedWithList());
    // Another category clears the sub category, so the check fails until one of it is chosen.
    w.Cat.setText(QStringLiteral("Parts"));
    EXPECT_TRUE(w.SubList.text().isEmpty());
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select sub inventory category to view report."));
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Select Sub Inventory Category"));
    w.SubList.setText(QStringLiteral("Bolts"));
    EXPECT_TRUE(w.SubList.matchedWithList());
    // "All Inventory Items" unticks the sub category and leaves it enabled.
    w.AllOpt.click();
    EXPECT_FALSE(w.Cat.isEnabled());
    EXPECT_EQ(w.SubTypeOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_TRUE(w.SubTypeOpt.isEnabled());
    EXPECT_FALSE(w.SubList.isEnabled());
    w.LocationOpt.click();
    msgBox().clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Select Location"));
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
}

TEST_F(ProductionWindows, TheExportWritesTheTitleTheRecordsAndTheTotal)
{
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    line(doc(day(3), {}, {.type = 98}), "A", {}, 3.0, 5, 1234.5);
    // A name that reads as a formula stays a text.
    session().execute(db::Sql("UPDATE StockLevel3 SET ItemName = '=2+3' WHERE ItemCode = 'A'"));
    ConsumptionReport& w = open<ConsumptionReport>();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const sheetreadback::ReadSheet s =
        sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
    EXPECT_EQ(s.at("A1").value, QStringLiteral("MATERIAL CONSUMPTION REPORT"));
    EXPECT_TRUE(s.at("A1").bold);
    EXPECT_EQ(s.at("A2").value, QStringLiteral("For The Period Ended On  ") + printDay(QDate::currentDate()));
    const QStringList headings{"Item Code", "Item Name", "Quantity", "Unit", "Average Rate", "Amount"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(s.at(QChar('A' + c) + QStringLiteral("4")).value, headings[c]);
    EXPECT_EQ(s.at("A5").value, QStringLiteral("A"));
    EXPECT_EQ(s.at("B5").value, QStringLiteral("=2+3"));
    EXPECT_TRUE(s.at("B5").text);
    EXPECT_FALSE(s.at("B5").formula);
    EXPECT_EQ(s.at("C5").value, QStringLiteral("3"));
    EXPECT_EQ(s.at("F5").value, QStringLiteral("1234.5"));
    EXPECT_EQ(s.cellsInRow(6), 0);
    EXPECT_EQ(s.at("F7").value, QStringLiteral("1234.5"));  // the text of Tot, "1,234.50", read as typed
    EXPECT_TRUE(s.at("F7").bold);
    EXPECT_EQ(s.cellsInRow(7), 1);
    qputenv("TMPDIR", previousTemp);
}

// ---- The drill-down from the order-tracking lines -----------------------------------------------

class TrackingClicks : public ReportExtras {
protected:
    int sessionUser() const override { return 3; }
    void SetUp() override
    {
        ReportExtras::SetUp();
        testrows::InsertItem(database(), "A", 1.0);
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
        for (const int type : {94, 30, 20, 21})
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened.append({type, tranNo});
                return true;
            });
    }
    void TearDown() override
    {
        for (const int type : {94, 30, 20, 21})
            app::UnregisterDocumentOpener(type);
        ReportExtras::TearDown();
    }
    // An order of the side with one line of item A, and its supplying documents.
    void order(bool purchase, std::initializer_list<int> supplies)
    {
        const long long o = doc(day(1), {}, {.type = purchase ? 92 : 93});
        set(o, "D1", "SO-1");
        set(o, "DocNo", 1);
        set(o, "PartyCode2", purchase ? kExSupplier : kExCustomer);
        testrows::Insert(database(), "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut"},
                         {o, 1, "A", "A", purchase ? db::Value(5.0) : db::Value(), purchase ? db::Value() : db::Value(5.0)});
        int d = 2;
        for (const int type : supplies) {
            const long long t = doc(day(d++), {}, {.type = type});
            set(t, purchase ? "D2" : "D1", purchase ? "1" : "SO-1");
            set(t, "PartyCode2", purchase ? kExSupplier : kExCustomer);
            testrows::Insert(database(), "StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut"},
                             {t, 1, "A", purchase ? db::Value(1.0) : db::Value(), purchase ? db::Value() : db::Value(1.0)});
            supplied.push_back(t);
        }
    }
    // A line clicked while the right is denied is refused; allowed again, it opens.
    void refusedThenOpened(forms::DataGrid& grid, int row, int right)
    {
        const qsizetype before = opened.size();
        session().denyRight(right);
        clickLine(grid, row);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
        EXPECT_EQ(opened.size(), before);
        session().denyRight(right, false);
        msgBox().clear();
        clickLine(grid, row);
        EXPECT_EQ(opened.size(), before + 1);
    }
    void clickLine(forms::DataGrid& grid, int row)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }

    QList<QPair<int, std::int32_t>> opened;
    std::vector<long long> supplied;
};

TEST_F(TrackingClicks, AClickOnASupplyingLineOpensItsDocumentAfterItsRight)
{
    order(false, {94, 30});
    testsupport::showMain();
    SaleOrdersTracking& w = forms::showChild<SaleOrdersTracking>();
    // Before any order line is shown a click does nothing.
    emit w.DetailGrid.Click();
    EXPECT_TRUE(opened.isEmpty());
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(w.SupplyRst.RecordCount(), 2);
    // A challan needs right 92.
    refusedThenOpened(w.DetailGrid, 0, 92);
    // The keys move through the lines and open nothing.
    testsupport::focus(w.DetailGrid);
    testsupport::key(Qt::Key_Down);
    EXPECT_EQ(w.LTranNo.text(), QString::number(supplied[1]));
    clickLine(w.DetailGrid, 1);
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{94, std::int32_t(supplied[0])}, {30, std::int32_t(supplied[1])}}));
    // A click on the order lines opens nothing.
    clickLine(w.OrderGrid, 0);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(TrackingClicks, AnInwardGatePassLineNeedsRight154)
{
    order(true, {20});
    testsupport::showMain();
    PurchaseOrdersTracking& w = forms::showChild<PurchaseOrdersTracking>();
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(w.SupplyRst.RecordCount(), 1);
    refusedThenOpened(w.DetailGrid, 0, 154);
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{20, std::int32_t(supplied[0])}}));
}

// ---- The menu items ----------------------------------------------------------------------------

TEST_F(ReportExtras, TheMenuItemsOpenTheirWindows)
{
    for (const char* name : {"JobLedgers", "PrintVouchers", "ProductionReport", "ConsumptionReport"})
        EXPECT_TRUE(app::IsWindowRegistered(QString::fromLatin1(name))) << name;
    for (const char* layout : {"JobLedger", "AccBalRpt", "AccBalRpt2", "AccBalRptRange", "AccBalRptRange2", "RecReport",
                               "PayReport", "ProdRep", "ConsRep"})
        EXPECT_TRUE(app::IsLayoutRegistered(QString::fromLatin1(layout))) << layout;
}

} // namespace
