#include "documents/DocumentFormShell.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/DocumentTypes.h"
#include "app/Navigation.h"
#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace documents {

namespace {

// The posted stamp: "POSTED" in red capitals inside a red frame.
QPixmap postedStamp(int width, int height)
{
    QPixmap stamp(width, height);
    stamp.fill(Qt::transparent);
    QPainter p(&stamp);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(0xC0, 0x10, 0x10);
    p.setPen(QPen(red, 2));
    p.drawRoundedRect(QRectF(1.5, 1.5, width - 3.0, height - 3.0), 4, 4);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(8, height - 10));
    p.setFont(f);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("POSTED"));
    return stamp;
}

} // namespace

DocumentFormShell::DocumentFormShell(const Setup& setup, QWidget* parent)
    : forms::ChildWindow(parent),
      Tran(QStringLiteral("Tran"), db::adLockOptimistic,
           db::Sql("SELECT * from transactions where trantype=? and TranNo=0", {setup.docType})),
      setup_(setup)
{
    setObjectName(QString::fromLatin1(setup.objectName));
    setWindowTitle(QString::fromLatin1(setup.caption));
    setClientSizeTwips(setup.widthTwips, setup.heightTwips);
    setKeyPreview(true);

    Label2.setCaption(QString::fromLatin1(setup.title));
    Label2.setAlignment(Qt::AlignCenter);
    Label2.setFontBold(true);
    Label2.setFontSize(Label2.fontSize() + 4);
    PrevBttn.setToolTip(QStringLiteral("Previous Record"));
    NextBttn.setToolTip(QStringLiteral("Next Record"));
    PostBttn.setToolTip(QStringLiteral("Post Voucher to give effect to ledgers."));

    // The title, the document's own controls, and the frame's buttons under them.
    bodyLayout_ = forms::vbox({});
    buttonLayout_ = forms::hbox({NAMED(PrevBttn), NAMED(NextBttn), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn),
                                 NAMED(DelBttn), NAMED(EditBttn), NAMED(RetBttn), forms::stretch(), NAMED(PostPic),
                                 NAMED(PostBttn), NAMED(CancelOption)});
    forms::place(Body, bodyLayout_);
    forms::place(ButtonBar, buttonLayout_);
    forms::place(*this,
                 forms::vbox({NAMED(Label2), forms::stretch(NAMED(Body)), NAMED(ButtonBar)}, forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(PostOpt), NAMED(TranNo), NAMED(PrintTimer)});
    holdWhile(PrintTimer);
    holdWhile([this] { return printing_; });
    PostPic.setMinimumSize(forms::px(1200), forms::px(375));
    PostPic.setFrameShape(QFrame::NoFrame);
    PostPic.setPicture(postedStamp(forms::px(1200), forms::px(375)));
    PostPic.setVisible(false);
    PostOpt.setVisible(false);
    TranNo.setVisible(false);
    TranNo.setDataSource(Tran);
    TranNo.setDataField(QStringLiteral("TranNo"));
    CancelOption.setForeColor(kCancelPlainColour);

    documentButtons_ = {&AddBttn, &SaveBttn, &CancelBttn, &DelBttn, &EditBttn, &RetBttn};

    // The frame's handlers (PrevBttn_Click ... DelBttn_Click), by their names.
    forms::ConnectHandlers(this);
}

DocumentFormShell::~DocumentFormShell() = default;

DocumentFormShell::Setup DocumentFormShell::SetupOf(int tranType)
{
    const DocumentType& t = DocumentTypeOf(tranType);
    Setup s;
    s.objectName = t.window;
    s.caption = t.caption;
    s.title = t.title;
    s.docType = tranType;
    s.openRight = t.editRight;
    s.findDialog = t.finder;
    return s;
}

bool DocumentFormShell::documentHeld() const
{
    for (const forms::Timer* t : holdTimers_)
        if (t->enabled())
            return true;
    for (const std::function<bool()>& pending : holds_)
        if (pending())
            return true;
    return false;
}

void DocumentFormShell::holdWhile(const forms::Timer& timer)
{
    holdTimers_ << &timer;
}

void DocumentFormShell::holdWhile(std::function<bool()> pending)
{
    holds_ << std::move(pending);
}

db::Sql DocumentFormShell::headerListSql() const
{
    return db::Sql("SELECT * from transactions where trantype=?", {setup_.docType})
           + SessionScope(setup_.docType, DocumentSessionOf(*::Parent)) + " order by docno";
}

// ---- Load and unload ----------------------------------------------------------------------

void DocumentFormShell::Form_Load()
{
    placeAt(0, 0);
    prepareWindow();
    chainFrameControlsLast();
    PickFocus = false;
    LastTranNo = 0;
    Tran.setRecordSource(headerListSql());
    (void)Tran.tryRefresh();
    NewRecord();
    if (::Parent->LOpen) {
        LastTranNo = ::Parent->LedgerRef;
        EditingRecord();
    }
}

void DocumentFormShell::Form_Unload(bool& /*cancel*/)
{
    // The window always closes; an unsaved document is dropped without a question.
    if (::Parent)
        ::Parent->LedgerRef = 0;
    if (setup_.refreshesWelcome)
        app::RequestDashboardRefresh();
    Tran.close();
    CloseDocumentRecordsets();
}

void DocumentFormShell::Form_KeyDown(int& keyCode, int shift)
{
    // Seen before the focused control, and consumed, so that a grid that handles the same
    // keys does not run the action a second time.
    if (shift != forms::vbCtrlMask)
        return;
    if (documentHeld() && (keyCode == forms::vbKeyA + ('S' - 'A') || keyCode == forms::vbKeyA + ('P' - 'A'))) {
        keyCode = 0;
        return;
    }
    if (keyCode == forms::vbKeyA + ('S' - 'A')) {
        keyCode = 0;
        SaveBttn_Click();
    } else if (keyCode == forms::vbKeyA + ('P' - 'A')) {
        if (PrintShortcut())
            keyCode = 0;
    }
}

// ---- Helpers ------------------------------------------------------------------------------

void DocumentFormShell::placeTitleBand(std::initializer_list<forms::Named> toolbar)
{
    // The band takes the title's place first, so that what it receives always has a parent.
    layout()->removeWidget(&Label2);
    forms::nameChildren(*this, {NAMED(TitleBand)});
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, &TitleBand);
    Label2.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    std::vector<forms::Cell> band{NAMED(Label2), forms::stretch()};
    const QList<const QWidget*> notDocumentButtons{&PostBttn, &PrevBttn, &NextBttn};
    for (const forms::Named& n : toolbar) {
        for (QObject* o : n.objects) {
            auto* button = qobject_cast<QAbstractButton*>(o);
            if (!button)
                continue;
            buttonLayout_->removeWidget(button);
            if (!notDocumentButtons.contains(button))
                addDocumentButton(button);
        }
        band.emplace_back(n);
    }
    forms::place(TitleBand, forms::hbox(band, {.left = 60, .top = 30, .right = 60, .bottom = 30}));
    TitleBand.setAutoFillBackground(true);
    QPalette light = TitleBand.palette();
    light.setColor(QPalette::Window, light.color(QPalette::Base));
    TitleBand.setPalette(light);
    bool barEmpty = true;
    for (int i = 0; i < buttonLayout_->count(); ++i)
        barEmpty = barEmpty && !buttonLayout_->itemAt(i)->widget();
    ButtonBar.setVisible(!barEmpty);
}

bool DocumentFormShell::refreshHeaderList()
{
    return Tran.tryRefresh().ok();
}

bool DocumentFormShell::findInHeaderList(std::int32_t tranNo)
{
    db::Recordset& rs = Tran.recordset();
    if (rs.RecordCount() == 0 || !rs.TryMoveFirst())
        return false;
    if (!rs.TryFind(QStringLiteral("tranno = ?"), {tranNo}))
        return false;
    return !rs.EOF() && !rs.BOF();
}

void DocumentFormShell::documentCleared()
{
    Adding = true;
    shownTranNo_ = 0;
    shownDocNo_.clear();
}

void DocumentFormShell::documentShown(std::int32_t tranNo)
{
    Adding = false;
    shownTranNo_ = tranNo;
}

void DocumentFormShell::documentShown(std::int32_t tranNo, const QString& storedDocNo)
{
    documentShown(tranNo);
    shownDocNo_ = storedDocNo;
}

QString DocumentFormShell::proposedSerial()
{
    refreshHeaderList();
    db::Recordset& headers = Tran.recordset();
    if (headers.RecordCount() > 0 && headers.TrySort(QStringLiteral("docno asc")))
        (void)headers.TryMoveLast();
    const std::int64_t next = NextSerialOfType(setup_.docType, DocumentSessionOf(*::Parent));
    const auto* box = findChild<forms::TextBox*>(QStringLiteral("DocNo"));
    const int room = box ? box->maxLength() : 0;
    const QString serial = FittingSerial(next, room);
    if (serial.isEmpty())
        forms::MsgBox(SerialsUsedUpText(QString::fromUtf8(setup_.caption), room), forms::vbInformation,
                      QLatin1String(kSerialsUsedUpTitle));
    return serial;
}

bool DocumentFormShell::reloadShownDocument()
{
    DetachGrids();
    ::Parent->LedgerRef = shownTranNo_;
    ::Parent->LOpen = true;
    EditingRecord();
    if (::Parent->LOpen) {
        // Not reloaded (gone, or the database failed): the document stays as it was, usable.
        ::Parent->LOpen = false;
        AttachGrids();
        return false;
    }
    return true;
}

void DocumentFormShell::saveWith(std::uint8_t afterSave, bool askPostedEdit, PostedEditNo onNo)
{
    if (documentHeld())
        return;
    bool reloaded = false;
    // A document that could not be reloaded keeps the user's edits: those are never saved unasked.
    if (askPostedEdit && !ConfirmPostedEdit(&reloaded) && (onNo == PostedEditNo::Stop || !reloaded))
        return;
    AfterSave = afterSave;
    ValidateAndSave();
}

bool DocumentFormShell::ConfirmPostedEdit(bool* reloaded)
{
    bool posted = PostOpt.value() == forms::CheckBox::vbChecked;
    const bool goOn = documents::ConfirmPostedEdit(
        !Adding, posted, PostBttn.isEnabled(), ::Parent->AutoPost,
        [] {
            return forms::MsgBox(QString::fromLatin1(documents::kPostedEditQuestion), forms::vbYesNo,
                                 QString::fromLatin1(documents::kSaveConfirmationTitle))
                   == forms::vbYes;
        },
        [this, reloaded] {
            const bool found = reloadShownDocument();
            if (reloaded)
                *reloaded = found;
        });
    if (goOn && !posted && PostOpt.value() == forms::CheckBox::vbChecked)
        PostOpt.setValue(forms::CheckBox::vbUnchecked);
    return goOn;
}

void DocumentFormShell::setDocumentButtonsEnabled(bool on)
{
    for (QAbstractButton* b : documentButtons_)
        b->setEnabled(on);
}

void DocumentFormShell::addDocumentButton(QAbstractButton* button)
{
    if (!documentButtons_.contains(button))
        documentButtons_ << button;
}

void DocumentFormShell::addFootButtons(std::initializer_list<QAbstractButton*> buttons)
{
    for (QAbstractButton* b : buttons)
        footButtons_ << b;
}

void DocumentFormShell::chainFrameControlsLast()
{
    // The frame's controls joined the window's chain before the window placed its own.
    QList<QWidget*> last{&CancelOption, &PrevBttn, &NextBttn};
    last += footButtons_;
    for (const QLayout* row : {TitleBand.layout(), static_cast<QLayout*>(buttonLayout_)})
        for (int i = 0; row && i < row->count(); ++i)
            if (auto* button = qobject_cast<QAbstractButton*>(row->itemAt(i)->widget()))
                last << button;
    forms::tabLast(*this, last);
}

void DocumentFormShell::selectWholeOnEntry(std::initializer_list<forms::TextBox*> boxes)
{
    for (forms::TextBox* box : boxes)
        connect(box, &forms::TextBox::GotFocus, this, [box] { box->selectWhole(); });
}

void DocumentFormShell::selectWholeOnEntry(std::initializer_list<forms::MultiLineTextBox*> boxes)
{
    for (forms::MultiLineTextBox* box : boxes)
        connect(box, &forms::MultiLineTextBox::GotFocus, this, [box] { box->selectWhole(); });
}

void DocumentFormShell::lockDocument()
{
    postEnabledBeforeLock_ = PostBttn.isEnabled();
    setDocumentButtonsEnabled(false);
    PostBttn.setEnabled(false);
    DetachGrids();
}

void DocumentFormShell::unlockDocument()
{
    AttachGrids();
    setDocumentButtonsEnabled(true);
    PostBttn.setEnabled(postEnabledBeforeLock_);
}

SaveSteps DocumentFormShell::documentSaveSteps()
{
    SaveSteps steps;
    steps.lock = [this] { lockDocument(); };
    steps.unlock = [this] { unlockDocument(); };
    steps.reportFailure = [](const db::Status& failure) {
        forms::MsgBox(SaveFailureText(failure), forms::vbInformation, QString::fromLatin1(kCannotSaveTitle));
    };
    return steps;
}

void DocumentFormShell::showRefusal(const Refusal& refusal, QWidget* serialBox)
{
    forms::MsgBox(refusal.text, forms::vbInformation, refusal.title);
    if (refusal.focus == Refusal::Focus::DocNo && serialBox)
        forms::RefocusSelected(*serialBox);
}

void DocumentFormShell::setCheckAndWrite(SaveSteps& steps, std::function<std::optional<Refusal>()> check,
                                         std::function<SaveResult()> write,
                                         std::function<void(const Refusal&)> show,
                                         std::function<void(const SaveResult&)> saved)
{
    steps.validate = [check, show] {
        if (const std::optional<Refusal> refusal = check()) {
            show(*refusal);
            return false;
        }
        return true;
    };
    // A refusal the write finds is shown once the window is unlocked, its lines on screen.
    steps.showRefusal = show;
    steps.save = [this, write, saved]() -> SaveResult {  // SaveRecord
        const SaveResult result = write();
        if (result.saved()) {
            LastTranNo = result.TranNo;
            PrintTranNo = result.TranNo;
            // The document is written: its lines show again while its buttons stay disabled
            // (a conversion waits for its tick with the saved document on screen).
            AttachGrids();
            if (saved)
                saved(result);
        }
        return result;
    };
}

bool DocumentFormShell::loadListedDocument(std::int32_t tranNo, const std::function<LoadResult()>& load)
{
    if (!refreshHeaderList())
        return false;
    const LoadResult result = findInHeaderList(tranNo) ? load() : LoadResult{LoadResult::Outcome::NotFound, {}};
    if (result.outcome == LoadResult::Outcome::NotFound) {
        showRecordNotFound();
        return false;
    }
    return result.loaded();
}

void DocumentFormShell::showRecordNotFound()
{
    forms::MsgBox(QString::fromLatin1(kRecordNotFoundText), forms::vbInformation, QString::fromLatin1(kRecordNotFoundTitle));
}

void DocumentFormShell::endDelete(const db::Status& removed, bool wasStored, const QString& failedText)
{
    if (!removed) {
        forms::MsgBox(failedText + QStringLiteral("\n\n") + removed.message(), forms::vbInformation,
                      QString::fromLatin1(kCannotDeleteTitle));
        return;
    }
    if (!wasStored) {
        showRecordNotFound();
        return;
    }
    refreshHeaderList();
    DetachGrids();
    NewRecord();
}

void DocumentFormShell::deleteShownDocument()
{
    if (documentHeld() || !storedDocumentToDelete())
        return;
    const DocumentSession session = DocumentSessionOf(*::Parent);
    db::Recordset stored;
    const LoadResult found = OpenStoredHeader(stored, shownTranNo_, setup_.docType, session, db::Database::Current());
    if (found.outcome == LoadResult::Outcome::NotFound) {
        showRecordNotFound();
        return;
    }
    if (!found.loaded()) {
        forms::MsgBox(QString::fromLatin1(kDeleteFailedText) + QStringLiteral("\n\n") + found.status.message(),
                      forms::vbInformation, QString::fromLatin1(kCannotDeleteTitle));
        return;
    }
    if (forms::MsgBox(deleteQuestion(FieldOrNull(stored, "DocNo").toString()), forms::vbYesNo,
                      QString::fromLatin1(kDeleteConfirmationTitle))
        != forms::vbYes)
        return;
    bool deleted = false;
    const db::Status s = DeleteStoredDocument(shownTranNo_, setup_.docType, session, &deleted);
    endDelete(s, deleted, QString::fromLatin1(kDeleteFailedText));
}

bool DocumentFormShell::printStoredLines(const QString& layout, StoredLineFilter filter)
{
    return ShowSavedLines(static_cast<std::uint8_t>(setup_.docType), StoredLinesSql(PrintTranNo, filter), layout);
}

bool DocumentFormShell::printLedgerVoucher()
{
    return ShowLedgerVoucher(static_cast<std::uint8_t>(setup_.docType), PrintTranNo);
}

bool DocumentFormShell::storedDocumentToDelete()
{
    const QString title = QString::fromLatin1(kNoRecordToDeleteTitle);
    if (Adding) {
        forms::MsgBox(QString::fromLatin1(kDeleteWhileAddingText), forms::vbInformation, title);
        return false;
    }
    if (Tran.recordset().RecordCount() == 0) {
        forms::MsgBox(QString::fromLatin1(kDeleteNothingListedText), forms::vbInformation, title);
        return false;
    }
    return true;
}

void DocumentFormShell::PrintTimer_Timer()
{
    // The timer goes off first and the document stays held until the page shown has closed, so
    // one save prints once, also when a tick or a click arrives while the layout is open.
    if (!PrintTimer.enabled() || printing_)
        return;
    PrintTimer.setEnabled(false);
    printing_ = true;
    printOnTick();
    printing_ = false;
    NewRecord();
}

void DocumentFormShell::applyPostRight(int right)
{
    if (::Parent->KrovUser == 1)
        PostBttn.setEnabled(true);
    else
        PostBttn.setEnabled(::Parent->RightAllowed(right));
}

void DocumentFormShell::positionOnShownDocument()
{
    if (Adding || shownTranNo_ == 0)
        return;
    db::Recordset& rs = Tran.recordset();
    const db::Bookmark before = rs.GetBookmark();
    if (before != db::kNoBookmark) {
        db::Value current;
        if (rs.TryGet(QStringLiteral("TranNo"), &current) && current.toLongLong() == shownTranNo_)
            return;
    }
    if (!findInHeaderList(shownTranNo_) && before != db::kNoBookmark)
        (void)rs.TrySetBookmark(before);
}

bool DocumentFormShell::browsingAllowed()
{
    // A right the rights table does not name is refused under the window's caption.
    const QString caption = QString::fromLatin1(setup_.caption);
    if (setup_.browseRight != 0 && !::Parent->RightsCheck(setup_.browseRight, caption))
        return false;
    // A window without an open right (the bills of material) checks none.
    return setup_.openRight == 0 || ::Parent->RightsCheck(setup_.openRight, caption);
}

void DocumentFormShell::openCurrentHeader()
{
    ::Parent->LedgerRef = TranNo.text().toInt();
    ::Parent->LOpen = true;
    EditingRecord();
}

// ---- Handlers -----------------------------------------------------------------------------

void DocumentFormShell::PrevBttn_Click()
{
    if (documentHeld())
        return;
    db::Recordset& rs = Tran.recordset();
    if (rs.RecordCount() == 0 || !browsingAllowed())
        return;
    if (!Adding) {
        positionOnShownDocument();
        if (!rs.TryMovePrevious() || rs.BOF())
            (void)rs.TryMoveFirst();
    } else if (rs.EOF() || rs.BOF()) {
        // A look-up that found nothing (Retrieve Last Saved before any save) leaves the list
        // past its end; a new document's Previous is its last entry.
        (void)rs.TryMoveLast();
    }
    openCurrentHeader();
}

void DocumentFormShell::NextBttn_Click()
{
    if (documentHeld())
        return;
    db::Recordset& rs = Tran.recordset();
    if (rs.RecordCount() == 0 || !browsingAllowed())
        return;
    if (Adding) {
        forms::MsgBox(QString::fromLatin1(kLastRecordText), forms::vbInformation,
                      QString::fromLatin1(kLastRecordTitle));
        return;
    }
    positionOnShownDocument();
    if (!rs.TryMoveNext() || rs.EOF())
        (void)rs.TryMoveLast();
    openCurrentHeader();
}

void DocumentFormShell::AddBttn_Click()
{
    if (Adding) {
        forms::MsgBox(QString::fromLatin1(kAlreadyAddingText), forms::vbInformation,
                      QString::fromLatin1(kCannotAddTitle));
        return;
    }
    DetachGrids();
    NewRecord();
}

void DocumentFormShell::CancelBttn_Click()
{
    if (!Adding) {
        reloadShownDocument();
        return;
    }
    DetachGrids();
    NewRecord();
}

void DocumentFormShell::CancelOption_Click()
{
    const bool ticked = CancelOption.value() == forms::CheckBox::vbChecked;
    CancelOption.setFontBold(ticked);
    CancelOption.setForeColor(ticked ? kCancelTickedColour : kCancelPlainColour);
}

void DocumentFormShell::PostBttn_Click()
{
    PostOpt.setValue(PostOpt.value() == forms::CheckBox::vbChecked ? forms::CheckBox::vbUnchecked
                                                                    : forms::CheckBox::vbChecked);
}

void DocumentFormShell::PostOpt_Click()
{
    const bool posted = PostOpt.value() == forms::CheckBox::vbChecked;
    PostBttn.setCaption(posted ? QStringLiteral("Un-Post") : QStringLiteral("Post"));
    PostPic.setVisible(posted);
}

void DocumentFormShell::RetBttn_Click()
{
    if (Tran.recordset().RecordCount() == 0)
        return;
    ::Parent->LedgerRef = LastTranNo;
    EditingRecord();
}

void DocumentFormShell::SaveBttn_Click()
{
    saveWith(0, true, saveOnNo_);
}

void DocumentFormShell::EditBttn_Click()
{
    // The dialog checks the open right itself and loads the chosen document through the
    // hand-over; the frame checks nothing first.
    ::Parent->OpenWindow(QString::fromLatin1(setup_.findDialog));
}

void DocumentFormShell::DelBttn_Click()
{
    if (documentHeld())
        return;
    DeleteDocument();
}

} // namespace documents
