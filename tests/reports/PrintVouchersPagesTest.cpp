// Print Vouchers over the real voucher layouts: the pages it lays out on the worker against
// those the same layouts lay out when they are shown on the window thread, item by item.
#include "ReportsFixture.h"

#include "printing/LedgerVouchers.h"
#include "reports/accounts/PrintVouchers.h"

#include "app/WindowRegistry.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/WindowDriving.h"

namespace {

using reports::PrintVouchers;

constexpr long long kCash = 10001001;
constexpr long long kCustomer = 12001001;
constexpr long long kSupplier = 21001001;
constexpr long long kPurchases = 50001002;

class PrintVouchersPagesTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        reportstest::ReportsTest::SetUp();
        printing::Voucher1::Register();
        printing::Voucher2::Register();
    }
    void TearDown() override
    {
        app::UnregisterLayout(QStringLiteral("Voucher1"));
        app::UnregisterLayout(QStringLiteral("Voucher2"));
        reportstest::ReportsTest::TearDown();
    }
    long long voucher(int d, int type, int docNo, long long dr, long long cr, double amount, bool cancelled = false)
    {
        const long long t = doc(day(d), {{dr, amount, {}}, {cr, {}, amount}}, {.cancelled = cancelled, .type = type});
        session().execute(db::Sql("UPDATE Transactions SET DocNo = ? WHERE TranNo = ?", {docNo, t}));
        return t;
    }
    static QStringList printed(const std::vector<report::Page>& pages, const char* control)
    {
        QStringList out;
        for (const report::Page& p : pages)
            out << p.textsOf(QString::fromLatin1(control));
        return out;
    }
    // Every item of every page: where it stands, what it prints and how.
    static QStringList pageData(const std::vector<report::Page>& pages)
    {
        QStringList out;
        for (const report::Page& p : pages) {
            out << QStringLiteral("page %1 %2x%3").arg(p.number).arg(p.size.width()).arg(p.size.height());
            for (const report::PageItem& it : p.items)
                out << QStringLiteral("%1 %2.%3 %4,%5 %6x%7 [%8] %9 %10 %11")
                           .arg(int(it.kind))
                           .arg(it.section, it.control)
                           .arg(it.rect.x())
                           .arg(it.rect.y())
                           .arg(it.rect.width())
                           .arg(it.rect.height())
                           .arg(it.lines.join('|'), it.font.name)
                           .arg(it.font.size)
                           .arg(it.border.name());
        }
        return out;
    }
    // The pages of one print of the kind; the handed rows are released after it.
    std::vector<report::Page> printKind(PrintVouchers& w, int kind)
    {
        w.typeOption(kind)->click();
        std::vector<report::Page> pages = testsupport::PreviewedPages(w.PreviewBttn);
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
        EXPECT_TRUE(w.PreviewBttn.isEnabled());
        return pages;
    }
};

TEST_F(PrintVouchersPagesTest, TheWorkerLaysOutTheSamePagesAsTheShownLayout)
{
    voucher(1, 21, 7, kPurchases, kSupplier, 75.5);
    voucher(2, 22, 8, kPurchases, kSupplier, 20.0, true);
    voucher(3, 38, 3, kCash, kCustomer, 12.0);
    const int kinds[] = {21, 38};
    std::vector<std::vector<report::Page>> onWorker;
    std::vector<std::vector<report::Page>> shown;
    forms::ModalScript modal;
    modal.next<PrintVouchers>([&](PrintVouchers& w) {
        for (const int kind : kinds)
            onWorker.push_back(printKind(w, kind));
        // The same layouts as they are when they can only be shown.
        for (const char* name : {"Voucher1", "Voucher2"}) {
            app::PageLayout showOnly = app::FindLayout(QString::fromLatin1(name));
            showOnly.open = nullptr;
            app::RegisterLayout(QString::fromLatin1(name), showOnly);
        }
        for (const int kind : kinds)
            shown.push_back(printKind(w, kind));
    });
    app::FindWindowOpener(QStringLiteral("PrintVouchers"))();
    ASSERT_EQ(onWorker.size(), 2u);
    ASSERT_EQ(onWorker[0].size(), 2u);
    EXPECT_EQ(printed(onWorker[0], "Text2"), (QStringList{"7", "8"}));
    EXPECT_EQ(printed(onWorker[0], "VLabel"), (QStringList{"PURCHASE VOUCHER", "PURCHASE VOUCHER"}));
    EXPECT_EQ(printed(onWorker[0], "Function1"), (QStringList{"75.50", "20.00"}));
    EXPECT_TRUE(onWorker[0][1].containsText(QStringLiteral("CANCELLED")));
    ASSERT_EQ(onWorker[1].size(), 1u);
    EXPECT_EQ(printed(onWorker[1], "VLabel"), QStringList{"BANK RECEIPT VOUCHER"});
    ASSERT_EQ(shown.size(), 2u);
    for (size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        EXPECT_EQ(pageData(onWorker[k]), pageData(shown[k]));
    }
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

} // namespace
