// Lists that follow a recordset's current row and move it to the chosen entry, by key: two
// entries may show the same text.

#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"

#include <QAbstractItemView>

using namespace forms;
using formstest::DbTest;

namespace {

const db::Sql kKeyedRows("SELECT * FROM Lines ORDER BY FlowId");

// The shared rows with a second "Bread" (FlowId 4) after Bread (2) and Butter (3).
class KeyedListTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        rows.refresh();
        rows.recordset().AddNew({"TranNo", "ItemCode", "ItemName"}, {1, "B4", "Bread"});
        rows.refresh();
    }
    template <class L>
    void bind(L& list)
    {
        list.setRowSource(rows);
        list.setListField("ItemName");
        list.setBoundColumn("FlowId");
    }
    db::Value currentKey() { return rows.recordset().Get("FlowId"); }

    DataControl rows{"Rows", db::adLockOptimistic, kKeyedRows};
};

} // namespace

TEST_F(KeyedListTest, ListsFollowTheCurrentRowByKeyAsItMovesIsFilteredSortedAndRead)
{
    DataList list;
    bind(list);
    list.followRowOf(rows, "FlowId");
    // A combo over the same rows following another cursor.
    DataCombo combo(DataCombo::dbcDropdownList);
    bind(combo);
    db::Recordset other;
    other.Open(kKeyedRows, database);
    combo.followRowOf(other, "FlowId");

    db::Recordset& rs = rows.recordset();
    EXPECT_EQ(list.boundValue().toInt(), 1);
    rs.MoveLast();  // the second "Bread"
    EXPECT_EQ(list.boundValue().toInt(), 4);
    EXPECT_EQ(list.selectedRow(), 3);
    rs.Filter("ItemName = ?", {"Bread"});
    EXPECT_EQ(list.boundValue().toInt(), 2);
    rs.MoveNext();
    EXPECT_EQ(list.boundValue().toInt(), 4);
    rs.Sort("FlowId DESC");
    EXPECT_EQ(list.boundValue().toInt(), 4);
    EXPECT_EQ(list.selectedRow(), 0);
    rows.refresh();
    EXPECT_EQ(list.boundValue().toInt(), 1);
    rs.MoveLast();
    rs.MoveNext();  // EOF: no row, no entry
    EXPECT_FALSE(list.matchedWithList());

    other.MoveLast();
    EXPECT_EQ(combo.boundValue().toInt(), 4);
    EXPECT_EQ(combo.text(), "Bread");
    rows.refresh();  // the combo's rows read again: still the second "Bread"
    EXPECT_EQ(combo.boundValue().toInt(), 4);
}

TEST_F(KeyedListTest, ACombosEntryIsKeptByKeyAcrossARereadOfItsRows)
{
    DataCombo combo(DataCombo::dbcDropdownCombo);
    bind(combo);
    combo.setBoundText("4");
    ASSERT_EQ(combo.text(), "Bread");
    rows.refresh();
    EXPECT_EQ(combo.boundValue().toInt(), 4);
    combo.setText("Bread");  // by text: the first entry that shows it
    EXPECT_EQ(combo.boundValue().toInt(), 2);
}

TEST_F(KeyedListTest, MoveToChosenMovesToTheRowOfTheEntrysKeyAndLeavesTheOldRowFirst)
{
    DataList list;
    bind(list);
    db::Recordset& rs = rows.recordset();
    QStringList left;
    const LeaveRow leave = [&](db::Recordset& r) {
        left << r.Get("FlowId").toString();
        DropPendingEdits(r);
    };

    EXPECT_FALSE(MoveToChosen(list, rows, "FlowId", leave));  // nothing chosen
    list.setBoundText("4");
    rs["ItemName"] = db::Value("Typed, not saved");
    EXPECT_TRUE(MoveToChosen(list, rows, "FlowId", leave));
    EXPECT_EQ(currentKey().toInt(), 4);  // not the first "Bread"
    EXPECT_TRUE(MoveToChosen(list, rows, "FlowId", leave));  // already there: nothing left
    EXPECT_EQ(left, QStringList{"1"});
    rs.MoveFirst();
    EXPECT_EQ(rs.Get("ItemName").toString(), "Apple");  // the edit was dropped

    // Another recordset over the same table, and a combo's choice.
    db::Recordset copy;
    copy.Open(kKeyedRows, database);
    DataCombo combo(DataCombo::dbcDropdownList);
    bind(combo);
    combo.setBoundText("3");
    EXPECT_TRUE(MoveToChosen(combo, copy, "FlowId"));
    EXPECT_EQ(copy.Get("ItemName").toString(), "Butter");
    combo.setBoundText("99");  // no entry
    EXPECT_FALSE(MoveToChosen(combo, copy, "FlowId"));
    EXPECT_EQ(copy.Get("FlowId").toInt(), 3);
}

TEST_F(KeyedListTest, ANarrowCombosListOpensAsWideAsItsWidestEntry)
{
    rows.recordset().AddNew({"TranNo", "ItemCode", "ItemName"}, {1, "B5", "Wholemeal bread of the long kind"});
    rows.refresh();
    DataCombo combo;
    bind(combo);
    combo.resize(60, combo.sizeHint().height());
    combo.show();
    combo.showPopup();
    const int entry = combo.view()->fontMetrics().horizontalAdvance(QStringLiteral("Wholemeal bread of the long kind"));
    EXPECT_GE(combo.view()->width(), entry);
    combo.hidePopup();
}

// A pick from a combo's drop-down with the mouse, on a combo that reads its rows again each time
// it takes the focus: the drop-down is part of the box, so opening it and picking raise no
// LostFocus and no second GotFocus, and the entry picked is the one shown.
TEST_F(KeyedListTest, AComboTakesAnEntryPickedFromItsDropDownWithTheMouse)
{
    QWidget window;
    TextBox other(&window);
    DataCombo combo(DataCombo::dbcDropdownCombo, &window);
    combo.move(0, 40);
    bind(combo);
    QStringList events;
    QObject::connect(&combo, &DataCombo::GotFocus, [&] {
        events << "got";
        rows.refresh();
    });
    QObject::connect(&combo, &DataCombo::LostFocus, [&] { events << "lost"; });
    formstest::showActive(window);
    other.setFocus();
    QApplication::processEvents();

    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(combo.width() - 5, combo.height() / 2));
    QAbstractItemView* popup = combo.view();
    ASSERT_TRUE(popup->isVisible());
    const QRect butter = popup->visualRect(popup->model()->index(2, 0));
    QTest::mouseMove(popup->viewport(), butter.center());
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, butter.center());
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(combo.text(), "Butter");
    EXPECT_EQ(combo.boundValue().toInt(), 3);
    EXPECT_EQ(events, QStringList{"got"});

    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, (QStringList{"got", "lost"}));
}

// A combo that took typing, made a drop-down list and given the focus as its window opens, keeps
// it once the event loop has come round (the box it typed in deleted then), and a letter typed
// chooses an entry.
TEST_F(KeyedListTest, AComboMadeADropDownListKeepsTheFocusItIsGiven)
{
    QWidget window;
    TextBox other(&window);
    DataCombo combo(DataCombo::dbcDropdownCombo, &window);
    combo.setComboStyle(DataCombo::dbcDropdownList);
    combo.move(0, 40);
    bind(combo);
    combo.setFocus(Qt::TabFocusReason);
    formstest::showActive(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(QApplication::focusWidget(), &combo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
    EXPECT_EQ(combo.text(), "Bread");
}

// A box narrower than its entry shows the entry's start (a job's number before its description),
// whether the entry is shown by code or picked from the drop-down; a pick stays selected whole,
// so typing replaces it. What the user types keeps the cursor where the typing is.
TEST_F(KeyedListTest, ANarrowComboShowsTheStartOfALongEntry)
{
    const QString longEntry = QStringLiteral("7 (Rewiring of the plant, both floors, with new switchboards)");
    rows.recordset().AddNew({"TranNo", "ItemCode", "ItemName"}, {1, "B5", longEntry});
    rows.refresh();
    QWidget window;
    TextBox other(&window);
    DataCombo combo(DataCombo::dbcDropdownCombo, &window);
    combo.setGeometry(0, 40, 120, combo.sizeHint().height());
    bind(combo);
    formstest::showActive(window);
    other.setFocus();
    QLineEdit* box = combo.lineEdit();
    ASSERT_NE(box, nullptr);

    combo.setText(longEntry);
    EXPECT_EQ(box->cursorPosition(), 0);
    combo.setText(QString());
    combo.setBoundText(QStringLiteral("5"));
    EXPECT_EQ(box->text(), longEntry);
    EXPECT_EQ(box->cursorPosition(), 0);

    combo.setText(QString());
    QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(combo.width() - 5, combo.height() / 2));
    QAbstractItemView* popup = combo.view();
    ASSERT_TRUE(popup->isVisible());
    const QRect entry = popup->visualRect(popup->model()->index(popup->model()->rowCount() - 1, 0));
    QTest::mouseMove(popup->viewport(), entry.center());
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, entry.center());
    QApplication::processEvents();
    ASSERT_EQ(combo.text(), longEntry);
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(box->selectedText(), longEntry);

    combo.setText(QString());
    combo.setFocus();
    QTest::keyClicks(box, QStringLiteral("Wholemeal bread"));
    EXPECT_EQ(box->cursorPosition(), 15);
}
