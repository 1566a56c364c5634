#pragma once
// A logged-in session with the report windows registered, the shared account list loaded and
// the helpers of ReportRows.h.

#include "ReportRows.h"

#include "reports/ReportWindows.h"

#include "app/Parent.h"

#include "platform/forms/Timer.h"
#include "support/Session.h"

#include <QApplication>
#include <QTest>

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

public:
    // Shows the main window, so that the child windows can take the focus.
    void showMain()
    {
        Parent->show();
        Parent->activateWindow();
        QApplication::setActiveWindow(Parent);
        ASSERT_TRUE(QTest::qWaitForWindowActive(Parent));
    }
};

} // namespace reportstest
