#pragma once
// VB-style text helpers: the one implementation of number and date formatting, numeric
// reading and integer conversion that every window, query and layout uses. Nothing here
// depends on the machine's locale.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace text {

// VB's Format for numbers: "0.00;(0.00)", "#,##0.00; (#,##0.00)", "#,##0", "0", "Fixed",
// "Standard", "Percent", ... Sections are separated by ';' (positive;negative;zero);
// rounding is half away from zero, as VB's Format rounds.
QString Format(double value, const QString& format);
// VB's Format for dates: "MM-dd-yyyy", "mmm d, yyyy", "mmmm dd, yyyy", "dd-mm-yyyy",
// "dd-MM-yy", "Short Date", "Long Date", ... (VB date letters, case-insensitive where VB is:
// "mm" next to "h" or ":" is minutes, elsewhere months).
QString Format(const QDate& date, const QString& format);
QString Format(const QDateTime& dateTime, const QString& format);
// Format of a text, as VB does with a string argument: a numeric text is formatted as a
// number, a date text as a date; any other text comes back unchanged.
QString Format(const QString& value, const QString& format);
// The plain text form of a number (VB's CStr, and Format with an empty format): up to 15
// significant digits, no grouping, no trailing zeros, "-" for negatives, "1E+20"/"1E-05"
// beyond that range.
QString CStr(double value);

// The one numeric notation: optional sign, digits with optional grouping commas, one decimal
// point, optional exponent; an amount in parentheses is negative; blanks around are ignored.
// IsNumeric and CDbl always agree: IsNumeric(t) == CDbl(t).has_value().
bool IsNumeric(const QString& text);
std::optional<double> CDbl(const QString& text);
// VB's Val: the leading number of a text (0 when there is none); reads grouping commas and
// parentheses as CDbl does, so Val(t) == *CDbl(t) whenever IsNumeric(t).
double Val(const QString& text);

// VB's CLng / CInt: round half to even, then range-check; nullopt when out of range (VB's
// "Overflow") or not a finite number.
std::optional<std::int32_t> CLng(double value);
std::optional<std::int16_t> CInt(double value);
std::optional<std::int32_t> CLng(const QString& text);
std::optional<std::int16_t> CInt(const QString& text);

// Round half away from zero to a number of decimals (money on screen and in reports).
double RoundHalfAway(double value, int decimals);
// Round half to even (VB's Round).
double RoundHalfEven(double value, int decimals);

// Dates. IsoDate/FromIso are the form the database stores ("yyyy-MM-dd", and
// "yyyy-MM-dd HH:mm:ss" where a time is kept).
QString IsoDate(const QDate& date);
QString IsoDateTime(const QDateTime& dateTime);
std::optional<QDate> FromIso(const QString& text);
std::optional<QDateTime> FromIsoDateTime(const QString& text);
// The order of the day and the month in a date of numbers only ("03-07-2026").
enum class DateOrder { MonthFirst, DayFirst };
// The date texts the windows show and users type: ISO, "MM-dd-yyyy" and "MM/dd/yyyy"
// (the design's literal order), "dd-MMM-yyyy", "mmm d, yyyy", "mmmm d, yyyy", "d mmmm yyyy"
// and "d mmm yyyy". Day first, the numeric forms are "dd-MM-yyyy" and "dd/MM/yyyy", the order
// in which the program shows dates: "03-07-2026" is 3 July 2026, "12/13/2026" no date. Day
// and month take one or two digits, the year four.
std::optional<QDate> ParseDate(const QString& text, DateOrder order = DateOrder::MonthFirst);
bool IsDate(const QString& text);

} // namespace text
