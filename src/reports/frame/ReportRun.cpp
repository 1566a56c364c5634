#include "reports/frame/ReportRun.h"

#include "platform/db/RowReader.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <chrono>

namespace reports {

namespace {

// How often a growing view's grid is told of the rows added meanwhile: each telling repaints
// the window's grid (its scroll bar takes the new rows), some milliseconds of the window thread.
constexpr qint64 kAnnounceMs = 300;

// Well under what a user takes for at once, long enough for a short list to be read whole.
std::atomic<int> gFirstRowsWait{25};

} // namespace

int firstRowsWait() { return gFirstRowsWait.load(); }

void setFirstRowsWait(int ms) { gFirstRowsWait = std::max(0, ms); }

bool CheckFilters(const QList<FilterCheck>& checks)
{
    for (const FilterCheck& c : checks) {
        if (!c.failing)
            continue;
        if (c.focus && c.focusFirst)
            forms::RefocusSelected(*c.focus);
        forms::MsgBox(c.text, forms::vbInformation, c.title);
        if (c.focus && !c.focusFirst)
            forms::RefocusSelected(*c.focus);
        return false;
    }
    return true;
}

ReportRun::ReportRun(QString title, QList<QAbstractButton*> buttons, QList<forms::Timer*> timers)
    : title_(std::move(title))
{
    addButtons(std::move(buttons));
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
    for (QAbstractButton* b : buttons) {
        buttons_ << b;
        // From the press to the end of the click's handling (in which the window's handler
        // begins the run); a run the window begins itself later finds none.
        QObject::connect(b, &QAbstractButton::pressed, b, [this, b] { pressed_ = b; });
        QObject::connect(b, &QAbstractButton::released, b,
                         [this, b] { QTimer::singleShot(0, b, [this] { pressed_ = nullptr; }); });
    }
}

namespace {

// The window a control stands in.
forms::Form* windowOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* f = qobject_cast<forms::Form*>(w))
            return f;
    return nullptr;
}

} // namespace

void ReportRun::attachWindow()
{
    if (worker_.window())
        return;
    for (const QPointer<QAbstractButton>& b : buttons_)
        if (forms::Form* w = windowOf(b.data())) {
            worker_.setWindow(w);
            return;
        }
}

void ReportRun::begin()
{
    held_.reset();  // the run may put other rows on screen
    running_ = true;
    // The button pressed, which goes off while it has the focus, would hand it to the next
    // control: its window holds the focus until the run ends. So does a run that follows one
    // that was pressed, on the button that run gave the focus back to (the print after the view
    // it needs).
    QWidget* focus = QApplication::focusWidget();
    const bool pressed = focus && ((pressed_ && focus == pressed_) || focus == endedOn_);
    endedOn_ = nullptr;
    if (forms::Form* w = windowOf(focus); w && pressed) {
        keptFocus_ = focus;
        focusHolder_ = w;
        w->setFocus(Qt::OtherFocusReason);
    }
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
        std::vector<std::shared_ptr<db::Recordset>> held;  // read before the last, never handed
        std::shared_ptr<db::Recordset> last;
        bool handed = false;  // parts went out before the end: the first rows are on screen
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
        [plan, take, wait = firstRowsWait()](forms::WorkerTask& task, Done& done) -> db::Status {
            const auto waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
            RowStream read = *plan;  // what `before` chooses, for this run
            if (read.before)
                if (const db::Status s = read.before(task, read); !s)
                    return s;
            bool read1 = false;  // a part has been read (the first rows)
            bool shown = false;  // and handed to the window thread
            // The parts of a select read while the first rows wait (firstRowsWait) are held;
            // once it is over, or the select has ended and another follows, they go out in
            // order, the first as the first rows, and each later part joins the view as it is
            // read. The last part, and what is still held then, come with the run's end.
            const auto handHeld = [&] {
                for (std::shared_ptr<db::Recordset>& rows : done.held) {
                    task.hand([take, rows, first = !shown] { take(*rows, first); });
                    shown = true;
                }
                done.held.clear();
            };
            const auto hand = [&](std::shared_ptr<db::Recordset> rows, bool last) {
                read1 = true;
                if (last) {
                    done.last = std::move(rows);
                    return;
                }
                done.held.push_back(std::move(rows));
                if (shown || std::chrono::steady_clock::now() >= waitEnds)
                    handHeld();
            };
            const auto readAll = [&]() -> db::Status {
                db::ViewEnd end;  // where the view ends once it has taken the parts read so far
                for (size_t q = 0; q < read.selects.size(); ++q) {
                    const bool lastSelect = q + 1 == read.selects.size();
                    db::RowReader reader;
                    if (const db::Status s = reader.TryOpen(read.selects[q], task.connection()); !s)
                        return s;
                    while (!reader.AtEnd()) {
                        auto part = std::make_shared<db::Recordset>();
                        // A later part of more than a block of rows ends the view on whole
                        // blocks, so that the view takes the next without a copy.
                        const int over = end.rows % db::ViewEnd::kWholeRows;
                        const int rows = !read1 ? read.firstRows
                                         : read.partRows > db::ViewEnd::kWholeRows ? read.partRows - over
                                                                                   : read.partRows;
                        // While parts are held for the first rows, the part ends with the wait, so
                        // that they go out then, not after a part that takes longer.
                        if (const db::Status s = reader.TryReadPart(
                                rows, part.get(), end,
                                read1 && !shown ? std::optional(waitEnds) : std::nullopt);
                            !s)
                            return s;
                        if (read.eachPart)
                            if (const db::Status s = read.eachPart(*part); !s)
                                return s;
                        const int n = part->RecordCount();
                        if (n == 0 && (read1 || !(reader.AtEnd() && lastSelect)))
                            continue;
                        end = db::RowReader::EndAfter(*part, end);
                        hand(part, reader.AtEnd() && lastSelect);
                    }
                    // The next select may take long before its first row (a sort): what was
                    // read goes out first.
                    if (!lastSelect)
                        handHeld();
                }
                if (!read1)  // no select: an empty view
                    hand(std::make_shared<db::Recordset>(), true);
                return db::Status();
            };
            const db::Status status = readAll();
            if (!status)
                handHeld();  // the rows read before the failure stay on screen
            done.handed = shown;
            return status;
        },
        [this, plan, target, take, before](Done& done) {
            // What the worker held, then its last part, in one step: the first of them are the
            // first rows unless parts went out before.
            bool first = !done.handed;
            for (const std::shared_ptr<db::Recordset>& rows : done.held) {
                take(*rows, first);
                first = false;
            }
            if (done.last)
                take(*done.last, first);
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
    // The holder still has the focus in its window, whether that window is active or a window
    // shown over it (the run's preview) has just closed and it waits to be activated again, when
    // it gives the focus to the control it holds for.
    if (keptFocus_ && focusHolder_ && focusHolder_->window()->focusWidget() == focusHolder_) {
        keptFocus_->setFocus(Qt::OtherFocusReason);
        endedOn_ = keptFocus_;
    }
    keptFocus_ = nullptr;
    focusHolder_ = nullptr;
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
