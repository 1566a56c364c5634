#include "reports/accounts/DailyJournal.h"

#include "reports/rules/DayBook.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <memory>
#include <vector>

namespace reports {

DailyJournal::DailyJournal()
    : ReportWindow({.name = "DailyJournal",
                    .title = QStringLiteral("Journal Report"),
                    .heading = QStringLiteral("Journal Report"),
                    .width = kWidestReportWindow,
                    .height = 7860,
                    .buttons = {.excel = false}})
{
    layoutControls();
    forms::ConnectHandlers(this);
}

DailyJournal::~DailyJournal() = default;

void DailyJournal::layoutControls()
{
    using forms::gap;
    using forms::sized;
    layoutReport(
        {
            {630, {gap(240), sized(NAMED(FromLbl), 1560, 285), sized(NAMED_AT(LedgerDt, 0), 1680, 345), gap(120),
                   sized(NAMED(ToLbl), 400, 285), gap(80), sized(NAMED_AT(LedgerDt, 1), 1680, 345), gap(480),
                   sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405)}},
            {1200, {gap(120), sized(NAMED(TranType), 8000, 285)}},
        },
        {.top = 1560,
         .width = kWidestReportGrid,
         .gridHeight = 5400,
         .grids = {NAMED(GJGrid)},
         .totalsHeight = 720,
         .totals = {NAMED(LedgerTotals)}});
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl), NAMED(TotalDr), NAMED(TotalCr)});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType)});

    for (forms::DatePicker& d : LedgerDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    TranType.setFontBold(true);

    const QString amount = QStringLiteral("0.00;(0.00)");
    GJGrid.setAllowUpdate(false);
    GJGrid.setColumns({
        {QStringLiteral("TranRefShort"), QStringLiteral("   Tran. No."), 1300, QString(), forms::Align::Left},
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1080, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), kPartyNameColumnWidth, QString(),
         forms::Align::Left},
        // The description takes the room the other columns leave (FillWidestReportGrid).
        {QStringLiteral("Desc"), QStringLiteral("Description"), 0, QString(), forms::Align::Left},
        {QStringLiteral("Debit"), QStringLiteral("          Debit"), 1300, amount, forms::Align::Right},
        {QStringLiteral("Credit"), QStringLiteral("          Credit"), 1300, amount, forms::Align::Right},
        forms::ColumnDef(QStringLiteral("Posted"), QStringLiteral("    Posted"), 900, QString(), forms::Align::Center)
            .asYesNo(QStringLiteral("Posted"), QString(), QString()),
        forms::ColumnDef(QStringLiteral("Cancel"), QStringLiteral("   Cancel"), 990, QString(), forms::Align::Center)
            .asYesNo(QStringLiteral("Cancelled"), QString(), QString()),
    });
    // An account's name of 30 characters whole and the Cancel column's "Cancelled": the window as
    // wide as a report window opens, the description taking what the other columns leave.
    FillWidestReportGrid(GJGrid, 4);
    PlaceGridTotals(GJGrid, TtlLbl, {{&TotalDr, 5}, {&TotalCr, 6}}, 240);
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
    lineControls().unbind();
    GJQry.Close();
}

LedgerControls DailyJournal::lineControls()
{
    return {GJGrid, TranType, QStringLiteral("TranRefLong"), LTranNo, LTranType};
}

// ---- The run --------------------------------------------------------------------------------

bool DailyJournal::ShowReport(std::function<void()> then)
{
    if (!::Parent)
        return false;
    // The lines are shown as they are read, by date; the totals are summed on the worker part
    // by part and written, with the print, after the last line.
    auto sums = std::make_shared<FieldSums>(DayBookTotalFields());
    return run().startStream(
        GJQry,
        {.selects = {DayBookSql(LedgerDt[0].value(), LedgerDt[1].value(), ::Parent->CompanyID, ::Parent->FYID)},
         .eachPart = [sums](db::Recordset& part) {
             sums->add(part);
             return db::Status();
         },
         .show = [this](db::Recordset& first) { showLines(std::move(first)); },
         .complete =
             [this, sums, then = std::move(then)] {
                 const std::vector<double> t = sums->values();
                 TotalDr.setText(DayBookTotalText(t[0]));
                 TotalCr.setText(DayBookTotalText(t[1]));
                 if (then)
                     then();
             }});
}

void DailyJournal::showLines(db::Recordset lines)
{
    // The totals are every line's, written when the last is in.
    TotalDr.setText(QString());
    TotalCr.setText(QString());
    lineControls().unbind();
    GJQry.Close();
    GJQry = std::move(lines);
    lineControls().bind(GJQry);
}

void DailyJournal::ViewBttn_Click() { ShowReport(); }

void DailyJournal::PrintBttn_Click()
{
    ShowReport([this] { (void)printLayout(QStringLiteral("GJ")); });
}

void DailyJournal::GJGrid_DblClick()
{
    (void)DrillDown(LTranNo.text(), LTranType.text());
}

} // namespace reports
