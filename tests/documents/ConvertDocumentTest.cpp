// The conversion mechanism on its own: numbering of the target, the target and the mark in one
// transaction, and the button, capture and one-shot tick around them, with a target that is a
// bare header and the hand-over caught by a document opener of the target type.
#include "documents/ConvertDocument.h"
#include "documents/DocumentSerials.h"
#include "documents/DocumentTypes.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Controls.h"
#include "platform/forms/MsgBox.h"

#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using documents::ConversionInstance;
using documents::ConversionResult;
using documents::ConvertDocument;

namespace {

constexpr int kConvertSourceType = 91;
constexpr int kConvertTargetType = 31;
constexpr int kConvertSource = 500;

std::string convertStr(const QString& s) { return s.toStdString(); }

class ConvertDocumentTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {kConvertSource, kConvertSourceType, Parent->FYStart});
        instance_ = {&button_, 3, &timer_, kConvertTargetType, QStringLiteral("SaleInvoices"),
                     QStringLiteral("Text11"), QStringLiteral("Sales Tax Invoice No. ")};
        app::RegisterDocumentOpener(kConvertTargetType, [this](std::int32_t tranNo) {
            opened_.push_back(tranNo);
            if (onOpen_)
                onOpen_();
            return true;
        });
    }
    void TearDown() override
    {
        app::UnregisterDocumentOpener(kConvertTargetType);
        SessionTest::TearDown();
    }
    documents::DocumentSession sessionNow() const
    {
        documents::DocumentSession s;
        s.CompanyID = Parent->CompanyID;
        s.FYID = Parent->FYID;
        s.FYStart = Parent->FYStart;
        s.FYEnd = Parent->FYEnd;
        s.KrovUser = Parent->KrovUser;
        return s;
    }
    // A target that is a header alone; `failing` makes it a document the writer refuses.
    static documents::ConversionRows bareTarget(bool failing = false)
    {
        return [failing](std::int64_t serial, const QDate& today) {
            documents::Document d;
            d.serial = serial;
            d.header = {{"DocNo", serial}, {"DocNo2", serial}, {"TranDate", db::Value(today)},
                        {"TranType", kConvertTargetType}};
            if (failing)
                d.ledger.push_back({std::int64_t(12001001), QStringLiteral("x"), QString(), 5.0, db::Value(), 0});
            return d;
        };
    }
    long long count(const char* sql) { return testrows::Scalar(session().database(), db::Sql(sql)).toLongLong(); }
    QString mark()
    {
        return testrows::Scalar(session().database(),
                                db::Sql("SELECT Text11 FROM Transactions WHERE TranNo = ?", {kConvertSource}))
            .toString();
    }
    // A conversion of the source row with the test's instance and callbacks.
    ConvertDocument conversion()
    {
        ConvertDocument::Source source;
        source.sourceType = kConvertSourceType;
        source.cancelledText = QStringLiteral("This quotation is cancelled. A cancelled quotation cannot be converted.");
        source.cancelTicked = [this] { return cancelTicked_; };
        source.refuse = [this] { return refusal_; };
        if (confirm_)
            source.confirm = confirm_;
        source.save = [this](std::uint8_t code) { saves_.push_back(code); };
        source.reset = [this] { ++resets_; };
        source.failedText = failedText_;
        source.showRefusal = showRefusal_;
        return ConvertDocument(std::move(source), {instance_});
    }

    forms::CommandButton button_{QStringLiteral("Convert Invoice (Tax)")};
    forms::Timer timer_{1000};
    ConversionInstance instance_;
    bool cancelTicked_ = false;
    std::optional<documents::Refusal> refusal_;
    std::function<bool()> confirm_;
    std::vector<int> saves_;
    int resets_ = 0;
    std::vector<std::int32_t> opened_;
    std::function<void()> onOpen_;
    QString failedText_;
    std::function<void(const documents::Refusal&)> showRefusal_;
};

} // namespace

TEST_F(ConvertDocumentTest, TheTargetIsNumberedAfterTheHighestOfItsTypeInTheCompanyAndYear)
{
    const auto& d = session().database();
    const QDate day = Parent->FYStart.addDays(2);
    ConversionResult first = documents::WriteConversion(instance_, kConvertSourceType, kConvertSource, bareTarget(),
                                                        sessionNow(), day, d);
    ASSERT_TRUE(first.save.saved()) << convertStr(first.save.status.message());
    EXPECT_EQ(first.serial, 1);
    // Serials 1, 2 and 7 of the type count; other companies, years and types do not.
    for (const auto& [tranNo, docNo, type, company, fy] :
         std::vector<std::tuple<int, int, int, int, int>>{{601, 2, 31, 1, 1}, {602, 7, 31, 1, 1},
                                                          {603, 40, 31, 2, 1}, {604, 50, 31, 1, 2},
                                                          {605, 60, 32, 1, 1}})
        testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                         {tranNo, docNo, type, company, fy});
    const ConversionResult next = documents::WriteConversion(instance_, kConvertSourceType, kConvertSource,
                                                             bareTarget(), sessionNow(), day, d);
    ASSERT_TRUE(next.save.saved());
    EXPECT_EQ(next.serial, 8);
    EXPECT_EQ(testrows::Scalar(d, db::Sql("SELECT DocNo FROM Transactions WHERE TranNo = ?", {next.save.TranNo}))
                  .toLongLong(),
              8);
    EXPECT_EQ(convertStr(mark()), "Sales Tax Invoice No. 8");  // the latest conversion's
}

// A target is numbered within its type's serial box: past the last serial that fits, the
// conversion is refused with the serials-used-up message and writes nothing.
TEST_F(ConvertDocumentTest, NoSerialLeftInTheTargetsBoxRefusesTheConversion)
{
    const auto& d = session().database();
    testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                     {601, 999999999, kConvertTargetType, 1, 1});
    const long long before = count("SELECT Count(*) FROM Transactions");
    const ConversionResult r = documents::WriteConversion(instance_, kConvertSourceType, kConvertSource, bareTarget(),
                                                          sessionNow(), Parent->FYStart, d);
    EXPECT_FALSE(r.save.saved());
    EXPECT_TRUE(r.serialsUsedUp);
    ASSERT_TRUE(r.save.refusal.has_value());
    EXPECT_EQ(convertStr(r.save.refusal->text), convertStr(documents::SerialsUsedUpText(QStringLiteral("Sales Tax Invoices"), 9)));
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), before);
    EXPECT_TRUE(mark().isEmpty());

    // The button's tick tells the user so, and opens nothing.
    ConvertDocument convert = conversion();
    ASSERT_TRUE(convert.click(3));
    convert.capture(3, kConvertSource, bareTarget());
    ASSERT_TRUE(convert.arm(3));
    msgBox().clear();
    (void)convert.tick(timer_);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(convertStr(msgBox().last().title), documents::kSerialsUsedUpTitle);
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), before);
}

// Every conversion checks the add right of its target type in the type table.
TEST(ConversionRightTest, IsTheTargetTypesAddRight)
{
    for (const documents::DocumentType& t : documents::DocumentTypes())
        EXPECT_EQ(documents::ConversionRight(t.number), t.addRight) << t.window;
    EXPECT_EQ(documents::ConversionRight(0), 0);
}

TEST_F(ConvertDocumentTest, AFailureAnywhereLeavesNeitherTargetNorMark)
{
    const long long before = count("SELECT Count(*) FROM Transactions");
    struct Case {
        const char* name;
        std::int32_t source;
        bool failingTarget;
    };
    for (const Case& c : {Case{"target refused", kConvertSource, true}, Case{"source gone", 999, false}}) {
        SCOPED_TRACE(c.name);
        const ConversionResult r = documents::WriteConversion(instance_, kConvertSourceType, c.source,
                                                              bareTarget(c.failingTarget), sessionNow(),
                                                              Parent->FYStart, session().database());
        EXPECT_FALSE(r.save.saved());
        EXPECT_EQ(r.save.TranNo, 0);
        EXPECT_EQ(count("SELECT Count(*) FROM Transactions"), before);
        EXPECT_TRUE(mark().isEmpty());
    }
}

TEST_F(ConvertDocumentTest, RefusalsOfTheButtonSaveNothing)
{
    ConvertDocument convert = conversion();
    cancelTicked_ = true;
    EXPECT_FALSE(convert.click(3));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(convertStr(msgBox().last().title), "Cannot Save");
    cancelTicked_ = false;
    refusal_ = documents::Refusal{QStringLiteral("Select a correct customer."), QStringLiteral("Cannot Save")};
    EXPECT_FALSE(convert.click(3));
    EXPECT_EQ(convertStr(msgBox().last().text), "Select a correct customer.");
    EXPECT_FALSE(convert.click(7));  // no instance has that code
    EXPECT_TRUE(saves_.empty());
    refusal_.reset();
    EXPECT_TRUE(convert.click(3));
    EXPECT_EQ(saves_, std::vector<int>{3});
}

TEST_F(ConvertDocumentTest, TheSourcesQuestionComesAfterItsRefusalsAndANoSavesNothing)
{
    int asked = 0;
    bool answer = false;
    confirm_ = [&] {
        ++asked;
        return answer;
    };
    ConvertDocument convert = conversion();
    refusal_ = documents::Refusal{QStringLiteral("Not posted."), QStringLiteral("Cannot Save")};
    EXPECT_FALSE(convert.click(3));
    EXPECT_EQ(asked, 0);
    refusal_.reset();
    msgBox().clear();
    EXPECT_FALSE(convert.click(3));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(saves_.empty());
    answer = true;
    EXPECT_TRUE(convert.click(3));
    EXPECT_EQ(saves_, std::vector<int>{3});
}

TEST_F(ConvertDocumentTest, AMarkWithADateColumnTakesTheDayOfTheConversion)
{
    // A sale invoice's challan mark: the number alone in `D2`, the day in `D2Date`; the next
    // conversion overwrites both.
    instance_.markColumn = QStringLiteral("D2");
    instance_.markPrefix.clear();
    instance_.markDateColumn = QStringLiteral("D2Date");
    const auto& d = session().database();
    testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                     {601, 4, kConvertTargetType, Parent->CompanyID, Parent->FYID});
    for (const auto& [day, serial] : {std::pair{Parent->FYStart.addDays(3), 5}, {Parent->FYStart.addDays(9), 6}}) {
        const ConversionResult r =
            documents::WriteConversion(instance_, kConvertSourceType, kConvertSource, bareTarget(), sessionNow(), day, d);
        ASSERT_TRUE(r.save.saved()) << convertStr(r.save.status.message());
        const auto column = [&](const char* name) {
            return convertStr(testrows::Scalar(d, db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                                              .arg(QLatin1String(name)),
                                                          {kConvertSource}))
                                  .toString());
        };
        EXPECT_EQ(column("D2"), std::to_string(serial));
        EXPECT_EQ(column("D2Date"), convertStr(documents::ConversionMarkDate(day)));
        EXPECT_FALSE(documents::ConversionMarkDate(day).isEmpty());
    }
}

TEST_F(ConvertDocumentTest, OneSaveMakesOneTargetAndAFailedTickNeverRunsAgain)
{
    ConvertDocument convert = conversion();
    EXPECT_FALSE(convert.arm(3));  // nothing captured, nothing armed
    convert.capture(3, kConvertSource, bareTarget());
    ASSERT_TRUE(convert.arm(3));
    ASSERT_TRUE(timer_.enabled());
    // A second tick while the target window is opening (a message of its own) does nothing.
    bool stoppedBeforeOpening = false;
    onOpen_ = [&] {
        stoppedBeforeOpening = !timer_.enabled();
        timer_.setEnabled(true);
        EXPECT_FALSE(convert.tick(timer_).has_value());
    };
    const std::optional<ConversionResult> made = convert.tick(timer_);
    ASSERT_TRUE(made && made->save.saved());
    EXPECT_TRUE(stoppedBeforeOpening);
    EXPECT_EQ(opened_, std::vector<std::int32_t>{made->save.TranNo});
    EXPECT_EQ(resets_, 1);
    onOpen_ = nullptr;
    EXPECT_FALSE(convert.tick(timer_).has_value());  // the capture was used up
    EXPECT_FALSE(timer_.enabled());
    EXPECT_EQ(resets_, 1);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 31"), 1);

    // A failing tick is told, writes nothing and is not repeated.
    msgBox().clear();
    convert.capture(3, kConvertSource, bareTarget(true));
    ASSERT_TRUE(convert.arm(3));
    ASSERT_TRUE(convert.tick(timer_).has_value());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(convertStr(msgBox().last().title), "Cannot Save");
    EXPECT_FALSE(timer_.enabled());
    EXPECT_FALSE(convert.pending());
    forms::advanceTimers(5000);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 31"), 1);
    EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(ConvertDocumentTest, DroppingTheWaitingConversionConvertsNothing)
{
    ConvertDocument convert = conversion();
    convert.capture(3, kConvertSource, bareTarget());
    ASSERT_TRUE(convert.arm(3));
    convert.drop();
    EXPECT_FALSE(timer_.enabled());
    timer_.setEnabled(true);
    EXPECT_FALSE(convert.tick(timer_).has_value());
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 31"), 0);
}

TEST_F(ConvertDocumentTest, ASourceMayTellAFailedTickInItsOwnWords)
{
    failedText_ = QStringLiteral("The bill could not be made.");
    std::vector<std::string> refusalsShown;
    showRefusal_ = [&](const documents::Refusal& refusal) { refusalsShown.push_back(convertStr(refusal.text)); };
    ConvertDocument convert = conversion();

    // A failure of the write: the source's own text, with the cause after it.
    convert.capture(3, 999, bareTarget());
    ASSERT_TRUE(convert.arm(3));
    ASSERT_TRUE(convert.tick(timer_).has_value());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QStringLiteral("The bill could not be made.\n\n")))
        << convertStr(msgBox().last().text);
    EXPECT_TRUE(refusalsShown.empty());

    // A target the writer refuses: its refusal goes to the source's display instead.
    msgBox().clear();
    convert.capture(3, kConvertSource, bareTarget(true));
    ASSERT_TRUE(convert.arm(3));
    ASSERT_TRUE(convert.tick(timer_).has_value());
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(refusalsShown.size(), 1u);
    EXPECT_EQ(resets_, 2);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 31"), 0);
}

// A conversion whose target is not built says so by its button, writes nothing and starts anew;
// one with a hand-over runs it and says nothing.
TEST_F(ConvertDocumentTest, AConversionWithoutATargetSaysSoByItsButton)
{
    ConvertDocument convert = conversion();
    for (const bool handedOver : {false, true}) {
        msgBox().clear();
        int handOvers = 0;
        convert.captureHandOver(3, kConvertSource, handedOver ? std::function<void()>([&] { ++handOvers; }) : nullptr);
        ASSERT_TRUE(convert.arm(3));
        EXPECT_FALSE(convert.tick(timer_).has_value());
        EXPECT_EQ(handOvers, handedOver ? 1 : 0);
        if (handedOver) {
            EXPECT_TRUE(msgBox().empty());
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(convertStr(msgBox().last().title), "Not Available");
            EXPECT_EQ(convertStr(msgBox().last().text),
                      "The conversion \"Convert Invoice (Tax)\" is not available in this version: the document has "
                      "been saved, and nothing has been converted.");
        }
    }
    EXPECT_EQ(resets_, 2);
    EXPECT_EQ(count("SELECT Count(*) FROM Transactions WHERE TranType = 31"), 0);
}
