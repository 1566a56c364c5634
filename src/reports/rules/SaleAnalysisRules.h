#pragma once
// The three single-item analyses as plain functions: the item sale analysis
// (`InventorySaleAnalysis`), the services analysis (`ServicesAnalysis`) and the item purchase
// analysis (`InventoryPurchAnalysis`): what differs between them (AnalysisTraitsOf), their
// filter checks, their query, their totals and the texts of their shared print layout.
//
// Sales (item and services): a row is one stock line of the chosen item on a posted, not
// cancelled sales tax invoice (31), non-tax invoice (32) or sale return (35) of the session's
// company and year whose customer account exists; on a return the quantity and amounts are
// negated. The item analysis orders its rows by date, then by the reference text ("SI 10"
// before "SI 9"); the services analysis by the reference text, then by date. The customer,
// region and sector conditions test the customer's current account; the employee and
// department conditions the employee stored on the document.
// Purchases: the lines of purchase bills (21, 22) and purchase returns (25, negated), whatever
// the vendor account (no join with the chart), ordered by date, then by the vendor's invoice
// number D1 as text; only the vendor, employee and period filters.
// The item code is compared with like as typed, so a code ending in '%' lists every item it
// begins; the query does not test the category (a goods item typed into the services analysis
// is analysed). The party condition takes the code whose name the name box shows. Every value
// is bound.
//
//   SaleAnalysisFilter f{.itemCode = ICode.text(), .companyId = Parent->CompanyID, .fyId = Parent->FYID,
//                        .kind = AnalysisKind::ItemPurchase};
//   if (SelectionOpt[3].value() == 1) { f.period = true; f.from = ...; f.to = ...; }
//   ReopenRecordset(PAnalysisRst, SaleAnalysisSql(f), Parent->Krovconn, db::adLockOptimistic);
//   const SaleAnalysisTotals t = SumSaleAnalysis(PAnalysisRst);   QTtl.setText(AnalysisTotalText(t.quantity));

#include "reports/rules/ReportQueries.h"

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

// ---- The three analyses ---------------------------------------------------------------------

enum class AnalysisKind { ItemSale, Services, ItemPurchase };

// What an analysis window is, where the three differ.
struct AnalysisTraits {
    AnalysisKind kind = AnalysisKind::ItemSale;
    const char* window = "";        // its name in the registry ("InventorySaleAnalysis")
    const char* caption = "";       // window caption and heading
    const char* itemLabel = "";     // "Select Item", "Select Service"
    const char* partyCaption = "";  // box 0 and the grid's party column: "Customer", "Vendor"
    bool purchase = false;          // purchase documents, the vendor, employee and period boxes only
    bool stockButtons = true;       // "Inventory Ledgers" and "Inventory Balances"
    int printMode = 3;              // Parent->SaleOrPurchase for the print layout
    const char* firstField = "";    // the grid's first column: TranRefShort or D1
    const char* firstCaption = "";
    const char* gstCaption = "";    // the grid's captions of GST and SED
    const char* sedCaption = "";
};
const AnalysisTraits& AnalysisTraitsOf(AnalysisKind kind);

// ---- Filter checks ------------------------------------------------------------------------------

// What the window's controls hold, for the checks (the purchase analysis has no region, sector
// or department: those stay false).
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
    bool focusFirst = false;  // a list takes the focus before the message; the code boxes after it
};

// Every check in its fixed order with its Display or Print wording; the first failing one stops
// the action. Sales: item, customer, main region, sub region, sector, department, employee (only
// the employee's message has a Print wording); purchases: item, vendor, employee, each with a
// Print wording.
QList<AnalysisCheck> SaleAnalysisChecks(const SaleAnalysisChoices& choices, bool print,
                                        AnalysisKind kind = AnalysisKind::ItemSale);
// The first failing check, or none.
std::optional<AnalysisCheck> FirstFailingCheck(const QList<AnalysisCheck>& checks);

// ---- The view -------------------------------------------------------------------------------

struct SaleAnalysisFilter {
    QString itemCode;  // as typed
    int companyId = 0;
    int fyId = 0;
    AnalysisKind kind = AnalysisKind::ItemSale;
    std::optional<std::int64_t> customer;  // box 0 (the vendor on purchases): the code whose name the name box shows
    std::optional<std::int64_t> mainRegion;  // sales only
    std::optional<std::int64_t> subRegion;
    std::optional<std::int64_t> sector;
    std::optional<QString> department;
    std::optional<std::int64_t> employee;
    bool period = false;  // box 3: both dates included
    QDate from;
    QDate to;
};

db::Sql SaleAnalysisSql(const SaleAnalysisFilter& filter);

// A busy item's analysis in date order (the item sale and item purchase analyses) read in two
// selects so that its first rows come at once instead of after every line has been read and
// sorted: the lines of the first days, up to the day on which the year's (or the period's) first
// `documents` documents end (FirstDocumentsEnd), read through the year's documents by date;
// then the lines after that day through the item's own lines. Together, in this order, they are
// the lines of SaleAnalysisSql. Unset for the services analysis (in reference order) and where
// FirstDocumentsEnd finds no such day.
struct SaleAnalysisSplit {
    db::Sql firstDays;
    db::Sql rest;
};
db::Status SaleAnalysisSplitSelects(const SaleAnalysisFilter& filter, int documents, db::Connection& connection,
                                    std::optional<SaleAnalysisSplit>* split);
// The documents an analysis's first days may hold: a few screens of lines read at once. A busy
// item's first days end before: on the day its lines come to kAnalysisFirstLines, or on its
// kAnalysisFirstDays-th day with lines.
inline constexpr int kAnalysisFirstDocuments = 4000;
inline constexpr int kAnalysisFirstLines = 100;
inline constexpr int kAnalysisFirstDays = 8;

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

// The sums of every row of the view (the view's row does not move), exact to 4 decimals; an
// empty amount counts 0.
SaleAnalysisTotals SumSaleAnalysis(const db::Recordset& view);
// The same sums over a view read in parts: add() each part in its turn, totals() after the last.
class SaleAnalysisRunning {
public:
    SaleAnalysisRunning();
    void add(const db::Recordset& part);
    SaleAnalysisTotals totals() const;

private:
    FieldSums sums_;
};

// A totals box: two decimals, no grouping, a negative sum in parentheses after one blank.
QString AnalysisTotalText(double sum);
// The grid's amount format.
inline constexpr const char* kAnalysisGridAmount = "0.00;(0.00)";

// ---- The print layout `PurchSaleAnalysis` ------------------------------------------------------

// The layout's texts for the mode of Parent->SaleOrPurchase (1 purchases, 3 sales, 5 services)
// and the item name of the calling window. Another mode keeps the design's texts, shows both
// document boxes and has no window to read.
struct AnalysisLayoutTexts {
    bool known = false;        // the mode is one of the three
    AnalysisKind kind = AnalysisKind::ItemSale;
    QString caption;           // the preview window's caption
    QString title;             // ReportLabel
    QString partyHeading;      // PName
    bool showReference = true; // Text2: TranRefShort
    bool showD1 = true;        // Text11: D1
};
AnalysisLayoutTexts AnalysisLayoutFor(int mode, const QString& itemName);

} // namespace reports
