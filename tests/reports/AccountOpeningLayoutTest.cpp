// The printed opening balances of accounts (AccOB): the year's opening lines by main type and
// sub type, each group's balance and side, the sums of the lines, and the header texts.
#include "ReportsFixture.h"

#include "reports/layouts/AccountOpeningLayout.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"

namespace {

class AccountOpeningLayout : public reportstest::ReportsTest {
protected:
    db::Value opening()
    {
        return testrows::Scalar(database(), db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 "
                                                    "AND CompanyID = 1"));
    }
    void line(long long acc, const db::Value& debit, const db::Value& credit)
    {
        testrows::Insert(database(), "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                         {opening(), acc, "", debit, credit});
    }
};

TEST_F(AccountOpeningLayout, GroupsPrintTheirBalanceAndSideAndTheListItsSums)
{
    line(10001001, 50.0, db::Value());  // cash: debits equal credits
    line(10001001, db::Value(), 50.0);
    line(21001001, db::Value(), 1234.5);  // a supplier: more credits
    line(12001001, db::Value(), db::Value());  // no amount: empty, counted 0
    Parent->CurrencySymbol = QStringLiteral("Rs.");

    db::Recordset rows;
    const db::Status opened = rows.TryOpen(
        reports::AccOB::Query({.keys = {1, 1, opening()}}), Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly);
    ASSERT_TRUE(opened) << opened.message().toStdString();
    const std::vector<report::Page> pages = reports::AccOB::Open(rows).pages();
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages.front();
    EXPECT_EQ(p.textsOf("Level1ID"), (QStringList{"100", "120", "210"}));
    EXPECT_EQ(p.textsOf("Bal1"), (QStringList{"0.00", "0.00", "1,234.50"}));
    EXPECT_EQ(p.textsOf("Status1"), (QStringList{"Debit", "Debit", "Credit"}));
    EXPECT_EQ(p.textsOf("Status2"), (QStringList{"Debit", "Debit", "Credit"}));
    EXPECT_EQ(p.textsOf("AccCode").size(), 4);
    EXPECT_EQ(p.textsOf("Function1"), QStringList{"50.00"});
    EXPECT_EQ(p.textsOf("Function2"), QStringList{"1,284.50"});
    EXPECT_EQ(p.textsOf("ReportDate"),
              QStringList{QStringLiteral("As On ") + text::Format(Parent->FYStart, QStringLiteral("mmm dd, yyyy"))});
    EXPECT_EQ(p.textsOf("TtlLbl"), QStringList{"Totals  Rs."});
    EXPECT_EQ(p.textsOf("Lbl1").value(0), "Debit Rs.");
    EXPECT_EQ(p.textsOf("Lbl2").value(0), "Credit Rs.");
    EXPECT_EQ(p.textsOf("PrintByLbl"), QStringList{QStringLiteral("Printed By: ") + Parent->UName});
}

} // namespace
