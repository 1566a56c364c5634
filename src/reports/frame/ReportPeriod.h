#pragma once
// The period a report window opens with: today in both date boxes when today falls within the
// session's financial year, else the year's first and last days.

#include "platform/forms/DatePicker.h"

#include <QDate>

namespace reports {

void ShowDefaultPeriod(forms::DatePicker& from, forms::DatePicker& to, const QDate& today = QDate::currentDate());

} // namespace reports
