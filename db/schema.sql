-- Telquist Financials: the tables, keys, relations and indexes of a new database file.
--
-- Conventions (every table):
--   * Text columns compare without regard to case (COLLATE NOCASE); Users.Password alone
--     compares exactly.
--   * Dates are ISO texts 'YYYY-MM-DD'; the two time stamps of a document are
--     'YYYY-MM-DD HH:MM:SS'. A date column refuses any other text.
--   * Yes/No columns hold 1 and 0 (any non-zero number reads as Yes).
--   * Amounts, rates and quantities are REAL; codes, ids and counts are INTEGER.
--   * Tables are STRICT: a text that is not a number, written to a number column, is an
--     error (a numeric text such as '12' or ' 12.50 ' is stored as the number), and a
--     fraction written to a whole-number column is an error too.
--   * Keys that the database assigns are INTEGER PRIMARY KEY AUTOINCREMENT, so the key of a
--     deleted row is never given out again.
--   * The only relations are the four cascades on Transactions.TranNo. The chart of
--     accounts, the catalogue and the registers refuse deletes in the program, not here.
--   * Column names keep the spelling the program uses, odd ones included (the Currencies
--     columns end in two no-break spaces, U+00A0).

------------------------------------------------------------------------------------------
-- Login defaults, document types, rights, help texts
------------------------------------------------------------------------------------------

-- The single row of the login defaults.
CREATE TABLE businessinfo (
  companyid INTEGER,
  userid    INTEGER,
  fyid      INTEGER
) STRICT;

-- Document types: the number stored in Transactions.TranType, a long name and a short code.
CREATE TABLE TranType (
  TranType INTEGER PRIMARY KEY,
  Name     TEXT COLLATE NOCASE,
  short    TEXT COLLATE NOCASE
) STRICT;

-- One row per right; operatorN is Yes when the right is denied to user N+1.
CREATE TABLE userrights (
  rightid   INTEGER PRIMARY KEY,
  RightType TEXT COLLATE NOCASE,
  operator1 INTEGER DEFAULT 0,
  operator2 INTEGER DEFAULT 0,
  operator3 INTEGER DEFAULT 0,
  operator4 INTEGER DEFAULT 0,
  operator5 INTEGER DEFAULT 0,
  operator6 INTEGER DEFAULT 0,
  operator7 INTEGER DEFAULT 0,
  operator8 INTEGER DEFAULT 0,
  operator9 INTEGER DEFAULT 0
) STRICT;

-- Help texts of the welcome window's trouble-shooting links.
CREATE TABLE helpindex (
  id      INTEGER PRIMARY KEY,
  Heading TEXT COLLATE NOCASE,
  Matter  TEXT COLLATE NOCASE
) STRICT;

------------------------------------------------------------------------------------------
-- Companies, financial years, users, currencies
------------------------------------------------------------------------------------------

-- One row per company (ids 1 to 5). active = Yes marks an INACTIVE company;
-- Status is the posting preference (Yes = documents start out posted).
CREATE TABLE Companies (
  CompanyID       INTEGER PRIMARY KEY,
  name            TEXT COLLATE NOCASE,
  address         TEXT COLLATE NOCASE,
  telephones      TEXT COLLATE NOCASE,
  fax             TEXT COLLATE NOCASE,
  website         TEXT COLLATE NOCASE,
  email           TEXT COLLATE NOCASE,
  ntn             TEXT COLLATE NOCASE,
  SalesTaxReg     TEXT COLLATE NOCASE,
  description     TEXT COLLATE NOCASE,
  active          INTEGER,
  country         TEXT COLLATE NOCASE,
  currencyname    TEXT COLLATE NOCASE,
  ccode           TEXT COLLATE NOCASE,
  cserial         INTEGER,
  stocklocationid INTEGER,
  QF              INTEGER,
  QTM             INTEGER,
  POF             INTEGER,
  POTM            INTEGER,
  DCF             INTEGER,
  DCTM            INTEGER,
  SIF             INTEGER,
  SITM            INTEGER,
  SIFtax          INTEGER,
  SITMtax         INTEGER,
  StockMovement   INTEGER,
  Status          INTEGER,
  termsquote      TEXT COLLATE NOCASE,
  termspo         TEXT COLLATE NOCASE
) STRICT;

-- Financial years, common to all companies. FYID is numbered by the program.
CREATE TABLE FinancialYear (
  FYID               INTEGER PRIMARY KEY,
  FinancialYearStart TEXT CHECK (FinancialYearStart IS NULL OR FinancialYearStart GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  FinancialYearEnd   TEXT CHECK (FinancialYearEnd IS NULL OR FinancialYearEnd GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  Abbreviation       TEXT COLLATE NOCASE
) STRICT;

-- User logins (1 = administrator, 2 to 10 = operators). Password holds a libsodium
-- crypto_pwhash_str hash, or '' for an empty password; it compares exactly.
CREATE TABLE Users (
  UserID   INTEGER PRIMARY KEY,
  UserName TEXT COLLATE NOCASE,
  Password TEXT COLLATE BINARY,
  Notes    TEXT COLLATE NOCASE
) STRICT;

-- Currencies a company can choose, one per country. The symbol and name columns are
-- "CCode" and "Curency", each followed by two no-break spaces.
CREATE TABLE Currencies (
  Serial        INTEGER PRIMARY KEY,
  Country       TEXT COLLATE NOCASE,
  "CCode  "   TEXT COLLATE NOCASE,
  "Curency  " TEXT COLLATE NOCASE
) STRICT;

------------------------------------------------------------------------------------------
-- Chart of accounts and its registers
------------------------------------------------------------------------------------------

-- Heads of the financial statements: 1 and 2 the balance sheet, 3 and 4 the income statement.
CREATE TABLE FS (
  FSID   INTEGER PRIMARY KEY,
  FSType TEXT COLLATE NOCASE
) STRICT;

-- Natures of the main account types, each under one statement head.
CREATE TABLE FSNature (
  NatureID     INTEGER PRIMARY KEY,
  FSID         INTEGER,
  AccNatureTop TEXT COLLATE NOCASE
) STRICT;

-- Main account types (three digits).
CREATE TABLE AccLevel1 (
  TypeID   INTEGER PRIMARY KEY,
  Type     TEXT COLLATE NOCASE,
  NatureID INTEGER
) STRICT;

-- Sub account types: TypeID followed by two digits.
CREATE TABLE AccLevel2 (
  Level2ID  INTEGER PRIMARY KEY,
  L2AccName TEXT COLLATE NOCASE,
  TypeID    INTEGER
) STRICT;

-- Accounts, customers, suppliers and banks: Level2ID followed by three digits.
CREATE TABLE AccLevel3 (
  AccCode        INTEGER PRIMARY KEY,
  AccName        TEXT COLLATE NOCASE,
  Level1ID       INTEGER,
  Level2ID       INTEGER,
  Contact        TEXT COLLATE NOCASE,
  Address        TEXT COLLATE NOCASE,
  Branch         TEXT COLLATE NOCASE,
  AccountTitle   TEXT COLLATE NOCASE,
  AccountNo      TEXT COLLATE NOCASE,
  Phone          TEXT COLLATE NOCASE,
  Mobile         TEXT COLLATE NOCASE,
  Fax            TEXT COLLATE NOCASE,
  EMail          TEXT COLLATE NOCASE,
  Website        TEXT COLLATE NOCASE,
  SalesTaxRegnNo TEXT COLLATE NOCASE,
  NTN            TEXT COLLATE NOCASE,
  CreditLimit    REAL,
  CreditTerms    TEXT COLLATE NOCASE,
  Remarks        TEXT COLLATE NOCASE,
  "Default"      INTEGER,
  EmpID          INTEGER,
  SectorID       INTEGER,
  Region1ID      INTEGER,
  Region2ID      INTEGER
) STRICT;
CREATE INDEX AccLevel2_TypeID ON AccLevel2 (TypeID);
CREATE INDEX AccLevel3_Level2ID ON AccLevel3 (Level2ID);
CREATE INDEX AccLevel3_Level1ID ON AccLevel3 (Level1ID);
-- The chart in name order, read no further than needed (the settlements by party find their
-- first parties by it).
CREATE INDEX AccLevel3_Name ON AccLevel3 (AccName);

-- Customer regions and their sub regions (1 is the default of each).
CREATE TABLE Regions1 (
  Region1ID   INTEGER PRIMARY KEY AUTOINCREMENT,
  Region1Name TEXT COLLATE NOCASE
) STRICT;

CREATE TABLE Regions2 (
  Region2ID   INTEGER PRIMARY KEY AUTOINCREMENT,
  Region2Name TEXT COLLATE NOCASE,
  Region1ID   INTEGER
) STRICT;
CREATE INDEX Regions2_Region1ID ON Regions2 (Region1ID);

-- Business sectors of customers (1 is the default).
CREATE TABLE bizsectors (
  SectorID   INTEGER PRIMARY KEY AUTOINCREMENT,
  SectorName TEXT COLLATE NOCASE
) STRICT;

-- Employees; Status = Yes when the employee has left. Salary is kept as typed.
CREATE TABLE Employees (
  EmpID       INTEGER PRIMARY KEY AUTOINCREMENT,
  EmpName     TEXT COLLATE NOCASE,
  FatherName  TEXT COLLATE NOCASE,
  Address     TEXT COLLATE NOCASE,
  Telephone   TEXT COLLATE NOCASE,
  EMail       TEXT COLLATE NOCASE,
  DateofBirth TEXT CHECK (DateofBirth IS NULL OR DateofBirth GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  NICNo       TEXT COLLATE NOCASE,
  Department  TEXT COLLATE NOCASE,
  Designation TEXT COLLATE NOCASE,
  Salary      TEXT COLLATE NOCASE,
  DateJoin    TEXT CHECK (DateJoin IS NULL OR DateJoin GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  DateLeft    TEXT CHECK (DateLeft IS NULL OR DateLeft GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  Remarks     TEXT COLLATE NOCASE,
  Reference   TEXT COLLATE NOCASE,
  Status      INTEGER
) STRICT;

-- Jobs done for customers; Status = Yes when the job is completed.
CREATE TABLE Jobs (
  JobID           INTEGER PRIMARY KEY AUTOINCREMENT,
  JobNo           INTEGER,
  JobDate         TEXT CHECK (JobDate IS NULL OR JobDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  JobDesc         TEXT COLLATE NOCASE,
  OrderRefDate    TEXT COLLATE NOCASE,
  ExpDeliveryDate TEXT COLLATE NOCASE,
  CustomerCode    INTEGER,
  CustomerName    TEXT COLLATE NOCASE,
  Address         TEXT COLLATE NOCASE,
  Telephone       TEXT COLLATE NOCASE,
  Contact         TEXT COLLATE NOCASE,
  EstimatedCost   REAL,
  ValueofWork     REAL,
  InchargeID      INTEGER,
  CompletionDate  TEXT COLLATE NOCASE,
  Status          INTEGER,
  DeliveryRefDate TEXT COLLATE NOCASE,
  Remarks         TEXT COLLATE NOCASE
) STRICT;

------------------------------------------------------------------------------------------
-- Item catalogue
------------------------------------------------------------------------------------------

-- Categories; 'Service' is the services category.
CREATE TABLE StockLevel1 (
  CatID   TEXT COLLATE NOCASE PRIMARY KEY,
  CatName TEXT COLLATE NOCASE
) STRICT;

-- Sub categories: CatID followed by two digits (typed freely for services).
CREATE TABLE StockLevel2 (
  SubCatID   TEXT COLLATE NOCASE PRIMARY KEY,
  SubCatName TEXT COLLATE NOCASE,
  CatID      TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX StockLevel2_CatID ON StockLevel2 (CatID);

-- Items and services: SubCatID followed by four digits (typed freely for services).
CREATE TABLE StockLevel3 (
  ItemCode       TEXT COLLATE NOCASE PRIMARY KEY,
  ItemName       TEXT COLLATE NOCASE,
  Description    TEXT COLLATE NOCASE,
  BrandID        INTEGER,
  Rack           TEXT COLLATE NOCASE,
  PurchasePrice  REAL,
  SellingPrice   REAL,
  SellingPrice2  REAL,
  SellingPrice3  REAL,
  PackPcs        REAL,
  Unit           TEXT COLLATE NOCASE,
  ReorderLevel   REAL,
  Tax1RateType   INTEGER,
  Tax1Rate       REAL,
  Tax2RateType   INTEGER,
  Tax2Rate       REAL,
  ValuationCost1 REAL,
  ValuationCost2 REAL,
  ValuationType  INTEGER,
  Status         INTEGER,
  CatID          TEXT COLLATE NOCASE,
  SubCatID       TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX StockLevel3_SubCatID ON StockLevel3 (SubCatID);

-- Stock locations; LocationID is numbered by the program.
CREATE TABLE StockLocation (
  LocationID   INTEGER PRIMARY KEY,
  LocationName TEXT COLLATE NOCASE,
  Description  TEXT COLLATE NOCASE
) STRICT;

-- Brands of items (1 is the default brand).
CREATE TABLE Brands (
  BrandID   INTEGER PRIMARY KEY AUTOINCREMENT,
  BrandName TEXT COLLATE NOCASE
) STRICT;

------------------------------------------------------------------------------------------
-- Documents
------------------------------------------------------------------------------------------

-- One header row per document. The generic columns (D1, Text1, Tax1, Carriage ...) mean
-- what the document type makes of them. D1Date and D2Date are texts as typed.
CREATE TABLE Transactions (
  TranNo        INTEGER PRIMARY KEY AUTOINCREMENT,
  DocNo         INTEGER,
  DocNo2        INTEGER,
  TranDate      TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  Nature        TEXT COLLATE NOCASE,
  EmpID         INTEGER,
  JobIDFrom     INTEGER,
  JobIDTo       INTEGER,
  "Desc"        TEXT COLLATE NOCASE,
  TranType      INTEGER,
  D1            TEXT COLLATE NOCASE,
  D1Date        TEXT COLLATE NOCASE,
  D2            TEXT COLLATE NOCASE,
  D2Date        TEXT COLLATE NOCASE,
  PartyCode     INTEGER,
  PartyCode2    INTEGER,
  Text1         TEXT COLLATE NOCASE,
  Text2         TEXT COLLATE NOCASE,
  Text3         TEXT COLLATE NOCASE,
  Text4         TEXT COLLATE NOCASE,
  Text5         TEXT COLLATE NOCASE,
  Text6         TEXT COLLATE NOCASE,
  Text7         TEXT COLLATE NOCASE,
  Text8         TEXT COLLATE NOCASE,
  Text9         TEXT COLLATE NOCASE,
  Text10        TEXT COLLATE NOCASE,
  Text11        TEXT COLLATE NOCASE,
  Text12        TEXT COLLATE NOCASE,
  Numeric1      REAL,
  Numeric2      REAL,
  Discount      REAL,
  Tax1          REAL,
  Tax2          REAL,
  AdditionalTax REAL,
  Carriage      REAL,
  TrAmount      REAL,
  Received      REAL,
  Balance       REAL,
  WordsAmt      TEXT COLLATE NOCASE,
  LocationFrom  INTEGER,
  LocationTo    INTEGER,
  FYID          INTEGER,
  CompanyID     INTEGER,
  UserAdded     INTEGER,
  TimeAdded     TEXT CHECK (TimeAdded IS NULL OR TimeAdded GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
  UserEdited    INTEGER,
  TimeEdited    TEXT CHECK (TimeEdited IS NULL OR TimeEdited GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
  Posted        INTEGER,
  Cancel        INTEGER,
  InvLedger     INTEGER
) STRICT;
-- Header lists, numbering and duplicate checks: type, year, company, serial.
CREATE INDEX Transactions_Type ON Transactions (TranType, FYID, CompanyID, DocNo);
-- Reports over a company's year by date.
CREATE INDEX Transactions_Date ON Transactions (CompanyID, FYID, TranDate);
-- The receipt and payment lists: a year's bank and cash vouchers of one side together, in
-- number order (the lists name the types as these do).
CREATE INDEX Transactions_Receipts ON Transactions (CompanyID, FYID, DocNo) WHERE TranType IN (38, 39);
CREATE INDEX Transactions_Payments ON Transactions (CompanyID, FYID, DocNo) WHERE TranType IN (28, 29);
-- Documents of a party (vouchers keep it in PartyCode, trade documents in PartyCode2).
CREATE INDEX Transactions_PartyCode ON Transactions (PartyCode);
CREATE INDEX Transactions_PartyCode2 ON Transactions (PartyCode2);
CREATE INDEX Transactions_EmpID ON Transactions (EmpID);
-- The job ledger: a job's documents by date.
CREATE INDEX Transactions_Job ON Transactions (JobIDFrom, CompanyID, FYID, TranDate);
-- The orders tracking: the documents that supply a sale order name its reference in D1, those
-- that supply a purchase order its number in D2.
CREATE INDEX Transactions_D1 ON Transactions (D1);
CREATE INDEX Transactions_D2 ON Transactions (D2);
-- The summaries by party: a year's sale documents, and apart from them its purchase documents,
-- in the list's order (the party's name and code as typed, then its address), with every column
-- the summary groups, filters, counts and sums, so that its one select reads its side's index
-- alone, in order, without the documents or a sort: its groups come as they are summed, the
-- first once its side's first party is (in one index of both sides the purchases' first vendor
-- would wait for every sale of the year named before it). Partial, so that only a query that
-- names a side's kinds as its index does (+TranType In (...)) reads it; the "+" keeps such a
-- query off the type index.
CREATE INDEX Transactions_SaleSums ON Transactions (CompanyID, FYID, Text1, PartyCode2, Text2, Text4, Text5,
  TranType, Posted, Cancel, DocNo, TranDate, EmpID, TrAmount, Carriage, Tax1, Tax2)
  WHERE +TranType IN (31, 32, 35);
CREATE INDEX Transactions_PurchaseSums ON Transactions (CompanyID, FYID, Text1, PartyCode2, Text2, Text4, Text5,
  TranType, Posted, Cancel, DocNo, TranDate, EmpID, TrAmount, Carriage, Tax1, Tax2)
  WHERE +TranType IN (21, 22, 25);

-- Ledger lines of a document.
CREATE TABLE SubTransactions (
  Serial   INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo   INTEGER REFERENCES Transactions (TranNo) ON DELETE CASCADE,
  AccCode  INTEGER,
  AccName  TEXT COLLATE NOCASE,
  "Desc"   TEXT COLLATE NOCASE,
  Debit    REAL,
  Credit   REAL,
  Balance  REAL,
  Status   TEXT COLLATE NOCASE
) STRICT;
CREATE INDEX SubTransactions_TranNo ON SubTransactions (TranNo, Serial);
CREATE INDEX SubTransactions_AccCode ON SubTransactions (AccCode, TranNo);

-- Day totals of the ledger: per company, year, date and account, the debits and credits of
-- the lines of posted, not cancelled documents, as the balance queries count them
-- (`Posted` = Yes and `Cancel` = No: a Null in either counts nowhere; a Null amount counts
-- 0; a line without account or a document without company, year or date counts nowhere).
-- The triggers below keep the sums, rounded to 4 decimals, in the transaction that writes
-- the lines or their document, whatever writes them; a row whose sums come to 0 is deleted,
-- and a line of 0 and 0 adds none. The start-up repair runs the text between the two marker
-- lines on a file that lacks any of it, then rebuilds the rows from the lines.
-- AccDayTotals: begin
CREATE TABLE AccDayTotals (
  CompanyID INTEGER NOT NULL,
  FYID      INTEGER NOT NULL,
  TranDate  TEXT NOT NULL,
  AccCode   INTEGER NOT NULL,
  Debit     REAL NOT NULL,
  Credit    REAL NOT NULL,
  PRIMARY KEY (CompanyID, FYID, AccCode, TranDate)
) STRICT, WITHOUT ROWID;

-- Every trigger adds (or takes away) a line's amounts by this one upsert; this one drops
-- the row that comes to 0.
CREATE TRIGGER AccDayTotals_Zero AFTER UPDATE ON AccDayTotals
WHEN new.Debit = 0 AND new.Credit = 0
BEGIN
  DELETE FROM AccDayTotals
  WHERE CompanyID = new.CompanyID AND FYID = new.FYID AND AccCode = new.AccCode AND TranDate = new.TranDate;
END;

CREATE TRIGGER SubTransactions_DayTotals_Insert AFTER INSERT ON SubTransactions
WHEN new.AccCode IS NOT NULL AND (ifnull(new.Debit, 0) <> 0 OR ifnull(new.Credit, 0) <> 0)
BEGIN
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT CompanyID, FYID, TranDate, new.AccCode, round(ifnull(new.Debit, 0), 4), round(ifnull(new.Credit, 0), 4)
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
END;

-- A line deleted with its document (the cascade) finds no document here: the document's
-- delete below has taken its lines away already.
CREATE TRIGGER SubTransactions_DayTotals_Delete AFTER DELETE ON SubTransactions
WHEN old.AccCode IS NOT NULL AND (ifnull(old.Debit, 0) <> 0 OR ifnull(old.Credit, 0) <> 0)
BEGIN
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT CompanyID, FYID, TranDate, old.AccCode, -round(ifnull(old.Debit, 0), 4), -round(ifnull(old.Credit, 0), 4)
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
END;

CREATE TRIGGER SubTransactions_DayTotals_Update AFTER UPDATE OF TranNo, AccCode, Debit, Credit ON SubTransactions
WHEN old.TranNo IS NOT new.TranNo OR old.AccCode IS NOT new.AccCode OR old.Debit IS NOT new.Debit
  OR old.Credit IS NOT new.Credit
BEGIN
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT CompanyID, FYID, TranDate, old.AccCode, -round(ifnull(old.Debit, 0), 4), -round(ifnull(old.Credit, 0), 4)
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
    AND old.AccCode IS NOT NULL AND (ifnull(old.Debit, 0) <> 0 OR ifnull(old.Credit, 0) <> 0)
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT CompanyID, FYID, TranDate, new.AccCode, round(ifnull(new.Debit, 0), 4), round(ifnull(new.Credit, 0), 4)
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
    AND new.AccCode IS NOT NULL AND (ifnull(new.Debit, 0) <> 0 OR ifnull(new.Credit, 0) <> 0)
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
END;

-- A document posted or unposted, cancelled or restored, or moved to another date, year or
-- company: its lines leave the old key and join the new one.
CREATE TRIGGER Transactions_DayTotals_Update AFTER UPDATE OF Posted, Cancel, TranDate, CompanyID, FYID ON Transactions
WHEN old.Posted IS NOT new.Posted OR old.Cancel IS NOT new.Cancel OR old.TranDate IS NOT new.TranDate
  OR old.CompanyID IS NOT new.CompanyID OR old.FYID IS NOT new.FYID
BEGIN
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT old.CompanyID, old.FYID, old.TranDate, AccCode, -round(ifnull(Debit, 0), 4), -round(ifnull(Credit, 0), 4)
  FROM SubTransactions
  WHERE TranNo = old.TranNo AND old.Posted <> 0 AND old.Cancel = 0
    AND old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL AND old.TranDate IS NOT NULL
    AND AccCode IS NOT NULL AND (ifnull(Debit, 0) <> 0 OR ifnull(Credit, 0) <> 0)
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT new.CompanyID, new.FYID, new.TranDate, AccCode, round(ifnull(Debit, 0), 4), round(ifnull(Credit, 0), 4)
  FROM SubTransactions
  WHERE TranNo = new.TranNo AND new.Posted <> 0 AND new.Cancel = 0
    AND new.CompanyID IS NOT NULL AND new.FYID IS NOT NULL AND new.TranDate IS NOT NULL
    AND AccCode IS NOT NULL AND (ifnull(Debit, 0) <> 0 OR ifnull(Credit, 0) <> 0)
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
END;

-- A deleted document takes its lines away before the cascade deletes them: by the time the
-- lines' own trigger runs, the document is gone.
CREATE TRIGGER Transactions_DayTotals_Delete BEFORE DELETE ON Transactions
WHEN old.Posted <> 0 AND old.Cancel = 0 AND old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL
  AND old.TranDate IS NOT NULL
BEGIN
  INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit)
  SELECT old.CompanyID, old.FYID, old.TranDate, AccCode, -round(ifnull(Debit, 0), 4), -round(ifnull(Credit, 0), 4)
  FROM SubTransactions
  WHERE TranNo = old.TranNo AND AccCode IS NOT NULL AND (ifnull(Debit, 0) <> 0 OR ifnull(Credit, 0) <> 0)
  ON CONFLICT (CompanyID, FYID, AccCode, TranDate)
  DO UPDATE SET Debit = round(Debit + excluded.Debit, 4), Credit = round(Credit + excluded.Credit, 4);
END;
-- AccDayTotals: end

-- Stock lines of a document.
CREATE TABLE StockFlow (
  FlowId         INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo         INTEGER REFERENCES Transactions (TranNo) ON DELETE CASCADE,
  Serial         INTEGER,
  ItemCode       TEXT COLLATE NOCASE,
  ItemName       TEXT COLLATE NOCASE,
  ProductSerials TEXT COLLATE NOCASE,
  Packs          REAL,
  PackPcs        REAL,
  Packing        TEXT COLLATE NOCASE,
  StockIn        REAL,
  StockOut       REAL,
  Unit           TEXT COLLATE NOCASE,
  Rate           REAL,
  GrossAmt       REAL,
  DiscRate       REAL,
  DiscAmt        REAL,
  ItemValue      REAL,
  Tax1RateType   INTEGER,
  Tax1Rate       REAL,
  Tax1Amt        REAL,
  Tax2RateType   INTEGER,
  Tax2Rate       REAL,
  Tax2Amt        REAL,
  TotalInclTax   REAL,
  LocationID     INTEGER,
  JobID          INTEGER,
  Balance        REAL
) STRICT;
CREATE INDEX StockFlow_TranNo ON StockFlow (TranNo, Serial);
-- An item's lines in document order, with the quantities, rate and value the item summaries and
-- the item-wise profits sum: their first items are read from this index alone, each line's
-- document looked up by its number, without the lines' rows.
CREATE INDEX StockFlow_ItemLines ON StockFlow (ItemCode, TranNo, StockIn, StockOut, Rate, ItemValue);
-- The serial search: the few lines that carry serial numbers, read without the year's others.
CREATE INDEX StockFlow_ProductSerials ON StockFlow (ProductSerials) WHERE ProductSerials IS NOT NULL;

-- Per-day item totals by location of the stock lines that count in stock: lines with an
-- item of documents that are posted, not cancelled and counted in stock (`Posted` = Yes,
-- `Cancel` = No, `InvLedger` = No; a Null in any counts nowhere; a document without company,
-- year or date counts nowhere). A Null quantity counts 0; a line without location counts
-- under LocationID -1. `Lines` counts the lines of a row, so that a row whose quantities come
-- to 0 still says that lines exist; a row of no lines is deleted. The triggers keep the rows,
-- rounded to 4 decimals, in the transaction that writes the lines or their document; the
-- start-up repair runs the text between the two marker lines on a file that lacks any of it,
-- then rebuilds the rows from the lines.
-- StockDayTotals: begin
CREATE TABLE StockDayTotals (
  CompanyID  INTEGER NOT NULL,
  FYID       INTEGER NOT NULL,
  ItemCode   TEXT COLLATE NOCASE NOT NULL,
  LocationID INTEGER NOT NULL,
  TranDate   TEXT NOT NULL,
  StockIn    REAL NOT NULL,
  StockOut   REAL NOT NULL,
  Lines      INTEGER NOT NULL,
  PRIMARY KEY (CompanyID, FYID, ItemCode, LocationID, TranDate)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER StockDayTotals_Empty AFTER UPDATE ON StockDayTotals
WHEN new.Lines = 0
BEGIN
  DELETE FROM StockDayTotals
  WHERE CompanyID = new.CompanyID AND FYID = new.FYID AND ItemCode = new.ItemCode
    AND LocationID = new.LocationID AND TranDate = new.TranDate;
END;

CREATE TRIGGER StockFlow_DayTotals_Insert AFTER INSERT ON StockFlow
WHEN new.ItemCode IS NOT NULL
BEGIN
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT CompanyID, FYID, new.ItemCode, ifnull(new.LocationID, -1), TranDate, round(ifnull(new.StockIn, 0), 4),
    round(ifnull(new.StockOut, 0), 4), 1
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
END;

-- A line deleted with its document (the cascade) finds no document here: the document's
-- delete below has taken its lines away already.
CREATE TRIGGER StockFlow_DayTotals_Delete AFTER DELETE ON StockFlow
WHEN old.ItemCode IS NOT NULL
BEGIN
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT CompanyID, FYID, old.ItemCode, ifnull(old.LocationID, -1), TranDate, -round(ifnull(old.StockIn, 0), 4),
    -round(ifnull(old.StockOut, 0), 4), -1
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
END;

CREATE TRIGGER StockFlow_DayTotals_Update AFTER UPDATE OF TranNo, ItemCode, LocationID, StockIn, StockOut ON StockFlow
WHEN old.TranNo IS NOT new.TranNo OR old.ItemCode IS NOT new.ItemCode OR old.LocationID IS NOT new.LocationID
  OR old.StockIn IS NOT new.StockIn OR old.StockOut IS NOT new.StockOut
BEGIN
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT CompanyID, FYID, old.ItemCode, ifnull(old.LocationID, -1), TranDate, -round(ifnull(old.StockIn, 0), 4),
    -round(ifnull(old.StockOut, 0), 4), -1
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL AND old.ItemCode IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT CompanyID, FYID, new.ItemCode, ifnull(new.LocationID, -1), TranDate, round(ifnull(new.StockIn, 0), 4),
    round(ifnull(new.StockOut, 0), 4), 1
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL AND new.ItemCode IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
END;

-- A document posted or unposted, cancelled or restored, counted in stock or not, or moved to
-- another date, year or company: its lines leave the old key and join the new one.
CREATE TRIGGER Transactions_StockDayTotals_Update
AFTER UPDATE OF Posted, Cancel, InvLedger, TranDate, CompanyID, FYID ON Transactions
WHEN old.Posted IS NOT new.Posted OR old.Cancel IS NOT new.Cancel OR old.InvLedger IS NOT new.InvLedger
  OR old.TranDate IS NOT new.TranDate OR old.CompanyID IS NOT new.CompanyID OR old.FYID IS NOT new.FYID
BEGIN
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT old.CompanyID, old.FYID, ItemCode, ifnull(LocationID, -1), old.TranDate, -round(ifnull(StockIn, 0), 4),
    -round(ifnull(StockOut, 0), 4), -1
  FROM StockFlow
  WHERE TranNo = old.TranNo AND ItemCode IS NOT NULL AND old.Posted <> 0 AND old.Cancel = 0 AND old.InvLedger = 0
    AND old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL AND old.TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT new.CompanyID, new.FYID, ItemCode, ifnull(LocationID, -1), new.TranDate, round(ifnull(StockIn, 0), 4),
    round(ifnull(StockOut, 0), 4), 1
  FROM StockFlow
  WHERE TranNo = new.TranNo AND ItemCode IS NOT NULL AND new.Posted <> 0 AND new.Cancel = 0 AND new.InvLedger = 0
    AND new.CompanyID IS NOT NULL AND new.FYID IS NOT NULL AND new.TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
END;

-- A deleted document takes its lines away before the cascade deletes them.
CREATE TRIGGER Transactions_StockDayTotals_Delete BEFORE DELETE ON Transactions
WHEN old.Posted <> 0 AND old.Cancel = 0 AND old.InvLedger = 0 AND old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL
  AND old.TranDate IS NOT NULL
BEGIN
  INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines)
  SELECT old.CompanyID, old.FYID, ItemCode, ifnull(LocationID, -1), old.TranDate, -round(ifnull(StockIn, 0), 4),
    -round(ifnull(StockOut, 0), 4), -1
  FROM StockFlow
  WHERE TranNo = old.TranNo AND ItemCode IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, LocationID, TranDate)
  DO UPDATE SET StockIn = round(StockIn + excluded.StockIn, 4), StockOut = round(StockOut + excluded.StockOut, 4),
    Lines = Lines + excluded.Lines;
END;
-- StockDayTotals: end

-- Per-day item receipts of the weighted-average costing: per company, year, item and date,
-- the quantity and value of the receiving lines (StockIn not Null, an item given) of posted,
-- not cancelled documents counted in stock (`InvLedger` = No) of the receiving types 11
-- (opening balances), 21 and 22 (purchases), 42 (production) and 45 (add inventory); a
-- document without company, year, date or type counts nowhere. A Null value counts 0 and
-- `ValuedLines` counts the lines that have one, so that an item whose lines all lack a value
-- is told from one whose values come to 0; `Lines` counts the lines of a row, and a row of
-- no lines is deleted. The triggers keep the rows, rounded to 4 decimals, in the transaction
-- that writes the lines or their document; the start-up repair runs the text between the two
-- marker lines on a file that lacks any of it, then rebuilds the rows from the lines.
-- ItemReceiptDayTotals: begin
CREATE TABLE ItemReceiptDayTotals (
  CompanyID   INTEGER NOT NULL,
  FYID        INTEGER NOT NULL,
  ItemCode    TEXT COLLATE NOCASE NOT NULL,
  TranDate    TEXT NOT NULL,
  Quantity    REAL NOT NULL,
  ItemValue   REAL NOT NULL,
  ValuedLines INTEGER NOT NULL,
  Lines       INTEGER NOT NULL,
  PRIMARY KEY (CompanyID, FYID, ItemCode, TranDate)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER ItemReceiptDayTotals_Empty AFTER UPDATE ON ItemReceiptDayTotals
WHEN new.Lines = 0
BEGIN
  DELETE FROM ItemReceiptDayTotals
  WHERE CompanyID = new.CompanyID AND FYID = new.FYID AND ItemCode = new.ItemCode AND TranDate = new.TranDate;
END;

CREATE TRIGGER StockFlow_ReceiptTotals_Insert AFTER INSERT ON StockFlow
WHEN new.ItemCode IS NOT NULL AND new.StockIn IS NOT NULL
BEGIN
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT CompanyID, FYID, new.ItemCode, TranDate, round(new.StockIn, 4), round(ifnull(new.ItemValue, 0), 4),
    new.ItemValue IS NOT NULL, 1
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0 AND TranType IN (11, 21, 22, 42, 45)
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
END;

-- A line deleted with its document (the cascade) finds no document here: the document's
-- delete below has taken its lines away already.
CREATE TRIGGER StockFlow_ReceiptTotals_Delete AFTER DELETE ON StockFlow
WHEN old.ItemCode IS NOT NULL AND old.StockIn IS NOT NULL
BEGIN
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT CompanyID, FYID, old.ItemCode, TranDate, -round(old.StockIn, 4), -round(ifnull(old.ItemValue, 0), 4),
    -(old.ItemValue IS NOT NULL), -1
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0 AND TranType IN (11, 21, 22, 42, 45)
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
END;

CREATE TRIGGER StockFlow_ReceiptTotals_Update AFTER UPDATE OF TranNo, ItemCode, StockIn, ItemValue ON StockFlow
WHEN old.TranNo IS NOT new.TranNo OR old.ItemCode IS NOT new.ItemCode OR old.StockIn IS NOT new.StockIn
  OR old.ItemValue IS NOT new.ItemValue
BEGIN
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT CompanyID, FYID, old.ItemCode, TranDate, -round(old.StockIn, 4), -round(ifnull(old.ItemValue, 0), 4),
    -(old.ItemValue IS NOT NULL), -1
  FROM Transactions
  WHERE TranNo = old.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0 AND TranType IN (11, 21, 22, 42, 45)
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
    AND old.ItemCode IS NOT NULL AND old.StockIn IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT CompanyID, FYID, new.ItemCode, TranDate, round(new.StockIn, 4), round(ifnull(new.ItemValue, 0), 4),
    new.ItemValue IS NOT NULL, 1
  FROM Transactions
  WHERE TranNo = new.TranNo AND Posted <> 0 AND Cancel = 0 AND InvLedger = 0 AND TranType IN (11, 21, 22, 42, 45)
    AND CompanyID IS NOT NULL AND FYID IS NOT NULL AND TranDate IS NOT NULL
    AND new.ItemCode IS NOT NULL AND new.StockIn IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
END;

-- A document posted or unposted, cancelled or restored, counted in stock or not, given another
-- type, or moved to another date, year or company: its lines leave the old key and join the new.
CREATE TRIGGER Transactions_ReceiptTotals_Update
AFTER UPDATE OF Posted, Cancel, InvLedger, TranType, TranDate, CompanyID, FYID ON Transactions
WHEN old.Posted IS NOT new.Posted OR old.Cancel IS NOT new.Cancel OR old.InvLedger IS NOT new.InvLedger
  OR old.TranType IS NOT new.TranType OR old.TranDate IS NOT new.TranDate OR old.CompanyID IS NOT new.CompanyID
  OR old.FYID IS NOT new.FYID
BEGIN
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT old.CompanyID, old.FYID, ItemCode, old.TranDate, -round(StockIn, 4), -round(ifnull(ItemValue, 0), 4),
    -(ItemValue IS NOT NULL), -1
  FROM StockFlow
  WHERE TranNo = old.TranNo AND ItemCode IS NOT NULL AND StockIn IS NOT NULL AND old.Posted <> 0 AND old.Cancel = 0
    AND old.InvLedger = 0 AND old.TranType IN (11, 21, 22, 42, 45) AND old.CompanyID IS NOT NULL
    AND old.FYID IS NOT NULL AND old.TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT new.CompanyID, new.FYID, ItemCode, new.TranDate, round(StockIn, 4), round(ifnull(ItemValue, 0), 4),
    ItemValue IS NOT NULL, 1
  FROM StockFlow
  WHERE TranNo = new.TranNo AND ItemCode IS NOT NULL AND StockIn IS NOT NULL AND new.Posted <> 0 AND new.Cancel = 0
    AND new.InvLedger = 0 AND new.TranType IN (11, 21, 22, 42, 45) AND new.CompanyID IS NOT NULL
    AND new.FYID IS NOT NULL AND new.TranDate IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
END;

-- A deleted document takes its lines away before the cascade deletes them.
CREATE TRIGGER Transactions_ReceiptTotals_Delete BEFORE DELETE ON Transactions
WHEN old.Posted <> 0 AND old.Cancel = 0 AND old.InvLedger = 0 AND old.TranType IN (11, 21, 22, 42, 45)
  AND old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL AND old.TranDate IS NOT NULL
BEGIN
  INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines)
  SELECT old.CompanyID, old.FYID, ItemCode, old.TranDate, -round(StockIn, 4), -round(ifnull(ItemValue, 0), 4),
    -(ItemValue IS NOT NULL), -1
  FROM StockFlow
  WHERE TranNo = old.TranNo AND ItemCode IS NOT NULL AND StockIn IS NOT NULL
  ON CONFLICT (CompanyID, FYID, ItemCode, TranDate)
  DO UPDATE SET Quantity = round(Quantity + excluded.Quantity, 4), ItemValue = round(ItemValue + excluded.ItemValue, 4),
    ValuedLines = ValuedLines + excluded.ValuedLines, Lines = Lines + excluded.Lines;
END;
-- ItemReceiptDayTotals: end

-- What the weighted-average costing last ran on, and the change counts that tell whether it
-- would write anything new. `StockLineChanges` counts, per company and year, every change of
-- a stock line (a line inserted or deleted; its document, item, location, quantities or value
-- changed) and of a document with stock lines (posted or unposted, cancelled or restored,
-- counted in stock or not, given another type, moved to another date, year or company,
-- deleted), by the document's company and year (both, for a move). `ItemCostChanges` counts
-- per cost column (1 ValuationCost1, the opening costs; 2 ValuationCost2) every item added or
-- deleted, every change of an item's code, category or costing method, and every change of
-- that column's cost, the costing's own writes included. `CostRuns` holds one row per cost
-- column: the company, year and days of its last run (a Null day: no bound) and the counts of
-- that company's year and of that column as they stood after it. A run finding its row equal
-- to what it would run on writes nothing. `StockValues` keeps the values of the stock in hand
-- last worked out (per cost column, company, year and day: 2 the lines up to the day at
-- ValuationCost2, 1 the lines before it at ValuationCost1) with the counts they were worked
-- out on; a value asked for again on the same counts is read from it, and a row on other
-- counts is never read again. The triggers keep the counts in the transaction that writes
-- the lines, documents or items; the start-up repair runs the text between the two marker
-- lines on a file that lacks any of it, with no count, run or value kept, so that the first
-- run costs and values.
-- CostRuns: begin
CREATE TABLE StockLineChanges (
  CompanyID INTEGER NOT NULL,
  FYID      INTEGER NOT NULL,
  Changes   INTEGER NOT NULL,
  PRIMARY KEY (CompanyID, FYID)
) STRICT, WITHOUT ROWID;

CREATE TABLE ItemCostChanges (
  CostColumn INTEGER PRIMARY KEY CHECK (CostColumn IN (1, 2)),
  Changes    INTEGER NOT NULL
) STRICT;

CREATE TABLE CostRuns (
  CostColumn  INTEGER PRIMARY KEY CHECK (CostColumn IN (1, 2)),
  CompanyID   INTEGER NOT NULL,
  FYID        INTEGER NOT NULL,
  FirstDay    TEXT CHECK (FirstDay IS NULL OR FirstDay GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  LastDay     TEXT CHECK (LastDay IS NULL OR LastDay GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  LineChanges INTEGER NOT NULL,
  ItemChanges INTEGER NOT NULL
) STRICT;

CREATE TABLE StockValues (
  CostColumn  INTEGER NOT NULL CHECK (CostColumn IN (1, 2)),
  CompanyID   INTEGER NOT NULL,
  FYID        INTEGER NOT NULL,
  Day         TEXT NOT NULL CHECK (Day GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  Value       REAL NOT NULL,
  LineChanges INTEGER NOT NULL,
  ItemChanges INTEGER NOT NULL,
  PRIMARY KEY (CostColumn, CompanyID, FYID, Day)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER StockFlow_CostChanges_Insert AFTER INSERT ON StockFlow
BEGIN
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo = new.TranNo AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

-- A line deleted with its document (the cascade) finds no document here: the document's
-- delete below has counted it.
CREATE TRIGGER StockFlow_CostChanges_Delete AFTER DELETE ON StockFlow
BEGIN
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo = old.TranNo AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER StockFlow_CostChanges_Update
AFTER UPDATE OF TranNo, ItemCode, LocationID, StockIn, StockOut, ItemValue ON StockFlow
WHEN old.TranNo IS NOT new.TranNo OR old.ItemCode IS NOT new.ItemCode OR old.LocationID IS NOT new.LocationID
  OR old.StockIn IS NOT new.StockIn OR old.StockOut IS NOT new.StockOut OR old.ItemValue IS NOT new.ItemValue
BEGIN
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo IN (old.TranNo, new.TranNo) AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER Transactions_CostChanges_Update
AFTER UPDATE OF Posted, Cancel, InvLedger, TranType, TranDate, CompanyID, FYID ON Transactions
WHEN (old.Posted IS NOT new.Posted OR old.Cancel IS NOT new.Cancel OR old.InvLedger IS NOT new.InvLedger
  OR old.TranType IS NOT new.TranType OR old.TranDate IS NOT new.TranDate OR old.CompanyID IS NOT new.CompanyID
  OR old.FYID IS NOT new.FYID) AND EXISTS (SELECT 1 FROM StockFlow WHERE TranNo = new.TranNo)
BEGIN
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes)
  SELECT old.CompanyID, old.FYID, 1 WHERE old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes)
  SELECT new.CompanyID, new.FYID, 1 WHERE new.CompanyID IS NOT NULL AND new.FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER Transactions_CostChanges_Delete BEFORE DELETE ON Transactions
WHEN old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL AND EXISTS (SELECT 1 FROM StockFlow WHERE TranNo = old.TranNo)
BEGIN
  INSERT INTO StockLineChanges (CompanyID, FYID, Changes) VALUES (old.CompanyID, old.FYID, 1)
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER StockLevel3_CostChanges_Insert AFTER INSERT ON StockLevel3
BEGIN
  INSERT INTO ItemCostChanges (CostColumn, Changes) VALUES (1, 1), (2, 1)
  ON CONFLICT (CostColumn) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER StockLevel3_CostChanges_Delete AFTER DELETE ON StockLevel3
BEGIN
  INSERT INTO ItemCostChanges (CostColumn, Changes) VALUES (1, 1), (2, 1)
  ON CONFLICT (CostColumn) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER StockLevel3_CostChanges_Update
AFTER UPDATE OF ItemCode, CatID, ValuationType, ValuationCost1, ValuationCost2 ON StockLevel3
WHEN old.ItemCode IS NOT new.ItemCode OR old.CatID IS NOT new.CatID OR old.ValuationType IS NOT new.ValuationType
  OR old.ValuationCost1 IS NOT new.ValuationCost1 OR old.ValuationCost2 IS NOT new.ValuationCost2
BEGIN
  INSERT INTO ItemCostChanges (CostColumn, Changes)
  SELECT 1, 1 WHERE old.ItemCode IS NOT new.ItemCode OR old.CatID IS NOT new.CatID
    OR old.ValuationType IS NOT new.ValuationType OR old.ValuationCost1 IS NOT new.ValuationCost1
  ON CONFLICT (CostColumn) DO UPDATE SET Changes = Changes + 1;
  INSERT INTO ItemCostChanges (CostColumn, Changes)
  SELECT 2, 1 WHERE old.ItemCode IS NOT new.ItemCode OR old.CatID IS NOT new.CatID
    OR old.ValuationType IS NOT new.ValuationType OR old.ValuationCost2 IS NOT new.ValuationCost2
  ON CONFLICT (CostColumn) DO UPDATE SET Changes = Changes + 1;
END;
-- The stored running balances of the batch prints (SubTransactions.Balance and Status,
-- StockFlow.Balance) are walked again only when a line they walk may have changed:
-- `LedgerLineChanges` counts, per company and year, every change of a ledger line (a line
-- inserted or deleted; its document, account or amounts changed) and of a document with ledger
-- lines (posted or unposted, cancelled or restored, moved to another date, year or company,
-- deleted), as `StockLineChanges` counts those of the stock lines. `BalanceRuns` holds, per
-- table of lines, company and year, the count its last pass read the lines at, once that pass
-- has written the whole of its walk, and while a pass writes its parts the mark of its last
-- part, a number below 0 (src/reports/rules/StoredBalances.h); a pass finding the count there
-- writes nothing. The passes' own writes of the balances are not counted.
CREATE TABLE LedgerLineChanges (
  CompanyID INTEGER NOT NULL,
  FYID      INTEGER NOT NULL,
  Changes   INTEGER NOT NULL,
  PRIMARY KEY (CompanyID, FYID)
) STRICT, WITHOUT ROWID;

CREATE TABLE BalanceRuns (
  Lines     TEXT COLLATE NOCASE NOT NULL CHECK (Lines IN ('SubTransactions', 'StockFlow')),
  CompanyID INTEGER NOT NULL,
  FYID      INTEGER NOT NULL,
  Changes   INTEGER NOT NULL,
  PRIMARY KEY (Lines, CompanyID, FYID)
) STRICT, WITHOUT ROWID;

CREATE TRIGGER SubTransactions_BalanceChanges_Insert AFTER INSERT ON SubTransactions
BEGIN
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo = new.TranNo AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

-- A line deleted with its document (the cascade) finds no document here: the document's
-- delete below has counted it.
CREATE TRIGGER SubTransactions_BalanceChanges_Delete AFTER DELETE ON SubTransactions
BEGIN
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo = old.TranNo AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER SubTransactions_BalanceChanges_Update AFTER UPDATE OF TranNo, AccCode, Debit, Credit ON SubTransactions
WHEN old.TranNo IS NOT new.TranNo OR old.AccCode IS NOT new.AccCode OR old.Debit IS NOT new.Debit
  OR old.Credit IS NOT new.Credit
BEGIN
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes)
  SELECT CompanyID, FYID, 1 FROM Transactions
  WHERE TranNo IN (old.TranNo, new.TranNo) AND CompanyID IS NOT NULL AND FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER Transactions_BalanceChanges_Update
AFTER UPDATE OF Posted, Cancel, TranDate, CompanyID, FYID ON Transactions
WHEN (old.Posted IS NOT new.Posted OR old.Cancel IS NOT new.Cancel OR old.TranDate IS NOT new.TranDate
  OR old.CompanyID IS NOT new.CompanyID OR old.FYID IS NOT new.FYID)
  AND EXISTS (SELECT 1 FROM SubTransactions WHERE TranNo = new.TranNo)
BEGIN
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes)
  SELECT old.CompanyID, old.FYID, 1 WHERE old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes)
  SELECT new.CompanyID, new.FYID, 1 WHERE new.CompanyID IS NOT NULL AND new.FYID IS NOT NULL
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;

CREATE TRIGGER Transactions_BalanceChanges_Delete BEFORE DELETE ON Transactions
WHEN old.CompanyID IS NOT NULL AND old.FYID IS NOT NULL
  AND EXISTS (SELECT 1 FROM SubTransactions WHERE TranNo = old.TranNo)
BEGIN
  INSERT INTO LedgerLineChanges (CompanyID, FYID, Changes) VALUES (old.CompanyID, old.FYID, 1)
  ON CONFLICT (CompanyID, FYID) DO UPDATE SET Changes = Changes + 1;
END;
-- CostRuns: end

-- Receivable rows: one per invoice and one per settlement of it.
CREATE TABLE AgingDr (
  Serial        INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo        INTEGER REFERENCES Transactions (TranNo) ON DELETE CASCADE,
  DocNo         INTEGER,
  DocNo2        INTEGER,
  TranDate      TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  TranDate2     TEXT CHECK (TranDate2 IS NULL OR TranDate2 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  PartyCode     INTEGER,
  TranType      INTEGER,
  TrAmount      REAL,
  TrAmountExTax REAL,
  "Return"      REAL,
  Payment       REAL,
  WHTaxRt       REAL,
  WHTax         REAL,
  FloodTaxRt    REAL,
  FloodTax      REAL,
  STRt          REAL,
  STax          REAL,
  Discount      REAL,
  AdvAdj        REAL,
  TotPayment    REAL,
  FYID          INTEGER,
  CompanyID     INTEGER,
  DocType       INTEGER
) STRICT;
CREATE INDEX AgingDr_TranNo ON AgingDr (TranNo);
CREATE INDEX AgingDr_Party ON AgingDr (PartyCode, DocNo);
-- The aging: a year's open items by date, each item's rows together (its whole key), so that
-- the items are summed as they are read, without a sort, and its first days read first.
CREATE INDEX AgingDr_Date ON AgingDr (CompanyID, FYID, TranDate, DocNo, PartyCode, DocType);

-- Payable rows: one per bill and one per settlement of it.
CREATE TABLE AgingCr (
  Serial        INTEGER PRIMARY KEY AUTOINCREMENT,
  TranNo        INTEGER REFERENCES Transactions (TranNo) ON DELETE CASCADE,
  DocNo         INTEGER,
  DocNo2        INTEGER,
  VendorInvNo   TEXT COLLATE NOCASE,
  TranDate      TEXT CHECK (TranDate IS NULL OR TranDate GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  TranDate2     TEXT CHECK (TranDate2 IS NULL OR TranDate2 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'),
  PartyCode     INTEGER,
  TranType      INTEGER,
  TrAmount      REAL,
  TrAmountExTax REAL,
  "Return"      REAL,
  Payment       REAL,
  WHTaxRt       REAL,
  WHTax         REAL,
  FloodTaxRt    REAL,
  FloodTax      REAL,
  STRt          REAL,
  STax          REAL,
  Discount      REAL,
  AdvAdj        REAL,
  TotPayment    REAL,
  FYID          INTEGER,
  CompanyID     INTEGER,
  DocType       INTEGER
) STRICT;
CREATE INDEX AgingCr_TranNo ON AgingCr (TranNo);
CREATE INDEX AgingCr_Party ON AgingCr (PartyCode, DocNo);
CREATE INDEX AgingCr_Date ON AgingCr (CompanyID, FYID, TranDate, VendorInvNo, DocNo, PartyCode, DocType);

-- OpenItemTypes: begin
-- An open item is the document that opened it: its type (DocType) and number (DocNo), with its
-- date and party, of one year and company. The row of an invoice, bill, journal or opening
-- balance (the types below) names its own type; a settlement row (receipt, payment, return) that
-- names none takes the type of the item its number, date and party name (bills: and the
-- vendor's invoice number), the earliest row of a posted, not cancelled document first. A row
-- that names no such item keeps none and counts in no item.
CREATE TRIGGER AgingDr_DocType AFTER INSERT ON AgingDr WHEN new.DocType IS NULL
BEGIN
  UPDATE AgingDr SET DocType = CASE WHEN AgingDr.TranType IN (11, 31, 32, 41) THEN AgingDr.TranType ELSE (
    SELECT ifnull(i.DocType, i.TranType) FROM AgingDr AS i LEFT JOIN Transactions AS t ON t.TranNo = i.TranNo
    WHERE i.TranType IN (11, 31, 32, 41) AND i.PartyCode = AgingDr.PartyCode AND i.DocNo = AgingDr.DocNo
      AND i.TranDate = AgingDr.TranDate AND i.FYID = AgingDr.FYID AND i.CompanyID = AgingDr.CompanyID
    ORDER BY ifnull(t.Posted <> 0 AND t.Cancel = 0, 0) DESC, i.Serial LIMIT 1) END
  WHERE Serial = new.Serial;
END;
CREATE TRIGGER AgingCr_DocType AFTER INSERT ON AgingCr WHEN new.DocType IS NULL
BEGIN
  UPDATE AgingCr SET DocType = CASE WHEN AgingCr.TranType IN (11, 21, 22, 41) THEN AgingCr.TranType ELSE (
    SELECT ifnull(i.DocType, i.TranType) FROM AgingCr AS i LEFT JOIN Transactions AS t ON t.TranNo = i.TranNo
    WHERE i.TranType IN (11, 21, 22, 41) AND i.PartyCode = AgingCr.PartyCode AND i.DocNo = AgingCr.DocNo
      AND i.VendorInvNo IS AgingCr.VendorInvNo AND i.TranDate = AgingCr.TranDate AND i.FYID = AgingCr.FYID
      AND i.CompanyID = AgingCr.CompanyID
    ORDER BY ifnull(t.Posted <> 0 AND t.Cancel = 0, 0) DESC, i.Serial LIMIT 1) END
  WHERE Serial = new.Serial;
END;
-- OpenItemTypes: end

------------------------------------------------------------------------------------------
-- Scratch
------------------------------------------------------------------------------------------

-- Balance-sheet scratch rows of the last run, emptied and refilled by every run.
CREATE TABLE TempBS (
  TypeID   INTEGER,
  NatureID INTEGER,
  Type     TEXT COLLATE NOCASE,
  Balance  REAL
) STRICT;
