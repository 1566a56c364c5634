// The services editor's Save checks and columns, the location and brand name checks and the id
// of a new location.
#include "masters/CatalogueRules.h"

#include <gtest/gtest.h>

namespace masters::inventory {
namespace {

// A look-up that answers from a fixed list of stored codes, compared as the database compares.
CodeLookup StoredCodes(std::vector<QString> codes, QStringList* asked = nullptr)
{
    return [codes = std::move(codes), asked](const QString& code, bool* found) {
        if (asked)
            *asked << code;
        *found = false;
        for (const QString& c : codes)
            *found = *found || CodeLike(c, code);
        return db::Status();
    };
}

const PanelState kServiceAdding{true, true, {}};

PanelState ServiceEditing(const char* stored)
{
    return PanelState{true, false, QString::fromLatin1(stored)};
}

ItemBoxes ServiceTyped(const char* code, const char* name = "Repairs", const char* price = "0.00")
{
    ItemBoxes b;
    b[0] = QString::fromLatin1(code);
    b[1] = QString::fromLatin1(name);
    b[3] = QString::fromLatin1(price);
    b[6] = QStringLiteral("0");
    b[8] = QStringLiteral("0");
    return b;
}

TEST(CatalogueRules, ServiceSaveChecksInTheirOrder)
{
    // Stored: an inventory item 12010001 and the service RP01 (on stock lines when `used`).
    struct Case {
        const char* name;
        PanelState panel;
        ItemBoxes boxes;
        bool used;
        const char* refusal;  // "" when the Save may write
    };
    const char* const taken = "A service is already present with the same service code. Give a different service code.";
    const Case cases[] = {
        {"NoRowNoAdd", PanelState{}, ServiceTyped("RP02"), false, "Click on Add Button before adding record."},
        {"NoCode", kServiceAdding, ServiceTyped(""), false, "Enter service code to save."},
        {"CodeOfAnItem", kServiceAdding, ServiceTyped("12010001"), false, taken},
        {"CodeLikeAWildcard", kServiceAdding, ServiceTyped("RP_1"), false, taken},
        {"OwnCode", ServiceEditing("RP01"), ServiceTyped("RP01"), true, ""},
        {"OwnCodeInOtherCase", ServiceEditing("RP01"), ServiceTyped("rp01"), false, taken},
        {"NoName", kServiceAdding, ServiceTyped("RP02", ""), false, "Enter service name to save."},
        {"PointAsPrice", kServiceAdding, ServiceTyped("RP02", "Repairs", "."), false, "Enter a numeric selling price."},
        {"EmptyPrice", kServiceAdding, ServiceTyped("RP02", "Repairs", ""), false, "Enter a numeric selling price."},
        {"ZeroPrice", kServiceAdding, ServiceTyped("RP02"), false, ""},
        // A stored service moves to a free code only while no stock line carries its code.
        {"NewCodeUnused", ServiceEditing("RP01"), ServiceTyped("RP09"), false, ""},
        {"NewCodeUsed", ServiceEditing("RP01"), ServiceTyped("RP09"), true,
         "There have been ledger entries recorded for the selected service, Repairs. Its service code cannot be "
         "changed."},
    };
    for (const Case& c : cases) {
        QStringList stockAsked;
        const CodeLookup stockLines = [&c, &stockAsked](const QString& code, bool* used) {
            stockAsked << code;
            *used = c.used;
            return db::Status();
        };
        db::Status status;
        const std::optional<Refusal> r = CheckServiceSave(
            c.panel, c.boxes, QStringLiteral("Repairs"), StoredCodes({"12010001", "RP01"}), stockLines, &status);
        EXPECT_TRUE(status) << c.name;
        EXPECT_EQ(r ? r->text : QString(), QString::fromLatin1(c.refusal)) << c.name;
        if (std::string(c.name).starts_with("NewCode")) {
            EXPECT_EQ(stockAsked, QStringList{"RP01"}) << c.name;  // the stored code, not the typed one
        }
    }
    ItemBoxes hidden = ServiceTyped("RP02");
    hidden[6] = QString();
    db::Status status;
    EXPECT_EQ(CheckServiceSave(kServiceAdding, hidden, {}, StoredCodes({}), {}, &status),
              (Refusal{QStringLiteral("Enter a numeric excise duty rate."), Focus::Stay}));
    hidden = ServiceTyped("RP02");
    hidden[8] = QStringLiteral("1.2.");
    EXPECT_EQ(CheckServiceSave(kServiceAdding, hidden, {}, StoredCodes({}), {}, &status)->focus, Focus::SalesTaxRate);
}

TEST(CatalogueRules, ServiceSubCategorySaveChecksInTheirOrder)
{
    const char* const taken = "A category is already present with the same code. Give a different code.";
    struct Case {
        const char* name;
        PanelState panel;
        const char* code;
        const char* text;
        const char* refusal;
    };
    const Case cases[] = {
        {"NoRowNoAdd", PanelState{}, "SV2", "Other", "Click on Add Button before adding record."},
        {"NoCode", kServiceAdding, "", "Other", "Enter sub inventory category code to save."},
        {"NoName", kServiceAdding, "SV2", "", "Enter sub inventory category name to save."},
        {"CodeOfAStockSubCategory", kServiceAdding, "1201", "Other", taken},
        {"OwnCode", ServiceEditing("Service01"), "Service01", "Other", ""},
        {"OwnCodeInOtherCase", ServiceEditing("Service01"), "SERVICE01", "Other", taken},
        {"AnotherFreeCode", ServiceEditing("Service01"), "SV2", "Other", ""},
    };
    for (const Case& c : cases) {
        db::Status status;
        const std::optional<Refusal> r = CheckServiceSubCategorySave(
            c.panel, QString::fromLatin1(c.code), QString::fromLatin1(c.text), StoredCodes({"1201", "Service01"}), &status);
        EXPECT_EQ(r ? r->text : QString(), QString::fromLatin1(c.refusal)) << c.name;
    }
}

TEST(CatalogueRules, ANewServiceWithItsFixedColumns)
{
    ServiceEntry e = NewServiceEntry(QStringLiteral("Service01"));
    EXPECT_EQ(e.boxes[3], "0.00");
    EXPECT_EQ(e.boxes[6], "0");
    EXPECT_EQ(e.boxes[8], "0");
    e.boxes[0] = QStringLiteral("RP01");
    e.boxes[1] = QStringLiteral("Repairs");
    e.boxes[3] = QStringLiteral("12.5");
    e.boxes[4] = QStringLiteral("Hr");
    const db::Params v = ServiceValues(e);
    const QStringList columns = ItemColumns();
    ASSERT_EQ(v.size(), 22u);
    auto at = [&](const char* column) { return v[static_cast<size_t>(columns.indexOf(QLatin1String(column)))]; };
    EXPECT_EQ(at("BrandID"), db::Value(1));
    EXPECT_EQ(at("Rack"), db::Value(QString()));
    for (const char* zero : {"PurchasePrice", "ReorderLevel", "ValuationCost1", "ValuationCost2", "Tax1Rate", "Tax2Rate"})
        EXPECT_EQ(at(zero), db::Value(0.0)) << zero;
    for (const char* price : {"SellingPrice", "SellingPrice2", "SellingPrice3"})
        EXPECT_EQ(at(price), db::Value(12.5)) << price;
    EXPECT_EQ(at("PackPcs"), db::Value(1.0));
    EXPECT_EQ(at("ValuationType"), db::Value(true));
    EXPECT_EQ(at("Tax1RateType"), db::Value(true));
    EXPECT_EQ(at("Status"), db::Value(false));
    EXPECT_EQ(at("CatID"), db::Value("Service"));
    EXPECT_EQ(at("SubCatID"), db::Value("Service01"));
    EXPECT_EQ(at("Unit"), db::Value("Hr"));
}

TEST(CatalogueRules, LocationAndBrandNames)
{
    EXPECT_EQ(CheckLocationSave(QString()), "Give location name to save.");
    EXPECT_EQ(CheckLocationSave(QStringLiteral("   ")), std::nullopt);  // blanks are a name
    EXPECT_EQ(CheckBrandSave(QString()), "Give brand name to save.");
    EXPECT_EQ(CheckBrandSave(QStringLiteral(" ")), std::nullopt);
}

TEST(CatalogueRules, ANewLocationsId)
{
    struct Case {
        std::vector<std::int64_t> stored;
        std::int64_t next;
    };
    const Case cases[] = {
        {{}, 1},
        {{1, 2, 3}, 4},
        {{3, 1, 2}, 4},
        {{1, 3}, 4},         // a gap: the count plus one is taken, so the highest plus one
        {{2, 5, 9}, 4},      // the count plus one is free
        {{4, 2, 7, 1}, 5},
        {{5, 1, 2, 3}, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextLocationId(c.stored), c.next) << c.stored.size();
}

} // namespace
} // namespace masters::inventory
