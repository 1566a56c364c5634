#include "platform/forms/ColumnFit.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/Text.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTime>

#include <limits>

namespace forms {

namespace {

// The heading's lines of text need this many pixels more than their height, and its text stands
// inside a border of this many pixels on each side.
constexpr int kHeadingPadding = 4;
constexpr int kHeadingBorder = 1;

} // namespace

QString WidestDateText(const QString& format, const QFontMetrics& metrics)
{
    // A format that shows no date gives the same text for any two days.
    if (format.isEmpty()
        || text::Format(QDate(2026, 1, 1), format) == text::Format(QDate(2026, 12, 28), format))
        return QString();
    // Every day of a year, at times of one and two digits before and after noon.
    QString widest;
    int widestWidth = -1;
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
        for (const QTime& time : {QTime(0, 58, 58), QTime(10, 58, 58), QTime(12, 58, 58), QTime(22, 58, 58)}) {
            const QString shown = text::Format(QDateTime(day, time), format);
            const int width = metrics.horizontalAdvance(shown);
            if (width > widestWidth) {
                widest = shown;
                widestWidth = width;
            }
        }
    return widest;
}

QString WidestText(const QStringList& choices, const QFontMetrics& metrics)
{
    // Place by place, the character that leaves the text so far widest: the advance of a
    // character after the one before it, kerned as the text is drawn.
    QString widest;
    for (const QString& choice : choices) {
        QChar chosen;
        int chosenWidth = -1;
        for (const QChar c : choice) {
            const int width = metrics.horizontalAdvance(widest + c);
            if (width > chosenWidth) {
                chosen = c;
                chosenWidth = width;
            }
        }
        widest += chosen;
    }
    return widest;
}

bool CellShowsWhole(const DataGrid& grid, int column, const QString& text)
{
    // The room the grid's cells ask of the style for the text, in the column less its grid line.
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = grid.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const int needed = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid).width();
    return needed <= grid.columnWidth(column) - (grid.showGrid() ? 1 : 0);
}

bool HeadingShowsWhole(const DataGrid& grid, int column)
{
    // The caption breaks at its blanks where it is wider than the heading less its margins, and
    // shows whole while its lines stand inside the heading's borders.
    const QHeaderView& heading = *grid.horizontalHeader();
    const int section = heading.sectionSize(column);
    const int margin = heading.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &heading);
    const QRect lines = heading.fontMetrics().boundingRect(
        QRect(0, 0, section - 2 * margin, std::numeric_limits<int>::max() / 2), Qt::AlignCenter | Qt::TextWordWrap,
        grid.column(column).caption());
    return lines.width() <= section - 2 * kHeadingBorder && lines.height() <= heading.height() - kHeadingPadding;
}

bool BoxShowsWhole(const TextBox& box, const QString& text)
{
    return box.textFits(text, box.font());
}

} // namespace forms
