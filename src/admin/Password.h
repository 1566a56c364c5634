#pragma once
// "Password Settings" (Password): a user changes the password of a login. Shown modally from
// the Administration menu's "&Passwords" to every user. An operator changes only his own; the
// administrator chooses any user and types that user's current password too.
//
// No box holds a stored password: the users' rows carry ids and names only, the hidden
// `DataPwd` stays empty, and Save reads the chosen user's hash only to verify the old password.
// The new password (an empty one too) is stored hashed; a failed write is told and the window
// stays open.

#include "app/Passwords.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace admin {

class Password : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit Password(QWidget* parent = nullptr);

    forms::DataControl UsersRst{QStringLiteral("UsersRst"), db::adLockOptimistic,
                                db::Sql("Select UserID, UserName from Users order by username")};
    forms::Label TitleLbl{QStringLiteral("Password Settings")};
    forms::Label UserLbl{QStringLiteral("Software User ")};
    forms::DataCombo UserCombo{forms::DataCombo::dbcDropdownList};
    forms::TextBox DataPwd;  // hidden, and always empty
    forms::Label OldLbl{QStringLiteral("Old Password ")};
    forms::TextBox OldPwd;
    forms::Label NewLbl{QStringLiteral("New Password ")};
    forms::TextBox NewPwd;
    forms::Label New2Lbl{QStringLiteral("Re-Type New Password ")};
    forms::TextBox NewPwd2;
    forms::CommandButton ChangePwd{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

    // How costly the stored hash is (tests use the minimum, to stay quick).
    app::HashStrength hashStrength = app::HashStrength::Interactive;

public slots:
    void UserCombo_Change();
    void ChangePwd_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace admin
