#pragma once
// MsgBox: every message and question of the windows.
//
//   forms::MsgBox("Give employee name to save record.", forms::vbInformation, "Cannot Save");
//   if (forms::MsgBox("Do you want to delete this record?", forms::vbYesNo, "Delete Confirmation")
//       == forms::vbYes) ...
//
// Buttons, icon and default button are added together as in VB (vbYesNo + vbInformation +
// vbDefaultButton2). The box returns the button chosen; Esc answers Cancel where the box has
// one, No on a Yes/No box, OK on an OK box.
//
// The box is modal and takes the focus; once it is answered, the window that was active is
// activated again and the control that had the focus has it again, as before the box showed.
//
// Tests: while a MsgBoxRecorder lives, no box is shown. Each call is recorded (text, title,
// icon, buttons, default button, answer) and answered from the recorder's queue; when the
// queue is empty the box's default button answers (OK; Yes on Yes/No and Yes/No/Cancel boxes
// unless vbDefaultButton2/3 says otherwise). Recorders nest; the innermost one records.
// A recorder told showBoxes() lets its boxes show as the user meets them, for the tests of where
// the focus goes: each box is shown modally, takes the focus and, once it is the active window,
// is recorded and answered by Enter on the button of its answer.
//
//   forms::MsgBoxRecorder boxes;
//   boxes.answer(forms::vbNo);
//   window.DelBttn_Click();
//   ASSERT_EQ(boxes.count(), 1);
//   EXPECT_EQ(boxes.last().title, "Delete Confirmation");

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace forms {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Shows the box and returns the answer. An empty title shows the application's name.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// One recorded box.
struct MsgBoxRecord {
    QString text;
    QString title;        // as shown (the application's name when none was given)
    int buttons = 0;      // vbOKOnly, vbYesNo, vbYesNoCancel, ...
    int icon = 0;         // 0, vbCritical, vbQuestion, vbExclamation or vbInformation
    int defaultButton = vbDefaultButton1;
    int answer = vbOK;    // what the call returned
};

// The answers a box with these buttons offers, in order (vbYesNo: {vbYes, vbNo}).
QList<int> msgBoxAnswers(int buttons);

class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // Queues the answer of the next box (and of the ones after it).
    void answer(int result);
    void answers(std::initializer_list<int> results);
    int pendingAnswers() const { return static_cast<int>(queue_.size()); }
    // A hook run for each box before it is answered (a test may look at the windows then).
    void onBox(std::function<void(const MsgBoxRecord&)> hook) { hook_ = std::move(hook); }
    // The boxes shown on screen and answered there by a key (see above), or only recorded.
    void showBoxes(bool on = true) { showsBoxes_ = on; }
    bool showsBoxes() const { return showsBoxes_; }

    const QList<MsgBoxRecord>& boxes() const { return boxes_; }
    int count() const { return static_cast<int>(boxes_.size()); }
    bool empty() const { return boxes_.isEmpty(); }
    const MsgBoxRecord& last() const { return boxes_.back(); }
    const MsgBoxRecord& at(int i) const { return boxes_.at(i); }
    QStringList texts() const;
    QStringList titles() const;
    void clear() { boxes_.clear(); }

    // The innermost live recorder, or nullptr.
    static MsgBoxRecorder* active();
    int record(MsgBoxRecord box);  // used by MsgBox; returns the answer

private:
    QList<MsgBoxRecord> boxes_;
    std::deque<int> queue_;
    std::function<void(const MsgBoxRecord&)> hook_;
    bool showsBoxes_ = false;
};

} // namespace forms
