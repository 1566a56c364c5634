#include "masters/InventoryRules.h"

#include "platform/db/Criteria.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <cmath>

namespace masters::inventory {

namespace {

const QString kInventoryClickAdd = QStringLiteral("Click on Add Button before adding record.");

} // namespace

bool CodeTaken(const PanelState& panel, const QString& code, const CodeLookup& lookup, db::Status* status)
{
    bool inUse = false;
    *status = lookup ? lookup(code, &inUse) : db::Status();
    return *status && inUse && (panel.adding || panel.storedCode != code);
}

QString NextChildCode(const std::optional<QString>& highestSibling, const QString& parentCode, int digits)
{
    if (!highestSibling)
        return parentCode + QString(digits - 1, QLatin1Char('0')) + QLatin1Char('1');
    // The whole code read as its leading number: a code of digits is full when it ends in
    // 99 (9999); a code with letters in it reads as a smaller number and is never full.
    const double last = std::pow(10.0, digits);
    const double number = std::floor(std::fabs(text::Val(*highestSibling)));
    if (std::fmod(number, last) == last - 1)
        return QString();
    const double next = text::Val(highestSibling->right(digits)) + 1;
    return parentCode + text::Format(next, QString(digits, QLatin1Char('0')));
}

bool CodeLike(const QString& code, const QString& pattern)
{
    return db::AnsiLikeMatches(code, pattern);
}

db::Status CodeInUse(db::Connection& connection, Level level, const QString& code, bool* inUse)
{
    *inUse = false;
    const char* query = level == Level::Category      ? "select catid from stocklevel1 where "
                        : level == Level::SubCategory ? "select subcatid from stocklevel2 where "
                                                      : "select itemcode from stocklevel3 where ";
    const char* column = level == Level::Category      ? "catid"
                         : level == Level::SubCategory ? "subcatid"
                                                       : "itemcode";
    // The database folds the case of plain letters only: each other letter is looked up as
    // any one character, and the rows found are matched again here.
    QString pattern = code;
    for (QChar& c : pattern)
        if (c.unicode() >= 0x80)
            c = QLatin1Char('_');
    db::Recordset rs;
    db::Status s = rs.TryOpen(db::Sql(query) + db::CodeLookup(column, pattern), connection, db::adOpenStatic,
                              db::adLockReadOnly);
    if (!s)
        return s;
    for (int i = 0; i < rs.RecordCount() && !*inUse; ++i)
        *inUse = CodeLike(rs.ValueAt(i, 0).toString(), code);
    rs.Close();
    return s;
}

db::Status OnStockLines(db::Connection& connection, const QString& itemCode, bool* used)
{
    *used = false;
    db::Recordset rs;
    db::Status s = rs.TryOpen(db::Sql("SELECT TOP 1 FlowId FROM StockFlow WHERE ItemCode = ?", {itemCode}), connection,
                              db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    *used = rs.RecordCount() > 0;
    rs.Close();
    return s;
}

std::optional<Refusal> CheckCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                         const CodeLookup& lookup, db::Status* status)
{
    *status = db::Status();
    if (!panel.hasRows && !panel.adding)
        return Refusal{kInventoryClickAdd, Focus::CatCode};
    if (code.isEmpty())
        return Refusal{QStringLiteral("Enter category code to save."), Focus::CatCode};
    if (name.isEmpty())
        return Refusal{QStringLiteral("Enter inventory category name to save."), Focus::CatName};
    if (CodeTaken(panel, code, lookup, status))
        return Refusal{QStringLiteral("A category is already present with the same code. Give a different code."),
                       Focus::CatCode};
    return std::nullopt;
}

std::optional<Refusal> CheckSubCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                            const CodeLookup& lookup, db::Status* status)
{
    *status = db::Status();
    if (!panel.hasRows && !panel.adding)
        return Refusal{kInventoryClickAdd, Focus::SubCatName};
    if (code.isEmpty())
        return Refusal{
            QStringLiteral("You have added maximum number of sub categories in the selected main category."),
            Focus::SubCatCode};
    if (name.isEmpty())
        return Refusal{QStringLiteral("Enter sub inventory category name to save."), Focus::SubCatName};
    if (CodeTaken(panel, code, lookup, status))
        return Refusal{
            QStringLiteral("A sub category is already present with the same code. Give a different code."),
            Focus::SubCatCode};
    return std::nullopt;
}

const std::array<const char*, kItemBoxes>& ItemBoxColumns()
{
    static const std::array<const char*, kItemBoxes> columns{
        "ItemCode", "ItemName", "PurchasePrice", "SellingPrice", "Unit", "ReorderLevel",
        "Tax2Rate", "Description", "Tax1Rate", "ValuationCost2", "Rack"};
    return columns;
}

bool IsNumberBox(int index)
{
    return index == 2 || index == 3 || index == 5 || index == 6 || index == 8 || index == 9;
}

int ItemBoxMaxLength(int index)
{
    switch (index) {
    case 1: return 255;
    case 4: return 5;
    case 6:
    case 8: return 8;
    case 2:
    case 3:
    case 5:
    case 9:
    case 10: return 14;
    default: return 0;
    }
}

std::optional<Refusal> CheckItemSave(const PanelState& panel, const ItemBoxes& boxes, bool brandMatched,
                                     const CodeLookup& lookup, db::Status* status)
{
    *status = db::Status();
    if (!panel.hasRows && !panel.adding)
        return Refusal{kInventoryClickAdd, Focus::Stay};
    if (boxes[0].isEmpty())
        return Refusal{QStringLiteral("Enter item code to save."), Focus::ItemCode};
    if (CodeTaken(panel, boxes[0], lookup, status))
        return Refusal{
            QStringLiteral("An item is already present with the same item code. Give a different item code."),
            Focus::ItemCode};
    if (!*status)
        return std::nullopt;
    struct Check {
        bool refused;
        const char* text;
        Focus focus;
    };
    const Check checks[] = {
        {boxes[1].isEmpty(), "Enter item name to save.", Focus::ItemName},
        {!brandMatched, "Select correct brand name.", Focus::Brand},
        {!text::IsNumeric(boxes[2]), "Enter a numeric purchase price.", Focus::PurchasePrice},
        {!text::IsNumeric(boxes[3]), "Enter a numeric selling price.", Focus::SellingPrice},
        {boxes[4].isEmpty(), "Enter measurement unit to save.", Focus::Unit},
        {!text::IsNumeric(boxes[5]), "Enter a numeric re-order quantity.", Focus::ReorderLevel},
        {!text::IsNumeric(boxes[6]), "Enter a numeric excise duty rate.", Focus::Stay},  // a hidden box
        {!text::IsNumeric(boxes[8]), "Enter a numeric sales tax rate.", Focus::SalesTaxRate},
        {!text::IsNumeric(boxes[9]), "Enter a numeric valuation cost.", Focus::ValuationCost},
    };
    for (const Check& c : checks)
        if (c.refused)
            return Refusal{QString::fromLatin1(c.text), c.focus};
    return std::nullopt;
}

QStringList ItemColumns()
{
    return {QStringLiteral("ItemCode"),       QStringLiteral("ItemName"),       QStringLiteral("Description"),
            QStringLiteral("BrandID"),        QStringLiteral("Rack"),           QStringLiteral("PurchasePrice"),
            QStringLiteral("SellingPrice"),   QStringLiteral("SellingPrice2"),  QStringLiteral("SellingPrice3"),
            QStringLiteral("PackPcs"),        QStringLiteral("Unit"),           QStringLiteral("ReorderLevel"),
            QStringLiteral("Tax1RateType"),   QStringLiteral("Tax1Rate"),       QStringLiteral("Tax2RateType"),
            QStringLiteral("Tax2Rate"),       QStringLiteral("ValuationCost1"), QStringLiteral("ValuationCost2"),
            QStringLiteral("ValuationType"),  QStringLiteral("Status"),         QStringLiteral("CatID"),
            QStringLiteral("SubCatID")};
}

namespace {

// A number box's value: the number it reads as; its text when it is not a number, which the
// number column refuses, so such a text is never stored.
db::Value InventoryNumber(const QString& box)
{
    if (const std::optional<double> v = text::CDbl(box))
        return db::Value(*v);
    return db::Value(box);
}

} // namespace

db::Params ItemValues(const ItemEntry& e)
{
    const ItemBoxes& b = e.boxes;
    db::Value brand(e.brandId);
    if (const std::optional<std::int32_t> id = text::CLng(e.brandId))
        brand = db::Value(static_cast<std::int64_t>(*id));
    const db::Value selling = InventoryNumber(b[3]);
    const db::Value cost = InventoryNumber(b[9]);
    return {b[0],
            b[1],
            b[7],
            brand,
            b[10],
            InventoryNumber(b[2]),
            selling,
            selling,
            selling,
            db::Value(1.0),
            b[4],
            InventoryNumber(b[5]),
            db::Value(e.tax1Percent),
            InventoryNumber(b[8]),
            db::Value(e.tax2Percent),
            InventoryNumber(b[6]),
            cost,
            cost,
            db::Value(e.weightedAverage),
            db::Value(e.inactive),
            e.catCode,
            e.subCatCode};
}

ItemEntry NewItemEntry(const QString& code, const QString& catCode, const QString& subCatCode)
{
    ItemEntry e;
    e.boxes[0] = code;
    for (int i : {2, 3, 5, 9})
        e.boxes[i] = QStringLiteral("0.00");
    e.boxes[4] = QStringLiteral("Pcs");
    e.boxes[6] = QStringLiteral("0");
    e.boxes[8] = QStringLiteral("0");
    e.brandId = QStringLiteral("1");
    e.catCode = catCode;
    e.subCatCode = subCatCode;
    return e;
}

bool NumberKeyAccepted(const QString& boxText, int keyAscii)
{
    // Backspace edits; Tab only moves the focus on and is no typed character.
    if (keyAscii == 8 || keyAscii == 9)
        return true;
    if (boxText.size() > 14)
        return false;
    if (keyAscii >= '0' && keyAscii <= '9')
        return true;
    return keyAscii == '.' && !boxText.contains(QLatin1Char('.'));
}

QString RateTypeCaption(bool percent, const QString& unit)
{
    return percent ? QStringLiteral("%") : QStringLiteral("/ ") + unit;
}

} // namespace masters::inventory
