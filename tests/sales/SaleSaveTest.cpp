// Saving, loading and printing sales documents on a new database, and the customer balance.
#include "documents/PartyBalance.h"
#include "platform/db/Connection.h"
#include "SalesFixture.h"

#include "platform/db/Money.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace salestest {
namespace {

class SaleSave : public SalesDb {
protected:
    // The ledger lines of a document as (account, debit, credit), in the order written.
    std::vector<std::tuple<std::int64_t, double, double>> ledger(std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {tranNo}),
                db_);
        std::vector<std::tuple<std::int64_t, double, double>> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out.emplace_back(rs.ValueAt(i, 0).toLongLong(), rs.ValueAt(i, 1).toDouble(), rs.ValueAt(i, 2).toDouble());
        return out;
    }
    long long invoices() { return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 31")).toLongLong(); }
    db::Value aging(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM AgingDr WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    }
};

using Lines = std::vector<std::tuple<std::int64_t, double, double>>;

TEST_F(SaleSave, CreditSaleWritesHeaderLinesLedgerAndReceivable)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("1")));
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 590);
    EXPECT_DOUBLE_EQ(header(tranNo, "Received").toDouble(), 0);
    EXPECT_DOUBLE_EQ(header(tranNo, "Balance").toDouble(), 590);
    EXPECT_DOUBLE_EQ(header(tranNo, "Tax1").toDouble(), 90);
    EXPECT_EQ(header(tranNo, "PartyCode").toLongLong(), kSaleIncome);
    EXPECT_EQ(header(tranNo, "PartyCode2").toLongLong(), kSaleCustomer);
    EXPECT_EQ(header(tranNo, "Text12").toString().toStdString(), "Sale Invoice");
    EXPECT_EQ(header(tranNo, "WordsAmt").toString().toStdString(), "five hundred ninety and 00/100 only.");
    EXPECT_EQ(header(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(header(tranNo, "UserAdded").toInt(), 1);
    EXPECT_EQ(ledger(tranNo), (Lines{{kSaleCustomer, 590, 0}, {kSaleIncome, 0, 500}, {kSalesTaxPayable, 0, 90}}));
    EXPECT_EQ(scalar(db::Sql("SELECT Desc FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, kSaleCustomer}))
                  .toString()
                  .toStdString(),
              "(Item A1 - 2Pcs @Rs.100 =Rs.200 +S.Tax Rs.36 =Rs.236) (Item B2 - 3Pcs @Rs.100 =Rs.300 +S.Tax Rs.54 "
              "=Rs.354) ");
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_DOUBLE_EQ(aging(tranNo, "TrAmount").toDouble(), 590);
    EXPECT_DOUBLE_EQ(aging(tranNo, "TrAmountExTax").toDouble(), 90);
    EXPECT_DOUBLE_EQ(aging(tranNo, "Payment").toDouble(), 0);
    EXPECT_DOUBLE_EQ(aging(tranNo, "TotPayment").toDouble(), 0);
    EXPECT_EQ(aging(tranNo, "PartyCode").toLongLong(), kSaleCustomer);

    // Lines in grid rows 1 and 3 become serials 1 and 2, at the invoice's location.
    db::Recordset lines;
    lines.Open(db::Sql("SELECT Serial, ItemCode, LocationID, JobID, Packs, StockOut FROM StockFlow WHERE TranNo = ? "
                       "ORDER BY Serial",
                       {tranNo}),
               db_);
    ASSERT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines.ValueAt(1, 0).toInt(), 2);
    EXPECT_EQ(lines.ValueAt(1, 1).toString().toStdString(), "B2");
    EXPECT_EQ(lines.ValueAt(1, 2).toInt(), 1);
    EXPECT_EQ(lines.ValueAt(1, 3).toInt(), 0);
    EXPECT_EQ(lines.ValueAt(1, 4).toInt(), 1);
    EXPECT_DOUBLE_EQ(lines.ValueAt(1, 5).toDouble(), 3);
}

TEST_F(SaleSave, WalkInCashSaleIsPaidInFull)
{
    SaleEntry e = invoice(QStringLiteral("2"), 590);
    e.PartyCodeTxt = QLatin1String(kWalkInCustomer);
    e.PartyNameTxt = QStringLiteral("Counter sale");
    const std::int32_t tranNo = save(e);
    EXPECT_EQ(ledger(tranNo), (Lines{{kCashInHand, 590, 0}, {kSaleIncome, 0, 500}, {kSalesTaxPayable, 0, 90}}));
    EXPECT_DOUBLE_EQ(aging(tranNo, "TotPayment").toDouble(), aging(tranNo, "TrAmount").toDouble());
}

TEST_F(SaleSave, ATotalInParenthesesIsStoredNegative)
{
    SaleEntry e = invoice(QStringLiteral("3"));
    saleTotals(e, 500, 90, 0, -50);
    const std::int32_t tranNo = save(e);
    EXPECT_DOUBLE_EQ(header(tranNo, "Carriage").toDouble(), -50);
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 540);
    // Loaded back negative (the window shows it " (50.00)").
    EXPECT_DOUBLE_EQ(reload(tranNo).Carriage, -50);
}

TEST_F(SaleSave, SavedTwiceKeepsOneSetOfRows)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("4"), 100));
    const long long firstSerial =
        scalar(db::Sql("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong();
    const Lines before = ledger(tranNo);
    EXPECT_EQ(save(reload(tranNo)), tranNo);
    EXPECT_EQ(save(reload(tranNo)), tranNo);
    EXPECT_EQ(ledger(tranNo), before);
    EXPECT_GT(scalar(db::Sql("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong(),
              firstSerial);
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_EQ(count("StockFlow", tranNo), 2);
    EXPECT_EQ(invoices(), 1);
}

TEST_F(SaleSave, CancelRemovesTheReceivableRowAndClearingWritesItAgain)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("5")));
    SaleEntry e = reload(tranNo);
    e.CancelOption = true;
    save(e);
    EXPECT_EQ(count("AgingDr", tranNo), 0);
    EXPECT_EQ(count("SubTransactions", tranNo), 3);
    EXPECT_EQ(count("StockFlow", tranNo), 2);
    EXPECT_EQ(header(tranNo, "Cancel").toInt(), 1);
    e = reload(tranNo);
    EXPECT_TRUE(e.CancelOption);
    e.CancelOption = false;
    save(e);
    EXPECT_EQ(count("AgingDr", tranNo), 1);
}

TEST_F(SaleSave, AStoredInvoiceKeepsItsGatePassMarkAndFollowsTheStockSetting)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("6")));
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 0);
    db_->Execute(db::Sql("UPDATE Transactions SET Text10 = ?, Text7 = ?, Text11 = ? WHERE TranNo = ?",
                         {QStringLiteral("O.G.P. No. 3"), QStringLiteral("x"), QStringLiteral("y"), tranNo}));
    SaleEntry e = reload(tranNo);
    EXPECT_EQ(e.ConvLbl2.toStdString(), "O.G.P. No. 3");
    session_.InvSI = 1;
    session_.KrovUser = 3;
    save(e);
    EXPECT_EQ(header(tranNo, "Text10").toString().toStdString(), "O.G.P. No. 3");
    EXPECT_EQ(header(tranNo, "Text7").toString().toStdString(), "");
    EXPECT_EQ(header(tranNo, "Text11").toString().toStdString(), "");
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(header(tranNo, "UserAdded").toInt(), 1);
    EXPECT_EQ(header(tranNo, "UserEdited").toInt(), 3);
}

TEST_F(SaleSave, AFailureAfterTheHeaderWriteLeavesNothingWritten)
{
    // The receivable row, the last write of a save, is refused by the database.
    ASSERT_EQ(sqlite3_exec(db_->handle(),
                           "CREATE TRIGGER SaleTestRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const long long stock = rows("StockFlow");
    const long long ledgerLines = rows("SubTransactions");
    const SaveResult r = SaveSale(invoice(), session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title.toStdString(), "Cannot Save");
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(rows("StockFlow"), stock);
    EXPECT_EQ(rows("SubTransactions"), ledgerLines);
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(SaleSave, TheSerialIsCheckedAgainInsideTheSave)
{
    save(invoice(QStringLiteral("7")));
    const SaveResult r = SaveSale(invoice(QStringLiteral("7")), session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->focus, Refusal::Focus::DocNo);
    EXPECT_EQ(r.refusal->text, SaleSerialTakenText(kSaleInvoiceType));
    EXPECT_EQ(invoices(), 1);
}

TEST_F(SaleSave, AStoredInvoiceGoneMeanwhileIsNotWrittenElsewhere)
{
    const std::int32_t tranNo = save(invoice(QStringLiteral("8")));
    SaleEntry e = reload(tranNo);
    db_->Execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {tranNo}));
    const long long stock = rows("StockFlow");
    const SaveResult r = SaveSale(e, session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title.toStdString(), "Record Not Found");
    EXPECT_EQ(invoices(), 0);
    EXPECT_EQ(rows("StockFlow"), stock);
}

TEST_F(SaleSave, InvoiceWithoutSalesTaxPostsTheGrossTotal)
{
    SaleEntry e = invoice(QStringLiteral("1"));  // lines of 500.00 carrying sales tax 90.00
    e.TranType = kSimpleInvoiceType;
    session_.InvSI = 1;
    const SaveResult r = SaveSaleDocument(e, session_, db_);
    ASSERT_TRUE(r.saved());
    const std::int32_t tranNo = r.TranNo;
    EXPECT_EQ(header(tranNo, "TranType").toInt(), 32);
    EXPECT_DOUBLE_EQ(header(tranNo, "Tax1").toDouble(), 90);
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(header(tranNo, "Text12").toString().toStdString(), "Sale Invoice");
    EXPECT_EQ(ledger(tranNo), (Lines{{kSaleCustomer, 590, 0}, {kSaleIncome, 0, 590}}));
    EXPECT_EQ(scalar(db::Sql("SELECT Desc FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, kSaleCustomer}))
                  .toString()
                  .toStdString(),
              "(Item A1 - 2Pcs @Rs.100 =Rs.200) (Item B2 - 3Pcs @Rs.100 =Rs.300) ");
    EXPECT_EQ(aging(tranNo, "TranType").toInt(), 32);
    EXPECT_DOUBLE_EQ(aging(tranNo, "TrAmount").toDouble(), 590);
    EXPECT_DOUBLE_EQ(aging(tranNo, "TrAmountExTax").toDouble(), 0);

    // Saved again, one receivable row; cancelled, none.
    SaleEntry stored = reload(tranNo, kSimpleInvoiceType);
    EXPECT_TRUE(SaveSaleDocument(stored, session_, db_).saved());
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_EQ(count("SubTransactions", tranNo), 2);
    stored.CancelOption = true;
    EXPECT_TRUE(SaveSaleDocument(stored, session_, db_).saved());
    EXPECT_EQ(count("AgingDr", tranNo), 0);

    // Its serial is re-checked inside the save, with the message both invoice kinds show.
    const SaveResult again = SaveSaleDocument(e, session_, db_);
    EXPECT_EQ(again.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(again.refusal);
    EXPECT_EQ(again.refusal->text, SaleSerialTakenText(kSaleInvoiceType));
}

// ---- Numbering and loading ------------------------------------------------------------------------

TEST_F(SaleSave, SerialsFollowTheHighestOfTheType)
{
    EXPECT_EQ(NextSaleSerial(kSaleInvoiceType, session_, db_), 1);
    for (const char* serial : {"2", "7", "1"})
        save(invoice(QString::fromLatin1(serial)));
    SaleEntry simple = invoice(QStringLiteral("8"));
    simple.TranType = kSimpleInvoiceType;
    save(simple);
    EXPECT_EQ(NextSaleSerial(kSaleInvoiceType, session_, db_), 8);
    EXPECT_EQ(NextSaleSerial(kSimpleInvoiceType, session_, db_), 9);
    EXPECT_EQ(NextSaleSerial(kQuotationType, session_, db_), 1);
    db::Recordset list;
    list.Open(SaleHeaderListSql(kSaleInvoiceType, session_), db_);
    EXPECT_EQ(list.RecordCount(), 3);
}

TEST_F(SaleSave, LoadingFillsTheBoxesCompleteOrNotAtAll)
{
    SaleEntry e = invoice(QStringLiteral("9"), 100);
    e.InvTypeList = QLatin1String(kServiceInvoiceEntry);
    e.D1 = QStringLiteral("PO-1");
    e.D1Dt = QStringLiteral("01-02-2024");
    e.JobList = {QStringLiteral("Job 4"), true, 4};
    e.EmpList = {QStringLiteral("Emp 2"), true, 2};
    const std::int32_t tranNo = save(e);

    SaleEntry loaded;
    loaded.DocNo = QStringLiteral("untouched");
    EXPECT_EQ(LoadSale(tranNo, kQuotationType, session_, &loaded, db_).outcome, LoadResult::Outcome::NotFound);
    SaleSession otherYear = session_;
    otherYear.FYID = 2;
    EXPECT_EQ(LoadSale(tranNo, kSaleInvoiceType, otherYear, &loaded, db_).outcome, LoadResult::Outcome::NotFound);
    EXPECT_EQ(loaded.DocNo.toStdString(), "untouched");

    ASSERT_TRUE(LoadSale(tranNo, kSaleInvoiceType, session_, &loaded, db_).loaded());
    EXPECT_FALSE(loaded.Adding);
    EXPECT_EQ(loaded.TranNo, tranNo);
    EXPECT_EQ(loaded.DocNo.toStdString(), "9");
    EXPECT_EQ(loaded.LoadedDocNo.toStdString(), "9");
    EXPECT_EQ(loaded.TrDate, e.TrDate);
    EXPECT_EQ(loaded.InvTypeList.toStdString(), "Service Invoice");
    EXPECT_EQ(loaded.D1Dt.toStdString(), "01-02-2024");
    EXPECT_EQ(loaded.IncomeCode.toStdString(), "40001001");
    EXPECT_EQ(loaded.PartyCodeTxt.toStdString(), "12001002");
    EXPECT_EQ(loaded.PartyAddress.toStdString(), "Main Road");
    EXPECT_EQ(loaded.Terms.toStdString(), "30 days");
    EXPECT_EQ(loaded.JobList.boundId, 4);
    EXPECT_EQ(loaded.EmpList.boundId, 2);
    EXPECT_EQ(loaded.LocationList.boundId, 1);
    EXPECT_DOUBLE_EQ(loaded.Received, 100);
    EXPECT_DOUBLE_EQ(loaded.Discount, 0);
    EXPECT_TRUE(loaded.PostOpt);

    // A header with Null columns loads as empty texts and zeros.
    long long key = 0;
    ASSERT_TRUE(db_->TryInsert(QStringLiteral("Transactions"), {"TranType", "FYID", "CompanyID"}, {31, 1, 1}, &key).ok());
    const auto bare = static_cast<std::int32_t>(key);
    SaleEntry blank;
    ASSERT_TRUE(LoadSale(bare, kSaleInvoiceType, session_, &blank, db_).loaded());
    EXPECT_TRUE(blank.DocNo.isEmpty());
    EXPECT_TRUE(blank.PartyNameTxt.isEmpty());
    EXPECT_DOUBLE_EQ(blank.Carriage, 0);
    EXPECT_EQ(blank.InvTypeList.toStdString(), "Sale Invoice");
    EXPECT_FALSE(blank.TrDate.isValid());
}

// ---- Quotation ------------------------------------------------------------------------------------

TEST_F(SaleSave, QuotationWritesHeaderAndLinesOnly)
{
    SaleEntry q = invoice(QStringLiteral("1"));
    q.TranType = kQuotationType;
    q.Subject = QStringLiteral("QUOTATION");
    q.D1Dt = QStringLiteral("30 days");
    q.PartyContact = QStringLiteral("Mr. Khan");
    q.Conditions = QStringLiteral("Prices firm");
    q.lines.assign(documents::kDocumentLineRows, StockLine());
    q.lines[0] = saleLine("A1", 1, 100, 18);
    q.lines[2] = saleLine("B2", 2, 100, 36);
    q.lines[6] = saleLine("C3", 3, 100, 54);
    q.TExc = 600;
    q.TInc = 708;
    q.CancelOption = true;
    const std::int32_t tranNo = save(q);

    db::Recordset lines;
    lines.Open(db::Sql("SELECT Serial, ItemCode, LocationID, JobID FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                       {tranNo}),
               db_);
    ASSERT_EQ(lines.RecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.ValueAt(i, 0).toInt(), i + 1);
        EXPECT_EQ(lines.ValueAt(i, 2).toInt(), session_.SLocation);
        EXPECT_EQ(lines.ValueAt(i, 3).toInt(), 0);
    }
    EXPECT_EQ(lines.ValueAt(2, 1).toString().toStdString(), "C3");
    EXPECT_EQ(count("SubTransactions", tranNo), 0);
    EXPECT_EQ(count("AgingDr", tranNo), 0);
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 600);
    EXPECT_EQ(header(tranNo, "WordsAmt").toString().toStdString(), "seven hundred eight and 00/100 only.");
    EXPECT_EQ(header(tranNo, "Posted").toInt(), 1);
    EXPECT_EQ(header(tranNo, "Cancel").toInt(), 1);
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(header(tranNo, "D1").toString().toStdString(), "QUOTATION");
    EXPECT_EQ(header(tranNo, "PartyCode").toLongLong(), kSaleCustomer);
    EXPECT_EQ(header(tranNo, "PartyCode2").toLongLong(), kSaleCustomer);

    // A conversion mark survives a later save, and shows when loaded.
    db_->Execute(db::Sql("UPDATE Transactions SET Text9 = ? WHERE TranNo = ?", {QStringLiteral("Order No. 4"), tranNo}));
    SaleEntry loaded = reload(tranNo, kQuotationType);
    EXPECT_EQ(loaded.ConvLbl1.toStdString(), "Order No. 4");
    EXPECT_EQ(loaded.Subject.toStdString(), "QUOTATION");
    EXPECT_EQ(loaded.PartyContact.toStdString(), "Mr. Khan");
    EXPECT_EQ(loaded.Conditions.toStdString(), "Prices firm");
    loaded.Desc = QStringLiteral("revised");
    save(loaded);
    EXPECT_EQ(header(tranNo, "Text9").toString().toStdString(), "Order No. 4");
    EXPECT_EQ(header(tranNo, "Desc").toString().toStdString(), "revised");
    EXPECT_EQ(count("StockFlow", tranNo), 3);
}

// ---- Printing -------------------------------------------------------------------------------------

TEST_F(SaleSave, PostingVoucherHoldsTheHeaderAndItsLines)
{
    const std::int32_t other = save(invoice(QStringLiteral("1"), 100));
    SaleEntry e = invoice(QStringLiteral("2"), 200);
    saleTotals(e, 500, 0, 200);  // no tax, so the lines are cash, customer twice and income
    const std::int32_t tranNo = save(e);
    ASSERT_NE(other, tranNo);
    ASSERT_TRUE(db_->TryInsert(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "Debit", "Credit"},
                               {tranNo, 1, 0.0, 0.0})
                    .ok());

    db::Recordset voucher;
    ASSERT_TRUE(OpenSaleVoucher(tranNo, QStringLiteral("Rupees"), &voucher, db_).ok());
    ASSERT_EQ(voucher.RecordCount(), 1);
    EXPECT_EQ(voucher["tranno"].toLongLong(), tranNo);
    EXPECT_EQ(voucher["docno"].toLongLong(), 2);
    EXPECT_EQ(voucher["WordsAmt"].toString().toStdString(), "Rupees five hundred and 00/100 only.");
    EXPECT_EQ(voucher["trantype"].toInt(), 31);
    EXPECT_EQ(voucher["CStatus"].toString().toStdString(), "");
    EXPECT_EQ(voucher["Posted"].toInt(), 1);
    const db::Recordset lines = voucher.Chapter(QStringLiteral("ChildCmd"));
    ASSERT_EQ(lines.RecordCount(), 4);  // the zero line left out
    const Lines expected{{kSaleCustomer, 500, 0}, {kCashInHand, 200, 0}, {kSaleIncome, 0, 500}, {kSaleCustomer, 0, 200}};
    for (int i = 0; i < 4; ++i) {
        const int code = lines.FieldIndex(QStringLiteral("AccCode"));
        EXPECT_EQ(lines.ValueAt(i, code).toLongLong(), std::get<0>(expected[i])) << i;
        EXPECT_DOUBLE_EQ(lines.ValueAt(i, lines.FieldIndex(QStringLiteral("Debit"))).toDouble(),
                         std::get<1>(expected[i]));
        EXPECT_EQ(lines.ValueAt(i, lines.FieldIndex(QStringLiteral("TranNo"))).toLongLong(), tranNo);
    }

    SaleEntry cancelled = reload(tranNo);
    cancelled.CancelOption = true;
    save(cancelled);
    db::Recordset again;
    ASSERT_TRUE(OpenSaleVoucher(tranNo, QStringLiteral("Rupees"), &again, db_).ok());
    EXPECT_EQ(again["CStatus"].toString().toStdString(), "CANCELLED");
}

// ---- Customer balance -----------------------------------------------------------------------------

TEST_F(SaleSave, CustomerBalanceOverPostedDocumentsOfTheYear)
{
    const QDate day = session_.FYStart.addDays(5);
    const auto doc = [&](int tranNo, bool posted, bool cancelled, int fy, double debit, double credit) {
        ASSERT_TRUE(db_->TryInsert(QStringLiteral("Transactions"),
                                   {"TranNo", "TranType", "TranDate", "FYID", "CompanyID", "Posted", "Cancel"},
                                   {tranNo, 41, day, fy, 1, posted ? 1 : 0, cancelled ? 1 : 0})
                        .ok());
        ASSERT_TRUE(db_->TryInsert(QStringLiteral("SubTransactions"), {"TranNo", "AccCode", "Debit", "Credit"},
                                   {tranNo, kSaleCustomer, debit ? db::Value(debit) : db::Value(),
                                    credit ? db::Value(credit) : db::Value()})
                        .ok());
    };
    const QString code = QString::number(kSaleCustomer);
    db::Connection connection(db_);
    const auto balanceOf = [&](const QString& text) { return documents::PartyBalance(connection, text, 1, 1); };
    EXPECT_EQ(balanceOf(code).text.toStdString(), "0.00");
    doc(101, true, false, 1, 1000, 0);
    doc(102, true, false, 1, 0, 400);
    doc(103, false, false, 1, 50, 0);   // unposted
    doc(104, true, true, 1, 60, 0);     // cancelled
    doc(105, true, false, 2, 70, 0);    // another year
    documents::PartyBalanceFigure b = balanceOf(code);
    EXPECT_EQ(b.text.toStdString(), "600.00 Dr");
    EXPECT_DOUBLE_EQ(b.amount.value_or(-1), 600);

    doc(106, true, false, 1, 0, 600);
    b = balanceOf(code);
    EXPECT_EQ(b.text.toStdString(), "0.00 Cr");
    EXPECT_DOUBLE_EQ(b.amount.value_or(-1), 0);
    doc(107, true, false, 1, 0, 25.5);
    EXPECT_EQ(balanceOf(code).text.toStdString(), "25.50 Cr");
    EXPECT_DOUBLE_EQ(balanceOf(code).amount.value_or(0), -25.5);

    for (const char* text : {"", "abc", "1,000", "1e3", "(5)", "99999999"}) {
        b = balanceOf(QString::fromLatin1(text));
        EXPECT_EQ(b.text.toStdString(), "0.00") << text;
        EXPECT_DOUBLE_EQ(b.amount.value_or(0), 0) << text;
        EXPECT_TRUE(b.ok) << text;
    }
}

} // namespace
} // namespace salestest
