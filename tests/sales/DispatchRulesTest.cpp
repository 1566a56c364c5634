// The rules of the sale order and the outward gate pass on a new database: the family's one line
// arithmetic and totals, the order's and the gate pass's checks, what their saves store, and
// what a save keeps for a conversion.
#include "documents/DocumentSerials.h"
#include "documents/DocumentSteps.h"
#include "sales/ChallanConversion.h"
#include "sales/DispatchConversion.h"
#include "sales/DispatchRules.h"
#include "sales/QuotationConversion.h"
#include "SalesFixture.h"

#include "support/ConversionTargets.h"
#include "support/Rows.h"

#include <functional>

namespace {

using documents::LineCells;
using documents::StockLine;
using sales::ChallanEntry;

std::string str(const std::optional<QString>& s) { return s ? s->toStdString() : std::string("(untouched)"); }

LineCells lineCells(const char* q, const char* r, const char* discRate, const char* discAmt, const char* type1,
                    const char* rate1, const char* type2 = "", const char* rate2 = "")
{
    LineCells c;
    c.Quantity = QLatin1String(q);
    c.Rate = QLatin1String(r);
    c.DiscRate = QLatin1String(discRate);
    c.DiscAmt = QLatin1String(discAmt);
    c.Tax1RateType = QLatin1String(type1);
    c.Tax1Rate = QLatin1String(rate1);
    c.Tax1Amt = QStringLiteral("0.00");
    c.Tax2RateType = QLatin1String(type2);
    c.Tax2Rate = QLatin1String(rate2);
    c.Tax2Amt = QStringLiteral("0.00");
    return c;
}

// ---- The line arithmetic and totals of both windows ---------------------------------------------

TEST(DispatchLineArithmetic, Table)
{
    struct Case {
        LineCells cells;
        const char* gross;
        const char* disc;
        const char* value;
        const char* tax1;
        const char* tax2;
        const char* total;
    };
    const Case cases[] = {
        {lineCells("3", "2.5", "10", "", "True", "17", "False", "0.5"), "7.50", "0.75", "6.75", "1.00", "2.00", "9.75"},
        {lineCells("1", "5", "", "0", "True", "50"), "5.00", "(untouched)", "5", "2.00", "(untouched)", "7.00"},
        {lineCells("1", "7", "", "0", "True", "50"), "7.00", "(untouched)", "7", "4.00", "(untouched)", "11.00"},
        {lineCells("5", "0", "", "0", "False", "0.5"), "0.00", "(untouched)", "0", "2.00", "(untouched)", "2.00"},
        {lineCells("7", "0", "", "0", "False", "0.5"), "0.00", "(untouched)", "0", "4.00", "(untouched)", "4.00"},
        // An empty Disc % keeps the typed discount; empty rate types leave the taxes.
        {lineCells("1", "100", "", "15", "", "17", "", "5"), "100.00", "(untouched)", "85", "(untouched)",
         "(untouched)", "85.00"},
    };
    for (const Case& c : cases) {
        const documents::LineResult r = sales::ChallanComputeLine(c.cells);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(str(r.GrossAmt), c.gross);
        EXPECT_EQ(str(r.DiscAmt), c.disc);
        EXPECT_EQ(str(r.ItemValue), c.value);
        EXPECT_EQ(str(r.Tax1Amt), c.tax1);
        EXPECT_EQ(str(r.Tax2Amt), c.tax2);
        EXPECT_EQ(str(r.TotalInclTax), c.total);
    }
}

TEST(DispatchLineArithmetic, ATypedTaxStaysUntilTheQuantityChanges)
{
    LineCells c = lineCells("2", "50", "", "0", "True", "17", "True", "0");
    c.Tax1Amt = QStringLiteral("10");
    const documents::LineResult kept = sales::ChallanComputeLineKeepTax(c);
    EXPECT_FALSE(kept.Tax1Amt.has_value());
    EXPECT_EQ(str(kept.TotalInclTax), "110.00");
    c.Quantity = QStringLiteral("3");
    EXPECT_EQ(str(sales::ChallanComputeLine(c).Tax1Amt), "26.00");  // 25.5 to even
}

TEST(DispatchLineArithmetic, TheTotalBeforeTaxIsTheGrossBeforeDiscount)
{
    StockLine l;
    l.ItemCode = QStringLiteral("A1");
    l.GrossAmt = 100.0;
    l.DiscAmt = 10.0;
    l.ItemValue = 90.0;
    l.Tax1Amt = 0.0;
    l.Tax2Amt = 0.0;
    l.TotalInclTax = 90.0;
    const sales::ChallanTotals t = sales::ComputeChallanTotals({l, StockLine()});
    EXPECT_EQ(t.TExc.toStdString(), "100.00");
    EXPECT_EQ(t.TInc.toStdString(), "90.00");
}

// ---- Checks, saves, what a save keeps -------------------------------------------------------------

class DispatchDb : public salestest::SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        static_cast<documents::DocumentSession&>(dispatch_) = session_;
        dispatch_.CurrencySymbol = session_.CurrencySymbol;
        dispatch_.SLocation = 2;
    }

    // A document of `type` with lines typed in rows 1, 3 and 7.
    ChallanEntry entry(int type, const char* serial = "1") const
    {
        ChallanEntry e = sales::NewChallanEntry(1, session_.FYStart.addDays(3), QStringLiteral("10:00"), 1, type);
        e.DocNo = QLatin1String(serial);
        e.D1 = QStringLiteral("PO-12");
        e.PartyCodeTxt = QStringLiteral("12001002");
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.lines[0] = salestest::saleLine("A1", 2, 10);
        e.lines[2] = salestest::saleLine("B2", 1, 5);
        e.lines[6] = salestest::saleLine("C3", 3, 1);
        e.TExc = 28;
        return e;
    }
    std::int32_t saveOrder(const ChallanEntry& e)
    {
        return expectSaved(sales::SaveSaleOrder(e, dispatch_, db_));
    }
    std::int32_t saveGatePass(const ChallanEntry& e, int invOGP)
    {
        return expectSaved(sales::SaveGatePassOut(e, dispatch_, invOGP, db_));
    }
    static std::int32_t expectSaved(const documents::SaveResult& r)
    {
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }
    db::Value scalar(const db::Sql& sql)
    {
        db::Recordset rs;
        rs.Open(sql, db_);
        return rs.EOF() ? db::Value() : rs.ValueAt(0, 0);
    }
    std::string header(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}))
            .toString()
            .toStdString();
    }
    // The stored lines as "serial item location job", in serial order.
    std::vector<std::string> storedLines(std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Serial, ItemCode, LocationID, JobID FROM StockFlow WHERE TranNo = ? ORDER BY Serial",
                        {tranNo}),
                db_);
        std::vector<std::string> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out.push_back(QStringLiteral("%1 %2 %3 %4")
                              .arg(rs.ValueAt(i, 0).toString(), rs.ValueAt(i, 1).toString(), rs.ValueAt(i, 2).toString(),
                                   rs.ValueAt(i, 3).toString())
                              .toStdString());
        return out;
    }
    // The stored document loaded again, as the window shows it.
    ChallanEntry reload(std::int32_t tranNo, int type)
    {
        ChallanEntry e;
        EXPECT_TRUE(sales::LoadChallan(tranNo, session_, &e, type, db_).loaded());
        db::Recordset lines;
        lines.Open(documents::StoredLinesSql(tranNo), db_);
        e.lines = documents::ReadStockLines(lines);
        e.LocationList.matchesEntry = true;
        return e;
    }

    sales::ChallanSession dispatch_;
};

TEST_F(DispatchDb, SaleOrderChecksInOrder)
{
    const ChallanEntry good = entry(sales::kSaleOrderType, "7");
    saveOrder(good);
    struct Case {
        std::function<void(ChallanEntry&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {[](ChallanEntry&) {}, sales::kChallanDuplicateSerial},
        {[this](ChallanEntry& e) { e.DocNo = "8"; e.TrDate = session_.FYStart.addDays(-1); }, sales::kChallanDateBeforeYear},
        {[this](ChallanEntry& e) { e.DocNo = "8"; e.TrDate = session_.FYEnd.addDays(1); }, sales::kChallanDateAfterYear},
        // An empty serial is not looked up: it is not a numeric figure.
        {[](ChallanEntry& e) { e.DocNo.clear(); e.D1.clear(); }, documents::kSerialNotNumericText},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.D1.clear(); e.PartyNameTxt.clear(); }, sales::kSaleOrderReferenceMissing},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.PartyNameTxt.clear(); }, sales::kChallanCustomerMissing},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.JobList = {"nope", false, 0}; e.EmpList = {"nobody", false, 0}; },
         sales::kChallanBadJob},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.EmpList = {"nobody", false, 0}; }, sales::kSaleOrderBadEmployee},
    };
    for (const Case& c : cases) {
        ChallanEntry e = good;
        c.spoil(e);
        const std::optional<documents::Refusal> r = sales::ValidateSaleOrder(e, session_, db_);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->text.toStdString(), c.text);
        EXPECT_EQ(r->title.toStdString(), sales::kChallanCannotSave);
    }
    for (const QDate& day : {session_.FYStart, session_.FYEnd}) {
        ChallanEntry e = good;
        e.DocNo = QStringLiteral("8");
        e.TrDate = day;
        e.LocationList.matchesEntry = false;  // an order has no location list
        EXPECT_FALSE(sales::ValidateSaleOrder(e, session_, db_));
    }
}

// The order's delivery date is kept as typed: what is not a date is refused, naming the box;
// an empty box and a date the windows read pass.
TEST_F(DispatchDb, ASaleOrdersDeliveryDateMustBeADateOrEmpty)
{
    const ChallanEntry good = entry(sales::kSaleOrderType, "8");
    const std::string refused = documents::DateBoxRefusedText(QStringLiteral("Delivery Date")).toStdString();
    struct Case {
        QString typed;
        bool taken;
    };
    const Case cases[] = {{QString(), true},
                          {QStringLiteral("07/04/2026"), true},
                          {QStringLiteral("04-Jul-2026"), true},
                          {QStringLiteral("31/02/2026"), false},
                          {QStringLiteral("00-00-0000"), false},
                          {QStringLiteral("next week"), false},
                          {QString(10000, QLatin1Char('9')), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.left(20).toStdString());
        ChallanEntry e = good;
        e.D1Dt = c.typed;
        const std::optional<documents::Refusal> r = sales::ValidateSaleOrder(e, session_, db_);
        EXPECT_EQ(r.has_value(), !c.taken);
        if (r) {
            EXPECT_EQ(r->text.toStdString(), refused);
            EXPECT_EQ(r->title.toStdString(), sales::kChallanCannotSave);
        }
    }
}

TEST_F(DispatchDb, TheNextOrderSerialFollowsTheHighestOfItsType)
{
    for (const char* serial : {"1", "2", "7"})
        saveOrder(entry(sales::kSaleOrderType, serial));
    saveGatePass(entry(sales::kGatePassOutType, "40"), 0);
    EXPECT_EQ(sales::NextChallanSerial(session_, sales::kSaleOrderType, db_), 8);
    EXPECT_EQ(sales::NextChallanSerial(session_, sales::kGatePassOutType, db_), 41);
}

TEST_F(DispatchDb, ASaleOrderStoresKeptRowsAtTheSessionLocationPostedWithStockLedgerOff)
{
    ChallanEntry e = entry(sales::kSaleOrderType);
    e.CancelOption = true;
    e.SupplyTime = QStringLiteral("10:00");  // a hidden box of the frame: not stored on an order
    const std::int32_t tranNo = saveOrder(e);
    EXPECT_EQ(storedLines(tranNo), (std::vector<std::string>{"1 A1 2 0", "2 B2 2 0", "3 C3 2 0"}));
    for (const auto& [column, value] : std::vector<std::pair<const char*, const char*>>{
             {"InvLedger", "1"}, {"Posted", "1"}, {"Cancel", "1"}, {"LocationFrom", "2"}, {"LocationTo", "2"},
             {"JobIDFrom", "0"}, {"JobIDTo", "0"}, {"EmpID", "0"}, {"Text6", ""}, {"TrAmount", "28"},
             {"Tax1", "0"}, {"Balance", "0"}, {"WordsAmt", "twenty-eight and 00/100 only."}})
        EXPECT_EQ(header(tranNo, column), value) << column;
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
}

TEST_F(DispatchDb, ReSavingAnOrderKeepsItsMarksAndMovesItsLocations)
{
    const std::int32_t tranNo = saveOrder(entry(sales::kSaleOrderType));
    db_->Execute(db::Sql("UPDATE Transactions SET Text9 = 'D.C. No. 4', Text10 = 'Invoice (Non Tax) No. 9', "
                         "D2 = 'x' WHERE TranNo = ?",
                         {tranNo}));
    ChallanEntry loaded = reload(tranNo, sales::kSaleOrderType);
    EXPECT_EQ(loaded.ConvLbl1.toStdString(), "D.C. No. 4");
    loaded.ConvLbl1.clear();  // what the boxes show is not what keeps the marks
    loaded.ConvLbl2.clear();
    dispatch_.SLocation = 3;
    dispatch_.KrovUser = 2;
    EXPECT_EQ(saveOrder(loaded), tranNo);
    EXPECT_EQ(header(tranNo, "Text9"), "D.C. No. 4");
    EXPECT_EQ(header(tranNo, "Text10"), "Invoice (Non Tax) No. 9");
    EXPECT_EQ(header(tranNo, "LocationTo"), "3");
    EXPECT_EQ(header(tranNo, "D2"), "");
    EXPECT_EQ(header(tranNo, "UserAdded"), "1");
    EXPECT_EQ(storedLines(tranNo).front(), "1 A1 3 0");
}

TEST_F(DispatchDb, AGatePassTakesTheStockFlagOfEachSaveAndKeepsOnlyItsOwnMark)
{
    ChallanEntry e = entry(sales::kGatePassOutType);
    e.D2 = QStringLiteral("DC-3");
    e.Vehicle = QStringLiteral("LHR-1");
    const std::int32_t tranNo = saveGatePass(e, 1);
    EXPECT_EQ(header(tranNo, "InvLedger"), "1");
    EXPECT_EQ(header(tranNo, "D2"), "DC-3");
    EXPECT_EQ(header(tranNo, "Text7"), "LHR-1");
    EXPECT_EQ(header(tranNo, "LocationFrom"), "1");
    EXPECT_EQ(storedLines(tranNo), (std::vector<std::string>{"1 A1 1 0", "2 B2 1 0", "3 C3 1 0"}));
    db_->Execute(db::Sql("UPDATE Transactions SET Text9 = 'Sales Tax Invoice No. 3', Text10 = 'a', Text11 = 'b', "
                         "Text12 = 'c' WHERE TranNo = ?",
                         {tranNo}));
    ChallanEntry loaded = reload(tranNo, sales::kGatePassOutType);
    EXPECT_EQ(saveGatePass(loaded, 0), tranNo);
    EXPECT_EQ(header(tranNo, "InvLedger"), "0");
    EXPECT_EQ(header(tranNo, "Text9"), "Sales Tax Invoice No. 3");
    for (const char* column : {"Text10", "Text11", "Text12"})
        EXPECT_EQ(header(tranNo, column), "") << column;
}

TEST_F(DispatchDb, AStoredGatePassKeepsItsSerialAsTextAndAnOrderAsANumber)
{
    const std::int32_t order = saveOrder(entry(sales::kSaleOrderType, "5"));
    const std::int32_t pass = saveGatePass(entry(sales::kGatePassOutType, "5"), 0);
    ChallanEntry o = reload(order, sales::kSaleOrderType);
    ChallanEntry g = reload(pass, sales::kGatePassOutType);
    EXPECT_FALSE(sales::ValidateSaleOrder(o, session_, db_));
    EXPECT_FALSE(sales::ValidateGatePassOut(g, session_, db_));
    o.DocNo = g.DocNo = QStringLiteral("05");
    EXPECT_FALSE(sales::ValidateSaleOrder(o, session_, db_));
    ASSERT_TRUE(sales::ValidateGatePassOut(g, session_, db_));
    EXPECT_EQ(sales::ValidateGatePassOut(g, session_, db_)->text.toStdString(), sales::kChallanDuplicateSerial);
}

TEST_F(DispatchDb, ASaveKeepsWhatItsConversionTakes)
{
    ChallanEntry e = entry(sales::kSaleOrderType);
    e.CancelOption = true;
    e.JobList = {QStringLiteral("J-1 (Fit-out)"), true, 4};
    e.EmpList = {QStringLiteral("Asif"), true, 3};
    e.lines[0].Tax1Amt = 2.0;
    const sales::SavedDispatch kept = sales::KeepSavedDispatch(sales::kOrderToChallan, 17, e, QStringLiteral("Rs."));
    EXPECT_EQ(kept.TranNo, 17);
    EXPECT_EQ(kept.SavedCancel, 1);
    EXPECT_EQ(kept.SavedJobID, 4);
    EXPECT_EQ(kept.SavedEmpID, 3);
    EXPECT_FALSE(kept.entry.Adding);
    EXPECT_EQ(kept.entry.D1.toStdString(), "PO-12");
    EXPECT_TRUE(kept.LineNarration.startsWith(QStringLiteral("(Item A1 - 2Pcs @Rs.10 =Rs.20 +S.Tax Rs.2 =Rs.20) ")))
        << kept.LineNarration.toStdString();
    e.TranType = sales::kGatePassOutType;
    e.JobList = {};
    EXPECT_EQ(sales::KeepSavedDispatch(3, 18, e, QStringLiteral("Rs.")).SavedEmpID, 0);
    EXPECT_EQ(sales::KeepSavedDispatch(3, 18, e, QStringLiteral("Rs.")).SavedJobID, 0);
}

} // namespace

namespace {

// Every conversion of the sales documents writes its target type's mark (which a delete of the
// target clears) and checks its target type's add right.
TEST(SaleConversionTargets, WriteTheirTypesMarkAndCheckItsAddRight)
{
    std::vector<documents::ConversionTarget> targets{sales::QuotationTaxInvoiceInstance(),
                                                     sales::QuotationInvoiceInstance(),
                                                     sales::QuotationOrderInstance(),
                                                     sales::QuotationChallanInstance(),
                                                     sales::InvoiceGatePassInstance()};
    for (std::uint8_t code : {sales::kOrderToInvoice, sales::kOrderToTaxInvoice, sales::kOrderToChallan})
        targets.push_back(*sales::SaleOrderConversionInstance(code));
    for (std::uint8_t code : {sales::kGatePassToTaxInvoice, sales::kGatePassToInvoice})
        targets.push_back(*sales::GatePassConversionInstance(code));
    for (std::uint8_t code : {sales::kChallanToTaxInvoice, sales::kChallanToInvoice, sales::kChallanToGatePass})
        targets.push_back(*sales::ChallanConversionInstance(code));
    testsupport::ExpectTargetsFollowTheirTypes(targets);
}

} // namespace
