// The document frame's hold and reload, on a window of its own: while a registered timer
// holds the document the frame ignores its actions; Cancel and "No" to the posted-edit
// question reload the document on screen, whatever another window left in Parent->LedgerRef.
#include "documents/DocumentFormShell.h"

#include "documents/DocumentSteps.h"
#include "documents/DocumentTypes.h"

#include "app/Parent.h"

#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A document window of the adjustments' frame that records what the frame makes it do.
class FrameWindow : public documents::DocumentFormShell {
public:
    FrameWindow() : DocumentFormShell(SetupOf(documents::kAddInventoryType)) { holdWhile(Wait); }

    void EditingRecord() override
    {
        const std::int32_t tranNo = ::Parent->LedgerRef;
        QString docNo;
        const bool loaded = loadListedDocument(tranNo, [&] {
            db::Recordset header;
            const documents::LoadResult r =
                documents::OpenStoredHeader(header, tranNo, docType(), documents::DocumentSessionOf(*::Parent),
                                            db::Database::Current());
            if (r.loaded())
                docNo = documents::FieldOrNull(header, "DocNo").toString();
            return r;
        });
        if (!loaded)
            return;
        note("load " + std::to_string(tranNo));
        gridsAttached = true;  // the load binds the grids to the stored lines
        documentShown(tranNo, docNo);
        ::Parent->LOpen = false;
    }
    void pressCtrl(char key)
    {
        int code = forms::vbKeyA + (key - 'A');
        Form_KeyDown(code, forms::vbCtrlMask);
    }
    void show(std::int32_t tranNo)
    {
        ::Parent->LedgerRef = tranNo;
        ::Parent->LOpen = true;
        EditingRecord();
        log.clear();
    }

    // A save whose write gives `result`, its after-save step noting whether the grids are bound.
    void saveGiving(const documents::SaveResult& result)
    {
        documents::SaveSteps steps = documentSaveSteps();
        setCheckAndWrite(
            steps, [] { return std::optional<documents::Refusal>(); }, [result] { return result; },
            [this](const documents::Refusal& refusal) { showRefusal(refusal, nullptr); });
        steps.afterSave = [this] { attachedAfterSave = gridsAttached; };
        documents::ValidateAndSave(steps);
    }

    forms::Timer Wait{1000};
    std::string log;  // the procedures the frame ran, in order
    bool gridsAttached = true;
    bool attachedAfterSave = false;

protected:
    void NewRecord() override
    {
        refreshHeaderList();
        documentCleared();
        note("new");
    }
    void ValidateAndSave() override { note("save"); }
    void DeleteDocument() override { note("delete"); }
    bool PrintShortcut() override
    {
        note("print");
        return true;
    }
    void DetachGrids() override { gridsAttached = false; }
    void AttachGrids() override { gridsAttached = true; }

private:
    void note(const std::string& step) { log += (log.empty() ? "" : ", ") + step; }
};

// The same frame with the title and a toolbar at the top: the window's own button beside the
// frame's, Previous and Next placed in the body, the Post button in the toolbar or left in the bar.
template <bool PostInToolbar>
class BandWindow : public FrameWindow {
public:
    BandWindow()
    {
        bodyLayout()->addLayout(forms::hbox({NAMED(PrevBttn), NAMED(NextBttn), NAMED(CancelOption)}));
        buttonBar()->removeWidget(&PostPic);
        if (PostInToolbar)
            placeTitleBand({NAMED(CI), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn), NAMED(PostBttn),
                            NAMED(EditBttn), NAMED(RetBttn)});
        else
            placeTitleBand({NAMED(CI), NAMED(AddBttn), NAMED(SaveBttn), NAMED(CancelBttn), NAMED(DelBttn),
                            NAMED(EditBttn), NAMED(RetBttn)});
    }
    void lock(bool on) { on ? lockDocument() : unlockDocument(); }

    forms::CommandButton CI{QStringLiteral("New Item")};
};

class DocumentFormShellTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        for (const int tranNo : {501, 502, 503})
            testrows::InsertDoc(session().database(),
                                {.tranNo = tranNo, .type = documents::kAddInventoryType, .date = Parent->FYStart});
        Parent->AutoPost = 0;
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
};

TEST_F(DocumentFormShellTest, WhileHeldTheDocumentsActionsDoNothing)
{
    FrameWindow& w = forms::child<FrameWindow>();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* done;  // what it does when the document is not held
        int shown;         // and the document on screen then
    } cases[] = {
        {"Save", [&] { w.SaveBttn.click(); }, "save", 502},
        {"Ctrl+S", [&] { w.pressCtrl('S'); }, "save", 502},
        {"Ctrl+P", [&] { w.pressCtrl('P'); }, "print", 502},
        {"Delete", [&] { w.DelBttn.click(); }, "delete", 502},
        {"Previous", [&] { w.PrevBttn.click(); }, "load 501", 501},
        {"Next", [&] { w.NextBttn.click(); }, "load 503", 503},
    };
    for (const Case& c : cases) {
        for (const bool held : {true, false}) {
            w.show(502);
            w.Wait.setEnabled(held);
            c.act();
            EXPECT_EQ(w.log, held ? "" : c.done) << c.name << (held ? " held" : "");
            EXPECT_EQ(w.shownTranNo(), held ? 502 : c.shown) << c.name;
        }
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(DocumentFormShellTest, CancelAndNoToThePostedEditQuestionReloadTheDocumentOnScreen)
{
    FrameWindow& w = forms::child<FrameWindow>();
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Cancel", [&] { w.CancelBttn.click(); }},
        {"No to the posted-edit question",
         [&] {
             w.PostOpt.setValue(forms::CheckBox::vbChecked);
             w.PostBttn.setEnabled(false);
             msgBox().answer(forms::vbNo);
             w.SaveBttn.click();
         }},
    };
    for (const Case& c : cases) {
        w.show(502);
        Parent->LedgerRef = 0;  // another document window closed
        c.act();
        EXPECT_EQ(w.log, "load 502") << c.name;
        EXPECT_EQ(w.shownTranNo(), 502) << c.name;
        EXPECT_FALSE(Parent->LOpen) << c.name;
        EXPECT_EQ(msgBox().pendingAnswers(), 0) << c.name;
        for (const forms::MsgBoxRecord& box : msgBox().boxes())
            EXPECT_NE(box.title, QStringLiteral("Record Not Found")) << c.name;
        msgBox().clear();
    }
}

TEST_F(DocumentFormShellTest, AFailedReloadLeavesTheDocumentAndItsGridsUsable)
{
    FrameWindow& w = forms::child<FrameWindow>();
    w.show(502);
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {502}));
    Parent->LedgerRef = 0;
    w.CancelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Record Not Found"));
    EXPECT_EQ(w.log, "");
    EXPECT_TRUE(w.gridsAttached);
    EXPECT_FALSE(w.Adding);
    EXPECT_EQ(w.shownTranNo(), 502);
    EXPECT_FALSE(Parent->LOpen);
}

} // namespace

// The lines stay on screen while a message of the save shows and while the saved document waits
// for its after-save step (a conversion's tick).
TEST_F(DocumentFormShellTest, TheLinesStayOnScreenWhileASaveTellsSomethingOrWaits)
{
    FrameWindow& w = forms::child<FrameWindow>();
    documents::SaveResult refused;
    refused.outcome = documents::SaveOutcome::Refused;
    refused.refusal = documents::Refusal{.text = QStringLiteral("Refused inside the write."), .title = QStringLiteral("Cannot Save")};
    documents::SaveResult failed;
    failed.status = db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("broken"));
    std::vector<bool> attachedAtBox;
    msgBox().onBox([&](const forms::MsgBoxRecord&) { attachedAtBox.push_back(w.gridsAttached); });
    for (const documents::SaveResult& r : {refused, failed}) {
        w.show(502);
        attachedAtBox.clear();
        w.saveGiving(r);
        EXPECT_EQ(attachedAtBox, std::vector<bool>{true});
        EXPECT_TRUE(w.SaveBttn.isEnabled());
    }
    documents::SaveResult saved;
    saved.outcome = documents::SaveOutcome::Saved;
    saved.TranNo = 502;
    w.show(502);
    w.saveGiving(saved);
    EXPECT_TRUE(w.attachedAfterSave);
    EXPECT_FALSE(w.SaveBttn.isEnabled());  // the buttons wait for the next document
}

template <class W>
void expectTheBandAndTheBar(bool postInToolbar)
{
    auto& w = forms::showChild<W>();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.CI.parentWidget(), &w.TitleBand);
    EXPECT_EQ(w.Label2.parentWidget(), &w.TitleBand);
    testsupport::expectTitleAndToolbarAtTheTop(
        w, w.Label2, {&w.CI, &w.AddBttn, &w.SaveBttn, &w.CancelBttn, &w.DelBttn, &w.EditBttn, &w.RetBttn}, w.PrevBttn);
    // A bar left holding the Post button stays; an emptied one hides.
    EXPECT_EQ(w.ButtonBar.isVisibleTo(&w), !postInToolbar);
    EXPECT_EQ(w.PostBttn.parentWidget() == &w.TitleBand, postInToolbar);
    // The window's own button is a document button: a save's lock disables it; the Post button,
    // which its right decides, comes back as it was.
    w.PostBttn.setEnabled(true);
    w.lock(true);
    EXPECT_FALSE(w.CI.isEnabled());
    w.lock(false);
    EXPECT_TRUE(w.CI.isEnabled());
    EXPECT_TRUE(w.PostBttn.isEnabled());
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DocumentFormShellTest, TheTitleBandTakesTheToolbarAndTheEmptiedBarHides)
{
    testsupport::showMain();
    expectTheBandAndTheBar<BandWindow<true>>(true);
    expectTheBandAndTheBar<BandWindow<false>>(false);
}
