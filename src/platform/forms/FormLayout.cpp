#include "platform/forms/FormLayout.h"

#include "platform/forms/Twips.h"

#include <algorithm>
#include <utility>

namespace forms {

void Named::apply() const
{
    int index = first;
    for (QObject* o : objects)
        o->setObjectName(array ? arrayElementName(QString::fromLatin1(name), index++) : QString::fromLatin1(name));
}

Cell span(Cell cell, int columns)
{
    cell.columnSpan = columns;
    return cell;
}

Cell spanRows(Cell cell, int rows)
{
    cell.rowSpan = rows;
    return cell;
}

Cell align(Cell cell, Qt::Alignment alignment)
{
    cell.alignment = alignment;
    return cell;
}

Cell stretch(Cell cell, int factor)
{
    cell.stretchFactor = factor;
    return cell;
}

Cell stretch()
{
    Cell c;
    c.stretchFactor = 1;
    return c;
}

Cell sized(Cell cell, int widthTwips, int heightTwips)
{
    cell.width = widthTwips;
    cell.height = heightTwips;
    return cell;
}

Cell gap(int widthTwips)
{
    Cell c;
    c.gap = widthTwips;
    return c;
}

int rowHeight(const std::vector<Cell>& cells)
{
    int h = 0;
    for (const Cell& c : cells)
        h = std::max(h, c.height);
    return h;
}

Cell over(std::initializer_list<Named> controls)
{
    Cell c;
    c.controls.assign(controls.begin(), controls.end());
    c.overlay = true;
    return c;
}

namespace {

void applySpacing(QLayout& layout, const Spacing& s)
{
    if (s.left >= 0 || s.top >= 0 || s.right >= 0 || s.bottom >= 0)
        layout.setContentsMargins(px(s.left), px(s.top), px(s.right), px(s.bottom));
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        if (s.hSpacing >= 0)
            grid->setHorizontalSpacing(px(s.hSpacing));
        if (s.vSpacing >= 0)
            grid->setVerticalSpacing(px(s.vSpacing));
    } else {
        const bool horizontal = qobject_cast<QHBoxLayout*>(&layout) != nullptr;
        const int spacing = horizontal ? s.hSpacing : s.vSpacing;
        if (spacing >= 0)
            layout.setSpacing(px(spacing));
    }
}

// The widgets of a cell, named, in order.
std::vector<QWidget*> widgetsOf(const Cell& cell)
{
    std::vector<QWidget*> out;
    for (const Named& n : cell.controls) {
        n.apply();
        for (QObject* o : n.objects)
            if (o->isWidgetType())
                out.push_back(static_cast<QWidget*>(o));
    }
    for (QWidget* w : out) {
        if (cell.width > 0)
            w->setFixedWidth(px(cell.width));
        if (cell.height > 0)
            w->setFixedHeight(px(cell.height));
        if (cell.width > 0 || cell.height > 0) {
            // A control at its designed place keeps it while hidden, as the others keep theirs.
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
    }
    return out;
}

QBoxLayout* fillBox(QBoxLayout* box, const std::vector<Cell>& cells, const Spacing& spacing)
{
    applySpacing(*box, spacing);
    for (const Cell& cell : cells) {
        if (cell.layout) {
            box->addLayout(cell.layout, cell.stretchFactor);
            continue;
        }
        if (cell.gap > 0)
            box->addSpacing(px(cell.gap));
        const std::vector<QWidget*> widgets = widgetsOf(cell);
        if (widgets.empty()) {
            if (cell.stretchFactor > 0)
                box->addStretch(cell.stretchFactor);
            continue;
        }
        if (cell.overlay && widgets.size() > 1) {
            // Overlaid controls share one place: a grid of one cell.
            auto* shared = new QGridLayout();
            shared->setContentsMargins(0, 0, 0, 0);
            for (QWidget* w : widgets)
                shared->addWidget(w, 0, 0, cell.alignment);
            box->addLayout(shared, cell.stretchFactor);
            continue;
        }
        for (QWidget* w : widgets)
            box->addWidget(w, cell.stretchFactor, cell.alignment);
    }
    return box;
}

} // namespace

void respace(QLayout& layout, const Spacing& spacing)
{
    applySpacing(layout, spacing);
}

QHBoxLayout* hbox(std::initializer_list<Cell> cells, const Spacing& spacing)
{
    return hbox(std::vector<Cell>(cells), spacing);
}

QVBoxLayout* vbox(std::initializer_list<Cell> cells, const Spacing& spacing)
{
    return vbox(std::vector<Cell>(cells), spacing);
}

QHBoxLayout* hbox(const std::vector<Cell>& cells, const Spacing& spacing)
{
    auto* box = new QHBoxLayout();
    fillBox(box, cells, spacing);
    return box;
}

QVBoxLayout* vbox(const std::vector<Cell>& cells, const Spacing& spacing)
{
    auto* box = new QVBoxLayout();
    fillBox(box, cells, spacing);
    return box;
}

void place(QWidget& container, QLayout* layout)
{
    container.setLayout(layout);
}

GridRows::GridRows(QWidget& container, const Spacing& spacing) : grid_(new QGridLayout(&container))
{
    applySpacing(*grid_, spacing);
}

GridRows::GridRows(const Spacing& spacing) : grid_(new QGridLayout())
{
    applySpacing(*grid_, spacing);
}

GridRows& GridRows::row(std::initializer_list<Cell> cells)
{
    return at(next_, 0, cells);
}

GridRows& GridRows::at(int r, int c, std::initializer_list<Cell> cells)
{
    for (const Cell& cell : cells) {
        if (cell.layout) {
            grid_->addLayout(cell.layout, r, c, cell.rowSpan, cell.columnSpan, cell.alignment);
            c += cell.columnSpan;
            continue;
        }
        const std::vector<QWidget*> widgets = widgetsOf(cell);
        if (cell.overlay) {
            for (QWidget* w : widgets)
                grid_->addWidget(w, r, c, cell.rowSpan, cell.columnSpan, cell.alignment);
            c += cell.columnSpan;
            continue;
        }
        if (widgets.empty()) {
            c += cell.columnSpan;
            continue;
        }
        for (QWidget* w : widgets) {
            grid_->addWidget(w, r, c, cell.rowSpan, cell.columnSpan, cell.alignment);
            c += cell.columnSpan;
        }
    }
    next_ = std::max(next_, r + 1);
    return *this;
}

GridRows& GridRows::stretchColumns(std::initializer_list<int> columns, int factor)
{
    for (int c : columns)
        grid_->setColumnStretch(c, factor);
    return *this;
}

void nameChildren(QObject& parent, std::initializer_list<Named> controls)
{
    for (const Named& n : controls) {
        n.apply();
        for (QObject* o : n.objects) {
            if (o->isWidgetType() && parent.isWidgetType())
                static_cast<QWidget*>(o)->setParent(static_cast<QWidget*>(&parent));
            else
                o->setParent(&parent);
        }
    }
}

namespace {

// Marks a control whose place in the tab order a window gave (tabOrder), which tabLast leaves.
constexpr const char* kTabPlaceGiven = "formsTabPlaceGiven";

} // namespace

void tabOrder(const QList<QWidget*>& chain)
{
    for (QWidget* w : chain)
        w->setProperty(kTabPlaceGiven, true);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

namespace {

void addLayoutOrder(QWidget& container, QList<QWidget*>& out);

void addLayoutOrder(const QLayout& layout, QList<QWidget*>& out)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (QWidget* w = item->widget())
            addLayoutOrder(*w, out);
        else if (const QLayout* nested = item->layout())
            addLayoutOrder(*nested, out);
    }
}

// A control that takes the focus, whole; else a container, its controls in the order they stand.
void addLayoutOrder(QWidget& w, QList<QWidget*>& out)
{
    if (w.focusPolicy() != Qt::NoFocus) {
        out << &w;
        return;
    }
    if (const QLayout* own = w.layout()) {
        addLayoutOrder(*own, out);
        return;
    }
    QList<QWidget*> placed = w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(placed.begin(), placed.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (QWidget* c : placed)
        if (!c->isWindow())
            addLayoutOrder(*c, out);
}

} // namespace

QList<QWidget*> layoutOrder(QWidget& container)
{
    QList<QWidget*> out;
    if (const QLayout* own = container.layout())
        addLayoutOrder(*own, out);
    return out;
}

void tabLast(QWidget& window, const QList<QWidget*>& controls)
{
    // Qt moves only controls that take the focus, each with the parts it is made of.
    QList<QWidget*> last;
    for (QWidget* w : controls)
        if (w && window.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->property(kTabPlaceGiven).toBool()
            && !last.contains(w))
            last << w;
    if (last.isEmpty())
        return;
    const auto moved = [&last](const QWidget* w) {
        return std::any_of(last.begin(), last.end(), [w](const QWidget* c) { return c == w || c->isAncestorOf(w); });
    };
    // After the window's last control that stays: the window's chain runs from the window, where
    // its first stop is looked for, round to the window again. Qt leaves a control where it is
    // when only controls taking no focus stand between it and the one it is to follow, so the
    // window counts as one taking the focus while they move: else the window's last control
    // would be seen as standing right before its first, and the first left where it is.
    QWidget* after = nullptr;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (window.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !moved(w))
            after = w;
    const bool ring = window.focusPolicy() == Qt::NoFocus && !window.focusProxy();
    if (ring)
        window.setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : last) {
        if (after)
            QWidget::setTabOrder(after, w);
        after = w;
    }
    if (ring)
        window.setFocusPolicy(Qt::NoFocus);
}

void nameHidden(QWidget& parent, std::initializer_list<Named> controls)
{
    nameChildren(parent, controls);
    for (const Named& n : controls)
        for (QObject* o : n.objects)
            if (o->isWidgetType())
                static_cast<QWidget*>(o)->setVisible(false);
}

} // namespace forms
