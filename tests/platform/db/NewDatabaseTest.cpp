// A new database file: db/schema.sql then db/rows.sql, run as the program runs them
// (foreign keys on, one transaction), checked through the plain sqlite3 API.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readFile(const std::string& name)
{
    std::ifstream in(std::string(TELQUIST_DB_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One in-memory database built from the two files.
class Db {
public:
    explicit Db(const std::string& rows = readFile("rows.sql"))
    {
        sqlite3_open(":memory:", &db_);
        loaded_ = exec("PRAGMA foreign_keys = ON") && exec("BEGIN") && exec(readFile("schema.sql"))
            && exec(rows) && exec("COMMIT");
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool loaded() const { return loaded_; }
    sqlite3* handle() const { return db_; }
    const std::string& error() const { return error_; }

    bool exec(const std::string& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        error_ = message ? message : "";
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }

    // Rows of a query, each value as text ("NULL" for Null), with bound text parameters.
    std::vector<std::vector<std::string>> rows(const std::string& sql,
                                               const std::vector<std::string>& params = {})
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* v = sqlite3_column_text(st, c);
                row.push_back(v ? reinterpret_cast<const char*>(v) : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

    std::string value(const std::string& sql, const std::vector<std::string>& params = {})
    {
        const auto r = rows(sql, params);
        return r.empty() || r[0].empty() ? "<no row>" : r[0][0];
    }

private:
    sqlite3* db_ = nullptr;
    bool loaded_ = false;
    std::string error_;
};

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

const std::string nbsp2 = "\xC2\xA0\xC2\xA0";

// Every table and column, with its storage type: I integer, R real, T text.
struct TableColumns {
    const char* table;
    const char* columns;
};
const TableColumns kTables[] = {
    {"AccDayTotals", "CompanyID:I FYID:I TranDate:T AccCode:I Debit:R Credit:R"},
    {"AccLevel1", "TypeID:I Type:T NatureID:I"},
    {"AccLevel2", "Level2ID:I L2AccName:T TypeID:I"},
    {"AccLevel3", "AccCode:I AccName:T Level1ID:I Level2ID:I Contact:T Address:T Branch:T "
                  "AccountTitle:T AccountNo:T Phone:T Mobile:T Fax:T EMail:T Website:T "
                  "SalesTaxRegnNo:T NTN:T CreditLimit:R CreditTerms:T Remarks:T Default:I EmpID:I "
                  "SectorID:I Region1ID:I Region2ID:I"},
    {"AgingCr", "Serial:I TranNo:I DocNo:I DocNo2:I VendorInvNo:T TranDate:T TranDate2:T "
                "PartyCode:I TranType:I TrAmount:R TrAmountExTax:R Return:R Payment:R WHTaxRt:R "
                "WHTax:R FloodTaxRt:R FloodTax:R STRt:R STax:R Discount:R AdvAdj:R TotPayment:R "
                "FYID:I CompanyID:I DocType:I"},
    {"AgingDr", "Serial:I TranNo:I DocNo:I DocNo2:I TranDate:T TranDate2:T PartyCode:I "
                "TranType:I TrAmount:R TrAmountExTax:R Return:R Payment:R WHTaxRt:R WHTax:R "
                "FloodTaxRt:R FloodTax:R STRt:R STax:R Discount:R AdvAdj:R TotPayment:R FYID:I "
                "CompanyID:I DocType:I"},
    {"bizsectors", "SectorID:I SectorName:T"},
    {"Brands", "BrandID:I BrandName:T"},
    {"businessinfo", "companyid:I userid:I fyid:I"},
    {"Companies", "CompanyID:I name:T address:T telephones:T fax:T website:T email:T ntn:T "
                  "SalesTaxReg:T description:T active:I country:T currencyname:T ccode:T "
                  "cserial:I stocklocationid:I QF:I QTM:I POF:I POTM:I DCF:I DCTM:I SIF:I SITM:I "
                  "SIFtax:I SITMtax:I StockMovement:I Status:I termsquote:T termspo:T"},
    {"Currencies", "Serial:I Country:T CCode\xC2\xA0\xC2\xA0:T Curency\xC2\xA0\xC2\xA0:T"},
    {"Employees", "EmpID:I EmpName:T FatherName:T Address:T Telephone:T EMail:T DateofBirth:T "
                  "NICNo:T Department:T Designation:T Salary:T DateJoin:T DateLeft:T Remarks:T "
                  "Reference:T Status:I"},
    {"FinancialYear", "FYID:I FinancialYearStart:T FinancialYearEnd:T Abbreviation:T"},
    {"FS", "FSID:I FSType:T"},
    {"FSNature", "NatureID:I FSID:I AccNatureTop:T"},
    {"helpindex", "id:I Heading:T Matter:T"},
    {"Jobs", "JobID:I JobNo:I JobDate:T JobDesc:T OrderRefDate:T ExpDeliveryDate:T "
             "CustomerCode:I CustomerName:T Address:T Telephone:T Contact:T EstimatedCost:R "
             "ValueofWork:R InchargeID:I CompletionDate:T Status:I DeliveryRefDate:T Remarks:T"},
    {"Regions1", "Region1ID:I Region1Name:T"},
    {"Regions2", "Region2ID:I Region2Name:T Region1ID:I"},
    {"StockFlow", "FlowId:I TranNo:I Serial:I ItemCode:T ItemName:T ProductSerials:T Packs:R "
                  "PackPcs:R Packing:T StockIn:R StockOut:R Unit:T Rate:R GrossAmt:R DiscRate:R "
                  "DiscAmt:R ItemValue:R Tax1RateType:I Tax1Rate:R Tax1Amt:R Tax2RateType:I "
                  "Tax2Rate:R Tax2Amt:R TotalInclTax:R LocationID:I JobID:I Balance:R"},
    {"StockDayTotals", "CompanyID:I FYID:I ItemCode:T LocationID:I TranDate:T StockIn:R StockOut:R Lines:I"},
    {"ItemReceiptDayTotals", "CompanyID:I FYID:I ItemCode:T TranDate:T Quantity:R ItemValue:R ValuedLines:I Lines:I"},
    {"StockLineChanges", "CompanyID:I FYID:I Changes:I"},
    {"ItemCostChanges", "CostColumn:I Changes:I"},
    {"CostRuns", "CostColumn:I CompanyID:I FYID:I FirstDay:T LastDay:T LineChanges:I ItemChanges:I"},
    {"StockValues", "CostColumn:I CompanyID:I FYID:I Day:T Value:R LineChanges:I ItemChanges:I"},
    {"LedgerLineChanges", "CompanyID:I FYID:I Changes:I"},
    {"BalanceRuns", "Lines:T CompanyID:I FYID:I Changes:I"},
    {"StockLevel1", "CatID:T CatName:T"},
    {"StockLevel2", "SubCatID:T SubCatName:T CatID:T"},
    {"StockLevel3", "ItemCode:T ItemName:T Description:T BrandID:I Rack:T PurchasePrice:R "
                    "SellingPrice:R SellingPrice2:R SellingPrice3:R PackPcs:R Unit:T "
                    "ReorderLevel:R Tax1RateType:I Tax1Rate:R Tax2RateType:I Tax2Rate:R "
                    "ValuationCost1:R ValuationCost2:R ValuationType:I Status:I CatID:T "
                    "SubCatID:T"},
    {"StockLocation", "LocationID:I LocationName:T Description:T"},
    {"SubTransactions", "Serial:I TranNo:I AccCode:I AccName:T Desc:T Debit:R Credit:R "
                        "Balance:R Status:T"},
    {"TempBS", "TypeID:I NatureID:I Type:T Balance:R"},
    {"Transactions", "TranNo:I DocNo:I DocNo2:I TranDate:T Nature:T EmpID:I JobIDFrom:I "
                     "JobIDTo:I Desc:T TranType:I D1:T D1Date:T D2:T D2Date:T PartyCode:I "
                     "PartyCode2:I Text1:T Text2:T Text3:T Text4:T Text5:T Text6:T Text7:T "
                     "Text8:T Text9:T Text10:T Text11:T Text12:T Numeric1:R Numeric2:R "
                     "Discount:R Tax1:R Tax2:R AdditionalTax:R Carriage:R TrAmount:R Received:R "
                     "Balance:R WordsAmt:T LocationFrom:I LocationTo:I FYID:I CompanyID:I "
                     "UserAdded:I TimeAdded:T UserEdited:I TimeEdited:T Posted:I Cancel:I "
                     "InvLedger:I"},
    {"TranType", "TranType:I Name:T short:T"},
    {"userrights", "rightid:I RightType:T operator1:I operator2:I operator3:I operator4:I "
                   "operator5:I operator6:I operator7:I operator8:I operator9:I"},
    {"Users", "UserID:I UserName:T Password:T Notes:T"},
};

// Columns holding dates ('YYYY-MM-DD') and time stamps ('YYYY-MM-DD HH:MM:SS').
const std::set<std::string> kDateColumns = {
    "AccDayTotals.TranDate", "StockDayTotals.TranDate", "ItemReceiptDayTotals.TranDate",
    "CostRuns.FirstDay", "CostRuns.LastDay", "StockValues.Day",
    "AgingCr.TranDate", "AgingCr.TranDate2", "AgingDr.TranDate", "AgingDr.TranDate2",
    "Employees.DateofBirth", "Employees.DateJoin", "Employees.DateLeft",
    "FinancialYear.FinancialYearStart", "FinancialYear.FinancialYearEnd", "Jobs.JobDate",
    "Transactions.TranDate"};
const std::set<std::string> kTimeColumns = {"Transactions.TimeAdded", "Transactions.TimeEdited"};

// Keys the database assigns.
const std::set<std::string> kCounters = {
    "Transactions.TranNo", "SubTransactions.Serial", "StockFlow.FlowId", "AgingDr.Serial",
    "AgingCr.Serial", "Brands.BrandID", "Regions1.Region1ID", "Regions2.Region2ID",
    "bizsectors.SectorID", "Employees.EmpID", "Jobs.JobID"};

class NewDatabase : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.loaded()) << db.error(); }
    Db db;
};

TEST_F(NewDatabase, HasEveryTableAndColumnWithItsType)
{
    std::set<std::string> expectedTables;
    for (const auto& t : kTables) {
        expectedTables.insert(t.table);
        std::vector<std::string> expected;
        for (const auto& w : words(t.columns)) {
            const auto colon = w.rfind(':');
            const std::string type = w.substr(colon + 1) == "I" ? "INTEGER"
                : w.substr(colon + 1) == "R"                      ? "REAL"
                                                                  : "TEXT";
            expected.push_back(w.substr(0, colon) + " " + type);
        }
        std::vector<std::string> actual;
        for (const auto& r : db.rows(std::string("SELECT name, type FROM pragma_table_info('")
                                     + t.table + "')"))
            actual.push_back(r[0] + " " + r[1]);
        EXPECT_EQ(actual, expected) << t.table;
    }
    std::set<std::string> actualTables;
    for (const auto& r : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite%'"))
        actualTables.insert(r[0]);
    EXPECT_EQ(actualTables, expectedTables);
}

TEST_F(NewDatabase, KeysCollationsAndCounters)
{
    for (const auto& t : kTables) {
        for (const auto& w : words(t.columns)) {
            const std::string column = w.substr(0, w.rfind(':'));
            const std::string name = std::string(t.table) + "." + column;
            const char* type = nullptr;
            const char* collation = nullptr;
            int notNull = 0, primaryKey = 0, autoIncrement = 0;
            ASSERT_EQ(sqlite3_table_column_metadata(db.handle(), "main", t.table, column.c_str(),
                                                    &type, &collation, &notNull, &primaryKey,
                                                    &autoIncrement),
                      SQLITE_OK)
                << name;
            EXPECT_EQ(autoIncrement != 0, kCounters.count(name) == 1) << name;
            const bool text = std::string(type) == "TEXT";
            const bool exact = name == "Users.Password" || kDateColumns.count(name)
                || kTimeColumns.count(name);
            EXPECT_EQ(std::string(collation), text && !exact ? "NOCASE" : "BINARY") << name;
        }
    }
}

TEST_F(NewDatabase, OnlyTheDocumentLinesCascadeWithTheirHeader)
{
    std::set<std::string> relations;
    for (const auto& t : kTables)
        for (const auto& r : db.rows(std::string("SELECT \"table\", \"from\", \"to\", on_delete "
                                                 "FROM pragma_foreign_key_list('")
                                     + t.table + "')"))
            relations.insert(std::string(t.table) + "." + r[1] + " -> " + r[0] + "." + r[2] + " "
                             + r[3]);
    const std::set<std::string> expected = {
        "SubTransactions.TranNo -> Transactions.TranNo CASCADE",
        "StockFlow.TranNo -> Transactions.TranNo CASCADE",
        "AgingDr.TranNo -> Transactions.TranNo CASCADE",
        "AgingCr.TranNo -> Transactions.TranNo CASCADE"};
    EXPECT_EQ(relations, expected);

    ASSERT_TRUE(db.exec("INSERT INTO Transactions (TranType, DocNo) VALUES (31, 7);"
                        "INSERT INTO Transactions (TranType, DocNo) VALUES (31, 8)"))
        << db.error();
    const std::string doc = db.value("SELECT TranNo FROM Transactions WHERE DocNo = 7");
    const std::string other = db.value("SELECT TranNo FROM Transactions WHERE DocNo = 8");
    for (const auto* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"})
        ASSERT_TRUE(db.exec(std::string("INSERT INTO ") + table + " (TranNo) VALUES (" + doc
                            + "), (" + doc + "), (" + other + ")"))
            << db.error();

    ASSERT_TRUE(db.exec("DELETE FROM Transactions WHERE TranNo = " + doc));
    for (const auto* table : {"SubTransactions", "StockFlow", "AgingDr", "AgingCr"}) {
        EXPECT_EQ(db.value(std::string("SELECT count(*) FROM ") + table + " WHERE TranNo = ?", {doc}),
                  "0")
            << table;
        EXPECT_EQ(db.value(std::string("SELECT count(*) FROM ") + table + " WHERE TranNo = ?",
                           {other}),
                  "1")
            << table;
    }
    // A line must belong to a stored document.
    EXPECT_FALSE(db.exec("INSERT INTO StockFlow (TranNo) VALUES (" + doc + ")"));

    // The chart and the catalogue delete nothing in cascade.
    ASSERT_TRUE(db.exec("DELETE FROM AccLevel2 WHERE Level2ID = 22001"));
    EXPECT_EQ(db.value("SELECT count(*) FROM AccLevel3 WHERE Level2ID = 22001"), "4");
    ASSERT_TRUE(db.exec("DELETE FROM StockLevel1 WHERE CatID = 'Service'"));
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLevel2 WHERE CatID = 'Service'"), "1");
}

TEST_F(NewDatabase, AssignedKeysAreNeverReusedAfterADelete)
{
    for (const auto& name : kCounters) {
        const auto dot = name.find('.');
        const std::string table = name.substr(0, dot), key = name.substr(dot + 1);
        const std::string last = "SELECT max(" + key + ") FROM " + table;
        ASSERT_TRUE(db.exec("INSERT INTO " + table + " DEFAULT VALUES")) << table << db.error();
        const long first = std::stol(db.value(last));
        ASSERT_TRUE(db.exec("DELETE FROM " + table + " WHERE " + key + " = " + std::to_string(first)));
        ASSERT_TRUE(db.exec("INSERT INTO " + table + " DEFAULT VALUES")) << table;
        EXPECT_GT(std::stol(db.value(last)), first) << table;
    }
}

TEST_F(NewDatabase, TextComparesWithoutCaseExceptPasswords)
{
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLevel1 WHERE CatID = 'SERVICE'"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLevel3 WHERE CatID NOT LIKE 'service'"), "0");
    EXPECT_EQ(db.value("SELECT AccCode FROM AccLevel3 WHERE AccName = 'cash IN hand'"), "10001001");
    EXPECT_EQ(db.value("SELECT Abbreviation FROM FinancialYear ORDER BY Abbreviation"),
              db.value("SELECT Abbreviation FROM FinancialYear WHERE FYID = 1"));
    // A code that differs only in case is the same code.
    EXPECT_FALSE(db.exec("INSERT INTO StockLevel1 (CatID, CatName) VALUES ('service', 'x')"));
    ASSERT_TRUE(db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName) VALUES ('Ab0101', 'x')"));
    EXPECT_FALSE(db.exec("INSERT INTO StockLevel3 (ItemCode, ItemName) VALUES ('AB0101', 'y')"));

    ASSERT_TRUE(db.exec("UPDATE Users SET Password = 'Secret' WHERE UserID = 1"));
    EXPECT_EQ(db.value("SELECT count(*) FROM Users WHERE Password = 'secret'"), "0");
    EXPECT_EQ(db.value("SELECT count(*) FROM Users WHERE Password = 'Secret'"), "1");
}

// Every number column refuses a text that is not a number and stores a numeric text as a
// number; every date column refuses a text that is not an ISO date.
TEST_F(NewDatabase, NumberAndDateColumnsRefuseOtherTexts)
{
    for (const auto& t : kTables) {
        const std::string table = t.table;
        // The day totals and the change counts are written by triggers only, from the checked
        // columns of the lines, and the cost runs, stock values and balance runs by the costing
        // and the balances' pass, whole rows.
        if (table == "AccDayTotals" || table == "StockDayTotals" || table == "ItemReceiptDayTotals" ||
            table == "StockLineChanges" || table == "ItemCostChanges" || table == "CostRuns" ||
            table == "StockValues" || table == "LedgerLineChanges" || table == "BalanceRuns")
            continue;
        // Text keys have to be given, or the row is refused for its empty key.
        std::string keyColumn, keyValue;
        if (table == "StockLevel1" || table == "StockLevel2" || table == "StockLevel3") {
            keyColumn = table == "StockLevel1" ? "CatID" : table == "StockLevel2" ? "SubCatID" : "ItemCode";
            keyValue = "'ZZ99'";
        }
        for (const auto& w : words(t.columns)) {
            const std::string column = w.substr(0, w.rfind(':'));
            const char kind = w.back();
            const std::string name = table + "." + column;
            const bool date = kDateColumns.count(name) == 1, time = kTimeColumns.count(name) == 1;
            if (kind == 'T' && !date && !time)
                continue;
            const std::string good = kind == 'I' ? "' 4242 '"
                : kind == 'R'                    ? "'12.50'"
                : date                           ? "'2026-07-01'"
                                                 : "'2026-07-01 09:30:00'";
            const std::vector<std::string> bad = kind == 'I' ? std::vector<std::string>{"'abc'", "''", "'1,000'", "2.5"}
                : kind == 'R' ? std::vector<std::string>{"'abc'", "''", "'(5.00)'"}
                : date        ? std::vector<std::string>{"'07-01-2026'", "'2026-07-01 00:00:00'", "''"}
                              : std::vector<std::string>{"'2026-07-01'", "'09:30:00'"};
            const std::string quoted = "\"" + column + "\"";
            auto insert = [&](const std::string& value) {
                const std::string sql = keyColumn.empty() || keyColumn == column
                    ? "INSERT INTO " + table + " (" + quoted + ") VALUES (" + value + ")"
                    : "INSERT INTO " + table + " (" + keyColumn + ", " + quoted + ") VALUES ("
                        + keyValue + ", " + value + ")";
                // Foreign keys wait for a commit that never comes: only the value is probed.
                const bool ok = db.exec("SAVEPOINT probe") && db.exec("PRAGMA defer_foreign_keys = ON")
                    && db.exec(sql);
                const std::string stored = ok
                    ? db.value("SELECT typeof(" + quoted + ") FROM " + table
                               + " WHERE rowid = last_insert_rowid()")
                    : "";
                db.exec("ROLLBACK TO probe");
                db.exec("RELEASE probe");
                return ok ? stored : std::string("refused");
            };
            EXPECT_EQ(insert(good), kind == 'I' ? "integer" : kind == 'R' ? "real" : "text") << name;
            for (const auto& value : bad)
                EXPECT_EQ(insert(value), "refused") << name << " " << value;
        }
    }
}

TEST_F(NewDatabase, RightsYesNoColumnsStartAtNo)
{
    ASSERT_TRUE(db.exec("INSERT INTO userrights (rightid, RightType) VALUES (999, 'x')"));
    EXPECT_EQ(db.value("SELECT operator1 + operator5 + operator9 FROM userrights WHERE rightid = 999"),
              "0");
}

TEST_F(NewDatabase, IndexesServeTheCommonQueries)
{
    const char* queries[] = {
        "SELECT * FROM Transactions WHERE TranType = 31 AND FYID = 1 AND CompanyID = 1 ORDER BY DocNo",
        "SELECT DocNo FROM Transactions WHERE DocNo = 5 AND TranType = 31 AND CompanyID = 1 AND FYID = 1",
        "SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1",
        "SELECT * FROM Transactions WHERE FYID = 1 AND CompanyID = 1 AND TranDate <= '2026-12-31'",
        "SELECT * FROM Transactions WHERE PartyCode = 12001001",
        "SELECT * FROM Transactions WHERE PartyCode2 = 12001001",
        "SELECT * FROM SubTransactions WHERE TranNo = 6 ORDER BY Serial",
        "SELECT * FROM SubTransactions WHERE AccCode = 10001001",
        "SELECT * FROM StockFlow WHERE TranNo = 6 ORDER BY Serial",
        "SELECT * FROM StockFlow WHERE ItemCode = 'A0101'",
        "SELECT * FROM AgingDr WHERE PartyCode = 12001001 AND DocNo = 3",
        "SELECT * FROM AgingCr WHERE PartyCode = 21001001 AND DocNo = 3",
        "SELECT * FROM AgingDr WHERE TranNo = 6",
        "SELECT * FROM AgingCr WHERE TranNo = 6",
    };
    for (const auto* sql : queries) {
        std::string plan;
        for (const auto& r : db.rows(std::string("EXPLAIN QUERY PLAN ") + sql))
            plan += r.back() + "; ";
        EXPECT_NE(plan.find("USING "), std::string::npos) << sql << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << sql << "\n" << plan;
    }
}

// ---------------------------------------------------------------------------------------
// The rows of a new file
// ---------------------------------------------------------------------------------------

TEST_F(NewDatabase, HoldsADocumentTypeForEveryType)
{
    const auto numbers = words("11 20 21 22 25 28 29 30 31 32 35 38 39 41 42 43 45 47 51 90 91 "
                               "92 93 94 95 98 99 100");
    std::vector<std::string> stored;
    for (const auto& r : db.rows("SELECT TranType FROM TranType WHERE Name <> '' AND short <> '' "
                                 "ORDER BY TranType"))
        stored.push_back(r[0]);
    EXPECT_EQ(stored, numbers);
    EXPECT_EQ(db.value("SELECT count(DISTINCT short) FROM TranType"), "28");

    const std::vector<std::vector<std::string>> given = {
        {"90", "Purchase Requisition", "PR"}, {"95", "Bill of Material", "BM"},
        {"98", "Material Issue Note", "MI"},  {"99", "Production Voucher", "PDV"},
        {"100", "Customer Follow Ups", "CF"}, {"31", "Sales Tax Invoice", "STI"}};
    for (const auto& g : given)
        EXPECT_EQ(db.rows("SELECT TranType, Name, short FROM TranType WHERE TranType = ?", {g[0]}),
                  std::vector<std::vector<std::string>>{g});
}

TEST_F(NewDatabase, HoldsARightForEveryRightCheckedAllowedToEveryOperator)
{
    const auto checked = words(
        "2 12 14 22 24 25 26 28 30 32 34 36 38 41 42 43 44 48 50 52 54 56 57 58 59 60 62 64 66 68 "
        "70 74 80 81 82 84 86 88 90 92 94 95 96 97 98 100 102 104 106 108 122 124 126 128 129 130 "
        "131 132 134 142 144 152 154 156 158 161 162 163 164 165 166 167 168 169 170 171 172 173 "
        "174 175 180 184 186 188 190 191 192 193 196 198 199 200 206 208 212 213 214 216 220 224 "
        "230 232 236 240 242 244 246 248 252 254");
    std::vector<std::string> stored;
    for (const auto& r : db.rows("SELECT rightid FROM userrights WHERE RightType <> '' AND "
                                 "operator1 = 0 AND operator2 = 0 AND operator3 = 0 AND "
                                 "operator4 = 0 AND operator5 = 0 AND operator6 = 0 AND "
                                 "operator7 = 0 AND operator8 = 0 AND operator9 = 0 "
                                 "ORDER BY rightid"))
        stored.push_back(r[0]);
    EXPECT_EQ(stored, checked);

    const std::vector<std::pair<std::string, std::string>> named = {
        {"36", "Posting Preferences"},        {"161", "Post Purchases (Sales Tax)"},
        {"162", "Post Purchases (Non Tax)"},  {"163", "Post Purchase Returns"},
        {"164", "Post Bank Payment"},         {"165", "Post Cash Payment"},
        {"166", "Post Sales Tax Invoices"},   {"167", "Post Non Tax Invoices"},
        {"168", "Post Sale Returns"},         {"169", "Post Bank Receipts"},
        {"170", "Post Cash Receipts"},        {"171", "Post General Journal"},
        {"172", "Post Inventory Transfers"},  {"173", "Post Production & Assembly"},
        {"174", "Post Inventory Adjustments"}, {"48", "Add Purchase Requisitions"},
        {"50", "Edit Purchase Requisitions"}, {"130", "Add Material Issue Notes"},
        {"131", "Edit Material Issue Notes"}, {"175", "Post Material Issue Notes"},
        {"206", "Material Consumption Report"}, {"208", "Production Report"},
        {"129", "Bill of Materials"},         {"80", "Add Customer Follow Ups"},
        {"81", "Edit Customer Follow Ups"}};
    for (const auto& [id, name] : named)
        EXPECT_EQ(db.value("SELECT RightType FROM userrights WHERE rightid = ?", {id}), name) << id;
}

TEST_F(NewDatabase, HoldsTheFixedChartWithEveryAccountUnderItsTypes)
{
    const std::vector<std::pair<std::string, std::string>> accounts = {
        {"10001001", "Cash in Hand"},
        {"12001001", ""},
        {"13001001", "Closing Inventory"},
        {"14001001", "Advance Income Tax Deducted"},
        {"21001001", ""},
        {"22001001", "Income Tax Deducted of Other Parties"},
        {"22001002", "Sales Tax Payable"},
        {"22001003", "Further Tax on Unregistered Payable"},
        {"22001004", "Flood Tax Payable"},
        {"32001001", "Accumulated Profit & Loss"},
        {"40001001", "Sales"},
        {"40001002", ""},
        {"40001003", "Discount Earned"},
        {"50001001", "Opening Inventory"},
        {"50001002", "Purchases"},
        {"50001003", ""},
        {"50001004", "Carriage & Freight Inwards"},
        {"50001005", "Cost of Inventory Adjusted"},
        {"50001006", "Closing Inventory"},
        {"50001008", ""},
        {"50002001", "Labour Wages"},
        {"50003001", "Factory Overhead"},
        {"60001001", "Carriage & Freight Outwards"},
        {"60001002", "Discount Given to Parties"}};
    for (const auto& [code, name] : accounts) {
        // The account, its sub type, main type, nature and statement head all exist, and its
        // code begins with its sub type's and main type's codes.
        const auto r = db.rows(
            "SELECT a.AccName, a.\"Default\" "
            "FROM AccLevel3 a JOIN AccLevel2 s ON s.Level2ID = a.Level2ID "
            "JOIN AccLevel1 m ON m.TypeID = s.TypeID AND m.TypeID = a.Level1ID "
            "JOIN FSNature n ON n.NatureID = m.NatureID JOIN FS f ON f.FSID = n.FSID "
            "WHERE a.AccCode = ? AND a.Level2ID = a.AccCode / 1000 "
            "AND a.Level1ID = a.AccCode / 100000",
            {code});
        ASSERT_EQ(r.size(), 1u) << code;
        EXPECT_NE(r[0][0], "") << code;
        if (!name.empty()) {
            EXPECT_EQ(r[0][0], name) << code;
        }
        EXPECT_EQ(r[0][1], "1") << code;
    }
    EXPECT_EQ(db.value("SELECT group_concat(TypeID, ' ') FROM (SELECT TypeID FROM AccLevel1 ORDER BY TypeID)"),
              "100 110 120 130 140 210 220 320 400 500 600");
    EXPECT_EQ(db.value("SELECT group_concat(FSID, ' ') FROM (SELECT FSID FROM FS WHERE FSType <> '' ORDER BY FSID)"),
              "1 2 3 4");
    EXPECT_EQ(db.value("SELECT group_concat(NatureID, ' ') FROM (SELECT NatureID FROM FSNature "
                       "WHERE AccNatureTop <> '' AND FSID BETWEEN 1 AND 4 ORDER BY NatureID)"),
              "10 11 20 21 30 40 50 60 61 62 65");
    // Assets and liabilities on the balance sheet, income and expenses on the income statement.
    EXPECT_EQ(db.value("SELECT group_concat(TypeID || ':' || FSID, ' ') FROM (SELECT m.TypeID, n.FSID "
                       "FROM AccLevel1 m JOIN FSNature n ON n.NatureID = m.NatureID ORDER BY m.TypeID)"),
              "100:1 110:1 120:1 130:1 140:1 210:2 220:2 320:2 400:3 500:3 600:4");
}

TEST_F(NewDatabase, HoldsTheDefaultRegisterAndCatalogueRows)
{
    EXPECT_EQ(db.value("SELECT count(*) FROM Regions1 WHERE Region1ID = 1 AND Region1Name <> ''"), "1");
    EXPECT_EQ(db.value("SELECT Region1ID FROM Regions2 WHERE Region2ID = 1 AND Region2Name <> ''"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM bizsectors WHERE SectorID = 1 AND SectorName <> ''"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM Brands WHERE BrandID = 1 AND BrandName <> ''"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLocation WHERE LocationID = 1 AND LocationName <> ''"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLevel1 WHERE CatID = 'Service' AND CatName <> ''"), "1");
    EXPECT_EQ(db.value("SELECT count(*) FROM StockLevel2 WHERE CatID like 'Service' AND SubCatName <> ''"), "1");
    // Counters go on after the shipped rows.
    ASSERT_TRUE(db.exec("INSERT INTO Brands (BrandName) VALUES ('Acme')"));
    EXPECT_EQ(db.value("SELECT max(BrandID) FROM Brands"), "2");
}

TEST_F(NewDatabase, HoldsCompanyOneActiveWithItsSettings)
{
    const auto r = db.rows(
        "SELECT c.active, c.name <> '', c.StockMovement, c.Status, c.SIF, c.SIFtax, c.QF, c.POF, "
        "c.DCF, min(c.QTM, c.POTM, c.DCTM, c.SITM, c.SITMtax) >= 300, "
        "max(c.QTM, c.POTM, c.DCTM, c.SITM, c.SITMtax) <= 4000, c.currencyname = cur.\"Curency"
        + nbsp2 + "\", c.ccode = cur.\"CCode" + nbsp2 + "\", c.country = cur.Country, "
        "l.LocationID, typeof(c.fax), typeof(c.termsquote) "
        "FROM Companies c JOIN Currencies cur ON cur.Serial = c.cserial "
        "JOIN StockLocation l ON l.LocationID = c.stocklocationid WHERE c.CompanyID = 1");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (std::vector<std::string>{"0", "1", "23", "1", "1", "3", "1", "1", "1", "1", "1",
                                              "1", "1", "1", "1", "text", "text"}));
    // Companies 2 to 5 exist for the register to enable; the login lists only company 1.
    EXPECT_EQ(db.value("SELECT group_concat(CompanyID, ' ') FROM Companies"), "1 2 3 4 5");
    EXPECT_EQ(db.value("SELECT group_concat(CompanyID, ' ') FROM Companies WHERE active = 0"), "1");
    EXPECT_GE(std::stoi(db.value("SELECT count(*) FROM Currencies WHERE Country <> '' AND \"CCode"
                                 + nbsp2 + "\" <> '' AND \"Curency" + nbsp2 + "\" <> ''")),
              5);
}

TEST_F(NewDatabase, HoldsTheAdministratorAndTheLoginDefaults)
{
    EXPECT_EQ(db.rows("SELECT UserID, UserName, Password FROM Users"),
              (std::vector<std::vector<std::string>>{{"1", "Administrator", ""}}));
    EXPECT_EQ(db.rows("SELECT count(*) FROM businessinfo b JOIN Companies c ON c.CompanyID = b.companyid "
                      "JOIN Users u ON u.UserID = b.userid JOIN FinancialYear y ON y.FYID = b.fyid "
                      "WHERE c.active = 0 AND u.UserID = 1"),
              (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(db.value("SELECT count(*) FROM businessinfo"), "1");
}

TEST_F(NewDatabase, HoldsTheYearOfTodayWithItsDocuments)
{
    const auto year = db.rows(
        "SELECT FYID, FinancialYearStart <= date('now', 'localtime'), "
        "FinancialYearEnd >= date('now', 'localtime'), "
        "FinancialYearEnd = date(FinancialYearStart, '+1 year', '-1 day'), "
        "substr(FinancialYearStart, 6), "
        "Abbreviation = substr(FinancialYearStart, 1, 4) || '-' || substr(FinancialYearEnd, 3, 2) "
        "FROM FinancialYear");
    EXPECT_EQ(year, (std::vector<std::vector<std::string>>{{"1", "1", "1", "1", "07-01", "1"}}));

    // For each company an opening-balance document dated on the first day and a
    // closing-stock document on the last day with its two ledger lines.
    EXPECT_EQ(db.rows("SELECT t.TranType, t.CompanyID, t.DocNo, t.\"Desc\", t.TranDate = "
                      "CASE t.TranType WHEN 11 THEN y.FinancialYearStart ELSE y.FinancialYearEnd END, "
                      "t.Posted, t.Cancel, t.InvLedger, t.UserAdded "
                      "FROM Transactions t JOIN FinancialYear y ON y.FYID = t.FYID ORDER BY t.TranNo"),
              (std::vector<std::vector<std::string>>{
                  {"11", "1", "1", "Opening Balance", "1", "1", "0", "0", "1"},
                  {"11", "2", "1", "Opening Balance", "1", "1", "0", "0", "1"},
                  {"11", "3", "1", "Opening Balance", "1", "1", "0", "0", "1"},
                  {"11", "4", "1", "Opening Balance", "1", "1", "0", "0", "1"},
                  {"11", "5", "1", "Opening Balance", "1", "1", "0", "0", "1"},
                  {"51", "1", "1", "Closing Balance", "1", "1", "0", "0", "1"},
                  {"51", "2", "1", "Closing Balance", "1", "1", "0", "0", "1"},
                  {"51", "3", "1", "Closing Balance", "1", "1", "0", "0", "1"},
                  {"51", "4", "1", "Closing Balance", "1", "1", "0", "0", "1"},
                  {"51", "5", "1", "Closing Balance", "1", "1", "0", "0", "1"}}));
    std::vector<std::vector<std::string>> lines;
    for (const char* company : {"1", "2", "3", "4", "5"}) {
        lines.push_back({company, "13001001", "Closing Inventory", "Closing Balance", "0.0", "NULL"});
        lines.push_back({company, "50001006", "Closing Inventory", "Closing Balance", "NULL", "0.0"});
    }
    EXPECT_EQ(db.rows("SELECT t.CompanyID, s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit "
                      "FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo AND t.TranType = 51 "
                      "ORDER BY s.Serial"),
              lines);
    EXPECT_EQ(db.value("SELECT count(*) FROM SubTransactions WHERE TranNo NOT IN "
                       "(SELECT TranNo FROM Transactions WHERE TranType = 51)"),
              "0");
}

TEST(NewDatabaseYear, RunsFromTheFirstOfJulyBeforeTheDayTheFileIsMade)
{
    const std::vector<std::vector<std::string>> cases = {
        {"2026-06-30 12:00:00", "2025-07-01", "2026-06-30", "2025-26"},
        {"2026-07-01 12:00:00", "2026-07-01", "2027-06-30", "2026-27"},
        {"2026-12-31 12:00:00", "2026-07-01", "2027-06-30", "2026-27"},
        {"2026-01-01 12:00:00", "2025-07-01", "2026-06-30", "2025-26"},
        {"2099-08-15 12:00:00", "2099-07-01", "2100-06-30", "2099-00"},
    };
    for (const auto& c : cases) {
        // The day the file is made, in place of today; taken as local time already.
        const std::string rows = replaceAll(replaceAll(readFile("rows.sql"), "'now', 'localtime'",
                                                       "'now'"),
                                            "'now'", "'" + c[0] + "'");
        Db db(rows);
        ASSERT_TRUE(db.loaded()) << db.error();
        EXPECT_EQ(db.rows("SELECT FinancialYearStart, FinancialYearEnd, Abbreviation FROM FinancialYear"),
                  (std::vector<std::vector<std::string>>{{c[1], c[2], c[3]}}))
            << c[0];
    }
}

TEST_F(NewDatabase, HoldsSixPlainHelpTexts)
{
    EXPECT_EQ(db.value("SELECT group_concat(id, ' ') FROM (SELECT id FROM helpindex WHERE "
                       "length(Heading) > 10 AND length(Matter) > 100 AND Matter NOT LIKE '{\\rtf%' "
                       "ORDER BY id)"),
              "1 2 3 4 5 6");
    EXPECT_EQ(db.value("SELECT Heading FROM helpindex WHERE id = 6"),
              "How and when should I take back-up of my data?");
}

} // namespace
