#pragma once
// ReportRun: what every report window shares, from the check of its filters to the grid on
// screen and the printed page.
//
//   - The filter check: the window's checks in its fixed order; the first that fails shows its
//     message (information icon, the filter's title), moves the focus to the failing control
//     and ends the action before anything is queried.
//   - The view recordset: closed when still open from an earlier run, opened on
//     Parent->Krovconn with a static cursor, and bound by the window.
//   - The focus while the buttons are off: the button of the run pressed with the focus on it
//     (Display pressed from the keyboard) keeps it for the run's end; meanwhile the window
//     holds the focus itself, so that no other control (a button that opens another window)
//     takes it and the keys typed meanwhile act on nothing. When the run ends the button has
//     it again, unless it went elsewhere in the meantime (a click, a step that moved it), also
//     when a window shown over it (the run's preview) has just closed. A run the window begins
//     itself (a timer's, at its opening) keeps no focus, unless it follows one that did on the
//     control that one gave the focus back to (the print that follows the view it needs).
//   - Timer-driven runs: the buttons are disabled while the run lasts; each step runs in a
//     later turn of the event loop and enables the next; a step is never re-entered. A step
//     that fails names the failure in a message box, stops the run's timers and enables the
//     buttons again.
//   - Work on the worker: a run's queries and writes (costs, closing stock, report tables) run
//     on the worker thread on its own handle (forms::WorkerRun), the buttons off and the
//     window's busy bar showing; the result is applied on the window thread. A click while a
//     run is pending starts nothing; a failure is named as a failing step names it.
//   - Long lists shown as they are read (startStream): the worker hands the window its first
//     screen of rows at once and the rest in parts, which the view recordset takes at its end
//     (Recordset::TryAppendRows) while the grid's model learns of them a few times a second
//     without reading any; each step on the window thread is short. The buttons stay off until the whole view is in;
//     then the totals, the print or the export follow, so they always cover the whole view.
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
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QAbstractButton>
#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace reports {

// What follows a run's figures on screen, on the window thread: nothing more, the print
// layout or the export.
enum class AfterRun { Show, Print, Export };

// A long list read as it is shown (ReportRun::startStream). A window that reads its view with
// startWork or startRows turns it on by giving its select here and splitting what it applies
// into `show` (the rows take the view's place, the controls are bound to them, as before) and
// `complete` (what needs every row: the totals, then the print or the export):
//
//   run().startStream(ReportRst, {.selects = {ViewSql(...)},
//                                 .show = [this](db::Recordset& rows) { showRows(std::move(rows)); },
//                                 .complete = [this] { ShowTotals(SumTotals(ReportRst)); ... }});
//
// Figures worked out along the rows (a ledger's running balance) are worked out on the worker,
// part by part, in `eachPart`, carried from one part to the next in a state the lambdas share;
// `before` reads what the first rows need (the brought-forward balance) and may choose the
// selects (the first days of a busy ledger apart from the rest, so that they come at once).
struct RowStream {
    // Read one after another into the view; every one gives the view's fields in its order.
    std::vector<db::Sql> selects;
    // On the worker, first (it may choose the selects); its failure ends the run before anything
    // is shown.
    std::function<db::Status(forms::WorkerTask& task, RowStream& plan)> before;
    // On the worker, each part as read, in order, before the window sees it.
    std::function<db::Status(db::Recordset& part)> eachPart;
    // On the window thread, the first rows (every row of a short list): the window puts them in
    // its view recordset and binds its controls to it. The later parts join the view after it.
    std::function<void(db::Recordset& first)> show;
    // On the window thread, once the view holds every row; the run has ended (buttons on).
    std::function<void()> complete;
    // When given, undoes or restores what the window showed for the run before a failure is
    // named (a failure after the first rows leaves the rows read so far on screen).
    std::function<void()> failed;
    // The rows of the first part (a screen and more), and of each later part at most.
    int firstRows = 200;
    int partRows = 2048;
};

// How long a streamed list's first rows wait on the worker for the rest of the list: a list read
// whole within it shows every row at once, in the run's last step and one paint, instead of its
// first rows and then the rest; a longer one shows its first rows once the wait is over (the
// parts read meanwhile follow them at once).
int firstRowsWait();
void setFirstRowsWait(int ms);
// Sets the wait for a scope (tests that look at the first rows of a short list before the rest).
using ScopedFirstRowsWait = forms::ScopedSetting<firstRowsWait, setFirstRowsWait>;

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

    // The run starts: the buttons are disabled (the focus on the one pressed kept for the end).
    void begin();
    // The run ends: the buttons are enabled again (and the focus kept is given back).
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
    // A long list shown as it is read (RowStream): begin(), then on the worker `before`, and
    // the selects read in parts, each through `eachPart`; on the window thread `show` with the
    // first part, each later part added to `view` (which `show` filled), and at the end the run
    // ends and `complete` follows. A failure is fail(), after `failed`. False, and nothing
    // started, while a run is pending.
    bool startStream(db::Recordset& view, RowStream stream);
    // True from a streamed run's first rows on screen until its last part is in the view.
    bool streaming() const { return streaming_; }

    // The rows a run put on screen, taken again without reading them (the Excel button writes
    // the view on screen): true while no run is pending, `view` holds the rows the last run read
    // from `selects` (the same texts and values) and nothing has been written to the file since
    // that reading began, so that reading the selects again would give the same rows. A
    // streamed run keeps track of its rows itself; a run of startWork says what it read with
    // keepRows. Every run that begins forgets them.
    bool holdsRows(const db::Recordset& view, const std::vector<db::Sql>& selects) const;
    // The rows of `rows` (the view, or the recordset the view takes by a move) were read from
    // `selects` by a reading that began at `before` (fileMark()); kept when the file has not
    // changed since.
    void keepRows(const db::Recordset& rows, std::vector<db::Sql> selects, const db::Database::Mark& before);
    // The mark of the process database as the window thread sees it (db::Database::mark).
    static db::Database::Mark fileMark();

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
    // The button being pressed (during its click's handling), the one that had the focus as
    // the run began, and the window holding it meanwhile.
    QPointer<QAbstractButton> pressed_;
    QPointer<QWidget> keptFocus_;
    QPointer<QWidget> focusHolder_;
    QPointer<QWidget> endedOn_;  // the control the last run gave the focus back to
    bool running_ = false;
    bool streaming_ = false;
    QElapsedTimer announced_;  // since the streamed view's grid was last told of added rows
    forms::WorkerRun worker_;
    // What keepRows kept: a clone sharing the view's rows, its selects and the file's mark.
    struct HeldRows {
        db::Recordset rows;
        std::vector<db::Sql> selects;
        std::weak_ptr<db::Database> database;
        db::Database::Mark mark;
    };
    std::unique_ptr<HeldRows> held_;
};

// A timer's step of a run, as its Timer handler: nothing while the timer is off or while the
// step already runs (`busy`, a modal preview inside it); otherwise the timer and the others
// given are switched off and the step runs, never entered again until it returns.
void TimerStep(forms::Timer& timer, bool& busy, const std::function<void()>& step,
               QList<forms::Timer*> alsoOff = {});

} // namespace reports
