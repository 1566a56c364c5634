#pragma once
// Costing a production run from its product's bill of material, without widgets.
//
// A bill (type 95, kept in `Transactions` and `StockFlow`) gives the components of one unit of
// its product (`Text1`), with the labour (`Tax1`) and factory overhead (`Tax2`) of one unit;
// the bill's own quantity is not divided out. Importing a bill for q units of the current
// output line:
//
//   1. the weighted-average costs are run over the financial year up to the run's date;
//   2. every component line of the company's bills of the product, in line-number order,
//      becomes an input line of quantity c x q at the component's fresh cost v, amount c x v x q
//      (unrounded); a component whose item has left the catalogue is skipped;
//   3. the labour and overhead of the bill whose line comes first are added, times q, to the
//      labour and overhead boxes (shown to two decimals);
//   4. the output line is priced at T = q x (L + F + sum of c x v), rate T / q, unrounded.
//
// The import reads the output line when it runs: without a product or a positive quantity
// then, it imports nothing. Importing twice adds the lines twice.

#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace stock {

using documents::kBillOfMaterialType;

inline constexpr const char* kImportProductText =
    "Select a correct product with quantity greater than 0 to import components.";
inline constexpr const char* kImportProductTitle = "Select Correct Product";

// The product and quantity of the current output line, when an import may run on them: a
// product code and a quantity whose leading number is above 0.
struct ImportTarget {
    QString product;
    double quantity = 0;
};
std::optional<ImportTarget> ImportableLine(const QString& productCode, const QString& quantityText);

// One component line of a bill, with the bill's labour and overhead per unit.
struct BillComponent {
    QString ItemCode;
    QString ItemName;
    QString Unit;
    double quantity = 0;  // per unit of the product
    double cost = 0;      // the item's current unit cost (ValuationCost2)
    double labour = 0;
    double overhead = 0;
};

// The component lines of the company's bills of a product, in line-number order (the product
// code is compared as a value, letter case aside, never as a pattern).
db::Sql BillComponentsSql(const QString& productCode, int companyId);
db::Status ReadBillComponents(const QString& productCode, int companyId, db::Connection& connection,
                              std::vector<BillComponent>* components);

// What an import adds for q units.
struct BillExpansion {
    std::vector<documents::StockLine> inputs;  // quantities in StockOut
    double labour = 0;    // L x q
    double overhead = 0;  // F x q
    double cost = 0;      // T: the output line's amount
    double rate = 0;      // T / q
};
// Nothing (nullopt) without components or without a quantity above 0.
std::optional<BillExpansion> ExpandBill(const std::vector<BillComponent>& components, double quantity);

// A cost box after an import added to it: its leading number plus the amount, "#0.00; (#0.00)".
QString AddToCostBox(const QString& box, double amount);

// The rows of a grid after an import: its lines in their order (blank rows dropped), the
// imported lines after them, then `blankRows` blank rows; the first row current.
db::Status AppendImportedLines(db::Recordset& lines, const std::vector<documents::StockLine>& imported,
                               int blankRows);
// The current row of the outputs priced at the expansion's cost; its item, description,
// quantity and unit stay as they are.
db::Status PriceOutputLine(db::Recordset& outputs, const BillExpansion& expansion);

// The import's two steps in their order: the cost run of the company and year from the start
// of the year to the run's date, then the bill read at the refreshed costs and expanded for
// the target. Nothing (nullopt, *status ok) when no bill of the product gives a line; a
// failure of either step in *status, with nothing expanded.
struct ImportPeriod {
    int companyId = 0;
    int fyId = 0;
    QDate yearStart;
    QDate runDate;
};
std::optional<BillExpansion> ImportBill(const ImportTarget& target, const ImportPeriod& period,
                                        db::Connection& connection, db::Status* status = nullptr);

} // namespace stock
