// Whether a grid's column shows a text whole: a cell's text as the grid's own delegate sizes it,
// a heading's caption on the lines it breaks into, and the widest day a date format shows; a
// text box's text as the line edit scrolls it, and the widest text of a code's shape.

#include "FormsFixture.h"

#include "platform/forms/ColumnFit.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/Text.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>

#include <optional>

using namespace forms;
using formstest::DbTest;

namespace {

// The grid with its cells' style options in reach, for the delegate's own measure of a cell.
class ProbeGrid : public DataGrid {
public:
    // Whether the cell of a row shows its text whole: the room the delegate asks for it is in the cell.
    bool delegateShowsWhole(int row, int column) const
    {
        const QModelIndex index = model()->index(row, column);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(index);
        return itemDelegateForIndex(index)->sizeHint(option, index).width() <= option.rect.width();
    }
};

// A text box with its cursor's place in reach.
class ProbeBox : public TextBox {
public:
    using TextBox::cursorRect;
};

} // namespace

class ColumnFitTest : public DbTest {};

// At every width around the texts' own, the check and the grid's delegate agree.
TEST_F(ColumnFitTest, ACellShowsItsTextWholeWhereTheGridsDelegateHasRoomForIt)
{
    db::Recordset rows;
    ASSERT_TRUE(rows.TryOpen(db::Sql("SELECT ItemName FROM Lines WHERE ItemName IS NOT NULL ORDER BY FlowId"), database));
    ProbeGrid g;
    g.setColumns({{"ItemName", "Name", 1500}});
    g.setDataSource(rows);
    g.resize(400, 200);
    g.show();
    int fits = 0, cuts = 0;
    for (int row = 0; row < rows.RecordCount(); ++row)
        for (int width = 20; width <= 70; ++width) {
            g.setColumnWidth(0, width);
            const QString text = g.column(0).textAt(row);
            const bool whole = CellShowsWhole(g, 0, text);
            EXPECT_EQ(whole, g.delegateShowsWhole(row, 0)) << text.toStdString() << " at " << width;
            (whole ? fits : cuts)++;
        }
    EXPECT_GT(fits, 0);
    EXPECT_GT(cuts, 0);
    g.setDataSource(nullptr);
}

// A caption breaks at its blanks over the heading's lines; it shows whole while those lines fit
// the heading, its leading blanks spilling into the heading's margin.
TEST(ColumnFitHeadings, ACaptionShowsWholeOnTheLinesOfItsHeading)
{
    const struct {
        const char* caption;
        int twips;
        int lines;
        bool whole;
    } cases[] = {
        {"  Bill No.", 735, 1, false},         // breaks into two lines where there is one
        {"  Bill No.", 735, 2, true},
        {"  Bill No.", 855, 1, true},
        {"   Quantity", 1005, 2, true},        // its blanks spill into the margin
        {"Quantity", 450, 2, false},           // a word wider than the heading
        {"Amount Incl. Tax", 1005, 2, true},
        {"Amount Incl. Tax", 600, 2, false},   // three lines
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caption << " " << c.twips << " " << c.lines);
        DataGrid g;
        g.setColumns({{"Field", c.caption, c.twips}});
        g.setHeadLines(c.lines);
        EXPECT_EQ(HeadingShowsWhole(g, 0), c.whole);
    }
}

// The widest text of a date format is at least as wide as the format's text of any day; a
// format that shows no date has none.
TEST(ColumnFitDates, TheWidestDateOfAFormatIsAsWideAsAnyDaysText)
{
    DataGrid g;
    const QFontMetrics metrics = g.fontMetrics();
    for (const char* format : {"dd/MM/yyyy", "dd-MMM-yyyy", "mmmm d, yyyy", "dd-MM-yy hh:nn AM/PM"}) {
        SCOPED_TRACE(format);
        const QString widest = WidestDateText(QString::fromLatin1(format), metrics);
        ASSERT_FALSE(widest.isEmpty());
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
            for (const QTime& time : {QTime(0, 0), QTime(11, 59, 59), QTime(23, 59, 59)})
                ASSERT_LE(metrics.horizontalAdvance(text::Format(QDateTime(day, time), QString::fromLatin1(format))),
                          metrics.horizontalAdvance(widest))
                    << day.toString().toStdString();
    }
    for (const char* format : {"", "0.00;(0.00)", "#,##0"})
        EXPECT_TRUE(WidestDateText(QString::fromLatin1(format), metrics).isEmpty()) << format;
}

// The widest text of a shape is at least as wide as any other text of it, and each of its
// characters is one its place allows.
TEST(ColumnFitShapes, TheWidestTextOfAShapeIsAsWideAsAnyOfItsTexts)
{
    DataGrid g;
    const QFontMetrics metrics = g.fontMetrics();
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz&. ");
    const QString digits = QStringLiteral("0123456789");
    const QStringList shape{letters, letters, digits};
    const QString widest = WidestText(shape, metrics);
    ASSERT_EQ(widest.size(), shape.size());
    for (qsizetype i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i].contains(widest[i])) << widest.toStdString();
    const int width = metrics.horizontalAdvance(widest);
    for (const QChar a : letters)
        for (const QChar b : letters)
            for (const QChar d : digits) {
                const QString text = QString(a) + b + d;
                ASSERT_LE(metrics.horizontalAdvance(text), width) << text.toStdString();
            }
    EXPECT_TRUE(WidestText({}, metrics).isEmpty());
}

// At every width around a text's own, a box that shows it whole shows it as the line edit draws
// it unscrolled with its cursor at the end (the cursor where it stands in a wide box), and from
// the narrowest such width on, or a pixel after it where the text ends part way into a pixel.
TEST(ColumnFitBoxes, ABoxShowsItsTextWholeWhereTheLineEditDoesNotScrollIt)
{
    ProbeBox box;
    box.show();
    // Where the cursor at the end of the text stands in the box's room, at a width.
    const auto cursorAt = [&box](int width) {
        box.resize(width, 23);
        box.end(false);
        (void)box.grab();  // the line edit scrolls its text as it paints
        return box.cursorRect().x() - box.textRect().x();
    };
    for (const char* text : {"FOOD010001", "WWWW999999", "ABDUL GHAFOOR & SONS"}) {
        SCOPED_TRACE(text);
        box.setText(QString::fromLatin1(text));
        const int advance = box.fontMetrics().horizontalAdvance(box.text());
        const int unscrolled = cursorAt(advance + 100);
        std::optional<int> firstUnscrolled, firstWhole;
        for (int width = advance - 4; width <= advance + 16; ++width) {
            const bool drawnWhole = cursorAt(width) == unscrolled;
            const bool whole = BoxShowsWhole(box, box.text());
            EXPECT_TRUE(drawnWhole || !whole) << width;
            if (drawnWhole && !firstUnscrolled)
                firstUnscrolled = width;
            if (whole && !firstWhole)
                firstWhole = width;
            if (firstWhole)
                EXPECT_TRUE(whole) << width;
        }
        ASSERT_TRUE(firstUnscrolled && firstWhole);
        EXPECT_GT(*firstUnscrolled, advance - 4);
        EXPECT_LE(*firstWhole - *firstUnscrolled, 1);
    }
}
