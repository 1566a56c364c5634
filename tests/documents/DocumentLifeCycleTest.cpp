// The document life cycle shared by the document windows: the posted-edit question and the
// order of check, lock, save and after-save action.
#include "documents/DocumentLifeCycle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocumentLifeCycle, PostedEditQuestionIsAskedOnlyInTheFifthCase)
{
    struct Case {
        bool editing, posted, postButton;
        int autoPost;
        bool asks;
    } cases[] = {
        {false, true, false, 0, false},  // a new document
        {true, false, false, 0, false},  // an unposted one
        {true, true, true, 0, false},    // the user may post
        {true, true, false, 1, false},   // the company posts automatically
        {true, true, false, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documents::PostedEditQuestionNeeded(c.editing, c.posted, c.postButton, c.autoPost), c.asks);
}

TEST(DocumentLifeCycle, ConfirmPostedEditAnswers)
{
    bool posted = true;
    int reloads = 0;
    EXPECT_TRUE(documents::ConfirmPostedEdit(true, posted, false, 0, [] { return true; }, [&] { ++reloads; }));
    EXPECT_FALSE(posted);  // Yes: stored unposted
    posted = true;
    EXPECT_FALSE(documents::ConfirmPostedEdit(true, posted, false, 0, [] { return false; }, [&] { ++reloads; }));
    EXPECT_TRUE(posted);
    EXPECT_EQ(reloads, 1);  // No: reloaded, nothing saved
    int asked = 0;
    EXPECT_TRUE(documents::ConfirmPostedEdit(true, posted, true, 0, [&] { return ++asked, false; }, {}));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(posted);
}

TEST(DocumentLifeCycle, ValidateAndSaveRunsItsStepsInOrder)
{
    for (auto [valid, outcome, expected] :
         {std::tuple{false, documents::SaveOutcome::Saved, std::string("check")},
          std::tuple{true, documents::SaveOutcome::Saved, std::string("check lock save after")},
          std::tuple{true, documents::SaveOutcome::Refused, std::string("check lock save unlock")},
          std::tuple{true, documents::SaveOutcome::Failed, std::string("check lock save unlock report")}}) {
        std::string log;
        const auto note = [&](const char* step) { log += log.empty() ? step : std::string(" ") + step; };
        documents::ValidateAndSave(documents::SaveSteps{
            [&, valid = valid] { note("check"); return valid; },
            [&] { note("lock"); },
            [&, outcome = outcome] { note("save"); documents::SaveResult r;
                r.outcome = outcome;
                return r; },
            [&] { note("unlock"); },
            [&](const db::Status&) { note("report"); },
            [&] { note("after"); },
        });
        EXPECT_EQ(log, expected);
    }
}

} // namespace
