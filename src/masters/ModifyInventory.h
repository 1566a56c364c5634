#pragma once
// The stock catalogue editor `ModifyInventory` ("Chart of Inventory"): three panels, one above
// the other, for categories, sub categories and items, each with its list, its boxes and its
// Add, Save, Cancel and Delete buttons. The current category decides what the sub category
// panel lists and the current sub category what the item panel lists. Category codes are
// typed; sub category and item codes are proposed by the window (InventoryRules.h). The
// services category is never shown here.
//
// Shown modally by the Maintain menu (right 22) and by the New Item buttons of the document
// windows; it has no rights checks of its own. Every Save and Delete writes its row at once;
// a category with sub categories, a sub category with items (inactive ones too) and an item on
// any stock line are not deleted. Find opens the catalogue browser, ".." the brand editor. Choosing
// another row and closing the window drop what was typed without Save. When it unloads it
// asks the welcome window to refresh its figures and enables Parent->InvTimer, so that the
// shared item list is reloaded a second later.

#include "masters/ChartEditor.h"
#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>

namespace masters {

class ModifyInventory : public detail::ChartEditor {
    Q_OBJECT
public:
    explicit ModifyInventory(QWidget* parent = nullptr);
    ~ModifyInventory() override;

    // ---- Data sources -----------------------------------------------------------------------
    forms::DataControl CatRst{
        QStringLiteral("CatRst"), db::adLockOptimistic,
        db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by catid")};
    forms::DataControl SubCatRst{QStringLiteral("SubCatRst"), db::adLockOptimistic,
                                 db::Sql("SELECT * from stocklevel2 where catid like '0X0X0X0'")};
    forms::DataControl InvRst{QStringLiteral("InvRst"), db::adLockOptimistic,
                              db::Sql("SELECT * from Stocklevel3 where subcatid like '0X0X0X0X0'")};
    forms::DataControl BrandRst{QStringLiteral("BrandRst"), db::adLockOptimistic,
                                db::Sql("SELECT * from brands order by brandname")};

    forms::Label TitleLbl{QStringLiteral("CHART OF INVENTORY")};

    // ---- Category panel ---------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(1, , "Inventory Categories");
    forms::Label CatCodeLbl{QStringLiteral("Main Category Code")};
    forms::TextBox CatCode;
    forms::Label CatCodeTxtLbl{QStringLiteral("Main Category Name")};
    forms::TextBox CatCodeTxt;

    // ---- Sub category panel -----------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(2, 2, "Sub Inventory Categories");
    forms::Label SubCatCodeLbl{QStringLiteral("Sub Category Code")};
    forms::TextBox SubCatCode;
    forms::Label SubCatCodeTxtLbl{QStringLiteral("Sub Category Name")};
    forms::TextBox SubCatCodeTxt;

    // ---- Item panel ---------------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(3, 3, "List of Inventory Items");
    // 0 code, 1 name, 2 purchase price, 3 selling price, 4 unit, 5 re-order quantity,
    // 6 second tax rate (hidden), 7 description, 8 sales tax rate, 9 valuation cost, 10 rack.
    std::array<forms::TextBox, 11> InvTxt;
    forms::Label CodeLbl{QStringLiteral("Item Code")};
    forms::Label UnitLbl{QStringLiteral("Measurement Unit")};
    forms::Label NameLbl{QStringLiteral("Item Name")};
    forms::Label DescLbl{QStringLiteral("Item Description")};
    forms::Label BrandLbl{QStringLiteral("Brand Name")};
    forms::Label RackLbl{QStringLiteral("Rack No.")};
    forms::Label PurchaseLbl{QStringLiteral("Purchase Price")};
    forms::Label PriceLbl{QStringLiteral("Selling Price")};
    forms::Label ReorderLbl{QStringLiteral("Re-Order Quantity")};
    forms::Label TaxLbl{QStringLiteral("Sales Tax Rate")};
    forms::Label CostLbl{QStringLiteral("Valuation Cost")};
    forms::DataCombo BrandList{forms::DataCombo::dbcDropdownCombo};
    forms::CommandButton BrandBttn{QStringLiteral("..")};
    forms::CheckBox StatusOpt{QStringLiteral("Inactive Item")};
    // Hidden check boxes bound to the Yes/No columns; the options show them.
    forms::CheckBox Rt1Opt;
    forms::CheckBox Rt2Opt;
    forms::CheckBox VM;
    forms::Frame Tax1Frame;
    std::array<forms::OptionButton, 2> T1;
    forms::Label Tax1Lbl{QStringLiteral("%")};
    forms::Frame Tax2Frame;  // the second tax is not shown
    std::array<forms::OptionButton, 2> T2;
    forms::Label Tax2Lbl{QStringLiteral("%")};
    forms::Frame CostFrame{QStringLiteral("Cost Valuation Method")};
    std::array<forms::OptionButton, 2> CostOpt;
    forms::CommandButton FindBttn{QStringLiteral("Find")};
    forms::Label SCFrame{
        QStringLiteral("Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes")};

    // "Chart" and "Price List" of each panel (0 and 1 categories, 2 and 3 sub categories,
    // 4 and 5 items), "Small Label" (6) and "A4 Label" (7) of the current item.
    std::array<forms::CommandButton, 8> PrintBttn;

    // ---- The three levels (each names its frame, list and buttons) ----------------------------
    detail::LevelPanel L1Panel = MASTERS_LEVEL_PANEL(1, );
    detail::LevelPanel L2Panel = MASTERS_LEVEL_PANEL(2, 2);
    detail::LevelPanel L3Panel = MASTERS_LEVEL_PANEL(3, 3);

    // ---- State --------------------------------------------------------------------------------
    bool AddingCategory = false;
    bool AddingSubCategory = false;
    bool AddingItem = false;

    // ---- Handlers (connected by their names; the levels' lists and buttons are ChartEditor's) --
public slots:
    void CatCode_Change();
    void SubCatCode_Change();
    void FindBttn_Click();
    void BrandBttn_Click();
    void BrandList_GotFocus();
    void PrintBttn_Click(int index);
    void InvTxt_Change(int index);
    void InvTxt_GotFocus(int index);
    void InvTxt_KeyPress(int index, int& keyAscii);
    void T1_Click(int index);
    void T2_Click(int index);
    void CostOpt_Click(int index);
    void Rt1Opt_Click();
    void Rt2Opt_Click();
    void VM_Click();

public:
    void UpdateSubCategoryFrame();
    void UpdateItemFrame();

    // Shows an item of the catalogue: the category list reloaded and moved to its category,
    // the sub category list (which follows it) to its sub category and the item list to the
    // item. What was typed without Save is dropped. The catalogue browser's double-click.
    void ShowItem(const QString& catId, const QString& subCatId, const QString& itemCode);
    // The editor while it is loaded (the one the catalogue browser moves), else nullptr.
    static ModifyInventory* loaded();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    void buildLayout();
    void setLevels();
    bool saveCategory();
    bool saveSubCategory();
    bool saveItem();
    void deleteItem();
    void focusRefused(int focus);
    void reportWriteFailure();
    int itemRowObserver_ = -1;
};

// Registers the catalogue's windows with the menus' window registry: the stock catalogue editor
// ("ModifyInventory"), the services editor ("ModifyServices"), the location and brand editors
// ("InvLocations", "InvBrands") and the catalogue browser ("ChartofInventory", for the loaded
// editor); called once at start-up (main.cpp, the tests).
void registerMastersInventoryWindows();

} // namespace masters
