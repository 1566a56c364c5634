#include "admin/ClearTransactions.h"

#include "admin/YearClearing.h"

#include "app/Navigation.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace admin {

namespace {

struct Cleared {};

} // namespace

ClearTransactions::ClearTransactions(QWidget* parent) : ModalWindow(parent), clearing_(this)
{
    setObjectName(QStringLiteral("ClearTransactions"));
    setWindowTitle(QStringLiteral("Clear Transactions"));
    setClientSizeTwips(6900, 3450);
    Label1.setFontBold(true);
    Label1.setFontSize(12);
    Shape1.setFrameShape(QFrame::HLine);
    Shape1.setFrameShadow(QFrame::Sunken);
    for (forms::Label* l : {&Label2, &Label3, &Label4})
        l->setWordWrap(true);

    forms::place(*this, forms::vbox({NAMED(Label1), NAMED(Shape1), NAMED(Label2), NAMED(Label3), NAMED(Label4),
                                     forms::stretch(), forms::hbox({forms::stretch(), NAMED(ClearBttn)})},
                                    forms::kStyleSpacing));
    forms::ConnectHandlers(this);
}

void ClearTransactions::ClearBttn_Click()
{
    if (clearing_.pending())
        return;
    if (forms::MsgBox(QString::fromLatin1(kClearQuestionText), forms::vbYesNo, QString::fromLatin1(kClearQuestionTitle))
        != forms::vbYes)
        return;
    const YearClearing clearing{.CompanyID = ::Parent->CompanyID,
                                .FYID = ::Parent->FYID,
                                .FYStart = ::Parent->FYStart,
                                .KrovUser = ::Parent->KrovUser};
    ClearBttn.setEnabled(false);
    (void)clearing_.start<Cleared>(
        [clearing](forms::WorkerTask& task, Cleared&) { return ClearYear(clearing, task.connection().database()); },
        [this](Cleared&) {
            app::RequestDashboardRefresh();
            unload();
        },
        [this](const db::Status& failure) {
            ClearBttn.setEnabled(true);
            forms::MsgBox(ClearFailureText(failure), forms::vbExclamation, QString::fromLatin1(kCannotClearTitle));
        });
}

void ClearTransactions::Form_Unload(bool& cancel)
{
    // A clearing under way finishes (or fails) as one transaction; the window waits for it.
    if (clearing_.pending())
        cancel = true;
}

} // namespace admin
