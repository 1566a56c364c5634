#pragma once
// Data-bound lists: DataCombo (a drop-down, with or without typing) and DataList (an open
// list, also used as a pop-up pick list under a box or a grid cell).
//
// The entries are the rows of the row source (a data control or a recordset), in its order,
// each showing its ListField; BoundColumn is the value an entry stands for. The list follows
// its row source: when the source is re-queried, filtered or sorted, the entries are read
// again (a combo keeps the text it shows). Choosing an entry does not move the row source;
// the window does that with the entry's bookmark (selectedItem()).
//
//   forms::DataList ItemCodeList;
//   ItemCodeList.setRowSource(InvCodes);           // a DataControl
//   ItemCodeList.setListField("InvItem");
//   ItemCodeList.setBoundColumn("ItemCode");
//   connect(&ItemCodeList, &forms::DataList::Click, this, [this] {
//       if (ItemCodeList.matchedWithList())
//           InvCodes.recordset().TrySetBookmark(ItemCodeList.selectedItem());
//   });
//
// With DataSource and DataField set, the list shows the entry whose bound column equals that
// field of the source's current row, and a choice by the user writes its bound value there.
// Click fires when the user chooses an entry (mouse or keys); setting the text or the bound
// text by code raises no Click. A DataCombo's Change fires whenever its text changes.

#include "platform/forms/DataControl.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>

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

private:
    void onEvent(const db::RecordsetEvent& e);
    void resolve();
    RecordsetLink link_;
    QString listField_;
    QString boundColumn_;
    int listIndex_ = -1;
    int boundIndex_ = -1;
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
    // The selected entry's row in the row source; db::kNoBookmark when none.
    db::Bookmark selectedItem() const;
    int selectedRow() const;

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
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
    db::Bookmark selectedItem() const;
    int matchedRow() const;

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
    void showValue(const db::Value& v);
    detail::RowSourceModel* model_;
    detail::FieldBinding binding_;
    QString last_;
    QString savedText_;
    bool resetting_ = false;
    bool programmatic_ = false;
    bool loading_ = false;
    bool dataChanged_ = false;
};

} // namespace forms
