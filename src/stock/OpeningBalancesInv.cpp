#include "stock/OpeningBalancesInv.h"

#include "app/Navigation.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"
#include "documents/LineChecks.h"
#include "documents/PickLookups.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

namespace stock {

namespace {

constexpr int kOpeningGridTarget = 1;

documents::DocumentSession openingSession()
{
    documents::DocumentSession s;
    s.CompanyID = ::Parent->CompanyID;
    s.FYID = ::Parent->FYID;
    s.FYStart = ::Parent->FYStart;
    s.FYEnd = ::Parent->FYEnd;
    s.KrovUser = ::Parent->KrovUser;
    return s;
}

} // namespace

OpeningBalancesInv::OpeningBalancesInv(QWidget* parent)
    : forms::ChildWindow(parent),
      Tran(QStringLiteral("Tran"), db::adLockReadOnly),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic, documents::NewLinesSql()),
      InvCodes(QStringLiteral("InvCodes"), db::adLockBatchOptimistic, documents::ItemListSql(documents::ItemQuery::Stock)),
      itemPicker_(documents::ItemPick(documents::ItemQuery::Stock), ItemCodeList, InvCodes, InvCodeTxt, IListTimer,
                  GridFocus),
      lines_(OpeningStockGridSettings(), Grid, SubTran)
{
    setObjectName(QStringLiteral("OpeningBalancesInv"));
    setWindowTitle(QStringLiteral("Inventory Opening Balances"));
    setClientSizeTwips(14880, 9525);
    setKeyPreview(true);
    layoutControls();

    itemPicker_.bindControls();
    // The item taken from the list is the line grid's to write, from the list's own row.
    lines_.setItemPicker(&itemPicker_, nullptr,
                         documents::PickList::Grid{.id = kOpeningGridTarget,
                                                   .take = [this](const documents::PickRow& row) { lines_.takeItem(row); },
                                                   .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); }});
    lines_.setSerialPanel(&SerialTxt, &SerialBox);
    lines_.setHooks({.computeTotals = [this] { TotalValue(); }, .checkCell = {}, .itemHistory = {}});
    documents::LineCheckConfig checks = documents::LineCheckConfig::StockDocuments();
    checks.clearRateWithoutPrice = true;  // an item without a cost leaves no other item's rate on its line
    lines_.setCellChecks(checks, ::Parent ? &::Parent->InvListRst : nullptr);
    lines_.setUp();
    forms::ConnectHandlers(this);
}

OpeningBalancesInv::~OpeningBalancesInv()
{
    // The grid and the bound boxes let go of the rows before the data controls holding them.
    Grid.setDataSource(nullptr);
    SerialBox.setDataSource(nullptr);
    TranNo.setDataSource(nullptr);
}

void OpeningBalancesInv::layoutControls()
{
    Label2.setAlignment(Qt::AlignCenter);
    Label2.setFontBold(true);
    Label2.setFontSize(Label2.fontSize() + 4);
    forms::place(Header, forms::hbox({NAMED(LocLbl), forms::stretch(NAMED(LocationList), 2), forms::stretch(),
                                      NAMED(SearchLbl), forms::stretch(NAMED(SearchBox), 2), NAMED(FindBttn)}));
    TInc.setLocked(true);
    TInc.setAlignment(Qt::AlignRight);
    TInc.setFontBold(true);
    TInc.setMinimumWidth(forms::px(1995));
    forms::place(BottomRow, forms::hbox({NAMED(CI), NAMED(DelBttn), NAMED(CancelBttn), NAMED(SaveBttn), NAMED(PrintBill),
                                         NAMED(ImportBttn), NAMED(ImportBal), forms::stretch(), NAMED(TotalLbl),
                                         NAMED(TInc)}));
    forms::place(*this, forms::vbox({NAMED(Label2), NAMED(Header), forms::stretch(NAMED(Grid)), NAMED(BottomRow)},
                                    forms::kStyleSpacing));

    // The Product Serials panel floats over the grid, under the row whose button opened it.
    SerialTxt.resize(forms::px(5190), forms::px(1575));
    SerialTxt.setAutoFillBackground(true);
    forms::place(SerialTxt, forms::vbox({NAMED(SerialLbl), forms::stretch(NAMED(SerialBox))}, forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(SerialTxt), NAMED(DelTimer), NAMED(IListTimer), NAMED(PrintTimer)});
    SerialTxt.setVisible(false);
    forms::nameHidden(*this, {NAMED(ItemCodeList), NAMED(InvCodeTxt), NAMED(TranNo)});
}

// ---- Load and unload ----------------------------------------------------------------------------

void OpeningBalancesInv::Form_Load()
{
    loading_ = true;
    placeAt(0, 0);
    // The opening document of the year (the lowest serial when there are more).
    Tran.setRecordSource(OpeningDocumentSql(::Parent->CompanyID, ::Parent->FYID));
    (void)Tran.tryRefresh();
    TranNo.setDataSource(Tran);
    TranNo.setDataField(QStringLiteral("TranNo"));
    countItems();
    (void)LocRst.TryOpen(OpeningLocationsSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    LocationList.setRowSource(LocRst);
    LocationList.setListField(QStringLiteral("LocationName"));
    LocationList.setBoundColumn(QStringLiteral("Locationid"));
    LocationList.setBoundText(QString::number(::Parent->SLocation));
    SubTran.setRecordSource(OpeningStockLinesSql(openingTranNo(false), LocationList.boundValue()));
    (void)SubTran.tryRefresh();
    // The item costs of the year are refreshed once the load has finished.
    ::Parent->CostStartDate = app::CostStartDateText(::Parent->FYStart);
    ::Parent->CostEndDate = app::CostEndDateText(::Parent->FYEnd);
    ::Parent->CostTimer.setEnabled(true);
    (void)InvCodes.tryRefresh();
    // The item list is read again once that refresh has run, so that an item taken from it
    // takes the refreshed cost (the main window's handler runs first, being connected first).
    connect(&::Parent->CostTimer, &forms::Timer::Tick, this, [this] { (void)InvCodes.tryRefresh(); },
            Qt::SingleShotConnection);
    GridFocus = false;
    TotalValue();
    padLines();
    lines_.bind();
    loading_ = false;
    // What the window cannot work without is said once, here; Save, Print and Delete say it
    // again and write nothing.
    if (openingTranNo(true) != 0 && !LocationList.matchedWithList())
        forms::MsgBox(QString::fromLatin1(kNoDefaultLocationText), forms::vbInformation,
                      QString::fromLatin1(documents::kRecordNotFoundTitle));
}

void OpeningBalancesInv::Form_Unload(bool& /*cancel*/)
{
    DelTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    IListTimer.setEnabled(false);
    app::RequestDashboardRefresh();
    lines_.detach();
    SerialBox.setDataSource(nullptr);
    TranNo.setDataSource(nullptr);
    Tran.close();
    SubTran.close();
    InvCodes.close();
    LocRst.Close();
}

void OpeningBalancesInv::Form_KeyDown(int& keyCode, int shift)
{
    // Seen before any control, so one press saves or prints once; while the buttons are off
    // (a print waiting for its tick) the keys do nothing.
    if (shift != forms::vbCtrlMask)
        return;
    if (keyCode == 'S') {
        keyCode = 0;
        if (SaveBttn.isEnabled())
            SaveBttn_Click();
    } else if (keyCode == 'P') {
        keyCode = 0;
        if (PrintBill.isEnabled())
            PrintBill_Click();
    }
}

// ---- The lines ------------------------------------------------------------------------------------

void OpeningBalancesInv::TotalValue()
{
    TInc.setText(opening::TotalValue(lines_.lines()));
}

void OpeningBalancesInv::padLines()
{
    (void)documents::PadLines(SubTran.recordset(), PadCount + kOpeningStockBlankRows);
}

void OpeningBalancesInv::reloadLines()
{
    (void)SubTran.tryRefresh();
}

void OpeningBalancesInv::countItems()
{
    db::Recordset count;
    if (count.TryOpen(ItemCountSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly) && !count.EOF())
        PadCount = static_cast<std::int32_t>(count.ValueAt(0, 0).toLongLong());
    count.Close();
}

std::int32_t OpeningBalancesInv::openingTranNo(bool tell)
{
    bool ok = false;
    const std::int32_t tranNo = TranNo.text().toInt(&ok);
    if ((!ok || tranNo <= 0) && tell)
        forms::MsgBox(QString::fromLatin1(kNoOpeningDocumentText), forms::vbInformation,
                      QString::fromLatin1(documents::kRecordNotFoundTitle));
    return ok ? tranNo : 0;
}

void OpeningBalancesInv::setSixButtonsEnabled(bool on)
{
    for (forms::CommandButton* b : {&CI, &SaveBttn, &CancelBttn, &PrintBill, &ImportBttn, &ImportBal})
        b->setEnabled(on);
}

void OpeningBalancesInv::LocationList_Change()
{
    if (loading_ || !LocationList.matchedWithList())
        return;
    lines_.detach();
    SubTran.setRecordSource(OpeningStockLinesSql(openingTranNo(false), LocationList.boundValue()));
    reloadLines();
    TotalValue();
    padLines();
    lines_.bind();
}

// ---- Cancel, Delete, Find ---------------------------------------------------------------------------

void OpeningBalancesInv::CancelBttn_Click()
{
    lines_.detach();
    reloadLines();
    padLines();
    TotalValue();
    ImportBttn.setEnabled(true);
    ImportBal.setEnabled(true);
    lines_.bind();
}

void OpeningBalancesInv::DelBttn_Click()
{
    if (forms::MsgBox(QString::fromLatin1(kDeleteQuestion), forms::vbYesNo, QString::fromLatin1(kDeleteConfirmationTitle))
        != forms::vbYes)
        return;
    const std::int32_t tranNo = openingTranNo(true);
    if (tranNo == 0)
        return;
    if (const db::Status s = DeleteOpeningStock(tranNo, LocationList.boundValue()); !s) {
        // Nothing was removed: the lines stay on screen as they are.
        forms::MsgBox(QString::fromLatin1(kOpeningDeleteFailedText), forms::vbInformation,
                      QString::fromLatin1(kDeleteFailedTitle));
        return;
    }
    lines_.detach();
    DelTimer.setEnabled(true);
}

void OpeningBalancesInv::DelTimer_Timer()
{
    DelTimer.setEnabled(false);
    reloadLines();
    TotalValue();
    countItems();
    padLines();
    lines_.bind();
    GridFocus = false;
}

void OpeningBalancesInv::finishPendingDelete()
{
    if (DelTimer.enabled())
        DelTimer_Timer();
}

bool OpeningBalancesInv::searchLines(bool next)
{
    db::Recordset& rs = SubTran.recordset();
    if (rs.RecordCount() == 0)
        return false;
    if (SearchBox.text().isEmpty()) {
        reloadLines();
        SearchBox.setText(QString());
        return false;
    }
    if (!next || rs.EOF())
        (void)rs.TryMoveFirst();
    // The description holds the text, letter case ignored; the text is a value, never part of
    // the criterion, so a quote in it is only a quote.
    (void)rs.TryFind(QStringLiteral("ItemName like ?"), {QStringLiteral("%") + SearchBox.text() + QStringLiteral("%")},
                     next ? 1 : 0);
    return true;
}

void OpeningBalancesInv::FindBttn_Click()
{
    if (searchLines(true))
        Grid.setFocus(Qt::OtherFocusReason);
}

void OpeningBalancesInv::SearchBox_KeyUp(int& /*keyCode*/, int /*shift*/)
{
    (void)searchLines(false);
}

void OpeningBalancesInv::CI_Click()
{
    if (!::Parent->RightsCheck(22))
        return;
    (void)::Parent->OpenWindow(QStringLiteral("ModifyInventory"));
}

// ---- Save and print ---------------------------------------------------------------------------------

bool OpeningBalancesInv::SaveOpeningStock()
{
    // A refused entry waits in its cell (its message shown): nothing is saved until it is
    // mended or abandoned, so that no line is saved with the value it had before.
    if (Grid.editActive() && !Grid.commitEdit())
        return false;
    for (forms::CommandButton* b : {&CI, &SaveBttn, &CancelBttn, &ImportBttn, &ImportBal, &PrintBill})
        b->setEnabled(false);
    lines_.detach();
    const documents::ChildRows rows = OpeningStockRows(lines_.lines(), LocationList.boundValue());
    const documents::SaveResult r = SaveOpeningStockLines(openingTranNo(false), rows, openingSession());
    if (!r.saved()) {
        // Nothing was written: the entries stay on screen, the window usable.
        if (r.refusal)
            forms::MsgBox(r.refusal->text, forms::vbInformation, r.refusal->title);
        setSixButtonsEnabled(true);
        lines_.bind();
        return false;
    }
    reloadLines();
    padLines();
    lines_.bind();
    return true;
}

bool OpeningBalancesInv::readyToSave()
{
    finishPendingDelete();
    if (!LocationList.matchedWithList()) {
        forms::MsgBox(QString::fromLatin1(kWrongLocationText), forms::vbInformation,
                      QString::fromLatin1(documents::kCannotSaveTitle));
        return false;
    }
    return openingTranNo(true) != 0;
}

void OpeningBalancesInv::SaveBttn_Click()
{
    if (!readyToSave())
        return;
    (void)SaveOpeningStock();
    setSixButtonsEnabled(true);
}

void OpeningBalancesInv::PrintBill_Click()
{
    if (!readyToSave() || !SaveOpeningStock())
        return;
    PrintTimer.setEnabled(true);
}

void OpeningBalancesInv::PrintTimer_Timer()
{
    PrintTimer.setEnabled(false);
    const app::LayoutArgs args{.keys = {LocationList.boundValue(), openingTranNo(false), LocationList.text()},
                               .output = app::LayoutOutput::Preview,
                               .rows = &IOB};
    if (IOB.IsOpen())
        IOB.Close();
    const app::PageLayout layout = app::FindLayout(QStringLiteral("InvOB"));
    if (layout.query)
        (void)IOB.TryOpen(layout.query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockOptimistic);
    // The layout closes IOB when it closes; one that is not there says so.
    (void)app::ShowLayout(QStringLiteral("InvOB"), args);
    IOB.Close();
    for (forms::CommandButton* b : {&CI, &SaveBttn, &CancelBttn, &PrintBill})
        b->setEnabled(true);
}

// ---- The imports ------------------------------------------------------------------------------------

void OpeningBalancesInv::ImportBttn_Click()
{
    finishPendingDelete();
    if (forms::MsgBox(QString::fromLatin1(kImportItemsQuestion), forms::vbYesNo,
                      QString::fromLatin1(kImportItemsTitle)) != forms::vbYes)
        return;
    for (forms::CommandButton* b : {&CI, &SaveBttn, &CancelBttn, &PrintBill, &ImportBttn, &ImportBal})
        b->setEnabled(false);
    lines_.detach();
    db::Recordset items;
    if (items.TryOpen(ImportItemsSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly))
        (void)ImportOpeningItems(SubTran.recordset(), items, db::Value(openingTranNo(false)),
                                 LocationList.boundValue(), &PadCount);
    items.Close();
    lines_.bind();
    setSixButtonsEnabled(true);
}

void OpeningBalancesInv::ImportBal_Click()
{
    finishPendingDelete();
    // The import of balances from another year, modal.
    (void)::Parent->OpenWindow(QStringLiteral("OpeningFYInv"));
}

void registerOpeningStockWindow()
{
    app::RegisterChild<OpeningBalancesInv>(QStringLiteral("OpeningBalancesInv"));
}

} // namespace stock
