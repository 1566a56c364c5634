// The sale return: its mirrored ledger lines, its checks in their order, its stock flag, its
// receivable row against the returned invoice, the look-up of that invoice's date, and its
// save as one transaction.
#include "SalesFixture.h"

#include "sales/SaleReturnRules.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <tuple>

namespace salestest {
namespace {

using ReturnLines = std::vector<std::tuple<std::int64_t, double, double>>;

// A return line: its quantity comes back in.
StockLine returnLine(const char* item, double quantity, double rate, double tax = 0)
{
    StockLine l = saleLine(item, quantity, rate, tax);
    l.StockOut = db::Value();
    l.StockIn = quantity;
    return l;
}

// ---- Ledger lines --------------------------------------------------------------------------------

struct ReturnLedgerCase {
    const char* name;
    const char* party;
    double valueExTax, salesTax, furtherTax, paidBack, carriage, discount, addTax;
    ReturnLines lines;  // (account, debit, credit) in the order written
};
void PrintTo(const ReturnLedgerCase& c, std::ostream* os) { *os << c.name; }

class ReturnLedger : public ::testing::TestWithParam<ReturnLedgerCase> {};

TEST_P(ReturnLedger, MirroredLinesBalance)
{
    const ReturnLedgerCase& c = GetParam();
    SaleEntry e;
    e.TranType = kSaleReturnType;
    e.DocNo = QStringLiteral("7");
    e.D1 = QStringLiteral("125");
    e.PartyCodeTxt = QString::fromLatin1(c.party);
    e.PartyNameTxt = QStringLiteral("City Stores");
    e.IncomeCode = QLatin1String(kReturnIncomeCode);
    e.IncomeAcc = QStringLiteral("Sales Returns");
    saleTotals(e, c.valueExTax, c.salesTax, c.paidBack, c.carriage, c.discount, c.addTax, c.furtherTax);

    const std::vector<documents::LedgerLine> lines = ComputeReturnLedgerLines(e, QStringLiteral("(goods) "));
    ReturnLines got;
    for (const documents::LedgerLine& l : lines) {
        EXPECT_NE(l.Debit.isNull(), l.Credit.isNull());  // one side only
        got.emplace_back(l.AccCode.toLongLong(), l.Debit.toDouble(), l.Credit.toDouble());
    }
    EXPECT_EQ(got, c.lines);
    EXPECT_TRUE(documents::LedgerBalances(lines));
}

constexpr std::int64_t kRetCust = kSaleCustomer;
constexpr std::int64_t kRetInc = 40001002;

INSTANTIATE_TEST_SUITE_P(
    Returns, ReturnLedger,
    ::testing::Values(
        ReturnLedgerCase{"Credited", "12001002", 850, 150, 0, 0, 0, 0, 0,
                         {{kRetInc, 850, 0}, {kSalesTaxPayable, 150, 0}, {kRetCust, 0, 1000}}},
        ReturnLedgerCase{"PartPaidBack", "12001002", 850, 150, 0, 400, 0, 0, 0,
                         {{kRetInc, 850, 0}, {kSalesTaxPayable, 150, 0}, {kRetCust, 400, 0}, {kCashInHand, 0, 400},
                          {kRetCust, 0, 1000}}},
        ReturnLedgerCase{"WalkInPaidBackInFull", "12001001", 850, 150, 0, 1000, 0, 0, 0,
                         {{kRetInc, 850, 0}, {kSalesTaxPayable, 150, 0}, {kCashInHand, 0, 1000}}},
        ReturnLedgerCase{"CarriageCharged", "12001002", 500, 0, 0, 0, 50, 0, 0,
                         {{kRetInc, 500, 0}, {kCarriageOutwards, 50, 0}, {kRetCust, 0, 550}}},
        ReturnLedgerCase{"CarriageAllowed", "12001002", 500, 0, 0, 0, -50, 0, 0,
                         {{kRetInc, 500, 0}, {kCarriageOutwards, 0, 50}, {kRetCust, 0, 450}}},
        ReturnLedgerCase{"FurtherTax", "12001002", 500, 0, 25, 0, 0, 0, 0,
                         {{kRetInc, 500, 0}, {kFurtherTaxPayable, 25, 0}, {kRetCust, 0, 525}}},
        ReturnLedgerCase{"DiscountAndAdditionalTaxTakenBack", "12001002", 500, 90, 0, 100, 0, 20, 10,
                         {{kRetInc, 500, 0}, {kSalesTaxPayable, 90, 0}, {kRetCust, 100, 0}, {kCashInHand, 0, 100},
                          {kRetCust, 0, 580}, {kDiscountGiven, 0, 20}, {kSalesTaxPayable, 10, 0}}},
        ReturnLedgerCase{"ZeroTotalsKeepTheIncomeLineOnly", "12001002", 0, 0, 0, 0, 0, 0, 0, {{kRetInc, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnLedgerTexts, CashLineNamesTheReturnAndTheInvoice)
{
    SaleEntry e;
    e.TranType = kSaleReturnType;
    e.DocNo = QStringLiteral("7");
    e.D1 = QStringLiteral("125");
    e.PartyCodeTxt = QStringLiteral("12001002");
    e.PartyNameTxt = QStringLiteral("City Stores");
    e.IncomeCode = QLatin1String(kReturnIncomeCode);
    e.IncomeAcc = QStringLiteral("Sales Returns");
    saleTotals(e, 500, 0, 100);
    const auto lines = ComputeReturnLedgerLines(e, QStringLiteral("(goods) "));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].AccName.toString().toStdString(), "Sales Returns");
    EXPECT_EQ(lines[0].Desc.toString().toStdString(), "City Stores - (goods) ");
    EXPECT_EQ(lines[1].Desc.toString().toStdString(), "(goods) ");
    EXPECT_EQ(lines[2].AccName.toString().toStdString(), "Cash in Hand");
    EXPECT_EQ(lines[2].Desc.toString().toStdString(), "City Stores - Invoice No 7/125");
    EXPECT_EQ(lines[3].AccName.toString().toStdString(), "City Stores");
}

// ---- Stock flag ----------------------------------------------------------------------------------

TEST(ReturnStockFlag, ByNoteTypeAndSetting)
{
    // (InvPB, note type, InvLedger)
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0},
    };
    for (const auto& [invPB, noteType, flag] : cases)
        EXPECT_EQ(SaleReturnStockFlag(invPB, noteType), flag) << invPB << " " << noteType;
}

TEST(ReturnInvoiceNumber, DigitsOnly)
{
    EXPECT_EQ(SaleInvoiceNumber(QStringLiteral("125")), 125);
    EXPECT_EQ(SaleInvoiceNumber(QStringLiteral("0125")), 125);
    for (const char* text : {"", "12a", "1.5", "-3", "+3", "(5)", "1,000", "1e3", " 12", "12 "})
        EXPECT_FALSE(SaleInvoiceNumber(QString::fromLatin1(text))) << text;
}

// ---- With a database -----------------------------------------------------------------------------

class SaleReturnDb : public SalesDb {
protected:
    // A new return of 850.00 and sales tax 150.00 to the customer, of invoice 125, two lines.
    SaleEntry saleReturn(const QString& serial = QStringLiteral("1"), double paidBack = 0) const
    {
        SaleEntry e = invoice(serial);
        e.TranType = kSaleReturnType;
        e.D1 = QStringLiteral("125");
        e.D1Dt = text::IsoDate(session_.FYStart.addDays(3));
        e.IncomeCode = QLatin1String(kReturnIncomeCode);
        e.IncomeAcc = QStringLiteral("Sales Returns");
        e.InvTypeList.clear();
        e.lines = {returnLine("A1", 2, 250, 60), StockLine(), returnLine("B2", 1, 350, 90)};
        e.lines.resize(documents::kDocumentLineRows);
        saleTotals(e, 850, 150, paidBack);
        return e;
    }
    std::int32_t saveReturn(const SaleEntry& e)
    {
        const SaveResult r = SaveSaleDocument(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }
    db::Value agingOf(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM AgingDr WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    }
    // The balance of a receivable open item: its TrAmount less its TotPayment, over its rows.
    double openItem(std::int64_t docNo, const QDate& date, std::int64_t party)
    {
        return scalar(db::Sql("SELECT Sum(TrAmount) - Sum(TotPayment) FROM AgingDr WHERE DocNo = ? AND TranDate = ? "
                              "AND PartyCode = ? AND FYID = ? AND CompanyID = ?",
                              {docNo, date, party, session_.FYID, session_.CompanyID}))
            .toDouble();
    }
};

TEST_F(SaleReturnDb, SaveWritesTheMirroredDocument)
{
    SaleEntry e = saleReturn(QStringLiteral("7"), 400);
    e.NoteType = 1;
    e.D1Dt = QStringLiteral("05-03-2024");  // as the date picker is read
    const std::int32_t tranNo = saveReturn(e);

    EXPECT_EQ(header(tranNo, "TranType").toInt(), 35);
    EXPECT_EQ(header(tranNo, "D1").toString().toStdString(), "125");
    EXPECT_EQ(header(tranNo, "D1Date").toString().toStdString(), "2024-03-05");
    EXPECT_EQ(header(tranNo, "Text7").toString().toStdString(), "1");
    EXPECT_EQ(header(tranNo, "Text12").toString().toStdString(), "");
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 1);  // a rate adjustment moves no stock
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(header(tranNo, "Received").toDouble(), 400);
    EXPECT_DOUBLE_EQ(header(tranNo, "Balance").toDouble(), 600);
    EXPECT_DOUBLE_EQ(header(tranNo, "Tax1").toDouble(), 150);
    EXPECT_EQ(header(tranNo, "PartyCode").toLongLong(), 40001002);

    db::Recordset lines;
    lines.Open(db::Sql("SELECT Serial, StockIn, StockOut FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}), db_);
    ASSERT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines.ValueAt(1, 0).toInt(), 2);
    EXPECT_DOUBLE_EQ(lines.ValueAt(1, 1).toDouble(), 1);
    EXPECT_TRUE(lines.ValueAt(1, 2).isNull() || lines.ValueAt(1, 2).toDouble() == 0);

    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toInt(), 5);
    EXPECT_EQ(scalar(db::Sql("SELECT Desc FROM SubTransactions WHERE TranNo = ? AND AccCode = ? AND Credit > 0",
                             {tranNo, kSaleCustomer}))
                  .toString()
                  .toStdString(),
              "(Item A1 - 2Pcs @Rs.250 =Rs.500 +S.Tax Rs.60 =Rs.560) (Item B2 - 1Pcs @Rs.350 =Rs.350 +S.Tax Rs.90 "
              "=Rs.440) ");

    // Loaded back as the window shows it.
    const SaleEntry loaded = reload(tranNo, kSaleReturnType);
    EXPECT_EQ(loaded.NoteType, 1);
    EXPECT_EQ(loaded.D1.toStdString(), "125");
    EXPECT_EQ(ReturnedInvoiceDateOf(loaded), QDate(2024, 3, 5));
}

TEST_F(SaleReturnDb, StockReturnCountsInStockUnlessPurchasesDoNot)
{
    const std::int32_t counted = saveReturn(saleReturn(QStringLiteral("1")));
    EXPECT_EQ(header(counted, "Text7").toString().toStdString(), "0");
    EXPECT_EQ(header(counted, "InvLedger").toInt(), 0);
    session_.InvPB = 1;
    const std::int32_t notCounted = saveReturn(saleReturn(QStringLiteral("2")));
    EXPECT_EQ(header(notCounted, "InvLedger").toInt(), 1);
}

TEST_F(SaleReturnDb, ReturnLowersTheOpenItemOfItsInvoice)
{
    SaleEntry sale = invoice(QStringLiteral("125"));
    saleTotals(sale, 850, 150, 100);  // 1000 sold, 100 received at once
    sale.TrDate = session_.FYStart.addDays(3);
    save(sale);
    const QDate saleDate = sale.TrDate;
    EXPECT_DOUBLE_EQ(openItem(125, saleDate, kSaleCustomer), 900);

    SaleEntry back = saleReturn(QStringLiteral("1"), 50);
    saleTotals(back, 340, 60, 50);  // 400 returned, 50 of it paid back in cash
    back.TrDate = session_.FYStart.addDays(9);
    const std::int32_t tranNo = saveReturn(back);

    EXPECT_EQ(agingOf(tranNo, "DocNo").toLongLong(), 125);
    EXPECT_EQ(agingOf(tranNo, "DocNo2").toLongLong(), 1);
    EXPECT_EQ(agingOf(tranNo, "TranDate").toDate(), saleDate);
    EXPECT_EQ(agingOf(tranNo, "TranDate2").toDate(), back.TrDate);
    EXPECT_EQ(agingOf(tranNo, "TranType").toInt(), 35);
    EXPECT_DOUBLE_EQ(agingOf(tranNo, "TrAmount").toDouble(), 0);
    EXPECT_DOUBLE_EQ(agingOf(tranNo, "Return").toDouble(), 400);
    EXPECT_DOUBLE_EQ(agingOf(tranNo, "Payment").toDouble(), -50);
    EXPECT_DOUBLE_EQ(agingOf(tranNo, "TotPayment").toDouble(), 350);
    EXPECT_DOUBLE_EQ(openItem(125, saleDate, kSaleCustomer), 550);  // the credited 350 settles against it

    // Saved again: still one row; cancelled: none, and the invoice's item is whole again.
    SaleEntry stored = reload(tranNo, kSaleReturnType);
    saleTotals(stored, 340, 60, 50);
    EXPECT_EQ(saveReturn(stored), tranNo);
    EXPECT_EQ(count("AgingDr", tranNo), 1);
    EXPECT_DOUBLE_EQ(openItem(125, saleDate, kSaleCustomer), 550);
    stored.CancelOption = true;
    saveReturn(stored);
    EXPECT_EQ(count("AgingDr", tranNo), 0);
    EXPECT_EQ(count("SubTransactions", tranNo), 5);
    EXPECT_EQ(count("StockFlow", tranNo), 2);
    EXPECT_DOUBLE_EQ(openItem(125, saleDate, kSaleCustomer), 900);
}

TEST_F(SaleReturnDb, EachKindIsNumberedOnItsOwn)
{
    EXPECT_EQ(NextSaleSerial(kSaleReturnType, session_, db_), 1);
    for (const char* serial : {"1", "2", "5"})
        saveReturn(saleReturn(QString::fromLatin1(serial)));
    EXPECT_EQ(NextSaleSerial(kSaleReturnType, session_, db_), 6);
    // A sales tax invoice and an invoice without sales tax may both carry serial 5.
    for (const int type : {kSaleInvoiceType, kSimpleInvoiceType}) {
        SaleEntry e = invoice(QStringLiteral("5"));
        e.TranType = type;
        EXPECT_FALSE(ValidateSale(e, session_, nullptr, db_)) << type;
        save(e);
    }
    EXPECT_EQ(NextSaleSerial(kSimpleInvoiceType, session_, db_), 6);
}

TEST_F(SaleReturnDb, TheNarrationOfFiveHundredLinesIsStoredWhole)
{
    SaleEntry e = saleReturn();
    e.lines.assign(documents::kDocumentLineRows, returnLine("A1", 1, 10));
    saleTotals(e, 5000, 0, 0);
    const QString narration = SaleNarrationOf(e, session_.CurrencySymbol);
    ASSERT_GT(narration.size(), 20000);
    const std::int32_t tranNo = saveReturn(e);
    EXPECT_EQ(scalar(db::Sql("SELECT Desc FROM SubTransactions WHERE TranNo = ? AND AccCode = ?", {tranNo, kSaleCustomer}))
                  .toString(),
              narration);
}

TEST_F(SaleReturnDb, EditingKeepsWhoAddedItAndReplacesItsRows)
{
    const std::int32_t tranNo = saveReturn(saleReturn(QStringLiteral("3")));
    db_->Execute(db::Sql("UPDATE Transactions SET Text10 = ? WHERE TranNo = ?", {QStringLiteral("mark"), tranNo}));
    const long long firstSerial =
        scalar(db::Sql("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong();
    SaleEntry e = reload(tranNo, kSaleReturnType);
    session_.KrovUser = 4;
    EXPECT_EQ(saveReturn(e), tranNo);
    EXPECT_EQ(header(tranNo, "UserAdded").toInt(), 1);
    EXPECT_EQ(header(tranNo, "UserEdited").toInt(), 4);
    EXPECT_EQ(header(tranNo, "Text10").toString().toStdString(), "");
    EXPECT_EQ(count("SubTransactions", tranNo), 3);
    EXPECT_GT(scalar(db::Sql("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong(),
              firstSerial);
    EXPECT_EQ(count("AgingDr", tranNo), 1);
}

TEST_F(SaleReturnDb, AFailureAfterTheHeaderWriteLeavesNothing)
{
    ASSERT_EQ(sqlite3_exec(db_->handle(),
                           "CREATE TRIGGER ReturnTestRefuse BEFORE INSERT ON AgingDr BEGIN "
                           "SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const long long headers = rows("Transactions");
    const long long stock = rows("StockFlow");
    const long long ledgerLines = rows("SubTransactions");
    const SaveResult r = SaveSaleDocument(saleReturn(), session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title.toStdString(), "Cannot Save");
    EXPECT_EQ(rows("Transactions"), headers);
    EXPECT_EQ(rows("StockFlow"), stock);
    EXPECT_EQ(rows("SubTransactions"), ledgerLines);
    EXPECT_FALSE(db_->InTransaction());
}

TEST_F(SaleReturnDb, TheSerialIsCheckedAgainInsideTheSave)
{
    saveReturn(saleReturn(QStringLiteral("7")));
    save(invoice(QStringLiteral("8")));  // an invoice's serial is free for a return
    EXPECT_TRUE(SaveSaleDocument(saleReturn(QStringLiteral("8")), session_, db_).saved());
    const SaveResult r = SaveSaleDocument(saleReturn(QStringLiteral("7")), session_, db_);
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text.toStdString(), "This Serial No. already exists. Saving this would create duplicate values.");
    EXPECT_EQ(r.refusal->focus, Refusal::Focus::DocNo);
}

// ---- Checks --------------------------------------------------------------------------------------

// Making check k and every later one fail gives k's refusal.
TEST_F(SaleReturnDb, TwelveChecksInTheirOrder)
{
    saveReturn(saleReturn(QStringLiteral("9")));
    const std::vector<std::pair<std::function<void(SaleEntry&)>, const char*>> checks = {
        {[](SaleEntry& e) { e.DocNo = QStringLiteral("9"); },
         "This Serial No. already exists. Saving this would create duplicate values."},
        {[this](SaleEntry& e) { e.TrDate = session_.FYStart.addDays(-1); },
         "Transaction date cannot be before starting date of financial year."},
        {[this](SaleEntry& e) { e.TrDate = session_.FYEnd.addDays(1); },
         "Transaction date cannot be after ending date of financial year."},
        {[](SaleEntry& e) { e.DocNo = QStringLiteral("12a"); }, "Serial number must be a numeric figure."},
        {[](SaleEntry& e) { e.D1 = QStringLiteral("12a"); }, "Sale invoice number must be a numeric figure."},
        {[](SaleEntry& e) { e.IncomeAcc.clear(); }, "Select a correct income account."},
        {[](SaleEntry& e) { e.PartyNameTxt.clear(); },
         "Select a correct customer. You may select Account Code '12001001' for a Walk-in (Cash) Customer."},
        {[](SaleEntry& e) { e.PartyCodeTxt = QLatin1String(kWalkInCustomer); },
         "Select a correct customer to give credit for balance amount. Credit cannot be given to a Walk-in (Cash) "
         "Customer."},
        {[](SaleEntry& e) { e.LocationList.matchesEntry = false; }, "Select a correct location of inventory."},
        {[](SaleEntry& e) { e.JobList = {QStringLiteral("No such job"), false, 0}; },
         "Select a correct job or leave it blank if you do not want to save a job reference."},
        {[](SaleEntry& e) { e.EmpList = {QStringLiteral("Nobody"), false, 0}; },
         "Select a correct employee or leave it blank if you do not want to save an employee reference."},
        {[](SaleEntry& e) { e.Received = 1000.01; },
         "Amount paid cannot be greater then the total payable."},
    };
    for (size_t k = 0; k < checks.size(); ++k) {
        SaleEntry e = saleReturn(QStringLiteral("10"));
        e.PartyCreditLimit = 1;  // a return asks nothing about the credit limit
        e.PartyBalanceAmount = 5000;
        for (size_t later = checks.size(); later-- > k;)
            checks[later].first(e);
        const auto refusal = ValidateSale(e, session_, [](const QString&, const QString&) {
            ADD_FAILURE() << "a return asks no question";
            return documents::Answer::No;
        });
        ASSERT_TRUE(refusal) << k;
        EXPECT_EQ(refusal->text.toStdString(), checks[k].second) << k;
        EXPECT_EQ(refusal->title.toStdString(), "Cannot Save");
        EXPECT_EQ(refusal->focus == Refusal::Focus::DocNo, k == 0) << k;
    }
}

TEST_F(SaleReturnDb, EdgesOfTheChecks)
{
    EXPECT_FALSE(ValidateSaleReturn(saleReturn(), session_, db_));
    // An empty serial is not looked up: the date is checked first, then the serial.
    SaleEntry e = saleReturn(QString());
    e.TrDate = session_.FYEnd.addDays(1);
    EXPECT_EQ(ValidateSaleReturn(e, session_, db_)->text.toStdString(),
              "Transaction date cannot be after ending date of financial year.");
    e.TrDate = session_.FYEnd;
    EXPECT_EQ(ValidateSaleReturn(e, session_, db_)->text.toStdString(), "Serial number must be a numeric figure.");
    // An empty invoice number is refused; one with letters too.
    for (const char* d1 : {"", "INV-1", "1.5"}) {
        SaleEntry noInvoice = saleReturn();
        noInvoice.D1 = QString::fromLatin1(d1);
        EXPECT_EQ(ValidateSaleReturn(noInvoice, session_, db_)->text.toStdString(),
                  "Sale invoice number must be a numeric figure.")
            << d1;
    }
    // Paid back in full, the walk-in customer passes; so does a paid amount equal to the total.
    SaleEntry walkIn = saleReturn(QStringLiteral("1"), 1000);
    walkIn.PartyCodeTxt = QLatin1String(kWalkInCustomer);
    EXPECT_FALSE(ValidateSaleReturn(walkIn, session_, db_));
    // A stored return keeps its serial, also retyped with a leading zero; another return's is refused.
    const std::int32_t five = saveReturn(saleReturn(QStringLiteral("5")));
    saveReturn(saleReturn(QStringLiteral("6")));
    SaleEntry stored = reload(five, kSaleReturnType);
    stored.DocNo = QStringLiteral("05");
    EXPECT_FALSE(ValidateSaleReturn(stored, session_, db_));
    stored.DocNo = QStringLiteral("6");
    EXPECT_EQ(ValidateSaleReturn(stored, session_, db_)->focus, Refusal::Focus::DocNo);
    // The serial of a sales tax invoice is free for a return.
    save(invoice(QStringLiteral("11")));
    EXPECT_FALSE(ValidateSaleReturn(saleReturn(QStringLiteral("11")), session_, db_));
}

// ---- The returned invoice's date -----------------------------------------------------------------

TEST_F(SaleReturnDb, ReturnedInvoiceDateOfPostedInvoicesOnly)
{
    const auto stored = [&](const char* serial, int type, int dayOffset, bool posted, bool cancelled, int fy = 1) {
        SaleEntry e = invoice(QString::fromLatin1(serial));
        e.TranType = type;
        e.TrDate = session_.FYStart.addDays(dayOffset);
        e.PostOpt = posted;
        e.CancelOption = cancelled;
        SaleSession s = session_;
        s.FYID = fy;
        const SaveResult r = type == kSaleReturnType ? SaveSaleDocument(saleReturn(QString::fromLatin1(serial)), s, db_)
                                                     : SaveSaleDocument(e, s, db_);
        ASSERT_TRUE(r.saved());
    };
    stored("10", kSaleInvoiceType, 1, true, false);
    stored("20", kSimpleInvoiceType, 2, true, false);
    stored("30", kSaleInvoiceType, 3, false, false);  // not posted
    stored("40", kSaleInvoiceType, 4, true, true);    // cancelled
    stored("50", kSaleInvoiceType, 5, true, false, 2);  // another year
    stored("60", kSaleReturnType, 6, true, false);    // a return, not an invoice

    const std::vector<std::pair<const char*, std::optional<QDate>>> cases = {
        {"10", session_.FYStart.addDays(1)}, {"010", session_.FYStart.addDays(1)}, {"20", session_.FYStart.addDays(2)},
        {"30", std::nullopt}, {"40", std::nullopt}, {"50", std::nullopt}, {"60", std::nullopt},
        {"99", std::nullopt}, {"", std::nullopt}, {"10 or 1=1", std::nullopt}, {"1e1", std::nullopt},
    };
    for (const auto& [d1, date] : cases)
        EXPECT_EQ(ReturnedInvoiceDate(QString::fromLatin1(d1), session_, db_), date) << d1;
}

// ---- Dispatch by type ----------------------------------------------------------------------------

TEST_F(SaleReturnDb, EntryPointsFollowTheType)
{
    SaleEntry e = saleReturn(QStringLiteral("1"));
    e.D1 = QStringLiteral("none");
    EXPECT_EQ(ValidateSale(e, session_, nullptr, db_)->text.toStdString(), "Sale invoice number must be a numeric figure.");
    e.TranType = kSaleInvoiceType;  // an invoice has no such check
    EXPECT_FALSE(ValidateSale(e, session_, nullptr, db_));
    e.TranType = kQuotationType;
    e.PartyNameTxt.clear();
    EXPECT_EQ(ValidateSale(e, session_, nullptr, db_)->text.toStdString(), "Select a correct customer.");

    e.TranType = 41;
    EXPECT_TRUE(ValidateSale(e, session_, nullptr, db_));
    const long long headers = rows("Transactions");
    EXPECT_EQ(SaveSaleDocument(e, session_, db_).outcome, SaveResult::Outcome::Refused);
    EXPECT_EQ(rows("Transactions"), headers);
}

} // namespace
} // namespace salestest
