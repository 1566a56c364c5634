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

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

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
};

db::Sql ProductionViewSql(const ProductionSide& side, const ProductionFilter& filter);
db::Sql ProductionPrintSql(const ProductionSide& side, const ProductionFilter& filter);

// The sum of the rows' TotAmt (an empty amount counting 0), read without moving the current row.
double ProductionTotal(const db::Recordset& rows);
// The total box `Tot`: "#,##0.00; (#,##0.00)".
QString ProductionTotalText(double total);

} // namespace reports
