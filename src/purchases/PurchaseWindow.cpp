#include "purchases/PurchaseWindow.h"
#include "purchases/PurchaseOrders.h"
#include "purchases/PurchaseRequisitions.h"
#include "purchases/InwardGatePasses.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/ItemHistory.h"
#include "documents/LineArithmetic.h"
#include "documents/LineChecks.h"
#include "documents/OpenDocument.h"
#include "documents/PartyBalance.h"
#include "documents/TextColumns.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace purchases {

using documents::DocumentFormShell;
using documents::ItemQuery;
using documents::LineCheckConfig;
using documents::LineDocumentWindow;
using documents::LookupAccount;
using documents::PickLookup;
using documents::RegisterDocumentWindow;
using documents::kCodeBoxLength;

namespace {

constexpr int kPurchaseListWidth = 7800;   // twips: the item list under the code cell
constexpr int kPurchasePartyTarget = 2;   // PickTarget of the vendor box

DocumentFormShell::Setup purchaseSetup(PurchaseType type)
{
    DocumentFormShell::Setup s = DocumentFormShell::SetupOf(PurchaseRulesOf(type).tranType);
    s.openRight = PurchaseRulesOf(type).openRight;
    return s;
}

// The item list of each window: the return lists items without their category.
ItemQuery purchaseItemQuery(PurchaseType type)
{
    return type == PurchaseType::Return ? ItemQuery::PurchaseReturns : ItemQuery::Purchases;
}

} // namespace

documents::StockGridConfig PurchaseGridConfig(PurchaseType type)
{
    documents::StockGridConfig c;
    c.quantityField = QString::fromLatin1(PurchaseRulesOf(type).quantityField);
    c.columns = documents::StockLineColumns(c.quantityField);
    c.discountRounding = documents::DiscountRounding::TwoDecimals;
    c.taxAmountsTyped = type != PurchaseType::BillSimple;
    c.listOffsetTwips = 320;
    c.listWidthTwips = kPurchaseListWidth;
    c.productSerials = true;
    c.availableStock = false;  // a purchase is never short of stock
    if (type == PurchaseType::BillSimple) {
        documents::ShowLineColumns(c.columns, {0, 2, 3, 4, 5, 6, 7, 8, 9});
        const auto set = [&c](int col, const char* caption, int width = 0) {
            c.columns[col].caption = QString::fromLatin1(caption);
            if (width)
                c.columns[col].width = width;
        };
        set(documents::kLineItemName, "  Description", 4215);
        set(documents::kLineQuantity, "     Quantity", 1200);
        set(documents::kLineRate, "         Rate", 1395);
        set(documents::kLineGrossAmt, "      Gross Amount", 1800);
        set(documents::kLineItemValue, "         Net Amount", 1995);
    }
    return c;
}

LineCheckConfig PurchaseLineChecks(PurchaseType type)
{
    return type == PurchaseType::BillSimple ? LineCheckConfig::PurchaseBillsSimple() : LineCheckConfig::PurchaseBills();
}

// ---- Building the window ------------------------------------------------------------------------

namespace {

LineDocumentWindow::LineSetup purchaseLines(PurchaseType type)
{
    LineDocumentWindow::LineSetup l;
    l.grid = PurchaseGridConfig(type);
    l.items = purchaseItemQuery(type);
    l.checks = PurchaseLineChecks(type);
    l.itemPanel = type != PurchaseType::Return;
    if (l.itemPanel)
        l.history = documents::ItemHistorySetupOf(PurchaseRulesOf(type).tranType);
    return l;
}

} // namespace

PurchaseWindow::PurchaseWindow(PurchaseType type, QWidget* parent)
    : LineDocumentWindow(purchaseSetup(type), purchaseLines(type), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic,
               documents::AccountListSql({documents::kCustomerType, documents::kSupplierType})),
      type_(type),
      partyPicker_(documents::PartyPick({documents::kCustomerType, documents::kSupplierType}), PartyList, AccCodes,
                   AccCodeTxt, PListTimer, PartyListFocus, &PickTarget)
{
    layoutControls();
    applyType();
    const bool isReturn = type == PurchaseType::Return;
    setHeaderBoxes({.DocNo = &DocNo, .TrDate = &TrDate, .D1 = &D1, .D1Dt = &D1Dt, .D2 = &D2,
                    .D2Dt = isReturn ? nullptr : &D2Dt,  // the return's date picker is its own
                    .Terms = &Terms, .Desc = &Desc, .IncomeCode = &IncomeCode, .IncomeAcc = &IncomeAcc,
                    .PartyCodeTxt = &PartyCodeTxt, .PartyNameTxt = &PartyNameTxt, .PartyAddress = &PartyAddress,
                    .PartyTel = &PartyTel, .PartyGST = &PartyGST, .PartyNTN = &PartyNTN, .JobList = &JobList,
                    .EmpList = &EmpList, .LocationList = &LocationList, .Discount = &Discount, .AddTax = &AddTax,
                    .Carriage = &Carriage, .Received = &Received, .GrTot = &GrTot, .Disc = &Disc, .TExc = &TExc,
                    .GST = &GST, .SED = &SED, .TInc = &TInc, .GTotal = &GTotal, .NetTotal = &NetTotal,
                    .Balance = &Balance});
    // The list offers the vendors; any account of the chart is accepted by its code.
    partyPicker_.addBox({.id = kPurchasePartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = documents::AccountQuery({documents::kSupplierType}),
                         .onLookup = [this](const PickLookup&) { (void)showParty(); },
                         .afterChange = [this] { PartyBalance(); },
                         .details = {},
                         .under = &PartyFrame});

    selectWholeOnEntry({&DocNo, &D1, &D1Dt, &D2, &D2Dt, &Desc, &IncomeCode, &PartyCodeTxt, &PartyNameTxt, &PartyAddress,
                        &PartyTel, &PartyGST, &PartyNTN});
}

PurchaseWindow::~PurchaseWindow() = default;

void PurchaseWindow::connectWindowHandlers()
{
    forms::ConnectHandlers(this);
}

void PurchaseWindow::layoutControls()
{
    useTightLayout();
    placeHeaderAndParty(NAMED(Header), NAMED(PartyFrame));
    layoutHeader();
    placeLineGrid();
    layoutTotals();
    forms::nameHidden(*this, {NAMED(PartyList), NAMED(AccCodeTxt)});
    partyPicker_.bindControls();
    forms::nameChildren(*this, {NAMED(PListTimer)});
}

void PurchaseWindow::layoutHeader()
{
    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)});
    h.row({NAMED(D2Lbl), NAMED(D2), NAMED(D2DtLbl), forms::over({NAMED(D2Dt), NAMED(D2DtPicker)})});
    h.row({NAMED(TermsLbl), NAMED(Terms), NAMED(LocLbl), NAMED(LocationList)});
    // The return's note type has a row of its own: its entries are long.
    h.row({NAMED(NoteTypeLbl), forms::span(NAMED(NoteType), 3)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(EmpLbl), NAMED(EmpList)});
    h.row({NAMED(IncomeLbl), forms::span(forms::hbox({NAMED(IncomeCode), forms::stretch(NAMED(IncomeAcc))}), 3)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(9);
    for (forms::DatePicker* d : {&TrDate, &D2DtPicker})
        d->setFormat(QStringLiteral("dd-MM-yyyy"));
    IncomeCode.setMaxLength(kCodeBoxLength);
    IncomeCode.setMaximumWidth(forms::px(documents::kAccountCodeBoxWidth));
    IncomeAcc.setLocked(true);
    IncomeAcc.setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));
    NoteType.setComboStyle(forms::ComboBox::vbComboDropdownList);
    for (const QString& entry : NoteTypeEntries())
        NoteType.AddItem(entry);

    documents::LayOutPartyBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyBalLbl, PartyBal, PartyNameLbl, PartyNameTxt,
                                             PartyAddressLbl, PartyAddress, PartyTelLbl, PartyTel, PartyGSTLbl, PartyGST,
                                             PartyNTNLbl, PartyNTN});
    PartyCodeTxt.setMaxLength(kCodeBoxLength);
    PartyBal.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PartyBal.setFontBold(true);
}

void PurchaseWindow::layoutTotals()
{
    TotalsLbl.setFontBold(true);
    placeLineTotalsUnderColumns(Frame1, {GrTot, Disc, TExc, GST, SED, TInc}, NAMED(TotalsLbl),
                                {{Disc, NAMED(DiscLbl)}});
    for (auto [box, tip] : {std::pair{&GrTot, "Gross Amount"}, std::pair{&Disc, "Discount"},
                            std::pair{&TExc, "Value Excl. Tax"}, std::pair{&GST, "Sales Tax Amount"},
                            std::pair{&SED, "Further Tax Amount"}, std::pair{&TInc, "Value Incl. Tax"}})
        box->setToolTip(QString::fromLatin1(tip));

    // Words and the window's own buttons on the left; the totals block on the right.
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    AmtWords.setWordWrap(true);
    const forms::Cell words = forms::align(NAMED(AmtWords), Qt::AlignTop);
    QHBoxLayout* buttons = documentButtonRow({NAMED(CA), NAMED(CI), NAMED(PrintBill)});
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::span(words, 3),
                forms::spanRows(NAMED(TtlFrame), 2)});
    bottom.row({forms::span(forms::align(buttons, Qt::AlignBottom), 4)});
    bottom.stretchColumns({1});

    layOutTotalsBlock(TtlFrame, {AddTaxLbl, AddTax, DiscountLbl, Discount, GTotalLbl, GTotal, CarriageLbl, Carriage,
                                 NetTotalLbl, NetTotal, ReceivedLbl, Received, BalanceLbl, Balance});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
}

// What each window shows of the common controls.
void PurchaseWindow::applyType()
{
    const bool isReturn = type_ == PurchaseType::Return;
    const bool simple = type_ == PurchaseType::BillSimple;

    D2Lbl.setCaption(isReturn ? QStringLiteral("Purchase No.") : QStringLiteral("Purchase Order No."));
    D2Dt.setVisible(!isReturn);
    D2DtPicker.setVisible(isReturn);
    if (isReturn) {
        D2Dt.setObjectName(QString());
        D2DtPicker.setObjectName(QStringLiteral("D2Dt"));
    }
    NoteTypeLbl.setVisible(isReturn);
    NoteType.setVisible(isReturn);
    if (!isReturn) {
        NoteType.setObjectName(QString());
        NoteTypeLbl.setObjectName(QString());
    }

    // Line totals: which of the six boxes show.
    GrTot.setVisible(simple);
    GST.setVisible(!simple);
    SED.setVisible(!simple);
    TInc.setVisible(!simple);

    // The totals block.
    AddTaxLbl.setVisible(false);
    AddTax.setVisible(false);
    DiscountLbl.setVisible(simple);
    Discount.setVisible(simple);
    GTotalLbl.setVisible(simple);
    GTotal.setVisible(simple);
    ReceivedLbl.setCaption(isReturn ? QStringLiteral("Amount Received ") : QStringLiteral("Amount Paid "));
    Carriage.setToolTip(QStringLiteral("A minus sign gives a negative carriage."));
}

// ---- Load and unload ----------------------------------------------------------------------------

void PurchaseWindow::prepareWindow()
{
    openHeaderLists(&JobList, &EmpList, &LocationList);
    PartyListFocus = false;
    // The item list holds the full list from the load on, so that the first edit of a code
    // cell opens it.
    (void)InvCodes.tryRefresh();
}

void PurchaseWindow::CloseDocumentRecordsets()
{
    PListTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    closeLineRecordsets();
    AccCodes.close();
}

// ---- Totals -------------------------------------------------------------------------------------

void PurchaseWindow::ComputeTotals()
{
    // Writing a typed box from here runs its change handler, which comes back here: the outer
    // run writes every box, so the nested ones are left out.
    if (computingTotals_)
        return;
    computingTotals_ = true;
    documents::TypedAmounts typed;
    typed.AddTax = AddTax.text();
    typed.Discount = Discount.text();
    typed.Carriage = Carriage.text();
    typed.Received = Received.text();
    const documents::InvoiceTotals t = ComputeInvoiceTotals(SumLines(lines().lines()), typed, 0);
    showLineTotals(t.lines);
    // A typed box is rewritten only when it held no number, so the caret stays where it is; the
    // start of a number being typed ("-", ".", "-.") is left to be typed on.
    for (auto [box, text] : std::initializer_list<std::pair<forms::TextBox*, const QString*>>{
             {&AddTax, &t.AddTax}, {&Discount, &t.Discount}, {&Carriage, &t.Carriage}, {&Received, &t.Received}})
        if (const std::optional<QString> shown = documents::TypedAmountShown(box->text(), *text))
            box->setText(*shown);
    GTotal.setText(t.GTotal);
    NetTotal.setText(t.NetTotal);
    Balance.setText(t.Balance);
    double words = t.wordsAmount;
    AmtWords.setCaption(::Parent->CurrencyName + QLatin1Char(' ') + AmountInWords(words) + QStringLiteral(" only."));
    computingTotals_ = false;
}

QString PurchaseWindow::AmountInWords(double& amount) const
{
    return documents::AmountInWords(amount);
}

void PurchaseWindow::AddTax_Change() { ComputeTotals(); }
void PurchaseWindow::Discount_Change() { ComputeTotals(); }
void PurchaseWindow::Carriage_Change() { ComputeTotals(); }
void PurchaseWindow::Received_Change() { ComputeTotals(); }

void PurchaseWindow::Received_LostFocus()
{
    if (const std::optional<double> v = text::CDbl(Received.text()))
        Received.setText(text::Format(*v, QStringLiteral("0.00; (0.00)")));
}

// ---- The vendor and the expense account ----------------------------------------------------------

void PurchaseWindow::PartyBalance()
{
    const documents::PartyBalanceFigure b =
        documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID, ::Parent->CompanyID);
    if (!b.ok)
        return;
    PartyBal.setCaption(b.text);
    if (b.amount)
        PartyBalanceAmount = *b.amount;
}

void PurchaseWindow::IncomeCode_Change()
{
    const documents::AccountLookup found = LookupAccount(::Parent->AccListRst, IncomeCode.text());
    IncomeAcc.setText(found.result == PickLookup::Found ? found.accName : QString());
}

void PurchaseWindow::IncomeCode_LostFocus()
{
    if (!IncomeCode.text().isEmpty()
        && LookupAccount(::Parent->AccListRst, IncomeCode.text()).result == PickLookup::NotFound)
        IncomeCode.setText(QString());
}

void PurchaseWindow::Terms_GotFocus()
{
    Terms.selectWhole();
}

// ---- The item list and the line grid ----------------------------------------------------------------

// ---- Commands ---------------------------------------------------------------------------------------

bool PurchaseWindow::PrintShortcut()
{
    printDocument(0);
    return true;
}

void PurchaseWindow::DocNo_KeyPress(int& keyAscii)
{
    // Digits and Backspace up to eight characters, then Backspace only: nine digits at most.
    keyAscii = documents::SerialBoxKey(DocNo.text().size(), keyAscii, kCodeBoxLength);
}

void PurchaseWindow::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifySuppliers"));
}

void PurchaseWindow::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void PurchaseWindow::printDocument(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1));
}

// ---- The leaf windows -------------------------------------------------------------------------------

PurchaseBills::PurchaseBills(QWidget* parent) : PurchaseWindow(PurchaseType::Bill, parent) { connectWindowHandlers(); }
PurchaseBillsSimple::PurchaseBillsSimple(QWidget* parent) : PurchaseWindow(PurchaseType::BillSimple, parent)
{
    connectWindowHandlers();
}
PurchaseReturns::PurchaseReturns(QWidget* parent) : PurchaseWindow(PurchaseType::Return, parent) { connectWindowHandlers(); }

void registerPurchaseWindows()
{
    RegisterDocumentWindow<PurchaseBills>(documents::kPurchaseBillType);
    RegisterDocumentWindow<PurchaseBillsSimple>(documents::kPurchaseBillSimpleType);
    RegisterDocumentWindow<PurchaseReturns>(documents::kPurchaseReturnType);
    registerPurchaseOrderWindow();
    registerGatePassWindow();
    registerRequisitionWindow();
}

} // namespace purchases
