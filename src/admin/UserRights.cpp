#include "admin/UserRights.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"
#include "app/SessionRules.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace admin {

namespace {

// Grid columns 2 to 10 hold the status of users 2 to 10 (`operator1` to `operator9`).
constexpr int kFirstOperator = 2;
constexpr int kLastOperator = 10;

} // namespace

UserRights::UserRights(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("UserRights"));
    setWindowTitle(QStringLiteral("User Rights Settings"));
    setClientSizeTwips(9000, 7200);

    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);

    forms::GridRows rows(*this, forms::kStyleSpacing);
    rows.row({forms::span(NAMED(TitleLbl), 2)})
        .row({NAMED(SelectLbl), forms::hbox({forms::stretch(NAMED(LoginList)), forms::stretch()})})
        .row({forms::span(forms::stretch(NAMED(RightsGrid)), 2)})
        .row({forms::span(NAMED(HintLbl), 2)})
        .row({forms::span(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}), 2)})
        .stretchColumns({1});
    rows.layout()->setRowStretch(2, 1);
    forms::nameHidden(*this, {NAMED(UID)});
    LoginList.setMinimumWidth(forms::px(3000));

    QList<forms::ColumnDef> columns{
        forms::ColumnDef(QStringLiteral("RightID"), QStringLiteral("RightID"), 900),
        forms::ColumnDef(QStringLiteral("RightType"), QStringLiteral(" Right Type"), 4800),
    };
    for (int user = kFirstOperator; user <= kLastOperator; ++user)
        columns << forms::ColumnDef(app::OperatorColumn(user), QStringLiteral("   Right Allowed Status"), 2100)
                       .asYesNo(QStringLiteral("Not Allowed"), QString(), QString())
                       .hide();
    RightsGrid.setColumns(columns);
    RightsGrid.setAllowUpdate(false);
    RightsGrid.setAllowDelete(false);
    RightsGrid.setDataSource(RightsRst);

    forms::ConnectHandlers(this);
}

void UserRights::Form_Load()
{
    (void)RightsRst.tryRefresh();
    if (::Parent)
        (void)OperatorsRst.TryOpen(db::Sql("Select userid, username from users where userid>1 order by username"),
                                   ::Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic);
    UID.setDataSource(OperatorsRst);
    UID.setDataField(QStringLiteral("userid"));
    LoginList.setRowSource(OperatorsRst);
    LoginList.setListField(QStringLiteral("username"));
    LoginList.setBoundColumn(QStringLiteral("userid"));
    // The first operator by name; the change shows his column.
    LoginList.setBoundText(UID.text());
    LoginList_Change();
}

int UserRights::chosenOperator() const
{
    bool numbered = false;
    const int user = LoginList.boundText().toInt(&numbered);
    return numbered && user >= kFirstOperator && user <= kLastOperator ? user : 0;
}

void UserRights::LoginList_Change()
{
    const int user = chosenOperator();
    if (user == 0)
        return;
    for (int column = kFirstOperator; column <= kLastOperator; ++column)
        RightsGrid.column(column).setVisible(column == user);
}

void UserRights::RightsGrid_DblClick()
{
    const int user = chosenOperator();
    db::Recordset& rs = RightsRst.recordset();
    if (user == 0 || !rs.HasCurrentRow())
        return;
    const QString field = app::OperatorColumn(user);
    db::Value status;
    if (!rs.TryGet(field, &status) || status.isNull())
        return;  // an empty cell stays empty
    (void)rs.TrySet(field, db::Value(!status.toBool()));
}

void UserRights::SaveBttn_Click()
{
    const db::Status s = RightsRst.recordset().TryUpdateBatch();
    if (!s)
        TellChangeNotSaved(s);
}

void UserRights::CancelBttn_Click()
{
    (void)RightsRst.tryRefresh();
}

void UserRights::Form_Unload(bool& /*cancel*/)
{
    // Unsaved flips go with the rows.
    RightsRst.close();
    OperatorsRst.Close();
}

} // namespace admin
