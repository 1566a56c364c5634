#pragma once
// How a document window's boxes and grid cells are read as numbers, written once for every
// window: the figure a total shows, the signed amount a save stores, the value written into an
// amount or whole-number column.

#include "platform/db/Value.h"

#include <QString>

#include <optional>

namespace documents {

// The leading number of a text, blanks skipped; 0 when the text does not begin with a number,
// so a total in parentheses reads 0.
double PlainReading(const QString& box);
// The whole text as a signed amount: parentheses or a minus make it negative.
double SignedReading(const QString& box);
// The value a box's text writes into an amount column: Null for a blank text, the amount
// (parentheses negative) for a numeric one; a text that is not a number is passed on as text,
// which the column refuses (the save then fails and writes nothing).
db::Value AmountValue(const QString& box);
// The same for a whole-number column (codes, serial numbers).
db::Value WholeValue(const QString& box);

// Amounts carry two decimals in every window: the text an amount box or cell keeps once the
// user has typed it, the amount rounded half away from zero to two decimals ("0.005" gives
// "0.01", "(5.125)" gives "-5.13"). A text that is empty or not a number is kept as it is.
QString AmountEntry(const QString& typed);

// The key rule of the amount boxes (discount, additional tax, carriage, amount received or
// paid, a voucher's advance): the character `keyAscii` typed into `text` (the box's text without
// any selection the character replaces, forms::TextBox::textReplacingSelection) at `cursor`.
// Digits, one decimal point and (with `takesMinus`) a leading minus are taken while the text is
// shorter than kAmountBoxLength; Backspace and other control keys pass; anything else is refused
// (0). Pasted text goes through the same rule, a character at a time.
inline constexpr int kAmountBoxLength = 14;
int AmountBoxKey(const QString& text, int cursor, int keyAscii, bool takesMinus = true);

// The start of an amount being typed ("-", ".", "-.", blanks aside): the totals leave a box that
// holds it as it is, so that its digits can follow.
bool AmountBeingTyped(const QString& text);
// What a typed amount box shows once the totals are worked out: `computed` when it differs from
// the box's text, nothing (the box and its caret stay) when it is the same or the box holds the
// start of an amount being typed.
std::optional<QString> TypedAmountShown(const QString& box, const QString& computed);

// True when a grid row's key names nothing (Null or blank): such rows are dropped by a save
// and skipped by the checks.
bool IsBlankKey(const db::Value& key);

} // namespace documents
