#include "reports/trade/InventorySaleAnalysis.h"

#include "reports/frame/AmountColumns.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportPeriod.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace reports {

namespace {

std::optional<std::int64_t> saleAnalysisKey(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

// A list over its rows, showing one column and binding another.
void analysisList(forms::DataCombo& list, const forms::DataSource& rows, const char* shown, const char* bound)
{
    list.setRowSource(rows);
    list.setListField(QString::fromLatin1(shown));
    list.setBoundColumn(QString::fromLatin1(bound));
}

} // namespace

InventorySaleAnalysis::InventorySaleAnalysis() : InventorySaleAnalysis(AnalysisKind::ItemSale) {}

InventorySaleAnalysis::InventorySaleAnalysis(AnalysisKind kind)
    : ReportWindow({.name = AnalysisTraitsOf(kind).window,
                    .title = QString::fromLatin1(AnalysisTraitsOf(kind).caption),
                    .heading = QString::fromLatin1(AnalysisTraitsOf(kind).caption),
                    .width = kWidestReportWindow,
                    .height = AnalysisTraitsOf(kind).purchase ? 8280 : 8760,
                    .buttons = {.excel = false}}),
      traits_(AnalysisTraitsOf(kind)),
      itemPicker_(ItemPickerFor(QString::fromLatin1(traits_.window)), ItemCodeList, InvCodes, InvCodeTxt, IListTimer,
                  IListFocus),
      accPicker_(AccountPickerFor(QString::fromLatin1(traits_.window)), AccCodeList, AccCodes, AccCodeTxt, AListTimer,
                 AListFocus)
{
    layoutControls();
    itemPicker_.addCodeBox(ICode, IName,
                           {.afterChange = [this] { nameWildcardItem(); },
                            .keepsText = [this](const QString& typed) { return keepsWildcardItem(typed); }});
    accPicker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

InventorySaleAnalysis::~InventorySaleAnalysis() = default;

ServicesAnalysis::ServicesAnalysis() : InventorySaleAnalysis(AnalysisKind::Services) {}

InventoryPurchAnalysis::InventoryPurchAnalysis() : InventorySaleAnalysis(AnalysisKind::ItemPurchase) {}

void InventorySaleAnalysis::placeControls()
{
    using forms::gap;
    using forms::sized;
    const auto box = [this](int index, int width) {
        return sized(NAMED_AT(SelectionOpt, index), width, 285);
    };
    // The item's code and name as wide as the party's together.
    const forms::Cell item[] = {gap(240),
                                sized(NAMED(ItemLbl), 1560, 285),
                                gap(120),
                                sized(NAMED(ICode), kItemCodeWidth, 345),
                                sized(NAMED(IName), 6240 - kItemCodeWidth, 345),
                                gap(120)};
    std::vector<forms::Cell> buttons{sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405)};
    if (traits_.stockButtons)
        buttons.insert(buttons.end(), {gap(45), sized(NAMED(LedgerBttn), 2400, 405), gap(60),
                                       sized(NAMED(TrialBttn), 2400, 405)});
    else
        forms::nameHidden(*this, {NAMED(LedgerBttn), NAMED(TrialBttn)});
    const ReportBody body{.top = traits_.purchase ? 1920 : 2400,
                          .width = GridColumnsWidth(DetailGrid),
                          .gridHeight = 5340,
                          .grids = {NAMED(DetailGrid)},
                          .totalsHeight = 780,
                          .totals = {NAMED(DetailTotals)}};
    std::vector<forms::Cell> first(std::begin(item), std::end(item));
    first.insert(first.end(), {box(EmployeeBox, 1860), gap(60), sized(NAMED(EmployeeList), 3480, 345)});
    std::vector<forms::Cell> party{gap(240), box(PartyBox, 1680), sized(NAMED(ACodeTxt), 1200, 345),
                                   sized(NAMED(Acc), 5040, 345)};
    std::vector<forms::Cell> period{gap(240), box(PeriodBox, 1680), sized(NAMED(DateFrom), 1680, 345), gap(120),
                                    sized(NAMED(ToLbl), 400, 285), gap(80), sized(NAMED(DateTo), 1680, 345), gap(360)};
    period.insert(period.end(), buttons.begin(), buttons.end());
    if (traits_.purchase) {
        // The item, the vendor and the period on the left; the employee on the right.
        layoutReport({{690, first}, {1080, party}, {1470, period}}, body);
        forms::nameHidden(*this, {NAMED_AT(SelectionOpt, SectorBox), NAMED_AT(SelectionOpt, DepartmentBox),
                                  NAMED_AT(SelectionOpt, MainRegionBox), NAMED_AT(SelectionOpt, SubRegionBox),
                                  NAMED(SectorList), NAMED(EmpDeptt), NAMED(RegionList1), NAMED(RegionList2)});
        return;
    }
    // The item, the customer, the regions and the period on the left; the employee, the
    // department and the sector on the right.
    party.insert(party.end(), {gap(120), box(DepartmentBox, 1860), gap(60), sized(NAMED(EmpDeptt), 3480, 345)});
    layoutReport({{690, first},
                  {1080, party},
                  {1470, {gap(240), box(MainRegionBox, 1680), sized(NAMED(RegionList1), 2700, 345), gap(80),
                          box(SubRegionBox, 1300), gap(60), sized(NAMED(RegionList2), 2100, 345), gap(120),
                          box(SectorBox, 1860), gap(60), sized(NAMED(SectorList), 3480, 345)}},
                  {1830, period}},
                 body);
}

void InventorySaleAnalysis::layoutControls()
{
    // The grid's columns first, the grid as wide as they need (placeControls): a party's name
    // of 30 characters whole, and in the purchases a vendor's invoice number, the grid scrolling
    // sideways to them and its totals with it.
    const QString amount = QString::fromLatin1(kAnalysisGridAmount);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QString::fromLatin1(traits_.firstField), QString::fromLatin1(traits_.firstCaption),
         traits_.purchase ? kVendorInvoiceNoWidth : 1100},
        {QStringLiteral("TranDate"), QStringLiteral("     Date"), 1200, QStringLiteral("dd/MM/yyyy")},
        {QStringLiteral("text1"), QString::fromLatin1(traits_.partyCaption), kPartyNameColumnWidth},
        {QStringLiteral("Quantity"), QStringLiteral("   Quantity"), 1000, amount, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("  Unit"), 650},
        {QStringLiteral("Rate"), QStringLiteral("       Rate"), 1000, amount, forms::Align::Right},
        {QStringLiteral("GrossAmount"), QStringLiteral("Gross Amount"), kAmountColumnWidth, amount,
         forms::Align::Right},
        {QStringLiteral("DiscAmount"), QStringLiteral(" Discount"), kAmountColumnWidth, amount, forms::Align::Right},
        {QStringLiteral("AmtExclTax"), QStringLiteral("Amt. Excl. Tax"), kAmountColumnWidth, amount,
         forms::Align::Right},
        {QStringLiteral("GST"), QString::fromLatin1(traits_.gstCaption), kAmountColumnWidth, amount, forms::Align::Right},
        {QStringLiteral("SED"), QString::fromLatin1(traits_.sedCaption), kAmountColumnWidth, amount, forms::Align::Right},
        {QStringLiteral("amtincltax"), QStringLiteral("Amt. Incl. Tax"), kAmountColumnWidth, amount,
         forms::Align::Right},
    });
    placeControls();
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(QTtl), NAMED(GTtl), NAMED(DTtl), NAMED(ExTtl),
                                       NAMED(GSTTtl), NAMED(SEDTtl), NAMED(InTtl)});
    forms::nameChildren(*this, {NAMED(ItemCodeList), NAMED(InvCodes), NAMED(AccCodeList), NAMED(AccCodes),
                                NAMED(R2Rst), NAMED(IListTimer), NAMED(AListTimer)});
    forms::nameHidden(*this, {NAMED_AT(SelectionOpt, 2), NAMED(LTranNo), NAMED(LTranType), NAMED(InvCodeTxt),
                              NAMED(AccCodeTxt)});

    ItemLbl.setCaption(QString::fromLatin1(traits_.itemLabel));
    for (forms::TextBox* t : {&IName, &Acc})
        t->setLocked(true);
    const std::pair<int, const char*> captions[] = {
        {PartyBox, traits_.partyCaption}, {EmployeeBox, "Employee"},         {PeriodBox, "Period From"},
        {SectorBox, "Business Sector"}, {DepartmentBox, "Department"}, {MainRegionBox, "Main Region"},
        {SubRegionBox, "Sub Region"},
    };
    for (const auto& [index, caption] : captions)
        SelectionOpt[size_t(index)].setCaption(QString::fromLatin1(caption));
    for (forms::DataCombo* c : {&EmployeeList, &EmpDeptt, &SectorList, &RegionList1, &RegionList2})
        c->setComboStyle(forms::DataCombo::dbcDropdownCombo);
    for (forms::DatePicker* d : {&DateFrom, &DateTo})
        d->setFormat(QStringLiteral("dd-MMM-yyyy"));

    PlaceGridTotals(DetailGrid, TotLbl,
                    {{&QTtl, 3}, {&GTtl, 6}, {&DTtl, 7}, {&ExTtl, 8}, {&GSTTtl, 9}, {&SEDTtl, 10}, {&InTtl, 11}}, 300);
}

// ---- Life of the window ---------------------------------------------------------------------

void InventorySaleAnalysis::Form_Load()
{
    placeAt(0, 0);
    db::Connection& connection = ::Parent->Krovconn;
    if (!traits_.purchase) {
        (void)Region1Rst.TryOpen(db::Sql("Select * from regions1 order by region1name"), connection, db::adOpenStatic,
                                 db::adLockOptimistic);
        (void)SectorRst.TryOpen(db::Sql("Select * from bizsectors order by sectorname"), connection, db::adOpenStatic,
                                db::adLockOptimistic);
        (void)DepttRst.TryOpen(db::Sql("SELECT department From employees GROUP BY department Having ((department) Is "
                                       "Not Null) ORDER BY department"),
                               connection, db::adOpenStatic, db::adLockReadOnly);
        analysisList(RegionList1, Region1Rst, "region1Name", "region1ID");
        analysisList(SectorList, SectorRst, "sectorName", "sectorID");
        analysisList(EmpDeptt, DepttRst, "department", "department");
        (void)R2Rst.tryRefresh();
        analysisList(RegionList2, R2Rst, "Region2Name", "Region2ID");
    }
    (void)EmployeeRst.TryOpen(db::Sql("Select Empid, EmpName from Employees order by empname"), connection,
                              db::adOpenStatic, db::adLockOptimistic);
    analysisList(EmployeeList, EmployeeRst, "empname", "empid");
    itemPicker_.bindControls();
    accPicker_.bindControls();

    ShowDefaultPeriod(DateFrom, DateTo);
    TotLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);

    for (forms::CheckBox& box : SelectionOpt)
        box.setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&ACodeTxt, &Acc, &EmployeeList, &SectorList, &EmpDeptt,
                                                      &RegionList1, &RegionList2, &SelectionOpt[SubRegionBox]})
        w->setEnabled(false);
}

void InventorySaleAnalysis::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    AListTimer.setEnabled(false);
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    SectorRst.Close();
    DepttRst.Close();
    EmployeeRst.Close();
    Region1Rst.Close();
    R2Rst.close();
    SAnalysisRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

void InventorySaleAnalysis::SelectionOpt_Click(int index)
{
    const bool on = SelectionOpt[size_t(index)].value() == forms::CheckBox::vbChecked;
    switch (index) {
    case PartyBox:
        ACodeTxt.setEnabled(on);
        Acc.setEnabled(on);
        break;
    case EmployeeBox: EmployeeList.setEnabled(on); break;
    case PeriodBox:
        DateFrom.setEnabled(on);
        DateTo.setEnabled(on);
        break;
    case SectorBox: SectorList.setEnabled(on); break;
    case DepartmentBox: EmpDeptt.setEnabled(on); break;
    case MainRegionBox:
        RegionList1.setEnabled(on);
        SelectionOpt[SubRegionBox].setEnabled(on);
        if (!on) {
            SelectionOpt[SubRegionBox].setValue(forms::CheckBox::vbUnchecked);
            RegionList2.setEnabled(false);
        }
        break;
    case SubRegionBox: RegionList2.setEnabled(on); break;
    default: break;
    }
}

void InventorySaleAnalysis::subRegionRows()
{
    if (RegionList1.matchedWithList())
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id=? order by region2name",
                                      {RegionList1.boundValue()}));
    else
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id=0"));
    (void)R2Rst.tryRefresh();
}

void InventorySaleAnalysis::RegionList1_Change() { subRegionRows(); }

void InventorySaleAnalysis::RegionList1_Click() { subRegionRows(); }

SaleAnalysisChoices InventorySaleAnalysis::choices() const
{
    auto ticked = [this](int box) { return SelectionOpt[size_t(box)].value() == forms::CheckBox::vbChecked; };
    SaleAnalysisChoices c;
    c.itemChosen = !IName.text().isEmpty();
    c.customerBox = ticked(PartyBox);
    c.customerChosen = !Acc.text().isEmpty() && !LedgerAccountValue(ACodeTxt.text()).isNull();
    c.mainRegionBox = ticked(MainRegionBox);
    c.mainRegionValid = RegionList1.matchedWithList();
    c.subRegionBox = ticked(SubRegionBox);
    c.subRegionValid = RegionList2.matchedWithList();
    c.sectorBox = ticked(SectorBox);
    c.sectorValid = SectorList.matchedWithList();
    c.departmentBox = ticked(DepartmentBox);
    c.departmentValid = EmpDeptt.matchedWithList();
    c.employeeBox = ticked(EmployeeBox);
    c.employeeValid = EmployeeList.matchedWithList();
    return c;
}

SaleAnalysisFilter InventorySaleAnalysis::filter() const
{
    auto ticked = [this](int box) { return SelectionOpt[size_t(box)].value() == forms::CheckBox::vbChecked; };
    SaleAnalysisFilter f;
    f.itemCode = ICode.text();
    f.companyId = ::Parent->CompanyID;
    f.fyId = ::Parent->FYID;
    f.kind = traits_.kind;
    // The code whose name the name box shows (the typed code the look-up found).
    if (ticked(PartyBox))
        f.customer = saleAnalysisKey(LedgerAccountValue(ACodeTxt.text()));
    if (ticked(MainRegionBox))
        f.mainRegion = saleAnalysisKey(RegionList1.boundValue());
    if (ticked(SubRegionBox))
        f.subRegion = saleAnalysisKey(RegionList2.boundValue());
    if (ticked(SectorBox))
        f.sector = saleAnalysisKey(SectorList.boundValue());
    if (ticked(DepartmentBox))
        f.department = EmpDeptt.boundValue().toString();
    if (ticked(EmployeeBox))
        f.employee = saleAnalysisKey(EmployeeList.boundValue());
    if (ticked(PeriodBox)) {
        f.period = true;
        f.from = DateFrom.value();
        f.to = DateTo.value();
    }
    return f;
}

bool InventorySaleAnalysis::checkFilters(bool print)
{
    return CheckRuleFilters(SaleAnalysisChecks(choices(), print, traits_.kind), [this](AnalysisControl c) -> QWidget* {
        switch (c) {
        case AnalysisControl::Item: return &ICode;
        case AnalysisControl::Customer: return &ACodeTxt;
        case AnalysisControl::MainRegion: return &RegionList1;
        case AnalysisControl::SubRegion: return &RegionList2;
        case AnalysisControl::Sector: return &SectorList;
        case AnalysisControl::Department: return &EmpDeptt;
        case AnalysisControl::Employee: return &EmployeeList;
        }
        return nullptr;
    });
}

// ---- The view -------------------------------------------------------------------------------

bool InventorySaleAnalysis::ShowReport(AfterRun then)
{
    const SaleAnalysisFilter f = filter();
    auto running = std::make_shared<SaleAnalysisRunning>();
    return run().startStream(
        SAnalysisRst,
        {.selects = {SaleAnalysisSql(f)},
         .before = [f](forms::WorkerTask& task, RowStream& plan) -> db::Status {
             std::optional<SaleAnalysisSplit> split;
             if (const db::Status s = SaleAnalysisSplitSelects(f, kAnalysisFirstDocuments, task.connection(), &split); !s)
                 return s;
             if (split)
                 plan.selects = {split->firstDays, split->rest};
             return db::Status();
         },
         .eachPart = [running](db::Recordset& part) {
             running->add(part);
             return db::Status();
         },
         .show = [this](db::Recordset& first) { showLines(std::move(first)); },
         .complete =
             [this, running, then] {
                 showTotals(running->totals());
                 if (then == AfterRun::Print) {
                     ::Parent->SaleOrPurchase = traits_.printMode;
                     (void)app::ShowLayout(QStringLiteral("PurchSaleAnalysis"));
                 }
             }});
}

void InventorySaleAnalysis::showLines(db::Recordset lines)
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    SAnalysisRst.Close();
    SAnalysisRst = std::move(lines);
    // The totals are the last line's, written when every line is in.
    for (forms::TextBox* box : {&QTtl, &GTtl, &DTtl, &ExTtl, &GSTTtl, &SEDTtl, &InTtl})
        box->setText(QString());
    DetailGrid.setDataSource(SAnalysisRst);
    BindDrillBoxes(LTranNo, LTranType, SAnalysisRst);
}

void InventorySaleAnalysis::showTotals(const SaleAnalysisTotals& t)
{
    QTtl.setText(AnalysisTotalText(t.quantity));
    GTtl.setText(AnalysisTotalText(t.gross));
    DTtl.setText(AnalysisTotalText(t.discount));
    ExTtl.setText(AnalysisTotalText(t.exclTax));
    GSTTtl.setText(AnalysisTotalText(t.gst));
    SEDTtl.setText(AnalysisTotalText(t.sed));
    InTtl.setText(AnalysisTotalText(t.inclTax));
}

void InventorySaleAnalysis::ViewBttn_Click()
{
    if (checkFilters(false))
        (void)ShowReport();
}

void InventorySaleAnalysis::PrintBttn_Click()
{
    if (checkFilters(true))
        (void)ShowReport(AfterRun::Print);
}

void InventorySaleAnalysis::openStockWindow(int right, const QString& window)
{
    if (::Parent->KrovUser != 1 && !::Parent->RightsCheck(right))
        return;
    (void)::Parent->OpenWindow(window);
}

void InventorySaleAnalysis::LedgerBttn_Click() { openStockWindow(232, QStringLiteral("InventoryLedgers")); }

void InventorySaleAnalysis::TrialBttn_Click() { openStockWindow(236, QStringLiteral("InventoryBalances")); }

void InventorySaleAnalysis::DetailGrid_DblClick()
{
    // The documents of the analysis only: invoices (31, 32) and returns (35), or bills (21, 22)
    // and purchase returns (25).
    static const QList<DrillEntry> saleAnalysisDrillMap = DrillMapOf({31, 32, 35});
    static const QList<DrillEntry> purchaseAnalysisDrillMap = DrillMapOf({21, 22, 25});
    (void)DrillDown(LTranNo.text(), LTranType.text(), traits_.purchase ? purchaseAnalysisDrillMap : saleAnalysisDrillMap);
}

// ---- Pickers --------------------------------------------------------------------------------

void InventorySaleAnalysis::nameWildcardItem()
{
    // A code ending in the wildcard names the first item it begins: the analysis then lists
    // every such item.
    const QString typed = ICode.text();
    if (!IName.text().isEmpty() || !typed.endsWith(QLatin1Char('%')) || !::Parent->InvListRst.IsOpen())
        return;
    db::Recordset items = ::Parent->InvListRst.Clone();
    if (items.TryFind(QStringLiteral("ItemCode like ?"), {typed}).ok() && !items.EOF())
        IName.setText(items["ItemName"].toString());
}

bool InventorySaleAnalysis::keepsWildcardItem(const QString& typed) const
{
    // A wildcard code that names an item stays as typed.
    return typed.endsWith(QLatin1Char('%')) && !IName.text().isEmpty();
}

} // namespace reports
