#include "app/LoginForm.h"

#include "app/Parent.h"
#include "app/Passwords.h"
#include "app/Session.h"
#include "app/SessionRules.h"
#include "app/StartupRepair.h"

#include "platform/db/Database.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace app {

LoginForm::LoginForm()
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QString::fromLatin1(kProductTitle));

    SetDefault.setToolTip(QStringLiteral("Set as Defualt Financial Year"));
    OkBttn.setToolTip(QStringLiteral("Continue"));
    PWD.setMaxLength(kLongestPassword);
    PWD.setPasswordChar(QLatin1Char('x'));
    setDefaultButton(&OkBttn);

    VendorLbl.setCaption(QString::fromLatin1(kMakerLines));
    weblink.setCaption(QString::fromLatin1(kMakerWebAddress));
    weblink.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    background_.load(QString::fromLatin1(kLoginBackground));
    weblink.setCursor(Qt::PointingHandCursor);
    weblink.setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));

    forms::GridRows grid(*this, forms::kStyleSpacing);
    grid.row({NAMED(LoginLbl), NAMED(UserCombo)});
    grid.row({NAMED(CompanyLbl), NAMED(CompanyList)});
    grid.row({NAMED(FYearLbl), NAMED(FYear), NAMED(SetDefault)});
    grid.row({NAMED(PWDLbl), NAMED(PWD), NAMED(OkBttn)});
    grid.row({forms::skip(), forms::skip(), NAMED(ExitBttn)});
    grid.layout()->setRowStretch(5, 1);
    // The foot: the maker's lines, and the link beside them.
    grid.at(6, 0, {forms::span(forms::hbox({forms::stretch(forms::align(NAMED(VendorLbl), Qt::AlignBottom)),
                                             forms::align(NAMED(weblink), Qt::AlignBottom)}),
                               3)});
    grid.stretchColumns({1});
    forms::nameHidden(*this, {NAMED(DBPWD)});
    setClientSizeTwips(7200, 4050);

    forms::ConnectHandlers(this);
}

LoginForm::~LoginForm()
{
    // The lists let go of their recordsets before these close.
    UserCombo.setRowSource(nullptr);
    CompanyList.setRowSource(nullptr);
    FYear.setRowSource(nullptr);
    UserCombo.setDataSource(nullptr);
    CompanyList.setDataSource(nullptr);
    FYear.setDataSource(nullptr);
}

void LoginForm::Form_Load()
{
    LoginConn.CursorLocation = db::adUseClient;
    db::Status st = LoginConn.TryOpen(db::ConnectionString(), QString(), QString());
    if (st)
        st = DefaultsRst.TryOpen(db::Sql("Select companyid, userid, fyid from businessinfo"),
                                 LoginConn, db::adOpenStatic, db::adLockOptimistic);
    if (st)
        st = CompanyRst.TryOpen(db::Sql("Select * from Companies where active=no order by name"),
                                LoginConn, db::adOpenStatic, db::adLockOptimistic);
    if (st)
        st = FYRst.TryOpen(db::Sql("Select * from FinancialYear order by abbreviation"), LoginConn,
                           db::adOpenStatic, db::adLockOptimistic);
    // The users without their passwords: Continue reads the chosen user's hash alone.
    if (st)
        st = UsersRst.TryOpen(db::Sql("Select userid, username from users"), LoginConn,
                              db::adOpenStatic, db::adLockOptimistic);
    if (!st) {
        const auto current = db::Database::Current();
        const QString file = current ? current->path() : db::Database::DefaultPath();
        forms::MsgBox(QStringLiteral("The database file %1 cannot be opened. The program stops.")
                          .arg(QDir::toNativeSeparators(file)),
                      forms::vbCritical, QString::fromLatin1(kProductTitle));
        return;
    }

    FYear.setRowSource(FYRst);
    FYear.setListField(QStringLiteral("Abbreviation"));
    FYear.setBoundColumn(QStringLiteral("FYID"));
    FYear.setDataSource(DefaultsRst);
    FYear.setDataField(QStringLiteral("FYID"));

    CompanyList.setRowSource(CompanyRst);
    CompanyList.setListField(QStringLiteral("name"));
    CompanyList.setBoundColumn(QStringLiteral("companyid"));
    CompanyList.setDataSource(DefaultsRst);
    CompanyList.setDataField(QStringLiteral("Companyid"));

    UserCombo.setRowSource(UsersRst);
    UserCombo.setListField(QStringLiteral("username"));
    UserCombo.setBoundColumn(QStringLiteral("userid"));
    UserCombo.setDataSource(DefaultsRst);
    UserCombo.setDataField(QStringLiteral("userid"));

    // The lists show the defaults; make the rows of the shown entries current.
    FYear_Change();
    CompanyList_Change();
    UserCombo_Change();

    UserCombo.setEnabled(true);
    CompanyList.setEnabled(true);
    FYear.setEnabled(true);

    StartupRepair(LoginConn);
    opened_ = true;
}

void LoginForm::paintEvent(QPaintEvent* e)
{
    Form::paintEvent(e);
    if (background_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}

void LoginForm::Form_Unload(bool& /*cancel*/)
{
    UserCombo.setRowSource(nullptr);
    CompanyList.setRowSource(nullptr);
    FYear.setRowSource(nullptr);
    UserCombo.setDataSource(nullptr);
    CompanyList.setDataSource(nullptr);
    FYear.setDataSource(nullptr);
    DefaultsRst.Close();
    UsersRst.Close();
    FYRst.Close();
    CompanyRst.Close();
    LoginConn.Close();
}

void LoginForm::UserCombo_Change()
{
    if (UserCombo.matchedWithList())
        (void)UsersRst.TrySetBookmark(UserCombo.selectedItem());
}

void LoginForm::CompanyList_Change()
{
    if (CompanyList.matchedWithList())
        (void)CompanyRst.TrySetBookmark(CompanyList.selectedItem());
}

void LoginForm::FYear_Change()
{
    if (FYear.matchedWithList())
        (void)FYRst.TrySetBookmark(FYear.selectedItem());
}

bool LoginForm::ChoicesMade()
{
    if (UserCombo.matchedWithList() && CompanyList.matchedWithList() && FYear.matchedWithList())
        return true;
    forms::MsgBox(QStringLiteral("Choose a login, a company and a financial year first."),
                  forms::vbInformation, QStringLiteral("Cannot Continue"));
    return false;
}

bool LoginForm::YearHasDates()
{
    if (FYRst.Get(QStringLiteral("FinancialYearStart")).toDate().isValid()
        && FYRst.Get(QStringLiteral("FinancialYearEnd")).toDate().isValid())
        return true;
    forms::MsgBox(QStringLiteral("The chosen financial year has no start or end date. Choose "
                                 "another year, or set its dates first."),
                  forms::vbInformation, QStringLiteral("Cannot Continue"));
    return false;
}

void LoginForm::OkBttn_Click()
{
    if (!opened_ || !ChoicesMade())
        return;
    // The rows of the chosen entries, whatever moved them since.
    (void)UsersRst.TrySetBookmark(UserCombo.selectedItem());
    (void)CompanyRst.TrySetBookmark(CompanyList.selectedItem());
    (void)FYRst.TrySetBookmark(FYear.selectedItem());
    if (!YearHasDates())
        return;
    const db::Value userId = UsersRst.Get(QStringLiteral("userid"));

    // The stored hash of the chosen user, read now and only for the comparison.
    const bool matches = UserPasswordMatches(LoginConn, userId, PWD.text());
    PWD.clear();  // checked: the typed text is not kept, right or wrong
    if (!matches) {
        PWD.setFocus();
        forms::MsgBox(QStringLiteral("The password provided is incorrect! Please try again!"),
                      forms::vbInformation, QStringLiteral("Wrong Password"));
        return;
    }

    if (!::Parent)
        ::Parent = new Parent;
    app::Parent& main = *::Parent;
    SetSessionMembers(main, UserCombo.text(), static_cast<std::uint8_t>(userId.toLongLong()),
                      FYRst, CompanyRst);

    if (!main.MDIForm_Load()) {
        // The shared connection cannot be opened: an orderly stop (the user has been told).
        delete ::Parent;
        unload();
        QCoreApplication::exit(1);
        return;
    }
    main.setStatusPanelText(2, FinancialYearText(main.FYStart, main.FYEnd));
    main.setWindowTitle(QString::fromLatin1(kProductTitle) + QStringLiteral(" - ")
                        + CompanyList.text());
    // Maximised on the screen the login window is on (and filling it where no window
    // manager maximises windows).
    if (QScreen* here = screen())
        main.setGeometry(here->availableGeometry());
    main.showMaximized();
    unload();
    deleteLater();
}

void LoginForm::SetDefault_Click()
{
    if (!opened_ || !ChoicesMade())
        return;
    const db::Value user = UsersRst.ValueAt(UsersRst.IndexOf(UserCombo.selectedItem()),
                                            UsersRst.FieldIndex(QStringLiteral("userid")));
    const db::Value year = FYRst.ValueAt(FYRst.IndexOf(FYear.selectedItem()),
                                         FYRst.FieldIndex(QStringLiteral("FYID")));
    const db::Value company = CompanyRst.ValueAt(CompanyRst.IndexOf(CompanyList.selectedItem()),
                                                 CompanyRst.FieldIndex(QStringLiteral("companyid")));
    // The single row of the defaults; a failed write changes nothing and says nothing.
    (void)LoginConn.TryExecute(
        db::Sql("UPDATE businessinfo SET userid = ?, fyid = ?, companyid = ?", {user, year, company}));
}

void LoginForm::ExitBttn_Click()
{
    unload();
}

void LoginForm::weblink_Click()
{
    shell::openUrl(QUrl(QString::fromLatin1(kMakerWebAddress)));  // a failure shows nothing
}

} // namespace app
