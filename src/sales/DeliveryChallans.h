#pragma once
// `DeliveryChallans`: the delivery challan window (type 94), the model of the dispatch family.
// It is the line document frame with the challan header (serial, date, the customer's order
// and its date, time of supply, vehicle, driver, job, location, remarks, conversion marks),
// the customer block with its pick list, the line grid showing code, description, quantity,
// unit and packing (prices and totals are kept, hidden), the item panel with the stock
// balance, and the Print, convert and Print Settings buttons. Its rules are the plain
// functions of DeliveryChallanRules.h.

#include "sales/DeliveryChallanRules.h"

#include "documents/ConvertDocument.h"
#include "documents/LineDocumentWindow.h"
#include "documents/LineChecks.h"
#include "documents/PickList.h"
#include "documents/StockLineGrid.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace sales {

// The grid's parameters and the cell checks of the challan window.
documents::StockGridConfig ChallanGridConfig();
documents::LineCheckConfig ChallanLineChecks();

// The outward gate pass made from the saved challan ("Convert O.G.P.", after-save action 5),
// handed the saved challan's TranNo on its tick: its window is not built yet, so none is
// installed by default and the tick only starts a new challan.
using ChallanConversion = std::function<void(std::uint8_t afterSave, std::int32_t challanTranNo)>;
void SetChallanConversion(ChallanConversion conversion);

inline constexpr const char* kChallanCancelledText =
    "This delivery challan is cancelled. A cancelled delivery challan cannot be converted.";

class DeliveryChallans : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit DeliveryChallans(QWidget* parent = nullptr);
    ~DeliveryChallans() override;

    void EditingRecord() override;
    void ComputeTotals() override;
    // The stock balance of the item under the pick list, in `StockBalance`.
    void ShowItemBalance();
    void ItemHistory(const QString& itemCode) override;

    // ---- Window state --------------------------------------------------------------------
    bool PartyListFocus = false;
    int PickTarget = 0;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Customer")};
    QWidget BottomRow;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D1Lbl{QStringLiteral("Purchase Order No.")};
    forms::TextBox D1;
    forms::Label D1DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D1Dt;
    forms::Label SupplyTimeLbl{QStringLiteral("Time of Supply")};
    forms::TextBox SupplyTime;
    forms::Label VehicleLbl{QStringLiteral("Vehicle No.")};
    forms::TextBox Vehicle;
    forms::Label DriverLbl{QStringLiteral("Driver")};
    forms::TextBox Driver;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;
    forms::Label ConvLbl{QStringLiteral("Converted To:")};
    forms::Label ConvLbl1;
    forms::Label ConvLbl2;

    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::TextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;
    forms::TextBox PartyGST;  // hidden
    forms::TextBox PartyNTN;  // hidden
    forms::TextBox Terms;     // hidden
    forms::TextBox TExc;      // hidden totals
    forms::TextBox GST;
    forms::TextBox SED;
    forms::TextBox TInc;

    forms::Label StockBalance;
    forms::Label ItemUnit;

    forms::CommandButton CA{QStringLiteral("New Customer")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};
    forms::CommandButton ConvertBttn3{QStringLiteral("Convert Invoice (Tax)")};
    forms::CommandButton ConvertBttn4{QStringLiteral("Convert Invoice")};
    forms::CommandButton ConvertBttn5{QStringLiteral("Convert O.G.P.")};
    forms::CommandButton SetBttn{QStringLiteral("Print Settings")};

    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::Timer ConvertTimerInvoice{1000};
    forms::Timer ConvertTimerInvoice2{1000};
    forms::Timer ConvertTimerOGP{1000};
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void DeleteDocument() override;
    bool PrintShortcut() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void PrintBill_Click();
    void SetBttn_Click();
    void CA_Click();
    void CI_Click();
    void ConvertBttn3_Click();
    void ConvertBttn4_Click();
    void ConvertBttn5_Click();
    void ConvertTimerInvoice_Timer();
    void ConvertTimerInvoice2_Timer();
    void ConvertTimerOGP_Timer();
    void DocNo_KeyPress(int& keyAscii);
    void D1_LostFocus();

private:
    void layoutControls();
    void customerLookup();
    void fillHeader(const ChallanEntry& entry);
    ChallanEntry readEntry() const;
    ChallanSession session() const;
    // Inside a successful save: what the tick of a conversion code writes from the saved challan.
    void captureConversion(std::int32_t tranNo);

    documents::PickList partyPicker_;
    documents::ConvertDocument convert_;  // the invoices (codes 3 and 4) and the O.G.P. (5)
};

// Registers the window (its menu item and the documents it opens).
void registerDeliveryChallans();

} // namespace sales
