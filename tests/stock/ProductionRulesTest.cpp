// Production runs as values: the rows a save writes (header, lines by side, ledger in its
// order and always balanced), the refusals of the checks in their order, and the serials
// proposed.
#include "stock/ProductionRules.h"

#include "stock/StockGrids.h"
#include "stock/StockRules.h"

#include "documents/DocumentSerials.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

using namespace stock;

namespace {

constexpr int kRunParty = 21001001;

class ProductionRulesTest : public testsupport::RulesTest {
protected:
    documents::DocumentSession runSession() const
    {
        documents::DocumentSession s;
        s.CompanyID = session().CompanyID;
        s.FYID = session().FYID;
        s.FYStart = session().FYStart;
        s.FYEnd = session().FYEnd;
        s.KrovUser = 1;
        return s;
    }
    static documents::StockLine runLine(const char* item, bool output, double quantity, double amount)
    {
        documents::StockLine l;
        l.ItemCode = QString::fromLatin1(item);
        (output ? l.StockIn : l.StockOut) = quantity;
        l.Rate = amount / quantity;
        l.GrossAmt = amount;
        return l;
    }
    // A run whose computed boxes read as the window shows them.
    ProductionEntry run(std::vector<documents::StockLine> inputs, std::vector<documents::StockLine> outputs,
                        const char* labour, const char* overhead, const char* outsourcing, bool party) const
    {
        ProductionEntry e = NewProductionEntry(1, session().FYStart.addDays(5), 1, 1);
        e.Location = {QStringLiteral("Main"), true, 1};
        e.InputAccount = {QStringLiteral("Purchases"), true, kProductionInputAccount};
        e.OutputAccount = {QStringLiteral("Cost of Goods Manufactured"), true, kProductionOutputAccount};
        if (party)
            e.Party = {QStringLiteral("Supplier"), true, kRunParty};
        e.inputs = std::move(inputs);
        e.outputs = std::move(outputs);
        const ProductionTotals t = ComputeProductionTotals(documents::SumLines(e.inputs), documents::SumLines(e.outputs),
                                                           {labour, overhead, outsourcing});
        e.TotM = t.TotM;
        e.TotL = t.TotL;
        e.TotFOH = t.TotFOH;
        e.TotOS = t.TotOS;
        e.TotCOP = t.TotCOP;
        e.TotCGM = t.TotCGM;
        return e;
    }
    db::Value scalar(const char* sql, std::int32_t tranNo)
    {
        return testrows::Scalar(session().database(), db::Sql(QString::fromLatin1(sql), {tranNo}));
    }
};

std::string runText(const QString& s) { return s.toStdString(); }

} // namespace

TEST_F(ProductionRulesTest, SavedRunsWriteTheirLedgerInOrderAndBalance)
{
    struct Case {
        const char* name;
        std::vector<documents::StockLine> inputs;
        std::vector<documents::StockLine> outputs;
        const char* labour;
        const char* overhead;
        const char* outsourcing;
        bool party;
        const char* refusal;                  // empty: saved
        std::vector<long long> ledgerCodes;   // in the order written
        double amount;                        // TrAmount
    };
    const Case cases[] = {
        {"no lines, no costs", {}, {}, "0.00", "0.00", "0.00", false, "",
         {kProductionOutputAccount, kProductionInputAccount}, 0},
        {"all three costs", {runLine("A", false, 2, 100)}, {runLine("P", true, 1, 128)}, "20", "5", "3", true, "",
         {kProductionOutputAccount, kProductionInputAccount, kLabourAccount, kOverheadAccount, kRunParty}, 128},
        {"goods short of the cost", {runLine("A", false, 2, 100)}, {runLine("P", true, 1, 110)}, "20", "0.00", "0.00",
         false, kProductionCostMismatch, {}, 0},
        {"goods at the cost", {runLine("A", false, 2, 100)}, {runLine("P", true, 1, 120)}, "20", "0.00", "0.00",
         false, "", {kProductionOutputAccount, kProductionInputAccount, kLabourAccount}, 120},
        {"outsourcing without a party", {}, {runLine("P", true, 1, 5)}, "0.00", "0.00", "5", false,
         kProductionBadParty, {}, 0},
        {"no party, no outsourcing", {}, {}, "", "0.00", "0.00", false, "",
         {kProductionOutputAccount, kProductionInputAccount}, 0},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductionEntry e = run(c.inputs, c.outputs, c.labour, c.overhead, c.outsourcing, c.party);
        e.DocNo = QString::number(++serial);
        if (const std::optional<documents::Refusal> refused = ValidateProduction(e, runSession(), session().database())) {
            EXPECT_EQ(runText(refused->text), c.refusal);
            EXPECT_EQ(runText(refused->title), "Cannot Save");
            continue;
        }
        ASSERT_STREQ(c.refusal, "");
        const documents::SaveResult saved = SaveProduction(e, runSession(), session().database());
        ASSERT_TRUE(saved.saved());
        const std::int32_t t = saved.TranNo;
        EXPECT_DOUBLE_EQ(scalar("SELECT TrAmount FROM Transactions WHERE TranNo = ?", t).toDouble(), c.amount);
        EXPECT_EQ(scalar("SELECT InvLedger FROM Transactions WHERE TranNo = ?", t).toLongLong(), 0);
        EXPECT_EQ(scalar("SELECT Text3 FROM Transactions WHERE TranNo = ?", t).toLongLong(), c.party ? kRunParty : 0);
        db::Recordset ledger;
        ledger.Open(db::Sql("SELECT AccCode, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {t}),
                    session().database());
        std::vector<long long> codes;
        for (; !ledger.EOF(); ledger.MoveNext())
            codes.push_back(ledger.Fields("AccCode").toLongLong());
        EXPECT_EQ(codes, c.ledgerCodes);
        EXPECT_DOUBLE_EQ(scalar("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?", t).toDouble(),
                         scalar("SELECT Sum(Credit) FROM SubTransactions WHERE TranNo = ?", t).toDouble());
    }
}

TEST_F(ProductionRulesTest, InputsGoOutAndOutputsComeInEachNumberedFromOne)
{
    documents::StockLine blank;
    ProductionEntry e = run({runLine("A", false, 2, 20), blank, runLine("B", false, 3, 12), runLine("C", false, 1, 8)},
                            {runLine("P", true, 1, 25), runLine("Q", true, 1, 15)}, "0.00", "0.00", "0.00", false);
    ASSERT_FALSE(ValidateProduction(e, runSession(), session().database()));
    const documents::SaveResult saved = SaveProduction(e, runSession(), session().database());
    ASSERT_TRUE(saved.saved());
    db::Recordset rs;
    rs.Open(db::Sql("SELECT ItemCode, Serial, StockIn, StockOut, LocationID FROM StockFlow WHERE TranNo = ? "
                    "ORDER BY FlowId", {saved.TranNo}),
            session().database());
    QStringList rows;
    for (; !rs.EOF(); rs.MoveNext())
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(rs.Fields("ItemCode").value().toString(), rs.Fields("Serial").value().toString(),
                         rs.Fields("StockIn").isNull() ? QStringLiteral("-") : rs.Fields("StockIn").value().toString(),
                         rs.Fields("StockOut").isNull() ? QStringLiteral("-") : rs.Fields("StockOut").value().toString(),
                         rs.Fields("LocationID").value().toString());
    EXPECT_EQ(runText(rows.join(QStringLiteral("; "))), "A 1 - 2 1; B 2 - 3 1; C 3 - 1 1; P 1 1 - 1; Q 2 1 - 1");

    // Reloaded, the header gives back its accounts and costs.
    ProductionEntry loaded;
    ASSERT_TRUE(LoadProduction(saved.TranNo, runSession(), &loaded, session().database()).loaded());
    EXPECT_EQ(loaded.InputAccount.boundId, kProductionInputAccount);
    EXPECT_EQ(loaded.OutputAccount.boundId, kProductionOutputAccount);
    EXPECT_EQ(runText(loaded.TotL), "0.00");
}

TEST_F(ProductionRulesTest, ChecksRefuseInTheirOrder)
{
    const auto base = [this] { return run({}, {}, "0.00", "0.00", "0.00", false); };
    struct Case {
        const char* name;
        std::function<void(ProductionEntry&)> change;
        const char* refusal;  // empty: passes
    };
    const Case cases[] = {
        {"first day of the year", [this](ProductionEntry& e) { e.TrDate = session().FYStart; }, ""},
        {"last day of the year", [this](ProductionEntry& e) { e.TrDate = session().FYEnd; }, ""},
        {"a day early", [this](ProductionEntry& e) { e.TrDate = session().FYStart.addDays(-1); }, kStockDateBeforeYear},
        {"a day late", [this](ProductionEntry& e) { e.TrDate = session().FYEnd.addDays(1); }, kStockDateAfterYear},
        {"an empty serial after a bad date",
         [this](ProductionEntry& e) {
             e.DocNo.clear();
             e.TrDate = session().FYEnd.addDays(1);
         },
         kStockDateAfterYear},
        {"an empty serial", [](ProductionEntry& e) { e.DocNo.clear(); }, documents::kSerialNotNumericText},
        {"no location", [](ProductionEntry& e) { e.Location.matchesEntry = false; }, kStockBadLocation},
        {"an unknown job", [](ProductionEntry& e) { e.Job = {QStringLiteral("X"), false, 0}; }, kStockBadJob},
        {"no input account", [](ProductionEntry& e) { e.InputAccount.matchesEntry = false; }, kProductionBadInput},
        {"no output account", [](ProductionEntry& e) { e.OutputAccount.matchesEntry = false; }, kProductionBadOutput},
        {"one account both sides", [](ProductionEntry& e) { e.OutputAccount = e.InputAccount; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductionEntry e = base();
        c.change(e);
        const std::optional<documents::Refusal> r = ValidateProduction(e, runSession(), session().database());
        EXPECT_EQ(r ? runText(r->text) : std::string(), c.refusal);
    }
}

TEST_F(ProductionRulesTest, SerialsAreProposedPastTheHighestAndCheckedAgainstTheOthers)
{
    const auto& d = session().database();
    EXPECT_EQ(NextProductionSerial(runSession(), d), 1);
    const auto store = [&d, this](int tranNo, int docNo, int type, int company) {
        testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID"},
                         {tranNo, docNo, session().FYStart, type, company, session().FYID});
    };
    for (int n = 1; n <= 7; ++n)
        store(100 + n, n, kProductionType, 1);
    store(120, 20, 45, 1);               // another type
    store(121, 21, kProductionType, 2);  // another company
    EXPECT_EQ(NextProductionSerial(runSession(), d), 8);

    ProductionEntry e = run({}, {}, "0.00", "0.00", "0.00", false);
    e.DocNo = QStringLiteral("7");
    const std::optional<documents::Refusal> taken = ValidateProduction(e, runSession(), d);
    ASSERT_TRUE(taken);
    EXPECT_EQ(runText(taken->text), kStockDuplicateSerial);
    e.Adding = false;
    e.TranNo = 107;
    e.LoadedDocNo = QStringLiteral("7");
    EXPECT_FALSE(ValidateProduction(e, runSession(), d));

    testrows::InsertStockLine(d, 107, "A", 1, db::Value(), 5);
    ASSERT_TRUE(DeleteProduction(107, runSession(), d));
    EXPECT_EQ(NextProductionSerial(runSession(), d), 7);
    EXPECT_EQ(scalar("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", 107).toLongLong(), 0);
    // A run of another company is not this session's to delete.
    EXPECT_FALSE(DeleteProduction(121, runSession(), d));
    EXPECT_EQ(scalar("SELECT Count(*) FROM Transactions WHERE TranNo = ?", 121).toLongLong(), 1);
}

// The printed run: the products first, then the materials by quantity, each on its own side.
TEST_F(ProductionRulesTest, ThePrintedRunListsTheProductFirstThenTheMaterialsByQuantity)
{
    const auto& d = session().database();
    testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID"},
                     {800, 1, kProductionType, 1, 1});
    const struct {
        int serial;
        const char* item;
        db::Value in;
        db::Value out;
    } rows[] = {{1, "A", db::Value(), 9}, {2, "B", db::Value(), 2}, {3, "C", db::Value(), 5}, {1, "P", 1, db::Value()}};
    for (const auto& r : rows)
        testrows::Insert(d, "StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "StockOut", "GrossAmt"},
                         {800, r.serial, r.item, r.in, r.out, 10});
    db::Recordset rs;
    rs.Open(ProductionPrintSql(800), d);
    QStringList order;
    for (int i = 0; i < rs.RecordCount(); ++i)
        order << rs.ValueAt(i, rs.FieldIndex(QStringLiteral("itemcode"))).toString() + QLatin1Char(':') +
                     rs.ValueAt(i, rs.FieldIndex(QStringLiteral("valuein"))).toString() + QLatin1Char('/') +
                     rs.ValueAt(i, rs.FieldIndex(QStringLiteral("valueout"))).toString();
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(), "P:10/0 B:0/10 C:0/10 A:0/10");
}

TEST_F(ProductionRulesTest, TheCostBoxesTakeDigitsAndOnePointUpToTheLimit)
{
    const struct {
        const char* text;
        char key;
        bool minus;
        bool taken;
    } cases[] = {
        {"9999999.5", '1', false, false}, {"9999999.5", '\b', false, true}, {"9999999", '1', false, true},
        {"12.5", '.', false, false},      {"12", '.', false, true},          {"12", '-', false, false},
        {"12", '-', true, true},          {"12", 'a', true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CostBoxKey(QString::fromLatin1(c.text), c.key, c.minus) != 0, c.taken) << c.text << " " << c.key;
}
