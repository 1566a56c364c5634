#include "purchases/PurchaseOrders.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/AmountInWords.h"
#include "documents/DocumentLifeCycle.h"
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
constexpr const char* kOrderDeleteFailedText =
    "The purchase order could not be deleted, and nothing has been changed.";
constexpr const char* kOrderConvertFailedText =
    "The purchase bill could not be made from this purchase order, and nothing of it has been written.";

DocumentFormShell::Setup orderSetup()
{
    DocumentFormShell::Setup s;
    s.objectName = "PurchaseOrders";
    s.caption = "Purchase Orders";
    s.title = "PURCHASE ORDERS";
    s.docType = kPurchaseOrderType;
    s.openRight = 54;
    s.findDialog = "FindPO";
    return s;
}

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
    : LineDocumentWindow(orderSetup(), orderLines(), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockOptimistic, AccountListSql({kCustomerType, kSupplierType})),
      partyPicker_(PartyPick({kCustomerType, kSupplierType}), PartyList, AccCodes, AccCodeTxt, PListTimer, PartyFocus,
                   &PickTarget),
      billConversion_(billConversionSource(), {OrderBillInstance(OrderBillType::Tax, &ConvertBttn, &ConvertTimer),
                                               OrderBillInstance(OrderBillType::NonTax, &ConvertBttn3, &ConvertTimer2)})
{
    layoutControls();
    partyPicker_.addBox({.id = kOrderPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = AccountQuery({kCustomerType, kSupplierType}),
                         .onLookup = [this](const PickLookup&) { vendorLookup(); },
                         .afterChange = [this] { PartyBalance(); },
                         .details = {}});

    for (forms::TextBox* box : {&DocNo, &D1Dt, &PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms,
                                &Desc})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
    forms::ConnectHandlers(this);
}

PurchaseOrders::~PurchaseOrders() = default;

ConvertDocument::Source PurchaseOrders::billConversionSource()
{
    ConvertDocument::Source source;
    source.sourceType = kPurchaseOrderType;
    source.cancelledText = QLatin1String(kOrderCancelledText);
    source.cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; };
    source.save = [this](std::uint8_t afterSave) {
        AfterSave = afterSave;
        ValidateAndSave();
    };
    source.reset = [this] { NewRecord(); };
    source.failedText = QLatin1String(kOrderConvertFailedText);
    source.showRefusal = [this](const Refusal& refusal) { showRefusal(refusal, &DocNo); };
    return source;
}

std::function<bool(const OrderCapture&)>& PurchaseOrders::GatePassConversion()
{
    static std::function<bool(const OrderCapture&)> conversion;
    return conversion;
}

db::Sql PurchaseOrders::headerListSql() const
{
    return PurchaseOrderHeaderListSql(PurchaseOrderSessionOf(*::Parent));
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
    capture_.reset();
    billConversion_.drop();
}

void PurchaseOrders::CloseDocumentRecordsets()
{
    PListTimer.setEnabled(false);
    ConvertTimerIGP.setEnabled(false);
    capture_.reset();
    billConversion_.drop();
    closeLineRecordsets();
    AccCodes.close();
}

// ---- The document -------------------------------------------------------------------------------

void PurchaseOrders::NewRecord()
{
    documentCleared();
    loadedDocNo_.clear();
    (void)lines().prepareNew();

    refreshHeaderList();
    db::Recordset& headers = Tran.recordset();
    qint64 next = 1;
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")) && headers.TryMoveLast())
        next = headers.Fields(QStringLiteral("DocNo")).toLongLong() + 1;
    DocNo.setText(QString::number(next));

    TrDate.setValue(QDate::currentDate());
    D1Dt.setText(QString());
    PartyCodeTxt.setText(QString());
    for (forms::TextBox* box : {&PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms, &Desc})
        box->setText(QString());
    JobList.setText(QString());
    EmpList.setText(QString());
    ConvLbl.setVisible(false);
    ConvLbl1.setCaption(QString());
    ConvLbl2.setCaption(QString());
    CancelOption.setValue(forms::CheckBox::vbUnchecked);
    ComputeTotals();
    QString terms;
    (void)ReadDefaultTerms(::Parent->CompanyID, &terms);
    Conditions.setText(terms);
    lines().bind();
    setDocumentButtonsEnabled(true);
}

PurchaseOrderEntry PurchaseOrders::readEntry() const
{
    PurchaseOrderEntry e;
    e.Adding = Adding;
    e.TranNo = shownTranNo();
    e.LoadedDocNo = loadedDocNo_;
    e.DocNo = DocNo.text();
    e.TrDate = TrDate.value();
    e.D1Dt = D1Dt.text();
    e.PartyCodeTxt = PartyCodeTxt.text();
    e.PartyNameTxt = PartyNameTxt.text();
    e.PartyAddress = PartyAddress.text();
    e.PartyTel = PartyTel.text();
    e.PartyGST = PartyGST.text();
    e.PartyNTN = PartyNTN.text();
    e.Terms = Terms.text();
    e.Conditions = Conditions.text();
    e.Desc = Desc.text();
    e.JobList = PickOf(JobList);
    e.EmpList = PickOf(EmpList);
    e.CancelOption = CancelOption.value() == forms::CheckBox::vbChecked;
    e.ConvLbl1 = ConvLbl1.caption();
    e.ConvLbl2 = ConvLbl2.caption();
    e.TExc = TExc.text();
    e.GST = GST.text();
    e.SED = SED.text();
    e.TInc = TInc.text();
    e.lines = lines().lines();
    return e;
}

void PurchaseOrders::fillHeader(const PurchaseOrderEntry& e)
{
    DocNo.setText(e.DocNo);
    TrDate.setValue(e.TrDate);
    D1Dt.setText(e.D1Dt);
    // The code first: its look-up fills the vendor's boxes, which the stored texts replace.
    PartyCodeTxt.setText(e.PartyCodeTxt);
    PartyNameTxt.setText(e.PartyNameTxt);
    PartyAddress.setText(e.PartyAddress);
    PartyTel.setText(e.PartyTel);
    PartyGST.setText(e.PartyGST);
    PartyNTN.setText(e.PartyNTN);
    Terms.setText(e.Terms);
    JobList.setBoundText(QString::number(e.JobList.boundId));
    EmpList.setBoundText(QString::number(e.EmpList.boundId));
    Conditions.setText(e.Conditions);
    ConvLbl1.setCaption(e.ConvLbl1);
    ConvLbl2.setCaption(e.ConvLbl2);
    ConvLbl.setVisible(!e.ConvLbl1.isEmpty() || !e.ConvLbl2.isEmpty());
    Desc.setText(e.Desc);
    CancelOption.setValue(e.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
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
    documentShown(tranNo);
    loadedDocNo_ = loaded.LoadedDocNo;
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
            CancelValue = entry.CancelOption ? 1 : 0;
            JobRef = PickListId(entry.JobList).toLongLong();
            EmpRef = PickListId(entry.EmpList).toLongLong();
            LineSummary = PurchaseOrderLineSummary(entry.lines);
            capture_ = CaptureOrder(entry, saved.TranNo);
            // What a bill's tick converts: this save's order, whatever the window shows then.
            const ConversionInstance* bill = billConversion_.instance(AfterSave);
            ConversionRows rows;
            if (bill)
                rows = [order = *capture_, type = static_cast<OrderBillType>(bill->targetType)](
                           std::int64_t serial, const QDate& today) {
                    return ConvertedBill(order, type, serial, today, PurchaseOrderSessionOf(*::Parent));
                };
            billConversion_.capture(AfterSave, saved.TranNo, std::move(rows));
        });
    steps.afterSave = [this] { afterSaveAction(); };
    documents::ValidateAndSave(steps);
}

void PurchaseOrders::afterSaveAction()
{
    switch (AfterSave) {
    case 1:
        printSavedOrder();
        NewRecord();
        break;
    case kOrderToBill:
    case kOrderToTaxBill:
        (void)billConversion_.arm(AfterSave);
        break;
    case 4:
        ConvertTimerIGP.setEnabled(true);
        break;
    default:
        NewRecord();
        break;
    }
}

void PurchaseOrders::printSavedOrder()
{
    // The hand-over: the type and a copy of the saved lines; the layout reads the window's
    // boxes while it is shown, modally, and releases the copy when it closes.
    ::Parent->DocType = static_cast<std::uint8_t>(kPurchaseOrderType);
    ::Parent->VoucherRst.Close();
    if (SubTran.recordset().TryClone(&::Parent->VoucherRst))
        (void)::Parent->VoucherRst.TryFilter(QStringLiteral("ItemCode like ?"), {QStringLiteral("*")});
    app::ShowLayout(QStringLiteral("PurchaseOrder"), {});
}

void PurchaseOrders::DeleteDocument()
{
    if (!storedDocumentToDelete())
        return;
    if (forms::MsgBox(DeleteQuestion(loadedDocNo_), forms::vbYesNo, QString::fromLatin1(kDeleteConfirmationTitle))
        != forms::vbYes)
        return;
    bool found = false;
    const db::Status s = DeletePurchaseOrder(shownTranNo(), PurchaseOrderSessionOf(*::Parent), &found);
    endDelete(s, found, QString::fromLatin1(kOrderDeleteFailedText));
}

// ---- Totals and the vendor ----------------------------------------------------------------------

void PurchaseOrders::ComputeTotals()
{
    const PurchaseOrderTotals t = ComputePurchaseOrderTotals(lines().lines());
    TExc.setText(t.TExc);
    GST.setText(t.GST);
    SED.setText(t.SED);
    TInc.setText(t.TInc);
    AmtWords.setCaption(AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
}

void PurchaseOrders::vendorLookup()
{
    ShowParty(::Parent->AccListRst, PartyCodeTxt.text(),
              {&PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms});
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
    AfterSave = 1;
    ValidateAndSave();
}

void PurchaseOrders::TermsDef_Click()
{
    (void)WriteDefaultTerms(::Parent->CompanyID, Conditions.text());
}

void PurchaseOrders::convertClick(int right, std::uint8_t afterSave)
{
    if (!::Parent->RightsCheck(right))
        return;
    if (CancelOption.value() == forms::CheckBox::vbChecked) {
        forms::MsgBox(QString::fromLatin1(kOrderCancelledText), forms::vbInformation,
                      QString::fromLatin1(kCannotSaveTitle));
        return;
    }
    capture_.reset();
    AfterSave = afterSave;
    ValidateAndSave();
}

void PurchaseOrders::ConvertBttn_Click() { (void)billConversion_.click(kOrderToTaxBill); }
void PurchaseOrders::ConvertBttn3_Click() { (void)billConversion_.click(kOrderToBill); }
void PurchaseOrders::ConvertBttn2_Click() { convertClick(152, 4); }

void PurchaseOrders::ConvertTimer_Timer() { (void)billConversion_.tick(ConvertTimer); }
void PurchaseOrders::ConvertTimer2_Timer() { (void)billConversion_.tick(ConvertTimer2); }

void PurchaseOrders::ConvertTimerIGP_Timer()
{
    if (!ConvertTimerIGP.enabled())
        return;
    ConvertTimerIGP.setEnabled(false);
    std::optional<OrderCapture> order = std::move(capture_);
    capture_.reset();
    if (order && GatePassConversion())
        (void)GatePassConversion()(*order);
    NewRecord();
}

void registerPurchaseOrderWindow()
{
    RegisterDocumentWindow<PurchaseOrders>(kPurchaseOrderType, QStringLiteral("PurchaseOrders"));
}

} // namespace purchases
