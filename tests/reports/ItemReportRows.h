#pragma once
// The rows of the item summaries' tests: two categories with their sub categories, items under
// them, and documents of one stock line.

#include "ReportRows.h"

#include "support/Rows.h"

#include <initializer_list>
#include <tuple>

namespace reportstest {

// C1 "Goods" with C1-01 "Small" and C1-02 "Large", C2 "Empty" with C2-01 "Nothing", and the
// items (code, category, sub category) named "Item <code>", unit "Pcs".
inline void InsertItemCatalogue(const std::shared_ptr<db::Database>& database,
                                std::initializer_list<std::tuple<const char*, const char*, const char*>> items)
{
    testrows::Insert(database, "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
    testrows::Insert(database, "StockLevel1", {"CatID", "CatName"}, {"C2", "Empty"});
    for (const auto& [sub, name, cat] : {std::tuple{"C1-01", "Small", "C1"}, std::tuple{"C1-02", "Large", "C1"},
                                         std::tuple{"C2-01", "Nothing", "C2"}})
        testrows::Insert(database, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {sub, name, cat});
    for (const auto& [code, cat, sub] : items)
        testrows::Insert(database, "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit"},
                         {code, QStringLiteral("Item %1").arg(QLatin1String(code)), cat, sub, "Pcs"});
}

// A document of one stock line, numbered `docNo`: the quantity as stored (StockIn on sale
// returns and purchase bills, StockOut on invoices and purchase returns), the value quantity
// x rate.
inline void InsertItemLine(const std::shared_ptr<db::Database>& database, const QDate& date, int type, int docNo,
                           long long party, const char* item, double quantity, double rate, db::Value employee = {},
                           DocFlags f = {})
{
    const long long t = testrows::Insert(
        database, "Transactions",
        {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2", "EmpID"},
        {docNo, date, type, f.company, f.fy, f.posted, f.cancelled, party, employee});
    const bool in = type == 35 || type == 21 || type == 22;
    testrows::Insert(database, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "Rate", "ItemValue"},
                     {t, item, in ? db::Value(quantity) : db::Value(), in ? db::Value() : db::Value(quantity), rate,
                      quantity * rate});
}

} // namespace reportstest
