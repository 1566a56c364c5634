// Opening a stored document by its type from outside the library that owns its window: only
// app/ and documents/ are included here, and the voucher windows are reached through their
// library's registration function alone.
#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentFormShell.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/StockLines.h"

#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vouchers {
void registerVoucherWindows();
}

namespace {

struct VoucherCase {
    int type;
    const char* window;
    const char* nature;  // the petty kind of the type
};

void PrintTo(const VoucherCase& c, std::ostream* os) { *os << c.window; }

const VoucherCase kVouchers[] = {
    {38, "BankReceipts", "Petty Receipt"},
    {39, "CashReceipts", "Petty Receipt"},
    {28, "BankPayments", "Petty Payment"},
    {29, "CashPayments", "Petty Payment"},
};

// The loaded document windows of a name.
QList<documents::DocumentFormShell*> windowsNamed(const QString& name)
{
    QList<documents::DocumentFormShell*> found;
    for (forms::ChildWindow* w : forms::childWindows())
        if (w->objectName() == name)
            if (auto* d = qobject_cast<documents::DocumentFormShell*>(w))
                found << d;
    return found;
}

class OpenDocumentTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        vouchers::registerVoucherWindows();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }

    // A stored petty voucher of the type, with one line, in the session's company and year.
    void storeVoucher(const VoucherCase& c, int tranNo, int docNo)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "DocNo2", "TranType", "TranDate", "Nature", "PartyCode", "PartyCode2",
                          "FYID", "CompanyID", "Posted", "Cancel", "Desc"},
                         {tranNo, docNo, docNo, c.type, Parent->FYStart, c.nature, 0, 10001001, 1, 1, true, false,
                          QStringLiteral("voucher %1").arg(docNo)});
        testrows::InsertLedgerLine(session().database(), tranNo, 10001001, db::Value(), 125.5);
    }
};

class OpenEachVoucher : public OpenDocumentTest, public ::testing::WithParamInterface<VoucherCase> {};

TEST_P(OpenEachVoucher, ShowsTheStoredDocumentInItsOneWindow)
{
    const VoucherCase& c = GetParam();
    storeVoucher(c, 501, 7);
    storeVoucher(c, 502, 8);

    ASSERT_TRUE(app::OpenDocument(c.type, 501));
    QList<documents::DocumentFormShell*> shown = windowsNamed(c.window);
    ASSERT_EQ(shown.size(), 1);
    documents::DocumentFormShell* w = shown.first();
    EXPECT_EQ(w->docType(), c.type);
    EXPECT_FALSE(w->Adding);
    EXPECT_EQ(w->shownTranNo(), 501);
    EXPECT_EQ(w->TranNo.text(), "501");

    // Again while the window is open: the same instance loads the other document.
    ASSERT_TRUE(app::OpenDocument(c.type, 502));
    EXPECT_EQ(windowsNamed(c.window), QList<documents::DocumentFormShell*>{w});
    EXPECT_EQ(w->shownTranNo(), 502);
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(msgBox().empty());
}

INSTANTIATE_TEST_SUITE_P(Vouchers, OpenEachVoucher, ::testing::ValuesIn(kVouchers),
                         [](const ::testing::TestParamInfo<VoucherCase>& info) { return std::string(info.param.window); });

TEST_F(OpenDocumentTest, AWindowBehindComesToTheFront)
{
    storeVoucher(kVouchers[0], 501, 7);
    storeVoucher(kVouchers[1], 601, 3);
    ASSERT_TRUE(app::OpenDocument(38, 501));
    documents::DocumentFormShell* receipts = windowsNamed("BankReceipts").value(0);
    ASSERT_NE(receipts, nullptr);
    ASSERT_TRUE(app::OpenDocument(39, 601));
    EXPECT_NE(Parent->mdiArea()->activeSubWindow(), receipts->subWindow());
    ASSERT_TRUE(app::OpenDocument(38, 501));
    EXPECT_EQ(Parent->mdiArea()->activeSubWindow(), receipts->subWindow());
}

// A print hand-over whose layout is not registered says so, naming it, and releases the lines.
TEST_F(OpenDocumentTest, AHandOverToAnUnregisteredLayoutSaysSoAndClosesTheLines)
{
    testrows::InsertDoc(session().database(), {.tranNo = 9007, .type = 45, .date = QDate(2026, 8, 1)});
    EXPECT_FALSE(documents::ShowSavedLines(45, documents::StoredLinesSql(9007), QStringLiteral("NoSuchLayout")));
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title.toStdString(), "Not Available");
    EXPECT_TRUE(msgBox().last().text.contains("\"NoSuchLayout\"")) << msgBox().last().text.toStdString();
}

TEST_F(OpenDocumentTest, ATypeWithoutAWindowOpensNothing)
{
    storeVoucher({31, "SaleInvoices", "Petty Receipt"}, 501, 7);
    const auto before = forms::childWindows().size();
    EXPECT_FALSE(app::OpenDocument(31, 501));
    EXPECT_EQ(forms::childWindows().size(), before);
    EXPECT_FALSE(Parent->LOpen);
    ASSERT_EQ(msgBox().count(), 1);  // the caller is told, naming the type
    EXPECT_EQ(msgBox().last().text.toStdString(),
              "No window of this version shows documents of type 31, so the document has not been opened.");
}

TEST_F(OpenDocumentTest, AMissingDocumentIsReportedAndItsHandOverWithdrawn)
{
    EXPECT_FALSE(app::OpenDocument(38, 9999));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Record Not Found");
    documents::DocumentFormShell* w = windowsNamed("BankReceipts").value(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Adding);
    // The next document window to load does not pick the failed hand-over up.
    EXPECT_FALSE(Parent->LOpen);
}

} // namespace
