// The lookup of one code's lines: the rows of the like, sought by the code's index.
#include "ReportRows.h"

#include "reports/rules/ReportQueries.h"

namespace {

class CodeLinesLookupTest : public reportstest::ReportRulesTest {};

TEST_F(CodeLinesLookupTest, FindsTheLinesOfTheLikeThroughTheIndex)
{
    // Codes that fold alike only in the like (the long s, the Kelvin sign), in other cases, and
    // near misses.
    const QString stored[] = {QStringLiteral("SRV-01"), QStringLiteral("srv-01"), QStringLiteral("\u017Frv-01"),
                              QStringLiteral("SRV-011"), QStringLiteral("SRV-0"), QStringLiteral("TRV-01"),
                              QStringLiteral("KS"), QStringLiteral("\u212As"), QStringLiteral("k\u017F"),
                              QStringLiteral("KT"), QStringLiteral("A1"), QStringLiteral("\u00E9S")};
    for (const QString& code : stored)
        testrows::InsertStockLine(database(), static_cast<int>(doc(day(1), {})), code.toUtf8().constData(), 1,
                                  db::Value(), db::Value());
    struct Case {
        QString code;
        bool sought;  // by the code's index
    };
    const Case cases[] = {
        {QStringLiteral("SRV-01"), true},   {QStringLiteral("srv-01"), true},
        {QStringLiteral("\u017FRV-01"), true}, {QStringLiteral("ks"), true},
        {QStringLiteral("\u212AS"), true},  {QStringLiteral("a1"), true},
        {QStringLiteral("SRV%"), false},    {QStringLiteral("S_"), false},
        {QStringLiteral("\u00E9s"), false}, {QStringLiteral("sssss"), false},
    };
    const auto codes = [this](const db::Sql& where) {
        QStringList out;
        const db::Recordset rs = open(db::Sql("SELECT StockFlow.ItemCode FROM StockFlow WHERE ") + where);
        for (const QString& row : rows(rs, {QStringLiteral("ItemCode")}))
            out << row;
        out.sort();
        return out;
    };
    for (const Case& c : cases) {
        const db::Sql lookup = reports::CodeLinesLookup("StockFlow.ItemCode", c.code);
        const QStringList expected = codes(db::Sql("(StockFlow.ItemCode like ?)", {c.code}));
        EXPECT_EQ(codes(lookup), expected) << c.code.toStdString();
        if (c.sought) {
            EXPECT_FALSE(expected.isEmpty()) << c.code.toStdString();
            EXPECT_NE(reportstest::PlanOf(database(), db::Sql("SELECT StockFlow.TranNo FROM StockFlow WHERE ") + lookup)
                          .find("INDEX StockFlow_ItemCode (ItemCode=?)"),
                      std::string::npos)
                << c.code.toStdString();
        }
    }
}

} // namespace
