#include "masters/ListEditor.h"

#include "platform/forms/DataList.h"

#include <utility>

namespace masters::detail {

ListEditor::ListEditor(QWidget* parent) : forms::ModalWindow(parent) {}

void ListEditor::setList(ListRules rules)
{
    rules_ = std::move(rules);
    const ListRules& r = rules_;
    const ListControls& c = r.controls;
    c.list->setRowSource(*r.rows);
    c.list->setListField(r.listField);
    c.list->setBoundColumn(r.key);
    c.list->followRowOf(*r.rows, r.key);
    c.nameBox->setDataSource(*r.rows);
    c.nameBox->setDataField(r.listField);
    c.idBox->setDataSource(*r.rows);
    c.idBox->setDataField(r.key);
    watch(*c.nameBox);
    QObject::connect(c.list, &forms::DataList::Click, this, [this] { List_Click(); });
    QObject::connect(c.add, &forms::CommandButton::Click, this, [this] { AddBttn_Click(); });
    QObject::connect(c.save, &forms::CommandButton::Click, this, [this] { SaveBttn_Click(); });
    QObject::connect(c.cancel, &forms::CommandButton::Click, this, [this] { CancelBttn_Click(); });
    setCancelButton(c.cancel);
}

void ListEditor::Form_Load()
{
    (void)rules_.rows->tryRefresh();
    setBrowsing(true);
}

void ListEditor::setBrowsing(bool browsing)
{
    rules_.controls.list->setEnabled(browsing);
    rules_.controls.add->setEnabled(browsing);
    if (rules_.del)
        rules_.del->setEnabled(browsing);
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
    setBrowsing(false);
    db::Recordset& rs = rules_.rows->recordset();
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
    rules_.rows->close();
}

} // namespace masters::detail
