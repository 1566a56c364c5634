#pragma once
// The rights grid ("User Rights Settings"): every right in a grid with one status column per
// operator (users 2 to 10), of which only the chosen operator's shows. A double-click flips the
// chosen operator's status for the right double-clicked (Yes, "Not Allowed", and No; an empty
// cell stays empty); Save writes every flip of every operator at once, Cancel drops them.
// Shown modally from the Administration menu, to the administrator only.
//
// The operators' list reads ids and names alone, never a password. With no operator the
// status columns are all hidden and double-clicks change nothing.

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace admin {

class UserRights : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit UserRights(QWidget* parent = nullptr);

    forms::DataControl RightsRst{QStringLiteral("RightsRst"), db::adLockBatchOptimistic,
                                 db::Sql("SELECT * from userrights order by rightid")};
    // The operators, by name: "Select userid, username from users where userid>1 order by username".
    db::Recordset OperatorsRst;

    forms::Label TitleLbl{QStringLiteral("User Rights Settings")};
    forms::Label SelectLbl{QStringLiteral("Select User")};
    forms::DataCombo LoginList{forms::DataCombo::dbcDropdownList};
    forms::TextBox UID;  // hidden: bound to the operators' userid
    forms::DataGrid RightsGrid;
    forms::Label HintLbl{QStringLiteral("Double-click on selected right type to change right status.")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

    // The chosen operator (2 to 10), or 0 when none is chosen.
    int chosenOperator() const;

    // Handlers, connected by their names.
public slots:
    void LoginList_Change();
    void RightsGrid_DblClick();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

} // namespace admin
