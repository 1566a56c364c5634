#include "sales/GatePassesOut.h"

#include "documents/DocumentTypes.h"
#include "documents/TextColumns.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace sales {

using documents::kLineFlowId;
using documents::kLineTax1RateType;
using documents::kLineTax2RateType;

namespace {

DispatchSetup gatePassSetup()
{
    DispatchSetup s = ChallanSetup();
    s.tranType = kGatePassOutType;
    s.lines.grid = GatePassOutGridConfig();
    s.listedParties = {documents::kCustomerType, documents::kSupplierType};
    s.ownLayout = true;
    s.refreshesWelcome = false;  // the gate pass leaves the welcome window's figures alone
    return s;
}

} // namespace

documents::StockGridConfig GatePassOutGridConfig()
{
    documents::StockGridConfig c = ChallanGridConfig();
    c.columns = documents::StockLineColumns(c.quantityField);
    QList<int> shown;
    for (int col = 0; col < documents::kLineColumns; ++col)
        if (col != kLineFlowId && col != kLineTax1RateType && col != kLineTax2RateType)
            shown.push_back(col);
    documents::ShowLineColumns(c.columns, shown);
    const auto set = [&c](int col, const char* caption, int width) {
        if (caption)
            c.columns[col].caption = QString::fromLatin1(caption);
        c.columns[col].width = width;
    };
    // Narrow enough that the description keeps some room beside fifteen columns; the item code
    // as wide as the shared columns have it, the packing detail giving it the room.
    set(documents::kLineQuantity, nullptr, 900);
    set(documents::kLineRate, nullptr, 900);
    set(documents::kLineGrossAmt, "Amount", 1000);
    set(documents::kLineDiscRate, nullptr, 600);
    set(documents::kLineDiscAmt, nullptr, 900);
    set(documents::kLineItemValue, nullptr, 1100);
    set(documents::kLineTax1Rate, "GST Rate", 700);
    set(documents::kLineTax1Amt, "GST Amount", 900);
    set(documents::kLineTax2Rate, "SED Rate", 700);
    set(documents::kLineTax2Amt, "SED Amount", 900);
    set(documents::kLineTotalInclTax, nullptr, 1100);
    set(documents::kLinePacking, "Packing Detail", 3200 - documents::kItemCodeWidth);
    return c;
}

GatePassesOut::GatePassesOut(QWidget* parent)
    : DeliveryChallans(gatePassSetup(), parent),
      conversions_(conversionSource(QLatin1String(kGatePassOutCancelledText)),
                   {documents::OnControls(*GatePassConversionInstance(kGatePassToTaxInvoice), &ConvertBttn3,
                                          &ConvertTimerInvoice),
                    documents::OnControls(*GatePassConversionInstance(kGatePassToInvoice), &ConvertBttn4,
                                          &ConvertTimerInvoice2)})
{
    documents::TradeHeaderBoxes boxes = challanHeaderBoxes();
    boxes.D2 = &D2;
    boxes.D2Dt = &D2Dt;
    boxes.ConvLbl2 = nullptr;  // one mark, `Text9`
    setHeaderBoxes(boxes);
    layoutControls();
    selectWholeOnEntry({&D2, &D2Dt});
    forms::ConnectHandlers(this);
}

GatePassesOut::~GatePassesOut() = default;

void GatePassesOut::layoutControls()
{
    SupplyTimeLbl.setCaption(QStringLiteral("Time of Supply "));
    VehicleLbl.setCaption(QStringLiteral("Vehicle Description "));
    DriverLbl.setCaption(QStringLiteral("Driver Name "));
    for (forms::Label* l : {&SupplyTimeLbl, &VehicleLbl, &DriverLbl, &D1DtLbl, &D2DtLbl})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    forms::GridRows h(Header, {.vSpacing = 30});
    h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
    h.row({NAMED(D1Lbl), NAMED(D1), NAMED(D1DtLbl), NAMED(D1Dt)});
    h.row({NAMED(D2Lbl), NAMED(D2), NAMED(D2DtLbl), NAMED(D2Dt)});
    h.row({NAMED(SupplyTimeLbl), NAMED(SupplyTime), NAMED(VehicleLbl), NAMED(Vehicle)});
    h.row({NAMED(DriverLbl), NAMED(Driver), NAMED(LocLbl), NAMED(LocationList)});
    h.row({NAMED(JobLbl), forms::span(NAMED(JobList), 3)});
    h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
    h.row({NAMED(ConvLbl), forms::span(NAMED(ConvLbl1), 3)});
    h.stretchColumns({1, 3});
    for (forms::TextBox* b : {&D1, &D1Dt, &D2, &D2Dt, &PartyTel, &PartyGST, &PartyNTN})
        b->setMaxLength(100);
    for (forms::TextBox* b : {&SupplyTime, &Vehicle, &Driver, &Desc, &PartyAddress, &Terms})
        b->setMaxLength(250);

    layOutContactBlock(PartyFrame, {PartyCodeLbl, PartyCodeTxt, PartyNameLbl, PartyNameTxt, PartyAddressLbl,
                                    PartyAddress, PartyTelLbl, PartyTel, PartyGST, PartyNTN, Terms});
    placeLineGrid();

    forms::place(BottomRow, documentButtonRow({NAMED(CA), NAMED(CI), NAMED(PrintBill), NAMED(ConvertBttn3),
                                               NAMED(ConvertBttn4)}));
    forms::nameHidden(BottomRow, {NAMED(TExc), NAMED(GST), NAMED(SED), NAMED(TInc), NAMED(ConvLbl2),
                                  NAMED(ConvertBttn5), NAMED(SetBttn)});
    forms::nameChildren(Body, {NAMED(BottomRow)});
    bodyLayout()->addWidget(&BottomRow);

    // Serial, date, the customer, the references, the job, the lines, the location, the
    // dispatch details and the Cancel box; then Previous, Next and the buttons.
    forms::tabOrder({&DocNo, &TrDate, &PartyCodeTxt, &PartyNameTxt, &PartyAddress, &PartyTel, &D1, &D1Dt, &D2, &D2Dt,
                     &JobList, &Grid, &LocationList, &SupplyTime, &Vehicle, &Driver, &Desc, &CancelOption, &PrevBttn,
                     &NextBttn, &CA, &CI, &AddBttn, &SaveBttn, &CancelBttn, &DelBttn, &ConvertBttn3, &ConvertBttn4,
                     &EditBttn, &RetBttn, &PrintBill});
}

// ---- Saving --------------------------------------------------------------------------------------

std::optional<documents::Refusal> GatePassesOut::checkEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return ValidateGatePassOut(entry, s);
}

documents::SaveResult GatePassesOut::writeEntry(const ChallanEntry& entry, const ChallanSession& s)
{
    return SaveGatePassOut(entry, s, ::Parent->InvOGP);
}

void GatePassesOut::captureConversion(std::int32_t tranNo, const ChallanEntry& saved)
{
    const SavedDispatch kept = KeepSavedDispatch(AfterSave, tranNo, saved, ::Parent->CurrencySymbol);
    SavedCancel = kept.SavedCancel;
    SavedJobID = kept.SavedJobID;
    LineNarration = kept.LineNarration;
    if (conversions_.instance(AfterSave))
        captureSavedDispatch(kept);
}

} // namespace sales
