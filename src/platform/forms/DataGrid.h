#pragma once
// forms::DataGrid: the editable grid over a recordset (a data control's or a plain one).
// Every row of the grid is a row of the recordset, in its order; the grid's current row is
// the recordset's current row, both ways. Cell edits are written into the rows in memory;
// a batch-optimistic recordset keeps them until the window's UpdateBatch.
//
// Columns are bound to fields and declared once:
//
//   using forms::ColumnDef;  using forms::Align;
//   Grid.setColumns({
//       {"ItemCode", "     Item Code", 1395, "", Align::Center},
//       ColumnDef("FlowId", "flowid").hide(),
//       ColumnDef("ItemName", "  Description", 3600, "", Align::Left).withButton(),
//       {"StockOut", "   Quantity", 1005, "0.00;(0.00)", Align::Center},
//       ColumnDef("Tax1RateType", "Tax1Type").hide().asYesNo(),      // shows "True" / "False"
//       ColumnDef("Posted", "Posted", 900).asYesNo("Posted", ""),     // Yes "Posted", No nothing
//   });
//   SubTran.refresh();
//   forms::appendBlankRows(SubTran.recordset(), 500);
//   Grid.setDataSource(SubTran);
//
// Cells are read and written as text through the columns of the current row:
// Grid.column(3).text() is the shown text ("(5.00)" for -5 under "0.00;(0.00)", "True" or
// "False" for a Yes/No field), or the typed text while the cell is being edited;
// Grid.column(3).setText("0.00") writes the field of the current row (converted by the
// column, so "(5.00)" is stored as -5; a Yes/No column takes its shown texts, "True",
// "False", "Yes" or "No") and raises no grid event.
//
// Events, in the order of one edit:
//   BeforeColEdit(col, keyAscii, cancel)  the user starts to edit the current cell, by typing
//                                         (keyAscii is the character) or by a click, F2 or a
//                                         double-click (0); cancel refuses: no edit, and the
//                                         typed character is dropped.
//   KeyDown / KeyPress / KeyUp            each key while the grid has the focus, editing or
//                                         not; KeyPress may replace the character (Enter
//                                         replaced by Tab moves to the next cell, see TabAction).
//   BeforeColUpdate(col, oldValue, cancel) the user leaves a cell whose text was changed (Tab,
//                                         Enter, arrows, a click on another cell); text() is
//                                         the typed text and the handler may set it. cancel
//                                         refuses, as refusal() says: RefuseRestores (the cell
//                                         shows its previous value again and keeps the focus)
//                                         or RefuseKeepsEditing (the cell stays in editing with
//                                         the typed text; Esc restores the previous value).
//   AfterColUpdate(col)                   the value was taken into the row.
//   RowColChange(lastRow, lastCol)        the current cell moved (by the user or because the
//                                         recordset's current row moved).
// and AfterDelete (rows deleted by the user), ButtonClick(col), HeadClick(col), DblClick,
// Click (a press of the left mouse button on a cell, after the current cell has moved there;
// the keys never raise it), GotFocus, LostFocus. A refused BeforeColUpdate also stops the move that caused it.
// Focus leaving the grid does not end an edit: the typed text waits in the cell (a pick
// list may take the focus and fill the cell meanwhile).
//
// Rows: the Qt view holds at most kRowsHeld rows at a time, all of a shorter list and, of a
// longer one, a window of rows around the screen that moves as the screen does. The grid owns
// the vertical scroll bar (its value is the top row of the list, its range every row), the keys
// that move between rows, the current row and the chosen rows of the whole list; no step on
// the window thread goes over the rows behind the screen. The view's model indexes (model(),
// selectionModel(), visualRect) are those of the rows it holds: the grid's own members
// (currentRow(), firstRow(), selectedRows(), textAt) speak of the list's.

#include "platform/forms/ColumnDef.h"
#include "platform/forms/DataControl.h"

#include <QList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QToolButton;

namespace forms {

enum TabActionEnum : int {
    dbgControlNavigation = 0,  // Tab leaves the grid for the next control
    dbgColumnNavigation = 1,   // Tab moves across the row, then leaves the grid
    dbgGridNavigation = 2,     // Tab moves to the next shown cell, then the next row's first
};

class DataGrid;

class GridColumn {
public:
    int index() const { return index_; }
    // The cell of the current row.
    QString text() const;
    bool setText(const QString& text);  // false: no current row, or the column refused it
    db::Value value() const;
    bool setValue(const db::Value& v);
    // Any row's cell (row: its place in the recordset's order).
    QString textAt(int row) const;
    db::Value valueAt(int row) const;

    const QString& dataField() const { return def_.field; }
    void setDataField(const QString& field);
    const QString& caption() const { return def_.caption; }
    void setCaption(const QString& caption);
    int width() const { return def_.width; }  // twips
    void setWidth(int twips);
    int left() const;  // twips from the grid's left edge
    const QString& format() const { return def_.format; }
    void setFormat(const QString& format);
    Align alignment() const { return def_.align; }
    void setAlignment(Align a);
    bool visible() const { return def_.visible; }
    void setVisible(bool on);
    bool locked() const { return def_.locked; }
    void setLocked(bool on) { def_.locked = on; }
    bool button() const { return def_.button; }
    void setButton(bool on);
    void setBoolTexts(const QString& trueText, const QString& falseText, const QString& nullText = QString());
    const ColumnDef& def() const { return def_; }

private:
    friend class DataGrid;
    GridColumn(DataGrid* grid, int index, ColumnDef def) : grid_(grid), index_(index), def_(std::move(def)) {}
    // The field the column shows in the rows (none without rows).
    void bindField(const db::Recordset* rows);
    DataGrid* grid_;
    int index_;
    ColumnDef def_;
    int fieldIndex_ = -1;
    bool boolField_ = false;  // the bound field is a Yes/No column
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    enum Refusal { RefuseRestores, RefuseKeepsEditing };

    // The most rows the Qt view holds at a time.
    static constexpr int kRowsHeld = 4096;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid; nullptr unbinds it (the grid shows no rows; an edit in progress is
    // dropped). Binding again re-reads the rows.
    void setDataSource(const DataSource& source);
    db::Recordset* dataSource() const;

    // Columns. Without declared columns the grid shows one column per field.
    void setColumns(const QList<ColumnDef>& columns);
    GridColumn& addColumn(const ColumnDef& column);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    GridColumn& column(int index) { return *columns_.at(static_cast<size_t>(index)); }
    const GridColumn& column(int index) const { return *columns_.at(static_cast<size_t>(index)); }

    // The current cell.
    int col() const;
    void setCol(int column);
    int currentRow() const;  // place in the recordset's order; -1 when none
    int rowCount() const;    // the rows the grid shows
    // VB's Row: the current row's place among the rows shown (0 the top one shown).
    int row() const;
    int firstRow() const;    // the row shown at the top
    int visibleRows() const;
    // The top of a shown row (0 the top one) in twips from the grid's top edge.
    int rowTop(int visibleRow) const;
    int rowHeight() const { return rowHeight_; }  // twips
    void setRowHeight(int twips);
    void setHeadLines(int lines);

    int tabAction() const { return tabAction_; }
    void setTabAction(int action) { tabAction_ = action; }
    // A line grid's KeyPress: Enter moves on to the next cell as Tab does (grid navigation);
    // any other key leaves Tab to move between controls.
    void enterMovesToNextCell(int& keyAscii);
    bool allowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool on);
    bool allowDelete() const { return allowDelete_; }
    void setAllowDelete(bool on) { allowDelete_ = on; }
    Refusal refusal() const { return refusal_; }
    void setRefusal(Refusal r) { refusal_ = r; }
    // What the window does with the row the user leaves when a click or a key moves the grid
    // to another row (the pending edits of a register's bound boxes, say); it runs on the
    // recordset, on the row being left, before the move. Moves of the recordset by code run
    // nothing.
    void setLeaveRow(std::function<void(db::Recordset& rows)> leave) { leaveRow_ = std::move(leave); }

    // Editing, as the user's gestures do it (tests and the layer).
    bool editActive() const { return editing_; }
    bool beginEdit(int keyAscii = 0);
    bool commitEdit();  // false when the value was refused
    void cancelEdit();
    QLineEdit* editor() const { return editor_; }

    // The rows chosen with the record selectors; deleting them raises AfterDelete.
    QList<int> selectedRows() const;
    void deleteSelectedRows();

    // The button drawn in the current cell of a column with a button.
    QToolButton* cellButton() const { return button_; }

    // The shown text of a cell (formatted), for the columns and the model.
    QString displayText(int row, int column) const;

    // A layout after rows were only joined at the end paints none of the rows already shown.
    void doItemsLayout() override;
    // The row as the list's: the window of rows the view holds moves to it when it must.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void BeforeColEdit(int ColIndex, int KeyAscii, bool& Cancel);
    void BeforeColUpdate(int ColIndex, const db::Value& OldValue, bool& Cancel);
    void AfterColUpdate(int ColIndex);
    void AfterDelete();
    void ButtonClick(int ColIndex);
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void RowColChange(int LastRow, int LastCol);
    void GotFocus();
    void LostFocus();
    void DblClick();
    void Click();
    void HeadClick(int ColIndex);

protected:
    // The view's own slot stays in reach beside the grid's closeEditor() of the same name.
    using QTableView::closeEditor;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    // From the list's first row, so that a press kept while the rows held move still finds its row.
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* e) override;

private:
    class Model;
    class AllRows;
    class Chosen;
    class Selectors;
    class Painter;
    friend class GridColumn;
    friend class Model;
    friend class Chosen;
    friend class Selectors;
    friend class Painter;

    bool handleKeyPress(QKeyEvent* e);
    void tableKey(QKeyEvent* e);  // a key the table moves the current cell with
    void handleKeyRelease(QKeyEvent* e);
    void tabMove(bool forward);
    void leaveGrid(bool forward);
    bool refuse();
    void closeEditor();
    void placeOverlays();
    void applyColumn(int index);
    void resolveFields();
    void autoColumns();
    void onEvent(const db::RecordsetEvent& e);
    void syncCurrent();
    void setCurrentCell(int row, int column);
    int firstVisibleColumn() const;
    bool writeCell(int row, int column, const QString& text);
    // The shown text of a cell, and where it stands in the cell.
    QString cellText(int row, int column, Qt::Alignment* alignment) const;
    bool isYesNo(int column, const db::Value& v) const;
    db::Value fieldValue(int row, int column) const;
    void focusGained(QFocusEvent* e);
    void focusLost(QFocusEvent* e);

    // The rows of a list longer than the view holds.
    bool holdsAll() const;
    bool holds(int row) const;
    int rowPixels() const;
    // The list's row at a height of the viewport (-1 above the first row or below the last).
    int rowAtY(int y) const;
    // A cell's place on the viewport, also a cell of a row the view does not hold.
    QRect cellRect(int row, int column) const;
    // Scrolls the list so that the row shows, as the table scrolls to a cell of its own.
    void scrollToRow(int row, ScrollHint hint);
    // The rows the view holds and where they stand, from the vertical scroll bar.
    void placeRows();
    bool holdRows(int first, int last);
    // The current cell again in the view, once the rows it holds include it.
    void showCurrent();
    // A Shift-press on a record selector of a list longer than the view holds: the rows from
    // the anchor to it chosen, as the table's own selectors do it among the rows it holds.
    void chooseSelectorRows(int row);

    Model* model_;
    AllRows* allRows_;
    QItemSelectionModel* allChosen_;
    Chosen* chosen_;
    Painter* painter_;
    detail::RecordsetLink link_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    bool userColumns_ = false;

    QLineEdit* editor_ = nullptr;
    QToolButton* button_ = nullptr;
    bool editing_ = false;
    int editRow_ = -1;
    int editCol_ = -1;
    QString editStartText_;
    db::Value editOld_;

    int tabAction_ = dbgControlNavigation;
    bool allowUpdate_ = true;
    bool allowDelete_ = false;
    Refusal refusal_ = RefuseRestores;
    std::function<void(db::Recordset&)> leaveRow_;
    int rowHeight_ = 300;
    int headLines_ = 2;

    // The first row joined at the end since the last layout (a long list shown as it is read);
    // kLayoutOwed when the rows or their look changed otherwise, kNothingOwed when nothing did.
    static constexpr int kNothingOwed = -1;
    static constexpr int kLayoutOwed = -2;
    int appendedFrom_ = kLayoutOwed;

    bool syncing_ = false;
    bool moving_ = false;
    bool placing_ = false;    // the table sets the vertical scroll bar: the grid puts it back
    bool extending_ = false;  // a Shift gesture: the chosen cells run from the anchor
    // Where a Shift gesture's choice starts (the list's row and the column), as the table keeps
    // it: the cell a plain click or key made current; and a record selector's.
    int anchorRow_ = -1;
    int anchorCol_ = -1;
    int selectorAnchor_ = -1;
    int lastRow_ = -1;
    int lastCol_ = -1;
};

// Appends blank rows (every field Null) until the recordset holds total rows, then makes the
// first row current: the padding of the line grids.
db::Status appendBlankRows(db::Recordset& rs, int total);

} // namespace forms
