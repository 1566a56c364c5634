#pragma once
// A small in-memory database in the shape of the real one (STRICT tables, NOCASE texts, ISO
// date checks, AUTOINCREMENT keys, cascades on TranNo) with a few documents.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace dbtest {

inline const char* kSchema = R"SQL(
CREATE TABLE TranType (TranType INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, short TEXT COLLATE NOCASE) STRICT;
CREATE TABLE AccLevel1 (TypeID INTEGER PRIMARY KEY, Type TEXT COLLATE NOCASE, NatureID INTEGER) STRICT;
CREATE TABLE AccLevel3 (AccCode INTEGER PRIMARY KEY, AccName TEXT COLLATE NOCASE, Level1ID INTEGER, Level2ID INTEGER,
  "Default" INTEGER, Phone TEXT COLLATE NOCASE, CreditLimit REAL) STRICT;
CREATE TABLE Users (UserID INTEGER PRIMARY KEY, UserName TEXT COLLATE NOCASE) STRICT;
CREATE TABLE businessinfo (companyid INTEGER, userid INTEGER, fyid INTEGER) STRICT;
CREATE TABLE Transactions (
  TranNo INTEGER PRIMARY KEY AUTOINCREMENT, DocNo INTEGER,
  TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  TranType INTEGER, PartyCode INTEGER, PartyCode2 INTEGER, Text1 TEXT COLLATE NOCASE, TrAmount REAL,
  Posted INTEGER, Cancel INTEGER, FYID INTEGER, CompanyID INTEGER, UserAdded INTEGER, UserEdited INTEGER,
  "Desc" TEXT COLLATE NOCASE,
  TimeAdded TEXT CHECK (TimeAdded IS NULL OR TimeAdded GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]')) STRICT;
CREATE TABLE SubTransactions (Serial INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo INTEGER REFERENCES Transactions(TranNo) ON DELETE CASCADE, AccCode INTEGER, "Desc" TEXT COLLATE NOCASE,
  Debit REAL, Credit REAL, Balance REAL, Status TEXT COLLATE NOCASE) STRICT;
CREATE TABLE StockFlow (FlowId INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo INTEGER REFERENCES Transactions(TranNo) ON DELETE CASCADE, ItemCode TEXT COLLATE NOCASE,
  StockIn REAL, StockOut REAL, Unit TEXT COLLATE NOCASE, Rate REAL, GrossAmt REAL, Balance REAL) STRICT;
CREATE TABLE AgingDr (Serial INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo INTEGER REFERENCES Transactions(TranNo) ON DELETE CASCADE, DocNo INTEGER,
  TranDate TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  PartyCode INTEGER, TranType INTEGER, TrAmount REAL, TrAmountExTax REAL, TotPayment REAL, FYID INTEGER, CompanyID INTEGER) STRICT;
CREATE TABLE StockLevel1 (CatID TEXT PRIMARY KEY COLLATE NOCASE, CatName TEXT COLLATE NOCASE) STRICT;
CREATE TABLE StockLevel2 (SubCatID TEXT PRIMARY KEY COLLATE NOCASE, CatID TEXT COLLATE NOCASE, SubCatName TEXT COLLATE NOCASE) STRICT;
CREATE TABLE StockLevel3 (ItemCode TEXT PRIMARY KEY COLLATE NOCASE, ItemName TEXT COLLATE NOCASE, SubCatID TEXT COLLATE NOCASE,
  CatID TEXT COLLATE NOCASE, SellingPrice REAL) STRICT;
)SQL";

inline const char* kRows = R"SQL(
INSERT INTO TranType VALUES (11, 'Bank Receipt', 'BR'), (31, 'Sales Tax Invoice', 'STI'), (35, 'Sale Return', 'SR');
INSERT INTO AccLevel1 VALUES (100, 'Cash', 10), (120, 'Customers', 10), (400, 'Income', 40);
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, "Default", Phone) VALUES
  (10001001, 'Cash in Hand', 100, 10001, 1, NULL),
  (12001001, 'Customer A', 120, 12001, 0, '555-1'),
  (12001002, 'customer b', 120, 12001, 0, NULL),
  (40001001, 'Sales', 400, 40001, 0, NULL);
INSERT INTO Users VALUES (1, 'Admin'), (2, 'Clerk');
INSERT INTO businessinfo VALUES (1, 1, 1);
INSERT INTO Transactions (TranNo, DocNo, TranDate, TranType, PartyCode, PartyCode2, Text1, TrAmount, Posted, Cancel, FYID, CompanyID, UserAdded, UserEdited) VALUES
  (1, 1, '2023-07-05', 31, 12001001, 12001001, 'Customer A', 100, 1, 0, 1, 1, 1, 2),
  (2, 2, '2023-07-10', 31, 12001001, 12001001, NULL, 50, 1, 0, 1, 1, 2, 2),
  (3, 3, '2023-07-10', 31, 12001001, 12001001, 'Customer A', 70, 1, 1, 1, 1, 1, 1),
  (4, 1, '2023-08-01', 11, 12001001, NULL, 'Customer A', 60, -1, 0, 1, 1, 1, 1);
INSERT INTO SubTransactions (Serial, TranNo, AccCode, "Desc", Debit, Credit, Balance, Status) VALUES
  (1, 1, 12001001, 'Invoice 1', 100, NULL, 100, 'Debit'),
  (2, 1, 40001001, 'Invoice 1', NULL, 100, 100, 'Credit'),
  (3, 4, 12001001, 'Receipt 1', NULL, 60, 90, 'Debit'),
  (4, 4, 10001001, 'Receipt 1', 60, NULL, 60, 'Debit'),
  (5, 2, 12001001, 'Invoice 2', 50, NULL, 150, 'Debit'),
  (6, 2, 40001001, 'Invoice 2', NULL, 50, 150, 'Credit'),
  (7, 3, 12001001, 'Invoice 3', 70, NULL, NULL, NULL),
  (8, 3, 40001001, 'Invoice 3', NULL, 70, NULL, NULL);
INSERT INTO StockLevel1 VALUES ('01', 'Food'), ('02', 'Tools'), ('Service', 'Services');
INSERT INTO StockLevel2 VALUES ('0101', '01', 'Fruit'), ('0102', '01', 'Bread'), ('0201', '02', 'Hammers'), ('Service01', 'Service', 'Repairs');
INSERT INTO StockLevel3 VALUES ('01010001', 'Apple', '0101', '01', 25), ('01010002', 'Pear', '0101', '01', 12.5),
  ('02010001', 'Claw hammer', '0201', '02', 300), ('S001', 'Fitting', 'Service01', 'Service', 100);
)SQL";

// A fresh fixture database, current for the test's duration.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db = db::Database::OpenMemory(QString::fromUtf8(kSchema), QString::fromUtf8(kRows), &s);
        ASSERT_TRUE(db) << s.message().toStdString();
        db::Database::SetCurrent(db);
        ASSERT_TRUE(conn.TryOpen(db::ConnectionString()));
    }
    void TearDown() override
    {
        conn.Close();
        db::Database::SetCurrent(nullptr);
    }

    // One value of a query (first row, first field).
    db::Value scalar(const db::Sql& sql)
    {
        db::Recordset rs;
        db::Status s = rs.TryOpen(sql, conn);
        EXPECT_TRUE(s) << s.message().toStdString();
        if (!s || rs.EOF())
            return db::Value();
        return rs.Fields(0).value();
    }

    std::shared_ptr<db::Database> db;
    db::Connection conn;
};

} // namespace dbtest
