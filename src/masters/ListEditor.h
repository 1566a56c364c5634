#pragma once
// The editor of a small master list (Sectors, Employees, InvLocations, InvBrands, Jobs): a list
// of the stored rows by name, or a grid of them, beside the boxes of the current row, with Add,
// Save and Cancel (and Delete where the window has it). What every such editor does the same
// way is here: the choice of a row in the list or grid, typing into a watched box locking the
// list, Add and Delete until Save or Cancel, the name box selecting its text on entry, Cancel
// and closing reading the rows again so that nothing pending is written. The window gives its
// rules (the id a new row takes, its checks and write) and keeps its captions, layout and
// Delete.

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <QString>

#include <functional>
#include <vector>

namespace masters::detail {

// The controls of a list editor: its list, the name box, the hidden box of the id, and Add,
// Save and Cancel. An editor whose rows are chosen in a grid gives the grid in place of the
// list, and may have no name box.
struct ListControls {
    forms::DataList* list = nullptr;
    forms::TextBox* nameBox = nullptr;
    forms::TextBox* idBox = nullptr;
    forms::CommandButton* add = nullptr;
    forms::CommandButton* save = nullptr;
    forms::CommandButton* cancel = nullptr;
    // The grid of the rows, read only: choosing another row in it drops what was typed into
    // the row left.
    forms::DataGrid* grid = nullptr;
};

// What one list editor does with its rows: the id field the list is bound to and the id box
// shows, and the field the list and the name box show (none with a grid and no name box).
struct ListRules {
    forms::DataControl* rows = nullptr;
    QString key;
    QString listField;
    ListControls controls;
    // Locked with the list and Add while a row is edited (none: the window has no Delete).
    forms::CommandButton* del = nullptr;
    // Another button locked with them (the job card).
    forms::CommandButton* lockedAlso = nullptr;
    // Esc anywhere in the window presses Cancel (false: the window has no cancel button).
    bool escCancels = true;
    // Add drops what was typed into the current row before the new row is added.
    bool dropPendingOnAdd = false;
    // Where the focus goes for the new row (none: it stays where it is).
    QWidget* firstBox = nullptr;
    // The id the new row takes, read from the stored rows before it is added (none: the
    // database's).
    std::function<QString()> proposeId;
    // The new row's boxes filled, once it is added.
    std::function<void()> fillNew;
    // After the rows are read, on opening and after Cancel: what follows the row shown.
    std::function<void()> reshown;
    // The checks and the write of Save, with their messages; true when stored.
    std::function<bool()> store;
};

class ListEditor : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit ListEditor(QWidget* parent = nullptr);

    // The handlers of the list and the buttons.
    void List_Click();
    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    // Binds the list (or grid) and boxes and connects the list, the buttons and the name box;
    // once, in the window's constructor, after the grid's columns. The name box is watched.
    void setList(ListRules rules);
    // Another control whose change (its `changed` signal) locks the list; a text box also
    // selects its whole text on entry.
    template <class Box, class Signal>
    void watch(Box& box, Signal changed)
    {
        QObject::connect(&box, changed, this, [this, &box] {
            if (box.dataChanged())
                setBrowsing(false);
        });
        if constexpr (requires { box.selectWhole(); })
            selectsOnEntry(box);
        marks_.push_back([&box] { box.setDataChanged(false); });
    }
    // A box that selects its whole text on entry, so that typing replaces it.
    template <class Box>
    void selectsOnEntry(Box& box)
    {
        QObject::connect(&box, &Box::GotFocus, &box, &Box::selectWhole);
    }
    template <class Box>
    void watch(Box& box)
    {
        watch(box, &Box::Change);
    }
    // Frees (browsing) or locks (a row being edited) the list, Add and Delete.
    void setBrowsing(bool browsing);
    // True from Add until Save or Cancel.
    bool adding() const { return adding_; }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

private:
    // The watched boxes now show what is stored.
    void markSaved();

    ListRules rules_;
    std::vector<std::function<void()>> marks_;
    bool adding_ = false;
};

} // namespace masters::detail
