#pragma once
// The bulk item settings windows, one class over the four configurations of BulkSettingsRules.h:
// `InvPrices` ("Inventory Price Settings": purchase and selling prices, with a profit-margin
// update), `InvTaxes` (the sales tax rate Tax1Rate, with a rate update), `InvReorderSettings`
// (re-order levels) and `InvValuation` (the valuation method, by double-click or for every
// listed item). Each is shown modally from the Maintain menu after its right.
//
// The grid lists every inventory item, one category's or one brand's (ItemOpt); a change of
// the choice, of the chosen category or brand, and Cancel reload it, dropping every unsaved
// edit without a question. Edits and the update buttons' results stay in the window's
// recordset until Save writes them all in one transaction; a refused write says "Cannot Save"
// and keeps the edits on screen. A typed value that fails its column's check is refused
// silently and the user stays in the cell; Enter moves on to the next cell.

#include "masters/BulkSettingsRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>

namespace masters {

class InvBulkSettings : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit InvBulkSettings(bulk::Setting setting, QWidget* parent = nullptr);

    const bulk::BulkWindow& config() const { return config_; }
    // The option chosen in ItemOpt.
    bulk::Choice choice() const;

    // The category and brand lists' rows.
    db::Recordset CatRst;
    db::Recordset BrandRst;

    forms::Label Heading;
    std::array<forms::OptionButton, 3> ItemOpt;
    forms::DataCombo CatList{forms::DataCombo::dbcDropdownList};
    forms::DataCombo BrandList{forms::DataCombo::dbcDropdownList};
    forms::DataControl InvRst{QStringLiteral("InvRst"), db::adLockBatchOptimistic};
    forms::DataGrid Grid;
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    // InvPrices
    forms::Label ProfitLbl{QStringLiteral("Set                  % Profit Margin on Purchase Price of all Items.")};
    forms::TextBox ProfitTxt;
    forms::CommandButton UpdateBttn{QStringLiteral("Update")};
    // InvTaxes
    forms::Label TaxLbl{QStringLiteral("Set                  % rate on all Items.")};
    forms::TextBox TaxTxt;
    forms::CommandButton UpdateGST{QStringLiteral("Update GST")};
    // InvValuation
    forms::CommandButton PPBttn{QStringLiteral("Set Manual Cost on all Items.")};
    forms::CommandButton WABttn{QStringLiteral("Set Weighted Average on all Items")};
    forms::Label HintLbl{QStringLiteral("Double-click on selected item to change cost valuation method.")};

public slots:
    void ItemOpt_Click(int index);
    void CatList_Change();
    void BrandList_Change();
    void Grid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void Grid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void Grid_KeyPress(int& keyAscii);
    void Grid_DblClick();
    void UpdateBttn_Click();
    void UpdateGST_Click();
    void PPBttn_Click();
    void WABttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void layoutControls();
    // Gives InvRst the query of the current choice and re-reads it.
    void reload();
    // Writes `value` into `field` of every listed row, first to last.
    void setEveryRow(const QString& field, const std::function<db::Value(int row)>& value);

    const bulk::BulkWindow& config_;
};

class InvPrices : public InvBulkSettings {
    Q_OBJECT
public:
    explicit InvPrices(QWidget* parent = nullptr) : InvBulkSettings(bulk::Setting::Prices, parent) {}
};

class InvTaxes : public InvBulkSettings {
    Q_OBJECT
public:
    explicit InvTaxes(QWidget* parent = nullptr) : InvBulkSettings(bulk::Setting::Taxes, parent) {}
};

class InvReorderSettings : public InvBulkSettings {
    Q_OBJECT
public:
    explicit InvReorderSettings(QWidget* parent = nullptr) : InvBulkSettings(bulk::Setting::Reorder, parent) {}
};

class InvValuation : public InvBulkSettings {
    Q_OBJECT
public:
    explicit InvValuation(QWidget* parent = nullptr) : InvBulkSettings(bulk::Setting::Valuation, parent) {}
};

// Registers the four windows under their menu names.
void registerBulkSettingsWindows();

} // namespace masters
