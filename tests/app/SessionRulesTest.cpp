// The plain computations of the session: company header lines, stock-movement flags, the
// status-bar year, the cost period conditions, rights columns, the screen check, passwords.
#include "app/Passwords.h"
#include "app/SessionRules.h"

#include <gtest/gtest.h>

using namespace app;

TEST(SessionRules, StockMovementDecoding)
{
    struct Case {
        std::optional<double> setting;
        bool decoded;
        int igp = 0, pb = 0, ogp = 0, dc = 0, si = 0;
    };
    const Case cases[] = {
        {11, true, 0, 1, 0, 1, 1}, {12, true, 0, 1, 1, 0, 1}, {13, true, 0, 1, 1, 1, 0},
        {21, true, 1, 0, 0, 1, 1}, {22, true, 1, 0, 1, 0, 1}, {23, true, 1, 0, 1, 1, 0},
        {31, false}, {std::nullopt, false}, {0, false}, {14, false}, {20, false},
        {11.5, false}, {-11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? *c.setting : -999);
        const auto f = DecodeStockMovement(c.setting);
        ASSERT_EQ(f.has_value(), c.decoded);
        if (!f)
            continue;
        EXPECT_EQ(f->InvIGP, c.igp);
        EXPECT_EQ(f->InvPB, c.pb);
        EXPECT_EQ(f->InvOGP, c.ogp);
        EXPECT_EQ(f->InvDC, c.dc);
        EXPECT_EQ(f->InvSI, c.si);
    }
}

TEST(SessionRules, StockMovementOptionsAndComposing)
{
    // Each of the six codes opens on its two choices, and those choices compose it again.
    struct Case {
        const char* stored;
        int inward, outward;
    };
    const Case codes[] = {{"11", 1, 1}, {"12", 1, 2}, {"13", 1, 3}, {"21", 2, 1}, {"22", 2, 2}, {"23", 2, 3}};
    for (const Case& c : codes) {
        SCOPED_TRACE(c.stored);
        const StockMovementChoice choice = StockMovementOptions(QString::fromLatin1(c.stored));
        EXPECT_EQ(choice.inward, c.inward);
        EXPECT_EQ(choice.outward, c.outward);
        EXPECT_EQ(ComposeStockMovement(choice), QString::fromLatin1(c.stored).toInt());
    }
    // Any other stored text chooses nothing; a group left empty composes no code.
    for (const char* stored : {"", "0", "31", "14", "1", "12 ", "012"}) {
        SCOPED_TRACE(stored);
        const StockMovementChoice choice = StockMovementOptions(QString::fromLatin1(stored));
        EXPECT_EQ(choice.inward, 0);
        EXPECT_EQ(choice.outward, 0);
    }
    EXPECT_EQ(ComposeStockMovement({}), std::nullopt);
    EXPECT_EQ(ComposeStockMovement({2, 0}), std::nullopt);
    EXPECT_EQ(ComposeStockMovement({0, 3}), std::nullopt);
    EXPECT_EQ(ComposeStockMovement({3, 1}), std::nullopt);
    EXPECT_EQ(ComposeStockMovement({1, 4}), std::nullopt);
}

TEST(SessionRules, CompanyHeaderLines)
{
    struct Case {
        QString fax, email, gst, ntn;
        QString tel, mail, bizGst, bizNtn;
    };
    const Case cases[] = {
        {"042-555", "a@b.pk", "17-00", "123", "Tel: 111 222   Fax: 042-555", "E-Mail: a@b.pk",
         "G.S.T. Regn. No: 17-00", "N.T.N.: 123"},
        {"", "", "", "", "Tel: 111 222", "E-Mail: ", "", ""},  // no fax, e-mail or tax numbers
    };
    for (const Case& c : cases) {
        const CompanyHeader h = MakeCompanyHeader("Acme", "1 Mall Road", "111 222", c.fax,
                                                  c.email, c.gst, c.ntn);
        EXPECT_EQ(h.BizName, "Acme");
        EXPECT_EQ(h.BizAdd, "1 Mall Road");
        EXPECT_EQ(h.BizTel, c.tel);
        EXPECT_EQ(h.BizEMail, c.mail);
        EXPECT_EQ(h.BizGST, c.bizGst);
        EXPECT_EQ(h.BizNTN, c.bizNtn);
    }
}

TEST(SessionRules, YearTextAndCostPeriod)
{
    EXPECT_EQ(FinancialYearText(QDate(2023, 7, 1), QDate(2024, 6, 30)),
              "Financial Year Starting From  Jul 1, 2023  To  Jun 30, 2024");
    EXPECT_EQ(CostStartDateText(QDate(2023, 7, 1)), " AND ((Transactions.TranDate)>=#07-01-2023#)");
    EXPECT_EQ(CostEndDateText(QDate(2024, 6, 30)), " AND ((Transactions.TranDate)<=#06-30-2024#)");
    EXPECT_EQ(CostStartDateText(QDate(2024, 1, 5)), " AND ((Transactions.TranDate)>=#01-05-2024#)");
}

TEST(SessionRules, OperatorColumnsAndScreen)
{
    EXPECT_EQ(OperatorColumn(1), "");
    EXPECT_EQ(OperatorColumn(0), "");
    EXPECT_EQ(OperatorColumn(2), "operator1");
    EXPECT_EQ(OperatorColumn(10), "operator9");
    EXPECT_EQ(OperatorColumn(11), "");
    EXPECT_FALSE(ScreenTooNarrow(1000));  // 15000 twips
    EXPECT_TRUE(ScreenTooNarrow(999));
    EXPECT_FALSE(ScreenTooNarrow(1920));
}

TEST(Passwords, ExactMatchAgainstTheHash)
{
    const auto hash = HashPassword("Secret 1", HashStrength::Minimum);
    ASSERT_TRUE(hash);
    EXPECT_TRUE(IsPasswordHash(*hash));
    EXPECT_NE(*hash, "Secret 1");
    EXPECT_TRUE(PasswordMatches("Secret 1", hash));
    EXPECT_FALSE(PasswordMatches("secret 1", hash));   // case counts
    EXPECT_FALSE(PasswordMatches("Secret 1 ", hash));  // nothing is trimmed
    EXPECT_FALSE(PasswordMatches("", hash));

    // An empty or missing stored password matches an empty box only.
    EXPECT_TRUE(PasswordMatches("", QString()));
    EXPECT_TRUE(PasswordMatches("", std::nullopt));
    EXPECT_FALSE(PasswordMatches("x", QString()));
    // A hashed empty password also matches an empty box.
    EXPECT_TRUE(PasswordMatches("", HashPassword("", HashStrength::Minimum)));
    // A plain text an old file left in the column (before the start-up repair hashed it)
    // matches the same text exactly, and nothing else.
    EXPECT_TRUE(PasswordMatches("Secret 1", QString("Secret 1")));
    EXPECT_FALSE(PasswordMatches("secret 1", QString("Secret 1")));
    EXPECT_FALSE(PasswordMatches("Secret 1 ", QString("Secret 1")));
    EXPECT_FALSE(PasswordMatches("", QString("Secret 1")));
    // The stored hash typed into the box is no password.
    EXPECT_FALSE(PasswordMatches(*hash, hash));
}
