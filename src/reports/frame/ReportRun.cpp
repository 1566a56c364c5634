#include "reports/frame/ReportRun.h"

#include "platform/db/RowReader.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

namespace reports {

namespace {

// How often a growing view's grid is told of the rows added meanwhile: each telling repaints
// the window's grid (its scroll bar takes the new rows), some milliseconds of the window thread.
constexpr qint64 kAnnounceMs = 300;

} // namespace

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
    held_.reset();  // the run may put other rows on screen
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

db::Database::Mark ReportRun::fileMark()
{
    const std::shared_ptr<db::Database> database = db::Database::Current();
    return database ? database->mark() : db::Database::Mark();
}

void ReportRun::keepRows(const db::Recordset& rows, std::vector<db::Sql> selects, const db::Database::Mark& before)
{
    held_.reset();
    const db::Database::Mark now = fileMark();
    if (!(now == before) || !rows.IsOpen())
        return;
    auto held = std::make_unique<HeldRows>();
    if (!rows.TryClone(&held->rows))
        return;
    held->selects = std::move(selects);
    held->database = db::Database::Current();
    held->mark = now;
    held_ = std::move(held);
}

bool ReportRun::holdsRows(const db::Recordset& view, const std::vector<db::Sql>& selects) const
{
    if (!held_ || worker_.pending() || !view.SharesRowsWith(held_->rows) || held_->selects != selects)
        return false;
    const std::shared_ptr<db::Database> database = db::Database::Current();
    return database && database == held_->database.lock() && database->mark() == held_->mark;
}

bool ReportRun::startStream(db::Recordset& view, RowStream stream)
{
    // The part that ends the reading is not handed on its own: it comes with the run's end, so
    // that a list read in one part (a short one) shows its rows and what follows them at once.
    struct Done {
        std::shared_ptr<db::Recordset> last;
        bool lastIsFirst = false;
    };
    auto plan = std::make_shared<RowStream>(std::move(stream));
    db::Recordset* target = &view;
    // On the window thread, a part read: the first rows take the view's place, a later part joins
    // the view at once and its grid is told of the rows a few times a second (each telling
    // repaints it), and of the last at the end.
    const auto take = [this, plan, target](db::Recordset& rows, bool first) {
        if (first) {
            streaming_ = true;
            worker_.hideBar();  // the rows show; the pointer stays busy
            if (plan->show)
                plan->show(rows);
            announced_.start();
            return;
        }
        (void)target->TryAppendRows(rows, false);
        if (announced_.elapsed() >= kAnnounceMs) {
            target->AnnounceAppendedRows();
            announced_.restart();
        }
    };
    const db::Database::Mark before = fileMark();
    const bool started = startWork<Done>(
        [plan, take](forms::WorkerTask& task, Done& done) -> db::Status {
            RowStream read = *plan;  // what `before` chooses, for this run
            if (read.before)
                if (const db::Status s = read.before(task, read); !s)
                    return s;
            bool shown = false;
            // The first rows go out as soon as there are any (or at the end, none); the later
            // ones join the view a part at a time.
            const auto hand = [&](std::shared_ptr<db::Recordset> rows, bool last) {
                if (last) {
                    done.last = std::move(rows);
                    done.lastIsFirst = !shown;
                } else {
                    task.hand([take, rows, first = !shown] { take(*rows, first); });
                }
                shown = true;
            };
            db::ViewEnd end;  // where the view ends once it has taken the parts handed so far
            for (size_t q = 0; q < read.selects.size(); ++q) {
                const bool lastSelect = q + 1 == read.selects.size();
                db::RowReader reader;
                if (const db::Status s = reader.TryOpen(read.selects[q], task.connection()); !s)
                    return s;
                while (!reader.AtEnd()) {
                    auto part = std::make_shared<db::Recordset>();
                    // A later part of more than a block of rows ends the view on whole blocks, so
                    // that the view takes the next without a copy.
                    const int over = end.rows % db::ViewEnd::kWholeRows;
                    const int rows = !shown ? read.firstRows
                                     : read.partRows > db::ViewEnd::kWholeRows ? read.partRows - over
                                                                               : read.partRows;
                    if (const db::Status s = reader.TryReadPart(rows, part.get(), end); !s)
                        return s;
                    if (read.eachPart)
                        if (const db::Status s = read.eachPart(*part); !s)
                            return s;
                    const int n = part->RecordCount();
                    if (n == 0 && (shown || !(reader.AtEnd() && lastSelect)))
                        continue;
                    end = db::RowReader::EndAfter(*part, end);
                    hand(part, reader.AtEnd() && lastSelect);
                }
            }
            if (!shown)  // no select: an empty view
                hand(std::make_shared<db::Recordset>(), true);
            return db::Status();
        },
        [this, plan, target, take, before](Done& done) {
            if (done.last)
                take(*done.last, done.lastIsFirst);
            target->AnnounceAppendedRows();
            streaming_ = false;
            end();
            keepRows(*target, plan->selects, before);
            if (plan->complete)
                plan->complete();
        },
        [this, plan, target] {
            target->AnnounceAppendedRows();
            streaming_ = false;
            if (plan->failed)
                plan->failed();
        });
    return started;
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
