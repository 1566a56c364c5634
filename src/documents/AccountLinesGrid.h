#pragma once
// The events of an account lines grid (AccountLines.h) shared by the windows that have one, the
// general journal and the opening balances of accounts: the account code cell opens the
// account pick list at the cell as it starts being edited; a typed code is looked up in the
// shared account list (Parent->AccListRst) and fills the account's name; the other cells are
// checked by CheckAccountLineEdit (with its message, titled "Select Account") and
// AcceptAccountLineValue, a taken amount kept with two decimals.
//
//   AccountLinesGrid lines_{Grid, picker_, *this, 6, 7680};
//   void GeneralJournal::Grid_BeforeColEdit(int col, int, bool& cancel) { lines_.beforeColEdit(col, cancel); }

#include "documents/PickList.h"

#include "platform/forms/DataGrid.h"

#include <QWidget>

namespace documents {

class AccountLinesGrid {
public:
    // The list opens under the code cell in the first `rowsUnderList` rows shown, over it
    // further down, `listWidth` twips wide.
    AccountLinesGrid(forms::DataGrid& grid, PickList& picker, QWidget& window, int rowsUnderList, int listWidth)
        : grid_(grid), picker_(picker), window_(window), rowsUnderList_(rowsUnderList), listWidth_(listWidth)
    {
    }

    void beforeColEdit(int colIndex, bool& cancel);
    void beforeColUpdate(int colIndex, bool& cancel);

private:
    forms::DataGrid& grid_;
    PickList& picker_;
    QWidget& window_;
    int rowsUnderList_;
    int listWidth_;
};

} // namespace documents
