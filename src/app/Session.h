#pragma once
// Filling the session context from the rows the user chose at login. The login window and the
// test fixture both use it, so that a test session holds exactly what a login gives.

#include "app/Parent.h"

#include "platform/db/Recordset.h"

#include <QString>

#include <cstdint>

namespace app {

// Sets the members the login owns, in the login's order: the user (name and id), then from
// the current row of `financialYear` (a `FinancialYear` row) the year, then from the current
// row of `company` (a `Companies` row) the company header, the print layouts, the currency,
// the stock location, the posting preference and the stock-movement flags (left as they were
// when the company's setting is not one of the six known values).
void SetSessionMembers(Parent& parent, const QString& userName, std::uint8_t userId,
                       db::Recordset& financialYear, db::Recordset& company);

} // namespace app
