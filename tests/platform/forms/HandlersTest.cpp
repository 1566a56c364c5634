// Handlers connected by their <objectName>_<Event> names.

#include "support/Messages.h"
#include "FormsFixture.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Handlers.h"

#include <array>

using namespace forms;

namespace {

class HandlerWindow : public QWidget {
    Q_OBJECT
public:
    HandlerWindow()
    {
        name(Frame1, "Frame1", this);
        name(SaveBttn, "SaveBttn", &Frame1);  // found inside its container
        nameArray(RecOpt, "RecOpt", this);
        name(CodeTxt, "CodeTxt", this);
    }
    forms::Frame Frame1;
    CommandButton SaveBttn;
    std::array<OptionButton, 3> RecOpt;
    TextBox CodeTxt;
    QStringList log;

public slots:
    void SaveBttn_Click() { log << QStringLiteral("SaveBttn_Click"); }
    void RecOpt_Click(int index) { log << QStringLiteral("RecOpt_Click(%1)").arg(index); }
    void RecOpt_KeyPress(int index, int& KeyAscii)
    {
        log << QStringLiteral("RecOpt_KeyPress(%1, %2)").arg(index).arg(KeyAscii);
        KeyAscii = 0;
    }
    void CodeTxt_KeyPress(int& KeyAscii) { KeyAscii = 'A'; }
    void GoneBttn_Click() {}
    void SaveBttn_Hover() {}
    void CodeTxt_Change(int index) {}

public:
    void CodeTxt_GotFocus() { log << QStringLiteral("not a slot"); }
};

} // namespace

TEST(HandlersTest, ConnectsHandlersByNameAndArrayHandlersWithTheIndex)
{
    HandlerWindow w;
    const testsupport::AllowHandlerReports reportsExpected;
    const QStringList problems = ConnectHandlers(&w);
    EXPECT_EQ(problems, (QStringList{"GoneBttn_Click(): no control GoneBttn",
                                     "SaveBttn_Hover(): SaveBttn has no event Hover",
                                     "CodeTxt_Change(int): its arguments do not fit CodeTxt's Change"}));
    EXPECT_TRUE(ConnectHandlers(&w).isEmpty());  // a second run connects nothing twice

    w.SaveBttn.click();
    w.RecOpt[2].setValue(true);
    int key = 'x';
    emit w.RecOpt[1].KeyPress(key);
    EXPECT_EQ(key, 0);  // the handler's change reaches the control
    emit w.CodeTxt.KeyPress(key);
    EXPECT_EQ(key, 'A');
    emit w.CodeTxt.GotFocus();
    EXPECT_EQ(w.log, (QStringList{"SaveBttn_Click", "RecOpt_Click(2)", "RecOpt_KeyPress(1, 120)"}));
    EXPECT_EQ(w.RecOpt[2].objectName(), "RecOpt[2]");
}

#include "HandlersTest.moc"
