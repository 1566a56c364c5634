// The main window's own timers and welcome window, as the login leaves them.
#include "app/Navigation.h"

#include "support/Session.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <gtest/gtest.h>

class MainWindowLoad : public testsupport::SessionTest {};

TEST_F(MainWindowLoad, ShowsTheWelcomeWindowAndLoadsTheSharedListsASecondLater)
{
    EXPECT_NE(forms::loadedChild<app::Navigation>(), nullptr);
    EXPECT_FALSE(Parent->AccListRst.IsOpen());

    forms::advanceTimers(1000);

    db::Recordset count;
    count.Open(db::Sql("SELECT Count(*) AS n FROM AccLevel3"), Parent->Krovconn);
    ASSERT_TRUE(Parent->AccListRst.IsOpen());
    EXPECT_EQ(Parent->AccListRst.RecordCount(), count["n"].toInt());
    EXPECT_TRUE(Parent->InvListRst.IsOpen());
    EXPECT_FALSE(Parent->AccTimer.enabled());
    EXPECT_FALSE(Parent->InvTimer.enabled());
    EXPECT_TRUE(msgBox().empty());
}
