#pragma once
// The three purchase document windows: `PurchaseBills` (purchases with sales tax, type 21,
// the model), `PurchaseBillsSimple` (purchases without sales tax, 22) and `PurchaseReturns`
// (purchase returns / debit notes, 25). One window class, three configurations
// (PurchaseType); the leaf classes name the window and carry the handlers of the controls
// only some of them have.
//
// The window is the document frame with the purchase header (serial, date, the vendor's
// invoice and order or the bill returned, terms, job, employee, location, expense account,
// remarks), the vendor block, the item line grid (StockLineGrid), the line totals strip, the
// totals block, the amount in words and the item panel of the two bills. Its rules (numbering,
// loading, checks, the rows of a save) are the plain functions of PurchaseRules.h.

#include "purchases/PurchaseRules.h"

#include "documents/LineDocumentWindow.h"
#include "documents/LineChecks.h"
#include "documents/PickList.h"
#include "documents/StockLineGrid.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <array>
#include <cstdint>

namespace purchases {

// The grid's parameters and the cell checks of each window.
documents::StockGridConfig PurchaseGridConfig(PurchaseType type);
documents::LineCheckConfig PurchaseLineChecks(PurchaseType type);

class PurchaseWindow : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    explicit PurchaseWindow(PurchaseType type, QWidget* parent = nullptr);
    ~PurchaseWindow() override;

    PurchaseType type() const { return type_; }
    int tranType() const { return PurchaseRulesOf(type_).tranType; }
    void EditingRecord() override;
    // The totals from every line row and the four typed amount boxes.
    void ComputeTotals() override;
    // The vendor's ledger balance in `PartyBal`.
    void PartyBalance();
    // The amount in English words ("#Error#" when it cannot be spelled).
    QString AmountInWords(double& amount) const;

    // ---- Window state --------------------------------------------------------------------
    double PartyBalanceAmount = 0;
    bool PartyListFocus = false;   // the vendor box or the vendor list has the focus
    int PickTarget = 0;            // the box the vendor list serves

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Vendor")};
    forms::Frame Frame1;
    QWidget BottomRow;
    forms::Frame TtlFrame;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D1Lbl{QStringLiteral("Vendor Invoice No.")};
    forms::TextBox D1;
    forms::Label D1DtLbl{QStringLiteral("Dated")};
    forms::TextBox D1Dt;
    forms::Label D2Lbl;
    forms::TextBox D2;
    forms::Label D2DtLbl{QStringLiteral("Dated")};
    forms::TextBox D2Dt;            // the bills: the purchase order's date, as typed
    forms::DatePicker D2DtPicker;   // the return: the date of the bill returned (named D2Dt)
    forms::Label NoteTypeLbl{QStringLiteral("Nature of Debit Note")};
    forms::ComboBox NoteType;
    forms::Label TermsLbl{QStringLiteral("Terms of Payment")};
    forms::TextBox Terms;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label IncomeLbl{QStringLiteral("Expense Account")};
    forms::TextBox IncomeCode;
    forms::TextBox IncomeAcc;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;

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
    forms::Label PartyBal;


    forms::Label TotalsLbl{QStringLiteral("Totals ")};
    forms::Label DiscLbl{QStringLiteral("Discount ")};  // beside Disc while the grid has no discount column
    forms::TextBox GrTot;
    forms::TextBox Disc;
    forms::TextBox TExc;
    forms::TextBox GST;
    forms::TextBox SED;
    forms::TextBox TInc;

    forms::Label AddTaxLbl{QStringLiteral("Additional Tax ")};
    forms::TextBox AddTax;
    forms::Label DiscountLbl{QString::fromLatin1(kAdditionalDiscountCaption)};
    forms::TextBox Discount;
    forms::Label GTotalLbl{QString::fromLatin1(kGrossTotalCaption)};
    forms::TextBox GTotal;
    forms::Label CarriageLbl{QStringLiteral("Carriage and Freight ")};
    forms::TextBox Carriage;
    forms::Label NetTotalLbl{QStringLiteral("Net Total ")};
    forms::TextBox NetTotal;
    forms::Label ReceivedLbl;
    forms::TextBox Received;
    forms::Label BalanceLbl{QStringLiteral("Balance ")};
    forms::TextBox Balance;

    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;

    forms::CommandButton CA{QStringLiteral("New Vendor")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    std::array<forms::CommandButton, 2> PrintBill;


    // The vendor pick list under the vendor block: the accounts whose code or name holds the
    // typed text.
    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;   // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void CloseDocumentRecordsets() override;
    bool PrintShortcut() override;

    // The print buttons (leaf classes connect their array to it).
    void printDocument(int index);
    // Connects the handlers of the window (the leaf's too): called by each leaf constructor.
    void connectWindowHandlers();

    // ---- Handlers (connected by their names) ------------------------------------------------
protected slots:
    void CA_Click();
    void CI_Click();
    void DocNo_KeyPress(int& keyAscii);
    void IncomeCode_Change();
    void IncomeCode_LostFocus();
    void Terms_GotFocus();
    void AddTax_Change();
    void Discount_Change();
    void Carriage_Change();
    void Received_Change();
    void Received_LostFocus();

private:
    void layoutControls();
    void layoutHeader();
    void layoutTotals();
    void applyType();
    // The header boxes and what only a purchase shows (the return's date picker and note type).
    void fillHeader(const PurchaseEntry& entry);
    PurchaseEntry readEntry() const;
    void printSavedBill();

    PurchaseType type_;
    bool computingTotals_ = false;
    documents::PickList partyPicker_;
};

class PurchaseBills : public PurchaseWindow {
    Q_OBJECT
public:
    explicit PurchaseBills(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
};

class PurchaseBillsSimple : public PurchaseWindow {
    Q_OBJECT
public:
    explicit PurchaseBillsSimple(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
};

class PurchaseReturns : public PurchaseWindow {
    Q_OBJECT
public:
    explicit PurchaseReturns(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
    void D2_LostFocus();
};

// Registers the three windows (their menu items and the documents they open).
void registerPurchaseWindows();

} // namespace purchases
