#pragma once
// The code pickers of the report windows' filter panels: one code box with its name box (an
// account, a customer or a vendor), or a range of two code boxes (`CodeFrom` / `AccFrom`,
// `CodeTo` / `AccTo`) sharing one pop-up list.
//
// A code picker is a pick list (documents::PickList, which runs every step and connects the
// controls' events itself) over the configuration of one row of the instance tables below:
// what differs between the windows (the codes the list offers, where the list opens, its size,
// the timer) is the row. The window keeps the controls as its own members and names no
// handler for them:
//
//   CodePicker picker(AccountPickerFor("AccLedgers"), AccCodeList, AccCodes, AccCodeTxt,
//                     IListTimer, AListFocus);
//   picker.addCodeBox(ACodeTxt, Acc);
//   picker.bindControls();                  // at load: list fields, sizes, design-time rows
//
// Behaviour, for every instance:
//   - a key released in a code box requeries the list with the rows whose code-and-name text
//     contains the box's text (bound as typed, so a '%' or '_' acts as a wildcard) and shows
//     it; an empty box hides it and resets it to every row the instance lists;
//   - the list keeps its place and rows as a code box gets the focus; a range's list moves
//     under the box that got it;
//   - Down or Up in a code box moves into the shown list, on the data control's current row;
//     Esc clears the box and hides the list; Enter moves to the name box and hides the list,
//     taking nothing from it;
//   - every change of a code box looks the text up in the shared list (Parent->AccListRst for
//     accounts): a found code shows its name, anything else empties the name box; before the
//     shared list has rows the name box is left as it is; the item boxes of a range take the
//     first code like the text ('*' or '%' matching any run, letter case ignored);
//   - leaving a code box clears a text that names no code (a non-number in an account box,
//     "1,000" included) and starts the timer, which hides the list at its first tick after the
//     focus has left both the boxes and the list;
//   - in the list, Tab or Enter takes the current entry into the served box and moves to its
//     name box, Esc clears the served box and returns to it, a double-click takes the entry
//     (or clears the box when the list is empty) and returns to the box; the list hides as it
//     loses the focus.
// The picker shows no message and never enables or disables its boxes: the host does both.

#include "documents/PickList.h"

#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

#include <QList>
#include <QString>

namespace reports {

// One row of an instance table: a report window that carries a picker.
struct PickerInstance {
    QString window;          // the host window's name
    bool items = false;      // items (StockLevel3) rather than accounts
    QList<int> mainTypes;    // accounts listed: these main types (none: every account)
    bool services = false;   // items: the shared list holds services too (PrintBins);
                             //   the item picker of ServicesAnalysis: the list offers services
    int listLeft = 0;        // where the list opens, twips in the window (-1: at the left
    int listTop = 0;         //   edge of the first code box), under the (first) code box
    int listTopTo = 0;       //   under the last code box of a range (0: no range)
    int listWidth = 6480;
    int listHeight = 3660;
    QString timerName;       // AListTimer or IListTimer
};

// The account code picker's instances (one code box): the purchase and sale reports, the
// analyses, the aging and order-tracking windows, and the account ledger.
const QList<PickerInstance>& AccountPickerInstances();
// The code range picker's instances: the trial balance and the batch printing of ledgers
// over accounts, the stock balances and the batch printing of stock ledgers over items.
const QList<PickerInstance>& RangePickerInstances();
// The item code picker's instances (one code box `ICode` with `IName`, the list `ItemCodeList`
// over `InvCodes`): the item analyses, the order-tracking windows and the stock ledger. The
// list offers the items outside 'Service' (`services`: only the services); the name is looked
// up in Parent->InvListRst, services included, by the whole code as stored, so a typed '%',
// '_' or quote names no item of its own.
const QList<PickerInstance>& ItemPickerInstances();
// The instance of a window (an empty instance when the table has none).
PickerInstance AccountPickerFor(const QString& window);
PickerInstance ItemPickerFor(const QString& window);
PickerInstance RangePickerFor(const QString& window);

// The list's rows for an instance and a typed text (the empty text gives every row listed).
db::Sql PickerListSql(const PickerInstance& instance, const QString& typed = QString());
// The look-up configuration of an instance: list fields, the shared list, the numeric test of
// account boxes (plain digits only, so "1,000", "1e3" or "(5)" names no code), code lengths.
documents::PickConfig PickerConfig(const PickerInstance& instance);

// Where the list of an instance opens: at its place in the window (under the first code box),
// on its design-time rows (every account, or every item that is not a service).
documents::PickPlace PickerPlace(const PickerInstance& instance);

// The look of a range's boxes: the two code boxes bold and centred, the two name boxes
// centred and locked.
void StyleRangeBoxes(forms::TextBox& codeFrom, forms::TextBox& accFrom, forms::TextBox& codeTo, forms::TextBox& accTo);

// The pick list of an instance.
class CodePicker : public documents::PickList {
public:
    CodePicker(PickerInstance instance, forms::DataList& list, forms::DataControl& rows,
               forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag);

    // The next code box with its name box: box 0 is the one code box (or CodeFrom), box 1
    // CodeTo; a range's list moves under the box that gets the focus. `more` holds what the
    // window adds to the box's steps (afterChange, keepsText).
    void addCodeBox(forms::TextBox& code, forms::TextBox& name, Box more = {});

    const PickerInstance& instance() const { return instance_; }

private:
    PickerInstance instance_;
    int nextBoxId_ = 0;
};

} // namespace reports
