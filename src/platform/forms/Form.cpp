#include "platform/forms/Form.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include "platform/forms/Twips.h"

#include <map>
#include <vector>

namespace forms {

namespace {

// Window-level keys: a Form sees a key before the widget it is sent to. Installed once on
// the application. Qt offers a key to the parents of a widget that ignores it; the window
// must see each key once, so a second offer of the same event to an ancestor is skipped.
class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
            return false;
        if (detail::replayingKey() || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (e == lastEvent_ && t == lastType_ && lastReceiver_ && w != lastReceiver_ && w->isAncestorOf(lastReceiver_))
            return false;
        lastEvent_ = e;
        lastType_ = t;
        lastReceiver_ = w;
        Form* f = nullptr;
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if ((f = qobject_cast<Form*>(p)))
                break;
        }
        if (!f)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        return t == QEvent::KeyPress ? f->previewKeyPress(w, ke) : f->previewKeyRelease(ke);
    }

private:
    const QEvent* lastEvent_ = nullptr;
    QEvent::Type lastType_ = QEvent::None;
    QPointer<QWidget> lastReceiver_;
};

void installKeyFilter()
{
    static KeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

struct ChildEntry {
    std::type_index type;
    QPointer<ChildWindow> window;
};

std::vector<ChildEntry>& registry()
{
    static std::vector<ChildEntry> r;
    return r;
}

QPointer<QMdiArea>& area()
{
    static QPointer<QMdiArea> a;
    return a;
}

void prune()
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const ChildEntry& e) { return e.window.isNull(); }),
            r.end());
}

std::vector<ModalScript*>& modalScripts()
{
    static std::vector<ModalScript*> s;
    return s;
}

int currentPointer = vbDefault;

// The frame a window scrolls in: a child window's inside its MDI frame, or a modal window
// larger than the screen. A window larger than the room it gets is never cut off nor
// squeezed below what its layout needs.
class ScrollFrame : public QScrollArea {
public:
    explicit ScrollFrame(Form* window)
    {
        setObjectName(window->objectName() + QStringLiteral("Frame"));
        setFrameShape(QFrame::NoFrame);
        // Tab stops at the window's controls, never at the frame; the frame still takes the
        // focus it is given, which brings its window in front when it opens, and passes it on
        // at once: to the window's control that had it last (a click on the window's bare
        // background gives the frame the focus), else to the window's first stop.
        setFocusPolicy(Qt::ClickFocus);
        setWidgetResizable(true);
        setWidget(window);
        setWindowTitle(window->windowTitle());
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now == this)
                passFocusOn();
            else if (now && widget() && widget()->isAncestorOf(now))
                lastFocus_ = now;
        });
    }
    // The whole window, however large (a scroll area otherwise asks for a fraction of it).
    QSize sizeHint() const override
    {
        const QWidget* w = widget();
        if (!w)
            return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(f, f);
    }

protected:
    // The MDI frame (or the title bar) shows this frame's caption: it follows the window's.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == widget() && e->type() == QEvent::WindowTitleChange)
            setWindowTitle(widget()->windowTitle());
        // What the window's layout needs may grow once its controls are polished: the frame
        // then gives it that room again (and its scroll bars follow).
        if (o == widget() && e->type() == QEvent::LayoutRequest)
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        return QScrollArea::eventFilter(o, e);
    }
    // The close box closes this frame: the window decides (it may refuse).
    void closeEvent(QCloseEvent* e) override
    {
        if (widget() && !widget()->close())
            e->ignore();
        else
            e->accept();
    }

private:
    void passFocusOn()
    {
        QWidget* window = widget();
        if (!window)
            return;
        if (lastFocus_ && window->isAncestorOf(lastFocus_) && lastFocus_->isVisible() && lastFocus_->isEnabled())
            lastFocus_->setFocus(Qt::OtherFocusReason);
        else
            focusFirstTabStop(*window);
    }
    QPointer<QWidget> lastFocus_;
};

// Sizes a child window's MDI frame to hold the whole window, within the visible MDI area;
// what does not fit scrolls.
void fitChildFrame(QMdiSubWindow* sub)
{
    QSize size = sub->sizeHint();
    QMdiArea* a = sub->mdiArea();
    if (!a || !a->isVisible())
        return sub->resize(size);
    const QSize room = a->viewport()->size();
    const int bar = sub->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sub);
    // A scroll bar along one side takes room from the other.
    const bool tooWide = size.width() > room.width();
    const bool tooHigh = size.height() > room.height();
    if (tooWide && !tooHigh)
        size.rheight() += bar;
    if (tooHigh && !tooWide)
        size.rwidth() += bar;
    sub->resize(size.boundedTo(room));
}

} // namespace

QWidget* firstTabStop(QWidget& window)
{
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (window.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && w->isVisibleTo(&window) && w->isEnabled())
            return w;
    }
    return nullptr;
}

bool focusFirstTabStop(QWidget& window)
{
    QWidget* stop = firstTabStop(window);
    if (!stop)
        return false;
    stop->setFocus(Qt::TabFocusReason);
    return true;
}

FocusReturn::FocusReturn() : owner_(QApplication::activeWindow()), control_(QApplication::focusWidget()) {}

void FocusReturn::giveBack()
{
    if (!owner_ || !owner_->isVisible())
        return;
    QWidget* now = owner_->focusWidget();
    if (control_ && control_->window() == owner_ && control_->isVisible() && control_->isEnabled()
        && (!now || now == control_))
        control_->setFocus(Qt::OtherFocusReason);
    owner_->activateWindow();
}

// ---- Form ---------------------------------------------------------------------------------

Form::Form(QWidget* parent) : QWidget(parent) { installKeyFilter(); }

Form::~Form() = default;

void Form::load()
{
    if (loaded_ || loading_)
        return;
    loading_ = true;
    loaded_ = true;
    placedAt_.reset();
    if (tabOrderByLayout_)
        tabOrder(layoutOrder(*this));
    Form_Load();
    loading_ = false;
}

bool Form::unload(int mode) { return runUnload(mode); }

bool Form::runUnload(int mode)
{
    if (closing_)
        return true;
    if (!loaded_) {
        closing_ = true;
        if (QMdiSubWindow* sub = subWindow())
            sub->close();
        else if (isVisible())
            close();
        closing_ = false;
        return true;
    }
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel)
        return false;
    cancel = false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    loaded_ = false;
    closing_ = true;
    emit unloaded();
    if (QMdiSubWindow* sub = subWindow())
        sub->close();
    else if (isVisible())
        close();
    closing_ = false;
    afterUnload();
    return true;
}

void Form::closeEvent(QCloseEvent* e)
{
    if (closing_ || !loaded_) {
        e->accept();
        return;
    }
    if (runUnload(vbFormControlMenu))
        e->accept();
    else
        e->ignore();
}

QSize Form::sizeHint() const
{
    return clientSize_.isValid() ? clientSize_ : QWidget::sizeHint();
}

QSize Form::minimumSizeHint() const
{
    if (!layout() && clientSize_.isValid())
        return clientSize_;
    return QWidget::minimumSizeHint();
}

void Form::setClientSizeTwips(int w, int h)
{
    clientSize_ = QSize(px(w), px(h));
    resize(clientSize_);
    if (QMdiSubWindow* sub = subWindow())
        fitChildFrame(sub);
}

void Form::placeAt(int l, int t)
{
    if (QMdiSubWindow* sub = subWindow()) {
        sub->move(px(l), px(t));
    } else {
        move(px(l), px(t));
        placedAt_ = QPoint(px(l), px(t));
    }
}

QMdiSubWindow* Form::subWindow() const
{
    // In its scroll frame: the window, the frame's viewport, the frame, the MDI frame.
    QWidget* p = parentWidget();
    if (p && dynamic_cast<ScrollFrame*>(p->parentWidget()))
        p = p->parentWidget()->parentWidget();
    return qobject_cast<QMdiSubWindow*>(p);
}

bool Form::previewKeyPress(QWidget* target, QKeyEvent* e)
{
    if (keyPreview_ && !tabMovesFocus(target, *e)) {
        int code = vbKeyCode(*e);
        const int shift = vbShift(e->modifiers());
        if (code != 0) {
            Form_KeyDown(code, shift);
            if (code == 0)
                return true;
        }
        const int ascii = vbKeyAscii(*e);
        if (ascii != 0) {
            int a = ascii;
            Form_KeyPress(a);
            if (a == 0)
                return true;
            if (a != ascii) {
                detail::deliverChar(target, a);
                return true;
            }
        }
    }
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier && defaultButton_
        && defaultButton_->isEnabled() && defaultButton_->isVisible()) {
        QWidget* fw = QApplication::focusWidget();
        if (!fw)
            fw = target;
        if (!qobject_cast<QAbstractButton*>(fw) && !qobject_cast<QPlainTextEdit*>(fw)
            && !qobject_cast<QTextEdit*>(fw)) {
            defaultButton_->click();
            return true;
        }
    }
    if (e->key() == Qt::Key_Escape && cancelButton_ && cancelButton_->isEnabled() && cancelButton_->isVisible()) {
        cancelButton_->click();
        return true;
    }
    if (e->key() == Qt::Key_Escape && escapeCloses_ && target->window() == window() && !QApplication::activePopupWidget()
        && !popUpListShown(*this)) {
        // After the key has been taken: the window goes as by its close box.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool Form::previewKeyRelease(QKeyEvent* e)
{
    if (!keyPreview_)
        return false;
    int code = vbKeyCode(*e);
    if (code == 0)
        return false;
    Form_KeyUp(code, vbShift(e->modifiers()));
    return code == 0;
}

// ---- Child windows ------------------------------------------------------------------------

ChildWindow::ChildWindow(QWidget* parent) : Form(parent) {}

void ChildWindow::afterUnload()
{
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const ChildEntry& e) { return e.window.isNull() || e.window == this; }),
            r.end());
    // In the MDI area the frame deletes itself and this window when it closes.
    if (!subWindow())
        deleteLater();
}

void setMdiArea(QMdiArea* a) { area() = a; }
QMdiArea* mdiArea() { return area(); }

namespace detail {

ChildWindow* findChildWindow(std::type_index type)
{
    prune();
    for (const auto& e : registry()) {
        if (e.type == type)
            return e.window;
    }
    return nullptr;
}

void openChildWindow(std::type_index type, ChildWindow* w)
{
    registry().push_back({type, w});
    if (QMdiArea* a = area()) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        if (w->maximizeButton())
            flags |= Qt::WindowMaximizeButtonHint;
        QMdiSubWindow* sub = a->addSubWindow(new ScrollFrame(w), flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // No stop of Tab either: Tab and Shift+Tab go round the window's own controls without
        // the MDI frame taking the focus on the way, which it would remember as taken by Tab and
        // so, when the window is activated again (chosen from the menu, Ctrl+Tab), give to the
        // control after or before the one that has it instead of to the frame, which passes it
        // on to the control that had it when the window was left.
        sub->setFocusPolicy(Qt::ClickFocus);
        fitChildFrame(sub);
    }
    QPointer<ChildWindow> guard(w);
    w->load();
    if (!guard || !w->isLoaded())
        return;
    if (QMdiSubWindow* sub = w->subWindow()) {
        // Sized again for the window as loaded, with its controls polished (their fonts and
        // styles are what their sizes are measured with).
        w->ensurePolished();
        fitChildFrame(sub);
        sub->show();
        // The frame lays the window out at once at what it needs, before anything paints.
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(sub->widget(), &relayout);
    }
    w->show();
}

void bringToFront(ChildWindow* w)
{
    if (QMdiSubWindow* sub = w->subWindow()) {
        sub->show();
        if (QMdiArea* a = sub->mdiArea())
            a->setActiveSubWindow(sub);
        sub->raise();
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

} // namespace detail

QList<ChildWindow*> childWindows()
{
    prune();
    QList<ChildWindow*> l;
    for (const auto& e : registry())
        l << e.window.data();
    return l;
}

bool unloadChildWindows(int mode)
{
    bool all = true;
    for (ChildWindow* w : childWindows()) {
        QPointer<ChildWindow> g(w);
        if (g && !w->unload(mode))
            all = false;
    }
    return all;
}

// ---- Modal windows ------------------------------------------------------------------------

ModalWindow::ModalWindow(QWidget* parent) : Form(parent) { setWindowFlags(windowFlags() | Qt::Dialog); }

void showModal(Form& w)
{
    FocusReturn back;
    if (ModalScript* s = ModalScript::active()) {
        s->run(w);
        back.giveBack();
        return;
    }
    w.load();
    if (!w.isLoaded())
        return;
    // A window larger than the screen scrolls in a frame that fits it.
    std::unique_ptr<ScrollFrame> frame;
    const Qt::WindowFlags flags = w.windowFlags();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!w.parentWidget() && screen) {
        if (w.layout())
            w.layout()->activate();
        const QSize size = w.size().expandedTo(w.minimumSizeHint());
        // Room for the window manager's frame and title bar.
        const QSize room = screen->availableGeometry().size() - QSize(16, 48);
        if (size.width() > room.width() || size.height() > room.height()) {
            frame = std::make_unique<ScrollFrame>(&w);
            frame->setWindowFlags(Qt::Dialog | (flags & ~Qt::WindowType_Mask));
            frame->resize(frame->sizeHint().boundedTo(room));
        }
    }
    QWidget& shown = frame ? static_cast<QWidget&>(*frame) : static_cast<QWidget&>(w);
    shown.setWindowModality(Qt::ApplicationModal);
    if (!shown.parentWidget() && screen) {
        if (w.placedAt_) {
            shown.move(*w.placedAt_);
        } else {
            QRect r(QPoint(0, 0), shown.size());
            r.moveCenter(screen->availableGeometry().center());
            shown.move(r.topLeft());
        }
    }
    QEventLoop loop;
    QObject::connect(&w, &Form::unloaded, &loop, &QEventLoop::quit);
    shown.show();
    if (frame)
        w.show();
    if (w.isLoaded())
        loop.exec(QEventLoop::DialogExec);
    if (frame) {
        // The window is the caller's again, as it was.
        frame->hide();
        frame->takeWidget();
        w.setParent(nullptr, flags);
    }
    back.giveBack();
}

ModalScript::ModalScript() { modalScripts().push_back(this); }

ModalScript::~ModalScript()
{
    auto& s = modalScripts();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

ModalScript* ModalScript::active()
{
    auto& s = modalScripts();
    return s.empty() ? nullptr : s.back();
}

void ModalScript::next(std::function<void(Form&)> handler) { queue_.push_back(std::move(handler)); }

void ModalScript::run(Form& w)
{
    shown_ << w.objectName();
    w.load();
    if (!w.isLoaded())
        return;
    w.show();
    if (!queue_.empty()) {
        auto h = std::move(queue_.front());
        queue_.pop_front();
        h(w);
    }
    if (w.isLoaded() && !w.unload(vbFormControlMenu)) {
        failures_ << QStringLiteral("%1 refused to close").arg(w.objectName());
        w.loaded_ = false;
        w.hide();
    }
}

// ---- Busy pointer -------------------------------------------------------------------------

void setMousePointer(int pointer)
{
    if (pointer == currentPointer)
        return;
    if (currentPointer != vbDefault)
        QApplication::restoreOverrideCursor();
    currentPointer = pointer;
    if (pointer == vbHourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer != vbDefault)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
}

int mousePointer() { return currentPointer; }

namespace {
std::vector<int>& busyStack()
{
    static std::vector<int> s;
    return s;
}
} // namespace

BusyPointer::BusyPointer()
{
    busyStack().push_back(currentPointer);
    setMousePointer(vbHourglass);
}

BusyPointer::~BusyPointer()
{
    const int previous = busyStack().back();
    busyStack().pop_back();
    setMousePointer(previous);
}

// ---- Control arrays -------------------------------------------------------------------------

QString arrayElementName(const QString& arrayName, int index)
{
    return QStringLiteral("%1[%2]").arg(arrayName).arg(index);
}

bool splitArrayElementName(const QString& objectName, QString* arrayName, int* index)
{
    static const QRegularExpression element(QStringLiteral("^(.+)\\[([0-9]{1,9})\\]$"));
    const QRegularExpressionMatch m = element.match(objectName);
    if (!m.hasMatch())
        return false;
    if (arrayName)
        *arrayName = m.captured(1);
    if (index)
        *index = m.captured(2).toInt();
    return true;
}

} // namespace forms
