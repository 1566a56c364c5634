// The plain rules behind the voucher windows' balances, open items and petty lines, on a fresh
// database of their own.
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "vouchers/PartyBalances.h"
#include "vouchers/PendingItems.h"
#include "vouchers/PettyLines.h"

#include <gtest/gtest.h>

namespace {

class VoucherRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status status;
        database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &status);
        ASSERT_TRUE(database) << status.message().toStdString();
        conn = db::Connection(database);
        account(11001001, "Alpha Bank", 110);
        account(11001002, "Beta Bank", 110);
        account(12001002, "O'Brien Traders", 120);
        account(12001003, "Gamma Stores", 120);
        account(21001002, "Delta Supplies", 210);
    }

    // Adds a row to a table and returns its key.
    long long insert(const char* table, const QStringList& fields, const db::Params& values)
    {
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QLatin1String(table))), conn,
                db::adOpenStatic, db::adLockOptimistic);
        rs.AddNew(fields, values);
        return rs.Fields(0).toLongLong();
    }

    void account(long long code, const char* name, int type)
    {
        insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"}, {code, name, type, code / 1000, 3});
    }

    // A document with one ledger line on the account; returns its TranNo.
    long long document(int type, long long acc, double debit, double credit, bool posted, bool cancel,
                       int fyid = 1, int company = 1)
    {
        const long long tranNo =
            insert("Transactions", {"DocNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
                   {1, type, QDate(2023, 8, 1), fyid, company, posted, cancel});
        insert("SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
               {tranNo, acc, "", debit == 0 ? db::Value() : db::Value(debit),
                credit == 0 ? db::Value() : db::Value(credit)});
        return tranNo;
    }

    QString balance(const QString& name, const QString& code)
    {
        db::Recordset rs;
        return vouchers::AccountBalance(rs, conn, name, code, 1, 1);
    }

    std::shared_ptr<db::Database> database;
    db::Connection conn;
};

TEST_F(VoucherRules, BalanceCountsUnpostedButNotCancelledNorOtherYearsOrCompanies)
{
    EXPECT_EQ(balance("Gamma Stores", "12001003"), "0.00");  // no lines at all
    document(31, 12001003, 1000, 0, true, false);
    document(39, 12001003, 0, 250.5, false, false);   // saved, not posted: counted
    document(39, 12001003, 0, 9000, true, true);       // cancelled: not counted
    document(31, 12001003, 5000, 0, true, false, 2);   // another year
    document(31, 12001003, 7000, 0, true, false, 1, 2);  // another company
    EXPECT_EQ(balance("Gamma Stores", "12001003"), "749.50 Dr");
    document(39, 12001003, 0, 749.5, true, false);
    EXPECT_EQ(balance("Gamma Stores", "12001003"), "0.00 Cr");
    document(39, 12001003, 0, 1234.5, true, false);
    EXPECT_EQ(balance("Gamma Stores", "12001003"), "1234.50 Cr");
}

TEST_F(VoucherRules, BalanceOfAnEmptyNameOrANonCodeIsPlainZero)
{
    document(31, 12001003, 1000, 0, true, false);
    EXPECT_EQ(balance("", "12001003"), "0.00");
    EXPECT_EQ(balance("Gamma Stores", "12,001,003"), "0.00");
    EXPECT_EQ(vouchers::BalanceText(0.1 + 0.2 - 0.3), "0.00 Cr");
}

TEST_F(VoucherRules, OpenInvoicesArePostedUnpaidItemsOfTheParty)
{
    auto aging = [&](long long tranNo, int docNo, int type, double amount, double paid) {
        insert("AgingDr", {"TranNo", "DocNo", "TranDate", "PartyCode", "TranType", "TrAmount", "TrAmountExTax",
                           "TotPayment", "FYID", "CompanyID"},
               {tranNo, docNo, QDate(2023, 8, 1), 12001003, type, amount, 0, paid, 1, 1});
    };
    auto invoice = [&](int docNo, double amount, double paid, bool posted, bool cancel) {
        long long t = document(31, 12001003, amount, 0, posted, cancel);
        aging(t, docNo, 31, amount, 0);
        if (paid > 0) {
            long long r = document(39, 12001003, 0, paid, true, false);
            aging(r, docNo, 39, 0, paid);
        }
    };
    invoice(5, 1000, 400, true, false);   // open: 600
    invoice(6, 500, 500, true, false);    // settled
    invoice(7, 800, 0, false, false);     // not posted
    invoice(8, 900, 0, true, true);       // cancelled

    db::Recordset open;
    open.Open(vouchers::OpenItemsSql(vouchers::OpenItemSide::Receivable, 12001003, 1, 1), conn);
    ASSERT_EQ(open.RecordCount(), 1);
    EXPECT_EQ(open["DocNo"].toInt(), 5);
    EXPECT_DOUBLE_EQ(open["BalAmt"].toDouble(), 600);

    db::Recordset none;
    none.Open(vouchers::NoOpenItemsSql(vouchers::OpenItemSide::Receivable), conn);
    EXPECT_EQ(none.RecordCount(), 0);
    none.Open(vouchers::NoOpenItemsSql(vouchers::OpenItemSide::Payable), conn);
    EXPECT_EQ(none.RecordCount(), 0);
    none.Open(vouchers::OpenItemsSql(vouchers::OpenItemSide::Payable, 21001002, 1, 1), conn);
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_TRUE(none.HasField("VendorInvNo"));
}

TEST(PettyLineRules, LengthsAndNumbersOfTheCells)
{
    using namespace vouchers;
    EXPECT_TRUE(AcceptPettyValue(kPettyDesc, QString(250, 'x')));
    EXPECT_FALSE(AcceptPettyValue(kPettyDesc, QString(251, 'x')));
    EXPECT_TRUE(AcceptPettyValue(kPettyAmount, "12345678901.50"));  // 14 characters
    EXPECT_FALSE(AcceptPettyValue(kPettyAmount, "123456789012.50"));
    EXPECT_FALSE(AcceptPettyValue(kPettyAmount, ""));  // an amount cannot be cleared
    EXPECT_TRUE(AcceptPettyValue(kPettyAmount, "-5"));
    EXPECT_FALSE(CheckPettyEdit(kPettyAmount, "").allowed);
    EXPECT_EQ(CheckPettyEdit(kPettyAmount, "").message, "Select account before entering amount.");
    EXPECT_TRUE(CheckPettyEdit(kPettyAmount, "12001003").allowed);
    EXPECT_EQ(PettyPickListTop(1000, 4), 1320);   // under the row in the first five rows shown
    EXPECT_EQ(PettyPickListTop(4000, 5), 1030);   // above it further down
}

} // namespace
