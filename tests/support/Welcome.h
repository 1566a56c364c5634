#pragma once
// The welcome window shown and settled (its first refresh run), so that a test sees whether a
// later action asks for another refresh (its TodayTimer enabled).
#include "app/Navigation.h"

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

namespace testsupport {

inline app::Navigation* SettledWelcomeWindow()
{
    app::ShowNavigationWindow(true);
    app::Navigation* welcome = forms::loadedChild<app::Navigation>();
    if (!welcome)
        return nullptr;
    forms::advanceTimers(2000);
    forms::waitForWorkers();
    return welcome;
}

} // namespace testsupport
