// The linked document date: the document a reference names, by serial or by its own first
// reference, posted and not cancelled, of the linked types in the session's company and year;
// the first by TranNo when two share the number; a reference that only reads as a number finds
// nothing, and one with a quote is looked up as it is.
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"
#include "documents/LinkedDocumentDate.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using documents::LinkedColumn;
using documents::LinkedDocument;

class LinkedDocumentDateTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        start = session().FYStart;
        // TranNo, type, DocNo, D1, day, posted, cancelled, year, company.
        doc(100, 31, 7, "", 1);
        doc(101, 32, 7, "", 2);  // the same number on a non-tax invoice, later
        doc(102, 21, 8, "", 3);
        doc(103, 31, 9, "", 4, false);
        doc(104, 31, 10, "", 5, true, true);
        doc(105, 31, 11, "", 6, true, false, 2);
        doc(106, 31, 12, "", 7, true, false, 1, 2);
        doc(107, 31, 1000, "", 8);
        doc(108, 93, 1, "PO-5", 9);
        doc(109, 93, 2, "PO'6", 10);
    }
    void doc(int tranNo, int type, int docNo, const char* d1, int day, bool posted = true, bool cancelled = false,
             int fy = 1, int company = 1)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "D1", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel"},
                         {tranNo, docNo, d1, start.addDays(day), type, company, fy, posted, cancelled});
    }
    std::optional<QDate> dateOf(const LinkedDocument& linked, const QString& reference)
    {
        return documents::LinkedDocumentDate(linked, reference, documents::DocumentSessionOf(session()),
                                             session().database());
    }
    QDate start;
};

TEST_F(LinkedDocumentDateTest, TheReferenceFindsOnlyAPostedDocumentOfTheLinkedTypesYearAndCompany)
{
    const LinkedDocument invoices{.types = {documents::kSaleInvoiceType, documents::kSimpleInvoiceType}};
    const LinkedDocument bills{.types = {documents::kPurchaseBillType, documents::kPurchaseBillSimpleType}};
    const LinkedDocument orders{.types = {documents::kSaleOrderType}, .match = LinkedColumn::D1};
    struct Case {
        const char* name;
        const LinkedDocument& linked;
        const char* reference;
        int day;  // the date found, as days into the year; -1 none
    };
    const Case cases[] = {
        {"an invoice, the first by TranNo of the two", invoices, "7", 1},
        {"blanks around the number", invoices, " 7 ", 1},
        {"a bill under the bills", bills, "8", 3},
        {"a bill's number under the invoices", invoices, "8", -1},
        {"an invoice's number under the bills", bills, "7", -1},
        {"unposted", invoices, "9", -1},
        {"cancelled", invoices, "10", -1},
        {"of another year", invoices, "11", -1},
        {"of another company", invoices, "12", -1},
        {"no such number", invoices, "13", -1},
        {"plain digits", invoices, "1000", 8},
        {"grouped digits", invoices, "1,000", -1},
        {"an exponent", invoices, "1e3", -1},
        {"a decimal point", invoices, "7.0", -1},
        {"letters", invoices, "abc", -1},
        {"empty", invoices, "", -1},
        {"an order by its own first reference", orders, "PO-5", 9},
        {"a % typed is no wildcard", orders, "PO-%", -1},
        {"a _ typed is no wildcard", orders, "PO-_", -1},
        {"the reference compares without case", orders, "po-5", 9},
        {"its serial is not its first reference", orders, "1", -1},
        {"a quote in the reference", orders, "PO'6", 10},
        {"no reference", orders, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QDate> found = dateOf(c.linked, QString::fromLatin1(c.reference));
        if (c.day < 0)
            EXPECT_FALSE(found.has_value());
        else
            EXPECT_EQ(found, start.addDays(c.day));
    }
}

TEST_F(LinkedDocumentDateTest, TheCopiedFieldsComeInTheirOrder)
{
    const LinkedDocument order{.types = {documents::kSaleOrderType},
                               .match = LinkedColumn::D1,
                               .copied = {QStringLiteral("TranDate"), QStringLiteral("DocNo")}};
    const auto found =
        documents::FindLinkedDocument(order, QStringLiteral("PO-5"), documents::DocumentSessionOf(session()),
                                      session().database());
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].toDate(), start.addDays(9));
    EXPECT_EQ((*found)[1].toLongLong(), 1);
}

} // namespace
