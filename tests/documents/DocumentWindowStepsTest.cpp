// The window side of the document steps in a logged-in session: the print hand-over of a saved
// document's lines.
#include "documents/DocumentWindowSteps.h"

#include "documents/StockLines.h"

#include "app/Parent.h"

#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

namespace {

class DocumentStepsHeader : public testsupport::SessionTest {};

// A print hand-over whose layout is not registered says so, naming it, and releases the lines.
TEST_F(DocumentStepsHeader, AHandOverToAnUnregisteredLayoutSaysSoAndClosesTheLines)
{
    testrows::InsertDoc(session().database(), {.tranNo = 9007, .type = 45, .date = QDate(2026, 8, 1)});
    EXPECT_FALSE(documents::ShowSavedLines(45, documents::StoredLinesSql(9007), QStringLiteral("NoSuchLayout")));
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title.toStdString(), "Not Available");
    EXPECT_TRUE(msgBox().last().text.contains("\"NoSuchLayout\"")) << msgBox().last().text.toStdString();
}

} // namespace
