#include "reports/frame/CodePicker.h"

#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"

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
            pickerAccounts("InventoryPurchAnalysis", v, -1, 1440, 7560),
            pickerAccounts("InventorySaleAnalysis", c, -1, 1440, 7680),
            pickerAccounts("ServicesAnalysis", c, -1, 1440, 7680),
            pickerAccounts("AgingDebtors", c, 5640, 1080, 6600),
            pickerAccounts("AgingCreditors", v, 5640, 1080, 6600),
            pickerAccounts("ItemSaleProfit", c, 6660, 1365, 6300),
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
            item("InventoryPurchAnalysis", -1, 1080, 7560),
            item("InventorySaleAnalysis", -1, 1080, 7680),
            item("ServicesAnalysis", -1, 1080, 7680, true),
            item("SaleOrdersTracking", 6480, 1800, 6120),
            item("PurchaseOrdersTracking", 6480, 1800, 6120),
            item("InventoryLedgers", 2760, 1080, 8040),
        };
    }();
    return table;
}

PickerInstance ItemPickerFor(const QString& window)
{
    return InstanceNamed(ItemPickerInstances(), &PickerInstance::window, window);
}

PickerInstance AccountPickerFor(const QString& window)
{
    return InstanceNamed(AccountPickerInstances(), &PickerInstance::window, window);
}

PickerInstance RangePickerFor(const QString& window)
{
    return InstanceNamed(RangePickerInstances(), &PickerInstance::window, window);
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
    // The one item box takes the whole code, as stored (a typed '%' or '*' names no item of
    // its own); the boxes of a range take the first code like the text ("A1*": the first code
    // beginning with A1).
    c.lookupCriterion = instance.listTopTo > 0 ? QStringLiteral("ItemCode like ?") : QStringLiteral("ItemCode = ?");
    c.codeBoxLength = 25;
    c.listHeight = instance.listHeight;
    c.timerInterval = 200;
    return c;
}

documents::PickPlace PickerPlace(const PickerInstance& instance)
{
    documents::PickPlace place;
    place.left = instance.listLeft;
    place.top = instance.listTop;
    place.width = instance.listWidth;
    place.height = instance.listHeight;
    place.openRows = instance.items ? PickerListSql(instance) : documents::AccountListSql({});
    return place;
}

// ---- CodePicker -----------------------------------------------------------------------------

CodePicker::CodePicker(PickerInstance instance, forms::DataList& list, forms::DataControl& rows,
                       forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag)
    : PickList(PickerConfig(instance), list, rows, currentRowBox, timer, focusFlag), instance_(std::move(instance))
{
    setPlace(PickerPlace(instance_));
}

void CodePicker::addCodeBox(forms::TextBox& code, forms::TextBox& name, Box more)
{
    const int id = nextBoxId_++;
    Box b = std::move(more);
    b.id = id;
    b.code = &code;
    b.name = &name;
    if (instance_.listTopTo > 0)
        b.listTop = id == 0 ? instance_.listTop : instance_.listTopTo;
    addBox(b);
}

void StyleRangeBoxes(forms::TextBox& codeFrom, forms::TextBox& accFrom, forms::TextBox& codeTo, forms::TextBox& accTo)
{
    for (forms::TextBox* t : {&codeFrom, &codeTo}) {
        t->setAlignment(Qt::AlignCenter);
        t->setFontBold(true);
    }
    for (forms::TextBox* t : {&accFrom, &accTo}) {
        t->setAlignment(Qt::AlignCenter);
        t->setLocked(true);
    }
}

} // namespace reports
