#include "reports/trade/OrdersTracking.h"

#include "reports/frame/AmountColumns.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <initializer_list>

namespace reports {

namespace {

enum TrackingBox { kTrackParty = 0, kTrackOrder = 1, kTrackItem = 2 };

bool trackTicked(const forms::CheckBox& box) { return box.value() == forms::CheckBox::vbChecked; }

} // namespace

OrdersTracking::OrdersTracking(const TrackingSide& side)
    : ReportWindow({.name = side.window,
                    .title = QString::fromLatin1(side.caption),
                    .heading = QString::fromLatin1(side.caption),
                    .width = kWidestReportWindow,
                    .height = 8520,
                    .buttons = {.excel = false}}),
      side_(side),
      accPicker_(AccountPickerFor(QString::fromLatin1(side.window)), AccCodeList, AccCodes, AccCodeTxt, AListTimer,
                 AListFocus),
      itemPicker_(ItemPickerFor(QString::fromLatin1(side.window)), ItemCodeList, InvCodes, InvCodeTxt, IListTimer,
                  IListFocus)
{
    layoutControls();
    accPicker_.addCodeBox(ACodeTxt, Acc);
    itemPicker_.addCodeBox(ICode, IName);
    forms::ConnectHandlers(this);
}

OrdersTracking::~OrdersTracking() = default;

SaleOrdersTracking::SaleOrdersTracking() : OrdersTracking(SaleTrackingSide()) {}
PurchaseOrdersTracking::PurchaseOrdersTracking() : OrdersTracking(PurchaseTrackingSide()) {}

void OrdersTracking::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The order first, then the party and the item, in screen and tab order (the item's code
    // and name as wide as the party's together); the order lines, then the supplies of the one
    // chosen.
    layoutReport(
        {
            {690, {gap(240), sized(NAMED_AT(POOpt, kTrackOrder), 2760, 285), gap(120),
                   sized(NAMED(OrderList), 6600, 345)}},
            {1080, {gap(240), sized(NAMED_AT(POOpt, kTrackParty), 2760, 285), gap(120), sized(NAMED(ACodeTxt), 1200, 345),
                    sized(NAMED(Acc), 5400, 345)}},
            {1440, {gap(240), sized(NAMED_AT(POOpt, kTrackItem), 2760, 285), gap(120),
                    sized(NAMED(ICode), kItemCodeWidth, 345), sized(NAMED(IName), 6600 - kItemCodeWidth, 345), gap(360),
                    sized(NAMED(ViewBttn), 1200, 405), gap(60), sized(NAMED(PrintBttn), 1200, 405)}},
            {1980, {gap(120), sized(NAMED(OrderGrid), kWidestReportGrid, 3300)}},
            {5340, {gap(120), sized(NAMED(DetailLbl), 1200, 285)}},
        },
        {.top = 5640, .width = kWidestReportGrid, .gridHeight = 2760, .grids = {NAMED(DetailGrid)}});
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(ItemCodeList), NAMED(InvCodes),
                                NAMED(AListTimer), NAMED(IListTimer)});
    forms::nameHidden(*this, {NAMED(PartyTxt), NAMED(POTxt), NAMED(ItemCodeTxt), NAMED(LTranNo), NAMED(LTranType),
                              NAMED(AccCodeTxt), NAMED(InvCodeTxt)});

    POOpt[kTrackOrder].setCaption(QString::fromLatin1(side_.orderBox));
    POOpt[kTrackParty].setCaption(QString::fromLatin1(side_.partyBox));
    POOpt[kTrackItem].setCaption(QStringLiteral("Inventory Item"));
    OrderList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    // The combo stands as placed: its size is never measured over the year's orders (which
    // took a busy year's window thread 150 ms whenever the window laid itself out, as when the
    // busy bar of a run shows).
    OrderList.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (forms::TextBox* t : {&Acc, &IName})
        t->setLocked(true);
    DetailLbl.setFontBold(true);

    const QString total = QStringLiteral("#,##0.00;(#,##0.00)");
    const bool purchase = side_.purchase;
    OrderGrid.setAllowUpdate(false);
    OrderGrid.setColumns({
        {QString::fromLatin1(side_.reference), purchase ? QStringLiteral("      Order No.") : QStringLiteral("     Order No."),
         1200},
        {QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, QStringLiteral("dd-MM-yyyy")},
        {QStringLiteral("Text1"), QStringLiteral("Party"), kPartyNameColumnWidth},
        {QStringLiteral("ItemCode"), QStringLiteral("   Item Code"), kItemCodeWidth},
        // The item's name takes the room the other columns leave (FillWidestReportGrid).
        {QStringLiteral("ItemName"), QStringLiteral(" Item Name"), 0},
        {QStringLiteral("QtyOrder"), QStringLiteral("  Quantity Ordered"), 1400, total, forms::Align::Right},
        {QStringLiteral("QtyOut"), QStringLiteral(" Quantity Supplied"), 1400, total, forms::Align::Right},
        // As wide as the other quantities: its caption's leading blanks need the room.
        {QStringLiteral("Bal"), QStringLiteral("         Balance"), 1400, total, forms::Align::Right},
    });
    // A party's name of 30 characters and the widest item code whole: the window as wide as a
    // report window opens, the item's name taking what the other columns leave.
    FillWidestReportGrid(OrderGrid, 4);

    const QString amount = QStringLiteral("0.00;(0.00)");
    DetailGrid.setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("TranRefShort"), QStringLiteral("  Voucher No."), 1150},
        {QStringLiteral("TranDate"), QStringLiteral("        Date"), 1200, QStringLiteral("dd-MM-yyyy")},
        {QString::fromLatin1(side_.quantity), QStringLiteral("         Quantity"), 1350, amount, forms::Align::Right},
        {QStringLiteral("Unit"), QStringLiteral("       Unit"), 900},
        {QStringLiteral("Rate"), QStringLiteral("            Rate"), 1300, amount, forms::Align::Right},
        {QStringLiteral("GrossAmt"), QStringLiteral("    Gross Amount"), 1250, amount, forms::Align::Right},
        {QStringLiteral("DiscRate"), QStringLiteral("Disc %"), 750},
        {QStringLiteral("DiscAmt"), QStringLiteral("  Discount"), kAmountColumnWidth, amount, forms::Align::Right},
        {QStringLiteral("ItemValue"), QStringLiteral("   Value Excl. Tax"), 1250, amount, forms::Align::Right},
        {QStringLiteral("Tax1Rate"), QStringLiteral(" GST Rate"), 900},
        {QStringLiteral("Tax1Amt"), QStringLiteral("  GST Amount"), kAmountColumnWidth, amount, forms::Align::Right},
        {QStringLiteral("TotalInclTax"), QStringLiteral("    Value Incl. Tax"), 1250, amount, forms::Align::Right},
    });
}

// ---- Life of the window ---------------------------------------------------------------------

void OrdersTracking::Form_Load()
{
    placeAt(0, 0);
    (void)OrderRst.TryOpen(OrderListSql(side_, ::Parent->CompanyID, ::Parent->FYID), ::Parent->Krovconn,
                           db::adOpenStatic, db::adLockReadOnly);
    OrderList.setRowSource(OrderRst);
    OrderList.setListField(QStringLiteral("PODesc"));
    OrderList.setBoundColumn(QString::fromLatin1(side_.listBound));
    accPicker_.bindControls();
    itemPicker_.bindControls();
    for (forms::CheckBox& box : POOpt)
        box.setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&ACodeTxt, &Acc, &OrderList, &ICode, &IName})
        w->setEnabled(false);
}

void OrdersTracking::Form_Unload(bool&)
{
    AListTimer.setEnabled(false);
    IListTimer.setEnabled(false);
    AccCodes.close();
    InvCodes.close();
    OrderGrid.setDataSource(nullptr);
    for (forms::TextBox* t : {&PartyTxt, &POTxt, &ItemCodeTxt})
        t->setDataSource(nullptr);
    unbindSupplies();
    OrderRst.Close();
    TrackingRst.Close();
    SupplyRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

void OrdersTracking::POOpt_Click(int index)
{
    const bool on = trackTicked(POOpt[size_t(index)]);
    switch (index) {
    case kTrackParty:
        ACodeTxt.setEnabled(on);
        Acc.setEnabled(on);
        break;
    case kTrackOrder:
        OrderList.setEnabled(on);
        break;
    case kTrackItem:
        ICode.setEnabled(on);
        IName.setEnabled(on);
        break;
    default:
        break;
    }
}

TrackingChoices OrdersTracking::choices() const
{
    TrackingChoices c;
    c.partyTicked = trackTicked(POOpt[kTrackParty]);
    c.partyChosen = !Acc.text().isEmpty();
    c.orderTicked = trackTicked(POOpt[kTrackOrder]);
    c.orderValid = OrderList.matchedWithList();
    c.itemTicked = trackTicked(POOpt[kTrackItem]);
    c.itemChosen = !IName.text().isEmpty();
    return c;
}

TrackingFilter OrdersTracking::filter() const
{
    TrackingFilter f;
    if (trackTicked(POOpt[kTrackParty]))
        f.party = LedgerAccountValue(ACodeTxt.text()).toLongLong();
    if (trackTicked(POOpt[kTrackOrder]))
        f.order = OrderList.boundValue().toString();
    if (trackTicked(POOpt[kTrackItem]))
        f.item = ICode.text();
    f.companyId = ::Parent->CompanyID;
    f.fyId = ::Parent->FYID;
    return f;
}

bool OrdersTracking::checkBoxes()
{
    return CheckRuleFilters(TrackingChecks(side_, choices()), [this](TrackingControl c) -> QWidget* {
        switch (c) {
        case TrackingControl::ACodeTxt: return &ACodeTxt;
        case TrackingControl::OrderList: return &OrderList;
        case TrackingControl::ICode: return &ICode;
        }
        return nullptr;
    });
}

// ---- Display and Print ----------------------------------------------------------------------

void OrdersTracking::ViewBttn_Click()
{
    if (checkBoxes())
        ShowReport(false);
}

void OrdersTracking::PrintBttn_Click()
{
    if (checkBoxes())
        ShowReport(true);
}

bool OrdersTracking::ShowReport(bool print)
{
    AccCodeList.hide();
    ItemCodeList.hide();
    const TrackingFilter f = filter();
    const TrackingSide& side = side_;
    return startViewStream(
        print ? AfterRun::Print : AfterRun::Show,
        {.selects = {OrderLinesSql(side, f)},
         // The first orders apart from the rest, so that they come at once.
         .split = [&side, f](db::Connection& connection, std::vector<db::Sql>& selects) {
             std::optional<TrackingSplit> split;
             if (const db::Status s =
                     SplitOrderLines(side, f, kTrackingFirstOrders, kTrackingFirstLines, connection, &split);
                 !s)
                 return s;
             if (split)
                 selects = {OrderLinesSql(side, split->firstOrders), OrderLinesSql(side, split->rest)};
             return db::Status();
         },
         .rows = &TrackingRst,
         .show = [this](db::Recordset& first) { showLines(std::move(first)); },
         .printView = [this] { (void)app::ShowLayout(QString::fromLatin1(side_.layout)); }});
}

void OrdersTracking::showLines(db::Recordset lines)
{
    OrderGrid.setDataSource(nullptr);
    for (forms::TextBox* t : {&ItemCodeTxt, &POTxt, &PartyTxt})
        t->setDataSource(nullptr);
    TrackingRst.Close();
    TrackingRst = std::move(lines);
    // No order line: no supplies either.
    if (TrackingRst.RecordCount() == 0)
        unbindSupplies();
    const struct {
        forms::TextBox* box;
        QString field;
    } keys[] = {{&ItemCodeTxt, QStringLiteral("itemcode")},
                {&POTxt, QString::fromLatin1(side_.reference)},
                {&PartyTxt, QStringLiteral("PartyCode2")}};
    for (const auto& k : keys) {
        k.box->setDataSource(TrackingRst);
        k.box->setDataField(k.field);
    }
    OrderGrid.setDataSource(TrackingRst);
    ShowSupplies();
}

// ---- The supplies of the current order line -------------------------------------------------

void OrdersTracking::PartyTxt_Change() { ShowSupplies(); }
void OrdersTracking::POTxt_Change() { ShowSupplies(); }
void OrdersTracking::ItemCodeTxt_Change() { ShowSupplies(); }

void OrdersTracking::DetailGrid_Click()
{
    (void)DrillDown(LTranNo.text(), LTranType.text(), DrillMapOf(side_.openedTypes));
}

void OrdersTracking::unbindSupplies()
{
    DetailGrid.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    LTranNo.setText(QString());
    LTranType.setText(QString());
    SupplyRst.Close();
}

void OrdersTracking::ShowSupplies()
{
    const QString item = ItemCodeTxt.text();
    const QString order = POTxt.text();
    const QString party = PartyTxt.text();
    if (item.isEmpty() || order.isEmpty() || party.isEmpty())
        return;
    db::Recordset rows;
    if (!rows.TryOpen(SupplyLinesSql(side_, order, LedgerAccountValue(party).toLongLong(), item, ::Parent->CompanyID,
                                     ::Parent->FYID),
                      ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly))
        return;
    unbindSupplies();
    SupplyRst = std::move(rows);
    DetailGrid.setDataSource(SupplyRst);
    BindDrillBoxes(LTranNo, LTranType, SupplyRst);
}

} // namespace reports
