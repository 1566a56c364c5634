#pragma once
// forms::Timer: VB's timer. While Enabled with an Interval above 0 it raises Tick every
// Interval milliseconds, until it is disabled; handlers named XTimer_Timer connect to Tick.
// Enabling it (from disabled) or changing the interval starts the wait anew; enabling an
// enabled timer changes nothing. The usual one-shot pattern disables the timer in its handler.
//
//   forms::Timer PListTimer{200};                   // disabled, 200 ms
//   connect(&PListTimer, &forms::Timer::Tick, this, &GeneralJournal::PListTimer_Timer);
//   PListTimer.setEnabled(true);
//
// Tests: with forms::setManualTimers(true) no timer runs on the event loop. Time is a
// virtual clock that forms::advanceTimers(ms) moves on, raising every tick that falls due in
// time order (so two deferred jobs keep the order of their intervals); timer.fire() raises
// one tick at once when the timer is enabled. Work pending on the worker (Worker.h) takes no
// virtual time: advanceTimers applies its results before the clock moves.

#include <QObject>
#include <QTimer>

namespace forms {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs = 0, bool enabled = false, QObject* parent = nullptr);
    ~Timer() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    int interval() const { return interval_; }
    void setInterval(int ms);

    // Raises one Tick now, when enabled with an interval above 0; returns whether it did.
    bool fire();

signals:
    void Tick();

private:
    void restart();
    bool enabled_ = false;
    int interval_ = 0;
    QTimer timer_;
    long long due_ = 0;  // virtual clock: time of the next tick
    friend int advanceTimers(int ms);
    friend void setManualTimers(bool manual);
};

void setManualTimers(bool manual);
bool manualTimers();
// Moves the virtual clock on by ms, raising the ticks that fall due; returns how many.
int advanceTimers(int ms);

} // namespace forms
