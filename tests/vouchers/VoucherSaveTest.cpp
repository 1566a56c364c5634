// Saving vouchers to a new database: the stored rows, rewrites, loads, and failures that
// leave nothing written.
#include "VoucherFixture.h"

#include "documents/DocumentLifeCycle.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vtest {
namespace {

struct StoredLine {
    std::int64_t serial;
    std::int64_t account;
    double debit;   // NaN-free: Null reads 0, see isDebit
    double credit;
    bool isDebit;
    QString desc;
};

class VoucherSave : public VoucherDb {
protected:
    std::vector<StoredLine> lines(std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Serial, AccCode, Debit, Credit, [Desc] FROM SubTransactions WHERE TranNo = ? "
                        "ORDER BY Serial",
                        {tranNo}),
                db_);
        std::vector<StoredLine> out;
        for (; !rs.EOF(); rs.MoveNext())
            out.push_back({rs["Serial"].toLongLong(), rs["AccCode"].toLongLong(), rs["Debit"].toDouble(),
                           rs["Credit"].toDouble(), !rs["Debit"].isNull(), rs["Desc"].toString()});
        return out;
    }
    std::vector<std::int64_t> agingSerials(const char* table, std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SELECT Serial FROM %1 WHERE TranNo = ? ORDER BY Serial").arg(QLatin1String(table)),
                        {tranNo}),
                db_);
        std::vector<std::int64_t> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out.push_back(rs.ValueAt(i, 0).toLongLong());
        return out;
    }
    void expectBalanced(std::int32_t tranNo)
    {
        const double debit = scalar(db::Sql("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toDouble();
        const double credit = scalar(db::Sql("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toDouble();
        EXPECT_TRUE(db::money::Equal(debit, credit)) << debit << " vs " << credit;
    }
    db::Value header(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    }
};

// Every kind of voucher, stored: it balances, and its settlement rows are where they belong.
TEST_F(VoucherSave, EveryVoucherBalancesAsStored)
{
    int serial = 1;
    const auto next = [&] { return QString::number(serial++); };
    for (VoucherType t : {BR, CR, BP, CP}) {
        SCOPED_TRACE(RulesOf(t).tranType);
        const char* table = RulesOf(t).agingTable;
        const char* other = isReceipt(t) ? "AgingCr" : "AgingDr";
        const std::vector<VoucherEntry> vouchers = {
            Party(t, {Settle(t, 12, 6000), Settle(t, 15, 4000)}, 0, next()),
            Party(t, {Settle(t, 12, 6000, 300, 20, 40), Settle(t, 15, 4000, 200)}, 0, next()),
            Party(t, {Settle(t, 12, 1000, 50, 10, 20, 100, 30), Settle(t, 13, 500, 0, 0, 0, 0, -25)}, 750, next()),
            Party(t, {}, 1500, next()),
            Petty(t, {{40001001, "a", 100}, {40001002, nullptr, 50.25}, {40001003, "c", -20}}, next()),
        };
        for (const VoucherEntry& v : vouchers) {
            const std::int32_t tranNo = save(dated(v));
            expectBalanced(tranNo);
            const long long settled = v.RecOpt == VoucherKind::Party ? long(ComputeSettlementRows(v, session_).size()) : 0;
            EXPECT_EQ(count(table, tranNo), settled);
            EXPECT_EQ(count(other, tranNo), 0);
            EXPECT_EQ(header(tranNo, "TranType").toLongLong(), RulesOf(t).tranType);
        }
    }
}

TEST_F(VoucherSave, NewVoucherIsInsertedWithItsRowsAndNumber)
{
    VoucherEntry e = dated(Party(BR, {Settle(BR, 12, 6000, 300), AllocationRow(), Settle(BR, 15, 4000, 200)}));
    const std::int32_t tranNo = save(e);
    EXPECT_GT(tranNo, 6);  // a new file already holds the year's documents 1 to 6
    EXPECT_EQ(header(tranNo, "Text8").toString(), "12, 15, ");
    EXPECT_EQ(header(tranNo, "TimeAdded").toString(), "2024-01-02 10:00:00");
    EXPECT_EQ(header(tranNo, "TranDate").toString(), session_.FYStart.addDays(10).toString(Qt::ISODate));
    EXPECT_EQ(header(tranNo, "Posted").toLongLong(), 1);
    EXPECT_EQ(count("AgingDr", tranNo), 2);
    EXPECT_EQ(scalar(db::Sql("SELECT TranType FROM AgingDr WHERE TranNo = ? AND DocNo = 15", {tranNo})).toLongLong(), 38);

    const std::vector<StoredLine> stored = lines(tranNo);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].account, kBank);
    EXPECT_TRUE(stored[0].isDebit);
    EXPECT_DOUBLE_EQ(stored[0].debit, 9500);
    EXPECT_EQ(stored[1].account, kCustomer);
    EXPECT_FALSE(stored[1].isDebit);
    EXPECT_EQ(stored[2].account, kAdvanceIncomeTaxDeducted);

    // A deleted voucher's number is never given again, and its rows go with it.
    db_->Execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo}));
    EXPECT_EQ(count("SubTransactions", tranNo) + count("AgingDr", tranNo), 0);
    EXPECT_GT(save(dated(Party(BR, {}, 5))), tranNo);
}

// A settlement row keeps the document the grid took it from: its type with its number.
TEST_F(VoucherSave, ASettlementNamesTheDocumentItSettles)
{
    for (VoucherType t : {BR, BP}) {
        SCOPED_TRACE(RulesOf(t).tranType);
        const int documentType = isReceipt(t) ? 32 : 22;
        AllocationRow row = Settle(t, 12, 600);
        row.DocType = documentType;
        const std::int32_t tranNo = save(dated(Party(t, {row}, 0, isReceipt(t) ? "7" : "8")));
        EXPECT_EQ(scalar(db::Sql(QStringLiteral("SELECT DocType FROM %1 WHERE TranNo = ?")
                                     .arg(QLatin1String(RulesOf(t).agingTable)),
                                 {tranNo}))
                      .toLongLong(),
                  documentType);
    }
}

TEST_F(VoucherSave, SecondSaveOfAPartyVoucherRewritesIt)
{
    const std::int32_t tranNo =
        save(dated(Party(BP, {Settle(BP, 1, 100), Settle(BP, 2, 200), Settle(BP, 3, 300, 30)})));
    const std::vector<std::int64_t> before = agingSerials("AgingCr", tranNo);
    const std::vector<StoredLine> linesBefore = lines(tranNo);
    ASSERT_EQ(before.size(), 3u);

    VoucherEntry e = load(BP, tranNo);
    e.PartyAcc = QStringLiteral("Beta Supplies");
    const std::int64_t clearedSerial = e.allocations[1].Serial;
    e.allocations[1] = AllocationRow();  // the user clears the row of bill V-2
    e.allocations[1].Serial = clearedSerial;
    e.allocations[3] = Settle(BP, 4, 400);       // and picks V-4 into a blank row
    SumAllocations(e);
    VoucherSession editor = session_;
    editor.KrovUser = 3;
    editor.now = QDateTime(QDate(2024, 2, 3), QTime(9, 8, 7));
    ASSERT_TRUE(SaveVoucher(e, editor, db_).saved());

    const std::vector<std::int64_t> after = agingSerials("AgingCr", tranNo);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[2]);
    EXPECT_GT(after[2], before[2]);
    EXPECT_EQ(header(tranNo, "Text8").toString(), "V-1, V-3, V-4, ");
    EXPECT_EQ(header(tranNo, "UserAdded").toLongLong(), 1);
    EXPECT_EQ(header(tranNo, "TimeAdded").toString(), "2024-01-02 10:00:00");
    EXPECT_EQ(header(tranNo, "UserEdited").toLongLong(), 3);
    EXPECT_EQ(header(tranNo, "TimeEdited").toString(), "2024-02-03 09:08:07");
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 28")).toLongLong(), 1);

    const std::vector<StoredLine> linesAfter = lines(tranNo);
    ASSERT_EQ(linesAfter.size(), 3u);
    EXPECT_GT(linesAfter.front().serial, linesBefore.back().serial);  // every line written again
    EXPECT_DOUBLE_EQ(linesAfter[0].debit, 800);
    expectBalanced(tranNo);
}

TEST_F(VoucherSave, SecondSaveOfAPettyVoucherFollowsItsLines)
{
    const std::int32_t tranNo = save(dated(Petty(BR, {{40001001, "a", 100}, {40001002, "b", 50}})));
    const std::vector<StoredLine> before = lines(tranNo);
    ASSERT_EQ(before.size(), 3u);

    VoucherEntry e = load(BR, tranNo);
    ASSERT_EQ(e.RecOpt, VoucherKind::Petty);
    ASSERT_EQ(e.pettyLines[0].Serial, before[0].serial);
    e.pettyLines[0].AccCode = db::Value();  // account of the first line cleared
    e.TAmt = "50.00";
    e.BankAcc = QStringLiteral("City Bank");
    ASSERT_TRUE(SaveVoucher(e, session_, db_).saved());

    const std::vector<StoredLine> after = lines(tranNo);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].serial, before[1].serial);  // the kept line keeps its Serial
    EXPECT_EQ(after[0].desc, "b");
    EXPECT_EQ(after[1].account, kBank);            // the bank line is written again after it
    EXPECT_GT(after[1].serial, before[2].serial);
    EXPECT_DOUBLE_EQ(after[1].debit, 50);
}

TEST_F(VoucherSave, PartyReceiptSavedAsPettyLosesItsSettlementsAndDebits)
{
    const std::int32_t tranNo = save(dated(Party(CR, {Settle(CR, 12, 1000, 100)})));
    VoucherEntry e = load(CR, tranNo);
    // The hidden lines grid holds the customer's credit line; the user keeps it.
    ASSERT_EQ(e.pettyLines[0].AccCode.toLongLong(), kCustomer);
    e.RecOpt = VoucherKind::Petty;
    e.BankAcc = QStringLiteral("Cash in Hand");
    e.TAmt = "1000.00";
    ASSERT_TRUE(SaveVoucher(e, session_, db_).saved());

    EXPECT_EQ(count("AgingDr", tranNo), 0);
    EXPECT_EQ(header(tranNo, "PartyCode").toLongLong(), 0);
    EXPECT_EQ(header(tranNo, "Text8").toString(), "");
    EXPECT_EQ(header(tranNo, "Nature").toString(), "Petty Receipt");
    const std::vector<StoredLine> after = lines(tranNo);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].account, kCustomer);
    EXPECT_EQ(after[1].account, kCash);  // its mirrored cash debit
    expectBalanced(tranNo);
}

TEST_F(VoucherSave, CancelledVoucherKeepsEveryRow)
{
    VoucherEntry e = dated(Party(BR, {Settle(BR, 12, 1000, 100)}));
    e.CancelOption = true;
    e.PostOpt = false;
    const std::int32_t tranNo = save(e);
    EXPECT_EQ(header(tranNo, "Cancel").toLongLong(), 1);
    EXPECT_EQ(header(tranNo, "Posted").toLongLong(), 0);
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_EQ(lines(tranNo).size(), 3u);
}

// ---- Loading --------------------------------------------------------------------------

TEST_F(VoucherSave, LoadFillsTheVoucherAndPadsTheGrids)
{
    VoucherEntry stored = dated(Party(BR, {Settle(BR, 12, 100), Settle(BR, 13, 200), Settle(BR, 14, 300)}, 1500));
    stored.JobList = {QStringLiteral("J-1"), true, 4};
    stored.EmpList = {QStringLiteral("Ann"), true, 6};
    const std::int32_t tranNo = save(stored);

    VoucherEntry e = load(BR, tranNo);
    EXPECT_FALSE(e.Adding);
    EXPECT_EQ(e.TranNo, tranNo);
    EXPECT_EQ(e.DocNo, "1");
    EXPECT_EQ(e.LoadedDocNo, "1");
    EXPECT_EQ(e.TrDate, stored.TrDate);
    EXPECT_EQ(e.RecOpt, VoucherKind::Party);
    EXPECT_EQ(e.PartyCode, QString::number(kCustomer));
    EXPECT_EQ(e.BankCode, QString::number(kBank));
    EXPECT_EQ(e.ChqNo, "CH-77");
    EXPECT_EQ(e.ChqDt, "07-15-2023");
    EXPECT_EQ(e.ChqBank, "Metro Bank");
    EXPECT_EQ(e.JobList.boundId, 4);
    EXPECT_EQ(e.EmpList.boundId, 6);
    EXPECT_EQ(e.Desc, "remarks");
    EXPECT_EQ(e.AdvTxt, "1500.00");
    EXPECT_TRUE(e.PostOpt);
    EXPECT_FALSE(e.CancelOption);
    EXPECT_TRUE(e.PartyAcc.isEmpty());  // names come from the window's account list
    ASSERT_EQ(e.allocations.size(), 50u);
    EXPECT_EQ(e.allocations[2].DocNo.toLongLong(), 14);
    EXPECT_GT(e.allocations[2].Serial, 0);
    EXPECT_TRUE(IsBlankKey(e.allocations[3].DocNo));
    ASSERT_EQ(e.pettyLines.size(), 200u);
    EXPECT_EQ(e.pettyLines[0].AccCode.toLongLong(), kCustomer);  // the credit side of the ledger
    EXPECT_TRUE(IsBlankKey(e.pettyLines[1].AccCode));

    // A petty voucher with a negative advance never arises; a stored one shows in parentheses.
    db_->Execute(db::Sql("UPDATE Transactions SET Balance = -150 WHERE TranNo = ?", {tranNo}));
    EXPECT_EQ(load(BR, tranNo).AdvTxt, " (150.00)");

    const std::int32_t petty = save(dated(Petty(BP, {{40001001, "a", 10}}, QStringLiteral("4"))));
    VoucherEntry onScreen = Party(BP, {});
    const VoucherEntry p = load(BP, petty, onScreen);
    EXPECT_EQ(p.RecOpt, VoucherKind::Petty);
    EXPECT_TRUE(p.PartyCode.isEmpty());
    EXPECT_TRUE(p.ChqBank.isEmpty());  // no drawn-on bank box on payments
    EXPECT_EQ(p.pettyLines[0].AccCode.toLongLong(), 40001001);
    EXPECT_DOUBLE_EQ(p.pettyLines[0].Amount.toDouble(), 10);
    EXPECT_TRUE(IsBlankKey(p.pettyLines[1].AccCode));
}

TEST_F(VoucherSave, LoadOfAnotherVoucherFindsNothingAndChangesNothing)
{
    const std::int32_t tranNo = save(dated(Party(BR, {}, 10)));
    VoucherEntry untouched = Petty(BR, {{1, "keep", 1}});
    VoucherEntry out = untouched;
    for (auto [type, company] : {std::pair{CR, 1}, std::pair{BR, 2}}) {
        VoucherSession s = session_;
        s.CompanyID = company;
        LoadResult r = LoadVoucher(type, tranNo, s, untouched, &out, db_);
        EXPECT_EQ(r.outcome, LoadResult::Outcome::NotFound);
    }
    EXPECT_EQ(LoadVoucher(BR, 0, session_, untouched, &out, db_).outcome, LoadResult::Outcome::NotFound);
    EXPECT_EQ(out.pettyLines[0].Desc.toString(), "keep");
    EXPECT_TRUE(out.Adding);
}

TEST_F(VoucherSave, HandOverLoadsAndClearsLOpenOnlyOnSuccess)
{
    const std::int32_t tranNo = save(dated(Party(CP, {Settle(CP, 3, 30)})));
    std::int32_t ledgerRef = 0;
    bool lOpen = false;
    VoucherEntry onScreen = NewVoucherEntry(CP, VoucherEntry(), 2, session_);
    const auto editingRecord = [&](std::int32_t ref) {
        return documents::ReceiveHandOver(ref, lOpen, [&](std::int32_t n) {
            VoucherEntry loaded;
            if (!LoadVoucher(CP, n, session_, onScreen, &loaded, db_).loaded())
                return false;
            onScreen = loaded;
            return true;
        });
    };

    documents::HandOver(ledgerRef, lOpen, tranNo + 100);
    EXPECT_FALSE(editingRecord(ledgerRef));
    EXPECT_TRUE(lOpen);
    EXPECT_TRUE(onScreen.Adding);

    documents::HandOver(ledgerRef, lOpen, tranNo);
    EXPECT_TRUE(editingRecord(ledgerRef));
    EXPECT_FALSE(lOpen);
    EXPECT_EQ(onScreen.TranNo, tranNo);
    EXPECT_EQ(onScreen.allocations[0].VendorInvNo.toString(), "V-3");
}

// ---- Failures ---------------------------------------------------------------------------

TEST_F(VoucherSave, FailureInTheMiddleOfASaveWritesNothing)
{
    const long long headers = rows("Transactions");
    const long long ledger = rows("SubTransactions");

    // The header and the first line go in before the second line is refused by the database.
    ASSERT_EQ(sqlite3_exec(db_->handle(),
                           "CREATE TRIGGER VoucherSaveRefuse BEFORE INSERT ON SubTransactions "
                           "WHEN NEW.AccCode = 40001002 BEGIN SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    VoucherEntry bad = dated(Petty(CR, {{40001001, "a", 10}, {40001002, "b", 20}}));
    SaveResult r = SaveVoucher(bad, session_, db_);
    ASSERT_EQ(sqlite3_exec(db_->handle(), "DROP TRIGGER VoucherSaveRefuse", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title, "Cannot Save");
    EXPECT_EQ(rows("Transactions"), headers);
    EXPECT_EQ(rows("SubTransactions"), ledger);
    EXPECT_FALSE(db_->InTransaction());

    // A failing rewrite leaves the stored voucher as it was.
    const std::int32_t tranNo = save(dated(Party(BR, {Settle(BR, 12, 100)})));
    VoucherEntry e = load(BR, tranNo);
    e.PartyAcc = QStringLiteral("Alpha Traders");
    e.BankAcc = QStringLiteral("City Bank");
    e.Desc = QStringLiteral("changed");
    e.allocations[1] = Settle(BR, 13, 50);
    e.allocations[1].TranDate = QStringLiteral("no date");
    SumAllocations(e);
    EXPECT_EQ(SaveVoucher(e, session_, db_).outcome, SaveResult::Outcome::Failed);
    EXPECT_EQ(header(tranNo, "Desc").toString(), "remarks");
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_EQ(lines(tranNo).size(), 2u);

    // Through the life cycle: the window is unlocked, told, and keeps its entries.
    bool locked = false, told = false, renewed = false;
    const documents::SaveOutcome outcome = documents::ValidateAndSave(documents::SaveSteps{
        [&] { return !ValidateVoucher(e, session_, db_); },
        [&] { locked = true; },
        [&] { return SaveVoucher(e, session_, db_); },
        [&] { locked = false; },
        [&](const db::Status& s) { told = documents::SaveFailureText(s).contains("nothing of it has been written"); },
        [&] { renewed = true; },
    });
    EXPECT_EQ(outcome, documents::SaveOutcome::Failed);
    EXPECT_FALSE(locked);
    EXPECT_TRUE(told);
    EXPECT_FALSE(renewed);
    EXPECT_EQ(e.Desc, "changed");
}

TEST_F(VoucherSave, SerialTakenMeanwhileIsRefusedInsideTheSave)
{
    VoucherEntry mine = dated(Party(BR, {Settle(BR, 12, 100)}, 0, QStringLiteral("3")));
    ASSERT_FALSE(ValidateVoucher(mine, session_, db_));
    save(dated(Party(BR, {}, 10, QStringLiteral("3"))));  // another window takes serial 3

    const long long headers = rows("Transactions");
    SaveResult r = SaveVoucher(mine, session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, QLatin1String(kDuplicateSerial));
    EXPECT_EQ(r.refusal->focus, Refusal::Focus::DocNo);
    EXPECT_EQ(rows("Transactions"), headers);
}

TEST_F(VoucherSave, SavingAVoucherDeletedMeanwhileWritesNothing)
{
    const std::int32_t tranNo = save(dated(Party(BR, {Settle(BR, 12, 100)})));
    VoucherEntry e = load(BR, tranNo);
    e.PartyAcc = QStringLiteral("Alpha Traders");
    db_->Execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo}));
    const long long headers = rows("Transactions");

    SaveResult r = SaveVoucher(e, session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title, "Record Not Found");
    EXPECT_EQ(rows("Transactions"), headers);
    EXPECT_EQ(rows("AgingDr"), 0);
}

} // namespace
} // namespace vtest
