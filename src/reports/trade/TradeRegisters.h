#pragma once
// The registers, the summaries by party and the receipt and payment lists: configurations of
// the register window frame (RegisterWindow.h) over the queries of RegisterQueries.h, each a
// sale and a purchase window of one implementation.
//
//   SaleReportRegister, PurchaseReportRegister ("Sale Register", "Purchase Register"): one row
//     per stock line of the posted, not cancelled documents of the chosen invoice kinds and the
//     returns, the quantity and amounts of a return in parentheses; the totals of the value
//     excluding tax, the two taxes and the value including tax. Print: the layout
//     "SalePurchDetail" over the same lines grouped by document type. A double-click on a row
//     opens its document.
//   SaleReportParty, PurchaseReportParty ("Party Sale Summary", "Party Purchase Summary"): one
//     row per party as typed on its documents, with its number of documents and its amounts
//     net of returns, by name and code, its first parties shown while the rest are summed (the
//     summaries' index gives them in order). Print: the statement "SalePurchParty", split by
//     document type. A row opens nothing.
//   ReceiptReport, PaymentReport ("Recovery / Receipt Report", "Payment Report"): one row per
//     bank or cash receipt (payment), party and petty vouchers alike, by serial number, with the
//     amount received (paid) and the deductions, its first rows shown while the rest are read.
//     Print reruns the list and shows "RecReport"
//     ("PayReport") over a copy of its rows, which stay with the window. A double-click opens
//     the voucher. No Excel button.
// The Excel buttons of the registers and summaries hand the window to its export hook; while
// the hook is empty they say that the export is not available.

#include "reports/frame/RegisterWindow.h"

#include "platform/forms/Controls.h"

#include <functional>
#include <vector>

namespace reports {

class SalePurchaseRegister;
class SalePurchaseParty;
// The spreadsheet exports of the windows on screen (ExportToExcel); empty until their owner
// sets them at registration.
std::function<void(SalePurchaseRegister&)>& SalePurchaseRegisterExport();
std::function<void(SalePurchaseParty&)>& SalePurchasePartyExport();

class SalePurchaseRegister : public RegisterWindow {
    Q_OBJECT
public:
    explicit SalePurchaseRegister(RegisterSide side);
    ~SalePurchaseRegister() override;

    void ShowTotals(const std::vector<double>& sums) override;
    void ExportToExcel() override;

    // ---- Controls: the totals boxes under their columns -----------------------------------
    forms::TextBox TEx;
    forms::TextBox TGST;
    forms::TextBox TSED;
    forms::TextBox TIn;
};

class SaleReportRegister : public SalePurchaseRegister {
    Q_OBJECT
public:
    SaleReportRegister();
};

class PurchaseReportRegister : public SalePurchaseRegister {
    Q_OBJECT
public:
    PurchaseReportRegister();
};

class SalePurchaseParty : public RegisterWindow {
    Q_OBJECT
public:
    explicit SalePurchaseParty(RegisterSide side);
    ~SalePurchaseParty() override;

    void ShowTotals(const std::vector<double>& sums) override;
    void ExportToExcel() override;

    // ---- Controls: the totals boxes under their columns -----------------------------------
    forms::TextBox TotInv;
    forms::TextBox TotEx;
    forms::TextBox TotGST;
    forms::TextBox TotSED;
    forms::TextBox TotFr;
    forms::TextBox TotInc;
};

class SaleReportParty : public SalePurchaseParty {
    Q_OBJECT
public:
    SaleReportParty();
};

class PurchaseReportParty : public SalePurchaseParty {
    Q_OBJECT
public:
    PurchaseReportParty();
};

class ReceiptPaymentList : public RegisterWindow {
    Q_OBJECT
public:
    explicit ReceiptPaymentList(RegisterSide side);
    ~ReceiptPaymentList() override;

    void ShowTotals(const std::vector<double>& sums) override;

    // ---- Controls: the totals boxes under their columns -----------------------------------
    forms::TextBox TRec;
    forms::TextBox TWH;
    forms::TextBox TFT;
    forms::TextBox TGST;
    forms::TextBox TAdv;
    forms::TextBox TDis;

protected:
    // "RecReport" or "PayReport" over a copy of ReportRst, which the layout closes.
    void showLayout() override;
};

class ReceiptReport : public ReceiptPaymentList {
    Q_OBJECT
public:
    ReceiptReport();

    // The list on screen under the name its layout reads it by.
    db::Recordset& ReceiptReportRst = ReportRst;
};

class PaymentReport : public ReceiptPaymentList {
    Q_OBJECT
public:
    PaymentReport();

    // The list on screen under the name its layout reads it by.
    db::Recordset& PaymentReportRst = ReportRst;
};

} // namespace reports
