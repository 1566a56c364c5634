#include "platform/report/BarCode.h"

#include <gtest/gtest.h>

namespace {

TEST(BarCodeTest, TheFramingAsterisksAreTheStartAndStopCharacters)
{
    const std::vector<bool> framed = report::Code39Modules(QStringLiteral("*01010001*"));
    // Ten characters of 13 modules (3 wide elements of 2, 6 narrow) less the last gap.
    EXPECT_EQ(framed.size(), 129u);
    EXPECT_EQ(framed, report::Code39Modules(QStringLiteral("01010001")));
    EXPECT_TRUE(framed.front());
    EXPECT_TRUE(framed.back());
}

TEST(BarCodeTest, TextsCode39CannotCarryGiveNoBars)
{
    for (const char* text : {"", "**", "A'B", "Pen#1"})
        EXPECT_TRUE(report::Code39Modules(QString::fromLatin1(text)).empty()) << text;
}

} // namespace
