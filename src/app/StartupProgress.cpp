#include "app/StartupProgress.h"

#include "app/SessionRules.h"
#include "app/StartupRepair.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Worker.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace app {

namespace {

// The small window shown while a long repair lasts: what the repair is doing and how far.
class StartupProgress : public forms::Form {
public:
    StartupProgress()
    {
        setObjectName(QStringLiteral("StartupProgress"));
        setWindowTitle(QString::fromLatin1(kProductTitle));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
        setClientSizeTwips(5400, 1680);
        Progress.setRange(0, 0);  // busy until the repair says how far it is
        forms::GridRows rows(*this, {.left = 240, .top = 180, .right = 240, .bottom = 180, .vSpacing = 120});
        rows.row({NAMED(WaitLbl)});
        rows.row({NAMED(StepLbl)});
        rows.row({NAMED(Progress)});
    }

    void showStep(int done, int total, const QString& step)
    {
        if (total > 0) {
            Progress.setRange(0, total);
            Progress.setValue(std::min(done, total));
        }
        StepLbl.setText(step);
    }

    forms::Label WaitLbl{QStringLiteral("Preparing the database file, please wait ......")};
    forms::Label StepLbl;
    QProgressBar Progress;
};

} // namespace

void RunStartupRepairWithProgress()
{
    StartupProgress window;
    forms::WorkerRun run;  // the window has its own bar
    QEventLoop loop;
    QObject::connect(&run, &forms::WorkerRun::finished, &loop, &QEventLoop::quit);
    QObject::connect(&run, &forms::WorkerRun::progressed, &window, &StartupProgress::showStep);
    const bool started = run.start<bool>(
        [](forms::WorkerTask& task, bool&) {
            return RepairAndUpgrade(task.connection(), nullptr, HashStrength::Interactive,
                                    [&task](int done, int total, const QString& step) { task.progress(done, total, step); });
        },
        [](bool&) {}, [](const db::Status&) {});  // passed over: the login window's own step meets it again
    if (!started)
        return;
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &window, [&window] {
        window.show();
        window.raise();
    });
    show.start(kStartupProgressDelayMs);
    if (run.pending())
        loop.exec();
    window.hide();
}

} // namespace app
