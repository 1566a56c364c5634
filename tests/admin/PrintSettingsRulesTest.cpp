// The print layout settings as values: every stored layout number opens on its options and the
// same options store it again, the numbers outside the lists open on nothing, and the top
// margin's checks and keys.
#include "admin/PrintSettingsRules.h"

#include <gtest/gtest.h>

#include <optional>

using admin::ComposePrintLayout;
using admin::PrintLayoutChoice;
using admin::PrintLayoutOptions;
using admin::PrintSettingsKind;

namespace {

constexpr PrintSettingsKind kInvoice = PrintSettingsKind::Invoice;
constexpr PrintSettingsKind kTax = PrintSettingsKind::InvoiceTax;
constexpr PrintSettingsKind kQuote = PrintSettingsKind::Quote;
constexpr PrintSettingsKind kOrder = PrintSettingsKind::PurchaseOrder;
constexpr PrintSettingsKind kChallan = PrintSettingsKind::DeliveryChallan;

struct StoredCase {
    PrintSettingsKind kind;
    const char* stored;
    int size, type;
    bool letterhead;
    std::optional<int> saved;  // what the shown options store again (nullopt: the number is kept)
};

} // namespace

TEST(PrintSettingsRulesTest, EveryStoredNumberOpensOnItsOptionsAndStoresAgain)
{
    const StoredCase cases[] = {
        // SIF: paper InvSize(1) A4, (2) 80 mm, (3) A5 landscape, (4) A5 portrait; InvType(1) with discount.
        {kInvoice, "1", 1, 1, false, 1},     {kInvoice, "2", 1, 2, false, 2},    {kInvoice, "3", 3, 2, false, 3},
        {kInvoice, "4", 4, 2, false, 4},     {kInvoice, "6", 2, 1, false, 6},    {kInvoice, "7", 2, 2, false, 7},
        {kInvoice, "11", 1, 1, true, 11},    {kInvoice, "12", 1, 2, true, 12},   {kInvoice, "13", 3, 2, true, 13},
        {kInvoice, "14", 4, 2, true, 14},    {kInvoice, "16", 2, 1, true, 16},   {kInvoice, "17", 2, 2, true, 17},
        {kInvoice, "5", 0, 0, false, std::nullopt},  {kInvoice, "15", 0, 0, false, std::nullopt},
        {kInvoice, "9", 0, 0, false, std::nullopt},  {kInvoice, "", 0, 0, false, std::nullopt},
        {kInvoice, " 1", 0, 0, false, std::nullopt},
        // SIFtax and QF: base = index, 10 more on letterhead.
        {kTax, "1", 0, 1, false, 1},   {kTax, "2", 0, 2, false, 2},   {kTax, "3", 0, 3, false, 3},
        {kTax, "4", 0, 4, false, 4},   {kTax, "11", 0, 1, true, 11},  {kTax, "12", 0, 2, true, 12},
        {kTax, "13", 0, 3, true, 13},  {kTax, "14", 0, 4, true, 14},  {kTax, "9", 0, 0, false, std::nullopt},
        {kTax, "15", 0, 0, true, std::nullopt},
        {kQuote, "1", 0, 1, false, 1}, {kQuote, "2", 0, 2, false, 2}, {kQuote, "11", 0, 1, true, 11},
        {kQuote, "12", 0, 2, true, 12}, {kQuote, "3", 0, 0, false, std::nullopt},
        // POF and DCF: the letterhead box alone.
        {kOrder, "1", 0, 0, false, 1},  {kOrder, "2", 0, 0, true, 2},   {kOrder, "9", 0, 0, false, 1},
        {kChallan, "1", 0, 0, false, 1}, {kChallan, "2", 0, 0, true, 2},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(testing::Message() << admin::PrintSettingsOf(c.kind).window << " " << c.stored);
        const PrintLayoutChoice shown = PrintLayoutOptions(c.kind, QString::fromLatin1(c.stored));
        EXPECT_EQ(shown.size, c.size);
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.letterhead, c.letterhead);
        EXPECT_EQ(ComposePrintLayout(c.kind, shown), c.saved);
    }
}

TEST(PrintSettingsRulesTest, ChosenOptionsGiveTheirNumber)
{
    struct Case {
        PrintSettingsKind kind;
        PrintLayoutChoice choice;
        std::optional<int> number;
    };
    const Case cases[] = {
        {kInvoice, {.size = 2, .type = 2, .letterhead = true}, 17},   // 80 mm, no discount column, letterhead
        {kInvoice, {.size = 4, .type = 1, .letterhead = false}, 4},   // A5 portrait ignores the discount option
        {kInvoice, {.size = 3, .type = 0, .letterhead = true}, 13},
        {kInvoice, {.size = 1, .type = 0, .letterhead = false}, std::nullopt},  // A4 needs a discount option
        {kInvoice, {.size = 0, .type = 1, .letterhead = false}, std::nullopt},
        {kTax, {.type = 3, .letterhead = true}, 13},
        {kTax, {.type = 0, .letterhead = true}, std::nullopt},
        {kQuote, {.type = 2, .letterhead = false}, 2},
        {kChallan, {.letterhead = false}, 1},
        {kOrder, {.letterhead = true}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposePrintLayout(c.kind, c.choice), c.number) << admin::PrintSettingsOf(c.kind).window;
}

TEST(PrintSettingsRulesTest, TopMarginChecksAndKeys)
{
    const std::pair<const char*, std::optional<QString>> margins[] = {
        {"300", std::nullopt},
        {"4000", std::nullopt},
        {"1440", std::nullopt},
        {"299", QString::fromLatin1(admin::kTopMarginOutOfRange)},
        {"4001", QString::fromLatin1(admin::kTopMarginOutOfRange)},
        {"0", QString::fromLatin1(admin::kTopMarginOutOfRange)},
        {"", QString::fromLatin1(admin::kTopMarginNotNumeric)},
        {"12a", QString::fromLatin1(admin::kTopMarginNotNumeric)},
    };
    for (const auto& [text, refusal] : margins)
        EXPECT_EQ(admin::TopMarginRefusal(QString::fromLatin1(text)), refusal) << text;
    EXPECT_EQ(QString::fromLatin1(admin::kTopMarginOutOfRange), "Please enter a value between 300 and 4000");
    EXPECT_EQ(QString::fromLatin1(admin::kTopMarginNotNumeric), "Please enter a numeric value between 300 and 4000");
    EXPECT_EQ(admin::TopMarginValue("1440"), 1440);

    EXPECT_EQ(admin::TopMarginKey(0, '7'), '7');
    EXPECT_EQ(admin::TopMarginKey(3, '0'), '0');
    EXPECT_EQ(admin::TopMarginKey(2, 'a'), 0);
    EXPECT_EQ(admin::TopMarginKey(2, '-'), 0);
    EXPECT_EQ(admin::TopMarginKey(2, 8), 8);    // Backspace
    EXPECT_EQ(admin::TopMarginKey(5, '1'), 0);  // beyond four characters only Backspace
    EXPECT_EQ(admin::TopMarginKey(5, 8), 8);
}
