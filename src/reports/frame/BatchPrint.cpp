#include "reports/frame/BatchPrint.h"

#include "reports/frame/CodePicker.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/rules/StoredBalances.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Twips.h"

namespace reports {

BatchPrintWindow::BatchPrintWindow(const BatchPrintTexts& texts, bool printInPanel)
    : run_(QString::fromLatin1(texts.title), {&PrintBttn}), texts_(texts)
{
    setObjectName(QString::fromLatin1(texts.instance));
    setWindowTitle(QString::fromLatin1(texts.title));
    Label1.setCaption(QString::fromLatin1(texts.title));
    SubTypeOpt.setCaption(QString::fromLatin1(texts.sub));

    setClientSizeTwips(10560, 4560);
    forms::name(LFrame, "LFrame", this);
    forms::name(Label1, "Label1", this);
    forms::name(WaitLbl, "WaitLbl", this);
    forms::name(WaitLbl2, "WaitLbl2", this);
    forms::nameArray(LedgerOpt, "LedgerOpt", &LFrame);
    forms::name(MainList, "MainList", &LFrame);
    forms::name(SubTypeOpt, "SubTypeOpt", &LFrame);
    forms::name(SubList, "SubList", &LFrame);
    forms::name(FromLbl, "FromLbl", &LFrame);
    forms::name(CodeFrom, "CodeFrom", &LFrame);
    forms::name(AccFrom, "AccFrom", &LFrame);
    forms::name(ToLbl, "ToLbl", &LFrame);
    forms::name(CodeTo, "CodeTo", &LFrame);
    forms::name(AccTo, "AccTo", &LFrame);
    forms::name(PeriodOpt, "PeriodOpt", &LFrame);
    forms::nameArray(LedgerDt, "LedgerDt", &LFrame);
    forms::name(DtToLbl, "DtToLbl", &LFrame);
    forms::name(NewPageOpt, "NewPageOpt", &LFrame);
    forms::name(PrintBttn, "PrintBttn", printInPanel ? &LFrame : static_cast<QWidget*>(this));
    forms::nameChildren(*this, {NAMED(Timer1)});

    // The options panel covers the window, so its boxes stand where the pop-up list opens.
    forms::setGeometryTwips(LFrame, 0, 0, 10560, 4560);
    Label1.setFontBold(true);
    Label1.setFontSize(12);
    forms::setGeometryTwips(Label1, 240, 120, 6000, 400);
    for (forms::Label* l : {&WaitLbl, &WaitLbl2}) {
        l->setFontBold(true);
        l->setAlignment(Qt::AlignCenter);
    }
    // Above the busy bar, which takes the middle of the window.
    forms::setGeometryTwips(WaitLbl, 480, 1200, 9600, 300);
    forms::setGeometryTwips(WaitLbl2, 480, 1560, 9600, 300);

    LedgerOpt[0].setCaption(QString::fromLatin1(texts.all));
    LedgerOpt[1].setCaption(QString::fromLatin1(texts.main));
    LedgerOpt[2].setCaption(QStringLiteral("Range"));
    for (int i = 0; i < 3; ++i)
        forms::setGeometryTwips(LedgerOpt[static_cast<std::size_t>(i)], 480, 720 + 390 * i, 2340, 285);
    forms::setGeometryTwips(MainList, 2880, 1080, 3240, 345);
    forms::setGeometryTwips(SubTypeOpt, 6240, 1110, 1620, 285);
    forms::setGeometryTwips(SubList, 7920, 1080, 2460, 345);
    MainList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SubList.setComboStyle(forms::DataCombo::dbcDropdownCombo);

    // The range: the pop-up list opens just under each code box (RangePickerFor).
    forms::setGeometryTwips(FromLbl, 1920, 1965, 540, 285);
    forms::setGeometryTwips(CodeFrom, 2520, 1920, 1215, 345);
    forms::setGeometryTwips(AccFrom, 3735, 1920, 5640, 345);
    forms::setGeometryTwips(ToLbl, 1920, 2685, 540, 285);
    forms::setGeometryTwips(CodeTo, 2520, 2640, 1215, 345);
    forms::setGeometryTwips(AccTo, 3735, 2640, 5640, 345);
    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);

    forms::setGeometryTwips(PeriodOpt, 480, 3345, 1920, 285);
    forms::setGeometryTwips(LedgerDt[0], 2520, 3300, 1680, 345);
    forms::setGeometryTwips(DtToLbl, 4320, 3345, 360, 285);
    forms::setGeometryTwips(LedgerDt[1], 4800, 3300, 1680, 345);
    for (forms::DatePicker& d : LedgerDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(NewPageOpt, 480, 3840, 5400, 285);
    forms::setGeometryTwips(PrintBttn, 8880, 3780, 1215, 405);
    PrintBttn.setToolTip(QStringLiteral("Print Ledger"));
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
    LFrame.hide();
    WaitLbl.show();
    WaitLbl2.show();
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

void BatchPrintWindow::endPass()
{
    WaitLbl.hide();
    WaitLbl2.hide();
    LFrame.show();
    if (above_)
        above_->raise();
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

void BatchPrintWindow::printChoice(QWidget& list, db::Recordset& rows, OpenPrintRows open)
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
    list.hide();
    rows.Close();
    (void)run_.startWork<db::Recordset>(
        [open](forms::WorkerTask& task, db::Recordset& out) {
            const db::Status s = open(task.connection(), &out);
            out.Detach();
            return s;
        },
        [this, &rows](db::Recordset& out) {
            rows = std::move(out);
            run_.end();
            (void)app::ShowLayout(QString::fromLatin1(texts_.layout));
        });
}

std::optional<TrialPeriod> BatchPrintWindow::printedRange() const
{
    if (PeriodOpt.value() != forms::CheckBox::vbChecked)
        return std::nullopt;
    return TrialPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
}

} // namespace reports
