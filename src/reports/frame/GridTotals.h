#pragma once
// The totals panel under a report grid: each total box stands under its column, locked and
// right-aligned, and shows a total wider than itself whole in a smaller font. The caption ends
// just before the first of them, right-aligned and bold. A total may carry a caption of its
// own, ending just before it (the closing balance's "Balance"). Totals of one column stand in one
// place, one over the other: the sets of totals a window shows in turn (the aging's two sets of
// buckets), one set visible at a time.
// The panel is the caption's parent; the boxes and captions are laid out on it.
//
//   PlaceGridTotals(DetailGrid, TotLbl, {{&cTtl, 5}, {&STtl, 6}, {&pTtl, 7}}, 240);

#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"

#include <initializer_list>
#include <vector>

namespace reports {

struct GridTotal {
    forms::TextBox* box;
    int column;
    int width = 0;                    // twips; 0: the column's width
    forms::Label* caption = nullptr;  // its own caption, `captionWidth` twips wide
    int captionWidth = 0;
};

// `top`: the boxes' top in the panel, twips; the captions stand 30 twips lower. `leftCaption`:
// when not 0, the caption stands at the panel's left instead, that wide (twips) and left-aligned.
void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, std::initializer_list<GridTotal> totals, int top,
                     int leftCaption = 0);
// The same for totals a window lists at run time.
void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, const std::vector<GridTotal>& totals, int top,
                     int leftCaption = 0);

} // namespace reports
