#pragma once
// The employee register (`Employees`): one employee at a time beside the list of all
// employees, former ones included, with Add, Save, Cancel and Delete. Shown modally from the
// Maintain menu and from the customer editor. An employee named on a document or as a
// customer's account manager, and the last employee, cannot be deleted.

#include "masters/ListEditor.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include <array>

namespace masters {

// The text boxes of the register by their indexes 0 to 7, 9 and 10 (there is no 8).
class EmployeeBoxes {
public:
    static constexpr std::array<int, 10> kIndexes{0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    forms::TextBox& operator[](int index);
    // The column of a box.
    static const char* column(int index);

private:
    std::array<forms::TextBox, 10> boxes_;
};

class Employees : public detail::ListEditor {
    Q_OBJECT
public:
    explicit Employees(QWidget* parent = nullptr);

    forms::DataControl Emp{QStringLiteral("Emp"), db::adLockOptimistic,
                           db::Sql("select * from Employees order by EmpName")};
    db::Recordset DeptRst;

    forms::Label TitleLbl{QStringLiteral("EMPLOYEES")};
    forms::DataList EmpList;
    EmployeeBoxes EmpTxt;
    std::array<forms::Label, 11> EmpLbl;
    forms::TextBox EmpID;
    forms::Label DoBLbl{QStringLiteral("Date of Birth")};
    forms::DatePicker DoB;
    forms::Label JDtLbl{QStringLiteral("Joining Date")};
    forms::DatePicker JDt;
    forms::Label LDtLbl{QStringLiteral("Leaving Date")};
    forms::DatePicker LDt;
    forms::Label DepttLbl{QStringLiteral("Department")};
    forms::DataCombo EmpDeptt{forms::DataCombo::dbcDropdownCombo};
    forms::CheckBox StatusOpt{QStringLiteral("Job Left")};
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};

    // Handlers, connected by their names.
public slots:
    void DelBttn_Click();
    void StatusOpt_Click();
    void EmpDeptt_GotFocus();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void fillNew();
    bool saveEmployee();
    void leavingDateRule();
    void openDepartments();
};

} // namespace masters
