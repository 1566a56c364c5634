// The one narration of a document's lines, as its ledger lines and conversions carry it.
#include "documents/StockLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A widget line: 5 pieces out (3 in) at 10, value 50, taxes 8.5 and 0, 58.5 with them.
documents::StockLine narratedLine()
{
    return {.ItemCode = QStringLiteral("W1"), .ItemName = QStringLiteral("Widget"), .StockIn = 3.0, .StockOut = 5.0,
            .Unit = QStringLiteral("Pcs"), .Rate = 10.0, .ItemValue = 50.0, .Tax1Amt = 8.5, .Tax2Amt = 0.0,
            .TotalInclTax = 58.5};
}

TEST(LineNarration, EachLineInBracketsWithItsTaxes)
{
    documents::StockLine nullTax = narratedLine();
    nullTax.Tax2Amt = db::Value();
    documents::StockLine asText = narratedLine();
    asText.StockOut = QStringLiteral("5.000");
    asText.Rate = QStringLiteral("10.50");
    asText.ItemValue = QStringLiteral("52.5");
    asText.Tax1Amt = QStringLiteral("8.50");
    asText.TotalInclTax = QStringLiteral("61.00");
    documents::StockLine blank;  // a padding row: no item code
    blank.ItemName = QStringLiteral("ignored");
    documents::StockLine second = narratedLine();
    second.ItemName = QStringLiteral("Bolt");

    struct Case {
        const char* name;
        std::vector<documents::StockLine> lines;
        const char* quantityField;
        bool withTaxes;
        const char* narration;
    } cases[] = {
        {"one line", {narratedLine()}, "StockOut", true, "(Widget - 5Pcs @Rs.10 =Rs.50 +S.Tax Rs.8.5 =Rs.58.5) "},
        {"a Null tax prints no tax sum", {nullTax}, "StockOut", true,
         "(Widget - 5Pcs @Rs.10 =Rs.50 +S.Tax Rs. =Rs.58.5) "},
        {"numbers held as text", {asText}, "StockOut", true, "(Widget - 5Pcs @Rs.10.5 =Rs.52.5 +S.Tax Rs.8.5 =Rs.61) "},
        {"without taxes", {narratedLine()}, "StockOut", false, "(Widget - 5Pcs @Rs.10 =Rs.50) "},
        {"the incoming quantity", {narratedLine()}, "StockIn", false, "(Widget - 3Pcs @Rs.10 =Rs.50) "},
        {"blank rows left out", {narratedLine(), blank, second}, "StockOut", false,
         "(Widget - 5Pcs @Rs.10 =Rs.50) (Bolt - 5Pcs @Rs.10 =Rs.50) "},
        {"no lines", {blank}, "StockOut", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documents::LineNarration(c.lines, QStringLiteral("Rs."), QLatin1String(c.quantityField), c.withTaxes)
                      .toStdString(),
                  c.narration)
            << c.name;
}

} // namespace
