#pragma once
// What the batch printing windows share (PrintLedgers over accounts, PrintBins over stock
// items): the options panel (all, one main group or one of its sub groups, or a range of
// codes; the whole year or a period; a new page per ledger), the Print button, the opening
// pass of the stored running balances, and the print, laid out in pages on the worker.
//
// As the window loads, the wait labels show and the options hide; 200 ms later (Timer1) the
// stored running balances of its instance (StoredBalances.h) are written on the worker through
// the window's run, the buttons off and the busy bar showing; when the pass has ended the
// labels hide, the options show and the window's first stop has the focus. A pass that fails is named by the run and then handed to
// the window's passFailed().
//
// Print reads the balances on the worker in the snapshot it prints from
// (ReadWholeBalances): when a document was saved since the pass (the window is modal, so by
// another program), the print works out its lines' running balances in that snapshot and prints
// them (from the lines it read, or from a walk of its chosen lines), so that its running and
// closing balances are always those of the lines it prints, however often the other program
// saves; it writes nothing, and shows nothing more than any print. Once its work has ended, the
// pass stores the balances apart (StoreBalancesApart), on a thread and a handle of its own,
// never holding the print or the next one back.
//
// A window derives from it, names its instance and its texts, adds its code picker (whose list
// it keeps above the options) and its Print.
//
// Esc closes the window as its close box does, unless the code list or a drop-down is open:
// there it is the list's key (it clears the code box and hides the list).

#include "reports/frame/AccountChoice.h"
#include "reports/frame/ReportRun.h"
#include "reports/rules/StoredBalances.h"
#include "reports/rules/TrialBalance.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/report/Layout.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace reports {

// A print's rows, opened on the worker (its handle is task.connection(); task.hand shows a
// step of the reading on the window thread).
using PrintRowsOpen = std::function<db::Status(forms::WorkerTask&, db::Recordset*)>;
// What a print laid out on the worker does on the window thread: `ended` undoes what the window
// showed while the rows were read, as the work ends (laid out or failed) and before the run
// ends; `handed` takes the rows the pages were laid out from before the preview shows, `closed`
// follows the preview's close.
struct PrintedPagesSteps {
    std::function<void()> ended;
    std::function<void(db::Recordset&)> handed;
    std::function<void()> closed;
};
// A print laid out on the worker through `run`: the rows `open` reads are laid out there in
// the pages of `opened` (opened on the window thread, its rows not yet set), however many; on
// the window thread `ended` runs, the run ends, the rows go to `handed`, the pages show in the
// preview (none when the layout could not lay them out) and `closed` follows; a failure is
// named by the run after `ended`. False, and nothing started, while a run is pending.
bool StartPrintedPages(ReportRun& run, std::shared_ptr<report::Layout> opened, PrintRowsOpen open,
                       PrintedPagesSteps steps);

// Runs the pass of the instance for the company and year apart from the windows' runs
// (forms::startBackgroundJob), unless it is running already: it shows nothing, a failure is
// dropped (the next print that finds the balances stale starts it again), and a window's run
// or the program's end breaks it off between two of its steps or in its read, which leaves the
// balances as a pass broken off leaves them.
void StoreBalancesApart(const RunningBalanceInstance& instance, int companyId, int fyId);

struct BatchPrintTexts {
    const char* instance;  // the window's name and its row of the stored balances
    const char* title;     // caption and title label
    const char* all;       // LedgerOpt(0)
    const char* main;      // LedgerOpt(1)
    const char* sub;       // SubTypeOpt
    // Print's checks, in their order: the sub group, the main group (both titled `groupTitle`),
    // the first and the last code of the range (both titled `codeTitle`).
    const char* subCheck;
    const char* mainCheck;
    const char* groupTitle;
    const char* fromCheck;
    const char* toCheck;
    const char* codeTitle;
    const char* layout;    // the print's page layout
};

class BatchPrintWindow : public forms::ModalWindow {
    Q_OBJECT
public:
    // The printed range: the period when "For Period From" is ticked, else the whole year.
    std::optional<TrialPeriod> printedRange() const;

    db::Recordset MainRst;  // the main groups behind MainList

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget LFrame;

    forms::Label Label1;
    forms::Label WaitLbl{QStringLiteral("Updating Ledgers, Please Wait ......")};
    forms::Label WaitLbl2{QStringLiteral("(This may take a few minutes.)")};
    std::array<forms::OptionButton, 3> LedgerOpt;
    forms::DataCombo MainList;
    forms::CheckBox SubTypeOpt;
    forms::DataCombo SubList;
    forms::Label FromLbl{QStringLiteral("From")};
    forms::TextBox CodeFrom;
    forms::TextBox AccFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::TextBox CodeTo;
    forms::TextBox AccTo;
    forms::CheckBox PeriodOpt{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> LedgerDt;
    forms::Label DtToLbl{QStringLiteral("To")};
    forms::CheckBox NewPageOpt{QStringLiteral("Start Printing of Every Ledger on New Page")};
    forms::CommandButton PrintBttn{QStringLiteral("Print")};
    forms::Timer Timer1{200};

protected:
    BatchPrintWindow(const BatchPrintTexts& texts, bool printInPanel);

    // Form_Load's shared part, after the window's lists: the default period, all items or
    // accounts, both boxes unticked, the pass started; `above` stays above the options.
    void loadBatchWindow(QWidget& above);
    // Form_Unload's shared part.
    void unloadBatchWindow();
    AccountChoiceBoxes choiceBoxes();
    // Print: the checks of the choice in their order (nothing more when one refused); then
    // `layout` opens the window's layout (on the window thread, as the window stands), `list`
    // (the code picker's) hides, and on the worker the rows that `open` reads (in one read of
    // the file, ReadWholeBalances: given the running balances of the lines that `chosenLines`
    // keeps when the stored ones are not those of the lines as they stand there) are laid out
    // in the layout's pages, however many; on the window thread the rows go into `rows` and the
    // pages show in the preview, which closes `rows` as it closes when the layout says so. A
    // layout that cannot be opened or laid out shows nothing. A print that found the balances
    // stale has the pass store them apart.
    using OpenPrintRows = std::function<db::Status(db::Connection&, StaleBalances*, db::Recordset*)>;
    using OpenPrintLayout = std::function<report::Layout()>;
    void printChoice(QWidget& list, db::Recordset& rows, db::Sql chosenLines, OpenPrintRows open,
                     const OpenPrintLayout& layout);
    // The pass failed (the run has named the failure).
    virtual void passFailed() = 0;
    // The labels on, the options off, while the running balances are stored.
    void startPass();
    // The labels off, the options on.
    void endPass();

    ReportRun run_;

protected slots:
    void LedgerOpt_Click(int index);
    void SubTypeOpt_Click();
    void PeriodOpt_Click();
    void Timer1_Timer();

private:
    const BatchPrintTexts& texts_;
    QWidget* above_ = nullptr;
};

} // namespace reports
