#pragma once
// Keys as the window handlers see them: VB key codes (KeyDown, KeyUp), the shift mask and
// the character of a key press (KeyPress, replaceable by the handler).
//
// One Qt key press gives, in this order: the window's Form_KeyDown and Form_KeyPress (with
// key preview on), the control's KeyDown and KeyPress, then the control's own handling; a key
// release gives Form_KeyUp, then the control's KeyUp. A handler that sets KeyCode (or
// KeyAscii) to 0 consumes the key: it reaches nobody after it, and the control does not act
// on it. A handler that replaces KeyAscii makes the control receive the new character
// instead (Enter turned into Tab, letters into capitals). Modifier keys raise KeyDown too
// (vbKeyShift, vbKeyControl).
//
// Tab and Shift+Tab that move the focus on raise neither KeyDown nor KeyPress, of the window
// or of the control: the focus moves at once, and a key filter of the box never sees them (a
// Tab that a handler makes of Enter still moves the focus). Only a control that acts on Tab
// itself sees it: a grid moving among its cells, a pick list taking its entry, a multi-line
// box that types it. The key's release goes to the control the focus has moved to (its KeyUp).

#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace forms {

enum VbKey : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,  // to vbKey0 + 9
    vbKeyA = 65,  // to vbKeyA + 25
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF12 = 123,
};

enum VbShift : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The VB key code of a Qt key (0 for a key VB has no code for).
int vbKeyCode(int qtKey);
int vbKeyCode(const QKeyEvent& e);
// The shift mask of Qt modifiers (Shift 1, Ctrl 2, Alt 4).
int vbShift(Qt::KeyboardModifiers modifiers);
// The character a key press types, as KeyPress sees it: Enter 13, Tab 9, Backspace 8,
// Esc 27, Ctrl+letter 1..26, otherwise the typed character; 0 when the key types none.
int vbKeyAscii(const QKeyEvent& e);
// A character key pressed with Alt, which no menu or button took as its access key: it raises
// no KeyPress and no box types it (Ctrl with Alt still types, as AltGr does on some keyboards).
bool altKeyTypesNothing(const QKeyEvent& e);

// Marks a control whose own key events see Tab and Shift+Tab (a grid, a pick list): the focus
// moves on from it only as its handling of the key lets it (a handler that takes the key keeps
// it; a grid moves among its cells or leaves itself).
void actOnTab(QWidget* control);
// Marks a pop-up list (a pick list shown under the box it serves): it is no stop of Tab or
// Shift+Tab (a click or the box's keys take the focus into it), and while it shows Esc is its
// key, never its window's (Form::setEscapeCloses).
void popUpList(QWidget* list);
// True while a pop-up list inside the window shows.
bool popUpListShown(const QWidget& window);
// True when a key press is Tab or Shift+Tab that only moves the focus on from the widget it is
// sent to: the widget is no control that acts on Tab (above), nor inside one, nor a multi-line
// box that types a Tab.
bool tabMovesFocus(const QWidget* target, const QKeyEvent& e);

namespace detail {
// True while a replaced character is being delivered to its control: the VB key events of
// that delivery have already run.
bool replayingKey();
// Delivers the character ascii to widget as a key press of its own, without raising the VB
// key events again.
void deliverChar(QWidget* widget, int ascii);
// Delivers a key event to widget as it is, without raising the VB key events again.
bool deliverKey(QWidget* widget, QKeyEvent* e);

// Raises KeyDown then KeyPress on a control for one Qt key press. Returns true when the key
// was consumed or its replacement delivered, so the control must not process it itself.
template <class Control>
bool raiseKeyPress(Control* c, QKeyEvent* e);
template <class Control>
bool raiseKeyRelease(Control* c, QKeyEvent* e);
} // namespace detail

} // namespace forms

#include <QKeyEvent>

namespace forms::detail {

template <class Control>
bool raiseKeyPress(Control* c, QKeyEvent* e)
{
    if (replayingKey() || tabMovesFocus(c, *e))
        return false;
    int code = vbKeyCode(*e);
    const int shift = vbShift(e->modifiers());
    if (code != 0) {
        emit c->KeyDown(code, shift);
        if (code == 0)
            return true;
    }
    const int ascii = vbKeyAscii(*e);
    if (ascii == 0)
        return altKeyTypesNothing(*e);
    int a = ascii;
    emit c->KeyPress(a);
    if (a == 0)
        return true;
    if (a != ascii) {
        deliverChar(c, a);
        return true;
    }
    return false;
}

template <class Control>
bool raiseKeyRelease(Control* c, QKeyEvent* e)
{
    if (replayingKey())
        return false;
    int code = vbKeyCode(*e);
    if (code == 0)
        return false;
    emit c->KeyUp(code, vbShift(e->modifiers()));
    return code == 0;
}

} // namespace forms::detail
