// The data grid: formats, the events of an edit and their order, both refusals, Enter
// turned into Tab, cells written by code, the current row shared with the recordset,
// deleting rows, the cell button and the geometry of pop-ups; a list longer than the rows the
// view holds: scrolling, keys, the current row and the choice over all of it.

#include "FormsFixture.h"

#include "platform/forms/DataGrid.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include "platform/db/RowReader.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

using namespace forms;
using formstest::DbTest;
using formstest::focused;
using formstest::showActive;

namespace {

class GridWindow : public Form {
public:
    GridWindow() : Lines("SubTran", db::adLockBatchOptimistic, db::Sql("SELECT * FROM Lines ORDER BY FlowId"))
    {
        resize(900, 400);
        name(Grid, "Grid", this);
        Grid.setGeometry(10, 10, 860, 360);
        Grid.setColumns({
            {"ItemCode", "     Item Code", 1395, "", Align::Center},
            ColumnDef("FlowId", "flowid").hide(),
            ColumnDef("ItemName", "  Description", 3600).withButton(),
            {"Qty", "   Quantity", 1005, "0.00;(0.00)"},
            ColumnDef("Taxable", "Tax1Type").asYesNo(),
        });
        Lines.refresh();
        Grid.setDataSource(Lines);
        auto log = [this](const QString& s) { events << s; };
        connect(&Grid, &DataGrid::BeforeColEdit, this, [=, this](int c, int k, bool& cancel) {
            log(QStringLiteral("BeforeColEdit(%1,%2)").arg(c).arg(k));
            cancel = refuseEdit;
        });
        connect(&Grid, &DataGrid::BeforeColUpdate, this, [=, this](int c, const db::Value& old, bool& cancel) {
            log(QStringLiteral("BeforeColUpdate(%1,%2,%3)").arg(c).arg(old.toString(), Grid.column(c).text()));
            if (warn)
                MsgBox(QStringLiteral("Checked."), vbInformation, QStringLiteral("Cell Check"));
            cancel = refuseUpdate;
        });
        connect(&Grid, &DataGrid::AfterColUpdate, this, [=, this](int c) {
            log(QStringLiteral("AfterColUpdate(%1,%2)").arg(c).arg(Lines.recordset()["ItemCode"].toString()));
        });
        connect(&Grid, &DataGrid::RowColChange, this, [=](int r, int c) {
            log(QStringLiteral("RowColChange(%1,%2)").arg(r).arg(c));
        });
        connect(&Grid, &DataGrid::AfterDelete, this, [=] { log("AfterDelete"); });
        connect(&Grid, &DataGrid::ButtonClick, this, [=](int c) { log(QStringLiteral("ButtonClick(%1)").arg(c)); });
        connect(&Grid, &DataGrid::KeyPress, this, [this](int& a) {
            if (a == 13) {
                Grid.setTabAction(dbgGridNavigation);
                a = 9;
            } else {
                Grid.setTabAction(dbgControlNavigation);
            }
        });
    }
    void Form_KeyDown(int& code, int shift) override
    {
        if (code == 83 && shift == 2) {
            ++saves;
            code = 0;
        }
    }
    int saves = 0;
    QStringList only(const QString& prefix) const
    {
        QStringList l;
        for (const QString& e : events)
            if (e.startsWith(prefix))
                l << e;
        return l;
    }
    void type(const QString& keys)
    {
        for (QChar c : keys)
            QTest::keyClick(focused(&Grid), c.toLatin1());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(&Grid), k, m); }

    DataControl Lines;
    DataGrid Grid;
    QStringList events;
    bool refuseEdit = false;
    bool refuseUpdate = false;
    bool warn = false;  // leaving a changed cell shows a message
};

class GridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        w = std::make_unique<GridWindow>();
        showActive(*w);
        w->Grid.setFocus();
        w->Grid.setCol(0);
        w->events.clear();
    }
    void TearDown() override
    {
        w.reset();
        DbTest::TearDown();
    }
    // The grid's lines as a part of a long list is read.
    void read(db::Recordset* rows)
    {
        db::RowReader reader;
        ASSERT_TRUE(reader.TryOpen(db::Sql("SELECT ItemCode, FlowId, ItemName, Qty, Taxable FROM Lines ORDER BY FlowId"),
                                   database));
        ASSERT_TRUE(reader.TryReadPart(-1, rows));
    }
    std::unique_ptr<GridWindow> w;
};

} // namespace

TEST_F(GridTest, CellsShowFormattedTextsAndCaptionsStayExact)
{
    DataGrid& g = w->Grid;
    EXPECT_EQ(g.column(0).caption(), "     Item Code");
    EXPECT_EQ(g.model()->headerData(2, Qt::Horizontal).toString(), "  Description");
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_EQ(g.columnWidth(0), 93);  // 1395 twips
    struct Case {
        int row, col;
        const char* text;
    } cases[] = {
        {0, 3, "2.00"}, {1, 3, "(5.00)"}, {0, 4, "True"}, {1, 4, "False"}, {2, 4, ""}, {0, 0, "A1"}, {0, 1, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.column(c.col).textAt(c.row), c.text) << c.row << "," << c.col;
    EXPECT_EQ(g.model()->data(g.model()->index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

// Where a cell's text is painted: the columns inked of each cell of a row, as a fraction of
// its width from the left (first and last), none when the cell is blank.
std::pair<double, double> inkOf(DataGrid& g, int row, int column)
{
    const QImage shot = g.viewport()->grab().toImage();
    const QRect cell = g.visualRect(g.model()->index(row, column)).adjusted(1, 1, -1, -1);
    int first = -1, last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    if (first < 0)
        return {-1, -1};
    return {double(first - cell.left()) / cell.width(), double(last - cell.left()) / cell.width()};
}

// A cell's text is painted where its column puts it, in the grid's font: a text at the left, a
// number at the right, a centred code in the middle, each laid out again when the font changes.
TEST_F(GridTest, CellsPaintTheirTextsWhereTheirColumnsPutThemInTheGridsFont)
{
    DataGrid& g = w->Grid;
    g.setCol(1);
    QApplication::processEvents();
    const auto code = inkOf(g, 1, 0), name = inkOf(g, 1, 2), qty = inkOf(g, 1, 3);
    EXPECT_GT(code.first, 0.2);
    EXPECT_LT(code.second, 0.8);
    EXPECT_GE(name.first, 0.0);
    EXPECT_LT(name.first, 0.05);
    EXPECT_GT(qty.first, 0.4);
    EXPECT_GT(qty.second, 0.9);
    EXPECT_EQ(inkOf(g, 2, 4).first, -1);  // Null shows as nothing
    QFont big = g.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    g.setFont(big);
    QApplication::processEvents();
    const auto bigName = inkOf(g, 1, 2);
    EXPECT_GT(bigName.second - bigName.first, 1.5 * (name.second - name.first));
}

// A date without a format shows as day, month and year; a date and time shows its time too, as
// VB's general date does, unless it is midnight. A date format shows what it asks for.
TEST(GridDates, ADateTimeWithoutAFormatShowsItsTime)
{
    db::Status s;
    const auto database = db::Database::OpenMemory(
        QStringLiteral("CREATE TABLE Stamps (Id INTEGER PRIMARY KEY, Stamp DATETIME, Day DATE);"),
        QStringLiteral("INSERT INTO Stamps (Stamp, Day) VALUES ('2026-12-17 14:05:09', '2026-12-17'), "
                       "('2026-07-01 09:30:00', NULL), ('2026-07-02 00:00:00', NULL);"),
        &s);
    ASSERT_TRUE(database) << s.message().toStdString();
    db::Recordset rows;
    ASSERT_TRUE(rows.TryOpen(db::Sql("SELECT Stamp, Day FROM Stamps ORDER BY Id"), database));
    DataGrid g;
    g.setColumns({{"Stamp", "Time Added", 2295}, {"Stamp", "Date", 1200, "dd-MM-yyyy"}, {"Day", "Day", 1200}});
    g.setDataSource(rows);
    const struct {
        int row, col;
        const char* text;
    } cases[] = {
        {0, 0, "17-12-2026 2:05:09 PM"}, {1, 0, "01-07-2026 9:30:00 AM"}, {2, 0, "02-07-2026"},
        {0, 1, "17-12-2026"},            {1, 1, "01-07-2026"},            {0, 2, "17-12-2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.column(c.col).textAt(c.row), QString::fromLatin1(c.text)) << c.row << "," << c.col;
    g.setDataSource(nullptr);
}

TEST_F(GridTest, AnEditRaisesItsEventsInOrderAndTheRowHoldsTheValueAfterwards)
{
    w->type("Z9");
    EXPECT_TRUE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.column(0).text(), "Z9");  // the typed text while editing
    EXPECT_EQ(w->Lines.recordset()["ItemCode"].toString(), "A1");
    w->key(Qt::Key_Return);  // turned into Tab under grid navigation
    QStringList expected = {"BeforeColEdit(0,90)", "BeforeColUpdate(0,A1,Z9)", "AfterColUpdate(0,Z9)",
                            "RowColChange(0,0)"};
    EXPECT_EQ(w->events, expected);
    EXPECT_EQ(w->Grid.col(), 2);  // the hidden column 1 is skipped
    EXPECT_FALSE(w->Grid.editActive());
}

TEST_F(GridTest, AnUnchangedCellRaisesNoUpdate)
{
    w->key(Qt::Key_F2);
    ASSERT_TRUE(w->Grid.editActive());
    w->key(Qt::Key_Tab);  // control navigation: leaves the grid
    EXPECT_EQ(w->events, QStringList{"BeforeColEdit(0,0)"});
}

TEST_F(GridTest, EnterMovesToTheNextShownCellThenToTheNextRow)
{
    QStringList cells;
    for (int i = 0; i < 4; ++i) {
        cells << QStringLiteral("%1:%2").arg(w->Grid.currentRow()).arg(w->Grid.col());
        w->key(Qt::Key_Return);
    }
    EXPECT_EQ(cells, (QStringList{"0:0", "0:2", "0:3", "0:4"}));
    EXPECT_EQ(w->Grid.currentRow(), 1);
    EXPECT_EQ(w->Grid.col(), 0);
    EXPECT_EQ(w->Lines.recordset().CurrentIndex(), 1);
}

TEST_F(GridTest, ARefusedEditTypesNothing)
{
    w->refuseEdit = true;
    w->type("X");
    EXPECT_FALSE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.column(0).text(), "A1");
    EXPECT_EQ(w->only("Before"), QStringList{"BeforeColEdit(0,88)"});
}

// Alt with a letter types nothing into a cell, whether the cell is being edited or not.
TEST_F(GridTest, AnAltKeyTypesNothingInACell)
{
    w->key(Qt::Key_F, Qt::AltModifier);
    EXPECT_FALSE(w->Grid.editActive());
    w->type("B");
    w->key(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(w->Grid.editActive());
    w->key(Qt::Key_Return);
    EXPECT_EQ(w->Grid.column(0).text(), "B");
}

TEST_F(GridTest, ARefusedValueRestoresTheCellAndKeepsTheCurrentCell)
{
    w->Grid.setCol(3);
    w->events.clear();
    w->refuseUpdate = true;
    w->type("abc");
    w->key(Qt::Key_Return);
    EXPECT_FALSE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.col(), 3);
    EXPECT_EQ(w->Grid.currentRow(), 0);
    EXPECT_EQ(w->Grid.column(3).text(), "2.00");
    EXPECT_TRUE(w->only("AfterColUpdate").isEmpty());
    EXPECT_TRUE(w->only("RowColChange").isEmpty());
}

TEST_F(GridTest, ARefusedValueCanKeepTheCellInEditingUntilEsc)
{
    w->Grid.setRefusal(DataGrid::RefuseKeepsEditing);
    w->Grid.setCol(3);
    w->refuseUpdate = true;
    w->type("abc");
    w->key(Qt::Key_Return);
    EXPECT_TRUE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.column(3).text(), "abc");
    EXPECT_EQ(w->Grid.col(), 3);
    w->key(Qt::Key_Escape);
    EXPECT_FALSE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.column(3).text(), "2.00");
    EXPECT_TRUE(w->only("AfterColUpdate").isEmpty());
}

// A message shown on screen as a changed cell is left, taking the focus from the window, and
// answered: the grid has the focus again (not the box after it), on the cell the value moved it
// to (or the refused cell), and the next key types there.
TEST_F(GridTest, AMessageShownAsACellIsLeftGivesTheFocusBackToTheGrid)
{
    QLineEdit after(w.get());
    after.setGeometry(10, 375, 100, 20);
    after.show();
    MsgBoxRecorder boxes;
    boxes.showBoxes();
    w->warn = true;
    for (const auto& [refused, at] : {std::pair{false, 4}, std::pair{true, 3}}) {
        SCOPED_TRACE(refused);
        w->refuseUpdate = refused;
        w->Grid.setCol(3);
        w->type("5");
        w->key(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.count(), refused ? 2 : 1);
        EXPECT_EQ(QApplication::focusWidget(), &w->Grid);
        EXPECT_EQ(w->Grid.col(), at);
        w->type("9");
        EXPECT_TRUE(w->Grid.editActive());
        EXPECT_EQ(w->Grid.col(), at);
        w->Grid.cancelEdit();
    }
}

TEST_F(GridTest, CellsWrittenByCodeRaiseNothingAndAreConvertedByTheColumn)
{
    DataGrid& g = w->Grid;
    EXPECT_TRUE(g.column(3).setText("(12.50)"));
    EXPECT_TRUE(g.column(4).setText("False"));
    EXPECT_TRUE(g.column(2).setText("Green apple"));
    EXPECT_FALSE(g.column(3).setText("many"));  // not a number
    EXPECT_TRUE(w->events.isEmpty());
    db::Recordset& rs = w->Lines.recordset();
    EXPECT_DOUBLE_EQ(rs["Qty"].toDouble(), -12.5);
    EXPECT_EQ(rs["Taxable"].toInt(), 0);
    EXPECT_EQ(g.column(3).text(), "(12.50)");
    EXPECT_EQ(g.column(4).text(), "False");
    EXPECT_TRUE(rs.IsDirty());
}

TEST_F(GridTest, AHandlerMayReplaceTheTypedTextBeforeItIsTaken)
{
    QObject::connect(&w->Grid, &DataGrid::BeforeColUpdate, [this](int c, const db::Value&, bool&) {
        if (c == 0) {
            w->Grid.column(0).setText("B2");  // the code as the catalogue stores it
            w->Grid.column(2).setText("Bread");
        }
    });
    w->type("b2");
    w->key(Qt::Key_Return);
    db::Recordset& rs = w->Lines.recordset();
    rs.MoveFirst();
    EXPECT_EQ(rs["ItemCode"].toString(), "B2");
    EXPECT_EQ(rs["ItemName"].toString(), "Bread");
}

TEST_F(GridTest, TheCurrentRowIsTheRecordsetsBothWays)
{
    DataGrid& g = w->Grid;
    db::Recordset& rs = w->Lines.recordset();
    TextBox InvCodeTran;  // a hidden box bound to the same lines follows the grid's row
    InvCodeTran.setDataSource(w->Lines);
    InvCodeTran.setDataField("ItemName");
    rs.MoveLast();
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(InvCodeTran.text(), "Butter");
    EXPECT_EQ(w->events, QStringList{"RowColChange(0,0)"});
    w->key(Qt::Key_Up);
    EXPECT_EQ(rs.CurrentIndex(), 1);
    EXPECT_EQ(rs["ItemName"].toString(), "Bread");
    EXPECT_EQ(InvCodeTran.text(), "Bread");
    ASSERT_TRUE(rs.TryFind("ItemCode = ?", {"A1"}, 0, db::adSearchBackward).ok());
    EXPECT_EQ(g.currentRow(), 0);
}

TEST_F(GridTest, TheWindowDealsWithTheRowTheUserLeaves)
{
    DataGrid& g = w->Grid;
    db::Recordset& rs = w->Lines.recordset();
    QStringList left;
    g.setLeaveRow([&left](db::Recordset& rows) {
        left << rows["ItemCode"].toString();
        forms::DropPendingEdits(rows);
    });
    rs["ItemName"] = "typed, not saved";
    w->key(Qt::Key_Down);
    EXPECT_EQ(left, QStringList{"A1"});
    EXPECT_EQ(rs.CurrentIndex(), 1);
    rs.MoveFirst();  // a move by code runs nothing
    EXPECT_EQ(left.size(), 1);
    EXPECT_NE(rs["ItemName"].toString(), "typed, not saved");
    EXPECT_FALSE(rs.HasPendingChanges());

    // Leaving a pending new row drops it; the grid still lands on the row chosen.
    rs.AddNew();
    rs["ItemCode"] = "Z9";
    w->key(Qt::Key_Up);
    EXPECT_EQ(left.last(), "Z9");
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(g.currentRow(), rs.CurrentIndex());
    EXPECT_EQ(rs["ItemName"].toString(), "Butter");
}

TEST_F(GridTest, DeletingSelectedRowsRaisesAfterDeleteOnce)
{
    DataGrid& g = w->Grid;
    g.setAllowDelete(true);
    g.selectRow(0);
    g.selectionModel()->select(g.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(g.selectedRows(), (QList<int>{0, 2}));
    w->key(Qt::Key_Delete);
    EXPECT_EQ(w->only("AfterDelete").size(), 1);
    db::Recordset& rs = w->Lines.recordset();
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["ItemName"].toString(), "Bread");
    EXPECT_EQ(g.model()->rowCount(), 1);
}

TEST_F(GridTest, BlankRowsPadTheGridAndEditsStayInMemoryUntilTheBatch)
{
    db::Recordset& rs = w->Lines.recordset();
    ASSERT_TRUE(appendBlankRows(rs, 200).ok());
    EXPECT_EQ(rs.RecordCount(), 200);
    EXPECT_EQ(w->Grid.model()->rowCount(), 200);
    EXPECT_EQ(w->Grid.currentRow(), 0);
    EXPECT_TRUE(rs.ValueAt(150, rs.FieldIndex("ItemCode")).isNull());
    EXPECT_EQ(w->Grid.column(3).textAt(150), "");
}

TEST_F(GridTest, TheCellButtonStandsInTheCurrentCellOfItsColumn)
{
    DataGrid& g = w->Grid;
    EXPECT_FALSE(g.cellButton()->isVisible());
    g.setCol(2);
    ASSERT_TRUE(g.cellButton()->isVisible());
    const QRect cell = g.visualRect(g.model()->index(0, 2));
    EXPECT_TRUE(cell.contains(g.cellButton()->geometry().center()));
    QTest::mouseClick(g.cellButton(), Qt::LeftButton);
    EXPECT_EQ(w->only("ButtonClick"), QStringList{"ButtonClick(2)"});
}

TEST_F(GridTest, GeometryPlacesAPickListJustUnderTheCurrentCell)
{
    DataGrid& g = w->Grid;
    w->key(Qt::Key_Down);
    ASSERT_EQ(g.row(), 1);
    const QRect cell = g.visualRect(g.model()->index(1, 0));
    const QPoint cellInGrid = g.viewport()->mapTo(&g, cell.topLeft());
    EXPECT_EQ(g.rowTop(g.row()), twips(cellInGrid.y()));
    EXPECT_EQ(g.column(0).left(), twips(cellInGrid.x()));
    EXPECT_EQ(g.column(2).left(), twips(g.viewport()->mapTo(&g, g.visualRect(g.model()->index(1, 2)).topLeft()).x()));
    // the designs' 320 twips below the row's top lands just under the row
    EXPECT_NEAR(px(g.rowTop(g.row()) + 320), cellInGrid.y() + cell.height(), 2);
}

TEST_F(GridTest, UnbindingDropsTheRowsAndAnEditInProgress)
{
    w->type("Q");
    ASSERT_TRUE(w->Grid.editActive());
    w->Grid.setDataSource(nullptr);
    EXPECT_FALSE(w->Grid.editActive());
    EXPECT_EQ(w->Grid.model()->rowCount(), 0);
    EXPECT_EQ(w->Lines.recordset()["ItemCode"].toString(), "A1");
    w->Grid.setDataSource(w->Lines);
    EXPECT_EQ(w->Grid.model()->rowCount(), 3);
}

// A long list shown as it is read: rows added at the end of the recordset join the grid without
// a reset of its model, so the current cell, the chosen rows and the scroll place stay, and the
// new rows show as the grid comes to them.
TEST_F(GridTest, RowsReadLaterJoinTheGridWithoutMovingItsCellOrItsScroll)
{
    const db::Sql select("SELECT ItemCode, FlowId, ItemName, Qty, Taxable FROM Lines ORDER BY FlowId");
    db::Recordset view;
    {
        db::RowReader rows;
        ASSERT_TRUE(rows.TryOpen(select, database));
        ASSERT_TRUE(rows.TryReadPart(-1, &view));
    }
    DataGrid& g = w->Grid;
    g.setDataSource(view);
    int resets = 0, inserted = 0;
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserted += last - first + 1;
    });
    g.setCol(2);
    for (int part = 0; part < 40; ++part) {
        db::RowReader rows;
        ASSERT_TRUE(rows.TryOpen(select, database));
        db::Recordset more;
        ASSERT_TRUE(rows.TryReadPart(-1, &more));
        ASSERT_TRUE(view.TryAppendRows(more));
        if (part == 20) {
            QApplication::processEvents();  // the grid lays out its rows so far
            ASSERT_TRUE(view.TryMoveTo(30));
            g.verticalScrollBar()->setValue(25);
        }
    }
    QApplication::processEvents();  // and then every row
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 40 * 3);
    EXPECT_EQ(g.model()->rowCount(), 41 * 3);
    EXPECT_EQ(g.currentRow(), 30);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.verticalScrollBar()->value(), 25);
    EXPECT_EQ(g.verticalScrollBar()->maximum(), 41 * 3 - g.visibleRows());
    EXPECT_EQ(g.column(2).textAt(41 * 3 - 1), "Butter");
    EXPECT_EQ(g.column(3).textAt(41 * 3 - 2), "(5.00)");
    g.setDataSource(nullptr);
}

// Rows taken in without being announced wait for the grid until they are, all at once; a move
// of the current row among them announces them first, so the grid knows the row it shows.
TEST_F(GridTest, RowsTakenInUnannouncedJoinTheGridWhenAnnounced)
{
    db::Recordset view;
    read(&view);
    DataGrid& g = w->Grid;
    g.setDataSource(view);
    int insertions = 0;
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
    for (int part = 0; part < 3; ++part) {
        db::Recordset more;
        read(&more);
        ASSERT_TRUE(view.TryAppendRows(more, false));
    }
    EXPECT_EQ(view.RecordCount(), 12);
    EXPECT_EQ(g.model()->rowCount(), 3);
    EXPECT_EQ(insertions, 0);
    view.AnnounceAppendedRows();
    EXPECT_EQ(g.model()->rowCount(), 12);
    EXPECT_EQ(insertions, 1);

    db::Recordset more;
    read(&more);
    ASSERT_TRUE(view.TryAppendRows(more, false));
    ASSERT_TRUE(view.TryMoveTo(14));
    EXPECT_EQ(g.model()->rowCount(), 15);
    EXPECT_EQ(g.currentRow(), 14);
    EXPECT_EQ(insertions, 2);
    g.setDataSource(nullptr);
}

// The viewport's painted regions, gathered while the filter is installed.
class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }
    ~PaintedRegions() override { viewport_->removeEventFilter(this); }
    // What was painted once the grid's layout and the paints it asks for have run.
    QRegion taken()
    {
        for (int turn = 0; turn < 4; ++turn)
            QApplication::processEvents();
        return std::exchange(painted_, QRegion());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == viewport_ && e->type() == QEvent::Paint)
            painted_ += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    QWidget* viewport_;
    QRegion painted_;
};

// Rows joined at the end of a growing list paint the room they come into and none of the rows
// already on screen.
TEST_F(GridTest, RowsJoinedAtTheEndPaintOnlyTheRoomTheyComeInto)
{
    db::Recordset view;
    read(&view);
    DataGrid& g = w->Grid;
    g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // the viewport keeps its width
    g.setDataSource(view);
    PaintedRegions paints(g.viewport());
    (void)paints.taken();
    const auto rowRect = [&](int r) { return g.visualRect(g.model()->index(r, 2)); };
    const auto append = [&] {
        db::Recordset more;
        read(&more);
        ASSERT_TRUE(view.TryAppendRows(more, false));
        view.AnnounceAppendedRows();
    };

    append();
    (void)paints.taken();
    append();  // rows 6..8 come into empty room
    QRegion painted = paints.taken();
    EXPECT_TRUE(painted.contains(rowRect(6)) && painted.contains(rowRect(8)));
    EXPECT_FALSE(painted.intersects(rowRect(0)));
    EXPECT_FALSE(painted.intersects(rowRect(5)));

    while (view.RecordCount() <= g.visibleRows() + 3)
        append();
    (void)paints.taken();
    append();  // below the rows on screen
    painted = paints.taken();
    for (int r = 0; r < g.visibleRows(); ++r)
        EXPECT_FALSE(painted.intersects(rowRect(r))) << r;
    EXPECT_EQ(g.model()->rowCount(), view.RecordCount());
    EXPECT_EQ(g.verticalScrollBar()->maximum(), view.RecordCount() - g.visibleRows());  // reaches them
    g.setDataSource(nullptr);
}

TEST_F(GridTest, CtrlSInTheGridRunsTheWindowsSaveOnce)
{
    w->setKeyPreview(true);
    int gridKeys = 0;
    QObject::connect(&w->Grid, &DataGrid::KeyDown, [&](int& code, int) {
        if (code == 83)
            ++gridKeys;
    });
    w->type("7");
    w->key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w->saves, 1);
    EXPECT_EQ(gridKeys, 0);
    EXPECT_EQ(w->Grid.column(0).text(), "7");  // the edit goes on untouched
}

// A key in the cell editor raises KeyDown once, also one the editor has no use for (F4, say,
// which opens a window's pick dialog) and one that ends the edit: the table, where Qt offers
// such a key next, does not raise it again.
TEST_F(GridTest, KeysInTheCellEditorRaiseTheirEventsOnce)
{
    QStringList keys;
    QObject::connect(&w->Grid, &DataGrid::KeyDown, [&](int& code, int) { keys << QStringLiteral("down %1").arg(code); });
    QObject::connect(&w->Grid, &DataGrid::KeyUp, [&](int& code, int) { keys << QStringLiteral("up %1").arg(code); });
    w->type("7");
    ASSERT_TRUE(w->Grid.editActive());
    ASSERT_EQ(focused(nullptr), w->Grid.editor());
    w->key(Qt::Key_F4);
    EXPECT_EQ(keys, (QStringList{"down 55", "up 55", "down 115", "up 115"}));
    EXPECT_EQ(w->Grid.column(0).text(), "7");  // the edit goes on
    // Up on the top row ends the edit and moves nothing: the key goes no further either.
    keys.clear();
    w->key(Qt::Key_Up);
    EXPECT_EQ(keys, (QStringList{"down 38", "up 38"}));
    EXPECT_FALSE(w->Grid.editActive());
}

TEST_F(GridTest, AnEditWaitsWhileAPickListHasTheFocusAndTakesWhatTheListWrote)
{
    DataList list;
    list.setParent(w.get());
    list.move(20, 200);
    list.show();
    QStringList focus;
    QObject::connect(&w->Grid, &DataGrid::GotFocus, [&] { focus << "grid+"; });
    QObject::connect(&w->Grid, &DataGrid::LostFocus, [&] { focus << "grid-"; });
    w->type("ap");
    ASSERT_TRUE(w->Grid.editActive());
    list.setFocus();  // Down in the grid moves the focus into the list
    EXPECT_TRUE(w->Grid.editActive());
    EXPECT_TRUE(w->only("BeforeColUpdate").isEmpty());
    w->Grid.column(0).setText("B2");  // Enter in the list takes its entry
    w->Grid.column(2).setText("Bread");
    w->Grid.setFocus();
    EXPECT_EQ(w->Grid.column(0).text(), "B2");
    w->key(Qt::Key_Return);
    EXPECT_EQ(w->only("BeforeColUpdate"), QStringList{"BeforeColUpdate(0,A1,B2)"});
    EXPECT_EQ(focus, (QStringList{"grid-", "grid+"}));  // the cell editor is part of the grid
    db::Recordset& rs = w->Lines.recordset();
    rs.MoveFirst();
    EXPECT_EQ(rs["ItemCode"].toString(), "B2");
}

TEST_F(GridTest, AHeadingClickIsTheWindowsAndMovesNothing)
{
    QList<int> heads;
    QObject::connect(&w->Grid, &DataGrid::HeadClick, [&](int c) { heads << c; });
    w->Grid.setCol(2);
    const QHeaderView* h = w->Grid.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(heads, QList<int>{3});
    EXPECT_EQ(w->Grid.col(), 2);
    EXPECT_EQ(w->Grid.currentRow(), 0);
}

TEST_F(GridTest, AClickOnACellIsRaisedAfterTheRowMovedAndNeitherKeysNorHeadingsRaiseIt)
{
    QList<int> rowsClicked;
    QObject::connect(&w->Grid, &DataGrid::Click, [&] { rowsClicked << w->Grid.currentRow(); });
    w->key(Qt::Key_Down);
    const QHeaderView* h = w->Grid.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, 5));
    EXPECT_TRUE(rowsClicked.isEmpty());
    const QRect third = w->Grid.visualRect(w->Grid.model()->index(2, 0));
    QTest::mouseClick(w->Grid.viewport(), Qt::RightButton, {}, third.center());
    EXPECT_TRUE(rowsClicked.isEmpty());
    QTest::mouseClick(w->Grid.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(rowsClicked, QList<int>{2});
    EXPECT_EQ(w->Lines.recordset()["ItemName"].toString(), QStringLiteral("Butter"));
}

// The record selectors look as the table's own header draws them (the current row's, the
// selected rows', the room under the last row), scrolled or not, and a click on one selects its
// row.
TEST_F(GridTest, RecordSelectorsPaintAsAHeaderDoesAndAClickSelectsTheirRow)
{
    DataGrid& g = w->Grid;
    struct Case {
        int rows;
        int scroll;
    } cases[] = {{3, 0}, {60, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        db::Recordset view;
        read(&view);
        while (view.RecordCount() < c.rows) {
            db::Recordset more;
            read(&more);
            ASSERT_TRUE(view.TryAppendRows(more));
        }
        g.setDataSource(view);
        QApplication::processEvents();
        g.verticalScrollBar()->setValue(c.scroll);
        ASSERT_TRUE(view.TryMoveTo(c.scroll + 1));
        g.selectionModel()->select(g.model()->index(c.scroll + 2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();

        QHeaderView* strip = g.verticalHeader();
        QHeaderView plain(Qt::Vertical, w.get());
        plain.setModel(g.model());
        plain.setSelectionModel(g.selectionModel());
        plain.setSectionsClickable(strip->sectionsClickable());
        plain.setHighlightSections(strip->highlightSections());
        plain.setMinimumSectionSize(1);
        plain.setDefaultSectionSize(strip->defaultSectionSize());
        plain.setFont(strip->font());
        plain.setGeometry(strip->geometry());
        plain.show();
        plain.setOffset(strip->offset());
        QApplication::processEvents();
        EXPECT_EQ(strip->grab().toImage(), plain.grab().toImage());
        plain.hide();

        const int h = strip->defaultSectionSize();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, QPoint(strip->width() / 2, h + h / 2));
        EXPECT_EQ(g.selectedRows(), QList<int>{c.scroll + 1});
        EXPECT_EQ(g.currentRow(), c.scroll + 1);
        g.setDataSource(nullptr);
    }
}

// ---- A list longer than the rows the view holds ---------------------------------------------

namespace {

constexpr int kHeld = DataGrid::kRowsHeld;

// The grid over a long list of lines: ItemCode "C0", "C1", ... and Qty the line's place.
class LongGridTest : public GridTest {
protected:
    void TearDown() override
    {
        w->Grid.setDataSource(nullptr);
        GridTest::TearDown();
    }
    void write(int rows)
    {
        ASSERT_TRUE(database->TryExecuteNative(QStringLiteral("DELETE FROM Lines"), {}).ok());
        ASSERT_TRUE(database
                        ->TryExecuteNative(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 "
                                                          "FROM k WHERE n + 1 < ?1) INSERT INTO Lines (FlowId, "
                                                          "ItemCode, ItemName, Qty, Taxable) SELECT n + 1, 'C' || n, "
                                                          "'Item ' || n, n, n % 2 FROM k"),
                                           {rows})
                        .ok());
    }
    void show(int rows)
    {
        write(rows);
        db::RowReader reader;
        ASSERT_TRUE(reader.TryOpen(kSelect, database));
        ASSERT_TRUE(reader.TryReadPart(-1, &list));
        w->Grid.setDataSource(list);
        QApplication::processEvents();
    }
    DataGrid& g() { return w->Grid; }
    // The code painted in the row at a height of the viewport, from the view's model.
    QString codeAt(int y)
    {
        const QModelIndex i = g().indexAt(QPoint(g().columnViewportPosition(0) + 2, y));
        return g().model()->data(g().model()->index(i.row(), 0)).toString();
    }
    QString code(int row) const { return QStringLiteral("C%1").arg(row); }
    // The rows the Qt view knows of stay those it holds, however long the list.
    void expectHeld()
    {
        EXPECT_LE(g().model()->rowCount(), kHeld);
        EXPECT_EQ(g().verticalHeader()->count(), g().model()->rowCount());
    }
    void wheel(int notches)
    {
        const QPoint at = g().viewport()->rect().center();
        QWheelEvent e(at, g().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g().viewport(), &e);
        QApplication::processEvents();
    }
    void clickSelector(int visibleRow, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QHeaderView* strip = g().verticalHeader();
        const int h = strip->defaultSectionSize();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, m, QPoint(strip->width() / 2, visibleRow * h + h / 2));
        QApplication::processEvents();
    }

    const db::Sql kSelect{"SELECT ItemCode, FlowId, ItemName, Qty, Taxable FROM Lines ORDER BY FlowId"};
    db::Recordset list;
};

} // namespace

// The scroll bar, the wheel and the list's end take the screen anywhere in the list and back;
// the view holds no more rows than its window wherever the screen stands.
TEST_F(LongGridTest, ScrollingFarIntoALongListAndBackShowsTheRowsAtTheScrollPlace)
{
    const int rows = 5 * kHeld + 17;
    show(rows);
    QScrollBar* bar = g().verticalScrollBar();
    EXPECT_EQ(bar->maximum(), rows - g().visibleRows());
    expectHeld();
    const struct Step {
        const char* name;
        std::function<void()> go;
        int top;  // the row expected at the top of the screen
    } steps[] = {
        {"far down", [&] { bar->setValue(3 * kHeld + 7); }, 3 * kHeld + 7},
        {"the wheel", [&] { wheel(1); }, 3 * kHeld + 10},
        {"over the window's edge", [&] { bar->setValue(4 * kHeld - g().visibleRows() / 2); },
         4 * kHeld - g().visibleRows() / 2},
        {"the wheel back", [&] { wheel(-2); }, 4 * kHeld - g().visibleRows() / 2 - 6},
        {"near the top", [&] { bar->setValue(kHeld / 2); }, kHeld / 2},
        {"the top", [&] { bar->setValue(0); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.go();
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), s.top);
        EXPECT_EQ(g().firstRow(), s.top);
        EXPECT_EQ(codeAt(1), code(s.top));
        EXPECT_EQ(codeAt(3 * g().verticalHeader()->defaultSectionSize() + 1), code(s.top + 3));
        expectHeld();
    }
    // The list's end: its last row whole at the bottom of the screen.
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(codeAt(g().viewport()->height() - 2), code(rows - 1));
    EXPECT_GE(g().firstRow(), rows - g().visibleRows() - 1);
    expectHeld();
}

// Rows far down a long list paint as the same rows do in a list of their own: each cell the
// text of its row of the list.
TEST_F(LongGridTest, RowsFarDownPaintAsTheSameRowsInAListOfTheirOwn)
{
    show(3 * kHeld);
    const int far = 2 * kHeld + 100;
    g().verticalScrollBar()->setValue(far);
    QApplication::processEvents();
    const QImage painted = g().viewport()->grab().toImage();

    GridWindow alone;
    db::Recordset rows;  // the rows on screen and one above, where the current row stays
    ASSERT_TRUE(rows.TryOpen(db::Sql("SELECT ItemCode, FlowId, ItemName, Qty, Taxable FROM Lines WHERE FlowId > ? "
                                     "AND FlowId <= ? ORDER BY FlowId",
                                     {far - 1, far + 2 * g().visibleRows()}),
                             database));
    alone.Grid.setDataSource(rows);
    alone.show();
    QApplication::processEvents();
    alone.Grid.verticalScrollBar()->setValue(1);
    QApplication::processEvents();
    ASSERT_EQ(alone.Grid.viewport()->size(), g().viewport()->size());
    EXPECT_EQ(alone.Grid.viewport()->grab().toImage(), painted);
    alone.Grid.setDataSource(nullptr);
}

// The grid fills its lines where the table's own pen draws them: the same pixels over the whole
// screen, over a part of it scrolled down a long list, and laid out from the right.
TEST_F(LongGridTest, TheGridsLinesFallOnThePixelsTheTablesOwnPenDraws)
{
    show(2 * kHeld);
    ASSERT_EQ(g().gridStyle(), Qt::NoPen);
    const struct {
        const char* name;
        int top;
        bool part;
        Qt::LayoutDirection direction;
    } cases[] = {{"the screen", 0, false, Qt::LeftToRight},
                 {"a part far down", kHeld + 37, true, Qt::LeftToRight},
                 {"from the right", 3, false, Qt::RightToLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g().setLayoutDirection(c.direction);
        g().verticalScrollBar()->setValue(c.top);
        QApplication::processEvents();
        const QRect all = g().viewport()->rect();
        const QRect area = c.part ? QRect(all.width() / 3, 7, all.width() / 2, all.height() / 2) : all;
        const QImage filled = g().viewport()->grab(area).toImage();
        g().setGridStyle(Qt::SolidLine);
        const QImage drawn = g().viewport()->grab(area).toImage();
        g().setGridStyle(Qt::NoPen);
        EXPECT_EQ(filled, drawn);
    }
    g().setLayoutDirection(Qt::LeftToRight);
}

// The keys move the current row over the whole list, the screen following it; the view's
// current cell is the recordset's row wherever it is.
TEST_F(LongGridTest, KeysMoveTheCurrentRowOverTheWholeListAndTheScreenFollows)
{
    const int rows = 3 * kHeld + 5;
    show(rows);
    g().setCol(3);
    const int page = g().visibleRows();
    const struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;  // the recordset moved there first, -1: where the last step left it
        int to;
        int col;
    } steps[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, -1, rows - 1, 4},
        {"Down at the end", Qt::Key_Down, Qt::NoModifier, -1, rows - 1, 4},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, -1, 0, 0},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, -1, page, 0},
        {"Down over the window's edge", Qt::Key_Down, Qt::NoModifier, kHeld - 1, kHeld, 0},
        {"Up back over it", Qt::Key_Up, Qt::NoModifier, -1, kHeld - 1, 0},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 2 * kHeld + 3, 2 * kHeld + 3 - page, 0},
        {"Page Down at the end", Qt::Key_PageDown, Qt::NoModifier, rows - 3, rows - 1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.from >= 0)
            ASSERT_TRUE(list.TryMoveTo(s.from).ok());
        w->key(s.key, s.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(g().currentRow(), s.to);
        EXPECT_EQ(list.CurrentIndex(), s.to);
        EXPECT_EQ(g().col(), s.col);
        ASSERT_TRUE(g().currentIndex().isValid());
        EXPECT_TRUE(g().viewport()->rect().contains(g().visualRect(g().currentIndex())));
        EXPECT_EQ(g().model()->data(g().currentIndex()).toString(), g().column(s.col).textAt(s.to));
        expectHeld();
    }
}

// The current row far below the first screen stays the recordset's while the screen is
// scrolled away from it: the focus coming back moves nothing, a key comes back to it, an edit
// waits while its row is scrolled away and then writes its row, a click takes another row.
TEST_F(LongGridTest, TheCurrentRowFarBelowTheFirstScreenStaysTheRecordsetsWhileScrolledAway)
{
    show(4 * kHeld);
    const int far = 3 * kHeld + 11;
    g().setCol(2);
    ASSERT_TRUE(list.TryMoveTo(far).ok());
    QApplication::processEvents();
    EXPECT_EQ(g().currentRow(), far);
    EXPECT_GE(g().row(), 0);
    EXPECT_LT(g().row(), g().visibleRows());
    w->events.clear();

    g().verticalScrollBar()->setValue(5);
    QApplication::processEvents();
    EXPECT_EQ(g().currentRow(), far);
    EXPECT_EQ(g().col(), 2);
    g().clearFocus();
    g().setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list.CurrentIndex(), far);
    EXPECT_EQ(g().col(), 2);
    EXPECT_EQ(g().firstRow(), 5);
    EXPECT_TRUE(w->events.isEmpty()) << w->events.join(' ').toStdString();

    w->key(Qt::Key_Right);  // to the next shown column of the same row, back on screen
    EXPECT_EQ(g().currentRow(), far);
    EXPECT_EQ(g().col(), 3);
    EXPECT_GE(g().row(), 0);
    EXPECT_LT(g().row(), g().visibleRows());
    w->type("7");
    ASSERT_TRUE(g().editActive());
    EXPECT_TRUE(g().viewport()->rect().contains(g().editor()->geometry().center()));
    g().verticalScrollBar()->setValue(kHeld / 2);  // the edit waits while its row is scrolled away
    QApplication::processEvents();
    EXPECT_TRUE(g().editActive());
    EXPECT_FALSE(g().viewport()->rect().intersects(g().editor()->geometry()));
    EXPECT_EQ(g().column(3).text(), QStringLiteral("7"));
    w->key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(list.ValueAt(far, list.FieldIndex("Qty")).toDouble(), 7.0);
    EXPECT_DOUBLE_EQ(list.ValueAt(far + 1, list.FieldIndex("Qty")).toDouble(), far + 1);

    g().verticalScrollBar()->setValue(kHeld / 3);
    QApplication::processEvents();
    const QRect third = g().visualRect(g().model()->index(g().rowAt(0) + 2, 0));
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(list.CurrentIndex(), kHeld / 3 + 2);
    EXPECT_EQ(w->only("RowColChange").last(), QStringLiteral("RowColChange(%1,4)").arg(far));
}

// Rows chosen with the record selectors and Shift, and cells with a Shift-click, run across
// the rows the view holds: from a row scrolled away to one far below, every row between is
// chosen, on screen wherever it is scrolled to.
TEST_F(LongGridTest, AChoiceRunsAcrossTheRowsTheViewHoldsToEveryRowBetween)
{
    show(4 * kHeld);
    QScrollBar* bar = g().verticalScrollBar();
    const auto scroll = [&](int top) {
        bar->setValue(top);
        QApplication::processEvents();
    };
    clickSelector(2);
    ASSERT_EQ(g().selectedRows(), QList<int>{2});
    scroll(3 * kHeld);
    clickSelector(1, Qt::ShiftModifier);
    const QList<int> chosen = g().selectedRows();
    ASSERT_EQ(chosen.size(), 3 * kHeld);
    EXPECT_EQ(chosen.front(), 2);
    EXPECT_EQ(chosen.back(), 3 * kHeld + 1);
    EXPECT_EQ(g().currentRow(), 3 * kHeld + 1);
    EXPECT_TRUE(g().selectionModel()->isRowSelected(g().rowAt(0)));
    EXPECT_FALSE(g().selectionModel()->isRowSelected(g().rowAt(0) + 2));
    scroll(0);
    EXPECT_TRUE(g().selectionModel()->isRowSelected(2));
    EXPECT_FALSE(g().selectionModel()->isRowSelected(1));

    // A click on a cell chooses it alone; a Shift-click far below, the cells of its column between.
    const auto cellAt = [&](int visibleRow, int column) {
        return g().visualRect(g().model()->index(g().rowAt(0) + visibleRow, column)).center();
    };
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, cellAt(5, 2));
    EXPECT_TRUE(g().selectedRows().isEmpty());
    scroll(2 * kHeld);
    QTest::mouseClick(g().viewport(), Qt::LeftButton, Qt::ShiftModifier, cellAt(3, 2));
    EXPECT_EQ(g().currentRow(), 2 * kHeld + 3);
    const auto chosenAt = [&](int row, int column) {
        scroll(row);
        return g().selectionModel()->isSelected(g().model()->index(g().rowAt(0), column));
    };
    const struct {
        int row, column;
        bool chosen;
    } cells[] = {{5, 2, true}, {4, 2, false}, {kHeld, 2, true}, {kHeld, 3, false}, {2 * kHeld + 3, 2, true},
                 {2 * kHeld + 4, 2, false}};
    for (const auto& c : cells)
        EXPECT_EQ(chosenAt(c.row, c.column), c.chosen) << c.row << "," << c.column;
}

// A long list read in parts: the view takes rows until it holds its window, then only the
// scroll bar reaches the rows joined, and they show when the screen comes to them.
TEST_F(LongGridTest, RowsJoinedPastTheWindowReachTheScrollBarAloneAndShowWhenScrolledTo)
{
    const int rows = 3 * kHeld + 100;
    write(rows);
    db::RowReader reader;
    ASSERT_TRUE(reader.TryOpen(kSelect, database));
    ASSERT_TRUE(reader.TryReadPart(200, &list));
    g().setDataSource(list);
    QApplication::processEvents();
    int inserted = 0;
    QObject::connect(g().model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
    while (!reader.AtEnd()) {
        db::Recordset part;
        ASSERT_TRUE(reader.TryReadPart(1000, &part));
        ASSERT_TRUE(list.TryAppendRows(part));
        QApplication::processEvents();
        expectHeld();
    }
    EXPECT_EQ(list.RecordCount(), rows);
    EXPECT_EQ(g().rowCount(), rows);
    EXPECT_EQ(inserted, kHeld - 200);
    EXPECT_EQ(g().verticalScrollBar()->maximum(), rows - g().visibleRows());
    EXPECT_EQ(g().firstRow(), 0);
    g().verticalScrollBar()->setValue(rows - g().visibleRows() - 40);
    QApplication::processEvents();
    EXPECT_EQ(codeAt(1), code(rows - g().visibleRows() - 40));
}
