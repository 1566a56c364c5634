#pragma once
// The user logins ("User Logins"): the administrator lists the logins in user id order, adds
// one (at most ten, the new user taking the next id), renames one and resets one's password to
// empty. Shown modally from the Administration menu, to the administrator only.
//
// No box or list holds a password: the window's rows carry the id, name and notes alone, the
// hidden `PWD` box stays empty, Save writes the name (a new user's password column is left
// empty, the empty password of the login) and Reset Password writes the empty password by the
// user's id. Typing a name or Add locks the list and Add until Save with a name or Cancel;
// closing the window, like Cancel, drops a pending new row or typing.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace admin {

inline constexpr int kMaxUserLogins = 10;

class UserLogins : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit UserLogins(QWidget* parent = nullptr);

    forms::DataControl UsersRst{QStringLiteral("UsersRst"), db::adLockOptimistic,
                                db::Sql("select UserID, UserName, Notes from Users order by userid")};

    forms::Label TitleLbl{QStringLiteral("User Logins")};
    forms::DataList UserList;
    forms::Label LoginLbl{QStringLiteral("Login Name")};
    forms::TextBox LoginTxt;
    forms::Label UserType;
    forms::TextBox UserID;  // hidden: the id of the current row
    forms::TextBox PWD;     // hidden, and always empty
    forms::TextBox Notes;   // hidden: the notes of the current row
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton SetPwd{QStringLiteral("Reset Password")};

    // Handlers, connected by their names.
public slots:
    void UserList_Click();
    void UserID_Change();
    void LoginTxt_Change();
    void LoginTxt_GotFocus();
    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void SetPwd_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void setBrowsing(bool browsing);
    bool adding_ = false;
};

} // namespace admin
