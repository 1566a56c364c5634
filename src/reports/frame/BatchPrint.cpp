#include "reports/frame/BatchPrint.h"

#include "reports/frame/CodePicker.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/LayoutHeaders.h"
#include "reports/rules/StoredBalances.h"

#include "app/Parent.h"

#include "platform/forms/BackgroundJobs.h"
#include "platform/forms/FormLayout.h"
#include "platform/report/Engine.h"
#include "platform/report/Preview.h"

#include <QGridLayout>

namespace reports {

BatchPrintWindow::BatchPrintWindow(const BatchPrintTexts& texts, bool printInPanel)
    : run_(QString::fromLatin1(texts.title), {&PrintBttn}), texts_(texts)
{
    setObjectName(QString::fromLatin1(texts.instance));
    setWindowTitle(QString::fromLatin1(texts.title));
    Label1.setCaption(QString::fromLatin1(texts.title));
    SubTypeOpt.setCaption(QString::fromLatin1(texts.sub));

    setClientSizeTwips(10560, 4560);
    using forms::gap;
    using forms::sized;
    // The options panel covers the window, so its boxes stand where the pop-up list opens; the
    // range's list opens just under each code box (RangePickerFor). A range of items has code
    // boxes as wide as the widest item code.
    const int code = RangePickerFor(QString::fromLatin1(texts.instance)).items ? kItemRangeCodeWidth : 1215;
    std::vector<FilterRow> options{
        {720, {gap(480), sized(NAMED_AT(LedgerOpt, 0), 2340, 285)}},
        {1080, {gap(480), sized(NAMED_AT(LedgerOpt, 1), 2340, 285), gap(60), sized(NAMED(MainList), 3240, 345),
                gap(120), sized(NAMED(SubTypeOpt), 1620, 285), gap(60), sized(NAMED(SubList), 2460, 345)}},
        {1500, {gap(480), sized(NAMED_AT(LedgerOpt, 2), 2340, 285)}},
        {1920, {gap(1920), sized(NAMED(FromLbl), 540, 285), gap(60), sized(NAMED(CodeFrom), code, 345),
                sized(NAMED(AccFrom), 5640, 345)}},
        {2640, {gap(1920), sized(NAMED(ToLbl), 540, 285), gap(60), sized(NAMED(CodeTo), code, 345),
                sized(NAMED(AccTo), 5640, 345)}},
        {3300, {gap(480), sized(NAMED(PeriodOpt), 1920, 285), gap(120), sized(NAMED_AT(LedgerDt, 0), 1680, 345),
                gap(120), sized(NAMED(DtToLbl), 360, 285), gap(120), sized(NAMED_AT(LedgerDt, 1), 1680, 345)}},
        {3780, {gap(480), sized(NAMED(NewPageOpt), 5400, 285)}},
    };
    // The wait labels stand above the busy bar, which takes the middle of the window.
    std::vector<FilterRow> window{
        {120, {gap(240), sized(NAMED(Label1), 6000, 400)}},
        {1200, {gap(480), sized(NAMED(WaitLbl), 9600, 300)}},
        {1560, {gap(480), sized(NAMED(WaitLbl2), 9600, 300)}},
    };
    const forms::Cell print = sized(NAMED(PrintBttn), 1215, 405);
    if (printInPanel)
        options.back().cells.insert(options.back().cells.end(), {gap(3000), print});
    else
        window.push_back({3780, {gap(8880), print}});
    forms::place(LFrame, FilterRowsPanel(options));
    auto* page = new QGridLayout();
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(&LFrame, 0, 0);
    page->addLayout(FilterRowsPanel(window), 0, 0);
    forms::place(*this, page);
    LFrame.setObjectName(QStringLiteral("LFrame"));
    forms::nameChildren(*this, {NAMED(Timer1)});
    Label1.raise();
    WaitLbl.raise();
    WaitLbl2.raise();
    if (!printInPanel)
        PrintBttn.raise();

    Label1.setFontBold(true);
    Label1.setFontSize(12);
    for (forms::Label* l : {&WaitLbl, &WaitLbl2}) {
        l->setFontBold(true);
        l->setAlignment(Qt::AlignCenter);
    }
    LedgerOpt[0].setCaption(QString::fromLatin1(texts.all));
    LedgerOpt[1].setCaption(QString::fromLatin1(texts.main));
    LedgerOpt[2].setCaption(QStringLiteral("Range"));
    MainList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SubList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);
    for (forms::DatePicker& d : LedgerDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    PrintBttn.setToolTip(QStringLiteral("Print Ledger"));
    setEscapeCloses(true);
}

AccountChoiceBoxes BatchPrintWindow::choiceBoxes()
{
    return {MainList, SubTypeOpt, SubList, {&CodeFrom, &CodeTo, &AccFrom, &AccTo}};
}

void BatchPrintWindow::loadBatchWindow(QWidget& above)
{
    above_ = &above;
    const RegisterPeriod period = DefaultRegisterPeriod(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd);
    LedgerDt[0].setValue(period.from);
    LedgerDt[1].setValue(period.to);
    LedgerOpt[0].setValue(true);
    EnableAccountChoice(choiceBoxes(), false, false);
    for (forms::CheckBox* b : {&PeriodOpt, &NewPageOpt})
        b->setValue(forms::CheckBox::vbUnchecked);
    PeriodOpt_Click();
    // The running balances are stored first.
    startPass();
    Timer1.setEnabled(true);
}

void BatchPrintWindow::unloadBatchWindow()
{
    Timer1.setEnabled(false);
    MainRst.Close();
}

void BatchPrintWindow::Timer1_Timer()
{
    if (!Timer1.enabled())
        return;
    Timer1.setEnabled(false);
    const RunningBalanceInstance instance = RunningBalanceFor(QString::fromLatin1(texts_.instance));
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    (void)run_.startWork<int>(
        [=](forms::WorkerTask& task, int& written) {
            return PersistRunningBalance(task.connection(), instance, companyId, fyId, &written);
        },
        [this](int&) {
            run_.end();
            endPass();
        },
        [this] { passFailed(); });
}

void BatchPrintWindow::startPass()
{
    LFrame.hide();
    WaitLbl.show();
    WaitLbl2.show();
}

void BatchPrintWindow::endPass()
{
    WaitLbl.hide();
    WaitLbl2.hide();
    LFrame.show();
    if (above_)
        above_->raise();
    // The window opened with its options hidden and so no control to give the focus to: its
    // first stop has it now, unless the user has put it on a control meanwhile.
    const QWidget* had = focusWidget();
    if (!had || !had->isVisible() || !had->isEnabled())
        forms::focusFirstTabStop(*this);
}

// ---- Options --------------------------------------------------------------------------------

void BatchPrintWindow::LedgerOpt_Click(int index)
{
    EnableAccountChoice(choiceBoxes(), index == 1, index == 2);
}

void BatchPrintWindow::SubTypeOpt_Click()
{
    SubList.setEnabled(SubTypeOpt.value() == forms::CheckBox::vbChecked);
}

void BatchPrintWindow::PeriodOpt_Click()
{
    const bool ticked = PeriodOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

namespace {

// What the worker hands over: the print's rows and their pages.
struct PrintedPages {
    db::Recordset rows;
    std::unique_ptr<report::Engine> pages;
};

} // namespace

bool StartPrintedPages(ReportRun& run, std::shared_ptr<report::Layout> opened, PrintRowsOpen open,
                       PrintedPagesSteps steps)
{
    return run.startWork<PrintedPages>(
        [open = std::move(open), opened](forms::WorkerTask& task, PrintedPages& out) {
            const db::Status s = open(task, &out.rows);
            out.rows.Detach();
            if (!s)
                return s;
            opened->setDataSource(out.rows);
            try {
                out.pages = opened->layOut();
            } catch (const std::exception&) {
                out.pages.reset();
            }
            return s;
        },
        [&run, opened, steps](PrintedPages& out) {
            if (steps.ended)
                steps.ended();
            run.end();
            if (steps.handed)
                steps.handed(out.rows);
            if (out.pages)
                report::Preview::run(std::move(out.pages), opened->caption(), opened->name());
            if (steps.closed)
                steps.closed();
        },
        steps.ended);
}

void StoreBalancesApart(const RunningBalanceInstance& instance, int companyId, int fyId)
{
    (void)forms::startBackgroundJob(
        QStringLiteral("stored balances %1 %2 %3").arg(instance.window).arg(companyId).arg(fyId),
        [instance, companyId, fyId](forms::BackgroundTask& task) {
            PassPace pace;
            pace.step = [&task](PassStep, int) { return task.goOn(); };
            return PersistRunningBalance(task.connection(), instance, companyId, fyId, nullptr, pace);
        });
}

void BatchPrintWindow::printChoice(QWidget& list, db::Recordset& rows, db::Sql chosenLines, OpenPrintRows open,
                                   const OpenPrintLayout& layout)
{
    const bool main = LedgerOpt[1].value();
    const bool sub = main && SubTypeOpt.value() == forms::CheckBox::vbChecked;
    const bool range = LedgerOpt[2].value();
    const auto text = [](const char* t) { return QString::fromLatin1(t); };
    if (!CheckFilters({
            {sub && !SubList.matchedWithList(), text(texts_.subCheck), text(texts_.groupTitle), &SubList},
            {main && !sub && !MainList.matchedWithList(), text(texts_.mainCheck), text(texts_.groupTitle), &MainList},
            {range && AccFrom.text().isEmpty(), text(texts_.fromCheck), text(texts_.codeTitle), &CodeFrom},
            {range && AccTo.text().isEmpty(), text(texts_.toCheck), text(texts_.codeTitle), &CodeTo},
        }))
        return;
    rows.Close();
    auto opened = std::make_shared<report::Layout>();
    try {
        *opened = layout();
    } catch (const std::exception&) {
        return;  // a layout that cannot be opened shows nothing
    }
    list.hide();
    const bool closesRows = ReportHeaderFor(text(texts_.layout)).closesRecordset;
    // The print's balances are those of the lines it prints: stored ones that are theirs, or,
    // after a save since the pass (or beside another program's pass), a walk of the chosen
    // lines in the print's own snapshot. Then the pass stores them, apart from the print.
    const RunningBalanceInstance instance = RunningBalanceFor(QString::fromLatin1(texts_.instance));
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    const auto stale = std::make_shared<bool>(false);  // written on the worker, read once it has ended
    PrintRowsOpen current = [open = std::move(open), chosenLines = std::move(chosenLines), instance, companyId, fyId,
                             stale](forms::WorkerTask& task, db::Recordset* rows) {
        return ReadWholeBalances(
            task.connection(), instance, companyId, fyId, chosenLines,
            [&](StaleBalances* values) { return open(task.connection(), values, rows); }, stale.get());
    };
    (void)StartPrintedPages(run_, opened, std::move(current),
                            {.ended = [instance, companyId, fyId, stale] {
                                 if (*stale)
                                     StoreBalancesApart(instance, companyId, fyId);
                             },
                             .handed = [&rows](db::Recordset& read) { rows = std::move(read); },
                             .closed = [&rows, closesRows] {
                                 if (closesRows)
                                     rows.Close();
                             }});
}

std::optional<TrialPeriod> BatchPrintWindow::printedRange() const
{
    if (PeriodOpt.value() != forms::CheckBox::vbChecked)
        return std::nullopt;
    return TrialPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
}

} // namespace reports
