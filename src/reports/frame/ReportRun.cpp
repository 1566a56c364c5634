#include "reports/frame/ReportRun.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

namespace reports {

bool CheckFilters(const QList<FilterCheck>& checks)
{
    for (const FilterCheck& c : checks) {
        if (!c.failing)
            continue;
        if (c.focus && c.focusFirst)
            c.focus->setFocus(Qt::OtherFocusReason);
        forms::MsgBox(c.text, forms::vbInformation, c.title);
        if (c.focus && !c.focusFirst)
            c.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

ReportRun::ReportRun(QString title, QList<QAbstractButton*> buttons, QList<forms::Timer*> timers)
    : title_(std::move(title))
{
    for (QAbstractButton* b : buttons)
        buttons_ << b;
    for (forms::Timer* t : timers)
        timers_ << t;
}

void ReportRun::addTimers(QList<forms::Timer*> timers)
{
    for (forms::Timer* t : timers)
        timers_ << t;
}

void ReportRun::addButtons(QList<QAbstractButton*> buttons)
{
    for (QAbstractButton* b : buttons)
        buttons_ << b;
}

void ReportRun::attachWindow()
{
    if (worker_.window())
        return;
    for (const QPointer<QAbstractButton>& b : buttons_) {
        for (QWidget* w = b.data(); w; w = w->parentWidget()) {
            if (qobject_cast<forms::Form*>(w)) {
                worker_.setWindow(w);
                return;
            }
        }
    }
}

void ReportRun::begin()
{
    running_ = true;
    for (const QPointer<QAbstractButton>& b : buttons_)
        if (b)
            b->setEnabled(false);
}

bool ReportRun::startRows(const db::Sql& query, std::function<void(db::Recordset&)> apply)
{
    return startWork<db::Recordset>(
        [query](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s = rows.TryOpen(query, task.connection(), db::adOpenStatic, db::adLockReadOnly);
            rows.Detach();
            return s;
        },
        [this, apply = std::move(apply)](db::Recordset& rows) {
            end();
            apply(rows);
        });
}

void TimerStep(forms::Timer& timer, bool& busy, const std::function<void()>& step, QList<forms::Timer*> alsoOff)
{
    if (!timer.enabled())
        return;
    ReportRun::Step guard(busy);
    if (!guard.entered())
        return;
    timer.setEnabled(false);
    for (forms::Timer* t : alsoOff)
        t->setEnabled(false);
    step();
}

void ReportRun::end()
{
    running_ = false;
    for (const QPointer<QAbstractButton>& b : buttons_)
        if (b)
            b->setEnabled(true);
}

void ReportRun::fail(const db::Status& status)
{
    for (const QPointer<forms::Timer>& t : timers_)
        if (t)
            t->setEnabled(false);
    end();
    forms::MsgBox(FailureText(status), forms::vbExclamation, title_);
}

} // namespace reports
