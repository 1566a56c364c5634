#include "reports/CodePicker.h"

#include "app/Parent.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

PickerInstance pickerAccounts(const char* window, QList<int> types, int left, int top, int width = 6480)
{
    PickerInstance p;
    p.window = QString::fromLatin1(window);
    p.mainTypes = std::move(types);
    p.listLeft = left;
    p.listTop = top;
    p.listWidth = width;
    p.listHeight = 3660;
    p.timerName = QStringLiteral("AListTimer");
    return p;
}

PickerInstance pickerRange(const char* window, bool items, bool services, int top, int topTo, int width, int height)
{
    PickerInstance p;
    p.window = QString::fromLatin1(window);
    p.items = items;
    p.services = services;
    p.listLeft = -1;  // the code boxes' left edge
    p.listTop = top;
    p.listTopTo = topTo;
    p.listWidth = width;
    p.listHeight = height;
    p.timerName = QStringLiteral("IListTimer");
    return p;
}

constexpr int kPickerVendors = documents::kSupplierType;
constexpr int kPickerCustomers = documents::kCustomerType;

} // namespace

const QList<PickerInstance>& AccountPickerInstances()
{
    static const QList<PickerInstance> table = [] {
        const QList<int> v{kPickerVendors};
        const QList<int> c{kPickerCustomers};
        QList<PickerInstance> t{
            pickerAccounts("PurchaseReport", v, 4920, 1440),
            pickerAccounts("PurchaseReportItem", v, 4920, 2160),
            pickerAccounts("PurchaseReportParty", v, 4920, 1440),
            pickerAccounts("PurchaseReportRegister", v, 4920, 1440),
            pickerAccounts("PurchaseActivityReportInvoice", v, 6000, 1440),
            pickerAccounts("PurchaseActivityReportParty", v, 6000, 1440),
            pickerAccounts("SaleReport", c, 4920, 1440),
            pickerAccounts("SaleReportItem", c, 4920, 2160),
            pickerAccounts("SaleReportParty", c, 4920, 1440),
            pickerAccounts("SaleReportRegister", c, 4920, 1440),
            pickerAccounts("SaleActivityReportInvoice", c, 6000, 1440),
            pickerAccounts("SaleActivityReportParty", c, 5040, 1440),
            pickerAccounts("InventoryPurchAnalysis", v, 3120, 1440, 7560),
            pickerAccounts("InventorySaleAnalysis", c, 3120, 1440, 7680),
            pickerAccounts("ServicesAnalysis", c, 4920, 1440, 7680),
            pickerAccounts("AgingDebtors", c, 5640, 1080, 6600),
            pickerAccounts("AgingCreditors", v, 5640, 1080, 6600),
            pickerAccounts("ItemSaleProfit", c, 6000, 1560, 7560),
            pickerAccounts("ReceiptReport", c, 6240, 960),
            pickerAccounts("PaymentReport", v, 6240, 960),
            pickerAccounts("SaleOrdersTracking", c, 6480, 1440, 6120),
            pickerAccounts("PurchaseOrdersTracking", v, 6480, 1440, 6120),
        };
        PickerInstance ledger = pickerAccounts("AccLedgers", {}, 2880, 1080, 7920);
        ledger.timerName = QStringLiteral("IListTimer");
        t << ledger;
        return t;
    }();
    return table;
}

const QList<PickerInstance>& RangePickerInstances()
{
    static const QList<PickerInstance> table{
        pickerRange("AccBalances", false, false, 1560, 1920, 6855, 3660),
        pickerRange("PrintLedgers", false, false, 2280, 3000, 6615, 2760),
        pickerRange("InventoryBalances", true, false, 1560, 1920, 7455, 3210),
        pickerRange("PrintBins", true, true, 2280, 3000, 6615, 3210),
    };
    return table;
}

const QList<PickerInstance>& ItemPickerInstances()
{
    static const QList<PickerInstance> table = [] {
        const auto item = [](const char* window, int left, int top, int width, bool services = false) {
            PickerInstance p = pickerAccounts(window, {}, left, top, width);
            p.items = true;
            p.services = services;
            p.timerName = QStringLiteral("IListTimer");
            return p;
        };
        return QList<PickerInstance>{
            item("InventoryPurchAnalysis", 3120, 1080, 7560),
            item("InventorySaleAnalysis", 3120, 1080, 7680),
            item("ServicesAnalysis", 4920, 1080, 7680, true),
            item("SaleOrdersTracking", 6480, 1800, 6120),
            item("PurchaseOrdersTracking", 6480, 1800, 6120),
            item("InventoryLedgers", 2760, 1080, 8040),
        };
    }();
    return table;
}

PickerInstance ItemPickerFor(const QString& window)
{
    for (const PickerInstance& p : ItemPickerInstances())
        if (p.window == window)
            return p;
    return {};
}

PickerInstance AccountPickerFor(const QString& window)
{
    for (const PickerInstance& p : AccountPickerInstances())
        if (p.window == window)
            return p;
    return {};
}

PickerInstance RangePickerFor(const QString& window)
{
    for (const PickerInstance& p : RangePickerInstances())
        if (p.window == window)
            return p;
    return {};
}

db::Sql PickerListSql(const PickerInstance& instance, const QString& typed)
{
    if (!instance.items)
        return documents::AccountListSql(instance.mainTypes, typed);
    // The item picker of the services window lists the services; every other list the rest.
    const bool servicesOnly = instance.services && instance.listTopTo == 0;
    db::Sql sql(servicesOnly ? "SELECT ItemCode, ItemName, (ItemCode & '  (' & ItemName & ')') as InvItem from "
                               "Stocklevel3 Where CatId like 'Service'"
                             : "SELECT ItemCode, ItemName, (ItemCode & '  (' & ItemName & ')') as InvItem from "
                               "Stocklevel3 Where CatId not like 'Service'");
    if (!typed.isEmpty())
        sql += db::Sql(" and ((ItemCode & '  (' & ItemName & ')') like ?)",
                       {QStringLiteral("%") + typed + QStringLiteral("%")});
    sql += " order by ItemCode";
    return sql;
}

documents::PickConfig PickerConfig(const PickerInstance& instance)
{
    if (!instance.items) {
        documents::PickConfig c = documents::AccountPick(instance.mainTypes);
        c.query = [instance](const QString& typed) { return PickerListSql(instance, typed); };
        c.listHeight = instance.listHeight;
        c.timerInterval = 200;
        return c;
    }
    documents::PickConfig c;
    c.query = [instance](const QString& typed) { return PickerListSql(instance, typed); };
    c.listField = QStringLiteral("InvItem");
    c.boundColumn = QStringLiteral("ItemCode");
    c.nameField = QStringLiteral("itemName");
    c.sharedList = [] { return ::Parent ? &::Parent->InvListRst : nullptr; };
    c.codeOf = documents::ItemCodeOf;
    // The whole code, as stored: a typed '%' or '*' names no item of its own.
    c.lookupCriterion = QStringLiteral("ItemCode = ?");
    c.codeBoxLength = 25;
    c.listHeight = instance.listHeight;
    c.timerInterval = 200;
    return c;
}

// ---- CodePicker -----------------------------------------------------------------------------

CodePicker::CodePicker(PickerInstance instance, forms::DataList& list, forms::DataControl& rows,
                       forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag)
    : instance_(std::move(instance)), config_(PickerConfig(instance_)), list_(list), rows_(rows),
      currentRowBox_(currentRowBox), timer_(timer), focusFlag_(focusFlag)
{
}

void CodePicker::addBox(const Box& b)
{
    if (b.code && config_.codeBoxLength > 0)
        b.code->setMaxLength(config_.codeBoxLength);
    boxes_.push_back(b);
}

void CodePicker::bindControls()
{
    list_.setRowSource(rows_);
    list_.setListField(config_.listField);
    list_.setBoundColumn(config_.boundColumn);
    currentRowBox_.setDataSource(rows_);
    currentRowBox_.setDataField(config_.boundColumn);
    timer_.setInterval(config_.timerInterval);
    // The design-time rows: every account, or every item that is not a service.
    rows_.setRecordSource(instance_.items ? PickerListSql(instance_) : documents::AccountListSql({}));
    (void)rows_.tryRefresh();
    int left = instance_.listLeft;
    if (left < 0 && !boxes_.empty() && boxes_.front().code && list_.parentWidget())
        left = forms::twips(boxes_.front().code->mapTo(list_.parentWidget(), QPoint(0, 0)).x());
    forms::setGeometryTwips(list_, std::max(0, left), instance_.listTop, instance_.listWidth, instance_.listHeight);
    list_.hide();
    focusFlag_ = false;
}

CodePicker::Box* CodePicker::box(int index)
{
    if (index < 0 || index >= static_cast<int>(boxes_.size()) || !boxes_[static_cast<size_t>(index)].code)
        return nullptr;
    return &boxes_[static_cast<size_t>(index)];
}

bool CodePicker::requery(const QString& typed)
{
    rows_.setRecordSource(PickerListSql(instance_, typed));
    return rows_.tryRefresh().ok();
}

QString CodePicker::currentCode() const
{
    db::Value v;
    const db::Recordset& rs = rows_.recordset();
    if (!rs.HasCurrentRow() || !rs.TryGet(config_.boundColumn, &v))
        return QString();
    return v.toString();
}

void CodePicker::gotFocus(int index)
{
    Box* b = box(index);
    if (!b)
        return;
    b->code->selectWhole();
    // A range's list moves under the box that got the focus; its rows stay.
    if (instance_.listTopTo > 0)
        forms::moveTwips(list_, forms::leftOf(list_), index == 0 ? instance_.listTop : instance_.listTopTo);
    served_ = index;
    focusFlag_ = true;
}

void CodePicker::keyDown(int index, int& keyCode)
{
    Box* b = box(index);
    if (!b)
        return;
    switch (keyCode) {
    case forms::vbKeyDown:
    case forms::vbKeyUp:
        if (list_.isVisible()) {
            list_.setFocus(Qt::OtherFocusReason);
            list_.setBoundText(currentRowBox_.text());
        }
        break;
    case forms::vbKeyEscape:
        b->code->setText(QString());
        list_.hide();
        break;
    case forms::vbKeyReturn:
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
        list_.hide();
        break;
    default:
        break;
    }
}

void CodePicker::keyUp(int index)
{
    Box* b = box(index);
    if (!b)
        return;
    const QString typed = b->code->text();
    if (typed.isEmpty()) {
        list_.hide();
        (void)requery(QString());
        return;
    }
    list_.show();
    list_.raise();
    (void)requery(typed);  // a refused requery ends silently; the list stays shown
}

void CodePicker::change(int index)
{
    Box* b = box(index);
    if (!b || !b->name)
        return;
    db::Recordset empty;
    db::Recordset* shared = config_.sharedList ? config_.sharedList() : nullptr;
    const documents::PickLookup found = documents::LookupCode(config_, shared ? *shared : empty, b->code->text());
    if (found.result == documents::PickLookup::NotLoaded)
        return;
    b->name->setText(found.result == documents::PickLookup::Found ? found.name : QString());
}

void CodePicker::lostFocus(int index)
{
    Box* b = box(index);
    if (!b)
        return;
    db::Recordset empty;
    db::Recordset* shared = config_.sharedList ? config_.sharedList() : nullptr;
    const documents::PickLookup found = documents::LookupCode(config_, shared ? *shared : empty, b->code->text());
    if (found.result == documents::PickLookup::NotFound && !b->code->text().isEmpty())
        b->code->setText(QString());
    focusFlag_ = false;
    timer_.setEnabled(true);
}

void CodePicker::listClick()
{
    if (list_.matchedWithList())
        (void)rows_.recordset().TrySetBookmark(list_.selectedItem());
}

void CodePicker::listKeyDown(int& keyCode)
{
    const bool take = keyCode == forms::vbKeyReturn || keyCode == forms::vbKeyTab;
    const bool escape = keyCode == forms::vbKeyEscape;
    if (!take && !escape)
        return;  // the list moves its own highlight
    keyCode = 0;
    Box* b = box(served_);
    if (!b)
        return;
    if (take) {
        if (list_.matchedWithList())
            b->code->setText(currentCode());
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
        return;
    }
    b->code->setText(QString());
    b->code->setFocus(Qt::OtherFocusReason);
}

void CodePicker::listDblClick()
{
    Box* b = box(served_);
    if (!b)
        return;
    if (rows_.recordset().RecordCount() == 0)
        b->code->setText(QString());
    else
        b->code->setText(currentCode());
    b->code->setFocus(Qt::OtherFocusReason);
}

void CodePicker::listGotFocus()
{
    focusFlag_ = true;
}

void CodePicker::listLostFocus()
{
    focusFlag_ = false;
    list_.hide();
}

void CodePicker::timerTick()
{
    if (!focusFlag_ && timer_.enabled()) {
        list_.hide();
        timer_.setEnabled(false);
    }
}

} // namespace reports
