// Date texts: VB's date Format, the ISO form of the database, reading typed and shown dates,
// and Format of a text.

#include "platform/text/Text.h"

#include <gtest/gtest.h>

using namespace text;

namespace {

TEST(TextFormatDate, Table)
{
    const QDate tue(2024, 3, 5);
    const std::pair<const char*, const char*> cases[] = {
        {"MM-dd-yyyy", "03-05-2024"},
        {"mm-dd-yyyy", "03-05-2024"},
        {"mmm d, yyyy", "Mar 5, 2024"},
        {"mmm dd, yyyy", "Mar 05, 2024"},
        {"mmmm dd, yyyy", "March 05, 2024"},
        {"MMMM dd, yyyy", "March 05, 2024"},
        {"dd-mm-yyyy", "05-03-2024"},
        {"dd-MM-yy", "05-03-24"},
        {"dd-MM-yyyy", "05-03-2024"},
        {"d-M-yyyy", "5-3-2024"},
        {"dd/MM/yyyy", "05/03/2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"Long Date", "Tuesday, March 5, 2024"},
        {"Short Date", "03/05/2024"},
        {"Medium Date", "05-Mar-24"},
        {"", "03/05/2024"},
        {"YYYY", "2024"},
        {"q", "1"},
        {"y", "65"},
        {"\"Date: \"dd", "Date: 05"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(Format(tue, QString::fromUtf8(format)), QString::fromUtf8(expected)) << format;
    EXPECT_EQ(Format(QDate(2023, 7, 1), QStringLiteral("mmm d, yyyy")), QStringLiteral("Jul 1, 2023"));
    EXPECT_EQ(Format(QDate(), QStringLiteral("dd-mm-yyyy")), QString());
}

TEST(TextFormatDate, TimesAndMinutes)
{
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const std::pair<const char*, const char*> cases[] = {
        {"hh:mm:ss", "14:07:09"},            // mm after an hour is minutes
        {"mm:ss", "07:09"},                  // and before seconds
        {"hh:nn", "14:07"},
        {"h:nn AM/PM", "2:07 PM"},
        {"mm/dd/yyyy hh:mm", "03/05/2024 14:07"},
        {"dd-mm-yyyy", "05-03-2024"},
        {"", "03/05/2024 2:07:09 PM"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(Format(afternoon, QString::fromUtf8(format)), QString::fromUtf8(expected)) << format;
    EXPECT_EQ(Format(QDateTime(QDate(2024, 3, 5), QTime(9, 5)), QStringLiteral("hh:nn am/pm")),
              QStringLiteral("09:05 am"));
    EXPECT_EQ(Format(QDateTime(QDate(2024, 3, 5), QTime(0, 0)), QString()), QStringLiteral("03/05/2024"));
    EXPECT_EQ(Format(QDateTime(QDate(2024, 3, 5), QTime(0, 30)), QStringLiteral("h:nn AM/PM")),
              QStringLiteral("12:30 AM"));
}

TEST(TextParseDate, Table)
{
    const QDate mar5(2024, 3, 5);
    const std::pair<const char*, std::optional<QDate>> cases[] = {
        {"2024-03-05", mar5},
        {"2024-03-05 14:07:09", mar5},
        {"03-05-2024", mar5},
        {"3/5/2024", mar5},
        {"03/05/2024", mar5},
        {"05-Mar-2024", mar5},
        {"Mar 5, 2024", mar5},
        {"March 05, 2024", mar5},
        {"march 5, 2024", mar5},
        {"5 March 2024", mar5},
        {"05 mar  2024", mar5},
        {"5 March", std::nullopt},
        {"5 Foo 2024", std::nullopt},
        {"  03-05-2024 ", mar5},
        {"02-29-2024", QDate(2024, 2, 29)},
        {"02-29-2023", std::nullopt},
        {"13-01-2024", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"03-05-24", std::nullopt},
        {"03-05/2024", std::nullopt},
        {"Foo 5, 2024", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12.5", std::nullopt},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(ParseDate(QString::fromUtf8(t)), expected) << '"' << t << '"';
        EXPECT_EQ(IsDate(QString::fromUtf8(t)), expected.has_value()) << '"' << t << '"';
    }
}

// Every date a window shows in one of its reading forms reads back as the same day; read day
// first, the forms with the day first do, and those with the month's name as they do otherwise.
TEST(TextParseDate, ShownFormsReadBack)
{
    const char* forms[] = {"MM-dd-yyyy", "mm/dd/yyyy", "mmm d, yyyy", "mmmm dd, yyyy", "dd-mmm-yyyy", "Short Date"};
    const char* dayFirstForms[] = {"dd-mm-yyyy", "d/m/yyyy", "dd/mm/yyyy", "mmm d, yyyy", "dd-mmm-yyyy", "d mmmm yyyy"};
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
        for (const char* f : forms) {
            const QString shown = Format(d, QString::fromUtf8(f));
            ASSERT_EQ(ParseDate(shown), d) << shown.toStdString();
            ASSERT_EQ(FromIso(IsoDate(d)), d);
        }
        for (const char* f : dayFirstForms) {
            const QString shown = Format(d, QString::fromUtf8(f));
            ASSERT_EQ(ParseDate(shown, DateOrder::DayFirst), d) << shown.toStdString();
        }
        ASSERT_EQ(ParseDate(IsoDate(d), DateOrder::DayFirst), d);
    }
}

TEST(TextIsoDate, StoredForm)
{
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(IsoDate(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(IsoDate(QDate()), QString());
    EXPECT_EQ(IsoDateTime(stamp), QStringLiteral("2024-03-05 14:07:09"));
    EXPECT_EQ(FromIsoDateTime(QStringLiteral("2024-03-05 14:07:09")), stamp);
    EXPECT_EQ(FromIsoDateTime(QStringLiteral("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(FromIsoDateTime(QStringLiteral("2024-03-05 25:00:00")), std::nullopt);
    EXPECT_EQ(FromIso(QStringLiteral("2024-03-05 14:07:09")), QDate(2024, 3, 5));
    EXPECT_EQ(FromIso(QStringLiteral("2024-3-5")), std::nullopt);
    EXPECT_EQ(FromIso(QStringLiteral("03-05-2024")), std::nullopt);
    EXPECT_EQ(FromIso(QString()), std::nullopt);
}

TEST(TextFormatText, Table)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1234.5", "#,##0.00; (#,##0.00)", "1,234.50"},
        {" (5.00)", "#,##0.00; (#,##0.00)", " (5.00)"},
        {"-5", "0.00;(0.00)", "(5.00)"},
        {"1,000", "0.00", "1000.00"},
        {"2.675", "Fixed", "2.68"},
        {"Pcs", "#,##0.00", "Pcs"},          // a text that is not a number comes back unchanged
        {"", "0.00", ""},
        {"12.50", "", "12.50"},
        {"2024-03-05", "dd-mm-yyyy", "05-03-2024"},
        {"2024-03-05 14:07:09", "hh:nn", "14:07"},
        {"03-05-2024", "mmmm dd, yyyy", "March 05, 2024"},
        {"hello", "dd-mm-yyyy", "hello"},
        {"03-05-2024", "0.00", "03-05-2024"},
    };
    for (const auto& [value, format, expected] : cases)
        EXPECT_EQ(Format(QString::fromUtf8(value), QString::fromUtf8(format)), QString::fromUtf8(expected))
            << '"' << value << "\" with \"" << format << '"';
}

} // namespace
