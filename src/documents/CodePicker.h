#pragma once
// The code picker: an account code box, the name box(es) beside it and a pick list of accounts
// that pops up under the box while the user types. It is the model of every account picker of
// the document windows.
//
// The plain rules (which text is a code, the list queries, the look-up in the shared account
// list) are functions here; the class CodePicker runs the steps of the boxes, the list and its
// timer for a window, which keeps the controls as its own members and calls the picker from
// its handlers (BankCode_GotFocus, AccCodeList_KeyPress, IListTimer_Timer, ...).

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace documents {

// The fixed main types of the chart of accounts (`AccLevel3.Level1ID`).
inline constexpr int kCashType = 100;
inline constexpr int kBankType = 110;
inline constexpr int kCustomerType = 120;
inline constexpr int kSupplierType = 210;

// The longest text a code box holds (an account code has 8 digits).
inline constexpr int kCodeBoxLength = 8;

// The account code a box's text names: a whole number written in plain digits (blanks around
// allowed). Any other text, numeric or not ("1,000", "1e3", "(5)", "12.5", ""), names no code.
std::optional<long long> AccountCodeOf(const QString& text);

// The rows of the pick list: acccode, accname and Account (the code, two blanks and the name),
// in code order, of the given main types (every account when there is none). With a typed
// text, only the accounts whose code or name contains it, without regard to case; the text is
// bound as typed, so a '%' or '_' in it acts as a wildcard, and an apostrophe narrows like any
// other character.
db::Sql AccountListSql(const QList<int>& mainTypes, const QString& typed = QString());

// The outcome of looking a code box's text up in the shared account list.
struct AccountLookup {
    enum Result {
        Found,      // the list's current row is the account
        NotFound,   // no such account, or the text names no code
        NotLoaded,  // a code, but the shared list has no rows yet: no look-up was made
    };
    Result result = NotFound;
    // The found row's columns (Null as an empty text).
    QString accName;
    QString empId;
    QString address;
    QString phone;
};

// Looks the text up in the shared account list (all accounts in code order): a code is
// searched from the first row with "AccCode = "; the list's current row is left where the
// search ends. A closed list counts as one without rows.
AccountLookup LookupAccount(db::Recordset& accountList, const QString& codeText);

// The pick list of a window and the code boxes (and line grid) it serves.
//
// The window keeps the controls (the list, its row source, the hidden box bound to the row
// source's AccCode, the list timer, the focus flag) and calls the picker from the handlers
// named after them. One list may serve several boxes and a line grid: the box or grid that
// got the focus last is the one the list fills (`PickTarget` on the voucher windows).
//
//   picker.addBox({.id = 2, .code = &BankCode, .name = &BankAcc, .mainTypes = {110},
//                  .onLookup = ..., .afterChange = [this] { CashBankBalance(); }});
//   void BankCode_GotFocus() { picker.boxGotFocus(2); }
//   void BankCode_Change()   { picker.boxChange(2); }
//   void IListTimer_Timer()  { picker.timerTick(); }
class CodePicker {
public:
    // A code box the list serves.
    struct Box {
        int id = 0;                          // the window's PickTarget value for the box
        forms::TextBox* code = nullptr;      // the code box
        forms::TextBox* name = nullptr;      // the name box: filled from the account, and where
                                             // Enter sends the focus
        QList<int> mainTypes;                // the accounts the list offers (empty: all)
        // After the look-up of every change (step 4.4 and on): the result, with the name box
        // already filled or cleared as the look-up says.
        std::function<void(const AccountLookup&)> onLookup;
        // After every change, whatever the look-up gave (the balance of the voucher windows).
        std::function<void()> afterChange;
        // Extra name boxes cleared and filled with the name box (the journal's address and
        // telephone): they take the found row's address and phone.
        forms::TextBox* address = nullptr;
        forms::TextBox* phone = nullptr;
    };
    // The line grid the list serves: what it does with a chosen account, and how the focus
    // returns to it.
    struct Grid {
        int id = 0;
        std::function<void(const QString& code, const QString& name)> take;
        std::function<void()> focus;
    };

    CodePicker(forms::DataList& list, forms::DataControl& rowSource, forms::TextBox& currentRowBox,
               forms::Timer& timer, bool& focusFlag, int* pickTarget = nullptr);

    void addBox(const Box& box);
    void setGrid(const Grid& grid);
    // The shared account list the boxes look codes up in (Parent->AccListRst).
    void setAccountList(std::function<db::Recordset*()> accountList) { accountList_ = std::move(accountList); }
    // The pick list's height in twips (its width follows the box it serves).
    void setListHeight(int twips) { listHeight_ = twips; }

    // ---- A code box (the steps of its handlers) ---------------------------------------------
    void boxGotFocus(int id);
    void boxKeyUp(int id);
    void boxKeyDown(int id, int& keyCode, int shift);
    AccountLookup boxChange(int id);
    void boxLostFocus(int id);

    // ---- The list --------------------------------------------------------------------------
    void listClick();
    void listKeyDown(int& keyCode, int shift);
    void listDblClick();
    void listGotFocus();
    void listLostFocus();
    void timerTick();

    // ---- The line grid ---------------------------------------------------------------------
    void gridGotFocus();
    void gridLostFocus();
    // Up or Down in the grid while the list is shown: into the list.
    bool gridArrowKey();
    // The account cell starts being edited: the list at a place of the window (twips), on
    // its first row, shown.
    void showForGrid(int leftTwips, int topTwips, int widthTwips);
    // A key released in the account column: the list narrowed to the cell's text (all
    // accounts for an empty cell); a failed query keeps the rows.
    void gridRequery(const QString& cellText);
    // The current cell left the account column.
    void gridLeftAccountCell();

    bool listVisible() const;
    int currentTarget() const { return current_; }

private:
    Box* box(int id);
    void setTarget(int id);
    bool setSource(const db::Sql& sql);
    void placeUnder(const Box& b);
    void enterList();
    void takeIntoBox(Box& b);
    void takeIntoGrid();
    QString rowField(const char* field) const;

    forms::DataList& list_;
    forms::DataControl& rowSource_;
    forms::TextBox& currentRowBox_;
    forms::Timer& timer_;
    bool& focusFlag_;
    int* pickTarget_;
    std::vector<Box> boxes_;
    std::optional<Grid> grid_;
    std::function<db::Recordset*()> accountList_;
    int current_ = 0;
    int listHeight_ = 2985;
};

} // namespace documents
