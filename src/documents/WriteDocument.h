#pragma once
// The one posting writer: every document window builds its document as values (header,
// ledger lines, stock lines, settlement rows) with its own plain functions and hands them to
// WriteDocument, which writes them in one transaction.
//
//   documents::Document doc;
//   doc.tranType = 38;
//   doc.tranNo = Adding ? 0 : shownTranNo();      // 0: a new document
//   doc.serial = 17;                               // re-checked inside the transaction
//   doc.header = ComputeHeader(...);               // Transactions columns, stamps left out
//   doc.ledger = ComputeLedgerLines(...);          // must balance
//   doc.children.push_back(settlementRows);        // AgingDr rows, ...
//   const documents::SaveResult r = documents::WriteDocument(doc, session);
//
// What the writer guarantees, whatever the window:
//   - every ledger line names an account of the chart and every receivable or payable row a
//     party: a document that does not is refused with a message and nothing is written;
//   - every amount is one the money type holds (finite, below db::money::kLargest): a document
//     with another is refused with a message naming it and nothing is written;
//   - the ledger lines balance: a document whose debits and credits differ (compared as money)
//     is refused with a message and nothing is written;
//   - the header is stamped with the session's company, year, user and time (`CompanyID`,
//     `FYID`, `UserAdded`/`TimeAdded` on insert, `UserEdited`/`TimeEdited` always);
//   - the serial is checked again inside the transaction, so two saves of one serial cannot
//     both pass;
//   - a new document is inserted and reads back its TranNo; a stored one is rewritten only
//     when it is still a document of its type in the session's company and year (in any, for a
//     type kept over every company and year: SessionScope), which it then moves to;
//   - child rows follow the lists given: a stored row whose key is in the list is rewritten in
//     place, a stored row that is not is deleted, a row without key is inserted; so a document
//     rewritten any number of times keeps one set of lines;
//   - any failure rolls everything back: the previous version stays whole and the window keeps
//     its entries.

#include "documents/DocumentLifeCycle.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace documents {

// The session values a document needs (from `Parent`).
struct DocumentSession {
    int CompanyID = 0;
    int FYID = 0;
    QDate FYStart;
    QDate FYEnd;
    int KrovUser = 0;
    int AutoPost = 0;
    // The time stamp of a save (`TimeAdded`, `TimeEdited`); when invalid, the current date and
    // time. Tests set it.
    QDateTime now;
};

// One column of the `Transactions` header.
struct HeaderColumn {
    const char* name;
    db::Value value;
};
using HeaderColumns = std::vector<HeaderColumn>;
// The value of a column by name (without regard to case); Null when there is none.
db::Value HeaderValue(const HeaderColumns& columns, const QString& name);

// One ledger line (`SubTransactions`); the side not written is Null. `Serial` is the stored
// line this one rewrites in place (0: a new line).
struct LedgerLine {
    db::Value AccCode;
    db::Value AccName;
    db::Value Desc;
    db::Value Debit;
    db::Value Credit;
    std::int64_t Serial = 0;
};

// One child row and the stored row it rewrites (its key; 0: a new row).
struct ChildRow {
    std::int64_t key = 0;
    db::Params values;  // in the order of ChildRows::columns
};

// The rows of a document in one child table (settlement rows, stock lines, ...). The stored
// rows of the document in that table follow `rows` exactly.
struct ChildRows {
    QString table;        // "AgingDr", "StockFlow", ...
    QString keyColumn;    // "Serial", "FlowId"
    QStringList columns;  // the columns written, without TranNo
    std::vector<ChildRow> rows;
    // With a scope column, only the stored rows of the document holding `scopeValue` in it
    // follow `rows` (the opening stock of one location); the others stay as they are.
    QString scopeColumn;
    db::Value scopeValue;
    // With `append`, `rows` are added to the document's stored rows in that table, which all stay
    // as they are (an import into a document that keeps what it holds); every row is inserted.
    bool append = false;
};

// The stock lines of a document: `StockFlow` rows by `FlowId`.
ChildRows StockLines(QStringList columns);

struct Document {
    int tranType = 0;
    std::int32_t tranNo = 0;      // the stored document rewritten; 0 for a new one
    // The serial (`DocNo`) checked against the other documents of the type in the company and
    // year; Null for none. `checkSerial` false skips the check (a stored document whose
    // serial did not change).
    db::Value serial;
    bool checkSerial = true;
    QString serialTakenText;      // the refusal when the serial is taken
    HeaderColumns header;         // the header columns but the stamps
    // A rewrite stamps `UserAdded` and `TimeAdded` afresh as well (the follow-ups keep the user
    // and time of their last save in both pairs).
    bool restampAdded = false;
    std::vector<LedgerLine> ledger;
    std::vector<ChildRows> children;
};

// The refusal of an unbalanced document.
inline constexpr const char* kUnbalancedTitle = "Cannot Save";
QString UnbalancedText(double debits, double credits);

// The refusals of a document whose accounts are not sound ("Cannot Save", nothing written): a
// ledger line without an account, an account that is not in the chart, a receivable or payable
// row without a party.
inline constexpr const char* kNoAccountText =
    "A ledger line of this document names no account, so it has not been saved. Select the account and save again.";
QString UnknownAccountText(std::int64_t accCode);
inline constexpr const char* kNoPartyText =
    "This document names no customer or vendor account to keep its open balance, so it has not been saved. "
    "Select a correct party and save again.";

// The refusal of a document holding an amount the money type does not hold (db::money::Holds:
// not finite, or too large to keep its decimals), named in the text; nothing is written.
QString AmountOutOfRangeText(double amount);
// The first number of the document (a ledger line's debit or credit, a fractional value of the
// header or of a child row) that the money type does not hold; none when all are held.
std::optional<double> AmountNotHeld(const Document& document);

// Whether the ledger lines balance (debits and credits summed and compared as money); the
// sums are given back when asked for.
bool LedgerBalances(const std::vector<LedgerLine>& lines, double* debits = nullptr, double* credits = nullptr);

// Writes the document in one transaction (see above).
SaveResult WriteDocument(const Document& document, const DocumentSession& session,
                         const std::shared_ptr<db::Database>& database = db::Database::Current());

// Writes only the child rows of a stored document, in one transaction, and leaves its header as
// it is (the opening-balance document, which the financial year keeps): the rows follow
// `document.children` as above; refused with "Record Not Found" when `document.tranNo` is no
// longer a document of `document.tranType` in the session's company and year. The header,
// ledger lines and serial of `document` are not read.
SaveResult WriteDocumentLines(const Document& document, const DocumentSession& session,
                              const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace documents
