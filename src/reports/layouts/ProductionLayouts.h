#pragma once
// The page layouts `ProdRep` and `ConsRep` of the production and consumption reports, one
// design (layouts/ProdRep.json) under the side's title: a band per category of the window's
// print recordset (ProductionReport.ProdRst / ConsumptionReport.ConsRst) with its items and
// their "Gross Total", the "Grand Total" at the end. It starts through ReportHeader.h: the
// company, the period line of the window's "Period From" box and dates, the captions with the
// currency symbol ("Amount ", "Avg. Rate ", "Gross Total  ", "Grand Total  "), the printing
// user. It closes the print recordset when its preview closes; without its window it shows
// nothing.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class ProductionReports;
struct ProductionSide;

class ProductionLayout {
public:
    static constexpr const char* kDesign = ":/layouts/ProdRep.json";
    // Every category with the side's items of the year.
    static db::Sql Query(const ProductionSide& side);
    // The layout as it opens over the window; throws report::Error without its design.
    static report::Layout Open(const ProductionReports& window);
    static bool Show(const ProductionSide& side, const app::LayoutArgs& args);
    // Registers both layouts.
    static void Register();
};

} // namespace reports
