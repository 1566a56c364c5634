#pragma once
// A logged-in session with the helpers of YearsRows.h.
#include "YearsRows.h"

#include "support/Session.h"

namespace yearstest {

class YearsTest : public YearsOf<testsupport::SessionTest> {};

} // namespace yearstest
