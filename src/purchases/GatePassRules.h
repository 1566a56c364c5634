#pragma once
// The inward gate pass (type 20) as plain values: goods received at the gate from a vendor, one
// `Transactions` header and its `StockFlow` lines on the inward side, no ledger line and no
// payable row. The window `GatePassesIn` reads its controls into a GatePassEntry, calls these
// functions and shows what they return; none of them touches a widget.
//
//   EditingRecord:    LoadGatePass(Parent->LedgerRef, session, &entry)   (complete or nothing)
//   ComputeTotals:    ComputeGatePassTotals(lines)
//   ValidateAndSave:  if (auto refusal = ValidateGatePass(entry, session)) { show it; return; }
//                     SaveGatePass(entry, session)   (one transaction, serial re-checked inside)
//
// A gate pass is always stored posted; whether its lines count in stock is the company's
// setting at the time of each save (`Parent.InvIGP`, stamped into `InvLedger`).

#include "app/Session.h"
#include "documents/DocumentTypes.h"
#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSteps.h"
#include "documents/LineChecks.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/forms/ColumnDef.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace purchases {

using documents::kGatePassInType;

// Texts of the checks ("Cannot Save", information icon).
inline constexpr const char* kGatePassSerialTaken = documents::kSerialTakenText;
inline constexpr const char* kGatePassDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kGatePassDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kGatePassBadVendor = "Select a correct vendor.";
inline constexpr const char* kGatePassBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kGatePassBadLocation = "Select a correct location of inventory.";

// The session values a gate pass needs (from `Parent`).
struct GatePassSession : documents::DocumentSession {
    int SLocation = 0;       // the location a new gate pass proposes
    int InvIGP = 0;          // `InvLedger` of every save: 1 left out of stock, 0 counted
    int InvPB = 0;           // `InvLedger` of a purchase bill made from a gate pass
    QString CurrencySymbol;  // in the summary of the saved lines
};
GatePassSession GatePassSessionOf(const app::SessionValues& session);

// What the window holds: the trade header (`D1` the vendor's delivery challan number, `D2` the
// purchase order number, each with its date as typed; `PartyGST`, `PartyNTN` and `Terms` hidden
// boxes the vendor look-up fills; `ConvLbl1` the conversion mark `Text9`, shown, never written
// by a save; the hidden totals TExc, GST, SED and TInc) and what only a gate pass has.
struct GatePassEntry : documents::TradeHeader {
    GatePassEntry() { TranType = kGatePassInType; }

    QString SupplyTime;  // `Text6`
    QString Vehicle;     // `Text7`
    QString Driver;      // `Text8`
};

// ---- The line grid ------------------------------------------------------------------------------

// The grid of the inward documents (the gate pass, the purchase requisition): code, description
// (with the Product Serials button), quantity in `StockIn`, unit and the packing column (captioned
// and aligned as the document says) shown; rate, amounts and taxes hidden; discounts to two
// decimals; 500 rows; the pick list 7800 twips wide, 320 twips under the current row's top.
documents::StockGridConfig InwardGridConfig(const QString& packingCaption, forms::Align packingAlign);
// The inward grid with "Packing Detail"; price, discount and taxes hidden yet computed (taxes in
// whole units, a half to the even unit, typed tax amounts kept).
documents::StockGridConfig GatePassGridConfig();
// The rate from `PurchasePrice`, the first tax rate copied, no short-stock warning.
documents::LineCheckConfig GatePassLineChecks();

// ---- Numbering and totals -----------------------------------------------------------------------

std::int64_t NextGatePassSerial(const documents::DocumentSession& session,
                                const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                db::Status* status = nullptr);

// The four hidden totals as their boxes show them: TExc the amounts before discount, GST and
// SED the taxes, TInc the values including tax.
struct GatePassTotals {
    double TExc = 0;
    double GST = 0;
    double SED = 0;
    double TInc = 0;
};
GatePassTotals ComputeGatePassTotals(const std::vector<documents::StockLine>& lines);

// ---- Checks and the save ------------------------------------------------------------------------

// A serial that is empty or not a number is refused first, without looking it up. Then in order:
// the serial taken by another gate pass of the company and year (focus to DocNo), the date within
// the year, a vendor name, the job empty or an entry of its list, the location an entry of its.
std::optional<documents::Refusal> ValidateGatePass(const GatePassEntry& entry, const documents::DocumentSession& session,
                                                   const std::shared_ptr<db::Database>& database =
                                                       db::Database::Current());

// The header columns but the stamps; a stored gate pass keeps its `Text9`.
documents::HeaderColumns ComputeGatePassHeader(const GatePassEntry& entry, const GatePassSession& session);
// The kept lines of an inward document (gate pass, requisition), numbered 1..n in grid order, in
// `StockIn`, at the location chosen in its list, with its job (0 for none).
documents::ChildRows InwardLineBatch(const documents::TradeHeader& header);
// The kept lines, numbered 1..n, at the chosen location, with the gate pass's job.
documents::ChildRows ComputeGatePassLines(const GatePassEntry& entry);
// The text of the kept lines the conversions carry: documents::LineNarration in `StockIn`,
// with the taxes.
QString GatePassLineSummary(const std::vector<documents::StockLine>& lines, const QString& currencySymbol);

documents::Document GatePassDocument(const GatePassEntry& entry, const GatePassSession& session);
// One transaction; the serial checked again inside it. A stored gate pass that is gone is
// refused with "Record Not Found".
documents::SaveResult SaveGatePass(const GatePassEntry& entry, const GatePassSession& session,
                                   const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- The purchase order reference --------------------------------------------------------------

// Leaving "Purchase Order No." (`D2`): the date, as its box shows it ("Short Date"), of the posted,
// not cancelled purchase order of the company and year whose serial the box holds in plain
// digits; nothing when the text names none ("PO-12", "1,000", empty) or none is found.
std::optional<QString> PurchaseOrderDate(const QString& d2, const documents::DocumentSession& session,
                                         const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Load and delete ----------------------------------------------------------------------------

// The gate pass `tranNo` of the company and year into *loaded (header only; the lines are the
// grid's). Null columns load empty; *loaded changes only when the whole row was read.
documents::LoadResult LoadGatePass(std::int32_t tranNo, const documents::DocumentSession& session,
                                   GatePassEntry* loaded,
                                   const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes the gate pass `tranNo` of the company and year with its lines (documents::
// DeleteStoredDocument); *found false (nothing changed) when it is no longer there.
db::Status DeleteGatePass(std::int32_t tranNo, const documents::DocumentSession& session, bool* found,
                          const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- What a conversion into a purchase bill takes ------------------------------------------------

// Captured by the save that starts a conversion (after-save code 3 or 4), so that the tick uses
// the gate pass that was saved whatever the window shows meanwhile.
struct GatePassCapture {
    std::int32_t TranNo = 0;
    std::uint8_t afterSave = 0;  // 3: with sales tax, 4: without
    GatePassEntry entry;         // the header as saved; its lines are the kept ones, in order
    QString LineSummary;
};
GatePassCapture CaptureGatePass(const GatePassEntry& entry, std::int32_t savedTranNo, std::uint8_t afterSave,
                                const QString& currencySymbol);

// The conversions of a saved gate pass into a purchase bill (after-save code 3 with sales tax,
// right 56; 4 without, right 58), each with the bill's window and the mark in the gate pass's
// `Text9`.
documents::ConversionTarget GatePassBillInstance(std::uint8_t afterSave);

} // namespace purchases
