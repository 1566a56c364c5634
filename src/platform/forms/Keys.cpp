#include "platform/forms/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace forms {

int vbKeyCode(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;  // same codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Print: return 44;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

int vbKeyCode(const QKeyEvent& e)
{
    if (e.modifiers() & Qt::KeypadModifier) {
        const int k = e.key();
        if (k >= Qt::Key_0 && k <= Qt::Key_9)
            return 96 + (k - Qt::Key_0);
    }
    return vbKeyCode(e.key());
}

int vbShift(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

int vbKeyAscii(const QKeyEvent& e)
{
    const int k = e.key();
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (e.modifiers() & Qt::AltModifier)
        return 0;
    if (e.modifiers() & Qt::ControlModifier) {
        if (k >= Qt::Key_A && k <= Qt::Key_Z)
            return k - Qt::Key_A + 1;
        return 0;
    }
    const QString t = e.text();
    if (t.isEmpty())
        return 0;
    const ushort u = t.at(0).unicode();
    if (u < 32 && u != 8 && u != 9 && u != 13 && u != 27)
        return 0;
    return u;
}

bool altKeyTypesNothing(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier))
        return false;
    const QString t = e.text();
    return !t.isEmpty() && t.at(0).isPrint();
}

namespace {
constexpr const char* kActsOnTab = "forms_actsOnTab";

// A text box of several lines types Tab unless Tab moves the focus on from it.
template <class Edit>
bool typesTab(const Edit& box)
{
    return !box.tabChangesFocus() && !box.isReadOnly();
}
} // namespace

void actOnTab(QWidget* control) { control->setProperty(kActsOnTab, true); }

namespace {
constexpr const char* kPopUpList = "forms_popUpList";
} // namespace

void popUpList(QWidget* list)
{
    list->setProperty(kPopUpList, true);
    list->setFocusPolicy(Qt::ClickFocus);
}

bool popUpListShown(const QWidget& window)
{
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    return std::any_of(all.begin(), all.end(),
                       [](const QWidget* w) { return w->property(kPopUpList).toBool() && w->isVisible(); });
}

bool tabMovesFocus(const QWidget* target, const QKeyEvent& e)
{
    if (e.type() != QEvent::KeyPress || (e.key() != Qt::Key_Tab && e.key() != Qt::Key_Backtab))
        return false;
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;  // Qt moves no focus by these
    for (const QWidget* w = target; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->property(kActsOnTab).toBool())
            return false;
        if (const auto* box = qobject_cast<const QPlainTextEdit*>(w))
            return !typesTab(*box);
        if (const auto* box = qobject_cast<const QTextEdit*>(w))
            return !typesTab(*box);
    }
    return true;
}

namespace detail {

namespace {
int replayDepth = 0;
}

bool replayingKey() { return replayDepth > 0; }

void deliverChar(QWidget* w, int ascii)
{
    int key = 0;
    QString text;
    switch (ascii) {
    case 8: key = Qt::Key_Backspace; break;
    case 9: key = Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case 13: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case 27: key = Qt::Key_Escape; break;
    default: {
        const QChar ch(ascii);
        text = QString(ch);
        const QChar up = ch.toUpper();
        if (up.unicode() >= 'A' && up.unicode() <= 'Z')
            key = Qt::Key_A + (up.unicode() - 'A');
        else if (ch.unicode() >= 32 && ch.unicode() < 127)
            key = ch.unicode();
        else
            key = Qt::Key_unknown;
    }
    }
    ++replayDepth;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    --replayDepth;
}

bool deliverKey(QWidget* w, QKeyEvent* e)
{
    ++replayDepth;
    QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), e->count());
    const bool r = QCoreApplication::sendEvent(w, &copy);
    --replayDepth;
    return r;
}

} // namespace detail
} // namespace forms
