#pragma once
// The plain controls of the windows, with the events the handlers are written against:
// Click, Change, DblClick, GotFocus, LostFocus, KeyDown / KeyPress / KeyUp (KeyCode and
// KeyAscii by reference: set to 0 to consume, KeyAscii replaceable; see Keys.h).
//
// Change fires on every change of the text, by typing, pasting, code or a bound field
// following its row, and only when the text really differs. A CheckBox's and an
// OptionButton's Click fires when the value changes, by the user or by code. GotFocus and
// LostFocus fire when the focus moves between controls (the focus leaving the box first),
// not when the whole window is activated or deactivated (a message box, another program).
//
// Bound controls (setDataSource + setDataField) show a field of the data source's current
// row and follow it; a change made to a bound control (typed or set by code) is written into
// the current row in memory at once, and dataChanged() is set until the control is loaded
// from a row again. Nothing is sent to the database until the window updates the recordset.
//
// Labels, boxes, buttons, check boxes, option buttons and frames have VB's ForeColor, FontBold
// and FontSize. A colour is a VB colour value, &HBBGGRR as VB stores it: 255 (&HFF) is red,
// &HFF0000 blue; only the low 24 bits count.
//
//   CancelOption.setForeColor(255);   // red
//   CancelOption.setFontBold(true);

#include "platform/forms/DataControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QColor>

namespace forms {

// A VB colour value (&HBBGGRR) as a Qt colour, and back.
QColor colorFromVb(unsigned vbColour);
unsigned vbFromColor(const QColor& colour);

namespace detail {
void setForeColor(QWidget& w, unsigned vbColour);
unsigned foreColor(const QWidget& w);
void setFontBold(QWidget& w, bool on);
void setFontSize(QWidget& w, double points);

// ForeColor, FontBold and FontSize of a control class C (derived from it as well as from its
// Qt widget).
template <class C>
class Look {
public:
    void setForeColor(unsigned vbColour) { detail::setForeColor(self(), vbColour); }
    unsigned foreColor() const { return detail::foreColor(self()); }
    void setFontBold(bool on) { detail::setFontBold(self(), on); }
    bool fontBold() const { return self().font().bold(); }
    void setFontSize(double points) { detail::setFontSize(self(), points); }
    double fontSize() const { return self().font().pointSizeF(); }

private:
    C& self() { return static_cast<C&>(*this); }
    const C& self() const { return static_cast<const C&>(*this); }
};
} // namespace detail

// The text a bound date shows in: its format, or without one (or with "General Date") the day,
// month and year and, as VB's general date shows it, the time of a date and time that is not
// midnight ("19-12-2026 1:23:04 PM"). A grid cell shows a date so, and a bound text box with a
// DataFormat; a text box without one shows a date as the database keeps it (ISO), since the
// windows read such boxes back as keys.
QString ShownDate(const db::Value& date, const QString& format);

// ---- TextBox ------------------------------------------------------------------------------

class TextBox : public QLineEdit, public detail::Look<TextBox> {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    explicit TextBox(const QString& text, QWidget* parent = nullptr);

    // VB's MaxLength: 0 means no limit. It applies to typing, pasting and text set by code.
    // Pasted and dropped text is typed: each character goes through KeyPress as a typed key
    // does (a character KeyPress takes replaces the selection). Ctrl+A selects the whole text
    // and Ctrl+C copies, whatever KeyPress does with the characters they raise.
    void setMaxLength(int n);
    int maxLength() const;
    // Locked: the text can be selected but not changed by the user.
    void setLocked(bool on) { setReadOnly(on); }
    bool locked() const { return isReadOnly(); }
    // The character shown for each typed one (VB's PasswordChar); a null QChar shows the text.
    void setPasswordChar(QChar c);

    // VB's SelStart / SelLength / SelText.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const { return selectedText(); }
    // Selects the whole text (SelStart 0, SelLength the length of the text).
    void selectWhole() { setSelection(0, text().size()); }
    // The text as it will be once a typed character replaces the selection: the text without
    // the selected part. The character goes in at selStart(). Key filters judge a key
    // against this text, never against the text it is about to replace.
    QString textReplacingSelection() const;

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }
    // VB's DataFormat: a number of the bound field is shown through text::Format with it
    // ("0.00;(0.00)"); other values, and text typed or set by code, are shown as they are.
    void setDataFormat(const QString& format) { dataFormat_ = format; }
    const QString& dataFormat() const { return dataFormat_; }
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

    // A read-only figure shows whole: while its text is wider than the box, the box shows it in
    // a smaller font, half a point at a time down to kFitFontMinimum points, and in its own font
    // again once the text fits. A text too wide even then shows its start and an ellipsis
    // ("1,234,5..."), never a tail that would read as a smaller figure. Off by default.
    static constexpr double kFitFontMinimum = 6.0;  // points
    void setShrinkToFit(bool on);
    bool shrinkToFit() const { return shrinkToFit_; }
    // The room the text is drawn in: the content rectangle less the text margins.
    QRect textRect() const;
    // Whether a text shows whole in the box in a font, its last pixel and the cursor's after it
    // inside the room: the line edit draws it without scrolling.
    bool textFits(const QString& text, const QFont& f) const;

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Select all and copy act whatever the KeyPress handlers do with characters; a paste is
    // typed. False when the key is none of those.
    bool editCommand(QKeyEvent* e);
    // Pasted or dropped text, typed a character at a time through the KeyPress handlers (line
    // breaks and other control characters are dropped).
    void typeText(const QString& t);
    void textChangedSlot(const QString& t);
    void showValue(const db::Value& v);
    // Takes the largest font size, from the box's own down to the minimum, that shows the text
    // whole; the box's own size when shrinking is off.
    void fitText();
    detail::FieldBinding binding_;
    QString last_;
    bool loading_ = false;
    bool dataChanged_ = false;
    int vbMaxLength_ = 0;
    QString dataFormat_;
    bool shrinkToFit_ = false;
    bool fitting_ = false;     // the font is being changed by fitText()
    double ownSize_ = 0;       // points: the font size the box was given
    double fittedSize_ = 0;    // points: the size fitText() chose
    bool elided_ = false;      // the text does not fit even at the minimum
};

// A multi-line text box: Enter starts a new line, Tab moves the focus on.
class MultiLineTextBox : public QPlainTextEdit, public detail::Look<MultiLineTextBox> {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& t);
    void setMaxLength(int n);  // 0: no limit
    int maxLength() const { return maxLength_; }
    void setLocked(bool on) { setReadOnly(on); }
    bool locked() const { return isReadOnly(); }
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    void selectWhole() { selectAll(); }

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void changed();
    void showValue(const db::Value& v);
    detail::FieldBinding binding_;
    QString last_;
    bool loading_ = false;
    bool dataChanged_ = false;
    int maxLength_ = 0;
};

// ---- Label --------------------------------------------------------------------------------

class Label : public QLabel, public detail::Look<Label> {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    detail::FieldBinding binding_;
};

// ---- Buttons ------------------------------------------------------------------------------

// In a layout a button takes the style's width when there is room, and gives way down to
// the width its caption needs at its font (captionWidth in Twips.h), never below: a caption
// is never cut, and a row of buttons fits a narrower window.
class CommandButton : public QPushButton, public detail::Look<CommandButton> {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QSize minimumSizeHint() const override;

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    // Enter presses the button that has the focus, as Space does (a window or a handler that
    // turns Enter into Tab has taken the key before).
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Value: 0 clear, 1 ticked, 2 greyed (a bound Yes/No field that is Null). A click by the
// user ticks a clear or greyed box and clears a ticked one.
class CheckBox : public QCheckBox, public detail::Look<CheckBox> {
    Q_OBJECT
public:
    enum : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    int value() const;
    void setValue(int v);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    void nextCheckState() override;
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void stateChangedSlot(int);
    void showValue(const db::Value& v);
    detail::FieldBinding binding_;
    bool loading_ = false;
    bool dataChanged_ = false;
};

// Option buttons with the same parent exclude each other (VB's frames and picture boxes), and
// only they: the options of a frame inside a window with options of its own are a group apart.
// A group is one stop of Tab and Shift+Tab, its chosen option; the arrows move among its
// options, choosing each. Click fires when the option is chosen by the user, and on every
// setValue(true) by code.
class OptionButton : public QRadioButton, public detail::Look<OptionButton> {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool on);
    QString caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Joins the group of the options of its parent (none without a parent).
    void joinParentsGroup();
    // The chosen option is its group's stop of Tab.
    void takeGroupsStop();
};

// ---- Containers and pictures --------------------------------------------------------------

class Frame : public QGroupBox, public detail::Look<Frame> {
    Q_OBJECT
public:
    explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
    QString caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
};

// A container that may show a picture (a pop-up panel, the wait picture, a logo).
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    // Stretch the picture over the box (VB's Image Stretch), else draw it at its size.
    void setStretch(bool on);

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
    bool stretch_ = false;
};

// ---- ComboBox -----------------------------------------------------------------------------

// VB's ComboBox with its own items: style 0 a drop-down that also takes typed text, style 2 a
// drop-down list. Click fires when ListIndex changes (by the user or by code); Change when
// the typed text changes.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum Style : int { vbComboDropdown = 0, vbComboDropdownList = 2 };
    explicit ComboBox(Style style = vbComboDropdownList, QWidget* parent = nullptr);

    void setComboStyle(Style style);
    void AddItem(const QString& item, int itemData = 0);
    void RemoveItem(int index) { removeItem(index); }
    void Clear() { clear(); }
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }
    int itemData(int index) const;
    void setItemData(int index, int data);
    int listIndex() const { return currentIndex(); }  // -1: none
    void setListIndex(int index) { setCurrentIndex(index); }
    // The shown text; setting it chooses the item with that text (any letter case) or, on a
    // combo that takes typed text, shows the text as typed.
    QString text() const { return currentText(); }
    void setText(const QString& t);

signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Gives the focus back to a box whose entry was refused (after the message that says why), its
// whole text selected, so that what the user types next replaces it: a text box, a multi-line
// box, a combo that takes typing or a date picker; any other control only takes the focus.
void RefocusSelected(QWidget& box);

namespace detail {
// Focus changes the handlers see. Each window remembers which control last got the focus:
// a control gets GotFocus when the focus comes to it from another control (or it is the
// first to get it), and LostFocus when the focus goes to another control; a window being
// deactivated and activated again (a message box, another window) raises neither.
bool gainFocus(QWidget* control, const QFocusEvent* e);
bool loseFocus(QWidget* control, const QFocusEvent* e);
} // namespace detail

} // namespace forms
