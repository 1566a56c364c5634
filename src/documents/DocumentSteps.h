#pragma once
// The small steps every document's rules and window take alike: the status of a save or delete
// with no database, a refusal of a check, a stored field read as Null when the row lacks it, a
// stored pick-list id as the list's value, the delete question and the serial box's key filter.
// What a window does with its controls and `Parent` is in DocumentWindowSteps.h.

#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include <optional>

#include "app/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace documents {

// The session values of a save from the login's (the main window's): company, year and its
// dates, user and the company's AutoPost.
DocumentSession DocumentSessionOf(const app::SessionValues& session);

// The refusals of the Delete button and its question.
inline constexpr const char* kNoRecordToDeleteTitle = "No Record Found";
inline constexpr const char* kDeleteWhileAddingText = "Select a record to be deleted.";
inline constexpr const char* kDeleteNothingListedText = "There is no record to be deleted.";
inline constexpr const char* kDeleteConfirmationTitle = "Delete Confirmation";

// "No database is open.", with the code the caller reports it under.
db::Status NoDatabaseStatus(db::ErrorCode code = db::ErrorCode::NotOpen);

// A refusal of a check or of a save, titled "Cannot Save".
Refusal CannotSaveRefusal(const QString& text, Refusal::Focus focus = Refusal::Focus::Unchanged);

// The check of a date kept as typed in a plain text box (a reference's date): empty passes, a
// date the windows read (text::IsDate) passes, anything else ("31/02/2026", "00-00-0000",
// letters) is refused, naming the box by its caption ("Cannot Save").
std::optional<Refusal> DateBoxRefusal(const QString& typed, const QString& boxCaption);
QString DateBoxRefusedText(const QString& boxCaption);

// The frame of a document to write: of type `tranType`, new (`adding`) or rewriting the stored
// `tranNo`, with the serial `docNo` checked against the others when new or changed from
// `loadedDocNo` (refused with `serialTakenText`). The caller adds the header, ledger and lines.
Document DocumentFrame(int tranType, bool adding, std::int32_t tranNo, const QString& docNo, const QString& loadedDocNo,
                       const char* serialTakenText);

// The save of a stored document (`Adding` false) that has no TranNo: refused, "Record Not Found".
SaveResult StoredDocumentGone();

// The header of the stored document `tranNo` of type `tranType` in the session's company and
// year (any company and year for a type kept over all, SessionScope), opened read-only into `header`: Loaded with its row current, NotFound when there is none,
// Failed with the database's status. `database` must be open.
LoadResult OpenStoredHeader(db::Recordset& header, std::int32_t tranNo, int tranType, const DocumentSession& session,
                            const std::shared_ptr<db::Database>& database);

// Deletes the stored document `tranNo` of type `tranType` in the session's company and year
// (SessionScope), in one transaction: its header first, then its ledger lines, stock lines and
// open items, and the conversion marks of its sources that name
// it (ClearConversionMarks). *found is false, and nothing is changed, when there is no such
// document.
// Empties the conversion marks (`Text9`, `Text10`, `Text11`) of the company's and year's
// documents that name the document of type `tranType` numbered `serial` (its type's
// conversion mark and the serial, "Sales Tax Invoice No. 2"), inside the caller's transaction.
db::Status ClearConversionMarks(int tranType, const db::Value& serial, const DocumentSession& session,
                                const std::shared_ptr<db::Database>& database);

db::Status DeleteStoredDocument(std::int32_t tranNo, int tranType, const DocumentSession& session, bool* found,
                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// The ledger lines a printed voucher lists: those with a debit or a credit other than 0, or
// one side's alone (a credit, or a debit, other than 0).
enum class LedgerSide { Both, Credits, Debits };

// The posting voucher of a stored document (`Voucher2`, `Voucher1`): one parent row (tranno,
// docno, trandate, partycode, text1, text2, text3, desc, WordsAmt: the currency name, a blank
// and the stored words, trantype, CStatus "CANCELLED" or empty, Posted) whose chapter
// `ChildCmd` holds its ledger lines (Serial, AccCode, AccName, TranNo, Desc, Debit, Credit) of
// the side asked for, debits first by size, then credits by size. The journal's debit and
// credit notes print one side.
db::Sql LedgerVoucherSql(std::int32_t tranNo, const QString& currencyName, LedgerSide side = LedgerSide::Both);
// The same over every stored document, by serial (what a voucher layout's design is checked on).
db::Sql LedgerVouchersSql(const QString& currencyName);
// The same over the documents a condition on `transactions` selects ("where ...", with its own
// values), by serial: the vouchers of a batch.
db::Sql LedgerVouchersWhereSql(const db::Sql& where, const QString& currencyName);

// A field of the current row, Null when the row has no such field or it cannot be read.
db::Value FieldOrNull(const db::Recordset& rs, const char* name);

// A line cell's value as a number: 0 for Null, a number as it is, text read as a box reads it.
double CellNumber(const db::Value& v);

// A header's stored id (JobID, EmpID, LocationID...) as its pick list holds it: bound to the id,
// matching an entry unless it is 0 or Null.
PickListValue StoredPick(const db::Value& id);

// The question of the Delete button on the stored document with serial `storedDocNo`.
QString DeleteQuestion(const QString& storedDocNo);

// The company's default terms and conditions of a window's new documents (`SetDefaultTerms`):
// the quotations' (`Companies.termsquote`) and the purchase orders' (`Companies.termspo`),
// common to every user and year of the company. A default never set reads empty.
enum class DefaultTermsOf { Quotations, PurchaseOrders };
db::Status ReadDefaultTerms(DefaultTermsOf window, int companyId, QString* terms,
                            const std::shared_ptr<db::Database>& database = db::Database::Current());
// Replaces the company's default of the window by `terms`, character for character; a failure
// leaves the stored default as it was.
db::Status SetDefaultTerms(DefaultTermsOf window, int companyId, const QString& terms,
                           const std::shared_ptr<db::Database>& database = db::Database::Current());
// What the button says when the default could not be stored ("Cannot Save").
inline constexpr const char* kDefaultTermsFailedText =
    "The terms and conditions could not be stored as the default, so the earlier default stays.";

// The key code of Backspace, as a KeyPress gives it.
inline constexpr int kBackspaceKey = 8;

// The serial box's KeyPress: digits and Backspace while it holds `longest` characters or fewer,
// Backspace alone beyond. Returns the key to keep (0: the key is dropped).
int SerialBoxKey(qsizetype typedLength, int keyAscii, qsizetype longest);
// The same without a length limit: digits and Backspace only.
int DigitsOnlyKey(int keyAscii);

} // namespace documents
