#include "purchases/PurchaseOrders.h"
#include "purchases/PurchaseWindowSteps.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/AmountInWords.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/OpenDocument.h"
#include "documents/PartyBalance.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace purchases {

using namespace documents;

namespace {

constexpr int kOrderPartyTarget = 2;
constexpr int kOrderSerialLength = 10;

constexpr const char* kOrderCancelledText =
    "This purchase order is cancelled. A cancelled purchase order cannot be converted.";
constexpr const char* kOrderConvertFailedText =
    "The purchase bill could not be made from this purchase order, and nothing of it has been written.";

LineDocumentWindow::LineSetup orderLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = PurchaseOrderGridConfig();
    l.items = ItemQuery::PurchaseReturns;  // StockLevel3 alone, with the purchase price
    l.checks = PurchaseOrderLineChecks();
    l.itemPanel = false;
    return l;
}

} // namespace

PurchaseOrders::PurchaseOrders(QWidget* parent)
    : LineDocumentWindow(SetupOf(kPurchaseOrderType), orderLines(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockOptimistic, AccountListSql({kCustomerType, kSupplierType})),
      partyPicker_(PartyPick({kCustomerType, kSupplierType}), PartyList, AccCodes, AccCodeTxt, PListTimer, PartyFocus,
                   &PickTarget),
      conversion_(orderConversionSource(), {OrderBillInstance(OrderBillType::Tax, &ConvertBttn, &ConvertTimer),
                                            OrderBillInstance(OrderBillType::NonTax, &ConvertBttn3, &ConvertTimer2),
                                            OrderGatePassInstance(&ConvertBttn2, &ConvertTimerIGP)})
{
    layoutControls();
    setHeaderBoxes({.DocNo = &DocNo, .TrDate = &TrDate, .D1Dt = &D1Dt, .Terms = &Terms, .Desc = &Desc,
                    .PartyCodeTxt = &PartyCodeTxt, .PartyNameTxt = &PartyNameTxt, .PartyAddress = &PartyAddress,
                    .PartyTel = &PartyTel, .PartyGST = &PartyGST, .PartyNTN = &PartyNTN, .JobList = &JobList,
                    .EmpList = &EmpList, .TExc = &TExc, .GST = &GST, .SED = &SED, .TInc = &TInc,
                    .ConvLbl1 = &ConvLbl1, .ConvLbl2 = &ConvLbl2});
    for (const forms::Timer* t : {&ConvertTimer, &ConvertTimer2, &ConvertTimerIGP})
        holdWhile(*t);
    partyPicker_.addBox({.id = kOrderPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = AccountQuery({kCustomerType, kSupplierType}),
                         .onLookup = [this](const PickLookup&) { (void)showParty(); },
                         .afterChange = [this] { PartyBalance(); },
                         .details = {}});

    for (forms::TextBox* box : {&DocNo, &D1Dt, &PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms,
                                &Desc})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
    forms::ConnectHandlers(this);
}

PurchaseOrders::~PurchaseOrders() = default;

ConvertDocument::Source PurchaseOrders::orderConversionSource()
{
    ConvertDocument::Source source = conversionSource(QLatin1String(kOrderCancelledText));
    source.failedText = QLatin1String(kOrderConvertFailedText);
    source.showRefusal = [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); };
    return source;
}

std::function<bool(const OrderCapture&)>& PurchaseOrders::GatePassConversion()
{
    static std::function<bool(const OrderCapture&)> conversion;
    return conversion;
}

// ---- Building the window ------------------------------------------------------------------------

void PurchaseOrders::layoutControls()
{
    useTightLayout();
    forms::name(Header, "Header", &Body);
    forms::name(PartyFrame, "PartyFrame", &Body);
    forms::name(Frame1, "Frame1", &Body);
    forms::name(BottomRow, "BottomRow", &Body);

    auto* top = new QHBoxLayout();
    top->addWidget(&Header, 3);
    top->addWidget(&PartyFrame, 2);
    bodyLayout()->addLayout(top);
    layoutHeader();

    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);
    layoutTotals();

    forms::name(PartyList, "PartyList", this);
    PartyList.setVisible(false);
    forms::name(AccCodeTxt, "AccCodeTxt", this);
    AccCodeTxt.setVisible(false);
    partyPicker_.bindControls();
    forms::name(PListTimer, "PListTimer", this);
    forms::name(ConvertTimer, "ConvertTimer", this);
    forms::name(ConvertTimer2, "ConvertTimer2", this);
    forms::name(ConvertTimerIGP, "ConvertTimerIGP", this);

    // No posting on this window: an order is always stored posted.
    PostBttn.setVisible(false);
    PostPic.setVisible(false);
    StockBox.setVisible(false);
}

void PurchaseOrders::layoutHeader()
{
    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setVerticalSpacing(forms::px(30));
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&D1DtLbl, "D1DtLbl"}, {&D1Dt, "D1Dt"}, {&TermsLbl, "TermsLbl"}, {&Terms, "Terms"},
             {&JobLbl, "JobLbl"}, {&JobList, "JobList"}, {&EmpLbl, "EmpLbl"}, {&EmpList, "EmpList"},
             {&DescLbl, "DescLbl"}, {&Desc, "Desc"}, {&ConditionsLbl, "ConditionsLbl"},
             {&Conditions, "Conditions"}, {&TermsDef, "TermsDef"}})
        forms::name(*control, name, &Header);
    h->addWidget(&DocNoLbl, 0, 0);
    h->addWidget(&DocNo, 0, 1);
    h->addWidget(&DateLbl, 0, 2);
    h->addWidget(&TrDate, 0, 3);
    h->addWidget(&D1DtLbl, 1, 0);
    h->addWidget(&D1Dt, 1, 1);
    h->addWidget(&TermsLbl, 1, 2);
    h->addWidget(&Terms, 1, 3);
    h->addWidget(&JobLbl, 2, 0);
    h->addWidget(&JobList, 2, 1);
    h->addWidget(&EmpLbl, 2, 2);
    h->addWidget(&EmpList, 2, 3);
    h->addWidget(&DescLbl, 3, 0);
    h->addWidget(&Desc, 3, 1, 1, 3);
    h->addWidget(&ConditionsLbl, 4, 0);
    h->addWidget(&Conditions, 4, 1, 1, 2);
    h->addWidget(&TermsDef, 4, 3, Qt::AlignLeft | Qt::AlignTop);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(kOrderSerialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    Conditions.setMaximumHeight(forms::px(900));

    documents::LayOutPartyBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyBalLbl, PartyBal, PartyNameLbl, PartyNameTxt,
                                             PartyAddressLbl, PartyAddress, PartyTelLbl, PartyTel, PartyGSTLbl, PartyGST,
                                             PartyNTNLbl, PartyNTN});
    PartyBal.setLocked(true);
    PartyBal.setAlignment(Qt::AlignRight);
    PartyCodeTxt.setMaxLength(kCodeBoxLength);
}

void PurchaseOrders::layoutTotals()
{
    auto* strip = new QHBoxLayout(&Frame1);
    strip->setContentsMargins(forms::px(90), forms::px(15), forms::px(90), forms::px(15));
    forms::name(TLbl, "TLbl", &Frame1);
    strip->addWidget(&TLbl);
    strip->addStretch(1);
    for (auto [box, name] : std::initializer_list<std::pair<forms::TextBox*, const char*>>{
             {&GrTot, "GrTot"}, {&Disc, "Disc"}, {&TExc, "TExc"}, {&GST, "GST"}, {&SED, "SED"}, {&TInc, "TInc"}}) {
        forms::name(*box, name, &Frame1);
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
        strip->addWidget(box);
    }
    GrTot.setVisible(false);
    Disc.setVisible(false);
    bodyLayout()->addWidget(&Frame1);

    auto* bottom = new QGridLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&WordsLbl, "WordsLbl"}, {&AmtWords, "AmtWords"}, {&ConvLbl, "ConvLbl"}, {&ConvLbl1, "ConvLbl1"},
             {&ConvLbl2, "ConvLbl2"}, {&CA, "CA"}, {&CI, "CI"}, {&ConvertBttn, "ConvertBttn"},
             {&ConvertBttn2, "ConvertBttn2"}, {&ConvertBttn3, "ConvertBttn3"}, {&SetBttn, "SetBttn"},
             {&PrintBill, "PrintBill"}})
        forms::name(*control, name, &BottomRow);
    AmtWords.setWordWrap(true);
    bottom->addWidget(&WordsLbl, 0, 0, Qt::AlignTop);
    bottom->addWidget(&AmtWords, 0, 1, Qt::AlignTop);
    auto* marks = new QHBoxLayout();
    for (QWidget* w : std::initializer_list<QWidget*>{&ConvLbl, &ConvLbl1, &ConvLbl2})
        marks->addWidget(w);
    marks->addStretch(1);
    bottom->addLayout(marks, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&CA, &CI, &ConvertBttn, &ConvertBttn2,
                                                                      &ConvertBttn3, &PrintBill}) {
        buttons->addWidget(b);
        addDocumentButton(b);
    }
    buttons->addWidget(&SetBttn);
    buttons->addStretch(1);
    bottom->addLayout(buttons, 2, 0, 1, 2);
    bottom->setColumnStretch(1, 1);
    bodyLayout()->addWidget(&BottomRow);
    ConvLbl.setVisible(false);
}

// ---- Load and unload ----------------------------------------------------------------------------

void PurchaseOrders::prepareWindow()
{
    openHeaderLists(&JobList, &EmpList, nullptr);
    PartyFocus = false;
    conversion_.drop();
}

void PurchaseOrders::CloseDocumentRecordsets()
{
    PListTimer.setEnabled(false);
    conversion_.drop();
    closeLineRecordsets();
    AccCodes.close();
}

// ---- The document -------------------------------------------------------------------------------

void PurchaseOrders::NewRecord()
{
    documentCleared();
    (void)lines().prepareNew();
    PurchaseOrderEntry e;
    e.DocNo = proposedSerial();
    e.TrDate = QDate::currentDate();
    (void)ReadDefaultTerms(::Parent->CompanyID, &e.Conditions);
    fillHeader(e);
    ComputeTotals();
    lines().bind();
    setDocumentButtonsEnabled(true);
}

PurchaseOrderEntry PurchaseOrders::readEntry() const
{
    PurchaseOrderEntry e;
    static_cast<TradeHeader&>(e) = readHeader();
    e.Conditions = Conditions.text();
    return e;
}

void PurchaseOrders::fillHeader(const PurchaseOrderEntry& e)
{
    LineDocumentWindow::fillHeader(e);
    Conditions.setText(e.Conditions);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty());
}

void PurchaseOrders::EditingRecord()
{
    const std::int32_t tranNo = ::Parent->LedgerRef;
    PurchaseOrderEntry loaded;
    if (!loadListedDocument(tranNo,
                            [&] { return LoadPurchaseOrder(tranNo, PurchaseOrderSessionOf(*::Parent), &loaded); }))
        return;  // not found (told), or a database failure: the window stays as it was
    if (!lines().prepareStored(tranNo)) {
        lines().bind();
        return;
    }
    documentShown(tranNo, loaded.LoadedDocNo);
    loaded.PostOpt = false;  // always stored posted; the window has no posting
    fillHeader(loaded);
    ComputeTotals();
    lines().bind();
    ::Parent->LOpen = false;
}

void PurchaseOrders::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();

    const PurchaseOrderSession s = PurchaseOrderSessionOf(*::Parent);
    const PurchaseOrderEntry entry = readEntry();
    SaveSteps steps = documentSaveSteps();
    setCheckAndWrite(
        steps, [&] { return ValidatePurchaseOrder(entry, s); },
        [&] { return SavePurchaseOrder(entry, s); },  // SaveRecord
        [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); },
        [&](const SaveResult& saved) {
            LineSummary = PurchaseOrderLineSummary(entry.lines);
            // What the tick converts: this save's order, whatever the window shows then.
            const ConversionInstance* conversion = conversion_.instance(AfterSave);
            if (!conversion)
                return;
            OrderCapture order = CaptureOrder(entry, saved.TranNo);
            if (conversion->targetType == kGatePassInType) {
                conversion_.captureHandOver(AfterSave, saved.TranNo, [order = std::move(order)] {
                    if (GatePassConversion())
                        (void)GatePassConversion()(order);
                });
                return;
            }
            conversion_.capture(AfterSave, saved.TranNo,
                                [order = std::move(order), type = static_cast<OrderBillType>(conversion->targetType)](
                                    std::int64_t serial, const QDate& today) {
                                    return ConvertedBill(order, type, serial, today, PurchaseOrderSessionOf(*::Parent));
                                });
        });
    steps.afterSave = [this] { afterSaveAction(); };
    documents::ValidateAndSave(steps);
}

void PurchaseOrders::afterSaveAction()
{
    if (AfterSave == 1) {
        // The layout reads the window's boxes while it is shown, modally.
        (void)printStoredLines(QString::fromLatin1(LayoutOf(DocumentTypeOf(kPurchaseOrderType))));
        NewRecord();
    } else if (!conversion_.arm(AfterSave)) {
        NewRecord();
    }
}

void PurchaseOrders::DeleteDocument()
{
    deleteShownDocument();
}

// ---- Totals and the vendor ----------------------------------------------------------------------

void PurchaseOrders::ComputeTotals()
{
    const PurchaseOrderTotals t = ComputePurchaseOrderTotals(lines().lines());
    TExc.setText(TotalText(t.TExc));
    GST.setText(TotalText(t.GST));
    SED.setText(TotalText(t.SED));
    TInc.setText(TotalText(t.TInc));
    AmtWords.setCaption(AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
}

void PurchaseOrders::PartyBalance()
{
    const PartyBalanceFigure b =
        documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID, ::Parent->CompanyID);
    if (b.ok)
        PartyBal.setText(b.text);
}

void PurchaseOrders::PartyCodeTxt_GotFocus()
{
    partyPicker_.boxGotFocusUnder(kOrderPartyTarget, PartyFrame);
}
void PurchaseOrders::PartyCodeTxt_KeyDown(int& keyCode, int shift) { partyPicker_.boxKeyDown(kOrderPartyTarget, keyCode, shift); }
void PurchaseOrders::PartyCodeTxt_KeyUp(int&, int) { partyPicker_.boxKeyUp(kOrderPartyTarget); }
void PurchaseOrders::PartyCodeTxt_Change() { partyPicker_.boxChange(kOrderPartyTarget); }
void PurchaseOrders::PartyCodeTxt_LostFocus() { partyPicker_.boxLostFocus(kOrderPartyTarget); }
void PurchaseOrders::PartyList_Click() { partyPicker_.listClick(); }
void PurchaseOrders::PartyList_KeyDown(int& keyCode, int shift) { partyPicker_.listKeyDown(keyCode, shift); }
void PurchaseOrders::PartyList_DblClick() { partyPicker_.listDblClick(); }
void PurchaseOrders::PartyList_GotFocus() { partyPicker_.listGotFocus(); }
void PurchaseOrders::PartyList_LostFocus() { partyPicker_.listLostFocus(); }
void PurchaseOrders::PListTimer_Timer() { partyPicker_.timerTick(); }

// ---- Commands -----------------------------------------------------------------------------------

void PurchaseOrders::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::DigitsOnlyKey(keyAscii);
}

void PurchaseOrders::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifySuppliers"));
}

void PurchaseOrders::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void PurchaseOrders::SetBttn_Click() { ::Parent->OpenWindow(QStringLiteral("POSettings")); }

void PurchaseOrders::PrintBill_Click()
{
    saveWith(1);
}

void PurchaseOrders::TermsDef_Click()
{
    (void)WriteDefaultTerms(::Parent->CompanyID, Conditions.text());
}

void PurchaseOrders::ConvertBttn_Click() { (void)conversion_.click(kOrderToTaxBill); }
void PurchaseOrders::ConvertBttn3_Click() { (void)conversion_.click(kOrderToBill); }
void PurchaseOrders::ConvertBttn2_Click() { (void)conversion_.click(kOrderToGatePass); }

void PurchaseOrders::ConvertTimer_Timer() { (void)conversion_.tick(ConvertTimer); }
void PurchaseOrders::ConvertTimer2_Timer() { (void)conversion_.tick(ConvertTimer2); }
void PurchaseOrders::ConvertTimerIGP_Timer() { (void)conversion_.tick(ConvertTimerIGP); }

void registerPurchaseOrderWindow()
{
    RegisterDocumentWindow<PurchaseOrders>(kPurchaseOrderType);
}

} // namespace purchases
