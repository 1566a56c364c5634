#pragma once
// forms::DatePicker: a date (no time) or empty, with a text format and a range. Change fires
// whenever the value changes (by the user, by code, or a bound field following its row).
//
//   forms::DatePicker TranDate;
//   TranDate.setRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
//   TranDate.setValue(QDate::currentDate());

#include "platform/forms/DataControl.h"

#include <QDate>
#include <QDateEdit>

namespace forms {

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date shown; a null QDate when the picker is empty.
    QDate value() const;
    // Shows a date (kept within the range); a null date empties the picker.
    void setValue(const QDate& date);
    void setRange(const QDate& min, const QDate& max);
    QDate minDate() const { return min_; }
    QDate maxDate() const { return max_; }
    // The text format, in Qt's date letters ("dd-MMM-yyyy" unless set).
    void setFormat(const QString& qtFormat) { setDisplayFormat(qtFormat); }

    void setDataSource(const DataSource& source);
    void setDataField(const QString& field);
    const QString& dataField() const { return binding_.field(); }
    bool dataChanged() const { return dataChanged_; }
    void setDataChanged(bool on) { dataChanged_ = on; }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void dateChangedSlot(const QDate& d);
    void setEmpty(bool on);
    detail::FieldBinding binding_;
    QDate min_;
    QDate max_;
    QDate last_;
    bool empty_ = false;
    bool internal_ = false;
    bool loading_ = false;
    bool dataChanged_ = false;
};

} // namespace forms
