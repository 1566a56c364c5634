#pragma once
// The print hand-over of a document just saved, as values: what the print tick puts into the
// session and shows. The window's print tick sets Parent.DocType to `docType`, opens `rows` (a
// SELECT or a SHAPE command, every value bound) into Parent.VoucherRst over the data-shape
// connection and shows the layout `layout` modally; the layout releases the rows when it
// closes (DocumentFormShell::printHandOver). A window's configuration is a plain function that
// gives the hand-over of each of its after-save codes:
//
//   if (const std::optional<PrintHandOver> h = VoucherPrintHandOver(type, AfterSave, kind, PrintTranNo, currency))
//       printHandOver(*h);
//
// The notes of the receipts and payments are here too, so that the windows that hand them over
// and the layouts that print them read one command. The posting voucher's is LedgerVoucherSql
// (DocumentSteps.h).

#include "documents/DocumentSteps.h"

#include "platform/db/Sql.h"

#include <QString>

#include <cstdint>

namespace documents {

struct PrintHandOver {
    std::uint8_t docType = 0;  // Parent.DocType: the layouts choose their titles by it
    QString layout;            // the registered page layout
    db::Sql rows;              // Parent.VoucherRst, opened over the data-shape connection
};

// The column a receipt or payment note prints as the bank the cheque is drawn on (`ChqBank`):
// `Text4` (the receipts and the cash payment), or `Text2` (the bank payment: the name of the
// bank account it is paid from). The other column keeps its own name.
enum class NoteBankColumn { Text4, Text2 };

// The note of a party voucher (`RecPay`): the header of `tranNo` with `D1` as ChqNo, `D1Date` as
// ChqDt, the bank column as ChqBank, the totals (Discount, tax1, tax2, additionaltax, carriage,
// tramount, Received, Balance), the invoice list text8, WordsAmount (the currency name, a blank
// and the stored words) and CStatus ("CANCELLED" for a cancelled voucher, else empty).
db::Sql PartyNoteSql(std::int32_t tranNo, const QString& currencyName, NoteBankColumn bank);

// The note of a petty voucher (`RecPayPetty`): the same header without text8, tax1, tax2 and
// additionaltax, and in the chapter `ChildCmd` the voucher's lines of one side, `Credit`
// (`creditLines`: the receipts) or `Debit` (the payments), whose amount is other than 0, as Amt
// (TranNo, AccCode, AccName, Desc, Amt), in the order they were written.
db::Sql PettyNoteSql(std::int32_t tranNo, const QString& currencyName, NoteBankColumn bank, bool creditLines);
// The same over every stored document, by serial (what the note's design is checked on).
db::Sql PettyNotesSql(const QString& currencyName, NoteBankColumn bank, bool creditLines);

// The rows the printed production run (`ProdAssembly`) reads: each line of the stored run
// `tranNo` as an input (Qty, unit, Rate, grossamt and its value in valueout; the output columns
// empty and valuein 0) or an output (Qtyout, unitout, Rateout, grossamtout, valuein), ordered by
// StockOut and then by serial, so the products come first and the materials follow by quantity.
db::Sql ProductionPrintSql(std::int32_t tranNo);

} // namespace documents
