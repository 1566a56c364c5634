#include "masters/ListEditor.h"

#include "platform/forms/DataList.h"

#include <initializer_list>
#include <utility>

namespace masters::detail {

ListEditor::ListEditor(QWidget* parent) : forms::ModalWindow(parent) {}

void ListEditor::setList(ListRules rules)
{
    rules_ = std::move(rules);
    const ListRules& r = rules_;
    const ListControls& c = r.controls;
    if (c.list) {
        c.list->setRowSource(*r.rows);
        c.list->setListField(r.listField);
        c.list->setBoundColumn(r.key);
        c.list->followRowOf(*r.rows, r.key);
        QObject::connect(c.list, &forms::DataList::Click, this, [this] { List_Click(); });
    }
    if (c.grid) {
        c.grid->setAllowUpdate(false);
        c.grid->setDataSource(*r.rows);
        // Another row chosen in the grid: what was typed into the one left is dropped.
        c.grid->setLeaveRow(forms::DropPendingEdits);
    }
    if (c.nameBox) {
        c.nameBox->setDataSource(*r.rows);
        c.nameBox->setDataField(r.listField);
        watch(*c.nameBox);
    }
    c.idBox->setDataSource(*r.rows);
    c.idBox->setDataField(r.key);
    QObject::connect(c.add, &forms::CommandButton::Click, this, [this] { AddBttn_Click(); });
    QObject::connect(c.save, &forms::CommandButton::Click, this, [this] { SaveBttn_Click(); });
    QObject::connect(c.cancel, &forms::CommandButton::Click, this, [this] { CancelBttn_Click(); });
    if (r.escCancels)
        setCancelButton(c.cancel);
}

void ListEditor::Form_Load()
{
    (void)rules_.rows->tryRefresh();
    setBrowsing(true);
    if (rules_.reshown)
        rules_.reshown();
}

void ListEditor::setBrowsing(bool browsing)
{
    const ListControls& c = rules_.controls;
    for (QWidget* locked : std::initializer_list<QWidget*>{c.list, c.grid, c.add, rules_.del, rules_.lockedAlso})
        if (locked)
            locked->setEnabled(browsing);
}

void ListEditor::markSaved()
{
    for (const auto& mark : marks_)
        mark();
}

void ListEditor::List_Click()
{
    // Moving to another row drops what was typed into the row left.
    forms::MoveToChosen(*rules_.controls.list, *rules_.rows, rules_.key, forms::DropPendingEdits);
}

void ListEditor::AddBttn_Click()
{
    db::Recordset& rs = rules_.rows->recordset();
    if (!rs.IsOpen())
        return;  // the rows could not be read: nothing to add to
    setBrowsing(false);
    if (rules_.dropPendingOnAdd)
        forms::DropPendingEdits(rs);
    const QString id = rules_.proposeId ? rules_.proposeId() : QString();  // before the new row joins them
    if (!rs.TryAddNew())
        return;
    adding_ = true;
    if (!id.isEmpty())
        rules_.controls.idBox->setText(id);
    if (rules_.fillNew)
        rules_.fillNew();
    if (rules_.firstBox)
        rules_.firstBox->setFocus();
}

void ListEditor::SaveBttn_Click()
{
    if (!rules_.store())
        return;
    adding_ = false;
    markSaved();
    setBrowsing(true);
}

void ListEditor::CancelBttn_Click()
{
    (void)rules_.rows->tryRefresh();
    adding_ = false;
    markSaved();
    setBrowsing(true);
    if (rules_.reshown)
        rules_.reshown();
}

void ListEditor::Form_QueryUnload(bool& /*cancel*/, int /*unloadMode*/)
{
    // Closing never writes what is pending.
    (void)rules_.rows->tryRefresh();
}

void ListEditor::Form_Unload(bool& /*cancel*/)
{
    if (rules_.controls.grid)
        rules_.controls.grid->setDataSource(nullptr);
    rules_.rows->close();
}

} // namespace masters::detail
