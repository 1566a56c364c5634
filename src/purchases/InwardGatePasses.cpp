#include "purchases/InwardGatePasses.h"
#include "purchases/PurchaseWindowSteps.h"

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

LineDocumentWindow::LineSetup gatePassLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = GatePassGridConfig();
    l.items = ItemQuery::Purchases;
    l.checks = GatePassLineChecks();
    l.itemPanel = false;
    return l;
}

} // namespace

GatePassesIn::GatePassesIn(QWidget* parent)
    : LineDocumentWindow(SetupOf(kGatePassInType), gatePassLines(), parent),
      conversion_(conversionSource(QLatin1String(kGatePassCancelledText)),
                  {GatePassBillInstance(3, &ConvertBttn3, &ConvertTimerInvoice),
                   GatePassBillInstance(4, &ConvertBttn4, &ConvertTimerInvoice2)})
{
    layoutControls();
    setHeaderBoxes({.DocNo = &DocNo, .TrDate = &TrDate, .D1 = &D1, .D1Dt = &D1Dt, .D2 = &D2, .D2Dt = &D2Dt,
                    .Terms = &Terms, .Desc = &Desc, .PartyCodeTxt = &PartyCodeTxt, .PartyNameTxt = &PartyNameTxt,
                    .PartyAddress = &PartyAddress, .PartyTel = &PartyTel, .PartyGST = &PartyGST,
                    .PartyNTN = &PartyNTN, .JobList = &JobList, .LocationList = &LocationList, .TExc = &TExc,
                    .GST = &GST, .SED = &SED, .TInc = &TInc, .ConvLbl1 = &ConvLbl1});
    holdWhile(ConvertTimerInvoice);
    holdWhile(ConvertTimerInvoice2);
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
    DocNo.setMaxLength(DocumentTypeOf(kGatePassInType).serialLength);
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
    conversion_.drop();
    (void)InvCodes.tryRefresh();
}

void GatePassesIn::CloseDocumentRecordsets()
{
    // A conversion that has not ticked does not run once the window is closed.
    conversion_.drop();
    closeLineRecordsets();
}

// ---- Totals and words ---------------------------------------------------------------------------

void GatePassesIn::ComputeTotals()
{
    const GatePassTotals t = ComputeGatePassTotals(lines().lines());
    TExc.setText(TotalText(t.TExc));
    GST.setText(TotalText(t.GST));
    SED.setText(TotalText(t.SED));
    TInc.setText(TotalText(t.TInc));
}

QString GatePassesIn::AmountInWords(double amount) const
{
    return documents::AmountInWords(amount);
}

// ---- The vendor ---------------------------------------------------------------------------------

void GatePassesIn::PartyCodeTxt_Change()
{
    (void)showParty();
}

// ---- A new gate pass and a stored one -----------------------------------------------------------

void GatePassesIn::fillHeader(const GatePassEntry& e)
{
    LineDocumentWindow::fillHeader(e);
    SupplyTime.setText(e.SupplyTime);
    Vehicle.setText(e.Vehicle);
    Driver.setText(e.Driver);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty());
}

GatePassEntry GatePassesIn::readEntry() const
{
    GatePassEntry e;
    static_cast<TradeHeader&>(e) = readHeader();
    e.SupplyTime = SupplyTime.text();
    e.Vehicle = Vehicle.text();
    e.Driver = Driver.text();
    return e;
}

void GatePassesIn::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    GatePassEntry e;
    e.DocNo = proposedSerial();
    e.TrDate = QDate::currentDate();
    e.LocationList.boundId = ::Parent->SLocation;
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
    SerialTxt.setVisible(false);
    documentShown(tranNo, loaded.LoadedDocNo);
    loaded.PostOpt = false;  // always stored posted; the window has no posting
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Saving -------------------------------------------------------------------------------------

void GatePassesIn::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const GatePassSession s = GatePassSessionOf(*::Parent);
    const GatePassEntry entry = readEntry();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateGatePass(entry, s); }, [&] { return SaveGatePass(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [&](const SaveResult& saved) {
            LineSummary = GatePassLineSummary(entry.lines, s.CurrencySymbol);
            if (conversion_.instance(AfterSave))
                conversion_.captureHandOver(AfterSave, saved.TranNo,
                                            [pass = CaptureGatePass(entry, saved.TranNo, AfterSave, s.CurrencySymbol)] {
                                                if (PurchaseConversion())
                                                    (void)PurchaseConversion()(pass);
                                            });
        });
    steps.afterSave = [this] {
        if (AfterSave == 1) {
            (void)printStoredLines(QString::fromLatin1(LayoutOf(DocumentTypeOf(kGatePassInType))));
            NewRecord();
        } else if (!conversion_.arm(AfterSave)) {
            // The saved gate pass of a conversion stays on screen, its buttons disabled, until the tick.
            NewRecord();
        }
    };
    documents::ValidateAndSave(steps);
}

void GatePassesIn::PrintBill_Click()
{
    saveWith(1);
}

bool GatePassesIn::PrintShortcut()
{
    PrintBill_Click();
    return true;
}

// ---- Conversions into purchase bills ------------------------------------------------------------

void GatePassesIn::ConvertBttn3_Click() { (void)conversion_.click(3); }
void GatePassesIn::ConvertBttn4_Click() { (void)conversion_.click(4); }
void GatePassesIn::ConvertTimerInvoice_Timer() { (void)conversion_.tick(ConvertTimerInvoice); }
void GatePassesIn::ConvertTimerInvoice2_Timer() { (void)conversion_.tick(ConvertTimerInvoice2); }

// ---- Delete -------------------------------------------------------------------------------------

void GatePassesIn::DeleteDocument()
{
    deleteShownDocument();
}

// ---- Commands -----------------------------------------------------------------------------------

void GatePassesIn::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, DocumentTypeOf(kGatePassInType).serialLength);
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
    RegisterDocumentWindow<GatePassesIn>(kGatePassInType);
}

} // namespace purchases
