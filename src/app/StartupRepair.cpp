#include "app/StartupRepair.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statistics.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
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

// The year-end closing-stock document of every company in every year, as a new file has it
// (dated on the year's last day, "Closing Balance", two lines of 0 on 13001001 and 50001006):
// a file of an earlier version kept it for company 1 alone. ?1 is the highest TranNo before the
// documents are added, so that only the new ones get lines.
const char* const kClosingStockDocumentsAdd =
    "INSERT INTO Transactions (DocNo, DocNo2, TranDate, Nature, EmpID, JobIDFrom, JobIDTo, \"Desc\",\n"
    "  TranType, D1, D1Date, D2, D2Date, PartyCode, PartyCode2,\n"
    "  Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12,\n"
    "  Numeric1, Numeric2, Discount, Tax1, Tax2, AdditionalTax, Carriage, TrAmount, Received, Balance, WordsAmt,\n"
    "  LocationFrom, LocationTo, FYID, CompanyID, UserAdded, TimeAdded, UserEdited, TimeEdited, Posted, Cancel,\n"
    "  InvLedger)\n"
    "SELECT 1, 1, y.FinancialYearEnd, '', 0, 0, 0, 'Closing Balance', 51, '', '', '', '', 0, 0,\n"
    "  '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, y.FYID, c.CompanyID,\n"
    "  1, datetime('now', 'localtime'), 1, datetime('now', 'localtime'), 1, 0, 0\n"
    "FROM FinancialYear AS y, Companies AS c\n"
    "WHERE y.FinancialYearEnd IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Transactions AS t WHERE t.TranType = 51\n"
    "  AND t.FYID = y.FYID AND t.CompanyID = c.CompanyID)\n"
    "ORDER BY y.FYID, c.CompanyID";
const char* const kClosingStockLinesAdd =
    "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit)\n"
    "SELECT t.TranNo, l.AccCode, 'Closing Inventory', 'Closing Balance', l.Debit, l.Credit\n"
    "FROM Transactions AS t,\n"
    "  (SELECT 1 AS Line, 13001001 AS AccCode, 0.0 AS Debit, NULL AS Credit\n"
    "   UNION ALL SELECT 2, 50001006, NULL, 0.0) AS l\n"
    "WHERE t.TranType = 51 AND t.TranNo > ?1\n"
    "ORDER BY t.TranNo, l.Line";

db::Status AddClosingStockDocuments(db::Connection& connection, int* count)
{
    const std::shared_ptr<db::Database>& database = connection.database();
    db::Recordset highest;
    db::Status s = highest.TryOpen(db::Sql("SELECT Max(TranNo) AS Highest FROM Transactions"), connection,
                                   db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    const db::Value before = highest.EOF() ? db::Value() : highest.ValueAt(0, 0);
    highest.Close();
    s = database->TryExecuteNative(QString::fromLatin1(kClosingStockDocumentsAdd), {}, count);
    if (!s || *count == 0)
        return s;
    return database->TryExecuteNative(QString::fromLatin1(kClosingStockLinesAdd),
                                      {before.isNull() ? db::Value(0) : before});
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
    return AddClosingStockDocuments(connection, &counts.closingStockDocumentsAdded);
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

// The fills of the day totals go by ranges of days of one company's year, so that the repair
// can say how far it is. Every row of the totals has its company, year and date, so the rows
// of one range come from that range's lines alone and each row is summed once, over all its
// lines, as a single grouped statement over the whole file would sum it. ?1 and ?2 are the
// company and the year, ?3 and ?4 the first and the last day. The ranges' rows gather in a
// table of the connection's own (`RepairRows`, as the totals' table) and go into the totals
// in the order of their key at the end: the table grows at its end instead of everywhere.
const char* const kDayTotalsBegin = "-- AccDayTotals: begin";
const char* const kDayTotalsEnd = "-- AccDayTotals: end";

// The rows of the day totals as the lines give them, summed as the layer's Sum sums.
const char* const kDayTotalsFill =
    "INSERT INTO temp.RepairRows (CompanyID, FYID, TranDate, AccCode, Debit, Credit)\n"
    "SELECT t.CompanyID, t.FYID, t.TranDate, s.AccCode, ifnull(jet_sum(round(ifnull(s.Debit, 0.0), 4)), 0.0),\n"
    "  ifnull(jet_sum(round(ifnull(s.Credit, 0.0), 4)), 0.0)\n"
    "FROM Transactions t INNER JOIN SubTransactions s ON s.TranNo = t.TranNo\n"
    "WHERE t.CompanyID = ?1 AND t.FYID = ?2 AND t.TranDate BETWEEN ?3 AND ?4\n"
    "  AND t.Posted <> 0 AND t.Cancel = 0 AND s.AccCode IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.AccCode, t.TranDate\n"
    "HAVING jet_sum(round(ifnull(s.Debit, 0.0), 4)) <> 0 OR jet_sum(round(ifnull(s.Credit, 0.0), 4)) <> 0";

const char* const kStockDayTotalsBegin = "-- StockDayTotals: begin";
const char* const kStockDayTotalsEnd = "-- StockDayTotals: end";

// The rows of the stock day totals as the lines give them.
const char* const kStockDayTotalsFill =
    "INSERT INTO temp.RepairRows (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)\n"
    "SELECT t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate,\n"
    "  round(ifnull(jet_sum(round(ifnull(s.StockIn, 0.0), 4)), 0.0), 4),\n"
    "  round(ifnull(jet_sum(round(ifnull(s.StockOut, 0.0), 4)), 0.0), 4), count(*)\n"
    "FROM Transactions t INNER JOIN StockFlow s ON s.TranNo = t.TranNo\n"
    "WHERE t.CompanyID = ?1 AND t.FYID = ?2 AND t.TranDate BETWEEN ?3 AND ?4\n"
    "  AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND s.ItemCode IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate";

const char* const kReceiptTotalsBegin = "-- ItemReceiptDayTotals: begin";
const char* const kReceiptTotalsEnd = "-- ItemReceiptDayTotals: end";

// The rows of the costing's receipt totals as the lines give them.
const char* const kReceiptTotalsFill =
    "INSERT INTO temp.RepairRows (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)\n"
    "SELECT t.CompanyID, t.FYID, s.ItemCode, t.TranDate, round(ifnull(jet_sum(round(s.StockIn, 4)), 0.0), 4),\n"
    "  round(ifnull(jet_sum(round(s.ItemValue, 4)), 0.0), 4), count(s.ItemValue), count(*)\n"
    "FROM Transactions t INNER JOIN StockFlow s ON s.TranNo = t.TranNo\n"
    "WHERE t.CompanyID = ?1 AND t.FYID = ?2 AND t.TranDate BETWEEN ?3 AND ?4\n"
    "  AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN (11, 21, 22, 42, 45)\n"
    "  AND s.ItemCode IS NOT NULL AND s.StockIn IS NOT NULL\n"
    "GROUP BY t.CompanyID, t.FYID, s.ItemCode, t.TranDate";

// One block of day totals in the schema: its marker lines, how its rows are filled and what
// the repair says while it fills them.
struct DayTotalsBlock {
    const char* begin;
    const char* end;
    const char* table;
    const char* key;  // its primary key, for the order the rows go in
    const char* fill;
    const char* filling;
};

const DayTotalsBlock kDayTotals{kDayTotalsBegin, kDayTotalsEnd, "AccDayTotals", "CompanyID, FYID, AccCode, TranDate",
                                kDayTotalsFill, "Filling the ledger's day totals"};
const DayTotalsBlock kStockDayTotals{kStockDayTotalsBegin, kStockDayTotalsEnd, "StockDayTotals",
                                     "CompanyID, FYID, ItemCode COLLATE NOCASE, LocationID, TranDate",
                                     kStockDayTotalsFill, "Filling the stock day totals"};
const DayTotalsBlock kReceiptTotals{kReceiptTotalsBegin, kReceiptTotalsEnd, "ItemReceiptDayTotals",
                                    "CompanyID, FYID, ItemCode COLLATE NOCASE, TranDate", kReceiptTotalsFill,
                                    "Filling the item receipt totals"};

// The text of the embedded schema between two marker lines (empty without them).
QString schemaBlock(const char* beginMarker, const char* endMarker)
{
    const QString schema = db::Database::EmbeddedSchema();
    const qsizetype begin = schema.indexOf(QLatin1String(beginMarker));
    const qsizetype end = schema.indexOf(QLatin1String(endMarker));
    if (begin < 0 || end < begin)
        return QString();
    return schema.mid(begin, end - begin);
}

QString dayTotalsBlockSchema(const DayTotalsBlock& block)
{
    return schemaBlock(block.begin, block.end);
}

const char* const kCostRunsBegin = "-- CostRuns: begin";
const char* const kCostRunsEnd = "-- CostRuns: end";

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

// The tables and triggers of the file, as "type name" (the name in lower case).
db::Status PresentObjects(db::Connection& connection, QSet<QString>* present)
{
    db::Recordset rs;
    const db::Status s = rs.TryOpen(db::Sql("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger')"),
                                    connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    for (int i = 0; i < rs.RecordCount(); ++i)
        present->insert(rs.ValueAt(i, 0).toString() + QLatin1Char(' ') + rs.ValueAt(i, 1).toString().toLower());
    return s;
}

// A block made anew: what there is of its tables and triggers goes, then its text runs.
QString DropAndMake(const QString& schema)
{
    QString script;
    for (const auto& [type, name] : DayTotalsObjects(schema))
        script += QStringLiteral("DROP %1 IF EXISTS \"%2\";\n").arg(type.toUpper(), name);
    return script + schema;
}

// Whether every object of a block is present.
bool HasEvery(const QSet<QString>& present, const QList<QPair<QString, QString>>& objects)
{
    for (const auto& [type, name] : objects) {
        if (!present.contains(type + QLatin1Char(' ') + name.toLower()))
            return false;
    }
    return true;
}

// The blocks a file lacks (the table or any of its triggers).
db::Status MissingBlocks(db::Connection& connection, std::vector<const DayTotalsBlock*>* missing)
{
    QSet<QString> present;
    if (db::Status s = PresentObjects(connection, &present); !s)
        return s;
    for (const DayTotalsBlock* block : {&kDayTotals, &kStockDayTotals, &kReceiptTotals}) {
        const QList<QPair<QString, QString>> objects = DayTotalsObjects(dayTotalsBlockSchema(*block));
        if (objects.isEmpty())
            return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The schema has no day totals."));
        if (!HasEvery(present, objects))
            missing->push_back(block);
    }
    return db::Status();
}

// Days of one company's year, the first and the last, that the fills take in one step.
struct DayRange {
    db::Value company;
    db::Value year;
    db::Value first;
    db::Value last;
};

// About this many ranges per fill (a day is never split, a range never spans two years).
constexpr long long kRangesPerFill = 100;

// The documents' days in ranges of about equal numbers of documents.
db::Status DayRanges(db::Connection& connection, std::vector<DayRange>* ranges)
{
    db::Recordset days;
    db::Status s = days.TryOpen(db::Sql("SELECT CompanyID, FYID, TranDate, Count(*) AS Documents FROM Transactions "
                                        "WHERE Not IsNull(CompanyID) AND Not IsNull(FYID) AND Not IsNull(TranDate) "
                                        "GROUP BY CompanyID, FYID, TranDate ORDER BY CompanyID, FYID, TranDate"),
                                connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    long long documents = 0;
    for (int i = 0; i < days.RecordCount(); ++i)
        documents += days.ValueAt(i, 3).toLongLong();
    const long long perRange = std::max(1LL, documents / kRangesPerFill);
    long long inRange = 0;
    for (int i = 0; i < days.RecordCount(); ++i) {
        const db::Value company = days.ValueAt(i, 0), year = days.ValueAt(i, 1);
        const long long count = days.ValueAt(i, 3).toLongLong();
        const bool sameYear = !ranges->empty() && ranges->back().company.toLongLong() == company.toLongLong() &&
                              ranges->back().year.toLongLong() == year.toLongLong();
        if (sameYear && inRange + count <= perRange) {
            ranges->back().last = days.ValueAt(i, 2);
            inRange += count;
        } else {
            ranges->push_back({company, year, days.ValueAt(i, 2), days.ValueAt(i, 2)});
            inRange = count;
        }
    }
    days.Close();
    return db::Status();
}

// The open items' document type: the column of the two aging tables and the triggers that
// name it (the schema's OpenItemTypes block). A file that lacks either gets the column, the
// triggers anew, and every stored row named as the triggers name a new one: each trigger's
// statement run over the rows that name no type yet.
db::Status AddOpenItemTypes(db::Connection& connection, bool* added)
{
    const std::shared_ptr<db::Database>& database = connection.database();
    const QString schema = db::Database::EmbeddedSchema();
    const qsizetype begin = schema.indexOf(QLatin1String("-- OpenItemTypes: begin"));
    const qsizetype end = schema.indexOf(QLatin1String("-- OpenItemTypes: end"));
    if (begin < 0 || end < begin)
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The schema has no open item types."));
    const QString block = schema.mid(begin, end - begin);

    QStringList lacking;
    for (const char* table : {"AgingDr", "AgingCr"}) {
        bool has = false;
        for (const db::Database::ColumnInfo& c : database->TableColumns(QLatin1String(table)))
            has = has || c.name.compare(QLatin1String("DocType"), Qt::CaseInsensitive) == 0;
        if (!has)
            lacking << QLatin1String(table);
    }
    db::Recordset triggers;
    if (db::Status s = triggers.TryOpen(db::Sql("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name IN "
                                                "('AgingDr_DocType', 'AgingCr_DocType')"),
                                        connection, db::adOpenStatic, db::adLockReadOnly);
        !s)
        return s;
    const bool triggersThere = triggers.RecordCount() == 2;
    triggers.Close();
    if (lacking.isEmpty() && triggersThere)
        return db::Status();

    QString script;
    for (const QString& table : lacking)
        script += QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN DocType INTEGER;\n").arg(table);
    script += QStringLiteral("DROP TRIGGER IF EXISTS AgingDr_DocType;\nDROP TRIGGER IF EXISTS AgingCr_DocType;\n");
    script += block;
    // Each trigger's one statement, over every row without a type.
    static const QRegularExpression statement(QStringLiteral("BEGIN\\s*(UPDATE .*?)WHERE Serial = new\\.Serial;"),
                                              QRegularExpression::DotMatchesEverythingOption);
    int statements = 0;
    for (auto it = statement.globalMatch(block); it.hasNext(); ++statements)
        script += QLatin1Char('\n') + it.next().captured(1) + QStringLiteral("WHERE DocType IS NULL;");
    if (statements != 2)
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The schema's open item types are not understood."));
    if (db::Status s = database->TryExecuteScript(script); !s)
        return s;
    *added = true;
    return db::Status();
}

// The costing's change counts, last runs and stock values: a file that lacks any of their
// tables or triggers gets them all anew, empty (what there was of them goes), so that no run or
// value is taken as made on counts that were not kept; so does a file whose day totals are
// being rebuilt (`anew`), since the runs and values kept were worked out on the totals before.
db::Status AddCostRuns(db::Connection& connection, bool anew, bool* added)
{
    const QString schema = CostRunsSchema();
    const QList<QPair<QString, QString>> objects = DayTotalsObjects(schema);
    if (objects.isEmpty())
        return db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The schema has no cost runs."));
    QSet<QString> present;
    db::Status s = PresentObjects(connection, &present);
    if (!s)
        return s;
    if (!anew && HasEvery(present, objects))
        return db::Status();
    s = connection.database()->TryExecuteScript(DropAndMake(schema));
    if (s)
        *added = true;
    return s;
}

// Indexes an earlier schema made that a later one replaced: a file made then loses them, since
// every document saved still writes them.
const char* const kRetiredIndexes[] = {
    "Transactions_TypedParty",  // the summaries' first parties, before Transactions_PartySums
    "StockFlow_ItemCode",       // an item's lines, before StockFlow_ItemLines
    "Transactions_PartySums",   // both sides' summaries, before Transactions_SaleSums and _PurchaseSums
};

// The script that makes every index the schema makes that the file lacks, on a table the file
// has (its statement as the schema has it), and drops every retired index the file still has;
// empty when there is none.
db::Status MissingIndexesScript(db::Connection& connection, QString* script, int* added, int* dropped)
{
    db::Recordset present;
    if (db::Status s = present.TryOpen(db::Sql("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')"),
                                       connection, db::adOpenStatic, db::adLockReadOnly);
        !s)
        return s;
    QSet<QString> tables, indexes;
    for (; !present.EOF(); present.MoveNext())
        (present.Fields(0).value().toString() == QLatin1String("table") ? tables : indexes)
            .insert(present.Fields(1).value().toString().toLower());
    present.Close();
    static const QRegularExpression create(QStringLiteral("CREATE\\s+INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)[^;]*;"));
    for (auto it = create.globalMatch(db::Database::EmbeddedSchema()); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (indexes.contains(m.captured(1).toLower()) || !tables.contains(m.captured(2).toLower()))
            continue;
        *script += m.captured(0) + QLatin1Char('\n');
        ++*added;
    }
    for (const char* retired : kRetiredIndexes) {
        if (!indexes.contains(QString::fromLatin1(retired).toLower()))
            continue;
        *script += QStringLiteral("DROP INDEX %1;\n").arg(QLatin1String(retired));
        ++*dropped;
    }
    return db::Status();
}

// How far the repair is: done of total steps, and what the step under way is.
class RepairSteps {
public:
    explicit RepairSteps(const RepairProgress& progress) : progress_(progress) {}
    void plan(int total) { total_ = total; }
    void begin(const QString& step)
    {
        step_ = step;
        report();
    }
    void done()
    {
        ++done_;
        report();
    }

private:
    void report() const
    {
        if (progress_)
            progress_(done_, total_, step_);
    }
    const RepairProgress& progress_;
    int done_ = 0;
    int total_ = 0;
    QString step_;
};

// Makes a block of day totals anew on a file that lacks it: what there is of it goes, the
// schema's text makes it and the lines fill its table, one range of days a step, and a last
// step puts the gathered rows in.
db::Status RebuildDayTotals(db::Connection& connection, const DayTotalsBlock& block,
                            const std::vector<DayRange>& ranges, RepairSteps& steps)
{
    const QString schema = dayTotalsBlockSchema(block);
    const QString table = QString::fromLatin1(block.table);
    const QString script = DropAndMake(schema) + QStringLiteral("\nDROP TABLE IF EXISTS temp.RepairRows;\n"
                                      "CREATE TEMP TABLE RepairRows AS SELECT * FROM \"%1\" WHERE 0;")
                           .arg(table);
    const std::shared_ptr<db::Database>& database = connection.database();
    steps.begin(QString::fromLatin1(block.filling));
    db::Status s = database->TryExecuteScript(script);
    const QString fill = QString::fromLatin1(block.fill);
    for (size_t i = 0; s && i < ranges.size(); ++i) {
        const DayRange& r = ranges[i];
        s = database->TryExecuteNative(fill, {r.company, r.year, r.first, r.last});
        if (s)
            steps.done();
    }
    if (s)
        s = database->TryExecuteScript(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM temp.RepairRows ORDER BY %2;\n"
                                                      "DROP TABLE temp.RepairRows;")
                                           .arg(table, QLatin1String(block.key)));
    if (s)
        steps.done();
    return s;
}

// The indexes the file lacks, made in a step of their own (a busy file's stock lines take
// seconds to index), and the retired ones dropped. The step is counted whatever it finds; its
// words show only while there is an index to make or drop.
db::Status AddMissingIndexes(db::Connection& connection, RepairSteps& steps, int* added, int* dropped)
{
    QString script;
    db::Status s = MissingIndexesScript(connection, &script, added, dropped);
    if (s && !script.isEmpty()) {
        steps.begin(QStringLiteral("Building the indexes"));
        s = connection.database()->TryExecuteScript(script);
    }
    if (s)
        steps.done();
    return s;
}

// While the totals are rebuilt the file is read through memory mapping and the tables being
// written stay in a larger page cache; SQLite's defaults (no mapping, 2,000 KiB) again after.
const char* const kRebuildPragmas = "PRAGMA cache_size = -65536; PRAGMA mmap_size = 2147418112;";
const char* const kDefaultPragmas = "PRAGMA cache_size = -2000; PRAGMA mmap_size = 0;";

} // namespace

QString DayTotalsSchema() { return dayTotalsBlockSchema(kDayTotals); }

QString StockDayTotalsSchema() { return dayTotalsBlockSchema(kStockDayTotals); }

QString ReceiptTotalsSchema() { return dayTotalsBlockSchema(kReceiptTotals); }

QString CostRunsSchema() { return schemaBlock(kCostRunsBegin, kCostRunsEnd); }

QStringList SchemaObjectNames(const QString& schema)
{
    QStringList names;
    for (const auto& [type, name] : DayTotalsObjects(schema))
        names << name;
    return names;
}

db::Status RepairAndUpgrade(db::Connection& connection, RepairCounts* countsOut, HashStrength strength,
                            const RepairProgress& progress)
{
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    const std::shared_ptr<db::Database>& database = connection.database();
    RepairCounts counts;
    RepairSteps steps(progress);
    bool rebuilding = false;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            std::vector<const DayTotalsBlock*> missing;
            std::vector<DayRange> ranges;
            if (db::Status st = MissingBlocks(connection, &missing); !st)
                return st;
            if (!missing.empty()) {
                if (db::Status st = DayRanges(connection, &ranges); !st)
                    return st;
            }
            // The lists, rights and passwords; each block's ranges and its rows put in; the
            // indexes; the statistics.
            steps.plan(3 + static_cast<int>(missing.size() * (ranges.size() + 1)));
            steps.begin(QStringLiteral("Checking the lists, rights and passwords"));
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
            if (db::Status st = AddOpenItemTypes(connection, &counts.openItemTypesAdded); !st)
                return st;
            if (db::Status st = HashPlainPasswords(connection, strength, &counts.passwordsHashed); !st)
                return st;
            if (db::Status st = AddCostRuns(connection, !missing.empty(), &counts.costRunsAdded); !st)
                return st;
            steps.done();
            if (!missing.empty()) {
                rebuilding = true;
                if (db::Status st = database->TryExecuteScript(QString::fromLatin1(kRebuildPragmas)); !st)
                    return st;
            }
            for (const DayTotalsBlock* block : missing) {
                if (db::Status st = RebuildDayTotals(connection, *block, ranges, steps); !st)
                    return st;
                bool& rebuilt = block == &kDayTotals        ? counts.dayTotalsRebuilt
                                : block == &kStockDayTotals ? counts.stockDayTotalsRebuilt
                                                            : counts.receiptTotalsRebuilt;
                rebuilt = true;
            }
            return AddMissingIndexes(connection, steps, &counts.indexesAdded, &counts.indexesDropped);
        },
        database);
    if (rebuilding)
        (void)database->TryExecuteScript(QString::fromLatin1(kDefaultPragmas));
    if (s && countsOut)
        *countsOut = counts;
    // Statistics for the planner once the repair is in; a file that cannot take them is
    // repaired all the same.
    if (s) {
        steps.begin(QStringLiteral("Updating the statistics"));
        (void)OptimizeStatistics(connection);
        steps.done();
    }
    return s;
}

db::Status OptimizeStatistics(db::Connection& connection)
{
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    return db::MeasureGrownTables(*connection.database());
}

void StartupRepair(db::Connection& connection)
{
    (void)RepairAndUpgrade(connection);
}

} // namespace app
