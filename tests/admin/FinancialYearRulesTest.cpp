// The rules of the financial years: numbers, names, the date check and the documents a saved
// year carries.
#include "YearsRows.h"

#include "admin/FinancialYearRules.h"

using namespace admin;
using YearsTest = yearstest::YearsOf<testsupport::RulesTest>;

namespace {

QDate yearsDay(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

QStringList yearsTenHeaders(const char* opening, const char* closing)
{
    QStringList out;
    for (int company = 1; company <= 5; ++company)
        out << QStringLiteral("11|%1|%2|1|1|1").arg(company).arg(QLatin1String(opening));
    for (int company = 1; company <= 5; ++company)
        out << QStringLiteral("51|%1|%2|1|1|1").arg(company).arg(QLatin1String(closing));
    return out;
}

} // namespace

TEST(FinancialYearRules, NextNumberIsTheLargestPlusOneWithinAByte)
{
    const struct {
        std::optional<int> largest;
        std::optional<int> next;
    } cases[] = {{std::nullopt, 1}, {1, 2}, {7, 8}, {254, 255}, {255, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(NextYearNumber(c.largest), c.next) << c.largest.value_or(-1);
}

TEST(FinancialYearRules, AbbreviationAndDateCheck)
{
    const struct {
        const char* start;
        const char* end;
        const char* abbreviation;
        bool valid;
    } cases[] = {
        {"2023-07-01", "2024-06-30", "2023-24", true},
        {"2024-01-01", "2024-12-31", "2024-24", true},
        {"2023-04-01", "2025-03-31", "2023-25", true},
        {"2024-07-01", "2024-07-01", "2024-24", false},
        {"2024-07-01", "2024-06-30", "2024-24", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YearAbbreviation(yearsDay(c.start), yearsDay(c.end)), QLatin1String(c.abbreviation)) << c.start;
        EXPECT_EQ(YearDatesValid(yearsDay(c.start), yearsDay(c.end)), c.valid) << c.start << " " << c.end;
    }
}

TEST(FinancialYearRules, PickerDatesAreClampedToTheRange)
{
    EXPECT_EQ(ClampToYearPickers(yearsDay("2031-02-01")), yearsDay("2030-06-30"));
    EXPECT_EQ(ClampToYearPickers(yearsDay("1999-02-01")), yearsDay("2000-07-01"));
    EXPECT_EQ(ClampToYearPickers(yearsDay("2026-12-15")), yearsDay("2026-12-15"));
}

TEST_F(YearsTest, NewYearGetsTenPostedDocumentsAndClosingLines)
{
    ASSERT_TRUE(SaveYear({.FYID = 9, .start = yearsDay("2027-07-01"), .end = yearsDay("2028-06-30"), .isNew = true}, 1));

    EXPECT_EQ(rows(db::Sql("SELECT FYID, Abbreviation FROM FinancialYear WHERE FYID = 9")), QStringList{"9|2027-28"});
    EXPECT_EQ(headers(9), yearsTenHeaders("2027-07-01", "2028-06-30"));
    EXPECT_EQ(rows(db::Sql("SELECT DocNo, DocNo2, Desc, Cancel, InvLedger, TrAmount FROM Transactions WHERE FYID = 9 "
                           "GROUP BY DocNo, DocNo2, Desc, Cancel, InvLedger, TrAmount ORDER BY Desc DESC")),
              (QStringList{"1|1|Opening Balance|0|0|0", "1|1|Closing Balance|0|0|0"}));
    QStringList lines;
    for (int company = 1; company <= 5; ++company)
        lines << QStringLiteral("%1|13001001|Closing Inventory|Closing Balance|0|-").arg(company)
              << QStringLiteral("%1|50001006|Closing Inventory|Closing Balance|-|0").arg(company);
    EXPECT_EQ(rows(db::Sql("SELECT t.CompanyID, s.AccCode, s.AccName, s.Desc, s.Debit, s.Credit FROM SubTransactions s "
                           "INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE t.FYID = 9 ORDER BY s.Serial")),
              lines);
}

TEST_F(YearsTest, YearSavedAgainIsReDatedAndResetKeepingItsLines)
{
    ASSERT_TRUE(SaveYear({.FYID = 4, .start = yearsDay("2027-07-01"), .end = yearsDay("2028-06-30"), .isNew = true}, 1));
    session().execute(db::Sql("UPDATE Transactions SET Posted = 0, TrAmount = 12, UserAdded = 7, UserEdited = 7, "
                              "TimeAdded = '2027-07-02 10:00:00' WHERE FYID = 4"));
    session().execute(db::Sql("UPDATE SubTransactions SET Debit = 40 WHERE AccCode = 13001001 AND TranNo IN "
                              "(SELECT TranNo FROM Transactions WHERE FYID = 4 AND CompanyID = 2)"));
    const QStringList linesBefore = rows(db::Sql("SELECT Serial, TranNo, AccCode, Debit, Credit FROM SubTransactions "
                                                 "ORDER BY Serial"));

    ASSERT_TRUE(SaveYear({.FYID = 4, .start = yearsDay("2027-10-01"), .end = yearsDay("2028-09-30")}, 3));

    EXPECT_EQ(rows(db::Sql("SELECT Abbreviation, FinancialYearStart FROM FinancialYear WHERE FYID = 4")),
              QStringList{"2027-28|2027-10-01"});
    QStringList expected;
    for (int company = 1; company <= 5; ++company)
        expected << QStringLiteral("11|%1|2027-10-01|1|7|3").arg(company);
    for (int company = 1; company <= 5; ++company)
        expected << QStringLiteral("51|%1|2028-09-30|1|7|3").arg(company);
    EXPECT_EQ(headers(4), expected);
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 4 AND (TrAmount <> 0 OR "
                            "TimeAdded <> '2027-07-02 10:00:00')")),
              "0");
    EXPECT_EQ(rows(db::Sql("SELECT Serial, TranNo, AccCode, Debit, Credit FROM SubTransactions ORDER BY Serial")),
              linesBefore);
}

TEST_F(YearsTest, YearSavedAgainGetsTheDocumentsItLacks)
{
    // The year of a new file; a closing-stock document that went missing is made again.
    session().execute(db::Sql("DELETE FROM Transactions WHERE FYID = 1 AND TranType = 51 AND CompanyID = 3"));
    ASSERT_TRUE(SaveYear({.FYID = 1, .start = session().FYStart, .end = session().FYEnd}, 1));
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 1")), "10");
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM SubTransactions s INNER JOIN Transactions t ON t.TranNo = s.TranNo "
                            "WHERE t.FYID = 1 AND t.CompanyID = 3")),
              "2");
}

TEST_F(YearsTest, FailureWhileWritingTheDocumentsStoresNothing)
{
    ASSERT_TRUE(session().database()->TryExecuteScript(
        "CREATE TRIGGER YearsTestRefuse BEFORE INSERT ON SubTransactions WHEN NEW.AccCode = 50001006 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const db::Status s =
        SaveYear({.FYID = 2, .start = yearsDay("2027-07-01"), .end = yearsDay("2028-06-30"), .isNew = true}, 1);
    EXPECT_FALSE(s);
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM FinancialYear WHERE FYID = 2")), "0");
    EXPECT_EQ(value(db::Sql("SELECT count(*) FROM Transactions WHERE FYID = 2")), "0");

    // A year saved again whose missing document cannot be made keeps its row and dates.
    session().execute(db::Sql("DELETE FROM Transactions WHERE FYID = 1 AND TranType = 51 AND CompanyID = 5"));
    const QStringList before = headers(1);
    const QString yearBefore = value(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1"));
    EXPECT_FALSE(SaveYear({.FYID = 1, .start = yearsDay("2020-07-01"), .end = yearsDay("2021-06-30")}, 1));
    EXPECT_EQ(headers(1), before);
    EXPECT_EQ(value(db::Sql("SELECT FinancialYearStart FROM FinancialYear WHERE FYID = 1")), yearBefore);
}
