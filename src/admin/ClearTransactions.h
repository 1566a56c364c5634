#pragma once
// "Clear Transactions" (ClearTransactions): the administrator's window, shown modally from the
// Administration menu's "Clear &Transactions" (the menu lets only user 1 through), that clears
// the current company's documents of the current financial year and starts it again from one
// new, empty opening-balance document (YearClearing.h). ClearBttn asks first; on Yes the
// clearing runs on the worker behind a busy bar, then the welcome window is asked to recompute
// its figures and the window closes. A clearing that fails is told and changes nothing; the
// window stays open. While the clearing runs, the button is off and the window cannot close.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"

#include <QFrame>

namespace admin {

class ClearTransactions : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit ClearTransactions(QWidget* parent = nullptr);

    forms::Label Label1{QStringLiteral("Clear Transactions")};
    forms::Label Label2{QStringLiteral("You can use this utility to clear all the transactions in your software. "
                                       "This will let you start you software from scratch.")};
    forms::Label Label3{QStringLiteral("It is strongly advised that you take back-up of your latest data, to save "
                                       "yourself from any mis-happenning.")};
    forms::Label Label4{QStringLiteral("To speed-up your database, this is recommended that you use \"Compact & "
                                       "Repair Data\" from your back-up utility.")};
    forms::CommandButton ClearBttn{QStringLiteral("Clear Transactions")};
    QFrame Shape1;  // decoration under the heading

    // The clearing on the worker; pending while it runs.
    forms::WorkerRun clearing_;

public slots:
    void ClearBttn_Click();

protected:
    void Form_Unload(bool& cancel) override;
};

} // namespace admin
