#pragma once
// The general journal voucher (document type 41) as plain values: the rules of its lines
// grid, its totals, its checks, its serial numbers, the rows a save writes and the header a
// load reads. The window `GeneralJournal` reads its controls into a JournalEntry, calls these
// and shows what they return; none of them touches a widget.
//
// A journal voucher is any set of debit and credit lines on any accounts whose two totals,
// as the totals boxes show them ("0.00"), agree. Its aging choice `JVType` may add one open
// payable (`AgingCr`) or receivable (`AgingDr`) row of its debit total for the party named in
// its party block.

#include "documents/AccountLines.h"
#include "documents/DocumentTypes.h"
#include "vouchers/VoucherLoading.h"
#include "vouchers/VoucherRecords.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"
#include "platform/forms/ColumnDef.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vouchers {

using documents::kJournalType;
inline constexpr int kJournalLines = 1000;  // rows the lines grid holds (blank ones pad it)

// The columns of the lines grid, in order: an account lines grid (documents/AccountLines.h).
enum JournalColumn : int {
    kJournalAccCode = documents::kLineAccCode,
    kJournalAccName = documents::kLineAccName,
    kJournalDesc = documents::kLineDesc,
    kJournalDebit = documents::kLineDebit,
    kJournalCredit = documents::kLineCredit,
};
inline constexpr int kJournalDescLength = documents::kLineDescLength;
inline constexpr int kJournalAmountLength = documents::kLineAmountLength;

// The aging choice `JVType`, stored in `Nature` as its index.
enum class AgingChoice : int {
    None = 0,        // "DO NOT AFFECT AGING"
    Payable = 1,     // "Update Payable Aging": one AgingCr row
    Receivable = 2,  // "Update Receivable Aging": one AgingDr row
};
QStringList JVTypeEntries();
// The choice a stored `Nature` loads as: 1 and 2 as themselves, anything else 0.
AgingChoice AgingChoiceOf(const db::Value& nature);

// One row of the lines grid (`SubTran`); a line without description (Null or blank) takes
// the voucher's at the save.
using JournalLine = documents::AccountLine;

// What the journal window holds.
struct JournalEntry {
    bool Adding = true;          // a new voucher is on screen
    std::int32_t TranNo = 0;     // the stored voucher on screen (0 while adding)
    QString LoadedDocNo;         // its serial as loaded (the duplicate check of an edit)

    QString DocNo;               // Serial No, as typed
    QDate TrDate;
    QString Desc;
    PickListValue JobList;
    PickListValue EmpList;
    AgingChoice JVType = AgingChoice::None;
    QString PartyCodeTxt;
    QString PartyNameTxt;
    QString PartyAddress;
    QString PartyTel;
    QString D1;                  // invoice (or bill) number
    QDate D1Dt;                  // its date
    bool PostOpt = false;
    bool CancelOption = false;

    QString DTot = QStringLiteral("0.00");  // the totals as ComputeTotals wrote them
    QString CTot = QStringLiteral("0.00");

    std::vector<JournalLine> lines;  // the grid's rows, stored ones first
};

// ---- The lines grid ----------------------------------------------------------------------

QList<forms::ColumnDef> JournalGridColumns();

// Whether a cell may start being edited, given the row's account code, debit and credit
// cells. A description or amount on a row without an account is refused with the message
// (titled "Select Account"); an amount on a row that carries the other side, and the account
// name, are refused silently.
using JournalEditCheck = documents::AccountLineEditCheck;
inline constexpr const char* kJournalSelectAccountTitle = documents::kSelectAccountTitle;
inline JournalEditCheck CheckJournalEdit(int column, const QString& accountCell, const QString& debitCell,
                                         const QString& creditCell)
{
    return documents::CheckAccountLineEdit(column, accountCell, debitCell, creditCell);
}

// Whether an edited description or amount is taken when committed (refusals are silent): a
// description of at most 250 characters; an empty amount (how an amount is removed) or a
// number of at most 14 characters, negative ones included. The account name is never taken;
// the account code is judged by its look-up.
inline bool AcceptJournalValue(int column, const QString& text)
{
    return documents::AcceptAccountLineValue(column, text);
}

// The top of the account pick list for a code cell being edited, in the window's twips:
// under the row in the first six rows shown, above it further down.
inline int JournalPickListTop(int rowTopTwips, int visibleRow)
{
    return documents::AccountPickListTop(rowTopTwips, visibleRow, 6);
}

// ---- Totals ------------------------------------------------------------------------------

// `DTot` and `CTot` ("0.00", a minus sign when negative) and `DiffLbl`: empty while the two
// texts are the same, else the absolute difference of the two texts' numbers.
using JournalTotals = documents::AccountLineTotals;
inline JournalTotals ComputeJournalTotals(const std::vector<JournalLine>& lines)
{
    return documents::ComputeAccountLineTotals(lines);
}
// The rows of a lines recordset up to the last one loaded or written into (the blank rows
// padding the grid after it are left out), read by their place, so the grid's current row and
// an unfinished edit stay as they are; missing fields read Null.
inline std::vector<JournalLine> ReadJournalLines(const db::Recordset& lines)
{
    return documents::ReadAccountLines(lines);
}
// `AmtWords`: the currency name, the words of the debit total as `DTot` shows it, " only.".
QString JournalWordsCaption(const QString& currencyName, const QString& dTot);

// ---- Serials and checks --------------------------------------------------------------------

inline constexpr const char* kJournalPartyMissing = "Select a correct customer or vendor.";
inline constexpr const char* kJournalInvoiceMissing = "Select a correct invoice no.";
inline constexpr const char* kJournalUnequalTotals = "Totals of debits and credits must be equal.";

// The serial a new voucher gets: the highest journal serial of the company and year plus 1;
// 1 for the first (and after a failed read, with the failure in *status).
std::int64_t NextJournalSerial(const VoucherSession& session,
                               const std::shared_ptr<db::Database>& database = db::Database::Current(),
                               db::Status* status = nullptr);
// The duplicate check (documents::SerialTaken): true when another journal voucher of the
// company and year has the serial typed, compared as a number; a stored voucher's own serial
// is never taken. An empty or non-numeric serial is never looked up.
bool JournalSerialTaken(const JournalEntry& entry, const VoucherSession& session,
                        const std::shared_ptr<db::Database>& database = db::Database::Current(),
                        db::Status* status = nullptr);

// The checks of the save in their order; the first that fails gives its refusal (titled
// "Cannot Save"; the duplicate serial moves the focus to `DocNo`):
//   1. duplicate serial; 2. 3. the date within the financial year; 4. numeric serial;
//   5. 6. job and employee empty or an entry of their lists; 7. 8. with aging choice 1 or 2,
//   a party name and an invoice number; 9. equal totals (`DTot` and `CTot` as shown).
std::optional<documents::Refusal> ValidateJournal(const JournalEntry& entry, const VoucherSession& session,
                                                  const std::shared_ptr<db::Database>& database =
                                                      db::Database::Current());
// The checks 2 to 9 (no database).
std::optional<documents::Refusal> ValidateJournalEntries(const JournalEntry& entry, const VoucherSession& session);

// ---- The rows of a save --------------------------------------------------------------------

// The header columns (the writer adds the company, year, user and time stamps).
documents::HeaderColumns ComputeJournalHeader(const JournalEntry& entry);
// The lines as stored: every row with an account, in grid order, keeping its stored Serial;
// a line without description takes the voucher's.
std::vector<documents::LedgerLine> ComputeJournalLines(const JournalEntry& entry);
// The voucher's rows in the two aging tables, AgingCr first: one row of the debit total in the
// table its choice names (none when cancelled or for choice 0), none in the other; so the save
// replaces whatever aging row the voucher had.
std::vector<documents::ChildRows> ComputeJournalAging(const JournalEntry& entry, const VoucherSession& session);
// The voucher as the posting writer takes it. The serial is checked again inside the save for
// a new voucher and for a stored one whose serial changed.
documents::Document JournalDocument(const JournalEntry& entry, const VoucherSession& session);
// Writes the voucher (after ValidateJournal accepted it) in one transaction: a new voucher is
// inserted and reads back its TranNo; a stored one is rewritten by its TranNo, and refused with
// "Record Not Found" when it is no longer a journal voucher of the company and year.
documents::SaveResult SaveJournal(const JournalEntry& entry, const VoucherSession& session,
                                  const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Loading -----------------------------------------------------------------------------

// The lines of a stored voucher, in serial order (the grid's record source).
db::Sql JournalLinesSql(std::int32_t tranNo);
// Loads the header of the journal voucher `tranNo` of the company and year into *loaded (in
// editing mode); lines are not read (the grid reads them). *loaded changes only on success.
LoadResult LoadJournal(std::int32_t tranNo, const VoucherSession& session, JournalEntry* loaded,
                       const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace vouchers
