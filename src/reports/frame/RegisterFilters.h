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
//   - ValidateFilters checks the ticked boxes in the variant's order and reports the first
//     that fails (information icon, "Invalid ..." title); a failing list gets the focus before
//     the message, the party code box after it.

#include "reports/frame/CodePicker.h"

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
enum class RegisterVariant { SaleReport, PurchaseReport, Settlement, ReceiptPayment, Balances, BalanceType };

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

// The twelve register and settlement windows and the two balance lists with filters.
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
};
constexpr int kRegisterBoxCount = 8;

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
// balance list 2, 6, 7, 4, 5, 1; the vendor balance list 2; the others 2, 0, 1.
QList<int> FilterCheckOrder(RegisterVariant variant);
// The first ticked box whose value is invalid, with its message; nullopt when all pass.
std::optional<FilterFailure> FirstInvalidFilter(const FilterReadings& readings, RegisterVariant variant,
                                                RegisterSide side, FilterWording wording);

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
    // The panel's size in twips; the window places its grid below it.
    int widthTwips() const { return 11700; }
    int heightTwips() const;

    // The window's load: reads the lists, places the pop-up list, sets the default period
    // (for `today`) and leaves every box unticked.
    void load(const QDate& today = QDate::currentDate());
    // The window's unload: closes the panel's recordsets.
    void unload();

    // The check of the three buttons: true when every ticked filter holds a valid value;
    // otherwise one message has been shown, the focus moved, and false.
    bool ValidateFilters(FilterWording wording);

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

    // The lists' rows, read at load.
    db::Recordset SubListRst;
    db::Recordset EmpListRst;
    db::Recordset DeptListRst;
    db::Recordset SectorListRst;
    db::Recordset RegionListRst;
    forms::DataControl R2Rst{QStringLiteral("R2Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions2 where region1id=0")};

    // The party code picker's pop-up (children of the host window).
    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::Timer AListTimer{200};
    bool AListFocus = false;

public slots:
    void SelectionOpt_Click(int index);
    void RegionList1_Change();

private:
    void layoutControls();
    void bindListFields();
    void enableBox(int box, bool on);
    QWidget* controlOf(int box);

    RegisterInstance instance_;
    CodePicker picker_;
};

} // namespace reports
