#pragma once
// Clearing a company's financial year, as plain values: every document of the company and
// year but the closing-stock documents (type 51) is deleted, with its ledger lines, stock lines
// and receivable and payable rows (the schema's cascades on `TranNo`); the company's
// receivable and payable rows of the year go too, whichever document carries them; and one
// new, empty opening-balance document (type 11, `DocNo` 1, posted) takes the place of the
// deleted ones, dated the day before the year's first day and added and edited by the user.
// Masters, other companies and other years are not touched. It is one transaction: a failure
// at any step leaves the file as it was.
//
// The window `ClearTransactions` asks its question, then runs ClearYear on the worker (a busy
// year holds hundreds of thousands of lines) and tells the user when it failed.

#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace admin {

// The company and year cleared, and the stamps of the new opening document.
struct YearClearing {
    int CompanyID = 0;
    int FYID = 0;
    QDate FYStart;     // the year's first day (`Parent.FYStart`)
    int KrovUser = 0;  // who clears
    QDateTime now;     // invalid: the current date and time
};

// The deletes of a clearing, in the order they run: the documents, then the year's
// receivable rows, then its payable rows.
std::vector<db::Sql> ClearYearDeletes(int fyid, int companyId);

// The date of the new opening document: the day before the year's first day.
QDate ClearedOpeningDate(const QDate& fyStart);

// Clears the year in one transaction.
db::Status ClearYear(const YearClearing& clearing,
                     const std::shared_ptr<db::Database>& database = db::Database::Current());

// The question asked before anything is cleared (Yes and No, no icon).
inline constexpr const char* kClearQuestionTitle = "Confirmation";
inline constexpr const char* kClearQuestionText =
    "Are you sure, you want to clear your transactions? This is an irreversible process and you would not be able "
    "to recover your transactions once cleared.";

// What the user is told when the clearing failed: nothing of it was written.
inline constexpr const char* kCannotClearTitle = "Cannot Clear";
QString ClearFailureText(const db::Status& failure);

} // namespace admin
