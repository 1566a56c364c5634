#include "sales/SalesWindow.h"
#include "sales/SaleWindowSteps.h"
#include "sales/DeliveryChallanRules.h"
#include "sales/DeliveryChallans.h"
#include "sales/SaleOrders.h"
#include "sales/SaleReturnRules.h"
#include "sales/ChallanConversion.h"
#include "sales/QuotationConversion.h"

#include "documents/AmountInWords.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/ItemHistory.h"
#include "documents/LineChecks.h"
#include "documents/PartyBalance.h"
#include "documents/TextColumns.h"
#include "documents/OpenDocument.h"
#include "app/Parent.h"

#include "platform/forms/BoxLines.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <algorithm>

namespace sales {

using documents::AccountListSql;
using documents::ConvertDocument;
using documents::DiscountRounding;
using documents::ItemQuery;
using documents::LineCheckConfig;
using documents::LineDocumentWindow;
using documents::PartyBalanceFigure;
using documents::PickLookup;
using documents::kCustomerType;
using documents::kSupplierType;

namespace {

constexpr int kSalesPartyTarget = -1;  // PickTarget of the customer box
constexpr int kSalesIncomeTarget = 0;  // and of the income account box
constexpr int kIncomeType = 400;       // the income accounts' main type
constexpr int kIncomeListWidth = 6000;  // the income account list's width (twips)
constexpr long long kSalesWalkInCode = 12001001;  // the walk-in (cash) customer

// The item list of each window: the returns list items without their category.
ItemQuery salesItemQuery(SalesKind kind)
{
    return kind == SalesKind::Return ? ItemQuery::SaleReturns : ItemQuery::Sales;
}

} // namespace

int SalesDocType(SalesKind kind)
{
    switch (kind) {
    case SalesKind::Invoice: return kSaleInvoiceType;
    case SalesKind::InvoiceSimple: return kSimpleInvoiceType;
    case SalesKind::Return: return kSaleReturnType;
    case SalesKind::Quotation: break;
    }
    return kQuotationType;
}

documents::StockGridConfig SalesGridConfig(SalesKind kind)
{
    documents::StockGridConfig c;
    c.quantityField = kind == SalesKind::Return ? QStringLiteral("StockIn") : QStringLiteral("StockOut");
    c.columns = documents::StockLineColumns(c.quantityField);
    c.discountRounding = kind == SalesKind::Invoice || kind == SalesKind::InvoiceSimple ? DiscountRounding::WholeUnits
                                                                                         : DiscountRounding::TwoDecimals;
    c.taxAmountsTyped = kind != SalesKind::InvoiceSimple;
    c.listOffsetTwips = kind == SalesKind::Quotation ? 310 : 320;
    c.listWidthTwips = kind == SalesKind::Quotation ? 7560 : 7800;
    // An item the list shows is taken from the list's own row, even one the shared item list
    // does not hold yet (added at another workstation).
    c.takeFromItemSource = true;
    c.productSerials = kind != SalesKind::Quotation;
    c.availableStock = kind == SalesKind::Invoice || kind == SalesKind::InvoiceSimple;
    if (kind == SalesKind::InvoiceSimple) {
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
        set(documents::kLineTax1Rate, "GST Rate");
        set(documents::kLineTax1Amt, "GST Amount");
        set(documents::kLineTax2Rate, "SED Rate");
        set(documents::kLineTax2Amt, "SED Amount");
    }
    return c;
}

// ---- Building the window ------------------------------------------------------------------------

namespace {

// The frame of the kind's type, taller by the income account's row where the window has one, so
// that its line grid keeps the rows it shows.
documents::DocumentFormShell::Setup salesSetup(SalesKind kind)
{
    constexpr int kIncomeRowTwips = 375;  // a text box's height and the header's spacing
    documents::DocumentFormShell::Setup s = documents::DocumentFormShell::SetupOf(SalesDocType(kind));
    if (kind != SalesKind::Quotation)
        s.heightTwips += kIncomeRowTwips;
    return s;
}

LineDocumentWindow::LineSetup salesLines(SalesKind kind)
{
    LineDocumentWindow::LineSetup l;
    l.grid = SalesGridConfig(kind);
    l.items = salesItemQuery(kind);
    l.checks = kind == SalesKind::Invoice         ? LineCheckConfig::SaleInvoices()
               : kind == SalesKind::InvoiceSimple ? LineCheckConfig::SaleInvoicesSimple()
               : kind == SalesKind::Return        ? LineCheckConfig::SaleReturns()
                                                  : LineCheckConfig::Quotations();
    l.itemPanel = kind != SalesKind::Return;
    if (l.itemPanel)
        l.history = documents::ItemHistorySetupOf(SalesDocType(kind));
    return l;
}

} // namespace

SalesWindow::SalesWindow(SalesKind kind, QWidget* parent)
    : LineDocumentWindow(salesSetup(kind), salesLines(kind), parent),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, AccountListSql({kCustomerType, kSupplierType})),
      kind_(kind),
      partyPicker_(documents::PartyPick({kCustomerType, kSupplierType}), PartyList, AccCodes, AccCodeTxt, PListTimer,
                   PartyListFocus, &PickTarget)
{
    layoutControls();
    applyKind();
    const bool quotation = kind_ == SalesKind::Quotation;
    const bool isReturn = kind_ == SalesKind::Return;
    const bool invoice = !quotation && !isReturn;
    documents::TradeHeaderBoxes boxes{.DocNo = &DocNo,
                           .TrDate = &TrDate,
                           .D1 = quotation ? &Subject : &D1,
                           .D1Dt = isReturn ? nullptr : &D1Dt,  // the return's is a date picker
                           .D2 = invoice ? &D2 : nullptr,
                           .D2Dt = invoice ? &D2Dt : nullptr,
                           .Terms = &Terms,
                           .IncomeCode = quotation ? nullptr : &IncomeCode,
                           .IncomeAcc = quotation ? nullptr : &IncomeAcc,
                           .PartyCodeTxt = &PartyCodeTxt,
                           .PartyNameTxt = &PartyNameTxt,
                           .PartyTel = &PartyTel,
                           .PartyGST = &PartyGST,
                           .PartyNTN = &PartyNTN,
                           .PartyContact = quotation ? &PartyContact : nullptr,
                           .PartyAddressLines = &PartyAddress,
                           .DescLines = &Desc,
                           .JobList = quotation ? nullptr : &JobList,
                           .EmpList = &EmpList,
                           .LocationList = quotation ? nullptr : &LocationList,
                           .Discount = &Discount,
                           .AddTax = &AddTax,
                           .Carriage = &Carriage,
                           .Received = &Received,
                           .GrTot = &GrTot,
                           .Disc = &Disc,
                           .TExc = &TExc,
                           .GST = &GST,
                           .SED = &SED,
                           .TInc = &TInc,
                           .GTotal = &GTotal,
                           .NetTotal = &NetTotal,
                           .Balance = &Balance,
                           // Only the quotation shows all three marks; the others show `Text10`.
                           .ConvLbl1 = quotation ? &ConvLbl1 : nullptr,
                           .ConvLbl2 = &ConvLbl2,
                           .ConvLbl3 = quotation ? &ConvLbl3 : nullptr};
    setHeaderBoxes(boxes);
    setUpConversions();

    // Every conversion keeps the saved document on screen until its tick (the frame holds it for
    // the voucher print).
    for (const forms::Timer* t : {&ConvertTimerOrder, &ConvertTimerDC, &ConvertTimerOGP,
                                  &ConvertTimerInvoice, &ConvertTimerInvoiceSimple})
        holdWhile(*t);
    partyPicker_.addBox({.id = kSalesPartyTarget,
                         .code = &PartyCodeTxt,
                         .name = &PartyNameTxt,
                         .query = documents::AccountQuery({kCustomerType}),
                         .onLookup = [this](const PickLookup&) { customerLookup(); },
                         .afterChange =
                             [this] {
                                 PartyBalance();
                                 ComputeTotals();  // the walk-in customer pays the net total
                             },
                         .details = {},
                         .under = &PartyFrame});
    // The income account shares the list; any account of the chart is kept by its code.
    if (!quotation)
        partyPicker_.addBox({.id = kSalesIncomeTarget,
                             .code = &IncomeCode,
                             .name = &IncomeAcc,
                             .query = documents::AccountQuery({kIncomeType}),
                             .listWidth = kIncomeListWidth});

    selectWholeOnEntry({&DocNo, &D1, &D1Dt, &D2, &D2Dt, &Terms, &Subject, &PartyNameTxt, &PartyTel, &PartyContact,
                        &PartyGST, &PartyNTN, &AddTax, &Discount, &Received});
    selectWholeOnEntry({&PartyAddress, &Desc});
}

void SalesWindow::setUpConversions()
{
    if (kind_ == SalesKind::Return)
        return;
    const bool quotation = kind_ == SalesKind::Quotation;
    const auto save = [this, quotation](std::uint8_t afterSave) { saveWith(afterSave, !quotation); };
    const auto reset = [this] { NewRecord(); };

    setUpDispatchConversions();
    if (!quotation)
        return;

    ConvertDocument::Source source;
    source.sourceType = kQuotationType;
    source.cancelledText = QLatin1String(kQuotationCancelledText);
    source.cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; };
    source.refuse = [this] { return QuotationCustomerRefusal(PartyCodeTxt.text()); };
    source.save = save;
    source.reset = reset;
    source.session = [] { return static_cast<documents::DocumentSession>(SaleSessionOf(*::Parent)); };
    invoiceConversion_ = std::make_unique<ConvertDocument>(
        std::move(source), std::vector<documents::ConversionInstance>{
                               QuotationTaxInvoiceInstance(&ConvertBttn3, &ConvertTimerInvoice),
                               QuotationInvoiceInstance(&ConvertBttn4, &ConvertTimerInvoiceSimple)});
}

SalesWindow::~SalesWindow() = default;

void SalesWindow::connectWindowHandlers()
{
    forms::ConnectHandlers(this);
}

void SalesWindow::layoutControls()
{
    useTightLayout();
    placeHeaderAndParty(NAMED(Header), NAMED(PartyFrame));
    layoutHeader();
    placeLineGrid();
    layoutTotals();

    forms::nameHidden(*this, {NAMED(PartyList), NAMED(AccCodeTxt)});
    partyPicker_.bindControls();
    forms::nameChildren(*this, {NAMED(PListTimer), NAMED(ConvertTimerOrder), NAMED(ConvertTimerDC),
                                NAMED(ConvertTimerOGP), NAMED(ConvertTimerInvoice), NAMED(ConvertTimerInvoiceSimple)});
}

void SalesWindow::layoutHeader()
{
    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1Lbl), forms::over({NAMED(D1), NAMED(Subject)}), NAMED(D1DtLbl),
           forms::over({NAMED(D1Dt), NAMED(D1DtPicker)})});
    h.row({NAMED(D2Lbl), NAMED(D2), NAMED(D2DtLbl), NAMED(D2Dt)});
    h.row({NAMED(TermsLbl), NAMED(Terms), NAMED(InvTypeLbl), NAMED(InvTypeList)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(EmpLbl), NAMED(EmpList)});
    // The income account on a row of its own, its name as wide as an account's name.
    h.row({NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(IncomeLbl), forms::span(forms::hbox({NAMED(IncomeCode), forms::stretch(NAMED(IncomeAcc))}), 3)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    // The return's kind of note on a row of its own (its entries are long); the quotation's
    // terms in the same place.
    h.row({forms::over({NAMED(NoteTypeLbl), NAMED(ConditionsLbl)}),
           forms::span(forms::over({NAMED(NoteType), NAMED(Conditions)}), 2),
           forms::align(NAMED(TermsDef), Qt::AlignLeft)});
    h.stretchColumns({1, 3});
    DocNo.setAlignment(Qt::AlignCenter);
    // The longest text each header box takes (none: the name and the quotation's conditions).
    const bool quotation = kind_ == SalesKind::Quotation;
    DocNo.setMaxLength(8);
    for (forms::TextBox* b : {&PartyTel, &PartyGST, &PartyNTN, &PartyContact, &D1, &D2, &D2Dt})
        b->setMaxLength(100);
    D1Dt.setMaxLength(quotation ? 250 : 100);
    for (forms::TextBox* b : {&Terms, &Subject})
        b->setMaxLength(250);
    for (forms::MultiLineTextBox* b : {&PartyAddress, &Desc})
        b->setMaxLength(250);
    for (forms::TextBox* b : {&DocNo, &D1, &D1Dt, &D2, &D2Dt})
        b->setAlignment(Qt::AlignCenter);
    for (forms::DatePicker* d : {&TrDate, &D1DtPicker})
        d->setFormat(QStringLiteral("dd-MM-yyyy"));
    IncomeCode.setMaxLength(documents::kCodeBoxLength);
    IncomeCode.setMaximumWidth(forms::px(documents::kAccountCodeBoxWidth));
    IncomeAcc.setLocked(true);
    IncomeAcc.setMinimumWidth(forms::px(documents::kPartyNameBoxWidth));
    InvTypeList.setComboStyle(forms::ComboBox::vbComboDropdownList);
    InvTypeList.AddItem(QStringLiteral("Sale Invoice"));
    InvTypeList.AddItem(QStringLiteral("Service Invoice"));
    NoteType.setComboStyle(forms::ComboBox::vbComboDropdownList);
    NoteType.AddItem(QStringLiteral("Sale Return (Increases Inventory)"));
    NoteType.AddItem(QStringLiteral("Rate Adjustment (No Change in Inventory)"));
    Conditions.setMaximumHeight(forms::px(900));
    // The address and the remarks show three lines whole; more scroll.
    for (forms::MultiLineTextBox* b : {&PartyAddress, &Desc})
        forms::ShowWholeLines(*b, 3);

    documents::LayOutPartyBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyBalLbl, PartyBal, PartyNameLbl, PartyNameTxt,
                                             PartyAddressLbl, PartyAddress, PartyTelLbl, PartyTel, PartyGSTLbl, PartyGST,
                                             PartyNTNLbl, PartyNTN, &PartyContactLbl, &PartyContact});
    PartyBal.setLocked(true);
    PartyNameTxt.setLocked(true);
    PartyCodeTxt.setMaxLength(documents::kCodeBoxLength);
    PartyBal.setAlignment(Qt::AlignRight);
}

void SalesWindow::layoutTotals()
{
    placeLineTotalsUnderColumns(Frame1, {GrTot, Disc, TExc, GST, SED, TInc}, NAMED(TotalsLbl));

    // Words, conversion marks and the window's own buttons on the left; the totals block on
    // the right.
    PrintBill[0].setCaption(QStringLiteral("Print"));
    PrintBill[1].setCaption(QStringLiteral("Voucher"));
    AmtWords.setWordWrap(true);
    const forms::Cell words = forms::align(NAMED(AmtWords), Qt::AlignTop);
    QHBoxLayout* marks =
        forms::hbox({NAMED(ConvLbl), NAMED(ConvLbl1), NAMED(ConvLbl2), NAMED(ConvLbl3), forms::stretch()});
    QHBoxLayout* buttons = documentButtonRow({NAMED(CA), NAMED(CI), NAMED(ConvertBttn), NAMED(ConvertBttn2),
                                              NAMED(ConvertBttn3), NAMED(ConvertBttn4), NAMED(SetBttn),
                                              NAMED(PrintBill)});
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::span(words, 3),
                forms::spanRows(NAMED(TtlFrame), 3)});
    bottom.row({forms::span(marks, 4)});
    bottom.row({forms::span(forms::align(buttons, Qt::AlignBottom), 4)});
    bottom.stretchColumns({1});

    layOutTotalsBlock(TtlFrame, {AddTaxLbl, AddTax, DiscountLbl, Discount, GTotalLbl, GTotal, CarriageLbl, Carriage,
                                 NetTotalLbl, NetTotal, ReceivedLbl, Received, BalanceLbl, Balance});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
}

// What each window shows of the common controls.
void SalesWindow::applyKind()
{
    const bool quotation = kind_ == SalesKind::Quotation;
    const bool isReturn = kind_ == SalesKind::Return;
    const bool simple = kind_ == SalesKind::InvoiceSimple;
    const bool invoice = kind_ == SalesKind::Invoice || simple;

    D1Lbl.setCaption(quotation  ? QStringLiteral("Subject Line")
                     : isReturn ? QStringLiteral("Sale Invoice No.")
                                : QStringLiteral("Purchase Order No."));
    D1DtLbl.setCaption(quotation ? QStringLiteral("Valid Till") : QStringLiteral("Dated "));
    D1.setVisible(!quotation);
    Subject.setVisible(quotation);
    D1Dt.setVisible(!isReturn);
    D1DtPicker.setVisible(isReturn);
    if (isReturn) {
        D1Dt.setObjectName(QString());
        D1DtPicker.setObjectName(QStringLiteral("D1Dt"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{&D2Lbl, &D2, &D2DtLbl, &D2Dt, &InvTypeLbl, &InvTypeList})
        w->setVisible(invoice);
    NoteTypeLbl.setVisible(isReturn);
    NoteType.setVisible(isReturn);
    for (QWidget* w : std::initializer_list<QWidget*>{&JobLbl, &JobList, &LocLbl, &LocationList, &IncomeLbl,
                                                      &IncomeCode, &IncomeAcc})
        w->setVisible(!quotation);
    for (QWidget* w : std::initializer_list<QWidget*>{&ConditionsLbl, &Conditions, &TermsDef, &PartyContactLbl,
                                                      &PartyContact})
        w->setVisible(quotation);
    const bool taxIds = kind_ == SalesKind::Invoice || isReturn;
    for (QWidget* w : std::initializer_list<QWidget*>{&PartyGSTLbl, &PartyGST, &PartyNTNLbl, &PartyNTN})
        w->setVisible(taxIds);
    PartyBalLbl.setVisible(!quotation);
    PartyBal.setVisible(!quotation);

    // Line totals: which of the six boxes show.
    GrTot.setVisible(simple);
    Disc.setVisible(simple);
    GST.setVisible(!simple);
    SED.setVisible(!simple);
    TInc.setVisible(!simple);

    // The totals block.
    TtlFrame.setVisible(!quotation);
    AddTaxLbl.setVisible(false);
    AddTax.setVisible(false);
    DiscountLbl.setVisible(simple);
    Discount.setVisible(simple);
    GTotalLbl.setVisible(simple);
    GTotal.setVisible(simple);
    ReceivedLbl.setCaption(isReturn ? QStringLiteral("Amount Paid ") : QStringLiteral("Amount Received "));

    // Conversion marks and buttons.
    ConvLbl.setVisible(false);
    ConvLbl1.setCaption(QStringLiteral("Order No."));
    ConvLbl2.setCaption(quotation ? QStringLiteral("D.C. No.") : QString());
    ConvLbl3.setCaption(QStringLiteral("Invoice No."));
    ConvLbl1.setVisible(quotation);
    ConvLbl2.setVisible(!isReturn);
    ConvLbl3.setVisible(quotation);
    ConvertBttn.setVisible(quotation);
    ConvertBttn4.setVisible(quotation);
    ConvertBttn2.setVisible(!isReturn);
    ConvertBttn3.setVisible(!isReturn);
    if (quotation)
        ConvertBttn3.setCaption(QStringLiteral("Convert Invoice (Tax)"));
    SetBttn.setVisible(!isReturn);
    PrintBill[1].setVisible(!quotation);
    if (quotation) {
        // One Print button, not an array.
        PrintBill[0].setObjectName(QStringLiteral("PrintBill"));
        PrintBill[1].setObjectName(QString());
        PostBttn.setVisible(false);
        PostPic.setVisible(false);
    }
    StockBox.setVisible(false);
}

// ---- Load and unload ----------------------------------------------------------------------------

void SalesWindow::prepareWindow()
{
    const bool quotation = kind_ == SalesKind::Quotation;
    openHeaderLists(quotation ? nullptr : &JobList, &EmpList, quotation ? nullptr : &LocationList);
    PartyCreditLimit = 0;
    PartyListFocus = false;
    if (documents::ItemHistoryPanel* panel = itemHistoryPanel())
        panel->showCurrency(::Parent->CurrencySymbol);
}

void SalesWindow::CloseDocumentRecordsets()
{
    PListTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    for (ConvertDocument* c : {invoiceConversion_.get(), dispatchConversion_.get()})
        if (c)
            c->drop();
    closeLineRecordsets();
    AccCodes.close();
}

// ---- Totals -------------------------------------------------------------------------------------

void SalesWindow::ComputeTotals()
{
    // Writing a typed box from here runs its change handler, which comes back here: the outer
    // run writes every box, so the nested ones are left out.
    if (computingTotals_)
        return;
    computingTotals_ = true;
    const documents::LineSums sums = lines().sums();
    if (kind_ == SalesKind::Quotation) {
        const documents::QuotationTotals t = ComputeQuotationTotals(sums);
        TExc.setText(t.TExc);
        GST.setText(t.GST);
        SED.setText(t.SED);
        TInc.setText(t.TInc);
        AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
        computingTotals_ = false;
        return;
    }
    // A minus sign typed alone stays as it is (the carriage counts 0 until its digits follow).
    const bool negativeCarriage = NegativeBeingTyped(Carriage.text());
    const documents::InvoiceTotals t = ComputeInvoiceTotals(
        sums,
        {AddTax.text(), Discount.text(), negativeCarriage ? QStringLiteral("0") : Carriage.text(), Received.text(),
         PartyCodeTxt.text()},
        kSalesWalkInCode);
    GrTot.setText(t.lines.GrTot);
    Disc.setText(t.lines.Disc);
    TExc.setText(t.lines.TExc);
    GST.setText(t.lines.GST);
    SED.setText(t.lines.SED);
    TInc.setText(t.lines.TInc);
    // A typed box keeps the start of an amount being typed ("-", ".") for its digits to follow.
    for (auto [box, text] : std::initializer_list<std::pair<forms::TextBox*, const QString*>>{
             {&AddTax, &t.AddTax}, {&Discount, &t.Discount}, {&Carriage, &t.Carriage}, {&Received, &t.Received}})
        if (const std::optional<QString> shown = documents::TypedAmountShown(box->text(), *text))
            box->setText(*shown);
    GTotal.setText(t.GTotal);
    NetTotal.setText(t.NetTotal);
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, t.wordsAmount));
    Balance.setText(t.Balance);
    computingTotals_ = false;
}

void SalesWindow::typedAmountChange()
{
    ComputeTotals();
}

void SalesWindow::typedAmountLeft(forms::TextBox& box)
{
    if (&box != &Carriage) {
        box.setText(AmountOnLeave(box.text()));
        return;
    }
    if (const std::optional<QString> shown = CarriageOnLeave(Carriage.text())) {
        Carriage.setText(*shown);
        return;
    }
    Carriage.setText(QStringLiteral("0.00"));
    forms::MsgBox(QLatin1String(kCarriageNotNumericText), forms::vbInformation, QLatin1String(kCarriageNotNumericTitle));
}

int SalesWindow::amountBoxKey(const forms::TextBox& box, int keyAscii)
{
    const AmountBox which = &box == &Carriage ? AmountBox::Carriage
                            : &box == &Received ? AmountBox::Received
                            : &box == &Discount ? AmountBox::Discount
                                                : AmountBox::AddTax;
    return SaleAmountKey(box.textReplacingSelection(), keyAscii, which);
}

void SalesWindow::showTypedAmounts()
{
    if (kind_ == SalesKind::Quotation)
        return;
    const bool simple = kind_ == SalesKind::InvoiceSimple;
    const bool addTax = AmountBoxShown(false, AddTax.text());
    const bool discount = AmountBoxShown(simple, Discount.text());
    AddTaxLbl.setVisible(addTax);
    AddTax.setVisible(addTax);
    DiscountLbl.setVisible(discount);
    Discount.setVisible(discount);
    // The gross total shows what the two make of the total including tax.
    GTotalLbl.setVisible(simple || addTax || discount);
    GTotal.setVisible(simple || addTax || discount);
}

void SalesWindow::Carriage_GotFocus()
{
    Carriage.setText(CarriageOnEntry(Carriage.text()));
    Carriage.selectWhole();
}

void SalesWindow::AddTax_Change() { typedAmountChange(); }
void SalesWindow::Discount_Change() { typedAmountChange(); }
void SalesWindow::Carriage_Change() { typedAmountChange(); }
void SalesWindow::Received_Change() { typedAmountChange(); }
void SalesWindow::AddTax_LostFocus() { typedAmountLeft(AddTax); }
void SalesWindow::Discount_LostFocus() { typedAmountLeft(Discount); }
void SalesWindow::Carriage_LostFocus() { typedAmountLeft(Carriage); }
void SalesWindow::Received_LostFocus() { typedAmountLeft(Received); }

// ---- The customer and the income account ----------------------------------------------------------

void SalesWindow::customerLookup()
{
    // The party block from the chart of accounts (any account, though the list offers customers
    // only); the window's own on top: the invoices' credit limit, the customer's employee and
    // the name box, open for the walk-in customer only.
    const documents::AccountLookup found = showParty();
    if (found.result == PickLookup::NotLoaded)
        return;
    if (found.result != PickLookup::Found) {
        PartyCreditLimit = 0;
        EmpList.setBoundText(QStringLiteral("0"));
        if (!text::IsNumeric(PartyCodeTxt.text()))
            PartyNameTxt.setLocked(true);  // an unknown account's name box keeps its lock
        return;
    }
    PartyCreditLimit = SaleSettingsOf(docType()).creditLimit ? text::Val(found.text(QStringLiteral("CreditLimit"))) : 0;
    EmpList.setBoundText(found.empId.isEmpty() ? QStringLiteral("0") : found.empId);
    PartyNameTxt.setLocked(documents::AccountCodeOf(PartyCodeTxt.text()) != kSalesWalkInCode);
}

void SalesWindow::PartyBalance()
{
    if (kind_ == SalesKind::Quotation)
        return;
    const PartyBalanceFigure b = documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID,
                                                         ::Parent->CompanyID);
    if (!b.ok)
        return;  // the balance could not be read: the box keeps what it shows
    PartyBal.setText(b.text);
    if (b.amount)
        PartyBalanceAmount = *b.amount;
}

void SalesWindow::D1_LostFocus()
{
    // The date of the document the reference names: the sale order of the customer's order
    // number (the invoices, as a short date), or the invoice returned (the return's picker).
    if (kind_ == SalesKind::Return) {
        documents::ShowLinkedDate(ReturnedInvoiceLink(), D1.text(), D1DtPicker);
    } else if (kind_ != SalesKind::Quotation) {
        if (const std::optional<QString> date = SaleOrderDate(D1.text(), SaleSessionOf(*::Parent)))
            D1Dt.setText(*date);
    }
}

// ---- Commands ---------------------------------------------------------------------------------------

bool SalesWindow::PrintShortcut()
{
    printDocument(0);
    return true;
}

void SalesWindow::DocNo_KeyPress(int& keyAscii)
{
    keyAscii = documents::DigitsOnlyKey(keyAscii);
}

void SalesWindow::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyCustomers"));
}

void SalesWindow::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    ::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

void SalesWindow::printDocument(int index)
{
    saveWith(static_cast<std::uint8_t>(index + 1), kind_ != SalesKind::Quotation);
}

void SalesWindow::armConversion(std::uint8_t afterSave)
{
    if (invoiceConversion_ && invoiceConversion_->instance(afterSave))
        (void)invoiceConversion_->arm(afterSave);
    else if (dispatchConversion_)
        (void)dispatchConversion_->arm(afterSave);
}

void SalesWindow::convertToInvoice(std::uint8_t afterSave)
{
    if (invoiceConversion_)
        (void)invoiceConversion_->click(afterSave);
}

void SalesWindow::invoiceTick(forms::Timer& timer)
{
    if (invoiceConversion_)
        (void)invoiceConversion_->tick(timer);
}

// ---- The leaf windows -------------------------------------------------------------------------------

SaleInvoices::SaleInvoices(QWidget* parent) : SalesWindow(SalesKind::Invoice, parent) { connectWindowHandlers(); }
SaleInvoicesSimple::SaleInvoicesSimple(QWidget* parent) : SalesWindow(SalesKind::InvoiceSimple, parent) { connectWindowHandlers(); }
SaleReturns::SaleReturns(QWidget* parent) : SalesWindow(SalesKind::Return, parent) { connectWindowHandlers(); }
Quotations::Quotations(QWidget* parent) : SalesWindow(SalesKind::Quotation, parent) { connectWindowHandlers(); }

void SaleInvoices::SetBttn_Click() { ::Parent->OpenWindow(QStringLiteral("InvoiceSettingsTax")); }
void SaleInvoicesSimple::SetBttn_Click() { ::Parent->OpenWindow(QStringLiteral("InvoiceSettings")); }
void Quotations::SetBttn_Click() { ::Parent->OpenWindow(QStringLiteral("QuoteSettings")); }

void registerSalesWindows()
{
    using documents::RegisterDocumentWindow;
    RegisterDocumentWindow<SaleInvoices>(kSaleInvoiceType);
    RegisterDocumentWindow<SaleInvoicesSimple>(kSimpleInvoiceType);
    RegisterDocumentWindow<SaleReturns>(kSaleReturnType);
    RegisterDocumentWindow<Quotations>(kQuotationType);
    registerDeliveryChallans();
    registerDispatchWindows();
}

} // namespace sales
