#pragma once
// The job register `Jobs` ("Job Card"): the jobs done for customers, common to every company
// and year, in a grid by number; the job chosen in it is shown in the boxes beneath, where it
// is edited and saved. The customer is taken with the customer pick list (any account code
// typed is taken, the list offers customers), the person in charge from the employees who have
// not left. Jobs are never deleted, and their numbers need not be unique.
//
// Shown modally from the Maintain menu (right 44). Add starts a new job (the grid, Add and Job
// Card locked until Save or Cancel); Save checks and writes the job at once (JobRules.h);
// Cancel and closing read the register again, dropping what was not saved, and choosing
// another job in the grid drops what was typed into the one left. A job whose person in charge
// has left keeps that person while the in-charge box is not touched. Job Card hands the stored
// job (JobCardRst) to the job card layout.

#include "documents/PickList.h"
#include "masters/ListEditor.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

namespace masters {

class Jobs : public detail::ListEditor {
    Q_OBJECT
public:
    explicit Jobs(QWidget* parent = nullptr);
    ~Jobs() override;

    // The job the job card prints: the stored row, opened anew by each press of Job Card and
    // closed by the layout when it closes.
    db::Recordset JobCardRst;

    forms::DataControl JobRst{QStringLiteral("JobRst"), db::adLockOptimistic,
                              db::Sql("select * from jobs order by JobNo")};
    db::Recordset EmpRst;  // the employees who have not left
    forms::DataControl AccCodes;

    forms::Label TitleLbl{QStringLiteral("JOBS")};
    forms::DataGrid Grid;

    forms::Label DocNoLbl{QStringLiteral("Job No")};
    forms::TextBox DocNo;
    forms::Label TrDateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label DescLbl{QStringLiteral("Job Description")};
    forms::MultiLineTextBox Desc;

    forms::Frame PartyFrame{QStringLiteral("Customer")};
    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyContactLbl{QStringLiteral("Contact")};
    forms::TextBox PartyContact;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::MultiLineTextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;

    forms::Label OrderNoLbl{QStringLiteral("Order No. & Date")};
    forms::TextBox OrderNo;
    forms::Label DelDateLbl{QStringLiteral("Exp. Delivery Date")};
    forms::TextBox DelDate;
    forms::Label EmpListLbl{QStringLiteral("Job Incharge")};
    forms::DataCombo EmpList{forms::DataCombo::dbcDropdownCombo};
    forms::Label EstCostLbl{QStringLiteral("Estimated Cost")};
    forms::TextBox EstCost;
    forms::Label JobValueLbl{QStringLiteral("Value of Job")};
    forms::TextBox JobValue;
    forms::CheckBox CompleteOpt{QStringLiteral("Job Completed ")};
    forms::Label CompDateLbl{QStringLiteral("Completion Date")};
    forms::TextBox CompDate;
    forms::Label DelRefLbl{QStringLiteral("Delivery Ref. & Dt")};
    forms::TextBox DelRef;
    forms::Label RemarksLbl{QStringLiteral("Remarks")};
    forms::MultiLineTextBox Remarks;

    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton JobCard{QStringLiteral("Job Card")};

    // Hidden, and the customer pick list: the list pops up under the code box while typing.
    forms::TextBox JobID;       // JobID of the current job
    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;  // acccode of the pick list's current row
    forms::Timer PListTimer{200};
    bool PListFocus = false;    // the code box or the pick list has the focus

    // Handlers, connected by their names.
public slots:
    void JobID_Change();
    void JobCard_Click();
    void EmpList_Change();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void buildLayout();
    void fillNew();
    bool saveJob();
    void showCustomer(const documents::PickLookup& found);

    documents::PickList picker_;
    bool loadingJob_ = false;
    bool inchargeTouched_ = false;
};

} // namespace masters
