#include "platform/forms/MsgBox.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace forms {

namespace {

std::vector<MsgBoxRecorder*>& recorders()
{
    static std::vector<MsgBoxRecorder*> r;
    return r;
}

QMessageBox::StandardButton standardFor(int answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

int answerFor(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

// What Esc (or the close box) answers.
int escapeAnswer(int buttons)
{
    const QList<int> a = msgBoxAnswers(buttons);
    if (a.contains(vbCancel))
        return vbCancel;
    if (buttons == vbYesNo)
        return vbNo;
    if (buttons == vbAbortRetryIgnore)
        return vbAbort;
    return a.isEmpty() ? vbOK : a.front();
}

// A recorder's box shown on screen: once the box is the active window (or after a second, on
// a screen where it never becomes one), the recorder takes it and its answer's button is
// pressed with Enter.
void answerWhenActive(QMessageBox& mb, MsgBoxRecorder& recorder, const MsgBoxRecord& box)
{
    auto* poll = new QTimer(&mb);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, &mb, [&mb, &recorder, box, poll, waited] {
        if (!mb.isActiveWindow() && waited.elapsed() < 1000)
            return;
        poll->stop();
        const int answer = recorder.record(box);
        QAbstractButton* button = mb.button(standardFor(answer));
        if (!button)
            button = mb.defaultButton();
        if (!button)
            return;
        button->setFocus(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(button, &press);
        QCoreApplication::sendEvent(button, &release);
    });
    poll->start(0);
}

} // namespace

QList<int> msgBoxAnswers(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    MsgBoxRecord box;
    box.text = prompt;
    box.title = title.isEmpty() ? QCoreApplication::applicationName() : title;
    box.buttons = style & 7;
    box.icon = style & 0x70;
    box.defaultButton = style & 0x300;

    const QList<int> answers = msgBoxAnswers(box.buttons);
    const int defIndex = std::min<int>(box.defaultButton / 256, answers.size() - 1);

    box.answer = answers.at(defIndex);
    MsgBoxRecorder* recorder = MsgBoxRecorder::active();
    if (recorder && !recorder->showsBoxes())
        return recorder->record(std::move(box));

    QMessageBox mb;
    mb.setWindowTitle(box.title);
    mb.setText(prompt);
    switch (box.icon) {
    case vbCritical: mb.setIcon(QMessageBox::Critical); break;
    case vbQuestion: mb.setIcon(QMessageBox::Question); break;
    case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
    case vbInformation: mb.setIcon(QMessageBox::Information); break;
    default: mb.setIcon(QMessageBox::NoIcon); break;
    }
    QMessageBox::StandardButtons set;
    for (int a : answers)
        set |= standardFor(a);
    mb.setStandardButtons(set);
    mb.setDefaultButton(standardFor(answers.at(defIndex)));
    mb.setEscapeButton(standardFor(escapeAnswer(box.buttons)));
    FocusReturn back;
    if (recorder)
        answerWhenActive(mb, *recorder, box);
    mb.exec();
    back.giveBack();
    QAbstractButton* clicked = mb.clickedButton();
    if (!clicked)
        return escapeAnswer(box.buttons);
    return answerFor(mb.standardButton(clicked));
}

MsgBoxRecorder::MsgBoxRecorder() { recorders().push_back(this); }

MsgBoxRecorder::~MsgBoxRecorder()
{
    auto& r = recorders();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

MsgBoxRecorder* MsgBoxRecorder::active()
{
    auto& r = recorders();
    return r.empty() ? nullptr : r.back();
}

void MsgBoxRecorder::answer(int result) { queue_.push_back(result); }

void MsgBoxRecorder::answers(std::initializer_list<int> results)
{
    for (int r : results)
        queue_.push_back(r);
}

int MsgBoxRecorder::record(MsgBoxRecord box)
{
    if (!queue_.empty()) {
        box.answer = queue_.front();
        queue_.pop_front();
    }
    boxes_.push_back(box);
    if (hook_)
        hook_(boxes_.back());
    return box.answer;
}

QStringList MsgBoxRecorder::texts() const
{
    QStringList l;
    for (const auto& b : boxes_)
        l << b.text;
    return l;
}

QStringList MsgBoxRecorder::titles() const
{
    QStringList l;
    for (const auto& b : boxes_)
        l << b.title;
    return l;
}

} // namespace forms
