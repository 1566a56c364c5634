#include "reports/frame/RegisterFilters.h"

#include "reports/frame/TextColumns.h"
#include "reports/rules/ItemReportRules.h"

#include "app/Parent.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

#include <QGridLayout>
#include <QMargins>

#include <algorithm>
#include <utility>
#include <vector>

namespace reports {

namespace {

RegisterInstance registerInstance(const char* window, RegisterSide side, const char* caption, const char* heading,
                                  RegisterVariant variant, int left, int top)
{
    return {QString::fromUtf8(window), side, QString::fromUtf8(caption), QString::fromUtf8(heading), variant, left, top};
}

// The checks' texts per box: title, then the view and the print wording.
struct RegisterCheckText {
    int box;
    const char* title;
    const char* viewText;
    const char* printText;
};

RegisterCheckText registerCheckText(int box, RegisterSide side, RegisterVariant variant)
{
    switch (box) {
    case PartyTypeBox:
        // The item sale summary alone words its Print for the customer type.
        return side == RegisterSide::Sale
                   ? RegisterCheckText{box, "Invalid Customer Type", "Select a valid customer type to view report",
                                       variant == RegisterVariant::ItemSale
                                           ? "Select a valid customer type to print report"
                                           : "Select a valid customer type to view report"}
                   : RegisterCheckText{box, "Invalid Vendor Type", "Select a valid vendor type to view report",
                                       "Select a valid vendor type to view report"};
    case PartyBox:
        return {box, "Invalid Party", "Select a valid party to view report", "Select a valid party to print report"};
    case MainRegionBox:
    case SubRegionBox:
        return {box, "Invalid Region", "Select a valid region to view report", "Select a valid region to view report"};
    case SectorBox:
        return {box, "Invalid Sector", "Select a valid sector to view report", "Select a valid sector to view report"};
    case DepartmentBox:
        return {box, "Invalid Department", "Select a valid department to view report",
                "Select a valid department to view report"};
    case EmployeeBox:
        return {box, "Invalid Employee", "Select a valid employee to view report",
                "Select a valid employee to print report"};
    case CategoryBox:
        return {box, "Invalid Category", "Select a valid item category to view report",
                "Select a valid item category to print report"};
    case SubCategoryBox:
        return {box, "Invalid Category", "Select a valid sub item category to view report",
                "Select a valid sub item category to print report"};
    default:
        return {box, "", "", ""};
    }
}

bool registerIsSaleReport(RegisterVariant variant) { return variant == RegisterVariant::SaleReport; }
// The variants with the region, sector and department boxes.
bool registerHasRegions(RegisterVariant variant)
{
    return variant == RegisterVariant::SaleReport || variant == RegisterVariant::Balances ||
           variant == RegisterVariant::ItemSale;
}
bool registerIsBalanceList(RegisterVariant variant)
{
    return variant == RegisterVariant::Balances || variant == RegisterVariant::BalanceType;
}
// The item summaries, with the category boxes.
bool registerIsItemReport(RegisterVariant variant)
{
    return variant == RegisterVariant::ItemSale || variant == RegisterVariant::ItemPurchase;
}

// The party's code box is as wide as an account's code and its name box as a party's name; the
// controls of the panel's column B, above and below them, are as wide as the two. The invoice
// kinds' frame stands right of that column.
constexpr int kColumnBWidth = kAccountCodeBoxWidth + kPartyNameBoxWidth;
constexpr int kTypeFrameWidth = 2700;
int registerTypeFrameLeft(const RegisterInstance& instance) { return instance.listLeft + kColumnBWidth + 200; }

} // namespace

// ---- Instances and rules --------------------------------------------------------------------

const QList<RegisterInstance>& RegisterInstances()
{
    using S = RegisterSide;
    using V = RegisterVariant;
    static const QList<RegisterInstance> instances = {
        registerInstance("SaleReport", S::Sale, "Sale Report", "Sale Report", V::SaleReport, 4920, 1440),
        registerInstance("PurchaseReport", S::Purchase, "Purchase Report", "Purchase Report", V::PurchaseReport, 4920,
                         1440),
        registerInstance("SaleReportParty", S::Sale, "Party Sale Summary", "Party Sale Summary", V::SaleReport, 4920,
                         1440),
        registerInstance("PurchaseReportParty", S::Purchase, " ", "Party Purchase Summary", V::PurchaseReport, 4920,
                         1440),
        registerInstance("SaleReportRegister", S::Sale, "Sale Register", "Sale Register", V::SaleReport, 4920, 1440),
        registerInstance("PurchaseReportRegister", S::Purchase, "Purchase Register", "Purchase Register",
                         V::PurchaseReport, 4920, 1440),
        registerInstance("SaleActivityReportInvoice", S::Sale, "Sale Activity Report - Invoice Wise",
                         "Sale Activity Report - Invoice Wise", V::Settlement, 6000, 1440),
        registerInstance("PurchaseActivityReportInvoice", S::Purchase, "Purchase Activity Report - Invoice Wise",
                         "Purchase Activity Report - Invoice Wise", V::Settlement, 6000, 1440),
        registerInstance("SaleActivityReportParty", S::Sale, "Sale Activity Report - Customer Wise",
                         "Sale Activity Report - Customer Wise", V::Settlement, 5040, 1440),
        registerInstance("PurchaseActivityReportParty", S::Purchase, "Purchase Activity Report - Party Wise",
                         "Purchase Activity Report - Party Wise", V::Settlement, 6000, 1440),
        registerInstance("ReceiptReport", S::Sale, "Receovery / Receipt Report", "Recovery / Receipt Report",
                         V::ReceiptPayment, 6240, 960),
        registerInstance("PaymentReport", S::Purchase, " ", "Payment Report", V::ReceiptPayment, 6240, 960),
        registerInstance("CustomerBalances", S::Sale, "Customer Balances", "Customers' Balances", V::Balances, 0, 0),
        registerInstance("VendorBalances", S::Purchase, "Vendor Balances", "Vendors' Balances", V::BalanceType, 0, 0),
        registerInstance("SaleReportItem", S::Sale, "Item Sale Summary", "Item Sale Summary", V::ItemSale, 4920, 2160),
        registerInstance("PurchaseReportItem", S::Purchase, "Item Purchase Summary", "Item Purchase Summary",
                         V::ItemPurchase, 4920, 2160),
    };
    return instances;
}

RegisterInstance RegisterInstanceFor(const QString& window)
{
    for (const RegisterInstance& i : RegisterInstances())
        if (i.window == window)
            return i;
    RegisterInstance none;
    none.window.clear();
    return none;
}

bool HasRegisterBox(RegisterVariant variant, int box)
{
    if (box < 0 || box >= kRegisterBoxCount)
        return false;
    if (variant == RegisterVariant::Balances)
        return box != PartyBox && box != PeriodBox && box <= SubRegionBox;
    if (variant == RegisterVariant::BalanceType)
        return box == PartyTypeBox;
    if (variant == RegisterVariant::ItemSale)
        return true;
    if (variant == RegisterVariant::ItemPurchase)
        return box <= PeriodBox || box == CategoryBox || box == SubCategoryBox;
    return box <= PeriodBox || (registerIsSaleReport(variant) && box <= SubRegionBox);
}

bool HasTypeOption(RegisterVariant variant)
{
    return variant == RegisterVariant::SaleReport || variant == RegisterVariant::PurchaseReport ||
           registerIsItemReport(variant);
}

bool HasExcelButton(RegisterVariant variant) { return HasTypeOption(variant); }

RegisterPeriod DefaultRegisterPeriod(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    if (fyStart <= today && today <= fyEnd)
        return {today, today};
    return {fyStart, fyEnd};
}

QList<int> FilterCheckOrder(RegisterVariant variant)
{
    if (registerIsSaleReport(variant))
        return {PartyTypeBox, PartyBox, MainRegionBox, SubRegionBox, SectorBox, DepartmentBox, EmployeeBox};
    if (variant == RegisterVariant::Balances)
        return {PartyTypeBox, MainRegionBox, SubRegionBox, SectorBox, DepartmentBox, EmployeeBox};
    if (variant == RegisterVariant::BalanceType)
        return {PartyTypeBox};
    if (registerIsItemReport(variant))
        return ItemReportCheckOrder(variant == RegisterVariant::ItemSale, ItemReportButton::Display);
    return {PartyTypeBox, PartyBox, EmployeeBox};
}

std::optional<FilterFailure> FirstInvalidFilter(const FilterReadings& readings, RegisterVariant variant,
                                                RegisterSide side, FilterWording wording)
{
    return FirstInvalidFilter(readings, variant, FilterCheckOrder(variant), side, wording);
}

std::optional<FilterFailure> FirstInvalidFilter(const FilterReadings& readings, RegisterVariant variant,
                                                const QList<int>& order, RegisterSide side, FilterWording wording)
{
    for (const int box : order) {
        if (box < 0 || box >= kRegisterBoxCount)
            continue;
        const auto b = static_cast<std::size_t>(box);
        if (!readings.ticked[b] || readings.valid[b])
            continue;
        const RegisterCheckText t = registerCheckText(box, side, variant);
        return FilterFailure{box, QString::fromUtf8(t.title),
                             QString::fromUtf8(wording == FilterWording::Print ? t.printText : t.viewText)};
    }
    return std::nullopt;
}

// ---- The panel ------------------------------------------------------------------------------

RegisterFilterPanel::RegisterFilterPanel(RegisterInstance instance, QWidget* host)
    : QWidget(host),
      instance_(std::move(instance)),
      picker_(AccountPickerFor(instance_.window), AccCodeList, AccCodes, AccCodeTxt, AListTimer, AListFocus)
{
    setObjectName(QStringLiteral("RegisterFilters"));
    layoutControls();
    AccCodeList.setParent(host);
    AccCodeTxt.setParent(host);
    AccCodes.setParent(host);
    AListTimer.setParent(host);
    picker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

RegisterFilterPanel::~RegisterFilterPanel() = default;

int RegisterFilterPanel::widthTwips() const
{
    return HasTypeOption(instance_.variant) ? registerTypeFrameLeft(instance_) + kTypeFrameWidth + 120 : 11700;
}

int RegisterFilterPanel::heightTwips() const
{
    switch (instance_.variant) {
    case RegisterVariant::SaleReport: return 2520;
    case RegisterVariant::ItemSale: return 3000;
    case RegisterVariant::BalanceType: return 1080;
    default: return 2040;
    }
}

void RegisterFilterPanel::layoutControls()
{
    using forms::gap;
    using forms::sized;
    const bool sale = instance_.side == RegisterSide::Sale;
    const RegisterVariant variant = instance_.variant;
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(AListTimer), NAMED(R2Rst), NAMED(SubCatRst)});
    forms::nameHidden(*this, {NAMED(AccCodeTxt)});

    Heading.setCaption(instance_.heading);
    Heading.setFontBold(true);
    Heading.setFontSize(12);

    const QStringList captions = {sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                                  QStringLiteral("Employee"),
                                  sale ? QStringLiteral("Customer Type") : QStringLiteral("Vendor Type"),
                                  QStringLiteral("Period From"),
                                  QStringLiteral("Business Sector"),
                                  QStringLiteral("Department"),
                                  QStringLiteral("Main Region"),
                                  QStringLiteral("Sub Region"),
                                  QStringLiteral("Item Category"),
                                  QStringLiteral("Sub Category")};
    for (int i = 0; i < kRegisterBoxCount; ++i)
        SelectionOpt[static_cast<std::size_t>(i)].setCaption(captions[i]);

    // The rows of boxes, 480 twips apart from 600 down; each row from the panel's left, a place
    // after a gap up to its left edge.
    constexpr int kFirstRow = 600, kRowStep = 480, kRowHeight = 345, kBoxHeight = 285;
    struct Row {
        std::vector<forms::Cell> cells{gap(120)};
        int x = 120;
        void at(int left, forms::Cell cell, int width, int height)
        {
            cells.push_back(gap(std::max(left - x, 0)));
            cells.push_back(sized(std::move(cell), width, height));
            x = std::max(left, x) + width;
        }
    };
    std::vector<Row> rows(registerIsSaleReport(variant) ? 4 : variant == RegisterVariant::ItemSale ? 5 : 3);
    std::vector<forms::Named> hidden;
    // A box and its control beside it; `controlLeft` where the control starts.
    const auto boxAt = [&](std::size_t row, int box, int left, int boxWidth, int controlLeft,
                           std::initializer_list<std::pair<forms::Cell, int>> controls) {
        Row& r = rows[row];
        r.at(left, NAMED_AT(SelectionOpt, box), boxWidth, kBoxHeight);
        int x = controlLeft;
        for (const auto& [cell, width] : controls) {
            r.at(x, cell, width, kRowHeight);
            x = r.x;
        }
    };
    // The period: the two pickers with "To" between them.
    const auto period = [&](std::size_t row, int left, int boxWidth, int from) {
        boxAt(row, PeriodBox, left, boxWidth, from, {{NAMED(DateFrom), 1560}});
        rows[row].at(from + 1620, NAMED(EndLbl), 360, kBoxHeight);
        rows[row].at(from + 2040, NAMED(DateTo), 1560, kRowHeight);
    };
    const int codeLeft = instance_.listLeft;
    // Column A: a box and its list at the left; column B: a box just left of the code box's
    // edge and its control under the pop-up list's edge (the party code box sits where the
    // pop-up list opens under it).
    const int boxA = 120, listA = 1880, widthA = 1480, boxB = codeLeft - 1440, widthB = kColumnBWidth;
    const auto party = [&](std::size_t row) {
        boxAt(row, PartyBox, boxB, 1400, codeLeft,
              {{NAMED(ACodeTxt), kAccountCodeBoxWidth}, {NAMED(Acc), kPartyNameBoxWidth}});
    };
    if (registerIsBalanceList(variant)) {
        // The balance lists: the boxes in two columns, each with its list beside it.
        const int left2 = 5400, boxW = 1740, listW = 3000;
        rows.resize(variant == RegisterVariant::BalanceType ? 1 : 3);
        const std::array<std::array<int, 3>, 6> places = {{{PartyTypeBox, 0, boxA},
                                                           {EmployeeBox, 0, left2},
                                                           {MainRegionBox, 1, boxA},
                                                           {SectorBox, 1, left2},
                                                           {SubRegionBox, 2, boxA},
                                                           {DepartmentBox, 2, left2}}};
        const auto listOf = [this](int box) -> forms::Named {
            switch (box) {
            case PartyTypeBox: return NAMED(SubList);
            case EmployeeBox: return NAMED(EmployeeList);
            case MainRegionBox: return NAMED(RegionList1);
            case SectorBox: return NAMED(SectorList);
            case SubRegionBox: return NAMED(RegionList2);
            default: return NAMED(EmpDeptt);
            }
        };
        for (const auto& [box, row, left] : places) {
            if (static_cast<std::size_t>(row) >= rows.size()) {
                hidden.insert(hidden.end(), {NAMED_AT(SelectionOpt, box), listOf(box)});
                continue;
            }
            Row& r = rows[static_cast<std::size_t>(row)];
            r.at(left, NAMED_AT(SelectionOpt, box), boxW, kBoxHeight);
            r.at(left + boxW + 20, listOf(box), listW, kRowHeight);
            // Hidden once placed in the panel: shown or hidden before, a list with no parent yet
            // would be a window of its own.
            if (!HasRegisterBox(variant, box))
                hidden.push_back(listOf(box));
        }
        hidden.insert(hidden.end(), {NAMED(ACodeTxt), NAMED(Acc), NAMED(DateFrom), NAMED(EndLbl), NAMED(DateTo),
                                     NAMED(TypeFrame), NAMED_AT(SelectionOpt, PartyBox),
                                     NAMED_AT(SelectionOpt, PeriodBox)});
    } else if (registerIsItemReport(variant)) {
        // The item summaries: the category, sub category and party type in column A, the
        // employee, the period and the party in column B; on the sale side the department,
        // the sector and the regions too.
        const bool ten = variant == RegisterVariant::ItemSale;
        boxAt(0, CategoryBox, boxA, 1740, listA, {{NAMED(Cat), widthA}});
        boxAt(1, SubCategoryBox, boxA, 1740, listA, {{NAMED(SubCat), widthA}});
        boxAt(2, PartyTypeBox, boxA, 1740, listA, {{NAMED(SubList), widthA}});
        boxAt(0, EmployeeBox, boxB, 1400, codeLeft, {{NAMED(EmployeeList), widthB}});
        if (ten) {
            boxAt(3, SectorBox, boxA, 1740, listA, {{NAMED(SectorList), widthA}});
            boxAt(4, MainRegionBox, boxA, 1740, listA, {{NAMED(RegionList1), widthA}});
            boxAt(1, DepartmentBox, boxB, 1400, codeLeft, {{NAMED(EmpDeptt), widthB}});
            period(3, boxB, 1400, codeLeft);
            boxAt(4, SubRegionBox, boxB, 1400, codeLeft, {{NAMED(RegionList2), widthB}});
        } else {
            period(1, boxB, 1400, codeLeft);
            for (int box : {SectorBox, DepartmentBox, MainRegionBox, SubRegionBox})
                hidden.push_back(NAMED_AT(SelectionOpt, box));
            hidden.insert(hidden.end(), {NAMED(SectorList), NAMED(EmpDeptt), NAMED(RegionList1), NAMED(RegionList2)});
        }
        party(2);
    } else {
        const bool eight = registerIsSaleReport(variant);
        boxAt(0, PartyTypeBox, boxA, 1740, listA, {{NAMED(SubList), eight ? widthA : 2700}});
        if (eight) {
            boxAt(0, EmployeeBox, boxB, 1400, codeLeft, {{NAMED(EmployeeList), widthB}});
            boxAt(1, MainRegionBox, boxA, 1740, listA, {{NAMED(RegionList1), widthA}});
            boxAt(2, SubRegionBox, boxA, 1740, listA, {{NAMED(RegionList2), widthA}});
            boxAt(3, SectorBox, boxA, 1740, listA, {{NAMED(SectorList), widthA}});
            boxAt(3, DepartmentBox, boxB, 1400, codeLeft, {{NAMED(EmpDeptt), widthB}});
            period(2, boxB, 1400, codeLeft);
        } else {
            boxAt(1, EmployeeBox, boxA, 1740, listA, {{NAMED(EmployeeList), widthA}});
            period(2, boxA, 1740, listA);
            for (int box : {SectorBox, DepartmentBox, MainRegionBox, SubRegionBox})
                hidden.push_back(NAMED_AT(SelectionOpt, box));
            hidden.insert(hidden.end(), {NAMED(SectorList), NAMED(EmpDeptt), NAMED(RegionList1), NAMED(RegionList2)});
        }
        const auto codeRow = static_cast<std::size_t>((instance_.listTop - 360 - kFirstRow) / kRowStep);
        party(codeRow);
    }

    if (!registerIsItemReport(variant))
        hidden.insert(hidden.end(), {NAMED_AT(SelectionOpt, CategoryBox), NAMED_AT(SelectionOpt, SubCategoryBox),
                                     NAMED(Cat), NAMED(SubCat)});

    // The heading, then the rows with the invoice kinds over their right-hand end.
    std::vector<forms::Cell> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].cells.push_back(forms::stretch());
        if (i > 0)
            lines.push_back(gap(kRowStep - kRowHeight));
        lines.push_back(forms::Cell(forms::hbox(rows[i].cells, {.hSpacing = 0})));
    }
    lines.push_back(forms::stretch());
    auto* body = new QGridLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(forms::vbox(lines, {.top = kFirstRow - 520, .vSpacing = 0}), 0, 0);
    if (HasTypeOption(variant))
        body->addLayout(forms::hbox({gap(registerTypeFrameLeft(instance_)),
                                     forms::Cell(forms::vbox({gap(20), sized(NAMED(TypeFrame), kTypeFrameWidth, 1380),
                                                              forms::stretch()},
                                                             {.vSpacing = 0})),
                                     forms::stretch()},
                                    {.hSpacing = 0}),
                        0, 0);
    else if (!registerIsBalanceList(variant))
        hidden.push_back(NAMED(TypeFrame));
    forms::place(*this, forms::vbox({forms::hbox({gap(120), sized(NAMED(Heading), 7000, 400), forms::stretch()},
                                                 {.hSpacing = 0}),
                                     forms::Cell(body)},
                                    {.top = 120, .vSpacing = 0}));
    for (const forms::Named& n : hidden)
        forms::nameHidden(*this, {n});
    for (int i = 0; i < kRegisterBoxCount; ++i)
        SelectionOpt[static_cast<std::size_t>(i)].setVisible(HasRegisterBox(variant, i));

    const QStringList kinds = sale ? QStringList{QStringLiteral("All Sales"), QStringLiteral("Sales Tax Invoices"),
                                                 QStringLiteral("Sale Invoices (Non Tax)")}
                                   : QStringList{QStringLiteral("All Purchases"), QStringLiteral("Sales Tax"),
                                                 QStringLiteral("Non Sales Tax")};
    // The options 120 twips in from the frame's outer edge, 240 down, 360 apart.
    const QMargins border = TypeFrame.contentsMargins();
    forms::place(TypeFrame, forms::vbox({sized(NAMED(TypeOption), 2460, 285), forms::stretch()},
                                        {.left = std::max(120 - forms::twips(border.left()), 0),
                                         .top = std::max(240 - forms::twips(border.top()), 0),
                                         .vSpacing = 75}));
    for (int i = 0; i < 3; ++i)
        TypeOption[static_cast<std::size_t>(i)].setCaption(kinds[i]);
    TypeOption[0].setValue(true);

    for (forms::DatePicker* d : {&DateFrom, &DateTo})
        d->setFormat(QStringLiteral("dd-MMM-yyyy"));
    ACodeTxt.setAlignment(Qt::AlignCenter);
    Acc.setLocked(true);
    Acc.setFocusPolicy(Qt::ClickFocus);
    bindListFields();
    for (int i = 0; i < kRegisterBoxCount; ++i)
        enableBox(i, false);
    SelectionOpt[SubRegionBox].setEnabled(false);
    // "Sub Category" can be ticked before a category is chosen.
    SelectionOpt[SubCategoryBox].setEnabled(true);
}

QWidget* RegisterFilterPanel::controlOf(int box)
{
    switch (box) {
    case PartyBox: return &ACodeTxt;
    case EmployeeBox: return &EmployeeList;
    case PartyTypeBox: return &SubList;
    case PeriodBox: return &DateFrom;
    case SectorBox: return &SectorList;
    case DepartmentBox: return &EmpDeptt;
    case MainRegionBox: return &RegionList1;
    case SubRegionBox: return &RegionList2;
    case CategoryBox: return &Cat;
    case SubCategoryBox: return &SubCat;
    default: return nullptr;
    }
}

void RegisterFilterPanel::enableBox(int box, bool on)
{
    switch (box) {
    case PartyBox:
        ACodeTxt.setEnabled(on);
        Acc.setEnabled(on);
        break;
    case PeriodBox:
        DateFrom.setEnabled(on);
        DateTo.setEnabled(on);
        break;
    case MainRegionBox:
        RegionList1.setEnabled(on);
        SelectionOpt[SubRegionBox].setEnabled(on);
        break;
    case CategoryBox:
        Cat.setEnabled(on);
        SelectionOpt[SubCategoryBox].setEnabled(on);
        break;
    default:
        if (QWidget* w = controlOf(box))
            w->setEnabled(on);
    }
}

void RegisterFilterPanel::bindListFields()
{
    SubList.setListField(QStringLiteral("L2AccName"));
    SubList.setBoundColumn(QStringLiteral("Level2ID"));
    EmployeeList.setListField(QStringLiteral("EmpName"));
    EmployeeList.setBoundColumn(QStringLiteral("Empid"));
    EmpDeptt.setListField(QStringLiteral("department"));
    EmpDeptt.setBoundColumn(QStringLiteral("department"));
    SectorList.setListField(QStringLiteral("sectorName"));
    SectorList.setBoundColumn(QStringLiteral("sectorID"));
    RegionList1.setListField(QStringLiteral("region1Name"));
    RegionList1.setBoundColumn(QStringLiteral("region1ID"));
    RegionList2.setListField(QStringLiteral("Region2Name"));
    RegionList2.setBoundColumn(QStringLiteral("Region2ID"));
    for (forms::DataCombo* list : {&Cat, &SubCat})
        list->setComboStyle(forms::DataCombo::dbcDropdownCombo);
}

void RegisterFilterPanel::load(const QDate& today)
{
    db::Connection& connection = ::Parent->Krovconn;
    const bool sale = instance_.side == RegisterSide::Sale;
    (void)SubListRst.TryOpen(sale ? db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=120 order by L2AccName")
                                  : db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=210 order by L2AccName"),
                             connection, db::adOpenStatic, db::adLockReadOnly);
    SubList.setRowSource(SubListRst);
    if (registerHasRegions(instance_.variant)) {
        (void)RegionListRst.TryOpen(db::Sql("Select * from regions1 order by region1name"), connection,
                                    db::adOpenStatic, db::adLockOptimistic);
        RegionList1.setRowSource(RegionListRst);
        (void)SectorListRst.TryOpen(db::Sql("Select * from bizsectors order by sectorname"), connection,
                                    db::adOpenStatic, db::adLockOptimistic);
        SectorList.setRowSource(SectorListRst);
        (void)DeptListRst.TryOpen(db::Sql("SELECT department From employees GROUP BY department Having "
                                          "((department) Is Not Null) ORDER BY department"),
                                  connection, db::adOpenStatic, db::adLockReadOnly);
        EmpDeptt.setRowSource(DeptListRst);
        R2Rst.setRecordSource(db::Sql("SELECT * from Regions2 where region1id=0"));
        (void)R2Rst.tryRefresh();
        RegionList2.setRowSource(R2Rst);
    }
    if (registerIsItemReport(instance_.variant)) {
        (void)CatListRst.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order "
                                         "by catname"),
                                 connection, db::adOpenStatic, db::adLockOptimistic);
        SubCatRst.setRecordSource(NoSubCategoriesSql());
        BindCategoryLists(Cat, CatListRst, SubCat, SubCatRst);
    }
    if (HasRegisterBox(instance_.variant, EmployeeBox)) {
        (void)EmpListRst.TryOpen(db::Sql("Select Empid, EmpName from Employees order by empname"), connection,
                                 db::adOpenStatic, db::adLockOptimistic);
        EmployeeList.setRowSource(EmpListRst);
    }
    for (forms::DataCombo* list : {&SubList, &EmployeeList, &EmpDeptt, &SectorList, &RegionList1, &RegionList2, &Cat,
                                   &SubCat})
        list->setText(QString());
    AListFocus = false;
    if (!HasRegisterBox(instance_.variant, PartyBox)) {
        AccCodeList.hide();
        return;
    }

    picker_.bindControls();  // the list at its place under the party code box, hidden

    const RegisterPeriod period = DefaultRegisterPeriod(today, ::Parent->FYStart, ::Parent->FYEnd);
    DateFrom.setValue(period.from);
    DateTo.setValue(period.to);
    AListFocus = false;
}

void RegisterFilterPanel::unload()
{
    AListTimer.setEnabled(false);
    SectorListRst.Close();
    DeptListRst.Close();
    EmpListRst.Close();
    RegionListRst.Close();
    R2Rst.close();
    SubListRst.Close();
    CatListRst.Close();
    SubCatRst.close();
    AccCodes.close();
}

// ---- Reading the panel ----------------------------------------------------------------------

bool RegisterFilterPanel::ticked(int box) const
{
    return HasRegisterBox(instance_.variant, box) &&
           SelectionOpt[static_cast<std::size_t>(box)].value() == forms::CheckBox::vbChecked;
}

int RegisterFilterPanel::typeOption() const
{
    for (int i = 0; i < 3; ++i)
        if (TypeOption[static_cast<std::size_t>(i)].value())
            return i;
    return 0;
}

FilterReadings RegisterFilterPanel::readings() const
{
    FilterReadings r;
    for (int i = 0; i < kRegisterBoxCount; ++i)
        r.ticked[static_cast<std::size_t>(i)] = ticked(i);
    r.valid[PartyBox] = !Acc.text().isEmpty();
    r.valid[EmployeeBox] = EmployeeList.matchedWithList();
    r.valid[PartyTypeBox] = SubList.matchedWithList();
    r.valid[PeriodBox] = true;
    r.valid[SectorBox] = SectorList.matchedWithList();
    r.valid[DepartmentBox] = EmpDeptt.matchedWithList();
    r.valid[MainRegionBox] = RegionList1.matchedWithList();
    r.valid[SubRegionBox] = RegionList2.matchedWithList();
    r.valid[CategoryBox] = Cat.matchedWithList();
    r.valid[SubCategoryBox] = SubCat.matchedWithList();
    return r;
}

RegisterFilterValues RegisterFilterPanel::values() const
{
    RegisterFilterValues v;
    for (int i = 0; i < kRegisterBoxCount; ++i)
        v.ticked[static_cast<std::size_t>(i)] = ticked(i);
    v.partyType = SubList.boundValue();
    v.partyCode = ACodeTxt.text();
    v.employee = EmployeeList.boundValue();
    v.department = EmpDeptt.boundValue();
    v.sector = SectorList.boundValue();
    v.mainRegion = RegionList1.boundValue();
    v.subRegion = RegionList2.boundValue();
    v.category = Cat.boundValue();
    v.subCategory = SubCat.boundValue();
    v.from = DateFrom.value();
    v.to = DateTo.value();
    v.typeOption = HasTypeOption(instance_.variant) ? typeOption() : 0;
    return v;
}

bool RegisterFilterPanel::ValidateFilters(FilterWording wording)
{
    return ValidateFilters(wording, FilterCheckOrder(instance_.variant));
}

bool RegisterFilterPanel::ValidateFilters(FilterWording wording, const QList<int>& order)
{
    const std::optional<FilterFailure> failure =
        FirstInvalidFilter(readings(), instance_.variant, order, instance_.side, wording);
    if (!failure)
        return true;
    // A list has the focus before the message, the party's code box after it.
    return CheckFilters(
        {{true, failure->text, failure->title, controlOf(failure->box), failure->box != PartyBox}});
}

// ---- Handlers -------------------------------------------------------------------------------

void RegisterFilterPanel::SelectionOpt_Click(int index)
{
    const int value = SelectionOpt[static_cast<std::size_t>(index)].value();
    if (value != forms::CheckBox::vbChecked && value != forms::CheckBox::vbUnchecked)
        return;
    const bool on = value == forms::CheckBox::vbChecked;
    enableBox(index, on);
    if (index == MainRegionBox && !on) {
        // Unticking raises the sub-region box's own click, which disables its list.
        SelectionOpt[SubRegionBox].setValue(forms::CheckBox::vbUnchecked);
        RegionList2.setEnabled(false);
    }
    if (index == CategoryBox && !on) {
        // The same for the sub-category box.
        SelectionOpt[SubCategoryBox].setValue(forms::CheckBox::vbUnchecked);
        SubCat.setEnabled(false);
    }
}

FilterRow RegisterPanelRow(RegisterFilterPanel& panel, std::vector<forms::Named> buttons)
{
    std::vector<forms::Cell> column;
    for (forms::Named& b : buttons)
        column.push_back(forms::sized(std::move(b), 1215, 405));
    column.push_back(forms::stretch());
    return {0,
            {forms::sized(forms::Named(panel, "RegisterFilters"), panel.widthTwips(), panel.heightTwips()),
             forms::gap(60), forms::Cell(forms::vbox(column, {.top = 600, .vSpacing = 75}))}};
}

void RegisterFilterPanel::Cat_Change()
{
    if (registerIsItemReport(instance_.variant))
        FollowCategory(Cat, CatListRst, SubCat, SubCatRst);
}

void RegisterFilterPanel::RegionList1_Change()
{
    if (!registerHasRegions(instance_.variant))
        return;
    const db::Value region = RegionList1.boundValue();
    if (RegionList1.matchedWithList() && !region.isNull())
        R2Rst.setRecordSource(
            db::Sql("SELECT * from regions2 where region1id=? order by region2name", {region}));
    else
        R2Rst.setRecordSource(db::Sql("SELECT * from regions2 where region1id=0"));
    (void)R2Rst.tryRefresh();
}

} // namespace reports
