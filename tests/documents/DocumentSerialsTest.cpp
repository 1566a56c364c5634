// The one duplicate-serial check of the document saves.
#include "documents/DocumentSerials.h"

#include "documents/DocumentTypes.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

class SerialTakenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
        ASSERT_TRUE(database_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        // Serial 7 of the sales tax invoices of company 1, year 1, stored as TranNo 701.
        testrows::Insert(database_, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                         {701, 7, documents::kSaleInvoiceType, 1, 1});
    }
    std::shared_ptr<db::Database> database_;
    documents::DocumentSession session_;
};

TEST_F(SerialTakenTest, ComparesTheNumberWithTheOtherDocumentsOfTheTypeCompanyAndYear)
{
    struct Case {
        const char* name;
        int type;
        const char* docNo;
        std::int32_t own;
        int company, fy;
        bool taken;
    } cases[] = {
        {"the same number", documents::kSaleInvoiceType, "7", 0, 1, 1, true},
        {"written with zeros", documents::kSaleInvoiceType, "007", 0, 1, 1, true},
        {"another stored document", documents::kSaleInvoiceType, "7", 702, 1, 1, true},
        {"the document's own serial", documents::kSaleInvoiceType, "007", 701, 1, 1, false},
        {"another number", documents::kSaleInvoiceType, "8", 0, 1, 1, false},
        {"another type", documents::kSimpleInvoiceType, "7", 0, 1, 1, false},
        {"another company", documents::kSaleInvoiceType, "7", 0, 2, 1, false},
        {"another year", documents::kSaleInvoiceType, "7", 0, 1, 2, false},
    };
    for (const Case& c : cases) {
        documents::DocumentSession s = session_;
        s.CompanyID = c.company;
        s.FYID = c.fy;
        db::Status status;
        EXPECT_EQ(documents::SerialTaken(c.type, QLatin1String(c.docNo), c.own, s, database_, &status), c.taken)
            << c.name;
        EXPECT_TRUE(status) << c.name;
    }
}

TEST_F(SerialTakenTest, AnEmptyOrNonNumericSerialIsNeverLookedUp)
{
    // Without a database a look-up fails; these serials never get that far.
    for (const char* docNo : {"", "abc", "7a", "0", "-0", "(5)", "-7", "1,000", "1.5", "1e3", "&H7"}) {
        db::Status status;
        EXPECT_FALSE(documents::SerialTaken(documents::kSaleInvoiceType, QLatin1String(docNo), 0, session_, nullptr,
                                            &status))
            << docNo;
        EXPECT_TRUE(status) << docNo;
        EXPECT_FALSE(documents::SerialTakenRefusal(documents::kSaleInvoiceType, QLatin1String(docNo), 0, session_,
                                                   nullptr))
            << docNo;
    }
    db::Status status;
    EXPECT_FALSE(
        documents::SerialTaken(documents::kSaleInvoiceType, QStringLiteral("7"), 0, session_, nullptr, &status));
    EXPECT_FALSE(status);
}

TEST_F(SerialTakenTest, TheRefusalIsTheTypesOwnText)
{
    const std::optional<documents::Refusal> r =
        documents::SerialTakenRefusal(documents::kSaleInvoiceType, QStringLiteral("7"), 0, session_, database_);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, QStringLiteral("Cannot Save"));
    EXPECT_EQ(r->text, QLatin1String(documents::kInvoiceSerialTakenText));
    EXPECT_EQ(r->focus, documents::Refusal::Focus::DocNo);
    EXPECT_FALSE(documents::SerialTakenRefusal(documents::kSaleInvoiceType, QStringLiteral("7"), 701, session_,
                                               database_));
}

} // namespace

namespace {

// What a serial box may hold, pasted or set by code, and what the save makes of it.
TEST(SerialCheck, OnlyAWholeNumberAboveZeroInDigitsIsASerial)
{
    const struct {
        const char* typed;
        std::int64_t serial;  // 0: refused
    } cases[] = {
        {"5", 5},
        {"007", 7},
        {" 5", 5},
        {"5 ", 5},
        {"999999999", 999999999},
        {"000123456789012345", 123456789012345},
        {"1234567890123456", 0},
        {"", 0},
        {" ", 0},
        {"0", 0},
        {"000", 0},
        {"-0", 0},
        {"-5", 0},
        {"+5", 0},
        {"(5)", 0},
        {"1,000", 0},
        {"1.5", 0},
        {"5.", 0},
        {"1e3", 0},
        {"&H7", 0},
        {"5 5", 0},
        {"abc", 0},
        {"\u0665", 0},  // an Arabic-Indic five
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const std::optional<std::int64_t> serial = documents::SerialNumber(typed);
        const std::optional<documents::Refusal> refusal = documents::SerialNumberRefusal(typed);
        if (c.serial == 0) {
            EXPECT_FALSE(serial);
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->text.toStdString(), "Serial number must be a numeric figure.");
            EXPECT_EQ(refusal->title.toStdString(), "Cannot Save");
            EXPECT_TRUE(documents::SerialLookupValue(typed).isNull());
        } else {
            EXPECT_EQ(serial.value_or(0), c.serial);
            EXPECT_FALSE(refusal);
            // Stored and looked up as the number.
            EXPECT_EQ(documents::SerialLookupValue(typed).toLongLong(), c.serial);
            EXPECT_EQ(documents::SerialColumnValue(typed).toLongLong(), c.serial);
        }
    }
}

TEST(SerialProposal, ADigitsTextThatDoesNotFitItsBoxIsNeverCut)
{
    const struct {
        std::int64_t serial;
        int box;
        const char* proposed;
    } cases[] = {
        {999999999, 9, "999999999"}, {1000000000, 9, ""}, {1000000000, 0, "1000000000"}, {100, 2, ""}, {1, 8, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents::FittingSerial(c.serial, c.box).toStdString(), c.proposed) << c.serial << " " << c.box;
    EXPECT_EQ(documents::SerialText(0).toStdString(), "");
    EXPECT_EQ(documents::SerialText(12).toStdString(), "12");
}

} // namespace
