#pragma once
// Data-bound lists: DataCombo (a drop-down, with or without typing) and DataList (an open
// list, also used as a pop-up pick list under a box or a grid cell).
//
// The entries are the rows of the row source (a data control or a recordset), in its order,
// each showing its ListField; BoundColumn is the value an entry stands for. The list follows
// its row source: when the source is re-queried, filtered or sorted, the entries are read
// again (a combo keeps the entry it shows, by its bound value). Choosing an entry does not
// move the row source; the window does that with MoveToChosen, by key.
//
// A list that is the way to a data control's rows follows that control's current row by key
// (followRowOf), and its Click moves the control to the chosen entry by key (MoveToChosen).
// Entries are matched by their bound values, never by the text shown: two entries may show
// the same text.
//
//   forms::DataList L1List;
//   L1List.setRowSource(R1Rst);                    // a DataControl
//   L1List.setListField("Region1Name");
//   L1List.setBoundColumn("Region1ID");
//   L1List.followRowOf(R1Rst, "Region1ID");
//   void Regions::L1List_Click() { forms::MoveToChosen(L1List, R1Rst, "Region1ID", forms::DropPendingEdits); }
//
// With DataSource and DataField set, the list shows the entry whose bound column equals that
// field of the source's current row, and a choice by the user writes its bound value there.
// Click fires when the user chooses an entry (mouse or keys); setting the text or the bound
// text by code raises no Click. A DataCombo's Change fires whenever its text changes. Its
// drop-down list is part of it: opening and closing the drop-down raises no LostFocus and no
// GotFocus.

#include "platform/forms/DataControl.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>

#include <functional>

namespace forms {

namespace detail {

class RowSourceModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RowSourceModel(QObject* parent = nullptr);
    void setSource(const DataSource& source);
    db::Recordset* source() const { return link_.get(); }
    void setListField(const QString& f);
    const QString& listField() const { return listField_; }
    void setBoundColumn(const QString& f);
    const QString& boundColumn() const { return boundColumn_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString listText(int row) const;
    db::Value boundValue(int row) const;
    db::Bookmark bookmark(int row) const;
    // The first entry whose list text equals text, without regard to case; -1 when none.
    int findText(const QString& text) const;
    // The first entry whose bound value equals text (numbers by value); -1 when none.
    int findBound(const QString& text) const;
    // The first entry whose bound value equals the key (Find's "=": numbers by value, texts
    // without regard to case); -1 when none or the key is Null.
    int findKey(const db::Value& key) const;

private:
    void onEvent(const db::RecordsetEvent& e);
    void resolve();
    RecordsetLink link_;
    QString listField_;
    QString boundColumn_;
    int listIndex_ = -1;
    int boundIndex_ = -1;
    int rows_ = 0;  // the rows the views have been told of
};

// A list's link to the recordset whose current row it follows: calls select with the current
// row's key (Null when the recordset is on no row) whenever the row moves, the rows are read
// again, filtered or sorted, or the key of the current row changes.
class RowFollower {
public:
    std::function<void(const db::Value& key)> select;
    void follow(const DataSource& source, const QString& keyField);
    bool following() const { return link_.get() != nullptr && !keyField_.isEmpty(); }
    // Calls select again for the current row (when following).
    void refresh();

private:
    void onEvent(const db::RecordsetEvent& e);
    RecordsetLink link_;
    QString keyField_;
};

} // namespace detail

class DataList : public QListView {
    Q_OBJECT
public:
    explicit DataList(QWidget* parent = nullptr);

    void setRowSource(const DataSource& source);
    db::Recordset* rowSource() const { return model_->source(); }
    void setListField(const QString& field) { model_->setListField(field); }
    void setBoundColumn(const QString& field) { model_->setBoundColumn(field); }
    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

    int listCount() const { return model_->rowCount(); }
    // The selected entry's text ("" when none); setting it selects the entry with that text.
    QString text() const;
    void setText(const QString& text);
    QString boundText() const;
    // Selects the entry whose bound value equals text; none when no entry has it.
    void setBoundText(const QString& text);
    // True when an entry is selected (the list's text matches one of its entries).
    bool matchedWithList() const { return selectedRow() >= 0; }
    // The selected entry's bound value; Null when none.
    db::Value boundValue() const;
    // The selected entry's row in the row source; db::kNoBookmark when none.
    db::Bookmark selectedItem() const;
    int selectedRow() const;

    // Keeps the selection on the source's current row: the entry whose bound value equals the
    // row's keyField, whenever the source moves, is re-queried, filtered or sorted, or the key
    // of its current row changes; none when the source is on no row or no entry has the key.
    // Raises no Click. An empty source stops following.
    void followRowOf(const DataSource& source, const QString& keyField);

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    // The view's own slot stays in reach beside the bound-value flag of the same name.
    using QListView::dataChanged;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void select(int row);
    void userChanged();
    detail::RowSourceModel* model_;
    detail::FieldBinding binding_;
    detail::RowFollower follower_;
    bool programmatic_ = false;
    bool dataChanged_ = false;
};

class DataCombo : public QComboBox {
    Q_OBJECT
public:
    enum Style : int { dbcDropdownCombo = 0, dbcSimpleCombo = 1, dbcDropdownList = 2 };
    explicit DataCombo(Style style = dbcDropdownCombo, QWidget* parent = nullptr);
    void setComboStyle(Style style);

    void setRowSource(const DataSource& source);
    db::Recordset* rowSource() const { return model_->source(); }
    void setListField(const QString& field) { model_->setListField(field); }
    void setBoundColumn(const QString& field) { model_->setBoundColumn(field); }
    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

    int listCount() const { return model_->rowCount(); }
    // The shown text. Setting it chooses the entry with that text (any letter case); a combo
    // that takes typing shows the text as given when no entry has it, a list shows nothing.
    QString text() const { return currentText(); }
    void setText(const QString& text);
    // The bound value of the entry the text matches ("" when it matches none).
    QString boundText() const;
    // Chooses the entry whose bound value equals text; with none the text is emptied.
    void setBoundText(const QString& text);
    bool matchedWithList() const { return matchedRow() >= 0; }
    // The bound value of the entry the text matches; Null when none.
    db::Value boundValue() const;
    db::Bookmark selectedItem() const;
    int matchedRow() const;

    // Shows the entry of the source's current row, by key, as DataList::followRowOf; the text
    // emptied when no entry has the key. Raises Change when the text changes, and writes
    // nothing into the combo's own DataField.
    void followRowOf(const DataSource& source, const QString& keyField);

    // The drop-down opens at least as wide as its widest entry, so that no entry is cut off in
    // a narrow combo.
    void showPopup() override;

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void textMaybeChanged();
    // The box shows the start of its text (a pick also selected whole).
    void showStart(bool picked);
    void showValue(const db::Value& v);
    void showKey(const db::Value& key);
    void rememberKey();
    detail::RowSourceModel* model_;
    detail::FieldBinding binding_;
    detail::RowFollower follower_;
    QString last_;
    QString savedText_;
    db::Value shownKey_;  // the bound value of the entry shown, kept across a re-read of the rows
    bool resetting_ = false;
    bool programmatic_ = false;
    bool loading_ = false;
    bool dataChanged_ = false;
};

// What a window does with the row it leaves when a list moves its recordset (the pending
// edits of that row, typically).
using LeaveRow = std::function<void(db::Recordset& rows)>;
// Drops the pending edits of the row being left (CancelUpdate; a pending new row goes).
void DropPendingEdits(db::Recordset& rows);

// Makes the row whose keyField equals the chosen entry's bound value the current row of rows;
// never by the text shown. When another row is current, leave (if given) runs on it first.
// True when rows is on the chosen row afterwards (also when it was already); false, with
// nothing moved, when no entry is chosen, its bound value is Null or no row has it.
bool MoveToChosen(const DataList& list, const DataSource& rows, const QString& keyField,
                  const LeaveRow& leave = {});
bool MoveToChosen(const DataCombo& combo, const DataSource& rows, const QString& keyField,
                  const LeaveRow& leave = {});
// The same with the key itself.
bool MoveToKey(const db::Value& key, const DataSource& rows, const QString& keyField, const LeaveRow& leave = {});

} // namespace forms
