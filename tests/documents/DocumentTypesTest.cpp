// The document type table: every row names its own window, caption, finder and rights, and the
// printed layout of the sales documents follows the print setting.
#include "documents/DocumentTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string typesText(const char* s) { return s ? std::string(s) : std::string("(null)"); }

TEST(DocumentTypes, EveryRowHasItsOwnWindowCaptionAndFinder)
{
    std::set<int> numbers;
    std::set<std::string> windows, captions, titles, finders;
    for (const documents::DocumentType& t : documents::DocumentTypes()) {
        SCOPED_TRACE(t.number);
        EXPECT_TRUE(numbers.insert(t.number).second);
        EXPECT_TRUE(windows.insert(t.window).second) << t.window;
        EXPECT_TRUE(captions.insert(t.caption).second) << t.caption;
        EXPECT_TRUE(titles.insert(t.title).second) << t.title;
        if (*t.finder) {
            EXPECT_TRUE(finders.insert(t.finder).second) << t.finder;
        }
        EXPECT_NE(*t.window, '\0');
        EXPECT_NE(*t.caption, '\0');
        EXPECT_NE(t.addRight, 0);
        EXPECT_NE(t.editRight, 0);
        EXPECT_EQ(documents::FindDocumentType(t.number), &t);
        EXPECT_EQ(documents::FindDocumentWindow(t.window), &t);
    }
    EXPECT_EQ(documents::FindDocumentType(51), nullptr);
    EXPECT_EQ(documents::DocumentTypeOf(51).number, 0);
    EXPECT_EQ(documents::FindDocumentWindow("NoSuchWindow"), nullptr);
}

// A right guards one document type, but for the types that share a window's rights: the two
// inventory adjustments, and production with its notes.
TEST(DocumentTypes, ARightBelongsToOneTypeOrToTypesThatShareIt)
{
    const std::set<std::pair<int, int>> sharing = {{documents::kAddInventoryType, documents::kReduceInventoryType},
                                                   {documents::kProductionType, documents::kProductionNoteType}};
    std::map<int, int> owner;  // right: the first type holding it
    for (const documents::DocumentType& t : documents::DocumentTypes())
        for (const int right : {t.addRight, t.editRight, t.postRight}) {
            if (right == 0)
                continue;
            const auto [held, first] = owner.emplace(right, t.number);
            if (!first && held->second != t.number) {
                EXPECT_TRUE(sharing.count({held->second, t.number}))
                    << "right " << right << " of types " << held->second << " and " << t.number;
            }
        }
}

TEST(DocumentTypes, TheLayoutFollowsThePrintSetting)
{
    struct Case {
        int type;
        std::vector<int> settings;
        const char* layout;  // "": nothing is printed
    } cases[] = {
        {documents::kSaleInvoiceType, {1, 11}, "Invoice1"},
        {documents::kSaleInvoiceType, {2, 12}, "Invoice2"},
        {documents::kSaleInvoiceType, {3, 13}, "Invoice3"},
        {documents::kSaleInvoiceType, {4, 14}, "Invoice4"},
        {documents::kSaleInvoiceType, {0, 5, 6, 7, 8, 9, 10, 15}, ""},
        {documents::kSimpleInvoiceType, {1, 11}, "Invoice"},
        {documents::kSimpleInvoiceType, {2, 12}, "Invoice0"},
        {documents::kSimpleInvoiceType, {3, 13}, "Invoice01"},
        {documents::kSimpleInvoiceType, {4, 14}, "Invoice02"},
        {documents::kSimpleInvoiceType, {6, 7, 16, 17}, "Invoice6"},
        {documents::kSimpleInvoiceType, {0, 5, 8, 9, 10, 15, 18}, ""},
        {documents::kQuotationType, {1, 11}, "Quotation0"},
        {documents::kQuotationType, {2, 12}, "Quotation"},
        {documents::kQuotationType, {0, 3, 13}, ""},
        // A fixed layout, whatever the setting.
        {documents::kSaleReturnType, {0, 1, 14}, "SReturn"},
        {documents::kPurchaseBillType, {0, 2, 12}, "PurchaseBill1"},
        {documents::kPurchaseBillSimpleType, {0, 3}, "PurchaseBill"},
        {documents::kTransferType, {0, 1}, "InvTransfer"},
    };
    for (const Case& c : cases)
        for (const int setting : c.settings)
            EXPECT_EQ(typesText(documents::LayoutOf(documents::DocumentTypeOf(c.type), setting)), c.layout)
                << c.type << " setting " << setting;
}

} // namespace
