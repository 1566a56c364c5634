#pragma once
// The services editor `ModifyServices` ("Chart of Services"): the service sub categories
// (StockLevel2 rows of the category 'Service', called "categories" on the window) and the
// services of the one shown (StockLevel3 rows of that category), two panels with their lists,
// boxes and Add, Save, Cancel and Delete buttons. Codes and names are typed; the checks and the
// 22 columns a service's Save writes are CatalogueRules.h's. A service has no brand, rack,
// purchase price, re-order level or cost of its own, and one tax shown (the second is kept).
//
// Shown modally from the Maintain menu (right 22). The services listed are those stored under
// the code the current sub category holds in the database: a code being typed over moves
// nothing until it is saved, and then its services go with it. A sub category or service
// stays while it is the only one of its list; a sub category with services, or a service on
// any stock line, is not deleted, and such a service keeps its code. Ctrl+N, Ctrl+S and Esc
// are the services panel's Add, Save and Cancel while it is enabled (Ctrl+N does nothing while
// a service is being added). Choosing another row and closing drop what was typed without
// Save; closing enables Parent->InvTimer, which reloads the shared item list a second later.

#include "masters/CatalogueRules.h"

#include "masters/ChartEditor.h"
#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>

namespace masters {

// The service boxes by the item editor's indexes: 0, 1, 3, 4, 6 and 8 are text boxes, 7 (the
// description) takes several lines; there are no boxes 2, 5, 9 and 10.
class ServiceBoxes {
public:
    forms::TextBox& operator[](int index);
    const forms::TextBox& operator[](int index) const;
    forms::MultiLineTextBox& description() { return description_; }
    const forms::MultiLineTextBox& description() const { return description_; }
    // The text of a box by its index ("" for an index without a box).
    QString text(int index) const;
    void setText(int index, const QString& text);

private:
    std::array<forms::TextBox, 9> boxes_;  // by index; 2, 5 and 7 unused
    forms::MultiLineTextBox description_;
};

class ModifyServices : public detail::ChartEditor {
    Q_OBJECT
public:
    explicit ModifyServices(QWidget* parent = nullptr);
    ~ModifyServices() override;

    // ---- Data sources -----------------------------------------------------------------------
    forms::DataControl SubCatRst{QStringLiteral("SubCatRst"), db::adLockOptimistic,
                                 db::Sql("SELECT * from stocklevel2 where catid like 'SERVICE'")};
    forms::DataControl InvRst{QStringLiteral("InvRst"), db::adLockOptimistic,
                              db::Sql("SELECT * from stocklevel3 where catid like 'XOXOXOXOXOX'")};

    forms::Label TitleLbl{QStringLiteral("CHART OF SERVICES")};

    // ---- Sub category panel ("Service Categories") ------------------------------------------
    MASTERS_LEVEL_CONTROLS(2, 2, "Service Categories");
    forms::Label SubCatCodeLbl{QStringLiteral("Category Code")};
    forms::TextBox SubCatCode;
    forms::Label SubCatCodeTxtLbl{QStringLiteral("Category Name")};
    forms::TextBox SubCatCodeTxt;

    // ---- Services panel ("List of Services") ------------------------------------------------
    MASTERS_LEVEL_CONTROLS(3, 3, "List of Services");
    ServiceBoxes InvTxt;
    forms::Label CodeLbl{QStringLiteral("Service Code")};
    forms::Label NameLbl{QStringLiteral("Service Name")};
    forms::Label DescLbl{QStringLiteral("Service Description")};
    forms::Label PriceLbl{QStringLiteral("Selling Price")};
    forms::Label UnitLbl{QStringLiteral("Measurement Unit")};
    forms::Label TaxLbl{QStringLiteral("Sales Tax Rate")};
    forms::Frame Tax1Frame;
    std::array<forms::OptionButton, 2> T1;
    forms::Label Tax1Lbl{QStringLiteral("%")};
    forms::CheckBox StatusOpt{QStringLiteral("Inactive Service")};
    // Hidden: the second tax, and the check boxes that carry the Yes/No columns.
    forms::Frame Tax2Frame;
    std::array<forms::OptionButton, 2> T2;
    forms::Label Tax2Lbl{QStringLiteral("%")};
    forms::CheckBox Rt1Opt;
    forms::CheckBox Rt2Opt;
    forms::CheckBox VM;
    forms::Label SCFrame{
        QStringLiteral("Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes")};

    // "Rate List" of each panel, the elements 3 and 5 of the print buttons ("PrintBttn[3]",
    // "PrintBttn[5]"): all service sub categories, the one shown.
    forms::CommandButton RateListAll{QStringLiteral("Rate List")};
    forms::CommandButton RateListShown{QStringLiteral("Rate List")};

    // ---- The two levels (each names its frame, list and buttons) ------------------------------
    detail::LevelPanel L2Panel = MASTERS_LEVEL_PANEL(2, 2);
    detail::LevelPanel L3Panel = MASTERS_LEVEL_PANEL(3, 3);

    // ---- State --------------------------------------------------------------------------------
    bool AddingSubCategory = false;
    bool AddingService = false;

    // ---- Handlers (connected by their names; the levels' lists and buttons are ChartEditor's) --
public slots:
    void SubCatCode_Change();
    void PrintBttn_Click(int index);
    void InvTxt_Change(int index);
    void InvTxt_GotFocus(int index);
    void InvTxt_KeyPress(int index, int& keyAscii);
    void T1_Click(int index);
    void T2_Click(int index);
    void Rt1Opt_Click();
    void Rt2Opt_Click();

public:
    void UpdateServiceFrame();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    void buildLayout();
    void setLevels();
    bool saveSubCategory();
    void deleteSubCategory();
    bool saveService();
    void deleteService();
    void focusRefused(inventory::Focus focus);
    // The services stored under the sub category's stored code.
    void showServicesOf(const QString& subCatCode);
    QString storedSubCatCode() const;
    int serviceRowObserver_ = -1;
};

} // namespace masters
