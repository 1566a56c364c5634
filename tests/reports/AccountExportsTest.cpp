// The sheets of the account ledger and the trial balance, written from views built here with
// the columns of the windows' views and read back.
#include "ExportFixture.h"

#include "reports/accounts/AccountExports.h"

#include "support/Session.h"

namespace {

using exporttest::cellAt;
using sheetreadback::ReadSheet;
using sheetreadback::sheetSerial;

const QString kDate = QStringLiteral("TEXT CHECK (TranDate IS NULL OR TranDate GLOB "
                                     "'[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]')");

class AccountExportsTest : public exporttest::ExportTest<testsupport::SessionTest> {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        viewTable("LedgerView", QStringLiteral("TranDate %1, TranRefShort TEXT, d1 TEXT, [desc] TEXT, debit REAL, "
                                               "credit REAL, balance REAL, status TEXT")
                                    .arg(kDate));
        viewTable("SixView", QStringLiteral("AccCode INTEGER, AccName TEXT, ODiff REAL, OBalance REAL, OStatus TEXT, "
                                            "Debits REAL, Credits REAL, CDiff REAL, CBalance REAL, CStatus TEXT"));
        viewTable("TwoView", QStringLiteral("AccCode INTEGER, AccName TEXT, Debits REAL, Credits REAL"));
    }
    void ledgerLine(const QDate& date, const char* ref, db::Value debit, db::Value credit, double balance,
                    const char* status)
    {
        addRow("LedgerView", {"TranDate", "TranRefShort", "d1", "desc", "debit", "credit", "balance", "status"},
               {date, ref, "R-1", "line", debit, credit, balance, status});
    }
    // The ledger window's values: the account, the period, the brought-forward labels, the totals.
    reports::ExportView ledgerValues(const db::Recordset& rs, int periodBox, const QStringList& opening)
    {
        reports::ExportView v;
        v.view = &rs;
        v.periodBox = periodBox;
        v.from = QDate(2024, 3, 1);
        v.to = QDate(2024, 3, 31);
        v.today = QDate(2024, 6, 15);
        v.totals = {{"Acc", "Cash in Hand"},       {"OBLbl1", opening.value(0)}, {"OBLbl2", opening.value(1)},
                    {"OBLbl3", opening.value(2)}, {"TotalDr", "1,050.00"},      {"TotalCr", "200.00"},
                    {"Balance", "2350.00"},       {"Status", "Debit"}};
        return v;
    }
    ReadSheet exportLedger(const reports::ExportView& v)
    {
        session().shellRequests.clear();
        EXPECT_TRUE(reports::StartExcelExport(run(), reports::AccountLedgerSheet(), v));
        return opened();
    }
};

int lastRow(const ReadSheet& s)
{
    int last = 0;
    for (const auto& [address, cell] : s.cells) {
        int split = 0;
        while (split < address.size() && address.at(split).isLetter())
            ++split;
        last = std::max(last, address.mid(split).toInt());
    }
    return last;
}

// The ledger: the account's name only in A1, the period line by its box, the brought-forward
// line in row 5, the lines from row 6 (a debit line leaves its credit empty) and the totals in
// row n + 7.
TEST_F(AccountExportsTest, LedgerSheet)
{
    struct Case {
        const char* name;
        int periodBox;
        QStringList opening;
        int lines;
        const char* a2;
    };
    const Case cases[] = {
        {"no lines, brought forward", 1, {"Balance Brought Forward  ", "1500.00", "Debit"}, 0,
         "Ledger For The Period From March 01, 2024 To March 31, 2024"},
        {"no lines, nothing before", 1, {"", "", ""}, 0,
         "Ledger For The Period From March 01, 2024 To March 31, 2024"},
        {"three lines, the whole year", 0, {"", "", ""}, 3, "Ledger For The Period Ended On June 15, 2024"},
        {"three lines, brought forward", 1, {"Balance Brought Forward  ", "1500.00", "Debit"}, 3,
         "Ledger For The Period From March 01, 2024 To March 31, 2024"},
        {"grey box", 2, {"", "", ""}, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session().database()->TryExecute(db::Sql("DELETE FROM LedgerView")));
        const QDate d(2024, 3, 4);
        if (c.lines > 0) {
            ledgerLine(d, "JV 1", 1000.0, {}, 2500, "Debit");
            ledgerLine(d.addDays(1), "10", {}, 200.0, 2300, "Debit");  // a reference that reads as a number
            ledgerLine(d.addDays(2), "JV 3", 50.0, {}, 2350, "Debit");
        }
        const db::Recordset rs = view("LedgerView");
        const ReadSheet s = exportLedger(ledgerValues(rs, c.periodBox, c.opening));
        EXPECT_EQ(s.at("A1").value, QStringLiteral("Cash in Hand"));
        ASSERT_TRUE(s.has("A2"));
        EXPECT_EQ(s.at("A2").value, QString::fromLatin1(c.a2));
        EXPECT_TRUE(s.at("A2").bold);
        EXPECT_EQ(s.at("H4").value, QStringLiteral("Status"));
        if (c.opening.value(0).isEmpty()) {
            EXPECT_EQ(s.cellsInRow(5), 0);
        } else {
            EXPECT_EQ(s.at("D5").value, QStringLiteral("Balance Brought Forward  "));
            EXPECT_EQ(s.at("G5").value, QStringLiteral("1500"));
            EXPECT_FALSE(s.at("G5").text);
            EXPECT_EQ(s.at("H5").value, QStringLiteral("Debit"));
            EXPECT_FALSE(s.at("D5").bold);
            EXPECT_EQ(s.cellsInRow(5), 3);
        }
        if (c.lines == 0) {
            EXPECT_EQ(lastRow(s), c.opening.value(0).isEmpty() ? 4 : 5);
            continue;
        }
        EXPECT_EQ(s.at("A6").value, sheetSerial(d));
        EXPECT_EQ(s.at("B6").value, QStringLiteral("JV 1"));
        EXPECT_EQ(s.at("B7").value, QStringLiteral("10"));
        EXPECT_FALSE(s.at("B7").text);
        EXPECT_EQ(s.at("E6").value, QStringLiteral("1000"));
        EXPECT_FALSE(s.has("F6"));
        EXPECT_FALSE(s.has("E7"));
        EXPECT_EQ(s.at("G8").value, QStringLiteral("2350"));
        EXPECT_EQ(s.cellsInRow(9), 0);
        const QStringList totals{"1050", "200", "2350", "Debit"};
        for (int col = 5; col <= 8; ++col) {
            EXPECT_EQ(s.at(cellAt(col, 10)).value, totals[col - 5]) << col;
            EXPECT_TRUE(s.at(cellAt(col, 10)).bold) << col;
        }
        EXPECT_EQ(lastRow(s), 10);
        EXPECT_EQ(s.activeCell, QStringLiteral("H10"));
    }
}

// A ledger past the old 32,767-row sheet is written whole, its totals included.
TEST_F(AccountExportsTest, ALedgerOfThirtyThreeThousandLinesIsWrittenWhole)
{
    const int lines = 33000;
    ASSERT_TRUE(session().database()->TryExecuteScript(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO LedgerView (TranDate, TranRefShort, debit, balance, status) "
                       "SELECT '2024-03-04', 'JV ' || i, 1, i, 'Debit' FROM n")
            .arg(lines)));
    const db::Recordset rs = view("LedgerView");
    ASSERT_EQ(rs.RecordCount(), lines);
    const ReadSheet s = exportLedger(ledgerValues(rs, 1, {"", "", ""}));
    EXPECT_EQ(s.at(cellAt(2, lines + 5)).value, QStringLiteral("JV %1").arg(lines));
    EXPECT_EQ(s.at(cellAt(7, lines + 5)).value, QString::number(lines));
    EXPECT_EQ(s.at(cellAt(8, lines + 7)).value, QStringLiteral("Debit"));
    EXPECT_EQ(s.activeCell, cellAt(8, lines + 7));
}

// The trial balance in either shape: its period line always written, one row per account, the
// totals two rows below; in two columns exactly one of Debit and Credit filled.
TEST_F(AccountExportsTest, TrialBalanceSheets)
{
    addRow("SixView", {"AccCode", "AccName", "ODiff", "OBalance", "OStatus", "Debits", "Credits", "CDiff", "CBalance",
                       "CStatus"},
           {10001001, "Cash in Hand", 1000.0, 1000.0, "Debit", 200.0, 50.25, 1149.75, 1149.75, "Debit"});
    addRow("SixView", {"AccCode", "AccName", "ODiff", "OBalance", "OStatus", "Debits", "Credits", "CDiff", "CBalance",
                       "CStatus"},
           {40001001, "Sales", 0.0, 0.0, "Debit", 0.0, 300.0, -300.0, 300.0, "Credit"});
    addRow("TwoView", {"AccCode", "AccName", "Debits", "Credits"}, {10001001, "Cash in Hand", 1149.75, db::Value()});
    addRow("TwoView", {"AccCode", "AccName", "Debits", "Credits"}, {40001001, "Sales", db::Value(), 300.0});
    struct Case {
        bool six;
        const char* a2;
        QStringList headings;
        QHash<QString, QString> totals;
        std::map<QString, QString> cells;  // expected; a missing value: no cell
    };
    const Case cases[] = {
        {true,
         "From July 01, 2023 To June 30, 2024",
         {"Acc Code", "Account Name", "Opening Balance", "Status", "Debit", "Credit", "Closing Balance", "Status"},
         {{"OpenBalance", "1000.00  Debit "}, {"TotalDr", "200.00"}, {"TotalCr", "350.25"},
          {"CloseBalance", "849.75  Debit "}},
         {{"A5", "10001001"}, {"C5", "1000"}, {"D5", "Debit"}, {"F5", "50.25"}, {"H6", "Credit"},
          {"C8", "1000.00  Debit "}, {"D8", ""}, {"E8", "200"}, {"F8", "350.25"}, {"G8", "849.75  Debit "}, {"H8", ""}}},
        {false,
         "As On June 30, 2024",
         {"Acc Code", "Account Name", "Debit", "Credit"},
         {{"TDr", "1,149.75"}, {"TCr", "300.00"}},
         {{"B5", "Cash in Hand"}, {"C5", "1149.75"}, {"D5", ""}, {"C6", ""}, {"D6", "300"}, {"C8", "1149.75"},
          {"D8", "300"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.six ? "six columns" : "two columns");
        const db::Recordset rs = view(c.six ? "SixView" : "TwoView");
        reports::ExportView v;
        v.view = &rs;
        v.from = QDate(2023, 7, 1);
        v.to = QDate(2024, 6, 30);
        v.periodBox = 0;  // no box decides it
        v.totals = c.totals;
        session().shellRequests.clear();
        ASSERT_TRUE(reports::StartExcelExport(run(), reports::TrialBalanceSheet(c.six), v));
        const ReadSheet s = opened();
        EXPECT_EQ(s.at("A1").value, QStringLiteral("Trial Balance"));
        EXPECT_EQ(s.at("A2").value, QString::fromLatin1(c.a2));
        for (int col = 1; col <= c.headings.size(); ++col)
            EXPECT_EQ(s.at(cellAt(col, 4)).value, c.headings[col - 1]) << col;
        EXPECT_FALSE(s.has(cellAt(int(c.headings.size()) + 1, 4)));
        for (const auto& [cell, value] : c.cells) {
            if (value.isEmpty())
                EXPECT_FALSE(s.has(cell)) << cell.toStdString();
            else
                EXPECT_EQ(s.at(cell).value, value) << cell.toStdString();
        }
        EXPECT_EQ(s.cellsInRow(7), 0);
        EXPECT_EQ(lastRow(s), 8);
    }
}

} // namespace
