#include "masters/ChartEditor.h"

#include "masters/PartyForms.h"

#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <utility>

namespace masters::detail {

ChartEditor::ChartEditor(QWidget* parent) : forms::ModalWindow(parent) {}

void ChartEditor::setLevel(int level, LevelPanel& panel, LevelRules rules)
{
    Panel& l = levels_.at(static_cast<size_t>(level - 1));
    l.panel = &panel;
    l.rules = std::move(rules);
    LevelRules& r = l.rules;
    if (!r.leave)
        r.leave = rows_.leave;
    panel.list.setRowSource(*r.rows);
    panel.list.setListField(r.listField);
    panel.list.setBoundColumn(r.key);
    panel.list.followRowOf(*r.rows, r.key);
    if (r.codeBox) {
        r.codeBox->setDataSource(*r.rows);
        r.codeBox->setDataField(r.key);
        if (!r.shownCode)
            r.shownCode = [box = r.codeBox] { return box->text(); };
    }
    if (r.nameBox) {
        r.nameBox->setDataSource(*r.rows);
        r.nameBox->setDataField(r.listField);
        r.wholeOnEntry.insert(r.wholeOnEntry.begin(), r.nameBox);
    }
    QObject::connect(&panel.list, &forms::DataList::Click, this, [this, level] { choose(level); });
    QObject::connect(&panel.add, &forms::CommandButton::Click, this, [this, level] { add(level); });
    QObject::connect(&panel.save, &forms::CommandButton::Click, this, [this, level] { save(level); });
    QObject::connect(&panel.cancel, &forms::CommandButton::Click, this, [this, level] { cancel(level); });
    QObject::connect(&panel.del, &forms::CommandButton::Click, this, [this, level] { remove(level); });
    for (forms::TextBox* box : r.wholeOnEntry)
        QObject::connect(box, &forms::TextBox::GotFocus, box, &forms::TextBox::selectWhole);
    // The lowest panel takes its keys before the focused control.
    if (level == 3)
        setKeyPreview(true);
}

void ChartEditor::setRows(ChartRows rows)
{
    rows_ = std::move(rows);
}

ChartEditor::Panel* ChartEditor::at(int level)
{
    Panel& l = levels_.at(static_cast<size_t>(level - 1));
    return l.panel ? &l : nullptr;
}

ChartEditor::Panel* ChartEditor::lowest()
{
    return at(3);
}

void ChartEditor::Form_KeyDown(int& keyCode, int shift)
{
    if (const Panel* l = lowest())
        LowestPanelKeyDown(keyCode, shift,
                           {l->panel->frame, l->panel->add, [this] { add(3); }, [this] { save(3); },
                            [this] { cancel(3); }});
}

void ChartEditor::choose(int level)
{
    if (const Panel* l = at(level))
        forms::MoveToChosen(l->panel->list, *l->rules.rows, l->rules.key, l->rules.leave);
}

void ChartEditor::add(int level)
{
    Panel* l = at(level);
    if (!l)
        return;
    const LevelRules& r = l->rules;
    db::Recordset& rs = r.rows->recordset();
    if (!rs.IsOpen())
        return;
    if (rows_.dropPendingOnAdd)
        forms::DropPendingEdits(rs);
    const QString code = r.proposeCode ? r.proposeCode() : QString();
    if (!rs.TryAddNew())
        return;
    if (r.proposeCode && r.codeBox)
        r.codeBox->setText(code);
    if (r.fillNew)
        r.fillNew(code);
    *r.adding = true;
    for (int other = 1; other <= 3; ++other)
        if (Panel* o = at(other); o && other != level)
            o->panel->frame.setEnabled(false);
    l->panel->setEditing(true);
    if (r.started)
        r.started(code);
    if (r.firstBox)
        r.firstBox->setFocus();
}

void ChartEditor::end(int level)
{
    Panel* l = at(level);
    *l->rules.adding = false;
    l->panel->setEditing(false);
    for (int above = 1; above < level; ++above)
        if (Panel* o = at(above))
            o->panel->frame.setEnabled(true);
    if (l->rules.ended)
        l->rules.ended();
}

void ChartEditor::save(int level)
{
    Panel* l = at(level);
    if (!l || !l->rules.save())
        return;
    end(level);
    // The lowest panel goes on with its next row; the others back to their lists.
    if (l == lowest())
        l->panel->add.setFocus();
    else
        l->panel->list.setFocus();
}

void ChartEditor::cancel(int level)
{
    Panel* l = at(level);
    if (!l)
        return;
    forms::DataControl& rows = *l->rules.rows;
    if (rows.recordset().RecordCount() == 0)
        return;
    const bool wasAdding = *l->rules.adding;
    *l->rules.adding = false;
    if (wasAdding)
        (void)rows.tryRefresh();
    else
        rows_.reshow(rows, l->rules.key, l->rules.shownCode());
    end(level);
    l->panel->list.setFocus();
}

void ChartEditor::remove(int level)
{
    Panel* l = at(level);
    if (!l)
        return;
    if (l->rules.rows->recordset().RecordCount() == 0 && !l->rules.noneText.isEmpty()) {
        forms::MsgBox(l->rules.noneText, forms::vbInformation, l->rules.noneTitle);
        return;
    }
    l->rules.remove();
}

} // namespace masters::detail
