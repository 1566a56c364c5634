// The start-up repair and upgrade on an older file, and the shared lists.
#include "app/Passwords.h"
#include "app/SharedLists.h"
#include "app/StartupRepair.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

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
