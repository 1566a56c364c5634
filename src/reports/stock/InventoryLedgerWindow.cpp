#include "reports/stock/InventoryLedgerWindow.h"

#include "reports/frame/ReportHooks.h"
#include "reports/frame/ReportPeriod.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

const char* const kBinQuantity = "0.00;(0.00)";
// The quantity columns and their totals hold a busy year's "(999999.99)".
constexpr int kBinQuantityWidth = 1300;

QString binQuantityText(double quantity)
{
    return text::Format(quantity, QString::fromLatin1(kBinQuantity));
}

} // namespace

void StockLedgerOpenLine(int tranType, std::int32_t tranNo)
{
    if (Hooks().openStockLedgerLine) {
        Hooks().openStockLedgerLine(tranType, tranNo);
        return;
    }
    if (::Parent && ::Parent->KrovUser == 1)
        (void)app::OpenDocument(tranType, tranNo);
}

InventoryLedgers::InventoryLedgers()
    : picker_(ItemPickerFor(QStringLiteral("InventoryLedgers")), ItemCodeList, InvCodes, InvCodeTxt, IListTimer,
              IListFocus),
      run_(QStringLiteral("Inventory Ledgers"), {&ViewBttn, &PrintBttn, &ExcelBttn})
{
    setObjectName(QStringLiteral("InventoryLedgers"));
    setWindowTitle(QStringLiteral("Inventory Ledgers"));
    layoutControls();
    picker_.addCodeBox(ICode, IName);
    forms::ConnectHandlers(this);
}

InventoryLedgers::~InventoryLedgers() = default;

void InventoryLedgers::layoutControls()
{
    setClientSizeTwips(14700, 8400);
    forms::name(DetailTotals, "DetailTotals", this);
    forms::name(WaitPic, "WaitPic", this);
    forms::name(Heading, "Heading", this);
    forms::name(ItemLbl, "ItemLbl", this);
    forms::name(ICode, "ICode", this);
    forms::name(IName, "IName", this);
    forms::name(DateOpt, "DateOpt", this);
    forms::nameArray(LedgerDt, "LedgerDt", this);
    forms::name(ToLbl, "ToLbl", this);
    forms::name(LocationOpt, "LocationOpt", this);
    forms::name(LocationList, "LocationList", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(ExcelBttn, "ExcelBttn", this);
    forms::name(MultiBttn, "MultiBttn", this);
    forms::name(OBLbl1, "OBLbl1", this);
    forms::name(OBLbl2, "OBLbl2", this);
    forms::name(DetailGrid, "DetailGrid", this);
    forms::name(LTranNo, "LTranNo", this);
    forms::name(LTranType, "LTranType", this);
    forms::name(TtlLbl, "TtlLbl", &DetailTotals);
    forms::name(TotalIn, "TotalIn", &DetailTotals);
    forms::name(TotalOut, "TotalOut", &DetailTotals);
    forms::name(BalanceLbl, "BalanceLbl", &DetailTotals);
    forms::name(Balance, "Balance", &DetailTotals);
    forms::name(WaitLbl, "WaitLbl", &WaitPic);
    forms::name(ItemCodeList, "ItemCodeList", this);
    forms::name(InvCodeTxt, "InvCodeTxt", this);
    forms::name(InvCodes, "InvCodes", this);
    forms::name(IListTimer, "IListTimer", this);

    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 6000, 400);
    forms::setGeometryTwips(ItemLbl, 1320, 765, 1320, 285);
    forms::setGeometryTwips(ICode, 2760, 720, 2040, 345);
    ICode.setAlignment(Qt::AlignCenter);
    ICode.setFontBold(true);
    forms::setGeometryTwips(IName, 4800, 720, 6000, 345);
    IName.setLocked(true);
    IName.setAlignment(Qt::AlignCenter);
    IName.setFocusPolicy(Qt::ClickFocus);

    forms::setGeometryTwips(DateOpt, 1200, 1245, 1500, 285);
    forms::setGeometryTwips(LedgerDt[0], 2760, 1200, 1680, 345);
    forms::setGeometryTwips(ToLbl, 4560, 1245, 400, 285);
    forms::setGeometryTwips(LedgerDt[1], 5040, 1200, 1680, 345);
    for (forms::DatePicker& d : LedgerDt) {
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
        d.setEnabled(false);
    }
    forms::setGeometryTwips(LocationOpt, 7000, 1245, 2200, 285);
    forms::setGeometryTwips(LocationList, 9240, 1200, 3000, 345);
    LocationList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    LocationList.setEnabled(false);

    forms::setGeometryTwips(ViewBttn, 7080, 1620, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 8340, 1620, 1215, 405);
    forms::setGeometryTwips(ExcelBttn, 9600, 1620, 1215, 405);
    forms::setGeometryTwips(MultiBttn, 10860, 1620, 2100, 405);
    ViewBttn.setToolTip(QStringLiteral("View Ledger"));
    PrintBttn.setToolTip(QStringLiteral("Print Ledger"));
    ExcelBttn.setToolTip(QStringLiteral("Export to Excel"));

    forms::setGeometryTwips(OBLbl1, 3000, 2130, 3000, 285);
    forms::setGeometryTwips(OBLbl2, 11700, 2130, 1500, 285);
    OBLbl2.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OBLbl1.setFontBold(true);
    OBLbl2.setFontBold(true);

    const QString quantity = QString::fromLatin1(kBinQuantity);
    forms::setGeometryTwips(DetailGrid, 120, 2460, 14460, 4800);
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1000, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("TranRefShort"), QStringLiteral("  Tran. No."), 1000, QString(), forms::Align::Center},
        {QStringLiteral("text1"), QStringLiteral("Party Name"), 1500, QString(), forms::Align::Left},
        {QStringLiteral("itemname"), QStringLiteral("Description"), 1500, QString(), forms::Align::Left},
        {QStringLiteral("stockin"), QStringLiteral("     Qty In"), kBinQuantityWidth, quantity, forms::Align::Right},
        {QStringLiteral("stockout"), QStringLiteral("   Qty Out"), kBinQuantityWidth, quantity, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("   Unit"), 600, QString(), forms::Align::Center},
        {QStringLiteral("Rate"), QStringLiteral("      Rate"), 850, quantity, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("GrossAmt"), QStringLiteral("Gross Amount"), 1100, quantity, forms::Align::Right)
            .hide(),
        {QStringLiteral("DiscAmt"), QStringLiteral("Discount"), 850, quantity, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("itemvalue"), QStringLiteral("Amt. Excl. Tax"), 1100, quantity,
                         forms::Align::Right)
            .hide(),
        {QStringLiteral("tax1amt"), QStringLiteral("Sales Tax"), 850, quantity, forms::Align::Right},
        {QStringLiteral("tax2amt"), QStringLiteral(" Fur. Tax"), 800, quantity, forms::Align::Right},
        {QStringLiteral("totalincltax"), QStringLiteral("Amt. Incl. Tax"), 1000, quantity, forms::Align::Right},
        {QStringLiteral("Balance"), QStringLiteral("  Balance Qty"), kBinQuantityWidth, quantity, forms::Align::Right},
    });
    LTranNo.hide();
    LTranType.hide();
    InvCodeTxt.hide();

    // The totals line up under the quantity columns, the closing quantity under the balance.
    forms::setGeometryTwips(DetailTotals, 120, 7320, 14460, 840);
    const int inLeft = DetailGrid.column(4).left();
    forms::setGeometryTwips(TtlLbl, inLeft - 1400, 360, 1300, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(TotalIn, inLeft, 330, kBinQuantityWidth, 345);
    forms::setGeometryTwips(TotalOut, inLeft + kBinQuantityWidth, 330, kBinQuantityWidth, 345);
    const int balanceLeft = DetailGrid.column(14).left();
    forms::setGeometryTwips(BalanceLbl, balanceLeft - 1000, 360, 900, 300);
    BalanceLbl.setFontBold(true);
    BalanceLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(Balance, balanceLeft, 330, kBinQuantityWidth, 345);
    for (forms::TextBox* t : {&TotalIn, &TotalOut, &Balance}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
    }

    forms::setGeometryTwips(WaitPic, 3600, 3600, 6000, 900);
    forms::setGeometryTwips(WaitLbl, 120, 300, 5760, 300);
    WaitPic.setFrameShape(QFrame::Box);
    WaitPic.hide();
}

// ---- Life of the window ---------------------------------------------------------------------

void InventoryLedgers::Form_Load()
{
    placeAt(0, 0);
    (void)LocationRst.TryOpen(db::Sql("Select Locationid, LocationName from StockLocation order by LocationName"),
                              ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    LocationList.setRowSource(LocationRst);
    LocationList.setListField(QStringLiteral("LocationName"));
    LocationList.setBoundColumn(QStringLiteral("LocationID"));
    picker_.bindControls();

    ShowDefaultPeriod(LedgerDt[0], LedgerDt[1]);
    if (::Parent->BOpen) {
        ICode.setText(::Parent->BalCodeRef);
        LocationOpt.setValue(forms::CheckBox::vbUnchecked);
        DateOpt.setValue(forms::CheckBox::vbUnchecked);
        OBLbl1.setCaption(QString());
        OBLbl2.setCaption(QString());
        LoadLedger();
        ::Parent->BOpen = false;
    }
    ::Parent->LOpen = false;
}

void InventoryLedgers::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    InvCodes.close();
    LocationRst.Close();
    unbindLedger();
    bin.Close();
}

void InventoryLedgers::unbindLedger()
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

// ---- The ledger -----------------------------------------------------------------------------

StockLedgerFilter InventoryLedgers::filter() const
{
    StockLedgerFilter f;
    f.itemCode = ICode.text();
    f.companyId = ::Parent->CompanyID;
    f.fyid = ::Parent->FYID;
    f.period = DateOpt.value() == forms::CheckBox::vbChecked;
    f.from = LedgerDt[0].value();
    f.to = LedgerDt[1].value();
    f.oneLocation = LocationOpt.value() == forms::CheckBox::vbChecked;
    if (f.oneLocation)
        f.locationId = LocationList.boundValue().toLongLong();
    return f;
}

bool InventoryLedgers::LoadLedger(AfterRun then)
{
    if (!::Parent)
        return false;
    const StockLedgerFilter f = filter();
    return run_.startWork<StockLedger>(
        [f](forms::WorkerTask& task, StockLedger& out) -> db::Status {
            db::Status s;
            std::optional<StockLedger> ledger = LoadStockLedger(f, task.connection().database(), &s);
            if (!ledger)
                return s;
            out = std::move(*ledger);
            out.bin.Detach();
            return db::Status();
        },
        [this, then](StockLedger& ledger) {
            showLedger(std::move(ledger));
            run_.end();
            afterLedger(then);
        });
}

void InventoryLedgers::showLedger(StockLedger ledger)
{
    // The controls leave the old rows before the new ones take their place.
    unbindLedger();
    bin.Close();
    bin = std::move(ledger.bin);
    if (ledger.opening) {
        OBLbl1.setCaption(QStringLiteral("Balance Brought Forward"));
        OBLbl2.setCaption(binQuantityText(*ledger.opening));
    } else {
        OBLbl1.setCaption(QString());
        OBLbl2.setCaption(QString());
    }
    TotalIn.setText(binQuantityText(ledger.totals.totalIn));
    TotalOut.setText(binQuantityText(ledger.totals.totalOut));
    Balance.setText(binQuantityText(ledger.totals.closing));
    DetailGrid.setDataSource(bin);
    LTranNo.setDataSource(bin);
    LTranNo.setDataField(QStringLiteral("tranno"));
    LTranType.setDataSource(bin);
    LTranType.setDataField(QStringLiteral("trantype"));
}

void InventoryLedgers::afterLedger(AfterRun then)
{
    switch (then) {
    case AfterRun::Print: (void)app::ShowLayout(QStringLiteral("StockBinRpt")); break;
    case AfterRun::Export: {
        if (!Hooks().stockLedgerExport) {
            TellExportNotAvailable(QStringLiteral("stock ledger"));
            return;
        }
        forms::BusyPointer busy;
        WaitPic.show();
        WaitPic.raise();
        Hooks().stockLedgerExport(*this);
        WaitPic.hide();
        break;
    }
    case AfterRun::Show: break;
    }
}

bool InventoryLedgers::checkLedger(bool print)
{
    const bool oneLocation = LocationOpt.value() == forms::CheckBox::vbChecked;
    return CheckFilters({
        {IName.text().isEmpty(),
         print ? QStringLiteral("Select a valid inventory item to print ledger.")
               : QStringLiteral("Select a valid inventory item to view ledger."),
         QStringLiteral("Invalid Item"), &ICode},
        {oneLocation && !LocationList.matchedWithList(), QStringLiteral("Select a correct location of inventory."),
         QStringLiteral("Invalid Location"), nullptr},
    });
}

// ---- Handlers -------------------------------------------------------------------------------

void InventoryLedgers::ViewBttn_Click()
{
    if (!checkLedger(false))
        return;
    LoadLedger();
    ItemCodeList.hide();
}

void InventoryLedgers::PrintBttn_Click()
{
    if (!checkLedger(true))
        return;
    LoadLedger(AfterRun::Print);
    ItemCodeList.hide();
}

void InventoryLedgers::ExcelBttn_Click()
{
    if (!checkLedger(false))
        return;
    LoadLedger(AfterRun::Export);
    ItemCodeList.hide();
}

void InventoryLedgers::MultiBttn_Click()
{
    if (const app::WindowOpener open = app::FindWindowOpener(QStringLiteral("PrintBins")))
        open();
}

void InventoryLedgers::DateOpt_Click()
{
    const bool ticked = DateOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void InventoryLedgers::LocationOpt_Click()
{
    LocationList.setEnabled(LocationOpt.value() == forms::CheckBox::vbChecked);
}

void InventoryLedgers::DetailGrid_DblClick()
{
    if (LTranNo.text().isEmpty())
        return;
    StockLedgerOpenLine(LTranType.text().toInt(), LTranNo.text().toInt());
}

} // namespace reports
