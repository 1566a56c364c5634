#pragma once
// `PurchaseOrders`: the purchase order window (type 92, title "Purchase Orders"). The
// document frame with the order's header (serial, date, delivery date, terms of payment,
// terms and conditions, job, employee, remarks), the vendor block with its pick list and
// balance, the item line grid with the totals strip and the amount in words, and the buttons
// that turn a saved order into a purchase bill (with or without sales tax) or an inward gate
// pass. Its rules are the plain functions of PurchaseOrderRules.h.
//
// A conversion goes through documents::ConvertDocument: the button saves the order with its
// after-save code, and the save captures what the conversion needs (OrderCapture) and starts
// the one-shot timer, which holds the window; the tick writes the bill or the gate pass from
// that capture alone (GatePassConversion.h), so one save makes at most one document.

#include "purchases/PurchaseOrderRules.h"

#include "documents/LineDocumentWindow.h"
#include "documents/PickList.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace purchases {

class PurchaseOrders : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit PurchaseOrders(QWidget* parent = nullptr);
    ~PurchaseOrders() override;

    void EditingRecord() override;
    void ComputeTotals() override;
    // The vendor's ledger balance in `PartyBal`.
    void PartyBalance();

    // ---- Window state --------------------------------------------------------------------
    QString LineSummary;  // the saved lines, for the conversions
    bool PartyFocus = false;
    int PickTarget = 0;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Vendor")};
    forms::Frame Frame1;
    QWidget BottomRow;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D1DtLbl{QStringLiteral("Date to be Delivered")};
    forms::TextBox D1Dt;
    forms::Label TermsLbl{QStringLiteral("Terms of Payment")};
    forms::TextBox Terms;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;
    forms::Label ConditionsLbl{QStringLiteral("Terms & Conditions")};
    forms::MultiLineTextBox Conditions;
    forms::CommandButton TermsDef{QStringLiteral("Set as Default Terms && Conditions")};

    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::TextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;
    forms::Label PartyGSTLbl{QStringLiteral("GST Reg. No.")};
    forms::TextBox PartyGST;
    forms::Label PartyNTNLbl{QStringLiteral("NTN")};
    forms::TextBox PartyNTN;
    forms::Label PartyBalLbl{QStringLiteral("Balance")};
    forms::TextBox PartyBal;

    forms::Label TLbl{QStringLiteral("Totals ")};
    forms::TextBox GrTot;  // never shown
    forms::TextBox Disc;   // never shown
    forms::TextBox TExc;
    forms::TextBox GST;
    forms::TextBox SED;
    forms::TextBox TInc;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::Label ConvLbl{QStringLiteral("Converted To:")};
    forms::Label ConvLbl1;
    forms::Label ConvLbl2;

    forms::CommandButton CA{QStringLiteral("New Vendor")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton ConvertBttn{QStringLiteral("Convert Purchase (Tax)")};
    forms::CommandButton ConvertBttn2{QStringLiteral("Convert I.G.P.")};
    forms::CommandButton ConvertBttn3{QStringLiteral("Convert Purchase")};
    forms::CommandButton SetBttn{QStringLiteral("Print Settings")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};

    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::Timer ConvertTimer{1000};
    forms::Timer ConvertTimer2{1000};
    forms::Timer ConvertTimerIGP{1000};
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void CloseDocumentRecordsets() override;

protected slots:
    void CA_Click();
    void CI_Click();
    void ConvertBttn_Click();
    void ConvertBttn2_Click();
    void ConvertBttn3_Click();
    void SetBttn_Click();
    void PrintBill_Click();
    void TermsDef_Click();
    void ConvertTimer_Timer();
    void ConvertTimer2_Timer();
    void ConvertTimerIGP_Timer();
    void DocNo_KeyPress(int& keyAscii);

private:
    void layoutControls();
    void layoutHeader();
    void layoutTotals();
    // The header boxes and what only an order shows (the terms and conditions, the marks).
    PurchaseOrderEntry readEntry() const;
    void fillHeader(const PurchaseOrderEntry& entry);
    void afterSaveAction();
    // The conversions' source side, with the order's failure text and refusal.
    documents::ConvertDocument::Source orderConversionSource();

    documents::PickList partyPicker_;
    documents::ConvertDocument conversion_;  // the two bills (codes 3 and 2) and the gate pass (4)
};

// Registers the window (its menu item and the orders it opens).
void registerPurchaseOrderWindow();

} // namespace purchases
