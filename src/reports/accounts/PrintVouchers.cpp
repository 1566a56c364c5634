#include "reports/accounts/PrintVouchers.h"

#include "reports/frame/BatchPrint.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/ReportQueries.h"
#include "reports/rules/VoucherBatch.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindowSteps.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/report/Layout.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

// A serial box takes digits and Backspace while it holds at most 10 characters, then only
// Backspace (so at most 11 digits).
int serialKey(const forms::TextBox& box, int keyAscii)
{
    if (keyAscii == documents::kBackspaceKey)
        return keyAscii;
    return box.text().size() > 10 ? 0 : documents::DigitsOnlyKey(keyAscii);
}

} // namespace

PrintVouchers::PrintVouchers() : run_(QStringLiteral("Print Vouchers"), {&PreviewBttn})
{
    setObjectName(QStringLiteral("PrintVouchers"));
    setWindowTitle(QStringLiteral("Print Vouchers"));
    layoutControls();
    forms::ConnectHandlers(this);
}

PrintVouchers::~PrintVouchers() = default;

forms::OptionButton* PrintVouchers::typeOption(int index)
{
    const QList<VoucherKind>& kinds = VoucherKinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        if (kinds[i].index == index)
            return &TypeOpt[size_t(i)];
    return nullptr;
}

void PrintVouchers::layoutControls()
{
    using forms::gap;
    using forms::sized;
    setClientSizeTwips(9360, 6000);
    // The kinds in two columns, in the order of the table: the first seven on the left.
    const QList<VoucherKind>& kinds = VoucherKinds();
    std::vector<FilterRow> types;
    for (qsizetype i = 0; i < 7; ++i) {
        FilterRow row{int(330 + 300 * i), {gap(240)}};
        for (const qsizetype k : {i, i + 7}) {
            if (k >= kinds.size())
                break;
            TypeOpt[size_t(k)].setCaption(QString::fromLatin1(kinds[k].caption));
            row.cells.push_back(sized(forms::Named(TypeOpt[size_t(k)], "TypeOpt", kinds[k].index), 4080, 285));
            row.cells.push_back(gap(120));
        }
        types.push_back(row);
    }
    forms::place(TypeFrame, FilterRowsPanel(types));
    forms::place(SelFrame,
                 FilterRowsPanel({
                     {300, {gap(240), sized(NAMED_AT(Selection, 0), 1560, 285)}},
                     {660, {gap(240), sized(NAMED_AT(Selection, 1), 1560, 285), gap(60), sized(NAMED(DateFrom), 1680, 345),
                            gap(120), sized(NAMED(DtToLbl), 360, 285), gap(60), sized(NAMED(DateTo), 1680, 345)}},
                     {1050, {gap(240), sized(NAMED_AT(Selection, 2), 1560, 285), gap(60),
                             sized(NAMED(SerialFrom), 1680, 345), gap(120), sized(NAMED(SrToLbl), 360, 285), gap(60),
                             sized(NAMED(SerialTo), 1680, 345)}},
                 }));
    forms::place(*this, FilterRowsPanel({
                            {120, {gap(240), sized(NAMED(Label1), 6000, 400)}},
                            {600, {gap(240), sized(NAMED(TypeFrame), 8880, 2640)}},
                            {3360, {gap(240), sized(NAMED(SelFrame), 8880, 1860)}},
                            {5400, {gap(7905), sized(NAMED(PreviewBttn), 1215, 405)}},
                        }));

    Label1.setFontBold(true);
    Label1.setFontSize(12);
    Selection[0].setCaption(QStringLiteral("All Records"));
    Selection[1].setCaption(QStringLiteral("Date From"));
    Selection[2].setCaption(QStringLiteral("Serial From"));
    for (forms::DatePicker* d : {&DateFrom, &DateTo})
        d->setFormat(QStringLiteral("dd-MMM-yyyy"));
    for (forms::TextBox* t : {&SerialFrom, &SerialTo})
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PreviewBttn.setToolTip(QStringLiteral("Print Vouchers"));
}

// ---- Life of the window ---------------------------------------------------------------------

void PrintVouchers::Form_Load()
{
    SelType = 21;
    if (forms::OptionButton* purchases = typeOption(21))
        purchases->setValue(true);
    const QDate today = QDate::currentDate();
    const bool within = TodayWithinYear(today, ::Parent->FYStart, ::Parent->FYEnd);
    DateFrom.setValue(within ? today : ::Parent->FYStart);
    DateTo.setValue(within ? today : ::Parent->FYEnd);
    Selection[0].setValue(true);
    Selection_Click(0);
}

// ---- Choices --------------------------------------------------------------------------------

void PrintVouchers::TypeOpt_Click(int index) { SelType = index; }

void PrintVouchers::Selection_Click(int index)
{
    DateFrom.setEnabled(index == 1);
    DateTo.setEnabled(index == 1);
    SerialFrom.setEnabled(index == 2);
    SerialTo.setEnabled(index == 2);
}

int PrintVouchers::selection() const
{
    for (size_t i = 0; i < Selection.size(); ++i)
        if (Selection[i].value())
            return int(i);
    return 0;
}

void PrintVouchers::SerialFrom_GotFocus() { SerialFrom.selectAll(); }
void PrintVouchers::SerialTo_GotFocus() { SerialTo.selectAll(); }
void PrintVouchers::SerialFrom_KeyPress(int& KeyAscii) { KeyAscii = serialKey(SerialFrom, KeyAscii); }
void PrintVouchers::SerialTo_KeyPress(int& KeyAscii) { KeyAscii = serialKey(SerialTo, KeyAscii); }

// ---- Print ----------------------------------------------------------------------------------

void PrintVouchers::PreviewBttn_Click()
{
    const std::optional<VoucherKind> kind = VoucherKindOf(SelType);
    if (!kind || run_.workPending())
        return;
    const auto sel = static_cast<VoucherSelection>(selection());
    QList<FilterCheck> checks;
    for (const VoucherCheck& c : VoucherRangeChecks(sel, SerialFrom.text(), SerialTo.text()))
        checks.push_back({c.failing, c.text, c.title, &SerialFrom});
    if (!CheckFilters(checks))
        return;
    VoucherBatch batch{.kind = *kind, .selection = sel};
    batch.dateFrom = DateFrom.value();
    batch.dateTo = DateTo.value();
    if (sel == VoucherSelection::Serials) {
        batch.serialFrom = text::CDbl(SerialFrom.text()).value_or(0);
        batch.serialTo = text::CDbl(SerialTo.text()).value_or(0);
    }
    batch.companyId = ::Parent->CompanyID;
    batch.fyId = ::Parent->FYID;
    const auto docType = static_cast<std::uint8_t>(kind->index);
    const QString layout = QString::fromLatin1(kind->layout);
    const db::Sql query = VoucherBatchSql(batch, ::Parent->CurrencyName);
    if (!app::FindLayout(layout).open) {
        // A layout that can only be shown takes the rows on the window thread.
        (void)run_.startRows(query, [docType, layout](db::Recordset& rows) {
            (void)documents::ShowReadLines(docType, std::move(rows), layout);
        });
        return;
    }
    // The layout opens here; the vouchers are read and laid out in its pages on the worker.
    auto opened = std::make_shared<report::Layout>();
    try {
        if (!documents::OpenLinesLayout(docType, layout, *opened))
            return;
    } catch (const std::exception&) {
        return;  // a layout that cannot be opened shows nothing
    }
    (void)StartPrintedPages(
        run_, opened,
        [query](forms::WorkerTask& task, db::Recordset* rows) {
            return rows->TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
        },
        {.handed = &documents::HandReadLines, .closed = &documents::ReleaseReadLines});
}

} // namespace reports
