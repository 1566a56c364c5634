#include "finders/FindEvents.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentWindowSteps.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

#include <QPalette>

namespace finders {

namespace {

constexpr const char* kEventReport = "EventReport";

// The filter labels: right-aligned, bold italic, dark grey on the banner.
void findEventsLabel(forms::Label& l, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    l.setAlignment(align);
    QFont f = l.font();
    f.setBold(true);
    f.setItalic(true);
    l.setFont(f);
    QPalette p = l.palette();
    p.setColor(QPalette::WindowText, QColor(64, 64, 64));
    l.setPalette(p);
}

} // namespace

FindEvents::FindEvents() : FindDialog(FindEventsSetup())
{
    FindBttn.setCaption(QStringLiteral("Find"));
    PrintBill.setFontSize(8.25);
    for (forms::Label* l : {&Customer, &PeriodLbl, &EventLbl, &EmpLbl, &JobLbl})
        findEventsLabel(*l);
    findEventsLabel(Label4, Qt::AlignCenter);
    for (forms::DatePicker& d : BalDt) {
        d.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
        d.setFormat(QStringLiteral("dd-MM-yyyy"));
    }
    placeBoxes();

    // The first date first; the customer box after the grid.
    forms::tabOrder({&BalDt[0], &BalDt[1], &EventList, &EmpList, &JobList, &FindBttn, &RefBttn, &PrintBill, &TranGrid,
                     &CustomerList});

    forms::ConnectHandlers(this);
}

FindEvents::~FindEvents() = default;

void FindEvents::placeBoxes()
{
    using forms::gap;
    using forms::sized;

    // Labels end at 7335 twips, the boxes start at 7440; a row each 360 twips from the
    // banner's top; the three buttons beside the boxes, from the second row.
    forms::GridRows boxes({.left = 0, .top = 0, .right = 0, .bottom = 0, .hSpacing = 105, .vSpacing = 15});
    boxes.row({sized(forms::Named(Customer, "Customer"), 1815, 255), sized(NAMED(CustomerList), 4575, 345)});
    boxes.row({sized(forms::Named(PeriodLbl, "Label1"), 1815, 255),
               forms::hbox({sized(forms::Named(BalDt[0], "BalDt", 0), 2055, 345),
                            sized(NAMED(Label4), 495, 255), sized(forms::Named(BalDt[1], "BalDt", 1), 2055, 345),
                            forms::stretch()},
                           {.hSpacing = 0})});
    boxes.row({sized(forms::Named(EventLbl, "TrLbl", 7), 1815, 255), sized(NAMED(EventList), 4575, 345)});
    boxes.row({sized(forms::Named(EmpLbl, "TrLbl", 9), 1815, 255), sized(NAMED(EmpList), 4575, 345)});
    boxes.row({sized(forms::Named(JobLbl, "TrLbl", 4), 1815, 255), sized(NAMED(JobList), 4575, 345)});
    boxes.at(1, 2,
             {forms::spanRows(forms::align(forms::hbox({sized(NAMED(FindBttn), 840, 720), sized(NAMED(RefBttn), 840, 720),
                                                         sized(NAMED(PrintBill), 840, 720)},
                                                        {.hSpacing = 0}),
                                           Qt::AlignLeft | Qt::AlignTop),
                              3)});
    placeFilters(forms::hbox({gap(705), boxes.layout(), forms::stretch()}, {.hSpacing = 0}));
}

// ---- Opening and closing ------------------------------------------------------------------

void FindEvents::Form_Load()
{
    openList(FindListSql(setup(), ::Parent->FYID, ::Parent->CompanyID));
    // The pick lists, read once; nothing chosen in any of them.
    (void)EventRst.TryOpen(FollowUpEventTypesSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EventList.setRowSource(EventRst);
    EventList.setListField(QStringLiteral("nature"));
    EventList.setBoundColumn(QStringLiteral("nature"));
    documents::OpenHeaderList(EmpRst, EmpList, documents::HeaderList::Employees);
    documents::OpenHeaderList(JobRst, JobList, documents::HeaderList::Jobs);
    (void)CustomerRst.TryOpen(FollowUpCustomersSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    CustomerList.setRowSource(CustomerRst);
    CustomerList.setListField(QStringLiteral("accName"));
    CustomerList.setBoundColumn(QStringLiteral("acccode"));
    for (forms::DataCombo* list : {&EventList, &EmpList, &JobList, &CustomerList})
        list->setText(QString());
    for (forms::DatePicker& d : BalDt)
        d.setValue(QDate::currentDate());
    BalDt[0].setFocus();
}

void FindEvents::Form_Unload(bool& cancel)
{
    FindDialog::Form_Unload(cancel);
    for (db::Recordset* rows : {&EventRst, &EmpRst, &JobRst, &CustomerRst})
        rows->Close();
}

// ---- Finding and printing -----------------------------------------------------------------

FollowUpFilters FindEvents::filters() const
{
    return {.from = BalDt[0].value(),
            .to = BalDt[1].value(),
            .customer = documents::PickOf(CustomerList),
            .eventType = EventList.text(),
            .employee = documents::PickOf(EmpList),
            .job = documents::PickOf(JobList)};
}

void FindEvents::FindBttn_Click()
{
    const FollowUpSearch search = FollowUpSearchFor(filters());
    if (!search.refusal.isEmpty()) {
        forms::MsgBox(search.refusal, forms::vbInformation + forms::vbOKOnly, QString::fromLatin1(kFindRefusalTitle));
        switch (search.box) {
        case FollowUpBox::Customer: forms::RefocusSelected(CustomerList); break;
        case FollowUpBox::Employee: forms::RefocusSelected(EmpList); break;
        case FollowUpBox::Job: forms::RefocusSelected(JobList); break;
        case FollowUpBox::None: break;
        }
        return;
    }
    openList(FindListSql(setup(), ::Parent->FYID, ::Parent->CompanyID, &search.condition));
}

void FindEvents::PrintBill_Click()
{
    // The rows listed, in their order; the layout leaves them open, the list stays the dialog's.
    (void)app::ShowLayout(QString::fromLatin1(kEventReport), {.rows = &TranRst.recordset()});
}

} // namespace finders
