#pragma once
// The header of a trade document (invoices, bills, returns, quotations, orders, challans, gate
// passes) as values: read from the window's boxes once, at the window's edge (the amounts as
// numbers, not box texts), and the one table of the `Transactions` columns it is stored in.
//
//   TradeHeader h = readHeader();                 // LineDocumentWindow, from the boxes
//   HeaderColumns columns = TradeHeaderColumns(h, DocumentTypeOf(h.TranType).header,
//                                              {.Text12 = invoiceType}, invLedger, session);
//   LoadTradeHeader(tranNo, type, session, &h, &row);   // the stored header, and its row
//
// A document's rules add what only they have (the texts 6 to 8 and 12, `InvLedger`), and build
// their ledger lines and open items from the same values.

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace documents {

struct TradeHeader {
    int TranType = 0;
    bool Adding = true;           // a new document is on screen
    std::int32_t TranNo = 0;      // the stored document on screen (0 while adding)
    QString LoadedDocNo;          // its serial as loaded

    QString DocNo;                // "Serial No", as typed
    QDate TrDate;
    QString D1;                   // the references and their dates, as typed
    QString D1Dt;
    QString D2;
    QString D2Dt;
    QString Terms;                // "Terms of Payment" (`Nature`)
    QString Desc;                 // "Remarks"
    QString IncomeCode;           // the income or expense account
    QString IncomeAcc;            // its name; empty when the code names none
    QString PartyCodeTxt;         // the customer or vendor
    QString PartyNameTxt;
    QString PartyAddress;
    QString PartyTel;
    QString PartyGST;
    QString PartyNTN;
    QString PartyContact;
    PickListValue JobList;
    PickListValue EmpList;
    PickListValue LocationList;
    bool CancelOption = false;
    bool PostOpt = false;

    // The typed amounts, then the totals, as the boxes show them (two decimals; a total shown in
    // parentheses is negative).
    double Discount = 0;
    double AddTax = 0;
    double Carriage = 0;
    double Received = 0;
    double GrTot = 0;
    double Disc = 0;
    double TExc = 0;
    double GST = 0;
    double SED = 0;
    double TInc = 0;
    double GTotal = 0;
    double NetTotal = 0;
    double Balance = 0;

    // The conversion marks of a stored document (`Text9`, `Text10`, `Text11`).
    QString ConvLbl1;
    QString ConvLbl2;
    QString ConvLbl3;

    std::vector<StockLine> lines;  // the grid's rows up to the last filled one (ReadStockLines)
};

// The figure a total in words and the checks that read "the number the box begins with" take:
// a negative total (shown in parentheses) counts 0.
double PlainFigure(double amount);

// An amount as an amount column stores it (rounded as money).
db::Value MoneyValue(double amount);

// What a document's rules give the column table beyond the header: `Text6`, `Text7`, `Text8`
// and `Text12` (the marks `Text9` to `Text11` follow the plan), and `InvLedger`.
struct TradeTexts {
    QString Text6;
    QString Text7;
    QString Text8;
    QString Text12;
};

// The `Transactions` columns of a trade document, in the table's order, but the stamps the
// writer adds (company, year, users, times): serial, date, terms, employee, job, remarks, type,
// references, party codes, the party block, the texts, the amounts, the words, the location,
// Posted, Cancel and `InvLedger`, as `plan` says. A conversion mark the plan keeps is left out
// of a stored document's columns (the stored one stays).
HeaderColumns TradeHeaderColumns(const TradeHeader& header, const HeaderPlan& plan, const TradeTexts& texts,
                                 const db::Value& invLedger, std::int64_t sessionLocation = 0);

// The document the posting writer takes: type, TranNo (0 for a new one), the serial re-checked
// inside the save with the type's refusal, and the header's columns.
Document TradeDocument(const TradeHeader& header, HeaderColumns columns);

// The stored header of document `tranNo` of type `tranType` in the session's company and year,
// read into *header as its type's plan says (the codes, the party block, references, lists,
// boxes, the typed amounts as numbers, the marks), in editing mode, with its row left open and
// current in *row for what only the document's rules read. *header changes only when Loaded.
LoadResult LoadTradeHeader(std::int32_t tranNo, int tranType, const DocumentSession& session, TradeHeader* header,
                           db::Recordset* row, const std::shared_ptr<db::Database>& database = db::Database::Current());

// The serial check of a trade document's save, as the writer repeats it inside the save: a new
// document, or a stored one whose serial changed (compared as numbers), is refused when another
// document of its type holds the serial (SerialTakenRefusal, its own TranNo excluded).
std::optional<Refusal> TradeSerialRefusal(const TradeHeader& header, const DocumentSession& session,
                                          const std::shared_ptr<db::Database>& database = db::Database::Current());

// A text field of a stored row: its text, empty for Null or a field the row lacks.
QString StoredText(const db::Recordset& row, const char* name);

// ---- Open items --------------------------------------------------------------------------

// The open item a document leaves with its party: a receivable (`AgingDr`: invoices, sale
// returns) or a payable (`AgingCr`: bills, purchase returns).
enum class OpenItemSide { Receivable, Payable };
struct OpenItem {
    db::Value DocNo;
    db::Value DocNo2;
    QString VendorInvNo;          // payables only
    db::Value TranDate;
    db::Value TranDate2;
    db::Value PartyCode;
    int TranType = 0;
    double TrAmount = 0;
    double TrAmountExTax = 0;
    double Return = 0;
    double Payment = 0;
    double TotPayment = 0;
};
// The open-item table of a document: one row for `item`, none without one (a cancelled document),
// so a save replaces whatever row the document had. The tax columns are 0, the year and company
// the session's. The row names no document type (`DocType`): the database gives an invoice's or
// bill's row its own type, and a return's row the type of the item it names (db/schema.sql).
ChildRows OpenItemRows(OpenItemSide side, const std::optional<OpenItem>& item, const DocumentSession& session);

} // namespace documents
