#pragma once
// The notes of receipts and payments: `RecPay` (a receipt from a customer or a payment to a
// vendor, with the deductions settled with it) and `RecPayPetty` (a petty receipt or payment,
// one row per line of the other side). The voucher windows open the note's rows into
// Parent->VoucherRst, set Parent->DocType (38, 39, 28, 29) and show the note by name; it
// prints the company lines from the session, reads no window, and releases the rows when its
// preview closes.

#include "printing/DocumentPrintHeader.h"

#include "platform/db/Sql.h"

#include <array>

namespace db {
class Recordset;
}

namespace printing {

// The deduction rows of RecPay in their printed order: withholding tax (carriage), flood tax
// (tax2), sales tax (tax1), advance adjusted (additionaltax), discount; then the total
// (tramount).
struct NoteDeductions {
    std::array<double, 5> deductions{};
    double total = 0;    // tramount
    double received = 0; // received
};
// The amounts of the handed row (an empty field counts as 0).
NoteDeductions ReadNoteDeductions(db::Recordset& row);

// Where each of the six rows (five deductions, then the total) prints: a row with a value
// other than 0 stands directly under the last printed one; a 0 row is hidden with no height.
// The total is hidden (keeping its height) when it equals the amount received.
struct NoteRow {
    bool visible = true;
    int top = 0;
    int height = 0;
};
std::array<NoteRow, 6> CloseUpNoteRows(const NoteDeductions& amounts, int firstTop, const std::array<int, 6>& heights);

// "RECEIPT NOTE" for 38 and 39, "PAYMENT NOTE" for 28 and 29, empty for any other type.
QString NoteTitle(int docType);

PrintHeaderFrame RecPayFrame(int docType, const NoteDeductions& amounts);
PrintHeaderFrame RecPayPettyFrame(int docType);

// The rows of each note for the document keys[0] (TranNo; the petty note without keys: every
// document), with the currency name keys[1] before the stored words; the petty note's lines
// are the credits (keys[2] true) or the debits.
db::Sql RecPayRows(const app::LayoutArgs& args);
db::Sql RecPayPettyRows(const app::LayoutArgs& args);

class RecPay {
public:
    static constexpr const char* kName = "RecPay";
    static constexpr const char* kDesign = ":/layouts/RecPay.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

class RecPayPetty {
public:
    static constexpr const char* kName = "RecPayPetty";
    static constexpr const char* kDesign = ":/layouts/RecPayPetty.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
