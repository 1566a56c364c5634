// A ledger read in parts: the first days of a busy account read apart from the rest give,
// joined, the lines of the one select in its order, and the running balance carried from part
// to part is the one worked out over every line at once.
#include "ReportRows.h"

#include "reports/rules/LedgerRows.h"

#include "platform/db/RowReader.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

using reportstest::DocFlags;
using reportstest::Line;
using reportstest::ReportRulesTest;

constexpr long long kSplitCash = 10001001;
constexpr long long kSplitSales = 40001001;

// The rows of the selects, one after another, in one recordset.
db::Recordset joined(const std::vector<db::Sql>& selects, db::Connection& connection, int partRows = -1)
{
    db::Recordset view;
    for (const db::Sql& select : selects) {
        db::RowReader rows;
        EXPECT_TRUE(rows.TryOpen(select, connection)) << select.text().toStdString();
        while (!rows.AtEnd()) {
            db::Recordset part;
            EXPECT_TRUE(rows.TryReadPart(partRows, &part));
            if (!view.IsOpen())
                view = std::move(part);
            else
                EXPECT_TRUE(view.TryAppendRows(part));
        }
    }
    return view;
}

struct SplitCase {
    const char* name;
    std::function<void(ReportRulesTest&)> documents;
    std::optional<std::pair<int, int>> period;
    bool split;     // whether the first days are read apart
    bool restHolds;  // whether lines come after them
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Lines of the cash account on days 1 to 30, two documents a day (the second with two of its
// lines, stored around another document's), and documents of other accounts between them.
void monthOfLines(ReportRulesTest& f)
{
    for (int d = 1; d <= 30; ++d) {
        f.doc(f.day(d), {{kSplitSales, {}, 5.0}});
        const long long t = f.doc(f.day(d), {{kSplitCash, double(d), {}}, {kSplitSales, {}, double(d)}});
        f.doc(f.day(d), {{kSplitCash, {}, 0.5 * d}, {kSplitSales, 0.5 * d, {}}});
        testrows::Insert(f.database(), "SubTransactions", {"TranNo", "AccCode", "Debit"}, {t, kSplitCash, 1.25});
    }
    f.doc(f.day(12), {{kSplitCash, 99.0, {}}}, DocFlags{.posted = false});
    f.doc(f.day(13), {{kSplitCash, 98.0, {}}}, DocFlags{.company = 2});
}

const SplitCase kSplitCases[] = {
    {"TheWholeYear", monthOfLines, std::nullopt, true, true},
    {"APeriodFromTheMiddle", monthOfLines, std::pair{10, 25}, true, true},
    {"APeriodWithoutLines", monthOfLines, std::pair{40, 50}, false, false},
    {"LinesOnFewerDaysThanTheFirstPartMayTake",
     [](ReportRulesTest& f) {
         f.doc(f.day(3), {{kSplitCash, 10.0, {}}});
         f.doc(f.day(5), {{kSplitCash, {}, 4.0}});
     },
     std::nullopt, true, false},
    {"AnUndatedDocumentComesFirstInOneSelect",
     [](ReportRulesTest& f) {
         monthOfLines(f);
         f.doc(QDate(), {{kSplitCash, 7.0, {}}});
     },
     std::nullopt, false, false},
    {"AnUndatedDocumentIsOutsideAnyPeriod",
     [](ReportRulesTest& f) {
         monthOfLines(f);
         f.doc(QDate(), {{kSplitCash, 7.0, {}}});
     },
     std::pair{5, 20}, true, true},
};

class LedgerSplit : public ReportRulesTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(LedgerSplit, TheFirstDaysAndTheRestAreTheLinesOfTheOneSelect)
{
    const SplitCase& c = GetParam();
    c.documents(*this);
    const db::Value account(kSplitCash);
    std::optional<reports::LedgerPeriod> period;
    if (c.period)
        period = reports::LedgerPeriod{day(c.period->first), day(c.period->second)};
    db::Connection connection(database());
    std::optional<reports::LedgerSplit> split;
    ASSERT_TRUE(reports::LedgerSplitSelects(account, period, 1, 1, connection, &split));
    EXPECT_EQ(split.has_value(), c.split);

    db::Recordset whole;
    ASSERT_TRUE(whole.TryOpen(reports::LedgerLinesSql(account, period, 1, 1), connection));
    std::optional<double> opening;
    if (period) {
        ASSERT_TRUE(reports::LedgerOpeningBalance(account, period->first, 1, 1, connection, &opening));
    }
    const reports::LedgerSums atOnce = reports::RunningBalances(whole, opening.value_or(0));

    const std::vector<db::Sql> selects = split ? std::vector<db::Sql>{split->firstDays, split->rest}
                                               : std::vector<db::Sql>{reports::LedgerLinesSql(account, period, 1, 1)};
    // Read in parts of three lines, the balance walked part by part.
    reports::LedgerRunning running(opening.value_or(0));
    db::Recordset view;
    for (const db::Sql& select : selects) {
        db::RowReader rows;
        ASSERT_TRUE(rows.TryOpen(select, connection));
        while (!rows.AtEnd()) {
            db::Recordset part;
            ASSERT_TRUE(rows.TryReadPart(3, &part));
            running.walk(part);
            if (!view.IsOpen())
                view = std::move(part);
            else
                ASSERT_TRUE(view.TryAppendRows(part));
        }
    }
    EXPECT_EQ(reportstest::DifferenceOf(view, whole), "");
    const reports::LedgerSums inParts = running.sums();
    EXPECT_EQ(inParts.debit, atOnce.debit);
    EXPECT_EQ(inParts.credit, atOnce.credit);
    EXPECT_EQ(inParts.balance, atOnce.balance);
    EXPECT_EQ(inParts.status, atOnce.status);
    if (split) {
        // The first days hold the first lines, and the rest the others.
        const db::Recordset first = joined({split->firstDays}, connection);
        const db::Recordset rest = joined({split->rest}, connection);
        EXPECT_GT(first.RecordCount(), 0);
        EXPECT_EQ(rest.RecordCount() > 0, c.restHolds);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledger, LedgerSplit, ::testing::ValuesIn(kSplitCases),
                         [](const ::testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

} // namespace
