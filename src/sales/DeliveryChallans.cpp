#include "sales/DeliveryChallans.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>

namespace sales {

using namespace documents;

namespace {

constexpr int kChallanPartyTarget = 1;
constexpr int kChallanInvoiceRight = 94;
constexpr int kChallanInvoiceSimpleRight = 95;
constexpr int kChallanGatePassRight = 156;

ChallanConversion& challanConversion()
{
    static ChallanConversion conversion;
    return conversion;
}

DocumentFormShell::Setup challanSetup()
{
    DocumentFormShell::Setup s;
    s.objectName = "DeliveryChallans";
    s.caption = "Delivery Challans";
    s.title = "DELIVERY CHALLANS";
    s.docType = kDeliveryChallanType;
    s.openRight = kChallanOpenRight;
    s.findDialog = "FindDC";
    return s;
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

bool challanTicked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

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
    : LineDocumentWindow(challanSetup(), challanLines(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, AccountListSql({kCustomerType})),
      partyPicker_(PartyPick({kCustomerType}), PartyList, AccCodes, AccCodeTxt, PListTimer, PartyListFocus, &PickTarget)
{
    holdWhile([this] { return ConvertTranNo != 0; });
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
    DocNo.setMaxLength(9);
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
    s.CompanyID = ::Parent->CompanyID;
    s.FYID = ::Parent->FYID;
    s.FYStart = ::Parent->FYStart;
    s.FYEnd = ::Parent->FYEnd;
    s.KrovUser = ::Parent->KrovUser;
    s.CurrencySymbol = ::Parent->CurrencySymbol;
    s.InvDC = ::Parent->InvDC;
    s.SLocation = ::Parent->SLocation;
    return s;
}

db::Sql DeliveryChallans::headerListSql() const
{
    return ChallanHeaderListSql(kDeliveryChallanType, session());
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
    for (forms::Timer* t : {&ConvertTimerInvoice, &ConvertTimerInvoice2, &ConvertTimerOGP, &PListTimer})
        t->setEnabled(false);
    ConvertTranNo = 0;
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

QString DeliveryChallans::AmountInWords(double amount) const
{
    return documents::AmountInWords(amount);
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
    const auto clear = [this] {
        for (forms::TextBox* box : {&PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms})
            box->setText(QString());
    };
    if (!text::IsNumeric(PartyCodeTxt.text())) {
        clear();
        PartyNameTxt.setLocked(true);
        return;
    }
    const AccountLookup found = LookupAccount(::Parent->AccListRst, PartyCodeTxt.text());
    if (found.result == PickLookup::NotLoaded)
        return;
    if (found.result != PickLookup::Found) {
        clear();  // the name box keeps its lock
        return;
    }
    PartyNameTxt.setText(found.accName);
    PartyAddress.setText(found.address);
    PartyTel.setText(found.phone);
    PartyGST.setText(found.text(QStringLiteral("SalesTaxRegnNo")));
    PartyNTN.setText(found.text(QStringLiteral("NTN")));
    Terms.setText(found.text(QStringLiteral("CreditTerms")));
    if (const std::optional<bool> locked = ChallanNameLocked(PartyCodeTxt.text(), true))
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
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    D1.setText(e.D1);
    D1Dt.setText(e.D1Dt);
    // The code first: its look-up fills the customer's boxes, which the stored texts replace.
    PartyCodeTxt.setText(e.PartyCodeTxt);
    PartyNameTxt.setText(e.PartyNameTxt);
    PartyAddress.setText(e.PartyAddress);
    PartyTel.setText(e.PartyTel);
    PartyGST.setText(e.PartyGST);
    PartyNTN.setText(e.PartyNTN);
    Terms.setText(e.Terms);
    SetPick(JobList, e.JobList.boundId);
    LocationList.setBoundText(QString::number(e.LocationList.boundId));
    SupplyTime.setText(e.SupplyTime);
    Vehicle.setText(e.Vehicle);
    Driver.setText(e.Driver);
    ConvLbl1.setCaption(e.ConvLbl1);
    ConvLbl2.setCaption(e.ConvLbl2);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty());
    Desc.setText(e.Desc);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
}

void DeliveryChallans::NewRecord()
{
    documentCleared();
    ConvertTranNo = 0;
    SerialTxt.setVisible(false);
    (void)lines().prepareNew();
    refreshHeaderList();
    db::Recordset& headers = Tran.recordset();
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")))
        (void)headers.TryMoveLast();
    const ChallanSession s = session();
    fillHeader(NewChallanEntry(NextChallanSerial(s), QDate::currentDate(),
                               text::Format(QDateTime(QDate::currentDate(), QTime::currentTime()), QStringLiteral("Long Time")), s.SLocation));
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
    documentShown(tranNo);
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

// ---- Saving ----------------------------------------------------------------------------------------------

ChallanEntry DeliveryChallans::readEntry() const
{
    ChallanEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.D1 = D1.text();
    e.D1Dt = D1Dt.text();
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.PartyGST = PartyGST.text();
    e.PartyNTN = PartyNTN.text();
    e.Terms = Terms.text();
    e.SupplyTime = SupplyTime.text();
    e.Vehicle = Vehicle.text();
    e.Driver = Driver.text();
    e.Desc = Desc.text();
    e.ConvLbl1 = ConvLbl1.caption();
    e.ConvLbl2 = ConvLbl2.caption();
    e.JobList = PickOf(JobList);
    e.LocationList = PickOf(LocationList);
    e.CancelOption = challanTicked(CancelOption);
    e.TExc = TExc.text();
    e.GST = GST.text();
    e.SED = SED.text();
    e.TInc = TInc.text();
    e.lines = lines().lines();
    return e;
}

void DeliveryChallans::ValidateAndSave()
{
    if (documentHeld())
        return;
    if (Grid.editActive())
        Grid.commitEdit();
    const ChallanSession s = session();
    ChallanEntry entry = readEntry();
    if (!Adding) {
        // The duplicate rule compares with the serial the stored challan holds.
        ChallanEntry stored;
        if (LoadChallan(entry.TranNo, s, &stored).loaded())
            entry.LoadedDocNo = stored.DocNo;
    }
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidateChallan(entry, s); },
        [&] {  // SaveRecord
            CancelValue = entry.CancelOption ? 1 : 0;
            SelJobID = static_cast<std::int16_t>(PickListId(entry.JobList).toLongLong());
            return SaveChallan(entry, s);
        },
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [&](const SaveResult&) { LinesText = ChallanLinesText(entry.lines, s.CurrencySymbol); });
    steps.afterSave = [this] {
        switch (AfterSave) {
        case 0:
            NewRecord();
            break;
        case 1:
            printSavedChallan();
            NewRecord();
            break;
        case 3:
        case 4:
        case 5:
            // The saved challan stays on screen, its buttons disabled, until the tick.
            ConvertTranNo = PrintTranNo;
            (AfterSave == 3 ? ConvertTimerInvoice : AfterSave == 4 ? ConvertTimerInvoice2 : ConvertTimerOGP)
                .setEnabled(true);
            break;
        default:
            break;
        }
    };
    documents::ValidateAndSave(steps);
}

void DeliveryChallans::PrintBill_Click()
{
    AfterSave = 1;
    ValidateAndSave();
}

bool DeliveryChallans::PrintShortcut()
{
    PrintBill_Click();
    return true;
}

void DeliveryChallans::printSavedChallan()
{
    (void)ShowSavedLines(static_cast<std::uint8_t>(kDeliveryChallanType), StoredLinesSql(PrintTranNo),
                         QStringLiteral("DeliveryChallan"));
}

// ---- Conversions -------------------------------------------------------------------------------------------

void DeliveryChallans::convert(std::uint8_t afterSave, int right)
{
    if (documentHeld())
        return;
    if (!::Parent->RightsCheck(right))
        return;
    if (challanTicked(CancelOption)) {
        forms::MsgBox(QString::fromLatin1(kChallanCancelledText), forms::vbInformation,
                      QString::fromLatin1(kChallanCannotSave));
        return;
    }
    AfterSave = afterSave;
    ValidateAndSave();
}

void DeliveryChallans::ConvertBttn3_Click() { convert(3, kChallanInvoiceRight); }
void DeliveryChallans::ConvertBttn4_Click() { convert(4, kChallanInvoiceSimpleRight); }
void DeliveryChallans::ConvertBttn5_Click() { convert(5, kChallanGatePassRight); }
void DeliveryChallans::ConvertTimerInvoice_Timer() { conversionTick(ConvertTimerInvoice); }
void DeliveryChallans::ConvertTimerInvoice2_Timer() { conversionTick(ConvertTimerInvoice2); }
void DeliveryChallans::ConvertTimerOGP_Timer() { conversionTick(ConvertTimerOGP); }

void DeliveryChallans::conversionTick(forms::Timer& timer)
{
    // One tick only, on the challan the save wrote.
    if (!timer.enabled())
        return;
    timer.setEnabled(false);
    const std::int32_t tranNo = ConvertTranNo;
    const std::uint8_t action = AfterSave;
    if (challanConversion() && tranNo != 0)
        challanConversion()(action, tranNo);
    ConvertTranNo = 0;
    NewRecord();
}

// ---- Delete -------------------------------------------------------------------------------------------------

void DeliveryChallans::DeleteDocument()
{
    if (documentHeld())
        return;
    if (!storedDocumentToDelete())
        return;
    // The challan on screen, by its own key; when it is gone nothing is deleted.
    ChallanEntry stored;
    const LoadResult found = LoadChallan(shownTranNo(), session(), &stored);
    if (found.outcome == LoadResult::Outcome::NotFound) {
        showRecordNotFound();
        return;
    }
    if (!found.loaded())
        return;
    if (forms::MsgBox(DeleteQuestion(stored.DocNo), forms::vbYesNo, QString::fromLatin1(kDeleteConfirmationTitle))
        != forms::vbYes)
        return;
    const db::Status deleted = DeleteChallan(shownTranNo(), session());
    if (!deleted) {
        forms::MsgBox(SaveFailureText(deleted), forms::vbInformation, QString::fromLatin1(kCannotSaveTitle));
        return;
    }
    refreshHeaderList();
    DetachGrids();
    NewRecord();
}

void registerDeliveryChallans()
{
    RegisterDocumentWindow<DeliveryChallans>(kDeliveryChallanType, QStringLiteral("DeliveryChallans"));
}

} // namespace sales
