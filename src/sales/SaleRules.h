#pragma once
// The sales documents as plain values: numbering, loading, the checks of a save, the rows a
// save writes, the print hand-over and the customer balance. The sales windows (`SaleInvoices`,
// `Quotations`, ...) read their controls into a SaleEntry, call these and show what they
// return; none of them touches a widget, and questions are asked through a callback.
//
//   sales::SaleEntry e = readControls();                 // the window's own code
//   const sales::SaleSession s = sales::SaleSessionOf(*Parent);
//   if (auto refusal = sales::ValidateSale(e, s, ask)) {   // by e.TranType
//       if (!sales::IsDeclined(*refusal)) show(*refusal);   // "Cannot Save", or nothing
//       return;
//   }
//   const documents::SaveResult r = sales::SaveSaleDocument(e, s);  // one transaction
//
// An invoice (31, 32) or a sale return (35, SaleReturnRules.h) writes its header
// (`Transactions`), its item lines (`StockFlow`), its ledger lines (`SubTransactions`) and,
// unless cancelled, one receivable row (`AgingDr`); a quotation writes its header and lines only. Posting is a flag of the header: the same rows
// are written whether the document is posted or not.

#include "app/Session.h"
#include "documents/DocumentTypes.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sales {

using documents::kSaleInvoiceType;    // sales tax invoice
using documents::kSimpleInvoiceType;  // invoice without sales tax
using documents::kSaleReturnType;
using documents::kQuotationType;

inline constexpr const char* kWalkInCustomer = "12001001";  // the walk-in (cash) customer
inline constexpr std::int64_t kCashInHand = 10001001;
inline constexpr std::int64_t kSalesTaxPayable = 22001002;
inline constexpr std::int64_t kFurtherTaxPayable = 22001003;
inline constexpr std::int64_t kCarriageOutwards = 60001001;
inline constexpr std::int64_t kDiscountGiven = 60001002;
inline constexpr const char* kDefaultIncomeCode = "40001001";  // a new invoice's income account
inline constexpr const char* kReturnIncomeCode = "40001002";   // a new return's

inline constexpr const char* kSaleInvoiceEntry = "Sale Invoice";     // entries of `InvTypeList`
inline constexpr const char* kServiceInvoiceEntry = "Service Invoice";

// What tells the sales documents apart besides their row of the type table (window, caption,
// header list, post and open rights, serial text, layouts): one row a type.
enum class SalePrintSetting {
    None,            // the type's one layout (the sale return's `SReturn`)
    InvoiceTypeTax,  // `Parent.InvoiceTypeTax` chooses the layout (sales tax invoice)
    InvoiceType,     // `Parent.InvoiceType` (invoice without sales tax)
    QuoteType,       // `Parent.QuoteType` (quotation)
};
struct SaleSettings {
    int tranType = 0;
    const char* incomeDefault = "";  // a new document's income account ("" none)
    SalePrintSetting printSetting = SalePrintSetting::None;
    bool creditLimit = false;        // the customer's credit limit is kept and asked about
};
// The row of a sales type (31, 32, 35, 91); the quotation's for any other.
const SaleSettings& SaleSettingsOf(int tranType);

// The session values the sales documents need (from `Parent`).
struct SaleSession : documents::DocumentSession {
    QString CurrencyName;    // `Parent.CurrencyName`: the voucher's amount in words
    QString CurrencySymbol;  // `Parent.CurrencySymbol`: the ledger narration
    int SLocation = 0;       // `Parent.SLocation`: the quotation's location
    int InvSI = 0;           // `Parent.InvSI`: whether invoices count in stock (`InvLedger`)
    int InvPB = 0;           // `Parent.InvPB`: whether returns count in stock (see SaleReturnStockFlag)
};
SaleSession SaleSessionOf(const app::SessionValues& session);

// A yes/no question put to the user: the text and the title; returns the answer.
using SaleAsk = documents::Ask;

// What a sales window holds: the trade header read from its boxes (the amounts as numbers), and
// what only the sales documents have.
struct SaleEntry : documents::TradeHeader {
    SaleEntry() { TranType = kSaleInvoiceType; }  // 31, 32, 35 or 91

    QString Subject;                  // quotation: the subject line (stored in `D1`)
    QString Conditions;               // quotation: the terms and conditions (`Text8`)
    QString InvTypeList = QLatin1String(kSaleInvoiceEntry);  // invoices: its text (`Text12`)
    int NoteType = 0;                 // sale return: the list's index (`Text7`)
    double PartyCreditLimit = 0;      // the customer's `CreditLimit` (0: none chosen)
    double PartyBalanceAmount = 0;    // the customer's ledger balance, debits less credits
};

// The quantity column of a document type's lines: `StockIn` on the sale return, else `StockOut`.
QString SaleQuantityField(int tranType);
// The item lines of a save (documents::StockLineBatch) in the quantity column of the entry's
// type, stamped with the location and job given.
documents::ChildRows SaleLineBatch(const SaleEntry& entry, db::Value location, db::Value job);

// ---- Numbering and loading -----------------------------------------------------------------

// The header list of a sales window (`Tran`): the documents of the type in the company and
// year by serial.
db::Sql SaleHeaderListSql(int tranType, const SaleSession& session);
// The serial a new document gets: the highest serial of the type in the company and year plus
// 1; 1 for the first (and after a failed read, with the failure in *status).
std::int64_t NextSaleSerial(int tranType, const SaleSession& session,
                            const std::shared_ptr<db::Database>& database = db::Database::Current(),
                            db::Status* status = nullptr);
// Loads the header of the document `tranNo` of the type, company and year into *loaded, in
// editing mode (documents::LoadTradeHeader, Null columns as empty texts or 0) with what only the
// sales documents keep: the quotation's subject, contact and conditions, the invoice type, the
// return's note type. Lines are not read (the grid reads documents::StoredLinesSql); the
// customer's credit limit and balance are left to the customer look-up. *loaded changes only
// when the whole header was read.
documents::LoadResult LoadSale(std::int32_t tranNo, int tranType, const SaleSession& session, SaleEntry* loaded,
                               const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Checks ----------------------------------------------------------------------------------

inline constexpr const char* kCreditLimitTitle = "Credit Limit Increase";
inline constexpr const char* kCreditLimitQuestion =
    "This will increase the balance of party from assigned credit limit. Do you want to continue?";

// The refusal of a serial that another document of the type already has (both invoice kinds
// name both kinds, though each looks at its own type only): the type table's text.
QString SaleSerialTakenText(int tranType);
// documents::SerialTaken for the entry: another document of its type, company and year has
// the serial typed (its own TranNo excluded, compared as a number). An empty or non-numeric
// serial is never looked up.
bool SaleSerialTaken(const SaleEntry& entry, const SaleSession& session,
                     const std::shared_ptr<db::Database>& database = db::Database::Current(),
                     db::Status* status = nullptr);

// The posted-edit question of Save and Print on a stored document ("Save Confirmation").
enum class PostedEditAnswer {
    Save,          // not asked: save as the boxes stand
    SaveUnposted,  // Yes: the Posted box is unticked (in the entry) and the save goes on
    Reload,        // No: reload the stored document; nothing is saved
};
PostedEditAnswer ConfirmSaleEdit(SaleEntry& entry, bool postButtonEnabled, int autoPost, const SaleAsk& ask);

// The customer's balance after this invoice, for the credit-limit question: the balance plus
// the invoice's `Balance` (a stored invoice first takes out the `Balance` it was stored with).
double BalanceAfterSale(const SaleEntry& entry, double storedBalance);
// Whether the credit-limit question is asked: something is owed (`Balance` is not 0), the
// customer has a limit and the balance after the invoice is above it.
bool CreditLimitQuestionNeeded(const SaleEntry& entry, double storedBalance);

// A refusal with no text: the user answered No to a question, and the window shows nothing.
bool IsDeclined(const documents::Refusal& refusal);

// The checks the invoices and the return share, in their order: the date within the financial
// year; a location of the list; the job and the employee empty or of their lists.
std::optional<documents::Refusal> SaleDateRefusal(const SaleEntry& entry, const SaleSession& session);
std::optional<documents::Refusal> SaleListRefusal(const SaleEntry& entry);

// The checks of an invoice's save (31, and 32 with its own duplicate query) in their order; the
// first that fails gives its
// refusal (titled "Cannot Save"; the serial checks move the focus to `DocNo`):
//   1. the serial taken (a non-numeric serial is refused here with the message of check 4);
//   2. 3. the date within the financial year; 4. a numeric serial; 5. an income account;
//   6. a customer name; 7. nothing owed by the walk-in customer; 8. a location of the list;
//   9. 10. job and employee empty or of their lists; 11. the amount received neither negative
//   nor more than the net total;
//   12. the credit limit: asked through `ask`, a No gives a declined refusal (IsDeclined).
std::optional<documents::Refusal> ValidateSaleInvoice(const SaleEntry& entry, const SaleSession& session,
                                                      const SaleAsk& ask,
                                                      const std::shared_ptr<db::Database>& database =
                                                          db::Database::Current());

// ---- The rows of a save ------------------------------------------------------------------------

// The ledger narration of the lines (documents::LineNarration).
QString SaleNarration(const std::vector<documents::StockLine>& lines, const QString& currencySymbol,
                      const QString& quantityField = QStringLiteral("StockOut"), bool withTaxes = true);
// The narration a document's save writes (taxes but on the invoice without sales tax; the
// return's quantity its stock in).
QString SaleNarrationOf(const SaleEntry& entry, const QString& currencySymbol);

// The header columns of an invoice (documents::TradeHeaderColumns by its type's plan; the writer
// adds the company, year, user and time stamps): `Text12` the invoice type, `InvLedger` the
// session's current `InvSI`. A stored invoice leaves `Text10` (its gate-pass mark) as stored.
documents::HeaderColumns ComputeSaleHeader(const SaleEntry& entry, const SaleSession& session);
// One ledger line of a sales document: the side without an amount is Null, the other is rounded
// as money.
documents::LedgerLine SaleLedgerLine(db::Value accCode, const QString& accName, const QString& desc,
                                     std::optional<double> debit, std::optional<double> credit);
// Appends a line on the side of the amount's sign: a positive amount on the credit side when
// `positiveCredit` (a negative one, as its size, on the debit side), the other way round
// without it; nothing for 0.
void AddSignedSaleLine(std::vector<documents::LedgerLine>& out, db::Value accCode, const QString& accName,
                       const QString& desc, double amount, bool positiveCredit);
// The ledger lines of an invoice from its amounts (negative ones shown in parentheses): cash
// received, the customer's debit of the net total and credit of the amount received, the
// income, the two taxes, carriage on the side of its sign; and, so that every invoice balances,
// the header discount debited to 60001002 and the additional tax credited to 22001002 (each on
// the other side when negative).
// The invoice without sales tax (32) credits the income with the gross total `GTotal`, which
// holds the line taxes, the additional tax and the discount, and writes no tax, discount or
// additional-tax line: its cash, customer, income and carriage lines balance by themselves.
std::vector<documents::LedgerLine> ComputeSaleLedgerLines(const SaleEntry& entry, const QString& narration);
// The receivable row (`AgingDr`, documents::OpenItemRows) of an invoice: one row, none when
// cancelled; so a save replaces whatever row the invoice had. `TrAmountExTax` holds the
// sales-tax total on the sales tax invoice and 0 on the invoice without sales tax.
documents::ChildRows ComputeSaleReceivable(const SaleEntry& entry, const SaleSession& session);
// The document as the posting writer takes it: header, lines (with the document's location and
// job), ledger lines and receivable row. The serial is checked again inside the save for a new
// document and for a stored one whose serial changed. A sale return is built by
// SaleReturnDocument (SaleReturnRules.h).
documents::Document SaleDocument(const SaleEntry& entry, const SaleSession& session);
// Writes the document (after its checks accepted it) in one transaction: a new one is inserted
// and reads back its TranNo; a stored one is rewritten by its TranNo, and refused with "Record
// Not Found" when it is no longer a document of its type in the company and year.
documents::SaveResult SaveSale(const SaleEntry& entry, const SaleSession& session,
                               const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Quotation -------------------------------------------------------------------------------

// The checks of a quotation's save in their order (titled "Cannot Save"): 1. the serial taken
// (a non-numeric serial refused here with the message of check 4); 2. 3. the date within the
// year; 4. a numeric serial; 5. a customer name; 6. the employee empty or of its list.
std::optional<documents::Refusal> ValidateQuotation(const SaleEntry& entry, const SaleSession& session,
                                                    const std::shared_ptr<db::Database>& database =
                                                        db::Database::Current());
// The header columns of a quotation: posted and never counting in stock, at the session's
// location, `TrAmount` the total excluding tax and `WordsAmt` the words of the total including
// it. A stored quotation leaves `Text9` to `Text11` (its conversion marks) as stored.
documents::HeaderColumns ComputeQuotationHeader(const SaleEntry& entry, const SaleSession& session);
// The quotation as the posting writer takes it: header and lines only.
documents::Document QuotationDocument(const SaleEntry& entry, const SaleSession& session);
documents::SaveResult SaveQuotation(const SaleEntry& entry, const SaleSession& session,
                                    const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Every sales document ---------------------------------------------------------------------

// The checks of a save by the entry's type: ValidateSaleInvoice (31, 32), ValidateSaleReturn
// (35), ValidateQuotation (91; `ask` unused). Any other type is refused.
std::optional<documents::Refusal> ValidateSale(const SaleEntry& entry, const SaleSession& session, const SaleAsk& ask,
                                               const std::shared_ptr<db::Database>& database = db::Database::Current());
// The save by the entry's type: SaveSale (31, 32, 35) or SaveQuotation (91); each one
// transaction through documents::WriteDocument. Any other type is refused, nothing written.
documents::SaveResult SaveSaleDocument(const SaleEntry& entry, const SaleSession& session,
                                       const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Printing --------------------------------------------------------------------------------

// The posting voucher of a saved document (documents::LedgerVoucherSql) opened into *voucher.
db::Status OpenSaleVoucher(std::int32_t tranNo, const QString& currencyName, db::Recordset* voucher,
                           const std::shared_ptr<db::Database>& database = db::Database::Current());

// The page layout that prints a saved document, by the window's print setting
// (`Parent.InvoiceTypeTax` for 31, `Parent.InvoiceType` for 32, `Parent.QuoteType` for 91;
// none for returns): documents::LayoutOf. Empty when the setting names no layout (nothing is
// printed).
QString SaleLayoutName(int tranType, int printSetting);

} // namespace sales
