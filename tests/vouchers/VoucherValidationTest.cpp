// The checks of a save in their fixed order, and the serial numbers of new vouchers.
#include "VoucherFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vtest {
namespace {

struct CheckCase {
    const char* name;
    VoucherType type;
    VoucherKind kind;
    std::function<void(VoucherEntry&, const VoucherSession&)> spoil;
    const char* message;  // nullptr: accepted
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

void otherCustomersInvoices(VoucherEntry& e, const VoucherSession&)
{
    const VoucherType t = e.type;
    e.allocations = {Settle(t, 5, 0), Settle(t, 12, 0, 0, 0, 0, 0, 0, kOtherCustomer), AllocationRow(),
                     Settle(t, 17, 0, 0, 0, 0, 0, 0, kOtherCustomer), Settle(t, 17, 0, 0, 0, 0, 0, 0, kOtherCustomer)};
}

std::vector<CheckCase> checkCases()
{
    using K = VoucherKind;
    return {
        {"valid_party", BR, K::Party, [](VoucherEntry&, const VoucherSession&) {}, nullptr},
        {"valid_petty", CP, K::Petty, [](VoucherEntry&, const VoucherSession&) {}, nullptr},
        {"first_day", BR, K::Party, [](VoucherEntry& e, const VoucherSession& s) { e.TrDate = s.FYStart; }, nullptr},
        {"last_day", BR, K::Party, [](VoucherEntry& e, const VoucherSession& s) { e.TrDate = s.FYEnd; }, nullptr},
        {"before_year", BR, K::Party, [](VoucherEntry& e, const VoucherSession& s) { e.TrDate = s.FYStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year."},
        {"after_year", BR, K::Party, [](VoucherEntry& e, const VoucherSession& s) { e.TrDate = s.FYEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year."},
        {"empty_serial", BR, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.DocNo.clear(); },
         "Serial number must be a numeric figure."},
        {"receipt_without_party", CR, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.PartyAcc.clear(); },
         "Select a correct account from where payment has been received."},
        {"payment_without_party", BP, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.PartyAcc.clear(); },
         "Select a correct account to whom payment has been made."},
        {"petty_ignores_party", BR, K::Petty, [](VoucherEntry& e, const VoucherSession&) { e.PartyAcc.clear(); }, nullptr},
        {"no_bank", BP, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.BankAcc.clear(); },
         "Select correct bank account."},
        {"no_cash", CR, K::Petty, [](VoucherEntry& e, const VoucherSession&) { e.BankAcc.clear(); },
         "Select correct cash account."},
        {"bad_job", BR, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.JobList = {"J-9", false, 0}; },
         "Select a correct job or leave it blank if you do not want to save a job reference."},
        {"bad_employee", BR, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.EmpList = {"Nobody", false, 0}; },
         "Select a correct employee or leave it blank if you do not want to save an employee reference."},
        {"listed_job_and_employee", BR, K::Party,
         [](VoucherEntry& e, const VoucherSession&) {
             e.JobList = {"J-1", true, 1};
             e.EmpList = {"Ann", true, 2};
         },
         nullptr},
        {"foreign_invoice", BR, K::Party, otherCustomersInvoices, "Sale Invoice No. 17 does not belong to Alpha Traders."},
        {"foreign_bill", CP, K::Party, otherCustomersInvoices, "Purchase Invoice No. V-17 does not belong to Beta Supplies."},
        {"petty_ignores_foreign_rows", BR, K::Petty, otherCustomersInvoices, nullptr},
        {"zero_petty_total", BR, K::Petty, [](VoucherEntry& e, const VoucherSession&) { e.TAmt = "0.00"; },
         "Transaction must have some value greater than 0."},
        {"negative_petty_total", BP, K::Petty, [](VoucherEntry& e, const VoucherSession&) { e.TAmt = "-5.00"; }, nullptr},
        {"party_with_nothing_allocated", CR, K::Party, [](VoucherEntry& e, const VoucherSession&) { e.allocations.clear(); },
         nullptr},
        // Several failures: only the first in the order is reported.
        {"date_before_foreign_invoice", BR, K::Party,
         [](VoucherEntry& e, const VoucherSession& s) {
             otherCustomersInvoices(e, s);
             e.TrDate = s.FYEnd.addDays(1);
         },
         "Transaction date cannot be after ending date of financial year."},
        {"job_before_employee_and_foreign_invoice", BR, K::Party,
         [](VoucherEntry& e, const VoucherSession& s) {
             otherCustomersInvoices(e, s);
             e.JobList = {"J-9", false, 0};
             e.EmpList = {"Nobody", false, 0};
         },
         "Select a correct job or leave it blank if you do not want to save a job reference."},
        {"date_before_serial", BR, K::Party,
         [](VoucherEntry& e, const VoucherSession& s) {
             e.DocNo.clear();
             e.TrDate = s.FYStart.addDays(-1);
         },
         "Transaction date cannot be before starting date of financial year."},
    };
}

class Checks : public VoucherDb, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Checks, FirstFailingCheckIsReported)
{
    const CheckCase& c = GetParam();
    VoucherEntry e = dated(c.kind == VoucherKind::Party ? Party(c.type, {Settle(c.type, 5, 100)})
                                                        : Petty(c.type, {{40001001, "x", 10}}));
    c.spoil(e, session_);
    const std::optional<Refusal> r = ValidateVoucher(e, session_, db_);
    if (!c.message) {
        EXPECT_FALSE(r) << r->text.toStdString();
        return;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, QString::fromUtf8(c.message));
    EXPECT_EQ(r->title, "Cannot Save");
}

INSTANTIATE_TEST_SUITE_P(InOrder, Checks, ::testing::ValuesIn(checkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoucherDb, ForeignInvoicePutsTheGridOnTheFirstRowOfTheLastOne)
{
    VoucherEntry e = dated(Party(BR, {}));
    otherCustomersInvoices(e, session_);
    const std::optional<Refusal> r = ValidateVoucher(e, session_, db_);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focus, Refusal::Focus::Lines);
    EXPECT_EQ(r->row, 3);
}

// ---- Numbering and the duplicate serial -------------------------------------------------

TEST_F(VoucherDb, SerialsAreProposedPerTypeCompanyAndYear)
{
    for (VoucherType t : {BR, CR, BP, CP})
        EXPECT_EQ(NextSerial(t, session_, db_), 1);

    std::int32_t seventh = 0;
    for (const char* serial : {"1", "2", "7"}) {
        std::int32_t n = save(dated(Party(BR, {}, 10, QString::fromLatin1(serial))));
        if (QLatin1String(serial) == QLatin1String("7"))
            seventh = n;
    }
    EXPECT_EQ(NextSerial(BR, session_, db_), 8);
    EXPECT_EQ(NextSerial(BP, session_, db_), 1);
    VoucherSession other = session_;
    other.CompanyID = 2;
    EXPECT_EQ(NextSerial(BR, other, db_), 1);
    other = session_;
    other.FYID = 2;
    EXPECT_EQ(NextSerial(BR, other, db_), 1);

    db_->Execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {seventh}));
    EXPECT_EQ(NextSerial(BR, session_, db_), 3);
}

TEST_F(VoucherDb, DuplicateSerials)
{
    const std::int32_t five = save(dated(Party(BR, {}, 10, QStringLiteral("5"))));
    save(dated(Party(BR, {}, 10, QStringLiteral("6"))));
    const auto refusedAsDuplicate = [&](const VoucherEntry& e) {
        std::optional<Refusal> r = ValidateVoucher(e, session_, db_);
        return r && r->text == QLatin1String(kDuplicateSerial) && r->focus == Refusal::Focus::DocNo;
    };

    EXPECT_TRUE(refusedAsDuplicate(dated(Party(BR, {}, 10, QStringLiteral("5")))));
    EXPECT_FALSE(refusedAsDuplicate(dated(Party(CR, {}, 10, QStringLiteral("5")))));
    VoucherSession other = session_;
    other.CompanyID = 2;
    EXPECT_FALSE(ValidateVoucher(dated(Party(BR, {}, 10, QStringLiteral("5"))), other, db_));

    // A stored voucher may keep its serial ("05" is its own 5), or take a free one, but not
    // another voucher's.
    VoucherEntry loaded = load(BR, five);
    EXPECT_FALSE(refusedAsDuplicate(loaded));
    loaded.DocNo = "6";
    EXPECT_TRUE(refusedAsDuplicate(loaded));
    loaded.DocNo = "05";
    EXPECT_FALSE(refusedAsDuplicate(loaded));
    loaded.DocNo = "9";
    EXPECT_FALSE(refusedAsDuplicate(loaded));
}

TEST_F(VoucherDb, ASerialIsComparedAsANumber)
{
    const std::int32_t seven = save(dated(Party(CR, {}, 10, QStringLiteral("7"))));
    const auto refusedAsDuplicate = [&](const VoucherEntry& e) {
        std::optional<Refusal> r = ValidateVoucher(e, session_, db_);
        return r && r->text == QLatin1String(kDuplicateSerial);
    };
    // "007" is the stored 7: taken by another voucher, not by its own.
    EXPECT_TRUE(refusedAsDuplicate(dated(Party(CR, {}, 10, QStringLiteral("007")))));
    VoucherEntry own = load(CR, seven);
    own.DocNo = QStringLiteral("007");
    EXPECT_FALSE(refusedAsDuplicate(own));
}

} // namespace
} // namespace vtest
