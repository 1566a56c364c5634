#pragma once
// The order tracking of sale and purchase orders (`SaleOrdersTracking`,
// `PurchaseOrdersTracking`) as plain functions over one configuration row per side: the order
// list, the checks, the order lines with what supplied them and the supplying lines of one
// order line.
//
// No column ties a supplying document to its order: an order is known by its reference and
// its party. A stock line supplies an order line when its document is of a supplying type of
// the side, carries the order's reference (sale: the same D1; purchase: D2 holding the
// order's DocNo as text) and party (PartyCode2), is posted, not cancelled, counts stock
// (InvLedger No), belongs to the company and year, and its ItemCode is the line's item. The
// supplied quantity belongs to the reference, the party and the item: every line of the order
// that holds the item shows the whole of it. Only the lines of supplying documents whose
// reference is an order's of the year are read and summed.
//
// Order line (OrderLinesSql), one per group of order stock lines of the posted, not cancelled
// orders of the company and year (reference, date, line Serial, item, party, party name):
//   <ref>, TranDate, Serial, ItemCode, ItemName, PartyCode2, Text1,
//   QtyOrder (the lines' quantity, 0 when empty), QtyOut (the supplied quantity, 0 without
//   supplies), Bal = QtyOrder - QtyOut; by Text1, the reference, Serial.
// Quantities are StockOut on the sale side and StockIn on the purchase side. The filters: the
// party (unticked: PartyCode2 above 0), the order's reference and the item, each on both the
// order lines and the supplies. Every value is bound; codes and references match as values,
// so a quote, '%' or '_' in them matches only itself.

#include "platform/db/Sql.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace reports {

struct TrackingSide {
    const char* window;         // "SaleOrdersTracking"
    const char* caption;        // window caption and title label
    int right;                  // of the menu item
    int orderType;              // 93 / 92
    QList<int> supplyTypes;     // 30, 31, 32, 94 / 20, 21, 22
    QList<int> openedTypes;     // a supplying line's document opens for these types
    bool purchase;              // the purchase side's columns (DocNo as Doc2, D2, StockIn)
    const char* reference;      // the order lines' first column: "D1" / "Doc2"
    const char* listBound;      // OrderList's bound column: "d1" / "docno"
    const char* quantity;       // StockOut / StockIn
    const char* partyBox;       // POOpt(0): "Customer" / "Vendor"
    const char* orderBox;       // POOpt(1)
    const char* orderCheck;     // check 2's message and title
    const char* orderTitle;
    const char* layout;         // "SOTrack" / "POTrack"
};

const TrackingSide& SaleTrackingSide();
const TrackingSide& PurchaseTrackingSide();

// The orders of OrderList: every order of the side of the company and year, whatever its
// Posted and Cancel: tranno, the reference (d1 / docno), PODesc ("<ref>  (Dated <dd-mm-yyyy>) <name>"),
// text1.
db::Sql OrderListSql(const TrackingSide& side, int companyId, int fyId);

// ---- Checks -----------------------------------------------------------------------------------

struct TrackingChoices {
    bool partyTicked = false;  // POOpt(0)
    bool partyChosen = false;  //   Acc shows a name
    bool orderTicked = false;  // POOpt(1)
    bool orderValid = false;   //   OrderList matches an entry
    bool itemTicked = false;   // POOpt(2)
    bool itemChosen = false;   //   IName shows a name
};

enum class TrackingControl { ACodeTxt, OrderList, ICode };

struct TrackingCheck {
    bool failing = false;
    TrackingControl control = TrackingControl::ACodeTxt;
    QString text;
    QString title;
};

// Party, order and item, in that order.
QList<TrackingCheck> TrackingChecks(const TrackingSide& side, const TrackingChoices& choices);

// ---- Rows -------------------------------------------------------------------------------------

struct TrackingFilter {
    std::optional<std::int64_t> party;
    std::optional<QString> order;  // the reference as text (D1, or DocNo as text)
    std::optional<QString> item;
    int companyId = 0;
    int fyId = 0;
};

db::Sql OrderLinesSql(const TrackingSide& side, const TrackingFilter& filter);

// The supplying lines of one order line (reference, party, item), by date and storage order:
// TranNo, DocNo, TranDate, TranRefShort, TranType, the reference column (D1 / D2), PartyCode2,
// FYID, CompanyID, Posted, Cancel, InvLedger, ItemCode, StockIn, StockOut, Unit, Rate,
// GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1Rate, Tax1Amt, Tax2Rate, Tax2Amt, TotalInclTax.
db::Sql SupplyLinesSql(const TrackingSide& side, const QString& order, std::int64_t party, const QString& item,
                       int companyId, int fyId);

} // namespace reports
