#pragma once
// The purchase documents as plain values: purchase bills with sales tax (`PurchaseBills`,
// type 21), without sales tax (`PurchaseBillsSimple`, 22) and purchase returns / debit notes
// (`PurchaseReturns`, 25). The one window class of the three reads its controls into a
// PurchaseEntry, calls these functions and shows what they return; none of them touches a
// widget.
//
//   NewRecord:        entry = NewPurchaseEntry(type, NextPurchaseSerial(type, session), today,
//                                              Parent->SLocation, Parent->AutoPost, PostOpt);
//   EditingRecord:    LoadPurchase(Parent->LedgerRef, type, session, &entry)   (complete or nothing)
//   ComputeTotals:    ApplyPurchaseTotals(entry)
//   ValidateAndSave:  if (auto refusal = ValidatePurchase(entry, session)) { show it; return; }
//                     SavePurchase(entry, session, Parent->InvPB, Parent->CurrencySymbol)
//   D2_LostFocus:     if (auto bill = LookupReturnedBill(D2.text(), session)) { fill D1, D1Dt, D2Dt }
//
// A save writes one header row, the stock lines of the grid, the ledger lines and the payable
// open-item row (`AgingCr`) in one transaction through documents::WriteDocument. A bill opens
// an open item of its balance; a return joins the open item of the bill it returns and lowers
// it by the return's own balance.

#include "documents/DocumentLifeCycle.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace purchases {

using PurchaseSession = documents::DocumentSession;

enum class PurchaseType : int {
    Bill = 21,        // "Purchases (Sales Tax)"
    BillSimple = 22,  // "Purchases (Non Tax)"
    Return = 25,      // "Purchase Returns / Debit Notes"
};

// Fixed accounts the purchase documents post to.
inline constexpr std::int64_t kCashInHand = 10001001;
inline constexpr std::int64_t kSalesTaxPayable = 22001002;
inline constexpr std::int64_t kFurtherTaxPayable = 22001003;
inline constexpr std::int64_t kCarriageInwards = 50001004;
// The retail / cash purchase account, which may stand in the vendor box of a purchase with
// no named supplier; such a document must be settled in full at once.
inline constexpr const char* kCashPurchaseVendor = "21001001";

// Captions of the totals boxes of `PurchaseBillsSimple` (kept as the system words them).
inline constexpr const char* kAdditionalDiscountCaption = "Additonal Discount ";
inline constexpr const char* kGrossTotalCaption = "Gross Total ";

// "Nature of Debit Note" (`NoteType`) of a return, by list index; stored in `Text7`.
inline constexpr int kPurchaseReturnNote = 0;  // "Purchase Return (Reduces Inventory)"
inline constexpr int kRateAdjustmentNote = 1;  // "Rate Adjustment (No Change in Inventory)"
QStringList NoteTypeEntries();

// How the three documents differ.
struct PurchaseRules {
    PurchaseType type;
    int tranType;                  // 21, 22, 25
    const char* quantityField;     // the grid's quantity column: "StockIn" (bills), "StockOut" (returns)
    const char* proposedExpense;   // `IncomeCode` of a new document
    int postRight;                 // the right that enables the Post button: 161, 162, 163
    int openRight;                 // Previous and Next: 58 (bills), 62 (returns)
    bool lineTaxes;                // the tax totals are posted on their own lines (21, 25)
    bool isReturn;                 // 25: the money goes the other way
    const char* vendorMissing;     // check 7
    const char* cashVendorOwed;    // check 8
    const char* receivedTooMuch;   // check 12
    const char* layout;            // the printed document: "PurchaseBill1", "PurchaseBill", "PReturn"
};
const PurchaseRules& PurchaseRulesOf(PurchaseType type);

// Texts of the checks shared by the three documents ("Cannot Save", information icon).
inline constexpr const char* kPurchaseDuplicateSerial =
    "This Serial No. already exists. Saving this would create duplicate values.";
inline constexpr const char* kPurchaseDateBeforeYear =
    "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kPurchaseDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kPurchaseSerialNotNumeric = "Serial number must be a numeric figure.";
inline constexpr const char* kPurchaseNumberNotNumeric = "Purchase number must be a numeric figure.";
inline constexpr const char* kPurchaseVendorInvoiceMissing = "Select correct vendor invoice number.";
inline constexpr const char* kPurchaseExpenseMissing = "Select a correct expense account.";
inline constexpr const char* kPurchaseBadLocation = "Select a correct location of inventory.";
inline constexpr const char* kPurchaseBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kPurchaseBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";

// What a purchase window holds. Texts are as the controls show them; the totals boxes as the
// totals routine wrote them ("0.00; (0.00)").
struct PurchaseEntry {
    PurchaseType type = PurchaseType::Bill;
    bool Adding = true;           // a new document is on screen
    std::int32_t TranNo = 0;      // the stored document on screen (0 while adding)
    QString LoadedDocNo;          // its serial as loaded (the duplicate check of an edit)

    QString DocNo;                // "Serial No"
    QDate TrDate;
    QString D1;                   // "Vendor Invoice No."
    QString D1Dt;                 // its date, as typed
    QString D2;                   // bills: "Purchase Order No."; returns: "Purchase No." (the bill returned)
    QString D2Dt;                 // bills: the "Dated" text box beside D2
    QDate D2DtValue;              // returns: the date picker D2Dt, the date of the bill returned
    int NoteType = kPurchaseReturnNote;  // returns: the list index of "Nature of Debit Note"

    QString IncomeCode;           // "Expense Account"
    QString IncomeAcc;            // its name, empty when the code names no account
    QString PartyCodeTxt;         // the vendor
    QString PartyNameTxt;         // empty when the code names no account
    QString PartyAddress;
    QString PartyTel;
    QString PartyGST;
    QString PartyNTN;
    QString Terms;                // "Terms of Payment"
    QString Desc;                 // "Remarks"
    documents::PickListValue JobList;
    documents::PickListValue EmpList;
    documents::PickListValue LocationList;
    bool CancelOption = false;
    bool PostOpt = false;

    // Typed amounts.
    QString Discount = QStringLiteral("0.00");
    QString AddTax = QStringLiteral("0.00");
    QString Carriage = QStringLiteral("0.00");
    QString Received = QStringLiteral("0.00");  // paid at the bill; received back at the return
    // Computed totals.
    QString GrTot = QStringLiteral("0.00");
    QString Disc = QStringLiteral("0.00");
    QString GST = QStringLiteral("0.00");
    QString SED = QStringLiteral("0.00");
    QString TExc = QStringLiteral("0.00");
    QString TInc = QStringLiteral("0.00");
    QString GTotal = QStringLiteral("0.00");
    QString NetTotal = QStringLiteral("0.00");
    QString Balance = QStringLiteral("0.00");

    // Every row of the line grid, blank rows included, as documents::ReadStockLines gives them.
    std::vector<documents::StockLine> lines;
};

// ---- Header list, serials and new documents ----------------------------------------------

// The header list of the window (`Tran`): the documents of the type in the company and year
// by serial.
db::Sql PurchaseHeaderListSql(PurchaseType type, const PurchaseSession& session);

// The serial a new document gets: the highest serial of its type in the company and year plus
// 1 (gaps are never filled); 1 for the first, and after a failed read (the failure in *status).
std::int64_t NextPurchaseSerial(PurchaseType type, const PurchaseSession& session,
                                const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                db::Status* status = nullptr);

// A new document as NewRecord leaves it: the serial, today's date (also in a return's D2Dt),
// the proposed expense account (its name is the window's look-up), the default location by
// id, the first note type, every amount "0.00", 500 blank line rows. The Posted box follows
// `autoPost`: 1 ticked, 0 unticked, any other value as it was (`postOptShown`).
PurchaseEntry NewPurchaseEntry(PurchaseType type, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                               int autoPost, bool postOptShown);

// ComputeTotals: the line sums into GrTot, Disc, GST, SED, TExc and TInc; a typed amount that
// is not a number becomes "0.00"; GTotal = TInc + AddTax - Discount, NetTotal = GTotal +
// Carriage, Balance = NetTotal - Received. The words of `AmtWords` are those of
// documents::PlainReading(NetTotal).
void ApplyPurchaseTotals(PurchaseEntry& entry);

// What the Save and print buttons do before they save.
enum class PurchaseSaveStart {
    Save,     // save at once
    Ask,      // ask the posted-edit question (documents::ConfirmPostedEdit) first
    Nothing,  // the click does nothing (a stored posted document, the Post button disabled and a
              // posting preference other than 0 and 1)
};
PurchaseSaveStart PurchaseSaveClick(bool adding, bool postOpt, bool postButtonEnabled, int autoPost);

// ---- Checks --------------------------------------------------------------------------------

// The duplicate check: true when another document of the type, company and year holds the
// serial typed. A new document may not take a stored serial; a stored one may keep its own
// (compared as a number with the serial it was loaded with). An empty or non-numeric serial is
// never looked up.
bool PurchaseSerialTaken(const PurchaseEntry& entry, const PurchaseSession& session,
                         const std::shared_ptr<db::Database>& database = db::Database::Current(),
                         db::Status* status = nullptr);

// The checks in their order; the first that fails gives its refusal ("Cannot Save"; the
// duplicate serial moves the focus to `DocNo`):
//    1. duplicate serial; 2. 3. the date within the financial year; 4. numeric serial;
//   (returns: numeric purchase number `D2`); 5. vendor invoice number; 6. expense account;
//    7. vendor; 8. the cash purchase vendor with anything but "0.00" owed; 9. location;
//   10. 11. job and employee empty or an entry of their lists; 12. the amount paid (received)
//   not above the net total. A failed duplicate query refuses with the save-failure message.
std::optional<documents::Refusal> ValidatePurchase(const PurchaseEntry& entry, const PurchaseSession& session,
                                                   const std::shared_ptr<db::Database>& database =
                                                       db::Database::Current());
// The checks after the duplicate serial (no database).
std::optional<documents::Refusal> ValidatePurchaseEntries(const PurchaseEntry& entry, const PurchaseSession& session);

// ---- The rows of a save ----------------------------------------------------------------------

// `InvLedger` of the header: a bill stores the stock-movement setting `Parent.InvPB` (any
// value but 0 is Yes); a return stores 1 when the setting is 1 or when it is a rate adjustment,
// else 0.
int PurchaseInvLedger(PurchaseType type, int invPB, int noteType);

// The header columns (the writer adds the company, year, user and time stamps).
documents::HeaderColumns ComputePurchaseHeader(const PurchaseEntry& entry, int invPB);

// The stock lines: the rows with an item code in grid order, numbered 1..n, stamped with the
// document's location and job (0 when none), `Packs` and `PackPcs` 1, the quantity in
// `StockIn` (bills) or `StockOut` (returns); stored lines keep their FlowId.
documents::ChildRows ComputePurchaseStockLines(const PurchaseEntry& entry);

// The text the ledger lines carry: for each row with an item code, "(", name, " - ",
// quantity and unit, " @", currency symbol, rate, " =Rs.", value, on 21 and 25 also
// " +S.Tax Rs.", both taxes, " =Rs.", value including tax, then ") ". Null fields add nothing.
QString PurchaseNarration(const PurchaseEntry& entry, const QString& currencySymbol);

// The ledger lines in their order (see the tables in the .cpp): expense, taxes and carriage
// on one side, vendor and cash on the other; a return is the mirror, cash and vendor first.
std::vector<documents::LedgerLine> ComputePurchaseLedger(const PurchaseEntry& entry, const QString& narration);

// The document's `AgingCr` row: none when cancelled. A bill's row opens the item of its serial,
// vendor invoice number and date with its net total and what was paid; a return's row is
// filed under the bill it returns (`D2`, `D1`, `D2Dt`) and lowers it by the return's balance.
documents::ChildRows ComputePurchasePayable(const PurchaseEntry& entry, const PurchaseSession& session);

// The document as the posting writer takes it. The serial is checked again inside the save for
// a new document and for a stored one whose serial changed.
documents::Document PurchaseDocument(const PurchaseEntry& entry, const PurchaseSession& session, int invPB,
                                     const QString& currencySymbol);

// Writes the document (after ValidatePurchase accepted it) in one transaction. A new document
// is inserted and reads back its TranNo; a stored one is rewritten by the TranNo on screen,
// and refused with "Record Not Found" when it is no longer a document of its type in the
// company and year (or the window names none).
documents::SaveResult SavePurchase(const PurchaseEntry& entry, const PurchaseSession& session, int invPB,
                                   const QString& currencySymbol,
                                   const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Loading ---------------------------------------------------------------------------------

// Loads the document `tranNo` of the type, company and year into *loaded, in editing mode: the
// header fields, the stored lines in serial order padded with blank rows to 500, and the
// totals. Null columns load as empty texts or 0; the four typed amounts read "#0.00; (#0.00)".
// The names of the expense account and the pick lists' texts are the window's look-ups.
// *loaded changes only when the whole document was read.
documents::LoadResult LoadPurchase(std::int32_t tranNo, PurchaseType type, const PurchaseSession& session,
                                   PurchaseEntry* loaded,
                                   const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- The bill a return returns ------------------------------------------------------------------

// What leaving `D2` of a return fills: the bill's vendor invoice number and its date (`D1`,
// `D1Dt`) and the bill's date (`D2Dt`).
struct ReturnedBill {
    QString D1;
    QString D1Dt;
    QDate D2Dt;
};
// The posted, not cancelled bill (21 or 22) of the company and year whose serial is typed in
// `D2`; nullopt (fill nothing) for a text that is not a serial in plain digits, for no such
// bill, and when the query fails (the failure in *status).
std::optional<ReturnedBill> LookupReturnedBill(const QString& d2, const PurchaseSession& session,
                                               const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                               db::Status* status = nullptr);

} // namespace purchases
