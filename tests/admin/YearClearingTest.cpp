// Clearing a company's year: what goes, what stays, the new opening document, and a failure at
// any step leaving the file as it was.
#include "YearsRows.h"

#include "admin/YearClearing.h"

#include <QDateTime>

namespace {

using ClearingTest = yearstest::YearsOf<testsupport::RulesTest>;

const char* const kClearingTables[] = {"Transactions",    "SubTransactions", "StockFlow",      "AgingDr",
                                       "AgingCr",         "AccDayTotals",    "StockDayTotals", "ItemReceiptDayTotals"};

class YearClearingTest : public ClearingTest {
protected:
    void SetUp() override
    {
        ClearingTest::SetUp();
        const auto& d = session().database();
        const QDate day = session().FYStart.addDays(10);
        // The file's closing-stock document of company 1 carries amounts, so its day totals show.
        session().execute(db::Sql("UPDATE SubTransactions SET Debit = 40 WHERE TranNo = ? AND AccCode = 13001001",
                                  {kClosing}));
        session().execute(db::Sql("UPDATE SubTransactions SET Credit = 40 WHERE TranNo = ? AND AccCode = 50001006",
                                  {kClosing}));
        // Company 1, year 1: a second opening document, an invoice and a bill.
        for (const testrows::Doc& doc : {testrows::Doc{101, 11, day}, testrows::Doc{102, 31, day, 300},
                                         testrows::Doc{103, 21, day, 200}, testrows::Doc{201, 31, day, 70, 1, 2},
                                         testrows::Doc{301, 31, day, 90, 2, 1}})
            testrows::InsertDoc(d, doc);
        for (int tranNo : {101, 102, 103, 201, 301}) {
            testrows::InsertLedgerLine(d, tranNo, 12001001, 25.0, db::Value());
            testrows::InsertLedgerLine(d, tranNo, 40001001, db::Value(), 25.0);
            testrows::InsertStockLine(d, tranNo, "ITM1", 3.0, db::Value(), 12.0);
        }
        aging("AgingDr", 102, 1, 1);
        aging("AgingDr", 201, 1, 1);  // a row of the year on another year's document
        aging("AgingDr", 201, 2, 1);
        aging("AgingDr", 301, 1, 2);
        aging("AgingCr", 103, 1, 1);
        aging("AgingCr", db::Value(), 1, 1);  // a row of the year on no document
    }

    void aging(const char* table, const db::Value& tranNo, int fyid, int company)
    {
        testrows::Insert(session().database(), table, {"TranNo", "DocNo", "PartyCode", "TranType", "TrAmount",
                                                       "FYID", "CompanyID"},
                         {tranNo, 7, 12001001, 31, 50.0, fyid, company});
    }

    // Every row of the tables a clearing writes, or the rows that are not of company 1's year 1.
    QStringList everything(bool othersOnly = false)
    {
        QStringList out;
        for (const char* table : kClearingTables) {
            const QString t = QLatin1String(table);
            QString where;
            if (othersOnly)
                where = t == QLatin1String("SubTransactions") || t == QLatin1String("StockFlow")
                            ? QStringLiteral(" WHERE TranNo NOT IN (SELECT TranNo FROM Transactions WHERE FYID = 1 "
                                             "AND CompanyID = 1 AND TranType <> 51)")
                            : QStringLiteral(" WHERE NOT (FYID = 1 AND CompanyID = 1)");
            for (const QString& row : rows(db::Sql(QStringLiteral("SELECT * FROM %1%2 ORDER BY 1, 2, 3, 4, 5")
                                                       .arg(t, where))))
                out << t + QLatin1Char(':') + row;
        }
        return out;
    }

    YearClearing clearing() const
    {
        return {.CompanyID = 1,
                .FYID = 1,
                .FYStart = session().FYStart,
                .KrovUser = 3,
                .now = QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30))};
    }

    static constexpr int kClosing = 6;  // the file's closing-stock document of company 1, year 1
};

} // namespace

using admin::ClearYear;
using admin::YearClearing;

TEST_F(YearClearingTest, LeavesTheClosingDocumentAndOneNewOpeningDocument)
{
    const QStringList others = everything(true);
    ASSERT_TRUE(ClearYear(clearing(), session().database()));

    const QString dayBefore = session().FYStart.addDays(-1).toString(Qt::ISODate);
    EXPECT_EQ(rows(db::Sql("SELECT TranNo, TranType, DocNo, DocNo2, TranDate, Posted, UserAdded, TimeAdded, "
                           "UserEdited, TimeEdited FROM Transactions WHERE FYID = 1 AND CompanyID = 1 ORDER BY "
                           "TranType DESC")),
              (QStringList{QStringLiteral("%1|51|1|1|%2|1|1|").arg(kClosing).arg(session().FYEnd.toString(Qt::ISODate)) +
                               value(db::Sql("SELECT TimeAdded & '|1|' & TimeEdited FROM Transactions WHERE "
                                             "TranNo = ?",
                                             {kClosing})),
                           QStringLiteral("302|11|1|1|%1|1|3|2026-12-01 10:20:30|3|2026-12-01 10:20:30").arg(dayBefore)}));
    // Apart from its company, date and stamps, the new document is the one a new year gives.
    const char* kColumns = "DocNo, DocNo2, Nature, EmpID, JobIDFrom, JobIDTo, Desc, TranType, D1, D1Date, D2, D2Date, "
                           "PartyCode, PartyCode2, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, "
                           "Text10, Text11, Text12, Numeric1, Numeric2, Discount, Tax1, Tax2, AdditionalTax, Carriage, "
                           "TrAmount, Received, Balance, WordsAmt, LocationFrom, LocationTo, FYID, Posted, Cancel, "
                           "InvLedger";
    EXPECT_EQ(value(db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = 302").arg(QLatin1String(kColumns)))),
              value(db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranType = 11 AND FYID = 1 AND "
                                           "CompanyID = 2")
                                .arg(QLatin1String(kColumns)))));

    // The closing-stock document keeps its two lines; nothing else of the year is left.
    EXPECT_EQ(rows(db::Sql("SELECT s.TranNo, s.AccCode, s.Debit, s.Credit FROM SubTransactions s INNER JOIN "
                           "Transactions t ON t.TranNo = s.TranNo WHERE t.FYID = 1 AND t.CompanyID = 1 ORDER BY "
                           "s.Serial")),
              (QStringList{QStringLiteral("%1|13001001|40|-").arg(kClosing), QStringLiteral("%1|50001006|-|40").arg(kClosing)}));
    const struct {
        const char* what;
        const char* count;
    } gone[] = {
        {"SELECT count(*) FROM StockFlow WHERE TranNo IN (101, 102, 103)", "0"},
        {"SELECT count(*) FROM SubTransactions WHERE TranNo IN (101, 102, 103)", "0"},
        {"SELECT count(*) FROM AgingDr WHERE FYID = 1 AND CompanyID = 1", "0"},
        {"SELECT count(*) FROM AgingCr WHERE FYID = 1 AND CompanyID = 1", "0"},
        {"SELECT count(*) FROM StockDayTotals WHERE FYID = 1 AND CompanyID = 1", "0"},
        {"SELECT count(*) FROM ItemReceiptDayTotals WHERE FYID = 1 AND CompanyID = 1", "0"},
        {"SELECT count(*) FROM AccDayTotals WHERE FYID = 1 AND CompanyID = 1 AND NOT (AccCode IN (13001001, "
         "50001006) AND Debit + Credit = 40)",
         "0"},
        {"SELECT count(*) FROM AccDayTotals WHERE FYID = 1 AND CompanyID = 1", "2"},
    };
    for (const auto& g : gone)
        EXPECT_EQ(value(db::Sql(QString::fromLatin1(g.what))), QLatin1String(g.count)) << g.what;
    // Other companies and other years are as they were.
    EXPECT_EQ(everything(true), others);
}

TEST_F(YearClearingTest, AFailureAtAnyStepLeavesTheFileAsItWas)
{
    const struct {
        const char* step;
        const char* trigger;
    } cases[] = {
        {"among the documents' lines", "BEFORE DELETE ON StockFlow WHEN old.TranNo = 102"},
        {"the receivable rows", "BEFORE DELETE ON AgingDr WHEN old.TranNo = 201"},
        {"the payable rows", "BEFORE DELETE ON AgingCr WHEN old.TranNo IS NULL"},
        {"the new opening document", "BEFORE INSERT ON Transactions"},
    };
    const QStringList before = everything();
    for (const auto& c : cases) {
        ASSERT_TRUE(session().database()->TryExecuteScript(
            QStringLiteral("CREATE TRIGGER ClearingRefused %1 BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                .arg(QLatin1String(c.trigger))));
        const db::Status s = ClearYear(clearing(), session().database());
        EXPECT_FALSE(s) << c.step;
        EXPECT_TRUE(admin::ClearFailureText(s).contains(QLatin1String("refused"))) << c.step;
        EXPECT_EQ(everything(), before) << c.step;
        ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral("DROP TRIGGER ClearingRefused;")));
    }
}
