#include "platform/forms/BoxLines.h"
#include "platform/forms/Controls.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace forms;

// A box made three lines high shows three lines whole and scrolls from the fourth on.
TEST(BoxLinesTest, ThreeLinesShowWholeAndAFourthScrolls)
{
    MultiLineTextBox box;
    box.resize(300, 10);
    ShowWholeLines(box, 3);
    box.show();
    box.setText(QStringLiteral("one\ntwo\nthree"));
    QApplication::processEvents();
    EXPECT_EQ(box.verticalScrollBar()->maximum(), 0);
    box.setText(QStringLiteral("one\ntwo\nthree\nfour"));
    QApplication::processEvents();
    EXPECT_GT(box.verticalScrollBar()->maximum(), 0);
}
