#pragma once
// DocumentFormShell: the frame of a document window, written once for every document window
// of the system (receipts and payments, the journal, sales, purchases, stock documents...).
//
// A document window is a child window of the main window that always holds exactly one
// document: a new one that is not saved yet (adding mode, `Adding` true) or a stored one that
// is looked at or edited (editing mode). The frame owns what every such window has in common:
//
//   - the header list `Tran` (the documents of the window's type in the current company and
//     year, by serial) and the hidden box `TranNo` bound to it;
//   - the buttons Previous and Next (under the window's open right), Add, Save (with the
//     posted-edit question), Cancel, Delete, Find, Retrieve Last Saved, the Post button with the
//     hidden Posted box and its stamp, and the Cancel box;
//   - the load (place, prepare, list, new document, hand-over), the unload (no question ever),
//     Ctrl+S and Ctrl+P, seen before any control so that one press acts once;
//   - the order Tab walks: the window's own controls as it placed them (its serial first), then
//     the Cancel box, Previous and Next, the window's buttons at its foot (addFootButtons) and
//     the frame's other buttons left to right, unless the window gives their places itself
//     (forms::tabOrder).
//
// A document window derives from it, passes its type, rights, find dialog and captions, puts
// its own controls into body() and its extra buttons into buttonBar(), and implements the
// document procedures the frame calls:
//
//   class SaleInvoices : public vouchers::DocumentFormShell {
//   public:
//       SaleInvoices() : DocumentFormShell({.objectName = "SaleInvoices", .caption = "Sales Tax Invoices",
//                                          .title = "SALES TAX INVOICES", .docType = 31,
//                                          .openRight = 96, .findDialog = "FindSaleInvoices"}) { ... }
//       void EditingRecord() override;      // loads Parent->LedgerRef; documentShown() on success
//   protected:
//       void prepareWindow() override;       // the load's own steps (lists, kinds...)
//       void NewRecord() override;           // refreshHeaderList(), then a blank document
//       void ValidateAndSave() override;     // checks, SaveRecord, the after-save action
//       void DeleteDocument() override;      // DelBttn
//       bool PrintShortcut() override;       // Ctrl+P: the first print button
//       void DetachGrids() override;         // before Add, Cancel and the posted-edit reload
//       void CloseDocumentRecordsets() override;  // the unload
//   };

#include <QAbstractButton>  // before Form.h, which holds a QPointer<QAbstractButton>

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentWindowSteps.h"
#include "documents/StockLines.h"

#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"

#include <QHBoxLayout>
#include <QList>
#include <QString>
#include <QVBoxLayout>

#include <cstdint>
#include <initializer_list>
#include <functional>

namespace documents {

inline constexpr const char* kLastRecordText = "You have aleady been on the last record.";
inline constexpr const char* kLastRecordTitle = "Last Record";
inline constexpr const char* kAlreadyAddingText =
    "You have already been adding a new record. To clear the changes, click on CANCEL button.";
inline constexpr const char* kCannotAddTitle = "Cannot Add";
inline constexpr const char* kCannotDeleteTitle = "Cannot Delete";
inline constexpr const char* kDeleteFailedText = "The document could not be deleted, and nothing of it has been removed.";

// The colours of the Cancel box's caption, as VB colour values (&HBBGGRR, the ForeColor of the
// controls): red while ticked, dark grey (its initial colour) while not.
inline constexpr unsigned kCancelTickedColour = 0x0000FF;  // 255: red
inline constexpr unsigned kCancelPlainColour = 0x404040;   // &H404040: dark grey

class DocumentFormShell : public forms::ChildWindow {
    Q_OBJECT
public:
    // What a document window tells the frame about itself.
    struct Setup {
        const char* objectName = "";
        const char* caption = "";     // the window's caption
        const char* title = "";       // `Label2`, the title in capitals
        int docType = 0;              // `Transactions.TranType` of the header list
        int openRight = 0;            // right of Previous, Next (and of the find dialog); 0: none
        int browseRight = 0;          // a right Previous and Next check before it (0: none)
        const char* findDialog = "";  // the find dialog Find shows (a registered window name)
        int widthTwips = 14880;
        int heightTwips = 9525;
        // Closing the window asks the welcome window to refresh its figures (RequestDashboardRefresh).
        bool refreshesWelcome = true;
    };
    // The frame of a document type as the type table names it: the window, its caption and
    // title, the type, the open right and the find dialog.
    static Setup SetupOf(int tranType);

    explicit DocumentFormShell(const Setup& setup, QWidget* parent = nullptr);
    ~DocumentFormShell() override;

    // Loads the document whose TranNo is in Parent->LedgerRef (the open-document hand-over):
    // public, so that find dialogs, reports and other windows open documents in this window.
    // A successful load calls documentShown() and clears Parent->LOpen.
    virtual void EditingRecord() = 0;

    int docType() const { return setup_.docType; }
    int openRight() const { return setup_.openRight; }
    // The TranNo of the stored document on screen (0 in adding mode).
    std::int32_t shownTranNo() const { return shownTranNo_; }

    // ---- Window state (never stored) -------------------------------------------------------
    bool Adding = false;             // a new, unsaved document is on screen
    std::uint8_t AfterSave = 0;      // what follows a successful save: 0 a new document
    std::int32_t LastTranNo = 0;     // what "Retrieve Last Saved" reloads
    std::int32_t PrintTranNo = 0;    // the document just saved, for the print tick
    bool PickFocus = false;          // a code box, a line grid or the pick list has the focus

    // ---- Controls of the frame -------------------------------------------------------------
    // Containers first: members are destroyed before the containers they are placed in.
    // The frame's controls a window places among its own (Previous and Next beside the serial,
    // the Cancel box) go into these, never into a container of the window's: the window's
    // members are destroyed first, and a container would take the frame's members with it.
    QWidget Body;                    // the document's own controls
    QWidget ButtonBar;
    QWidget TitleBand;               // the title and the toolbar, where a window has them (placeTitleBand)
    forms::Label Label2;             // the title
    forms::CommandButton PrevBttn{QStringLiteral("<<")};
    forms::CommandButton NextBttn{QStringLiteral(">>")};
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save (Ctrl+S)")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};
    forms::CommandButton EditBttn{QStringLiteral("Find")};
    forms::CommandButton RetBttn{QStringLiteral("Retrieve Last Saved")};
    forms::CommandButton PostBttn{QStringLiteral("Post")};
    forms::CheckBox PostOpt{QStringLiteral("Posted ")};   // never shown: the Posted flag
    forms::PictureBox PostPic;                            // the posted stamp
    forms::CheckBox CancelOption{QStringLiteral("Cancel ")};
    forms::TextBox TranNo;                                // hidden, bound to Tran.TranNo
    forms::DataControl Tran;                              // the header list
    // The print tick after a save whose after-save code prints the document's voucher: the
    // saved document stays on screen (held) until it fires, a second later.
    forms::Timer PrintTimer{1000};

protected:
    // ---- Document procedures the frame calls ----------------------------------------------
    // The load's own steps of the window, run after the window is placed and before the
    // header list is set (rights of what it shows, its lists, its kind).
    virtual void prepareWindow() {}
    // A new document on screen (adding mode). Starts with refreshHeaderList().
    virtual void NewRecord() = 0;
    // Checks the document and saves it, then runs the after-save action in AfterSave.
    virtual void ValidateAndSave() = 0;
    // The Delete button: the stored document on screen deleted after its question
    // (deleteShownDocument), unless the window deletes otherwise.
    virtual void DeleteDocument() { deleteShownDocument(); }
    // The question of deleteShownDocument on the stored document with serial `storedDocNo`.
    virtual QString deleteQuestion(const QString& storedDocNo) const { return DeleteQuestion(storedDocNo); }
    // Ctrl+P: the window's first print button; false when the window prints nothing.
    virtual bool PrintShortcut() { return false; }
    // Detaches the line grids from their data controls (Add, Cancel, the posted-edit reload),
    // and binds them again.
    virtual void DetachGrids() {}
    virtual void AttachGrids() {}
    // The unload: closes the document's own recordsets (each only when open).
    virtual void CloseDocumentRecordsets() {}
    // True while the document on screen must stay (a conversion, print or voucher waiting for
    // its tick): Previous, Next, Save, Delete, the print and convert buttons and Ctrl+S and
    // Ctrl+P then do nothing.
    bool documentHeld() const;
    // The document is held while `timer` is enabled, or while `pending` says so.
    void holdWhile(const forms::Timer& timer);
    void holdWhile(std::function<bool()> pending);
    // The record source of Tran: the headers of the type in the current company and year (in
    // every one, for a type kept over all: SessionScope), ordered by serial.
    virtual db::Sql headerListSql() const;

    // ---- Helpers for the document procedures ----------------------------------------------
    // Refreshes the header list (NewRecord and EditingRecord read it again each time).
    bool refreshHeaderList();
    // Moves the header list to the row of a TranNo; false (the list at its end) when none.
    bool findInHeaderList(std::int32_t tranNo);
    // NewRecord: adding mode with no stored document on screen.
    void documentCleared();
    // EditingRecord, after a load that succeeded: editing mode on the stored document, with the
    // serial it was stored with.
    void documentShown(std::int32_t tranNo);
    void documentShown(std::int32_t tranNo, const QString& storedDocNo);
    // The serial the document on screen was loaded with (empty while adding).
    const QString& shownDocNo() const { return shownDocNo_; }
    // NewRecord's serial: the header list read again and left on its last document (Previous
    // starts there), and the highest serial of the type in the company and year plus 1; empty,
    // after a message, when that does not fit the window's serial box `DocNo` (FittingSerial).
    QString proposedSerial();
    // Reloads the stored document on screen (its own TranNo, whatever another window set
    // Parent->LedgerRef to); when the reload fails the grids are bound again and stay usable.
    // True when it was reloaded.
    bool reloadShownDocument();
    // What follows a No to the posted-edit question, once the stored document is reloaded:
    // nothing, or the reloaded document saved all the same (written back unchanged, still
    // posted, followed by the after-save code).
    enum class PostedEditNo { Stop, SaveReloaded };
    // A Save, print or convert button: nothing while the document is held; the posted-edit
    // question (unless `askPostedEdit` is false), the after-save code, then ValidateAndSave.
    void saveWith(std::uint8_t afterSave, bool askPostedEdit = true, PostedEditNo onNo = PostedEditNo::Stop);
    // What the Save button does after a No (Stop unless the window sets it).
    void setSaveOnPostedEditNo(PostedEditNo onNo) { saveOnNo_ = onNo; }
    // The posted-edit confirmation of the Save and print buttons: true when the save goes on
    // (on Yes the Posted box has been unticked); on No the stored document has been reloaded
    // (`reloaded` tells whether the reload found it).
    bool ConfirmPostedEdit(bool* reloaded = nullptr);
    // Enables or disables the document's buttons (those of the frame but Previous and Next,
    // which are never disabled, and those added with addDocumentButton).
    void setDocumentButtonsEnabled(bool on);
    void addDocumentButton(QAbstractButton* button);
    // The window's own buttons in a row at its foot, under its boxes, left to right: Tab reaches
    // them after Previous and Next, before the frame's other buttons.
    void addFootButtons(std::initializer_list<QAbstractButton*> buttons);
    // The boxes select their whole text when they get the focus.
    void selectWholeOnEntry(std::initializer_list<forms::TextBox*> boxes);
    void selectWholeOnEntry(std::initializer_list<forms::MultiLineTextBox*> boxes);
    // The Post button by the post right: enabled for the administrator, else by the right
    // (looked up without a message).
    void applyPostRight(int right);
    // A save's lock: the document's buttons and the Post button disabled, the grids detached;
    // unlocking restores them as they were (the entries are untouched either way).
    void lockDocument();
    void unlockDocument();
    // The steps of a save every document window shares: the window locked while it writes,
    // unlocked after a refusal or a failure, a failure told ("Cannot Save" and the cause). The
    // window adds its checks, its write and what follows a save.
    SaveSteps documentSaveSteps();
    // A refusal of a check or of the save (information icon); a refusal of the serial puts the
    // focus into the window's serial box.
    void showRefusal(const Refusal& refusal, QWidget* serialBox);
    // The check and the write of a save whose rules are plain functions: the first refusal of
    // `check`, and a refusal the write reports (once the window is unlocked), go to `show`; a
    // write that saved records LastTranNo and PrintTranNo, attaches the grids again (the buttons
    // stay disabled until the next document), then runs `saved` with its result.
    void setCheckAndWrite(SaveSteps& steps, std::function<std::optional<Refusal>()> check,
                          std::function<SaveResult()> write, std::function<void(const Refusal&)> show,
                          std::function<void(const SaveResult&)> saved = {});
    // EditingRecord's first steps: the header list read again, then the document `tranNo` found
    // in it and read by `load`; "Record Not Found" when it is not listed or not stored. True
    // when `load` has read it (false too after a database failure, with no message).
    bool loadListedDocument(std::int32_t tranNo, const std::function<LoadResult()>& load);
    // The Delete button's refusals ("No Record Found"): a new document on screen, or no stored
    // document listed. True when the delete may go on.
    bool storedDocumentToDelete();
    // The end of a confirmed delete of the document on screen. A failure (`removed`) shows
    // `failedText`, a blank line and the cause ("Cannot Delete") and keeps the document; one no
    // longer stored (`wasStored` false) shows "Record Not Found"; else the header list is read
    // again and a new document shown.
    void endDelete(const db::Status& removed, bool wasStored, const QString& failedText);
    // "Record Not Found" (information icon).
    void showRecordNotFound();
    // The Delete button of every document window: nothing while held; the refusals of
    // storedDocumentToDelete; "Record Not Found" when the document on screen is no longer
    // stored; the question with its stored serial; then the document deleted in one transaction
    // (its header by type, company and year first, then its lines) and a new document shown, or
    // the failure told ("Cannot Delete") with the document kept.
    void deleteShownDocument();
    // The print hand-over of the document just saved (PrintTranNo): its stored lines (in serial
    // order; `filter` picks a side) to the layout, shown modally. False when nothing was shown.
    bool printStoredLines(const QString& layout, StoredLineFilter filter = StoredLineFilter::All);
    // The posting voucher of the document just saved, on `Voucher2`.
    bool printLedgerVoucher();
    // What the print tick shows for the document just saved (PrintTranNo): its posting voucher,
    // unless the window prints another page.
    virtual void printOnTick() { (void)printLedgerVoucher(); }

    QVBoxLayout* bodyLayout() const { return bodyLayout_; }
    QHBoxLayout* buttonBar() const { return buttonLayout_; }
    // The title at the top left of a light band across the top of the window, and `toolbar` at
    // its right, left to right: the frame's buttons (taken from the bar under the body) and the
    // window's own, which become document buttons (disabled while a save locks the window). Run
    // once the window has placed the frame's other controls it shows (Previous and Next beside
    // the serial, the Cancel box, the posted stamp): the bar under the body, left empty, hides.
    void placeTitleBand(std::initializer_list<forms::Named> toolbar);

    // ---- The frame's handlers -------------------------------------------------------------
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;

    // Connected by their names.
protected slots:
    void PrevBttn_Click();
    void NextBttn_Click();
    void AddBttn_Click();
    void CancelBttn_Click();
    void CancelOption_Click();
    void PostBttn_Click();
    void PostOpt_Click();
    void RetBttn_Click();
    void SaveBttn_Click();
    void EditBttn_Click();
    void DelBttn_Click();
    // One tick only, whatever happens in it: the timer off, printOnTick (the document held
    // until it returns), then a new document.
    void PrintTimer_Timer();

private:
    // The Cancel box, Previous and Next, the foot's buttons and those of the title band and of
    // the bar, left to right, after the window's own controls in the order Tab walks.
    void chainFrameControlsLast();
    // Previous and Next restart from the document on screen, even after a load that found
    // nothing left the header list without a current row.
    void positionOnShownDocument();
    // The rights of Previous and Next (browseRight, then openRight), each refused with its message.
    bool browsingAllowed();
    void openCurrentHeader();

    Setup setup_;
    std::int32_t shownTranNo_ = 0;
    QString shownDocNo_;
    QList<const forms::Timer*> holdTimers_;
    QList<std::function<bool()>> holds_;
    bool postEnabledBeforeLock_ = false;
    PostedEditNo saveOnNo_ = PostedEditNo::Stop;
    bool printing_ = false;  // the print tick's page is open
    QList<QAbstractButton*> documentButtons_;
    QList<QWidget*> footButtons_;
    QVBoxLayout* bodyLayout_ = nullptr;
    QHBoxLayout* buttonLayout_ = nullptr;
};

} // namespace documents
