#pragma once
// The queries of the sale and purchase report windows of the register filter panel, as plain
// functions of the filter values: the report by document, the registers (one row per stock
// line), the summary by party and the receipt and payment lists; with the two-level print
// commands of the first three (one parent row per listed document type, its chapter `Details`
// related on TranType) and the fields their totals add up.
//
// Every list keeps to the posted, not cancelled documents of the session's company and year.
// A sale or purchase list takes the invoice kinds of its type option (0 both, 1 with sales tax,
// 2 without) and always the returns, whose amounts are negated in the query, so that totals
// are net of returns; the print chapters carry the unsigned amounts beside the signed ones.
// The sale side joins the customer's account (AccLevel3), so a document whose customer code is
// no account is left out; the purchase side and the voucher lists keep every document.
//
//   TradeQuery q{.sale = true, .typeOption = 1, .conditions = {.partyCode = "12001002"},
//                .companyId = Parent->CompanyID, .fyId = Parent->FYID};
//   rs.Open(RegisterViewSql(q), ...);  std::vector<double> t = SumOfFields(rs, RegisterTotalFields());
//
// Every value is bound, the department name and the dates included.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports {

// The document types of a side: the two invoice kinds and the return.
struct TradeTypes {
    int taxed = 0;
    int simple = 0;
    int returns = 0;
};
TradeTypes TradeTypesOf(bool sale);
// The same as a list: 31, 32, 35 or 21, 22, 25.
QList<int> TradeTypeListOf(bool sale);
// Receipts 38 and 39, payments 28 and 29: bank first, then cash.
QList<int> VoucherTypesOf(bool receipts);

// The values of the ticked filters; a filter that is not ticked is nullopt.
struct RegisterConditions {
    std::optional<db::Value> partyType;   // the sub type (Level2ID)
    std::optional<QString> partyCode;     // the party's account code as typed
    std::optional<db::Value> mainRegion;  // sale side only
    std::optional<db::Value> subRegion;
    std::optional<db::Value> sector;
    std::optional<db::Value> department;  // the name, compared whole
    std::optional<db::Value> employee;
    std::optional<QDate> from;  // the period, both days included: both or neither
    std::optional<QDate> to;
};

// Where the party of a list is and how its sub type is read.
enum class RegisterParty {
    SaleDocument,      // PartyCode2, its account joined: sub type, regions, sector; department
    PurchaseDocument,  // PartyCode2, its sub type the code's first five digits
    Voucher,           // PartyCode, its sub type the code's first five digits
};

// The conditions of the ticked filters in the report's order: sale documents 2, 0, 6, 7, 4, 5,
// 1, 3; purchase documents and vouchers 2, 0, 1, 3.
db::Sql RegisterConditionsSql(RegisterParty party, const RegisterConditions& conditions);

struct TradeQuery {
    bool sale = true;  // the sale side (for the voucher lists: receipts)
    int typeOption = 0;
    RegisterConditions conditions;
    int companyId = 0;
    int fyId = 0;
    // A list in date order read in two selects (SplitTradeQuery): its documents up to
    // `through`, the year's documents walked by date (the kinds compared through "+", so that
    // SQLite keeps to the date index), or those after `after`, through the type index.
    std::optional<QDate> through;
    std::optional<QDate> after;
};

// A list in date order (the report by document, the registers) read in two selects, so that
// its first rows come at once instead of after every row has been read and sorted: the
// documents of its first days, up to the day on which the year's (or the period's) first
// `documents` documents end, walked by date; then the rest through the type index. Together
// they are the rows of the one select in its order. Unset when the list is one select: there
// are no more documents than that, or, without a period, some have no date (they come first in
// date order, where a walk by date does not see them).
struct TradeSplit {
    TradeQuery firstDays;
    TradeQuery rest;
};
db::Status SplitTradeQuery(const TradeQuery& query, int documents, db::Connection& connection,
                           std::optional<TradeSplit>* split);
// The documents a window's first days may hold: a few screens of rows read at once.
inline constexpr int kTradeFirstDocuments = 2000;

// ---- The report by document (SaleReport, PurchaseReport) ------------------------------------
// One row per document, ordered by date and serial number (purchases: by date and the vendor's
// invoice number as text); the seven Tot columns signed.
db::Sql DocumentListViewSql(const TradeQuery& query);
db::Sql DocumentListPrintSql(const TradeQuery& query);
// TotGross, TotDiscount, TotExTax, TotGST, TotSED, TotCarriage, TotAmount.
const QStringList& DocumentListTotalFields();

// ---- The registers (SaleReportRegister, PurchaseReportRegister) -----------------------------
// One row per stock line, ordered by date, serial number (purchases: the vendor's invoice
// number as text) and line; TotQty and the four Tot amounts negative on a return. In the print
// chapters the quantity of a return stays positive.
db::Sql RegisterViewSql(const TradeQuery& query);
db::Sql RegisterPrintSql(const TradeQuery& query);
// TotExAmt, TotGST, TotSED, TotInAmt (quantities are not totalled).
const QStringList& RegisterTotalFields();

// ---- The summary by party (SaleReportParty, PurchaseReportParty) ----------------------------
// One row per party as typed on its documents (code, name, address, registration number and
// NTN), ordered by the typed name, the code, the address, the registration number and the NTN
// (the parties of one name stand by their code, as its groups come): the number of documents,
// the unsigned sums and the sums net of returns. The print chapters split each party's row by
// document type. The view reads its side's summaries' index (Transactions_SaleSums,
// Transactions_PurchaseSums) alone, in its order: the groups come as they are summed, the first
// at once, with no sort after the last.
db::Sql PartySummaryViewSql(const TradeQuery& query);
db::Sql PartySummaryPrintSql(const TradeQuery& query);
// A screen of parties: the first rows a run of the view shows.
inline constexpr int kPartySummaryFirstRows = 20;
// TotInvoices, TotExTax, TotGST, TotSED, TotCarriage, TotTrAmount.
const QStringList& PartySummaryTotalFields();

// ---- The receipt and payment lists (ReceiptReport, PaymentReport) ---------------------------
// One row per bank or cash voucher, party and petty vouchers alike, ordered by serial number
// alone (a bank and a cash voucher of one number stand together), read through the index of
// the side's vouchers in that order: its first rows come at once, without a sort.
db::Sql VoucherListViewSql(const TradeQuery& query);
// Received, Carriage, Tax2, Tax1, AdditionalTax, Discount.
const QStringList& VoucherListTotalFields();

// ---- Totals texts ---------------------------------------------------------------------------
// The amount formats of the grids ("#,##0.00;(#,##0.00)", or without grouping "0.00;(0.00)")
// and of the totals boxes under them, with a blank after the semicolon.
inline constexpr const char* kRegisterGridAmount = "#,##0.00;(#,##0.00)";
inline constexpr const char* kVoucherGridAmount = "0.00;(0.00)";
inline constexpr const char* kRegisterTotalAmount = "#,##0.00; (#,##0.00)";
inline constexpr const char* kRegisterTotalCount = "#,##0; (#,##0)";

} // namespace reports
