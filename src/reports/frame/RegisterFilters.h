#pragma once
// The filter panel of the register and settlement report windows: one component for every
// window that lists sale or purchase documents, in four variants and on two sides.
//
//   variant          boxes (SelectionOpt)               TypeOption  Excel
//   SaleReport       0..7 (party, employee, party type,   yes         yes
//                    period, sector, department,
//                    main region, sub region)
//   PurchaseReport   0..3                                 yes         yes
//   Settlement       0..3                                 no          no
//   ReceiptPayment   0..3                                 no          no
//   Balances         1, 2, 4..7 (no party, no period)     no          no
//   BalanceType      2 (the party type alone)             no          no
//   ItemSale         0..9 (the SaleReport boxes, item     yes         yes
//                    category and sub category)
//   ItemPurchase     0..3, 8, 9                           yes         yes
//
// The side decides the party words ("Customer" / "Vendor") and the party-type list (sub types
// of main type 120 or 210). The window owns its buttons and its report; the panel owns the
// filter controls, their lists, the party code picker and the checks:
//
//   RegisterFilterPanel Filters{RegisterInstanceFor("SaleReport"), this};
//   void Form_Load()    { placeAt(0, 0); Filters.load(); ShowReport(); }
//   void ViewBttn_Click() { if (Filters.ValidateFilters(FilterWording::View)) ShowReport(); }
//   void Form_Unload(bool&) { Filters.unload(); ReportRst.Close(); }
//   ... RegisterFilterValues v = Filters.values();   // what the report's query reads
//
// Behaviour:
//   - at load every box is unticked and its controls disabled (box 7 too), TypeOption 0 is
//     chosen, the lists are read once (the sub-region list is read again on every change of
//     the main region) and the period pickers hold the default period (DefaultRegisterPeriod);
//   - ticking a box enables its controls, unticking disables them; nothing is cleared, and
//     unticking "Main Region" unticks and disables "Sub Region" too;
//   - a filter counts only while its box is ticked; a list's value is the bound column of the
//     entry its text matches; the party's value is the text of ACodeTxt, valid while the
//     picker shows a name in Acc (an account of any main type);
//   - ValidateFilters checks the ticked boxes in the variant's order (or the order a window
//     gives for a button) and reports the first that fails (information icon, "Invalid ..."
//     title); a failing list gets the focus before the message, the party code box after it;
//   - the item variants: the category list offers every category but 'Service'; choosing one
//     lists its sub categories (SubCatRst) and empties the sub-category box; ticking "Item
//     Category" enables "Sub Category", unticking it unticks and disables it ("Sub Category"
//     is enabled at load, so it can be ticked before a category is chosen).

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/frame/StockCategories.h"

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

namespace reports {

enum class RegisterSide { Sale, Purchase };
// Balances: the customer balance list's boxes (party type, employee, sector, department, main
// and sub region; no party, no period); BalanceType: the vendor balance list's party type alone.
// ItemSale, ItemPurchase: the item summaries, with the item category and sub-category boxes.
enum class RegisterVariant { SaleReport, PurchaseReport, Settlement, ReceiptPayment, Balances, BalanceType, ItemSale,
                             ItemPurchase };

// One window that carries the panel.
struct RegisterInstance {
    QString window;                         // the window's name ("SaleReport")
    RegisterSide side = RegisterSide::Sale;
    QString caption;                        // the window's caption
    QString heading;                        // the heading label over the panel
    RegisterVariant variant = RegisterVariant::SaleReport;
    int listLeft = 4920;                    // where the party pop-up list opens, twips
    int listTop = 1440;
};

// The twelve register and settlement windows, the two balance lists with filters and the two
// item summaries.
const QList<RegisterInstance>& RegisterInstances();
// The instance of a window; an instance with an empty window name when the table has none.
RegisterInstance RegisterInstanceFor(const QString& window);

// The indexes of SelectionOpt, the same on every window.
enum RegisterBox : int {
    PartyBox = 0,
    EmployeeBox = 1,
    PartyTypeBox = 2,
    PeriodBox = 3,
    SectorBox = 4,
    DepartmentBox = 5,
    MainRegionBox = 6,
    SubRegionBox = 7,
    CategoryBox = 8,
    SubCategoryBox = 9,
};
constexpr int kRegisterBoxCount = 10;

// Whether a variant carries a box, the invoice-kind options, the Excel button.
bool HasRegisterBox(RegisterVariant variant, int box);
bool HasTypeOption(RegisterVariant variant);
bool HasExcelButton(RegisterVariant variant);

// The default period: today in both pickers when it lies within the year (both bounds
// included), otherwise the year's first and last day.
struct RegisterPeriod {
    QDate from;
    QDate to;
};
RegisterPeriod DefaultRegisterPeriod(const QDate& today, const QDate& fyStart, const QDate& fyEnd);

// The wording of the checks: Display and Excel use View, Print uses Print.
enum class FilterWording { View, Print };

// What the checks read of the panel: for each box whether it is ticked and whether its
// control holds a valid value (a list text matching an entry; a party code naming an account).
struct FilterReadings {
    std::array<bool, kRegisterBoxCount> ticked{};
    std::array<bool, kRegisterBoxCount> valid{};
};

struct FilterFailure {
    int box = -1;
    QString title;
    QString text;
};

// The boxes in the order they are checked: sale report windows 2, 0, 6, 7, 4, 5, 1; the
// balance list 2, 6, 7, 4, 5, 1; the vendor balance list 2; the item summaries the order of
// their Display (ItemReportCheckOrder); the others 2, 0, 1.
QList<int> FilterCheckOrder(RegisterVariant variant);
// The first ticked box whose value is invalid, with its message; nullopt when all pass.
std::optional<FilterFailure> FirstInvalidFilter(const FilterReadings& readings, RegisterVariant variant,
                                                RegisterSide side, FilterWording wording);
// The same over the boxes of `order`, in that order.
std::optional<FilterFailure> FirstInvalidFilter(const FilterReadings& readings, RegisterVariant variant,
                                                const QList<int>& order, RegisterSide side, FilterWording wording);

// What a report's query reads of the panel. A value is Null when its list text matches no
// entry (the checks refuse such a ticked filter before a query runs).
struct RegisterFilterValues {
    std::array<bool, kRegisterBoxCount> ticked{};
    db::Value partyType;   // SubList: Level2ID
    QString partyCode;     // ACodeTxt
    db::Value employee;    // EmployeeList: Empid
    db::Value department;  // EmpDeptt: department
    db::Value sector;      // SectorList: sectorID
    db::Value mainRegion;  // RegionList1: region1ID
    db::Value subRegion;   // RegionList2: Region2ID
    db::Value category;    // Cat: catid
    db::Value subCategory; // SubCat: SubCatID
    QDate from;            // DateFrom
    QDate to;              // DateTo
    int typeOption = 0;    // TypeOption: 0 all, 1 with sales tax, 2 without

    bool on(int box) const { return box >= 0 && box < kRegisterBoxCount && ticked[static_cast<std::size_t>(box)]; }
};

class RegisterFilterPanel : public QWidget {
    Q_OBJECT
public:
    // Builds the panel's controls in `host` (the report window): the panel's own widget holds
    // the filter row at the top of the window; the party pop-up list and its data control
    // are the host's children, so that the list opens over the grid.
    RegisterFilterPanel(RegisterInstance instance, QWidget* host);
    ~RegisterFilterPanel() override;

    const RegisterInstance& instance() const { return instance_; }
    // The panel's size in twips; the window places its grid below it. A panel with the invoice
    // kinds is as wide as their frame leaves it, right of the party's code and name boxes.
    int widthTwips() const;
    int heightTwips() const;

    // The window's load: reads the lists, places the pop-up list, sets the default period
    // (for `today`) and leaves every box unticked.
    void load(const QDate& today = QDate::currentDate());
    // The window's unload: closes the panel's recordsets.
    void unload();

    // The check of the three buttons: true when every ticked filter holds a valid value;
    // otherwise one message has been shown, the focus moved, and false.
    bool ValidateFilters(FilterWording wording);
    // The same over the boxes of `order` (a button that checks other boxes than the variant's).
    bool ValidateFilters(FilterWording wording, const QList<int>& order);

    FilterReadings readings() const;
    RegisterFilterValues values() const;
    bool ticked(int box) const;
    int typeOption() const;

    // ---- Controls ----------------------------------------------------------------------------
    forms::Label Heading;
    std::array<forms::CheckBox, kRegisterBoxCount> SelectionOpt;
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::DataCombo SubList;
    forms::DataCombo EmployeeList;
    forms::DataCombo EmpDeptt;
    forms::DataCombo SectorList;
    forms::DataCombo RegionList1;
    forms::DataCombo RegionList2;
    forms::DatePicker DateFrom;
    forms::Label EndLbl{QStringLiteral("To")};
    forms::DatePicker DateTo;
    forms::Frame TypeFrame;
    std::array<forms::OptionButton, 3> TypeOption;
    forms::DataCombo Cat;     // the item variants: item category
    forms::DataCombo SubCat;  //   and its sub category

    // The lists' rows, read at load.
    db::Recordset SubListRst;
    db::Recordset EmpListRst;
    db::Recordset DeptListRst;
    db::Recordset SectorListRst;
    db::Recordset RegionListRst;
    forms::DataControl R2Rst{QStringLiteral("R2Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions2 where region1id=0")};
    db::Recordset CatListRst;    // the item variants' categories
    forms::DataControl SubCatRst{QStringLiteral("SubCatRst"), db::adLockReadOnly,
                                 NoSubCategoriesSql()};  // and the sub categories of the chosen one

    // The party code picker's pop-up (children of the host window).
    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::Timer AListTimer{200};
    bool AListFocus = false;

public slots:
    void SelectionOpt_Click(int index);
    void RegionList1_Change();
    void Cat_Change();

private:
    void layoutControls();
    void bindListFields();
    void enableBox(int box, bool on);
    QWidget* controlOf(int box);

    RegisterInstance instance_;
    CodePicker picker_;
};

// The panel as its window's first row of the layout, the window's buttons (Display, Print,
// Excel) in a column beside it at their designed size.
FilterRow RegisterPanelRow(RegisterFilterPanel& panel, std::vector<forms::Named> buttons);

} // namespace reports
