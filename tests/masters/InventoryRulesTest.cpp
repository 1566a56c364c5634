// The stock catalogue's code proposals, Save checks, code matching and the columns of an item.
#include "masters/InventoryRules.h"

#include <gtest/gtest.h>

namespace masters::inventory {
namespace {

TEST(InventoryRules, CodesWithLettersAreNeverFull)
{
    // The whole code is read as its leading number: "AB99" reads 0, so 99 is followed by 100.
    EXPECT_EQ(NextSubCategoryCode(QStringLiteral("AB99"), "AB"), "AB100");
    EXPECT_EQ(NextItemCode(QStringLiteral("AB019999"), "AB01"), "AB0110000");
    EXPECT_EQ(NextSubCategoryCode(QStringLiteral("1209"), "12"), "1210");
}

TEST(InventoryRules, CodesMatchLikeTheDatabase)
{
    struct Case {
        const char* code;
        const char* pattern;
        bool like;
    };
    const Case cases[] = {
        {"Service", "service", true},  {"AB", "A_", true},        {"ABC", "A_", false},
        {"A", "A_", false},            {"ABC", "A%", true},       {"ABC", "%C", true},
        {"ABC", "A%B", false},         {"A_", "A_", true},        {"12", "1%2", true},
        {"\u00C4B", "\u00E4b", true},  {"\u00C4B", "AB", false},  {"", "%", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeLike(QString::fromUtf8(c.code), QString::fromUtf8(c.pattern)), c.like)
            << c.code << " like " << c.pattern;
}

// ---- Save checks ------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    PanelState panel;
    QString code;
    QString text;  // the name of a category or sub category
    bool inUse;    // what the look-up answers
    std::optional<Refusal> refusal;
};

CodeLookup Answering(bool inUse, int* calls)
{
    return [inUse, calls](const QString&, bool* found) {
        ++*calls;
        *found = inUse;
        return db::Status();
    };
}

const PanelState kAdding{true, true, {}};
const PanelState kEditing12{true, false, QStringLiteral("12")};

TEST(InventoryRules, CategorySaveChecksInTheirOrder)
{
    const CheckCase cases[] = {
        {"NoRowNoAdd", {false, false, {}}, "", "", false,
         Refusal{"Click on Add Button before adding record.", Focus::CatCode}},
        {"NoCode", kAdding, "", "Tools", false, Refusal{"Enter category code to save.", Focus::CatCode}},
        {"NoName", kAdding, "12", "", true, Refusal{"Enter inventory category name to save.", Focus::CatName}},
        {"NewCodeInUse", kAdding, "12", "Tools", true,
         Refusal{"A category is already present with the same code. Give a different code.", Focus::CatCode}},
        {"OwnCode", kEditing12, "12", "Tools", true, std::nullopt},
        {"OtherCodeInUse", kEditing12, "13", "Tools", true,
         Refusal{"A category is already present with the same code. Give a different code.", Focus::CatCode}},
        {"NewCodeFree", kAdding, "12", "Tools", false, std::nullopt},
    };
    for (const CheckCase& c : cases) {
        int calls = 0;
        db::Status status;
        EXPECT_EQ(CheckCategorySave(c.panel, c.code, c.text, Answering(c.inUse, &calls), &status), c.refusal)
            << c.name;
        EXPECT_TRUE(status.ok());
        // The look-up runs only once the boxes are filled.
        EXPECT_EQ(calls, !c.code.isEmpty() && !c.text.isEmpty() ? 1 : 0) << c.name;
    }
}

TEST(InventoryRules, SubCategorySaveChecksInTheirOrder)
{
    const char* inUse = "A sub category is already present with the same code. Give a different code.";
    const CheckCase cases[] = {
        {"NoRowNoAdd", {false, false, {}}, "", "", false,
         Refusal{"Click on Add Button before adding record.", Focus::SubCatName}},
        {"Full", kAdding, "", "Nails", false,
         Refusal{"You have added maximum number of sub categories in the selected main category.",
                 Focus::SubCatCode}},
        {"NoName", kAdding, "1201", "", false, Refusal{"Enter sub inventory category name to save.", Focus::SubCatName}},
        {"CodeInUse", kAdding, "1201", "Nails", true, Refusal{inUse, Focus::SubCatCode}},
        {"OwnCode", {true, false, QStringLiteral("1201")}, "1201", "Nails", true, std::nullopt},
    };
    for (const CheckCase& c : cases) {
        int calls = 0;
        db::Status status;
        EXPECT_EQ(CheckSubCategorySave(c.panel, c.code, c.text, Answering(c.inUse, &calls), &status), c.refusal)
            << c.name;
    }
}

TEST(InventoryRules, ItemSaveChecksInTheirOrder)
{
    const ItemBoxes valid = NewItemEntry("12010001", "12", "1201").boxes;
    struct ItemCase {
        const char* name;
        int box;  // the box emptied or spoilt (-1: none)
        const char* text;
        bool brandMatched;
        bool inUse;
        PanelState panel;
        std::optional<Refusal> refusal;
    };
    auto named = [&](ItemBoxes b) {
        b[1] = QStringLiteral("Hammer");
        return b;
    };
    const ItemCase cases[] = {
        {"NoRowNoAdd", -1, "", true, false, {false, false, {}},
         Refusal{"Click on Add Button before adding record.", Focus::Stay}},
        {"Full", 0, "", true, false, kAdding, Refusal{"Enter item code to save.", Focus::ItemCode}},
        {"CodeInUse", -1, "", true, true, kAdding,
         Refusal{"An item is already present with the same item code. Give a different item code.",
                 Focus::ItemCode}},
        {"OwnCode", -1, "", true, true, {true, false, QStringLiteral("12010001")}, std::nullopt},
        {"NoName", 1, "", true, false, kAdding, Refusal{"Enter item name to save.", Focus::ItemName}},
        {"Brand", -1, "", false, false, kAdding, Refusal{"Select correct brand name.", Focus::Brand}},
        {"Purchase", 2, "", true, false, kAdding, Refusal{"Enter a numeric purchase price.", Focus::PurchasePrice}},
        {"Selling", 3, "1.2.3", true, false, kAdding, Refusal{"Enter a numeric selling price.", Focus::SellingPrice}},
        {"Unit", 4, "", true, false, kAdding, Refusal{"Enter measurement unit to save.", Focus::Unit}},
        {"Reorder", 5, "x", true, false, kAdding, Refusal{"Enter a numeric re-order quantity.", Focus::ReorderLevel}},
        {"ExciseDuty", 6, "", true, false, kAdding, Refusal{"Enter a numeric excise duty rate.", Focus::Stay}},
        {"SalesTax", 8, "", true, false, kAdding, Refusal{"Enter a numeric sales tax rate.", Focus::SalesTaxRate}},
        {"Valuation", 9, "abc", true, false, kAdding,
         Refusal{"Enter a numeric valuation cost.", Focus::ValuationCost}},
        {"Passes", -1, "", true, false, kAdding, std::nullopt},
    };
    for (const ItemCase& c : cases) {
        ItemBoxes b = named(valid);
        if (c.box >= 0)
            b[c.box] = QString::fromLatin1(c.text);
        int calls = 0;
        db::Status status;
        EXPECT_EQ(CheckItemSave(c.panel, b, c.brandMatched, Answering(c.inUse, &calls), &status), c.refusal)
            << c.name;
    }
}

TEST(InventoryRules, AFailedLookUpRefusesNothingAndIsReported)
{
    db::Status status;
    const CodeLookup failing = [](const QString&, bool*) {
        return db::Status::Fail(db::ErrorCode::Sqlite, QStringLiteral("busy"));
    };
    EXPECT_EQ(CheckCategorySave(kAdding, "12", "Tools", failing, &status), std::nullopt);
    EXPECT_FALSE(status.ok());
    ItemBoxes b = NewItemEntry("12010001", "12", "1201").boxes;
    EXPECT_EQ(CheckItemSave(kAdding, b, true, failing, &status), std::nullopt);  // the name is empty, but unchecked
    EXPECT_FALSE(status.ok());
}

// ---- An item's columns ------------------------------------------------------------------------

TEST(InventoryRules, ANewItemWithOnlyItsNameTyped)
{
    ItemEntry e = NewItemEntry("12010001", "12", "1201");
    e.boxes[1] = QStringLiteral("Hammer");
    const QStringList columns = ItemColumns();
    const db::Params v = ItemValues(e);
    ASSERT_EQ(columns.size(), 22);
    ASSERT_EQ(v.size(), 22u);
    auto value = [&](const char* column) { return v[columns.indexOf(QString::fromLatin1(column))]; };
    EXPECT_EQ(value("ItemCode").toString(), "12010001");
    EXPECT_EQ(value("ItemName").toString(), "Hammer");
    EXPECT_EQ(value("Description").toString(), "");
    EXPECT_EQ(value("Rack").toString(), "");
    EXPECT_EQ(value("BrandID").type(), db::Type::Int);
    EXPECT_EQ(value("BrandID").toInt(), 1);
    for (const char* number : {"PurchasePrice", "SellingPrice", "SellingPrice2", "SellingPrice3", "ReorderLevel",
                               "Tax1Rate", "Tax2Rate", "ValuationCost1", "ValuationCost2"}) {
        EXPECT_EQ(value(number).type(), db::Type::Double) << number;
        EXPECT_EQ(value(number).toDouble(), 0.0) << number;
    }
    EXPECT_EQ(value("PackPcs").toDouble(), 1.0);
    EXPECT_EQ(value("Unit").toString(), "Pcs");
    EXPECT_TRUE(value("Tax1RateType").toBool());
    EXPECT_TRUE(value("Tax2RateType").toBool());
    EXPECT_TRUE(value("ValuationType").toBool());
    EXPECT_FALSE(value("Status").toBool());
    EXPECT_EQ(value("CatID").toString(), "12");
    EXPECT_EQ(value("SubCatID").toString(), "1201");

    // Prices are read as numbers; the three selling prices and both costs are the same.
    e.boxes[3] = QStringLiteral("1,250.5");
    e.boxes[9] = QStringLiteral("7.25");
    const db::Params w = ItemValues(e);
    EXPECT_EQ(w[columns.indexOf("SellingPrice3")].toDouble(), 1250.5);
    EXPECT_EQ(w[columns.indexOf("ValuationCost1")].toDouble(), 7.25);
}

TEST(InventoryRules, NumberKeysAndRateCaptions)
{
    EXPECT_TRUE(NumberKeyAccepted("12", '3'));
    EXPECT_TRUE(NumberKeyAccepted("12", '.'));
    EXPECT_FALSE(NumberKeyAccepted("1.2", '.'));
    EXPECT_FALSE(NumberKeyAccepted("12", '-'));
    EXPECT_FALSE(NumberKeyAccepted("12", 'a'));
    EXPECT_FALSE(NumberKeyAccepted("12", 13));
    EXPECT_TRUE(NumberKeyAccepted("1.2", 8));
    EXPECT_FALSE(NumberKeyAccepted("123456789012345", '1'));  // more than 14 characters: Backspace only
    EXPECT_TRUE(NumberKeyAccepted("123456789012345", 8));
    EXPECT_TRUE(NumberKeyAccepted("1.2", 9));  // Tab moves on
    EXPECT_EQ(RateTypeCaption(true, "Kg"), "%");
    EXPECT_EQ(RateTypeCaption(false, "Kg"), "/ Kg");
}

} // namespace
} // namespace masters::inventory
