#pragma once
// Windows: the base of every window of the system, its child windows in the main window's
// MDI area, modal windows, window-level keys and the busy pointer.
//
// A window is a class derived from forms::ChildWindow (child of the main window, one
// instance) or forms::ModalWindow (shown modally), with its controls as members named as the
// design names them (objectName set to the same name) and its handlers as members:
//
//   class CashReceipts : public forms::ChildWindow {
//   public:
//       CashReceipts() {
//           setObjectName("CashReceipts");
//           setWindowTitle("Cash Receipts");
//           setClientSizeTwips(14880, 9525);
//           setKeyPreview(true);
//           forms::name(PettyFrame, "PettyFrame", this);
//           forms::name(Grid, "Grid", &PettyFrame);            // inside the frame
//           forms::name(SaveBttn, "SaveBttn", this);
//           forms::setGeometryTwips(SaveBttn, 120, 8880, 1215, 375);
//           forms::ConnectHandlers(this);     // SaveBttn_Click to SaveBttn's Click (Handlers.h)
//       }
//       void EditingRecord();                 // public members other windows use
//   public slots:
//       void SaveBttn_Click();                // handlers (public, so tests may run them)
//   public:
//
//       forms::Frame PettyFrame;              // containers before the controls they hold
//       forms::DataGrid Grid;
//       forms::CommandButton SaveBttn{"Save (Ctrl+S)"};
//   protected:
//       void Form_Load() override;            // runs once, when the window is loaded
//       void Form_Unload(bool& cancel) override;
//       void Form_KeyDown(int& keyCode, int shift) override;   // with key preview on
//   };
//
//   forms::showChild<CashReceipts>();            // menu: load on first use, bring to front
//   forms::child<CashReceipts>().EditingRecord(); // another window: loads it when needed
//
// Modal windows run through forms::showModal, which returns once the window is unloaded:
//
//   forms::showModal<FindCashReceipts>();   // a fresh instance, destroyed afterwards
//   FindDialog d; forms::showModal(d);      // a caller-owned one, readable afterwards
//
// Tests drive modal windows without blocking through a forms::ModalScript (below).

#include "platform/forms/Twips.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include <QAbstractButton>
class QMdiArea;
class QMdiSubWindow;

namespace forms {

// Why a window is being unloaded (VB's UnloadMode).
enum UnloadMode : int {
    vbFormControlMenu = 0,  // the close box (or Alt+F4)
    vbFormCode = 1,         // unload() from code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,      // the main window is closing
    vbFormOwner = 5,
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs Form_Load once; does nothing when the window is loaded already.
    void load();
    bool isLoaded() const { return loaded_; }
    // Unloads: Form_QueryUnload then Form_Unload, either of which may refuse by setting
    // cancel; returns false when refused. An unloaded window is hidden; a child window is
    // destroyed afterwards (a new instance is made on its next use).
    bool unload(int mode = vbFormCode);

    // Key preview: the window's Form_KeyDown / Form_KeyPress / Form_KeyUp see every key
    // before the control that has the focus; a key the window consumes (code or character set
    // to 0) reaches no control. A Tab that moves the focus on is no key the window sees, as it
    // is none the control sees (Keys.h). Without key preview the window sees no keys.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // Enter presses the default button (unless the focus is on a button, which Enter presses
    // itself, or on a multi-line box); Esc presses the cancel button; both anywhere in the window.
    void setDefaultButton(QAbstractButton* b) { defaultButton_ = b; }
    void setCancelButton(QAbstractButton* b) { cancelButton_ = b; }
    QAbstractButton* defaultButton() const { return defaultButton_; }
    QAbstractButton* cancelButton() const { return cancelButton_; }
    // Esc closes the window as its close box does (a dialog's way), wherever the focus is in
    // it, except while a drop-down or one of its pop-up lists (Keys.h) shows: there Esc is the
    // list's key.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    // The order Tab moves the focus in follows the window's layouts (layoutOrder in
    // FormLayout.h), set as the window loads, before Form_Load: each control after the one
    // placed before it, top to bottom and left to right as the rows are given.
    void setTabOrderByLayout(bool on) { tabOrderByLayout_ = on; }

    // The window's client area and position in twips; a child window moves its MDI frame. A
    // modal window placed by its Form_Load opens there instead of in the middle of the screen.
    void setClientSizeTwips(int width, int height);
    void placeAt(int leftTwips, int topTwips);
    // The MDI frame holding this window in the MDI area (nullptr for top-level windows).
    QMdiSubWindow* subWindow() const;

    // Key preview entry points (used by the layer's key filter).
    bool previewKeyPress(QWidget* target, QKeyEvent* e);
    bool previewKeyRelease(QKeyEvent* e);

    QSize sizeHint() const override;
    // A window whose controls are placed at fixed positions (no layout) needs its whole client
    // size: its frame scrolls rather than squeezing it and cutting its controls off.
    QSize minimumSizeHint() const override;

signals:
    // After Form_Unload has run and the window goes.
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(bool& cancel, int unloadMode) {}
    virtual void Form_Unload(bool& cancel) {}
    virtual void Form_KeyDown(int& keyCode, int shift) {}
    virtual void Form_KeyPress(int& keyAscii) {}
    virtual void Form_KeyUp(int& keyCode, int shift) {}
    // Runs after a successful unload: a child window leaves the registry and is destroyed.
    virtual void afterUnload() {}

    void closeEvent(QCloseEvent* e) override;

private:
    bool runUnload(int mode);
    bool loaded_ = false;
    bool loading_ = false;
    bool closing_ = false;
    bool keyPreview_ = false;
    bool escapeCloses_ = false;
    bool tabOrderByLayout_ = false;
    QSize clientSize_;
    std::optional<QPoint> placedAt_;  // where the load placed a top-level window (pixels)
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
    friend class ModalScript;
    friend void showModal(Form&);
};

// The first stop of a window: the first control of its focus chain where Tab stops (shown,
// enabled, taking the focus by Tab); nullptr when none is.
QWidget* firstTabStop(QWidget& window);
// Gives the window's first stop the focus, as Tab gives it; false when the window has none.
bool focusFirstTabStop(QWidget& window);

// The focus a window shown over the active one (a modal window, a message box) leaves there:
// taken as the window is about to show, given back once it has closed. The window that was
// active is activated again (a window manager does so later, and not always; a display without
// one never does), with the focus on the control that had it, unless the focus of that window
// went to another of its controls meanwhile (a finder's choice that brought another window
// forward keeps it there).
class FocusReturn {
public:
    FocusReturn();
    void giveBack();

private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> control_;
};

// ---- Child windows ------------------------------------------------------------------------

// A child window of the main window: one instance per class, created and loaded on first
// use, shown in the MDI area (or as a top-level window when none is set, as in tests),
// destroyed when unloaded. In the MDI area the window sits in a scroll frame inside its MDI
// frame: the MDI frame opens at the window's size (its client size, or what its layout needs
// when that is more), within the visible MDI area, and a window larger than the area scrolls
// instead of being cut off or squeezed. The window opens in front with the focus on its first
// stop (unless its load gave the focus to a control of its own), and comes back in front (chosen
// again from the menu, reached by Ctrl+Tab) with the focus on the control that had it when another
// window came forward; the frames never keep the focus: a click on the window's bare background
// leaves it on the control that had it.
class ChildWindow : public Form {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);
    // Whether the MDI frame offers a maximise button (set before the window is shown).
    void setMaximizeButton(bool on) { maximizeButton_ = on; }
    bool maximizeButton() const { return maximizeButton_; }

protected:
    void afterUnload() override;

private:
    bool maximizeButton_ = true;
};

// The main window's MDI area; child windows open in it.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

namespace detail {
ChildWindow* findChildWindow(std::type_index type);
void openChildWindow(std::type_index type, ChildWindow* w);  // registers, places, loads, shows
void bringToFront(ChildWindow* w);
} // namespace detail

// The window's one instance, loaded (and shown) on first use.
template <class T>
T& child()
{
    static_assert(std::is_base_of_v<ChildWindow, T>);
    if (auto* w = detail::findChildWindow(typeid(T)))
        return static_cast<T&>(*w);
    T* w = new T();
    detail::openChildWindow(typeid(T), w);
    return *w;
}
// child<T>() brought to the front: the menu's way to open a child window.
template <class T>
T& showChild()
{
    T& w = child<T>();
    detail::bringToFront(&w);
    return w;
}
// The instance when it is loaded, else nullptr (no load).
template <class T>
T* loadedChild()
{
    return static_cast<T*>(detail::findChildWindow(typeid(T)));
}
// Every loaded child window, oldest first.
QList<ChildWindow*> childWindows();
// Unloads every child window (the main window's close); false when one refused.
bool unloadChildWindows(int mode = vbFormMDIForm);

// ---- Modal windows ------------------------------------------------------------------------

// A window shown modally (editors, finders, dialogs): centred, above the others, and the
// caller goes on only once it is unloaded.
class ModalWindow : public Form {
    Q_OBJECT
public:
    explicit ModalWindow(QWidget* parent = nullptr);
};

// Loads the window (Form_Load), shows it modally and returns when it has been unloaded.
// Showing a window again loads it again. A window larger than the screen is shown in a
// frame that fits the screen, and scrolls in it; afterwards it is a window of its own again.
void showModal(Form& window);
template <class T, class... Args>
void showModal(Args&&... args)
{
    T w(std::forward<Args>(args)...);
    showModal(static_cast<Form&>(w));
}

// Tests: while a ModalScript lives, showModal does not block. It loads the window, records
// it, and hands it to the next queued handler inside the modal call; when the handler
// returns (or none is queued) and the window is still loaded, it is closed as by its close
// box, and showModal returns. A window that refuses to close is hidden all the same and
// listed in failures().
//
//   forms::ModalScript modal;
//   modal.next<FindCashReceipts>([](FindCashReceipts& f) {
//       f.DocNoTxt.setText("12");
//       f.OkBttn.click();           // its handler opens the voucher and unloads the dialog
//   });
//   receipts.EditBttn.click();
//   EXPECT_EQ(modal.shown(), QStringList{"FindCashReceipts"});
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    void next(std::function<void(Form&)> handler);
    template <class T>
    void next(std::function<void(T&)> handler)
    {
        next([this, h = std::move(handler)](Form& f) {
            if (auto* t = dynamic_cast<T*>(&f))
                h(*t);
            else
                failures_ << QStringLiteral("unexpected window %1").arg(f.objectName());
        });
    }
    int pending() const { return static_cast<int>(queue_.size()); }

    // objectName of each window shown modally, in order.
    const QStringList& shown() const { return shown_; }
    const QStringList& failures() const { return failures_; }

    static ModalScript* active();
    void run(Form& window);  // used by showModal

private:
    std::deque<std::function<void(Form&)>> queue_;
    QStringList shown_;
    QStringList failures_;
};

// ---- Busy pointer -------------------------------------------------------------------------

// VB's Screen.MousePointer: 11 the hourglass, 0 the default pointer.
enum MousePointer : int { vbDefault = 0, vbHourglass = 11 };
void setMousePointer(int pointer);
int mousePointer();

// The hourglass for the life of the object (restored on every way out).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Names a control as the design does: objectName, and its parent when given. Controls are
// members of their window; declare a container (frame, picture box) before the controls
// placed in it, so that members are destroyed before their containers.
template <class W>
W& name(W& widget, const char* objectName, QWidget* parent = nullptr)
{
    widget.setObjectName(QString::fromLatin1(objectName));
    if (parent)
        widget.setParent(parent);
    return widget;
}
// Control arrays (std::array<forms::OptionButton, 2> RecOpt): element i has the objectName
// "RecOpt[i]", and one handler takes the index, RecOpt_Click(int index) (ConnectHandlers).
QString arrayElementName(const QString& arrayName, int index);
// Splits an element's objectName ("RecOpt[1]") into the array's name and the index; false
// for a name that is not an element's.
bool splitArrayElementName(const QString& objectName, QString* arrayName, int* index);

// Names one element of a control array, and places it in parent when given.
template <class W>
W& name(W& widget, const char* arrayName, int index, QWidget* parent = nullptr)
{
    widget.setObjectName(arrayElementName(QString::fromLatin1(arrayName), index));
    if (parent)
        widget.setParent(parent);
    return widget;
}
// Names every element of a control array, in order from 0, and places each in parent when
// given:  forms::nameArray(RecOpt, "RecOpt", &Picture1);
template <class Array>
Array& nameArray(Array& controls, const char* arrayName, QWidget* parent = nullptr)
{
    int index = 0;
    for (auto& control : controls)
        name(control, arrayName, index++, parent);
    return controls;
}

} // namespace forms
