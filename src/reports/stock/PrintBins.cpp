#include "reports/stock/PrintBins.h"

#include "reports/layouts/StockReportLayouts.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"


namespace reports {

namespace {

PrintBins* g_shownBins = nullptr;

const BatchPrintTexts kPrintBinsTexts{"PrintBins",
                                      "Print Inventory Ledgers",
                                      "All Inventory Items",
                                      "Inventory Category",
                                      "Sub Category",
                                      "Select correct sub inventory category to print ledgers.",
                                      "Select correct main inventory category to print ledgers.",
                                      "Select Category",
                                      "Select item code to start from.",
                                      "Select item code to end at.",
                                      "Select Item Code",
                                      "StockBinRptMulti"};

} // namespace

PrintBins::PrintBins()
    : BatchPrintWindow(kPrintBinsTexts, false),
      picker_(RangePickerFor(QStringLiteral("PrintBins")), InvCodeList, InvCodes, InvCodeTxt, IListTimer,
              RangeListFocus)
{
    forms::nameChildren(*this, {NAMED(InvCodeList), NAMED(InvCodes), NAMED(SubRst), NAMED(IListTimer)});
    forms::nameHidden(*this, {NAMED(InvCodeTxt)});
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

// ---- Life of the window ---------------------------------------------------------------------

void PrintBins::Form_Load()
{
    g_shownBins = this;
    (void)MainRst.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by "
                                  "catname"),
                          ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    BindCategoryLists(MainList, MainRst, SubList, SubRst);
    picker_.bindControls();
    RangeListFocus = false;
    loadBatchWindow(InvCodeList);
}

void PrintBins::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    unloadBatchWindow();
    InvCodes.close();
    SubRst.close();
    if (g_shownBins == this)
        g_shownBins = nullptr;
}

void PrintBins::passFailed()
{
    QMetaObject::invokeMethod(this, [this] { unload(); }, Qt::QueuedConnection);
}

// ---- Options --------------------------------------------------------------------------------

void PrintBins::MainList_Change() { FollowCategory(MainList, MainRst, SubList, SubRst); }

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

// ---- Print ----------------------------------------------------------------------------------

void PrintBins::PrintBttn_Click()
{
    const BinChoice chosen = items();
    const QDate openingBefore = LedgerDt[0].value();
    const std::optional<TrialPeriod> printed = printedRange();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    printChoice(
        InvCodeList, MultiBinQry, MultiBinChosenLines(chosen),
        [=](db::Connection& connection, StaleBalances* stale, db::Recordset* rows) {
            return OpenMultiBins(connection, chosen, openingBefore, printed, companyId, fyId, rows, stale);
        },
        [this] { return StockBinRptMulti::Open(*this); });
}

} // namespace reports
