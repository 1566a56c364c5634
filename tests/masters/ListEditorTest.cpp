// The list editor driving a grid of its rows in place of a list: the grid is bound and read
// only, choosing another row drops what was typed, Add locks the grid and the buttons given
// until Cancel (and does nothing while the rows are not read), and a window without a cancel
// button leaves Esc alone.
#include "PartiesFixture.h"

#include "masters/ListEditor.h"

#include "platform/forms/FormLayout.h"

#include "support/WindowDriving.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

class GridEditor : public masters::detail::ListEditor {
public:
    forms::DataControl Rows{QStringLiteral("Rows"), db::adLockOptimistic,
                            db::Sql("select * from Employees order by EmpName")};
    forms::DataGrid Grid;
    forms::TextBox Name;  // bound by the window itself: typing into it locks nothing
    forms::TextBox Id;
    forms::CommandButton Add{QStringLiteral("Add")};
    forms::CommandButton Save{QStringLiteral("Save")};
    forms::CommandButton Cancel{QStringLiteral("Cancel")};
    forms::CommandButton Card{QStringLiteral("Card")};
    int reshown = 0;

    GridEditor()
    {
        forms::GridRows(*this, forms::kStyleSpacing)
            .row({NAMED(Grid)})
            .row({NAMED(Name)})
            .row({forms::hbox({NAMED(Add), NAMED(Save), NAMED(Cancel), NAMED(Card)})});
        forms::nameHidden(*this, {NAMED(Id)});
        Grid.setColumns({{"EmpName", "Name", 2000}});
        Name.setDataSource(Rows);
        Name.setDataField(QStringLiteral("EmpName"));
        setList({.rows = &Rows,
                 .key = QStringLiteral("EmpID"),
                 .listField = {},
                 .controls = {.idBox = &Id, .add = &Add, .save = &Save, .cancel = &Cancel, .grid = &Grid},
                 .lockedAlso = &Card,
                 .escCancels = false,
                 .reshown = [this] { ++reshown; },
                 .store = [] { return true; }});
    }
    ~GridEditor() override { Grid.setDataSource(nullptr); }
};

class ListEditorGrid : public partiestest::PartiesTest {};

} // namespace

TEST_F(ListEditorGrid, AddLocksTheGridUntilCancelAndAnotherRowDropsWhatWasTyped)
{
    insert("Employees", {"EmpID", "EmpName", "Status"}, {3, "Adeel", false});
    insert("Employees", {"EmpID", "EmpName", "Status"}, {4, "Bilal", false});
    GridEditor w;
    w.load();
    EXPECT_EQ(w.reshown, 1);  // after the rows are read on opening
    ASSERT_EQ(w.Grid.dataSource(), &w.Rows.recordset());
    EXPECT_FALSE(w.Grid.allowUpdate());
    EXPECT_EQ(w.Id.text(), "3");

    w.Name.setText(QStringLiteral("Typed, not saved"));
    EXPECT_TRUE(w.Grid.isEnabled());
    testsupport::showMain();
    w.show();
    QApplication::setActiveWindow(&w);
    w.Grid.setFocus();
    QTest::keyClick(&w.Grid, Qt::Key_Down);
    EXPECT_EQ(w.Id.text(), "4");
    QTest::keyClick(&w.Grid, Qt::Key_Up);
    EXPECT_EQ(w.Name.text(), "Adeel");
    EXPECT_FALSE(w.Rows.recordset().HasPendingChanges());

    w.Add.click();
    for (QWidget* locked : std::initializer_list<QWidget*>{&w.Grid, &w.Add, &w.Card})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(w.previewKeyPress(&w.Name, &esc));  // no cancel button
    EXPECT_FALSE(w.Grid.isEnabled());
    w.Cancel.click();
    for (QWidget* freed : std::initializer_list<QWidget*>{&w.Grid, &w.Add, &w.Card})
        EXPECT_TRUE(freed->isEnabled()) << freed->objectName().toStdString();
    EXPECT_EQ(w.reshown, 2);
    EXPECT_EQ(w.Id.text(), "3");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Employees")), 2);

    // Rows that could not be read take no new row, and nothing is locked for one.
    w.Rows.close();
    w.Add.click();
    EXPECT_TRUE(w.Grid.isEnabled());
    EXPECT_TRUE(w.Add.isEnabled());

    w.unload();
    EXPECT_EQ(w.Grid.dataSource(), nullptr);
}
