-- Telquist Financials: the rows a new database file holds.
-- Runs once, right after schema.sql, on the file the program has just created.
-- Values that the program itself does not fix are chosen for a small trading business;
-- each such choice is marked "Chosen:".

------------------------------------------------------------------------------------------
-- Document types
------------------------------------------------------------------------------------------
-- Chosen: the long names and short codes, except those of 90, 95, 98, 99 and 100, which
-- are the program's own. Ledgers show "<Name> No. <serial>", registers "<short> <serial>".
INSERT INTO TranType (TranType, Name, short) VALUES
  (11,  'Opening Balance',           'OB'),
  (20,  'Inward Gate Pass',          'IGP'),
  (21,  'Purchase (Sales Tax)',      'PST'),
  (22,  'Purchase (Non Tax)',        'PNT'),
  (25,  'Purchase Return',           'PRT'),
  (28,  'Bank Payment',              'BP'),
  (29,  'Cash Payment',              'CP'),
  (30,  'Outward Gate Pass',         'OGP'),
  (31,  'Sales Tax Invoice',         'STI'),
  (32,  'Sale Invoice (Non Tax)',    'SI'),
  (35,  'Sale Return',               'SR'),
  (38,  'Bank Receipt',              'BR'),
  (39,  'Cash Receipt',              'CR'),
  (41,  'General Journal',           'JV'),
  (42,  'Production & Assembly',     'PA'),
  (43,  'Inventory Transfer',        'IT'),
  (45,  'Add Inventory',             'AI'),
  (47,  'Reduce Inventory',          'RI'),
  (51,  'Closing Stock',             'CS'),
  (90,  'Purchase Requisition',      'PR'),
  (91,  'Quotation',                 'QT'),
  (92,  'Purchase Order',            'PO'),
  (93,  'Sale Order',                'SO'),
  (94,  'Delivery Challan',          'DC'),
  (95,  'Bill of Material',          'BM'),
  (98,  'Material Issue Note',       'MI'),
  (99,  'Production Voucher',        'PDV'),
  (100, 'Customer Follow Ups',       'CF');

------------------------------------------------------------------------------------------
-- Rights: one row for every right the windows check; every operator is allowed (No).
------------------------------------------------------------------------------------------
-- Chosen: the names, except those of 36, 48, 50, 80, 81, 129, 130, 131, 161 to 175, 206
-- and 208, which are the program's own. A refusal reads "You do not have access to <name>".
-- Right 74 (Previous and Next of the customer follow-ups) gets a row too, so that the
-- administrator can deny it like any other.
INSERT INTO userrights (rightid, RightType) VALUES
  (2,   'Welcome Screen'),
  (12,  'Chart of Accounts'),
  (14,  'Accounts Opening Balances'),
  (22,  'Chart of Inventory'),
  (24,  'Inventory Opening Balances'),
  (25,  'Inventory Brands'),
  (26,  'Inventory Locations'),
  (28,  'Items Price Settings'),
  (30,  'Items Sales Tax Rates'),
  (32,  'Items Re-Order Levels'),
  (34,  'Items Cost Valuation Method'),
  (36,  'Posting Preferences'),
  (38,  'Inventory Movement Settings'),
  (41,  'Customer Regions'),
  (42,  'Business Sectors'),
  (43,  'Employees'),
  (44,  'Jobs'),
  (48,  'Add Purchase Requisitions'),
  (50,  'Edit Purchase Requisitions'),
  (52,  'Add Purchase Orders'),
  (54,  'Edit Purchase Orders'),
  (56,  'Add Purchases (Sales Tax)'),
  (57,  'Add Purchases (Non Tax)'),
  (58,  'Edit Purchases (Sales Tax)'),
  (59,  'Edit Purchases (Non Tax)'),
  (60,  'Add Purchase Returns'),
  (62,  'Edit Purchase Returns'),
  (64,  'Add Bank Payments'),
  (66,  'Edit Bank Payments'),
  (68,  'Add Cash Payments'),
  (70,  'Edit Cash Payments'),
  (74,  'Browse Customer Follow Ups'),
  (80,  'Add Customer Follow Ups'),
  (81,  'Edit Customer Follow Ups'),
  (82,  'Add Quotations'),
  (84,  'Edit Quotations'),
  (86,  'Add Sale Orders'),
  (88,  'Edit Sale Orders'),
  (90,  'Add Delivery Challans'),
  (92,  'Edit Delivery Challans'),
  (94,  'Add Sales Tax Invoices'),
  (95,  'Add Sale Invoices (Non Tax)'),
  (96,  'Edit Sales Tax Invoices'),
  (97,  'Edit Sale Invoices (Non Tax)'),
  (98,  'Add Sale Returns'),
  (100, 'Edit Sale Returns'),
  (102, 'Add Bank Receipts'),
  (104, 'Edit Bank Receipts'),
  (106, 'Add Cash Receipts'),
  (108, 'Edit Cash Receipts'),
  (122, 'Add General Journal Vouchers'),
  (124, 'Edit General Journal Vouchers'),
  (126, 'Add Inventory Transfers'),
  (128, 'Edit Inventory Transfers'),
  (129, 'Bill of Materials'),
  (130, 'Add Material Issue Notes'),
  (131, 'Edit Material Issue Notes'),
  (132, 'Add Production & Production Notes'),
  (134, 'Edit Production & Production Notes'),
  (142, 'Add Inventory Adjustments'),
  (144, 'Edit Inventory Adjustments'),
  (152, 'Add Inward Gate Passes'),
  (154, 'Edit Inward Gate Passes'),
  (156, 'Add Outward Gate Passes'),
  (158, 'Edit Outward Gate Passes'),
  (161, 'Post Purchases (Sales Tax)'),
  (162, 'Post Purchases (Non Tax)'),
  (163, 'Post Purchase Returns'),
  (164, 'Post Bank Payment'),
  (165, 'Post Cash Payment'),
  (166, 'Post Sales Tax Invoices'),
  (167, 'Post Non Tax Invoices'),
  (168, 'Post Sale Returns'),
  (169, 'Post Bank Receipts'),
  (170, 'Post Cash Receipts'),
  (171, 'Post General Journal'),
  (172, 'Post Inventory Transfers'),
  (173, 'Post Production & Assembly'),
  (174, 'Post Inventory Adjustments'),
  (175, 'Post Material Issue Notes'),
  (180, 'Journal Report'),
  (184, 'Print Vouchers'),
  (186, 'Product Serials Tracking'),
  (188, 'Items Below Re-Order Level'),
  (190, 'Purchase Orders Tracking'),
  (191, 'Sale Orders Tracking'),
  (192, 'Purchase Reports'),
  (193, 'Payments Report'),
  (196, 'Items Purchase Analysis'),
  (198, 'Purchase Activity Report - Invoice Wise'),
  (199, 'Purchase Activity Report - Party Wise'),
  (200, 'Accounts Payable Aging'),
  (206, 'Material Consumption Report'),
  (208, 'Production Report'),
  (212, 'Sale Reports'),
  (213, 'Recovery / Receipts Report'),
  (214, 'Sale Activity Reports'),
  (216, 'Items Sale & Services Analysis'),
  (220, 'Accounts Receivable Aging'),
  (224, 'Item-Wise Profit / (Loss)'),
  (230, 'Jobs Ledgers'),
  (232, 'Inventory Ledgers'),
  (236, 'Inventory Balances'),
  (240, 'Accounts Ledgers'),
  (242, 'Cash & Bank Balances'),
  (244, 'Customers'' Balances'),
  (246, 'Vendors'' Balances'),
  (248, 'Trial Balance'),
  (252, 'Income Statement'),
  (254, 'Balance Sheet');

------------------------------------------------------------------------------------------
-- Financial statements and the fixed chart of accounts
------------------------------------------------------------------------------------------
-- Chosen: the captions of the heads and natures, and which head each nature falls under.
-- Heads 1 and 2 are the two sides of the balance sheet, 3 and 4 the income statement.
INSERT INTO FS (FSID, FSType) VALUES
  (1, 'Assets'),
  (2, 'Equity & Liabilities'),
  (3, 'Gross Profit / (Loss)'),
  (4, 'Operating Expenses');

-- Natures 10 and 11, 20 and 21, and 61, 62 and 65 share the code range of their main types.
INSERT INTO FSNature (NatureID, FSID, AccNatureTop) VALUES
  (10, 1, 'Current Assets'),
  (11, 1, 'Non-Current Assets'),
  (20, 2, 'Current Liabilities'),
  (21, 2, 'Non-Current Liabilities'),
  (30, 2, 'Capital & Reserves'),
  (40, 3, 'Revenue'),
  (50, 3, 'Cost of Sales'),
  (60, 4, 'Selling & Distribution Expenses'),
  (61, 4, 'Administrative Expenses'),
  (62, 4, 'Financial Charges'),
  (65, 4, 'Other Expenses');

-- The fixed main types. Chosen: their names and natures.
INSERT INTO AccLevel1 (TypeID, Type, NatureID) VALUES
  (100, 'Cash',                            10),
  (110, 'Banks',                           10),
  (120, 'Customers',                       10),
  (130, 'Stock in Trade',                  10),
  (140, 'Advance Taxes',                   10),
  (210, 'Suppliers',                       20),
  (220, 'Taxes Payable',                   20),
  (320, 'Reserves',                        30),
  (400, 'Sales & Income',                  40),
  (500, 'Cost of Sales',                   50),
  (600, 'Selling & Distribution Expenses', 60);

-- The sub types of the fixed accounts. Chosen: their names.
INSERT INTO AccLevel2 (Level2ID, L2AccName, TypeID) VALUES
  (10001, 'Cash in Hand',             100),
  (11001, 'Bank Accounts',            110),
  (12001, 'Trade Debtors',            120),
  (13001, 'Inventory',                130),
  (14001, 'Advance Income Tax',       140),
  (21001, 'Trade Creditors',          210),
  (22001, 'Taxes Payable',            220),
  (32001, 'Accumulated Profit & Loss', 320),
  (40001, 'Sales',                    400),
  (50001, 'Cost of Goods Sold',       500),
  (50002, 'Direct Labour',            500),
  (50003, 'Factory Overheads',        500),
  (60001, 'Selling Expenses',         600);

-- The fixed accounts the documents post to by code, with the names the documents write.
-- Chosen: the names of 12001001, 21001001, 40001002, 50001003 and 50001008, which the
-- documents take from the chart, and that every fixed account is a protected default
-- account (Default = Yes), so that no editor renames or deletes it.
INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID, Contact, Address, Branch,
                       AccountTitle, AccountNo, Phone, Mobile, Fax, EMail, Website,
                       SalesTaxRegnNo, NTN, CreditLimit, CreditTerms, Remarks, "Default",
                       EmpID, SectorID, Region1ID, Region2ID)
SELECT AccCode, AccName, AccCode / 100000, AccCode / 1000, '', '', '', '', '', '', '', '',
       '', '', '', '', 0, '', '', 1, 0, 1, 1, 1
FROM (
  SELECT 10001001 AS AccCode, 'Cash in Hand' AS AccName
  UNION ALL SELECT 12001001, 'Cash Customer'
  UNION ALL SELECT 13001001, 'Closing Inventory'
  UNION ALL SELECT 14001001, 'Advance Income Tax Deducted'
  UNION ALL SELECT 21001001, 'Cash Supplier'
  UNION ALL SELECT 22001001, 'Income Tax Deducted of Other Parties'
  UNION ALL SELECT 22001002, 'Sales Tax Payable'
  UNION ALL SELECT 22001003, 'Further Tax on Unregistered Payable'
  UNION ALL SELECT 22001004, 'Flood Tax Payable'
  UNION ALL SELECT 32001001, 'Accumulated Profit & Loss'
  UNION ALL SELECT 40001001, 'Sales'
  UNION ALL SELECT 40001002, 'Sale Returns'
  UNION ALL SELECT 40001003, 'Discount Earned'
  UNION ALL SELECT 50001001, 'Opening Inventory'
  UNION ALL SELECT 50001002, 'Purchases'
  UNION ALL SELECT 50001003, 'Purchase Returns'
  UNION ALL SELECT 50001004, 'Carriage & Freight Inwards'
  UNION ALL SELECT 50001005, 'Cost of Inventory Adjusted'
  UNION ALL SELECT 50001006, 'Closing Inventory'
  UNION ALL SELECT 50001008, 'Cost of Goods Manufactured'
  UNION ALL SELECT 50002001, 'Labour Wages'
  UNION ALL SELECT 50003001, 'Factory Overhead'
  UNION ALL SELECT 60001001, 'Carriage & Freight Outwards'
  UNION ALL SELECT 60001002, 'Discount Given to Parties'
);

------------------------------------------------------------------------------------------
-- Default rows of the registers and the catalogue
------------------------------------------------------------------------------------------
-- Chosen: the names of the default region, sub region, sector, brand, location and of
-- the services category and its first sub category.
INSERT INTO Regions1 (Region1ID, Region1Name) VALUES (1, 'General');
INSERT INTO Regions2 (Region2ID, Region2Name, Region1ID) VALUES (1, 'General', 1);
INSERT INTO bizsectors (SectorID, SectorName) VALUES (1, 'General');
INSERT INTO Brands (BrandID, BrandName) VALUES (1, 'Unbranded');
INSERT INTO StockLocation (LocationID, LocationName, Description)
  VALUES (1, 'Main Store', 'Default stock location');
INSERT INTO StockLevel1 (CatID, CatName) VALUES ('Service', 'Services');
INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID)
  VALUES ('Service01', 'General Services', 'Service');

------------------------------------------------------------------------------------------
-- Currencies
------------------------------------------------------------------------------------------
-- Chosen: a short list, with ASCII symbols of at most three characters.
INSERT INTO Currencies (Serial, Country, "CCode  ", "Curency  ") VALUES
  (1,  'Australia',            'A$',  'Australian Dollars'),
  (2,  'Bangladesh',           'Tk',  'Taka'),
  (3,  'Canada',               'C$',  'Canadian Dollars'),
  (4,  'China',                'CNY', 'Yuan'),
  (5,  'European Union',       'EUR', 'Euros'),
  (6,  'India',                'Rs.', 'Rupees'),
  (7,  'Malaysia',             'RM',  'Ringgit'),
  (8,  'Pakistan',             'Rs.', 'Rupees'),
  (9,  'Saudi Arabia',         'SR',  'Riyals'),
  (10, 'Sri Lanka',            'Rs.', 'Rupees'),
  (11, 'United Arab Emirates', 'AED', 'Dirhams'),
  (12, 'United Kingdom',       'GBP', 'Pounds'),
  (13, 'United States',        '$',   'US Dollars');

------------------------------------------------------------------------------------------
-- Companies
------------------------------------------------------------------------------------------
-- A file holds the five companies 1 to 5; no window adds one. Company 1 is active
-- (active = No); 2 to 5 are inactive (active = Yes) until the company register enables them.
-- Settings of every company:
--   Chosen: country Pakistan with its currency (Rupees, 'Rs.'), default location 1, empty
--   details and default terms.
--   Chosen: print layouts with the company header (no letterhead): non-tax invoice 1 (A4
--   with the discount column), sales tax invoice 3 ("Sales Tax Invoice"), quotation 1
--   (sales tax columns printed), purchase order 1, delivery challan 1; every letterhead top
--   margin 1440 twips (one inch).
--   Stock movement 23: inward gate passes and outward gate passes and delivery challans
--   stay out of stock; purchase bills and sale invoices move it. Posting preference Yes.
INSERT INTO Companies (CompanyID, name, address, telephones, fax, website, email, ntn,
                       SalesTaxReg, description, active, country, currencyname, ccode,
                       cserial, stocklocationid, QF, QTM, POF, POTM, DCF, DCTM, SIF, SITM,
                       SIFtax, SITMtax, StockMovement, Status, termsquote, termspo)
SELECT CompanyID, name, '', '', '', '', '', '', '', '', active, 'Pakistan', 'Rupees', 'Rs.',
       8, 1, 1, 1440, 1, 1440, 1, 1440, 1, 1440, 3, 1440, 23, 1, '', ''
FROM (
  SELECT 1 AS CompanyID, 'My Company' AS name, 0 AS active
  UNION ALL SELECT 2, 'Company 2', 1
  UNION ALL SELECT 3, 'Company 3', 1
  UNION ALL SELECT 4, 'Company 4', 1
  UNION ALL SELECT 5, 'Company 5', 1
);

------------------------------------------------------------------------------------------
-- The financial year of the day the file is made, running from 1 July to 30 June
------------------------------------------------------------------------------------------
INSERT INTO FinancialYear (FYID, FinancialYearStart, FinancialYearEnd, Abbreviation)
SELECT 1,
       printf('%04d-07-01', y),
       printf('%04d-06-30', y + 1),
       printf('%04d-%02d', y, (y + 1) % 100)
FROM (SELECT CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)
             - (CAST(strftime('%m', 'now', 'localtime') AS INTEGER) < 7) AS y);

-- The documents every year carries: for each of the five companies an opening-balance
-- document, dated on the first day, and a closing-stock document, dated on the last day,
-- with its two ledger lines.
INSERT INTO Transactions (DocNo, DocNo2, TranDate, Nature, EmpID, JobIDFrom, JobIDTo, "Desc",
                          TranType, D1, D1Date, D2, D2Date, PartyCode, PartyCode2,
                          Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,
                          Text10, Text11, Text12, Numeric1, Numeric2, Discount, Tax1, Tax2,
                          AdditionalTax, Carriage, TrAmount, Received, Balance, WordsAmt,
                          LocationFrom, LocationTo, FYID, CompanyID, UserAdded, TimeAdded,
                          UserEdited, TimeEdited, Posted, Cancel, InvLedger)
SELECT 1, 1, CASE d.TranType WHEN 11 THEN y.FinancialYearStart ELSE y.FinancialYearEnd END,
       '', 0, 0, 0, CASE d.TranType WHEN 11 THEN 'Opening Balance' ELSE 'Closing Balance' END,
       d.TranType, '', '', '', '', 0, 0, '', '', '', '', '', '', '', '', '', '', '', '',
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, y.FYID, d.CompanyID,
       1, datetime('now', 'localtime'), 1, datetime('now', 'localtime'), 1, 0, 0
FROM FinancialYear AS y,
     (SELECT 11 AS TranType, 1 AS CompanyID
      UNION ALL SELECT 11, 2 UNION ALL SELECT 11, 3 UNION ALL SELECT 11, 4
      UNION ALL SELECT 11, 5 UNION ALL SELECT 51, 1 UNION ALL SELECT 51, 2
      UNION ALL SELECT 51, 3 UNION ALL SELECT 51, 4 UNION ALL SELECT 51, 5) AS d
WHERE y.FYID = 1
ORDER BY d.TranType, d.CompanyID;

INSERT INTO SubTransactions (TranNo, AccCode, AccName, "Desc", Debit, Credit)
SELECT t.TranNo, l.AccCode, 'Closing Inventory', 'Closing Balance', l.Debit, l.Credit
FROM Transactions AS t,
     (SELECT 1 AS Line, 13001001 AS AccCode, 0 AS Debit, NULL AS Credit
      UNION ALL SELECT 2, 50001006, NULL, 0) AS l
WHERE t.TranType = 51 AND t.FYID = 1
ORDER BY t.TranNo, l.Line;

------------------------------------------------------------------------------------------
-- The administrator and the login defaults
------------------------------------------------------------------------------------------
-- User 1 starts with an empty password, which matches an empty password box.
INSERT INTO Users (UserID, UserName, Password, Notes) VALUES (1, 'Administrator', '', '');
INSERT INTO businessinfo (companyid, userid, fyid) VALUES (1, 1, 1);

------------------------------------------------------------------------------------------
-- Help texts of the trouble-shooting links (plain text)
------------------------------------------------------------------------------------------
INSERT INTO helpindex (id, Heading, Matter) VALUES
  (1, 'How can I change the date format being displayed in the software?',
   'The software shows dates in the short date format of your computer''s regional settings.' || char(10) || char(10) ||
   'To change it, open the region and language settings of your desktop, choose the date format you prefer (for example dd/MM/yyyy) and apply it. Close the software and start it again: every window then shows dates in the new format.' || char(10) || char(10) ||
   'The dates stored in your data do not change; only the way they are shown does.'),
  (2, 'What are the steps to be followed to start working in this software?',
   'Log in as the Administrator (the password is empty at first) and follow these steps:' || char(10) || char(10) ||
   '1. Administration, My Company: enter your business name, address, telephones and tax numbers.' || char(10) ||
   '2. Administration, Financial Years: check the dates of the current year, or add your year.' || char(10) ||
   '3. Administration, Currency: choose your country and currency.' || char(10) ||
   '4. Administration, User Logins and User Rights: add the operators and decide what each may do. Set your own password under Administration, Passwords.' || char(10) ||
   '5. Maintain, Chart of Accounts: add the accounts you need; add your customers, vendors and bank accounts with their own windows.' || char(10) ||
   '6. Maintain, Chart of Inventory: add categories, sub categories and items; add services under Chart of Services, and your stores under Inventory Locations.' || char(10) ||
   '7. Maintain, Accounts Opening Balances and Inventory Opening Balances: enter the balances you start with.' || char(10) ||
   '8. Maintain, Voucher Posting Preferences and Inventory Movement Settings: choose how documents are posted and which documents move stock.' || char(10) || char(10) ||
   'You can now record purchases, sales, receipts, payments and stock movements from the Purchases, Sales and Store menus.'),
  (3, 'How to move focus within controls of a form?',
   'Press Tab to move to the next box and Shift+Tab to move back. In the item and account lines of a document, Enter moves to the next cell.' || char(10) || char(10) ||
   'In a code box, type part of a code or name and press the Down arrow to move into the list; press Enter to take the entry and move on, or Esc to clear and close the list.' || char(10) || char(10) ||
   'In document windows Ctrl+S saves and Ctrl+P prints; in the master editors Ctrl+N adds, Ctrl+S saves and Esc cancels.'),
  (4, 'When I try to print some report, it displays the message "Report width is larger than the paper width." What should I do to correct this issue?',
   'The report is wider than the printable width of the paper set for your printer.' || char(10) || char(10) ||
   'Open the settings of your default printer and choose A4 paper in portrait orientation, with the smallest margins the printer allows; then print the report again. If the message stays, choose a printer that can print on A4 paper, or print to a PDF file.'),
  (5, 'When I try to save a transaction, it displays the message "Transaction date cannot be before starting date of financial year." or "Transaction date cannot be after ending date of financial year."',
   'Every document must be dated within the financial year you logged in to; its first and last days are shown in the status bar of the main window.' || char(10) || char(10) ||
   'Correct the date of the document so that it lies within the year, or close the software and log in again choosing the financial year in which the document belongs. The administrator adds new years under Administration, Financial Years.'),
  (6, 'How and when should I take back-up of my data?',
   'Take a back-up at the end of every working day, and always before clearing transactions or making large changes.' || char(10) || char(10) ||
   'When you close the main window, the software asks "Do you want to save back-up of your data?": answer Yes to start the back-up utility. You can also start it at any time from Administration, Back-Up Utility.' || char(10) || char(10) ||
   'Keep your back-ups on another disk or device as well, so that a failure of the computer does not take your data with it.');
