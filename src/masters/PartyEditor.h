#pragma once
// The common frame of the three party editors (ModifyCustomers, ModifySuppliers,
// ModifyBanks): the pane of the party types (the sub types of the editor's fixed main type)
// and the pane of the parties of the chosen type, with the account's fields bound to the
// current row. Each editor is a subclass that adds its own fields, pick lists and rules.
//
// The account finder moves an editor through its public members SubTypeRst, L2List, SubCode,
// AccRst and L3List (AccountFinder.h).

#include "masters/ChartEditor.h"
#include "masters/LevelPanel.h"
#include "masters/PartyRules.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace masters {

// The account boxes 0 to 14, each bound to its column of AccLevel3 (the same index and column
// in the four account editors): single-line boxes, but the address (1) and the remarks (14),
// which take several lines.
class AccountBoxes {
public:
    AccountBoxes();
    ~AccountBoxes();

    static constexpr int kCount = 15;
    static bool isMultiLine(int index) { return index == 1 || index == 14; }
    static const char* column(int index);

    QString text(int index) const;
    void setText(int index, const QString& text);
    QWidget& operator[](int index) { return *widgets_[static_cast<size_t>(index)]; }
    forms::TextBox& line(int index);            // a box that is not 1 or 14
    forms::MultiLineTextBox& multi(int index);  // box 1 or 14
    void bind(forms::DataControl& source);
    void selectWhole(int index);

private:
    std::array<std::unique_ptr<QWidget>, kCount> widgets_;
};

class PartyEditor : public detail::ChartEditor {
    Q_OBJECT
public:
    ~PartyEditor() override;

    PartyKind kind() const { return kind_; }
    int mainType() const { return MainTypeOf(kind_); }

    // ---- Data controls ----------------------------------------------------------------------
    forms::DataControl SubTypeRst;  // the party types: "SELECT * from acclevel2 where typeid=..."
    forms::DataControl AccRst;      // the parties of the current type
    bool AddingSubType = false;
    bool AddingAccount = false;

    forms::Label TitleLbl;

    // ---- The party type pane ----------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(2, 2, "");
    forms::Label SubCodeLbl{QStringLiteral("Sub Type Code")};
    forms::TextBox SubCode;
    forms::Label SubCatCodeLbl;
    forms::TextBox SubCatCodeTxt;

    // ---- The party pane -----------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(3, 3, "");
    forms::CommandButton FindBttn{QStringLiteral("Find")};
    forms::Label SCFrame;
    forms::Label AccCodeLbl{QStringLiteral("Account Code")};
    forms::TextBox AccCode;
    forms::Label AccCodeTxtLbl{QStringLiteral("Account Name")};
    forms::TextBox AccCodeTxt;
    forms::CheckBox AccDefault;
    AccountBoxes AccBox;
    std::array<forms::Label, AccountBoxes::kCount> AccBoxLbl;
    // "Chart" buttons: 1 in the type pane, 2 in the party pane (0 is the account editor's).
    std::array<forms::CommandButton, 3> PrintBttn;

    // ---- The two levels (each names its frame, list and buttons) ------------------------------
    detail::LevelPanel L2Panel = MASTERS_LEVEL_PANEL(2, 2);
    detail::LevelPanel L3Panel = MASTERS_LEVEL_PANEL(3, 3);

    // ---- Handlers (connected by their names; the levels' lists and buttons are ChartEditor's) --
public slots:
    void SubCode_Change();
    void FindBttn_Click();
    void PrintBttn_Click(int index);
    void AccBox_GotFocus(int index);

protected:
    PartyEditor(PartyKind kind, QWidget* parent);

    // One row of the fields: caption and box pairs, left to right; a box may have a ".."
    // button after it.
    struct FieldCell {
        forms::Named caption;
        forms::Named box;
        std::optional<forms::Named> button;
        bool wholeRow = false;  // the box spans the row's boxes and captions (a cell alone in its row)
    };
    using FieldRow = std::vector<FieldCell>;
    // Lays out the fields (code and name first) and sets the tab order in the same order.
    void layOutFields(const std::vector<FieldRow>& rows);
    // A row of account boxes by index, each with its caption.
    FieldRow boxes(std::initializer_list<int> indexes);
    void setBoxCaption(int index, const char* caption);

    // Enabling the party pane: enabled with its key hint shown while a type exists.
    void UpdatePartyFrame();

    // ---- What the editors add ---------------------------------------------------------------
    virtual void openLists() {}
    virtual void closeLists() {}
    // The customer's pick lists into the Save's entry.
    virtual void readPickLists(AccountEntry& entry) {}
    virtual void focusRefused(SaveFocus focus);
    // Where the focus goes after the party pane's Add.
    virtual QWidget* addFocus() { return &AccCodeTxt; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    void setLevels();
    bool saveSubType();
    void deleteSubType();
    bool saveAccount();
    void deleteAccount();

    PartyKind kind_;
};

} // namespace masters
