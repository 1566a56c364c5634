#pragma once
// The login window, the first window of the program: the user chooses a login, a company and
// a financial year, types the password and continues into the main window.
//
// It opens its own connection and four recordsets (the stored defaults, the companies that
// are not inactive, the financial years, the users without their passwords). Continue reads
// the chosen user's stored hash, checks the typed password against it, fills the session
// context of `Parent`, loads and shows the main window (maximised, on the login window's
// screen), unloads itself and is deleted: make it with new, as the run does. Whatever
// Continue finds, the typed password is gone from the box once it has been checked.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"

#include <QAbstractButton>  // before Form.h, which holds a QPointer<QAbstractButton>
#include <QPixmap>

#include "platform/forms/Form.h"

namespace app {

// The maker's web page, opened by the link at the foot of the login window.
inline constexpr const char* kMakerWebAddress = "https://www.telquist.example/";
// The maker's lines at the foot of the login window, beside the link (the maker, postal
// address, telephones and e-mail the About window shows).
inline constexpr const char* kMakerLines =
    "Telquist Financials by Telquist Software House\n"
    "14 Harbour Road, Port Lane\n"
    "Tel: +00 21 5550 1234, +00 21 5550 1235\n"
    "E-Mail: info@telquist.example";
// The picture behind the login window's controls.
inline constexpr const char* kLoginBackground = ":/app/LoginBackground.png";

class LoginForm : public forms::Form {
    Q_OBJECT
public:
    LoginForm();
    ~LoginForm() override;

    // False when the load could not open the database (the user has been told; the program
    // stops).
    bool opened() const { return opened_; }

    forms::Label LoginLbl{QStringLiteral("Login")};
    forms::DataCombo UserCombo{forms::DataCombo::dbcDropdownList};
    forms::Label CompanyLbl{QStringLiteral("Company")};
    forms::DataCombo CompanyList{forms::DataCombo::dbcDropdownList};
    forms::Label FYearLbl{QStringLiteral("Financial Year")};
    forms::DataCombo FYear{forms::DataCombo::dbcDropdownList};
    forms::CommandButton SetDefault{QStringLiteral("Set as Default")};
    forms::Label PWDLbl{QStringLiteral("Password")};
    forms::TextBox PWD;
    forms::CommandButton OkBttn{QStringLiteral("Continue")};
    forms::CommandButton ExitBttn{QStringLiteral("Exit")};
    // Kept as a hidden control of the window; it never holds a password.
    forms::TextBox DBPWD;
    forms::Label VendorLbl;
    forms::Label weblink;

public slots:  // handlers connected by their names
    void OkBttn_Click();
    void SetDefault_Click();
    void ExitBttn_Click();
    void weblink_Click();
    void UserCombo_Change();
    void CompanyList_Change();
    void FYear_Change();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // True when each of the three lists shows an entry of its list; otherwise the refusal
    // has been shown.
    bool ChoicesMade();
    // True when the chosen financial year has both its first and its last day; otherwise the
    // refusal has been shown.
    bool YearHasDates();

    db::Connection LoginConn;
    db::Recordset DefaultsRst;
    db::Recordset CompanyRst;
    db::Recordset FYRst;
    db::Recordset UsersRst;
    bool opened_ = false;
    QPixmap background_;
};

} // namespace app
