#pragma once
// The four sales document windows: `SaleInvoices` (sales tax invoice, type 31, the model),
// `SaleInvoicesSimple` (invoice without sales tax, 32), `SaleReturns` (sale return or credit
// note, 35) and `Quotations` (quotation, 91). One window class, four configurations
// (SalesKind); the leaf classes name the window and carry the handlers of the controls only
// some of them have.
//
// The window is the document frame with the sales header (serial, date, references, terms,
// job, employee, location, income account, invoice type, remarks), the customer block, the
// item line grid (StockLineGrid), the line totals strip, the totals block, the amount in words
// and the item panel. Its rules (numbering, loading, checks, the rows of a save) are the plain
// functions of SaleRules.h.

#include "sales/SaleHeaderRules.h"
#include "sales/SaleRules.h"

#include "documents/ConvertDocument.h"
#include "documents/LineDocumentWindow.h"
#include "documents/LineArithmetic.h"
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
#include <memory>

namespace sales {

enum class SalesKind { Invoice, InvoiceSimple, Return, Quotation };

// The document type of each window (31, 32, 35, 91).
int SalesDocType(SalesKind kind);
// The grid's parameters of each window.
documents::StockGridConfig SalesGridConfig(SalesKind kind);

class SalesWindow : public documents::LineDocumentWindow {
    Q_OBJECT
public:
    SalesWindow(SalesKind kind, QWidget* parent = nullptr);
    ~SalesWindow() override;

    SalesKind kind() const { return kind_; }
    void EditingRecord() override;
    // The totals from every line row and the four typed amount boxes.
    void ComputeTotals() override;
    // The customer's balance beside the customer block (and PartyBalanceAmount).
    void PartyBalance();

    // ---- Window state --------------------------------------------------------------------
    bool PartyListFocus = false;   // a code box or the customer list has the focus
    int PickTarget = 0;            // the box the account list serves: -1 the customer, 0 the income account
    double PartyCreditLimit = 0;
    double PartyBalanceAmount = 0;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Customer")};
    forms::Frame Frame1;
    QWidget BottomRow;
    forms::Frame TtlFrame;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label D1Lbl;
    forms::TextBox D1;
    forms::TextBox Subject;  // Quotations: the subject line, stored in D1
    forms::Label D1DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D1Dt;            // the invoices' and quotations' date of D1, as typed
    forms::DatePicker D1DtPicker;   // the return's date of the invoice returned (named D1Dt)
    forms::Label D2Lbl{QStringLiteral("Delivery Challan No.")};
    forms::TextBox D2;
    forms::Label D2DtLbl{QStringLiteral("Dated ")};
    forms::TextBox D2Dt;
    forms::Label TermsLbl{QStringLiteral("Terms of Payment")};
    forms::TextBox Terms;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label IncomeLbl{QStringLiteral("Income Account")};
    forms::TextBox IncomeCode;
    forms::TextBox IncomeAcc;
    forms::Label InvTypeLbl{QStringLiteral("Invoice Type")};
    forms::ComboBox InvTypeList;
    forms::Label NoteTypeLbl{QStringLiteral("Nature of Credit Note")};
    forms::ComboBox NoteType;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::MultiLineTextBox Desc;
    forms::Label ConditionsLbl{QStringLiteral("Terms & Conditions")};
    forms::MultiLineTextBox Conditions;
    forms::CommandButton TermsDef{QStringLiteral("Set as Default Terms && Conditions")};

    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::MultiLineTextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;
    forms::Label PartyContactLbl{QStringLiteral("Contact Person")};
    forms::TextBox PartyContact;
    forms::Label PartyGSTLbl{QStringLiteral("GST Reg. No.")};
    forms::TextBox PartyGST;
    forms::Label PartyNTNLbl{QStringLiteral("NTN")};
    forms::TextBox PartyNTN;
    forms::Label PartyBalLbl{QStringLiteral("Balance")};
    forms::TextBox PartyBal;

    forms::Label TotalsLbl{QStringLiteral("Totals ")};
    forms::TextBox GrTot;
    forms::TextBox Disc;
    forms::TextBox TExc;
    forms::TextBox GST;
    forms::TextBox SED;
    forms::TextBox TInc;

    forms::Label AddTaxLbl{QStringLiteral("Additional Tax ")};
    forms::TextBox AddTax;
    forms::Label DiscountLbl{QStringLiteral("Additonal Discount ")};
    forms::TextBox Discount;
    forms::Label GTotalLbl{QStringLiteral("Gross Total ")};
    forms::TextBox GTotal;
    forms::Label CarriageLbl{QStringLiteral("Carriage and Freight ")};
    forms::TextBox Carriage;
    forms::Label NetTotalLbl{QStringLiteral("Net Total ")};
    forms::TextBox NetTotal;
    forms::Label ReceivedLbl{QStringLiteral("Amount Received ")};
    forms::TextBox Received;
    forms::Label BalanceLbl{QStringLiteral("Balance ")};
    forms::TextBox Balance;

    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;
    forms::Label ConvLbl{QStringLiteral("Converted To:")};
    forms::Label ConvLbl1;
    forms::Label ConvLbl2;
    forms::Label ConvLbl3;

    forms::CommandButton CA{QStringLiteral("New Customer")};
    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton SetBttn{QStringLiteral("Print Settings")};
    forms::CommandButton ConvertBttn{QStringLiteral("Convert Order")};
    forms::CommandButton ConvertBttn2{QStringLiteral("Convert D.C.")};
    forms::CommandButton ConvertBttn3{QStringLiteral("Convert O.G.P.")};
    forms::CommandButton ConvertBttn4{QStringLiteral("Convert Invoice")};
    std::array<forms::CommandButton, 2> PrintBill;

    forms::DataList PartyList;
    forms::TextBox AccCodeTxt;   // hidden: AccCode of AccCodes' current row
    forms::Timer PListTimer{200};
    forms::Timer ConvertTimerOrder{1000};
    forms::Timer ConvertTimerDC{1000};
    forms::Timer ConvertTimerOGP{1000};
    forms::Timer ConvertTimerInvoice{1000};
    forms::Timer ConvertTimerInvoiceSimple{1000};

    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void CloseDocumentRecordsets() override;
    bool PrintShortcut() override;
    int amountBoxKey(const forms::TextBox& box, int keyAscii) override;

    // The print buttons and conversions (leaf classes connect their buttons to these): the print
    // buttons save with after-save codes 1 and 2; every conversion goes through ConvertDocument.
    void printDocument(int index);
    // The dispatch conversions (the order, D.C. and O.G.P. buttons; SalesWindowDispatch.cpp).
    void convertDocument(std::uint8_t afterSave);
    void conversionTick(forms::Timer& timer);
    // The quotation's invoice conversions (codes 3 and 2).
    void convertToInvoice(std::uint8_t afterSave);
    void invoiceTick(forms::Timer& timer);

    // ---- Handlers (connected by their names) ------------------------------------------------
protected slots:
    void CA_Click();
    void CI_Click();
    void DocNo_KeyPress(int& keyAscii);
    void D1_LostFocus();
    void AddTax_Change();
    void Discount_Change();
    void Carriage_Change();
    void Received_Change();
    void Carriage_GotFocus();
    void AddTax_LostFocus();
    void Discount_LostFocus();
    void Carriage_LostFocus();
    void Received_LostFocus();

protected:
    // Connects the handlers of the window (the leaf's too): called by each leaf constructor.
    void connectWindowHandlers();

private:
    void layoutControls();
    void layoutHeader();
    void layoutTotals();
    void applyKind();
    void typedAmountChange();
    void typedAmountLeft(forms::TextBox& box);
    // The hidden typed amounts show while they hold an amount (AmountBoxShown).
    void showTypedAmounts();
    void setUpConversions();
    void customerLookup();
    // The document on screen: the trade header from the frame's boxes, then the window's own
    // controls (subject, conditions, invoice type, note type, the return's date picker, the
    // customer's credit limit and balance).
    SaleEntry readEntry() const;
    // Shows a loaded document: the trade header in the frame's boxes, then the window's own.
    void fillHeader(const SaleEntry& loaded);
    void showRefusal(const documents::Refusal& refusal);
    void afterSaveAction();
    void printSavedDocument();
    void armConversion(std::uint8_t afterSave);
    void setUpDispatchConversions();
    bool confirmInvoiceDispatch();
    void captureDispatch(const SaleEntry& saved, std::int32_t tranNo);

    SalesKind kind_;
    std::unique_ptr<documents::ConvertDocument> invoiceConversion_;  // quotations only
    std::unique_ptr<documents::ConvertDocument> dispatchConversion_;  // not on returns
    documents::PickList partyPicker_;
    bool computingTotals_ = false;
};

class SaleInvoices : public SalesWindow {
    Q_OBJECT
public:
    explicit SaleInvoices(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
    void ConvertBttn2_Click() { convertDocument(4); }
    void ConvertBttn3_Click() { convertDocument(5); }
    void ConvertTimerDC_Timer() { conversionTick(ConvertTimerDC); }
    void ConvertTimerOGP_Timer() { conversionTick(ConvertTimerOGP); }
    void SetBttn_Click();
};

class SaleInvoicesSimple : public SalesWindow {
    Q_OBJECT
public:
    explicit SaleInvoicesSimple(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
    void ConvertBttn2_Click() { convertDocument(4); }
    void ConvertBttn3_Click() { convertDocument(5); }
    void ConvertTimerDC_Timer() { conversionTick(ConvertTimerDC); }
    void ConvertTimerOGP_Timer() { conversionTick(ConvertTimerOGP); }
    void SetBttn_Click();
};

class SaleReturns : public SalesWindow {
    Q_OBJECT
public:
    explicit SaleReturns(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click(int index) { printDocument(index); }
};

class Quotations : public SalesWindow {
    Q_OBJECT
public:
    explicit Quotations(QWidget* parent = nullptr);
protected slots:
    void PrintBill_Click() { printDocument(0); }
    void ConvertBttn_Click() { convertDocument(5); }
    void ConvertBttn2_Click() { convertDocument(4); }
    void ConvertBttn3_Click() { convertToInvoice(3); }
    void ConvertBttn4_Click() { convertToInvoice(2); }
    void ConvertTimerOrder_Timer() { conversionTick(ConvertTimerOrder); }
    void ConvertTimerDC_Timer() { conversionTick(ConvertTimerDC); }
    void ConvertTimerInvoice_Timer() { invoiceTick(ConvertTimerInvoice); }
    void ConvertTimerInvoiceSimple_Timer() { invoiceTick(ConvertTimerInvoiceSimple); }
    void SetBttn_Click();
    void TermsDef_Click();
};

// Registers the four windows (their menu items and the documents they open).
void registerSalesWindows();

} // namespace sales
