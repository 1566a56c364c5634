#include "platform/forms/Controls.h"

#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>

#include <algorithm>
#include <cmath>
#include <memory>

namespace forms {

QColor colorFromVb(unsigned vbColour)
{
    return QColor(static_cast<int>(vbColour & 0xFF), static_cast<int>((vbColour >> 8) & 0xFF),
                  static_cast<int>((vbColour >> 16) & 0xFF));
}

unsigned vbFromColor(const QColor& colour)
{
    return static_cast<unsigned>(colour.red()) | static_cast<unsigned>(colour.green()) << 8
           | static_cast<unsigned>(colour.blue()) << 16;
}

namespace detail {

void setForeColor(QWidget& w, unsigned vbColour)
{
    const QColor c = colorFromVb(vbColour);
    QPalette p = w.palette();
    p.setColor(QPalette::WindowText, c);  // labels, captions of boxes and frames
    p.setColor(QPalette::ButtonText, c);  // buttons
    p.setColor(QPalette::Text, c);        // the text of text boxes
    w.setPalette(p);
}

unsigned foreColor(const QWidget& w) { return vbFromColor(w.palette().color(QPalette::WindowText)); }

void setFontBold(QWidget& w, bool on)
{
    QFont f = w.font();
    f.setBold(on);
    w.setFont(f);
}

void setFontSize(QWidget& w, double points)
{
    QFont f = w.font();
    f.setPointSizeF(points);
    w.setFont(f);
}

namespace {

class FocusTracker : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> current;
};

FocusTracker* tracker(QWidget* control)
{
    QWidget* host = nullptr;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<Form*>(p)) {
            host = p;
            break;
        }
    }
    if (!host)
        host = control->window();
    auto* t = host->findChild<FocusTracker*>(QStringLiteral("forms_focus"), Qt::FindDirectChildrenOnly);
    if (!t) {
        t = new FocusTracker(host);
        t->setObjectName(QStringLiteral("forms_focus"));
    }
    return t;
}

bool windowReason(const QFocusEvent* e)
{
    const auto r = e->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

bool gainFocus(QWidget* control, const QFocusEvent* e)
{
    FocusTracker* t = tracker(control);
    if (t->current == control)
        return false;
    t->current = control;
    return true;
}

bool loseFocus(QWidget* control, const QFocusEvent* e)
{
    if (windowReason(e))
        return false;
    FocusTracker* t = tracker(control);
    if (t->current != control)
        return false;
    t->current = nullptr;
    return true;
}

} // namespace detail

// Raises the VB key events of a control from its event(); true when the key is consumed.
template <class C>
static bool keyEvents(C* c, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        return detail::raiseKeyPress(c, static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::KeyRelease)
        return detail::raiseKeyRelease(c, static_cast<QKeyEvent*>(e));
    return false;
}

// ---- TextBox ------------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : TextBox(QString(), parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent), last_(text)
{
    QLineEdit::setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, &TextBox::textChangedSlot);
    binding_.show = [this](const db::Value& v) { showValue(v); };
}

void TextBox::setMaxLength(int n)
{
    vbMaxLength_ = n;
    QLineEdit::setMaxLength(n > 0 ? n : 32767);
}

int TextBox::maxLength() const { return vbMaxLength_; }

void TextBox::setPasswordChar(QChar c)
{
    if (c.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet(QString());
    } else {
        setEchoMode(QLineEdit::Password);
        setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(c.unicode()));
    }
}

int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(start);
}

int TextBox::selLength() const { return selectedText().size(); }

QString TextBox::textReplacingSelection() const
{
    QString t = text();
    if (hasSelectedText())
        t.remove(selectionStart(), selectedText().size());
    return t;
}

void TextBox::setSelLength(int length)
{
    const int s = selStart();
    setSelection(s, length);
}

void TextBox::setDataSource(const DataSource& source) { binding_.setSource(source); }
void TextBox::setDataField(const QString& field) { binding_.setField(field); }

QString ShownDate(const db::Value& v, const QString& format)
{
    if (!format.isEmpty() && format.compare(QLatin1String("General Date"), Qt::CaseInsensitive) != 0)
        return v.type() == db::Type::DateTime ? text::Format(v.toDateTime(), format) : text::Format(v.toDate(), format);
    QString shown = text::Format(v.toDate(), QStringLiteral("dd-MM-yyyy"));
    if (v.type() == db::Type::DateTime && v.toDateTime().time() != QTime(0, 0))
        shown += QLatin1Char(' ') + text::Format(v.toDateTime(), QStringLiteral("Long Time"));
    return shown;
}

void TextBox::showValue(const db::Value& v)
{
    dataChanged_ = false;  // before the Change this raises
    loading_ = true;
    const bool number = v.type() == db::Type::Int || v.type() == db::Type::Double;
    if (v.isDate() && !dataFormat_.isEmpty())
        setText(ShownDate(v, dataFormat_));
    else
        setText(number && !dataFormat_.isEmpty() ? text::Format(v.toDouble(), dataFormat_) : v.toString());
    loading_ = false;
}

void TextBox::textChangedSlot(const QString& t)
{
    if (shrinkToFit_)
        fitText();
    if (t == last_)
        return;
    last_ = t;
    if (!loading_) {
        dataChanged_ = true;
        if (binding_.bound())
            binding_.write(db::Value(t));
    }
    emit Change();
}

bool TextBox::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && !detail::replayingKey()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (editCommand(ke))
            return true;
    }
    if (keyEvents(this, e))
        return true;
    return QLineEdit::event(e);
}

bool TextBox::editCommand(QKeyEvent* e)
{
    const bool paste = e->matches(QKeySequence::Paste);
    if (!paste && !e->matches(QKeySequence::SelectAll) && !e->matches(QKeySequence::Copy))
        return false;
    int code = vbKeyCode(*e);
    if (code != 0) {
        emit KeyDown(code, vbShift(e->modifiers()));
        if (code == 0)
            return true;
    }
    if (!paste)
        return QLineEdit::event(e);
    if (!isReadOnly())
        typeText(QGuiApplication::clipboard()->text());
    return true;
}

void TextBox::typeText(const QString& t)
{
    for (const QChar ch : t) {
        if (ch.unicode() < 32)
            continue;
        int a = ch.unicode();
        emit KeyPress(a);
        if (a >= 32)  // not refused (0) nor turned into a key that types nothing here
            insert(QString(QChar(a)));
    }
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly())
            typeText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { typeText(QGuiApplication::clipboard()->text()); });
    }
    menu->exec(e->globalPos());
}

void TextBox::dropEvent(QDropEvent* e)
{
    if (isReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    typeText(e->mimeData()->text());
    e->setDropAction(Qt::CopyAction);  // the source keeps its text
    e->accept();
}

void TextBox::setShrinkToFit(bool on)
{
    if (on == shrinkToFit_)
        return;
    if (on)
        ownSize_ = fittedSize_ = font().pointSizeF();
    shrinkToFit_ = on;
    fitText();
}

QRect TextBox::textRect() const
{
    constexpr int kLineMargin = 2;  // QLineEdit's own room each side of its text
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    return r.adjusted(kLineMargin, 0, -kLineMargin, 0);
}

bool TextBox::textFits(const QString& text, const QFont& f) const
{
    // A line edit scrolls its text once the text's advance, to the next pixel, and one pixel
    // for the cursor pass its room.
    return std::ceil(QFontMetricsF(f).horizontalAdvance(text)) + 1 <= textRect().width();
}

void TextBox::fitText()
{
    if (fitting_ || ownSize_ <= 0)
        return;
    QFont f = font();
    double size = ownSize_;
    f.setPointSizeF(size);
    bool elided = false;
    if (shrinkToFit_) {
        const double minimum = std::min(ownSize_, kFitFontMinimum);
        while (size > minimum && !textFits(displayText(), f)) {
            size = std::max(size - 0.5, minimum);
            f.setPointSizeF(size);
        }
        elided = !textFits(displayText(), f);
    }
    if (font().pointSizeF() != size) {
        fitting_ = true;
        setFont(f);
        fitting_ = false;
    }
    fittedSize_ = size;
    if (elided != elided_) {
        elided_ = elided;
        update();
    }
}

void TextBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() != QEvent::FontChange || fitting_ || !shrinkToFit_)
        return;
    // A size other than the fitted one is the box's own now; a change of weight or face keeps it.
    if (font().pointSizeF() != fittedSize_)
        ownSize_ = font().pointSizeF();
    fitText();
}

void TextBox::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (shrinkToFit_)
        fitText();
}

void TextBox::paintEvent(QPaintEvent* e)
{
    if (!elided_ || !isReadOnly()) {
        QLineEdit::paintEvent(e);
        return;
    }
    // Too wide even in the smallest font: the start of the figure and an ellipsis.
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect r = textRect();
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(panel.palette.color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(displayText(), Qt::ElideRight, r.width()));
}

// ---- MultiLineTextBox ---------------------------------------------------------------------

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::changed);
    binding_.show = [this](const db::Value& v) { showValue(v); };
}

void MultiLineTextBox::setText(const QString& t)
{
    if (t == toPlainText())
        return;
    setPlainText(t);
}

void MultiLineTextBox::setMaxLength(int n)
{
    maxLength_ = n;
    changed();
}

int MultiLineTextBox::selStart() const { return textCursor().selectionStart(); }

void MultiLineTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, static_cast<int>(toPlainText().size())));
    setTextCursor(c);
}

int MultiLineTextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void MultiLineTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int s = c.selectionStart();
    c.setPosition(s);
    c.setPosition(std::clamp(s + length, 0, static_cast<int>(toPlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void MultiLineTextBox::setDataSource(const DataSource& source) { binding_.setSource(source); }
void MultiLineTextBox::setDataField(const QString& field) { binding_.setField(field); }

void MultiLineTextBox::showValue(const db::Value& v)
{
    dataChanged_ = false;  // before the Change this raises
    loading_ = true;
    setText(v.toString());
    loading_ = false;
}

void MultiLineTextBox::changed()
{
    QString t = toPlainText();
    if (maxLength_ > 0 && t.size() > maxLength_) {
        const int pos = std::min(textCursor().position(), maxLength_);
        t.truncate(maxLength_);
        const QSignalBlocker block(this);
        setPlainText(t);
        QTextCursor c = textCursor();
        c.setPosition(pos);
        setTextCursor(c);
    }
    if (t == last_)
        return;
    last_ = t;
    if (!loading_) {
        dataChanged_ = true;
        if (binding_.bound())
            binding_.write(db::Value(t));
    }
    emit Change();
}

bool MultiLineTextBox::event(QEvent* e)
{
    if (keyEvents(this, e))
        return true;
    return QPlainTextEdit::event(e);
}

void MultiLineTextBox::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void MultiLineTextBox::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

void MultiLineTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void MultiLineTextBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---- Label --------------------------------------------------------------------------------

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    binding_.show = [this](const db::Value& v) { setText(v.toString()); };
}

void Label::setDataSource(const DataSource& source) { binding_.setSource(source); }
void Label::setDataField(const QString& field) { binding_.setField(field); }

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---- CommandButton ------------------------------------------------------------------------

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

QSize CommandButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return text().isEmpty() ? hint : QSize(captionWidth(*this), hint.height());
}

bool CommandButton::event(QEvent* e)
{
    if (keyEvents(this, e))
        return true;
    return QPushButton::event(e);
}

void CommandButton::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void CommandButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

// ---- CheckBox -----------------------------------------------------------------------------

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
    connect(this, &QCheckBox::stateChanged, this, &CheckBox::stateChangedSlot);
    binding_.show = [this](const db::Value& v) { showValue(v); };
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::setValue(int v)
{
    setCheckState(v == vbChecked ? Qt::Checked : v == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CheckBox::setDataSource(const DataSource& source) { binding_.setSource(source); }
void CheckBox::setDataField(const QString& field) { binding_.setField(field); }

void CheckBox::showValue(const db::Value& v)
{
    dataChanged_ = false;  // before the Change this raises
    loading_ = true;
    setValue(v.isNull() ? vbGrayed : v.toBool() ? vbChecked : vbUnchecked);
    loading_ = false;
}

void CheckBox::stateChangedSlot(int)
{
    if (!loading_) {
        dataChanged_ = true;
        if (binding_.bound()) {
            const int v = value();
            binding_.write(v == vbGrayed ? db::Value() : db::Value(v == vbChecked));
        }
    }
    emit Click();
}

bool CheckBox::event(QEvent* e)
{
    if (keyEvents(this, e))
        return true;
    return QCheckBox::event(e);
}

void CheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

// ---- OptionButton -------------------------------------------------------------------------

namespace {

// The group of the options placed directly on one container (Qt's own grouping of options
// without a group takes in the options of the frames inside the container too).
constexpr const char* kOptionGroup = "forms_options";

QButtonGroup* optionGroupOf(QWidget& container)
{
    auto* g = container.findChild<QButtonGroup*>(QLatin1String(kOptionGroup), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new QButtonGroup(&container);
        g->setObjectName(QLatin1String(kOptionGroup));
    }
    return g;
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, [this] {
        if (isChecked())
            emit Click();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            takeGroupsStop();
    });
    joinParentsGroup();
}

void OptionButton::joinParentsGroup()
{
    if (QButtonGroup* g = group())
        g->removeButton(this);
    if (QWidget* p = parentWidget()) {
        optionGroupOf(*p)->addButton(this);
        if (isChecked())
            takeGroupsStop();
    }
}

void OptionButton::takeGroupsStop()
{
    const QButtonGroup* g = group();
    if (!g)
        return;
    for (QAbstractButton* b : g->buttons())
        b->setFocusPolicy(b == this ? Qt::FocusPolicy(b->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(b->focusPolicy() & ~Qt::TabFocus));
}

void OptionButton::setValue(bool on)
{
    if (on) {
        if (!isChecked())
            setChecked(true);
        emit Click();
    } else if (isChecked()) {
        // The one chosen option of a group is cleared with the group open for a moment.
        QButtonGroup* g = group();
        if (g)
            g->setExclusive(false);
        setChecked(false);
        if (g)
            g->setExclusive(true);
    }
}

bool OptionButton::event(QEvent* e)
{
    if (keyEvents(this, e))
        return true;
    const bool handled = QRadioButton::event(e);
    if (e->type() == QEvent::ParentChange)
        joinParentsGroup();
    return handled;
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent* e)
{
    QRadioButton::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

void RefocusSelected(QWidget& box)
{
    box.setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->selectAll();
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(&box))
        lines->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(&box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&box))
        spin->selectAll();
}

// ---- Frame, PictureBox --------------------------------------------------------------------

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {}

void PictureBox::setPicture(const QPixmap& p)
{
    picture_ = p;
    update();
}

void PictureBox::setStretch(bool on)
{
    stretch_ = on;
    update();
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (picture_.isNull())
        return;
    QPainter p(this);
    if (stretch_)
        p.drawPixmap(contentsRect(), picture_);
    else
        p.drawPixmap(contentsRect().topLeft(), picture_);
}

void PictureBox::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    raise();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        emit Click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QFrame::mouseDoubleClickEvent(e);
    emit DblClick();
}

// ---- ComboBox -----------------------------------------------------------------------------

ComboBox::ComboBox(Style style, QWidget* parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    setComboStyle(style);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::Click);
}

void ComboBox::setComboStyle(Style style)
{
    setEditable(style == vbComboDropdown);
    if (QLineEdit* le = lineEdit())
        connect(le, &QLineEdit::textEdited, this, &ComboBox::Change, Qt::UniqueConnection);
}

void ComboBox::AddItem(const QString& item, int data) { addItem(item, data); }

int ComboBox::itemData(int index) const { return QComboBox::itemData(index).toInt(); }

void ComboBox::setItemData(int index, int data) { QComboBox::setItemData(index, data); }

void ComboBox::setText(const QString& t)
{
    const int i = findText(t, Qt::MatchFixedString);
    if (i >= 0) {
        setCurrentIndex(i);
        return;
    }
    setCurrentIndex(-1);
    if (isEditable()) {
        setEditText(t);
        emit Change();
    }
}

bool ComboBox::event(QEvent* e)
{
    if (keyEvents(this, e))
        return true;
    return QComboBox::event(e);
}

void ComboBox::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

} // namespace forms
