#include "platform/forms/DatePicker.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Keys.h"

#include <QFocusEvent>

namespace forms {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent), min_(1900, 1, 1), max_(9999, 12, 31)
{
    setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    setCalendarPopup(true);
    internal_ = true;
    setDateRange(min_, max_);
    setDate(QDate::currentDate());
    internal_ = false;
    last_ = date();
    connect(this, &QDateEdit::dateChanged, this, &DatePicker::dateChangedSlot);
    binding_.show = [this](const db::Value& v) {
        dataChanged_ = false;  // before the Change this raises
        loading_ = true;
        setValue(v.toDate());
        loading_ = false;
    };
}

QDate DatePicker::value() const { return empty_ ? QDate() : date(); }

// The empty picker shows a blank text: its value is a marker day just before the range,
// which only it can reach.
void DatePicker::setEmpty(bool on)
{
    internal_ = true;
    if (on) {
        setMinimumDate(min_.addDays(-1));
        setSpecialValueText(QStringLiteral(" "));
        setDate(min_.addDays(-1));
    } else {
        setSpecialValueText(QString());
        setMinimumDate(min_);
    }
    empty_ = on;
    internal_ = false;
}

void DatePicker::setValue(const QDate& d)
{
    if (!d.isValid()) {
        if (!empty_) {
            setEmpty(true);
            dateChangedSlot(QDate());
        }
        return;
    }
    if (empty_) {
        setEmpty(false);
        internal_ = true;
        setDate(d);
        internal_ = false;
        dateChangedSlot(date());
        return;
    }
    setDate(d);
}

void DatePicker::setRange(const QDate& min, const QDate& max)
{
    min_ = min;
    max_ = max;
    internal_ = true;
    setMaximumDate(max);
    setMinimumDate(empty_ ? min.addDays(-1) : min);
    internal_ = false;
    if (!empty_ && date() != last_)
        dateChangedSlot(date());
}

void DatePicker::dateChangedSlot(const QDate& d)
{
    if (internal_)
        return;
    if (empty_ && d.isValid() && d != min_.addDays(-1))
        setEmpty(false);
    const QDate v = value();
    if (v == last_)
        return;
    last_ = v;
    if (!loading_) {
        dataChanged_ = true;
        if (binding_.bound())
            binding_.write(db::Value(v));
    }
    emit Change();
}

void DatePicker::setDataSource(const DataSource& source) { binding_.setSource(source); }
void DatePicker::setDataField(const QString& field) { binding_.setField(field); }

bool DatePicker::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && detail::raiseKeyPress(this, static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyRelease && detail::raiseKeyRelease(this, static_cast<QKeyEvent*>(e)))
        return true;
    return QDateEdit::event(e);
}

// Tab and Shift+Tab leave the picker, as they leave a box: the day, month and year are reached
// with the cursor keys, never by Tab.
bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    if (detail::gainFocus(this, e))
        emit GotFocus();
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    QDateEdit::focusOutEvent(e);
    if (detail::loseFocus(this, e))
        emit LostFocus();
}

} // namespace forms
