#pragma once
// The rules of the document find dialogs, as plain values: what each finder lists, the search
// choices it offers and the condition each choice adds, with the check before it.
//
// A finder is one FindSetup, a row of the table FindSetups() (caption, owner's document type,
// open right, list query, grid columns, search choices, tab order); FindDialog (FindDialog.h)
// shows any of them. The list of a finder is every document of its type in the current
// company and year (bills of material: in every company and year), in serial order:
//
//   const FindSetup& setup = *FindSetupNamed("FindBankReceipts");
//   db::Sql all = FindListSql(setup, Parent->FYID, Parent->CompanyID);
//   FindSearch s = FindSearchFor(setup.choices[i], typedValue, pickedDate);
//   if (!s.refusal.isEmpty()) MsgBox(s.refusal, vbInformation, "Cannot Find");
//   else rs.Open(FindListSql(setup, fy, company, &s.condition), ...);
//
// Search values are always bound, never put into the statement text. A text choice matches
// by `like` with the value as typed (so a typed % or _ acts as a wildcard); a "contains"
// choice binds the value between two %. A serial number or an amount must be a plain number
// ("12", "-3.5"); a text that only reads as a number in other ways ("1,000", "1e3", "(5)")
// finds nothing, as no serial or amount is written so.

#include "documents/DocumentLifeCycle.h"

#include "platform/db/Sql.h"
#include "platform/forms/ColumnDef.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace finders {

// How a search choice compares its column with the value.
enum class FindMatch {
    Number,    // equal to the value, which must be numeric ("Serial No.", "Amount")
    Date,      // equal to the date picker's date
    Whole,     // `like` the value as typed: the whole text, unless the user types % or _
    Contains,  // `like` the value between two %: anywhere in the text
};

struct FindChoice {
    QString entry;     // the text of the choice in ColList
    FindMatch match;
    QString column;    // the compared column, e.g. "Transactions.Nature"
    QString refusal;   // the message when the value is missing or not a number (none for dates)
};

// The order the Tab key takes after the grid, which comes first in every finder.
enum class FindTabOrder {
    Template,  // choice list, value box, date picker, FInd, Refresh
    DateLast,  // choice list, value box, FInd, Refresh, then the date picker after the band
    Reversed,  // Refresh, FInd, value box, choice list, then the date picker
    Own,       // a finder with filter boxes of its own sets its whole order
};

struct FindSetup {
    const char* objectName;  // FindSales, FindPurchases, ...
    QString caption;         // the window's caption
    const char* title;       // Label2
    int tranType;            // the owner's document type (Transactions.TranType)
    int openRight;           // the right checked before a document opens
    QList<forms::ColumnDef> columns;
    QList<FindChoice> choices;
    // The list query: its column list and its joins (each ending in a blank), and whether it
    // holds the documents of every company and year rather than the session's.
    const char* select = nullptr;  // nullptr: the invoice finder's columns
    const char* joins = nullptr;   // nullptr: employee, stock location and both users
    bool everyCompanyAndYear = false;
    const char* order = nullptr;   // nullptr: "ORDER BY Transactions.DocNo"
    // The sort of a click on the header of column i (none past the list's end).
    QStringList sorts{QStringLiteral("docno asc"), QStringLiteral("trandate asc")};
    QString hint;                  // the sorting hint (empty: kFindHint)
    bool datePicker = true;        // a date picker shown by a date choice
    FindTabOrder tabOrder = FindTabOrder::Template;
    double cellPoints = 8.25;      // the size of the grid's cells
    // The banner's height (twips); a finder with filter boxes of its own has no search row and
    // no sorting hint, and places its boxes in a taller banner.
    int bannerHeight = 735;
    bool searchRow = true;
};

// What a search adds to the list's query, or why it cannot run.
struct FindSearch {
    QString refusal;         // not empty: show it ("Cannot Find") and leave the list as it is
    db::Sql condition;       // " And (...)" with its bound value
};

inline constexpr const char* kFindRefusalTitle = "Cannot Find";
inline constexpr const char* kFindCaption = "FInd";
inline constexpr const char* kFindHint = "Click on column header to sort by serial or date.";

// The list of a finder: every document of its type in the year and company (in every company
// and year when the finder says so) that its joins keep, by serial. With a condition, only the
// documents that meet it. The invoice finder's joins take each document's employee (a
// document without one is listed), its stock location and the users who added and last
// edited it (a document whose location or users are missing is not listed); other finders
// join fewer tables, or both locations of a transfer.
db::Sql FindListSql(const FindSetup& setup, int fyId, int companyId, const db::Sql* condition = nullptr);

// The condition of one choice for the typed value and the picked date, or its refusal.
FindSearch FindSearchFor(const FindChoice& choice, const QString& value, const QDate& date);

// A value typed as a plain decimal number (blanks around it allowed); nullopt otherwise.
std::optional<double> FindPlainNumber(const QString& text);

// The date picker's first date: today while it lies in the financial year, else its start.
QDate FindDatePreset(const QDate& today, const QDate& fyStart, const QDate& fyEnd);

// Sorting by a header click: the finder's sort of the column ("docno asc" for column 0,
// "trandate asc" for column 1 in most), nothing for the others.
QString FindSortFor(const FindSetup& setup, int column);

// Every finder, one row each, in the order they were added; and the finder of a name (null
// when there is none).
const QList<FindSetup>& FindSetups();
const FindSetup* FindSetupNamed(const QString& objectName);

// ---- The follow-up finder ------------------------------------------------------------------
// FindEvents lists the follow-ups of the company and year by date, then serial, and narrows
// them by a period (always, both days included) and by the boxes that are filled in: the
// customer, employee and job chosen from their lists (by code or id) and the event type as a
// contained text (any letter case; a typed % or _ acts as a wildcard). A customer, employee or
// job typed that matches no entry of its list is refused before any search.

inline constexpr const char* kFindEventsCustomerRefusal = "Give correct customer to find.";
inline constexpr const char* kFindEventsEmployeeRefusal = "Give correct employee to find.";
inline constexpr const char* kFindEventsJobRefusal = "Give correct job to find.";

// The filter boxes of the follow-up finder, as the window reads them.
struct FollowUpFilters {
    QDate from;
    QDate to;
    documents::PickListValue customer;  // bound to the account code
    QString eventType;                  // as typed or chosen
    documents::PickListValue employee;  // bound to the employee's id
    documents::PickListValue job;       // bound to the job's id
};

// The box a refusal puts the focus into.
enum class FollowUpBox { None, Customer, Employee, Job };

struct FollowUpSearch {
    QString refusal;  // not empty: show it ("Cannot Find"), focus `box`, leave the list
    FollowUpBox box = FollowUpBox::None;
    db::Sql condition;  // the period and the filters, each value bound
};

// The condition of the finder's boxes, or the refusal of the first box (customer, employee,
// job) whose text names no entry.
FollowUpSearch FollowUpSearchFor(const FollowUpFilters& filters);

// The rows of the follow-up finder's pick lists (read-only, on the shared connection): the
// event types of every follow-up of every company and year, and the customers by name.
db::Sql FollowUpEventTypesSql();
db::Sql FollowUpCustomersSql();

// The finders of the sales and purchase documents.
const FindSetup& FindSalesSetup();                 // sales tax invoices, 31
const FindSetup& FindPurchasesSetup();             // purchase bills with sales tax, 21
const FindSetup& FindPurchasesSimpleSetup();       // purchase bills without sales tax, 22
const FindSetup& FindPReturnsSetup();              // purchase returns and debit notes, 25
const FindSetup& FindPurchaseRequisitionsSetup();  // purchase requisitions, 90
const FindSetup& FindEventsSetup();                // customer follow-ups, 100

} // namespace finders
