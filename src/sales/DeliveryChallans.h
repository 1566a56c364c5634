#pragma once
// `DeliveryChallans`: the delivery challan window (type 94), the model of the dispatch family.
// It is the line document frame with the challan header (serial, date, the customer's order
// and its date, time of supply, vehicle, driver, job, location, remarks, conversion marks),
// the customer block with its pick list, the line grid showing code, description, quantity,
// unit and packing (prices and totals are kept, hidden), the item panel with the stock
// balance, and the Print, convert and Print Settings buttons. Its rules are the plain
// functions of DeliveryChallanRules.h.

#include "sales/DeliveryChallanRules.h"
#include "sales/DispatchRules.h"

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

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace sales {

// The grid's parameters and the cell checks of the challan window.
documents::StockGridConfig ChallanGridConfig();
documents::LineCheckConfig ChallanLineChecks();

inline constexpr const char* kChallanCancelledText =
    "This delivery challan is cancelled. A cancelled delivery challan cannot be converted.";

// What a window of the challan's family (sale orders, outward gate passes) sets in the challan's
// frame: its document type, its line grid (columns, item list, cell checks, item panel), the
// accounts its customer pick list lists before a key is typed, whether leaving `D1` looks the
// customer's sale order up, and whether the window lays out its header, customer block, line
// grid and button row itself (then the challan's controls it does not place stay hidden).
struct DispatchSetup {
    int tranType = kDeliveryChallanType;
    documents::LineDocumentWindow::LineSetup lines;
    QList<int> listedParties{documents::kCustomerType};
    bool orderLookup = true;
    bool ownLayout = false;
    bool refreshesWelcome = true;  // closing starts the welcome window's refresh
};
// The challan's own.
DispatchSetup ChallanSetup();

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
    forms::Frame Frame1;  // the totals strip of a window of the family that shows it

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
    // A window of the family on the challan's frame.
    DeliveryChallans(const DispatchSetup& setup, QWidget* parent);
    // The frame of the family's window: its type's, closing as the setup says.
    static Setup FrameSetup(const DispatchSetup& setup);

    // What a window of the family does otherwise (the challan's by default): its checks, its
    // write, what a save with a conversion code keeps, its conversions, the customer look-up.
    virtual std::optional<documents::Refusal> checkEntry(const ChallanEntry& entry, const ChallanSession& session);
    virtual documents::SaveResult writeEntry(const ChallanEntry& entry, const ChallanSession& session);
    // Inside a successful save: what the tick of a conversion code takes from the saved document.
    virtual void captureConversion(std::int32_t tranNo, const ChallanEntry& saved);
    virtual documents::ConvertDocument& conversions() { return convert_; }
    // The customer code changed: the customer block from the account list, the name box locked
    // or not, then afterCustomerLookup with what the look-up found.
    void customerLookup();
    virtual void afterCustomerLookup(const documents::AccountLookup& /*found*/) {}
    // The conversion whose button is `button`.
    void clickConversion(const QAbstractButton& button);
    // A save of the family with a conversion code: its tick writes the target of `kept`
    // (SavedDispatchRows) and the mark on the saved document.
    void captureSavedDispatch(const SavedDispatch& kept);
    // The challan's header boxes, which a window of the family adjusts for its own.
    documents::TradeHeaderBoxes challanHeaderBoxes();
    ChallanEntry readEntry() const;
    ChallanSession session() const;
    void fillHeader(const ChallanEntry& entry);

    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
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
    void layoutControls(const DispatchSetup& setup);
    void layOutChallanBlocks();
    void layOutChallanButtons();

    bool orderLookup_;
    documents::PickList partyPicker_;
    documents::ConvertDocument convert_;  // the invoices (codes 3 and 4) and the O.G.P. (5)
};

// Registers the window (its menu item and the documents it opens).
void registerDeliveryChallans();

} // namespace sales
