#pragma once
// The editor of a chart of up to three levels (ModifyAccounts, ModifyInventory, ModifyServices,
// the party editors, Regions): its level panels (LevelPanel.h), each with its data control and
// its rules, and what every level does the same way: the choice of a row in its list, Add,
// Save, Cancel and Delete with the states of the panels around them, the name boxes selecting
// their text on entry and the keys of the lowest panel (Ctrl+N, Ctrl+S, Esc). The window gives
// each level its rules (the code a new row takes, its checks and write, its delete) and keeps
// its captions and columns.
//
// Level 1 is the top of the chart and level 3 its lowest panel, the one that takes the keys; a
// chart without a top level (the services, the parties) gives levels 2 and 3, the regions 1
// and 2. While a row is being added in a level, the other levels' frames are disabled; Save and
// Cancel enable the levels above it again, and the level itself says what opens below it
// (`ended`). After a Save the lowest panel's Add has the focus, another level's list.

#include "masters/LevelPanel.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace masters::detail {

// What every level of a chart does with its rows, unless the level says otherwise.
struct ChartRows {
    // How Cancel shows the stored row again: the rows read again and moved to the row whose
    // key field holds the code.
    std::function<void(forms::DataControl& rows, const QString& key, const QString& code)> reshow;
    // What choosing another entry does with the row left (nothing when empty).
    forms::LeaveRow leave;
    // Add drops what was typed into the current row before the new row is added.
    bool dropPendingOnAdd = false;
};

// What one level of a chart does with its rows.
struct LevelRules {
    forms::DataControl* rows = nullptr;
    // The key the list follows and is bound to, and the field Cancel looks the shown code up by.
    QString key;
    // The field the list shows.
    QString listField;
    // The boxes bound to the key and to the list's field; the name box selects its whole text
    // on entry, so that typing replaces it. Either may be missing (bound by the window).
    forms::TextBox* codeBox = nullptr;
    forms::TextBox* nameBox = nullptr;
    // The window's flag of a row being added in this level.
    bool* adding = nullptr;
    // The code of the row Cancel shows again (when empty, the code box's text).
    std::function<QString()> shownCode;
    // What choosing another entry does with the row left (when empty, the chart's).
    forms::LeaveRow leave;
    // The code the new row takes, read from the rows before it is added (none when typed).
    std::function<QString()> proposeCode;
    // The new row's boxes filled, once it is added and before the other panels close (the
    // proposed code goes into the code box first).
    std::function<void(const QString& code)> fillNew;
    // Once the level is being edited: what else opens or closes for the new row.
    std::function<void(const QString& code)> started;
    // Where the focus goes for the new row.
    QWidget* firstBox = nullptr;
    // The checks and the write of Save, with their messages and focus; true when stored.
    std::function<bool()> save;
    // After a Save or a Cancel: the level's own controls and the frames below it.
    std::function<void()> ended;
    // Delete with no row: this message and title (nothing when empty).
    QString noneText;
    QString noneTitle;
    // Delete of the rows shown: the chart's checks, question and delete.
    std::function<void()> remove;
    // Other boxes that select their whole text on entry.
    std::vector<forms::TextBox*> wholeOnEntry;
};

class ChartEditor : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit ChartEditor(QWidget* parent = nullptr);

    // The handlers of the levels' lists and buttons (level 1 carries no number: AddBttn,
    // level 2 and 3 theirs: AddBttn2). A level the chart does not have does nothing.
    void L1List_Click() { choose(1); }
    void L2List_Click() { choose(2); }
    void L3List_Click() { choose(3); }
    void AddBttn_Click() { add(1); }
    void SaveBttn_Click() { save(1); }
    void CancelBttn_Click() { cancel(1); }
    void DelBttn_Click() { remove(1); }
    void AddBttn2_Click() { add(2); }
    void SaveBttn2_Click() { save(2); }
    void CancelBttn2_Click() { cancel(2); }
    void DelBttn2_Click() { remove(2); }
    void AddBttn3_Click() { add(3); }
    void SaveBttn3_Click() { save(3); }
    void CancelBttn3_Click() { cancel(3); }
    void DelBttn3_Click() { remove(3); }

protected:
    // Gives a level its panel and rules and connects its list, buttons and name boxes; once
    // for each level, in the window's constructor, after its bindings.
    void setLevel(int level, LevelPanel& panel, LevelRules rules);
    // What the levels do with their rows; once, before the levels are given.
    void setRows(ChartRows rows);

    void Form_KeyDown(int& keyCode, int shift) override;

private:
    struct Panel {
        LevelPanel* panel = nullptr;
        LevelRules rules;
    };

    void choose(int level);
    void add(int level);
    void save(int level);
    void cancel(int level);
    void remove(int level);
    void end(int level);
    Panel* at(int level);
    Panel* lowest();

    std::array<Panel, 3> levels_;
    ChartRows rows_;
};

} // namespace masters::detail
