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

#include "platform/forms/BoxLines.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QTime>

namespace purchases {

using documents::DocumentTypeOf;
using documents::LineDocumentWindow;
using documents::TotalText;

namespace {

constexpr int kGatePassPartyTarget = 2;

LineDocumentWindow::LineSetup gatePassLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = GatePassGridConfig();
    l.items = documents::ItemQuery::Purchases;
    l.checks = GatePassLineChecks();
    l.itemPanel = false;
    return l;
}

} // namespace

GatePassesIn::GatePassesIn(QWidget* parent)
    : LineDocumentWindow(SetupOf(kGatePassInType), gatePassLines(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic,
               documents::AccountListSql({documents::kCustomerType, documents::kSupplierType})),
      partyPicker_(documents::PartyPick({documents::kSupplierType}), PartyList, AccCodes, AccCodeTxt, PListTimer,
                   PartyFocus, &PickTarget),
      conversion_(conversionSource(QLatin1String(kGatePassCancelledText)),
                  {GatePassBillInstance(3, &ConvertBttn3, &ConvertTimerInvoice),
                   GatePassBillInstance(4, &ConvertBttn4, &ConvertTimerInvoice2)})
{
    layoutControls();
    setHeaderBoxes({.DocNo = &DocNo, .TrDate = &TrDate, .D1 = &D1, .D1Dt = &D1Dt, .D2 = &D2, .D2Dt = &D2Dt,
                    .Terms = &Terms, .Desc = &Desc, .PartyCodeTxt = &PartyCodeTxt, .PartyNameTxt = &PartyNameTxt,
                    .PartyTel = &PartyTel, .PartyGST = &PartyGST, .PartyNTN = &PartyNTN,
                    .PartyAddressLines = &PartyAddress, .JobList = &JobList, .LocationList = &LocationList, .TExc = &TExc,
                    .GST = &GST, .SED = &SED, .TInc = &TInc, .ConvLbl1 = &ConvLbl1});
    holdWhile(ConvertTimerInvoice);
    holdWhile(ConvertTimerInvoice2);
    partyPicker_.addBox({.id = kGatePassPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = documents::AccountQuery({documents::kSupplierType}),
                         .onLookup = [this](const documents::PickLookup&) { (void)showParty(); },
                         .afterChange = {},
                         .details = {},
                         .under = &PartyFrame});
    selectWholeOnEntry({&DocNo, &PartyCodeTxt, &PartyNameTxt, &PartyTel, &D2, &D2Dt, &D1, &D1Dt, &SupplyTime, &Vehicle,
                        &Driver, &Desc});
    selectWholeOnEntry({&PartyAddress});
    forms::ConnectHandlers(this);
}

GatePassesIn::~GatePassesIn() = default;

// ---- Building the window ------------------------------------------------------------------------

void GatePassesIn::layoutControls()
{
    useTightLayout();
    placeHeaderAndParty(NAMED(Header), NAMED(PartyFrame));

    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D2Lbl), NAMED(D2), NAMED(D2DtLbl), NAMED(D2Dt)});
    h.row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(SupplyTimeLbl), NAMED(SupplyTime), NAMED(VehicleLbl), NAMED(Vehicle)});
    h.row({NAMED(DriverLbl), NAMED(Driver), NAMED(DescLbl), NAMED(Desc)});
    h.row({NAMED(ConvLbl), forms::span(NAMED(ConvLbl1), 3)});
    h.stretchColumns({1, 3});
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

    layOutContactBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyNameLbl, PartyNameTxt, PartyAddressLbl,
                                    PartyAddress, PartyTelLbl, PartyTel, PartyGST, PartyNTN, Terms});
    PartyCodeTxt.setMaxLength(documents::kCodeBoxLength);
    PartyAddress.setMaxLength(250);
    forms::ShowWholeLines(PartyAddress, 3);
    PartyTel.setMaxLength(100);
    PartyGST.setMaxLength(100);
    PartyNTN.setMaxLength(100);
    Terms.setMaxLength(250);
    placeLineGrid();

    forms::place(BottomRow,
                 documentButtonRow({NAMED(CA), NAMED(CI), NAMED(PrintBill), NAMED(ConvertBttn3), NAMED(ConvertBttn4)}));
    forms::nameHidden(BottomRow, {NAMED(TExc), NAMED(GST), NAMED(SED), NAMED(TInc)});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);

    // No posting on this window: a gate pass is always stored posted.
    PostBttn.setVisible(false);
    PostPic.setVisible(false);
    forms::nameHidden(*this, {NAMED(PartyList), NAMED(AccCodeTxt)});
    partyPicker_.bindControls();
    forms::nameChildren(*this, {NAMED(PListTimer), NAMED(ConvertTimerInvoice), NAMED(ConvertTimerInvoice2)});

    // Serial, date, the vendor, the references, the job, the lines, the location, the delivery
    // details and the Cancel box; then Previous, Next and the buttons, as on the outward pass.
    forms::tabOrder({&DocNo, &TrDate, &PartyCodeTxt, &PartyNameTxt, &PartyAddress, &PartyTel, &D2, &D2Dt, &D1, &D1Dt,
                     &JobList, &Grid, &LocationList, &SupplyTime, &Vehicle, &Driver, &Desc, &CancelOption, &PrevBttn,
                     &NextBttn, &CA, &CI, &AddBttn, &SaveBttn, &CancelBttn, &DelBttn, &ConvertBttn3, &ConvertBttn4,
                     &EditBttn, &RetBttn, &PrintBill});
}


// ---- Load and unload ----------------------------------------------------------------------------

void GatePassesIn::prepareWindow()
{
    openHeaderLists(&JobList, nullptr, &LocationList);
    PartyFocus = false;
    conversion_.drop();
    (void)AccCodes.tryRefresh();
    (void)InvCodes.tryRefresh();
}

void GatePassesIn::CloseDocumentRecordsets()
{
    // A conversion that has not ticked does not run once the window is closed.
    conversion_.drop();
    PListTimer.setEnabled(false);
    AccCodes.close();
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

// ---- The purchase order reference ---------------------------------------------------------------

void GatePassesIn::D2_LostFocus()
{
    if (const std::optional<QString> date = PurchaseOrderDate(D2.text(), GatePassSessionOf(*::Parent)))
        D2Dt.setText(*date);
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
    static_cast<documents::TradeHeader&>(e) = readHeader();
    e.SupplyTime = SupplyTime.text();
    e.Vehicle = Vehicle.text();
    e.Driver = Driver.text();
    return e;
}

void GatePassesIn::NewRecord()
{
    showNewDocument([this] {
        GatePassEntry e;
        e.DocNo = proposedSerial();
        e.TrDate = QDate::currentDate();
        e.LocationList.boundId = ::Parent->SLocation;
        e.SupplyTime =
            text::Format(QDateTime(QDate::currentDate(), QTime::currentTime()), QStringLiteral("Long Time"));
        fillHeader(e);
    });
}

void GatePassesIn::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    GatePassEntry loaded;
    (void)showStoredDocument(
        tranNo, loaded, [&] { return LoadGatePass(tranNo, GatePassSessionOf(*::Parent), &loaded); },
        [&] {
            loaded.PostOpt = false;  // always stored posted; the window has no posting
            fillHeader(loaded);
        });
}

// ---- Saving -------------------------------------------------------------------------------------

void GatePassesIn::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const GatePassSession s = GatePassSessionOf(*::Parent);
    const GatePassEntry entry = readEntry();
    saveDocument(
        [&] { return ValidateGatePass(entry, s); }, [&] { return SaveGatePass(entry, s); }, &DocNo,  // SaveRecord
        [this] {
            if (AfterSave == 1) {
                (void)printStoredLines(QString::fromLatin1(documents::LayoutOf(DocumentTypeOf(kGatePassInType))));
                NewRecord();
            } else if (!conversion_.arm(AfterSave)) {
                // The saved gate pass of a conversion stays on screen, its buttons disabled, until the tick.
                NewRecord();
            }
        },
        [&](const documents::SaveResult& saved) {
            LineSummary = GatePassLineSummary(entry.lines, s.CurrencySymbol);
            // What the tick converts: this save's gate pass, whatever the window shows then.
            if (!conversion_.instance(AfterSave))
                return;
            conversion_.capture(AfterSave, saved.TranNo,
                                GatePassBillRows(CaptureGatePass(entry, saved.TranNo, AfterSave, s.CurrencySymbol),
                                                 [] { return GatePassSessionOf(*::Parent); }));
        });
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

// ---- Commands -----------------------------------------------------------------------------------

void GatePassesIn::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, DocumentTypeOf(kGatePassInType).serialLength);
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
    documents::RegisterDocumentWindow<GatePassesIn>(kGatePassInType);
}

} // namespace purchases
