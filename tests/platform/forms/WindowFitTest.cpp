// Windows that fit: a child window larger than the MDI area scrolls in its frame, a modal
// window larger than the screen scrolls in a frame that fits the screen, and a caption never
// cuts inside its button.

#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

using namespace forms;

namespace {

// A window whose layout needs `minimumWidth` pixels, with the document frame's buttons.
template <class Base>
class FitWindow : public Base {
public:
    explicit FitWindow(int minimumWidth)
    {
        this->setObjectName("FitWindow");
        this->setWindowTitle("Wide");
        auto* row = new QHBoxLayout(this);
        name(SaveBttn, "SaveBttn", this);
        name(RetBttn, "RetBttn", this);
        name(Box, "Box", this);
        row->addWidget(&SaveBttn);
        row->addWidget(&RetBttn);
        row->addWidget(&Box, 1);
        Box.setMinimumWidth(minimumWidth);
        this->setClientSizeTwips(6000, 3000);
    }
    bool refuse = false;
    CommandButton SaveBttn{"Save (Ctrl+S)"};
    CommandButton RetBttn{"Retrieve Last Saved"};
    TextBox Box;

protected:
    void Form_QueryUnload(bool& cancel, int) override { cancel = refuse; }
};

class FitWide : public FitWindow<ChildWindow> {
public:
    FitWide() : FitWindow(1400) {}
};
// A window of controls at fixed places, without a layout, wider than the area.
class FitPlaced : public ChildWindow {
public:
    FitPlaced()
    {
        setObjectName("FitPlaced");
        name(Box, "Box", this);
        Box.setGeometry(px(15000), px(300), px(1200), px(300));
        setClientSizeTwips(16725, 3000);
    }
    TextBox Box;
};
class FitSmall : public FitWindow<ChildWindow> {
public:
    FitSmall() : FitWindow(50) {}
};

bool FitCaptionShows(const QPushButton& b)
{
    return b.width() >= b.fontMetrics().horizontalAdvance(b.text()) + 6;
}

// The part of `w` its scroll frame shows, in w's coordinates.
QRect FitShownPart(const QScrollArea& frame, const QWidget& w)
{
    return QRect(w.mapFrom(frame.viewport(), QPoint(0, 0)), frame.viewport()->size());
}

} // namespace

class FitChildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area_.resize(1024, 700);
        area_.show();
        setMdiArea(&area_);
    }
    void TearDown() override
    {
        unloadChildWindows();
        setMdiArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMdiArea area_;
};

TEST_F(FitChildTest, AWindowWiderThanTheAreaScrollsAndItsRightEdgeIsReachable)
{
    FitWide& w = showChild<FitWide>();
    QMdiSubWindow* sub = w.subWindow();
    ASSERT_NE(sub, nullptr);
    auto* frame = qobject_cast<QScrollArea*>(sub->widget());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();

    EXPECT_LE(sub->width(), area_.viewport()->width());
    EXPECT_LE(sub->height(), area_.viewport()->height());
    EXPECT_GE(w.width(), w.minimumSizeHint().width());  // never squeezed
    EXPECT_TRUE(FitCaptionShows(w.SaveBttn));
    EXPECT_TRUE(FitCaptionShows(w.RetBttn));

    QScrollBar* bar = frame->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_LT(FitShownPart(*frame, w).right(), w.rect().right());
    bar->setValue(bar->maximum());
    EXPECT_GE(FitShownPart(*frame, w).right(), w.Box.geometry().right());

    // The MDI frame shows the window's caption, and its close box still asks the window.
    EXPECT_EQ(sub->windowTitle(), "Wide");
    w.setWindowTitle("Wider");
    EXPECT_EQ(sub->windowTitle(), "Wider");
    w.refuse = true;
    EXPECT_FALSE(sub->close());
    EXPECT_EQ(loadedChild<FitWide>(), &w);
    w.refuse = false;
    EXPECT_TRUE(sub->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(loadedChild<FitWide>(), nullptr);
}

TEST_F(FitChildTest, AWindowOfPlacedControlsKeepsItsSizeAndScrolls)
{
    FitPlaced& w = showChild<FitPlaced>();
    auto* frame = qobject_cast<QScrollArea*>(w.subWindow()->widget());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.width(), px(16725));
    QScrollBar* bar = frame->horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_GE(FitShownPart(*frame, w).right(), w.Box.geometry().right());
}

TEST_F(FitChildTest, AWindowThatFitsOpensAtItsClientSizeWithoutScrollBars)
{
    FitSmall& w = showChild<FitSmall>();
    auto* frame = qobject_cast<QScrollArea*>(w.subWindow()->widget());
    ASSERT_NE(frame, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(px(6000), px(3000)));
    EXPECT_EQ(frame->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(frame->verticalScrollBar()->maximum(), 0);
}

namespace {

class FitDialog : public FitWindow<ModalWindow> {
public:
    explicit FitDialog(int minimumWidth) : FitWindow(minimumWidth)
    {
        connect(&SaveBttn, &CommandButton::Click, this, [this] { unload(); });
    }
};

} // namespace

TEST(FitModalTest, AWindowLargerThanTheScreenScrollsInAFrameThatFitsIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int minimumWidth : {50, screen.width() + 600}) {
        SCOPED_TRACE(minimumWidth);
        const bool wide = minimumWidth > screen.width();
        FitDialog d(minimumWidth);
        bool looked = false;
        bool framed = false;
        int shownWidth = 0;
        int scrollRange = -1;
        // Looked at inside the modal call, then closed by its button.
        QTimer::singleShot(0, &d, [&] {
            looked = true;
            framed = d.window() != &d;
            shownWidth = d.window()->width();
            if (auto* frame = qobject_cast<QScrollArea*>(d.window()))
                scrollRange = frame->horizontalScrollBar()->maximum();
            d.SaveBttn.click();
        });
        showModal(d);
        ASSERT_TRUE(looked);
        EXPECT_EQ(framed, wide);
        if (wide) {
            EXPECT_LE(shownWidth, screen.width());
            EXPECT_GT(scrollRange, 0);
        }
        EXPECT_FALSE(d.isLoaded());
        EXPECT_TRUE(d.isWindow());  // the caller's window of its own again
        EXPECT_FALSE(d.isVisible());
    }
}

namespace {

// A dialog whose load may place it at the top left corner of the screen.
class PlacedDialog : public FitDialog {
public:
    PlacedDialog() : FitDialog(50) {}
    bool topLeft = false;

protected:
    void Form_Load() override
    {
        if (topLeft)
            placeAt(0, 0);
    }
};

} // namespace

TEST(FitModalTest, AModalWindowPlacedByItsLoadOpensThereElseInTheMiddle)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool topLeft : {true, false}) {
        SCOPED_TRACE(topLeft);
        PlacedDialog d;
        d.topLeft = topLeft;
        QPoint at;  // the window's frame
        QSize size;
        QTimer::singleShot(0, &d, [&] {
            at = d.window()->pos();
            size = d.window()->size();
            d.SaveBttn.click();
        });
        showModal(d);
        QRect middle(QPoint(0, 0), size);
        middle.moveCenter(screen.center());
        EXPECT_EQ(at, topLeft ? QPoint(0, 0) : middle.topLeft());
    }
}

TEST(FitButtonTest, ACaptionNeverCutsInsideItsButton)
{
    // Placed by twips: too narrow widens to the caption, keeping the left edge; wide enough
    // stays as designed.
    QWidget window;
    CommandButton narrow("Retrieve Last Saved", &window);
    setGeometryTwips(narrow, 120, 120, 600, 375);
    EXPECT_EQ(narrow.x(), px(120));
    EXPECT_EQ(narrow.width(), captionWidth(narrow));
    EXPECT_TRUE(FitCaptionShows(narrow));
    CommandButton wide("OK", &window);
    setGeometryTwips(wide, 0, 0, 1215, 375);
    EXPECT_EQ(wide.width(), px(1215));
    resizeTwips(wide, 150, 375);
    EXPECT_TRUE(FitCaptionShows(wide));

    // In a row at its narrowest: the buttons give way to their captions, never below.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    CommandButton buttons[] = {CommandButton("<<"), CommandButton("Save (Ctrl+S)"),
                               CommandButton("Retrieve Last Saved"), CommandButton("Post")};
    int preferred = 0;
    for (CommandButton& b : buttons) {
        layout->addWidget(&b);
        preferred += b.sizeHint().width();
    }
    row.show();
    row.resize(1, 1);
    layout->activate();
    EXPECT_LT(row.width(), preferred);
    for (const CommandButton& b : buttons)
        EXPECT_TRUE(FitCaptionShows(b)) << qPrintable(b.text());
}
