#include "admin/Password.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

#include <initializer_list>
#include <optional>

namespace admin {

Password::Password(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Password Settings"));
    setClientSizeTwips(5400, 3000);
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    for (forms::TextBox* box : {&OldPwd, &NewPwd, &NewPwd2}) {
        box->setMaxLength(20);
        box->setPasswordChar(QLatin1Char('*'));
    }

    forms::GridRows(*this, forms::kStyleSpacing)
        .row({forms::span(NAMED(TitleLbl), 2)})
        .row({NAMED(UserLbl), NAMED(UserCombo)})
        .row({NAMED(OldLbl), NAMED(OldPwd)})
        .row({NAMED(NewLbl), NAMED(NewPwd)})
        .row({NAMED(New2Lbl), NAMED(NewPwd2)})
        .row({forms::span(forms::hbox({forms::stretch(), NAMED(ChangePwd), NAMED(CancelBttn)}), 2)})
        .stretchColumns({1});
    forms::nameHidden(*this, {NAMED(DataPwd)});
    forms::tabOrder({&UserCombo, &OldPwd, &NewPwd, &NewPwd2});

    UserCombo.setRowSource(UsersRst);
    UserCombo.setListField(QStringLiteral("UserName"));
    UserCombo.setBoundColumn(QStringLiteral("UserID"));
    setCancelButton(&CancelBttn);
    forms::ConnectHandlers(this);
}

void Password::Form_Load()
{
    (void)UsersRst.tryRefresh();
    const int user = ::Parent ? ::Parent->KrovUser : 0;
    UserCombo.setBoundText(QString::number(user));
    UserCombo_Change();
    // Only the administrator may choose another user.
    UserCombo.setEnabled(UserCombo.boundText() == QLatin1String("1"));
}

void Password::UserCombo_Change()
{
    (void)forms::MoveToChosen(UserCombo, UsersRst, QStringLiteral("UserID"));
}

void Password::ChangePwd_Click()
{
    const db::Value userId = UserCombo.boundValue();
    // The chosen user's stored hash, read for the comparison only.
    const bool matches = ::Parent && app::UserPasswordMatches(::Parent->Krovconn, userId, OldPwd.text());
    // A failed check clears its boxes, puts the focus in the first and says why.
    const auto refuse = [](std::initializer_list<forms::TextBox*> boxes, const QString& text, const QString& title) {
        for (forms::TextBox* box : boxes)
            box->clear();
        (*boxes.begin())->setFocus();
        forms::MsgBox(text, forms::vbInformation, title);
    };
    if (!matches) {
        refuse({&OldPwd, &NewPwd, &NewPwd2}, QStringLiteral("The old password provided is incorrect! Please try again!"),
               QStringLiteral("Wrong Password"));
        return;
    }
    if (NewPwd.text() != NewPwd2.text()) {
        refuse({&NewPwd, &NewPwd2}, QStringLiteral("Please re-type your new password!"),
               QStringLiteral("Password Mismatch"));
        return;
    }
    const std::optional<QString> hash = app::HashPassword(NewPwd.text(), hashStrength);
    const db::Status s =
        hash ? ::Parent->Krovconn.TryExecute(db::Sql("UPDATE Users SET Password = ? WHERE UserID = ?", {*hash, userId}))
             : db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("The password could not be hashed."));
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    unload();
}

void Password::CancelBttn_Click()
{
    unload();
}

void Password::Form_Unload(bool& /*cancel*/)
{
    UsersRst.close();
}

} // namespace admin
