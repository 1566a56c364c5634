// The item search over a small catalogue: the text is a substring of any of five columns, an
// item whose category, sub category or brand is missing is never listed, and the balance counts
// only the posted, not cancelled documents of the year and company that count in stock.
#include "app/ItemSearch.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <map>

using namespace testrows;

namespace {

class ItemSearchTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        const auto& d = session().database();
        Insert(d, "StockLevel1", {"CatID", "CatName"}, {"PEN", "Writing"});
        Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"PEN-01", "Ball Points", "PEN"});
        Insert(d, "Brands", {"BrandID", "BrandName"}, {7, "Inkwell"});
        item("P-1", "Blue pen", 7);
        item("P-2", "Red marker", 7);
        item("X-1", "O'Neil pad", 1);
        item("Z-9", "Ghost pen", 99);  // no such brand
        Insert(d, "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID", "BrandID"},
               {"Z-8", "Orphan pen", "PEN", "NOPE", 7});  // no such sub category
        const QDate day = session().FYStart.addDays(3);
        InsertDoc(d, Doc{501, 21, day});
        InsertStockLine(d, 501, "P-1", 10, nullptr, 100);
        InsertDoc(d, Doc{502, 31, day});                            // posted: lowers the balance
        InsertStockLine(d, 502, "P-1", nullptr, 4, 40);
        for (const Doc& other : {Doc{503, 31, day, 0, 1, 1, false}, Doc{504, 31, day, 0, 1, 1, true, true},
                                 Doc{505, 31, day, 0, 1, 1, true, false, true}, Doc{506, 31, day, 0, 2},
                                 Doc{507, 31, day, 0, 1, 2}}) {
            InsertDoc(d, other);  // unposted, cancelled, out of stock, another company, another year
            InsertStockLine(d, other.tranNo, "P-1", nullptr, 1, 10);
        }
    }
    void item(const char* code, const char* name, int brand)
    {
        Insert(session().database(), "StockLevel3",
               {"ItemCode", "ItemName", "CatID", "SubCatID", "BrandID", "Unit", "SellingPrice"},
               {code, name, "PEN", "PEN-01", brand, "Pcs", 25.0});
    }
    // The codes listed for a text, in order, with each one's balance.
    std::map<QString, db::Value> search(const QString& text, QStringList* codes)
    {
        db::Recordset rs;
        rs.Open(app::ItemSearchSql(text, 1, 1), session().database());
        std::map<QString, db::Value> balances;
        codes->clear();
        for (; !rs.EOF(); rs.MoveNext()) {
            *codes << rs.Get(QStringLiteral("ItemCode")).toString();
            balances[codes->last()] = rs.Get(QStringLiteral("SumOfBal"));
        }
        return balances;
    }
};

} // namespace

TEST_F(ItemSearchTest, AnyOfFiveColumnsHoldsTheText)
{
    struct Case {
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        {"inkwell", {"P-1", "P-2"}},              // the brand
        {"unbranded", {"X-1"}},
        {"Writing", {"P-1", "P-2", "X-1"}},       // the category
        {"ball p", {"P-1", "P-2", "X-1"}},        // the sub category
        {"PEN", {"P-1"}},                         // the name, letter case aside
        {"p-2", {"P-2"}},                         // the code
        {"b%pen", {"P-1"}},                       // a typed % matches any run
        {"o'neil", {"X-1"}},                      // a quote is only a quote
        {"' OR '1'='1", {}},
        {"ghost", {}},                            // its brand is missing
        {"orphan", {}},                           // its sub category is missing
    };
    QStringList codes;
    for (const Case& c : cases) {
        (void)search(QString::fromLatin1(c.text), &codes);
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

TEST_F(ItemSearchTest, TheBalanceCountsPostedDocumentsInStockOnly)
{
    QStringList codes;
    const std::map<QString, db::Value> balances = search(QStringLiteral("Inkwell"), &codes);
    EXPECT_DOUBLE_EQ(balances.at(QStringLiteral("P-1")).toDouble(), 6);  // 10 in, 4 out
    EXPECT_TRUE(balances.at(QStringLiteral("P-2")).isNull());            // no line: no balance
}
