#pragma once
// The production and material consumption reports (`ProductionReport`, `ConsumptionReport`) as
// plain functions over one configuration row per side: the filter checks, the view, the print
// command grouped by category and the total.
//
// A report row is one catalogue item with what the posted, not cancelled documents of the side
// (whatever their InvLedger) of the session's company and year made or used:
//   production   stock-in lines of production notes (99) and production runs (42): only the
//                lines with a StockIn count, in the quantity, the rate and the amount;
//   consumption  the lines of material issues (98) and production runs (42): the quantity sums
//                StockOut, the rate and the amount take every line of those documents (a
//                run's stock-in lines too), and an item is listed only when it has a StockOut.
// Columns: ItemCode, ItemName, CatID, SubCatID, Quantity, Unit (the catalogue's), AvgRate (the
// plain mean of the lines' rates, whatever their quantities), TotAmt (the sum of GrossAmt), by
// ItemCode. The filters: the items (every category but 'Service', one category or one sub
// category, compared with `like` as their codes stand, so '%' and '_' act as patterns), the
// location (unticked: every line, with or without a location) and the period (both days
// included; unticked: the whole year). Every value is bound.
//
// The print: one parent row `Level1` per category of the item choice (CatID, CatName), whether
// or not anything of it was counted, with the report rows of its items in the chapter `level3`.

#include "reports/rules/ItemChoice.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace reports {

struct ProductionSide {
    const char* window;       // "ProductionReport"
    const char* caption;      // window caption, title label, the layout's title
    int right;                // of the menu item
    QList<int> types;         // 99, 42 / 98, 42
    bool consumption;         // the consumption side's quantity and rows
    const char* exportTitle;  // A1 of the workbook
    const char* layout;       // "ProdRep" / "ConsRep"
};

const ProductionSide& ProductionReportSide();
const ProductionSide& ConsumptionReportSide();

// ---- Checks -----------------------------------------------------------------------------------

struct ProductionChoices {
    ItemChoiceBoxes itemBoxes;
    bool locationTicked = false;  // "Location""
    bool locationValid = false;   //   LocationList matches an entry
};

// The control a failing check moves the focus to; None: the focus stays where it is.
enum class ProductionControl { SubList, Cat, None };

struct ProductionCheck {
    bool failing = false;
    ProductionControl control = ProductionControl::None;
    QString text;
    QString title;
};

// The three checks of Display, Print and Excel, in their order: the sub category, the
// category, the location.
QList<ProductionCheck> ProductionChecks(const ProductionChoices& choices);

// ---- Rows -------------------------------------------------------------------------------------

struct ProductionFilter : ItemChoice {
    std::optional<std::int64_t> locationId;
    bool period = false;
    QDate from;
    QDate to;
    int companyId = 0;
    int fyId = 0;
    // One of a split view's two selects (SplitProductionReport): the items up to the code
    // `through`, their lines read through the items' index and told from the year's others by
    // their document among the side's (found through the type index), or those after the code
    // `after`, the sums of the side's lines read as the one select reads them.
    std::optional<QString> through;
    std::optional<QString> after;
};

db::Sql ProductionViewSql(const ProductionSide& side, const ProductionFilter& filter);
db::Sql ProductionPrintSql(const ProductionSide& side, const ProductionFilter& filter);

// The view read in two selects, so that its first items come at once instead of after every
// line of the side's documents has been read and summed: the catalogue's first items
// (FirstItemsThrough: at most `items`, holding no more than `lines` lines of the year of every
// kind, the first whatever it holds), then the rest. Together they are the rows of the one
// select in their order. Unset when the year holds no more than `oneSelect` documents of the
// side (the one select comes at once), or when no item comes after the first ones.
struct ProductionSplit {
    ProductionFilter firstItems;
    ProductionFilter rest;
};
db::Status SplitProductionReport(const ProductionSide& side, const ProductionFilter& filter, long long oneSelect,
                                 int items, int lines, db::Connection& connection,
                                 std::optional<ProductionSplit>* split);
inline constexpr long long kProductionOneSelect = 20000;
// The first items' lines of every kind: those of the side among them are read one by one.
inline constexpr int kProductionFirstItems = 40;
inline constexpr int kProductionFirstLines = 30000;

// The total box `Tot`: "#,##0.00; (#,##0.00)".
QString ProductionTotalText(double total);

} // namespace reports
