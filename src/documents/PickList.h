#pragma once
// The pick list of the document windows: a code box, the name box(es) beside it and a list of
// accounts, items or parties that pops up under the box while the user types, and that can
// also serve the code column of a line grid.
//
// What differs between an account, an item and a party list is a PickConfig: the list's
// query, the fields it shows and binds, the shared list a typed code is looked up in and how,
// which text names a code, and a few sizes. AccountPick, PartyPick and ItemPick give the
// configurations the windows use. The class PickList runs the steps of the boxes, the list,
// the grid and the timer for a window, which keeps the controls as its own members; the pick
// list connects their events to its steps itself.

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

// Where a pick list opens when it does not open under the box it serves: a place of the
// window, in twips, where the list is put as its controls are bound (the report filter panels).
struct PickPlace {
    int left = 0;   // -1: the left edge of the first code box
    int top = 0;
    int width = 0;
    int height = 0;
    // The rows the list is opened on as its controls are bound (none: it is read when wanted).
    std::optional<db::Sql> openRows;
};

// The pick list of a window and the code boxes (and line grid) it serves.
//
// The window keeps the controls (the list, its row source, the hidden box bound to the row
// source's code, the list timer, the focus flag) and hands them to the pick list, which
// connects their events to its steps itself:
//   - bindControls: the list's Click, KeyDown, DblClick, GotFocus and LostFocus, and the
//     timer's Timer;
//   - addBox: the code box's GotFocus, KeyDown, KeyUp, Change and LostFocus;
//   - setGrid with a grid control: the grid's KeyUp, GotFocus, LostFocus and RowColChange.
// Each control is connected once (binding again or setting the grid again connects nothing
// more), and the connections end with the pick list. The window names no handler for these
// events: what it adds to a step it gives as a callback, which runs inside the step at its
// place (Box::under, onLookup, afterChange, keepsText and take; Grid::take and focus;
// setAfterListLeft). A line grid with its own component (StockLineGrid) sets a Grid without a
// control and calls the grid steps from its own events.
//
// The list is a pop-up (forms::popUpList): never a stop of Tab or Shift+Tab, which go from the
// box to the controls beside it as if the list were not shown; while it shows, Esc is its key.
//
// One list may serve several boxes and a line grid: the box or grid that got the focus last
// is the one the list fills (`PickTarget` on the voucher windows).
//
//   PickList picker(AccountPick(), AccCodeList, AccCodes, AccCodeTxt, IListTimer, PickFocus, &PickTarget);
//   picker.addBox({.id = 2, .code = &BankCode, .name = &BankAcc, .query = AccountQuery({110}),
//                  .onLookup = ..., .afterChange = [this] { CashBankBalance(); }});
//   picker.setGrid({.id = 1, .take = ..., .focus = ..., .control = &Grid, .codeColumn = 0});
//   picker.bindControls();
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
        // in order (the journal's address and telephone): text boxes of one line or of several.
        QList<QWidget*> details;
        // The list opens directly under the code box and as wide as this container, which
        // holds the box (a party block). None: under the code and name boxes.
        const QWidget* under = nullptr;
        // With a place of the list (setPlace): the top (twips) the list moves to as the box
        // gets the focus, its left kept (a code range: under the box served). 0: it stays.
        int listTop = 0;
        // The list's width in twips under the box (0: as wide as the code and name boxes).
        int listWidth = 0;
        // Whether leaving the box keeps a text that names no code (else it is cleared).
        std::function<bool(const QString& text)> keepsText;
        // After a row was taken from the list into the box (not after a typed code): the row
        // (the bill of material's product unit, which only the list gives).
        std::function<void(const PickRow& row)> take;
    };
    // The line grid the list serves: what it does with a taken row, and how the focus
    // returns to it. The grid's queries are the list's.
    struct Grid {
        int id = 0;
        std::function<void(const PickRow& row)> take;
        std::function<void()> focus;
        // The grid whose events the pick list connects, and its code column (none: the
        // grid's own component calls the grid steps).
        forms::DataGrid* control = nullptr;
        int codeColumn = 0;
    };

    PickList(PickConfig config, forms::DataList& list, forms::DataControl& rowSource,
             forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag, int* pickTarget = nullptr);
    ~PickList();
    PickList(const PickList&) = delete;
    PickList& operator=(const PickList&) = delete;

    const PickConfig& config() const { return config_; }

    // Binds the list to its row source (shown and bound fields) and the current-row box to
    // the row source's code; sets the timer's interval when the configuration has one. With a
    // place, opens the row source on its rows, puts the list there hidden and clears the
    // focus flag. Connects the list's and the timer's events.
    void bindControls();
    // Adds a box; its code box takes the configuration's length when it has one. Connects the
    // code box's events.
    void addBox(const Box& box);
    // The grid the list serves (again, after another grid took it); connects the events of
    // its control the first time.
    void setGrid(const Grid& grid);
    // The shared list typed codes are looked up in (in place of the configuration's).
    void setSharedList(std::function<db::Recordset*()> sharedList) { config_.sharedList = std::move(sharedList); }
    // The pick list's height in twips (its width follows the box it serves).
    void setListHeight(int twips) { config_.listHeight = twips; }
    // The list opens at this place of the window and keeps its place and rows when a box
    // gets the focus (the box's listTop moves it); set before bindControls.
    void setPlace(PickPlace place) { place_ = std::move(place); }
    // Runs after the list lost the focus and after every tick of the timer (the item panel
    // beside the list hides with it).
    void setAfterListLeft(std::function<void()> step) { afterListLeft_ = std::move(step); }

    // Looks a text up in the shared list (no list yet: not loaded).
    PickLookup lookup(const QString& text) const;

    // ---- A code box (the steps of its events) -----------------------------------------------
    void boxGotFocus(int id);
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
    // The hidden box bound to the code of the row source's current row.
    const forms::TextBox& currentRowBox() const { return currentRowBox_; }
    int currentTarget() const { return current_; }

private:
    Box* box(int id);
    db::Sql boxQuery(const Box& b, const QString& typed) const;
    void setTarget(int id);
    bool setSource(const db::Sql& sql);
    void placeUnder(const Box& b);
    void placeUnderContainer(const Box& b);
    void enterList();
    PickRow currentRow() const;
    void takeIntoBox(Box& b);
    void takeIntoGrid();
    QString rowField(const QString& field) const;
    void connectBox(const Box& b);
    void connectGrid(forms::DataGrid& grid, int codeColumn);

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
    std::optional<PickPlace> place_;
    std::function<void()> afterListLeft_;
    bool listConnected_ = false;
    std::vector<const forms::DataGrid*> connectedGrids_;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace documents
