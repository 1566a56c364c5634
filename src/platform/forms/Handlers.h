#pragma once
// Handlers connected by their names. A window declares its handlers as Qt slots (or
// Q_INVOKABLE methods) named <objectName>_<Event>, and ConnectHandlers connects each to the
// signal <Event> of the control with that objectName, found among the window's children:
//
//   class Regions : public forms::ModalWindow {
//       Q_OBJECT
//   public:
//       Regions() { ...name the controls...; forms::ConnectHandlers(this); }
//   public slots:
//       void SaveBttn_Click();                     // SaveBttn's Click()
//       void CatCodeTxt_KeyPress(int& KeyAscii);   // CatCodeTxt's KeyPress(int&)
//       void RecOpt_Click(int index);              // Click() of RecOpt[0], RecOpt[1], ...
//   };
//
// The events are the controls' signals: Click, Change, DblClick, GotFocus, LostFocus, KeyDown,
// KeyPress, KeyUp, and the grid's (ButtonClick, RowColChange, AfterColUpdate...). A handler
// takes the signal's arguments, or the first of them; the handler of a control array takes the
// element's index first. Run it once the controls are named and placed; running it again (a
// subclass's constructor) connects only the handlers not connected yet.
//
// Methods that are not slots or invokable are never connected (they keep explicit connects).
// A slot named like a handler whose control or event does not exist, or whose arguments do not
// fit the event, is reported: returned, and written with qWarning in debug builds.

#include <QObject>
#include <QStringList>

namespace forms {

// Connects the window's handlers to its controls' events; returns one line for each handler
// that could not be connected ("SaveBtn_Click: no control SaveBtn").
QStringList ConnectHandlers(QObject* window);

} // namespace forms
