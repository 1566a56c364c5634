#include "documents/LineDocumentWindow.h"

#include "app/Parent.h"
#include "documents/BoxReadings.h"
#include "documents/DocumentWindowSteps.h"

#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QLayout>
#include <QVBoxLayout>

namespace documents {

namespace {

constexpr int kLineGridTarget = 1;
constexpr int kLinePanelWidth = 3600;   // twips
constexpr int kLinePanelHeight = 2760;

} // namespace

LineDocumentWindow::LineDocumentWindow(const Setup& setup, const LineSetup& lineSetup, QWidget* parent)
    : DocumentFormShell(setup, parent),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic, NewLinesSql()),
      InvCodes(QStringLiteral("InvCodes"), db::adLockBatchOptimistic, ItemListSql(lineSetup.items)),
      checks_(lineSetup.checks),
      itemPanel_(lineSetup.itemPanel),
      itemPicker_(ItemPick(lineSetup.items), ItemCodeList, InvCodes, InvCodeTxt, IListTimer, ItemListFocus),
      lines_(lineSetup.grid, Grid, SubTran)
{
    // The floating panels and the item list, hidden until used.
    forms::name(SerialTxt, "SerialTxt", this);
    SerialTxt.resize(forms::px(5190), forms::px(1575));
    SerialTxt.setAutoFillBackground(true);
    auto* serial = new QVBoxLayout(&SerialTxt);
    forms::name(SerialLbl, "SerialLbl", &SerialTxt);
    forms::name(SerialBox, "SerialBox", &SerialTxt);
    serial->addWidget(&SerialLbl);
    serial->addWidget(&SerialBox, 1);
    SerialTxt.setVisible(false);

    if (itemPanel_) {
        forms::name(StockBox, "StockBox", this);
        StockBox.resize(forms::px(kLinePanelWidth), forms::px(kLinePanelHeight));
        StockBox.setAutoFillBackground(true);
    }
    StockBox.setVisible(false);

    forms::name(ItemCodeList, "ItemCodeList", this);
    ItemCodeList.setVisible(false);
    forms::name(InvCodeTxt, "InvCodeTxt", this);
    InvCodeTxt.setVisible(false);
    forms::name(InvCodeTran, "InvCodeTran", this);
    InvCodeTran.setVisible(false);
    forms::name(IListTimer, "IListTimer", this);
    itemPicker_.bindControls();

    lines_.setItemPicker(&itemPicker_, itemPanel_ ? &StockBox : nullptr);
    lines_.setSerialPanel(&SerialTxt, &SerialBox);
    lines_.setAvailableStock(&InvCodeTran, &AvailableQty);
    lines_.setHooks({.computeTotals = [this] { ComputeTotals(); },
                     .checkCell = {},
                     .itemHistory = [this](const QString& code) {
                         if (itemPanel_)
                             ItemHistory(code);
                     }});
    lines_.setCellChecks(checks_, ::Parent ? &::Parent->InvListRst : nullptr);
    lines_.setUp();
    pickForLineGrid();
}

void LineDocumentWindow::pickForLineGrid()
{
    itemPicker_.setGrid({.id = kLineGridTarget,
                         .take = [this](const PickRow& row) { fillItemIntoLine(row.code); },
                         .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); }});
}

LineDocumentWindow::~LineDocumentWindow()
{
    // The grid and the bound boxes let go of the rows before the data control holding them.
    Grid.setDataSource(nullptr);
    SerialBox.setDataSource(nullptr);
    InvCodeTran.setDataSource(nullptr);
}

void LineDocumentWindow::useTightLayout()
{
    if (QLayout* outer = layout()) {
        outer->setContentsMargins(forms::px(60), forms::px(15), forms::px(60), forms::px(30));
        outer->setSpacing(forms::px(30));
    }
    bodyLayout()->setSpacing(forms::px(30));
}

void LineDocumentWindow::openHeaderLists(forms::DataCombo* jobs, forms::DataCombo* employees,
                                         forms::DataCombo* locations)
{
    const auto open = [](db::Recordset& rs, forms::DataCombo* list, const char* sql, const char* shown,
                         const char* bound) {
        if (!list)
            return;
        (void)rs.TryOpen(db::Sql(sql), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
        list->setRowSource(rs);
        list->setListField(QString::fromLatin1(shown));
        list->setBoundColumn(QString::fromLatin1(bound));
    };
    open(JobRst, jobs,
         "select Jobid, (JobNo & ' (' & JobDesc &')') as Job from jobs where status=no order by jobno", "Job", "Jobid");
    open(EmpRst, employees, "Select Empid, EmpName from Employees where status=no order by empname", "EmpName",
         "Empid");
    open(LocRst, locations, "Select Locationid, LocationName from StockLocation order by LocationName",
         "LocationName", "Locationid");
    ItemListFocus = false;
}

void LineDocumentWindow::closeLineRecordsets()
{
    IListTimer.setEnabled(false);
    DetachGrids();
    SerialBox.setDataSource(nullptr);
    InvCodeTran.setDataSource(nullptr);
    SubTran.close();
    InvCodes.close();
    JobRst.Close();
    EmpRst.Close();
    LocRst.Close();
}

void LineDocumentWindow::DetachGrids()
{
    lines_.detach();
}

void LineDocumentWindow::AttachGrids()
{
    lines_.bind();
}

void LineDocumentWindow::fillItemIntoLine(const QString& code)
{
    fillItemIntoLine(Grid, lines_, code);
}

void LineDocumentWindow::fillItemIntoLine(forms::DataGrid& grid, StockLineGrid& lines, const QString& code)
{
    const std::optional<LineItemFill> item = LookupLineItem(checks_, ::Parent->InvListRst, code);
    if (!item)
        return;
    // The text typed so far into the code cell gives way to the item taken.
    if (grid.editActive())
        grid.cancelEdit();
    LineRow row;
    for (int c = 0; c < kLineColumns; ++c)
        row[static_cast<size_t>(c)] = grid.column(c).text();
    item->writeInto(row);
    grid.setCol(kLineItemCode);
    for (int c = 0; c < kLineColumns; ++c)
        if (row[static_cast<size_t>(c)] != grid.column(c).text())
            grid.column(c).setText(row[static_cast<size_t>(c)]);
    lines.ComputeLine();
}

TradeHeader LineDocumentWindow::readHeader() const
{
    const TradeHeaderBoxes& b = header_;
    const auto text = [](const forms::TextBox* box) { return box ? box->text() : QString(); };
    const auto amount = [](const forms::TextBox* box) { return box ? SignedReading(box->text()) : 0.0; };
    const auto pick = [](const forms::DataCombo* list) { return list ? PickOf(*list) : PickListValue{}; };
    const auto caption = [](const forms::Label* label) { return label ? label->caption() : QString(); };
    TradeHeader h;
    h.TranType = docType();
    h.Adding = Adding;
    h.TranNo = shownTranNo();
    h.LoadedDocNo = shownDocNo();
    h.DocNo = text(b.DocNo);
    if (b.TrDate)
        h.TrDate = b.TrDate->value();
    h.D1 = text(b.D1);
    h.D1Dt = text(b.D1Dt);
    h.D2 = text(b.D2);
    h.D2Dt = text(b.D2Dt);
    h.Terms = text(b.Terms);
    h.Desc = text(b.Desc);
    h.IncomeCode = text(b.IncomeCode);
    h.IncomeAcc = text(b.IncomeAcc);
    h.PartyCodeTxt = text(b.PartyCodeTxt);
    h.PartyNameTxt = text(b.PartyNameTxt);
    h.PartyAddress = text(b.PartyAddress);
    h.PartyTel = text(b.PartyTel);
    h.PartyGST = text(b.PartyGST);
    h.PartyNTN = text(b.PartyNTN);
    h.PartyContact = text(b.PartyContact);
    h.JobList = pick(b.JobList);
    h.EmpList = pick(b.EmpList);
    h.LocationList = pick(b.LocationList);
    h.CancelOption = CancelOption.value() == forms::CheckBox::vbChecked;
    h.PostOpt = PostOpt.value() == forms::CheckBox::vbChecked;
    h.Discount = amount(b.Discount);
    h.AddTax = amount(b.AddTax);
    h.Carriage = amount(b.Carriage);
    h.Received = amount(b.Received);
    h.GrTot = amount(b.GrTot);
    h.Disc = amount(b.Disc);
    h.TExc = amount(b.TExc);
    h.GST = amount(b.GST);
    h.SED = amount(b.SED);
    h.TInc = amount(b.TInc);
    h.GTotal = amount(b.GTotal);
    h.NetTotal = amount(b.NetTotal);
    h.Balance = amount(b.Balance);
    h.ConvLbl1 = caption(b.ConvLbl1);
    h.ConvLbl2 = caption(b.ConvLbl2);
    h.ConvLbl3 = caption(b.ConvLbl3);
    h.lines = lines_.lines();
    return h;
}

void LineDocumentWindow::fillHeader(const TradeHeader& h)
{
    const TradeHeaderBoxes& b = header_;
    const auto show = [](forms::TextBox* box, const QString& value) {
        if (box)
            box->setText(value);
    };
    const auto typed = [](forms::TextBox* box, double value) {
        if (box)
            box->setText(text::Format(value, QStringLiteral("#0.00; (#0.00)")));
    };
    const auto mark = [](forms::Label* label, const QString& value) {
        if (label)
            label->setCaption(value);
    };
    show(b.DocNo, h.DocNo);
    if (b.TrDate)
        b.TrDate->setValue(h.TrDate);
    show(b.D1, h.D1);
    show(b.D1Dt, h.D1Dt);
    show(b.D2, h.D2);
    show(b.D2Dt, h.D2Dt);
    show(b.IncomeCode, h.IncomeCode);  // its change handling fills IncomeAcc
    show(b.PartyCodeTxt, h.PartyCodeTxt);
    show(b.PartyNameTxt, h.PartyNameTxt);
    show(b.PartyAddress, h.PartyAddress);
    show(b.PartyTel, h.PartyTel);
    show(b.PartyGST, h.PartyGST);
    show(b.PartyNTN, h.PartyNTN);
    show(b.PartyContact, h.PartyContact);
    show(b.Terms, h.Terms);
    if (b.JobList)
        SetPick(*b.JobList, h.JobList.boundId);
    if (b.EmpList)
        SetPick(*b.EmpList, h.EmpList.boundId);
    if (b.LocationList)
        b.LocationList->setBoundText(QString::number(h.LocationList.boundId));
    show(b.Desc, h.Desc);
    typed(b.Discount, h.Discount);
    typed(b.AddTax, h.AddTax);
    typed(b.Carriage, h.Carriage);
    typed(b.Received, h.Received);
    mark(b.ConvLbl1, h.ConvLbl1);
    mark(b.ConvLbl2, h.ConvLbl2);
    mark(b.ConvLbl3, h.ConvLbl3);
    CancelOption.setValue(h.CancelOption ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    CancelOption_Click();
    PostOpt.setValue(h.PostOpt ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    PostOpt_Click();
}

AccountLookup LineDocumentWindow::showParty()
{
    const TradeHeaderBoxes& b = header_;
    return ShowParty(::Parent->AccListRst, b.PartyCodeTxt ? b.PartyCodeTxt->text() : QString(),
                     {b.PartyNameTxt, b.PartyAddress, b.PartyTel, b.PartyGST, b.PartyNTN, b.Terms, b.PartyContact});
}

void LineDocumentWindow::showLineTotals(const LineTotals& t)
{
    const TradeHeaderBoxes& b = header_;
    for (auto [box, text] : {std::pair{b.GrTot, &t.GrTot}, std::pair{b.Disc, &t.Disc}, std::pair{b.TExc, &t.TExc},
                             std::pair{b.GST, &t.GST}, std::pair{b.SED, &t.SED}, std::pair{b.TInc, &t.TInc}})
        if (box)
            box->setText(*text);
}

ConvertDocument::Source LineDocumentWindow::conversionSource(const QString& cancelledText)
{
    ConvertDocument::Source source;
    source.sourceType = docType();
    source.cancelledText = cancelledText;
    source.cancelTicked = [this] { return CancelOption.value() == forms::CheckBox::vbChecked; };
    source.save = [this](std::uint8_t afterSave) { saveWith(afterSave); };
    source.reset = [this] { NewRecord(); };
    return source;
}

void LineDocumentWindow::hideItemPanel()
{
    if (!ItemCodeList.isVisible())
        StockBox.setVisible(false);
}

// ---- The item list ----------------------------------------------------------------------------

void LineDocumentWindow::ItemCodeList_Click() { itemPicker_.listClick(); }
void LineDocumentWindow::ItemCodeList_KeyDown(int& keyCode, int shift) { itemPicker_.listKeyDown(keyCode, shift); }
void LineDocumentWindow::ItemCodeList_DblClick() { itemPicker_.listDblClick(); }
void LineDocumentWindow::ItemCodeList_GotFocus() { itemPicker_.listGotFocus(); }
void LineDocumentWindow::ItemCodeList_LostFocus()
{
    itemPicker_.listLostFocus();
    hideItemPanel();
}
void LineDocumentWindow::IListTimer_Timer()
{
    itemPicker_.timerTick();
    hideItemPanel();
}
void LineDocumentWindow::InvCodeTxt_Change() { lines_.listItemChange(InvCodeTxt.text()); }
void LineDocumentWindow::InvCodeTran_Change() { lines_.itemCodeBoxChange(); }

// ---- The line grid ------------------------------------------------------------------------------

void LineDocumentWindow::Grid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel) { lines_.beforeColEdit(colIndex, keyAscii, cancel); }
void LineDocumentWindow::Grid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel) { lines_.beforeColUpdate(colIndex, oldValue, cancel); }
void LineDocumentWindow::Grid_AfterColUpdate(int colIndex) { lines_.afterColUpdate(colIndex); }
void LineDocumentWindow::Grid_AfterDelete() { lines_.afterDelete(); }
void LineDocumentWindow::Grid_ButtonClick(int colIndex) { lines_.buttonClick(colIndex); }
void LineDocumentWindow::Grid_KeyDown(int& keyCode, int shift) { lines_.keyDown(keyCode, shift); }
void LineDocumentWindow::Grid_KeyPress(int& keyAscii) { lines_.keyPress(keyAscii); }
void LineDocumentWindow::Grid_KeyUp(int& keyCode, int shift) { lines_.keyUp(keyCode, shift); }
void LineDocumentWindow::Grid_GotFocus()
{
    pickForLineGrid();
    lines_.gotFocus();
}
void LineDocumentWindow::Grid_LostFocus() { lines_.lostFocus(); }
void LineDocumentWindow::Grid_RowColChange(int lastRow, int lastCol) { lines_.rowColChange(lastRow, lastCol); }
void LineDocumentWindow::SerialBox_LostFocus() { lines_.serialBoxLostFocus(); }

} // namespace documents
