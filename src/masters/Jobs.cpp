#include "masters/Jobs.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "masters/JobRules.h"
#include "masters/PartyForms.h"

#include "documents/TextColumns.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"

namespace masters {

namespace {

// The customer pick list: the customers' accounts, a typed code looked up in the whole chart
// (so the code of any account is taken); the found account fills the telephone and contact
// boxes, and the address (a box of several lines) through the look-up's result.
documents::PickConfig JobCustomerPick()
{
    documents::PickConfig pick = documents::PartyPick({documents::kCustomerType});
    pick.detailFields = {QStringLiteral("phone"), QStringLiteral("contact")};
    return pick;
}

} // namespace

Jobs::Jobs(QWidget* parent)
    : detail::ListEditor(parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic,
               documents::AccountListSql({documents::kCustomerType})),
      picker_(JobCustomerPick(), PartyList, AccCodes, AccCodeTxt, PListTimer, PListFocus)
{
    setObjectName(QStringLiteral("Jobs"));
    setWindowTitle(QStringLiteral("Job Card"));

    buildLayout();

    DocNo.setMaxLength(8);
    PartyCodeTxt.setMaxLength(8);
    for (forms::TextBox* box : {&OrderNo, &DelDate, &EstCost, &JobValue, &CompDate, &DelRef, &PartyNameTxt})
        box->setMaxLength(250);
    for (forms::MultiLineTextBox* box : {&Desc, &PartyAddress, &Remarks})
        box->setMaxLength(250);
    PartyTel.setMaxLength(100);
    PartyContact.setMaxLength(100);
    PartyNameTxt.setLocked(true);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));

    // The boxes of the job bound to its row; the customer's and the person in charge are
    // filled when a job becomes current and written by Save.
    const std::pair<forms::TextBox*, const char*> bound[] = {
        {&DocNo, "JobNo"},        {&OrderNo, "OrderRefDate"},      {&DelDate, "ExpDeliveryDate"},
        {&EstCost, "EstimatedCost"}, {&JobValue, "ValueofWork"}, {&CompDate, "CompletionDate"},
        {&DelRef, "DeliveryRefDate"}};
    for (const auto& [box, field] : bound) {
        box->setDataSource(JobRst);
        box->setDataField(QString::fromLatin1(field));
    }
    Desc.setDataSource(JobRst);
    Desc.setDataField(QStringLiteral("JobDesc"));
    Remarks.setDataSource(JobRst);
    Remarks.setDataField(QStringLiteral("Remarks"));
    TrDate.setDataSource(JobRst);
    TrDate.setDataField(QStringLiteral("JobDate"));
    CompleteOpt.setDataSource(JobRst);
    CompleteOpt.setDataField(QStringLiteral("Status"));

    // A customer's name of 30 characters whole, the description and the remarks giving it the
    // room, so that the grid still fits the window.
    Grid.setColumns({{"JobNo", "Job No.", 900},
                     {"JobDate", "Job Date", 1300, "dd-MM-yyyy"},
                     {"JobDesc", "Description", 2100},
                     {"CustomerName", "Customer", documents::kPartyNameColumnWidth},
                     {"ValueofWork", "Value of Job", 1300, "#,##0.00;(#,##0.00)", forms::Align::Right},
                     {"CompletionDate", "Completion Date", 1300},
                     forms::ColumnDef("Status", "Status", 1000).asYesNo(QStringLiteral("Completed"), QString()),
                     {"Remarks", "Remarks", 1680}});
    // Add locks the grid, Add and Job Card until Save or Cancel; typing into the job shown
    // locks nothing, and Esc is left to the code picker.
    setList({.rows = &JobRst,
             .key = QStringLiteral("JobID"),
             .listField = {},
             .controls = {.idBox = &JobID, .add = &AddBttn, .save = &SaveBttn, .cancel = &CancelBttn, .grid = &Grid},
             .lockedAlso = &JobCard,
             .escCancels = false,
             .dropPendingOnAdd = true,
             .firstBox = &DocNo,
             .fillNew = [this] { fillNew(); },
             .reshown = [this] { JobID_Change(); },  // the same first job may be shown again
             .store = [this] { return saveJob(); }});
    for (forms::TextBox* box : {&DocNo, &OrderNo, &DelDate, &EstCost, &JobValue, &CompDate, &DelRef, &PartyNameTxt,
                                &PartyTel, &PartyContact})
        selectsOnEntry(*box);
    for (forms::MultiLineTextBox* box : {&Desc, &Remarks, &PartyAddress})
        selectsOnEntry(*box);

    picker_.addBox({.id = 1,
                    .code = &PartyCodeTxt,
                    .name = &PartyNameTxt,
                    .query = documents::AccountQuery({documents::kCustomerType}),
                    .onLookup = [this](const documents::PickLookup& found) { showCustomer(found); },
                    .afterChange = {},
                    .details = {&PartyTel, &PartyContact},
                    .under = &PartyFrame});
    picker_.bindControls();

    forms::ConnectHandlers(this);
}

Jobs::~Jobs()
{
    // The grid lets go of its rows before the data control holding them goes.
    Grid.setDataSource(nullptr);
}

void Jobs::buildLayout()
{
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(TitleLbl.fontSize() + 4);
    TitleLbl.setAlignment(Qt::AlignHCenter);
    for (forms::MultiLineTextBox* box : {&Desc, &PartyAddress, &Remarks})
        box->setFixedHeight(forms::px(660));

    // The customer's name on a row of its own under the code, as wide as the block.
    forms::GridRows(PartyFrame, forms::kStyleSpacing)
        .row({NAMED(PartyCodeLbl), NAMED(PartyCodeTxt)})
        .row({NAMED(PartyNameLbl), forms::span(NAMED(PartyNameTxt), 3)})
        .row({NAMED(PartyContactLbl), NAMED(PartyContact), NAMED(PartyTelLbl), NAMED(PartyTel)})
        .row({NAMED(PartyAddressLbl), forms::span(NAMED(PartyAddress), 3)})
        .stretchColumns({1, 3});
    PartyCodeTxt.setMinimumWidth(forms::px(documents::kAccountCodeBoxWidth));
    PartyNameTxt.setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));

    forms::GridRows job(forms::Spacing{});
    job.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(TrDateLbl), NAMED(TrDate)})
        .row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)})
        .row({NAMED(OrderNoLbl), forms::span(NAMED(OrderNo), 3)})
        .row({NAMED(DelDateLbl), NAMED(DelDate), NAMED(EmpListLbl), NAMED(EmpList)})
        .row({NAMED(EstCostLbl), NAMED(EstCost), NAMED(JobValueLbl), NAMED(JobValue)})
        .row({NAMED(CompleteOpt), forms::skip(), NAMED(CompDateLbl), NAMED(CompDate)})
        .row({NAMED(DelRefLbl), forms::span(NAMED(DelRef), 3)})
        .row({NAMED(RemarksLbl), forms::span(NAMED(Remarks), 3)})
        .stretchColumns({1, 3});

    forms::GridRows window(*this, forms::kStyleSpacing);
    window.row({forms::span(NAMED(TitleLbl), 2)})
        .row({forms::span(NAMED(Grid), 2)})
        .row({job.layout(), forms::align(NAMED(PartyFrame), Qt::AlignTop)})
        .row({forms::span(forms::hbox({NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(JobCard),
                                       forms::stretch()}),
                          2)})
        .stretchColumns({0, 1});
    window.layout()->setRowStretch(1, 1);
    Grid.setMinimumHeight(forms::px(2400));

    // The pick list floats over the window, hidden until the code box shows it.
    forms::nameChildren(*this, {NAMED(PartyList), NAMED(PListTimer)});
    PartyList.setVisible(false);
    forms::nameHidden(*this, {NAMED(JobID), NAMED(AccCodeTxt)});
    resize(forms::px(14400), forms::px(10200));

    forms::tabOrder({&Grid, &AddBttn, &DocNo, &TrDate, &Desc, &PartyCodeTxt, &PartyNameTxt, &PartyContact, &PartyAddress,
                     &PartyTel, &OrderNo, &DelDate, &EmpList, &EstCost, &JobValue, &CompleteOpt, &CompDate, &DelRef,
                     &Remarks, &SaveBttn, &CancelBttn, &JobCard});
}

// ---- Opening and closing ------------------------------------------------------------------

void Jobs::Form_Load()
{
    (void)EmpRst.TryOpen(db::Sql("Select Empid, EmpName from Employees where status=no order by empname"),
                         ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    EmpList.setRowSource(EmpRst);
    EmpList.setListField(QStringLiteral("EmpName"));
    EmpList.setBoundColumn(QStringLiteral("Empid"));
    PListFocus = false;
    ListEditor::Form_Load();  // the first job by number is shown
}

void Jobs::Form_Unload(bool& cancel)
{
    PListTimer.setEnabled(false);
    ListEditor::Form_Unload(cancel);
    AccCodes.close();
    EmpRst.Close();
}

// ---- The job shown --------------------------------------------------------------------------

void Jobs::JobID_Change()
{
    db::Recordset& rs = JobRst.recordset();
    if (detail::CodeValue(JobID.text()).isNull() || !rs.HasCurrentRow())
        return;
    // The job's stored customer is shown, not the account as it is now.
    loadingJob_ = true;
    const db::Value incharge = rs.Get(QStringLiteral("InchargeID"));
    EmpList.setBoundText(incharge.isNull() ? QString() : incharge.toString());
    PartyCodeTxt.setText(rs.Get(QStringLiteral("CustomerCode")).toString());
    PartyNameTxt.setText(rs.Get(QStringLiteral("CustomerName")).toString());
    PartyAddress.setText(rs.Get(QStringLiteral("Address")).toString());
    PartyTel.setText(rs.Get(QStringLiteral("Telephone")).toString());
    PartyContact.setText(rs.Get(QStringLiteral("Contact")).toString());
    inchargeTouched_ = false;
    loadingJob_ = false;
}

void Jobs::showCustomer(const documents::PickLookup& found)
{
    // The address takes the found account's, as the other customer boxes do.
    if (found.result != documents::PickLookup::NotLoaded)
        PartyAddress.setText(found.result == documents::PickLookup::Found ? found.text(QStringLiteral("address"))
                                                                           : QString());
}

void Jobs::EmpList_Change()
{
    if (!loadingJob_)
        inchargeTouched_ = true;
}

// ---- Add, Save, Cancel --------------------------------------------------------------------

void Jobs::fillNew()
{
    loadingJob_ = true;
    DocNo.setText(QString());
    TrDate.setValue(QDate::currentDate());
    EmpList.setBoundText(QStringLiteral("0"));
    for (forms::TextBox* box : {&PartyCodeTxt, &PartyNameTxt, &PartyTel, &PartyContact})
        box->setText(QString());
    PartyAddress.setText(QString());
    CompleteOpt.setValue(forms::CheckBox::vbUnchecked);
    inchargeTouched_ = false;
    loadingJob_ = false;
}

bool Jobs::saveJob()
{
    db::Recordset& rs = JobRst.recordset();
    jobs::JobEntry job;
    job.jobNo = DocNo.text();
    job.date = TrDate.value();
    job.description = Desc.text();
    job.orderRef = OrderNo.text();
    job.expDelivery = DelDate.text();
    job.customerCode = PartyCodeTxt.text();
    job.customerName = PartyNameTxt.text();
    job.address = PartyAddress.text();
    job.telephone = PartyTel.text();
    job.contact = PartyContact.text();
    job.estimatedCost = EstCost.text();
    job.valueOfWork = JobValue.text();
    job.inchargeText = EmpList.text();
    job.inchargeMatched = EmpList.matchedWithList();
    job.inchargeId = EmpList.boundValue().toLongLong();
    job.inchargeTouched = inchargeTouched_;
    db::Value stored;
    if (rs.HasCurrentRow() && rs.TryGetOriginal(QStringLiteral("InchargeID"), &stored))
        job.storedInchargeId = stored;
    job.completionDate = CompDate.text();
    job.completed = CompleteOpt.value() == forms::CheckBox::vbChecked;
    job.deliveryRef = DelRef.text();
    job.remarks = Remarks.text();

    if (const std::optional<QString> refusal = jobs::CheckJobSave(job)) {
        forms::MsgBox(*refusal, forms::vbInformation, QStringLiteral("Cannot Save"));
        return false;
    }
    if (!rs.HasCurrentRow()) {
        // An empty register, and no Add: there is no job to write into.
        forms::MsgBox(QStringLiteral("Click on Add Button before adding record."), forms::vbInformation,
                      QStringLiteral("Cannot Save"));
        return false;
    }
    const db::Status written = rs.TryUpdate(jobs::JobColumns(), jobs::JobValues(job));
    if (!written) {
        detail::ReportWriteFailure(written, QStringLiteral("Cannot Save"));
        return false;
    }
    inchargeTouched_ = false;
    return true;
}

void Jobs::JobCard_Click()
{
    // Never for a new job being entered, nor without a job shown.
    if (!AddBttn.isEnabled())
        return;
    const db::Value jobId = detail::CodeValue(JobID.text());
    if (jobId.isNull() || !::Parent)
        return;
    JobCardRst.Close();
    if (!JobCardRst.TryOpen(db::Sql("Select * from Jobs where jobid=?", {jobId}), ::Parent->Krovconn, db::adOpenStatic,
                            db::adLockReadOnly))
        return;
    if (!app::ShowLayout(QStringLiteral("JobCardRpt"), {.keys = {jobId}, .rows = &JobCardRst}))
        JobCardRst.Close();  // no layout took the job (an unregistered one has said so)
}

} // namespace masters
