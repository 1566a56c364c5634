#pragma once
// The totals panel under a report grid: each total box stands under its column, locked and
// right-aligned, and the caption ends just before the first of them, right-aligned and bold.
//
//   PlaceGridTotals(DetailGrid, TotLbl, {{&cTtl, 5}, {&STtl, 6}, {&pTtl, 7}}, 240);

#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"

#include <initializer_list>

namespace reports {

struct GridTotal {
    forms::TextBox* box;
    int column;
    int width = 0;  // twips; 0: the column's width
};

// `top`: the boxes' top in the panel, twips; the caption stands 30 twips lower.
void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, std::initializer_list<GridTotal> totals, int top);

} // namespace reports
