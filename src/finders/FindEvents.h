#pragma once
// FindEvents ("Find Follow Ups"): the find dialog of customer follow-ups, shown modally by the
// Find button of `Events`. A variant of FindDialog (its frame, title, list, band of who added
// and edited, hidden TranNo and open path into `Events` after right 81) that lists the
// follow-ups of the company and year by date, then serial, and in place of the one-column
// search narrows them by a period and four boxes at once (FollowUpSearchFor, FindRules.h):
//
//   BalDt[0] .. BalDt[1]   the period, both today when the dialog opens (always applied)
//   CustomerList           a customer of the list (a name typed that is none is refused)
//   EventList              an event type, found wherever it is contained
//   EmpList, JobList       an employee who has not left, an open job (typed: refused likewise)
//
// Refresh lists the whole year again and keeps the boxes; a header click sorts nothing. Print
// shows the follow-up list layout `EventReport` over the rows listed, in their order; the list
// stays the dialog's. The pick lists are read once, when the dialog opens.

#include "finders/FindDialog.h"

#include "platform/db/Recordset.h"
#include "platform/forms/DataList.h"

namespace finders {

class FindEvents : public FindDialog {
    Q_OBJECT
public:
    FindEvents();
    ~FindEvents() override;

    // The filter boxes as the rules read them.
    FollowUpFilters filters() const;

    forms::Label Customer{QStringLiteral("Customer")};
    forms::DataCombo CustomerList;
    forms::Label PeriodLbl{QStringLiteral("For Period From")};  // the design's Label1
    std::array<forms::DatePicker, 2> BalDt;
    forms::Label Label4{QStringLiteral("To")};
    forms::Label EventLbl{QStringLiteral("Event Type")};  // TrLbl[7]
    forms::DataCombo EventList;
    forms::Label EmpLbl{QStringLiteral("Employee")};      // TrLbl[9]
    forms::DataCombo EmpList;
    forms::Label JobLbl{QStringLiteral("Job No")};        // TrLbl[4]
    forms::DataCombo JobList;
    forms::CommandButton PrintBill{QStringLiteral("Print")};

    // The pick lists' rows, on the shared connection.
    db::Recordset EventRst;
    db::Recordset EmpRst;
    db::Recordset JobRst;
    db::Recordset CustomerRst;

public slots:
    void FindBttn_Click() override;
    void PrintBill_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void placeBoxes();
};

} // namespace finders
