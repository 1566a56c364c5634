#pragma once
// The pick list of the document windows: a code box, the name box(es) beside it and a list of
// accounts, items or parties that pops up under the box while the user types, and that can
// also serve the code column of a line grid.
//
// What differs between an account, an item and a party list is a PickConfig: the list's
// query, the fields it shows and binds, the shared list a typed code is looked up in and how,
// which text names a code, and a few sizes. AccountPick, PartyPick and ItemPick give the
// configurations the windows use. The class PickList runs the steps of the boxes, the list,
// the grid and the timer for a window, which keeps the controls as its own members and calls
// the pick list from its handlers (BankCode_GotFocus, AccCodeList_KeyDown, IListTimer_Timer).

#include "documents/PickLookups.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace documents {

// ---- The configurations of the windows' lists (over the shared lists of `Parent`) -------

// Accounts of the given main types (all when none), looked up by number in the whole chart
// (Parent->AccListRst with "AccCode = "), so a box accepts any account whatever its list offers.
PickConfig AccountPick(const QList<int>& mainTypes = {});

// The customers and suppliers of a party box: the account list of those types, whose detail
// boxes take the party's address and telephone.
PickConfig PartyPick(const QList<int>& mainTypes = {kCustomerType, kSupplierType});

// Active items of the chosen list, a typed code looked up in the whole catalogue
// (Parent->InvListRst with "ItemCode like ", the text as typed: a '*' matches any rest).
PickConfig ItemPick(ItemQuery query = ItemQuery::Stock);

// ---- The pick list of a window --------------------------------------------------------------

// The row the user took from the list: its code and name, and the row source standing on it.
struct PickRow {
    QString code;
    QString name;
    const db::Recordset* row = nullptr;
    // A field of the row ("" for Null or no such field).
    QString text(const QString& field) const;
};

// The pick list of a window and the code boxes (and line grid) it serves.
//
// The window keeps the controls (the list, its row source, the hidden box bound to the row
// source's code, the list timer, the focus flag) and calls the pick list from the handlers
// named after them. One list may serve several boxes and a line grid: the box or grid that
// got the focus last is the one the list fills (`PickTarget` on the voucher windows).
//
//   PickList picker(AccountPick(), AccCodeList, AccCodes, AccCodeTxt, IListTimer, PickFocus, &PickTarget);
//   picker.addBox({.id = 2, .code = &BankCode, .name = &BankAcc, .query = AccountQuery({110}),
//                  .onLookup = ..., .afterChange = [this] { CashBankBalance(); }});
//   void BankCode_GotFocus() { picker.boxGotFocus(2); }
//   void BankCode_Change()   { picker.boxChange(2); }
//   void IListTimer_Timer()  { picker.timerTick(); }
class PickList {
public:
    // A code box the list serves.
    struct Box {
        int id = 0;                          // the window's PickTarget value for the box
        forms::TextBox* code = nullptr;      // the code box
        forms::TextBox* name = nullptr;      // the name box: filled from the look-up, and where
                                             // Enter sends the focus
        PickQuery query;                     // the rows the list offers (empty: the list's)
        // After the look-up of every change: the result, with the name box already filled or
        // cleared as the look-up says.
        std::function<void(const PickLookup&)> onLookup;
        // After every change, whatever the look-up gave (the balance of the voucher windows).
        std::function<void()> afterChange;
        // Boxes cleared and filled with the name box, from the configuration's detail fields
        // in order (the journal's address and telephone).
        QList<forms::TextBox*> details;
    };
    // The line grid the list serves: what it does with a taken row, and how the focus
    // returns to it. The grid's queries are the list's.
    struct Grid {
        int id = 0;
        std::function<void(const PickRow& row)> take;
        std::function<void()> focus;
    };

    PickList(PickConfig config, forms::DataList& list, forms::DataControl& rowSource,
             forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag, int* pickTarget = nullptr);

    const PickConfig& config() const { return config_; }

    // Binds the list to its row source (shown and bound fields) and the current-row box to
    // the row source's code; sets the timer's interval when the configuration has one.
    void bindControls();
    // Adds a box; its code box takes the configuration's length when it has one.
    void addBox(const Box& box);
    void setGrid(const Grid& grid);
    // The shared list typed codes are looked up in (in place of the configuration's).
    void setSharedList(std::function<db::Recordset*()> sharedList) { config_.sharedList = std::move(sharedList); }
    // The pick list's height in twips (its width follows the box it serves).
    void setListHeight(int twips) { config_.listHeight = twips; }

    // Looks a text up in the shared list (no list yet: not loaded).
    PickLookup lookup(const QString& text) const;

    // ---- A code box (the steps of its handlers) ---------------------------------------------
    void boxGotFocus(int id);
    // The same, with the list placed directly under the box and as wide as the frame that
    // holds the box (a party block).
    void boxGotFocusUnder(int id, const QWidget& frame);
    void boxKeyUp(int id);
    void boxKeyDown(int id, int& keyCode, int shift);
    PickLookup boxChange(int id);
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
    // The code cell starts being edited: the list at a place of the window (twips), on its
    // first row, shown (with no rows, shown only when the configuration opens it empty).
    void showForGrid(int leftTwips, int topTwips, int widthTwips);
    // A key released in the code column: the list narrowed to the cell's text (the full list
    // for an empty cell); a failed query keeps the rows.
    void gridRequery(const QString& cellText);
    // The current cell left the code column.
    void gridLeftCodeCell();
    // The grid's own events, for a grid whose code column is `codeColumn`: a key released
    // in the code column narrows the list (gridRequery); a move of the current cell out of
    // the code cell hides it (gridLeftCodeCell).
    void gridKeyUp(const forms::DataGrid& grid, int codeColumn);
    void gridRowColChange(const forms::DataGrid& grid, int codeColumn, int lastRow, int lastCol);

    bool listVisible() const;
    // The list control (its place and size, and the widget it is placed in).
    const forms::DataList& list() const { return list_; }
    int currentTarget() const { return current_; }

private:
    Box* box(int id);
    db::Sql boxQuery(const Box& b, const QString& typed) const;
    void setTarget(int id);
    bool setSource(const db::Sql& sql);
    void placeUnder(const Box& b);
    void enterList();
    void takeIntoBox(Box& b);
    void takeIntoGrid();
    QString rowField(const QString& field) const;

    PickConfig config_;
    forms::DataList& list_;
    forms::DataControl& rowSource_;
    forms::TextBox& currentRowBox_;
    forms::Timer& timer_;
    bool& focusFlag_;
    int* pickTarget_;
    std::vector<Box> boxes_;
    std::optional<Grid> grid_;
    int current_ = 0;
};

} // namespace documents
