#pragma once
// The document life cycle every document window follows, without its rules or widgets.
//
// Saving: a Save or print button runs ConfirmPostedEdit (the posted-edit question), sets its
// after-save code and runs ValidateAndSave, which checks the document, locks the window and
// runs SaveRecord; SaveRecord writes everything in one transaction. A refusal shows its
// message and writes nothing. A failed save has rolled back: the window is unlocked with its
// entries as they were and the user is told (title "Cannot Save"). Only a successful save
// goes on to the after-save action (a new document, or the print).
//
//   void CashReceipts::SaveBttn_Click()
//   {
//       if (!documents::ConfirmPostedEdit(!Adding, PostOpt, PostBttn.isEnabled(), Parent->AutoPost,
//                                   [&] { return askSaveConfirmation(); },   // Yes -> true
//                                   [&] { Grid.unbind(); EditingRecord(); }))
//           return;
//       AfterSave = 0;
//       ValidateAndSave();
//   }
//
// Opening a stored document (RecordHandOver): the caller sets `Parent.LedgerRef` to its TranNo
// and `Parent.LOpen` to true (HandOver) and calls the window's public `EditingRecord`, which
// loads `LedgerRef` and clears `LOpen` only when the load succeeded (ReceiveHandOver).

#include "platform/db/Status.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace documents {

inline constexpr const char* kSaveConfirmationTitle = "Save Confirmation";
inline constexpr const char* kPostedEditQuestion =
    "Editing this transaction would require this voucher to be posted again. Do you want to continue?";
inline constexpr const char* kRecordNotFoundTitle = "Record Not Found";
inline constexpr const char* kRecordNotFoundText =
    "Last saved record not found. You may have deleted it or you may not have saved any record yet.";
inline constexpr const char* kCannotSaveTitle = "Cannot Save";

// The message after a save that failed and was rolled back (information icon, "Cannot Save").
inline QString SaveFailureText(const db::Status& failure)
{
    QString text = QStringLiteral("The document could not be saved, and nothing of it has been written. "
                                  "Your entries are kept on the screen.");
    if (!failure.message().isEmpty())
        text += QStringLiteral("\n\n") + failure.message();
    return text;
}

// Whether saving asks the posted-edit question: a stored document (`editing`) whose Posted box
// is ticked, saved by a user whose Post button is disabled, in a company that does not post
// automatically (`AutoPost` 0).
inline bool PostedEditQuestionNeeded(bool editing, bool postOpt, bool postButtonEnabled, int autoPost)
{
    return editing && postOpt && !postButtonEnabled && autoPost == 0;
}

// ConfirmPostedEdit: true when the save goes on. When the question is needed, `askYes` asks
// it ("Save Confirmation", Yes and No, no icon) and returns true for Yes: the Posted box is then
// unticked (the document is stored unposted). For No, `reload` reloads the stored document
// (through the window's EditingRecord) and nothing is saved.
inline bool ConfirmPostedEdit(bool editing, bool& postOpt, bool postButtonEnabled, int autoPost,
                              const std::function<bool()>& askYes, const std::function<void()>& reload)
{
    if (!PostedEditQuestionNeeded(editing, postOpt, postButtonEnabled, autoPost))
        return true;
    if (askYes()) {
        postOpt = false;
        return true;
    }
    if (reload)
        reload();
    return false;
}

// The outcome of ValidateAndSave.
enum class SaveOutcome {
    Refused,  // a check failed: its message was shown, nothing written
    Failed,   // the save failed and rolled back: the user was told, the window unlocked
    Saved,    // written; the after-save action has run
};

// A message a window shows (information icon), and where the focus goes.
struct Refusal {
    enum class Focus { Unchanged, DocNo, Lines };
    QString text;
    QString title;
    Focus focus = Focus::Unchanged;
    int row = -1;  // Focus::Lines: the index of the grid row to show
};

// What a save reports: Saved with the document's TranNo; Refused when the save found a refusal
// only it can see (a serial taken meanwhile, the stored document gone, lines that do not
// balance), with the message to show; Failed with the database's failure (everything rolled
// back) and the "Cannot Save" message.
struct SaveResult {
    using Outcome = SaveOutcome;
    Outcome outcome = Outcome::Failed;
    std::int32_t TranNo = 0;
    std::optional<Refusal> refusal;
    db::Status status;

    bool saved() const { return outcome == Outcome::Saved; }
};

// The steps of one document's ValidateAndSave. `validate` runs the checks in their order and
// shows the first refusal (false). `lock` and `unlock` disable and restore the window's buttons
// and grids (the entries stay as they are); `reportFailure` shows SaveFailureText and
// `showRefusal` a refusal the save found, each once the window is unlocked.
struct SaveSteps {
    std::function<bool()> validate;
    std::function<void()> lock;
    std::function<SaveResult()> save;
    std::function<void()> unlock;
    std::function<void(const db::Status&)> reportFailure;
    std::function<void()> afterSave;
    std::function<void(const Refusal&)> showRefusal;
};

inline SaveOutcome ValidateAndSave(const SaveSteps& steps)
{
    if (steps.validate && !steps.validate())
        return SaveOutcome::Refused;
    if (steps.lock)
        steps.lock();
    SaveResult attempt;
    if (steps.save)
        attempt = steps.save();
    else
        attempt.outcome = SaveOutcome::Saved;
    if (attempt.outcome != SaveOutcome::Saved) {
        if (steps.unlock)
            steps.unlock();
        if (attempt.outcome == SaveOutcome::Failed && steps.reportFailure)
            steps.reportFailure(attempt.status);
        if (attempt.outcome == SaveOutcome::Refused && attempt.refusal && steps.showRefusal)
            steps.showRefusal(*attempt.refusal);
        return attempt.outcome;
    }
    if (steps.afterSave)
        steps.afterSave();
    return SaveOutcome::Saved;
}

// The outcome of loading a stored document into a window's values: complete or not at all.
struct LoadResult {
    enum class Outcome {
        Loaded,    // *loaded holds the document
        NotFound,  // not among the headers of the type, company and year: "Record Not Found"
        Failed,    // a database failure: nothing changes, no message
    };
    Outcome outcome = Outcome::Failed;
    db::Status status;
    bool loaded() const { return outcome == Outcome::Loaded; }
};

// The answer to a yes/no question a rule puts to the user.
enum class Answer { No, Yes };
// A yes/no question put to the user: the text and the title; returns the answer (the window
// asks it with MsgBox, Yes and No buttons).
using Ask = std::function<Answer(const QString& text, const QString& title)>;

// A pick list of a header (`JobList`, `EmpList`, `LocationList`): its typed text, whether that
// text matches one of its entries, and the id it has chosen (`JobID`, `EmpID`, `LocationID`).
struct PickListValue {
    QString text;
    bool matchesEntry = false;
    std::int64_t boundId = 0;
};

// The caller's side of the open-document hand-over.
inline void HandOver(std::int32_t& ledgerRef, bool& lOpen, std::int32_t tranNo)
{
    ledgerRef = tranNo;
    lOpen = true;
}

// The receiving side, inside EditingRecord: `load` loads the document `ledgerRef` (showing
// "Record Not Found" itself when it is missing) and returns true when the window now shows it;
// only then is `lOpen` cleared.
inline bool ReceiveHandOver(std::int32_t ledgerRef, bool& lOpen, const std::function<bool(std::int32_t)>& load)
{
    if (!load(ledgerRef))
        return false;
    lOpen = false;
    return true;
}

} // namespace documents
