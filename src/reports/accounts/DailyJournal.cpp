#include "reports/accounts/DailyJournal.h"

#include "reports/rules/DayBook.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/RegisterFilters.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

DailyJournal::DailyJournal() : run_(QStringLiteral("Journal Report"), {&ViewBttn, &PrintBttn})
{
    setObjectName(QStringLiteral("DailyJournal"));
    setWindowTitle(QStringLiteral("Journal Report"));
    layoutControls();
    forms::ConnectHandlers(this);
}

DailyJournal::~DailyJournal() = default;

void DailyJournal::layoutControls()
{
    forms::name(LedgerTotals, "LedgerTotals", this);
    forms::name(Heading, "Heading", this);
    forms::name(FromLbl, "FromLbl", this);
    forms::nameArray(LedgerDt, "LedgerDt", this);
    forms::name(ToLbl, "ToLbl", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(TranType, "TranType", this);
    forms::name(GJGrid, "GJGrid", this);
    forms::name(TtlLbl, "TtlLbl", &LedgerTotals);
    forms::name(TotalDr, "TotalDr", &LedgerTotals);
    forms::name(TotalCr, "TotalCr", &LedgerTotals);
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType)});

    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 6000, 400);
    forms::setGeometryTwips(FromLbl, 240, 705, 1560, 285);
    forms::setGeometryTwips(LedgerDt[0], 1800, 660, 1680, 345);
    forms::setGeometryTwips(ToLbl, 3600, 705, 400, 285);
    forms::setGeometryTwips(LedgerDt[1], 4080, 660, 1680, 345);
    for (forms::DatePicker& d : LedgerDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(ViewBttn, 6240, 630, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 7500, 630, 1215, 405);
    forms::setGeometryTwips(TranType, 120, 1200, 8000, 285);
    TranType.setFontBold(true);

    const QString amount = QStringLiteral("0.00;(0.00)");
    GJGrid.setAllowUpdate(false);
    GJGrid.setColumns({
        {QStringLiteral("TranRefShort"), QStringLiteral("   Tran. No."), 1300, QString(), forms::Align::Left},
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1080, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), 2700, QString(), forms::Align::Left},
        {QStringLiteral("Desc"), QStringLiteral("Description"), 2820, QString(), forms::Align::Left},
        {QStringLiteral("Debit"), QStringLiteral("          Debit"), 1300, amount, forms::Align::Right},
        {QStringLiteral("Credit"), QStringLiteral("          Credit"), 1300, amount, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("Posted"), QStringLiteral("    Posted"), 900, QString(), forms::Align::Center)
            .asYesNo(QStringLiteral("Posted"), QString(), QString()),
        forms::ColumnDef(QStringLiteral("Cancel"), QStringLiteral("   Cancel"), 900, QString(), forms::Align::Center)
            .asYesNo(QStringLiteral("Cancelled"), QString(), QString()),
    });
    forms::setGeometryTwips(GJGrid, 120, 1560, 14160, 5400);

    forms::setGeometryTwips(LedgerTotals, 120, 7020, 14160, 720);
    const int debitLeft = GJGrid.column(5).left();
    forms::setGeometryTwips(TtlLbl, 1200, 270, debitLeft - 1320, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forms::setGeometryTwips(TotalDr, debitLeft, 240, 1300, 345);
    forms::setGeometryTwips(TotalCr, GJGrid.column(6).left(), 240, 1300, 345);
    for (forms::TextBox* t : {&TotalDr, &TotalCr}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
    }
    setClientSizeTwips(14400, 7860);
}

// ---- Life of the window ---------------------------------------------------------------------

void DailyJournal::Form_Load()
{
    placeAt(0, 0);
    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    const RegisterPeriod period = DefaultRegisterPeriod(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd);
    LedgerDt[0].setValue(period.from);
    LedgerDt[1].setValue(period.to);
    ::Parent->LOpen = false;
}

void DailyJournal::Form_Unload(bool&)
{
    unbindRows();
    GJQry.Close();
}

void DailyJournal::unbindRows()
{
    GJGrid.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

// ---- The run --------------------------------------------------------------------------------

bool DailyJournal::ShowReport(std::function<void()> then)
{
    if (!::Parent)
        return false;
    const db::Sql query = DayBookSql(LedgerDt[0].value(), LedgerDt[1].value(), ::Parent->CompanyID, ::Parent->FYID);
    return run_.startWork<db::Recordset>(
        [query](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s = rows.TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            rows.Detach();
            return s;
        },
        [this, then = std::move(then)](db::Recordset& rows) {
            unbindRows();
            GJQry.Close();
            GJQry = std::move(rows);
            const DayBookTotals t = SumDayBook(GJQry);
            TotalDr.setText(DayBookTotalText(t.debit));
            TotalCr.setText(DayBookTotalText(t.credit));
            GJGrid.setDataSource(GJQry);
            TranType.setDataSource(GJQry);
            TranType.setDataField(QStringLiteral("TranRefLong"));
            BindDrillBoxes(LTranNo, LTranType, GJQry);
            run_.end();
            if (then)
                then();
        });
}

void DailyJournal::ViewBttn_Click() { ShowReport(); }

void DailyJournal::PrintBttn_Click()
{
    ShowReport([] { (void)app::ShowLayout(QStringLiteral("GJ")); });
}

void DailyJournal::GJGrid_DblClick()
{
    (void)DrillDown(LTranNo.text(), LTranType.text());
}

} // namespace reports
