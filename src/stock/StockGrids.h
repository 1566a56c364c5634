#pragma once
// The line grids of the stock documents (additions, reductions, transfers, production, material
// issue notes, production notes, bills of material): their instance of the shared line grid
// (`StockLineGrid`) and the document totals under them, as plain functions.
//
// Every stock grid shows six of the 18 line columns (code, description, quantity, unit, rate,
// amount), carries no taxes (ComputeUntaxedLine), takes an item typed by code at its current
// unit cost (`ValuationCost2`) and is padded to 200 or 500 rows. A window configures its grid
// and totals from here:
//
//   AddInventory() : LineDocumentWindow(setup, {.grid = StockGridSettings(StockGrid::AddInventory),
//                                               .items = StockItemQuery(StockGrid::AddInventory),
//                                               .checks = documents::LineCheckConfig::StockDocuments()})
//   void AddInventory::ComputeTotals()
//   {
//       const StockTotals t = ComputeStockTotals(lines().sums());
//       TInc.setText(t.TInc);
//       AmtWords.setCaption(documents::AmountWordsCaption(Parent->CurrencyName, t.wordsAmount));
//   }
//
// The windows with cost boxes write a corrected box back only when its text changed, so the
// box's change event runs ComputeTotals once more and then finds nothing to correct.

#include "documents/LineChecks.h"
#include "documents/PickLookups.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"

#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

namespace stock {

// The eight grids of the seven stock windows.
enum class StockGrid {
    AddInventory,        // Grid, quantity in StockIn, 200 rows
    ReduceInventory,     // Grid, StockOut, 200
    InventoryTransfers,  // Grid, StockOut, 200; a load shows the outgoing lines only
    ProductionIn,        // Production.GridIn (materials), StockOut, 500; the lines without StockIn
    ProductionOut,       // Production.GridOut (products), StockIn, 500; the lines without StockOut
    MaterialIssues,      // Grid, StockOut, 500
    ProductionNotes,     // Grid, StockIn, 500
    BillofMaterial,      // Grid, StockOut, 500; no Product Serials button
};

// The 18 columns of a stock grid; the description column is `descriptionTwips` wide and shows
// the Product Serials button when `serialsButton`.
QList<forms::ColumnDef> StockGridColumns(const QString& quantityField, int descriptionTwips, bool serialsButton);

// A grid's parameters: columns, quantity field, rows, the stored lines a load shows, no taxes,
// and the pick list: 7800 twips wide (7680 in the bill of material), opening 320 twips under
// the current row's top on the first seven rows shown and 3200 over it further down (always
// over it in Production's materials grid, always under it in its products grid and in the
// bill of material); a taken item is read from the list's own row.
documents::StockGridConfig StockGridSettings(StockGrid grid);

// The item pick list of the grid's window: the bill of material lists items without tax rates.
documents::ItemQuery StockItemQuery(StockGrid grid);

// ---- Document totals ----------------------------------------------------------------------------
// Only the line amounts (`GrossAmt`) are summed, every row of the grid counting, with or without
// an item code. Each computed box takes the totals pattern ("0.00; (0.00)"); `wordsAmount` is
// the leading number of the box the words are written from (so a total in parentheses is
// written as zero).

// AddInventory, ReduceInventory, InventoryTransfers, MaterialIssues and ProductionNotes.
struct StockTotals {
    QString TInc;
    double wordsAmount = 0;
};
StockTotals ComputeStockTotals(const documents::LineSums& lines);

// Production: the typed cost boxes, and the totals with the boxes as they must now read (a box
// that holds no number becomes "0.00"). TotCOP = labour + materials (unrounded) + overhead +
// outsourcing; TotCGM is the products' amount; the words are those of TotCGM.
struct ProductionCosts {
    QString TotL;
    QString TotFOH;
    QString TotOS;
};
struct ProductionTotals {
    QString TotM;
    QString TotL;
    QString TotFOH;
    QString TotOS;
    QString TotCOP;
    QString TotCGM;
    double wordsAmount = 0;
};
ProductionTotals ComputeProductionTotals(const documents::LineSums& materials, const documents::LineSums& products,
                                         const ProductionCosts& typed);

// BillofMaterial: TotalCost = labour + materials (as TExc shows them) + overhead; the words are
// those of TotalCost.
struct BillCosts {
    QString Labour;
    QString FOH;
};
struct BillOfMaterialTotals {
    QString TExc;
    QString Labour;
    QString FOH;
    QString TotalCost;
    double wordsAmount = 0;
};
BillOfMaterialTotals ComputeBillOfMaterialTotals(const documents::LineSums& materials, const BillCosts& typed);

} // namespace stock
