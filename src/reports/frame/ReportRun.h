#pragma once
// ReportRun: what every report window shares, from the check of its filters to the grid on
// screen and the printed page.
//
//   - The filter check: the window's checks in its fixed order; the first that fails shows its
//     message (information icon, the filter's title), moves the focus to the failing control
//     and ends the action before anything is queried.
//   - The view recordset: closed when still open from an earlier run, opened on
//     Parent->Krovconn with a static cursor, and bound by the window.
//   - Timer-driven runs: the buttons are disabled while the run lasts; each step runs in a
//     later turn of the event loop and enables the next; a step is never re-entered. A step
//     that fails names the failure in a message box, stops the run's timers and enables the
//     buttons again.
//   - Work on the worker: a run's queries and writes (costs, closing stock, report tables) run
//     on the worker thread on its own handle (forms::WorkerRun), the buttons off and the
//     window's busy bar showing; the result is applied on the window thread. A click while a
//     run is pending starts nothing; a failure is named as a failing step names it.
//   - Conditions every report query carries: posted, not cancelled documents of the session's
//     company and year, with every value bound.
//
//   reports::ReportRun run(QStringLiteral("Trial Balance"), {&ViewBttn, &PrintBttn}, {&Timer1});
//   if (!run.checkFilters({{SubTypeMissing, "Select sub account type to view balances.",
//                           "Select Sub Account Type", &SubList}})) return;
//   run.begin();                       // buttons off
//   ... if (!status) return run.fail(status);
//   run.end();                         // buttons on

#include "reports/rules/ReportQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace reports {

// What follows a run's figures on screen, on the window thread: nothing more, the print
// layout or the export.
enum class AfterRun { Show, Print, Export };

// One check of a filter: fails when `failing` is true.
struct FilterCheck {
    bool failing = false;
    QString text;
    QString title;
    QWidget* focus = nullptr;
    bool focusFirst = false;  // the control takes the focus before the message, not after it
};

// Shows the first failing check (information icon), moves the focus to its control and
// returns false; true when every check passes.
bool CheckFilters(const QList<FilterCheck>& checks);

// The same for the checks of a rules file (failing, control, text, title and, where it has
// one, focusFirst), `focusOf` naming the widget of each check's control.
template <class Check, class FocusOf>
bool CheckRuleFilters(const QList<Check>& checks, FocusOf focusOf)
{
    QList<FilterCheck> shown;
    for (const Check& c : checks) {
        bool first = false;
        if constexpr (requires { c.focusFirst; })
            first = c.focusFirst;
        shown.push_back({c.failing, c.text, c.title, focusOf(c.control), first});
    }
    return CheckFilters(shown);
}

class ReportRun {
public:
    ReportRun(QString title, QList<QAbstractButton*> buttons, QList<forms::Timer*> timers = {});
    // Timers and buttons of the run made after it (a window's own, beside the frame's run).
    void addTimers(QList<forms::Timer*> timers);
    void addButtons(QList<QAbstractButton*> buttons);

    // The run starts: the buttons are disabled.
    void begin();
    // The run ends: the buttons are enabled again.
    void end();
    // A step failed: the failure is named in a message box titled as the window, every timer
    // of the run stops and the buttons are enabled again.
    void fail(const db::Status& status);
    bool running() const { return running_; }

    // Starts the run's work on the worker: begin(), then `work` on the worker thread and
    // `apply` with its result on the window thread (which ends the run when it is done); a
    // failure is fail(), after `failed` (when given) has undone or restored what the window
    // showed for the run. False, and nothing started, while a run is pending.
    template <class R>
    bool startWork(std::function<db::Status(forms::WorkerTask&, R&)> work, std::function<void(R&)> apply,
                   std::function<void()> failed = {})
    {
        if (worker_.pending())
            return false;
        attachWindow();
        begin();
        return worker_.start<R>(std::move(work), std::move(apply), [this, failed](const db::Status& s) {
            if (failed)
                failed();
            fail(s);
        });
    }
    // True while work started by startWork is on the worker.
    bool workPending() const { return worker_.pending(); }
    // startWork for a read: the rows of `query` (a SELECT or a SHAPE command) are read on the
    // worker's handle and handed to `apply` on the window thread, detached from it, after the
    // run has ended. False, and nothing started, while a run is pending.
    bool startRows(const db::Sql& query, std::function<void(db::Recordset&)> apply);

    // A step's guard against being entered again while it runs (a modal preview inside it).
    class Step {
    public:
        explicit Step(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
        ~Step()
        {
            if (entered_)
                busy_ = false;
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // False when the step was already running: the caller returns at once.
        bool entered() const { return entered_; }

    private:
        bool& busy_;
        bool entered_;
    };

private:
    // The window of the run's buttons shows the busy bar.
    void attachWindow();

    QString title_;
    QList<QPointer<QAbstractButton>> buttons_;
    QList<QPointer<forms::Timer>> timers_;
    bool running_ = false;
    forms::WorkerRun worker_;
};

// A timer's step of a run, as its Timer handler: nothing while the timer is off or while the
// step already runs (`busy`, a modal preview inside it); otherwise the timer and the others
// given are switched off and the step runs, never entered again until it returns.
void TimerStep(forms::Timer& timer, bool& busy, const std::function<void()>& step,
               QList<forms::Timer*> alsoOff = {});

} // namespace reports
