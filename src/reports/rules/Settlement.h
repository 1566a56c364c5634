#pragma once
// How the invoices and bills of the company and year were settled: the settlement reports by
// invoice (bill) and by party, over the receivable rows of AgingDr or the payable rows of
// AgingCr (the side, AgingSide of Aging.h).
//
// The open item is the document that opened it, as the aging has it: the rows of one DocType,
// DocNo, TranDate and PartyCode of the year and company (payables also one VendorInvNo). Only
// rows whose own document is posted and not cancelled count anywhere; the sums are taken by
// the database, within the invoice query.
//
// By invoice (SettlementInvoicesSql): one row per invoice row of types 11, 31 and 32 (payables
// 11, 21 and 22) whose own document counts and whose party is an account, with the sums of its
// open item (TrAmounts, Returns, Payments, WHTaxs, FloodTaxs, STaxs, AdvAdjs, Discounts,
// TotPayments) and BalAmt = TrAmounts - TotPayments; by date, then DocNo (payables: the
// vendor's invoice number as text), then the rest of the item's key and the rows' own order.
// The period limits the invoices by their own date, never the rows summed: a receipt after the
// period still lowers the balance. The employee is the invoice document's. The list is read in
// its order through the rows' date index (AgingDr_Date, AgingCr_Date), each invoice row with its
// item's rows, so that a busy year's first invoices come at once.
//
// The rows of one item (SettlementRowsSql): every counted row of the item whose type has a
// TranType row, the invoice's own included, by the writing document's date, then TranNo.
//
// By party (SettlementPartiesSql): one line per customer (sale) or per supplier and document
// employee (purchase) with the plain sums of every counted row of the year, whatever its type,
// and TotBalance = Sum(TrAmount) - Sum(TotPayment); by party name. The period selects rows by
// the writing document's date (TranDate2) before grouping; party, party type and employee
// select lines after it. The sale employee is the customer's account manager, the purchase
// employee the document's. Each party's rows are summed before the chart is joined.
//
// Every value is bound: codes, ids, dates and the vendor's invoice number.

#include "reports/rules/Aging.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace reports {

// The ticked filters of the panel, as values.
struct SettlementFilter {
    bool partyTypeOn = false;
    db::Value partyType;  // the five-digit sub type (Level2ID)
    bool partyOn = false;
    db::Value party;      // the party's code as a number; Null finds nothing
    bool employeeOn = false;
    db::Value employee;   // EmpID
    bool periodOn = false;
    QDate from;
    QDate to;
    // By party, one of a split view's two selects (SplitSettlementParties): the parties named up
    // to `throughName`, their rows read through the party's index, or those named after
    // `afterName`.
    std::optional<QString> throughName;
    std::optional<QString> afterName;
};

// The types of the invoice rows listed by invoice: 11, 31, 32 or 11, 21, 22.
QList<int> SettlementInvoiceTypes(AgingSide side);

db::Sql SettlementInvoicesSql(AgingSide side, const SettlementFilter& filter, int companyId, int fyId);

// One open item, as the current invoice row names it.
struct SettlementItem {
    db::Value docType;      // the type of the document that opened it
    db::Value docNo;        // our number of that document
    db::Value vendorInvNo;  // payables: the vendor's invoice number
    db::Value tranDate;
    db::Value partyCode;
};

// What the hidden boxes of the current invoice row show.
struct SettlementBoxes {
    QString number;   // DocNoTxt: DocNo (payables: VendorInvNo)
    QString date;     // DateTxt
    QString party;    // PartyTxt
    QString docType;  // DocTypeTxt
    QString billNo;   // BillNoTxt (payables): our DocNo
};

// The item the boxes name; nullopt while the number, the date or the party is empty (the
// lower grid then keeps what it shows).
std::optional<SettlementItem> SettlementItemOf(AgingSide side, const SettlementBoxes& boxes);

db::Sql SettlementRowsSql(AgingSide side, const SettlementItem& item, int companyId, int fyId);

db::Sql SettlementPartiesSql(AgingSide side, const SettlementFilter& filter, int companyId, int fyId);

// The lines by party read in two selects, so that the first come at once instead of after every
// row of the year has been summed: the parties in name order up to the one at which the first
// `parties` parties with rows, or their first `rows` rows, end, summed through the party's index;
// then the rest. Together they are the lines of the one select in their order. Unset when no
// party with rows is named after those, when one party is ticked, and when a party with rows
// has no name (it comes first in name order, where no name bound reaches it), and when the
// parties after those hold fewer than `restTimes` times their rows (of every year, as the
// party's index counts them) while those hold more than `cheapPart`: a list read whole in
// about the time its first parties take apart is one select.
struct SettlementPartySplit {
    SettlementFilter firstParties;
    SettlementFilter rest;
};
db::Status SplitSettlementParties(AgingSide side, const SettlementFilter& filter, int parties, int rows,
                                  db::Connection& connection, std::optional<SettlementPartySplit>* split,
                                  long long restTimes = 0, long long cheapPart = 0);
// The chart in name order, each account with its rows of the side's table (of every year, as
// the party's index counts them): the parties SplitSettlementParties reads, through the name's
// index no further than the first parties and the rest's rows it asks for.
db::Sql SettlementPartyRowsSql(AgingSide side);
// A first screen of parties, and the rows they may have for it to come at once; and how many
// times their rows the rest holds at the least for them to be read apart (their rows, sought one
// by one through the party's index, cost some times as much each as a row of the year read in
// its order), unless they hold no more rows than take a moment apart.
inline constexpr int kSettlementFirstParties = 20;
inline constexpr int kSettlementFirstRows = 4000;
inline constexpr long long kSettlementRestTimes = 16;
inline constexpr long long kSettlementCheapRows = kSettlementFirstRows / 8;

// The views and the fields of their totals boxes, in the order of the boxes.
enum class SettlementView {
    Invoices,      // InvTxt RecTxt RetTxt WHTxt FloodTxt STTxt AdvTxt DisTxt BalTxt
    InvoiceRows,   // InvTxt2 RecTxt2 RetTxt2 WHTxt2 FloodTxt2 STTxt2 AdvTxt2 DisTxt2
    Parties,       // InvTxt RecTxt RetTxt WHTxt FloodTxt STxt AdvTxt DisTxt CrTxt BalTxt
};
const QStringList& SettlementTotalFields(SettlementView view);
// The sums of those fields over every row, exact to 4 decimals; the rows do not move.
std::vector<double> SumSettlement(const db::Recordset& rows, SettlementView view);
// A totals box: "0.00; (0.00)", so -12.5 reads " (12.50)".
QString SettlementTotalText(double total);

} // namespace reports
