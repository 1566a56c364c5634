#pragma once
// The company details: "My Company" (CompanyInfo, caption "Company Setup"), where the
// administrator edits the details of the company he is logged into and the session's company
// lines follow at once, and the register "Companies" (caption "List of Companies"), where he
// edits any company's details and its "Inactive" flag, which hides it from the login, without
// touching the session. Both shown modally from the Administration menu, to the administrator
// only. No company is added or deleted.
//
// Both share the nine boxes `Info(0)` to `Info(8)` over the company's columns and the write of
// them. Save writes the shown row; only after the write has succeeded does "My Company" set the
// session's lines (and close); a failed write is told and leaves the session as it was. Cancel
// reads the rows again; closing the window, or choosing another company in the register,
// drops what was typed.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"

#include <array>

namespace admin {

// What the two windows share: the company row's data control, the nine boxes and the buttons.
class CompanyDetails : public forms::ModalWindow {
    Q_OBJECT
public:
    forms::DataControl CoInfo{QStringLiteral("CoInfo"), db::adLockOptimistic};
    forms::Label TitleLbl;
    std::array<forms::Label, 9> InfoLbl;
    std::array<forms::TextBox, 9> Info;
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

public slots:
    void Info_GotFocus(int index);

protected:
    CompanyDetails(const char* objectName, const char* caption, const char* heading, const char* nameCaption,
                   QWidget* parent);
    // The boxes in their tab order, label beside box, and the buttons under them; `beside`
    // goes to the left of the boxes (the register's list), `below` under the last box.
    void placeControls(forms::Cell beside, std::initializer_list<forms::Cell> below);
    // Writes the nine boxes into the current row, with `more` columns and values after them.
    db::Status writeDetails(const QStringList& moreColumns = {}, const db::Params& moreValues = {});

    void Form_Unload(bool& cancel) override;
};

class CompanyInfo : public CompanyDetails {
    Q_OBJECT
public:
    explicit CompanyInfo(QWidget* parent = nullptr);

public slots:
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
};

class Companies : public CompanyDetails {
    Q_OBJECT
public:
    explicit Companies(QWidget* parent = nullptr);

    forms::Label CoListLbl{QStringLiteral("Select Company")};
    forms::DataList CoList;
    forms::TextBox CompID;  // hidden: the id of the shown row
    forms::CheckBox StatusOpt{QStringLiteral("Inactive")};

public slots:
    void CoList_Click();
    void CompID_Change();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
};

} // namespace admin
