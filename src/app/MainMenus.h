#pragma once
// The menu structure of the main window, as data: each top menu with its item array, and each
// item with its index, its caption, the rule that guards it and the window it opens.

#include "app/WindowRegistry.h"

#include <QList>
#include <QString>

namespace app {

// What guards an item.
enum class MenuRule {
    None,       // separators, submenu headings, About: nothing is checked
    Right,      // RightsCheck of `right` for every user but the administrator
    AdminOnly,  // user 1 only; every other user gets the item's own `refusal`, "Not Allowed"
    EveryUser,  // open to every user
    Welcome,    // follows KrovWelcome, decided when the main window loads
};

struct MenuItemDef {
    const char* array;    // the item array: "Gen", "Maintain", "PurchMod", ...
    int index;            // the item's index in its array
    const char* caption;  // "&" marks the access key, "&&" shows one ampersand, "-" a separator
    MenuRule rule;
    int right;            // for MenuRule::Right
    const char* window;   // the window it opens (empty for separators and special items)
    OpenWay way;
    const char* refusal;  // for MenuRule::AdminOnly
    const char* submenu;  // the item array of a submenu under this item, or nullptr
};

struct TopMenuDef {
    const char* name;     // the menu's name: "General", "Main", ...
    const char* caption;  // "&Administration", ...
    const char* array;    // its item array: "Gen", ...
};

// The top menus in their order on the menu bar.
const QList<TopMenuDef>& TopMenus();
// Every item, arrays in menu order, items in index order; the items of the two report
// submenus (arrays "PurReports" and "SalReports") follow the Reports items.
const QList<MenuItemDef>& MenuItems();
// The items of one array.
QList<MenuItemDef> MenuItemsOf(const QString& array);
// One item, or nullptr when the array has no such index.
const MenuItemDef* FindMenuItem(const QString& array, int index);
// The first item that opens the window, or nullptr when none does.
const MenuItemDef* MenuItemOpening(const QString& window);
// A menu caption as the menu shows it: without the access-key marks ("Chart of &Inventory"
// shows "Chart of Inventory", "&&" one ampersand).
QString ShownCaption(const char* caption);
// What a refusal of `right` names where the rights table gives it no name: the caption of the
// first menu item the right guards, else the caption of the document window whose new or
// stored documents it guards; empty when neither names it.
QString RightCaption(int right);
// The rights check of a window opened from another window, the same as the menu item that
// opens it: Parent's RightsCheck of the item's right (the administrator rule for an item that
// has it), refused with its message; true when no item guards the window.
bool WindowRightsCheck(const QString& window);

// The right that decides, when the main window loads, whether the user sees the welcome window.
inline constexpr int kWelcomeRight = 2;

} // namespace app
