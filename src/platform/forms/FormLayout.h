#pragma once
// The layout builder of the windows: a control is named and placed in one statement, so its
// name is written once, beside the place it takes.
//
//   forms::GridRows h(Header, {.vSpacing = 30});
//   h.row({NAMED(DocNoLbl), NAMED(DocNo), NAMED(DateLbl), NAMED(TrDate)});
//   h.row({NAMED(D1Lbl), forms::over({NAMED(D1), NAMED(Subject)}), NAMED(D1DtLbl), NAMED(D1Dt)});
//   h.row({NAMED(DescLbl), forms::span(NAMED(Desc), 3)});
//   h.row({NAMED(IncomeLbl), forms::hbox({NAMED(IncomeCode), forms::stretch(NAMED(IncomeAcc))})});
//   h.stretchColumns({1, 3});
//
//   forms::place(BottomRow, forms::hbox({NAMED(CA), NAMED(CI), NAMED(PrintBill), forms::stretch()}));
//   forms::nameChildren(*this, {NAMED(PListTimer), NAMED(PrintTimer)});   // named, not placed
//
// NAMED(x) is the control x with the objectName "x"; a control array (std::array) names its
// elements "x[0]", "x[1]", ... and places them one after another; NAMED_AT(x, 1) is the one
// element "x[1]", for arrays whose elements sit apart. Several controls in one cell
// (over) share it, as the design overlays controls of which one shows at a time. Margins and
// spacings are twips, converted here.

#include "platform/forms/Form.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QList>
#include <QObject>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <vector>

namespace forms {

// A control (or a control array) and the objectName it takes.
struct Named {
    template <class W>
        requires std::is_base_of_v<QObject, W>
    Named(W& control, const char* objectName) : objects{&control}, name(objectName)
    {
    }
    // One element of a control array, placed apart from the others ("IHead[1]").
    template <class W>
        requires std::is_base_of_v<QObject, W>
    Named(W& element, const char* arrayName, int index) : objects{&element}, name(arrayName), array(true), first(index)
    {
    }
    template <class W, std::size_t N>
    Named(std::array<W, N>& controls, const char* arrayName) : name(arrayName), array(true)
    {
        for (auto& c : controls)
            objects.push_back(&c);
    }
    // Gives each object its objectName.
    void apply() const;

    std::vector<QObject*> objects;
    const char* name;
    bool array = false;
    int first = 0;  // the index of the first element named
};

#define NAMED(control) ::forms::Named(control, #control)
#define NAMED_AT(array, index) ::forms::Named(array[index], #array, index)

// What one place of a row holds: named controls (one, an array's elements, or several
// overlaid), a nested layout, or nothing.
struct Cell {
    Cell() = default;
    Cell(const Named& control) : controls{control} {}
    Cell(QLayout* nested) : layout(nested) {}

    std::vector<Named> controls;
    QLayout* layout = nullptr;
    bool overlay = false;       // every control in the one place (else one after another)
    int columnSpan = 1;         // in a grid
    int rowSpan = 1;            // in a grid
    int stretchFactor = 0;      // in a box
    Qt::Alignment alignment{};
    int width = 0;              // twips: each control's fixed width (0: its own)
    int height = 0;             // twips: each control's fixed height (0: its own)
    int gap = 0;                // twips: an empty place of this width (a box) before what follows
};

// The cell spans n columns of a grid.
Cell span(Cell cell, int columns);
// The cell spans n rows of a grid (from the row it is placed in, downwards).
Cell spanRows(Cell cell, int rows);
// The cell's controls are aligned in their place.
Cell align(Cell cell, Qt::Alignment alignment);
// The cell takes the room left in a box row (with the given factor).
Cell stretch(Cell cell, int factor = 1);
// An empty stretch of a box row: what follows it goes to the far end.
Cell stretch();
// Several controls in one place, one of which shows at a time.
Cell over(std::initializer_list<Named> controls);
// An empty place of a grid row.
inline Cell skip() { return Cell(); }
// The cell's controls take a fixed size (twips; a height of 0 keeps theirs), as a design gives it.
Cell sized(Cell cell, int widthTwips, int heightTwips = 0);
// An empty place of a fixed width (twips) in a box row.
Cell gap(int widthTwips);
// The height of a row of cells (twips): the tallest fixed height among them (0: none fixed).
int rowHeight(const std::vector<Cell>& cells);

// Margins and spacing of a layout, in twips; -1 keeps the style's (margins: all four -1).
struct Spacing {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int hSpacing = -1;
    int vSpacing = -1;
};

// The style's margins and spacing, as a window's outermost layout and a panel's have them.
inline constexpr Spacing kStyleSpacing{.left = -1, .top = -1, .right = -1, .bottom = -1};

// The margins the style gives the layout of a frame or a picture box (9 pixels), in twips.
inline constexpr int kFrameMargin = 135;
inline constexpr Spacing kFramedSpacing{.left = kFrameMargin, .top = kFrameMargin, .right = kFrameMargin,
                                        .bottom = kFrameMargin};

// Sets the margins and spacing of a layout already made (a frame's, or one a base class made).
void respace(QLayout& layout, const Spacing& spacing);

// A horizontal or vertical row of cells (a nested layout, owned by the layout it goes into).
QHBoxLayout* hbox(std::initializer_list<Cell> cells, const Spacing& spacing = {});
QVBoxLayout* vbox(std::initializer_list<Cell> cells, const Spacing& spacing = {});
// The same from cells gathered at run time (a shared layout step adding the window's cells to its own).
QHBoxLayout* hbox(const std::vector<Cell>& cells, const Spacing& spacing = {});
QVBoxLayout* vbox(const std::vector<Cell>& cells, const Spacing& spacing = {});

// Sets a layout on a container (which then owns it and reparents what it places).
void place(QWidget& container, QLayout* layout);

// Rows of a grid over a container: each row's cells take the columns from the left, a span
// taking several. A row may also start at a given row number (rows that share a line).
class GridRows {
public:
    explicit GridRows(QWidget& container, const Spacing& spacing = {});
    // A grid placed inside another layout rather than on a container.
    explicit GridRows(const Spacing& spacing = {});

    GridRows& row(std::initializer_list<Cell> cells);
    // The cells at row r, from column c (the next row() follows the highest row used).
    GridRows& at(int r, int c, std::initializer_list<Cell> cells);
    GridRows& stretchColumns(std::initializer_list<int> columns, int factor = 1);
    int rowCount() const { return next_; }
    QGridLayout* layout() const { return grid_; }

private:
    QGridLayout* grid_;
    int next_ = 0;
};

// The order Tab moves the focus in: each control after the one before it; the controls not
// named keep their order among themselves, the one that followed the last named following it
// still. A control made of others (a date picker, a combo box) moves whole.
void tabOrder(const QList<QWidget*>& chain);
// The controls of a window (or a container) in the order its layouts place them: each layout's
// places in turn (a grid's as its rows were given, left to right), a nested layout's controls
// and a container's own in their place; a container's controls placed by no layout (a totals
// panel's) top to bottom, then left to right. A control made of others counts whole; labels and
// other controls that take no focus are left out.
QList<QWidget*> layoutOrder(QWidget& container);

// Puts controls of `window` last in the order Tab moves the focus in, in the order given, after
// every other control of the window, which keep their order among themselves (as a frame puts
// its buttons after the controls a window places in it). A control a tabOrder has placed keeps
// its place.
void tabLast(QWidget& window, const QList<QWidget*>& controls);

// Names controls that are children of the window but placed by no layout (hidden boxes,
// pop-up lists, timers), with the parent they belong to.
void nameChildren(QObject& parent, std::initializer_list<Named> controls);
// The same for controls the window keeps hidden (boxes it reads and writes, never shown).
void nameHidden(QWidget& parent, std::initializer_list<Named> controls);

} // namespace forms
