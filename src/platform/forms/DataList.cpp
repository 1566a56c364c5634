#include "platform/forms/DataList.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include <algorithm>

namespace forms {

namespace detail {

RowSourceModel::RowSourceModel(QObject* parent) : QAbstractListModel(parent) {}

void RowSourceModel::setSource(const DataSource& source)
{
    beginResetModel();
    link_.attach(source.recordset(), [this](const db::RecordsetEvent& e) { onEvent(e); });
    resolve();
    endResetModel();
}

void RowSourceModel::setListField(const QString& f)
{
    beginResetModel();
    listField_ = f;
    resolve();
    endResetModel();
}

void RowSourceModel::setBoundColumn(const QString& f)
{
    boundColumn_ = f;
    resolve();
}

void RowSourceModel::resolve()
{
    db::Recordset* rs = source();
    const bool open = rs && rs->IsOpen();
    listIndex_ = open && !listField_.isEmpty() ? rs->FieldIndex(listField_) : -1;
    boundIndex_ = open && !boundColumn_.isEmpty() ? rs->FieldIndex(boundColumn_) : -1;
    rows_ = open ? rs->RecordCount() : 0;
}

void RowSourceModel::onEvent(const db::RecordsetEvent& e)
{
    switch (e.kind) {
    case db::RecordsetEvent::Opened:
    case db::RecordsetEvent::Closed:
    case db::RecordsetEvent::RowsChanged:
        beginResetModel();
        resolve();
        endResetModel();
        break;
    case db::RecordsetEvent::RowsAppended:
        if (e.count > 0 && e.first == rows_) {
            beginInsertRows(QModelIndex(), e.first, e.first + e.count - 1);
            rows_ += e.count;
            endInsertRows();
        } else if (e.count > 0) {
            beginResetModel();
            resolve();
            endResetModel();
        }
        break;
    case db::RecordsetEvent::FieldChanged:
        if ((e.field < 0 || e.field == listIndex_) && source()) {
            const int r = source()->IndexOf(e.row);
            if (r >= 0)
                emit dataChanged(index(r), index(r));
        }
        break;
    case db::RecordsetEvent::CurrentChanged:
        break;
    }
}

int RowSourceModel::rowCount(const QModelIndex& parent) const
{
    db::Recordset* rs = source();
    if (parent.isValid() || !rs || !rs->IsOpen())
        return 0;
    return std::min(rows_, rs->RecordCount());
}

QVariant RowSourceModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return listText(index.row());
    return QVariant();
}

QString RowSourceModel::listText(int row) const
{
    db::Recordset* rs = source();
    if (!rs || listIndex_ < 0)
        return QString();
    return rs->ValueAt(row, listIndex_).toString();
}

db::Value RowSourceModel::boundValue(int row) const
{
    db::Recordset* rs = source();
    if (!rs || boundIndex_ < 0)
        return db::Value();
    return rs->ValueAt(row, boundIndex_);
}

db::Bookmark RowSourceModel::bookmark(int row) const
{
    db::Recordset* rs = source();
    return rs ? rs->BookmarkAt(row) : db::kNoBookmark;
}

int RowSourceModel::findText(const QString& text) const
{
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        if (listText(r).compare(text, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

int RowSourceModel::findBound(const QString& text) const
{
    if (boundIndex_ < 0)
        return -1;
    const db::Value wanted(text);
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        const db::Value v = boundValue(r);
        if (!v.isNull() && db::Value::sameAs(v, wanted))
            return r;
    }
    return -1;
}

int RowSourceModel::findKey(const db::Value& key) const
{
    if (boundIndex_ < 0 || key.isNull())
        return -1;
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        const db::Value v = boundValue(r);
        if (!v.isNull() && db::Value::sameAs(v, key))
            return r;
    }
    return -1;
}

// ---- RowFollower ----------------------------------------------------------------------------

void RowFollower::follow(const DataSource& source, const QString& keyField)
{
    keyField_ = keyField;
    if (source)
        link_.attach(source.recordset(), [this](const db::RecordsetEvent& e) { onEvent(e); });
    else
        link_.reset();
    refresh();
}

void RowFollower::refresh()
{
    db::Recordset* rs = link_.get();
    if (!rs || keyField_.isEmpty() || !select)
        return;
    db::Value key;
    if (rs->IsOpen() && !rs->BOF() && !rs->EOF())
        (void)rs->TryGet(keyField_, &key);
    select(key);
}

void RowFollower::onEvent(const db::RecordsetEvent& e)
{
    db::Recordset* rs = link_.get();
    if (!rs)
        return;
    switch (e.kind) {
    case db::RecordsetEvent::Closed:
        if (select)
            select(db::Value());
        break;
    case db::RecordsetEvent::RowsAppended:
        break;  // the current row stays (CurrentChanged follows when it moves)
    case db::RecordsetEvent::FieldChanged:
        // Only a change of the current row's key moves the selection.
        if (e.row != rs->GetBookmark())
            break;
        if (e.field >= 0 && e.field != rs->FieldIndex(keyField_))
            break;
        refresh();
        break;
    default:
        // Opened and RowsChanged are followed by CurrentChanged; each re-reads the key.
        refresh();
        break;
    }
}

} // namespace detail

template <class C>
static bool listKeyEvents(C* c, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        return detail::raiseKeyPress(c, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::KeyRelease)
        return detail::raiseKeyRelease(c, static_cast<QKeyEvent*>(e));
    return false;
}

// ---- DataList -----------------------------------------------------------------------------

DataList::DataList(QWidget* parent) : QListView(parent), model_(new detail::RowSourceModel(this))
{
    setModel(model_);
    actOnTab(this);  // a pick list's KeyDown takes its entry on Tab
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!programmatic_)
            userChanged();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        programmatic_ = true;
        clearSelection();
        setCurrentIndex(QModelIndex());
        programmatic_ = false;
        binding_.refresh();
        follower_.refresh();
    });
    binding_.show = [this](const db::Value& v) {
        select(v.isNull() ? -1 : model_->findBound(v.toString()));
        dataChanged_ = false;
    };
    follower_.select = [this](const db::Value& key) { select(model_->findKey(key)); };
}

void DataList::followRowOf(const DataSource& source, const QString& keyField) { follower_.follow(source, keyField); }

db::Value DataList::boundValue() const
{
    const int r = selectedRow();
    return r >= 0 ? model_->boundValue(r) : db::Value();
}

void DataList::setRowSource(const DataSource& source) { model_->setSource(source); }
void DataList::setDataSource(const DataSource& source) { binding_.setSource(source); }
void DataList::setDataField(const QString& field) { binding_.setField(field); }

int DataList::selectedRow() const
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    return sel.isEmpty() ? -1 : sel.front().row();
}

QString DataList::text() const
{
    const int r = selectedRow();
    return r >= 0 ? model_->listText(r) : QString();
}

void DataList::setText(const QString& text) { select(model_->findText(text)); }

QString DataList::boundText() const
{
    const int r = selectedRow();
    return r >= 0 ? model_->boundValue(r).toString() : QString();
}

void DataList::setBoundText(const QString& text) { select(model_->findBound(text)); }

db::Bookmark DataList::selectedItem() const
{
    const int r = selectedRow();
    return r >= 0 ? model_->bookmark(r) : db::kNoBookmark;
}

void DataList::select(int row)
{
    programmatic_ = true;
    if (row < 0) {
        clearSelection();
        setCurrentIndex(QModelIndex());
    } else {
        const QModelIndex i = model_->index(row);
        setCurrentIndex(i);
        selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
        scrollTo(i);
    }
    programmatic_ = false;
}

void DataList::userChanged()
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && !selectionModel()->isSelected(cur)) {
        programmatic_ = true;
        selectionModel()->select(cur, QItemSelectionModel::ClearAndSelect);
        programmatic_ = false;
    }
    if (binding_.bound()) {
        dataChanged_ = true;
        binding_.write(model_->boundValue(selectedRow()));
    }
    emit Click();
}

bool DataList::event(QEvent* e)
{
    if (listKeyEvents(this, e))
        return true;
    return QListView::event(e);
}

void DataList::focusInEvent(QFocusEvent* e)
{
    QListView::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void DataList::focusOutEvent(QFocusEvent* e)
{
    QListView::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

void DataList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListView::mouseDoubleClickEvent(e);
    emit DblClick();
}

void DataList::showEvent(QShowEvent* e)
{
    QListView::showEvent(e);
    raise();
}

// ---- DataCombo ----------------------------------------------------------------------------

DataCombo::DataCombo(Style style, QWidget* parent) : QComboBox(parent), model_(new detail::RowSourceModel(this))
{
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(style != dbcDropdownList);
    setModel(model_);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // The rows are already the new ones here: what was shown comes from the combo's own
        // record of it.
        savedText_ = last_;
        resetting_ = true;
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        programmatic_ = true;
        // The entry shown before, by its bound value (two entries may show the same text),
        // else the first with the text.
        int r = model_->findKey(shownKey_);
        if (r >= 0 && model_->listText(r).compare(savedText_, Qt::CaseInsensitive) != 0)
            r = -1;
        if (r < 0)
            r = model_->findText(savedText_);
        setCurrentIndex(r);
        if (isEditable())
            setEditText(savedText_);
        programmatic_ = false;
        resetting_ = false;
        const db::Value kept = shownKey_;
        loading_ = true;
        textMaybeChanged();
        loading_ = false;
        // A source that is closed on its way to being read again (no rows for a moment) does
        // not make the combo forget which entry it showed.
        if (r < 0 && model_->rowCount() == 0)
            shownKey_ = kept;
        binding_.refresh();
        follower_.refresh();
    });
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!resetting_)
            rememberKey();
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (resetting_ || programmatic_)
            return;
        if (binding_.bound()) {
            dataChanged_ = true;
            binding_.write(model_->boundValue(matchedRow()));
        }
        textMaybeChanged();
        showStart(true);
        emit Click();
    });
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!resetting_ && !programmatic_)
            textMaybeChanged();
    });
    if (QLineEdit* le = lineEdit())
        connect(le, &QLineEdit::textChanged, this, [this] {
            if (!resetting_ && !programmatic_)
                textMaybeChanged();
        });
    binding_.show = [this](const db::Value& v) { showValue(v); };
    follower_.select = [this](const db::Value& key) { showKey(key); };
}

void DataCombo::followRowOf(const DataSource& source, const QString& keyField) { follower_.follow(source, keyField); }

void DataCombo::rememberKey()
{
    const int r = matchedRow();
    shownKey_ = r >= 0 ? model_->boundValue(r) : db::Value();
}

db::Value DataCombo::boundValue() const
{
    const int r = matchedRow();
    return r >= 0 ? model_->boundValue(r) : db::Value();
}

void DataCombo::showKey(const db::Value& key)
{
    programmatic_ = true;
    const int r = model_->findKey(key);
    setCurrentIndex(r);
    if (isEditable())
        setEditText(r >= 0 ? model_->listText(r) : QString());
    programmatic_ = false;
    showStart(false);
    loading_ = true;
    textMaybeChanged();
    loading_ = false;
    rememberKey();
}

void DataCombo::setComboStyle(Style style)
{
    const bool editable = style != dbcDropdownList;
    if (editable == isEditable())
        return;
    // The box a combo that takes typing edits in hands its focus to the combo, and is deleted
    // once the event loop comes round after it is taken away: a box that hands its focus on
    // clears the focus it hands as it goes, so the list would lose the focus it had then (a
    // window's first stop, given as it opened, and gone before the first key).
    if (!editable && lineEdit())
        lineEdit()->setFocusProxy(nullptr);
    setEditable(editable);
    if (QLineEdit* le = lineEdit())
        connect(le, &QLineEdit::textChanged, this, [this] {
            if (!resetting_ && !programmatic_)
                textMaybeChanged();
        });
}

void DataCombo::setRowSource(const DataSource& source) { model_->setSource(source); }

void DataCombo::showPopup()
{
    QAbstractItemView* list = view();
    int widest = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        widest += list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(std::max(widest, width()));
    QComboBox::showPopup();
}
void DataCombo::setDataSource(const DataSource& source) { binding_.setSource(source); }
void DataCombo::setDataField(const QString& field) { binding_.setField(field); }

int DataCombo::matchedRow() const
{
    const QString t = currentText();
    const int i = currentIndex();
    if (i >= 0 && model_->listText(i).compare(t, Qt::CaseInsensitive) == 0)
        return i;
    return model_->findText(t);
}

QString DataCombo::boundText() const
{
    const int r = matchedRow();
    return r >= 0 ? model_->boundValue(r).toString() : QString();
}

db::Bookmark DataCombo::selectedItem() const
{
    const int r = matchedRow();
    return r >= 0 ? model_->bookmark(r) : db::kNoBookmark;
}

void DataCombo::setText(const QString& text)
{
    programmatic_ = true;
    const int r = model_->findText(text);
    setCurrentIndex(r);
    if (isEditable())
        setEditText(r >= 0 ? model_->listText(r) : text);
    programmatic_ = false;
    showStart(false);
    textMaybeChanged();
}

void DataCombo::setBoundText(const QString& text)
{
    programmatic_ = true;
    const int r = model_->findBound(text);
    setCurrentIndex(r);
    if (isEditable())
        setEditText(r >= 0 ? model_->listText(r) : QString());
    programmatic_ = false;
    showStart(false);
    textMaybeChanged();
}

void DataCombo::showStart(bool picked)
{
    // A line edit given its text puts the cursor after it, and a box narrower than the text
    // then shows its end: a job's description without its number. Text set by code shows its
    // start unless the user is typing in the box; a pick from the drop-down stays selected
    // whole, so typing replaces it, with the cursor at the start.
    QLineEdit* box = lineEdit();
    if (!box)
        return;
    const qsizetype length = box->text().size();
    if (picked)
        box->setSelection(static_cast<int>(length), -static_cast<int>(length));
    else if (!box->hasFocus())
        box->setCursorPosition(0);
}

void DataCombo::showValue(const db::Value& v)
{
    loading_ = true;
    setBoundText(v.isNull() ? QString() : v.toString());
    loading_ = false;
    dataChanged_ = false;
}

void DataCombo::textMaybeChanged()
{
    if (!resetting_)
        rememberKey();
    const QString t = currentText();
    if (t == last_)
        return;
    last_ = t;
    if (!loading_ && !resetting_ && binding_.bound()) {
        dataChanged_ = true;
        const int r = matchedRow();
        binding_.write(r >= 0 ? model_->boundValue(r) : db::Value(t));
    }
    emit Change();
}

bool DataCombo::event(QEvent* e)
{
    if (listKeyEvents(this, e))
        return true;
    return QComboBox::event(e);
}

void DataCombo::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void DataCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // The drop-down list is part of the box: opening it leaves nothing, and the focus coming
    // back from it is no new entry (a list read again then would lose the entry being picked).
    QWidget* now = QApplication::focusWidget();
    if (now && now->window() != window() && (now == view() || view()->isAncestorOf(now)))
        return;
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

// ---- Moving a recordset to the chosen entry ---------------------------------------------------

void DropPendingEdits(db::Recordset& rows)
{
    if (rows.IsOpen() && rows.IsDirty())
        rows.CancelUpdate();
}

namespace {

// The index of the first row whose field equals the key; -1 when none.
int RowOfKey(const db::Recordset& rs, int field, const db::Value& key)
{
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const db::Value v = rs.ValueAt(i, field);
        if (!v.isNull() && db::Value::sameAs(v, key))
            return i;
    }
    return -1;
}

} // namespace

bool MoveToKey(const db::Value& key, const DataSource& rows, const QString& keyField, const LeaveRow& leave)
{
    db::Recordset* rs = rows.recordset();
    if (key.isNull() || !rs || !rs->IsOpen())
        return false;
    const int field = rs->FieldIndex(keyField);
    if (field < 0)
        return false;
    const int current = rs->CurrentIndex();
    if (current >= 0 && !rs->ValueAt(current, field).isNull() && db::Value::sameAs(rs->ValueAt(current, field), key))
        return true;
    if (RowOfKey(*rs, field, key) < 0)
        return false;
    if (leave && current >= 0)
        leave(*rs);
    // Leaving may have changed the rows (a pending new row dropped): look again.
    const int target = RowOfKey(*rs, field, key);
    return target >= 0 && rs->TryMoveTo(target).ok();
}

bool MoveToChosen(const DataList& list, const DataSource& rows, const QString& keyField, const LeaveRow& leave)
{
    return MoveToKey(list.boundValue(), rows, keyField, leave);
}

bool MoveToChosen(const DataCombo& combo, const DataSource& rows, const QString& keyField, const LeaveRow& leave)
{
    return MoveToKey(combo.boundValue(), rows, keyField, leave);
}

} // namespace forms
