#include "purchases/PurchaseWindow.h"
#include "purchases/PurchaseOrders.h"
#include "purchases/InwardGatePasses.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentSteps.h"
#include "documents/LineArithmetic.h"
#include "documents/LineChecks.h"
#include "documents/OpenDocument.h"
#include "documents/PartyBalance.h"
#include "app/Parent.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace purchases {

using namespace documents;

namespace {

constexpr int kPurchaseListWidth = 7800;   // twips: the item list under the code cell
constexpr int kPurchasePanelWidth = 6600;  // the item panel beside it
constexpr int kPurchasePanelHeight = 2760;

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

StockGridConfig PurchaseGridConfig(PurchaseType type)
{
    StockGridConfig c;
    c.quantityField = QString::fromLatin1(PurchaseRulesOf(type).quantityField);
    c.columns = StockLineColumns(c.quantityField);
    c.discountRounding = DiscountRounding::TwoDecimals;
    c.taxAmountsTyped = type != PurchaseType::BillSimple;
    c.listOffsetTwips = 320;
    c.listWidthTwips = kPurchaseListWidth;
    c.productSerials = true;
    c.availableStock = false;  // a purchase is never short of stock
    if (type == PurchaseType::BillSimple) {
        ShowLineColumns(c.columns, {0, 2, 3, 4, 5, 6, 7, 8, 9});
        const auto set = [&c](int col, const char* caption, int width = 0) {
            c.columns[col].caption = QString::fromLatin1(caption);
            if (width)
                c.columns[col].width = width;
        };
        set(kLineItemName, "  Description", 4215);
        set(kLineQuantity, "     Quantity", 1200);
        set(kLineRate, "         Rate", 1395);
        set(kLineGrossAmt, "      Gross Amount", 1800);
        set(kLineItemValue, "         Net Amount", 1995);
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
    return l;
}

} // namespace

PurchaseWindow::PurchaseWindow(PurchaseType type, QWidget* parent)
    : LineDocumentWindow(purchaseSetup(type), purchaseLines(type), parent), type_(type)
{
    layoutControls();
    applyType();
    StockBox.resize(forms::px(kPurchasePanelWidth), forms::px(kPurchasePanelHeight));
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
    holdWhile(PrintTimer);

    // Header boxes select their whole text on entry.
    for (forms::TextBox* box : {&DocNo, &D1, &D1Dt, &D2, &D2Dt, &Desc, &IncomeCode, &PartyCodeTxt, &PartyNameTxt,
                                &PartyAddress, &PartyTel, &PartyGST, &PartyNTN})
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
}

PurchaseWindow::~PurchaseWindow() = default;

void PurchaseWindow::connectWindowHandlers()
{
    forms::ConnectHandlers(this);
}

void PurchaseWindow::layoutControls()
{
    useTightLayout();
    forms::name(Header, "Header", &Body);
    forms::name(PartyFrame, "PartyFrame", &Body);
    forms::name(Frame1, "Frame1", &Body);
    forms::name(BottomRow, "BottomRow", &Body);
    forms::name(TtlFrame, "TtlFrame", &BottomRow);

    auto* top = new QHBoxLayout();
    top->addWidget(&Header, 3);
    top->addWidget(&PartyFrame, 2);
    bodyLayout()->addLayout(top);
    layoutHeader();

    forms::name(Grid, "Grid", &Body);
    bodyLayout()->addWidget(&Grid, 1);
    layoutTotals();
    forms::name(PrintTimer, "PrintTimer", this);
}

void PurchaseWindow::layoutHeader()
{
    auto* h = new QGridLayout(&Header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setVerticalSpacing(forms::px(30));
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&DocNoLbl, "DocNoLbl"}, {&DocNo, "DocNo"}, {&DateLbl, "DateLbl"}, {&TrDate, "TrDate"},
             {&D1Lbl, "D1Lbl"}, {&D1, "D1"}, {&D1DtLbl, "D1DtLbl"}, {&D1Dt, "D1Dt"}, {&D2Lbl, "D2Lbl"}, {&D2, "D2"},
             {&D2DtLbl, "D2DtLbl"}, {&D2Dt, "D2Dt"}, {&D2DtPicker, "D2DtPicker"}, {&NoteTypeLbl, "NoteTypeLbl"},
             {&NoteType, "NoteType"}, {&TermsLbl, "TermsLbl"}, {&Terms, "Terms"}, {&JobLbl, "JobLbl"},
             {&JobList, "JobList"}, {&EmpLbl, "EmpLbl"}, {&EmpList, "EmpList"}, {&LocLbl, "LocLbl"},
             {&LocationList, "LocationList"}, {&IncomeLbl, "IncomeLbl"}, {&IncomeCode, "IncomeCode"},
             {&IncomeAcc, "IncomeAcc"}, {&DescLbl, "DescLbl"}, {&Desc, "Desc"}})
        forms::name(*control, name, &Header);
    int r = 0;
    h->addWidget(&DocNoLbl, r, 0);
    h->addWidget(&DocNo, r, 1);
    h->addWidget(&DateLbl, r, 2);
    h->addWidget(&TrDate, r, 3);
    ++r;
    h->addWidget(&D1Lbl, r, 0);
    h->addWidget(&D1, r, 1);
    h->addWidget(&D1DtLbl, r, 2);
    h->addWidget(&D1Dt, r, 3);
    ++r;
    h->addWidget(&D2Lbl, r, 0);
    h->addWidget(&D2, r, 1);
    h->addWidget(&D2DtLbl, r, 2);
    h->addWidget(&D2Dt, r, 3);
    h->addWidget(&D2DtPicker, r, 3);
    ++r;
    h->addWidget(&TermsLbl, r, 0);
    h->addWidget(&Terms, r, 1);
    h->addWidget(&LocLbl, r, 2);
    h->addWidget(&LocationList, r, 3);
    ++r;
    // The return's note type has a row of its own: its entries are long.
    h->addWidget(&NoteTypeLbl, r, 0);
    h->addWidget(&NoteType, r, 1, 1, 3);
    ++r;
    h->addWidget(&JobLbl, r, 0);
    h->addWidget(&JobList, r, 1);
    h->addWidget(&EmpLbl, r, 2);
    h->addWidget(&EmpList, r, 3);
    ++r;
    h->addWidget(&IncomeLbl, r, 0);
    auto* income = new QHBoxLayout();
    income->addWidget(&IncomeCode);
    income->addWidget(&IncomeAcc, 1);
    h->addLayout(income, r, 1, 1, 3);
    ++r;
    h->addWidget(&DescLbl, r, 0);
    h->addWidget(&Desc, r, 1, 1, 3);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    DocNo.setAlignment(Qt::AlignCenter);
    DocNo.setMaxLength(9);
    for (forms::DatePicker* d : {&TrDate, &D2DtPicker})
        d->setFormat(QStringLiteral("dd-MM-yyyy"));
    IncomeCode.setMaxLength(kCodeBoxLength);
    IncomeCode.setMaximumWidth(forms::px(1050));
    IncomeAcc.setLocked(true);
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
    // The line totals strip under the grid.
    auto* strip = new QHBoxLayout(&Frame1);
    strip->setContentsMargins(forms::px(90), forms::px(15), forms::px(90), forms::px(15));
    forms::name(TotalsLbl, "TotalsLbl", &Frame1);
    TotalsLbl.setFontBold(true);
    strip->addWidget(&TotalsLbl);
    strip->addStretch(1);
    for (auto [box, name, tip] : std::initializer_list<std::tuple<forms::TextBox*, const char*, const char*>>{
             {&GrTot, "GrTot", "Gross Amount"}, {&Disc, "Disc", "Discount"}, {&TExc, "TExc", "Value Excl. Tax"},
             {&GST, "GST", "Sales Tax Amount"}, {&SED, "SED", "Further Tax Amount"},
             {&TInc, "TInc", "Value Incl. Tax"}}) {
        forms::name(*box, name, &Frame1);
        box->setToolTip(QString::fromLatin1(tip));
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
        box->setMaximumWidth(forms::px(1800));
        strip->addWidget(box);
    }
    bodyLayout()->addWidget(&Frame1);

    // Words and the window's own buttons on the left; the totals block on the right.
    auto* bottom = new QGridLayout(&BottomRow);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (auto [control, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {&WordsLbl, "WordsLbl"}, {&AmtWords, "AmtWords"}, {&CA, "CA"}, {&CI, "CI"}})
        forms::name(*control, name, &BottomRow);
    forms::nameArray(PrintBill, "PrintBill", &BottomRow);
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    AmtWords.setWordWrap(true);
    bottom->addWidget(&WordsLbl, 0, 0, Qt::AlignTop);
    bottom->addWidget(&AmtWords, 0, 1, 1, 3, Qt::AlignTop);
    auto* buttons = new QHBoxLayout();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&CA, &CI, &PrintBill[0], &PrintBill[1]}) {
        buttons->addWidget(b);
        addDocumentButton(b);
    }
    buttons->addStretch(1);
    bottom->addLayout(buttons, 1, 0, 1, 4, Qt::AlignBottom);
    bottom->setColumnStretch(1, 1);
    bottom->addWidget(&TtlFrame, 0, 4, 2, 1);

    auto* t = new QGridLayout(&TtlFrame);
    t->setContentsMargins(forms::px(90), forms::px(30), forms::px(90), forms::px(30));
    t->setVerticalSpacing(forms::px(15));
    // Two columns of label and box pairs, so the block stays low enough for the grid.
    int r = 0;
    int c = 0;
    for (auto [label, box, lname, bname] :
         std::initializer_list<std::tuple<forms::Label*, forms::TextBox*, const char*, const char*>>{
             {&AddTaxLbl, &AddTax, "AddTaxLbl", "AddTax"},
             {&DiscountLbl, &Discount, "DiscountLbl", "Discount"},
             {&GTotalLbl, &GTotal, "GTotalLbl", "GTotal"},
             {&CarriageLbl, &Carriage, "CarriageLbl", "Carriage"},
             {&NetTotalLbl, &NetTotal, "NetTotalLbl", "NetTotal"},
             {&ReceivedLbl, &Received, "ReceivedLbl", "Received"},
             {&BalanceLbl, &Balance, "BalanceLbl", "Balance"}}) {
        forms::name(*label, lname, &TtlFrame);
        forms::name(*box, bname, &TtlFrame);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(forms::px(1500));
        t->addWidget(label, r, c);
        t->addWidget(box, r, c + 1);
        ++r;
    }
    for (forms::TextBox* computed : {&GTotal, &NetTotal, &Balance}) {
        computed->setLocked(true);
        computed->setFontBold(true);
    }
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
    // The item list holds the full list from the load on, so that the first edit of a code
    // cell opens it.
    (void)InvCodes.tryRefresh();
}

void PurchaseWindow::CloseDocumentRecordsets()
{
    PrintTimer.setEnabled(false);
    closeLineRecordsets();
}

// ---- Totals -------------------------------------------------------------------------------------

void PurchaseWindow::ComputeTotals()
{
    // Writing a typed box from here runs its change handler, which comes back here: the outer
    // run writes every box, so the nested ones are left out.
    if (computingTotals_)
        return;
    computingTotals_ = true;
    TypedAmounts typed;
    typed.AddTax = AddTax.text();
    typed.Discount = Discount.text();
    typed.Carriage = Carriage.text();
    typed.Received = Received.text();
    const InvoiceTotals t = ComputeInvoiceTotals(SumLines(lines().lines()), typed, 0);
    showLineTotals(t.lines);
    // A typed box is rewritten only when it held no number, so the caret stays where it is.
    for (auto [box, text] : std::initializer_list<std::pair<forms::TextBox*, const QString*>>{
             {&AddTax, &t.AddTax}, {&Discount, &t.Discount}, {&Carriage, &t.Carriage}, {&Received, &t.Received}})
        if (box->text() != *text && !text::IsNumeric(box->text()))
            box->setText(*text);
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
    const PartyBalanceFigure b =
        documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID, ::Parent->CompanyID);
    if (!b.ok)
        return;
    PartyBal.setCaption(b.text);
    if (b.amount)
        PartyBalanceAmount = *b.amount;
}

void PurchaseWindow::PartyCodeTxt_Change()
{
    (void)showParty();
    PartyBalance();
}

void PurchaseWindow::PartyCodeTxt_LostFocus()
{
    // A code that names no account is cleared; before the shared list is loaded a code stays
    // as typed.
    if (!PartyCodeTxt.text().isEmpty()
        && LookupAccount(::Parent->AccListRst, PartyCodeTxt.text()).result == PickLookup::NotFound)
        PartyCodeTxt.setText(QString());
}

void PurchaseWindow::IncomeCode_Change()
{
    const AccountLookup found = LookupAccount(::Parent->AccListRst, IncomeCode.text());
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

void PurchaseWindow::ItemHistory(const QString& /*itemCode*/)
{
    // The bills' item panel: the stock balance and last purchases of the item under the list
    // are written with the history procedure; the return has no panel.
}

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
    RegisterDocumentWindow<PurchaseBills>(kPurchaseBillType);
    RegisterDocumentWindow<PurchaseBillsSimple>(kPurchaseBillSimpleType);
    RegisterDocumentWindow<PurchaseReturns>(kPurchaseReturnType);
    registerPurchaseOrderWindow();
    registerGatePassWindow();
}

} // namespace purchases
