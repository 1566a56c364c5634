#pragma once
// The purchase order (type 92) as plain values: what the window `PurchaseOrders` holds, its
// numbering, checks, the rows of its save, its load and delete, and the purchase bill (type 21 or 22) a saved order is turned into. None of these touches
// a widget; the window reads its controls into a PurchaseOrderEntry and shows what they return.
//
//   NewRecord:        documents::ReadDefaultTerms(documents::DefaultTermsOf::PurchaseOrders, companyId, &terms)
//   EditingRecord:    LoadPurchaseOrder(Parent->LedgerRef, session, &entry)  (complete or nothing)
//   ValidateAndSave:  if (auto refusal = ValidatePurchaseOrder(entry, session)) { show it; return; }
//                     SavePurchaseOrder(entry, session)
//                     capture = CaptureOrder(entry, saved.TranNo)        (what a conversion uses)
//   the tick:         ConvertPurchaseOrder(capture, OrderBillType::Tax, session, today)
//
// An order posts nothing: it is stored posted, with `InvLedger` 1, so its lines never count in
// stock. A conversion writes the bill's header, ledger lines, stock lines and payable row and
// the mark on the order in one transaction.

#include "app/Session.h"
#include "documents/DocumentTypes.h"
#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/LineChecks.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace purchases {

using documents::kPurchaseOrderType;
inline constexpr std::int64_t kPurchasesAccount = 50001002;  // "Purchases"

// The session values an order and its conversions need (from `Parent`).
struct PurchaseOrderSession : documents::DocumentSession {
    int SLocation = 0;  // `Parent.SLocation`: the location of the order, its lines and its bills
    int InvPB = 0;      // `Parent.InvPB`: `InvLedger` of a bill made from an order
    int InvIGP = 0;     // `Parent.InvIGP`: `InvLedger` of a gate pass made from an order
};
PurchaseOrderSession PurchaseOrderSessionOf(const app::SessionValues& session);

// Texts of the order's checks ("Cannot Save", information icon).
inline constexpr const char* kOrderSerialTaken = documents::kSerialTakenText;
inline constexpr const char* kOrderDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kOrderDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kOrderBadVendor = "Select a correct vendor.";
inline constexpr const char* kOrderBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kOrderBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";

// What the window holds: the trade header (`D1Dt` the date to be delivered, `ConvLbl1` and
// `ConvLbl2` the stored marks `Text9` and `Text10`, shown and never saved; the totals TExc, GST,
// SED and TInc) and the terms and conditions.
struct PurchaseOrderEntry : documents::TradeHeader {
    PurchaseOrderEntry() { TranType = kPurchaseOrderType; }

    QString Conditions;  // "Terms & Conditions" (`Text8`)
};

// ---- The line grid ----------------------------------------------------------------------------

// Columns 0, 2, 3, 4, 5, 9, 11, 12, 14, 15 and 16 shown, the quantity in `StockIn`, column 17
// captioned "Packing Detail", typed tax amounts kept, discounts to two decimals.
documents::StockGridConfig PurchaseOrderGridConfig();
// The rate from `PurchasePrice`, the first tax rate copied, no short-stock warning.
documents::LineCheckConfig PurchaseOrderLineChecks();

// ---- Numbering, totals, terms -----------------------------------------------------------------

// The serial a new order gets (documents::NextSerialOfType).
std::int64_t NextPurchaseOrderSerial(const PurchaseOrderSession& session,
                                     const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                     db::Status* status = nullptr);

// The totals strip from the lines as its boxes show them: TExc the gross amounts, GST and SED
// the taxes, TInc the value including tax; the words are those of PlainFigure(TInc).
struct PurchaseOrderTotals {
    double TExc = 0;
    double GST = 0;
    double SED = 0;
    double TInc = 0;
    double wordsAmount = 0;
};
PurchaseOrderTotals ComputePurchaseOrderTotals(const std::vector<documents::StockLine>& lines);

// ---- Checks and the save ----------------------------------------------------------------------

// The checks in their order: 1. the serial taken (only looked up when it is a number); 2. 3. the
// date within the financial year; 4. a numeric serial; 5. a vendor name; 6. 7. the job and the
// employee empty or entries of their lists.
std::optional<documents::Refusal> ValidatePurchaseOrder(const PurchaseOrderEntry& entry,
                                                        const PurchaseOrderSession& session,
                                                        const std::shared_ptr<db::Database>& database =
                                                            db::Database::Current());

// The header columns but the stamps; a stored order leaves `Text9` and `Text10` as they are.
documents::HeaderColumns ComputePurchaseOrderHeader(const PurchaseOrderEntry& entry, const PurchaseOrderSession& session);
// The kept lines, numbered 1..n, at the session's location, with the order's job.
documents::ChildRows ComputePurchaseOrderLines(const PurchaseOrderEntry& entry, const PurchaseOrderSession& session);
// The text of the kept lines the bills' ledger lines carry: documents::LineNarration in
// `StockIn`, with the taxes, and the fixed " @Rs." before each rate.
QString PurchaseOrderLineSummary(const std::vector<documents::StockLine>& lines);

documents::Document PurchaseOrderDocument(const PurchaseOrderEntry& entry, const PurchaseOrderSession& session);
// One transaction; the serial checked again inside it.
documents::SaveResult SavePurchaseOrder(const PurchaseOrderEntry& entry, const PurchaseOrderSession& session,
                                        const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Load and delete --------------------------------------------------------------------------

// The order `tranNo` of the company and year into *loaded (header only; the lines are the
// grid's). Null columns load empty; *loaded changes only when the whole row was read.
documents::LoadResult LoadPurchaseOrder(std::int32_t tranNo, const PurchaseOrderSession& session,
                                        PurchaseOrderEntry* loaded,
                                        const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes the order `tranNo` of the company and year with its lines (documents::
// DeleteStoredDocument); *found false (nothing changed) when it is no longer there.
db::Status DeletePurchaseOrder(std::int32_t tranNo, const PurchaseOrderSession& session, bool* found,
                               const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Conversion into a purchase bill -----------------------------------------------------------

enum class OrderBillType : int {
    Tax = 21,     // "Convert Purchase (Tax)": `PurchaseBills`
    NonTax = 22,  // "Convert Purchase": `PurchaseBillsSimple`
};

// What a conversion takes from the order, captured by the save that starts it: the order as
// saved, with its kept lines in their saved order.
struct OrderCapture {
    std::int32_t OrderTranNo = 0;
    PurchaseOrderEntry order;
};
OrderCapture CaptureOrder(const PurchaseOrderEntry& entry, std::int32_t savedTranNo);

// The after-save codes of the two bill conversions.
inline constexpr std::uint8_t kOrderToTaxBill = 3;
inline constexpr std::uint8_t kOrderToBill = 2;
// The after-save code of the conversion into an inward gate pass.
inline constexpr std::uint8_t kOrderToGatePass = 4;

// The conversion of an order into the bill of `type`: the right (56 or 58), the after-save code,
// the bill's window and the mark in the order's `Text10`.
documents::ConversionTarget OrderBillInstance(OrderBillType type);

// The conversion of an order into an inward gate pass: right 152, the gate pass window and the
// mark in the order's `Text9`.
documents::ConversionTarget OrderGatePassInstance();

// The mark written into the order's `Text10`.
QString ConversionMark(OrderBillType type, std::int64_t billSerial);

// What a purchase bill made by conversion takes from its source as it was saved (an order, an
// inward gate pass): the header as the bill takes it (vendor, terms, remarks, the references
// `D2` and `D2Dt`, employee, job, location, Cancel, the tax totals GST and SED and the total
// including tax TInc) with the kept lines, their narration, and whether the lines keep their
// product serials.
struct BillSource {
    documents::TradeHeader header;
    QString summary;
    bool productSerials = false;
};

// The bill of `type` made from a source, with the serial given, dated `today`, posted as the
// session posts, with `invPB` as its `InvLedger`: the header (the expense account "Purchases"
// and the vendor, `D1` empty, the source's tax totals on both kinds of bill), two to four ledger
// lines (the purchases net of line discounts debited, the taxes of the bill with sales tax, the
// vendor credited with what is owed), one stock line per source line (1..n, without packing,
// without taxes on the bill without sales tax) and the payable row with an empty vendor invoice
// number. What is owed: the total including tax, or on the bill without sales tax the lines'
// values net of their discounts.
documents::Document ConvertedPurchaseBill(const BillSource& source, OrderBillType type, std::int64_t billSerial,
                                          const QDate& today, const documents::DocumentSession& session, int invPB);

// The bill of a captured order, with the serial given (ConvertedPurchaseBill): the order's
// serial and date as the bill's purchase order reference, its employee and job, the session's
// location.
documents::Document ConvertedBill(const OrderCapture& order, OrderBillType type, std::int64_t billSerial,
                                  const QDate& today, const PurchaseOrderSession& session);

// Makes the bill in one transaction (documents::WriteConversion): the next serial of its type,
// the bill's rows and the mark on the order. Nothing is written when any step fails. The
// result's save carries the bill's TranNo, its serial the bill's serial.
using documents::ConversionResult;
ConversionResult ConvertPurchaseOrder(const OrderCapture& order, OrderBillType type,
                                      const PurchaseOrderSession& session, const QDate& today,
                                      const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace purchases
