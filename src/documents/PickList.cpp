#include "documents/PickList.h"

#include "app/Parent.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace documents {

// ---- The configurations of the windows' lists -----------------------------------------------

PickConfig AccountPick(const QList<int>& mainTypes)
{
    PickConfig c = AccountListPick(mainTypes);
    c.sharedList = [] { return ::Parent ? &::Parent->AccListRst : nullptr; };
    return c;
}

PickConfig PartyPick(const QList<int>& mainTypes)
{
    PickConfig c = AccountPick(mainTypes);
    c.detailFields = {QStringLiteral("address"), QStringLiteral("phone")};
    c.listHeight = 2760;
    c.timerInterval = 200;
    return c;
}

PickConfig ItemPick(ItemQuery query)
{
    PickConfig c;
    c.query = [query](const QString& typed) { return ItemListSql(query, typed); };
    c.listField = QStringLiteral("InvItem");
    c.boundColumn = QStringLiteral("ItemCode");
    c.nameField = QStringLiteral("ItemName");
    c.sharedList = [] { return ::Parent ? &::Parent->InvListRst : nullptr; };
    c.codeOf = ItemCodeOf;
    c.lookupCriterion = QStringLiteral("ItemCode like ?");
    c.codeBoxLength = 0;
    const bool sales = query == ItemQuery::Sales || query == ItemQuery::SaleReturns || query == ItemQuery::Purchases
                       || query == ItemQuery::PurchaseReturns;
    c.listHeight = sales ? 2760 : 3210;
    c.timerInterval = 200;
    c.openEmpty = false;
    return c;
}

// ---- PickRow --------------------------------------------------------------------------------

QString PickRow::text(const QString& field) const
{
    db::Value v;
    if (!row || row->EOF() || row->BOF() || !row->TryGet(field, &v))
        return QString();
    return v.toString();
}

// ---- PickList -------------------------------------------------------------------------------

PickList::PickList(PickConfig config, forms::DataList& list, forms::DataControl& rowSource,
                   forms::TextBox& currentRowBox, forms::Timer& timer, bool& focusFlag, int* pickTarget)
    : config_(std::move(config)), list_(list), rowSource_(rowSource), currentRowBox_(currentRowBox), timer_(timer),
      focusFlag_(focusFlag), pickTarget_(pickTarget)
{
    forms::popUpList(&list_);  // no stop of Tab; Esc is its key while it shows
}

PickList::~PickList()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

void PickList::bindControls()
{
    list_.setRowSource(rowSource_);
    list_.setListField(config_.listField);
    list_.setBoundColumn(config_.boundColumn);
    currentRowBox_.setDataSource(rowSource_);
    currentRowBox_.setDataField(config_.boundColumn);
    if (config_.timerInterval > 0)
        timer_.setInterval(config_.timerInterval);
    if (place_) {
        if (place_->openRows) {
            rowSource_.setRecordSource(*place_->openRows);
            (void)rowSource_.tryRefresh();
        }
        int left = place_->left;
        if (left < 0 && !boxes_.empty() && boxes_.front().code && list_.parentWidget())
            left = forms::twips(boxes_.front().code->mapTo(list_.parentWidget(), QPoint(0, 0)).x());
        forms::setGeometryTwips(list_, std::max(0, left), place_->top, place_->width, place_->height);
        list_.hide();
        focusFlag_ = false;
    }
    if (listConnected_)
        return;
    listConnected_ = true;
    connections_.push_back(QObject::connect(&list_, &forms::DataList::Click, &list_, [this] { listClick(); }));
    connections_.push_back(QObject::connect(&list_, &forms::DataList::KeyDown, &list_,
                                            [this](int& keyCode, int shift) { listKeyDown(keyCode, shift); }));
    connections_.push_back(QObject::connect(&list_, &forms::DataList::DblClick, &list_, [this] { listDblClick(); }));
    connections_.push_back(QObject::connect(&list_, &forms::DataList::GotFocus, &list_, [this] { listGotFocus(); }));
    connections_.push_back(QObject::connect(&list_, &forms::DataList::LostFocus, &list_, [this] { listLostFocus(); }));
    connections_.push_back(QObject::connect(&timer_, &forms::Timer::Tick, &timer_, [this] { timerTick(); }));
}

void PickList::addBox(const Box& b)
{
    if (b.code && config_.codeBoxLength > 0)
        b.code->setMaxLength(config_.codeBoxLength);
    boxes_.push_back(b);
    connectBox(b);
}

void PickList::connectBox(const Box& b)
{
    forms::TextBox* code = b.code;
    if (!code)
        return;
    const int id = b.id;
    connections_.push_back(QObject::connect(code, &forms::TextBox::GotFocus, code, [this, id] { boxGotFocus(id); }));
    connections_.push_back(QObject::connect(code, &forms::TextBox::KeyDown, code,
                                            [this, id](int& keyCode, int shift) { boxKeyDown(id, keyCode, shift); }));
    connections_.push_back(QObject::connect(code, &forms::TextBox::KeyUp, code, [this, id](int&, int) { boxKeyUp(id); }));
    connections_.push_back(QObject::connect(code, &forms::TextBox::Change, code, [this, id] { (void)boxChange(id); }));
    connections_.push_back(QObject::connect(code, &forms::TextBox::LostFocus, code, [this, id] { boxLostFocus(id); }));
}

void PickList::setGrid(const Grid& grid)
{
    grid_ = grid;
    if (grid.control)
        connectGrid(*grid.control, grid.codeColumn);
}

void PickList::connectGrid(forms::DataGrid& grid, int codeColumn)
{
    if (std::find(connectedGrids_.begin(), connectedGrids_.end(), &grid) != connectedGrids_.end())
        return;
    connectedGrids_.push_back(&grid);
    connections_.push_back(QObject::connect(&grid, &forms::DataGrid::KeyUp, &grid,
                                            [this, &grid, codeColumn](int&, int) { gridKeyUp(grid, codeColumn); }));
    connections_.push_back(QObject::connect(&grid, &forms::DataGrid::GotFocus, &grid, [this] { gridGotFocus(); }));
    connections_.push_back(QObject::connect(&grid, &forms::DataGrid::LostFocus, &grid, [this] { gridLostFocus(); }));
    connections_.push_back(QObject::connect(&grid, &forms::DataGrid::RowColChange, &grid,
                                            [this, &grid, codeColumn](int lastRow, int lastCol) {
                                                gridRowColChange(grid, codeColumn, lastRow, lastCol);
                                            }));
}

PickList::Box* PickList::box(int id)
{
    for (Box& b : boxes_)
        if (b.id == id)
            return &b;
    return nullptr;
}

db::Sql PickList::boxQuery(const Box& b, const QString& typed) const
{
    if (b.query)
        return b.query(typed);
    return config_.query ? config_.query(typed) : db::Sql();
}

void PickList::setTarget(int id)
{
    current_ = id;
    if (pickTarget_)
        *pickTarget_ = id;
}

bool PickList::setSource(const db::Sql& sql)
{
    rowSource_.setRecordSource(sql);
    return rowSource_.tryRefresh().ok();
}

bool PickList::listVisible() const
{
    return list_.isVisible();
}

QString PickList::rowField(const QString& field) const
{
    PickRow row;
    row.row = &rowSource_.recordset();
    return row.text(field);
}

PickLookup PickList::lookup(const QString& text) const
{
    db::Recordset empty;
    db::Recordset* shared = config_.sharedList ? config_.sharedList() : nullptr;
    return LookupCode(config_, shared ? *shared : empty, text);
}

void PickList::placeUnder(const Box& b)
{
    QWidget* host = list_.parentWidget();
    if (!host || !b.code)
        return;
    const QPoint topLeft = b.code->mapTo(host, QPoint(0, 0));
    int widthPx = b.code->width();
    if (b.name) {
        const QPoint nameLeft = b.name->mapTo(host, QPoint(0, 0));
        widthPx = nameLeft.x() + b.name->width() - topLeft.x();
    }
    // 15 twips below the box, as wide as the box asks, else as the code and name boxes less
    // 15 twips.
    const int width = b.listWidth > 0 ? forms::px(b.listWidth) : std::max(forms::px(15), widthPx - forms::px(15));
    list_.setGeometry(topLeft.x(), topLeft.y() + b.code->height() + forms::px(15), width,
                      forms::px(config_.listHeight));
}

void PickList::enterList()
{
    list_.setFocus(Qt::OtherFocusReason);
    list_.setBoundText(currentRowBox_.text());
}

PickRow PickList::currentRow() const
{
    PickRow row;
    row.row = &rowSource_.recordset();
    row.code = row.text(config_.boundColumn);
    row.name = row.text(config_.nameField);
    return row;
}

void PickList::takeIntoBox(Box& b)
{
    b.code->setText(rowField(config_.boundColumn));
    if (b.take)
        b.take(currentRow());
}

void PickList::takeIntoGrid()
{
    if (!grid_ || !grid_->take)
        return;
    grid_->take(currentRow());
}

// ---- Code boxes -----------------------------------------------------------------------------

void PickList::boxGotFocus(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    b->code->selectWhole();
    if (place_) {
        // The list keeps its rows; a range's list moves under the box that got the focus.
        if (b->listTop > 0)
            forms::moveTwips(list_, forms::leftOf(list_), b->listTop);
        setTarget(id);
        focusFlag_ = true;
        return;
    }
    placeUnder(*b);
    setTarget(id);
    focusFlag_ = true;
    setSource(boxQuery(*b, QString()));
    if (b->under)
        placeUnderContainer(*b);
}

void PickList::placeUnderContainer(const Box& b)
{
    QWidget* host = list_.parentWidget();
    if (!host)
        return;
    const QPoint frameAt = b.under->mapTo(host, QPoint(0, 0));
    const QPoint codeAt = b.code->mapTo(host, QPoint(0, 0));
    list_.setGeometry(frameAt.x(), codeAt.y() + b.code->height() + forms::px(15),
                      std::max(forms::px(15), b.under->width() - forms::px(15)), list_.height());
}

void PickList::boxKeyUp(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    const QString typed = b->code->text();
    if (typed.isEmpty()) {
        list_.hide();
        setSource(boxQuery(*b, QString()));
        return;
    }
    list_.show();
    list_.raise();
    setSource(boxQuery(*b, typed));  // a refused query leaves the list as it was
}

void PickList::boxKeyDown(int id, int& keyCode, int /*shift*/)
{
    Box* b = box(id);
    if (!b)
        return;
    switch (keyCode) {
    case forms::vbKeyDown:
    case forms::vbKeyUp:
        if (list_.isVisible())
            enterList();
        break;
    case forms::vbKeyEscape:
        b->code->setText(QString());
        list_.hide();
        break;
    case forms::vbKeyReturn:
        // Enter takes nothing from the list: the leaving check judges what was typed.
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
        list_.hide();
        break;
    default:
        break;
    }
}

PickLookup PickList::boxChange(int id)
{
    Box* b = box(id);
    if (!b)
        return {};
    const PickLookup found = lookup(b->code->text());
    auto fill = [](QWidget* box, const QString& text) {
        if (auto* line = qobject_cast<forms::TextBox*>(box))
            line->setText(text);
        else if (auto* lines = qobject_cast<forms::MultiLineTextBox*>(box))
            lines->setText(text);
    };
    if (found.result != PickLookup::NotLoaded) {
        const bool known = found.result == PickLookup::Found;
        fill(b->name, known ? found.name : QString());
        for (int i = 0; i < b->details.size(); ++i) {
            const QString field = i < config_.detailFields.size() ? config_.detailFields.at(i) : QString();
            fill(b->details.at(i), known ? found.text(field) : QString());
        }
    }
    if (b->onLookup)
        b->onLookup(found);
    if (b->afterChange)
        b->afterChange();
    return found;
}

void PickList::boxLostFocus(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    // A code that names nothing (or a text that is no code) is cleared; before the shared
    // list is loaded a code stays as typed.
    const QString text = b->code->text();
    if (lookup(text).result == PickLookup::NotFound && !text.isEmpty() && !(b->keepsText && b->keepsText(text)))
        b->code->setText(QString());
    focusFlag_ = false;
    timer_.setEnabled(true);
}

// ---- The list -------------------------------------------------------------------------------

void PickList::listClick()
{
    if (list_.matchedWithList())
        (void)rowSource_.recordset().TrySetBookmark(list_.selectedItem());
}

void PickList::listKeyDown(int& keyCode, int /*shift*/)
{
    const bool take = keyCode == forms::vbKeyReturn || keyCode == forms::vbKeyTab;
    const bool escape = keyCode == forms::vbKeyEscape;
    if (!take && !escape)
        return;  // other keys move the highlight
    keyCode = 0;
    if (grid_ && current_ == grid_->id) {
        if (take && list_.matchedWithList())
            takeIntoGrid();
        if (grid_->focus)
            grid_->focus();
        return;
    }
    Box* b = box(current_);
    if (!b)
        return;
    if (take) {
        if (list_.matchedWithList())
            takeIntoBox(*b);
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
    } else {
        b->code->setText(QString());
        b->code->setFocus(Qt::OtherFocusReason);
    }
}

void PickList::listDblClick()
{
    const bool empty = rowSource_.recordset().RecordCount() == 0;
    if (grid_ && current_ == grid_->id) {
        if (!empty)
            takeIntoGrid();
        if (grid_->focus)
            grid_->focus();
        return;
    }
    Box* b = box(current_);
    if (!b)
        return;
    if (empty)
        b->code->setText(QString());
    else
        takeIntoBox(*b);
    b->code->setFocus(Qt::OtherFocusReason);
}

void PickList::listGotFocus()
{
    focusFlag_ = true;
}

void PickList::listLostFocus()
{
    list_.hide();
    focusFlag_ = false;
    if (afterListLeft_)
        afterListLeft_();
}

void PickList::timerTick()
{
    if (!focusFlag_ && timer_.enabled()) {
        list_.hide();
        timer_.setEnabled(false);
    }
    if (afterListLeft_)
        afterListLeft_();
}

// ---- The line grid --------------------------------------------------------------------------

void PickList::gridGotFocus()
{
    if (grid_)
        setTarget(grid_->id);
    focusFlag_ = true;
}

void PickList::gridLostFocus()
{
    focusFlag_ = false;
    timer_.setEnabled(true);
}

bool PickList::gridArrowKey()
{
    if (!list_.isVisible())
        return false;
    enterList();
    return true;
}

void PickList::showForGrid(int leftTwips, int topTwips, int widthTwips)
{
    list_.setGeometry(forms::px(leftTwips), forms::px(topTwips), forms::px(widthTwips),
                      forms::px(config_.listHeight));
    // The row source is read the first time the list is wanted.
    if (!rowSource_.recordset().IsOpen() && config_.query)
        setSource(config_.query(QString()));
    if (!rowSource_.recordset().TryMoveFirst() && !config_.openEmpty)
        return;
    list_.show();
    list_.raise();
}

void PickList::gridRequery(const QString& cellText)
{
    if (config_.query)
        setSource(config_.query(cellText));
}

void PickList::gridLeftCodeCell()
{
    list_.hide();
    if (focusFlag_ && config_.query)
        setSource(config_.query(QString()));
}

void PickList::gridKeyUp(const forms::DataGrid& grid, int codeColumn)
{
    if (grid.col() == codeColumn)
        gridRequery(grid.column(codeColumn).text());
}

void PickList::gridRowColChange(const forms::DataGrid& grid, int codeColumn, int lastRow, int lastCol)
{
    if (lastCol == codeColumn && (grid.col() != codeColumn || grid.currentRow() != lastRow))
        gridLeftCodeCell();
}

} // namespace documents
