#include "support/Session.h"

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QCoreApplication>
#include <QEvent>

#include <stdexcept>

namespace testsupport {

Session::Session(int userId) : Workspace(userId)
{
    previousManualTimers_ = forms::manualTimers();
    forms::setManualTimers(true);

    app::Parent::setScreenWidthForTests(1024);
    auto* p = new app::Parent;
    ::Parent = p;
    parent_ = p;
    logIn(*p);
    if (!p->MDIForm_Load())
        throw std::runtime_error("the test session's main window did not load");
}

Session::~Session()
{
    forms::waitForWorkers();  // no work of this test outlives its folder
    delete parent_.data();
    ::Parent = nullptr;
    app::Parent::setScreenWidthForTests(std::nullopt);
    forms::setManualTimers(previousManualTimers_);
}

void ChildWindowTest::TearDown()
{
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SessionTest::TearDown();
}

} // namespace testsupport
