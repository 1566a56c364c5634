#include "admin/UserLogins.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"

#include "platform/db/Database.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

#include <algorithm>
#include <cstdint>

namespace admin {

UserLogins::UserLogins(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("UserLogins"));
    setWindowTitle(QStringLiteral("User Logins"));
    setClientSizeTwips(6600, 3900);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    LoginTxt.setMaxLength(20);
    UserType.setFontBold(true);

    forms::GridRows(*this, forms::kStyleSpacing)
        .row({forms::span(NAMED(TitleLbl), 2)})
        .row({forms::stretch(NAMED(UserList)),
              forms::vbox({NAMED(LoginLbl), NAMED(LoginTxt), NAMED(UserType), forms::stretch()})})
        .row({forms::span(forms::hbox({NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(SetPwd),
                                       forms::stretch()}),
                          2)})
        .stretchColumns({0, 1});
    forms::nameHidden(*this, {NAMED(UserID), NAMED(PWD), NAMED(Notes)});
    UserList.setMinimumWidth(forms::px(2700));

    UserList.setRowSource(UsersRst);
    UserList.setListField(QStringLiteral("UserName"));
    UserList.setBoundColumn(QStringLiteral("UserID"));
    UserList.followRowOf(UsersRst, QStringLiteral("UserID"));
    LoginTxt.setDataSource(UsersRst);
    LoginTxt.setDataField(QStringLiteral("UserName"));
    UserID.setDataSource(UsersRst);
    UserID.setDataField(QStringLiteral("UserID"));
    Notes.setDataSource(UsersRst);
    Notes.setDataField(QStringLiteral("Notes"));
    setCancelButton(&CancelBttn);

    forms::ConnectHandlers(this);
}

void UserLogins::Form_Load()
{
    (void)UsersRst.tryRefresh();  // on the first row: the administrator
    adding_ = false;
    setBrowsing(true);
}

void UserLogins::setBrowsing(bool browsing)
{
    UserList.setEnabled(browsing);
    AddBttn.setEnabled(browsing);
}

void UserLogins::UserList_Click()
{
    forms::MoveToChosen(UserList, UsersRst, QStringLiteral("UserID"), forms::DropPendingEdits);
}

void UserLogins::UserID_Change()
{
    const QString id = UserID.text();
    if (id.isEmpty())
        return;
    UserType.setCaption(id == QLatin1String("1") ? QStringLiteral("Administrator") : QStringLiteral("Operator"));
}

void UserLogins::LoginTxt_Change()
{
    if (LoginTxt.dataChanged())
        setBrowsing(false);  // Reset Password stays enabled
}

void UserLogins::LoginTxt_GotFocus()
{
    LoginTxt.selectWhole();
}

void UserLogins::AddBttn_Click()
{
    db::Recordset& rs = UsersRst.recordset();
    if (!rs.IsOpen())
        return;
    // The next id is one past the highest stored: with a gap (a user removed outside the
    // program) the count would hand a newcomer an id, and the rights, of a stored user.
    std::int64_t highest = 0;
    const int idField = rs.FieldIndex(QStringLiteral("UserID"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        highest = std::max(highest, rs.ValueAt(i, idField).toLongLong());
    if (rs.RecordCount() >= kMaxUserLogins || highest >= kMaxUserLogins) {
        forms::MsgBox(QStringLiteral("You have already created maximum number of user logins allowed."),
                      forms::vbInformation, QStringLiteral("Cannot Add"));
        return;
    }
    setBrowsing(false);
    SetPwd.setEnabled(false);
    if (!rs.TryAddNew()) {
        setBrowsing(true);
        SetPwd.setEnabled(true);
        return;
    }
    adding_ = true;
    UserID.setText(QString::number(highest + 1));
}

void UserLogins::SaveBttn_Click()
{
    if (LoginTxt.text().isEmpty()) {
        forms::MsgBox(QStringLiteral("Give login name to save record."), forms::vbInformation,
                      QStringLiteral("Cannot Save"));
        return;
    }
    db::Recordset& rs = UsersRst.recordset();
    if (!rs.HasCurrentRow())
        return;
    // The name as typed; a new user's id and notes with it. The password column is never
    // written from here: a rename keeps the stored hash, a new user starts without one. A new
    // user's rights column starts as a new file's (nothing denied), whatever a user of that id
    // left in it, in the same transaction as the row.
    const std::int64_t id = UserID.text().toLongLong();
    const db::Status s =
        adding_ ? db::RunAtomic(
                      [&]() -> db::Status {
                          if (db::Status added = rs.TryUpdate({QStringLiteral("UserID"), QStringLiteral("UserName"),
                                                               QStringLiteral("Notes")},
                                                              {db::Value(id), LoginTxt.text(), Notes.text()});
                              !added)
                              return added;
                          if (id < 2 || id > kMaxUserLogins || !::Parent)
                              return db::Status();
                          // The column's name is the id's own number, never a typed text.
                          return ::Parent->Krovconn.TryExecute(
                              db::Sql(QStringLiteral("UPDATE userrights SET operator%1 = 0").arg(id - 1)));
                      })
                : rs.TryUpdate({QStringLiteral("UserName")}, {LoginTxt.text()});
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    adding_ = false;
    LoginTxt.setDataChanged(false);
    setBrowsing(true);
    SetPwd.setEnabled(true);
}

void UserLogins::CancelBttn_Click()
{
    (void)UsersRst.tryRefresh();
    adding_ = false;
    LoginTxt.setDataChanged(false);
    setBrowsing(true);
    SetPwd.setEnabled(true);
}

void UserLogins::SetPwd_Click()
{
    bool numbered = false;
    const qlonglong id = UserID.text().toLongLong(&numbered);
    if (!numbered || !::Parent)
        return;
    const db::Status s =
        ::Parent->Krovconn.TryExecute(db::Sql("UPDATE Users SET Password = '' WHERE UserID = ?", {id}));
    if (!s)
        TellChangeNotSaved(s);
}

void UserLogins::Form_Unload(bool& /*cancel*/)
{
    // A pending new row or typing goes with the rows: closing never writes.
    UsersRst.close();
}

} // namespace admin
