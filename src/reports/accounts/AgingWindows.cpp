#include "reports/accounts/AgingWindows.h"

#include "reports/frame/GridTotals.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <memory>
#include <optional>

namespace reports {

namespace {

const char* const kAgingAmount = "0.00;(0.00)";
// The invoice date's column holds a date ("30-12-2026") whole in the grid's font.
constexpr int kAgingDateWidth = 1200;

bool receivables(AgingSide side) { return side == AgingSide::Receivables; }

} // namespace

AgingWindow::AgingWindow(AgingSide side)
    : ReportWindow({.name = receivables(side) ? "AgingDebtors" : "AgingCreditors",
                    .title = receivables(side) ? QStringLiteral("Accounts Receivables Aging")
                                               : QStringLiteral("Accounts Payables Aging"),
                    .width = kWidestReportWindow,
                    .height = 7740,
                    .buttons = {.excel = false}}),
      side_(side),
      picker_(AccountPickerFor(receivables(side) ? QStringLiteral("AgingDebtors") : QStringLiteral("AgingCreditors")),
              AccCodeList, AccCodes, AccCodeTxt, AListTimer, AListFocus)
{
    layoutControls();
    picker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

AgingWindow::~AgingWindow() = default;

void AgingWindow::layoutControls()
{
    using forms::gap;
    using forms::sized;
    const bool sale = receivables(side_);
    // The grid's columns first, the grid as wide as they need: a name of 30 characters whole,
    // the grid scrolling sideways to it and its totals with it.
    const QString amount = QString::fromLatin1(kAgingAmount);
    Grid.setAllowUpdate(false);
    Grid.setColumns({
        {QStringLiteral("PartyCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("accname"), sale ? QStringLiteral("Customer") : QStringLiteral(" Vendor"),
         kPartyNameColumnWidth, QString(), forms::Align::Left},
        // The sale's serial number; a vendor's invoice number, as typed from the bill, whole.
        {sale ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo"), QStringLiteral("  Invoice No."),
         sale ? 1095 : kVendorInvoiceNoWidth, QString(), forms::Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral(" Invoice Date"), kAgingDateWidth, QStringLiteral("dd-MM-yyyy"),
         forms::Align::Center},
        {QStringLiteral("DaysPast"), QStringLiteral(" Days"), 600, QString(), forms::Align::Center},
        {QStringLiteral("TrAmounts"), QStringLiteral("Invoice Amount"), 1305, amount, forms::Align::Right},
        {QStringLiteral("010Days"), QStringLiteral("    0-10 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("1120Days"), QStringLiteral("   11-20 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("2130Days"), QStringLiteral("   21-30 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("Above30Days"), QStringLiteral("Above 30 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("030Days"), QStringLiteral("    0-30 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("3160Days"), QStringLiteral("   31-60 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("6190Days"), QStringLiteral("   61-90 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("Above90Days"), QStringLiteral("Above 90 Days"), 1200, amount, forms::Align::Right},
        {QStringLiteral("BalAmt"), QStringLiteral("Balance Amount"), 1350, amount, forms::Align::Right},
    });
    // The totals boxes are the totals panel's before the gap's set shows, never windows of their own.
    for (std::size_t i = 0; i < T.size(); ++i) {
        T[i].setObjectName(QStringLiteral("T%1").arg(i + 1));
        T[i].setParent(&LedgerTotals);
    }
    showGap(false);
    // The code box stands where the picker's list opens under it (AccountPickerFor).
    layoutReport(
        {
            {120, {gap(120), sized(NAMED(Label5), 7000, 400)}},
            {600, {sized(NAMED(PartyOptions), 5520, 480), gap(120), sized(NAMED(ACodeTxt), 1560, 345),
                   sized(NAMED(Acc), 5280, 345)}},
            {1200, {gap(3360), sized(forms::Named(SelectionOpt, "SelectionOpt", 1), 2160, 285), gap(120),
                    sized(NAMED(EmployeeList), 3600, 345)}},
            {1620, {gap(240), sized(NAMED(GapFrame), 8400, 780), gap(1320), sized(NAMED(ViewBttn), 1215, 405),
                    gap(105), sized(NAMED(PrintBttn), 1215, 405)}},
        },
        {.top = 2520,
         .width = GridColumnsWidth(Grid),
         .gridHeight = 4320,
         .grids = {NAMED(Grid)},
         .totalsHeight = 720,
         .totals = {NAMED(LedgerTotals)}});
    forms::place(PartyOptions, forms::hbox({sized(NAMED(AllOpt), 2400, 285), gap(720), sized(NAMED(SelectOpt), 2160, 285),
                                            forms::stretch()},
                                           {.left = 240, .top = 165, .hSpacing = 0}));
    forms::place(GapFrame, forms::vbox({sized(NAMED(GapOpt), 8000, 285), forms::stretch()},
                                       {.left = 180, .top = 150, .vSpacing = 15}));
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl)});
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(AListTimer)});
    forms::nameHidden(*this, {NAMED(AccCodeTxt)});

    Label5.setCaption(frame().title);
    Label5.setFontBold(true);
    Label5.setFontSize(12);
    AllOpt.setCaption(sale ? QStringLiteral("All Customers") : QStringLiteral("All Vendors"));
    SelectOpt.setCaption(sale ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"));
    ACodeTxt.setAlignment(Qt::AlignCenter);
    Acc.setLocked(true);
    Acc.setFocusPolicy(Qt::ClickFocus);
    EmployeeList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SelectionOpt.setVisible(sale);
    EmployeeList.setVisible(sale);
    GapOpt[0].setCaption(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"));
    GapOpt[1].setCaption(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"));

    // The totals under their columns: a set's four at the places of its bucket columns (the
    // other set's stand at the same places), the balance under its column.
    PlaceGridTotals(Grid, TtlLbl,
                    {{&T[0], 6}, {&T[1], 7}, {&T[2], 8}, {&T[3], 9}, {&T[4], 6}, {&T[5], 7}, {&T[6], 8}, {&T[7], 9},
                     {&T[8], 14}},
                    240);
}

// ---- Life of the window ---------------------------------------------------------------------

void AgingWindow::Form_Load()
{
    placeAt(0, 0);
    if (receivables(side_)) {
        (void)EmpRst.TryOpen(db::Sql("Select Empid, EmpName from Employees order by empname"), ::Parent->Krovconn,
                             db::adOpenStatic, db::adLockOptimistic);
        EmployeeList.setRowSource(EmpRst);
        EmployeeList.setListField(QStringLiteral("EmpName"));
        EmployeeList.setBoundColumn(QStringLiteral("EmpID"));
        EmployeeList.setText(QString());
    }
    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    picker_.bindControls();
    AccCodeList.hide();
    AllOpt.setValue(true);
    SelectionOpt.setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&ACodeTxt, &Acc, &EmployeeList})
        w->setEnabled(false);
    GapOpt[0].setValue(true);
    showGap(false);
    AListFocus = false;
    ShowReport();
}

void AgingWindow::Form_Unload(bool&)
{
    AListTimer.setEnabled(false);
    AccCodes.close();
    Grid.setDataSource(nullptr);
    Aging.Close();
    EmpRst.Close();
}

// ---- Options --------------------------------------------------------------------------------

void AgingWindow::AllOpt_Click()
{
    ACodeTxt.setEnabled(false);
    Acc.setEnabled(false);
}

void AgingWindow::SelectOpt_Click()
{
    ACodeTxt.setEnabled(true);
    Acc.setEnabled(true);
}

void AgingWindow::SelectionOpt_Click(int)
{
    EmployeeList.setEnabled(SelectionOpt.value() == forms::CheckBox::vbChecked);
}

void AgingWindow::GapOpt_Click(int index)
{
    showGap(index == 1);
}

void AgingWindow::showGap(bool thirtyDays)
{
    for (int k = 0; k < 4; ++k) {
        Grid.column(6 + k).setVisible(!thirtyDays);
        Grid.column(10 + k).setVisible(thirtyDays);
        T[static_cast<std::size_t>(k)].setVisible(!thirtyDays);
        T[static_cast<std::size_t>(k + 4)].setVisible(thirtyDays);
    }
}

AgingFilter AgingWindow::filter() const
{
    AgingFilter f;
    f.onePartyOnly = SelectOpt.value();
    f.party = LedgerAccountValue(ACodeTxt.text());
    f.employeeOn = receivables(side_) && SelectionOpt.value() == forms::CheckBox::vbChecked;
    f.employee = EmployeeList.boundValue();
    return f;
}

// ---- The run --------------------------------------------------------------------------------

bool AgingWindow::checks(bool print)
{
    if (!receivables(side_))
        return CheckFilters({{SelectOpt.value() && Acc.text().isEmpty(),
                              print ? QStringLiteral("Select a valid vendor to print aging.")
                                    : QStringLiteral("Select a valid vendor to view aging."),
                              QStringLiteral("Select Vendor"), &ACodeTxt}});
    return CheckFilters({
        {SelectOpt.value() && Acc.text().isEmpty(),
         print ? QStringLiteral("Select a valid customer to print aging.")
               : QStringLiteral("Select a valid customer to view aging."),
         QStringLiteral("Select Customer"), &ACodeTxt},
        {SelectionOpt.value() == forms::CheckBox::vbChecked && !EmployeeList.matchedWithList(),
         print ? QStringLiteral("Select a valid employee to print report")
               : QStringLiteral("Select a valid employee to view report"),
         QStringLiteral("Select Employee"), &EmployeeList, true},
    });
}

bool AgingWindow::ShowReport(std::function<void()> then)
{
    if (!::Parent)
        return false;
    const AgingSide side = side_;
    const AgingFilter f = filter();
    const int company = ::Parent->CompanyID;
    const int year = ::Parent->FYID;
    const QDate today = QDate::currentDate();
    // The rows are shown as they are read, the items of the first days at once; each part is
    // aged and its totals added on the worker, and the totals written after the last row.
    auto sums = std::make_shared<AgingSums>();
    return run().startStream(
        Aging,
        {.selects = {AgingSql(side, f, company, year)},
         .before = [=](forms::WorkerTask& task, RowStream& plan) -> db::Status {
             std::optional<AgingSplit> split;
             if (const db::Status s = SplitAgingDays(side, kAgingFirstRows, company, year, task.connection(), &split);
                 !s)
                 return s;
             if (split)
                 plan.selects = {AgingSql(side, f, company, year, split->firstDays),
                                 AgingSql(side, f, company, year, split->rest)};
             return db::Status();
         },
         .eachPart = [sums, today](db::Recordset& part) {
             AgeRows(part, today, sums.get());
             return db::Status();
         },
         .show = [this](db::Recordset& first) { showRows(std::move(first)); },
         .complete =
             [this, sums, then = std::move(then)] {
                 showTotals(sums->totals());
                 if (then)
                     then();
             }});
}

void AgingWindow::showRows(db::Recordset rows)
{
    // The totals are every row's, written when the last is in.
    for (forms::TextBox& t : T)
        t.setText(QString());
    Grid.setDataSource(nullptr);
    Aging.Close();
    Aging = std::move(rows);
    Grid.setDataSource(Aging);
}

void AgingWindow::showTotals(const AgingTotals& t)
{
    for (int k = 0; k < kAgingBuckets; ++k)
        T[static_cast<std::size_t>(k)].setText(AgingTotalText(t.buckets[static_cast<std::size_t>(k)]));
    T[8].setText(AgingTotalText(t.balance));
}

void AgingWindow::ViewBttn_Click()
{
    if (!checks(false))
        return;
    AccCodeList.hide();
    ShowReport();
}

void AgingWindow::PrintBttn_Click()
{
    if (!checks(true))
        return;
    AccCodeList.hide();
    ShowReport([this] {
        ::Parent->SaleOrPurchase = receivables(side_) ? 4 : 2;
        if (GapOpt[0].value())
            (void)printLayout(QStringLiteral("AgingReport10"));
        else if (GapOpt[1].value())
            (void)printLayout(QStringLiteral("AgingReport30"));
    });
}

AgingDebtors::AgingDebtors() : AgingWindow(AgingSide::Receivables) {}

AgingCreditors::AgingCreditors() : AgingWindow(AgingSide::Payables) {}

} // namespace reports
