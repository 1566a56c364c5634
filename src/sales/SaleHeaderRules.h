#pragma once
// The typed header amounts of the sales windows (`AddTax`, `Discount`, `Carriage`, `Received`)
// as plain functions of text and key: which keys a box takes, what it shows on entry and on
// leaving, and whether a hidden one shows; and the references whose leaving fetches a date.
//
//   keyAscii = SaleAmountKey(Carriage.text(), keyAscii, AmountBox::Carriage);   // KeyPress
//   Carriage.setText(CarriageOnEntry(Carriage.text()));                         // GotFocus

#include "documents/LinkedDocumentDate.h"

#include <QString>

#include <optional>

namespace sales {

enum class AmountBox { AddTax, Discount, Carriage, Received };

// The amount above which a box takes only Backspace (an amount of exactly this value too).
inline constexpr double kAmountBoxLimit = 9999999;

inline constexpr const char* kCarriageNotNumericText = "Carriage must be a numeric figure.";
inline constexpr const char* kCarriageNotNumericTitle = "Numeric Carriage";

// The key rule of an amount box: the character `keyAscii` typed into `text` (the whole text,
// selection included), or 0 when refused. Below the limit: Backspace, the digits, the point
// while the text holds none, and in Carriage the minus sign (anywhere); at or above it
// (the value the text starts with) only Backspace. Enter and the other control characters are
// refused; Tab passes, since it only moves the focus on.
int SaleAmountKey(const QString& text, int keyAscii, AmountBox box);

// A text that is only a minus sign: a negative carriage being typed, which counts as 0 in the
// totals and is left as it is until more is typed or the box is left.
bool NegativeBeingTyped(const QString& text);

// Carriage on getting the focus: a number rewritten "#0.00" (a negative in parentheses with a
// leading minus); any other text unchanged.
QString CarriageOnEntry(const QString& text);
// Carriage on leaving: a number rewritten "#0.00; (#0.00)"; none for a text that is no number
// (the box then takes "0.00" and says kCarriageNotNumericText).
std::optional<QString> CarriageOnLeave(const QString& text);
// The other three on leaving: a number rewritten "0.00; (0.00)"; any other text unchanged.
QString AmountOnLeave(const QString& text);

// Whether a typed amount box shows: the boxes the window shows, and a box it hides that holds
// an amount other than zero (a stored document's), so that the totals it enters are seen.
bool AmountBoxShown(bool shownByWindow, const QString& text);

// The reference of the two invoice windows: the customer's order number names a sale order
// (CustomerOrderLink, DeliveryChallanRules.h); the return's `D1` names the invoice returned
// (ReturnedInvoiceLink, SaleReturnRules.h).

} // namespace sales
