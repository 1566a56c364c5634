#include "sales/DeliveryChallans.h"
#include "sales/SaleWindowSteps.h"
#include "sales/ChallanConversion.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/ItemHistory.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QTime>

namespace sales {

using documents::ConversionRows;
using documents::LineCheckConfig;
using documents::LineDocumentWindow;
using documents::PartyPick;
using documents::PickLookup;
using documents::kCustomerType;
using documents::kLineItemCode;
using documents::kLineItemName;
using documents::kLinePacking;
using documents::kLineQuantity;
using documents::kLineUnit;

namespace {

constexpr int kChallanPartyTarget = 1;

} // namespace

DispatchSetup ChallanSetup()
{
    DispatchSetup s;
    s.lines.grid = ChallanGridConfig();
    s.lines.items = documents::ItemQuery::Sales;
    s.lines.checks = ChallanLineChecks();
    s.lines.itemPanel = true;
    return s;
}

documents::StockGridConfig ChallanGridConfig()
{
    documents::StockGridConfig c;
    c.quantityField = QStringLiteral("StockOut");
    c.columns = documents::StockLineColumns(c.quantityField);
    c.discountRounding = documents::DiscountRounding::TwoDecimals;
    c.taxAmountsTyped = true;
    c.productSerials = true;
    c.availableStock = true;
    documents::ShowLineColumns(c.columns, {kLineItemCode, kLineItemName, kLineQuantity, kLineUnit, kLinePacking});
    const auto set = [&c](int col, const char* caption, int width) {
        c.columns[col].caption = QString::fromLatin1(caption);
        c.columns[col].width = width;
    };
    // The item code as wide as the shared columns have it.
    c.columns[kLineItemCode].caption = QStringLiteral("Item Code");
    set(kLineItemName, "Description", 5400);
    set(kLineQuantity, "Quantity", 1500);
    set(kLineUnit, "Unit", 1000);
    set(kLinePacking, "Packing Detail", 3600);
    return c;
}

LineCheckConfig ChallanLineChecks()
{
    LineCheckConfig c = LineCheckConfig::SaleInvoices();
    c.discountRounding = documents::DiscountRounding::TwoDecimals;
    return c;
}

// ---- Building the window ------------------------------------------------------------------------

DeliveryChallans::DeliveryChallans(QWidget* parent) : DeliveryChallans(ChallanSetup(), parent) {}

documents::DocumentFormShell::Setup DeliveryChallans::FrameSetup(const DispatchSetup& setup)
{
    Setup s = SetupOf(setup.tranType);
    s.refreshesWelcome = setup.refreshesWelcome;
    return s;
}

DeliveryChallans::DeliveryChallans(const DispatchSetup& setup, QWidget* parent)
    : LineDocumentWindow(FrameSetup(setup), setup.lines, parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, documents::AccountListSql(setup.listedParties)),
      orderLookup_(setup.orderLookup),
      partyPicker_(PartyPick({kCustomerType}), PartyList, AccCodes, AccCodeTxt, PListTimer, PartyListFocus, &PickTarget),
      convert_({.sourceType = kDeliveryChallanType,
                .cancelledText = QLatin1String(kChallanCancelledText),
                .cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; },
                .refuse = {},
                .save = [this](std::uint8_t afterSave) { saveWith(afterSave); },
                .reset = [this] { NewRecord(); }},
               {*ChallanConversionInstance(kChallanToTaxInvoice, &ConvertBttn3, &ConvertTimerInvoice),
                *ChallanConversionInstance(kChallanToInvoice, &ConvertBttn4, &ConvertTimerInvoice2),
                *ChallanConversionInstance(kChallanToGatePass, &ConvertBttn5, &ConvertTimerOGP)})
{
    for (const forms::Timer* t : {&ConvertTimerInvoice, &ConvertTimerInvoice2, &ConvertTimerOGP})
        holdWhile(*t);
    setHeaderBoxes(challanHeaderBoxes());
    layoutControls(setup);
    partyPicker_.addBox({.id = kChallanPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = documents::AccountQuery({kCustomerType}),
                         .onLookup = [this](const PickLookup&) { customerLookup(); },
                         .afterChange = {},
                         .details = {},
                         .under = &PartyFrame});
    selectWholeOnEntry(
        {&DocNo, &D1, &D1Dt, &SupplyTime, &Vehicle, &Driver, &Desc, &PartyNameTxt, &PartyAddress, &PartyTel});
    // A window laying out its own controls connects the handlers once it has placed them.
    if (!setup.ownLayout)
        forms::ConnectHandlers(this);
}

DeliveryChallans::~DeliveryChallans() = default;

documents::TradeHeaderBoxes DeliveryChallans::challanHeaderBoxes()
{
    return {.DocNo = &DocNo,
            .TrDate = &TrDate,
            .D1 = &D1,
            .D1Dt = &D1Dt,
            .Terms = &Terms,
            .Desc = &Desc,
            .PartyCodeTxt = &PartyCodeTxt,
            .PartyNameTxt = &PartyNameTxt,
            .PartyAddress = &PartyAddress,
            .PartyTel = &PartyTel,
            .PartyGST = &PartyGST,
            .PartyNTN = &PartyNTN,
            .JobList = &JobList,
            .LocationList = &LocationList,
            .TExc = &TExc,
            .GST = &GST,
            .SED = &SED,
            .TInc = &TInc,
            .ConvLbl1 = &ConvLbl1,
            .ConvLbl2 = &ConvLbl2};
}

void DeliveryChallans::layoutControls(const DispatchSetup& setup)
{
    useTightLayout();
    placeHeaderAndParty(NAMED(Header), NAMED(PartyFrame));
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(documents::DocumentTypeOf(setup.tranType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    ConvLbl.setFontBold(true);
    // A window laying out its own header, customer block and buttons places them, and the grid
    // after the blocks, itself: the focus takes the controls in the order they are placed.
    if (!setup.ownLayout) {
        layOutChallanBlocks();
        placeLineGrid();
        layOutChallanButtons();
    }
    // The challan has no posting choice: it is always posted.
    PostBttn.setVisible(false);

    if (setup.lines.itemPanel) {
        layOutItemPanel({NAMED(StockBalance)});
        forms::nameHidden(StockBox, {NAMED(ItemUnit)});
    } else {
        forms::nameHidden(StockBox, {NAMED(StockBalance), NAMED(ItemUnit)});
    }
    StockBalance.setFontBold(true);

    forms::nameHidden(*this, {NAMED(PartyList), NAMED(AccCodeTxt)});
    partyPicker_.bindControls();
    forms::nameChildren(*this, {NAMED(PListTimer), NAMED(ConvertTimerInvoice), NAMED(ConvertTimerInvoice2),
                                NAMED(ConvertTimerOGP)});
}

void DeliveryChallans::layOutChallanBlocks()
{
    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)});
    h.row({NAMED(SupplyTimeLbl), NAMED(SupplyTime), NAMED(VehicleLbl), NAMED(Vehicle)});
    h.row({NAMED(DriverLbl), NAMED(Driver), NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(JobLbl), forms::span(NAMED(JobList), 3)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.row({NAMED(ConvLbl), NAMED(ConvLbl1), NAMED(ConvLbl2)});
    h.stretchColumns({1, 3});

    layOutContactBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyNameLbl, PartyNameTxt, PartyAddressLbl,
                                    PartyAddress, PartyTelLbl, PartyTel, PartyGST, PartyNTN, Terms});
}

void DeliveryChallans::layOutChallanButtons()
{
    forms::place(BottomRow, documentButtonRow({NAMED(CA), NAMED(CI), NAMED(PrintBill), NAMED(ConvertBttn3),
                                               NAMED(ConvertBttn4), NAMED(ConvertBttn5), NAMED(SetBttn)}));
    forms::nameHidden(BottomRow, {NAMED(TExc), NAMED(GST), NAMED(SED), NAMED(TInc)});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
}

ChallanSession DeliveryChallans::session() const
{
    ChallanSession s;
    static_cast<documents::DocumentSession&>(s) = documents::DocumentSessionOf(*::Parent);
    s.CurrencySymbol = ::Parent->CurrencySymbol;
    s.InvDC = ::Parent->InvDC;
    s.SLocation = ::Parent->SLocation;
    return s;
}

// ---- Load and unload -------------------------------------------------------------------------------

void DeliveryChallans::prepareWindow()
{
    openHeaderLists(headerBoxes().JobList, headerBoxes().EmpList, headerBoxes().LocationList);
    PartyListFocus = false;
    (void)AccCodes.tryRefresh();
    (void)InvCodes.tryRefresh();
}

void DeliveryChallans::CloseDocumentRecordsets()
{
    // A conversion that has not ticked does not run once the window is closed.
    conversions().drop();
    PListTimer.setEnabled(false);
    AccCodes.close();
    closeLineRecordsets();
}

// ---- Totals, words, stock -----------------------------------------------------------------------------

void DeliveryChallans::ComputeTotals()
{
    const ChallanTotals t = ComputeChallanTotals(lines().lines());
    TExc.setText(t.TExc);
    GST.setText(t.GST);
    SED.setText(t.SED);
    TInc.setText(t.TInc);
}

void DeliveryChallans::ItemHistory(const QString& /*itemCode*/)
{
    ShowItemBalance();
}

void DeliveryChallans::ShowItemBalance()
{
    db::Value unit;
    if (InvCodes.recordset().RecordCount() > 0 && !InvCodes.recordset().EOF())
        (void)InvCodes.recordset().TryGet(QStringLiteral("Unit"), &unit);
    ItemUnit.setCaption(unit.isNull() ? QString() : unit.toString());
    const std::optional<documents::ItemStock> stock =
        documents::ItemStockInHand(InvCodeTxt.text(), ::Parent->CompanyID, ::Parent->FYID);
    if (!stock)
        return;
    StockBalance.setCaption(documents::ItemBalanceText(stock->moved ? std::optional<double>(stock->balance)
                                                                    : std::nullopt,
                                                       ItemUnit.caption()));
}

// ---- The customer ---------------------------------------------------------------------------------------

void DeliveryChallans::customerLookup()
{
    const documents::AccountLookup found = showParty();
    if (const std::optional<bool> locked = ChallanNameLocked(PartyCodeTxt.text(), found.result == PickLookup::Found))
        PartyNameTxt.setLocked(*locked);
    afterCustomerLookup(found);
}

void DeliveryChallans::D1_LostFocus()
{
    if (!orderLookup_)
        return;
    if (const std::optional<QString> date = SaleOrderDate(D1.text(), session()))
        D1Dt.setText(*date);
}

void DeliveryChallans::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, documents::kCodeBoxLength);
}

void DeliveryChallans::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyCustomers"));
}

void DeliveryChallans::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void DeliveryChallans::SetBttn_Click()
{
    ::Parent->OpenWindow(QStringLiteral("DCSettings"));
}

// ---- A new challan and a stored one -----------------------------------------------------------------

void DeliveryChallans::fillHeader(const ChallanEntry& e)
{
    LineDocumentWindow::fillHeader(e);
    SupplyTime.setText(e.SupplyTime);
    Vehicle.setText(e.Vehicle);
    Driver.setText(e.Driver);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty());
    // No posting choice: the challan is stored posted and shows no posted stamp.
    PostOpt.setValue(forms::CheckBox::vbUnchecked);
    PostOpt_Click();
}

void DeliveryChallans::NewRecord()
{
    documentCleared();
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    const QString serial = proposedSerial();
    fillHeader(NewChallanEntry(serial.toLongLong(), QDate::currentDate(),
                               text::Format(QDateTime(QDate::currentDate(), QTime::currentTime()),
                                            QStringLiteral("Long Time")),
                               ::Parent->SLocation, docType()));
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
}

void DeliveryChallans::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    ChallanEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadChallan(tranNo, session(), &loaded, docType()); }))
        return;
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    SerialTxt.setVisible(false);
    documentShown(tranNo, loaded.DocNo);
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Saving ----------------------------------------------------------------------------------------------

ChallanEntry DeliveryChallans::readEntry() const
{
    ChallanEntry e;
    static_cast<documents::TradeHeader&>(e) = readHeader();
    e.SupplyTime = SupplyTime.text();
    e.Vehicle = Vehicle.text();
    e.Driver = Driver.text();
    return e;
}

void DeliveryChallans::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();
    const ChallanSession s = session();
    const ChallanEntry entry = readEntry();
    documents::SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return checkEntry(entry, s); }, [&] { return writeEntry(entry, s); },
        [this](const documents::Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [this, &entry](const documents::SaveResult& saved) { captureConversion(saved.TranNo, entry); });
    steps.afterSave = [this] {
        if (AfterSave == 1)
            (void)printStoredLines(QLatin1String(documents::LayoutOf(documents::DocumentTypeOf(docType()))));
        // A conversion keeps the saved challan on screen, its buttons disabled, until its tick.
        if (!conversions().arm(AfterSave))
            NewRecord();
    };
    documents::ValidateAndSave(steps);
}

std::optional<documents::Refusal> DeliveryChallans::checkEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return ValidateChallan(entry, s);
}

documents::SaveResult DeliveryChallans::writeEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return SaveChallan(entry, s);
}

void DeliveryChallans::captureConversion(std::int32_t tranNo, const ChallanEntry& /*saved*/)
{
    // The target is made from the challan as stored by this save, whatever the window shows then.
    db::Status failure;
    ConversionRows rows = SavedChallanConversion(AfterSave, tranNo, DispatchSessionOf(*::Parent),
                                                 db::Database::Current(), &failure);
    if (!rows && convert_.instance(AfterSave))
        documents::ReportConversionFailure({.save = {.status = failure}});  // the challan is saved, not converted
    convert_.capture(AfterSave, tranNo, std::move(rows));
}

void DeliveryChallans::PrintBill_Click()
{
    saveWith(1);
}

bool DeliveryChallans::PrintShortcut()
{
    PrintBill_Click();
    return true;
}

// ---- Conversions and delete ----------------------------------------------------------------------------

void DeliveryChallans::clickConversion(const QAbstractButton& button)
{
    for (std::uint8_t code = 0; code < 10; ++code)
        if (const documents::ConversionInstance* i = conversions().instance(code); i && i->button == &button) {
            (void)conversions().click(code);
            return;
        }
}

void DeliveryChallans::captureSavedDispatch(const SavedDispatch& kept)
{
    conversions().capture(kept.afterSave, kept.TranNo,
                          SavedDispatchRows(kept, [] { return DispatchSessionOf(*::Parent); }));
}

void DeliveryChallans::ConvertBttn3_Click() { clickConversion(ConvertBttn3); }
void DeliveryChallans::ConvertBttn4_Click() { clickConversion(ConvertBttn4); }
void DeliveryChallans::ConvertBttn5_Click() { clickConversion(ConvertBttn5); }
void DeliveryChallans::ConvertTimerInvoice_Timer() { (void)conversions().tick(ConvertTimerInvoice); }
void DeliveryChallans::ConvertTimerInvoice2_Timer() { (void)conversions().tick(ConvertTimerInvoice2); }
void DeliveryChallans::ConvertTimerOGP_Timer() { (void)conversions().tick(ConvertTimerOGP); }


void registerDeliveryChallans()
{
    documents::RegisterDocumentWindow<DeliveryChallans>(kDeliveryChallanType);
}

} // namespace sales
