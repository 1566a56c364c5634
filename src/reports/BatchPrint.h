#pragma once
// The opening of the batch printing windows (PrintLedgers, PrintBins): as the window loads,
// the wait labels show and the options hide; 200 ms later (the window's Timer1) the stored
// running balances of its instance (StoredBalances.h) are written on the worker through the
// window's run, the buttons off and the busy bar showing; when the pass has ended the labels
// hide and the options show. A pass that fails is named by the run and then handed to the
// window's own `failed`.
//
//   BatchPassBoxes boxes{LFrame, WaitLbl, WaitLbl2, Timer1, &InvCodeList};
//   StartBatchPass(boxes);                                  // Form_Load
//   RunBatchPass(boxes, run_, "PrintBins", [this] { ... }); // Timer1_Timer

#include "reports/ReportRun.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Timer.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace reports {

struct BatchPassBoxes {
    QWidget& options;
    forms::Label& wait;
    forms::Label& wait2;
    forms::Timer& timer;
    QWidget* above = nullptr;  // kept above the options as they show (the code picker's list)
};

// The wait labels on, the options off, the timer started.
void StartBatchPass(const BatchPassBoxes& boxes);
// The pass at the timer's tick (once: the timer goes off first); nothing while it is off.
void RunBatchPass(const BatchPassBoxes& boxes, ReportRun& run, const QString& instance,
                  std::function<void()> failed);
// The labels off, the options on.
void EndBatchPass(const BatchPassBoxes& boxes);

} // namespace reports
