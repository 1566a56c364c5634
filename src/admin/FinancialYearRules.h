#pragma once
// The financial years (`FinancialYear`) and the documents every year carries, as plain
// values. The window `FinancialYears` reads its controls into a YearEntry, calls these and
// shows what they return; none of them touches a widget.
//
// Every year carries, for each company 1 to 5, one opening-balance document (type 11, dated
// on the year's first day) and one closing-stock document (type 51, dated on its last day,
// with a debit line on 13001001 and a credit line on 50001006, both of 0). SaveYear writes the
// year's row and its documents in one transaction: a new year gets its ten documents, a year
// saved again has its documents re-dated and reset (their lines are left as they are).

#include "documents/DocumentTypes.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace admin {

using documents::kOpeningBalanceType;
using documents::kClosingStockType;
inline constexpr int kFirstCompany = 1;
inline constexpr int kLastCompany = 5;
// Year numbers are kept in a byte.
inline constexpr int kLargestYearNumber = 255;

// The range the date pickers of the register accept.
inline QDate YearPickerFirstDay() { return QDate(2000, 7, 1); }
inline QDate YearPickerLastDay() { return QDate(2030, 6, 30); }
// A date moved into the pickers' range (a day after the last one becomes the last one).
QDate ClampToYearPickers(const QDate& day);

// The number Add gives a new year: the largest stored number + 1, or 1 when no year is
// stored; none when the largest is already kLargestYearNumber.
std::optional<int> NextYearNumber(std::optional<int> largestStored);
inline constexpr const char* kCannotAddTitle = "Cannot Add";
QString YearNumbersUsedUpText();

// The year's name: the start's four-digit year, "-", the end's last two digits ("2023-24").
QString YearAbbreviation(const QDate& start, const QDate& end);

// The one check of Save: the end must fall after the start.
bool YearDatesValid(const QDate& start, const QDate& end);
inline constexpr const char* kInvalidDateTitle = "Invalid Date";
inline constexpr const char* kInvalidDateText = "The ending date should be greater than the beginning date.";

// A year as Save takes it from the window.
struct YearEntry {
    int FYID = 0;
    QDate start;
    QDate end;
    bool isNew = false;  // added with Add and not stored yet
};

// One document of a year: its company, its header columns (the stamps left out) and its
// ledger lines (none on an opening-balance document).
struct YearDocument {
    int CompanyID = 0;
    int tranType = 0;
    documents::HeaderColumns header;
    std::vector<documents::LedgerLine> ledger;
};

// The header of an opening-balance document dated `day`: every column of the insert convention
// but the stamps, in its order (`DocNo` 1, "Opening Balance", posted, every amount 0).
documents::HeaderColumns OpeningBalanceHeader(const QDate& day);

// The ten documents of a year: the opening-balance documents of companies 1 to 5, then the
// closing-stock documents of companies 1 to 5.
std::vector<YearDocument> YearDocuments(const QDate& start, const QDate& end);

// Adds one document of a year through the posting writer, stamped with the session given but
// with the document's own company; a refusal of the writer comes back as a failed Status
// carrying its text.
db::Status InsertYearDocument(const YearDocument& doc, const documents::DocumentSession& session,
                              const std::shared_ptr<db::Database>& database);

// Writes the year's row (inserted when new, rewritten otherwise) and its documents, in one
// transaction; any failure stores nothing. A company that lacks a document of the year gets
// it made; a stored one keeps `UserAdded`, `TimeAdded` and its lines. `now` invalid: the
// current date and time.
db::Status SaveYear(const YearEntry& year, int user, const QDateTime& now = QDateTime(),
                    const std::shared_ptr<db::Database>& database = db::Database::Current());

// The message of a year that could not be stored ("Cannot Save", information icon).
QString YearSaveFailureText(const db::Status& failure);

} // namespace admin
