#pragma once
// The level panel of the charts (ModifyAccounts, ModifyInventory, ModifyServices, the party
// editors, Regions) and of the list editor of the business sectors: one level's frame (or
// window) with its list, the lines of its boxes with their captions and its buttons Add, Save,
// Cancel and Delete (then whatever buttons the window adds), each control named once and laid
// out here; and the two states of a level. What the buttons do is the chart editor's
// (ChartEditor.h), with each window's rules (ChartRules.h, InventoryRules.h, PartyRules.h).

#include "platform/forms/Controls.h"
#include "platform/forms/DataList.h"
#include "platform/forms/FormLayout.h"

#include <array>
#include <initializer_list>

namespace masters::detail {

// Where the list stands: above the lines, as wide as they are (the chart of accounts' columns);
// at their left, as high as the panel (the catalogue's panels, one above the other); or at
// the left of the lines only, the buttons under both (the small masters' list editors).
enum class ListPlace { Above, Beside, BesideLines };

class LevelPanel {
public:
    // The level's frame, list and four buttons, named as given.
    LevelPanel(const forms::Named& frame, const forms::Named& list, const forms::Named& add, const forms::Named& save,
               const forms::Named& cancel, const forms::Named& del);
    // The same on a window of its own (a list editor), which is named already.
    LevelPanel(QWidget& window, const forms::Named& list, const forms::Named& add, const forms::Named& save,
               const forms::Named& cancel, const forms::Named& del);

    QWidget& frame;
    forms::DataList& list;
    forms::CommandButton& add;
    forms::CommandButton& save;
    forms::CommandButton& cancel;
    forms::CommandButton& del;

    // Lays the panel out in its frame: the list, then each line (its cells take the columns
    // from the left), then one row of the buttons (Add, Save, Cancel, Delete and `more`), then
    // the rows `below` (each spanning the lines' columns). Above and BesideLines: the buttons
    // share the width (under the list too, BesideLines, after an empty row beside it); Beside:
    // they keep their size at the left, and an empty row under all takes the height left. A
    // heading, when given, takes a row of its own above all. The grid is given back for the chart's column stretches.
    forms::GridRows& layOut(ListPlace place, std::initializer_list<std::initializer_list<forms::Cell>> lines,
                            std::initializer_list<forms::Named> more = {},
                            std::initializer_list<forms::Cell> below = {}, const forms::Cell& heading = {});

    // The panel's grid, for a panel whose window lays it out itself (the party editors' fields).
    forms::GridRows& grid() { return grid_; }

    // Browsing: the list, Add and Delete enabled. Editing (a row being added): they are
    // disabled, and only Save and Cancel lead back.
    void setEditing(bool editing);

private:
    forms::Named listName_;
    std::array<forms::Named, 4> buttonNames_;
    forms::GridRows grid_;
};

} // namespace masters::detail

// The controls of level `n` of a chart, declared as members of its window: the frame L<n>Frame
// with its caption, the list L<n>List and the buttons "Add", "Save", "Cancel" and "Delete",
// AddBttn, SaveBttn, CancelBttn and DelBttn followed by `buttons` (as MASTERS_LEVEL_PANEL).
#define MASTERS_LEVEL_CONTROLS(n, buttons, caption)                                                        \
    forms::Frame L##n##Frame{QStringLiteral(caption)};                                                     \
    forms::DataList L##n##List;                                                                            \
    forms::CommandButton AddBttn##buttons{QStringLiteral("Add")};                                          \
    forms::CommandButton SaveBttn##buttons{QStringLiteral("Save")};                                        \
    forms::CommandButton CancelBttn##buttons{QStringLiteral("Cancel")};                                    \
    forms::CommandButton DelBttn##buttons{QStringLiteral("Delete")}

// The panel of level `n` of a window whose controls carry the charts' names: L<n>Frame,
// L<n>List and the buttons AddBttn, SaveBttn, CancelBttn and DelBttn followed by `buttons` (nothing for
// the first level, its number for the others): MASTERS_LEVEL_PANEL(2, 2) names L2Frame, L2List,
// AddBttn2, SaveBttn2, CancelBttn2 and DelBttn2.
#define MASTERS_LEVEL_PANEL(n, buttons)                                                                    \
    ::masters::detail::LevelPanel                                                                          \
    {                                                                                                      \
        NAMED(L##n##Frame), NAMED(L##n##List), NAMED(AddBttn##buttons), NAMED(SaveBttn##buttons),          \
            NAMED(CancelBttn##buttons), NAMED(DelBttn##buttons)                                            \
    }
