#include "app/StartupRepair.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <vector>

namespace app {

namespace {

struct UpgradeRow {
    int number;
    const char* name;
    const char* shortCode;  // document types only
};

struct UpgradeGroup {
    bool documentTypes;
    const char* test;
    std::vector<UpgradeRow> rows;
};

const std::vector<UpgradeGroup>& UpgradeGroups()
{
    static const std::vector<UpgradeGroup> groups{
        {false, "Select * from userrights where rightid = 36",
         {{36, "Posting Preferences", nullptr},
          {161, "Post Purchases (Sales Tax)", nullptr},
          {162, "Post Purchases (Non Tax)", nullptr},
          {163, "Post Purchase Returns", nullptr},
          {164, "Post Bank Payment", nullptr},
          {165, "Post Cash Payment", nullptr},
          {166, "Post Sales Tax Invoices", nullptr},
          {167, "Post Non Tax Invoices", nullptr},
          {168, "Post Sale Returns", nullptr},
          {169, "Post Bank Receipts", nullptr},
          {170, "Post Cash Receipts", nullptr},
          {171, "Post General Journal", nullptr},
          {172, "Post Inventory Transfers", nullptr},
          {173, "Post Production & Assembly", nullptr},
          {174, "Post Inventory Adjustments", nullptr}}},
        {false, "Select * from userrights where rightid = 48",
         {{48, "Add Purchase Requisitions", nullptr},
          {50, "Edit Purchase Requisitions", nullptr},
          {130, "Add Material Issue Notes", nullptr},
          {131, "Edit Material Issue Notes", nullptr},
          {175, "Post Material Issue Notes", nullptr}}},
        {false, "Select * from userrights where rightid = 206",
         {{206, "Material Consumption Report", nullptr}, {208, "Production Report", nullptr}}},
        {false, "Select * from userrights where rightid = 129", {{129, "Bill of Materials", nullptr}}},
        {false, "Select * from userrights where rightid = 80",
         {{80, "Add Customer Follow Ups", nullptr}, {81, "Edit Customer Follow Ups", nullptr}}},
        {true, "Select * from trantype where trantype = 90",
         {{90, "Purchase Requisition", "PR"}, {98, "Material Issue Note", "MI"}, {99, "Production Voucher", "PDV"}}},
        {true, "Select * from trantype where trantype = 95", {{95, "Bill of Material", "BM"}}},
        {true, "Select * from trantype where trantype = 100", {{100, "Customer Follow Ups", "CF"}}},
    };
    return groups;
}

db::Status Delete(db::Connection& connection, const char* statement, int* count)
{
    db::Recordset rs;
    const db::Status s = rs.TryOpen(db::Sql(statement), connection);
    if (s)
        *count = rs.RecordsAffected();
    return s;
}

db::Status Upgrade(db::Connection& connection, RepairCounts& counts)
{
    const QStringList rightColumns{QStringLiteral("rightid"), QStringLiteral("RightType")};
    const QStringList typeColumns{QStringLiteral("TranType"), QStringLiteral("Name"), QStringLiteral("short")};
    for (const UpgradeGroup& group : UpgradeGroups()) {
        db::Recordset rs;
        db::Status s = rs.TryOpen(db::Sql(group.test), connection, db::adOpenStatic, db::adLockOptimistic);
        if (!s)
            return s;
        if (rs.RecordCount() == 0) {
            for (const UpgradeRow& row : group.rows) {
                // The operator columns are not given: every operator has the new right.
                if (group.documentTypes)
                    s = rs.TryAddNew(typeColumns, {row.number, row.name, row.shortCode});
                else
                    s = rs.TryAddNew(rightColumns, {row.number, row.name});
                if (!s)
                    return s;
                ++(group.documentTypes ? counts.documentTypesAdded : counts.rightsAdded);
            }
        }
        rs.Close();
    }
    return db::Status();
}

db::Status HashPlainPasswords(db::Connection& connection, HashStrength strength, int* count)
{
    db::Recordset users;
    db::Status s = users.TryOpen(db::Sql("Select UserID, Password from Users"), connection, db::adOpenStatic,
                                 db::adLockOptimistic);
    if (!s)
        return s;
    for (; !users.EOF(); users.MoveNext()) {
        const QString stored = users["Password"].toString();
        if (stored.isEmpty() || IsPasswordHash(stored))
            continue;
        const std::optional<QString> hash = HashPassword(stored, strength);
        if (!hash)
            return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("A password could not be hashed."));
        s = users.TryUpdate({QStringLiteral("Password")}, {*hash});
        if (!s)
            return s;
        ++*count;
    }
    users.Close();
    return db::Status();
}

const char* const kDayTotalsBegin = "-- AccDayTotals: begin";
const char* const kDayTotalsEnd = "-- AccDayTotals: end";

// The rows of the day totals as the lines give them, summed as the layer's Sum sums.
const char* const kDayTotalsFill =
    "DELETE FROM AccDayTotals;\n"
    "INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)\n"
    "SELECT t.CompanyID, t.FYID, t.TranDate, s.AccCode, ifnull(jet_sum(round(ifnull(s.Debit, 0.0), 4)), 0.0),\n"
    "  ifnull(jet_sum(round(ifnull(s.Credit, 0.0), 4)), 0.0)\n"
    "FROM Transactions t INNER JOIN SubTransactions s ON s.TranNo = t.TranNo\n"
    "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.CompanyID IS NOT NULL AND t.FYID IS NOT NULL\n"
    "  AND t.TranDate IS NOT NULL AND s.AccCode IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.AccCode, t.TranDate\n"
    "HAVING jet_sum(round(ifnull(s.Debit, 0.0), 4)) <> 0 OR jet_sum(round(ifnull(s.Credit, 0.0), 4)) <> 0;\n";

const char* const kStockDayTotalsBegin = "-- StockDayTotals: begin";
const char* const kStockDayTotalsEnd = "-- StockDayTotals: end";

// The rows of the stock day totals as the lines give them.
const char* const kStockDayTotalsFill =
    "DELETE FROM StockDayTotals;\n"
    "INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)\n"
    "SELECT t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate,\n"
    "  round(ifnull(jet_sum(round(ifnull(s.StockIn, 0.0), 4)), 0.0), 4),\n"
    "  round(ifnull(jet_sum(round(ifnull(s.StockOut, 0.0), 4)), 0.0), 4), count(*)\n"
    "FROM Transactions t INNER JOIN StockFlow s ON s.TranNo = t.TranNo\n"
    "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.CompanyID IS NOT NULL AND t.FYID IS NOT NULL\n"
    "  AND t.TranDate IS NOT NULL AND s.ItemCode IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate;\n";

const char* const kReceiptTotalsBegin = "-- ItemReceiptDayTotals: begin";
const char* const kReceiptTotalsEnd = "-- ItemReceiptDayTotals: end";

// The rows of the costing's receipt totals as the lines give them.
const char* const kReceiptTotalsFill =
    "DELETE FROM ItemReceiptDayTotals;\n"
    "INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)\n"
    "SELECT t.CompanyID, t.FYID, s.ItemCode, t.TranDate, round(ifnull(jet_sum(round(s.StockIn, 4)), 0.0), 4),\n"
    "  round(ifnull(jet_sum(round(s.ItemValue, 4)), 0.0), 4), count(s.ItemValue), count(*)\n"
    "FROM Transactions t INNER JOIN StockFlow s ON s.TranNo = t.TranNo\n"
    "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN (11, 21, 22, 42, 45)\n"
    "  AND t.CompanyID IS NOT NULL AND t.FYID IS NOT NULL AND t.TranDate IS NOT NULL\n"
    "  AND s.ItemCode IS NOT NULL AND s.StockIn IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.ItemCode, t.TranDate;\n";

// One block of day totals in the schema: its marker lines and how its rows are rebuilt.
struct DayTotalsBlock {
    const char* begin;
    const char* end;
    const char* fill;
};

QString dayTotalsBlockSchema(const DayTotalsBlock& block)
{
    const QString schema = db::Database::EmbeddedSchema();
    const qsizetype begin = schema.indexOf(QLatin1String(block.begin));
    const qsizetype end = schema.indexOf(QLatin1String(block.end));
    if (begin < 0 || end < begin)
        return QString();
    return schema.mid(begin, end - begin);
}

// The tables and triggers the day totals' schema makes, as (type, name).
QList<QPair<QString, QString>> DayTotalsObjects(const QString& schema)
{
    static const QRegularExpression create(QStringLiteral("CREATE\\s+(TABLE|TRIGGER)\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<QPair<QString, QString>> objects;
    for (auto it = create.globalMatch(schema); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        objects.append({m.captured(1).toLower(), m.captured(2)});
    }
    return objects;
}

// Makes the day totals on a file that lacks the table or any of its triggers: what there
// is of them goes, the schema's text makes them anew and the lines fill the table.
db::Status RepairDayTotals(db::Connection& connection, const DayTotalsBlock& block, bool* rebuilt)
{
    const QString schema = dayTotalsBlockSchema(block);
    const QList<QPair<QString, QString>> objects = DayTotalsObjects(schema);
    if (objects.isEmpty())
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The schema has no day totals."));
    db::Recordset rs;
    db::Status s = rs.TryOpen(db::Sql("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger')"),
                              connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    QSet<QString> present;
    for (int i = 0; i < rs.RecordCount(); ++i)
        present.insert(rs.ValueAt(i, 0).toString() + QLatin1Char(' ') + rs.ValueAt(i, 1).toString().toLower());
    rs.Close();
    bool complete = true;
    for (const auto& [type, name] : objects)
        complete = complete && present.contains(type + QLatin1Char(' ') + name.toLower());
    if (complete)
        return db::Status();

    QString script;
    for (const auto& [type, name] : objects)
        script += QStringLiteral("DROP %1 IF EXISTS \"%2\";\n").arg(type.toUpper(), name);
    script += schema + QLatin1Char('\n') + QLatin1String(block.fill);
    s = connection.database()->TryExecuteScript(script);
    if (s)
        *rebuilt = true;
    return s;
}

} // namespace

QString DayTotalsSchema()
{
    return dayTotalsBlockSchema({kDayTotalsBegin, kDayTotalsEnd, kDayTotalsFill});
}

QString StockDayTotalsSchema()
{
    return dayTotalsBlockSchema({kStockDayTotalsBegin, kStockDayTotalsEnd, kStockDayTotalsFill});
}

QString ReceiptTotalsSchema()
{
    return dayTotalsBlockSchema({kReceiptTotalsBegin, kReceiptTotalsEnd, kReceiptTotalsFill});
}

db::Status RepairAndUpgrade(db::Connection& connection, RepairCounts* countsOut, HashStrength strength)
{
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    RepairCounts counts;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            const struct {
                const char* statement;
                int* count;
            } deletes[] = {
                {"Delete * from acclevel3 where level2id is null or level1id is null", &counts.accountsDeleted},
                {"Delete * from acclevel2 where typeid is null", &counts.subTypesDeleted},
                {"Delete * from stocklevel3 where subcatid is null or catid is null", &counts.itemsDeleted},
                {"Delete * from stocklevel2 where catid is null", &counts.subCategoriesDeleted},
            };
            for (const auto& d : deletes) {
                if (db::Status st = Delete(connection, d.statement, d.count); !st)
                    return st;
            }
            if (db::Status st = Upgrade(connection, counts); !st)
                return st;
            if (db::Status st = HashPlainPasswords(connection, strength, &counts.passwordsHashed); !st)
                return st;
            if (db::Status st = RepairDayTotals(connection, {kDayTotalsBegin, kDayTotalsEnd, kDayTotalsFill},
                                                &counts.dayTotalsRebuilt);
                !st)
                return st;
            if (db::Status st = RepairDayTotals(
                    connection, {kStockDayTotalsBegin, kStockDayTotalsEnd, kStockDayTotalsFill},
                    &counts.stockDayTotalsRebuilt);
                !st)
                return st;
            return RepairDayTotals(connection, {kReceiptTotalsBegin, kReceiptTotalsEnd, kReceiptTotalsFill},
                                   &counts.receiptTotalsRebuilt);
        },
        connection.database());
    if (s && countsOut)
        *countsOut = counts;
    // Statistics for the planner once the repair is in; a file that cannot take them is
    // repaired all the same.
    if (s)
        (void)OptimizeStatistics(connection);
    return s;
}

db::Status OptimizeStatistics(db::Connection& connection)
{
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    const std::shared_ptr<db::Database>& database = connection.database();
    // Inside a transaction of the caller the statistics wait for the next chance.
    if (database->InTransaction())
        return db::Status();
    db::Recordset stats;
    db::Status s = stats.TryOpen(db::Sql("SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                                         "'sqlite_stat1'"),
                                 connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    const bool measured = stats.RecordCount() > 0;
    stats.Close();
    // A file never measured gets every table measured, else SQLite measures what has changed
    // enough; either on a sample of each index, so that a big file takes no longer than a moment.
    return database->TryExecuteScript(measured ? QStringLiteral("PRAGMA analysis_limit = 1000; PRAGMA optimize; "
                                                                "PRAGMA analysis_limit = 0;")
                                               : QStringLiteral("PRAGMA analysis_limit = 1000; ANALYZE; "
                                                                "PRAGMA analysis_limit = 0;"));
}

void StartupRepair(db::Connection& connection)
{
    (void)RepairAndUpgrade(connection);
}

} // namespace app
