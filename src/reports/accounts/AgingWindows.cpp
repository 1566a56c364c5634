#include "reports/accounts/AgingWindows.h"

#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

const char* const kAgingAmount = "0.00;(0.00)";

bool receivables(AgingSide side) { return side == AgingSide::Receivables; }

} // namespace

AgingWindow::AgingWindow(AgingSide side)
    : side_(side),
      picker_(AccountPickerFor(receivables(side) ? QStringLiteral("AgingDebtors") : QStringLiteral("AgingCreditors")),
              AccCodeList, AccCodes, AccCodeTxt, AListTimer, AListFocus),
      run_(receivables(side) ? QStringLiteral("Accounts Receivables Aging") : QStringLiteral("Accounts Payables Aging"),
           {&ViewBttn, &PrintBttn})
{
    const bool sale = receivables(side);
    setObjectName(sale ? QStringLiteral("AgingDebtors") : QStringLiteral("AgingCreditors"));
    setWindowTitle(sale ? QStringLiteral("Accounts Receivables Aging") : QStringLiteral("Accounts Payables Aging"));
    layoutControls();
    picker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

AgingWindow::~AgingWindow() = default;

void AgingWindow::layoutControls()
{
    const bool sale = receivables(side_);
    forms::name(PartyOptions, "PartyOptions", this);
    forms::name(GapFrame, "GapFrame", this);
    forms::name(LedgerTotals, "LedgerTotals", this);
    forms::name(Label5, "Label5", this);
    forms::name(AllOpt, "AllOpt", &PartyOptions);
    forms::name(SelectOpt, "SelectOpt", &PartyOptions);
    forms::name(ACodeTxt, "ACodeTxt", this);
    forms::name(Acc, "Acc", this);
    forms::name(SelectionOpt, "SelectionOpt", 1, this);
    forms::name(EmployeeList, "EmployeeList", this);
    forms::nameArray(GapOpt, "GapOpt", &GapFrame);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(Grid, "Grid", this);
    forms::name(TtlLbl, "TtlLbl", &LedgerTotals);
    for (std::size_t i = 0; i < T.size(); ++i) {
        T[i].setObjectName(QStringLiteral("T%1").arg(i + 1));
        T[i].setParent(&LedgerTotals);
    }
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(AListTimer)});
    forms::nameHidden(*this, {NAMED(AccCodeTxt)});

    const QString title = sale ? QStringLiteral("Accounts Receivables Aging") : QStringLiteral("Accounts Payables Aging");
    Label5.setCaption(title);
    Label5.setFontBold(true);
    Label5.setFontSize(12);
    forms::setGeometryTwips(Label5, 120, 120, 7000, 400);

    // The code box stands where the picker's list opens under it (AccountPickerFor).
    AllOpt.setCaption(sale ? QStringLiteral("All Customers") : QStringLiteral("All Vendors"));
    SelectOpt.setCaption(sale ? QStringLiteral("Select Customer") : QStringLiteral("Select Vendor"));
    forms::setGeometryTwips(PartyOptions, 0, 600, 5520, 480);
    forms::setGeometryTwips(AllOpt, 240, 165, 2400, 285);
    forms::setGeometryTwips(SelectOpt, 3360, 165, 2160, 285);
    forms::setGeometryTwips(ACodeTxt, 5640, 720, 1560, 345);
    forms::setGeometryTwips(Acc, 7200, 720, 5280, 345);
    ACodeTxt.setAlignment(Qt::AlignCenter);
    Acc.setLocked(true);
    Acc.setFocusPolicy(Qt::ClickFocus);
    forms::setGeometryTwips(SelectionOpt, 3360, 1245, 2160, 285);
    forms::setGeometryTwips(EmployeeList, 5640, 1200, 3600, 345);
    EmployeeList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SelectionOpt.setVisible(sale);
    EmployeeList.setVisible(sale);

    forms::setGeometryTwips(GapFrame, 240, 1620, 8400, 780);
    GapOpt[0].setCaption(QStringLiteral("Days Gap (0-10, 11-20, 21-30 and Above 30 Days)"));
    GapOpt[1].setCaption(QStringLiteral("Days Gap (0-30, 31-60, 61-90 and Above 90 Days)"));
    forms::setGeometryTwips(GapOpt[0], 180, 150, 8000, 285);
    forms::setGeometryTwips(GapOpt[1], 180, 450, 8000, 285);
    forms::setGeometryTwips(ViewBttn, 9960, 1800, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 11280, 1800, 1215, 405);

    const QString amount = QString::fromLatin1(kAgingAmount);
    Grid.setAllowUpdate(false);
    Grid.setColumns({
        {QStringLiteral("PartyCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("accname"), sale ? QStringLiteral("Customer") : QStringLiteral(" Vendor"), 2520, QString(),
         forms::Align::Left},
        {sale ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo"), QStringLiteral("  Invoice No."), 1095, QString(),
         forms::Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral(" Invoice Date"), 1275, QStringLiteral("dd-MM-yyyy"),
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
    forms::setGeometryTwips(Grid, 120, 2520, 14940, 4320);

    // The totals under their columns: a set's four at the places of its bucket columns (the
    // other set's stand at the same places), the balance under its column.
    forms::setGeometryTwips(LedgerTotals, 120, 6900, 14940, 720);
    showGap(false);
    const int bucketLeft = Grid.column(6).left();
    forms::setGeometryTwips(TtlLbl, 1200, 270, bucketLeft - 1320, 300);
    TtlLbl.setFontBold(true);
    TtlLbl.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 0; k < 4; ++k) {
        forms::setGeometryTwips(T[static_cast<std::size_t>(k)], bucketLeft + 1200 * k, 240, 1200, 345);
        forms::setGeometryTwips(T[static_cast<std::size_t>(k + 4)], bucketLeft + 1200 * k, 240, 1200, 345);
    }
    forms::setGeometryTwips(T[8], Grid.column(14).left(), 240, 1350, 345);
    for (forms::TextBox& t : T) {
        t.setLocked(true);
        t.setAlignment(Qt::AlignRight);
    }
    setClientSizeTwips(15180, 7740);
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
    const db::Sql query = AgingSql(side_, filter(), ::Parent->CompanyID, ::Parent->FYID);
    const QDate today = QDate::currentDate();
    return run_.startWork<db::Recordset>(
        [query, today](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s = rows.TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            if (s)
                AgeRows(rows, today);
            rows.Detach();
            return s;
        },
        [this, then = std::move(then)](db::Recordset& rows) {
            Grid.setDataSource(nullptr);
            Aging.Close();
            Aging = std::move(rows);
            Grid.setDataSource(Aging);
            const AgingTotals t = SumAging(Aging);
            for (int k = 0; k < kAgingBuckets; ++k)
                T[static_cast<std::size_t>(k)].setText(AgingTotalText(t.buckets[static_cast<std::size_t>(k)]));
            T[8].setText(AgingTotalText(t.balance));
            run_.end();
            if (then)
                then();
        });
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
            (void)app::ShowLayout(QStringLiteral("AgingReport10"));
        else if (GapOpt[1].value())
            (void)app::ShowLayout(QStringLiteral("AgingReport30"));
    });
}

AgingDebtors::AgingDebtors() : AgingWindow(AgingSide::Receivables) {}

AgingCreditors::AgingCreditors() : AgingWindow(AgingSide::Payables) {}

} // namespace reports
