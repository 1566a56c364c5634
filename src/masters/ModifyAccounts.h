#pragma once
// The account editor `ModifyAccounts` ("Chart of Accounts"): the three panes of the chart,
// main account types, sub account types and accounts, each with its list, code box, name box
// and buttons. The current main type decides what the sub-type pane lists and the current
// sub type what the account pane lists. Codes are assigned by the window (ChartRules.h); the
// user types names and picks the nature of a new main type.
//
// Shown modally by the Maintain menu (right 12) and by the new-account buttons of other
// windows; it has no rights checks of its own. When it unloads it enables Parent->AccTimer,
// so that the shared account list is reloaded a second later.
//
// The account finder (ChartofAccounts) moves this window through its public data controls,
// lists and the SubCode box; the customer, supplier and bank editors close it as they load
// (ModifyAccounts::loadedInstance()).

#include "masters/ChartEditor.h"
#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>

namespace masters {

class ModifyAccounts : public detail::ChartEditor {
    Q_OBJECT
public:
    explicit ModifyAccounts(QWidget* parent = nullptr);
    ~ModifyAccounts() override;

    // The window while it is loaded, else nullptr.
    static ModifyAccounts* loadedInstance();

    // ---- Data sources -----------------------------------------------------------------------
    forms::DataControl MainTypeRst{QStringLiteral("MainTypeRst"), db::adLockBatchOptimistic,
                                   db::Sql("SELECT typeid, type, natureid from AccLevel1 order by typeid")};
    forms::DataControl SubTypeRst{QStringLiteral("SubTypeRst"), db::adLockOptimistic,
                                  db::Sql("SELECT * from AccLevel2 order by Level2id")};
    forms::DataControl AccRst{QStringLiteral("AccRst"), db::adLockOptimistic,
                              db::Sql("SELECT * from AccLevel3 order by acccode")};
    forms::DataControl FSRst{QStringLiteral("FSRst"), db::adLockReadOnly,
                             db::Sql("SELECT * from fsnature order by natureid")};

    forms::Label TitleLbl{QStringLiteral("CHART OF ACCOUNTS")};

    // ---- Main-type pane -----------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(1, , "Main Account Types");
    forms::Label MainCodeLbl{QStringLiteral("Main Type Code")};
    forms::TextBox MainCode;
    forms::Label FSListLbl{QStringLiteral("Financial Statements Component")};
    forms::DataCombo FSList{forms::DataCombo::dbcDropdownCombo};
    forms::Label CatCodeTxtLbl{QStringLiteral("Main Account Type")};
    forms::TextBox CatCodeTxt;

    // ---- Sub-type pane ------------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(2, 2, "Sub Account Types");
    forms::Label SubCodeLbl{QStringLiteral("Sub Account Code")};
    forms::TextBox SubCode;
    forms::Label SubCatCodeTxtLbl{QStringLiteral("Sub Account Type")};
    forms::TextBox SubCatCodeTxt;

    // ---- Account pane -------------------------------------------------------------------------
    MASTERS_LEVEL_CONTROLS(3, 3, "List of Accounts");
    forms::Label AccCodeLbl{QStringLiteral("Account Code")};
    forms::TextBox AccCode;
    forms::Label AccCodeTxtLbl{QStringLiteral("Account Name")};
    forms::TextBox AccCodeTxt;
    forms::CheckBox AccDefault;
    std::array<forms::TextBox, 19> AccBox;
    forms::CommandButton FindBttn{QStringLiteral("Find")};
    forms::Label DetailLbl;
    forms::Label SCFrame{
        QStringLiteral("Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes")};

    // "Chart" buttons: 0 main-type pane, 1 sub-type pane, 2 account pane.
    std::array<forms::CommandButton, 3> PrintBttn;

    // ---- The three levels (each names its frame, list and buttons) ----------------------------
    detail::LevelPanel L1Panel = MASTERS_LEVEL_PANEL(1, );
    detail::LevelPanel L2Panel = MASTERS_LEVEL_PANEL(2, 2);
    detail::LevelPanel L3Panel = MASTERS_LEVEL_PANEL(3, 3);

    // ---- State --------------------------------------------------------------------------------
    bool AddingMainType = false;
    bool AddingSubType = false;
    bool AddingAccount = false;

    // ---- Handlers (connected by their names; the levels' lists and buttons are ChartEditor's) --
public slots:
    void MainCode_Change();
    void SubCode_Change();
    void FSList_Change();
    void FindBttn_Click();
    void PrintBttn_Click(int index);
    void DetailLbl_Click();

public:
    void UpdateSubTypeFrame();
    void UpdateAccountFrame();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    void buildLayout();
    void setLevels();
    bool saveMainType();
    bool saveSubType();
    bool saveAccount();
    void deleteMainType();
    void deleteSubType();
    void deleteAccount();
    // An edit typed into the row being left is written when it would pass the pane's Save,
    // and dropped otherwise.
    void leaveSubTypeRow();
    void leaveAccountRow();
    void reportWriteFailure(const QString& title);
};

// Registers the account editor ("ModifyAccounts") with the menus' window registry; called
// once at start-up (main.cpp, the test fixture).
void registerMastersChartWindows();

} // namespace masters
