#pragma once
// The item sales and purchases summaries (`SaleReportItem`, `PurchaseReportItem`) as plain
// functions: the order of their filter checks per button, the rows of their view and of their
// three-level print command, their total and the texts of their print layout.
//
// A view row is one catalogue item with lines on the selected documents of the session's
// company and year: posted, not cancelled sales tax (31) and non-tax (32) invoices as the
// invoice kind chooses, and always the sale returns (35); on the purchase side bills with (21)
// and without (22) sales tax and always the purchase returns (25). Per item:
//   Quantity    StockOut less StockIn on the returns (purchases: StockIn less StockOut)
//   ItemValues  ItemValue, less ItemValue on the returns
//   MinRate, MaxRate, AvgRate  the lowest, highest and plain average line rate, the returns'
//               rates as stored
// with ItemCode, ItemName, Catid and Unit, by ItemCode. On the sale side only documents whose
// customer is an account of the chart count; the purchase side has no such condition. Every
// category counts in the view, 'Service' included. The lines are summed per item code before
// the catalogue is joined (a code names one catalogue item, whatever its case), so that a busy
// year's lines are grouped on the code alone rather than on the catalogue's columns.
//
// The conditions of the ticked boxes, in the order 8, 9, 2, 0, 6, 7, 4, 5, 1, 3 (purchases
// 8, 9, 2, 0, 1, 3): item category and sub category (like, as patterns: a '%' acts), the
// party type (sale: the customer's Level2ID; purchase: the first five digits of the vendor's
// code), the party, main and sub region and sector of the customer's current account, the
// department (like) and the employee stored on the document, the period (both days included).
// A box ticked over a list that matches no entry carries no value: it selects nothing. Every
// value is bound.
//
// The print (`ItemReportShapeSql`) for the layout "SalePurchItems": the categories (every one
// but 'Service', or the ticked one) by CatID, each with the chapter `level2` of its sub
// categories (every one, or the ticked one) by SubCatID, each with the chapter `level3` of the
// view's rows of its items (SubCatid added); the category and sub-category boxes act through
// the two upper levels only, so a category or sub category without lines has an empty chapter.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Status.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace reports {

// ---- Filter checks ------------------------------------------------------------------------------

enum class ItemReportButton { Display, Print, Excel };

// The boxes of SelectionOpt checked, in order: sales 8, 9, 2, 0, 6, 7, 4, 5, 1 (Excel without 8
// and 9), purchases 2, 0, 1 on every button (the category boxes are never checked there).
QList<int> ItemReportCheckOrder(bool sale, ItemReportButton button);

// ---- Rows -------------------------------------------------------------------------------------

struct ItemReportFilter {
    bool sale = true;
    int companyId = 0;
    int fyId = 0;
    int typeOption = 0;  // TypeOption: 0 every invoice kind, 1 with sales tax, 2 without
    // A ticked box's value (the bound column of its list's entry, Null when none matches).
    std::optional<db::Value> category;     // 8: CatID
    std::optional<db::Value> subCategory;  // 9: SubCatID
    std::optional<db::Value> partyType;    // 2: Level2ID
    std::optional<db::Value> party;        // 0: the account code in ACodeTxt
    std::optional<db::Value> mainRegion;   // 6, sales only
    std::optional<db::Value> subRegion;    // 7, sales only
    std::optional<db::Value> sector;       // 4, sales only
    std::optional<db::Value> department;   // 5, sales only
    std::optional<db::Value> employee;     // 1
    bool period = false;                   // 3
    QDate from;
    QDate to;
    // One of a split view's two selects (SplitItemReport): the items up to the code `through`,
    // their lines read from the items' lines index, or those after the code `after`.
    std::optional<QString> through;
    std::optional<QString> after;
};

// The view `ViewRst`.
db::Sql ItemReportSql(const ItemReportFilter& filter);
// The three-level print command into Parent->DetailRepRst.
db::Sql ItemReportShapeSql(const ItemReportFilter& filter);

// The view read in two selects, so that its first items come at once instead of after every
// line of the year has been summed: the catalogue's items in code order, at most `items` of them
// and no more than hold `lines` lines of the year together (as the per-day stock totals count
// them; the first item whatever it holds), their lines read from the items' lines index alone
// (StockFlow_ItemLines), each line's document looked up by its number, whatever the planner's
// statistics say of the documents, the chart or the lines; then the rest, over the year's
// documents. Together they are the rows of the one select in their order. Unset when no item
// comes after those.
struct ItemReportSplit {
    ItemReportFilter firstItems;
    ItemReportFilter rest;
};
db::Status SplitItemReport(const ItemReportFilter& filter, int items, int lines, db::Connection& connection,
                           std::optional<ItemReportSplit>* split);
// The code of the last of those first items (of the company's year); unset when no item comes
// after them.
db::Status FirstItemsThrough(int companyId, int fyId, int items, int lines, db::Connection& connection,
                             std::optional<QString>* through);
// The split of a view by item code (a Split of two Filters, `firstItems` and `rest`, each
// Filter with its company, year, `through` and `after`) at FirstItemsThrough's code.
template <class Split, class Filter>
db::Status SplitAtFirstItems(const Filter& filter, int items, int lines, db::Connection& connection,
                             std::optional<Split>* split)
{
    split->reset();
    std::optional<QString> through;
    if (const db::Status s = FirstItemsThrough(filter.companyId, filter.fyId, items, lines, connection, &through);
        !s || !through)
        return s;
    Split two{filter, filter};
    two.firstItems.through = through;
    two.rest.after = through;
    *split = two;
    return db::Status();
}
// A first screen of items, and the lines they may have for it to come at once.
inline constexpr int kItemReportFirstItems = 40;
inline constexpr int kItemReportFirstLines = 8000;

// ---- Totals -----------------------------------------------------------------------------------

// The sum of the rows' ItemValues (a text read as the number it begins with, empty 0), exact to
// 4 decimals; the rows' current position does not move.
double ItemReportTotal(const db::Recordset& view);
// The text of `Tot`: "#,##0.00; (#,##0.00)", so -1250 shows " (1,250.00)".
QString ItemReportTotalText(double total);
// The amounts of the grid.
inline constexpr const char* kItemReportGridAmount = "#,##0.00;(#,##0.00)";

// ---- The print layout `SalePurchItems` ---------------------------------------------------------

// The preview's caption and the title for the mode of Parent->SaleOrPurchase (1 purchases,
// 3 sales); another mode keeps "Sale Report" and "Report" and has no window to read its period
// from.
struct ItemReportLayoutTexts {
    bool known = false;
    bool sale = true;
    QString caption;
    QString title;
};
ItemReportLayoutTexts ItemReportLayoutFor(int mode);

} // namespace reports
