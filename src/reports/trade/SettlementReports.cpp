#include "reports/trade/SettlementReports.h"

#include "reports/frame/AmountColumns.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <algorithm>

namespace reports {

namespace {

const char* const kSettlementGridAmount = "0.00;(0.00)";
using SettlementColumns = QList<forms::ColumnDef>;
constexpr int kSettlementButtonWidth = 1215;
constexpr int kSettlementTotalsHeight = 480;

const char* settlementWindowName(bool invoices, AgingSide side)
{
    const bool sale = side == AgingSide::Receivables;
    if (invoices)
        return sale ? "SaleActivityReportInvoice" : "PurchaseActivityReportInvoice";
    return sale ? "SaleActivityReportParty" : "PurchaseActivityReportParty";
}

forms::ColumnDef settlementAmount(const char* field, const char* caption, int width)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), width, QString::fromLatin1(kSettlementGridAmount),
            forms::Align::Right};
}

// The deductions every settlement grid shows after its invoice amount, payment and return, in
// their order, each an amount column: the fields end in `suffix` (an invoice's sums "s", a
// voucher's none), each caption `pad` blanks further in than the invoices' own.
SettlementColumns settlementDeductions(const char* suffix, int pad)
{
    static const char* const kDeductions[][2] = {{"WHTax", "  W.H. Tax"},
                                                 {"FloodTax", " Flood Tax"},
                                                 {"STax", " Sales Tax"},
                                                 {"AdvAdj", "   Adv. Adj."},
                                                 {"Discount", "  Discount"}};
    SettlementColumns out;
    for (const auto& [field, caption] : kDeductions)
        out << forms::ColumnDef(QString::fromLatin1(field) + QLatin1String(suffix),
                                QString(pad, QLatin1Char(' ')) + QLatin1String(caption), kAmountColumnWidth,
                                QString::fromLatin1(kSettlementGridAmount), forms::Align::Right);
    return out;
}

void settlementTotalsRow(forms::DataGrid& grid, forms::Label& caption, const std::vector<forms::TextBox*>& boxes,
                         int firstColumn)
{
    // The boxes under the amount columns, left to right from the first.
    std::vector<GridTotal> totals;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        totals.push_back({boxes[i], firstColumn + static_cast<int>(i)});
    PlaceGridTotals(grid, caption, totals, 60, 1800);
    for (forms::TextBox* b : boxes)
        b->setText(SettlementTotalText(0));
}

} // namespace

QList<DrillEntry> SettlementDrillMap() { return DrillMapOf({11, 21, 22, 25, 28, 29, 31, 32, 35, 38, 39, 41}); }

// ---- What the two windows share ---------------------------------------------------------------

SettlementReport::SettlementReport(const char* name, AgingSide side)
    : ReportWindow({.name = name,
                    .title = RegisterInstanceFor(QString::fromLatin1(name)).caption,
                    .buttons = {.excel = false}}),
      Filters(RegisterInstanceFor(QString::fromLatin1(name)), this),
      side_(side)
{
    DetailGrid.setAllowUpdate(false);
}

SettlementReport::~SettlementReport() = default;

void SettlementReport::layoutSettlement(std::vector<FilterRow> rows, const ReportBody& body, int width, int height)
{
    using forms::gap;
    using forms::sized;
    const int top = Filters.heightTwips();
    rows.insert(rows.begin(),
                FilterRow{0,
                          {sized(forms::Named(Filters, "RegisterFilters"), Filters.widthTwips(), top), gap(120),
                           forms::Cell(forms::vbox({sized(NAMED(ViewBttn), kSettlementButtonWidth, 405),
                                                    sized(NAMED(PrintBttn), kSettlementButtonWidth, 405),
                                                    forms::stretch()},
                                                   {.top = 600, .vSpacing = 75}))}});
    layoutReport(rows, body);
    // A grid wider than the widest report window scrolls inside it.
    setClientSizeTwips(std::min(width, kWidestReportWindow), height);
}

SettlementFilter SettlementReport::filter() const
{
    const RegisterFilterValues v = Filters.values();
    SettlementFilter f;
    f.partyTypeOn = v.on(PartyTypeBox);
    f.partyType = v.partyType;
    f.partyOn = v.on(PartyBox);
    f.party = LedgerAccountValue(v.partyCode);
    f.employeeOn = v.on(EmployeeBox);
    f.employee = v.employee;
    f.periodOn = v.on(PeriodBox);
    f.from = v.from;
    f.to = v.to;
    return f;
}

void SettlementReport::Form_Load()
{
    placeAt(0, 0);
    Filters.load();
    captionTotals(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    (void)ShowReport();
}

void SettlementReport::Form_Unload(bool&)
{
    Filters.unload();
    closeRows();
}

void SettlementReport::ViewBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::View))
        (void)ShowReport();
}

void SettlementReport::PrintBttn_Click()
{
    if (Filters.ValidateFilters(FilterWording::Print))
        (void)ShowReport(AfterRun::Print);
}

bool SettlementReport::startView(const db::Sql& query, SettlementView view, AfterRun then, const QString& layout,
                                 db::Recordset& rows, std::function<void(db::Recordset&)> show,
                                 std::function<void(const std::vector<double>&)> showTotals, ViewSplit split)
{
    return startViewStream(then, {.selects = {query},
                                  .split = std::move(split),
                                  .rows = &rows,
                                  .show = [this, show = std::move(show)](db::Recordset& first) {
                                      Filters.AccCodeList.hide();
                                      show(first);
                                  },
                                  .totals = SettlementTotalFields(view),
                                  .showTotals = std::move(showTotals),
                                  .printView = [this, layout] { (void)printLayout(layout); }});
}

void SettlementReport::writeTotals(const std::vector<forms::TextBox*>& boxes, const std::vector<double>& totals)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(SettlementTotalText(i < totals.size() ? totals[i] : 0.0));
}

void SettlementReport::blankTotals(const std::vector<forms::TextBox*>& boxes)
{
    for (forms::TextBox* box : boxes)
        box->setText(QString());
}

// ---- By invoice and bill ----------------------------------------------------------------------

SettlementByInvoice::SettlementByInvoice(AgingSide side) : SettlementReport(settlementWindowName(true, side), side)
{
    layoutControls();
    forms::ConnectHandlers(this);
}

SettlementByInvoice::~SettlementByInvoice() = default;

std::vector<forms::TextBox*> SettlementByInvoice::upperTotals()
{
    return {&InvTxt, &RecTxt, &RetTxt, &WHTxt, &FloodTxt, &STTxt, &AdvTxt, &DisTxt, &BalTxt};
}

std::vector<forms::TextBox*> SettlementByInvoice::lowerTotals()
{
    return {&InvTxt2, &RecTxt2, &RetTxt2, &WHTxt2, &FloodTxt2, &STTxt2, &AdvTxt2, &DisTxt2};
}

void SettlementByInvoice::layoutControls()
{
    using forms::gap;
    using forms::sized;
    const bool sale = side() == AgingSide::Receivables;
    const QString dates = QStringLiteral("dd-MM-yyyy");
    DetailGrid.setColumns(SettlementColumns{
        // The sale's serial number; a vendor's invoice number, as typed from the bill, whole.
        {sale ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo"),
         sale ? QStringLiteral("Invoice No.") : QStringLiteral("   Invoice No."), sale ? 900 : kVendorInvoiceNoWidth,
         QString(), forms::Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral("Invoice Date"), 1260, dates, forms::Align::Center},
        // A name of 30 characters whole: the grid scrolls sideways to it.
        {QStringLiteral("accname"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), kPartyNameColumnWidth,
         QString(), forms::Align::Left},
        settlementAmount("TrAmounts", "Invoice Amount", kAmountColumnWidth),
        settlementAmount("Payments", sale ? " Amt. Received" : "    Amt. Paid", kAmountColumnWidth),
        settlementAmount("Returns", sale ? "   Sale Returns" : "   Pur. Returns", kAmountColumnWidth),
    } + settlementDeductions("s", 0) + SettlementColumns{
        settlementAmount("BalAmt", "  Balance Amt.", kAmountColumnWidth),
    });
    DetailGrid2.setAllowUpdate(false);
    DetailGrid2.setColumns(SettlementColumns{
        {QStringLiteral("name"), QStringLiteral("Transaction Type"), 2280, QString(), forms::Align::Left},
        {QStringLiteral("DocNo2"), QStringLiteral("Voucher No."), 960, QString(), forms::Align::Center},
        {QStringLiteral("TranDate2"), QStringLiteral("       Date"), 1260, dates, forms::Align::Center},
        settlementAmount("TrAmount", " Invoice Amount", kAmountColumnWidth),
        settlementAmount("Payment", sale ? "  Amt. Received" : "      Amt. Paid", kAmountColumnWidth),
        settlementAmount("Return", sale ? "    Sale Returns" : "   Pur. Returns", kAmountColumnWidth),
    } + settlementDeductions("", 2));
    const int width = GridColumnsWidth(DetailGrid);
    const int shownWidth = ShownGridWidth(width);
    const int top = Filters.heightTwips();
    constexpr int kUpperHeight = 3180, kLowerHeight = 2160;
    const int totalsTop = top + kUpperHeight + 60;
    const int labelTop = totalsTop + kSettlementTotalsHeight + 30;
    layoutSettlement({{top, {gap(120), sized(NAMED(DetailGrid), shownWidth, kUpperHeight)}},
                      {totalsTop,
                       {gap(120), GridTotalsPlace(*this, {NAMED(DetailGrid)}, {NAMED(DetailTotals)}, width, shownWidth,
                                                  kSettlementTotalsHeight)}},
                      {labelTop, {gap(120), sized(NAMED(DetailLbl), 1200, 285)}}},
                     {.top = labelTop + 300,
                      .width = shownWidth,  // the lower grid's columns fit; it stands as wide as the upper
                      .gridHeight = kLowerHeight,
                      .grids = {NAMED(DetailGrid2)},
                      .totalsHeight = kSettlementTotalsHeight,
                      .totals = {NAMED(DetailTotals2)}},
                     width + 240, labelTop + 300 + kLowerHeight + 60 + kSettlementTotalsHeight + 120);
    forms::nameHidden(*this, {NAMED(DocNoTxt), NAMED(DateTxt), NAMED(PartyTxt), NAMED(DocTypeTxt), NAMED(BillNoTxt),
                              NAMED(LTranNo), NAMED(LTranType)});
    forms::nameChildren(DetailTotals, {NAMED(MLbl), NAMED(InvTxt), NAMED(RecTxt), NAMED(RetTxt), NAMED(WHTxt),
                                       NAMED(FloodTxt), NAMED(STTxt), NAMED(AdvTxt), NAMED(DisTxt), NAMED(BalTxt)});
    forms::nameChildren(DetailTotals2, {NAMED(MLbl2), NAMED(InvTxt2), NAMED(RecTxt2), NAMED(RetTxt2), NAMED(WHTxt2),
                                        NAMED(FloodTxt2), NAMED(STTxt2), NAMED(AdvTxt2), NAMED(DisTxt2)});
    settlementTotalsRow(DetailGrid, MLbl, upperTotals(), 3);
    settlementTotalsRow(DetailGrid2, MLbl2, lowerTotals(), 3);
    DetailLbl.setFontBold(true);
}

void SettlementByInvoice::captionTotals(const QString& caption)
{
    MLbl.setCaption(caption);
    MLbl2.setCaption(caption);
}

bool SettlementByInvoice::ShowReport(AfterRun then)
{
    if (!::Parent)
        return false;
    const bool sale = side() == AgingSide::Receivables;
    return startView(SettlementInvoicesSql(side(), filter(), ::Parent->CompanyID, ::Parent->FYID),
                     SettlementView::Invoices, then,
                     sale ? QStringLiteral("SaleActivityInvoice") : QStringLiteral("PurchaseActivityInvoice"),
                     RealizeRptRst, [this](db::Recordset& rows) { showInvoices(rows); },
                     [this](const std::vector<double>& totals) { ShowTotals(totals); });
}

void SettlementByInvoice::unbindInvoices()
{
    DetailGrid.setDataSource(nullptr);
    for (forms::TextBox* t : {&DocNoTxt, &DateTxt, &PartyTxt, &DocTypeTxt, &BillNoTxt})
        t->setDataSource(nullptr);
}

void SettlementByInvoice::showInvoices(db::Recordset& rows)
{
    unbindInvoices();
    RealizeRptRst.Close();
    RealizeRptRst = std::move(rows);
    // The totals are every invoice's, written when the last is in.
    blankTotals(upperTotals());
    // The three boxes of the item first: bound to rows without an invoice they empty, and the
    // lower grid keeps its rows whatever the boxes bound after them show. The first invoice's
    // rows are below before the list shows.
    const bool bills = side() == AgingSide::Payables;
    const struct {
        forms::TextBox* box;
        QString field;
    } keys[] = {{&DocNoTxt, bills ? QStringLiteral("VendorInvNo") : QStringLiteral("DocNo")},
                {&DateTxt, QStringLiteral("TranDate")},
                {&PartyTxt, QStringLiteral("PartyCode")},
                {&DocTypeTxt, QStringLiteral("DocType")},
                {&BillNoTxt, bills ? QStringLiteral("DocNo") : QString()}};
    for (const auto& k : keys) {
        if (k.field.isEmpty())
            continue;
        k.box->setDataSource(RealizeRptRst);
        k.box->setDataField(k.field);
    }
    DetailGrid.setDataSource(RealizeRptRst);
}

void SettlementByInvoice::ShowTotals(const std::vector<double>& totals) { writeTotals(upperTotals(), totals); }

void SettlementByInvoice::DocNoTxt_Change() { ShowDetail(); }
void SettlementByInvoice::DateTxt_Change() { ShowDetail(); }
void SettlementByInvoice::PartyTxt_Change() { ShowDetail(); }
void SettlementByInvoice::DocTypeTxt_Change() { ShowDetail(); }
void SettlementByInvoice::BillNoTxt_Change() { ShowDetail(); }

void SettlementByInvoice::unbindDetail()
{
    DetailGrid2.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
}

void SettlementByInvoice::ShowDetail()
{
    if (!::Parent)
        return;
    const std::optional<SettlementItem> item = SettlementItemOf(
        side(), {.number = DocNoTxt.text(), .date = DateTxt.text(), .party = PartyTxt.text(),
                 .docType = DocTypeTxt.text(), .billNo = BillNoTxt.text()});
    if (!item)
        return;
    // One item's rows, found through the party's index: a few rows, read on the spot.
    db::Recordset rows;
    if (!rows.TryOpen(SettlementRowsSql(side(), *item, ::Parent->CompanyID, ::Parent->FYID), ::Parent->Krovconn,
                      db::adOpenStatic, db::adLockReadOnly))
        return;
    unbindDetail();
    RealizeRptRstDetail.Close();
    RealizeRptRstDetail = std::move(rows);
    DetailGrid2.setDataSource(RealizeRptRstDetail);
    BindDrillBoxes(LTranNo, LTranType, RealizeRptRstDetail);
    ShowDetailTotals();
}

void SettlementByInvoice::ShowDetailTotals()
{
    writeTotals(lowerTotals(), SumSettlement(RealizeRptRstDetail, SettlementView::InvoiceRows));
}

void SettlementByInvoice::DetailGrid2_DblClick()
{
    (void)DrillDown(LTranNo.text(), LTranType.text(), SettlementDrillMap());
}

void SettlementByInvoice::closeRows()
{
    unbindInvoices();
    unbindDetail();
    RealizeRptRst.Close();
    RealizeRptRstDetail.Close();
}

// ---- By party -----------------------------------------------------------------------------------

SettlementByParty::SettlementByParty(AgingSide side) : SettlementReport(settlementWindowName(false, side), side)
{
    layoutControls();
    forms::ConnectHandlers(this);
}

SettlementByParty::~SettlementByParty() = default;

std::vector<forms::TextBox*> SettlementByParty::totals()
{
    return {&InvTxt, &RecTxt, &RetTxt, &WHTxt, &FloodTxt, &STxt, &AdvTxt, &DisTxt, &CrTxt, &BalTxt};
}

void SettlementByParty::layoutControls()
{
    const bool sale = side() == AgingSide::Receivables;
    DetailGrid.setColumns(SettlementColumns{
        // A name of 30 characters whole: the grid scrolls sideways to it.
        {QStringLiteral("accname"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"), kPartyNameColumnWidth,
         QString(), forms::Align::Left},
        {QStringLiteral("EmpName"), QStringLiteral("Employee"), 960, QString(), forms::Align::Left},
        settlementAmount("TrAmounts", sale ? "   Total Sales" : "Total Purchase", kAmountColumnWidth),
        settlementAmount("Payments", sale ? " Amt. Received" : "     Amt. Paid", kAmountColumnWidth),
        settlementAmount("Returns", sale ? "Sale Return" : "Pur. Return", kAmountColumnWidth),
    } + settlementDeductions("s", 0) + SettlementColumns{
        settlementAmount("TotPayments", " Total Realized", kAmountColumnWidth),
        settlementAmount("TotBalance", "      Balance", kAmountColumnWidth),
    });
    const int width = GridColumnsWidth(DetailGrid);
    const int top = Filters.heightTwips();
    constexpr int kGridHeight = 5880;
    layoutSettlement({},
                     {.top = top,
                      .width = width,
                      .gridHeight = kGridHeight,
                      .grids = {NAMED(DetailGrid)},
                      .totalsHeight = kSettlementTotalsHeight,
                      .totals = {NAMED(DetailTotals)}},
                     width + 240, top + kGridHeight + 60 + kSettlementTotalsHeight + 120);
    forms::nameChildren(DetailTotals, {NAMED(MLbl), NAMED(InvTxt), NAMED(RecTxt), NAMED(RetTxt), NAMED(WHTxt),
                                       NAMED(FloodTxt), NAMED(STxt), NAMED(AdvTxt), NAMED(DisTxt), NAMED(CrTxt),
                                       NAMED(BalTxt)});
    settlementTotalsRow(DetailGrid, MLbl, totals(), 2);
}

bool SettlementByParty::ShowReport(AfterRun then)
{
    if (!::Parent)
        return false;
    const bool sale = side() == AgingSide::Receivables;
    const SettlementFilter f = filter();
    const int company = ::Parent->CompanyID;
    const int year = ::Parent->FYID;
    return startView(SettlementPartiesSql(side(), f, company, year), SettlementView::Parties, then,
                     sale ? QStringLiteral("SaleActivityParty") : QStringLiteral("PurchaseActivityParty"),
                     ActivityRptRst,
                     [this](db::Recordset& rows) {
                         DetailGrid.setDataSource(nullptr);
                         ActivityRptRst.Close();
                         ActivityRptRst = std::move(rows);
                         blankTotals(totals());
                         DetailGrid.setDataSource(ActivityRptRst);
                     },
                     [this](const std::vector<double>& sums) { ShowTotals(sums); },
                     // The first parties of a long list apart from the rest, so that they come at once.
                     [side = side(), f, company, year](db::Connection& connection, std::vector<db::Sql>& selects) {
                         std::optional<SettlementPartySplit> split;
                         if (const db::Status s = SplitSettlementParties(side, f, kSettlementFirstParties,
                                                                         kSettlementFirstRows, connection, &split,
                                                                         kSettlementRestTimes, kSettlementCheapRows);
                             !s)
                             return s;
                         if (split)
                             selects = {SettlementPartiesSql(side, split->firstParties, company, year),
                                        SettlementPartiesSql(side, split->rest, company, year)};
                         return db::Status();
                     });
}

void SettlementByParty::ShowTotals(const std::vector<double>& sums) { writeTotals(totals(), sums); }

void SettlementByParty::closeRows()
{
    DetailGrid.setDataSource(nullptr);
    ActivityRptRst.Close();
}

// ---- The four windows -------------------------------------------------------------------------

SaleActivityReportInvoice::SaleActivityReportInvoice() : SettlementByInvoice(AgingSide::Receivables) {}
PurchaseActivityReportInvoice::PurchaseActivityReportInvoice() : SettlementByInvoice(AgingSide::Payables) {}
SaleActivityReportParty::SaleActivityReportParty() : SettlementByParty(AgingSide::Receivables) {}
PurchaseActivityReportParty::PurchaseActivityReportParty() : SettlementByParty(AgingSide::Payables) {}

} // namespace reports
