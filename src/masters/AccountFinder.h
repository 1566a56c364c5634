#pragma once
// The account finder `ChartofAccounts` ("Chart of Accounts"): the accounts an editor keeps,
// with their sub type and main type, narrowed as the user types, and a double-click that
// moves the calling editor to the chosen account and closes the finder.
//
// The editor's "Find" button sets Parent->CAType (1 the account editor, 110 banks,
// 120 customers, 210 suppliers) and opens the finder on its own members:
//
//   void ModifyAccounts::FindBttn_Click()
//   {
//       Parent->CAType = 1;
//       masters::OpenAccountFinder({&MainTypeRst, &L1List, &SubTypeRst, &L2List, &SubCode,
//                                   &AccRst, &L3List});
//   }
//   // a party editor: {nullptr, nullptr, &SubTypeRst, &L2List, &SubCode, &AccRst, &L3List}
//
// On a double-click the finder (by Parent->CAType): for 1 re-reads MainTypeRst, moves it to
// the account's main type and selects it in L1List (the editor re-reads its sub types as its
// MainCode box follows); for 1, 110, 120 and 210 re-reads SubTypeRst, moves it to the sub
// type and selects it in L2List, then gives AccRst the accounts of that sub type ("SELECT *
// from Acclevel3 where level2id=" the SubCode box " order by acccode"), reads it, moves it to
// the account and selects it in L3List. For any other CAType the editor is not touched.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

namespace masters {

// The members of the calling editor that the finder moves.
struct AccountFinderTarget {
    forms::DataControl* MainTypeRst = nullptr;  // the account editor only
    forms::DataList* L1List = nullptr;          // the account editor only
    forms::DataControl* SubTypeRst = nullptr;
    forms::DataList* L2List = nullptr;
    forms::TextBox* SubCode = nullptr;
    forms::DataControl* AccRst = nullptr;
    forms::DataList* L3List = nullptr;
};

class ChartofAccounts : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit ChartofAccounts(AccountFinderTarget target = {}, QWidget* parent = nullptr);

    // The accounts listed (read-only).
    forms::DataControl Level3{QStringLiteral("Level3"), db::adLockReadOnly};
    forms::Label TitleLbl{QStringLiteral("Chart of Accounts")};
    forms::Label SearchLbl{QStringLiteral("Search Account")};
    forms::TextBox SearchBox;
    forms::CommandButton RefBttn{QStringLiteral("Refresh")};
    forms::DataGrid InvGrid;
    forms::TextBox ACode;  // hidden: AccCode of the grid's current row

    // The list's query for a CAType: one main type for 110, 120 and 210, every account else.
    static db::Sql QueryFor(int caType);

    // Handlers, connected by their names.
public slots:
    void SearchBox_KeyUp(int& keyCode, int shift);
    void RefBttn_Click();
    void InvGrid_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    AccountFinderTarget target_;
};

// Shows the finder modally for the calling editor (Parent->CAType set by the caller).
void OpenAccountFinder(const AccountFinderTarget& target);

} // namespace masters
