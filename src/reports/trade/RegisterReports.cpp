#include "reports/trade/RegisterReports.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

const char* const kSalePurchaseGridAmount = "#,##0.00;(#,##0.00)";
const char* const kSalePurchaseTotalAmount = "#,##0.00; (#,##0.00)";
// The amount columns and their totals hold a busy year's " (999,999,999.99)".
constexpr int kSalePurchaseAmountWidth = 1800;

const char* const kSaleViewSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Text1, Transactions.Text4, "
    "Transactions.Text5, Employees.EmpName, Employees.Department, AccLevel3.Level2ID, AccLevel3.Region1ID, "
    "AccLevel3.Region2ID, AccLevel3.SectorID, ";
const char* const kSaleSource =
    "FROM (TranType INNER JOIN (Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) ON "
    "TranType.TranType = Transactions.TranType) INNER JOIN AccLevel3 ON Transactions.PartyCode2 = AccLevel3.AccCode ";

const char* const kPurchaseViewSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Text1, Transactions.Text4, "
    "Transactions.Text5, Employees.EmpName, ";
const char* const kPurchaseSource =
    "FROM TranType INNER JOIN (Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) ON "
    "TranType.TranType = Transactions.TranType ";

const char* const kSalePrintSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Nature, Transactions.Text1, "
    "Employees.EmpName, Employees.Department, AccLevel3.Level2ID, AccLevel3.Region1ID, AccLevel3.Region2ID, "
    "AccLevel3.SectorID, Transactions.TrAmount, Transactions.Carriage, Transactions.Discount, Transactions.Tax2, "
    "Transactions.Tax1, ([Transactions].[Tax1]) as GST, ([Transactions].[TrAmount]-[Transactions].[Carriage]-"
    "[Transactions].[Tax1]-[Transactions].[Tax2]) as TrExclAmount, ([Transactions].[TrAmount]-"
    "[Transactions].[Carriage]-[Transactions].[Tax1]-[Transactions].[Tax2]+[Transactions].[Discount]) as TrGross, ";
const char* const kPurchasePrintSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Nature, Transactions.Text1, "
    "Employees.EmpName, Transactions.TrAmount, Transactions.Carriage, Transactions.Discount, Transactions.Tax2, "
    "Transactions.Tax1, ([Transactions].[Tax1]) as GST, ([Transactions].[TrAmount]-[Transactions].[Carriage]-"
    "[Transactions].[Tax1]-[Transactions].[Tax2]) as TrExclAmount, ([Transactions].[TrAmount]-"
    "[Transactions].[Carriage]-[Transactions].[Tax1]-[Transactions].[Tax2]+[Transactions].[Discount]) as TrGross, ";

// The amounts of the view and of the print chapter, negative for the return type.
QString salePurchaseSignedAmounts(int returnType)
{
    return QStringLiteral(
               "IIf([Transactions].[TranType]=%1,-[TrAmount],[TrAmount]) AS TotAmount, "
               "IIf([Transactions].[TranType]=%1,-[Carriage],[Carriage]) AS TotCarriage, "
               "IIf([Transactions].[TranType]=%1,-[Tax2],[Tax2]) AS TotSED, "
               "IIf([Transactions].[TranType]=%1,-([Tax1]),([Tax1])) AS TotGST, "
               "IIf([Transactions].[TranType]=%1,-([TrAmount]-[Carriage]-[Tax1]-[Tax2]),([TrAmount]-[Carriage]-[Tax1]-"
               "[Tax2])) AS TotExTax, IIf([Transactions].[TranType]=%1,-[Discount],[Discount]) AS TotDiscount, "
               "IIf([Transactions].[TranType]=%1,-([TrAmount]-[Carriage]-[Tax1]-[Tax2]+[Discount]),([TrAmount]-"
               "[Carriage]-[Tax1]-[Tax2]+[Discount])) AS TotGross ")
        .arg(returnType);
}

struct SalePurchaseTypes {
    int taxed;
    int simple;
    int returns;
};

SalePurchaseTypes salePurchaseTypes(RegisterSide side)
{
    return side == RegisterSide::Sale
               ? SalePurchaseTypes{documents::kSaleInvoiceType, documents::kSimpleInvoiceType,
                                   documents::kSaleReturnType}
               : SalePurchaseTypes{documents::kPurchaseBillType, documents::kPurchaseBillSimpleType,
                                   documents::kPurchaseReturnType};
}

// The invoice kinds of TypeOption, before the return type: "((<column>) = 31) Or ...".
QString salePurchaseTypeCondition(RegisterSide side, int typeOption, const QString& column)
{
    const SalePurchaseTypes t = salePurchaseTypes(side);
    const auto one = [&](int type) { return QStringLiteral("((%1) = %2) Or ").arg(column).arg(type); };
    switch (typeOption) {
    case 1: return one(t.taxed);
    case 2: return one(t.simple);
    default: return one(t.taxed) + one(t.simple);
    }
}

db::Sql salePurchaseCounted(int companyId, int fyId)
{
    return db::Sql("((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.FYID) = ?) "
                   "And ((Transactions.CompanyID) = ?)",
                   {fyId, companyId});
}

const char* salePurchaseOrder(RegisterSide side)
{
    return side == RegisterSide::Sale ? ") ORDER BY Transactions.TranDate, Transactions.DocNo"
                                      : ") ORDER BY Transactions.TranDate, Transactions.D1";
}

} // namespace

// ---- Queries --------------------------------------------------------------------------------

db::Sql SalePurchaseFilterSql(RegisterSide side, const RegisterFilterValues& f)
{
    const bool sale = side == RegisterSide::Sale;
    db::Sql sql;
    if (f.on(PartyTypeBox))
        sql += sale ? db::Sql(" AND ((AccLevel3.Level2ID)=?)", {f.partyType})
                    : db::Sql(" And (left(Transactions.PartyCode2,5) = ?)", {f.partyType});
    if (f.on(PartyBox))
        sql += db::Sql(" And ((Transactions.PartyCode2) = ?)", {f.partyCode});
    if (sale) {
        if (f.on(MainRegionBox))
            sql += db::Sql(" AND ((AccLevel3.Region1ID)=?)", {f.mainRegion});
        if (f.on(SubRegionBox))
            sql += db::Sql(" AND ((AccLevel3.Region2ID)=?)", {f.subRegion});
        if (f.on(SectorBox))
            sql += db::Sql(" AND ((AccLevel3.SectorID)=?)", {f.sector});
        if (f.on(DepartmentBox))
            sql += db::Sql(" AND ((Employees.Department) like ?)", {f.department});
    }
    if (f.on(EmployeeBox))
        sql += db::Sql(" AND ((Transactions.Empid)=?)", {f.employee});
    if (f.on(PeriodBox))
        sql += db::Sql(" And ((Transactions.TranDate)>=? And (Transactions.TranDate)<=?)", {f.from, f.to});
    return sql;
}

db::Sql SalePurchaseViewSql(RegisterSide side, const RegisterFilterValues& f, int companyId, int fyId)
{
    const bool sale = side == RegisterSide::Sale;
    db::Sql sql(sale ? kSaleViewSelect : kPurchaseViewSelect);
    sql += db::Sql(salePurchaseSignedAmounts(salePurchaseTypes(side).returns));
    sql += sale ? kSaleSource : kPurchaseSource;
    sql += "Where ((";
    // The kinds are compared through "+": they do not lead SQLite onto the type index, so the
    // year's documents are read by date, in the view's order, and the first rows come at once
    // instead of after every row has been read and sorted.
    sql += db::Sql(salePurchaseTypeCondition(side, f.typeOption, QStringLiteral("+Transactions.TranType")));
    sql += db::Sql(QStringLiteral("((+Transactions.TranType) = %1)) And ").arg(salePurchaseTypes(side).returns));
    sql += salePurchaseCounted(companyId, fyId);
    sql += SalePurchaseFilterSql(side, f);
    sql += salePurchaseOrder(side);
    return sql;
}

db::Sql SalePurchasePrintSql(RegisterSide side, const RegisterFilterValues& f, int companyId, int fyId)
{
    const bool sale = side == RegisterSide::Sale;
    const SalePurchaseTypes t = salePurchaseTypes(side);
    const QString parent =
        (sale ? QStringLiteral("SHAPE {Select TranType, IIf(TranType=%1, 'SALE RETURNS', IIF(TranType=%2, "
                               "'SALES TAX INVOICES','SALES INVOICES (NON SALES TAX)')) as TypeName from TranType "
                               "Where ")
              : QStringLiteral("SHAPE {Select TranType, IIf(TranType=%1, 'PURCHASE RETURNS', IIF(TranType=%2, "
                               "'PURCHASES (SALES TAX)','PURCHASES (NON SALES TAX)')) as TypeName from TranType "
                               "Where "))
            .arg(t.returns)
            .arg(t.taxed);
    db::Sql sql(parent + salePurchaseTypeCondition(side, f.typeOption, QStringLiteral("TranType")) +
                QStringLiteral("((TranType) = %1) order by TranType} AS Types APPEND ").arg(t.returns));
    sql += "({";
    sql += sale ? kSalePrintSelect : kPurchasePrintSelect;
    sql += db::Sql(salePurchaseSignedAmounts(t.returns));
    sql += sale ? kSaleSource : kPurchaseSource;
    sql += "Where (";
    sql += salePurchaseCounted(companyId, fyId);
    sql += SalePurchaseFilterSql(side, f);
    sql += salePurchaseOrder(side);
    sql += "} AS Details RELATE 'TranType' TO 'TranType') AS Details";
    return sql;
}

SalePurchaseTotals SumSalePurchaseTotals(const db::Recordset& rows)
{
    SalePurchaseTotals t;
    AddSalePurchaseTotals(t, rows);
    return t;
}

void AddSalePurchaseTotals(SalePurchaseTotals& t, const db::Recordset& rows)
{
    if (!rows.IsOpen())
        return;
    // Each row by its place in the order, so the rows' current position does not move; the
    // fields are looked up once.
    const int gross = rows.FieldIndex(QStringLiteral("TotGross"));
    const int discount = rows.FieldIndex(QStringLiteral("TotDiscount"));
    const int exTax = rows.FieldIndex(QStringLiteral("TotExTax"));
    const int gst = rows.FieldIndex(QStringLiteral("TotGST"));
    const int sed = rows.FieldIndex(QStringLiteral("TotSED"));
    const int carriage = rows.FieldIndex(QStringLiteral("TotCarriage"));
    const int amount = rows.FieldIndex(QStringLiteral("TotAmount"));
    for (const int f : {gross, discount, exTax, gst, sed, carriage, amount})
        if (f < 0)
            return;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        t.gross += rows.ValueAt(r, gross).toDouble();
        t.discount += rows.ValueAt(r, discount).toDouble();
        t.exTax += rows.ValueAt(r, exTax).toDouble();
        t.gst += rows.ValueAt(r, gst).toDouble();
        t.sed += rows.ValueAt(r, sed).toDouble();
        t.carriage += rows.ValueAt(r, carriage).toDouble();
        t.amount += rows.ValueAt(r, amount).toDouble();
    }
}

std::function<void(SalePurchaseReport&)>& SalePurchaseExport()
{
    static std::function<void(SalePurchaseReport&)> exporter;
    return exporter;
}

// ---- The window -----------------------------------------------------------------------------

SalePurchaseReport::SalePurchaseReport(RegisterSide side)
    : ReportWindow({.name = side == RegisterSide::Sale ? "SaleReport" : "PurchaseReport",
                    .title = RegisterInstanceFor(side == RegisterSide::Sale ? QStringLiteral("SaleReport")
                                                                            : QStringLiteral("PurchaseReport"))
                                 .caption,
                    .buttons = {.excelTip = QStringLiteral("Export to Excel")}}),
      Filters(RegisterInstanceFor(QString::fromLatin1(frame().name)), this)
{
    layoutControls();
    forms::ConnectHandlers(this);
}

SalePurchaseReport::~SalePurchaseReport() = default;

void SalePurchaseReport::layoutControls()
{
    using forms::gap;
    using forms::sized;
    const bool sale = side() == RegisterSide::Sale;
    const QString amount = QString::fromLatin1(kSalePurchaseGridAmount);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {sale ? QStringLiteral("TranRefShort") : QStringLiteral("D1"), QStringLiteral("   Invoice No."), 1200, QString(),
         forms::Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1005, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("Text1"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), 2805, QString(),
         forms::Align::Left},
        {QStringLiteral("TotGross"), QStringLiteral("        Amount"), kSalePurchaseAmountWidth, amount, forms::Align::Right},
        {QStringLiteral("TotDiscount"), QStringLiteral("    Discount"), kSalePurchaseAmountWidth, amount, forms::Align::Right},
        {QStringLiteral("TotExTax"), QStringLiteral("Amount Excl. Tax"), kSalePurchaseAmountWidth, amount,
         forms::Align::Right},
        {QStringLiteral("TotGST"), QStringLiteral("    Sales Tax"), kSalePurchaseAmountWidth, amount, forms::Align::Right},
        {QStringLiteral("TotSED"), QStringLiteral("   Further Tax"), kSalePurchaseAmountWidth, amount, forms::Align::Right},
        {QStringLiteral("TotCarriage"), QStringLiteral(" Carriage / Fr."), kSalePurchaseAmountWidth, amount,
         forms::Align::Right},
        {QStringLiteral("TotAmount"), QStringLiteral(" Amount Incl. Tax"), kSalePurchaseAmountWidth, amount,
         forms::Align::Right},
        {QStringLiteral("EmpName"), QStringLiteral("Employee"), 2040, QString(), forms::Align::Left},
    });
    // The columns, the record selectors and a vertical scroll bar.
    const int gridWidth = 1200 + 1005 + 2805 + 7 * kSalePurchaseAmountWidth + 2040 + 540;
    // The filter panel with the buttons beside it, the grid under them.
    const int top = Filters.heightTwips();
    layoutReport({{0, {sized(forms::Named(Filters, "RegisterFilters"), Filters.widthTwips(), top), gap(60),
                       forms::Cell(forms::vbox({sized(NAMED(ViewBttn), 1215, 405), sized(NAMED(PrintBttn), 1215, 405),
                                                sized(NAMED(ExcelBttn), 1215, 405), forms::stretch()},
                                               {.top = 600, .vSpacing = 75}))}}},
                 {.top = top,
                  .width = gridWidth,
                  .gridHeight = 5400,
                  .grids = {NAMED(DetailGrid)},
                  .totalsHeight = 720,
                  .totals = {NAMED(DetailTotals)}});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType)});

    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(TGr), NAMED(TD), NAMED(TEx), NAMED(TGST), NAMED(TSED),
                                       NAMED(TFr), NAMED(TIn)});
    // The caption at the left, each totals box under its amount column.
    PlaceGridTotals(DetailGrid, TotLbl, {{&TGr, 3}, {&TD, 4}, {&TEx, 5}, {&TGST, 6}, {&TSED, 7}, {&TFr, 8}, {&TIn, 9}},
                    270, 2000);
    for (forms::TextBox* box : {&TGr, &TD, &TEx, &TGST, &TSED, &TFr, &TIn})
        box->setText(QStringLiteral("0.00"));
    setClientSizeTwips(gridWidth + 240, top + 6300);
    // Wider than a small screen's work area: the frame scrolls the window rather than
    // squeezing it, which would cut off the right-hand columns and totals.
    setMinimumSize(size());
}

void SalePurchaseReport::Form_Load()
{
    placeAt(0, 0);
    Filters.load();
    ShowReport();
}

void SalePurchaseReport::Form_Unload(bool&)
{
    Filters.unload();
    unbindRows();
    ReportRst.Close();
}

void SalePurchaseReport::unbindRows()
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

namespace {

// What the worker gathers as it reads: the totals, carried from one part of the rows to the
// next, and the print command's rows when the run prints (detached from its handle).
struct SalePurchaseRun {
    SalePurchaseTotals totals;
    db::Recordset print;
};

} // namespace

bool SalePurchaseReport::ShowReport(AfterRun then) { return startRun(then); }

bool SalePurchaseReport::PrintReport() { return startRun(AfterRun::Print); }

bool SalePurchaseReport::startRun(AfterRun then)
{
    if (!::Parent)
        return false;
    const RegisterSide s = side();
    const RegisterFilterValues f = Filters.values();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    // The rows are shown as they are read; the totals, the print and the export follow the last.
    auto gathered = std::make_shared<SalePurchaseRun>();
    const bool started = run().startStream(
        ReportRst,
        {.selects = {SalePurchaseViewSql(s, f, companyId, fyId)},
         .before = [=](forms::WorkerTask& task, RowStream&) -> db::Status {
             if (then != AfterRun::Print)
                 return db::Status();
             const db::Status status = gathered->print.TryOpen(SalePurchasePrintSql(s, f, companyId, fyId),
                                                               task.connection(), db::adOpenStatic, db::adLockReadOnly);
             gathered->print.Detach();
             return status;
         },
         .eachPart = [gathered](db::Recordset& part) {
             AddSalePurchaseTotals(gathered->totals, part);
             return db::Status();
         },
         .show = [this](db::Recordset& first) { showRows(std::move(first)); },
         .complete =
             [this, then, gathered] {
                 ShowTotals(gathered->totals);
                 if (then == AfterRun::Print) {
                     ::Parent->DetailRepRst.Close();
                     ::Parent->DetailRepRst = std::move(gathered->print);
                 }
                 switch (then) {
                 case AfterRun::Print: (void)app::ShowLayout(QStringLiteral("SalePurch")); break;
                 case AfterRun::Export:
                     WaitPic.hide();  // the export shows it for its own run
                     ExportToExcel();
                     break;
                 case AfterRun::Show: break;
                 }
             },
         .failed = [this] { WaitPic.hide(); }});
    // Excel: the wait picture shows from the click, while the rows and then the export are read.
    if (started && then == AfterRun::Export) {
        WaitPic.show();
        WaitPic.raise();
    }
    return started;
}

void SalePurchaseReport::showRows(db::Recordset rows)
{
    unbindRows();
    ReportRst.Close();
    ReportRst = std::move(rows);
    DetailGrid.setDataSource(ReportRst);
    BindDrillBoxes(LTranNo, LTranType, ReportRst);
    // The totals are every row's, written when the last is in.
    for (forms::TextBox* box : {&TGr, &TD, &TEx, &TGST, &TSED, &TFr, &TIn})
        box->setText(QString());
}

void SalePurchaseReport::ShowTotals(const SalePurchaseTotals& t)
{
    const QString format = QString::fromLatin1(kSalePurchaseTotalAmount);
    TGr.setText(text::Format(t.gross, format));
    TD.setText(text::Format(t.discount, format));
    TEx.setText(text::Format(t.exTax, format));
    TGST.setText(text::Format(t.gst, format));
    TSED.setText(text::Format(t.sed, format));
    TFr.setText(text::Format(t.carriage, format));
    TIn.setText(text::Format(t.amount, format));
}

void SalePurchaseReport::ExportToExcel()
{
    if (SalePurchaseExport())
        SalePurchaseExport()(*this);
}

void SalePurchaseReport::ViewBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::View))
        (void)ShowReport();
}

void SalePurchaseReport::PrintBttn_Click()
{
    if (!Filters.ValidateFilters(FilterWording::Print))
        return;
    ::Parent->SaleOrPurchase = side() == RegisterSide::Sale ? 3 : 1;
    (void)PrintReport();
}

void SalePurchaseReport::ExcelBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::View))
        (void)ShowReport(AfterRun::Export);
}

SaleReport::SaleReport() : SalePurchaseReport(RegisterSide::Sale) {}

PurchaseReport::PurchaseReport() : SalePurchaseReport(RegisterSide::Purchase) {}

} // namespace reports
