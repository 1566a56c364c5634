#pragma once
// What the print tick of a receipt, payment or journal window hands over for the voucher just
// saved (`PrintTranNo`), by the after-save code its print button set, and the journal's linked
// document. Plain values: the window shows the hand-over (documents::ShowHandOver) and then
// starts a new voucher.
//
//   receipts and payments  1 "Print"   the note: RecPay (party kind) or RecPayPetty (petty kind)
//                          2 "Voucher" the posting voucher Voucher1, every line
//   the journal            1 "Voucher"     Voucher1, every line
//                          2 "Debit Note"  DebitNote2, the credit lines
//                          3 "Credit Note" CreditNote2, the debit lines
//
// The voucher and the currency name are bound values of the commands, so a currency name with
// an apostrophe prints as it is.

#include "vouchers/JournalRules.h"
#include "vouchers/VoucherRecords.h"

#include "documents/LinkedDocumentDate.h"
#include "documents/PrintHandOver.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vouchers {

inline constexpr const char* kPartyNoteLayout = "RecPay";
inline constexpr const char* kPettyNoteLayout = "RecPayPetty";
inline constexpr const char* kVoucherLayout = "Voucher1";
inline constexpr const char* kDebitNoteLayout = "DebitNote2";
inline constexpr const char* kCreditNoteLayout = "CreditNote2";

// The hand-over of a receipt or payment of the kind on screen; none for a code other than 1
// and 2 (nothing is printed).
std::optional<documents::PrintHandOver> VoucherPrintHandOver(VoucherType type, std::uint8_t afterSave,
                                                             VoucherKind kind, std::int32_t printTranNo,
                                                             const QString& currencyName);
// The hand-over of a journal voucher (type 41); none for a code other than 1 to 3.
std::optional<documents::PrintHandOver> JournalPrintHandOver(std::uint8_t afterSave, std::int32_t printTranNo,
                                                             const QString& currencyName);

// The journal's linked document, by its aging choice: the posted purchase bills (21, 22) for
// "Update Payable Aging", the posted sale invoices (31, 32) for "Update Receivable Aging", by
// serial, their date into "Dated "; none for "DO NOT AFFECT AGING".
std::optional<documents::LinkedDocument> JournalLinkedDocument(AgingChoice choice);

} // namespace vouchers
