#pragma once
// The ledger vouchers `Voucher1` (receipts, payments and the general journal, each line's own
// description under its account) and `Voucher2` (the posting voucher of trade, stock and
// production documents). The printing window hands over a shaped recordset, one parent row
// per document with its ledger lines in the chapter `ChildCmd`:
//
//   Parent->DocType = 31;
//   Parent->VoucherRst.TryOpen(documents::LedgerVoucherSql(tranNo, Parent->CurrencyName), ...);
//   app::ShowLayout("Voucher2");
//
// Each document prints as a voucher of its own, from a new page, with its own totals. The
// company lines always come from the session (no logo, no letterhead); the title comes from
// Parent.DocType. The layout releases Parent->VoucherRst when its preview closes. Opened by name
// without being shown (app::PageLayout::open), its pages can be laid out on a worker.

#include "printing/DocumentPrintHeader.h"

#include "platform/db/Sql.h"

namespace printing {

enum class LedgerVoucherKind { Voucher1, Voucher2 };

// The title of each voucher by document type; empty for a type it does not print.
QString Voucher1Title(int docType);
QString Voucher2Title(int docType);
// The middle signature caption of Voucher1: "Received By" on receipts and payments, otherwise
// "Checked By" (Voucher2 always keeps "Checked By").
QString Voucher1SignatureCaption(int docType);

// The frame's values of a voucher for a document type: company name, address and telephone,
// the debit and credit headings with the currency symbol, the title, and the user's name alone.
PrintHeaderFrame LedgerVoucherFrame(LedgerVoucherKind kind, int docType);

// The shaped rows a voucher prints: the document keys[0] (TranNo), or without keys every
// document by serial number, with the currency name keys[1] before the stored words, and
// each document's ledger lines with an amount, debits first.
db::Sql LedgerVoucherRows(const app::LayoutArgs& args);

class Voucher1 {
public:
    static constexpr const char* kName = "Voucher1";
    static constexpr const char* kDesign = ":/layouts/Voucher1.json";
    static bool Show(const app::LayoutArgs& args);
    // Show's design opened over Parent->VoucherRst, nothing shown.
    static bool Open(report::Layout& rpt, const app::LayoutArgs& args);
    static void Register();
};

class Voucher2 {
public:
    static constexpr const char* kName = "Voucher2";
    static constexpr const char* kDesign = ":/layouts/Voucher2.json";
    static bool Show(const app::LayoutArgs& args);
    // Show's design opened over Parent->VoucherRst, nothing shown.
    static bool Open(report::Layout& rpt, const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
