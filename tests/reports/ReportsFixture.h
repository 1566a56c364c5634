#pragma once
// A logged-in session with the report windows registered, the shared account list loaded and
// the helpers of ReportRows.h.

#include "ReportRows.h"

#include "reports/ReportWindows.h"

#include "app/Parent.h"

#include "platform/forms/Timer.h"
#include "support/Session.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace reportstest {

class ReportsTest : public ReportRows<testsupport::SessionTest> {
protected:
    void SetUp() override
    {
        ReportRows::SetUp();
        reports::registerReportWindows();
        Parent->AccTimer_Timer();
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
    }
};

} // namespace reportstest
