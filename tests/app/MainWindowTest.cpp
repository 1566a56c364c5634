// The main window: its load for the administrator and for operators, the rights check, the
// screen check and the close with the back-up question.
#include "app/Parent.h"
#include "app/SessionRules.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include "app/Navigation.h"
#include "masters/ModifyAccounts.h"
#include "masters/ModifyInventory.h"
#include "masters/PartyWindows.h"
#include "printing/PrintingLayouts.h"
#include "reports/ReportWindows.h"
#include "vouchers/VoucherWindows.h"

#include "platform/forms/Form.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using testsupport::Session;
using testsupport::SessionTest;

QString RightName(Session& s, int right)
{
    db::Recordset rs;
    rs.Open(db::Sql("SELECT RightType FROM userrights WHERE rightid = ?", {right}), s.database());
    return rs.EOF() ? QString() : rs.Get("RightType").toString();
}

class MainWindowTest : public SessionTest {};

TEST_F(MainWindowTest, LoadsTheAdministratorsSession)
{
    app::Parent& p = *::Parent;
    EXPECT_TRUE(p.Krovconn.IsOpen());
    EXPECT_EQ(p.KrovconnShape, db::ShapeConnectionString());
    EXPECT_TRUE(p.KrovWelcome);
    EXPECT_FALSE(p.ExitOpt);
    EXPECT_TRUE(p.RightOpt.dataField().isEmpty());
    EXPECT_EQ(p.CostStartDate, app::CostStartDateText(p.FYStart));
    EXPECT_TRUE(p.AccTimer.enabled());
    EXPECT_TRUE(p.InvTimer.enabled());
    EXPECT_FALSE(p.CostTimer.enabled());
    EXPECT_TRUE(msgBox().empty());

    // User 1 is never checked: a denied column or a missing row changes nothing.
    session().execute(db::Sql("UPDATE userrights SET operator1 = 1"));
    EXPECT_TRUE(p.RightsCheck(94));
    EXPECT_TRUE(p.RightsCheck(9999));
    EXPECT_TRUE(msgBox().empty());
}

TEST(OperatorSession, BindsTheColumnOfTheUserAndChecksEachRight)
{
    const struct {
        int user;
        const char* column;
    } cases[] = {{2, "operator1"}, {5, "operator4"}, {10, "operator9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        Session s(c.user);
        app::Parent& p = *::Parent;
        EXPECT_EQ(p.RightOpt.dataField(), c.column);
        EXPECT_TRUE(p.KrovWelcome);

        EXPECT_TRUE(p.RightsCheck(94));
        s.denyRight(94);
        EXPECT_FALSE(p.RightAllowed(94));
        EXPECT_TRUE(s.msgBox.empty());  // the lookup alone shows nothing
        EXPECT_FALSE(p.RightsCheck(94));
        ASSERT_EQ(s.msgBox.count(), 1);
        EXPECT_EQ(s.msgBox.last().text, "You do not have access to " + RightName(s, 94));
        EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
        EXPECT_EQ(s.msgBox.last().icon, forms::vbInformation);
        EXPECT_EQ(s.msgBox.last().buttons, forms::vbOKOnly);

        // Another user's column does not count; a change applies at the next check.
        EXPECT_TRUE(p.RightsCheck(95));
        s.denyRight(94, false);
        EXPECT_TRUE(p.RightsCheck(94));
        EXPECT_EQ(s.msgBox.count(), 1);
    }
}

TEST(OperatorSession, ARightWithoutARowIsRefusedUnderWhatItGuards)
{
    Session s(3);
    // The right, the caption the caller gives (none: the check finds one), what the refusal names.
    const struct {
        int right;
        const char* refused;
        const char* named;
    } cases[] = {
        {94, "", "Sales Tax Invoices"},             // the menu item it guards
        {22, "", "Chart of Inventory"},             // the same, behind its access key
        {96, "", "Sales Tax Invoices"},             // the window whose stored documents it guards
        {74, "Customer Follow Ups", "Customer Follow Ups"},
        {12, "Customers", "Customers"},             // not the first item of the right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        s.execute(db::Sql("DELETE FROM userrights WHERE rightid = ?", {c.right}));
        s.msgBox.clear();
        EXPECT_FALSE(::Parent->RightsCheck(c.right, QString::fromLatin1(c.refused)));
        ASSERT_EQ(s.msgBox.count(), 1);
        EXPECT_EQ(s.msgBox.last().text, QStringLiteral("You do not have access to ") + QLatin1String(c.named));
        EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
    }
    // A denied right whose row has an empty name is named the same way.
    s.execute(db::Sql("UPDATE userrights SET RightType = '' WHERE rightid = 30"));
    s.denyRight(30);
    s.msgBox.clear();
    EXPECT_FALSE(::Parent->RightsCheck(30));
    ASSERT_EQ(s.msgBox.count(), 1);
    EXPECT_EQ(s.msgBox.last().text, "You do not have access to Items Sales Tax Rates");
}

TEST(OperatorSession, DeniedWelcomeRightHidesTheWelcomeScreen)
{
    Session s(2);
    s.denyRight(2);
    app::Parent second;  // a new load reads the right again
    second.KrovUser = 2;
    ASSERT_TRUE(second.MDIForm_Load());
    EXPECT_FALSE(second.KrovWelcome);
    EXPECT_TRUE(s.msgBox.empty());
    second.Gen_Click(10);
    ASSERT_EQ(s.msgBox.count(), 1);
    EXPECT_EQ(s.msgBox.last().text, "You do not have access to welcome screen.");
    EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
}

TEST_F(MainWindowTest, WarnsOfAScreenNarrowerThan1000Pixels)
{
    for (const int width : {999, 1000}) {
        msgBox().clear();
        app::Parent::setScreenWidthForTests(width);
        app::Parent p;
        p.KrovUser = 1;
        ASSERT_TRUE(p.MDIForm_Load());
        if (width == 1000) {
            EXPECT_TRUE(msgBox().empty());
            continue;
        }
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title, "Screen Display Resolution");
        EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
        EXPECT_TRUE(msgBox().last().text.contains("1024 X 768 . Kindly reset"));
    }
}

// The back-up question's three answers.
TEST_F(MainWindowTest, CloseAsksForABackUp)
{
    app::Parent& p = *::Parent;
    msgBox().answer(forms::vbCancel);
    EXPECT_FALSE(p.close());
    ASSERT_EQ(msgBox().count(), 1);
    const forms::MsgBoxRecord& q = msgBox().last();
    EXPECT_EQ(q.text, "Do you want to save back-up of your data?");
    EXPECT_EQ(q.title, "Back-Up Confirmation");
    EXPECT_EQ(q.buttons, forms::vbYesNoCancel);
    EXPECT_EQ(q.icon, 0);
    EXPECT_EQ(q.defaultButton, forms::vbDefaultButton1);
    EXPECT_TRUE(p.Krovconn.IsOpen());
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());

    msgBox().answer(forms::vbNo);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(msgBox().count(), 2);
    EXPECT_FALSE(p.Krovconn.IsOpen());
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
}

TEST_F(MainWindowTest, YesStartsTheBackUpProgramAndCloses)
{
    session().shellRequests.setSucceed(false);  // a program that cannot start changes nothing
    msgBox().answer(forms::vbYes);
    EXPECT_TRUE(::Parent->close());
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const shell::Request& r = session().shellRequests.requests().first();
    EXPECT_EQ(r.kind, shell::Request::Kind::Program);
    EXPECT_EQ(r.program, app::Parent::BackUpProgram());
    EXPECT_TRUE(QFileInfo(r.program).isAbsolute());
    EXPECT_EQ(QFileInfo(r.program).fileName(), "back-up-utility");
    EXPECT_TRUE(r.arguments.isEmpty());
}

TEST_F(MainWindowTest, BackUpUtilityItemClosesWithoutTheQuestion)
{
    app::Parent& p = *::Parent;
    session().shellRequests.setSucceed(false);
    p.Gen_Click(120);
    EXPECT_TRUE(p.ExitOpt);
    EXPECT_TRUE(p.Krovconn.IsOpen());  // not started: the window stays open
    EXPECT_TRUE(msgBox().empty());

    session().shellRequests.setSucceed(true);
    p.Gen_Click(120);
    EXPECT_EQ(session().shellRequests.requests().size(), 2);
    EXPECT_FALSE(p.Krovconn.IsOpen());
    EXPECT_TRUE(msgBox().empty());
}

// Every window the program registers (the calls of main()), for the test's length.
class EveryWindow {
public:
    EveryWindow()
    {
        for (int type = 0; type < 256; ++type) {
            if (app::IsDocumentTypeRegistered(type))
                documentTypes_ << type;
        }
        windows_ = app::RegisteredWindows();
        layouts_ = app::RegisteredLayouts();
        app::registerWelcomeAndAboutWindows();
        masters::registerMastersChartWindows();
        masters::registerMastersInventoryWindows();
        masters::registerMastersPartyWindows();
        vouchers::registerVoucherWindows();
        printing::registerPrintingLayouts();
        reports::registerReportWindows();
    }
    ~EveryWindow()
    {
        for (const QString& name : app::RegisteredWindows()) {
            if (!windows_.contains(name))
                app::UnregisterWindow(name);
        }
        for (const QString& name : app::RegisteredLayouts()) {
            if (!layouts_.contains(name))
                app::UnregisterLayout(name);
        }
        for (int type = 0; type < 256; ++type) {
            if (!documentTypes_.contains(type))
                app::UnregisterDocumentOpener(type);
        }
    }
    EveryWindow(const EveryWindow&) = delete;
    EveryWindow& operator=(const EveryWindow&) = delete;

private:
    QStringList windows_;
    QStringList layouts_;
    QList<int> documentTypes_;
};

// The main window as it shows on a screen of the given size.
void ShowAt(app::Parent& p, const QSize& screen)
{
    p.setGeometry(QRect(QPoint(0, 0), screen));
    p.show();
    QCoreApplication::processEvents();
}

QString CaptionText(const QAbstractButton& b)
{
    QString text = b.text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The visible buttons of a window whose caption does not fit inside them.
QStringList CutCaptions(const QWidget& window)
{
    QStringList cut;
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text().isEmpty() || !b->isVisibleTo(&window))
            continue;
        if (b->width() < b->fontMetrics().horizontalAdvance(CaptionText(*b)) + 6)
            cut << QStringLiteral("%1.%2 \"%3\" (%4 px)")
                       .arg(window.objectName(), b->objectName(), b->text())
                       .arg(b->width());
    }
    return cut;
}

TEST_F(MainWindowTest, AVoucherWindowFitsTheWorkAreaAndScrollsToItsRightEdge)
{
    EveryWindow windows;
    app::Parent& p = *::Parent;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ShowAt(p, screen);
        ASSERT_TRUE(p.OpenWindow(QStringLiteral("CashReceipts")));
        QCoreApplication::processEvents();
        forms::ChildWindow* receipts = testsupport::openWindowNamed(QStringLiteral("CashReceipts"));
        ASSERT_NE(receipts, nullptr);
        QMdiSubWindow* sub = receipts->subWindow();
        ASSERT_NE(sub, nullptr);
        auto* frame = qobject_cast<QScrollArea*>(sub->widget());
        ASSERT_NE(frame, nullptr);

        // The frame lies within the work area; the window keeps what its layout needs, and
        // what the area cannot show scrolls into view.
        EXPECT_TRUE(p.mdiArea()->viewport()->rect().contains(sub->geometry()));
        EXPECT_GE(receipts->width(), receipts->minimumSizeHint().width());
        QScrollBar* bar = frame->horizontalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, receipts->width() > frame->viewport()->width());
        bar->setValue(bar->maximum());
        const QPoint shownRight =
            receipts->mapFrom(frame->viewport(), QPoint(frame->viewport()->width(), 0));
        EXPECT_GE(shownRight.x(), receipts->width());
        EXPECT_TRUE(CutCaptions(*receipts).isEmpty()) << qPrintable(CutCaptions(*receipts).join('\n'));
        if (screen.width() == 800) {
            EXPECT_GT(bar->maximum(), 0);  // narrower than the window: it scrolls
        }
        receipts->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainWindowTest, EveryRegisteredWindowShowsTheWholeCaptionOfEachButton)
{
    EveryWindow windows;
    app::Parent& p = *::Parent;
    ShowAt(p, QSize(1024, 768));
    QStringList cut;
    QStringList looked;
    forms::ModalScript modal;
    const auto lookAtModal = [&](forms::Form& f) {
        looked << f.objectName();
        cut << CutCaptions(f);
    };
    for (const QString& name : app::RegisteredWindows()) {
        SCOPED_TRACE(qPrintable(name));
        if (modal.pending() == 0)
            modal.next(lookAtModal);
        ASSERT_TRUE(p.OpenWindow(name));
        QCoreApplication::processEvents();
        for (forms::ChildWindow* w : forms::childWindows()) {
            if (!looked.contains(w->objectName()) && w->isVisible()) {
                looked << w->objectName();
                cut << CutCaptions(*w);
            }
        }
    }
    EXPECT_TRUE(modal.failures().isEmpty()) << qPrintable(modal.failures().join('\n'));
    EXPECT_GE(looked.size(), app::RegisteredWindows().size()) << qPrintable(looked.join(' '));
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join('\n'));
}

TEST_F(MainWindowTest, ExitAsksTheQuestion)
{
    msgBox().answer(forms::vbCancel);
    ::Parent->Gen_Click(140);
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(::Parent->Krovconn.IsOpen());
}

} // namespace
