#include "purchases/InwardGatePasses.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/AmountInWords.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "documents/PickList.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTime>

namespace purchases {

using namespace documents;

namespace {

constexpr int kGatePassTaxBillRight = 56;
constexpr int kGatePassBillRight = 58;
constexpr const char* kGatePassDeleteFailedText = "The gate pass could not be deleted, and nothing has been changed.";

DocumentFormShell::Setup gatePassSetup()
{
    DocumentFormShell::Setup s;
    s.objectName = "GatePassesIn";
    s.caption = "Inwards Gate Passes";
    s.title = "INWARDS GATE PASSES";
    s.docType = kGatePassInType;
    s.openRight = kGatePassOpenRight;
    s.findDialog = "FindIGP";
    return s;
}

LineDocumentWindow::LineSetup gatePassLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = GatePassGridConfig();
    l.items = ItemQuery::Purchases;
    l.checks = GatePassLineChecks();
    l.itemPanel = false;
    return l;
}

bool gatePassTicked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

} // namespace

GatePassesIn::GatePassesIn(QWidget* parent) : LineDocumentWindow(gatePassSetup(), gatePassLines(), parent)
{
    holdWhile([this] { return capture_.has_value(); });
    layoutControls();
    for (forms::TextBox* box : {&DocNo, &PartyCodeTxt, &PartyNameTxt, &PartyAddress, &PartyTel, &D2, &D2Dt, &D1,
                                &D1Dt, &SupplyTime, &Vehicle, &Driver, &Desc})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
    forms::ConnectHandlers(this);
}

GatePassesIn::~GatePassesIn() = default;

std::function<bool(const GatePassCapture&)>& GatePassesIn::PurchaseConversion()
{
    static std::function<bool(const GatePassCapture&)> conversion;
    return conversion;
}

// ---- Building the window ------------------------------------------------------------------------

void GatePassesIn::layoutControls()
{
    useTightLayout();
    forms::name(Header, "Header", &Body);
    forms::name(PartyFrame, "PartyFrame", &Body);
    forms::name(BottomRow, "BottomRow", &Body);
    auto* top = new QHBoxLayout();
    top->addWidget(&Header, 3);
    top->addWidget(&PartyFrame, 2);
    bodyLayout()->addLayout(top);

    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setVerticalSpacing(forms::px(30));
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&D2Lbl, "D2Lbl"}, {&D2, "D2"}, {&D2DtLbl, "D2DtLbl"}, {&D2Dt, "D2Dt"},
             {&D1Lbl, "D1Lbl"}, {&D1, "D1"}, {&D1DtLbl, "D1DtLbl"}, {&D1Dt, "D1Dt"},
             {&JobLbl, "JobLbl"}, {&JobList, "JobList"}, {&LocLbl, "LocLbl"}, {&LocationList, "LocationList"},
             {&SupplyTimeLbl, "SupplyTimeLbl"}, {&SupplyTime, "SupplyTime"}, {&VehicleLbl, "VehicleLbl"},
             {&Vehicle, "Vehicle"}, {&DriverLbl, "DriverLbl"}, {&Driver, "Driver"}, {&DescLbl, "DescLbl"},
             {&Desc, "Desc"}, {&ConvLbl, "ConvLbl"}, {&ConvLbl1, "ConvLbl1"}})
        forms::name(*control, name, &Header);
    const auto row = [h](int r, QWidget* a, QWidget* b, QWidget* c = nullptr, QWidget* d = nullptr) {
        h->addWidget(a, r, 0);
        if (c) {
            h->addWidget(b, r, 1);
            h->addWidget(c, r, 2);
            h->addWidget(d, r, 3);
        } else {
            h->addWidget(b, r, 1, 1, 3);
        }
    };
    row(0, &DocNoLbl, &DocNo, &DateLbl, &TrDate);
    row(1, &D2Lbl, &D2, &D2DtLbl, &D2Dt);
    row(2, &D1Lbl, &D1, &D1DtLbl, &D1Dt);
    row(3, &JobLbl, &JobList, &LocLbl, &LocationList);
    row(4, &SupplyTimeLbl, &SupplyTime, &VehicleLbl, &Vehicle);
    row(5, &DriverLbl, &Driver, &DescLbl, &Desc);
    row(6, &ConvLbl, &ConvLbl1);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(kGatePassSerialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    for (forms::TextBox* box : {&D2, &D2Dt, &D1, &D1Dt})
        box->setMaxLength(100);
    for (forms::TextBox* box : {&SupplyTime, &Vehicle, &Driver, &Desc})
        box->setMaxLength(250);
    ConvLbl.setFontBold(true);
    ConvLbl.setVisible(false);

    auto* p = new QGridLayout(&PartyFrame);
    p->setContentsMargins(forms::px(90), forms::px(30), forms::px(90), forms::px(30));
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&PartyCodeLbl, "PartyCodeLbl"}, {&PartyCodeTxt, "PartyCodeTxt"}, {&PartyNameLbl, "PartyNameLbl"},
             {&PartyNameTxt, "PartyNameTxt"}, {&PartyAddressLbl, "PartyAddressLbl"}, {&PartyAddress, "PartyAddress"},
             {&PartyTelLbl, "PartyTelLbl"}, {&PartyTel, "PartyTel"}, {&PartyGST, "PartyGST"},
             {&PartyNTN, "PartyNTN"}, {&Terms, "Terms"}})
        forms::name(*control, name, &PartyFrame);
    p->addWidget(&PartyCodeLbl, 0, 0);
    p->addWidget(&PartyCodeTxt, 0, 1);
    p->addWidget(&PartyNameLbl, 1, 0);
    p->addWidget(&PartyNameTxt, 1, 1);
    p->addWidget(&PartyAddressLbl, 2, 0);
    p->addWidget(&PartyAddress, 2, 1);
    p->addWidget(&PartyTelLbl, 3, 0);
    p->addWidget(&PartyTel, 3, 1);
    p->setColumnStretch(1, 1);
    PartyCodeTxt.setMaxLength(kCodeBoxLength);
    PartyNameTxt.setLocked(true);
    PartyAddress.setMaxLength(250);
    PartyTel.setMaxLength(100);
    PartyGST.setMaxLength(100);
    PartyNTN.setMaxLength(100);
    Terms.setMaxLength(250);
    for (forms::TextBox* hidden : {&PartyGST, &PartyNTN, &Terms})
        hidden->setVisible(false);

    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);

    auto* bottom = new QHBoxLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&CA, "CA"}, {&CI, "CI"}, {&PrintBill, "PrintBill"}, {&ConvertBttn3, "ConvertBttn3"},
             {&ConvertBttn4, "ConvertBttn4"}, {&TExc, "TExc"}, {&GST, "GST"}, {&SED, "SED"}, {&TInc, "TInc"}})
        forms::name(*control, name, &BottomRow);
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{&CA, &CI, &PrintBill, &ConvertBttn3, &ConvertBttn4}) {
        bottom->addWidget(b);
        addDocumentButton(b);
    }
    bottom->addStretch(1);
    for (forms::TextBox* hidden : {&TExc, &GST, &SED, &TInc})
        hidden->setVisible(false);
    bodyLayout()->addWidget(&BottomRow);

    // No posting on this window: a gate pass is always stored posted.
    PostBttn.setVisible(false);
    PostPic.setVisible(false);
    forms::name(ConvertTimerInvoice, "ConvertTimerInvoice", this);
    forms::name(ConvertTimerInvoice2, "ConvertTimerInvoice2", this);
}


// ---- Load and unload ----------------------------------------------------------------------------

void GatePassesIn::prepareWindow()
{
    openHeaderLists(&JobList, nullptr, &LocationList);
    capture_.reset();
    (void)InvCodes.tryRefresh();
}

void GatePassesIn::CloseDocumentRecordsets()
{
    // A conversion that has not ticked does not run once the window is closed.
    for (forms::Timer* t : {&ConvertTimerInvoice, &ConvertTimerInvoice2})
        t->setEnabled(false);
    capture_.reset();
    closeLineRecordsets();
}

// ---- Totals and words ---------------------------------------------------------------------------

void GatePassesIn::ComputeTotals()
{
    const GatePassTotals t = ComputeGatePassTotals(lines().lines());
    TExc.setText(t.TExc);
    GST.setText(t.GST);
    SED.setText(t.SED);
    TInc.setText(t.TInc);
}

QString GatePassesIn::AmountInWords(double amount) const
{
    return documents::AmountInWords(amount);
}

// ---- The vendor ---------------------------------------------------------------------------------

void GatePassesIn::vendorLookup()
{
    ShowParty(::Parent->AccListRst, PartyCodeTxt.text(),
              {&PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms});
}

void GatePassesIn::PartyCodeTxt_Change()
{
    vendorLookup();
}

// ---- A new gate pass and a stored one -----------------------------------------------------------

void GatePassesIn::fillHeader(const GatePassEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    D1.setText(e.D1);
    D1Dt.setText(e.D1Dt);
    D2.setText(e.D2);
    D2Dt.setText(e.D2Dt);
    // The code first: its look-up fills the vendor's boxes, which the stored texts replace.
    PartyCodeTxt.setText(e.PartyCodeTxt);
    PartyNameTxt.setText(e.PartyNameTxt);
    PartyAddress.setText(e.PartyAddress);
    PartyTel.setText(e.PartyTel);
    PartyGST.setText(e.PartyGST);
    PartyNTN.setText(e.PartyNTN);
    Terms.setText(e.Terms);
    if (e.JobList.boundId == 0)
        JobList.setText(QString());
    else
        JobList.setBoundText(QString::number(e.JobList.boundId));
    LocationList.setBoundText(QString::number(e.LocationList.boundId));
    SupplyTime.setText(e.SupplyTime);
    Vehicle.setText(e.Vehicle);
    Driver.setText(e.Driver);
    ConvLbl1.setCaption(e.ConvLbl1);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty());
    Desc.setText(e.Desc);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
}

void GatePassesIn::NewRecord()
{
    documentCleared();
    capture_.reset();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    refreshHeaderList();
    // The header list stands on its highest serial, where Previous starts from.
    db::Recordset& headers = Tran.recordset();
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")))
        (void)headers.TryMoveLast();

    const GatePassSession s = GatePassSessionOf(*::Parent);
    GatePassEntry e;
    e.DocNo = QString::number(NextGatePassSerial(s));
    e.TrDate = QDate::currentDate();
    e.LocationList.boundId = s.SLocation;
    e.SupplyTime = text::Format(QDateTime(QDate::currentDate(), QTime::currentTime()), QStringLiteral("Long Time"));
    fillHeader(e);
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
}

void GatePassesIn::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    GatePassEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadGatePass(tranNo, GatePassSessionOf(*::Parent), &loaded); }))
        return;  // not found (told), or a database failure: the window stays as it was
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    // The whole document has been read: only now does the window show it.
    capture_.reset();
    SerialTxt.setVisible(false);
    documentShown(tranNo);
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Saving -------------------------------------------------------------------------------------

GatePassEntry GatePassesIn::readEntry() const
{
    GatePassEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.PartyGST = PartyGST.text();
    e.PartyNTN = PartyNTN.text();
    e.Terms = Terms.text();
    e.D1 = D1.text();
    e.D1Dt = D1Dt.text();
    e.D2 = D2.text();
    e.D2Dt = D2Dt.text();
    e.SupplyTime = SupplyTime.text();
    e.Vehicle = Vehicle.text();
    e.Driver = Driver.text();
    e.Desc = Desc.text();
    e.ConvLbl1 = ConvLbl1.caption();
    e.JobList = PickOf(JobList);
    e.LocationList = PickOf(LocationList);
    e.CancelOption = gatePassTicked(CancelOption);
    e.TExc = TExc.text();
    e.GST = GST.text();
    e.SED = SED.text();
    e.TInc = TInc.text();
    e.lines = lines().lines();
    return e;
}

void GatePassesIn::ValidateAndSave()
{
    if (documentHeld())
        return;
    if (Grid.editActive())
        Grid.commitEdit();
    const GatePassSession s = GatePassSessionOf(*::Parent);
    GatePassEntry entry = readEntry();
    if (!Adding) {
        // The duplicate rule compares with the serial the stored gate pass holds.
        GatePassEntry stored;
        if (LoadGatePass(entry.TranNo, s, &stored).loaded())
            entry.LoadedDocNo = stored.DocNo;
    }
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateGatePass(entry, s); },
        [&] {  // SaveRecord
            CancelValue = entry.CancelOption ? 1 : 0;
            JobRef = PickListId(entry.JobList).toLongLong();
            return SaveGatePass(entry, s);
        },
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [&](const SaveResult& saved) {
            LineSummary = GatePassLineSummary(entry.lines, s.CurrencySymbol);
            if (AfterSave == 3 || AfterSave == 4)
                capture_ = CaptureGatePass(entry, saved.TranNo, AfterSave, s.CurrencySymbol);
        });
    steps.afterSave = [this] {
        switch (AfterSave) {
        case 0:
            NewRecord();
            break;
        case 1:
            printSavedGatePass();
            NewRecord();
            break;
        case 3:
            // The saved gate pass stays on screen, its buttons disabled, until the tick.
            ConvertTimerInvoice.setEnabled(true);
            break;
        case 4:
            ConvertTimerInvoice2.setEnabled(true);
            break;
        default:
            break;
        }
    };
    documents::ValidateAndSave(steps);
}

void GatePassesIn::PrintBill_Click()
{
    AfterSave = 1;
    ValidateAndSave();
}

bool GatePassesIn::PrintShortcut()
{
    PrintBill_Click();
    return true;
}

void GatePassesIn::printSavedGatePass()
{
    // The hand-over: the type and a copy of the saved lines; the layout reads the window's boxes
    // while it is shown, modally, and releases the copy when it closes.
    (void)ShowSavedLines(static_cast<std::uint8_t>(kGatePassInType), StoredLinesSql(PrintTranNo), QStringLiteral("IGP"));
}

// ---- Conversions into purchase bills ------------------------------------------------------------

void GatePassesIn::convertClick(int right, std::uint8_t afterSave)
{
    if (documentHeld())
        return;
    if (!::Parent->RightsCheck(right))
        return;
    if (gatePassTicked(CancelOption)) {
        forms::MsgBox(QString::fromLatin1(kGatePassCancelledText), forms::vbInformation,
                      QString::fromLatin1(kCannotSaveTitle));
        return;
    }
    AfterSave = afterSave;
    ValidateAndSave();
}

void GatePassesIn::ConvertBttn3_Click() { convertClick(kGatePassTaxBillRight, 3); }
void GatePassesIn::ConvertBttn4_Click() { convertClick(kGatePassBillRight, 4); }
void GatePassesIn::ConvertTimerInvoice_Timer() { conversionTick(ConvertTimerInvoice); }
void GatePassesIn::ConvertTimerInvoice2_Timer() { conversionTick(ConvertTimerInvoice2); }

void GatePassesIn::conversionTick(forms::Timer& timer)
{
    // One tick per save: the timer goes off first and the capture is used up, so a failed
    // conversion never runs again by itself.
    if (!timer.enabled())
        return;
    timer.setEnabled(false);
    std::optional<GatePassCapture> pass = std::move(capture_);
    capture_.reset();
    if (pass && PurchaseConversion())
        (void)PurchaseConversion()(*pass);
    NewRecord();
}

// ---- Delete -------------------------------------------------------------------------------------

void GatePassesIn::DeleteDocument()
{
    if (documentHeld())
        return;
    if (!storedDocumentToDelete())
        return;
    // The gate pass on screen, by its own key, with its serial as stored.
    GatePassEntry stored;
    const LoadResult found = LoadGatePass(shownTranNo(), GatePassSessionOf(*::Parent), &stored);
    if (found.outcome == LoadResult::Outcome::NotFound) {
        showRecordNotFound();
        return;
    }
    if (!found.loaded())
        return;
    if (forms::MsgBox(GatePassDeleteQuestion(stored.DocNo), forms::vbYesNo, QString::fromLatin1(kGatePassDeleteTitle)) !=
        forms::vbYes)
        return;
    bool deleted = false;
    const db::Status s = DeleteGatePass(shownTranNo(), GatePassSessionOf(*::Parent), &deleted);
    endDelete(s, deleted, QString::fromLatin1(kGatePassDeleteFailedText));
}

// ---- Commands -----------------------------------------------------------------------------------

void GatePassesIn::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, kGatePassSerialLength);
}

void GatePassesIn::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifySuppliers"));
}

void GatePassesIn::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void registerGatePassWindow()
{
    RegisterDocumentWindow<GatePassesIn>(kGatePassInType, QStringLiteral("GatePassesIn"));
}

} // namespace purchases
