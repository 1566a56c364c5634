#include "documents/StockLineGrid.h"

#include "documents/LineChecks.h"
#include "app/Parent.h"

#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QPoint>

#include <algorithm>

namespace documents {

// ---- The grid of a window ---------------------------------------------------------------------

namespace {

// Keeps every shown column of a line grid in view: when the grid is narrower than its columns,
// the description column gives up the difference (never below a third of its width), so the
// value columns at the right end are never cut off.
class StockGridFitter : public QObject {
public:
    StockGridFitter(forms::DataGrid& grid, int descriptionTwips) : QObject(&grid), grid_(grid), width_(descriptionTwips)
    {
        grid.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &grid_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            fit();
        return false;
    }

private:
    void fit()
    {
        if (grid_.columnCount() <= kLineItemName)
            return;
        int others = 0;
        for (int c = 0; c < grid_.columnCount(); ++c)
            if (c != kLineItemName && grid_.column(c).visible())
                others += grid_.column(c).width();
        const int room = forms::twips(grid_.viewport()->width()) - others;
        const int wanted = std::clamp(room, width_ / 3, width_);
        if (grid_.column(kLineItemName).width() != wanted)
            grid_.column(kLineItemName).setWidth(wanted);
    }
    forms::DataGrid& grid_;
    int width_;
};

} // namespace

StockLineGrid::StockLineGrid(StockGridConfig config, forms::DataGrid& grid, forms::DataControl& lines)
    : config_(std::move(config)), grid_(grid), lines_(lines)
{
}

StockLineGrid::~StockLineGrid()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

void StockLineGrid::setItemPicker(PickList* picker, QWidget* stockBox, std::optional<PickList::Grid> target)
{
    picker_ = picker;
    stockBox_ = stockBox;
    target_ = std::move(target);
}

void StockLineGrid::setSerialPanel(QWidget* panel, forms::MultiLineTextBox* box)
{
    serialPanel_ = panel;
    serialBox_ = box;
}

void StockLineGrid::setAvailableStock(forms::TextBox* itemCodeBox, double* availableQty)
{
    itemCodeBox_ = itemCodeBox;
    availableQty_ = availableQty;
}

void StockLineGrid::setCellChecks(const LineCheckConfig& checks, db::Recordset* items)
{
    checks_ = std::make_shared<LineCheckConfig>(checks);
    items_ = items;
}

void StockLineGrid::checkCell(int column, const db::Value& oldValue, bool& cancel)
{
    LineRow row;
    for (int c = 0; c < kLineColumns; ++c)
        row[static_cast<size_t>(c)] = grid_.column(c).text();
    const QString typed = row[static_cast<size_t>(column)];
    row[static_cast<size_t>(column)] = oldValue.isNull() ? QString() : grid_.column(column).def().yesNo
                                                                            ? row[static_cast<size_t>(column)]
                                                                            : oldValue.toString();
    db::Recordset none;
    const CellCheck check = CheckCell(*checks_, column, typed, row, availableQty_ ? *availableQty_ : 0.0,
                                      items_ ? *items_ : none);
    if (check.message)
        forms::MsgBox(check.message->text, forms::vbInformation, check.message->title);
    if (!check.accepted) {
        cancel = true;
        return;
    }
    grid_.column(column).setText(check.text);
    for (int c = 0; c < kLineColumns; ++c) {
        const QString& now = check.row[static_cast<size_t>(c)];
        if (c != column && now != grid_.column(c).text())
            grid_.column(c).setText(now);
    }
}

void StockLineGrid::setUp()
{
    grid_.setColumns(config_.columns);
    // The captions are laid out for two heading lines in narrow columns: a slightly smaller
    // face keeps "Sales Tax" on one line of a rate column.
    QFont heading = grid_.font();
    heading.setPointSizeF(heading.pointSizeF() * 0.85);
    grid_.horizontalHeader()->setFont(heading);
    grid_.setHeadLines(2);
    grid_.setAllowDelete(true);
    new StockGridFitter(grid_, config_.columns.value(kLineItemName).width);
    if (serialPanel_)
        serialPanel_->setVisible(false);
    if (serialBox_) {
        serialBox_->setDataSource(lines_);
        serialBox_->setDataField(QStringLiteral("ProductSerials"));
    }
    if (itemCodeBox_) {
        itemCodeBox_->setVisible(false);
        itemCodeBox_->setDataSource(lines_);
        itemCodeBox_->setDataField(QStringLiteral("ItemCode"));
    }
    if (connections_.empty())
        connectEvents();
}

void StockLineGrid::connectEvents()
{
    forms::DataGrid* g = &grid_;
    const auto add = [this](QMetaObject::Connection c) { connections_.push_back(std::move(c)); };
    add(QObject::connect(g, &forms::DataGrid::BeforeColEdit, g,
                         [this](int column, int keyAscii, bool& cancel) { beforeColEdit(column, keyAscii, cancel); }));
    add(QObject::connect(g, &forms::DataGrid::BeforeColUpdate, g,
                         [this](int column, const db::Value& oldValue, bool& cancel) {
                             beforeColUpdate(column, oldValue, cancel);
                         }));
    add(QObject::connect(g, &forms::DataGrid::AfterColUpdate, g, [this](int column) { afterColUpdate(column); }));
    add(QObject::connect(g, &forms::DataGrid::AfterDelete, g, [this] { afterDelete(); }));
    add(QObject::connect(g, &forms::DataGrid::ButtonClick, g, [this](int column) { buttonClick(column); }));
    add(QObject::connect(g, &forms::DataGrid::KeyDown, g, [this](int& keyCode, int shift) { keyDown(keyCode, shift); }));
    add(QObject::connect(g, &forms::DataGrid::KeyPress, g, [this](int& keyAscii) { keyPress(keyAscii); }));
    add(QObject::connect(g, &forms::DataGrid::KeyUp, g, [this](int& keyCode, int shift) { keyUp(keyCode, shift); }));
    add(QObject::connect(g, &forms::DataGrid::RowColChange, g,
                         [this](int lastRow, int lastCol) { rowColChange(lastRow, lastCol); }));
    add(QObject::connect(g, &forms::DataGrid::GotFocus, g, [this] { gotFocus(); }));
    add(QObject::connect(g, &forms::DataGrid::LostFocus, g, [this] { lostFocus(); }));
    if (serialBox_)
        add(QObject::connect(serialBox_, &forms::MultiLineTextBox::LostFocus, serialBox_,
                             [this] { serialBoxLostFocus(); }));
    if (itemCodeBox_)
        add(QObject::connect(itemCodeBox_, &forms::TextBox::Change, itemCodeBox_, [this] { itemCodeBoxChange(); }));
    if (picker_ && stockBox_) {
        const forms::TextBox* rowBox = &picker_->currentRowBox();
        add(QObject::connect(rowBox, &forms::TextBox::Change, rowBox,
                             [this, rowBox] { listItemChange(rowBox->text()); }));
    }
}

// ---- Rows ---------------------------------------------------------------------------------------

bool StockLineGrid::prepareNew()
{
    detach();
    lines_.setRecordSource(NewLinesSql());
    if (!lines_.tryRefresh())
        return false;
    (void)PadLines(lines_.recordset(), config_.rows);
    return true;
}

bool StockLineGrid::prepareStored(std::int32_t tranNo)
{
    // The lines on screen are replaced only when the stored ones have been read whole.
    const db::Sql before = lines_.recordSource();
    lines_.setRecordSource(StoredLinesSql(tranNo, config_.storedLines));
    if (!lines_.tryRefreshReplacing()) {
        lines_.setRecordSource(before);
        return false;
    }
    detach();
    (void)PadLines(lines_.recordset(), config_.rows);
    return true;
}

void StockLineGrid::bind()
{
    grid_.setDataSource(lines_);
}

void StockLineGrid::detach()
{
    grid_.setDataSource(nullptr);
}

std::vector<StockLine> StockLineGrid::lines() const
{
    return ReadStockLines(lines_.recordset());
}

LineSums StockLineGrid::sums() const
{
    return SumLines(lines());
}

// ---- The current line -------------------------------------------------------------------------

LineCells StockLineGrid::currentCells() const
{
    const auto cell = [this](int c) { return grid_.column(c).text(); };
    // The quantity and the rate as stored, not as their columns show them to two decimals, so
    // that a stored line holds quantity x rate; the cell being typed in gives its text.
    const auto stored = [this, &cell](int c) {
        if (grid_.editActive() && grid_.col() == c)
            return cell(c);
        const db::Value v = grid_.column(c).value();
        return v.isNumber() ? v.toString() : cell(c);
    };
    LineCells cells;
    cells.Quantity = stored(kLineQuantity);
    cells.Rate = stored(kLineRate);
    cells.GrossAmt = cell(kLineGrossAmt);
    cells.DiscRate = cell(kLineDiscRate);
    cells.DiscAmt = cell(kLineDiscAmt);
    cells.ItemValue = cell(kLineItemValue);
    cells.Tax1RateType = cell(kLineTax1RateType);
    cells.Tax1Rate = cell(kLineTax1Rate);
    cells.Tax1Amt = cell(kLineTax1Amt);
    cells.Tax2RateType = cell(kLineTax2RateType);
    cells.Tax2Rate = cell(kLineTax2Rate);
    cells.Tax2Amt = cell(kLineTax2Amt);
    cells.TotalInclTax = cell(kLineTotalInclTax);
    return cells;
}

bool StockLineGrid::computeInto(const LineCells& cells, bool keepTax, LineResult* out) const
{
    *out = config_.untaxed ? documents::ComputeUntaxedLine(cells)
         : keepTax         ? documents::ComputeLineKeepTax(cells)
                           : documents::ComputeLine(cells, config_.discountRounding);
    return out->ok;
}

bool StockLineGrid::writeLine(const LineResult& r)
{
    const auto put = [this](int c, const std::optional<QString>& v) {
        if (v)
            grid_.column(c).setText(*v);
    };
    put(kLineGrossAmt, r.GrossAmt);
    put(kLineDiscAmt, r.DiscAmt);
    put(kLineItemValue, r.ItemValue);
    put(kLineTax1Amt, r.Tax1Amt);
    put(kLineTax2Amt, r.Tax2Amt);
    put(kLineTotalInclTax, r.TotalInclTax);
    return true;
}

void StockLineGrid::totals()
{
    if (hooks_.computeTotals)
        hooks_.computeTotals();
}

bool StockLineGrid::ComputeLine()
{
    LineResult r;
    if (grid_.currentRow() < 0 || !computeInto(currentCells(), false, &r))
        return false;
    writeLine(r);
    totals();
    return true;
}

bool StockLineGrid::ComputeLineKeepTax()
{
    LineResult r;
    if (grid_.currentRow() < 0 || !computeInto(currentCells(), true, &r))
        return false;
    writeLine(r);
    totals();
    return true;
}

// ---- Events of the grid -------------------------------------------------------------------------

QPoint StockLineGrid::listPlace() const
{
    const QWidget* host = picker_ && picker_->list().parentWidget() ? picker_->list().parentWidget() : grid_.window();
    const QPoint gridAt = grid_.mapTo(host, QPoint(0, 0));
    const int rowTop = forms::twips(gridAt.y()) + grid_.rowTop(grid_.row());
    const int below = rowTop + config_.listOffsetTwips;
    const int above = rowTop - config_.listAboveTwips;
    // A list that would open above a row near the window's top opens below it instead: never
    // over the line being typed in.
    const int top = grid_.row() < config_.listRowsBelow || above < 0 ? below : above;
    return {forms::twips(gridAt.x()) + grid_.column(kLineItemCode).left(), top};
}

void StockLineGrid::beforeColEdit(int column, int /*keyAscii*/, bool& cancel)
{
    if (column == kLineItemCode) {
        // The pick list opens beside the current cell, the item panel to its right.
        if (!picker_)
            return;
        // Places are taken in the widget the list is placed in (the document window), not in
        // the top-level window that holds it.
        const forms::DataList& list = picker_->list();
        const QPoint place = listPlace();
        const int width = config_.listWidthTwips > 0
            ? config_.listWidthTwips
            : grid_.column(kLineItemCode).width() + grid_.column(kLineItemName).width();
        picker_->showForGrid(place.x(), place.y(), width);
        if (stockBox_) {
            QWidget* host = list.parentWidget() ? list.parentWidget() : grid_.window();
            const QPoint listAt = list.mapTo(stockBox_->parentWidget() ? stockBox_->parentWidget() : host, QPoint(0, 0));
            stockBox_->move(listAt.x() + list.width(), listAt.y());
            stockBox_->setVisible(list.isVisible());
            stockBox_->raise();
        }
        return;
    }
    const LineEditCheck check = CheckLineEdit(column, grid_.column(kLineItemCode).text(),
                                              grid_.column(kLineDiscRate).text(), config_.taxAmountsTyped);
    if (check.allowed)
        return;
    cancel = true;
    for (const LineEditMessage& m : check.messages)
        forms::MsgBox(m.text, forms::vbInformation, m.title);
}

void StockLineGrid::beforeColUpdate(int column, const db::Value& oldValue, bool& cancel)
{
    if (column < 0 || column >= kLineColumns)
        return;  // no such column of a line: taken as it is
    if (checks_) {
        checkCell(column, oldValue, cancel);
        if (cancel)
            return;
    }
    if (hooks_.checkCell) {
        hooks_.checkCell(column, oldValue, cancel);
        if (cancel)
            return;
    }
    // A value that would make a whole-unit amount of the line unrepresentable is refused, as
    // the other refusals are, silently; the line stays as it was.
    if (column == kLineItemCode || column == kLineItemName || column == kLinePacking)
        return;
    LineCells cells = currentCells();
    const QString typed = grid_.column(column).text();
    switch (column) {
    case kLineQuantity: cells.Quantity = typed; break;
    case kLineRate: cells.Rate = typed; break;
    case kLineDiscRate: cells.DiscRate = typed; break;
    case kLineDiscAmt: cells.DiscAmt = typed; break;
    case kLineTax1Rate: cells.Tax1Rate = typed; break;
    case kLineTax2Rate: cells.Tax2Rate = typed; break;
    case kLineTax1Amt: cells.Tax1Amt = typed; break;
    case kLineTax2Amt: cells.Tax2Amt = typed; break;
    default: break;
    }
    LineResult r;
    const bool keepTax = config_.taxAmountsTyped && (column == kLineTax1Amt || column == kLineTax2Amt);
    if (!computeInto(cells, keepTax, &r))
        cancel = true;
}

void StockLineGrid::afterColUpdate(int column)
{
    if (column < 0 || column >= kLineColumns)
        return;
    if (config_.taxAmountsTyped && (column == kLineTax1Amt || column == kLineTax2Amt))
        ComputeLineKeepTax();
    else
        ComputeLine();
}

void StockLineGrid::afterDelete()
{
    totals();
}

void StockLineGrid::keyDown(int& keyCode, int /*shift*/)
{
    // Ctrl+S and Ctrl+P were run by the window, which sees every key first.
    if (keyCode == forms::vbKeyEscape) {
        totals();
    } else if (keyCode == forms::vbKeyDown || keyCode == forms::vbKeyUp) {
        if (picker_ && picker_->gridArrowKey())
            keyCode = 0;
    }
}

void StockLineGrid::keyPress(int& keyAscii)
{
    grid_.enterMovesToNextCell(keyAscii);
}

void StockLineGrid::keyUp(int& /*keyCode*/, int /*shift*/)
{
    // A code cell that holds no value at all (a blank line's, not being typed in) leaves the
    // list's rows as they are.
    if (!picker_ || (grid_.col() == kLineItemCode && !grid_.editActive() && grid_.column(kLineItemCode).value().isNull()))
        return;
    picker_->gridKeyUp(grid_, kLineItemCode);
}

void StockLineGrid::rowColChange(int lastRow, int lastCol)
{
    if (lastCol == kLineItemCode && stockBox_)
        stockBox_->setVisible(false);
    if (picker_)
        picker_->gridRowColChange(grid_, kLineItemCode, lastRow, lastCol);
}

void StockLineGrid::gotFocus()
{
    if (!picker_)
        return;
    if (target_)
        picker_->setGrid(*target_);
    picker_->gridGotFocus();
}

void StockLineGrid::lostFocus()
{
    if (picker_)
        picker_->gridLostFocus();
}

void StockLineGrid::buttonClick(int column)
{
    if (column != kLineItemName || !config_.productSerials || !serialPanel_ || !serialBox_)
        return;
    if (!grid_.column(kLineItemCode).text().isEmpty() && !serialPanel_->isVisible()) {
        // Just under the description cell of the current row.
        const QPoint gridAt = grid_.mapTo(serialPanel_->parentWidget(), QPoint(0, 0));
        serialPanel_->move(gridAt.x() + forms::px(grid_.column(kLineItemName).left()),
                           gridAt.y() + forms::px(grid_.rowTop(grid_.row()) + 320));
        serialPanel_->setVisible(true);
        serialPanel_->raise();
        serialBox_->setFocus(Qt::OtherFocusReason);
    } else if (serialPanel_->isVisible()) {
        serialPanel_->setVisible(false);
        grid_.setFocus(Qt::OtherFocusReason);
    }
}

void StockLineGrid::serialBoxLostFocus()
{
    if (serialPanel_)
        serialPanel_->setVisible(false);
}

void StockLineGrid::itemCodeBoxChange()
{
    AvailableStock();
}

void StockLineGrid::listItemChange(const QString& itemCode)
{
    if (hooks_.itemHistory)
        hooks_.itemHistory(itemCode);
}

// ---- Taking an item -------------------------------------------------------------------------------

void StockLineGrid::FillLineFromItem(const LineItemFill& item)
{
    if (grid_.currentRow() < 0)
        return;
    // The text typed so far into the code cell gives way to the item taken.
    if (grid_.editActive())
        grid_.cancelEdit();
    LineRow row;
    for (int c = 0; c < kLineColumns; ++c)
        row[static_cast<size_t>(c)] = grid_.column(c).text();
    item.writeInto(row);
    grid_.setCol(kLineItemCode);
    for (int c = 0; c < kLineColumns; ++c)
        if (row[static_cast<size_t>(c)] != grid_.column(c).text())
            grid_.column(c).setText(row[static_cast<size_t>(c)]);
    ComputeLine();
}

void StockLineGrid::takeItem(const PickRow& row)
{
    std::optional<LineItemFill> item;
    if (config_.takeFromItemSource && row.row) {
        if (row.row->IsOpen() && !row.row->EOF() && !row.row->BOF())
            item = LineItemFromRow(checks_ ? *checks_ : LineCheckConfig(), *row.row);
    } else if (checks_ && items_) {
        item = LookupLineItem(*checks_, *items_, row.code);
    }
    if (item)
        FillLineFromItem(*item);
}

void StockLineGrid::AvailableStock()
{
    if (!config_.availableStock || !availableQty_ || !itemCodeBox_)
        return;
    const QString code = itemCodeBox_->text();
    if (code.isEmpty())
        return;
    const std::optional<ItemStock> stock = ItemStockInHand(code, ::Parent->CompanyID, ::Parent->FYID);
    if (!stock)
        return;  // the query could not run: AvailableQty keeps its value
    // The quantity of the line the box shows: the recordset's current row.
    db::Value quantity;
    db::Recordset& rs = lines_.recordset();
    if (rs.FieldIndex(config_.quantityField) >= 0 && !rs.EOF() && !rs.BOF())
        (void)rs.Fields(config_.quantityField).TryGet(&quantity);
    *availableQty_ = AvailableQuantity(*stock, quantity);
}

} // namespace documents
