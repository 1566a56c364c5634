#include "reports/frame/GridTotals.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Twips.h"

#include <QByteArray>
#include <QMargins>

#include <algorithm>
#include <deque>
#include <vector>

namespace reports {

namespace {

constexpr int kBoxHeight = 345;
constexpr int kCaptionHeight = 300;
constexpr int kCaptionLeft = 1200;
constexpr int kLeftCaptionLeft = 120;
constexpr int kCaptionGap = 120;     // between the panel's caption and the first total
constexpr int kOwnCaptionGap = 100;  // between a total's own caption and its box

void captionStyle(forms::Label& caption)
{
    caption.setFontBold(true);
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, std::initializer_list<GridTotal> totals, int top,
                     int leftCaption)
{
    PlaceGridTotals(grid, caption, std::vector<GridTotal>(totals), top, leftCaption);
}

void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, const std::vector<GridTotal>& totals, int top,
                     int leftCaption)
{
    std::vector<GridTotal> byLeft(totals);
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](const GridTotal& a, const GridTotal& b) { return a.column < b.column; });
    const int firstLeft = byLeft.empty() ? kCaptionLeft : grid.column(byLeft.front().column).left();

    // One row from the panel's left edge: each place after a gap up to its left, in whole
    // pixels as each place converts alone. The places are from the panel's outer edge, the
    // layout's from inside its border; a caption stands 30 twips lower than the boxes. The
    // controls keep the names their window gave them.
    QWidget& panel = *caption.parentWidget();
    const QMargins border = panel.contentsMargins();
    std::vector<forms::Cell> row;
    std::deque<QByteArray> names;
    int x = 0;  // pixels
    // Controls in one place: a caption, a total, or the totals of one column, one of which shows
    // at a time (the sets a window switches between stand at the same places).
    const auto at = [&](const std::vector<QWidget*>& controls, int left, int width, bool isCaption) {
        const int leftPx = std::max(forms::px(left) - border.left(), x);
        const int widthPx = std::max(forms::px(width), 0);
        forms::Cell place;
        for (QWidget* control : controls) {
            names.push_back(control->objectName().toLatin1());
            place.controls.push_back(forms::Named(*control, names.back().constData()));
        }
        place.overlay = controls.size() > 1;
        place = forms::sized(place, forms::twips(widthPx), isCaption ? kCaptionHeight : kBoxHeight);
        row.push_back(forms::gap(forms::twips(leftPx - x)));
        row.push_back(isCaption ? forms::Cell(forms::vbox({forms::gap(30), place, forms::stretch()}, {.vSpacing = 0}))
                                : place);
        x = leftPx + widthPx;
    };
    if (leftCaption > 0) {
        at({&caption}, kLeftCaptionLeft, leftCaption, true);
        caption.setFontBold(true);
    } else {
        at({&caption}, kCaptionLeft, firstLeft - kCaptionGap - kCaptionLeft, true);
        captionStyle(caption);
    }
    for (std::size_t i = 0; i < byLeft.size();) {
        const GridTotal& t = byLeft[i];
        const int left = grid.column(t.column).left();
        if (t.caption) {
            at({t.caption}, left - kOwnCaptionGap - t.captionWidth, t.captionWidth, true);
            captionStyle(*t.caption);
        }
        std::vector<QWidget*> boxes;
        for (; i < byLeft.size() && byLeft[i].column == t.column; ++i) {
            forms::TextBox& box = *byLeft[i].box;
            box.setLocked(true);
            box.setAlignment(Qt::AlignRight);
            box.setShrinkToFit(true);  // a total wider than its column shows whole, smaller
            boxes.push_back(&box);
        }
        at(boxes, left, t.width > 0 ? t.width : grid.column(t.column).width(), false);
    }
    row.push_back(forms::stretch());
    QVBoxLayout* rows = forms::vbox({forms::Cell(forms::hbox(row, {.hSpacing = 0})), forms::stretch()},
                                    {.top = forms::twips(std::max(forms::px(top) - border.top(), 0)), .vSpacing = 0});
    forms::place(panel, rows);
    rows->activate();  // the boxes at their places now, as the grid's columns are
}

} // namespace reports
