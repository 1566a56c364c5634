#pragma once
// `GatePassesIn`: the inward gate pass window (type 20, caption "Inwards Gate Passes"). The
// line document frame with the gate pass header (serial, date, the vendor's delivery challan
// and the purchase order with their dates, time of supply, vehicle, driver, job, location,
// remarks, the conversion mark), the vendor block filled from the shared account list, the line
// grid showing code, description, quantity, unit and packing (prices and taxes kept, hidden),
// and the Print and conversion buttons. Its rules are the plain functions of GatePassRules.h.
//
// A conversion into a purchase bill goes through documents::ConvertDocument: the button saves
// the gate pass with its after-save code, the save captures what the conversion needs
// (GatePassCapture) and starts the one-shot timer, which holds the window; the tick hands only
// that capture to the conversion, so one save makes at most one bill.

#include "purchases/GatePassRules.h"

#include "documents/ConvertDocument.h"
#include "documents/LineDocumentWindow.h"
#include "documents/PickList.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>

namespace purchases {

inline constexpr const char* kGatePassCancelledText =
    "This gate pass is cancelled. A cancelled delivery challan cannot be converted.";

class GatePassesIn : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit GatePassesIn(QWidget* parent = nullptr);
    ~GatePassesIn() override;

    void EditingRecord() override;
    void ComputeTotals() override;
    QString AmountInWords(double amount) const;

    // ---- Window state --------------------------------------------------------------------
    QString LineSummary;  // the saved lines, for the conversions
    bool PartyFocus = false;  // the vendor code box or its pick list has the focus
    int PickTarget = 0;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Vendor")};
    QWidget BottomRow;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D2Lbl{QStringLiteral("Purchase Order No.")};
    forms::TextBox D2;
    forms::Label D2DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D2Dt;
    forms::Label D1Lbl{QStringLiteral("Delivery Challan No.")};
    forms::TextBox D1;
    forms::Label D1DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D1Dt;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label SupplyTimeLbl{QStringLiteral("Time of Supply ")};
    forms::TextBox SupplyTime;
    forms::Label VehicleLbl{QStringLiteral("Vehicle Description ")};
    forms::TextBox Vehicle;
    forms::Label DriverLbl{QStringLiteral("Driver Name ")};
    forms::TextBox Driver;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;
    forms::Label ConvLbl{QStringLiteral("Converted To:")};
    forms::Label ConvLbl1;

    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::MultiLineTextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;
    forms::TextBox PartyGST;  // hidden
    forms::TextBox PartyNTN;  // hidden
    forms::TextBox Terms;     // hidden
    forms::TextBox TExc;      // hidden totals
    forms::TextBox GST;
    forms::TextBox SED;
    forms::TextBox TInc;

    forms::CommandButton CA{QStringLiteral("New Vendor")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};
    forms::CommandButton ConvertBttn3{QStringLiteral("Convert Purchase (Tax)")};
    forms::CommandButton ConvertBttn4{QStringLiteral("Convert Purchase")};

    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::Timer ConvertTimerInvoice{1000};
    forms::Timer ConvertTimerInvoice2{1000};
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    bool PrintShortcut() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void PrintBill_Click();
    void CA_Click();
    void CI_Click();
    void ConvertBttn3_Click();
    void ConvertBttn4_Click();
    void ConvertTimerInvoice_Timer();
    void ConvertTimerInvoice2_Timer();
    void DocNo_KeyPress(int& keyAscii);
    void D2_LostFocus();

private:
    void layoutControls();
    // The header boxes and what only a gate pass shows (supply time, vehicle, driver, the mark).
    void fillHeader(const GatePassEntry& entry);
    GatePassEntry readEntry() const;

    documents::PickList partyPicker_;        // the vendors (main type 210)
    documents::ConvertDocument conversion_;  // into the two purchase bills (codes 3 and 4)
};

// Registers the window (its menu item and the gate passes it opens).
void registerGatePassWindow();

} // namespace purchases
