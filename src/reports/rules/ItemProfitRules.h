#pragma once
// The item-wise sale profit (`ItemSaleProfit`) as plain functions: its filter checks, the
// rows of its view and of its print, and their totals.
//
// A report row is one catalogue item with its net sales of the session's company and year:
// the posted, not cancelled sales tax invoices (31), non-tax invoices (32) and sale returns
// (35), whatever their InvLedger, narrowed by the customer (Transactions.PartyCode2), the
// employee and the period; an invoice line adds its StockOut and ItemValue, a return line
// takes away its StockIn and ItemValue (empty quantities and values add nothing).
//   QtySold    the net quantity; an item whose net quantity is 0 is not listed
//   SaleValue  the net value (0 when the lines carry none)
//   TtlCost    ValuationCost2 x QtySold, an empty unit cost counting 0
//   Profit     SaleValue - TtlCost
// with ItemCode, ItemName, Unit, ValuationCost2 (as the catalogue holds it when the query
// runs), CatID and SubCatID, by ItemCode. The items: every item outside 'Service', one
// category or one sub category (compared with like, as their codes stand), optionally one
// brand. Every value is bound.
//
// The print (`ItemProfitsShapeSql`): one parent row `Level1` per sub category of the choice
// (SubCatID, CatID, SCat = category name " - " sub-category name, by SCat), whether or not
// anything of it sold, with the report rows of its items in the chapter `level3`; the choice
// of items limits the parent level only, the brand the child level only.

#include "reports/rules/ItemChoice.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace reports {

// ---- Filter checks ------------------------------------------------------------------------------

struct ItemProfitChoices {
    ItemChoiceBoxes itemBoxes;
    bool brandTicked = false;     // "Brand Name"
    bool brandValid = false;
    bool customerTicked = false;  // "Customer"
    bool customerChosen = false;  //   Acc shows a name
    bool employeeTicked = false;  // "Employee"
    bool employeeValid = false;
};

enum class ProfitControl { SubList, Cat, SubCat, ACodeTxt, EmployeeList };

struct ProfitCheck {
    bool failing = false;
    ProfitControl control = ProfitControl::Cat;
    QString text;
    QString title;
    bool focusFirst = false;  // the control takes the focus before the message
};

// The five checks in their order with their Display or Print wording.
QList<ProfitCheck> ItemProfitChecks(const ItemProfitChoices& choices, bool print);

// ---- Rows -------------------------------------------------------------------------------------

struct ItemProfitFilter : ItemChoice {
    std::optional<std::int64_t> brandId;
    std::optional<std::int64_t> customer;  // the code whose name the name box shows
    std::optional<std::int64_t> employee;
    bool period = false;  // both dates included
    QDate from;
    QDate to;
    int companyId = 0;
    int fyId = 0;
    // One of a split view's two selects (SplitItemProfit): the items up to the code `through`,
    // their lines read through the items' own index, or those after `after`.
    std::optional<QString> through;
    std::optional<QString> after;
};

db::Sql ItemProfitSql(const ItemProfitFilter& filter);
db::Sql ItemProfitsShapeSql(const ItemProfitFilter& filter);

struct ItemProfitTotals {
    double cost = 0;
    double sales = 0;
    double profit = 0;
};
// The view read in two selects, so that its first items come at once instead of after every
// sale line of the year has been summed: the catalogue's first items as the item summaries take
// them (FirstItemsThrough), then the rest. Together they are the rows of the one select in their
// order. Unset when no item comes after those.
struct ItemProfitSplit {
    ItemProfitFilter firstItems;
    ItemProfitFilter rest;
};
db::Status SplitItemProfit(const ItemProfitFilter& filter, int items, int lines, db::Connection& connection,
                           std::optional<ItemProfitSplit>* split);

// TtlCost, SaleValue and Profit: the view's totals.
const QStringList& ItemProfitTotalFields();
// The sums of the rows' TtlCost, SaleValue and Profit (read without moving the current row).
ItemProfitTotals SumItemProfits(const db::Recordset& rows);

} // namespace reports
