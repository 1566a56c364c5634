#pragma once
// The production report `ProductionReport` ("Production Report") and the material consumption
// report `ConsumptionReport` ("Material Consumption Report"): one window over a side of
// ProductionReports.h. Per item, what the production documents of the current company and year
// made (or used): the quantity, the unit, the average rate and the amount, with the total of
// the amounts; for all items but services, one category or one sub category, optionally one
// location and a period. Child windows of the main window, one instance each.
//
// The window opens with the report of the whole year shown. Display, Print and Excel check the
// filters (ProductionChecks) and read the rows on the worker (ReportWindow::startViewStream), the
// buttons off and the busy pointer showing: on a busy year the catalogue's first items at once
// (SplitProductionReport), replacing ViewRst with Tot blank, the rest joining them as they are
// read; after the last row Tot shows the total. Print reads the rows grouped by category first,
// puts them into the side's print recordset (ProdRst / ConsRst) and, after the view, shows its
// layout (ProdRep / ConsRep), which closes them; Excel writes the view on screen into a new
// workbook (the grid's six columns, the text of Tot under the amounts). A failing check shows
// its message and changes nothing. The grid opens nothing.

#include "reports/frame/ReportWindow.h"
#include "reports/frame/StockCategories.h"
#include "reports/rules/ProductionReports.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include <array>

namespace reports {

class ProductionReports : public ReportWindow, public ItemChoiceRows {
    Q_OBJECT
public:
    explicit ProductionReports(const ProductionSide& side);
    ~ProductionReports() override;

    const ProductionSide& side() const { return side_; }
    ProductionChoices choices() const;
    ProductionFilter filter() const;

    // Reads the view (and, before it, the print's rows when `then` is Print) on the worker; then
    // the print or the export. False when nothing started (a run is pending).
    bool ShowReport(AfterRun then = AfterRun::Show);

    // The print's rows: ProductionReport.ProdRst, ConsumptionReport.ConsRst.
    virtual db::Recordset& printRows() = 0;
    virtual const db::Recordset& printRows() const = 0;

    db::Recordset LocRst;
    db::Recordset ViewRst;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn,
    //      PrintBttn, ExcelBttn and WaitPic, the item choice AllOpt, SelectOpt, Cat, SubTypeOpt
    //      and SubList) ---------------------------------------------------------------------
    forms::Frame DetailTotals;

    forms::CheckBox LocationOpt{QStringLiteral("Location")};
    forms::DataCombo LocationList;
    forms::CheckBox DateOpt{QStringLiteral("Period From")};
    std::array<forms::DatePicker, 2> BalDt;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::DataGrid DetailGrid;
    forms::Label TotLbl{QStringLiteral("Totals")};
    forms::TextBox Tot;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void LocationOpt_Click();
    void DateOpt_Click();
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();

private:
    void layoutControls();
    bool checkFilters();
    void showRows(db::Recordset rows);
    void ExportToExcel();

    const ProductionSide& side_;
};

class ProductionReport : public ProductionReports {
    Q_OBJECT
public:
    ProductionReport();
    db::Recordset& printRows() override { return ProdRst; }
    const db::Recordset& printRows() const override { return ProdRst; }

    db::Recordset ProdRst;
};

class ConsumptionReport : public ProductionReports {
    Q_OBJECT
public:
    ConsumptionReport();
    db::Recordset& printRows() override { return ConsRst; }
    const db::Recordset& printRows() const override { return ConsRst; }

    db::Recordset ConsRst;
};

// The export's sheet of a side: the grid's six columns (no category codes), the text of Tot
// under the amounts.
SheetDescription ProductionSheet(const ProductionSide& side);

} // namespace reports
