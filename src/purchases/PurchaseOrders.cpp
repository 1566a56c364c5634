#include "purchases/PurchaseOrders.h"
#include "purchases/PurchaseWindowSteps.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/AmountInWords.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/OpenDocument.h"
#include "documents/PartyBalance.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace purchases {

using documents::AccountListSql;
using documents::LineDocumentWindow;
using documents::PartyPick;
using documents::TotalText;
using documents::kCustomerType;
using documents::kSupplierType;

namespace {

constexpr int kOrderPartyTarget = 2;

constexpr const char* kOrderCancelledText =
    "This purchase order is cancelled. A cancelled purchase order cannot be converted.";
constexpr const char* kOrderConvertFailedText =
    "The purchase bill could not be made from this purchase order, and nothing of it has been written.";

LineDocumentWindow::LineSetup orderLines()
{
    LineDocumentWindow::LineSetup l;
    l.grid = PurchaseOrderGridConfig();
    l.items = documents::ItemQuery::PurchaseReturns;  // StockLevel3 alone, with the purchase price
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
                         .query = documents::AccountQuery({kCustomerType, kSupplierType}),
                         .onLookup = [this](const documents::PickLookup&) { (void)showParty(); },
                         .afterChange = [this] { PartyBalance(); },
                         .details = {},
                         .under = &PartyFrame});

    selectWholeOnEntry({&DocNo, &D1Dt, &PartyNameTxt, &PartyAddress, &PartyTel, &PartyGST, &PartyNTN, &Terms, &Desc});
    forms::ConnectHandlers(this);
}

PurchaseOrders::~PurchaseOrders() = default;

documents::ConvertDocument::Source PurchaseOrders::orderConversionSource()
{
    documents::ConvertDocument::Source source = conversionSource(QLatin1String(kOrderCancelledText));
    source.failedText = QLatin1String(kOrderConvertFailedText);
    source.showRefusal = [this](const documents::Refusal& refusal) { showRefusal(refusal, &DocNo); };
    return source;
}

// ---- Building the window ------------------------------------------------------------------------

void PurchaseOrders::layoutControls()
{
    useTightLayout();
    placeHeaderAndParty(NAMED(Header), NAMED(PartyFrame));
    layoutHeader();
    placeLineGrid();
    layoutTotals();

    forms::nameHidden(*this, {NAMED(PartyList), NAMED(AccCodeTxt)});
    partyPicker_.bindControls();
    forms::nameChildren(*this, {NAMED(PListTimer), NAMED(ConvertTimer), NAMED(ConvertTimer2), NAMED(ConvertTimerIGP)});

    // No posting on this window: an order is always stored posted.
    PostBttn.setVisible(false);
    PostPic.setVisible(false);
    StockBox.setVisible(false);
}

void PurchaseOrders::layoutHeader()
{
    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1DtLbl), NAMED(D1Dt), NAMED(TermsLbl), NAMED(Terms)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(EmpLbl), NAMED(EmpList)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.row({NAMED(ConditionsLbl), forms::span(NAMED(Conditions), 2),
           forms::align(NAMED(TermsDef), Qt::AlignLeft | Qt::AlignTop)});
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(documents::DocumentTypeOf(documents::kPurchaseOrderType).serialLength);
    TrDate.setFormat(QStringLiteral("dd-MM-yyyy"));
    TrDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    Conditions.setMaximumHeight(forms::px(900));

    documents::LayOutPartyBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyBalLbl, PartyBal, PartyNameLbl, PartyNameTxt,
                                             PartyAddressLbl, PartyAddress, PartyTelLbl, PartyTel, PartyGSTLbl, PartyGST,
                                             PartyNTNLbl, PartyNTN});
    PartyBal.setLocked(true);
    PartyBal.setAlignment(Qt::AlignRight);
    PartyCodeTxt.setMaxLength(documents::kCodeBoxLength);
}

void PurchaseOrders::layoutTotals()
{
    placeLineTotals(Frame1, {GrTot, Disc, TExc, GST, SED, TInc}, {NAMED(TLbl), forms::stretch()});
    GrTot.setVisible(false);
    Disc.setVisible(false);

    AmtWords.setWordWrap(true);
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::align(NAMED(AmtWords), Qt::AlignTop)});
    bottom.row({forms::span(forms::hbox({NAMED(ConvLbl), NAMED(ConvLbl1), NAMED(ConvLbl2), forms::stretch()}), 2)});
    // Print Settings stays usable while a save locks the window.
    bottom.row({forms::span(documentButtonRow({NAMED(CA), NAMED(CI), NAMED(ConvertBttn), NAMED(ConvertBttn2),
                                               NAMED(ConvertBttn3), NAMED(PrintBill)},
                                              {NAMED(SetBttn)}),
                            2)});
    bottom.stretchColumns({1});
    forms::nameChildren(Body, {NAMED(BottomRow)});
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
    showNewDocument([this] {
        PurchaseOrderEntry e;
        e.DocNo = proposedSerial();
        e.TrDate = QDate::currentDate();
        (void)documents::ReadDefaultTerms(documents::DefaultTermsOf::PurchaseOrders, ::Parent->CompanyID, &e.Conditions);
        fillHeader(e);
    });
}

PurchaseOrderEntry PurchaseOrders::readEntry() const
{
    PurchaseOrderEntry e;
    static_cast<documents::TradeHeader&>(e) = readHeader();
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
    (void)showStoredDocument(
        tranNo, loaded, [&] { return LoadPurchaseOrder(tranNo, PurchaseOrderSessionOf(*::Parent), &loaded); },
        [&] {
            loaded.PostOpt = false;  // always stored posted; the window has no posting
            fillHeader(loaded);
        });
}

void PurchaseOrders::ValidateAndSave()
{
    if (Grid.editActive())
        Grid.commitEdit();

    const PurchaseOrderSession s = PurchaseOrderSessionOf(*::Parent);
    const PurchaseOrderEntry entry = readEntry();
    saveDocument(
        [&] { return ValidatePurchaseOrder(entry, s); }, [&] { return SavePurchaseOrder(entry, s); },  // SaveRecord
        &DocNo, [this] { afterSaveAction(); },
        [&](const documents::SaveResult& saved) {
            LineSummary = PurchaseOrderLineSummary(entry.lines);
            // What the tick converts: this save's order, whatever the window shows then.
            const documents::ConversionInstance* conversion = conversion_.instance(AfterSave);
            if (!conversion)
                return;
            conversion_.capture(AfterSave, saved.TranNo,
                                PurchaseOrderRows(*conversion, CaptureOrder(entry, saved.TranNo),
                                                  [] { return PurchaseOrderSessionOf(*::Parent); }));
        });
}

void PurchaseOrders::afterSaveAction()
{
    if (AfterSave == 1) {
        // The layout reads the window's boxes while it is shown, modally.
        (void)printStoredLines(QString::fromLatin1(documents::LayoutOf(documents::DocumentTypeOf(kPurchaseOrderType))));
        NewRecord();
    } else if (!conversion_.arm(AfterSave)) {
        NewRecord();
    }
}


// ---- Totals and the vendor ----------------------------------------------------------------------

void PurchaseOrders::ComputeTotals()
{
    const PurchaseOrderTotals t = ComputePurchaseOrderTotals(lines().lines());
    TExc.setText(TotalText(t.TExc));
    GST.setText(TotalText(t.GST));
    SED.setText(TotalText(t.SED));
    TInc.setText(TotalText(t.TInc));
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
}

void PurchaseOrders::PartyBalance()
{
    const documents::PartyBalanceFigure b =
        documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID, ::Parent->CompanyID);
    if (b.ok)
        PartyBal.setText(b.text);
}

// ---- Commands -----------------------------------------------------------------------------------

void PurchaseOrders::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii,
                                       documents::DocumentTypeOf(documents::kPurchaseOrderType).serialLength);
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
    documents::StoreDefaultTerms(documents::DefaultTermsOf::PurchaseOrders, Conditions.text());
}

void PurchaseOrders::ConvertBttn_Click() { (void)conversion_.click(kOrderToTaxBill); }
void PurchaseOrders::ConvertBttn3_Click() { (void)conversion_.click(kOrderToBill); }
void PurchaseOrders::ConvertBttn2_Click() { (void)conversion_.click(kOrderToGatePass); }

void PurchaseOrders::ConvertTimer_Timer() { (void)conversion_.tick(ConvertTimer); }
void PurchaseOrders::ConvertTimer2_Timer() { (void)conversion_.tick(ConvertTimer2); }
void PurchaseOrders::ConvertTimerIGP_Timer() { (void)conversion_.tick(ConvertTimerIGP); }

void registerPurchaseOrderWindow()
{
    documents::RegisterDocumentWindow<PurchaseOrders>(kPurchaseOrderType);
}

} // namespace purchases
