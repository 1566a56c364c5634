// The data control, bound boxes and the data-bound lists.

#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

using namespace forms;
using formstest::DbTest;

namespace {
const db::Sql kAll("SELECT * FROM Lines ORDER BY FlowId");
}

class BindingTest : public DbTest {};

TEST_F(BindingTest, RefreshOpensTheRecordSourceAndBoundControlsReadAtOnce)
{
    DataControl SubTran("SubTran", db::adLockBatchOptimistic, db::Sql("SELECT * FROM Lines where TranNo=0"));
    TextBox code;
    CheckBox taxable;
    Label name;
    code.setDataSource(SubTran);
    code.setDataField("ItemCode");
    taxable.setDataSource(SubTran);
    taxable.setDataField("Taxable");
    name.setDataSource(SubTran);
    name.setDataField("ItemName");
    SubTran.refresh();
    EXPECT_EQ(SubTran.recordset().RecordCount(), 0);
    EXPECT_EQ(code.text(), "");

    SubTran.setRecordSource(db::Sql("SELECT * FROM Lines where TranNo=? ORDER BY FlowId", {1}));
    SubTran.refresh();
    EXPECT_EQ(code.text(), "A1");
    EXPECT_EQ(name.text(), "Apple");
    EXPECT_EQ(taxable.value(), CheckBox::vbChecked);
    SubTran.recordset().MoveLast();
    EXPECT_EQ(taxable.value(), CheckBox::vbGrayed);  // Null
    EXPECT_FALSE(code.dataChanged());
}

TEST_F(BindingTest, AFailingSourceKeepsTheRowsOfThePreviousOne)
{
    DataControl dc("AccCodes", db::adLockBatchOptimistic, kAll);
    dc.refresh();
    dc.setRecordSource(db::Sql("SELECT * FROM NoSuchTable"));
    EXPECT_FALSE(dc.tryRefresh().ok());
    EXPECT_EQ(dc.recordset().RecordCount(), 3);
    EXPECT_THROW(dc.refresh(), db::Error);
}

TEST_F(BindingTest, ABoundBoxChangesOnlyWhenTheCurrentRowShowsADifferentValue)
{
    DataControl SubTran("SubTran", db::adLockBatchOptimistic, kAll);
    TextBox InvCodeTran;
    InvCodeTran.setDataSource(SubTran);
    InvCodeTran.setDataField("ItemCode");
    QStringList seen;
    QObject::connect(&InvCodeTran, &TextBox::Change, [&] { seen << InvCodeTran.text(); });
    SubTran.refresh();                   // A1
    db::Recordset& rs = SubTran.recordset();
    rs.MoveNext();                       // B2
    rs.MoveNext();                       // B2 again: no change
    rs["ItemCode"] = db::Value("C3");    // the current row's code changes
    rs.MoveFirst();                      // A1
    EXPECT_EQ(seen, (QStringList{"A1", "B2", "C3", "A1"}));
}

TEST_F(BindingTest, ABoundBoxShowsNumbersThroughItsDataFormat)
{
    DataControl SubTran("SubTran", db::adLockBatchOptimistic, kAll);
    TextBox rate, qty, code;
    rate.setDataFormat("0.00;(0.00)");
    qty.setDataFormat("0.00;(0.00)");
    code.setDataFormat("0.00;(0.00)");
    for (auto [box, field] : {std::pair{&rate, "Rate"}, {&qty, "Qty"}, {&code, "ItemCode"}}) {
        box->setDataSource(SubTran);
        box->setDataField(field);
    }
    SubTran.refresh();
    EXPECT_EQ(rate.text(), "10.50");
    EXPECT_EQ(code.text(), "A1");  // a text is shown as it is
    SubTran.recordset().MoveNext();
    EXPECT_EQ(qty.text(), "(5.00)");
    rate.setText("7.125");  // typed text is kept as typed
    EXPECT_EQ(rate.text(), "7.125");
    EXPECT_EQ(SubTran.recordset()["Rate"].toDouble(), 7.125);
}

TEST_F(BindingTest, EditsOfBoundControlsGoIntoTheCurrentRowInMemory)
{
    DataControl Emp("Emp", db::adLockBatchOptimistic, kAll);
    TextBox nameBox;
    CheckBox taxable;
    DatePicker picker;
    nameBox.setDataSource(Emp);
    nameBox.setDataField("ItemName");
    taxable.setDataSource(Emp);
    taxable.setDataField("Taxable");
    Emp.refresh();
    db::Recordset& rs = Emp.recordset();

    MultiLineTextBox serials;  // a second box on the same field follows the first
    serials.setDataSource(Emp);
    serials.setDataField("ItemName");
    nameBox.setText("Green Apple");
    EXPECT_TRUE(nameBox.dataChanged());
    EXPECT_EQ(rs["ItemName"].toString(), "Green Apple");
    EXPECT_EQ(serials.text(), "Green Apple");
    EXPECT_FALSE(serials.dataChanged());
    serials.setText("Red Apple\nSmall");
    EXPECT_EQ(rs["ItemName"].toString(), "Red Apple\nSmall");
    taxable.click();  // ticked -> clear
    EXPECT_FALSE(rs["Taxable"].toBool());
    EXPECT_FALSE(rs["Taxable"].isNull());

    // Loading from a row clears the flag, already when the box's Change is raised.
    std::vector<bool> flagInChange;
    QObject::connect(&nameBox, &TextBox::Change, [&] { flagInChange.push_back(nameBox.dataChanged()); });
    rs.MoveNext();
    EXPECT_FALSE(nameBox.dataChanged());
    EXPECT_EQ(flagInChange, std::vector<bool>{false});
    EXPECT_EQ(nameBox.text(), "Bread");
    EXPECT_EQ(serials.text(), "Bread");
    // nothing was sent: the database still has the old name
    db::Recordset check;
    check.Open(db::Sql("SELECT ItemName FROM Lines WHERE FlowId=1"), database);
    EXPECT_EQ(check["ItemName"].toString(), "Apple");
}

TEST_F(BindingTest, ABoundDatePickerFollowsTheRowAndMarksOnlyItsOwnChanges)
{
    DataControl FY("FY", db::adLockBatchOptimistic, kAll);
    DatePicker picker;
    picker.setDataSource(FY);
    picker.setDataField("TranDate");
    int changes = 0;
    QObject::connect(&picker, &DatePicker::Change, [&] { ++changes; });
    FY.refresh();
    EXPECT_EQ(picker.value(), QDate(2023, 7, 1));
    FY.recordset().MoveNext();
    EXPECT_EQ(picker.value(), QDate(2023, 7, 2));
    EXPECT_FALSE(picker.dataChanged());  // moving to another row marks nothing
    EXPECT_EQ(changes, 2);
    picker.setValue(QDate(2024, 6, 30));
    EXPECT_TRUE(picker.dataChanged());
    EXPECT_EQ(FY.recordset()["TranDate"].toDate(), QDate(2024, 6, 30));
    FY.recordset().MoveLast();  // Null: empty
    EXPECT_FALSE(picker.value().isValid());
}

// ---- Lists --------------------------------------------------------------------------------

TEST_F(BindingTest, ADataListShowsItsRowSourceAndGivesTheChosenRowsBookmark)
{
    DataControl InvCodes("InvCodes", db::adLockBatchOptimistic, kAll);
    DataList list;
    list.setRowSource(InvCodes);
    list.setListField("ItemName");
    list.setBoundColumn("FlowId");
    InvCodes.refresh();
    ASSERT_EQ(list.listCount(), 3);
    EXPECT_FALSE(list.matchedWithList());
    EXPECT_EQ(list.selectedItem(), db::kNoBookmark);

    int clicks = 0;
    QObject::connect(&list, &DataList::Click, [&] { ++clicks; });
    list.setBoundText("2");  // by code: highlighted, no Click
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.text(), "Bread");
    EXPECT_TRUE(list.matchedWithList());
    db::Recordset& rs = InvCodes.recordset();
    EXPECT_EQ(rs.CurrentIndex(), 0);  // choosing does not move the row source
    rs.SetBookmark(list.selectedItem());
    EXPECT_EQ(rs["ItemName"].toString(), "Bread");

    // the user moves the highlight
    list.show();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.boundText(), "3");

    // re-querying with a narrower source re-reads the entries
    InvCodes.setRecordSource(db::Sql("SELECT * FROM Lines WHERE ItemName like ? ORDER BY FlowId", {"B%"}));
    InvCodes.refresh();
    EXPECT_EQ(list.listCount(), 2);
    EXPECT_FALSE(list.matchedWithList());
    list.setBoundText("1");  // not among them
    EXPECT_FALSE(list.matchedWithList());
}

TEST_F(BindingTest, ADataComboMatchesTypedTextAndKeepsItAcrossARequery)
{
    DataControl EmpRst("EmpRst", db::adLockReadOnly, kAll);
    DataCombo combo(DataCombo::dbcDropdownCombo);
    combo.setRowSource(EmpRst);
    combo.setListField("ItemName");
    combo.setBoundColumn("FlowId");
    EmpRst.refresh();
    int changes = 0;
    QObject::connect(&combo, &DataCombo::Change, [&] { ++changes; });

    combo.setText("bread");
    EXPECT_TRUE(combo.matchedWithList());
    EXPECT_EQ(combo.boundText(), "2");
    combo.setText("Brea");
    EXPECT_FALSE(combo.matchedWithList());
    EXPECT_EQ(combo.boundText(), "");
    EXPECT_EQ(combo.selectedItem(), db::kNoBookmark);
    combo.setBoundText("3");
    EXPECT_EQ(combo.text(), "Butter");
    EXPECT_EQ(changes, 3);
    combo.setBoundText("0");  // no entry: the text is emptied
    EXPECT_EQ(combo.text(), "");

    combo.setText("Apple");
    EmpRst.refresh();
    EXPECT_EQ(combo.text(), "Apple");
    EXPECT_TRUE(combo.matchedWithList());
}

TEST_F(BindingTest, ABoundListShowsTheEntryOfTheSourcesCurrentRow)
{
    // The list of items, bound to the lines' FlowId: it follows the lines' current row.
    DataControl items("items", db::adLockReadOnly, kAll);
    DataControl lines("lines", db::adLockBatchOptimistic, kAll);
    DataCombo combo(DataCombo::dbcDropdownList);
    combo.setRowSource(items);
    combo.setListField("ItemName");
    combo.setBoundColumn("FlowId");
    combo.setDataSource(lines);
    combo.setDataField("FlowId");
    items.refresh();
    lines.refresh();
    EXPECT_EQ(combo.text(), "Apple");
    lines.recordset().MoveLast();
    EXPECT_EQ(combo.text(), "Butter");
}

TEST_F(BindingTest, ControlsMayOutliveTheirDataSource)
{
    // A window's members go in reverse order; a data control may go before its controls.
    TextBox box;
    DataGrid grid;
    DataList list;
    {
        DataControl dc("dc", db::adLockBatchOptimistic, kAll);
        dc.refresh();
        box.setDataSource(dc);
        box.setDataField("ItemCode");
        grid.setDataSource(dc);
        list.setRowSource(dc);
        list.setListField("ItemName");
        EXPECT_EQ(grid.model()->rowCount(), 3);
    }
    EXPECT_EQ(box.text(), "A1");
    box.setText("B2");  // writes nowhere
    EXPECT_EQ(grid.dataSource(), nullptr);
    EXPECT_EQ(list.rowSource(), nullptr);
    grid.setDataSource(nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}
