#pragma once
// The debit and credit notes of a general journal voucher, `DebitNote2` (the voucher's credit
// lines) and `CreditNote2` (its debit lines), shown by the journal's print tick after a save:
//
//   Parent->DocType = 41;
//   Parent->VoucherRst.TryOpen(documents::LedgerVoucherSql(tranNo, Parent->CurrencyName,
//                                                          documents::LedgerSide::Credits), ...);
//   app::ShowLayout("DebitNote2");
//
// One voucher-family design each over the shaped recordset: the voucher's row (serial, date as
// "dd-MM-yyyy", party block, description, the "CANCELLED" status, the currency name before the
// stored words of the debit total) with its lines of one side in the chapter `ChildCmd`
// (account code and name, the line's description under the name, the amount), by amount
// descending, and their total. The company's name, address and telephone come from the session
// (no logo, no e-mail line, nothing read from the window, no page header); the user's name
// prints alone under "Prepared By". The layout releases Parent->VoucherRst when it closes.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentSteps.h"

#include "platform/db/Sql.h"

namespace printing {

const PrintHeaderFrame& JournalNoteFrame();

// The shaped rows a note prints: the voucher keys[0] (TranNo) with the currency name keys[1]
// before its stored words and its lines of `side`; without keys every document by serial
// number (what the design is checked on).
db::Sql JournalNoteRows(const app::LayoutArgs& args, documents::LedgerSide side);

class DebitNote2 {
public:
    static constexpr const char* kName = "DebitNote2";
    static constexpr const char* kDesign = ":/layouts/DebitNote2.json";
    static void Register();
};

class CreditNote2 {
public:
    static constexpr const char* kName = "CreditNote2";
    static constexpr const char* kDesign = ":/layouts/CreditNote2.json";
    static void Register();
};

} // namespace printing
