// The user logins and the rights grid driven through their controls, read back from the
// database.
#include "admin/AdminWindows.h"
#include "admin/UserLogins.h"
#include "admin/UserRights.h"

#include "support/Rows.h"
#include "support/Session.h"

#include "app/Passwords.h"

#include <memory>

namespace {

using admin::UserLogins;
using admin::UserRights;

class UsersTest : public testsupport::SessionTest {
protected:
    void TearDown() override
    {
        if (logins && logins->isLoaded())
            logins->unload();
        logins.reset();
        if (rights && rights->isLoaded())
            rights->unload();
        rights.reset();
        SessionTest::TearDown();
    }
    db::Value scalar(const db::Sql& q) { return testrows::Scalar(session().database(), q); }
    int userCount() { return scalar(db::Sql("SELECT count(*) FROM Users")).toInt(); }
    void addUser(int id, const char* name, const db::Value& password = db::Value(QString()))
    {
        testrows::Insert(session().database(), "Users", {"UserID", "UserName", "Password", "Notes"},
                         {id, name, password, QString()});
    }
    UserLogins& openLogins()
    {
        logins = std::make_unique<UserLogins>();
        logins->load();
        return *logins;
    }
    UserRights& openRights()
    {
        rights = std::make_unique<UserRights>();
        rights->load();
        return *rights;
    }
    void chooseUser(int id)
    {
        logins->UserList.setBoundText(QString::number(id));
        logins->UserList_Click();
    }
    // Double-clicks the grid on the right's row.
    void doubleClick(int right)
    {
        db::Recordset& rs = rights->RightsRst.recordset();
        ASSERT_TRUE(rs.TryMoveFirst());
        ASSERT_TRUE(rs.TryFind(QStringLiteral("rightid = ?"), {right}));
        ASSERT_TRUE(rs.HasCurrentRow());
        rights->RightsGrid_DblClick();
    }
    void chooseOperator(int id)
    {
        rights->LoginList.setBoundText(QString::number(id));
        rights->LoginList_Change();
    }
    db::Value status(int right, int user)
    {
        return scalar(db::Sql(QStringLiteral("SELECT operator%1 FROM userrights WHERE rightid = ?").arg(user - 1),
                              {right}));
    }

    std::unique_ptr<UserLogins> logins;
    std::unique_ptr<UserRights> rights;
};

} // namespace

// ---- User logins --------------------------------------------------------------------------

TEST_F(UsersTest, LoginsAddTheTenthUserAndRefuseAnEleventh)
{
    for (int id = 2; id <= 9; ++id)
        addUser(id, qPrintable(QStringLiteral("User %1").arg(id)));
    UserLogins& w = openLogins();
    EXPECT_EQ(w.UserType.caption(), "Administrator");
    w.AddBttn_Click();
    EXPECT_EQ(w.UserID.text(), "10");
    EXPECT_EQ(w.UserType.caption(), "Operator");
    EXPECT_TRUE(w.LoginTxt.text().isEmpty());
    EXPECT_FALSE(w.UserList.isEnabled());
    EXPECT_FALSE(w.AddBttn.isEnabled());
    EXPECT_FALSE(w.SetPwd.isEnabled());
    w.LoginTxt.setText("Tenth");
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(userCount(), 10);
    EXPECT_EQ(scalar(db::Sql("SELECT UserName FROM Users WHERE UserID = 10")).toString(), "Tenth");
    EXPECT_TRUE(w.UserList.isEnabled());
    EXPECT_TRUE(w.AddBttn.isEnabled());
    EXPECT_TRUE(w.SetPwd.isEnabled());
    EXPECT_EQ(w.UserList.listCount(), 10);

    w.AddBttn_Click();
    EXPECT_EQ(msgBox().texts(), QStringList{"You have already created maximum number of user logins allowed."});
    EXPECT_EQ(msgBox().last().title, "Cannot Add");
    EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
    EXPECT_EQ(w.UsersRst.recordset().RecordCount(), 10);
    EXPECT_TRUE(w.AddBttn.isEnabled());
    EXPECT_EQ(userCount(), 10);
}

// With a gap in the ids (user 3 removed outside the program) the newcomer takes the highest id
// plus one, and starts with nothing denied, whatever an earlier user left in its rights column.
TEST_F(UsersTest, LoginsGiveANewUserTheHighestIdPlusOneAndFreshRights)
{
    addUser(2, "Second");
    addUser(4, "Fourth");
    ASSERT_TRUE(session().database()->TryExecute(db::Sql("UPDATE userrights SET operator4 = 1 WHERE rightid = 25")));
    UserLogins& w = openLogins();
    w.AddBttn_Click();
    EXPECT_EQ(w.UserID.text(), "5");
    w.LoginTxt.setText("Fifth");
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty()) << msgBox().last().text.toStdString();
    EXPECT_EQ(scalar(db::Sql("SELECT UserName FROM Users WHERE UserID = 5")).toString(), "Fifth");
    EXPECT_EQ(scalar(db::Sql("SELECT UserName FROM Users WHERE UserID = 4")).toString(), "Fourth");
    EXPECT_EQ(status(25, 5).toLongLong(), 0);

    // An id of 10 stored leaves no id for another user, however few are stored.
    addUser(10, "Tenth");
    w.CancelBttn_Click();
    msgBox().clear();
    w.AddBttn_Click();
    EXPECT_EQ(msgBox().texts(), QStringList{"You have already created maximum number of user logins allowed."});
}

TEST_F(UsersTest, LoginsAddThenCancelOrCloseWritesNothing)
{
    UserLogins& w = openLogins();
    w.AddBttn_Click();
    EXPECT_EQ(w.UserID.text(), "2");
    w.LoginTxt.setText("Pending");
    w.CancelBttn_Click();
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(w.UserList.listCount(), 1);
    EXPECT_TRUE(w.UserList.isEnabled());
    EXPECT_TRUE(w.AddBttn.isEnabled());
    w.AddBttn_Click();
    EXPECT_EQ(w.UserID.text(), "2");

    // Closing with a named new user pending stores nothing either.
    w.LoginTxt.setText("Pending");
    EXPECT_TRUE(w.unload(forms::vbFormControlMenu));
    EXPECT_EQ(userCount(), 1);
}

TEST_F(UsersTest, LoginsRefuseAnEmptyNameAndKeepTheNewRowPending)
{
    UserLogins& w = openLogins();
    w.AddBttn_Click();
    w.SaveBttn_Click();
    EXPECT_EQ(msgBox().texts(), QStringList{"Give login name to save record."});
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_EQ(userCount(), 1);
    EXPECT_FALSE(w.AddBttn.isEnabled());
    w.LoginTxt.setText("Second");
    w.SaveBttn_Click();
    EXPECT_EQ(userCount(), 2);
}

TEST_F(UsersTest, LoginsRenameKeepsHashAndNotesAndNoBoxHoldsAPassword)
{
    const QString hash = *app::HashPassword(QStringLiteral("secret"), app::HashStrength::Minimum);
    addUser(2, "Clerk", hash);
    session().execute(db::Sql("UPDATE Users SET Notes = 'call the bank' WHERE UserID = 2"));
    UserLogins& w = openLogins();
    EXPECT_FALSE(w.UsersRst.recordset().HasField(QStringLiteral("Password")));
    EXPECT_TRUE(w.PWD.isHidden());
    chooseUser(2);
    EXPECT_EQ(w.LoginTxt.text(), "Clerk");
    EXPECT_EQ(w.UserType.caption(), "Operator");
    EXPECT_TRUE(w.PWD.text().isEmpty());

    // Typing locks the list and Add, not Reset Password.
    w.LoginTxt.setText("Chief Clerk");
    EXPECT_FALSE(w.UserList.isEnabled());
    EXPECT_FALSE(w.AddBttn.isEnabled());
    EXPECT_TRUE(w.SetPwd.isEnabled());
    w.SaveBttn_Click();
    EXPECT_EQ(scalar(db::Sql("SELECT UserName FROM Users WHERE UserID = 2")).toString(), "Chief Clerk");
    EXPECT_EQ(scalar(db::Sql("SELECT Password FROM Users WHERE UserID = 2")).toString(), hash);
    EXPECT_EQ(scalar(db::Sql("SELECT Notes FROM Users WHERE UserID = 2")).toString(), "call the bank");
    EXPECT_TRUE(w.UserList.isEnabled());
    EXPECT_TRUE(w.PWD.text().isEmpty());
}

TEST_F(UsersTest, LoginsNewUserAndResetAdministratorHaveTheEmptyPassword)
{
    session().execute(db::Sql("UPDATE Users SET Password = ? WHERE UserID = 1",
                              {*app::HashPassword(QStringLiteral("admin"), app::HashStrength::Minimum)}));
    UserLogins& w = openLogins();
    w.AddBttn_Click();
    w.LoginTxt.setText("New Clerk");
    w.SaveBttn_Click();
    chooseUser(1);
    w.SetPwd_Click();
    EXPECT_TRUE(msgBox().empty());
    for (int user : {1, 2}) {
        SCOPED_TRACE(user);
        const db::Value stored = scalar(db::Sql("SELECT Password FROM Users WHERE UserID = ?", {user}));
        const std::optional<QString> kept = stored.isNull() ? std::nullopt : std::optional(stored.toString());
        EXPECT_TRUE(app::PasswordMatches(QString(), kept));
        EXPECT_FALSE(app::PasswordMatches(QStringLiteral("admin"), kept));
    }
}

// ---- User rights --------------------------------------------------------------------------

TEST_F(UsersTest, RightsOpenOnTheFirstOperatorByNameAndShowOnlyHisColumn)
{
    addUser(2, "Zed");
    addUser(3, "Amy");
    UserRights& w = openRights();
    EXPECT_EQ(w.LoginList.text(), "Amy");
    EXPECT_EQ(w.chosenOperator(), 3);
    EXPECT_FALSE(w.OperatorsRst.HasField(QStringLiteral("password")));
    ASSERT_EQ(w.RightsGrid.columnCount(), 11);
    EXPECT_TRUE(w.RightsGrid.column(0).visible());
    EXPECT_TRUE(w.RightsGrid.column(1).visible());
    for (int column = 2; column <= 10; ++column)
        EXPECT_EQ(w.RightsGrid.column(column).visible(), column == 3) << column;
    EXPECT_EQ(w.RightsGrid.column(3).dataField(), "operator2");
    EXPECT_EQ(w.RightsGrid.column(3).caption(), "   Right Allowed Status");
}

TEST_F(UsersTest, RightsFlipsAreSavedTogetherAndCancelRestores)
{
    addUser(2, "Zed");
    addUser(3, "Amy");
    UserRights& w = openRights();
    doubleClick(94);
    doubleClick(94);  // back as stored
    EXPECT_EQ(w.RightsGrid.column(3).text(), "");
    doubleClick(90);
    EXPECT_EQ(w.RightsGrid.column(3).text(), "Not Allowed");
    chooseOperator(2);
    EXPECT_TRUE(w.RightsGrid.column(2).visible());
    EXPECT_FALSE(w.RightsGrid.column(3).visible());
    doubleClick(86);
    EXPECT_EQ(status(90, 3).toInt(), 0);  // nothing written before Save
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(status(94, 3).toInt(), 0);
    EXPECT_EQ(status(90, 3).toInt(), 1);
    EXPECT_EQ(status(86, 2).toInt(), 1);
    EXPECT_EQ(status(86, 3).toInt(), 0);

    doubleClick(86);
    w.CancelBttn_Click();
    w.SaveBttn_Click();
    EXPECT_EQ(status(86, 2).toInt(), 1);
}

TEST_F(UsersTest, RightsLeaveAnEmptyCellEmptyAndDoNothingWithoutOperators)
{
    UserRights& w = openRights();
    EXPECT_EQ(w.LoginList.listCount(), 0);
    for (int column = 2; column <= 10; ++column)
        EXPECT_FALSE(w.RightsGrid.column(column).visible()) << column;
    doubleClick(94);
    EXPECT_FALSE(w.RightsRst.recordset().HasPendingChanges());
    w.unload();

    addUser(2, "Clerk");
    session().execute(db::Sql("UPDATE userrights SET operator1 = NULL WHERE rightid = 94"));
    openRights();
    doubleClick(94);
    EXPECT_EQ(rights->RightsGrid.column(2).text(), "");
    rights->SaveBttn_Click();
    EXPECT_TRUE(status(94, 2).isNull());
}

namespace {

class RightsOfOperatorTest : public UsersTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(RightsOfOperatorTest, OneSavedFlipMakesTheRightsCheckRefuseThatUser)
{
    ASSERT_TRUE(Parent->RightsCheck(90));
    UserRights& w = openRights();
    chooseOperator(3);
    doubleClick(90);
    w.SaveBttn_Click();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_FALSE(Parent->RightsCheck(90));
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
}

TEST_F(UsersTest, AdministrationAndMaintainMenusOpenTheWindows)
{
    admin::registerAdminWindows();
    struct Case {
        const char* array;
        int index;
        const char* window;
    };
    const Case cases[] = {{"Gen", 20, "CompanyInfo"},     {"Gen", 30, "Companies"},
                          {"Gen", 50, "UserLogins"},      {"Gen", 60, "UserRights"},
                          {"Maintain", 102, "PostingOption"}, {"Maintain", 104, "InventorySettings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        forms::ModalScript modal;
        if (QLatin1String(c.array) == QLatin1String("Gen"))
            Parent->Gen_Click(c.index);
        else
            Parent->Maintain_Click(c.index);
        EXPECT_EQ(modal.shown(), QStringList{QString::fromLatin1(c.window)});
        EXPECT_TRUE(modal.failures().isEmpty());
    }
    EXPECT_TRUE(msgBox().empty());
}
