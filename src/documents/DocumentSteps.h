#pragma once
// The small steps every document's rules and window take alike: the status of a save or delete
// with no database, a refusal of a check, a stored field read as Null when the row lacks it, a
// stored pick-list id as the list's value, the delete question, the serial box's key filter and
// the print hand-over of a saved document's lines.

#include "documents/DocumentLifeCycle.h"
#include "documents/PickList.h"
#include "documents/WriteDocument.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace app {
class Parent;
}

namespace documents {

// The session values of a save from the logged-in main window: company, year and its dates,
// user and the company's AutoPost.
DocumentSession DocumentSessionOf(const app::Parent& parent);

// The refusals of the Delete button and its question.
inline constexpr const char* kNoRecordToDeleteTitle = "No Record Found";
inline constexpr const char* kDeleteWhileAddingText = "Select a record to be deleted.";
inline constexpr const char* kDeleteNothingListedText = "There is no record to be deleted.";
inline constexpr const char* kDeleteConfirmationTitle = "Delete Confirmation";

// "No database is open.", with the code the caller reports it under.
db::Status NoDatabaseStatus(db::ErrorCode code = db::ErrorCode::NotOpen);

// A refusal of a check or of a save, titled "Cannot Save".
Refusal CannotSaveRefusal(const QString& text, Refusal::Focus focus = Refusal::Focus::Unchanged);

// The frame of a document to write: of type `tranType`, new (`adding`) or rewriting the stored
// `tranNo`, with the serial `docNo` checked against the others when new or changed from
// `loadedDocNo` (refused with `serialTakenText`). The caller adds the header, ledger and lines.
Document DocumentFrame(int tranType, bool adding, std::int32_t tranNo, const QString& docNo, const QString& loadedDocNo,
                       const char* serialTakenText);

// The save of a stored document (`Adding` false) that has no TranNo: refused, "Record Not Found".
SaveResult StoredDocumentGone();

// The header of the stored document `tranNo` of type `tranType` in the session's company and
// year, opened read-only into `header`: Loaded with its row current, NotFound when there is none,
// Failed with the database's status. `database` must be open.
LoadResult OpenStoredHeader(db::Recordset& header, std::int32_t tranNo, int tranType, const DocumentSession& session,
                            const std::shared_ptr<db::Database>& database);

// Deletes the stored document `tranNo` of type `tranType` in the session's company and year, in
// one transaction: its header first (only a document of that type, company and year), then its
// ledger lines, stock lines and open items. *found is false, and nothing is changed, when there
// is no such document.
db::Status DeleteStoredDocument(std::int32_t tranNo, int tranType, const DocumentSession& session, bool* found,
                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// The posting voucher of a stored document (`Voucher2`, `Voucher1`): one parent row (tranno,
// docno, trandate, desc, WordsAmt: the currency name, a blank and the stored words, trantype,
// CStatus "CANCELLED" or empty, Posted) whose chapter `ChildCmd` holds its ledger lines
// (Serial, AccCode, AccName, TranNo, Desc, Debit, Credit) but those whose debit and credit are
// both 0, debits first by size, then credits by size.
db::Sql LedgerVoucherSql(std::int32_t tranNo, const QString& currencyName);
// The same over every stored document, by serial (what a voucher layout's design is checked on).
db::Sql LedgerVouchersSql(const QString& currencyName);

// A field of the current row, Null when the row has no such field or it cannot be read.
db::Value FieldOrNull(const db::Recordset& rs, const char* name);

// A line cell's value as a number: 0 for Null, a number as it is, text read as a box reads it.
double CellNumber(const db::Value& v);

// A header's stored id (JobID, EmpID, LocationID...) as its pick list holds it: bound to the id,
// matching an entry unless it is 0 or Null.
PickListValue StoredPick(const db::Value& id);

// The question of the Delete button on the stored document with serial `storedDocNo`.
QString DeleteQuestion(const QString& storedDocNo);

// The serial box's KeyPress: digits and Backspace while it holds `longest` characters or fewer,
// Backspace alone beyond. Returns the key to keep (0: the key is dropped).
int SerialBoxKey(qsizetype typedLength, int keyAscii, qsizetype longest);
// The same without a length limit: digits and Backspace only.
int DigitsOnlyKey(int keyAscii);

// The print hand-over of a saved document: its type in Parent->DocType, Parent->VoucherRst
// opened afresh on `lines` (over the shared connection, or over the data-shape connection for
// a shaped command), then the layout `layout`, shown modally. When the lines cannot be read
// nothing is shown and false is returned; when the layout is not registered (the user is told
// so) or cannot be shown, the lines are closed again and false is returned.
enum class LinesConnection { Shared, Shape };
bool ShowSavedLines(std::uint8_t docType, const db::Sql& lines, const QString& layout,
                    LinesConnection connection = LinesConnection::Shared);
// The posting voucher of the stored document `tranNo` (LedgerVoucherSql, in the session's
// currency) on `Voucher2`.
bool ShowLedgerVoucher(std::uint8_t docType, std::int32_t tranNo);

// ---- Window side ---------------------------------------------------------------------------

// A header pick list as the rules read it: its typed text, whether that matches an entry, and
// its bound id.
PickListValue PickOf(const forms::DataCombo& list);

// A header pick list set by its stored id; 0 selects no entry (the list shows nothing).
void SetPick(forms::DataCombo& list, std::int64_t id);

// The vendor's or customer's boxes beside a party code box.
// The party block of a document's header (customer or vendor), laid out on its frame: code and
// balance, name, address, telephone (beside it the contact person, where the window has one),
// sales tax and NTN numbers. Each control is named as the windows name it ("PartyCodeLbl", ...).
struct PartyBlock {
    QWidget& codeLbl;
    QWidget& code;
    QWidget& balanceLbl;
    QWidget& balance;
    QWidget& nameLbl;
    QWidget& name;
    QWidget& addressLbl;
    QWidget& address;
    QWidget& telLbl;
    QWidget& tel;
    QWidget& gstLbl;
    QWidget& gst;
    QWidget& ntnLbl;
    QWidget& ntn;
    QWidget* contactLbl = nullptr;
    QWidget* contact = nullptr;
};
void LayOutPartyBlock(QWidget& frame, const PartyBlock& block);

struct PartyBoxes {
    forms::TextBox* name = nullptr;
    forms::TextBox* address = nullptr;
    forms::TextBox* phone = nullptr;
    forms::TextBox* salesTaxNo = nullptr;   // SalesTaxRegnNo
    forms::TextBox* ntn = nullptr;          // NTN
    forms::TextBox* creditTerms = nullptr;  // CreditTerms
    forms::TextBox* contact = nullptr;      // Contact
};

// The party code box changed: the account typed is looked up in the shared account list
// (`accountList`) and its name, address, telephone, sales tax number, NTN, credit terms and
// contact fill the boxes; a code that is not a number or not an account clears them. While the
// list is not loaded the boxes stay as they are. Returns the look-up (NotFound for a code that
// is not a number), for what a window takes beyond the boxes.
AccountLookup ShowParty(db::Recordset& accountList, const QString& codeText, const PartyBoxes& boxes);

} // namespace documents
