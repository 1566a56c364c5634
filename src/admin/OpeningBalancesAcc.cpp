#include "admin/OpeningBalancesAcc.h"

#include "admin/OpeningBalanceRules.h"

#include "documents/AccountLines.h"
#include "documents/AccountLinesGrid.h"
#include "app/Navigation.h"
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace admin {

using documents::kLineAccCode;
using documents::kLineAccName;
using documents::kLineCredit;
using documents::kLineDebit;

namespace {

constexpr int kOpeningListWidth = 7680;   // twips: the account list over the grid
constexpr int kOpeningListHeight = 3330;
constexpr int kRowsUnderList = 10;        // the list opens under the first ten rows shown
constexpr int kRecordSelectorWidth = 18;  // pixels: the grid's record selectors
constexpr const char* kAccOBLayout = "AccOB";
constexpr const char* kImportWindow = "OpeningFYAcc";
constexpr const char* kCannotSave = "Cannot Save";
constexpr const char* kCannotDelete = "Cannot Delete";

} // namespace

OpeningBalancesAcc::OpeningBalancesAcc(QWidget* parent)
    : ChildWindow(parent),
      SubTran(QStringLiteral("SubTran"), db::adLockBatchOptimistic,
              db::Sql("SELECT * FROM SubTransactions where TranNo=0")),
      AccCodes(QStringLiteral("AccCodes"), db::adLockBatchOptimistic, documents::AccountListSql({})),
      picker_(documents::AccountPick(), AccCodeList, AccCodes, AccCodeTxt, IListTimer, GridFocus),
      lines_(Grid, picker_, *this, kRowsUnderList, kOpeningListWidth)
{
    setObjectName(QStringLiteral("OpeningBalancesAcc"));
    setWindowTitle(QStringLiteral("Accounts Opening Balances"));
    setKeyPreview(true);
    layoutControls();
    forms::ConnectHandlers(this);

    picker_.setListHeight(kOpeningListHeight);
    picker_.setGrid({.id = 1,
                     .take =
                         [this](const documents::PickRow& row) {
                             Grid.setCol(kLineAccCode);
                             Grid.column(kLineAccCode).setText(row.code);
                             Grid.column(kLineAccName).setText(row.name);
                         },
                     .focus = [this] { Grid.setFocus(Qt::OtherFocusReason); },
                     .control = &Grid,
                     .codeColumn = kLineAccCode});
    picker_.bindControls();
}

OpeningBalancesAcc::~OpeningBalancesAcc()
{
    // The grid lets go of its rows before the data control holding them goes.
    Grid.setDataSource(nullptr);
}

void OpeningBalancesAcc::layoutControls()
{
    {
        QFont f = HeadingLbl.font();
        f.setPointSizeF(12);
        f.setBold(true);
        HeadingLbl.setFont(f);
    }
    forms::place(TopRow, forms::hbox({NAMED(HeadingLbl), forms::stretch(), NAMED(SearchLbl), NAMED(SearchBox),
                                      NAMED(FindBttn)}));
    SearchBox.setMinimumWidth(forms::px(2880));
    SearchBox.setMaxLength(100);

    Grid.setColumns(OpeningLinesColumns());
    Grid.setAllowDelete(true);
    Grid.setRefusal(forms::DataGrid::RefuseKeepsEditing);

    for (forms::TextBox* box : {&DTot, &CTot}) {
        box->setLocked(true);
        box->setAlignment(Qt::AlignRight);
        box->setFontBold(true);
        box->setFixedWidth(forms::px(OpeningLinesColumns().at(kLineDebit).width));
    }
    DiffLbl.setForeColor(0x0000C0);  // dark red
    DiffLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TLbl.setFontBold(true);
    // The totals under the Debit and Credit columns: the first place as wide as the record
    // selector and the code and name columns, as the grid starts at the same left edge.
    const QList<forms::ColumnDef> columns = OpeningLinesColumns();
    forms::GridRows totals(BottomRow, {.hSpacing = 0});
    totals.layout()->setColumnMinimumWidth(
        0, forms::px(columns.at(kLineAccCode).width + columns.at(kLineAccName).width) + kRecordSelectorWidth);
    totals.row({forms::hbox({forms::stretch(NAMED(DiffLbl)), NAMED(TLbl)}, {.right = 60, .hSpacing = 120}), NAMED(DTot), NAMED(CTot)})
        .stretchColumns({3});
    forms::place(ButtonRow, forms::hbox({NAMED(CA), NAMED(PInvoices), NAMED(PBills), NAMED(ImportBal), forms::stretch(),
                                         NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn), NAMED(PrintBill)}));

    forms::place(*this, forms::vbox({NAMED(TopRow), forms::stretch(NAMED(Grid)), NAMED(BottomRow), NAMED(ButtonRow)},
                                    forms::kStyleSpacing));
    int width = 0;
    for (const forms::ColumnDef& c : OpeningLinesColumns())
        width += c.visible ? c.width : 0;
    setClientSizeTwips(width + 900, 9000);

    // Hidden or floating over the window: the document's number, the pick list and its box,
    // and the timers (children, so that their handlers connect by name).
    forms::nameChildren(*this, {NAMED(TranNo), NAMED(AccCodeList), NAMED(AccCodeTxt), NAMED(IListTimer),
                                NAMED(DelTimer), NAMED(PrintTimer)});
    TranNo.setVisible(false);
    AccCodeList.setVisible(false);
    AccCodeTxt.setVisible(false);
}

// ---- Load and unload ----------------------------------------------------------------------

void OpeningBalancesAcc::Form_Load()
{
    placeAt(0, 0);
    db::Recordset header;
    TranNo.setText(QString());
    if (header.TryOpen(OpeningDocumentSql(::Parent->FYID, ::Parent->CompanyID), ::Parent->Krovconn,
                       db::adOpenStatic, db::adLockReadOnly)
        && !header.EOF())
        TranNo.setText(header[QStringLiteral("TranNo")].value().toString());
    SubTran.setRecordSource(OpeningLinesSql(openingTranNo()));
    reloadRecounted();
    if (!hasOpeningDocument())
        TellNoOpeningDocument();
}

void OpeningBalancesAcc::Form_Unload(bool& /*cancel*/)
{
    // Unsaved lines are dropped without a question; the welcome window recomputes its figures.
    app::RequestDashboardRefresh();
    IListTimer.setEnabled(false);
    DelTimer.setEnabled(false);
    PrintTimer.setEnabled(false);
    Grid.setDataSource(nullptr);
    SubTran.close();
    AccCodes.close();
}

void OpeningBalancesAcc::Form_KeyDown(int& keyCode, int shift)
{
    // Seen before the focused control and consumed, so one press acts once.
    if (shift != forms::vbCtrlMask)
        return;
    if (keyCode == forms::vbKeyA + ('S' - 'A')) {
        keyCode = 0;
        SaveBttn_Click();
    } else if (keyCode == forms::vbKeyA + ('P' - 'A')) {
        keyCode = 0;
        PrintBill_Click();
    }
}

// ---- Lines and totals ---------------------------------------------------------------------

std::int32_t OpeningBalancesAcc::openingTranNo() const
{
    return TranNo.text().toInt();
}

void OpeningBalancesAcc::TellNoOpeningDocument()
{
    forms::MsgBox(QString::fromLatin1(kNoOpeningDocumentText), forms::vbInformation,
                  QString::fromLatin1(kNoOpeningDocumentTitle));
}

bool OpeningBalancesAcc::hasOpeningDocument()
{
    return openingTranNo() > 0;
}

void OpeningBalancesAcc::countAccounts()
{
    db::Recordset count;
    if (count.TryOpen(AccountCountSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly) && !count.EOF())
        AccCount = count[QStringLiteral("NoofAcc")].value().toInt();
}

void OpeningBalancesAcc::padLines()
{
    db::Recordset& rs = SubTran.recordset();
    if (!rs.IsOpen())
        return;
    (void)forms::appendBlankRows(rs, AccCount + kOpeningBlankRows);
    if (rs.RecordCount() > 0)
        (void)rs.TryMoveFirst();
}

void OpeningBalancesAcc::reloadLines(bool pad)
{
    Grid.setDataSource(nullptr);
    (void)SubTran.tryRefresh();
    if (pad)
        padLines();
    Grid.setDataSource(SubTran);
}

void OpeningBalancesAcc::reloadRecounted()
{
    (void)SubTran.tryRefresh();
    TotalValue();
    countAccounts();
    padLines();
    Grid.setDataSource(SubTran);
    GridFocus = false;
}

void OpeningBalancesAcc::TotalValue()
{
    const documents::AccountLineTotals t = documents::ComputeAccountLineTotals(
        documents::ReadAccountLines(SubTran.recordset()));
    DTot.setText(t.DTot);
    CTot.setText(t.CTot);
    DiffLbl.setCaption(t.DiffLbl);
}

// ---- Save, delete, print --------------------------------------------------------------------

void OpeningBalancesAcc::setSaveButtonsEnabled(bool on)
{
    for (forms::CommandButton* b : {&CA, &PBills, &PInvoices, &SaveBttn, &CancelBttn, &PrintBill})
        b->setEnabled(on);
}

void OpeningBalancesAcc::finishPendingDelete()
{
    if (DelTimer.enabled())
        DelTimer_Timer();
}

bool OpeningBalancesAcc::SaveOpeningBalances()
{
    finishPendingDelete();
    if (!hasOpeningDocument()) {
        TellNoOpeningDocument();
        return false;
    }
    if (Grid.editActive() && !Grid.commitEdit())
        return false;  // a refused entry waits in its cell
    setSaveButtonsEnabled(false);
    Grid.setDataSource(nullptr);
    db::Recordset& rs = SubTran.recordset();
    db::Status s = PrepareOpeningLines(rs, openingTranNo());
    if (s)
        s = rs.TryUpdateBatch();  // one transaction: every line or none
    if (!s) {
        QString text = QStringLiteral("The opening balances could not be saved; nothing has been written. Your "
                                      "entries are kept.");
        if (!s.message().isEmpty())
            text += QStringLiteral("\n\n") + s.message();
        forms::MsgBox(text, forms::vbInformation, QString::fromLatin1(kCannotSave));
    }
    padLines();
    setSaveButtonsEnabled(true);
    Grid.setDataSource(SubTran);
    return s.ok();
}

void OpeningBalancesAcc::SaveBttn_Click()
{
    (void)SaveOpeningBalances();
}

void OpeningBalancesAcc::CancelBttn_Click()
{
    finishPendingDelete();
    reloadLines(true);
    TotalValue();
}

void OpeningBalancesAcc::DelBttn_Click()
{
    if (forms::MsgBox(QStringLiteral("Are you sure, you want to delete opening balances?"), forms::vbYesNo,
                      QStringLiteral("Delete Confirmation"))
        != forms::vbYes)
        return;
    if (!hasOpeningDocument())
        return;  // no lines of the year can be stored
    if (db::Status s = ::Parent->Krovconn.TryExecute(DeleteOpeningLinesSql(openingTranNo())); !s) {
        forms::MsgBox(QStringLiteral("The opening balances could not be deleted; nothing has been changed."),
                      forms::vbInformation, QString::fromLatin1(kCannotDelete));
        return;
    }
    Grid.setDataSource(nullptr);
    DelTimer.setEnabled(true);
}

void OpeningBalancesAcc::DelTimer_Timer()
{
    DelTimer.setEnabled(false);
    reloadRecounted();
}

void OpeningBalancesAcc::PrintBill_Click()
{
    if (!SaveOpeningBalances())
        return;
    PrintTimer.setEnabled(true);
}

void OpeningBalancesAcc::PrintTimer_Timer()
{
    // Once: the layout is modal, and the timer does not act again while it is open.
    PrintTimer.setEnabled(false);
    if (AOB.IsOpen())
        AOB.Close();
    const app::PageLayout layout = app::FindLayout(QString::fromLatin1(kAccOBLayout));
    if (!layout.query) {
        app::ShowLayout(QString::fromLatin1(kAccOBLayout));  // tells the user it is not available
        return;
    }
    const app::LayoutArgs keys{.keys = {::Parent->FYID, ::Parent->CompanyID, openingTranNo()}};
    if (!AOB.TryOpen(layout.query(keys), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockOptimistic))
        return;
    app::LayoutArgs args = keys;
    args.rows = &AOB;
    if (!app::ShowLayout(QString::fromLatin1(kAccOBLayout), args))
        AOB.Close();
}

// ---- The other buttons ------------------------------------------------------------------------

void OpeningBalancesAcc::CA_Click()
{
    if (!::Parent->RightsCheck(12))
        return;
    // The chart of accounts editor, modal; nothing here is refreshed when it closes.
    ::Parent->OpenWindow(QStringLiteral("ModifyAccounts"));
}

void OpeningBalancesAcc::openPendingItems(int side)
{
    const OpeningAgingConfig& c = OpeningAgingOf(static_cast<OpeningAgingSide>(side));
    switch (CheckOpeningParty(Grid.column(kLineAccCode).text(), c.mainType)) {
    case OpeningPartyCheck::NoAccount:
        return;
    case OpeningPartyCheck::WrongType:
        forms::MsgBox(QString::fromLatin1(c.wrongTypeText), forms::vbInformation, QString::fromLatin1(c.wrongTypeTitle));
        return;
    case OpeningPartyCheck::Opens:
        break;
    }
    if (!hasOpeningDocument()) {
        TellNoOpeningDocument();
        return;
    }
    if (Grid.editActive() && !Grid.commitEdit())
        return;
    ::Parent->OpenWindow(QString::fromLatin1(c.window));
}

void OpeningBalancesAcc::PInvoices_Click()
{
    openPendingItems(static_cast<int>(OpeningAgingSide::Invoices));
}

void OpeningBalancesAcc::PBills_Click()
{
    openPendingItems(static_cast<int>(OpeningAgingSide::Bills));
}

void OpeningBalancesAcc::ImportBal_Click()
{
    finishPendingDelete();
    // The import of another year's balances (no rights check here).
    ::Parent->OpenWindow(QString::fromLatin1(kImportWindow));
}

// ---- Search ---------------------------------------------------------------------------------

bool OpeningBalancesAcc::searchLines(bool fromNext)
{
    db::Recordset& rs = SubTran.recordset();
    if (rs.RecordCount() == 0)
        return false;
    if (SearchBox.text().isEmpty()) {
        // The stored lines again, without blank rows (Cancel brings them back).
        reloadLines(false);
        TotalValue();
        return false;
    }
    (void)FindAccountLine(rs, SearchBox.text(), fromNext);
    return true;
}

void OpeningBalancesAcc::SearchBox_KeyUp(int& /*keyCode*/, int /*shift*/)
{
    (void)searchLines(false);
}

void OpeningBalancesAcc::FindBttn_Click()
{
    if (searchLines(true))
        Grid.setFocus(Qt::OtherFocusReason);
}

// ---- The grid ---------------------------------------------------------------------------------

void OpeningBalancesAcc::Grid_BeforeColEdit(int colIndex, int /*keyAscii*/, bool& cancel)
{
    lines_.beforeColEdit(colIndex, cancel);
}

void OpeningBalancesAcc::Grid_BeforeColUpdate(int colIndex, const db::Value& /*oldValue*/, bool& cancel)
{
    lines_.beforeColUpdate(colIndex, cancel);
}

void OpeningBalancesAcc::Grid_AfterColUpdate(int colIndex)
{
    if (colIndex == kLineDebit || colIndex == kLineCredit)
        TotalValue();
}

void OpeningBalancesAcc::Grid_AfterDelete()
{
    TotalValue();
}

void OpeningBalancesAcc::Grid_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == forms::vbKeyEscape) {
        Grid.cancelEdit();
        TotalValue();
    } else if (keyCode == forms::vbKeyDown || keyCode == forms::vbKeyUp) {
        if (picker_.gridArrowKey())
            keyCode = 0;
    }
}

void OpeningBalancesAcc::Grid_KeyPress(int& keyAscii) { Grid.enterMovesToNextCell(keyAscii); }

} // namespace admin
