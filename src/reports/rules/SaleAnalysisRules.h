#pragma once
// The item sale analysis (`InventorySaleAnalysis`) as plain functions: its filter checks, its
// query and its totals.
//
// A row is one stock line of the chosen item on a posted, not cancelled sales tax invoice (31),
// non-tax invoice (32) or sale return (35) of the session's company and year whose customer
// account exists; on a return the quantity and amounts are negated. Rows are ordered by date,
// then by the reference text ("SI 10" before "SI 9"). The item code is compared with like as
// typed, so a code ending in '%' lists every item it begins. The customer, region and sector
// conditions test the customer's current account; the employee and department conditions the
// employee stored on the document. Every value is bound.
//
//   SaleAnalysisFilter f{.itemCode = ICode.text(), .companyId = Parent->CompanyID, .fyId = Parent->FYID};
//   if (SelectionOpt[3].value() == 1) { f.period = true; f.from = ...; f.to = ...; }
//   ReopenRecordset(SAnalysisRst, SaleAnalysisSql(f), Parent->Krovconn, db::adLockOptimistic);
//   const SaleAnalysisTotals t = SumSaleAnalysis(SAnalysisRst);   QTtl.setText(AnalysisTotalText(t.quantity));

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace reports {

// ---- Filter checks ------------------------------------------------------------------------------

// What the window's controls hold, for the checks.
struct SaleAnalysisChoices {
    bool itemChosen = false;       // IName filled by the item's look-up
    bool customerBox = false;      // box 0 ticked ...
    bool customerChosen = false;   //   ... and Acc shows the name of the code in ACodeTxt
    bool mainRegionBox = false;    // box 6
    bool mainRegionValid = false;  //   RegionList1 matches one of its rows
    bool subRegionBox = false;     // box 7
    bool subRegionValid = false;
    bool sectorBox = false;        // box 4
    bool sectorValid = false;
    bool departmentBox = false;    // box 5
    bool departmentValid = false;
    bool employeeBox = false;      // box 1
    bool employeeValid = false;
};

// The control a check points the focus to.
enum class AnalysisControl { Item, Customer, MainRegion, SubRegion, Sector, Department, Employee };

struct AnalysisCheck {
    bool failing = false;
    AnalysisControl control = AnalysisControl::Item;
    QString text;
    QString title;
};

// Every check in its fixed order (item, customer, main region, sub region, sector, department,
// employee), with its Display or Print wording; the first failing one stops the action.
QList<AnalysisCheck> SaleAnalysisChecks(const SaleAnalysisChoices& choices, bool print);
// The first failing check, or none.
std::optional<AnalysisCheck> FirstFailingCheck(const QList<AnalysisCheck>& checks);

// ---- The view -------------------------------------------------------------------------------

struct SaleAnalysisFilter {
    QString itemCode;  // as typed
    int companyId = 0;
    int fyId = 0;
    std::optional<std::int64_t> customer;  // box 0: the code whose name the name box shows
    std::optional<std::int64_t> mainRegion;
    std::optional<std::int64_t> subRegion;
    std::optional<std::int64_t> sector;
    std::optional<QString> department;
    std::optional<std::int64_t> employee;
    bool period = false;  // box 3: both dates included
    QDate from;
    QDate to;
};

db::Sql SaleAnalysisSql(const SaleAnalysisFilter& filter);

// ---- Totals -----------------------------------------------------------------------------------

struct SaleAnalysisTotals {
    double quantity = 0;
    double gross = 0;
    double discount = 0;
    double exclTax = 0;
    double gst = 0;
    double sed = 0;
    double inclTax = 0;
};

// The sums of every row of the view (a clone: the view's row does not move); an empty amount
// counts 0.
SaleAnalysisTotals SumSaleAnalysis(const db::Recordset& view);

// A totals box: two decimals, no grouping, a negative sum in parentheses after one blank.
QString AnalysisTotalText(double sum);
// The grid's amount format.
inline constexpr const char* kAnalysisGridAmount = "0.00;(0.00)";

} // namespace reports
