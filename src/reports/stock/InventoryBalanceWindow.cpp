#include "reports/stock/InventoryBalanceWindow.h"

#include "reports/frame/CostingHandOff.h"
#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/frame/ReportHooks.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/db/Database.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

const char* const kStockBalanceFormat = "0.00;(0.00)";

} // namespace

InventoryBalances::InventoryBalances()
    : picker_(RangePickerFor(QStringLiteral("InventoryBalances")), InvCodeList, InvCodes, InvCodeTxt, IListTimer,
              RangeListFocus),
      run_(QStringLiteral("Inventory Balances"), {&ViewBttn, &PrintBttn[0], &PrintBttn[1], &ExcelBttn}, {&Costing})
{
    setObjectName(QStringLiteral("InventoryBalances"));
    setWindowTitle(QStringLiteral("Inventory Balances"));
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

InventoryBalances::~InventoryBalances() = default;

void InventoryBalances::layoutControls()
{
    setClientSizeTwips(13800, 8580);
    forms::name(ItemOptions, "ItemOptions", this);
    forms::name(WaitPic, "WaitPic", this);
    forms::name(Heading, "Heading", this);
    forms::name(AllOpt, "AllOpt", &ItemOptions);
    forms::name(SelectOpt, "SelectOpt", &ItemOptions);
    forms::name(RangeOpt, "RangeOpt", &ItemOptions);
    forms::name(Cat, "Cat", this);
    forms::name(SubTypeOpt, "SubTypeOpt", this);
    forms::name(SubList, "SubList", this);
    forms::name(FromLbl, "FromLbl", this);
    forms::name(CodeFrom, "CodeFrom", this);
    forms::name(AccFrom, "AccFrom", this);
    forms::name(ToLbl, "ToLbl", this);
    forms::name(CodeTo, "CodeTo", this);
    forms::name(AccTo, "AccTo", this);
    forms::name(SelectSub, "SelectSub", this);
    forms::name(SubCat, "SubCat", this);
    forms::name(LocationOpt, "LocationOpt", this);
    forms::name(LocationList, "LocationList", this);
    forms::name(PeriodLbl, "PeriodLbl", this);
    forms::nameArray(BalDt, "BalDt", this);
    forms::name(PeriodToLbl, "PeriodToLbl", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::nameArray(PrintBttn, "PrintBttn", this);
    forms::name(ExcelBttn, "ExcelBttn", this);
    forms::name(DetailGrid, "DetailGrid", this);
    forms::name(BalCode, "BalCode", this);
    forms::name(TtlLbl, "TtlLbl", this);
    forms::name(InvValLbl, "InvValLbl", this);
    forms::name(WaitLbl, "WaitLbl", &WaitPic);
    forms::name(InvCodeList, "InvCodeList", this);
    forms::name(InvCodeTxt, "InvCodeTxt", this);
    forms::name(InvCodes, "InvCodes", this);
    forms::name(SubRst, "SubRst", this);
    forms::name(IListTimer, "IListTimer", this);
    forms::name(Costing, "Costing", this);

    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 6000, 400);

    forms::setGeometryTwips(ItemOptions, 120, 540, 2160, 1080);
    forms::setGeometryTwips(AllOpt, 120, 60, 2040, 285);
    forms::setGeometryTwips(SelectOpt, 120, 330, 2040, 285);
    forms::setGeometryTwips(RangeOpt, 120, 705, 1080, 285);
    forms::setGeometryTwips(Cat, 2400, 840, 3600, 345);
    forms::setGeometryTwips(SubTypeOpt, 6120, 870, 1800, 285);
    forms::setGeometryTwips(SubList, 7920, 840, 3600, 345);
    forms::setGeometryTwips(FromLbl, 1680, 1245, 600, 285);
    forms::setGeometryTwips(CodeFrom, 2400, 1200, 1800, 345);
    forms::setGeometryTwips(AccFrom, 4200, 1200, 5655, 345);
    forms::setGeometryTwips(ToLbl, 1680, 1605, 600, 285);
    forms::setGeometryTwips(CodeTo, 2400, 1560, 1800, 345);
    forms::setGeometryTwips(AccTo, 4200, 1560, 5655, 345);
    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);
    forms::setGeometryTwips(SelectSub, 240, 2025, 1440, 285);
    forms::setGeometryTwips(SubCat, 1800, 1980, 3000, 345);
    forms::setGeometryTwips(LocationOpt, 5040, 2025, 1080, 285);
    forms::setGeometryTwips(LocationList, 6120, 1980, 3000, 345);
    for (forms::DataCombo* c : {&Cat, &SubList, &SubCat, &LocationList})
        c->setComboStyle(forms::DataCombo::dbcDropdownCombo);

    forms::setGeometryTwips(PeriodLbl, 240, 2505, 1440, 285);
    forms::setGeometryTwips(BalDt[0], 1800, 2460, 1680, 345);
    forms::setGeometryTwips(PeriodToLbl, 3600, 2505, 400, 285);
    forms::setGeometryTwips(BalDt[1], 4080, 2460, 1680, 345);
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(ViewBttn, 6120, 2430, 1215, 405);
    PrintBttn[0].setCaption(QStringLiteral("Print Quantities"));
    PrintBttn[1].setCaption(QStringLiteral("Print Values"));
    forms::setGeometryTwips(PrintBttn[0], 7380, 2430, 1695, 405);
    forms::setGeometryTwips(PrintBttn[1], 9120, 2430, 1455, 405);
    forms::setGeometryTwips(ExcelBttn, 10620, 2430, 1215, 405);
    ViewBttn.setToolTip(QStringLiteral("View Balances"));
    PrintBttn[0].setToolTip(QStringLiteral("Print Balances"));
    PrintBttn[1].setToolTip(QStringLiteral("Print Balances"));
    ExcelBttn.setToolTip(QStringLiteral("Export to Excel"));

    const QString number = QString::fromLatin1(kStockBalanceFormat);
    forms::setGeometryTwips(DetailGrid, 120, 2940, 13560, 4860);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("ItemCode"), QStringLiteral("       Item Code"), 1500, QString(), forms::Align::Left},
        {QStringLiteral("ItemName"), QStringLiteral(" Item Name"), 3300, QString(), forms::Align::Left},
        {QStringLiteral("OPBal"), QStringLiteral(" Opening Balance"), 1300, number, forms::Align::Right},
        {QStringLiteral("QtyIn"), QStringLiteral("   Quantity In"), 1200, number, forms::Align::Right},
        {QStringLiteral("QtyOut"), QStringLiteral(" Quantity Out"), 1200, number, forms::Align::Right},
        {QStringLiteral("CLBal"), QStringLiteral(" Closing Balance"), 1300, number, forms::Align::Right},
        {QStringLiteral("unit"), QStringLiteral("  Unit"), 700, QString(), forms::Align::Center},
        {QStringLiteral("valuationCost2"), QStringLiteral("        Cost"), 1200, number, forms::Align::Right},
        {QStringLiteral("ItemValues"), QStringLiteral("          Value"), 1500, number, forms::Align::Right},
    });
    BalCode.hide();
    InvCodeTxt.hide();

    forms::setGeometryTwips(TtlLbl, 5400, 7935, 4500, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(InvValLbl, 10020, 7890, 1800, 345);
    InvValLbl.setLocked(true);
    InvValLbl.setAlignment(Qt::AlignRight);

    forms::setGeometryTwips(WaitPic, 3600, 3600, 6000, 900);
    forms::setGeometryTwips(WaitLbl, 120, 300, 5760, 300);
    WaitPic.setFrameShape(QFrame::Box);
    WaitPic.hide();
}

// ---- Life of the window ---------------------------------------------------------------------

void InventoryBalances::Form_Load()
{
    placeAt(0, 0);
    db::Connection& connection = ::Parent->Krovconn;
    (void)CategoryRst.TryOpen(
        db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by catname"), connection,
        db::adOpenStatic, db::adLockReadOnly);
    (void)BrandRst.TryOpen(db::Sql("SELECT brandid, brandname FROM brands ORDER BY brandname"), connection,
                           db::adOpenStatic, db::adLockReadOnly);
    (void)LocationRst.TryOpen(db::Sql("Select Locationid, LocationName from StockLocation order by LocationName"),
                              connection, db::adOpenStatic, db::adLockReadOnly);
    (void)ItemCodeRst.TryOpen(
        db::Sql("SELECT itemCode, itemName FROM StockLevel3 Where CatID not like 'Service' ORDER BY itemCode"),
        connection, db::adOpenStatic, db::adLockReadOnly);
    BindCategoryLists(Cat, CategoryRst, SubList, SubRst);
    SubCat.setRowSource(BrandRst);
    SubCat.setListField(QStringLiteral("brandName"));
    SubCat.setBoundColumn(QStringLiteral("brandID"));
    LocationList.setRowSource(LocationRst);
    LocationList.setListField(QStringLiteral("locationname"));
    LocationList.setBoundColumn(QStringLiteral("locationid"));
    picker_.bindControls();
    // A code range names items outside 'Service' only.
    picker_.setSharedList([this] { return &ItemCodeRst; });

    TtlLbl.setCaption(QStringLiteral("Total Value of Inventory in Hand  ") + ::Parent->CurrencySymbol);
    BalDt[0].setValue(::Parent->FYStart);
    BalDt[1].setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));

    AllOpt.setValue(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&Cat, &SubTypeOpt, &SubList, &CodeFrom, &CodeTo, &AccFrom,
                                                      &AccTo, &SubCat, &LocationList})
        w->setEnabled(false);
    RangeListFocus = false;
    Pending = kNoAction;
}

void InventoryBalances::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    Costing.setEnabled(false);
    InvCodes.close();
    SubRst.close();
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    ViewRst.Close();
    CategoryRst.Close();
    BrandRst.Close();
    LocationRst.Close();
    ItemCodeRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

StockBalanceFilter InventoryBalances::filter() const
{
    using Items = StockBalanceFilter::Items;
    StockBalanceFilter f;
    if (RangeOpt.value()) {
        f.items = Items::Range;
        f.codeFrom = CodeFrom.text();
        f.codeTo = CodeTo.text();
    } else if (SelectOpt.value() && SubTypeOpt.value() == forms::CheckBox::vbChecked) {
        // A print asks for no sub category: none chosen names none, so it prints the category
        // without sub-category groups and the grid after it shows no lines.
        f.items = Items::SubCategory;
        f.category = Cat.boundValue().toString();
        f.subCategory = SubList.matchedWithList() ? SubList.boundValue().toString() : QString();
    } else if (SelectOpt.value()) {
        f.items = Items::Category;
        f.category = Cat.boundValue().toString();
    }
    if (SelectSub.value() == forms::CheckBox::vbChecked)
        f.brandId = SubCat.boundValue().toLongLong();
    if (LocationOpt.value() == forms::CheckBox::vbChecked)
        f.locationId = LocationList.boundValue().toLongLong();
    f.from = BalDt[0].value();
    f.to = BalDt[1].value();
    f.companyId = ::Parent->CompanyID;
    f.fyid = ::Parent->FYID;
    return f;
}

void InventoryBalances::AllOpt_Click()
{
    Cat.setEnabled(false);
    SubTypeOpt.setValue(forms::CheckBox::vbUnchecked);
    SubList.setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(false);
}

void InventoryBalances::SelectOpt_Click()
{
    Cat.setEnabled(true);
    SubTypeOpt.setEnabled(true);
    SubList.setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(false);
}

void InventoryBalances::RangeOpt_Click()
{
    Cat.setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo})
        w->setEnabled(true);
}

void InventoryBalances::Cat_Change() { FollowCategory(Cat, CategoryRst, SubList, SubRst); }

void InventoryBalances::SubTypeOpt_Click()
{
    SubList.setEnabled(SubTypeOpt.value() == forms::CheckBox::vbChecked);
}

void InventoryBalances::SelectSub_Click()
{
    SubCat.setEnabled(SelectSub.value() == forms::CheckBox::vbChecked);
}

void InventoryBalances::LocationOpt_Click()
{
    LocationList.setEnabled(LocationOpt.value() == forms::CheckBox::vbChecked);
}

// ---- A run ----------------------------------------------------------------------------------

bool InventoryBalances::checkRun(bool print)
{
    const bool select = SelectOpt.value();
    const bool subTicked = SubTypeOpt.value() == forms::CheckBox::vbChecked;
    return CheckFilters({
            {!print && select && subTicked && !SubList.matchedWithList(),
             QStringLiteral("Select sub inventory category to view balances."),
             QStringLiteral("Select Sub Inventory Category"), &SubList},
            {!print && select && !subTicked && !Cat.matchedWithList(),
             QStringLiteral("Select an inventory category to view balances."), QStringLiteral("Select Category"), &Cat},
            {print && select && !Cat.matchedWithList(),
             QStringLiteral("Select an inventory category to print balances."), QStringLiteral("Select Category"),
             &Cat},
            {RangeOpt.value() && AccFrom.text().isEmpty(), QStringLiteral("Select item code to start from."),
             QStringLiteral("Select Item Code"), &CodeFrom},
            {RangeOpt.value() && AccTo.text().isEmpty(), QStringLiteral("Select item code to end at."),
             QStringLiteral("Select Item Code"), &CodeTo},
            {SelectSub.value() == forms::CheckBox::vbChecked && !SubCat.matchedWithList(),
             print ? QStringLiteral("Select brand name to print balances.")
                   : QStringLiteral("Select brand name to view balances."),
             QStringLiteral("Select Brand Name"), &SubCat},
            {LocationOpt.value() == forms::CheckBox::vbChecked && !LocationList.matchedWithList(),
             QStringLiteral("Select a correct location of inventory."), QStringLiteral("Select Location"), nullptr},
        });
}

void InventoryBalances::handOff(int action)
{
    Pending = action;
    run_.begin();
    HandOverCostingPeriod(BalDt[0].value(), BalDt[1].value());
    Costing.setEnabled(true);
    // The costs and then the view run at once, in that order, on the worker: no wait for the
    // timer's interval.
    Costing_Timer();
}

void InventoryBalances::ViewBttn_Click()
{
    if (checkRun(false))
        handOff(kViewAction);
}

void InventoryBalances::ExcelBttn_Click()
{
    if (checkRun(false))
        handOff(kExportAction);
}

void InventoryBalances::PrintBttn_Click(int index)
{
    if (!checkRun(true))
        return;
    PrintKind = index == 1 ? 1 : 0;
    handOff(kPrintAction);
}

bool InventoryBalances::costsFirst()
{
    const PendingCosting costs = TakePendingCosting();
    if (const db::Status s = RunPendingCosting(::Parent->Krovconn, costs); !s) {
        run_.fail(s);
        return false;
    }
    AfterPendingCosting(costs);  // the shared item list carries the new costs
    return true;
}

namespace {

// What the worker hands back: the lines of the view, detached from its handle.
struct StockRun {
    db::Recordset lines;
};

} // namespace

void InventoryBalances::Costing_Timer()
{
    // A cost run still pending on the main window is made first, by this run.
    const CostingTick tick(Costing, step_, Pending);
    if (!tick.entered())
        return;
    const int action = tick.action;
    const PendingCosting costs = tick.costs;
    const db::Sql query = StockBalancesQuickSql(filter());
    (void)run_.startWork<StockRun>(
        [=](forms::WorkerTask& task, StockRun& out) -> db::Status {
            db::Status s = RunPendingCosting(task.connection(), costs);
            if (s)
                s = out.lines.TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            out.lines.Detach();
            return s;
        },
        [this, action, costs](StockRun& run) {
            AfterPendingCosting(costs);  // the shared item list carries the new costs
            applyRun(action, std::move(run.lines));
        });
}

void InventoryBalances::applyRun(int action, db::Recordset lines)
{
    switch (action) {
    case kPrintAction: {
        const bool range = RangeOpt.value();
        if (range) {
            StockBalances2.Close();
            StockBalances2 = lines.Clone();
        } else if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesShapeSql(filter()),
                                                         ::Parent->KrovconnShape, db::adLockReadOnly);
                   !s) {
            run_.fail(s);
            return;
        }
        const char* layout = range ? (PrintKind == 1 ? "StockBalRptRange2" : "StockBalRptRange")
                                   : (PrintKind == 1 ? "StockBalRpt2" : "StockBalRpt");
        (void)app::ShowLayout(QString::fromLatin1(layout));
        showLines(std::move(lines));
        break;
    }
    case kExportAction:
        showLines(std::move(lines));
        ExportToExcel();
        break;
    default:
        showLines(std::move(lines));
        break;
    }
}

bool InventoryBalances::ShowReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    db::Recordset lines;
    if (const db::Status s = lines.TryOpen(StockBalancesQuickSql(filter()), ::Parent->Krovconn, db::adOpenStatic,
                                           db::adLockReadOnly);
        !s) {
        run_.fail(s);
        return false;
    }
    showLines(std::move(lines));
    return true;
}

void InventoryBalances::showLines(db::Recordset lines)
{
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    ViewRst.Close();
    ViewRst = std::move(lines);
    DetailGrid.setDataSource(ViewRst);
    BalCode.setDataSource(ViewRst);
    BalCode.setDataField(QStringLiteral("itemcode"));
    InvValLbl.setText(text::Format(StockBalancesValue(ViewRst), QStringLiteral("0.00; (0.00)")));
    run_.end();
}

bool InventoryBalances::PrintReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesShapeSql(filter()), ::Parent->KrovconnShape,
                                             db::adLockReadOnly);
        !s) {
        run_.fail(s);
        return false;
    }
    run_.end();
    return true;
}

bool InventoryBalances::PrintRangeReport()
{
    Costing.setEnabled(false);
    if (!costsFirst())
        return false;
    if (const db::Status s = ReopenRecordset(StockBalances2, StockBalancesQuickSql(filter()), ::Parent->Krovconn); !s) {
        run_.fail(s);
        return false;
    }
    run_.end();
    return true;
}

void InventoryBalances::ExportToExcel()
{
    if (!Hooks().stockBalancesExport) {
        TellExportNotAvailable(QStringLiteral("stock balances"));
        run_.end();
        return;
    }
    forms::BusyPointer busy;
    WaitPic.show();
    WaitPic.raise();
    if (Hooks().stockBalancesExport)
        Hooks().stockBalancesExport(*this);
    WaitPic.hide();
    run_.end();
}

// ---- Into the ledger ------------------------------------------------------------------------

void InventoryBalances::DetailGrid_DblClick()
{
    const QString code = BalCode.text();
    if (code.isEmpty() || !::Parent->RightsCheck(232))
        return;
    ::Parent->BalCodeRef = code;
    ::Parent->BOpen = true;
    if (InventoryLedgers* open = forms::loadedChild<InventoryLedgers>())
        open->unload();
    forms::showChild<InventoryLedgers>();
}

} // namespace reports
