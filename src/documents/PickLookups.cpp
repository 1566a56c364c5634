#include "documents/PickLookups.h"

#include <algorithm>

namespace documents {

// ---- Looking a code up ----------------------------------------------------------------------

namespace {

QString pickFieldText(const db::Recordset& rs, int field)
{
    db::Value v;
    if (!rs.TryGet(field, &v))
        return QString();
    return v.toString();
}

} // namespace

PickLookup LookupCode(const PickConfig& pick, db::Recordset& sharedList, const QString& text)
{
    PickLookup out;
    const std::optional<db::Value> code = pick.codeOf ? pick.codeOf(text) : std::nullopt;
    if (!code)
        return out;
    if (!sharedList.IsOpen() || sharedList.RecordCount() == 0) {
        out.result = PickLookup::NotLoaded;
        return out;
    }
    if (!sharedList.TryMoveFirst() || !sharedList.TryFind(pick.lookupCriterion, {*code}))
        return out;
    if (sharedList.EOF() || sharedList.BOF())
        return out;
    out.result = PickLookup::Found;
    const QStringList names = sharedList.FieldNames();
    for (int i = 0; i < names.size(); ++i)
        out.fields.insert(names.at(i).toLower(), pickFieldText(sharedList, i));
    out.code = out.text(pick.boundColumn);
    out.name = out.text(pick.nameField);
    return out;
}

// ---- Accounts and parties -------------------------------------------------------------------

std::optional<long long> AccountCodeOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

db::Sql AccountListSql(const QList<int>& mainTypes, const QString& typed)
{
    db::Sql sql("SELECT AccCode, AccName, (AccCode & '  ' & AccName) as Account from acclevel3");
    const bool narrow = !typed.isEmpty();
    if (!mainTypes.isEmpty() || narrow)
        sql += " where ";
    if (!mainTypes.isEmpty()) {
        sql += "(";
        for (int i = 0; i < mainTypes.size(); ++i) {
            if (i > 0)
                sql += " or ";
            sql += "Level1ID=";
            sql.bind(mainTypes.at(i));
        }
        sql += ")";
        if (narrow)
            sql += " And ";
    }
    if (narrow)
        sql += db::Sql(" ((AccCode & '  ' & AccName) like ?)", {QStringLiteral("%") + typed + QStringLiteral("%")});
    sql += " order by AccCode";
    return sql;
}

PickQuery AccountQuery(const QList<int>& mainTypes)
{
    return [mainTypes](const QString& typed) { return AccountListSql(mainTypes, typed); };
}

PickConfig AccountListPick(const QList<int>& mainTypes)
{
    PickConfig c;
    c.query = AccountQuery(mainTypes);
    c.listField = QStringLiteral("Account");
    c.boundColumn = QStringLiteral("acccode");
    c.nameField = QStringLiteral("accname");
    c.codeOf = [](const QString& text) -> std::optional<db::Value> {
        if (const std::optional<long long> code = AccountCodeOf(text))
            return db::Value(*code);
        return std::nullopt;
    };
    c.lookupCriterion = QStringLiteral("AccCode = ?");
    c.codeBoxLength = kCodeBoxLength;
    c.listHeight = 2985;
    c.timerInterval = 500;
    c.openEmpty = true;
    return c;
}

AccountLookup LookupAccount(db::Recordset& accountList, const QString& codeText)
{
    AccountLookup out;
    static_cast<PickLookup&>(out) = LookupCode(AccountListPick(), accountList, codeText);
    out.accName = out.text(QStringLiteral("accname"));
    out.empId = out.text(QStringLiteral("empid"));
    out.address = out.text(QStringLiteral("address"));
    out.phone = out.text(QStringLiteral("phone"));
    return out;
}

// ---- Items ----------------------------------------------------------------------------------

std::optional<db::Value> ItemCodeOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return db::Value(text);
}

db::Sql ItemListSql(ItemQuery query, const QString& typed)
{
    const bool narrow = !typed.isEmpty();
    const db::Value pattern(QStringLiteral("%") + typed + QStringLiteral("%"));
    if (query == ItemQuery::Sales || query == ItemQuery::Purchases) {
        db::Sql sql(query == ItemQuery::Sales ? "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.SellingPrice, "
                                              : "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.PurchasePrice, ");
        sql += db::Sql(
            "(ItemCode & '  (' & ItemName & ')') AS InvItem, StockLevel3.Description, StockLevel3.Unit, "
            "StockLevel3.Tax1RateType, StockLevel3.Tax1Rate, StockLevel3.Tax2RateType, StockLevel3.Tax2Rate, "
            "StockLevel3.Status, [StockLevel1].[CatName] & ' (' & [StockLevel2].[SubCatName] & ')' AS ItemCategory "
            "FROM (StockLevel1 INNER JOIN StockLevel2 ON StockLevel1.CatID = StockLevel2.CatID) "
            "INNER JOIN StockLevel3 ON StockLevel2.SubCatID = StockLevel3.SubCatID ");
        if (narrow)
            sql += db::Sql("Where ((StockLevel3.Status) = No and ((ItemCode & '  (' & ItemName & ')') like ?))",
                           {pattern});
        else
            sql += "Where ((StockLevel3.Status) = No)";
        sql += " ORDER BY StockLevel3.ItemCode";
        return sql;
    }
    db::Sql sql;
    switch (query) {
    case ItemQuery::SaleReturns:
        sql = db::Sql("SELECT ItemCode, ItemName, SellingPrice, (ItemCode & '  (' & ItemName & ')') as InvItem, "
                      "Unit, Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, status From StockLevel3 ");
        break;
    case ItemQuery::PurchaseReturns:
        sql = db::Sql("SELECT ItemCode, ItemName, PurchasePrice, (ItemCode & '  (' & ItemName & ')') as InvItem, "
                      "Unit, Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, status From StockLevel3 ");
        break;
    case ItemQuery::BillOfMaterial:
        sql = db::Sql("SELECT ItemCode, ItemName, valuationcost2, (ItemCode & '  (' & ItemName & ')') as InvItem, "
                      "Unit, Tax1RateType, Tax2RateType, status From StockLevel3 ");
        break;
    case ItemQuery::Stock:
    case ItemQuery::Sales:
    case ItemQuery::Purchases:
        sql = db::Sql("SELECT ItemCode, ItemName, valuationcost2, (ItemCode & '  (' & ItemName & ')') as InvItem, "
                      "Unit, Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, status From StockLevel3 ");
        break;
    }
    if (narrow)
        sql += db::Sql("Where ((Status = No) and ((ItemCode & '  (' & ItemName & ')') like ?))", {pattern});
    else
        sql += "Where (Status = No)";
    sql += " ORDER BY ItemCode";
    return sql;
}

} // namespace documents
