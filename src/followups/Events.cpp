#include "followups/Events.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/PickLookups.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

#include <QDate>
#include <QFont>
#include <QHBoxLayout>

namespace followups {

using documents::kCustomerType;
using documents::kFollowUpType;

namespace {

constexpr int kFollowUpPartyTarget = 1;
constexpr int kAddressLength = 250;
constexpr int kTelephoneLength = 100;

documents::DocumentFormShell::Setup eventsSetup()
{
    documents::DocumentFormShell::Setup s = documents::DocumentFormShell::SetupOf(kFollowUpType);
    s.browseRight = kBrowseFollowUpsRight;
    s.widthTwips = 12600;
    s.heightTwips = 8100;
    return s;
}

} // namespace

Events::Events(QWidget* parent)
    : DocumentFormShell(eventsSetup(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockReadOnly, documents::AccountListSql({kCustomerType})),
      picker_(documents::PartyPick({kCustomerType}), PartyList, AccCodes, AccCodeTxt, PListTimer, PickerFocus)
{
    layoutControls();
    forms::ConnectHandlers(this);
    // The customer code box selects its whole text as a picker does.
    selectWholeOnEntry({&DocNo, &PartyNameTxt, &PartyTel});
    selectWholeOnEntry({&PartyAddress});

    picker_.addBox({.id = kFollowUpPartyTarget,
                    .code = &PartyCodeTxt,
                    .name = &PartyNameTxt,
                    .query = documents::AccountQuery({kCustomerType}),
                    // The account's manager with its name, address and telephone; nothing
                    // changes while the shared list is not loaded.
                    .onLookup =
                        [this](const documents::PickLookup& found) {
                            if (found.result == documents::PickLookup::Found)
                                documents::SetPick(EmpList, found.text(QStringLiteral("EmpID")).toLongLong());
                            else if (found.result == documents::PickLookup::NotFound)
                                EmpList.setText(QString());
                        },
                    .afterChange = {},
                    .details = {&PartyAddress, &PartyTel},
                    .under = &PartyFrame});
}

Events::~Events() = default;

FollowUpSession Events::session() const
{
    return FollowUpSessionOf(*::Parent);
}

// ---- Building the window ------------------------------------------------------------------

void Events::layoutControls()
{
    const char* captions[] = {"Serial No", "Date", "Event Type", "Acc. Manager", "Job No"};
    for (size_t i = 0; i < TrLbl.size(); ++i)
        TrLbl[i].setCaption(QString::fromLatin1(captions[i]));

    // Previous and Next beside the serial; no Post button, posted stamp or Cancel box.
    for (QWidget* w : {static_cast<QWidget*>(&PostPic), static_cast<QWidget*>(&PostBttn),
                       static_cast<QWidget*>(&CancelOption)})
        buttonBar()->removeWidget(w);
    PostBttn.setVisible(false);
    CancelOption.setVisible(false);
    PostPic.setVisible(false);

    forms::GridRows header;
    header.row({NAMED_AT(TrLbl, 0),
              forms::hbox({NAMED(PrevBttn), forms::stretch(NAMED(DocNo)), NAMED(NextBttn)})})
        .row({NAMED_AT(TrLbl, 1), NAMED(TrDate)})
        .row({NAMED_AT(TrLbl, 2), NAMED(EventList)})
        .row({NAMED_AT(TrLbl, 3), NAMED(EmpList)})
        .row({NAMED_AT(TrLbl, 4), NAMED(JobList)})
        .stretchColumns({1});
    for (forms::CommandButton* b : {&PrevBttn, &NextBttn})
        b->setMaximumWidth(forms::px(600));
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setForeColor(0xFF0000);  // blue
    DocNo.setMaxLength(documents::DocumentTypeOf(kFollowUpType).serialLength);
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    QFont bold = EventList.font();
    bold.setBold(true);
    EventList.setFont(bold);
    for (forms::DataCombo* list : {&EventList, &EmpList, &JobList})
        list->setMinimumWidth(forms::px(3000));

    forms::GridRows(PartyFrame, forms::kFramedSpacing)
        .row({NAMED(PartyCodeLbl), NAMED(PartyCodeTxt)})
        .row({NAMED(PartyNameLbl), NAMED(PartyNameTxt)})
        .row({NAMED(PartyAddressLbl), NAMED(PartyAddress)})
        .row({NAMED(PartyTelLbl), NAMED(PartyTel)})
        .stretchColumns({1});
    PartyCodeTxt.setAlignment(Qt::AlignCenter);
    PartyNameTxt.setLocked(true);
    PartyAddress.setMaxLength(kAddressLength);
    // Two lines of the address show; a longer one scrolls.
    PartyAddress.setFixedHeight(PartyTel.sizeHint().height() * 2);
    PartyTel.setMaxLength(kTelephoneLength);

    DescNote.setFontSize(DescNote.fontSize() - 1);
    Desc.setAcceptRichText(true);

    bodyLayout()->addLayout(forms::vbox({forms::hbox({forms::stretch(header.layout()), forms::stretch(NAMED(PartyFrame))}),
                                         NAMED(DescLbl), NAMED(DescNote), forms::stretch(NAMED(Desc))}));


    // The pick list floats over the window, hidden until a code is typed.
    forms::nameChildren(*this, {NAMED(PartyList), NAMED(AccCodeTxt), NAMED(PListTimer)});
    PartyList.setVisible(false);
    AccCodeTxt.setVisible(false);
    picker_.bindControls();

    // The title at the top left and the toolbar at the top right, New Customer first; the write
    // disables it with the frame's buttons.
    placeTitleBand({NAMED(CA), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn), NAMED(EditBttn),
                    NAMED(RetBttn)});

    // Serial, date, customer, event type, manager, job, details, then the buttons.
    forms::tabOrder({&DocNo, &TrDate, &PartyCodeTxt, &PartyNameTxt, &PartyAddress, &PartyTel, &EventList, &EmpList,
                     &JobList, &Desc, &PrevBttn, &NextBttn, &CA, &AddBttn, &SaveBttn, &CancelBttn, &DelBttn, &EditBttn,
                     &RetBttn});
}

// ---- Load and unload ----------------------------------------------------------------------

void Events::openEventTypes()
{
    // Read again each time, so that the event types saved meanwhile are offered; the text in
    // the box stays as it is.
    const QString shown = EventList.text();
    EventTypeRst.Close();
    (void)EventTypeRst.TryOpen(EventTypesSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EventList.setRowSource(EventTypeRst);
    EventList.setListField(QStringLiteral("nature"));
    EventList.setBoundColumn(QStringLiteral("nature"));
    EventList.setText(shown);
}

void Events::prepareWindow()
{
    openEventTypes();
    documents::OpenHeaderList(EmpRst, EmpList, documents::HeaderList::Employees);
    documents::OpenHeaderList(JobRst, JobList, documents::HeaderList::Jobs);
    PickerFocus = false;
}

void Events::CloseDocumentRecordsets()
{
    PListTimer.setEnabled(false);
    AccCodes.close();
    EventTypeRst.Close();
    EmpRst.Close();
    JobRst.Close();
}

// ---- New follow-up and loading ------------------------------------------------------------

void Events::NewRecord()
{
    documentCleared();
    DocNo.setText(proposedSerial());
    TrDate.setValue(QDate::currentDate());
    PartyCodeTxt.setText(QString());
    PartyNameTxt.setText(QString());
    PartyAddress.setText(QString());
    PartyTel.setText(QString());
    EventList.setText(QString());
    EmpList.setText(QString());
    JobList.setText(QString());
    Desc.setText(QString());
    setDocumentButtonsEnabled(true);
}

void Events::fillFollowUp(const FollowUpEntry& loaded)
{
    DocNo.setText(loaded.DocNo);
    TrDate.setValue(loaded.TrDate);
    // The code first: its look-up fills the name, address, telephone and manager from the
    // account, which the values stored with the follow-up then replace.
    PartyCodeTxt.setText(loaded.PartyCodeTxt);
    PartyNameTxt.setText(loaded.PartyNameTxt);
    PartyAddress.setText(loaded.PartyAddress);
    PartyTel.setText(loaded.PartyTel);
    EventList.setText(loaded.EventList);
    documents::SetPick(EmpList, loaded.EmpList.boundId);
    documents::SetPick(JobList, loaded.JobList.boundId);
    Desc.setText(loaded.Desc);
}

void Events::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    FollowUpEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadFollowUp(tranNo, session(), &loaded); }))
        return;  // not found (told), or a database failure: the screen stays as it was
    documentShown(tranNo, loaded.LoadedDocNo);
    fillFollowUp(loaded);
    ::Parent->LOpen = false;
}

// ---- Reading, checking and saving ---------------------------------------------------------

FollowUpEntry Events::readEntry() const
{
    FollowUpEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = shownDocNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.EventList = EventList.text();
    e.EmpList = documents::PickOf(EmpList);
    e.JobList = documents::PickOf(JobList);
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.Desc = Desc.text();  // the plain text: formatting pasted into the box is not kept
    return e;
}

void Events::ValidateAndSave()
{
    const FollowUpSession s = session();
    const FollowUpEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateFollowUp(entry, s); }, [&] { return SaveFollowUp(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); });
    steps.afterSave = [this] {
        if (AfterSave == 0)
            NewRecord();
    };
    documents::ValidateAndSave(steps);
}

QString Events::deleteQuestion(const QString& storedDocNo) const
{
    return FollowUpDeleteQuestion(storedDocNo);
}

// ---- Handlers -----------------------------------------------------------------------------

void Events::CA_Click()
{
    if (!::Parent->RightsCheck(kNewAccountRight))
        return;
    // The customer editor, modal; the follow-up waits with its entries untouched.
    ::Parent->OpenWindow(QStringLiteral("ModifyCustomers"));
}

void Events::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, DocNo.maxLength());
}

void Events::EventList_GotFocus()
{
    openEventTypes();
}

void Events::Desc_GotFocus()
{
    Desc.selectAll();
}

} // namespace followups
