#pragma once
// ItemHistory: what the item panel beside the item pick list tells about the item under the
// list's cursor: its stock in hand in the company and year (ItemBalanceSql, StockLines.h) and
// its latest lines on the window's document types, to the document's party or to all parties.
// The rules only: the panel of a window (ItemHistoryPanel.h) runs them and shows the result.
//
//   const ItemHistorySetup sales = ItemHistorySetupOf(31);   // sales tax invoices
//   db::Recordset rows;
//   rows.Open(ItemHistorySql(sales, code, PartyCodeTxt.text(), fyid, companyId), db);

#include "platform/db/Sql.h"
#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace documents {

// The parameters of one window's panel.
struct ItemHistorySetup {
    std::vector<int> types;                               // the document types of the history
    QString quantityField = QStringLiteral("StockOut");   // StockIn on the purchase bills
    QString numberCaption = QStringLiteral(" Inv. No.");  // caption of the document number column
    QString partyCaption = QStringLiteral("Customer");    // caption of the party column
    QString priceCaption = QStringLiteral("Selling Price:");
    QString priceField = QStringLiteral("SellingPrice");  // the item list's price field
};

// The panel of a document type's window: sales tax invoices (31), invoices without tax (32),
// quotations (91, the history of both invoice kinds), purchase bills (21) and non-tax bills
// (22). Other types have no panel.
std::optional<ItemHistorySetup> ItemHistorySetupOf(int tranType);

// The stock balance as the panel shows it: the balance as a plain number (decimals only where
// it has them, a leading minus when negative), a blank and the unit; "0 " and the unit when the
// item has no counted movement (`balance` none).
QString ItemBalanceText(const std::optional<double>& balance, const QString& unit);

// Whose history the panel shows: the party's name, or "All Parties" without a party code.
QString HistoryPartyCaption(const QString& partyCode, const QString& partyName);

// The latest lines carrying the item on posted, not cancelled documents of the setup's types in
// the company and year, restricted to the party when `partyCode` is not empty, newest date first
// and by document number within a date: the first five and every line tied with the fifth.
// The item code is compared as a value (a quote, '%' or '_' matches only itself, letter case
// aside); a party text that is no account code ("1,000", letters) names no party, so nothing
// is listed.
db::Sql ItemHistorySql(const ItemHistorySetup& setup, const QString& itemCode, const QString& partyCode, int fyid,
                       int companyId);

// The columns of the history grid.
QList<forms::ColumnDef> ItemHistoryColumns(const ItemHistorySetup& setup);

} // namespace documents
