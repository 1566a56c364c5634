// The small steps the document rules and windows share: the serial box's keys, the delete
// question, refusals, stored picks and the read of a stored header.
#include "documents/DocumentSteps.h"

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/forms/Keys.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentSteps, SerialBoxKeepsDigitsAndBackspaceUpToItsLength)
{
    struct Case {
        int typed;
        int key;
        int kept;
    } cases[] = {
        {0, '5', '5'},  {8, '0', '0'},   {8, 'a', 0}, {0, '-', 0},
        {9, '1', 0},    {9, forms::vbKeyBack, forms::vbKeyBack},
        {3, forms::vbKeyBack, forms::vbKeyBack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documents::SerialBoxKey(c.typed, c.key, 8), c.kept) << c.typed << " " << c.key;
    // Without a limit, however long the serial already is.
    for (const int key : {int('7'), int(forms::vbKeyBack)})
        EXPECT_EQ(documents::DigitsOnlyKey(key), key);
    EXPECT_EQ(documents::DigitsOnlyKey('x'), 0);
}

TEST(DocumentSteps, DeleteQuestionNamesTheStoredSerial)
{
    EXPECT_EQ(documents::DeleteQuestion(QStringLiteral("17")),
              QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 17? Deleting this "
                             "transaction will remove all the ledger entries in accounts relating to this "
                             "transaction."));
}

TEST(DocumentSteps, RefusalsAndStatusesCarryTheirTitles)
{
    const documents::Refusal r = documents::CannotSaveRefusal(QStringLiteral("x"), documents::Refusal::Focus::DocNo);
    EXPECT_EQ(r.title, QStringLiteral("Cannot Save"));
    EXPECT_EQ(r.focus, documents::Refusal::Focus::DocNo);
    const documents::SaveResult gone = documents::StoredDocumentGone();
    EXPECT_EQ(gone.outcome, documents::SaveOutcome::Refused);
    ASSERT_TRUE(gone.refusal);
    EXPECT_EQ(gone.refusal->title, QStringLiteral("Record Not Found"));
    const db::Status none = documents::NoDatabaseStatus(db::ErrorCode::RowChanged);
    EXPECT_EQ(none.code(), db::ErrorCode::RowChanged);
    EXPECT_EQ(none.message(), QStringLiteral("No database is open."));
}

TEST(DocumentSteps, StoredPickMatchesOnlyARealId)
{
    struct Case {
        db::Value id;
        std::int64_t bound;
        bool matches;
    } cases[] = {{db::Value(), 0, false}, {db::Value(std::int64_t(0)), 0, false}, {db::Value(std::int64_t(7)), 7, true}};
    for (const Case& c : cases) {
        const documents::PickListValue v = documents::StoredPick(c.id);
        EXPECT_EQ(v.boundId, c.bound);
        EXPECT_EQ(v.matchesEntry, c.matches);
    }
}

TEST(DocumentSteps, CellNumberReadsNumbersAndTypedText)
{
    struct Case {
        db::Value cell;
        double number;
    } cases[] = {{db::Value(), 0}, {db::Value(2.5), 2.5}, {db::Value(QStringLiteral("7.5")), 7.5},
                 {db::Value(QStringLiteral("abc")), 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(documents::CellNumber(c.cell), c.number) << c.cell.toString().toStdString();
}

class DocumentStepsHeader : public testsupport::SessionTest {};

TEST_F(DocumentStepsHeader, OpensOnlyTheHeaderOfItsTypeCompanyAndYear)
{
    const auto& database = session().database();
    testrows::InsertDoc(database, {.tranNo = 9005, .type = 45, .date = QDate(2026, 8, 1)});
    testrows::InsertDoc(database, {.tranNo = 9006, .type = 45, .date = QDate(2026, 8, 1), .fy = 2});
    documents::DocumentSession s;
    s.CompanyID = 1;
    s.FYID = 1;
    struct Case {
        int tranNo;
        int type;
        documents::LoadResult::Outcome outcome;
    } cases[] = {
        {9005, 45, documents::LoadResult::Outcome::Loaded},
        {9005, 47, documents::LoadResult::Outcome::NotFound},
        {9006, 45, documents::LoadResult::Outcome::NotFound},
    };
    for (const Case& c : cases) {
        db::Recordset h;
        EXPECT_EQ(documents::OpenStoredHeader(h, c.tranNo, c.type, s, database).outcome, c.outcome) << c.tranNo;
    }
    db::Recordset h;
    ASSERT_TRUE(documents::OpenStoredHeader(h, 9005, 45, s, database).loaded());
    EXPECT_EQ(documents::FieldOrNull(h, "DocNo").toString(), QStringLiteral("9005"));
    EXPECT_TRUE(documents::FieldOrNull(h, "NoSuchColumn").isNull());
}

} // namespace
