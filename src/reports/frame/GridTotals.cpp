#include "reports/frame/GridTotals.h"

#include "platform/forms/Twips.h"

namespace reports {

void PlaceGridTotals(forms::DataGrid& grid, forms::Label& caption, std::initializer_list<GridTotal> totals, int top)
{
    int first = -1;
    for (const GridTotal& t : totals) {
        const int width = t.width > 0 ? t.width : grid.column(t.column).width();
        forms::setGeometryTwips(*t.box, grid.column(t.column).left(), top, width, 345);
        t.box->setLocked(true);
        t.box->setAlignment(Qt::AlignRight);
        if (first < 0 || t.column < first)
            first = t.column;
    }
    forms::setGeometryTwips(caption, 1200, top + 30, grid.column(first).left() - 1320, 300);
    caption.setFontBold(true);
    caption.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace reports
