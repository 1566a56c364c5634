#include "platform/forms/Timer.h"

#include "platform/forms/Worker.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace forms {

namespace {
bool manual = false;
long long clockMs = 0;

std::vector<Timer*>& timers()
{
    static std::vector<Timer*> t;
    return t;
}
} // namespace

Timer::Timer(int intervalMs, bool enabled, QObject* parent) : QObject(parent), interval_(intervalMs)
{
    timers().push_back(this);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (enabled_ && interval_ > 0)
            emit Tick();
    });
    setEnabled(enabled);
}

Timer::~Timer()
{
    auto& t = timers();
    t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    restart();
}

void Timer::restart()
{
    timer_.stop();
    due_ = clockMs + interval_;
    if (enabled_ && interval_ > 0 && !manual)
        timer_.start(interval_);
}

bool Timer::fire()
{
    if (!enabled_ || interval_ <= 0)
        return false;
    due_ = clockMs + interval_;
    emit Tick();
    return true;
}

void setManualTimers(bool m)
{
    manual = m;
    for (Timer* t : timers())
        t->restart();
}

bool manualTimers() { return manual; }

int advanceTimers(int ms)
{
    // A worker's run takes no time on the virtual clock: its result is applied at once, before
    // the clock moves on.
    if (pendingWorkerRuns() > 0)
        waitForWorkers();
    const long long end = clockMs + ms;
    int ticks = 0;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers()) {
            if (t->enabled_ && t->interval_ > 0 && t->due_ <= end && (!next || t->due_ < next->due_))
                next = t;
        }
        if (!next)
            break;
        clockMs = next->due_;
        next->due_ = clockMs + next->interval_;
        ++ticks;
        emit next->Tick();
        if (pendingWorkerRuns() > 0)
            waitForWorkers();
    }
    clockMs = end;
    return ticks;
}

} // namespace forms
