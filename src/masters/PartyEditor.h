#pragma once
// The common frame of the three party editors (ModifyCustomers, ModifySuppliers,
// ModifyBanks): the pane of the party types (the sub types of the editor's fixed main type)
// and the pane of the parties of the chosen type, with the account's fields bound to the
// current row. Each editor is a subclass that adds its own fields, pick lists and rules.
//
// The account finder moves an editor through its public members SubTypeRst, L2List, SubCode,
// AccRst and L3List (AccountFinder.h).

#include "masters/PartyRules.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>
#include <memory>
#include <vector>

class QGridLayout;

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

class PartyEditor : public forms::ModalWindow {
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
    forms::Frame L2Frame;
    forms::DataList L2List;
    forms::Label SubCodeLbl{QStringLiteral("Sub Type Code")};
    forms::TextBox SubCode;
    forms::Label SubCatCodeLbl;
    forms::TextBox SubCatCodeTxt;
    forms::CommandButton AddBttn2{QStringLiteral("Add")};
    forms::CommandButton SaveBttn2{QStringLiteral("Save")};
    forms::CommandButton CancelBttn2{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn2{QStringLiteral("Delete")};

    // ---- The party pane -----------------------------------------------------------------------
    forms::Frame L3Frame;
    forms::DataList L3List;
    forms::CommandButton AddBttn3{QStringLiteral("Add")};
    forms::CommandButton SaveBttn3{QStringLiteral("Save")};
    forms::CommandButton CancelBttn3{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn3{QStringLiteral("Delete")};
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

    // ---- Handlers (connected by their names) ---------------------------------------------------
public slots:
    void L2List_Click();
    void L3List_Click();
    void SubCode_Change();
    void AddBttn2_Click();
    void SaveBttn2_Click();
    void CancelBttn2_Click();
    void DelBttn2_Click();
    void AddBttn3_Click();
    void SaveBttn3_Click();
    void CancelBttn3_Click();
    void DelBttn3_Click();
    void FindBttn_Click();
    void PrintBttn_Click(int index);
    void AccCodeTxt_GotFocus();
    void SubCatCodeTxt_GotFocus();
    void AccBox_GotFocus(int index);

protected:
    PartyEditor(PartyKind kind, QWidget* parent);

    // One row of the fields: caption and box pairs, left to right; a box may have a ".."
    // button after it.
    struct FieldCell {
        QWidget* caption = nullptr;
        QWidget* box = nullptr;
        QWidget* button = nullptr;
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
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void endTypeEdit();
    void endAccountEdit(QWidget* focus);

    PartyKind kind_;
};

} // namespace masters
