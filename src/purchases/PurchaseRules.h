#pragma once
// The purchase documents as plain values: purchase bills with sales tax (`PurchaseBills`,
// type 21), without sales tax (`PurchaseBillsSimple`, 22) and purchase returns / debit notes
// (`PurchaseReturns`, 25). The one window class of the three reads its controls into a
// PurchaseEntry (the trade header and what only a purchase has), calls these functions and
// shows what they return; none of them touches a widget.
//
//   NewRecord:        entry = NewPurchaseEntry(type, serial, today, Parent->SLocation, Parent->AutoPost, PostOpt);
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
#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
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
    // Previous and Next: 58 on both bills (the non-tax bill's own right 59 guards its finder and
    // drill-down only), 62 on returns.
    int openRight;
    bool lineTaxes;                // the tax totals are posted on their own lines (21, 25)
    bool isReturn;                 // 25: the money goes the other way
    const char* vendorMissing;     // check 7
    const char* cashVendorOwed;    // check 8
    const char* receivedTooMuch;   // check 12
    const char* layout;            // the printed document, as the type table names it
};
const PurchaseRules& PurchaseRulesOf(PurchaseType type);

// Texts of the checks shared by the three documents ("Cannot Save", information icon).
inline constexpr const char* kPurchaseDuplicateSerial = documents::kSerialTakenText;
inline constexpr const char* kPurchaseDateBeforeYear =
    "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kPurchaseDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kPurchaseNumberNotNumeric = "Purchase number must be a numeric figure.";
inline constexpr const char* kPurchaseVendorInvoiceMissing = "Select correct vendor invoice number.";
inline constexpr const char* kPurchaseExpenseMissing = "Select a correct expense account.";
inline constexpr const char* kPurchaseBadLocation = "Select a correct location of inventory.";
inline constexpr const char* kPurchaseBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kPurchaseBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";

// What a purchase window holds: the trade header (`D1` the vendor's invoice number and `D1Dt`
// its date; `D2` the purchase order number of a bill or the bill a return returns; `D2Dt` the
// order's date of a bill, as typed; `Received` what was paid at the bill or received back at
// the return) and what only a purchase has.
struct PurchaseEntry : documents::TradeHeader {
    PurchaseEntry() { TranType = static_cast<int>(PurchaseType::Bill); }
    PurchaseType type() const { return static_cast<PurchaseType>(TranType); }

    QDate D2DtValue;                     // returns: the date picker D2Dt, the date of the bill returned
    int NoteType = kPurchaseReturnNote;  // returns: the list index of "Nature of Debit Note"
};

// ---- Serials and new documents ---------------------------------------------------------------

// The serial a new document gets (documents::NextSerialOfType of its type).
std::int64_t NextPurchaseSerial(PurchaseType type, const PurchaseSession& session,
                                const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                db::Status* status = nullptr);

// A new document as NewRecord leaves it: the serial, today's date (also in a return's D2Dt),
// the proposed expense account (its name is the window's look-up), the default location by
// id, the first note type, every amount 0, 500 blank line rows. The Posted box follows
// `autoPost`: 1 ticked, 0 unticked, any other value as it was (`postOptShown`).
PurchaseEntry NewPurchaseEntry(PurchaseType type, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                               int autoPost, bool postOptShown);

// ComputeTotals: the line sums into GrTot, Disc, GST, SED, TExc and TInc; GTotal = TInc +
// AddTax - Discount, NetTotal = GTotal + Carriage, Balance = NetTotal - Received, each as its
// box shows it (two decimals). The words of `AmtWords` are those of PlainFigure(NetTotal).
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

// The checks in their order; the first that fails gives its refusal ("Cannot Save"; the
// duplicate serial moves the focus to `DocNo`):
//    1. duplicate serial; 2. 3. the date within the financial year; 4. numeric serial;
//   (returns: numeric purchase number `D2`); 5. vendor invoice number; 6. expense account;
//    7. vendor; 8. the cash purchase vendor with a balance owed; 9. location;
//   10. 11. job and employee empty or an entry of their lists; 12. the amount paid (received)
//   neither negative nor above the net total. A failed duplicate query refuses with the save-failure message.
std::optional<documents::Refusal> ValidatePurchase(const PurchaseEntry& entry, const PurchaseSession& session,
                                                   const std::shared_ptr<db::Database>& database =
                                                       db::Database::Current());
// The checks after the duplicate serial (no database).
std::optional<documents::Refusal> ValidatePurchaseEntries(const PurchaseEntry& entry, const PurchaseSession& session);

// ---- The rows of a save ----------------------------------------------------------------------

// `InvLedger` of the header: a bill stores the stock-movement setting `Parent.InvPB` (any
// value but 0 is Yes); a return stores 1 when the setting is 1, or when the setting is 0 and the
// return is a rate adjustment; else 0 (setting 2 stores 0 whatever the note).
int PurchaseInvLedger(PurchaseType type, int invPB, int noteType);

// The header columns (the writer adds the company, year, user and time stamps).
documents::HeaderColumns ComputePurchaseHeader(const PurchaseEntry& entry, int invPB);

// The stock lines: the rows with an item code in grid order, numbered 1..n, stamped with the
// document's location and job (0 when none), `Packs` and `PackPcs` 1, the quantity in
// `StockIn` (bills) or `StockOut` (returns); stored lines keep their FlowId.
documents::ChildRows ComputePurchaseStockLines(const PurchaseEntry& entry);

// The text the ledger lines carry: documents::LineNarration of the lines in the document's
// quantity column, with the taxes on 21 and 25.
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
// totals. Null columns load as empty texts or 0.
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
// bill, and when the query fails (LinkedDocumentDate.h).
std::optional<ReturnedBill> LookupReturnedBill(const QString& d2, const PurchaseSession& session,
                                               const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace purchases
