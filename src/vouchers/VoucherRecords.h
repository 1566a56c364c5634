#pragma once
// What a receipt or payment voucher window holds, as plain values, and the fixed differences
// between the four vouchers.
//
// The four windows (`BankReceipts` 38, `CashReceipts` 39, `BankPayments` 28, `CashPayments` 29)
// are one design: each reads its controls into a VoucherEntry, hands it to the functions of
// VoucherValidation.h, VoucherPosting.h and VoucherLoading.h, and shows what they return. The
// differences of the four are the rows of VoucherRules, so every rule is written once.
//
// Field names are the names of the window's controls and members; texts are held as the
// boxes show them ("0.00; (0.00)" totals, typed cheque dates), and the engine reads them the
// way the save reads a box (documents/BoxReadings.h).

#include "documents/BoxReadings.h"
#include "documents/DocumentTypes.h"
#include "documents/PrintHandOver.h"
#include "documents/WriteDocument.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vouchers {

// The box readings every document window shares.
using documents::AmountValue;
using documents::IsBlankKey;
using documents::PlainReading;
using documents::SignedReading;
using documents::WholeValue;

// Document types of the four vouchers (`Transactions.TranType`).
enum class VoucherType : int {
    BankReceipt = documents::kBankReceiptType,
    CashReceipt = documents::kCashReceiptType,
    BankPayment = documents::kBankPaymentType,
    CashPayment = documents::kCashPaymentType,
};

// The option array `RecOpt`: index 0 the party kind, index 1 the petty kind.
enum class VoucherKind : int {
    Party = 0,  // "Receipt From Customer" / "Payment To Vendor": allocation grid `AgingGrid`
    Petty = 1,  // "Petty Receipt" / "Petty Payment": voucher-lines grid `Grid`
};

// Rows offered by the two grids of a voucher window; blank rows pad them to these counts.
inline constexpr int kAllocationRows = 50;
inline constexpr int kPettyLines = 200;

// Fixed accounts the vouchers post to.
inline constexpr std::int64_t kAdvanceIncomeTaxDeducted = 14001001;
inline constexpr std::int64_t kIncomeTaxDeductedOfOtherParties = 22001001;
inline constexpr std::int64_t kSalesTaxPayable = 22001002;
inline constexpr std::int64_t kFloodTaxPayable = 22001004;
inline constexpr std::int64_t kDiscountEarned = 40001003;
inline constexpr std::int64_t kDiscountGivenToParties = 60001002;

// The differences between the four vouchers (their names, rights and find dialogs are the
// type table's, documents/DocumentTypes.h).
struct VoucherRules {
    VoucherType type;
    int tranType;                  // 38, 39, 28, 29
    bool receipt;                  // receipts credit a customer; payments debit a vendor
    const char* agingTable;        // settlement rows: "AgingDr" (receipts), "AgingCr" (payments)
    const char* agingKey;          // the column that keeps a row and goes into the invoice list:
                                   // "DocNo" (receipts), "VendorInvNo" (payments)
    bool chequeBoxes;              // `ChqNo` and `ChqDt` exist and go to `D1`, `D1Date` (38, 28)
    bool drawnOnBankBox;           // `ChqBank` exists and goes to `Text4` (38)
    const char* paymentMode;       // `Text3`: "Cheque" or "Cash"
    const char* natureParty;       // `Nature` of the party kind
    const char* naturePetty;       // `Nature` of the petty kind
    const char* partyOption;       // caption of `RecOpt(0)`
    const char* pettyOption;       // caption of `RecOpt(1)`
    const char* summaryStart;      // amount summary: "Chq Rec Rs.", "Cash Rec Rs.", ...
    const char* partyLineDesc;     // "Cheque Rcvd - Invoices ", "Cash Rcvd - Invoices ", ...
    bool counterLinePerPettyLine;  // petty: one bank/cash line per voucher line (39, 29), or one
                                   // line for the total (38, 28)
    const char* partyMessage;      // "Select a correct account from where payment has been received."
    const char* accountMessage;    // "Select correct bank account." / "Select correct cash account."
    const char* foreignInvoice;    // "Sale Invoice No. " / "Purchase Invoice No. "
    int partyMainType;             // party pick list: customers 120, vendors 210
    int accountMainType;           // bank (110) or cash (100) pick list
    documents::NoteBankColumn noteBank;  // what the note prints as the cheque's bank: `Text4`, or
                                         // `Text2` (28: the name of the bank paid from)
};
const VoucherRules& RulesOf(VoucherType type);

// One row of the allocation grid (`AgingTran`): the columns of `AgingDr` (receipts) or
// `AgingCr` (payments) as the grid holds them. Serial is the stored row's key (0 for a row
// that is not stored yet); a stored row is rewritten in place and keeps it.
struct AllocationRow {
    std::int64_t Serial = 0;
    db::Value DocNo;        // receipts: our invoice number (the key); payments: our bill number
    db::Value DocNo2;
    db::Value VendorInvNo;  // payments only: the vendor's invoice number (the key)
    db::Value TranDate;     // date of the invoice or bill
    db::Value TranDate2;
    db::Value PartyCode;    // the party the invoice or bill belongs to
    db::Value TranType;
    db::Value TrAmount;
    db::Value TrAmountExTax;
    db::Value Return;
    db::Value Payment;
    db::Value WHTaxRt;
    db::Value WHTax;
    db::Value FloodTaxRt;
    db::Value FloodTax;
    db::Value STRt;
    db::Value STax;
    db::Value Discount;
    db::Value AdvAdj;
    db::Value TotPayment;
    db::Value FYID;
    db::Value CompanyID;
    db::Value DocType;      // the type of the invoice or bill (with DocNo, the document settled)
};

// One row of the voucher-lines grid (`SubTran`, columns "Account Code", "Account Name",
// "Description", "Amount"). Amount is `Credit` on receipts and `Debit` on payments. Serial is
// the stored line's key (0 for a new line).
struct PettyLine {
    std::int64_t Serial = 0;
    db::Value AccCode;  // Null (or blank) = no account: the line is dropped by the save
    db::Value AccName;
    db::Value Desc;     // Null (or blank): the save gives it the voucher's remarks
    db::Value Amount;
};

using documents::PickListValue;

// What the voucher window holds.
struct VoucherEntry {
    VoucherType type = VoucherType::BankReceipt;
    VoucherKind RecOpt = VoucherKind::Party;
    bool Adding = true;           // a new voucher is on screen
    std::int32_t TranNo = 0;      // the stored voucher on screen (0 while adding)
    QString LoadedDocNo;          // its serial as loaded (the duplicate check of an edit)

    QString DocNo;                // Serial No, as typed
    QDate TrDate;
    QString PartyCode;            // party code box and name (the name only when the code is found)
    QString PartyAcc;
    QString BankCode;             // bank or cash account code box and name
    QString BankAcc;
    QString ChqNo;                // cheque number, cheque date (as typed), drawn-on bank
    QString ChqDt;
    QString ChqBank;
    PickListValue JobList;
    PickListValue EmpList;
    QString Desc;                 // remarks
    bool PostOpt = false;         // Posted box
    bool CancelOption = false;    // Cancel box

    // Allocation totals as the boxes show them ("0.00; (0.00)").
    QString Amt = QStringLiteral("0.00");        // bank or cash amount
    QString Amt2Party = QStringLiteral("0.00");  // total credited (receipts) or debited (payments) to the party
    QString AdvTxt = QStringLiteral("0.00");     // new advance
    QString WHTax = QStringLiteral("0.00");
    QString FloodTax = QStringLiteral("0.00");
    QString GSTax = QStringLiteral("0.00");
    QString AdvAdj = QStringLiteral("0.00");
    QString Disc = QStringLiteral("0.00");
    QString TAmt = QStringLiteral("0.00");       // petty total ("0.00", negative with a minus)

    // `AmountInWords(WordsAmount(entry))`, computed by the window: the save stores it in
    // `WordsAmt` followed by " only.".
    QString AmountWords;

    std::vector<AllocationRow> allocations;  // `AgingTran` rows, stored ones first
    std::vector<PettyLine> pettyLines;       // `SubTran` rows, stored ones first
};

// The session values the engine needs (from `Parent`).
using VoucherSession = documents::DocumentSession;

// The key of an allocation row for its voucher: `DocNo` on receipts, `VendorInvNo` on payments.
const db::Value& AllocationKey(const AllocationRow& row, VoucherType type);

// ---- New voucher ------------------------------------------------------------------------
// The Posted box of a new voucher from the posting preference: ticked for 1, unticked for 0,
// nullopt (leave it as it is) for any other value.
std::optional<bool> PostedPreset(int autoPost);
// A blank voucher as `NewRecord` puts it on screen: adding mode, the proposed serial, today's
// date (or `today` when given), every box empty, "0.00" advance, the Cancel box unticked, the
// Posted box from the preset (else from `previous`), 50 blank allocation rows and 200 blank
// lines. The kind stays that of `previous`.
VoucherEntry NewVoucherEntry(VoucherType type, const VoucherEntry& previous, std::int64_t nextSerial,
                             const VoucherSession& session, QDate today = QDate());
// Pads the grids with blank rows up to 50 and 200 (stored rows are never dropped).
void PadGrids(VoucherEntry& entry);

// The amount whose words go into `WordsAmt`: the plain reading of `Amt2Party` on a party
// voucher, of `TAmt` on a petty voucher.
double WordsAmount(const VoucherEntry& entry);

} // namespace vouchers
