#include "sales/SaleOrders.h"
#include "sales/GatePassesOut.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/OpenDocument.h"
#include "documents/PartyBalance.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

namespace sales {

namespace {

DispatchSetup saleOrderSetup()
{
    DispatchSetup s;
    s.tranType = kSaleOrderType;
    s.lines.grid = SaleOrderGridConfig();
    s.lines.items = documents::ItemQuery::SaleReturns;  // the item table alone, with the selling price
    s.lines.checks = ChallanLineChecks();
    s.lines.checks.shortStockWarning = false;
    s.lines.itemPanel = false;
    s.orderLookup = false;  // `D1` is the customer's own reference
    s.ownLayout = true;
    return s;
}

} // namespace

documents::StockGridConfig SaleOrderGridConfig()
{
    documents::StockGridConfig c = ChallanGridConfig();
    c.columns = documents::StockLineColumns(c.quantityField);
    c.productSerials = false;
    c.availableStock = false;
    return c;
}

SaleOrders::SaleOrders(QWidget* parent)
    : DeliveryChallans(saleOrderSetup(), parent),
      conversions_(conversionSource(QLatin1String(kSaleOrderCancelledText)),
                   {documents::OnControls(*SaleOrderConversionInstance(kOrderToInvoice), &ConvertBttn4,
                                          &ConvertTimerInvoiceSimple),
                    documents::OnControls(*SaleOrderConversionInstance(kOrderToTaxInvoice), &ConvertBttn3,
                                          &ConvertTimerInvoice),
                    documents::OnControls(*SaleOrderConversionInstance(kOrderToChallan), &ConvertBttn2,
                                          &ConvertTimerDC)})
{
    for (const forms::Timer* t : {&ConvertTimerDC, &ConvertTimerInvoiceSimple})
        holdWhile(*t);
    documents::TradeHeaderBoxes boxes = challanHeaderBoxes();
    boxes.EmpList = &EmpList;
    boxes.LocationList = nullptr;  // stored at the session's location
    boxes.GrTot = &GrTot;
    boxes.Disc = &Disc;
    setHeaderBoxes(boxes);
    layoutControls();
    selectWholeOnEntry({&PartyGST, &PartyNTN, &Terms});
    forms::ConnectHandlers(this);
}

SaleOrders::~SaleOrders() = default;

void SaleOrders::layoutControls()
{
    D1Lbl.setCaption(QStringLiteral("Customer Order Ref."));
    D1DtLbl.setCaption(QLatin1String(kSaleOrderDeliveryDateCaption));
    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)});
    h.row({NAMED(TermsLbl), forms::span(NAMED(Terms), 3)});
    h.row({NAMED(JobLbl), NAMED(JobList), NAMED(EmpLbl), NAMED(EmpList)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.row({NAMED(ConvLbl), NAMED(ConvLbl1), forms::span(NAMED(ConvLbl2), 2)});
    h.stretchColumns({1, 3});

    documents::LayOutPartyBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyBalLbl, PartyBal, PartyNameLbl,
                                             PartyNameTxt, PartyAddressLbl, PartyAddress, PartyTelLbl, PartyTel,
                                             PartyGSTLbl, PartyGST, PartyNTNLbl, PartyNTN});
    PartyBal.setLocked(true);
    PartyBal.setAlignment(Qt::AlignRight);
    PartyCodeTxt.setMaxLength(documents::kCodeBoxLength);
    PartyNameTxt.setLocked(true);
    placeLineGrid();

    // Each total under its column; the gross and discount columns, and their boxes, are hidden.
    TotalsLbl.setFontBold(true);
    placeLineTotalsUnderColumns(Frame1, {GrTot, Disc, TExc, GST, SED, TInc}, NAMED(TotalsLbl));
    GrTot.setVisible(false);
    Disc.setVisible(false);

    AmtWords.setWordWrap(true);
    forms::GridRows bottom(BottomRow);
    bottom.row({forms::align(NAMED(WordsLbl), Qt::AlignTop), forms::align(NAMED(AmtWords), Qt::AlignTop)});
    bottom.row({forms::span(documentButtonRow({NAMED(CA), NAMED(CI), NAMED(PrintBill), NAMED(ConvertBttn2),
                                               NAMED(ConvertBttn3), NAMED(ConvertBttn4)}),
                            2)});
    bottom.stretchColumns({1});
    forms::nameHidden(BottomRow, {NAMED(ConvertBttn5), NAMED(SetBttn)});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);
    // No location, time of supply, vehicle or driver on an order.
    forms::nameHidden(Header, {NAMED(LocLbl), NAMED(LocationList), NAMED(SupplyTimeLbl), NAMED(SupplyTime),
                               NAMED(VehicleLbl), NAMED(Vehicle), NAMED(DriverLbl), NAMED(Driver)});
    forms::nameChildren(*this, {NAMED(ConvertTimerDC), NAMED(ConvertTimerInvoiceSimple)});
}

// ---- Totals and the customer -----------------------------------------------------------------

void SaleOrders::ComputeTotals()
{
    DeliveryChallans::ComputeTotals();
    AmtWords.setCaption(documents::AmountWordsCaption(::Parent->CurrencyName, text::Val(TExc.text())));
}

void SaleOrders::afterCustomerLookup(const documents::AccountLookup& found)
{
    // The order's employee is the customer's account manager (none for an unknown code).
    if (found.result == documents::PickLookup::Found)
        EmpList.setBoundText(found.empId.isEmpty() ? QStringLiteral("0") : found.empId);
    else if (found.result == documents::PickLookup::NotFound)
        EmpList.setBoundText(QStringLiteral("0"));
    PartyBalance();
}

void SaleOrders::PartyBalance()
{
    const documents::PartyBalanceFigure b =
        documents::PartyBalance(::Parent->Krovconn, PartyCodeTxt.text(), ::Parent->FYID, ::Parent->CompanyID);
    if (b.ok)
        PartyBal.setText(b.text);
}

// ---- Saving -------------------------------------------------------------------------------------

std::optional<documents::Refusal> SaleOrders::checkEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return ValidateSaleOrder(entry, s);
}

documents::SaveResult SaleOrders::writeEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return SaveSaleOrder(entry, s);
}

void SaleOrders::captureConversion(std::int32_t tranNo, const ChallanEntry& saved)
{
    const SavedDispatch kept = KeepSavedDispatch(AfterSave, tranNo, saved, ::Parent->CurrencySymbol);
    SavedCancel = kept.SavedCancel;
    SavedJobID = kept.SavedJobID;
    SavedEmpID = kept.SavedEmpID;
    LineNarration = kept.LineNarration;
    if (conversions_.instance(AfterSave))
        captureSavedDispatch(kept);
}

void SaleOrders::ConvertBttn2_Click() { clickConversion(ConvertBttn2); }
void SaleOrders::ConvertTimerDC_Timer() { (void)conversions_.tick(ConvertTimerDC); }
void SaleOrders::ConvertTimerInvoiceSimple_Timer() { (void)conversions_.tick(ConvertTimerInvoiceSimple); }

void registerDispatchWindows()
{
    documents::RegisterDocumentWindow<SaleOrders>(kSaleOrderType);
    documents::RegisterDocumentWindow<GatePassesOut>(kGatePassOutType);
}

} // namespace sales
