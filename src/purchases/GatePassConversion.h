#pragma once
// The conversions of the inward gate pass, as plain values: the gate pass (type 20) a saved
// purchase order becomes when its goods arrive, and the purchase bill (type 21 with sales tax,
// 22 without) a saved gate pass becomes. The source windows run them through
// documents::ConvertDocument: the button (the right, the Cancel box), the save (which captures
// the document saved) and the one-shot tick, which writes the target, its serial and the mark on
// the source in one transaction and opens the target.
//
//   the order's save:      convert.capture(AfterSave, saved.TranNo,
//                                          PurchaseOrderRows(*target, CaptureOrder(entry, saved.TranNo), session));
//   the gate pass's save:  convert.capture(AfterSave, saved.TranNo,
//                                          GatePassBillRows(CaptureGatePass(entry, ...), session));

#include "purchases/GatePassRules.h"
#include "purchases/PurchaseOrderRules.h"

#include "documents/DocumentConversion.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>

namespace purchases {

// ---- Purchase order to inward gate pass ---------------------------------------------------------

inline constexpr const char* kOrderGatePassFailedText =
    "The inward gate pass could not be made from this purchase order, and nothing of it has been written.";

// The gate pass of a captured order, numbered `serial`, dated `today`, posted: the order's vendor,
// terms, remarks, employee and job; `D1` and `D1Date` empty, the order's serial and date in `D2`
// and `D2Date`; the time of the conversion in `Text6`; `TrAmount` and `Balance` the order's total
// excluding tax, `WordsAmt` its words, every other amount 0; the session's location and `InvIGP`;
// one line per order line (1..n, the ordered quantity in `StockIn`, at the session's location,
// with the order's job, without packing or product serials).
documents::Document OrderGatePass(const OrderCapture& order, std::int64_t serial, const QDate& today,
                                  const PurchaseOrderSession& session);

// The rows of the order's conversion `target` (a bill, ConvertedBill, or the gate pass) from the
// captured order, with the session of the tick.
documents::ConversionRows PurchaseOrderRows(const documents::ConversionTarget& target, OrderCapture order,
                                            std::function<PurchaseOrderSession()> session);

// Makes the gate pass of a captured order in one transaction (documents::WriteConversion): the
// next gate pass serial, its rows and the mark "I.G.P. No. " on the order; nothing when any step
// fails.
documents::ConversionResult ConvertOrderToGatePass(const OrderCapture& order, const PurchaseOrderSession& session,
                                                   const QDate& today,
                                                   const std::shared_ptr<db::Database>& database =
                                                       db::Database::Current());

// ---- Inward gate pass to purchase bill ----------------------------------------------------------

// The bill kind of a gate pass conversion's after-save code (3 with sales tax, 4 without).
OrderBillType GatePassBillType(std::uint8_t afterSave);

// The bill of a captured gate pass (ConvertedPurchaseBill), numbered `serial`, dated `today`:
// the pass's vendor, terms, remarks, purchase order reference (`D2`, `D2Dt` as the pass shows
// them), location and job, employee 0; its lines with their product serials; the totals from
// its lines; the narration of its lines in the session's currency; `InvLedger` `InvPB`.
documents::Document GatePassBill(const GatePassCapture& pass, OrderBillType type, std::int64_t serial,
                                 const QDate& today, const GatePassSession& session);

// The rows of the bill the captured gate pass's after-save code names, with the session of the
// tick.
documents::ConversionRows GatePassBillRows(GatePassCapture pass, std::function<GatePassSession()> session);

// Makes the bill of a captured gate pass in one transaction: the next serial of the bill's type,
// its rows and the mark in the pass's `Text9`; nothing when any step fails.
documents::ConversionResult ConvertGatePass(const GatePassCapture& pass, const GatePassSession& session,
                                            const QDate& today,
                                            const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace purchases
