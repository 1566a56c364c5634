#include "sales/DeliveryChallans.h"
#include "sales/SaleWindowSteps.h"
#include "sales/ChallanConversion.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>

namespace sales {

using namespace documents;

namespace {

constexpr int kChallanPartyTarget = 1;

ChallanConversion& challanConversion()
{
    static ChallanConversion conversion;
    return conversion;
}

LineDocumentWindow::LineSetup challanLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = ChallanGridConfig();
    l.items = ItemQuery::Sales;
    l.checks = ChallanLineChecks();
    l.itemPanel = true;
    return l;
}

} // namespace

StockGridConfig ChallanGridConfig()
{
    StockGridConfig c;
    c.quantityField = QStringLiteral("StockOut");
    c.columns = StockLineColumns(c.quantityField);
    c.discountRounding = DiscountRounding::TwoDecimals;
    c.taxAmountsTyped = true;
    c.productSerials = true;
    c.availableStock = true;
    ShowLineColumns(c.columns, {kLineItemCode, kLineItemName, kLineQuantity, kLineUnit, kLinePacking});
    const auto set = [&c](int col, const char* caption, int width) {
        c.columns[col].caption = QString::fromLatin1(caption);
        c.columns[col].width = width;
    };
    set(kLineItemCode, "Item Code", 1500);
    set(kLineItemName, "Description", 5400);
    set(kLineQuantity, "Quantity", 1500);
    set(kLineUnit, "Unit", 1000);
    set(kLinePacking, "Packing Detail", 3600);
    return c;
}

LineCheckConfig ChallanLineChecks()
{
    LineCheckConfig c = LineCheckConfig::SaleInvoices();
    c.discountRounding = DiscountRounding::TwoDecimals;
    return c;
}

void SetChallanConversion(ChallanConversion conversion)
{
    challanConversion() = std::move(conversion);
}

// ---- Building the window ------------------------------------------------------------------------

DeliveryChallans::DeliveryChallans(QWidget* parent)
    : LineDocumentWindow(SetupOf(kDeliveryChallanType), challanLines(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, AccountListSql({kCustomerType})),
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
    setHeaderBoxes({.DocNo = &DocNo,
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
                    .ConvLbl2 = &ConvLbl2});
    layoutControls();
    partyPicker_.addBox({.id = kChallanPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = AccountQuery({kCustomerType}),
                         .onLookup = [this](const PickLookup&) { customerLookup(); },
                         .afterChange = {},
                         .details = {}});
    for (forms::TextBox* box : {&DocNo, &D1, &D1Dt, &SupplyTime, &Vehicle, &Driver, &Desc, &PartyNameTxt,
                                &PartyAddress, &PartyTel})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
    forms::ConnectHandlers(this);
}

DeliveryChallans::~DeliveryChallans() = default;

void DeliveryChallans::layoutControls()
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
             {&D1Lbl, "D1Lbl"}, {&D1, "D1"}, {&D1DtLbl, "D1DtLbl"}, {&D1Dt, "D1Dt"},
             {&SupplyTimeLbl, "SupplyTimeLbl"}, {&SupplyTime, "SupplyTime"}, {&VehicleLbl, "VehicleLbl"},
             {&Vehicle, "Vehicle"}, {&DriverLbl, "DriverLbl"}, {&Driver, "Driver"}, {&JobLbl, "JobLbl"},
             {&JobList, "JobList"}, {&LocLbl, "LocLbl"}, {&LocationList, "LocationList"}, {&DescLbl, "DescLbl"},
             {&Desc, "Desc"}, {&ConvLbl, "ConvLbl"}, {&ConvLbl1, "ConvLbl1"}, {&ConvLbl2, "ConvLbl2"}})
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
    row(1, &D1Lbl, &D1, &D1DtLbl, &D1Dt);
    row(2, &SupplyTimeLbl, &SupplyTime, &VehicleLbl, &Vehicle);
    row(3, &DriverLbl, &Driver, &LocLbl, &LocationList);
    row(4, &JobLbl, &JobList);
    row(5, &DescLbl, &Desc);
    row(6, &ConvLbl, &ConvLbl1, &ConvLbl2, new QWidget(&Header));
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(DocumentTypeOf(kDeliveryChallanType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    ConvLbl.setFontBold(true);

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
    for (forms::TextBox* hidden : {&PartyGST, &PartyNTN, &Terms})
        hidden->setVisible(false);

    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);

    auto* bottom = new QHBoxLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&CA, "CA"}, {&CI, "CI"}, {&PrintBill, "PrintBill"}, {&ConvertBttn3, "ConvertBttn3"},
             {&ConvertBttn4, "ConvertBttn4"}, {&ConvertBttn5, "ConvertBttn5"}, {&SetBttn, "SetBttn"},
             {&TExc, "TExc"}, {&GST, "GST"}, {&SED, "SED"}, {&TInc, "TInc"}})
        forms::name(*control, name, &BottomRow);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&CA, &CI, &PrintBill, &ConvertBttn3,
                                                                       &ConvertBttn4, &ConvertBttn5, &SetBttn}) {
        bottom->addWidget(b);
        addDocumentButton(b);
    }
    bottom->addStretch(1);
    for (forms::TextBox* hidden : {&TExc, &GST, &SED, &TInc})
        hidden->setVisible(false);
    bodyLayout()->addWidget(&BottomRow);
    // The challan has no posting choice: it is always posted.
    PostBttn.setVisible(false);

    auto* stock = new QVBoxLayout(&StockBox);
    forms::name(StockBalance, "StockBalance", &StockBox);
    forms::name(ItemUnit, "ItemUnit", &StockBox);
    ItemUnit.setVisible(false);
    StockBalance.setFontBold(true);
    stock->addWidget(&StockBalance);
    stock->addStretch(1);

    forms::name(PartyList, "PartyList", this);
    PartyList.setVisible(false);
    forms::name(AccCodeTxt, "AccCodeTxt", this);
    AccCodeTxt.setVisible(false);
    partyPicker_.bindControls();
    forms::name(PListTimer, "PListTimer", this);
    forms::name(ConvertTimerInvoice, "ConvertTimerInvoice", this);
    forms::name(ConvertTimerInvoice2, "ConvertTimerInvoice2", this);
    forms::name(ConvertTimerOGP, "ConvertTimerOGP", this);
}

ChallanSession DeliveryChallans::session() const
{
    ChallanSession s;
    static_cast<DocumentSession&>(s) = DocumentSessionOf(*::Parent);
    s.CurrencySymbol = ::Parent->CurrencySymbol;
    s.InvDC = ::Parent->InvDC;
    s.SLocation = ::Parent->SLocation;
    return s;
}

// ---- Load and unload -------------------------------------------------------------------------------

void DeliveryChallans::prepareWindow()
{
    openHeaderLists(&JobList, nullptr, &LocationList);
    PartyListFocus = false;
    (void)InvCodes.tryRefresh();
}

void DeliveryChallans::CloseDocumentRecordsets()
{
    // A conversion that has not ticked does not run once the window is closed.
    convert_.drop();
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
    const std::optional<double> balance = ItemBalance(InvCodeTxt.text(), ::Parent->CompanyID, ::Parent->FYID);
    if (!balance)
        return;
    StockBalance.setCaption(text::Format(*balance, QStringLiteral("General Number")) + QLatin1Char(' ')
                            + ItemUnit.caption());
}

// ---- The customer ---------------------------------------------------------------------------------------

void DeliveryChallans::customerLookup()
{
    const AccountLookup found = showParty();
    if (const std::optional<bool> locked = ChallanNameLocked(PartyCodeTxt.text(), found.result == PickLookup::Found))
        PartyNameTxt.setLocked(*locked);
}

void DeliveryChallans::PartyCodeTxt_GotFocus()
{
    partyPicker_.boxGotFocusUnder(kChallanPartyTarget, PartyFrame);
}
void DeliveryChallans::PartyCodeTxt_KeyDown(int& keyCode, int shift) { partyPicker_.boxKeyDown(kChallanPartyTarget, keyCode, shift); }
void DeliveryChallans::PartyCodeTxt_KeyUp(int&, int) { partyPicker_.boxKeyUp(kChallanPartyTarget); }
void DeliveryChallans::PartyCodeTxt_Change() { partyPicker_.boxChange(kChallanPartyTarget); }
void DeliveryChallans::PartyCodeTxt_LostFocus() { partyPicker_.boxLostFocus(kChallanPartyTarget); }
void DeliveryChallans::PartyList_Click() { partyPicker_.listClick(); }
void DeliveryChallans::PartyList_KeyDown(int& keyCode, int shift) { partyPicker_.listKeyDown(keyCode, shift); }
void DeliveryChallans::PartyList_DblClick() { partyPicker_.listDblClick(); }
void DeliveryChallans::PartyList_GotFocus() { partyPicker_.listGotFocus(); }
void DeliveryChallans::PartyList_LostFocus() { partyPicker_.listLostFocus(); }
void DeliveryChallans::PListTimer_Timer() { partyPicker_.timerTick(); }

void DeliveryChallans::D1_LostFocus()
{
    if (const std::optional<QString> date = SaleOrderDate(D1.text(), session()))
        D1Dt.setText(*date);
}

void DeliveryChallans::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = SerialBoxKey(DocNo.text().size(), keyAscii, kCodeBoxLength);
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
                               ::Parent->SLocation));
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
}

void DeliveryChallans::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    ChallanEntry loaded;
    if (!loadListedDocument(tranNo, [&] { return LoadChallan(tranNo, session(), &loaded); }))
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
    static_cast<TradeHeader&>(e) = readHeader();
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
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateChallan(entry, s); }, [&] { return SaveChallan(entry, s); },
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [this](const SaveResult& saved) { captureConversion(saved.TranNo); });
    steps.afterSave = [this] {
        if (AfterSave == 1)
            (void)printStoredLines(QLatin1String(LayoutOf(DocumentTypeOf(kDeliveryChallanType))));
        // A conversion keeps the saved challan on screen, its buttons disabled, until its tick.
        if (!convert_.arm(AfterSave))
            NewRecord();
    };
    documents::ValidateAndSave(steps);
}

void DeliveryChallans::captureConversion(std::int32_t tranNo)
{
    if (AfterSave == kChallanToGatePass) {
        // The gate pass has no window yet: its tick hands the challan over to what is installed.
        convert_.captureHandOver(AfterSave, tranNo, [tranNo] {
            if (challanConversion())
                challanConversion()(kChallanToGatePass, tranNo);
        });
        return;
    }
    db::Status failure;
    ConversionRows invoice = SavedChallanInvoice(AfterSave, tranNo, SaleSessionOf(*::Parent), db::Database::Current(),
                                                 &failure);
    if (!invoice && convert_.instance(AfterSave))
        ReportConversionFailure({.save = {.status = failure}});  // the challan is saved, not converted
    convert_.capture(AfterSave, tranNo, std::move(invoice));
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

void DeliveryChallans::ConvertBttn3_Click() { (void)convert_.click(kChallanToTaxInvoice); }
void DeliveryChallans::ConvertBttn4_Click() { (void)convert_.click(kChallanToInvoice); }
void DeliveryChallans::ConvertBttn5_Click() { (void)convert_.click(kChallanToGatePass); }
void DeliveryChallans::ConvertTimerInvoice_Timer() { (void)convert_.tick(ConvertTimerInvoice); }
void DeliveryChallans::ConvertTimerInvoice2_Timer() { (void)convert_.tick(ConvertTimerInvoice2); }
void DeliveryChallans::ConvertTimerOGP_Timer() { (void)convert_.tick(ConvertTimerOGP); }

void DeliveryChallans::DeleteDocument()
{
    deleteShownDocument();
}

void registerDeliveryChallans()
{
    RegisterDocumentWindow<DeliveryChallans>(kDeliveryChallanType);
}

} // namespace sales
