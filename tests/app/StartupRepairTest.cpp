// The start-up repair and upgrade on an older file, and the shared lists.
#include "app/ItemCosting.h"
#include "app/Passwords.h"
#include "app/SharedLists.h"
#include "app/StartupRepair.h"

#include "support/QueryPlans.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace testrows;

namespace {

class StartupRepair : public testsupport::RulesTest {
protected:
    long long count(const char* table, const QString& where)
    {
        return Scalar(session().database(), db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2").arg(QLatin1String(table), where)))
            .toLongLong();
    }
    app::RepairCounts run()
    {
        db::Connection conn(session().database());
        app::RepairCounts counts;
        EXPECT_TRUE(app::RepairAndUpgrade(conn, &counts, app::HashStrength::Minimum));
        return counts;
    }
};

const char* const kUpgradeRights =
    "rightid IN (36, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 48, 50, 130, 131, "
    "175, 206, 208, 129, 80, 81)";

} // namespace

TEST_F(StartupRepair, AddsTheMissingRowsAndDeletesOrphans)
{
    const auto& d = session().database();
    // An older file: none of the upgrade rows.
    session().execute(db::Sql(QStringLiteral("DELETE FROM userrights WHERE %1").arg(kUpgradeRights)));
    session().execute(db::Sql("DELETE FROM TranType WHERE TranType IN (90, 95, 98, 99, 100)"));
    // Orphans, and rows whose parent code names a missing parent (they stay).
    Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID"}, {99001001, "no sub type", 990});
    Insert(d, "AccLevel3", {"AccCode", "AccName", "Level2ID"}, {99001002, "no main type", 99001});
    Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {99001003, "missing parent", 990, 99001});
    Insert(d, "AccLevel2", {"Level2ID", "L2AccName"}, {99002, "no main type"});
    Insert(d, "StockLevel3", {"ItemCode", "ItemName", "SubCatID"}, {"X1", "no category", "Service01"});
    Insert(d, "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID"}, {"X2", "missing parent", "Nope", "Nope-01"});
    Insert(d, "StockLevel2", {"SubCatID", "SubCatName"}, {"Z01", "no category"});
    // An old file's plain password.
    Insert(d, "Users", {"UserID", "UserName", "Password"}, {5, "Clerk", "secret"});

    const app::RepairCounts c = run();
    EXPECT_EQ(c.accountsDeleted, 2);
    EXPECT_EQ(c.subTypesDeleted, 1);
    EXPECT_EQ(c.itemsDeleted, 1);
    EXPECT_EQ(c.subCategoriesDeleted, 1);
    EXPECT_EQ(c.rightsAdded, 25);
    EXPECT_EQ(c.documentTypesAdded, 5);
    EXPECT_EQ(c.passwordsHashed, 1);

    EXPECT_EQ(count("AccLevel3", "AccCode = 99001003"), 1);
    EXPECT_EQ(count("StockLevel3", "ItemCode = 'X2'"), 1);
    EXPECT_EQ(count("AccLevel3", "AccCode IN (99001001, 99001002)"), 0);
    EXPECT_EQ(count("userrights", QStringLiteral("%1 AND operator1 = 0 AND operator9 = 0").arg(QLatin1String(kUpgradeRights))), 25);
    EXPECT_EQ(Scalar(d, db::Sql("SELECT RightType FROM userrights WHERE rightid = 173")).toString(),
              "Post Production & Assembly");
    EXPECT_EQ(Scalar(d, db::Sql("SELECT short FROM TranType WHERE TranType = 99")).toString(), "PDV");
    const QString hash = Scalar(d, db::Sql("SELECT Password FROM Users WHERE UserID = 5")).toString();
    EXPECT_TRUE(app::IsPasswordHash(hash));
    EXPECT_TRUE(app::PasswordMatches("secret", hash));

    // A repaired file gets nothing more.
    const app::RepairCounts again = run();
    EXPECT_EQ(again.rightsAdded + again.documentTypesAdded + again.passwordsHashed + again.accountsDeleted, 0);
}

// A file of an earlier version keeps the closing-stock document of company 1 alone: the upgrade
// gives every other company its document of every year, as a new file has it, lines included.
TEST_F(StartupRepair, GivesEveryCompanyItsClosingStockDocument)
{
    const auto& d = session().database();
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranType = 51 AND CompanyID <> 1"));
    const QString firstLines = QStringLiteral(
        "SELECT Count(*) FROM SubTransactions s INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE "
        "t.TranType = 51 AND t.CompanyID = 1");
    const long long companyOneLines = Scalar(d, db::Sql(firstLines)).toLongLong();
    const long long companies = Scalar(d, db::Sql("SELECT Count(*) FROM Companies")).toLongLong();
    const long long years = Scalar(d, db::Sql("SELECT Count(*) FROM FinancialYear")).toLongLong();
    ASSERT_GT(companies, 1);

    const app::RepairCounts c = run();
    EXPECT_EQ(c.closingStockDocumentsAdded, (companies - 1) * years);
    EXPECT_EQ(count("Transactions", QStringLiteral("TranType = 51")), companies * years);
    for (int company = 2; company <= companies; ++company) {
        SCOPED_TRACE(company);
        db::Recordset rs;
        rs.Open(db::Sql("SELECT t.TranDate, t.[Desc], t.Posted, t.Cancel, s.AccCode, s.Debit, s.Credit "
                        "FROM Transactions t INNER JOIN SubTransactions s ON s.TranNo = t.TranNo "
                        "WHERE t.TranType = 51 AND t.CompanyID = ? AND t.FYID = 1 ORDER BY s.AccCode",
                        {company}),
                d);
        ASSERT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs["TranDate"].toString(),
                  Scalar(d, db::Sql("SELECT FinancialYearEnd FROM FinancialYear WHERE FYID = 1")).toString());
        EXPECT_EQ(rs["Desc"].toString(), "Closing Balance");
        EXPECT_EQ(rs["AccCode"].toLongLong(), 13001001);
        EXPECT_EQ(rs["Debit"].toDouble(), 0.0);
        EXPECT_TRUE(rs["Credit"].isNull());
        rs.MoveNext();
        EXPECT_EQ(rs["AccCode"].toLongLong(), 50001006);
        EXPECT_TRUE(rs["Debit"].isNull());
    }
    EXPECT_EQ(Scalar(d, db::Sql(firstLines)).toLongLong(), companyOneLines);  // company 1's stay as they were
    EXPECT_EQ(run().closingStockDocumentsAdded, 0);
}

TEST_F(StartupRepair, NamesTheDocumentOfEveryStoredOpenItemRow)
{
    const auto& d = session().database();
    // A file whose open-item rows keep only the number, date and party of their item (and so
    // none of the indexes over the item's type).
    ASSERT_TRUE(d->TryExecuteScript("DROP INDEX AgingDr_Date; DROP INDEX AgingCr_Date; "
                                    "DROP TRIGGER AgingDr_DocType; DROP TRIGGER AgingCr_DocType; "
                                    "ALTER TABLE AgingDr DROP COLUMN DocType; ALTER TABLE AgingCr DROP COLUMN DocType;"));
    const QDate date = session().FYStart.addDays(3);
    const auto row = [&](const char* table, int tranNo, int type, int docNo, const char* vendorInvNo = "") {
        InsertDoc(d, Doc{.tranNo = tranNo, .type = type, .date = date});
        QStringList f{"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "FYID", "CompanyID"};
        db::Params v{tranNo, docNo, date, QLatin1String(table) == "AgingDr" ? 12001001 : 21001001, type, 1, 1};
        if (QLatin1String(table) == "AgingCr") {
            f << "VendorInvNo";
            v.push_back(QString::fromLatin1(vendorInvNo));
        }
        Insert(d, table, f, v);
    };
    row("AgingDr", 901, 31, 5);
    row("AgingDr", 902, 32, 5);
    row("AgingDr", 903, 38, 5);  // either invoice: the earlier one
    row("AgingDr", 904, 32, 6);
    row("AgingDr", 905, 35, 6);
    row("AgingDr", 906, 11, 4);
    row("AgingDr", 907, 39, 9);  // names no invoice
    row("AgingCr", 911, 21, 3, "V1");
    row("AgingCr", 912, 28, 3, "V1");
    row("AgingCr", 913, 25, 3, "V2");  // names no bill

    const app::RepairCounts upgraded = run();
    EXPECT_TRUE(upgraded.openItemTypesAdded);
    EXPECT_EQ(upgraded.indexesAdded, 2);  // made once the column is there
    const auto types = [&](const char* table) {
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SELECT TranNo, DocType FROM %1 ORDER BY Serial").arg(QLatin1String(table))), d);
        QStringList out;
        for (; !rs.EOF(); rs.MoveNext())
            out << rs.Fields(0).value().toString() + QLatin1Char('|')
                       + (rs.Fields(1).value().isNull() ? QStringLiteral("-") : rs.Fields(1).value().toString());
        return out;
    };
    EXPECT_EQ(types("AgingDr"), (QStringList{"901|31", "902|32", "903|31", "904|32", "905|32", "906|11", "907|-"}));
    EXPECT_EQ(types("AgingCr"), (QStringList{"911|21", "912|21", "913|-"}));

    // Upgraded once; a row written later is named as it goes in.
    EXPECT_FALSE(run().openItemTypesAdded);
    row("AgingDr", 908, 39, 6);
    EXPECT_EQ(types("AgingDr").last(), "908|32");
}

TEST_F(StartupRepair, AGroupIsTestedByItsFirstRowOnly)
{
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid IN (174, 50)"));
    session().execute(db::Sql("DELETE FROM TranType WHERE TranType = 98"));
    const app::RepairCounts c = run();
    EXPECT_EQ(c.rightsAdded, 0);
    EXPECT_EQ(c.documentTypesAdded, 0);
    EXPECT_EQ(count("userrights", "rightid = 174"), 0);
    EXPECT_EQ(count("TranType", "TranType = 98"), 0);
}

// A file that lacks part of the costing's change counts (an earlier version's, or one whose
// counts went partly missing) costs at every run; the repair makes them whole and empty, after
// which a run is made once until something it reads changes.
TEST_F(StartupRepair, MakesTheCostCountsWholeSoThatARunIsMadeOnce)
{
    const auto& d = session().database();
    InsertItem(d, "A", 50);
    InsertDoc(d, Doc{1001, 21, session().FYStart.addDays(2)});
    InsertStockLine(d, 1001, "A", 4, nullptr, 100);
    const auto costed = [&] {
        bool made = false;
        EXPECT_TRUE(app::RunWeightedAverageCosting(session().Krovconn, session().CompanyID, session().FYID,
                                                   session().CostStartDate, session().CostEndDate, nullptr, &made));
        return made;
    };
    EXPECT_TRUE(costed());
    EXPECT_FALSE(costed());
    ASSERT_TRUE(d->TryExecuteScript(QStringLiteral("DROP TRIGGER StockFlow_CostChanges_Update;")));
    EXPECT_TRUE(costed());
    EXPECT_TRUE(costed());

    EXPECT_TRUE(run().costRunsAdded);
    EXPECT_EQ(count("CostRuns", "1"), 0);
    EXPECT_TRUE(costed());
    EXPECT_FALSE(costed());
    session().execute(db::Sql("UPDATE StockFlow SET StockIn = 5 WHERE TranNo = 1001"));
    EXPECT_TRUE(costed());
    EXPECT_DOUBLE_EQ(Scalar(d, db::Sql("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = 'A'")).toDouble(), 20.0);
    EXPECT_FALSE(run().costRunsAdded);
    EXPECT_FALSE(costed());
}

// A file measured by its first login while new, then filled: each later login's repair, run on
// a handle of its own as the program runs it, measures the file again only once a table holds
// more than four times the rows its statistics record (a chart keyed by its codes does not count
// as grown), and the window thread's handle, open since before, plans with what it measured: the
// year's receipts read through their own index in number order, no longer all of them sorted
// first because a new file's statistics count the documents as ten.
TEST_F(StartupRepair, MeasuresTheStatisticsAgainOnceATableHasGrownPastThem)
{
    const auto& d = session().database();
    const auto login = [&] {
        db::Status status;
        const std::shared_ptr<db::Database> own = db::Database::OpenExisting(d->path(), &status);
        EXPECT_TRUE(own) << status.message().toStdString();
        db::Connection conn(own);
        EXPECT_TRUE(app::RepairAndUpgrade(conn, nullptr, app::HashStrength::Minimum));
    };
    const db::Sql receipts("SELECT TranNo, DocNo FROM Transactions WHERE (TranType In (38, 39)) And (Posted = Yes) And "
                           "(FYID = ?) And (CompanyID = ?) ORDER BY DocNo",
                           {1, 1});
    const auto planOfReceipts = [&] {
        Scalar(d, receipts);  // run first, as the window runs it: the handle reads a changed schema again
        return PlanOf(d, receipts);
    };
    login();
    const long long documents = count("Transactions", "1");
    EXPECT_NE(planOfReceipts().find("TEMP B-TREE"), std::string::npos) << planOfReceipts();

    int tranNo = 1000;
    const auto addDocuments = [&](long long n) {
        for (long long i = 0; i < n; ++i, ++tranNo)
            InsertDoc(d, Doc{tranNo, tranNo % 2 ? 38 : 31, session().FYStart.addDays(tranNo % 40)});
    };
    const auto addStockLines = [&](int n) {
        for (int i = 0; i < n; ++i)
            InsertStockLine(d, 1000 + i, "A1", 1, nullptr, 10);
    };
    const struct {
        const char* what;
        std::function<void()> write;
        bool measured;
    } steps[] = {
        {"nothing written", [] {}, false},
        {"a quarter more documents", [&] { addDocuments(documents / 4); }, false},
        {"ten times the documents", [&] { addDocuments(documents * 10 - count("Transactions", "1")); }, true},
        {"as many again, twice what the statistics record", [&] { addDocuments(documents * 10); }, false},
        {"stock lines, none when measured", [&] { addStockLines(3); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        const db::Database::Mark before = d->mark();  // the file as this handle sees it
        login();
        EXPECT_EQ(d->mark() == before, !step.measured);
    }
    EXPECT_EQ(planOfReceipts().find("TEMP B-TREE"), std::string::npos) << planOfReceipts();
    EXPECT_NE(planOfReceipts().find("Transactions_Receipts"), std::string::npos) << planOfReceipts();
}

TEST_F(StartupRepair, MakesTheIndexesOfTheSchemaThatTheFileLacks)
{
    const auto& d = session().database();
    const auto has = [&](const char* index) {
        return Scalar(d, db::Sql("SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name = ?", {index}))
                   .toLongLong() == 1;
    };
    // An older file, made before the open items' date indexes, the summaries' indexes of each
    // side and the items' lines index, with the indexes those replaced (the summaries' of both
    // sides, and the typed parties' before it).
    ASSERT_TRUE(d->TryExecuteScript("DROP INDEX AgingDr_Date; DROP INDEX AgingCr_Date; DROP INDEX "
                                    "Transactions_SaleSums; DROP INDEX Transactions_PurchaseSums; CREATE INDEX "
                                    "Transactions_PartySums ON Transactions (CompanyID, FYID, Text1, PartyCode2) WHERE "
                                    "+TranType IN (21, 22, 25, 31, 32, 35); CREATE INDEX Transactions_TypedParty ON "
                                    "Transactions (Text1, PartyCode2, CompanyID, FYID, TranType) WHERE "
                                    "+TranType IN (21, 22, 25, 31, 32, 35); DROP INDEX StockFlow_ItemLines; "
                                    "CREATE INDEX StockFlow_ItemCode ON StockFlow (ItemCode, TranNo);"));
    // The progress names the step while the indexes are made: each report says whether the
    // lines' index is there yet.
    struct Shown {
        int done, total;
        QString step;
        bool built;
    };
    std::vector<Shown> shown;
    db::Connection conn(d);
    app::RepairCounts first;
    ASSERT_TRUE(app::RepairAndUpgrade(conn, &first, app::HashStrength::Minimum,
                                      [&](int done, int total, const QString& step) {
                                          shown.push_back({done, total, step, has("StockFlow_ItemLines")});
                                      }));
    const auto building = std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.built; });
    ASSERT_NE(building, shown.begin());
    ASSERT_NE(building, shown.end());
    const Shown& before = *(building - 1);  // what shows while the index is made
    EXPECT_EQ(before.step.toStdString(), "Building the indexes");
    EXPECT_EQ(before.done, 1);
    EXPECT_EQ(before.total, 3);
    EXPECT_EQ(building->step.toStdString(), "Building the indexes");
    EXPECT_EQ(building->done, 2);
    EXPECT_EQ(shown.back().step.toStdString(), "Updating the statistics");
    EXPECT_EQ(shown.back().done, 3);
    EXPECT_EQ(first.indexesAdded, 5);
    EXPECT_EQ(first.indexesDropped, 3);
    EXPECT_TRUE(has("AgingDr_Date"));
    EXPECT_TRUE(has("AgingCr_Date"));
    EXPECT_TRUE(has("Transactions_SaleSums"));
    EXPECT_TRUE(has("Transactions_PurchaseSums"));
    EXPECT_TRUE(has("StockFlow_ItemLines"));
    EXPECT_FALSE(has("Transactions_PartySums"));
    EXPECT_FALSE(has("Transactions_TypedParty"));
    EXPECT_FALSE(has("StockFlow_ItemCode"));
    const app::RepairCounts second = run();
    EXPECT_EQ(second.indexesAdded, 0);
    EXPECT_EQ(second.indexesDropped, 0);
}

// An older file: documents of two companies and two years over many days (some not posted,
// cancelled or not counted in stock), made while the per-day totals are missing.
class OlderFile : public StartupRepair {
protected:
    void SetUp() override
    {
        StartupRepair::SetUp();
        const auto& d = session().database();
        QString drop;
        for (const QString& block : {app::DayTotalsSchema(), app::StockDayTotalsSchema(), app::ReceiptTotalsSchema()}) {
            static const QRegularExpression create(QStringLiteral("CREATE\\s+(TABLE|TRIGGER)\\s+(\\w+)"));
            for (auto it = create.globalMatch(block); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                drop += QStringLiteral("DROP %1 IF EXISTS %2;").arg(m.captured(1), m.captured(2));
            }
        }
        ASSERT_TRUE(d->TryExecuteScript(drop));
        const int types[] = {21, 31, 45, 22, 32, 11, 42, 35};
        for (int n = 0; n < 260; ++n) {
            const int tranNo = 1000 + n;
            InsertDoc(d, Doc{.tranNo = tranNo, .type = types[n % 8], .date = session().FYStart.addDays(n % 37),
                             .company = n % 5 == 0 ? 2 : 1, .fy = n % 7 == 0 ? 2 : 1, .posted = n % 11 != 3,
                             .cancelled = n % 13 == 4, .invLedger = n % 17 == 5});
            InsertLedgerLine(d, tranNo, 10001001 + n % 3, 0.1 * (n % 9) + 0.2, db::Value());
            InsertLedgerLine(d, tranNo, 21001001, db::Value(), 0.1 * (n % 9) + 0.2);
            Insert(d, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "ItemValue", "LocationID"},
                   {tranNo, n % 2 ? "A1" : "B2", n % 3 ? db::Value(1.1 * (n % 4)) : db::Value(), db::Value(0.3),
                    n % 6 ? db::Value(2.2 * (n % 5)) : db::Value(), n % 4 ? db::Value(n % 3) : db::Value()});
        }
    }

    // A table's rows, or the rows a grouped query over all the lines gives, amounts to the last bit.
    std::string rows(const char* query)
    {
        db::Recordset rs;
        rs.Open(db::Sql(query), session().database());
        QStringList out;
        for (; !rs.EOF(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const db::Value v = rs.Fields(c).value();
                row << (v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toString());
            }
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(OlderFile, IsFilledInCountedStepsToTheFiguresOfAllItsLines)
{
    struct Step {
        int done;
        int total;
        QString step;
    };
    std::vector<Step> steps;
    db::Connection conn(session().database());
    app::RepairCounts counts;
    ASSERT_TRUE(app::RepairAndUpgrade(conn, &counts, app::HashStrength::Minimum,
                                      [&](int done, int total, const QString& step) { steps.push_back({done, total, step}); }));
    EXPECT_TRUE(counts.dayTotalsRebuilt && counts.stockDayTotalsRebuilt && counts.receiptTotalsRebuilt);

    // Rising by one from 0 to the full count, which is known from the start: the lists, each
    // table in several ranges of days, the statistics.
    ASSERT_FALSE(steps.empty());
    const int total = steps.front().total;
    EXPECT_GT(total, 2 + 3 * 10);
    QStringList said;
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].total, total);
        if (i > 0) {
            EXPECT_GE(steps[i].done, steps[i - 1].done);
            EXPECT_LE(steps[i].done, steps[i - 1].done + 1);
        }
        if (said.isEmpty() || said.last() != steps[i].step)
            said << steps[i].step;
    }
    EXPECT_EQ(steps.front().done, 0);
    EXPECT_EQ(steps.back().done, total);
    EXPECT_EQ(said, QStringList({"Checking the lists, rights and passwords", "Filling the ledger's day totals",
                                 "Filling the stock day totals", "Filling the item receipt totals",
                                 "Updating the statistics"}));

    // The figures are those of one grouping of all the lines.
    EXPECT_EQ(rows("SELECT CompanyID, FYID, AccCode, TranDate, Debit, Credit FROM AccDayTotals "
                   "ORDER BY CompanyID, FYID, AccCode, TranDate"),
              rows("SELECT Transactions.CompanyID, Transactions.FYID, SubTransactions.AccCode, Transactions.TranDate, "
                   "Sum(IIf(IsNull([Debit]),0,[Debit])) AS Dr, Sum(IIf(IsNull([Credit]),0,[Credit])) AS Cr "
                   "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
                   "WHERE Transactions.Posted = Yes AND Transactions.Cancel = No AND Not IsNull(SubTransactions.AccCode) "
                   "GROUP BY Transactions.CompanyID, Transactions.FYID, SubTransactions.AccCode, Transactions.TranDate "
                   "HAVING Sum(IIf(IsNull([Debit]),0,[Debit])) <> 0 Or Sum(IIf(IsNull([Credit]),0,[Credit])) <> 0 "
                   "ORDER BY Transactions.CompanyID, Transactions.FYID, SubTransactions.AccCode, Transactions.TranDate"));
    EXPECT_EQ(rows("SELECT CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines FROM StockDayTotals "
                   "ORDER BY CompanyID, FYID, ItemCode, LocationID, TranDate"),
              rows("SELECT Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, "
                   "IIf(IsNull([LocationID]),-1,[LocationID]) AS Loc, Transactions.TranDate, "
                   "Sum(IIf(IsNull([StockIn]),0,[StockIn])) AS Qin, Sum(IIf(IsNull([StockOut]),0,[StockOut])) AS Qout, "
                   "Count(*) AS n FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
                   "WHERE Transactions.Posted = Yes AND Transactions.Cancel = No AND Transactions.InvLedger = No "
                   "GROUP BY Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, "
                   "IIf(IsNull([LocationID]),-1,[LocationID]), Transactions.TranDate "
                   "ORDER BY Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, "
                   "IIf(IsNull([LocationID]),-1,[LocationID]), Transactions.TranDate"));
    EXPECT_EQ(rows("SELECT CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines "
                   "FROM ItemReceiptDayTotals ORDER BY CompanyID, FYID, ItemCode, TranDate"),
              rows("SELECT Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, Transactions.TranDate, "
                   "Sum([StockIn]) AS Q, Sum(IIf(IsNull([ItemValue]),0,[ItemValue])) AS V, Count([ItemValue]) AS nv, "
                   "Count(*) AS n FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
                   "WHERE Transactions.Posted = Yes AND Transactions.Cancel = No AND Transactions.InvLedger = No "
                   "AND Transactions.TranType IN (11, 21, 22, 42, 45) AND Not IsNull([StockIn]) "
                   "GROUP BY Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, Transactions.TranDate "
                   "ORDER BY Transactions.CompanyID, Transactions.FYID, StockFlow.ItemCode, Transactions.TranDate"));
}

// What the costing kept was worked out on the totals before their rebuild: it goes with them.
TEST_F(OlderFile, ForgetsTheCostRunsAndStockValuesKeptBeforeTheTotalsAreRebuilt)
{
    const auto& d = session().database();
    ASSERT_TRUE(d->TryExecuteScript(QStringLiteral(
        "INSERT INTO CostRuns VALUES (2, 1, 1, NULL, '2026-12-31', 0, 0);"
        "INSERT INTO StockValues VALUES (2, 1, 1, '2026-12-31', 99.5, 0, 0);")));
    EXPECT_TRUE(run().costRunsAdded);
    EXPECT_EQ(count("CostRuns", "1") + count("StockValues", "1"), 0);
    EXPECT_FALSE(run().costRunsAdded);
}

class SharedLists : public testsupport::RulesTest {};

TEST_F(SharedLists, AreSnapshotsInCodeOrderUntilReloaded)
{
    app::LoadAccountList(session());
    app::LoadItemList(session());
    db::Recordset& accounts = session().AccListRst;
    ASSERT_TRUE(accounts.IsOpen());
    const int shipped = accounts.RecordCount();
    EXPECT_EQ(accounts["AccCode"].toLongLong(), 10001001);
    accounts.MoveLast();
    EXPECT_EQ(accounts["AccCode"].toLongLong(), 60001002);
    EXPECT_TRUE(session().InvListRst.IsOpen());

    Insert(session().database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {10001002, "Till", 100, 10001});
    EXPECT_EQ(accounts.RecordCount(), shipped);
    app::LoadAccountList(session());
    EXPECT_EQ(accounts.RecordCount(), shipped + 1);
    accounts.Find("AccCode = ?", {10001002});
    EXPECT_FALSE(accounts.EOF());
}
