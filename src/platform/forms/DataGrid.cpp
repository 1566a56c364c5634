#include "platform/forms/DataGrid.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QApplication>
#include <QCache>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>

namespace forms {

namespace {

// Where a cell's text stands: the column's alignment, or for General a number to the right and
// anything else to the left.
Qt::Alignment cellAlignment(Align a, const db::Value& v)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::General: break;
    }
    return ((v.isInt() || v.isDouble()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

// ---- The model: the recordset's rows as the grid shows them -------------------------------

// The rows the view holds: all of a list of up to kRowsHeld rows, else kRowsHeld of them from
// base() on, around the screen.
class DataGrid::Model : public QAbstractTableModel {
public:
    explicit Model(DataGrid* g) : QAbstractTableModel(g), g_(g) {}

    // The rows the grid shows: the recordset's, less any it has added and not yet announced
    // (RecordsetEvent::RowsAppended brings them in).
    int rows() const
    {
        db::Recordset* rs = g_->dataSource();
        if (!rs || !rs->IsOpen())
            return 0;
        return std::min(rows_, rs->RecordCount());
    }
    int base() const { return base_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::clamp(rows() - base_, 0, kRowsHeld);
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : g_->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        if (role == Qt::DisplayRole)
            return g_->displayText(base_ + index.row(), index.column());
        if (role == Qt::TextAlignmentRole) {
            Qt::Alignment a;
            (void)g_->cellText(base_ + index.row(), index.column(), &a);
            return int(a);
        }
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (o == Qt::Horizontal && section >= 0 && section < g_->columnCount())
            return g_->column(section).caption();
        return QString();
    }
    void reset();
    // Rows added at the end of the recordset's order: the view learns of them without
    // reading any, and keeps its current cell, selection and scroll place; once it holds
    // kRowsHeld rows, the rows joined stay the recordset's alone.
    void rowsAppended(int first, int count);
    // The rows held from `base` on: the view keeps its cells' states by row, the rows that
    // leave it forgotten.
    void moveTo(int base);
    void rowChanged(int row)
    {
        const int r = row - base_;
        if (r >= 0 && r < rowCount() && columnCount() > 0)
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
    void headerChanged(int section) { emit headerDataChanged(Qt::Horizontal, section, section); }

private:
    DataGrid* g_;
    int rows_ = 0;
    int base_ = 0;
};

// Every row of the grid, as the chosen cells of the whole list are kept: a model no view
// shows, of the grid's rows and columns.
class DataGrid::AllRows : public QAbstractTableModel {
public:
    explicit AllRows(DataGrid* g) : QAbstractTableModel(g), g_(g) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : g_->columnCount();
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    void reset(int rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    void append(int count)
    {
        beginInsertRows(QModelIndex(), rows_, rows_ + count - 1);
        rows_ += count;
        endInsertRows();
    }

private:
    DataGrid* g_;
    int rows_ = 0;
};

// The view's selection: the cells chosen of the whole list kept by row of the list (on
// AllRows), the view told of those among the rows it holds. What the view selects is taken
// as the list's rows, with the same flags, so a choice begun on rows the view held then goes on
// over rows it holds now.
class DataGrid::Chosen : public QItemSelectionModel {
public:
    Chosen(DataGrid* g, QItemSelectionModel* all) : QItemSelectionModel(g->model_, g), g_(g), all_(all) {}

    using QItemSelectionModel::select;
    void select(const QItemSelection& cells, SelectionFlags command) override
    {
        const int base = g_->model_->base();
        QItemSelection rows;
        for (const QItemSelectionRange& r : cells) {
            if (r.isValid())
                rows.append(QItemSelectionRange(g_->allRows_->index(r.top() + base, r.left()),
                                                g_->allRows_->index(r.bottom() + base, r.right())));
        }
        choose(rows, command);
    }
    // Cells of the list's rows (AllRows' indexes).
    void choose(const QItemSelection& rows, SelectionFlags command)
    {
        all_->select(rows, command);
        show();
    }
    // The chosen cells among the rows the view holds, told to it.
    void show()
    {
        const int base = g_->model_->base();
        const int held = g_->model_->rowCount();
        QItemSelection cells;
        for (const QItemSelectionRange& r : all_->selection()) {
            const int top = std::max(r.top(), base);
            const int bottom = std::min(r.bottom(), base + held - 1);
            if (top <= bottom)
                cells.append(QItemSelectionRange(g_->model_->index(top - base, r.left()),
                                                 g_->model_->index(bottom - base, r.right())));
        }
        QItemSelectionModel::select(cells, ClearAndSelect);
    }
    // The view's part let go of without a word: the rows it holds are about to move.
    void forget()
    {
        const QSignalBlocker quiet(this);
        QItemSelectionModel::select(QItemSelection(), Clear);
    }
    // The view's rows replaced or moved: the list's choice stays with the grid (AllRows is
    // reset with the rows themselves).
    void reset() override
    {
        const QSignalBlocker quiet(this);
        QItemSelectionModel::select(QItemSelection(), Clear);
        QItemSelectionModel::clearCurrentIndex();
    }
    QItemSelectionModel& all() const { return *all_; }

private:
    DataGrid* g_;
    QItemSelectionModel* all_;
};

void DataGrid::Model::moveTo(int base)
{
    if (base == base_)
        return;
    g_->appendedFrom_ = kLayoutOwed;
    g_->chosen_->forget();  // told again once the rows moved (Chosen::show)
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    const int held = rowCount();
    for (const QModelIndex& i : from) {
        const int r = i.row() + base_ - base;
        to << (r >= 0 && r < held ? index(r, i.column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    base_ = base;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DataGrid::Model::reset()
{
    g_->appendedFrom_ = kLayoutOwed;
    g_->anchorRow_ = -1;
    g_->selectorAnchor_ = -1;
    db::Recordset* rs = g_->dataSource();
    const int rows = rs && rs->IsOpen() ? rs->RecordCount() : 0;
    g_->allRows_->reset(rows);
    beginResetModel();
    rows_ = rows;
    base_ = 0;
    endResetModel();
}

void DataGrid::Model::rowsAppended(int first, int count)
{
    if (first != rows_) {  // not where the view's rows end: it reads them all again
        reset();
        return;
    }
    if (g_->appendedFrom_ == kNothingOwed)
        g_->appendedFrom_ = first;
    g_->allRows_->append(count);
    const int held = rowCount();
    const int willHold = std::min(rows_ + count - base_, kRowsHeld);
    if (willHold > held) {
        beginInsertRows(QModelIndex(), held, willHold - 1);
        rows_ += count;
        endInsertRows();
    } else {
        rows_ += count;
    }
}

// ---- The cells' painter -------------------------------------------------------------------

// Paints a cell as the style's item view paints a text without an icon or a check box (its
// margins, alignment, elision, selection and focus frame), from the grid's text and alignment
// of the cell, without going through the model's roles. Each text is laid out once and kept
// (QStaticText): a repaint of the rows on screen, while a long list grows under them, lays out
// nothing again.
class DataGrid::Painter : public QStyledItemDelegate {
public:
    explicit Painter(DataGrid* g) : QStyledItemDelegate(g), g_(g), texts_(kTextsKept) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Qt::Alignment alignment;
        const QString text = g_->cellText(g_->model_->base() + index.row(), index.column(), &alignment);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
        QStyle* style = g_->style();
        if (selected)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, p, g_);
        if (!text.isEmpty()) {
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g_) + 1;
            const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
            const QStaticText* laid = laidOut(text, room.width(), option);
            const QSize size = laid->size().toSize();
            const Qt::Alignment at = QStyle::visualAlignment(option.direction, alignment);
            const QRect place = QStyle::alignedRect(option.direction, at, size, room);
            p->save();
            p->setClipRect(option.rect, Qt::IntersectClip);
            p->setFont(option.font);
            p->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            p->drawStaticText(place.topLeft(), *laid);
            p->restore();
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, g_);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, g_);
        }
    }

    // The grid's font changed: every text is laid out again.
    void forget() { texts_.clear(); }

private:
    // The text as it shows in `width` pixels (elided at the right when it is wider), laid out.
    const QStaticText* laidOut(const QString& text, int width, const QStyleOptionViewItem& option) const
    {
        const QStaticText* whole = kept(text, option.font);
        if (whole->size().width() <= width)
            return whole;
        const QString key = text + QChar(0) + QString::number(width);
        if (const QStaticText* cut = texts_.object(key))
            return cut;
        return keep(key, option.fontMetrics.elidedText(text, option.textElideMode, width), option.font);
    }
    const QStaticText* kept(const QString& text, const QFont& font) const
    {
        if (const QStaticText* t = texts_.object(text))
            return t;
        return keep(text, text, font);
    }
    const QStaticText* keep(const QString& key, const QString& text, const QFont& font) const
    {
        QString lines = text;  // a text of several lines shows them, as the style lays them out
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto* t = new QStaticText(lines);
        t->setTextFormat(Qt::PlainText);
        QTextOption o;
        o.setWrapMode(QTextOption::NoWrap);
        t->setTextOption(o);
        t->prepare(QTransform(), font);
        (void)t->size();
        texts_.insert(key, t);
        return t;
    }

    // Two screens of cells or so.
    static constexpr qsizetype kTextsKept = 1024;
    DataGrid* g_;
    mutable QCache<QString, QStaticText> texts_;
};

// The record selectors: a fixed width, so that the table asks nothing of their contents when
// rows are added (the header's own size hint measures a couple of hundred of them each time).
// They are painted from the row height and the scroll offset, the grid's rows being of one
// height: the header's own paint asks it where its sections start, which after rows were
// added it works out again over every row of the grid.
class DataGrid::Selectors : public QHeaderView {
public:
    explicit Selectors(DataGrid* g) : QHeaderView(Qt::Vertical, g), g_(g) {}
    QSize sizeHint() const override { return QSize(minimumWidth(), defaultSectionSize()); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const int h = defaultSectionSize();
        if (h <= 0)
            return;
        QPainter p(viewport());
        const QRect area = e->rect();
        const int rows = count();
        const int width = viewport()->width();
        int bottom = area.top();  // below the last selector painted
        for (int r = std::max(0, (offset() + area.top()) / h); r < rows; ++r) {
            const QRect section(0, r * h - offset(), width, h);
            if (section.top() > area.bottom())
                break;
            paintSelector(p, section, r, rows);
            bottom = section.bottom() + 1;
        }
        if (bottom <= area.bottom()) {  // the room under the last row, as the header leaves it
            QStyleOption opt;
            opt.initFrom(this);
            opt.rect = QRect(0, bottom, width, area.bottom() - bottom + 1);
            style()->drawControl(QStyle::CE_HeaderEmptyArea, &opt, &p, this);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        pressed_ = sectionsClickable() ? rowAt(e->position().toPoint().y()) : -1;
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        pressed_ = -1;
        QHeaderView::mouseReleaseEvent(e);
        viewport()->update();
    }
    bool viewportEvent(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            hover_ = rowAt(static_cast<QHoverEvent*>(e)->position().toPoint().y());
            break;
        case QEvent::HoverLeave:
            hover_ = -1;
            break;
        default:
            break;
        }
        return QHeaderView::viewportEvent(e);
    }

private:
    // The row under a point of the strip, from the one row height (-1 below the last).
    int rowAt(int y) const
    {
        const int h = defaultSectionSize();
        const int r = h > 0 && y + offset() >= 0 ? (y + offset()) / h : -1;
        return r < count() ? r : -1;
    }
    // One selector drawn by the style as the header draws a section, its states and place
    // taken from the selection and the row's number rather than from the header's sections.
    void paintSelector(QPainter& p, const QRect& rect, int r, int rows) const
    {
        QStyleOptionHeaderV2 opt;
        initStyleOption(&opt);
        QStyle::State state = QStyle::State_None;
        if (window()->isActiveWindow())
            state |= QStyle::State_Active;
        const QItemSelectionModel* chosen = selectionModel();
        const auto selected = [&](int row) {
            return chosen && row >= 0 && row < rows && chosen->isRowSelected(row, rootIndex());
        };
        if (sectionsClickable()) {
            if (r == hover_)
                state |= QStyle::State_MouseOver;
            if (r == pressed_) {
                state |= QStyle::State_Sunken;
            } else if (highlightSections() && chosen) {
                if (chosen->rowIntersectsSelection(r, rootIndex()))
                    state |= QStyle::State_On;
                if (selected(r))
                    state |= QStyle::State_Sunken;
            }
        }
        opt.section = r;
        opt.state |= state;
        opt.textAlignment = defaultAlignment();
        opt.iconAlignment = Qt::AlignVCenter;
        opt.text = model() ? model()->headerData(r, Qt::Vertical, Qt::DisplayRole).toString() : QString();
        const int base = g_->model_->base();  // the first and last of the list's rows
        const bool first = base + r == 0;
        const bool last = base + r == g_->model_->rows() - 1;
        opt.position = first && last ? QStyleOptionHeader::OnlyOneSection
                       : first       ? QStyleOptionHeader::Beginning
                       : last        ? QStyleOptionHeader::End
                                     : QStyleOptionHeader::Middle;
        opt.orientation = Qt::Vertical;
        const bool before = selected(r - 1);
        const bool after = selected(r + 1);
        opt.selectedPosition = before && after ? QStyleOptionHeader::NextAndPreviousAreSelected
                               : before        ? QStyleOptionHeader::PreviousIsSelected
                               : after         ? QStyleOptionHeader::NextIsSelected
                                               : QStyleOptionHeader::NotAdjacent;
        opt.textElideMode = textElideMode();
        opt.rect = rect;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }

    DataGrid* g_;
    int pressed_ = -1;
    int hover_ = -1;
};

// ---- The cell editor ----------------------------------------------------------------------

namespace {

// A key offered to the cell editor goes no further, also one it has no use for: the grid has
// raised KeyDown and KeyPress for it, and the table, where Qt offers next a key a widget
// ignores, would raise them again.
class CellEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override
    {
        const bool done = QLineEdit::event(e);
        if (e->type() == QEvent::KeyPress && !detail::replayingKey())
            e->accept();
        return done;
    }
};

} // namespace

// ---- GridColumn ---------------------------------------------------------------------------

QString GridColumn::text() const
{
    const int r = grid_->currentRow();
    if (grid_->editing_ && r == grid_->editRow_ && index_ == grid_->editCol_)
        return grid_->editor_->text();
    return r >= 0 ? grid_->displayText(r, index_) : QString();
}

bool GridColumn::setText(const QString& t)
{
    const int r = grid_->currentRow();
    if (r < 0)
        return false;
    if (grid_->editing_ && r == grid_->editRow_ && index_ == grid_->editCol_)
        grid_->editor_->setText(t);
    return grid_->writeCell(r, index_, t);
}

db::Value GridColumn::value() const
{
    const int r = grid_->currentRow();
    if (grid_->editing_ && r == grid_->editRow_ && index_ == grid_->editCol_)
        return db::Value(grid_->editor_->text());
    return r >= 0 ? grid_->fieldValue(r, index_) : db::Value();
}

bool GridColumn::setValue(const db::Value& v)
{
    db::Recordset* rs = grid_->dataSource();
    const int r = grid_->currentRow();
    if (!rs || r < 0 || fieldIndex_ < 0)
        return false;
    if (grid_->editing_ && r == grid_->editRow_ && index_ == grid_->editCol_)
        grid_->editor_->setText(v.toString());
    return rs->TrySetValueAt(r, fieldIndex_, v).ok();
}

QString GridColumn::textAt(int row) const { return grid_->displayText(row, index_); }
db::Value GridColumn::valueAt(int row) const { return grid_->fieldValue(row, index_); }

void GridColumn::bindField(const db::Recordset* rs)
{
    fieldIndex_ = rs && rs->IsOpen() && !def_.field.isEmpty() ? rs->FieldIndex(def_.field) : -1;
    boolField_ = fieldIndex_ >= 0 && rs->FieldAt(fieldIndex_).type == db::Type::Bool;
}

void GridColumn::setDataField(const QString& field)
{
    def_.field = field;
    bindField(grid_->dataSource());
    grid_->model_->reset();
    grid_->syncCurrent();
}

void GridColumn::setCaption(const QString& c)
{
    def_.caption = c;
    grid_->model_->headerChanged(index_);
}

void GridColumn::setWidth(int twips)
{
    def_.width = twips;
    grid_->applyColumn(index_);
}

int GridColumn::left() const
{
    return twips(grid_->viewport()->geometry().left() + grid_->columnViewportPosition(index_));
}

void GridColumn::setFormat(const QString& f)
{
    def_.format = f;
    grid_->viewport()->update();
}

void GridColumn::setAlignment(Align a)
{
    def_.align = a;
    grid_->viewport()->update();
}

void GridColumn::setVisible(bool on)
{
    def_.visible = on;
    grid_->applyColumn(index_);
}

void GridColumn::setButton(bool on)
{
    def_.button = on;
    grid_->placeOverlays();
}

void GridColumn::setBoolTexts(const QString& t, const QString& f, const QString& n)
{
    def_.trueText = t;
    def_.falseText = f;
    def_.nullText = n;
    grid_->viewport()->update();
}

// ---- DataGrid -----------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new Model(this)), allRows_(new AllRows(this)),
      allChosen_(new QItemSelectionModel(allRows_, this)), chosen_(new Chosen(this, allChosen_)),
      painter_(new Painter(this))
{
    setVerticalHeader(new Selectors(this));
    setModel(model_);
    QItemSelectionModel* made = selectionModel();
    setSelectionModel(chosen_);
    delete made;
    setItemDelegate(painter_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false);
    actOnTab(this);  // its key events move among the cells or leave the grid (tabMove)
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The lines between the cells are drawn by the grid's paint (paintEvent), not the table's.
    setGridStyle(Qt::NoPen);

    QHeaderView* h = horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    h->setSectionsClickable(true);
    h->setHighlightSections(false);
    h->viewport()->installEventFilter(this);
    // a heading click is the window's (a sort, say): it selects no column and moves nothing
    disconnect(h, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(h, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    connect(h, &QHeaderView::sectionClicked, this, [this](int section) { emit HeadClick(section); });
    connect(h, &QHeaderView::sectionResized, this, [this] { placeOverlays(); });

    QHeaderView* v = verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    // a press on a record selector selects its row, and the current and selected rows show on
    // theirs, as on the table's own header
    v->setSectionsClickable(true);
    v->setHighlightSections(true);
    v->setFixedWidth(px(255));
    v->viewport()->installEventFilter(this);
    setRowHeight(rowHeight_);
    setHeadLines(headLines_);

    editor_ = new CellEditor(viewport());
    editor_->setObjectName(QStringLiteral("gridEditor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);

    button_ = new QToolButton(viewport());
    button_->setObjectName(QStringLiteral("cellButton"));
    button_->setText(QStringLiteral("..."));
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    connect(button_, &QToolButton::clicked, this, [this] {
        const int c = col();
        if (c >= 0)
            emit ButtonClick(c);
    });
}

DataGrid::~DataGrid() = default;

db::Recordset* DataGrid::dataSource() const { return link_.get(); }

void DataGrid::setDataSource(const DataSource& source)
{
    if (editing_)
        closeEditor();
    link_.attach(source.recordset(), [this](const db::RecordsetEvent& e) { onEvent(e); });
    resolveFields();
    lastRow_ = -1;
    model_->reset();
    syncCurrent();
}

void DataGrid::setColumns(const QList<ColumnDef>& cols)
{
    if (editing_)
        closeEditor();
    columns_.clear();
    userColumns_ = true;
    for (const ColumnDef& c : cols)
        columns_.push_back(std::unique_ptr<GridColumn>(new GridColumn(this, static_cast<int>(columns_.size()), c)));
    resolveFields();
    model_->reset();
    for (int i = 0; i < columnCount(); ++i)
        applyColumn(i);
    syncCurrent();
}

GridColumn& DataGrid::addColumn(const ColumnDef& c)
{
    if (editing_)
        closeEditor();
    userColumns_ = true;
    columns_.push_back(std::unique_ptr<GridColumn>(new GridColumn(this, static_cast<int>(columns_.size()), c)));
    resolveFields();
    model_->reset();
    for (int i = 0; i < columnCount(); ++i)
        applyColumn(i);
    syncCurrent();
    return *columns_.back();
}

void DataGrid::autoColumns()
{
    columns_.clear();
    db::Recordset* rs = dataSource();
    if (!rs || !rs->IsOpen())
        return;
    for (int f = 0; f < rs->FieldCount(); ++f) {
        ColumnDef d;
        d.field = rs->FieldAt(f).name;
        d.caption = d.field;
        columns_.push_back(std::unique_ptr<GridColumn>(new GridColumn(this, f, d)));
    }
}

void DataGrid::resolveFields()
{
    db::Recordset* rs = dataSource();
    if (!userColumns_)
        autoColumns();
    const bool open = rs && rs->IsOpen();
    for (auto& c : columns_)
        c->bindField(open ? rs : nullptr);
}

void DataGrid::applyColumn(int i)
{
    if (i < 0 || i >= columnCount())
        return;
    const ColumnDef& d = column(i).def_;
    setColumnWidth(i, px(d.width));
    setColumnHidden(i, !d.visible);
    placeOverlays();
}

void DataGrid::setRowHeight(int t)
{
    rowHeight_ = t;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(px(t));
    placeOverlays();
}

void DataGrid::setHeadLines(int lines)
{
    headLines_ = lines;
    horizontalHeader()->setFixedHeight(std::max(1, lines) * fontMetrics().height() + 6);
}

void DataGrid::setAllowUpdate(bool on)
{
    allowUpdate_ = on;
    if (!on && editing_)
        closeEditor();
}

int DataGrid::col() const
{
    if (currentIndex().isValid())
        return currentIndex().column();
    // the current row scrolled away with the rows the view held
    const int r = currentRow();
    return r >= 0 && r == lastRow_ && !holds(r) ? lastCol_ : -1;
}

void DataGrid::setCol(int c)
{
    const int r = currentRow();
    if (r >= 0 && c >= 0 && c < columnCount())
        setCurrentCell(r, c);
    else if (c >= 0 && c < columnCount())
        lastCol_ = c;
}

int DataGrid::currentRow() const
{
    db::Recordset* rs = dataSource();
    if (!rs || !rs->IsOpen())
        return -1;
    return rs->CurrentIndex();
}

int DataGrid::rowCount() const { return model_->rows(); }

int DataGrid::firstRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : model_->base() + r;
}

int DataGrid::row() const
{
    const int r = currentRow();
    return r < 0 ? -1 : r - firstRow();
}

int DataGrid::visibleRows() const
{
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h : 0;
}

int DataGrid::rowTop(int visibleRow) const
{
    return twips(viewport()->geometry().top() + visibleRow * verticalHeader()->defaultSectionSize());
}

db::Value DataGrid::fieldValue(int r, int c) const
{
    db::Recordset* rs = dataSource();
    if (!rs || c < 0 || c >= columnCount())
        return db::Value();
    const int f = column(c).fieldIndex_;
    if (f < 0)
        return db::Value();
    return rs->ValueAt(r, f);
}

QString DataGrid::displayText(int r, int c) const { return cellText(r, c, nullptr); }

QString DataGrid::cellText(int r, int c, Qt::Alignment* alignment) const
{
    if (c < 0 || c >= columnCount())
        return QString();
    const GridColumn& col = column(c);
    const db::Value v = fieldValue(r, c);
    const ColumnDef& d = col.def_;
    if (alignment)
        *alignment = cellAlignment(d.align, v);
    if (v.isNull())
        return d.nullText;
    if (isYesNo(c, v))
        return v.toBool() ? d.trueText : d.falseText;
    if (v.isDate())
        return ShownDate(v, d.format);
    if (d.format.isEmpty())
        return v.toString();
    if (v.isInt() || v.isDouble())
        return text::Format(v.toDouble(), d.format);
    return text::Format(v.toString(), d.format);
}

bool DataGrid::isYesNo(int c, const db::Value& v) const
{
    const GridColumn& col = column(c);
    return col.def_.yesNo || col.boolField_ || v.isBool();
}

bool DataGrid::writeCell(int r, int c, const QString& t)
{
    db::Recordset* rs = dataSource();
    if (!rs || c < 0 || c >= columnCount())
        return false;
    const GridColumn& col = column(c);
    const int f = col.fieldIndex_;
    if (f < 0)
        return false;
    db::Value v(t);
    if (isYesNo(c, rs->ValueAt(r, f))) {
        const QString x = t.trimmed();
        auto is = [&x](const QString& s) { return !s.isEmpty() && x.compare(s, Qt::CaseInsensitive) == 0; };
        if (is(col.def_.trueText) || is(QStringLiteral("True")) || is(QStringLiteral("Yes")))
            v = db::Value(true);
        else if (is(col.def_.falseText) || is(QStringLiteral("False")) || is(QStringLiteral("No")))
            v = db::Value(false);
        else if (x.isEmpty())
            v = db::Value();
    }
    return rs->TrySetValueAt(r, f, v).ok();
}

int DataGrid::firstVisibleColumn() const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (column(c).visible())
            return c;
    }
    return -1;
}

void DataGrid::setCurrentCell(int r, int c)
{
    if (r < 0 || c < 0)
        return;
    if (!holds(r))
        scrollToRow(r, EnsureVisible);
    setCurrentIndex(model_->index(r - model_->base(), c));
}

void DataGrid::syncCurrent()
{
    const int r = currentRow();
    const QModelIndex cur = currentIndex();
    if (r < 0) {
        if (cur.isValid()) {
            syncing_ = true;
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            syncing_ = false;
        }
        placeOverlays();
        return;
    }
    if (cur.isValid() && cur.row() + model_->base() == r)
        return;
    int c = cur.isValid() ? cur.column() : lastCol_;
    if (c < 0 || c >= columnCount() || !column(c).visible())
        c = firstVisibleColumn();
    if (c < 0)
        return;
    if (editing_)
        closeEditor();
    if (!holds(r))
        scrollToRow(r, EnsureVisible);
    syncing_ = true;
    selectionModel()->setCurrentIndex(model_->index(r - model_->base(), c), QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    scrollTo(model_->index(r - model_->base(), c));
}

void DataGrid::onEvent(const db::RecordsetEvent& e)
{
    switch (e.kind) {
    case db::RecordsetEvent::Opened:
    case db::RecordsetEvent::Closed:
    case db::RecordsetEvent::RowsChanged:
        if (editing_)
            closeEditor();
        if (e.kind != db::RecordsetEvent::RowsChanged) {
            resolveFields();
            lastRow_ = -1;
        }
        model_->reset();
        if (e.kind != db::RecordsetEvent::RowsChanged) {
            for (int i = 0; i < columnCount(); ++i)
                applyColumn(i);
        }
        break;
    case db::RecordsetEvent::RowsAppended:
        if (e.count > 0) {
            model_->rowsAppended(e.first, e.count);
            if (!holdsAll())
                scheduleDelayedItemsLayout();  // the scroll bar reaches the rows the view does not hold
        }
        break;
    case db::RecordsetEvent::CurrentChanged:
        if (!moving_)
            syncCurrent();
        break;
    case db::RecordsetEvent::FieldChanged:
        if (db::Recordset* rs = dataSource())
            model_->rowChanged(rs->IndexOf(e.row));
        break;
    }
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    const int r = current.isValid() ? model_->base() + current.row() : -1;
    const int c = current.isValid() ? current.column() : -1;
    if (editing_ && (r != editRow_ || c != editCol_))
        closeEditor();  // a move that did not pass through the edit's end drops the edit
    db::Recordset* rs = dataSource();
    if (!syncing_ && rs && r >= 0 && rs->CurrentIndex() != r) {
        moving_ = true;
        if (leaveRow_ && rs->CurrentIndex() >= 0) {
            // What the window does with the row being left may change the rows (a pending new
            // row dropped): the chosen row is found again by its bookmark.
            const db::Bookmark chosen = rs->BookmarkAt(r);
            leaveRow_(*rs);
            const int at = rs->IndexOf(chosen);
            if (at >= 0)
                (void)rs->TryMoveTo(at);
            moving_ = false;
            if (at != r)
                syncCurrent();
        } else {
            (void)rs->TryMoveTo(r);
            moving_ = false;
        }
    }
    placeOverlays();
    if (r < 0)
        return;
    const int lr = lastRow_;
    const int lc = lastCol_;
    lastRow_ = r;
    lastCol_ = c;
    if (lr >= 0 && (lr != r || lc != c))
        emit RowColChange(lr, lc);
}

// ---- Editing ------------------------------------------------------------------------------

bool DataGrid::beginEdit(int keyAscii)
{
    if (editing_)
        return true;
    int r = currentRow();
    int c = col();
    if (r < 0 || c < 0 || !allowUpdate_ || column(c).locked() || !column(c).visible())
        return false;
    bool cancel = false;
    QPointer<DataGrid> alive(this);
    emit BeforeColEdit(c, keyAscii, cancel);
    if (!alive || cancel)
        return false;
    r = currentRow();
    c = col();
    if (r < 0 || c < 0 || editing_)
        return editing_;
    editing_ = true;
    editRow_ = r;
    editCol_ = c;
    editOld_ = fieldValue(r, c);
    editStartText_ = displayText(r, c);
    editor_->setText(editStartText_);
    editor_->setAlignment(Qt::AlignLeft);
    placeOverlays();
    editor_->show();
    editor_->raise();
    if (QApplication::focusWidget() == this)
        editor_->setFocus(Qt::OtherFocusReason);
    return true;
}

bool DataGrid::commitEdit()
{
    if (!editing_)
        return true;
    if (editor_->text() == editStartText_) {
        closeEditor();
        return true;
    }
    const int c = editCol_;
    bool cancel = false;
    QPointer<DataGrid> alive(this);
    const db::Value old = editOld_;
    emit BeforeColUpdate(c, old, cancel);
    if (!alive)
        return false;
    if (!editing_)
        return true;  // the handler ended the edit (the grid was unbound, the rows re-read)
    if (cancel)
        return refuse();
    if (!writeCell(editRow_, editCol_, editor_->text()))
        return refuse();
    closeEditor();
    emit AfterColUpdate(c);
    return true;
}

bool DataGrid::refuse()
{
    if (refusal_ == RefuseKeepsEditing) {
        editor_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    db::Recordset* rs = dataSource();
    const int f = column(editCol_).fieldIndex_;
    if (rs && f >= 0 && !(rs->ValueAt(editRow_, f) == editOld_))
        (void)rs->TrySetValueAt(editRow_, f, editOld_);
    closeEditor();
    return false;
}

void DataGrid::cancelEdit()
{
    if (editing_)
        closeEditor();
}

void DataGrid::closeEditor()
{
    if (!editing_)
        return;
    // The focus goes back to the table first: hiding the editor would pass the focus on to the
    // next control of the window's chain, whether the editor has it now or is to have it again
    // once its window is active again (a message box the edit showed has just closed, and the
    // window is yet to be given the focus back).
    const bool hadFocus = editor_->hasFocus() || window()->focusWidget() == editor_;
    editing_ = false;
    editRow_ = -1;
    editCol_ = -1;
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
}

void DataGrid::placeOverlays()
{
    if (!editor_ || !button_)
        return;
    if (editing_)
        editor_->setGeometry(cellRect(editRow_, editCol_));
    const int r = currentRow();
    const int c = col();
    if (r >= 0 && c >= 0 && c < columnCount() && column(c).button() && column(c).visible()) {
        const QRect rect = cellRect(r, c);
        const int w = std::min(rect.height(), 18);
        button_->setGeometry(rect.right() - w + 1, rect.top(), w, rect.height());
        button_->show();
        button_->raise();
    } else {
        button_->hide();
    }
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    if (holdsAll()) {
        QTableView::scrollContentsBy(dx, dy);
    } else {
        if (dx)
            QTableView::scrollContentsBy(dx, 0);
        if (dy && !placing_)
            placeRows();
    }
    placeOverlays();
}

// The table draws a solid grid line a pixel at a time down each column, some tenths of a
// millisecond of every paint of a screen of rows; the grid leaves the table's pen off and fills
// each line as one rectangle, on the pixels the table draws it on: under each row and at the
// right of each column, over the part of the paint's area the cells cover. A grid given a pen
// style of its own (setGridStyle) has the table draw its lines.
void DataGrid::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    if (!showGrid() || gridStyle() != Qt::NoPen || !model_ || !itemDelegate())
        return;
    const QHeaderView* across = horizontalHeader();
    const QHeaderView* down = verticalHeader();
    if (across->count() == 0 || down->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const bool drawWhenHidden = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    // Where the cells end, as the table clips its paint's areas.
    const int x = across->length() - across->offset() - (rightToLeft ? 0 : 1);
    const int y = down->length() - down->offset() - 1;
    QPainter p(viewport());
    for (QRect area : e->region()) {
        area.setBottom(std::min(area.bottom(), y));
        if (rightToLeft)
            area.setLeft(std::max(area.left(), viewport()->width() - x));
        else
            area.setRight(std::min(area.right(), x));
        if (!area.isValid())
            continue;
        int left = across->visualIndexAt(area.left());
        int right = across->visualIndexAt(area.right());
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = across->count() - 1;
        int bottom = down->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = down->count() - 1;
        const int top = down->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        while (bottom > 0 && down->isSectionHidden(down->logicalIndex(bottom)))
            --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int r = down->logicalIndex(v);
            if (down->isSectionHidden(r))
                continue;
            const int at = rowViewportPosition(r) + QTableView::rowHeight(r) - 1;
            p.fillRect(QRect(area.left(), at, area.width(), 1), color);
        }
        for (int h = left; h <= right; ++h) {
            const int c = across->logicalIndex(h);
            if (across->isSectionHidden(c))
                continue;
            const int at = columnViewportPosition(c) + (rightToLeft ? 0 : columnWidth(c) - 1);
            p.fillRect(QRect(at, area.top(), 1, area.height()), color);
        }
        if (drawWhenHidden && across->isHidden()) {
            const int r = down->logicalIndex(top);
            if (!down->isSectionHidden(r))
                p.fillRect(QRect(area.left(), rowViewportPosition(r), area.width(), 1), color);
        }
        if (drawWhenHidden && down->isHidden()) {
            const int c = across->logicalIndex(left);
            if (!across->isSectionHidden(c))
                p.fillRect(QRect(columnViewportPosition(c), area.top(), 1, area.height()), color);
        }
    }
}

void DataGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    placeOverlays();
}

// ---- A long list: the rows the view holds ----------------------------------------------------

// A list of up to kRowsHeld rows is the table's to scroll as it does; of a longer one the view
// holds kRowsHeld rows around the screen, and the grid keeps the vertical scroll bar over every
// row: its value the list's top row on screen, its range the list's. The table's header gives
// the rows held their places from its offset.

bool DataGrid::holdsAll() const { return model_->rows() <= kRowsHeld; }

bool DataGrid::holds(int r) const { return r >= model_->base() && r < model_->base() + model_->rowCount(); }

int DataGrid::rowPixels() const { return verticalHeader()->defaultSectionSize(); }

int DataGrid::rowAtY(int y) const
{
    const int h = rowPixels();
    const int at = y + verticalOffset();
    if (h <= 0 || at < 0)
        return -1;
    const int r = at / h;
    return r < model_->rows() ? r : -1;
}

int DataGrid::verticalOffset() const { return model_->base() * rowPixels() + QTableView::verticalOffset(); }

QRect DataGrid::cellRect(int r, int c) const
{
    if (holds(r))
        return visualRect(model_->index(r - model_->base(), c));
    if (c < 0 || c >= columnCount() || isColumnHidden(c))
        return QRect();
    const int h = rowPixels();
    const int line = showGrid() ? 1 : 0;
    return QRect(columnViewportPosition(c), (r - model_->base()) * h - verticalHeader()->offset(),
                 columnWidth(c) - line, h - line);
}

void DataGrid::updateGeometries()
{
    if (holdsAll()) {
        QTableView::updateGeometries();
        return;
    }
    // The table sets the scroll bar from the rows it holds: it is set back over the list's.
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int shown = verticalHeader()->offset();  // where the rows on screen were painted
    const bool was = std::exchange(placing_, true);
    QTableView::updateGeometries();
    verticalHeader()->setOffset(shown);
    const int h = rowPixels();
    const int fit = std::max(1, h > 0 ? viewport()->height() / h : 1);
    bar->setRange(0, std::max(0, model_->rows() - fit));
    bar->setPageStep(fit);
    bar->setSingleStep(1);
    bar->setValue(top);
    placing_ = was;
    if (!placing_)
        placeRows();
}

void DataGrid::placeRows()
{
    const int h = rowPixels();
    if (holdsAll() || h <= 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int rows = model_->rows();
    // the rows on screen, with a part of one above when the last row stands at the bottom
    const bool moved = holdRows(std::max(top - 1, 0), std::min(top + viewport()->height() / h + 1, rows - 1));
    int offset = (top - model_->base()) * h;
    if (bar->maximum() > 0 && top == bar->maximum())
        offset = std::max(0, model_->rowCount() * h - viewport()->height());
    const int was = verticalHeader()->offset();
    verticalHeader()->setOffset(offset);
    if (moved) {
        viewport()->update();
        verticalHeader()->viewport()->update();
        showCurrent();
    } else if (was != offset) {
        viewport()->scroll(0, was - offset);
    }
}

bool DataGrid::holdRows(int first, int last)
{
    if (holds(first) && holds(last))
        return false;
    const int base = first - (kRowsHeld - (last - first + 1)) / 2;
    model_->moveTo(std::clamp(base, 0, std::max(0, model_->rows() - kRowsHeld)));
    chosen_->show();
    return true;
}

void DataGrid::showCurrent()
{
    const int r = currentRow();
    if (r < 0 || !holds(r) || lastRow_ != r || lastCol_ < 0 || lastCol_ >= columnCount())
        return;
    const QModelIndex at = model_->index(r - model_->base(), lastCol_);
    if (currentIndex() == at)
        return;
    // Only the view learns of it: the recordset is there already, and the screen stays.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    syncing_ = true;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    syncing_ = false;
    setAutoScroll(scrolls);
}

void DataGrid::scrollToRow(int r, ScrollHint hint)
{
    executeDelayedItemsLayout();  // the scroll bar over every row, the screen's height known
    const int h = rowPixels();
    const int room = viewport()->height();
    if (h <= 0 || r < 0)
        return;
    if (hint == EnsureVisible) {
        const int y = (r - model_->base()) * h - verticalHeader()->offset();
        if (y < 0 || h > room)
            hint = PositionAtTop;
        else if (y + h > room)
            hint = PositionAtBottom;
        else
            return;
    }
    int top = r;
    if (hint == PositionAtBottom || hint == PositionAtCenter) {
        const int above = (hint == PositionAtCenter ? room / 2 : room) / h - 1;  // rows that fit above it
        top = r - std::clamp(above, 0, r);
    }
    verticalScrollBar()->setValue(top);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (holdsAll() || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The column as the table brings it on screen; the row as the grid does.
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const bool was = std::exchange(placing_, true);
    QTableView::scrollTo(index, hint);
    bar->setValue(top);
    placing_ = was;
    scrollToRow(model_->base() + index.row(), hint);
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int r = currentRow();
    const int c = col();
    if (holdsAll() || r < 0 || c < 0)
        return QTableView::moveCursor(action, modifiers);
    const int rows = model_->rows();
    int to = r;
    int at = c;
    switch (action) {
    case MoveUp:
        to = std::max(r - 1, 0);
        break;
    case MoveDown:
        to = std::min(r + 1, rows - 1);
        break;
    case MovePageUp:  // the row a screen above the current one's bottom, as the table takes it
        to = std::max(rowAtY(cellRect(r, c).bottom() - viewport()->height()), 0);
        break;
    case MovePageDown: {
        const int below = rowAtY(cellRect(r, c).top() + viewport()->height());
        to = below < 0 ? rows - 1 : below;
        break;
    }
    case MoveHome:
    case MoveEnd:
        if (modifiers & Qt::ControlModifier) {
            const bool home = action == MoveHome;
            to = home ? 0 : rows - 1;
            for (int x = home ? 0 : columnCount() - 1; x >= 0 && x < columnCount(); x += home ? 1 : -1) {
                if (column(x).visible()) {
                    at = x;
                    break;
                }
            }
            break;
        }
        [[fallthrough]];
    default:  // within the current row
        if (!currentIndex().isValid()) {
            // The focus coming back to a grid whose current row was scrolled away moves nothing.
            if (action == MoveNext || action == MovePrevious)
                return QModelIndex();
            scrollToRow(r, EnsureVisible);
        }
        return QTableView::moveCursor(action, modifiers);
    }
    if (!holds(to))
        scrollToRow(to, EnsureVisible);
    return model_->index(to - model_->base(), at);
}

void DataGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (holdsAll()) {
        QTableView::setSelection(rect, command);
        return;
    }
    // The rectangle runs from where the choice starts (a press or the anchor) to the cell the
    // pointer or the key reached, each a row of the list's, held by the view or not.
    const bool fromAnchor = extending_ && anchorRow_ >= 0 && anchorCol_ >= 0;
    const int r1 = fromAnchor ? anchorRow_ : rowAtY(rect.top());
    const int c1 = fromAnchor ? anchorCol_ : columnAt(rect.left());
    const int r2 = rowAtY(rect.bottom());
    const int c2 = columnAt(rect.right());
    if (r1 < 0 || r2 < 0 || c1 < 0 || c2 < 0)
        return;
    chosen_->choose(QItemSelection(allRows_->index(std::min(r1, r2), std::min(c1, c2)),
                                   allRows_->index(std::max(r1, r2), std::max(c1, c2))),
                    command);
}

void DataGrid::chooseSelectorRows(int r)
{
    const int from = selectorAnchor_ >= 0 ? selectorAnchor_ : std::max(currentRow(), 0);
    int c = horizontalHeader()->logicalIndexAt(0);
    if (c < 0)
        c = firstVisibleColumn();
    if (c < 0)
        return;
    selectionModel()->setCurrentIndex(model_->index(r - model_->base(), c), QItemSelectionModel::NoUpdate);
    chosen_->choose(QItemSelection(allRows_->index(std::min(from, r), c), allRows_->index(std::max(from, r), c)),
                    QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
}

// ---- Rows ---------------------------------------------------------------------------------

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : chosen_->all().selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void DataGrid::deleteSelectedRows()
{
    db::Recordset* rs = dataSource();
    const QList<int> rows = selectedRows();
    if (!rs || rows.isEmpty())
        return;
    if (editing_)
        closeEditor();
    chosen_->choose(QItemSelection(), QItemSelectionModel::Clear);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (rs->TryMoveTo(*it).ok())
            (void)rs->TryDelete();
    }
    const int n = rs->RecordCount();
    if (n > 0)
        (void)rs->TryMoveTo(std::min(rows.front(), n - 1));
    emit AfterDelete();
}

db::Status appendBlankRows(db::Recordset& rs, int total)
{
    return db::AppendBlankRows(rs, total);
}

// ---- Keys ---------------------------------------------------------------------------------

bool DataGrid::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (detail::replayingKey())
            return QTableView::event(e);
        // a key sent to the table while its cell editor is open is the editor's
        if (!handleKeyPress(ke) && editing_)
            detail::deliverKey(editor_, ke);
        return true;
    }
    if (e->type() == QEvent::KeyRelease) {
        if (!detail::replayingKey())
            handleKeyRelease(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QTableView::event(e);
}

bool DataGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == editor_) {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (detail::replayingKey())
                return false;
            if (!handleKeyPress(static_cast<QKeyEvent*>(e)))
                return false;  // the editor types it
            e->accept();  // dealt with (the edit may have ended): the table is not offered it
            return true;
        case QEvent::KeyRelease:
            if (!detail::replayingKey())
                handleKeyRelease(static_cast<QKeyEvent*>(e));
            return false;
        case QEvent::FocusIn:
            focusGained(static_cast<QFocusEvent*>(e));
            return false;
        case QEvent::FocusOut:
            focusLost(static_cast<QFocusEvent*>(e));
            return false;
        default:
            return false;
        }
    }
    // A press on a heading or a record selector ends the edit first; a refused value keeps it.
    if (e->type() == QEvent::MouseButtonPress
        && (o == horizontalHeader()->viewport() || o == verticalHeader()->viewport())) {
        if (editing_ && !commitEdit())
            return true;
        const auto* press = static_cast<QMouseEvent*>(e);
        const int r = rowAtY(press->position().toPoint().y());
        if (o == verticalHeader()->viewport() && press->button() == Qt::LeftButton && r >= 0) {
            if (!(press->modifiers() & Qt::ShiftModifier)) {
                selectorAnchor_ = r;
            } else if (!holdsAll()) {
                chooseSelectorRows(r);
                return true;
            }
        }
    }
    return QTableView::eventFilter(o, e);
}

bool DataGrid::handleKeyPress(QKeyEvent* e)
{
    QPointer<DataGrid> alive(this);
    int code = vbKeyCode(*e);
    const int shift = vbShift(e->modifiers());
    if (code != 0) {
        emit KeyDown(code, shift);
        if (!alive || code == 0)
            return true;
    }
    const int ascii = vbKeyAscii(*e);
    if (ascii != 0) {
        int a = ascii;
        emit KeyPress(a);
        if (!alive || a == 0)
            return true;
        if (a == 9) {
            const bool back = e->key() == Qt::Key_Backtab || (a == ascii && (shift & vbShiftMask));
            tabMove(!back);
            return true;
        }
        if (a == 13) {
            if (editing_)
                commitEdit();
            return true;
        }
        if (a == 27) {
            cancelEdit();
            return true;
        }
        if (editing_) {
            if (a != ascii) {
                detail::deliverChar(editor_, a);
                return true;
            }
            return false;  // the editor types it
        }
        if (a == 8 || a >= 32) {
            if (beginEdit(a))
                editor_->setText(a == 8 ? QString() : QString(QChar(a)));
        }
        return true;
    }
    if (altKeyTypesNothing(*e))
        return true;
    const int k = e->key();
    if (editing_) {
        switch (k) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (commitEdit() && alive)
                tableKey(e);
            return true;
        case Qt::Key_F2:
            return true;
        default:
            return false;  // Left, Right, Home, End, Delete ... act in the editor
        }
    }
    if (k == Qt::Key_F2) {
        beginEdit(0);
        return true;
    }
    if (k == Qt::Key_Delete) {
        if (allowDelete_ && !selectedRows().isEmpty())
            deleteSelectedRows();
        return true;
    }
    tableKey(e);
    return true;
}

void DataGrid::tableKey(QKeyEvent* e)
{
    // A move with Shift extends the choice from the anchor; any other move makes the next anchor.
    const int r = currentRow();
    const int c = col();
    extending_ = e->modifiers() & Qt::ShiftModifier;
    if (extending_ && anchorRow_ < 0) {
        anchorRow_ = r;
        anchorCol_ = c;
    }
    QPointer<DataGrid> alive(this);
    QTableView::keyPressEvent(e);
    if (!alive)
        return;
    if (!extending_ && (currentRow() != r || col() != c)) {
        anchorRow_ = currentRow();
        anchorCol_ = col();
    }
    extending_ = false;
}

void DataGrid::handleKeyRelease(QKeyEvent* e)
{
    int code = vbKeyCode(*e);
    if (code != 0)
        emit KeyUp(code, vbShift(e->modifiers()));
}

void DataGrid::tabMove(bool forward)
{
    if (!commitEdit())
        return;
    const int r = currentRow();
    const int c = col();
    if (tabAction_ == dbgControlNavigation || r < 0 || c < 0) {
        leaveGrid(forward);
        return;
    }
    const int step = forward ? 1 : -1;
    for (int x = c + step; x >= 0 && x < columnCount(); x += step) {
        if (column(x).visible()) {
            setCurrentCell(r, x);
            return;
        }
    }
    if (tabAction_ == dbgColumnNavigation) {
        leaveGrid(forward);
        return;
    }
    const int nr = r + step;
    if (nr < 0 || nr >= model_->rows())
        return;
    int x = forward ? 0 : columnCount() - 1;
    for (; x >= 0 && x < columnCount(); x += step) {
        if (column(x).visible()) {
            setCurrentCell(nr, x);
            return;
        }
    }
}

void DataGrid::leaveGrid(bool forward)
{
    QTableView::focusNextPrevChild(forward);
}

void DataGrid::doItemsLayout()
{
    const int from = appendedFrom_;
    appendedFrom_ = kNothingOwed;
    if (from < 0) {
        QTableView::doItemsLayout();
        return;
    }
    // Rows joined at the end since the last layout, and nothing else changed: the scroll bars
    // and headers take them, and only the room they come into on screen is painted again.
    // Once the rows fill the screen, the rows joined only lengthen the vertical scroll bar's
    // range, worked out from the one row height (the table's own layout asks the record
    // selectors where their sections start, which they work out over every row).
    const int h = rowPixels();
    QScrollBar* bar = verticalScrollBar();
    const int fit = h > 0 ? viewport()->height() / h : 0;
    const int rows = model_->rows();
    if (fit > 0 && bar->maximum() > 0 && bar->pageStep() == fit && verticalScrollMode() == ScrollPerItem
        && bar->maximum() == from - fit) {
        bar->setRange(0, rows - fit);
    } else {
        updateGeometries();
    }
    const int top = h * (from - model_->base()) - verticalHeader()->offset();
    if (top >= 0 && top < viewport()->height())
        viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

void DataGrid::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        appendedFrom_ = kLayoutOwed;  // laid out again: every row painted
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        painter_->forget();
        setHeadLines(headLines_);
    }
}

bool DataGrid::focusNextPrevChild(bool next)
{
    // Tab reaches the grid as a key (see event()); anything else moves the focus on as usual.
    return QTableView::focusNextPrevChild(next);
}

// ---- Focus and mouse ----------------------------------------------------------------------

// The table and its cell editor are one control for GotFocus and LostFocus.
void DataGrid::focusGained(QFocusEvent* e)
{
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void DataGrid::focusLost(QFocusEvent* e)
{
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now)))
        return;
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

void DataGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    focusGained(e);
    if (editing_ && !editor_->hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
}

void DataGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    focusLost(e);
}

void DataGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex target = indexAt(e->position().toPoint());
    const int targetRow = target.isValid() ? model_->base() + target.row() : -1;
    if (editing_) {
        if (target.isValid() && targetRow == editRow_ && target.column() == editCol_)
            return;
        if (!commitEdit())
            return;
    }
    const bool onCurrent = target.isValid() && target == currentIndex() && e->button() == Qt::LeftButton;
    // A Shift-click extends the choice from the anchor; any other click is the next anchor.
    extending_ = e->modifiers() & Qt::ShiftModifier;
    if (!extending_) {
        anchorRow_ = targetRow;
        anchorCol_ = target.isValid() ? target.column() : -1;
    } else if (anchorRow_ < 0) {
        anchorRow_ = currentRow();
        anchorCol_ = col();
    }
    QPointer<DataGrid> pressed(this);
    QTableView::mousePressEvent(e);
    if (!pressed)
        return;
    extending_ = false;
    if (target.isValid() && e->button() == Qt::LeftButton) {
        QPointer<DataGrid> alive(this);
        emit Click();
        if (!alive)
            return;
    }
    if (onCurrent && !editing_)
        beginEdit(0);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPointer<DataGrid> alive(this);
    emit DblClick();
    if (!alive)
        return;
    const QModelIndex target = indexAt(e->position().toPoint());
    if (target.isValid() && target == currentIndex() && !editing_)
        beginEdit(0);
}

void DataGrid::enterMovesToNextCell(int& keyAscii)
{
    if (keyAscii == vbKeyReturn) {
        setTabAction(dbgGridNavigation);
        keyAscii = vbKeyTab;
    } else {
        setTabAction(dbgControlNavigation);
    }
}

} // namespace forms
