#pragma once
// The page layouts `RecReport` and `PayReport` of the receipt and payment lists, one design
// (layouts/RecReport.json, landscape) under the side's title and amount heading:
//
//   RecReport  "Receipts Report", "Received"  of ReceiptReport's list (bank and cash receipts)
//   PayReport  "Payments Report", "Paid"      of PaymentReport's list (bank and cash payments)
//
// The list window hands its rows over and keeps them (the layout reads a clone and leaves them
// open), with the state of its "Period From" box and its two dates:
//
//   app::ShowLayout("RecReport", {.keys = {SelectionOpt(3) value (0 or 1), DateFrom, DateTo},
//                                 .rows = &ReceiptReportRst});
//
// Without the keys the period is read from the filter panel of the loaded window of the side.
// It starts through ReportHeader.h: the company, the period line ("For The Period From  <from>
// To  <to>" when ticked, else "For The Period Ended On  <today>"), "Total  " and the currency
// symbol, the printing user; one line per voucher in the rows' order, the sums of the six
// amounts. Without rows it shows nothing.

#include "app/WindowRegistry.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

#include <QDate>
#include <QString>

namespace reports {

struct ReceiptListSide {
    const char* layout;   // "RecReport"
    const char* window;   // the list window whose period the layout reads: "ReceiptReport"
    const char* title;    // preview caption and ReportLabel
    const char* amount;   // the heading of the amount column
    int types[2];         // the vouchers the list holds
};

const ReceiptListSide& ReceiptListOf(bool payments);

struct ReceiptListPeriod {
    bool ticked = false;
    QDate from;
    QDate to;
};

class ReceiptListLayout {
public:
    static constexpr const char* kDesign = ":/layouts/RecReport.json";
    // The rows the list window hands over when no filter is ticked (its view query): the
    // vouchers of the side of the session's company and year, posted and not cancelled, by serial.
    static db::Sql Query(const ReceiptListSide& side);
    // The period the list's window shows (its panel's box 3 and dates); unticked when it is not
    // loaded.
    static ReceiptListPeriod WindowPeriod(const ReceiptListSide& side);
    // The layout over the rows; throws report::Error without its design.
    static report::Layout Open(const ReceiptListSide& side, const db::Recordset& rows, const ReceiptListPeriod& period,
                               const QDate& today = QDate::currentDate());
    static bool Show(const ReceiptListSide& side, const app::LayoutArgs& args);
    // Registers both layouts.
    static void Register();
};

} // namespace reports
