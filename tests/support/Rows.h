#pragma once
// Test rows shared by the tests: written through recordsets, as the layer offers no INSERT
// text.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace testrows {

// One row; returns its first column as the table holds it (the new key of a keyed table).
inline long long Insert(const std::shared_ptr<db::Database>& database, const char* table, const QStringList& fields,
                        const db::Params& values)
{
    db::Recordset rs;
    rs.Open(db::Sql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(table))), database,
            db::adOpenStatic, db::adLockOptimistic);
    rs.AddNew(fields, values);
    return rs.Fields(0).toLongLong();
}

inline db::Value Scalar(const std::shared_ptr<db::Database>& database, const db::Sql& query)
{
    db::Recordset rs;
    rs.Open(query, database);
    return rs.EOF() ? db::Value() : rs.Fields(0).value();
}

// A document header; posted, not cancelled and counted in stock unless told otherwise.
struct Doc {
    int tranNo;
    int type;
    QDate date;
    double amount = 0;
    int company = 1;
    int fy = 1;
    bool posted = true;
    bool cancelled = false;
    bool invLedger = false;
};

inline void InsertDoc(const std::shared_ptr<db::Database>& database, const Doc& d)
{
    Insert(database, "Transactions",
           {"TranNo", "DocNo", "TranDate", "TranType", "TrAmount", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
           {d.tranNo, d.tranNo, d.date, d.type, d.amount, d.company, d.fy, d.posted, d.cancelled, d.invLedger});
}

inline void InsertStockLine(const std::shared_ptr<db::Database>& database, int tranNo, const char* item,
                            db::Value stockIn, db::Value stockOut, db::Value value)
{
    Insert(database, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "ItemValue"},
           {tranNo, item, stockIn, stockOut, value});
}

inline void InsertLedgerLine(const std::shared_ptr<db::Database>& database, int tranNo, int accCode, db::Value debit,
                             db::Value credit)
{
    Insert(database, "SubTransactions", {"TranNo", "AccCode", "Debit", "Credit"}, {tranNo, accCode, debit, credit});
}

// An item: a weighted-average one in category C1 unless told otherwise.
inline void InsertItem(const std::shared_ptr<db::Database>& database, const char* code, double cost,
                       bool weighted = true, const char* category = "C1", double reorder = 0, bool inactive = false)
{
    Insert(database, "StockLevel3",
           {"ItemCode", "ItemName", "CatID", "SubCatID", "ValuationType", "ValuationCost2", "ReorderLevel", "Status"},
           {code, QStringLiteral("Item %1").arg(QLatin1String(code)), category, QStringLiteral("%1-01").arg(category),
            weighted, cost, reorder, inactive});
}

} // namespace testrows
