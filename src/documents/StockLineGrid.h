#pragma once
// The item line grid of every document with goods (`StockLineGrid`): 18 columns over the
// `StockFlow` rows of the window's batch-optimistic line recordset (`SubTran`), 500 rows (200
// in the stock windows), which cells may be edited, what runs after an accepted edit and after
// rows are deleted, the keys, the item pick list under the code cell, the Product Serials
// panel and the stock in hand of the current line's item (`AvailableQty`).
//
// A window keeps the controls (the grid, its data control, the pick list, the panels) as its
// own members and configures one StockLineGrid with its parameters; setUp connects the events
// of the grid and of the companion controls it was given to their steps, so the window names
// no handler for them:
//
//   StockLineGrid lines_{SaleInvoicesGrid(), Grid, SubTran};
//   lines_.setHooks({.computeTotals = [this] { ComputeTotals(); },
//                    .checkCell = [this](int col, const db::Value& old, bool& cancel) { ... }});
//   lines_.setItemPicker(&itemPicker_, &StockBox, {.id = 1, .take = ..., .focus = ...});
//   lines_.setUp();
//
// Ctrl+S and Ctrl+P are seen by the window before the grid (its Form_KeyDown), so the grid
// runs nothing for them: one key press saves or prints once.
//
// What differs between the windows' grids is their StockGridConfig: where the pick list opens
// (listOffsetTwips below the row for the first listRowsBelow rows shown, listAboveTwips above
// it further down; in the coordinates of the widget the list lies on, so the frames holding a
// grid count), its width, and where a taken item is read (takeFromItemSource: the list's own
// row). The item list's rows and height are the window's PickList's (ItemPick). The edit gate
// (CheckLineEdit) and the arithmetic are the same for every grid. A window whose list serves
// a second grid gives that grid's StockLineGrid its own target (setItemPicker), whose take
// calls that grid's takeItem.

#include "documents/LineArithmetic.h"
#include "documents/LineChecks.h"
#include "documents/PickList.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace documents {

struct LineCheckConfig;

// ---- The grid of a window ---------------------------------------------------------------------

class StockLineGrid {
public:
    struct Hooks {
        // The window's ComputeTotals.
        std::function<void()> computeTotals;
        // The cell check when the user leaves a changed cell: may rewrite the cell's text
        // (and the row's other cells) and refuse (cancel). None: every value is taken.
        std::function<void(int column, const db::Value& oldValue, bool& cancel)> checkCell;
        // The item panel follows the pick list's current item (InvCodeTxt's change).
        std::function<void(const QString& itemCode)> itemHistory;
    };

    StockLineGrid(StockGridConfig config, forms::DataGrid& grid, forms::DataControl& lines);

    const StockGridConfig& config() const { return config_; }
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    StockLineGrid(const StockLineGrid&) = delete;
    StockLineGrid& operator=(const StockLineGrid&) = delete;
    ~StockLineGrid();

    // The item pick list under the code cell, and the item panel beside it (may be null),
    // which then follows the list's current item. With a target, the list turns to serve this
    // grid as the grid gets the focus (a window with two line grids on one list).
    void setItemPicker(PickList* picker, QWidget* stockBox = nullptr, std::optional<PickList::Grid> target = {});
    // The Product Serials panel and its box (bound to the lines' `ProductSerials`).
    void setSerialPanel(QWidget* panel, forms::MultiLineTextBox* box);
    // The stock in hand of the current line's item: the hidden box bound to the lines'
    // `ItemCode` and the member it keeps (`AvailableQty`).
    void setAvailableStock(forms::TextBox* itemCodeBox, double* availableQty);

    // The cell checks of the window (when the user leaves a changed cell), over the shared
    // item list; the stock in hand is the one setAvailableStock keeps (0 without it).
    void setCellChecks(const struct LineCheckConfig& checks, db::Recordset* items);

    // Columns, heading and keys of the grid; binds the hidden boxes to the lines; connects
    // the events of the grid (BeforeColEdit, BeforeColUpdate, AfterColUpdate, AfterDelete,
    // ButtonClick, KeyDown, KeyPress, KeyUp, RowColChange, GotFocus, LostFocus), of the
    // serial box (LostFocus), of the item-code box (Change) and, with an item panel, of the
    // pick list's current-row box (Change) to the steps below.
    void setUp();

    // ---- Rows ----------------------------------------------------------------------------
    // A new document: no stored line, padded with blank rows, the first current, bound.
    bool prepareNew();
    // A stored document's lines in serial order, padded while fewer than the grid's rows; the
    // grid is left detached (bind() after the header is filled). False: the lines could not be
    // read, and the recordset is as it was.
    bool prepareStored(std::int32_t tranNo);
    void bind();
    void detach();
    std::vector<StockLine> lines() const;
    LineSums sums() const;

    // ---- The current line ------------------------------------------------------------------
    LineCells currentCells() const;
    // Recomputes the current line (keeping typed tax amounts, or not), then the totals; false
    // when the line could not be computed (nothing written).
    bool ComputeLine();
    bool ComputeLineKeepTax();

    // ---- Events of the grid ------------------------------------------------------------------
    void beforeColEdit(int column, int keyAscii, bool& cancel);
    void beforeColUpdate(int column, const db::Value& oldValue, bool& cancel);
    void afterColUpdate(int column);
    void afterDelete();
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void keyUp(int& keyCode, int shift);
    void rowColChange(int lastRow, int lastCol);
    void gotFocus();
    void lostFocus();
    void buttonClick(int column);
    // Events of the companion controls.
    void serialBoxLostFocus();
    void itemCodeBoxChange();          // InvCodeTran: AvailableStock
    void listItemChange(const QString& itemCode);  // InvCodeTxt: the item panel

    // AvailableStock: AvailableQty for the item code of the current row (kept when empty).
    void AvailableStock();

    // ---- Taking an item ----------------------------------------------------------------------
    // FillLineFromItem: the item written into the current line (what was being typed into the
    // code cell gives way, the current cell goes back to the code), then the line procedure
    // (ComputeLine) and the totals.
    void FillLineFromItem(const LineItemFill& item);
    // An item taken from the pick list: read from the list's row (takeFromItemSource), else
    // (and for a code without a row) looked up by its code in the shared item list, as a typed
    // code is; nothing when neither gives an item.
    void takeItem(const PickRow& row);
    // Where the pick list opens for the current row, in twips of the widget it lies on.
    QPoint listPlace() const;

private:
    bool writeLine(const LineResult& r);
    bool computeInto(const LineCells& cells, bool keepTax, LineResult* out) const;
    void totals();

    StockGridConfig config_;
    forms::DataGrid& grid_;
    forms::DataControl& lines_;
    Hooks hooks_;
    void connectEvents();

    PickList* picker_ = nullptr;
    std::optional<PickList::Grid> target_;
    QWidget* stockBox_ = nullptr;
    QWidget* serialPanel_ = nullptr;
    forms::MultiLineTextBox* serialBox_ = nullptr;
    forms::TextBox* itemCodeBox_ = nullptr;
    double* availableQty_ = nullptr;
    std::shared_ptr<LineCheckConfig> checks_;
    db::Recordset* items_ = nullptr;
    void checkCell(int column, const db::Value& oldValue, bool& cancel);
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace documents
