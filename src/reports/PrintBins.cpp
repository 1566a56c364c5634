#include "reports/PrintBins.h"

#include "reports/AccountChoice.h"
#include "reports/BatchPrint.h"
#include "reports/RegisterFilters.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

PrintBins* g_shownBins = nullptr;

} // namespace

PrintBins::PrintBins()
    : picker_(RangePickerFor(QStringLiteral("PrintBins")), InvCodeList, InvCodes, InvCodeTxt, IListTimer,
              RangeListFocus),
      run_(QStringLiteral("Print Inventory Ledgers"), {&PrintBttn})
{
    setObjectName(QStringLiteral("PrintBins"));
    setWindowTitle(QStringLiteral("Print Inventory Ledgers"));
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

PrintBins::~PrintBins()
{
    if (g_shownBins == this)
        g_shownBins = nullptr;
}

PrintBins* PrintBins::shown() { return g_shownBins; }

void PrintBins::layoutControls()
{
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
    forms::name(PrintBttn, "PrintBttn", this);
    forms::nameChildren(*this, {NAMED(InvCodeList), NAMED(InvCodes), NAMED(SubRst), NAMED(IListTimer), NAMED(Timer1)});
    forms::nameHidden(*this, {NAMED(InvCodeTxt)});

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

    LedgerOpt[0].setCaption(QStringLiteral("All Inventory Items"));
    LedgerOpt[1].setCaption(QStringLiteral("Inventory Category"));
    LedgerOpt[2].setCaption(QStringLiteral("Range"));
    forms::setGeometryTwips(LedgerOpt[0], 480, 720, 2340, 285);
    forms::setGeometryTwips(LedgerOpt[1], 480, 1110, 2340, 285);
    forms::setGeometryTwips(LedgerOpt[2], 480, 1500, 2340, 285);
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
    InvCodeTxt.hide();
}

// ---- Life of the window ---------------------------------------------------------------------

void PrintBins::Form_Load()
{
    g_shownBins = this;
    (void)MainRst.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by "
                                  "catname"),
                          ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    MainList.setRowSource(MainRst);
    MainList.setListField(QStringLiteral("catname"));
    MainList.setBoundColumn(QStringLiteral("catid"));
    SubList.setRowSource(SubRst);
    SubList.setListField(QStringLiteral("SubCatName"));
    SubList.setBoundColumn(QStringLiteral("SubCatID"));
    (void)SubRst.tryRefresh();
    picker_.bindControls();
    const RegisterPeriod period = DefaultRegisterPeriod(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd);
    LedgerDt[0].setValue(period.from);
    LedgerDt[1].setValue(period.to);
    LedgerOpt[0].setValue(true);
    EnableAccountChoice({MainList, SubTypeOpt, SubList, {&CodeFrom, &CodeTo, &AccFrom, &AccTo}}, false, false);
    for (forms::CheckBox* b : {&PeriodOpt, &NewPageOpt})
        b->setValue(forms::CheckBox::vbUnchecked);
    PeriodOpt_Click();
    RangeListFocus = false;
    // The running quantities are stored first.
    StartBatchPass({LFrame, WaitLbl, WaitLbl2, Timer1, &InvCodeList});
}

void PrintBins::Form_Unload(bool&)
{
    for (forms::Timer* t : {&IListTimer, &Timer1})
        t->setEnabled(false);
    InvCodes.close();
    SubRst.close();
    MainRst.Close();
    if (g_shownBins == this)
        g_shownBins = nullptr;
}

void PrintBins::Timer1_Timer()
{
    // A failure is named by the run, then the window closes: nothing was written, and its
    // print would show the quantities of an earlier opening.
    RunBatchPass({LFrame, WaitLbl, WaitLbl2, Timer1, &InvCodeList}, run_, QStringLiteral("PrintBins"),
                 [this] { QMetaObject::invokeMethod(this, [this] { unload(); }, Qt::QueuedConnection); });
}

// ---- Options --------------------------------------------------------------------------------

void PrintBins::LedgerOpt_Click(int index)
{
    EnableAccountChoice({MainList, SubTypeOpt, SubList, {&CodeFrom, &CodeTo, &AccFrom, &AccTo}}, index == 1,
                        index == 2);
}

void PrintBins::SubTypeOpt_Click()
{
    SubList.setEnabled(SubTypeOpt.value() == forms::CheckBox::vbChecked);
}

void PrintBins::PeriodOpt_Click()
{
    const bool ticked = PeriodOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void PrintBins::MainList_Change()
{
    if (MainList.matchedWithList()) {
        (void)forms::MoveToChosen(MainList, MainRst, QStringLiteral("catid"));
        SubRst.setRecordSource(db::Sql("SELECT SubCatID, SubCatName, CatID from Stocklevel2 where catid like ? order "
                                       "by subcatname",
                                       {MainList.boundValue()}));
        (void)SubRst.tryRefresh();
    }
    SubList.setText(QString());
}

BinChoice PrintBins::items() const
{
    BinChoice c;
    if (LedgerOpt[2].value()) {
        c.items = BinChoice::Items::Range;
        c.codeFrom = CodeFrom.text();
        c.codeTo = CodeTo.text();
    } else if (LedgerOpt[1].value() && SubTypeOpt.value() == forms::CheckBox::vbChecked) {
        c.items = BinChoice::Items::SubCategory;
        c.subCategory = SubList.boundValue().toString();
    } else if (LedgerOpt[1].value()) {
        c.items = BinChoice::Items::Category;
        c.category = MainList.boundValue().toString();
    }
    return c;
}

std::optional<TrialPeriod> PrintBins::printedRange() const
{
    if (PeriodOpt.value() != forms::CheckBox::vbChecked)
        return std::nullopt;
    return TrialPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
}

// ---- Print ----------------------------------------------------------------------------------

void PrintBins::PrintBttn_Click()
{
    const bool category = LedgerOpt[1].value();
    const bool sub = category && SubTypeOpt.value() == forms::CheckBox::vbChecked;
    const bool range = LedgerOpt[2].value();
    if (!CheckFilters({
            {sub && !SubList.matchedWithList(), QStringLiteral("Select correct sub inventory category to print ledgers."),
             QStringLiteral("Select Category"), &SubList},
            {category && !sub && !MainList.matchedWithList(),
             QStringLiteral("Select correct main inventory category to print ledgers."), QStringLiteral("Select Category"),
             &MainList},
            {range && AccFrom.text().isEmpty(), QStringLiteral("Select item code to start from."),
             QStringLiteral("Select Item Code"), &CodeFrom},
            {range && AccTo.text().isEmpty(), QStringLiteral("Select item code to end at."),
             QStringLiteral("Select Item Code"), &CodeTo},
        }))
        return;
    InvCodeList.hide();
    MultiBinQry.Close();
    const BinChoice chosen = items();
    const QDate openingBefore = LedgerDt[0].value();
    const std::optional<TrialPeriod> printed = printedRange();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    (void)run_.startWork<db::Recordset>(
        [=](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s = OpenMultiBins(task.connection(), chosen, openingBefore, printed, companyId, fyId, &rows);
            rows.Detach();
            return s;
        },
        [this](db::Recordset& rows) {
            MultiBinQry = std::move(rows);
            run_.end();
            (void)app::ShowLayout(QStringLiteral("StockBinRptMulti"));
        });
}

} // namespace reports
