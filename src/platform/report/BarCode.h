#pragma once
// Bar codes of the page layouts: a field drawn as Code 39 bars (zint encodes it).

#include <QString>

#include <vector>

namespace report {

// The modules of the Code 39 symbol of a text, left to right, true for a bar; the framing
// asterisks of a stored code ("*01010001*") are its start and stop characters. Empty when the
// text holds a character Code 39 has not (quotes, "#", ...) or is empty; letters of either case
// are coded as capitals.
std::vector<bool> Code39Modules(const QString& text);

} // namespace report
