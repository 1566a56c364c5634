// The sheets of the party summaries, the registers and the item reports, written from views
// built here with the columns of those windows' views and read back.
#include "ExportFixture.h"

#include "reports/trade/TradeExports.h"

#include "support/Session.h"

#include <QFileInfo>

namespace {

using exporttest::cellAt;
using reports::RegisterSide;
using sheetreadback::ReadSheet;
using sheetreadback::sheetSerial;

const char* const kDateColumn = "TEXT CHECK (%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]')";

QString dateColumn(const char* name) { return QLatin1String(name) + QLatin1Char(' ') + QString::fromLatin1(kDateColumn).arg(QLatin1String(name)); }

class TradeExportsTest : public exporttest::ExportTest<testsupport::SessionTest> {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // The documents behind a party summary, the stock lines behind a register and an item report.
        viewTable("PartyDocs", QStringLiteral("DocNo INTEGER, TranType INTEGER, PartyCode2 INTEGER, Text1 TEXT, "
                                              "Text2 TEXT, Text4 TEXT, Text5 TEXT, TrAmount REAL, Carriage REAL, "
                                              "Tax1 REAL, Tax2 REAL"));
        viewTable("RegisterLines", dateColumn("TranDate") + QStringLiteral(
                                       ", DocNo INTEGER, D1 TEXT, TranType INTEGER, Text1 TEXT, Text4 TEXT, Text5 TEXT, "
                                       "Serial INTEGER, ItemCode TEXT, ItemName TEXT, StockIn REAL, StockOut REAL, "
                                       "Unit TEXT, Rate REAL, ItemValue REAL, Tax1Rate REAL, Tax1Amt REAL, "
                                       "Tax2Rate REAL, Tax2Amt REAL, TotalInclTax REAL"));
    }

    // The party summary's view of PartyDocs: one row per party group in name order, the returns
    // counted among the documents and subtracted in every amount.
    db::Recordset partyView()
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT PartyCode2, Text1, Text2, Text4, Text5, Count(DocNo) AS TotInvoices, "
                        "Sum(IIf(TranType=35,-(TrAmount-Carriage-Tax1-Tax2),TrAmount-Carriage-Tax1-Tax2)) AS TotExTax, "
                        "Sum(IIf(TranType=35,-Tax1,Tax1)) AS TotGST, Sum(IIf(TranType=35,-Tax2,Tax2)) AS TotSED, "
                        "Sum(IIf(TranType=35,-Carriage,Carriage)) AS TotCarriage, "
                        "Sum(IIf(TranType=35,-TrAmount,TrAmount)) AS TotTrAmount FROM PartyDocs "
                        "GROUP BY PartyCode2, Text1, Text2, Text4, Text5 ORDER BY Text1"),
                session().database(), db::adOpenStatic, db::adLockReadOnly);
        return rs;
    }
    void partyDoc(int docNo, int type, int code, const char* name, double amount, double carriage, double tax1,
                  double tax2)
    {
        addRow("PartyDocs", {"DocNo", "TranType", "PartyCode2", "Text1", "Text2", "Text4", "Text5", "TrAmount",
                             "Carriage", "Tax1", "Tax2"},
               {docNo, type, code, name, "12 Mall Road", "STRN-7", "NTN-3", amount, carriage, tax1, tax2});
    }

    // The register's view of RegisterLines, as the sale or purchase register orders it; a return
    // (35 or 25) signed in the quantity and the four amounts, its rates as stored.
    db::Recordset registerView(RegisterSide side)
    {
        const bool sale = side == RegisterSide::Sale;
        const QString ret = sale ? QStringLiteral("35") : QStringLiteral("25");
        const QString qty = sale ? QStringLiteral("StockOut") : QStringLiteral("StockIn");
        const QString back = sale ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral(
                    "SELECT TranDate, DocNo, D1, Text1, Text5, Text4, ItemCode, ItemName, %2 AS Qty, Unit, Rate, "
                    "Tax1Rate, Tax2Rate, IIf(TranType=%1,-%3,%2) AS TotQty, IIf(TranType=%1,-ItemValue,ItemValue) AS "
                    "TotExAmt, IIf(TranType=%1,-Tax1Amt,Tax1Amt) AS TotGST, IIf(TranType=%1,-Tax2Amt,Tax2Amt) AS "
                    "TotSED, IIf(TranType=%1,-TotalInclTax,TotalInclTax) AS TotInAmt FROM RegisterLines ORDER BY "
                    "TranDate, %4, Serial")
                            .arg(ret, qty, back, sale ? QStringLiteral("DocNo") : QStringLiteral("D1"))),
                session().database(), db::adOpenStatic, db::adLockReadOnly);
        return rs;
    }
    void registerLine(const QDate& date, int docNo, const char* d1, int type, int serial, const char* item,
                      db::Value in, db::Value out, double rate, double value, double tax1Rate, double tax1,
                      double tax2Rate, double tax2)
    {
        addRow("RegisterLines",
               {"TranDate", "DocNo", "D1", "TranType", "Text1", "Text4", "Text5", "Serial", "ItemCode", "ItemName",
                "StockIn", "StockOut", "Unit", "Rate", "ItemValue", "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt",
                "TotalInclTax"},
               {date, docNo, d1, type, "Khan Stores", "STRN-7", "NTN-3", serial, item, QStringLiteral("Item ") + item,
                in, out, "Pcs", rate, value, tax1Rate, tax1, tax2Rate, tax2, value + tax1 + tax2});
    }

    // The item report's view of RegisterLines: one row per item in code order, returns subtracted,
    // the rates of every line as stored.
    db::Recordset itemView()
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT ItemCode, ItemName, 'C1' AS Catid, Sum(IIf(TranType=35,-StockIn,StockOut)) AS Quantity, "
                        "Unit, Min(Rate) AS MinRate, Max(Rate) AS MaxRate, Avg(Rate) AS AvgRate, "
                        "Sum(IIf(TranType=35,-ItemValue,ItemValue)) AS ItemValues FROM RegisterLines "
                        "GROUP BY ItemCode, ItemName, Unit ORDER BY ItemCode"),
                session().database(), db::adOpenStatic, db::adLockReadOnly);
        return rs;
    }

    const QDate today_{2024, 6, 15};
};

QStringList headingsOf(const ReadSheet& s, int columns)
{
    QStringList out;
    for (int c = 1; c <= columns; ++c)
        out << (s.has(cellAt(c, 4)) ? s.at(cellAt(c, 4)).value : QString());
    return out;
}

// An empty view gives the title, the period line and the headings only, whatever the sheet.
TEST_F(TradeExportsTest, EmptyViewsGiveTitlePeriodAndHeadingsOnly)
{
    struct Case {
        const char* name;
        int kind;  // 0 party summary, 1 register, 2 item report
        RegisterSide side;
        const char* title;
        QStringList headings;
        std::map<int, int> widths;  // column -> width
    };
    const QStringList party{"Party Code", "Party Name", "Address", "N.T.N.", "S.T.R.N./C.N.I.C.", "No. of Invoices",
                            "Amt. Excl. Taxes", "Sales Tax", "Further Tax", "Carriage", "Amt. Incl. Taxes"};
    const QStringList reg{"Date", "Invoice No", "Party Name", "N.T.N.", "S.T.R.N./ C.N.I.C", "Item Description",
                          "Quantity", "Unit", "Rate", "Value Excl. Tax", "G.S.T. Rate %", "G.S.T. Amount",
                          "Further Tax Rate %", "Further Tax Amount", "Value Incl. Tax"};
    const QStringList item{"Item Code", "Item Name", "Quantity", "Unit", "Amount", "Minimum Rate", "Maximum Rate",
                           "Average Rate"};
    const Case cases[] = {
        {"sale summary", 0, RegisterSide::Sale,
         "SALE SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990", party, {{2, 10}, {3, 30}, {11, 15}}},
        {"purchase summary", 0, RegisterSide::Purchase,
         "PURCHASE SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990", party, {{1, 15}, {4, 15}}},
        {"sale register", 1, RegisterSide::Sale,
         "REGISTER OF SUPPLIES AND SALES (Under Section 22(1)(a) of the Sales Tax Act, 1990)", reg,
         {{1, 12}, {6, 35}, {8, 6}, {13, 12}, {15, 15}}},
        {"purchase register", 1, RegisterSide::Purchase,
         "REGISTER OF PURCHASES (Under Section 22(1)(a) of the Sales Tax Act, 1990)", reg, {{2, 10}, {7, 10}}},
        {"item sale report", 2, RegisterSide::Sale, "ITEM SALE REPORT", item, {{1, 15}, {2, 30}, {4, 8}, {8, 15}}},
        {"item purchase report", 2, RegisterSide::Purchase, "ITEM PURCHASE REPORT", item, {{3, 15}, {5, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().shellRequests.clear();
        const db::Recordset rs = c.kind == 0 ? partyView() : c.kind == 1 ? registerView(c.side) : itemView();
        ASSERT_EQ(rs.RecordCount(), 0);
        if (c.kind == 0)
            ASSERT_TRUE(reports::ExportPartySummary(c.side, rs, {.periodBox = 0, .today = today_}, run(), nullptr));
        else if (c.kind == 1)
            ASSERT_TRUE(reports::ExportRegister(c.side, rs, {.periodBox = 0, .today = today_}, run(), nullptr));
        else
            ASSERT_TRUE(reports::ExportItemReport(c.side, rs, {.periodBox = 0, .today = today_}, run(), nullptr));
        const ReadSheet s = opened();
        EXPECT_EQ(s.cells.size(), size_t(2 + c.headings.size()));
        EXPECT_EQ(s.at("A1").value, QString::fromLatin1(c.title));
        EXPECT_EQ(s.at("A2").value, QStringLiteral("For The Period Ended On  June 15, 2024"));
        EXPECT_EQ(headingsOf(s, int(c.headings.size())), c.headings);
        EXPECT_TRUE(s.at("A4").bold);
        EXPECT_EQ(s.activeCell, cellAt(int(c.headings.size()), 4));
        for (const auto& [column, width] : c.widths)
            EXPECT_EQ(int(s.widths.at(column)), width) << column;
    }
}

// One party with an invoice and a return: its row 5 (D the NTN, E the registration number, the
// return counted in F and subtracted in G to K), the totals boxes' texts in F7 to K7, as
// numbers; a name that would be a formula stays text.
TEST_F(TradeExportsTest, PartySummaryRowAndTotals)
{
    partyDoc(1, 31, 12001001, "=1+1", 1180, 20, 150, 10);
    partyDoc(2, 35, 12001001, "=1+1", 236, 0, 30, 6);
    const db::Recordset rs = partyView();
    ASSERT_EQ(rs.RecordCount(), 1);
    ASSERT_TRUE(reports::ExportPartySummary(
        RegisterSide::Sale, rs,
        {.periodBox = 1,
         .from = QDate(2024, 3, 1),
         .to = QDate(2024, 3, 31),
         .totals = {{"TotInv", "1,250"}, {"TotEx", "800.00"}, {"TotGST", "120.00"}, {"TotSED", "4.00"},
                    {"TotFr", "20.00"}, {"TotInc", " (12.50)"}}},
        run(), nullptr));
    const ReadSheet s = opened();
    EXPECT_EQ(s.at("A2").value, QStringLiteral("For The Period From  March 01, 2024  To  March 31, 2024"));
    const QStringList row5{"12001001", "=1+1", "12 Mall Road", "NTN-3", "STRN-7", "2", "800", "120", "4", "20", "944"};
    for (int c = 1; c <= 11; ++c)
        EXPECT_EQ(s.at(cellAt(c, 5)).value, row5[c - 1]) << c;
    EXPECT_TRUE(s.at("B5").text);
    EXPECT_FALSE(s.at("B5").formula);
    EXPECT_FALSE(s.at("F5").text);
    EXPECT_EQ(s.cellsInRow(6), 0);
    const QStringList totals{"1250", "800", "120", "4", "20", "-12.5"};
    for (int c = 6; c <= 11; ++c) {
        EXPECT_EQ(s.at(cellAt(c, 7)).value, totals[c - 6]) << c;
        EXPECT_FALSE(s.at(cellAt(c, 7)).text) << c;
        EXPECT_TRUE(s.at(cellAt(c, 7)).bold) << c;
    }
    EXPECT_EQ(s.cellsInRow(7), 6);
    EXPECT_EQ(s.activeCell, QStringLiteral("K7"));
}

// One code written with two names gives two rows, in name order.
TEST_F(TradeExportsTest, PartySummaryKeepsEachSpellingInNameOrder)
{
    partyDoc(1, 31, 12001001, "Khan Stores", 100, 0, 0, 0);
    partyDoc(2, 31, 12001001, "Khan Store", 50, 0, 0, 0);
    const db::Recordset rs = partyView();
    ASSERT_TRUE(reports::ExportPartySummary(RegisterSide::Purchase, rs, {.totals = {{"TotInv", "2"}}}, run(),
                                            nullptr));
    const ReadSheet s = opened();
    EXPECT_EQ(s.at("B5").value, QStringLiteral("Khan Store"));
    EXPECT_EQ(s.at("B6").value, QStringLiteral("Khan Stores"));
    EXPECT_EQ(s.at("A6").value, QStringLiteral("12001001"));
    EXPECT_EQ(s.at("F8").value, QStringLiteral("2"));
}

// Three lines of two invoices in rows 5 to 7, totals in J9, L9, N9, O9; a return line has its
// quantity and amounts negative and its rates as stored.
TEST_F(TradeExportsTest, SaleRegisterLinesReturnAndTotals)
{
    const QDate d(2024, 3, 5);
    registerLine(d, 7, "", 31, 1, "A1", {}, 10.0, 100, 1000, 17, 170, 3, 30);
    registerLine(d, 7, "", 31, 2, "B2", {}, 2.0, 50, 100, 17, 17, 0, 0);
    registerLine(d.addDays(1), 8, "", 35, 1, "A1", 5.0, {}, 100, 500, 17, 85, 3, 15);
    const db::Recordset rs = registerView(RegisterSide::Sale);
    ASSERT_EQ(rs.RecordCount(), 3);
    ASSERT_TRUE(reports::ExportRegister(RegisterSide::Sale, rs,
                                        {.periodBox = 0,
                                         .totals = {{"TEx", "600.00"}, {"TGST", "102.00"}, {"TSED", "15.00"},
                                                    {"TIn", "717.00"}},
                                         .today = today_},
                                        run(), nullptr));
    const ReadSheet s = opened();
    EXPECT_EQ(s.at("A5").value, sheetSerial(d));
    EXPECT_EQ(s.at("B5").value, QStringLiteral("7"));
    EXPECT_EQ(s.at("B6").value, QStringLiteral("7"));  // each line repeats its document
    EXPECT_EQ(s.at("D5").value, QStringLiteral("NTN-3"));
    EXPECT_EQ(s.at("E5").value, QStringLiteral("STRN-7"));
    EXPECT_EQ(s.at("F6").value, QStringLiteral("Item B2"));
    EXPECT_EQ(s.at("G5").value, QStringLiteral("10"));
    const std::pair<const char*, const char*> returnLine[] = {
        {"B7", "8"},   {"G7", "-5"},  {"H7", "Pcs"}, {"I7", "100"}, {"J7", "-500"},
        {"K7", "17"},  {"L7", "-85"}, {"M7", "3"},   {"N7", "-15"}, {"O7", "-600"},
    };
    for (const auto& [cell, value] : returnLine)
        EXPECT_EQ(s.at(QLatin1String(cell)).value, QLatin1String(value)) << cell;
    EXPECT_EQ(s.cellsInRow(8), 0);
    EXPECT_EQ(s.cellsInRow(9), 4);
    const std::pair<const char*, const char*> totals[] = {{"J9", "600"}, {"L9", "102"}, {"N9", "15"}, {"O9", "717"}};
    for (const auto& [cell, value] : totals) {
        EXPECT_EQ(s.at(QLatin1String(cell)).value, QLatin1String(value)) << cell;
        EXPECT_TRUE(s.at(QLatin1String(cell)).bold) << cell;
    }
    EXPECT_EQ(s.activeCell, QStringLiteral("O9"));
}

// The purchase register's invoice number is the vendor's, a text ordered as one: "10" before
// "9"; in the sheet each reads as typed, so both are numbers, and one that is no number a text.
TEST_F(TradeExportsTest, PurchaseRegisterTakesTheVendorsInvoiceNumber)
{
    const QDate d(2024, 3, 5);
    registerLine(d, 2, "9", 21, 1, "A1", 4.0, {}, 10, 40, 0, 0, 0, 0);
    registerLine(d, 1, "10", 21, 1, "A1", 6.0, {}, 10, 60, 0, 0, 0, 0);
    registerLine(d, 3, "V-9", 21, 1, "A1", 1.0, {}, 10, 10, 0, 0, 0, 0);
    const db::Recordset rs = registerView(RegisterSide::Purchase);
    ASSERT_TRUE(reports::ExportRegister(RegisterSide::Purchase, rs, {}, run(), nullptr));
    const ReadSheet s = opened();
    EXPECT_EQ(s.at("B5").value, QStringLiteral("10"));
    EXPECT_FALSE(s.at("B5").text);
    EXPECT_EQ(s.at("G5").value, QStringLiteral("6"));
    EXPECT_EQ(s.at("B6").value, QStringLiteral("9"));
    EXPECT_FALSE(s.at("B6").text);
    EXPECT_EQ(s.at("B7").value, QStringLiteral("V-9"));
    EXPECT_TRUE(s.at("B7").text);
}

// The average rate with all its decimals, the one total in column E.
TEST_F(TradeExportsTest, ItemReportRowsAndItsOneTotal)
{
    const QDate d(2024, 3, 5);
    registerLine(d, 1, "", 31, 1, "A1", {}, 1.0, 10, 10, 0, 0, 0, 0);
    registerLine(d, 2, "", 31, 1, "A1", {}, 1.0, 15, 15, 0, 0, 0, 0);
    registerLine(d, 3, "", 35, 1, "A1", 1.0, {}, 15, 15, 0, 0, 0, 0);
    registerLine(d, 4, "", 31, 1, "B2", {}, 2.0, 5, 10, 0, 0, 0, 0);
    const db::Recordset rs = itemView();
    ASSERT_EQ(rs.RecordCount(), 2);
    ASSERT_TRUE(reports::ExportItemReport(RegisterSide::Purchase, rs, {.totals = {{"Tot", "20.00"}}}, run(),
                                          nullptr));
    const ReadSheet s = opened();
    EXPECT_EQ(s.at("A1").value, QStringLiteral("ITEM PURCHASE REPORT"));
    const QStringList row5{"A1", "Item A1", "1", "Pcs", "10", "10", "15"};
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(s.at(cellAt(c, 5)).value, row5[c - 1]) << c;
    EXPECT_NEAR(s.at("H5").value.toDouble(), 40.0 / 3, 1e-12);
    EXPECT_GT(s.at("H5").value.size(), 12);  // not rounded
    EXPECT_EQ(s.at("A6").value, QStringLiteral("B2"));
    EXPECT_EQ(s.cellsInRow(8), 1);
    EXPECT_EQ(s.at("E8").value, QStringLiteral("20"));
    EXPECT_TRUE(s.at("E8").bold);
    EXPECT_EQ(s.activeCell, QStringLiteral("E8"));
}

// A write that fails part way leaves no file, opens nothing and names the failure; the window's
// Excel button is on again.
TEST_F(TradeExportsTest, AFailedWriteLeavesNothingAndOpensNothing)
{
    const QDate d(2024, 3, 5);
    registerLine(d, 1, "", 31, 1, "A1", {}, 1.0, 10, 10, 0, 0, 0, 0);
    registerLine(d, 2, "", 31, 1, "A1", {}, 1.0, 10, 1e308, 0, 0, 0, 1e308);  // a value including tax past a cell
    const db::Recordset rs = registerView(RegisterSide::Sale);
    ASSERT_TRUE(reports::ExportRegister(RegisterSide::Sale, rs, {}, run(), nullptr));
    EXPECT_FALSE(excelButton().isEnabled());
    forms::waitForWorkers();
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(folder_->entries().isEmpty()) << folder_->entries().join(',').toStdString();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Export Test"));
    EXPECT_TRUE(excelButton().isEnabled());
}

// The rows on screen more than a sheet holds (the sheet made small here): the export is not
// begun, the failure names them, nothing is written; with one row less it is.
TEST_F(TradeExportsTest, AViewOnScreenTooLongForASheetIsNotBegun)
{
    struct SheetRows {
        ~SheetRows() { reports::SetExportSheetRowsForTests(std::nullopt); }
    } restore;
    reports::SetExportSheetRowsForTests(7);
    const QDate d(2024, 3, 5);
    registerLine(d, 1, "", 31, 1, "A1", {}, 1.0, 10, 10, 0, 0, 0, 0);
    registerLine(d, 2, "", 31, 1, "A1", {}, 1.0, 10, 10, 0, 0, 0, 0);
    const db::Recordset two = registerView(RegisterSide::Sale);
    EXPECT_FALSE(reports::ExportRegister(RegisterSide::Sale, two, {}, run(), nullptr));
    EXPECT_TRUE(excelButton().isEnabled());
    forms::waitForWorkers();
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(folder_->entries().isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Export Test"));
    EXPECT_TRUE(msgBox().last().text.endsWith(
        QStringLiteral("The report has 2 rows: with its headings and totals that is 8 rows, more than the 7 rows a "
                       "sheet holds, so it has not been exported.")))
        << msgBox().last().text.toStdString();

    ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM RegisterLines WHERE DocNo = 2")));
    const db::Recordset one = registerView(RegisterSide::Sale);
    ASSERT_TRUE(reports::ExportRegister(RegisterSide::Sale, one, {}, run(), nullptr));
    EXPECT_EQ(opened().at("B5").value, QStringLiteral("1"));
}

} // namespace
