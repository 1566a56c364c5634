// The login window on a new database: the stored defaults, the password check, the session it
// fills, the refusal without a chosen entry and the defaults it stores.
#include "app/LoginForm.h"

#include "support/Rows.h"
#include "app/Parent.h"
#include "app/Passwords.h"
#include "app/Program.h"
#include "app/SessionRules.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        forms::setManualTimers(true);
        app::Parent::setScreenWidthForTests(1024);
        database_ = db::Database::OpenProcessDatabase(nullptr, dir_.path());
    }
    void TearDown() override
    {
        delete login_.data();  // unless it deleted itself after the login
        delete ::Parent;
        app::Parent::setScreenWidthForTests(std::nullopt);
        forms::setManualTimers(false);
        db::Database::SetCurrent(nullptr);
        database_.reset();
        QDir::setCurrent(previous_);
    }

    void execute(const db::Sql& sql) { database_->Execute(sql); }
    void setPassword(int user, const QString& password)
    {
        execute(db::Sql("UPDATE Users SET Password = ? WHERE UserID = ?",
                        {*app::HashPassword(password, app::HashStrength::Minimum), user}));
    }
    void addRow(const char* table, const QStringList& fields, const db::Params& values)
    {
        testrows::Insert(database_, table, fields, values);
    }
    void addUser(int user, const QString& name)
    {
        addRow("Users", {"UserID", "UserName", "Password", "Notes"}, {user, name, "", ""});
    }
    app::LoginForm& openLogin()
    {
        delete login_.data();
        login_ = new app::LoginForm;
        login_->load();
        return *login_;
    }
    db::Value defaults(const char* column)
    {
        db::Recordset rs;
        rs.Open(db::Sql("Select * from businessinfo"), database_);
        return rs.Get(QString::fromLatin1(column));
    }

    QTemporaryDir dir_;
    QString previous_;
    std::shared_ptr<db::Database> database_;
    forms::MsgBoxRecorder boxes_;
    shell::RequestRecorder shell_;
    QPointer<app::LoginForm> login_;
};

TEST_F(LoginTest, OffersTheStoredDefaultsAndOnlyActiveCompanies)
{
    app::LoginForm& login = openLogin();
    ASSERT_TRUE(login.opened());
    EXPECT_EQ(login.UserCombo.text(), "Administrator");
    EXPECT_EQ(login.CompanyList.text(), "My Company");
    EXPECT_EQ(login.CompanyList.listCount(), 1);  // companies 2 to 5 are inactive
    EXPECT_FALSE(login.FYear.text().isEmpty());
    EXPECT_TRUE(login.PWD.text().isEmpty());
    EXPECT_TRUE(login.DBPWD.isHidden());
    EXPECT_TRUE(login.DBPWD.text().isEmpty());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(LoginTest, WrongPasswordIsRefusedAndTheRightOneLogsIn)
{
    setPassword(1, "Pass Word");
    app::LoginForm& login = openLogin();

    for (const QString wrong : {"", "pass word", "Pass Word "}) {
        login.PWD.setText(wrong);
        login.OkBttn.click();
        ASSERT_EQ(boxes_.count(), 1) << qPrintable(wrong);
        EXPECT_EQ(boxes_.last().text, "The password provided is incorrect! Please try again!");
        EXPECT_EQ(boxes_.last().title, "Wrong Password");
        EXPECT_EQ(boxes_.last().icon, forms::vbInformation);
        EXPECT_TRUE(login.PWD.text().isEmpty());
        EXPECT_EQ(::Parent, nullptr);
        EXPECT_TRUE(login.isLoaded());
        boxes_.clear();
    }

    login.PWD.setText("Pass Word");
    login.OkBttn.click();
    EXPECT_TRUE(boxes_.empty());
    ASSERT_NE(::Parent, nullptr);
    app::Parent& p = *::Parent;
    EXPECT_TRUE(p.isLoaded());
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(login.isLoaded());
    EXPECT_TRUE(p.Krovconn.IsOpen());
    EXPECT_EQ(p.windowTitle(), "Telquist Financials - My Company");
    EXPECT_EQ(p.statusPanelText(2), app::FinancialYearText(p.FYStart, p.FYEnd));
    EXPECT_EQ(p.FYStart.month(), 7);
    EXPECT_EQ(p.FYEnd, p.FYStart.addYears(1).addDays(-1));
    EXPECT_EQ(p.UName, "Administrator");
    EXPECT_EQ(p.KrovUser, 1);
    EXPECT_EQ(p.CompanyID, 1);
    EXPECT_EQ(p.FYID, 1);
    EXPECT_EQ(p.BizName, "My Company");
    EXPECT_EQ(p.BizTel, "Tel: ");
    EXPECT_EQ(p.BizEMail, "E-Mail: ");
    EXPECT_EQ(p.BizGST, "");
    EXPECT_EQ(p.BizNTN, "");
    EXPECT_EQ(p.CurrencySymbol, "Rs.");
    EXPECT_EQ(p.AutoPost, 1);
    EXPECT_EQ(p.InvoiceTypeTax, 3);
    EXPECT_EQ(p.InvoiceTMTax, 1440);
    // Stock movement 23: purchase bills and sale invoices move stock.
    EXPECT_EQ(p.InvIGP, 1);
    EXPECT_EQ(p.InvPB, 0);
    EXPECT_EQ(p.InvOGP, 1);
    EXPECT_EQ(p.InvDC, 1);
    EXPECT_EQ(p.InvSI, 0);
    EXPECT_EQ(p.CostStartDate, app::CostStartDateText(p.FYStart));
    EXPECT_EQ(p.CostEndDate, app::CostEndDateText(p.FYEnd));

    // Closing the main window asks for a back-up; Yes starts the back-up program.
    boxes_.answer(forms::vbYes);
    EXPECT_TRUE(p.close());
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().title, "Back-Up Confirmation");
    ASSERT_EQ(shell_.requests().size(), 1);
    EXPECT_EQ(shell_.requests().first().program, app::Parent::BackUpProgram());
    EXPECT_FALSE(p.Krovconn.IsOpen());
}

// An old file's password longer than the boxes that set passwords (25 characters) is hashed at
// start-up and can still be typed at the login.
TEST_F(LoginTest, ALongLegacyPasswordCanBeTyped)
{
    const QString longest = QStringLiteral("A legacy password of 25c.");
    ASSERT_EQ(longest.size(), 25);
    setPassword(1, longest);
    app::LoginForm& login = openLogin();
    login.PWD.setText(longest);
    EXPECT_EQ(login.PWD.text(), longest);
    login.OkBttn.click();
    EXPECT_TRUE(boxes_.empty()) << qPrintable(boxes_.last().text);
    ASSERT_NE(::Parent, nullptr);
    boxes_.answer(forms::vbNo);
    EXPECT_TRUE(::Parent->close());
}

TEST_F(LoginTest, ContinueEmptiesThePasswordAndTheLoginWindowGoesOnceTheMainWindowShows)
{
    setPassword(1, "secret");
    app::LoginForm& login = openLogin();
    login.show();
    QScreen* screen = login.screen();
    login.PWD.setText("wrong");
    login.OkBttn.click();
    EXPECT_TRUE(login.PWD.text().isEmpty());
    EXPECT_EQ(boxes_.titles(), QStringList{"Wrong Password"});

    login.PWD.setText("secret");
    login.OkBttn.click();
    EXPECT_TRUE(login.PWD.text().isEmpty());
    ASSERT_NE(::Parent, nullptr);
    EXPECT_TRUE(::Parent->isVisible());
    EXPECT_TRUE(::Parent->isMaximized());
    EXPECT_EQ(::Parent->screen(), screen);
    EXPECT_FALSE(login.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(login_.isNull());
}

TEST_F(LoginTest, AYearWithoutAStartOrEndDateIsRefusedAndNoSessionIsFilled)
{
    for (const char* column : {"FinancialYearStart", "FinancialYearEnd"}) {
        SCOPED_TRACE(column);
        execute(db::Sql("UPDATE FinancialYear SET FinancialYearStart = ?, FinancialYearEnd = ?",
                        {QDate(2030, 7, 1), QDate(2031, 6, 30)}));
        execute(db::Sql(QStringLiteral("UPDATE FinancialYear SET %1 = NULL").arg(column)));
        app::LoginForm& login = openLogin();
        ASSERT_FALSE(login.FYear.text().isEmpty());
        login.OkBttn.click();
        ASSERT_EQ(boxes_.count(), 1);
        EXPECT_EQ(boxes_.last().title, "Cannot Continue");
        EXPECT_EQ(boxes_.last().text, "The chosen financial year has no start or end date. "
                                      "Choose another year, or set its dates first.");
        EXPECT_EQ(boxes_.last().icon, forms::vbInformation);
        EXPECT_EQ(::Parent, nullptr);
        EXPECT_TRUE(login.isLoaded());
        boxes_.clear();
    }
}

TEST_F(LoginTest, ShowsItsPictureAndTheMakersLinesBesideTheLink)
{
    app::LoginForm& login = openLogin();
    login.show();
    const QStringList lines = login.VendorLbl.text().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Telquist Financials"));
    EXPECT_TRUE(lines[2].startsWith("Tel: "));
    EXPECT_TRUE(lines[3].startsWith("E-Mail: "));
    // At the foot, the link beside the lines.
    EXPECT_GT(login.VendorLbl.y(), login.ExitBttn.geometry().bottom());
    EXPECT_GT(login.weblink.x(), login.VendorLbl.x());
    EXPECT_EQ(login.weblink.geometry().bottom(), login.VendorLbl.geometry().bottom());

    // The picture, a soft gradient, is behind the controls: the margins show it.
    const QImage shot = login.grab().toImage();
    const QColor top = shot.pixelColor(2, 2);
    const QColor bottom = shot.pixelColor(2, shot.height() - 3);
    const QColor plain = login.palette().color(QPalette::Window);
    EXPECT_NE(top, plain);
    EXPECT_NE(top, bottom);
}

TEST_F(LoginTest, ChoosingAnotherUserLogsInAsThatUser)
{
    addUser(4, "Clerk");
    setPassword(4, "clerk pass");
    execute(db::Sql("UPDATE Companies SET fax = ?, email = ?, ntn = ? WHERE CompanyID = 1",
                    {"042-1", "", "N-77"}));
    app::LoginForm& login = openLogin();
    login.UserCombo.setText("Clerk");
    login.PWD.setText("clerk pass");
    login.OkBttn.click();
    ASSERT_NE(::Parent, nullptr) << qPrintable(boxes_.texts().join('|'));
    EXPECT_EQ(::Parent->KrovUser, 4);
    EXPECT_EQ(::Parent->UName, "Clerk");
    EXPECT_EQ(::Parent->RightOpt.dataField(), "operator3");
    EXPECT_EQ(::Parent->BizTel, "Tel:    Fax: 042-1");
    EXPECT_EQ(::Parent->BizEMail, "E-Mail: ");
    EXPECT_EQ(::Parent->BizNTN, "N.T.N.: N-77");
}

TEST_F(LoginTest, RefusesWhileAListHasNoChosenEntry)
{
    // The stored default is an inactive company, which is not offered.
    execute(db::Sql("UPDATE businessinfo SET companyid = 2"));
    app::LoginForm& login = openLogin();
    EXPECT_TRUE(login.CompanyList.text().isEmpty());

    login.OkBttn.click();
    ASSERT_EQ(boxes_.count(), 1);
    EXPECT_EQ(boxes_.last().title, "Cannot Continue");
    EXPECT_EQ(::Parent, nullptr);

    login.SetDefault.click();
    EXPECT_EQ(boxes_.count(), 2);
    EXPECT_EQ(defaults("companyid").toInt(), 2);  // nothing stored

    login.CompanyList.setText("My Company");
    login.OkBttn.click();
    EXPECT_EQ(boxes_.count(), 2);
    EXPECT_NE(::Parent, nullptr);
}

TEST_F(LoginTest, SetAsDefaultIsOfferedAtTheNextStart)
{
    addUser(2, "Operator");
    addRow("FinancialYear", {"FYID", "FinancialYearStart", "FinancialYearEnd", "Abbreviation"},
           {2, QDate(2040, 7, 1), QDate(2041, 6, 30), "2040-41"});
    execute(db::Sql("UPDATE Companies SET active = 0, name = 'Branch' WHERE CompanyID = 3"));
    {
        app::LoginForm& login = openLogin();
        login.UserCombo.setText("Operator");
        login.CompanyList.setText("Branch");
        login.FYear.setText("2040-41");
        login.SetDefault.click();
        EXPECT_TRUE(boxes_.empty());
        login.ExitBttn.click();
        EXPECT_FALSE(login.isLoaded());
    }
    EXPECT_EQ(defaults("userid").toInt(), 2);
    EXPECT_EQ(defaults("fyid").toInt(), 2);
    EXPECT_EQ(defaults("companyid").toInt(), 3);

    app::LoginForm& again = openLogin();
    EXPECT_EQ(again.UserCombo.text(), "Operator");
    EXPECT_EQ(again.CompanyList.text(), "Branch");
    EXPECT_EQ(again.FYear.text(), "2040-41");
    again.OkBttn.click();
    ASSERT_NE(::Parent, nullptr);
    EXPECT_EQ(::Parent->FYID, 2);
    EXPECT_EQ(::Parent->FYStart, QDate(2040, 7, 1));
    EXPECT_EQ(::Parent->CompanyID, 3);
    EXPECT_EQ(::Parent->windowTitle(), "Telquist Financials - Branch");
}

TEST_F(LoginTest, TheWebLinkOpensTheMakersPage)
{
    app::LoginForm& login = openLogin();
    login.weblink_Click();
    ASSERT_EQ(shell_.requests().size(), 1);
    EXPECT_EQ(shell_.requests().first().kind, shell::Request::Kind::Url);
    EXPECT_EQ(shell_.requests().first().url, QUrl(QString::fromLatin1(app::kMakerWebAddress)));
}

} // namespace

namespace {

TEST(StartWithoutADatabase, AFileThatCannotBeOpenedStopsWithAMessageNamingIt)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir().mkpath("Uninstall");
    QFile file("Uninstall/Uninstall.MDB");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));  // not a database
    file.close();

    forms::MsgBoxRecorder boxes;
    EXPECT_EQ(app::RunProgram(), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QDir::toNativeSeparators(
        QDir(dir.path()).absoluteFilePath("Uninstall/Uninstall.MDB"))))
        << qPrintable(boxes.last().text);
    EXPECT_EQ(file.size(), 4096);  // never replaced
    QDir::setCurrent(previous);
}

} // namespace
