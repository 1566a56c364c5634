#include "reports/accounts/AccLedgers.h"

#include "reports/rules/LedgerRows.h"
#include "reports/frame/ReportHooks.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

const char* const kLedgerAmount = "0.00;(0.00)";
// The amount columns and their totals hold a busy year's "(999999999.99)".
constexpr int kLedgerAmountWidth = 1650;

} // namespace

AccLedgers::AccLedgers()
    : picker_(AccountPickerFor(QStringLiteral("AccLedgers")), AccCodeList, AccCodes, AccCodeTxt, IListTimer,
              AListFocus),
      run_(QStringLiteral("Accounts Ledgers"), {&ViewBttn, &PrintBttn, &ExcelBttn})
{
    setObjectName(QStringLiteral("AccLedgers"));
    setWindowTitle(QStringLiteral("Accounts Ledgers"));
    layoutControls();
    picker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

AccLedgers::~AccLedgers() = default;

void AccLedgers::layoutControls()
{
    setClientSizeTwips(14700, 8400);
    forms::name(LedgerTotals, "LedgerTotals", this);
    forms::name(WaitPic, "WaitPic", this);
    forms::name(Heading, "Heading", this);
    forms::name(AccLbl, "AccLbl", this);
    forms::name(ACodeTxt, "ACodeTxt", this);
    forms::name(Acc, "Acc", this);
    forms::name(DateOpt, "DateOpt", this);
    forms::nameArray(LedgerDt, "LedgerDt", this);
    forms::name(ToLbl, "ToLbl", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(ExcelBttn, "ExcelBttn", this);
    forms::name(MultiBttn, "MultiBttn", this);
    forms::name(TranType, "TranType", this);
    forms::name(OBLbl1, "OBLbl1", this);
    forms::name(OBLbl2, "OBLbl2", this);
    forms::name(OBLbl3, "OBLbl3", this);
    forms::name(LedgerGrid, "LedgerGrid", this);
    forms::name(LTranNo, "LTranNo", this);
    forms::name(LTranType, "LTranType", this);
    forms::name(TtlLbl, "TtlLbl", &LedgerTotals);
    forms::name(TotalDr, "TotalDr", &LedgerTotals);
    forms::name(TotalCr, "TotalCr", &LedgerTotals);
    forms::name(Balance, "Balance", &LedgerTotals);
    forms::name(Status, "Status", &LedgerTotals);
    forms::name(WaitLbl, "WaitLbl", &WaitPic);
    forms::name(AccCodeList, "AccCodeList", this);
    forms::name(AccCodeTxt, "AccCodeTxt", this);
    AccCodes.setObjectName(QStringLiteral("AccCodes"));
    AccCodes.setParent(this);
    IListTimer.setObjectName(QStringLiteral("IListTimer"));
    IListTimer.setParent(this);

    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 6000, 400);
    forms::setGeometryTwips(AccLbl, 1440, 765, 1320, 285);
    forms::setGeometryTwips(ACodeTxt, 2880, 720, 1680, 345);
    ACodeTxt.setAlignment(Qt::AlignCenter);
    forms::setGeometryTwips(Acc, 4560, 720, 6240, 345);
    Acc.setLocked(true);
    Acc.setAlignment(Qt::AlignCenter);
    Acc.setFocusPolicy(Qt::ClickFocus);

    forms::setGeometryTwips(DateOpt, 1200, 1245, 1560, 285);
    forms::setGeometryTwips(LedgerDt[0], 2880, 1200, 1680, 345);
    forms::setGeometryTwips(ToLbl, 4700, 1245, 400, 285);
    forms::setGeometryTwips(LedgerDt[1], 5160, 1200, 1680, 345);
    for (forms::DatePicker& d : LedgerDt) {
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
        d.setEnabled(false);
    }

    forms::setGeometryTwips(ViewBttn, 7080, 1170, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 8340, 1170, 1215, 405);
    forms::setGeometryTwips(ExcelBttn, 9600, 1170, 1215, 405);
    forms::setGeometryTwips(MultiBttn, 10860, 1170, 2100, 405);
    ViewBttn.setToolTip(QStringLiteral("View Ledger"));
    PrintBttn.setToolTip(QStringLiteral("Print Ledger"));
    ExcelBttn.setToolTip(QStringLiteral("Export to Excel"));

    forms::setGeometryTwips(TranType, 120, 1740, 5000, 285);
    TranType.setFontBold(true);
    forms::setGeometryTwips(OBLbl1, 5640, 1740, 2600, 285);
    forms::setGeometryTwips(OBLbl2, 9000, 1740, 1500, 285);
    OBLbl2.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(OBLbl3, 10600, 1740, 1000, 285);
    for (forms::Label* l : {&OBLbl1, &OBLbl2, &OBLbl3})
        l->setFontBold(true);

    forms::setGeometryTwips(LedgerGrid, 120, 2100, 14460, 5160);
    LedgerGrid.setAllowUpdate(false);
    LedgerGrid.setColumns({
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1000, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("TranRefShort"), QStringLiteral("    Tran. No."), 1300, QString(), forms::Align::Left},
        {QStringLiteral("D1"), QStringLiteral("   Reference No."), 1500, QString(), forms::Align::Left},
        {QStringLiteral("Desc"), QStringLiteral("Description"), 3900, QString(), forms::Align::Left},
        {QStringLiteral("Debit"), QStringLiteral("         Debit"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Credit"), QStringLiteral("         Credit"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Balance"), QStringLiteral("       Balance"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Status"), QStringLiteral("  Status"), 900, QString(), forms::Align::Center},
    });
    // The description takes the width the other columns leave beside the record selectors and
    // a vertical scroll bar.
    int spare = LedgerGrid.width() - LedgerGrid.verticalHeader()->width()
                - LedgerGrid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &LedgerGrid)
                - 2 * LedgerGrid.frameWidth();
    for (int c = 0; c < LedgerGrid.columnCount(); ++c)
        if (c != 3)
            spare -= LedgerGrid.columnWidth(c);
    LedgerGrid.column(3).setWidth(std::max(3900, forms::twips(spare)));
    LTranNo.hide();
    LTranType.hide();
    AccCodeTxt.hide();

    // The totals line up under the grid's amount columns.
    forms::setGeometryTwips(LedgerTotals, 120, 7320, 14460, 840);
    forms::setGeometryTwips(TtlLbl, 5400, 360, 2300, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int amountLeft = LedgerGrid.column(4).left();
    forms::setGeometryTwips(TotalDr, amountLeft, 330, kLedgerAmountWidth, 345);
    forms::setGeometryTwips(TotalCr, amountLeft + kLedgerAmountWidth, 330, kLedgerAmountWidth, 345);
    forms::setGeometryTwips(Balance, amountLeft + 2 * kLedgerAmountWidth, 330, kLedgerAmountWidth, 345);
    forms::setGeometryTwips(Status, amountLeft + 3 * kLedgerAmountWidth, 330, 900, 345);
    for (forms::TextBox* t : {&TotalDr, &TotalCr, &Balance}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
    }
    Status.setLocked(true);
    Status.setAlignment(Qt::AlignCenter);

    forms::setGeometryTwips(WaitPic, 3600, 3600, 6000, 900);
    forms::setGeometryTwips(WaitLbl, 120, 300, 5760, 300);
    WaitPic.setFrameShape(QFrame::Box);
    WaitPic.hide();
}

// ---- Life of the window ---------------------------------------------------------------------

void AccLedgers::Form_Load()
{
    placeAt(0, 0);
    picker_.bindControls();
    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    const QDate today = QDate::currentDate();
    if (TodayWithinYear(today, ::Parent->FYStart, ::Parent->FYEnd)) {
        LedgerDt[0].setValue(today);
        LedgerDt[1].setValue(today);
    } else {
        LedgerDt[0].setValue(::Parent->FYStart);
        LedgerDt[1].setValue(::Parent->FYEnd);
    }
    if (::Parent->BOpen) {
        ACodeTxt.setText(::Parent->AccCodeRef);
        DateOpt.setValue(forms::CheckBox::vbUnchecked);
        clearBroughtForward();
        LoadLedger();
        ::Parent->BOpen = false;
    }
    AListFocus = false;
    ::Parent->LOpen = false;
}

void AccLedgers::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    AccCodes.close();
    LedgerGrid.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    LedgerQry.Close();
}

void AccLedgers::clearBroughtForward()
{
    OBLbl1.setCaption(QString());
    OBLbl2.setCaption(QString());
    OBLbl3.setCaption(QString());
}

// ---- The ledger -----------------------------------------------------------------------------

namespace {

// What the worker hands back: the lines with their running balance, detached from its handle.
struct AccLedgerRun {
    db::Recordset lines;
    std::optional<double> opening;  // the brought-forward balance, when there are earlier lines
    LedgerSums totals;
};

} // namespace

bool AccLedgers::LoadLedger(AfterRun then)
{
    if (!::Parent)
        return false;
    const int company = ::Parent->CompanyID;
    const int year = ::Parent->FYID;
    const db::Value account = LedgerAccountValue(ACodeTxt.text());
    std::optional<LedgerPeriod> period;
    if (DateOpt.value() == forms::CheckBox::vbChecked)
        period = LedgerPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
    return run_.startWork<AccLedgerRun>(
        [=](forms::WorkerTask& task, AccLedgerRun& out) -> db::Status {
            if (period)
                if (const db::Status s =
                        LedgerOpeningBalance(account, period->first, company, year, task.connection(), &out.opening);
                    !s)
                    return s;
            const db::Status s = out.lines.TryOpen(LedgerLinesSql(account, period, company, year), task.connection(),
                                                   db::adOpenStatic, db::adLockBatchOptimistic);
            if (s) {
                out.totals = RunningBalances(out.lines, out.opening.value_or(0));
                (void)out.lines.TryMoveFirst();
            }
            out.lines.Detach();
            return s;
        },
        [this, then](AccLedgerRun& run) {
            showLedger(std::move(run.lines), run.opening, run.totals);
            run_.end();
            afterLedger(then);
        });
}

void AccLedgers::showLedger(db::Recordset lines, std::optional<double> opening, const LedgerSums& totals)
{
    // The controls leave the old rows before the new ones take their place.
    LedgerGrid.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    LedgerQry.Close();
    LedgerQry = std::move(lines);

    if (opening) {
        OBLbl1.setCaption(QStringLiteral("Balance Brought Forward  "));
        OBLbl2.setCaption(text::Format(std::fabs(*opening), QStringLiteral("0.00")));
        OBLbl3.setCaption(BalanceSide(*opening));
    } else {
        clearBroughtForward();
    }
    TotalDr.setText(text::Format(totals.debit, QString::fromLatin1(kLedgerAmount)));
    TotalCr.setText(text::Format(totals.credit, QString::fromLatin1(kLedgerAmount)));
    Balance.setText(text::Format(std::fabs(totals.balance), QString::fromLatin1(kLedgerAmount)));
    Status.setText(totals.status);

    LedgerGrid.setDataSource(LedgerQry);
    TranType.setDataSource(LedgerQry);
    TranType.setDataField(QStringLiteral("Tranreflong"));
    LTranNo.setDataSource(LedgerQry);
    LTranNo.setDataField(QStringLiteral("tranno"));
    LTranType.setDataSource(LedgerQry);
    LTranType.setDataField(QStringLiteral("trantype"));
}

void AccLedgers::afterLedger(AfterRun then)
{
    switch (then) {
    case AfterRun::Print: (void)app::ShowLayout(QStringLiteral("AccLedger")); break;
    case AfterRun::Export:
        if (Hooks().ledgerExport)
            Hooks().ledgerExport(*this);
        break;
    case AfterRun::Show: break;
    }
}

bool AccLedgers::refuseWithoutAccount(const QString& text)
{
    return !CheckFilters({{Acc.text().isEmpty(), text, QStringLiteral("Select Account"), &ACodeTxt}});
}

// ---- Handlers -------------------------------------------------------------------------------

void AccLedgers::ViewBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to view ledger.")))
        return;
    LoadLedger();
    AccCodeList.hide();
}

void AccLedgers::PrintBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to print ledger.")))
        return;
    LoadLedger(AfterRun::Print);
    AccCodeList.hide();
}

void AccLedgers::ExcelBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to view ledger.")))
        return;
    LoadLedger(AfterRun::Export);
    AccCodeList.hide();
}

void AccLedgers::MultiBttn_Click()
{
    if (const app::WindowOpener open = app::FindWindowOpener(QStringLiteral("PrintLedgers")))
        open();
}

void AccLedgers::DateOpt_Click()
{
    const bool ticked = DateOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void AccLedgers::LedgerGrid_DblClick()
{
    if (LTranNo.text().isEmpty() || !Hooks().openLedgerLine)
        return;
    Hooks().openLedgerLine(LTranType.text().toInt(), LTranNo.text().toInt());
}

} // namespace reports
